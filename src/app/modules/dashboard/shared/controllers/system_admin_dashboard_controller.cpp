/*
 * Loads the platform-wide metrics of a chosen period and spreads them over the cards and charts
 * the screen observes. The selected filter gives the date range, refreshDashboard turns that range
 * into one request, and applyMetrics writes the reply into the fields, so the filter must be set
 * before the range and the range before the request. Each load takes a ticket from m_loads and
 * checks it again after the wait. Beside this, the code mirrors what the session knows of the
 * application configuration, can have the defaults seeded, and starts the business creation flow.
 */
#include "app/modules/dashboard/shared/controllers/system_admin_dashboard_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/status_utils.h"
#include "app/models/user.h"
#include "app/modules/dashboard/shared/controllers/dashboard_chart_type.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "data/remote/v1/dashboards/dashboard_apis.h"
#include "framework/async.h"
#include "framework/clock.h"

#include <boost/json.hpp>

const std::vector<SystemAdminDashboardDesktopController::TopLevelFilter>& SystemAdminDashboardDesktopController::topLevelFilters()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The periods are plain day counts, such as 30 for 1M and 180 for 6M, not calendar
    // months.
    static const std::vector<TopLevelFilter> filters = {
        {QStringLiteral("1D"), QStringLiteral("1D"), 1},   {QStringLiteral("1W"), QStringLiteral("1W"), 7},
        {QStringLiteral("1M"), QStringLiteral("1M"), 30},  {QStringLiteral("6M"), QStringLiteral("6M"), 180},
        {QStringLiteral("1Y"), QStringLiteral("1Y"), 365},
    };
    return filters;
}

SystemAdminDashboardDesktopController::SystemAdminDashboardDesktopController(std::shared_ptr<BusinessCreateFlow> createFlow)
    : m_createFlow(std::move(createFlow))
{
    // Both ends start at the present moment on the business's clock, so they hold valid dates
    // until onReady puts the real range in their place.
    const QDateTime now = fw::Clock::instance().now().toTimeZone(BusinessDateTime::zone());
    fromDate.set(now);
    toDate.set(now);
}

void SystemAdminDashboardDesktopController::onReady()
{
    // The range comes first because refreshDashboard reads fromDate and toDate as soon as it
    // starts.
    initDateRange();
    loadAppConfigStatus();
    fw::spawn(refreshDashboard(), QStringLiteral("systemAdminDashboard.load"));
}

void SystemAdminDashboardDesktopController::loadAppConfigStatus()
{
    isAppConfigStatusLoading.set(true);
    // Nothing is fetched here: the session already knows the answer, so the loading flag is up
    // only within this call.
    isAppConfigPresent.set(AppConfigSession::appConfigOnServer()());
    isAppConfigStatusLoading.set(false);
}

QCoro::Task<void> SystemAdminDashboardDesktopController::insertAppConfigurations()
{
    // The flag is raised before the first co_await, so a second press during the wait ends here.
    if (isSeedingAppConfig() || isAppConfigPresent())
        co_return;
    const fw::LifeToken life = lifeToken();
    isSeedingAppConfig.set(true);
    auto seeding = AppConfigApi::instance().seedDefaultsFromServer();
    auto reply = co_await std::move(seeding);
    // The session takes the configuration the back end now holds even when the screen has
    // closed meanwhile; only the screen's own flags wait for it to be open.
    if (reply.isSuccess() && reply.data()) {
        AppConfig config = *reply.data();
        auto applying = AppConfigSession::apply(std::move(config));
        co_await std::move(applying);
    }
    // The controller may be gone after the waits, so no member is touched until the token taken at
    // the start says it still lives.
    if (!life.alive())
        co_return;
    // A refusal reaches this line too, which frees the next attempt. Presence is read from the
    // session again, not inferred from the reply.
    isSeedingAppConfig.set(false);
    isAppConfigPresent.set(AppConfigSession::appConfigOnServer()());
}

bool SystemAdminDashboardDesktopController::canAddBusiness() const
{
    const User* user = session_view::signedInUser();
    return m_createFlow && user && BusinessEditPolicy::isSystemAdmin(user->role);
}

QCoro::Task<void> SystemAdminDashboardDesktopController::addNewBusiness()
{
    if (!canAddBusiness())
        co_return;
    // The flow outlives this screen if the form replaces it; it is held here for the call.
    const std::shared_ptr<BusinessCreateFlow> flow = m_createFlow;
    auto creating = flow->startCreateAndNavigate(Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB);
    co_await std::move(creating);
}

void SystemAdminDashboardDesktopController::initDateRange()
{
    const dashboard::Range r =
        dashboard::adminRange(selectedTopLevelFilter().days, BusinessDateTime::today(), BusinessDateTime::zone());
    fromDate.set(r.from);
    toDate.set(r.to);
}

QCoro::Task<void> SystemAdminDashboardDesktopController::onTopFilterChanged(TopLevelFilter filter)
{
    // initDateRange takes its days from the selected filter, so setting it later would load the
    // previous period.
    selectedTopLevelFilter.set(filter);
    initDateRange();
    co_await refreshDashboard();
}

