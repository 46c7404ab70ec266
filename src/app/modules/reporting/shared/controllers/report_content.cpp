#include "app/modules/reporting/shared/controllers/report_content.h"

#include "app/base/decimal.h"
#include "app/core/export/export_values.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace reporting {

using report_export::itemAsMap;
using report_export::listAt;
using report_export::mapAt;
using report_export::textAt;
using Value = boost::json::value;
using Object = boost::json::object;

namespace {

// 0 stands for the palette's primary colour, which the screen resolves for the theme.
constexpr QRgb kPrimary = 0;
constexpr QRgb kBlue = 0xFF2563EB;
constexpr QRgb kGreen = 0xFF22C55E;
constexpr QRgb kRed = 0xFFF44336;
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kIndigo = 0xFF6366F1;
constexpr QRgb kOrange = 0xFFEA580C;
constexpr QRgb kViolet = 0xFF7C3AED;
constexpr QRgb kSky = 0xFF0EA5E9;

const Value* at(const Object& map, std::string_view key)
{
    return map.if_contains(key);
}

// The exact decimal of a figure: an integer as it is, a real by its shortest decimal text, so
// 2.675 stays 2.675 instead of 2.67499999…; anything else reads 0.
Decimal exactAt(const Value* value)
{
    if (!value)
        return {};
    if (value->is_int64())
        return Decimal::fromInt(value->get_int64());
    if (value->is_uint64())
        return Decimal::fromInt(static_cast<int64_t>(std::min<uint64_t>(value->get_uint64(), INT64_MAX)));
    if (value->is_double())
        return Decimal::fromDouble(value->get_double()).value_or(Decimal());
    return {};
}

double realAt(const Value* value)
{
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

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
    const Value* top = at(report, key);
    if (top && !top->is_null())
        return top;
    const Value* inner = at(summary, key);
    return inner && !inner->is_null() ? inner : nullptr;
}

QString moneyOf(Decimal amount, int places, bool prefix)
{
    const Decimal rounded = amount.roundedTo(places);
    const QString digits = rounded.isZero() ? Decimal().toFixed(places) : rounded.toFixed(places);
    return prefix ? QStringLiteral("Rs. ") + digits : digits;
}

QString shortened(const QString& label, int limit, int keep)
{
    return label.size() > limit ? label.left(keep) + QStringLiteral("..") : label;
}

QString paymentLabel(const QString& code)
{
    const QString upper = code.toUpper();
    if (upper == QLatin1String("CASH"))
        return QStringLiteral("Cash");
    if (upper == QLatin1String("BANK_TRANSFER"))
        return QStringLiteral("Bank Transfer");
    if (upper == QLatin1String("CARD") || upper == QLatin1String("CREDIT_CARD"))
        return QStringLiteral("Credit Card");
    return code;
}

QString orderTypeLabel(const QString& code, const ReportContext& context)
{
    const QString upper = code.toUpper();
    if (upper == QLatin1String("ONLINE"))
        return QStringLiteral("Online");
    if (upper == QLatin1String("OFFLINE"))
        return QStringLiteral("Point of Sale");
    if (upper == QLatin1String("TAKE_AWAY"))
        return QStringLiteral("Take Away");
    if (upper == QLatin1String("IN_STORE"))
        return context.inStoreLabel;
    if (upper == QLatin1String("HOME_DELIVERY"))
        return QStringLiteral("Home Delivery");
    return code;
}

QString statusLabel(const QString& code, const ReportContext& context)
{
    if (code == QLatin1String("CANCELLED"))
        return QStringLiteral("Cancelled");
    const QString key = code.trimmed().toUpper().replace(QLatin1Char(' '), QLatin1Char('_'));
    const auto found = context.statusLabels.constFind(key);
    if (found != context.statusLabels.constEnd())
        return *found;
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
    if (!moment.isValid())
        return text.left(withTime ? 16 : 10);
    return moment.toTimeZone(context.zone).toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
}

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

struct NamedAmount {
    QString name;
    Decimal amount;
};

// A map of amounts in the order sent; values that are not numbers read 0.
std::vector<NamedAmount> amountsOf(const Value* value)
{
    std::vector<NamedAmount> out;
    if (!value || !value->is_object())
        return out;
    for (const auto& entry : value->get_object())
        out.push_back({QString::fromUtf8(entry.key().data(), static_cast<int>(entry.key().size())), exactAt(&entry.value())});
    return out;
}

ReportTable table(QString title, QStringList columns, std::vector<bool> numeric)
{
    ReportTable t;
    t.title = std::move(title);
    t.columns = std::move(columns);
    t.numeric = std::move(numeric);
    return t;
}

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
        if (name.isEmpty())
            name = QStringLiteral("?");
        chart.labels << shortened(name, 12, 10);
        chart.values.push_back(realAt(at(item, "totalRevenue")));
    }
    return chart;
}

