/*
 * Builds the routing table of the HR module and the small adapters its screens share. Each row
 * pairs a route with a page and with bindings that register the page's controller; the page then
 * finds that controller by type, so both must name the same one. Controllers are handed callbacks
 * for opening other screens, closing and reading shifts. A screen reports back through the value
 * given to Navigator::back, often a map with "result", which the opening helpers turn into a bool
 * or pass on raw. The check-in functions at the end convert such a map in both directions and
 * forward to the web popup.
 */
#include "app/modules/hr/hr_feature.h"

#include "app/core/business/shift_cache.h"
#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/services/location_service.h"
#include "app/modules/base/route_parts.h"
#include "app/modules/hr/add_update_attendance/mobile/views/add_update_attendance_view.h"
#include "app/modules/hr/add_update_attendance/shared/controllers/add_update_attendance_controller.h"
#include "app/modules/hr/attendance_details/mobile/views/attendance_details_views.h"
#include "app/modules/hr/attendance_details/shared/controllers/attendance_details_controllers.h"
#include "app/custom_widgets/dialogs/file_choice.h"
#include "app/modules/hr/attendance_management/shared/controllers/attendance_management_web_controller.h"
#include "app/modules/hr/attendance_management/web/views/attendance_management_web_view.h"
#include "app/modules/hr/check_in_check_out/mobile/views/check_in_check_out_view.h"
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"
#include "app/modules/hr/hr_dashboard/mobile/views/hr_dashboard_mob_view.h"
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_mob_controller.h"
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_web_controller.h"
#include "app/modules/hr/hr_dashboard/web/views/hr_dashboard_web_view.h"
#include "app/modules/hr/check_in_check_out/web/views/check_in_check_out_web_dialog.h"
#include "app/modules/hr/employee_management/shared/controllers/employee_management_web_controller.h"
#include "app/modules/hr/employee_management/web/views/employee_management_web_view.h"
#include "app/modules/hr/employee_listing_for_leaves/mobile/views/employee_listing_for_leaves_view.h"
#include "app/modules/hr/employee_listing_for_leaves/shared/controllers/employee_listing_for_leaves_controller.h"
#include "app/modules/hr/employee_self_service/mobile/views/employee_self_service_mob_view.h"
#include "app/modules/hr/employee_self_service/shared/controllers/employee_self_service_mob_controller.h"
#include "app/modules/hr/hr_options/mobile/views/hr_options_view.h"
#include "app/modules/hr/leave_details/mobile/views/leave_details_view.h"
#include "app/modules/hr/leave_details/shared/controllers/leave_details_controller.h"
#include "app/modules/hr/hr_options/shared/controllers/hr_options_controller.h"
#include "app/modules/hr/leave_balance_management/shared/controllers/leave_balance_management_web_controller.h"
#include "app/modules/hr/leave_balance_management/web/views/leave_balance_management_web_view.h"
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "app/modules/hr/leave_management/web/views/leave_management_web_view.h"
#include "app/modules/hr/leave_request/mobile/views/add_update_leave_request_view.h"
#include "app/modules/hr/payroll/mobile/views/add_update_payroll_view.h"
#include "app/modules/hr/payroll/mobile/views/payroll_history_mob_view.h"
#include "app/modules/hr/payroll/shared/controllers/payroll_history_mob_controller.h"
#include "app/modules/hr/payroll/shared/controllers/add_update_payroll_controller.h"
#include "app/modules/hr/payroll/shared/controllers/payroll_management_web_controller.h"
#include "app/modules/hr/payroll/shared/controllers/payslip_view_controller.h"
#include "app/modules/hr/payroll/shared/views/payslip_view.h"
#include "app/modules/hr/payroll/web/views/payroll_management_web_view.h"
#include "app/modules/hr/shifts/mobile/views/shift_views.h"
#include "app/modules/hr/shifts/shared/controllers/shift_controllers.h"
#include "app/modules/team/team_feature.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

