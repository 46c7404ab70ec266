/*
 * Files each notification into a map by status tab, a map by order number, a map of pending online
 * orders by sender, and an id index that lets a removal carrying just an id find its order. Single
 * events and snapshots both end in apply(), which takes out what is held, unless the change is an
 * addition, and then files anew. The status tabs have to exist before that, because filing does
 * not create them. The revision is raised after the maps are final, once per event, snapshot or
 * dispose().
 */
#include "app/core/notifications/my_order_realtime_listeners.h"

#include "app/core/utils/find_or_register.h"
#include "framework/registry.h"

#include <algorithm>

namespace {

const QString kMyOrderOnline = QStringLiteral("ONLINE");
const QString kMyOrderPending = QStringLiteral("PENDING");

} // namespace

MyOrderRealtimeListeners::MyOrderRealtimeListeners(Sources sources) : m_sources(std::move(sources))
{
    // Calling an empty std::function throws, so both sources get a default here and the other
    // methods call them without a check.
    if (!m_sources.context)
        m_sources.context = &listener_context::current;
    if (!m_sources.statusKeys)
        m_sources.statusKeys = &listener_context::currentMyOrderStatuses;
}

std::shared_ptr<MyOrderRealtimeListeners> MyOrderRealtimeListeners::instance()
{
    return findOrRegister<MyOrderRealtimeListeners>(fw::Registry::PutOptions{.permanent = true});
}

void MyOrderRealtimeListeners::resetMaps()
{
    m_byStatus.clear();
    m_all.clear();
    m_pending.clear();
    m_byId.clear();
    // These keys decide what can be filed: addToMaps() adds no key, so a status missing here stays
    // out of both m_byStatus and m_all.
    for (const QString& key : m_sources.statusKeys())
        m_byStatus.insert(key, {});
}

void MyOrderRealtimeListeners::ensureTabs()
{
    if (m_tabsReady)
        return;
    resetMaps();
    m_tabsReady = true;
}

void MyOrderRealtimeListeners::index(const OrderRealtimeNotification& n)
{
    if (!n.id.isEmpty() && !n.orderNo.isEmpty())
        m_byId.insert(n.id, {n.orderNo, n.senderId});
}

void MyOrderRealtimeListeners::dropPending(const QString& senderId, const QString& orderNo)
{
    if (senderId.isEmpty() || orderNo.isEmpty())
        return;
    auto entry = m_pending.find(senderId);
    if (entry == m_pending.end())
        return;
    entry->remove(orderNo);
    // A sender's emptied map goes too, so the keys of m_pending are just the senders that still
    // have a pending order.
    if (entry->isEmpty())
        m_pending.erase(entry);
}

void MyOrderRealtimeListeners::syncPending(const OrderRealtimeNotification& n)
{
    // Dropping first lets one call serve both ways: when order A1 leaves PENDING, its old entry
    // goes here and the test below does not put it back.
    dropPending(n.senderId, n.orderNo);
    if (n.orderMode == kMyOrderOnline && n.currentStatus == kMyOrderPending && !n.senderId.isEmpty() && !n.orderNo.isEmpty())
        m_pending[n.senderId].insert(n.orderNo, n);
}

void MyOrderRealtimeListeners::addToMaps(const OrderRealtimeNotification& n)
{
    auto set = m_byStatus.find(n.currentStatus);
    // Returning here also skips m_all, so an order whose status has no tab appears in neither map.
    if (set == m_byStatus.end())
        return;
    // A set: the same notification filed twice stays once.
    if (std::find(set->begin(), set->end(), n) == set->end())
        set->push_back(n);
    if (!n.orderNo.isEmpty())
        m_all.insert(n.orderNo, n);
}

void MyOrderRealtimeListeners::removeByOrderNo(const QString& orderNo)
{
    if (orderNo.isEmpty())
        return;
    auto sameOrder = [&orderNo](const OrderRealtimeNotification& n) { return n.orderNo == orderNo; };
    const auto filed = m_all.constFind(orderNo);
    if (filed != m_all.constEnd()) {
        auto set = m_byStatus.find(filed->currentStatus);
        if (set != m_byStatus.end())
            std::erase_if(*set, sameOrder);
    } else {
        for (auto& set : m_byStatus)
            std::erase_if(set, sameOrder);
    }
    // Comes last because `filed` points into m_all and its status is needed above.
    m_all.remove(orderNo);
}

void MyOrderRealtimeListeners::removeEverywhere(const OrderRealtimeNotification& n)
{
    // A copy, since the index may fill in the order number and sender. With n7 indexed as order A1
    // of sender S1, a removal carrying only n7 becomes a removal of A1 from the status lists,
    // m_all and the pending orders of S1.
    OrderRealtimeNotification target = n;
    // An id-only removal names its order through the index.
    if (target.orderNo.isEmpty() && !target.id.isEmpty()) {
        const auto named = m_byId.constFind(target.id);
        if (named != m_byId.constEnd()) {
            target.orderNo = named->orderNo;
            target.senderId = named->senderId;
        }
    }
    if (!target.id.isEmpty())
        m_byId.remove(target.id);
    // Both calls return at once on an empty order number, so an id the index does not know removes
    // nothing.
    removeByOrderNo(target.orderNo);
    dropPending(target.senderId, target.orderNo);
}

void MyOrderRealtimeListeners::apply(Change change, const OrderRealtimeNotification& n, const ListenerContext& context)
{
    // A modification is taken out first, so an order whose status changed moves to its new list
    // instead of standing in both.
    if (change != Change::Added)
        removeEverywhere(n);
    if (change == Change::Removed)
        return;
    // An empty environment counts as a match. A foreign one also clears what is held, which
    // matters for an addition, as that skipped the removal above.
    if (!n.environment.isEmpty() && n.environment != context.environment) {
        removeEverywhere(n);
        return;
    }
    // Index and pending orders come before the receiver check, so they also cover notifications
    // addressed to someone else, or arriving while no receiver id is known.
    index(n);
    syncPending(n);
    const bool asUser = context.profileKind == QLatin1String("user");
    const QString me = asUser ? context.userId : context.defaultBusinessId;
    if (me.isEmpty())
        return;
    if (n.receiverId == me)
        addToMaps(n);
    else
        removeByOrderNo(n.orderNo);
}

void MyOrderRealtimeListeners::applyRemoteMyOrderNotification(const QString& changeType,
                                                              const OrderRealtimeNotification& notification)
{
    ensureTabs();
    const Change change = changeType == QLatin1String("removed") ? Change::Removed
        : changeType == QLatin1String("added")                   ? Change::Added
                                                                 : Change::Modified;
    apply(change, notification, m_sources.context());
    m_revision.set(m_revision.value() + 1);
}

void MyOrderRealtimeListeners::applyMyOrderNotificationSnapshot(const std::vector<OrderRealtimeNotification>& notifications)
{
    resetMaps();
    m_tabsReady = true;
    // Read once, so the whole list is judged against the same user, business and environment.
    const ListenerContext now = m_sources.context();
    for (const auto& n : notifications)
        apply(Change::Added, n, now);
    m_revision.set(m_revision.value() + 1);
}

void MyOrderRealtimeListeners::dispose()
{
    m_byStatus.clear();
    m_all.clear();
    m_pending.clear();
    m_byId.clear();
    // Makes the next event build the tabs again, from the status keys that hold at that time.
    m_tabsReady = false;
    m_revision.set(m_revision.value() + 1);
}
