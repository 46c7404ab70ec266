// The offline write queue against a gateway that applies each idempotency key once and counts
// effects, on the virtual clock.
#include "app/base/json/json_read.h"
#include "app/core/offline/offline_queue_store.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/box_cipher.h"
#include "app/core/storage/hive_service.h"
#include "data/local/offline_db.h"
#include "data/local/offline_sync_queue_dao.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace {

using testsupport::await;

// One write the gateway really applied. The body is kept as serialized JSON text, so tests compare
// exact text, member order included.
struct Effect {
    QString key;
    QString url;
    std::string body;
    bool hadCredentials = false;
};

// A back end that applies a write once per key and answers as scripted (success by default).
struct CountingGateway {
    std::vector<Effect> effects;
    // Keys already applied. A repeat under a known key is still answered with success but adds no
    // effect, so a lost answer followed by a resend would count once.
    std::set<QString> seen;
    std::deque<ServerResponse> script; // answers of the next sends, then success
    // Counts every call, refused and repeated ones too, whereas effects grows only when a write is
    // applied. Tests that wait for a run to happen watch this number.
    int sends = 0;
    // Runs inside a send, before the answer is made, which lets a test change the queue while an
    // item is in flight.
    std::function<void()> duringSend;

    // Takes the request by value, so the coroutine owns what it reads. Nothing is awaited inside,
    // so the answer is ready without a suspension.
    QCoro::Task<ServerResponse> send(RequestAttr attr)
    {
        ++sends;
        if (duringSend)
            duringSend();
        ServerResponse answer;
        answer.success = true;
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        // The key is read for refused answers as well. at() throws when the header is absent, so a
        // write sent without a key can never pass as applied.
        const QString key = QString::fromStdString(std::string(attr.headers.at("Idempotency-Key").as_string()));
        // The success test comes first on purpose: a refused write must not leave its key in seen,
        // or the later resend under that same key would be taken for a repeat and its effect lost.
        if (answer.success && seen.insert(key).second)
            effects.push_back({key, attr.url, boost::json::serialize(attr.body), attr.headers.contains("Authorization")});
        co_return answer;
    }
};

// An answer from a back end that was reached and said no. The tests expect it to raise the item's
// retry count, and the fifth one in a row to park the item.
ServerResponse refused()
{
    ServerResponse r;
    r.code = QStringLiteral("500");
    r.message = QStringLiteral("UPDATE customers/c1 failed: 422");
    return r;
}

// An answer for a back end that was never reached. The tests expect it to back off like a refusal
// but to leave the retry count alone, however often it comes.
ServerResponse unreachable()
{
    ServerResponse r;
    r.code = QStringLiteral("NETWORK_ERROR");
    r.message = QStringLiteral("No internet connection");
    return r;
}

class OfflineRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
        service = make(*cipher);
    }

    // Builds a service over the fixture's database, or over the store given. Calling it again with
    // the same cipher stands for a program restart: the new service knows only what the earlier
    // one stored, while the gateway and its counts carry on.
    std::shared_ptr<OfflineRuntimeService> make(const storage::BoxCipher& key, bool desktop = true,
                                                std::shared_ptr<OfflineQueueStore> store = nullptr)
    {
        OfflineRuntimeService::Ports ports;
        ports.store = store ? std::move(store) : OfflineQueueStore::inDatabase(*db, key);
        ports.send = [this](RequestAttr attr) { return gateway.send(std::move(attr)); };
        // Connection, user and business are read through the fixture at each call, so a test signs
        // someone else in or drops the connection by assigning a member, without building a new
        // service.
        ports.connected = [this] { return online; };
        ports.userId = [this] { return user; };
        ports.businessId = [this] { return business; };
        // Refuses one made-up host by its prefix; relative addresses such as UPDATE_CUSTOMER/c1
        // pass.
        ports.urlAllowed = [](const QString& url) { return !url.startsWith(QLatin1String("https://elsewhere")); };
        ports.desktop = desktop;
        return std::make_shared<OfflineRuntimeService>(std::move(ports));
    }

    // What the request layer hands over for an offline write.
    bool enqueue(const QString& url, const char* body, const char* firstKey = nullptr)
    {
        boost::json::object payload;
        payload["url"] = url.toStdString();
        payload["requestType"] = "PUT";
        boost::json::object headers;
        // A credential is put in on purpose, so that tests can show it reaches neither the stored
        // row nor the replayed request.
        headers["Authorization"] = "Bearer secret-token";
        headers["Content-Type"] = "application/json";
        // Stands for a write whose first online attempt already carried a key. The replay has to
        // reuse it, because that attempt may have arrived even though its answer did not.
        if (firstKey)
            headers["Idempotency-Key"] = firstKey;
        payload["headers"] = headers;
        payload["body"] = boost::json::parse(body);
        // The owner is whoever is signed in at the moment of queueing. Changing user or business
        // afterwards leaves items already queued with their first owner.
        payload["userId"] = user.toStdString();
        payload["businessId"] = business.toStdString();
        return *await(service->enqueueSyncItem(url, OfflineMutationQueue::Operation::Update, payload));
    }

    // Refuses the first pending item five times, one run after each back-off, so it is parked.
    void parkFirst()
    {
        // The item to park must be the only one pending. The run that parks it goes on to the next
        // item, which would add a send and make the exact count below fail. Counting starts from
        // the present value because earlier parkings in the same test have already added to it.
        const int before = gateway.sends;
        // assign replaces the whole script, so no answer left from an earlier step can shift the
        // refusals. Once they are used up, sends succeed again.
        gateway.script.assign(kRefusalsToPark, refused());
        await(service->syncPendingQueue());
        for (int run = 1; run < kRefusalsToPark; ++run) {
            // The wait doubles with each refusal: runs 1 to 4 advance 2, 4, 8 and 16 seconds, 30
            // in all. The first refusal came from the direct call above, so four timer runs
            // complete the five.
            clock->advance(std::chrono::seconds(1 << run));
            // Both conditions are needed. The send count shows that the timer fired, and the
            // cleared flag that the run has ended; advancing the clock earlier could miss a
            // back-off not yet set.
            ASSERT_TRUE(testsupport::waitUntil([&] { return gateway.sends == before + run + 1 && !service->isSyncing.value(); }));
        }
    }
    static constexpr int kRefusalsToPark = OfflineRuntimeService::kParkAfterRefusals;

    // The applied bodies in the order the gateway took them, which is how tests check the replay
    // order as well as the content.
    QStringList bodies() const
    {
        QStringList out;
        for (const auto& e : gateway.effects)
            out << QString::fromStdString(e.body);
        return out;
    }

    // Declaration order matters, because members are destroyed in reverse: the service goes first,
    // then the gateway its ports call, the cipher, the database and its folder, and the virtual
    // clock last.
    fw::ScopedVirtualClock clock;
    QTemporaryDir dir;
    std::unique_ptr<OfflineDb> db;
    // A fresh 32-byte key for each test. Services built later in a test share it, otherwise they
    // could not open the payloads an earlier one sealed.
    std::unique_ptr<storage::BoxCipher> cipher = std::make_unique<storage::BoxCipher>(*storage::BoxCipher::randomBytes(32));
    CountingGateway gateway;
    bool online = true;
    QString user = QStringLiteral("u1");
    QString business = QStringLiteral("b1");
    std::shared_ptr<OfflineRuntimeService> service;
};

