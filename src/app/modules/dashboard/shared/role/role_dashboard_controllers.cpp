/*
 * Drives the staff dashboards: a shared base loads a role's orders, and each derived controller
 * turns them into its own observable figures through apply. A load reads the orders, hands them to
 * apply with the day windows, then reads the attendance, and drops out after a wait if a newer
 * load has begun. Orders, selection and attendance each have their own request guard, so a new
 * request in one does not supersede those in the others. The check-in, order sheet and navigation
 * methods work beside the load and share its session and business context.
 */
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"

#include "app/core/hr/attendance_day.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/modules/base/order_selection.h"
#include "app/modules/dashboard/shared/controllers/dashboard_chart_type.h"
#include "app/modules/hr/hr_feature.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/money/open_business_day.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/order_detail_hydrator.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

namespace role_dash_ctl {
namespace {

// A caller may pass its own source; a null one is replaced here, so m_source is set for the
// controller's whole life.
std::shared_ptr<RoleDashboardSource> orRest(std::shared_ptr<RoleDashboardSource> source)
{
    return source ? std::move(source) : std::make_shared<RestRoleDashboardSource>();
}

fw::ArgMap userArgs()
{
    // One copy of the user fills both arguments, so the role passed always belongs to the user
    // passed.
    const User user = Session::getLoggedInUser();
    return fw::ArgMap{{QStringLiteral("user"), user}, {QStringLiteral("userRole"), user.role}};
}

QString tenantOf(const Business& business, const User& user)
{
    // The chosen business wins, and the user's home business stands in for a blank id. The result
    // is trimmed and may still be empty, which the caller has to check.
    const QString id = business.id.trimmed();
    return id.isEmpty() ? user.homeBusinessId().trimmed() : id;
}

} // namespace
} // namespace role_dash_ctl

using namespace role_dash_ctl;

RoleDashboardWebController::RoleDashboardWebController(RoleOrdersKind kind, std::shared_ptr<RoleDashboardSource> source)
    : m_kind(kind),
      m_source(orRest(std::move(source)))
{}

RoleDashboardWebController::~RoleDashboardWebController() = default;

void RoleDashboardWebController::onInit()
{
    fw::spawn(loadDashboardData(), QStringLiteral("roleDashboard.load"));
    // A catch-up keeps the figures on screen while they are read again: the page was blanked to its
    // skeleton under the person looking at it each time the channel came back.
    m_catchUp = realtime_catch_up::onReconnected(lifeToken(),
                                                 [this] { fw::spawn(load(false), QStringLiteral("roleDashboard.catchUp")); });
}

QCoro::Task<void> RoleDashboardWebController::loadDashboardData()
{
    return load(true);
}

