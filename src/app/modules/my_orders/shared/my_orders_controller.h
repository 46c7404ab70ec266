// "My Orders": the orders the current profile received, a page of 20 at a time
// after a cursor, kept unique and newest first, split into active and past orders, searched by
// order number; a chosen order is completed and shown beside the list.
#pragma once

#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/double_back_press.h"
#include "framework/clock.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <any>
#include <memory>
#include <optional>
#include <vector>

class MyOrdersSource;

class MyOrderWorkflowWebController : public BaseController {
public:
    static inline const QString kActiveTab = QStringLiteral("active");
    static inline const QString kPastTab = QStringLiteral("past");

    // `toOpen`: an order to show beside the list once the first load is in, as "Track your order"
    // after a checkout asks.
    explicit MyOrderWorkflowWebController(std::shared_ptr<MyOrdersSource> source, std::optional<Order> toOpen = std::nullopt);
    ~MyOrderWorkflowWebController() override;

    // The loaded orders, after the search.
    fw::Rx<std::vector<Order>> orders;
    fw::Rx<std::vector<Order>> activeOrders;
    fw::Rx<std::vector<Order>> pastOrders;
    fw::Rx<int> myOrdersTabIndex{0};
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isLoadingMore{false};
    fw::Rx<bool> hasMore{true};
    fw::Rx<QString> loadError; // the last full load's failure; the lists shown are the earlier ones
    fw::Rx<QString> searchText;
    // "Order # 000042" while an order is shown beside the list, else empty.
    fw::Rx<QString> selectedOrderTitle;
    // The order shown beside the list, completed.
    fw::Rx<std::optional<Order>> order;

    // The receiver whose orders are listed: the signed-in user on a user profile, else the
    // default business.
    static QString receiverId();

    // The first page again; also whenever the realtime channel is back after a drop. The order
    // shown beside the list follows what the page says of it, so the two never disagree.
    QCoro::Task<void> fetchAllOrders();
    QCoro::Task<void> loadMoreOrders();
    void filterList(const QString& text);
    void setMyOrdersTabIndex(int index);
    const std::vector<Order>& shownTab() const
    {
        return myOrdersTabIndex.value() == 0 ? activeOrders.value() : pastOrders.value();
    }
    // Completes the order (its lines are loaded when the list had only its summary) and shows it.
    virtual QCoro::Task<void> onClick(Order order);
    const std::vector<Order>& allOrders() const { return m_all; }

protected:
    void onReady() override;
    // The phone takes over an order the checkout has just placed in place of the first load;
    // true when it did.
    virtual bool takeOverPlacedOrder() { return false; }
    // The list of this one order, under "Active Orders".
    void showOnly(const Order& order);
    // An order just placed that the list must keep until a loaded page brings it.
    std::optional<Order> m_justPlaced;

private:
    void applyPage(std::vector<Order> page, bool replace);
    void categorize(const std::vector<Order>& from);
    // Completes `chosen` and shows it beside the list, unless another order was chosen meanwhile.
    QCoro::Task<void> show(Order chosen, bool showLoading);
    // After a load: the order shown, as the list now has it, then read again in full.
    void followShownOrder();
    QCoro::Task<void> readShownAgain(Order listed);
    // After the first load: the order "Track your order" asked for, as the list has it.
    void openAskedOrder();

    std::shared_ptr<MyOrdersSource> m_source;
    std::vector<Order> m_all;
    QString m_cursor;
    int m_openTicket = 0;
    fw::Subscription m_catchUp;
    std::optional<Order> m_toOpen;
};

// "My Orders" on the phone: the same list, and a chosen order opens on its own screen. Opened by
// "Track your order" it shows the order just placed at once; opened from the customer's tabs bar
// it is a tab, left towards the restaurants, and the system back leaves only when pressed twice.
class MyOrderListingMobController final : public MyOrderWorkflowWebController {
public:

    struct Arguments {
        bool backToDashboard = false;
        bool fromBottomNav = false;
        std::optional<Order> justPlacedOrder;
    };
    // The route's arguments, each optional: "backToDashboard", "fromBottomNav" and
    // "justPlacedOrder" (an Order, or its map as the checkout's reply holds it).
    static Arguments readArguments(const std::any& arguments);

    MyOrderListingMobController(std::shared_ptr<MyOrdersSource> source, Arguments arguments);
    ~MyOrderListingMobController() override;

    const bool backToDashboard;
    const bool fromBottomNav;

    // Completes the order and opens "/orders/my-order-detail" with it; completes when that closes.
    QCoro::Task<void> onClick(Order order) override;
    // The app bar's back: the restaurants from the tabs bar, the dashboard after a checkout,
    // else one step back.
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;
    // The system back: true when the screen may close.
    bool handleDoubleBackPress();

protected:
    bool takeOverPlacedOrder() override;
    void onClose() override;

private:
    DoubleBackPress m_backPress;
};