ReportTable productsTable(const boost::json::array& products, int limit, int revenuePlaces)
{
    ReportTable t =
        table(QStringLiteral("Top Products"), {QStringLiteral("Product"), QStringLiteral("Qty Sold"), QStringLiteral("Revenue")},
              {false, true, true});
    for (size_t i = 0; i < products.size() && static_cast<int>(i) < limit; ++i) {
        const Object& item = itemAsMap(products[i]);
        t.rows.push_back({textAt(item, "productName"), quantityText(at(item, "quantitySold")),
                          moneyOf(exactAt(at(item, "totalRevenue")), revenuePlaces, true)});
    }
    if (products.size() > static_cast<size_t>(limit))
        t.note = QStringLiteral("Showing the top %1 of %2 products.").arg(limit).arg(products.size());
    return t;
}

ReportContent salesContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const Object& summary = mapAt(report, "summary");
    const Object& guests = mapAt(report, "guestOrders");
    const Decimal totalSales = exactAt(at(report, "totalSales"));
    const int64_t totalOrders = wholeAt(at(report, "totalOrders"));
    const Decimal refunds = exactAt(withFallback(report, summary, "totalRefunds"));
    const Value* netSent = withFallback(report, summary, "netSales");
    const Decimal netSales = netSent ? exactAt(netSent) : totalSales - refunds;
    const Decimal serviceCharge = exactAt(withFallback(report, summary, "totalServiceCharge"));
    const int64_t guestCount = wholeAt(at(guests, "totalOrders"));

    out.kpis.push_back({QStringLiteral("Total Sales"), moneyOf(totalSales, 2, true), kPrimary});
    if (refunds > Decimal()) {
        out.kpis.push_back({QStringLiteral("Refunds"), moneyOf(refunds, 2, true), kRed});
        out.kpis.push_back({QStringLiteral("Net Sales"), moneyOf(netSales, 2, true), kGreen});
        out.kpis.push_back({QStringLiteral("Refunded Orders"),
                            QString::number(wholeAt(withFallback(report, summary, "refundedOrderCount"))), kOrange});
    }
    if (serviceCharge > Decimal())
        out.kpis.push_back({context.serviceChargeTitle, moneyOf(serviceCharge, 2, true), kAmber});
    out.kpis.push_back({QStringLiteral("Total Orders"), QString::number(totalOrders), kBlue});
    out.kpis.push_back({QStringLiteral("Avg. Order Value"), moneyOf(exactAt(at(report, "averageOrderValue")), 2, true), kAmber});
    out.kpis.push_back({QStringLiteral("Total Expenses"), moneyOf(exactAt(at(summary, "totalExpenses")), 2, true), kRed});
    out.kpis.push_back({QStringLiteral("Net Profit"), moneyOf(exactAt(at(summary, "totalProfit")), 2, true), kGreen});
    out.kpis.push_back(
        {QStringLiteral("Profit Margin"), moneyOf(exactAt(at(summary, "profitMargin")), 2, false) + QLatin1Char('%'), kViolet});
    if (guestCount > 0) {
        out.kpis.push_back({QStringLiteral("Guest Orders"), QString::number(guestCount), kSky});
        out.kpis.push_back({QStringLiteral("Guest Order Value"), moneyOf(exactAt(at(guests, "totalOrderValue")), 2, true), kSky});
        out.kpis.push_back(
            {QStringLiteral("Received from Guests"), moneyOf(exactAt(at(guests, "totalAmountReceived")), 2, true), kGreen});
        out.kpis.push_back(
            {QStringLiteral("Guest Uncollected"), moneyOf(exactAt(at(guests, "totalUncollected")), 2, true), kRed});
    }

    const auto payments = amountsOf(at(report, "salesByPaymentMethod"));
    const auto types = amountsOf(at(report, "salesByOrderType"));
    const boost::json::array& top = listAt(report, "topProducts");
    out.hasRecords = !payments.empty() || !types.empty() || !top.empty();
    out.glance = {QStringLiteral("Total Sales: ") + moneyOf(totalSales, 2, true),
                  QStringLiteral("Orders: ") + QString::number(totalOrders)};

    const auto breakdown = [&](const QString& title, const std::vector<NamedAmount>& amounts, QRgb accent, auto label) {
        if (amounts.empty())
            return;
        ReportChart chart;
        chart.title = title;
        chart.kind = ReportChart::Kind::donut;
        chart.currency = true;
        chart.accent = accent;
        ReportTable t = table(title, {QStringLiteral("Type"), QStringLiteral("Amount")}, {false, true});
        for (const NamedAmount& entry : amounts) {
            chart.labels << label(entry.name);
            chart.values.push_back(entry.amount.toDouble());
            t.rows.push_back({label(entry.name), moneyOf(entry.amount, 2, false)});
        }
        out.charts.push_back(std::move(chart));
        out.tables.push_back(std::move(t));
    };
    breakdown(QStringLiteral("Sales by Payment Method"), payments, 0xFF059669, paymentLabel);
    breakdown(QStringLiteral("Sales by Order Type"), types, 0xFFF97316,
              [&context](const QString& code) { return orderTypeLabel(code, context); });
    if (!top.empty()) {
        out.charts.push_back(barOfProducts(top, 8));
        out.tables.push_back(productsTable(top, 15, 2));
    }
    return out;
}

