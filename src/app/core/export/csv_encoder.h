// CSV files of the exports: cells joined by ",", rows by CRLF, no line break after the last row,
// UTF-8 without a byte-order mark. A cell is quoted (inner quotes doubled) when it holds a comma,
// a quote, CR or LF, or begins or ends with a space.
//
// Cells are often outside text (product, customer and employee names). A spreadsheet opening
// the file would run a cell beginning "=", "+", "-", "@", TAB or CR as a formula, so such a cell
// gets a leading "'" unless it is a plain number ("-17", "2.5"), a percent change ("+23.5%",
// "-20.0%") or the lone "-".
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace csv {

using Row = QStringList;
using Rows = std::vector<Row>;

QByteArray encode(const Rows& rows);
// The cell as the encoder writes it, before quoting.
QString neutralised(const QString& cell);
// The row of one cell that opens a section: "═══ " title " ═══".
Row section(const QString& title);

} // namespace csv
