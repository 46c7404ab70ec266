/*
 * Takes one order through its workflow and looks after the tabs, receipts and refunds around it.
 * changeStatus checks permission and then picks a path: the POS patch for an order with a
 * sourceOrderId, the payment step for a delivery, or a plain workflow request. The two request
 * paths update the shared `order` only after an accepted reply, apart from a confirmed payment
 * copy that the POS path can roll back, and then print, refresh the lists and close the screen.
 * Dialogs, permissions and printing go through m_screen. Awaits on the screen and the APIs pass
 * lifeToken() to fw::guarded, except in executeThermalReceiptPrint, which tests the token itself.
 */
#include "app/modules/order_workflow/order_workflow_base_controller.h"

#include "app/base/json/json_read.h"
#include "app/base/order_work_status_utils.h"
#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/printing/receipt_print_coordinator.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/notification_constants.h"
#include "app/core/utils/order_status_logger.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/models/config/default_config_data.h"
#include "app/models/order_holders.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

using jsonio::Object;

const QString kDelivered = QStringLiteral("DELIVERED");
const QString kRefunded = QStringLiteral("REFUNDED");
const QString kNoMore = QStringLiteral("NO_MORE");

QStringList optionsOf(const fw::RxList<QString>& options)
{
    return QStringList(options.value().begin(), options.value().end());
}

QString operationNotAllowed()
{
    return TranslationKeys::textOperationNotAllowed();
}

bool isAssignmentStatus(const QString& status)
{
    return AppEnums::orderAssignmentRoles().contains(status);
}

// Drops the assignee for a target that is not an assignment status, so a user passed along with,
// say, "DELIVERED" reaches neither the request nor the order. Callers treat an empty result as
// "nobody is being assigned".
std::optional<OrderAssignedPersonInfo> assigneeFor(const QString& target, const User& user)
{
    if (!isAssignmentStatus(target))
        return std::nullopt;
    return OrderAssignedPersonInfo{user.id, user.name, user.role, user.phoneNo, user.email};
}

// The order's person that an assignment status names.
void assignPerson(Order& order, const QString& target, const OrderAssignedPersonInfo& who)
{
    // Only id, name and role are kept on the order; phone and email travel in the request alone. A
    // target outside these four leaves the order as it is.
    if (target == QLatin1String("ASSIGNED_TO_DELIVERY_PERSON"))
        order.deliveryPersonInfo = {who.userId, who.userName, who.userRole};
    else if (target == QLatin1String("ASSIGNED_TO_PREPARING"))
        order.preparingPersonInfo = {who.userId, who.userName, who.userRole};
    else if (target == QLatin1String("ASSIGNED_TO_PACKAGING"))
        order.packagingPersonInfo = {who.userId, who.userName, who.userRole};
    else if (target == QLatin1String("ASSIGNED_TO_ORDER_TAKER"))
        order.orderTakerPersonInfo = {who.userId, who.userName, who.userRole};
}

// A status log that does not yet end on `target` gets the change's own entry.
void closeStatusLog(Order& order, const QString& target, const std::optional<OrderAssignedPersonInfo>& assignee)
{
    // Must run after the server's log entries are merged in. If the merged log already ends on the
    // target, a second entry would show the same step twice; if the reply brought no such entry,
    // this one keeps the timeline complete.
    if (order.statusLogs.empty() || order.statusLogs.back().orderStatus != target)
        OrderStatusLogger::addStatusLog(assignee, Session::getLoggedInUser(), false, target, order);
}

jsonio::JsonMap personMap(const OrderAssignedPersonInfo& who)
{
    Object map;
    map["id"] = jsonio::toJsonString(who.userId);
    map["name"] = jsonio::toJsonString(who.userName);
    map["role"] = jsonio::toJsonString(who.userRole);
    return jsonio::JsonMap(std::move(map));
}

template <typename Tab, typename Source>
std::vector<Tab> asTabs(const std::vector<Source>& source)
{
    std::vector<Tab> out;
    out.reserve(source.size());
    for (const auto& s : source)
        out.push_back(Tab{{s.resId, s.value}});
    return out;
}

