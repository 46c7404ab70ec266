// The platform team's dashboard: platform-wide totals of a period as four KPI cards and six
// charts, from one metrics request. A new period supersedes the request in flight and closing
// the screen cancels it, so only the newest request's outcome is ever shown.
#pragma once

#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>

#include <vector>

#include <qcoro/qcorotask.h>

struct SystemAdminDashboardMetricsPayload;

class SystemAdminDashboardDesktopController : public fw::Controller {
public:
    struct TopLevelFilter {
        QString key;
        QString label;
        int days = 0;
        bool operator==(const TopLevelFilter&) const = default;
    };
    static const std::vector<TopLevelFilter>& topLevelFilters();

    SystemAdminDashboardDesktopController();

    fw::Rx<TopLevelFilter> selectedTopLevelFilter{TopLevelFilter{QStringLiteral("1M"), QStringLiteral("1M"), 30}};
    fw::Rx<QDateTime> fromDate;
    fw::Rx<QDateTime> toDate;
    fw::Rx<dashboard::TopCard> totalBusinessesCardData, platformUsersCardData, platformRevenueCardData, deliveredOrdersCardData;
    fw::Rx<dashboard::Chart> newBusinessesGraphData, newUsersGraphData, platformRevenueGraphData, leadsGraphData,
        leadStatusGraphData, topBusinessesGraphData;
    fw::Rx<bool> isTopCardsLoading{true};
    fw::Rx<bool> isGraphsLoading{true};
    fw::Rx<bool> hasDashboardLoaded{false};
    fw::Rx<QString> dashboardErrorMessage;
    fw::Rx<int> dashboardDataVersion{0};
    fw::Rx<QString> dashboardBarLineChartType{QStringLiteral("barChart")};

    QCoro::Task<void> refreshDashboard();
    QCoro::Task<void> onTopFilterChanged(TopLevelFilter filter);
    void setDashboardBarLineChartType(const QString& type);

    // A totals entry as a KPI card: the first present of "current", "totalBusinesses",
    // "totalUsers", "totalRevenue", "totalOrders" rounded to a whole number, its
    // "percentageDifference" with two decimals.
    static dashboard::TopCard topCardFromTotals(const boost::json::object* entry, const QString& title, int days);

protected:
    void onReady() override;

private:
    void initDateRange();
    void applyMetrics(const SystemAdminDashboardMetricsPayload& payload);

    fw::RequestGuard m_loads{this};
};
