#include "app/modules/staff_pickers/staff_pickers_feature.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/staff_attendance_sources.h"
#include "app/core/utils/staff_attendance_status.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/feature.h"
#include "data/remote/v1/checkout/checkout_api.h"
#include "framework/feedback.h"
#include "framework/ports.h"
#include "framework/registry.h"

#include <QtCore/QRegularExpression>

namespace {

struct StaffPickerRow {
    const char* picker;
    const char* role;
    const char* title;
};
constexpr StaffPickerRow kStaffPickerRows[] = {
    {"selectPreparingPerson", "ORDER_PREPARATION", "Select Preparing Person"},
    {"selectPackagingPerson", "ORDER_PACKAGING", "Select Packaging Person"},
    {"selectDeliveryPerson", "DELIVERY_PERSON", "Select Delivery Person"},
    {"selectOrderTakerPerson", "ORDER_TAKER", "Select Order Taker"},
};

const StaffPickerRow* staffPickerRow(const QString& picker)
{
    for (const StaffPickerRow& row : kStaffPickerRows)
        if (picker == QLatin1String(row.picker))
            return &row;
    return nullptr;
}

} // namespace

Feature staffPickersFeature()
{
    Feature feature;
    feature.name = QStringLiteral("staff pickers");
    feature.services = [] { provideStaffAttendanceSources(fw::Registry::instance()); };
    feature.ports = {fw::Port::of<AttendanceListSource>(), fw::Port::of<SignedInLookup>()};
    return feature;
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

std::vector<User> StaffPickers::matching(const std::vector<User>& users, const QString& role, const QString& query)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.toLower().trimmed().split(blanks, Qt::SkipEmptyParts);
    std::vector<User> out;
    for (const User& user : users) {
        if (user.role.trimmed().compare(role, Qt::CaseInsensitive) != 0)
            continue;
        const QString name = user.name.toLower().remove(blanks);
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return name.contains(w); }))
            out.push_back(user);
    }
    return out;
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

QCoro::Task<std::optional<User>> StaffPickers::pick(fw::Navigator* navigator, QString picker, QString businessId)
{
    const QString role = roleOfPicker(picker);
    if (role.isEmpty())
        co_return std::nullopt;
    kit::Pick<User> p;
    p.setup.title = titleOfPicker(picker);
    p.setup.name = QStringLiteral("staffPicker");
    // The staff's sign-in state and attendance by user id, asked once the members are listed; a
    // member without one (its look-up not answered) shows "—" in each pill and is not refused.
    const bool pills = showsAssignmentPills(picker);
    auto statuses = std::make_shared<std::map<QString, UserAssignmentStatus>>();
    p.load = [businessId, role, pills, statuses](QString, QString,
                                                 QString* error) -> QCoro::Task<std::optional<std::vector<User>>> {
        jsonio::Object query;
        query["businessId"] = jsonio::toJsonString(businessId.trimmed());
        const QStringList roles{role};
        auto request = CheckoutApi::getOrderWorkflowUsers(jsonio::JsonMap(std::move(query)), roles);
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            *error = reply.error()->userMessage();
            co_return std::nullopt;
        }
        std::vector<User> users;
        for (const jsonio::JsonMap& map : CheckoutPayload::readLinkedUsers(reply.data().value_or(jsonio::JsonMap()))) {
            jsonio::ReadStatus status;
            users.push_back(User::fromMap(map.get(), status));
        }
        std::vector<User> found = matching(users, role, QString());
        if (pills) {
            // A reload asks afresh: a rider who signed in meanwhile is no longer refused.
            statuses->clear();
            for (const User& user : found) {
                auto asking = UserAssignmentStatusUtil::getAssignmentStatus(user.id);
                UserAssignmentStatus status = co_await std::move(asking);
                (*statuses)[user.id] = std::move(status);
            }
        }
        co_return found;
    };
    p.setup.matches = [](const kit::ChoiceRow& row, const QString& query) {
        User named;
        named.name = row.title;
        named.role = QStringLiteral("x");
        return !matching({named}, named.role, query).empty();
    };
    p.row = [pills, statuses](const User& user) {
        kit::ChoiceRow row;
        row.key = user.id;
        row.title = user.name.trimmed().isEmpty() ? user.id : user.name;
        row.subtitle = user.phoneNo.trimmed().isEmpty() ? QStringLiteral("—") : user.phoneNo;
        if (pills) {
            const auto found = statuses->find(user.id);
            const UserAssignmentStatus* status = found == statuses->end() ? nullptr : &found->second;
            row.badges = assignmentPills(status);
            row.badgeTones = assignmentPillTones(status);
        }
        return row;
    };
    p.confirm = [picker, statuses](std::vector<User> chosen) -> QCoro::Task<bool> {
        if (chosen.empty())
            co_return true;
        const auto found = statuses->find(chosen.front().id);
        const QString refusal = refusalOf(picker, found == statuses->end() ? nullptr : &found->second);
        if (refusal.isEmpty())
            co_return true;
        fw::toastError(refusal);
        co_return false;
    };
    auto picking = kit::pick(navigator, std::move(p));
    const auto picked = co_await std::move(picking);
    if (!picked || picked->empty())
        co_return std::nullopt;
    co_return picked->front().value;
}
