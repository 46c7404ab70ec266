#include "app/core/storage/key_value_box.h"

#include "app/base/date_pattern.h"
#include "app/core/storage/box_cipher.h"
#include "app/core/storage/single_copy.h"
#include "data/local/sqlite_file.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QSet>
#include <QtCore/QStorageInfo>
#include <QtCore/QtEndian>

#include <openssl/crypto.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {

const QByteArray kKeyCheckPlain = QByteArrayLiteral("morvessa-box-key-check-v1");
const QByteArray kKeyCheckAad = QByteArrayLiteral("morvessa-box/key-check");
constexpr auto kRetryDelay = std::chrono::milliseconds(500);
// A start waits this long for another one to finish opening the same box.
constexpr auto kOpenLockWait = std::chrono::seconds(30);

// Writes into `aad`, keeping its capacity, so a commit of many records builds each in place.
void fillAssociatedData(QByteArray& aad, const QByteArray& keyUtf8, BoxValueKind kind)
{
    aad.resize(0);
    aad.append("mbox1", 5);
    aad.append(char(kind));
    aad.append(keyUtf8);
}

QByteArray associatedData(const QString& key, BoxValueKind kind)
{
    QByteArray aad;
    fillAssociatedData(aad, key.toUtf8(), kind);
    return aad;
}

// What every record's associated data starts with, before its kind and its id.
constexpr QByteArrayView kRecordTag("mbox2");

// A record stored under its name's digest: the seal binds it to that row id and its kind.
void fillRecordAssociatedData(QByteArray& aad, QByteArrayView id, BoxValueKind kind)
{
    aad.resize(0);
    aad.append(kRecordTag);
    aad.append(char(kind));
    aad.append(id);
}

QByteArray recordAssociatedData(QByteArrayView id, int kind)
{
    QByteArray aad;
    fillRecordAssociatedData(aad, id, BoxValueKind(kind));
    return aad;
}

QByteArray encodeValue(const BoxValue& value)
{
    QByteArray out;
    switch (kindOf(value)) {
    case BoxValueKind::Text: return std::get<QString>(value).toUtf8();
    case BoxValueKind::Bool: out.append(std::get<bool>(value) ? '\1' : '\0'); return out;
    case BoxValueKind::Int: {
        out.resize(8);
        qToBigEndian<qint64>(std::get<qint64>(value), out.data());
        return out;
    }
    case BoxValueKind::Double: {
        quint64 bits = 0;
        const double d = std::get<double>(value);
        std::memcpy(&bits, &d, sizeof bits);
        out.resize(8);
        qToBigEndian<quint64>(bits, out.data());
        return out;
    }
    case BoxValueKind::TextList:
        for (const QString& s : std::get<QStringList>(value)) {
            const QByteArray utf8 = s.toUtf8();
            QByteArray len(4, Qt::Uninitialized);
            qToBigEndian<quint32>(quint32(utf8.size()), len.data());
            out.append(len).append(utf8);
        }
        return out;
    }
    return out;
}

std::optional<BoxValue> decodeValue(int kind, QByteArrayView plain)
{
    switch (static_cast<BoxValueKind>(kind)) {
    case BoxValueKind::Text: return BoxValue(QString::fromUtf8(plain));
    case BoxValueKind::Bool:
        if (plain.size() != 1)
            return std::nullopt;
        return BoxValue(plain.at(0) != '\0');
    case BoxValueKind::Int:
        if (plain.size() != 8)
            return std::nullopt;
        return BoxValue(qFromBigEndian<qint64>(plain.data()));
    case BoxValueKind::Double: {
        if (plain.size() != 8)
            return std::nullopt;
        const quint64 bits = qFromBigEndian<quint64>(plain.data());
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return BoxValue(d);
    }
    case BoxValueKind::TextList: {
        QStringList list;
        qsizetype at = 0;
        while (at < plain.size()) {
            if (plain.size() - at < 4)
                return std::nullopt;
            const quint32 len = qFromBigEndian<quint32>(plain.data() + at);
            at += 4;
            if (qsizetype(len) > plain.size() - at)
                return std::nullopt;
            list.append(QString::fromUtf8(plain.data() + at, qsizetype(len)));
            at += qsizetype(len);
        }
        return BoxValue(list);
    }
    }
    return std::nullopt;
}