QCoro::Task<void> RoleDashboardWebController::load(bool withSkeleton)
{
    // The ticket is taken before the early return below, so even a load that finds no user or
    // business supersedes the one in flight.
    const fw::RequestGuard::Ticket ticket = m_loads.next();
    if (withSkeleton)
        isLoading.set(true);
    const User user = Session::getLoggedInUser();
    Business business = BusinessContext::getDefaultBusiness();
    // The rider alone works from their home business when no default one is chosen.
    if (m_kind == RoleOrdersKind::delivery && business.id.trimmed().isEmpty())
        business.id = user.homeBusinessId();
    // Without both ids there is nothing to ask for. The loading flag is lowered here because the
    // end of the method is not reached, and the figures stay as they were.
    if (user.id.trimmed().isEmpty() || business.id.trimmed().isEmpty()) {
        isLoading.set(false);
        co_return;
    }
    const auto [from, to] = BusinessDateTime::roleDashboardCalendarRange();
    auto request = m_source->orders(m_kind, business, user, from.date(), to.date());
    RoleDashboardSource::Orders read = co_await std::move(request);
    // A superseded load leaves without lowering isLoading, since the newer load lowers it when it
    // finishes.
    if (!ticket.isCurrent())
        co_return;
    // Three outcomes are told apart: all lists failed, so apply is skipped; some failed, so what
    // was read is applied and the failures are shown joined by spaces; none failed, so the figures
    // are applied silently.
    if (read.allFailed) {
        // Nothing was read: the figures shown stay, and the user is told why.
        fw::toastError(read.failures.value(0));
    } else {
        // The windows are worked out after the reply has come, so a load that runs past midnight
        // is sorted by the day on which it arrives, not the one on which it was asked for.
        const role_dash::DayWindows windows =
            role_dash::windowsAt(fw::Clock::instance().now().toTimeZone(BusinessDateTime::zone()), day_money::openBusinessDaySince());
        apply(read.orders, windows, BusinessDateTime::offsetHoursForBusiness());
        // Figures from one list alone would pass for the whole: the failure of the other is told.
        if (!read.failures.isEmpty())
            fw::toastError(read.failures.join(QLatin1Char(' ')));
    }
    // The check-in is read whatever became of the orders.
    auto attendance = checkAttendanceStatus();
    // Awaited before isLoading is lowered, so a skeleton gives way to the figures and the check-in
    // state together. The ticket needs another check afterwards, because this wait too can be
    // overtaken.
    co_await std::move(attendance);
    if (!ticket.isCurrent())
        co_return;
    // Only these three roles have the business day refreshed. It is spawned, so the dashboard does
    // not wait for it, and it is skipped when no gate service is registered.
    if (m_kind == RoleOrdersKind::preparing || m_kind == RoleOrdersKind::cashier || m_kind == RoleOrdersKind::orderTaker)
        if (auto gate = fw::Registry::instance().find<BusinessDayGateService>())
            fw::spawn(gate->refreshIfStale(), QStringLiteral("roleDashboard.businessDay"));
    isLoading.set(false);
}

QCoro::Task<void> RoleDashboardWebController::checkAttendanceStatus()
{
    // This guard is separate from m_loads because the check also runs on its own after a check-in;
    // it then overtakes an older check without cancelling a load of orders.
    const fw::RequestGuard::Ticket ticket = m_attendance.next();
    const User user = Session::getLoggedInUser();
    // Here the home business stands in for any role, while load allows that for delivery alone.
    // Another role without a default business therefore gets no figures from load but can still
    // have its attendance read here.
    const QString tenant = tenantOf(BusinessContext::getDefaultBusiness(), user);
    if (user.id.trimmed().isEmpty() || tenant.isEmpty())
        co_return;
    // The day key is taken from the clock at each call, so a dashboard left open overnight asks
    // for the new day at its next check.
    const QString day = attendance_day::dayKeyAt(fw::Clock::instance().now());
    auto request = m_source->checkIn(user.id.trimmed(), tenant, day);
    const RoleDashboardSource::CheckIn read = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    // An open check-in sets both fields and its absence resets both, so no old time stays beside a
    // false flag.
    isCheckedIn.set(read.openSince.has_value());
    checkInTime.set(read.openSince ? checkInClockText(*read.openSince) : QString());
}

QCoro::Task<void> RoleDashboardWebController::navigateToCheckInCheckOut()
{
    auto showing = showCheckInCheckOut();
    // The sheet can stay open for long, so the wait is tied to this controller's life token, and
    // so is the step that applies the result. The attendance check goes along as a callback, for a
    // result that calls for a fresh read.
    const std::optional<CheckInResult> result = co_await fw::guarded(lifeToken(), std::move(showing));
    auto applying = applyCheckInResult(
        checkInTime, isCheckedIn, [this] { return checkAttendanceStatus(); }, result);
    co_await fw::guarded(lifeToken(), std::move(applying));
}

QCoro::Task<void> RoleDashboardWebController::navigateToCheckInCheckOutScreen()
{
    // Differs from the sheet only in how it is opened, on the root navigator; the result takes the
    // same path, so both ways leave the same state.
    auto opening = openCheckInCheckOutScreen(fw::Navigator::root());
    const std::optional<CheckInResult> result = co_await fw::guarded(lifeToken(), std::move(opening));
    auto applying = applyCheckInResult(
        checkInTime, isCheckedIn, [this] { return checkAttendanceStatus(); }, result);
    co_await fw::guarded(lifeToken(), std::move(applying));
}

