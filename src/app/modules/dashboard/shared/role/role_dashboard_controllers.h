// The staff dashboards' controllers: each loads the orders of its member's part of the work over
// the last year, sorts them into today's, this week's and this month's figures and short lists,
// reads whether the member is checked in today and leads on to the role's other screens.
//
// Loads are current-only: a refresh supersedes the one in flight, and a load that read nothing
// (every list refused or unreachable) keeps the figures shown and says why, never zeros. They load
// again whenever the realtime channel is back after a drop.
#pragma once

#include "app/modules/dashboard/shared/role/role_dashboard_logic.h"
#include "app/modules/dashboard/shared/role/role_dashboard_source.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class RoleDashboardWebController : public fw::Controller {
public:
    RoleDashboardWebController(RoleOrdersKind kind, std::shared_ptr<RoleDashboardSource> source);
    ~RoleDashboardWebController() override;

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isCheckedIn{false};
    fw::Rx<QString> checkInTime;
    fw::Rx<std::optional<Order>> selectedOrder;

    RoleOrdersKind kind() const { return m_kind; }
    QCoro::Task<void> loadDashboardData();
    QCoro::Task<void> checkAttendanceStatus();
    // The check-in and check-out sheet; its result is applied here, a closed sheet reloads.
    QCoro::Task<void> navigateToCheckInCheckOut();
    // The phone's way: its own check-in and check-out screen over the dashboard, whose result is
    // applied as the sheet's is, and a screen left by its back control has today's check-in read again.
    QCoro::Task<void> navigateToCheckInCheckOutScreen();
    // Shows the order at once, then the order read in full (the latest selection wins).
    QCoro::Task<void> selectOrder(Order order);
    void clearSelection();
    // The phone's way: the order read in full (with the loading overlay), then shown by `show`
    // in a sheet; the selection is cleared when the sheet closes.
    using SheetOpener = std::function<QCoro::Task<void>(Order order)>;
    QCoro::Task<void> openOrderSheet(Order order, SheetOpener show);
    void navigateToPointOfSale();
    // "MMM dd, yyyy • hh:mm a" on the business's clock; empty for no date.
    static QString formatDate(const QDateTime& value);
    void navigateToOrders();

protected:
    void onInit() override;
    virtual void apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int offsetHours) = 0;

private:
    // `withSkeleton` false: the figures shown stay while they are read again (a catch-up).
    QCoro::Task<void> load(bool withSkeleton);

    RoleOrdersKind m_kind;
    std::shared_ptr<RoleDashboardSource> m_source;
    fw::RequestGuard m_loads{this};
    fw::RequestGuard m_selection{this};
    fw::RequestGuard m_attendance{this};
    fw::Subscription m_catchUp;
};

class PreparingDashboardWebController : public RoleDashboardWebController {
public:
    explicit PreparingDashboardWebController(std::shared_ptr<RoleDashboardSource> source = {});
    fw::Rx<int> preparedTodayCount{0}, inQueueTodayCount{0}, preparedWeekCount{0}, preparedMonthCount{0}, preparedAllTimeCount{0},
        newTodayCount{0}, cookingTodayCount{0}, rejectedTodayCount{0};
    fw::Rx<std::vector<Order>> recentlyPreparedOrders, needsAttentionOrders;
    void navigateToReports();

protected:
    void apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int offsetHours) override;
};

class SalesDashboardFigures {
public:
    fw::Rx<int> todayOrderCount{0}, pendingCount{0}, activeCount{0}, doneCount{0}, rejectedCount{0};
    fw::Rx<int64_t> todayRevenue{0}, weekRevenue{0}, monthRevenue{0}, allTimeRevenue{0}, cashAmount{0}, cardAmount{0},
        bankTransferAmount{0}, otherAmount{0};
    fw::Rx<std::vector<Order>> recentTransactions, todayPendingOrders;

protected:
    void publish(const role_dash::SalesFigures& f);
};

class OrderTakerDashboardWebController : public RoleDashboardWebController, public SalesDashboardFigures {
public:
    explicit OrderTakerDashboardWebController(std::shared_ptr<RoleDashboardSource> source = {});
    void navigateToSalesHistory();

protected:
    void apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int offsetHours) override;
};

class CashierDashboardWebController : public RoleDashboardWebController, public SalesDashboardFigures {
public:
    explicit CashierDashboardWebController(std::shared_ptr<RoleDashboardSource> source = {});
    fw::Rx<dashboard::TopCard> todayOrdersCard, revenueCard, thisWeekCard, thisMonthCard;
    fw::Rx<dashboard::Chart> salesBarGraph, ordersBarGraph, pipelinePieGraph, paymentPieGraph;
    fw::Rx<QString> dashboardBarLineChartType{QStringLiteral("barChart")};
    fw::Rx<int> chartsRevision{0};
    // "barChart" or "lineChart"; anything else is ignored.
    void setDashboardBarLineChartType(const QString& type);
    void navigateToSalesHistory();

protected:
    void apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int offsetHours) override;
};

// The packing and the delivery dashboards: what waits for the stage, what is in it, and what has
// passed it today, this week, this month and in all, with the latest passed.
class StageDashboardWebController : public RoleDashboardWebController {
public:
    using Classify = role_dash::StageFigures (*)(const std::vector<Order>&, const role_dash::DayWindows&);
    fw::Rx<role_dash::StageFigures> figures;

protected:
    StageDashboardWebController(RoleOrdersKind kind, std::shared_ptr<RoleDashboardSource> source, Classify classify);
    void apply(const std::vector<Order>& orders, const role_dash::DayWindows& windows, int offsetHours) override;

private:
    Classify m_classify;
};

class PackagingDashboardWebController : public StageDashboardWebController {
public:
    explicit PackagingDashboardWebController(std::shared_ptr<RoleDashboardSource> source = {});
};

class DeliveryDashboardWebController : public StageDashboardWebController {
public:
    explicit DeliveryDashboardWebController(std::shared_ptr<RoleDashboardSource> source = {});
};
