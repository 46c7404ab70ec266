// The point of sale's dialogs as the cashier sees them: the kit's pop dialogs, the product
// pop-up and the status dialog of checkout, all on the root navigator.
#pragma once

#include "app/modules/pos/item_listings/controllers/pos_screen_ports.h"

#include <memory>

class PointOfSaleSelectItemsListingWebController;

class PosScreenDialogsOnScreen final : public PosScreenDialogs {
public:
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
};
