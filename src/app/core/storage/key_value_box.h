// KeyValueBox: the encrypted key-value store behind HiveService.
//
// One SQLite file (WAL mode) in a private folder (0700, file 0600). Every record is sealed with
// AES-256-GCM under the box key, its name sealed with its value, and stored under a keyed digest
// of its name, so the file shows neither names nor values; the seal binds the record to that
// digest and its value kind. Records of files written before names were hidden (one row per plain
// name) are read as they are and moved to digests at the open, in the same transaction that
// deletes the plain rows; when that cannot be committed they stay, and are moved by the next
// commit that goes through. A record that fails authentication has no name to give any more: the
// open names it by the start of its digest. A key-check record tells a
// wrong key from a damaged file; either way the unreadable file is moved aside with a timestamp
// (the newest few kept) and a fresh box starts. A single record that fails authentication is
// dropped alone, and the open names it (OpenResult::dropped) so the user can be told. Opens run
// one at a time across processes (an flock on "<name>.box.open-lock" beside the file), so two
// starts never both judge the file and one move aside the fresh box the other began.
//
// Reads are served from memory and see every write at once. Writes are queued in issue order and
// committed together in one transaction on the next turn of the event loop; flush() commits at
// once and reports the outcome. Several processes may share the file: reload() picks up rows that
// others committed since the last look (cheap when nothing changed).
#pragma once

#include "app/core/storage/box_value.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct sqlite3;
struct sqlite3_stmt;

namespace storage {

class BoxCipher;

class KeyValueBox {
public:
    struct Options {
        QString folder; // private folder; created 0700 when missing
        QString name = QStringLiteral("app_secure_data");
        int keepAside = 3;      // unreadable files kept after moving aside
        int busyLimitMs = 5000; // how long a commit waits for another writer
        // A box was made before (its key is held): a missing or empty file is then damage, not a
        // first start.
        bool expectExisting = false;
    };
    struct OpenResult {
        std::unique_ptr<KeyValueBox> box; // empty on failure
        QString error;                    // why it failed (no key material); names a full or read-only disk
        QStringList movedAside;           // files moved aside while opening
        bool missing = false;             // expected, but there was no file: the box starts empty
        QStringList dropped;              // keys of records that could not be read and were dropped
        bool ok() const { return box != nullptr; }
    };

    // Opens or creates the box with a 32-byte key.
    static OpenResult open(const Options& options, const QByteArray& key);
    static QString fileName(const QString& name) { return name + QStringLiteral(".box"); }
    // Creates the folder 0700 when missing and narrows an existing one.
    static bool makePrivateFolder(const QString& folder);
    // A failure text led by the disk's own cause when it is one: the folder on a read-only disk,
    // read-only for this user, or on a full disk.
    static QString withStorageCause(const QString& folder, const QString& detail);

    ~KeyValueBox(); // commits what is still queued

    std::optional<BoxValue> value(const QString& key) const;
    bool contains(const QString& key) const { return m_entries.count(key) != 0; }
    // Every entry, in key order.
    std::vector<std::pair<QString, BoxValue>> all() const;

    void put(const QString& key, BoxValue value);
    void remove(const QString& key);

    // Commits the queued writes now; true when nothing is left queued.
    bool commitNow();
    QCoro::Task<bool> flush();
    bool hasPendingWrites() const { return !m_pending.empty(); }
    // Whether the last commit failed (it is retried until one goes through); the change is
    // also reported to `onFailingChanged`.
    bool failing() const { return m_failing; }
    std::function<void(bool)> onFailingChanged;

    // Reads rows that other processes committed since the last look. Keys with writes still
    // queued here keep their local value. Returns the number of keys changed in memory.
    int reload();

    QString filePath() const { return m_path; }
    // The box's cipher, for data of the program kept outside the box that must be sealed as well.
    const BoxCipher& cipher() const { return *m_cipher; }

private:
    // Bytes of a fixed size held in place: an entry's row nonce and row id. An opening stamps both
    // on every record it reads, and an allocation for each cost about as much as reading the
    // record.
    template <qsizetype N>
    class InlineBytes {
    public:
        static constexpr qsizetype Size = N;
        InlineBytes() = default;
        // Empty unless `bytes` has the size: no row the box wrote has another.
        explicit InlineBytes(QByteArrayView bytes)
        {
            if (bytes.size() == Size) {
                std::memcpy(m_bytes, bytes.data(), Size);
                m_set = true;
            }
        }
        bool isEmpty() const { return !m_set; }
        bool matches(QByteArrayView bytes) const
        {
            return m_set && bytes.size() == Size && std::memcmp(m_bytes, bytes.data(), Size) == 0;
        }
        QByteArrayView view() const { return m_set ? QByteArrayView(m_bytes, Size) : QByteArrayView(); }
        QByteArray toByteArray() const { return view().toByteArray(); }

    private:
        char m_bytes[Size] = {};
        bool m_set = false;
    };
    using RowVersion = InlineBytes<12>; // the cipher's nonce size (checked in the source)
    using RowId = InlineBytes<32>;      // the names' digest size (checked in the source)
    struct Entry {
        BoxValue value;
        RowVersion version; // nonce of the row on disk; empty until committed
        RowId id;           // the row id: the keyed digest of the name
    };
    struct PendingWrite {
        QString key;
        RowId id;
        std::optional<BoxValue> value; // nothing: remove
        // The entry the write updates, so a commit stamps its version without looking the key up
        // again; cleared when the entry is removed before the commit.
        Entry* entry = nullptr;
        QByteArray sealedNonce; // set while committing
    };

    // The order of QString's own operator< (UTF-16 code units, then length), compared in place:
    // an opening files every record under its name, and the library's out-of-line comparison
    // cost about as much as the descent through the tree.
    struct NameOrder {
        bool operator()(const QString& a, const QString& b) const noexcept
        {
            const QChar* pa = a.constData();
            const QChar* pb = b.constData();
            const qsizetype common = std::min(a.size(), b.size());
            for (qsizetype i = 0; i < common; ++i)
                if (pa[i] != pb[i])
                    return pa[i].unicode() < pb[i].unicode();
            return a.size() < b.size();
        }
    };

    KeyValueBox() = default;
    int loadAll(QStringList* dropped, bool readPlainRows); // an SQLite result code
    RowId idOf(const QString& key);
    void scheduleCommit();
    void setFailing(bool failing);
    std::optional<qint64> dataVersion() const;
    sqlite3_stmt* prepared(sqlite3_stmt*& slot, const char* sql);

    sqlite3* m_db = nullptr;
    // Prepared once per connection: commits come every turn of the event loop while data changes.
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    std::unique_ptr<BoxCipher> m_cipher;
    QString m_path;
    std::map<QString, Entry, NameOrder> m_entries;
    bool m_plainRowsLeft = false; // rows under plain names wait for the next commit
    std::vector<PendingWrite> m_pending;
    bool m_commitScheduled = false;
    bool m_failing = false;
    bool m_retryScheduled = false;
    qint64 m_seenDataVersion = -1;
    std::unique_ptr<QObject> m_context; // bounds the queued commit and the retry timer
};

} // namespace storage
