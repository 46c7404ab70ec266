#include "data/local/offline_db.h"

#include "data/local/sqlite_file.h"
#include "data/local/sqlite_pages.h"
#include "framework/log.h"
#include "framework/signal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <iterator>
#include <utility>
#include <stdexcept>

namespace offline_db_detail {

// Schema steps, one per `user_version`: step i brings a file of version i to version i + 1.
// A step is never edited once released; a later change is a new step.
const char* const kSchemaSteps[] = {
    R"sql(
CREATE TABLE pos_product (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  cache_key     TEXT    NOT NULL UNIQUE,
  business_id   TEXT    NOT NULL,
  product_id    TEXT    NOT NULL,
  product_name  TEXT    NOT NULL DEFAULT '',
  display_name  TEXT    NOT NULL DEFAULT '',
  selling_price INTEGER NOT NULL DEFAULT 0,
  stock         INTEGER NOT NULL DEFAULT 0,
  category_id   TEXT    NOT NULL DEFAULT '',
  bar_code      TEXT    NOT NULL DEFAULT '',
  status        TEXT    NOT NULL DEFAULT '',
  payload_json  TEXT    NOT NULL DEFAULT '',
  updated_at_us INTEGER NOT NULL
);
CREATE INDEX pos_product_business ON pos_product(business_id);
CREATE INDEX pos_product_product  ON pos_product(product_id);
CREATE INDEX pos_product_category ON pos_product(category_id);
CREATE INDEX pos_product_barcode  ON pos_product(bar_code);
CREATE INDEX pos_product_name     ON pos_product(product_name COLLATE NOCASE);
CREATE INDEX pos_product_dname    ON pos_product(display_name COLLATE NOCASE);

CREATE TABLE pos_sync_meta (
  id                INTEGER PRIMARY KEY AUTOINCREMENT,
  business_id       TEXT    NOT NULL UNIQUE,
  catalog_watermark TEXT    NOT NULL DEFAULT '',
  payload_version   INTEGER NOT NULL,
  last_synced_at_us INTEGER NOT NULL
);

CREATE TABLE offline_sync_queue (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  item_id       TEXT    NOT NULL UNIQUE,
  queue_type    TEXT    NOT NULL CHECK (queue_type IN ('pending','failed')),
  entity        TEXT    NOT NULL DEFAULT '',
  operation     TEXT    NOT NULL DEFAULT 'update',
  payload_json  TEXT    NOT NULL DEFAULT '{}',
  created_at_ms INTEGER NOT NULL,
  retry_count   INTEGER NOT NULL DEFAULT 0,
  last_error    TEXT    NOT NULL DEFAULT '',
  seq           INTEGER NOT NULL,
  user_id       TEXT    NOT NULL DEFAULT '',
  business_id   TEXT    NOT NULL DEFAULT '',
  state         TEXT    NOT NULL DEFAULT 'queued' CHECK (state IN ('queued','in_flight'))
);
CREATE INDEX offline_sync_queue_type    ON offline_sync_queue(queue_type);
CREATE INDEX offline_sync_queue_entity  ON offline_sync_queue(entity);
CREATE INDEX offline_sync_queue_created ON offline_sync_queue(created_at_ms);
CREATE INDEX offline_sync_queue_seq     ON offline_sync_queue(queue_type, seq);

CREATE TABLE offline_api_cache (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  cache_key    TEXT    NOT NULL UNIQUE,
  cached_at_ms INTEGER NOT NULL,
  payload_json TEXT    NOT NULL
);
)sql",
    // The till's sales, each written before its first send, so that neither a crash nor an
    // unreachable back end loses one or places it twice (see PosSaleJournal).
    R"sql(
CREATE TABLE pos_sale_attempt (
  seq             INTEGER PRIMARY KEY AUTOINCREMENT,
  client_order_id TEXT    NOT NULL UNIQUE,
  business_id     TEXT    NOT NULL,
  user_id         TEXT    NOT NULL DEFAULT '',
  body            TEXT    NOT NULL,
  state           TEXT    NOT NULL CHECK (state IN ('sending','waiting','placed','refused')),
  order_id        TEXT    NOT NULL DEFAULT '',
  order_no        INTEGER NOT NULL DEFAULT 0,
  error           TEXT    NOT NULL DEFAULT '',
  created_at_ms   INTEGER NOT NULL,
  updated_at_ms   INTEGER NOT NULL
);
CREATE INDEX pos_sale_attempt_state ON pos_sale_attempt(state, seq);
)sql",
    // A failed write that a later write to the same address overtook: retrying it would put its
    // older data over the newer, across a restart too.
    R"sql(
