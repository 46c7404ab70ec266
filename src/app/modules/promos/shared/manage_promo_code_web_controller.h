// ManagePromoCodeWebController: the desktop promo desk. On the left the business's promo codes
// (ManagePromoListController); on the right the form (CreateUpdatePromoFormMixin) that adds a
// new promo or changes one tapped in the table. The form's inputs live in the form-field
// registry under a prefix of this desk's own, so two open desks never share one, and leave the
// registry when the desk closes.
#pragma once

#include "app/modules/promos/shared/manage_promo_list_controller.h"
#include "app/modules/promos/shared/promo_form_mixin.h"
#include "framework/rx.h"

#include <memory>

class ControllerDialogs;

class ManagePromoCodeWebController : public ManagePromoListController, public CreateUpdatePromoFormMixin {
public:
    ManagePromoCodeWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator);
    ~ManagePromoCodeWebController() override;

    fw::Rx<bool> rightPanelActive{false};
    // The search box's text: a promo opened from the table empties it while the list keeps the
    // query it was read with.
    fw::Rx<QString> searchBox;

    // A tab tapped on the desk: the search box and the query emptied, then the tab's first page.
    void onPromoTabClicked(const QString& id);

    // Opens the promo in the form: its whole record when it can be read, else the row's own.
    QCoro::Task<void> updatePromoCode(PromoCode promo);
    // Back to a new, empty promo.
    void clearPromoData();
    QCoro::Task<void> checkFromCollection();
    QCoro::Task<void> selectProducts() { return CreateUpdatePromoFormMixin::selectProducts(m_navigator); }

protected:
    void onClose() override;
    void onPromoListOpening() override { clearPromoData(); }
    QCoro::Task<void> promoFormOnSaveSuccess(bool created) override;

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    int m_openSeq = 0; // the latest row opened; an older one's late record is dropped
};