// Puts "All" in front of a non-empty row that lacks it.
template <typename Top>
void withAllTab(std::vector<Top>& tops)
{
    // An empty row stays empty, so a role without tabs in a channel does not gain a lone "All"
    // tab.
    const bool hasAll =
        std::any_of(tops.begin(), tops.end(), [](const Top& t) { return t.value == QLatin1String("OPTION_ALL"); });
    if (!tops.empty() && !hasAll)
        tops.insert(tops.begin(), Top{{TranslationKeys::textTabAll(), QStringLiteral("OPTION_ALL")}});
}

// Selects the first top tab and the first status tab under it.
template <typename Top, typename Second>
void settleChannel(fw::RxList<Top>& topRow, std::optional<Top>& selectedTop, const std::map<QString, std::vector<Second>>& map,
                   fw::RxList<Second>& secondRow, std::optional<Second>& selectedSecond, const std::vector<Top>& tops)
{
    topRow.set(tops);
    if (tops.empty())
        return;
    selectedTop = tops.front();
    // A top tab without an entry in the map counts as having no status tabs, so the second row is
    // cleared instead of showing those of another tab.
    const auto found = map.find(tops.front().value);
    std::vector<Second> seconds = found == map.end() ? std::vector<Second>{} : found->second;
    secondRow.set(seconds);
    if (!seconds.empty())
        selectedSecond = seconds.front();
}

// The payment step edits its own copy of the order and hands it back only once confirmed; the
// confirmed copy then replaces the order here.
void adoptConfirmedOrder(Order& order, const jsonio::JsonMap& confirmation)
{
    const auto* edited = jsonio::find(confirmation.get(), "order");
    if (!edited || !edited->is_object())
        return;
    jsonio::ReadStatus status;
    // Read into a separate object first, so that an unreadable copy leaves the current order whole
    // and the status change goes on with it.
    Order confirmed = Order::fromMap(edited->get_object(), status);
    if (!status.ok()) {
        qCWarning(lcBusiness).noquote() << "OrderWorkflow: confirmed order unreadable:" << status.message();
        return;
    }
    order = std::move(confirmed);
}

} // namespace

// ---- OrderDataModeUtils ----

bool OrderDataModeUtils::useCopyMode()
{
    // The default business may fail to load here. Any exception counts as "not in copy mode", so
    // activeModeTag then answers "actual".
    try {
        return BusinessContext::getDefaultBusiness().useCopiedOrdersMode;
    } catch (...) {
        return false;
    }
}

QString OrderDataModeUtils::activeModeTag()
{
    return useCopyMode() ? QStringLiteral("copy") : QStringLiteral("actual");
}

// ---- construction, tabs ----

OrderWorkflowBaseController::OrderWorkflowBaseController(std::shared_ptr<OrderWorkflowScreenPort> screen)
    : m_screen(std::move(screen))
{}

void OrderWorkflowBaseController::onInit()
{
    BaseController::onInit();
    isLoading.set(true);
}

QString OrderWorkflowBaseController::orderTabsPrefsKey()
{
    // Tab settings are kept per business and role: business "b1" with role "ORDER_PACKAGING" reads
    // the key "b1@ORDER_PACKAGING". Changing this format would orphan the settings already stored.
    return BusinessContext::getDefaultBusiness().id + u'@' + Session::getLoggedInUser().role;
}

jsonio::Object OrderWorkflowBaseController::loadOrderTabsFromPrefs()
{
    const QString stored = AppSharedPreferences::getString(orderTabsPrefsKey());
    if (stored.isEmpty())
        return {};
    // Only the tab settings screen writes this; anything but an object reads as nothing stored.
    const std::optional<Object> decoded = prefs_json::parseObject(stored);
    if (!decoded)
        return {};
    Object out;
    // Every channel comes out as an array of objects, whatever was stored. A list holding one
    // object and the number 5 keeps just the object, and a channel whose value is not a list
    // becomes an empty array.
    for (const auto& [channel, value] : *decoded) {
        boost::json::array entries;
        if (const auto* list = value.if_array())
            for (const auto& entry : *list)
                if (entry.is_object())
                    entries.push_back(entry);
        out[channel] = std::move(entries);
    }
    return out;
}