ReportContent orderContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const int64_t totalOrders = wholeAt(at(report, "totalOrders"));
    out.kpis.push_back({QStringLiteral("Total Orders"), QString::number(totalOrders), kPrimary});
    out.kpis.push_back({QStringLiteral("Delivered"), QString::number(wholeAt(at(report, "deliveredCount"))), kGreen});
    out.kpis.push_back({QStringLiteral("Cancelled"), QString::number(wholeAt(at(report, "cancelledCount"))), kRed});
    out.kpis.push_back(
        {QStringLiteral("Avg. Fulfillment"),
         QString::number(exactAt(at(report, "avgFulfillmentMinutes")).roundedHalfAwayFromZero()) + QStringLiteral(" min"),
         kIndigo});

    const report_export::NamedCounts statuses = report_export::toStrIntMap(at(report, "orderStatusCounts"));
    const report_export::NamedCounts reasons = report_export::toStrIntMap(at(report, "cancelledReasons"));
    const boost::json::array& orders = listAt(report, "ordersList");
    out.hasRecords = !statuses.empty() || !reasons.empty() || !orders.empty();
    out.glance = {QStringLiteral("Total Orders: ") + QString::number(totalOrders)};

    if (!statuses.empty()) {
        ReportChart chart;
        chart.title = QStringLiteral("Orders by Status");
        chart.accent = kPrimary;
        ReportTable t =
            table(QStringLiteral("Orders by Status"), {QStringLiteral("Status"), QStringLiteral("Count")}, {false, true});
        for (const auto& [code, count] : statuses) {
            const QString label = statusLabel(code, context);
            chart.labels << shortened(label, 10, 8);
            chart.values.push_back(static_cast<double>(count));
            t.rows.push_back({label, QString::number(count)});
        }
        out.charts.push_back(std::move(chart));
        out.tables.push_back(std::move(t));
    }
    if (!reasons.empty()) {
        ReportTable t =
            table(QStringLiteral("Cancelled - Reasons"), {QStringLiteral("Reason"), QStringLiteral("Count")}, {false, true});
        for (const auto& [reason, count] : reasons)
            t.rows.push_back({reason, QString::number(count)});
        out.tables.push_back(std::move(t));
    }
    if (!orders.empty()) {
        constexpr size_t kShown = 30;
        ReportTable t = table(QStringLiteral("Recent Orders"),
                              {QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Status"), QStringLiteral("Amount"),
                               QStringLiteral("Refund"), QStringLiteral("Customer")},
                              {false, false, false, true, true, false});
        t.statusColumn = 2;
        // Every listed order counts towards the totals under the table, not only those shown.
        Decimal amountTotal;
        Decimal refundTotal;
        for (size_t i = 0; i < orders.size(); ++i) {
            const Object& order = itemAsMap(orders[i]);
            const Decimal amount = exactAt(at(order, "amount"));
            const Decimal refund = exactAt(at(order, "netRefund"));
            amountTotal += amount;
            if (refund > Decimal())
                refundTotal += refund;
            if (i >= kShown)
                continue;
            const Value* serial = at(order, "serialNo");
            int64_t number = -1;
            if (serial && serial->is_number())
                number = wholeAt(serial);
            else if (serial && serial->is_string())
                number =
                    QString::fromUtf8(serial->get_string().data(), static_cast<int>(serial->get_string().size())).toLongLong();
            const QString status = textAt(order, "status");
            t.rows.push_back({number < 1 ? QStringLiteral("\u2014") : QStringLiteral("#%1").arg(number, 6, 10, QLatin1Char('0')),
                              localDate(at(order, "createdDate"), context, false), statusLabel(status, context),
                              moneyOf(amount, 0, true), refund > Decimal() ? moneyOf(refund, 0, true) : QStringLiteral("\u2014"),
                              order.contains("customerName") && !order.at("customerName").is_null()
                                  ? textAt(order, "customerName")
                                  : QStringLiteral("-")});
            t.statusCodes << status;
        }
        t.note = QStringLiteral("%1 of %2 orders shown \u00b7 amount %3 \u00b7 refunds %4")
                     .arg(std::min(orders.size(), kShown))
                     .arg(orders.size())
                     .arg(moneyOf(amountTotal, 2, true), moneyOf(refundTotal, 2, true));
        out.tables.push_back(std::move(t));
    }
    return out;
}

