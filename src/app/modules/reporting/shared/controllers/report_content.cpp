/*
 * Turns the JSON object of a report into what the screen draws: figure cards, charts, tables, the
 * lines of the empty state and the flag that tells whether there are records. buildReportContent
 * picks a builder by kind, and the builder takes its figures through small tolerant readers that
 * give 0 or an empty value where a key is missing. Table layouts come from the shared report
 * setups, and screenTable words their cells for the screen. Labels and the business's zone arrive
 * ready in ReportContext. The pointers the readers hand out lead into the report, which has to
 * stay alive and unchanged while a builder runs.
 */
#include "app/base/number_format.h"
#include "app/modules/reporting/shared/controllers/report_content.h"

#include "app/base/decimal.h"
#include "app/core/export/export_values.h"
#include "app/core/export/report_setups.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace reporting {

using report_export::CellKind;
using report_export::CodeLabels;
using report_export::itemAsMap;
using report_export::listAt;
using report_export::mapAt;
using report_export::ReportColumn;
using report_export::ReportSetup;
using report_export::ReportTableSetup;
using report_export::TableRecord;
using report_export::textAt;
using Value = boost::json::value;
using Object = boost::json::object;

namespace {

// 0 stands for the palette's primary colour, which the screen resolves for the theme.
constexpr QRgb kPrimary = 0;
// The accents carry full alpha (0xFF in the top byte), so none of them can be mistaken for the 0
// that marks the primary colour.
constexpr QRgb kBlue = 0xFF2563EB;
constexpr QRgb kGreen = 0xFF22C55E;
constexpr QRgb kRed = 0xFFF44336;
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kIndigo = 0xFF6366F1;
constexpr QRgb kOrange = 0xFFEA580C;
constexpr QRgb kViolet = 0xFF7C3AED;
constexpr QRgb kSky = 0xFF0EA5E9;

// Figure card marks, glyphs of the icon font: a clock with an arrow, a number sign, notes.
constexpr char16_t kIconHistory = 0xe889;
// The glyphs lie in Unicode's private use area (U+E000 to U+F8FF), so one char16_t holds each
// without a surrogate pair.
constexpr char16_t kIconNumbers = 0xeac7;
constexpr char16_t kIconPayments = 0xef63;
constexpr char16_t kIconCart = 0xe8cc;
constexpr char16_t kIconReplay = 0xe042;
constexpr char16_t kIconWallet = 0xe850;
constexpr char16_t kIconReceipt = 0xe8b0;
constexpr char16_t kIconRoomService = 0xeb49;
constexpr char16_t kIconMoney = 0xe227;
constexpr char16_t kIconTrendingUp = 0xe8e5;
constexpr char16_t kIconPercent = 0xeb58;
constexpr char16_t kIconPeople = 0xe7fb;
constexpr char16_t kIconMoneyOff = 0xe25c;
constexpr char16_t kIconCheckCircle = 0xe86c;
constexpr char16_t kIconCancel = 0xe5c9;
constexpr char16_t kIconSchedule = 0xe8b5;
constexpr char16_t kIconInventory = 0xe1a1;

// Looks a key up without throwing. A null pointer means the key is absent, while a key sent as
// null comes back as a pointer to a JSON null; notKnown and withFallback depend on that
// difference.
const Value* at(const Object& map, std::string_view key)
{
    return map.if_contains(key);
}

// The exact decimal of a figure: an integer as it is, a real by its shortest decimal text, so
// 2.675 stays 2.675 instead of 2.67499999…; anything else reads 0.
// A figure the back end sent as null could not be worked out (a profit with products of no known
// cost): it reads so, never as 0 or as a margin of 100 %.
const QString kNotKnown = QStringLiteral("Not known");
// True only for a key that was sent as null. A missing key gives false, so its figure goes on to
// the number readers and shows as 0.
bool notKnown(const Value* value)
{
    return value && value->is_null();
}

// Reads JSON numbers only: a figure sent as text, such as "12.50", gives 0 here. Where a text may
// hold a number, the caller parses it itself, as inventoryContent does for quantities.
Decimal exactAt(const Value* value)
{
    if (!value)
        return {};
    if (value->is_int64())
        return Decimal::fromInt(value->get_int64());
    // An unsigned value above INT64_MAX is held at INT64_MAX, because a plain cast would turn it
    // negative.
    if (value->is_uint64())
        return Decimal::fromInt(static_cast<int64_t>(std::min<uint64_t>(value->get_uint64(), INT64_MAX)));
    // A real that cannot become a decimal reads 0 instead of failing the whole report.
    if (value->is_double())
        return Decimal::fromDouble(value->get_double()).value_or(Decimal());
    return {};
}

// For chart values and percent changes, where a double is enough. Whole numbers above 2^53 can
// lose their last digits on this way, so the builders read money they print with exactAt and
// counts with wholeAt.
double realAt(const Value* value)
{
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

// A signed integer comes back untouched; unsigned and real values pass through double and are cut,
// so a count sent as 12.9 reads 12.
int64_t wholeAt(const Value* value)
{
    if (!value || !value->is_number())
        return 0;
    if (value->is_int64())
        return value->get_int64();
    return report_export::truncateSaturated(value->to_number<double>());
}

// The first present, non-null figure among the keys of the report and then of its summary.
const Value* withFallback(const Object& report, const Object& summary, std::string_view key)
{
    // A null at the top does not end the search: a report with netSales null and a summary with
    // netSales 90 gives 90. A 0 at the top does count as present and wins over the summary.
    const Value* top = at(report, key);
    if (top && !top->is_null())
        return top;
    const Value* inner = at(summary, key);
    return inner && !inner->is_null() ? inner : nullptr;
}

// Rounds first and then prints with exactly `places` digits, so 5 at two places reads 5.00.
// `prefix` decides whether the currency is added.
QString moneyOf(Decimal amount, int places, bool prefix)
{
    const Decimal rounded = amount.roundedTo(places);
    // The zero test comes after the rounding: -0.004 at two places has become zero by then and is
    // printed from a fresh zero, so no minus sign can stand before 0.00.
    const QString digits = rounded.isZero() ? Decimal().toFixed(places) : rounded.toFixed(places);
    return prefix ? number_format::withCurrency(digits) : digits;
}

// A label longer than `limit` is cut to `keep` characters plus two dots. With 12 and 10, a name of
// 12 letters stays whole and one of 13 becomes 10 letters and "..", again 12 in all. Keep `keep`
// two below `limit`, or the result outgrows the limit.
QString shortened(const QString& label, int limit, int keep)
{
    return label.size() > limit ? label.left(keep) + QStringLiteral("..") : label;
}

// A code the report words itself: the key of its label in the translation table the context
// carries, and the English word for when the table has none.
struct WordedCode {
    // Must be written in capitals: wordedCodeLabel raises only the incoming code to upper case
    // before it compares the two.
    const char* code;
    const char* key;
    const char* english;
};

// The label of a code in any case of letters; a code the list does not know stays as it came.
QString wordedCodeLabel(const QString& code, const QHash<QString, QString>& labels, std::initializer_list<WordedCode> known)
{
    const QString upper = code.toUpper();
    for (const WordedCode& worded : known)
        if (upper == QLatin1String(worded.code))
            return labels.value(QString::fromLatin1(worded.key), QString::fromLatin1(worded.english));
    return code;
}

// The translation table's label of a payment method (read on the UI thread into the context).
QString paymentLabel(const QString& code, const ReportContext& context)
{
    // CARD and CREDIT_CARD look up the same label, so both read alike on the screen. If a report
    // holds both, they remain two entries with the same wording.
    return wordedCodeLabel(code, context.paymentLabels,
                           {{"CASH", "CASH", "Cash"},
                            {"BANK_TRANSFER", "BANK_TRANSFER", "Bank Transfer"},
                            {"CARD", "CREDIT_CARD", "Credit Card"},
                            {"CREDIT_CARD", "CREDIT_CARD", "Credit Card"}});
}

// The translation table's label of an order type; the in-store word is the business's own.
QString orderTypeLabel(const QString& code, const ReportContext& context)
{
    // Tested before the list because this word has its own field in the context, while the entries
    // of the list take theirs from orderTypeLabels.
    if (code.toUpper() == QLatin1String("IN_STORE"))
        return context.inStoreLabel;
    return wordedCodeLabel(code, context.orderTypeLabels,
                           {{"ONLINE", "ONLINE", "Online"},
                            {"OFFLINE", "OFFLINE", "Point of Sale"},
                            {"TAKE_AWAY", "TAKE_AWAY", "Take Away"},
                            {"HOME_DELIVERY", "HOME_DELIVERY", "Home Delivery"}});
}

// Finds a status label by a normalised key, so "out for delivery" is looked up as
// OUT_FOR_DELIVERY. CANCELLED in exactly this spelling has a fixed English word and does not reach
// the table.
QString statusLabel(const QString& code, const ReportContext& context)
{
    if (code == QLatin1String("CANCELLED"))
        return QStringLiteral("Cancelled");
    const QString key = code.trimmed().toUpper().replace(QLatin1Char(' '), QLatin1Char('_'));
    const auto found = context.statusLabels.constFind(key);
    if (found != context.statusLabels.constEnd())
        return *found;
    // A status the table does not know is shown with the label of PENDING. Its own code appears
    // only when the table has no PENDING entry either.
    const auto pending = context.statusLabels.constFind(QStringLiteral("PENDING"));
    return pending != context.statusLabels.constEnd() ? *pending : code;
}

// A date-time of the report in the business's day: an order placed at 01:30 local is on that
// local day, not on the UTC day before.
QString localDate(const Value* value, const ReportContext& context, bool withTime)
{
    if (!value || !value->is_string())
        return {};
    const QString text = QString::fromUtf8(value->get_string().data(), static_cast<int>(value->get_string().size()));
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    // A text that is no ISO date-time is cut instead of dropped: 16 characters cover
    // "2024-05-01T10:30" and 10 cover "2024-05-01".
    if (!moment.isValid())
        return text.left(withTime ? 16 : 10);
    // The conversion comes before the formatting, so it can change the day: 2024-05-01T20:30:00Z
    // in a zone five hours ahead reads 2024-05-02 01:30.
    return moment.toTimeZone(context.zone).toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
}

// Unlike exactAt, this passes a text through unchanged, so a quantity sent as "2 kg" shows as "2
// kg". Integers are printed in full without going through double, and missing, null or other
// values read 0.
QString quantityText(const Value* value)
{
    if (!value || value->is_null())
        return QStringLiteral("0");
    if (value->is_int64())
        return QString::number(value->get_int64());
    if (value->is_uint64())
        return QString::number(value->get_uint64());
    if (value->is_double())
        return exactAt(value).toString();
    if (value->is_string())
        return QString::fromUtf8(value->get_string().data(), static_cast<int>(value->get_string().size()));
    return QStringLiteral("0");
}

// A slice or bar before it is drawn. The amount stays an exact decimal while it is read or summed
// and becomes a double only when it enters a chart.
struct NamedAmount {
    QString name;
    Decimal amount;
};

// A map of amounts in the order sent; values that are not numbers read 0.
std::vector<NamedAmount> amountsOf(const Value* value)
{
    // A missing key and a value that is no object both give an empty list, which the callers take
    // as "leave this section out". An entry whose amount is 0 is still kept, so {"CASH": 0} counts
    // as one record.
    std::vector<NamedAmount> out;
    if (!value || !value->is_object())
        return out;
    for (const auto& entry : value->get_object())
        out.push_back({QString::fromUtf8(entry.key().data(), static_cast<int>(entry.key().size())), exactAt(&entry.value())});
    return out;
}

// The one place that ties a kind of code to its wording. Charts and table cells both come through
// here, which keeps a slice and its row worded alike.
QString codeLabel(CodeLabels labels, const QString& code, const ReportContext& context)
{
    switch (labels) {
    case CodeLabels::none: return code;
    case CodeLabels::orderStatus: return statusLabel(code, context);
    case CodeLabels::paymentMethod: return paymentLabel(code, context);
    case CodeLabels::orderType: return orderTypeLabel(code, context);
    // The label the configuration gives a category code, else the code itself.
    case CodeLabels::expenseCategory: return code.isEmpty() ? code : context.expenseLabels.value(code, code);
    }
    return code;
}

// A cell as the screen shows it: labels for codes, the business's day for dates, money with its
// currency and places.
QString screenText(const ReportColumn& column, const TableRecord& record, const ReportContext& context)
{
    // The figure kinds below work on this value, while text and code cells ask the record for its
    // text by the column's key.
    const Value* value = report_export::columnValue(column, record);
    switch (column.kind) {
    case CellKind::text:
        // Stands in only for a missing or null value. A text that was sent, even a blank one, goes
        // on to record.text.
        if (!column.screenMissing.isEmpty() && (!value || value->is_null()))
            return column.screenMissing;
        return record.text(column.key);
    case CellKind::code: return codeLabel(column.labels, record.text(column.key), context);
    case CellKind::serial: {
        // The serial number is worded by the function that serves the export files. That function
        // wants a StrictFigures to work with; the screen makes one for the call and drops it.
        report_export::StrictFigures unused;
        return report_export::fileText(column, record, unused, context.zone);
    }
    case CellKind::day: return localDate(value, context, false);
    case CellKind::moment: return localDate(value, context, true);
    case CellKind::money: return moneyOf(exactAt(value), column.screenPlaces, column.screenCurrency);
    case CellKind::refund: {
        // Only a refund above zero is worded as money; 0, a negative amount and a value that is no
        // number show a dash.
        const Decimal refund = exactAt(value);
        return refund > Decimal() ? moneyOf(refund, column.screenPlaces, column.screenCurrency) : QStringLiteral("\u2014");
    }
    case CellKind::count: return QString::number(report_export::exportReadInt(value));
    case CellKind::quantity: return quantityText(value);
    }
    return {};
}

// The screen's form of a described table: its screen columns and its first screen rows.
ReportTable screenTable(const ReportTableSetup& setup, const Object& report, const ReportContext& context)
{
    ReportTable t;
    t.title = setup.screenTitle;
    // The numeric flags and the cells of each row are built in the order of this list, and the
    // headers must follow the same order, since the table matches them by position alone.
    const auto columns = setup.columnsIn(report_export::screen);
    t.columns = setup.headers(report_export::screen);
    for (size_t c = 0; c < columns.size(); ++c) {
        t.numeric.push_back(columns[c]->numeric());
        // A table whose setup has `entries` set gets no status column, so its statusCodes stay
        // empty. If more than one column holds order statuses, the last one is marked.
        if (columns[c]->labels == CodeLabels::orderStatus && !setup.entries)
            t.statusColumn = static_cast<int>(c);
    }
    const qsizetype limit = setup.rowLimit(report_export::screen);
    const std::vector<TableRecord> records = report_export::tableRecords(setup, report, limit);
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const TableRecord& record = records[size_t(i)];
        QStringList cells;
        for (const ReportColumn* column : columns)
            cells << screenText(*column, record, context);
        t.rows.push_back(cells);
        // Keeps the code as it was sent beside the row, one per row in the same order. The cell
        // holds only the label, and that cannot be turned back into a code: an unknown status, for
        // one, wears the label of PENDING.
        if (t.statusColumn >= 0)
            t.statusCodes << record.text(columns[size_t(t.statusColumn)]->key);
    }
    return t;
}

// Takes the first `limit` products in the order sent and does not sort them, so the back end's
// order decides which bars appear. Labels, phone labels and values grow together, one each per
// product, and belong together by index.
ReportChart barOfProducts(const boost::json::array& products, int limit)
{
    ReportChart chart;
    chart.title = QStringLiteral("Top Products (Revenue)");
    chart.kind = ReportChart::Kind::bar;
    chart.currency = true;
    chart.accent = kPrimary;
    for (size_t i = 0; i < products.size() && static_cast<int>(i) < limit; ++i) {
        const Object& item = itemAsMap(products[i]);
        QString name = textAt(item, "productName");
        // A product without a name still gets its bar, marked "?", so its revenue does not vanish
        // from the chart.
        if (name.isEmpty())
            name = QStringLiteral("?");
        chart.labels << shortened(name, 12, 10);
        chart.phoneLabels << shortened(name, 10, 8);
        chart.values.push_back(realAt(at(item, "totalRevenue")));
    }
    return chart;
}

// The caller passes its own setup because the sales and the product report each describe a
// topProducts table of their own.
ReportTable productsTable(const ReportSetup& setup, const Object& report, const ReportContext& context)
{
    const ReportTableSetup& top = setup.table("topProducts");
    return screenTable(top, report, context);
}

// Cards are pushed in the order they are shown. Refund, service charge and guest cards appear only
// when their figure is above 0; the others are there even at 0. Charts and tables follow, each
// pair only when its section has entries.
ReportContent salesContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const Object& summary = mapAt(report, "summary");
    const Object& guests = mapAt(report, "guestOrders");
    const Decimal totalSales = exactAt(at(report, "totalSales"));
    const int64_t totalOrders = wholeAt(at(report, "totalOrders"));
    const Decimal refunds = exactAt(withFallback(report, summary, "totalRefunds"));
    // Net sales that were sent win, even when they are 0. Only when neither the report nor its
    // summary holds them are they worked out: sales of 1000 with refunds of 50 give 950.
    const Value* netSent = withFallback(report, summary, "netSales");
    const Decimal netSales = netSent ? exactAt(netSent) : totalSales - refunds;
    const Decimal serviceCharge = exactAt(withFallback(report, summary, "totalServiceCharge"));
    const int64_t guestCount = wholeAt(at(guests, "totalOrders"));

