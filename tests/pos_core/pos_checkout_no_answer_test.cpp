// A back end that takes the till's requests and does not answer (a pulled cable, a hung server),
// on the program's clock: the press of Checkout shows at once what it waits for and goes on
// without the order number after a few seconds; a sale with no answer within its wait is kept on
// this computer under its local number and placed once when the back end answers, also when the
// first request was taken late.
#include "checkout_fixture.h"

#include "app/core/utils/pos_sale_replay.h"
#include "data/local/offline_db.h"
#include "data/local/pos_sale_journal.h"
#include "framework/async.h"
#include "framework/registry.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>

#include <atomic>
#include <future>
#include <mutex>
#include <set>

namespace {

using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

constexpr auto kNoAnswer = std::chrono::seconds(25); // longer than the test runs: cut when it ends

class CheckoutWithoutAnswer : public poscheckout::CheckoutTest {
protected:
    void SetUp() override
    {
        CheckoutTest::SetUp();
        ASSERT_TRUE(data.isValid());
        db = OfflineDb::open(data.path());
        ASSERT_TRUE(db);
        const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
        journal = std::make_shared<PosSaleJournal>(*db, same, same);
        PosSaleReplay::Ports ports;
        ports.journal = journal;
        ports.userId = [] { return QStringLiteral("u1"); };
        ports.businessId = [] { return QStringLiteral("b1"); };
        ports.connected = [] { return true; };
        ports.tell = [this](const QString& text, bool placed) {
            told << (placed ? QStringLiteral("+") : QStringLiteral("-")) + text;
        };
        replay = std::make_shared<PosSaleReplay>(std::move(ports));
        auto& registry = fw::Registry::instance();
        registry.put<PosSaleJournal>(journal);
        registry.put<PosSaleReplay>(replay);

        backend.on("GET", "/api/v1/businesses/b1/sequences/peek?type=order",
                   ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
        // The order desk: one order per client order id, found by it; `lateAnswer` commits the
        // order and holds its answer back past the sale's wait.
        backend.onRequest("POST", "/api/v1/pos/orders", [this](const RecordedRequest& request) {
            if (holdAnswer)
                answerGate.wait();
            std::lock_guard lock(deskMutex);
            ScriptedReply reply = ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-1","orderNo":57})"));
            keys.insert(request.header("idempotency-key"));
            if (lateAnswer.exchange(false))
                reply.delay = kNoAnswer;
            return reply;
        });
        backend.onRequest("GET", "/api/v1/pos/orders", [this](const RecordedRequest& request) {
            std::lock_guard lock(deskMutex);
            const QUrlQuery query(QUrl(QString::fromStdString(request.target)).query());
            const std::string asked = query.queryItemValue(QStringLiteral("clientOrderId")).toStdString();
            if (!keys.count(asked))
                return ScriptedReply::json(200, areatest::envelope("[]"));
            return ScriptedReply::json(200,
                                       areatest::envelope(R"([{"id":"srv-1","orderNo":57,"clientOrderId":")" + asked + R"("}])"));
        });
    }
    void TearDown() override
    {
        releaseAnswer();
        auto& registry = fw::Registry::instance();
        registry.remove<PosSaleReplay>({}, fw::Registry::RemoveMode::Force);
        registry.remove<PosSaleJournal>({}, fw::Registry::RemoveMode::Force);
        CheckoutTest::TearDown();
    }
    size_t sent(const char* method, const char* path) const { return backend.requestsTo(method, path).size(); }
    // The real event loop runs until the request has reached the back end: its wait is running.
    void waitUntilSent(const char* method, const char* path, size_t count = 1)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return sent(method, path) >= count; }))
            << method << " " << path << " never reached the back end";
    }
    bool taken() const
    {
        for (const QString& text : toastTexts(fw::ToastKind::Warning))
            if (text.contains(QStringLiteral("The server cannot be reached. Sale L-1 is saved on this computer")))
                return true;
        return false;
    }

    void releaseAnswer()
    {
        if (!released.exchange(true))
            answerReleased.set_value();
    }

    QTemporaryDir data;
    std::unique_ptr<OfflineDb> db;
    std::shared_ptr<PosSaleJournal> journal;
    std::shared_ptr<PosSaleReplay> replay;
    QStringList told;
    std::mutex deskMutex;
    std::set<std::string> keys;
    std::atomic<bool> lateAnswer{false};
    // The order desk holds its answer until the test lets it go.
    std::atomic<bool> holdAnswer{false};
    std::promise<void> answerReleased;
    std::shared_future<void> answerGate = answerReleased.get_future().share();
    std::atomic<bool> released{false};
};