TEST_F(OfflineRuntimeTest, IdenticalWritesAllApplyOnceEachInOrderUnderTheirOwnKeys)
{
    online = false;
    const char* firstKey = "0b5e2f8e-8c1f-4a57-9d0e-6f7f3f1f2a10";
    // The first and third writes have the same address and body. Merging them as duplicates would
    // leave x at 2, whereas the replay 1, 2, 1 must end at 1.
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"id":"c1","x":1,"name":"Ayesha Khan"})", firstKey));
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"id":"c1","x":2})"));
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"id":"c1","x":1,"name":"Ayesha Khan"})"));
    EXPECT_EQ(service->pendingCount.value(), 3);

    // Customer details never lie on disk in the clear, and no header is stored at all.
    for (const auto& r : OfflineSyncQueueDao(*db).list(OfflineSyncQueueRecord::kPending)) {
        // Read through the table's own access class rather than the service, so this sees the row
        // as it is stored, before anything opens the sealed payload.
        EXPECT_FALSE(r.payloadJson.contains(QLatin1String("Ayesha"))) << r.payloadJson.toStdString();
        EXPECT_FALSE(r.payloadJson.contains(QLatin1String("secret-token")));
    }
    // The same check after opening: the snapshot holds the readable payload, so absent headers
    // here mean they were dropped and not merely hidden by the sealing.
    for (const auto& item : service->getPendingItemsSnapshot())
        EXPECT_FALSE(item.payload.contains("headers"));

    online = true;
    await(service->syncPendingQueue());
    EXPECT_EQ(bodies(),
              (QStringList{QStringLiteral(R"({"id":"c1","x":1,"name":"Ayesha Khan"})"), QStringLiteral(R"({"id":"c1","x":2})"),
                           QStringLiteral(R"({"id":"c1","x":1,"name":"Ayesha Khan"})")}));
    ASSERT_EQ(gateway.effects.size(), 3u);
    EXPECT_EQ(gateway.effects[0].key, QLatin1String(firstKey)) << "the first attempt's key, in case it arrived";
    // Neither of these was queued with a key. Had they been given the same one, the gateway would
    // have applied only the first of them.
    EXPECT_NE(gateway.effects[1].key, gateway.effects[2].key);
    for (const auto& e : gateway.effects)
        EXPECT_FALSE(e.hadCredentials);
    EXPECT_EQ(service->pendingCount.value(), 0);
}

// A scripted run of failures and what it must lead to. The first run is started by the test and
// the rest by the timer, so delays holds one entry fewer than answers.
struct FailureRow {
    const char* name;
    std::vector<ServerResponse> answers; // of the head item, one per run
    std::vector<int> delays;             // seconds of back-off before each later run
    int64_t expectedCount;               // its count after those runs
    bool expectedParked;
};

class RuntimeFailureTest : public OfflineRuntimeTest, public ::testing::WithParamInterface<FailureRow> {
protected:
    // Moves the virtual clock a second at a time until the gateway is called again; the seconds
    // it took, or -1 when nothing was sent within a minute.
    int secondsUntilNextSend()
    {
        // Steps of one second give the exact back-off: with a wait of 2 the first step sends
        // nothing and the second returns 2. The comparison is "more than before" because one run
        // may send several items.
        const int before = gateway.sends;
        for (int second = 1; second <= 60; ++second) {
            clock->advance(std::chrono::seconds(1));
            if (gateway.sends > before) {
                // Lets the run finish before returning, so that the next back-off is already set
                // when the caller measures again.
                testsupport::waitUntil([&] { return !service->isSyncing.value(); });
                return second;
            }
        }
        // Put into the measured delays, -1 matches no expected value, so a timer that was never
        // set shows up as a failed comparison instead of an endless loop.
        return -1;
    }
};

TEST_P(RuntimeFailureTest, OnlyRefusalsCountAndEveryFailureBacksOff)
{
    // The item to c1 is at the head and takes all the scripted answers; the one to c2 shows
    // whether the queue stops behind it or goes on.
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"n":1})"));
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c2"), R"({"n":2})"));
    gateway.script.assign(GetParam().answers.begin(), GetParam().answers.end());
    await(service->syncPendingQueue());
    // Each later run is started by the back-off timer alone.
    std::vector<int> delays;
    for (size_t run = 1; run < GetParam().answers.size(); ++run)
        delays.push_back(secondsUntilNextSend());
    EXPECT_EQ(delays, GetParam().delays);
    const auto failed = service->getFailedItemsSnapshot();
    const auto pending = service->getPendingItemsSnapshot();
    EXPECT_FALSE(service->lastSyncError.value().isEmpty());
    if (GetParam().expectedParked) {
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].retryCount, GetParam().expectedCount);
        // The fifth refusal uses up the script, so the same run goes on and the item to c2
        // succeeds without waiting for another back-off.
        EXPECT_EQ(bodies(), QStringList{QStringLiteral(R"({"n":2})")}) << "the run goes on past a parked item";
        EXPECT_TRUE(pending.empty());
        return;
    }
    EXPECT_TRUE(failed.empty());
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].retryCount, GetParam().expectedCount);
    // A count of 0 on the second item shows it was not charged for failures of the item ahead of
    // it.
    EXPECT_EQ(pending[1].retryCount, 0);
    EXPECT_TRUE(gateway.effects.empty()) << "nothing overtakes a waiting item";
    // The back end takes it at last: the next back-off replays both, in order.
    EXPECT_GT(secondsUntilNextSend(), 0);
    // By now the script is empty, so one timer run sends the head item and then the one behind it.
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral(R"({"n":1})"), QStringLiteral(R"({"n":2})")}));
}

