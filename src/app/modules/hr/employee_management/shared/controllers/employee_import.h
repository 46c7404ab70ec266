// Staff accounts made from a spreadsheet or CSV file: the first row is a header and is never
// read; every other row gives, by position, a name, an e-mail, a phone number, a department and
// a role (cells after the fifth are ignored). A row whose first cell is blank is skipped. Each
// remaining row becomes one new active account, created on its own; a row that cannot be created
// is named by its line in the file, and the rows before and after it are still created.
//
// The role goes as the cell writes it: the back end knows the roles and who may add which. No
// secret is read from the file: imported accounts get a PIN or password only through a
// credential reset.
#pragma once

#include "app/models/user.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace employee_import {

inline constexpr qint64 kMaxFileBytes = 20 * 1024 * 1024;

enum class FileKind { Csv, Workbook };
// CSV when the name's last dot-separated part is "csv" as written (not "CSV"), else a workbook.
FileKind kindOf(const QString& fileName);

struct DataRow {
    int line = 0; // the row's line in the file, from 1 (the header is line 1 of most files)
    QStringList cells;
};

enum class ReadFailure { None, Unreadable, NoRows };

struct ReadRows {
    ReadFailure failure = ReadFailure::None;
    std::vector<DataRow> rows; // after the header, without the skipped ones
};

// The data rows of a CSV file (UTF-8) or of a workbook's first sheet.
ReadRows readCsv(const QByteArray& bytes);
ReadRows readWorkbook(const QByteArray& bytes);

// A phone cell as a spreadsheet may hold a long number ("9.23001234567E11") written as its
// digits; any other text as it is.
QString phoneText(const QString& cell);

struct Candidate {
    int line = 0;
    User user;       // the account to create, when `problem` is empty
    QString problem; // why the row is not sent: "Role is required."
};

// The account of one data row: its five cells as written, active.
Candidate candidateOf(const DataRow& row);

struct RowFailure {
    int line = 0;
    QString reason;
};

// "Imported 2 employee(s) successfully. 1 failed." with the failed rows named under it (five at
// most); with nothing imported, the file-format failure and the rows.
QString outcomeText(int imported, const std::vector<RowFailure>& failures);

} // namespace employee_import