OrderStatusTabSet OrderWorkflowBaseController::signedInUserTabs()
{
    const User user = Session::getLoggedInUser();
    Object table = loadOrderTabsFromPrefs();
    // The defaults step in only when no channel was stored at all. A table whose channels are all
    // empty lists is not empty itself, so it is taken as the user's setting.
    if (table.empty())
        table = DefaultConfigData().orderStatusTabs.get();
    jsonio::ReadStatus status;
    OrderStatusTabSet tabs = DefaultConfigData::filterAndSortOrders(table, user.role, status);
    // Unreadable settings are logged but do not stop the screen; it goes on with whatever tabs the
    // filter returned.
    if (!status.ok())
        qCWarning(lcBusiness).noquote() << "OrderWorkflow: tab settings unreadable:" << status.message();
    withAllTab(tabs.onlineTopTabs);
    withAllTab(tabs.offlineTopTabs);
    return tabs;
}

void OrderWorkflowBaseController::initTabsData()
{
    isAdminLevelUser.set(adminLevelRoles.count(Session::getLoggedInUser().role) > 0);
    const OrderStatusTabSet tabs = signedInUserTabs();
    // Both maps have to be filled before settleChannel runs, because it looks up the first top
    // tab's status tabs in them.
    onlineSecondLevelTabsMap = tabs.onlineSecondLevelTabsMap;
    offlineSecondLevelTabsMap = tabs.offlineSecondLevelTabsMap;
    settleChannel(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabsMap, onlineSecondLevelTabs,
                  selectedOnlineSecondLevelTab, tabs.onlineTopTabs);
    settleChannel(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs,
                  selectedOfflineSecondLevelTab, tabs.offlineTopTabs);
}

OnlineOrdersTabTopStatus OrderWorkflowBaseController::getOnlineOrdersTabTopStatus(const fw::RxList<OnlineOrdersTabTopStatus>& row,
                                                                                  const QString& value)
{
    for (const auto& tab : row)
        if (tab.value == value)
            return tab;
    // Callers get a usable tab even when no value matches: a "PENDING" tab built on the spot,
    // which need not be part of the row.
    return OnlineOrdersTabTopStatus{{TranslationKeys::textReceived(), QStringLiteral("PENDING")}};
}

OfflineOrdersTabTopStatus
OrderWorkflowBaseController::getOfflineOrdersTabTopStatus(const fw::RxList<OfflineOrdersTabTopStatus>& row, const QString& value)
{
    for (const auto& tab : row)
        if (tab.value == value)
            return tab;
    return OfflineOrdersTabTopStatus{{TranslationKeys::textReceived(), QStringLiteral("PENDING")}};
}

QString OrderWorkflowBaseController::resolveWorkflowOrderType(const QString& orderType)
{
    // Both boards list both channels: a notified online order opens where it is listed.
    return orderType;
}

QString OrderWorkflowBaseController::resolveOrderWorkflowBusinessId(const Order& order)
{
    return BusinessContext::instance().resolveWorkflowBusinessId(order.senderInfo.id);
}

QCoro::Task<void> OrderWorkflowBaseController::setBusinessAsDefault(QString businessId)
{
    auto fetch = BusinessContext::instance().fetchBusinessFromServerAgainstSelectedUser(false);
    // The fetch runs even for an empty businessId. An empty id, or one that is not among the
    // fetched businesses, leaves the stored default alone.
    const std::vector<Business> businesses = co_await fw::guarded(lifeToken(), std::move(fetch));
    if (businessId.isEmpty())
        co_return;
    const auto found = std::find_if(businesses.begin(), businesses.end(), [&](const Business& b) { return b.id == businessId; });
    if (found == businesses.end())
        co_return;
    SharedPrefQuery::setBusinessAsDefault(*found);
}

// Looks in three places, in order: the current default business, the list held in memory, then the
// stored list. An empty result means that the order has no sender id or that its business is
// unknown here; changeStatus refuses such an order, while the print checks fall back to the
// default business.
std::optional<Business> OrderWorkflowBaseController::businessOfOrder(const Order& order)
{
    const QString id = order.senderInfo.id.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    const Business current = BusinessContext::getDefaultBusiness();
    if (current.id == id)
        return current;
    for (const Business& b : BusinessContext::instance().businessesAgainstUser)
        if (b.id == id)
            return b;
    for (const Business& b : BusinessContext::storedBusinessesOfUser())
        if (b.id == id)
            return b;
    return std::nullopt;
}

