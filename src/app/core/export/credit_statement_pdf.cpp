/*
 * Lays out one customer's credit statement as a print document: statementDocument appends blocks
 * to a single logical page in reading order, and the helpers above it build those blocks. tableRow
 * gives the bordered look that kv and dataRow share, sectionTitle and headerBand return finished
 * groups, and addAll moves a group onto the page. The helpers money, dShort, dt and orDash settle
 * how amounts, invalid times and blank strings appear. The inputs are only read, so the
 * settlements are copied before they are sorted. The page goes into the document last, once its
 * blocks and footer are complete.
 */
#include "app/core/export/credit_statement_pdf.h"

#include "app/core/export/report_export_labels.h"
#include "app/core/printing/pdf_font_theme.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace credit_book {

namespace {

using namespace printing;

const QColor kAccent(QStringLiteral("#E65100"));
// Used both for the small text in the title band and as the fill of the remaining balance row, so
// a change shows in both places.
const QColor kAccentLight(QStringLiteral("#FFF3E0"));
const QColor kHeaderInk(QStringLiteral("#1A237E"));
const QColor kMuted(QStringLiteral("#616161"));
const QColor kDivider(QStringLiteral("#E0E0E0"));
const QColor kHeaderFill(QStringLiteral("#E8EAF6"));

// Amounts are whole numbers, passed on without decimals: 1250 reaches getAmountWithCurrency as the
// text "1250".
QString money(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

// An invalid time gives an empty text instead of being formatted. The rows print that as it is,
// without orDash, so the cell stays blank.
QString dShort(const QDateTime& t)
{
    return t.isValid() ? BusinessDateTime::formatDateTime(t, QStringLiteral("MMM d, yyyy")) : QString();
}

QString dt(const QDateTime& t)
{
    return t.isValid() ? BusinessDateTime::formatDateTime(t, QStringLiteral("MMM d, yyyy, HH:mm")) : QString();
}

// Text made of spaces alone counts as blank and becomes "-"; other text is returned untrimmed.
QString orDash(const QString& s)
{
    return s.trimmed().isEmpty() ? QStringLiteral("-") : s;
}

TextStyle style(double size, bool bold = false, QColor color = Qt::black, double letterSpacing = 0, double lineHeight = 0)
{
    return TextStyle{size, bold ? Face::Bold : Face::Regular, color, letterSpacing, lineHeight};
}

// One line of text across the page, with its space above and below.
Row spacedLine(const QString& text, TextStyle textStyle, double above, double below)
{
    Row r;
    r.cells = {Cell::text(text, std::move(textStyle))};
    r.spaceAbove = above;
    r.spaceBelow = below;
    return r;
}

// A block of one colour with corners of radius 1, drawn as a picture of it at four times its size.
Picture bar(QColor colour, QSizeF size)
{
    // Four pixels to a point keep the rounded corners smooth: the 3.5 by 14 heading bar becomes a
    // 14 by 56 image, and a radius of 4 pixels is 1 point on paper.
    constexpr double kScale = 4;
    // Rounding up and the minimum of 1 keep a zero size from giving a null image, on which the
    // painter could not draw.
    QImage image(std::max(1, int(std::ceil(size.width() * kScale))), std::max(1, int(std::ceil(size.height() * kScale))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared first; otherwise the corners
    // outside the rounded shape could show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(image.rect()), kScale, kScale);
    // The painter has to let go of the image before the image is moved into the Picture.
    painter.end();
    return Picture{std::move(image), size, Align::Left};
}

// The heading of a section: an accent bar before its text, then a light underline.
std::vector<Block> sectionTitle(const QString& text)
{
    Row title;
    title.cells = {Cell::text(text, style(11.5, true, kHeaderInk, 0.2))};
    // The bar and its 10-point gap take one part of 39 of the width: 13.4 of the page's 523.
    Columns heading{{Column{1, {bar(kAccent, QSizeF(3.5, 14))}}, Column{38, {title}}}};
    return {Gap{16}, heading, Gap{6}, Rule{0.85, 0.85, kDivider}, Gap{8}};
}

// The header flag wins over fill: a header row takes kHeaderFill whatever colour is passed. Border
// and column rule share one width and colour, so both kinds of table look alike.
Row tableRow(std::vector<Cell> cells, bool header, double pad, QColor fill = {})
{
    Row r;
    r.cells = std::move(cells);
    r.cellPadX = pad;
    r.cellPadY = pad;
    r.columnRule = 0.45;
    r.columnRuleColor = kDivider;
    r.border = 0.45;
    r.borderColor = kDivider;
    r.fill = header ? kHeaderFill : fill;
    return r;
}

// A row of a key-value table: both cells padded 7.
Row kv(const QString& label, const QString& value, bool header = false)
{
    return tableRow({Cell::text(label, style(10, header), 115), Cell::text(value, style(10, header), 100, Align::Right)}, header,
                    7);
}

// A row of a data table: every cell padded 6.
Row dataRow(std::vector<Cell> cells, bool header)
{
    return tableRow(std::move(cells), header, 6);
}

// The note of an empty section, set in 4 from the left with 6 below.
Row muted(const QString& text)
{
    Row r = spacedLine(text, style(10, false, kMuted), 0, 6);
    r.padLeft = 4;
    return r;
}

// Builds the band from the inside out: the text column and the badge form the top, then a rule and
// the generated time follow below. Rows are copied into the block lists, so a row must be complete
// before the list that holds it is made.
std::shared_ptr<Box> headerBand(const QDateTime& generatedAt)
{
    Row eyebrow;
    eyebrow.cells = {
        Cell::text(ReportExportLabels::creditBookTitle().toUpper(), style(10, true, QColor(QStringLiteral("#FFCCBC")), 1.4))};
    Row title;
    title.cells = {Cell::text(ReportExportLabels::statementTitle(), style(22, true, Qt::white, 0.3))};
    Row subtitle;
    subtitle.cells = {Cell::text(QStringLiteral("Settlements and linked orders for this customer."),
                                 style(9.8, false, QColor(QStringLiteral("#FFECB3")), 0, 1.15))};
    // "PDF" in the accent colour on a white badge at the band's right.
    Box badge;
    badge.fill = Qt::white;
    badge.radius = 6;
    badge.sides = Box::Sides{10, 6, 10, 6};
    badge.fitContent = true;
    badge.align = Align::Right;
    Row badgeText;
    badgeText.cells = {Cell::text(QStringLiteral("PDF"), style(9.5, true, kAccent, 0.8))};
    badge.blocks = {badgeText};
    Columns top{{Column{4, {eyebrow, Gap{4}, title, Gap{8}, bar(Qt::white, QSizeF(48, 3)), Gap{10}, subtitle}},
                 Column{1, {makeBox(std::move(badge))}}}};

    Row generated;
    generated.cells = {Cell::text(QStringLiteral("Generated: ") + dt(generatedAt), style(9, false, kAccentLight))};
    Box band;
    band.fill = kAccent;
    band.border = 0.9;
    band.borderColor = QColor(QStringLiteral("#BF360C"));
    band.radius = 10;
    band.sides = Box::Sides{20, 20, 18, 20};
    band.blocks = {top, Gap{14}, Rule{1, 1, QColor(QStringLiteral("#FF8A65"))}, Gap{10}, generated};
    return makeBox(std::move(band));
}

// Takes the group by value so that its blocks can be moved out one by one; their order is kept and
// they land after what the page already holds.
void addAll(std::vector<Block>& into, std::vector<Block> blocks)
{
    for (Block& block : blocks)
        into.push_back(std::move(block));
}

} // namespace

// There is no error result: an empty list becomes a note under its heading, and a blank name
// becomes "-". The linked orders are printed in the order given, unlike the settlements, which are
// sorted here.
Document statementDocument(const Business& business, const std::vector<Order>& linkedOrders, const CustomerOrders& record,
                           const QDateTime& generatedAt)
{
    PageFormat a4 = PageFormat::a4();
    // With 36 at the left and right, A4's width of 595 points leaves the 523 on which the bar's
    // share in sectionTitle is worked out; another margin changes the gap after the bar.
    a4.margin = 36;
    a4.marginTop = 40;
    Document doc = PdfFontTheme::newDocument(a4);
    std::vector<Settlement> settlements = record.settlementsHistory;
    // Newest first; the stable sort leaves settlements with equal times in the order they were
    // stored.
    std::stable_sort(settlements.begin(), settlements.end(),
                     [](const Settlement& a, const Settlement& b) { return a.createdDate > b.createdDate; });

    Page page;
    // A reference into page, so it must not be used once page has been moved into the document.
    auto& b = page.blocks;
    b.push_back(headerBand(generatedAt));
    b.push_back(Gap{20});

    addAll(b, sectionTitle(QStringLiteral("Business")));
    b.push_back(kv(QStringLiteral("Business name"), orDash(business.name), true));
    // The business's phone and address rows are dropped when blank, while the customer's phone
    // below keeps its row and shows "-".
    if (!business.phoneNo.trimmed().isEmpty())
        b.push_back(kv(QStringLiteral("Phone"), business.phoneNo.trimmed()));
    if (!business.addressInfo.address.trimmed().isEmpty())
        b.push_back(kv(QStringLiteral("Address"), business.addressInfo.address.trimmed()));

    addAll(b, sectionTitle(QStringLiteral("Customer & credit summary")));
    b.push_back(kv(QStringLiteral("Customer"), orDash(record.receiverInfo.name), true));
    b.push_back(kv(QStringLiteral("Phone"), orDash(record.receiverInfo.phoneNo)));
    b.push_back(kv(QStringLiteral("Credit opened"), dShort(record.createdDate)));
    b.push_back(kv(QStringLiteral("Total credit"), money(record.totalAmount)));
    // Made with tableRow rather than kv because it needs larger bold text and a fill. The padding
    // of 7 and the widths 115 and 100 repeat kv's, so that the row lines up with those above.
    b.push_back(tableRow({Cell::text(QStringLiteral("Remaining balance"), style(11, true, kHeaderInk), 115),
                          Cell::text(money(record.remainingAmount), style(11, true, kAccent), 100, Align::Right)},
                         false, 7, kAccentLight));

    addAll(b, sectionTitle(QStringLiteral("Settlement history (") + QString::number(settlements.size()) + QStringLiteral(")")));
    if (settlements.empty()) {
        b.push_back(muted(QStringLiteral("No settlements recorded.")));
    } else {
        // The header and the data rows both state the widths 35, 95, 65 and 55; change them in
        // both places or the columns no longer line up.
        b.push_back(dataRow({Cell::text(QStringLiteral("#"), style(9.5, true), 35, Align::Center),
                              Cell::text(QStringLiteral("Date"), style(9.5, true), 95),
                              Cell::text(QStringLiteral("Method"), style(9.5, true), 65),
                              Cell::text(QStringLiteral("Amount"), style(9.5, true), 55, Align::Right)},
                            true));
        // Numbering starts at 1 with the newest settlement, so the number of a settlement shifts
        // when a later one is added and does not identify it from one statement to the next.
        int n = 0;
        for (const Settlement& s : settlements)
            b.push_back(dataRow({Cell::text(QString::number(++n), style(9), 35, Align::Center),
                                  Cell::text(dt(s.createdDate), style(9), 95), Cell::text(orDash(s.paymentMethod), style(9), 65),
                                  Cell::text(money(s.settlementAmount), style(9), 55, Align::Right)},
                                 false));
    }

    addAll(b, sectionTitle(QStringLiteral("Linked orders, partial payments (") + QString::number(linkedOrders.size())
                           + QStringLiteral(")")));
    if (linkedOrders.empty()) {
        b.push_back(muted(QStringLiteral("No linked partial-payment orders.")));
    } else {
        // As above, the widths 48, 88, 62 and 62 must match those of the data rows.
        b.push_back(dataRow({Cell::text(QStringLiteral("Order #"), style(9.5, true), 48),
                              Cell::text(QStringLiteral("Date"), style(9.5, true), 88),
                              Cell::text(QStringLiteral("Payment"), style(9.5, true), 62),
                              Cell::text(QStringLiteral("Total"), style(9.5, true), 62, Align::Right)},
                             true));
        // A negative serial number shows as "-"; 0 and above are formatted as numbers.
        for (const Order& o : linkedOrders)
            b.push_back(dataRow(
                {Cell::text(o.serialNo < 0 ? QStringLiteral("-") : AppUtils::formatDatabaseNumber(o.serialNo), style(9), 48),
                 Cell::text(dShort(o.createdDate), style(9), 88), Cell::text(orDash(o.paymentType), style(9), 62),
                 Cell::text(money(o.cart.cartGrandTotalAmount), style(9), 62, Align::Right)},
                false));
    }

    b.push_back(Gap{20});
    b.push_back(Rule{0.6, 0.6, kDivider});
    Row closing;
    closing.cells = {Cell::text(QStringLiteral("This document is generated from your Morvessa credit book. Amounts use your app "
                                               "currency settings."),
                                style(8.5, false, kMuted, 0, 1.2))};
    closing.spaceAbove = 8;
    b.push_back(closing);

    // {page} is a placeholder left in the text, since this function does not know how many sheets
    // the blocks will fill.
    Row footer;
    footer.cells = {
        Cell::text(QStringLiteral("Page {page}  |  Morvessa Credit book"), style(8.5, false, kMuted), 1, Align::Right)};
    footer.spaceAbove = 12;
    page.footer = {footer};
    doc.pages.push_back(std::move(page));
    return doc;
}

} // namespace credit_book
