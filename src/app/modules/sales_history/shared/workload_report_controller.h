// The report of one packaging or preparing person: their orders of a period counted into the
// summary cards and the orders-by-status chart, searched by number or reference, ten to a page;
// an order opens read-only.
#pragma once

#include "app/modules/sales_history/shared/assigned_orders_report_controller.h"
#include "app/modules/sales_history/shared/workload_report.h"

class StaffWorkloadReportController : public AssignedOrdersReportController {
public:
    StaffWorkloadReportController(WorkloadRole role, std::shared_ptr<WorkloadReportSource> source, Business business,
                                  User person);
    ~StaffWorkloadReportController() override;

    WorkloadRole role() const { return m_role; }
    // The member's name, or the role's word when they have none.
    QString reportPersonName() const;

    fw::Rx<WorkloadCounts> topData;
    fw::Rx<std::vector<std::pair<QString, double>>> statusChartData;

protected:
    void show(const std::vector<Order>& loaded) override;

private:
    WorkloadRole m_role;
};

class PackagingReportsMobController final : public StaffWorkloadReportController {
public:
    PackagingReportsMobController(std::shared_ptr<WorkloadReportSource> source, Business business, User person)
        : StaffWorkloadReportController(WorkloadRole::packaging, std::move(source), std::move(business), std::move(person))
    {}
};

class PreparingReportsMobController final : public StaffWorkloadReportController {
public:
    PreparingReportsMobController(std::shared_ptr<WorkloadReportSource> source, Business business, User person)
        : StaffWorkloadReportController(WorkloadRole::preparing, std::move(source), std::move(business), std::move(person))
    {}
};
