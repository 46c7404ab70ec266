/*
 * Keeps the phone board's two tab rows, order kinds above and statuses below, in step for the
 * online and offline channels. Each channel has its own rows and selections, and selectedOrderType
 * decides which pair is shown. A tap arrives as a position, becomes a tab of the shown channel,
 * changes the selection and has the base class filter the listing again. Selections are plain
 * members, so redraw() raises viewRevision to tell the view about them. The templates hold the
 * steps both channels share, as their tab types differ.
 */
#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/session/session.h"
#include "app/models/order_holders.h"
#include "app/modules/online_order/shared/controllers/workflow_tab_rows.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <boost/json.hpp>

namespace rows = workflow_tab_rows;

namespace {

// Turns badge text into a number, with 0 for whatever is not a positive integer: "7" gives 7,
// while an empty text, "-2" and "9+" all give 0.
int mobBoardUnread(const QString& badge)
{
    bool ok = false;
    const int value = badge.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

QString mobBoardTabText(const QString& label, int count)
{
    if (count < 1)
        return label;
    return label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

// The result is a valid position for a non-empty row. Zero can mean that the first tab is
// selected, that nothing is, or that the selected value is not in this row, so callers cannot tell
// these apart.
template <typename Tab>
int mobBoardSelectedAt(const fw::RxList<Tab>& row, const std::optional<Tab>& selected)
{
    if (!selected || row.empty())
        return 0;
    return std::max(0, rows::indexOfValue(row, selected->value));
}

} // namespace

OrderWorkflowListingMobController::OrderWorkflowListingMobController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                                                     std::shared_ptr<OrderWorkflowBoardPort> board,
                                                                     std::any routeArguments)
    : OrderWorkflowBoardController(std::move(screen), std::move(board), std::move(routeArguments),
                                   QStringLiteral("orderWorkflowMob"), false)
{}

const std::vector<std::pair<QString, QString>>& OrderWorkflowListingMobController::workflowDateFilterOptions()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::pair<QString, QString>> options{
        {order_workflow_listing::kToday, QStringLiteral("Today")},
        {order_workflow_listing::kTodayAndYesterday, QStringLiteral("Today & Yesterday")},
        {order_workflow_listing::kOneWeek, QStringLiteral("1 Week")}};
    return options;
}

void OrderWorkflowListingMobController::applyNotificationTabs()
{
    // With the flag off, a load leaves the user's own tabs alone; choosing a channel or coming
    // back from an order turns it off.
    if (applyInfoTabs)
        applyInfoTabsToSelection();
}

void OrderWorkflowListingMobController::applyInfoTabsToSelection()
{
    const NotificationTabs linked = notificationTabs();
    const QString& type = linked.type;
    const QString& parent = linked.parent;
    const QString& sub = linked.sub;
    // The type comes first, because the channel test below reads it to pick the rows. A link with
    // a type but no parent switches the channel and leaves the tabs as they are.
    if (!type.isEmpty())
        selectedOrderType.set(resolveWorkflowOrderType(type));
    if (parent.isEmpty())
        return;
    // The parameters are generic because the online and offline rows have different tab types; the
    // same steps then serve both channels.
    const auto link = [&](auto& tops, auto& selectedTop, const auto& map, auto& seconds, auto& selectedSecond, auto fallback,
                          const QString& channel) {
        rows::followLink(tops, selectedTop, map, seconds, selectedSecond, fallback, parent, sub);
        const int top = rows::indexOfValue(tops, parent);
        // The status position in the row as its set-up leaves it, "All" in front.
        const auto row = rows::secondLevelRow(tops, parent, map);
        // An empty or unknown status falls back to position 0. With "All" in front, the second
        // real status of the row is at position 2.
        const int second = sub.isEmpty() ? 0 : std::max(0, rows::indexOfValue(row, sub));
        selectTabByIndex(channel, top, second);
    };
    // Any type other than online is treated as offline, here and in the other channel tests of
    // this class.
    if (selectedOrderType.value() == OrderChannel::online)
        link(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabsMap, onlineSecondLevelTabs, selectedOnlineSecondLevelTab,
             &OrderWorkflowBaseController::getOnlineOrdersTabTopStatus, OrderChannel::online);
    else
        link(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs,
             selectedOfflineSecondLevelTab, &OrderWorkflowBaseController::getOfflineOrdersTabTopStatus, OrderChannel::offline);
}

