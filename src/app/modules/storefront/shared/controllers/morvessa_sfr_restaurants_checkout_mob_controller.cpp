#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"

#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/base/server_time.h"
#include "app/core/utils/storefront_cart.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/models/business_timing.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/models/order_holders.h"
#include "app/models/promo_code.h"
#include "app/modules/storefront/shared/controllers/checkout_order_lines.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>

#include <algorithm>

#include <boost/json.hpp>

namespace {

const QString kOutOfStock = QStringLiteral("Some items are out of stock. Order will be placed with available items only.");
const QString kDeals = QStringLiteral("Deals cannot be ordered online; remove them from the cart.");
const QString kNotServed = QStringLiteral("The restaurant does not deliver to selected address");

OnlineOrderUtil& holder()
{
    return OnlineOrderUtil::getInstance();
}

// What the back end refused because it cannot supply it now: a product, and the size of it when
// the refusal names one (a size short of stock is named beside its product; an older reply names
// only the product).
struct RefusedLine {
    QString productId;
    QString variantId;
};

std::vector<RefusedLine> refusedLines(const remote::ApiError& error)
{
    std::vector<RefusedLine> out;
    const auto* details = error.details();
    const auto* refused = details ? details->if_contains("refused") : nullptr;
    if (refused && refused->is_array())
        for (const auto& r : refused->get_array())
            if (const auto* m = r.if_object()) {
                const auto* problem = m->if_contains("problem");
                const auto* id = m->if_contains("productId");
                if (problem && problem->is_string() && id && id->is_string()
                    && (problem->get_string() == "INSUFFICIENT_STOCK" || problem->get_string() == "INACTIVE"
                        || problem->get_string() == "NOT_FOUND")) {
                    const auto* variant = m->if_contains("variantId");
                    out.push_back({QString::fromStdString(std::string(id->get_string())).trimmed(),
                                   variant && variant->is_string()
                                       ? QString::fromStdString(std::string(variant->get_string())).trimmed()
                                       : QString()});
                }
            }
    return out;
}

// Whether the refusal takes the cart line `lineId` ("<product>", or "<product>_<size>" for a size,
// either followed by its options). A refusal naming a size takes only that size's lines; one
// naming the product alone takes every line of it, or the one size it names as
// "<product>_<size>".
bool refusedTakes(const RefusedLine& refused, const QString& lineId)
{
    const QString base = storefront::baseProductId(lineId);
    if (!refused.variantId.isEmpty())
        return base == refused.productId + QLatin1Char('_') + refused.variantId;
    return base == refused.productId || base.startsWith(refused.productId + QLatin1Char('_'));
}

} // namespace

MorvessaSfrRestaurantsCheckoutMobController::MorvessaSfrRestaurantsCheckoutMobController(std::shared_ptr<StorefrontSource> source,
                                                                                         Business restaurant,
                                                                                         std::function<QString()> makeKey)
    : business(std::move(restaurant)),
      m_source(std::move(source)),
      m_makeKey(std::move(makeKey))
{
    if (!m_makeKey)
        m_makeKey = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    // An online order is paid in cash on delivery: no card or bank payment step follows the
    // placement, so a method left on the order by another screen is not kept.
    onPaymentMethodChange(kCash);
}

void MorvessaSfrRestaurantsCheckoutMobController::followSharedAddress(const fw::Rx<ShippingAddress>& shared)
{
    auto life = lifeToken();
    m_sharedAddress = shared.subscribe([this, life](const ShippingAddress& chosen) {
        m_sharedAddressTimer.cancel();
        m_sharedAddressTimer = fw::Clock::instance().singleShot(kSharedAddressDelay, nullptr, [this, life, chosen] {
            if (!life.alive() || sameAddress(chosen, checkoutAddress.value()))
                return;
            fw::spawn(setAddress(chosen), QStringLiteral("storefront.checkout.shared_address"));
        });
    });
}

MorvessaSfrRestaurantsCheckoutMobController::~MorvessaSfrRestaurantsCheckoutMobController()
{
    m_sharedAddressTimer.cancel();
}

bool MorvessaSfrRestaurantsCheckoutMobController::sameAddress(const ShippingAddress& a, const ShippingAddress& b)
{
    return a.id == b.id && a.latitude == b.latitude && a.longitude == b.longitude && a.address == b.address
        && a.contactNo == b.contactNo && a.fullName == b.fullName && a.deliveryInstruction == b.deliveryInstruction;
}

