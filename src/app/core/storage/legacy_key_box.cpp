/*
 * Reads or deletes one text in a small SQLite file, opening a fresh connection for each call. Both
 * operations check that the file exists, open it without the create flag and find the row by its
 * UTF-8 key. The read copies the value out before the statement is finalized, while the delete
 * first switches the journal and erase settings on the same connection, as they must be in force
 * when the row goes.
 */
#include "app/core/storage/legacy_key_box.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

namespace storage {

namespace {

// One connection on the legacy box, never creating the file.
class Connection {
public:
    Connection(const QString& path, int flags)
    {
        // SQLite can hand back a handle even when the open fails, so it is closed here; the null
        // left behind is what db() and exec() test.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        } else {
            sqlite3_busy_timeout(m_db, 5000);
        }
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* db() const { return m_db; }
    bool exec(const char* sql) { return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

QString LegacyKeyBox::filePath(const QString& folder)
{
    return folder + u'/' + kName + QStringLiteral(".box");
}

std::optional<QByteArray> LegacyKeyBox::read(const QString& folder, const QString& key)
{
    const QString path = filePath(folder);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    Connection connection(path, SQLITE_OPEN_READONLY);
    if (!connection.db())
        return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(connection.db(), "SELECT value FROM texts WHERE key = ?", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    const QByteArray name = key.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    std::optional<QByteArray> text;
    // A value stored as a blob or a number is treated like a missing entry, and so is an empty
    // text.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 0));
        const int size = sqlite3_column_bytes(st, 0);
        if (bytes && size > 0)
            text = QByteArray(bytes, size);
    }
    sqlite3_finalize(st);
    return text;
}

bool LegacyKeyBox::remove(const QString& folder, const QString& key)
{
    const QString path = filePath(folder);
    // With no file there is nothing to delete, which counts as success.
    if (!QFileInfo(path).isFile())
        return true;
    Connection connection(path, SQLITE_OPEN_READWRITE);
    // Out of WAL mode first (that folds and removes the log), then no journal file at all for the
    // delete itself, and freed bytes zeroed: the key is left in no page of any file.
    if (!connection.exec("PRAGMA journal_mode=DELETE") || !connection.exec("PRAGMA journal_mode=MEMORY") ||
        !connection.exec("PRAGMA secure_delete=ON"))
        return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(connection.db(), "DELETE FROM texts WHERE key = ?", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    const QByteArray name = key.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    // A DELETE that matches no row also ends in SQLITE_DONE, so removing an absent key gives true.
    const bool deleted = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return deleted;
}

} // namespace storage
