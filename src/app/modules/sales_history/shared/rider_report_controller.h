// The report of one rider: the money of the orders they delivered in a period, by payment method,
// a donut of that split, their deliveries per day, and all their orders of the period (searched,
// ten to a page); an order opens read-only.
#pragma once

#include "app/modules/sales_history/shared/assigned_orders_report_controller.h"
#include "app/modules/sales_history/shared/rider_report.h"

class RiderReportsMobController final : public AssignedOrdersReportController {
public:
    RiderReportsMobController(std::shared_ptr<WorkloadReportSource> source, Business business, User rider);
    ~RiderReportsMobController() override;

    // The rider's name, or "Rider" when they have none.
    QString reportPersonName() const;

    fw::Rx<RiderTotals> topData;
    fw::Rx<std::vector<std::pair<QString, double>>> paymentBreakdown;
    fw::Rx<std::vector<std::pair<QString, int>>> deliveriesByDay;

protected:
    void show(const std::vector<Order>& loaded) override;
};
