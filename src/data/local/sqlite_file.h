// The pieces every SQLite file of ours shares: a prepared statement that finalises itself, and
// opening a file in a private folder so that a damaged file is kept aside (never deleted) and a
// fresh one takes its place.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite_file {

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    void bindText(int index, const QString& text);
    void bindInt(int index, int64_t value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Whether the statement ran to its end without error (for statements that return no rows).
    bool run() { return step() == 101 /* SQLITE_DONE */; }
    QString text(int column) const;
    int64_t integer(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Whether a result code says the file is not a readable database.
bool isDamage(int rc);

// Moves the file and its companions to "<file>.damaged-<UTC time>" (never overwriting one kept
// before); the path it went to, or nothing when it could not be moved.
std::optional<QString> moveAside(const QString& path);

// Creates the folder owner-only (0700), or narrows an existing one.
bool makePrivateFolder(const QString& folder);

struct Opened {
    sqlite3* db = nullptr; // owned by the caller (sqlite3_close_v2); null on failure
    QString error;         // why it failed
    QString movedAsideTo;  // set when a damaged file was kept aside
    // Whether every page was checked at this opening (a new file counts as checked); false when
    // only its header, its schema and the tables of waiting work were read.
    bool checked = false;
};

// When openPrivate reads every page of a file.
enum class WholeCheck {
    // Unless the file is exactly as closeMarked left it (same file, size and change time, no
    // transaction in its log).
    UnlessClosedCleanly,
    // Never: the caller checks it later, beside the program (its pages are too many to read
    // before the first window).
    Later,
};

// Opens or creates `path` (0600), checks it before anything is written, then lets `prepare` make
// its tables (an SQLite result code). A damaged file is moved aside once and a fresh one made.
// Every opening reads the header and the schema, and checks each table of `waitingTables` whole
// with its indexes (integrity_check of that table: a page of it damaged so that it reads as empty
// still disagrees with its indexes), so the work waiting in them is never read from a damaged
// page; those tables are small, so this costs little whatever else the file holds. Every page is
// read as `whole` says. Opening removes the mark of a clean close, so after a crash the next
// opening does not take the file as unchanged.
Opened openPrivate(const QString& path, const std::function<int(sqlite3*)>& prepare,
                   const std::vector<const char*>& waitingTables = {}, WholeCheck whole = WholeCheck::UnlessClosedCleanly);
// Closes `db`, the connection to `path` opened by openPrivate, and marks the file as closed
// cleanly (a small note beside it, owner-only); false when the close left a transaction in the
// log or could not be marked, so the next opening checks every page.
bool closeMarked(sqlite3* db, const QString& path);

// A damaged file opened read-only to read its rows out; the damaged file itself is never changed.
// Two kinds of damage make every statement fail although the rows are intact, so their rows are
// read from a copy beside it instead (it goes when this closes):
// - a file cut short (its header counts more pages than it holds): the copy is padded to the
//   size the header gives;
// - a file whose first 100 bytes (the header) are damaged: the copy takes a header rebuilt from
//   what every file of ours has (UTF-8, no reserved bytes, the size of its pages found by trying
//   each one SQLite allows, its page count from its length), as SQLite's own recovery does. What
//   the header alone kept (the list of free pages, the schema version number) is not needed to
//   read the rows.
// A file's write-ahead log is merged into a copy first, so the rows committed to it are read too.
class SalvageSource {
public:
    explicit SalvageSource(const QString& path);
    ~SalvageSource();
    SalvageSource(const SalvageSource&) = delete;
    SalvageSource& operator=(const SalvageSource&) = delete;
    sqlite3* db() const { return m_db; } // null when it cannot be opened
    // Whether the rows are read through a rebuilt header.
    bool headerRestored() const { return m_headerRestored; }
    // A file whose bytes are the pages read (its log merged in), to read them one by one.
    QString pagesFile() const { return m_pages; }

private:
    bool copyBeside(const QString& path, const QString& suffix);
    void restoreHeader(const QString& path);
    // A copy of the file with its write-ahead log merged in (m_merged).
    bool mergeLog(const QString& path);

    sqlite3* m_db = nullptr;
    QString m_copy;
    QString m_merged;
    QString m_pages;
    bool m_headerRestored = false;
};

// Copies every row of `table` that still reads from `from` into `into`, column by name (a file of
// an older schema lacks the later columns, which take their defaults). Where a damaged page stops
// the scan, the rows after it are looked up by row id, so only the rows on damaged pages are
// lost. The rows copied, and whether the whole table was read. `between`, when given, is called
// after every `kRowsBetween` rows copied (to commit what is copied so far, so that a long copy
// does not hold the file's write lock for long); when it answers false the copy stops there, as
// if the table ended, and does not count as whole.
constexpr int kRowsBetween = 500;
std::pair<int, bool> copyReadableRows(sqlite3* from, sqlite3* into, const char* table,
                                      const std::function<bool()>& between = {});
// The first column of the first row of `sql` as a number; -1 when it cannot be read.
int countIn(sqlite3* db, const char* sql);

// The number of waiting writes noted in the small file `notePath` beside a database, so that a
// database gone or emptied is told apart from a first start: -1 when nothing is noted.
int notedCount(const QString& notePath);
// Writes that number (atomically, owner-only); false when it could not be written.
bool noteCount(const QString& notePath, int count);
// The same for a note of several numbers, one a line (the first is the one notedCount reads);
// each that is not noted is -1.
std::vector<int> notedCounts(const QString& notePath, int howMany);
bool noteCounts(const QString& notePath, const std::vector<int>& counts);
// The whole text of such a note (empty when there is none), and writing it whole, the same way.
QByteArray noteText(const QString& notePath);
bool writeNote(const QString& notePath, const QByteArray& text);

} // namespace sqlite_file
