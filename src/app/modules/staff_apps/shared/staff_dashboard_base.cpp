/*
 * Keeps a staff member's home up to date: it loads the assigned orders and the attendance, then
 * loads again after a reconnect, a workflow event or an order notification. Every load goes
 * through loadDashboardData(), where a ticket lets only the newest one write its results. Bursts
 * of changes are gathered by followChange() and reloadForChanges(), so they don't start a load
 * each. Derived classes supply what is done with the orders and which detail route is opened.
 */
#include "app/modules/staff_apps/shared/staff_dashboard_base.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/session/session.h"
#include "app/core/utils/staff_attendance_status.h"
#include "app/models/user.h"
#include "app/modules/hr/hr_feature.h"
#include "app/modules/staff_apps/shared/staff_orders_list_base.h"
#include "framework/async.h"
#include "framework/feedback.h"

StaffDashboardBase::StaffDashboardBase(Person person, std::shared_ptr<AssignedOrdersSource> source,
                                       std::shared_ptr<StaffOrderOpener> opener)
    : m_person(person),
      m_source(std::move(source)),
      m_opener(std::move(opener))
{}

void StaffDashboardBase::onInit()
{
    BaseController::onInit();
    fw::spawn(loadDashboardData(), QStringLiteral("staff dashboard load"));
    // The catch-up reads the orders without the skeleton and without the attendance, so the home
    // stays on screen meanwhile.
    m_catchUp = realtime_catch_up::onReconnected(
        lifeToken(), [this] { fw::spawn(loadDashboardData(false, true), QStringLiteral("staff dashboard catch-up")); });
    const fw::LifeToken life = lifeToken();
    // A step taken in this program (a delivery marked from the orders list, an order started from
    // the kitchen's queue) and one taken elsewhere that the order channel tells of both change
    // the figures: the home reads them again without a Refresh.
    m_changes += DashboardRefreshBus::listen([this, life](DashboardRefreshEvent event) {
        if (life && event == DashboardRefreshEvent::orderWorkflow)
            followChange();
    });
    m_changes += OrderWorkflowRealtimeListeners::instance()->orderNotified.connect(
        [this, life](const QString&, const OrderRealtimeNotification&) {
            if (life)
                followChange();
        });
}

void StaffDashboardBase::followChange()
{
    // While a reload is out, further changes only leave a mark. Five events during one load lead
    // to one more load, not five.
    if (m_following) {
        m_followAgain = true;
        return;
    }
    m_following = true;
    fw::spawn(reloadForChanges(), QStringLiteral("staff dashboard follows a change"));
}

QCoro::Task<void> StaffDashboardBase::reloadForChanges()
{
    do {
        // Cleared before the load, not after it: a change that arrives while the load is out sets
        // the mark again and earns another round. Clearing it afterwards would lose that change.
        m_followAgain = false;
        auto reload = loadDashboardData(false, true);
        co_await fw::guarded(lifeToken(), std::move(reload));
    } while (m_followAgain);
    m_following = false;
}

QCoro::Task<void> StaffDashboardBase::loadDashboardData(bool withSkeleton, bool skipAttendance)
{
    // Taking a ticket makes the earlier ones outdated. After each wait a load checks its own and
    // leaves quietly if a newer one has begun, so a slow old reply can't overwrite a newer one.
    auto ticket = m_loads.next();
    if (withSkeleton)
        isLoading.set(true);
    const User user = Session::getLoggedInUser();
    const QString business = user.homeBusinessId();
    // Without a user or a home business nothing is requested, but the code still runs on to the
    // end, so the skeleton is taken down.
    if (!user.id.trimmed().isEmpty() && !business.isEmpty()) {
        auto request = m_source->assignedOrders(business, user.id.trimmed(), m_person);
        AssignedOrdersSource::Reply reply = co_await fw::guarded(lifeToken(), std::move(request));
        if (!ticket.isCurrent())
            co_return;
        // A failure keeps the orders already shown and doesn't stop the attendance from being
        // read.
        if (reply.failure) {
            fw::toastError(QStringLiteral("Couldn't refresh: ") + *reply.failure);
        } else {
            applyOrders(std::move(reply.orders));
            // Raised after the orders are applied, because views watching `revision` rebuild from
            // the lists and must find the new ones there.
            revision.set(revision.value() + 1);
        }
        if (!skipAttendance) {
            auto attendance = checkAttendanceStatus();
            co_await fw::guarded(lifeToken(), std::move(attendance));
            if (!ticket.isCurrent())
                co_return;
        }
    }
    // The load that is current ends the skeleton, also when it took over from the one that showed
    // it (a catch-up after a reconnect that began while the first load was still out).
    isLoading.set(false);
}

QCoro::Task<void> StaffDashboardBase::checkAttendanceStatus()
{
    const QString me = Session::getLoggedInUser().id.trimmed();
    if (me.isEmpty())
        co_return;
    // One read gives both: a second one, sent when the first came back, could leave after a
    // sign-out had taken the session away.
    auto reading = RiderAttendanceUtil::getCurrentAttendance(me);
    const std::optional<Attendance> record = co_await fw::guarded(lifeToken(), std::move(reading));
    // No record counts as not checked in, and the time is then cleared too, so no old time stays
    // behind.
    const bool in = record && record->isCheckedIn();
    isCheckedIn.set(in);
    checkInTime.set(in ? RiderAttendanceUtil::checkInTimeText(record) : QString());
}

QCoro::Task<void> StaffDashboardBase::openOrderDetail(Order order)
{
    auto opening = m_opener->openDetail(detailRoute(), std::move(order));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    // A detail closed without a reported change costs no reload.
    if (!reportsStatusChange(result))
        co_return;
    auto reload = loadDashboardData(false, true);
    co_await fw::guarded(lifeToken(), std::move(reload));
}

void StaffDashboardBase::open(const QString& route, std::any arguments)
{
    if (!m_opener->hasScreen(route))
        return;
    fw::spawn(
        [opener = m_opener, route, arguments]() -> QCoro::Task<void> {
            auto opening = opener->openScreen(route, arguments);
            co_await std::move(opening);
        },
        QStringLiteral("staff dashboard open"));
}

QCoro::Task<void> StaffDashboardBase::navigateToCheckInCheckOut()
{
    const std::any noArguments = fw::ArgMap{};
    auto opening = opener().openScreen(Routes::CHECK_IN_CHECK_OUT, noArguments);
    const std::any closedWith = co_await fw::guarded(lifeToken(), std::move(opening));
    const std::optional<CheckInResult> done = checkInResultFromMap(closedWith);
    // Closed without a usable result, the screen may still have been used, so the status is read
    // again instead of assumed.
    if (!done) {
        auto reading = checkAttendanceStatus();
        co_await fw::guarded(lifeToken(), std::move(reading));
        co_return;
    }
    isCheckedIn.set(done->isCheckedIn);
    if (!done->isCheckedIn)
        checkInTime.set(QString());
    else if (done->checkInTime)
        checkInTime.set(checkInClockText(*done->checkInTime));
    // The attendance is skipped because the result has just supplied it; only the orders are read.
    fw::spawn(loadDashboardData(false, true), QStringLiteral("staff home after check-in"));
}