// What a record seals: its name (length first) and then its value.
QByteArray encodeRecord(const QByteArray& nameUtf8, const BoxValue& value)
{
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(nameUtf8.size()), out.data());
    out.append(nameUtf8).append(encodeValue(value));
    return out;
}

struct Record {
    QString name;
    BoxValue value;
};

// Buffers an opening of many rows keeps from one row to the next, so that each row is built and
// opened in place: the associated data and the opened record. The opened bytes are wiped when
// the reading is done.
struct RecordBuffers {
    QByteArray aad;
    QByteArray plain;
    RecordBuffers() = default;
    RecordBuffers(const RecordBuffers&) = delete;
    RecordBuffers& operator=(const RecordBuffers&) = delete;
    ~RecordBuffers()
    {
        // All of it: a longer record read before may lie past the last one's end.
        plain.resize(plain.capacity());
        if (!plain.isEmpty())
            OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    }
};

// The record a row of digests holds, when it authenticates and decodes. The row's id is in the
// associated data it was sealed with, so a record moved under another id (another name's digest)
// does not authenticate. The row's bytes are read where they lie.
std::optional<Record> openRecord(const BoxCipher& cipher, QByteArrayView id, int kind, QByteArrayView nonce, QByteArrayView data,
                                 RecordBuffers& buffers)
{
    // The associated data of a row the box wrote is a few dozen bytes: made on the stack. Any
    // other id (a damaged row) goes through the general buffer and fails to authenticate.
    char fixed[kRecordTag.size() + 1 + BoxCipher::DigestSize];
    QByteArrayView aad;
    if (id.size() == BoxCipher::DigestSize) {
        std::memcpy(fixed, kRecordTag.data(), size_t(kRecordTag.size()));
        fixed[kRecordTag.size()] = char(kind);
        std::memcpy(fixed + kRecordTag.size() + 1, id.data(), BoxCipher::DigestSize);
        aad = QByteArrayView(fixed, sizeof fixed);
    } else {
        fillRecordAssociatedData(buffers.aad, id, BoxValueKind(kind));
        aad = buffers.aad;
    }
    QByteArray& plain = buffers.plain;
    if (!cipher.openInto(nonce, data, aad, plain) || plain.size() < 4)
        return std::nullopt;
    const quint32 len = qFromBigEndian<quint32>(plain.constData());
    if (qsizetype(len) > plain.size() - 4)
        return std::nullopt;
    const QByteArrayView name = QByteArrayView(plain).sliced(4, qsizetype(len));
    auto value = decodeValue(kind, QByteArrayView(plain).sliced(4 + qsizetype(len)));
    if (!value)
        return std::nullopt;
    return Record{QString::fromUtf8(name), std::move(*value)};
}

// How an unreadable row of digests is named: it has no readable name any more.
QString unnamedRecord(const QByteArray& id)
{
    return QStringLiteral("record %1").arg(QString::fromLatin1(id.left(4).toHex()));
}

QByteArray blob(sqlite3_stmt* st, int col)
{
    const void* p = sqlite3_column_blob(st, col);
    return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, col));
}

// The column's bytes where SQLite holds them: valid until the statement steps or resets.
QByteArrayView blobView(sqlite3_stmt* st, int col)
{
    const void* p = sqlite3_column_blob(st, col);
    return QByteArrayView(static_cast<const char*>(p), sqlite3_column_bytes(st, col));
}

QString columnText(sqlite3_stmt* st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col));
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr); }
    ~Statement() { sqlite3_finalize(m_st); }
    bool ok() const { return m_rc == SQLITE_OK; }
    int rc() const { return m_rc; }
    sqlite3_stmt* get() const { return m_st; }
    void bindText(int i, const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        sqlite3_bind_text(m_st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int i, const QByteArray& b) { sqlite3_bind_blob(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT); }
    int step()
    {
        m_rc = sqlite3_step(m_st);
        return m_rc;
    }
    void reset()
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }

private:
    sqlite3_stmt* m_st = nullptr;
    int m_rc = SQLITE_OK;
};

int exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Whether the file has every table of a box, from the schema the connection has read (a file
// that cannot be read has none).
bool hasBoxTables(sqlite3* db)
{
    for (const char* table : {"meta", "entries", "records"})
        if (sqlite3_table_column_metadata(db, "main", table, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

bool isDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

QString sqliteError(sqlite3* db, int rc)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))).arg(rc);
}

