// A back end that takes the till's requests and does not answer at once, fails or cannot be
// reached, on the program's clock, while sales an earlier run kept on this computer are being
// replayed: the press of Checkout shows at once what it waits for and goes on without the order
// number after a few seconds; the placement is waited for without a limit of the till's own; a
// failed attempt keeps the sale on screen for the retry, which is placed once under its first key.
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
// A 502 has no text of its own in the table: the cashier reads the server's words.
const char* const kServerTrouble = "refused";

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
        // The order desk: one order per client order id, found by it; `placeFails` refuses with a
        // server error, `holdAnswer` holds the answer until the test lets it go.
        backend.onRequest("POST", "/api/v1/pos/orders", [this](const RecordedRequest& request) {
            if (holdAnswer)
                answerGate.wait();
            if (placeFails)
                return ScriptedReply::json(502, areatest::refusal("BAD_GATEWAY"));
            std::lock_guard lock(deskMutex);
            keys.insert(request.header("idempotency-key"));
            return ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-1","orderNo":57})"));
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
    std::atomic<bool> placeFails{false};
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

// A sale rung while the back end cannot be reached, or while it fails, is not taken: the attempt
// stops with the error's own text, the sale stays on screen with the checkout enabled, nothing is
// added to the sales kept on this computer, and the cashier's retry places it once under the key
// of the first attempt.
TEST_F(CheckoutWithoutAnswer, AFailedAttemptKeepsTheSaleOnScreenAndTheRetryPlacesItOnceUnderTheSameKey)
{
    enum class Failing { Connection, CartCheck, Placement };
    struct Row {
        const char* name;
        Failing failing;
        const char* toast;
        size_t placementsWhileFailing;
    };
    const Row rows[] = {
        {"no connection: stopped at the cart check", Failing::Connection,
         "Could not reach the server. Please check your internet connection and try again.", 0},
        {"the cart check fails at the server", Failing::CartCheck, kServerTrouble, 0},
        {"the placement fails at the server", Failing::Placement, kServerTrouble, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        backend.clearRequests();
        placeFails = false;
        successActions = 0;
        isConnectionAvailable().set(true);
        backend.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        host = poscheckout::ScriptedCheckoutHost{};
        host.order = poscheckout::saleOrder();
        host.user.role = QStringLiteral("CASHIER");
        makeController();
        if (row.failing == Failing::Connection)
            isConnectionAvailable().set(false);
        if (row.failing == Failing::CartCheck)
            backend.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(502, areatest::refusal("BAD_GATEWAY")));
        placeFails = row.failing == Failing::Placement;

        run(controller->changeStatus(QStringLiteral("ACCEPTED")));
        EXPECT_EQ(errorToasts(), QStringList{QString::fromUtf8(row.toast)});
        EXPECT_TRUE(toastTexts(fw::ToastKind::Warning).isEmpty()) << toastTexts(fw::ToastKind::Warning).join(u'|').toStdString();
        EXPECT_EQ(sent("POST", "/api/v1/pos/orders"), row.placementsWhileFailing);
        EXPECT_EQ(successActions, 0);
        EXPECT_TRUE(controller->isCheckoutEnabled.value());
        EXPECT_TRUE(host.order.sourceOrderId.isEmpty()) << "the sale is still the one on screen";
        EXPECT_FALSE(host.order.cart.productsList.empty());
        EXPECT_TRUE(journal->unresolved().empty()) << "a new sale is never added to the kept ones";

        // Back and answering: the retry goes through the checkout again and is placed once.
        isConnectionAvailable().set(true);
        placeFails = false;
        backend.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        run(controller->changeStatus(QStringLiteral("ACCEPTED")));
        EXPECT_EQ(successActions, 1);
        EXPECT_EQ(host.order.sourceOrderId, QStringLiteral("srv-1"));
        const auto placed = backend.requestsTo("POST", "/api/v1/pos/orders");
        ASSERT_EQ(placed.size(), row.placementsWhileFailing + 1);
        for (const auto& request : placed)
            EXPECT_EQ(request.header("idempotency-key"), "key-1") << "every attempt of the sale under its first key";
        EXPECT_TRUE(journal->unresolved().empty());
        EXPECT_EQ(journal->find(QStringLiteral("key-1")), std::nullopt);
    }
}

// The till sets no time limit of its own on the placement: a slow answer is waited for under the
// loader overlay, and the answer, when it comes, is the sale.
TEST_F(CheckoutWithoutAnswer, ASlowPlacementIsWaitedForAndItsAnswerIsTheSale)
{
    holdAnswer = true;
    fw::spawn(controller->changeStatus(QStringLiteral("ACCEPTED")));
    waitUntilSent("POST", "/api/v1/pos/orders");
    EXPECT_EQ(loaderShown - loaderHidden, 1) << "the placement covers the screen";
    EXPECT_TRUE(controller->busyText.value().isEmpty()) << "no text of its own on Checkout";
    clock->advance(std::chrono::seconds(20));
    QCoreApplication::processEvents();
    EXPECT_EQ(successActions, 0);
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(u'|').toStdString();
    EXPECT_TRUE(toastTexts(fw::ToastKind::Warning).isEmpty());
    EXPECT_EQ(loaderShown - loaderHidden, 1);
    EXPECT_FALSE(controller->isCheckoutEnabled.value());
    releaseAnswer();
    ASSERT_TRUE(testsupport::waitUntil([&] { return successActions == 1; }));
    EXPECT_EQ(loaderShown, loaderHidden) << "the loader came down with the answer";
    EXPECT_EQ(host.order.sourceOrderId, QStringLiteral("srv-1"));
    EXPECT_EQ(sent("POST", "/api/v1/pos/orders"), 1u);
    EXPECT_TRUE(journal->unresolved().empty());
}

} // namespace
