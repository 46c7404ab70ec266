// Route paths, one named constant per path: screens that navigate, guards that redirect and code
// that compares the current route name their target by constant, never by writing it out.
// The names follow the screens: a `_MOB` suffix is a screen of the small-screen layout, `_WEB` or
// `_DESKTOP` one of the large-screen layout, `_S1`..`_S6` a step of a flow. A few names keep their
// historic spelling (`Manage_PROMO_CODE_S1`, `LOGNIN_STEP0_OPTIONS_WEB`, `POS_POS_S3`,
// `INVENTORY_INGREDENTS_S2`) because stored menus and other code compare against them.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// A holder of constants and lookups that is never instantiated. The first block of constants is
// sorted by path text, so neighbours are not steps of one flow. The tables in routes.cpp copy
// these constants: changing a value here changes the tables with it, but adding a constant adds it
// to none of them. Paths are compared whole and with case, and the path of one layout can't be
// reliably worked out from that of the other, so use the constant.
class Routes {
public:
    // With no constructor, an attempt to create a Routes object fails to compile; everything is
    // reached as Routes::NAME.
    Routes() = delete;

    // An inline static member needs no definition in a .cpp file and is one object for the whole
    // program, however many files include this header. QStringLiteral lays the characters out at
    // compile time, so copies made for the tables share them. This path is also excluded from the
    // push-token sync.
    static inline const QString PAGE_NOT_FOUND = QStringLiteral("/404");
    // This and the other "/admin/" paths below are all in platformTeamRoutes(). That list works by
    // whole path, so another "/admin/" constant is not covered by its prefix and must be entered
    // there too.
    static inline const QString SYSTEM_ADMIN_DASHBOARD = QStringLiteral("/admin/dashboard");
    static inline const QString ENTERPRISE_TOOLS = QStringLiteral("/admin/enterprise-tools");
    static inline const QString LEADS = QStringLiteral("/admin/leads");
    // Not to be confused with LOYALTY_SETTINGS_BUSINESS ("/business/loyalty-settings"): this one
    // is a platform team route, the other is guarded by the menu ID_BD_LOYALTY_SETTINGS.
    static inline const QString LOYALTY_SETTINGS_GLOBAL = QStringLiteral("/admin/loyalty-settings");
    static inline const QString MANAGE_APP_CONFIG = QStringLiteral("/admin/manage-app-config");
    static inline const QString SUPPORT_ORDERS_BY_BUSINESS = QStringLiteral("/admin/orders");
    static inline const QString SA_PLATFORM_TEAM = QStringLiteral("/admin/platform-team");
    static inline const QString SA_ROLE_ALLOCATIONS = QStringLiteral("/admin/role-allocations");
    static inline const QString SA_ROLE_PERMISSIONS = QStringLiteral("/admin/role-permissions");
    // The large-screen twin, END_OF_DAY_WEB, is the same path without "/app". Many pairs follow
    // this pattern but not all, so it must not be used to compute one path from the other.
    static inline const QString END_OF_DAY_MOB = QStringLiteral("/app/business-day/end");
    static inline const QString MANAGE_BUSINESS_DAY_MOB = QStringLiteral("/app/business-day/manage");
    static inline const QString START_OF_DAY_MOB = QStringLiteral("/app/business-day/start");
    static inline const QString CUSTOMER_ACCOUNT_MOB = QStringLiteral("/app/customer/account");
    static inline const QString CUSTOMER_ADD_PHONE_NUMBER_MOB = QStringLiteral("/app/customer/add-phone-number");
    static inline const QString CUSTOMER_ADD_PHONE_OTP_VERIFICATION_MOB =
        QStringLiteral("/app/customer/add-phone-otp-verification");
    // Lies beside MY_BOOKINGS_LIST_MOB, not beneath it: "/app/customer/my-booking-detail" does not
    // begin with "/app/customer/my-bookings", so a prefix test on the list would miss the detail
    // screen.
    static inline const QString MY_BOOKING_DETAIL_MOB = QStringLiteral("/app/customer/my-booking-detail");
    static inline const QString MY_BOOKINGS_LIST_MOB = QStringLiteral("/app/customer/my-bookings");
    static inline const QString CUSTOMER_SETTINGS_MOB = QStringLiteral("/app/customer/settings");
    static inline const QString CUSTOMER_VIEW_PROFILE_MOB = QStringLiteral("/app/customer/view-profile");
    // The name has no layout suffix, but the path is the "/app" twin of MANAGE_CUSTOMERS_DESKTOP
    // ("/customers/manage"). Both are in the row of ID_BD_MANAGE_CUSTOMERS, so one menu right
    // opens either.
    static inline const QString MANAGE_CUSTOMERS = QStringLiteral("/app/customers/manage");
    static inline const QString DASHBOARD_ADMIN_MOB = QStringLiteral("/app/dashboard/admin");
    // Its large-screen counterpart is "/hr/dashboard-web", not "/hr/dashboard": the HR pages mark
    // the layout at the end of the path.
    static inline const QString HR_DASHBOARD_MOB = QStringLiteral("/app/hr/dashboard");
    static inline const QString EMPLOYEE_SELF_SERVICE_MOB = QStringLiteral("/app/hr/employee-self-service");
    static inline const QString IMAGE_VIEWER_MOB = QStringLiteral("/app/image-viewer");
    static inline const QString LOCATION_PERMISSION_DENIED_MOB = QStringLiteral("/app/location-permission-denied");
    static inline const QString LOGIN_OPTIONS_MOB = QStringLiteral("/app/login/options");
    // The capital N counts, because QString comparison is case-sensitive: "/app/login/phonenumber"
    // would not be found in the push-token exclusion list.
    static inline const QString LOGIN_PHONE_NUMBER_MOB = QStringLiteral("/app/login/phoneNumber");
    static inline const QString LOGIN_OTP_OR_PIN_VERIFICATION_MOB = QStringLiteral("/app/login/verification");
    static inline const QString CUSTOMER_REACH = QStringLiteral("/app/marketing/customer-reach");
    static inline const QString WHATSAPP_MARKETING = QStringLiteral("/app/marketing/whatsapp-marketing");
    static inline const QString OPTION_SELECTION_MOB = QStringLiteral("/app/option-selection");
    static inline const QString ORDER_DETAILS_MOB = QStringLiteral("/app/order/details");
    static inline const QString CASHIER_SALES_HISTORY_MOB = QStringLiteral("/app/orders/cashier-sales-history");
    // Shares the menu ID_BDSM_ORDERS_HISTORY with BASIC_SALES_REPORT ("/reports/salesHistory").
    // That id starts with ID_BDSM_, unlike the ID_BD_ of the other rows.
    static inline const QString ORDERS_HISTORY_MOB = QStringLiteral("/app/orders/history");
    static inline const QString ORDER_TAKER_SALES_HISTORY_MOB = QStringLiteral("/app/orders/order-taker-sales-history");
    static inline const QString BUSINESS_RESERVATION_DETAIL_MOB = QStringLiteral("/app/orders/reservation-detail");
    static inline const QString BUSINESS_RESERVATIONS_LIST_MOB = QStringLiteral("/app/orders/reservations");
    // The large-screen path is "/reservations/products", with the words in another order. The two
    // are tied together only by standing in the same ID_BD_RESERVATIONS row.
    static inline const QString BUSINESS_RESERVABLE_PRODUCTS_LIST_MOB = QStringLiteral("/app/orders/reservations-products");
    static inline const QString PARTNER_WITH_US_FORM_MOB = QStringLiteral("/app/partner-with-us-form");
    static inline const QString PAYROLL_HISTORY_MOB = QStringLiteral("/app/payroll/history");
    // Opens under the payroll menu, ID_BD_HR_PAYROLL_MANAGEMENT, together with
    // PAYROLL_MANAGEMENT_WEB and ADD_UPDATE_PAYROLL.
    static inline const QString PAYSLIP_VIEW_MOB = QStringLiteral("/app/payroll/payslip-view");
    static inline const QString PREPARING_DASHBOARD_MOB = QStringLiteral("/app/preparing/dashboard");
    static inline const QString PREPARING_ORDER_DETAIL_MOB = QStringLiteral("/app/preparing/order-detail");
    static inline const QString PREPARING_ORDERS_MOB = QStringLiteral("/app/preparing/orders");
    // C++ names are case-sensitive, so writing this one in capitals throughout does not compile.
    // Its desktop partner in the ID_BD_PROMO_CODE row is MANAGE_PROMO_CODE_DESKTOP.
    static inline const QString Manage_PROMO_CODE_S1 = QStringLiteral("/app/promos/manage");
    // The reports home. It needs the menu ID_BD_REPORT but has no view task, so viewTasksOf()
    // returns an empty list for it, whereas "/app/reporting/sales" below has both. Being listed
    // does not cover the longer paths that start with it; those are listed separately.
    static inline const QString REPORTING_MAIN_MOB = QStringLiteral("/app/reporting");
    static inline const QString REPORTING_ANALYTICS_MOB = QStringLiteral("/app/reporting/analytics");
    static inline const QString REPORTING_COMPARATIVE_MOB = QStringLiteral("/app/reporting/comparative");
    static inline const QString REPORTING_DASHBOARD_MOB = QStringLiteral("/app/reporting/dashboard");
    static inline const QString REPORTING_EXPENSE_MOB = QStringLiteral("/app/reporting/expenses");
    // Guarded by the menu ID_BD_REPORT alone: viewTasksOf() gives an empty list for it, as it does
    // for REPORTING_INVENTORY_WEB.
    static inline const QString REPORTING_INVENTORY_MOB = QStringLiteral("/app/reporting/inventory");
    static inline const QString REPORTING_ORDER_MOB = QStringLiteral("/app/reporting/orders");
    static inline const QString REPORTING_PRODUCT_MOB = QStringLiteral("/app/reporting/products");
    static inline const QString REPORTING_SALES_MOB = QStringLiteral("/app/reporting/sales");
    static inline const QString REPORTING_WASTE_MOB = QStringLiteral("/app/reporting/waste");
    // The "/app/reports/" family is distinct from "/app/reporting/" above. The menu row
    // ID_BD_REPORT names paths of the latter, so the two prefixes must not be interchanged.
    static inline const QString PACKAGING_REPORTS_MOB = QStringLiteral("/app/reports/packaging");
    static inline const QString PREPARING_REPORTS_MOB = QStringLiteral("/app/reports/preparing");
    static inline const QString RIDER_REPORTS_MOB = QStringLiteral("/app/reports/rider");
    // Written "sales-history" here but "salesHistory" in BASIC_SALES_REPORT, so dropping "/app"
    // does not give the other path.
    static inline const QString BASIC_SALES_REPORT_MOB = QStringLiteral("/app/reports/sales-history");
    static inline const QString MORVESSA_SFR_RESTAURANTS_ADD_UPDATE_DELIVERY_INSTRUCTIONS_MOB =
        QStringLiteral("/app/restaurants/add-update-delivery-instructions");
    static inline const QString MORVESSA_SFR_RESTAURANTS_APPLY_VOUCHER_MOB = QStringLiteral("/app/restaurants/apply-voucher");
    static inline const QString MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB =
        QStringLiteral("/app/restaurants/cart/selected-items");
    static inline const QString MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB = QStringLiteral("/app/restaurants/checkout");
    // PATH_RESTAURANTS_FAVOURITES, near the end of the constants, is the same path without "/app".
    // They are two routes, and a comparison with one never matches the other.
    static inline const QString MORVESSA_SFR_FAVOURITES_MOB = QStringLiteral("/app/restaurants/favourites");
    static inline const QString VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB = QStringLiteral("/app/restaurants/items/listing");
    static inline const QString MORVESSA_SFR_RESTAURANTS_LISTING_MOB = QStringLiteral("/app/restaurants/listing");
    static inline const QString MORVESSA_SFR_ORDER_SUCCESS_MOB = QStringLiteral("/app/restaurants/order-success");
    static inline const QString MORVESSA_SFR_PRE_ORDER_CONFIRMATION_MOB =
        QStringLiteral("/app/restaurants/pre-order-confirmation");
    static inline const QString MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB = QStringLiteral("/app/restaurants/product-details");
    static inline const QString MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB =
        QStringLiteral("/app/restaurants/reservation-confirmation");
    static inline const QString MORVESSA_SFR_RESERVATION_DETAIL_MOB = QStringLiteral("/app/restaurants/reservation-detail");
    static inline const QString MORVESSA_SFR_RESERVATION_FORM_MOB = QStringLiteral("/app/restaurants/reservation-form");
    static inline const QString RIDER_DASHBOARD_MOB = QStringLiteral("/app/rider/dashboard");
    static inline const QString RIDER_EARNINGS_MOB = QStringLiteral("/app/rider/earnings");
    static inline const QString RIDER_IN_APP_MAP_MOB = QStringLiteral("/app/rider/in-app-map");
    static inline const QString RIDER_ORDER_DETAIL_MOB = QStringLiteral("/app/rider/order-detail");
    static inline const QString RIDER_ORDERS_MOB = QStringLiteral("/app/rider/orders");
    // Singular "option", while the login counterpart is "/app/login/options". Both are excluded
    // from the push-token sync by these exact spellings.
    static inline const QString SIGNUP_OPTIONS_MOB = QStringLiteral("/app/signup/option");
    // This and SIGNUP_USER_DETAILS_MOB have a capital inside the last part ("otpVerification",
    // "userDetails"), where most paths use hyphens.
    static inline const QString SIGNUP_OTP_VERIFICATION_MOB = QStringLiteral("/app/signup/otpVerification");
    static inline const QString SIGNUP_SUCCESS_MOB = QStringLiteral("/app/signup/success");
    static inline const QString SIGNUP_USER_DETAILS_MOB = QStringLiteral("/app/signup/userDetails");
    static inline const QString TABLE_CREATE_EDIT_MOB = QStringLiteral("/app/tables/create-edit");
    static inline const QString TABLE_DETAIL_MOB = QStringLiteral("/app/tables/detail");
    static inline const QString MANAGE_TABLES_MOB = QStringLiteral("/app/tables/manage");
    static inline const QString MANAGE_VENDORS = QStringLiteral("/app/vendors/manage");
    static inline const QString CREATE_UPDATE_WASTE_MOB = QStringLiteral("/app/waste/create-update");
    // The name says manage, the path says history. Removing "/app" gives "/waste/history", which
    // is WASTE_HISTORY_WEB; the partner in the ID_BD_MANAGE_WASTE row is MANAGE_WASTE_WEB,
    // "/waste/manage".
    static inline const QString MANAGE_WASTE_MOB = QStringLiteral("/app/waste/history");
    static inline const QString ATTENDANCE_DETAILS = QStringLiteral("/attendance/details");
    static inline const QString END_OF_DAY_WEB = QStringLiteral("/business-day/end");
    static inline const QString MANAGE_BUSINESS_DAY_WEB = QStringLiteral("/business-day/manage");
    static inline const QString START_OF_DAY_WEB = QStringLiteral("/business-day/start");
    // A platform team route although it starts with "/business/", a prefix it shares with screens
    // a business uses itself. A guard must therefore ask isPlatformTeamRoute() and not look at the
    // prefix.
    static inline const QString BUSINESS_LISTING_FOR_APPROVAL = QStringLiteral("/business/approval-listing");
    static inline const QString BUSINESS_LISTING_FOR_BULK_UPLOAD = QStringLiteral("/business/bulk-upload-listing");
    // Distinct from BUSINESS_DASHBOARD_WEB, which is plain "/dashboard".
    static inline const QString BUSINESS_DASHBOARD = QStringLiteral("/business/dashboard");
    // The text of this path is also the beginning of BUSINESS_DASHBOARD_MENU_ALLOCATIONS_MAIN, so
    // a startsWith() test for it would match both screens.
    static inline const QString BUSINESS_DASHBOARD_MENU_ALLOCATIONS = QStringLiteral("/business/dashboard/menu/allocations");
    static inline const QString BUSINESS_DASHBOARD_MENU_ALLOCATIONS_MAIN =
        QStringLiteral("/business/dashboard/menu/allocations-main");
    // Guarded by the menu ID_BD_ROLE_PERMISSIONS. The platform team's own page of that kind is
    // SA_ROLE_PERMISSIONS, "/admin/role-permissions", which is checked through the team list
    // instead.
    static inline const QString BUSINESS_DASHBOARD_MENU_PERMISSIONS = QStringLiteral("/business/dashboard/menu/permissions");
    static inline const QString BUSINESS_DASHBOARD_SIDE_MENU_ALLOCATIONS =
        QStringLiteral("/business/dashboard/side-menu/allocations");
    static inline const QString BUSINESS_DETAIL_STATISTICS = QStringLiteral("/business/detail-statistics");
    static inline const QString LOYALTY_SETTINGS_BUSINESS = QStringLiteral("/business/loyalty-settings");
    static inline const QString MANAGE_BUSINESS = QStringLiteral("/business/manage");
    static inline const QString BUSINESS_ONBOARDING_WEB = QStringLiteral("/business/onboarding");
    // Here the small-screen path carries a "-mob" ending and no "/app" in front, so code can't
    // tell the layout from the first part of a path.
    static inline const QString BUSINESS_ONBOARDING_MOB = QStringLiteral("/business/onboarding-mob");
    // The name begins like the dashboard paths, but the path lies under "/business/orders". Its
    // menu is ID_BD_ORDER_NOTIFICATION_MANAGEMENT.
    static inline const QString BUSINESS_DASHBOARD_ORDER_NOTIFICATION_MANAGEMENT =
        QStringLiteral("/business/orders/notifications");
    static inline const QString CREATE_UPDATE_SHIPPING_ADDRESS_FOR_BUSINESS_MORVESSA =
        QStringLiteral("/business/shipping-address-morvessa/create-update");
    static inline const QString INDIVIDUAL_BUSINESS_USERS_DESKTOP = QStringLiteral("/business/users-desktop");
    static inline const QString CREDIT_BOOK_CLIENT_ORDERS_S2 = QStringLiteral("/credit-book/client-orders");
    static inline const QString CREDIT_BOOK_HISTORY = QStringLiteral("/credit-book/history");
    static inline const QString CREDIT_BOOK_HOME_S1 = QStringLiteral("/credit-book/home");
    static inline const QString CREDIT_BOOK_LISTING_DESKTOP = QStringLiteral("/credit-book/listing");
    static inline const QString CREATE_UPDATE_CUSTOMER = QStringLiteral("/customers/create-update");
    // One letter apart from CUSTOMER_DETAIL: "/customers/detail" here and "/customers/details" on
    // the next line. A typing slip would name a different, valid route, which is a good reason to
    // use the constants.
    static inline const QString CUSTOMER_DETAIL_WEB = QStringLiteral("/customers/detail");
    static inline const QString CUSTOMER_DETAIL = QStringLiteral("/customers/details");
    static inline const QString MANAGE_CUSTOMERS_DESKTOP = QStringLiteral("/customers/manage");
    static inline const QString SELECT_CUSTOMER = QStringLiteral("/customers/select");
    static inline const QString CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA =
        QStringLiteral("/customers/shipping-address-morvessa/create-update");
    static inline const QString CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_DOLVANE =
        QStringLiteral("/customers/shipping-address/create-update");
    static inline const QString UPLOAD_BULK_CUSTOMERS = QStringLiteral("/customers/upload-bulk");
    // A refused route is sent to the dashboard, so entering it in the guard table could refuse the
    // very page that a refusal leads to.
    static inline const QString BUSINESS_DASHBOARD_WEB = QStringLiteral("/dashboard");
    static inline const QString MANAGE_DOCUMENTS_WEB = QStringLiteral("/documents/manage");
    // Controlled by the view task ROLES_VIEW and not by a menu, whereas the similar
    // EMPLOYEE_LISTING_FOR_LEAVES is in the ID_BD_HR_LEAVE_MANAGEMENT row and has no view task.
    static inline const QString EMPLOYEE_LISTING_FOR_ATTENDANCE = QStringLiteral("/employees/attendance-list");
    static inline const QString EMPLOYEE_LEAVE_DETAILS = QStringLiteral("/employees/leave-details");
    static inline const QString EMPLOYEE_LISTING_FOR_LEAVES = QStringLiteral("/employees/leaves-list");
    // Singular "/expense/", while the two small-screen paths that follow use "/expenses/" and have
    // no "/app". The ID_BD_MANAGE_EXPENSE row lists all three.
    static inline const QString MANAGE_EXPENSE_WEB = QStringLiteral("/expense/manage");
    static inline const QString CREATE_UPDATE_EXPENSE_MOB = QStringLiteral("/expenses/create-update");
    static inline const QString MANAGE_EXPENSE_MOB = QStringLiteral("/expenses/listing");
    // The large-screen HR paths here end in "-web". The ending is part of the path, so
    // "/hr/attendance/manage" matches nothing in the menu table.
    static inline const QString ATTENDANCE_MANAGEMENT_WEB = QStringLiteral("/hr/attendance/manage-web");
    static inline const QString HR_DASHBOARD_WEB = QStringLiteral("/hr/dashboard-web");
    static inline const QString EMPLOYEE_MANAGEMENT_WEB = QStringLiteral("/hr/employees/manage-web");
    static inline const QString LEAVE_BALANCE_MANAGEMENT_WEB = QStringLiteral("/hr/leave-balances/manage-web");
    static inline const QString LEAVE_MANAGEMENT_WEB = QStringLiteral("/hr/leaves/manage-web");
    static inline const QString PAYROLL_MANAGEMENT_WEB = QStringLiteral("/hr/payroll/manage-web");
    // This path and the next two, country selection and splash, are all in the push-token
    // exclusion list.
    static inline const QString APP_INTRO_ONBOARDING_APP_INTRO_S2 = QStringLiteral("/intro/onboarding");
    static inline const QString APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2 = QStringLiteral("/intro/select-country");
    static inline const QString APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1 = QStringLiteral("/intro/splash");
    static inline const QString ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP = QStringLiteral("/inventory/add");
    static inline const QString CREATE_UPDATE_INVENTORY_TABLE = QStringLiteral("/inventory/create-update-table");
    static inline const QString INVENTORY_AND_HISTORY_DESKTOP = QStringLiteral("/inventory/history");
    // Only the name is misspelt; the path reads "ingredients". Viewing it needs the task
    // INVENTORY_VIEW_HISTORY, and no menu row lists it.
    static inline const QString INVENTORY_INGREDENTS_S2 = QStringLiteral("/inventory/ingredients");
    static inline const QString MANAGE_INVENTORY = QStringLiteral("/inventory/manage");
    // Easily mixed up with REPORTING_INVENTORY_WEB, "/reporting/inventory". This one needs the
    // task INVENTORY_VIEW_HISTORY; the other is guarded by the menu ID_BD_REPORT and has no view
    // task.
    static inline const QString INVENTORY_PRODUCT_REPORT_WEB = QStringLiteral("/inventory/reporting");
    static inline const QString CREATE_UPDATE_INVENTORY_SELECT_VENDOR = QStringLiteral("/inventory/select-vendor");
    static inline const QString ADD_UPDATE_LEAVE_REQUEST = QStringLiteral("/leave-requests/add-update");
    // A sibling of "/login/" and not a child, so a test for the prefix "/login/" finds
    // LOGIN_SCREEN_OTP_VERIFICATION_WEB but not this screen.
    static inline const QString LOGIN_SCREEN_WEB = QStringLiteral("/login-desktop");
    static inline const QString LOGIN_SCREEN_OTP_VERIFICATION_WEB = QStringLiteral("/login/otp-verification-desktop");
    static inline const QString CUSTOMER_LOYALTY_POINTS_WEB = QStringLiteral("/loyalty/customers");
    // Nested beneath CUSTOMER_LOYALTY_POINTS_WEB, yet entered separately in the
    // ID_BD_CUSTOMER_LOYALTY_POINTS row, because the guard does not extend from a parent path to
    // its children.
    static inline const QString CUSTOMER_LOYALTY_DETAIL_WEB = QStringLiteral("/loyalty/customers/detail");
    static inline const QString CUSTOMER_REACH_WEB = QStringLiteral("/marketing/customer-reach");
    static inline const QString WHATSAPP_MARKETING_WEB = QStringLiteral("/marketing/whatsapp-marketing");
    static inline const QString SELECT_LIST_OPTION = QStringLiteral("/options/select-list");
    // A platform team route in the middle of the "/orders/" paths, whose neighbours are not in
    // that list.
    static inline const QString ALL_ORDERS_LISTING = QStringLiteral("/orders/all-orders-listing");
    static inline const QString MY_ORDER_DETAIL = QStringLiteral("/orders/my-order-detail");
    // "/orders/my-orders" and MY_ORDERS_WEB's "/orders/myOrders" differ only in how the words are
    // joined, and they are separate routes.
    static inline const QString MY_ORDERS = QStringLiteral("/orders/my-orders");
    static inline const QString MY_ORDERS_WEB = QStringLiteral("/orders/myOrders");
    // MANAGE_ON_HOLD_ORDERS_WEB adds "-web" to this path. Both are in the
    // ID_BD_MANAGE_ON_HOLD_ORDERS row, as the shorter one does not cover the longer.
    static inline const QString MANAGE_ON_HOLD_ORDERS = QStringLiteral("/orders/on-hold/manage");
    static inline const QString MANAGE_ON_HOLD_ORDERS_WEB = QStringLiteral("/orders/on-hold/manage-web");
    static inline const QString ONLINE_ORDER_REQUESTS_S1 = QStringLiteral("/orders/online/requests");
    static inline const QString SELECT_DELIVERY_PERSON = QStringLiteral("/orders/select-delivery-person");
    static inline const QString SELECT_ORDER_TAKER_PERSON = QStringLiteral("/orders/select-order-taker");
    static inline const QString SELECT_PACKAGING_PERSON = QStringLiteral("/orders/select-packaging-person");
    static inline const QString SELECT_PREPARING_PERSON = QStringLiteral("/orders/select-preparing-person");
    static inline const QString ORDER_WORKFLOW_WEB = QStringLiteral("/orders/workflow");
    static inline const QString ADD_UPDATE_PAYROLL = QStringLiteral("/payroll/add-update");
    static inline const QString POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB = QStringLiteral("/pos/items");
    // "select-items" and the "selected-items" of the next constant are two routes. Of the two, the
    // ID_BD_POS row lists this one.
    static inline const QString POINT_OF_SALE_SELECT_ITEMS_LISTING = QStringLiteral("/pos/select-items");
    static inline const QString POINT_OF_SALE_SELECTED_ITEMS_LISTING = QStringLiteral("/pos/selected-items");
    static inline const QString POS_POS_S3 = QStringLiteral("/pos/step3");
    static inline const QString CREATE_UPDATE_PRODUCT_WEB = QStringLiteral("/products/add-update");
    static inline const QString CREATE_UPDATE_PRODUCT_SINGLE = QStringLiteral("/products/add-update-single");
    static inline const QString PRODUCT_LISTING_FOR_APPROVAL = QStringLiteral("/products/approval-listing");
    // Has no menu row; it is tied to the task PRODUCTS_VIEW in viewTaskRoutes().
    static inline const QString COMPOSITE_PRODUCT_COST_WEB = QStringLiteral("/products/cost-breakdown");
    static inline const QString PRODUCTS_LISTING_WEB = QStringLiteral("/products/listing");
    static inline const QString MANAGE_PRODUCT = QStringLiteral("/products/manage");
    static inline const QString MENU_AI_IMPORT = QStringLiteral("/products/menu-ai-import");
    static inline const QString PRODUCT_REVIEWS = QStringLiteral("/products/reviews");
    static inline const QString SELECT_RAW_PRODUCTS = QStringLiteral("/products/select-raw");
    static inline const QString SELECT_SUB_CATEGORY = QStringLiteral("/products/select-sub-category");
    static inline const QString SELECT_SUB_UNIT = QStringLiteral("/products/select-sub-unit");
    static inline const QString PRODUCT_TO_REVIEW = QStringLiteral("/products/to-review");
    // In the platform team list, unlike UPLOAD_BULK_CUSTOMERS, whose path is built the same way.
    static inline const QString UPLOAD_BULK_PRODUCTS = QStringLiteral("/products/upload-bulk");
    static inline const QString CREATE_UPDATE_PROMO_CODE_S2 = QStringLiteral("/promos/create-update");
    static inline const QString MANAGE_PROMO_CODE_DESKTOP = QStringLiteral("/promos/manage");
    // The one path with two view tasks, PROMO_VIEW and POS_PROMO_APPLY. Code that reads
    // viewTasksOf() must therefore handle a list and not just its first item.
    static inline const QString SELECT_PROMO_CODE = QStringLiteral("/promos/select");
    static inline const QString SELECT_PRODUCTS_FOR_PROMO = QStringLiteral("/promos/select-products");
    static inline const QString RAW_ITEMS_LISTING_WEB = QStringLiteral("/raw-items/listing");
    static inline const QString MANAGE_RAW_ITEMS = QStringLiteral("/raw-items/manage");
    // The refund steps stand here in path order, not in flow order. By their suffixes they run
    // manage-home (S1), type (S3), items (S4), addons (S5), summary (S6); there is no S2 constant.
    static inline const QString REFUND_ADDONS_S5 = QStringLiteral("/refunds/addons");
    static inline const QString REFUND_ITEMS_S4 = QStringLiteral("/refunds/items");
    static inline const QString REFUND_MANAGE_HOME_S1 = QStringLiteral("/refunds/manage-home");
    // Shares the view task REFUND_VIEW with REPORTING_REFUND_WEB ("/reporting/refund"), and
    // neither is in a menu row. The two paths are distinct, so each has its own row in the task
    // table.
    static inline const QString REFUND_REPORT_WEB = QStringLiteral("/refunds/report");
    static inline const QString REFUND_SUMMARY_S6 = QStringLiteral("/refunds/summary");
    static inline const QString REFUND_TYPE_S3 = QStringLiteral("/refunds/type");
    static inline const QString REFUND_WEB = QStringLiteral("/refunds/web");
    static inline const QString REPORTING_MAIN_WEB = QStringLiteral("/reporting");
    static inline const QString REPORTING_ANALYTICS_WEB = QStringLiteral("/reporting/analytics");
    static inline const QString REPORTING_COMPARATIVE_WEB = QStringLiteral("/reporting/comparative");
    static inline const QString REPORTING_DASHBOARD_WEB = QStringLiteral("/reporting/dashboard");
    static inline const QString REPORTING_EXPENSE_WEB = QStringLiteral("/reporting/expenses");
    static inline const QString REPORTING_INVENTORY_WEB = QStringLiteral("/reporting/inventory");
    static inline const QString REPORTING_ORDER_WEB = QStringLiteral("/reporting/orders");
    // Products have no report task of their own: this path needs REPORTS_VIEW_SALES, like the
    // sales, analytics, dashboard and comparative reports. Orders, expenses and refunds each use a
    // different one.
    static inline const QString REPORTING_PRODUCT_WEB = QStringLiteral("/reporting/products");
    static inline const QString REPORTING_REFUND_WEB = QStringLiteral("/reporting/refund");
    static inline const QString REPORTING_SALES_WEB = QStringLiteral("/reporting/sales");
    static inline const QString REPORTING_WASTE_WEB = QStringLiteral("/reporting/waste");
    static inline const QString ORDER_TAKER_REPORTS_WEB = QStringLiteral("/reports/orderTaker");
    static inline const QString PACKAGING_REPORTS_WEB = QStringLiteral("/reports/packaging");
    static inline const QString PREPARING_REPORTS_WEB = QStringLiteral("/reports/preparing");
    static inline const QString RIDER_REPORTS_WEB = QStringLiteral("/reports/rider");
    // The ID_BDSM_ORDERS_HISTORY row pairs this path with ORDERS_HISTORY_MOB. It lies under
    // "/reports/", so it is not among the "/reporting/" screens of ID_BD_REPORT.
    static inline const QString BASIC_SALES_REPORT = QStringLiteral("/reports/salesHistory");
    static inline const QString BUSINESS_RESERVABLE_PRODUCTS_LIST_WEB = QStringLiteral("/reservations/products");
    static inline const QString BUSINESS_RESERVATIONS_WORKFLOW_WEB = QStringLiteral("/reservations/workflow");
    // Singular "/restaurant/", while the customer dashboard on the next line is "/restaurants".
    // Neither path is a parent of the other.
    static inline const QString SFR_RESTAURANTS_ITEMS_LISTING_WEB = QStringLiteral("/restaurant/items");
    static inline const QString CUSTOMER_DASHBOARD_DESKTOP = QStringLiteral("/restaurants");
    static inline const QString ADD_NEW_REVIEW = QStringLiteral("/reviews/add");
    static inline const QString ADD_NEW_BUSINESS_REVIEW = QStringLiteral("/reviews/add-business");
    // The large-screen team page lives under "/roles/", the other layout's MANAGE_TEAM under
    // "/team/". The ID_BD_MANAGE_ROLES row lists both, so one right opens either.
    static inline const QString MANAGE_TEAM_DESKTOP = QStringLiteral("/roles/manage");
    static inline const QString CHANGE_SECOND_LEVEL_TABS = QStringLiteral("/settings/change-tabs");
    static inline const QString FEATURE_TASKS_PERMISSION_ASSIGNMENT = QStringLiteral("/settings/feature-tasks-permission");
    static inline const QString FEATURE_TASKS_PERMISSION_ASSIGNMENT_MOB =
        QStringLiteral("/settings/feature-tasks-permission-mob");
    static inline const QString SETTING_SCREEN_OPTIONS = QStringLiteral("/settings/options");
    static inline const QString CHECK_IN_CHECK_OUT = QStringLiteral("/shared/check-in-check-out");
    static inline const QString CREATE_UPDATE_SHIFT = QStringLiteral("/shifts/create-update");
    static inline const QString MANAGE_SHIFTS = QStringLiteral("/shifts/manage");
    static inline const QString SELECT_SHIPPING_ADDRESS_MORVESSA = QStringLiteral("/shipping-address-morvessa/select");
    // Use the name as spelt. The path is "/signin", separate from LOGIN_SCREEN_WEB's
    // "/login-desktop"; both are excluded from the push-token sync.
    static inline const QString LOGNIN_STEP0_OPTIONS_WEB = QStringLiteral("/signin");
    static inline const QString SIGNUP_STEP0_OPTIONS_WEB = QStringLiteral("/signup");
    static inline const QString SIGNUP_SUCCESS_WEB = QStringLiteral("/signup/success-desktop");
    static inline const QString SUPPLIER_DEMANDS_WEB = QStringLiteral("/supplier-demands");
    static inline const QString SUPPLIER_DEMAND_CREATE_WEB = QStringLiteral("/supplier-demands/create");
    static inline const QString CUSTOMER_SUPPORT = QStringLiteral("/support/customer");
    static inline const QString FAQS = QStringLiteral("/support/faqs");
    static inline const QString COMPLAINT_AND_SUGGESTIONS = QStringLiteral("/support/feedback");
    // Ends like BUSINESS_ONBOARDING_WEB, "/business/onboarding", but this one is a platform team
    // route. It starts with "/system-admin/" and not "/admin/", so a test for the latter would
    // miss it.
    static inline const QString SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB = QStringLiteral("/system-admin/business/onboarding");
    // A pattern and not a finished path: ":slug" stands for the part that changes. An opened path
    // such as "/t/abc" is not equal to this constant, so a plain comparison with it fails.
    static inline const QString TABLE_QR_GUEST = QStringLiteral("/t/:slug");
    static inline const QString MANAGE_TABLES_WEB = QStringLiteral("/tables/manage");
    static inline const QString CREATE_UPDATE_TEAM = QStringLiteral("/team/create-update");
    static inline const QString DETAIL_TEAM = QStringLiteral("/team/details");
    static inline const QString MANAGE_TEAM = QStringLiteral("/team/manage");
    static inline const QString DELETE_USER_ACCOUNT = QStringLiteral("/user/delete-account");
    static inline const QString CHANGE_USER_PROFILE = QStringLiteral("/user/profile/change");
    static inline const QString VENDOR_ACCESS_OPTIONS = QStringLiteral("/vendors/access-options");
    static inline const QString CREATE_UPDATE_VENDOR = QStringLiteral("/vendors/create-update");
    // Differs from VENDOR_DETAILS by the final "s". Both are in the ID_BD_MANAGE_VENDORS row,
    // along with the create-update page and the two manage pages.
    static inline const QString VENDOR_DETAIL_WEB = QStringLiteral("/vendors/detail");
    static inline const QString VENDOR_DETAILS = QStringLiteral("/vendors/details");
    static inline const QString MANAGE_VENDORS_DESKTOP = QStringLiteral("/vendors/manage");
    static inline const QString SELECT_VENDOR = QStringLiteral("/vendors/select");
    static inline const QString WASTE_FROM_ORDER_WEB = QStringLiteral("/waste/from-order");
    static inline const QString WASTE_HISTORY_WEB = QStringLiteral("/waste/history");
    // The vendor of the waste menu's large-screen right: this path is in the ID_BD_MANAGE_WASTE
    // row, while WASTE_HISTORY_WEB above is not.
    static inline const QString MANAGE_WASTE_WEB = QStringLiteral("/waste/manage");

