/*
 * Builds the column tables for the stock alerts, top products and history, and turns a record's
 * value into the forms the export files need. A table names its source list and its columns;
 * fileCell takes one column and one record and picks the writing rule from the column's kind. The
 * alerts and top products tables are built once and shared, while the history is built per call,
 * as its columns depend on the scope.
 */
#include "app/core/export/inventory_report_columns.h"

#include "app/core/export/export_values.h"

namespace inventory_columns {

namespace {

const QString kColumnsDash = QStringLiteral("\u2014");

// Fills Column's first seven fields in their declared order, so reordering Column means changing
// this too. alsoKey keeps its empty default until history sets it.
Column column(const char* name, const char* key, const char* fileHeader, const char* screenHeader, Kind kind, int screenWidth,
              int pdfParts)
{
    return {QString::fromLatin1(name),
            key,
            QString::fromLatin1(fileHeader),
            QString::fromLatin1(screenHeader),
            kind,
            screenWidth,
            pdfParts};
}

} // namespace

bool Column::numeric() const
{
    return kind == Kind::count || kind == Kind::minorAmount || kind == Kind::lineCost;
}

const Table& stockAlerts()
{
    static const Table table{"stockAlerts",
                             {column("product", "productName", "Product", "Product", Kind::name, 320, 10),
                              column("currentQty", "currentQty", "Current Qty", "Current Qty", Kind::count, 110, 4),
                              column("status", "stockStatus", "Status", "Status", Kind::stockStatus, 130, 5)}};
    return table;
}

const Table& topProducts()
{
    static const Table table{"topProductsByStockIn",
                             {column("product", "productName", "Product", "Product", Kind::name, 320, 10),
                              column("quantity", "quantity", "Qty In", "Qty In", Kind::count, 100, 4),
                              column("amount", "amountMinor", "Value (minor)", "Value", Kind::minorAmount, 140, 5)}};
    return table;
}

Table history(bool withProduct)
{
    Table table{"history", {}};
    if (withProduct)
        table.columns.push_back(column("product", "productName", "Product", "Product", Kind::name, 220, 0));
    table.columns.insert(table.columns.end(),
                         {column("date", "createdDate", "Date", "Date Time", Kind::moment, 190, 0),
                          column("event", "eventType", "Event", "Event", Kind::code, 120, 0),
                          column("quantity", "quantity", "Qty", "Qty", Kind::count, 80, 0),
                          column("before", "quantityBefore", "Before", "Before", Kind::count, 80, 0),
                          column("after", "quantityAfter", "After", "After", Kind::count, 80, 0),
                          column("vendor", "vendorName", "Vendor", "Vendor", Kind::vendor, 160, 0),
                          column("cost", "lineTotalCostMinor", "Cost (minor)", "Cost", Kind::lineCost, 120, 0)});
    // Relies on the cost being the last column inserted; fileCell reads this second key when the
    // line total is not set.
    table.columns.back().alsoKey = "perUnitPrice";
    // The PDF's shares go by position, whichever columns the scope has; the cost stays out of it.
    static constexpr int kParts[] = {14, 10, 5, 5, 5, 12, 12};
    // Stops before the last column, so the cost keeps 0 parts. Without the product there are 7
    // columns and date to vendor get 14, 10, 5, 5, 5, 12; with it there are 8 and the last entry
    // is used too, so a ninth column would need another entry.
    for (size_t i = 0; i + 1 < table.columns.size(); ++i)
        table.columns[i].pdfParts = kParts[i];
    return table;
}

QString stockStatusLabel(const jsonio::Value* value)
{
    if (!jsonio::isSet(value))
        return kColumnsDash;
    const QString code = jsonio::textForm(*value);
    static const std::pair<QLatin1String, QLatin1String> kLabels[] = {
        {QLatin1String("in_stock"), QLatin1String("In Stock")},
        {QLatin1String("low_stock"), QLatin1String("Low Stock")},
        {QLatin1String("out_of_stock"), QLatin1String("Out of Stock")},
    };
    // Lower-cased for the comparison alone: "LOW_STOCK" gives "Low Stock", while an unknown
    // "On_Hold" is returned in its own case.
    const QString lower = code.toLower();
    for (const auto& [known, label] : kLabels)
        if (lower == known)
            return label;
    return code;
}

FileCell fileCell(const Column& column, const jsonio::Object& record)
{
    const jsonio::Value* value = jsonio::find(record, column.key);
    const auto number = [](const jsonio::Value* v) {
        const QString text = report_export::asReceived(v);
        return FileCell{text, report_export::exportReadInt(v), text};
    };
    const auto text = [value](const QString& fallback, const QString& pdfFallback) {
        const QString shown = jsonio::isSet(value) ? jsonio::textForm(*value) : fallback;
        return FileCell{shown, shown, jsonio::isSet(value) ? shown : pdfFallback};
    };
    switch (column.kind) {
    case Kind::name: return text(kColumnsDash, kColumnsDash);
    case Kind::code:
    case Kind::moment: return text(QString(), QString());
    case Kind::vendor: return text(QString(), kColumnsDash);
    case Kind::count:
    case Kind::minorAmount: return number(value);
    // Tests for a set value, not a nonzero one: a total of 0 beside a unit price of 250 is written
    // as 0.
    case Kind::lineCost: return number(jsonio::isSet(value) ? value : jsonio::find(record, column.alsoKey));
    case Kind::stockStatus: {
        const QString label = stockStatusLabel(value);
        return {label, label, label};
    }
    }
    // The listed kinds all return above; a new Kind without a case would be exported as an empty
    // cell.
    return {};
}

} // namespace inventory_columns
