#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_sheets.h"
#include "app/core/utils/app_utils.h"

namespace ReportExportService {

namespace {

using namespace report_export;

constexpr qsizetype kOrderSheetRows = 100;
constexpr qsizetype kOrderDateChars = 10;

struct OrderFigures {
    int64_t delivered = 0;
    int64_t cancelled = 0;
    double avgFulfillment = 0;
    NamedCounts byStatus;
    NamedCounts cancelReasons;
    const jsonio::Array* orders = nullptr;
};

OrderFigures readOrders(const jsonio::Object& report, StrictFigures& read)
{
    OrderFigures f;
    f.delivered = read.integer(report, "deliveredCount");
    f.cancelled = read.integer(report, "cancelledCount");
    f.avgFulfillment = read.number(report, "avgFulfillmentMinutes");
    f.byStatus = toStrIntMap(jsonio::find(report, "orderStatusCounts"));
    f.cancelReasons = toStrIntMap(jsonio::find(report, "cancelledReasons"));
    f.orders = &listAt(report, "ordersList");
    return f;
}

// The five cells of one order in the spreadsheet formats: number, day, status code, amount,
// customer. A serial number that is not a positive whole number shows the dash.
QStringList orderCells(const jsonio::Value& entry, StrictFigures& read)
{
    const jsonio::Object& order = itemAsMap(entry);
    return {AppUtils::formatOrderNumberWithHash(jsonio::coerceToInt(jsonio::find(order, "serialNo"), -1)),
            textAt(order, "createdDate").left(kOrderDateChars), textAt(order, "status"), fmtWhole(read.number(order, "amount")),
            textAt(order, "customerName")};
}

const QString kCancelReasons = QStringLiteral("3. CANCELLED \u2013 REASONS");

void orderCsvCounts(csv::Rows& rows, const QString& section, const char* keyHeader, const NamedCounts& counts)
{
    if (counts.empty())
        return;
    rows.push_back(csv::section(section));
    rows.push_back({QString::fromUtf8(keyHeader), QStringLiteral("Count")});
    for (const auto& [key, count] : counts)
        rows.push_back({key, QString::number(count)});
    rows.push_back({});
}

void orderExcelCounts(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& section, const char* keyHeader,
                      const NamedCounts& counts)
{
    if (counts.empty())
        return;
    report_sheets::excelSection(book, sheet, section);
    book.append(sheet, {QString::fromUtf8(keyHeader), QStringLiteral("Count")}, xlsx::Style::header);
    for (const auto& [key, count] : counts)
        book.append(sheet, {key, count});
    book.append(sheet, {});
}

const QStringList kOrderColumns = {QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Status"),
                                   QStringLiteral("Amount"), QStringLiteral("Customer")};

} // namespace

ExportBytes exportOrderReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const int64_t totalOrders = read.integer(report, "totalOrders");
    const OrderFigures f = readOrders(report, read);
    csv::Rows rows;
    report_sheets::csvHead(rows, ReportExportLabels::orderReport(), businessName, period);
    rows.push_back(csv::section(QStringLiteral("1. SUMMARY")));
    rows.push_back({QStringLiteral("Metric"), QStringLiteral("Value")});
    rows.push_back({QStringLiteral("Total Orders"), QString::number(totalOrders)});
    rows.push_back({QStringLiteral("Delivered"), QString::number(f.delivered)});
    rows.push_back({QStringLiteral("Cancelled"), QString::number(f.cancelled)});
    rows.push_back({QStringLiteral("Avg. Fulfillment (min)"), oneDecimal(f.avgFulfillment)});
    rows.push_back({});
    orderCsvCounts(rows, QStringLiteral("2. ORDERS BY STATUS"), "Status", f.byStatus);
    orderCsvCounts(rows, kCancelReasons, "Reason", f.cancelReasons);
    if (!f.orders->empty()) {
        rows.push_back(csv::section(QStringLiteral("4. ORDERS (DETAIL)")));
        rows.push_back(kOrderColumns);
        for (const jsonio::Value& order : *f.orders)
            rows.push_back(orderCells(order, read));
    }
    if (!read.ok())
        return ExportBytes::failed(read.failure());
    return ExportBytes::of(csv::encode(rows));
}

ExportBytes exportOrderReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const int64_t totalOrders = read.integer(report, "totalOrders");
    const OrderFigures f = readOrders(report, read);
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    report_sheets::excelHead(book, sheet, QStringLiteral("Order Report"), businessName, period);
    report_sheets::excelSection(book, sheet, QStringLiteral("1. SUMMARY"));
    book.append(sheet, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    book.append(sheet, {QStringLiteral("Total Orders"), totalOrders});
    book.append(sheet, {QStringLiteral("Delivered"), f.delivered});
    book.append(sheet, {QStringLiteral("Cancelled"), f.cancelled});
    book.append(sheet, {QStringLiteral("Avg. Fulfillment (min)"), oneDecimal(f.avgFulfillment)});
    book.append(sheet, {});
    orderExcelCounts(book, sheet, QStringLiteral("2. ORDERS BY STATUS"), "Status", f.byStatus);
    orderExcelCounts(book, sheet, kCancelReasons, "Reason", f.cancelReasons);

    if (!f.orders->empty()) {
        const auto orders = book.addSheet(QStringLiteral("Orders"));
        book.appendMerged(orders, QStringLiteral("4. ORDERS (DETAIL)"), xlsx::Style::title, 5);
        book.append(orders, xlsx::Row(kOrderColumns.begin(), kOrderColumns.end()), xlsx::Style::header);
        const qsizetype count = std::min<qsizetype>(qsizetype(f.orders->size()), kOrderSheetRows);
        for (qsizetype i = 0; i < count; ++i) {
            const QStringList cells = orderCells((*f.orders)[size_t(i)], read);
            book.append(orders, xlsx::Row(cells.begin(), cells.end()));
        }
    }
    book.openOn(sheet);
    if (!read.ok())
        return ExportBytes::failed(read.failure());
    return book.finish();
}

} // namespace ReportExportService
