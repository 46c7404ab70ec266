// Reads CSV files people bring in (exported from a spreadsheet or written by hand): UTF-8, a
// byte-order mark at the start ignored; fields split by a comma, or by the semicolon, tab or bar
// the first line uses instead, or by the one a first line "sep=;" names; double quotes around a
// field let it hold separators, line breaks and doubled quotes. Lines end with LF, CRLF or CR.
// Rows whose fields are all empty are dropped.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace csv {

struct DecodedRow {
    int line = 0; // the file's line (from 1) the row starts on
    QStringList fields;
};

// None when the bytes are not valid UTF-8.
std::optional<std::vector<DecodedRow>> decode(const QByteArray& bytes);

} // namespace csv