    // Paths the route table opens that have no name of their own above.
    static inline const QString PATH_WELCOME = QStringLiteral("/welcome");
    static inline const QString PATH_DEV_MORVESSA_CUSTOM_SIDEBAR = QStringLiteral("/dev/morvessa-custom-sidebar");
    static inline const QString PATH_BUSINESS_CREATE_UPDATE_OTP_VERIFICATION =
        QStringLiteral("/business/create-update/otp-verification");
    static inline const QString PATH_POS_PRODUCT_DETAILS = QStringLiteral("/pos/product-details");
    static inline const QString PATH_ORDERS_CHANGE_PAYMENT_METHOD = QStringLiteral("/orders/change-payment-method");
    static inline const QString PATH_BUSINESS_LISTING_DEFAULT_DESKTOP = QStringLiteral("/business/listing-default-desktop");
    // The hyphen makes this a top-level path of its own, so a test for "/business/" does not match
    // it.
    static inline const QString PATH_BUSINESS_INACTIVE_BLOCK = QStringLiteral("/business-inactive-block");
    static inline const QString PATH_APP_LOCATION_INTRO = QStringLiteral("/app/location-intro");
    // Not the same route as APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2, which is
    // "/intro/select-country".
    static inline const QString PATH_SIGNUP_SELECT_COUNTRY = QStringLiteral("/signup/select-country");
    static inline const QString PATH_SHIPPING_ADDRESS_MORVESSA_CREATE_UPDATE =
        QStringLiteral("/shipping-address-morvessa/create-update");
    static inline const QString PATH_BUSINESS_SHIPPING_ADDRESS_CREATE_UPDATE =
        QStringLiteral("/business/shipping-address/create-update");
    static inline const QString PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE = QStringLiteral("/shipping-address-morvessa/manage");
    static inline const QString PATH_ORDERS_SHIPPING_ADDRESS_SELECT = QStringLiteral("/orders/shipping-address/select");
    static inline const QString PATH_ORDERS_SHIPPING_ADDRESS_MANAGE = QStringLiteral("/orders/shipping-address/manage");
    static inline const QString PATH_POS_SELECT_RESTAURANT_TABLE = QStringLiteral("/pos/select-restaurant-table");
    static inline const QString PATH_DELIVERY_AREAS_SELECT_SAVED = QStringLiteral("/delivery/areas/select-saved");
    static inline const QString PATH_AREAS_SELECT_MAIN = QStringLiteral("/areas/select-main");
    static inline const QString PATH_PRODUCTS_SELECT_FIXED = QStringLiteral("/products/select-fixed");
    static inline const QString PATH_ORDERS_TRACK_RIDER = QStringLiteral("/orders/track-rider");
    static inline const QString PATH_RESTAURANTS_FAVOURITES = QStringLiteral("/restaurants/favourites");
    static inline const QString PATH_MAP_SELECT_LOCATION = QStringLiteral("/map/select-location");
    static inline const QString PATH_HR_OPTIONS = QStringLiteral("/hr/options");
    static inline const QString PATH_ATTENDANCE_ADD_UPDATE = QStringLiteral("/attendance/add-update");
    // Singular "/product/", unlike the "/products/" paths above. It is in the platform team list,
    // so that list also draws on this second block of constants.
    static inline const QString PATH_PRODUCT_FORM_CONFIG = QStringLiteral("/product/form-config");
    static inline const QString PATH_USER_CREATE_PIN = QStringLiteral("/user/create-pin");
    static inline const QString PATH_USER_CHANGE_PIN = QStringLiteral("/user/change-pin");
    static inline const QString PATH_BUSINESS_REVIEWS = QStringLiteral("/business/reviews");