// ---- status change ----

void OrderWorkflowBaseController::refuse(const QString& taskId, const Business& business) const
{
    // The screen's own wording for the task wins; the general "not allowed" text is used only when
    // it has none.
    const QString own = m_screen->taskRefusalText(taskId, business);
    fw::toastError(own.isEmpty() ? operationNotAllowed() : own);
}

bool OrderWorkflowBaseController::mayChangeStatus(const QString& target, const Business& business) const
{
    const User user = Session::getLoggedInUser();
    // The empty check matters below: an order without a rider or cook has an empty person id,
    // which a user with an empty id would otherwise match and so gain the exemption.
    const QString me = user.id.trimmed();
    // A rider's and a cook's own steps need no status permission, but only on an order that is
    // theirs: the exemption must not let any rider move any order.
    if (user.role == QLatin1String("DELIVERY_PERSON") && !me.isEmpty() && order.deliveryPersonInfo.id.trimmed() == me) {
        static const QStringList riderSteps{QStringLiteral("HOME_DELIVERY"), QStringLiteral("REJECTED_BY_DELIVERY_PERSON"),
                                            kDelivered};
        if (riderSteps.contains(target))
            return true;
    }
    if (user.role == QLatin1String("ORDER_PREPARATION") && !me.isEmpty() && order.preparingPersonInfo.id.trimmed() == me) {
        static const QStringList kitchenSteps{QStringLiteral("PREPARING"), QStringLiteral("REJECTED_BY_PREPARING"),
                                              QStringLiteral("PREPARING_COMPLETED")};
        if (kitchenSteps.contains(target))
            return true;
    }
    // A rider or cook who asks for any other step, or for an order that is not theirs, ends here
    // and is judged by the ordinary permission like everyone else.
    return m_screen->hasTaskPermission(kChangeStatus, business);
}

void OrderWorkflowBaseController::notifyOrderTimelineChanged()
{
    // `order` is changed in place, which observers of this value cannot see; the new number is
    // only a signal to read the timeline again.
    timelineRevision.set(timelineRevision.value() + 1);
}

