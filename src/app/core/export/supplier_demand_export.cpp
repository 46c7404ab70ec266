/*
 * Renders one supplier demand either as a printable A4 document or as a one-sheet workbook, and
 * supplies the text helpers for its dates, address and file name. The small builders at the top
 * each return a styled row, box or heading, and pdfDocument stacks these from top to bottom. Both
 * renderings begin by comparing the recorded quantity with the sum of the lines, and print the
 * recorded one whatever the outcome. The PDF side returns a layout description, the workbook side
 * finished bytes.
 */
#include "app/base/date_pattern.h"
#include "app/core/export/supplier_demand_export.h"

#include "app/core/export/report_export_labels.h"
#include "app/core/export/xlsx_workbook.h"
#include "framework/log.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <numeric>

namespace supplier_demand_export {

namespace {

const QColor kHeaderInk(0x1A, 0x23, 0x7E);
const QColor kMuted(0x61, 0x61, 0x61);
const QColor kAccent(0x15, 0x65, 0xC0);
const QColor kAccentLight(0xE3, 0xF2, 0xFD);
const QColor kDivider(0xCF, 0xD8, 0xDC);
const QColor kSuccess(0x2E, 0x7D, 0x32);

// The sheet's width between its 36-point side margins, and a share of it in hundredths of a
// point: the columns of a row take their widths as such shares.
constexpr double kSheetWidth = 595.28 - 2 * 36;
// Adding 0.5 before the cut to int rounds to the nearest unit, which holds for widths of zero or
// more. The sheet's 523.28 points become 52328; without the 0.5, a product that falls just short
// of a whole number would lose a unit.
int share(double points)
{
    return int(points * 100 + 0.5);
}

printing::TextStyle demandStyle(double size, printing::Face face = printing::Face::Regular, QColor color = Qt::black)
{
    return {size, face, std::move(color)};
}

// One cell fills the row. Callers pass 0 for spaceBelow where a box's padding or a following Gap
// already sets the distance.
printing::Row demandLine(const QString& text, printing::TextStyle style, printing::Align align = printing::Align::Left,
                         double spaceBelow = 2)
{
    printing::Row row;
    row.cells.push_back(printing::Cell::text(text, style, 1, align));
    row.spaceBelow = spaceBelow;
    return row;
}

// Takes its arguments by value and moves them into the box. The party boxes pass a default
// QColor() as fill, which is an invalid colour and not the same as white.
std::shared_ptr<printing::Box> demandBox(std::vector<printing::Block> blocks, double padding, double border, QColor borderColor,
                                         QColor fill, double radius)
{
    printing::Box box;
    box.blocks = std::move(blocks);
    box.padding = padding;
    box.border = border;
    box.borderColor = std::move(borderColor);
    box.fill = std::move(fill);
    box.radius = radius;
    return printing::makeBox(std::move(box));
}

printing::TextStyle spaced(printing::TextStyle style, double letterSpacing)
{
    style.letterSpacing = letterSpacing;
    return style;
}

// A section's heading: a 4 by 14 bar in the accent colour, 8 points of room, then the title.
printing::Block demandSectionTitle(const QString& title)
{
    printing::Box bar;
    bar.fill = kAccent;
    bar.radius = 2;
    bar.fitContent = true;
    // The bar holds no blocks, so its size comes from its sides alone: 2 + 2 points across and 7 +
    // 7 down make the 4 by 14.
    bar.sides = printing::Box::Sides{2, 7, 2, 7};
    // The shares add up to the whole sheet, 1200 + 51128 = 52328, so one unit is a hundredth of a
    // point. The bar uses 4 of its 12 points, which leaves the 8 of room.
    return printing::Columns{{{share(12), {printing::makeBox(std::move(bar))}},
                              {share(kSheetWidth - 12), {demandLine(title, demandStyle(12, printing::Face::Bold, kHeaderInk), printing::Align::Left, 0)}}}};
}

// Blank lines are skipped, so a caller can pass an empty string for a detail it lacks without
// leaving a hole. The title is printed even when nothing follows it.
std::vector<printing::Block> demandParty(const QString& title, const QStringList& lines)
{
    std::vector<printing::Block> blocks{
        demandLine(title, spaced(demandStyle(9, printing::Face::Bold, kAccent), 0.5), printing::Align::Left, 6)};
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            blocks.push_back(demandLine(line, demandStyle(10)));
    return blocks;
}

printing::Row demandTableRow(const QStringList& texts, bool header, bool shaded)
{
    // Relative widths that add up to 76, so the product column with its 38 gets half the row. This
    // array, the alignments and the loop bound all have to cover the same five columns.
    static const int kParts[] = {6, 38, 10, 10, 12};
    static const printing::Align kAlign[] = {printing::Align::Center, printing::Align::Left, printing::Align::Center,
                                             printing::Align::Center, printing::Align::Left};
    printing::Row row;
    // value(i) gives an empty string past the end of the list, so a short list still yields five
    // cells and the columns stay in line.
    for (int i = 0; i < 5; ++i)
        row.cells.push_back(printing::Cell::text(
            texts.value(i), header ? demandStyle(9, printing::Face::Bold, Qt::white) : demandStyle(9), kParts[i], kAlign[i]));
    row.cellPadX = 6;
    row.cellPadY = header ? 8 : 7;
    row.columnRule = 0.5;
    row.columnRuleColor = kDivider;
    row.border = 0.5;
    row.borderColor = kDivider;
    // The header colour wins over shading, and an unshaded body row is filled with white
    // explicitly.
    row.fill = header ? kHeaderInk : (shaded ? kAccentLight : QColor(Qt::white));
    return row;
}

printing::Row demandTotalRow(const QString& label, const QString& value, bool large)
{
    printing::Row row;
    row.cells.push_back(printing::Cell::text(
        label, large ? demandStyle(11, printing::Face::Bold, kMuted) : demandStyle(9, printing::Face::Regular, kMuted)));
    row.cells.push_back(printing::Cell::text(
        value, large ? demandStyle(13, printing::Face::Bold, kHeaderInk) : demandStyle(10, printing::Face::Regular, kHeaderInk),
        1, printing::Align::Right));
    row.spread = true;
    row.spaceBelow = 4;
    return row;
}

// Only logs; neither the demand nor the output changes. Lines asking for 3 and 5 against a
// recorded 10 log a sum of 8, while an empty demand recorded as 0 stays silent.
void warnOnCountMismatch(const SupplierDemand& demand)
{
    // accumulate adds in the type of its start value, so int64_t(0) keeps the running sum at 64
    // bits, where a plain 0 would make it an int.
    const int64_t sum = std::accumulate(demand.lines.begin(), demand.lines.end(), int64_t(0),
                                        [](int64_t n, const SupplierDemandLine& l) { return n + l.requestedQty; });
    // The sheet prints the record's own count; a record that disagrees with its lines is worth a
    // line in the log for whoever reads the two side by side.
    if (sum != demand.totalRequestedQty)
        qCWarning(lcUi) << "supplier demand" << demand.demandNumber << "counts" << demand.totalRequestedQty
                        << "requested, its lines" << sum;
}

} // namespace

// Used by the PDF and the workbook alike, so both write a moment the same way. The escape is the
// middle dot between the date and the time.
QString dateTimeText(const QDateTime& moment)
{
    return date_pattern::qt(moment, QStringLiteral("MMM d, yyyy \u00B7 HH:mm"));
}

// Each part is trimmed and blank ones are left out, so no stray comma appears: "A", " " and "C"
// give "A, C". Three blank parts give an empty string.
QString addressLine(const QString& address, const QString& cityName, const QString& countryName)
{
    QStringList parts;
    for (const QString& part : {address, cityName, countryName})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral(", "));
}

