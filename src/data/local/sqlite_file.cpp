#include "data/local/sqlite_file.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <sqlite3.h>

#include <algorithm>

namespace sqlite_file {

Statement::Statement(sqlite3* db, const char* sql)
{
    sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bindText(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bindInt(int index, int64_t value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

int Statement::step()
{
    return m_stmt ? sqlite3_step(m_stmt) : SQLITE_MISUSE;
}

QString Statement::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column)) : QString();
}

int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

bool isDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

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

bool makePrivateFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {

int openChecked(const QString& path, sqlite3** db, const std::function<int(sqlite3*)>& prepare)
{
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_timeout(*db, 5000);
    // Checked before anything is written, so a damaged file is kept aside exactly as it was found;
    // damage past the first pages shows only when they are read.
    {
        Statement check(*db, "PRAGMA quick_check");
        if (!check)
            return sqlite3_extended_errcode(*db);
        rc = check.step();
        if (rc != SQLITE_ROW)
            return rc;
        if (check.text(0) != QLatin1String("ok"))
            return SQLITE_CORRUPT;
    }
    return prepare(*db);
}

} // namespace

Opened openPrivate(const QString& path, const std::function<int(sqlite3*)>& prepare)
{
    Opened opened;
    int rc = openChecked(path, &opened.db, prepare);
    if (isDamage(rc)) {
        const QString why = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(opened.db); // closes the damaged file before it moves
        opened.db = nullptr;
        const std::optional<QString> aside = moveAside(path);
        if (!aside) {
            opened.error = QStringLiteral("the file \"%1\" is damaged (%2) and cannot be moved aside").arg(path, why);
            return opened;
        }
        opened.movedAsideTo = *aside;
        rc = openChecked(path, &opened.db, prepare);
    }
    if (rc != SQLITE_OK) {
        opened.error = opened.db ? QString::fromUtf8(sqlite3_errmsg(opened.db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(opened.db);
        opened.db = nullptr;
    }
    return opened;
}

std::pair<int, bool> copyReadableRows(sqlite3* from, sqlite3* into, const char* table)
{
    // The row id comes first, apart from the columns copied.
    const QByteArray select = QByteArray("SELECT rowid, * FROM ") + table;
    Statement rows(from, select.constData());
    if (!rows)
        return {0, false};
    const int columns = sqlite3_column_count(rows.get()) - 1;
    QByteArray names;
    QByteArray values;
    for (int c = 0; c < columns; ++c) {
        names += QByteArray(c == 0 ? "\"" : ",\"") + sqlite3_column_name(rows.get(), c + 1) + "\"";
        values += c == 0 ? "?" : ",?";
    }
    const QByteArray insert = QByteArray("INSERT OR IGNORE INTO ") + table + "(" + names + ") VALUES(" + values + ")";
    Statement put(into, insert.constData());
    if (!put)
        return {0, false};
    int copied = 0;
    const auto copy = [&](const Statement& row) {
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(put.get(), c + 1, sqlite3_column_value(row.get(), c + 1));
        if (sqlite3_step(put.get()) == SQLITE_DONE)
            ++copied;
        sqlite3_reset(put.get());
        sqlite3_clear_bindings(put.get());
    };
    int64_t last = 0;
    int rc = SQLITE_ROW;
    while ((rc = rows.step()) == SQLITE_ROW) {
        last = rows.integer(0);
        copy(rows);
    }
    const bool whole = rc == SQLITE_DONE;
    if (whole)
        return {copied, true};
    // The scan stopped at a damaged page: the rows after it that still read are looked up one by
    // one, up to the highest row id the file handed out (kept for AUTOINCREMENT tables), else its
    // highest row id now, else until ten thousand ids in a row are missing.
    std::optional<int64_t> upper;
    for (const QByteArray& sql : {QByteArray("SELECT seq FROM sqlite_sequence WHERE name = '") + table + "'",
                                  QByteArray("SELECT max(rowid) FROM ") + table}) {
        Statement top(from, sql.constData());
        if (top && top.step() == SQLITE_ROW && sqlite3_column_type(top.get(), 0) == SQLITE_INTEGER) {
            upper = top.integer(0);
            break;
        }
    }
    constexpr int64_t kMostProbed = 1000000;
    constexpr int64_t kMissesBeforeGivingUp = 10000;
    const QByteArray byId = QByteArray("SELECT rowid, * FROM ") + table + " WHERE rowid = ?1";
    Statement one(from, byId.constData());
    if (!one)
        return {copied, false};
    int64_t misses = 0;
    for (int64_t id = last + 1; id <= last + kMostProbed && (upper ? id <= *upper : misses < kMissesBeforeGivingUp); ++id) {
        sqlite3_bind_int64(one.get(), 1, id);
        if (one.step() == SQLITE_ROW && sqlite3_column_count(one.get()) == columns + 1) {
            copy(one);
            misses = 0;
        } else {
            ++misses;
        }
        sqlite3_reset(one.get());
    }
    return {copied, false};
}

namespace {

// The size the header of the SQLite file at `path` gives it (page size times page count), or 0.
qint64 headerSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(100);
    if (head.size() < 100 || !head.startsWith("SQLite format 3"))
        return 0;
    const auto byte = [&head](int i) { return quint32(quint8(head[i])); };
    quint32 pageSize = (byte(16) << 8) | byte(17);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = (byte(28) << 24) | (byte(29) << 16) | (byte(30) << 8) | byte(31);
    return qint64(pageSize) * qint64(pages);
}

sqlite3* openReadOnly(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

} // namespace

SalvageSource::SalvageSource(const QString& path)
{
    const qint64 expected = headerSize(path);
    if (expected > QFileInfo(path).size()) {
        m_padded = path + QStringLiteral(".padded");
        QFile::remove(m_padded);
        if (QFile::copy(path, m_padded)) {
            QFile::setPermissions(m_padded, QFile::ReadOwner | QFile::WriteOwner);
            QFile padded(m_padded);
            if (padded.resize(expected)) {
                m_db = openReadOnly(m_padded);
                return;
            }
        }
    }
    m_db = openReadOnly(path);
}

SalvageSource::~SalvageSource()
{
    sqlite3_close_v2(m_db);
    if (!m_padded.isEmpty()) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(m_padded + QLatin1String(suffix));
    }
}

int countIn(sqlite3* db, const char* sql)
{
    Statement st(db, sql);
    return st && st.step() == SQLITE_ROW ? int(st.integer(0)) : -1;
}

int notedCount(const QString& notePath)
{
    QFile file(notePath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const int n = file.readAll().trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool noteCount(const QString& notePath, int count)
{
    QSaveFile file(notePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // before it takes the name
    return file.write(QByteArray::number(count)) >= 0 && file.commit();
}

} // namespace sqlite_file
