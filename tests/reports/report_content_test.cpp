// What each basic report shows, read from one fixture per report whose figures were worked out
// by hand: key figures from exact amounts, the charts and tables with their caps, the totals of
// every listed record, and a period without records whose empty state shows fixed zero lines.
#include "app/modules/reporting/shared/controllers/report_content.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Failed comparisons print the texts, not their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// Both overloads sit in Qt's namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, through the namespace of the type it prints. Declared in another namespace they would
// not be picked up, and a failed comparison would fall back to the default printing.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace report_content_test {

using namespace reporting;

// The context read() hands to the builder. The label tables are deliberately small: a code left
// out of them, such as CANCELLED, SOMETHING_NEW or GAS, exercises what a report shows without a
// label, so adding one here can change what the rows below prove.
ReportContext karachi()
{
    ReportContext context;
    // Karachi is five hours ahead of UTC and the fixtures count on it: 2025-03-01T20:30Z is 01:30
    // on 2 March there, so a date read in UTC would give the wrong day. The zone is looked up by
    // its IANA name, so the machine running the tests needs time zone data.
    context.zone = QTimeZone("Asia/Karachi");
    context.statusLabels = {{QStringLiteral("DELIVERED"), QStringLiteral("Delivered")},
                            {QStringLiteral("PENDING"), QStringLiteral("Pending")},
                            {QStringLiteral("ASSIGNED_TO_PREPARATION"), QStringLiteral("Assigned to Preparation")}};
    // RENT has a label and GAS has none, so the expenses row can show both outcomes: "Rent" from
    // this table and the bare code "GAS".
    context.expenseLabels = {{QStringLiteral("RENT"), QStringLiteral("Rent")}};
    return context;
}

// Turns a fixture into content in one step. Malformed JSON makes parse throw, which fails the
// running test instead of giving an empty report. The parsed value is a temporary that ends with
// this statement, so the content returned must not refer back into it.
ReportContent read(ReportKind kind, const std::string& json)
{
    return buildReportContent(kind, boost::json::parse(json).as_object(), karachi());
}

// Each card's mark, a glyph of the icon font, in the cards' order.
std::u16string kpiIcons(const ReportContent& content)
{
    // The marks are joined into one string so that a single comparison covers both the glyphs and
    // their order; a missing card shifts those after it.
    std::u16string out;
    for (const ReportKpi& kpi : content.kpis)
        out += kpi.icon;
    return out;
}

// Flattens the cards to one text each, so a comparison covers title, figure, caption and order
// together. A rising sales tile becomes "Total sales [+13% good]: Rs. 1125 | vs last period". A
// badge that does not stand beside the title is left out here; comparedCard() covers those.
QStringList kpiTexts(const ReportContent& content)
{
    QStringList out;
    // A caption on a line of its own under the figure follows a "|".
    // A change's pill beside the title follows it in brackets, marked good or bad.
    for (const ReportKpi& kpi : content.kpis)
        out << kpi.title
                + (kpi.badge.isEmpty() || !kpi.badgeBesideTitle
                       ? QString()
                       : QStringLiteral(" [") + kpi.badge + (kpi.badgeGood ? QStringLiteral(" good]") : QStringLiteral(" bad]")))
                + QStringLiteral(": ") + kpi.value + (kpi.caption.isEmpty() ? QString() : QStringLiteral(" | ") + kpi.caption);
    return out;
}

// Builds a JSON array of count products for the fixtures. The revenue goes in unquoted, so it must
// be the text of a JSON number. Product 1 has a quantity of 2.5 and the others 3, which lets a row
// check that a fraction survives in the quantity column.
std::string products(int count, const char* revenue)
{
    std::string list;
    // Numbering starts at 1 and the comma goes before each entry but the first, so the array has
    // no trailing comma; a count of 0 gives "[]".
    for (int i = 1; i <= count; ++i)
        list += (i > 1 ? "," : "") + std::string(R"({"productName":"Product number )") + std::to_string(i)
            + R"(","quantitySold":)" + (i == 1 ? "2.5" : "3") + R"(,"totalRevenue":)" + revenue + "}";
    // The opening bracket is the first character, and the analytics row with twelve products
    // depends on that: it cuts it off with substr(1) to put a product of its own in front.
    return "[" + list + "]";
}

// Builds count expenses of 10.5 each. The half makes the rounding visible, since 10.5 must read
// "Rs. 11", and the category GAS has no label in karachi(), so the code itself must show.
std::string expenses(int count)
{
    std::string list;
    for (int i = 1; i <= count; ++i)
        list += (i > 1 ? "," : "") + std::string(R"({"name":"Item )") + std::to_string(i)
            + R"(","amount":10.5,"categoryCode":"GAS"})";
    return "[" + list + "]";
}

// One fixture with its expectations. The report is a std::string and not a literal because several
// rows put theirs together at run time from products(), expenses() or a loop.
struct ContentRow {
    const char* name;
    ReportKind kind;
    std::string report;
    // An ASSERT inside the check returns from this function alone, so a failed row ends early
    // while the loop in the test goes on to the next. GoogleTest allows fatal assertions only in
    // functions returning void, hence the signature.
    std::function<void(const ReportContent&)> check;
};

