/*
 * Feeds the phone's tile dashboard from the session, the menus' controller and the attendance
 * records, and turns taps into navigation. onReady fills the observable fields once and then
 * subscribes, so a later change of the top menus or of the default business runs takeMenus or
 * syncFromSession again. onClose lets both subscriptions go. Attendance reads take a ticket, and
 * one overtaken by a newer read leaves the fields alone. A tapped tile is matched by id in three
 * steps: the operator tools, the routes opened directly, then the ids handed to the side menu's
 * handler.
 */
#include "app/modules/dashboard/business/business_dashboard_controller.h"
#include "app/core/session/dashboard_business_session_sync.h"

#include "app/core/hr/attendance_day.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/dashboard/shared/role/role_dashboard_source.h"
#include "app/modules/hr/hr_feature.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <array>

// Each argument left empty falls back on its own to the program's part, so a caller may replace
// the permission rule alone and keep the rest.
BusinessDashboardController::BusinessDashboardController(std::shared_ptr<RoleDashboardSource> attendance,
                                                         TaskPermission permission, ConfirmClose confirmClose)
    : m_attendance(attendance ? std::move(attendance) : std::make_shared<RestRoleDashboardSource>()),
      m_permission(permission ? std::move(permission)
                              : TaskPermission(&BusinessDashboardDesktopController::programTaskPermission)),
      m_confirmClose(confirmClose ? std::move(confirmClose)
                                  : ConfirmClose(&BusinessDashboardDesktopController::programConfirmStoreClose))
{}

bool BusinessDashboardController::showsCheckInCard(const QString& role)
{
    // Compared as exact text with its case: "CASHIER" gets the card, "Cashier" does not.
    static const QStringList staff = {QStringLiteral("CASHIER"), QStringLiteral("ORDER_TAKER"), QStringLiteral("DELIVERY_PERSON"),
                                      QStringLiteral("ORDER_PREPARATION"), QStringLiteral("ORDER_PACKAGING")};
    return staff.contains(role);
}

bool BusinessDashboardController::showCheckInCheckOutCard() const
{
    // With nobody signed in the answer is false, and the role is not read.
    const User* user = session_view::signedInUser();
    return user && showsCheckInCard(user->role);
}

void BusinessDashboardController::onReady()
{
    // Read at once, so the fields are filled before the search for a business below has an answer.
    syncFromSession();
    // Opened before a default business is known, the dashboard finds one and shows it.
    fw::spawn(
        [this]() -> QCoro::Task<void> {
            const std::optional<Business> shown =
                co_await fw::guarded(lifeToken(), DashboardBusinessSessionSync::ensureDefaultBusiness());
            // An empty answer leaves the fields as the first read set them.
            if (shown)
                syncFromSession();
        },
        QStringLiteral("business dashboard business"));
    // Takes the menus already held; the subscription below brings the later changes.
    takeMenus();
    // The menus are resolved by the menus' own controller; the tiles follow what it resolves.
    if (auto menus = primarySecondaryMenusWebController()) {
        // The value handed over is ignored, because takeMenus reads the top and bottom lists
        // together.
        m_menus = menus->topMenus.subscribe([this](const auto&) { takeMenus(); });
        // The resolve is started here only when this returns true; otherwise the tiles rely on the
        // subscription alone.
        if (menus->beginSidebarMenusResolve())
            fw::spawn(menus->ensureSidebarMenusResolved(), QStringLiteral("business dashboard menus"));
    }
    // The business handed over is ignored as well: syncFromSession takes name, address and flag
    // from session_view, so the three always come from one read.
    m_businessSwitch =
        BusinessContext::instance().defaultBusinessStored().subscribe([this](const Business&) { syncFromSession(); });
    if (showCheckInCheckOutCard())
        fw::spawn(checkAttendanceStatus(), QStringLiteral("business dashboard attendance"));
}

void BusinessDashboardController::onClose()
{
    // Both callbacks capture this, so they must not stay subscribed once the screen has closed.
    m_menus = {};
    m_businessSwitch = {};
    // The drawer was opened through the navigator and not as a child of this page, so it is closed
    // explicitly.
    closeDrawer();
}

void BusinessDashboardController::openDrawer(fw::Navigator* navigator)
{
    // A second tap while the drawer is open is dropped, so m_drawer is not overwritten while it
    // still refers to an open one.
    if (!navigator || m_drawer.isOpen())
        return;
    fw::PopupOptions options;
    options.placement = fw::Placement::Left;
    options.name = QStringLiteral("/business/dashboard/drawer");
    // The drawer takes its width from the window it is shown in.
    m_drawer = navigator->openDialog([](const fw::RouteContext&) -> QWidget* { return new DrawerData; }, options);
}

void BusinessDashboardController::closeDrawer()
{
    // Without an open drawer this does nothing, which lets onClose call it unconditionally.
    if (m_drawer.isOpen())
        m_drawer.close();
}

