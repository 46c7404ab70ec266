#include "data/local/parked_write_store.h"

#include "data/local/sqlite_file.h"

#include "framework/log.h"

#include <QtCore/QDir>

#include <sqlite3.h>

using sqlite_file::Statement;

int ParkedWriteStore::prepare(sqlite3* db)
{
    for (const char* sql : {"PRAGMA journal_mode=WAL",
                            "CREATE TABLE IF NOT EXISTS parked_writes("
                            "seq INTEGER PRIMARY KEY AUTOINCREMENT, idem_key TEXT NOT NULL UNIQUE, "
                            "request TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0, error TEXT)",
                            "PRAGMA user_version=1"}) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

std::unique_ptr<ParkedWriteStore> ParkedWriteStore::open(const QString& folder, QString* error, QString* notice)
{
    if (!sqlite_file::makePrivateFolder(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the folder");
        return {};
    }
    const QString path = QDir(folder).filePath(QStringLiteral("parked_writes.db"));
    sqlite_file::Opened opened = sqlite_file::openPrivate(path, &ParkedWriteStore::prepare);
    if (!opened.movedAsideTo.isEmpty()) {
        qCWarning(lcStorage).noquote() << "[ParkedWrites] damaged file moved aside:" << opened.movedAsideTo;
        if (notice)
            *notice = QStringLiteral("The changes waiting to be sent could not be read and were kept aside in \"%1\"; "
                                     "changes made from now on are kept as usual.")
                          .arg(opened.movedAsideTo);
    }
    if (!opened.db) {
        if (error)
            *error = opened.error;
        return {};
    }
    std::unique_ptr<ParkedWriteStore> store(new ParkedWriteStore);
    store->m_db = opened.db;
    return store;
}

ParkedWriteStore::~ParkedWriteStore()
{
    sqlite3_close_v2(m_db);
}

bool ParkedWriteStore::exec(const char* sql) const
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<int64_t> ParkedWriteStore::park(const QString& idempotencyKey, const QString& request)
{
    Statement upsert(m_db,
                     "INSERT INTO parked_writes(idem_key, request, state) VALUES(?1, ?2, 0) "
                     "ON CONFLICT(idem_key) DO UPDATE SET state = 0, error = NULL");
    if (!upsert)
        return std::nullopt;
    upsert.bindText(1, idempotencyKey);
    upsert.bindText(2, request);
    if (sqlite3_step(upsert.get()) != SQLITE_DONE)
        return std::nullopt;
    Statement seq(m_db, "SELECT seq FROM parked_writes WHERE idem_key = ?1");
    seq.bindText(1, idempotencyKey);
    if (!seq || sqlite3_step(seq.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(seq.get(), 0);
}

bool ParkedWriteStore::markSending(int64_t seq)
{
    Statement s(m_db, "UPDATE parked_writes SET state = 1 WHERE seq = ?1");
    s.bindInt(1, seq);
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

bool ParkedWriteStore::markWaiting(int64_t seq)
{
    Statement s(m_db, "UPDATE parked_writes SET state = 0 WHERE seq = ?1");
    s.bindInt(1, seq);
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

bool ParkedWriteStore::markFailed(int64_t seq, const QString& error)
{
    Statement s(m_db, "UPDATE parked_writes SET state = 3, error = ?2 WHERE seq = ?1");
    s.bindInt(1, seq);
    s.bindText(2, error);
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

bool ParkedWriteStore::remove(int64_t seq)
{
    Statement s(m_db, "DELETE FROM parked_writes WHERE seq = ?1");
    s.bindInt(1, seq);
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

std::vector<ParkedWriteStore::Row> ParkedWriteStore::select(const char* where) const
{
    std::vector<Row> rows;
    const QByteArray sql =
        QByteArray("SELECT seq, idem_key, request, state, error FROM parked_writes WHERE ") + where + " ORDER BY seq";
    Statement s(m_db, sql.constData());
    if (!s)
        return rows;
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        Row row;
        row.seq = sqlite3_column_int64(s.get(), 0);
        row.idempotencyKey = s.text(1);
        row.request = s.text(2);
        row.state = State(sqlite3_column_int(s.get(), 3));
        row.error = s.text(4);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ParkedWriteStore::Row> ParkedWriteStore::unsent() const
{
    return select("state IN (0, 1)");
}

std::vector<ParkedWriteStore::Row> ParkedWriteStore::failed() const
{
    return select("state = 3");
}
