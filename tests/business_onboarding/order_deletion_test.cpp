// The administrator's order deletion: the deletion utility's results (a refused or failed request
// is never a success) and the progress run over several orders, against the fake back end. The
// listing's steps are in all_orders_listing_test.cpp.
#include "app/core/session/session.h"
#include "app/core/utils/order_deletion_utility.h"
#include "app/core/utils/product_deletion_utility.h"
#include "app/custom_widgets/dialogs/order_deletion_progress_dialog.h"
#include "framework/completer.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"
#include "business_onboarding/signed_in_fixture.h"

#include <QtCore/QRegularExpression>

#include <boost/json.hpp>

#include <functional>
#include <stdexcept>

namespace order_deletion_test {

using testsupport::ScriptedReply;

// Checks deletion at two levels. The utility tests script replies of the back end, await one call
// and compare its result, its progress lines and the request that was sent. The run tests give
// OrderDeletionRun a coroutine as its deletion, so they send no request and can refuse, throw or
// hold back an answer at a chosen order; they then read the run's counts, log and status. This
// fixture signs in an administrator for the utility tests, while the run tests do without it.
class OrderDeletionFixture : public business_onboarding_test::SignedInFixture {
protected:
    // The base set-up comes first and the sign-in follows, so tests on this fixture, the
    // parameterised ones included, begin as the same administrator.
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
    }
};

// ---- the utility: what a reply means ----

struct ReplyRow {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // The HTTP status alone decides nothing: five rows answer 200 and just one of them is a
    // success.
    int status;
    const char* body;
    bool success;
    QString message;
    // The code of the failure; it stays empty when the reply names none.
    QString error;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class DeletionReplies : public OrderDeletionFixture, public ::testing::WithParamInterface<ReplyRow> {};

TEST_P(DeletionReplies, OnlyTheServersSuccessIsASuccessAndEveryFailureSaysWhy)
{
    const ReplyRow& row = GetParam();
    backend.on("POST", "/api/v1/admin/orders/pos-1/delete-with-backup", ScriptedReply::json(row.status, row.body));
    QStringList lines;
    // The password has a blank inside and one at its end, so trimming or collapsing it would show
    // in the body compared below. The callback refers to lines, which lives until the task has
    // been awaited.
    auto deleting = OrderDeletionUtility::deleteOrderCompletely(QStringLiteral("pos-1"), QStringLiteral("biz-1"), QStringLiteral("Pass Word1 "),
                                                                [&lines](const QString& line) { lines << line; });
    const std::optional<DeletionResult> result = testsupport::await(std::move(deleting));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->success, row.success);
    EXPECT_EQ(result->message, row.message);
    EXPECT_EQ(result->error, row.error);
    // The closing line must appear exactly when the result is a success; a refused deletion that
    // still told it would mislead whoever reads the log.
    EXPECT_EQ(lines.contains(QStringLiteral("✅ Order deleted successfully")), row.success);
    // One request is expected for the failing rows as well, so a refusal is not followed by
    // another try.
    const auto sent = backend.requestsTo("POST", "/api/v1/admin/orders/pos-1/delete-with-backup");
    ASSERT_EQ(sent.size(), 1u);
    // The password travels exactly as typed, with the business the order is deleted from.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessId":"biz-1","password":"Pass Word1 "})"));
}

