#include "data/local/parked_write_store.h"

#include "framework/log.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <sqlite3.h>

namespace parked_write_store_detail {

// Prepared statement with RAII finalisation.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    void bindText(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindInt(int index, int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }
    QString text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column)) : QString();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace parked_write_store_detail

using parked_write_store_detail::Statement;

namespace parked_write_store_detail {

bool isDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Moves the file and its companions to "<file>.damaged-<UTC time>" (never overwriting one kept
// before); the path it went to, or nothing when it could not be moved.
std::optional<QString> moveAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(path, aside))
        return std::nullopt;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFile::exists(companion) && !QFile::rename(companion, aside + QLatin1String(suffix)))
            QFile::remove(companion); // a companion of the damaged file must not join the new one
    }
    return aside;
}

} // namespace parked_write_store_detail

int ParkedWriteStore::prepare(const QString& path)
{
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    // Checked before anything is written, so a damaged file is kept aside exactly as it was found;
    // damage past the first pages shows only when they are read.
    {
        Statement check(m_db, "PRAGMA quick_check");
        if (!check)
            return sqlite3_extended_errcode(m_db);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW)
            return rc;
        if (check.text(0) != QLatin1String("ok"))
            return SQLITE_CORRUPT;
    }
    for (const char* sql : {"PRAGMA journal_mode=WAL",
                            "CREATE TABLE IF NOT EXISTS parked_writes("
                            "seq INTEGER PRIMARY KEY AUTOINCREMENT, idem_key TEXT NOT NULL UNIQUE, "
                            "request TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0, error TEXT)",
                            "PRAGMA user_version=1"}) {
        rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

std::unique_ptr<ParkedWriteStore> ParkedWriteStore::open(const QString& folder, QString* error, QString* notice)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::unique_ptr<ParkedWriteStore>();
    };
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create the folder"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = QDir(folder).filePath(QStringLiteral("parked_writes.db"));
    std::unique_ptr<ParkedWriteStore> store(new ParkedWriteStore);
    int rc = store->prepare(path);
    if (parked_write_store_detail::isDamage(rc)) {
        const QString why = QString::fromUtf8(sqlite3_errstr(rc));
        store.reset(new ParkedWriteStore); // closes the damaged file before it moves
        const std::optional<QString> aside = parked_write_store_detail::moveAside(path);
        if (!aside)
            return fail(QStringLiteral("the file \"%1\" is damaged (%2) and cannot be moved aside").arg(path, why));
        qCWarning(lcStorage).noquote() << "[ParkedWrites] damaged file moved aside:" << why << "->" << *aside;
        if (notice)
            *notice = QStringLiteral("The changes waiting to be sent could not be read and were kept aside in \"%1\"; "
                                     "changes made from now on are kept as usual.")
                          .arg(*aside);
        rc = store->prepare(path);
    }
    if (rc != SQLITE_OK)
        return fail(store->m_db ? QString::fromUtf8(sqlite3_errmsg(store->m_db)) : QString::fromUtf8(sqlite3_errstr(rc)));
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