ALTER TABLE offline_sync_queue ADD COLUMN overtaken INTEGER NOT NULL DEFAULT 0;
)sql",
    // A placed sale's total, and whether the cashier was told of it: a sale answered while the
    // program ended before its confirmation was shown is named at the next start. Sales placed
    // before this step count as told, so an upgrade does not repeat a week of sales.
    R"sql(
ALTER TABLE pos_sale_attempt ADD COLUMN total INTEGER NOT NULL DEFAULT 0;
ALTER TABLE pos_sale_attempt ADD COLUMN shown INTEGER NOT NULL DEFAULT 1;
)sql",
    // Each product's listing form beside its payload, so a catalogue screen opens without reading
    // every payload whole. Rows written before this step have none and are read as before.
    R"sql(
ALTER TABLE pos_product ADD COLUMN listing_json TEXT;
)sql",
};
static_assert(std::size(kSchemaSteps) == OfflineDb::kSchemaVersion);

// The tables in the order their rows are copied, waiting writes first.
const char* const kSalvaged[] = {"offline_sync_queue", "pos_sale_attempt", "offline_api_cache", "pos_sync_meta", "pos_product"};

// The tables of work waiting to reach the back end, checked whole at every opening: a sale or a
// change replayed, or noted beside the file, is read from pages known to be sound.
const std::vector<const char*> kWaitingTables{"pos_sale_attempt", "offline_sync_queue"};

using sqlite_file::copyReadableRows;
using sqlite_file::countIn;

const char* const kWaitingSales = "SELECT count(*) FROM pos_sale_attempt WHERE state <> 'placed'";
const char* const kWaitingChanges = "SELECT count(*) FROM offline_sync_queue";

// What the note beside the file says was waiting in it at its last commit: the sales not placed
// and the other changes (-1 each when not noted; a note of one number, the total alone, tells
// them apart from a first start but not from each other), then a line for each waiting sale.
struct Noted {
    int total = -1;
    int sales = -1;
    std::vector<OfflineDb::NotedSale> waiting;
    int changes() const { return total >= 0 && sales >= 0 && sales <= total ? total - sales : -1; }
};

QString notePath(const QString& path)
{
    return path + QStringLiteral(".waiting");
}

// "sale <local number> <rung at, ms> <total> <client order id, percent-encoded>"
QByteArray saleLine(const OfflineDb::NotedSale& sale)
{
    return "sale " + QByteArray::number(sale.localNo) + ' ' + QByteArray::number(sale.createdAtMs) + ' '
        + QByteArray::number(sale.total) + ' ' + sale.clientOrderId.toUtf8().toPercentEncoding() + '\n';
}

std::optional<OfflineDb::NotedSale> saleOfLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() != 5 || fields[0] != "sale")
        return std::nullopt;
    bool ok[3] = {};
    OfflineDb::NotedSale sale;
    sale.localNo = fields[1].toLongLong(&ok[0]);
    sale.createdAtMs = fields[2].toLongLong(&ok[1]);
    sale.total = fields[3].toLongLong(&ok[2]);
    sale.clientOrderId = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[4]));
    if (!ok[0] || !ok[1] || !ok[2] || sale.clientOrderId.isEmpty())
        return std::nullopt;
    return sale;
}

