#include "data/local/parked_write_store.h"

#include "data/local/sqlite_file.h"
#include "data/local/sqlite_pages.h"

#include "framework/log.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

#include <algorithm>

using sqlite_file::Statement;

int ParkedWriteStore::prepare(sqlite3* db)
{
    for (const char* sql : {"PRAGMA journal_mode=WAL",
                            "CREATE TABLE IF NOT EXISTS parked_writes("
                            "seq INTEGER PRIMARY KEY AUTOINCREMENT, idem_key TEXT NOT NULL UNIQUE, "
                            "request TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0, error TEXT)"}) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    int64_t version = 0;
    {
        Statement read(db, "PRAGMA user_version");
        const int rc = read.step();
        if (rc != SQLITE_ROW)
            return rc;
        version = read.integer(0);
    }
    if (version < 2) {
        // A failed write that a later write to the same address overtook is never retried.
        const int step = sqlite3_exec(db,
                                      "BEGIN IMMEDIATE;"
                                      "ALTER TABLE parked_writes ADD COLUMN overtaken INTEGER NOT NULL DEFAULT 0;"
                                      "PRAGMA user_version=2;COMMIT;",
                                      nullptr, nullptr, nullptr);
        if (step != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return step;
        }
    }
    return SQLITE_OK;
}

