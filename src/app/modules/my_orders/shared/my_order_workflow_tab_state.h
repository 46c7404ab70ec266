// The order board's two-level tab state as the desktop order list carries it: per channel
// ("ONLINE" for online orders, "OFFLINE" for point-of-sale orders) a row of top tabs by delivery
// type and, under the selected one, a row of status tabs. The list shows none of these tabs; the
// state decides three things:
//   - after the first full load, the tabs follow the selected channel and, when the screen was
//     opened from a notification naming a channel and tabs, those tabs are selected;
//   - selecting tabs that way makes the working list the orders that the session's placed-orders
//     holder keeps for the chosen status and delivery type, and clears the search;
//   - every tab selection clears the order shown beside the list.
#pragma once

#include "app/core/constants/app_enums.h"

#include "app/base/json/json_map.h"
#include "app/models/order.h"
#include "app/models/order_holders.h"
#include "app/models/tab_status.h"
#include "app/modules/order_workflow/order_workflow_base_controller.h"
#include "framework/clock.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

struct OrderStatusTabSet;

class MyOrderWorkflowTabState : public OrderWorkflowTabRows {
public:
    static inline const QString kDelayedScroll = QStringLiteral("⏰ Delayed scroll execution...");

    // How the screen was opened: from a notification, with its "type" (channel), "parentTab" and
    // "subTab".
    struct OpenedFrom {
        bool fromSplash = false;
        bool pendingSplashOpen = false;
        jsonio::JsonMap info;
    };

    // `holder` is the session's placed-orders holder the working list is taken from.
    explicit MyOrderWorkflowTabState(std::function<OnlineOfflineOrdersAfterPlacedUtil&()> holder);
    ~MyOrderWorkflowTabState();
    MyOrderWorkflowTabState(const MyOrderWorkflowTabState&) = delete;
    MyOrderWorkflowTabState& operator=(const MyOrderWorkflowTabState&) = delete;

    // The channel the tabs follow.
    fw::Rx<QString> selectedType{OrderChannel::offline};

    // ---- what the tabs drive ----
    fw::Rx<std::vector<Order>> orders;
    std::vector<Order> allOrders;
    fw::Rx<QString> searchText;
    // "Order # …" while an order is shown beside the list; emptied by every tab selection.
    fw::Rx<QString> selectedOrderTitle;
    // Raised each time the screen is to be rebuilt.
    fw::Rx<int> screenRevision{0};

    // Fills the tabs for the signed-in user's role and selects each channel's first top tab and
    // its first status tab.
    void initTabsData();
    void initTabsData(const OrderStatusTabSet& tabs);
    // Ends the pending delayed rebuilds.
    void onClose();

    // Run once after the first full load, also after a failed one.
    void onFirstLoadComplete(const OpenedFrom& opened);
    void changeSelectedType(const QString& channel);
    void setUpTabs();
    void handleClick(const OnlineOrdersTabTopStatus& tab);
    void handleClick(const OfflineOrdersTabTopStatus& tab);
    void handleClick(const OnlineOrdersTabSecondLevelStatus& tab);
    void handleClick(const OfflineOrdersTabSecondLevelStatus& tab);
    void setUpOnlineSecondLevelTabs();
    void setUpOfflineSecondLevelTabs();
    // Selects the top tab at `topIndex` and the status tab at `secondIndex` (else the first) of
    // `channel` and loads the working list for them.
    void selectTabByIndex(const QString& channel, int topIndex, int secondIndex);
    void clearAllFilters();

    // Position of the selected tab in its row; 0 when none is selected or it is not in the row.
    int onlineTopTabIndex() const;
    int offlineTopTabIndex() const;
    int onlineSecondLevelTabIndex() const;
    int offlineSecondLevelTabIndex() const;

    void forceUpdateTabSelection();
    void forceScrollToSelectedTab();

private:
    void afterSelection();
    void updateOnlineOrderList();
    void updateOfflineOrderList();
    void takeWorkingList(std::vector<Order> listed);
    void rebuild();
    void later(fw::Millis delay, std::function<void()> action);

    std::function<OnlineOfflineOrdersAfterPlacedUtil&()> m_holder;
    std::vector<fw::Timer> m_timers;
};