QCoro::Task<void> OrderWorkflowBaseController::changeStatus(TabStatus targetTab, User assignee)
{
    const QString target = targetTab.value;
    const std::optional<Business> business = businessOfOrder(order);
    if (!business || !mayChangeStatus(target, *business)) {
        // When the order's business is unknown, an empty one built from the defaults stands in,
        // just so that the refusal text can be looked up.
        refuse(kChangeStatus, business.value_or(Business::empty(BusinessConfigDefaults::builtIn())));
        co_return;
    }
    // A non-blank sourceOrderId marks an order that is changed through the POS API. That path does
    // its own payment step, printing and closing, so nothing below may run for it.
    if (!order.sourceOrderId.trimmed().isEmpty()) {
        co_await applyPosOrderStatusChange(target, assignee);
        co_return;
    }
    const User user = Session::getLoggedInUser();
    // Packaging staff skip the payment step here and go on to the plain status request below.
    if (target == kDelivered && user.role != QLatin1String("ORDER_PACKAGING")) {
        auto confirm = m_screen->confirmDeliveredPayment(order);
        const std::optional<jsonio::JsonMap> result = co_await fw::guarded(lifeToken(), std::move(confirm));
        // Only a literal true goes on. A dismissed step, a missing key or any other value ends
        // here, with the order still untouched.
        if (!result || !jsonio::readExactlyTrue(jsonio::find(result->get(), "result")))
            co_return;
        // The confirmed copy is taken over before printing, so the receipts show the amounts just
        // agreed. No status request follows on this path, since the payment step has done the
        // writing.
        adoptConfirmedOrder(order, *result);
        const std::optional<bool> printOnDeliver = ReceiptPrintCoordinator::cpmPrintToggleFromResult(result);
        auto print = m_screen->printStatusReceipts(order, optionsOf(receiptPrintingOptions), printOnDeliver);
        co_await fw::guarded(lifeToken(), std::move(print));
        // The payment step answers "result" only once its last write was accepted.
        fw::toastSuccess(TranslationKeys::textOrderStatusChangedSuccess());
        completeOrderStatusChangeUi();
        co_return;
    }
    const std::optional<OrderAssignedPersonInfo> who = assigneeFor(target, assignee);
    const OrderStatusLog pending = OrderStatusLogger::buildPendingEntry(user, target, who);
    WorkflowStatusChange change;
    change.actorUserEmail = user.email;
    change.actorUserId = user.id;
    change.actorUserName = user.name;
    change.actorUserPhoneNo = user.phoneNo;
    change.actorUserRole = user.role;
    change.businessId = order.senderInfo.id;
    change.newStatus = target;
    change.orderId = order.id;
    change.receiverId = order.receiverInfo.id;
    // The request carries the order's whole log plus the pending entry, while `order` itself gets
    // its new entry only after the reply.
    change.statusLogs = jsonio::JsonList(OrderStatusLogger::buildFullStatusLogsPayload(order, pending));
    // Set for just two targets, an admin's rejection and a refund.
    change.updateInventory = target == QLatin1String("REJECTED_BY_ADMIN") || target == kRefunded;
    if (who) {
        change.assignedUserId = who->userId;
        change.assignedUserName = who->userName;
        change.assignedUserRole = who->userRole;
        change.assignedUserPhoneNo = who->userPhoneNo;
        change.assignedUserEmail = who->userEmail;
    }
    auto request = OrderWorkflowOrdersApi::changeOrderStatus(std::move(change));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Nothing on `order` has changed yet, so a refusal needs no rollback, unlike on the POS path.
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    // Kept before it is overwritten: moveOrderToStatus needs the status the order is leaving as
    // well as the new one.
    const QString previousStatus = order.currentState;
    order.currentState = target;
    if (who)
        assignPerson(order, target, *who);
    if (reply.data()) {
        const boost::json::value data(reply.data()->get());
        OrderStatusLogger::mergeStatusLogsFromApiData(order, &data);
    }
    closeStatusLog(order, target, who);
    notifyOrderTimelineChanged();
    runStatusChangeNotificationsInBackground(order, target);
    auto print = m_screen->printStatusReceipts(order, optionsOf(receiptPrintingOptions), std::nullopt);
    co_await fw::guarded(lifeToken(), std::move(print));
    // Tells navigateToDashboard whether the workflow refresh has gone out, so that it is sent
    // once. For "NO_MORE" the order is not moved and nothing is sent here, so navigateToDashboard
    // sends it.
    bool announced = false;
    if (target != kNoMore) {
        // The list receives its own copy of the order, so later edits to the member do not reach
        // it.
        Session::placedOrders().moveOrderToStatus(std::make_shared<Order>(order), previousStatus, target);
        DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
        if (target == kDelivered)
            DashboardRefreshBus::emit(DashboardRefreshEvent::sales);
        announced = true;
    }
    navigateToDashboard({}, announced);
}

