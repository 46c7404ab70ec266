/*
 * Keeps unread order notifications per channel, nested by tab and status, beside a flat map by
 * order number and a map of reservations by id, and derives the badge counts from them. Events and
 * snapshots pass through file(), which filters by environment, business and role before it stores.
 * The tab skeleton must be built first, as orders go only under keys that exist. Counts are set
 * before the revision is raised, and the badge sync comes last, so whoever reacts finds finished
 * maps. Local removals edit the maps directly and send no badge sync.
 */
#include "app/core/notifications/order_workflow_realtime_listeners.h"

#include "app/base/order_work_status_utils.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/utils/find_or_register.h"
#include "data/remote/v1/realtime/order_notifications_api.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/registry.h"

namespace {

const QString kWflOnline = QStringLiteral("ONLINE");
const QString kWflOffline = QStringLiteral("OFFLINE");
const QString kWflOptionAll = QStringLiteral("OPTION_ALL");
const QString kWflReservation = QStringLiteral("reservation");

bool wflIsReservation(const OrderRealtimeNotification& n)
{
    return n.recordType.compare(kWflReservation, Qt::CaseInsensitive) == 0;
}

// Staff who see only the orders handed to them.
bool wflSeesAssignedOnly(const QString& role)
{
    static const QSet<QString> roles = {QStringLiteral("ORDER_TAKER"), QStringLiteral("ORDER_PREPARATION"),
                                        QStringLiteral("ORDER_PACKAGING"), QStringLiteral("DELIVERY_PERSON")};
    return roles.contains(role);
}

// Adds up all tabs and statuses without looking for duplicates. That works because file() removes
// an order before inserting it, and inserts it under one tab and one status.
int wflSizeOf(const OrderWorkflowRealtimeListeners::TabMaps& tabs)
{
    int total = 0;
    for (const auto& statuses : tabs)
        for (const auto& orders : statuses)
            total += int(orders.size());
    return total;
}

int wflReservationsWithProduct(const QHash<QString, OrderRealtimeNotification>& reservations)
{
    int count = 0;
    // A reservation without a product id stays in the map but is left out of the badge.
    for (const auto& n : reservations)
        count += wflIsReservation(n) && !n.productId.isEmpty() ? 1 : 0;
    return count;
}

} // namespace

OrderWorkflowRealtimeListeners::OrderWorkflowRealtimeListeners(Sources sources) : m_sources(std::move(sources))
{
    if (!m_sources.context)
        m_sources.context = &listener_context::current;
    if (!m_sources.tabs)
        m_sources.tabs = &listener_context::currentTabs;
}

std::shared_ptr<OrderWorkflowRealtimeListeners> OrderWorkflowRealtimeListeners::instance()
{
    return findOrRegister<OrderWorkflowRealtimeListeners>(fw::Registry::PutOptions{.permanent = true});
}

ListenerContext OrderWorkflowRealtimeListeners::context() const
{
    return m_sources.context();
}

void OrderWorkflowRealtimeListeners::buildSkeleton()
{
    const TabSkeleton skeleton = m_sources.tabs();
    auto build = [](TabMaps& maps, const ChannelTabs& tabs) {
        for (const auto& [tab, statuses] : tabs) {
            StatusMaps empty;
            for (const QString& status : statuses)
                empty.insert(status, OrderMap());
            // insert() replaces a tab that is already there with an empty one, so building again
            // discards the orders filed under it.
            maps.insert(tab, empty);
        }
    };
    build(m_online, skeleton.online);
    build(m_offline, skeleton.offline);
    m_skeletonBuilt = true;
}

void OrderWorkflowRealtimeListeners::ensureSkeleton()
{
    if (!m_skeletonBuilt)
        buildSkeleton();
}

void OrderWorkflowRealtimeListeners::removeFromTabs(TabMaps& tabs, const QString& orderNo)
{
    for (auto& statuses : tabs)
        for (auto& orders : statuses)
            orders.remove(orderNo);
}

void OrderWorkflowRealtimeListeners::removeOrderByOrderNo(const QString& orderNo)
{
    // The filed copy tells which channel the order went into. If an order filed as ONLINE now
    // arrives as OFFLINE, the old entry is still found in the online tabs. An order not in m_all
    // is looked for in both channels.
    const auto filed = m_all.constFind(orderNo);
    if (filed == m_all.constEnd()) {
        removeFromTabs(m_online, orderNo);
        removeFromTabs(m_offline, orderNo);
    } else {
        removeFromTabs(filed->orderMode == kWflOnline ? m_online : m_offline, orderNo);
    }
    // Must follow the branch above, which reads the channel through `filed`, an iterator into
    // m_all.
    m_all.remove(orderNo);
}