ShippingAddress MorvessaSfrRestaurantsCheckoutMobController::withProfileContact(ShippingAddress address,
                                                                                const ProfileContact& profile)
{
    if (!address.fullName.trimmed().isEmpty() && !address.contactNo.trimmed().isEmpty())
        return address;
    address.fullName = profile.name;
    address.contactNo = profile.phoneNo;
    address.linkedWithId = profile.id;
    if (address.id.isEmpty())
        address.id = AppUtils::newLocalTempKey();
    return address;
}

QCoro::Task<void> MorvessaSfrRestaurantsCheckoutMobController::setAddress(ShippingAddress address)
{
    auto ticket = m_addressGuard.next();
    auto validation = AddressSelectionService::instance().validateDeliveryForBusiness(address, business);
    const AddressSelectionResult result = co_await std::move(validation);
    if (!ticket.isCurrent())
        co_return;
    // The address is the checkout's only with the area and charge checked for it: a check that
    // fails leaves the address, area and charge shown together as they were.
    checkoutAddress.set(address);
    checkoutArea.set(result.deliveryArea);
    deliverable.set(result.deliverable);
    holder().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
        box.order.shippingAddress = address;
        box.order.cart.deliveryCharges = result.deliverable ? result.deliveryArea.deliveryCharges : 0;
    });
    setUpOrderCalculations();
}

QCoro::Task<void> MorvessaSfrRestaurantsCheckoutMobController::selectShippingAddress(ShippingAddress address)
{
    auto life = lifeToken();
    auto setting = setAddress(address);
    co_await std::move(setting);
    if (!life.alive())
        co_return;
    CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.set(address);
}

void MorvessaSfrRestaurantsCheckoutMobController::onPaymentMethodChange(const QString& method)
{
    if (method != kCash && method != kCard && method != kBankTransfer)
        return;
    selectedPaymentMethod.set(method);
    holder().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) { box.order.paymentMethod = method; });
    setUpOrderCalculations();
}

void MorvessaSfrRestaurantsCheckoutMobController::setUpOrderCalculations()
{
    const storefront::CartTotals t = recomputeTotals();
    const Cart& held = holder().orderInProgress.value().order.cart;
    summary.show(t, held);
}

