/*
 * Fills the customer's order panel and runs its actions. An order is shown through
 * initializeOrder, which copies it into the observable fields in one pass and then asks whether a
 * review already exists. Each showing takes a new ticket from m_orderGuard, and the review steps
 * compare theirs after a wait, so a late reply leaves the panel of a newer order alone. A realtime
 * reconnection reads the same order again and sends it down the same path. The review, call and
 * tracking actions work from the stored order and hand over to m_screen.
 */
#include "app/modules/order_detail/shared/controllers/my_order_detail_web_right_panel_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/drop_down_data.h"
#include "app/core/utils/order_detail_hydrator.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

MyOrderDetailWebRightPanelController::MyOrderDetailWebRightPanelController(std::shared_ptr<MyOrderDetailScreen> screen)
    : m_screen(std::move(screen))
{
    currentStateLabel.set(TranslationKeys::textTabAccepted());
}

// A serialNo of -1 is taken to mean that no order has been put in yet. An order shown through
// initializeOrder before this point has its own number, so it is kept and not replaced by the
// empty one.
void MyOrderDetailWebRightPanelController::onReady()
{
    BaseController::onReady();
    loadReasons();
    if (order.serialNo == -1)
        fw::spawn(initializeOrder(), QStringLiteral("myOrderDetail.initialize"));
    m_catchUp = realtime_catch_up::onReconnected(
        lifeToken(), [this] { fw::spawn(readOrderAgain(), QStringLiteral("myOrderDetail.catchUp")); });
}

QCoro::Task<void> MyOrderDetailWebRightPanelController::readOrderAgain()
{
    if (order.id.trimmed().isEmpty())
        co_return;
    // The id is copied because order can be replaced while the read is under way; comparing the
    // two afterwards tells whether the panel still shows the order that was asked about.
    const QString id = order.id;
    auto reading = OrderDetailHydrator::readAgain(order);
    std::optional<Order> fresh = co_await fw::guarded(lifeToken(), std::move(reading));
    if (!fresh || order.id != id)
        co_return;
    auto showing = initializeOrder(std::move(*fresh));
    co_await fw::guarded(lifeToken(), std::move(showing));
}

void MyOrderDetailWebRightPanelController::loadReasons()
{
    if (m_reasonsLoaded)
        return;
    // Set before the lists are read, so the calls from onReady and from every initializeOrder fill
    // them once for the life of the controller.
    m_reasonsLoaded = true;
    rejectionReasons = DropDownData::getOrderRejectionReasons();
    refundReasons = DropDownData::getRefundReasons();
}

// Without an argument the panel shows Order::empty(). Everything up to the last line runs without
// waiting, so the fields change together and the review query delays none of them.
QCoro::Task<void> MyOrderDetailWebRightPanelController::initializeOrder(std::optional<Order> given)
{
    // Taken first, so that a review reply still due for the order shown before is already outdated
    // when the new fields are written.
    const fw::RequestGuard::Ticket ticket = m_orderGuard.next();
    order = given ? std::move(*given) : Order::empty();
    orderNumberText.set(AppUtils::formatDatabaseNumber(order.serialNo));
    // The reasons are read before the first order is shown, so its reason is never missed.
    loadReasons();
    const QString name = order.receiverInfo.name;
    const QString phone = order.receiverInfo.phoneNo;
    customerName.set(name.isEmpty() ? QStringLiteral("----") : name);
    customerPhone.set(phone.isEmpty() ? QStringLiteral("----") : phone);
    isLoading.set(false);
    specialInstruction.set(order.specialInstruction);
    // fetchReviewStatus reads this flag, so it has to be set before that call at the end.
    isDelivered.set(order.currentState == QLatin1String("DELIVERED"));
    isRiderOnTheWay.set(order.currentState == QLatin1String("ASSIGNED_TO_DELIVERY_PERSON")
                        || order.currentState == QLatin1String("HOME_DELIVERY"));
    // Cleared before the search: an order without a matching code must not keep the label of the
    // order shown before it. The first entry whose id matches wins.
    rejectionReason.set({});
    for (const DropDown& d : rejectionReasons)
        if (d.id == order.rejectionReasonCode) {
            rejectionReason.set(d.label);
            break;
        }
    refundReason.set({});
    if (order.currentState == QLatin1String("REFUNDED"))
        for (const DropDown& d : refundReasons)
            if (d.id == order.refundReasonCode) {
                refundReason.set(d.label);
                break;
            }
    const StatusConfig config = AppEnums::getStatusConfigForMyOrders(order.hasRefund(), order.currentState);
    stateBackgroundColor.set(config.stateBackgroundColor);
    stateDotColor.set(config.stateDotColor);
    stateTextColor.set(config.stateTextColor);
    currentStateLabel.set(config.currentState);
    // The review button belongs to the order shown: it starts enabled for each order.
    canAddReview.set(true);
    // order is a plain field, so this counter is what tells observers that it was replaced. It is
    // raised after the other values are in place.
    orderRevision.set(orderRevision.value() + 1);
    co_await fetchReviewStatus(ticket);
}