// Why nothing can be written in the folder, when the reason is the disk: a read-only file
// system or folder, or a full disk. Empty when neither.
QString folderStorageCause(const QString& folder)
{
    // A folder not made yet is judged by the nearest one that exists.
    QString existing = folder;
    while (!existing.isEmpty() && !QFileInfo(existing).isDir() && QFileInfo(existing).dir().path() != existing)
        existing = QFileInfo(existing).dir().path();
    const QStorageInfo volume(existing);
    const QByteArray native = QFile::encodeName(existing);
    if ((volume.isValid() && volume.isReadOnly()) || (::access(native.constData(), W_OK) != 0 && errno == EROFS))
        return QStringLiteral("the data folder \"%1\" is on a read-only disk").arg(folder);
    if (::access(native.constData(), W_OK) != 0 && errno == EACCES)
        return QStringLiteral("the data folder \"%1\" is read-only for this user").arg(folder);
    // SQLite needs room for its journal and a page or two besides.
    if (volume.isValid() && volume.bytesAvailable() < 64 * 1024)
        return QStringLiteral("the disk holding the data folder \"%1\" is full").arg(folder);
    return {};
}

// Whether `native` is already this user's, of `type` (S_IFDIR, S_IFREG) and exactly `mode`: what
// every start but the first finds, with nothing to create or narrow.
bool alreadyPrivate(const QByteArray& native, mode_t type, mode_t mode)
{
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && (st.st_mode & S_IFMT) == type && st.st_uid == ::geteuid()
        && (st.st_mode & 07777) == mode;
}

