// The local database damaged between two starts, one way per row: its first bytes, a sale's page,
// its tail cut off, the file emptied, the pages above the rows (of the sales' tree, of the
// catalogue's, the schema's first page), catalogue pages, the indexes, its write-ahead log torn,
// the file deleted with or without its log and its note. Each start keeps the file aside, brings what still
// reads into the new one, says in its notice how many waiting sales and changes were recovered and
// how many could not be, and the recovered sales reach the order desk (a fake one on loopback)
// once each, under their own client order ids.
#include "remote/area_test_support.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/pos_sale_replay.h"
#include "app/shell/app_launch.h"
#include "data/local/offline_db.h"
#include "data/local/offline_sync_queue_dao.h"
#include "data/local/pos_sale_journal.h"
#include "data/local/sqlite_file.h"
#include "offline/database_opening.h"
#include "support/async.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <iostream>
#include <map>

namespace local_database_damage_test {

using offlinetest::addCatalogue;
using offlinetest::rootPages;

using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

constexpr qint64 kPage = 4096;

std::shared_ptr<PosSaleJournal> journalOf(OfflineDb& db)
{
    const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
    return std::make_shared<PosSaleJournal>(db, same, same);
}

// The page that holds `mark` (a row rewritten in its page may leave its older copy there too);
// -1 when it is in no page or in more than one.
qint64 pageOf(const QByteArray& file, const char* mark)
{
    qint64 page = -1;
    for (qsizetype at = file.indexOf(mark); at >= 0; at = file.indexOf(mark, at + 1)) {
        if (page >= 0 && at / kPage != page)
            return -1;
        page = at / kPage;
    }
    return page;
}

enum class Harm {
    Header,
    MiddlePage,
    TailCut,
    Emptied,
    SalesTreeRootZeroed,     // the interior page above the sales' own pages
    CatalogueRootZeroed,     // the interior page above the catalogue's pages
    CatalogueLeavesZeroed,   // three catalogue pages of six products each
    FirstPageZeroed,         // the header and the schema
    IndexPagesOverwritten,   // the first page of every index
    LogLastFrameCut,         // the log torn in its last frame: the last sale's transaction
    LogMiddleFrameDamaged,   // a frame of the second waiting sale's transaction
    DeletedLogStays,         // the file deleted, its log and the note beside it left
    DeletedNoteStays,        // the file deleted after a clean close: the note alone is left
    DeletedWithItsNote,      // nothing left: a first start to all appearances
};

// Whether the fixture keeps everything in the write-ahead log (no checkpoint), as after a power
// cut, and rings a third sale last.
bool keepsLog(Harm harm)
{
    return harm == Harm::LogLastFrameCut || harm == Harm::LogMiddleFrameDamaged || harm == Harm::DeletedLogStays;
}

struct DamageCase {
    const char* name;
    Harm harm;
    QStringList salesRecovered; // client order ids, in the order rung
    QStringList salesLost;      // named in the notice, in the order rung
    int changesRecovered;
    int changesLost;
    bool placedSaleKept;
    int catalogueRecovered; // of 300 products
    bool told = true;       // false: nothing shows the damage (nor could)
    bool keptAside = true;
    bool foundLater = false; // by the whole check beside the program, not at the opening
};

// The waiting sales (client order ids) and changes (item ids) that the sqlite3 tool's own
// recovery brings out of the damaged file, from its tables or, where the schema is gone, from its
// "lost_and_found" rows by their shape; nothing when the tool is not installed. A tool built
// without the page table its ".recover" needs (sqlite_dbpage) falls back to its ".dump", which
// reads what SQLite's own scans still read (the statements it wrote before the damage kept).
struct Recovered {
    QString how;
    QStringList sales;
    QStringList changes;
};
std::optional<Recovered> sqliteToolRecovers(const QString& path)
{
    QTemporaryDir scratch;
    const QString copy = QDir(scratch.path()).filePath(QStringLiteral("copy.db"));
    if (QFile::exists(path))
        QFile::copy(path, copy);
    if (QFile::exists(path + QStringLiteral("-wal")))
        QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal"));
    const auto run = [&copy](const char* command) -> std::optional<QByteArray> {
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"), {copy, QLatin1String(command)});
        if (!tool.waitForStarted())
            return std::nullopt;
        tool.closeWriteChannel();
        tool.waitForFinished(60000);
        return tool.readAllStandardOutput();
    };
    Recovered r;
    r.how = QStringLiteral(".recover");
    std::optional<QByteArray> sql = run(".recover");
    if (!sql)
        return std::nullopt;
    if (!sql->contains("COMMIT;")) {
        r.how = QStringLiteral(".dump");
        sql = run(".dump");
        if (!sql)
            return std::nullopt;
        sql->replace("ROLLBACK; -- due to errors", "COMMIT;");
    }
    sqlite3* out = nullptr;
    sqlite3_open(QFile::encodeName(QDir(scratch.path()).filePath(QStringLiteral("out.db"))).constData(), &out);
    sqlite3_exec(out, sql->constData(), nullptr, nullptr, nullptr);
    const auto collect = [out](const char* query, QStringList& into) {
        sqlite_file::Statement st(out, query);
        while (st && st.step() == SQLITE_ROW)
            into << st.text(0);
    };
    collect("SELECT client_order_id FROM pos_sale_attempt WHERE state <> 'placed' ORDER BY seq", r.sales);
    collect("SELECT item_id FROM offline_sync_queue", r.changes);
    collect("SELECT c1 FROM lost_and_found WHERE nfield = 13 AND c5 IN ('sending', 'waiting', 'refused')", r.sales);
    collect("SELECT c1 FROM lost_and_found WHERE nfield >= 13 AND c2 IN ('pending', 'failed')", r.changes);
    sqlite3_close(out);
    r.sales.removeDuplicates();
    r.changes.removeDuplicates();
    return r;
}

// What names each sale to the cashier: its local number, when it was rung, its total.
struct Rung {
    const char* key;
    int64_t localNo;
    int64_t atMs;
    int64_t total;
};
constexpr int64_t kShiftStartMs = 1798790400000; // 2027-01-01T08:00:00Z
const Rung kRung[] = {{"k-1", 2, kShiftStartMs + 3000, 1250}, {"k-2", 3, kShiftStartMs + 5000, 3400},
                      {"k-3", 4, kShiftStartMs + 7000, 990}};
const Rung& rungOf(const QString& key)
{
    for (const Rung& r : kRung) {
        if (key == QLatin1String(r.key))
            return r;
    }
    return kRung[0];
}

QString saleBody(const QString& mark, int64_t total)
{
    return QStringLiteral(R"({"businessId":"b1","lines":[{"productId":"tea","quantity":1}],"totals":{"total":%3},"note":"%1 %2"})")
        .arg(mark, QString(2800, QLatin1Char('n')))
        .arg(total);
}

class LocalDatabaseDamage : public areatest::AreaTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LocalDatabaseDamage, WhatStillReadsIsRecoveredCountedAndEachRecoveredSaleIsPlacedOnce)
{
    const DamageCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("morvessa_offline.db"));
    const QString log = path + QStringLiteral("-wal");
    const QString note = path + QStringLiteral(".waiting");
    const bool inLog = keepsLog(c.harm);

    // A placed sale and a waiting one between two stretches of catalogue, a waiting change, and a
    // second waiting sale last: each sale fills a page of its own, the first waiting one in the
    // middle of the file and the last one at its end. Kept in the log, a third sale follows,
    // written as the program stopped.
    qint64 logBeforeSecondSale = 0;
    {
        auto db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
        if (inLog) {
            ASSERT_TRUE(db->exec("PRAGMA wal_autocheckpoint=0"));
            ASSERT_EQ(sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
        }
        auto journal = journalOf(*db);
        const auto ring = [&](const char* key, const char* mark) {
            const Rung& r = rungOf(QLatin1String(key));
            return journal->begin(QLatin1String(key), QStringLiteral("b1"), QStringLiteral("u1"),
                                  saleBody(QLatin1String(mark), r.total), r.atMs) == r.localNo;
        };
        ASSERT_TRUE(addCatalogue(*db, 0, 150));
        ASSERT_TRUE(journal->begin(QStringLiteral("k-placed"), QStringLiteral("b1"), QStringLiteral("u1"),
                                   saleBody(QStringLiteral("MARK-PLACED"), 754), kShiftStartMs + 1000));
        ASSERT_TRUE(journal->markPlaced(QStringLiteral("k-placed"), QStringLiteral("srv-9"), 9, 754, kShiftStartMs + 2000));
        ASSERT_TRUE(ring("k-1", "MARK-ONE"));
        ASSERT_TRUE(journal->markWaiting(QStringLiteral("k-1"), QStringLiteral("No internet connection"), kShiftStartMs + 4000));
        OfflineSyncQueueRecord write;
        write.itemId = QStringLiteral("q-1");
        write.entity = QStringLiteral("customers");
        write.payloadJson = QStringLiteral(R"({"name":"Ada"})");
        ASSERT_TRUE(OfflineSyncQueueDao(*db).enqueue(write));
        ASSERT_TRUE(addCatalogue(*db, 150, 150));
        logBeforeSecondSale = QFileInfo(log).size();
        ASSERT_TRUE(ring("k-2", "MARK-TWO"));
        ASSERT_TRUE(journal->markWaiting(QStringLiteral("k-2"), QStringLiteral("No internet connection"), kShiftStartMs + 6000));
        if (inLog) {
            ASSERT_TRUE(ring("k-3", "MARK-THREE"));
        }
        ASSERT_EQ(db->waitingCount(), inLog ? 4 : 3);
    }
    // The note beside the file names the waiting sales, never what they hold.
    {
        QFile noted(note);
        ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
        const QByteArray text = noted.readAll();
        EXPECT_TRUE(text.contains("k-1") && text.contains("k-2") && !text.contains("k-placed")) << text.toStdString();
        EXPECT_FALSE(text.contains("MARK") || text.contains("tea") || text.contains("Ada")) << text.toStdString();
        EXPECT_EQ(noted.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
    }
    ASSERT_EQ(QFile::exists(log), inLog) << "everything is in the file itself, or all of it in the log";
    const std::map<QString, qint64> roots = rootPages(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    const qint64 pages = bytes.size() / kPage;
    const qint64 one = pageOf(bytes, "MARK-ONE");
    const qint64 two = pageOf(bytes, "MARK-TWO");
    if (!inLog) {
        ASSERT_GT(one, pages / 4) << "the first waiting sale lies in the middle";
        ASSERT_LT(one, pages * 3 / 4);
        ASSERT_EQ(two, pages - 1) << "the last sale's page ends the file";
    }
    const auto zeroPage = [&file](qint64 page, char fill) {
        file.seek(page * kPage);
        file.write(QByteArray(kPage, fill));
    };
    const qint64 frame = 24 + kPage;

    switch (c.harm) {
    case Harm::Header:
        file.seek(0);
        file.write(QByteArray(100, '\x5a'));
        break;
    case Harm::MiddlePage: zeroPage(one, '\x5a'); break;
    case Harm::TailCut: ASSERT_TRUE(file.resize(two * kPage)); break;
    case Harm::Emptied: ASSERT_TRUE(file.resize(0)); break;
    case Harm::SalesTreeRootZeroed:
        ASSERT_EQ(bytes[(roots.at(QStringLiteral("pos_sale_attempt")) - 1) * kPage], '\x05') << "an interior page";
        zeroPage(roots.at(QStringLiteral("pos_sale_attempt")) - 1, '\0');
        break;
    case Harm::CatalogueRootZeroed:
        ASSERT_EQ(bytes[(roots.at(QStringLiteral("pos_product")) - 1) * kPage], '\x05') << "an interior page";
        zeroPage(roots.at(QStringLiteral("pos_product")) - 1, '\0');
        break;
    case Harm::CatalogueLeavesZeroed: {
        const qint64 first = pageOf(bytes, "b1@p60b1b1@p60x");
        ASSERT_GT(first, 0);
        for (qint64 page = first; page < first + 3; ++page) {
            ASSERT_EQ(bytes[page * kPage], '\x0d') << "a leaf";
            ASSERT_EQ(quint8(bytes[page * kPage + 4]), 6) << "of six products";
            zeroPage(page, '\0');
        }
        break;
    }
    case Harm::FirstPageZeroed: zeroPage(0, '\0'); break;
    case Harm::IndexPagesOverwritten: {
        int indexes = 0;
        for (const auto& [name, root] : roots) {
            if (name.startsWith(QLatin1String("pos_sale_attempt_")) || name.startsWith(QLatin1String("offline_sync_queue_")) ||
                name.startsWith(QLatin1String("pos_product_")) || name.startsWith(QLatin1String("sqlite_autoindex_"))) {
                zeroPage(root - 1, '\x5a');
                ++indexes;
            }
        }
        ASSERT_GE(indexes, 12);
        break;
    }
    case Harm::LogLastFrameCut: {
        QFile wal(log);
        ASSERT_TRUE(wal.resize(wal.size() - frame / 2));
        break;
    }
    case Harm::LogMiddleFrameDamaged: {
        QFile wal(log);
        ASSERT_TRUE(wal.open(QIODevice::ReadWrite));
        ASSERT_EQ((logBeforeSecondSale - 32) % frame, 0);
        ASSERT_GT(wal.size(), logBeforeSecondSale + 2 * frame) << "frames follow it";
        wal.seek(logBeforeSecondSale + 24 + 1000);
        wal.write(QByteArray(64, '\x5a'));
        break;
    }
    case Harm::DeletedLogStays:
    case Harm::DeletedNoteStays: ASSERT_TRUE(file.remove()); break;
    case Harm::DeletedWithItsNote:
        ASSERT_TRUE(file.remove());
        ASSERT_TRUE(QFile::remove(note));
        break;
    }
    file.close();
    QFile::remove(path + QStringLiteral("-shm")); // as after a restart of the computer
    QByteArray damaged;
    for (const QString& kept : {path, log}) {
        QFile f(kept);
        if (f.open(QIODevice::ReadOnly))
            damaged += f.readAll();
    }
    const std::optional<Recovered> reference = sqliteToolRecovers(path);

    // Damage outside the tables of waiting work shows at the whole check beside the program.
    offlinetest::Opening opening = offlinetest::openAndCheck(dir.path());
    auto& db = opening.db;
    ASSERT_TRUE(db);
    const std::optional<OfflineDb::Damage>& damage = opening.damage();
    EXPECT_EQ(opening.later.has_value(), c.foundLater) << "found at the opening, or only by the whole check";
    auto journal = journalOf(*db);
    if (!c.told) {
        EXPECT_FALSE(damage) << "no trace of the file is left";
        EXPECT_TRUE(journal->unresolved().empty());
        return;
    }
    ASSERT_TRUE(damage) << "the damage went unnoticed";
    ASSERT_EQ(damage->keptAside.isEmpty(), !c.keptAside);
    if (c.keptAside) {
        EXPECT_TRUE(QFile::exists(damage->keptAside)) << "kept aside, never deleted";
        QByteArray aside;
        for (const QString& kept : {damage->keptAside, damage->keptAside + QStringLiteral("-wal")}) {
            QFile f(kept);
            if (f.open(QIODevice::ReadOnly))
                aside += f.readAll();
        }
        EXPECT_TRUE(aside == damaged) << "the file kept aside is the damaged one, unchanged";
    }
    EXPECT_EQ(damage->salesRecovered, c.salesRecovered.size());
    EXPECT_EQ(damage->salesLost, c.salesLost.size());
    EXPECT_EQ(damage->changesRecovered, c.changesRecovered);
    EXPECT_EQ(damage->changesLost, c.changesLost);

    const QString notice = offlineDatabaseNoticeText(*damage);
    EXPECT_TRUE(notice.startsWith(damage->notice()));
    EXPECT_TRUE(notice.contains(QStringLiteral("Sales waiting to be placed: %1 recovered, %2 could not be recovered.")
                                    .arg(c.salesRecovered.size())
                                    .arg(c.salesLost.size())))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Other changes waiting to be sent: %1 recovered, %2 could not be recovered.")
                                    .arg(c.changesRecovered)
                                    .arg(c.changesLost)))
        << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("unknown"))) << "the counts are known: " << notice.toStdString();
    // A sale lost never went out: it is rung again, not looked for among the back end's orders.
    EXPECT_EQ(notice.contains(QStringLiteral("The sales that could not be recovered have not been placed with the back end: "
                                             "ring them up again.")),
              !c.salesLost.empty())
        << notice.toStdString();
    EXPECT_EQ(notice.contains(QStringLiteral("make them again")), c.changesLost > 0) << notice.toStdString();
    // Each sale lost is named by its number, when it was rung and its total; none recovered is.
    QStringList named;
    for (const OfflineDb::NotedSale& sale : damage->lostSales)
        named << sale.clientOrderId;
    EXPECT_EQ(named, c.salesLost);
    EXPECT_EQ(notice.contains(QStringLiteral("The sales that could not be recovered:")), !c.salesLost.empty());
    for (const Rung& r : kRung) {
        const QString line =
            QStringLiteral("Sale L-%1, rung %2, total %3.")
                .arg(r.localNo)
                .arg(BusinessDateTime::formatDateTime(QDateTime::fromMSecsSinceEpoch(r.atMs, QTimeZone::utc())),
                     AppUtils::formatCurrency(qint64(r.total)));
        EXPECT_EQ(notice.contains(line), c.salesLost.contains(QLatin1String(r.key))) << line.toStdString() << "\n"
                                                                                     << notice.toStdString();
    }

    // The rows recovered are the ones written, each under its own key.
    QStringList waiting;
    for (const auto& sale : journal->unresolved()) {
        waiting << sale.clientOrderId;
        const char* mark = sale.clientOrderId == QLatin1String("k-1") ? "MARK-ONE"
            : sale.clientOrderId == QLatin1String("k-2")              ? "MARK-TWO"
                                                                      : "MARK-THREE";
        EXPECT_TRUE(sale.body.contains(QLatin1String(mark)));
        EXPECT_EQ(sale.total, rungOf(sale.clientOrderId).total);
    }
    EXPECT_EQ(waiting, c.salesRecovered);
    const auto placed = journal->find(QStringLiteral("k-placed"));
    EXPECT_EQ(placed.has_value(), c.placedSaleKept);
    if (placed) {
        EXPECT_EQ(placed->state, PosSaleJournal::State::Placed);
        EXPECT_EQ(placed->orderNo, 9);
    }
    const auto changes = OfflineSyncQueueDao(*db).list(OfflineSyncQueueRecord::kPending);
    ASSERT_EQ(int(changes.size()), c.changesRecovered);
    if (!changes.empty()) {
        EXPECT_EQ(changes.front().itemId, QStringLiteral("q-1"));
        EXPECT_EQ(changes.front().payloadJson, QStringLiteral(R"({"name":"Ada"})"));
    }
    EXPECT_EQ(sqlite_file::countIn(db->handle(), "SELECT count(*) FROM pos_product"), c.catalogueRecovered);
    {
        sqlite_file::Statement check(db->handle(), "PRAGMA integrity_check");
        ASSERT_EQ(check.step(), SQLITE_ROW);
        EXPECT_EQ(check.text(0), QStringLiteral("ok")) << "the new database is whole";
    }

    // Every waiting sale and change SQLite's own recovery reads out of the damaged file is
    // recovered here too.
    if (!reference) {
        std::cout << "[ SKIPPED  ] the sqlite3 tool is not installed: no comparison with its recovery\n";
    } else {
        if (reference->how != QLatin1String(".recover"))
            std::cout << "[ NOTE     ] this sqlite3 tool cannot run .recover (built without sqlite_dbpage): compared "
                         "with its "
                      << reference->how.toStdString() << " (" << reference->sales.size() << " sales, "
                      << reference->changes.size() << " changes)\n";
        for (const QString& key : reference->sales)
            EXPECT_TRUE(waiting.contains(key)) << "sqlite3 recovers the sale " << key.toStdString();
        QStringList ours;
        for (const auto& change : changes)
            ours << change.itemId;
        for (const QString& item : reference->changes)
            EXPECT_TRUE(ours.contains(item)) << "sqlite3 recovers the change " << item.toStdString();
    }
    // The recovered sales go to the order desk, each once and under its own key; a second run and
    // a second start send nothing more.
    std::atomic<int> lastOrderNo{40}; // the desk answers on its own thread
    backend.onRequest("GET", "/api/v1/pos/orders",
                      [](const RecordedRequest&) { return ScriptedReply::json(200, areatest::envelope("[]")); });
    backend.onRequest("POST", "/api/v1/pos/orders", [&lastOrderNo](const RecordedRequest&) {
        const std::string n = std::to_string(++lastOrderNo);
        return ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-)" + n + R"(","orderNo":)" + n + "}"));
    });
    const auto placeAll = [&](std::shared_ptr<PosSaleJournal> sales) {
        PosSaleReplay::Ports ports;
        ports.journal = std::move(sales);
        ports.userId = [] { return QStringLiteral("u1"); };
        ports.businessId = [] { return QStringLiteral("b1"); };
        ports.connected = [] { return true; };
        ports.tell = [](const QString&, bool) {};
        auto replay = std::make_shared<PosSaleReplay>(std::move(ports));
        testsupport::await(replay->replay());
        testsupport::await(replay->replay());
        return replay->lastError.value();
    };
    EXPECT_EQ(placeAll(journal), QString());
    db.reset();
    std::optional<OfflineDb::Damage> again;
    db = OfflineDb::open(dir.path(), nullptr, nullptr, &again);
    ASSERT_TRUE(db);
    EXPECT_FALSE(again) << "told once";
    EXPECT_EQ(placeAll(journalOf(*db)), QString());

    std::map<std::string, int> sent;
    for (const auto& request : backend.requestsTo("POST", "/api/v1/pos/orders"))
        ++sent[request.header("idempotency-key")];
    std::map<std::string, int> expected;
    for (const QString& key : c.salesRecovered)
        expected[key.toStdString()] = 1;
    EXPECT_EQ(sent, expected);
}