// Waits double from 2 seconds and stop at 30, so the fifth wait is 30 and not 32. In the last row
// the waits are 2, 2, 4: the refusal is followed by 2 seconds, and the first answer out of reach
// starts again at 2 rather than going on to 4. Its count stays at 1, from the one refusal.
INSTANTIATE_TEST_SUITE_P(
    Rows, RuntimeFailureTest,
    ::testing::Values(
        FailureRow{"five_refusals_park", {refused(), refused(), refused(), refused(), refused()}, {2, 4, 8, 16}, 5, true},
        FailureRow{"four_refusals_wait", {refused(), refused(), refused(), refused()}, {2, 4, 8}, 4, false},
        FailureRow{"out_of_reach_never_counts",
                   {unreachable(), unreachable(), unreachable(), unreachable(), unreachable(), unreachable(), unreachable()},
                   {2, 4, 8, 16, 30, 30},
                   0,
                   false},
        FailureRow{"refusal_then_out_of_reach", {refused(), unreachable(), unreachable(), unreachable()}, {2, 2, 4}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineRuntimeTest, WritesReplayOnlyForTheUserAndBusinessThatMadeThem)
{
    online = false;
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"by":"u1"})"));
    // Back online before the wrong owners are tried, so that an unsent write can only be due to
    // the owner and not to the connection.
    online = true;
    // Another user in the same business, the same user in another business, and nobody signed in.
    // Both parts of the owner have to match, and an empty one matches no stored write.
    for (const auto& [u, b] : {std::pair{"u2", "b1"}, std::pair{"u1", "b2"}, std::pair{"", ""}}) {
        user = QLatin1String(u);
        business = QLatin1String(b);
        EXPECT_FALSE(service->holdsWrites());
        await(service->syncPendingQueue());
        EXPECT_EQ(gateway.sends, 0) << u << "/" << b;
    }
    // The first owner returns to the same service. The runs made for others must have left the
    // write in place, neither dropped nor parked.
    user = QStringLiteral("u1");
    business = QStringLiteral("b1");
    EXPECT_TRUE(service->holdsWrites());
    await(service->syncPendingQueue());
    EXPECT_EQ(bodies(), QStringList{QStringLiteral(R"({"by":"u1"})")});
}

TEST_F(OfflineRuntimeTest, AnItemRemovedWhileInFlightDoesNotTakeANewerItemWithIt)
{
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/a"), R"({"n":"A"})"));
    bool added = false;
    gateway.duringSend = [&] {
        // The hook runs again when C is sent. Without this guard each send would queue another C
        // and the run would never end.
        if (added)
            return;
        added = true;
        // Takes A out while its send is still open and puts C in its place at the head. When A's
        // answer arrives, removing "the first item" would remove C unsent, so the finished item
        // has to be found by its own identity.
        service->clearPendingQueue();
        ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c"), R"({"n":"C"})"));
    };
    await(service->syncPendingQueue());
    // A had already reached the gateway, so clearing the queue cannot take it back. C is picked up
    // by the same run, although it was queued after that run began.
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral(R"({"n":"A"})"), QStringLiteral(R"({"n":"C"})")}));
    EXPECT_EQ(service->pendingCount.value(), 0);
}

