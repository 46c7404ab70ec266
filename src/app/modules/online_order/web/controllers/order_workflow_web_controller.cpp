/*
 * Drives the tab rows, the status tab search, the unread counters and the order panel of the
 * desktop board. Online and offline orders keep separate but parallel tab sets; shared templates
 * do the work and selectedOrderType picks the set. A top tab click rebuilds the second row,
 * settles which status tab is selected and reloads the listing. A row click shows a copy of the
 * listed order in the panel at once, then replaces it with the fuller order when a loader is
 * registered.
 */
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/online_order/shared/controllers/workflow_tab_rows.h"
#include "framework/async.h"
#include "framework/registry.h"

#include <algorithm>

namespace rows = workflow_tab_rows;

OrderWorkflowWebController::OrderWorkflowWebController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                                       std::shared_ptr<OrderWorkflowBoardPort> board, std::any routeArguments)
    : OrderWorkflowBoardController(std::move(screen), std::move(board), std::move(routeArguments),
                                   QStringLiteral("orderWorkflowWeb"), true)
{}

void OrderWorkflowWebController::clearSearches()
{
    OrderWorkflowBoardController::clearSearches();
    statusSearchTextController.text.set(QString());
}

// Applies the tabs named by a notification link. Once a channel has been chosen the link no longer
// moves anything. A link without a type keeps the current order type, and one without a parent
// stops after the type.
void OrderWorkflowWebController::selectLinkedTabs()
{
    const NotificationTabs linked = notificationTabs();
    const QString& type = linked.type;
    const QString& parent = linked.parent;
    const QString& sub = linked.sub;
    if (!type.isEmpty() && !channelChosen())
        selectedOrderType.set(resolveWorkflowOrderType(type));
    if (parent.isEmpty() || channelChosen())
        return;
    const auto link = [&](auto& tops, auto& selectedTop, const auto& map, auto& seconds, auto& selectedSecond, auto fallback) {
        rows::followLink(tops, selectedTop, map, seconds, selectedSecond, fallback, parent, sub);
        const int top = rows::indexOfValue(tops, parent);
        if (top < 0)
            return;
        // The status tab's position once the row is set up ("All" in front).
        selectTabByIndex(selectedOrderType.value(), top, 0);
        // Looked up only after the first selectTabByIndex, because the index must match the row as
        // it stands then. An empty sub gives 0, and a sub that no tab carries gives -1, which max
        // raises to 0, the first tab.
        const int status = sub.isEmpty() ? 0 : std::max(0, rows::indexOfValue(seconds, sub));
        selectTabByIndex(selectedOrderType.value(), top, status);
    };
    if (selectedOrderType.value() == OrderChannel::online)
        link(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabsMap, onlineSecondLevelTabs, selectedOnlineSecondLevelTab,
             &OrderWorkflowBaseController::getOnlineOrdersTabTopStatus);
    else if (selectedOrderType.value() == OrderChannel::offline)
        link(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs,
             selectedOfflineSecondLevelTab, &OrderWorkflowBaseController::getOfflineOrdersTabTopStatus);
}

// Fills the second row for the selected top tab, and does nothing while no top tab is selected. An
// existing status selection is kept even if the new row lacks it; boardClickTop corrects that
// afterwards.
template <typename Top, typename Second>
void OrderWorkflowWebController::setUpSecondLevel(const fw::RxList<Top>& tops, const std::optional<Top>& selectedTop,
                                                  const std::map<QString, std::vector<Second>>& map, fw::RxList<Second>& seconds,
                                                  std::optional<Second>& selectedSecond)
{
    if (!selectedTop)
        return;
    const std::vector<Second> row = rows::secondLevelRow(tops, selectedTop->value, map);
    seconds.set(row);
    seconds.refresh();
    if (!row.empty() && !selectedSecond)
        selectedSecond = row.front();
    if (selectedSecond)
        workflowReloadListingForTabChange();
    // The visible tabs are derived from the row just set, so the current search text has to be
    // applied again.
    filterStatusTabList(statusSearchTextController.text.value());
    updateNotificationCounter();
}

void OrderWorkflowWebController::setUpOnlineSecondLevelTabs()
{
    setUpSecondLevel(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabsMap, onlineSecondLevelTabs,
                     selectedOnlineSecondLevelTab);
}

void OrderWorkflowWebController::setUpOfflineSecondLevelTabs()
{
    setUpSecondLevel(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs,
                     selectedOfflineSecondLevelTab);
}