QCoro::Task<void> RoleDashboardWebController::selectOrder(Order order)
{
    // Shares m_selection with openOrderSheet and clearSelection, so the latest of the three
    // decides what selectedOrder holds.
    auto selecting = order_selection::select(m_selection, selectedOrder, std::move(order));
    co_await std::move(selecting);
}

QCoro::Task<void> RoleDashboardWebController::openOrderSheet(Order order, SheetOpener show)
{
    const fw::RequestGuard::Ticket ticket = m_selection.next();
    auto hydrating = OrderDetailHydrator::ensureFullAny(std::move(order), true);
    Order full = co_await std::move(hydrating);
    // Another order picked, or the selection cleared, during the read means that this sheet must
    // not open any more.
    if (!ticket.isCurrent())
        co_return;
    // The order is copied into the selection before it is moved into show; the other way round the
    // selection would receive a moved-from order.
    selectedOrder.set(full);
    auto shown = show(std::move(full));
    co_await std::move(shown);
    // If another order was selected while the sheet was open, the selection belongs to that one
    // and is left alone.
    if (ticket.isCurrent())
        selectedOrder.set(std::nullopt);
}

void RoleDashboardWebController::clearSelection()
{
    // Goes through the guard as well, so that a read still under way cannot bring the cleared
    // order back.
    order_selection::clear(m_selection, selectedOrder);
}

QString RoleDashboardWebController::formatDate(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    return BusinessDateTime::formatDateTime(value, QStringLiteral("MMM dd, yyyy \u2022 hh:mm a"));
}

void RoleDashboardWebController::navigateToOrders()
{
    fw::spawn(NavHandlingUtils::goToOrderWorkFlowListing(), QStringLiteral("roleDashboard.orders"));
}

// ---- preparing ----------------------------------------------------------------------------------

PreparingDashboardWebController::PreparingDashboardWebController(std::shared_ptr<RoleDashboardSource> source)
    : RoleDashboardWebController(RoleOrdersKind::preparing, std::move(source))
{}

void PreparingDashboardWebController::apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int)
{
    // The figures are computed in full before the first field is set. The hour offset is left
    // unnamed because only the cashier's charts use it.
    const role_dash::PreparingFigures f = role_dash::classifyPreparing(orders, windows);
    preparedTodayCount.set(f.preparedToday);
    inQueueTodayCount.set(f.inQueueToday);
    preparedWeekCount.set(f.preparedWeek);
    preparedMonthCount.set(f.preparedMonth);
    preparedAllTimeCount.set(f.preparedAllTime);
    newTodayCount.set(f.newToday);
    cookingTodayCount.set(f.cookingToday);
    rejectedTodayCount.set(f.rejectedToday);
    recentlyPreparedOrders.set(f.recentlyPrepared);
    needsAttentionOrders.set(f.needsAttention);
}

void PreparingDashboardWebController::navigateToReports()
{
    fw::spawn(NavHandlingUtils::goToPreparingReport(userArgs()), QStringLiteral("roleDashboard.reports"));
}

// ---- sales figures ------------------------------------------------------------------------------

void SalesDashboardFigures::publish(const role_dash::SalesFigures& f)
{
    // Shared by the order taker and the cashier, so a figure added to SalesFigures has to be set
    // here to reach both dashboards.
    todayOrderCount.set(f.todayOrderCount);
    todayRevenue.set(f.todayRevenue);
    weekRevenue.set(f.weekRevenue);
    monthRevenue.set(f.monthRevenue);
    allTimeRevenue.set(f.allTimeRevenue);
    cashAmount.set(f.cashAmount);
    cardAmount.set(f.cardAmount);
    bankTransferAmount.set(f.bankTransferAmount);
    otherAmount.set(f.otherAmount);
    pendingCount.set(f.pendingCount);
    activeCount.set(f.activeCount);
    doneCount.set(f.doneCount);
    rejectedCount.set(f.rejectedCount);
    recentTransactions.set(f.recentTransactions);
    todayPendingOrders.set(f.todayPending);
}