// A 200 reply with success false keeps the server's message as it is. An error reply gets "Error
// during deletion: " in front and its code becomes the error, so CONFIRMATION_PASSWORD_WRONG reads
// "Error during deletion: Incorrect password". For PERMISSION_DENIED the server's sentence gives
// way to the application's own wording. Data that is no object yields "no result" and no code.
INSTANTIATE_TEST_SUITE_P(
    Replies, DeletionReplies,
    ::testing::Values(
        ReplyRow{"deleted", 200, R"({"data":{"success":true,"orderId":"pos-1","error":null,"message":"Order deleted successfully"}})", true,
                 "Order deleted successfully", ""},
        ReplyRow{"notFound", 200, R"({"data":{"success":false,"message":"Order not found","error":"ORDER_NOT_FOUND"}})", false,
                 "Order not found", "ORDER_NOT_FOUND"},
        ReplyRow{"stoppedByAnError", 200,
                 R"({"data":{"success":false,"orderId":"pos-1","error":"disk full","message":"Error during deletion: disk full"}})", false,
                 "Error during deletion: disk full", "disk full"},
        ReplyRow{"wrongPassword", 403, R"({"error":{"code":"CONFIRMATION_PASSWORD_WRONG","message":"Incorrect password"}})", false,
                 "Error during deletion: Incorrect password", "CONFIRMATION_PASSWORD_WRONG"},
        ReplyRow{"notAnAdministrator", 403,
                 R"({"error":{"code":"PERMISSION_DENIED","message":"Only the platform administrator deletes and restores data."}})", false,
                 "Error during deletion: You do not have permission to perform this action.", "PERMISSION_DENIED"},
        // A reply that does not say success is no success, whatever else it holds.
        ReplyRow{"noSuccessKey", 200, R"({"data":{"orderId":"pos-1","message":"Order deleted successfully"}})", false,
                 "Order deleted successfully", ""},
        ReplyRow{"notAMap", 200, R"({"data":"deleted"})", false, "Error during deletion: no result", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderDeletionFixture, EmptyIdsAreRefusedWithoutARequest)
{
    struct Row {
        QString orderId;
        QString businessId;
        QString message;
        QString error;
    };
    // Each row leaves one id empty and fills the other, so the error code shows which of the two
    // checks refused.
    const std::vector<Row> rows = {{"", "biz-1", "Order ID cannot be empty", "INVALID_ORDER_ID"},
                                   {"pos-1", "", "Business ID is required", "INVALID_BUSINESS_ID"}};
    for (const Row& row : rows) {
        const auto result = testsupport::await(OrderDeletionUtility::deleteOrderCompletely(row.orderId, row.businessId, "p", {}));
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->success);
        EXPECT_EQ(result->message, row.message);
        EXPECT_EQ(result->error, row.error);
    }
    // Both functions share one signature, so a loop over their pointers covers them. They take no
    // business, which leaves the order id as the one id to check.
    for (auto* step : {&OrderDeletionUtility::restoreOrderData, &OrderDeletionUtility::permanentlyDeleteOrder}) {
        const auto result = testsupport::await(step(QString(), QStringLiteral("p"), {}));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error, QStringLiteral("INVALID_ORDER_ID"));
    }
    // Checked after both loops, so it covers all four refused calls.
    EXPECT_TRUE(backend.requests().empty());
}

