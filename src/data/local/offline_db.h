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

#include "framework/subscription.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

class OfflineDb {
public:
    static inline const QString kName = QStringLiteral("morvessa_offline");
    // The schema version this program writes; older files are brought up to it step by step.
    static constexpr int kSchemaVersion = 5;

    // What became of a database that was damaged, emptied or gone at start: the file kept aside
    // (empty when there was none to keep), and of the sales not yet placed and the other changes
    // waiting in it, how many were brought into the new one and how many could not be (-1: their
    // number is not known).
    // A sale waiting to be placed as the note beside the file keeps it: what names it to a
    // cashier (its local number, when it was rung, its total), and its client order id.
    struct NotedSale {
        QString clientOrderId;
        int64_t localNo = 0;
        int64_t createdAtMs = 0;
        int64_t total = 0;
        bool operator==(const NotedSale&) const = default;
    };
    struct Damage {
        QString keptAside;
        int salesRecovered = 0;
        int salesLost = 0;
        int changesRecovered = 0;
        int changesLost = 0;
        // Of the sales lost, those the note names, in the order they were rung (the shell lists
        // them under the notice, in the business's time and money).
        std::vector<NotedSale> lostSales;
        QString notice() const;
    };

    // Opens (or creates) the database file in `folder`. Nothing, with `error` set, when it
    // cannot. A damaged or emptied file is moved aside (never deleted) and named in `movedAside`;
    // its readable rows are copied into the fresh one. A file that is gone while the folder says
    // writes were waiting in it counts as damage too; `damage` then says what was recovered.
    static std::unique_ptr<OfflineDb> open(const QString& folder, QString* error = nullptr, QString* movedAside = nullptr,
                                           std::optional<Damage>* damage = nullptr);
    // The damage found by init, once, for the user's notice.
    static std::optional<Damage> takeDamage();
    ~OfflineDb();
    OfflineDb(const OfflineDb&) = delete;
    OfflineDb& operator=(const OfflineDb&) = delete;

    // The program's one database. init opens it in `folder` on its first call; every later call
    // does nothing, whether the first one succeeded or not (a failed open is not retried until
    // the next start). Returns isReady(). The opening reads the file's header and schema and
    // checks the tables of waiting work (the sales not placed, the queue of writes) whole, so the
    // start costs about the same whatever the catalogue holds and however the last run ended;
    // every page is then checked on a thread of its own while the program runs (when the file
    // was not made new at this start). Damage found there is told at once, as at a start: the
    // file is kept aside and what reads of it, the waiting work first, goes into a new one.
    static bool init(const QString& folder);
    static bool isReady();
    // Calls `listener` on the UI thread each time the check beside the program found the program's
    // database damaged and it was replaced (takeDamage then says what was recovered).
    static fw::Subscription whenDamageFound(std::function<void()> listener);
    // Replaces the program's database now when its check found damage: what the check's thread
    // asks of the UI thread once it has found it. Whether it did.
    static bool recoverIfDamageFound();
    // The open database; throws std::logic_error when there is none (a caller that did not ask
    // isReady() first is a programming error).
    static OfflineDb& resolve();

    sqlite3* handle() const { return m_db; }
    QString filePath() const { return m_path; }

    // Runs `work` inside one write transaction; commits when it returns true, rolls back when it
    // returns false or throws (the exception then goes on). True when committed. Called from the
    // work of another write it is part of that write: undone alone when it fails, committed (or
    // rolled back) with the outer one.
    bool write(const std::function<bool(sqlite3*)>& work);
    // Runs one statement-free SQL text (no parameters); true on success.
    bool exec(const char* sql);

    // Writes waiting in the database now: queued writes of both queues and sales not placed.
    int waitingCount() const;
    // Of those, the sales not placed.
    int waitingSales() const;

    // Whether every page was checked when the file was opened.
    bool checkedAtOpen() const { return m_checkedAtOpen; }
    // Checks every page on a thread of its own, through a read-only connection of its own, once
    // `delay` has passed (the start's first window is painted by then; reading a large file
    // beside it would slow its own reads from a cold disk). Damage found there stops the note of
    // waiting work from being written again from this file, and leaves the file unmarked at its
    // close; for the program's database the UI thread is asked to recover at once.
    void checkPagesInBackground(std::chrono::milliseconds delay);
    // Starts that check now if it still waits, and waits for it; true when it ran to its end and
    // found damage (false when none was started, it found none or it was stopped).
    bool waitForPageCheck();
    // When the check found damage: keeps the file aside, opens a new one in its place and brings
    // what reads of the old one into it, as a start does, on the calling thread (the one that
    // uses this database). The waiting work is brought over before it returns; the catalogue,
    // its sync state and the cached answers follow on a thread of their own (finishRecovery
    // waits for them; closing the database stops them). What became of the waiting work; nothing
    // when no damage was found.
    std::optional<Damage> recoverFoundDamage();
    void finishRecovery();

private:
    friend struct OfflineDbProbe; // forgets the database between tests, fails the next open
    // The program's one database and how its opening went.
    struct Program {
        std::unique_ptr<OfflineDb> db;
        bool attempted = false;
        bool forceUnavailable = false; // the next init fails as if the file could not be opened
        std::optional<Damage> damage;
    };
    static Program& program();

    OfflineDb() = default;
    static int prepare(sqlite3* db);
    // Keeps the number of waiting writes beside the file, so that a file gone or emptied is told
    // apart from a first start, and each waiting sale, so that one lost is named.
    void noteWaiting();

    // Stops a running page check at once and waits for its thread.
    void stopPageCheck();

    sqlite3* m_db = nullptr;
    QString m_path;
    QByteArray m_noted; // the note last written
    bool m_checkedAtOpen = false;
    std::thread m_checker;
    std::mutex m_checkerLock;       // guards m_checkerDb
    sqlite3* m_checkerDb = nullptr; // the check's connection while it is open
    bool m_checkerStopped = false;  // guarded too: set once the check is to stop
    bool m_checkerHurried = false;  // guarded too: set once the check is to start at once
    std::condition_variable m_checkerWake;
    std::atomic<bool> m_damageFound{false};
    std::thread m_copier; // the rest of a file recovered while running, after its waiting work
    std::atomic<bool> m_copyStop{false};
};
