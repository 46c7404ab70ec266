#include "data/local/sqlite_file.h"

#include "framework/log.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

#include <QtCore/QRandomGenerator>

#include <sqlite3.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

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

// A log of no more than its 32-byte header holds no transaction (a reader leaves one behind).
constexpr qint64 kEmptyLog = 32;

QString closedMarkPath(const QString& path)
{
    return path + QStringLiteral(".closed");
}

// The file's identity as the file system keeps it: device, inode, size and the time of its last
// change to the nanosecond. Nothing when it cannot be read.
std::optional<QByteArray> fileStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return QByteArray::number(qulonglong(st.st_dev)) + ' ' + QByteArray::number(qulonglong(st.st_ino)) + ' '
        + QByteArray::number(qlonglong(st.st_size)) + ' ' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + ' '
        + QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + '\n';
}

// Whether the file is exactly as closeMarked left it: the mark beside it matches the file's
// stamp and no log holds a transaction.
bool unchangedSinceClose(const QString& path)
{
    const QByteArray mark = noteText(closedMarkPath(path));
    if (mark.isEmpty() || QFileInfo(path + QStringLiteral("-wal")).size() > kEmptyLog)
        return false;
    const std::optional<QByteArray> stamp = fileStamp(path);
    return stamp && *stamp == mark;
}