// A product goes through the same steps as an order: its own requests, its own words, and a failed
// step still names the product.
TEST_F(OrderDeletionFixture, AProductIsDeletedRestoredAndRemovedThroughItsOwnRequests)
{
    backend.on("POST", "/api/v1/admin/products/prod-1/delete-with-backup",
               ScriptedReply::json(200, R"({"data":{"success":true,"productId":"prod-1","message":"Product deleted successfully"}})"));
    // The restore is refused although the deletion above succeeds, so one test sees both a
    // finished and a failed step.
    backend.on("POST", "/api/v1/admin/product-backups/prod-1/restore",
               ScriptedReply::json(403, R"({"error":{"code":"CONFIRMATION_PASSWORD_WRONG","message":"Incorrect password"}})"));
    QStringList lines;
    const auto tell = [&lines](const QString& line) { lines << line; };

    // The business comes before the product here, while the order's function takes the order
    // first. Both are strings, so swapped arguments would still compile.
    const auto deleted = testsupport::await(
        ProductDeletionUtility::deleteProductCompletely(QStringLiteral(" biz-1 "), QStringLiteral("prod-1"), QStringLiteral("pw"), tell));
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(deleted->success);
    // Comparing the whole list fixes the order of the lines as well as their text. A product has
    // two numbered steps, an order three.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("🔵 Step 1: Creating backup..."), QStringLiteral("📦 Backing up product..."),
                                  QStringLiteral("🟢 Step 2: Deleting product..."), QStringLiteral("✅ Product deleted successfully")}));
    const auto sent = backend.requestsTo("POST", "/api/v1/admin/products/prod-1/delete-with-backup");
    ASSERT_EQ(sent.size(), 1u);
    // The business goes out trimmed.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessId":"biz-1","password":"pw"})"));

    // The same callback serves the restore, so the deletion's lines must go before the next
    // comparison.
    lines.clear();
    const auto restored =
        testsupport::await(ProductDeletionUtility::restoreProductData(QStringLiteral("prod-1"), QStringLiteral("wrong"), tell));
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->success);
    EXPECT_EQ(restored->message, QStringLiteral("Error during restoration: Incorrect password"));
    // The error reply carries no product id, so this one has to come from the argument of the
    // call.
    EXPECT_EQ(restored->productId, QStringLiteral("prod-1"));
    // Both lines are told even though the server refuses; nothing that reads as a success follows
    // them.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("🔍 Checking for backup data..."), QStringLiteral("🔄 Restoring product data...")}));

    // A business of spaces and an empty product are refused before anything is sent.
    const std::size_t before = backend.requests().size();
    const auto noBusiness =
        testsupport::await(ProductDeletionUtility::deleteProductCompletely(QStringLiteral("  "), QStringLiteral("prod-1"), "p", {}));
    ASSERT_TRUE(noBusiness);
    EXPECT_EQ(noBusiness->error, QStringLiteral("INVALID_BUSINESS_ID"));
    const auto noProduct = testsupport::await(ProductDeletionUtility::permanentlyDeleteProduct(QString(), QStringLiteral("p"), {}));
    ASSERT_TRUE(noProduct);
    EXPECT_EQ(noProduct->message, QStringLiteral("Product ID cannot be empty"));
    EXPECT_EQ(noProduct->error, QStringLiteral("INVALID_PRODUCT_ID"));
    // Compared with the earlier count rather than with zero, because the deletion and the restore
    // above did send requests.
    EXPECT_EQ(backend.requests().size(), before);
}

// What each of an order's steps tells while the server does it.
TEST_F(OrderDeletionFixture, EachStepOfAnOrderTellsItsLinesInTurn)
{
    // All three replies report success, so each step gets as far as its last line.
    backend.on("POST", "/api/v1/admin/orders/ord-1/delete-with-backup",
               ScriptedReply::json(200, R"({"data":{"success":true,"orderId":"ord-1","message":"Order deleted successfully"}})"));
    backend.on("POST", "/api/v1/admin/order-backups/ord-1/restore",
               ScriptedReply::json(200, R"({"data":{"success":true,"orderId":"ord-1","message":"Order restored successfully"}})"));
    backend.on("POST", "/api/v1/admin/order-backups/ord-1/permanent-delete",
               ScriptedReply::json(200, R"({"data":{"success":true,"orderId":"ord-1","deletedCount":1,"message":"Backup entries deleted successfully"}})"));
    struct Row {
        const char* name;
        // Hides the differing parameters, since only the deletion needs a business; the loop has
        // just a progress callback to supply.
        std::function<QCoro::Task<DeletionResult>(OrderDeletionUtility::Progress)> step;
        QStringList lines;
    };
    const QString id = QStringLiteral("ord-1");
    // Only the deletion ends with a line of success. The restore and the permanent deletion stop
    // at their last working line, and their success is read from the result alone.
    const std::vector<Row> rows = {
        {"delete",
         [id](auto tell) { return OrderDeletionUtility::deleteOrderCompletely(id, QStringLiteral("biz-1"), QStringLiteral("pw"), tell); },
         {"🔵 Step 1: Creating backup...", "📦 Backing up order...", "🟡 Step 2: Removing order from notifications...",
          "🟢 Step 3: Deleting order...", "✅ Order deleted successfully"}},
        {"restore", [id](auto tell) { return OrderDeletionUtility::restoreOrderData(id, QStringLiteral("pw"), tell); },
         {"🔍 Checking for backup data...", "🔄 Restoring order data...", "🗑️ Removing backup entry..."}},
        {"permanentDelete", [id](auto tell) { return OrderDeletionUtility::permanentlyDeleteOrder(id, QStringLiteral("pw"), tell); },
         {"🔍 Finding backup entries...", "🗑️ Deleting backup entries..."}},
    };
    for (const Row& row : rows) {
        // A fresh list for each row keeps the lines of one step out of the next comparison.
        QStringList lines;
        const auto result = testsupport::await(row.step([&lines](const QString& line) { lines << line; }));
        ASSERT_TRUE(result) << row.name;
        EXPECT_TRUE(result->success) << row.name;
        EXPECT_EQ(lines, row.lines) << row.name;
    }
}