QCoro::Task<void> OrderWorkflowBaseController::applyPosOrderStatusChange(QString target, User assignee)
{
    const User user = Session::getLoggedInUser();
    std::optional<QString> copyId;
    std::optional<jsonio::JsonMap> confirmation;
    // What the order was before the payment step's copy was taken over: a refused change puts it back.
    const Order before = order;
    // Packaging staff are asked only about a delivered copy; everyone else goes through the
    // payment step. With the copy question, no answer cancels the change, while "no" carries on
    // without a copy.
    if (target == kDelivered && user.role == QLatin1String("ORDER_PACKAGING")) {
        auto ask = m_screen->chooseDeliveredCopy(order.copyEnabledAtPOS);
        const std::optional<bool> copy = co_await fw::guarded(lifeToken(), std::move(ask));
        if (!copy)
            co_return;
        if (*copy)
            copyId = AppUtils::newLocalTempKey();
    } else if (target == kDelivered) {
        auto confirm = m_screen->confirmDeliveredPayment(order);
        confirmation = co_await fw::guarded(lifeToken(), std::move(confirm));
        if (!confirmation || !jsonio::readExactlyTrue(jsonio::find(confirmation->get(), "result")))
            co_return;
        adoptConfirmedOrder(order, *confirmation);
        if (!copyId) {
            // The payment step may name the document for the delivered copy. A blank name leaves
            // copyId unset, and no copy is made further down.
            const QString doc = jsonio::readTrimmedText(jsonio::find(confirmation->get(), "posDeliveredCopyDocId"));
            if (!doc.isEmpty())
                copyId = doc;
        }
    }
    const std::optional<OrderAssignedPersonInfo> who = assigneeFor(target, assignee);
    // Prefers the POS id and falls back to the order's own, both trimmed: a sourceOrderId of " 77
    // " is sent as "77", and a blank one gives way to order.id.
    const QString posOrderId = order.sourceOrderId.trimmed().isEmpty() ? order.id.trimmed() : order.sourceOrderId.trimmed();
    const QString businessId = order.senderInfo.id.trimmed();
    if (posOrderId.isEmpty() || businessId.isEmpty()) {
        // The confirmed payment copy may already have replaced the order, so it is put back before
        // leaving.
        order = before;
        fw::toastError(kRequestError);
        co_return;
    }
    PosPatchOrder patch;
    patch.businessId = businessId;
    patch.orderId = posOrderId;
    patch.notes = order.specialInstruction;
    // Payment and totals are built from `order` after the confirmed copy was taken over, so they
    // carry the edited amounts; building them earlier would send the old ones.
    patch.payment = PosOrderPayloadBuilder::buildPayment(order);
    patch.totals = PosOrderPayloadBuilder::buildTotals(order);
    patch.mirror = PosOrderPayloadBuilder::workflowMirrorFields(order);
    // The reason goes along only with a rejection such as "REJECTED_BY_ADMIN", so a reason left on
    // the order from before is not sent with another status.
    if (target.startsWith(QLatin1String("REJECTED_")) && !order.rejectionReasonCode.trimmed().isEmpty())
        patch.mirror.get()["rejectionReasonCode"] = jsonio::toJsonString(order.rejectionReasonCode.trimmed());
    patch.workflowState = target;
    patch.statusLog =
        jsonio::JsonMap(OrderStatusLogger::buildPendingEntry(user, target, who, false, order.specialInstruction).toMap());
    if (who) {
        // `who` is set only for assignment statuses, so the final branch receives every assignment
        // that is not for preparing, packaging or delivery.
        if (target == QLatin1String("ASSIGNED_TO_PREPARING"))
            patch.preparingPersonInfo = personMap(*who);
        else if (target == QLatin1String("ASSIGNED_TO_PACKAGING"))
            patch.packagingPersonInfo = personMap(*who);
        else if (target == QLatin1String("ASSIGNED_TO_DELIVERY_PERSON"))
            patch.deliveryPersonInfo = personMap(*who);
        else
            patch.orderTakerPersonInfo = personMap(*who);
    }
    auto request = PosOrderApi::patchOrder(std::move(patch));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        // Undoes the takeover of the payment copy, so the screen again shows the order as it was
        // before the refused change.
        order = before;
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    if (reply.data()) {
        PosOrderWorkflowAdapter::applyPosOrderPatchToClientOrderPattern(order, *reply.data());
        const boost::json::value raw(reply.data()->raw.get());
        OrderStatusLogger::mergeStatusLogsFromApiData(order, &raw);
    }
    // Comes after the patch and the log merge for the same reason as in changeStatus: it adds an
    // entry only if the reply did not bring one.
    closeStatusLog(order, target, who);
    notifyOrderTimelineChanged();
    runStatusChangeNotificationsInBackground(order, target);
    if (copyId) {
        auto copy = PosOrderApi::createDeliveredLegacyCopy(businessId, *copyId, posOrderId);
        const auto copied = co_await fw::guarded(lifeToken(), std::move(copy));
        // The status change has already been accepted, so a failed copy is only reported;
        // printing, the list update and closing still go ahead.
        if (copied.isFailure())
            fw::toastError(copied.error()->userMessage());
    }
    const std::optional<bool> printOnDeliver = ReceiptPrintCoordinator::cpmPrintToggleFromResult(confirmation);
    auto print = m_screen->printStatusReceipts(order, optionsOf(receiptPrintingOptions), printOnDeliver);
    co_await fw::guarded(lifeToken(), std::move(print));
    // The split-bill sheet opens only when the payment step reported an active split with a
    // literal true, and it is awaited before the lists are updated and the screen closes.
    if (confirmation && jsonio::readExactlyTrue(jsonio::find(confirmation->get(), "splitBillActive"))) {
        auto sheet = m_screen->showSplitBillPaySheet(businessId, posOrderId, order.paymentMethod);
        co_await fw::guarded(lifeToken(), std::move(sheet));
    }
    if (target == kNoMore) {
        navigateToDashboard();
        co_return;
    }
    // The old status comes from `before`, because `order` may have been replaced by the confirmed
    // copy and then patched from the reply.
    Session::placedOrders().moveOrderToStatus(std::make_shared<Order>(order), before.currentState, target);
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    if (target == kDelivered)
        DashboardRefreshBus::emit(DashboardRefreshEvent::sales);
    // Both endings show one success message: this branch shows it itself, while
    // navigateToDashboard shows its own. The true passed there says that the workflow refresh was
    // already sent above.
    if (confirmation) {
        fw::toastSuccess(TranslationKeys::textOrderStatusChangedSuccess());
        completeOrderStatusChangeUi();
    } else {
        navigateToDashboard({}, true);
    }
}