namespace {

// The status row under the selected top tab, its selection (kept even when the new row lacks its
// value), and the re-filter for it.
template <typename Top, typename Second, typename Reapply>
void mobBoardSetUpSecondLevel(const fw::RxList<Top>& tops, const std::optional<Top>& selectedTop,
                              const std::map<QString, std::vector<Second>>& map, fw::RxList<Second>& seconds,
                              std::optional<Second>& selectedSecond, Reapply reapply)
{
    // Without a top tab there is no row to build, so the status row and its selection stay as they
    // were.
    if (!selectedTop)
        return;
    seconds.set(rows::secondLevelRow(tops, selectedTop->value, map));
    // Only a missing selection is filled in. If the new row is empty as well, nothing is selected
    // and the re-filter is skipped.
    if (!seconds.empty() && !selectedSecond)
        selectedSecond = seconds[0];
    if (selectedSecond)
        reapply();
}

} // namespace

void OrderWorkflowListingMobController::setUpOnlineSecondLevelTabs()
{
    mobBoardSetUpSecondLevel(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabsMap, onlineSecondLevelTabs,
                             selectedOnlineSecondLevelTab, [this] {
                                 if (selectedOrderType.value() == OrderChannel::online)
                                     workflowReloadListingForTabChange();
                             });
    // updateNotificationCounter() redraws once more, so one set-up raises the revision at least
    // twice; a watcher should react to the change and not count the steps.
    redraw();
    updateNotificationCounter();
}

void OrderWorkflowListingMobController::setUpOfflineSecondLevelTabs()
{
    mobBoardSetUpSecondLevel(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs,
                             selectedOfflineSecondLevelTab, [this] {
                                 // The row is rebuilt even while the other channel is on show, but
                                 // filtering then would needlessly run on the listing of that
                                 // other channel.
                                 if (selectedOrderType.value() != OrderChannel::online)
                                     workflowReloadListingForTabChange();
                             });
    redraw();
    updateNotificationCounter();
}

int OrderWorkflowListingMobController::onlineTopTabIndex() const
{
    return mobBoardSelectedAt(onlineTopTabs, selectedOnlineTopTab);
}

int OrderWorkflowListingMobController::offlineTopTabIndex() const
{
    return mobBoardSelectedAt(offlineTopTabs, selectedOfflineTopTab);
}

int OrderWorkflowListingMobController::onlineSecondLevelTabIndex() const
{
    return mobBoardSelectedAt(onlineSecondLevelTabs, selectedOnlineSecondLevelTab);
}

int OrderWorkflowListingMobController::offlineSecondLevelTabIndex() const
{
    return mobBoardSelectedAt(offlineSecondLevelTabs, selectedOfflineSecondLevelTab);
}

namespace {

// A top tab tap: the new kind keeps the status filter when it has that status, else its first.
template <typename Top, typename Second, typename SetUp, typename Reapply>
void mobBoardTapTop(const Top& tab, std::optional<Top>& selectedTop, fw::RxList<Second>& seconds,
                    std::optional<Second>& selectedSecond, SetUp setUp, Reapply reapply)
{
    // Has to be set before setUp() runs, which builds the status row from the selected top tab.
    selectedTop = tab;
    // The value is copied before setUp() because that call may fill in an empty selection, after
    // which it would look as if the user had chosen a status.
    const QString remembered = selectedSecond ? selectedSecond->value : QString();
    setUp();
    // With no earlier status, setUp() has already picked the first tab of the row and filtered for
    // it where its channel is shown, so nothing is left to do.
    if (remembered.isEmpty())
        return;
    // The tab is taken from the new row even when its value is the same, so the selection belongs
    // to the kind now shown. A status the new kind lacks gives way to the row's first tab.
    if (auto same = rows::tabWithValue(seconds, remembered))
        selectedSecond = *same;
    else if (!seconds.empty())
        selectedSecond = seconds[0];
    // The filtering inside setUp() still used the old status, so it is repeated now that the
    // selection is final.
    reapply();
}

} // namespace

void OrderWorkflowListingMobController::handleClick(const OnlineOrdersTabTopStatus& tab)
{
    mobBoardTapTop(
        tab, selectedOnlineTopTab, onlineSecondLevelTabs, selectedOnlineSecondLevelTab, [this] { setUpOnlineSecondLevelTabs(); },
        [this] { workflowReloadListingForTabChange(); });
    redraw();
}

void OrderWorkflowListingMobController::handleClick(const OfflineOrdersTabTopStatus& tab)
{
    mobBoardTapTop(
        tab, selectedOfflineTopTab, offlineSecondLevelTabs, selectedOfflineSecondLevelTab,
        [this] { setUpOfflineSecondLevelTabs(); }, [this] { workflowReloadListingForTabChange(); });
    redraw();
}

