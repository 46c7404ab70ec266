#include "app/modules/staff_pickers/staff_pickers_feature.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/staff_attendance_sources.h"
#include "app/core/utils/staff_attendance_status.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/business.h"
#include "app/modules/staff_pickers/staff_picker_shimmer.h"
#include "app/theme/app_colors.h"
#include "app/modules/team/team_feature.h"
#include "app/shell/feature.h"
#include "data/remote/v1/checkout/checkout_api.h"
#include "framework/feedback.h"
#include "framework/async.h"
#include "framework/ports.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QBoxLayout>

#include <algorithm>
#include <functional>

namespace {

struct StaffPickerRow {
    const char* picker;
    const char* role;
    const char* title;
    const char* addNew;
    const QString* route;    // the picker's own page
    const char* routeTitle;  // that page's title
    const char* view;        // its screen name
};
const StaffPickerRow kStaffPickerRows[] = {
    {"selectPreparingPerson", "ORDER_PREPARATION", "Select Preparing Person", "Add New Preparing Person",
     &Routes::SELECT_PREPARING_PERSON, "Select Preparing Person", "SelectPreparingPersonView"},
    {"selectPackagingPerson", "ORDER_PACKAGING", "Select Packaging Person", "Add New Packaging Person",
     &Routes::SELECT_PACKAGING_PERSON, "Select Packaging Person", "SelectPackagingPersonView"},
    {"selectDeliveryPerson", "DELIVERY_PERSON", "Select Delivery Person", "Add New Delivery Person",
     &Routes::SELECT_DELIVERY_PERSON, "Select Delivery Person", "SelectDeliveryPersonView"},
    {"selectOrderTakerPerson", "ORDER_TAKER", "Select Order Taker", "Add New Order Taker",
     &Routes::SELECT_ORDER_TAKER_PERSON, "Select Order Taker Person", "SelectOrderTakerPersonView"},
};

// The page of one picker: its controller, made afresh for each opening, knows the business.
template <typename C>
AppPages::PageRow pickerRow(const StaffPickerRow& row)
{
    return {.path = *row.route,
            .title = QString::fromLatin1(row.routeTitle),
            .screenName = QString::fromLatin1(row.view),
            .page = [](const fw::RouteContext& ctx) -> QWidget* {
                return StaffPickerPageController::page(ctx, ctx.find<C>());
            },
            .bindings = {[](const fw::RouteContext& ctx) {
                // The business whose order is being given out, else the signed-in user's own.
                const QString business = fw::argValue<QString>(ctx.arguments, StaffPickerPageController::kBusinessIdKey)
                                             .value_or(session_view::defaultBusinessId());
                ctx.registry().put(std::make_shared<C>(business));
            }}};
}

const StaffPickerRow* staffPickerRow(const QString& picker)
{
    for (const StaffPickerRow& row : kStaffPickerRows)
        if (picker == QLatin1String(row.picker))
            return &row;
    return nullptr;
}

// The rider's and the order taker's sign-in and attendance by user id, as far as they have come
// in, and the call that draws the rows again as they do. A newer round of look-ups supersedes an
// older one, whose late answers are dropped.
struct StatusBoard {
    std::map<QString, UserAssignmentStatus> statuses;
    uint64_t round = 0;
    std::function<void()> redraw;
};
using Statuses = std::shared_ptr<StatusBoard>;

const UserAssignmentStatus* statusIn(const StatusBoard& board, const QString& id)
{
    const auto found = board.statuses.find(id);
    return found == board.statuses.end() ? nullptr : &found->second;
}

// The business's active staff of `role`, newest first as the back end lists them. Nothing on a
// failed load, with its message in `error`.
QCoro::Task<std::optional<std::vector<User>>> loadStaff(QString picker, QString businessId, QString role,
                                                        QString* error)
{
    if (businessId.trimmed().isEmpty()) {
        // No business to list the staff of: the rider's picker says so, the others list no one.
        if (picker == QLatin1String("selectDeliveryPerson"))
            fw::toastWarning(QStringLiteral("Business not selected. Please select a business first."));
        co_return std::vector<User>{};
    }
    jsonio::Object query;
    query["businessId"] = jsonio::toJsonString(businessId.trimmed());
    const QStringList roles{role};
    auto request = CheckoutApi::getOrderWorkflowUsers(jsonio::JsonMap(std::move(query)), roles);
    const auto reply = co_await std::move(request);
    if (reply.isFailure()) {
        if (error) {
            const QString said = reply.error()->userMessage();
            *error = said.trimmed().isEmpty() ? QStringLiteral("Error While requesting") : said;
        }
        co_return std::nullopt;
    }
    std::vector<User> users;
    for (const jsonio::JsonMap& map : CheckoutPayload::readLinkedUsers(reply.data().value_or(jsonio::JsonMap()))) {
        jsonio::ReadStatus status;
        users.push_back(User::fromMap(map.get(), status));
    }
    co_return StaffPickers::matching(users, role, QString());
}

// Each listed person's sign-in and attendance asked afresh (a rider who signed in meanwhile is no
// longer refused), the statuses shown so far cleared at once: the riders' all at the same time and
// put in place together, the order takers' one after another, each shown as it comes in.
QCoro::Task<void> askStatuses(QString picker, Statuses board, QStringList ids)
{
    const uint64_t round = ++board->round;
    board->statuses.clear();
    const auto redraw = [&board] {
        if (board->redraw)
            board->redraw();
    };
    if (picker == QLatin1String("selectDeliveryPerson")) {
        std::vector<QCoro::Task<UserAssignmentStatus>> asking;
        asking.reserve(size_t(ids.size()));
        for (const QString& id : ids)
            asking.push_back(UserAssignmentStatusUtil::getAssignmentStatus(id));
        std::map<QString, UserAssignmentStatus> fresh;
        for (qsizetype i = 0; i < ids.size(); ++i)
            fresh[ids.at(i)] = co_await std::move(asking[size_t(i)]);
        if (round != board->round)
            co_return;
        board->statuses = std::move(fresh);
        redraw();
        co_return;
    }
    for (const QString& id : ids) {
        auto asking = UserAssignmentStatusUtil::getAssignmentStatus(id);
        const UserAssignmentStatus status = co_await std::move(asking);
        if (round != board->round)
            co_return;
        board->statuses[id] = status;
        redraw();
    }
}

QStringList idsOf(const std::vector<User>& users)
{
    QStringList ids;
    for (const User& user : users)
        ids.push_back(user.id);
    return ids;
}

// Select's answer: a rider or an order taker whose status has come in is handed the order only
// when signed in and on shift; one whose status has not come in is not held up.
QCoro::Task<bool> confirmStaff(QString picker, Statuses board, std::vector<User> chosen)
{
    if (chosen.empty() || !StaffPickers::showsAssignmentPills(picker))
        co_return true;
    const QString refusal = StaffPickers::refusalOf(picker, statusIn(*board, chosen.front().id));
    if (refusal.isEmpty())
        co_return true;
    fw::toastError(refusal);
    co_return false;
}

// The list shows as soon as the staff are in; their statuses follow on their own.
QCoro::Task<std::optional<std::vector<User>>> loadListed(QString picker, QCoro::Task<std::optional<std::vector<User>>> loading,
                                                         bool pills, Statuses board, std::shared_ptr<QStringList> listed)
{
    std::optional<std::vector<User>> staff = co_await std::move(loading);
    if (staff) {
        *listed = idsOf(*staff);
        if (pills)
            fw::spawn(askStatuses(picker, board, *listed), QStringLiteral("staffPicker.statuses"));
    }
    co_return staff;
}

// "Add New …": a new member through the team's own form, for someone who may create staff. Once
// saved the newcomer becomes the choice (a rider or an order taker only when already signed in
// and on shift, once the statuses are in; otherwise the choice stays as it was). The newcomer is
// the member the list did not hold before, whatever order the back end lists the staff in; else
// the first listed.
QCoro::Task<std::optional<kit::PickCreated>> addStaffMember(QString picker, QString businessId, QString role, bool pills,
                                                            Statuses board, std::shared_ptr<QStringList> listed)
{
    if (!RoleBasedPermissions::canCreate(QStringLiteral("ID_BD_MANAGE_ROLES"), BusinessContext::getDefaultBusiness())) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return std::nullopt;
    }
    const QStringList before = *listed;
    auto opening = openNewTeamMemberPopup();
    if (!co_await std::move(opening))
        co_return std::nullopt;
    auto loading = loadStaff(picker, businessId, role, nullptr);
    const std::optional<std::vector<User>> staff = co_await std::move(loading);
    if (!staff || staff->empty())
        co_return kit::PickCreated{};
    const auto fresh = std::find_if(staff->begin(), staff->end(), [&](const User& u) { return !before.contains(u.id); });
    const User& newcomer = fresh != staff->end() ? *fresh : staff->front();
    if (pills) {
        auto asking = askStatuses(picker, board, idsOf(*staff));
        co_await std::move(asking);
    }
    const bool chosen = StaffPickers::choosesNewcomer(picker, pills ? statusIn(*board, newcomer.id) : nullptr);
    co_return kit::PickCreated{chosen ? newcomer.id : QString(), {}};
}

} // namespace