    // Builds a card from fixed texts. Without a phone title the card's phoneTitle is left as it
    // was made.
    const auto card = [](const char* title, QString value, QRgb accent, char16_t icon, const char* phoneTitle = nullptr) {
        ReportKpi kpi{QString::fromUtf8(title), std::move(value), accent};
        kpi.icon = icon;
        if (phoneTitle)
            kpi.phoneTitle = QString::fromUtf8(phoneTitle);
        return kpi;
    };
    out.kpis.push_back(card("Total Sales", moneyOf(totalSales, 2, true), kPrimary, kIconCart));
    // The three refund cards appear together or not at all, judged by the amount alone: a refunded
    // order count beside a refund amount of 0 shows none of them.
    if (refunds > Decimal()) {
        out.kpis.push_back(card("Refunds", moneyOf(refunds, 2, true), kRed, kIconReplay));
        out.kpis.push_back(card("Net Sales", moneyOf(netSales, 2, true), kGreen, kIconWallet));
        out.kpis.push_back(card("Refunded Orders", QString::number(wholeAt(withFallback(report, summary, "refundedOrderCount"))),
                                kOrange, kIconReceipt));
    }
    if (serviceCharge > Decimal()) {
        // The title is a QString from the context while the helper takes a C string, so it is set
        // after the card is made and before it is moved into the list.
        ReportKpi charge = card("", moneyOf(serviceCharge, 2, true), kAmber, kIconRoomService);
        charge.title = context.serviceChargeTitle;
        out.kpis.push_back(std::move(charge));
    }
    out.kpis.push_back(card("Total Orders", QString::number(totalOrders), kBlue, kIconReceipt));
    out.kpis.push_back(card("Avg. Order Value", moneyOf(exactAt(at(report, "averageOrderValue")), 2, true), kAmber, kIconMoney));
    out.kpis.push_back(card("Total Expenses", moneyOf(exactAt(at(summary, "totalExpenses")), 2, true), kRed, kIconPayments));
    // A null profit turns both cards below to "Not known", even when a margin was sent. A null
    // margin beside a known profit affects only the margin card.
    const bool profitKnown = !notKnown(at(summary, "totalProfit"));
    out.kpis.push_back(card("Net Profit", profitKnown ? moneyOf(exactAt(at(summary, "totalProfit")), 2, true) : kNotKnown, kGreen,
                            kIconTrendingUp));
    out.kpis.push_back(card("Profit Margin",
                            profitKnown && !notKnown(at(summary, "profitMargin"))
                                ? moneyOf(exactAt(at(summary, "profitMargin")), 2, false) + QLatin1Char('%')
                                : kNotKnown,
                            kViolet, kIconPercent));
    // The guest cards hang on the number of guest orders, not on the amounts, so with at least one
    // guest order a value of 0.00 is shown too.
    if (guestCount > 0) {
        out.kpis.push_back(card("Guest Orders", QString::number(guestCount), kSky, kIconPeople));
        // The two guest amounts that are not money in hand stand on a lighter tint.
        ReportKpi value = card("Guest Order Value", moneyOf(exactAt(at(guests, "totalOrderValue")), 2, true), kSky, kIconReceipt,
                               "Guest Value");
        value.tint = 0.08;
        out.kpis.push_back(std::move(value));
        out.kpis.push_back(card("Received from Guests", moneyOf(exactAt(at(guests, "totalAmountReceived")), 2, true), kGreen,
                                kIconPayments, "Guest Received"));
        ReportKpi uncollected =
            card("Guest Uncollected", moneyOf(exactAt(at(guests, "totalUncollected")), 2, true), kRed, kIconMoneyOff);
        uncollected.tint = 0.08;
        out.kpis.push_back(std::move(uncollected));
    }

