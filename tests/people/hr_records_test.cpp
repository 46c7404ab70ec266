/*
 * Reads staff records from JSON, checks the fields they take or derive, and writes them back with
 * toMap to see that nothing is lost. The reading helpers come in pairs: readOk hands back the
 * record and readError the message of a refused one. Round trips compare the written map with the
 * map of the record read from it, so dates are first brought to one form and derived sums must
 * come out the same twice. A virtual clock is held where a default depends on the current time.
 * The last test covers which document addresses may be opened.
 */
#include "app/base/json/json_write.h"
#include "app/models/attendance.h"
#include "app/models/leave.h"
#include "app/models/payroll.h"
#include "framework/clock.h"
#include "models/model_test_util.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

using modeltest::obj;
using modeltest::readError;
using modeltest::readOk;

using modeltest::dec;

// Fields left out take their defaults, with one exception to the strict kinds tested below: a
// numeric businessId is accepted and kept as text, 42 becoming "42".
TEST(Attendance, MinimalRecordTakesItsDefaults)
{
    // The clock must be in place before the record is read, because a missing createdDate is
    // filled with the current time and is compared for exact equality below.
    fw::ScopedVirtualClock clock;
    const Attendance a = readOk<Attendance>(R"({"id":"a1","businessId":42})");
    EXPECT_EQ(a.status, "Pending");
    EXPECT_TRUE(a.shiftInfo.id.isEmpty());
    EXPECT_TRUE(a.breakTimes.empty());
    EXPECT_EQ(a.overtimeHours, 0);
    EXPECT_FALSE(a.workHours.has_value());
    EXPECT_EQ(a.createdDate, clock->now());
    EXPECT_EQ(a.businessId, "42");
    // Values that are absent are still written, as null, so at() finds the key; leaving the key
    // out would make at() throw.
    const auto m = a.toMap();
    EXPECT_TRUE(m.at("workHours").is_null());
    EXPECT_TRUE(m.at("regularizedDate").is_null());
}

TEST(Attendance, WrongKindsFail)
{
    // Each record has one value of the wrong kind, some of them nested. A shiftHours of 8.0 is
    // refused although it is whole, since the JSON parser keeps it as a double, not an integer. A
    // shift's createdDate is refused as a bare number, yet the round trip below reads it as an
    // object with _seconds.
    for (const char* json :
         {R"({"employeeId":5})", R"({"overtimeHours":1.5})", R"({"breakTimes":["x"]})", R"({"checkIn":"not a date"})",
          R"({"shiftInfo":{"shiftHours":8.0}})", R"({"shiftInfo":{"createdDate":1700000000}})", R"({"workHours":"8"})"})
        EXPECT_FALSE(readError<Attendance>(json).isEmpty()) << json;
}