Feature staffPickersFeature()
{
    auto routes = [] {
        return std::vector<AppPages::PageRow>{pickerRow<SelectPreparingPersonController>(kStaffPickerRows[0]),
                                              pickerRow<SelectPackagingPersonController>(kStaffPickerRows[1]),
                                              pickerRow<SelectDeliveryPersonController>(kStaffPickerRows[2]),
                                              pickerRow<SelectOrderTakerPersonController>(kStaffPickerRows[3])};
    };
    return {.name = QStringLiteral("staff pickers"),
            .services = [] { provideStaffAttendanceSources(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<AttendanceListSource>(), fw::Port::of<SignedInLookup>()}};
}

QString StaffPickers::roleOfPicker(const QString& picker)
{
    const StaffPickerRow* row = staffPickerRow(picker);
    return row ? QString::fromLatin1(row->role) : QString();
}

QString StaffPickers::titleOfPicker(const QString& picker)
{
    const StaffPickerRow* row = staffPickerRow(picker);
    return row ? QString::fromLatin1(row->title) : QString();
}

namespace {

bool holdsEveryWord(const QString& name, const QString& query)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.toLower().trimmed().split(blanks, Qt::SkipEmptyParts);
    const QString joined = name.toLower().remove(blanks);
    return std::all_of(words.begin(), words.end(), [&](const QString& w) { return joined.contains(w); });
}

} // namespace