    const auto payments = amountsOf(at(report, "salesByPaymentMethod"));
    const auto types = amountsOf(at(report, "salesByOrderType"));
    const boost::json::array& top = listAt(report, "topProducts");
    // Only the three sections decide: a report with total sales of 500 but no payment methods,
    // order types or products counts as having no records.
    out.hasRecords = !payments.empty() || !types.empty() || !top.empty();
    // The empty state's lines are fixed texts: the totals play no part there.
    out.glance = {QStringLiteral("Total Sales: 0"), QStringLiteral("Orders: 0")};
    out.note = QStringLiteral("Headline totals use each order's grand total (includes service charge when applied). Product "
                              "revenue uses line totals when recorded, otherwise price x quantity.");
    out.phoneNote = QStringLiteral("Totals = order grand total. Product bars = line total or price x qty.");

    const ReportSetup& setup = report_export::salesReportSetup();
    // Adds a donut and its table as a pair, or neither when there are no amounts. The donut is
    // drawn from `amounts`, while the table is read again from the report through the setup named
    // by `source`, so both arguments have to name the same section.
    const auto breakdown = [&](const char* source, const std::vector<NamedAmount>& amounts, QRgb accent) {
        if (amounts.empty())
            return;
        const ReportTableSetup& described = setup.table(source);
        ReportChart chart;
        chart.title = described.screenTitle;
        chart.kind = ReportChart::Kind::donut;
        chart.currency = true;
        chart.accent = accent;
        for (const NamedAmount& entry : amounts) {
            // The label kind comes from the first column of the table, so a slice reads like its
            // row. The setup must therefore keep the code in its first column.
            chart.labels << codeLabel(described.columns.front().labels, entry.name, context);
            chart.values.push_back(entry.amount.toDouble());
        }
        out.charts.push_back(std::move(chart));
        out.tables.push_back(screenTable(described, report, context));
    };
    breakdown("salesByPaymentMethod", payments, 0xFF059669);
    breakdown("salesByOrderType", types, 0xFFF97316);
    if (!top.empty()) {
        out.charts.push_back(barOfProducts(top, 8));
        ReportTable products = productsTable(setup, report, context);
        // The phone's narrower table heads its quantity "Qty".
        products.phoneColumns = products.columns;
        // The match is on the heading's text. If the setup words that column differently, nothing
        // is replaced and the phone shows the same heading as the wide screen.
        products.phoneColumns.replaceInStrings(QStringLiteral("Qty Sold"), QStringLiteral("Qty"));
        out.tables.push_back(std::move(products));
    }
    return out;
}