TEST(Attendance, RoundTripKeepsDatesBreaksAndShift)
{
    // Three date forms are mixed on purpose: ISO text, an object with _seconds, and plain seconds
    // in approvedDate. They must be written in one form, UTC text with milliseconds, so 1746180000
    // becomes 2025-05-02T10:00:00.000Z.
    const char* json = R"({"id":"a1","createdDate":"2025-05-01T08:00:00.000Z","checkIn":"2025-05-01T09:00:00Z",
        "shiftInfo":{"id":"s1","name":"Morning","startTime":"09:00","endTime":"17:00","shiftHours":8,
                     "gracePeriod":10,"createdDate":{"_seconds":1700000000}},
        "breakTimes":[{"breakStart":"2025-05-01T13:00:00Z","breakEnd":"2025-05-01T13:45:00Z","breakType":"Lunch"},
                      {"breakStart":"2025-05-01T15:00:00Z"}],
        "workHours":8,"regularizedDate":"2025-05-02T10:00:00Z","approvedDate":1746180000})";
    const Attendance a = readOk<Attendance>(json);
    EXPECT_EQ(a.workHours, Decimal::fromInt(8));
    EXPECT_TRUE(a.isCheckedIn());
    ASSERT_EQ(a.breakTimes.size(), 2u);
    EXPECT_EQ(a.breakTimes[0].breakDuration(), std::chrono::minutes(45));
    // The second break has a start but no end, so its duration is absent and not zero; a caller
    // that adds up breaks has to check for that.
    EXPECT_FALSE(a.breakTimes[1].breakDuration().has_value());
    const auto m = a.toMap();
    EXPECT_EQ(m.at("regularizedDate").as_string(), "2025-05-02T10:00:00.000Z");
    EXPECT_EQ(m.at("approvedDate").as_string(), "2025-05-02T10:00:00.000Z");
    EXPECT_EQ(m.at("shiftInfo").as_object().at("createdDate").as_string(), "2023-11-14T22:13:20.000Z");
    // The first map was written from mixed date forms, so it can't be compared with the input
    // text. Reading it again and writing once more shows that the written form is stable, and the
    // shift's date is also compared as a moment.
    const Attendance back = readOk<Attendance>(m);
    EXPECT_EQ(back.toMap(), m);
    EXPECT_EQ(back.shiftInfo.createdDate, a.shiftInfo.createdDate);
}

// Counts lose their fraction toward zero: 12.9 gives 12 and -3.5 gives -3, where rounding down
// would give -4. A number inside a string is still refused.
TEST(Attendance, HrStatsTruncateNumbers)
{
    const auto s = readOk<HrAttendanceStats>(R"({"present":12.9,"late":-3.5})");
    EXPECT_EQ(s.present, 12);
    EXPECT_EQ(s.late, -3);
    EXPECT_EQ(s.onLeave, 0);
    EXPECT_FALSE(readError<HrAttendanceStats>(R"({"absent":"2"})").isEmpty());
}