// Creates the file 0600 when missing (never through a wider umask) and narrows an existing one;
// `why` receives the system's reason when it cannot.
bool makePrivateFile(const QString& path, QString* why = nullptr)
{
    const QByteArray native = QFile::encodeName(path);
    if (alreadyPrivate(native, S_IFREG, S_IRUSR | S_IWUSR))
        return true;
    const int fd = ::open(native.constData(), O_CREAT | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    return ok;
}

const char* const kCompanionSuffixes[] = {"", "-wal", "-shm", "-journal"};

QStringList moveAside(const QString& folder, const QString& name, const QString& reason, int keep)
{
    const QString stamp = date_pattern::qt(fw::Clock::instance().now().toUTC(), QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    QString base = QStringLiteral("%1/%2.unreadable-%3").arg(folder, name, stamp);
    for (int n = 2; QFile::exists(base + QStringLiteral(".box")); ++n)
        base = QStringLiteral("%1/%2.unreadable-%3-%4").arg(folder, name, stamp).arg(n);
    const QString live = folder + u'/' + KeyValueBox::fileName(name);
    QStringList moved;
    for (const char* suffix : kCompanionSuffixes) {
        const QString from = live + QLatin1String(suffix);
        if (!QFile::exists(from))
            continue;
        const QString to = base + QStringLiteral(".box") + QLatin1String(suffix);
        if (QFile::rename(from, to))
            moved.append(to);
        else
            qCWarning(lcStorage).noquote() << "[HiveService] could not move aside" << from;
    }
    qCWarning(lcStorage).noquote() << "[HiveService] box moved aside:" << reason << "->" << base + QStringLiteral(".box");

    // Keep only the newest few; the names sort by their timestamp.
    QDir dir(folder);
    QStringList old = dir.entryList({name + QStringLiteral(".unreadable-*.box")}, QDir::Files, QDir::Name);
    std::sort(old.begin(), old.end(), std::greater<>());
    for (int i = keep; i < old.size(); ++i)
        for (const char* suffix : kCompanionSuffixes)
            QFile::remove(dir.filePath(old[i] + QLatin1String(suffix)));
    return moved;
}

enum class OpenOutcome { Ok, Damaged, WrongKey, Failed };

} // namespace

bool KeyValueBox::makePrivateFolder(const QString& folder)
{
    if (alreadyPrivate(QFile::encodeName(folder), S_IFDIR, S_IRWXU))
        return true;
    return sqlite_file::makePrivateFolder(folder);
}

QString KeyValueBox::withStorageCause(const QString& folder, const QString& detail)
{
    const QString cause = folderStorageCause(folder);
    return cause.isEmpty() ? detail : cause + QStringLiteral(" (") + detail + u')';
}

KeyValueBox::OpenResult KeyValueBox::open(const Options& options, const QByteArray& key)
{
    OpenResult result;
    if (key.size() != BoxCipher::KeySize) {
        result.error = QStringLiteral("the box key has %1 bytes, 32 expected").arg(key.size());
        return result;
    }
    if (options.folder.isEmpty() || !makePrivateFolder(options.folder)) {
        result.error =
            withStorageCause(options.folder, QStringLiteral("cannot create the private data folder \"%1\"").arg(options.folder));
        return result;
    }
    const QString path = options.folder + u'/' + fileName(options.name);
    // Opens are taken one at a time across processes. Deciding that the file is missing, empty
    // or unreadable, moving it aside and starting a fresh box are one step: a second start that
    // looked at the file before the first one moved it would otherwise move aside the fresh box
    // the first one is already writing to, and with it everything that start saved.
    const FileLock opening = FileLock::acquire(path + QStringLiteral(".open-lock"), kOpenLockWait);
    if (!opening.held()) {
        result.error = withStorageCause(options.folder, QStringLiteral("cannot lock the box: ") + opening.error);
        return result;
    }

    if (options.expectExisting) {
        // The key outlived the file: what the box held is gone, and the user must hear it rather
        // than find a fresh start in its place. An empty file goes aside like a damaged one.
        const QFileInfo file(path);
        const QFileInfo wal(path + QStringLiteral("-wal"));
        if (!file.exists())
            result.missing = true;
        else if (file.isFile() && file.size() == 0 && (!wal.exists() || wal.size() == 0))
            result.movedAside +=
                moveAside(options.folder, options.name, QStringLiteral("the box file is empty"), options.keepAside);
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<KeyValueBox> box(new KeyValueBox);
        box->m_path = path;
        box->m_cipher = std::make_unique<BoxCipher>(key);
        QString why;
        if (!makePrivateFile(path, &why)) {
            result.error =
                withStorageCause(options.folder, QStringLiteral("cannot create the box file \"%1\": %2").arg(path, why));
            return result;
        }
        QString detail;
        OpenOutcome outcome = OpenOutcome::Ok;
        bool plainRowsLeft = false;
        // A box is used only from the thread that opened it (its entries and queue are not guarded
        // either), so SQLite's own lock around every call of the connection would guard nothing;
        // an opening makes several calls for each record it reads.
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &box->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(box->m_db, options.busyLimitMs);
            sqlite3_extended_result_codes(box->m_db, 1);
            rc = exec(box->m_db, "PRAGMA journal_mode=WAL");
            if (rc == SQLITE_OK)
                rc = exec(box->m_db, "PRAGMA synchronous=FULL");
        }
        // A file that already has the box's tables (every opening but the first) needs no write
        // transaction to make them, and its key check is only read.
        bool inTransaction = rc == SQLITE_OK && !hasBoxTables(box->m_db);
        if (inTransaction) {
            rc = exec(box->m_db,
                      "BEGIN IMMEDIATE;"
                      "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, nonce BLOB NOT NULL,"
                      " data BLOB NOT NULL);"
                      "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                      " nonce BLOB NOT NULL, data BLOB NOT NULL) WITHOUT ROWID;"
                      "CREATE TABLE IF NOT EXISTS records(id BLOB PRIMARY KEY, kind INTEGER NOT NULL,"
                      " nonce BLOB NOT NULL, data BLOB NOT NULL) WITHOUT ROWID;");
        }
        if (rc != SQLITE_OK) {
            outcome = isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
            detail = sqliteError(box->m_db, rc);
        } else {
            // The key check: written once when the box is new, verified on every open.
            Statement check(box->m_db, "SELECT nonce, data, EXISTS(SELECT 1 FROM entries) FROM meta WHERE name = 'keycheck'");
            rc = check.ok() ? check.step() : check.rc();
            if (rc == SQLITE_DONE && !inTransaction) {
                // Tables without a key check: whether to write one is decided under the write
                // lock, as for a new file.
                check.reset();
                rc = exec(box->m_db, "BEGIN IMMEDIATE");
                inTransaction = rc == SQLITE_OK;
                if (inTransaction)
                    rc = check.step();
            }
            if (rc == SQLITE_ROW) {
                plainRowsLeft = sqlite3_column_int(check.get(), 2) != 0;
                if (!box->m_cipher->open(blob(check.get(), 0), blob(check.get(), 1), kKeyCheckAad)) {
                    outcome = OpenOutcome::WrongKey;
                    detail = QStringLiteral("the box key does not open this box");
                }
            } else if (rc == SQLITE_DONE) {
                Statement any(box->m_db, "SELECT 1 FROM entries UNION ALL SELECT 1 FROM records LIMIT 1");
                const int anyRc = any.ok() ? any.step() : any.rc();
                if (anyRc == SQLITE_ROW) {
                    outcome = OpenOutcome::Damaged;
                    detail = QStringLiteral("records without a key check");
                } else if (anyRc != SQLITE_DONE) {
                    outcome = isDamage(anyRc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
                    detail = sqliteError(box->m_db, anyRc);
                } else {
                    auto sealed = box->m_cipher->seal(kKeyCheckPlain, kKeyCheckAad);
                    Statement insert(box->m_db, "INSERT INTO meta(name, nonce, data) VALUES('keycheck', ?, ?)");
                    if (!sealed || !insert.ok()) {
                        outcome = OpenOutcome::Failed;
                        detail = QStringLiteral("cannot write the key check");
                    } else {
                        insert.bindBlob(1, sealed->nonce);
                        insert.bindBlob(2, sealed->data);
                        if (insert.step() != SQLITE_DONE) {
                            outcome = OpenOutcome::Failed;
                            detail = sqliteError(box->m_db, insert.rc());
                        }
                    }
                }
            } else {
                outcome = isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
                detail = sqliteError(box->m_db, rc);
            }
            if (inTransaction && outcome == OpenOutcome::Ok) {
                rc = exec(box->m_db, "COMMIT");
                if (rc != SQLITE_OK) {
                    outcome = isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
                    detail = sqliteError(box->m_db, rc);
                }
            } else if (inTransaction) {
                exec(box->m_db, "ROLLBACK");
            }
        }
        if (outcome == OpenOutcome::Ok) {
            QStringList& dropped = result.dropped;
            dropped.clear();
            rc = box->loadAll(&dropped, plainRowsLeft);
            if (rc != SQLITE_OK) {
                outcome = isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
                detail = sqliteError(box->m_db, rc);
            }
        }
        if (outcome == OpenOutcome::Ok) {
            box->m_seenDataVersion = box->dataVersion().value_or(-1);
            box->m_context = std::make_unique<QObject>();
            if (auto* app = QCoreApplication::instance()) {
                KeyValueBox* raw = box.get();
                QObject::connect(app, &QCoreApplication::aboutToQuit, raw->m_context.get(), [raw] { raw->commitNow(); });
            }
            if (box->hasPendingWrites()) // rows under plain names that could not be moved yet
                box->scheduleCommit();
            result.box = std::move(box);
            return result;
        }
        if (outcome == OpenOutcome::Failed || attempt == 1) {
            result.error = withStorageCause(options.folder, QStringLiteral("cannot open the box: %1").arg(detail));
            return result;
        }
        // Unreadable with this key, or damaged: keep it aside, then start a fresh box.
        box.reset(); // closes the connection before the files move
        result.movedAside += moveAside(options.folder, options.name, detail, options.keepAside);
    }
    result.error = QStringLiteral("cannot open the box");
    return result;
}