QString MorvessaSfrRestaurantsCheckoutMobController::amountText(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

bool MorvessaSfrRestaurantsCheckoutMobController::handleCheckoutClicked()
{
    if (!placeOrderEnabled.value())
        return false;
    StorefrontCart cart;
    const Order& order = holder().orderInProgress.value().order;
    const ShippingAddress& address = checkoutAddress.value();
    const auto refuse = [](const QString& message) {
        SnackBarHelper::error(message);
        return false;
    };
    if (cart.productLines().empty())
        return refuse(QStringLiteral("Please select products and then proceed"));
    if (cart.hasDeals())
        return refuse(kDeals);
    if (order.receiverInfo.id.trimmed().isEmpty())
        return refuse(QStringLiteral("Please select customer and then proceed"));
    if (order.deliveryType.trimmed().isEmpty())
        return refuse(QStringLiteral("Please select order type and then proceed"));
    if (order.deliveryType == QLatin1String("HOME_DELIVERY") && address.address.trimmed().isEmpty())
        return refuse(QStringLiteral("Please add delivery address and then proceed"));
    if (order.paymentMethod.trimmed().isEmpty())
        return refuse(QStringLiteral("Please select payment type and then proceed"));
    // The minimum is of what the customer pays, delivery and tax included, after any discount.
    if (const QString below = belowMinimum(recomputeTotals().grandTotal); !below.isEmpty())
        return refuse(below);
    // The dial code alone is what an untouched phone field holds: no number a rider can call.
    const QString contact = address.contactNo.trimmed();
    if (contact.isEmpty() || contact == PhoneNumberUtils::getDialCode()) {
        PopDialogOptions update;
        update.negativeButtonText = QStringLiteral("Ok, Update");
        update.onNegativeTap = [this, life = lifeToken()] {
            if (life.alive())
                fw::spawn(updateContactNumber(), QStringLiteral("storefront.checkout.contact_number"));
        };
        PopDialog::errorDialog(QStringLiteral("Please update contact number in shipping address to proceed."),
                               QStringLiteral("Error"), update);
        return false;
    }
    if (!deliverable.value())
        return refuse(kNotServed);
    if (refuseWhenClosedNow())
        return false;
    placeOrderEnabled.set(false);
    return true;
}

storefront::CartTotals MorvessaSfrRestaurantsCheckoutMobController::recomputeTotals()
{
    // The order goes with the tax shown here, the one the cart showed too.
    return StorefrontCart().recompute();
}

QString MorvessaSfrRestaurantsCheckoutMobController::belowMinimum(int64_t grandTotal) const
{
    if (business.minOrderAmount > 0 && grandTotal < business.minOrderAmount)
        return QStringLiteral("Minimum order amount is ") + amountText(business.minOrderAmount);
    return {};
}

QCoro::Task<void> MorvessaSfrRestaurantsCheckoutMobController::updateContactNumber()
{
    auto life = lifeToken();
    const bool large = AppPlateform::isWebOrDesktopPlateform && ScreenSizeUtils::isWebDesktop();
    auto opening = large ? address_selection::openCustomerFormPopup(checkoutAddress.value())
                         : address_selection::openCustomerFormRoute(checkoutAddress.value());
    const std::any result = co_await std::move(opening);
    if (!life.alive() || !fw::argValue<bool>(result, QStringLiteral("result")).value_or(false))
        co_return;
    std::optional<ShippingAddress> address = fw::argValue<ShippingAddress>(result, QStringLiteral("shippingAddress"));
    if (!address)
        co_return;
    // A restaurant with one charge for every address delivers by its area, not by a point.
    if (business.useStandardDeliveryCharges) {
        address->latitude.clear();
        address->longitude.clear();
    }
    auto validation = AddressSelectionService::instance().validateDeliveryForBusiness(*address, business);
    const AddressSelectionResult checked = co_await std::move(validation);
    if (!life.alive())
        co_return;
    if (!checked.deliverable) {
        SnackBarHelper::error(kNotServed);
        co_return;
    }
    // Checked once: the address, its area and charge become the checkout's together, and the
    // storefront's shared choice follows.
    m_addressGuard.next();
    checkoutAddress.set(*address);
    checkoutArea.set(checked.deliveryArea);
    deliverable.set(true);
    holder().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
        box.order.shippingAddress = *address;
        box.order.cart.deliveryCharges = checked.deliveryArea.deliveryCharges;
    });
    setUpOrderCalculations();
    auto shared = CustomBaseController::instance()->shippingAddressController();
    shared->selectedAreaInfo.set(jsonio::JsonMap(checked.deliveryArea.toMap()));
    shared->selectedShippingAddress.set(*address);
}

bool MorvessaSfrRestaurantsCheckoutMobController::refuseWhenClosedNow()
{
    // The back end's time, not the device's: a wrong device clock neither opens nor closes it.
    const storefront_ordering::Reason reason = storefront_ordering::reasonOf(business, server_time::now());
    if (reason == storefront_ordering::Reason::none)
        return false;
    showClosedNow(reason);
    return true;
}

void MorvessaSfrRestaurantsCheckoutMobController::showClosedNow(storefront_ordering::Reason reason)
{
    const storefront_ordering::Refusal refusal = storefront_ordering::refusalOf(reason);
    PopDialogOptions ok;
    ok.negativeButtonText = QStringLiteral("OK");
    PopDialog::errorDialog(refusal.message, refusal.title, ok);
}

void MorvessaSfrRestaurantsCheckoutMobController::confirmationDismissed()
{
    if (!m_submitting)
        placeOrderEnabled.set(true);
}

