// The page of a table of waiting work damaged under the mark of a clean close (its first bytes
// changed and the file's times put back, as a failing disk leaves it): the file's stamp still
// says "unchanged", yet the next start finds the damage before anything is replayed, keeps the
// file aside as it was found, names the sale lost with its number, time and total, recovers the
// rest, and the start after that has nothing more to tell.
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/shell/app_launch.h"
#include "data/local/offline_db.h"
#include "data/local/offline_sync_queue_dao.h"
#include "data/local/parked_write_store.h"
#include "data/local/pos_sale_journal.h"
#include "data/local/sqlite_file.h"
#include "offline/database_opening.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace waiting_tables_check_test {

constexpr qint64 kPage = 4096;
constexpr int64_t kRungAtMs = 1798790400000; // 2027-01-01T08:00:00Z

std::shared_ptr<PosSaleJournal> journalOf(OfflineDb& db)
{
    const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
    return std::make_shared<PosSaleJournal>(db, same, same);
}

// The first page of `table`'s tree in the file at `path`, counted from 1; -1 when it has none.
qint64 rootPageOf(const QString& path, const char* table)
{
    const std::map<QString, qint64> roots = offlinetest::rootPages(path);
    const auto found = roots.find(QString::fromLatin1(table));
    return found == roots.end() ? -1 : found->second;
}