void SystemAdminDashboardDesktopController::setDashboardBarLineChartType(const QString& type)
{
    dashboard::chooseBarOrLineChart(dashboardBarLineChartType, type);
}

QCoro::Task<void> SystemAdminDashboardDesktopController::refreshDashboard()
{
    const fw::RequestGuard::Ticket ticket = m_loads.next(); // cancels the request in flight
    if (!ticket.isCurrent())
        co_return;
    isTopCardsLoading.set(true);
    isGraphsLoading.set(true);
    dashboardErrorMessage.set(QString());
    // The range is kept in the business's zone and sent in UTC. Both texts are made before the
    // wait, so a later change of the dates cannot alter this request.
    const QString start = jsonio::toMapTimeStamp(fromDate().toUTC());
    const QString end = jsonio::toMapTimeStamp(toDate().toUTC());
    auto request = SystemAdminDashboardApi::fetchMetrics(ticket.token, end, start);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return; // a newer period or a closed screen: this reply shows nowhere
    if (reply.isSuccess() && reply.data()) {
        applyMetrics(*reply.data());
        isTopCardsLoading.set(false);
        isGraphsLoading.set(false);
        hasDashboardLoaded.set(true);
        // Raised after applyMetrics has set the cards and charts, so whoever watches this number
        // finds the whole new set in place.
        dashboardDataVersion.set(dashboardDataVersion() + 1);
        co_return;
    }
    // A failure, or a success without data, ends here. The cards and charts keep their earlier
    // values, and hasDashboardLoaded still turns true because it marks a finished load, not a
    // successful one.
    isTopCardsLoading.set(false);
    isGraphsLoading.set(false);
    hasDashboardLoaded.set(true);
    dashboardErrorMessage.set(reply.error() ? reply.error()->userMessage() : QString());
}

dashboard::TopCard SystemAdminDashboardDesktopController::topCardFromTotals(const boost::json::object* entry,
                                                                            const QString& title, int days)
{
    // Both stay zero when the entry is null or lacks the keys, which gives "0", "0.00%" and
    // "no_change". An entry with current 1249.5 and percentageDifference 12.5 gives "1250",
    // "12.50%" and "increase".
    Decimal value;
    Decimal growth;
    if (entry) {
        // The first key that is set ends the search even when its value is no number; the card
        // then shows 0 and the later keys are not tried.
        for (const char* key : {"current", "totalBusinesses", "totalUsers", "totalRevenue", "totalOrders"})
            if (const auto* v = jsonio::find(*entry, key); jsonio::isSet(v)) {
                value = jsonio::numberAsDecimal(*v).value_or(Decimal());
                break;
            }
        if (const auto* p = jsonio::find(*entry, "percentageDifference"); jsonio::isSet(p))
            growth = jsonio::numberAsDecimal(*p).value_or(Decimal());
    }
    dashboard::TopCard card;
    card.present = true;
    card.title = title;
    card.value = QString::number(value.roundedHalfAwayFromZero());
    card.growthPercent = growth.toFixed(2) + QLatin1Char('%');
    card.trend = growth > Decimal() ? QStringLiteral("increase")
        : growth < Decimal()        ? QStringLiteral("decrease")
                                    : QStringLiteral("no_change");
    card.duration = QString::number(days);
    return card;
}

void SystemAdminDashboardDesktopController::applyMetrics(const SystemAdminDashboardMetricsPayload& payload)
{
    const int days = selectedTopLevelFilter().days;
    // The pointer leads into the payload, so it is good only while the payload lives. A missing
    // key or a value that is no object gives null, which topCardFromTotals accepts.
    const auto entry = [&](const char* key) -> const boost::json::object* {
        const auto* v = payload.totals.if_contains(key);
        return v && v->is_object() ? &v->get_object() : nullptr;
    };
    totalBusinessesCardData.set(topCardFromTotals(entry("Businesses"), QStringLiteral("Total Businesses"), days));
    platformUsersCardData.set(topCardFromTotals(entry("Users"), QStringLiteral("Platform Users"), days));
    platformRevenueCardData.set(topCardFromTotals(entry("Revenue"), QStringLiteral("Platform Revenue"), days));
    deliveredOrdersCardData.set(topCardFromTotals(entry("Orders"), QStringLiteral("Delivered Orders"), days));
    // Returns a copy, unlike entry above, so that a missing graph can be passed on as an empty
    // object.
    const auto graph = [&](const char* key) {
        const auto* v = payload.graphs.if_contains(key);
        return v && v->is_object() ? v->get_object() : boost::json::object();
    };
    newBusinessesGraphData.set(dashboard::summaryBarGraph(graph("newBusinessesTrend")));
    newUsersGraphData.set(dashboard::summaryBarGraph(graph("newUsersTrend")));
    platformRevenueGraphData.set(dashboard::summaryBarGraph(graph("platformRevenueTrend")));
    leadsGraphData.set(dashboard::summaryBarGraph(graph("leadsTrend")));
    leadStatusGraphData.set(dashboard::summaryPieGraph(graph("leadStatus")));
    topBusinessesGraphData.set(dashboard::summaryTopProductsGraph(graph("topBusinesses")));
}
