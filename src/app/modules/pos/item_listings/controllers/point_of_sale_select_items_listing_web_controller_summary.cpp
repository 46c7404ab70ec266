// The order summary's money rows and the order lines' edit button.
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/inventory/service_charge_config.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/models/business.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"

namespace summary_local {

QString money(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

// Read from the session at each call; without a business the default configuration applies.
ServiceChargeConfig businessServiceCharge()
{
    const Business* business = session_view::defaultBusiness();
    return business ? ServiceChargeConfig::fromMap(business->serviceChargeConfig.get()) : ServiceChargeConfig();
}

} // namespace summary_local

using namespace summary_local;

// Shows figures already worked out: it fills the summary's texts and flags from the order it is
// given and writes nothing back to that order.
void PointOfSaleSelectItemsListingWebController::updateCartUI(const Order& order, int64_t taxAmount)
{
    Cart cart = order.cart;
    subTotalText.set(money(cart.productsTotalAmount));
    // The rate shown beside the amount is the one for the order's payment method.
    taxAmountText.set(pos_order_panel::taxAmountText(taxAmount, cart.getTax(order.paymentMethod)));
    taxLabel.set(cart.taxType == QLatin1String("S") ? TranslationKeys::textSalesTax() : TranslationKeys::textVAT());
    isTaxAppliedOnProducts = cart.izTaxAppliedOnProducts;
    discountText.set(AppUtils::getDiscountAmountWithCurrencyAndPercentage(cart));
    deliveryChargesText.set(money(cart.deliveryCharges));
    const bool canWaive = canWaiveServiceCharge();
    const bool charged = cart.serviceChargeAmount >= 1;
    // A waived charge is 0, yet its row stays so that the button to restore it can be reached. A
    // charge of 50 that may not be waived shows the row without the button.
    showServiceChargeRow.set(charged || (serviceChargeWaived.value() && canWaive));
    showServiceChargeWaiveButton.set(canWaive && (charged || serviceChargeWaived.value()));
    serviceChargeText.set(money(cart.serviceChargeAmount));
    serviceChargeLabel.set(businessServiceCharge().name);
    totalText.set(money(cart.cartGrandTotalAmount));
}

bool PointOfSaleSelectItemsListingWebController::canWaiveServiceCharge() const
{
    const ServiceChargeConfig config = businessServiceCharge();
    return config.enabled && config.isWaivable;
}

// Flips the flag and recalculates; the new totals follow because orderPanelServiceCharge reads the
// flag. Without the right to waive, nothing changes.
void PointOfSaleSelectItemsListingWebController::toggleServiceChargeWaived()
{
    if (!canWaiveServiceCharge())
        return;
    serviceChargeWaived.set(!serviceChargeWaived.value());
    setUpOrderCalculations();
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::editCartLine(QString lineId)
{
    const Product* line = sale().selectedProducts.find(lineId);
    if (!line)
        co_return;
    // The line and the rows are copied because the popup is awaited, and the cart or the visible
    // list may change in the meantime.
    const Product edited = *line;
    std::vector<PosCatalogueRowPtr> rows(visibleRows.value().begin(), visibleRows.value().end());
    co_await showMultipleProductsOnPopup(pos_order_panel::editCandidates(edited, rows), edited);
}

PosCartCalculations::DiscountFields PointOfSaleSelectItemsListingWebController::orderPanelDiscountFields() const
{
    // The fields' filters let no refused keystroke in, so what they hold is what counts.
    return PosCartCalculations::DiscountFields::fromTexts(etPercentage.text.value(), etFixedDiscount.text.value());
}

// The rule holds the configuration and the waived flag as they were when it was made, so a later
// toggle needs a newly fetched rule.
PosCartCalculations::ServiceChargeRule PointOfSaleSelectItemsListingWebController::orderPanelServiceCharge() const
{
    // A waived charge is 0 until the cashier restores it.
    return [config = businessServiceCharge(), waived = serviceChargeWaived.value()](int64_t base, const QString& type,
                                                                                    int64_t guests) -> int64_t {
        // The base comes first in the rule's parameters but last in computeAmount.
        return waived || !config.enabled ? 0 : config.computeAmount(type, guests, base);
    };
}

// Empties the panel's inputs. It uses clearDiscountTexts, not clearDiscountFields, so promo marks
// on the lines are not removed here.
void PointOfSaleSelectItemsListingWebController::resetOrderPanel()
{
    clearDiscountTexts();
    serviceChargeWaived.set(false);
    showServiceChargeWaiveButton.set(false);
    selectedPaymentMethod.set({});
    // Makes a promo look-up still under way stale: applyPromoCode compares this number after each
    // wait and drops the answer.
    ++m_promoGeneration;
}