std::vector<User> StaffPickers::matching(const std::vector<User>& users, const QString& role, const QString& query)
{
    std::vector<User> out;
    for (const User& user : users)
        if (user.role.trimmed().compare(role, Qt::CaseInsensitive) == 0 && holdsEveryWord(user.name, query))
            out.push_back(user);
    return out;
}

bool StaffPickers::nameMatches(const QString& picker, const QString& name, const QString& query)
{
    // The rider's and the order taker's search takes the text as typed, blanks and all.
    if (showsAssignmentPills(picker))
        return name.toLower().contains(query.toLower());
    return holdsEveryWord(name, query);
}

bool StaffPickers::showsAssignmentPills(const QString& picker)
{
    return picker == QLatin1String("selectDeliveryPerson") || picker == QLatin1String("selectOrderTakerPerson");
}

QStringList StaffPickers::assignmentPills(const UserAssignmentStatus* status)
{
    if (!status)
        return {QStringLiteral("—"), QStringLiteral("—")};
    return {status->isLoggedIn ? QStringLiteral("Logged in") : QStringLiteral("Not logged in"),
            status->isCheckedIn ? QStringLiteral("Check-in: ") + status->checkInTime : QStringLiteral("Not checked in")};
}

std::vector<QColor> StaffPickers::assignmentPillColours(const UserAssignmentStatus* status)
{
    if (!status)
        return {}; // the dashes keep the neutral tone
    // The same green and red in both themes.
    const QColor yes = AppColors::successStatic();
    const QColor no = AppColors::dangerStatic();
    return {status->isLoggedIn ? yes : no, status->isCheckedIn ? yes : no};
}

std::vector<BadgeTone> StaffPickers::assignmentPillTones(const UserAssignmentStatus* status)
{
    if (!status)
        return {BadgeTone::neutral, BadgeTone::neutral};
    return {status->isLoggedIn ? BadgeTone::success : BadgeTone::danger,
            status->isCheckedIn ? BadgeTone::success : BadgeTone::danger};
}

QString StaffPickers::refusalOf(const QString& picker, const UserAssignmentStatus* status)
{
    if (!status || (status->isLoggedIn && status->isCheckedIn))
        return {};
    if (picker == QLatin1String("selectDeliveryPerson"))
        return QStringLiteral("Rider must be logged in and checked in to receive orders.");
    if (picker == QLatin1String("selectOrderTakerPerson"))
        return QStringLiteral("Order taker must be logged in and checked in.");
    return {};
}

QString StaffPickers::addNewTextOf(const QString& picker)
{
    const StaffPickerRow* row = staffPickerRow(picker);
    return row ? QString::fromLatin1(row->addNew) : QString();
}

bool StaffPickers::choosesNewcomer(const QString& picker, const UserAssignmentStatus* status)
{
    if (!showsAssignmentPills(picker))
        return true;
    return status && status->isLoggedIn && status->isCheckedIn;
}

