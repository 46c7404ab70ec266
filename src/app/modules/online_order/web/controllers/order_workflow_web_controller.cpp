#include "app/modules/online_order/shared/controllers/workflow_tab_rows.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/session/business_context.h"
#include "app/core/utils/app_utils.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

#include <algorithm>
#include <set>

namespace {

template <typename Tab>
std::vector<TabStatus> boardPlain(const std::vector<Tab>& tabs)
{
    return std::vector<TabStatus>(tabs.begin(), tabs.end());
}

template <typename Tab>
int boardIndexOfValue(const fw::RxList<Tab>& row, const QString& value)
{
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i].value == value)
            return int(i);
    return -1;
}

template <typename Tab>
std::optional<Tab> boardTabWithValue(const fw::RxList<Tab>& row, const QString& value)
{
    const int at = boardIndexOfValue(row, value);
    return at < 0 ? std::nullopt : std::optional<Tab>(row[size_t(at)]);
}

} // namespace

OrderWorkflowWebController::OrderWorkflowWebController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                                       std::shared_ptr<OrderWorkflowBoardPort> board, std::any routeArguments)
    : OrderWorkflowListingMixin(std::move(screen)),
      m_board(std::move(board)),
      m_arguments(std::move(routeArguments))
{}

void OrderWorkflowWebController::onInit()
{
    OrderWorkflowListingMixin::onInit();
    resetBoard();
}

void OrderWorkflowWebController::resetBoard()
{
    isLoading.set(true);
    searchTextController.text.set(QString());
    statusSearchTextController.text.set(QString());
    initTabsData();
    workflowLoadSavedDateFilter();
    // The till's orders first; a channel the user chose stays when the board starts again.
    if (!m_channelChosen)
        selectedOrderType.set(QStringLiteral("OFFLINE"));
    syncStatusSidePanelVisibility();
    // Replaces any earlier subscription, so a restart after the tab settings holds one.
    workflowListenForRefreshes();
}

void OrderWorkflowWebController::onReady()
{
    OrderWorkflowListingMixin::onReady();
    fw::spawn(ready(), QStringLiteral("orderWorkflowWeb.ready"));
}

QCoro::Task<void> OrderWorkflowWebController::ready()
{
    const Business business = BusinessContext::getDefaultBusiness();
    if (!screen().hasTaskPermission(kOrdersView, business)) {
        const QString own = screen().taskRefusalText(kOrdersView, business);
        fw::toastError(own.isEmpty() ? TranslationKeys::textOperationNotAllowed() : own);
        isLoading.set(false);
        // Opened first (nothing behind it), going back would leave the user on an empty board.
        if (m_board->canGoBack()) {
            m_board->goBack();
        } else {
            auto move = m_board->moveToDashboard();
            co_await fw::guarded(lifeToken(), std::move(move));
        }
        co_return;
    }
    if (const auto flag = fw::argValue<bool>(m_arguments, QStringLiteral("fromSplash")))
        fromSplash = *flag;
    if (fromSplash) {
        if (const auto* map = std::any_cast<fw::ArgMap>(&m_arguments); map && map->count(QStringLiteral("info"))) {
            const std::any& raw = map->at(QStringLiteral("info"));
            if (const auto* asMap = std::any_cast<jsonio::JsonMap>(&raw))
                info = *asMap;
            else
                qCWarning(lcBusiness).noquote() << "Exception while parsing 137>> the notification's details are not a map";
        } else {
            info = jsonio::JsonMap();
        }
    }
    auto load = fetchCompanies(true);
    co_await fw::guarded(lifeToken(), std::move(load));
}

QCoro::Task<void> OrderWorkflowWebController::fetchCompanies(bool fromReady)
{
    isLoading.set(true);
    isInitialListingLoad = true;
    const auto life = lifeToken();
    if (fromReady)
        if (const auto* id = jsonio::find(info.get(), "businessId")) {
            auto apply = setBusinessAsDefault(jsonio::readTrimmedText(id));
            co_await fw::guarded(life, std::move(apply));
        }
    if (fromSplash)
        selectLinkedTabs();
    try {
        setUpTabs();
    } catch (const std::exception& error) {
        qCWarning(lcBusiness).noquote() << "OrderWorkflowWeb: setUpTabs failed: " << error.what();
    }
    auto load = loadWorkflowListingCatalogFromServer(true);
    co_await fw::guarded(life, std::move(load));
    isInitialListingLoad = false;
    isLoading.set(false);
}

