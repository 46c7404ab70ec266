/*
 * Turns the refund payload into a CSV, a workbook or a PDF. Each writer first calls readRefunds,
 * which copies the filters, the entry count, the reason totals and the details; the summary
 * amounts are not held there, so each writer looks them up in the payload through kAmounts. A
 * missing value becomes an empty text, a dash or a zero instead of an error. The formats differ in
 * which amount text they prefer, where a zero stands in and how reasons are ordered, so a change
 * to a shared helper has to be checked against all three.
 */
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_sheets.h"
#include "app/core/printing/pdf_font_theme.h"

#include <algorithm>

namespace ReportExportService {

namespace {

using namespace report_export;

// Named apart from the other reports' helpers: the files share one unity batch.
namespace refund_detail {

// Amounts are reals on the screen that builds the payload: a whole amount still shows its
// decimal (250 -> "250.0"), counts and texts stay as sent, a missing value is empty.
QString plainAmount(const jsonio::Value* value)
{
    // Tested first because the lines below dereference the pointer.
    if (!jsonio::isSet(value))
        return QString();
    // Only JSON numbers take the way through double; an amount sent as the text "250" is passed on
    // without a decimal. Whole numbers beyond 2^53 can lose their last digits here.
    if (value->is_number())
        return jsonio::textForm(jsonio::Value(value->to_number<double>()));
    return jsonio::textForm(*value);
}

// Makes no detour through double, so a whole number is not turned into a real as in plainAmount.
// Use it for counts, names and dates, and plainAmount for money.
QString plainText(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* value = jsonio::find(map, key);
    return jsonio::isSet(value) ? jsonio::textForm(*value) : QString();
}

// The formatted text when the payload has one, else the plain amount.
QString shownAmount(const jsonio::Object& payload, std::string_view formatted, std::string_view plain)
{
    // The choice rests on isSet alone: once the formatted value passes, its text is used whatever
    // it holds, and the plain amount is not looked at.
    const jsonio::Value* text = jsonio::find(payload, formatted);
    return jsonio::isSet(text) ? jsonio::textForm(*text) : plainAmount(jsonio::find(payload, plain));
}

// Replaces only an empty text. A customer payment that was not sent reads "0", while one sent as 0
// has already become "0.0" and stays so.
QString orZero(QString text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// Filled by position in readRefunds. As every member is a QString, two swapped members would still
// compile and put values under the wrong heading.
struct RefundEntry {
    QString orderNo, type, refund, addOn, net, customerPaid, reason, refundedAt, lines;
};

// Ties a row's label to the two payload keys that can supply its amount, the plain one and the
// formatted one. The views point at string literals, so they stay valid for the whole run.
struct Summary {
    const char* label;
    std::string_view plain;
    std::string_view formatted;
};

// The order here is the order of the rows in every format. The workbook and the PDF compare
// `plain` with "sumCustomerPayment" to apply their zero default, so renaming that key means
// changing those comparisons too.
constexpr Summary kAmounts[] = {
    {"Refunded to customer", "sumRefundAmount", "sumRefundAmountFormatted"},
    {"Add-on collected", "sumAddOnAmount", "sumAddOnAmountFormatted"},
    {"Customer paid", "sumCustomerPayment", "sumCustomerPaymentFormatted"},
    {"Net refund", "sumNetRefund", "sumNetRefundFormatted"},
};

struct RefundReport {
    QString filters;
    QString entries;
    NamedReals reasons; // payload order
    std::vector<RefundEntry> details;
};

RefundReport readRefunds(const jsonio::Object& payload)
{
    RefundReport r;
    const jsonio::Value* filters = jsonio::find(payload, "filterSummary");
    // Without filters the line shows a dash, so "Filters: " is not left bare.
    r.filters = jsonio::isSet(filters) ? jsonio::textForm(*filters) : QStringLiteral("\u2014");
    r.entries = plainText(payload, "entries");
    r.reasons = toStrDoubleMap(jsonio::find(payload, "reasonTotals"));
    // Each item yields one entry, in payload order; an item with missing keys is kept with empty
    // texts.
    for (const jsonio::Value& item : listAt(payload, "details")) {
        const jsonio::Object& e = itemAsMap(item);
        r.details.push_back({plainText(e, "orderNo"), plainText(e, "type"), plainAmount(jsonio::find(e, "refundAmount")),
                             plainAmount(jsonio::find(e, "addOnAmount")), plainAmount(jsonio::find(e, "netRefund")),
                             plainAmount(jsonio::find(e, "customerPayment")), plainText(e, "reason"), plainText(e, "refundedAt"),
                             plainText(e, "lines")});
    }
    return r;
}

// Must match detailCells in order and number, since headings and values are paired only by
// position. The workbook's "Details" section also passes this width, 9, as a literal.
const QStringList kDetailHeaders = {QStringLiteral("Order #"), QStringLiteral("Type"), QStringLiteral("Refund"),
                                    QStringLiteral("Add-on"),  QStringLiteral("Net"),  QStringLiteral("Customer paid"),
                                    QStringLiteral("Reason"),  QStringLiteral("Date"), QStringLiteral("Lines")};

// The flag covers the one column where the formats differ: for a refund without `customerPayment`
// the workbook passes true and shows "0", while the CSV passes false and leaves the cell empty.
QStringList detailCells(const RefundEntry& e, bool customerPaidDefault)
{
    return {e.orderNo, e.type,       e.refund, e.addOn, e.net, customerPaidDefault ? orZero(e.customerPaid) : e.customerPaid,
            e.reason,  e.refundedAt, e.lines};
}

} // namespace refund_detail

} // namespace

ExportBytes exportRefundReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& payload)
{
    using namespace refund_detail;
    const RefundReport r = readRefunds(payload);
    csv::Rows rows;
    report_sheets::csvSummaryHead(rows, QStringLiteral("Refund Report"), businessName, period, r.filters);
    rows.push_back({QStringLiteral("Refunds"), r.entries});
    // No zero default here: a customer payment missing in both forms leaves its cell empty.
    for (const Summary& s : kAmounts)
        rows.push_back({QString::fromUtf8(s.label), shownAmount(payload, s.formatted, s.plain)});
    if (!r.reasons.empty()) {
        // Sorts a copy, as `r` is const. Reasons sent as A 50, B 80, C 50 are written as B, A, C.
        NamedReals sorted = r.reasons;
        // Largest first; equal amounts keep the payload's order.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        rows.push_back({});
        rows.push_back(csv::section(QStringLiteral("2. BY REASON")));
        rows.push_back({QStringLiteral("Reason"), QStringLiteral("Refund amount")});
        for (const auto& [reason, amount] : sorted)
            rows.push_back({reason, fmtWhole(amount)});
    }
    rows.push_back({});
    // The number is fixed text and does not shift when the reason section is left out. The
    // headings are written even when there are no refunds.
    rows.push_back(csv::section(QStringLiteral("3. REFUND DETAILS")));
    rows.push_back(kDetailHeaders);
    for (const RefundEntry& e : r.details)
        rows.push_back(detailCells(e, false));
    return ExportBytes::of(csv::encode(rows));
}

ExportBytes exportRefundReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& payload)
{
    using namespace refund_detail;
    const RefundReport r = readRefunds(payload);
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Refund Report"));
    book.append(sheet, {QStringLiteral("Refund Report \u2013 ") + businessName}, xlsx::Style::title);
    book.append(sheet, {QStringLiteral("Period: ") + periodText(period)}, xlsx::Style::period);
    book.append(sheet, {QStringLiteral("Filters: ") + r.filters}, xlsx::Style::period);
    book.append(sheet, {});
    report_sheets::excelSection(book, sheet, QStringLiteral("Summary"), 2);
    book.append(sheet, {QStringLiteral("Refunds"), r.entries});
    // The workbook always holds the plain amounts, never the screen's formatted texts.
    for (const Summary& s : kAmounts) {
        // Goes straight to plainAmount, so a payload that holds only the formatted text leaves the
        // cell empty, or "0" for the customer payment.
        QString amount = plainAmount(jsonio::find(payload, s.plain));
        if (s.plain == "sumCustomerPayment")
            amount = orZero(amount);
        book.append(sheet, {QString::fromUtf8(s.label), amount});
    }
    book.append(sheet, {});
    report_sheets::excelSection(book, sheet, QStringLiteral("Details"), 9);
    book.append(sheet, xlsx::Row(kDetailHeaders.begin(), kDetailHeaders.end()), xlsx::Style::header);
    for (const RefundEntry& e : r.details) {
        const QStringList cells = detailCells(e, true);
        book.append(sheet, xlsx::Row(cells.begin(), cells.end()));
    }
    // Comes before finish(), which produces the returned bytes.
    book.openOn(sheet);
    return book.finish();
}