QCoro::Task<bool> MorvessaSfrRestaurantsCheckoutMobController::selectPaymentMode()
{
    if (m_submitting)
        co_return false;
    {
        // Asked again as the order goes: the cart may have changed under the last look.
        const int64_t grandTotal = recomputeTotals().grandTotal;
        QString refusal = grandTotal <= 0 ? QStringLiteral("Order cannot be placed, as total amount is invalid")
                                          : belowMinimum(grandTotal);
        if (!refusal.isEmpty()) {
            fw::toastError(refusal);
            placeOrderEnabled.set(true);
            co_return false;
        }
    }
    m_submitting = true;
    placeOrderEnabled.set(false);
    isPlacing.set(true);
    // The confirmation's countdown may have run past closing time.
    if (refuseWhenClosedNow()) {
        m_submitting = false;
        isPlacing.set(false);
        placeOrderEnabled.set(true);
        co_return false;
    }
    {
        // The restaurant read again as the order goes: closed for the moment or past its hours
        // since its menu was read is refused here. A failed read keeps the record held before.
        auto fetchLife = lifeToken();
        auto fetching = m_source->restaurantNow(business.id);
        const auto fetched = co_await std::move(fetching);
        if (!fetchLife.alive())
            co_return false;
        if (fetched.isSuccess() && fetched.data()->id == business.id) {
            business = *fetched.data();
            if (holder().onlineBusiness.id == business.id)
                holder().onlineBusiness = business;
        }
        if (refuseWhenClosedNow()) {
            m_submitting = false;
            isPlacing.set(false);
            placeOrderEnabled.set(true);
            co_return false;
        }
    }
    {
        // The customer's account with the restaurant and the users the order concerns, read as
        // the order goes; a failed read places nothing and says why (a superseded one says nothing).
        auto contextLife = lifeToken();
        Order asked = holder().orderInProgress.value().order;
        // The order goes to this checkout's restaurant, whatever the order in progress names.
        if (asked.senderInfo.id.trimmed().isEmpty())
            asked.senderInfo.id = business.id;
        auto reading = m_context.fetch(std::move(asked));
        const auto context = co_await std::move(reading);
        if (!contextLife.alive())
            co_return false;
        if (!context || context->isFailure()) {
            m_submitting = false;
            isPlacing.set(false);
            placeOrderEnabled.set(true);
            if (context && context->error()->code() != QLatin1String("REQUEST_CANCELLED"))
                fw::toastError(context->error()->userMessage());
            co_return false;
        }
    }
    StorefrontCart cart;
    const storefront::CartTotals totals = recomputeTotals();
    Order order = holder().orderInProgress.value().order;
    order.cart.productsList = checkout_lines::restoreProductsAndRemoveUnselectedFromDeal(cart.productLines());
    order.cart.dealsList.clear();
    order.specialInstruction = specialInstruction.trimmed();
    order.shippingAddress = checkoutAddress.value();
    // What is asked is the total of exactly the lines sent.
    order.settlementAmount = totals.grandTotal;
    order.createdDate = fw::Clock::instance().now();
    if (m_key.isEmpty())
        m_key = m_makeKey();
    const QString key = m_key;
    auto life = lifeToken();
    auto request = m_source->placeOrder(business.id, std::move(order), key);
    isFetchingOrderNumber.set(true);
    // The cover goes however the request ends, a throw included, while the checkout is still there.
    const auto uncover = qScopeGuard([this, life] {
        if (life.alive())
            isFetchingOrderNumber.set(false);
    });
    auto reply = co_await std::move(request);
    if (!life.alive())
        co_return reply.isSuccess();
    isFetchingOrderNumber.set(false);
    m_submitting = false;
    isPlacing.set(false);
    placeOrderEnabled.set(true);
    if (!reply.isSuccess()) {
        const remote::ApiError& error = *reply.error();
        const std::vector<RefusedLine> refused = refusedLines(error);
        if (!refused.empty()) {
            // Lines the restaurant cannot supply leave the cart, and the customer confirms the
            // smaller total before anything is placed.
            QStringList lineIds;
            for (const Product* line : cart.productLines())
                if (std::any_of(refused.begin(), refused.end(),
                                [line](const RefusedLine& r) { return refusedTakes(r, line->id); }))
                    lineIds << line->id;
            for (const QString& id : lineIds)
                cart.removeLine(id);
            setUpOrderCalculations();
            SnackBarHelper::warning(kOutOfStock);
            co_return false;
        }
        if (error.code() == QLatin1String("OUTSIDE_DELIVERY_AREA"))
            deliverable.set(false);
        const QString message =
            error.userMessage().isEmpty() ? QStringLiteral("Error processing order. Please try again.") : error.userMessage();
        SnackBarHelper::error(message);
        co_return false;
    }
    placedOrder = *reply.data();
    if (placedOrder->serialNo > 0)
        orderNumberText.set(AppUtils::formatDatabaseNumber(placedOrder->serialNo));
    m_key.clear();
    recordVoucherUse(*placedOrder);
    // The placed order is not the order in progress any more: a new visit starts a new cart.
    const Business restaurant = holder().onlineBusiness;
    OnlineOrderUtil::reset().onlineBusiness = restaurant;
    co_return true;
}