ReportContent productContent(const Object& report)
{
    ReportContent out;
    const int64_t sold = wholeAt(at(report, "totalProductsSold"));
    const Decimal revenue = exactAt(at(report, "totalRevenue"));
    out.kpis.push_back({QStringLiteral("Products Sold"), QString::number(sold), kBlue});
    out.kpis.push_back({QStringLiteral("Total Revenue"), moneyOf(revenue, 0, true), kGreen});
    const boost::json::array& top = listAt(report, "topProducts");
    out.hasRecords = !top.empty();
    out.glance = {QStringLiteral("Products Sold: ") + QString::number(sold),
                  QStringLiteral("Total Revenue: ") + moneyOf(revenue, 0, true)};
    if (!top.empty()) {
        out.charts.push_back(barOfProducts(top, 8));
        out.tables.push_back(productsTable(top, 20, 0));
    }
    return out;
}

// The label the configuration gives a category code, else the code itself.
QString categoryLabel(const QString& code, const ReportContext& context)
{
    return code.isEmpty() ? code : context.expenseLabels.value(code, code);
}

ReportContent expenseContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const Decimal total = exactAt(at(report, "totalExpenses"));
    out.kpis.push_back({QStringLiteral("Total Expenses"), moneyOf(total, 0, true), kRed});
    const auto categories = amountsOf(at(report, "expensesByCategory"));
    const boost::json::array& expenses = listAt(report, "expensesList");
    out.hasRecords = !categories.empty() || !expenses.empty();
    out.glance = {QStringLiteral("Total Expenses: ") + moneyOf(total, 0, true)};
    if (!categories.empty()) {
        ReportChart chart;
        chart.title = QStringLiteral("Expenses by Category");
        chart.kind = ReportChart::Kind::donut;
        chart.currency = true;
        chart.accent = kRed;
        ReportTable t =
            table(QStringLiteral("By Category"), {QStringLiteral("Category"), QStringLiteral("Amount")}, {false, true});
        for (const NamedAmount& entry : categories) {
            chart.labels << categoryLabel(entry.name, context);
            chart.values.push_back(entry.amount.toDouble());
            t.rows.push_back({categoryLabel(entry.name, context), moneyOf(entry.amount, 0, false)});
        }
        out.charts.push_back(std::move(chart));
        out.tables.push_back(std::move(t));
    }
    if (!expenses.empty()) {
        constexpr size_t kShown = 30;
        ReportTable t =
            table(QStringLiteral("Expenses"), {QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Category")},
                  {false, true, false});
        for (size_t i = 0; i < expenses.size() && i < kShown; ++i) {
            const Object& item = itemAsMap(expenses[i]);
            t.rows.push_back({textAt(item, "name"), moneyOf(exactAt(at(item, "amount")), 0, true),
                              categoryLabel(textAt(item, "categoryCode"), context)});
        }
        if (expenses.size() > kShown)
            t.note = QStringLiteral("%1 of %2 expenses shown").arg(kShown).arg(expenses.size());
        out.tables.push_back(std::move(t));
    }
    return out;
}

// A stock record's quantity: the first non-null of its quantity fields.
const Value* quantityOf(const Object& record)
{
    for (const char* key : {"quantity", "amount", "quantityChange", "change"}) {
        const Value* v = at(record, key);
        if (v && !v->is_null())
            return v;
    }
    return nullptr;
}