KeyValueBox::~KeyValueBox()
{
    if (m_db) {
        commitNow();
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_delete);
        sqlite3_close_v2(m_db);
    }
}

sqlite3_stmt* KeyValueBox::prepared(sqlite3_stmt*& slot, const char* sql)
{
    if (!slot && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) != SQLITE_OK) {
        sqlite3_finalize(slot);
        slot = nullptr;
    }
    return slot;
}

KeyValueBox::RowId KeyValueBox::idOf(const QString& key)
{
    if (auto held = m_entries.find(key); held != m_entries.end() && !held->second.id.isEmpty())
        return held->second.id;
    return RowId(m_cipher->nameDigest(key.toUtf8()));
}

// Reads every record and moves rows under plain names to digests, all in one transaction, so two
// processes opening the same file at once never both move a row, nor one read a half-moved file.
int KeyValueBox::loadAll(QStringList* dropped, bool readPlainRows)
{
    static_assert(RowVersion::Size == BoxCipher::NonceSize, "an entry holds its row's nonce in place");
    static_assert(RowId::Size == BoxCipher::DigestSize, "an entry holds its row id in place");
    int rc = exec(m_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return rc;
    const auto fail = [this](int code) {
        exec(m_db, "ROLLBACK");
        return code;
    };

    // Rows under plain names, from files written before names were hidden.
    std::vector<std::pair<QString, BoxValue>> plainRows;
    QStringList unreadablePlain;
    if (readPlainRows) {
        Statement select(m_db, "SELECT key, kind, nonce, data FROM entries");
        if (!select.ok())
            return fail(select.rc());
        while ((rc = select.step()) == SQLITE_ROW) {
            const QString key = columnText(select.get(), 0);
            const int kind = sqlite3_column_int(select.get(), 1);
            auto plain = m_cipher->open(blob(select.get(), 2), blob(select.get(), 3), associatedData(key, BoxValueKind(kind)));
            auto value = plain ? decodeValue(kind, *plain) : std::nullopt;
            if (value)
                plainRows.emplace_back(key, std::move(*value));
            else
                unreadablePlain.append(key);
        }
        if (rc != SQLITE_DONE)
            return fail(rc);
    }

    std::vector<QByteArray> unreadable;
    {
        Statement select(m_db, "SELECT id, kind, nonce, data FROM records");
        if (!select.ok())
            return fail(select.rc());
        RecordBuffers buffers;
        while ((rc = select.step()) == SQLITE_ROW) {
            const QByteArrayView id = blobView(select.get(), 0);
            const QByteArrayView nonce = blobView(select.get(), 2);
            auto record =
                openRecord(*m_cipher, id, sqlite3_column_int(select.get(), 1), nonce, blobView(select.get(), 3), buffers);
            if (!record) {
                unreadable.push_back(id.toByteArray());
                continue;
            }
            m_entries.insert_or_assign(std::move(record->name), Entry{std::move(record->value), RowVersion(nonce), RowId(id)});
        }
        if (rc != SQLITE_DONE)
            return fail(rc);
    }

    // What could not be read is dropped alone; the rest of the file stays. The statements below
    // are made only when they have rows to write: an opening mostly has none.
    bool written = true;
    if (!unreadablePlain.isEmpty()) {
        Statement delPlain(m_db, "DELETE FROM entries WHERE key = ?");
        for (const QString& key : std::as_const(unreadablePlain)) {
            qCWarning(lcStorage).noquote() << "[HiveService] dropped a record that failed authentication, key:" << key;
            dropped->append(key);
            delPlain.bindText(1, key);
            written = delPlain.step() == SQLITE_DONE && written;
            delPlain.reset();
        }
    }
    if (!unreadable.empty()) {
        Statement delRecord(m_db, "DELETE FROM records WHERE id = ?");
        for (const QByteArray& id : unreadable) {
            qCWarning(lcStorage).noquote() << "[HiveService] dropped a record that failed authentication:" << unnamedRecord(id);
            dropped->append(unnamedRecord(id));
            delRecord.bindBlob(1, id);
            written = delRecord.step() == SQLITE_DONE && written;
            delRecord.reset();
        }
    }

    // Each plain row goes under its digest, unless a row of digests already holds the name: that
    // one was written later, by a build that hides names.
    std::vector<std::pair<QString, BoxValue>> moving;
    for (auto& [key, value] : plainRows)
        if (!m_entries.count(key))
            moving.emplace_back(key, std::move(value));
    if (!moving.empty()) {
        Statement insert(m_db, "INSERT OR REPLACE INTO records(id, kind, nonce, data) VALUES(?, ?, ?, ?)");
        for (const auto& [key, value] : moving) {
            const RowId id = idOf(key);
            const BoxValueKind kind = kindOf(value);
            auto sealed = id.isEmpty()
                ? std::nullopt
                : m_cipher->seal(encodeRecord(key.toUtf8(), value), recordAssociatedData(id.view(), int(kind)));
            if (!sealed) {
                written = false;
                break;
            }
            insert.bindBlob(1, id.toByteArray());
            sqlite3_bind_int(insert.get(), 2, int(kind));
            insert.bindBlob(3, sealed->nonce);
            insert.bindBlob(4, sealed->data);
            if (insert.step() != SQLITE_DONE) {
                written = false;
                break;
            }
            insert.reset();
            m_entries[key] = Entry{value, RowVersion(sealed->nonce), id};
        }
    }
    if (written && !plainRows.empty())
        written = exec(m_db, "DELETE FROM entries") == SQLITE_OK;
    if (written && exec(m_db, "COMMIT") == SQLITE_OK)
        return SQLITE_OK;

    // The move could not be committed (a full disk, say): the plain rows stay on disk as they
    // were, their values are held, and the next commit that goes through moves them.
    exec(m_db, "ROLLBACK");
    qCWarning(lcStorage).noquote() << "[HiveService] could not move" << moving.size()
                                   << "records to hidden names yet; they stay as they are";
    for (auto& [key, value] : moving) {
        Entry& entry = m_entries[key];
        entry = Entry{value, {}, idOf(key)};
        m_pending.push_back(PendingWrite{key, entry.id, std::move(value), &entry, {}});
    }
    m_plainRowsLeft = !plainRows.empty();
    return SQLITE_OK;
}

std::optional<BoxValue> KeyValueBox::value(const QString& key) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second.value;
}

