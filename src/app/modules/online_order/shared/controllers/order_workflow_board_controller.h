// What the phone board and the desktop board do alike around the shared listing: the permission
// gate and the route arguments of the ready step, a notification's business and tabs, the tab
// rows of the shown channel, the switch between the till's and the online channel, the tab
// settings, the way back, and the unread mark of a listed order.
//
// Where the boards differ they keep their own code: the phone shows the tabs as two rows of
// chips and opens an order on a screen of its own, the desktop lists the statuses in a searchable
// side panel and opens an order in the panel beside the listing; a tap on the tab already
// selected runs again on the phone (it returns to the first page), the desktop ignores it.
#pragma once

#include "app/core/constants/app_enums.h"

#include "app/core/navigation/refreshable.h"
#include "app/modules/online_order/shared/controllers/order_workflow_board_port.h"
#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"

#include <any>
#include <optional>
#include <vector>

class OrderWorkflowBoardController : public OrderWorkflowListingMixin, public Refreshable {
public:
    static inline const QString kOrdersView = QStringLiteral("ORDERS_VIEW");
    static inline const QString kAll = QStringLiteral("OPTION_ALL");

    fw::Rx<bool> showOfflineTopTabs{false};
    fw::Rx<bool> showOnlineTopTabs{false};
    fw::Rx<bool> showOfflineSecondLevelTabs{false};
    fw::Rx<bool> showOnlineSecondLevelTabs{false};
    bool fromSplash = false;
    // The notification the board was opened from: its business, channel and tabs.
    jsonio::JsonMap info;

    // The ready step: the permission gate, the route arguments, then the first load.
    QCoro::Task<void> ready();
    // The first load: the notification's business (when `applyBusiness`), the tabs, the period's orders.
    QCoro::Task<void> fetchCompanies(bool applyBusiness);
    void setUpTabs();
    virtual void setUpOnlineSecondLevelTabs() = 0;
    virtual void setUpOfflineSecondLevelTabs() = 0;
    void selectTabByIndex(const QString& channel, int topIndex, int secondIndex);
    // Shows the other channel: its tabs, then its orders read from the back end. The choice
    // holds over a notification's own channel on later reloads.
    void selectChannel(const QString& channel);
    QCoro::Task<void> navigateToTabSettings();
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;
    void syncStatusSidePanelVisibility();
    // The shown channel's top tabs as plain tabs.
    std::vector<TabStatus> topTabs() const;
    bool hasUnreadNotification(const WorkflowViewOrder& row) const;

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override
    {
        refreshOrderListingFromServer();
        co_return;
    }

protected:
    // `name` tags the board's background work and log lines ("orderWorkflowMob").
    // `firstLoadFromStart`: whether a load started while the notification's business is being
    // switched leaves the loading flag to the first load (the desktop) or shows its own (the phone).
    OrderWorkflowBoardController(std::shared_ptr<OrderWorkflowScreenPort> screen, std::shared_ptr<OrderWorkflowBoardPort> board,
                                 std::any routeArguments, QString name, bool firstLoadFromStart);

    void onInit() override;
    void onReady() override;
    void refetchWithDateRange() override;

    // Back to the board's first state, as on opening and after the tab settings were saved.
    void resetBoard();
    // The search boxes the reset empties.
    virtual void clearSearches();
    // Opened from a notification (the route says "fromSplash"), before its details are read.
    virtual void onOpenedFromNotification() {}
    // The user switches the channel, before the new one is shown.
    virtual void onChannelChosen() {}
    // The tab rows or the listing changed in a way the board's view does not follow by itself.
    virtual void redrawBoard() {}
    // Selects the tabs the notification names; run before the tabs are set up on each first load.
    virtual void applyNotificationTabs() = 0;

    // The notification's channel, top tab and status tab (empty where it names none).
    struct NotificationTabs {
        QString type;
        QString parent;
        QString sub;
    };
    NotificationTabs notificationTabs() const;
    bool channelChosen() const { return m_channelChosen; }
    OrderWorkflowBoardPort& board() const { return *m_board; }
    // The loaded order listed as `row`; none when it is no longer loaded.
    SharedOrder listedOrder(const WorkflowViewOrder& row) const;
    // Clears the opened order's unread notification (or its local highlight).
    void deleteNotificationForOrder(const Order& opened);

private:
    std::shared_ptr<OrderWorkflowBoardPort> m_board;
    std::any m_arguments;
    QString m_name;
    bool m_firstLoadFromStart = false;
    bool m_channelChosen = false;
};
