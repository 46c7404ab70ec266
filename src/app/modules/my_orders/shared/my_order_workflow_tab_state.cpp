#include "app/modules/my_orders/shared/my_order_workflow_tab_state.h"

#include "app/base/json/json_read.h"
#include "app/models/config/default_config_data.h"
#include "app/modules/my_orders/shared/my_orders_rules.h"
#include "app/modules/online_order/online_order_feature.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

namespace my_order_tabs {

template <typename Tab>
int positionOf(const fw::RxList<Tab>& row, const QString& value)
{
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i].value == value)
            return static_cast<int>(i);
    return -1;
}

template <typename Tab>
int selectedPosition(const fw::RxList<Tab>& row, const std::optional<Tab>& selected)
{
    return selected ? std::max(positionOf(row, selected->value), 0) : 0;
}

// One channel's tabs, whichever channel it is.
template <typename Top, typename Second>
struct Channel {
    fw::RxList<Top>& tops;
    std::optional<Top>& selectedTop;
    std::map<QString, std::vector<Second>>& secondsMap;
    fw::RxList<Second>& seconds;
    std::optional<Second>& selectedSecond;

    void selectFirst()
    {
        if (tops.empty())
            return;
        selectedTop = tops[0];
        setSecondsOf(tops[0]);
        if (!seconds.empty())
            selectedSecond = seconds[0];
    }
    void setSecondsOf(const Top& top)
    {
        const auto found = secondsMap.find(top.value);
        seconds.set(found == secondsMap.end() ? std::vector<Second>{} : found->second);
    }
    // The channel's orders of the selected status and delivery type, newest first.
    std::vector<Order> ordersFrom(std::map<QString, std::vector<OnlineOfflineOrdersAfterPlacedUtil::OrderPtr>>& held) const
    {
        std::vector<Order> listed;
        for (const auto& order : held[selectedSecond->value])
            if (order)
                listed.push_back(*order);
        my_orders::sortNewestFirst(listed);
        std::vector<Order> kept;
        for (Order& order : listed)
            if (order.deliveryType == selectedTop->value)
                kept.push_back(std::move(order));
        return kept;
    }
};

QString text(const jsonio::JsonMap& info, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(info.get(), key);
    return v && v->is_string() ? jsonio::toQString(v->get_string()) : QString();
}

} // namespace my_order_tabs

using namespace my_order_tabs;

MyOrderWorkflowTabState::MyOrderWorkflowTabState(std::function<OnlineOfflineOrdersAfterPlacedUtil&()> holder)
    : m_holder(std::move(holder))
{}

MyOrderWorkflowTabState::~MyOrderWorkflowTabState()
{
    onClose();
}

void MyOrderWorkflowTabState::initTabsData()
{
    initTabsData(OrderWorkflowBaseController::signedInUserTabs());
}

void MyOrderWorkflowTabState::initTabsData(const OrderStatusTabSet& tabs)
{
    onlineTopTabs.set(tabs.onlineTopTabs);
    onlineSecondLevelTabsMap = tabs.onlineSecondLevelTabsMap;
    offlineTopTabs.set(tabs.offlineTopTabs);
    offlineSecondLevelTabsMap = tabs.offlineSecondLevelTabsMap;
    Channel<OnlineOrdersTabTopStatus, OnlineOrdersTabSecondLevelStatus>{onlineTopTabs, selectedOnlineTopTab,
                                                                       onlineSecondLevelTabsMap, onlineSecondLevelTabs,
                                                                       selectedOnlineSecondLevelTab}
        .selectFirst();
    Channel<OfflineOrdersTabTopStatus, OfflineOrdersTabSecondLevelStatus>{offlineTopTabs, selectedOfflineTopTab,
                                                                         offlineSecondLevelTabsMap, offlineSecondLevelTabs,
                                                                         selectedOfflineSecondLevelTab}
        .selectFirst();
}

void MyOrderWorkflowTabState::onClose()
{
    for (fw::Timer& timer : m_timers)
        timer.cancel();
    m_timers.clear();
}

