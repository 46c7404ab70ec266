/*
 * Takes an order board from its first state to a loaded listing, then answers tab, channel, date
 * and settings changes. onInit() resets the board synchronously, and onReady() starts ready(),
 * which checks the permission, reads the route arguments and hands over to fetchCompanies(). That
 * step runs in a fixed order: the notification's business, the tabs, then the orders, because each
 * one decides what the next shows. The shown channel, selectedOrderType, is the state shared by
 * nearly all methods here. The derived board supplies the status tab rows and the redraw through
 * virtual methods.
 */
#include "app/modules/online_order/shared/controllers/order_workflow_board_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/session/business_context.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/route_context.h"

OrderWorkflowBoardController::OrderWorkflowBoardController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                                           std::shared_ptr<OrderWorkflowBoardPort> board, std::any routeArguments,
                                                           QString name, bool firstLoadFromStart)
    : OrderWorkflowListingMixin(std::move(screen)),
      m_board(std::move(board)),
      m_arguments(std::move(routeArguments)),
      m_name(std::move(name)),
      m_firstLoadFromStart(firstLoadFromStart)
{}

void OrderWorkflowBoardController::onInit()
{
    OrderWorkflowListingMixin::onInit();
    resetBoard();
}

void OrderWorkflowBoardController::resetBoard()
{
    isLoading.set(true);
    clearSearches();
    initTabsData();
    workflowLoadSavedDateFilter();
    // The till's orders first; a channel the user chose stays when the board starts again.
    if (!m_channelChosen)
        selectedOrderType.set(OrderChannel::offline);
    // Runs after the channel is settled, because the four visibility flags are derived from
    // selectedOrderType.
    syncStatusSidePanelVisibility();
    // Replaces any earlier subscription, so a restart after the tab settings listens once.
    workflowListenForRefreshes();
}

void OrderWorkflowBoardController::clearSearches()
{
    searchTextController.text.set(QString());
}

void OrderWorkflowBoardController::onReady()
{
    OrderWorkflowListingMixin::onReady();
    fw::spawn(ready(), m_name + QStringLiteral(".ready"));
}

