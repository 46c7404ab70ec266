/*
 * Keeps two rows of tabs per channel in step and turns a chosen pair into the working list. The
 * logic is written once against a bundle of references into the state, and the online and offline
 * methods only pick the bundle. A click on a top tab refills the status row, clicks the selected
 * status tab and ends in a rebuild now and two delayed ones. Clicks change the selection only; the
 * working list is loaded by selection by index. The rows must be filled by initTabsData before
 * tabs can be selected.
 */
#include "app/modules/my_orders/shared/my_order_workflow_tab_state.h"

#include "app/base/json/json_read.h"
#include "app/models/config/default_config_data.h"
#include "app/modules/my_orders/shared/my_orders_rules.h"
#include "app/modules/order_workflow/order_workflow_base_controller.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

namespace my_order_tabs {

// Compares the value alone, so a selected copy is still found after the row was refilled with new
// tab objects. The first of two equal values wins.
template <typename Tab>
int positionOfTab(const fw::RxList<Tab>& row, const QString& value)
{
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i].value == value)
            return static_cast<int>(i);
    return -1;
}

template <typename Tab>
int selectedTabPosition(const fw::RxList<Tab>& row, const std::optional<Tab>& selected)
{
    // The -1 of a tab that is not in the row is lifted to 0: a tab found third gives 2, a vanished
    // one 0.
    return selected ? std::max(positionOfTab(row, selected->value), 0) : 0;
}

// One channel's tabs, whichever channel it is.
template <typename Top, typename Second>
struct Channel {
    // These are references into one state object: a Channel can be passed by value and its writes
    // still land in that state, but it must not outlive it.
    fw::RxList<Top>& tops;
    std::optional<Top>& selectedTop;
    std::map<QString, std::vector<Second>>& secondsMap;
    fw::RxList<Second>& seconds;
    std::optional<Second>& selectedSecond;

