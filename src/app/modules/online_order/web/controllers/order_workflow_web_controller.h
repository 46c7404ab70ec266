// The desktop order board: one channel at a time, the till's or the online orders (storefront and
// table links), switched above the listing; the channel's delivery types (in the options menu) and
// statuses (in the side panel), the listing of the chosen tabs, period and search, and the order
// last opened in the panel beside it.
//
// Opening orders: each tap takes a ticket; a slow load of an earlier tap never replaces the
// order of a later one, so the panel always ends on the last order tapped.
#pragma once

#include "app/modules/online_order/shared/controllers/order_workflow_board_port.h"
#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"

#include <any>

class OrderWorkflowWebController : public OrderWorkflowListingMixin {
public:
    static inline const QString kOrdersView = QStringLiteral("ORDERS_VIEW");
    static inline const QString kAll = QStringLiteral("OPTION_ALL");

    OrderWorkflowWebController(std::shared_ptr<OrderWorkflowScreenPort> screen, std::shared_ptr<OrderWorkflowBoardPort> board,
                               std::any routeArguments = {});

    fw::Rx<bool> showOfflineTopTabs{false};
    fw::Rx<bool> showOnlineTopTabs{false};
    fw::Rx<bool> showOfflineSecondLevelTabs{false};
    fw::Rx<bool> showOnlineSecondLevelTabs{false};
    fw::FormField statusSearchTextController;
    fw::RxList<OnlineOrdersTabSecondLevelStatus> visibleOnlineStatusTabs;
    fw::RxList<OfflineOrdersTabSecondLevelStatus> visibleOfflineStatusTabs;
    bool fromSplash = false;
    jsonio::JsonMap info;
    // "Order # 000042" while an order is open beside the list; empty otherwise.
    fw::Rx<QString> selectedOrderTitle;
    // Raised each time `order` was replaced by an opened (or reloaded) order.
    fw::Rx<int> openedOrderRevision{0};
    fw::Rx<bool> isPanelLoading{false};
    // Raised whenever the unread maps or counts may have changed, so badges redraw.
    fw::Rx<int> unreadRevision{0};
    fw::Rx<int> onlineUnreadTotal{0};
    fw::Rx<int> offlineUnreadTotal{0};

    // The ready step: the permission check, the route arguments, then the first full load.
    QCoro::Task<void> ready();
    QCoro::Task<void> fetchCompanies(bool fromReady);
    void setUpTabs();
    void setUpOnlineSecondLevelTabs();
    void setUpOfflineSecondLevelTabs();
    void filterStatusTabList(const QString& text);
    void selectTabByIndex(const QString& channel, int topIndex, int statusIndex);
    void handleClick(const OnlineOrdersTabTopStatus& tab);
    void handleClick(const OfflineOrdersTabTopStatus& tab);
    void handleClick(const OnlineOrdersTabSecondLevelStatus& tab);
    void handleClick(const OfflineOrdersTabSecondLevelStatus& tab);
    QCoro::Task<void> onClick(WorkflowViewOrder row);
    bool shouldHighlightListingOrder(const WorkflowViewOrder& row) const;
    void filterList(const QString& text);
    // Shows the other channel: its tabs, then its orders read from the back end. The choice
    // holds over a notification's own channel on later reloads.
    void selectChannel(const QString& channel);
    void refreshOrderListing();
    QCoro::Task<void> navigateToTabSettings();
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;
    void dismissRightPanelForNarrowLayout();
    void syncStatusSidePanelVisibility();
    void updateNotificationCounter() override;
    // The channel's status tabs as the side panel lists them.
    std::vector<TabStatus> visibleStatusTabs() const;
    std::optional<TabStatus> selectedStatusTab() const;
    std::vector<TabStatus> topTabs() const;
    std::optional<TabStatus> selectedTopTab() const;
    // A tab of the shown channel by its value (the view's taps name the value).
    void clickStatusValue(const QString& value);
    void clickTopValue(const QString& value);

protected:
    void onInit() override;
    void onReady() override;
    void refetchWithDateRange() override;

private:
    QCoro::Task<void> openOrderInRightPanel(Order opened);
    void deleteNotificationForOrder(const Order& opened);
    void selectLinkedTabs();
    void resetBoard();
    template <typename Top, typename Second>
    void setUpSecondLevel(const fw::RxList<Top>& tops, const std::optional<Top>& selectedTop,
                          const std::map<QString, std::vector<Second>>& map, fw::RxList<Second>& seconds,
                          std::optional<Second>& selectedSecond);

    std::shared_ptr<OrderWorkflowBoardPort> m_board;
    std::any m_arguments;
    bool m_channelChosen = false;
    fw::RequestGuard m_openGuard{this};
};