void OrderWorkflowWebController::selectLinkedTabs()
{
    const QString type = jsonio::readTrimmedText(jsonio::find(info.get(), "type"));
    const QString parent = jsonio::readTrimmedText(jsonio::find(info.get(), "parentTab"));
    const QString sub = jsonio::readTrimmedText(jsonio::find(info.get(), "subTab"));
    if (!type.isEmpty() && !m_channelChosen)
        selectedOrderType.set(resolveWorkflowOrderType(type));
    if (parent.isEmpty() || m_channelChosen)
        return;
    const auto link = [&](auto& tops, auto& selectedTop, const auto& map, auto& seconds, auto& selectedSecond, auto fallback) {
        selectedTop = fallback(tops, parent);
        const auto found = map.find(selectedTop->value);
        seconds.set(found == map.end() ? std::decay_t<decltype(seconds.value())>{} : found->second);
        if (!sub.isEmpty())
            if (auto tab = boardTabWithValue(seconds, sub))
                selectedSecond = *tab;
        const int top = boardIndexOfValue(tops, parent);
        if (top < 0)
            return;
        // The status tab's position once the row is set up ("All" in front).
        selectTabByIndex(selectedOrderType.value(), top, 0);
        const int status = sub.isEmpty() ? 0 : std::max(0, boardIndexOfValue(seconds, sub));
        selectTabByIndex(selectedOrderType.value(), top, status);
    };
    if (selectedOrderType.value() == QLatin1String("ONLINE"))
        link(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabsMap, onlineSecondLevelTabs, selectedOnlineSecondLevelTab,
             &OrderWorkflowBaseController::getOnlineOrdersTabTopStatus);
    else if (selectedOrderType.value() == QLatin1String("OFFLINE"))
        link(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs,
             selectedOfflineSecondLevelTab, &OrderWorkflowBaseController::getOfflineOrdersTabTopStatus);
}

void OrderWorkflowWebController::setUpTabs()
{
    syncStatusSidePanelVisibility();
    if (selectedOrderType.value() == QLatin1String("ONLINE")) {
        onlineTopTabs.refresh();
        if (!onlineTopTabs.empty() && !selectedOnlineTopTab)
            selectedOnlineTopTab = onlineTopTabs[0];
        setUpOnlineSecondLevelTabs();
    } else {
        offlineTopTabs.refresh();
        if (!offlineTopTabs.empty() && !selectedOfflineTopTab)
            selectedOfflineTopTab = offlineTopTabs[0];
        setUpOfflineSecondLevelTabs();
    }
    updateNotificationCounter();
}

template <typename Top, typename Second>
void OrderWorkflowWebController::setUpSecondLevel(const fw::RxList<Top>& tops, const std::optional<Top>& selectedTop,
                                                  const std::map<QString, std::vector<Second>>& map, fw::RxList<Second>& seconds,
                                                  std::optional<Second>& selectedSecond)
{
    if (!selectedTop)
        return;
    const std::vector<Second> row = workflow_tab_rows::secondLevelRow(tops, selectedTop->value, map);
    seconds.set(row);
    seconds.refresh();
    if (!row.empty() && !selectedSecond)
        selectedSecond = row.front();
    if (selectedSecond)
        workflowReloadListingForTabChange();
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
    if (selectedOrderType.value() == QLatin1String("ONLINE"))
        filter(onlineSecondLevelTabs, visibleOnlineStatusTabs);
    else
        filter(offlineSecondLevelTabs, visibleOfflineStatusTabs);
}

