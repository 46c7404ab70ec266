/*
 * Supplies the fixed lists of report cards and decides which of them the current layout and role
 * may see. offers() asks opens() whether the navigator knows a page for the card, then checks the
 * card's task against the session's business; a chosen card's route goes to open(). The lists come
 * back unfiltered, so the caller has to put each card through offers(). Apart from that, the
 * object holds a loading flag that onReady() clears after a short delay.
 */
#include "app/modules/reporting/shared/controllers/reporting_main_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "framework/navigator.h"

ReportingMainController::ReportingMainController(fw::Navigator* navigator) : m_navigator(navigator) {}

std::vector<ReportHomeItem> ReportingMainController::basicReports()
{
    // Each entry is filled by position: title, subtitle, route, phone route, glyph, task. All six
    // fields are strings, so two swapped neighbours can go unnoticed by the compiler.
    return {
        {QStringLiteral("Sales Report"), QStringLiteral("Sales by period, payment method, order type, top products"),
         Routes::REPORTING_SALES_WEB, Routes::REPORTING_SALES_MOB, QStringLiteral("\U0001F6D2"), QStringLiteral("REPORTS_VIEW_SALES")},
        {QStringLiteral("Order Report"), QStringLiteral("Order status, history, fulfillment, cancelled reasons"),
         Routes::REPORTING_ORDER_WEB, Routes::REPORTING_ORDER_MOB, QStringLiteral("\U0001F9FE"), QStringLiteral("REPORTS_VIEW_ORDERS")},
        {QStringLiteral("Product Report"), QStringLiteral("Product sales, top products, revenue"), Routes::REPORTING_PRODUCT_WEB,
         Routes::REPORTING_PRODUCT_MOB, QStringLiteral("\U0001F4E6"), QStringLiteral("REPORTS_VIEW_SALES")},
        {QStringLiteral("Expense Report"), QStringLiteral("Expenses by category and period"), Routes::REPORTING_EXPENSE_WEB,
         Routes::REPORTING_EXPENSE_MOB, QStringLiteral("\U0001F4B3"), QStringLiteral("REPORTS_VIEW_EXPENSE")},
        {QStringLiteral("Waste Report"), QStringLiteral("Full waste history, KPIs, charts & export"), Routes::REPORTING_WASTE_WEB,
         Routes::REPORTING_WASTE_MOB, QStringLiteral("\U0001F5D1"), QStringLiteral("WASTE_VIEW")},
        {QStringLiteral("Refund Report"), QStringLiteral("Refunds by type, add-ons, disposition & export"),
         Routes::REPORTING_REFUND_WEB, QString(), QStringLiteral("\u21BA"), QStringLiteral("REFUND_VIEW")},
        {QStringLiteral("Inventory Report"), QStringLiteral("Inventory history and adjustments"), Routes::REPORTING_INVENTORY_WEB,
         Routes::REPORTING_INVENTORY_MOB, QStringLiteral("\u23F1"), QStringLiteral("INVENTORY_VIEW_HISTORY")},
    };
}

std::vector<ReportHomeItem> ReportingMainController::advancedReports()
{
    return {
        {QStringLiteral("Analytics & Insights"), QStringLiteral("Trends, forecasts, KPIs"), Routes::REPORTING_ANALYTICS_WEB,
         Routes::REPORTING_ANALYTICS_MOB, QStringLiteral("\U0001F4C8"), QStringLiteral("REPORTS_VIEW_SALES")},
        {QStringLiteral("Dashboard"), QStringLiteral("Executive and manager dashboards"), Routes::REPORTING_DASHBOARD_WEB,
         Routes::REPORTING_DASHBOARD_MOB, QStringLiteral("\u25A6"), QStringLiteral("REPORTS_VIEW_SALES")},
        {QStringLiteral("Comparative Analysis"), QStringLiteral("YoY, MoM, WoW"), Routes::REPORTING_COMPARATIVE_WEB,
         Routes::REPORTING_COMPARATIVE_MOB, QStringLiteral("\u21C4"), QStringLiteral("REPORTS_VIEW_SALES")},
    };
}

void ReportingMainController::open(const QString& route)
{
    // A null navigator makes this a no-op. The route is passed on unchecked; opens() is the test
    // for that.
    if (m_navigator)
        m_navigator->toNamed(route);
}

bool ReportingMainController::opens(const QString& route) const
{
    return m_navigator && !route.isEmpty() && m_navigator->routes().match(route).has_value();
}

bool ReportingMainController::offers(const ReportHomeItem& item, bool phone) const
{
    // The layout picks which route counts. The refund card has an empty phone route, so opens()
    // returns false and the card is dropped on a phone whatever the role, while its web route is
    // still looked up on a large screen.
    if (!opens(phone ? item.phoneRoute : item.route))
        return false;
    // Without a business of its own the built-in access template decides.
    return RoleBasedPermissions::hasTaskPermission(item.task, session_view::defaultBusinessOrEmpty());
}

void ReportingMainController::onReady()
{
    BaseController::onReady();
    // The timer can fire after the controller is gone, so the callback asks the captured life
    // token before it touches isLoading through this.
    m_placeholder = fw::Clock::instance().singleShot(kPlaceholderTime, nullptr, [life = lifeToken(), this] {
        if (life.alive())
            isLoading.set(false);
    });
}