void OrderWorkflowBaseController::navigateToDashboard(const jsonio::JsonMap& extraBackResult, bool alreadyAnnounced)
{
    fw::toastSuccess(TranslationKeys::textOrderStatusChangedSuccess());
    if (!alreadyAnnounced)
        DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    if (!extraBackResult.empty()) {
        Object result;
        result["result"] = true;
        // Extra entries are copied after "result" is set, so an extra key named "result" would
        // replace the true. This branch closes the screen directly and does not call onSuccess.
        for (const auto& [key, value] : extraBackResult.get())
            result[key] = value;
        m_screen->closeScreen(jsonio::JsonMap(std::move(result)));
        return;
    }
    completeOrderStatusChangeUi();
}

// After a change the back end accepted: the status's rule may ask for the order's promo-code
// usage to be brought up to date (an admin's rejection does). Nothing waits for it.
void OrderWorkflowBaseController::runStatusChangeNotificationsInBackground(const Order& changed, const QString& target)
{
    // A status without a rule has no follow-up work, and nothing is started for it.
    const std::optional<NotificationRule> rule = NotificationConstants::ruleFor(target);
    if (!rule)
        return;
    fw::spawn(prepareAndSendNotificationFromSender(changed, {}, rule->checkAndRemovePromo),
              QStringLiteral("workflow.statusNotifications"));
}

void OrderWorkflowBaseController::completeOrderStatusChangeUi()
{
    // A set onSuccess takes over the ending completely: the screen is then not closed from here,
    // and whoever set the callback decides what happens next.
    if (onSuccess) {
        onSuccess();
        return;
    }
    Object result;
    result["result"] = true;
    m_screen->closeScreen(jsonio::JsonMap(std::move(result)));
}

// ---- printing and refunds ----

bool OrderWorkflowBaseController::canPrintThermalReceipt() const
{
    const std::optional<Business> business = businessOfOrder(order);
    return m_screen->hasTaskPermission(kPrintReceipt, business.value_or(BusinessContext::getDefaultBusiness()));
}

bool OrderWorkflowBaseController::canPrintGuestThermalReceipt() const
{
    return canPrintThermalReceipt() && !isPrintingThermalReceipt.value();
}

// The print checks build on one another: the guest receipt needs the permission and no print in
// progress, and the kitchen and packaging receipts also need an order that is not finished. On a
// "DELIVERED" order the guest receipt can still be printed, the kitchen one cannot.
bool OrderWorkflowBaseController::canPrintKitchenThermalReceipt() const
{
    return canPrintGuestThermalReceipt() && !isOrderDeliveredForPrintLock();
}

bool OrderWorkflowBaseController::canPrintPackagingThermalReceipt() const
{
    return canPrintKitchenThermalReceipt();
}

bool OrderWorkflowBaseController::isOrderDeliveredForPrintLock() const
{
    // Normalised first, so that another spelling of the status from the server still locks the
    // kitchen and packaging prints.
    const QString state = OrderWorkStatusUtils::normalize(order.currentState);
    return state == kDelivered || state == kRefunded;
}

QCoro::Task<void> OrderWorkflowBaseController::printGuestThermalReceipt()
{
    return executeThermalReceiptPrint(ReceiptStation::customer);
}

QCoro::Task<void> OrderWorkflowBaseController::printKitchenThermalReceipt()
{
    return executeThermalReceiptPrint(ReceiptStation::kitchen);
}

