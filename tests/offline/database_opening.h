// The local database opened as the program's start opens it, then its pages checked as the
// program checks them beside its run: damage is found at the opening (the header, the schema, the
// tables of waiting work) or by that later check, and in both cases the file is kept aside and
// what reads of it goes into a new one.
#pragma once

#include "data/local/offline_db.h"
#include "data/local/sqlite_file.h"

#include <QtCore/QFile>

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace offlinetest {

// Products "b1@p<from>" … of one business, each with a payload of 600 bytes (six to a page), in
// one write; whether it was committed.
inline bool addCatalogue(OfflineDb& db, int from, int count)
{
    return db.write([from, count](sqlite3* raw) {
        sqlite_file::Statement st(raw,
                                  "INSERT INTO pos_product(cache_key, business_id, product_id, payload_json, updated_at_us) "
                                  "VALUES(?1, 'b1', ?1, ?2, 0)");
        for (int n = from; n < from + count; ++n) {
            st.bindText(1, QStringLiteral("b1@p%1").arg(n));
            st.bindText(2, QString(600, QLatin1Char('x')));
            if (!st.run())
                return false;
            sqlite3_reset(st.get());
        }
        return true;
    });
}

// The root pages of the b-trees of the SQLite file at `path`, by name (pages counted from 1).
inline std::map<QString, qint64> rootPages(const QString& path)
{
    std::map<QString, qint64> roots;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    {
        sqlite_file::Statement st(db, "SELECT name, rootpage FROM sqlite_master WHERE rootpage > 0");
        while (st && st.step() == SQLITE_ROW)
            roots[st.text(0)] = st.integer(1);
    }
    sqlite3_close(db);
    return roots;
}

struct Opening {
    std::unique_ptr<OfflineDb> db;
    std::optional<OfflineDb::Damage> atOpen; // found before anything was read from it
    std::optional<OfflineDb::Damage> later;  // found by the whole check, while running
    QString movedAside;                      // where the opening kept a file aside
    const std::optional<OfflineDb::Damage>& damage() const { return atOpen ? atOpen : later; }
};

inline Opening openAndCheck(const QString& folder)
{
    Opening o;
    o.db = OfflineDb::open(folder, nullptr, &o.movedAside, &o.atOpen);
    if (o.db && !o.db->checkedAtOpen()) {
        o.db->checkPagesInBackground(std::chrono::milliseconds(0));
        o.db->waitForPageCheck();
        o.later = o.db->recoverFoundDamage();
        o.db->finishRecovery();
    }
    return o;
}

} // namespace offlinetest
