// The platform team's dashboard: platform-wide totals of a period as four KPI cards and six
// charts, from one metrics request. A new period supersedes the request in flight and closing
// the screen cancels it, so only the newest request's outcome is ever shown. It also tells
// whether the back end holds the application configuration yet, inserts the built-in one when
// it does not, and starts the create-business flow for the system administrator.
#pragma once

#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>

#include <vector>

#include <qcoro/qcorotask.h>

struct SystemAdminDashboardMetricsPayload;
class BusinessCreateFlow;

class SystemAdminDashboardDesktopController : public fw::Controller {
public:
    using TopLevelFilter = dashboard::PeriodFilter;
    static const std::vector<TopLevelFilter>& topLevelFilters();

    // `createFlow` is the create-business flow "Add Business" starts; without one the button is
    // not offered.
    explicit SystemAdminDashboardDesktopController(std::shared_ptr<BusinessCreateFlow> createFlow = nullptr);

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
    fw::Rx<bool> isAppConfigPresent{false};
    fw::Rx<bool> isAppConfigStatusLoading{true};
    fw::Rx<bool> isSeedingAppConfig{false};

    QCoro::Task<void> refreshDashboard();
    QCoro::Task<void> onTopFilterChanged(TopLevelFilter filter);
    void setDashboardBarLineChartType(const QString& type);
    // Whether a configuration from the back end is in force in this session.
    void loadAppConfigStatus();
    // Asks the back end to insert its built-in configuration and applies what it returns; a
    // refusal leaves everything as it was. A press while one runs is ignored.
    QCoro::Task<void> insertAppConfigurations();
    // True when "Add Business" may be offered: the system administrator, with a create flow.
    bool canAddBusiness() const;
    // The system administrator's create-business flow, into the platform's onboarding form.
    QCoro::Task<void> addNewBusiness();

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
    std::shared_ptr<BusinessCreateFlow> m_createFlow;
};
