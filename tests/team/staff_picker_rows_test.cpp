// The staff pickers' rows: only the delivery person's and the order taker's carry the login and
// check-in pills, and each pill reads the member's status, or "—" for a member without one.
#include "app/core/utils/staff_attendance_status.h"
#include "app/modules/staff_pickers/staff_pickers_feature.h"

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
    };
    const Case cases[] = {
        {"no status", std::nullopt, {QStringLiteral("—"), QStringLiteral("—")}},
        {"logged in and checked in",
         UserAssignmentStatus{true, true, QStringLiteral("09:05 AM")},
         {QStringLiteral("Logged in"), QStringLiteral("Check-in: 09:05 AM")}},
        {"neither",
         UserAssignmentStatus{false, false, QString()},
         {QStringLiteral("Not logged in"), QStringLiteral("Not checked in")}},
        {"logged in, not checked in",
         UserAssignmentStatus{true, false, QString()},
         {QStringLiteral("Logged in"), QStringLiteral("Not checked in")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffPickers::assignmentPills(c.status ? &*c.status : nullptr), c.pills) << c.name;
}

} // namespace
