/*
 * Checks the attendance, payroll, employee and leave lists, which share one layout: a title row,
 * the generated date, a blank row, the headings, then one row per person or record. Each list has
 * a CSV writer and a workbook writer with the same signature, so one table-driven test can run
 * them all. The rows come from JSON text, and the date is passed in, which keeps the expected
 * output fixed.
 */
#include "app/core/export/report_export_service.h"

#include "xlsx_probe.h"

#include <gtest/gtest.h>

namespace {

const QDate kPeopleToday(2025, 3, 14);
const QString kPeopleBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");

// Turns each JSON text into one row, keeping the order given. A text that is not a JSON object
// throws, so a typing error in a fixture stops the test at once.
std::vector<jsonio::Object> peopleRows(std::initializer_list<const char*> json)
{
    std::vector<jsonio::Object> out;
    for (const char* row : json)
        out.push_back(boost::json::parse(row).as_object());
    return out;
}

// Shows the default for each missing key: the check-in, check-out and work hours columns get "-",
// the late and overtime columns get "No", and name, date and status stay empty. An empty object is
// still written as a row, ",,-,-,,No,No,-".
TEST(PeopleListExport, AttendanceCsvMatchesTheGoldenBytesWithDefaultsForMissingKeys)
{
    const auto rows = peopleRows({
        R"({"employeeName": "Sara, Khan", "attendanceDate": "Mar 3, 2025", "checkIn": "09:05 AM", "checkOut": "05:30 PM",
            "status": "Present", "isLate": "Yes", "isOvertime": "No", "workHours": "8h 25m"})",
        R"({"employeeName": "=Ali", "attendanceDate": "Mar 3, 2025", "status": "Absent"})",
        R"({})",
    });
    const auto bytes = ReportExportService::exportAttendanceToCsv(kPeopleBusiness, rows, kPeopleToday);
    ASSERT_TRUE(bytes.ok());
    // The last row has no line break after it, so a writer that ended each row with one would fail
    // here. The name with a comma is quoted, and the one starting with "=" gets a leading
    // apostrophe.
    EXPECT_EQ(bytes.bytes,
              QByteArray("Attendance Report,\"Caf\xc3\xa9 Nour, Lahore\"\r\n"
                         "Generated,\"Mar 14, 2025\"\r\n"
                         "\r\n"
                         "Employee,Date,Check In,Check Out,Status,Late,Overtime,Work Hours\r\n"
                         "\"Sara, Khan\",\"Mar 3, 2025\",09:05 AM,05:30 PM,Present,Yes,No,8h 25m\r\n"
                         "'=Ali,\"Mar 3, 2025\",-,-,Absent,No,No,-\r\n"
                         ",,-,-,,No,No,-"));
}

