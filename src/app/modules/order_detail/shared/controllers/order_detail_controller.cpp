/*
 * Shows one order to the staff who work on it and carries out their status changes.
 * initializeOrder settles the order and its feature flags, then setValues fills the observable
 * fields and loads verification, refund and loyalty data one after another, each tied to a ticket
 * that a newer showing outdates. Status actions start from the dialog or the quick buttons, pass a
 * permission check and meet in commit, which lets one change through at a time. After a successful
 * change onStatusChangeSuccess shows the order again. m_changingStatus also holds back the re-read
 * after a realtime reconnection.
 */
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/core/utils/url_utils.h"

#include "app/base/json/json_read.h"
#include "app/base/order_work_status_utils.h"
#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/loyalty/order_discount_breakdown.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/drop_down_data.h"
#include "app/core/utils/order_detail_hydrator.h"
#include "app/core/utils/staff_attendance_status.h"
#include "app/models/drop_down.h"
#include "data/remote/v1/checkout/checkout_api.h"
#include "data/remote/v1/pos/pos_refund_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/ports.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

const QString kOdRefunded = QStringLiteral("REFUNDED");
const QString kOdDelivered = QStringLiteral("DELIVERED");
const QString kOdPending = QStringLiteral("PENDING");
const QString kOdModify = QStringLiteral("MODIFY_ORDER");
const QString kOdAccept = QStringLiteral("handleAcceptOrder");
const QString kOdReject = QStringLiteral("handleRejectOrder");

// Decides whether a stored rejection reason still applies, and whether a target status needs the
// rejection permission. A rejection state missing from this list would lose its reason in
// setValues.
bool odIsRejected(const QString& status)
{
    return status == QLatin1String("REJECTED_BY_ADMIN") || status == QLatin1String("REJECTED_BY_PREPARING")
        || status == QLatin1String("REJECTED_BY_PACKAGING") || status == QLatin1String("REJECTED_BY_DELIVERY_PERSON");
}

// A route argument of the wrong kind counts as absent (and is said in the log), never as a crash.
std::optional<bool> odRouteFlag(const std::any& arguments, const char* key)
{
    // The pointer form of any_cast gives null on a type mismatch where the reference form would
    // throw. Arguments that are not an ArgMap therefore count as none given.
    const auto* map = std::any_cast<fw::ArgMap>(&arguments);
    if (!map)
        return std::nullopt;
    const auto found = map->find(QString::fromLatin1(key));
    if (found == map->end() || !found->second.has_value())
        return std::nullopt;
    // The value must be exactly a bool. An int 1 or the text "true" is logged and ignored, and the
    // caller falls back to its default.
    if (const bool* value = std::any_cast<bool>(&found->second))
        return *value;
    qCWarning(lcBusiness) << "OrderDetail: route argument" << key << "is not a flag; its default is used";
    return std::nullopt;
}

std::optional<Order> odRouteOrder(const std::any& arguments)
{
    return fw::argValue<Order>(arguments, QStringLiteral("order"));
}

QString odLabelOf(const std::vector<DropDown>& list, const QString& id)
{
    for (const DropDown& d : list)
        if (d.id == id)
            return d.label;
    return {};
}

// An empty map stands for a person the reply did not include and becomes User::empty(), without
// going through the parser.
User odUserOf(const jsonio::JsonMap& map)
{
    jsonio::ReadStatus status;
    return map.get().empty() ? User::empty() : User::fromMap(map.get(), status);
}

// Ties the name of a picker to the controller field that holds its choice and to the message shown
// when nobody was chosen. The member pointer lets one loop clear or fill all of these fields.
struct odPickerRule {
    const char* picker;
    User OrderDetailController::*person;
    const char* missing;
};

// The picker strings must equal the selectRoleFromFunction values of the status options, since
// odFindPicker matches on the exact text. A new staff role needs its row here, or its choice is
// neither cleared nor required.
const odPickerRule kOdPickers[] = {
    {"selectPreparingPerson", &OrderDetailController::selectedPreparingPerson, "Please select preparing person and then proceed"},
    {"selectPackagingPerson", &OrderDetailController::selectedPackagingPerson, "Please select packaging person and then proceed"},
    {"selectDeliveryPerson", &OrderDetailController::selectedDeliveryPerson, "Please select delivery person and then proceed"},
    {"selectOrderTakerPerson", &OrderDetailController::selectedOrderTaker, "Please select order taker and then proceed"},
};

const odPickerRule* odFindPicker(const QString& picker)
{
    for (const odPickerRule& rule : kOdPickers)
        if (picker == QLatin1String(rule.picker))
            return &rule;
    return nullptr;
}

} // namespace

OrderDetailController::OrderDetailController(Layout layout, std::shared_ptr<OrderWorkflowScreenPort> screen,
                                             std::shared_ptr<OrderDetailDialogs> dialogs, std::any routeArguments)
    : OrderWorkflowBaseController(std::move(screen)),
      m_layout(layout),
      m_dialogs(std::move(dialogs)),
      m_routeArguments(std::move(routeArguments))
{
    // A starting label, replaced by setValues once an order is shown.
    currentStateLabel.set(TranslationKeys::textTabAccepted());
}

// The order is loaded here if none was shown before; serialNo -1 marks that case. An order already
// passed to initializeOrder is kept, together with the options that came with it.
void OrderDetailController::onReady()
{
    OrderWorkflowBaseController::onReady();
    loadReasons();
    if (order.serialNo == -1)
        fw::spawn(initializeOrder(), QStringLiteral("orderDetail.initialize"));
    m_catchUp = realtime_catch_up::onReconnected(lifeToken(),
                                                 [this] { fw::spawn(readOrderAgain(), QStringLiteral("orderDetail.catchUp")); });
}