// Reservations are keyed by id and all others by order number; a notification lacking its key
// removes nothing.
void OrderWorkflowRealtimeListeners::forget(const OrderRealtimeNotification& n)
{
    if (wflIsReservation(n)) {
        if (!n.id.isEmpty())
            m_reservations.remove(n.id);
    } else if (!n.orderNo.isEmpty()) {
        removeOrderByOrderNo(n.orderNo);
    }
}

void OrderWorkflowRealtimeListeners::file(Change change, const OrderRealtimeNotification& n, const ListenerContext& context)
{
    // A modification is forgotten before any filter runs, so one that is then turned away leaves
    // no old entry behind.
    if (change != Change::Added)
        forget(n);
    if (change == Change::Removed)
        return;
    const QString businessId = context.listenerBusinessId();
    // A notification without an environment is accepted, but one without a sender is not. While no
    // business id is known, none passes, since a sender that is not empty cannot equal an empty
    // id.
    const bool ownEnvironment = n.environment.isEmpty() || n.environment == context.environment;
    const bool ownBusiness = !n.senderId.isEmpty() && n.senderId == businessId;
    if (!ownEnvironment || !ownBusiness) {
        // Needed for additions, which skipped the forget() above: an order already held goes when
        // its notification turns out to be foreign.
        forget(n);
        return;
    }
    if (wflIsReservation(n)) {
        if (!n.id.isEmpty())
            m_reservations.insert(n.id, n);
        return;
    }
    if (wflSeesAssignedOnly(context.role)) {
        const std::optional<QStringList> assignees = n.assignees();
        if (!assignees) {
            qCWarning(lcRealtime) << "orderAssignmentPerson holds an item that is not a text; order" << n.orderNo;
            return;
        }
        // For these roles the list must name both the business and the user; one of the two is not
        // enough.
        if (!assignees->contains(businessId) || !assignees->contains(context.userId)) {
            forget(n);
            return;
        }
    }
    if (n.orderNo.isEmpty())
        return;
    // Runs for additions too, so an order has one entry at most: A1 arriving twice with different
    // statuses counts 1, not 2.
    removeOrderByOrderNo(n.orderNo);
    // Tabs are keyed by this bucket, which is worked out from the status, while the stored
    // notification keeps its own status.
    const QString bucket = OrderWorkStatusUtils::badgeBucketStatus(n.currentStatus);
    // A mode that is neither of the two gives null, and the order then goes into m_all alone. The
    // same happens when its tab or bucket is not in the skeleton, so it adds nothing to the total
    // count.
    TabMaps* channel = n.orderMode == kWflOffline ? &m_offline : n.orderMode == kWflOnline ? &m_online : nullptr;
    if (channel) {
        auto tab = channel->find(n.deliveryType);
        if (tab != channel->end()) {
            auto status = tab->find(bucket);
            if (status != tab->end())
                status->insert(n.orderNo, n);
        }
    }
    // A notification no tab takes still highlights its row.
    m_all.insert(n.orderNo, n);
}

void OrderWorkflowRealtimeListeners::recount()
{
    m_reservationCount.set(wflReservationsWithProduct(m_reservations));
    // The total covers the two order channels; reservations have their own count and are not part
    // of it.
    m_totalCount.set(getOnlineCount() + getOfflineCount());
}

void OrderWorkflowRealtimeListeners::changed()
{
    m_revision.set(m_revision.value() + 1);
}

void OrderWorkflowRealtimeListeners::applyRemoteOrderNotification(const QString& changeType,
                                                                  const OrderRealtimeNotification& notification)
{
    // An event may come before any snapshot; without the skeleton the order would find no tab to
    // go into.
    ensureSkeleton();
    const Change change = changeType == QLatin1String("removed") ? Change::Removed
        : changeType == QLatin1String("added")                   ? Change::Added
                                                                 : Change::Modified;
    file(change, notification, context());
    recount();
    changed();
    // Emitted after maps and counts are up to date, and whether or not file() kept the
    // notification.
    orderNotified.emit(changeType, notification);
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflowBadgeSync);
}

void OrderWorkflowRealtimeListeners::applyNotificationSnapshot(const std::vector<OrderRealtimeNotification>& notifications)
{
    // buildSkeleton() only sets the tabs it is given, so tabs from an earlier skeleton, m_all and
    // the reservations have to be cleared here.
    m_online.clear();
    m_offline.clear();
    m_all.clear();
    m_reservations.clear();
    buildSkeleton();
    // One context for the whole list, so all its notifications pass the same filters. No
    // orderNotified is emitted for them.
    const ListenerContext now = context();
    for (const auto& n : notifications)
        file(Change::Added, n, now);
    recount();
    changed();
    // The boards re-filter once for the whole list, not once per document.
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflowBadgeSync);
    qCDebug(lcRealtime).noquote() << "OrderWorkflowRealtimeListeners: snapshot" << notifications.size()
                                  << "docs → totalCount=" << m_totalCount.value();
}