// The four cards are there even at 0. After them the status counts give a chart and a table, while
// the cancel reasons and the orders give a table each; a section without entries is left out.
ReportContent orderContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const int64_t totalOrders = wholeAt(at(report, "totalOrders"));
    out.kpis.push_back({.title = QStringLiteral("Total Orders"), .value = QString::number(totalOrders), .accent = kPrimary,
                        .icon = kIconReceipt});
    out.kpis.push_back({.title = QStringLiteral("Delivered"),
                        .value = QString::number(wholeAt(at(report, "deliveredCount"))),
                        .accent = kGreen,
                        .icon = kIconCheckCircle});
    out.kpis.push_back({.title = QStringLiteral("Cancelled"),
                        .value = QString::number(wholeAt(at(report, "cancelledCount"))),
                        .accent = kRed,
                        .icon = kIconCancel});
    // The average is rounded as a decimal, half away from zero: 12.5 minutes show as "13 min", and
    // a missing average as "0 min".
    out.kpis.push_back(
        {.title = QStringLiteral("Avg. Fulfillment"),
         .value = QString::number(exactAt(at(report, "avgFulfillmentMinutes")).roundedHalfAwayFromZero()) + QStringLiteral(" min"),
         .accent = kIndigo,
         .icon = kIconSchedule});

    const report_export::NamedCounts statuses = report_export::toStrIntMap(at(report, "orderStatusCounts"));
    const report_export::NamedCounts reasons = report_export::toStrIntMap(at(report, "cancelledReasons"));
    const boost::json::array& orders = listAt(report, "ordersList");
    // One filled section is enough. The order count on the first card plays no part, so a total
    // without counts, reasons or orders is still an empty report.
    out.hasRecords = !statuses.empty() || !reasons.empty() || !orders.empty();
    out.glance = {QStringLiteral("Total Orders: 0")}; // fixed, whatever the counts hold

    const ReportSetup& setup = report_export::orderReportSetup();
    if (!statuses.empty()) {
        ReportChart chart;
        chart.title = QStringLiteral("Orders by Status");
        chart.series = QStringLiteral("Orders");
        chart.accent = kPrimary;
        // Two codes with the same label, such as two unknown statuses that both read as PENDING,
        // stay separate bars; nothing is merged here.
        for (const auto& [code, count] : statuses) {
            chart.labels << shortened(statusLabel(code, context), 10, 8);
            // Shortened from the full label again, not from the one already cut: "Processing" has
            // ten letters and stays whole above, while the phone shows "Proces..".
            chart.phoneLabels << shortened(statusLabel(code, context), 8, 6);
            chart.values.push_back(static_cast<double>(count));
        }
        out.charts.push_back(std::move(chart));
        // The status table stands straight under its chart, without a heading of its own.
        ReportTable counts = screenTable(setup.table("orderStatusCounts"), report, context);
        counts.headed = false;
        out.tables.push_back(std::move(counts));
    }
    if (!reasons.empty())
        out.tables.push_back(screenTable(setup.table("cancelledReasons"), report, context));
    if (!orders.empty()) {
        out.tables.push_back(screenTable(setup.table("ordersList"), report, context));
    }
    return out;
}

// Money on this card has no decimal places, unlike the two places of the sales report. The record
// test looks at the product list alone, so a sold count without products is still an empty report.
ReportContent productContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const int64_t sold = wholeAt(at(report, "totalProductsSold"));
    const Decimal revenue = exactAt(at(report, "totalRevenue"));
    out.kpis.push_back({.title = QStringLiteral("Products Sold"), .value = QString::number(sold), .accent = kBlue, .icon = kIconInventory});
    out.kpis.push_back({.title = QStringLiteral("Total Revenue"), .value = moneyOf(revenue, 0, true), .accent = kGreen, .icon = kIconMoney});
    const boost::json::array& top = listAt(report, "topProducts");
    out.hasRecords = !top.empty();
    out.glance = {QStringLiteral("Products Sold: 0"), QStringLiteral("Total Revenue: 0")}; // fixed texts
    if (!top.empty()) {
        out.charts.push_back(barOfProducts(top, 8));
        out.tables.push_back(productsTable(report_export::productReportSetup(), report, context));
    }
    return out;
}