QByteArray bytesOf(const QString& path)
{
    QByteArray all;
    for (const QString& file : {path, path + QStringLiteral("-wal")}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

struct HarmCase {
    const char* name;
    const char* table;  // whose one page is harmed
    QByteArray first8;  // what its first 8 bytes become
    int salesRecovered; // of the one waiting sale
    int changesRecovered; // of the one waiting change
};

// A page header of a leaf holding nothing: the table then reads as empty without an error, while
// its indexes still hold its rows.
const QByteArray kReadsAsEmpty = QByteArray::fromHex("0d00000000100000");

class WaitingTableDamage : public ::testing::TestWithParam<HarmCase> {};

TEST_P(WaitingTableDamage, IsFoundAtTheStartAndTheSaleLostIsNamed)
{
    const HarmCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int64_t localNo = 0;
    QString path;
    {
        auto db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
        path = db->filePath();
        ASSERT_TRUE(offlinetest::addCatalogue(*db, 0, 150));
        auto journal = journalOf(*db);
        const auto rung = journal->begin(QStringLiteral("k-1"), QStringLiteral("b1"), QStringLiteral("u1"),
                                         QStringLiteral(R"({"lines":[{"productId":"tea","quantity":2}],"totals":{"total":1250}})"),
                                         kRungAtMs);
        ASSERT_TRUE(rung);
        localNo = *rung;
        ASSERT_TRUE(journal->markWaiting(QStringLiteral("k-1"), QStringLiteral("No internet connection"), kRungAtMs + 1000));
        OfflineSyncQueueRecord change;
        change.itemId = QStringLiteral("q-1");
        change.entity = QStringLiteral("customers");
        change.payloadJson = QStringLiteral(R"({"name":"Ada"})");
        ASSERT_TRUE(OfflineSyncQueueDao(*db).enqueue(change));
    } // closed cleanly: the mark of the close is beside it

    const qint64 root = rootPageOf(path, c.table);
    ASSERT_GT(root, 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek((root - 1) * kPage);
        ASSERT_EQ(file.read(1), QByteArray("\x0d", 1)) << "the table is one leaf page";
        file.seek((root - 1) * kPage);
        ASSERT_EQ(file.write(c.first8), 8);
    }
    struct timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = before.st_mtim;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    const QByteArray damaged = bytesOf(path);

    offlinetest::Opening opening = offlinetest::openAndCheck(dir.path());
    ASSERT_TRUE(opening.db);
    ASSERT_TRUE(opening.atOpen) << "the damage went unnoticed at the start";
    EXPECT_FALSE(opening.later);
    const OfflineDb::Damage& damage = *opening.atOpen;
    ASSERT_TRUE(QFile::exists(damage.keptAside)) << "kept aside, never deleted";
    EXPECT_TRUE(bytesOf(damage.keptAside) == damaged) << "as it was found";
    EXPECT_EQ(damage.salesRecovered, c.salesRecovered);
    EXPECT_EQ(damage.salesLost, 1 - c.salesRecovered);
    EXPECT_EQ(damage.changesRecovered, c.changesRecovered);
    EXPECT_EQ(damage.changesLost, 1 - c.changesRecovered);
    const QString notice = offlineDatabaseNoticeText(damage);
    const QString named = QStringLiteral("Sale L-%1, rung %2, total %3.")
                              .arg(localNo)
                              .arg(BusinessDateTime::formatDateTime(QDateTime::fromMSecsSinceEpoch(kRungAtMs, QTimeZone::utc())),
                                   AppUtils::formatCurrency(qint64(1250)));
    EXPECT_EQ(notice.contains(named), c.salesRecovered == 0) << notice.toStdString();

    // What was recovered waits in the new file, under its own key; nothing else was made up.
    auto journal = journalOf(*opening.db);
    EXPECT_EQ(int(journal->unresolved().size()), c.salesRecovered);
    const auto changes = OfflineSyncQueueDao(*opening.db).list(OfflineSyncQueueRecord::kPending);
    ASSERT_EQ(int(changes.size()), c.changesRecovered);
    if (!changes.empty()) {
        EXPECT_EQ(changes.front().payloadJson, QStringLiteral(R"({"name":"Ada"})"));
    }

    // Told once: the next start finds a sound file and names nothing.
    opening.db.reset();
    offlinetest::Opening next = offlinetest::openAndCheck(dir.path());
    ASSERT_TRUE(next.db);
    EXPECT_FALSE(next.damage()) << offlineDatabaseNoticeText(*next.damage()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , WaitingTableDamage,
    ::testing::Values(HarmCase{"SalesPageZeroed", "pos_sale_attempt", QByteArray(8, '\0'), 0, 1},
                      HarmCase{"SalesPageOverwritten", "pos_sale_attempt", QByteArray(8, '\x5a'), 0, 1},
                      HarmCase{"SalesPageReadsAsEmpty", "pos_sale_attempt", kReadsAsEmpty, 0, 1},
                      HarmCase{"QueuePageZeroed", "offline_sync_queue", QByteArray(8, '\0'), 1, 0},
                      HarmCase{"QueuePageReadsAsEmpty", "offline_sync_queue", kReadsAsEmpty, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The store of writes parked for the connection holds nothing but waiting work: its one page
// damaged so that it reads as empty (or unreadable) is found at the opening too, never taken for
// a store with nothing waiting.
TEST(ParkedWritesDamage, APageThatReadsAsEmptyIsFoundAndTheWriteCountedLost)
{
    for (const QByteArray& first8 : {kReadsAsEmpty, QByteArray(8, '\0')}) {
        SCOPED_TRACE(first8.toHex().toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = QDir(dir.path()).filePath(QStringLiteral("parked_writes.db"));
        {
            auto store = ParkedWriteStore::open(dir.path());
            ASSERT_TRUE(store);
            ASSERT_TRUE(store->park(QStringLiteral("key-1"), QStringLiteral(R"({"method":"PUT"})")));
        }
        const qint64 root = rootPageOf(path, "parked_writes");
        ASSERT_GT(root, 0);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.seek((root - 1) * kPage);
            ASSERT_EQ(file.read(1), QByteArray("\x0d", 1)) << "one leaf page";
            file.seek((root - 1) * kPage);
            ASSERT_EQ(file.write(first8), 8);
        }
        QString notice;
        auto store = ParkedWriteStore::open(dir.path(), nullptr, &notice);
        ASSERT_TRUE(store);
        EXPECT_TRUE(notice.contains(QStringLiteral("Changes waiting to be sent: 0 recovered, 1 could not be recovered.")))
            << notice.toStdString();
        EXPECT_TRUE(store->unsent().empty());
        store.reset();
        QString again;
        ASSERT_TRUE(ParkedWriteStore::open(dir.path(), nullptr, &again));
        EXPECT_TRUE(again.isEmpty()) << "told once: " << again.toStdString();
    }
}

} // namespace waiting_tables_check_test
