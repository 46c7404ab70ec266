// ManagePromoCodeWebController: the desktop promo desk. On the left the default business's promo
// codes a page at a time, by discount-type tab (and "Expired"), searched by the back end; on the
// right the form (CreateUpdatePromoFormMixin) that adds a new promo or changes one tapped in the
// table. Each row also opens the usage figures the back end counts for its code.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/core/promo/promo_manage_core.h"
#include "app/models/promo_code.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/promos/shared/promo_form_mixin.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <memory>
#include <vector>

class ControllerDialogs;

namespace fw {
class Navigator;
}

class ManagePromoCodeWebController : public BaseController, public Refreshable, public CreateUpdatePromoFormMixin {
public:
    ManagePromoCodeWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator);
    ~ManagePromoCodeWebController() override;

    fw::Listing<PromoCode> promos;
    fw::Rx<bool> rightPanelActive{false};
    std::vector<PromoTabData> tabs = PromoManageCore::defaultTabs();

    // The table's texts of a promo, by column key.
    PromoManageCore::Row tableRow(const PromoCode& promo) const;

    QCoro::Task<void> refreshScreen() override;
    // Opens the promo in the form: its whole record when it can be read, else the row's own.
    QCoro::Task<void> updatePromoCode(PromoCode promo);
    // Back to a new, empty promo.
    void clearPromoData();
    QCoro::Task<void> checkFromCollection();
    // The products the promo is limited to, picked from the business's available products.
    QCoro::Task<void> selectProducts();
    QCoro::Task<void> showPromoUsageStats(PromoCode promo);

protected:
    void onReady() override;
    QCoro::Task<void> promoFormOnSaveSuccess(bool created) override;

private:
    QCoro::Task<fw::ListingPage<PromoCode>> fetch(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> openDesk();

    std::shared_ptr<ControllerDialogs> m_dialogs;
    fw::Navigator* m_navigator;
    int m_openSeq = 0; // the latest row opened; an older one's late record is dropped
};