// Switches the review button off when the business already has a review for this order. Orders
// that are not delivered, or that lack a business or order id, leave without a request and keep
// the button as it was.
QCoro::Task<void> MyOrderDetailWebRightPanelController::fetchReviewStatus(fw::RequestGuard::Ticket ticket)
{
    if (!isDelivered.value() || !AppSettings::enableBusinessLevelRating)
        co_return;
    const QString businessId = order.senderInfo.id;
    const QString orderId = order.id;
    if (businessId.isEmpty() || orderId.isEmpty())
        co_return;
    ReviewQuery query;
    // One row is enough, since the code asks whether a review exists and not how many there are.
    query.pageSize = 1;
    query.businessId = businessId;
    query.orderId = orderId;
    query.featureType = QStringLiteral("business");
    auto request = ReviewApi::list(std::move(query));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (!ticket.isCurrent())
        co_return;
    // A failed check is logged and leaves canAddReview unchanged, so the customer is not told
    // about it and the button stays as initializeOrder set it.
    if (reply.isFailure()) {
        qCDebug(lcBusiness).noquote() << "Error checking review: " + reply.error()->userMessage();
        co_return;
    }
    // A reply listing one review gives false and disables the button; an empty list or no data
    // gives true.
    canAddReview.set(!reply.data() || reply.data()->isEmpty());
}

bool MyOrderDetailWebRightPanelController::canOpenReviews() const
{
    return m_screen && m_screen->opensReviews(AppSettings::enableBusinessLevelRating);
}

// With business-level rating off, the products screen opens and nothing is checked afterwards.
// With it on, the business is fetched first, because the review screen needs it along with the
// order.
QCoro::Task<void> MyOrderDetailWebRightPanelController::addProductReview()
{
    if (!AppSettings::enableBusinessLevelRating) {
        auto open = m_screen->openProductsToReview(order);
        co_await fw::guarded(lifeToken(), std::move(open));
        co_return;
    }
    const QString businessId = order.senderInfo.id;
    if (businessId.isEmpty()) {
        fw::toastError(QStringLiteral("Business Not Found"));
        co_return;
    }
    // A new ticket also outdates a review check still running, so its older answer cannot
    // overwrite the one fetched after this review is saved.
    const fw::RequestGuard::Ticket ticket = m_orderGuard.next();
    auto request = BusinessApi::getReviewContextById(businessId);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure() || !reply.data()) {
        fw::toastError(reply.isFailure() ? reply.error()->userMessage()
                                         : QStringLiteral("Error fetching business. Please try again."));
        co_return;
    }
    auto open = m_screen->openBusinessReview(*reply.data(), order);
    const bool saved = co_await fw::guarded(lifeToken(), std::move(open));
    // The ticket is checked again because the review screen may stay open for long; if another
    // order was shown meanwhile, that showing has made its own check.
    if (saved && ticket.isCurrent())
        co_await fetchReviewStatus(ticket);
}

// The order carries the rider's id, and the number is looked up when the customer asks for it.
// Each way this can fail ends in a message and no call.
QCoro::Task<void> MyOrderDetailWebRightPanelController::contactToRider()
{
    const QString riderId = order.deliveryPersonInfo.id;
    if (riderId.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Rider information not available"));
        co_return;
    }
    auto request = UsersApi::getUserPhoneById(riderId);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        fw::toastError(message.isEmpty() ? QStringLiteral("Failed to fetch rider information") : message);
        co_return;
    }
    const jsonio::Value* users = reply.data() ? jsonio::find(*reply.data(), "Users") : nullptr;
    if (!users) {
        fw::toastError(QStringLiteral("Rider information not available"));
        co_return;
    }
    QString phone;
    // Users may be something other than an array, be empty, or start with a non-object. In those
    // cases phone stays empty and goes on to the dialable check below.
    if (users->is_array() && !users->get_array().empty() && users->get_array().front().is_object())
        phone = jsonio::readAnyAsText(jsonio::find(users->get_array().front().get_object(), "phoneNo"));
    const QString number = OrderDetailController::dialablePhone(phone);
    if (number.isEmpty()) {
        fw::toastError(QStringLiteral("Rider phone number not available"));
        co_return;
    }
    m_screen->callPhone(number);
}

bool MyOrderDetailWebRightPanelController::canCallSeller() const
{
    return !OrderDetailController::dialablePhone(order.senderInfo.phoneNo).isEmpty();
}

void MyOrderDetailWebRightPanelController::contactToSeller()
{
    const QString number = OrderDetailController::dialablePhone(order.senderInfo.phoneNo);
    if (!number.isEmpty())
        m_screen->callPhone(number);
}

// The state and the delivery type must both fit: an order in ASSIGNED_TO_DELIVERY_PERSON with the
// type " home_delivery " passes, as the type is trimmed and compared without case. The screen must
// also have a tracking page.
bool MyOrderDetailWebRightPanelController::canTrackRider() const
{
    return isRiderOnTheWay.value()
        && order.deliveryType.trimmed().compare(QLatin1String("HOME_DELIVERY"), Qt::CaseInsensitive) == 0 && m_screen
        && m_screen->opensRiderTracking();
}

std::map<QString, std::any> MyOrderDetailWebRightPanelController::trackRiderArguments() const
{
    const ShippingAddress& a = order.shippingAddress;
    QStringList parts;
    // Blank parts are left out so that the joined text has no stray comma: "A " with an empty city
    // gives "A", and "A" with "B" gives "A, B".
    for (const QString& part : {a.address, a.city})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    std::map<QString, std::any> arguments;
    arguments[QStringLiteral("orderId")] = order.id;
    arguments[QStringLiteral("deliveryAddress")] = parts.join(QStringLiteral(", "));
    arguments[QStringLiteral("deliveryLat")] = a.latitude.trimmed();
    arguments[QStringLiteral("deliveryLng")] = a.longitude.trimmed();
    arguments[QStringLiteral("riderName")] = order.deliveryPersonInfo.name.trimmed();
    return arguments;
}

void MyOrderDetailWebRightPanelController::trackRider()
{
    // Asked again here, as the order may have changed state since the button was drawn;
    // canTrackRider also covers a null m_screen.
    if (canTrackRider())
        m_screen->openRiderTracking(trackRiderArguments());
}