void OrderWorkflowWebController::selectTabByIndex(const QString& channel, int topIndex, int statusIndex)
{
    const auto select = [&](auto& tops, auto& selectedTop, auto& seconds, auto& selectedSecond, auto setUp) {
        if (topIndex < 0 || size_t(topIndex) >= tops.size())
            return;
        selectedTop = tops[size_t(topIndex)];
        (this->*setUp)();
        if (statusIndex >= 0 && size_t(statusIndex) < seconds.size())
            selectedSecond = seconds[size_t(statusIndex)];
        else if (!seconds.empty())
            selectedSecond = seconds[0];
        workflowReloadListingForTabChange();
    };
    if (channel == QLatin1String("ONLINE"))
        select(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabs, selectedOnlineSecondLevelTab,
               &OrderWorkflowWebController::setUpOnlineSecondLevelTabs);
    else if (channel == QLatin1String("OFFLINE"))
        select(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabs, selectedOfflineSecondLevelTab,
               &OrderWorkflowWebController::setUpOfflineSecondLevelTabs);
}

namespace {

template <typename Top, typename Second, typename SetUp>
void boardClickTop(const Top& tab, std::optional<Top>& selectedTop, fw::RxList<Second>& seconds,
                   std::optional<Second>& selectedSecond, fw::Rx<QString>& title, SetUp setUp,
                   const std::function<void()>& reapply)
{
    if (selectedTop && selectedTop->value == tab.value && !seconds.empty())
        return;
    title.set(QString());
    selectedTop = tab;
    const QString remembered = selectedSecond ? selectedSecond->value : QString();
    setUp();
    if (!remembered.isEmpty()) {
        if (auto same = boardTabWithValue(seconds, remembered))
            selectedSecond = *same;
        else if (!seconds.empty())
            selectedSecond = seconds[0];
    }
    reapply();
}

template <typename Second>
void boardClickSecond(const Second& tab, std::optional<Second>& selectedSecond, fw::Rx<QString>& title,
                      const std::function<void()>& reapply)
{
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

void OrderWorkflowWebController::clickStatusValue(const QString& value)
{
    if (selectedOrderType.value() == QLatin1String("ONLINE")) {
        if (auto tab = boardTabWithValue(onlineSecondLevelTabs, value))
            handleClick(*tab);
    } else if (auto tab = boardTabWithValue(offlineSecondLevelTabs, value)) {
        handleClick(*tab);
    }
}

void OrderWorkflowWebController::clickTopValue(const QString& value)
{
    if (selectedOrderType.value() == QLatin1String("ONLINE")) {
        if (auto tab = boardTabWithValue(onlineTopTabs, value))
            handleClick(*tab);
    } else if (auto tab = boardTabWithValue(offlineTopTabs, value)) {
        handleClick(*tab);
    }
}

std::vector<TabStatus> OrderWorkflowWebController::visibleStatusTabs() const
{
    return selectedOrderType.value() == QLatin1String("ONLINE") ? boardPlain(visibleOnlineStatusTabs.value())
                                                                : boardPlain(visibleOfflineStatusTabs.value());
}

std::optional<TabStatus> OrderWorkflowWebController::selectedStatusTab() const
{
    if (selectedOrderType.value() == QLatin1String("ONLINE"))
        return selectedOnlineSecondLevelTab ? std::optional<TabStatus>(*selectedOnlineSecondLevelTab) : std::nullopt;
    return selectedOfflineSecondLevelTab ? std::optional<TabStatus>(*selectedOfflineSecondLevelTab) : std::nullopt;
}

std::vector<TabStatus> OrderWorkflowWebController::topTabs() const
{
    return selectedOrderType.value() == QLatin1String("ONLINE") ? boardPlain(onlineTopTabs.value())
                                                                : boardPlain(offlineTopTabs.value());
}

std::optional<TabStatus> OrderWorkflowWebController::selectedTopTab() const
{
    if (selectedOrderType.value() == QLatin1String("ONLINE"))
        return selectedOnlineTopTab ? std::optional<TabStatus>(*selectedOnlineTopTab) : std::nullopt;
    return selectedOfflineTopTab ? std::optional<TabStatus>(*selectedOfflineTopTab) : std::nullopt;
}

QCoro::Task<void> OrderWorkflowWebController::onClick(WorkflowViewOrder row)
{
    const auto found = workflowOrdersById.find(row.id);
    if (found == workflowOrdersById.end() || !found->second)
        co_return;
    deleteNotificationForOrder(*found->second);
    // The panel works on its own copy; the listing's order stays as listed.
    Order copy = *found->second;
    auto open = openOrderInRightPanel(std::move(copy));
    co_await fw::guarded(lifeToken(), std::move(open));
}

QCoro::Task<void> OrderWorkflowWebController::openOrderInRightPanel(Order opened)
{
    auto ticket = m_openGuard.next();
    order = opened;
    selectedOrderTitle.set(QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(opened.serialNo));
    isPanelLoading.set(true);
    openedOrderRevision.set(openedOrderRevision.value() + 1);
    if (auto loader = fw::Registry::instance().find<OrderDetailLoader>()) {
        auto hydrate = loader->ensureFullAny(opened, false);
        Order full = co_await fw::guarded(lifeToken(), std::move(hydrate));
        if (!ticket.isCurrent())
            co_return; // a later tap owns the panel now
        order = std::move(full);
        openedOrderRevision.set(openedOrderRevision.value() + 1);
    }
    workflowSyncBadgesFromRealtime();
    isPanelLoading.set(false);
}

void OrderWorkflowWebController::deleteNotificationForOrder(const Order& opened)
{
    const QString key = QString::number(opened.serialNo);
    auto listeners = OrderWorkflowRealtimeListeners::instance();
    const auto& all = listeners->allOnlineOfflineOrdersMaps();
    if (const auto found = all.find(key); found != all.end())
        listeners->deleteOnlineOfflineNotificationWithoutWait(found.value());
    else
        listeners->purgeLocalUnreadHighlightForOrderNo(key);
    updateNotificationCounter();
}

bool OrderWorkflowWebController::shouldHighlightListingOrder(const WorkflowViewOrder& row) const
{
    return OrderWorkflowRealtimeListeners::instance()->hasUnreadNotificationForOrder(selectedOrderType.value(),
                                                                                     QString::number(row.orderNo));
}

void OrderWorkflowWebController::filterList(const QString&)
{
    workflowApplyListingSearchAndTabs();
}

void OrderWorkflowWebController::selectChannel(const QString& channel)
{
    if ((channel != QLatin1String("ONLINE") && channel != QLatin1String("OFFLINE")) || selectedOrderType.value() == channel)
        return;
    m_channelChosen = true;
    selectedOrderTitle.set(QString());
    selectedOrderType.set(channel);
    setUpTabs();
    // The loaded orders are of the other channel: the new one is read.
    refreshOrderListingFromServer();
}

void OrderWorkflowWebController::refetchWithDateRange()
{
    fw::spawn(fetchCompanies(false), QStringLiteral("orderWorkflowWeb.refetch"));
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
    unreadRevision.set(unreadRevision.value() + 1);
}

QCoro::Task<void> OrderWorkflowWebController::navigateToTabSettings()
{
    auto open = m_board->openTabSettings();
    const bool saved = co_await fw::guarded(lifeToken(), std::move(open));
    if (!saved)
        co_return;
    resetBoard();
    auto again = ready();
    co_await fw::guarded(lifeToken(), std::move(again));
}

QCoro::Task<void> OrderWorkflowWebController::handleBackClicked(std::any)
{
    if (fromSplash) {
        auto move = m_board->moveToDashboard();
        co_await fw::guarded(lifeToken(), std::move(move));
        co_return;
    }
    m_board->goBack();
}

void OrderWorkflowWebController::dismissRightPanelForNarrowLayout()
{
    selectedOrderTitle.set(QString());
}

void OrderWorkflowWebController::syncStatusSidePanelVisibility()
{
    const bool online = selectedOrderType.value() == QLatin1String("ONLINE");
    showOnlineTopTabs.set(online);
    showOnlineSecondLevelTabs.set(online);
    showOfflineTopTabs.set(!online);
    showOfflineSecondLevelTabs.set(!online);
}
