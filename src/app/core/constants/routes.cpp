/*
 * Holds the route tables that guards and the push-token sync consult, and the lookups over them. A
 * path can be asked about in independent ways: which menu guards it, which view tasks it needs,
 * whether it belongs to the platform team, and whether it is excluded from the sync. The lookups
 * compare whole paths, so a new route is covered by none of the tables until it is added by its
 * constant. The guard tables are built on first use and then shared by reference, while the
 * exclusion list is built anew on each call.
 */
#include "app/core/constants/routes.h"

QStringList Routes::pathsExcludedFromFcmTokenSyncInOrder()
{
    // Paths are matched whole, so a parent does not cover its children: "/signup" is listed and
    // "/signup/success-desktop" still needs its own entry.
    return {
        PATH_WELCOME,
        PAGE_NOT_FOUND,
        LOGIN_OPTIONS_MOB,
        LOGIN_PHONE_NUMBER_MOB,
        LOGIN_OTP_OR_PIN_VERIFICATION_MOB,
        LOGIN_SCREEN_WEB,
        LOGIN_SCREEN_OTP_VERIFICATION_WEB,
        LOGNIN_STEP0_OPTIONS_WEB,
        SIGNUP_OPTIONS_MOB,
        SIGNUP_USER_DETAILS_MOB,
        SIGNUP_OTP_VERIFICATION_MOB,
        SIGNUP_SUCCESS_MOB,
        SIGNUP_STEP0_OPTIONS_WEB,
        SIGNUP_SUCCESS_WEB,
        APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1,
        APP_INTRO_ONBOARDING_APP_INTRO_S2,
        APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2,
    };
}

QSet<QString> Routes::pathsExcludedFromFcmTokenSync()
{
    // The list is kept in a local because both iterators must come from the same object; two
    // separate calls would give iterators into two different lists. The set has no dependable
    // order, so code that needs the order takes the list instead.
    const QStringList paths = pathsExcludedFromFcmTokenSyncInOrder();
    return QSet<QString>(paths.begin(), paths.end());
}

