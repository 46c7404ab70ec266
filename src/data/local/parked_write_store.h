// ParkedWriteStore: the writes waiting for the connection, on disk, so a restart neither loses
// them nor sends one twice. One SQLite file (WAL) in a private folder (0700, file 0600); each
// row is a whole request (its credentials left out; they are added anew when it is sent) under
// its idempotency key, in the order it was parked.
//
// A row is "waiting" until it is being sent, "sending" while it is, removed once answered, and
// "failed" (kept, never resent by itself) when the answer was a failure; a send that did not
// reach the back end puts it back to waiting. A row found "sending" at start was cut off by the
// end of the program: it is sent again with the same key, which the back end takes as the same
// write.
//
// A file that is not a readable database (damaged, truncated, or something else under its name)
// or that was emptied is moved aside under a dated name, never deleted, a fresh one takes its
// place and the rows that still read are copied into it; a file that is gone while the folder's
// note ("parked_writes.db.waiting": how many rows it held) says rows waited in it counts too.
// `open` says so in its notice: the file kept aside, how many waiting writes were recovered and
// how many could not be.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

class ParkedWriteStore {
public:
    enum class State { Waiting = 0, Sending = 1, Failed = 3 };
    struct Row {
        int64_t seq = 0;
        QString idempotencyKey;
        QString request; // JSON text
        State state = State::Waiting;
        QString error; // why it failed, or why it still waits
        // Failed, and a later write to the same address went through since: never sent again.
        bool overtaken = false;
    };

    // Opens or creates `<folder>/parked_writes.db`; nothing (and `error`) when it cannot.
    // `notice`, when given, receives the text for the user when a damaged file was moved aside.
    static std::unique_ptr<ParkedWriteStore> open(const QString& folder, QString* error = nullptr, QString* notice = nullptr);
    ~ParkedWriteStore();

    // Parks a write; a key already parked goes back to waiting and keeps its place.
    std::optional<int64_t> park(const QString& idempotencyKey, const QString& request);
    bool markSending(int64_t seq);
    // Back to waiting, with the reason it did not go (empty: none).
    bool markWaiting(int64_t seq, const QString& error = {});
    bool markOvertaken(int64_t seq);
    bool markFailed(int64_t seq, const QString& error);
    bool remove(int64_t seq);

    // Waiting and sending rows, oldest first.
    std::vector<Row> unsent() const;
    std::vector<Row> failed() const;

private:
    ParkedWriteStore() = default;
    // Makes the table of a freshly opened file; the SQLite result code of the first step that failed.
    static int prepare(sqlite3* db);
    bool exec(const char* sql) const;
    std::vector<Row> select(const char* where) const;
    // Runs `sql` on the write `seq` (?1), with `text` as ?2 when given; true once it is done.
    bool onWrite(const char* sql, int64_t seq, const QString* text = nullptr);
    // Keeps the number of rows in the folder's note.
    void noteWaiting();

    sqlite3* m_db = nullptr;
    QString m_notePath;
    int m_noted = -1;
};