// ---- the progress run ----

struct RunRow {
    const char* name;
    QStringList orderIds;
    // Matched to orderIds by position; it may be shorter, and an order without a counterpart
    // counts as having no business.
    QStringList businessIds;
    QStringList failing; // order ids whose deletion answers "Order not found"
    bool success;
    int succeeded;
    // Includes orders skipped for want of a business, not just those whose deletion was refused.
    int failed;
    QString message;
    QString status;
    QStringList labels; // the processing lines, in order
};

// No back end is needed, because the run receives its deletion as a function.
class ProgressRuns : public ::testing::TestWithParam<RunRow> {};

TEST_P(ProgressRuns, CountEveryOrderAndNeverReadAsSuccessfulWithAFailure)
{
    const RunRow& row = GetParam();
    QStringList asked;
    // Records each call and refuses the ids listed in failing. As a coroutine lambda it reads its
    // captures through the lambda object, so that object has to live until the coroutine ends.
    auto run = std::make_shared<OrderDeletionRun>(
        row.orderIds, row.businessIds, QStringLiteral("title"),
        [&asked, failing = row.failing](QString orderId, QString businessId, OrderDeletionRun::Progress progress) -> QCoro::Task<DeletionResult> {
            // Joined as "a@b1", so a call made with an empty business would end in "@"; the loop
            // at the end of the test looks for that.
            asked << orderId + QLatin1Char('@') + businessId;
            progress(QStringLiteral("🔵 Step 1: Creating backup..."));
            if (failing.contains(orderId))
                co_return DeletionResult::refusal(QStringLiteral("Order not found"), QStringLiteral("ORDER_NOT_FOUND"));
            co_return DeletionResult{true, QStringLiteral("Order deleted successfully"), {}, orderId, 0};
        });
    ASSERT_TRUE(testsupport::await(run->start()));
    // The summary is an optional that gets filled when the run ends, so it is checked before it is
    // read.
    ASSERT_TRUE(run->deletionResult);
    EXPECT_EQ(run->deletionResult->success, row.success);
    EXPECT_EQ(run->deletionResult->successCount, row.succeeded);
    EXPECT_EQ(run->deletionResult->failCount, row.failed);
    EXPECT_EQ(run->deletionResult->message, row.message);
    EXPECT_EQ(run->statusMessage.value(), row.status);
    EXPECT_TRUE(run->isCompleted.value());
    EXPECT_FALSE(run->isDeleting.value());
    QStringList labels;
    for (const QString& line : run->logs.value())
        if (line.endsWith(QStringLiteral(" - Processing...")))
            labels << line.section(QStringLiteral(" - "), 1, 1);
    // Skipped orders are announced as well, so noBusinessIds expects two labels although its
    // deletion is not called at all.
    EXPECT_EQ(labels, row.labels);
    // Orders without a business are skipped, never sent.
    for (const QString& call : asked)
        EXPECT_FALSE(call.endsWith(QLatin1Char('@'))) << call.toStdString();
}

