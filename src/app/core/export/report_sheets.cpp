#include "app/core/export/report_sheets.h"

namespace report_sheets {

using report_export::fmtWhole;
using report_export::periodText;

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
        book.append(sheet, {key, report_export::roundWhole(amount)});
    book.append(sheet, {});
}

} // namespace report_sheets