void MorvessaSfrRestaurantsCheckoutMobController::recordVoucherUse(const Order& placed)
{
    const QString code = placed.cart.promoCode.code.trimmed();
    if (placed.cart.discountType != QLatin1String("PROMO_CODE") || code.isEmpty() || placed.id.isEmpty())
        return;
    if (m_voucherUseRecordedFor.contains(placed.id))
        return;
    m_voucherUseRecordedFor.insert(placed.id);
    // Nobody waits for it: the order is placed either way, and the back end writes one record
    // per order however often it is asked.
    auto source = m_source;
    const QString businessId = placed.senderInfo.id.isEmpty() ? business.id : placed.senderInfo.id;
    const QString orderId = placed.id;
    fw::spawn(
        [](std::shared_ptr<StorefrontSource> from, QString business, QString order, QString promo) -> QCoro::Task<void> {
            auto request = from->recordVoucherUse(business, order, promo);
            auto reply = co_await std::move(request);
            if (!reply.isSuccess())
                qCWarning(lcBusiness).noquote() << QStringLiteral("Promo usage update failed: ") + reply.error()->message();
        }(source, businessId, orderId, code),
        QStringLiteral("storefront.checkout.voucher_use"));
}

// ---- the pre-order confirmation ----

PreOrderConfirmationMobController::PreOrderConfirmationMobController(
    std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController> checkout)
    : m_checkout(std::move(checkout))
{
    // Opened by its path with no checkout behind it: nothing to show, and nothing to place.
    if (!m_checkout)
        return;
    businessName = m_checkout->business.name;
    deliveryAddress = m_checkout->checkoutAddress.value().address;
    totalAmount = m_checkout->summary.grandTotalText.value();
}

PreOrderConfirmationMobController::~PreOrderConfirmationMobController()
{
    m_timer.cancel();
}

void PreOrderConfirmationMobController::onReady()
{
    if (m_checkout)
        startCountdown();
}

void PreOrderConfirmationMobController::startCountdown()
{
    m_timer.cancel();
    secondsLeft.set(kSeconds);
    auto life = lifeToken();
    m_timer = fw::Clock::instance().every(std::chrono::seconds(1), nullptr, [this, life] {
        if (!life.alive())
            return;
        // The last tick places the order from "1": "Modify (0)" is never shown.
        if (secondsLeft.value() > 1) {
            secondsLeft.set(secondsLeft.value() - 1);
            return;
        }
        m_timer.cancel();
        fw::spawn(confirmAndPlaceOrder(), QStringLiteral("storefront.confirmation.countdown"));
    });
}

void PreOrderConfirmationMobController::stopCountdown()
{
    m_timer.cancel();
}

QCoro::Task<void> PreOrderConfirmationMobController::confirmAndPlaceOrder()
{
    if (m_settled)
        co_return;
    m_settled = true;
    stopCountdown();
    auto checkout = m_checkout;
    auto finished = onFinished;
    auto life = lifeToken();
    // Once closed, this controller may be gone: only what was taken above is used after it.
    const bool closedFirst = closeBeforePlacing && closeBeforePlacing();
    bool placed = false;
    if (checkout) {
        auto placing = checkout->selectPaymentMode();
        placed = co_await std::move(placing);
    }
    if (!placed && !closedFirst) {
        // The checkout said why; the page stays with its countdown stopped.
        if (life.alive())
            m_settled = false;
        co_return;
    }
    if (finished)
        finished();
}

void PreOrderConfirmationMobController::onModify()
{
    if (m_settled)
        return;
    m_settled = true;
    stopCountdown();
    if (m_checkout)
        m_checkout->confirmationDismissed();
    if (onFinished)
        onFinished();
}

void PreOrderConfirmationMobController::onClose()
{
    // Closed by anything but its buttons (the page going under it): the countdown must not place
    // the order afterwards.
    stopCountdown();
    if (!m_settled) {
        m_settled = true;
        if (m_checkout)
            m_checkout->confirmationDismissed();
    }
    fw::Controller::onClose();
}
