// The phone's promo screens: the list of promo cards (ManagePromoCodeController), each opening its
// details with "Edit Code", and the form screen (CreateUpdatePromoCodeController) that a new or an
// edited promo opens on. The form hands back {"result": true} after a save, and the list then
// loads again; backing out of the form leaves the list as it was.
#pragma once

#include "app/modules/promos/shared/manage_promo_list_controller.h"
#include "app/modules/promos/shared/promo_form_mixin.h"

#include <any>
#include <memory>
#include <optional>

class ControllerDialogs;

class ManagePromoCodeController : public ManagePromoListController {
public:
    explicit ManagePromoCodeController(fw::Navigator* navigator);
    ~ManagePromoCodeController() override;

    // The form for a new promo (with the right to create one; else a toast).
    QCoro::Task<void> addNewPromoCode();
    // The form for the promo, with its whole record when it can be read.
    QCoro::Task<void> updatePromoCode(PromoCode promo);
    // The promo's details, with "Edit Code".
    QCoro::Task<void> showDialogue(PromoCode promo);
    // The details' rows: label and value.
    static std::vector<std::pair<QString, QString>> detailRows(const PromoCode& promo);
    static bool savedResult(const std::any& result);

private:
    QCoro::Task<void> openForm(PromoCode promo, bool create);
};

class CreateUpdatePromoCodeController : public BaseController, public CreateUpdatePromoFormMixin {
public:
    CreateUpdatePromoCodeController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator,
                                    std::optional<PromoCode> promo, bool create);
    ~CreateUpdatePromoCodeController() override;

    QCoro::Task<void> checkFromCollection();
    // The phone's form picks on a page of its own.
    QCoro::Task<void> selectProducts() { return CreateUpdatePromoFormMixin::selectProducts(m_navigator, true); }

protected:
    QCoro::Task<void> promoFormOnSaveSuccess(bool created) override;

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    fw::Navigator* m_navigator;
};
