// A supplier demand as its supplier receives it: the workbook read back cell by cell, the PDF
// sheet's lines as measured and as a PDF reader reads them, the file names made of the demand
// number, and the desk's export of the chosen demand into a folder, never over an earlier file.
#include "inventory/inventory_fixture.h"

#include "app/core/export/supplier_demand_export.h"
#include "app/core/export/xlsx_reader.h"
#include "app/modules/vendors/shared/controllers/supplier_demands_controllers.h"
#include "support/async.h"
#include "support/measured_text.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

using testsupport::await;

namespace supplier_demand_export_test {

// Builds one line from plain ASCII text. The id is the name in lower case, so "Flour" gets the id
// "flour"; fields not set here keep their defaults.
SupplierDemandLine demandLineOf(const char* name, int64_t stock, int64_t qty, const char* priority, const char* status)
{
    SupplierDemandLine l;
    l.productId = QString::fromLatin1(name).toLower();
    l.productName = QString::fromLatin1(name);
    l.currentStockQty = stock;
    l.requestedQty = qty;
    l.priorityLabel = QString::fromLatin1(priority);
    l.stockStatus = QString::fromLatin1(status);
    return l;
}

// The demand shared by the workbook, sheet and desk tests. The texts they expect are spelled out
// from these values, so a change here has to be followed in each of them.
SupplierDemand twoLineDemand()
{
    SupplierDemand d;
    d.id = QStringLiteral("dem-1");
    d.demandNumber = QStringLiteral("SD-0001");
    d.status = QStringLiteral("on_hold"); // not a known state: reads Draft
    VendorInfo v = VendorInfo::empty();
    v.name = QStringLiteral("Fresh Farms");
    v.contactPersonName = QStringLiteral("Asad");
    v.phoneNo = QStringLiteral("+923001112233");
    d.vendorInfo = v;
    // The quantities add up to 27 while the total set below is 30, so a printed 30 can only have
    // come from the record. The second line's empty priority covers an empty cell in the middle of
    // a row.
    d.lines = {demandLineOf("Flour", 0, 20, "high", "OUT_OF_STOCK"), demandLineOf("Sugar", 3, 7, "", "LOW_STOCK")};
    d.totalLines = 2;
    // The record's own count is printed even where the lines add up otherwise.
    d.totalRequestedQty = 30;
    // The hour is fixed in UTC, and both the workbook and the sheet are expected to print 10:05; a
    // conversion to local time would show up on a machine in another zone.
    d.createdDate = QDateTime(QDate(2026, 6, 1), QTime(10, 5), Qt::UTC);
    d.notes = QStringLiteral("Before Friday");
    return d;
}

// Reads the sheet "Demand" into a list indexed by the sheet's own row numbers, which start at 1,
// so slot 0 stays empty and a row missing from the sheet reads as an empty list. A failed read is
// reported with EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<QStringList> cellsOf(const QByteArray& bytes, int* lastRow = nullptr)
{
    const xlsx_reader::Sheet sheet = xlsx_reader::readSheet(bytes, QStringLiteral("Demand"));
    EXPECT_EQ(sheet.failure, xlsx_reader::Failure::None);
    std::vector<QStringList> rows(20);
    // Rows numbered 20 and up are dropped here, but the last row number below is taken from the
    // sheet itself, so a stray row further down is still noticed.
    for (const auto& r : sheet.rows)
        if (r.number >= 1 && r.number < 20)
            rows[size_t(r.number)] = r.cells;
    // The number of the last row read, or 0 for a sheet without rows.
    if (lastRow)
        *lastRow = sheet.rows.empty() ? 0 : sheet.rows.back().number;
    return rows;
}

TEST(SupplierDemandWorkbook, OneSheetOfTextCellsWithTheRecordsOwnTotal)
{
    const auto bytes = supplier_demand_export::excelWorkbook(QStringLiteral("Morvessa Grill"), twoLineDemand());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    int last = 0;
    const auto rows = cellsOf(bytes.bytes, &last);
    // The header stands in row 7, the lines follow from row 8, then one blank row and the total:
    // with two lines that is row 7 + 2 + 2 = 11. The blank rows 6 and 10 are left out of the table
    // and checked on their own.
    const std::pair<int, QStringList> expected[] = {
        {1, {QStringLiteral("Supplier Demand — SD-0001")}},
        {2, {"Business", "Morvessa Grill"}},
        {3, {"Supplier", "Fresh Farms"}},
        {4, {"Status", "Draft"}},
        {5, {"Created", QStringLiteral("Jun 1, 2026 · 10:05")}},
        {7, {"#", "Product", "Current Stock", "Requested Qty", "Priority", "Stock Status"}},
        {8, {"1", "Flour", "0", "20", "high", "OUT_OF_STOCK"}},
        {9, {"2", "Sugar", "3", "7", "", "LOW_STOCK"}},
        {11, {"Total Qty: 30"}},
    };
    // Only as many cells as are expected get compared, so further cells in a row are tolerated,
    // while a row that is too short fails.
    for (const auto& [row, cells] : expected)
        EXPECT_EQ(rows[size_t(row)].mid(0, cells.size()), cells) << "row " << row;
    // Joining the cells lets a blank row pass both when it is absent and when it is present with
    // empty cells.
    EXPECT_TRUE(rows[6].join(QString()).isEmpty());
    EXPECT_TRUE(rows[10].join(QString()).isEmpty());
    EXPECT_EQ(last, 11);
    // "Demand" is the workbook's one sheet.
    EXPECT_EQ(xlsx_reader::readSheet(bytes.bytes, QStringLiteral("Sheet1")).failure, xlsx_reader::Failure::SheetMissing);

    // A demand with only a number and a total. Without lines the total moves up to row 7 + 0 + 2 =
    // 9, while the rows above keep their places.
    SupplierDemand bare;
    bare.demandNumber = QStringLiteral("SD-0002");
    bare.totalRequestedQty = 5;
    const auto empty = supplier_demand_export::excelWorkbook(QStringLiteral("Morvessa Grill"), bare);
    ASSERT_TRUE(empty.ok());
    const auto bareRows = cellsOf(empty.bytes, &last);
    // value(1) gives an empty string also for a row that ends before column B, so a missing cell
    // and an empty one both pass.
    EXPECT_EQ(bareRows[3].value(1), QString()) << "no supplier leaves B3 empty";
    EXPECT_EQ(bareRows[5].value(1), QString()) << "no creation date leaves B5 empty";
    EXPECT_EQ(bareRows[7].value(0), QStringLiteral("#"));
    EXPECT_EQ(bareRows[9].value(0), QStringLiteral("Total Qty: 5"));
    EXPECT_EQ(last, 9);
}

TEST(SupplierDemandSheet, PrintsWhatIsRequestedWithoutPrices)
{
    // This moment is printed only where the demand has no creation date: the first case must not
    // show "Generated:", the second must.
    const QDateTime generated(QDate(2026, 6, 2), QTime(8, 30));
    struct Row {
        const char* name;
        std::function<void(SupplierDemand&)> change;
        QStringList present;
        QStringList absent;
    };
    // Each case changes a fresh demand and lists texts that must and must not appear. The unknown
    // status is expected as "DRAFT" and the priority "high" as "HIGH". "Total Quantity\n30" holds
    // a line break because the text lines are joined by one, so label and number must follow each
    // other directly.
    const Row rows[] = {
        {"a full demand",
         [](SupplierDemand&) {},
         {"Morvessa Grill", "Tel: +923001110000", "SUPPLIER DEMAND SHEET", "SD-0001", "DRAFT", "Created: Jun 1, 2026 · 10:05",
          "Fresh Farms", "Contact: Asad", "Phone: +923001112233", "See notes section below", "HIGH", "Total Quantity\n30",
          "Notes / Instructions", "Before Friday", "Page 1 of 1"},
         {"Generated:", "Rs."}},
        {"no date, no supplier, blank notes",
         [](SupplierDemand& d) {
             d.createdDate.reset();
             d.vendorInfo.reset();
             // Notes of blanks alone count as no notes: both the section and the line pointing to
             // it must go.
             d.notes = QStringLiteral("   ");
             // A known state keeps its own word on the badge, unlike "on_hold" above.
             d.status = QStringLiteral("cancelled");
         },
         {"Generated: Jun 2, 2026 · 08:30", "—", "CANCELLED"},
         {"See notes section below", "Notes / Instructions", "Contact:"}},
    };
    for (const Row& row : rows) {
        // Made anew for each case, so that one case's change cannot reach the next.
        SupplierDemand d = twoLineDemand();
        row.change(d);
        const printing::Document doc = supplier_demand_export::pdfDocument(QString(), QStringLiteral("Morvessa Grill"),
                                                                           QStringLiteral("+923001110000"), d, generated);
        const auto measured = printing::measure(doc);
        QString text;
        // The break after each page keeps its last line from running into the first line of the
        // next page.
        for (const auto& page : measured.pages)
            text += testsupport::textLines(page).join(QLatin1Char('\n')) + QLatin1Char('\n');
        for (const QString& p : row.present)
            EXPECT_TRUE(text.contains(p)) << row.name << ": " << p.toStdString() << "\n" << text.toStdString();
        for (const QString& a : row.absent)
            EXPECT_FALSE(text.contains(a)) << row.name << ": " << a.toStdString();
    }
    // Many lines flow onto further sheets, each footer with the true count.
    SupplierDemand many = twoLineDemand();
    many.lines.clear();
    for (int i = 0; i < 90; ++i)
        many.lines.push_back(demandLineOf("Rice", i, 2, "low", "LOW_STOCK"));
    const auto measured =
        printing::measure(supplier_demand_export::pdfDocument({}, QStringLiteral("Morvessa Grill"), {}, many, generated));
    // Stops here on a single page, where the count in the footer would prove nothing about the
    // flow onto further sheets.
    ASSERT_GT(measured.pages.size(), 1u);
    const QString last = testsupport::textLines(measured.pages.back()).join(QLatin1Char('\n'));
    // arg() fills both places of %1, so with three pages the text looked for is "Page 3 of 3".
    EXPECT_TRUE(last.contains(QStringLiteral("Page %1 of %1").arg(measured.pages.size()))) << last.toStdString();
}

// The sheet's measures: 36-point sides and 32-point top and bottom; the letterhead's box and the
// totals rounded by 8, the party and notes boxes by 6, the badge by 4; the two party boxes 12
// apart; each section title after its 4 by 14 accent bar and 8 points of room; the sheet's label
// and the party titles spaced out.
TEST(SupplierDemandSheet, KeepsItsMarginsBoxesBarsAndSpacing)
{
    const auto measured = printing::measure(supplier_demand_export::pdfDocument(
        QStringLiteral("1 Mall Road, Lahore"), QStringLiteral("Morvessa Grill"), QStringLiteral("+923001110000"), twoLineDemand(),
        QDateTime(QDate(2026, 6, 2), QTime(8, 30))));
    // The measures below are taken from one page that holds both the letterhead and the footer, so
    // they need the demand to fit on it.
    ASSERT_EQ(measured.pages.size(), 1u);
    const auto& items = measured.pages.front().items;
    // The extremes start where the first item is sure to replace them.
    double top = 1e9, bottom = 0, left = 1e9, right = 0;
    std::vector<printing::RectItem> rects;
    std::vector<printing::TextItem> texts;
    // Collects texts and rectangles in drawing order, which the index checks below rely on, and
    // widens the extremes by every item. An item of a further kind would count as an empty
    // rectangle at 0,0 and pull top and left to 0, so a new kind needs its own branch.
    for (const auto& item : items) {
        QRectF at;
        if (const auto* t = std::get_if<printing::TextItem>(&item)) {
            texts.push_back(*t);
            at = t->box;
        } else if (const auto* r = std::get_if<printing::RectItem>(&item)) {
            rects.push_back(*r);
            at = r->rect;
        } else if (const auto* l = std::get_if<printing::LineItem>(&item)) {
            // A line may run in either direction; normalizing keeps its left and top the smaller
            // values.
            at = QRectF(l->from, l->to).normalized();
        }
        top = std::min(top, at.top());
        bottom = std::max(bottom, at.bottom());
        left = std::min(left, at.left());
        right = std::max(right, at.right());
    }
    EXPECT_NEAR(top, 32, 1) << "the letterhead starts at the top margin";
    EXPECT_GE(left, 36 - 1e-6);
    // The page is 595.28 wide and 841.89 high, so items must end by 559.28 across and 809.89 down.
    // The tiny allowance covers floating-point rounding only.
    EXPECT_LE(right, 595.28 - 36 + 1e-6);
    EXPECT_LE(bottom, 841.89 - 32 + 1e-6);
    EXPECT_GT(bottom, 841.89 - 32 - 2) << "the footer ends at the bottom margin";

    // Picks rectangles by fill and border width, in drawing order. An invalid colour asks for
    // those without a fill.
    const auto rectsOf = [&](const QColor& fill, double border) {
        std::vector<printing::RectItem> out;
        for (const auto& r : rects)
            if ((fill.isValid() ? r.fill == fill : !r.fill.isValid()) && std::abs(r.border - border) < 1e-9)
                out.push_back(r);
        return out;
    };
    const QColor accent(0x15, 0x65, 0xC0), accentLight(0xE3, 0xF2, 0xFD), success(0x2E, 0x7D, 0x32);
    const auto framed = rectsOf(accentLight, 0.8); // the letterhead's box and the totals
    ASSERT_EQ(framed.size(), 2u);
    for (const auto& r : framed)
        EXPECT_DOUBLE_EQ(r.radius, 8);
    // A rectangle is measured along the middle of its border, so half of the 0.8 line lies outside
    // on each side: a box 240 wide measures 239.2, and its right side stands 0.4 short of the
    // margin.
    EXPECT_NEAR(framed[1].rect.width(), 240 - 0.8, 1e-6) << "the totals box is 240 wide";
    EXPECT_NEAR(framed[1].rect.right(), 595.28 - 36 - 0.4, 1e-6) << "at the right edge";
    const auto parties = rectsOf(QColor(), 0.6);
    ASSERT_EQ(parties.size(), 2u);
    for (const auto& r : parties)
        EXPECT_DOUBLE_EQ(r.radius, 6);
    // Half of each 0.6 border lies in the gap between the measured rectangles, which makes it 12 +
    // 0.3 + 0.3 = 12.6.
    EXPECT_NEAR(parties[1].rect.left() - parties[0].rect.right(), 12 + 0.6, 1e-3) << "the party boxes stand 12 apart";
    EXPECT_NEAR(parties[0].rect.width(), parties[1].rect.width(), 1e-6);
    // The shaded line of the table and, last, the notes box share their fill and line.
    const auto notes = rectsOf(accentLight, 0.5);
    // Of the demand's two lines one is shaded, and it is drawn before the notes box; another
    // number of lines could shift these indexes.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[0].radius, 0) << "a table row is square";
    EXPECT_DOUBLE_EQ(notes[1].radius, 6);
    const auto badges = rectsOf(success, 0);
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_DOUBLE_EQ(badges[0].radius, 4);
    EXPECT_LT(badges[0].rect.width(), 100) << "the badge as wide as its word";

    // Finds the first text equal to the whole of the words, so "SUPPLIER" does not match "SUPPLIER
    // DEMAND SHEET". The pointer leads into the collected texts and holds as long as that vector
    // is unchanged.
    const auto textAt = [&](const QString& words) -> const printing::TextItem* {
        for (const auto& t : texts)
            if (t.text == words)
                return &t;
        return nullptr;
    };
    // The bars come in drawing order, the same order as the titles they are paired with below.
    const auto bars = rectsOf(accent, 0);
    ASSERT_EQ(bars.size(), 2u) << "one bar before each section title";
    const char* titles[] = {"Line Items", "Notes / Instructions"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_NEAR(bars[i].rect.width(), 4, 1e-6);
        EXPECT_NEAR(bars[i].rect.height(), 14, 1e-6);
        EXPECT_DOUBLE_EQ(bars[i].radius, 2);
        EXPECT_NEAR(bars[i].rect.left(), 36, 1e-6);
        const printing::TextItem* title = textAt(QString::fromLatin1(titles[i]));
        ASSERT_NE(title, nullptr);
        // With the bar from 36 to 40, the title starts at 48.
        EXPECT_NEAR(title->box.left() - bars[i].rect.right(), 8, 0.05);
    }
    const std::pair<const char*, double> spaced[] = {{"SUPPLIER DEMAND SHEET", 1.2}, {"SUPPLIER", 0.5}, {"DOCUMENT SUMMARY", 0.5}};
    for (const auto& [words, spacing] : spaced) {
        const printing::TextItem* t = textAt(QString::fromLatin1(words));
        ASSERT_NE(t, nullptr) << words;
        EXPECT_DOUBLE_EQ(t->style.letterSpacing, spacing) << words;
    }
    // The letterhead's box holds its texts 16 in from its sides.
    const printing::TextItem* number = textAt(QStringLiteral("SD-0001"));
    ASSERT_NE(number, nullptr);
    // Adding 0.4 gives the box's outer edge; from there the 0.8 border and the 16 of room lie
    // before the text. The first text equal to the number is taken, so the letterhead has to be
    // drawn before any other mention of it.
    EXPECT_NEAR(framed[0].rect.right() + 0.4 - number->box.right(), 16 + 0.8, 0.5);
}

TEST(SupplierDemandFiles, TheNameIsTheDemandNumberInSafeCharacters)
{
    // Separators vanish without a substitute, outer blanks are trimmed while inner ones stay, and
    // a name with nothing left falls back to a fixed one. 300 characters are cut to 100. The last
    // number ends in a digit outside ASCII, which is dropped although Unicode counts it as a
    // digit.
    const std::pair<QString, QString> rows[] = {
        {"SD-0001", "SD-0001"},
        {"../x", "x"},
        {"a/b\\c", "abc"},
        {"", "supplier-demand"},
        {"..", "supplier-demand"},
        {"  SD 7  ", "SD 7"},
        {QString(300, QLatin1Char('A')), QString(100, QLatin1Char('A'))},
        {QStringLiteral("SD-٣"), "SD-"},
    };
    for (const auto& [number, name] : rows)
        EXPECT_EQ(supplier_demand_export::fileBaseName(number), name) << number.toStdString();
    // Each part is trimmed and an empty one skipped along with its comma.
    EXPECT_EQ(supplier_demand_export::addressLine(QStringLiteral(" 12 Mall Rd "), QStringLiteral(""), QStringLiteral("Pakistan")),
              QStringLiteral("12 Mall Rd, Pakistan"));
}

class SupplierDemandDeskExport : public invtest::InventoryFixture {};

TEST_F(SupplierDemandDeskExport, TheChosenDemandIsSavedUnderItsNumberAndNeverOverAnEarlierFile)
{
    // The first argument stands in for the picker and answers that nothing was picked. The inner
    // lambda captures nothing, so its coroutine does not depend on the temporary lambda object
    // that started it.
    auto desk = std::make_shared<ManageSupplierDemandsWebController>(
        [] { return []() -> QCoro::Task<std::optional<SupplierDemand>> { co_return std::nullopt; }(); }, business);
    // The folder does not exist yet, so its absence after the first export shows that nothing was
    // written, and the later exports have to create it.
    desk->exportFolder = dir.path() + QStringLiteral("/exports");
    // Nothing chosen: nothing written.
    await(desk->exportDemand(ManageSupplierDemandsWebController::ExportFormat::pdf));
    EXPECT_FALSE(QDir(desk->exportFolder).exists());

    // The demand is set directly, with no detail load from the back end.
    desk->selected.set(twoLineDemand());
    // The second PDF finds its name taken and becomes "SD-0001 (2).pdf"; the workbook has its own
    // extension and keeps the plain name. Each export is awaited before the next, so the earlier
    // file is there to be found.
    for (auto format :
         {ManageSupplierDemandsWebController::ExportFormat::pdf, ManageSupplierDemandsWebController::ExportFormat::pdf,
          ManageSupplierDemandsWebController::ExportFormat::excel}) {
        await(desk->exportDemand(format));
        EXPECT_EQ(toasts.back().kind, fw::ToastKind::Success) << toasts.back().message.toStdString();
    }
    EXPECT_EQ(toasts.back().message, QStringLiteral("Excel exported")) << "the success text alone, no path";
    const QStringList files = QDir(desk->exportFolder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"SD-0001 (2).pdf", "SD-0001.pdf", "SD-0001.xlsx"}));

    QFile book(desk->exportFolder + QStringLiteral("/SD-0001.xlsx"));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    // Sheet row 8 is the first product row, and its second cell is the product's name.
    EXPECT_EQ(cellsOf(book.readAll())[8].value(1), QStringLiteral("Flour"));
    QProcess pdftotext;
    // Needs the pdftotext program on the machine's path; "-" sends the text to standard output. If
    // the program cannot be started, the wait below returns false and the test fails there.
    pdftotext.start(QStringLiteral("pdftotext"), {desk->exportFolder + QStringLiteral("/SD-0001.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("SD-0001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fresh Farms")));
    desk->close();
}

} // namespace supplier_demand_export_test