// The order number is only a preview: without an answer the press goes on to the status dialog
// after the few seconds it waits, showing meanwhile that it is loading.
TEST_F(CheckoutWithoutAnswer, ThePressShowsItWaitsAndGoesOnWithoutTheOrderNumber)
{
    backend.on("GET", "/api/v1/businesses/b1/sequences/peek?type=order", [] {
        ScriptedReply silent = ScriptedReply::json(200, areatest::envelope(R"({"next":57})"));
        silent.delay = kNoAnswer;
        return silent;
    }());
    host.statusChoice.reset(); // the dialog is closed: only the way to it is looked at
    fw::spawn(controller->handleCheckoutClicked());
    EXPECT_EQ(controller->busyText.value(), PosCheckoutBaseController::kLoadingText) << "the press shows nothing";
    waitUntilSent("GET", "/api/v1/businesses/b1/sequences/peek");
    clock->advance(PosCheckoutBaseController::kOrderNumberWithin - fw::Millis(1));
    EXPECT_EQ(host.dialogsOpened, 0);
    EXPECT_EQ(controller->busyText.value(), PosCheckoutBaseController::kLoadingText);
    clock->advance(fw::Millis(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return host.dialogsOpened == 1; }));
    EXPECT_EQ(controller->orderNumberDisplay.value(), QStringLiteral("-----"));
    EXPECT_TRUE(controller->busyText.value().isEmpty());
    EXPECT_TRUE(controller->isCheckoutEnabled.value()) << "the closed dialog gives the button back";
}

// The placement's answer never comes: at the end of the wait (not a moment before) the sale is
// kept under its local number and counted as waiting; the first request was taken by the back end
// late, and the replay finds that order instead of placing a second one.
TEST_F(CheckoutWithoutAnswer, ASaleUnansweredWithinItsWaitIsKeptAndTheLateFirstRequestIsTheOnlyOrder)
{
    lateAnswer = true;
    int waitingWhenTold = -1;
    controller->onOrderPlaced = [&] {
        ++successActions;
        waitingWhenTold = replay->waitingCount.value();
    };
    fw::spawn(controller->changeStatus(QStringLiteral("ACCEPTED")));
    EXPECT_EQ(controller->busyText.value(), PosCheckoutBaseController::kSavingText);
    EXPECT_FALSE(controller->isCheckoutEnabled.value());
    waitUntilSent("POST", "/api/v1/pos/orders");
    clock->advance(PosOrderPlacement::kAnswerWithin - fw::Millis(1));
    EXPECT_FALSE(taken());
    EXPECT_EQ(successActions, 0);
    EXPECT_EQ(controller->busyText.value(), PosCheckoutBaseController::kSavingText);
    clock->advance(fw::Millis(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return successActions == 1; }));
    EXPECT_TRUE(taken()) << toastTexts(fw::ToastKind::Warning).join(u'|').toStdString();
    EXPECT_EQ(controller->takenWaitingAs(), 1);
    EXPECT_EQ(host.order.sourceOrderId, QStringLiteral("L-1"));
    EXPECT_TRUE(controller->busyText.value().isEmpty());
    EXPECT_EQ(waitingWhenTold, 1) << "counted as soon as it is kept, before the replay has asked the back end";

    ASSERT_TRUE(testsupport::waitUntil([&] { return replay->waitingCount.value() == 0 && !replay->isReplaying.value(); }))
        << replay->lastError.value().toStdString();
    EXPECT_EQ(told, QStringList{QStringLiteral("+Sale L-1 was placed as order 57.")});
    EXPECT_EQ(sent("POST", "/api/v1/pos/orders"), 1u) << "the late first request is the sale";
    EXPECT_EQ(journal->find(controller->takenWaitingKey())->state, PosSaleJournal::State::Placed);
}