// In secondOfThreeFails the run goes on after b is refused: a and c succeed, giving 2 and 1, and
// the failure's message becomes the summary's. In businessIdsRunShort a has b1 and b has nothing,
// giving 1 and 1. A single order is labelled without a number. An empty run has no failure and
// therefore counts as a success with "0 order(s)".
INSTANTIATE_TEST_SUITE_P(
    Runs, ProgressRuns,
    ::testing::Values(
        RunRow{"oneOrder", {"a"}, {"b1"}, {}, true, 1, 0, "Order deleted successfully", "Deletion completed successfully", {"?? Order"}},
        RunRow{"secondOfThreeFails",
               {"a", "b", "c"},
               {"b1", "b1", "b1"},
               {"b"},
               false,
               2,
               1,
               "Order not found",
               "Completed with 1 failure(s)",
               {"?? Order 1/3", "?? Order 2/3", "?? Order 3/3"}},
        RunRow{"noBusinessIds", {"a", "b"}, {"", ""}, {}, false, 0, 2, "Business ID missing for order", "Completed with 2 failure(s)",
               {"?? Order 1/2", "?? Order 2/2"}},
        RunRow{"businessIdsRunShort", {"a", "b"}, {"b1"}, {}, false, 1, 1, "Business ID missing for order", "Completed with 1 failure(s)",
               {"?? Order 1/2", "?? Order 2/2"}},
        RunRow{"noOrders", {}, {}, {}, true, 0, 0, "0 order(s) deleted successfully", "Deletion completed successfully", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the run writes in its log, without the time of each line.
QStringList textsOf(const OrderDeletionRun& run)
{
    QStringList texts;
    for (const QString& line : run.logs.value())
        texts << line.section(QStringLiteral(" - "), 1);
    return texts;
}

TEST(OrderDeletionRunLog, EachOrderIsToldInTurnWithTheRunsOwnLinesAroundTheDeletionsProgress)
{
    // Three orders with two businesses bring out each ending once: a is deleted, b is refused and
    // c is skipped.
    auto run = std::make_shared<OrderDeletionRun>(
        QStringList{"a", "b", "c"}, QStringList{"b1", "b1"}, QStringLiteral("3 order(s)"),
        [](QString orderId, QString, OrderDeletionRun::Progress progress) -> QCoro::Task<DeletionResult> {
            progress(QStringLiteral("🔵 Step 1: Creating backup..."));
            if (orderId == QLatin1String("b"))
                co_return DeletionResult::refusal(QStringLiteral("Order not found"), QStringLiteral("ORDER_NOT_FOUND"));
            co_return DeletionResult{true, QStringLiteral("Order deleted successfully"), {}, orderId, 0};
        });
    ASSERT_TRUE(testsupport::await(run->start()));
    // No backup line follows the third order, because its deletion is never called. The closing
    // count of 2 failures is b's refusal plus c's skip.
    EXPECT_EQ(textsOf(*run), (QStringList{"?? Deleting: 3 order(s)",
                                          "?? Order 1/3 - Processing...",
                                          "🔵 Step 1: Creating backup...",
                                          "? Order 1/3 - Deleted successfully",
                                          "?? Order 2/3 - Processing...",
                                          "🔵 Step 1: Creating backup...",
                                          "? Order 2/3 - Failed: Order not found",
                                          "?? Order 3/3 - Processing...",
                                          "? Order 3/3 - Skipped: Business ID required",
                                          "?? Completed with errors. Success: 1, Failed: 2"}));
    // The time changes from run to run, so only its shape is checked: two digits three times, as
    // in "09:05:00 - ".
    for (const QString& line : run->logs.value())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d - ")).match(line).hasMatch()) << line.toStdString();
}

// A refusal is an answer and the run carries on after it; an exception ends the run, and the
// orders behind it are left alone.
TEST(OrderDeletionRunLog, AnErrorEscapingADeletionEndsTheRunAtOnceAsAnUnexpectedError)
{
    struct Row {
        const char* name;
        int throwsAt; // the position of the order whose deletion throws
        // The ids whose deletion was called, the throwing one included.
        QStringList asked;
    };
    const std::vector<Row> rows = {{"first", 0, {"a"}}, {"second", 1, {"a", "b"}}};
    for (const Row& row : rows) {
        QStringList asked;
        auto run = std::make_shared<OrderDeletionRun>(
            QStringList{"a", "b", "c"}, QStringList{"b1", "b1", "b1"}, QStringLiteral("3 order(s)"),
            [&asked, at = row.throwsAt](QString orderId, QString, OrderDeletionRun::Progress) -> QCoro::Task<DeletionResult> {
                asked << orderId;
                // The current id is already in the list, so its position is the size less one.
                // With throwsAt 1, b makes the size 2, and 2 - 1 equals 1, so b throws.
                if (asked.size() - 1 == at)
                    throw std::runtime_error("connection reset");
                co_return DeletionResult{true, QStringLiteral("Order deleted successfully"), {}, orderId, 0};
            });
        // Awaiting finishes normally: the run turns the exception into its summary instead of
        // passing it on to its caller.
        ASSERT_TRUE(testsupport::await(run->start())) << row.name;
        EXPECT_EQ(asked, row.asked) << row.name << ": the orders after it are not processed";
        ASSERT_TRUE(run->deletionResult) << row.name;
        EXPECT_FALSE(run->deletionResult->success);
        EXPECT_EQ(run->deletionResult->message, QStringLiteral("Unexpected error: connection reset"));
        EXPECT_EQ(run->statusMessage.value(), QStringLiteral("Error occurred"));
        // A run broken off by an error still counts as completed and stores a summary, unlike one
        // whose dialog was closed.
        EXPECT_TRUE(run->isCompleted.value());
        EXPECT_FALSE(run->isDeleting.value());
        EXPECT_EQ(textsOf(*run).last(), QStringLiteral("? Unexpected error: connection reset")) << row.name;
    }
}

TEST(OrderDeletionRunLog, ClosedWhileDeletingTheRunStillDeletesTheRestButTellsAndStoresNothing)
{
    QStringList asked;
    // Holds back the answer for the first order until the test completes it, which leaves a moment
    // to close the dialog in the middle of a deletion.
    auto first = std::make_shared<fw::Completer<DeletionResult>>();
    // The second business is empty, so the run also meets an order to skip after the dialog has
    // closed.
    auto run = std::make_shared<OrderDeletionRun>(
        QStringList{"a", "b", "c"}, QStringList{"b1", "", "b1"}, QStringLiteral("3 order(s)"),
        [&asked, first](QString orderId, QString, OrderDeletionRun::Progress progress) -> QCoro::Task<DeletionResult> {
            asked << orderId;
            if (orderId == QLatin1String("a")) {
                const fw::Completion<DeletionResult> waiting = first->completion();
                DeletionResult answer = co_await waiting;
                // Told after the dialog has closed, so the run has to drop it; the third order's
                // progress further down is dropped too.
                progress(QStringLiteral("✅ Order deleted successfully"));
                co_return answer;
            }
            progress(QStringLiteral("🔵 Step 1: Creating backup..."));
            co_return DeletionResult{true, QStringLiteral("Order deleted successfully"), {}, orderId, 0};
        });
    // start() works through to the first wait before it returns, which is why the log read next
    // already shows the first order. The task is kept so that it can be awaited later.
    auto running = run->start();
    const QStringList shownBeforeOk = textsOf(*run);
    EXPECT_EQ(shownBeforeOk.last(), QStringLiteral("?? Order 1/3 - Processing..."));
    // Must come before the completion below; in the other order the first deletion would go on
    // with the dialog still open.
    run->dialogClosed();
    first->complete(DeletionResult{true, QStringLiteral("Order deleted successfully"), {}, QStringLiteral("a"), 0});
    ASSERT_TRUE(testsupport::await(std::move(running)));
    // b is absent because it has no business; closing the dialog does not change that rule.
    EXPECT_EQ(asked, (QStringList{"a", "c"})) << "the remaining orders are still deleted";
    EXPECT_EQ(textsOf(*run), shownBeforeOk) << "no line is added once the dialog is gone";
    // The first order waits before it reports any progress, so this text was set by the run itself
    // when it began that order. The third order's report, made after the closing, leaves it
    // unchanged.
    EXPECT_EQ(run->statusMessage.value(), QStringLiteral("Order 1/3 - Creating backup..."));
    EXPECT_FALSE(run->deletionResult) << "no summary is stored for an opener that was told nothing";
    // Stays false although the task has finished, so this flag does not tell that a closed run is
    // over.
    EXPECT_FALSE(run->isCompleted.value());
}

} // namespace order_deletion_test
