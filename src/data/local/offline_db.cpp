#include "data/local/offline_db.h"

#include "data/local/sqlite_file.h"
#include "framework/log.h"

#include <QtCore/QDir>

#include <sqlite3.h>

#include <iterator>
#include <stdexcept>

namespace offline_db_detail {

// Schema steps, one per `user_version`: step i brings a file of version i to version i + 1.
// A step is never edited once released; a later change is a new step.
const char* const kSchemaSteps[] = {
    R"sql(
CREATE TABLE pos_product (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  cache_key     TEXT    NOT NULL UNIQUE,
  business_id   TEXT    NOT NULL,
  product_id    TEXT    NOT NULL,
  product_name  TEXT    NOT NULL DEFAULT '',
  display_name  TEXT    NOT NULL DEFAULT '',
  selling_price INTEGER NOT NULL DEFAULT 0,
  stock         INTEGER NOT NULL DEFAULT 0,
  category_id   TEXT    NOT NULL DEFAULT '',
  bar_code      TEXT    NOT NULL DEFAULT '',
  status        TEXT    NOT NULL DEFAULT '',
  payload_json  TEXT    NOT NULL DEFAULT '',
  updated_at_us INTEGER NOT NULL
);
CREATE INDEX pos_product_business ON pos_product(business_id);
CREATE INDEX pos_product_product  ON pos_product(product_id);
CREATE INDEX pos_product_category ON pos_product(category_id);
CREATE INDEX pos_product_barcode  ON pos_product(bar_code);
CREATE INDEX pos_product_name     ON pos_product(product_name COLLATE NOCASE);
CREATE INDEX pos_product_dname    ON pos_product(display_name COLLATE NOCASE);

CREATE TABLE pos_sync_meta (
  id                INTEGER PRIMARY KEY AUTOINCREMENT,
  business_id       TEXT    NOT NULL UNIQUE,
  catalog_watermark TEXT    NOT NULL DEFAULT '',
  payload_version   INTEGER NOT NULL,
  last_synced_at_us INTEGER NOT NULL
);

CREATE TABLE offline_sync_queue (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  item_id       TEXT    NOT NULL UNIQUE,
  queue_type    TEXT    NOT NULL CHECK (queue_type IN ('pending','failed')),
  entity        TEXT    NOT NULL DEFAULT '',
  operation     TEXT    NOT NULL DEFAULT 'update',
  payload_json  TEXT    NOT NULL DEFAULT '{}',
  created_at_ms INTEGER NOT NULL,
  retry_count   INTEGER NOT NULL DEFAULT 0,
  last_error    TEXT    NOT NULL DEFAULT '',
  seq           INTEGER NOT NULL,
  user_id       TEXT    NOT NULL DEFAULT '',
  business_id   TEXT    NOT NULL DEFAULT '',
  state         TEXT    NOT NULL DEFAULT 'queued' CHECK (state IN ('queued','in_flight'))
);
CREATE INDEX offline_sync_queue_type    ON offline_sync_queue(queue_type);
CREATE INDEX offline_sync_queue_entity  ON offline_sync_queue(entity);
CREATE INDEX offline_sync_queue_created ON offline_sync_queue(created_at_ms);
CREATE INDEX offline_sync_queue_seq     ON offline_sync_queue(queue_type, seq);

CREATE TABLE offline_api_cache (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  cache_key    TEXT    NOT NULL UNIQUE,
  cached_at_ms INTEGER NOT NULL,
  payload_json TEXT    NOT NULL
);
)sql",
};
static_assert(std::size(kSchemaSteps) == OfflineDb::kSchemaVersion);

struct Program {
    std::unique_ptr<OfflineDb> db;
    bool attempted = false;
    bool forceUnavailable = false;
};

Program& program()
{
    static Program p;
    return p;
}

int userVersion(sqlite3* db)
{
    sqlite_file::Statement st(db, "PRAGMA user_version");
    return st.step() == SQLITE_ROW ? int(st.integer(0)) : -1;
}

} // namespace offline_db_detail

using namespace offline_db_detail;

int OfflineDb::prepare(sqlite3* db)
{
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    const int version = userVersion(db);
    if (version < 0)
        return sqlite3_extended_errcode(db);
    // A file written by a newer program is left as it is: its tables may mean something else.
    if (version > kSchemaVersion)
        return SQLITE_CANTOPEN;
    for (int step = version; step < kSchemaVersion; ++step) {
        // Each step and its version number commit together, so a crash never leaves a half step.
        const QByteArray sql = QByteArray("BEGIN IMMEDIATE;") + kSchemaSteps[step]
            + "PRAGMA user_version=" + QByteArray::number(step + 1) + ";COMMIT;";
        const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
    }
    return SQLITE_OK;
}

std::unique_ptr<OfflineDb> OfflineDb::open(const QString& folder, QString* error, QString* movedAside)
{
    if (!sqlite_file::makePrivateFolder(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the private folder \"%1\"").arg(folder);
        return {};
    }
    const QString path = QDir(folder).filePath(kName + QStringLiteral(".db"));
    sqlite_file::Opened opened = sqlite_file::openPrivate(path, &OfflineDb::prepare);
    if (movedAside)
        *movedAside = opened.movedAsideTo;
    if (!opened.db) {
        if (error)
            *error = opened.error;
        return {};
    }
    std::unique_ptr<OfflineDb> db(new OfflineDb);
    db->m_db = opened.db;
    db->m_path = path;
    return db;
}

OfflineDb::~OfflineDb()
{
    sqlite3_close_v2(m_db);
}

bool OfflineDb::init(const QString& folder)
{
    Program& p = program();
    if (p.attempted)
        return p.db != nullptr;
    p.attempted = true;
    QString error;
    QString aside;
    if (!p.forceUnavailable)
        p.db = open(folder, &error, &aside);
    else
        error = QStringLiteral("the database is switched off");
    if (!aside.isEmpty())
        qCWarning(lcStorage).noquote() << "[OfflineDb] damaged file moved aside to" << aside;
    if (p.db)
        qCDebug(lcStorage).noquote() << "[OfflineDb] opened" << kName << "in" << folder;
    else
        qCDebug(lcStorage).noquote() << "[OfflineDb] not available, offline data stays in the box:" << error;
    return p.db != nullptr;
}

bool OfflineDb::isReady()
{
    return program().db != nullptr;
}

OfflineDb* OfflineDb::instanceOrNull()
{
    return program().db.get();
}

OfflineDb& OfflineDb::resolve()
{
    if (!program().db)
        throw std::logic_error(
            "The local database is not available on this platform; use it only when OfflineDb::isReady() is true.");
    return *program().db;
}

void OfflineDb::forceUnavailableForTesting(bool unavailable)
{
    program().forceUnavailable = unavailable;
}

void OfflineDb::resetForTesting()
{
    Program& p = program();
    p.db.reset();
    p.attempted = false;
    p.forceUnavailable = false;
}

bool OfflineDb::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool OfflineDb::write(const std::function<bool(sqlite3*)>& work)
{
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = false;
    try {
        ok = work(m_db);
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
    if (ok && exec("COMMIT"))
        return true;
    exec("ROLLBACK");
    return false;
}