    // With no top tabs, or no status tabs under the first one, the earlier selection at that level
    // is left as it was.
    void selectFirst()
    {
        if (tops.empty())
            return;
        selectedTop = tops[0];
        setSecondsOf(tops[0]);
        if (!seconds.empty())
            selectedSecond = seconds[0];
    }
    // Changes the row only, to an empty one when the map has no entry for the top tab; which
    // status tab is selected is left to the caller.
    void setSecondsOf(const Top& top)
    {
        const auto found = secondsMap.find(top.value);
        seconds.set(found == secondsMap.end() ? std::vector<Second>{} : found->second);
    }
    // The channel's orders of the selected status and delivery type, newest first.
    std::vector<Order> ordersFrom(std::map<QString, std::vector<OnlineOfflineOrdersAfterPlacedUtil::OrderPtr>>& held) const
    {
        // Both selections must be set, since they are dereferenced unchecked; the two update
        // methods test that first. The status value is the key into the map and the top tab's
        // value is compared with the delivery type: of 5 orders under the status, 2 of them of
        // that type, 2 come back. Orders are copied, so sorting and moving them leaves the
        // holder's own untouched. Looking up an unknown status adds an empty entry, hence the
        // non-const map.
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

// A missing key and a value that is not a string both read as empty text, which the caller takes
// as "no tab named".
QString infoText(const jsonio::JsonMap& info, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(info.get(), key);
    return v && v->is_string() ? jsonio::toQString(v->get_string()) : QString();
}

using OnlineChannel = Channel<OnlineOrdersTabTopStatus, OnlineOrdersTabSecondLevelStatus>;
using OfflineChannel = Channel<OfflineOrdersTabTopStatus, OfflineOrdersTabSecondLevelStatus>;

// The values follow the order of Channel's members, as aggregate initialization fills them by
// position.
OnlineChannel onlineChannel(OrderWorkflowTabRows& rows)
{
    return {rows.onlineTopTabs, rows.selectedOnlineTopTab, rows.onlineSecondLevelTabsMap, rows.onlineSecondLevelTabs,
            rows.selectedOnlineSecondLevelTab};
}

OfflineChannel offlineChannel(OrderWorkflowTabRows& rows)
{
    return {rows.offlineTopTabs, rows.selectedOfflineTopTab, rows.offlineSecondLevelTabsMap, rows.offlineSecondLevelTabs,
            rows.selectedOfflineSecondLevelTab};
}

// The notified tabs of one channel: the top tab named (or the fallback), the status tab named when
// it is in its row; then the selection by position.
template <typename Top, typename Second, typename Fallback, typename SelectByIndex>
void selectNotifiedTabs(Channel<Top, Second> c, const QString& parentTab, const QString& subTab, Fallback fallback,
                        SelectByIndex byIndex)
{
    // Set here by name and again below by position. When the named tab is not in the row, its
    // position is -1, the selection by index stops at once, and the fallback's tab stays selected
    // without a working list being loaded.
    c.selectedTop = fallback(c.tops, parentTab);
    c.setSecondsOf(*c.selectedTop);
    int second = 0;
    if (!subTab.isEmpty())
        if (const int found = positionOfTab(c.seconds, subTab); found >= 0) {
            // Selected before byIndex runs, because that clicks the status tab already selected on
            // its way. An unknown name leaves position 0, the first tab.
            c.selectedSecond = c.seconds[static_cast<size_t>(found)];
            second = found;
        }
    byIndex(positionOfTab(c.tops, parentTab), second);
}

// The status tabs under the selected top tab; the first becomes selected when none is; the
// selected one is then clicked.
template <typename Top, typename Second, typename Click>
void setUpStatusTabs(Channel<Top, Second> c, Click click)
{
    if (c.selectedTop)
        c.setSecondsOf(*c.selectedTop);
    if (!c.seconds.empty() && !c.selectedSecond)
        c.selectedSecond = c.seconds[0];
    if (c.selectedSecond)
        click(*c.selectedSecond);
}

// The sign is tested before the cast, as -1 would turn into a huge unsigned number. With 3 tabs, 0
// to 2 pass.
bool validTabIndex(int index, size_t size)
{
    return index >= 0 && static_cast<size_t>(index) < size;
}

// setUp must run before the second index is tested, because it refills the status row for the new
// top tab. With 3 status tabs there, index 5 selects the first; with none, the working list stays
// as it is.
template <typename Top, typename Second, typename SetUp, typename Update>
void selectTabsByIndex(Channel<Top, Second> c, int topIndex, int secondIndex, SetUp setUp, Update update)
{
    if (!validTabIndex(topIndex, c.tops.size()))
        return;
    c.selectedTop = c.tops[static_cast<size_t>(topIndex)];
    setUp();
    if (validTabIndex(secondIndex, c.seconds.size()))
        c.selectedSecond = c.seconds[static_cast<size_t>(secondIndex)];
    else if (!c.seconds.empty())
        c.selectedSecond = c.seconds[0];
    else
        return;
    update();
}

} // namespace my_order_tabs

using namespace my_order_tabs;

// The holder is asked for at each load of the working list, not kept as a reference from
// construction.
MyOrderWorkflowTabState::MyOrderWorkflowTabState(std::function<OnlineOfflineOrdersAfterPlacedUtil&()> holder)
    : m_holder(std::move(holder))
{}

// The delayed actions capture this object, so none may be left pending when it goes.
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
    // Rows and maps are filled first, since selectFirst reads them to choose.
    onlineTopTabs.set(tabs.onlineTopTabs);
    onlineSecondLevelTabsMap = tabs.onlineSecondLevelTabsMap;
    offlineTopTabs.set(tabs.offlineTopTabs);
    offlineSecondLevelTabsMap = tabs.offlineSecondLevelTabsMap;
    onlineChannel(*this).selectFirst();
    offlineChannel(*this).selectFirst();
}

void MyOrderWorkflowTabState::onClose()
{
    // A second call finds no timers and does nothing, so closing before destruction is fine.
    for (fw::Timer& timer : m_timers)
        timer.cancel();
    m_timers.clear();
}

void MyOrderWorkflowTabState::onFirstLoadComplete(const OpenedFrom& opened)
{
    // Both flags are needed; otherwise the info is not looked at and the tabs are only set up for
    // the current channel.
    if (opened.fromSplash && opened.pendingSplashOpen) {
        const QString type = infoText(opened.info, "type");
        const QString parentTab = infoText(opened.info, "parentTab");
        const QString subTab = infoText(opened.info, "subTab");
        // The channel name is captured by reference, which holds because byIndex is called before
        // selectNotifiedTabs returns.
        const auto byIndex = [this, &type](int top, int second) { selectTabByIndex(type, top, second); };
        if (type == OrderChannel::online && !parentTab.isEmpty())
            selectNotifiedTabs(onlineChannel(*this), parentTab, subTab, &OrderWorkflowBaseController::getOnlineOrdersTabTopStatus, byIndex);
        else if (type == OrderChannel::offline && !parentTab.isEmpty())
            selectNotifiedTabs(offlineChannel(*this), parentTab, subTab, &OrderWorkflowBaseController::getOfflineOrdersTabTopStatus,
                           byIndex);
    }
    // Runs with or without a notification. It passes the channel already selected, so its effect
    // is to set up that channel's tabs.
    changeSelectedType(selectedType.value());
}

