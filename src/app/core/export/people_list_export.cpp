/*
 * Exports the attendance, payroll, employee and leave lists as CSV or as a workbook. Each list is
 * described by a constant with its titles and columns, and two shared writers turn such a
 * description and the rows into a file. The public functions only pair a description with a
 * writer. No value is checked or reformatted here, so what the caller puts in the rows is what the
 * file shows. The date of generation comes from the caller too.
 */
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// Named apart from the other reports' helpers: the files share one unity batch.
namespace people_detail {

// The key is a view and the other two are plain pointers, so they must point at text that outlives
// the list; the string literals used below do.
struct ListColumn {
    const char* heading;
    std::string_view key;
    const char* fallback; // written when the row has no such key
};

// One list of the family: the four lists differ only in these.
struct PeopleList {
    const char* title;
    const char* sheet;
    // Set by hand, not counted from the columns, so look at it when a column is added or removed.
    int titleMerge; // columns the workbook title spans
    std::vector<ListColumn> columns;
};

// The times and the work hours fall back to a hyphen and the two flags to "No", so a row without
// isLate reads as not late.
const PeopleList kAttendance{"Attendance Report",
                             "Attendance",
                             9,
                             {{"Employee", "employeeName", ""},
                              {"Date", "attendanceDate", ""},
                              {"Check In", "checkIn", "-"},
                              {"Check Out", "checkOut", "-"},
                              {"Status", "status", ""},
                              {"Late", "isLate", "No"},
                              {"Overtime", "isOvertime", "No"},
                              {"Work Hours", "workHours", "-"}}};

// All nine fallbacks are empty, so a salary missing from a row leaves a blank cell instead of a
// zero.
const PeopleList kPayroll{"Payroll Report",
                          "Payroll",
                          9,
                          {{"Employee", "employeeName", ""},
                           {"Month", "salaryMonth", ""},
                           {"Basic Salary", "basicSalary", ""},
                           {"Gross Salary", "grossSalary", ""},
                           {"Deductions", "totalDeductions", ""},
                           {"Net Salary", "netSalary", ""},
                           {"Status", "paidStatus", ""},
                           {"Working Days", "workingDays", ""},
                           {"Present Days", "presentDays", ""}}};

const PeopleList kEmployees{"Employee Report",
                            "Employees",
                            8,
                            {{"Name", "name", ""},
                             {"Email", "email", ""},
                             {"Phone", "phoneNo", ""},
                             {"Department", "department", ""},
                             {"Role", "role", ""},
                             {"Status", "status", ""},
                             {"Created Date", "createdDate", ""}}};

const PeopleList kLeaves{"Leave Report",
                         "Leaves",
                         8,
                         {{"Employee", "employeeName", ""},
                          {"Leave Type", "leaveType", ""},
                          {"Start Date", "startDate", ""},
                          {"End Date", "endDate", ""},
                          {"Days", "leaveDays", ""},
                          {"Status", "status", ""},
                          {"Reason", "reason", ""},
                          {"Created Date", "createdDate", ""}}};

// Uses the same column order as cells, which is what keeps each heading above its values.
QStringList headings(const PeopleList& list)
{
    QStringList out;
    for (const ListColumn& c : list.columns)
        out << QString::fromUtf8(c.heading);
    return out;
}

// The screen has formatted every value already: each cell is the value's text, a number too.
QStringList cells(const PeopleList& list, const jsonio::Object& row)
{
    QStringList out;
    // Goes by the list's columns, not by the row's keys: a key that no column names is left out,
    // and a missing one still yields a cell, so each row has as many cells as there are headings.
    for (const ListColumn& c : list.columns) {
        const jsonio::Value* value = jsonio::find(row, c.key);
        out << (jsonio::isSet(value) ? jsonio::textForm(*value) : QString::fromUtf8(c.fallback));
    }
    return out;
}

ExportBytes listToCsv(const PeopleList& list, const QString& businessName, const std::vector<jsonio::Object>& rows,
                      const QDate& today)
{
    csv::Rows out;
    out.push_back({QString::fromUtf8(list.title), businessName});
    // dateStr is given a date with a time, so the day is passed as its midnight.
    out.push_back({QStringLiteral("Generated"), dateStr(QDateTime(today, QTime(0, 0)))});
    out.push_back({});
    out.push_back(headings(list));
    // With no rows the file still has its title, date and headings.
    for (const jsonio::Object& row : rows)
        out.push_back(cells(list, row));
    return ExportBytes::of(csv::encode(out));
}

ExportBytes listToExcel(const PeopleList& list, const QString& businessName, const std::vector<jsonio::Object>& rows,
                        const QDate& today)
{
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QString::fromUtf8(list.sheet));
    // The CSV keeps the title and the business in two cells; here they share one merged cell, with
    // a dash between them.
    book.appendMerged(sheet, QString::fromUtf8(list.title) + QStringLiteral(" \u2013 ") + businessName, xlsx::Style::title,
                      list.titleMerge);
    book.append(sheet, {QStringLiteral("Generated: ") + dateStr(QDateTime(today, QTime(0, 0)))}, xlsx::Style::period);
    book.append(sheet, {});
    const QStringList head = headings(list);
    // The iterator pair turns every heading into one text cell of the row.
    book.append(sheet, xlsx::Row(head.begin(), head.end()), xlsx::Style::header);
    for (const jsonio::Object& row : rows) {
        const QStringList texts = cells(list, row);
        // Built from strings, so a salary of 50000 is a text cell here, not a number cell.
        book.append(sheet, xlsx::Row(texts.begin(), texts.end()));
    }
    book.openOn(sheet);
    return book.finish();
}

} // namespace people_detail

} // namespace

// The public functions from here on differ in the list constant and the writer. A change of layout
// belongs in listToCsv or listToExcel and reaches all four lists.
ExportBytes exportAttendanceToCsv(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today)
{
    return people_detail::listToCsv(people_detail::kAttendance, businessName, rows, today);
}

ExportBytes exportAttendanceToExcel(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today)
{
    return people_detail::listToExcel(people_detail::kAttendance, businessName, rows, today);
}

ExportBytes exportPayrollToCsv(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today)
{
    return people_detail::listToCsv(people_detail::kPayroll, businessName, rows, today);
}

ExportBytes exportPayrollToExcel(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today)
{
    return people_detail::listToExcel(people_detail::kPayroll, businessName, rows, today);
}

ExportBytes exportEmployeesToCsv(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today)
{
    return people_detail::listToCsv(people_detail::kEmployees, businessName, rows, today);
}

ExportBytes exportEmployeesToExcel(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today)
{
    return people_detail::listToExcel(people_detail::kEmployees, businessName, rows, today);
}

ExportBytes exportLeavesToCsv(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today)
{
    return people_detail::listToCsv(people_detail::kLeaves, businessName, rows, today);
}

ExportBytes exportLeavesToExcel(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today)
{
    return people_detail::listToExcel(people_detail::kLeaves, businessName, rows, today);
}

} // namespace ReportExportService
