// ManagePromoListController: the default business's promo codes as both promo screens list them,
// a page at a time, by discount-type tab (and "Expired"), searched by the back end; the screen
// opens only for who may view promo codes. Each code's usage figures come from the back end.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/core/promo/promo_manage_core.h"
#include "app/models/promo_code.h"
#include "app/modules/base/base_controller.h"
#include "framework/async.h"
#include "framework/listing.h"

#include <vector>

namespace fw {
class Navigator;
}

class ManagePromoListController : public BaseController, public Refreshable {
public:
    explicit ManagePromoListController(fw::Navigator* navigator);
    ~ManagePromoListController() override;

    fw::Listing<PromoCode> promos;
    std::vector<PromoTabData> tabs = PromoManageCore::defaultTabs();

    // The table's texts of a promo, by column key.
    PromoManageCore::Row tableRow(const PromoCode& promo) const;
    QCoro::Task<void> refreshScreen() override;
    // The search as typed: the query takes the text at once; 300 ms after the last change the
    // first page of it loads.
    void filterPromoListByQuery(const QString& text);
    // A tab tapped: the first page of it loads, also when it is the tab shown already.
    void onPromoTabClicked(const QString& id);
    QCoro::Task<void> showPromoUsageStats(PromoCode promo);

protected:
    void onReady() override;
    void onClose() override;
    // What the screen does once it may open, before the first page loads.
    virtual void onPromoListOpening() {}

    fw::Navigator* m_navigator;

private:
    QCoro::Task<fw::ListingPage<PromoCode>> fetch(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> openList();

    fw::Debouncer m_searchDelay{fw::Millis(300)};
};
