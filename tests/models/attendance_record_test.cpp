// One working day of one employee as the back end holds it: the defaults a missing key takes, the
// strict types that make the whole record unreadable, the moments read from text, seconds maps and
// epoch numbers, and every key written back in its order, absent values as null.
#include "app/models/attendance.h"
#include "models/model_test_util.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace attendance_record_test {

using modeltest::readError;
using modeltest::readOk;

// Parses the expected moments. The trailing Z in the text makes the result UTC, and a malformed
// text would give an invalid QDateTime instead of an error, so a row's text must be valid ISO.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

TEST(AttendanceRecord, MissingKeysTakeTheirDefaults)
{
    // The clock has to be in place before the record is read: a missing createdDate is filled with
    // the current moment, and the checks compare it for exact equality with clock->now().
    fw::ScopedVirtualClock clock;
    const Attendance a = readOk<Attendance>(R"({"id":"a1","employeeId":"e1"})");
    EXPECT_EQ(a.status, QStringLiteral("Pending"));
    EXPECT_EQ(a.createdDate, clock->now());
    EXPECT_TRUE(a.breakTimes.empty());
    EXPECT_EQ(a.shiftInfo.id, QString()) << "a blank shift";
    EXPECT_EQ(a.shiftInfo.shiftHours, 0);
    EXPECT_EQ(a.shiftInfo.createdDate, clock->now());
    // Absent optional values stay unset and are not turned into a zero, so an unknown check-in or
    // working time can be told from a real one.
    EXPECT_FALSE(a.checkIn.has_value());
    EXPECT_FALSE(a.workHours.has_value());
    EXPECT_FALSE(a.isLate || a.isAbsent || a.isOvertime || a.isRegularized);
    EXPECT_EQ(a.overtimeHours, 0);
    EXPECT_EQ(a.note, QString());

    // empty() gives the same status and creation moment as reading a record without those keys.
    const Attendance blank = Attendance::empty();
    EXPECT_EQ(blank.status, QStringLiteral("Pending"));
    EXPECT_EQ(blank.createdDate, clock->now());
    EXPECT_TRUE(blank.id.isEmpty());
}

