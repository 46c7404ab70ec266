// A whole business day of the demo restaurant, ended on the window. The owner starts the day on
// the window with 750 in the drawer; over the day another till sells in cash and by card, refunds
// one burger of the cash sale in cash, changes a paid order to three burgers (the extra not yet
// collected) and leaves a bill open, a waste of two burgers is recorded, and the demo customer's
// online order is still waiting for acceptance. At End Day the close form offers the cash the
// drawer should hold, as the back end works it out; the owner types what was counted and the day
// closes at once. The report on screen, the back end's summary, the CSV, the PDF and the
// workbook all give the figures worked out below from the amounts rung.
#include "app/core/constants/routes.h"
#include "support/own_home.h"
#include "e2e/journey_online_order.h"
#include "e2e/refund_journey.h"
#include "export/pdf_text.h"
#include "export/xlsx_probe.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <map>
#include <optional>

namespace {

class EndOfDayFiguresJourney : public journey::RefundJourneyBase {
protected:
    // The exports go to the Downloads folder of a home of the journey's own.
    void SetUp() override
    {
        m_ownHome.emplace(m_dir.path());
        journey::RefundJourneyBase::SetUp();
    }
    void TearDown() override
    {
        journey::RefundJourneyBase::TearDown();
        m_ownHome.reset();
    }

    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    QString downloaded(const QString& pattern)
    {
        const QDir downloads(m_ownHome->downloads());
        const QString name = downloads.entryList({pattern}, QDir::Files).value(0);
        return name.isEmpty() ? QString() : downloads.filePath(name);
    }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The till order numbered `number`, by its id.
    QString idOf(int64_t number)
    {
        const boost::json::value orders = get(QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100"));
        for (const auto& o : orders.is_array() ? orders.as_array() : boost::json::array{})
            if (const auto* no = o.as_object().if_contains("orderNo"); no && no->to_number<int64_t>() == number)
                return QString::fromStdString(std::string(o.at("id").as_string()));
        ADD_FAILURE() << "no till order " << number << " in " << boost::json::serialize(orders);
        return {};
    }

    // A step or change of a till order, as the till sends it; the status of the reply.
    int patch(const QString& id, const boost::json::value& body)
    {
        const auto [status, reply] = till().call("PATCH", QStringLiteral("pos/orders/") + id, &body);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return status;
    }

    // The export of `kind` ("csv", "excel" or "pdf") from the report's menu; the file's path.
    QString exportReport(const char* kind)
    {
        QToolButton* button = nullptr;
        EXPECT_TRUE(settleUntil([&] {
            button = qobject_cast<QToolButton*>(shown(QStringLiteral("eodExportButton")));
            return button && button->isEnabled() && button->menu();
        })) << kind;
        if (!button)
            return {};
        QAction* entry = button->menu()->findChild<QAction*>(QStringLiteral("eodExport_") + QString::fromLatin1(kind));
        EXPECT_NE(entry, nullptr) << kind;
        if (!entry)
            return {};
        const QString pattern =
            QStringLiteral("eod_report_*.") + (qstrcmp(kind, "excel") == 0 ? QStringLiteral("xlsx") : QString::fromLatin1(kind));
        entry->trigger();
        QString path;
        // Whole once the format's success toast shows.
        EXPECT_TRUE(settleUntil([&] {
            path = downloaded(pattern);
            return !path.isEmpty() && toastText() == exportedText(kind);
        })) << kind
            << " " << toastText().toStdString();
        return path;
    }

private:
    std::optional<testsupport::OwnHome> m_ownHome;
};

TEST_F(EndOfDayFiguresJourney, TheDaysFiguresAddUpOnScreenInTheFilesAndAtTheBackEndAndTheCloseFormStartsFromTheExpectedCash)
{
    // ---- the amounts of the day, as they are rung below ----
    const int64_t opening = 750;
    const int64_t burgers = 2 * 650;         // every sale is two Classic Beef Burgers
    const int64_t cashSale = burgers + 208;  // 16 % tax in cash
    const int64_t cardSale = burgers + 65;   // 5 % tax by card
    const int64_t refundedTax = 104;         // half of the cash sale's 208 of tax
    const int64_t refunded = 650 + refundedTax; // one of the cash sale's two burgers, as paid, with its tax
    const int64_t changedTo = 3 * 650 + 312; // three burgers with their 16 % tax
    const int64_t openBill = cashSale;       // rung, not paid
    const int64_t online = 4407;             // the demo customer's order, cash on delivery, with its 587 of tax
    const int64_t wasteQty = 2;
    // Waste is valued at cost, never at the price: the demo's burgers were never bought in at a
    // cost, so the two thrown away cost nothing known.
    const int64_t wasteCost = 0;
    const int64_t counted = 3100;
    // The day's sales are the orders settled: the cash sale, the card sale and the changed order,
    // which its checkout settled at its new total in cash. The bill is not paid: it is open.
    const int64_t cash = cashSale + changedTo;
    const int64_t card = cardSale;
    const int64_t sales = cash + card;
    // The drawer holds the cash sale and the changed order's new total; the cash refund left it.
    const int64_t expected = opening + cashSale + changedTo - refunded;
    const int64_t variance = counted - expected;
    const int64_t net = sales - refunded;
    const int64_t stillOwed = openBill + online;
    // The tax of the sales, less what the refund gave back; an open order's tax is not taken.
    const int64_t tax = 208 + 65 + 312 - refundedTax;
    const auto money = [](int64_t v) { return QString::number(v) + QStringLiteral(".00"); };

    // ---- the start of the day, on the window ----
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    QAbstractButton* startOfDay = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        startOfDay = qobject_cast<QAbstractButton*>(find(QStringLiteral("businessDayBannerPrimary")));
        return startOfDay && startOfDay->isVisible() && startOfDay->text() == QStringLiteral("Start of day");
    })) << route().toStdString();
    clickThroughWindow(startOfDay);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::START_OF_DAY_WEB && find(QStringLiteral("startDayButton")); }))
        << route().toStdString() << " " << toastText().toStdString();
    typeInto(QStringLiteral("openingBalanceField"), QString::number(opening));
    clickThroughWindow(find(QStringLiteral("startDayButton")));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("summary_Opening Balance")) == QStringLiteral("Rs. 750.00"); }))
        << toastText().toStdString();

    // ---- the day, at another till and the storefront ----
    const QString cashSaleId = deliveredSale().first;
    ASSERT_FALSE(cashSaleId.isEmpty());
    const int64_t cardSaleNo = till().sell(e2e::TillSale{.method = "CREDIT_CARD"});
    ASSERT_GT(cardSaleNo, 0);
    ASSERT_EQ(patch(idOf(cardSaleNo),
                    boost::json::value{{"businessId", "biz-demo-001"},
                                       {"workflowState", "DELIVERED"},
                                       {"payment", {{"method", "CREDIT_CARD"}}}}),
              200);
    {
        const boost::json::value body{
            {"businessId", "biz-demo-001"},
            {"type", "partial"},
            {"reason", "Customer changed mind"},
            {"refundLines", {{{"productId", "prd-001"}, {"variantKey", ""}, {"qty", 1}, {"disposition", "inventory"}}}}};
        const auto [status, reply] =
            till().call("POST", QStringLiteral("pos/orders/") + cashSaleId + QStringLiteral("/refund"), &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        EXPECT_EQ(reply.at("data").at("refund").at("netRefund").to_number<int64_t>(), refunded);
        EXPECT_EQ(reply.at("data").at("refund").at("payout").at("method"), "CASH");
    }
    // A paid order changed at the till to three burgers: the till sends the new total as paid.
    const int64_t changedNo = till().sell();
    ASSERT_GT(changedNo, 0);
    ASSERT_EQ(patch(idOf(changedNo),
                    boost::json::value{{"businessId", "biz-demo-001"},
                                       {"workflowState", "ACCEPTED"},
                                       {"lines",
                                        {{{"productId", "prd-001"},
                                          {"variantKey", ""},
                                          {"name", "Classic Beef Burger"},
                                          {"qty", 3},
                                          {"sellingPrice", 650},
                                          {"lineTotal", 3 * 650},
                                          {"meta", boost::json::object{}}}}},
                                       {"totals",
                                        {{"items", 3 * 650},
                                         {"discount", 0},
                                         {"tax", 312},
                                         {"serviceCharge", 0},
                                         {"total", changedTo},
                                         {"paid", changedTo},
                                         {"change", 0}}},
                                       {"payment", {{"method", "CASH"}, {"status", "paid"}, {"txnRef", ""}}},
                                       {"customer", {{"id", "walk-in"}, {"name", "Walk-in"}, {"phone", ""}}}}),
              200);
    const int64_t openBillNo = till().sell(e2e::TillSale{.paid = false});
    ASSERT_GT(openBillNo, 0);
    {
        const boost::json::value body{{"businessId", "biz-demo-001"},
                                      {"reasonCode", "002"},
                                      {"bundles",
                                       {{{"bundleQuantity", wasteQty},
                                         {"sourceProductId", "prd-001"},
                                         {"sourceKind", "general"},
                                         {"lines", {{{"productId", "prd-001"}, {"quantityPerBundle", 1}}}}}}}};
        const auto [status, reply] = till().call("POST", QStringLiteral("wastes/complete"), &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    }
    int64_t onlineNo = 0;
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
        const boost::json::value order = journey::demoOnlineOrderBody();
        const auto [status, reply] = customer.call("POST", QStringLiteral("storefront/orders"), &order,
                                                   QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        EXPECT_EQ(reply.at("data").at("currentState"), "PENDING");
        onlineNo = reply.at("data").at("serialNo").to_number<int64_t>();
        EXPECT_GT(onlineNo, 0);
    }

    // ---- End Day on the window: the form offers the expected cash, the counted cash closes ----
    clickThroughWindow(find(QStringLiteral("goToEndOfDay")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::END_OF_DAY_WEB && find(QStringLiteral("closingBalanceField")); }))
        << route().toStdString();
    const auto closingField = [&] {
        auto* field = qobject_cast<QLineEdit*>(find(QStringLiteral("closingBalanceField")));
        return field ? field->text() : QStringLiteral("<none>");
    };
    EXPECT_TRUE(settleUntil([&] { return closingField() == money(expected); })) << closingField().toStdString();
    const boost::json::value open = get(QStringLiteral("business-days/active/status?businessId=biz-demo-001"));
    const QString closeCall = QStringLiteral("REQ POST /api/v1/business-days/")
        + QString::fromStdString(std::string(open.at("dayId").as_string())) + QStringLiteral("/close");
    typeInto(QStringLiteral("closingBalanceField"), money(counted));
    click(QStringLiteral("endDayButton"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("eodReportView")) != nullptr; })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(closeCall));
    EXPECT_EQ(shown(QStringLiteral("dialogTitle")), nullptr) << "a question came before the close";

    // ---- what the back end recorded ----
    const boost::json::value days = get(QStringLiteral("business-days?businessId=biz-demo-001"));
    const boost::json::object& closed = days.as_array().at(0).as_object();
    EXPECT_EQ(closed.at("status"), "closed");
    const boost::json::object& summary = closed.at("summary").as_object();
    const std::map<std::string, double> backEnd = {
        {"openingBalance", opening},
        {"totalSales", sales},
        {"cashSales", cash},
        {"cardSales", card},
        {"bankTransferSales", 0},
        {"otherSales", 0},
        {"totalRefunds", refunded},
        {"netRevenue", net},
        {"expectedClosingBalance", expected},
        {"actualClosingBalance", counted},
        {"cashVariance", variance},
        {"totalTax", tax},
        {"totalWasteCost", wasteCost},
        {"totalWasteQty", wasteQty},
        {"totalOrders", 5},
        {"completedOrders", 2},
        {"inProgressOrders", 2},
        {"pendingOrders", 1},
        {"cancelledOrders", 0},
        {"refundedOrders", 1},
        {"uncollectedSales", stillOwed},
    };
    for (const auto& [key, value] : backEnd) {
        ASSERT_TRUE(summary.contains(key)) << key;
        EXPECT_EQ(summary.at(key).to_number<double>(), value) << key;
    }

    // ---- the report on screen ----
    const std::map<QString, QString> onScreen = {
        {QStringLiteral("eodHeadlineSales"), QStringLiteral("Rs. ") + money(sales)},
        {QStringLiteral("eodHeadlineNet"), QStringLiteral("Rs. ") + money(net)},
        {QStringLiteral("eodHeadlineOrders"), QStringLiteral("5")},
        {QStringLiteral("eodHeadlineVariance"), QStringLiteral("Rs. ") + money(variance)},
        {QStringLiteral("eodCompletionRate"), QStringLiteral("40%")}, // 2 of 5 handed over
        {QStringLiteral("eodValue_Completed"), QStringLiteral("2")},
        {QStringLiteral("eodValue_In progress"), QStringLiteral("2")},
        {QStringLiteral("eodValue_Pending"), QStringLiteral("1")},
        {QStringLiteral("eodValue_Refunded"), QStringLiteral("1")},
        {QStringLiteral("eodValue_Cash"), QStringLiteral("Rs. ") + money(cash)},
        {QStringLiteral("eodValue_Card"), QStringLiteral("Rs. ") + money(card)},
        {QStringLiteral("eodValue_Total sales"), QStringLiteral("Rs. ") + money(sales)},
        {QStringLiteral("eodValue_Tax"), QStringLiteral("Rs. ") + money(tax)},
        {QStringLiteral("eodValue_Refunds"), QStringLiteral("Rs. ") + money(refunded)},
        {QStringLiteral("eodValue_Waste (cost)"), QStringLiteral("Rs. ") + money(wasteCost)},
        {QStringLiteral("eodValue_Waste (qty)"), QString::number(wasteQty)},
        {QStringLiteral("eodValue_Expected close"), QStringLiteral("Rs. ") + money(expected)},
        {QStringLiteral("eodValue_Net revenue"), QStringLiteral("Rs. ") + money(net)},
        {QStringLiteral("eodVarianceHighlight"), QStringLiteral("Rs. ") + money(variance)},
    };
    for (const auto& [name, value] : onScreen)
        EXPECT_EQ(labelText(name), value) << name.toStdString();
    screenshot(QStringLiteral("journey_eod_figures_report"));

    // ---- the same figures in the three files ----
    const std::map<QString, QString> inFiles = {
        {QStringLiteral("Total Orders"), QStringLiteral("5")},
        {QStringLiteral("Completed"), QStringLiteral("2")},
        {QStringLiteral("In progress"), QStringLiteral("2")},
        {QStringLiteral("Pending"), QStringLiteral("1")},
        {QStringLiteral("Refunded"), QStringLiteral("1")},
        {QStringLiteral("Total Sales"), money(sales)},
        {QStringLiteral("Cash sales"), money(cash)},
        {QStringLiteral("Card sales"), money(card)},
        {QStringLiteral("Total tax"), money(tax)},
        {QStringLiteral("Refunds"), money(refunded)},
        {QStringLiteral("Waste (cost)"), money(wasteCost)},
        {QStringLiteral("Waste (qty)"), QString::number(wasteQty)},
        {QStringLiteral("Net revenue"), money(net)},
        {QStringLiteral("Opening balance"), money(opening)},
        {QStringLiteral("Expected closing (cash)"), money(expected)},
        {QStringLiteral("Actual closing (cash)"), money(counted)},
        {QStringLiteral("Cash variance"), money(variance)},
    };
    const QString csvPath = exportReport("csv");
    ASSERT_FALSE(csvPath.isEmpty());
    const QStringList csv = QString::fromUtf8(readAll(csvPath)).split(QStringLiteral("\r\n"));
    for (const auto& [label, value] : inFiles)
        EXPECT_TRUE(csv.contains(label + QLatin1Char(',') + value))
            << label.toStdString() << ": " << csv.join(u'|').toStdString();

    const QString pdfPath = exportReport("pdf");
    ASSERT_FALSE(pdfPath.isEmpty());
    const testsupport::PdfText pdf = testsupport::readPdf(readAll(pdfPath));
    for (const auto& [label, value] : inFiles)
        EXPECT_TRUE(pdf.lines.contains(label + QLatin1Char(' ') + value))
            << label.toStdString() << ": " << pdf.lines.join(u'|').toStdString();

    const QString bookPath = exportReport("excel");
    ASSERT_FALSE(bookPath.isEmpty());
    QString error;
    const boost::json::value probe = testsupport::probeXlsx(bookPath, &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    // Each label's row in column A, its figure beside it in column B (a number cell: compared as one).
    std::map<std::string, std::string> rowOf;
    std::map<std::string, const boost::json::value*> valueAt;
    for (const auto& cell : probe.at("cells").at("End of Day").as_array()) {
        const std::string ref(cell.at("ref").as_string());
        if (ref[0] == 'A' && cell.at("value").is_string())
            rowOf[std::string(cell.at("value").as_string())] = ref.substr(1);
        if (ref[0] == 'B')
            valueAt[ref.substr(1)] = &cell.at("value");
    }
    for (const auto& [label, value] : inFiles) {
        const std::string row = rowOf[label.toStdString()];
        ASSERT_FALSE(row.empty()) << label.toStdString();
        const boost::json::value* cell = valueAt[row];
        ASSERT_NE(cell, nullptr) << label.toStdString();
        const double shown =
            cell->is_number() ? cell->to_number<double>() : QString::fromStdString(std::string(cell->as_string())).toDouble();
        EXPECT_EQ(shown, value.toDouble()) << label.toStdString() << " " << boost::json::serialize(*cell);
    }
}

} // namespace
