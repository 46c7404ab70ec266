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

#include "app/modules/online_order/shared/controllers/order_workflow_board_controller.h"

#include <any>
#include <utility>
#include <vector>

class OrderWorkflowListingMobController : public OrderWorkflowBoardController {
public:
    OrderWorkflowListingMobController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                      std::shared_ptr<OrderWorkflowBoardPort> board, std::any routeArguments = {});

    // The periods of the drop-down: key, then the label shown.
    static const std::vector<std::pair<QString, QString>>& workflowDateFilterOptions();

    fw::Rx<QString> onlineNotificationCount;
    fw::Rx<QString> offlineNotificationCount;
    // Raised whenever the tab rows, their selection, counts or badges may have changed.
    fw::Rx<int> viewRevision{0};
    // The notification's tabs are applied again on each load until an order was opened.
    bool applyInfoTabs = false;

    void onDateFilterSelected(const QString& key);
    // The status row under the selected top tab; the listing is re-filtered only while its
    // channel is the one shown.
    void setUpOnlineSecondLevelTabs() override;
    void setUpOfflineSecondLevelTabs() override;
    int onlineTopTabIndex() const;
    int offlineTopTabIndex() const;
    int onlineSecondLevelTabIndex() const;
    int offlineSecondLevelTabIndex() const;
    void handleClick(const OnlineOrdersTabTopStatus& tab);
    void handleClick(const OfflineOrdersTabTopStatus& tab);
    void handleClick(const OnlineOrdersTabSecondLevelStatus& tab);
    void handleClick(const OfflineOrdersTabSecondLevelStatus& tab);
    QCoro::Task<void> onClick(WorkflowViewOrder item);
    void filterList();
    int channelIndex() const;
    void updateNotificationCounter() override;

    // The shown channel's status row as plain tabs, and a tap by position (what the view's bars report).
    std::vector<TabStatus> secondLevelTabs() const;
    int topTabIndex() const;
    int secondLevelTabIndex() const;
    void tapTopAt(int index);
    void tapSecondLevelAt(int index);
    // "Dine-in (3)": the label and, from 1 on, the count of the channel's orders this sign-in moved
    // to the tab's statuses (every status of the row for a kind, or for "All") within the period,
    // of the tab's kind or of the selected one.
    QString topTabText(const TabStatus& tab) const;
    QString secondLevelTabText(const TabStatus& tab) const;
    int topTabUnread(const TabStatus& tab) const;
    int secondLevelTabUnread(const TabStatus& tab) const;

protected:
    void refreshStatusPanel() override { redraw(); }
    void onOpenedFromNotification() override { applyInfoTabs = true; }
    void onChannelChosen() override { applyInfoTabs = false; }
    void redrawBoard() override { redraw(); }
    void applyNotificationTabs() override;

private:
    // The statuses of the shown status row, without "All".
    QStringList shownStatuses() const;
    int movedOrdersCount(const QStringList& statuses, const QString& kind) const;
    void applyInfoTabsToSelection();
    void redraw();
};
