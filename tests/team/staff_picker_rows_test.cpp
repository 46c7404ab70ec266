// The staff pickers' rows: only the delivery person's and the order taker's carry the login and
// check-in pills, and each pill reads the member's status, or "—" for a member without one, in
// green for a yes, red for a no and the neutral colour without a status; and only a rider or an
// order taker not both signed in and checked in is refused when chosen. Each picker offers to add
// a member of its role, and a member so added is chosen at once only where no status is asked, or
// once signed in and on shift.
#include "app/core/utils/staff_attendance_status.h"
#include "app/modules/staff_pickers/staff_pickers_feature.h"
#include "app/theme/app_colors.h"

#include <gtest/gtest.h>

namespace {

TEST(StaffPickerRows, OnlyTheDeliveryAndOrderTakerPickersShowThePills)
{
    const std::pair<const char*, bool> pickers[] = {{"selectDeliveryPerson", true},
                                                    {"selectOrderTakerPerson", true},
                                                    {"selectPackagingPerson", false},
                                                    {"selectPreparingPerson", false},
                                                    {"selectSomeoneElse", false}};
    for (const auto& [picker, pills] : pickers)
        EXPECT_EQ(StaffPickers::showsAssignmentPills(QString::fromLatin1(picker)), pills) << picker;
}

TEST(StaffPickerRows, EachPillReadsTheStatusOrADashWithoutOne)
{
    struct Case {
        const char* name;
        std::optional<UserAssignmentStatus> status;
        QStringList pills;
        std::vector<BadgeTone> tones;
    };
    const Case cases[] = {
        {"no status", std::nullopt, {QStringLiteral("—"), QStringLiteral("—")}, {BadgeTone::neutral, BadgeTone::neutral}},
        {"logged in and checked in",
         UserAssignmentStatus{true, true, QStringLiteral("09:05 AM")},
         {QStringLiteral("Logged in"), QStringLiteral("Check-in: 09:05 AM")},
         {BadgeTone::success, BadgeTone::success}},
        {"neither",
         UserAssignmentStatus{false, false, QString()},
         {QStringLiteral("Not logged in"), QStringLiteral("Not checked in")},
         {BadgeTone::danger, BadgeTone::danger}},
        {"logged in, not checked in",
         UserAssignmentStatus{true, false, QString()},
         {QStringLiteral("Logged in"), QStringLiteral("Not checked in")},
         {BadgeTone::success, BadgeTone::danger}},
    };
    for (const Case& c : cases) {
        const UserAssignmentStatus* status = c.status ? &*c.status : nullptr;
        EXPECT_EQ(StaffPickers::assignmentPills(status), c.pills) << c.name;
        EXPECT_EQ(StaffPickers::assignmentPillTones(status), c.tones) << c.name;
    }
}

TEST(StaffPickerRows, OnlyARiderOrAnOrderTakerNotSignedInAndOnShiftIsRefused)
{
    const QString rider = QStringLiteral("Rider must be logged in and checked in to receive orders.");
    const QString taker = QStringLiteral("Order taker must be logged in and checked in.");
    const UserAssignmentStatus both{true, true, QStringLiteral("09:05 AM")};
    const UserAssignmentStatus signedInOnly{true, false, QString()};
    const UserAssignmentStatus onShiftOnly{false, true, QStringLiteral("09:05 AM")};
    const UserAssignmentStatus neither{false, false, QString()};
    struct Case {
        const char* picker;
        const UserAssignmentStatus* status;
        QString refusal;
    };
    const Case cases[] = {
        {"selectDeliveryPerson", &both, {}},
        {"selectDeliveryPerson", &signedInOnly, rider},
        {"selectDeliveryPerson", &onShiftOnly, rider},
        {"selectDeliveryPerson", &neither, rider},
        // Not asked yet: the choice is not held up.
        {"selectDeliveryPerson", nullptr, {}},
        {"selectOrderTakerPerson", &both, {}},
        {"selectOrderTakerPerson", &signedInOnly, taker},
        {"selectOrderTakerPerson", &neither, taker},
        {"selectOrderTakerPerson", nullptr, {}},
        // The kitchen's and the packing staff's attendance is not asked of them.
        {"selectPreparingPerson", &neither, {}},
        {"selectPackagingPerson", &neither, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffPickers::refusalOf(QString::fromLatin1(c.picker), c.status), c.refusal)
            << c.picker << " " << (c.status ? c.status->isLoggedIn : -1) << (c.status ? c.status->isCheckedIn : -1);
}

TEST(StaffPickerRows, EachPickerAddsItsOwnRoleAndChoosesTheNewcomerOnlyWhereTheRuleLets)
{
    const struct {
        const char* picker;
        const char* entry;
    } entries[] = {{"selectDeliveryPerson", "Add New Delivery Person"},
                   {"selectOrderTakerPerson", "Add New Order Taker"},
                   {"selectPackagingPerson", "Add New Packaging Person"},
                   {"selectPreparingPerson", "Add New Preparing Person"},
                   {"selectSomeoneElse", ""}};
    for (const auto& e : entries)
        EXPECT_EQ(StaffPickers::addNewTextOf(QString::fromLatin1(e.picker)), QString::fromLatin1(e.entry)) << e.picker;

    const UserAssignmentStatus both{true, true, QStringLiteral("09:05 AM")};
    const UserAssignmentStatus signedInOnly{true, false, QString()};
    const UserAssignmentStatus neither{false, false, QString()};
    const struct {
        const char* picker;
        const UserAssignmentStatus* status;
        bool chosen;
    } cases[] = {
        {"selectDeliveryPerson", &both, true},
        {"selectDeliveryPerson", &signedInOnly, false},
        {"selectDeliveryPerson", &neither, false},
        // Unlike Select, a status not known yet does not let the newcomer be chosen.
        {"selectDeliveryPerson", nullptr, false},
        {"selectOrderTakerPerson", &both, true},
        {"selectOrderTakerPerson", &neither, false},
        {"selectOrderTakerPerson", nullptr, false},
        {"selectPackagingPerson", nullptr, true},
        {"selectPreparingPerson", &neither, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaffPickers::choosesNewcomer(QString::fromLatin1(c.picker), c.status), c.chosen)
            << c.picker << " " << (c.status ? c.status->isLoggedIn : -1) << (c.status ? c.status->isCheckedIn : -1);
}

} // namespace