// The overload follows the tab's type, so an online tab can only change the online selection. A
// status tap leaves both rows as they are and changes just the selection under the same top tab.
void OrderWorkflowListingMobController::handleClick(const OnlineOrdersTabSecondLevelStatus& tab)
{
    selectedOnlineSecondLevelTab = tab;
    redraw();
    workflowReloadListingForTabChange();
}

void OrderWorkflowListingMobController::handleClick(const OfflineOrdersTabSecondLevelStatus& tab)
{
    selectedOfflineSecondLevelTab = tab;
    redraw();
    workflowReloadListingForTabChange();
}

// Returns copies in the common tab type, so the view can draw either channel with the same code;
// changing them does not affect the rows.
std::vector<TabStatus> OrderWorkflowListingMobController::secondLevelTabs() const
{
    if (selectedOrderType.value() == OrderChannel::online)
        return std::vector<TabStatus>(onlineSecondLevelTabs.begin(), onlineSecondLevelTabs.end());
    return std::vector<TabStatus>(offlineSecondLevelTabs.begin(), offlineSecondLevelTabs.end());
}

int OrderWorkflowListingMobController::topTabIndex() const
{
    return selectedOrderType.value() == OrderChannel::online ? onlineTopTabIndex() : offlineTopTabIndex();
}

int OrderWorkflowListingMobController::secondLevelTabIndex() const
{
    return selectedOrderType.value() == OrderChannel::online ? onlineSecondLevelTabIndex() : offlineSecondLevelTabIndex();
}

namespace {

// Hands the tab at `index` of the kind shown (online or offline) to `click`, as that kind's tab;
// an index outside the list does nothing.
template <typename OnlineTab, typename OfflineTab, typename OnlineTabs, typename OfflineTabs, typename Click>
void clickTabAt(int index, bool online, const OnlineTabs& onlineTabs, const OfflineTabs& offlineTabs, Click click)
{
    // Negative positions are turned away before the cast to an unsigned size, where -1 would
    // become a huge number.
    if (index < 0)
        return;
    const auto at = size_t(index);
    if (online) {
        // The tab is handed over as a copy, so the click may replace the row without its argument
        // being lost.
        if (at < onlineTabs.size())
            click(OnlineTab(onlineTabs[at]));
    } else if (at < offlineTabs.size()) {
        click(OfflineTab(offlineTabs[at]));
    }
}

} // namespace

void OrderWorkflowListingMobController::tapTopAt(int index)
{
    // The generic lambda keeps the tab's own type, which is what selects the matching
    // handleClick() overload.
    clickTabAt<OnlineOrdersTabTopStatus, OfflineOrdersTabTopStatus>(index, selectedOrderType.value() == OrderChannel::online, onlineTopTabs,
                                                                    offlineTopTabs,
                                                                    [this](const auto& tab) { handleClick(tab); });
}

void OrderWorkflowListingMobController::tapSecondLevelAt(int index)
{
    clickTabAt<OnlineOrdersTabSecondLevelStatus, OfflineOrdersTabSecondLevelStatus>(
        index, selectedOrderType.value() == OrderChannel::online, onlineSecondLevelTabs, offlineSecondLevelTabs,
        [this](const auto& tab) { handleClick(tab); });
}

QStringList OrderWorkflowListingMobController::shownStatuses() const
{
    QStringList statuses;
    // "All" is a filter choice and not a status to look orders up by, so it is left out of the
    // list used for counting.
    for (const TabStatus& tab : secondLevelTabs())
        if (tab.value != order_workflow_listing::kOptionAll)
            statuses.append(tab.value);
    return statuses;
}

// Counts from the session's moved orders and not from the loaded listing, so the search text and
// the page do not change the result. An order is counted once for each given status it is held
// under.
int OrderWorkflowListingMobController::movedOrdersCount(const QStringList& statuses, const QString& kind) const
{
    const OnlineOfflineOrdersAfterPlacedUtil& placed = Session::placedOrders();
    const auto& moved = selectedOrderType.value() == OrderChannel::online ? placed.onlineOrderMaps : placed.offlineOrderMap;
    const OrderWorkflowDateRange range = workflowCurrentDateRange();
    const QDateTime start = range.start.toUTC();
    const QDateTime end = range.end.toUTC();
    int count = 0;
    for (const QString& status : statuses) {
        const auto it = moved.find(status);
        // A status nobody has moved an order to has no entry and simply adds nothing.
        if (it == moved.end())
            continue;
        // Empty pointers are skipped. If two orders of one kind and one of another lie within the
        // period, asking for the first kind gives 2 and asking for "All" gives 3.
        for (const auto& order : it->second)
            if (order && order_workflow_listing::isWithinDateRange(order->createdDate, end, start)
                && (kind == order_workflow_listing::kOptionAll || order->deliveryType == kind))
                ++count;
    }
    return count;
}

