// The discount block of the order panel: the four discount options, the promo look-up and the
// promo written into the order in progress.
#include "app/core/utils/app_utils.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/promo/promo_apply_core.h"
#include "app/core/services/promo_usage_service.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_picking.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/shared/widgets/pos_discount_input_fields.h"
#include "data/remote/v1/promo/promo_code_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/ports.h"

namespace discounts_local {

const QString kSelectCustomerForPromo = QStringLiteral("Please select the customer and then apply promo");

// The percentage as the field shows it: nothing for 0 and the promo's -1, a whole value with one
// decimal ("10.0"), any other as it stands.
QString percentageFieldText(Decimal percentage)
{
    if (percentage.raw() == 0 || percentage == Decimal::fromInt(-1))
        return {};
    if (percentage.raw() % Decimal::kScale == 0)
        return QString::number(percentage.truncated()) + QStringLiteral(".0");
    return percentage.toString();
}

} // namespace discounts_local

using namespace discounts_local;

void PointOfSaleSelectItemsListingWebController::ensurePosWebDiscountInputFields()
{
    if (discountFieldsReady)
        return;
    discountFieldsReady = true;
    PosDiscountInputFields::installPercentageRule(etPercentage);
    PosDiscountInputFields::installFixedAmountRule(etFixedDiscount,
                                                   [this] { return sale().currentOrder.value().cart.productsTotalAmount; });
    loyalty().initPosLoyaltyFields(kDiscountFieldPrefix);
}

void PointOfSaleSelectItemsListingWebController::keepResumedDiscountInFields()
{
    // The totals read the manual discount from these fields (an empty one is no discount), and
    // the set-up recomputes them several times before the discount block is set up: a resumed or
    // modified sale's own discount is in them from the start, so it is never computed away.
    const Cart& cart = sale().currentOrder.value().cart;
    const int option = pos_order_panel::discountOptionFor(cart.discountType);
    if (option == pos_order_panel::kFixed)
        etFixedDiscount.text.set(AppUtils::getStringOrEmpty(cart.discountBeforeLoyalty));
    else if (option == pos_order_panel::kPercentage)
        etPercentage.text.set(percentageFieldText(cart.percentageDiscount));
}

void PointOfSaleSelectItemsListingWebController::setUpDiscounts()
{
    ensurePosWebDiscountInputFields();
    const Cart& cart = sale().currentOrder.value().cart;
    // A cart at "PROMO_CODE" goes through option 4 again: the promo is removed and is applied
    // anew by the cashier.
    const int option = pos_order_panel::discountOptionFor(cart.discountType);
    selectedDiscountOption.set(option);
    onDiscountButtonSelection(option);
}

void PointOfSaleSelectItemsListingWebController::onDiscountButtonSelection(int option)
{
    // The fields' filters hold whether or not the block was drawn.
    ensurePosWebDiscountInputFields();
    const QString permission = pos_order_panel::discountPermissionFor(option);
    if (!permission.isEmpty() && !hasTaskPermission(permission)) {
        refuseTask(permission);
        return;
    }
    // The amounts are read before the fields are emptied: an emptied field on screen recomputes
    // the totals at once, which would take a resumed sale's discount to 0 before it is shown.
    const Cart kept = sale().currentOrder.value().cart;
    clearDiscountFields();
    selectedDiscountOption.set(option);
    ++m_promoGeneration;
    const bool wasPromo = kept.discountType == QLatin1String("PROMO_CODE");
    if (option == pos_order_panel::kPromo)
        loyalty().clearPosLoyaltyFromCart();
    QString percentageText;
    QString fixedText;
    sale().currentOrder.update([&](Order& order) {
        Cart& cart = order.cart;
        const auto zero = [&cart] {
            cart.discount = 0;
            cart.discountBeforeLoyalty = 0;
            cart.percentageDiscount = Decimal();
        };
        const bool zeroed = option == pos_order_panel::kNoDiscount || option == pos_order_panel::kPromo || wasPromo;
        if (zeroed)
            zero();
        if (option == pos_order_panel::kPromo)
            cart.promoCode = PromoCode();
        cart.discountType = pos_order_panel::discountTypeFor(option);
        percentageText =
            option == pos_order_panel::kPercentage && !zeroed ? percentageFieldText(kept.percentageDiscount) : QString();
        // The manual part only: the loyalty discount is added on top by every recalculation.
        fixedText =
            option == pos_order_panel::kFixed && !zeroed ? AppUtils::getStringOrEmpty(kept.discountBeforeLoyalty) : QString();
    });
    etPercentage.text.set(percentageText);
    etFixedDiscount.text.set(fixedText);
    setUpOrderCalculations();
}

