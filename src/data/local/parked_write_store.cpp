#include "data/local/parked_write_store.h"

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

std::unique_ptr<ParkedWriteStore> ParkedWriteStore::open(const QString& folder, QString* error)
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
    if (sqlite3_open_v2(path.toUtf8().constData(), &store->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        return fail(QStringLiteral("cannot open the database"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3_busy_timeout(store->m_db, 5000);
    if (!store->exec("PRAGMA journal_mode=WAL")
        || !store->exec("CREATE TABLE IF NOT EXISTS parked_writes("
                        "seq INTEGER PRIMARY KEY AUTOINCREMENT, idem_key TEXT NOT NULL UNIQUE, "
                        "request TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0, error TEXT)")
        || !store->exec("PRAGMA user_version=1"))
        return fail(QString::fromUtf8(sqlite3_errmsg(store->m_db)));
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