// The card shows the total as sent; it is not summed from the categories or the list. Either of
// those two sections makes the report count as filled, and each is drawn only when it has entries
// of its own.
ReportContent expenseContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const Decimal total = exactAt(at(report, "totalExpenses"));
    out.kpis.push_back({.title = QStringLiteral("Total Expenses"), .value = moneyOf(total, 0, true), .accent = kRed, .icon = kIconPayments});
    const auto categories = amountsOf(at(report, "expensesByCategory"));
    const boost::json::array& expenses = listAt(report, "expensesList");
    out.hasRecords = !categories.empty() || !expenses.empty();
    out.glance = {QStringLiteral("Total Expenses: 0")}; // fixed, whatever the total holds
    const ReportSetup& setup = report_export::expenseReportSetup();
    if (!categories.empty()) {
        ReportChart chart;
        chart.title = QStringLiteral("Expenses by Category");
        chart.kind = ReportChart::Kind::donut;
        chart.currency = true;
        chart.accent = kRed;
        // Every category gets its slice, in the order sent, also one whose amount reads 0.
        for (const NamedAmount& entry : categories) {
            chart.labels << codeLabel(CodeLabels::expenseCategory, entry.name, context);
            chart.values.push_back(entry.amount.toDouble());
        }
        out.charts.push_back(std::move(chart));
        out.tables.push_back(screenTable(setup.table("expensesByCategory"), report, context));
    }
    if (!expenses.empty()) {
        const ReportTableSetup& list = setup.table("expensesList");
        // The first rows only, and nothing under the table says more were left out.
        out.tables.push_back(screenTable(list, report, context));
    }
    return out;
}

// A stock record's quantity, read as the history table's quantity column reads it.
const Value* quantityOf(const Object& record)
{
    const ReportTableSetup& history = report_export::inventoryReportSetup().table("history");
    // Relies on the quantity being the second column of the history table. A column put before it
    // in the setup would make the chart sum another field. The TableRecord only points at the
    // record and lives for this one call.
    return report_export::columnValue(history.columns.at(1), TableRecord{.item = &record});
}

// The cards come from the summary, the chart and the table from the history list. With an empty
// history the function returns early, with the cards and the empty state's lines already set.
ReportContent inventoryContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const Object& summary = mapAt(report, "summary");
    const int64_t records = wholeAt(at(summary, "totalRecords"));
    const int64_t change = wholeAt(at(summary, "totalQuantityChange"));
    out.kpis.push_back({.title = QStringLiteral("Records"), .value = QString::number(records), .accent = kBlue, .icon = kIconHistory});
    out.kpis.push_back(
        {.title = QStringLiteral("Total Qty Change"), .value = QString::number(change), .accent = kAmber, .icon = kIconNumbers});
    const boost::json::array& history = listAt(report, "history");
    out.hasRecords = !history.empty();
    out.glance = {QStringLiteral("Records: 0"), QStringLiteral("Total Qty Change: 0")}; // fixed, whatever the summary holds
    if (history.empty())
        return out;

    // Every record counts towards the chart, not only the rows the table shows.
    std::vector<NamedAmount> sums;
    // Maps a product name to its place in `sums`, so a repeated product is found by one lookup. It
    // holds places and not pointers, because push_back may move the elements. The places are right
    // only until the sort below.
    QHash<QString, size_t> index;
    for (const Value& item : history) {
        const Object& record = itemAsMap(item);
        const Value* name = at(record, "productName");
        // Records with a missing or null product name are all summed under one "-" entry.
        const QString product = name && !name->is_null() ? textAt(record, "productName") : QStringLiteral("-");
        const Value* q = quantityOf(record);
        // Starts at 0 and stays there when the quantity is missing or cannot be read, so the
        // product still gets an entry. A number sent as text counts: "5" adds 5.
        Decimal quantity;
        if (q && q->is_number())
            quantity = exactAt(q);
        else if (q && q->is_string())
            quantity = Decimal::parse(std::string_view(q->get_string().data(), q->get_string().size())).value_or(Decimal());
        const auto found = index.constFind(product);
        if (found == index.constEnd()) {
            index.insert(product, sums.size());
            sums.push_back({product, quantity});
        } else {
            // Changes keep their sign: 10 received and 3 taken out (-3) leave 7 for the product.
            sums[*found].amount += quantity;
        }
    }
    // Must wait until every record is summed. The order is by signed amount, so 20, 5 and -30 stay
    // in that order and the drops come last. Equal amounts keep the order in which the products
    // first appeared.
    std::stable_sort(sums.begin(), sums.end(), [](const NamedAmount& a, const NamedAmount& b) { return a.amount > b.amount; });
    ReportChart chart;
    chart.title = QStringLiteral("Quantity Change by Product");
    chart.accent = kPrimary;
    chart.series = QStringLiteral("Qty Change");
    // The eight largest sums become bars; with fewer products the chart simply has fewer.
    for (size_t i = 0; i < sums.size() && i < 8; ++i) {
        chart.labels << shortened(sums[i].name, 12, 10);
        chart.phoneLabels << shortened(sums[i].name, 10, 8);
        chart.values.push_back(sums[i].amount.toDouble());
    }
    out.charts.push_back(std::move(chart));

    // The step after this finds the date column by its heading "Date". Under another heading the
    // cells would stay as screenTable made them.
    ReportTable t = screenTable(report_export::inventoryReportSetup().table("history"), report, context);
    // The date as the record holds it, cut to its minutes (2024-05-01T10:30).
    if (const qsizetype date = t.columns.indexOf(QStringLiteral("Date")); date >= 0)
        for (QStringList& row : t.rows)
            row[date] = row[date].left(16);
    out.tables.push_back(std::move(t));
    return out;
}

// The health score's colour: good from 70, a warning from 40, bad below.
QRgb healthAccent(int64_t score)
{
    if (score >= 70)
        return kGreen;
    return score >= 40 ? kAmber : kRed;
}

// A bar per label, each the amount the map holds under exactly that label (0 when none); the
// map's other keys ("07", "Monday") match no bar.
ReportChart barOfLabels(const QString& title, const QStringList& labels, const Object& amounts, QRgb accent)
{
    ReportChart chart;
    chart.title = title;
    chart.kind = ReportChart::Kind::bar;
    chart.currency = true;
    chart.accent = accent;
    chart.series = QStringLiteral("Sales");
    chart.labels = labels;
    // The caller's labels set both the order and the number of bars, so the order of keys in the
    // map does not matter.
    for (const QString& label : labels)
        chart.values.push_back(realAt(at(amounts, label.toStdString())));
    return chart;
}