QCoro::Task<void> OrderDetailController::readOrderAgain()
{
    // A change being sent reloads the order itself when it lands.
    if (order.id.trimmed().isEmpty() || m_changingStatus)
        co_return;
    // Kept for the comparison after the wait. A different id, or a status change begun meanwhile,
    // makes the fresh copy useless: showing it would put the state from before the change back on
    // screen.
    const QString id = order.id;
    auto reading = OrderDetailHydrator::readAgain(order);
    std::optional<Order> fresh = co_await fw::guarded(lifeToken(), std::move(reading));
    if (!fresh || order.id != id || m_changingStatus)
        co_return;
    auto showing = initializeOrder(std::move(*fresh));
    co_await fw::guarded(lifeToken(), std::move(showing));
}

void OrderDetailController::onClose()
{
    // The guards cancel their requests in flight ("controller_disposed"); nothing is shown.
    m_usersGuard.dispose();
    m_orderGuard.dispose();
    // Dropping the subscription ends the reconnect callback, which captures this, before the base
    // class closes.
    m_catchUp = {};
    OrderWorkflowBaseController::onClose();
}

void OrderDetailController::loadReasons()
{
    if (m_reasonsLoaded)
        return;
    m_reasonsLoaded = true;
    refundReasons = DropDownData::getRefundReasons();
    rejectionReasons = DropDownData::getOrderRejectionReasons();
}

// Clears what belongs to a single order and is filled in by later replies. Without it the refund,
// points or verification of the order shown before would stay visible until those replies arrive,
// or for good when the new order triggers no such request.
void OrderDetailController::resetPerOrderState()
{
    refundDetail.reset();
    // refundDetail is a plain field, so the revision is raised whenever it changes, here and in
    // loadRefundDetail.
    refundRevision.set(refundRevision.value() + 1);
    pointsEarned.set(0);
    pointsRedeemed.set(0);
    isLoadingLoyalty.set(false);
    customerVerified.set(false);
    verificationConfirmed.set(false);
}

// Puts an order in place and decides which features the panel offers. A flag is sought in the
// options, then in the route arguments, then in a fixed default, but the two layouts differ in
// when they look: Mobile settles nearly all flags anew on each call, while the other branch keeps
// earlier values if an order is given and the options are silent.
QCoro::Task<void> OrderDetailController::initializeOrder(std::optional<Order> given, OrderDetailOptions options)
{
    // Options win over the route, and the route over the fallback. With no option, a route value
    // of false and a fallback of true, the result is false.
    const auto read = [this](const std::optional<bool>& option, const char* key, bool fallback) {
        if (option)
            return *option;
        return odRouteFlag(m_routeArguments, key).value_or(fallback);
    };
    showCurrentState.set(read(options.showCurrentState, "showCurrentState", true));
    if (m_layout == Layout::Mobile) {
        if (!given) {
            order = odRouteOrder(m_routeArguments).value_or(Order::empty());
            // Without a given order the route supplies both the order and the flags, so the
            // options are emptied and every read below falls through to the route.
            // showCurrentState was read before this and still honours them.
            options = {};
        } else {
            order = std::move(*given);
        }
        // A given order without an explicit fromRefund keeps the current value, so a reload after
        // a status change does not leave the refund mode.
        if (!given || options.fromRefund)
            fromRefund = read(options.fromRefund, "fromRefund", false);
        enableStatusChange = read(options.enableStatusChange, "enableStatusChange", true);
        showCustomerVerification = read(options.showCustomerVerification, "showCustomerVerification", true);
        enableMapNavigation = read(options.enableMapNavigation, "enableMapNavigation", true);
        enableContactCustomer = read(options.enableContactCustomer, "enableContactCustomer", true);
        enableDownload = read(options.enableDownload, "enableDownload", false);
        enablePersonAssignment = read(options.enablePersonAssignment, "enablePersonAssignment", true);
    } else {
        // The route is consulted only while no order is given. A later call with an order, such as
        // a reload, keeps these flags unless its options name them.
        if (!given) {
            order = odRouteOrder(m_routeArguments).value_or(Order::empty());
            fromRefund = odRouteFlag(m_routeArguments, "fromRefund").value_or(false);
            enableStatusChange = odRouteFlag(m_routeArguments, "enableStatusChange").value_or(true);
            enablePersonAssignment = odRouteFlag(m_routeArguments, "enablePersonAssignment").value_or(true);
            showCustomerVerification = odRouteFlag(m_routeArguments, "showCustomerVerification").value_or(true);
        } else {
            order = std::move(*given);
        }
        if (options.fromRefund)
            fromRefund = *options.fromRefund;
        if (options.enableStatusChange)
            enableStatusChange = *options.enableStatusChange;
        if (options.enablePersonAssignment)
            enablePersonAssignment = *options.enablePersonAssignment;
        if (options.showCustomerVerification)
            showCustomerVerification = *options.showCustomerVerification;
    }
    orderTitle.set(QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(order.serialNo));
    isLoading.set(true);
    // The staff lists serve status changes and assignments. On Mobile the options decide, not the
    // resolved flags: silent options load the users, and enableStatusChange false skips them
    // unless enablePersonAssignment is true. The other layout goes by the resolved flags.
    const bool loadUsers = m_layout == Layout::Mobile
        ? (!options.enableStatusChange || *options.enableStatusChange || options.enablePersonAssignment.value_or(false))
        : (enableStatusChange || enablePersonAssignment);
    // A QCoro task starts running when it is called, so setValues has filled the fields up to its
    // first wait before the users are requested. Both loads then overlap, and this coroutine ends
    // when setValues does.
    auto values = setValues();
    if (loadUsers)
        fw::spawn(getSuperAdminAndLinkedUsers(), QStringLiteral("orderDetail.workflowUsers"));
    co_await std::move(values);
}