std::vector<std::pair<QString, BoxValue>> KeyValueBox::all() const
{
    std::vector<std::pair<QString, BoxValue>> out;
    out.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries)
        out.emplace_back(key, entry.value);
    return out;
}

void KeyValueBox::put(const QString& key, BoxValue value)
{
    auto [held, added] = m_entries.try_emplace(key);
    // Writing what is already held (committed or queued) would only cost a synced commit.
    if (!added && held->second.value == value)
        return;
    held->second.value = value;
    if (held->second.id.isEmpty())
        held->second.id = idOf(key);
    m_pending.push_back(PendingWrite{key, held->second.id, std::move(value), &held->second, {}});
    scheduleCommit();
}

void KeyValueBox::remove(const QString& key)
{
    const RowId id = idOf(key);
    if (auto held = m_entries.find(key); held != m_entries.end()) {
        for (PendingWrite& write : m_pending)
            if (write.entry == &held->second)
                write.entry = nullptr;
        m_entries.erase(held);
    }
    m_pending.push_back(PendingWrite{key, id, std::nullopt, nullptr, {}});
    scheduleCommit();
}

void KeyValueBox::scheduleCommit()
{
    if (m_commitScheduled || !m_context)
        return;
    m_commitScheduled = true;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this] {
            m_commitScheduled = false;
            commitNow();
        },
        Qt::QueuedConnection);
}

