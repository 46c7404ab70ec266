// Rows read from the pages of a damaged SQLite file themselves, for when a damaged page stops
// SQLite's own scan of a table (an interior page of its tree, the page that holds the schema):
// every leaf page of a table that still parses gives its rows, whether or not the tree above it
// still leads there. The file is outside input: every length, offset and page number read from
// it is checked against what was read, and nothing of it is ever made part of an SQL text.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

struct sqlite3;

namespace sqlite_pages {

// A value of a record: NULL, an integer, a real, text (UTF-8) or a blob.
struct Blob {
    QByteArray bytes;
};
using Value = std::variant<std::monostate, int64_t, double, QString, Blob>;

struct Row {
    int64_t rowid = 0;
    std::vector<Value> values; // the record's columns, as stored (an alias of the row id is NULL)
};

// One of our tables as its rows must look: the columns of the fresh database's own schema, in
// order. A row of an older file may lack the columns added later (they take their defaults);
// one that lacks a column without a default, or holds a value of the wrong kind, is not a row
// of this table.
struct Shape {
    QString table;
    struct Column {
        QString name;
        enum Kind { Integer, Text, Any } kind = Any;
        bool nullable = true;
        bool rowidAlias = false;
        bool hasDefault = false;
    };
    std::vector<Column> columns;
    bool fits(const std::vector<Value>& values) const;
};

// The shape of `table` in `db` (our own schema); no columns when it has none.
Shape shapeOf(sqlite3* db, const QString& table);

// The table rows that the leaf pages of `file` (a whole database file, its write-ahead log
// already merged in) still hold, by table: a leaf reached from a table's root through the pages
// above it is that table's; a leaf no readable tree leads to (its parent page destroyed, the
// schema page destroyed) goes to the one table of `shapes` its rows fit. Pages on the list of
// free pages are skipped (their rows were deleted). Rows that fit no table are left out.
std::map<QString, std::vector<Row>> leafRows(const QByteArray& file, const std::vector<Shape>& shapes);

// Inserts `rows` into `shape.table` of `into` through bound parameters, each row's own row id
// kept, a row whose id or key is already there left out. The rows inserted.
int insertRows(sqlite3* into, const Shape& shape, const std::vector<Row>& rows);

// The rows of `tables` that the leaf pages of the database file `file` hold, inserted into the
// same tables of `into` (rows already there by row id or key left as they are): how many each.
std::map<QString, int> copyLeafRows(const QString& file, sqlite3* into, const std::vector<QString>& tables);

} // namespace sqlite_pages