// The table behind EachReportReadsItsFixture. To cover another case, add a row: its name is what a
// failure prints, so it should state the rule being checked.
std::vector<ContentRow> rows()
{
    return {
        {"sales: refunds show net sales from the totals, amounts exact, no negative zero", ReportKind::sales,
         R"({"totalSales":1000,"totalOrders":4,"averageOrderValue":250,"totalRefunds":150,"refundedOrderCount":1,
             "totalServiceCharge":0,"summary":{"totalExpenses":200.005,"totalProfit":-0.001,"profitMargin":23.5},
             "guestOrders":{"totalOrders":0,"totalOrderValue":90},
             "salesByPaymentMethod":{"CASH":600,"card":400},"salesByOrderType":{"OFFLINE":1000},
             "topProducts":)"
             + products(20, "12.5") + "}",
         [](const ReportContent& c) {
             EXPECT_TRUE(c.hasRecords);
             // Net sales are 1000 - 150 = 850. 200.005 must round up to 200.01, and -0.001 must
             // read 0.00 without a minus sign. Nine cards also prove two absences: a service
             // charge of 0 gives no card, and guest orders counting 0 give none although their
             // value is 90.
             EXPECT_EQ(kpiTexts(c),
                       (QStringList{"Total Sales: Rs. 1000.00", "Refunds: Rs. 150.00", "Net Sales: Rs. 850.00",
                                    "Refunded Orders: 1", "Total Orders: 4", "Avg. Order Value: Rs. 250.00",
                                    "Total Expenses: Rs. 200.01", "Net Profit: Rs. 0.00", "Profit Margin: 23.50%"}));
             ASSERT_EQ(c.charts.size(), 3u);
             // The fixture sends "CASH" and "card": the key's case does not matter, and a card
             // payment reads "Credit Card".
             EXPECT_EQ(c.charts[0].labels, (QStringList{"Cash", "Credit Card"}));
             EXPECT_EQ(c.charts[1].labels, (QStringList{"Point of Sale"}));
             // The twenty products sent are capped at eight bars here, while the table under them
             // goes to fifteen rows; the two caps are separate.
             EXPECT_EQ(c.charts[2].labels.size(), 8);
             // "Product number 1" has 16 characters. The large layout keeps ten and adds "..",
             // twelve in all; the phone keeps eight and adds "..", ten in all.
             EXPECT_EQ(c.charts[2].labels[0], QStringLiteral("Product nu.."));
             EXPECT_EQ(c.charts[2].phoneLabels[0], QStringLiteral("Product .."));
             EXPECT_EQ(c.charts[2].series, QString()) << "the products' bars are their revenue";
             // A cart, a replay arrow, a wallet, a receipt, a receipt, coins, notes, a rising line, a percent sign.
             EXPECT_EQ(kpiIcons(c), u"\ue8cc\ue042\ue850\ue8b0\ue8b0\ue227\uef63\ue8e5\ueb58");
             ASSERT_EQ(c.tables.size(), 3u);
             // The payment table shows its amounts with two places and no "Rs.", unlike the
             // revenue column of the products table.
             EXPECT_EQ(c.tables[0].rows[0], (QStringList{"Cash", "600.00"}));
             EXPECT_EQ(c.tables[2].rows.size(), 15u);
             // The quantity keeps its fraction, 2.5, while the revenue 12.5 is written out to two
             // places.
             EXPECT_EQ(c.tables[2].rows[0], (QStringList{"Product number 1", "2.5", "Rs. 12.50"}));
             EXPECT_EQ(c.tables[2].columns, (QStringList{"Product", "Qty Sold", "Revenue"}));
             EXPECT_EQ(c.tables[2].phoneColumns, (QStringList{"Product", "Qty", "Revenue"}));
             for (const ReportTable& t : c.tables)
                 EXPECT_TRUE(t.note.isEmpty()) << t.title.toStdString();
         }},
        {"sales: guest orders show four cards, two with a phone's shorter title; a service charge its own", ReportKind::sales,
         R"({"totalSales":500,"totalOrders":2,"totalServiceCharge":40,
             "guestOrders":{"totalOrders":2,"totalOrderValue":500,"totalAmountReceived":350,"totalUncollected":150},
             "salesByOrderType":{"IN_STORE":500},"topProducts":[{"productName":"Tea Pot 12ch","quantitySold":2,"totalRevenue":500}]})",
         [](const ReportContent& c) {
             // Without refunds there are six basic cards; the service charge of 40 adds one and
             // the guest orders four, which makes 11. The fatal check must come before kpis[1] is
             // read below.
             ASSERT_EQ(c.kpis.size(), 11u);
             // The guest cards come last, from index 7 on, so mid(7) picks out exactly these four.
             EXPECT_EQ(kpiTexts(c).mid(7),
                       (QStringList{"Guest Orders: 2", "Guest Order Value: Rs. 500.00", "Received from Guests: Rs. 350.00",
                                    "Guest Uncollected: Rs. 150.00"}));
             QStringList phoneTitles;
             for (const ReportKpi& kpi : c.kpis)
                 phoneTitles << kpi.phoneTitle;
             // Of the cards here, those at 8 and 9, the guest value and the amount received, carry
             // a shorter phone title; the rest leave it empty.
             EXPECT_EQ(phoneTitles, (QStringList{"", "", "", "", "", "", "", "", "Guest Value", "Guest Received", ""}));
             std::vector<double> tints;
             for (const ReportKpi& kpi : c.kpis)
                 tints.push_back(kpi.tint);
             // These doubles are compared exactly, which works as long as the tints are set from
             // the same literals. A tint worked out by arithmetic could differ in its last bit and
             // fail.
             EXPECT_EQ(tints, (std::vector<double>{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.08, 0.1, 0.08}));
             EXPECT_EQ(c.kpis[1].title, QStringLiteral("Service Charge"));
             EXPECT_EQ(kpiIcons(c).substr(1, 1), u"\ueb49") << "a room-service bell";
             EXPECT_EQ(kpiIcons(c).substr(7), u"\ue7fb\ue8b0\uef63\ue25c") << "people, a receipt, notes, money crossed out";
             // Twelve characters stay whole on a large window and are cut on a phone.
             EXPECT_EQ(c.charts.back().labels, (QStringList{"Tea Pot 12ch"}));
             // The phone's limit is ten characters, so the twelve of "Tea Pot 12ch" become the
             // first eight, the space included, and "..".
             EXPECT_EQ(c.charts.back().phoneLabels, (QStringList{"Tea Pot .."}));
         }},
        {"orders: every listed order counts towards the exact totals; dates on the business's day", ReportKind::orders,
         R"({"totalOrders":3,"deliveredCount":1,"cancelledCount":1,"avgFulfillmentMinutes":12.5,
             "orderStatusCounts":{"DELIVERED":1,"CANCELLED":"1","PENDING":2.9},"cancelledReasons":{"Customer left":1},
             "ordersList":[{"serialNo":42,"amount":1249.6,"netRefund":0,"status":"DELIVERED","createdDate":"2025-03-01T20:30:00.000Z","customerName":"Ana"},
                           {"serialNo":"17","amount":300.25,"netRefund":150.4,"status":"CANCELLED","createdDate":"2025-03-02T05:00:00Z","customerName":null},
                           {"serialNo":0,"amount":2.675,"status":"SOMETHING_NEW"}]})",
         [](const ReportContent& c) {
             EXPECT_TRUE(c.hasRecords);
             // The average of 12.5 minutes is shown whole, and the half goes up to 13.
             EXPECT_EQ(kpiTexts(c), (QStringList{"Total Orders: 3", "Delivered: 1", "Cancelled: 1", "Avg. Fulfillment: 13 min"}));
             EXPECT_EQ(kpiIcons(c), u"\ue8b0\ue86c\ue5c9\ue8b5") << "a receipt, a tick, a cross, a clock";
             ASSERT_EQ(c.charts.size(), 1u);
             // karachi() has no label for CANCELLED, yet it must read "Cancelled" and not the raw
             // code. The bars follow the order in which the fixture lists the statuses.
             EXPECT_EQ(c.charts[0].labels, (QStringList{"Delivered", "Cancelled", "Pending"}));
             // Status labels are cut shorter on a phone than product names: "Delivered", nine
             // characters, becomes six and "..", while "Pending" with seven stays whole.
             EXPECT_EQ(c.charts[0].phoneLabels, (QStringList{"Delive..", "Cancel..", "Pending"}));
             // Counts are read leniently: the text "1" counts as 1, and 2.9 is cut to 2, not
             // rounded to 3.
             EXPECT_EQ(c.charts[0].values, (std::vector<double>{1, 1, 2}));
             EXPECT_EQ(c.charts[0].series, QStringLiteral("Orders"));
             // The order is status counts, cancellation reasons, orders list. The reasons table
             // exists because the fixture sends a reason; the next row sends none and has two
             // tables, with the list at index 1.
             ASSERT_EQ(c.tables.size(), 3u);
             // The status table stands under its chart without a heading; the reasons and the list
             // have theirs. The reasons table is headed as the status table beside it.
             EXPECT_FALSE(c.tables[0].headed);
             EXPECT_EQ(c.tables[1].title, QStringLiteral("Cancelled - Reasons"));
             EXPECT_EQ(c.tables[2].title, QStringLiteral("Recent Orders"));
             EXPECT_TRUE(c.tables[1].headed && c.tables[2].headed);
             EXPECT_EQ(c.tables[0].columns, (QStringList{"Status", "Count"}));
             EXPECT_EQ(c.tables[1].columns, (QStringList{"Status", "Count"}));
             EXPECT_EQ(c.tables[1].rows.at(0), (QStringList{"Customer left", "1"}));
             const ReportTable& list = c.tables[2];
             ASSERT_EQ(list.rows.size(), 3u);
             // The serial number 42 is padded to six digits, 20:30 UTC on 1 March falls on 2 March
             // in Karachi, 1249.6 rounds to 1250, and a refund of 0 shows a dash, not "Rs. 0".
             EXPECT_EQ(list.rows[0], (QStringList{"#000042", "2025-03-02", "Delivered", "Rs. 1250", "\u2014", "Ana"}));
             // A serial number sent as text is padded like a number. 05:00 UTC is 10:00 in
             // Karachi, so the day does not move. The refund 150.4 rounds to 150, and a null
             // customer name reads "-".
             EXPECT_EQ(list.rows[1], (QStringList{"#000017", "2025-03-02", "Cancelled", "Rs. 300", "Rs. 150", "-"}));
             // The gaps each have their own form: a serial number of 0 is a dash, a missing date
             // is empty, a missing refund is a dash and a missing customer is "-". A status with
             // no label reads "Pending".
             EXPECT_EQ(list.rows[2], (QStringList{"\u2014", "", "Pending", "Rs. 3", "\u2014", "-"}));
             // The codes are kept as sent beside the labels. This is where SOMETHING_NEW can still
             // be told from a real PENDING, since both read "Pending" in the list.
             EXPECT_EQ(list.statusCodes, (QStringList{"DELIVERED", "CANCELLED", "SOMETHING_NEW"}));
             EXPECT_TRUE(list.note.isEmpty()) << "the list says nothing under it";
         }},
        {"orders: 45 listed orders show the first 30; long status labels are cut for each layout", ReportKind::orders,
         [] {
             // The lambda is called on the spot, so the row stores the finished JSON. The orders
             // hold just a serial number and a status; amount, date and customer are left out on
             // purpose and must not stop the list from being built.
             std::string list;
             for (int i = 1; i <= 45; ++i)
                 list += (i > 1 ? "," : "") + std::string(R"({"serialNo":)") + std::to_string(i) + R"(,"status":"PENDING"})";
             return R"({"orderStatusCounts":{"ASSIGNED_TO_PREPARATION":4},"ordersList":[)" + list + "]}";
         }(),
         [](const ReportContent& c) {
             // The label "Assigned to Preparation" is cut to eight characters and ".." here, and
             // to six and ".." on a phone.
             EXPECT_EQ(c.charts.at(0).labels, (QStringList{"Assigned.."}));
             EXPECT_EQ(c.charts.at(0).phoneLabels, (QStringList{"Assign.."}));
             ASSERT_EQ(c.tables.size(), 2u);
             EXPECT_EQ(c.tables[1].rows.size(), 30u);
             // First and last row together show that the list keeps the order sent and drops
             // orders 31 to 45 from its end, without a note about them.
             EXPECT_EQ(c.tables[1].rows.front().at(0), QStringLiteral("#000001"));
             EXPECT_EQ(c.tables[1].rows.back().at(0), QStringLiteral("#000030"));
             EXPECT_TRUE(c.tables[1].note.isEmpty());
         }},
        {"products: whole revenues, 8 bars, 20 rows", ReportKind::products,
         R"({"totalProductsSold":77,"totalRevenue":1234.5,"topProducts":)" + products(25, "99.4") + "}",
         [](const ReportContent& c) {
             // The product report shows money in whole rupees: 1234.5 becomes 1235, with the half
             // rounded up.
             EXPECT_EQ(kpiTexts(c), (QStringList{"Products Sold: 77", "Total Revenue: Rs. 1235"}));
             EXPECT_EQ(kpiIcons(c), u"\ue1a1\ue227") << "a stock box and coins";
             // at() throws when the chart is missing, which fails the test cleanly, whereas [] on
             // an empty vector would be undefined behaviour.
             EXPECT_EQ(c.charts.at(0).values.size(), 8u);
             EXPECT_EQ(c.tables.at(0).rows.size(), 20u);
             // 99.4 rounds down to 99, the counterpart to the half that goes up in the total.
             EXPECT_EQ(c.tables.at(0).rows[0].at(2), QStringLiteral("Rs. 99"));
             EXPECT_TRUE(c.tables.at(0).note.isEmpty()) << "the table says nothing under it";
             EXPECT_TRUE(c.tables.at(0).phoneColumns.isEmpty()) << "the product report heads \"Qty Sold\" on both layouts";
         }},
        {"expenses: categories halve away from zero, the list shows its first 30 and says nothing of the rest", ReportKind::expenses,
         R"({"totalExpenses":1234.5,"expensesByCategory":{"RENT":1000,"GAS":234.5,"BAD":"12"},"expensesList":)" + expenses(31)
             + "}",
         [](const ReportContent& c) {
             EXPECT_EQ(kpiTexts(c), (QStringList{"Total Expenses: Rs. 1235"}));
             EXPECT_EQ(c.kpis.at(0).icon, u'\uef63') << "notes and a coin";
             ASSERT_EQ(c.tables.size(), 2u);
             // 234.5 becomes 235, and the amounts carry no "Rs.". The text "12" counts as 0 here,
             // unlike the order counts, where "1" is read as a number. RENT takes its label; GAS
             // and BAD stay as codes.
             EXPECT_EQ(c.tables[0].rows, (std::vector<QStringList>{{"Rent", "1000"}, {"GAS", "235"}, {"BAD", "0"}}));
             // The fixture sends 31 expenses, one more than the cap, so a limit that is off by one
             // shows up here.
             EXPECT_EQ(c.tables[1].rows.size(), 30u);
             EXPECT_EQ(c.tables[1].rows[0], (QStringList{"Item 1", "Rs. 11", "GAS"}));
             EXPECT_TRUE(c.tables[1].note.isEmpty()) << "the table says nothing under it";
         }},
        {"inventory: the chart sums every record by product, largest first", ReportKind::inventory,
         R"({"summary":{"totalRecords":4,"totalQuantityChange":-3},
             "history":[{"productName":"Flour","quantity":5,"createdDate":"2025-03-01T20:30:00.000Z"},
                        {"productName":"Flour","quantity":null,"amount":-2},
                        {"productName":"Sugar","quantity":"2.5"},
                        {"productName":null,"change":-8.5}]})",
         [](const ReportContent& c) {
             EXPECT_EQ(kpiTexts(c), (QStringList{"Records: 4", "Total Qty Change: -3"}));
             ASSERT_EQ(c.charts.size(), 1u);
             // The two Flour records share one bar, and the record whose product name is null gets
             // a bar of its own under "-".
             EXPECT_EQ(c.charts[0].labels, (QStringList{"Flour", "Sugar", "-"}));
             // Flour is 5 + (-2) = 3: its second record has a null quantity, so the amount is
             // used. Sugar's text "2.5" counts as a number, and the last record has just a change,
             // -8.5. The order goes by signed value, so -8.5 comes last although its size is the
             // largest.
             EXPECT_EQ(c.charts[0].values, (std::vector<double>{3, 2.5, -8.5}));
             ASSERT_EQ(c.tables.size(), 1u);
             EXPECT_EQ(c.charts[0].series, QStringLiteral("Qty Change"));
             ASSERT_EQ(c.kpis.size(), 2u);
             EXPECT_EQ(c.kpis[0].icon, u'\ue889') << "a clock with an arrow";
             EXPECT_EQ(c.kpis[1].icon, u'\ueac7') << "a number sign";
             ASSERT_EQ(c.tables.size(), 1u);
             // The date as the record holds it, cut to its minutes.
             EXPECT_EQ(c.tables[0].rows[0], (QStringList{"Flour", "5", "2025-03-01T20:30"}));
             // The table leaves a null product name empty where the chart writes "-". A missing
             // date is empty too, and the quantity falls back to the change.
             EXPECT_EQ(c.tables[0].rows[3], (QStringList{"", "-8.5", ""}));
             EXPECT_TRUE(c.tables[0].note.isEmpty());
         }},
        {"inventory: the table lists the first 50 records and says nothing more", ReportKind::inventory,
         [] {
             // Builds 60 records with distinct names, P0 to P59. Each arg() fills the lowest
             // marker still in the text, so the three calls must stay in the order comma, name,
             // minute.
             QString history;
             for (int i = 0; i < 60; ++i)
                 history += QStringLiteral("%1{\"productName\":\"P%2\",\"quantity\":1,\"createdDate\":\"2025-03-01 09:0%3\"}")
                                .arg(i ? QStringLiteral(",") : QString())
                                .arg(i)
                                .arg(i % 10);
             return (QStringLiteral(R"({"summary":{"totalRecords":60,"totalQuantityChange":60},"history":[)") + history
                     + QStringLiteral("]}"))
                 .toStdString();
         }(),
         [](const ReportContent& c) {
             ASSERT_EQ(c.tables.size(), 1u);
             EXPECT_EQ(c.tables[0].rows.size(), 50u);
             EXPECT_TRUE(c.tables[0].note.isEmpty());
             // Record 7 ends in 7 because the minute is the record's number modulo 10. Its date
             // has exactly 16 characters, the length left after cutting to minutes, so it tests
             // the edge of that cut.
             EXPECT_EQ(c.tables[0].rows[7].at(2), QStringLiteral("2025-03-01 09:07")) << "a date of 16 characters stays whole";
         }},
        // The empty states' lines are fixed texts, whatever the report's totals hold.
        {"orders: a period without records shows the fixed line", ReportKind::orders,
         R"({"totalOrders":7,"orderStatusCounts":{},"ordersList":[]})",
         [](const ReportContent& c) {
             // The total of 7 orders does not count as a record: with no status counts and an
             // empty list the period is empty, and the line below says 0 and not 7.
             EXPECT_FALSE(c.hasRecords);
             EXPECT_EQ(c.glance, (QStringList{"Total Orders: 0"}));
         }},
        {"sales: totals with empty breakdowns and no top products show the fixed lines", ReportKind::sales,
         R"({"totalSales":900,"totalOrders":3,"salesByPaymentMethod":{},"salesByOrderType":{},"topProducts":[]})",
         [](const ReportContent& c) {
             // Sales of 900 do not make the period count as having records while both breakdowns
             // and the product list are empty.
             EXPECT_FALSE(c.hasRecords);
             EXPECT_EQ(c.glance, (QStringList{"Total Sales: 0", "Orders: 0"}));
         }},
        {"products: totals without top products show the fixed lines", ReportKind::products,
         R"({"totalProductsSold":5,"totalRevenue":3250,"topProducts":[]})",
         [](const ReportContent& c) {
             EXPECT_FALSE(c.hasRecords);
             EXPECT_EQ(c.glance, (QStringList{"Products Sold: 0", "Total Revenue: 0"}));
         }},
        {"expenses: a total without categories or expenses shows the fixed line", ReportKind::expenses,
         R"({"totalExpenses":500,"expensesByCategory":{},"expensesList":[]})",
         [](const ReportContent& c) {
             EXPECT_FALSE(c.hasRecords);
             EXPECT_EQ(c.glance, (QStringList{"Total Expenses: 0"}));
         }},
        {"inventory: totals without history leave the empty state's fixed lines", ReportKind::inventory,
         R"({"summary":{"totalRecords":12,"totalQuantityChange":-4},"history":[]})",
         [](const ReportContent& c) {
             EXPECT_FALSE(c.hasRecords);
             EXPECT_EQ(c.glance, (QStringList{"Records: 0", "Total Qty Change: 0"}));
         }},
        {"inventory: the chart's names are cut at 12 on a large screen and at 10 on a phone", ReportKind::inventory,
         R"({"history":[{"productName":"Chocolate Cake","quantity":9},{"productName":"Cheesecake","quantity":5},
                        {"productName":"Lemon Tartlet","quantity":1}]})",
         [](const ReportContent& c) {
             ASSERT_EQ(c.charts.size(), 1u);
             // "Chocolate Cake" (14) and "Lemon Tartlet" (13) go over twelve and keep ten
             // characters and "..". "Cheesecake" has exactly ten, so it stays whole on both
             // layouts and marks the edge of the phone's limit.
             EXPECT_EQ(c.charts[0].labels, (QStringList{"Chocolate ..", "Cheesecake", "Lemon Tart.."}));
             EXPECT_EQ(c.charts[0].phoneLabels, (QStringList{"Chocolat..", "Cheesecake", "Lemon Ta.."}));
         }},
        {"a cut-short report is flagged", ReportKind::inventory,
         R"({"truncated":true,"history":[{"productName":"A","quantity":1}]})",
         [](const ReportContent& c) { EXPECT_TRUE(c.truncated); }},
    };
}