// Inside this function addressLine is the parameter, which hides the function of that name above,
// so the address has to arrive already joined.
printing::Document pdfDocument(const QString& addressLine, const QString& businessName, const QString& businessPhone,
                               const SupplierDemand& demand, const QDateTime& generatedAt)
{
    warnOnCountMismatch(demand);
    printing::Document doc;
    // A4 in points. kSheetWidth is worked out from the same width and side margin, so a change
    // here needs the same change there, or the columns measured with share() no longer match the
    // page.
    doc.format.width = 595.28;
    doc.format.height = 841.89;
    doc.format.margin = 36;
    doc.format.marginTop = 32;
    doc.format.marginBottom = 32;
    doc.title = ReportExportLabels::supplierDemand() + QStringLiteral(" ") + demand.demandNumber;
    printing::Page page;

    std::vector<printing::Block> left{
        demandLine(businessName, demandStyle(18, printing::Face::Bold, kHeaderInk), printing::Align::Left, 4)};
    // The address and the phone get a row only when they hold more than spaces; the business name
    // above always has its row.
    if (!addressLine.trimmed().isEmpty())
        left.push_back(demandLine(addressLine, demandStyle(9, printing::Face::Regular, kMuted)));
    if (!businessPhone.trimmed().isEmpty())
        left.push_back(demandLine(QStringLiteral("Tel: ") + businessPhone, demandStyle(9, printing::Face::Regular, kMuted)));
    printing::Box badge;
    badge.blocks = {demandLine(demand.statusLabel().toUpper(), demandStyle(8, printing::Face::Bold, Qt::white),
                               printing::Align::Left, 0)};
    // The fill is the same for every status; only the text in the badge varies.
    badge.fill = kSuccess;
    badge.radius = 4;
    badge.sides = printing::Box::Sides{8, 3, 8, 3};
    badge.fitContent = true;
    badge.align = printing::Align::Right;
    badge.spaceBelow = 6;
    // The record's own creation time is preferred. Without one, the time of generation is shown,
    // and the prefix tells the reader which of the two it is.
    const QString moment = demand.createdDate ? QStringLiteral("Created: ") + dateTimeText(*demand.createdDate)
                                              : QStringLiteral("Generated: ") + dateTimeText(generatedAt);
    printing::Box sheet;
    sheet.blocks = {demandLine(ReportExportLabels::supplierDemand().toUpper(),
                               spaced(demandStyle(9, printing::Face::Bold, kAccent), 1.2), printing::Align::Right, 4),
                    demandLine(demand.demandNumber, demandStyle(16, printing::Face::Bold, kHeaderInk), printing::Align::Right, 6),
                    printing::makeBox(std::move(badge)),
                    demandLine(moment, demandStyle(8, printing::Face::Regular, kMuted), printing::Align::Right, 0)};
    sheet.border = 0.8;
    sheet.borderColor = kAccent;
    sheet.fill = kAccentLight;
    sheet.radius = 8;
    sheet.sides = printing::Box::Sides{16, 10, 16, 10};
    // As wide as what it holds, at the right: the business's column takes the rest.
    sheet.fitContent = true;
    sheet.align = printing::Align::Right;
    auto sheetBox = printing::makeBox(std::move(sheet));
    // These are plain proportions and not hundredths of a point: three fifths of the row for the
    // business, two fifths for the demand's box.
    page.blocks.push_back(printing::Columns{{{3, std::move(left)}, {2, {sheetBox}}}});
    page.blocks.push_back(printing::Gap{14});
    page.blocks.push_back(printing::Rule{2, 2, kHeaderInk});
    page.blocks.push_back(printing::Gap{20});

    // A missing vendor is replaced by an empty one, so the code below needs no further test: the
    // name becomes a dash and the other lines drop out.
    const VendorInfo supplier = demand.vendorInfo.value_or(VendorInfo{});
    // Returns an empty string for a blank value, so that demandParty drops the line and no bare
    // "Phone: " is printed.
    const auto withPrefix = [](const QString& prefix, const QString& value) {
        return value.trimmed().isEmpty() ? QString() : prefix + value;
    };
    // Decides both the pointer in the summary box and the notes section itself, so the pointer
    // never appears without the section.
    const bool hasNotes = !demand.notes.trimmed().isEmpty();
    auto supplierBox = demandBox(demandParty(QStringLiteral("SUPPLIER"),
                                             {supplier.name.trimmed().isEmpty() ? QStringLiteral("—") : supplier.name,
                                              withPrefix(QStringLiteral("Contact: "), supplier.contactPersonName),
                                              withPrefix(QStringLiteral("Phone: "), supplier.phoneNo),
                                              withPrefix(QStringLiteral("Email: "), supplier.email), supplier.address}),
                                 12, 0.6, kDivider, QColor(), 6);
    auto summaryBox =
        demandBox(demandParty(QStringLiteral("DOCUMENT SUMMARY"),
                              {QStringLiteral("Type: Purchase Demand"), QStringLiteral("Purpose: Inventory replenishment"),
                               hasNotes ? QStringLiteral("See notes section below") : QString()}),
                  12, 0.6, kDivider, QColor(), 6);
    // Two equal boxes, 12 points apart.
    const int half = share((kSheetWidth - 12) / 2);
    // The empty middle column is the gap. Each half is (523.28 - 12) / 2 = 255.64 points, and
    // 25564 + 1200 + 25564 gives the full 52328.
    page.blocks.push_back(printing::Columns{{{half, {supplierBox}}, {share(12), {}}, {half, {summaryBox}}}});
    page.blocks.push_back(printing::Gap{22});

    page.blocks.push_back(demandSectionTitle(QStringLiteral("Line Items")));
    page.blocks.push_back(printing::Gap{8});
    page.blocks.push_back(demandTableRow({QStringLiteral("#"), QStringLiteral("Product"), QStringLiteral("Stock"),
                                          QStringLiteral("Qty"), QStringLiteral("Priority")},
                                         true, false));
    // The index starts at 0 and the printed number at 1, so the shaded rows are those numbered 2,
    // 4 and so on. A demand without lines leaves just the header row.
    for (size_t i = 0; i < demand.lines.size(); ++i) {
        const SupplierDemandLine& line = demand.lines[i];
        page.blocks.push_back(demandTableRow(
            {QString::number(i + 1), line.productName, QString::number(line.currentStockQty), QString::number(line.requestedQty),
             line.priorityLabel.trimmed().isEmpty() ? QStringLiteral("—") : line.priorityLabel.toUpper()},
            false, i % 2 == 1));
    }
    page.blocks.push_back(printing::Gap{18});
    // Both totals come from the record and are not counted from the rows above, which is why a
    // mismatch is logged at the start.
    auto totals = demandBox({demandTotalRow(QStringLiteral("Total Line Items"), QString::number(demand.totalLines), false),
                             demandTotalRow(QStringLiteral("Total Quantity"), QString::number(demand.totalRequestedQty), true)},
                            14, 0.8, kAccent, kAccentLight, 8);
    // 240 points wide, at the page's right edge.
    page.blocks.push_back(printing::Columns{{{share(kSheetWidth - 240), {}}, {share(240), {totals}}}});
    if (hasNotes) {
        page.blocks.push_back(printing::Gap{16});
        page.blocks.push_back(demandSectionTitle(QStringLiteral("Notes / Instructions")));
        page.blocks.push_back(printing::Gap{6});
        page.blocks.push_back(demandBox({demandLine(demand.notes, demandStyle(10), printing::Align::Left, 0)}, 12, 0.5, kDivider,
                                        kAccentLight, 6));
    }
    // Stands outside the notes branch, so the closing text keeps the same distance with or without
    // notes.
    page.blocks.push_back(printing::Gap{24});
    page.blocks.push_back(printing::Rule{1, 1, kDivider});
    printing::Row closing = demandLine(QStringLiteral("This document is a purchase demand generated by ") + businessName
                                           + QStringLiteral(". Please confirm availability, pricing, and expected delivery for "
                                                            "the items listed above."),
                                       demandStyle(8.5, printing::Face::Italic, kMuted), printing::Align::Left, 0);
    closing.padLeft = 12;
    closing.padRight = 12;
    closing.spaceAbove = 10;
    closing.spaceBelow = 10;
    page.blocks.push_back(closing);

    // The placeholders stay in the text as they are, since the number of pages is not known while
    // the blocks are being gathered. The row goes into the page's footer and not among its blocks.
    printing::Row footer = demandLine(QStringLiteral("Page {page} of {pages}"), demandStyle(8, printing::Face::Regular, kMuted),
                                      printing::Align::Right, 0);
    footer.spaceAbove = 8;
    page.footer.push_back(footer);
    // Moves the page away, so anything added to it has to come before this line.
    doc.pages.push_back(std::move(page));
    return doc;
}