// Every list of the family: its writers, title, sheet, title span, headings, and the cells of
// one row whose last key is missing and whose number is written as text.
TEST(PeopleListExport, EachListWritesItsOwnTitleSheetAndColumnsAsText)
{
    using Writer = report_export::ExportBytes (*)(const QString&, const std::vector<jsonio::Object>&, const QDate&);
    // The writers are plain function pointers, so a changed parameter list in one of them stops
    // this table from compiling. In the cells, a phone number starting with "+" gets an apostrophe
    // like a name starting with "=", and the number 22 comes out as the text "22". Missing keys
    // leave empty cells except in attendance, which has its own defaults.
    const struct {
        const char* name;
        Writer csv;
        Writer excel;
        const char* title;
        const char* sheet;
        const char* merge;
        const char* row;
        QByteArray headings;
        QByteArray cells;
        const char* lastRef; // the row's last cell in the workbook
        const char* lastValue;
    } lists[] = {
        {"attendance", ReportExportService::exportAttendanceToCsv, ReportExportService::exportAttendanceToExcel,
         "Attendance Report", "Attendance", "A1:I1", R"({"employeeName": "Sara", "status": "Present", "isLate": "Yes"})",
         "Employee,Date,Check In,Check Out,Status,Late,Overtime,Work Hours", "Sara,,-,-,Present,Yes,No,-", "H5", "-"},
        {"payroll", ReportExportService::exportPayrollToCsv, ReportExportService::exportPayrollToExcel, "Payroll Report",
         "Payroll", "A1:I1",
         R"({"employeeName": "Sara", "salaryMonth": "March 2025", "basicSalary": "Rs. 50,000", "netSalary": "Rs. 48,000",
             "workingDays": 22})",
         "Employee,Month,Basic Salary,Gross Salary,Deductions,Net Salary,Status,Working Days,Present Days",
         "Sara,March 2025,\"Rs. 50,000\",,,\"Rs. 48,000\",,22,", "H5", "22"},
        {"employees", ReportExportService::exportEmployeesToCsv, ReportExportService::exportEmployeesToExcel, "Employee Report",
         "Employees", "A1:H1", R"({"name": "Sara", "email": "s@example.com", "phoneNo": "+923001234567", "role": "Cashier"})",
         "Name,Email,Phone,Department,Role,Status,Created Date", "Sara,s@example.com,'+923001234567,,Cashier,,", "E5", "Cashier"},
        {"leaves", ReportExportService::exportLeavesToCsv, ReportExportService::exportLeavesToExcel, "Leave Report", "Leaves",
         "A1:H1", R"({"employeeName": "Sara", "leaveType": "Sick", "leaveDays": 2, "reason": "Flu"})",
         "Employee,Leave Type,Start Date,End Date,Days,Status,Reason,Created Date", "Sara,Sick,,,2,,Flu,", "G5", "Flu"},
    };
    for (const auto& list : lists) {
        const auto rows = peopleRows({list.row});
        const auto csvBytes = list.csv(kPeopleBusiness, rows, kPeopleToday);
        ASSERT_TRUE(csvBytes.ok()) << list.name;
        const QByteArrayList lines = csvBytes.bytes.split('\n');
        // Title, date, blank line, headings and one row make five pieces. Splitting at "\n" leaves
        // the "\r" on the first four, which is why the expected title and headings carry one and
        // the data row does not.
        ASSERT_EQ(lines.size(), 5) << list.name;
        EXPECT_EQ(lines[0], QByteArray(list.title) + ",\"Caf\xc3\xa9 Nour, Lahore\"\r") << list.name;
        EXPECT_EQ(lines[3], list.headings + "\r") << list.name;
        EXPECT_EQ(lines[4], list.cells) << list.name;

        const auto book = list.excel(kPeopleBusiness, rows, kPeopleToday);
        ASSERT_TRUE(book.ok()) << list.name;
        const auto probe = testsupport::probeXlsxBytes(book.bytes);
        ASSERT_FALSE(probe.is_null()) << list.name;
        EXPECT_EQ(probe.at("sheets"), boost::json::array{list.sheet}) << list.name;
        EXPECT_EQ(probe.at("merges").at(list.sheet), boost::json::array{list.merge}) << list.name;
        EXPECT_EQ(
            testsupport::probedCell(probe, list.sheet, "A1")->at("value"),
            boost::json::value((QString::fromUtf8(list.title) + QStringLiteral(" \u2013 ") + kPeopleBusiness).toStdString()))
            << list.name;
        EXPECT_EQ(testsupport::probedCell(probe, list.sheet, "A2")->at("value"), "Generated: Mar 14, 2025") << list.name;
        EXPECT_TRUE(testsupport::probedCell(probe, list.sheet, "A4")->at("bold").as_bool()) << list.name;
        // The first data row is row 5. lastRef names the last column that holds something: in
        // payroll the present days are missing, so it is H5 with the working days and not I5.
        const auto* last = testsupport::probedCell(probe, list.sheet, list.lastRef);
        ASSERT_NE(last, nullptr) << list.name;
        EXPECT_EQ(last->at("value"), list.lastValue) << list.name;
        // Numbers and money stay text in the workbook too, so "Rs. 50,000" and 22 keep the form in
        // which they came.
        for (const auto& cell : probe.at("cells").at(list.sheet).as_array())
            EXPECT_EQ(cell.at("type"), "s") << list.name << " " << cell.at("ref").as_string().c_str();
    }
}

// No rows is not a failure: both files are still made and end with the headings.
TEST(PeopleListExport, AnEmptyListWritesOnlyTheHeadRows)
{
    const auto csvBytes = ReportExportService::exportLeavesToCsv(kPeopleBusiness, {}, kPeopleToday);
    ASSERT_TRUE(csvBytes.ok());
    EXPECT_TRUE(csvBytes.bytes.endsWith("\r\n\r\nEmployee,Leave Type,Start Date,End Date,Days,Status,Reason,Created Date"));

    const auto book = ReportExportService::exportLeavesToExcel(kPeopleBusiness, {}, kPeopleToday);
    const auto probe = testsupport::probeXlsxBytes(book.bytes);
    ASSERT_FALSE(probe.is_null());
    // Relies on the probe listing cells in sheet order: the last one is the eighth heading in row
    // 4, so nothing was written below it.
    EXPECT_EQ(probe.at("cells").at("Leaves").as_array().back().at("ref"), "H4");
}

} // namespace