void BusinessDashboardController::takeMenus()
{
    auto menus = primarySecondaryMenusWebController();
    if (!menus) {
        // Without a menus controller the tiles are emptied, not left as they were.
        dashboardMenus.set({});
        return;
    }
    // A copy, since the bottom groups are appended to it: two top groups and one bottom group give
    // three, the top ones first. The field is set once, with the whole list.
    std::vector<DashboardMenuItemParent> groups = menus->topMenus.value();
    for (const DashboardMenuItemParent& g : menus->bottomMenus.value())
        groups.push_back(g);
    dashboardMenus.set(std::move(groups));
}

void BusinessDashboardController::syncFromSession()
{
    // May be null. Name and address then become empty and the flag false, so the status card reads
    // as open.
    const Business* b = session_view::defaultBusiness();
    businessName.set(b ? b->name : QString());
    // Trimmed, so an address of spaces alone counts as empty and the header leaves its line out.
    businessAddress.set(b ? b->addressInfo.address.trimmed() : QString());
    isTemporarilyClosed.set(b && b->isTemporarilyClosed);
}

QCoro::Task<void> BusinessDashboardController::checkAttendanceStatus()
{
    // Taken before the wait. If a second check starts while this one is waiting, the older answer
    // is dropped when it arrives.
    const fw::RequestGuard::Ticket ticket = m_attendanceLoads.next();
    const User user = Session::getLoggedInUser();
    const Business business = BusinessContext::getDefaultBusiness();
    // The default business comes first, the user's home business stands in. With ids " b7 " and
    // "h2" the tenant is "b7"; with a default id of spaces alone it is "h2".
    const QString tenant = business.id.trimmed().isEmpty() ? user.homeBusinessId().trimmed() : business.id.trimmed();
    if (user.id.trimmed().isEmpty() || tenant.isEmpty())
        co_return;
    // Today and the time as the business's clock has them, as the records are kept.
    const QString day = attendance_day::dayKeyAt(fw::Clock::instance().now());
    auto request = m_attendance->checkIn(user.id.trimmed(), tenant, day);
    const RoleDashboardSource::CheckIn read = co_await fw::guarded(lifeToken(), std::move(request));
    // A failed read keeps the last known state, so a lost connection does not show a checked-in
    // person as checked out.
    if (!ticket.isCurrent() || read.failed)
        co_return;
    // A start time without an end is what counts as checked in. Without one the flag turns false
    // and the time is cleared with it.
    isCheckedIn.set(read.openSince.has_value());
    checkInTime.set(read.openSince ? checkInClockText(*read.openSince) : QString());
}

void BusinessDashboardController::navigateToVendorOption()
{
    if (fw::Navigator* navigator = fw::Navigator::root())
        (void)navigator->toNamed(Routes::VENDOR_ACCESS_OPTIONS);
}

QCoro::Task<void> BusinessDashboardController::navigateToCheckInCheckOut()
{
    auto opening = openCheckInCheckOutScreen(fw::Navigator::root());
    const std::optional<CheckInResult> done = co_await fw::guarded(lifeToken(), std::move(opening));
    // Only the presence of a result matters; the card's values are read from the records, not
    // taken from it.
    if (!done)
        co_return;
    auto reading = checkAttendanceStatus();
    co_await fw::guarded(lifeToken(), std::move(reading));
}

QCoro::Task<void> BusinessDashboardController::toggleBusinessTemporaryClosure()
{
    const Business* stored = session_view::defaultBusiness();
    // A missing business counts as open, so closeNow is true. For a stored closed one closeNow is
    // false, and changeStoreOpen is asked for open = true.
    const bool closeNow = !(stored && stored->isTemporarilyClosed);
    auto changing = BusinessDashboardDesktopController::changeStoreOpen(!closeNow, m_permission, m_confirmClose, lifeToken());
    const bool done = co_await fw::guarded(lifeToken(), std::move(changing));
    // The flag shown moves only after the change reports success; a refused or cancelled one
    // leaves it as it was.
    if (done)
        isTemporarilyClosed.set(closeNow);
}

QCoro::Task<void> BusinessDashboardController::reloadAfterBusinessOnboarding()
{
    syncFromSession();
    takeMenus();
    // Nothing is awaited here; this statement is what makes the body a coroutine, as the return
    // type needs.
    co_return;
}

QCoro::Task<void> BusinessDashboardController::refreshScreen()
{
    syncFromSession();
    takeMenus();
    // Awaited, unlike in onReady, so the refresh ends only after the attendance read has.
    if (showCheckInCheckOutCard())
        co_await fw::guarded(lifeToken(), checkAttendanceStatus());
}