// Runs the whole table. The rows share no state, so their order does not matter, and a failure in
// one does not hide the next.
TEST(ReportContent, EachReportReadsItsFixture)
{
    for (const ContentRow& row : rows()) {
        // Adds the row's name to failures raised within this pass of the loop; without it the
        // message would give a line but not say which fixture was being read.
        SCOPED_TRACE(row.name);
        row.check(read(row.kind, row.report));
    }
}

TEST(ReportContent, MoneyIsRoundedFromTheExactAmount)
{
    // 2.675 and 1.005 are the telling cases: as binary doubles both lie slightly below the half,
    // so rounding the double itself would give 2.67 and 1.00. Halves go away from zero, -1.5 to
    // -2, and an amount that rounds to zero loses its minus sign.
    const std::vector<std::tuple<double, int, const char*>> cases = {{2.675, 2, "Rs. 2.68"},  {1.005, 2, "Rs. 1.01"},
                                                                     {-0.001, 2, "Rs. 0.00"}, {-0.4, 0, "Rs. 0"},
                                                                     {-1.5, 0, "Rs. -2"},     {1249.6, 0, "Rs. 1250"}};
    // The left side is a std::string, so the texts are compared by content. Two char pointers
    // would be compared by address.
    for (const auto& [amount, places, text] : cases)
        EXPECT_EQ(moneyText(amount, places).toStdString(), text) << amount;
}

