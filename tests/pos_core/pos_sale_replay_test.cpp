// The replay of the till's waiting sales against a fake order desk on loopback: what it tells the
// person at the till while the program runs, and what it leaves to the start's report.
#include "remote/area_test_support.h"

#include "app/core/utils/pos_sale_replay.h"
#include "data/local/offline_db.h"
#include "data/local/pos_sale_journal.h"
#include "support/async.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

namespace pos_sale_replay_test {

using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

class PosSaleReplayTells : public areatest::AreaTest {};

// A sale left waiting by an earlier run is told once, with the others of its kind, by the start's
// report; of the sales rung since, the one the back end places is told with its order number and
// the one it refuses with its reason, each once and in the order rung.
TEST_F(PosSaleReplayTells, EachSaleRungSinceTheStartIsToldOnceAndTheEarlierOnesByTheStartReport)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    std::unique_ptr<OfflineDb> db = OfflineDb::open(data.path());
    ASSERT_TRUE(db);
    const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
    auto journal = std::make_shared<PosSaleJournal>(*db, same, same);
    const QString business = QStringLiteral("b1");
    const QString user = QStringLiteral("u1");
    const auto take = [&](const QString& key) {
        return journal->begin(key, business, user,
                              QStringLiteral(R"({"businessId":"b1","lines":[{"productId":"tea","quantity":1}]})"), 1)
            && journal->markWaiting(key, QStringLiteral("no answer"), 1);
    };
    ASSERT_TRUE(take(QStringLiteral("left-1")));

    std::vector<std::pair<QString, bool>> told;
    PosSaleReplay::Ports ports;
    ports.journal = journal;
    ports.userId = [user] { return user; };
    ports.businessId = [business] { return business; };
    ports.connected = [] { return true; };
    ports.tell = [&told](const QString& text, bool placed) { told.emplace_back(text, placed); };
    auto replay = std::make_shared<PosSaleReplay>(std::move(ports));
    ASSERT_TRUE(take(QStringLiteral("rung-2")));
    ASSERT_TRUE(take(QStringLiteral("rung-3")));

    std::atomic<int> lastOrderNo{40};
    backend.onRequest("GET", "/api/v1/pos/orders",
                      [](const RecordedRequest&) { return ScriptedReply::json(200, areatest::envelope("[]")); });
    backend.onRequest("POST", "/api/v1/pos/orders", [&lastOrderNo](const RecordedRequest& request) {
        if (request.header("idempotency-key") == "rung-3")
            return ScriptedReply::json(422, areatest::refusal("VALIDATION_ERROR", "Totals do not match"));
        const std::string n = std::to_string(++lastOrderNo);
        return ScriptedReply::json(
            201, areatest::envelope(R"({"id":"srv-)" + n + R"(","orderNo":)" + n + R"(,"totals":{"total":1508}})"));
    });
    testsupport::await(replay->replay());

    ASSERT_EQ(told.size(), 2u) << replay->lastError.value().toStdString() << " after " << backend.requests().size()
                               << " requests";
    EXPECT_EQ(told[0], std::make_pair(QStringLiteral("Sale L-2 was placed as order 42."), true));
    // With the reason it is kept under for a person to see.
    const auto refused = journal->find(QStringLiteral("rung-3"));
    ASSERT_TRUE(refused && refused->state == PosSaleJournal::State::Refused);
    EXPECT_FALSE(refused->error.isEmpty());
    EXPECT_EQ(told[1].first, QStringLiteral("Sale L-3 was refused: ") + refused->error);
    EXPECT_FALSE(told[1].second);
    EXPECT_EQ(replay->startReport.value(), QStringLiteral("Sale L-1 was placed as order 41, total Rs. 1,508.00."));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/pos/orders").size(), 3u) << "each sent once";
    // The sale told while the program runs is shown; the one left to the report waits for it.
    EXPECT_TRUE(journal->find(QStringLiteral("rung-2"))->shown);
    EXPECT_FALSE(journal->find(QStringLiteral("left-1"))->shown);
    EXPECT_EQ(journal->untold().size(), 1u);
    replay->startReportShown();
    EXPECT_TRUE(journal->find(QStringLiteral("left-1"))->shown);
    EXPECT_TRUE(journal->untold().empty());

