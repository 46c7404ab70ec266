// The order report and the sales report of a period of `orders` orders as the back end sends them,
// and the same reading of each by hand: a loop over the same records with the bare libraries
// that works out what the screen shows and nothing else.
#pragma once

#include "app/base/decimal.h"
#include "app/base/number_format.h"
#include "app/modules/reporting/shared/controllers/report_content.h"
#include "made_once.h"

#include <boost/json.hpp>

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <map>
#include <string>

namespace benchfixture {

inline boost::json::object orderReportOf(int orders)
{
    static const char* statuses[] = {"DELIVERED", "PENDING", "CANCELLED", "ACCEPTED"};
    boost::json::array list;
    list.reserve(size_t(orders));
    for (int i = 0; i < orders; ++i) {
        boost::json::object o;
        o["serialNo"] = i + 1;
        o["createdDate"] = "2025-03-10T07:15:00.000Z";
        o["status"] = statuses[i % 4];
        o["amount"] = 250.0 + (i % 4000) + (i % 7) * 0.125;
        o["netRefund"] = i % 50 == 0 ? 100.5 : 0.0;
        o["customerName"] = "Customer " + std::to_string(i % 977);
        list.push_back(std::move(o));
    }
    boost::json::object r;
    r["totalOrders"] = orders;
    r["deliveredCount"] = orders / 4;
    r["cancelledCount"] = orders / 4;
    r["avgFulfillmentMinutes"] = 18.4;
    r["orderStatusCounts"] = boost::json::object{{"DELIVERED", orders / 4}, {"PENDING", orders / 4}};
    r["cancelledReasons"] = boost::json::object{{"Customer asked", orders / 8}, {"Out of stock", orders / 8}};
    r["ordersList"] = std::move(list);
    return r;
}

inline const boost::json::object& orderReport(int orders)
{
    return madeOnce<orderReportOf>(orders);
}

inline reporting::ReportContext reportContext()
{
    reporting::ReportContext c;
    c.zone = QTimeZone("Asia/Karachi");
    c.statusLabels = {{QStringLiteral("DELIVERED"), QStringLiteral("Delivered")},
                      {QStringLiteral("PENDING"), QStringLiteral("Pending")}};
    return c;
}

inline Decimal exactNumber(const boost::json::value& v)
{
    if (v.is_int64())
        return Decimal::fromInt(v.get_int64());
    if (v.is_double())
        return Decimal::fromDouble(v.get_double()).value_or(Decimal());
    return {};
}

// The order report's screen by hand, from the same reply with the bare libraries: the four figure
// cards from the back end's own totals, the status chart's labels (and a phone's shorter ones)
// and values, the status and reason tables, and the first 30 orders' rows as the screen words
// them, nothing else. The screen sums no order itself: its totals are the reply's.
struct HandOrderScreen {
    QStringList cards;
    QStringList chartLabels;
    QStringList phoneLabels;
    std::vector<double> chartValues;
    std::vector<QStringList> rows; // the status table's, the reasons', then the orders'
};

inline HandOrderScreen handOrderReport(const boost::json::object& r, const QHash<QString, QString>& statusLabels,
                                       const QTimeZone& zone)
{
    const auto text = [](const boost::json::value& v) {
        const auto& s = v.as_string();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    };
    const auto status = [&](const QString& code) {
        if (code == QLatin1String("CANCELLED"))
            return QStringLiteral("Cancelled");
        return statusLabels.value(code.toUpper(), statusLabels.value(QStringLiteral("PENDING"), code));
    };
    const auto cut = [](const QString& label, int limit, int keep) {
        return label.size() > limit ? label.left(keep) + QStringLiteral("..") : label;
    };
    const auto money = [](const Decimal& amount) { return number_format::withCurrency(amount.roundedTo(0).toFixed(0)); };
    HandOrderScreen out;
    out.cards << QString::number(r.at("totalOrders").as_int64()) << QString::number(r.at("deliveredCount").as_int64())
              << QString::number(r.at("cancelledCount").as_int64())
              << QString::number(exactNumber(r.at("avgFulfillmentMinutes")).roundedHalfAwayFromZero()) + QStringLiteral(" min");
    for (const auto& entry : r.at("orderStatusCounts").as_object()) {
        const QString label = status(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())));
        out.chartLabels << cut(label, 10, 8);
        out.phoneLabels << cut(label, 8, 6);
        out.chartValues.push_back(double(entry.value().as_int64()));
        out.rows.push_back({label, QString::number(entry.value().as_int64())});
    }
    for (const auto& entry : r.at("cancelledReasons").as_object())
        out.rows.push_back(
            {QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())), QString::number(entry.value().as_int64())});
    const auto& orders = r.at("ordersList").as_array();
    for (size_t i = 0; i < orders.size() && i < 30; ++i) {
        const auto& o = orders[i].as_object();
        const QDateTime placed = QDateTime::fromString(text(o.at("createdDate")), Qt::ISODateWithMs);
        const Decimal refund = exactNumber(o.at("netRefund"));
        out.rows.push_back({QStringLiteral("#%1").arg(o.at("serialNo").as_int64(), 6, 10, QLatin1Char('0')),
                            placed.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd")), status(text(o.at("status"))),
                            money(exactNumber(o.at("amount"))), refund > Decimal() ? money(refund) : QStringLiteral("\u2014"),
                            text(o.at("customerName"))});
    }
    return out;
}