QString OrderWorkflowListingMobController::topTabText(const TabStatus& tab) const
{
    // The selected status plays no part here: a kind's count covers the whole status row, so it
    // stays the same while the user moves between statuses.
    return mobBoardTabText(tab.resId, movedOrdersCount(shownStatuses(), tab.value));
}

QString OrderWorkflowListingMobController::secondLevelTabText(const TabStatus& tab) const
{
    // With no kind selected the count covers all kinds. With one selected, each status counts only
    // the orders of that kind, so these numbers change with the top tab.
    const QString kind = workflowActiveDeliveryTabValue().value_or(order_workflow_listing::kOptionAll);
    const QStringList statuses = tab.value == order_workflow_listing::kOptionAll ? shownStatuses() : QStringList{tab.value};
    return mobBoardTabText(tab.resId, movedOrdersCount(statuses, kind));
}

int OrderWorkflowListingMobController::topTabUnread(const TabStatus& tab) const
{
    return mobBoardUnread(workflowTabUnreadBadgeForTopDelivery(tab.value));
}

int OrderWorkflowListingMobController::secondLevelTabUnread(const TabStatus& tab) const
{
    return mobBoardUnread(workflowTabUnreadBadgeForSecondLevel(tab.value));
}

// Opens a copy of the tapped order and waits for its screen to close, then decides whether to load
// again. The item is taken by value because the coroutine can outlive the caller's argument.
QCoro::Task<void> OrderWorkflowListingMobController::onClick(WorkflowViewOrder item)
{
    const SharedOrder listed = listedOrder(item);
    // An order that is no longer in the listing opens nothing and leaves its notification and the
    // flags alone.
    if (!listed)
        co_return;
    // The order screen works on its own copy; the listed order changes only by a new load.
    Order opened = *listed;
    // Done before the first wait, so the notification is dealt with even if loading the full order
    // fails.
    deleteNotificationForOrder(opened);
    // Taken while the controller certainly exists; both waits below are bound to it, since the
    // code after them uses members again.
    const auto life = lifeToken();
    // The loader is optional: without one the screen opens with the data the listing already had.
    if (auto loader = fw::Registry::instance().find<OrderDetailLoader>()) {
        auto hydrate = loader->ensureFullAny(opened, true);
        opened = co_await fw::guarded(life, std::move(hydrate));
    }
    auto open = board().openOrderScreen(std::move(opened));
    const std::optional<jsonio::JsonMap> result = co_await fw::guarded(life, std::move(open));
    qCDebug(lcBusiness) << "****************result" << (result ? boost::json::serialize(result->get()).c_str() : "none");
    // Cleared before the refresh below, so that load keeps the tabs the user is on and does not
    // jump back to those of the notification.
    applyInfoTabs = false;
    // Only a value of exactly true under "result" causes a load; no result, a missing key or any
    // other value just brings the badges up to date.
    if (result && jsonio::readExactlyTrue(jsonio::find(result->get(), "result")))
        refreshOrderListingFromServer();
    else
        workflowSyncBadgesFromRealtime();
}

int OrderWorkflowListingMobController::channelIndex() const
{
    const auto& channels = workflowChannels();
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].first == selectedOrderType.value())
            return int(i);
    // A type that is not among the channels gives the first position, so the view always has one
    // to mark.
    return 0;
}

void OrderWorkflowListingMobController::filterList()
{
    workflowApplyListingSearchAndTabs();
    redraw();
}

void OrderWorkflowListingMobController::onDateFilterSelected(const QString& key)
{
    workflowOnDateFilterSelected(key);
}

void OrderWorkflowListingMobController::updateNotificationCounter()
{
    // The counts are read from the shared listeners on each call, and both are set before the
    // redraw so that the view finds the new numbers.
    auto listeners = OrderWorkflowRealtimeListeners::instance();
    onlineNotificationCount.set(QString::number(listeners->getOnlineCount()));
    offlineNotificationCount.set(QString::number(listeners->getOfflineCount()));
    redraw();
}

// The number itself means nothing; it grows by one so that each call sets a value different from
// the last and is seen as a change.
void OrderWorkflowListingMobController::redraw()
{
    viewRevision.set(viewRevision.value() + 1);
}
