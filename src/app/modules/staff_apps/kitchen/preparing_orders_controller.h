// The kitchen's orders: the signed-in cook's orders as "New" (assigned), "In Progress"
// (being prepared) and "History" (completed or rejected).
#pragma once

#include "app/modules/staff_apps/shared/staff_orders_list_base.h"

class PreparingOrdersController final : public StaffOrdersListBase {
public:
    PreparingOrdersController(std::shared_ptr<AssignedOrdersSource> source, std::shared_ptr<StaffOrderOpener> opener)
        : StaffOrdersListBase(Person::cook, std::move(source), std::move(opener))
    {}

protected:
    QString detailRoute() const override;
    staff_orders::TabLists split(std::vector<Order> orders) const override
    {
        return staff_orders::kitchenTabs(std::move(orders));
    }
};
