/*
 * Lays an order out as a Document, without rendering or printing it. build cuts the receipt lines
 * into pages, gives each page the letterhead and a table of its own, and closes the last page with
 * the removed lines and the totals. The helpers before it each make one block or group of columns.
 * Widths are given as parts, shares of the row, so the cells of rows that should line up must keep
 * the same parts.
 */
#include "app/core/printing/order_invoice.h"

#include "app/core/printing/pdf_font_theme.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"

namespace printing {
namespace {

TextStyle text12(Face face = Face::Regular, QColor color = Qt::black)
{
    return TextStyle{12, face, color};
}

Row single(const QString& text, TextStyle style, Align align = Align::Left, double spaceAbove = 0, double spaceBelow = 0)
{
    Row row;
    row.cells = {Cell::text(text, style, 1, align)};
    row.spaceAbove = spaceAbove;
    row.spaceBelow = spaceBelow;
    return row;
}

// Sender details and title on the left, logo, date and number on the right, with widths of 3 to 2.
Columns letterhead(const Order& order, const QImage& logo)
{
    Column left{3, {single(QStringLiteral("INVOICE"), TextStyle{24, Face::Bold, OrderInvoice::headerColor}, Align::Left, 0, 4)}};
    const QString parts[] = {order.senderInfo.name, order.senderInfo.address, order.senderInfo.phoneNo};
    // An empty sender detail is left out altogether, so it leaves no blank row in the letterhead.
    for (int i = 0; i < 3; ++i)
        if (!parts[i].isEmpty())
            left.blocks.push_back(single(parts[i], text12(), Align::Left, i == 0 ? 0 : 2));
    // An order without a valid date keeps the DATE label with nothing after it.
    const QString date = order.createdDate.isValid()
        ? BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("dd MMM yyyy, hh:mm aa"))
        : QString();
    Column right{
        2,
        {Picture{logo, QSizeF(80, 80), Align::Right}, Gap{5},
         single(QStringLiteral("DATE: ") + date, text12(), Align::Right, 0, 2),
         single(QStringLiteral("INVOICE NO: ") + AppUtils::formatDatabaseNumber(order.serialNo), text12(), Align::Right)}};
    return Columns{{left, right}};
}

// cells must hold four texts in the order of the headings: description, unit price, quantity,
// price. The heading and the order lines both come through here, which keeps their columns in
// line.
Row tableRow(const QStringList& cells, TextStyle style, double height, QColor ruleColor, QColor fill)
{
    Row row;
    row.cells = {Cell::text(cells[0], style, 2), PrintDataUtil::amountCell(cells[1], style, Align::Center),
                 PrintDataUtil::amountCell(cells[2], style, Align::Center),
                 PrintDataUtil::amountCell(cells[3], style, Align::Right)};
    row.minHeight = height;
    row.padLeft = row.padRight = 5;
    row.columnRule = 1;
    row.columnRuleColor = ruleColor;
    row.fill = fill;
    return row;
}

// Summary rows sit in the right two fifths; the remarks heading shares the first one's line.
Row summaryRow(const QString& remarks, const QString& label, const QString& value, bool bold)
{
    const TextStyle style{10, bold ? Face::Bold : Face::Regular};
    Row row;
    Cell amount = PrintDataUtil::amountCell(value, style, Align::Right);
    amount.parts = 8;
    // The parts add up to 45: 27 for the remarks, 10 for the label and 8 for the amount. Label and
    // amount thus take 18 of 45, the right two fifths.
    row.cells = {Cell::text(remarks, TextStyle{10, Face::Bold}, 27), Cell::text(label, style, 10, Align::Right), amount};
    row.spaceAbove = row.spaceBelow = 4;
    return row;
}

} // namespace

int OrderInvoice::pageCount(int lineCount)
{
    // Rounds up in whole numbers: 25 lines give 49 / 25 = 1 page, 26 give 50 / 25 = 2. No lines
    // give 24 / 25 = 0, which max raises to 1.
    return std::max(1, (lineCount + kLinesPerPage - 1) / kLinesPerPage);
}

// QImage is null when the resource cannot be loaded; no error is reported here.
QImage OrderInvoice::loadLogo()
{
    return QImage(QStringLiteral(":/assets/morvessa/images/ic_logo_light.png"));
}