namespace {

// The shifts of the default business read afresh (the stored ones when the read fails).
QCoro::Task<std::vector<Shift>> loadShiftsAfresh()
{
    // The cache and the task are locals of this coroutine, so its frame keeps both alive while the
    // read is suspended. A cache held only by a temporary could be gone before the read resumed.
    auto cache = std::make_shared<ShiftCache>();
    auto reading = cache->getAllShifts(true);
    co_return co_await std::move(reading);
}

// The stored shifts of the default business, read only when none are stored.
QCoro::Task<std::vector<Shift>> loadShiftsStored()
{
    // Differs from loadShiftsAfresh only in the flag below. The two phone attendance screens take
    // this version, while the desktop attendance page and the shift list take the fresh one.
    auto cache = std::make_shared<ShiftCache>();
    auto reading = cache->getAllShifts(false);
    co_return co_await std::move(reading);
}

// A photo picked, compressed and uploaded into `folder` by the screens' shared capture, which
// says itself what went wrong; its address, or none.
QCoro::Task<std::optional<QString>> captureAttendancePhotoAt(QString folder)
{
    auto base = std::make_shared<BaseController>();
    // The capture reports its address through a callback, not through its return value, so the
    // callback writes into this shared box. Shared ownership keeps the box valid for as long as
    // either the callback or this coroutine still holds it.
    auto address = std::make_shared<std::optional<QString>>();
    auto capturing =
        base->captureImage(ImageSourceKind::gallery, folder, [address](const QString& reference) { *address = reference; }, {});
    // The box may be read only after this await. If the callback was never called by then, it
    // still holds no value and the caller gets an empty optional, which is how a cancelled or
    // failed capture shows.
    co_await std::move(capturing);
    co_return *address;
}

// Opens a screen with {"user": employee}; true when it closed with {"result": true}.
std::function<QCoro::Task<bool>(User)> openForEmployee(fw::Navigator* navigator, QString route)
{
    // The lambda is itself a coroutine, and its captures live in the closure, not in the coroutine
    // frame. Navigator and route are therefore used only before the await; after it the code
    // touches nothing but its own locals. Keep it so, because the closure may be destroyed while
    // the opened screen is still showing.
    return [navigator, route](User employee) -> QCoro::Task<bool> {
        if (!navigator)
            co_return false;
        auto opening = navigator->toNamed(route, std::any(fw::ArgMap{{QStringLiteral("user"), std::move(employee)}}));
        const std::any result = co_await std::move(opening);
        // Anything but a map holding "result" as true counts as not saved. A form left through a
        // plain back() gives no such entry, so value_or makes it false; {"result": true} gives
        // true.
        co_return fw::argValue<bool>(result, QStringLiteral("result")).value_or(false);
    };
}

// The shift form as a page of its own; true when it saved.
QCoro::Task<bool> openShiftForm(fw::Navigator* navigator, std::optional<Shift> shift)
{
    // The two keys must agree with what the CREATE_UPDATE_SHIFT bindings read. Without a shift the
    // map is {"isCreate": true}; with shift s it is {"isCreate": false, "shift": s}, and only then
    // does the form look for "shift".
    fw::ArgMap args{{QStringLiteral("isCreate"), !shift.has_value()}};
    if (shift)
        args.emplace(QStringLiteral("shift"), *shift);
    auto opened = navigator->toNamed<bool>(Routes::CREATE_UPDATE_SHIFT, std::move(args));
    fw::RouteOutcome<bool> outcome = co_await std::move(opened);
    // The form closes with a plain true after a save. Leaving it through its back control hands
    // over no value, so hasValue() is tested before the value is dereferenced.
    co_return outcome.hasValue() && *outcome.value;
}

} // namespace

namespace hr_routes {

// Opens a route without waiting for it.
std::function<void(QString, fw::ArgMap)> showRoute(fw::Navigator* navigator)
{
    // The navigator is captured as a plain pointer without ownership, and a null one turns the
    // call into a no-op. The returned function can be stored by a controller and called many
    // times.
    return [navigator](QString route, fw::ArgMap arguments) {
        if (!navigator)
            return;
        auto opening = navigator->toNamed(route, std::any(std::move(arguments)));
        // The opening task is moved into the spawned coroutine, which awaits it and drops its
        // result, so the caller returns at once and never learns how the screen closed. Use
        // openRoute where the result matters. The label carries the route so that the spawned task
        // can be told apart.
        fw::spawn([opening = std::move(opening)]() mutable -> QCoro::Task<void> { co_await std::move(opening); },
                  QStringLiteral("hr open ") + route);
    };
}

// A free coroutine with by-value parameters, so route and arguments are stored in its own frame
// and stay valid until the opened screen closes. A null navigator yields an empty std::any, which
// readers using argValue with a default treat like a screen closed without a result.
QCoro::Task<std::any> openAndWait(fw::Navigator* navigator, QString route, fw::ArgMap arguments)
{
    if (!navigator)
        co_return std::any();
    auto opening = navigator->toNamed(route, std::any(std::move(arguments)));
    co_return co_await std::move(opening);
}

// Opens a route with its arguments and completes with what it handed back when it closed.
std::function<QCoro::Task<std::any>(QString, fw::ArgMap)> openRoute(fw::Navigator* navigator)
{
    // This lambda is not a coroutine: it only starts openAndWait, which receives copies of
    // everything it needs. The returned function may therefore be destroyed while the opened
    // screen is still up.
    return [navigator](QString route, fw::ArgMap arguments) { return openAndWait(navigator, std::move(route), std::move(arguments)); };
}

} // namespace hr_routes