report_pdf::Built exportRefundReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                          const jsonio::Object& payload)
{
    using namespace refund_detail;
    using printing::Face;
    const RefundReport r = readRefunds(payload);
    printing::Page page;
    page.blocks.push_back(report_pdf::textRow(QStringLiteral("Refund Report"), 18, Face::Bold, Qt::black, 6));
    page.blocks.push_back(report_pdf::textRow(businessName, 12));
    page.blocks.push_back(report_pdf::textRow(QStringLiteral("Period: ") + periodText(period), 11));
    page.blocks.push_back(report_pdf::textRow(QStringLiteral("Filters: ") + r.filters, 11, Face::Regular, Qt::black, 16));
    page.blocks.push_back(report_pdf::sectionTitle(QStringLiteral("Summary")));
    page.blocks.push_back(report_pdf::labelValueRow(QStringLiteral("Refunds"), r.entries, true));
    for (const Summary& s : kAmounts) {
        // The formatted text is tried first, then the plain amount; the zero comes in only when
        // both gave nothing, and only for the customer payment.
        QString amount = shownAmount(payload, s.formatted, s.plain);
        if (s.plain == "sumCustomerPayment")
            amount = orZero(amount);
        page.blocks.push_back(report_pdf::labelValueRow(QString::fromUtf8(s.label), amount));
    }
    // Reasons keep the payload's order here, unlike in the CSV: A 50, B 80 stays A, B. Without
    // reasons the title is dropped as well.
    if (!r.reasons.empty()) {
        printing::Row title = report_pdf::sectionTitle(QStringLiteral("By reason"));
        // Set before push_back, which copies the row; a later change to `title` would not reach
        // the page.
        title.spaceAbove = 14;
        page.blocks.push_back(title);
        for (const auto& [reason, amount] : r.reasons)
            page.blocks.push_back(report_pdf::labelValueRow(reason, fmtWhole(amount)));
    }
    printing::Row title = report_pdf::sectionTitle(QStringLiteral("Refunds"));
    title.spaceAbove = 14;
    page.blocks.push_back(title);
    // Each refund takes three rows: a bold headline, the reason with the date, and the order lines
    // in grey. Order 12 of type "Partial" with a net of 250 is headed "Order #12 · Partial · net
    // 250.0". The separators are fixed, so they remain when a field is empty.
    for (const RefundEntry& e : r.details) {
        page.blocks.push_back(report_pdf::textRow(QStringLiteral("Order #") + e.orderNo + QStringLiteral(" \u00b7 ") + e.type
                                                      + QStringLiteral(" \u00b7 net ") + e.net,
                                                  10, Face::Bold));
        page.blocks.push_back(report_pdf::textRow(e.reason + QStringLiteral(" \u00b7 ") + e.refundedAt, 9));
        page.blocks.push_back(report_pdf::textRow(e.lines, 8, Face::Regular, QColor(0x61, 0x61, 0x61), 8));
    }
    // A4 with 40-point margins and no footer.
    return {report_pdf::a4Document(std::move(page), 40), QString()};
}

} // namespace ReportExportService