// The analytics report: whether the period has anything to show, the health card's colour by
// score, the bars matched to exactly their hour or day, the trend dated on the business's day,
// the insight sentences kept and the top products cut to ten.
TEST(ReportContent, TheAnalyticsReportReadsWhatTheBackEndWorkedOut)
{
    struct Row {
        const char* name;
        std::string report;
        std::function<void(const ReportContent&)> check;
    };
    // Without cards this returns 1, a value that is none of the colours expected below. A missing
    // card then shows as a failed comparison and not as a read of an empty vector.
    const auto accentOf = [](const ReportContent& c) { return c.kpis.empty() ? QRgb(1) : c.kpis.front().accent; };
    // Checks that use accentOf capture it by reference. That holds because the vector is used up
    // inside this function, while accentOf is still alive; moving the rows out would leave the
    // references dangling.
    const std::vector<Row> analytics = {
        {"a health score of 0 and nothing else: no records, the real totals at a glance", R"({"kpis":{},"healthScore":0})",
         [](const ReportContent& c) {
             EXPECT_FALSE(c.hasRecords);
             EXPECT_EQ(c.glance, (QStringList{"Revenue: 0", "Orders: 0"}));
         }},
        {"a health score of 1 alone is something to show, in red", R"({"healthScore":1})",
         [&](const ReportContent& c) {
             EXPECT_TRUE(c.hasRecords);
             EXPECT_EQ(kpiTexts(c), (QStringList{"Business Health: 1 | / 100"}));
             // Colours are written as 0xAARRGGBB, fully opaque. The rows around the edges fix the
             // bands: 1 to 39 red, 40 to 69.9 amber, 70 green.
             EXPECT_EQ(accentOf(c), 0xFFF44336u);
         }},
        {"39 is red", R"({"healthScore":39})", [&](const ReportContent& c) { EXPECT_EQ(accentOf(c), 0xFFF44336u); }},
        {"40 is amber", R"({"healthScore":40})", [&](const ReportContent& c) { EXPECT_EQ(accentOf(c), 0xFFF59E0Bu); }},
        {"69.9 reads 69, amber", R"({"healthScore":69.9})",
         [&](const ReportContent& c) {
             // The score is cut and not rounded: 69.9 rounded would read 70 and look at odds with
             // the amber colour, since 70 is green.
             EXPECT_EQ(kpiTexts(c), (QStringList{"Business Health: 69 | / 100"}));
             EXPECT_EQ(accentOf(c), 0xFFF59E0Bu);
         }},
        {"70 is green, and a projection shows its own card in whole rupees", R"({"healthScore":70,"projectedNext7Days":1249.5})",
         [&](const ReportContent& c) {
             EXPECT_EQ(accentOf(c), 0xFF22C55Eu);
             // The projection of 1249.5 rounds to 1250. What follows each "|" is the card's
             // caption, so the "/ 100" is not part of the score's value.
             EXPECT_EQ(kpiTexts(c), (QStringList{"Business Health: 70 | / 100",
                                                 "Next 7 days (projected): Rs. 1250 | based on last 7 days avg"}));
             ASSERT_EQ(c.kpis.size(), 2u);
             EXPECT_TRUE(c.kpis[0].valueInAccent) << "the score in its status colour";
             EXPECT_FALSE(c.kpis[1].valueInAccent);
         }},
        {"a projection of 0 or below shows no card", R"({"healthScore":50,"projectedNext7Days":-5})",
         [](const ReportContent& c) { EXPECT_EQ(c.kpis.size(), 1u); }},
        {"hours match only their plain numbers; a numeric text counts 0",
         R"({"salesByHour":{"07":500,"13":"900","22":1200.5},"salesByWeekday":{"Monday":10,"Fri":300}})",
         [](const ReportContent& c) {
             ASSERT_EQ(c.charts.size(), 2u);
             EXPECT_EQ(c.charts[0].title, QStringLiteral("Peak Hours"));
             EXPECT_EQ(c.charts[0].series, QStringLiteral("Sales"));
             ASSERT_EQ(c.charts[0].labels.size(), 24);
             // The key "07" is not the plain number 7, so its 500 lands in no bar, and the text
             // "900" for hour 13 counts 0. That leaves hour 22 alone with a value, and the axis
             // still has all 24 hours.
             std::vector<double> hours(24, 0.0);
             hours[22] = 1200.5;
             EXPECT_EQ(c.charts[0].values, hours);
             EXPECT_EQ(c.charts[1].title, QStringLiteral("Peak Days"));
             EXPECT_EQ(c.charts[1].labels, (QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
             // "Monday" is not the short name "Mon", so its 10 is dropped and not assigned to the
             // first bar. "Fri" matches and fills the fifth.
             EXPECT_EQ(c.charts[1].values, (std::vector<double>{0, 0, 0, 0, 300, 0, 0}));
             EXPECT_TRUE(c.hasRecords);
         }},
        {"the trend stands apart from the peak charts; a day whole, a longer text without its year, a moment on the "
         "business's day (20:30 UTC is the next day in Karachi)",
         R"({"trends":[{"date":"2024-05-01T20:30:00Z","sales":3480},{"date":"2024-05-03","sales":100},)"
         R"({"date":"Week 2024-05-06","sales":"7"},{"date":null,"sales":5},"odd",{"date":"2024-05-07T09:00:00","sales":1}]})",
         [](const ReportContent& c) {
             EXPECT_TRUE(c.charts.empty()) << "the peak charts' grid holds no trend";
             // Fatal, because the lines below dereference the optional, and doing so on an empty
             // one is undefined.
             ASSERT_TRUE(c.trend.has_value());
             EXPECT_EQ(c.trend->title, QStringLiteral("Sales Trend"));
             EXPECT_EQ(c.trend->series, QStringLiteral("Sales"));
             EXPECT_TRUE(c.trend->currency);
             // All six entries keep a point, so labels and values stay in step. A text over ten
             // characters loses its first five: "Week 2024-05-06" becomes "2024-05-06". The null
             // date and the entry "odd", which is no object, get empty labels.
             EXPECT_EQ(c.trend->labels, (QStringList{"2024-05-02", "2024-05-03", "2024-05-06", "", "", "05-07T09:00:00"}))
                 << "a time without an offset is a wall-clock text, shown without its year";
             // The text "7" counts 0, as does "odd". The entry with a null date keeps its 5: a
             // missing label does not remove a value.
             EXPECT_EQ(c.trend->values, (std::vector<double>{3480, 100, 0, 5, 0, 1}));
         }},
        {"insights keep their sentences and drop nulls and blanks", R"({"insights":[null,"",  "  ","Fridays sell most."]})",
         [](const ReportContent& c) {
             EXPECT_EQ(c.insights, (QStringList{"Fridays sell most."}));
             EXPECT_TRUE(c.insightChips);
             EXPECT_FALSE(c.trend.has_value());
             EXPECT_TRUE(c.hasRecords);
         }},
        {"twelve top products list ten, a missing quantity reads 0",
         R"({"topProducts":[{"productName":"Unsold count","totalRevenue":5},)" + products(11, "100").substr(1) + "}",
         [](const ReportContent& c) {
             ASSERT_EQ(c.tables.size(), 1u);
             // The fixture puts one product of its own before eleven from products(), so two of
             // the twelve are cut.
             EXPECT_EQ(c.tables[0].rows.size(), 10u);
             EXPECT_EQ(c.tables[0].columns.front(), QStringLiteral("Product"));
             EXPECT_EQ(c.tables[0].rows[0], (QStringList{"Unsold count", "0", "Rs. 5"}));
             EXPECT_EQ(c.tables[0].rows[1].front(), QStringLiteral("Product number 1"));
         }},
    };
    for (const Row& row : analytics) {
        SCOPED_TRACE(row.name);
        row.check(read(ReportKind::analytics, row.report));
    }
}

// The dashboard: each tile against the period before, the change as a pill beside the title with
// "vs last period" under the figure (a fall of expenses is good, a previous figure of 0 gives no
// change, a negative one is measured by its size, so a loss turned into a profit reads as a rise),
// the margin as a ring held within 0 to 100, the
// headline, the trend's labels and three top products.
TEST(ReportContent, TheDashboardComparesEachFigureWithThePeriodBefore)
{
    // Wraps both halves into one report and returns the tiles as texts, with any pill in brackets.
    // Both arguments must be complete JSON objects; "{}" stands for a period without figures.
    const auto tiles = [](const std::string& summary, const std::string& previous) {
        return kpiTexts(read(ReportKind::dashboard, R"({"summary":)" + summary + R"(,"prevPeriod":)" + previous + "}"));
    };
    // Sales: 125 / 1000 = 12.5 %, shown as +13%. Orders: 1 / 3 gives +33%. Expenses fell by 5 %,
    // which is good. Profit: from -100 to -50 is a rise of 50 measured against 100, so +50%. The
    // average order and the waste carry no comparison.
    EXPECT_EQ(tiles(R"({"totalSales":1125,"totalOrders":4,"averageOrderValue":281.25,"totalExpenses":95,"totalProfit":-50,"totalWasteQuantity":2})",
                    R"({"totalSales":1000,"totalOrders":3,"totalExpenses":100,"totalProfit":-100})"),
              (QStringList{"Total sales [+13% good]: Rs. 1125 | vs last period", "Orders [+33% good]: 4 | vs last period",
                           "Avg. order: Rs. 281", "Expenses [-5% good]: Rs. 95 | vs last period",
                           "Profit [+50% good]: Rs. -50 | vs last period", "Waste (qty): 2"}));
    // Previous figures of 0, and a previous profit not sent at all, leave the tiles without a pill
    // and without the caption.
    EXPECT_EQ(tiles(R"({"totalSales":100,"totalOrders":2,"totalProfit":150})", R"({"totalSales":0,"totalOrders":0})"),
              (QStringList{"Total sales: Rs. 100", "Orders: 2", "Avg. order: Rs. 0", "Expenses: Rs. 0", "Profit: Rs. 150",
                           "Waste (qty): 0"}));
    // Profit goes from -100 to 50, a rise of 150 against a size of 100, hence +150% good.
    // Unchanged sales show "+0%" marked good, and the risen expenses are the tile marked bad.
    EXPECT_EQ(tiles(R"({"totalSales":100,"totalExpenses":105,"totalProfit":50})", R"({"totalSales":100,"totalExpenses":100,"totalProfit":-100})"),
              (QStringList{"Total sales [+0% good]: Rs. 100 | vs last period", "Orders: 0", "Avg. order: Rs. 0",
                           "Expenses [+5% bad]: Rs. 105 | vs last period", "Profit [+150% good]: Rs. 50 | vs last period",
                           "Waste (qty): 0"}));

    // The margin's ring: its share, its text and colour, the profit under it.
    const struct {
        const char* summary;
        // The share of the ring that is filled, from 0 to 1. A profit of 150 on sales of 100 would
        // be 1.5 and is held at 1; -500 on 1000 would be -0.5 and is held at 0. Sales of 0 give 0,
        // with no division by zero.
        double fraction;
        const char* centre;
        // The profit stands here unclamped: -500 stays "Rs. -500" even though the ring above it
        // shows 0.0%.
        const char* under;
        // The margin 19.99 % prints as 20.0% and is amber. A profit that is not known is amber as
        // well, which sets it apart from the red of a margin that really is 0.
        QRgb accent;
    } rings[] = {{R"({"totalSales":0,"totalProfit":150})", 0, "0.0%", "Rs. 150", 0xFFF44336u},
                 {R"({"totalSales":100,"totalProfit":150})", 1, "100.0%", "Rs. 150", 0xFF22C55Eu},
                 {R"({"totalSales":1000,"totalProfit":199.9})", 0.1999, "20.0%", "Rs. 200", 0xFFF59E0Bu},
                 {R"({"totalSales":1000,"totalProfit":-500})", 0, "0.0%", "Rs. -500", 0xFFF44336u},
                 {R"({"totalSales":1000,"totalProfit":null})", 0, "Not known", "Not known", 0xFFF59E0Bu}};
    for (const auto& k : rings) {
        SCOPED_TRACE(k.summary);
        const ReportContent ring = read(ReportKind::dashboard, std::string(R"({"summary":)") + k.summary + "}");
        ASSERT_TRUE(ring.gauge.has_value());
        // Compared with a tolerance because a share such as 199.9 / 1000 need not be the same
        // double as the literal 0.1999.
        EXPECT_NEAR(ring.gauge->fraction, k.fraction, 1e-9);
        EXPECT_EQ(ring.gauge->centre, QString::fromUtf8(k.centre));
        EXPECT_EQ(ring.gauge->under, QString::fromUtf8(k.under));
        EXPECT_EQ(ring.gauge->accent, k.accent);
        EXPECT_EQ(ring.gauge->heading, QStringLiteral("Profit margin"));
    }

    // The badge rounds to whole percents but keeps the direction: 1000 to 997 is -0.3 % and reads
    // "-0%", while no change reads "+0%". From -100 to -150 is a fall, -50%. A previous figure of
    // 0 gives no change at all, written "none" here.
    const std::vector<std::tuple<double, double, const char*>> changes = {
        {1125, 1000, "+13%"}, {958, 1000, "-4%"}, {1000, 1000, "+0%"}, {997, 1000, "-0%"},
        {-50, -100, "+50%"},  {-150, -100, "-50%"}, {5, 0, "none"}};
    for (const auto& [current, previous, badge] : changes) {
        const std::optional<double> change = percentChange(current, previous);
        EXPECT_EQ(change ? changeBadge(*change).toStdString() : std::string("none"), badge) << current << " against " << previous;
    }

    // Colours: sales up green, expenses up red, unchanged expenses green; the margin's bands.
    const ReportContent c = read(ReportKind::dashboard,
                                 R"({"summary":{"totalSales":1000,"totalExpenses":105,"totalProfit":199.9},
                                     "prevPeriod":{"totalSales":900,"totalExpenses":100,"totalProfit":200},
                                     "headline":"  Rs. 1000 from 4 orders.  ",
                                     "sparklineData":[{"date":"2024-05-01T20:30:00Z","sales":1000}],
                                     "salesByPaymentMethod":{"CASH":600,"CARD":400,"UPI":5},
                                     "topProducts":[{"productName":"A","quantitySold":1,"totalRevenue":5},{"productName":"B"},
                                                    {"productName":"C"},{"productName":"D"},{"productName":"E"}]})");
    ASSERT_EQ(c.kpis.size(), 6u);
    EXPECT_TRUE(c.kpis[0].badgeGood);
    EXPECT_FALSE(c.kpis[3].badgeGood) << "expenses up";
    // From 200 to 199.9 is -0.05 %. The mark follows the unrounded change, so the pill is bad
    // although its figure rounds to zero.
    EXPECT_FALSE(c.kpis[4].badgeGood) << "a profit a hair down went the wrong way";
    EXPECT_EQ(c.kpis[4].badge, QStringLiteral("-0%"));
    // The headline loses the blanks around it; the spaces between its words stay.
    EXPECT_EQ(c.headline, QStringLiteral("Rs. 1000 from 4 orders."));
    ASSERT_TRUE(c.trend.has_value());
    EXPECT_EQ(c.trend->title, QStringLiteral("Sales Trend (Last 7 Days)"));
    EXPECT_FALSE(c.trend->lineSwitch);
    EXPECT_EQ(c.trend->designHeight, 220);
    EXPECT_TRUE(c.trendFirst);
    EXPECT_EQ(c.trend->labels, (QStringList{"05-02"})) << "20:30 UTC is the next day in Karachi, told from its month";
    ASSERT_EQ(c.charts.size(), 1u);
    // The dashboard's methods stand under the keys the back end sent, untranslated.
    EXPECT_EQ(c.charts[0].labels, (QStringList{"CASH", "CARD", "UPI"}));
    // Covers dates the trend cannot shorten in the usual way, as well as an entry that is a bare
    // number and not an object.
    const ReportContent dated = read(ReportKind::dashboard, R"({"sparklineData":[{"date":"2024-03-07","sales":5},{"date":"7 Mar","sales":0},
                                                                 7,{"date":"Week of 2024-03-11","sales":"9"}]})");
    ASSERT_TRUE(dated.trend.has_value());
    // The year and its dash, five characters, are dropped from "2024-03-07". "7 Mar" and the bare
    // 7 give no date to show, so they are named by their place, D2 and D3. The longer text loses
    // its first five characters too, leaving "of 2024-03-11".
    EXPECT_EQ(dated.trend->labels, (QStringList{"03-07", "D2", "D3", "of 2024-03-11"}));
    EXPECT_EQ(dated.trend->values, (std::vector<double>{5, 0, 0, 0}));
    ASSERT_EQ(c.tables.size(), 1u);
    // Five products are sent and three are listed. B to E have neither quantity nor revenue, so
    // incomplete products count towards the cap like full ones.
    EXPECT_EQ(c.tables[0].rows.size(), 3u);

    const ReportContent blank = read(ReportKind::dashboard, R"({"headline":"   ","summary":{}})");
    // An empty summary and a headline of spaces add up to nothing to show, so the fixed lines
    // appear.
    EXPECT_FALSE(blank.hasRecords);
    EXPECT_EQ(blank.glance, (QStringList{"Sales: 0", "Orders: 0"}));
    // A payment method counts by being listed, even with an amount of 0.
    EXPECT_TRUE(read(ReportKind::dashboard, R"({"salesByPaymentMethod":{"CASH":0}})").hasRecords);
}

} // namespace report_content_test

