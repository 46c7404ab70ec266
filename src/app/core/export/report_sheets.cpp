#include "app/core/export/report_sheets.h"

namespace report_sheets {

using report_export::fmtWhole;
using report_export::periodText;

namespace {
constexpr qsizetype kTopProductSheetRows = 50;
} // namespace

void csvHead(csv::Rows& rows, const QString& title, const QString& businessName, const DateRangeFilter& period)
{
    rows.push_back({title, businessName});
    rows.push_back({QStringLiteral("Period"), periodText(period)});
    rows.push_back({});
}

void csvAmounts(csv::Rows& rows, const QString& section, const report_export::NamedReals& amounts, const QString& keyHeader)
{
    if (amounts.empty())
        return;
    rows.push_back(csv::section(section));
    rows.push_back({keyHeader, QStringLiteral("Amount")});
    for (const auto& [key, amount] : amounts)
        rows.push_back({key, fmtWhole(amount)});
    rows.push_back({});
}

void csvTopProducts(csv::Rows& rows, const QString& section, const jsonio::Array& items, qsizetype limit,
                    report_export::StrictFigures& read)
{
    if (items.empty())
        return;
    rows.push_back(csv::section(section));
    rows.push_back({QStringLiteral("Product"), QStringLiteral("Qty Sold"), QStringLiteral("Revenue")});
    const qsizetype count = limit < 0 ? qsizetype(items.size()) : std::min<qsizetype>(qsizetype(items.size()), limit);
    for (qsizetype i = 0; i < count; ++i) {
        const jsonio::Object& item = report_export::itemAsMap(items[size_t(i)]);
        rows.push_back({report_export::textAt(item, "productName"), report_export::asReceived(jsonio::find(item, "quantitySold")),
                        fmtWhole(read.number(item, "totalRevenue"))});
    }
}

void excelHead(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& title, const QString& businessName,
               const DateRangeFilter& period)
{
    book.appendMerged(sheet, title + QStringLiteral(" \u2013 ") + businessName, xlsx::Style::title, 5);
    book.append(sheet, {QStringLiteral("Period: ") + periodText(period)}, xlsx::Style::period);
    book.append(sheet, {});
}

void excelSection(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& title, int columns)
{
    book.appendMerged(sheet, title, xlsx::Style::section, columns);
}

void excelAmounts(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& section,
                  const report_export::NamedReals& amounts, const QString& keyHeader)
{
    if (amounts.empty())
        return;
    excelSection(book, sheet, section);
    book.append(sheet, {keyHeader, QStringLiteral("Amount")}, xlsx::Style::header);
    for (const auto& [key, amount] : amounts)
        book.append(sheet, {key, fmtWhole(amount)});
    book.append(sheet, {});
}

void excelTopProductsSheet(xlsx::Workbook& book, const QString& title, const jsonio::Array& items,
                           report_export::StrictFigures& read)
{
    const auto sheet = book.addSheet(QStringLiteral("Top Products"));
    book.appendMerged(sheet, title, xlsx::Style::title, 3);
    book.append(sheet, {QStringLiteral("Product"), QStringLiteral("Qty Sold"), QStringLiteral("Revenue")}, xlsx::Style::header);
    const qsizetype count = std::min<qsizetype>(qsizetype(items.size()), kTopProductSheetRows);
    for (qsizetype i = 0; i < count; ++i) {
        const jsonio::Object& item = report_export::itemAsMap(items[size_t(i)]);
        book.append(sheet,
                    {report_export::textAt(item, "productName"), report_export::exportReadInt(jsonio::find(item, "quantitySold")),
                     fmtWhole(read.number(item, "totalRevenue"))});
    }
}

} // namespace report_sheets