bool KeyValueBox::commitNow()
{
    if (m_pending.empty())
        return true;
    int rc = exec(m_db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        QByteArray keyUtf8;
        QByteArray aad;
        for (PendingWrite& write : m_pending) {
            if (write.id.isEmpty()) {
                rc = SQLITE_ERROR; // the digest could not be computed
                break;
            }
            keyUtf8 = write.key.toUtf8();
            sqlite3_stmt* st = write.value
                ? prepared(m_upsert, "INSERT OR REPLACE INTO records(id, kind, nonce, data) VALUES(?, ?, ?, ?)")
                : prepared(m_delete, "DELETE FROM records WHERE id = ?");
            if (!st) {
                rc = sqlite3_errcode(m_db);
                break;
            }
            const QByteArrayView id = write.id.view();
            sqlite3_bind_blob(st, 1, id.data(), int(id.size()), SQLITE_TRANSIENT);
            if (write.value) {
                const BoxValueKind kind = kindOf(*write.value);
                fillRecordAssociatedData(aad, id, kind);
                auto sealed = m_cipher->seal(encodeRecord(keyUtf8, *write.value), aad);
                if (!sealed) {
                    rc = SQLITE_ERROR;
                    break;
                }
                sqlite3_bind_int(st, 2, int(kind));
                sqlite3_bind_blob(st, 3, sealed->nonce.constData(), int(sealed->nonce.size()), SQLITE_TRANSIENT);
                sqlite3_bind_blob(st, 4, sealed->data.constData(), int(sealed->data.size()), SQLITE_TRANSIENT);
                write.sealedNonce = std::move(sealed->nonce);
            }
            const int stepRc = sqlite3_step(st);
            sqlite3_reset(st);
            if (stepRc != SQLITE_DONE) {
                rc = stepRc;
                break;
            }
        }
        // Rows under plain names that the open could not move: every one of them is among the
        // writes queued since, so they all go with this commit.
        if (rc == SQLITE_OK && m_plainRowsLeft)
            rc = exec(m_db, "DELETE FROM entries");
    }
    if (rc == SQLITE_OK)
        rc = exec(m_db, "COMMIT");
    if (rc != SQLITE_OK) {
        const QString why = sqliteError(m_db, rc);
        exec(m_db, "ROLLBACK");
        if (!m_failing)
            qCWarning(lcStorage).noquote() << "[HiveService] commit failed, will retry:" << why;
        if (m_context && !m_retryScheduled) {
            m_retryScheduled = true;
            fw::Clock::instance().singleShot(kRetryDelay, m_context.get(), [this] {
                m_retryScheduled = false;
                commitNow();
            });
        }
        setFailing(true);
        return false;
    }
    // In issue order, so the last write of a key leaves its nonce.
    for (PendingWrite& write : m_pending)
        if (write.entry)
            write.entry->version = RowVersion(write.sealedNonce);
    m_pending.clear();
    m_plainRowsLeft = false;
    setFailing(false);
    return true;
}

