/*
 * Holds the fixed table that drives the configuration editor and filters it for the sidebar. Each
 * row ties a configuration key to its texts, its icon and the type by which the view picks a
 * panel. The order of the rows is the order on screen, and positions in the filtered list differ
 * from positions in the table, so an index is meaningful only together with the list it was taken
 * from.
 */
#include "app/modules/web/admin/manage_app_config/models/app_config_sections.h"

namespace {

using T = AppConfigSectionType;

// Material icon code points of the sections that name one.
constexpr int kTune = 0xe429;
constexpr int kSecurity = 0xe32a;
constexpr int kViewCarousel = 0xe8eb;
constexpr int kReceiptLong = 0xef6e;
constexpr int kCancel = 0xe5c9;
constexpr int kCurrencyExchange = 0xeb70;
constexpr int kDeleteSweep = 0xe16c;
constexpr int kEventAvailable = 0xe614;
constexpr int kPendingActions = 0xf1bb;
constexpr int kPayments = 0xef63;
constexpr int kCategory = 0xe574;
constexpr int kListAlt = 0xe0ee;
constexpr int kMenu = 0xe5d2;
constexpr int kLocalShipping = 0xe558;
constexpr int kTableRestaurant = 0xeac6;
constexpr int kStraighten = 0xe41c;
constexpr int kAccountTree = 0xe97a;
constexpr int kAdminPanel = 0xef3d;
constexpr int kDashboard = 0xe871;
constexpr int kDynamicForm = 0xf1bf;
constexpr int kNotifications = 0xe7f4;
constexpr int kChat = 0xe0b7;
constexpr int kImage = 0xe3f4;
constexpr int kTranslate = 0xe8e2;

} // namespace

// The table is built on the first call and then shared, so the reference and the rows behind it
// stay valid until the program ends. Ten of the rows are kept out of the sidebar: the one-time
// password, onboarding, expense, reason, leave and payroll sections and "appCategories".
const std::vector<AppConfigSectionDef>& AppConfigSections::all()
{
    // Two rows may share a type: "systemAdminDashboardAccess" uses businessDashboardAccess and so
    // is edited as JSON text just as "businessDashboardAccess" is. The key is what keeps their
    // texts and errors apart, so it has to be unique.
    static const std::vector<AppConfigSectionDef> table = {
        {"general", "General", "Version code and configuration status", kTune, T::general, true},
        {"oneTimePasswordConfig", "OTP Settings", "Role-based one-time password requirements", kSecurity, T::boolMap, false},
        {"onBoardingData", "Onboarding", "Splash onboarding slides shown to new users", kViewCarousel, T::onboarding, false},
        {"expenseCategories", "Expense Categories", "Dropdown options for business expenses", kReceiptLong, T::dynamicList, false},
        {"orderRejectionReasons", "Order Rejection Reasons", "Reasons when rejecting customer orders", kCancel, T::dynamicList,
         false},
        {"orderRefundReasons", "Order Refund Reasons", "Reasons when issuing order refunds", kCurrencyExchange, T::dynamicList,
         false},
        {"productWasteReasons", "Product Waste Reasons", "Reasons for inventory waste entries", kDeleteSweep, T::dynamicList,
         false},
        {"leaveTypes", "Leave Types", "HR leave type definitions", kEventAvailable, T::dynamicList, false},
        {"leaveStatuses", "Leave Statuses", "HR leave status definitions", kPendingActions, T::dynamicList, false},
        {"payrollStatuses", "Payroll Statuses", "Payroll processing status options", kPayments, T::dynamicList, false},
        {"appCategories", "App Categories", "System-wide product categories", kCategory, T::json, false},
        {"dropdownOptions", "Drop Down Options", "Expense, order, waste and HR dropdown lists", kListAlt, T::dropdownOptions,
         true},
        {"appUnits", "Product Units", "Measurement units with nested sub-units", kStraighten, T::appUnitsEditor, true},
        {"productCategories", "Product Categories", "Product category tree by business type", kAccountTree,
         T::productCategoriesEditor, true},
        {"customerDashboardSideMenus", "Customer Dashboard Menus", "Customer profile sidebar menu items", kMenu, T::json, true},
        {"businessDashboardAccess", "Business Dashboard Access", "Menu allocations and feature permissions", kDashboard,
         T::businessDashboardAccess, true},
        {"systemAdminDashboardAccess", "System Admin Dashboard Access", "Platform console menus, allocations and permissions",
         kAdminPanel, T::businessDashboardAccess, true},
        {"myOrderStatusMap", "My Order Status Map", "Customer order status labels and colors", kLocalShipping, T::json, true},
        {"formFieldsConfig", "Form Fields Config", "Dynamic form field visibility and rules", kDynamicForm, T::json, true},
        {"senderReceiverOrderNotifications", "Order Notifications", "Push notification templates for orders", kNotifications,
         T::json, true},
        {"orderNotificationMessagesByRecipient", "Order Notification Messages", "Per-recipient order notification copy", kChat,
         T::json, true},
        {"senderReceiverReservationNotifications", "Reservation Notifications", "Push notification templates for reservations",
         kTableRestaurant, T::json, true},
        {"appImagesData", "App Images", "Default and placeholder image assets", kImage, T::json, true},
        {"appTranslations", "App Translations", "Multi-language translation strings", kTranslate, T::json, true},
    };
    return table;
}

// The view compares the selected index with positions in this list, not in the table: "appUnits"
// is at 12 in the table but at 2 here, after "general" and "dropdownOptions". Changing a row's
// flag therefore shifts the index of each shown row after it.
std::vector<AppConfigSectionDef> AppConfigSections::sidebar()
{
    // The rows are copied, so a caller may keep or change its list without touching the shared
    // table.
    std::vector<AppConfigSectionDef> shown;
    for (const AppConfigSectionDef& def : all())
        if (def.showInSidebar)
            shown.push_back(def);
    return shown;
}