    // The screens shown before anyone is signed in (splash, not found, sign-in, sign-up, intro): a
    // route change to one of them never starts a push-token sync. A new set on every call, in
    // this order; membership compares whole paths exactly.
    static QSet<QString> pathsExcludedFromFcmTokenSync();
    // The same paths in their order.
    static QStringList pathsExcludedFromFcmTokenSyncInOrder();

    // The screens of the business sidebar's menus: every tile of the built-in menu template with
    // every route its tap opens, in both layouts, and the routes the sidebar selects it for. A
    // route listed here opens only for a user who may use one of the menus listing it, however
    // it is opened. The dashboard is not here (every business user lands on it, and a refused
    // route is sent there), nor are the screens of ids the built-in template lacks (start and
    // end of day, the business profile, employees, allocations): other ways lead to them, and a
    // menu the configuration does not hold would refuse every ordinary role.
    struct MenuRoutes {
        // The menu's identifier as a plain string, for example "ID_BD_POS". menuGuarding() returns
        // it, and an empty one would be indistinguishable from "no menu guards this path".
        QString menuId;
        // Whole paths, searched with contains(). Their order does not affect which menu is found.
        QStringList routes;
    };
    // Returns a reference to one table shared by every caller; it is built on the first call and
    // stays valid afterwards, so there is no need to copy it.
    static const std::vector<MenuRoutes>& menuGuardedRoutes();
    // The menu whose right opens `path`; empty when no menu guards it. A route is listed under one
    // menu only.
    static QString menuGuarding(const QString& path);

    // The platform team's screens: the administration console and the listings shown in its
    // layout. Anyone outside the team is refused them.
    static const QStringList& platformTeamRoutes();
    // A plain membership test on platformTeamRoutes(). It says what the path is and knows nothing
    // of the user, so the caller must combine it with its own check of who is asking.
    static bool isPlatformTeamRoute(const QString& path);
};
