/*
 * Holds the rules of the customer screens as free functions that keep no state between calls. An
 * import runs from the file name to a format, through the CSV or the workbook reader to the same
 * row type, and then through the phone check, whose errors are summed up for one message. Each row
 * carries its place in the file from the reader to the error text, so the user can find it. The
 * money functions work beside this, turning hundredths into text and typed whole units into an
 * accepted amount.
 */
#include "app/base/number_format.h"
#include "app/modules/customers/shared/customer_management_logic.h"

#include "app/base/typed_value.h"

#include "app/core/export/xlsx_reader.h"
#include "app/core/export/xlsx_workbook.h"
#include "app/core/utils/phone_number_utils.h"

#include <QtCore/QStringDecoder>

namespace CustomerManagementLogic {

// Writes both flags on each call, so no earlier value survives: a default flag of true with a
// walk-in flag of false leaves both false.
void applyWalkInFlags(CustomerInfo& customer, bool defaultFlag, bool walkInFlag)
{
    customer.walkInCounterCustomer = walkInFlag;
    customer.defaultWalkInCounterCustomer = walkInFlag && defaultFlag;
}

QString formatPosCustomerTags(const CustomerInfo& customer, const QString& separator)
{
    QStringList tags;
    if (customer.walkInCounterCustomer)
        tags << QStringLiteral("Walk-in");
    if (customer.defaultWalkInCounterCustomer)
        tags << QStringLiteral("Default POS");
    return tags.join(separator);
}

QString minorMoney(int64_t minor)
{
    // As the credit book shows its amounts: "Rs. " and the whole units without grouping, the
    // hundredths only when there are any.
    const bool negative = minor < 0;
    // Negated as unsigned because the smallest int64_t has no positive counterpart, and -minor
    // would overflow on it.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(minor) : uint64_t(minor);
    // -150050 gives the magnitude 150050, so "1500" and then ".50"; 5 hundredths are padded to
    // ".05", not ".5".
    QString text = QString::number(magnitude / 100);
    if (const uint64_t cents = magnitude % 100; cents != 0)
        text += QStringLiteral(".%1").arg(cents, 2, 10, QLatin1Char('0'));
    // The sign goes in front of the digits before the currency is added.
    return number_format::withCurrency((negative ? QStringLiteral("-") : QString()) + text);
}

std::optional<int64_t> settlementAmount(const QString& typed, int64_t remainingMinor)
{
    // The balance is divided rather than the typed amount multiplied, so a huge amount cannot
    // overflow. With 150050 left the limit is 1500, and 1501 is refused; with less than 100 left
    // no amount is accepted.
    const std::optional<int64_t> read = typed::readAmount(typed).value;
    // The typed amount is whole units; the balance is in hundredths.
    if (!read || *read < 1 || *read > remainingMinor / 100)
        return std::nullopt;
    // Still whole units: a caller that needs hundredths has to convert.
    return read;
}

// The line "Ali","House 4, City" gives two fields, as the second comma stands inside quotes.
// Fields are not trimmed here; the caller does that.
QStringList parseCsvLine(const QString& line)
{
    QStringList fields;
    QString current;
    bool quoted = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            fields << current;
            current.clear();
        } else
            current += c;
    }
    // The last field has no comma after it and is added here, so an empty line gives one empty
    // field and "a," gives two.
    fields << current;
    return fields;
}

std::optional<std::vector<SampleCustomerData>> readCsvRows(const QByteArray& bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    // The decoder does its work when its result is turned into a QString, so the error check has
    // to come after this line.
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    std::vector<SampleCustomerData> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Trimming also drops the carriage return that a file with Windows line ends leaves on
        // each line.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = parseCsvLine(line);
        // A line with fewer than four columns is no error: the fields it lacks are read as empty.
        auto at = [&f](int n) { return n < f.size() ? f.at(n).trimmed() : QString(); };
        if (at(0).isEmpty())
            continue;
        // Index 1 is the file's second line, hence i + 1. Skipped lines still count, so the number
        // matches what an editor shows.
        rows.push_back({int(i + 1), at(0), at(1), at(2), at(3)});
    }
    return rows;
}

