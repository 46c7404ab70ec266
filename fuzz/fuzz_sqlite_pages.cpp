// Fuzz target for reading rows from the pages of a damaged SQLite file. The input is the file's
// bytes. Its leaf pages are read for the rows of two tables shaped like ours (a sale and a
// queued change), and the rows found are inserted into them through bound parameters, as the
// salvage of a damaged local database does.
#include "data/local/sqlite_pages.h"

#include <sqlite3.h>

#include <cstdint>

namespace {

sqlite3* target()
{
    static sqlite3* db = [] {
        sqlite3* opened = nullptr;
        sqlite3_open(":memory:", &opened);
        sqlite3_exec(opened,
                     "CREATE TABLE sale(seq INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL UNIQUE, body TEXT NOT NULL, "
                     "state TEXT NOT NULL CHECK (state IN ('sending','waiting','placed')), total INTEGER NOT NULL DEFAULT 0);"
                     "CREATE TABLE change(id INTEGER PRIMARY KEY, item TEXT NOT NULL, payload BLOB, at REAL, error TEXT);",
                     nullptr, nullptr, nullptr);
        return opened;
    }();
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sqlite3* db = target();
    const std::vector<sqlite_pages::Shape> shapes{sqlite_pages::shapeOf(db, QStringLiteral("sale")),
                                                  sqlite_pages::shapeOf(db, QStringLiteral("change"))};
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto rows = sqlite_pages::leafRows(file, shapes);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const sqlite_pages::Shape& shape : shapes) {
        const auto found = rows.find(shape.table);
        if (found != rows.end())
            sqlite_pages::insertRows(db, shape, found->second);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return 0;
}
