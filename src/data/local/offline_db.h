// OfflineDb: the local object database "morvessa_offline" of the desktop offline mode: the queue
// of writes made while offline, cached list answers, and each business's point-of-sale catalogue
// with its sync state. One SQLite file in the per-user private data folder (folder 0700, file
// 0600; never the documents folder, which is often synced elsewhere), WAL with synchronous=FULL
// so a committed queue change survives a power cut, the schema versioned by `user_version`.
//
// The database is optional: the program opens it once at start-up (init) and holds it for the
// whole run; when it cannot be opened isReady() stays false for the run and every store keeps
// its data in the key-value box instead. Each store asks isReady() before each access.
//
// Every write goes through write(): one transaction, committed whole or rolled back whole.
// Reads are synchronous, on the UI thread.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

struct sqlite3;

class OfflineDb {
public:
    static inline const QString kName = QStringLiteral("morvessa_offline");
    // The schema version this program writes; older files are brought up to it step by step.
    static constexpr int kSchemaVersion = 1;

    // Opens (or creates) the database file in `folder`. Nothing, with `error` set, when it
    // cannot; a damaged file is moved aside (never deleted) and named in `movedAside`.
    static std::unique_ptr<OfflineDb> open(const QString& folder, QString* error = nullptr, QString* movedAside = nullptr);
    ~OfflineDb();
    OfflineDb(const OfflineDb&) = delete;
    OfflineDb& operator=(const OfflineDb&) = delete;

    // The program's one database. init opens it in `folder` on its first call; every later call
    // does nothing, whether the first one succeeded or not (a failed open is not retried until
    // the next start). Returns isReady().
    static bool init(const QString& folder);
    static bool isReady();
    static OfflineDb* instanceOrNull();
    // The open database; throws std::logic_error when there is none (a caller that did not ask
    // isReady() first is a programming error).
    static OfflineDb& resolve();
    // Makes the next init fail as if the file could not be opened (the seam of "not ready").
    static void forceUnavailableForTesting(bool unavailable);
    // Forgets the program's database so a test can init another one. Never called by the program.
    static void resetForTesting();

    sqlite3* handle() const { return m_db; }
    QString filePath() const { return m_path; }

    // Runs `work` inside one write transaction; commits when it returns true, rolls back when it
    // returns false or throws (the exception then goes on). True when committed.
    bool write(const std::function<bool(sqlite3*)>& work);
    // Runs one statement-free SQL text (no parameters); true on success.
    bool exec(const char* sql);

private:
    OfflineDb() = default;
    static int prepare(sqlite3* db);

    sqlite3* m_db = nullptr;
    QString m_path;
};