namespace {

// The tiles that open a route by name, with what they hand over: the business alone, or the
// business with "isCreate": false for the access screens.
struct DirectTile {
    const char* id;
    // Refers to the Routes string without copying it, so that string must live as long as the
    // static table.
    const QString& route;
    enum class Hands { nothing, accessArguments } hands;
};

const std::array<DirectTile, 5>& directTiles()
{
    // The size is part of the type: a sixth tile needs the 5 raised here and in the return type.
    static const std::array<DirectTile, 5> tiles = {{
        {"ID_BD_ROLE_PERMISSIONS", Routes::BUSINESS_DASHBOARD_MENU_PERMISSIONS, DirectTile::Hands::accessArguments},
        {"ID_BD_ORDER_NOTIFICATION_MANAGEMENT", Routes::BUSINESS_DASHBOARD_ORDER_NOTIFICATION_MANAGEMENT,
         DirectTile::Hands::accessArguments},
        {"ID_BD_ACTIVITY_ALLOCATION", Routes::BUSINESS_DASHBOARD_MENU_ALLOCATIONS_MAIN, DirectTile::Hands::accessArguments},
        {"ID_BD_MANAGE_EMPLOYEE", Routes::EMPLOYEE_MANAGEMENT_WEB, DirectTile::Hands::nothing},
        {"ID_BD_MANAGE_BUSINESS", Routes::MANAGE_BUSINESS, DirectTile::Hands::nothing},
    }};
    return tiles;
}

// The tiles that open what the side menu opens for the same id.
const QStringList& sideMenuTiles()
{
    // Apart from the operator tools and directTiles(), an id missing from this list is ignored by
    // handleMenuClick, even if the side menu could open it.
    static const QStringList ids = {
        QStringLiteral("ID_BD_INVENTORY"), QStringLiteral("ID_BD_MANAGE_PRODUCTS"), QStringLiteral("ID_BD_MANAGE_RAW_ITEMS"),
        QStringLiteral("ID_BD_MANAGE_WASTE"), QStringLiteral("ID_BD_QR_CODE"), QStringLiteral("ID_BD_MANAGE_VENDORS"),
        QStringLiteral("ID_BD_POS"), QStringLiteral("ID_BDSM_ORDERS_HISTORY"), QStringLiteral("ID_BD_CREDIT_BOOK"),
        QStringLiteral("ID_BD_MANAGE_EXPENSE"), QStringLiteral("ID_BD_MANAGE_DOCUMENTS"), QStringLiteral("ID_BD_PROMO_CODE"),
        QStringLiteral("ID_BD_CUSTOMER_REACH"), QStringLiteral("ID_BD_WHATSAPP_MARKETING"),
        QStringLiteral("ID_BD_LOYALTY_SETTINGS"), QStringLiteral("ID_BD_MANAGE_ON_HOLD_ORDERS"),
        QStringLiteral("ID_BD_MANAGE_ROLES"), QStringLiteral("ID_BD_REFUND"), QStringLiteral("ID_BD_REPORT"),
        QStringLiteral("ID_BD_MANAGE_CUSTOMERS"), QStringLiteral("ID_BD_ORDERS"), QStringLiteral("ID_BD_RESERVATIONS"),
        QStringLiteral("ID_BD_MANAGE_TABLES"), QStringLiteral("ID_BD_CUSTOMER_LOYALTY_POINTS"),
        QStringLiteral("ID_BD_START_OF_DAY"), QStringLiteral("ID_BD_END_OF_DAY"),
    };
    return ids;
}

} // namespace

void BusinessDashboardController::handleMenuClick(const DashboardMenuItem& item)
{
    // The operator tools: the side menu says they are unavailable, a tile opens them. A tile is
    // only shown where the menus allocate it; the screens' own route guards decide the rest.
    if (item.id == QLatin1String("ID_BD_QUOTATIONS")) {
        fw::spawn(PrimaryAndSecondaryMenuWidgetForWebController::openOperatorTools(), QStringLiteral("dashboard tools"));
        return;
    }
    for (const DirectTile& tile : directTiles()) {
        if (item.id != QLatin1String(tile.id))
            continue;
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator)
            return;
        // Stays empty for Hands::nothing. For accessArguments it carries the default business as
        // it is at the moment of the tap.
        std::any arguments;
        if (tile.hands == DirectTile::Hands::accessArguments)
            arguments = fw::ArgMap{{QStringLiteral("business"), std::any(BusinessContext::getDefaultBusiness())},
                                   {QStringLiteral("isCreate"), std::any(false)}};
        auto opening = navigator->toNamed(tile.route, std::move(arguments));
        // The lambda is mutable because the captured task is moved out of it to be awaited.
        fw::spawn([opening = std::move(opening)]() mutable -> QCoro::Task<void> { co_await std::move(opening); },
                  QStringLiteral("dashboard tile ") + item.id);
        // A matched id ends here, so it does not reach the side menu's handler too.
        return;
    }
    // Any other id (the supplier demands tile among them) opens nothing from a tile.
    if (!sideMenuTiles().contains(item.id))
        return;
    if (auto menus = primarySecondaryMenusWebController())
        menus->handleMenuClick(item);
}

void BusinessDashboardController::handleLogout()
{
    BusinessDashboardDesktopController::logoutQuestion();
}