// Writes everything the order itself can tell without waiting, then adds what must be requested.
// Verification comes before the refund because accepting depends on it, and isLoading ends before
// loyalty, whose points have a loading flag of their own.
QCoro::Task<void> OrderDetailController::setValues()
{
    // Showing an order again supersedes every reply still due for the one shown before.
    const fw::RequestGuard::Ticket ticket = m_orderGuard.next();
    const fw::LifeToken life = lifeToken();
    loadReasons();
    resetPerOrderState();
    isLoading.set(true);
    const QString name = order.receiverInfo.name;
    const QString phone = order.receiverInfo.phoneNo;
    customerName.set(name.isEmpty() ? QStringLiteral("----") : name);
    customerPhone.set(phone.isEmpty() ? QStringLiteral("----") : phone);
    setSelectedProducts();
    specialInstruction.set(order.specialInstruction);
    reference.set(order.reference);
    currentStatus = order.currentState;

    // A code left on an order that is no longer rejected would show a reason that does not apply,
    // so it is removed from the order itself and not just from the label.
    if (!odIsRejected(order.currentState))
        order.rejectionReasonCode.clear();
    rejectionReason.set(odLabelOf(rejectionReasons, order.rejectionReasonCode));

    refundReason.set({});
    // An order with a refund is treated as REFUNDED even if its stored state says otherwise. A
    // DELIVERED order for which hasRefund is true gets REFUNDED in both currentStatus and
    // order.currentState, and the status rules below work from that.
    const bool refunded = order.currentState == kOdRefunded || order.hasRefund();
    if (!refunded) {
        order.refundReasonCode.clear();
    } else {
        currentStatus = kOdRefunded;
        order.currentState = kOdRefunded;
        refundReason.set(odLabelOf(refundReasons, order.refundReasonCode));
    }

    const StatusConfig pill = AppEnums::getStatusConfig(order.hasRefund(), order.currentState);
    stateBackgroundColor.set(pill.stateBackgroundColor);
    stateDotColor.set(pill.stateDotColor);
    stateTextColor.set(pill.stateTextColor);
    currentStateLabel.set(pill.currentState);

    const QString role = Session::getLoggedInUser().role;
    // Decides between the change button, the quick buttons and no action at all. The later checks
    // override the earlier ones, so their order matters: the status table speaks first, then the
    // final states, then the refund mode.
    if (enableStatusChange) {
        statusButtonLabel.set(TranslationKeys::textChangeStatus());
        quickStatusOptions.clear();
        useQuickActions.set(false);
        const auto entries = filterDataByStatusAndRole(order.currentState, role);
        if (!entries.empty()) {
            showStatusChange.set(true);
            // An entry whose listener is refundOrder leads to the refund wizard and not to a
            // choice of statuses, so the button says so and quick options are not worked out.
            if (entries.front().staticListener == QLatin1String("refundOrder")) {
                statusButtonLabel.set(TranslationKeys::textRefund());
            } else {
                const auto business = businessOfOrder(order);
                // The resolver asks for each task's permission through this callback. When the
                // order has no business, the callback answers false to every task.
                const auto visible = OrderStatusOptionsResolver::resolve(
                    order, role, [&](const QString& task) { return business && screen().hasTaskPermission(task, *business); });
                if (visible.shouldUseQuickActions()) {
                    useQuickActions.set(true);
                    quickStatusOptions.set(visible.allOptions());
                }
            }
        }
        // A delivered order has no status to move on to; its one action is the refund, where
        // the status table gives it one for the role.
        const bool refundAction = !entries.empty() && entries.front().staticListener.trimmed() == QLatin1String("refundOrder");
        // States with nothing to move on to hide the button even if the table returned entries for
        // them.
        if (order.currentState == QLatin1String("REJECTED_BY_ADMIN") || order.currentState == kOdRefunded
            || (order.currentState == kOdDelivered && !refundAction)) {
            showStatusChange.set(false);
            useQuickActions.set(false);
            quickStatusOptions.clear();
        }
        // Runs last so that an order opened for a refund gets its button back after the check
        // above has hidden it for a delivered order.
        if (fromRefund && order.currentState == kOdDelivered) {
            showStatusChange.set(true);
            statusButtonLabel.set(TranslationKeys::textRefund());
            useQuickActions.set(false);
            quickStatusOptions.clear();
        }
    } else {
        showStatusChange.set(false);
        useQuickActions.set(false);
        quickStatusOptions.clear();
    }
    // Announces the new order as soon as the local fields are ready, ahead of the requests below.
    orderRevision.set(orderRevision.value() + 1);

    if (showCustomerVerification) {
        // Customers count as verified unless the order is a pending online one; for those the flag
        // goes back to false and loadVerification decides.
        customerVerified.set(true);
        if (order.currentState == kOdPending && order.orderType == QLatin1String("ONLINE")) {
            customerVerified.set(false);
            co_await loadVerification(ticket);
            // After each wait the controller may be closed or another order shown. Going on would
            // write this order's results, or end the loading state, on a panel that has moved on.
            if (!life || !ticket.isCurrent())
                co_return;
        }
    }
    co_await loadRefundDetail(ticket);
    if (!life || !ticket.isCurrent())
        co_return;
    isLoading.set(false);
    co_await loadLoyalty(ticket);
}

