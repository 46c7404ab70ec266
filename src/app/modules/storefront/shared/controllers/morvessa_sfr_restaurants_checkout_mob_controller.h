// The customer's checkout: the delivery address and the area it falls in, the payment method,
// the totals, the special instructions, and the placing of the order.
//
// An order is placed once. "Place Order" is refused from the first press until the attempt ends;
// the pre-order confirmation then places it once (by its countdown or "Looks good"), and a
// dismissed confirmation places nothing. The attempt's Idempotency-Key is made once and sent
// again on every retry until the order is placed, so a reply lost after the back end took the
// order gives back that same order. What is asked is the total of the lines as they are sent;
// after the back end cuts lines it cannot supply, the customer confirms the new total. After a
// placement the order in progress is cleared. An address outside every delivery area cannot be
// ordered to, and deal lines are refused with a message, never dropped.
#pragma once

#include "app/core/checkout/checkout_context.h"
#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/shipping_address.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/modules/storefront/shared/controllers/storefront_ordering.h"
#include "framework/clock.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class StorefrontSource;
struct PromoCode;

class MorvessaSfrRestaurantsCheckoutMobController : public fw::Controller {
public:
    static inline const QString kCash = QStringLiteral("CASH");
    static inline const QString kCard = QStringLiteral("CREDIT_CARD");
    static inline const QString kBankTransfer = QStringLiteral("BANK_TRANSFER");

    MorvessaSfrRestaurantsCheckoutMobController(std::shared_ptr<StorefrontSource> source, Business business,
                                                std::function<QString()> makeKey = {});
    ~MorvessaSfrRestaurantsCheckoutMobController() override;
    // The same address as far as the checkout shows and sends it.
    static bool sameAddress(const ShippingAddress& a, const ShippingAddress& b);

    Business business;
    fw::Rx<ShippingAddress> checkoutAddress{ShippingAddress::empty()};
    fw::Rx<AreaInfo> checkoutArea;
    fw::Rx<bool> deliverable{false};
    fw::Rx<QString> selectedPaymentMethod{kCash};
    storefront_cart_steps::SummaryTexts summary;
    // "See summary" tints the order summary's totals for a while.
    storefront_cart_steps::SummaryHighlight highlight;
    fw::Rx<bool> placeOrderEnabled{true};
    fw::Rx<bool> isPlacing{false};
    // The order's number as the head shows it after "Order #: ": empty until the order has one,
    // then its six digits.
    fw::Rx<QString> orderNumberText;
    // True while the order's number is being obtained. The back end gives an online order its
    // number as it takes the order, so this is the time that request runs; the page waits under
    // a cover meanwhile.
    fw::Rx<bool> isFetchingOrderNumber{false};
    QString specialInstruction;
    std::optional<Order> placedOrder;

    // Whom an order goes to when its address names nobody: the default profile's name, number
    // and id (the signed-in customer, or the business they order for).
    struct ProfileContact {
        QString name;
        QString phoneNo;
        QString id;
    };
    // The address with its name and number completed from `profile` when either is missing
    // (both are taken, as they go together); an address with both is kept as it is.
    static ShippingAddress withProfileContact(ShippingAddress address, const ProfileContact& profile);
    // The address, validated against the restaurant's delivery areas; the totals follow.
    QCoro::Task<void> setAddress(ShippingAddress address);
    // The storefront's shared delivery address, followed: another address chosen there (from any
    // screen) becomes the checkout's 350 ms after the last of a burst of changes.
    static constexpr fw::Millis kSharedAddressDelay{350};
    void followSharedAddress(const fw::Rx<ShippingAddress>& shared);
    // Another saved address chosen at the checkout: it becomes the checkout's and the one the
    // storefront delivers to.
    QCoro::Task<void> selectShippingAddress(ShippingAddress address);
    void onPaymentMethodChange(const QString& method);
    void setUpOrderCalculations();
    // An amount as the checkout shows it: "Rs. " and the whole number ("Rs. 3688").
    static QString amountText(int64_t amount);

    // "Place Order": the checks; true when the confirmation may open (the button stays off).
    bool handleCheckoutClicked();
    // The confirmation went away without placing ("Modify", or dismissed).
    void confirmationDismissed();
    // Places the order (from the confirmation); true once it is placed.
    QCoro::Task<bool> selectPaymentMode();
    QString pendingIdempotencyKey() const { return m_key; }
    // A restaurant that takes no orders now (its day not started, closed for the moment or by its
    // hours) cannot be ordered from: the dialog names the reason.
    bool refuseWhenClosedNow();
    // "Ok, Update" of the missing-number dialog: the address form on the checkout's address; the
    // address saved there becomes the checkout's when the restaurant delivers to it.
    QCoro::Task<void> updateContactNumber();

private:
    // The totals by the checkout's own tax rule, written into the order in progress.
    static storefront::CartTotals recomputeTotals();
    // The refusal of a total below the restaurant's minimum order; empty when it is enough.
    QString belowMinimum(int64_t grandTotal) const;
    void showClosedNow(storefront_ordering::Reason reason);
    // Asks the back end once per placed order to record its voucher's use.
    void recordVoucherUse(const Order& placed);
    QSet<QString> m_voucherUseRecordedFor;
    std::shared_ptr<StorefrontSource> m_source;
    CheckoutContextReader m_context;
    std::function<QString()> m_makeKey;
    QString m_key;
    bool m_submitting = false;
    fw::RequestGuard m_addressGuard{this};
    fw::Subscription m_sharedAddress;
    fw::Timer m_sharedAddressTimer;
};

// The last look before the order goes: a five-second countdown on "Modify" that places the order
// when it runs out, as "Looks good" does. Closing it any other way stops the countdown.
class PreOrderConfirmationMobController : public fw::Controller {
public:
    // `checkout` is the checkout that opened it; none when the page was opened by its path alone.
    explicit PreOrderConfirmationMobController(std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController> checkout);
    // The route's argument that carries the checkout.
    static inline const QString kCheckoutKey = QStringLiteral("checkoutController");
    ~PreOrderConfirmationMobController() override;

    static constexpr int kSeconds = 5;
    fw::Rx<int> secondsLeft{kSeconds};
    QString businessName;
    QString deliveryAddress;
    QString totalAmount;
    // Fires once the order is placed, or on "Modify": the page or pop-up closes. A page whose
    // order was refused stays, its countdown stopped, for another try or "Modify".
    std::function<void()> onFinished;
    // A pop-up over a wide window closes before the order is placed, so the checkout's wait shows
    // under it; returns whether it closed.
    std::function<bool()> closeBeforePlacing;

    void startCountdown();
    QCoro::Task<void> confirmAndPlaceOrder();
    void onModify();

protected:
    void onReady() override;
    void onClose() override;

private:
    void stopCountdown();
    std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController> m_checkout;
    fw::Timer m_timer;
    bool m_settled = false;
};
