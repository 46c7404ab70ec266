// The customer's cart: its lines with one more, one less and delete, the totals of the order in
// progress, and the way on to the checkout (signed-in customers only).
#pragma once

#include "app/models/product.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/models/shipping_address.h"
#include "framework/clock.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/subscription.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct PromoCode;
class StorefrontSignIn;

class CartSelectedItemsMobController : public fw::Controller {
public:
    // Without `signIn` a signed-out customer is only told to sign in first.
    explicit CartSelectedItemsMobController(std::shared_ptr<StorefrontSignIn> signIn = {});

    // Copies of the lines shown (quantity above 0), in the order they were added.
    fw::RxList<Product> lines;
    fw::Rx<QString> businessName;
    storefront_cart_steps::SummaryTexts summary;
    // "See summary" tints the order summary for a while.
    storefront_cart_steps::SummaryHighlight highlight;
    // The delivery estimate of the area the storefront delivers to; empty when it names none.
    fw::Rx<QString> deliveryTimeText;
    fw::Rx<int64_t> itemCount{0};

    // The restaurant's active add-on products, offered under the lines ("Popular with your order").
    fw::Rx<std::vector<Product>> popularItems;

    void setValues();
    void fetchPopularItems();
    // "+" on a popular card: one more of it as a line of its own; a product that needs a choice
    // gets its page instead, never a line at the bare price.
    QCoro::Task<void> handlePopularItemPlusClick(Product product);
    void handlePlusClick(const QString& lineId);
    // One less; at a quantity of 1 it is the delete below, which asks first.
    QCoro::Task<void> handleMinusClick(QString lineId);
    // Asks "Are you sure you want to delete this Item?"; on "Yes, Delete" the line goes, and the
    // cart is left when no line is left in it. True when the line went.
    QCoro::Task<bool> handleDeleteClick(QString lineId);
    // The line's product page, with the line's choices, to change them; the line is replaced.
    QCoro::Task<void> openProductDetailForEdit(QString lineId);
    // The products of the line's family in the menu (its variations), or the line alone.
    static std::vector<Product> editFamilyOf(const Product& line);
    // The question before a delete; the program's confirmation dialog unless a test puts its own.
    std::function<QCoro::Task<bool>()> confirmDelete;
    bool isAnyItemSelected() const;
    // "Apply a voucher": true when the voucher screen may open. Without a line it says so; a
    // signed-out customer is asked to sign in first and comes back to this cart, where the voucher
    // is then chosen (the screen does not open by itself).
    QCoro::Task<bool> applyPromoCode();
    // The question before that sign-in; the program's confirmation dialog unless a test puts its own.
    std::function<QCoro::Task<bool>()> confirmSignIn;
    // Puts the chosen voucher on the cart (a refusal is shown); true when it is on.
    bool applyVoucher(const PromoCode& voucher);
    // A voucher picked on the voucher screen: one without an id is refused, then its usage limits
    // (the customer's own and the code's total) are checked on the back end before it prices the
    // cart; a refusal clears any voucher and says why in an error dialog.
    QCoro::Task<bool> applyPickedVoucher(PromoCode voucher);
    // Stands in for the error dialog in tests (title, message).
    std::function<QCoro::Task<void>(QString, QString)> showVoucherError;
    void removeVoucher();
    // What the voucher screen is opened with: the restaurant and the products' total.
    QString businessId() const;
    int64_t productsTotal() const;
    // True when the customer may go on to the checkout. A signed-out customer is taken to the
    // sign-in first and comes back to this cart, which then carries them as the receiver.
    bool proceedToCheckout();
    // The sign-in started here ended: the order in progress is the signed-in customer's.
    void onLoginOrSignUpProcessCompleted();

    // As the cart opens: a restaurant with standard delivery charges delivers under its first
    // area, and the shared delivery address is followed from then on (below).
    void start();
    void applyStandardDeliveryContextIfNeeded();
    // Once a burst of address changes has settled (350 ms), the last address's delivery area and
    // charge are the order's, and the summary shows them.
    static constexpr fw::Millis kAddressSettleDelay{350};
    QCoro::Task<void> applyShippingAddress(ShippingAddress address);

protected:
    void onReady() override;
    void onClose() override;

private:
    // The sign-in a signed-out customer is taken to; its completion runs the above.
    std::shared_ptr<StorefrontSignIn> m_signIn;
    fw::RequestGuard m_addressGuard{this};
    fw::Subscription m_addressWorker;
};