QCoro::Task<void> OrderDetailController::loadVerification(fw::RequestGuard::Ticket ticket)
{
    const std::optional<Business> business = businessOfOrder(order);
    jsonio::Object query;
    query["receiverId"] = jsonio::toJsonString(order.receiverInfo.id);
    // Two is the smallest limit that can answer the question, which is whether the customer has
    // more than one order. One listed order leaves them unverified, two verify them.
    query["limit"] = 2;
    query["view"] = "summary";
    if (business)
        query["businessId"] = jsonio::toJsonString(business->id);
    auto request = OrderWorkflowOrdersApi::legacyGetOrdersByReceiver(jsonio::JsonMap(std::move(query)));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (!ticket.isCurrent())
        co_return;
    // Only a reply that lists more than one order of the customer verifies them; an error or a
    // reply without the list leaves the customer to be verified by hand.
    if (!reply.success) {
        qCDebug(lcBusiness).noquote() << "Error checking customer verification: " + reply.message;
        customerVerified.set(false);
        co_return;
    }
    const jsonio::Value* orders = jsonio::find(reply.data.get(), "Orders");
    customerVerified.set(orders && orders->is_array() && orders->get_array().size() > 1);
}

// Fetches the refund record and fills gaps in the order from it. A failure is silent: refundDetail
// stays empty as resetPerOrderState left it, and the rest of the panel still loads.
QCoro::Task<void> OrderDetailController::loadRefundDetail(fw::RequestGuard::Ticket ticket)
{
    if (!(order.currentState == kOdRefunded || order.hasRefund()))
        co_return;
    // The source order's id goes first and the order's own id is the fallback; with neither there
    // is nothing to ask for.
    const QString id = order.sourceOrderId.trimmed().isEmpty() ? order.id.trimmed() : order.sourceOrderId.trimmed();
    if (id.isEmpty())
        co_return;
    auto request = PosRefundApi::getRefundByOrderId(id);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (!ticket.isCurrent() || reply.isFailure() || !reply.data())
        co_return;
    RefundModel record = RefundModel::fromMap(reply.data()->get());
    // What the order already carries is kept. The record supplies a refund id or a summary only
    // where the order has none.
    if (order.refundId.trimmed().isEmpty() && !record.id.trimmed().isEmpty())
        order.refundId = record.id;
    if (order.refundSummary.get().empty()) {
        jsonio::Object summary;
        summary["type"] = jsonio::toJsonString(record.type);
        summary["refundAmount"] = record.refundAmount.toDouble();
        summary["addOnAmount"] = record.addOnAmount.toDouble();
        summary["netRefund"] = record.netRefund.toDouble();
        order.refundSummary = jsonio::JsonMap(std::move(summary));
    }
    refundDetail = std::move(record);
    refundRevision.set(refundRevision.value() + 1);
}

QCoro::Task<void> OrderDetailController::loadLoyalty(fw::RequestGuard::Ticket ticket)
{
    const Business business = BusinessContext::getDefaultBusiness();
    if (!business.loyaltyProgramEnabled)
        co_return;
    // The order's own id goes first here, the reverse of the choice in loadRefundDetail.
    const QString orderKey = order.id.trimmed().isEmpty() ? order.sourceOrderId.trimmed() : order.id.trimmed();
    const QString customer = order.receiverInfo.id.trimmed();
    const auto source = fw::pending<LoyaltyTransactionSource>();
    // Leaves before the loading flag is raised, so a missing key, customer or source cannot leave
    // a spinner running. The points stay at the zero set by resetPerOrderState.
    if (orderKey.isEmpty() || customer.isEmpty() || !source)
        co_return;
    isLoadingLoyalty.set(true);
    auto fetch = OrderDiscountBreakdown::fetchLoyaltyPointsForOrder(*source, business.id, customer, orderKey);
    const OrderLoyaltyPointsSummary summary = co_await fw::guarded(lifeToken(), std::move(fetch));
    // The loading flag is left alone for an outdated reply: the newer showing has already reset it
    // and may be using it for its own fetch.
    if (!ticket.isCurrent())
        co_return;
    pointsEarned.set(summary.earnedPoints);
    pointsRedeemed.set(summary.redeemedPoints);
    isLoadingLoyalty.set(false);
}

// Copies the cart lines into plain lists and raises the revision after both are replaced, so
// observers never see the products of one order beside the deals of another.
void OrderDetailController::setSelectedProducts()
{
    products = order.cart.productsList;
    deals = order.cart.dealsList;
    selectedProductsRevision.set(selectedProductsRevision.value() + 1);
}

QCoro::Task<void> OrderDetailController::getSuperAdminAndLinkedUsers()
{
    const QString businessId =
        m_layout == Layout::Mobile ? order.senderInfo.id : OrderWorkflowBaseController::resolveOrderWorkflowBusinessId(order);
    // A panel made before any order is opened (beside a listing) has no business to ask about;
    // asking would only show "Please select a business first." to someone who chose nothing.
    if (businessId.trimmed().isEmpty())
        co_return;
    jsonio::Object query;
    query["businessId"] = jsonio::toJsonString(businessId);
    query["superAdminDocId"] = "";
    query["receiverOwnerId"] = "";
    const fw::RequestGuard::Ticket ticket = m_usersGuard.next();
    // The ticket's token goes with the request so that a newer request, or onClose, can cancel
    // this one on its way.
    auto request = CheckoutApi::getOrderWorkflowUsers(jsonio::JsonMap(std::move(query)), {}, ticket.token);
    const auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return; // superseded or closed: the reply is dropped whole, and nothing is shown
    if (reply.isFailure()) {
        // A cancelled request was stopped on purpose, so no error is shown for it.
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            fw::toastError(reply.error()->userMessage());
        co_return;
    }
    const jsonio::JsonMap data = reply.data().value_or(jsonio::JsonMap());
    std::vector<User> users;
    for (const jsonio::JsonMap& map : CheckoutPayload::readLinkedUsers(data))
        users.push_back(odUserOf(map));
    // The new list is built completely before it replaces the old one, and nothing waits between
    // these three assignments, so the users always come from the same reply.
    linkedUsers = std::move(users);
    superAdminUser = odUserOf(CheckoutPayload::readSuperAdminUser(data));
    receiverUser = odUserOf(CheckoutPayload::readReceiverUser(data));
}