Noted notedWaiting(const QString& path)
{
    const std::vector<int> counts = sqlite_file::notedCounts(notePath(path), 2);
    Noted noted{counts[0], counts[1], {}};
    for (const QByteArray& line : sqlite_file::noteText(notePath(path)).split('\n')) {
        if (auto sale = saleOfLine(line))
            noted.waiting.push_back(std::move(*sale));
    }
    return noted;
}

// The sales the note names that `db` does not hold at all (a sale placed since is still there);
// all of them when it cannot be read.
std::vector<OfflineDb::NotedSale> notHeld(sqlite3* db, const std::vector<OfflineDb::NotedSale>& noted)
{
    std::vector<OfflineDb::NotedSale> missing;
    sqlite_file::Statement st(db, "SELECT count(*) FROM pos_sale_attempt WHERE client_order_id = ?1");
    for (const OfflineDb::NotedSale& sale : noted) {
        bool held = false;
        if (st) {
            st.bindText(1, sale.clientOrderId);
            held = st.step() == SQLITE_ROW && st.integer(0) > 0;
            sqlite3_reset(st.get());
        }
        if (!held)
            missing.push_back(sale);
    }
    return missing;
}

// Whether the file at `path` lacks a sale the note says was waiting in it: its log was cut or
// damaged after the note was written (SQLite drops the transactions from a damaged frame on,
// without an error). Read-only, so that the file and its log stay as they are.
bool lacksNotedSales(const QString& path, const Noted& noted)
{
    if (noted.waiting.empty() || !QFileInfo(path).exists() || QFileInfo(path).size() == 0)
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false; // not readable at all: the opening finds that damage itself
    }
    const bool readable = countIn(db, "SELECT count(*) FROM pos_sale_attempt") >= 0;
    const bool lacks = readable && !notHeld(db, noted.waiting).empty();
    sqlite3_close_v2(db);
    return lacks;
}

int userVersion(sqlite3* db)
{
    sqlite_file::Statement st(db, "PRAGMA user_version");
    return st.step() == SQLITE_ROW ? int(st.integer(0)) : -1;
}

// How many waiting rows could not be recovered: of those the old file still counts (its own rows;
// the note beside it is written just after each commit and may lag one behind), else of those
// the note says were there, the ones not brought over; -1 when neither is known, unless the table
// was read whole.
int lostOf(int inFile, int noted, int recovered, bool whole)
{
    const int before = inFile >= 0 ? inFile : noted;
    if (before < 0)
        return whole ? 0 : -1;
    return std::max(0, before - recovered);
}