kit::Pick<User> StaffPickers::setup(QString picker, QString businessId)
{
    const QString role = roleOfPicker(picker);
    // The rider's picker falls back on the signed-in user's own business; the others list no one.
    if (businessId.trimmed().isEmpty() && picker == QLatin1String("selectDeliveryPerson"))
        if (const User* user = session_view::signedInUser())
            businessId = user->homeBusinessId().trimmed();
    kit::Pick<User> p;
    p.setup.title = titleOfPicker(picker);
    p.setup.name = QStringLiteral("staffPicker");
    p.setup.selectIcon = MaterialIcon::checklist;
    p.setup.selectCentred = true;
    p.setup.unfilledRows = true;
    p.setup.loadingView = [](QWidget* parent) -> QWidget* { return new StaffPickerShimmer(parent); };
    // The staff's sign-in state and attendance by user id, asked once the members are listed; a
    // member without one (its look-up not answered) shows "—" in each pill until it comes in.
    const bool pills = showsAssignmentPills(picker);
    auto statuses = std::make_shared<StatusBoard>();
    // The ids of the members listed by the last load, so a member added from here is told apart.
    auto listed = std::make_shared<QStringList>();
    p.load = [picker, businessId, role, pills, statuses, listed](QString, QString, QString* error) {
        return loadListed(picker, loadStaff(picker, businessId, role, error), pills, statuses, listed);
    };
    if (pills)
        p.watchRows = [statuses](QObject*, std::function<void()> redraw) { statuses->redraw = std::move(redraw); };
    kit::PickAddNew addNew;
    addNew.text = addNewTextOf(picker);
    addNew.open = [picker, businessId, role, pills, statuses, listed] {
        return addStaffMember(picker, businessId, role, pills, statuses, listed);
    };
    p.setup.addNew = addNew;
    p.setup.matches = [picker](const kit::ChoiceRow& row, const QString& query) {
        return nameMatches(picker, row.title, query);
    };
    p.row = [pills, statuses](const User& user) {
        kit::ChoiceRow row;
        row.key = user.id;
        row.title = user.name;
        row.subtitle = user.phoneNo;
        row.icon = MaterialIcon::person;
        if (pills) {
            const UserAssignmentStatus* status = statusIn(*statuses, user.id);
            row.badges = assignmentPills(status);
            row.badgeTones = assignmentPillTones(status);
            row.badgeColours = assignmentPillColours(status);
        }
        return row;
    };
    p.confirm = [picker, statuses](std::vector<User> chosen) { return confirmStaff(picker, statuses, std::move(chosen)); };
    return p;
}

QCoro::Task<std::optional<User>> StaffPickers::pick(fw::Navigator* navigator, QString picker, QString businessId)
{
    if (roleOfPicker(picker).isEmpty())
        co_return std::nullopt;
    auto picking = kit::pick(navigator, setup(picker, std::move(businessId)));
    const auto picked = co_await std::move(picking);
    if (!picked || picked->empty())
        co_return std::nullopt;
    co_return picked->front().value;
}

QString StaffPickers::routeOfPicker(const QString& picker)
{
    const StaffPickerRow* row = staffPickerRow(picker);
    return row ? *row->route : QString();
}

QCoro::Task<std::optional<User>> StaffPickers::pickOnPage(fw::Navigator* navigator, QString picker, QString businessId)
{
    const QString route = routeOfPicker(picker);
    if (!navigator || route.isEmpty())
        co_return std::nullopt;
    fw::ArgMap arguments{{StaffPickerPageController::kBusinessIdKey, businessId.trimmed()}};
    auto opened = navigator->toNamed(route, std::any(std::move(arguments)));
    const std::any result = co_await std::move(opened);
    co_return fw::argValue<User>(result, StaffPickerPageController::kUserKey);
}

StaffPickerPageController::StaffPickerPageController(QString picker, QString businessId)
    : picker(std::move(picker)), businessId(businessId.trimmed())
{}

QWidget* StaffPickerPageController::page(const fw::RouteContext& ctx, std::shared_ptr<StaffPickerPageController> c)
{
    auto* holder = new QWidget;
    holder->setObjectName(c->pageName());
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // Back answers an empty map; a confirmed choice {"user": the member as listed}.
    QPointer<fw::Navigator> navigator = ctx.navigator();
    kit::Pick<User> p = StaffPickers::setup(c->picker, c->businessId);
    const QString name = p.setup.name;
    QWidget* picker = kit::pickPage<User>(std::move(p), [navigator](std::optional<std::vector<kit::Picked<User>>> picked) {
        if (!navigator)
            return;
        fw::ArgMap result;
        if (picked && !picked->empty())
            result[StaffPickerPageController::kUserKey] = picked->front().value;
        navigator->back(std::any(std::move(result)));
    });
    picker->setObjectName(name); // the same picker as in the pop-up, on a page
    column->addWidget(picker);
    return holder;
}

QString StaffPickerPageController::pageName() const
{
    const StaffPickerRow* row = staffPickerRow(picker);
    return row ? QString::fromLatin1(row->view) : QString();
}