void MyOrderWorkflowTabState::changeSelectedType(const QString& channel)
{
    selectedType.set(channel);
    setUpTabs();
}

// A channel name that is neither of the two changes no tab and only rebuilds the screen.
void MyOrderWorkflowTabState::setUpTabs()
{
    if (selectedType.value() == OrderChannel::online) {
        if (!selectedOnlineTopTab && !onlineTopTabs.empty())
            selectedOnlineTopTab = onlineTopTabs[0];
        if (selectedOnlineTopTab)
            handleClick(*selectedOnlineTopTab);
    } else if (selectedType.value() == OrderChannel::offline) {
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
    // Must be stored before the status tabs are set up, which look up their row by the selected
    // top tab.
    selectedOnlineTopTab = tab;
    // When a status tab is selected this clicks it too, so one click on a top tab runs
    // afterSelection twice.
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
    setUpStatusTabs(onlineChannel(*this), [this](const OnlineOrdersTabSecondLevelStatus& tab) { handleClick(tab); });
    rebuild();
}

void MyOrderWorkflowTabState::setUpOfflineSecondLevelTabs()
{
    setUpStatusTabs(offlineChannel(*this), [this](const OfflineOrdersTabSecondLevelStatus& tab) { handleClick(tab); });
    rebuild();
}

void MyOrderWorkflowTabState::selectTabByIndex(const QString& channel, int topIndex, int secondIndex)
{
    if (channel == OrderChannel::online)
        selectTabsByIndex(
            onlineChannel(*this), topIndex, secondIndex, [this] { setUpOnlineSecondLevelTabs(); }, [this] { updateOnlineOrderList(); });
    else if (channel == OrderChannel::offline)
        selectTabsByIndex(
            offlineChannel(*this), topIndex, secondIndex, [this] { setUpOfflineSecondLevelTabs(); },
            [this] { updateOfflineOrderList(); });
    // Runs even when the channel or the index was rejected, so the screen is rebuilt either way.
    afterSelection();
}

void MyOrderWorkflowTabState::updateOnlineOrderList()
{
    // Both tabs are needed, as ordersFrom dereferences them; without them the earlier list stays.
    if (selectedOnlineTopTab && selectedOnlineSecondLevelTab)
        takeWorkingList(onlineChannel(*this).ordersFrom(m_holder().onlineOrderMaps));
}

void MyOrderWorkflowTabState::updateOfflineOrderList()
{
    if (selectedOfflineTopTab && selectedOfflineSecondLevelTab)
        takeWorkingList(offlineChannel(*this).ordersFrom(m_holder().offlineOrderMap));
}

// allOrders is the unfiltered copy and has to be taken before the filters are cleared, because
// clearing writes it back into the shown list.
void MyOrderWorkflowTabState::takeWorkingList(std::vector<Order> listed)
{
    orders.set(std::move(listed));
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
    return selectedTabPosition(onlineTopTabs, selectedOnlineTopTab);
}

int MyOrderWorkflowTabState::offlineTopTabIndex() const
{
    return selectedTabPosition(offlineTopTabs, selectedOfflineTopTab);
}

int MyOrderWorkflowTabState::onlineSecondLevelTabIndex() const
{
    return selectedTabPosition(onlineSecondLevelTabs, selectedOnlineSecondLevelTab);
}

int MyOrderWorkflowTabState::offlineSecondLevelTabIndex() const
{
    return selectedTabPosition(offlineSecondLevelTabs, selectedOfflineSecondLevelTab);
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

// One selection rebuilds three times: at once, after 100 ms, and 200 ms after that, so at about
// 300 ms.
void MyOrderWorkflowTabState::afterSelection()
{
    forceUpdateTabSelection();
    later(fw::Millis(100), [this] { forceScrollToSelectedTab(); });
}

// The number has no meaning of its own; going from 4 to 5 is what tells the screen to rebuild.
void MyOrderWorkflowTabState::rebuild()
{
    screenRevision.set(screenRevision.value() + 1);
}

void MyOrderWorkflowTabState::later(fw::Millis delay, std::function<void()> action)
{
    // Timers that ran are dropped so a long session does not keep them all.
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const fw::Timer& t) { return !t.active(); }),
                   m_timers.end());
    // The timer is kept so that onClose can cancel it before its action runs.
    m_timers.push_back(fw::Clock::instance().singleShot(delay, nullptr, std::move(action)));
}