// The rows recovered and lost written from what each harm destroyed: a sale's own page loses that
// sale; a page above the rows, the schema or an index loses none of them; a log torn in a frame
// loses the transactions from that frame on (the third sale's alone when its last frame is cut,
// the second and third sales when a frame of the second's is damaged).
INSTANTIATE_TEST_SUITE_P(
    , LocalDatabaseDamage,
    ::testing::Values(DamageCase{"HeaderBytes", Harm::Header, {"k-1", "k-2"}, {}, 1, 0, true, 300},
                      DamageCase{"APageInTheMiddle", Harm::MiddlePage, {"k-2"}, {"k-1"}, 1, 0, true, 300},
                      DamageCase{"TailCut", Harm::TailCut, {"k-1"}, {"k-2"}, 1, 0, true, 300},
                      DamageCase{"Emptied", Harm::Emptied, {}, {"k-1", "k-2"}, 0, 1, false, 0},
                      DamageCase{"SalesTreeRootZeroed", Harm::SalesTreeRootZeroed, {"k-1", "k-2"}, {}, 1, 0, true, 300},
                      DamageCase{"CatalogueRootZeroed", Harm::CatalogueRootZeroed, {"k-1", "k-2"}, {}, 1, 0, true, 300, true, true, true},
                      DamageCase{"CatalogueLeavesZeroed", Harm::CatalogueLeavesZeroed, {"k-1", "k-2"}, {}, 1, 0, true, 300 - 3 * 6, true, true, true},
                      DamageCase{"FirstPageZeroed", Harm::FirstPageZeroed, {"k-1", "k-2"}, {}, 1, 0, true, 300},
                      DamageCase{"IndexPagesOverwritten", Harm::IndexPagesOverwritten, {"k-1", "k-2"}, {}, 1, 0, true, 300},
                      DamageCase{"LogLastFrameCut", Harm::LogLastFrameCut, {"k-1", "k-2"}, {"k-3"}, 1, 0, true, 300},
                      DamageCase{"LogMiddleFrameDamaged", Harm::LogMiddleFrameDamaged, {"k-1"}, {"k-2", "k-3"}, 1, 0, true, 300},
                      DamageCase{"DeletedLogStays", Harm::DeletedLogStays, {"k-1", "k-2", "k-3"}, {}, 1, 0, true, 300},
                      DamageCase{"DeletedNoteStays", Harm::DeletedNoteStays, {}, {"k-1", "k-2"}, 0, 1, false, 0, true, false},
                      DamageCase{"DeletedWithItsNote", Harm::DeletedWithItsNote, {}, {}, 0, 0, false, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace local_database_damage_test
