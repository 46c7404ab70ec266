// The rules the customer screens share: the walk-in flags, the point-of-sale tags of a customer,
// how money of the customer detail is shown and typed, and how an import file's rows are read
// and checked before anything is sent.
#pragma once

#include "app/models/customer_info.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace CustomerManagementLogic {

// The default walk-in flag survives only on a walk-in customer.
void applyWalkInFlags(CustomerInfo& customer, bool defaultFlag, bool walkInFlag);
// "Walk-in", then "Default POS", joined by `separator`; "" for other customers.
QString formatPosCustomerTags(const CustomerInfo& customer, const QString& separator = QStringLiteral(" \u00b7 "));

// An amount of the detail, in hundredths, as the screens show it: "Rs. 1500", "Rs. 1500.50".
QString minorMoney(int64_t minor);
// What a settlement may be: the typed whole currency units (typed::readAmount: "1,500" is 1500, "12.50" nothing), from 1 up to the
// balance in hundredths. Nothing when the text is no such amount.
std::optional<int64_t> settlementAmount(const QString& typed, int64_t remainingMinor);

// One row of an import file, trimmed, with the line (CSV) or row (workbook) of the file it came
// from (from 1).
struct SampleCustomerData {
    int line = 0;
    QString name;
    QString phoneNo;
    QString email;
    QString address;
    bool operator==(const SampleCustomerData&) const = default;
};

// Splits one CSV line: a double quote flips the quoted state and is dropped; a comma outside
// quotes ends a field.
QStringList parseCsvLine(const QString& line);
// The rows of a UTF-8 CSV file after its header line; lines that are blank or whose name is
// blank are skipped. Nothing when the bytes are not UTF-8.
std::optional<std::vector<SampleCustomerData>> readCsvRows(const QByteArray& bytes);
// The rows of a workbook's "Data To Upload" sheet after its first row, each with its row number
// in the sheet; rows whose name is blank are skipped.
struct WorkbookRows {
    enum class Failure { None, NotAWorkbook, SheetMissing, TooLarge };
    Failure failure = Failure::None;
    std::vector<SampleCustomerData> rows;
};
WorkbookRows readWorkbookRows(const QByteArray& bytes);
// How an import file is read, by the part of its name after the last dot: CSV for "csv" as
// written (not "CSV"), a workbook otherwise.
enum class ImportFormat { Csv, Workbook };
ImportFormat importFormatOf(const QString& fileName);
// The example workbook: the sheet "Data To Upload" with the header row and three sample
// customers, every cell text. Empty bytes when it could not be written.
QByteArray exampleWorkbook();

// "Row N: Phone No is required" / "Row N: Invalid phone number format" for each row whose phone
// the configured country refuses; N is the row's line in the file.
QStringList phoneErrors(const std::vector<SampleCustomerData>& rows);
// One toast text for the errors: the first five, then "... and N more errors".
QString phoneErrorSummary(const QStringList& errors);
// The success text of an import by what it created and updated.
QString importSuccessText(int created, int updated);

// The largest import file read, so a huge file is refused before it is held in memory.
inline constexpr qint64 kMaxImportBytes = 20 * 1024 * 1024;
// Rows of a sheet beyond this bound and a thousand more are not read: such a sheet is refused
// before it is held in memory.
inline constexpr int kMaxImportRows = 1000;

} // namespace CustomerManagementLogic