namespace report_content_test {

// A card of the comparison as the user reads it: label, change and its pill, with the pill's colour.
QString comparedCard(const ReportKpi& kpi)
{
    // The badge is written here whatever badgeBesideTitle says, unlike in kpiTexts(). A result
    // looks like "Sales: Rs. 235 +23.5% green".
    return kpi.title + QStringLiteral(": ") + kpi.value + QStringLiteral(" ") + kpi.badge
           + (kpi.badgeGood ? QStringLiteral(" green") : QStringLiteral(" red"));
}

// One comparison report with its expected cards and table rows. The two are listed apart because
// they round and colour by different figures: the cards show the change itself, the rows show both
// periods.
struct ComparedCase {
    const char* name;
    std::string report;
    QStringList cards;
    std::vector<QStringList> rows; // Metric, Current, Compare, Change %
    // One entry for each row, in the rows' order. It is not derived from the cards, since a row
    // and its card may differ in colour.
    std::vector<bool> rowsGood;
};

// A profit the back end could not work out (sent as null: a product sold without a known cost)
// reads "Not known" on every report that shows one, its margin too, never 0 or 100 %.
TEST(ReportContent, AProfitSentAsNullIsNotKnown)
{
    // The table mixes reports of two kinds and checks that certain figures appear, not the full
    // list, so a new card in either report does not break this test.
    struct Row {
        const char* name;
        ReportKind kind;
        const char* json;
        QStringList wanted; // the key figures that must stand among the report's
    };
    // The third row is the counterpart: a known profit of 250 on 1000 must still give "Rs. 250"
    // and 25.0%, so a report that answered "Not known" throughout would fail.
    const Row rows[] = {
        {"sales", ReportKind::sales,
         R"({"totalSales":3408,"totalOrders":3,"averageOrderValue":1136,"summary":{"totalExpenses":0,"totalProfit":null,"profitMargin":null}})",
         {QStringLiteral("Net Profit: Not known"), QStringLiteral("Profit Margin: Not known")}},
        {"dashboard", ReportKind::dashboard,
         R"({"summary":{"totalSales":3408,"totalOrders":3,"totalProfit":null},"prevPeriod":{"totalSales":1000,"totalProfit":500}})",
         {QStringLiteral("Profit: Not known"), QStringLiteral("Profit margin: Not known")}},
        {"dashboard with a profit", ReportKind::dashboard,
         R"({"summary":{"totalSales":1000,"totalOrders":1,"totalProfit":250},"prevPeriod":{}})",
         {QStringLiteral("Profit: Rs. 250"), QStringLiteral("Profit margin: 25.0%")}},
    };
    // The dashboard's margin stands in its ring, read here as one more figure.
    const auto figuresOf = [](const ReportContent& c) {
        QStringList shown = kpiTexts(c);
        // The sales report has its margin as a card, while the dashboard's is in the ring. Adding
        // the ring as "heading: centre" lets one containment check serve both.
        if (c.gauge)
            shown << c.gauge->heading + QStringLiteral(": ") + c.gauge->centre;
        return shown;
    };
    for (const Row& r : rows) {
        const QStringList shown = figuresOf(read(r.kind, r.json));
        for (const QString& figure : r.wanted)
            EXPECT_TRUE(shown.contains(figure)) << r.name << ": " << figure.toStdString() << " not in "
                                                << shown.join(QStringLiteral(" | ")).toStdString();
    }
    // The comparison's rows: a profit of either period not known reads so.
    const ReportContent compared = read(ReportKind::comparative, R"({"currentPeriod":{"totalSales":3408,"totalProfit":null},
        "comparePeriod":{"totalSales":1000,"totalProfit":500},"deltas":{"totalProfit":{"delta":null,"percentChange":null}}})");
    ASSERT_FALSE(compared.tables.empty());
    // The row is found by its label and not by position, so reordering the metrics does not
    // matter. value(0) returns an empty text for a row without cells, where at(0) would be out of
    // range.
    const auto profitRow = std::find_if(compared.tables[0].rows.begin(), compared.tables[0].rows.end(),
                                        [](const QStringList& row) { return row.value(0) == QLatin1String("Profit"); });
    // Must be fatal: the next lines read through the iterator, which may not be done at the end
    // position.
    ASSERT_NE(profitRow, compared.tables[0].rows.end());
    // One unknown period does not affect the other: the current profit is not known, while the
    // compare figure beside it keeps its amount.
    EXPECT_EQ(profitRow->value(1), QStringLiteral("Not known"));
    EXPECT_EQ(profitRow->value(2), QStringLiteral("Rs. 500"));
}