StatusConfig OrderDetailController::getStatusConfigForLog(const QString& status) const
{
    return AppEnums::getStatusConfig(false, status);
}

void OrderDetailController::toggleActivityCard()
{
    showActivityCard.set(!showActivityCard.value());
}

std::vector<OrderStatusEntry> OrderDetailController::filterDataByStatusAndRole(const QString& status, const QString& role) const
{
    return OrderStatusOptionsResolver::filterDataByStatusAndRole(status, role);
}

// ---- the invoice ----

bool OrderDetailController::canDownloadInvoice() const
{
    // The Desktop layout needs no flag, the other needs enableDownload. An invoice needs at least
    // one product or deal, and none is offered while another is being made.
    return (m_layout == Layout::Desktop || enableDownload) && !isSharingOrder.value()
        && (!order.cart.productsList.empty() || !order.cart.dealsList.empty());
}

QCoro::Task<void> OrderDetailController::shareOrDownloadOrder()
{
    if (!canDownloadInvoice() || !permitted(QStringLiteral("ORDERS_PRINT_RECEIPT")))
        co_return;
    const auto invoices = fw::pending<PrintDataUtil>();
    if (!invoices)
        co_return;
    // Turns canDownloadInvoice false for the duration, so a second press leaves at the first
    // check. It is raised after the checks above, whose early exits would otherwise leave it set.
    isSharingOrder.set(true);
    const fw::LifeToken life = lifeToken();
    auto handing = invoices->shareOrDownloadOrder(order);
    const bool handed = co_await fw::guarded(life, std::move(handing));
    isSharingOrder.set(false);
    if (!handed)
        qCWarning(lcBusiness) << "OrderDetail: the invoice of order" << order.id << "could not be built";
}

// ---- the permission gate ----

bool OrderDetailController::mayUse(const QString& taskId) const
{
    // The silent form of permitted: it answers whether an action may be offered and shows no
    // message. An order without a business allows nothing.
    const std::optional<Business> business = businessOfOrder(order);
    return business && screen().hasTaskPermission(taskId, *business);
}

// For use at the moment of acting, since a refusal shows a message: the screen's own text for the
// task if it has one, otherwise the general one. Use mayUse to decide what to draw.
bool OrderDetailController::permitted(const QString& taskId)
{
    const std::optional<Business> business = businessOfOrder(order);
    if (business && screen().hasTaskPermission(taskId, *business))
        return true;
    const QString own = business ? screen().taskRefusalText(taskId, *business) : QString();
    fw::toastError(own.isEmpty() ? TranslationKeys::textOperationNotAllowed() : own);
    return false;
}

// Finds the permission an action needs. The role function goes before the target:
// handleRejectOrder gives ORDERS_REJECT whatever the target says, unless the resolver names an
// assignment permission for it. Without a role function, MODIFY_ORDER gives ORDERS_MODIFY and a
// rejection state gives ORDERS_REJECT.
QString OrderDetailController::taskForAction(const QString& target, const QString& roleFunction)
{
    if (!roleFunction.isEmpty()) {
        const QString picker = OrderStatusOptionsResolver::assignmentPermission(roleFunction);
        if (!picker.isEmpty())
            return picker;
        if (roleFunction == kOdReject)
            return QStringLiteral("ORDERS_REJECT");
        return kChangeStatus;
    }
    if (target.isEmpty())
        return kChangeStatus;
    if (target == kOdModify)
        return QStringLiteral("ORDERS_MODIFY");
    if (odIsRejected(target))
        return QStringLiteral("ORDERS_REJECT");
    // Assignment targets are translated into the matching picker name, so that both ways of
    // describing an assignment end in the same permission. A target outside these four passes an
    // empty name and normally falls back to kChangeStatus.
    const QString picker = OrderStatusOptionsResolver::assignmentPermission(
        target == QLatin1String("ASSIGNED_TO_PREPARING")             ? QStringLiteral("selectPreparingPerson")
            : target == QLatin1String("ASSIGNED_TO_PACKAGING")       ? QStringLiteral("selectPackagingPerson")
            : target == QLatin1String("ASSIGNED_TO_ORDER_TAKER")     ? QStringLiteral("selectOrderTakerPerson")
            : target == QLatin1String("ASSIGNED_TO_DELIVERY_PERSON") ? QStringLiteral("selectDeliveryPerson")
                                                                     : QString());
    return picker.isEmpty() ? kChangeStatus : picker;
}

// ---- status actions ----

QCoro::Task<void> OrderDetailController::handleChangingOrderStatus()
{
    // permitted stands before the refunded check, so someone without the right gets the refusal
    // message even on a refunded order.
    if (!enableStatusChange || !permitted(kChangeStatus) || currentStatus == kOdRefunded)
        co_return;
    const auto entries = filterDataByStatusAndRole(order.currentState, Session::getLoggedInUser().role);
    if (entries.empty()) {
        // The status table offers nothing here, but an order opened for a refund can still be
        // refunded once delivered.
        if (fromRefund && order.currentState == kOdDelivered) {
            auto refund = launchRefundWizard(order, [this] { onStatusChangeSuccess(); });
            co_await fw::guarded(lifeToken(), std::move(refund));
        }
        co_return;
    }
    // The wizard reports success through the same callback as a status change, so a refund also
    // reloads the order and informs onOrderChanged.
    if (entries.front().staticListener == QLatin1String("refundOrder") || (fromRefund && order.currentState == kOdDelivered)) {
        auto refund = launchRefundWizard(order, [this] { onStatusChangeSuccess(); });
        co_await fw::guarded(lifeToken(), std::move(refund));
        co_return;
    }
    // Must come before the dialog opens, otherwise it would start with the choice made the last
    // time.
    prepareChangeStatusDialog();
    auto dialog = m_dialogs->openChangeStatusDialog(entries.front());
    co_await fw::guarded(lifeToken(), std::move(dialog));
}