void MyOrderWorkflowTabState::onFirstLoadComplete(const OpenedFrom& opened)
{
    if (opened.fromSplash && opened.pendingSplashOpen) {
        const QString type = text(opened.info, "type");
        const QString parentTab = text(opened.info, "parentTab");
        const QString subTab = text(opened.info, "subTab");
        if (type == kOnline && !parentTab.isEmpty()) {
            selectedOnlineTopTab = OrderWorkflowBaseController::getOnlineOrdersTabTopStatus(onlineTopTabs, parentTab);
            Channel<OnlineOrdersTabTopStatus, OnlineOrdersTabSecondLevelStatus>{onlineTopTabs, selectedOnlineTopTab,
                                                                               onlineSecondLevelTabsMap, onlineSecondLevelTabs,
                                                                               selectedOnlineSecondLevelTab}
                .setSecondsOf(*selectedOnlineTopTab);
            int second = 0;
            if (!subTab.isEmpty())
                if (const int found = positionOf(onlineSecondLevelTabs, subTab); found >= 0) {
                    selectedOnlineSecondLevelTab = onlineSecondLevelTabs[static_cast<size_t>(found)];
                    second = found;
                }
            selectTabByIndex(type, positionOf(onlineTopTabs, parentTab), second);
        } else if (type == kOffline && !parentTab.isEmpty()) {
            selectedOfflineTopTab = OrderWorkflowBaseController::getOfflineOrdersTabTopStatus(offlineTopTabs, parentTab);
            Channel<OfflineOrdersTabTopStatus, OfflineOrdersTabSecondLevelStatus>{offlineTopTabs, selectedOfflineTopTab,
                                                                                 offlineSecondLevelTabsMap,
                                                                                 offlineSecondLevelTabs,
                                                                                 selectedOfflineSecondLevelTab}
                .setSecondsOf(*selectedOfflineTopTab);
            int second = 0;
            if (!subTab.isEmpty())
                if (const int found = positionOf(offlineSecondLevelTabs, subTab); found >= 0) {
                    selectedOfflineSecondLevelTab = offlineSecondLevelTabs[static_cast<size_t>(found)];
                    second = found;
                }
            selectTabByIndex(type, positionOf(offlineTopTabs, parentTab), second);
        }
    }
    changeSelectedType(selectedType.value());
}

void MyOrderWorkflowTabState::changeSelectedType(const QString& channel)
{
    selectedType.set(channel);
    setUpTabs();
}

void MyOrderWorkflowTabState::setUpTabs()
{
    if (selectedType.value() == kOnline) {
        if (!selectedOnlineTopTab && !onlineTopTabs.empty())
            selectedOnlineTopTab = onlineTopTabs[0];
        if (selectedOnlineTopTab)
            handleClick(*selectedOnlineTopTab);
    } else if (selectedType.value() == kOffline) {
        if (!selectedOfflineTopTab && !offlineTopTabs.empty())
            selectedOfflineTopTab = offlineTopTabs[0];
        if (selectedOfflineTopTab)
            handleClick(*selectedOfflineTopTab);
    }
    rebuild();
}

void MyOrderWorkflowTabState::handleClick(const OnlineOrdersTabTopStatus& tab)
{
    selectedOrderTitle.set(QString());
    selectedOnlineTopTab = tab;
    setUpOnlineSecondLevelTabs();
    afterSelection();
}

void MyOrderWorkflowTabState::handleClick(const OfflineOrdersTabTopStatus& tab)
{
    selectedOrderTitle.set(QString());
    selectedOfflineTopTab = tab;
    setUpOfflineSecondLevelTabs();
    afterSelection();
}

void MyOrderWorkflowTabState::handleClick(const OnlineOrdersTabSecondLevelStatus& tab)
{
    selectedOrderTitle.set(QString());
    selectedOnlineSecondLevelTab = tab;
    afterSelection();
}

void MyOrderWorkflowTabState::handleClick(const OfflineOrdersTabSecondLevelStatus& tab)
{
    selectedOrderTitle.set(QString());
    selectedOfflineSecondLevelTab = tab;
    afterSelection();
}

void MyOrderWorkflowTabState::setUpOnlineSecondLevelTabs()
{
    if (selectedOnlineTopTab)
        Channel<OnlineOrdersTabTopStatus, OnlineOrdersTabSecondLevelStatus>{onlineTopTabs, selectedOnlineTopTab,
                                                                           onlineSecondLevelTabsMap, onlineSecondLevelTabs,
                                                                           selectedOnlineSecondLevelTab}
            .setSecondsOf(*selectedOnlineTopTab);
    if (!onlineSecondLevelTabs.empty() && !selectedOnlineSecondLevelTab)
        selectedOnlineSecondLevelTab = onlineSecondLevelTabs[0];
    if (selectedOnlineSecondLevelTab)
        handleClick(*selectedOnlineSecondLevelTab);
    rebuild();
}

void MyOrderWorkflowTabState::setUpOfflineSecondLevelTabs()
{
    if (selectedOfflineTopTab)
        Channel<OfflineOrdersTabTopStatus, OfflineOrdersTabSecondLevelStatus>{offlineTopTabs, selectedOfflineTopTab,
                                                                             offlineSecondLevelTabsMap, offlineSecondLevelTabs,
                                                                             selectedOfflineSecondLevelTab}
            .setSecondsOf(*selectedOfflineTopTab);
    if (!offlineSecondLevelTabs.empty() && !selectedOfflineSecondLevelTab)
        selectedOfflineSecondLevelTab = offlineSecondLevelTabs[0];
    if (selectedOfflineSecondLevelTab)
        handleClick(*selectedOfflineSecondLevelTab);
    rebuild();
}

