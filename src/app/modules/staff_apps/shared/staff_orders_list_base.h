// A cook's or a rider's own orders in three tabs with a search over the chosen tab. The tab and
// the search survive every reload; a reload that was overtaken by a newer one is dropped, so
// an older reply never puts back an order that has moved on. A failed reload keeps what was
// shown.
#pragma once

#include "app/modules/base/base_controller.h"
#include "app/modules/staff_apps/shared/staff_order_ports.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <memory>
#include <vector>

class StaffOrdersListBase : public BaseController {
public:
    using Person = AssignedOrdersSource::Person;
    StaffOrdersListBase(Person person, std::shared_ptr<AssignedOrdersSource> source, std::shared_ptr<StaffOrderOpener> opener);

    fw::Rx<int> selectedTab{0};
    fw::Rx<QString> searchQuery;
    fw::Rx<bool> isLoading{true};
    fw::Rx<std::vector<Order>> filteredOrders;
    const staff_orders::TabLists& lists() const { return m_lists; }

    // Reloads the three tabs; `withSkeleton` shows the loading state while it runs. They are read
    // again, quietly, whenever the realtime channel is back after a drop.
    QCoro::Task<void> loadOrders(bool withSkeleton = true);
    void updateFilteredOrders();
    void onTabChanged(int index);
    void onSearchChanged(const QString& text);
    // Opens the order's detail; reloads when it reports a status change.
    QCoro::Task<void> navigateToOrderDetail(Order order);
    // Another screen of the member's app (a tab of the bottom bar), when the program has it.
    bool hasScreen(const QString& route) const;
    void open(const QString& route);

protected:
    void onInit() override;
    virtual QString detailRoute() const = 0;
    virtual staff_orders::TabLists split(std::vector<Order> orders) const = 0;
    // What to do with a changed order the detail handed back before the reload (nothing here).
    virtual void takeChangedOrder(const std::any& result);
    void setLists(staff_orders::TabLists lists);

private:
    Person m_person;
    std::shared_ptr<AssignedOrdersSource> m_source;
    std::shared_ptr<StaffOrderOpener> m_opener;
    staff_orders::TabLists m_lists;
    fw::RequestGuard m_loads{this};
    fw::Subscription m_catchUp;
};

// Whether a detail closed with {"statusChanged": true}.
bool reportsStatusChange(const std::any& result);
