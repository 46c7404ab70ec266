// The steps of the storefront's cart that the phone's cart page, the desktop's cart panel and the
// checkout take alike.
#pragma once

#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QString>

struct Cart;
struct Product;
struct PromoCode;
class StorefrontCart;
namespace storefront {
struct CartTotals;
} // namespace storefront

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace storefront_cart_steps {

// The minus of a cart line: the last one goes through `removeLast` (which asks before it
// removes, and tells its screen itself); any other count goes one down at once. True only when
// one was taken off at once; false for a missing line and for the last one's removal.
QCoro::Task<bool> minusOne(QString lineId, std::function<QCoro::Task<bool>(QString)> removeLast);

// Copies of the cart's product lines, in the cart's order, for a screen to list.
std::vector<Product> shownLines(const StorefrontCart& cart);

// What the cart offers beside its lines ("Popular with your order"): the restaurant's active
// add-ons, as its menu lists them under all sub-categories.
std::vector<Product> popularAddOns();

// Applies `voucher` to the cart, has the screen show the cart's new figures (`refresh`), then says
// whether it was applied; true when it was.
bool applyVoucher(const PromoCode& voucher, const std::function<void()>& refresh);

// The name of the tax the cart is charged: sales tax ("S") or VAT, in the user's language.
QString taxName(const Cart& cart);

// The order summary in words, as the cart page, the cart panel and the checkout show it.
struct SummaryTexts {
    fw::Rx<QString> subTotalText; // the products' total
    // "319 (16%)": the amount with its rate.
    fw::Rx<QString> taxAmountText;
    // "Sales Tax" or "VAT"; the tax row shows only while the restaurant taxes its products.
    fw::Rx<QString> taxLabel;
    fw::Rx<bool> isTaxApplied{true};
    // A voucher's discount names its percentage; any other is the amount.
    fw::Rx<QString> discountText;
    fw::Rx<QString> deliveryChargesText;
    fw::Rx<QString> grandTotalText;
    // The code of the voucher on the cart, or empty.
    fw::Rx<QString> voucherCode;
    // What the voucher on the cart takes off: "- Rs. 148".
    fw::Rx<QString> voucherDiscountText;

    // The figures of `totals`, worked out for `held`, the cart of the order in progress.
    void show(const storefront::CartTotals& totals, const Cart& held);
};

// "See summary": the order summary is tinted for 3 seconds after the first tap (a tap while it is
// tinted does not make it last longer).
struct SummaryHighlight {
    static constexpr fw::Millis kFor{3000};
    fw::Rx<bool> on{false};

    void forAWhile();
    ~SummaryHighlight() { m_timer.cancel(); }

private:
    fw::Timer m_timer;
};

} // namespace storefront_cart_steps