QCoro::Task<void> OrderWorkflowBoardController::ready()
{
    // The gate comes before the route arguments are read, so a refused user causes neither a
    // business switch nor a load.
    const Business business = BusinessContext::getDefaultBusiness();
    if (!screen().hasTaskPermission(kOrdersView, business)) {
        const QString own = screen().taskRefusalText(kOrdersView, business);
        fw::toastError(own.isEmpty() ? TranslationKeys::textOperationNotAllowed() : own);
        // resetBoard() raised this flag, and fetchCompanies(), which normally lowers it, is not
        // reached on this path.
        isLoading.set(false);
        // Opened first (nothing behind it), going back would leave the user on an empty window.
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
        onOpenedFromNotification();
        // The pointer form of any_cast gives null on a type mismatch instead of throwing.
        // Arguments of another type, or without "info", therefore end in the outer else and empty
        // the details, while an "info" that is not a map is only logged and leaves them as they
        // were.
        if (const auto* map = std::any_cast<fw::ArgMap>(&m_arguments); map && map->count(QStringLiteral("info"))) {
            if (const auto* asMap = std::any_cast<jsonio::JsonMap>(&map->at(QStringLiteral("info"))))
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

QCoro::Task<void> OrderWorkflowBoardController::fetchCompanies(bool applyBusiness)
{
    isLoading.set(true);
    if (m_firstLoadFromStart)
        isInitialListingLoad = true;
    const auto life = lifeToken();
    if (applyBusiness)
        if (const auto* id = jsonio::find(info.get(), "businessId")) {
            auto apply = setBusinessAsDefault(jsonio::readTrimmedText(id));
            co_await fw::guarded(life, std::move(apply));
        }
    isInitialListingLoad = true;
    try {
        // The notification's tabs are selected first, since setUpTabs() fills in the first top tab
        // only where none is selected yet. If either call throws a standard exception, it is
        // logged and the listing is still loaded.
        if (fromSplash)
            applyNotificationTabs();
        setUpTabs();
    } catch (const std::exception& error) {
        qCWarning(lcBusiness).noquote() << m_name << ": setting up the tabs failed: " << error.what();
    }
    auto load = loadWorkflowListingCatalogFromServer(true);
    co_await fw::guarded(life, std::move(load));
    isInitialListingLoad = false;
    isLoading.set(false);
    redrawBoard();
}

OrderWorkflowBoardController::NotificationTabs OrderWorkflowBoardController::notificationTabs() const
{
    return {jsonio::readTrimmedText(jsonio::find(info.get(), "type")),
            jsonio::readTrimmedText(jsonio::find(info.get(), "parentTab")),
            jsonio::readTrimmedText(jsonio::find(info.get(), "subTab"))};
}

// Sets up the shown channel only. A top tab that is already selected is kept, so switching to the
// other channel and back returns to the same top tab.
void OrderWorkflowBoardController::setUpTabs()
{
    syncStatusSidePanelVisibility();
    if (selectedOrderType.value() == OrderChannel::online) {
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

void OrderWorkflowBoardController::selectTabByIndex(const QString& channel, int topIndex, int secondIndex)
{
    // One generic body serves both channels' lists. The set-up method is passed as a member
    // pointer, and calling it still reaches the derived board's override.
    const auto select = [&](auto& tops, auto& selectedTop, auto& seconds, auto& selectedSecond, auto setUp) {
        if (topIndex < 0 || size_t(topIndex) >= tops.size())
            return;
        // The top tab is set before the set-up call and the status row is indexed after it,
        // because secondIndex refers to the new row. With three status tabs, a secondIndex of 5 or
        // -1 falls back to the first one.
        selectedTop = tops[size_t(topIndex)];
        (this->*setUp)();
        if (secondIndex >= 0 && size_t(secondIndex) < seconds.size())
            selectedSecond = seconds[size_t(secondIndex)];
        else if (!seconds.empty())
            selectedSecond = seconds[0];
        workflowReloadListingForTabChange();
    };
    if (channel == OrderChannel::online)
        select(onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabs, selectedOnlineSecondLevelTab,
               &OrderWorkflowBoardController::setUpOnlineSecondLevelTabs);
    else if (channel == OrderChannel::offline)
        select(offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabs, selectedOfflineSecondLevelTab,
               &OrderWorkflowBoardController::setUpOfflineSecondLevelTabs);
    redrawBoard();
}

void OrderWorkflowBoardController::selectChannel(const QString& channel)
{
    // An unknown channel, or the one already shown, returns before the choice is recorded, so it
    // causes no reload.
    if ((channel != OrderChannel::online && channel != OrderChannel::offline) || selectedOrderType.value() == channel)
        return;
    // From here on resetBoard() keeps the user's channel instead of going back to offline.
    m_channelChosen = true;
    onChannelChosen();
    selectedOrderType.set(channel);
    setUpTabs();
    redrawBoard();
    // The loaded orders are of the other channel: the new one is read.
    refreshOrderListingFromServer();
}

void OrderWorkflowBoardController::refetchWithDateRange()
{
    // With false, the business named by the notification is not applied a second time; only the
    // tabs and orders are loaded again.
    fw::spawn(fetchCompanies(false), m_name + QStringLiteral(".refetch"));
}

QCoro::Task<void> OrderWorkflowBoardController::navigateToTabSettings()
{
    auto open = m_board->openTabSettings();
    const bool saved = co_await fw::guarded(lifeToken(), std::move(open));
    if (!saved)
        co_return;
    // Repeats the opening sequence: the reset must come first, as ready() relies on a fresh
    // loading flag and tab data. The permission and the route arguments are evaluated again too.
    resetBoard();
    auto again = ready();
    co_await fw::guarded(lifeToken(), std::move(again));
}

QCoro::Task<void> OrderWorkflowBoardController::handleBackClicked(std::any)
{
    // A board opened from a notification leaves for the dashboard rather than one route back.
    if (fromSplash) {
        auto move = m_board->moveToDashboard();
        co_await fw::guarded(lifeToken(), std::move(move));
        co_return;
    }
    m_board->goBack();
}

void OrderWorkflowBoardController::syncStatusSidePanelVisibility()
{
    const bool online = selectedOrderType.value() == OrderChannel::online;
    showOnlineTopTabs.set(online);
    showOnlineSecondLevelTabs.set(online);
    showOfflineTopTabs.set(!online);
    showOfflineSecondLevelTabs.set(!online);
}

std::vector<TabStatus> OrderWorkflowBoardController::topTabs() const
{
    // The tabs are copied, so changes to the returned vector do not reach the board.
    if (selectedOrderType.value() == OrderChannel::online)
        return std::vector<TabStatus>(onlineTopTabs.begin(), onlineTopTabs.end());
    return std::vector<TabStatus>(offlineTopTabs.begin(), offlineTopTabs.end());
}

bool OrderWorkflowBoardController::hasUnreadNotification(const WorkflowViewOrder& row) const
{
    return OrderWorkflowRealtimeListeners::instance()->hasUnreadNotificationForOrder(selectedOrderType.value(),
                                                                                     QString::number(row.orderNo));
}

SharedOrder OrderWorkflowBoardController::listedOrder(const WorkflowViewOrder& row) const
{
    // Gives a null pointer when the row's order is not loaded, so callers must test the result
    // before using it.
    const auto found = workflowOrdersById.find(row.id);
    return found == workflowOrdersById.end() ? nullptr : found->second;
}

void OrderWorkflowBoardController::deleteNotificationForOrder(const Order& opened)
{
    // The notifications are looked up by the order's serial number as text. Without an entry under
    // that key there is no notification to delete, and only the local highlight is removed.
    const QString key = QString::number(opened.serialNo);
    auto listeners = OrderWorkflowRealtimeListeners::instance();
    const auto& all = listeners->allOnlineOfflineOrdersMaps();
    if (const auto found = all.find(key); found != all.end())
        listeners->deleteOnlineOfflineNotificationWithoutWait(found.value());
    else
        listeners->purgeLocalUnreadHighlightForOrderNo(key);
}
