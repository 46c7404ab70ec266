// The point of sale's dialogs on the phone layout: those of the till, but the product pop-up is a
// full-screen page and the status dialog of checkout rises from the bottom edge across the
// phone's width, as the phone's side pop-ups do.
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"
#include "framework/route_context.h"

#include <memory>

class PosMobScreenDialogs final : public PosScreenDialogs {
public:
    void attach(std::weak_ptr<PointOfSaleSelectItemsListingWebController> screen);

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
    PosScreenDialogsOnScreen m_till;
};

// The phone's status dialog: the till's, 92 % of the window wide at its bottom centre, sliding up
// into place. Its outcome is the status to place the order with.
fw::DialogHandle openPhoneChangeStatusDialog(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen,
                                             OrderStatusEntry entry);
