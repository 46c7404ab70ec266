#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/session/business_context.h"
#include "app/modules/online_order/shared/controllers/workflow_tab_rows.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

namespace rows = workflow_tab_rows;

namespace {

int mobBoardUnread(const QString& badge)
{
    bool ok = false;
    const int value = badge.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

QString mobBoardTabText(const QString& label, int count)
{
    return label + QStringLiteral(" (") + QString::number(std::max(count, 0)) + QLatin1Char(')');
}

template <typename Tab>
std::vector<TabStatus> mobBoardPlain(const std::vector<Tab>& tabs)
{
    return std::vector<TabStatus>(tabs.begin(), tabs.end());
}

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
    : OrderWorkflowListingMixin(std::move(screen)),
      m_board(std::move(board)),
      m_arguments(std::move(routeArguments))
{}

const std::vector<std::pair<QString, QString>>& OrderWorkflowListingMobController::workflowDateFilterOptions()
{
    static const std::vector<std::pair<QString, QString>> options{
        {order_workflow_listing::kToday, QStringLiteral("Today")},
        {order_workflow_listing::kTodayAndYesterday, QStringLiteral("Today & Yesterday")},
        {order_workflow_listing::kOneWeek, QStringLiteral("1 Week")}};
    return options;
}

void OrderWorkflowListingMobController::onInit()
{
    OrderWorkflowListingMixin::onInit();
    resetBoard();
}

void OrderWorkflowListingMobController::resetBoard()
{
    isLoading.set(true);
    searchTextController.text.set(QString());
    initTabsData();
    workflowLoadSavedDateFilter();
    // The till's orders first; a channel the user chose stays when the board starts again.
    if (!m_channelChosen)
        selectedOrderType.set(kOffline);
    syncStatusSidePanelVisibility();
    // Replaces any earlier subscription, so a restart after the tab settings listens once.
    workflowListenForRefreshes();
}

void OrderWorkflowListingMobController::onReady()
{
    OrderWorkflowListingMixin::onReady();
    fw::spawn(ready(), QStringLiteral("orderWorkflowMob.ready"));
}

QCoro::Task<void> OrderWorkflowListingMobController::ready()
{
    const Business business = BusinessContext::getDefaultBusiness();
    if (!screen().hasTaskPermission(kOrdersView, business)) {
        const QString own = screen().taskRefusalText(kOrdersView, business);
        fw::toastError(own.isEmpty() ? TranslationKeys::textOperationNotAllowed() : own);
        isLoading.set(false);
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
        applyInfoTabs = true;
        if (const auto* map = std::any_cast<fw::ArgMap>(&m_arguments); map && map->count(QStringLiteral("info"))) {
            if (const auto* asMap = std::any_cast<jsonio::JsonMap>(&map->at(QStringLiteral("info"))))
                info = *asMap;
            else
                qCWarning(lcBusiness).noquote() << "Exception while parsing 137>> the notification's details are not a map";
        }
    }
    auto load = fetchCompanies(true);
    co_await fw::guarded(lifeToken(), std::move(load));
}

QCoro::Task<void> OrderWorkflowListingMobController::fetchCompanies(bool applyBusiness)
{
    isLoading.set(true);
    const auto life = lifeToken();
    if (applyBusiness)
        if (const auto* id = jsonio::find(info.get(), "businessId")) {
            auto apply = setBusinessAsDefault(jsonio::readTrimmedText(id));
            co_await fw::guarded(life, std::move(apply));
        }
    isInitialListingLoad = true;
    try {
        if (fromSplash && applyInfoTabs)
            applyInfoTabsToSelection();
        setUpTabs();
    } catch (const std::exception& error) {
        qCWarning(lcBusiness).noquote() << "OrderWorkflowMob: setting up the tabs failed: " << error.what();
    }
    auto load = loadWorkflowListingCatalogFromServer(true);
    co_await fw::guarded(life, std::move(load));
    isInitialListingLoad = false;
    isLoading.set(false);
    redraw();
}

void OrderWorkflowListingMobController::applyInfoTabsToSelection()
{
    const QString type = jsonio::readTrimmedText(jsonio::find(info.get(), "type"));
    const QString parent = jsonio::readTrimmedText(jsonio::find(info.get(), "parentTab"));
    const QString sub = jsonio::readTrimmedText(jsonio::find(info.get(), "subTab"));
    if (!type.isEmpty())
        selectedOrderType.set(resolveWorkflowOrderType(type));
    if (parent.isEmpty())
        return;
    const auto link = [&](auto& tops, auto& selectedTop, const auto& map, auto& seconds, auto& selectedSecond, auto fallback,
                          const QString& channel) {
        selectedTop = fallback(tops, parent);
        const auto found = map.find(selectedTop->value);
        seconds.set(found == map.end() ? std::decay_t<decltype(seconds.value())>{} : found->second);
        if (!sub.isEmpty())
            if (auto tab = rows::tabWithValue(seconds, sub))
                selectedSecond = *tab;
        const int top = rows::indexOfValue(tops, parent);
        // The status position in the row as its set-up leaves it, "All" in front.
        const auto row = rows::secondLevelRow(tops, parent, map);
        const int second = sub.isEmpty() ? 0 : std::max(0, rows::indexOfValue(row, sub));
        selectTabByIndex(channel, top, second);
    };
    if (selectedOrderType.value() == kOnline)
        link(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabsMap, onlineSecondLevelTabs, selectedOnlineSecondLevelTab,
             &OrderWorkflowBaseController::getOnlineOrdersTabTopStatus, kOnline);
    else
        link(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs,
             selectedOfflineSecondLevelTab, &OrderWorkflowBaseController::getOfflineOrdersTabTopStatus, kOffline);
}

void OrderWorkflowListingMobController::setUpTabs()
{
    syncStatusSidePanelVisibility();
    if (selectedOrderType.value() == kOnline) {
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

namespace {

// The status row under the selected top tab, its selection (kept even when the new row lacks its
// value), and the re-filter for it.
template <typename Top, typename Second, typename Reapply>
void mobBoardSetUpSecondLevel(const fw::RxList<Top>& tops, const std::optional<Top>& selectedTop,
                              const std::map<QString, std::vector<Second>>& map, fw::RxList<Second>& seconds,
                              std::optional<Second>& selectedSecond, Reapply reapply)
{
    if (!selectedTop)
        return;
    seconds.set(rows::secondLevelRow(tops, selectedTop->value, map));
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
                                 if (selectedOrderType.value() == kOnline)
                                     workflowReloadListingForTabChange();
                             });
    redraw();
    updateNotificationCounter();
}

void OrderWorkflowListingMobController::setUpOfflineSecondLevelTabs()
{
    mobBoardSetUpSecondLevel(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs,
                             selectedOfflineSecondLevelTab, [this] {
                                 if (selectedOrderType.value() != kOnline)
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

void OrderWorkflowListingMobController::selectTabByIndex(const QString& channel, int topIndex, int secondIndex)
{
    const auto select = [&](auto& tops, auto& selectedTop, auto& seconds, auto& selectedSecond, auto setUp) {
        if (topIndex < 0 || size_t(topIndex) >= tops.size())
            return;
        selectedTop = tops[size_t(topIndex)];
        (this->*setUp)();
        if (secondIndex >= 0 && size_t(secondIndex) < seconds.size())
            selectedSecond = seconds[size_t(secondIndex)];
        else if (!seconds.empty())
            selectedSecond = seconds[0];
        workflowReloadListingForTabChange();
    };
    if (channel == kOnline)
        select(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabs, selectedOnlineSecondLevelTab,
               &OrderWorkflowListingMobController::setUpOnlineSecondLevelTabs);
    else if (channel == kOffline)
        select(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabs, selectedOfflineSecondLevelTab,
               &OrderWorkflowListingMobController::setUpOfflineSecondLevelTabs);
    redraw();
}

namespace {

// A top tab tap: the new kind keeps the status filter when it has that status, else its first.
template <typename Top, typename Second, typename SetUp, typename Reapply>
void mobBoardTapTop(const Top& tab, std::optional<Top>& selectedTop, fw::RxList<Second>& seconds,
                    std::optional<Second>& selectedSecond, SetUp setUp, Reapply reapply)
{
    selectedTop = tab;
    const QString remembered = selectedSecond ? selectedSecond->value : QString();
    setUp();
    if (remembered.isEmpty())
        return;
    if (auto same = rows::tabWithValue(seconds, remembered))
        selectedSecond = *same;
    else if (!seconds.empty())
        selectedSecond = seconds[0];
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

std::vector<TabStatus> OrderWorkflowListingMobController::topTabs() const
{
    return selectedOrderType.value() == kOnline ? mobBoardPlain(onlineTopTabs.value()) : mobBoardPlain(offlineTopTabs.value());
}

std::vector<TabStatus> OrderWorkflowListingMobController::secondLevelTabs() const
{
    return selectedOrderType.value() == kOnline ? mobBoardPlain(onlineSecondLevelTabs.value())
                                                : mobBoardPlain(offlineSecondLevelTabs.value());
}

int OrderWorkflowListingMobController::topTabIndex() const
{
    return selectedOrderType.value() == kOnline ? onlineTopTabIndex() : offlineTopTabIndex();
}

int OrderWorkflowListingMobController::secondLevelTabIndex() const
{
    return selectedOrderType.value() == kOnline ? onlineSecondLevelTabIndex() : offlineSecondLevelTabIndex();
}

void OrderWorkflowListingMobController::tapTopAt(int index)
{
    if (index < 0)
        return;
    if (selectedOrderType.value() == kOnline) {
        if (size_t(index) < onlineTopTabs.size())
            handleClick(OnlineOrdersTabTopStatus(onlineTopTabs[size_t(index)]));
    } else if (size_t(index) < offlineTopTabs.size()) {
        handleClick(OfflineOrdersTabTopStatus(offlineTopTabs[size_t(index)]));
    }
}

void OrderWorkflowListingMobController::tapSecondLevelAt(int index)
{
    if (index < 0)
        return;
    if (selectedOrderType.value() == kOnline) {
        if (size_t(index) < onlineSecondLevelTabs.size())
            handleClick(OnlineOrdersTabSecondLevelStatus(onlineSecondLevelTabs[size_t(index)]));
    } else if (size_t(index) < offlineSecondLevelTabs.size()) {
        handleClick(OfflineOrdersTabSecondLevelStatus(offlineSecondLevelTabs[size_t(index)]));
    }
}

QString OrderWorkflowListingMobController::topTabText(const TabStatus& tab) const
{
    return mobBoardTabText(tab.resId, workflowListedOrdersCountForTopDelivery(tab.value));
}

QString OrderWorkflowListingMobController::secondLevelTabText(const TabStatus& tab) const
{
    return mobBoardTabText(tab.resId, workflowListedOrdersCountForSecondLevel(tab.value));
}

int OrderWorkflowListingMobController::topTabUnread(const TabStatus& tab) const
{
    return mobBoardUnread(workflowTabUnreadBadgeForTopDelivery(tab.value));
}

int OrderWorkflowListingMobController::secondLevelTabUnread(const TabStatus& tab) const
{
    return mobBoardUnread(workflowTabUnreadBadgeForSecondLevel(tab.value));
}

bool OrderWorkflowListingMobController::hasUnreadNotification(const WorkflowViewOrder& row) const
{
    return OrderWorkflowRealtimeListeners::instance()->hasUnreadNotificationForOrder(selectedOrderType.value(),
                                                                                     QString::number(row.orderNo));
}

QCoro::Task<void> OrderWorkflowListingMobController::onClick(WorkflowViewOrder item)
{
    const auto found = workflowOrdersById.find(item.id);
    if (found == workflowOrdersById.end() || !found->second)
        co_return;
    // The order screen works on its own copy; the listed order changes only by a new load.
    Order opened = *found->second;
    deleteNotificationForOrder(opened);
    const auto life = lifeToken();
    if (auto loader = fw::Registry::instance().find<OrderDetailLoader>()) {
        auto hydrate = loader->ensureFullAny(opened, true);
        opened = co_await fw::guarded(life, std::move(hydrate));
    }
    auto open = m_board->openOrderScreen(std::move(opened));
    const std::optional<jsonio::JsonMap> result = co_await fw::guarded(life, std::move(open));
    qCDebug(lcBusiness) << "****************result" << (result ? boost::json::serialize(result->get()).c_str() : "none");
    applyInfoTabs = false;
    if (result && jsonio::readExactlyTrue(jsonio::find(result->get(), "result")))
        refreshOrderListingFromServer();
    else
        workflowSyncBadgesFromRealtime();
}

void OrderWorkflowListingMobController::deleteNotificationForOrder(const Order& opened)
{
    const QString key = QString::number(opened.serialNo);
    auto listeners = OrderWorkflowRealtimeListeners::instance();
    const auto& all = listeners->allOnlineOfflineOrdersMaps();
    if (const auto found = all.find(key); found != all.end())
        listeners->deleteOnlineOfflineNotificationWithoutWait(found.value());
    else
        listeners->purgeLocalUnreadHighlightForOrderNo(key);
}

void OrderWorkflowListingMobController::selectChannel(const QString& channel)
{
    if ((channel != kOnline && channel != kOffline) || selectedOrderType.value() == channel)
        return;
    m_channelChosen = true;
    applyInfoTabs = false;
    selectedOrderType.set(channel);
    setUpTabs();
    redraw();
    // The loaded orders are of the other channel: the new one is read.
    refreshOrderListingFromServer();
}

int OrderWorkflowListingMobController::channelIndex() const
{
    const auto& channels = workflowChannels();
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].first == selectedOrderType.value())
            return int(i);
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

void OrderWorkflowListingMobController::refetchWithDateRange()
{
    fw::spawn(fetchCompanies(false), QStringLiteral("orderWorkflowMob.refetch"));
}

void OrderWorkflowListingMobController::updateNotificationCounter()
{
    auto listeners = OrderWorkflowRealtimeListeners::instance();
    onlineNotificationCount.set(QString::number(listeners->getOnlineCount()));
    offlineNotificationCount.set(QString::number(listeners->getOfflineCount()));
    redraw();
}

QCoro::Task<void> OrderWorkflowListingMobController::navigateToTabSettings()
{
    auto open = m_board->openTabSettings();
    const bool saved = co_await fw::guarded(lifeToken(), std::move(open));
    if (!saved)
        co_return;
    resetBoard();
    auto again = ready();
    co_await fw::guarded(lifeToken(), std::move(again));
}

QCoro::Task<void> OrderWorkflowListingMobController::handleBackClicked(std::any)
{
    if (fromSplash) {
        auto move = m_board->moveToDashboard();
        co_await fw::guarded(lifeToken(), std::move(move));
        co_return;
    }
    m_board->goBack();
}

void OrderWorkflowListingMobController::syncStatusSidePanelVisibility()
{
    const bool online = selectedOrderType.value() == kOnline;
    showOnlineTopTabs.set(online);
    showOnlineSecondLevelTabs.set(online);
    showOfflineTopTabs.set(!online);
    showOfflineSecondLevelTabs.set(!online);
}

void OrderWorkflowListingMobController::redraw()
{
    viewRevision.set(viewRevision.value() + 1);
}
