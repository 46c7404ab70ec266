// What the rider's deliveries earned: a fee per delivered order, summed for today, this week
// (from Monday), this month and in total, and the latest fees one by one. The figures are worked
// out here from the rider's own orders; the back end answers only with those.
#pragma once

#include "app/modules/base/base_controller.h"
#include "app/models/order.h"
#include "app/modules/staff_apps/shared/staff_order_ports.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <memory>
#include <vector>

namespace rider_earnings {

struct Entry {
    QString orderId;
    QString orderNo;
    QDateTime date;
    int64_t amount = 0;      // the delivery fee
    int64_t orderAmount = 0; // the order's grand total
};

struct Figures {
    int64_t today = 0, week = 0, month = 0, total = 0;
    std::vector<Entry> history; // newest first, at most 50
};

// 5 % of the grand total, halves away from zero, never below 50.
int64_t deliveryFee(int64_t grandTotal);
// Only delivered orders count, by when they were created, against the windows that start at
// `localNow`'s midnight, its week's Monday and its month's 1st.
Figures figuresOf(const std::vector<Order>& orders, const QDateTime& localNow);

} // namespace rider_earnings

class RiderEarningsController final : public BaseController {
public:
    explicit RiderEarningsController(std::shared_ptr<AssignedOrdersSource> source) : m_source(std::move(source)) {}

    fw::Rx<int64_t> todayEarnings{0};
    fw::Rx<int64_t> weekEarnings{0};
    fw::Rx<int64_t> monthEarnings{0};
    fw::Rx<int64_t> totalEarnings{0};
    fw::Rx<std::vector<rider_earnings::Entry>> earningsHistory;
    fw::Rx<bool> isLoading{true};

    QCoro::Task<void> loadEarnings();

protected:
    void onInit() override;

private:
    std::shared_ptr<AssignedOrdersSource> m_source;
    fw::RequestGuard m_loads{this};
};