void PointOfSaleSelectItemsListingWebController::clearDiscountTexts()
{
    etPercentage.text.set({});
    etFixedDiscount.text.set({});
    m_settingPromoText = true;
    etPromoCode.text.set({});
    m_settingPromoText = false;
}

void PointOfSaleSelectItemsListingWebController::clearDiscountFields()
{
    clearDiscountTexts();
    clearPromoMarks();
}

void PointOfSaleSelectItemsListingWebController::clearPromoMarks()
{
    for (const auto& [id, line] : std::vector(sale().selectedProducts.begin(), sale().selectedProducts.end())) {
        if (line.inventoryState.isEmpty() && !line.discountAppliedUsingPromo.value())
            continue;
        Product copy = line;
        copy.inventoryState.clear();
        copy.discountAppliedUsingPromo.set(false);
        sale().selectedProducts.insert(id, std::move(copy));
    }
}

void PointOfSaleSelectItemsListingWebController::onPromoCodeTyped()
{
    if (!m_settingPromoText)
        clearPromoCodeIfExists(false);
}

void PointOfSaleSelectItemsListingWebController::clearPromoCodeIfExists(bool clearPromoField)
{
    const bool dropped = sale().currentOrder.value().cart.discountType == QLatin1String("PROMO_CODE");
    ++m_promoGeneration;
    if (dropped) {
        sale().currentOrder.update([](Order& order) {
            order.cart.discount = 0;
            order.cart.discountBeforeLoyalty = 0;
            order.cart.percentageDiscount = Decimal();
            order.cart.discountType = QStringLiteral("NONE");
        });
        if (clearPromoField) {
            m_settingPromoText = true;
            etPromoCode.text.set({});
            m_settingPromoText = false;
        }
        clearPromoMarks();
    }
    setUpOrderCalculations();
    if (dropped && loyalty().loyaltyUiEnabled.value())
        loyalty().refreshPosLoyaltyPreview();
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::selectPromoPromList()
{
    if (sale().currentOrder.value().receiverInfo.id.isEmpty()) {
        fw::toastError(kSelectCustomerForPromo);
        co_return;
    }
    if (!isAnyItemSelected()) {
        fw::toastError(TranslationKeys::textSelectProductsDealAndProceed());
        co_return;
    }
    auto picking = pos_order_panel::pickWith<PromoCode>(lifeToken(), [](PosOrderPanelPickers& p) { return p.pickPromo(); });
    std::optional<PromoCode> picked = co_await std::move(picking);
    if (!picked)
        co_return;
    m_settingPromoText = true;
    etPromoCode.text.set(picked->code);
    m_settingPromoText = false;
    co_await applyPromoCode();
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::applyPromoCode()
{
    const QString permission = QStringLiteral("POS_PROMO_APPLY");
    if (!hasTaskPermission(permission)) {
        refuseTask(permission);
        co_return;
    }
    const QString typed = etPromoCode.text.value();
    if (typed.isEmpty()) {
        fw::toastError(TranslationKeys::textInvalidPromoCode());
        co_return;
    }
    const Order& order = sale().currentOrder.value();
    if (order.receiverInfo.id.isEmpty()) {
        fw::toastError(kSelectCustomerForPromo);
        co_return;
    }
    if (!isAnyItemSelected()) {
        fw::toastError(TranslationKeys::textSelectProductsDealAndProceed());
        co_return;
    }
    const QString businessId = order.senderInfo.id.trimmed();
    const QString customerId = order.receiverInfo.id;
    // The answer is written only into the order it was asked for: any change of the lines, the
    // customer, the option or the code on the way makes it stale.
    const uint64_t generation = ++m_promoGeneration;
    const QString stamp = promoCartStamp();
    auto lookup = PromoCodeApi::findByCode(businessId, typed.trimmed());
    auto found = co_await fw::guarded(lifeToken(), std::move(lookup));
    if (!found.isSuccess()) {
        if (found.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return;
        if (generation != m_promoGeneration)
            co_return;
        clearPromoCodeIfExists(true);
        fw::toastError(found.error()->userMessage());
        co_return;
    }
    // An answer for a sale that changed on the way is not applied.
    if (generation != m_promoGeneration || stamp != promoCartStamp())
        co_return;
    const std::vector<PromoCode>& promos = *found.data();
    if (promos.empty()) {
        clearPromoCodeIfExists(true);
        fw::toastError(TranslationKeys::textInvalidPromoCode());
        co_return;
    }
    const PromoCode promo = promos.front();
    const QDateTime now = fw::Clock::instance().now();
    if (now > promo.endDate || now < promo.startedDate) {
        displayErrorAndReset(TranslationKeys::textExpiredPromoCode());
        co_return;
    }
    // Usage is counted under the code as the business stored it, not as it was typed.
    const QString canonical = promo.code.trimmed();
    auto checking = PromoUsageService::instance().validatePromoUsage(businessId, canonical, promo, customerId);
    const PromoValidationResult usage = co_await fw::guarded(lifeToken(), std::move(checking));
    // An answer for a sale that changed on the way is not applied.
    if (generation != m_promoGeneration || stamp != promoCartStamp())
        co_return;
    if (!usage.isValid) {
        displayErrorAndReset(usage.message.isEmpty() ? TranslationKeys::textInvalidPromoCode() : usage.message);
        co_return;
    }
    applyPromoToCurrentOrder(promo);
}

void PointOfSaleSelectItemsListingWebController::displayErrorAndReset(const QString& message)
{
    clearPromoCodeIfExists(true);
    dialogs().showErrorDialog(QStringLiteral("Error"), message);
}

bool PointOfSaleSelectItemsListingWebController::applyPromoToCurrentOrder(const PromoCode& promo)
{
    // The lines a restricted promo covers are marked on copies, written back below.
    std::vector<std::pair<QString, Product>> lines(sale().selectedProducts.begin(), sale().selectedProducts.end());
    PromoApplyCore::OnlineLines online;
    online.reserve(lines.size());
    for (auto& [id, line] : lines)
        online.emplace_back(id, &line);
    PromoApplyResult result;
    sale().currentOrder.update([&](Order& order) {
        result = PromoApplyCore::applyToOnlineCart(order.cart, online, order.cart.productsTotalAmount, promo);
    });
    if (!result.success) {
        fw::toastError(PromoApplyResult::kNotApplicableText);
        return false;
    }
    for (const auto& [id, line] : lines)
        if (line.discountAppliedUsingPromo.value())
            sale().selectedProducts.insert(id, line);
    ++m_promoGeneration;
    const auto& settings = loyalty().posLoyaltySettings();
    if (settings && settings->rules.excludeWhenCouponApplied) {
        loyalty().clearPosLoyaltyFromCart();
        loyalty().loyaltyStatusText.set(PosLoyaltyMixin::kBlockedByPromo);
    }
    setUpOrderCalculations();
    fw::toastSuccess(TranslationKeys::textPromoCodeAppliedSuccess());
    return true;
}

QString PointOfSaleSelectItemsListingWebController::promoCartStamp() const
{
    const Order& order = sale().currentOrder.value();
    QString stamp = order.receiverInfo.id + u'|' + QString::number(selectedDiscountOption.value()) + u'|'
        + etPromoCode.text.value().trimmed();
    for (const auto& [id, line] : sale().selectedProducts)
        stamp += u'|' + id + u':' + QString::number(line.selectedQuantity.value());
    return stamp;
}

void PointOfSaleSelectItemsListingWebController::refuseTask(const QString& taskId) const
{
    const QString text = taskRefusalText(taskId);
    fw::toastError(text.isEmpty() ? TranslationKeys::textOperationNotAllowed() : text);
}
