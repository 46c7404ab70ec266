#include "app/core/export/report_setups.h"

#include <stdexcept>

namespace report_export {

namespace {

const std::vector<DateRangeKind> kPeriods = {DateRangeKind::daily, DateRangeKind::weekly, DateRangeKind::monthly,
                                             DateRangeKind::yearly, DateRangeKind::custom};

// A breakdown map of amounts: its name beside its whole amount in the files, its label and the
// amount with `screenPlaces` decimals on screen.
ReportTableSetup amountsTable(std::string source, QString title, QString section, QString nameHeader, CodeLabels labels,
                              int screenPlaces, unsigned media = kEverywhere)
{
    ReportTableSetup table;
    table.source = std::move(source);
    table.entries = true;
    table.screenTitle = title;
    table.pdfTitle = std::move(title);
    table.section = std::move(section);
    table.media = media;
    table.columns = {
        {.header = std::move(nameHeader),
         .key = kEntryName,
         .kind = CellKind::code,
         .pdfParts = 2,
         .pdfHeader = QStringLiteral("Type"),
         .labels = labels},
        {.header = QStringLiteral("Amount"),
         .key = kEntryValue,
         .kind = CellKind::money,
         .screenPlaces = screenPlaces,
         .screenCurrency = false},
    };
    return table;
}

ReportTableSetup countsTable(std::string source, QString screenTitle, QString section, QString pdfTitle, QString nameHeader,
                             CellKind nameKind, CodeLabels labels)
{
    ReportTableSetup table;
    table.source = std::move(source);
    table.entries = true;
    table.screenTitle = std::move(screenTitle);
    table.section = std::move(section);
    table.pdfTitle = std::move(pdfTitle);
    table.columns = {
        {.header = std::move(nameHeader),
         .key = kEntryName,
         .kind = nameKind,
         .pdfParts = 2,
         .pdfHeader = QStringLiteral("Status"),
         // The screen heads a reasons table as the status table beside it, the files by what it holds.
         .screenHeader = QStringLiteral("Status"),
         .labels = labels},
        {.header = QStringLiteral("Count"), .key = kEntryValue, .kind = CellKind::count},
    };
    return table;
}

// A basic report: its title, the toast when it fails to load, its files' base name and the
// period chips every basic report offers; its tables are added after.
ReportSetup basicReport(const QString& title, const QString& loadFailed, const QString& exportPrefix)
{
    return ReportSetup{title, loadFailed, exportPrefix, kPeriods, {}};
}

ReportSetup makeSales()
{
    ReportSetup setup = basicReport(QStringLiteral("Sales Report"), QStringLiteral("Failed to load sales report."),
                                    QStringLiteral("sales_report"));
    setup.tables.push_back(amountsTable("salesByPaymentMethod", QStringLiteral("Sales by Payment Method"),
                                        QStringLiteral("2. SALES BY PAYMENT METHOD"), QStringLiteral("Type"),
                                        CodeLabels::paymentMethod, 2));
    setup.tables.push_back(amountsTable("salesByOrderType", QStringLiteral("Sales by Order Type"),
                                        QStringLiteral("3. SALES BY ORDER TYPE"), QStringLiteral("Type"), CodeLabels::orderType,
                                        2));
    // The screen shows the payment method and order type breakdowns; the files add delivery.
    setup.tables.push_back(amountsTable("salesByDeliveryType", QStringLiteral("Sales by Delivery Type"),
                                        QStringLiteral("4. SALES BY DELIVERY TYPE"), QStringLiteral("Type"), CodeLabels::none, 2,
                                        kFiles));
    setup.tables.push_back(topProductsTable(QStringLiteral("5. TOP PRODUCTS"), 50, 15, 2));
    return setup;
}

ReportSetup makeOrders()
{
    ReportSetup setup = basicReport(QStringLiteral("Order Report"), QStringLiteral("Failed to load order report."),
                                    QStringLiteral("order_report"));
    setup.tables.push_back(countsTable("orderStatusCounts", QStringLiteral("Orders by Status"),
                                       QStringLiteral("2. ORDERS BY STATUS"), QStringLiteral("Orders by Status"),
                                       QStringLiteral("Status"), CellKind::code, CodeLabels::orderStatus));
    setup.tables.push_back(countsTable("cancelledReasons", QStringLiteral("Cancelled - Reasons"),
                                       QStringLiteral("3. CANCELLED \u2013 REASONS"), QStringLiteral("Cancelled \u2013 Reasons"),
                                       QStringLiteral("Reason"), CellKind::text, CodeLabels::none));
    ReportTableSetup orders;
    orders.source = "ordersList";
    orders.screenTitle = QStringLiteral("Recent Orders");
    orders.section = QStringLiteral("4. ORDERS (DETAIL)");
    orders.pdfTitle = QStringLiteral("Recent Orders");
    orders.sheet = QStringLiteral("Orders");
    // The number column takes 0.6 of the shares rather than 0.5 (from the customer's 1.1): at
    // 0.5, with 6 points of padding either side, "#000042" does not fit a 10-point line.
    orders.columns = {
        {.header = QStringLiteral("#"), .key = "serialNo", .kind = CellKind::serial, .pdfParts = 6},
        {.header = QStringLiteral("Date"), .key = "createdDate", .kind = CellKind::day, .pdfParts = 10},
        {.header = QStringLiteral("Status"),
         .key = "status",
         .kind = CellKind::code,
         .pdfParts = 10,
         .labels = CodeLabels::orderStatus},
        {.header = QStringLiteral("Amount"), .key = "amount", .kind = CellKind::money, .pdfParts = 7},
        // The spreadsheets carry no refund.
        {.header = QStringLiteral("Refund"),
         .key = "netRefund",
         .kind = CellKind::refund,
         .pdfParts = 7,
         .media = screen | pdfFile},
        {.header = QStringLiteral("Customer"),
         .key = "customerName",
         .kind = CellKind::text,
         .pdfParts = 10,
         .screenMissing = QStringLiteral("-")},
    };
    orders.screenRows = 30;
    orders.excelRows = 100;
    orders.pdfRows = 20;
    setup.tables.push_back(std::move(orders));
    return setup;
}

ReportSetup makeProducts()
{
    ReportSetup setup = basicReport(QStringLiteral("Product Report"), QStringLiteral("Failed to load product report."),
                                    QStringLiteral("product_report"));
    setup.tables.push_back(topProductsTable(QStringLiteral("2. TOP PRODUCTS"), -1, 20, 0));
    return setup;
}

ReportSetup makeExpenses()
{
    ReportSetup setup = basicReport(QStringLiteral("Expense Report"), QStringLiteral("Failed to load expense report."),
                                    QStringLiteral("expense_report"));
    // The files write the category codes as sent: they are read beside other systems that know
    // the codes, not the screen's labels.
    ReportTableSetup categories =
        amountsTable("expensesByCategory", QStringLiteral("By Category"), QStringLiteral("2. BY CATEGORY"),
                     QStringLiteral("Category"), CodeLabels::expenseCategory, 0);
    setup.tables.push_back(std::move(categories));
    // The single expenses are listed on screen only.
    ReportTableSetup list;
    list.source = "expensesList";
    list.screenTitle = QStringLiteral("Expenses");
    list.media = screen;
    list.columns = {
        {.header = QStringLiteral("Name"), .key = "name"},
        {.header = QStringLiteral("Amount"), .key = "amount", .kind = CellKind::money},
        {.header = QStringLiteral("Category"),
         .key = "categoryCode",
         .kind = CellKind::code,
         .labels = CodeLabels::expenseCategory},
    };
    list.screenRows = 30;
    setup.tables.push_back(std::move(list));
    return setup;
}

ReportSetup makeInventory()
{
    ReportSetup setup = basicReport(QStringLiteral("Inventory Report"), QStringLiteral("Failed to load inventory report."),
                                    QStringLiteral("inventory_report"));
    // The files carry the summary only; the history is listed on screen.
    ReportTableSetup history;
    history.source = "history";
    history.screenTitle = QStringLiteral("History");
    history.media = screen;
    history.columns = {
        {.header = QStringLiteral("Product"), .key = "productName"},
        {.header = QStringLiteral("Qty"),
         .key = "quantity",
         .kind = CellKind::quantity,
         .alsoKeys = {"amount", "quantityChange", "change"}},
        // The record's own text, not read as a time (the screen cuts it to its minutes).
        {.header = QStringLiteral("Date"), .key = "createdDate"},
    };
    history.screenRows = 50;
    setup.tables.push_back(std::move(history));
    return setup;
}

// A report whose only table is its best products: `screenRows` of them on screen under
// `screenTitle`, all of them in the files under `section`. The analytics and the dashboard.
ReportSetup topProductsReport(const QString& title, const QString& loadFailed, const QString& prefix, const QString& section,
                              qsizetype screenRows, const QString& screenTitle)
{
    ReportSetup setup = basicReport(title, loadFailed, prefix);
    ReportTableSetup top = topProductsTable(section, -1, screenRows, 0);
    top.screenTitle = screenTitle;
    setup.tables.push_back(std::move(top));
    return setup;
}

ReportSetup makeAnalytics()
{
    return topProductsReport(QStringLiteral("Analytics & Insights"), QStringLiteral("Failed to load analytics report."),
                             QStringLiteral("analytics_report"), QStringLiteral("6. TOP PRODUCTS"), 10,
                             QStringLiteral("Top products"));
}

ReportSetup makeDashboard()
{
    return topProductsReport(QStringLiteral("Dashboard"), QStringLiteral("Failed to load dashboard report."),
                             QStringLiteral("dashboard_report"), QStringLiteral("5. TOP PRODUCTS"), 3,
                             QStringLiteral("Top 3 products"));
}

// The chips of the current period; the compare period has its own row on the screen.
ReportSetup makeComparative()
{
    return basicReport(QStringLiteral("Comparative Analysis"), QStringLiteral("Failed to load comparative report."),
                       QStringLiteral("comparative_report"));
}

// Each report's description, made on first use and kept for the program's life.
template <ReportSetup (*Make)()>
const ReportSetup& madeOnce()
{
    static const ReportSetup setup = Make();
    return setup;
}

} // namespace

const ReportTableSetup& ReportSetup::table(std::string_view source) const
{
    for (const ReportTableSetup& t : tables)
        if (t.source == source)
            return t;
    throw std::out_of_range("no report table of that source");
}

ReportTableSetup topProductsTable(const QString& section, qsizetype fileRows, qsizetype screenRows, int screenPlaces)
{
    ReportTableSetup table;
    table.source = "topProducts";
    table.screenTitle = QStringLiteral("Top Products");
    table.section = section;
    table.pdfTitle = QStringLiteral("Top Products");
    table.sheet = QStringLiteral("Top Products");
    // PDF shares 2 : 0.6 : 1, in whole parts.
    table.columns = {
        {.header = QStringLiteral("Product"), .key = "productName", .pdfParts = 10},
        {.header = QStringLiteral("Qty Sold"),
         .key = "quantitySold",
         .kind = CellKind::quantity,
         .pdfParts = 3,
         .pdfHeader = QStringLiteral("Qty")},
        {.header = QStringLiteral("Revenue"),
         .key = "totalRevenue",
         .kind = CellKind::money,
         .pdfParts = 5,
         .screenPlaces = screenPlaces},
    };
    table.screenRows = screenRows;
    table.csvRows = fileRows;
    table.excelRows = 50;
    table.pdfRows = 15;
    return table;
}

const ReportSetup& salesReportSetup()
{
    return madeOnce<makeSales>();
}

const ReportSetup& orderReportSetup()
{
    return madeOnce<makeOrders>();
}

const ReportSetup& productReportSetup()
{
    return madeOnce<makeProducts>();
}

const ReportSetup& expenseReportSetup()
{
    return madeOnce<makeExpenses>();
}

const ReportSetup& inventoryReportSetup()
{
    return madeOnce<makeInventory>();
}

const ReportSetup& analyticsReportSetup()
{
    return madeOnce<makeAnalytics>();
}

const ReportSetup& dashboardReportSetup()
{
    return madeOnce<makeDashboard>();
}

const ReportSetup& comparativeReportSetup()
{
    return madeOnce<makeComparative>();
}

} // namespace report_export
