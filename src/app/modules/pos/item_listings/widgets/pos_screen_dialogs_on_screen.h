// The point of sale's dialogs as the cashier sees them: the kit's pop dialogs, the product
// pop-up and the status dialog of checkout, all on the root navigator. The phone's till has the
// same, its status dialog placed for the phone (and its product pop-up a page of its own).
#pragma once

#include "app/modules/pos/item_listings/controllers/pos_screen_ports.h"
#include "app/modules/pos/item_listings/widgets/pos_change_status_dialog.h"

#include <memory>

class PointOfSaleSelectItemsListingWebController;

class PosScreenDialogsOnScreen : public PosScreenDialogs {
public:
    explicit PosScreenDialogsOnScreen(StatusDialogPlace place = StatusDialogPlace::Desk) : m_place(place) {}

    // The status dialog draws on the controller's dialog state.
    void attach(std::weak_ptr<PointOfSaleSelectItemsListingWebController> screen) { m_screen = std::move(screen); }

    void showNoProductDialog() override;
    QCoro::Task<> showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                   std::vector<Product> items, std::optional<Product> editItem) override;
    QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry> entries) override;
    QCoro::Task<bool> confirm(QString title, QString message) override;
    QCoro::Task<int> choose(QString title, QString message, QStringList buttons) override;
    void showErrorDialog(QString title, QString message) override;
    QCoro::Task<std::optional<User>> pickStaff(QString picker) override;
    void showCartValidationFailure(const PosCartValidation& validation) override;
    void leaveScreen() override;

private:
    std::weak_ptr<PointOfSaleSelectItemsListingWebController> m_screen;
    StatusDialogPlace m_place;
};