// Matches the query against each tab's resId, not its value; a query of blanks is trimmed to empty
// and keeps the whole row. The selection is not touched, so a selected tab can be filtered out of
// view and stay selected.
void OrderWorkflowWebController::filterStatusTabList(const QString& text)
{
    const QString query = text.trimmed();
    const auto filter = [&](const auto& all, auto& visible) {
        std::decay_t<decltype(all.value())> kept;
        for (const auto& tab : all)
            if (query.isEmpty() || matchesSearchQuery(query, tab.resId))
                kept.push_back(tab);
        visible.set(std::move(kept));
    };
    if (selectedOrderType.value() == OrderChannel::online)
        filter(onlineSecondLevelTabs, visibleOnlineStatusTabs);
    else
        filter(offlineSecondLevelTabs, visibleOfflineStatusTabs);
}

namespace {

template <typename Top, typename Second, typename SetUp>
void boardClickTop(const Top& tab, std::optional<Top>& selectedTop, fw::RxList<Second>& seconds,
                   std::optional<Second>& selectedSecond, fw::Rx<QString>& title, SetUp setUp,
                   const std::function<void()>& reapply)
{
    // Clicking the selected tab again is ignored only while its second row is filled; with an
    // empty row the click goes on and sets the row up again.
    if (selectedTop && selectedTop->value == tab.value && !seconds.empty())
        return;
    title.set(QString());
    selectedTop = tab;
    // Saved before setUp, which picks a first tab itself when none is selected.
    const QString remembered = selectedSecond ? selectedSecond->value : QString();
    setUp();
    // The status is carried over by value. With b selected, a new row of x, b keeps b, taken from
    // the new row, while a row of x, y falls back to x. An empty row leaves the selection as it
    // was.
    if (!remembered.isEmpty()) {
        if (auto same = rows::tabWithValue(seconds, remembered))
            selectedSecond = *same;
        else if (!seconds.empty())
            selectedSecond = seconds[0];
    }
    // setUp may already have reloaded while the selection still belonged to the previous row, so
    // the listing is reloaded once the selection is settled.
    reapply();
}

template <typename Second>
void boardClickSecond(const Second& tab, std::optional<Second>& selectedSecond, fw::Rx<QString>& title,
                      const std::function<void()>& reapply)
{
    // Returning before the title is emptied means that clicking the current status tab neither
    // reloads the listing nor clears the title of the open order.
    if (selectedSecond && selectedSecond->value == tab.value)
        return;
    title.set(QString());
    selectedSecond = tab;
    reapply();
}

} // namespace

void OrderWorkflowWebController::handleClick(const OnlineOrdersTabTopStatus& tab)
{
    boardClickTop(
        tab, selectedOnlineTopTab, onlineSecondLevelTabs, selectedOnlineSecondLevelTab, selectedOrderTitle,
        [this] { setUpOnlineSecondLevelTabs(); }, [this] { workflowReloadListingForTabChange(); });
    // Raised even when boardClickTop ignored the click, so watchers of the revision run after
    // every click.
    unreadRevision.set(unreadRevision.value() + 1);
}

void OrderWorkflowWebController::handleClick(const OfflineOrdersTabTopStatus& tab)
{
    boardClickTop(
        tab, selectedOfflineTopTab, offlineSecondLevelTabs, selectedOfflineSecondLevelTab, selectedOrderTitle,
        [this] { setUpOfflineSecondLevelTabs(); }, [this] { workflowReloadListingForTabChange(); });
    unreadRevision.set(unreadRevision.value() + 1);
}

void OrderWorkflowWebController::handleClick(const OnlineOrdersTabSecondLevelStatus& tab)
{
    boardClickSecond(tab, selectedOnlineSecondLevelTab, selectedOrderTitle, [this] { workflowReloadListingForTabChange(); });
    unreadRevision.set(unreadRevision.value() + 1);
}

void OrderWorkflowWebController::handleClick(const OfflineOrdersTabSecondLevelStatus& tab)
{
    boardClickSecond(tab, selectedOfflineSecondLevelTab, selectedOrderTitle, [this] { workflowReloadListingForTabChange(); });
    unreadRevision.set(unreadRevision.value() + 1);
}

namespace {

// Hands the tab of `value` among the kind shown (online or offline) to `click`; a value no tab
// has does nothing.
template <typename OnlineTabs, typename OfflineTabs, typename Click>
void clickTabWithValue(const QString& value, bool online, const OnlineTabs& onlineTabs, const OfflineTabs& offlineTabs,
                       Click click)
{
    if (online) {
        if (auto tab = rows::tabWithValue(onlineTabs, value))
            click(*tab);
    } else if (auto tab = rows::tabWithValue(offlineTabs, value)) {
        click(*tab);
    }
}

} // namespace

void OrderWorkflowWebController::clickStatusValue(const QString& value)
{
    // Searches the full second rows, not the filtered ones, so a tab hidden by the status search
    // can still be chosen. The generic lambda lets the tab's type pick the matching handleClick
    // overload.
    clickTabWithValue(value, selectedOrderType.value() == OrderChannel::online, onlineSecondLevelTabs, offlineSecondLevelTabs,
                      [this](const auto& tab) { handleClick(tab); });
}