TEST_F(OfflineRuntimeTest, UnsafeOrUnreadableItemsAreParkedUnsentAndTheRestGoes)
{
    // The urlAllowed port refuses this address, so the item must be parked without one call to the
    // gateway.
    ASSERT_TRUE(enqueue(QStringLiteral("https://elsewhere.example/steal"), R"({"n":1})"));
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"n":2})"));
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"n":3})"));
    // The third one's stored payload is damaged on disk.
    ASSERT_TRUE(db->exec("UPDATE offline_sync_queue SET payload_json = 'sealed1:AAAA:BBBB' WHERE seq = 3"));
    // Each round runs the queue and then passes 31 seconds, longer than the longest back-off of
    // 30, so any timer left behind would fire. Five rounds would show a parked item being tried
    // again or a good one being sent twice.
    for (int run = 0; run < 5; ++run) {
        await(service->syncPendingQueue());
        clock->advance(std::chrono::seconds(31));
        testsupport::waitUntil([&] { return !service->isSyncing.value(); });
    }
    EXPECT_EQ(bodies(), QStringList{QStringLiteral(R"({"n":2})")});
    const auto failed = OfflineSyncQueueDao(*db).list(OfflineSyncQueueRecord::kFailed);
    // Listed in queue order: first the item with the refused address, then the damaged one.
    ASSERT_EQ(failed.size(), 2u);
    for (const auto& r : failed)
        EXPECT_FALSE(r.lastError.isEmpty());
    EXPECT_EQ(failed[1].payloadJson, QStringLiteral("sealed1:AAAA:BBBB")) << "the unreadable text is kept as it was";
    // Under another key the sealed payloads do not open either.
    storage::BoxCipher other(*storage::BoxCipher::randomBytes(32));
    // One of these rows was sealed properly and the other is damaged. With a foreign key both come
    // back marked unreadable, so a lost key does not make the entries vanish.
    for (const auto& entry : OfflineQueueStore::inDatabase(*db, other)->failed())
        EXPECT_TRUE(entry.unreadable);
}

TEST_F(OfflineRuntimeTest, RetriedFailedItemsGoBackToTheEndOfTheQueueWithACleanCount)
{
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"n":1})"));
    // Parked before the second write is queued, since parkFirst counts sends exactly and needs the
    // item to be alone.
    parkFirst();
    ASSERT_EQ(service->failedCount.value(), 1);
    online = false;
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"n":2})"));
    // An unknown id changes nothing: the parked item stays where it is.
    await(service->retryFailedItem(QStringLiteral("no-such-id")));
    EXPECT_EQ(service->failedCount.value(), 1);
    online = true;
    await(service->retryFailedQueueNow());
    // The older write goes last. It rejoined the queue behind the one that was already waiting,
    // and did not return to its former place at the head.
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral(R"({"n":2})"), QStringLiteral(R"({"n":1})")}));
    EXPECT_EQ(service->failedCount.value(), 0);
}

TEST_F(OfflineRuntimeTest, TheBootstrapOutlivesARestartUntilTheOfflineStateIsReset)
{
    InMemorySecureStore secure;
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/box")));
    // Closes the box on every way out of the test, including an assertion that returns early, so
    // that the next test does not start with it open.
    struct BoxClose {
        ~BoxClose() { HiveServiceProbe::reset(); }
    } closeBox;
    // The service from SetUp was built before the box was open. The bootstrap flag is kept in the
    // box, so the test starts over with a service that can reach it.
    service = make(*cipher);
    EXPECT_FALSE(service->bootstrapCompleted.value());
    EXPECT_FALSE(service->canUseOfflineMode());
    await(service->markBootstrapCompleted());
    EXPECT_TRUE(service->canUseOfflineMode());

    // A later start reads the stored flag; outside the desktop build it never allows offline use.
    service = make(*cipher);
    EXPECT_TRUE(service->bootstrapCompleted.value());
    EXPECT_TRUE(service->canUseOfflineMode());
    // The stored flag is set at this point, so only the desktop port being false can make the
    // answer no.
    EXPECT_FALSE(make(*cipher, false)->canUseOfflineMode());

    // One item parked (its stored payload damaged), one refused and waiting.
    online = false;
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"n":1})"));
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c2"), R"({"n":2})"));
    ASSERT_TRUE(db->exec("UPDATE offline_sync_queue SET payload_json = 'sealed1:AAAA:BBBB' WHERE seq = 1"));
    online = true;
    // One refusal is enough for two items. The damaged one is parked without being sent and uses
    // no answer, so the refusal falls to the write to c2, which stays pending with a count of one.
    gateway.script.assign(1, refused());
    await(service->syncPendingQueue());
    ASSERT_EQ(service->pendingCount.value(), 1);
    ASSERT_EQ(service->failedCount.value(), 1);
    ASSERT_FALSE(service->lastSyncError.value().isEmpty());

    await(service->resetAllOfflineState());
    EXPECT_EQ(service->pendingCount.value(), 0);
    EXPECT_EQ(service->failedCount.value(), 0);
    EXPECT_TRUE(service->lastSyncError.value().isEmpty());
    EXPECT_FALSE(service->canUseOfflineMode());
    // A new service reads the stores afresh, which shows that the reset cleared what is stored and
    // not just the values held in memory.
    service = make(*cipher);
    EXPECT_FALSE(service->bootstrapCompleted.value());
    EXPECT_TRUE(service->getPendingItemsSnapshot().empty());
    EXPECT_TRUE(service->getFailedItemsSnapshot().empty());
}

