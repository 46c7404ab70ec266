/*
 * Sends one deliberately uneven waste payload through the CSV, workbook and PDF exporters and
 * checks what each makes of it. The tests start from a fresh parse of the payload, change it where
 * needed, and pass it to a small helper per format. CSV is compared as raw bytes, the workbook is
 * read back through a Python reader, and the PDF is read back as lines of text. The last test
 * looks at the measured layout instead, because margins can't be seen in text. The workbook's cell
 * checks need /usr/bin/python3 with openpyxl installed.
 */
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_pdf.h"
#include "app/core/printing/print_layout.h"

#include "pdf_text.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Reasons arrive unsorted, with a non-number; a product's quantity has a fraction, another's is
// text; an entry lacks its source product and sends a quantity that is no number; one product and
// one entry are not maps.
constexpr char kWastePayload[] = R"({
  "filterSummary": "All reasons, all products",
  "entries": 3, "uniqueSkus": 2, "sumQty": 7, "sumValueFormatted": "Rs. 1,950", "sumValue": 1950,
  "reasonTotals": {"Expired": 120, "Spilled": 480.6, "Broken": "x"},
  "products": [{"productName": "Milk, full cream", "qty": 3.7, "lineValue": 600, "lineValueFormatted": "Rs. 600"},
               {"productName": "Eggs", "qty": "5", "lineValue": 1350}, "junk"],
  "details": [
    {"when": "2025-03-02 10:15", "productId": "p1", "productName": "Milk", "sourceProductName": "Milk 1L",
     "sourceKind": "RAW", "sourceKindLabel": "Raw material", "categoryId": "c9", "unit": "L", "qty": 3, "unitAmount": 200,
     "lineTotal": 600, "lineTotalFormatted": "Rs. 600", "reasonLabel": "Expired"},
    {"when": "2025-03-03 18:00", "productId": "p2", "productName": "Eggs", "sourceKind": "PRODUCT", "unit": "pc", "qty": "x",
     "unitAmount": 150, "lineTotal": 1350, "reasonLabel": "Broken"},
    "junk"
  ]
})";

// The comma forces quoting in the CSV, and the accented letter shows that text is written as
// UTF-8.
const QString kWasteBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");
const QDateTime kWasteGenerated(QDate(2025, 4, 2), QTime(9, 5));

// Returns a new object on each call, so a test can erase or overwrite parts without affecting the
// others.
jsonio::Object wastePayload()
{
    return boost::json::parse(kWastePayload).as_object();
}

// Takes no generation time, unlike the PDF: neither the CSV nor the workbook call is given one.
// The caller must check ok() before trusting the bytes.
report_export::ExportBytes wasteCsv(const jsonio::Object& payload)
{
    return ReportExportService::exportWasteHistoryToCsv(kWasteBusiness, testsupport::marchPeriod(), payload);
}

report_export::ExportBytes wasteWorkbook(const jsonio::Object& payload)
{
    return ReportExportService::exportWasteHistoryToExcel(kWasteBusiness, testsupport::marchPeriod(), payload);
}

// Builds, renders and reads back in one go. A build failure gives a default PdfText, because
// gtest's ASSERT macros can't be used in a function that returns a value; callers notice it
// through the pages or lines they expect.
testsupport::PdfText wastePdf(const jsonio::Object& payload)
{
    const auto built =
        ReportExportService::exportWasteHistoryToPdf(kWasteBusiness, testsupport::marchPeriod(), payload, kWasteGenerated);
    if (!built.document)
        return {};
    return testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
}