void OrderWorkflowWebController::clickTopValue(const QString& value)
{
    clickTabWithValue(value, selectedOrderType.value() == OrderChannel::online, onlineTopTabs, offlineTopTabs,
                      [this](const auto& tab) { handleClick(tab); });
}

// Returns a new vector of the common TabStatus type, so callers need not know which order kind is
// shown. Any type other than online reads the offline tabs.
std::vector<TabStatus> OrderWorkflowWebController::visibleStatusTabs() const
{
    if (selectedOrderType.value() == OrderChannel::online)
        return std::vector<TabStatus>(visibleOnlineStatusTabs.begin(), visibleOnlineStatusTabs.end());
    return std::vector<TabStatus>(visibleOfflineStatusTabs.begin(), visibleOfflineStatusTabs.end());
}

std::optional<TabStatus> OrderWorkflowWebController::selectedStatusTab() const
{
    if (selectedOrderType.value() == OrderChannel::online)
        return selectedOnlineSecondLevelTab ? std::optional<TabStatus>(*selectedOnlineSecondLevelTab) : std::nullopt;
    return selectedOfflineSecondLevelTab ? std::optional<TabStatus>(*selectedOfflineSecondLevelTab) : std::nullopt;
}

std::optional<TabStatus> OrderWorkflowWebController::selectedTopTab() const
{
    if (selectedOrderType.value() == OrderChannel::online)
        return selectedOnlineTopTab ? std::optional<TabStatus>(*selectedOnlineTopTab) : std::nullopt;
    return selectedOfflineTopTab ? std::optional<TabStatus>(*selectedOfflineTopTab) : std::nullopt;
}

QCoro::Task<void> OrderWorkflowWebController::onClick(WorkflowViewOrder row)
{
    // A row whose order is no longer found in the listing opens nothing and leaves the counters
    // alone.
    const SharedOrder listed = listedOrder(row);
    if (!listed)
        co_return;
    deleteNotificationForOrder(*listed);
    updateNotificationCounter();
    // The panel works on its own copy; the listing's order stays as listed.
    Order copy = *listed;
    auto open = openOrderInRightPanel(std::move(copy));
    co_await fw::guarded(lifeToken(), std::move(open));
}

// Shows the order in two stages: the listed copy straight away with the loading flag up, then the
// loader's result. The opened order is copied into the panel, not moved, because the title and the
// loader still read it.
QCoro::Task<void> OrderWorkflowWebController::openOrderInRightPanel(Order opened)
{
    // Each opening takes a new ticket. If A is tapped and then B while A is loading, A's ticket is
    // stale when its load returns, so A's order is dropped.
    auto ticket = m_openGuard.next();
    order = opened;
    selectedOrderTitle.set(QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(opened.serialNo));
    isPanelLoading.set(true);
    openedOrderRevision.set(openedOrderRevision.value() + 1);
    // Without a registered loader the panel keeps the listed order and goes straight on to the
    // badges.
    if (auto loader = fw::Registry::instance().find<OrderDetailLoader>()) {
        auto hydrate = loader->ensureFullAny(opened, false);
        Order full = co_await fw::guarded(lifeToken(), std::move(hydrate));
        // The loading flag is left up on this path, since the later call lowers it when its own
        // order is in place.
        if (!ticket.isCurrent())
            co_return; // a later tap owns the panel now
        order = std::move(full);
        // The second rise of the revision for one opening tells watchers that the order was
        // replaced after the first.
        openedOrderRevision.set(openedOrderRevision.value() + 1);
    }
    workflowSyncBadgesFromRealtime();
    isPanelLoading.set(false);
}

// The text passed in is not used; the listing's search and tab selection are applied together in
// one pass.
void OrderWorkflowWebController::filterList(const QString&)
{
    workflowApplyListingSearchAndTabs();
}

void OrderWorkflowWebController::refreshOrderListing()
{
    refreshOrderListingFromServer();
}

void OrderWorkflowWebController::updateNotificationCounter()
{
    auto listeners = OrderWorkflowRealtimeListeners::instance();
    onlineUnreadTotal.set(listeners->getOnlineCount());
    offlineUnreadTotal.set(listeners->getOfflineCount());
    // The revision rises even when both totals are unchanged, for example when one unread order
    // replaces another, so its watchers still run.
    unreadRevision.set(unreadRevision.value() + 1);
}

// Only the title is emptied, as on a tab change. The order stays in place, and a load under way
// keeps its ticket and still finishes.
void OrderWorkflowWebController::dismissRightPanelForNarrowLayout()
{
    selectedOrderTitle.set(QString());
}
