/*
 * Exercises the offline database on real SQLite files in temporary folders: opening and upgrading
 * them, setting damaged ones aside, nested writes, the sync queue, the response cache and the page
 * check that runs beside the program. The fixture opens one database per test, and the tests reach
 * it through the DAOs or, to see what is really stored, through SQL on its handle. The
 * OfflineDbProgram tests use the program-wide instance instead and reset the probe around their
 * work. The reopening tests share small helpers that end a run in different ways, closing the
 * database before they alter its file.
 */
#include "data/local/offline_api_cache_dao.h"
#include "data/local/offline_db.h"
#include "data/local/offline_sync_queue_dao.h"
#include "data/local/sqlite_file.h"
#include "offline/database_opening.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

int64_t pragma(OfflineDb& db, const char* name)
{
    sqlite_file::Statement st(db.handle(), (QByteArray("PRAGMA ") + name).constData());
    return st.step() == SQLITE_ROW ? st.integer(0) : -1;
}

QString pragmaText(OfflineDb& db, const char* name)
{
    sqlite_file::Statement st(db.handle(), (QByteArray("PRAGMA ") + name).constData());
    return st.step() == SQLITE_ROW ? st.text(0) : QString();
}

// SQLite answers table_info for a table that does not exist with no rows rather than an error, so
// an empty list means the table is missing. Field 1 of each row is the column's name.
QStringList columns(OfflineDb& db, const char* table)
{
    QStringList names;
    sqlite_file::Statement st(db.handle(), (QByteArray("PRAGMA table_info(") + table + ")").constData());
    while (st.step() == SQLITE_ROW)
        names << st.text(1);
    return names;
}

// Returns -1 when the count itself fails, for instance on a missing table, so that an expected 0
// really means an empty table.
int64_t countRows(OfflineDb& db, const char* table)
{
    sqlite_file::Statement st(db.handle(), (QByteArray("SELECT COUNT(*) FROM ") + table).constData());
    return st.step() == SQLITE_ROW ? st.integer(0) : -1;
}

// The id goes into the entity and the payload too, so a test can tell whose content a row holds.
// Records made without a time all share the time 0, which leaves their order to the queue and not
// to the clock.
OfflineSyncQueueRecord record(const QString& id, int64_t createdAtMs = 0, const QString& type = OfflineSyncQueueRecord::kPending)
{
    OfflineSyncQueueRecord r;
    r.itemId = id;
    r.queueType = type;
    r.entity = QStringLiteral("/collection/") + id;
    r.createdAtMs = createdAtMs;
    r.payloadJson = QStringLiteral(R"({"n":"%1"})").arg(id);
    return r;
}

QStringList ids(const std::vector<OfflineSyncQueueRecord>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.itemId;
    return out;
}

// The database goes into a subfolder that does not exist yet, so each opening here also has to
// create its folder. Tests may reset and reopen db; folder() leads back to the same file.
class OfflineDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = OfflineDb::open(folder());
        ASSERT_TRUE(db);
    }
    // The probe acts on static state, which the destruction of the fixture's own members would not
    // clear.
    void TearDown() override { OfflineDbProbe::reset(); }
    QString folder() const { return dir.path() + QStringLiteral("/data"); }

    QTemporaryDir dir;
    std::unique_ptr<OfflineDb> db;
};

