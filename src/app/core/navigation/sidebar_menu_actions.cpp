// What a click in the business sidebar does: day-bound entries are refused while the business
// day is closed, menus the user may not use are refused, otherwise the entry is selected and its
// screen (or dialog) opens through NavHandlingUtils. The same steps serve the header's quick
// options and the one navigation after a restart.
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/core/session/business_context.h"
#include "app/models/business.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"


#include <functional>

namespace sidebaractions {

// Entries that stay usable while the business day is closed.
const QStringList& dayExemptIds()
{
    // An id missing from this list counts as day-bound, so a new destination is refused on a
    // closed day until it is added here. ID_BD_START_OF_DAY has to stay in it: the entry leads to
    // the screen for opening the day, and locking it would cut that path from the sidebar.
    static const QStringList ids = {
        QStringLiteral("ID_BD_PARENT_OPERATIONS"), QStringLiteral("ID_BD_START_OF_DAY"),
        QStringLiteral("ID_BD_END_OF_DAY"),        QStringLiteral("ID_BD_PARENT_SETTINGS"),
        QStringLiteral("ID_BD_PARENT_LOGOUT"),     QStringLiteral("ID_BD_PARENT_DASHBOARD"),
        QStringLiteral("ID_BD_MANAGE_DOCUMENTS"),
    };
    return ids;
}

// On the desktop a menu's screen takes the place of the current one; elsewhere it is pushed.
bool replaceCurrent()
{
    // Both conditions must hold, so a desktop platform whose window does not count as web desktop
    // still pushes.
    return AppPlateform::isWebOrDesktopPlateform && ScreenSizeUtils::isWebDesktop();
}

// The business travels in a std::any under the key "business". The receiver has to cast to the
// exact stored type, as std::any does no conversion.
fw::ArgMap withDefaultBusiness()
{
    return fw::ArgMap{{QStringLiteral("business"), std::any(BusinessContext::getDefaultBusiness())}};
}

// Starts the opening and returns without waiting for it. The result of the opened screen is
// dropped here, and the label carries the menu id so that the task can be told from others.
void open(QCoro::Task<std::any> opening, const QString& menuId)
{
    fw::spawn(std::move(opening), QStringLiteral("sidebar menu ") + menuId);
}

// A menu of a feature the business has switched off: refused with `refusal` unless `enabled`.
bool featureEnabled(bool enabled, const char* refusal)
{
    // `enabled` is handed back unchanged, so a caller can use the call as its condition and the
    // refusal has already been shown when it is false.
    if (!enabled)
        fw::toastError(QString::fromUtf8(refusal));
    return enabled;
}

using Controller = PrimaryAndSecondaryMenuWidgetForWebController;
using Action = std::function<void(Controller&, const QString& id)>;

// A destination without special steps: its NavHandlingUtils operation, replacing on the desktop.
Action plain(QCoro::Task<std::any> (*go)(bool, QWidget*))
{
    // Just the function pointer is captured. replaceCurrent() runs at each click, so a window
    // resized since the table was built is judged by its present size.
    return [go](Controller&, const QString& id) { open(go(replaceCurrent(), nullptr), id); };
}
// The same for operations that hand the default business to the screen.
Action withBusiness(QCoro::Task<std::any> (*go)(std::any, bool, QWidget*))
{
    // The default business is read at the click, not when the table is built, so a change of
    // business in between reaches the screen.
    return [go](Controller&, const QString& id) { open(go(withDefaultBusiness(), replaceCurrent(), nullptr), id); };
}

// Maps a menu id to what its click does. The table is built once, on the first call, and lives for
// the rest of the process; an action therefore takes the controller as an argument and reads
// session or window state inside its body. Anything evaluated while the table is built would stay
// frozen at that value.
const std::map<QString, Action>& destinations()
{
    using N = NavHandlingUtils;
    static const std::map<QString, Action> table = {
        {QStringLiteral("ID_BD_INVENTORY"), plain(&N::goToManageInventory)},
        {QStringLiteral("ID_BD_MANAGE_PRODUCTS"), withBusiness(&N::goToManageProducts)},
        {QStringLiteral("ID_BD_MANAGE_RAW_ITEMS"), withBusiness(&N::goToManageRawItems)},
        {QStringLiteral("ID_BD_QUOTATIONS"),
         [](Controller& c, const QString& id) {
             // The controller is captured by reference and must outlive the task.
             // primarySecondaryMenusWebController() registers it as permanent, which keeps it
             // there.
             fw::spawn([&c] { return c.showDialogForManageQuotations(); }, QStringLiteral("sidebar menu ") + id);
         }},
        {QStringLiteral("ID_BD_MANAGE_WASTE"), plain(&N::goToManageWaste)},
        {QStringLiteral("ID_BD_QR_CODE"), plain(&N::goToManageTables)},
        {QStringLiteral("ID_BD_MANAGE_VENDORS"), plain(&N::goToVendorManagement)},
        {QStringLiteral("ID_BD_SUPPLIER_DEMANDS"), plain(&N::goToSupplierDemands)},
        {QStringLiteral("ID_BD_POS"),
         [](Controller&, const QString& id) { open(N::goToPointOfSale({}, replaceCurrent(), nullptr), id); }},
        {QStringLiteral("ID_BDSM_ORDERS_HISTORY"), plain(&N::goToOrdersHistory)},
        {QStringLiteral("ID_BD_CREDIT_BOOK"),
         [](Controller&, const QString& id) {
             // The switch is read at the click, so turning the credit book on or off takes effect
             // without rebuilding the table.
             if (featureEnabled(BusinessContext::getDefaultBusiness().creditBookEnabled,
                                "Credit book is disabled for this business."))
                 open(N::goToCreditBookListing(replaceCurrent(), nullptr), id);
         }},
        {QStringLiteral("ID_BD_MANAGE_EXPENSE"), plain(&N::goToManageExpense)},
        {QStringLiteral("ID_BD_MANAGE_DOCUMENTS"), plain(&N::goToManageDocuments)},
        {QStringLiteral("ID_BD_PROMO_CODE"), plain(&N::goToManagePromoCodes)},
        {QStringLiteral("ID_BD_CUSTOMER_REACH"), plain(&N::goToCustomerReach)},
        {QStringLiteral("ID_BD_WHATSAPP_MARKETING"), plain(&N::goToWhatsAppMarketing)},
        // The refusals name where the program is switched on: Manage Business's loyalty switch.
        {QStringLiteral("ID_BD_LOYALTY_SETTINGS"),
         [](Controller&, const QString& id) {
             // Refuses before the navigator is touched, so a refused click leaves the current
             // screen where it is.
             if (!featureEnabled(BusinessContext::getDefaultBusiness().loyaltyProgramEnabled,
                                 "Enable the loyalty program in Manage Business before opening loyalty settings."))
                 return;
             // Without a root navigator the click opens nothing and says nothing.
             if (fw::Navigator* navigator = fw::Navigator::root()) {
                 auto opening = navigator->toNamed(Routes::LOYALTY_SETTINGS_BUSINESS);
                 // The wrapper awaits the opening and drops its result. It is mutable because it
                 // moves the captured task out, so it can run just once.
                 fw::spawn([opening = std::move(opening)]() mutable -> QCoro::Task<void> { co_await std::move(opening); },
                           QStringLiteral("sidebar menu ") + id);
             }
         }},
        {QStringLiteral("ID_BD_MANAGE_ON_HOLD_ORDERS"),
         [](Controller& c, const QString& id) {
             // The platform alone decides here, without the window test of replaceCurrent(): a
             // small window on a desktop platform still takes the dialog path, while other
             // platforms push the screen.
             if (AppPlateform::isWebOrDesktopPlateform)
                 fw::spawn([&c] { return c.showDialogForHoldOrders(); }, QStringLiteral("sidebar menu ") + id);
             else
                 open(N::goToHoldOrders(false, nullptr), id);
         }},
        {QStringLiteral("ID_BD_MANAGE_ROLES"), plain(&N::goToTeamManagement)},
        {QStringLiteral("ID_BD_HR_DASHBOARD"), plain(&N::goToHrDashboard)},
        {QStringLiteral("ID_BD_HR_EMPLOYEE_MANAGEMENT"), plain(&N::goToHrEmployeeManagement)},
        {QStringLiteral("ID_BD_HR_ATTENDANCE_MANAGEMENT"), plain(&N::goToHrAttendanceManagement)},
        {QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT"), plain(&N::goToHrLeaveManagement)},
        {QStringLiteral("ID_BD_HR_LEAVE_BALANCE_MANAGEMENT"), plain(&N::goToHrLeaveBalanceManagement)},
        {QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT"), plain(&N::goToHrPayrollManagement)},
        {QStringLiteral("ID_BD_ROLE_PERMISSIONS"),
         [](Controller&, const QString& id) {
             // menuToNamed reloads the screen when its route is already current, so a second click
             // does not stack a second copy. The route is chosen by platform alone, not by window
             // size.
             open(RouteScreenRefresh::menuToNamed(AppPlateform::isWebOrDesktopPlateform
                                                      ? Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT
                                                      : Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT_MOB),
                  id);
         }},
        {QStringLiteral("ID_BD_ORDER_NOTIFICATION_MANAGEMENT"), withBusiness(&N::goToOrderNotifIcationManagement)},
        {QStringLiteral("ID_BD_ACTIVITY_ALLOCATION"),
         [](Controller& c, const QString& id) {
             // The same platform split as for the orders on hold. The pushed form is handed the
             // business here, while the dialog form reads it for itself.
             if (AppPlateform::isWebOrDesktopPlateform)
                 fw::spawn([&c] { return c.showDialogForActivityAllocation(); }, QStringLiteral("sidebar menu ") + id);
             else
                 open(N::goToActivityAllocations(withDefaultBusiness(), false, nullptr), id);
         }},
        {QStringLiteral("ID_BD_REFUND"),
         [](Controller&, const QString& id) {
             // Also goes through menuToNamed, so clicking the entry while its screen is shown
             // reloads that screen.
             open(RouteScreenRefresh::menuToNamed(NavHandlingUtils::routeFor(Routes::REFUND_MANAGE_HOME_S1, Routes::REFUND_WEB)),
                  id);
         }},
        {QStringLiteral("ID_BD_REPORT"), plain(&N::goToBasicReporting)},
        {QStringLiteral("ID_BD_MANAGE_CUSTOMERS"), plain(&N::goToManageCustomers)},
        {QStringLiteral("ID_BD_ORDERS"),
         [](Controller&, const QString& id) { open(N::goToOrderWorkFlowListing({}, false, replaceCurrent(), nullptr), id); }},
        {QStringLiteral("ID_BD_RESERVATIONS"),
         [](Controller&, const QString& id) { open(N::goToReservations(false, nullptr, replaceCurrent()), id); }},
        {QStringLiteral("ID_BD_MANAGE_TABLES"), plain(&N::goToManageTables)},
        {QStringLiteral("ID_BD_CUSTOMER_LOYALTY_POINTS"),
         [](Controller&, const QString& id) {
             // Depends on the same switch as the loyalty settings entry, with a refusal text of
             // its own.
             if (featureEnabled(BusinessContext::getDefaultBusiness().loyaltyProgramEnabled,
                                "Enable the loyalty program in Manage Business before viewing customer loyalty points."))
                 open(N::goToCustomerLoyaltyPoints(replaceCurrent(), nullptr), id);
         }},
        {QStringLiteral("ID_BD_START_OF_DAY"), plain(&N::goToStartOfBusinessDay)},
        {QStringLiteral("ID_BD_END_OF_DAY"), plain(&N::goToEndOfBusinessDay)},
    };
    return table;
}

} // namespace sidebaractions

// Answers for one entry whether the closed day blocks it. With the day closed, ID_BD_POS gives
// true and ID_BD_START_OF_DAY false; with the day open or its state not known yet, both give
// false, because syncDayGate locks on a known closed day alone.
bool PrimaryAndSecondaryMenuWidgetForWebController::isMenuItemDayLocked(const QString& menuId) const
{
    return dayLocked() && !sidebaractions::dayExemptIds().contains(menuId);
}

// Gives a copy of the entry as the menus hold it, else a built one, else nothing when the user
// lacks the right. An entry found in the menus is returned without asking for the right again.
std::optional<DashboardMenuItem> PrimaryAndSecondaryMenuWidgetForWebController::startOfDayEntry() const
{
    const QString id = QStringLiteral("ID_BD_START_OF_DAY");
    for (const DashboardMenuItemParent& group : topMenus())
        for (const DashboardMenuItem& item : group.items)
            if (item.id == id)
                return item;
    // A menu set without the entry (the owner reaches the day from the dashboard's banner): the
    // same right the Start of Day screen asks for.
    if (!RoleBasedPermissions::hasMenuAllocation(id, BusinessContext::getDefaultBusiness()))
        return std::nullopt;
    // Id and title are enough, since navigateForMenuItem looks at the id alone. Passed to
    // handleMenuClick, such an entry belongs to no group, so the lit entry stays as it was while
    // the screen opens.
    DashboardMenuItem item;
    item.id = id;
    item.title = QStringLiteral("Start of Day");
    return item;
}

// Runs lock check, selection, navigation and storage in that order. The entry is matched by id, so
// it may be a copy or come from outside the menu lists.
void PrimaryAndSecondaryMenuWidgetForWebController::handleMenuClick(const DashboardMenuItem& entry)
{
    // Returns before the selection is touched, so a refused click leaves the previous entry lit
    // and nothing is written.
    if (isMenuItemDayLocked(entry.id)) {
        fw::toastError(kDayClosedMessage);
        return;
    }
    const auto& top = topMenus();
    // Finds the group that holds the entry, because selectChildMenu needs its index. The first
    // group with the id wins; when none has it, the selection stays and the navigation below still
    // runs.
    for (int i = 0; i < int(top.size()); ++i) {
        const auto& items = top[size_t(i)].items;
        if (std::any_of(items.begin(), items.end(), [&](const DashboardMenuItem& item) { return item.id == entry.id; })) {
            selectChildMenu(entry, i);
            break;
        }
    }
    navigateForMenuItem(entry);
    // Storage waits for the next frame, so the click is answered first. The step is tied to
    // m_context and is dropped if the controller is gone by then.
    afterFrame([this] { persistAfterMenuClickFrame(); });
}

// Opens the destination and does nothing else: it neither asks the day gate nor selects the entry,
// so a caller that needs those steps goes through handleMenuClick. An id without a row in the
// table opens nothing.
void PrimaryAndSecondaryMenuWidgetForWebController::navigateForMenuItem(const DashboardMenuItem& entry)
{
    const auto& table = sidebaractions::destinations();
    if (const auto it = table.find(entry.id); it != table.end())
        it->second(*this, entry.id);
}

void PrimaryAndSecondaryMenuWidgetForWebController::persistAfterMenuClickFrame()
{
    // The two writes are kept apart so that a failure to save the offset is logged and the
    // selection is still stored.
    try {
        saveScrollPosition();
    } catch (const std::exception& error) {
        qCDebug(lcNavigation).noquote() << "sidebar: saving the scroll offset failed:" << error.what();
    }
    persistMenuSelectionOnly();
}

// Handles entries that stand for themselves rather than for a child: bottom entries and the
// dashboard.
void PrimaryAndSecondaryMenuWidgetForWebController::handleParentMenuClick(const DashboardMenuItemParent& entry)
{
    saveScrollPosition();
    // A group that is no destination of its own ends here. The scroll offset has been saved, but
    // the selection stays as it was.
    if (!entry.isActionable)
        return;
    const auto& bottom = bottomMenus();
    // Bottom entries are lit before their action runs. Settings, when it is in the bottom list,
    // leaves selectedSectionIndex at -1 and selectedChildItem at its own id.
    if (std::any_of(bottom.begin(), bottom.end(), [&](const auto& m) { return m.id == entry.id; }))
        selectBottomMenu(entry);
    if (entry.id == kSettingsId) {
        fw::spawn([this] { return showDialogForSettings(); }, QStringLiteral("sidebar settings"));
    } else if (entry.id == kLogoutId) {
        // A cancelled sign-out leaves the entry selected.
        handleLogout();
    } else if (entry.id == kDashboardId) {
        selectParentMenu(entry);
        // Decided at the click and captured by value, so the later step does not judge a window
        // that has changed meanwhile.
        const bool replace = sidebaractions::replaceCurrent();
        // A task of its own, after the click handler has returned.
        fw::afterFrame(m_context.get(), [replace] {
            fw::spawn([replace] { return NavHandlingUtils::gToBusinessDashboard(false, replace, nullptr); },
                      QStringLiteral("sidebar dashboard"));
        });
    }
    // Reached by each actionable entry, also one whose id matches none of the three cases above:
    // such an entry is stored as selected but opens nothing here.
    afterFrame([this] { persistMenuSelectionOnly(); });
}

QCoro::Task<void> PrimaryAndSecondaryMenuWidgetForWebController::showDialogForSettings()
{
    co_await NavHandlingUtils::goToSettingsScreen(nullptr);
}

QCoro::Task<void> PrimaryAndSecondaryMenuWidgetForWebController::showDialogForHoldOrders()
{
    co_await NavHandlingUtils::goToHoldOrders();
}

QCoro::Task<void> PrimaryAndSecondaryMenuWidgetForWebController::showDialogForActivityAllocation()
{
    // A copy held by the coroutine, so the popup works on the business that was current at the
    // click even if the default business changes while it is open.
    const Business business = BusinessContext::getDefaultBusiness();
    const auto popup = fw::Registry::instance().require<ActivityAllocationPopup>();
    co_await popup->show(business);
}

QCoro::Task<void> PrimaryAndSecondaryMenuWidgetForWebController::showDialogForManageQuotations()
{
    // The plain snackbar with an empty title, not one of the coloured toasts.
    fw::snackbar(QString(), QStringLiteral("This feature is temporarily unavailable"));
    // There is nothing to await, and without this statement the body would not be a coroutine and
    // could not return its task by itself.
    co_return;
}

QCoro::Task<void> PrimaryAndSecondaryMenuWidgetForWebController::openOperatorTools()
{
    // Without a root navigator neither page opens and the task ends at once.
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // The tools menu stays below the bulk upload, so going back from the upload lands on it.
    auto menu = navigator->toNamed(Routes::VENDOR_ACCESS_OPTIONS);
    // The menu is spawned instead of awaited: its task completes with the page's result, so
    // awaiting it here would hold the upload back until the menu had closed.
    fw::spawn([menu = std::move(menu)]() mutable -> QCoro::Task<void> { co_await std::move(menu); },
              QStringLiteral("dashboard tools menu"));
    fw::ArgMap arguments{{QStringLiteral("business"), std::any(BusinessContext::getDefaultBusiness())}};
    auto upload = navigator->toNamed(Routes::UPLOAD_BULK_PRODUCTS, std::any(std::move(arguments)));
    // The task lasts as long as the upload's opening does; its result is dropped.
    co_await std::move(upload);
}

// Without a registered prompt a warning is logged and nothing else happens: the user stays signed
// in and `onKept` does not run either.
void PrimaryAndSecondaryMenuWidgetForWebController::handleLogout(std::function<void()> onKept)
{
    // The confirmation is the shell's dialog; confirming signs out, cancelling runs `onKept`.
    if (const auto prompt = fw::Registry::instance().find<ConsoleLogoutPrompt>())
        prompt->confirmLogout(std::move(onKept));
    else
        qCWarning(lcNavigation) << "sidebar: no logout confirmation registered";
}

void PrimaryAndSecondaryMenuWidgetForWebController::scheduleInitialMenuNavigationAfterRestoreIfNeeded()
{
    // Scheduled unconditionally. Whether anything is to be done is decided in
    // runInitialMenuNavigation, from the offset, menus and route as they are after the delay.
    afterFrameAndDelay(kScrollRestoreDelay, [this] { runInitialMenuNavigation(); });
}

// Once per process, after a restart that left the menu list scrolled: the selection follows the
// screen that is shown, or, on the welcome screen or none, the dashboard (or first menu) opens.
void PrimaryAndSecondaryMenuWidgetForWebController::runInitialMenuNavigation()
{
    // Returning here leaves initialNavigationDone unset, so an attempt made before the menus exist
    // does not use up the one run. The negated comparison also turns away an offset that is not a
    // number.
    if (!(scrollPosition > 0) || topMenus().empty() || initialNavigationDone())
        return;
    // Set before any navigation starts, so nothing set off by the clicks below can begin a second
    // run.
    initialNavigationDone.set(true);
    const fw::Navigator* navigator = fw::Navigator::root();
    const QString route = navigator ? navigator->currentRoute() : QString();
    if (route == Routes::PATH_WELCOME || route.isEmpty()) {
        // A copy, because the click handlers change observable state and the loop must not hold a
        // reference into a list that a listener could replace.
        const auto top = topMenus();
        for (const auto& menu : top) {
            if (menu.id == kDashboardId) {
                handleParentMenuClick(menu);
                return;
            }
        }
        // The list was checked for being empty at the top, so front() has an element. The first
        // child goes through handleMenuClick and with it through the day gate.
        const auto& first = top.front();
        if (!first.items.empty())
            handleMenuClick(first.items.front());
        else
            handleParentMenuClick(first);
        return;
    }
    // Some other screen is already shown: nothing is opened, just the lit entry is brought in line
    // with it.
    syncMenuSelectionWithCurrentRoute();
}
