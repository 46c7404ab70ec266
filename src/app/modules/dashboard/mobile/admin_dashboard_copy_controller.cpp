#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"

#include "app/core/session/session_view.h"
#include "app/core/ui/ui_interaction.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/dashboard/mobile/admin_dashboard_metrics.h"
#include "data/remote/v1/dashboards/dashboard_apis.h"
#include "framework/clock.h"
#include "framework/feedback.h"

void AdminDashboardCopyController::onReady()
{
    headerDateText.set(AppUtils::formatDateWithLocale(fw::localNow()));
    BusinessDashboardDesktopController::onReady();
}

void AdminDashboardCopyController::onClose()
{
    m_backPress.cancel();
    BusinessDashboardDesktopController::onClose();
}

QCoro::Task<void> AdminDashboardCopyController::refreshDashboardGraphs()
{
    const fw::RequestGuard::Ticket ticket = m_loads.next(); // cancels the load in flight
    if (!ticket.isCurrent())
        co_return;
    // Without a dashboard menu nothing is asked for.
    if (sideMenusAvailable() == QLatin1String("false"))
        co_return;
    isTopCardsLoading.set(true);
    isGraphsLoading.set(true);
    const QString businessId = session_view::defaultBusinessId();
    m_shownBusinessId = businessId;
    if (businessId.isEmpty()) {
        dashboardInfoMessage.set(QStringLiteral("Please select a business first."));
        fw::toastError(dashboardInfoMessage());
        endLoad();
        co_return;
    }
    const QString mode = useCopiedOrdersMode() ? QStringLiteral("copy") : QStringLiteral("actual");
    auto request = AdminDashboardApi::fetchMetrics(businessId, toDate().toUTC(), mode, fromDate().toUTC(), ticket.token);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return; // superseded, switched away or closed: this reply shows nowhere
    if (reply.isSuccess() && reply.data()) {
        applyMetrics(*reply.data());
        dashboardInfoMessage.set(QString());
        isTopCardsLoading.set(false);
        co_await yieldToUi(); // the cards paint before the charts
        if (!ticket.isCurrent())
            co_return;
        isGraphsLoading.set(false);
        lastUpdatedAt.set(fw::localNow());
        hasDashboardLoaded.set(true);
        co_return;
    }
    const remote::ApiError error = reply.error().value_or(remote::ApiError::unknown());
    if (error.code() == QLatin1String("REQUEST_CANCELLED")) {
        endLoad();
        co_return;
    }
    const QString told = error.userMessage();
    if (!told.isEmpty()) {
        dashboardInfoMessage.set(told);
        fw::toastError(told);
    }
    // A back end that cannot be reached cannot send the records either: one failure, said once.
    const QString code = error.code();
    if (code == QLatin1String("NETWORK_ERROR") || code == QLatin1String("REQUEST_TIMEOUT")
        || code == QLatin1String("BAD_CERTIFICATE")) {
        endLoad();
        co_return;
    }
    m_trees.clear(); // the records' charts have no period tree
    co_await loadFromRecords(ticket, businessId, mode, told);
}

const jsonio::Object& AdminDashboardCopyController::graphTree(const QString& name) const
{
    static const jsonio::Object none;
    const auto it = m_trees.find(name);
    return it == m_trees.end() ? none : it->second;
}

void AdminDashboardCopyController::applyMetrics(const AdminDashboardMetricsPayload& payload)
{
    // The sections as the back end sent them, for the cards' period choice.
    m_trees.clear();
    const std::pair<const char*, const char*> sections[] = {
        {"orders", "salesSource"}, {"products", "topProducts"}, {"cash", "cashNonCash"}, {"expense", "expense"},
        {"waste", "waste"},        {"users", "newUsers"},       {"repeat", "newRepeat"}};
    for (const auto& [name, key] : sections)
        if (const auto* section = payload.graphs.if_contains(key); section && section->is_object())
            m_trees[QString::fromLatin1(name)] = section->get_object();
    const dashboard::MetricsFigures f = dashboard::figuresFromMetrics(payload);
    newUsersCardData.set(f.users);
    revenueCardData.set(f.sales);
    expenseCardData.set(f.expense);
    profitCardData.set(f.profit);
    wasteCardData.set(f.waste);
    dashboardDataVersion.set(dashboardDataVersion() + 1);
    newCustomersGraphData.set(f.newUsersGraph);
    expenseGraphData.set(f.expenseGraph);
    wasteGraphData.set(f.wasteGraph);
    ordersGraphData.set(f.salesSourceGraph);
    orderChannelGraphData.set(f.salesSourceGraph);
    repetitiveOrdersGraphData.set(f.newRepeatGraph);
    paymentMethodGraphData.set(f.cashNonCashGraph);
    topProductsGraphData.set(f.topProductsGraph);
    // Raised last: a card rebuilt on the new number reads the new data.
    dashboardDataVersion.set(dashboardDataVersion() + 1);
}