void KeyValueBox::setFailing(bool failing)
{
    if (m_failing == failing)
        return;
    m_failing = failing;
    if (!failing)
        qCWarning(lcStorage).noquote() << "[HiveService] commits go through again";
    if (onFailingChanged)
        onFailingChanged(failing);
}

QCoro::Task<bool> KeyValueBox::flush()
{
    co_return commitNow();
}

std::optional<qint64> KeyValueBox::dataVersion() const
{
    Statement st(m_db, "PRAGMA data_version");
    if (!st.ok() || st.step() != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(st.get(), 0);
}

int KeyValueBox::reload()
{
    const auto version = dataVersion();
    if (!version || *version == m_seenDataVersion)
        return 0;
    QSet<QString> pendingKeys;
    for (const PendingWrite& write : m_pending)
        pendingKeys.insert(write.key);
    // The names of the rows this box holds, by row id. Made here rather than kept beside the
    // entries: only a look at others' commits needs it, and an opening would otherwise index
    // every record twice.
    QHash<QByteArray, QString> names;
    names.reserve(qsizetype(m_entries.size()));
    for (const auto& [name, entry] : m_entries)
        if (!entry.id.isEmpty())
            names.insert(entry.id.toByteArray(), name);

    Statement select(m_db, "SELECT id, kind, nonce, data FROM records");
    if (!select.ok())
        return 0;
    QSet<QString> onDisk;
    int changed = 0;
    int rc;
    RecordBuffers buffers;
    while ((rc = select.step()) == SQLITE_ROW) {
        const QByteArray id = blob(select.get(), 0);
        const QByteArray nonce = blob(select.get(), 2);
        // A row already known by its id and unchanged (or about to be overwritten here) is not
        // opened again.
        const auto known = names.constFind(id);
        if (known != names.cend()) {
            const auto current = m_entries.find(*known);
            if (pendingKeys.contains(*known) || (current != m_entries.end() && current->second.version.matches(nonce))) {
                onDisk.insert(*known);
                continue;
            }
        }
        auto record = openRecord(*m_cipher, id, sqlite3_column_int(select.get(), 1), nonce, blobView(select.get(), 3), buffers);
        if (!record) {
            qCWarning(lcStorage).noquote() << "[HiveService] ignored a record that failed authentication:" << unnamedRecord(id);
            if (known != names.cend() && !pendingKeys.contains(*known) && m_entries.erase(*known))
                ++changed;
            continue;
        }
        onDisk.insert(record->name);
        if (pendingKeys.contains(record->name))
            continue;
        m_entries[record->name] = Entry{std::move(record->value), RowVersion(nonce), RowId(id)};
        ++changed;
    }
    if (rc != SQLITE_DONE)
        return changed; // try again on the next look
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!onDisk.contains(it->first) && !pendingKeys.contains(it->first) && !it->second.version.isEmpty()) {
            it = m_entries.erase(it);
            ++changed;
        } else {
            ++it;
        }
    }
    m_seenDataVersion = *version;
    return changed;
}

} // namespace storage