const std::vector<Routes::MenuRoutes>& Routes::menuGuardedRoutes()
{
    // Filled once, on the first call, and never changed afterwards, so references to it stay valid
    // while the program runs. Rows are searched from the top: a route entered in two rows would be
    // answered by the upper one alone.
    static const std::vector<MenuRoutes> table = {
        {QStringLiteral("ID_BD_POS"), {POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, POINT_OF_SALE_SELECT_ITEMS_LISTING}},
        {QStringLiteral("ID_BD_MANAGE_TABLES"), {MANAGE_TABLES_MOB, MANAGE_TABLES_WEB}},
        {QStringLiteral("ID_BD_CUSTOMER_LOYALTY_POINTS"), {CUSTOMER_LOYALTY_POINTS_WEB, CUSTOMER_LOYALTY_DETAIL_WEB}},
        {QStringLiteral("ID_BD_RESERVATIONS"),
         {BUSINESS_RESERVABLE_PRODUCTS_LIST_MOB, BUSINESS_RESERVABLE_PRODUCTS_LIST_WEB, BUSINESS_RESERVATIONS_WORKFLOW_WEB,
          BUSINESS_RESERVATIONS_LIST_MOB, BUSINESS_RESERVATION_DETAIL_MOB}},
        {QStringLiteral("ID_BD_ORDERS"), {ORDER_WORKFLOW_WEB, ONLINE_ORDER_REQUESTS_S1}},
        {QStringLiteral("ID_BD_MANAGE_ON_HOLD_ORDERS"), {MANAGE_ON_HOLD_ORDERS_WEB, MANAGE_ON_HOLD_ORDERS}},
        {QStringLiteral("ID_BDSM_ORDERS_HISTORY"), {BASIC_SALES_REPORT, ORDERS_HISTORY_MOB}},
        {QStringLiteral("ID_BD_REFUND"), {REFUND_WEB, REFUND_MANAGE_HOME_S1}},
        {QStringLiteral("ID_BD_MANAGE_PRODUCTS"), {PRODUCTS_LISTING_WEB, MANAGE_PRODUCT}},
        {QStringLiteral("ID_BD_MANAGE_RAW_ITEMS"), {MANAGE_RAW_ITEMS, RAW_ITEMS_LISTING_WEB}},
        {QStringLiteral("ID_BD_INVENTORY"), {INVENTORY_AND_HISTORY_DESKTOP, MANAGE_INVENTORY}},
        {QStringLiteral("ID_BD_MANAGE_WASTE"), {MANAGE_WASTE_WEB, MANAGE_WASTE_MOB}},
        {QStringLiteral("ID_BD_CREDIT_BOOK"), {CREDIT_BOOK_LISTING_DESKTOP, CREDIT_BOOK_HOME_S1}},
        {QStringLiteral("ID_BD_MANAGE_EXPENSE"), {MANAGE_EXPENSE_WEB, MANAGE_EXPENSE_MOB, CREATE_UPDATE_EXPENSE_MOB}},
        {QStringLiteral("ID_BD_MANAGE_DOCUMENTS"), {MANAGE_DOCUMENTS_WEB}},
        {QStringLiteral("ID_BD_PROMO_CODE"), {MANAGE_PROMO_CODE_DESKTOP, Manage_PROMO_CODE_S1}},
        {QStringLiteral("ID_BD_LOYALTY_SETTINGS"), {LOYALTY_SETTINGS_BUSINESS}},
        {QStringLiteral("ID_BD_CUSTOMER_REACH"), {CUSTOMER_REACH, CUSTOMER_REACH_WEB}},
        {QStringLiteral("ID_BD_WHATSAPP_MARKETING"), {WHATSAPP_MARKETING, WHATSAPP_MARKETING_WEB}},
        {QStringLiteral("ID_BD_MANAGE_ROLES"), {MANAGE_TEAM_DESKTOP, MANAGE_TEAM}},
        {QStringLiteral("ID_BD_ROLE_PERMISSIONS"), {BUSINESS_DASHBOARD_MENU_PERMISSIONS}},
        {QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT"), {LEAVE_MANAGEMENT_WEB, EMPLOYEE_LISTING_FOR_LEAVES}},
        {QStringLiteral("ID_BD_HR_LEAVE_BALANCE_MANAGEMENT"), {LEAVE_BALANCE_MANAGEMENT_WEB}},
        {QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT"), {PAYROLL_MANAGEMENT_WEB, PAYSLIP_VIEW_MOB, ADD_UPDATE_PAYROLL}},
        {QStringLiteral("ID_BD_HR_EMPLOYEE_MANAGEMENT"), {EMPLOYEE_MANAGEMENT_WEB}},
        {QStringLiteral("ID_BD_HR_SHIFT_MANAGEMENT"), {MANAGE_SHIFTS, CREATE_UPDATE_SHIFT}},
        {QStringLiteral("ID_BD_HR_ATTENDANCE_MANAGEMENT"), {ATTENDANCE_MANAGEMENT_WEB}},
        {QStringLiteral("ID_BD_HR_DASHBOARD"), {HR_DASHBOARD_WEB}},
        {QStringLiteral("ID_BD_MANAGE_CUSTOMERS"), {MANAGE_CUSTOMERS_DESKTOP, MANAGE_CUSTOMERS}},
        {QStringLiteral("ID_BD_MANAGE_VENDORS"),
         {MANAGE_VENDORS_DESKTOP, MANAGE_VENDORS, VENDOR_DETAIL_WEB, VENDOR_DETAILS, CREATE_UPDATE_VENDOR}},
        {QStringLiteral("ID_BD_SUPPLIER_DEMANDS"), {SUPPLIER_DEMANDS_WEB, SUPPLIER_DEMAND_CREATE_WEB}},
        {QStringLiteral("ID_BD_REPORT"),
         {REPORTING_MAIN_MOB, REPORTING_MAIN_WEB, REPORTING_SALES_WEB, REPORTING_ORDER_WEB, REPORTING_PRODUCT_WEB,
          REPORTING_EXPENSE_WEB, REPORTING_INVENTORY_WEB, REPORTING_SALES_MOB, REPORTING_ORDER_MOB, REPORTING_PRODUCT_MOB,
          REPORTING_EXPENSE_MOB, REPORTING_INVENTORY_MOB,
          REPORTING_ANALYTICS_WEB, REPORTING_ANALYTICS_MOB,
          REPORTING_DASHBOARD_WEB, REPORTING_DASHBOARD_MOB,
          REPORTING_COMPARATIVE_WEB, REPORTING_COMPARATIVE_MOB}},
        {QStringLiteral("ID_BD_ORDER_NOTIFICATION_MANAGEMENT"), {BUSINESS_DASHBOARD_ORDER_NOTIFICATION_MANAGEMENT}},
    };
    return table;
}

// Pairs a single path with the tasks needed to view it. It is separate from the menu table, and a
// path may be in both: "/reporting/sales" is guarded by the menu ID_BD_REPORT and also has the
// task REPORTS_VIEW_SALES here. Both layouts of a report need a row of their own, since
// "/app/reporting/sales" is another path.
const std::vector<Routes::TaskRoutes>& Routes::viewTaskRoutes()
{
    static const std::vector<TaskRoutes> table = {
        {COMPOSITE_PRODUCT_COST_WEB, {QStringLiteral("PRODUCTS_VIEW")}},
        {INVENTORY_INGREDENTS_S2, {QStringLiteral("INVENTORY_VIEW_HISTORY")}},
        {INVENTORY_PRODUCT_REPORT_WEB, {QStringLiteral("INVENTORY_VIEW_HISTORY")}},
        // Each report reads what its own task lets a role read: the reports home offers a role
        // only those, and their routes do not open to a role without them either.
        {REPORTING_SALES_WEB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_SALES_MOB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_PRODUCT_WEB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_PRODUCT_MOB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_ORDER_WEB, {QStringLiteral("REPORTS_VIEW_ORDERS")}},
        {REPORTING_ORDER_MOB, {QStringLiteral("REPORTS_VIEW_ORDERS")}},
        {REPORTING_EXPENSE_WEB, {QStringLiteral("REPORTS_VIEW_EXPENSE")}},
        {REPORTING_EXPENSE_MOB, {QStringLiteral("REPORTS_VIEW_EXPENSE")}},
        {REPORTING_ANALYTICS_WEB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_ANALYTICS_MOB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_DASHBOARD_WEB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_DASHBOARD_MOB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_COMPARATIVE_WEB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        {REPORTING_COMPARATIVE_MOB, {QStringLiteral("REPORTS_VIEW_SALES")}},
        // The refunds' report and list read the refunds.
        {REPORTING_REFUND_WEB, {QStringLiteral("REFUND_VIEW")}},
        {REFUND_REPORT_WEB, {QStringLiteral("REFUND_VIEW")}},
        // The till's promo picker lists the business's codes.
        {SELECT_PROMO_CODE, {QStringLiteral("PROMO_VIEW"), QStringLiteral("POS_PROMO_APPLY")}},
        // The staff a person may keep the attendance of are read from the business's roles.
        {EMPLOYEE_LISTING_FOR_ATTENDANCE, {QStringLiteral("ROLES_VIEW")}},
    };
    return table;
}

// Returns a copy of the first matching row's tasks. "/promos/select" gives PROMO_VIEW and
// POS_PROMO_APPLY; whether one of them is enough or both are needed is left to the caller. An
// empty list means that the path has no row, not that it is refused.
QStringList Routes::viewTasksOf(const QString& path)
{
    for (const TaskRoutes& row : viewTaskRoutes())
        if (row.path == path)
            return row.tasks;
    return {};
}

// Scans the rows in order and stops at the first that holds the path, so "/vendors/detail" gives
// ID_BD_MANAGE_VENDORS. An unlisted path gives an empty string, which callers must read as "no
// menu guards it" and not as a menu id.
QString Routes::menuGuarding(const QString& path)
{
    for (const MenuRoutes& row : menuGuardedRoutes())
        if (row.routes.contains(path))
            return row.menuId;
    return {};
}

// The paths are listed one by one because no prefix marks them out: "/business/approval-listing"
// is here, while "/business/loyalty-settings" is a business's own screen with a menu guard. None
// of these paths is in the menu table, so menuGuarding() returns empty for them and this list has
// to be asked as well.
const QStringList& Routes::platformTeamRoutes()
{
    static const QStringList paths = {
        SYSTEM_ADMIN_DASHBOARD,
        ENTERPRISE_TOOLS,
        LEADS,
        LOYALTY_SETTINGS_GLOBAL,
        MANAGE_APP_CONFIG,
        SUPPORT_ORDERS_BY_BUSINESS,
        SA_PLATFORM_TEAM,
        SA_ROLE_ALLOCATIONS,
        SA_ROLE_PERMISSIONS,
        BUSINESS_LISTING_FOR_APPROVAL,
        BUSINESS_DETAIL_STATISTICS,
        PRODUCT_LISTING_FOR_APPROVAL,
        ALL_ORDERS_LISTING,
        INDIVIDUAL_BUSINESS_USERS_DESKTOP,
        BUSINESS_LISTING_FOR_BULK_UPLOAD,
        UPLOAD_BULK_PRODUCTS,
        PATH_PRODUCT_FORM_CONFIG,
        SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB,
    };
    return paths;
}

bool Routes::isPlatformTeamRoute(const QString& path)
{
    // Exact and case-sensitive: "/admin/leads" matches, "/admin/leads/" does not.
    return platformTeamRoutes().contains(path);
}