void MyOrderWorkflowTabState::selectTabByIndex(const QString& channel, int topIndex, int secondIndex)
{
    const auto valid = [](int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; };
    if (channel == kOnline && valid(topIndex, onlineTopTabs.size())) {
        selectedOnlineTopTab = onlineTopTabs[static_cast<size_t>(topIndex)];
        setUpOnlineSecondLevelTabs();
        if (valid(secondIndex, onlineSecondLevelTabs.size())) {
            selectedOnlineSecondLevelTab = onlineSecondLevelTabs[static_cast<size_t>(secondIndex)];
            updateOnlineOrderList();
        } else if (!onlineSecondLevelTabs.empty()) {
            selectedOnlineSecondLevelTab = onlineSecondLevelTabs[0];
            updateOnlineOrderList();
        }
    } else if (channel == kOffline && valid(topIndex, offlineTopTabs.size())) {
        selectedOfflineTopTab = offlineTopTabs[static_cast<size_t>(topIndex)];
        setUpOfflineSecondLevelTabs();
        if (valid(secondIndex, offlineSecondLevelTabs.size())) {
            selectedOfflineSecondLevelTab = offlineSecondLevelTabs[static_cast<size_t>(secondIndex)];
            updateOfflineOrderList();
        } else if (!offlineSecondLevelTabs.empty()) {
            selectedOfflineSecondLevelTab = offlineSecondLevelTabs[0];
            updateOfflineOrderList();
        }
    }
    afterSelection();
}

void MyOrderWorkflowTabState::updateOnlineOrderList()
{
    if (!selectedOnlineTopTab || !selectedOnlineSecondLevelTab)
        return;
    const Channel<OnlineOrdersTabTopStatus, OnlineOrdersTabSecondLevelStatus> channel{
        onlineTopTabs, selectedOnlineTopTab, onlineSecondLevelTabsMap, onlineSecondLevelTabs, selectedOnlineSecondLevelTab};
    orders.set(channel.ordersFrom(m_holder().onlineOrderMaps));
    allOrders = orders.value();
    clearAllFilters();
}

void MyOrderWorkflowTabState::updateOfflineOrderList()
{
    if (!selectedOfflineTopTab || !selectedOfflineSecondLevelTab)
        return;
    const Channel<OfflineOrdersTabTopStatus, OfflineOrdersTabSecondLevelStatus> channel{
        offlineTopTabs, selectedOfflineTopTab, offlineSecondLevelTabsMap, offlineSecondLevelTabs, selectedOfflineSecondLevelTab};
    orders.set(channel.ordersFrom(m_holder().offlineOrderMap));
    allOrders = orders.value();
    clearAllFilters();
}

void MyOrderWorkflowTabState::clearAllFilters()
{
    searchText.set(QString());
    orders.set(allOrders);
}

int MyOrderWorkflowTabState::onlineTopTabIndex() const
{
    return selectedPosition(onlineTopTabs, selectedOnlineTopTab);
}

int MyOrderWorkflowTabState::offlineTopTabIndex() const
{
    return selectedPosition(offlineTopTabs, selectedOfflineTopTab);
}

int MyOrderWorkflowTabState::onlineSecondLevelTabIndex() const
{
    return selectedPosition(onlineSecondLevelTabs, selectedOnlineSecondLevelTab);
}

int MyOrderWorkflowTabState::offlineSecondLevelTabIndex() const
{
    return selectedPosition(offlineSecondLevelTabs, selectedOfflineSecondLevelTab);
}

void MyOrderWorkflowTabState::forceUpdateTabSelection()
{
    qCDebug(lcBusiness).noquote() << "MyOrderWorkflow: tabs online"
                                  << (selectedOnlineTopTab ? selectedOnlineTopTab->value : QString()) << onlineTopTabIndex()
                                  << "offline" << (selectedOfflineTopTab ? selectedOfflineTopTab->value : QString())
                                  << offlineTopTabIndex();
    rebuild();
}

void MyOrderWorkflowTabState::forceScrollToSelectedTab()
{
    qCDebug(lcBusiness).noquote() << "MyOrderWorkflow: tab positions" << onlineTopTabIndex() << onlineSecondLevelTabIndex()
                                  << offlineTopTabIndex() << offlineSecondLevelTabIndex();
    rebuild();
    later(fw::Millis(200), [this] {
        qCDebug(lcBusiness).noquote() << kDelayedScroll;
        rebuild();
    });
}

void MyOrderWorkflowTabState::afterSelection()
{
    forceUpdateTabSelection();
    later(fw::Millis(100), [this] { forceScrollToSelectedTab(); });
}

void MyOrderWorkflowTabState::rebuild()
{
    screenRevision.set(screenRevision.value() + 1);
}

void MyOrderWorkflowTabState::later(fw::Millis delay, std::function<void()> action)
{
    // Timers that ran are dropped so a long session does not keep them all.
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const fw::Timer& t) { return !t.active(); }),
                   m_timers.end());
    m_timers.push_back(fw::Clock::instance().singleShot(delay, nullptr, std::move(action)));
}