WorkbookRows readWorkbookRows(const QByteArray& bytes)
{
    WorkbookRows out;
    xlsx_reader::Limits limits;
    // A sheet of more rows than this bound is refused without reading it all.
    limits.maxRows = kMaxImportRows + 1000;
    // The sheet name and the column order (name, phone, email, address) are the same as in
    // exampleWorkbook; a change to one needs the other.
    const xlsx_reader::Sheet sheet = xlsx_reader::readSheet(bytes, QStringLiteral("Data To Upload"), limits);
    switch (sheet.failure) {
    case xlsx_reader::Failure::None: break;
    case xlsx_reader::Failure::SheetMissing: out.failure = WorkbookRows::Failure::SheetMissing; return out;
    case xlsx_reader::Failure::TooLarge: out.failure = WorkbookRows::Failure::TooLarge; return out;
    case xlsx_reader::Failure::NotAWorkbook: out.failure = WorkbookRows::Failure::NotAWorkbook; return out;
    }
    // The first row is the header, whatever it holds.
    for (size_t i = 1; i < sheet.rows.size(); ++i) {
        const xlsx_reader::Row& row = sheet.rows[i];
        auto at = [&row](int n) { return n < row.cells.size() ? row.cells.at(n).trimmed() : QString(); };
        if (at(0).isEmpty())
            continue;
        // Takes the row's own number from the sheet, as the index in the list need not match it.
        out.rows.push_back({row.number, at(0), at(1), at(2), at(3)});
    }
    return out;
}

ImportFormat importFormatOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // "list.2.csv" gives "csv"; a name without a dot gives an empty extension and so a workbook.
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    // Only "csv" as written: "CSV" is read as a workbook, as any other name.
    return extension == QLatin1String("csv") ? ImportFormat::Csv : ImportFormat::Workbook;
}

QByteArray exampleWorkbook()
{
    xlsx::Workbook book;
    const xlsx::Workbook::Sheet sheet = book.addSheet(QStringLiteral("Data To Upload"));
    const QString rows[][4] = {
        {QStringLiteral("Name"), QStringLiteral("Phone No"), QStringLiteral("Email"), QStringLiteral("Address")},
        {QStringLiteral("Ali Raza"), QStringLiteral("+923001234501"), QStringLiteral("ali.raza@example.com"),
         QStringLiteral("House 4, Street 9, City")},
        {QStringLiteral("Sara Ahmed"), QStringLiteral("+923001234502"), QStringLiteral("sara.ahmed@example.com"),
         QStringLiteral("Flat 12, Block B, City")},
        {QStringLiteral("Omar Farooq"), QStringLiteral("+923001234503"), QStringLiteral("omar.farooq@example.com"),
         QStringLiteral("Shop 7, Main Road, City")}};
    for (const auto& r : rows)
        book.append(sheet, xlsx::Row{r[0], r[1], r[2], r[3]});
    book.openOn(sheet);
    const report_export::ExportBytes bytes = book.finish();
    return bytes.ok() ? bytes.bytes : QByteArray();
}

QStringList phoneErrors(const std::vector<SampleCustomerData>& rows)
{
    QStringList errors;
    for (const SampleCustomerData& row : rows) {
        // Each row adds at most one error: a missing phone skips the format check.
        const QString prefix = QStringLiteral("Row %1: ").arg(row.line);
        if (row.phoneNo.isEmpty()) {
            errors << prefix + QStringLiteral("Phone No is required");
            continue;
        }
        const PhoneValidationResult checked = PhoneNumberUtils::validateAndFormat(row.phoneNo);
        if (!checked.isValid || checked.formatted.trimmed().isEmpty())
            errors << prefix + QStringLiteral("Invalid phone number format");
    }
    return errors;
}

QString phoneErrorSummary(const QStringList& errors)
{
    // Seven errors give five lines and "... and 2 more errors"; exactly five give no last line.
    QString text = QStringLiteral("Please fix the following errors:\n") + errors.mid(0, 5).join(QLatin1Char('\n'));
    if (errors.size() > 5)
        text += QStringLiteral("\n... and %1 more errors").arg(errors.size() - 5);
    return text;
}

QString importSuccessText(int created, int updated)
{
    // The mixed case is tested first, or an import that did both would report only the customers
    // it created.
    if (created > 0 && updated > 0)
        return QStringLiteral("%1 new customers added and %2 customers updated successfully").arg(created).arg(updated);
    if (created > 0)
        return QStringLiteral("%1 customers uploaded successfully").arg(created);
    if (updated > 0)
        return QStringLiteral("%1 customers updated successfully").arg(updated);
    return QStringLiteral("Customers processed successfully");
}

} // namespace CustomerManagementLogic