namespace parked_write_store_detail {

// What became of a store found damaged, emptied or gone at start.
struct Recovery {
    QString keptAside; // empty when there was no file to keep
    int recovered = 0;
    int lost = 0; // -1: not known
};

// The readable rows of the file kept aside, into the fresh store, in one transaction.
Recovery salvage(sqlite3* fresh, const QString& asidePath, int noted)
{
    Recovery r;
    r.keptAside = asidePath;
    int before = -1;
    bool whole = false;
    {
        const sqlite_file::SalvageSource old(asidePath);
        if (old.db())
            before = sqlite_file::countIn(old.db(), "SELECT count(*) FROM parked_writes");
        sqlite3_exec(fresh, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        whole = old.db() && sqlite_file::copyReadableRows(old.db(), fresh, "parked_writes").second;
        // Where a damaged page stopped the scan, the rows its leaf pages still hold.
        if (!whole && !old.pagesFile().isEmpty())
            sqlite_pages::copyLeafRows(old.pagesFile(), fresh, {QStringLiteral("parked_writes")});
        sqlite3_exec(fresh, "COMMIT", nullptr, nullptr, nullptr);
    }
    r.recovered = std::max(0, sqlite_file::countIn(fresh, "SELECT count(*) FROM parked_writes"));
    if (before >= 0)
        r.lost = std::max(0, before - r.recovered);
    else if (noted >= 0)
        r.lost = std::max(0, noted - r.recovered);
    else
        r.lost = whole ? 0 : -1;
    // The folder's note knows of more than the damaged file still told.
    if (noted > r.recovered + std::max(0, r.lost))
        r.lost = noted - r.recovered;
    return r;
}

QString noticeOf(const Recovery& r)
{
    QString text = r.keptAside.isEmpty()
        ? QStringLiteral("The store of changes waiting to be sent was removed; a new one was made. ")
        : QStringLiteral("The changes waiting to be sent could not be read and were kept aside in \"%1\"; a new store "
                         "was made. ")
              .arg(r.keptAside);
    text += QStringLiteral("Changes waiting to be sent: %1 recovered, %2 could not be recovered.")
                .arg(r.recovered)
                .arg(r.lost < 0 ? QStringLiteral("an unknown number") : QString::number(r.lost));
    if (r.lost != 0)
        text += QStringLiteral(" Please check on the back end the changes that could not be recovered.");
    return text;
}

} // namespace parked_write_store_detail

std::unique_ptr<ParkedWriteStore> ParkedWriteStore::open(const QString& folder, QString* error, QString* notice)
{
    using namespace parked_write_store_detail;
    if (!sqlite_file::makePrivateFolder(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the folder");
        return {};
    }
    const QString path = QDir(folder).filePath(QStringLiteral("parked_writes.db"));
    const QString notePath = path + QStringLiteral(".waiting");
    const int noted = sqlite_file::notedCount(notePath);
    std::optional<Recovery> found;
    const QFileInfo file(path);
    // An emptied file opens as a new store: kept aside like a damaged one, never reused; a file
    // gone while the folder says writes waited in it is told too.
    if (file.exists() && file.size() == 0 && noted >= 0)
        found = Recovery{sqlite_file::moveAside(path).value_or(QString()), 0, noted};
    else if (!file.exists() && noted > 0)
        found = Recovery{QString(), 0, noted};
    // Every row is a write waiting to go: its table is checked at every opening, whatever else.
    sqlite_file::Opened opened = sqlite_file::openPrivate(path, &ParkedWriteStore::prepare, {"parked_writes"});
    if (opened.db && !opened.movedAsideTo.isEmpty())
        found = salvage(opened.db, opened.movedAsideTo, noted);
    else if (!opened.movedAsideTo.isEmpty())
        found = Recovery{opened.movedAsideTo, 0, noted >= 0 ? noted : -1};
    if (found) {
        qCWarning(lcStorage).noquote() << "[ParkedWrites]" << noticeOf(*found);
        if (notice)
            *notice = noticeOf(*found);
    }
    if (!opened.db) {
        if (error)
            *error = opened.error;
        return {};
    }
    std::unique_ptr<ParkedWriteStore> store(new ParkedWriteStore);
    store->m_db = opened.db;
    store->m_notePath = notePath;
    store->noteWaiting();
    return store;
}

void ParkedWriteStore::noteWaiting()
{
    const int count = sqlite_file::countIn(m_db, "SELECT count(*) FROM parked_writes");
    if (count >= 0 && count != m_noted && sqlite_file::noteCount(m_notePath, count))
        m_noted = count;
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
    noteWaiting();
    Statement seq(m_db, "SELECT seq FROM parked_writes WHERE idem_key = ?1");
    seq.bindText(1, idempotencyKey);
    if (!seq || sqlite3_step(seq.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(seq.get(), 0);
}

bool ParkedWriteStore::onWrite(const char* sql, int64_t seq, const QString* text)
{
    Statement s(m_db, sql);
    s.bindInt(1, seq);
    if (text)
        s.bindText(2, *text);
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

bool ParkedWriteStore::markSending(int64_t seq)
{
    return onWrite("UPDATE parked_writes SET state = 1 WHERE seq = ?1", seq);
}

bool ParkedWriteStore::markWaiting(int64_t seq, const QString& error)
{
    return onWrite("UPDATE parked_writes SET state = 0, error = NULLIF(?2, '') WHERE seq = ?1", seq, &error);
}

bool ParkedWriteStore::markOvertaken(int64_t seq)
{
    return onWrite("UPDATE parked_writes SET overtaken = 1 WHERE seq = ?1 AND state = 3", seq);
}

bool ParkedWriteStore::markFailed(int64_t seq, const QString& error)
{
    return onWrite("UPDATE parked_writes SET state = 3, error = ?2 WHERE seq = ?1", seq, &error);
}

bool ParkedWriteStore::remove(int64_t seq)
{
    const bool removed = onWrite("DELETE FROM parked_writes WHERE seq = ?1", seq);
    noteWaiting();
    return removed;
}

std::vector<ParkedWriteStore::Row> ParkedWriteStore::select(const char* where) const
{
    std::vector<Row> rows;
    const QByteArray sql =
        QByteArray("SELECT seq, idem_key, request, state, error, overtaken FROM parked_writes WHERE ") + where + " ORDER BY seq";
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
        row.overtaken = sqlite3_column_int(s.get(), 5) != 0;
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
