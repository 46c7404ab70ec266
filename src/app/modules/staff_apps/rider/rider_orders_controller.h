// The rider's orders: "New" (assigned to them), "Active" (out for delivery) and "History"
// (delivered). An order the detail hands back after a step moves to its new tab at once; the
// quiet reload that follows brings the back end's view.
#pragma once

#include "app/modules/staff_apps/shared/staff_orders_list_base.h"

class RiderOrdersController final : public StaffOrdersListBase {
public:
    RiderOrdersController(std::shared_ptr<AssignedOrdersSource> source, std::shared_ptr<StaffOrderOpener> opener)
        : StaffOrdersListBase(Person::rider, std::move(source), std::move(opener))
    {}

protected:
    QString detailRoute() const override;
    staff_orders::TabLists split(std::vector<Order> orders) const override { return staff_orders::riderTabs(std::move(orders)); }
    void takeChangedOrder(const std::any& result) override;
};

// The order a rider's detail closed with, when its result carries one.
std::optional<Order> changedOrderIn(const std::any& result);
