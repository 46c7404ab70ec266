// The summary lines every report format shares: each kind of figure is written alike in the CSV
// and the PDF, and as the workbook's number or text cell.
#include "app/core/export/report_pdf.h"
#include "app/core/export/report_sheets.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

namespace report_summary_lines_test {

using report_sheets::SummaryLine;

// The workbook cell a line should give: a whole number, else a text.
using WantedCell = std::variant<int64_t, const char*>;

// Kind and value must both match: a text cell "1235" does not equal the whole number 1235.
// Checking the held alternative first keeps std::get from throwing on a cell of the other kind.
bool cellIs(const xlsx::Cell& cell, const WantedCell& wanted)
{
    if (const int64_t* whole = std::get_if<int64_t>(&wanted))
        return std::holds_alternative<int64_t>(cell) && std::get<int64_t>(cell) == *whole;
    return std::holds_alternative<QString>(cell) && std::get<QString>(cell) == QString::fromUtf8(std::get<const char*>(wanted));
}

TEST(ReportSummaryLines, EachKindIsShownAndCelledByItsRule)
{
    // Halves round away from zero, so 1234.5 gives 1235 and -2.5 gives -3. A value that rounds to
    // zero loses its minus sign (-0.4 gives 0, -0.01 gives 0.0), and NaN or infinity is written as
    // zero. One-decimal lines keep their decimal even when whole: 40 gives 40.0.
    const struct {
        SummaryLine line;
        const char* shown;
        WantedCell cell;
    } rows[] = {
        {SummaryLine::ofCount(QStringLiteral("Orders"), 12), "12", int64_t(12)},
        {SummaryLine::ofCount(QStringLiteral("Orders"), -3), "-3", int64_t(-3)},
        {SummaryLine::ofAmount(QStringLiteral("Sales"), 1234.5), "1235", "1235"},
        {SummaryLine::ofAmount(QStringLiteral("Sales"), -0.4), "0", "0"},
        {SummaryLine::ofAmount(QStringLiteral("Sales"), -2.5), "-3", "-3"},
        {SummaryLine::ofAmount(QStringLiteral("Sales"), std::nan("")), "0", "0"},
        {SummaryLine::ofOneDecimal(QStringLiteral("Minutes"), 12.345), "12.3", "12.3"},
        {SummaryLine::ofOneDecimal(QStringLiteral("Minutes"), 40), "40.0", "40.0"},
        {SummaryLine::ofOneDecimal(QStringLiteral("Minutes"), -0.01), "0.0", "0.0"},
        {SummaryLine::ofOneDecimal(QStringLiteral("Minutes"), std::numeric_limits<double>::infinity()), "0.0", "0.0"},
        {SummaryLine::ofText(QStringLiteral("Profit"), QStringLiteral("Not known")), "Not known", "Not known"},
        {SummaryLine::ofText(QStringLiteral("Profit"), QString()), "", ""},
    };
    for (const auto& row : rows) {
        // Labels repeat among the rows, so the expected text is added to tell failures apart.
        const std::string name = row.line.label.toStdString() + " " + row.shown;
        EXPECT_EQ(row.line.shown(), QString::fromUtf8(row.shown)) << name;
        EXPECT_TRUE(cellIs(row.line.cell(), row.cell)) << name;
    }
}

TEST(ReportSummaryLines, TheCsvAndThePdfWriteALabelValueRowPerLineInOrder)
{
    // The amount ends on a half on purpose: 99.5 has to come out as 100 in the CSV below, and the
    // PDF is compared with the same shown() text.
    const report_sheets::SummaryLines lines{SummaryLine::ofCount(QStringLiteral("Total Orders"), 7),
                                            SummaryLine::ofAmount(QStringLiteral("Total Sales"), 99.5),
                                            SummaryLine::ofText(QStringLiteral("Profit"), QStringLiteral("Not known"))};
    // The heading is already in place when csvSummary runs, so the comparison also proves that the
    // lines are appended after existing rows and leave them as they were.
    csv::Rows rows{{QStringLiteral("Metric"), QStringLiteral("Value")}};
    report_sheets::csvSummary(rows, lines);
    EXPECT_EQ(rows,
              (csv::Rows{{QStringLiteral("Metric"), QStringLiteral("Value")},
                         {QStringLiteral("Total Orders"), QStringLiteral("7")},
                         {QStringLiteral("Total Sales"), QStringLiteral("100")},
                         {QStringLiteral("Profit"), QStringLiteral("Not known")}}));

    const std::vector<printing::Block> blocks = report_pdf::summaryRows(lines);
    // The sizes must agree before the loop, which uses one index for both the blocks and the
    // lines.
    ASSERT_EQ(blocks.size(), lines.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        // get_if gives null for a block of another kind, and the ASSERT after it stops the test
        // before the pointer is used.
        const auto* row = std::get_if<printing::Row>(&blocks[i]);
        ASSERT_NE(row, nullptr) << i;
        ASSERT_EQ(row->cells.size(), 2u) << i;
        EXPECT_EQ(row->cells[0].runs.at(0).text, lines[i].label) << i;
        EXPECT_EQ(row->cells[1].runs.at(0).text, lines[i].shown()) << i;
        // Only the first line is the bold head of its section.
        EXPECT_EQ(row->cells[0].runs.at(0).style.face == printing::Face::Bold, i == 0) << i;
    }
    // An empty summary gives no blocks at all, so no bold head is left standing alone.
    EXPECT_TRUE(report_pdf::summaryRows({}).empty());
}

TEST(ReportSummaryLines, TheWorkbookWritesCountsAsNumbersAndAmountsAndTheRestAsTexts)
{
    // What a spreadsheet reader finds in the value cell of each line: its kind ("n" number, "s"
    // text) and value; the label beside it is always a text.
    const struct {
        SummaryLine line;
        const char* kind;
        // A JSON value keeps number and string apart, so 3 and "1235" check the stored type a
        // second time beside kind.
        boost::json::value value;
    } rows[] = {
        {SummaryLine::ofCount(QStringLiteral("Delivered"), 3), "n", 3},
        {SummaryLine::ofAmount(QStringLiteral("Total Sales"), 1234.5), "s", "1235"},
        {SummaryLine::ofOneDecimal(QStringLiteral("Avg. Fulfillment (min)"), 4.26), "s", "4.3"},
        {SummaryLine::ofText(QStringLiteral("Profit"), QStringLiteral("Not known")), "s", "Not known"},
    };
    // Filled from the same table in the same order, so entry i is expected on sheet row i + 1.
    report_sheets::SummaryLines lines;
    for (const auto& row : rows)
        lines.push_back(row.line);
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    report_sheets::excelSummary(book, sheet, lines);
    const report_export::ExportBytes bytes = book.finish();
    // finish() reports a problem through the failure text, so this is checked before the bytes are
    // probed.
    ASSERT_TRUE(bytes.failure.isEmpty()) << bytes.failure.toStdString();
    QString error;
    const auto probe = testsupport::probeXlsxBytes(bytes.bytes, &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Cell references count from 1: i = 0 reads A1 and B1, i = 3 reads A4 and B4. The summary
        // therefore has to begin on the first row of an empty sheet.
        const std::string n = std::to_string(i + 1);
        const auto* label = testsupport::probedCell(probe, "Summary", ("A" + n).c_str());
        const auto* value = testsupport::probedCell(probe, "Summary", ("B" + n).c_str());
        ASSERT_TRUE(label && value) << "row " << n;
        EXPECT_EQ(label->at("type"), "s") << n;
        EXPECT_EQ(label->at("value"), boost::json::value(rows[i].line.label.toStdString())) << n;
        EXPECT_EQ(value->at("type"), rows[i].kind) << n;
        EXPECT_EQ(value->at("value"), rows[i].value) << n;
    }
    // Four lines fill rows 1 to 4, so a cell in A5 would mean an extra row was written.
    EXPECT_EQ(testsupport::probedCell(probe, "Summary", "A5"), nullptr);
}

} // namespace report_summary_lines_test