TEST(AttendanceRecord, MomentsAndNumbersAsTheyCome)
{
    struct Row {
        const char* name;
        const char* json;
        const char* createdDate;
        double workHours;
    };
    // The rows name one moment: 1740823200 seconds is 2025-03-01 10:00 UTC. A plain number is
    // taken as seconds or milliseconds by its size, so 1740823200 counts as seconds while
    // 1740823200000 counts as milliseconds. workHours takes whole and fractional numbers alike.
    const Row rows[] = {
        {"ISO text", R"({"createdDate":"2025-03-01T10:00:00.000Z","workHours":7.75})", "2025-03-01T10:00:00.000Z", 7.75},
        {"a seconds map", R"({"createdDate":{"_seconds":1740823200},"workHours":8})", "2025-03-01T10:00:00.000Z", 8.0},
        {"a seconds map named plainly", R"({"createdDate":{"seconds":1740823200},"workHours":8})", "2025-03-01T10:00:00.000Z", 8.0},
        {"epoch seconds", R"({"createdDate":1740823200,"workHours":0.5})", "2025-03-01T10:00:00.000Z", 0.5},
        {"epoch milliseconds above 10^12", R"({"createdDate":1740823200000,"workHours":8})", "2025-03-01T10:00:00.000Z", 8.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Attendance a = readOk<Attendance>(r.json);
        EXPECT_EQ(a.createdDate, utc(r.createdDate));
        ASSERT_TRUE(a.workHours.has_value());
        EXPECT_DOUBLE_EQ(a.workHours->toDouble(), r.workHours);
    }
    // The business id of another type is read as its text.
    EXPECT_EQ(readOk<Attendance>(R"({"businessId":42})").businessId, QStringLiteral("42"));
}

TEST(AttendanceRecord, AValueOfTheWrongTypeMakesTheWholeRecordUnreadable)
{
    // Nothing here is converted to fit: the text "8" is no number, "true" is no flag and 1.5 is no
    // whole count of overtime hours, although workHours takes fractions. The refused value may sit
    // in the shift or inside a break; the whole record still fails.
    const char* refused[] = {
        R"({"overtimeHours":1.5})",
        R"({"workHours":"8"})",
        R"({"isLate":"true"})",
        R"({"employeeName":5})",
        R"({"shiftInfo":"morning"})",
        R"({"shiftInfo":{"shiftHours":8.5}})",
        R"({"shiftInfo":{"createdDate":1740823200}})", // a shift's date is never an epoch number
        R"({"breakTimes":{"breakType":"Tea"}})",
        R"({"breakTimes":[{"breakType":7}]})",
        R"({"checkIn":"soon"})",
    };
    for (const char* json : refused)
        EXPECT_FALSE(readError<Attendance>(json).isEmpty()) << json;
    // The same shift date is readable as a seconds map, so the refusal above comes from the bare
    // number and not from the field.
    EXPECT_TRUE(readError<Attendance>(R"({"shiftInfo":{"createdDate":{"_seconds":1740823200},"gracePeriod":10}})").isEmpty());
}

TEST(AttendanceRecord, EveryKeyIsWrittenInOrderAndWhatWasReadGoesBackUnchanged)
{
    fw::ScopedVirtualClock clock;
    const Attendance a = readOk<Attendance>(R"({
        "id":"a1","employeeId":"e1","checkIn":"2026-12-20T04:00:00.000Z",
        "regularizedDate":"2026-12-21T05:00:00.000Z","regularizedBy":"mgr","approvedDate":"2026-12-22T06:00:00.000Z",
        "approvedBy":"boss","breakTimes":[{"breakStart":"2026-12-20T07:00:00.000Z","breakEnd":"2026-12-20T07:30:00.000Z",
        "breakType":"Lunch","note":""}]})");
    const jsonio::Object map = a.toMap();
    std::vector<std::string> keys;
    // Boost.JSON walks an object in insertion order, so the collected keys show the order in which
    // toMap wrote them.
    for (const auto& kv : map)
        keys.emplace_back(kv.key());
    const std::vector<std::string> order = {
        "id", "createdDate", "employeeId", "employeeName", "checkIn", "checkOut", "shiftInfo", "isLate", "isAbsent",
        "isOvertime", "overtimeHours", "attendanceDate", "status", "note", "checkInLocation", "checkOutLocation",
        "checkInPhoto", "checkOutPhoto", "breakTimes", "isRegularized", "regularizationReason", "regularizedBy",
        "regularizedDate", "businessId", "workHours", "approvedBy", "approvedDate"};
    EXPECT_EQ(keys, order);
    EXPECT_TRUE(map.at("checkOut").is_null());
    EXPECT_TRUE(map.at("workHours").is_null());
    EXPECT_EQ(map.at("regularizedDate"), "2026-12-21T05:00:00.000Z");
    EXPECT_EQ(map.at("approvedDate"), "2026-12-22T06:00:00.000Z");
    EXPECT_EQ(map.at("approvedBy"), "boss");
    // The input names no shift, yet a blank one is written as a full object with its own fixed key
    // order, not as null.
    const auto& shift = map.at("shiftInfo").as_object();
    std::vector<std::string> shiftKeys;
    for (const auto& kv : shift)
        shiftKeys.emplace_back(kv.key());
    EXPECT_EQ(shiftKeys, (std::vector<std::string>{"id", "createdDate", "name", "startTime", "endTime", "shiftHours",
                                                   "gracePeriod", "businessId"}));
    const auto& breaks = map.at("breakTimes").as_array();
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].at("breakType"), "Lunch");
    ASSERT_TRUE(a.breakTimes[0].breakDuration().has_value());
    // From 07:00 to 07:30 is 30 * 60 * 1000 = 1,800,000, so the duration counts milliseconds. A
    // break without a start and an end has no duration, which differs from one of zero length.
    EXPECT_EQ(a.breakTimes[0].breakDuration()->count(), 30 * 60 * 1000);
    EXPECT_FALSE(BreakTime{}.breakDuration().has_value());
    // Read back, the map gives the same record.
    EXPECT_EQ(boost::json::serialize(readOk<Attendance>(map).toMap()), boost::json::serialize(map));
}

} // namespace attendance_record_test