// A date text that names a moment with its offset ("…T20:30:00Z", "…T20:30:00+05:00"): a moment
// to tell on the business's clock, not a wall-clock text to show as it is.
bool namesAMoment(const QString& date)
{
    // The pattern checks only the shape, so the text must also parse: "2024-13-40T10:00:00Z" fits
    // the pattern but is no date. "2024-05-01T20:30:00" carries no offset and fails at the pattern
    // already. Being static, the expression is built once.
    static const QRegularExpression offset(QStringLiteral("T\\d\\d:\\d\\d.*(Z|[+-]\\d\\d:?\\d\\d)$"));
    return offset.match(date).hasMatch()
        && (QDateTime::fromString(date, Qt::ISODateWithMs).isValid() || QDateTime::fromString(date, Qt::ISODate).isValid());
}

// A trend point's label: a text of up to ten characters whole (a calendar day), a longer one
// without its first five (the year); a moment with an offset is first told as the business's day.
QString trendLabel(const QString& date, const QTimeZone& zone)
{
    // Exactly ten characters stay whole, so "2024-03-07" keeps its year here, while
    // dashboardTrendLabel shortens the same text to "03-07".
    if (date.size() <= 10)
        return date;
    if (namesAMoment(date))
        return report_export::dayText(date, zone, false);
    // Cuts by position and does not look at the content: "2024-05-01T00:00:00" has no offset, so
    // it lands here and reads "05-01T00:00:00".
    return date.mid(5);
}

ReportContent analyticsContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const Object& kpis = mapAt(report, "kpis");
    const Decimal revenue = exactAt(at(kpis, "totalRevenue"));
    const int64_t orders = wholeAt(at(kpis, "totalOrders"));
    const int64_t health = wholeAt(at(report, "healthScore"));
    const Decimal projected = exactAt(at(report, "projectedNext7Days"));
    const Object& byHour = mapAt(report, "salesByHour");
    const Object& byWeekday = mapAt(report, "salesByWeekday");
    const boost::json::array& trends = listAt(report, "trends");
    const boost::json::array& top = listAt(report, "topProducts");
    // Collected before the record test below, which counts them. Blank lines and nulls are left
    // out first, so a list of nothing but those does not make the report count as filled.
    for (const Value& item : listAt(report, "insights")) {
        const QString line = item.is_null() ? QString() : jsonio::textForm(item).trimmed();
        if (!line.isEmpty())
            out.insights << line;
    }
    // The values go in by position, in the order in which Analytics declares its members. Several
    // neighbours are plain counts, so two swapped ones would still compile.
    out.hasRecords = AdvancedReportDisplay::analyticsHasDisplayableContent(
        {revenue, orders, trends.size(), static_cast<size_t>(out.insights.size()), top.size(), byHour.size(), byWeekday.size(),
         health, projected});
    // When the empty state shows these lines, both figures are 0, since any other revenue or order
    // count makes hasRecords true.
    out.glance = {QStringLiteral("Revenue: ") + moneyOf(revenue, 0, false), QStringLiteral("Orders: ") + QString::number(orders)};

    out.chartsHeading = QStringLiteral("Peak hours & days (when you sell most)");
    // The score in its status colour with "/ 100" under it; the projection with what it rests on.
    out.kpis.push_back({.title = QStringLiteral("Business Health"),
                        .value = QString::number(health),
                        .accent = healthAccent(health),
                        .caption = QStringLiteral("/ 100"),
                        .valueInAccent = true});
    // A missing, null or zero projection reads 0 and gets no card, while the health card above is
    // there even at 0.
    if (projected > Decimal())
        out.kpis.push_back({.title = QStringLiteral("Next 7 days (projected)"),
                            .value = moneyOf(projected, 0, true),
                            .accent = kPrimary,
                            .caption = QStringLiteral("based on last 7 days avg")});

    if (!byHour.empty()) {
        QStringList hours;
        // The labels run from "0" to "23" without a leading zero because they are also the keys
        // looked up in the map. An hour without sales keeps its place with a bar of 0.
        for (int h = 0; h < 24; ++h)
            hours << QString::number(h);
        out.charts.push_back(barOfLabels(QStringLiteral("Peak Hours"), hours, byHour, kPrimary));
    }
    // As with the hours, these short names serve as label and as key, and the week always runs
    // from Monday to Sunday.
    if (!byWeekday.empty()) {
        const QStringList days = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                                  QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
        out.charts.push_back(barOfLabels(QStringLiteral("Peak Days"), days, byWeekday, kIndigo));
    }
    out.insightChips = true;
    if (!trends.empty()) {
        ReportChart chart;
        chart.title = QStringLiteral("Sales Trend");
        chart.series = QStringLiteral("Sales");
        chart.currency = true;
        chart.accent = kPrimary;
        for (const Value& item : trends) {
            const Object& point = itemAsMap(item);
            chart.labels << trendLabel(textAt(point, "date"), context.zone);
            chart.values.push_back(realAt(at(point, "sales")));
        }
        out.trend = std::move(chart);
    }
    if (!top.empty())
        out.tables.push_back(screenTable(report_export::analyticsReportSetup().table("topProducts"), report, context));
    return out;
}

// A dashboard tile: its figure, and beside it the change against the period before when there
// is one, green when it went the good way (for expenses a fall) and red otherwise.
// A dashboard tile: its figure, and when there is a change against the period before, the change
// as a pill at the right of the title (green when it went the good way, for expenses a fall, red
// otherwise) with "vs last period" under the figure.
ReportKpi comparedTile(const QString& title, const QString& value, std::optional<double> change, bool fallIsGood, QRgb plain)
{
    ReportKpi tile{title, value, plain};
    // Without a change to show, the tile keeps just its title, figure and accent, with no pill and
    // no caption.
    if (!change)
        return tile;
    tile.badge = changeBadge(*change);
    // Judged by the exact change, not by the rounded text of the pill. A change of exactly 0
    // counts as good for both kinds of figure.
    tile.badgeGood = fallIsGood ? *change <= 0 : *change >= 0;
    tile.badgeBesideTitle = true;
    tile.caption = QStringLiteral("vs last period");
    return tile;
}

// A dashboard trend point's label: a date text shorter than ten characters is told by its place
// ("D1", "D2", …), a longer one from its sixth character ("2024-03-07" reads "03-07"); a moment
// with an offset is first told as the business's day.
QString dashboardTrendLabel(const QString& date, int position, const QTimeZone& zone)
{
    // The position counts from 1: a third point dated "Mon" reads "D3".
    if (date.size() < 10)
        return QStringLiteral("D") + QString::number(position);
    const QString text = namesAMoment(date) ? report_export::dayText(date, zone, false) : date;
    return text.mid(5);
}