// Opens `path` read-only as it is: SQLite reads its log beside it too. Null when it cannot.
sqlite3* openAsIs(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// The readable rows of `tables` of the file kept aside, into the fresh database, in one
// transaction: the waiting changes and sales first, each with its own key (a sale's client order
// id), so a sale recovered is looked up before it is sent and placed once. A table whose scan a
// damaged page stopped is read again from the leaf pages themselves. `asIs`: the file is read as
// it lies (its damage is known to be elsewhere, so no copy of it is made first), and read again
// the careful way when a table does not read whole after all.
OfflineDb::Damage salvage(sqlite3* fresh, const QString& asidePath, const Noted& noted,
                          const std::vector<const char*>& tables = {std::begin(kSalvaged), std::end(kSalvaged)},
                          bool asIs = false)
{
    OfflineDb::Damage d;
    d.keptAside = asidePath;
    std::optional<sqlite_file::SalvageSource> source;
    sqlite3* asIsDb = nullptr;
    sqlite3* old = nullptr;
    if (asIs) {
        asIsDb = openAsIs(asidePath);
        old = asIsDb;
    } else {
        source.emplace(asidePath);
        old = source->db();
        if (source->headerRestored())
            qCWarning(lcStorage).noquote() << "[OfflineDb] the header of" << asidePath
                                           << "is damaged: its rows are read under a rebuilt one";
    }
    // A file of the first schema has no sales: none were waiting in it.
    const int salesTable = old ? countIn(old, "SELECT count(*) FROM sqlite_master WHERE name = 'pos_sale_attempt'") : -1;
    const bool hasSales = salesTable != 0;
    const int salesInFile = salesTable > 0 ? countIn(old, kWaitingSales) : salesTable == 0 ? 0 : -1;
    const int changesInFile = old ? countIn(old, kWaitingChanges) : -1;
    bool salesWhole = !hasSales;
    bool changesWhole = false;
    std::vector<QString> partly;
    sqlite3_exec(fresh, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const char* table : tables) {
        if (!hasSales && std::strcmp(table, "pos_sale_attempt") == 0)
            continue;
        const bool whole = old && copyReadableRows(old, fresh, table).second;
        if (!whole)
            partly.push_back(QString::fromLatin1(table));
        if (std::strcmp(table, "offline_sync_queue") == 0)
            changesWhole = whole;
        else if (std::strcmp(table, "pos_sale_attempt") == 0)
            salesWhole = whole;
    }
    if (asIs) {
        sqlite3_close_v2(asIsDb);
        if (!partly.empty()) {
            sqlite3_exec(fresh, "ROLLBACK", nullptr, nullptr, nullptr);
            return salvage(fresh, asidePath, noted, tables, false);
        }
    } else if (!partly.empty() && !source->pagesFile().isEmpty()) {
        for (const auto& [table, rows] : sqlite_pages::copyLeafRows(source->pagesFile(), fresh, partly)) {
            if (rows > 0)
                qCWarning(lcStorage).noquote()
                    << "[OfflineDb]" << rows << "more rows of" << table << "read from the pages of" << asidePath;
        }
    }
    sqlite3_exec(fresh, "COMMIT", nullptr, nullptr, nullptr);
    d.salesRecovered = std::max(0, countIn(fresh, kWaitingSales));
    d.changesRecovered = std::max(0, countIn(fresh, kWaitingChanges));
    d.lostSales = notHeld(fresh, noted.waiting);
    d.salesLost = lostOf(salesInFile, noted.sales, d.salesRecovered, salesWhole);
    if (d.salesLost >= 0 || !d.lostSales.empty())
        d.salesLost = std::max(d.salesLost, int(d.lostSales.size()));
    d.changesLost = lostOf(changesInFile, noted.changes(), d.changesRecovered, changesWhole);
    return d;
}

// What a recovery while the program runs copies after the waiting work, in this order: the sync
// state of a catalogue after the catalogue itself, so that a copy cut short by the end of the
// program never leaves a sync state claiming rows that were not brought over (the next sync then
// reads the whole catalogue again).
const char* const kCopiedAfterwards[] = {"offline_api_cache", "pos_product", "pos_sync_meta"};

// Those tables of the file kept aside into the database at `path`, through a connection of its
// own, committed every few hundred rows, so that a write of the program to it waits no longer
// than one of those commits; `stop` ends the copy between two of them.
void copyAfterwards(const QString& path, const QString& asidePath, const std::atomic<bool>& stop)
{
    const sqlite_file::SalvageSource source(asidePath);
    sqlite3* old = source.db();
    sqlite3* into = nullptr;
    if (!old || sqlite3_open_v2(QFile::encodeName(path).constData(), &into, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(into);
        return;
    }
    sqlite3_busy_timeout(into, 5000);
    const auto exec = [into](const char* sql) { sqlite3_exec(into, sql, nullptr, nullptr, nullptr); };
    for (const char* table : kCopiedAfterwards) {
        if (stop)
            break;
        exec("BEGIN IMMEDIATE");
        const bool whole = copyReadableRows(old, into, table, [&] {
                               exec("COMMIT");
                               if (stop)
                                   return false;
                               exec("BEGIN IMMEDIATE");
                               return true;
                           }).second;
        if (!sqlite3_get_autocommit(into))
            exec("COMMIT");
        if (!whole && !stop && !source.pagesFile().isEmpty()) {
            exec("BEGIN IMMEDIATE");
            for (const auto& [name, rows] : sqlite_pages::copyLeafRows(source.pagesFile(), into, {QString::fromLatin1(table)})) {
                if (rows > 0)
                    qCWarning(lcStorage).noquote()
                        << "[OfflineDb]" << rows << "more rows of" << name << "read from the pages of" << asidePath;
            }
            exec("COMMIT");
        }
    }
    sqlite3_close_v2(into);
}

} // namespace offline_db_detail

using namespace offline_db_detail;

OfflineDb::Program& OfflineDb::program()
{
    static Program p;
    return p;
}

int OfflineDb::prepare(sqlite3* db)
{
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    const int version = userVersion(db);
    if (version < 0)
        return sqlite3_extended_errcode(db);
    // A file written by a newer program is left as it is: its tables may mean something else.
    if (version > kSchemaVersion)
        return SQLITE_CANTOPEN;
    if (version == kSchemaVersion)
        return SQLITE_OK;
    // The missing steps and the final version number commit together: a crash leaves the file
    // as it was or wholly upgraded, never half a step, and a new file costs one commit (one
    // flush to disk at the first start) instead of one per step.
    QByteArray sql("BEGIN IMMEDIATE;");
    for (int step = version; step < kSchemaVersion; ++step)
        sql += kSchemaSteps[step];
    sql += "PRAGMA user_version=" + QByteArray::number(kSchemaVersion) + ";COMMIT;";
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    return SQLITE_OK;
}

std::unique_ptr<OfflineDb> OfflineDb::open(const QString& folder, QString* error, QString* movedAside,
                                           std::optional<Damage>* damage)
{
    if (!sqlite_file::makePrivateFolder(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the private folder \"%1\"").arg(folder);
        return {};
    }
    const QString path = QDir(folder).filePath(kName + QStringLiteral(".db"));
    const Noted noted = notedWaiting(path);
    std::optional<Damage> found;
    // A file kept aside before it is opened, whose rows are then salvaged.
    QString aside;
    // A log of no more than its 32-byte header holds no transaction (a reader leaves one behind).
    constexpr qint64 kLogHeader = 32;
    const bool logLeft = QFileInfo(path + QStringLiteral("-wal")).size() > kLogHeader;
    if (QFileInfo(path).exists() && QFileInfo(path).size() == 0 && (noted.total >= 0 || logLeft)) {
        // An emptied file opens as a new database: kept aside like a damaged one, never reused;
        // what its log still holds is salvaged.
        aside = sqlite_file::moveAside(path).value_or(QString());
        found = Damage{aside, 0, noted.sales, 0, noted.changes(), noted.waiting};
    } else if (!QFileInfo(path).exists() && logLeft) {
        // The file is gone but its log stayed: SQLite would drop the log of a new file, so it is
        // kept aside (beside an empty file in the place of the one gone) and its rows salvaged.
        QFile empty(path);
        if (empty.open(QIODevice::WriteOnly)) {
            empty.close();
            aside = sqlite_file::moveAside(path).value_or(QString());
        }
        found = Damage{aside, 0, noted.sales, 0, noted.changes(), noted.waiting};
    } else if (!QFileInfo(path).exists() && noted.total > 0) {
        found = Damage{QString(), 0, noted.sales, 0, noted.changes(), noted.waiting};
    } else if (lacksNotedSales(path, noted)) {
        aside = sqlite_file::moveAside(path).value_or(QString());
        found = Damage{aside, 0, noted.sales, 0, noted.changes(), noted.waiting};
    }
    // The catalogue's pages are too many to read before the first window: they are checked beside
    // the program once it runs (init), after a crash as after a clean close.
    sqlite_file::Opened opened =
        sqlite_file::openPrivate(path, &OfflineDb::prepare, kWaitingTables, sqlite_file::WholeCheck::Later);
    if (movedAside)
        *movedAside = !opened.movedAsideTo.isEmpty() ? opened.movedAsideTo : aside;
    if (!opened.db) {
        if (error)
            *error = opened.error;
        return {};
    }
    std::unique_ptr<OfflineDb> db(new OfflineDb);
    db->m_db = opened.db;
    db->m_path = path;
    db->m_checkedAtOpen = opened.checked;
    if (!opened.movedAsideTo.isEmpty())
        found = salvage(opened.db, opened.movedAsideTo, noted);
    else if (!aside.isEmpty() && (QFileInfo(aside).size() > 0 || QFileInfo::exists(aside + QStringLiteral("-wal"))))
        found = salvage(opened.db, aside, noted);
    if (found)
        qCWarning(lcStorage).noquote() << "[OfflineDb]" << found->notice();
    if (damage)
        *damage = found;
    db->noteWaiting();
    return db;
}

std::optional<OfflineDb::Damage> OfflineDb::takeDamage()
{
    return std::exchange(program().damage, std::nullopt);
}

QString OfflineDb::Damage::notice() const
{
    const auto count = [](int n) { return n < 0 ? QStringLiteral("an unknown number") : QString::number(n); };
    QString text = QStringLiteral("The local database of this computer was damaged, emptied or removed. ");
    if (!keptAside.isEmpty())
        text += QStringLiteral("It was kept aside in \"%1\" and a new one was made. ").arg(keptAside);
    else
        text += QStringLiteral("A new one was made. ");
    text += QStringLiteral("Sales waiting to be placed: %1 recovered, %2 could not be recovered. ")
                .arg(salesRecovered)
                .arg(count(salesLost));
    text += QStringLiteral("Other changes waiting to be sent: %1 recovered, %2 could not be recovered.")
                .arg(changesRecovered)
                .arg(count(changesLost));
    // The sales recovered are placed once, as any waiting sale; those lost were never placed from
    // this computer, so the back end has no order for them.
    if (salesLost > 0)
        text +=
            QStringLiteral(" The sales that could not be recovered have not been placed with the back end: ring them up again.");
    else if (salesLost < 0)
        text +=
            QStringLiteral(" Sales that could not be recovered have not been placed with the back end: ring up again any sale "
                           "taken on this computer that is missing from the orders.");
    if (changesLost != 0)
        text += QStringLiteral(" The changes that could not be recovered have not been saved at the back end: make them again.");
    return text;
}

int OfflineDb::waitingCount() const
{
    sqlite_file::Statement st(m_db,
                              "SELECT (SELECT count(*) FROM offline_sync_queue) + "
                              "(SELECT count(*) FROM pos_sale_attempt WHERE state <> 'placed')");
    return st.step() == SQLITE_ROW ? int(st.integer(0)) : -1;
}

int OfflineDb::waitingSales() const
{
    return countIn(m_db, kWaitingSales);
}

void OfflineDb::noteWaiting()
{
    // A file found damaged is no source for the note: the note keeps naming what was waiting
    // when the file was last known sound, so a sale lost with it is still named.
    if (m_damageFound)
        return;
    const int total = waitingCount();
    const int sales = waitingSales();
    if (total < 0 || sales < 0)
        return;
    QByteArray text = QByteArray::number(total) + '\n' + QByteArray::number(sales) + '\n';
    sqlite_file::Statement st(m_db,
                              "SELECT client_order_id, seq, created_at_ms, total FROM pos_sale_attempt "
                              "WHERE state <> 'placed' ORDER BY seq");
    int rc = SQLITE_ROW;
    while ((rc = st.step()) == SQLITE_ROW)
        text += saleLine(NotedSale{st.text(0), st.integer(1), st.integer(2), st.integer(3)});
    // A list cut short by an error would drop the sales after it from the note.
    if (rc != SQLITE_DONE || text == m_noted)
        return;
    if (sqlite_file::writeNote(notePath(m_path), text))
        m_noted = text;
}

OfflineDb::~OfflineDb()
{
    stopPageCheck();
    m_copyStop = true;
    if (m_copier.joinable())
        m_copier.join();
    if (!m_db)
        return;
    // A file found damaged while the program ran is left unmarked: the next start checks it.
    if (m_damageFound)
        sqlite3_close_v2(m_db);
    else
        sqlite_file::closeMarked(m_db, m_path);
}

void OfflineDb::checkPagesInBackground(std::chrono::milliseconds delay)
{
    if (m_checker.joinable())
        return;
    m_checker = std::thread([this, delay] {
        sqlite3* db = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_checkerLock);
            m_checkerWake.wait_for(lock, delay, [this] { return m_checkerStopped || m_checkerHurried; });
            if (m_checkerStopped
                || sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                sqlite3_close_v2(db);
                return;
            }
            m_checkerDb = db;
        }
        sqlite3_busy_timeout(db, 5000);
        int rc = SQLITE_OK;
        QString verdict;
        {
            sqlite_file::Statement check(db, "PRAGMA quick_check");
            rc = check ? check.step() : sqlite3_errcode(db);
            if (rc == SQLITE_ROW)
                verdict = check.text(0);
        }
        {
            const std::lock_guard<std::mutex> lock(m_checkerLock);
            m_checkerDb = nullptr;
            sqlite3_close_v2(db);
        }
        // Stopped, or the file busy: nothing is known of its pages.
        if ((rc & 0xff) == SQLITE_INTERRUPT || (rc & 0xff) == SQLITE_BUSY)
            return;
        if ((rc == SQLITE_ROW && verdict != QLatin1String("ok")) || sqlite_file::isDamage(rc)) {
            m_damageFound = true;
            qCWarning(lcStorage).noquote() << "[OfflineDb] the check of" << m_path << "found damage:"
                                           << (verdict.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : verdict)
                                           << "- it is kept aside and what reads of it goes into a new file";
            // The connection belongs to the UI thread: the recovery runs there. A database that is
            // gone by then (or not the program's) leaves it to whoever holds it.
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [] { OfflineDb::recoverIfDamageFound(); }, Qt::QueuedConnection);
        }
    });
}