void OrderDetailController::prepareChangeStatusDialog()
{
    resetReceiptPrintingOptionsForStatusDialog();
    selectedChangeStatusTo.set({});
    selectedRadioOption.reset();
    selectedAssignmentOption.reset();
}

// A plain choice and an assignment exclude each other. saveChangeStatusDialog looks at the radio
// option first, so each chooser has to clear the other's selection.
void OrderDetailController::chooseRadioOption(const OrderStatusOption& option)
{
    selectedRadioOption = option;
    selectedAssignmentOption.reset();
    selectedChangeStatusTo.set(option.changeStatusTo);
    selectedChangeStatusTo.refresh();
}

void OrderDetailController::chooseAssignmentOption(const OrderStatusOption& option)
{
    selectedAssignmentOption = option;
    selectedRadioOption.reset();
    // Earlier picks are cleared with the name. A person left over from another role would
    // otherwise be returned by firstPickedPerson and assigned to this task.
    selectedAssigneeName.set({});
    for (const odPickerRule& rule : kOdPickers)
        this->*rule.person = User::empty();
    selectedChangeStatusTo.set(option.changeStatusTo);
    selectedChangeStatusTo.refresh();
}

// Stores the chosen person under the given picker. An unknown picker, a closed dialog or a person
// without an id changes nothing, so an earlier choice stays.
QCoro::Task<void> OrderDetailController::selectPerson(QString picker)
{
    const odPickerRule* rule = odFindPicker(picker);
    if (!rule)
        co_return;
    auto pick = m_dialogs->pickStaff(picker, order.senderInfo.id);
    const std::optional<User> chosen = co_await fw::guarded(lifeToken(), std::move(pick));
    if (!chosen || chosen->id.trimmed().isEmpty())
        co_return;
    // At most one person is selected at a time: the matching field gets the choice and the others
    // are emptied. The addresses can be compared because rule points into the same table.
    for (const odPickerRule& other : kOdPickers)
        this->*other.person = &other == rule ? *chosen : User::empty();
    selectedAssigneeName.set(chosen->name);
    selectedAssigneeName.refresh();
}

// Relies on selectPerson keeping one field filled, so the order of the list does not matter.
// User::empty() means that nobody is chosen.
User OrderDetailController::firstPickedPerson() const
{
    for (const User* person : {&selectedPreparingPerson, &selectedPackagingPerson, &selectedDeliveryPerson, &selectedOrderTaker})
        if (!person->id.trimmed().isEmpty())
            return *person;
    return User::empty();
}

// The checks an assignment must pass before it is sent, each with its own message: a person for
// the option's picker, the permission for that role, and for a rider the attendance. An option
// whose function is not in the picker table skips the first.
QCoro::Task<bool> OrderDetailController::assignmentReady(const OrderStatusOption& option)
{
    if (const odPickerRule* rule = odFindPicker(option.selectRoleFromFunction);
        rule && (this->*rule->person).id.trimmed().isEmpty()) {
        fw::toastError(QString::fromLatin1(rule->missing));
        co_return false;
    }
    if (!permitted(taskForAction({}, option.selectRoleFromFunction)))
        co_return false;
    // Attendance is asked for when a rider is picked; other roles cause no request. It comes last
    // so that the local checks can refuse without a wait.
    if (!selectedDeliveryPerson.id.trimmed().isEmpty()) {
        auto checking = RiderAttendanceUtil::isRiderCheckedIn(selectedDeliveryPerson.id);
        const bool checkedIn = co_await fw::guarded(lifeToken(), std::move(checking));
        if (!checkedIn) {
            fw::toastError(kRiderNotCheckedIn);
            co_return false;
        }
    }
    co_return true;
}

// Returns true once a change has been started, not when it has finished, so the dialog can close
// at once. False means that nothing was started and the choice can still be corrected.
QCoro::Task<bool> OrderDetailController::saveChangeStatusDialog(OrderStatusEntry entry)
{
    if (selectedChangeStatusTo.value().isEmpty()) {
        fw::toastError(kSelectOption);
        co_return false;
    }
    if (selectedRadioOption) {
        const OrderStatusOption option = *selectedRadioOption;
        // A partially paid order may not go to modification; handleQuickStatusOption applies the
        // same rule to the quick buttons.
        if (order.paymentType == QLatin1String("PARTIAL") && option.changeStatusTo == kOdModify) {
            fw::toastError(kPartialNoModify);
            co_return false;
        }
        if (!permitted(taskForAction(option.changeStatusTo, option.selectRoleFromFunction)))
            co_return false;
        fw::spawn(commitOption(option, entry.status), QStringLiteral("orderDetail.commit"));
        co_return true;
    }
    if (!selectedAssignmentOption)
        co_return false;
    const OrderStatusOption option = *selectedAssignmentOption;
    auto ready = assignmentReady(option);
    if (!co_await fw::guarded(lifeToken(), std::move(ready)))
        co_return false;
    const QString target = option.changeStatusTo.isEmpty() ? entry.status : option.changeStatusTo;
    // The person is passed by value at this point, so clearing the selection later does not alter
    // the change already under way.
    fw::spawn(commit(TabStatus{{}, target}, firstPickedPerson()), QStringLiteral("orderDetail.assign"));
    co_return true;
}