report_export::ExportBytes excelWorkbook(const QString& businessName, const SupplierDemand& demand)
{
    warnOnCountMismatch(demand);
    xlsx::Workbook book;
    const xlsx::Workbook::Sheet sheet = book.addSheet(QStringLiteral("Demand"));
    // Cells are built from strings only, so numbers pass through QString::number first.
    const auto text = [](const QString& t) { return xlsx::Cell{t}; };
    book.append(sheet, {text(QStringLiteral("Supplier Demand — ") + demand.demandNumber)}, xlsx::Style::title);
    // A missing supplier or creation date leaves its value empty but keeps the row. The layout is
    // therefore fixed: title in row 1, these in 2 to 5, a blank row 6, the table header in 7 and
    // the lines from 8.
    const std::pair<QString, QString> info[] = {
        {QStringLiteral("Business"), businessName},
        {QStringLiteral("Supplier"), demand.vendorInfo ? demand.vendorInfo->name : QString()},
        {QStringLiteral("Status"), demand.statusLabel()},
        {QStringLiteral("Created"), demand.createdDate ? dateTimeText(*demand.createdDate) : QString()},
    };
    for (const auto& [label, value] : info)
        book.append(sheet, {text(label), text(value)}, std::vector<xlsx::Style>{xlsx::Style::label, xlsx::Style::plain});
    book.append(sheet, {});
    book.append(sheet,
                {text(QStringLiteral("#")), text(QStringLiteral("Product")), text(QStringLiteral("Current Stock")),
                 text(QStringLiteral("Requested Qty")), text(QStringLiteral("Priority")), text(QStringLiteral("Stock Status"))},
                xlsx::Style::header);
    // Priority is written as stored, without the capitals or the dash of the PDF, and the stock
    // status is a column that the PDF lacks.
    for (size_t i = 0; i < demand.lines.size(); ++i) {
        const SupplierDemandLine& line = demand.lines[i];
        book.append(sheet,
                    {text(QString::number(i + 1)), text(line.productName), text(QString::number(line.currentStockQty)),
                     text(QString::number(line.requestedQty)), text(line.priorityLabel), text(line.stockStatus)});
    }
    book.append(sheet, {});
    book.append(sheet, {text(QStringLiteral("Total Qty: ") + QString::number(demand.totalRequestedQty))}, xlsx::Style::label);
    book.openOn(sheet);
    return book.finish();
}

// Gives a name without an extension, made of ASCII letters, digits, spaces, dots, underscores and
// hyphens. "..SD/20:a" first becomes "..SD20a" and then "SD20a".
QString fileBaseName(const QString& demandNumber)
{
    QString kept;
    // The test against 128 is needed because isLetterOrNumber also accepts letters and digits of
    // other scripts.
    for (const QChar ch : demandNumber)
        if ((ch.unicode() < 128 && ch.isLetterOrNumber()) || ch == QLatin1Char(' ') || ch == QLatin1Char('.')
            || ch == QLatin1Char('_') || ch == QLatin1Char('-'))
            kept += ch;
    // Leading dots would hide the file (or, alone, name a folder).
    while (kept.startsWith(QLatin1Char('.')) || kept.startsWith(QLatin1Char(' ')))
        kept.remove(0, 1);
    // Cut first and trimmed after, so a space left at the cut goes too and the result never
    // exceeds 100 characters.
    kept = kept.left(100).trimmed();
    // Covers a number with nothing usable in it: "../" loses its slash, then both dots, and ends
    // up as the fixed name.
    return kept.isEmpty() ? QStringLiteral("supplier-demand") : kept;
}

} // namespace supplier_demand_export