// An SQLite result code for the check of one table of `db` and its indexes: SQLITE_OK when it
// found nothing (or the file has no such table yet), SQLITE_CORRUPT when it found a problem.
int checkTable(sqlite3* db, const char* table)
{
    {
        // Reading the schema reads the header and the schema's pages: damage there fails here.
        Statement known(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
        if (!known)
            return sqlite3_extended_errcode(db);
        known.bindText(1, QString::fromLatin1(table));
        const int rc = known.step();
        if (rc != SQLITE_ROW)
            return rc;
        if (known.integer(0) == 0)
            return SQLITE_OK;
    }
    // The name is one of our own tables, never outside input.
    const QByteArray sql = QByteArray("PRAGMA integrity_check(\"") + table + "\")";
    Statement check(db, sql.constData());
    if (!check)
        return sqlite3_extended_errcode(db);
    const int rc = check.step();
    if (rc != SQLITE_ROW)
        return rc;
    if (check.text(0) != QLatin1String("ok")) {
        qCWarning(lcStorage).noquote() << "[SqliteFile] the check of" << table << "found:" << check.text(0);
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

int openChecked(const QString& path, sqlite3** db, const std::function<int(sqlite3*)>& prepare, bool fullCheck,
                const std::vector<const char*>& waitingTables)
{
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_timeout(*db, 5000);
    // Checked before anything is written, so a damaged file is kept aside exactly as it was found.
    // The tables of waiting work are checked every time: what is replayed from them must be what
    // was written. Damage elsewhere shows when its pages are read, at the whole check.
    for (const char* table : waitingTables) {
        rc = checkTable(*db, table);
        if (rc != SQLITE_OK)
            return rc;
    }
    if (fullCheck) {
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

Opened openPrivate(const QString& path, const std::function<int(sqlite3*)>& prepare,
                   const std::vector<const char*>& waitingTables, WholeCheck whole)
{
    Opened opened;
    const bool unchanged = unchangedSinceClose(path);
    // A file that is not there yet, or empty, is made here: nothing of it is left to check.
    const bool fresh = !QFileInfo::exists(path) || QFileInfo(path).size() == 0;
    // From here on only a clean close vouches for the file again (a crash leaves no mark).
    QFile::remove(closedMarkPath(path));
    const bool fullCheck = whole == WholeCheck::UnlessClosedCleanly && !unchanged && !fresh;
    opened.checked = fresh || fullCheck;
    int rc = openChecked(path, &opened.db, prepare, fullCheck, waitingTables);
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
        opened.checked = true;
        rc = openChecked(path, &opened.db, prepare, false, waitingTables);
    }
    if (rc != SQLITE_OK) {
        opened.error = opened.db ? QString::fromUtf8(sqlite3_errmsg(opened.db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(opened.db);
        opened.db = nullptr;
    }
    return opened;
}

bool closeMarked(sqlite3* db, const QString& path)
{
    if (sqlite3_close(db) != SQLITE_OK) {
        sqlite3_close_v2(db); // a statement still open: the file closes later, unmarked
        return false;
    }
    if (QFileInfo(path + QStringLiteral("-wal")).size() > kEmptyLog)
        return false;
    // The file's change time is set to a moment that no later write can give it (ten seconds
    // back, at a random nanosecond), so a change made even in the same clock tick as this close
    // leaves the mark unmatched.
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0)
        return false;
    struct timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = st.st_mtim.tv_sec - 10;
    times[1].tv_nsec = long(QRandomGenerator::global()->bounded(1, 1000000000));
    if (::utimensat(AT_FDCWD, name.constData(), times, 0) != 0)
        return false;
    const std::optional<QByteArray> stamp = fileStamp(path);
    return stamp && writeNote(closedMarkPath(path), *stamp);
}

std::pair<int, bool> copyReadableRows(sqlite3* from, sqlite3* into, const char* table, const std::function<bool()>& between)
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
    int sinceBetween = 0;
    bool stopped = false;
    // Whether to go on after one more row was read.
    const auto copy = [&](const Statement& row) {
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(put.get(), c + 1, sqlite3_column_value(row.get(), c + 1));
        if (sqlite3_step(put.get()) == SQLITE_DONE)
            ++copied;
        sqlite3_reset(put.get());
        sqlite3_clear_bindings(put.get());
        if (between && ++sinceBetween >= kRowsBetween) {
            sinceBetween = 0;
            stopped = !between();
        }
        return !stopped;
    };
    int64_t last = 0;
    int rc = SQLITE_ROW;
    while ((rc = rows.step()) == SQLITE_ROW) {
        last = rows.integer(0);
        if (!copy(rows))
            return {copied, false};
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
            const bool goOn = copy(one);
            misses = 0;
            if (!goOn) {
                sqlite3_reset(one.get());
                break;
            }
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

// Whether the schema of `db` reads: a damaged header fails the first statement.
bool schemaReads(sqlite3* db)
{
    Statement st(db, "SELECT count(*) FROM sqlite_master");
    return st && st.step() == SQLITE_ROW;
}

// How many rows the tables of `db` count, of those that can be counted.
int64_t rowsThatCount(sqlite3* db)
{
    QStringList tables;
    {
        Statement names(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (names && names.step() == SQLITE_ROW)
            tables << names.text(0);
    }
    int64_t rows = 0;
    for (const QString& table : tables) {
        // The name comes from a damaged file: quoted as an identifier, never spliced as SQL.
        QString quoted = table;
        quoted.replace(u'"', QStringLiteral("\"\""));
        const QByteArray sql = "SELECT count(*) FROM \"" + quoted.toUtf8() + "\"";
        Statement count(db, sql.constData());
        if (count && count.step() == SQLITE_ROW)
            rows += count.integer(0);
    }
    return rows;
}

void put16(QByteArray& header, int at, quint32 value)
{
    header[at] = char((value >> 8) & 0xff);
    header[at + 1] = char(value & 0xff);
}

void put32(QByteArray& header, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        header[at + i] = char((value >> (8 * (3 - i))) & 0xff);
}

// The 100-byte header of a file of ours with pages of `pageSize` bytes. The page count is left
// 0, so SQLite takes it from the file's length; no free-page list (free pages are then merely
// unused, which reading does not mind).
QByteArray rebuiltHeader(quint32 pageSize, bool wal)
{
    QByteArray header(100, '\0');
    std::copy_n("SQLite format 3", 15, header.begin()); // the 16th byte stays the ending zero
    put16(header, 16, pageSize == 65536 ? 1 : pageSize);
    header[18] = header[19] = char(wal ? 2 : 1); // read and write versions: WAL, or rollback journal
    header[20] = 0;                              // no bytes reserved at the end of each page
    header[21] = 64;                             // payload fractions, fixed by the file format
    header[22] = 32;
    header[23] = 32;
    put32(header, 24, 1); // change counter; it differs from the one at 92, so the length counts
    put32(header, 40, 1); // schema cookie
    put32(header, 44, 4); // schema format
    put32(header, 56, 1); // text encoding: UTF-8
    put32(header, 96, SQLITE_VERSION_NUMBER);
    return header;
}

} // namespace

bool SalvageSource::copyBeside(const QString& path, const QString& suffix)
{
    m_copy = path + suffix;
    for (const char* companion : {"", "-wal", "-shm"})
        QFile::remove(m_copy + QLatin1String(companion));
    if (!QFile::copy(path, m_copy))
        return false;
    QFile::setPermissions(m_copy, QFile::ReadOwner | QFile::WriteOwner);
    // Rows committed but not yet moved into the file itself are in its write-ahead log.
    if (QFile::exists(path + QStringLiteral("-wal"))) {
        if (!QFile::copy(path + QStringLiteral("-wal"), m_copy + QStringLiteral("-wal")))
            return false;
        QFile::setPermissions(m_copy + QStringLiteral("-wal"), QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

void SalvageSource::restoreHeader(const QString& path)
{
    if (!copyBeside(path, QStringLiteral(".restored")))
        return;
    const bool wal = QFile::exists(m_copy + QStringLiteral("-wal"));
    const qint64 length = QFileInfo(m_copy).size();
    // Every page size SQLite allows, the one it gives new files first (ours never change it): the
    // one under which the tables count the most rows is the file's (under a wrong one a table's
    // pages are not where they lie, and counting it fails or finds few).
    constexpr quint32 kNewFilePageSize = 4096;
    std::vector<quint32> sizes{kNewFilePageSize};
    for (quint32 size = 512; size <= 65536; size *= 2) {
        if (size != kNewFilePageSize)
            sizes.push_back(size);
    }
    quint32 best = 0;
    int64_t bestRows = -1;
    for (const quint32 size : sizes) {
        if (length < qint64(size) || length % size != 0)
            continue;
        {
            QFile copy(m_copy);
            if (!copy.open(QIODevice::ReadWrite) || copy.write(rebuiltHeader(size, wal)) != 100)
                return;
        }
        sqlite3* db = openReadOnly(m_copy);
        const int64_t rows = db && schemaReads(db) ? rowsThatCount(db) : -1;
        sqlite3_close_v2(db);
        if (rows > bestRows) {
            bestRows = rows;
            best = size;
        }
    }
    if (best == 0)
        return;
    {
        QFile copy(m_copy);
        if (!copy.open(QIODevice::ReadWrite) || copy.write(rebuiltHeader(best, wal)) != 100)
            return;
    }
    m_db = openReadOnly(m_copy);
    m_headerRestored = m_db != nullptr;
}

bool SalvageSource::mergeLog(const QString& path)
{
    m_merged = path + QStringLiteral(".merged");
    for (const char* companion : {"", "-wal", "-shm"})
        QFile::remove(m_merged + QLatin1String(companion));
    if (!QFile::copy(path, m_merged) || !QFile::copy(path + QStringLiteral("-wal"), m_merged + QStringLiteral("-wal")))
        return false;
    for (const char* companion : {"", "-wal"})
        QFile::setPermissions(m_merged + QLatin1String(companion), QFile::ReadOwner | QFile::WriteOwner);
    // SQLite drops the log of a file without pages (a database file deleted or emptied while its
    // log stayed): the copy is given one page of zeros, which the log's first page replaces.
    QFile merged(m_merged);
    if (merged.size() == 0) {
        QFile log(m_merged + QStringLiteral("-wal"));
        if (!log.open(QIODevice::ReadOnly))
            return false;
        const QByteArray head = log.read(32);
        const quint32 pageSize = head.size() == 32 ? (quint32(quint8(head[8])) << 24) | (quint32(quint8(head[9])) << 16)
                | (quint32(quint8(head[10])) << 8) | quint32(quint8(head[11]))
                                                   : 0;
        if (pageSize < 512 || pageSize > 65536 || !merged.resize(pageSize))
            return false;
    }
    sqlite3* db = nullptr;
    const bool opened =
        sqlite3_open_v2(QFile::encodeName(m_merged).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    const bool done = opened && sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return done;
}

SalvageSource::SalvageSource(const QString& path)
{
    // The rows of the log are read with the file's own: a copy takes them in, so the damaged
    // file and its log stay as they were found, and its pages can be read one by one.
    QString source = path;
    if (QFile::exists(path + QStringLiteral("-wal"))) {
        mergeLog(path);
        source = m_merged;
    }
    m_pages = source;
    const qint64 expected = headerSize(source);
    if (expected > QFileInfo(source).size()) {
        if (copyBeside(source, QStringLiteral(".padded"))) {
            QFile padded(m_copy);
            if (padded.resize(expected)) {
                m_db = openReadOnly(m_copy);
                m_pages = m_copy;
                return;
            }
        }
        for (const char* companion : {"", "-wal", "-shm"})
            QFile::remove(m_copy + QLatin1String(companion));
        m_copy.clear();
    }
    m_db = openReadOnly(source);
    if (m_db && schemaReads(m_db))
        return;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    restoreHeader(source);
    if (m_db)
        m_pages = m_copy;
}

SalvageSource::~SalvageSource()
{
    sqlite3_close_v2(m_db);
    for (const QString& copy : {m_copy, m_merged}) {
        if (copy.isEmpty())
            continue;
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(copy + QLatin1String(suffix));
    }
}

int countIn(sqlite3* db, const char* sql)
{
    Statement st(db, sql);
    return st && st.step() == SQLITE_ROW ? int(st.integer(0)) : -1;
}

std::vector<int> notedCounts(const QString& notePath, int howMany)
{
    std::vector<int> counts(std::size_t(std::max(howMany, 0)), -1);
    const QList<QByteArray> lines = noteText(notePath).trimmed().split('\n');
    for (std::size_t i = 0; i < counts.size() && i < std::size_t(lines.size()); ++i) {
        bool ok = false;
        const int n = lines[qsizetype(i)].trimmed().toInt(&ok);
        if (ok)
            counts[i] = n;
    }
    return counts;
}

bool noteCounts(const QString& notePath, const std::vector<int>& counts)
{
    QByteArray text;
    for (const int n : counts)
        text += QByteArray::number(n) + '\n';
    return writeNote(notePath, text);
}

bool writeNote(const QString& notePath, const QByteArray& text)
{
    QSaveFile file(notePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // before it takes the name
    return file.write(text) >= 0 && file.commit();
}

QByteArray noteText(const QString& notePath)
{
    // A note of ours is a few lines per waiting sale; more is not ours to read.
    constexpr qint64 kLargestNote = 4 << 20;
    QFile file(notePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestNote)
        return {};
    return file.readAll();
}

int notedCount(const QString& notePath)
{
    return notedCounts(notePath, 1).front();
}

bool noteCount(const QString& notePath, int count)
{
    return noteCounts(notePath, {count});
}

} // namespace sqlite_file