// The cart check gets no answer: the sale is kept at the end of the same wait without being sent
// (the back end is not answering), then sent once, under its key, when the back end answers.
TEST_F(CheckoutWithoutAnswer, ACartCheckUnansweredWithinTheWaitKeepsTheSaleUnsentAndItIsPlacedOnceLater)
{
    backend.on("POST", "/api/v1/pos/cart/validate", [] {
        ScriptedReply silent = ScriptedReply::json(200, areatest::envelope(R"({"ok":true})"));
        silent.delay = kNoAnswer;
        return silent;
    }());
    fw::spawn(controller->changeStatus(QStringLiteral("ACCEPTED")));
    waitUntilSent("POST", "/api/v1/pos/cart/validate");
    clock->advance(PosOrderPlacement::kAnswerWithin - fw::Millis(1));
    EXPECT_FALSE(taken());
    clock->advance(fw::Millis(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return successActions == 1; }));
    EXPECT_TRUE(taken()) << toastTexts(fw::ToastKind::Warning).join(u'|').toStdString();
    const std::optional<PosSaleJournal::Attempt> sale = journal->find(controller->takenWaitingKey());
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->error, QStringLiteral("The server is taking too long to respond. Please try again."));

    ASSERT_TRUE(testsupport::waitUntil([&] { return replay->waitingCount.value() == 0 && !replay->isReplaying.value(); }))
        << replay->lastError.value().toStdString();
    const auto placed = backend.requestsTo("POST", "/api/v1/pos/orders");
    ASSERT_EQ(placed.size(), 1u) << "sent once, by the replay";
    EXPECT_EQ(placed.front().header("idempotency-key"), controller->takenWaitingKey().toStdString());
    EXPECT_EQ(told, QStringList{QStringLiteral("+Sale L-1 was placed as order 57.")});
}

// The till closes while a sale is on its way (the cashier leaves the till or signs out): the
// answer that comes after still reaches the sale journal, so the sale stands as placed under the
// back end's number and the replay does not send it again.
// A wholly silent back end: the press of Checkout waits for the order number, the status is
// chosen, and the cart check waits too, all within one budget: the cashier is told the sale is
// kept on this computer when the sale's wait has passed since the press, not the two waits in turn.
TEST_F(CheckoutWithoutAnswer, AWhollySilentBackEndIsToldWithinOneWaitOfThePress)
{
    for (const char* path : {"/api/v1/businesses/b1/sequences/peek?type=order", "/api/v1/pos/cart/validate"}) {
        ScriptedReply silent = ScriptedReply::json(200, areatest::envelope(R"({"next":57,"ok":true})"));
        silent.delay = kNoAnswer;
        backend.on(std::string(path).find("peek") != std::string::npos ? "GET" : "POST", path, silent);
    }
    fw::spawn(controller->handleCheckoutClicked());
    waitUntilSent("GET", "/api/v1/businesses/b1/sequences/peek");
    clock->advance(PosCheckoutBaseController::kOrderNumberWithin);
    waitUntilSent("POST", "/api/v1/pos/cart/validate");
    ASSERT_EQ(host.dialogsOpened, 1);
    clock->advance(PosOrderPlacement::kAnswerWithin - PosCheckoutBaseController::kOrderNumberWithin - fw::Millis(1));
    EXPECT_FALSE(taken()) << "told before the wait was over";
    EXPECT_EQ(successActions, 0);
    clock->advance(fw::Millis(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return successActions == 1; }))
        << "not told within " << PosOrderPlacement::kAnswerWithin.count() << " ms of the press";
    EXPECT_TRUE(taken()) << toastTexts(fw::ToastKind::Warning).join(u'|').toStdString();
    EXPECT_EQ(sent("POST", "/api/v1/pos/orders"), 0u) << "the back end is not answering: the sale waits unsent";
}

TEST_F(CheckoutWithoutAnswer, AnAnswerThatComesAfterTheTillClosedIsStillRecorded)
{
    holdAnswer = true;
    fw::spawn(controller->changeStatus(QStringLiteral("ACCEPTED")));
    waitUntilSent("POST", "/api/v1/pos/orders");
    const std::string key = backend.requestsTo("POST", "/api/v1/pos/orders").front().header("idempotency-key");
    controller.reset();
    releaseAnswer();
    const QString sale = QString::fromStdString(key);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto attempt = journal->find(sale);
        return attempt && attempt->state == PosSaleJournal::State::Placed;
    })) << "the answer never reached the journal";
    EXPECT_EQ(journal->find(sale)->orderNo, 57);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !replay->isReplaying.value(); }));
    EXPECT_EQ(replay->waitingCount.value(), 0);
    EXPECT_EQ(sent("POST", "/api/v1/pos/orders"), 1u);
}

} // namespace
