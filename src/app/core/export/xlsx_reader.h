// Reads one sheet of an xlsx workbook (a zip of XML parts) from untrusted bytes: the zip's
// central directory, the workbook's sheet list and its relationships, the shared strings and
// the named sheet, with QXmlStreamReader. Only stored and deflated entries are read, each
// inflated in memory up to a bound (and never past the size its directory entry declares), so a
// small file that inflates to gigabytes is refused before it is held; a part with a document
// type declaration is refused, so no entity is ever expanded. Nothing is written to disk.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace xlsx_reader {

struct Limits {
    qint64 maxPartBytes = 64 * 1024 * 1024; // one inflated XML part
    int maxEntries = 4096;                  // entries of the zip's directory
    int maxRows = 100000;                   // row elements of the sheet
    int maxColumns = 64;                    // cells kept per row (the rest are read past)
};

// One row of the sheet: the row number of the file (from 1) and its cells' texts by column,
// empty texts where the row has no cell.
struct Row {
    int number = 0;
    QStringList cells;
};

enum class Failure { None, NotAWorkbook, SheetMissing, TooLarge };

struct Sheet {
    Failure failure = Failure::None;
    std::vector<Row> rows; // in the order of the file
};

// The rows of the sheet named exactly `sheetName`; with an empty name, of the workbook's first sheet.
Sheet readSheet(const QByteArray& bytes, const QString& sheetName, const Limits& limits = {});

} // namespace xlsx_reader