bool OfflineDb::waitForPageCheck()
{
    if (!m_checker.joinable())
        return m_damageFound;
    {
        const std::lock_guard<std::mutex> lock(m_checkerLock);
        m_checkerHurried = true;
    }
    m_checkerWake.notify_all();
    m_checker.join();
    return m_damageFound;
}

void OfflineDb::stopPageCheck()
{
    if (!m_checker.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_checkerLock);
        m_checkerStopped = true;
        if (m_checkerDb)
            sqlite3_interrupt(m_checkerDb);
    }
    m_checkerWake.notify_all();
    m_checker.join();
}

std::optional<OfflineDb::Damage> OfflineDb::recoverFoundDamage()
{
    if (!m_damageFound)
        return std::nullopt;
    stopPageCheck(); // it has ended: the flag is its last word
    finishRecovery(); // an earlier recovery's copy goes into the file that is now to be kept aside
    // The note was last written while the file was sound: it names what was waiting then.
    const Noted noted = notedWaiting(m_path);
    // The file is kept as the check found it: its log is not moved into it on the way out.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    const auto reopenDamaged = [this] {
        // Nothing better to write to: the file stays in use, its note unwritten and its close
        // unmarked, so the next start keeps it aside and recovers what reads.
        sqlite_file::Opened again = sqlite_file::openPrivate(m_path, &OfflineDb::prepare, {}, sqlite_file::WholeCheck::Later);
        m_db = again.db;
    };
    const std::optional<QString> aside = sqlite_file::moveAside(m_path);
    if (!aside) {
        qCWarning(lcStorage).noquote() << "[OfflineDb] the damaged file" << m_path << "cannot be moved aside";
        reopenDamaged();
        return std::nullopt;
    }
    sqlite_file::Opened opened =
        sqlite_file::openPrivate(m_path, &OfflineDb::prepare, kWaitingTables, sqlite_file::WholeCheck::Later);
    if (!opened.db) {
        qCWarning(lcStorage).noquote() << "[OfflineDb] no new file could take the place of" << m_path << ":" << opened.error;
        QFile::remove(m_path);
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::rename(*aside + QLatin1String(suffix), m_path + QLatin1String(suffix));
        reopenDamaged();
        return std::nullopt;
    }
    // The waiting work comes over at once, read from the file as it lies (its tables were found
    // sound at the opening), so the program goes on in a moment whatever the catalogue holds; the
    // rest follows on a thread of its own.
    Damage found = salvage(opened.db, *aside, noted, kWaitingTables, true);
    m_db = opened.db;
    m_copyStop = false;
    m_copier = std::thread([path = m_path, from = *aside, this] { copyAfterwards(path, from, m_copyStop); });
    m_checkedAtOpen = true;
    m_noted.clear();
    m_damageFound = false;
    {
        const std::lock_guard<std::mutex> lock(m_checkerLock);
        m_checkerStopped = false;
        m_checkerHurried = false;
    }
    qCWarning(lcStorage).noquote() << "[OfflineDb]" << found.notice();
    noteWaiting();
    return found;
}

