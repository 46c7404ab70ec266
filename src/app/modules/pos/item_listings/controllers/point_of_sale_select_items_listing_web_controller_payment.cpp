// The payment method and payment type of the order in progress, kept in step with the order
// panel's tiles and switches.
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"

void PointOfSaleSelectItemsListingWebController::setUpPaymentMethod()
{
    const QString stored = sale().currentOrder.value().paymentMethod;
    selectedPaymentMethod.set(pos_order_panel::isPaymentMethod(stored) ? stored : QStringLiteral("CASH"));
    onPaymentMethodChange();
}

void PointOfSaleSelectItemsListingWebController::onPaymentMethodChange()
{
    const QString method = selectedPaymentMethod.value();
    if (pos_order_panel::isPaymentMethod(method))
        sale().currentOrder.update([&method](Order& order) { order.paymentMethod = method; });
    // The tax rate follows the payment method.
    setUpOrderCalculations();
}

void PointOfSaleSelectItemsListingWebController::choosePaymentMethod(const QString& method)
{
    // The order takes the method before the screen follows the choice, so a section redrawn for
    // it reads the new method.
    if (pos_order_panel::isPaymentMethod(method))
        sale().currentOrder.update([&method](Order& order) { order.paymentMethod = method; });
    selectedPaymentMethod.set(method);
    onPaymentMethodChange();
}

void PointOfSaleSelectItemsListingWebController::setUpPaymentType()
{
    QString screenType = pos_order_panel::screenPaymentType(sale().currentOrder.value().paymentType);
    if (screenType == PosCheckoutBaseController::kPartialPayment && !checkout().canUsePartialPayment()) {
        sale().currentOrder.update([](Order& order) { order.paymentType = QStringLiteral("FULL"); });
        screenType = PosCheckoutBaseController::kFullPayment;
    }
    checkout().selectedPaymentMode.set(screenType);
    onPaymentTypeChanged();
    checkout().syncGuestOrderUiFromCurrentOrder();
    // A guest order is paid in full: the order follows what the screen now shows, or checkout
    // would ask for an advance the cashier cannot see.
    onPaymentTypeChanged();
}

void PointOfSaleSelectItemsListingWebController::onPaymentTypeChanged()
{
    PosCheckoutBaseController& c = checkout();
    if (c.selectedPaymentMode.value() == PosCheckoutBaseController::kPartialPayment && !c.canUsePartialPayment())
        c.selectedPaymentMode.set(PosCheckoutBaseController::kFullPayment);
    const QString orderType = pos_order_panel::orderPaymentType(c.selectedPaymentMode.value());
    if (!orderType.isEmpty())
        sale().currentOrder.update([&orderType](Order& order) { order.paymentType = orderType; });
}
