// The kitchen's home: the signed-in cook's figures (today's prepared and queue, the week, the
// month and the loaded range, today's pipeline and workload), the new orders waiting and the
// ones completed today, and the check-in of the day. An order opens as the kitchen's own
// detail; the figures reload only when that screen reports a status change.
#pragma once

#include "app/modules/staff_apps/shared/staff_dashboard_base.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"

class PreparingDashboardController final : public StaffDashboardBase {
public:
    PreparingDashboardController(std::shared_ptr<AssignedOrdersSource> source, std::shared_ptr<StaffOrderOpener> opener)
        : StaffDashboardBase(Person::cook, std::move(source), std::move(opener))
    {}

    fw::Rx<int> todayPreparedCount{0};
    fw::Rx<int> inQueueTodayCount{0};
    fw::Rx<int> weekPreparedCount{0};
    fw::Rx<int> monthPreparedCount{0};
    fw::Rx<int> totalPreparedCount{0};
    fw::Rx<int> pipelineNewCount{0};
    fw::Rx<int> pipelineCookingCount{0};
    fw::Rx<int> pipelineDoneCount{0};
    fw::Rx<int> pipelineRejectedCount{0};
    fw::Rx<std::vector<Order>> newAssignedOrders;
    fw::Rx<std::vector<Order>> recentPreparedOrders;

    void navigateToKitchenQueue();
    void navigateToReports();
    void navigateToSettings();

protected:
    QString detailRoute() const override;
    void applyOrders(std::vector<Order> orders) override;
};