class RuntimeTriggerTest : public OfflineRuntimeTest, public ::testing::WithParamInterface<bool> {};

// A queued write waits until the connection comes back or someone signs in.
TEST_P(RuntimeTriggerTest, ARunStartsWhenTheFollowedValueTurnsOn)
{
    fw::Rx<bool> connection{false};
    fw::Rx<bool> signedIn{false};
    // The parameter picks which of the two followed values turns on; the other stays false, so
    // each has to start a run by itself.
    fw::Rx<bool>& trigger = GetParam() ? signedIn : connection;
    service->follow(connection, signedIn);
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"n":1})"));
    // The connected port already answers true here, so it is the change of a followed value that
    // starts the run and not the state of the connection.
    EXPECT_EQ(gateway.sends, 0) << "enqueueing starts nothing";
    trigger.set(true);
    // Nobody awaits a run started by a change of value, so the test waits for its send and for its
    // end.
    ASSERT_TRUE(testsupport::waitUntil([&] { return gateway.sends == 1 && !service->isSyncing.value(); }));
    EXPECT_EQ(bodies(), QStringList{QStringLiteral(R"({"n":1})")});
}

INSTANTIATE_TEST_SUITE_P(Triggers, RuntimeTriggerTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "sign_in" : "connection_back"); });

TEST_F(OfflineRuntimeTest, TheSyncCentreSeesWhichFailedWritesALaterWriteOvertook)
{
    // Two writes to c1 and one to c2 given up on, then a later write to c1 goes through.
    for (const char* url : {"UPDATE_CUSTOMER/c1", "UPDATE_CUSTOMER/c2", "UPDATE_CUSTOMER/c1"}) {
        ASSERT_TRUE(enqueue(QLatin1String(url), R"({"old":true})"));
        // Each write is parked before the next is queued, which gives three separate parked items
        // in the order c1, c2, c1.
        parkFirst();
    }
    const auto parked = service->getFailedItemsSnapshot();
    ASSERT_EQ(parked.size(), 3u);
    // The third write is later than the first and goes to the same address, but it failed as well.
    // Only a later success marks a write as overtaken.
    for (const auto& item : parked)
        EXPECT_FALSE(service->hasLaterSuccess(item.id));
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"new":true})"));
    await(service->syncPendingQueue());
    ASSERT_EQ(bodies(), QStringList{QStringLiteral(R"({"new":true})")});
    // The new write succeeded after both old ones to c1, so both are marked, and the one between
    // them, to c2, is not.
    EXPECT_TRUE(service->hasLaterSuccess(parked[0].id));
    EXPECT_FALSE(service->hasLaterSuccess(parked[1].id)) << "another address";
    EXPECT_TRUE(service->hasLaterSuccess(parked[2].id));

    // Neither retry sends an overtaken write (its old data would land over the new); the other
    // goes back to the queue. Discarding removes one from the stored failed queue alone.
    online = false;
    // Offline, so the retries only move items between the queues, and the stored result can be
    // looked at before anything is sent.
    await(service->retryFailedItem(parked[2].id));
    EXPECT_TRUE(service->hasLaterSuccess(parked[2].id));
    await(service->retryFailedQueueNow());
    service->discardFailedItem(parked[0].id);
    // The mark goes with the item: once discarded, its id is unknown and the answer is false.
    EXPECT_FALSE(service->hasLaterSuccess(parked[0].id));
    const auto restarted = make(*cipher);
    const auto failed = restarted->getFailedItemsSnapshot();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].id, parked[2].id);
    const auto pending = restarted->getPendingItemsSnapshot();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, parked[1].id);
    // Going back to the queue clears the five refusals, so the write has all its attempts again.
    EXPECT_EQ(pending[0].retryCount, 0);
    EXPECT_EQ(restarted->failedCount.value(), 1);
    EXPECT_EQ(restarted->pendingCount.value(), 1);
    online = true;
    await(service->syncPendingQueue());
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral(R"({"new":true})"), QStringLiteral(R"({"old":true})")}))
        << "only the write to the other address was sent again";
}