// The tiles and the ring read the summary and the previous period; trend, payments and products
// are drawn only when they have entries. The record test uses the trimmed headline, so a headline
// alone already makes the dashboard count as filled.
ReportContent dashboardContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const Object& summary = mapAt(report, "summary");
    const Object& previous = mapAt(report, "prevPeriod");
    const Decimal sales = exactAt(at(summary, "totalSales"));
    const int64_t orders = wholeAt(at(summary, "totalOrders"));
    const Decimal profit = exactAt(at(summary, "totalProfit"));
    const Object& payments = mapAt(report, "salesByPaymentMethod");
    const boost::json::array& trend = listAt(report, "sparklineData");
    const boost::json::array& top = listAt(report, "topProducts");
    const Value* headline = at(report, "headline");
    out.headline = headline && !headline->is_null() ? jsonio::textForm(*headline).trimmed() : QString();
    out.hasRecords =
        AdvancedReportDisplay::dashboardHasDisplayableContent({sales, orders, payments.size(), out.headline, trend.size(), top.size()});
    // As in the analytics report, both figures are 0 whenever the empty state shows them.
    out.glance = {QStringLiteral("Sales: ") + moneyOf(sales, 0, false), QStringLiteral("Orders: ") + QString::number(orders)};

    const auto money = [&](std::string_view key) { return moneyOf(exactAt(at(summary, key)), 0, true); };
    // Sales of 120 after 100 give 20 percent. If the previous period lacks the figure or holds 0
    // or null, percentChange has nothing to divide by and the tile appears without its pill.
    const auto change = [&](std::string_view key) {
        return percentChange(realAt(at(summary, key)), realAt(at(previous, key)));
    };
    // Orders are compared as whole counts, with fractions cut on both sides, and only when the
    // previous count is above 0.
    const int64_t previousOrders = wholeAt(at(previous, "totalOrders"));
    out.kpis.push_back(comparedTile(QStringLiteral("Total sales"), money("totalSales"), change("totalSales"), false, kPrimary));
    out.kpis.push_back(comparedTile(QStringLiteral("Orders"), QString::number(orders),
                                    previousOrders > 0 ? percentChange(double(orders), double(previousOrders)) : std::nullopt,
                                    false, kBlue));
    out.kpis.push_back({QStringLiteral("Avg. order"), money("averageOrderValue"), kAmber});
    out.kpis.push_back(comparedTile(QStringLiteral("Expenses"), money("totalExpenses"), change("totalExpenses"), true, kRed));
    // Has to be tested before the tile is built: realAt turns a null profit into 0, which against
    // a previous profit of 50 would be told as a fall of 100 percent.
    const bool profitKnown = !notKnown(at(summary, "totalProfit"));
    if (profitKnown)
        out.kpis.push_back(comparedTile(QStringLiteral("Profit"), money("totalProfit"), change("totalProfit"), false, kGreen));
    else
        out.kpis.push_back({QStringLiteral("Profit"), kNotKnown, kGreen});
    out.kpis.push_back({QStringLiteral("Waste (qty)"), QString::number(wholeAt(at(summary, "totalWasteQuantity"))), kOrange});
    // The margin of what was sold, held within 0 to 100; no sales, no margin.
    Decimal margin;
    // Also keeps the division from running with sales of 0. A profit of 30 on sales of 120 gives
    // 25; a loss is held at 0 and a profit above the sales at 100.
    if (sales > Decimal())
        margin = Decimal::fromDouble(std::clamp(profit.toDouble() / sales.toDouble() * 100.0, 0.0, 100.0)).value_or(Decimal());
    const double shown = margin.toDouble();
    // The margin as a ring; a profit not known leaves the ring empty and says so.
    ReportGauge gauge;
    gauge.heading = QStringLiteral("Profit margin");
    if (profitKnown) {
        // The ring takes a share from 0 to 1, so a margin of 25 fills a quarter of it and is
        // green. From 10 to just under 20 the accent is amber, below that red. The text under the
        // ring is the profit itself, so a loss held at 0 in the ring is still told there as an
        // amount.
        gauge.fraction = shown / 100.0;
        gauge.centre = moneyOf(margin, 1, false) + QLatin1Char('%');
        gauge.under = money("totalProfit");
        gauge.accent = shown >= 20 ? kGreen : (shown >= 10 ? kAmber : kRed);
    } else {
        gauge.centre = kNotKnown;
        gauge.under = kNotKnown;
        gauge.accent = kAmber;
    }
    out.gauge = std::move(gauge);

    if (!trend.empty()) {
        ReportChart chart;
        chart.title = QStringLiteral("Sales Trend (Last 7 Days)");
        chart.series = QStringLiteral("Sales");
        chart.currency = true;
        chart.accent = kPrimary;
        chart.lineSwitch = false;
        chart.designHeight = 220;
        // Raised before each use, so the first point is 1.
        int position = 0;
        for (const Value& item : trend) {
            const Object& point = itemAsMap(item);
            chart.labels << dashboardTrendLabel(textAt(point, "date"), ++position, context.zone);
            chart.values.push_back(realAt(at(point, "sales")));
        }
        out.trend = std::move(chart);
        out.trendFirst = true;
    }
    if (!payments.empty()) {
        ReportChart chart;
        chart.title = QStringLiteral("Sales by Payment");
        chart.kind = ReportChart::Kind::donut;
        chart.currency = true;
        chart.accent = 0xFF059669;
        chart.phoneLegendInColumn = true;
        // Each method under the key the back end sent, as it sent it.
        for (const auto& entry : payments) {
            chart.labels << QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
            chart.values.push_back(realAt(&entry.value()));
        }
        out.charts.push_back(std::move(chart));
    }
    if (!top.empty())
        out.tables.push_back(screenTable(report_export::dashboardReportSetup().table("topProducts"), report, context));
    return out;
}

// The four figures the comparative report sets side by side, each with whether a fall is the
// good way (expenses) and whether it is a count (orders, truncated, never rounded up).
struct ComparedMetric {
    // One key finds the figure in the current period, in the compare period and in the changes, so
    // the three maps have to use the same names.
    std::string_view key;
    const char* label;
    bool count;
    bool fallIsGood;
    QRgb accent;
};

// The order here is the order of the cards and of the table's rows.
constexpr ComparedMetric kComparedMetrics[] = {
    {"totalSales", "Sales", false, false, kPrimary},
    {"totalOrders", "Orders", true, false, kBlue},
    {"totalExpenses", "Expenses", false, true, kRed},
    {"totalProfit", "Profit", false, false, kGreen},
};

