// The phone order board: one channel's orders of the chosen period (the till's or the online ones,
// switched by the row of channels on top) as cards under a row of order kinds and a row of
// statuses, a search box and pages. A tapped order opens on the order's own
// detail screen; when that screen changed the order the board reads the period again, otherwise
// it only redraws its badges.
//
// The board checks the view right before it asks the back end for anything. Refused, it leaves
// one screen back, or to the dashboard when it was the only screen (opened from a notification
// that replaced the stack), so the user never lands on an empty window.
//
// A tab tap re-filters the orders already loaded; it never reads from the back end. Tapping the
// tab that is already selected runs the same steps again (and so returns to the first page).
#pragma once

#include "app/modules/online_order/shared/controllers/order_workflow_board_port.h"
#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"

#include <any>
#include <utility>
#include <vector>

class OrderWorkflowListingMobController : public OrderWorkflowListingMixin {
public:
    static inline const QString kOrdersView = QStringLiteral("ORDERS_VIEW");
    static inline const QString kAll = QStringLiteral("OPTION_ALL");
    static inline const QString kOnline = QStringLiteral("ONLINE");
    static inline const QString kOffline = QStringLiteral("OFFLINE");

    OrderWorkflowListingMobController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                      std::shared_ptr<OrderWorkflowBoardPort> board, std::any routeArguments = {});

    // The periods of the drop-down: key, then the label shown.
    static const std::vector<std::pair<QString, QString>>& workflowDateFilterOptions();

    fw::Rx<QString> onlineNotificationCount;
    fw::Rx<QString> offlineNotificationCount;
    fw::Rx<bool> showOfflineTopTabs{false};
    fw::Rx<bool> showOnlineTopTabs{false};
    fw::Rx<bool> showOfflineSecondLevelTabs{false};
    fw::Rx<bool> showOnlineSecondLevelTabs{false};
    // Raised whenever the tab rows, their selection, counts or badges may have changed.
    fw::Rx<int> viewRevision{0};
    bool fromSplash = false;
    // The notification's tabs are applied again on each load until an order was opened.
    bool applyInfoTabs = false;
    jsonio::JsonMap info;

    // The ready step: the permission gate, the route arguments, then the first load.
    QCoro::Task<void> ready();
    QCoro::Task<void> fetchCompanies(bool applyBusiness);
    void onDateFilterSelected(const QString& key);
    void setUpTabs();
    void setUpOnlineSecondLevelTabs();
    void setUpOfflineSecondLevelTabs();
    int onlineTopTabIndex() const;
    int offlineTopTabIndex() const;
    int onlineSecondLevelTabIndex() const;
    int offlineSecondLevelTabIndex() const;
    void selectTabByIndex(const QString& channel, int topIndex, int secondIndex);
    void handleClick(const OnlineOrdersTabTopStatus& tab);
    void handleClick(const OfflineOrdersTabTopStatus& tab);
    void handleClick(const OnlineOrdersTabSecondLevelStatus& tab);
    void handleClick(const OfflineOrdersTabSecondLevelStatus& tab);
    QCoro::Task<void> onClick(WorkflowViewOrder item);
    void filterList();
    // Shows the other channel: its tabs, then its orders read from the back end. The choice
    // holds over a notification's own channel on later reloads.
    void selectChannel(const QString& channel);
    int channelIndex() const;
    void updateNotificationCounter() override;
    QCoro::Task<void> navigateToTabSettings();
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;
    void syncStatusSidePanelVisibility();

    // The shown channel's rows as plain tabs, and a tap by position (what the view's bars report).
    std::vector<TabStatus> topTabs() const;
    std::vector<TabStatus> secondLevelTabs() const;
    int topTabIndex() const;
    int secondLevelTabIndex() const;
    void tapTopAt(int index);
    void tapSecondLevelAt(int index);
    // "Dine-in (3)": the label and, from 1 on, the count of the channel's listed orders.
    QString topTabText(const TabStatus& tab) const;
    QString secondLevelTabText(const TabStatus& tab) const;
    int topTabUnread(const TabStatus& tab) const;
    int secondLevelTabUnread(const TabStatus& tab) const;
    bool hasUnreadNotification(const WorkflowViewOrder& row) const;

protected:
    void onInit() override;
    void onReady() override;
    void refetchWithDateRange() override;
    void refreshStatusPanel() override { redraw(); }

private:
    void resetBoard();
    void applyInfoTabsToSelection();
    void redraw();
    void deleteNotificationForOrder(const Order& opened);

    std::shared_ptr<OrderWorkflowBoardPort> m_board;
    std::any m_arguments;
    bool m_channelChosen = false;
};