// The balance is total plus carried forward, less used and pending: 20 + 2 - 5 - 3 = 14, and the
// 99 in the record is ignored. The second case comes to 5 - 4 - 3 = -2 and is held at 0; the third
// shows that half days survive.
TEST(Leave, AvailableDaysAreDerivedAndNeverNegative)
{
    struct Case {
        const char* json;
        const char* available;
    } const cases[] = {
        {R"({"totalLeaves":20,"carryForwardLeaves":2,"usedLeaves":5,"pendingLeaves":3,"availableLeaves":99})", "14"},
        {R"({"totalLeaves":5,"usedLeaves":4,"pendingLeaves":3})", "0"},
        {R"({"totalLeaves":10,"usedLeaves":2.5})", "7.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readOk<LeaveBalance>(c.json).availableLeaves, dec(c.available)) << c.json;
}

TEST(Leave, BalanceDefaultsAndStrictness)
{
    fw::ScopedVirtualClock clock;
    const LeaveBalance b = readOk<LeaveBalance>("{}");
    // The default year is taken from local time, which near New Year can differ from the year in
    // UTC, so the expectation converts the held clock's time in the same way.
    EXPECT_EQ(b.year, clock->now().toLocalTime().date().year());
    EXPECT_EQ(b.accrualFrequency, "Monthly");
    EXPECT_FALSE(readError<LeaveBalance>(R"({"totalLeaves":"12"})").isEmpty());
    EXPECT_EQ(readOk<LeaveBalance>(R"({"totalLeaves":12})").totalLeaves, Decimal::fromInt(12));
    // A null that was read and a key that was never given are written alike: note and resetDate
    // both come back as null.
    const auto m = readOk<LeaveBalance>(R"({"note":null,"accrualStartDate":"2025-01-01T00:00:00Z"})").toMap();
    EXPECT_TRUE(m.at("note").is_null());
    EXPECT_EQ(m.at("accrualStartDate").as_string(), "2025-01-01T00:00:00.000Z");
    EXPECT_TRUE(m.at("resetDate").is_null());
}

TEST(Leave, RequestReadingAndWriting)
{
    // A missing status and an empty one are kept apart. The default applies when the key is
    // absent, while empty() starts with no status at all.
    EXPECT_EQ(readOk<LeaveRequest>("{}").status, QStringLiteral("Pending")) << "no status: the decision name";
    EXPECT_EQ(readOk<LeaveRequest>(R"({"status":""})").status, QString()) << "an empty one stays empty";
    EXPECT_TRUE(LeaveRequest::empty().status.isEmpty());
    EXPECT_FALSE(readError<LeaveRequest>(R"({"leaveDays":1.5})").isEmpty());
    EXPECT_FALSE(readError<LeaveRequest>(R"({"approvers":["u1",2]})").isEmpty());
    // A null list reads as an empty one, but a list holding one entry of the wrong kind fails the
    // whole record, as the number 2 among the approvers does above.
    EXPECT_TRUE(readOk<LeaveRequest>(R"({"approvers":null})").approvers.isEmpty());
    // The offset is applied when the date is written: 04:05:06 at +05:00 is 23:05:06 UTC on the
    // day before, so the calendar date changes too.
    const LeaveRequest r = readOk<LeaveRequest>(R"({"status":"Approved","approvedDate":"2025-02-03T04:05:06+05:00"})");
    const auto m = r.toMap();
    EXPECT_EQ(m.at("approvedDate").as_string(), "2025-02-02T23:05:06.000Z");
    EXPECT_EQ(m.at("status").as_string(), "Approved") << "written back as read";
    EXPECT_TRUE(m.at("attachmentUrl").is_null());
    // The two statistics treat fractions differently: averageLeaveDays is a decimal, while
    // approved is a count and 3.9 is cut to 3.
    const auto stats = readOk<HrLeaveStats>(R"({"averageLeaveDays":2,"approved":3.9})");
    EXPECT_EQ(stats.averageLeaveDays, Decimal::fromInt(2));
    EXPECT_EQ(stats.approved, 3);
    EXPECT_EQ(stats.pending, 0);
}

// The two status checks differ over spaces. A leave status matches after trimming, so " approved "
// counts as approved, while " PAID " doesn't count as paid. In both records the text itself is
// kept untouched, spaces included.
TEST(StatusFilters, CompareWithoutRegardToLetterCase)
{
    const char* leaveStatuses[] = {"APPROVED", "Approved", " approved "};
    for (const char* s : leaveStatuses) {
        // The status is pasted into the JSON text without escaping, so a value added to the list
        // can't hold a quote or a backslash.
        const LeaveRequest r = readOk<LeaveRequest>(obj((std::string(R"({"status":")") + s + "\"}").c_str()));
        EXPECT_TRUE(LeaveStatus::matches(r.status, QStringLiteral("Approved"))) << s;
        EXPECT_FALSE(LeaveStatus::matches(r.status, LeaveStatus::Rejected)) << s;
        EXPECT_EQ(r.toMap().at("status").as_string(), s) << "written back as read";
    }
    // A payroll's status is kept and sent back exactly as it came; paid is told apart from the
    // other states without regard to letter case only.
    struct PayrollCase {
        const char* status;
        bool paid;
    } const payrollStatuses[] = {{"PAID", true}, {"Paid", true}, {"paid", true}, {" PAID ", false}, {"PENDING", false}, {"", false}};
    for (const auto& c : payrollStatuses) {
        const Payroll p = readOk<Payroll>(obj((std::string(R"({"paidStatus":")") + c.status + "\"}").c_str()));
        EXPECT_EQ(p.paidStatus, QString::fromLatin1(c.status)) << c.status;
        EXPECT_EQ(p.isPaid(), c.paid) << c.status;
        EXPECT_EQ(p.toMap().at("paidStatus").as_string(), c.status) << "written back as read";
    }
}

// The gross adds the pay items and the net takes off the deductions: 30000 + 2000 + 5000 + 1000 +
// 500 = 38500, less 1500 + 1800 + 1200 leaves 34000. The 1 and 2 sent as grossSalary and netSalary
// are overridden. In the second case 1000 - 1100 is held at 0, and in the third overtimeHours
// without overtimePay adds nothing.
TEST(Payroll, GrossAndNetAreDerivedOnReading)
{
    struct Case {
        const char* json;
        const char* gross;
        const char* net;
    } const cases[] = {
        {R"({"basicSalary":30000,"allowances":2000,"hra":5000,"bonuses":1000,"overtimePay":500,
            "tax":1500,"providentFund":1800,"loanDeduction":1200,"grossSalary":1,"netSalary":2})",
         "38500", "34000"},
        {R"({"basicSalary":1000,"deductions":600,"advanceDeduction":500})", "1000", "0"},
        {R"({"basicSalary":1000,"overtimeHours":10})", "1000", "1000"},
        {R"({"basicSalary":1000.5,"da":0.25,"esi":0.5})", "1000.75", "1000.25"},
    };
    for (const auto& c : cases) {
        const Payroll p = readOk<Payroll>(c.json);
        // Equality is exact, with no tolerance, which works because amounts are decimals: 1000.5 +
        // 0.25 - 0.5 must be 1000.25 to the last digit.
        EXPECT_EQ(p.grossSalary, dec(c.gross)) << c.json;
        EXPECT_EQ(p.netSalary, dec(c.net)) << c.json;
    }
    // Working out the net on an empty record gives zero and leaves the status empty, so the
    // calculation may run before any amount is entered.
    Payroll empty = Payroll::empty();
    empty.calculateNetSalary();
    EXPECT_TRUE(empty.netSalary.isZero());
    EXPECT_TRUE(empty.paidStatus.isEmpty());
}