// Returns the module's name together with a function that builds its rows; no row exists until
// that function is called, and each call builds a new vector. The hand-written bindings and pages
// run later with a RouteContext, so what they read, such as the default business or the arguments,
// is the state at that moment.
Feature hrFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        // The desktop's HR pages carry no back control of their own: the business shell's side
        // menu is their way on, and so for the payslip on the desktop. The shift screens stand
        // alone, left by their bars.
        rows.push_back(AppPages::screenRow<LeaveManagementWebView>(
            Routes::LEAVE_MANAGEMENT_WEB, QStringLiteral("Leave Management"),
            {.shell = WebShellKind::business,
             .page = fw::viewPage<LeaveManagementWebView, LeaveManagementWebController>(fw::noBackAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The navigator pointer is copied out of the context because the callback below
                 // lives on in the controller after this binding has returned. Capturing ctx by
                 // reference there would leave it dangling.
                 fw::Navigator* navigator = ctx.navigator();
                 LeaveManagementPorts ports{.dialogs = ctx.registry().require<ControllerDialogs>(),
                                            .openTeamCalendar = &openTeamLeaveCalendar,
                                            .openLeaveBalances = [navigator] {
                                                // showRoute returns a function that is called on the
                                                // spot. The leave page doesn't wait for the balances
                                                // page and gets nothing back from it.
                                                hr_routes::showRoute(navigator)(Routes::LEAVE_BALANCE_MANAGEMENT_WEB, {});
                                            }};
                 // The ports are moved in last, after they have been filled, and must not be
                 // touched afterwards. The page can find this controller only because it is put
                 // into the registry under the type that viewPage names above.
                 ctx.registry().put(std::make_shared<LeaveManagementWebController>(BusinessContext::getDefaultBusiness(),
                                                                                   Session::getLoggedInUser(), std::move(ports)));
             }}}));
        rows.push_back(AppPages::screenRow<LeaveBalanceManagementWebView>(
            Routes::LEAVE_BALANCE_MANAGEMENT_WEB, QStringLiteral("Leave Balance Management"),
            {.shell = WebShellKind::business,
             .page = fw::viewPage<LeaveBalanceManagementWebView, LeaveBalanceManagementWebController>(fw::noBackAction()),
             .bindings = {fw::putNew<LeaveBalanceManagementWebController>(
                 route_parts::defaultBusiness(), route_parts::signedInUser(), fw::fresh(&leaveBalanceSheets))}}));
        rows.push_back(AppPages::screenRow<PayrollManagementWebView>(
            Routes::PAYROLL_MANAGEMENT_WEB, QStringLiteral("Payroll Management"),
            {.shell = WebShellKind::business,
             .page = fw::viewPage<PayrollManagementWebView, PayrollManagementWebController>(fw::noBackAction()),
             .bindings = {fw::putNew<PayrollManagementWebController>(route_parts::defaultBusiness(),
                                                                     fw::fresh(&payrollManagementPorts))}}));
        // Both ports are function addresses, not results. The shifts are read and the bulk date is
        // asked for only when the controller calls them, and a second call reads the shifts again.
        rows.push_back(AppPages::screenRow<AttendanceManagementWebView>(
            Routes::ATTENDANCE_MANAGEMENT_WEB, QStringLiteral("Attendance Management"),
            {.shell = WebShellKind::business,
             .page = fw::viewPage<AttendanceManagementWebView, AttendanceManagementWebController>(fw::noBackAction()),
             .bindings = {fw::putNew<AttendanceManagementWebController>(
                 route_parts::defaultBusiness(), route_parts::signedInUser(), fw::required<ControllerDialogs>(),
                 AttendanceManagementPorts{.loadShifts = &loadShiftsAfresh, .askBulkDate = &askBulkAttendanceDate})}}));
        rows.push_back(AppPages::screenRow<HrDashboardWebView>(
            Routes::HR_DASHBOARD_WEB, QStringLiteral("HR Dashboard"),
            {.shell = WebShellKind::business,
             .page = fw::viewPage<HrDashboardWebView, HrDashboardWebController>(fw::noBackAction()),
             .bindings = {fw::putNew<HrDashboardWebController>(route_parts::defaultBusiness())}}));
        rows.push_back(AppPages::screenRow<EmployeeManagementWebView>(
            Routes::EMPLOYEE_MANAGEMENT_WEB, QStringLiteral("Employee Management"),
            {.shell = WebShellKind::business,
             .page = fw::viewPage<EmployeeManagementWebView, EmployeeManagementWebController>(fw::noBackAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The ports are filled step by step here and then moved into the controller as a
                 // whole, so a new port has to be set before the registration at the end of the
                 // binding.
                 EmployeeManagementPorts ports;
                 ports.dialogs = ctx.registry().require<ControllerDialogs>();
                 fw::Navigator* navigator = ctx.navigator();
                 // The optional goes through unchanged: the controller chooses between passing a
                 // member and passing none, and this adapter only adds the navigator.
                 ports.openMemberForm = [navigator](std::optional<User> member) {
                     return openTeamMemberForm(navigator, std::move(member));
                 };
                 // Opens the chooser only when the controller calls it. The last string is a Qt
                 // file filter, so it limits what the dialog lists by extension and says nothing
                 // about the content of the chosen file.
                 ports.chooseImportFile = [] {
                     return kit::chooseExistingFile({QStringLiteral("Import Employees"),
                                                     QStringLiteral("employeesImportFileDialog"),
                                                     QStringLiteral("Spreadsheets (*.xls *.xlsx *.csv)")});
                 };
                 ctx.registry().put(std::make_shared<EmployeeManagementWebController>(
                     BusinessContext::getDefaultBusiness(), std::move(ports)));
             }}}));
        rows.push_back(AppPages::screenRow<ManageShiftsView>(
            Routes::MANAGE_SHIFTS, QStringLiteral("Manage Shifts"),
            {.page = fw::viewPage<ManageShiftsView, ManageShiftsController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 fw::Navigator* navigator = ctx.navigator();
                 // The last argument lets the list open the form and learn whether it saved:
                 // openShiftForm completes with true only after a save, so a form that was merely
                 // closed can be told from one that changed something.
                 ctx.registry().put(std::make_shared<ManageShiftsController>(
                     BusinessContext::getDefaultBusiness(), &loadShiftsAfresh,
                     [navigator](std::optional<Shift> shift) { return openShiftForm(navigator, std::move(shift)); }));
             }}}));
        // The shift form: create without arguments or with "isCreate"; else the "shift" passed.
        rows.push_back(AppPages::screenRow<CreateUpdateShiftView>(
            Routes::CREATE_UPDATE_SHIFT, QStringLiteral("Create / Update Shift"),
            {.page = fw::viewPage<CreateUpdateShiftView, CreateUpdateShiftController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // A missing "isCreate" means create, so opening the route with no arguments gives
                 // an empty form. A "shift" passed without "isCreate" false is ignored, because
                 // the lookup below is skipped.
                 const bool create = fw::argValue<bool>(ctx.arguments, QStringLiteral("isCreate")).value_or(true);
                 std::optional<Shift> shift;
                 // With "isCreate" false but no usable "shift", the optional stays empty and the
                 // controller receives the same value as for a new shift. The optional alone tells
                 // it which case it has, since the flag itself is not passed on.
                 if (!create)
                     shift = fw::argValue<Shift>(ctx.arguments, QStringLiteral("shift"));
                 fw::Navigator* navigator = ctx.navigator();
                 ctx.registry().put(std::make_shared<CreateUpdateShiftController>(
                     BusinessContext::getDefaultBusiness(), std::move(shift), ctx.registry().require<ControllerDialogs>(),
                     &BaseController::showThemedTimePicker, [navigator] {
                         // This must stay a plain bool: openShiftForm waits with toNamed<bool>,
                         // unlike the leave and attendance forms, whose openers look for "result"
                         // in a map. The return value of back is dropped on purpose.
                         if (navigator)
                             (void)navigator->back(std::any(true));
                     }));
             }}}));
        // The payroll form: a new record for "user" (none when absent); the "payRoll" passed with
        // "isCreate" false is edited.
        rows.push_back(AppPages::screenRow<AddUpdatePayrollView>(
            Routes::ADD_UPDATE_PAYROLL, QStringLiteral("Add / Update Payroll"),
            {.page = fw::viewPage<AddUpdatePayrollView, AddUpdatePayrollController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 const bool create = fw::argValue<bool>(ctx.arguments, QStringLiteral("isCreate")).value_or(true);
                 // The record is read whatever "isCreate" says, and the flag goes to the
                 // controller separately. So {"user": u} alone gives an empty payroll, employee u
                 // and create true, while {"isCreate": false, "payRoll": p, "user": u} edits p.
                 Payroll record = fw::argValue<Payroll>(ctx.arguments, QStringLiteral("payRoll")).value_or(Payroll::empty());
                 const User employee = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User::empty());
                 ctx.registry().put(std::make_shared<AddUpdatePayrollController>(BusinessContext::getDefaultBusiness(),
                                                                                 std::move(record), employee, create,
                                                                                 addUpdatePayrollPorts()));
             }}}));
        // One record's payslip; the payroll list opens it with the record, read afresh here.
        rows.push_back(AppPages::screenRow<PayslipViewMobView>(
            Routes::PAYSLIP_VIEW_MOB, QStringLiteral("Payslip View"),
            {.shell = WebShellKind::business,
             .page = fw::viewPage<PayslipViewMobView, PayslipViewMobController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The payroll list passes the record alone; the payroll history passes
                 // {"payRoll", "user"}.
                 const Payroll* passed = std::any_cast<Payroll>(&ctx.arguments);
                 // The pointer form of any_cast gives null on another type instead of throwing, so
                 // a bare Payroll is tried first and the map second. With neither, the record is
                 // Payroll::empty(). The record is copied, so it doesn't depend on the arguments
                 // staying alive.
                 const Payroll record = passed
                     ? *passed
                     : fw::argValue<Payroll>(ctx.arguments, QStringLiteral("payRoll")).value_or(Payroll::empty());
                 // When the payroll list passes a bare record there is no map to read, so the
                 // employee is a default User and the controller has only the record to go by.
                 const User employee = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User{});
                 ctx.registry().put(std::make_shared<PayslipViewMobController>(
                     record, employee, BusinessContext::getDefaultBusiness(), payslipSaveDialog()));
             }}}));
        // The phone's way into staff administration; it hands its business back when it closes.
        rows.push_back(AppPages::screenRow<HrOptionsView>(
            Routes::PATH_HR_OPTIONS, QStringLiteral("HR Options"),
            {.page = [](const fw::RouteContext& ctx) -> QWidget* {
                 fw::Navigator* navigator = ctx.navigator();
                 // The page relies on the bindings having registered the controller already. The
                 // view gets the shared pointer, whereas its back callback gets only the weak one,
                 // so the callback never prolongs the controller's life or closes an ownership
                 // cycle through the view.
                 std::shared_ptr<HrOptionsController> c = ctx.find<HrOptionsController>();
                 std::weak_ptr<HrOptionsController> held = c;
                 return new HrOptionsView(c, [navigator, held] {
                     // Locking gives a strong reference for the length of the callback, so the
                     // controller can't vanish between the test and backResult(). If it is already
                     // gone the page still closes, only with an empty value.
                     const auto menu = held.lock();
                     if (navigator)
                         (void)navigator->back(menu ? menu->backResult() : std::any());
                 });
             },
             .bindings = {[](const fw::RouteContext& ctx) {
                 fw::Navigator* navigator = ctx.navigator();
                 HrOptionsPorts ports;
                 // The two ports differ in what the caller learns: open completes with the value
                 // the screen closed with, show returns immediately and discards it. The arguments
                 // of this route are handed to the controller unread.
                 ports.open = hr_routes::openRoute(navigator);
                 ports.show = hr_routes::showRoute(navigator);
                 ctx.registry().put(std::make_shared<HrOptionsController>(ctx.arguments, std::move(ports)));
             }}}));
        // The member's own HR summary in the default business, whatever business it is given.
        rows.push_back(AppPages::screenRow<HrDashboardMobView>(
            Routes::HR_DASHBOARD_MOB, QStringLiteral("HR Dashboard"),
            {.page = fw::viewPage<HrDashboardMobView, HrDashboardMobController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // Only a show port is given, so this controller isn't told when a screen it
                 // opened closes, nor with what result.
                 ctx.registry().put(std::make_shared<HrDashboardMobController>(
                     BusinessContext::getDefaultBusiness(), Session::getLoggedInUser(),
                     HrDashboardMobController::Ports{.show = hr_routes::showRoute(ctx.navigator())}));
             }}}));
        // The staff whose leave the signed-in role manages; a tap opens that one's leave.
        rows.push_back(AppPages::screenRow<EmployeeListingForLeavesView>(
            Routes::EMPLOYEE_LISTING_FOR_LEAVES, QStringLiteral("Employee List for Leaves"),
            {.page = fw::viewPage<EmployeeListingForLeavesView, EmployeeListingForLeavesController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The controller gets openRoute and thus the raw closing value, not a bool as the
                 // attendance listing does. The leave details page closes with an empty map from
                 // its back control.
                 ctx.registry().put(std::make_shared<EmployeeListingForLeavesController>(
                     BusinessContext::getDefaultBusiness(), Session::getLoggedInUser(), hr_routes::openRoute(ctx.navigator())));
             }}}));
        // A leave request for the employee passed as "user", or, with "isCreate" false, a change
        // of the "leaveRequest" passed; closes with {"result": true} once saved.
        rows.push_back(AppPages::screenRow<AddUpdateLeaveRequestView>(
            Routes::ADD_UPDATE_LEAVE_REQUEST, QStringLiteral("Add / Update Leave Request"),
            {.page = [](const fw::RouteContext& ctx) -> QWidget* {
                 // This page is built by hand because it has two ways to close, with different
                 // results. Both callbacks hold only the navigator pointer, so they don't depend
                 // on the route context outliving this call.
                 fw::Navigator* navigator = ctx.navigator();
                 return new AddUpdateLeaveRequestView(
                     ctx.find<LeaveRequestFormController>(),
                     [navigator] {
                         // Closes without a value, so an opener made by openForEmployee finds no
                         // "result" and reports false: nothing saved.
                         if (navigator)
                             (void)navigator->back();
                     },
                     [navigator] {
                         // The key and the bool type must match what openForEmployee looks up.
                         // Changing either would make a saved request look like an abandoned one.
                         if (navigator)
                             (void)navigator->back(std::any(fw::ArgMap{{QStringLiteral("result"), true}}));
                     });
             },
             .bindings = {[](const fw::RouteContext& ctx) {
                 const User employee = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User::empty());
                 const bool isCreate = fw::argValue<bool>(ctx.arguments, QStringLiteral("isCreate")).value_or(true);
                 // The form is given a staff list of exactly one, the employee this route was
                 // opened for. Without a "user" argument that one entry is User::empty().
                 auto form = std::make_shared<LeaveRequestFormController>(BusinessContext::getDefaultBusiness(),
                                                                          std::vector<User>{employee});
                 // The id is set trimmed, the same form used for the request below, so stray
                 // spaces don't make two spellings of one employee. This happens in both cases,
                 // before a passed request is loaded.
                 form->employee.text.set(employee.id.trimmed());
                 if (!isCreate) {
                     LeaveRequest request = fw::argValue<LeaveRequest>(ctx.arguments, QStringLiteral("leaveRequest"))
                                                .value_or(LeaveRequest::empty());
                     // A request that names no employee takes both id and name from the passed
                     // user. With employeeId "  " and user id " 42 ", the test sees an empty
                     // string and the request gets "42". A request with an id of its own keeps its
                     // id and its name, even if the user differs.
                     if (request.employeeId.trimmed().isEmpty()) {
                         request.employeeId = employee.id.trimmed();
                         request.employeeName = employee.name;
                     }
                     // The employee has to be filled in before this call, since the form is loaded
                     // from the request as it stands here.
                     form->edit(request);
                 }
                 ctx.registry().put(std::move(form));
             }}}));
        // One employee's leave: the "user" passed.
        rows.push_back(AppPages::screenRow<LeaveDetailsView>(
            Routes::EMPLOYEE_LEAVE_DETAILS, QStringLiteral("Employee Leave Details"),
            {.page = fw::viewPage<LeaveDetailsView, LeaveDetailsController>(fw::backAction(std::any(fw::ArgMap{}))),
             .bindings = {[](const fw::RouteContext& ctx) {
                 const Business business = BusinessContext::getDefaultBusiness();
                 LeaveDetailsController::Ports ports;
                 // openForEmployee passes only {"user": employee}. The request route then finds no
                 // "isCreate", takes it as true and opens a new request; the port completes with
                 // true once that request is saved, and with false when the form is left.
                 ports.openRequestForm = openForEmployee(ctx.navigator(), Routes::ADD_UPDATE_LEAVE_REQUEST);
                 ctx.registry().put(std::make_shared<LeaveDetailsController>(
                     business,
                     fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User::empty()), std::move(ports)));
             }}}));
        // One employee's payroll months: the "user" passed.
        rows.push_back(AppPages::screenRow<PayrollHistoryMobView>(
            Routes::PAYROLL_HISTORY_MOB, QStringLiteral("Payroll History"),
            {.page = fw::viewPage<PayrollHistoryMobView, PayrollHistoryMobController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The history screen opens further routes through showRoute and doesn't wait for
                 // them, so it gets no closing value. A missing "user" becomes User::empty() and
                 // the screen still opens.
                 ctx.registry().put(std::make_shared<PayrollHistoryMobController>(
                     BusinessContext::getDefaultBusiness(),
                     fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User::empty()),
                     hr_routes::showRoute(ctx.navigator())));
             }}}));
        // The staff the signed-in person may manage, each opening their attendance.
        rows.push_back(AppPages::screenRow<EmployeeListingForAttendanceView>(
            Routes::EMPLOYEE_LISTING_FOR_ATTENDANCE, QStringLiteral("Employee List for Attendance"),
            {.page = fw::viewPage<EmployeeListingForAttendanceView, EmployeeListingForAttendanceController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The details page closes through a plain back action, so the bool this port
                 // completes with is false. The controller can use the completion as the sign that
                 // the page was closed, but not as proof of a change.
                 ctx.registry().put(std::make_shared<EmployeeListingForAttendanceController>(
                     BusinessContext::getDefaultBusiness(), Session::getLoggedInUser(),
                     EmployeeListingForAttendanceController::Ports{
                         .openDetails = openForEmployee(ctx.navigator(), Routes::ATTENDANCE_DETAILS)}));
             }}}));
        // One employee's records, counts and tabs; it never closes with a saved result.
        rows.push_back(AppPages::screenRow<AttendanceDetailsView>(
            Routes::ATTENDANCE_DETAILS, QStringLiteral("Attendance Details"),
            {.page = fw::viewPage<AttendanceDetailsView, AttendanceDetailsController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The arguments go to the controller as they came, so reading the employee out of
                 // them is its task and not that of this binding.
                 ctx.registry().put(std::make_shared<AttendanceDetailsController>(
                     ctx.arguments, BusinessContext::getDefaultBusiness(),
                     AttendanceDetailsController::Ports{
                         .loadShifts = &loadShiftsStored,
                         .mayMark = [] {
                             // The default business is looked up at each call, so this answer
                             // follows a later change of default, while the business passed to the
                             // constructor above is the one current when the route opened. The
                             // menu id is that of the marking form, which keeps both screens on
                             // the same permission.
                             return RoleBasedPermissions::hasMenuAllocation(AddUpdateAttendanceController::kMenuId,
                                                                            BusinessContext::getDefaultBusiness());
                         }}));
             }}}));
        // One employee's attendance marked for the shift day; closes with {"result": true} once
        // a mark was saved, so the screen that opened it reloads.
        rows.push_back(AppPages::screenRow<AddUpdateAttendanceView>(
            Routes::PATH_ATTENDANCE_ADD_UPDATE, QStringLiteral("Add / Update Attendance"),
            {.page = fw::viewPage<AddUpdateAttendanceView, AddUpdateAttendanceController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 fw::Navigator* navigator = ctx.navigator();
                 AddUpdateAttendancePorts ports;
                 ports.loadShifts = &loadShiftsStored;
                 // Unlike the port of the details page, this one is told which business to check
                 // and doesn't look up the default itself.
                 ports.mayMark = [](const Business& business) {
                     return RoleBasedPermissions::hasMenuAllocation(AddUpdateAttendanceController::kMenuId, business);
                 };
                 // Called by the controller after a save. It closes with the map that
                 // openForEmployee and similar readers expect, while the ordinary back control
                 // closes without "result".
                 ports.closeSaved = [navigator] {
                     if (navigator)
                         (void)navigator->back(std::any(fw::ArgMap{{QStringLiteral("result"), true}}));
                 };
                 // The location source is looked up in Registry::instance(), not in the route's
                 // own ctx.registry() where the controllers are put.
                 ports.geo = fw::Registry::instance().find<GeoSource>();
                 ports.capturePhoto = &captureAttendancePhotoAt;
                 ctx.registry().put(std::make_shared<AddUpdateAttendanceController>(
                     ctx.arguments, BusinessContext::getDefaultBusiness(), std::move(ports)));
             }}}));
        // The signed-in member's own day on the phone: closes with the check-in result map after
        // a check-in or check-out, and with an empty map from its back control.
        rows.push_back(
            AppPages::screenRow<CheckInCheckOutView>(Routes::CHECK_IN_CHECK_OUT, QStringLiteral("Check In / Check Out"),
                                                     {.access = AppPages::Access::signedIn,
                                                      .page = [](const fw::RouteContext& ctx) -> QWidget* {
                                                          fw::Navigator* navigator = ctx.navigator();
                                                          // The view gets two closing callbacks. The back
                                                          // control returns an empty map, which
                                                          // checkInResultFromMap reads as nothing done; a
                                                          // finished check-in or check-out returns the full
                                                          // map, whose "result" is true.
                                                          return new CheckInCheckOutView(
                                                              ctx.find<CheckInCheckOutController>(),
                                                              [navigator] {
                                                                  if (navigator)
                                                                      (void)navigator->back(std::any(fw::ArgMap{}));
                                                              },
                                                              [navigator](CheckInResult done) {
                                                                  if (navigator)
                                                                      (void)navigator->back(std::any(checkInResultMap(done)));
                                                              });
                                                      },
                                                      .bindings = {fw::putNew<CheckInCheckOutController>()}}));
        // The signed-in member's own profile; it reads no arguments.
        rows.push_back(AppPages::screenRow<EmployeeSelfServiceMobView>(
            Routes::EMPLOYEE_SELF_SERVICE_MOB, QStringLiteral("Employee Self Service"),
            {.page = [](const fw::RouteContext& ctx) -> QWidget* {
                 // The weak copy serves the back callback below, so that the view's callback
                 // doesn't own the controller it calls.
                 std::shared_ptr<EmployeeSelfServiceMobController> c = ctx.find<EmployeeSelfServiceMobController>();
                 std::weak_ptr<EmployeeSelfServiceMobController> held = c;
                 return new EmployeeSelfServiceMobView(c, [held] {
                     // Back is decided by the controller, not by the view: its handler runs as a
                     // spawned task, and the page closes when the controller calls its close port.
                     // If the controller is already gone, pressing back does nothing here.
                     if (const auto self = held.lock())
                         fw::spawn(self->handleBackClicked(), QStringLiteral("selfService.back"));
                 });
             },
             .bindings = {[](const fw::RouteContext& ctx) {
                 fw::Navigator* navigator = ctx.navigator();
                 EmployeeSelfServicePorts ports;
                 ports.dialogs = ctx.registry().require<ControllerDialogs>();
                 // Whatever value the controller supplies becomes the closing value of the route,
                 // passed on without being looked at.
                 ports.close = [navigator](std::any result) {
                     if (navigator)
                         (void)navigator->back(std::move(result));
                 };
                 ctx.registry().put(
                     std::make_shared<EmployeeSelfServiceMobController>(Session::getLoggedInUser(), std::move(ports)));
             }}}));
        return rows;
    };
    // The lambda captures nothing, so the returned Feature holds no reference to locals of this
    // function and can be kept for any length of time.
    return {.name = QStringLiteral("hr"), .routes = routes};
}