    // Another run finds nothing left to tell.
    testsupport::await(replay->replay());
    EXPECT_EQ(told.size(), 2u);
}

// Placed sales whose confirmation the program ended before showing, placed at once or by a
// replay, are named by the next start's report with their order numbers and totals, without
// asking the back end again, beside the sales still to be looked up; the cashier's sight of the
// report marks them told, and the start after names none.
TEST_F(PosSaleReplayTells, TheStartReportNamesThePlacedSalesNeverShownOnce)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    std::unique_ptr<OfflineDb> db = OfflineDb::open(data.path());
    ASSERT_TRUE(db);
    const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
    auto journal = std::make_shared<PosSaleJournal>(*db, same, same);
    const QString body = QStringLiteral(R"({"businessId":"b1","lines":[{"productId":"tea","quantity":1}]})");
    for (const char* key : {"shown-1", "answered-2", "answered-3", "waiting-4"})
        ASSERT_TRUE(journal->begin(QString::fromLatin1(key), QStringLiteral("b1"), QStringLiteral("u1"), body, 1));
    ASSERT_TRUE(journal->markPlaced(QStringLiteral("shown-1"), QStringLiteral("srv-7"), 7, 650, 2));
    ASSERT_TRUE(journal->markShown(QStringLiteral("shown-1"), 2));
    ASSERT_TRUE(journal->markPlaced(QStringLiteral("answered-2"), QStringLiteral("srv-8"), 8, 123456, 2));
    ASSERT_TRUE(journal->markPlaced(QStringLiteral("answered-3"), QStringLiteral("srv-9"), 9, 754, 2));
    ASSERT_TRUE(journal->markWaiting(QStringLiteral("waiting-4"), QStringLiteral("no answer"), 2));

    backend.onRequest("GET", "/api/v1/pos/orders",
                      [](const RecordedRequest&) { return ScriptedReply::json(200, areatest::envelope("[]")); });
    backend.onRequest("POST", "/api/v1/pos/orders", [](const RecordedRequest&) {
        return ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-10","orderNo":10,"totals":{"total":90}})"));
    });
    const auto start = [&journal](std::vector<QString>& told) {
        PosSaleReplay::Ports ports;
        ports.journal = journal;
        ports.userId = [] { return QStringLiteral("u1"); };
        ports.businessId = [] { return QStringLiteral("b1"); };
        ports.connected = [] { return true; };
        ports.tell = [&told](const QString& text, bool) { told.push_back(text); };
        return std::make_shared<PosSaleReplay>(std::move(ports));
    };
    std::vector<QString> told;
    auto replay = start(told);
    testsupport::await(replay->replay());
    EXPECT_EQ(replay->startReport.value(),
              QStringLiteral("Sale L-2 was placed as order 8, total Rs. 1,23,456.00.\n"
                             "Sale L-3 was placed as order 9, total Rs. 754.00.\n"
                             "Sale L-4 was placed as order 10, total Rs. 90.00."));
    EXPECT_TRUE(told.empty()) << "the report tells them, not a toast each";
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/pos/orders").size(), 1u) << "only the unresolved sale is looked up";
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/pos/orders").size(), 1u);

    // Not shown (the program ended with the report unseen): the next start names them again.
    std::vector<QString> toldNext;
    auto next = start(toldNext);
    testsupport::await(next->replay());
    EXPECT_EQ(next->startReport.value().count(u'\n'), 2) << next->startReport.value().toStdString();
    next->startReportShown();

    std::vector<QString> toldLast;
    auto last = start(toldLast);
    testsupport::await(last->replay());
    EXPECT_EQ(last->startReport.value(), QString());
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/pos/orders").size(), 1u) << "none sent again";
}

} // namespace pos_sale_replay_test