QCoro::Task<void> OrderDetailController::commitOption(OrderStatusOption option, QString fallbackTarget)
{
    // Runs once the dialog that chose the option has closed.
    co_await fw::guarded(lifeToken(), fw::nextFrame());
    auto run = runOption(std::move(option), std::move(fallbackTarget));
    co_await fw::guarded(lifeToken(), std::move(run));
}

// Carries out a non-assignment option. Accept and reject have their own flows, modification opens
// its editor, and what remains is a plain status change. The reject branch changes nothing itself:
// the commit comes from saveReasonDialog.
QCoro::Task<void> OrderDetailController::runOption(OrderStatusOption option, QString fallbackTarget)
{
    if (option.selectRoleFromFunction == kOdAccept) {
        auto accept = handleAcceptOrder();
        co_await fw::guarded(lifeToken(), std::move(accept));
        co_return;
    }
    if (option.selectRoleFromFunction == kOdReject) {
        // The reason is emptied before the dialog opens, so that saving without a fresh choice is
        // refused.
        selectedRejectionReasonId.set({});
        auto dialog = m_dialogs->openReasonDialog();
        co_await fw::guarded(lifeToken(), std::move(dialog));
        co_return;
    }
    // Any other role function names a picker and needs a person, so it must not fall through to a
    // change without an assignee.
    if (!option.selectRoleFromFunction.isEmpty())
        co_return;
    if (option.changeStatusTo == kOdModify) {
        auto modify = m_dialogs->openForModification(order);
        co_await fw::guarded(lifeToken(), std::move(modify));
        co_return;
    }
    // An option without a target keeps the fallback status: with an empty changeStatusTo and a
    // fallback of "ACCEPTED", ACCEPTED is sent.
    const QString target = option.changeStatusTo.isEmpty() ? fallbackTarget : option.changeStatusTo;
    auto change = commit(TabStatus{{}, target}, User::empty());
    co_await fw::guarded(lifeToken(), std::move(change));
}

QCoro::Task<void> OrderDetailController::commit(TabStatus status, User assignee, std::optional<QString> reasonCode)
{
    // One change at a time: a second press while the first is on its way would be logged and
    // printed a second time.
    if (m_changingStatus)
        co_return;
    // While this is set, handleQuickStatusOption ignores presses and readOrderAgain leaves the
    // order alone, so the order is not swapped by a catch-up read in the middle of the change.
    m_changingStatus = true;
    const fw::LifeToken life = lifeToken();
    auto change = commitOnce(std::move(status), std::move(assignee), std::move(reasonCode));
    co_await std::move(change);
    // The controller may have been closed during the wait, and its members must not be touched
    // then.
    if (life)
        m_changingStatus = false;
}

// Does the work of commit and should be reached through it, since it has no lock of its own. The
// assignee may be User::empty(), and reasonCode is set for a rejection.
QCoro::Task<void> OrderDetailController::commitOnce(TabStatus status, User assignee, std::optional<QString> reasonCode)
{
    if (m_layout == Layout::Desktop)
        onSuccess = [this] { onStatusChangeSuccess(); };
    const fw::LifeToken life = lifeToken();
    // changeStatus returns no result, so the timeline revision is compared before and after: an
    // unchanged number means the change was not applied.
    const int before = timelineRevision.value();
    const QString previousReason = order.rejectionReasonCode;
    // The rejection reason travels with the change (the point-of-sale mirror carries it); it is
    // taken back when the change was not applied, so a refused rejection leaves no reason behind.
    if (reasonCode)
        order.rejectionReasonCode = *reasonCode;
    auto change = changeStatus(std::move(status), std::move(assignee));
    co_await std::move(change);
    if (!life)
        co_return;
    if (timelineRevision.value() == before)
        order.rejectionReasonCode = previousReason;
}

// Shows the order again with its new state and passes it to the listener, if there is one.
void OrderDetailController::onStatusChangeSuccess()
{
    // A copy is needed because initializeOrder starts at once and setValues edits order, for
    // instance by clearing reason codes. The listener gets the order as the change left it.
    const Order changed = order;
    fw::spawn(initializeOrder(changed), QStringLiteral("orderDetail.reload"));
    if (onOrderChanged)
        onOrderChanged(changed);
}

