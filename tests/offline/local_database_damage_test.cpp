// The local database damaged between two starts, one way per row: its first bytes, a page in the
// middle, its tail cut off, the file emptied. Each start keeps the file aside, brings what still
// reads into the new one, says in its notice how many waiting sales and changes were recovered and
// how many could not be, and the recovered sales reach the order desk (a fake one on loopback)
// once each, under their own client order ids.
#include "remote/area_test_support.h"

#include "app/core/utils/pos_sale_replay.h"
#include "data/local/offline_db.h"
#include "data/local/offline_sync_queue_dao.h"
#include "data/local/pos_sale_journal.h"
#include "data/local/sqlite_file.h"
#include "support/async.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <map>

namespace local_database_damage_test {

using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

constexpr qint64 kPage = 4096;

std::shared_ptr<PosSaleJournal> journalOf(OfflineDb& db)
{
    const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
    return std::make_shared<PosSaleJournal>(db, same, same);
}

// A sale body of its own page's size, carrying a mark that finds its page in the file.
QString saleBody(const QString& mark)
{
    return QStringLiteral(R"({"businessId":"b1","lines":[{"productId":"tea","quantity":1}],"note":"%1 %2"})")
        .arg(mark, QString(2800, QLatin1Char('n')));
}

bool addCatalogue(OfflineDb& db, int from, int count)
{
    return db.write([from, count](sqlite3* raw) {
        sqlite_file::Statement st(raw,
                                  "INSERT INTO pos_product(cache_key, business_id, product_id, payload_json, updated_at_us) "
                                  "VALUES(?1, 'b1', ?1, ?2, 0)");
        for (int n = from; n < from + count; ++n) {
            st.bindText(1, QStringLiteral("b1@p%1").arg(n));
            st.bindText(2, QString(600, QLatin1Char('x')));
            if (!st.run())
                return false;
            sqlite3_reset(st.get());
        }
        return true;
    });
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

enum class Harm { Header, MiddlePage, TailCut, Emptied };

struct DamageCase {
    const char* name;
    Harm harm;
    QStringList salesRecovered; // client order ids, in the order rung
    int salesLost;
    int changesRecovered;
    int changesLost;
    bool placedSaleKept;
};

class LocalDatabaseDamage : public areatest::AreaTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LocalDatabaseDamage, WhatStillReadsIsRecoveredCountedAndEachRecoveredSaleIsPlacedOnce)
{
    const DamageCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("morvessa_offline.db"));

    // A placed sale and a waiting one between two stretches of catalogue, a waiting change, and a
    // second waiting sale last: each sale fills a page of its own, the first waiting one in the
    // middle of the file and the last one at its end.
    {
        auto db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
        auto journal = journalOf(*db);
        ASSERT_TRUE(addCatalogue(*db, 0, 150));
        ASSERT_TRUE(journal->begin(QStringLiteral("k-placed"), QStringLiteral("b1"), QStringLiteral("u1"),
                                   saleBody(QStringLiteral("MARK-PLACED")), 1));
        ASSERT_TRUE(journal->markPlaced(QStringLiteral("k-placed"), QStringLiteral("srv-9"), 9, 754, 2));
        ASSERT_TRUE(journal->begin(QStringLiteral("k-1"), QStringLiteral("b1"), QStringLiteral("u1"),
                                   saleBody(QStringLiteral("MARK-ONE")), 3));
        ASSERT_TRUE(journal->markWaiting(QStringLiteral("k-1"), QStringLiteral("No internet connection"), 4));
        OfflineSyncQueueRecord write;
        write.itemId = QStringLiteral("q-1");
        write.entity = QStringLiteral("customers");
        write.payloadJson = QStringLiteral(R"({"name":"Ada"})");
        ASSERT_TRUE(OfflineSyncQueueDao(*db).enqueue(write));
        ASSERT_TRUE(addCatalogue(*db, 150, 150));
        ASSERT_TRUE(journal->begin(QStringLiteral("k-2"), QStringLiteral("b1"), QStringLiteral("u1"),
                                   saleBody(QStringLiteral("MARK-TWO")), 5));
        ASSERT_TRUE(journal->markWaiting(QStringLiteral("k-2"), QStringLiteral("No internet connection"), 6));
        ASSERT_EQ(db->waitingCount(), 3);
    }
    ASSERT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << "everything is in the file itself";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    const qint64 one = pageOf(bytes, "MARK-ONE");
    const qint64 two = pageOf(bytes, "MARK-TWO");
    const qint64 pages = bytes.size() / kPage;
    ASSERT_GT(one, pages / 4) << "the first waiting sale lies in the middle";
    ASSERT_LT(one, pages * 3 / 4);
    ASSERT_EQ(two, pages - 1) << "the last sale's page ends the file";