// Turns a result into the map a route can close with, the counterpart of checkInResultFromMap. The
// keys and value types of the two must stay the same, or a field is silently lost on the way back.
fw::ArgMap checkInResultMap(const CheckInResult& result)
{
    fw::ArgMap map{{QStringLiteral("result"), true}, {QStringLiteral("isCheckedIn"), result.isCheckedIn}};
    // A time is added only when there is one, so a missing key means no time. After a check-in at
    // 09:00 with no check-out, the map holds "result", "isCheckedIn" and "checkInTime", and
    // "checkOutTime" is absent.
    if (result.checkInTime)
        map.emplace(QStringLiteral("checkInTime"), *result.checkInTime);
    if (result.checkOutTime)
        map.emplace(QStringLiteral("checkOutTime"), *result.checkOutTime);
    return map;
}

// Accepts whatever a screen closed with, including an empty value. An empty optional means that
// nothing was done, which is different from a result whose isCheckedIn is false, as after a
// check-out.
std::optional<CheckInResult> checkInResultFromMap(const std::any& closedWith)
{
    // "result" is tested first because the other keys have meaning only beside it. A map with
    // "isCheckedIn" true but no "result" is still read as nothing done.
    if (!fw::argValue<bool>(closedWith, QStringLiteral("result")).value_or(false))
        return std::nullopt;
    CheckInResult result;
    result.isCheckedIn = fw::argValue<bool>(closedWith, QStringLiteral("isCheckedIn")).value_or(false);
    // The lookup returns an optional, assigned directly, so an absent time stays absent and isn't
    // replaced by a default date.
    result.checkInTime = fw::argValue<QDateTime>(closedWith, QStringLiteral("checkInTime"));
    result.checkOutTime = fw::argValue<QDateTime>(closedWith, QStringLiteral("checkOutTime"));
    return result;
}