Document OrderInvoice::build(const Order& order, const ReceiptBusiness& business, const QImage& logo)
{
    Document doc = PdfFontTheme::newDocument(PageFormat::a4());
    // The invoice lists cart lines as they were charged (the same lines as the roll receipt), so
    // its rows add up to SUB TOTAL.
    const std::vector<ReceiptLine> lines = PrintDataUtil::receiptLines(order, business.units);
    const int pages = pageCount(int(lines.size()));
    const QColor divider = PrintDataUtil::dividerColor;
    for (int p = 0; p < pages; ++p) {
        Page page;
        page.repeatedHeader = {letterhead(order, logo), Gap{20}};
        Box table;
        table.border = 1;
        table.borderColor = divider;
        table.blocks.push_back(tableRow(
            {QStringLiteral("DESCRIPTION"), QStringLiteral("UNIT PRICE"), QStringLiteral("QTY"), QStringLiteral("PRICE")},
            text12(Face::Regular, PrintDataUtil::textColorWhite), 30, divider, headerColor));
        // With 30 lines the first page takes indexes 0 to 24 and the second 25 to 29, where min
        // stops it at the end of the list. Without lines the loop does not run and the table keeps
        // only its heading.
        const size_t end = std::min(lines.size(), size_t(p + 1) * kLinesPerPage);
        for (size_t i = size_t(p) * kLinesPerPage; i < end; ++i) {
            const ReceiptLine& line = lines[i];
            table.blocks.push_back(
                tableRow({line.name, QString::number(line.rate), QString::number(line.qty), QString::number(line.amount)},
                         text12(), kLineRowHeight, divider, {}));
        }
        // The removed lines are not part of the page count, so they can make the last table longer
        // than kLinesPerPage rows.
        const bool last = p == pages - 1;
        if (last)
            for (Block& removed : PrintDataUtil::receiptRemovedLineRows(order))
                table.blocks.push_back(std::move(removed));
        // The table is moved away here, so all of its rows have to be in place before this.
        page.blocks.push_back(makeBox(std::move(table)));
        page.blocks.push_back(Gap{20});
        if (last) {
            const Cart& cart = order.cart;
            const QString rs = AppUtils::kCurrencyPrefix;
            struct Amount {
                QString label, value;
            };
            // SUB TOTAL is there for every order and comes first, so the remarks heading has a row
            // to share.
            std::vector<Amount> rows{{QStringLiteral("SUB TOTAL"), rs + QString::number(cart.productsTotalAmount)}};
            if (PrintDataUtil::showsInitialPayment(order))
                rows.push_back({QStringLiteral("INITIAL PAYMENT"), rs + QString::number(order.settlementAmount)});
            rows.push_back({QStringLiteral("DISCOUNT"), AppUtils::getDiscountAmountWithCurrencyAndPercentage(cart, true)});
            rows.push_back({QStringLiteral("DELIVERY FEE"), rs + QString::number(cart.deliveryCharges)});
            // A service charge of zero drops its row, whereas discount, delivery fee and tax are
            // listed whatever their amount.
            if (cart.serviceChargeAmount > 0)
                rows.push_back({PrintDataUtil::serviceChargeLineLabel(business), PrintDataUtil::serviceChargeAmountText(order)});
            rows.push_back({QStringLiteral("TAX"), PrintDataUtil::taxText(order)});
            for (size_t i = 0; i < rows.size(); ++i)
                page.blocks.push_back(summaryRow(i == 0 ? QStringLiteral("Remarks/Payment Instructions:") : QString(),
                                                 rows[i].label, rows[i].value, false));
            page.blocks.push_back(Gap{2});
            // The fraction repeats the share of the remarks cell in summaryRow, 27 of 45 parts.
            // Both have to change together for the rule to match the amounts.
            page.blocks.push_back(Rule{1, 1, divider, 27.0 / 45.0});
            // TOTAL stays out of rows because it is bold and follows the rule.
            page.blocks.push_back(summaryRow({}, QStringLiteral("TOTAL"), rs + QString::number(cart.cartGrandTotalAmount), true));
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

} // namespace printing