// The hand reading is the screen's anchor only while both show the same: every card's figure,
// the chart and every table's rows.
inline bool handOrderReportAgrees(const HandOrderScreen& hand, const reporting::ReportContent& screen)
{
    QStringList cards;
    for (const reporting::ReportKpi& kpi : screen.kpis)
        cards << kpi.value;
    std::vector<QStringList> rows;
    for (const reporting::ReportTable& table : screen.tables)
        rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    return !screen.charts.empty() && cards == hand.cards && screen.charts.front().labels == hand.chartLabels
        && screen.charts.front().phoneLabels == hand.phoneLabels && screen.charts.front().values == hand.chartValues
        && rows == hand.rows;
}

// The sales report of a period of `orders` orders: the back end sums them into its figures and
// breakdowns, and lists the products sold, best first (one product for every 50 orders).
inline boost::json::object salesReportOf(int orders)
{
    const int64_t sales = int64_t(orders) * 1250;
    boost::json::object r;
    r["totalSales"] = sales;
    r["totalOrders"] = orders;
    r["averageOrderValue"] = 1250;
    r["totalRefunds"] = orders / 50 * 100.5;
    r["netSales"] = double(sales) - orders / 50 * 100.5;
    r["refundedOrderCount"] = orders / 50;
    r["totalServiceCharge"] = orders * 12.5;
    r["summary"] = boost::json::object{{"totalExpenses", sales / 5},
                                       {"totalFoodCost", sales / 3},
                                       {"totalProfit", sales / 2},
                                       {"profitMargin", 41.25}};
    r["guestOrders"] = boost::json::object{
        {"totalOrders", orders / 10}, {"totalOrderValue", sales / 10}, {"totalAmountReceived", sales / 12}, {"totalUncollected", 0}};
    r["salesByPaymentMethod"] =
        boost::json::object{{"CASH", sales / 2}, {"CREDIT_CARD", sales / 3}, {"BANK_TRANSFER", sales - sales / 2 - sales / 3}};
    r["salesByOrderType"] = boost::json::object{
        {"IN_STORE", sales / 4}, {"TAKE_AWAY", sales / 4}, {"HOME_DELIVERY", sales / 4}, {"ONLINE", sales - 3 * (sales / 4)}};
    boost::json::array top;
    const int products = std::max(1, orders / 50);
    top.reserve(size_t(products));
    for (int i = 0; i < products; ++i)
        top.push_back({{"productName", "Menu item " + std::to_string(i)},
                       {"quantitySold", int64_t(products - i) * 3},
                       {"totalRevenue", int64_t(products - i) * 3 * 450 + 0.5}});
    r["topProducts"] = std::move(top);
    return r;
}

inline const boost::json::object& salesReport(int orders)
{
    return madeOnce<salesReportOf>(orders);
}

// The sales report by hand: the cards' figures, both breakdowns as a chart and a table, the best
// products' bars and rows and the count under them, nothing else.
inline QString handSalesReport(const boost::json::object& r)
{
    const auto money = [](const boost::json::value& v) { return number_format::withCurrency(exactNumber(v).roundedTo(2).toFixed(2)); };
    const boost::json::object& summary = r.at("summary").as_object();
    const boost::json::object& guests = r.at("guestOrders").as_object();
    QStringList cards;
    for (const char* key : {"totalSales", "totalRefunds", "netSales", "totalServiceCharge", "averageOrderValue"})
        cards << money(r.at(key));
    cards << QString::number(r.at("refundedOrderCount").as_int64()) << QString::number(r.at("totalOrders").as_int64());
    for (const char* key : {"totalExpenses", "totalProfit", "profitMargin"})
        cards << money(summary.at(key));
    cards << QString::number(guests.at("totalOrders").as_int64());
    for (const char* key : {"totalOrderValue", "totalAmountReceived", "totalUncollected"})
        cards << money(guests.at(key));
    QStringList tables;
    std::vector<double> values;
    for (const char* breakdown : {"salesByPaymentMethod", "salesByOrderType"})
        for (const auto& entry : r.at(breakdown).as_object()) {
            const Decimal amount = exactNumber(entry.value());
            values.push_back(amount.toDouble());
            tables << QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())) + amount.roundedTo(2).toFixed(2);
        }
    const boost::json::array& top = r.at("topProducts").as_array();
    for (size_t i = 0; i < top.size() && i < 15; ++i) {
        const boost::json::object& p = top[i].as_object();
        const auto& name = p.at("productName").as_string();
        const QString title = QString::fromUtf8(name.data(), qsizetype(name.size()));
        if (i < 8) {
            tables << (title.size() > 12 ? title.left(10) + QStringLiteral("..") : title);
            values.push_back(p.at("totalRevenue").to_number<double>());
        }
        tables << title + QString::number(p.at("quantitySold").as_int64()) + exactNumber(p.at("totalRevenue")).roundedTo(2).toFixed(2);
    }
    tables << QStringLiteral("Showing the top 15 of %1 products.").arg(top.size());
    return cards.join(u',') + tables.join(u',') + QString::number(values.size());
}

} // namespace benchfixture