    switch (c.harm) {
    case Harm::Header:
        file.seek(0);
        file.write(QByteArray(100, '\x5a'));
        break;
    case Harm::MiddlePage:
        file.seek(one * kPage);
        file.write(QByteArray(kPage, '\x5a'));
        break;
    case Harm::TailCut: ASSERT_TRUE(file.resize(two * kPage)); break;
    case Harm::Emptied: ASSERT_TRUE(file.resize(0)); break;
    }
    file.close();

    std::optional<OfflineDb::Damage> damage;
    auto db = OfflineDb::open(dir.path(), nullptr, nullptr, &damage);
    ASSERT_TRUE(db);
    ASSERT_TRUE(damage) << "the damage went unnoticed";
    ASSERT_FALSE(damage->keptAside.isEmpty());
    EXPECT_TRUE(QFile::exists(damage->keptAside)) << "kept aside, never deleted";
    EXPECT_EQ(damage->salesRecovered, c.salesRecovered.size());
    EXPECT_EQ(damage->salesLost, c.salesLost);
    EXPECT_EQ(damage->changesRecovered, c.changesRecovered);
    EXPECT_EQ(damage->changesLost, c.changesLost);

    const QString notice = damage->notice();
    EXPECT_TRUE(notice.contains(QStringLiteral("Sales waiting to be placed: %1 recovered, %2 could not be recovered.")
                                    .arg(c.salesRecovered.size())
                                    .arg(c.salesLost)))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Other changes waiting to be sent: %1 recovered, %2 could not be recovered.")
                                    .arg(c.changesRecovered)
                                    .arg(c.changesLost)))
        << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("unknown"))) << "the counts are known: " << notice.toStdString();
    // A sale lost never went out: it is rung again, not looked for among the back end's orders.
    EXPECT_EQ(notice.contains(QStringLiteral("The sales that could not be recovered have not been placed with the back end: "
                                             "ring them up again.")),
              c.salesLost > 0)
        << notice.toStdString();
    EXPECT_EQ(notice.contains(QStringLiteral("make them again")), c.changesLost > 0) << notice.toStdString();

    // The rows recovered are the ones written, each under its own key.
    auto journal = journalOf(*db);
    QStringList waiting;
    for (const auto& sale : journal->unresolved()) {
        waiting << sale.clientOrderId;
        EXPECT_TRUE(sale.body.contains(sale.clientOrderId == QLatin1String("k-1") ? QLatin1String("MARK-ONE")
                                                                                  : QLatin1String("MARK-TWO")));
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

INSTANTIATE_TEST_SUITE_P(, LocalDatabaseDamage,
                         ::testing::Values(DamageCase{"HeaderBytes", Harm::Header, {"k-1", "k-2"}, 0, 1, 0, true},
                                           DamageCase{"APageInTheMiddle", Harm::MiddlePage, {"k-2"}, 1, 1, 0, true},
                                           DamageCase{"TailCut", Harm::TailCut, {"k-1"}, 1, 1, 0, true},
                                           DamageCase{"Emptied", Harm::Emptied, {}, 2, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace local_database_damage_test