TEST(ReportContent, TheComparisonShowsTheBackEndsChangesWithTheirColours)
{
    // Money rounds, 234.5 to Rs. 235, but order counts are cut, 12.9 to 12 and -3.7 to -3. In the
    // third case the change "three" is no object and reads as 0, and a profit change of -0.4 reads
    // "Rs. 0" and "+0.0%" but stays red, because the colour follows the unrounded figure.
    const std::vector<ComparedCase> cases = {
        {"a month against the one before",
         R"({"currentPeriod":{"totalSales":1234.5,"totalOrders":12.9,"totalExpenses":300,"totalProfit":-500},
             "comparePeriod":{"totalSales":1000,"totalOrders":15,"totalExpenses":250,"totalProfit":-1000},
             "deltas":{"totalSales":{"delta":234.5,"percentChange":23.456},"totalOrders":{"delta":-3.7,"percentChange":-20},
                       "totalExpenses":{"delta":50,"percentChange":20},"totalProfit":{"delta":500,"percentChange":50}}})",
         {"Sales: Rs. 235 +23.5% green", "Orders: -3 -20.0% red", "Expenses: Rs. 50 +20.0% red", "Profit: Rs. 500 +50.0% green"},
         {{"Sales", "Rs. 1235", "Rs. 1000", "+23.5%"},
          {"Orders", "12", "15", "-20.0%"},
          {"Expenses", "Rs. 300", "Rs. 250", "+20.0%"},
          {"Profit", "Rs. -500", "Rs. -1000", "+50.0%"}},
         {true, false, false, true}},
        // Unchanged expenses did not improve: the card is red, the row's "+0.0%" green.
        {"no changes sent",
         R"({"currentPeriod":{"totalSales":10},"comparePeriod":{"totalSales":10}})",
         {"Sales: Rs. 0 +0.0% green", "Orders: 0 +0.0% green", "Expenses: Rs. 0 +0.0% red", "Profit: Rs. 0 +0.0% green"},
         {{"Sales", "Rs. 10", "Rs. 10", "+0.0%"},
          {"Orders", "0", "0", "+0.0%"},
          {"Expenses", "Rs. 0", "Rs. 0", "+0.0%"},
          {"Profit", "Rs. 0", "Rs. 0", "+0.0%"}},
         {true, true, true, true}},
        // A compare figure of 0 leaves no percent: a rise from nothing reads as a dash (never
        // "+0.0%", which would say it did not change); the row's colour reads the missing percent
        // as 0, while the card's follows the change.
        {"a null percent and fallen expenses",
         R"({"currentPeriod":{"totalSales":500,"totalExpenses":0},"comparePeriod":{"totalExpenses":80},
             "deltas":{"totalSales":{"delta":500,"percentChange":null},"totalExpenses":{"delta":-80,"percentChange":-100},
                       "totalOrders":"three","totalProfit":{"delta":-0.4,"percentChange":-0.04}}})",
         {"Sales: Rs. 500 \u2014 green", "Orders: 0 +0.0% green", "Expenses: Rs. -80 -100.0% green", "Profit: Rs. 0 +0.0% red"},
         {{"Sales", "Rs. 500", "Rs. 0", "\u2014"},
          {"Orders", "0", "0", "+0.0%"},
          {"Expenses", "Rs. 0", "Rs. 80", "-100.0%"},
          {"Profit", "Rs. 0", "Rs. 0", "+0.0%"}},
         {true, true, true, false}},
        // Without percents the rows read 0 and are green whichever way the figures moved; the
        // cards follow the changes: expenses from nothing are a rise, red, and a fall of sales too.
        {"figures from and to nothing without percents",
         R"({"currentPeriod":{"totalExpenses":120,"totalOrders":4},"comparePeriod":{"totalSales":300,"totalOrders":4},
             "deltas":{"totalSales":{"delta":-300},"totalExpenses":{"delta":120,"percentChange":null},
                       "totalOrders":{"delta":0,"percentChange":null}}})",
         {"Sales: Rs. -300 \u2014 red", "Orders: 0 +0.0% green", "Expenses: Rs. 120 \u2014 red", "Profit: Rs. 0 +0.0% green"},
         {{"Sales", "Rs. 0", "Rs. 300", "\u2014"},
          {"Orders", "4", "4", "+0.0%"},
          {"Expenses", "Rs. 120", "Rs. 0", "\u2014"},
          {"Profit", "Rs. 0", "Rs. 0", "+0.0%"}},
         {true, true, true, true}},
    };
    for (const ComparedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportContent content = read(ReportKind::comparative, c.report);
        EXPECT_TRUE(content.hasRecords);
        EXPECT_EQ(content.kpiHeading, QStringLiteral("Change vs compare period"));
        QStringList cards;
        for (const ReportKpi& kpi : content.kpis)
            cards << comparedCard(kpi);
        // Comparing whole lists also pins the number of cards and their order: sales, orders,
        // expenses, profit.
        EXPECT_EQ(cards, c.cards);
        ASSERT_EQ(content.tables.size(), 1u);
        const ReportTable& table = content.tables[0];
        EXPECT_EQ(table.title, QStringLiteral("Current vs compare"));
        EXPECT_EQ(table.columns, (QStringList{"Metric", "Current", "Compare", "Change %"}));
        EXPECT_EQ(table.rows, c.rows);
        // Counted from 0, so 3 is "Change %", the column that changeGood colours.
        EXPECT_EQ(table.changeColumn, 3);
        // Kept apart from the cards' colours on purpose: in "no changes sent" the expenses card is
        // red and its row green, and both must hold.
        EXPECT_EQ(table.changeGood, c.rowsGood);
    }
}