OrderTakerDashboardWebController::OrderTakerDashboardWebController(std::shared_ptr<RoleDashboardSource> source)
    : RoleDashboardWebController(RoleOrdersKind::orderTaker, std::move(source))
{}

void OrderTakerDashboardWebController::apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int)
{
    publish(role_dash::classifySales(orders, windows));
}

void OrderTakerDashboardWebController::navigateToSalesHistory()
{
    fw::spawn(NavHandlingUtils::goToOrderTakerSalesReport(userArgs()), QStringLiteral("roleDashboard.history"));
}

void RoleDashboardWebController::navigateToPointOfSale()
{
    fw::spawn(NavHandlingUtils::goToPointOfSale(), QStringLiteral("roleDashboard.pos"));
}

CashierDashboardWebController::CashierDashboardWebController(std::shared_ptr<RoleDashboardSource> source)
    : RoleDashboardWebController(RoleOrdersKind::cashier, std::move(source))
{}

void CashierDashboardWebController::apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int offsetHours)
{
    // The same figures feed the published fields and the charts below, so the two cannot disagree
    // about a load.
    const role_dash::SalesFigures f = role_dash::classifySales(orders, windows);
    publish(f);
    // The orders come in as const, so a copy is sorted. The chart computation is given the newest
    // first, while classifySales above takes them in the order they arrived.
    std::vector<Order> sorted = orders;
    role_dash::sortNewestFirst(sorted);
    const role_dash::CashierChartSlice s = role_dash::computeCashierCharts(sorted, f, BusinessDateTime::now(), offsetHours);
    todayOrdersCard.set(s.todayOrdersCard);
    revenueCard.set(s.revenueCard);
    thisWeekCard.set(s.thisWeekCard);
    thisMonthCard.set(s.thisMonthCard);
    salesBarGraph.set(s.salesBarGraph);
    ordersBarGraph.set(s.ordersBarGraph);
    pipelinePieGraph.set(s.pipelinePieGraph);
    paymentPieGraph.set(s.paymentPieGraph);
    // Raised last, once the cards and graphs are set, so a watcher of the revision redraws from
    // one complete load.
    chartsRevision.set(chartsRevision() + 1);
}

void CashierDashboardWebController::setDashboardBarLineChartType(const QString& type)
{
    dashboard::chooseBarOrLineChart(dashboardBarLineChartType, type);
}

void CashierDashboardWebController::navigateToSalesHistory()
{
    fw::spawn(NavHandlingUtils::goToCashierSalesHistory(userArgs()), QStringLiteral("roleDashboard.history"));
}

// ---- packaging and delivery ---------------------------------------------------------------------

StageDashboardWebController::StageDashboardWebController(RoleOrdersKind kind, std::shared_ptr<RoleDashboardSource> source,
                                                         Classify classify)
    : RoleDashboardWebController(kind, std::move(source)),
      m_classify(classify)
{}

void StageDashboardWebController::apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int)
{
    // The stage's figures are published as one value, so observers never see half of a new load.
    // The classifier is a plain function pointer fixed at construction and keeps no state between
    // loads.
    figures.set(m_classify(orders, windows));
}

PackagingDashboardWebController::PackagingDashboardWebController(std::shared_ptr<RoleDashboardSource> source)
    : StageDashboardWebController(RoleOrdersKind::packaging, std::move(source), &role_dash::classifyPackaging)
{}

// The delivery kind does more than pick the orders: it also lets load fall back to the rider's
// home business. The kind and the classifier are passed separately and have to be kept matching.
DeliveryDashboardWebController::DeliveryDashboardWebController(std::shared_ptr<RoleDashboardSource> source)
    : StageDashboardWebController(RoleOrdersKind::delivery, std::move(source), &role_dash::classifyDelivery)
{}