struct StoreKind {
    const char* name;
    bool box;
};

class OvertakenAcrossRestart : public OfflineRuntimeTest, public ::testing::WithParamInterface<StoreKind> {
protected:
    // The base opens the database and builds a service of its own. It is replaced here once the
    // box is open, so that the service under test uses the store the parameter asks for.
    void SetUp() override
    {
        OfflineRuntimeTest::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/box")));
        service = start();
    }
    void TearDown() override
    {
        // The service is dropped before the box is closed, so nothing that might still use the box
        // is left alive.
        service.reset();
        HiveServiceProbe::reset();
    }
    std::shared_ptr<OfflineRuntimeService> start()
    {
        return make(*cipher, true, GetParam().box ? OfflineQueueStore::inBox() : OfflineQueueStore::inDatabase(*db, *cipher));
    }
    // The program ends and starts again: the database file (or the box) is closed and read anew.
    void restart()
    {
        service.reset();
        if (GetParam().box) {
            // Opened again with the same secure store and path, so the box finds what was written
            // before the restart.
            HiveServiceProbe::reset();
            ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/box")));
        } else {
            // Closed explicitly first. Assigning alone would open the new database before
            // destroying the old one, and the two would overlap on one file.
            db.reset();
            db = OfflineDb::open(dir.path());
            ASSERT_TRUE(db);
        }
        service = start();
    }
    InMemorySecureStore secure;
};

// A failed write to c1 is overtaken by a later write to c1 that went through; after a restart
// neither retry sends the old one, while the failed write to c2 still goes.
TEST_P(OvertakenAcrossRestart, RetryStillRefusesTheOvertakenWrite)
{
    for (const char* url : {"UPDATE_CUSTOMER/c1", "UPDATE_CUSTOMER/c2"}) {
        ASSERT_TRUE(enqueue(QLatin1String(url), R"({"old":true})"));
        parkFirst();
    }
    const auto parked = service->getFailedItemsSnapshot();
    ASSERT_EQ(parked.size(), 2u);
    ASSERT_TRUE(enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"new":true})"));
    await(service->syncPendingQueue());
    ASSERT_EQ(bodies(), QStringList{QStringLiteral(R"({"new":true})")});
    ASSERT_TRUE(service->hasLaterSuccess(parked[0].id));

    restart();
    EXPECT_TRUE(service->hasLaterSuccess(parked[0].id)) << "the mark is read back from " << GetParam().name;
    EXPECT_FALSE(service->hasLaterSuccess(parked[1].id));
    // Tried one at a time and then all together, because the two calls are separate ways back to
    // the queue and both must hold back an overtaken write.
    await(service->retryFailedItem(parked[0].id));
    EXPECT_EQ(service->failedCount.value(), 2) << "the overtaken write stays parked";
    await(service->retryFailedQueueNow());
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral(R"({"new":true})"), QStringLiteral(R"({"old":true})")}))
        << "only the write to c2 went again";
    const auto failed = service->getFailedItemsSnapshot();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].id, parked[0].id);

    // Discarded, it is gone for good, also after another restart.
    service->discardFailedItem(parked[0].id);
    // The second restart shows that the discard was stored; had it only changed memory, the write
    // would come back here.
    restart();
    EXPECT_TRUE(service->getFailedItemsSnapshot().empty());
    EXPECT_FALSE(service->hasLaterSuccess(parked[0].id));
}

INSTANTIATE_TEST_SUITE_P(, OvertakenAcrossRestart,
                         ::testing::Values(StoreKind{"LocalDatabase", false}, StoreKind{"KeyValueBox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