void OrderWorkflowRealtimeListeners::purgeLocalUnreadHighlightForOrderNo(const QString& orderNo)
{
    const QString number = orderNo.trimmed();
    if (number.isEmpty())
        return;
    // Only the number is known here, not the channel, so both are searched. Reservations are
    // untouched, which is why only the total is set again.
    removeFromTabs(m_online, number);
    removeFromTabs(m_offline, number);
    m_all.remove(number);
    m_totalCount.set(getOnlineCount() + getOfflineCount());
    changed();
}

void OrderWorkflowRealtimeListeners::deleteOnlineOfflineNotificationWithoutWait(const OrderRealtimeNotification& notification)
{
    const QString number = notification.orderNo.trimmed();
    if (number.isEmpty())
        return;
    const ListenerContext now = context();
    // The business is the sender, else the default business, else the home business. If all are
    // empty no request is made, but the local removal below still takes place.
    QString businessId = notification.senderId.trimmed();
    if (businessId.isEmpty())
        businessId = now.defaultBusinessId;
    if (businessId.isEmpty())
        businessId = now.homeBusinessId;
    if (!businessId.isEmpty()) {
        auto request = OrderNotificationsApi::instance().remove(businessId, notification.id, number);
        // The task is passed as a parameter, not captured: the parameter is moved into the
        // coroutine and lives as long as it does, while a capture would die with the temporary
        // lambda. The reply is dropped, so a failed request does not bring the local entry back.
        fw::spawn([](QCoro::Task<remote::ApiResult<remote::NoPayload>> task) -> QCoro::Task<> { co_await std::move(task); }(
                                                                                 std::move(request)),
                  QStringLiteral("OrderWorkflowRealtimeListeners.delete"));
    }
    removeFromTabs(notification.orderMode == kWflOnline ? m_online : m_offline, number);
    m_all.remove(number);
    m_totalCount.set(getOnlineCount() + getOfflineCount());
    changed();
}

void OrderWorkflowRealtimeListeners::deleteReservationNotification(const QString& id)
{
    if (id.isEmpty() || context().listenerBusinessId().isEmpty())
        return;
    m_reservations.remove(id);
    m_reservationCount.set(wflReservationsWithProduct(m_reservations));
    changed();
}

bool OrderWorkflowRealtimeListeners::hasUnreadNotificationForOrder(const QString& channel, const QString& orderNo) const
{
    const QString number = orderNo.trimmed();
    if (number.isEmpty())
        return false;
    const auto found = m_all.constFind(number);
    // The channel has to match as well: an order held as OFFLINE gives false when asked for
    // ONLINE.
    return found != m_all.constEnd() && found->orderMode == channel;
}

// Counts within one channel, narrowed by tab, status and order numbers. With A1 and A2 filed under
// a tab, the numbers {A1, A9} give 1, unset numbers give 2 and an empty set gives 0.
int OrderWorkflowRealtimeListeners::countUnreadNotifications(const QString& tabKey,
                                                             const std::optional<QSet<QString>>& orderNumbers,
                                                             const QString& channel, const QString& statusKey) const
{
    if (orderNumbers && orderNumbers->isEmpty())
        return 0;
    // Any channel other than ONLINE is read as offline.
    const TabMaps& maps = channel == kWflOnline ? m_online : m_offline;
    const bool oneTab = !tabKey.isEmpty() && tabKey != kWflOptionAll;
    const bool oneStatus = !statusKey.isEmpty() && statusKey != kWflOptionAll;
    if (oneTab && !maps.contains(tabKey))
        return 0;
    int count = 0;
    for (auto tab = maps.constBegin(); tab != maps.constEnd(); ++tab) {
        // Without a particular tab all tabs are added up except OPTION_ALL, which stands for the
        // sum and is not a part of it. The status loop below follows the same rule.
        if (oneTab ? tab.key() != tabKey : tab.key() == kWflOptionAll)
            continue;
        for (auto status = tab->constBegin(); status != tab->constEnd(); ++status) {
            if (oneStatus ? status.key() != statusKey : status.key() == kWflOptionAll)
                continue;
            if (!orderNumbers) {
                count += int(status->size());
                continue;
            }
            for (auto order = status->constBegin(); order != status->constEnd(); ++order)
                count += orderNumbers->contains(order.key()) ? 1 : 0;
        }
    }
    return count;
}

int OrderWorkflowRealtimeListeners::getOnlineCount() const
{
    return wflSizeOf(m_online);
}

int OrderWorkflowRealtimeListeners::getOfflineCount() const
{
    return wflSizeOf(m_offline);
}

void OrderWorkflowRealtimeListeners::dispose()
{
    m_online.clear();
    m_offline.clear();
    m_all.clear();
    m_reservations.clear();
    // Lets the next event build the tabs for the session of that time. The recount that follows
    // runs on empty maps and so sets both badges to 0.
    m_skeletonBuilt = false;
    recount();
    changed();
}