// Pins the fallbacks of the CSV. Reasons are sorted by amount, largest first, with 480.6 rounded
// to 481 and the non-number "x" counted as 0. A missing formatted amount gives way to the raw one,
// as with 1350 for Eggs, and a missing kind label to the kind itself, PRODUCT. An element that is
// not a map still takes a row, with empty texts and zero figures.
TEST(WasteHistoryExport, CsvMatchesTheGoldenBytes)
{
    const auto bytes = wasteCsv(wastePayload());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    // The escapes are the UTF-8 bytes of the accented letter, the dash and the heading rules, so
    // an encoding change fails here. Rows are parted by CRLF, and the last one has none after it.
    // The entry quantity "x" is passed through as it came, while the workbook turns it into 0.
    EXPECT_EQ(bytes.bytes,
              QByteArray("Waste History,\"Caf\xc3\xa9 Nour, Lahore\"\r\n"
                         "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"\r\n"
                         "Filters,\"All reasons, all products\"\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 1. SUMMARY \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Metric,Value\r\n"
                         "Entries,3\r\n"
                         "Products (SKUs),2\r\n"
                         "Total quantity,7\r\n"
                         "Total line value,\"Rs. 1,950\"\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 2. VALUATION BY REASON \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Reason,Line total\r\n"
                         "Spilled,481\r\n"
                         "Expired,120\r\n"
                         "Broken,0\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 3. TOTALS BY PRODUCT \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Product,Qty,Line value\r\n"
                         "\"Milk, full cream\",3.7,Rs. 600\r\n"
                         "Eggs,5,1350\r\n"
                         ",0,0\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 4. ENTRY LOG \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "When,Source product,Source kind,Product ID,Product,Category,Unit,Qty,Unit amount,Line "
                         "total,Reason\r\n"
                         "2025-03-02 10:15,Milk 1L,Raw material,p1,Milk,c9,L,3,200,Rs. 600,Expired\r\n"
                         "2025-03-03 18:00,,PRODUCT,p2,Eggs,,pc,x,150,1350,Broken\r\n"
                         ",,,,,,,0,0,0,"));
}

// Quantities must be whole numeric cells here, so the same payload reads differently from the CSV:
// Milk's 3.7 is cut to 3, not rounded to 4, and the text "5" becomes the number 5.
TEST(WasteHistoryExport, WorkbookHoldsItsThreeSheetsWithIntegerCounts)
{
    const auto bytes = wasteWorkbook(wastePayload());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QString error;
    const auto probe = testsupport::probeXlsxBytes(bytes.bytes, &error);
    // The probe gives null when the Python reader fails. Stopping here keeps the at() calls below
    // from throwing on it and prints the reader's own error.
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary","Totals by product","Entry log"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    // The probe sorts the ranges as text, not by row: "A12:F12" comes before "A1:F1" because the
    // character 2 sorts before the colon. Keep that order when adding a range.
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A12:F12","A1:F1","A5:F5"])"));
    EXPECT_EQ(probe.at("merges").at("Totals by product"), boost::json::parse(R"(["A1:C1"])"));
    EXPECT_EQ(probe.at("merges").at("Entry log"), boost::json::parse(R"(["A1:K1"])"));

    // Counts are numbers ("n"), but amounts meant for display stay text ("s"), even the
    // unformatted 481 and 1350. The reasons begin at row 14, below the heading merged across row
    // 12 and the column titles, so an extra summary row would shift these references. H4 holds 0
    // for the quantity "x".
    testsupport::expectCells(probe,
                             {
                                 {"Summary", "A1", "s", "Waste History \u2013 Caf\u00e9 Nour, Lahore"},
                                 {"Summary", "A3", "s", "Filters: All reasons, all products"},
                                 {"Summary", "B7", "n", 3},
                                 {"Summary", "B9", "n", 7},
                                 {"Summary", "B10", "s", "Rs. 1,950"},
                                 {"Summary", "A14", "s", "Spilled"},
                                 {"Summary", "B14", "s", "481"},
                                 {"Summary", "A16", "s", "Broken"},
                                 {"Totals by product", "A1", "s", "Totals by product \u2013 Caf\u00e9 Nour, Lahore"},
                                 {"Totals by product", "B3", "n", 3},
                                 {"Totals by product", "B4", "n", 5},
                                 {"Totals by product", "C4", "s", "1350"},
                                 {"Entry log", "K2", "s", "Reason"},
                                 {"Entry log", "C3", "s", "Raw material"},
                                 {"Entry log", "H3", "n", 3},
                                 {"Entry log", "J3", "s", "Rs. 600"},
                                 {"Entry log", "H4", "n", 0},
                                 {"Entry log", "I4", "n", 150},
                             });
}