void OfflineDb::finishRecovery()
{
    if (m_copier.joinable())
        m_copier.join();
}

namespace {
fw::Signal<>& damageFoundSignal()
{
    static fw::Signal<> signal;
    return signal;
}
} // namespace

fw::Subscription OfflineDb::whenDamageFound(std::function<void()> listener)
{
    return damageFoundSignal().connect(std::move(listener));
}

bool OfflineDb::recoverIfDamageFound()
{
    Program& p = program();
    if (!p.db)
        return false;
    std::optional<Damage> found = p.db->recoverFoundDamage();
    if (!found)
        return false;
    p.damage = std::move(found);
    damageFoundSignal().emit();
    return true;
}

namespace {
// How long after the opening the program's page check starts.
constexpr std::chrono::seconds kPageCheckDelay{5};
} // namespace

bool OfflineDb::init(const QString& folder)
{
    Program& p = program();
    if (p.attempted)
        return p.db != nullptr;
    p.attempted = true;
    QString error;
    QString aside;
    if (!p.forceUnavailable)
        p.db = open(folder, &error, &aside, &p.damage);
    else
        error = QStringLiteral("the database is switched off");
    if (!aside.isEmpty())
        qCWarning(lcStorage).noquote() << "[OfflineDb] damaged file moved aside to" << aside;
    if (p.db && !p.db->checkedAtOpen())
        p.db->checkPagesInBackground(kPageCheckDelay);
    if (p.db)
        qCDebug(lcStorage).noquote() << "[OfflineDb] opened" << kName << "in" << folder;
    else
        qCDebug(lcStorage).noquote() << "[OfflineDb] not available, offline data stays in the box:" << error;
    return p.db != nullptr;
}

bool OfflineDb::isReady()
{
    return program().db != nullptr;
}

OfflineDb& OfflineDb::resolve()
{
    if (!program().db)
        throw std::logic_error(
            "The local database is not available on this platform; use it only when OfflineDb::isReady() is true.");
    return *program().db;
}

bool OfflineDb::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool OfflineDb::write(const std::function<bool(sqlite3*)>& work)
{
    // Inside another write this one is a savepoint of it: its work is undone alone when it fails,
    // and lands only when the outer write commits.
    const bool nested = !sqlite3_get_autocommit(m_db);
    if (!exec(nested ? "SAVEPOINT nested_write" : "BEGIN IMMEDIATE"))
        return false;
    const auto undo = [this, nested] {
        if (!nested) {
            exec("ROLLBACK");
            return;
        }
        exec("ROLLBACK TO nested_write");
        exec("RELEASE nested_write");
    };
    bool ok = false;
    try {
        ok = work(m_db);
    } catch (...) {
        undo();
        throw;
    }
    if (ok && exec(nested ? "RELEASE nested_write" : "COMMIT")) {
        if (!nested)
            noteWaiting();
        return true;
    }
    undo();
    return false;
}