ReportContent inventoryContent(const Object& report, const ReportContext& context)
{
    ReportContent out;
    const Object& summary = mapAt(report, "summary");
    const int64_t records = wholeAt(at(summary, "totalRecords"));
    const int64_t change = wholeAt(at(summary, "totalQuantityChange"));
    out.kpis.push_back({QStringLiteral("Records"), QString::number(records), kBlue});
    out.kpis.push_back({QStringLiteral("Total Qty Change"), QString::number(change), kAmber});
    const boost::json::array& history = listAt(report, "history");
    out.hasRecords = !history.empty();
    out.glance = {QStringLiteral("Records: ") + QString::number(records),
                  QStringLiteral("Total Qty Change: ") + QString::number(change)};
    if (history.empty())
        return out;

    // Every record counts towards the chart, not only the rows the table shows.
    std::vector<NamedAmount> sums;
    QHash<QString, size_t> index;
    for (const Value& item : history) {
        const Object& record = itemAsMap(item);
        const Value* name = at(record, "productName");
        const QString product = name && !name->is_null() ? textAt(record, "productName") : QStringLiteral("-");
        const Value* q = quantityOf(record);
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
            sums[*found].amount += quantity;
        }
    }
    std::stable_sort(sums.begin(), sums.end(), [](const NamedAmount& a, const NamedAmount& b) { return a.amount > b.amount; });
    ReportChart chart;
    chart.title = QStringLiteral("Quantity Change by Product");
    chart.accent = kPrimary;
    for (size_t i = 0; i < sums.size() && i < 8; ++i) {
        chart.labels << shortened(sums[i].name, 12, 10);
        chart.values.push_back(sums[i].amount.toDouble());
    }
    out.charts.push_back(std::move(chart));

    constexpr size_t kShown = 50;
    ReportTable t = table(QStringLiteral("History"), {QStringLiteral("Product"), QStringLiteral("Qty"), QStringLiteral("Date")},
                          {false, true, false});
    for (size_t i = 0; i < history.size() && i < kShown; ++i) {
        const Object& record = itemAsMap(history[i]);
        t.rows.push_back({textAt(record, "productName"), quantityText(quantityOf(record)),
                          localDate(at(record, "createdDate"), context, true)});
    }
    if (history.size() > kShown)
        t.note = QStringLiteral("%1 of %2 records shown").arg(kShown).arg(history.size());
    out.tables.push_back(std::move(t));
    return out;
}

} // namespace

ReportTexts reportTexts(ReportKind kind)
{
    switch (kind) {
    case ReportKind::sales:
        return {QStringLiteral("Sales Report"), QStringLiteral("Failed to load sales report."), QStringLiteral("sales_report")};
    case ReportKind::orders:
        return {QStringLiteral("Order Report"), QStringLiteral("Failed to load order report."), QStringLiteral("order_report")};
    case ReportKind::products:
        return {QStringLiteral("Product Report"), QStringLiteral("Failed to load product report."),
                QStringLiteral("product_report")};
    case ReportKind::expenses:
        return {QStringLiteral("Expense Report"), QStringLiteral("Failed to load expense report."),
                QStringLiteral("expense_report")};
    case ReportKind::inventory:
        return {QStringLiteral("Inventory Report"), QStringLiteral("Failed to load inventory report."),
                QStringLiteral("inventory_report")};
    case ReportKind::analytics:
    case ReportKind::dashboard: break;
    }
    return {QStringLiteral("Report"), QStringLiteral("Failed to load report."), QStringLiteral("report")};
}

ReportContent buildReportContent(ReportKind kind, const boost::json::object& report, const ReportContext& context)
{
    ReportContent out;
    switch (kind) {
    case ReportKind::sales: out = salesContent(report, context); break;
    case ReportKind::orders: out = orderContent(report, context); break;
    case ReportKind::products: out = productContent(report); break;
    case ReportKind::expenses: out = expenseContent(report, context); break;
    case ReportKind::inventory: out = inventoryContent(report, context); break;
    case ReportKind::analytics:
    case ReportKind::dashboard: break;
    }
    const Value* truncated = report.if_contains("truncated");
    out.truncated = truncated && truncated->is_bool() && truncated->get_bool();
    return out;
}

QString moneyText(double amount, int places, bool prefix)
{
    return moneyOf(Decimal::fromDouble(amount).value_or(Decimal()), places, prefix);
}

QString moneyText(int64_t wholeAmount, int places, bool prefix)
{
    return moneyOf(Decimal::fromInt(wholeAmount), places, prefix);
}

} // namespace reporting
