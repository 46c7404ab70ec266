// The report of one rider: the money of the orders they delivered in a period, by payment method,
// a donut of that split, their deliveries per day, and all their orders of the period (searched,
// ten to a page); an order opens read-only.
#pragma once

#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/sales_history/shared/rider_report.h"
#include "framework/listing.h"

#include <memory>
#include <optional>

class WorkloadReportSource;

class RiderReportsMobController final : public BaseController {
public:
    RiderReportsMobController(std::shared_ptr<WorkloadReportSource> source, Business business, User rider);
    ~RiderReportsMobController() override;

    const User& reportUser() const { return m_rider; }
    // The rider's name, or "Rider" when they have none.
    QString reportPersonName() const;

    fw::Listing<Order> orders;
    fw::Rx<QString> period{QStringLiteral("TODAY")};
    fw::Rx<RiderTotals> topData;
    fw::Rx<std::vector<std::pair<QString, double>>> paymentBreakdown;
    fw::Rx<std::vector<std::pair<QString, int>>> deliveriesByDay;
    fw::Rx<bool> truncated{false};
    fw::Rx<std::optional<Order>> selected; // the order the desktop detail shows

    QCoro::Task<void> fetchAllOrders();
    void handleTopLevelFilterSelection(const QString& key);
    QCoro::Task<void> onClick(Order order, bool inPanel);
    std::pair<QDate, QDate> window() const { return m_window; }

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Order>> page(fw::ListingQuery query, fw::CancelToken token);
    void resetDateFilters();
    void show(const std::vector<Order>& loaded);

    std::shared_ptr<WorkloadReportSource> m_source;
    Business m_business;
    User m_rider;
    std::vector<Order> m_loaded;
    std::pair<QDate, QDate> m_window;
    bool m_fetch = true;
};
