// The rider's home: the orders newly assigned to them, those out for delivery, their five
// latest deliveries and the number of deliveries, and today's check-in. An order opens as the
// rider's own detail; a status change it reports is taken at once, then the figures reload
// quietly.
#pragma once

#include "app/modules/staff_apps/shared/staff_dashboard_base.h"

class RiderDashboardController final : public StaffDashboardBase {
public:
    RiderDashboardController(std::shared_ptr<AssignedOrdersSource> source, std::shared_ptr<StaffOrderOpener> opener)
        : StaffDashboardBase(Person::rider, std::move(source), std::move(opener))
    {}

    fw::Rx<std::vector<Order>> newOrders;
    fw::Rx<std::vector<Order>> activeOrders;
    fw::Rx<std::vector<Order>> recentDeliveries;
    fw::Rx<int> totalDeliveries{0};

    void navigateToOrders();

protected:
    QString detailRoute() const override;
    void applyOrders(std::vector<Order> orders) override;
};