TEST(Payroll, StrictKindsAndRoundTrip)
{
    // Money must come as a JSON number and day counts as integers, so 26.0 is refused. The check
    // reaches into the components too: one amount given as a string fails the whole payroll.
    EXPECT_FALSE(readError<Payroll>(R"({"basicSalary":"30000"})").isEmpty());
    EXPECT_FALSE(readError<Payroll>(R"({"workingDays":26.0})").isEmpty());
    EXPECT_FALSE(readError<Payroll>(R"({"components":[{"amount":"5"}]})").isEmpty());
    const Payroll p = readOk<Payroll>(R"({"id":"p1","basicSalary":30000,"salaryMonth":"2025-03-01T00:00:00Z",
        "components":[{"id":"c1","componentType":"EARNING","componentName":"Fuel","amount":1200.5,"orderIndex":2}],
        "payslipUrl":"https://files.example.com/p1.pdf","paymentDate":null})");
    const auto m = p.toMap();
    // Reading derives the gross and net afresh, so this also shows that the totals already in the
    // map agree with what a second reading works out.
    EXPECT_EQ(readOk<Payroll>(m).toMap(), m);
    EXPECT_TRUE(m.at("paymentDate").is_null());
    EXPECT_EQ(p.components.at(0).amount, dec("1200.5"));
    // No components are written as an empty array, unlike an absent date or note, which becomes
    // null.
    EXPECT_TRUE(readOk<Payroll>("{}").toMap().at("components").as_array().empty());
}

// The keys of a written map in their order.
std::vector<std::string> keysOf(const jsonio::Object& m)
{
    // A JSON object is walked in the order its keys were inserted, so this list shows the order in
    // which toMap wrote them. The keys are copied into strings and don't depend on the map staying
    // alive.
    std::vector<std::string> keys;
    for (const auto& kv : m)
        keys.emplace_back(kv.key());
    return keys;
}

