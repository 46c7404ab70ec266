// What the cook's and the rider's home screens share: their orders read from the back end,
// today's check-in, and the screens they open. A reload overtaken by a newer one is dropped; a
// failed one keeps the figures shown and says why.
#pragma once

#include "app/modules/base/base_controller.h"
#include "app/modules/staff_apps/shared/staff_order_ports.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <memory>
#include <vector>

class StaffDashboardBase : public BaseController {
public:
    using Person = AssignedOrdersSource::Person;
    StaffDashboardBase(Person person, std::shared_ptr<AssignedOrdersSource> source, std::shared_ptr<StaffOrderOpener> opener);

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isCheckedIn{false};
    fw::Rx<QString> checkInTime;
    // Raised each time new figures are stored.
    fw::Rx<int> revision{0};

    // Reloads the orders (and, unless `skipAttendance`, today's check-in); `withSkeleton` shows
    // the loading state while it runs. The orders are read again, quietly, whenever the realtime
    // channel is back after a drop, whenever it tells of one of the member's orders, and whenever
    // this program changed an order (from any screen, the member's orders list included).
    QCoro::Task<void> loadDashboardData(bool withSkeleton = true, bool skipAttendance = false);
    QCoro::Task<void> checkAttendanceStatus();
    // The phone's check-in and check-out screen; what it closed with is shown at once and the
    // orders reload quietly, and a screen left without an action has today's check-in read again.
    QCoro::Task<void> navigateToCheckInCheckOut();
    // The order's detail; the figures reload when it reports a status change.
    QCoro::Task<void> openOrderDetail(Order order);
    // Pushes `route` over the home screen when the program has it.
    void open(const QString& route, std::any arguments = {});
    bool hasScreen(const QString& route) const { return m_opener->hasScreen(route); }

protected:
    void onInit() override;
    StaffOrderOpener& opener() const { return *m_opener; }
    virtual QString detailRoute() const = 0;
    virtual void applyOrders(std::vector<Order> orders) = 0;

private:
    // One quiet reload at a time for the changes heard; changes heard during it ask for one more.
    void followChange();
    QCoro::Task<void> reloadForChanges();

    Person m_person;
    std::shared_ptr<AssignedOrdersSource> m_source;
    std::shared_ptr<StaffOrderOpener> m_opener;
    fw::RequestGuard m_loads{this};
    fw::Subscription m_catchUp;
    fw::SubscriptionBag m_changes;
    bool m_following = false;
    bool m_followAgain = false;
};