QCoro::Task<void> OrderWorkflowBaseController::printPackagingThermalReceipt()
{
    return executeThermalReceiptPrint(ReceiptStation::packaging);
}

QCoro::Task<void> OrderWorkflowBaseController::executeThermalReceiptPrint(ReceiptStation station)
{
    // A second tap during a print, or an order without an id, is ignored without a message.
    if (isPrintingThermalReceipt.value() || order.id.isEmpty())
        co_return;
    if (!canPrintThermalReceipt()) {
        refuse(kPrintReceipt, businessOfOrder(order).value_or(BusinessContext::getDefaultBusiness()));
        co_return;
    }
    isPrintingThermalReceipt.set(true);
    // Taken before the wait, since the controller may be destroyed while the printer works. The
    // local copy is what can still be asked afterwards.
    const auto life = lifeToken();
    bool printed = false;
    {
        // The inner block ends the loader's scope before any message is shown. An exception from
        // printing is caught and counts as not printed, so the code below still runs and clears
        // the busy flag.
        fw::LoaderScope loader;
        try {
            auto run = m_screen->printReceipt(station, order);
            printed = co_await std::move(run);
        } catch (...) {
            printed = false;
        }
    }
    // Must come before the busy flag is touched: with the controller gone, that member no longer
    // exists.
    if (!life)
        co_return;
    if (!printed)
        fw::toastError(kPrintFailed);
    isPrintingThermalReceipt.set(false);
}

void OrderWorkflowBaseController::resetReceiptPrintingOptionsForStatusDialog()
{
    receiptPrintingOptions.clear();
}

bool OrderWorkflowBaseController::canPerformRefund() const
{
    const std::optional<Business> business = businessOfOrder(order);
    const Business b = business.value_or(BusinessContext::getDefaultBusiness());
    // Either of the two refund tasks is enough.
    return m_screen->hasTaskPermission(kRefund, b) || m_screen->hasTaskPermission(kRefundPerform, b);
}

std::optional<QString> OrderWorkflowBaseController::refundPermissionErrorMessage(const Order& target) const
{
    const Business b = businessOfOrder(target).value_or(Business::empty(BusinessConfigDefaults::builtIn()));
    // The first task with a refusal text of its own decides: if kRefund has none but
    // kRefundPerform has one, the latter is returned. Without either, the caller falls back to the
    // general text.
    for (const QString& task : {kRefund, kRefundPerform}) {
        const QString text = m_screen->taskRefusalText(task, b);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

QCoro::Task<void> OrderWorkflowBaseController::launchRefundWizard(Order target, std::function<void()> onRefunded)
{
    const std::optional<Business> business = businessOfOrder(target);
    const Business b = business.value_or(Business::empty(BusinessConfigDefaults::builtIn()));
    // An order whose business is not found is refused here, whatever the default business would
    // allow.
    const bool allowed = business && (m_screen->hasTaskPermission(kRefund, b) || m_screen->hasTaskPermission(kRefundPerform, b));
    if (!allowed) {
        fw::toastError(refundPermissionErrorMessage(target).value_or(operationNotAllowed()));
        co_return;
    }
    // "Refunded" as the server may spell it is as refunded as "REFUNDED".
    if (OrderWorkStatusUtils::normalize(target.currentState) == kRefunded) {
        fw::toastError(TranslationKeys::textOrderAlreadyRefunded());
        co_return;
    }
    RefundWizardArguments arguments;
    const bool large = m_screen->isLargeScreenBuild();
    arguments.route = large ? QStringLiteral("/refunds/web") : QStringLiteral("/refunds/type");
    arguments.orderId = target.id;
    arguments.businessId = target.senderInfo.id;
    // Only the small-screen route is told which screen it was opened from.
    if (!large)
        arguments.originRoute = m_screen->currentRoute();
    // The order is moved last because the lines above still read its id and sender.
    arguments.order = std::move(target);
    auto open = m_screen->openRefundWizard(std::move(arguments));
    const bool refunded = co_await fw::guarded(lifeToken(), std::move(open));
    // The callback runs only after a completed refund, not when the wizard is left early. It was
    // taken by value, so it is still there after the wait.
    if (refunded && onRefunded)
        onRefunded();
}