// The PDF has fewer log columns than the CSV and its own fallback: an entry with no source product
// repeats the product name, giving "Eggs Eggs", where the CSV leaves the field empty. Elements
// that are not maps shrink to "0 0", since their empty cells leave no text to read back. They
// still count towards the "(3 rows)" of the log's title.
TEST(WasteHistoryExport, PdfReadsBackWithHeroSummaryTablesAndNumberedFooter)
{
    const auto pdf = wastePdf(wastePayload());
    EXPECT_EQ(pdf.pages, 1);
    const QStringList expected = {
        QStringLiteral("WASTE HISTORY"),
        QStringLiteral("Caf\u00e9 Nour, Lahore"),
        QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
        QStringLiteral("Filters: All reasons, all products"),
        QStringLiteral("Executive summary"),
        QStringLiteral("Entries Products (SKUs) Total quantity Total line value"),
        QStringLiteral("3 2 7 Rs. 1,950"),
        QStringLiteral("Valuation by reason"),
        QStringLiteral("Reason Line total"),
        QStringLiteral("Spilled 481"),
        QStringLiteral("Expired 120"),
        QStringLiteral("Broken 0"),
        QStringLiteral("Totals by product"),
        QStringLiteral("Product Qty Line value"),
        QStringLiteral("Milk, full cream 3.7 Rs. 600"),
        QStringLiteral("Eggs 5 1350"),
        QStringLiteral("0 0"),
        QStringLiteral("Entry log (3 rows)"),
        QStringLiteral("When Source Product Kind Qty Line Reason"),
        QStringLiteral("2025-03-02 10:15 Milk 1L Milk Raw material 3 Rs. 600 Expired"),
        QStringLiteral("2025-03-03 18:00 Eggs Eggs PRODUCT x 1350 Broken"),
        QStringLiteral("0 0"),
        QStringLiteral("Page 1 of 1 \u00b7 Generated Apr 2, 2025 09:05"),
    };
    // Joined into one string, so a mismatch prints both pages line by line; order and completeness
    // are still checked.
    EXPECT_EQ(pdf.lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// Each row empties or changes a part of the payload and names what each format must show then.
TEST(WasteHistoryExport, MissingPartsFallBackInEveryFormat)
{
    // Section numbers in the CSV are fixed: with the reasons gone, number 2 is skipped and the
    // later headings keep 3 and 4. The row count in the PDF's log title follows the details that
    // are there, not the "entries" figure, so 3 entries beside no log read "(0 rows)".
    const struct {
        const char* name;
        // Runs on the row's own copy of the payload, so it may erase or retype anything.
        std::function<void(jsonio::Object&)> change;
        std::vector<QByteArray> csvLines;  // must appear in the CSV
        std::vector<QByteArray> csvAbsent; // must not
        std::vector<QString> pdfLines;     // must appear in the PDF
        std::vector<QString> pdfAbsent;    // must not
    } rows[] = {
        {"no reasons keep sections 3 and 4",
         [](jsonio::Object& p) { p["reasonTotals"] = "x"; },
         {"3. TOTALS BY PRODUCT", "4. ENTRY LOG"},
         {"2. VALUATION BY REASON"},
         {},
         {QStringLiteral("Valuation by reason")}},
        {"no filters read as a dash",
         [](jsonio::Object& p) { p.erase("filterSummary"); },
         {"Filters,\xe2\x80\x94\r\n"},
         {},
         {QStringLiteral("Filters: \u2014")},
         {}},
        {"no formatted total: the CSV leaves it empty, the PDF shows the raw one",
         [](jsonio::Object& p) { p.erase("sumValueFormatted"); },
         {"Total line value,\r\n"},
         {},
         {QStringLiteral("3 2 7 1950")},
         {}},
        {"no total at all reads 0 in the PDF",
         [](jsonio::Object& p) {
             // With both values gone, the PDF's last step applies: formatted total, then raw
             // total, then 0.
             p.erase("sumValueFormatted");
             p["sumValue"] = nullptr;
         },
         {},
         {},
         {QStringLiteral("3 2 7 0")},
         {}},
        {"no entries leave the header row and the empty-log line",
         [](jsonio::Object& p) {
             // An empty log differs by format: the CSV keeps its column titles with nothing under
             // them, while the PDF replaces the titles with a sentence.
             p.erase("details");
             p["entries"] = 0;
         },
         {"Line total,Reason"},
         {"2025-03-02"},
         {QStringLiteral("Entry log (0 rows)"), QStringLiteral("No line items for the current filters.")},
         {QStringLiteral("When Source Product Kind Qty Line Reason")}},
        {"a count of entries beside no log still writes, the log empty",
         [](jsonio::Object& p) { p.erase("details"); },
         {"Entries,3\r\n", "Line total,Reason"},
         {"2025-03-02"},
         {QStringLiteral("Entry log (0 rows)"), QStringLiteral("No line items for the current filters.")},
         {}},
        {"a log of the wrong kind is no log",
         [](jsonio::Object& p) {
             // The count is still printed as 3 when it arrives as text, but a log that is not an
             // array is treated as an empty one.
             p["entries"] = "3";
             p["details"] = "x";
         },
         {"Entries,3\r\n", "Line total,Reason"},
         {"2025-03-02"},
         {QStringLiteral("Entry log (0 rows)"), QStringLiteral("No line items for the current filters.")},
         {}},
        {"one entry still counts rows",
         [](jsonio::Object& p) {
             // Keeps only the first entry. The title has no singular form, so "(1 rows)" is the
             // exact text to match.
             p["details"].as_array().resize(1);
             p["entries"] = 1;
         },
         {},
         {},
         {QStringLiteral("Entry log (1 rows)")},
         {}},
    };
    for (const auto& row : rows) {
        jsonio::Object payload = wastePayload();
        row.change(payload);
        const auto csvBytes = wasteCsv(payload);
        // A failed CSV ends the whole test, leaving later rows unrun; the EXPECT checks below only
        // record the failure and go on.
        ASSERT_TRUE(csvBytes.ok()) << row.name;
        // The CSV ends without a line break, so one is added to let an expected piece ending in
        // CRLF match the last line as well.
        const QByteArray text = csvBytes.bytes + "\r\n";
        // This is a search for a piece of text anywhere in the file, so an expected entry may be
        // part of a line or span several.
        for (const QByteArray& line : row.csvLines)
            EXPECT_TRUE(text.contains(line)) << row.name << ": " << line.toStdString();
        for (const QByteArray& line : row.csvAbsent)
            EXPECT_FALSE(text.contains(line)) << row.name << ": " << line.toStdString();
        // Only success is checked for the workbook in these cases; its cells are covered by the
        // test that probes them.
        EXPECT_TRUE(wasteWorkbook(payload).ok()) << row.name;
        const auto pdf = wastePdf(payload);
        // Unlike the CSV search, contains() on a string list matches whole lines only, so an entry
        // here must be the full line as read back.
        for (const QString& line : row.pdfLines)
            EXPECT_TRUE(pdf.lines.contains(line)) << row.name << ": " << line.toStdString();
        for (const QString& line : row.pdfAbsent)
            EXPECT_FALSE(pdf.lines.contains(line)) << row.name << ": " << line.toStdString();
    }
}

TEST(WasteHistoryExport, ALongLogFlowsOntoNumberedPages)
{
    jsonio::Object payload = wastePayload();
    boost::json::array details;
    // Each entry has just a time, a product and a quantity. The unique W number makes every row
    // recognisable after the page breaks.
    for (int i = 0; i < 120; ++i)
        details.push_back(boost::json::object{{"when", "W" + std::to_string(i)}, {"productName", "Rice"}, {"qty", 1}});
    payload["details"] = details;
    payload["entries"] = 120;
    const auto pdf = wastePdf(payload);
    // Only asks for more than one page, so small changes in row height don't break the test.
    ASSERT_GE(pdf.pages, 2);
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Entry log (120 rows)")));
    // An entry reads like "W7 Rice Rice 1 0": the product stands in for the missing source, the
    // kind and reason are blank, and the missing line total is 0. Exactly 120 matches means no row
    // was lost or repeated where the table splits.
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^W\\d+ Rice Rice 1 0$"))).size(), 120);
    QStringList footers;
    // Built from the page count actually read, so every page must carry its own number and the
    // final total, in order. Any other line starting with "Page " would fail the comparison too.
    for (int page = 1; page <= pdf.pages; ++page)
        footers << QStringLiteral("Page %1 of %2 \u00b7 Generated Apr 2, 2025 09:05").arg(page).arg(pdf.pages);
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^Page "))), footers);
}

} // namespace

namespace {

// The page's margins as drawn: the hero's frame starts 40 points in from the left and 36 from
// the top, and each page's footer ends 36 points above the sheet's foot, on every page.
TEST(WasteHistoryExport, ThePdfKeeps40PointsAtTheSidesAnd36AboveAndBelow)
{
    // The long log is needed again so that the bottom margin is tested on full pages and on those
    // after a break.
    jsonio::Object payload = wastePayload();
    boost::json::array details;
    for (int i = 0; i < 120; ++i)
        details.push_back(boost::json::object{{"when", "W" + std::to_string(i)}, {"productName", "Rice"}, {"qty", 1}});
    payload["details"] = details;
    // The wastePdf helper returns only text, so the document is built directly here to keep it for
    // measuring.
    const auto built =
        ReportExportService::exportWasteHistoryToPdf(kWasteBusiness, testsupport::marchPeriod(), payload, kWasteGenerated);
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    // Measuring places each item on its page without making a PDF, which gives exact boxes to
    // compare. Positions are in points from the top left, so a larger bottom value is lower on the
    // sheet.
    const printing::MeasuredDocument measured = printing::measure(*built.document);
    ASSERT_GE(measured.pages.size(), 2u);
    // These are the sides of an A4 sheet in points: 210 mm / 25.4 * 72 = 595.28 and 297 mm / 25.4
    // * 72 = 841.89.
    EXPECT_NEAR(measured.pageSize.width(), 595.28, 0.01);
    EXPECT_NEAR(measured.pageSize.height(), 841.89, 0.01);
    // The frame is found by its fill colour alone. If the hero's colour changes in the exporter,
    // this must change with it, or the search finds nothing.
    const QColor heroFill(QStringLiteral("#f8fafc"));
    const auto hero = std::find_if(measured.pages[0].items.begin(), measured.pages[0].items.end(), [&](const printing::Item& item) {
        const auto* r = std::get_if<printing::RectItem>(&item);
        return r && r->fill == heroFill;
    });
    // Needed before the iterator is dereferenced. Once it holds, std::get can't throw, as the
    // search accepts only a RectItem.
    ASSERT_NE(hero, measured.pages[0].items.end());
    const QRectF frame = std::get<printing::RectItem>(*hero).rect;
    // A border is drawn centred on the rectangle's edge, so the rectangle sits half a border
    // inside the margin for the ink to start exactly on it. With a width of 0.75 the left edge is
    // at 40.375, the right at 554.905 and the top at 36.375.
    const double halfBorder = 0.75 / 2;
    EXPECT_NEAR(frame.left(), 40 + halfBorder, 0.01);
    EXPECT_NEAR(frame.right(), 595.28 - 40 - halfBorder, 0.01);
    EXPECT_NEAR(frame.top(), 36 + halfBorder, 0.01);
    for (size_t page = 0; page < measured.pages.size(); ++page) {
        // Adds the page index, counted from 0, to any failure inside the loop.
        SCOPED_TRACE(page);
        std::optional<printing::TextItem> footer;
        // Tracks the lowest bottom edge among the page's text items, the footer included.
        double lowest = 0;
        for (const printing::Item& item : measured.pages[page].items)
            if (const auto* t = std::get_if<printing::TextItem>(&item)) {
                lowest = std::max(lowest, t->box.bottom());
                if (t->text.startsWith(QStringLiteral("Page ")))
                    footer = *t;
            }
        ASSERT_TRUE(footer.has_value());
        // The footer's box must end at 841.89 - 36 = 805.89, whether the page is full or the last,
        // partly filled one.
        EXPECT_NEAR(footer->box.bottom(), 841.89 - 36, 0.01);
        // Allows the same 0.01 as the footer check, because the footer is normally the lowest text
        // and would otherwise fail on a rounding difference.
        EXPECT_LE(lowest, 841.89 - 36 + 0.01) << "nothing is drawn in the bottom margin";
    }
}

} // namespace