// The back end works out every figure, change and percent; the screen formats what it sent.
ReportContent comparativeContent(const Object& report)
{
    // One pass over kComparedMetrics fills both the cards and the table, so a new metric needs
    // just one more entry there. The card shows the change and its percent, the row both figures
    // and the same percent.
    ReportContent out;
    const Object& current = mapAt(report, "currentPeriod");
    const Object& compare = mapAt(report, "comparePeriod");
    const Object& deltas = mapAt(report, "deltas");
    // The changes alone are not a report: without either period there is nothing to set them beside.
    out.hasRecords = AdvancedReportDisplay::comparativeHasDisplayableContent(current.size(), compare.size());
    out.glanceTitle = QString();
    out.glance = {QStringLiteral("Select current and compare periods."), QStringLiteral("Then press Refresh if needed.")};
    out.kpiHeading = QStringLiteral("Change vs compare period");

    ReportTable table;
    table.title = QStringLiteral("Current vs compare");
    table.columns = {QStringLiteral("Metric"), QStringLiteral("Current"), QStringLiteral("Compare"), QStringLiteral("Change %")};
    table.numeric = {false, true, true, true};
    // The index of "Change %" in the columns above, counted from 0. It has to move with that
    // column, as do the numeric flags.
    table.changeColumn = 3;
    for (const ComparedMetric& metric : kComparedMetrics) {
        // Words a figure of this metric, whether it is an amount, a count or a change. A null
        // reads "Not known", while a missing key reads as 0.
        const auto shown = [&metric](const Value* value) {
            if (notKnown(value))
                return kNotKnown;
            return metric.count ? QString::number(wholeAt(value)) : moneyOf(exactAt(value), 0, true);
        };
        const Object& change = mapAt(deltas, metric.key);
        const double percent = realAt(at(change, "percentChange"));
        const double now = realAt(at(current, metric.key));
        const double then = realAt(at(compare, metric.key));
        // The value as sent goes to comparedPercent together with both figures, because `percent`
        // above has already turned a missing or null percent into 0.
        const Value* sent = at(change, "percentChange");
        const QString percentText = report_export::comparedPercent(sent, now, then);
        // A change of orders is a count too: its fraction is cut before its sign is judged.
        const double delta = metric.count ? double(wholeAt(at(change, "delta"))) : realAt(at(change, "delta"));
        // The card's pill follows the change itself: expenses that did not fall did not improve.
        const bool deltaGood = metric.fallIsGood ? delta < 0 : delta >= 0;
        // The row's colour is the percent's; a percent not sent is read as 0.
        const bool percentGood = metric.fallIsGood ? percent <= 0 : percent >= 0;
        ReportKpi card{QString::fromLatin1(metric.label), shown(at(change, "delta")), metric.accent};
        card.badge = percentText;
        card.badgeGood = deltaGood;
        out.kpis.push_back(std::move(card));
        table.rows.push_back({QString::fromLatin1(metric.label), shown(at(current, metric.key)), shown(at(compare, metric.key)),
                              percentText});
        // One flag per row, pushed in step with table.rows.
        table.changeGood.push_back(percentGood);
    }
    out.tables.push_back(std::move(table));
    return out;
}

} // namespace

// Gives no value when the previous figure is 0 or either one is not finite, so callers show no
// change instead of an endless one. Dividing by the absolute value keeps the sign true to the
// direction: from -50 to 50 is +200 percent, where a plain division would give -200.
std::optional<double> percentChange(double current, double previous)
{
    if (previous == 0 || !std::isfinite(current) || !std::isfinite(previous))
        return std::nullopt;
    return (current - previous) / std::abs(previous) * 100.0;
}

// The sign comes from the percent and the digits from its absolute value, rounded half away from
// zero: 12.5 reads "+13%", -7.4 reads "-7%" and 0 reads "+0%".
QString changeBadge(double percent)
{
    const int64_t whole = Decimal::fromDouble(std::abs(percent)).value_or(Decimal()).roundedHalfAwayFromZero();
    return (percent < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(whole) + QLatin1Char('%');
}

// Hands out the address of a setup that stays owned elsewhere, so the caller must not delete it.
// The switch has no default, which lets the compiler warn when a new kind is not handled; null is
// left for a value outside the enum.
const report_export::ReportSetup* reportSetup(ReportKind kind)
{
    switch (kind) {
    case ReportKind::sales: return &report_export::salesReportSetup();
    case ReportKind::orders: return &report_export::orderReportSetup();
    case ReportKind::products: return &report_export::productReportSetup();
    case ReportKind::expenses: return &report_export::expenseReportSetup();
    case ReportKind::inventory: return &report_export::inventoryReportSetup();
    case ReportKind::analytics: return &report_export::analyticsReportSetup();
    case ReportKind::dashboard: return &report_export::dashboardReportSetup();
    case ReportKind::comparative: return &report_export::comparativeReportSetup();
    }
    return nullptr;
}

// Takes title, failure text and export prefix from the report's setup, so the screen and the
// export share one source. The three values are matched to ReportTexts by position.
ReportTexts reportTexts(ReportKind kind)
{
    if (const ReportSetup* setup = reportSetup(kind))
        return {setup->title, setup->loadFailed, setup->exportPrefix};
    return {};
}

// Any single figure is enough. Revenue counts when it is not zero, so also when negative; the
// health score counts from 1 and the projection only above 0.
bool AdvancedReportDisplay::analyticsHasDisplayableContent(const Analytics& r)
{
    return !r.totalRevenue.isZero() || r.totalOrders != 0 || r.trends > 0 || r.insights > 0 || r.topProducts > 0 || r.salesByHour > 0
           || r.salesByWeekday > 0 || r.healthScore >= 1 || r.projectedNext7Days > Decimal();
}

// One filled period is enough; the other one then shows its figures as 0.
bool AdvancedReportDisplay::comparativeHasDisplayableContent(size_t currentPeriodEntries, size_t comparePeriodEntries)
{
    return currentPeriodEntries > 0 || comparePeriodEntries > 0;
}

// The headline is trimmed here too, so a caller may pass it as it came and a headline of spaces
// still does not count.
bool AdvancedReportDisplay::dashboardHasDisplayableContent(const Dashboard& r)
{
    return !r.totalSales.isZero() || r.totalOrders != 0 || r.salesByPaymentMethod > 0 || !r.headline.trimmed().isEmpty()
           || r.sparklineData > 0 || r.topProducts > 0;
}

// Runs the builder of the given kind on the report. The comparative builder takes no context, as
// it words no codes and no dates.
ReportContent buildReportContent(ReportKind kind, const boost::json::object& report, const ReportContext& context)
{
    ReportContent out;
    switch (kind) {
    case ReportKind::sales: out = salesContent(report, context); break;
    case ReportKind::orders: out = orderContent(report, context); break;
    case ReportKind::products: out = productContent(report, context); break;
    case ReportKind::expenses: out = expenseContent(report, context); break;
    case ReportKind::inventory: out = inventoryContent(report, context); break;
    case ReportKind::analytics: out = analyticsContent(report, context); break;
    case ReportKind::dashboard: out = dashboardContent(report, context); break;
    case ReportKind::comparative: out = comparativeContent(report); break;
    }
    // Read after the switch because the builder's result replaces `out` as a whole. Only a JSON
    // true sets the flag; a missing key, a 1 or the text "true" leaves it false.
    const Value* truncated = report.if_contains("truncated");
    out.truncated = truncated && truncated->is_bool() && truncated->get_bool();
    return out;
}

// Goes through a decimal so that it rounds like the figures of the report. An amount that cannot
// become a decimal, such as a NaN, reads as zero.
QString moneyText(double amount, int places, bool prefix)
{
    return moneyOf(Decimal::fromDouble(amount).value_or(Decimal()), places, prefix);
}

// Keeps a whole amount out of double, where digits above 2^53 could be lost. A plain int converts
// equally well to both overloads, so the call is ambiguous until the caller casts it.
QString moneyText(int64_t wholeAmount, int places, bool prefix)
{
    return moneyOf(Decimal::fromInt(wholeAmount), places, prefix);
}

} // namespace reporting
