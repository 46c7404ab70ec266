/*
 * Carries out cart actions and turns the cart's figures into display texts. Changes go through
 * `StorefrontCart`, while add-ons are read from the catalogue that the loaded menu filed in the
 * order holder. After a change the caller refreshes its own view: `applyVoucher` does this through
 * its callback, and a screen passes fresh totals to `SummaryTexts::show`.
 */
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/models/cart.h"
#include "app/models/order_holders.h"
#include "app/models/product.h"
#include "app/models/promo_code.h"
#include "framework/ui_text.h"

#include <optional>

namespace storefront_cart_steps {

QCoro::Task<bool> minusOne(QString lineId, std::function<QCoro::Task<bool>(QString)> removeLast)
{
    const Product* line = StorefrontCart().line(lineId);
    // A missing line or a count of zero ends here, before the customer is asked anything.
    if (!line || line->selectedQuantity.value() <= 0)
        co_return false;
    if (line->selectedQuantity.value() == 1) {
        auto removing = removeLast(lineId);
        // The answer is dropped on purpose: `removeLast` informs its screen itself, so returning
        // true would report the removal twice.
        co_await std::move(removing);
        co_return false;
    }
    co_return StorefrontCart().changeQuantity(lineId, -1);
}

std::vector<Product> shownLines(const StorefrontCart& cart)
{
    std::vector<Product> shown;
    for (const Product* p : cart.productLines())
        shown.push_back(*p);
    return shown;
}

std::vector<Product> popularAddOns()
{
    std::vector<Product> found;
    for (const auto& [key, inner] : OnlineOrderUtil::getInstance().onlineCategoryProducts.value().groups) {
        // Same text as `ShopFromRestaurantBaseController::kAll`; if the two differ, no add-ons are
        // found. Reading this one key also keeps a product filed under several tabs from being
        // listed more than once.
        if (key != QLatin1String("AllSubCategories"))
            continue;
        for (const auto& [baseId, list] : inner)
            for (const Product& p : list)
                if (p.usedAsAddOns && p.status == QLatin1String("01"))
                    found.push_back(p);
    }
    return found;
}

bool applyVoucher(const PromoCode& voucher, const std::function<void()>& refresh)
{
    // Holds the reason when the voucher is refused, and is empty when it was applied.
    const std::optional<QString> refusal = StorefrontCart().applyVoucher(voucher);
    // Runs after a refusal too, and before the message, so the figures are current when the
    // customer reads it. `refresh` must be callable, as an empty function would throw here.
    refresh();
    if (refusal) {
        SnackBarHelper::error(*refusal);
        return false;
    }
    SnackBarHelper::success(fw::text("textPromoCodeAppliedSuccess"));
    return true;
}

QString taxName(const Cart& cart)
{
    // Any value but "S", an empty one included, reads as VAT.
    return cart.taxType == QLatin1String("S") ? fw::text("textSalesTax") : fw::text("textVAT");
}

// Amounts come from `totals`, but the tax name, tax flag, discount wording and code come from
// `held`. Both must describe the same cart state, or the summary contradicts itself.
void SummaryTexts::show(const storefront::CartTotals& totals, const Cart& held)
{
    const bool voucher = held.discountType == QLatin1String("PROMO_CODE");
    // The carts and the checkout write their money alike, as the order record keeps it: the plain
    // whole number after the currency, and the tax as its amount with the rate it is charged at.
    const auto plain = [](int64_t amount) { return AppUtils::getAmountWithCurrency(QString::number(amount)); };
    subTotalText.set(plain(totals.products));
    taxAmountText.set(AppUtils::formatTaxAmount(QString::number(totals.tax), totals.rate.toDouble()));
    taxLabel.set(taxName(held));
    isTaxApplied.set(held.izTaxAppliedOnProducts);
    discountText.set(AppUtils::getDiscountAmountWithCurrencyAndPercentage(held));
    deliveryChargesText.set(plain(totals.delivery));
    grandTotalText.set(plain(totals.grandTotal));
    // Another kind of discount clears the code, while the amount below is set regardless; the code
    // is what tells a screen that a voucher is on the cart.
    voucherCode.set(voucher ? held.promoCode.code : QString());
    voucherDiscountText.set(QStringLiteral("- ") + storefront::amountText(totals.discount));
}

void SummaryHighlight::forAWhile()
{
    on.set(true);
    // Taps at 0 s and 2 s share the first timer, so the tint ends at 3 s; a tap at 4 s starts a
    // new one.
    if (m_timer.active())
        return;
    // The timer goes with this object, so the clear never lands on a page that closed.
    m_timer = fw::Clock::instance().singleShot(kFor, nullptr, [this] { on.set(false); });
}

} // namespace storefront_cart_steps
