/*
 * Exports the product inventory report, for one product or for all, as CSV, workbook or PDF.
 * readInventory first turns the raw report into an InventoryReport with titles, metric blocks and
 * data sections, and the three exports then lay that out, so columns, section order and row limits
 * are set once. A value in a section is kept as a Field with one form per format. Sections without
 * rows are dropped while reading. The CSV and the PDF place the overview's own sections before the
 * period summary; the workbook gives each section its own sheet.
 */
#include "app/core/export/inventory_report_columns.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_sheets.h"

#include <functional>

namespace ReportExportService {

namespace {

using namespace report_export;

// Named apart from the other reports' helpers: the files share one unity batch.
namespace inventory_detail {

const QString kDash = QStringLiteral("\u2014");

// One value of a data section as each format writes it: the CSV and the PDF keep the value's
// own text, the workbook turns number columns into integer cells.
struct Field {
    QString text;
    xlsx::Cell cell;
    QString pdfText;
};

// The parsed integer is for the workbook; the CSV and the PDF show the received text, which is not
// rebuilt from the number.
Field numberField(const jsonio::Value* value)
{
    const QString text = asReceived(value);
    return {text, exportReadInt(value), text};
}

// The fallbacks matter only when the value is not set: the text and the cell take the first, the
// PDF text the second.
Field textField(const jsonio::Value* value, const QString& fallback, const QString& pdfFallback)
{
    const QString text = jsonio::isSet(value) ? jsonio::textForm(*value) : fallback;
    return {text, text, jsonio::isSet(value) ? text : pdfFallback};
}

// Looks the key up and uses one fallback for all three forms, empty by default, so a day without a
// date gets an empty cell and keeps its row.
Field textField(const jsonio::Object& item, std::string_view key, const QString& fallback = QString())
{
    return textField(jsonio::find(item, key), fallback, fallback);
}

Field keyField(const QString& key)
{
    return {key, key, key};
}

struct DataColumn {
    QString header;
    int parts; // PDF width share; 0: left out of the PDF
    bool numeric;
};

// A section after the metric blocks: its titles in each format, its columns and its rows.
struct DataSection {
    QString csvTitle;
    QString sheet;
    QString sheetTitle;
    QString pdfTitle;
    int mergeColumns;
    double pdfBodySize;
    std::vector<DataColumn> columns;
    // A row must hold one Field per column, in the same order, because the PDF indexes a row by
    // column number.
    std::vector<std::vector<Field>> rows;
    qsizetype cap = -1;    // rows every format keeps; -1: all
    qsizetype pdfCap = -1; // rows the PDF keeps; -1: as `cap`
};

struct Metric {
    QString label;
    xlsx::Cell value; // an integer, or the text of the stock status
};

// Expects an integer or a string, the two kinds that a Metric is given here. std::get throws
// std::bad_variant_access for another kind, so a new one needs its own branch.
QString metricText(const xlsx::Cell& value)
{
    if (const auto* number = std::get_if<int64_t>(&value))
        return QString::number(*number);
    return std::get<QString>(value);
}

// Makes one line per listed pair, in the order given, also when the map lacks the key; the number
// shown is then whatever exportReadInt gives.
std::vector<Metric> metrics(const jsonio::Object& map, std::initializer_list<std::pair<const char*, std::string_view>> rows)
{
    std::vector<Metric> out;
    for (const auto& [label, key] : rows)
        out.push_back({QString::fromUtf8(label), exportReadInt(jsonio::find(map, key))});
    return out;
}

// Everything the three formats write, read once by the same rules.
struct InventoryReport {
    bool overview = false;
    QString title;
    QString scope;
    QString firstCsvTitle;
    QString firstPdfTitle;
    std::vector<Metric> first;
    // Filled for the overview only; for one product it stays empty, which makes the exports skip
    // the split block.
    NamedCounts statusSplit;
    std::vector<Metric> period;
    std::vector<DataSection> sections; // only those with rows, in their order
};

// The callback runs before the function returns, so the lambdas passed in may capture the caller's
// locals by reference.
std::vector<std::vector<Field>> listRows(const jsonio::Array& list,
                                         const std::function<std::vector<Field>(const jsonio::Object&)>& row)
{
    std::vector<std::vector<Field>> out;
    for (const jsonio::Value& item : list)
        out.push_back(row(itemAsMap(item)));
    return out;
}

// Does the same as listRows for data sent as a map: the key goes to the callback as text, and the
// rows follow the map's own iteration order, with no sorting here.
std::vector<std::vector<Field>> mapRows(const jsonio::Object& map,
                                        const std::function<std::vector<Field>(const QString&, const jsonio::Object&)>& row)
{
    std::vector<std::vector<Field>> out;
    for (const auto& [key, value] : map)
        out.push_back(row(jsonio::toQString(key), itemAsMap(value)));
    return out;
}

// The rows of a table the screen shows too, by its columns.
std::vector<DataColumn> tableColumns(const inventory_columns::Table& table)
{
    std::vector<DataColumn> out;
    for (const inventory_columns::Column& c : table.columns)
        out.push_back({c.fileHeader, c.pdfParts, c.numeric()});
    return out;
}

std::vector<std::vector<Field>> tableRows(const inventory_columns::Table& table, const jsonio::Object& report)
{
    return listRows(listAt(report, table.source), [&table](const jsonio::Object& item) {
        std::vector<Field> row;
        // Walks the same columns as tableColumns, which keeps the fields under their headers; the
        // three parts of a FileCell move into the matching Field.
        for (const inventory_columns::Column& c : table.columns) {
            inventory_columns::FileCell cell = inventory_columns::fileCell(c, item);
            row.push_back({std::move(cell.text), std::move(cell.cell), std::move(cell.pdfText)});
        }
        return row;
    });
}

InventoryReport readInventory(const jsonio::Object& report)
{
    InventoryReport r;
    const jsonio::Value* scope = jsonio::find(report, "scope");
    // The match is exact, so a scope that is not set or has another text, "ALL" included, takes
    // the single-product branch.
    r.overview = jsonio::isSet(scope) && jsonio::textForm(*scope) == QLatin1String("all");
    if (r.overview) {
        r.title = QStringLiteral("Inventory Overview Report");
        r.scope = QStringLiteral("All Products");
        r.firstCsvTitle = QStringLiteral("1. OVERVIEW");
        r.firstPdfTitle = QStringLiteral("Overview");
        r.first = metrics(mapAt(report, "overview"),
                          {{"Total SKUs", "totalSkus"},
                           {"Total Stock Qty", "totalStockQty"},
                           {"Stock Value (minor)", "totalStockValueMinor"},
                           {"In Stock", "inStockCount"},
                           {"Low Stock", "lowStockCount"},
                           {"Out of Stock", "outOfStockCount"}});
        r.statusSplit = toStrIntMap(jsonio::find(report, "stockStatusSplit"));
    } else {
        const jsonio::Object& product = mapAt(report, "product");
        const jsonio::Value* name = jsonio::find(product, "productName");
        r.title = QStringLiteral("Product Inventory Report");
        r.scope = jsonio::isSet(name) ? jsonio::textForm(*name) : QStringLiteral("Product");
        r.firstCsvTitle = QStringLiteral("1. CURRENT STOCK");
        r.firstPdfTitle = QStringLiteral("Current Stock");
        r.first = metrics(product, {{"Current Qty", "currentQty"}, {"Reserved Qty", "reservedQty"}});
        // The status is text and metrics makes integers, so it is added by hand between two
        // metrics calls. The block runs Current Qty, Reserved Qty, Stock Status, then the two cost
        // figures.
        r.first.push_back(
            {QStringLiteral("Stock Status"), inventory_columns::stockStatusLabel(jsonio::find(product, "stockStatus"))});
        for (Metric& m :
             metrics(product, {{"Avg Unit Cost (minor)", "averageUnitCostMinor"}, {"Stock Value (minor)", "stockValueMinor"}}))
            r.first.push_back(std::move(m));
    }
    r.period = metrics(mapAt(report, "summary"),
                       {{"Total Records", "totalRecords"},
                        {"Stock In", "totalStockIn"},
                        {"Stock Out", "totalStockOut"},
                        {"Net Change", "netQuantityChange"},
                        {"Purchase Value (minor)", "totalPurchaseValueMinor"},
                        {"Stock In Events", "stockInEvents"},
                        {"Active Days", "daysWithMovement"}});

    const auto number = [](const jsonio::Object& item, std::string_view key) { return numberField(jsonio::find(item, key)); };
    // Sections are gathered here whether or not they have rows and filtered at the end; the order
    // of these calls is their order in the files.
    std::vector<DataSection> all;
    if (r.overview) {
        // The last value is `cap`, 15 rows in each format; `pdfCap` stays -1 and follows it. A
        // list of 18 products is cut to its first 15, in the order sent.
        all.push_back({QStringLiteral("TOP PRODUCTS BY STOCK IN"), QStringLiteral("TopProducts"),
                       QStringLiteral("TOP PRODUCTS BY STOCK IN"), QStringLiteral("Top Products by Stock In"), 3, 9,
                       tableColumns(inventory_columns::topProducts()), tableRows(inventory_columns::topProducts(), report), 15});
        all.push_back({QStringLiteral("LOW / OUT OF STOCK ALERTS"), QStringLiteral("StockAlerts"),
                       QStringLiteral("LOW / OUT OF STOCK ALERTS"), QStringLiteral("Low / Out of Stock Alerts"), 3, 9,
                       tableColumns(inventory_columns::stockAlerts()), tableRows(inventory_columns::stockAlerts(), report), 20});
    }
    // This section and the next two set no limit, so their rows are all kept in each format. The
    // numbers in the CSV titles are fixed text: with no movement by type, the vendor section is
    // still headed 4.
    all.push_back(
        {QStringLiteral("3. MOVEMENT BY TYPE"),
         QStringLiteral("ByEventType"),
         QStringLiteral("MOVEMENT BY TYPE"),
         QStringLiteral("Movement by Type"),
         3,
         10,
         {{QStringLiteral("Type"), 10, false}, {QStringLiteral("Qty"), 5, true}, {QStringLiteral("Events"), 4, true}},
         mapRows(mapAt(report, "movementByEventType"), [&](const QString& key, const jsonio::Object& item) -> std::vector<Field> {
             return {keyField(key), number(item, "quantity"), number(item, "count")};
         })});
    all.push_back(
        {QStringLiteral("4. STOCK IN BY VENDOR"),
         QStringLiteral("ByVendor"),
         QStringLiteral("STOCK IN BY VENDOR"),
         QStringLiteral("Stock In by Vendor"),
         3,
         10,
         {{QStringLiteral("Vendor"), 2, false}, {QStringLiteral("Qty"), 1, true}, {QStringLiteral("Amount (minor)"), 1, true}},
         mapRows(mapAt(report, "movementByVendor"), [&](const QString& key, const jsonio::Object& item) -> std::vector<Field> {
             return {keyField(key), number(item, "quantity"), number(item, "amount")};
         })});
    all.push_back({QStringLiteral("5. DAILY MOVEMENT"),
                   QStringLiteral("DailyMovement"),
                   QStringLiteral("DAILY MOVEMENT"),
                   QStringLiteral("Daily Movement"),
                   4,
                   10,
                   {{QStringLiteral("Date"), 6, false},
                    {QStringLiteral("Stock In"), 4, true},
                    {QStringLiteral("Stock Out"), 4, true},
                    {QStringLiteral("Net"), 4, true}},
                   listRows(listAt(report, "movementByDay"), [&](const jsonio::Object& item) -> std::vector<Field> {
                       return {textField(item, "date"), number(item, "stockIn"), number(item, "stockOut"), number(item, "net")};
                   })});

    // The scope decides whether the product column is there, so one table must feed both calls
    // below, or the fields and the headers would no longer line up.
    const inventory_columns::Table history = inventory_columns::history(r.overview);
    all.push_back({QStringLiteral("6. INVENTORY HISTORY"), QStringLiteral("History"), QStringLiteral("INVENTORY HISTORY"),
                   QStringLiteral("History"), 7, 9, tableColumns(history), tableRows(history, report), -1, 50});
    for (DataSection& section : all)
        if (!section.rows.empty())
            r.sections.push_back(std::move(section));
    return r;
}

qsizetype keptRows(const DataSection& s, bool pdf)
{
    // `pdfCap` replaces `cap` instead of being combined with it, so it could also be the larger
    // one. A negative result means no limit, and min covers a list shorter than the limit: 12
    // history rows with a `pdfCap` of 50 give 12.
    const qsizetype cap = pdf && s.pdfCap >= 0 ? s.pdfCap : s.cap;
    return cap < 0 ? qsizetype(s.rows.size()) : std::min(cap, qsizetype(s.rows.size()));
}

// The overview's own sections come before the period summary, the others after it.
bool beforePeriodSummary(const DataSection& s)
{
    // Goes by the sheet names set in readInventory: renaming one of these two sheets there, and
    // not here, would move its CSV and PDF section after the period summary.
    return s.sheet == QLatin1String("TopProducts") || s.sheet == QLatin1String("StockAlerts");
}

void csvData(csv::Rows& rows, const DataSection& s)
{
    // The blank row comes from here, not from the caller, so a section can follow another one or a
    // metric block without further spacing.
    rows.push_back({});
    rows.push_back(csv::section(s.csvTitle));
    csv::Row header;
    for (const DataColumn& c : s.columns)
        header << c.header;
    rows.push_back(header);
    for (qsizetype i = 0; i < keptRows(s, false); ++i) {
        csv::Row row;
        for (const Field& f : s.rows[size_t(i)])
            row << f.text;
        rows.push_back(row);
    }
}

std::vector<printing::Block> pdfMetrics(const std::vector<Metric>& rows, bool firstIsHeader)
{
    std::vector<printing::Block> out;
    for (size_t i = 0; i < rows.size(); ++i)
        out.push_back(report_pdf::labelValueRow(rows[i].label, metricText(rows[i].value), firstIsHeader && i == 0));
    return out;
}

// Puts the status counts in the shape of the other metric blocks, with the map's status as the
// label, so one layout serves both.
std::vector<Metric> splitMetrics(const NamedCounts& split)
{
    std::vector<Metric> out;
    for (const auto& [status, count] : split)
        out.push_back({status, count});
    return out;
}

} // namespace inventory_detail

} // namespace

ExportBytes exportProductInventoryReportToCsv(const QString& businessName, const DateRangeFilter& period,
                                              const jsonio::Object& report)
{
    using namespace inventory_detail;
    const InventoryReport r = readInventory(report);
    csv::Rows rows;
    rows.push_back({r.title, businessName});
    rows.push_back({QStringLiteral("Scope"), r.scope});
    rows.push_back({QStringLiteral("Period"), periodText(period)});
    rows.push_back({});
    // Unlike csvData it adds no blank row first, so each call must come after one.
    const auto metricBlock = [&](const QString& title, const QString& first, const QString& second,
                                 const std::vector<Metric>& m) {
        rows.push_back(csv::section(title));
        rows.push_back({first, second});
        for (const Metric& row : m)
            rows.push_back({row.label, metricText(row.value)});
    };
    metricBlock(r.firstCsvTitle, QStringLiteral("Metric"), QStringLiteral("Value"), r.first);
    if (!r.statusSplit.empty()) {
        rows.push_back({});
        metricBlock(QStringLiteral("STOCK STATUS SPLIT"), QStringLiteral("Status"), QStringLiteral("Count"),
                    splitMetrics(r.statusSplit));
    }
    // Two passes over the same sections put the period summary between the overview's lists and
    // the rest. The tests are opposites, so no section is written twice or lost.
    for (const DataSection& s : r.sections)
        if (beforePeriodSummary(s))
            csvData(rows, s);
    rows.push_back({});
    metricBlock(QStringLiteral("2. PERIOD SUMMARY"), QStringLiteral("Metric"), QStringLiteral("Value"), r.period);
    for (const DataSection& s : r.sections)
        if (!beforePeriodSummary(s))
            csvData(rows, s);
    return ExportBytes::of(csv::encode(rows));
}

ExportBytes exportProductInventoryReportToExcel(const QString& businessName, const DateRangeFilter& period,
                                                const jsonio::Object& report)
{
    using namespace inventory_detail;
    const InventoryReport r = readInventory(report);
    xlsx::Workbook book;
    // Holds the title and every metric block; the data sections go to sheets of their own after
    // it.
    const auto summary = book.addSheet(QStringLiteral("Summary"));
    book.appendMerged(summary, r.title + QStringLiteral(" \u2013 ") + businessName, xlsx::Style::title, 5);
    book.append(summary, {QStringLiteral("Scope: ") + r.scope}, xlsx::Style::period);
    book.append(summary, {QStringLiteral("Period: ") + periodText(period)}, xlsx::Style::period);
    book.append(summary, {});
    const auto metricBlock = [&](const QString& title, const QString& first, const QString& second,
                                 const std::vector<Metric>& m) {
        report_sheets::excelSection(book, summary, title);
        book.append(summary, {first, second}, xlsx::Style::header);
        // The value goes in as a cell, not through metricText, so counts stay numbers in the
        // workbook and the stock status stays text.
        for (const Metric& row : m)
            book.append(summary, {row.label, row.value});
    };
    metricBlock(r.firstCsvTitle, QStringLiteral("Metric"), QStringLiteral("Value"), r.first);
    if (!r.statusSplit.empty()) {
        book.append(summary, {});
        metricBlock(QStringLiteral("STOCK STATUS SPLIT"), QStringLiteral("Status"), QStringLiteral("Count"),
                    splitMetrics(r.statusSplit));
    }
    book.append(summary, {});
    metricBlock(QStringLiteral("2. PERIOD SUMMARY"), QStringLiteral("Metric"), QStringLiteral("Value"), r.period);
    // One pass is enough here, as the period summary is on the summary sheet; the sheets follow
    // the order of r.sections.
    for (const DataSection& s : r.sections) {
        const auto sheet = book.addSheet(s.sheet);
        report_sheets::excelSection(book, sheet, s.sheetTitle, s.mergeColumns);
        xlsx::Row header;
        for (const DataColumn& c : s.columns)
            header.push_back(c.header);
        book.append(sheet, header, xlsx::Style::header);
        for (qsizetype i = 0; i < keptRows(s, false); ++i) {
            xlsx::Row row;
            for (const Field& f : s.rows[size_t(i)])
                row.push_back(f.cell);
            book.append(sheet, row);
        }
    }
    book.openOn(summary);
    return book.finish();
}

report_pdf::Built exportProductInventoryReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                                    const jsonio::Object& report, const QDateTime& generatedAt)
{
    using namespace inventory_detail;
    const InventoryReport r = readInventory(report);
    report_pdf::ReportPage page(r.title, businessName,
                                {{QStringLiteral("Scope: ") + r.scope, 12}, {QStringLiteral("Period: ") + periodText(period)}});
    const auto dataTable = [&](const DataSection& s) {
        std::vector<report_pdf::Column> columns;
        std::vector<QStringList> rows;
        // A column without a share of the width (the history's cost) stays out of the PDF.
        for (const DataColumn& c : s.columns)
            if (c.parts > 0)
                columns.push_back({c.header, c.parts, c.numeric ? printing::Align::Right : printing::Align::Left});
        for (qsizetype i = 0; i < keptRows(s, true); ++i) {
            QStringList texts;
            // Applies the same test on `parts` as the header loop, so texts and columns agree in
            // number: the overview's history has 8 columns, of which 7 are printed.
            for (size_t c = 0; c < s.columns.size(); ++c)
                if (s.columns[c].parts > 0)
                    texts << s.rows[size_t(i)][c].pdfText;
            rows.push_back(texts);
        }
        page.section(s.pdfTitle, report_pdf::table(columns, rows, s.pdfBodySize));
    };
    page.section(r.firstPdfTitle, pdfMetrics(r.first, true));
    if (!r.statusSplit.empty())
        page.section(QStringLiteral("Stock Status Split"), pdfMetrics(splitMetrics(r.statusSplit), false));
    for (const DataSection& s : r.sections)
        if (beforePeriodSummary(s))
            dataTable(s);
    page.section(QStringLiteral("Period Summary"), pdfMetrics(r.period, true));
    for (const DataSection& s : r.sections)
        if (!beforePeriodSummary(s))
            dataTable(s);
    // The figures were not read through StrictFigures, so there is no reading failure to hand on,
    // and Built is filled here with just the document.
    report_pdf::Built built;
    built.document = page.finish(generatedAt);
    return built;
}

} // namespace ReportExportService