TEST_F(OfflineDbTest, OpensPrivateDurableFileWithTheWholeSchema)
{
    const QFileInfo file(db->filePath());
    EXPECT_EQ(file.fileName(), QStringLiteral("morvessa_offline.db"));
    // Qt reports the owner's rights and the current user's rights as separate bits. The mask
    // 0x7077 drops the current user's (0x0700) and keeps those of owner, group and others, so an
    // exact match with owner bits alone proves that group and others have none.
    const auto ownerAndOthers = [](const QString& path) { return QFile::permissions(path) & QFileDevice::Permissions(0x7077); };
    EXPECT_EQ(ownerAndOthers(folder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ownerAndOthers(db->filePath()), QFile::ReadOwner | QFile::WriteOwner);
    // The journal mode is kept in the file, but synchronous belongs to the connection, so both are
    // read through the database's own handle; another connection would show its own value.
    EXPECT_EQ(pragmaText(*db, "journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(pragma(*db, "synchronous"), 2); // FULL
    EXPECT_EQ(pragma(*db, "user_version"), OfflineDb::kSchemaVersion);
    for (const char* table : {"pos_product", "pos_sync_meta", "offline_sync_queue", "offline_api_cache"})
        EXPECT_FALSE(columns(*db, table).isEmpty()) << table;
    const QStringList queue = columns(*db, "offline_sync_queue");
    for (const char* column : {"item_id", "queue_type", "seq", "user_id", "business_id", "state"})
        EXPECT_TRUE(queue.contains(QLatin1String(column))) << column;
}

TEST_F(OfflineDbTest, ReopeningKeepsDataAndDoesNotRerunTheSchema)
{
    OfflineSyncQueueDao(*db).enqueue(record(QStringLiteral("a")));
    // The first connection has to be closed before the second opening, or the test would show two
    // connections to one file and not a restart.
    db.reset();
    db = OfflineDb::open(folder());
    ASSERT_TRUE(db);
    EXPECT_EQ(ids(OfflineSyncQueueDao(*db).list(OfflineSyncQueueRecord::kPending)), QStringList{QStringLiteral("a")});
}

// A file left by an older program takes the steps it lacks on open and keeps what it holds:
// from the first version (no sales table, no overtaken mark), the second and the third (no
// sale totals, no mark of a sale told to the cashier), the fourth (no listing form of the
// till's products). A sale placed before the third step
// counts as told, so an upgrade does not name it again.
TEST_F(OfflineDbTest, AnOlderFileTakesTheMissingStepsAndKeepsItsRows)
{
    // An older file is made from a current one: undo takes away what the later steps added and the
    // version number is set back. A new schema step therefore needs its own removal added to every
    // row here, and a row for the version before it.
    const struct {
        const char* name;
        int version;
        const char* undo; // what the steps after `version` added, taken away again
        const char* goneTable;
        const char* goneColumn; // one of them, absent before the open
    } rows[] = {
        {"first", 1,
         "DROP TABLE pos_sale_attempt; ALTER TABLE offline_sync_queue DROP COLUMN overtaken; "
         "ALTER TABLE pos_product DROP COLUMN listing_json;",
         "offline_sync_queue", "overtaken"},
        {"second", 2,
         "ALTER TABLE offline_sync_queue DROP COLUMN overtaken; ALTER TABLE pos_sale_attempt DROP COLUMN total; "
         "ALTER TABLE pos_sale_attempt DROP COLUMN shown; ALTER TABLE pos_product DROP COLUMN listing_json;",
         "offline_sync_queue", "overtaken"},
        {"third", 3,
         "ALTER TABLE pos_sale_attempt DROP COLUMN total; ALTER TABLE pos_sale_attempt DROP COLUMN shown; "
         "ALTER TABLE pos_product DROP COLUMN listing_json;",
         "pos_sale_attempt", "shown"},
        {"fourth", 4, "ALTER TABLE pos_product DROP COLUMN listing_json;", "pos_product", "listing_json"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OfflineDbProbe::reset();
        // The database is closed before its folder is removed, and the next case then starts from
        // a new file instead of the one the last case upgraded.
        db.reset();
        QDir(folder()).removeRecursively();
        db = OfflineDb::open(folder());
        ASSERT_TRUE(db);
        OfflineSyncQueueDao(*db).enqueue(record(QStringLiteral("kept")));
        // The insert names neither shown nor total, the columns the later step brings, so the row
        // does not depend on the values checked for them after the upgrade.
        ASSERT_TRUE(db->exec("INSERT INTO pos_sale_attempt(client_order_id, business_id, body, state, order_no, created_at_ms, "
                             "updated_at_ms) VALUES('placed-before', 'b1', '{}', 'placed', 5, 1, 1)"));
        const QByteArray older = QByteArray(row.undo) + "PRAGMA user_version=" + QByteArray::number(row.version) + ";";
        ASSERT_TRUE(db->exec(older.constData()));
        // Proves that the undo took effect. If the column were still there, the checks after the
        // reopening would pass without a single step having run.
        ASSERT_FALSE(columns(*db, row.goneTable).contains(QString::fromLatin1(row.goneColumn)));
        db.reset();

        db = OfflineDb::open(folder());
        ASSERT_TRUE(db);
        EXPECT_EQ(pragma(*db, "user_version"), OfflineDb::kSchemaVersion);
        EXPECT_TRUE(columns(*db, "offline_sync_queue").contains(QStringLiteral("overtaken")));
        EXPECT_TRUE(columns(*db, "pos_sale_attempt").contains(QStringLiteral("shown")));
        EXPECT_TRUE(columns(*db, "pos_sale_attempt").contains(QStringLiteral("total")));
        EXPECT_TRUE(columns(*db, "pos_product").contains(QStringLiteral("listing_json")));
        EXPECT_EQ(ids(OfflineSyncQueueDao(*db).list(OfflineSyncQueueRecord::kPending)), QStringList{QStringLiteral("kept")});
        // The undo of the first version drops the whole sales table and this sale with it, so
        // there is a row to look for only from version 2 on. The statement lives in this block and
        // is gone before the next case closes the database.
        if (row.version >= 2) {
            sqlite_file::Statement st(db->handle(),
                                      "SELECT shown, order_no FROM pos_sale_attempt WHERE client_order_id = "
                                      "'placed-before'");
            ASSERT_EQ(st.step(), SQLITE_ROW);
            EXPECT_EQ(st.integer(0), 1) << "a sale placed before the upgrade counts as told";
            EXPECT_EQ(st.integer(1), 5);
        }
    }
}

TEST_F(OfflineDbTest, DamagedFileIsMovedAsideAndAFreshOneOpens)
{
    const QString path = db->filePath();
    db.reset();
    // A write-ahead log left beside the file could be applied over the new bytes. With both side
    // files gone, the opening meets the damage alone.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 8192 bytes of x have no SQLite header at all, so the file cannot be opened as a database.
    // The same bytes are looked for in the file set aside, which shows that it was moved and not
    // repaired or rewritten.
    file.write(QByteArray(8192, 'x'));
    file.close();
    QString aside;
    db = OfflineDb::open(folder(), nullptr, &aside);
    ASSERT_TRUE(db);
    ASSERT_FALSE(aside.isEmpty());
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(8192, 'x'));
    EXPECT_EQ(countRows(*db, "offline_sync_queue"), 0);
}

TEST_F(OfflineDbTest, FileOfANewerSchemaIsRefusedAndLeftAlone)
{
    // 99 stands above kSchemaVersion, as if a later program had left the file.
    ASSERT_TRUE(db->exec("PRAGMA user_version=99"));
    db.reset();
    QString error;
    EXPECT_FALSE(OfflineDb::open(folder(), &error));
    EXPECT_FALSE(error.isEmpty());
    // Looks at the file through plain SQLite and read-only, because OfflineDb refuses it and the
    // look itself must not change it.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folder() + QStringLiteral("/morvessa_offline.db")).constData(), &raw,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    {
        // The braces end the statement before the connection is closed below.
        sqlite_file::Statement st(raw, "PRAGMA user_version");
        EXPECT_EQ(st.step(), SQLITE_ROW);
        EXPECT_EQ(st.integer(0), 99);
    }
    sqlite3_close_v2(raw);
}

TEST_F(OfflineDbTest, WriteCommitsWholeOrNothing)
{
    OfflineSyncQueueDao queue(*db);
    // Inserts two rows so that a half-done write would show as a count of 1. The same two keys are
    // used for each attempt, and the last one succeeds only because the failed ones left nothing
    // behind.
    const auto insertTwo = [&](sqlite3* handle) {
        for (const char* id : {"x", "y"}) {
            sqlite_file::Statement st(handle,
                                      "INSERT INTO offline_api_cache(cache_key, cached_at_ms, payload_json) VALUES(?1, 1, '')");
            st.bindText(1, QLatin1String(id));
            if (!st.run())
                return false;
        }
        return true;
    };
    // Both inserts run and succeed before false is returned, so there is real work to undo.
    EXPECT_FALSE(db->write([&](sqlite3* h) { return insertTwo(h) && false; }));
    EXPECT_EQ(countRows(*db, "offline_api_cache"), 0);
    // The exception has to reach the caller after the rows are undone. The return type is written
    // out because the body ends in a throw and has no return from which bool could be deduced.
    EXPECT_THROW(db->write([&](sqlite3* h) -> bool {
        insertTwo(h);
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(countRows(*db, "offline_api_cache"), 0);
    EXPECT_TRUE(db->write(insertTwo));
    EXPECT_EQ(countRows(*db, "offline_api_cache"), 2);
}

// A write inside another write is a step of it: a failed step is undone alone, and every step
// lands or goes with the outer write.
TEST_F(OfflineDbTest, AWriteInsideAnotherIsUndoneAloneAndLandsOnlyWithTheOuterOne)
{
    // Gives back a write step for one key. The inner lambda copies the pointer, since the
    // parameter is gone by the time the step runs; the literals it points to live on.
    const auto insert = [&](const char* key) {
        return [key](sqlite3* handle) {
            sqlite_file::Statement st(handle,
                                      "INSERT INTO offline_api_cache(cache_key, cached_at_ms, payload_json) VALUES(?1, 1, '')");
            st.bindText(1, QLatin1String(key));
            return st.run();
        };
    };
    // Sorted by key, so the lists compared do not depend on the order of the inserts.
    const auto keys = [&] {
        QStringList out;
        sqlite_file::Statement st(db->handle(), "SELECT cache_key FROM offline_api_cache ORDER BY cache_key");
        while (st.step() == SQLITE_ROW)
            out << st.text(0);
        return out;
    };
    // In the second case the outer write goes on after its inner step failed and still commits. In
    // the third the inner step has already reported success, and its row goes all the same when
    // the outer write fails.
    struct Case {
        const char* name;
        bool innerSucceeds;
        bool outerSucceeds;
        QStringList stored;
    } cases[] = {
        {"both commit", true, true, {"inner", "outer"}},
        {"the inner step fails", false, true, {"outer"}},
        {"the outer write fails after a good step", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db->exec("DELETE FROM offline_api_cache"));
        // Starts as the opposite of what is expected, so the check below fails if the inner write
        // never ran.
        bool innerResult = !c.innerSucceeds;
        const bool outer = db->write([&](sqlite3* h) {
            // The insert comes before the case's verdict, so a failing inner step has a row of its
            // own to undo. The outer insert follows it and must not be undone with it.
            innerResult = db->write([&](sqlite3* inner) { return insert("inner")(inner) && c.innerSucceeds; });
            return insert("outer")(h) && c.outerSucceeds;
        });
        EXPECT_EQ(innerResult, c.innerSucceeds);
        EXPECT_EQ(outer, c.outerSucceeds);
        EXPECT_EQ(keys(), c.stored);
    }
    // The next write after all that is a transaction of its own again.
    EXPECT_TRUE(db->write(insert("later")));
    // SQLite reports autocommit only while no transaction is open, so this shows that the nested
    // writes left none behind.
    EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
}

TEST(OfflineDbProgram, InitOpensOnceAndAFailedOpenIsNotRetried)
{
    QTemporaryDir dir;
    // The instance belongs to the whole process, so an earlier test may have left one or a
    // remembered result; the reset makes the next init the first one.
    OfflineDbProbe::reset();
    OfflineDbProbe::forceUnavailable(true);
    EXPECT_FALSE(OfflineDb::init(dir.path()));
    EXPECT_FALSE(OfflineDb::isReady());
    EXPECT_EQ(OfflineDbProbe::instanceOrNull(), nullptr);
    EXPECT_THROW(OfflineDb::resolve(), std::logic_error);
    OfflineDbProbe::forceUnavailable(false);
    // The cause of the failure is gone by now, yet init still answers false and creates no file.
    // Only the reset below makes another attempt possible.
    EXPECT_FALSE(OfflineDb::init(dir.path())) << "a failed open stays failed for the run";
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/morvessa_offline.db")));

    OfflineDbProbe::reset();
    EXPECT_TRUE(OfflineDb::init(dir.path()));
    OfflineDb* first = OfflineDbProbe::instanceOrNull();
    ASSERT_NE(first, nullptr);
    // A second init answers true because a database is already open. It ignores the other folder,
    // which is why that folder must not exist afterwards.
    EXPECT_TRUE(OfflineDb::init(dir.path() + QStringLiteral("/elsewhere")));
    EXPECT_EQ(OfflineDbProbe::instanceOrNull(), first);
    EXPECT_EQ(&OfflineDb::resolve(), first);
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/elsewhere")).exists());
    OfflineDbProbe::reset();
}

TEST_F(OfflineDbTest, QueueOrderFollowsSeqNotTheClock)
{
    // Sorted by time the three would come out with a, at 500, last; the expected order is that of
    // the enqueue calls.
    OfflineSyncQueueDao queue(*db);
    // The clock went back between the writes, and two share a time.
    ASSERT_TRUE(queue.enqueue(record(QStringLiteral("a"), 500)));
    ASSERT_TRUE(queue.enqueue(record(QStringLiteral("b"), 100)));
    ASSERT_TRUE(queue.enqueue(record(QStringLiteral("c"), 100)));
    const auto rows = queue.list(OfflineSyncQueueRecord::kPending);
    EXPECT_EQ(ids(rows), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_LT(rows[0].seq, rows[1].seq);
    EXPECT_LT(rows[1].seq, rows[2].seq);
    // An item added after the head was replayed still goes last.
    ASSERT_TRUE(queue.remove(QStringLiteral("a")));
    // With the time 0, d would go first if the clock counted. Its seq has to lie after that of c
    // even though the queue has just lost a row.
    ASSERT_TRUE(queue.enqueue(record(QStringLiteral("d"), 0)));
    EXPECT_EQ(ids(queue.list(OfflineSyncQueueRecord::kPending)),
              (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
}

TEST_F(OfflineDbTest, QueueChangesTouchOnlyTheItemNamed)
{
    OfflineSyncQueueDao queue(*db);
    for (const char* id : {"a", "b", "c"})
        ASSERT_TRUE(queue.enqueue(record(QLatin1String(id))));
    ASSERT_TRUE(queue.markInFlight(QStringLiteral("a")));
    EXPECT_EQ(queue.find(QStringLiteral("a"))->state, OfflineSyncQueueRecord::kInFlight);
    EXPECT_EQ(queue.find(QStringLiteral("b"))->state, OfflineSyncQueueRecord::kQueued);

    // A failure ends the attempt: the state goes from in flight back to queued and the count and
    // the error are stored, but the item stays at the head, so later writes do not overtake it.
    ASSERT_TRUE(queue.recordFailure(QStringLiteral("a"), 1, QStringLiteral("refused")));
    auto a = queue.find(QStringLiteral("a"));
    EXPECT_EQ(a->retryCount, 1);
    EXPECT_EQ(a->lastError, QStringLiteral("refused"));
    EXPECT_EQ(a->state, OfflineSyncQueueRecord::kQueued);
    EXPECT_EQ(ids(queue.list(OfflineSyncQueueRecord::kPending)).first(), QStringLiteral("a")) << "a failure keeps the place";

    // The caller passes the retry count to store, here 5. The row changes its queue and is not
    // deleted and inserted again, so all three rows remain in the table.
    ASSERT_TRUE(queue.moveToFailed(QStringLiteral("b"), 5, QStringLiteral("refused 5")));
    EXPECT_EQ(ids(queue.list(OfflineSyncQueueRecord::kPending)), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(ids(queue.list(OfflineSyncQueueRecord::kFailed)), QStringList{QStringLiteral("b")});
    EXPECT_EQ(countRows(*db, "offline_sync_queue"), 3) << "a move is one row changed, never a copy";

    // b stood second before it failed, but it comes back behind c. Its count of 5 and its error
    // are cleared, so it begins its attempts afresh.
    ASSERT_TRUE(queue.moveToPendingEnd(QStringLiteral("b")));
    EXPECT_EQ(ids(queue.list(OfflineSyncQueueRecord::kPending)),
              (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
    EXPECT_EQ(queue.find(QStringLiteral("b"))->retryCount, 0);
    EXPECT_TRUE(queue.find(QStringLiteral("b"))->lastError.isEmpty());

    // Now c is the failed item and b is pending again. The clear must take c and leave b, although
    // b was in the failed queue earlier.
    ASSERT_TRUE(queue.moveToFailed(QStringLiteral("c"), 5, QString()));
    ASSERT_TRUE(queue.clear(OfflineSyncQueueRecord::kFailed));
    EXPECT_EQ(ids(queue.list(OfflineSyncQueueRecord::kPending)), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(queue.list(OfflineSyncQueueRecord::kFailed).empty());
}

TEST_F(OfflineDbTest, AnItemIdIsStoredOnceAcrossBothQueues)
{
    OfflineSyncQueueDao queue(*db);
    ASSERT_TRUE(queue.enqueue(record(QStringLiteral("a"))));
    // The id is unique in the table and not per queue, so the same id is refused even for the
    // other queue.
    EXPECT_FALSE(queue.enqueue(record(QStringLiteral("a"), 0, OfflineSyncQueueRecord::kFailed)));
    OfflineSyncQueueRecord stale = record(QStringLiteral("a"), 0, OfflineSyncQueueRecord::kFailed);
    // The payload differs from the one stored, so the check below can tell a row that was kept
    // from one that was overwritten.
    stale.payloadJson = QStringLiteral(R"({"stale":true})");
    // True here means that the id is present afterwards, not that a row was added: a stays as it
    // was, while the call for b adds a row.
    EXPECT_TRUE(queue.insertIfAbsent(stale));
    EXPECT_TRUE(queue.insertIfAbsent(record(QStringLiteral("b"))));
    EXPECT_EQ(ids(queue.list(OfflineSyncQueueRecord::kPending)), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(queue.find(QStringLiteral("a"))->payloadJson, QStringLiteral(R"({"n":"a"})"));
    EXPECT_TRUE(queue.list(OfflineSyncQueueRecord::kFailed).empty());
}

// One stored row and what it should read as. The expected payload is the text after the trip to an
// item and back, so it also shows what would be stored again.
struct MapperRow {
    const char* name;
    QString operation;
    QString payloadJson;
    OfflineSyncOperation expectedOperation;
    const char* expectedPayload;
};

class QueueMapperTest : public ::testing::TestWithParam<MapperRow> {};

// The fields other than the operation and the payload are the same in every row and must come
// through even when one of those two does not read.
TEST_P(QueueMapperTest, ReadsBackLeniently)
{
    OfflineSyncQueueRecord r;
    r.itemId = QStringLiteral("id-1");
    r.operation = GetParam().operation;
    r.payloadJson = GetParam().payloadJson;
    r.createdAtMs = 42;
    r.retryCount = 3;
    r.lastError = QStringLiteral("e");
    const OfflineSyncItem item = OfflineSyncQueueMapper::toItem(r);
    EXPECT_EQ(item.operation, GetParam().expectedOperation);
    // Turning the item back into a record gives its payload as text, which can be compared
    // directly with the expected JSON.
    EXPECT_EQ(OfflineSyncQueueMapper::fromItem(item, OfflineSyncQueueRecord::kPending).payloadJson,
              QLatin1String(GetParam().expectedPayload));
    EXPECT_EQ(item.id, QStringLiteral("id-1"));
    EXPECT_EQ(item.createdAtMs, 42);
    EXPECT_EQ(item.retryCount, 3);
    EXPECT_EQ(item.lastError, QStringLiteral("e"));
}

// An operation the mapper does not know, such as upsert, becomes update. A payload that is valid
// JSON but no object, such as [1,2], and one that does not parse both become {}, so the item
// survives without its content.
INSTANTIATE_TEST_SUITE_P(Rows, QueueMapperTest,
                         ::testing::Values(MapperRow{"create_map", QStringLiteral("create"), QStringLiteral(R"({"url":"u"})"),
                                                     OfflineSyncOperation::create, R"({"url":"u"})"},
                                           MapperRow{"delete_kept", QStringLiteral("delete"), QStringLiteral("{}"),
                                                     OfflineSyncOperation::delete_, "{}"},
                                           MapperRow{"unknown_operation_is_update", QStringLiteral("upsert"),
                                                     QStringLiteral("{}"), OfflineSyncOperation::update, "{}"},
                                           MapperRow{"list_payload_is_empty", QStringLiteral("update"), QStringLiteral("[1,2]"),
                                                     OfflineSyncOperation::update, "{}"},
                                           MapperRow{"broken_payload_is_empty", QStringLiteral("create"),
                                                     QStringLiteral("{not json"), OfflineSyncOperation::create, "{}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineDbTest, ApiCacheKeepsOneEntryPerKey)
{
    OfflineApiCacheDao cache(*db);
    const QString key = QStringLiteral("desktop_offline_cache_v1::products::{}");
    EXPECT_FALSE(cache.getSync(key));
    // The second put for the key replaces both the time and the text, and the count stays at 1.
    ASSERT_TRUE(cache.put(key, 1, QStringLiteral("first")));
    ASSERT_TRUE(cache.put(key, 2, QStringLiteral("second")));
    EXPECT_EQ(countRows(*db, "offline_api_cache"), 1);
    auto stored = cache.getSync(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->cachedAtMs, 2);
    EXPECT_EQ(stored->payloadJson, QStringLiteral("second"));
    // As with insertIfAbsent, true does not mean that something was written: the entry with the
    // time 2 stays, and only the unknown key gets the legacy text.
    ASSERT_TRUE(cache.putIfAbsent(key, 3, QStringLiteral("legacy")));
    EXPECT_EQ(cache.getSync(key)->payloadJson, QStringLiteral("second"));
    ASSERT_TRUE(cache.putIfAbsent(key + QStringLiteral("x"), 3, QStringLiteral("legacy")));
    EXPECT_EQ(cache.getSync(key + QStringLiteral("x"))->cachedAtMs, 3);
    // The key without its last character is a prefix of two stored keys and still must find
    // nothing.
    EXPECT_FALSE(cache.getSync(key.left(key.size() - 1))) << "keys match exactly";
}

// No opening reads every page of a file it did not make (what makes the start cost about the same
// whatever the catalogue holds, and after a crash as after a clean close): each reads the header,
// the schema and the tables of waiting work, and the whole check beside the program reads the
// rest. Damage there (a page overwritten right after the close, in the same clock tick) is found
// by that check and recovered then; a file only touched, replaced by a copy of itself, or whose
// program ended without closing it, is sound, and keeps every row and the change of the last run.
struct ReopenCase {
    // Becomes the last part of the test's name, where GoogleTest takes letters and digits.
    const char* name;
    void (*end)(std::unique_ptr<OfflineDb>& db, const QString& path); // how the second run ends, and what follows
    bool keptAside;                                                   // found damaged by the whole check
};

void closeCleanly(std::unique_ptr<OfflineDb>& db, const QString&)
{
    db.reset();
}

// The size check asks for more than 8 * 4096 = 32768 bytes, so the last 4096 lie well away from
// the header at the start of the file. A failed ASSERT here leaves only this helper, not the test
// that called it.
void overwriteLastPage(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 8 * 4096);
    file.seek(file.size() - 4096);
    file.write(QByteArray(4096, '\x5a'));
}

// The close has to come first: closing can still copy pages from the write-ahead log into the file
// and would cover the damage.
void overwriteLastPageAfterTheClose(std::unique_ptr<OfflineDb>& db, const QString& path)
{
    db.reset();
    overwriteLastPage(path);
}

// Writes the first byte back as it was, so the content stays the same while the file's change time
// moves on.
void touch(std::unique_ptr<OfflineDb>& db, const QString& path)
{
    db.reset();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray first = file.read(1);
    file.seek(0);
    file.write(first);
}

// The new file has the same bytes but is another file to the system. The old one is removed first
// because QFile::rename does not replace an existing file.
void replaceByACopy(std::unique_ptr<OfflineDb>& db, const QString& path)
{
    db.reset();
    ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".copy")));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".copy"), path));
}

// The probe needs the open database, so it is called before the reset empties the pointer.
void crash(std::unique_ptr<OfflineDb>& db, const QString&)
{
    OfflineDbProbe::endAsInACrash(*db);
    db.reset();
}

class ReopenCheck : public ::testing::TestWithParam<ReopenCase> {};

// Three runs on one file: the first makes it with 150 products, the second deletes one and ends in
// the way of the case, and the third opens what is left and runs the check beside it.
TEST_P(ReopenCheck, NoOpeningReadsEveryPageAndTheCheckBesideFindsTheDamage)
{
    const ReopenCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path;
    {
        auto db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
        EXPECT_TRUE(db->checkedAtOpen()) << "a new file";
        ASSERT_TRUE(offlinetest::addCatalogue(*db, 0, 150));
        path = db->filePath();
        db.reset();
        db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
        EXPECT_FALSE(db->checkedAtOpen()) << "closed cleanly and unchanged";
        ASSERT_TRUE(db->write([](sqlite3* raw) {
            // Leaves 149 rows and gives the second run a change of its own, which must not be lost
            // however that run ends.
            return sqlite3_exec(raw, "DELETE FROM pos_product WHERE cache_key = 'b1@p0'", nullptr, nullptr, nullptr) == SQLITE_OK;
        }));
        c.end(db, path);
    }
    offlinetest::Opening opening = offlinetest::openAndCheck(dir.path());
    ASSERT_TRUE(opening.db);
    // Even the overwritten page passes the opening unnoticed, since it lies outside what the
    // opening reads; the damage may show only in the later check.
    EXPECT_FALSE(opening.atOpen) << "nothing the opening reads was harmed";
    EXPECT_TRUE(opening.movedAside.isEmpty());
    ASSERT_EQ(opening.later.has_value(), c.keptAside);
    OfflineDb& db = *opening.db;
    if (c.keptAside) {
        EXPECT_TRUE(QFile::exists(opening.later->keptAside)) << "kept aside, never deleted";
        EXPECT_TRUE(db.checkedAtOpen()) << "the file in its place is new";
        // How many products sat on the overwritten page depends on how SQLite laid them out, so a
        // range is asked for. The upper bound is 149, because the product deleted in the second
        // run must not come back.
        EXPECT_GT(countRows(db, "pos_product"), 100) << "the rows that still read are recovered";
        EXPECT_LE(countRows(db, "pos_product"), 149);
    } else {
        EXPECT_FALSE(db.checkedAtOpen());
        EXPECT_EQ(countRows(db, "pos_product"), 149) << "the rows and the change made in the second run are all there";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReopenCheck,
    ::testing::Values(ReopenCase{"ClosedCleanly", closeCleanly, false},
                      ReopenCase{"PageOverwrittenRightAfterTheClose", overwriteLastPageAfterTheClose, true},
                      ReopenCase{"TouchedOnly", touch, false}, ReopenCase{"ReplacedByACopy", replaceByACopy, false},
                      ReopenCase{"EndedWithoutClosing", crash, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage the file's stamp cannot show (its bytes changed and its change time put back, as a
// failing disk leaves it), outside the tables of waiting work: the start opens it without waiting,
// the check beside the program finds the damage, and the program is told at once: the file is
// kept aside and the waiting work (the change queued before and the one queued while it ran) goes
// into a new one, which the next start finds sound.
TEST(OfflineDbProgram, DamageFoundByTheCheckWhileRunningIsToldAndRecoveredAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    OfflineDbProbe::reset();
    ASSERT_TRUE(OfflineDb::init(dir.path()));
    OfflineDb& first = OfflineDb::resolve();
    // The products make the file large enough for overwriteLastPage, with its end away from the
    // queue's rows.
    ASSERT_TRUE(offlinetest::addCatalogue(first, 0, 150));
    ASSERT_TRUE(OfflineSyncQueueDao(first).enqueue(record(QStringLiteral("kept"))));
    const QString path = first.filePath();
    EXPECT_FALSE(first.waitForPageCheck()) << "a new file, checked at its opening";
    OfflineDbProbe::reset();

    // The time is taken after the reset has closed the database, as the close may still write to
    // the file, and before the damage changes it.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    overwriteLastPage(path);
    struct timespec times[2]{};
    // The access time is left alone and the change time is put back to the nanosecond, so the
    // file's times do not betray the new bytes.
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = before.st_mtim;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

    // Declared before the subscription whose callback refers to it, so it is destroyed after it.
    int told = 0;
    const fw::Subscription listening = OfflineDb::whenDamageFound([&told] { ++told; });
    ASSERT_TRUE(OfflineDb::init(dir.path()));
    OfflineDb& second = OfflineDb::resolve();
    EXPECT_FALSE(second.checkedAtOpen());
    EXPECT_FALSE(OfflineDb::takeDamage()) << "not seen at the opening";
    // Written to the file after the damage was done and before the recovery, so it has to be
    // carried over along with the item of the first run.
    ASSERT_TRUE(OfflineSyncQueueDao(second).enqueue(record(QStringLiteral("while running"))));
    EXPECT_TRUE(second.waitForPageCheck()) << "the check beside the program found nothing";
    EXPECT_EQ(told, 0) << "recovered on the UI thread, not on the check's";
    // The check only posts its finding; the recovery and the notice run when this thread handles
    // its events, which a test without an event loop has to ask for.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(told, 1);
    const auto damage = OfflineDb::takeDamage();
    ASSERT_TRUE(damage) << "the damage was not told";
    EXPECT_TRUE(QFile::exists(damage->keptAside));
    EXPECT_EQ(damage->changesRecovered, 2);
    EXPECT_EQ(damage->changesLost, 0);
    // Code that holds a reference to the database may go on using it after the recovery, because
    // only the file behind the object changes.
    EXPECT_EQ(&OfflineDb::resolve(), &second) << "the same database, in a new file";
    EXPECT_EQ(ids(OfflineSyncQueueDao(second).list(OfflineSyncQueueRecord::kPending)),
              (QStringList{QStringLiteral("kept"), QStringLiteral("while running")}));
    // The catalogue follows on a thread of its own; the program writes to the new file meanwhile.
    ASSERT_TRUE(OfflineSyncQueueDao(second).enqueue(record(QStringLiteral("after"))));
    // Waits for the catalogue to be copied over; a count taken earlier could find only part of it.
    second.finishRecovery();
    EXPECT_GT(countRows(second, "pos_product"), 100) << "the catalogue rows that still read came over";
    // No product was deleted in this test, so at most 149 of the 150 means that the overwritten
    // page did cost at least one.
    EXPECT_LE(countRows(second, "pos_product"), 149);
    EXPECT_FALSE(OfflineDb::recoverIfDamageFound()) << "once";
    OfflineDbProbe::reset();

    // The third run opens the new file. The item added during the recovery comes last, so the
    // order of the queue holds across the change of files.
    ASSERT_TRUE(OfflineDb::init(dir.path()));
    EXPECT_FALSE(OfflineDb::takeDamage()) << "told once: the new file is sound";
    EXPECT_FALSE(OfflineDb::resolve().waitForPageCheck());
    EXPECT_EQ(ids(OfflineSyncQueueDao(OfflineDb::resolve()).list(OfflineSyncQueueRecord::kPending)),
              (QStringList{QStringLiteral("kept"), QStringLiteral("while running"), QStringLiteral("after")}));
    EXPECT_EQ(told, 1);
    OfflineDbProbe::reset();
}

} // namespace
