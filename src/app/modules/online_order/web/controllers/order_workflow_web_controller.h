// The desktop order board: one channel at a time, the till's or the online orders (storefront and
// table links), switched above the listing; the channel's delivery types (in the options menu) and
// statuses (in the side panel), the listing of the chosen tabs, period and search, and the order
// last opened in the panel beside it.
//
// Opening orders: each tap takes a ticket; a slow load of an earlier tap never replaces the
// order of a later one, so the panel always ends on the last order tapped.
#pragma once

#include "app/modules/online_order/shared/controllers/order_workflow_board_controller.h"

#include <any>

class OrderWorkflowWebController : public OrderWorkflowBoardController {
public:
    OrderWorkflowWebController(std::shared_ptr<OrderWorkflowScreenPort> screen, std::shared_ptr<OrderWorkflowBoardPort> board,
                               std::any routeArguments = {});

    fw::FormField statusSearchTextController;
    fw::RxList<OnlineOrdersTabSecondLevelStatus> visibleOnlineStatusTabs;
    fw::RxList<OfflineOrdersTabSecondLevelStatus> visibleOfflineStatusTabs;
    // "Order # 000042" while an order is open beside the list; empty otherwise.
    fw::Rx<QString> selectedOrderTitle;
    // Raised each time `order` was replaced by an opened (or reloaded) order.
    fw::Rx<int> openedOrderRevision{0};
    fw::Rx<bool> isPanelLoading{false};
    // Raised whenever the unread maps or counts may have changed, so badges redraw.
    fw::Rx<int> unreadRevision{0};
    fw::Rx<int> onlineUnreadTotal{0};
    fw::Rx<int> offlineUnreadTotal{0};

    // The status row under the selected top tab, then the side panel's search over it; the
    // listing is re-filtered whichever channel is shown.
    void setUpOnlineSecondLevelTabs() override;
    void setUpOfflineSecondLevelTabs() override;
    void filterStatusTabList(const QString& text);
    void handleClick(const OnlineOrdersTabTopStatus& tab);
    void handleClick(const OfflineOrdersTabTopStatus& tab);
    void handleClick(const OnlineOrdersTabSecondLevelStatus& tab);
    void handleClick(const OfflineOrdersTabSecondLevelStatus& tab);
    QCoro::Task<void> onClick(WorkflowViewOrder row);
    bool shouldHighlightListingOrder(const WorkflowViewOrder& row) const { return hasUnreadNotification(row); }
    void filterList(const QString& text);
    void refreshOrderListing();
    void dismissRightPanelForNarrowLayout();
    void updateNotificationCounter() override;
    // The channel's status tabs as the side panel lists them.
    std::vector<TabStatus> visibleStatusTabs() const;
    std::optional<TabStatus> selectedStatusTab() const;
    std::optional<TabStatus> selectedTopTab() const;
    // A tab of the shown channel by its value (the view's taps name the value).
    void clickStatusValue(const QString& value);
    void clickTopValue(const QString& value);

protected:
    void clearSearches() override;
    void onChannelChosen() override { selectedOrderTitle.set(QString()); }
    void applyNotificationTabs() override { selectLinkedTabs(); }

private:
    QCoro::Task<void> openOrderInRightPanel(Order opened);
    void selectLinkedTabs();
    template <typename Top, typename Second>
    void setUpSecondLevel(const fw::RxList<Top>& tops, const std::optional<Top>& selectedTop,
                          const std::map<QString, std::vector<Second>>& map, fw::RxList<Second>& seconds,
                          std::optional<Second>& selectedSecond);

    fw::RequestGuard m_openGuard{this};
};