// Comparing two JSON objects ignores the order of their keys, so the round trips alone wouldn't
// notice a moved key. Each record is therefore also checked against its full list, and a key that
// is added, dropped, renamed or moved fails the test.
TEST(StaffRecords, WrittenMapsReadBackWholeWithTheirKeysInOrder)
{
    fw::ScopedVirtualClock clock;
    const Attendance a = readOk<Attendance>(R"({"id":"a1","createdDate":"2025-03-01T08:00:00Z","employeeId":"e1",
        "checkIn":"2025-03-01T09:00:00Z","shiftInfo":{"id":"s1","name":"Morning","startTime":"09:00","endTime":"17:00",
        "shiftHours":8,"gracePeriod":10,"createdDate":"2025-01-01T00:00:00Z","businessId":"b1"},
        "isLate":true,"overtimeHours":2,"attendanceDate":"20250301","status":"Present",
        "breakTimes":[{"breakStart":"2025-03-01T12:00:00Z","breakEnd":"2025-03-01T12:30:00Z","breakType":"Lunch"}],
        "businessId":7,"workHours":7.5,"approvedBy":"m1"})");
    const auto am = a.toMap();
    EXPECT_EQ(readOk<Attendance>(am).toMap(), am);
    EXPECT_EQ(am.at("businessId").as_string(), "7");
    EXPECT_EQ(am.at("shiftInfo").as_object().at("name").as_string(), "Morning");
    EXPECT_EQ(am.at("breakTimes").as_array().at(0).as_object().at("breakType").as_string(), "Lunch");
    // The list holds fields the input never gave, such as employeeName and checkOut: a record is
    // written with its full set of keys, whatever was read.
    EXPECT_EQ(keysOf(am),
              (std::vector<std::string>{"id",
                                        "createdDate",
                                        "employeeId",
                                        "employeeName",
                                        "checkIn",
                                        "checkOut",
                                        "shiftInfo",
                                        "isLate",
                                        "isAbsent",
                                        "isOvertime",
                                        "overtimeHours",
                                        "attendanceDate",
                                        "status",
                                        "note",
                                        "checkInLocation",
                                        "checkOutLocation",
                                        "checkInPhoto",
                                        "checkOutPhoto",
                                        "breakTimes",
                                        "isRegularized",
                                        "regularizationReason",
                                        "regularizedBy",
                                        "regularizedDate",
                                        "businessId",
                                        "workHours",
                                        "approvedBy",
                                        "approvedDate"}));
    EXPECT_EQ(keysOf(am.at("shiftInfo").as_object()),
              (std::vector<std::string>{"id", "createdDate", "name", "startTime", "endTime", "shiftHours", "gracePeriod",
                                        "businessId"}));

    // The record names 2024 as its year, which must win over the clock's default. It gives no
    // availableLeaves, so that value is derived as 12 - 2.5 = 9.5 and has to come out the same
    // when the written map is read.
    const LeaveBalance b = readOk<LeaveBalance>(R"({"id":"l1","employeeId":"e1","businessId":3,"leaveType":"Sick",
        "totalLeaves":12,"usedLeaves":2.5,"accrualRate":1,"year":2024,"resetDate":"2025-01-01T00:00:00Z","note":"n"})");
    const auto bm = b.toMap();
    EXPECT_EQ(readOk<LeaveBalance>(bm).toMap(), bm);
    EXPECT_EQ(bm.at("year").as_int64(), 2024);
    EXPECT_EQ(keysOf(bm),
              (std::vector<std::string>{"id",
                                        "createdDate",
                                        "employeeId",
                                        "employeeName",
                                        "businessId",
                                        "leaveType",
                                        "totalLeaves",
                                        "usedLeaves",
                                        "pendingLeaves",
                                        "availableLeaves",
                                        "carryForwardLeaves",
                                        "accrualStartDate",
                                        "accrualEndDate",
                                        "accrualRate",
                                        "accrualFrequency",
                                        "year",
                                        "resetDate",
                                        "note",
                                        "lastUpdated",
                                        "updatedBy"}));

    // The status is lower case here, so the check below would catch a reader that turned it into
    // the decision name "Approved".
    const LeaveRequest q = readOk<LeaveRequest>(R"({"id":"r1","businessId":"b1","employeeId":"e1","leaveType":"Casual",
        "startDate":"2025-03-03T00:00:00Z","endDate":"2025-03-04T00:00:00Z","status":"approved","leaveDays":2,
        "approvers":["m1","m2"],"currentApprovalLevel":1,"isHalfDay":true,"halfDayType":"First"})");
    const auto qm = q.toMap();
    EXPECT_EQ(readOk<LeaveRequest>(qm).toMap(), qm);
    EXPECT_EQ(qm.at("status").as_string(), "approved") << "the status goes back as it was read";
    EXPECT_EQ(keysOf(qm),
              (std::vector<std::string>{
                  "id",         "businessId",   "employeeId",      "employeeName",     "leaveType",    "startDate",
                  "endDate",    "reason",       "status",          "leaveDays",        "createdDate",  "note",
                  "approvedBy", "approvedDate", "rejectionReason", "attachmentUrl",    "approvers",    "currentApprovalLevel",
                  "isHalfDay",  "halfDayType",  "isCarryForward",  "emergencyContact", "handoverNotes"}));

    const Payroll p = readOk<Payroll>(R"({"id":"p1","paidStatus":"Paid","basicSalary":100,
        "components":[{"id":"c1","amount":5,"isTaxable":true,"description":"d"}]})");
    const auto pm = p.toMap();
    // The two totals are not neighbours: netSalary follows tax, while grossSalary comes much
    // later, after reimbursement. A new field needs its place in this list as well as in toMap.
    EXPECT_EQ(keysOf(pm),
              (std::vector<std::string>{"id",
                                        "employeeId",
                                        "employeeName",
                                        "basicSalary",
                                        "overtimeHours",
                                        "overtimePay",
                                        "bonuses",
                                        "deductions",
                                        "tax",
                                        "netSalary",
                                        "salaryMonth",
                                        "createdDate",
                                        "paidStatus",
                                        "businessId",
                                        "allowances",
                                        "hra",
                                        "da",
                                        "ta",
                                        "medicalAllowance",
                                        "providentFund",
                                        "esi",
                                        "tds",
                                        "professionalTax",
                                        "loanDeduction",
                                        "advanceDeduction",
                                        "reimbursement",
                                        "grossSalary",
                                        "paymentDate",
                                        "paymentMethod",
                                        "transactionId",
                                        "payslipUrl",
                                        "approvedBy",
                                        "approvedDate",
                                        "note",
                                        "components",
                                        "workingDays",
                                        "presentDays",
                                        "absentDays"}));
    // The component was read with four fields and is written with seven; its type, name and order
    // index appear although they were not given.
    EXPECT_EQ(
        keysOf(pm.at("components").as_array().at(0).as_object()),
        (std::vector<std::string>{"id", "componentType", "componentName", "amount", "description", "isTaxable", "orderIndex"}));
}

TEST(RecordLinks, OnlyHttpsAddressesOpen)
{
    struct Case {
        const char* address;
        bool opens;
    } const cases[] = {
        {"https://files.example.com/p1.pdf", true},
        {"HTTPS://files.example.com/a", true},
        {"http://files.example.com/p1.pdf", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/home/user/p1.pdf", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EmployeeDocument d;
        d.documentUrl = QString::fromLatin1(c.address);
        // A refused address shows up as an empty URL and not as an error, so a caller has to test
        // for emptiness before opening it.
        EXPECT_EQ(!d.openableDocumentUrl().isEmpty(), c.opens) << c.address;
    }
    // An empty document already has the status Pending, unlike an empty leave request or payroll,
    // whose status is blank. With no type set, the displayed type falls back to "Document".
    EXPECT_EQ(EmployeeDocument::empty().status, "Pending");
    EXPECT_EQ(EmployeeDocument::empty().displayType(), "Document");
}

} // namespace