// Runs a quick button. It follows the same rules as the dialog, but has to do the selection, the
// receipts and the checks itself because no dialog prepared them.
QCoro::Task<void> OrderDetailController::handleQuickStatusOption(OrderStatusOption option)
{
    if (m_changingStatus || !useQuickActions.value())
        co_return;
    const auto& shown = quickStatusOptions.value();
    // The button may have been drawn before the order changed. The option must still be among
    // those offered, compared by target and role function, or the press is ignored.
    const bool current = std::any_of(shown.begin(), shown.end(), [&](const OrderStatusOption& o) {
        return o.changeStatusTo == option.changeStatusTo && o.selectRoleFromFunction == option.selectRoleFromFunction;
    });
    if (!current)
        co_return;
    const bool assignment = OrderStatusOptionsResolver::isAssignmentOption(option);
    // On Mobile an assignment goes through the full dialog, where the person is chosen; the other
    // layout picks the person directly below.
    if (assignment && m_layout == Layout::Mobile) {
        const auto entries = filterDataByStatusAndRole(order.currentState, Session::getLoggedInUser().role);
        if (entries.empty())
            co_return;
        prepareChangeStatusDialog();
        auto dialog = m_dialogs->openChangeStatusDialog(entries.front());
        co_await fw::guarded(lifeToken(), std::move(dialog));
        co_return;
    }
    const QStringList defaults = OrderStatusOptionsResolver::defaultReceiptIds(option);
    // No dialog asks which receipts to print, so the option's defaults replace whatever an earlier
    // change had selected.
    receiptPrintingOptions.set(std::vector<QString>(defaults.begin(), defaults.end()));
    if (assignment) {
        selectedAssignmentOption = option;
        selectedRadioOption.reset();
        selectedChangeStatusTo.set(option.changeStatusTo);
        selectedAssigneeName.set({});
        for (const odPickerRule& rule : kOdPickers)
            this->*rule.person = User::empty();
        auto pick = selectPerson(option.selectRoleFromFunction);
        co_await fw::guarded(lifeToken(), std::move(pick));
        // The persons were cleared just above, so an empty id here means the picker was closed
        // without a choice. That ends the action without an error message.
        if (firstPickedPerson().id.isEmpty())
            co_return;
        auto ready = assignmentReady(option);
        if (!co_await fw::guarded(lifeToken(), std::move(ready)))
            co_return;
        // An assignment without a target of its own leaves the status as it is: for an order in
        // "ACCEPTED" with an empty changeStatusTo, ACCEPTED is sent together with the person.
        const QString target = option.changeStatusTo.isEmpty() ? currentStatus : option.changeStatusTo;
        auto change = commit(TabStatus{{}, target}, firstPickedPerson());
        co_await fw::guarded(lifeToken(), std::move(change));
        co_return;
    }
    if (order.paymentType == QLatin1String("PARTIAL") && option.changeStatusTo == kOdModify) {
        fw::toastError(kPartialNoModify);
        co_return;
    }
    if (!permitted(taskForAction(option.changeStatusTo, option.selectRoleFromFunction)))
        co_return;
    auto run = runOption(std::move(option), currentStatus);
    co_await fw::guarded(lifeToken(), std::move(run));
}

// ---- reason and verification ----

void OrderDetailController::chooseRejectionReason(const QString& id)
{
    selectedRejectionReasonId.set(id);
}

// Ends the reject flow opened by runOption. The permission is asked again here, where the
// rejection is really sent. True means that the change was started, and the reason travels with it
// into commitOnce.
bool OrderDetailController::saveReasonDialog()
{
    const QString reason = selectedRejectionReasonId.value();
    if (reason.isEmpty()) {
        fw::toastError(kSelectOption);
        return false;
    }
    if (!permitted(QStringLiteral("ORDERS_REJECT")))
        return false;
    fw::spawn(commit(TabStatus{TranslationKeys::textRejected(), QStringLiteral("REJECTED_BY_ADMIN")}, User::empty(), reason),
              QStringLiteral("orderDetail.reject"));
    return true;
}

// A verified customer's order is accepted straight away. Otherwise this opens the dialog and
// returns without a change; saveVerificationDialog sends the acceptance after staff have
// confirmed.
QCoro::Task<void> OrderDetailController::handleAcceptOrder()
{
    if (customerVerified.value()) {
        auto change = commit(TabStatus{TranslationKeys::textAccepted(), QStringLiteral("ACCEPTED")}, User::empty());
        co_await fw::guarded(lifeToken(), std::move(change));
        co_return;
    }
    // The tick is cleared on each opening, so a confirmation given in an earlier dialog does not
    // count for this one.
    verificationConfirmed.set(false);
    auto dialog = m_dialogs->openVerificationDialog();
    co_await fw::guarded(lifeToken(), std::move(dialog));
}

void OrderDetailController::toggleVerificationConfirmed()
{
    verificationConfirmed.set(!verificationConfirmed.value());
}

bool OrderDetailController::saveVerificationDialog()
{
    if (!verificationConfirmed.value()) {
        fw::toastError(kVerifyFirst);
        return false;
    }
    // Kept for the order shown, so that another try after a failed acceptance does not ask for the
    // confirmation again. Showing the order anew resets it.
    customerVerified.set(true);
    fw::spawn(commit(TabStatus{TranslationKeys::textAccepted(), QStringLiteral("ACCEPTED")}, User::empty()),
              QStringLiteral("orderDetail.accept"));
    return true;
}

// ---- contact ----

QString OrderDetailController::dialablePhone(const QString& text)
{
    return UrlUtils::dialableNumber(text);
}

bool OrderDetailController::canCallCustomer() const
{
    // Works on the displayed text, which is the "----" placeholder when the order has no phone, so
    // the placeholder has to pass the same test as a real number.
    return (m_layout == Layout::Desktop || enableContactCustomer) && !dialablePhone(customerPhone.value()).isEmpty();
}

void OrderDetailController::contactToCustomer()
{
    const QString number = dialablePhone(customerPhone.value());
    // The check is repeated here so that a call made while contact is switched off does nothing,
    // whatever the caller offered.
    if (!canCallCustomer() || number.isEmpty())
        return;
    m_dialogs->callPhone(number);
}

void OrderDetailController::navigateToMap()
{
    if (!enableMapNavigation)
        return;
    bool latOk = false;
    bool lngOk = false;
    // The coordinates are stored as text. Empty text sets latOk to false, and "95" reads as a
    // number but lies past 90; neither opens the map, and no message is shown.
    const double lat = order.shippingAddress.latitude.trimmed().toDouble(&latOk);
    const double lng = order.shippingAddress.longitude.trimmed().toDouble(&lngOk);
    // Coordinates that do not read as a place on earth open nothing.
    if (!latOk || !lngOk || lat < -90 || lat > 90 || lng < -180 || lng > 180)
        return;
    m_dialogs->openMapDirections(lat, lng);
}