TEST(ReportContent, TheComparisonNeedsOneOfItsPeriodsToShowAnything)
{
    // Changes alone do not make a comparison, and a period sent as an array or a text does not
    // count as one. A period that is an object counts even when its figure is 0.
    const std::vector<std::pair<const char*, bool>> reports = {
        {R"({})", false},
        {R"({"deltas":{"totalSales":{"delta":5,"percentChange":10}}})", false},
        {R"({"currentPeriod":[],"comparePeriod":"none"})", false},
        {R"({"currentPeriod":{"totalSales":0}})", true},
        {R"({"comparePeriod":{"totalOrders":1}})", true},
    };
    for (const auto& [json, shown] : reports) {
        const ReportContent content = read(ReportKind::comparative, json);
        EXPECT_EQ(content.hasRecords, shown) << json;
        if (!shown) {
            // The empty state tells the user what to do next in place of zero totals, and it has
            // no title of its own.
            EXPECT_EQ(content.glance, (QStringList{"Select current and compare periods.", "Then press Refresh if needed."})) << json;
            EXPECT_TRUE(content.glanceTitle.isEmpty()) << json;
        }
    }
}

} // namespace report_content_test

namespace report_content_test {

// Payment methods read with the translation table's labels the screen hands in; a method the
// table does not know stays as the back end named it, and without labels the English ones show.
TEST(ReportContent, PaymentMethodsTakeTheTranslationTablesLabels)
{
    // The four keys cover the lookups: "cash" in lower case, CARD, which is looked up as
    // CREDIT_CARD, BANK_TRANSFER as it stands, and UPI, which neither table knows.
    const std::string sales = R"({"totalSales":100,"salesByPaymentMethod":{"cash":50,"CARD":30,"BANK_TRANSFER":15,"UPI":5}})";
    ReportContext translated = karachi();
    translated.paymentLabels = {{QStringLiteral("CASH"), QStringLiteral("Naqad")},
                                {QStringLiteral("CREDIT_CARD"), QStringLiteral("Card se")},
                                {QStringLiteral("BANK_TRANSFER"), QStringLiteral("Bank se")}};
    // A null pointer stands for the plain karachi() context, which has no payment labels. The
    // other points at a local that outlives the loop.
    const std::vector<std::pair<const ReportContext*, QStringList>> cases = {
        {&translated, {"Naqad", "Card se", "Bank se", "UPI"}},
        {nullptr, {"Cash", "Credit Card", "Bank Transfer", "UPI"}},
    };
    for (const auto& [context, labels] : cases) {
        const ReportContent c = buildReportContent(ReportKind::sales, boost::json::parse(sales).as_object(),
                                                   context ? *context : karachi());
        // Fatal, since charts[0] is read next. The payment chart comes first among the sales
        // report's charts.
        ASSERT_FALSE(c.charts.empty());
        EXPECT_EQ(c.charts[0].labels, labels);
    }
}

} // namespace report_content_test