// Opens the phone screen and completes only when it closes. The closing map is turned into a typed
// result here, so callers needn't know its keys.
QCoro::Task<std::optional<CheckInResult>> openCheckInCheckOutScreen(fw::Navigator* navigator)
{
    // Without a navigator the outcome equals that of a member who backed out: no result and
    // nothing to apply.
    if (!navigator)
        co_return std::nullopt;
    auto opening = navigator->toNamed(Routes::CHECK_IN_CHECK_OUT, std::any(fw::ArgMap{}));
    const std::any closedWith = co_await std::move(opening);
    co_return checkInResultFromMap(closedWith);
}

// Not a coroutine: it hands the popup's own task to the caller. The return type equals that of
// openCheckInCheckOutScreen, so a caller can treat the popup and the phone screen alike.
QCoro::Task<std::optional<CheckInResult>> showCheckInCheckOut()
{
    return CheckInCheckOutDialogUtils::showWebPopup();
}

// Forwards the task of applyResult without awaiting it, so the caller must await or spawn what it
// gets. The two observables come in by reference and have to stay alive until that task has
// finished, while reload and result are moved and belong to the call. The optional can be passed
// on straight from either way of opening the check-in.
QCoro::Task<void> applyCheckInResult(fw::Rx<QString>& checkInTime, fw::Rx<bool>& isCheckedIn,
                                     std::function<QCoro::Task<void>()> reload, std::optional<CheckInResult> result)
{
    return CheckInCheckOutDialogUtils::applyResult(checkInTime, isCheckedIn, std::move(reload), std::move(result));
}

// Uses the controller's own formatter, so a time shown elsewhere reads the same as on the check-in
// screen.
QString checkInClockText(const QDateTime& moment)
{
    return CheckInCheckOutController::clockText(moment);
}
