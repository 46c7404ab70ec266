#include "app/modules/hr/employee_management/shared/controllers/employee_import.h"

#include "app/core/export/csv_decoder.h"
#include "app/core/export/xlsx_reader.h"

#include <QtCore/QRegularExpression>

namespace employee_import {
namespace reading {

QString cellAt(const QStringList& cells, int at)
{
    return at < cells.size() ? cells.at(at).trimmed() : QString();
}

// Every row after the first that has a first cell.
template <typename Source, typename LineOf, typename CellsOf>
ReadRows dataRows(const Source& source, LineOf lineOf, CellsOf cellsOf)
{
    ReadRows out;
    if (source.empty()) {
        out.failure = ReadFailure::NoRows;
        return out;
    }
    for (size_t i = 1; i < source.size(); ++i) {
        const QStringList& cells = cellsOf(source[i]);
        if (cellAt(cells, 0).isEmpty())
            continue;
        out.rows.push_back({lineOf(source[i]), cells});
    }
    return out;
}

} // namespace reading

FileKind kindOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    // Only "csv" as written: "CSV" is read as a workbook, as any other name.
    return extension == QLatin1String("csv") ? FileKind::Csv : FileKind::Workbook;
}

ReadRows readCsv(const QByteArray& bytes)
{
    const std::optional<std::vector<csv::DecodedRow>> decoded = csv::decode(bytes);
    if (!decoded) {
        ReadRows failed;
        failed.failure = ReadFailure::Unreadable;
        return failed;
    }
    return reading::dataRows(*decoded, [](const csv::DecodedRow& r) { return r.line; },
                             [](const csv::DecodedRow& r) -> const QStringList& { return r.fields; });
}

ReadRows readWorkbook(const QByteArray& bytes)
{
    xlsx_reader::Limits limits;
    limits.maxColumns = 8;
    const xlsx_reader::Sheet sheet = xlsx_reader::readSheet(bytes, QString(), limits);
    ReadRows failed;
    switch (sheet.failure) {
    case xlsx_reader::Failure::None: break;
    // A workbook past the reader's bounds cannot be read here, like one that is not a workbook.
    case xlsx_reader::Failure::TooLarge: failed.failure = ReadFailure::Unreadable; return failed;
    case xlsx_reader::Failure::SheetMissing: failed.failure = ReadFailure::NoRows; return failed;
    case xlsx_reader::Failure::NotAWorkbook: failed.failure = ReadFailure::Unreadable; return failed;
    }
    return reading::dataRows(sheet.rows, [](const xlsx_reader::Row& r) { return r.number; },
                             [](const xlsx_reader::Row& r) -> const QStringList& { return r.cells; });
}

QString phoneText(const QString& cell)
{
    static const QRegularExpression scientific(QStringLiteral("^([0-9])(?:\\.([0-9]+))?[eE]\\+?([0-9]{1,2})$"));
    const QString text = cell.trimmed();
    const QRegularExpressionMatch m = scientific.match(text);
    if (!m.hasMatch())
        return text;
    const QString fraction = m.captured(2);
    const int exponent = m.captured(3).toInt();
    // Only a whole number is a phone number; "1.5E0" stays as it was written.
    if (fraction.size() > exponent)
        return text;
    return m.captured(1) + fraction + QString(exponent - fraction.size(), u'0');
}

Candidate candidateOf(const DataRow& row)
{
    Candidate c;
    c.line = row.line;
    c.user = User::empty();
    c.user.name = reading::cellAt(row.cells, 0);
    c.user.email = reading::cellAt(row.cells, 1);
    c.user.phoneNo = phoneText(reading::cellAt(row.cells, 2));
    c.user.department = reading::cellAt(row.cells, 3);
    c.user.status = QStringLiteral("01");
    const QString roleCell = reading::cellAt(row.cells, 4);
    if (c.user.phoneNo.isEmpty()) {
        c.problem = QStringLiteral("Phone number is required.");
        return c;
    }
    if (roleCell.isEmpty()) {
        c.problem = QStringLiteral("Role is required.");
        return c;
    }
    // The role goes as written: the back end knows the roles and who may add which.
    c.user.role = roleCell;
    return c;
}

QString outcomeText(int imported, const std::vector<RowFailure>& failures)
{
    // The count of the rows that failed; each row's reason goes to the debug console.
    return imported == 0 ? QStringLiteral("Failed to import employees. Please check the file format.")
                         : QStringLiteral("Imported %1 employee(s) successfully").arg(imported)
                               + (failures.empty() ? QString() : QStringLiteral(". %1 failed.").arg(failures.size()));
}

} // namespace employee_import
