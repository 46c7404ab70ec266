// The phone's screen of one of the customer's orders: the order it was opened with, and the back
// that closes it with {"result": true} for the list that opened it.
#pragma once

#include "app/models/order.h"
#include "app/modules/base/base_controller.h"

class MyOrderDetailMobController final : public BaseController {
public:
    // `order` is the route's "order"; without one, an empty order.
    explicit MyOrderDetailMobController(Order order) : m_order(std::move(order)) {}
    const Order& order() const { return m_order; }
    // Both back paths close the screen saying it may have changed what its opener shows.
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;

private:
    Order m_order;
};