namespace report_content_test {

// A report is shown when any one figure, list or map says something: totals and counts when not
// 0 (a negative one too), the health score from 1 and the projection above 0; a headline of
// spaces says nothing, and the comparison needs at least one of its two periods.
TEST(AdvancedReportDisplay, EachTestCountsOnlyWhatSaysSomething)
{
    using Analytics = AdvancedReportDisplay::Analytics;
    // Starts from an empty report and lets each case change one or two fields, so a result of true
    // can come from nothing but the fields named in the case.
    const auto analytics = [](std::function<void(Analytics&)> change) {
        Analytics report;
        change(report);
        return AdvancedReportDisplay::analyticsHasDisplayableContent(report);
    };
    struct AnalyticsCase {
        const char* name;
        std::function<void(Analytics&)> change;
        bool shown;
    };
    // A projection below 0 does not count, while a negative revenue or order count does. The
    // health score's edge lies between 0 and 1.
    const AnalyticsCase analyticsCases[] = {
        {"everything empty", [](Analytics&) {}, false},
        {"health score 1", [](Analytics& r) { r.healthScore = 1; }, true},
        {"health score 0 with a negative projection", [](Analytics& r) { r.projectedNext7Days = Decimal::fromInt(-5); }, false},
        {"orders -1", [](Analytics& r) { r.totalOrders = -1; }, true},
        {"a negative revenue", [](Analytics& r) { r.totalRevenue = Decimal::fromInt(-20); }, true},
        {"a projection above 0", [](Analytics& r) { r.projectedNext7Days = Decimal::fromInt(1); }, true},
        {"one insight", [](Analytics& r) { r.insights = 1; }, true},
        {"sales by weekday only", [](Analytics& r) { r.salesByWeekday = 2; }, true},
    };
    for (const AnalyticsCase& c : analyticsCases)
        EXPECT_EQ(analytics(c.change), c.shown) << c.name;

    using Dashboard = AdvancedReportDisplay::Dashboard;
    struct DashboardCase {
        const char* name;
        Dashboard report;
        bool shown;
    };
    // The values are given by position: the second is the number of orders, the third the payment
    // methods and the fourth the headline. Reordering the fields of Dashboard would change what
    // these cases test.
    const DashboardCase dashboardCases[] = {
        {"everything empty", {}, false},
        {"a headline of spaces", {Decimal(), 0, 0, QStringLiteral("   "), 0, 0}, false},
        {"a headline", {Decimal(), 0, 0, QStringLiteral(" Quiet day "), 0, 0}, true},
        {"one payment method", {Decimal(), 0, 1, QString(), 0, 0}, true},
        {"orders only", {Decimal(), 3, 0, QString(), 0, 0}, true},
    };
    for (const DashboardCase& c : dashboardCases)
        EXPECT_EQ(AdvancedReportDisplay::dashboardHasDisplayableContent(c.report), c.shown) << c.name;

    // Both periods empty is the one combination that hides the comparison; either side alone is
    // enough, whichever it is.
    EXPECT_FALSE(AdvancedReportDisplay::comparativeHasDisplayableContent(0, 0));
    EXPECT_TRUE(AdvancedReportDisplay::comparativeHasDisplayableContent(0, 4));
    EXPECT_TRUE(AdvancedReportDisplay::comparativeHasDisplayableContent(4, 0));
}

// Order types read with the translation table's labels the screen hands in, as payment methods
// do; the in-store word is the business's own.
TEST(ReportContent, OrderTypesTakeTheTranslationTablesLabels)
{
    // "online" in lower case checks that the key's case is ignored, and KIOSK is a type that
    // neither the labels nor the English names know, so it must pass through unchanged.
    const std::string sales =
        R"({"totalSales":100,"salesByOrderType":{"online":40,"OFFLINE":30,"TAKE_AWAY":15,"IN_STORE":10,"HOME_DELIVERY":4,"KIOSK":1}})";
    ReportContext translated = karachi();
    // The in-store word has a field of its own and is left out of orderTypeLabels below, so
    // "Dine-in" in the result can come from nowhere else.
    translated.inStoreLabel = QStringLiteral("Dine-in");
    translated.orderTypeLabels = {{QStringLiteral("ONLINE"), QStringLiteral("En ligne")},
                                  {QStringLiteral("OFFLINE"), QStringLiteral("Caisse")},
                                  {QStringLiteral("TAKE_AWAY"), QStringLiteral("A emporter")},
                                  {QStringLiteral("HOME_DELIVERY"), QStringLiteral("Livraison")}};
    const std::vector<std::pair<const ReportContext*, QStringList>> cases = {
        {&translated, {"En ligne", "Caisse", "A emporter", "Dine-in", "Livraison", "KIOSK"}},
        {nullptr, {"Online", "Point of Sale", "Take Away", "In Store", "Home Delivery", "KIOSK"}},
    };
    for (const auto& [context, labels] : cases) {
        const ReportContent c =
            buildReportContent(ReportKind::sales, boost::json::parse(sales).as_object(), context ? *context : karachi());
        // The chart is found by KIOSK, the one label that reads the same in both cases. A
        // translated label would find it in one case and miss it in the other.
        const auto chart = std::find_if(c.charts.begin(), c.charts.end(),
                                        [](const ReportChart& ch) { return ch.kind == ReportChart::Kind::donut && ch.labels.contains("KIOSK"); });
        // Stops before the iterator is dereferenced if no donut holds the order types.
        ASSERT_NE(chart, c.charts.end());
        EXPECT_EQ(chart->labels, labels);
    }
}

} // namespace report_content_test
