// The administrator's business deletion: the deletion utility's results (a refused or failed
// request is never a success), the progress run's states with its restore, and the business
// listing's steps, each behind its own confirmation password, against the fake back end.
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/utils/business_deletion_utility.h"
#include "app/custom_widgets/dialogs/business_deletion_progress_dialog.h"
#include "app/modules/approval_process/business/business_deletion/controllers/business_deletion_dialogs.h"
#include "app/modules/approval_process/business/business_listing_for_approval/controllers/business_listing_for_approval_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/navigator.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"
#include "business_onboarding/signed_in_fixture.h"

#include <boost/json.hpp>

#include <QtWidgets/QLabel>

#include <stdexcept>

namespace business_deletion_test {

using testsupport::ScriptedReply;
using Controller = BusinessListingForApprovalController;

// Base of the tests that reach the fake back end. The tests of BusinessDeletionRun below use plain
// TEST instead, because their deletion and restore are passed in as functions and send no request.
class BusinessDeletionFixture : public business_onboarding_test::SignedInFixture {
protected:
    void SetUp() override
    {
        // The inherited set-up goes first, so that the sign-in acts on a session and back end that
        // are already in place.
        SignedInFixture::SetUp();
        signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
    }
};

// ---- the utility: what a reply means ----

struct ReplyRow {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Picks both the path that is scripted and the utility call that is made, so the two can't
    // drift apart within a row.
    bool restore;
    int status;
    const char* body;
    bool success;
    QString message;
    QString error;
    // Compared with the end of the progress lines only. The full order of a successful deletion
    // has its own test further down.
    QString lastLine; // the last progress line
    bool named = true; // the result names the business (a refusal carries only its three keys)
};

// GoogleTest builds a new fixture for each row, so the request count checked in the test starts at
// zero every time.
class BusinessReplies : public BusinessDeletionFixture, public ::testing::WithParamInterface<ReplyRow> {};

TEST_P(BusinessReplies, OnlyTheServersSuccessIsASuccessAndEveryFailureSaysWhy)
{
    const ReplyRow& row = GetParam();
    const char* path = row.restore ? "/api/v1/admin/business-backups/biz-1/restore" : "/api/v1/admin/businesses/biz-1/delete-with-backup";
    // The reply has to be scripted before the call below, since the utility may send its request
    // as soon as it is called.
    backend.on("POST", path, ScriptedReply::json(row.status, row.body));
    QStringList lines;
    const auto tell = [&lines](const QString& line) { lines << line; };
    // The password has a space inside and one at its end, so any trimming on the way would show up
    // in the body compared at the end of this test.
    auto running = row.restore ? BusinessDeletionUtility::restoreBusinessData(QStringLiteral("biz-1"), QStringLiteral("Pass Word1 "), tell)
                               : BusinessDeletionUtility::deleteBusinessCompletely(QStringLiteral("biz-1"), QStringLiteral("Pass Word1 "), tell);
    const std::optional<DeletionResult> result = testsupport::await(std::move(running));
    // ASSERT and not EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->success, row.success);
    EXPECT_EQ(result->message, row.message);
    EXPECT_EQ(result->error, row.error);
    // In the wrongPassword row the reply holds no businessId, yet biz-1 is expected: there the id
    // has to come from the call's own argument. For BUSINESS_NOT_FOUND and USER_ID_CONFLICT it
    // stays empty.
    EXPECT_EQ(result->businessId, row.named ? QStringLiteral("biz-1") : QString());
    ASSERT_FALSE(lines.isEmpty());
    // A failed deletion must stop at the backup line. Lines about deleted collections would claim
    // work that the server refused or undid.
    EXPECT_EQ(lines.last(), row.lastLine);
    const auto sent = backend.requestsTo("POST", path);
    ASSERT_EQ(sent.size(), 1u);
    // The password travels exactly as typed; nothing else is sent.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"password":"Pass Word1 "})"));
}

// Two kinds of failure are covered. A 200 whose data says success false passes its message on
// unchanged, as in "Business not found". An error status gets a prefix, so "Incorrect password"
// becomes "Error during deletion: Incorrect password". With PERMISSION_DENIED the server's wording
// is replaced by the app's own sentence, still behind the prefix.
INSTANTIATE_TEST_SUITE_P(
    Replies, BusinessReplies,
    ::testing::Values(
        ReplyRow{"deleted", false, 200,
                 R"({"data":{"success":true,"businessId":"biz-1","deletedCollections":["products","users","businesses"],"error":null,
                     "message":"Business and all related data deleted successfully"}})",
                 true, "Business and all related data deleted successfully", "", "✅ Business document deleted successfully"},
        ReplyRow{"notFound", false, 200, R"({"data":{"success":false,"message":"Business not found","error":"BUSINESS_NOT_FOUND"}})", false,
                 "Business not found", "BUSINESS_NOT_FOUND", "📦 Backing up business document...", false},
        ReplyRow{"undoneAfterAnError", false, 200,
                 R"({"data":{"success":false,"businessId":"biz-1","deletedCollections":[],"error":"disk full","message":"Error during deletion: disk full"}})",
                 false, "Error during deletion: disk full", "disk full", "📦 Backing up business document..."},
        ReplyRow{"wrongPassword", false, 403, R"({"error":{"code":"CONFIRMATION_PASSWORD_WRONG","message":"Incorrect password"}})", false,
                 "Error during deletion: Incorrect password", "CONFIRMATION_PASSWORD_WRONG", "📦 Backing up business document..."},
        // A reply that does not say success is no success, whatever else it holds.
        ReplyRow{"noSuccessKey", false, 200,
                 R"({"data":{"businessId":"biz-1","deletedCollections":["businesses"],"message":"Business and all related data deleted successfully"}})",
                 false, "Business and all related data deleted successfully", "", "📦 Backing up business document..."},
        ReplyRow{"restored", true, 200,
                 R"({"data":{"success":true,"businessId":"biz-1","restoredCount":12,"failedCount":0,"restoredCollections":["businesses","products"],
                     "message":"Successfully restored 12 documents. Failed: 0","error":null}})",
                 true, "Successfully restored 12 documents. Failed: 0", "", "✅ Restored 12 documents"},
        ReplyRow{"userConflict", true, 200,
                 R"({"data":{"success":false,"message":"A user from this backup already exists in the database (same user ID). This business cannot be restored.","error":"USER_ID_CONFLICT"}})",
                 false, "A user from this backup already exists in the database (same user ID). This business cannot be restored.",
                 "USER_ID_CONFLICT", "🔄 Restoring documents...", false},
        ReplyRow{"restoreNotAllowed", true, 403,
                 R"({"error":{"code":"PERMISSION_DENIED","message":"Only the platform administrator deletes and restores data."}})", false,
                 "Error during restore: You do not have permission to perform this action.", "PERMISSION_DENIED",
                 "🔄 Restoring documents..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusinessDeletionFixture, AnEmptyIdIsRefusedWithoutARequest)
{
    // The three steps are static functions with one shared signature, which lets a single loop
    // call them through a pointer. A step whose parameters differ would no longer compile in this
    // list.
    for (auto* step : {&BusinessDeletionUtility::deleteBusinessCompletely, &BusinessDeletionUtility::restoreBusinessData,
                       &BusinessDeletionUtility::permanentlyDeleteBusiness}) {
        // Calls through a pointer have no default arguments, so the progress callback is passed
        // explicitly, here as an empty one. The refusal has to work without anybody listening.
        const auto result = testsupport::await(step(QString(), QStringLiteral("p"), {}));
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->success);
        EXPECT_EQ(result->message, QStringLiteral("Business ID cannot be empty"));
        EXPECT_EQ(result->error, QStringLiteral("INVALID_BUSINESS_ID"));
    }
    // Checked after the loop and over all paths, so it covers the three steps together: the
    // refusal comes before anything is sent.
    EXPECT_TRUE(backend.requests().empty());
}

// ---- the progress run ----

DeletionResult deleted()
{
    // The successful deletion shared by the run tests. It is built anew on each call, so a test
    // can also use it as the untouched value to compare with.
    DeletionResult r;
    r.success = true;
    r.message = QStringLiteral("Business and all related data deleted successfully");
    r.businessId = QStringLiteral("biz-1");
    // The number of entries matters: the log test below expects the count 2 from this list.
    r.deletedCollections = {QStringLiteral("products"), QStringLiteral("businesses")};
    return r;
}

DeletionResult restored(bool success, QString message, int64_t count, int64_t failed = 0)
{
    // Leaves error and businessId at their defaults, since the run tests look only at the success
    // flag, the message and the two counts.
    DeletionResult r;
    r.success = success;
    r.message = std::move(message);
    r.restoredCount = count;
    r.failedCount = failed;
    return r;
}

// Builds a run around canned answers instead of the utility. The deletion gives the same result on
// each call, while the restores are used up from front to back. The counter is held by pointer and
// must outlive the run.
std::shared_ptr<BusinessDeletionRun> runOf(DeletionResult deletion, std::vector<std::optional<DeletionResult>> restores, int* restoreCalls)
{
    // Shared ownership, because copying the callback copies its captures: with a plain vector each
    // copy would have its own queue and could hand out the same answer twice.
    auto answers = std::make_shared<std::vector<std::optional<DeletionResult>>>(std::move(restores));
    return std::make_shared<BusinessDeletionRun>(
        QStringLiteral("Harbour Grill"),
        [deletion](BusinessDeletionRun::Progress progress) -> QCoro::Task<DeletionResult> {
            progress(QStringLiteral("🔵 Step 1: Creating backup..."));
            co_return deletion;
        },
        [answers, restoreCalls](BusinessDeletionRun::Progress progress) -> QCoro::Task<std::optional<DeletionResult>> {
            // Counted before the answer is read, so a restore that the person cancels counts as a
            // call too.
            ++*restoreCalls;
            progress(QStringLiteral("🔍 Checking for backup data..."));
            // Copied out before the erase, which destroys the element. There must be one answer
            // for each restore that gets this far, because front() on an empty vector is
            // undefined. Tests that pass an empty list rely on the callback not being reached.
            std::optional<DeletionResult> answer = answers->front();
            answers->erase(answers->begin());
            co_return answer;
        });
}

TEST(BusinessDeletionRuns, AFailedDeletionNeverReadsAsSuccessfulAndOffersNoRestore)
{
    struct Row {
        const char* name;
        DeletionResult result;
        // The expected end of the log without the times. The noMessage row has just one line: with
        // an empty error there is no "Error details" line, and the empty message is told as
        // "Unknown error".
        QStringList endLines;
    };
    const std::vector<Row> rows = {
        {"notFound", DeletionResult::refusal(QStringLiteral("Business not found"), QStringLiteral("BUSINESS_NOT_FOUND")),
         {"? Deletion failed: Business not found", "Error details: BUSINESS_NOT_FOUND"}},
        {"noMessage", DeletionResult{}, {"? Deletion failed: Unknown error"}},
    };
    for (const Row& row : rows) {
        int restoreCalls = 0;
        auto run = runOf(row.result, {}, &restoreCalls);
        // A failed deletion still lets start() end normally. The failure shows in the run's state
        // and log, not as an error thrown at the caller.
        ASSERT_TRUE(testsupport::await(run->start()));
        EXPECT_TRUE(run->isCompleted.value()) << row.name;
        EXPECT_FALSE(run->isDeleting.value());
        EXPECT_FALSE(run->deletionSucceeded());
        EXPECT_FALSE(run->restoreOffered());
        EXPECT_EQ(run->statusMessage.value(), QStringLiteral("Deletion failed"));
        QStringList ends;
        // Takes as many lines from the end as the row expects: with 4 lines in the log and 2
        // expected, mid(2) gives the last two. section() then drops the time before the first " -
        // " and keeps all the rest, even if the text has another " - " in it.
        for (const QString& line : run->logs.value().mid(run->logs.value().size() - row.endLines.size()))
            ends << line.section(QStringLiteral(" - "), 1);
        EXPECT_EQ(ends, row.endLines) << row.name;
        // No restore runs from a failed deletion.
        const auto outcome = testsupport::await(run->restore());
        // There are two layers of optional here. The outer one says that the awaited task gave a
        // value, the inner one whether the restore has anything to tell the person.
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->has_value());
        // The answer list of this run is empty, so the count also shows that restore() turned back
        // before reaching the callback.
        EXPECT_EQ(restoreCalls, 0);
    }
}

TEST(BusinessDeletionRuns, ARestoreAfterTheDeletionSaysWhatCameBackAndLeavesTheDeletionsResult)
{
    struct Row {
        const char* name;
        std::optional<DeletionResult> restore;
        // What the person is told once the restore ends. Empty means that nothing is told.
        std::optional<BusinessRestoreOutcome> outcome;
        QString status;
        // True in all five rows: Restore stays on offer after a success, a failure and a cancelled
        // password alike.
        bool offeredAfter;
    };
    const std::vector<Row> rows = {
        {"restored", restored(true, QStringLiteral("Successfully restored 12 documents. Failed: 0"), 12),
         BusinessRestoreOutcome{QStringLiteral("Restore Successful"),
                                QStringLiteral("Successfully restored 12 documents.\nFailed: 0")},
         QStringLiteral("Restore completed successfully"), true},
        {"someDocumentsFailed", restored(true, QStringLiteral("Restored 9 documents, 3 failed"), 9, 3),
         // Documents left behind are counted in the message, under the success's title.
         BusinessRestoreOutcome{QStringLiteral("Restore Successful"),
                                QStringLiteral("Successfully restored 9 documents.\nFailed: 3")},
         QStringLiteral("Restore completed successfully"), true},
        {"phoneConflict",
         restored(false,
                  QStringLiteral(
                      "A user with the same phone number already exists in the database. This business cannot be restored."),
                  0),
         BusinessRestoreOutcome{
             QStringLiteral("Restore Failed"),
             QStringLiteral(
                 "A user with the same phone number already exists in the database. This business cannot be restored.")},
         QStringLiteral("Restore failed"), true},
        {"failedWithoutWords", restored(false, QString(), 0),
         BusinessRestoreOutcome{QStringLiteral("Restore Failed"), QStringLiteral("Unknown error occurred during restore")},
         QStringLiteral("Restore failed"), true},
        // The person cancelled the restore's password: nothing is told and Restore is offered again.
        {"cancelled", std::nullopt, std::nullopt, QStringLiteral("Deletion completed successfully"), true},
    };
    for (const Row& row : rows) {
        int restoreCalls = 0;
        // The braces make a list with one element. In the cancelled row that element is an empty
        // optional, which is not the same as an empty list: the callback still runs and answers
        // "cancelled".
        auto run = runOf(deleted(), {row.restore}, &restoreCalls);
        ASSERT_TRUE(testsupport::await(run->start()));
        ASSERT_TRUE(run->restoreOffered()) << row.name;
        // Taken before the restore, as the cancelled row expects exactly this text to be there
        // again afterwards.
        EXPECT_EQ(run->statusMessage.value(), QStringLiteral("Deletion completed successfully"));
        const auto outcome = testsupport::await(run->restore());
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->has_value(), row.outcome.has_value()) << row.name;
        // The comparison above already reports a mismatch. This guard only keeps the next lines
        // from dereferencing an empty outcome.
        if (row.outcome && outcome->has_value()) {
            EXPECT_EQ((*outcome)->title, row.outcome->title) << row.name;
            // A success's message is made from the counts, not taken from the result: "Restored 9
            // documents, 3 failed" with counts 9 and 3 is told as "Successfully restored 9
            // documents." and "Failed: 3". A failure passes the result's own message on, or a
            // fixed sentence when it is empty.
            EXPECT_EQ((*outcome)->message, row.outcome->message) << row.name;
        }
        EXPECT_EQ(run->statusMessage.value(), row.status) << row.name;
        EXPECT_FALSE(run->isRestoring.value());
        EXPECT_EQ(run->restoreOffered(), row.offeredAfter);
        EXPECT_EQ(restoreCalls, 1);
        ASSERT_TRUE(run->deletionResult);
        EXPECT_TRUE(run->deletionResult->success) << "the deletion's outcome stays as it was";
        // The restore's result must not take the place of the deletion's, which is what keeps
        // deletionSucceeded() and the offer to restore true.
        EXPECT_EQ(run->deletionResult->deletedCollections, deleted().deletedCollections);
    }
}

TEST(BusinessDeletionRuns, EveryLineCarriesItsTimeAndTheDeletionsLinesComeInOrder)
{
    int restoreCalls = 0;
    auto run = runOf(deleted(), {}, &restoreCalls);
    ASSERT_TRUE(testsupport::await(run->start()));
    QStringList texts;
    for (const QString& line : run->logs.value()) {
        // Only the shape of the time is checked, such as "09:05:00 - ", so the test doesn't depend
        // on the clock.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d - ")).match(line).hasMatch()) << line.toStdString();
        texts << line.section(QStringLiteral(" - "), 1);
    }
    // The whole list is compared, so a missing, repeated or swapped line fails. The line between
    // the run's own ones comes from the deletion callback, and the 2 is the size of
    // deletedCollections.
    EXPECT_EQ(texts, (QStringList{"?? Starting business deletion for: Harbour Grill", "🔵 Step 1: Creating backup...",
                                  "? Business deletion completed successfully!", "?? Deleted collections: 2"}));
}

TEST_F(BusinessDeletionFixture, ADeletionTellsItsStepsInTheOrderTheServerWentThroughThem)
{
    backend.on("POST", "/api/v1/admin/businesses/biz-1/delete-with-backup",
               ScriptedReply::json(200, R"({"data":{"success":true,"businessId":"biz-1","deletedCollections":["products","users","businesses"],
                   "error":null,"message":"Business and all related data deleted successfully"}})"));
    QStringList lines;
    const auto result = testsupport::await(BusinessDeletionUtility::deleteBusinessCompletely(
        QStringLiteral("biz-1"), QStringLiteral("p"), [&lines](const QString& line) { lines << line; }));
    ASSERT_TRUE(result && result->success);
    // The reply names three collections but only two get a "Deleting" line. "businesses" is told
    // as step 3 and by the closing line instead, since the business document itself goes last.
    EXPECT_EQ(lines, (QStringList{"🔵 Step 1: Creating backup...", "📦 Backing up business document...", "🟢 Step 2: Starting deletion process...",
                                  "🗑️ Deleting products...", "🗑️ Deleting users...", "🔴 Step 3: Deleting business document...",
                                  "✅ Business document deleted successfully"}));
}

// The log without its times, so that tests can compare whole lines. Only the first " - " counts as
// the separator.
QStringList logTexts(const BusinessDeletionRun& run)
{
    QStringList texts;
    for (const QString& line : run.logs.value())
        texts << line.section(QStringLiteral(" - "), 1);
    return texts;
}

TEST(BusinessDeletionRuns, AnErrorEscapingTheDeletionOrTheRestoreIsToldAsSuch)
{
    // The deletion itself ends with an error: the dialog's own failure, no restore offered.
    auto broken = std::make_shared<BusinessDeletionRun>(
        QStringLiteral("Harbour Grill"),
        [](BusinessDeletionRun::Progress) -> QCoro::Task<DeletionResult> {
            // The co_return after the throw is never reached but makes the lambda a coroutine.
            // Without it the error would leave the call itself, whereas here it is kept in the
            // task and comes out where the task is awaited.
            throw std::runtime_error("connection reset");
            co_return DeletionResult{};
        },
        [](BusinessDeletionRun::Progress) -> QCoro::Task<std::optional<DeletionResult>> { co_return std::nullopt; });
    ASSERT_TRUE(testsupport::await(broken->start()));
    EXPECT_TRUE(broken->isCompleted.value());
    EXPECT_FALSE(broken->isDeleting.value());
    EXPECT_EQ(broken->statusMessage.value(), QStringLiteral("Error occurred"));
    EXPECT_EQ(logTexts(*broken).last(), QStringLiteral("? Unexpected error: connection reset"));
    // Even an error that escapes leaves a stored result, marked as failed and with the error's
    // text as its message, so the dialog's caller has something to read.
    ASSERT_TRUE(broken->deletionResult);
    EXPECT_FALSE(broken->deletionResult->success);
    EXPECT_EQ(broken->deletionResult->message, QStringLiteral("Unexpected error: connection reset"));
    EXPECT_FALSE(broken->restoreOffered());

    // The restore ends with an error: its own message, the deletion's outcome kept.
    auto restoring = std::make_shared<BusinessDeletionRun>(
        QStringLiteral("Harbour Grill"), [](BusinessDeletionRun::Progress) -> QCoro::Task<DeletionResult> { co_return deleted(); },
        [](BusinessDeletionRun::Progress) -> QCoro::Task<std::optional<DeletionResult>> {
            throw std::runtime_error("timed out");
            // Unreached, and needed for the same reason as the co_return in the broken deletion
            // above.
            co_return std::nullopt;
        });
    ASSERT_TRUE(testsupport::await(restoring->start()));
    const auto outcome = testsupport::await(restoring->restore());
    ASSERT_TRUE(outcome && outcome->has_value());
    // "Restore Error" is kept for an error that escapes the callback. A restore that answers with
    // success false is titled "Restore Failed".
    EXPECT_EQ((*outcome)->title, QStringLiteral("Restore Error"));
    EXPECT_EQ((*outcome)->message, QStringLiteral("An error occurred during restore: timed out"));
    EXPECT_EQ(restoring->statusMessage.value(), QStringLiteral("Restore error occurred"));
    EXPECT_EQ(logTexts(*restoring).last(), QStringLiteral("? Restore error: timed out"));
    EXPECT_FALSE(restoring->isRestoring.value());
    // The error belongs to the restore alone, so the business still counts as deleted.
    EXPECT_TRUE(restoring->deletionSucceeded());
}

TEST(BusinessDeletionRuns, ARestoreToldInTheLogWithItsCounts)
{
    int restoreCalls = 0;
    auto run = runOf(deleted(), {restored(true, QStringLiteral("Successfully restored 12 documents. Failed: 0"), 12)}, &restoreCalls);
    ASSERT_TRUE(testsupport::await(run->start()));
    // Marks where the deletion's lines end, so that only those added by the restore are compared
    // below.
    const qsizetype before = run->logs.value().size();
    ASSERT_TRUE(testsupport::await(run->restore()));
    EXPECT_EQ(logTexts(*run).mid(before), (QStringList{"?? Starting restore process...", "🔍 Checking for backup data...",
                                                       "? Restore completed successfully!", "?? Restored: 12 documents",
                                                       "?? Failed: 0 documents"}));
}

TEST(BusinessDeletionRuns, ClosedWhileDeletingTheRunEndsUnseenAndStoresNothing)
{
    // Holds the deletion open until the test completes it, which gives a fixed moment at which the
    // dialog can be closed in the middle of the run.
    auto answer = std::make_shared<fw::Completer<DeletionResult>>();
    auto run = std::make_shared<BusinessDeletionRun>(
        QStringLiteral("Harbour Grill"),
        [answer](BusinessDeletionRun::Progress progress) -> QCoro::Task<DeletionResult> {
            const fw::Completion<DeletionResult> waiting = answer->completion();
            // Nothing captured is used after this point. The parameter and the locals live in the
            // coroutine's own frame, while captures live in the lambda object and are valid only
            // as long as that is.
            DeletionResult result = co_await waiting;
            // A progress line that arrives after the dialog has closed. It must not reach the log.
            progress(QStringLiteral("✅ Business document deleted successfully"));
            co_return result;
        },
        [](BusinessDeletionRun::Progress) -> QCoro::Task<std::optional<DeletionResult>> { co_return std::nullopt; });
    auto running = run->start();
    // The log as it stands while the deletion waits, to be compared once the run has ended.
    const QStringList shown = logTexts(*run);
    // Must come before complete(): the other way round the run could finish normally and the test
    // would no longer cover a closed dialog.
    run->dialogClosed();
    answer->complete(deleted());
    // Closing doesn't abandon the task, which still runs to its end and can be awaited.
    ASSERT_TRUE(testsupport::await(std::move(running)));
    EXPECT_EQ(logTexts(*run), shown);
    EXPECT_FALSE(run->deletionResult);
    EXPECT_FALSE(run->isCompleted.value());
    // Still the text from the start, because a closed run leaves its state alone even when the
    // deletion succeeds.
    EXPECT_EQ(run->statusMessage.value(), QStringLiteral("Starting deletion process..."));
}

// ---- the listing ----

struct AnsweringDialogs final : ControllerDialogs {
    // Answers no, so a step that hung on this plain confirmation would not go ahead. In the tests
    // below, the password dialog is what lets a step through.
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// Answers the password dialog for the person (nothing: cancelled) and records the deletions.
struct AnsweringDeletion final : BusinessDeletionDialogs {
    // Read at the time of each question, so a test can change the answer between two clicks.
    std::optional<QString> password = QStringLiteral("Secret1");
    QStringList settings;
    QStringList questions;
    QStringList runs;
    QCoro::Task<std::optional<QString>> askPassword(QString title, QString message, QString setting) override
    {
        // Recorded before the answer is given, so a cancelled question leaves its entry as well.
        settings << setting;
        questions << title + QLatin1Char('|') + message;
        co_return password;
    }
    QCoro::Task<void> deleteWithProgress(QString businessId, QString name, QString pass) override
    {
        runs << businessId + QLatin1Char('|') + name + QLatin1Char('|') + pass;
        co_return;
    }
};

// One live business, with an id that does not appear among the backups. A test can therefore tell
// by the row alone which of the two lists a tab shows.
const char* const kPlatform = R"({"data":[
  {"id":"ho-1","name":"Harbour Grill","orgaCode":"HARB","locaCode":"HARB","status":"01","approvalStatus":"01","phoneNo":"+921"}
 ],"meta":{"pagination":{"page":1,"totalPages":1}}})";
// The business's own record sits under "data". The name and phone number expected on the deleted
// tab and the detail page come from there.
const char* const kBackups = R"({"data":[
  {"businessId":"biz-gone","_docId":"businesses-biz-gone","backupDate":"2026-06-01T09:00:00.000Z","entryCount":14,
   "data":{"id":"biz-gone","name":"Old Kitchen","phoneNo":"+923"}}]})";

class BusinessDeletionListing : public BusinessDeletionFixture {
protected:
    void SetUp() override
    {
        BusinessDeletionFixture::SetUp();
        // Loading the listing asks for these three lists, so they are scripted before a test
        // creates its controller.
        backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, kPlatform));
        backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"data":[]})"));
        // Requests to this path serve as the measure of reloads in the tests below: one for the
        // first load and one more for each reload.
        backend.on("GET", "/api/v1/admin/business-backups", ScriptedReply::json(200, kBackups));
    }
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    // Shared with the controller, so that a test can set the answer and read the records after
    // handing it over.
    std::shared_ptr<AnsweringDeletion> deletion = std::make_shared<AnsweringDeletion>();
};

TEST_F(BusinessDeletionListing, DeletingABusinessAsksItsPasswordThenRunsTheProgressDialogAndReloads)
{
    Controller c(dialogs, nullptr, deletion);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    ASSERT_EQ(c.businessList.value().size(), 1u);

    deletion->password.reset(); // cancelled: nothing runs
    ASSERT_TRUE(testsupport::await(c.handleDeleteClick(0)));
    EXPECT_TRUE(deletion->runs.isEmpty());
    deletion->password = QStringLiteral("Secret1");
    ASSERT_TRUE(testsupport::await(c.handleDeleteClick(0)));
    // Both clicks asked for the password, the cancelled one included, but only the second led to a
    // run.
    EXPECT_EQ(deletion->settings, (QStringList{"businessDeletePassword", "businessDeletePassword"}));
    EXPECT_EQ(deletion->runs, (QStringList{"ho-1|Harbour Grill|Secret1"}));
    // The question names the business the password deletes.
    EXPECT_EQ(deletion->questions.value(1), QStringLiteral("Delete Business|Enter password to delete this business\nHarbour Grill"));
    // The first load and the reload after the finished deletion make 2. The cancelled click added
    // none.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin/business-backups").size(), 2u);
    // A row outside the page and the deleted tab's steps on a live tab do nothing.
    ASSERT_TRUE(testsupport::await(c.handleDeleteClick(5)));
    ASSERT_TRUE(testsupport::await(c.handleRestoreClick(0)));
    // Still the two questions from before: neither of the last two clicks got as far as asking for
    // a password.
    EXPECT_EQ(deletion->settings.size(), 2);
}

TEST_F(BusinessDeletionListing, TheDeletedTabListsTheBackupsAndOnlyWhereDeletionIsOffered)
{
    Controller c(dialogs, nullptr, deletion);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onBusinessTabClicked(Controller::kDeleted);
    ASSERT_EQ(c.businessList.value().size(), 1u);
    EXPECT_EQ(c.businessList.value().front().name, QStringLiteral("Old Kitchen"));
    EXPECT_EQ(c.businessList.value().front().businessId, QStringLiteral("biz-gone"));
    // The number in the label is the number of backups, here 1.
    EXPECT_EQ(c.tabLabel(c.businessFilterTabs().back()), QStringLiteral("Restore Data (1)"));
    // A deleted business is not deleted again.
    ASSERT_TRUE(testsupport::await(c.handleDeleteClick(0)));
    EXPECT_TRUE(deletion->settings.isEmpty());

    // Made without the deletion dialogs, which is what switches deletion off. The back end still
    // offers the backup, so the empty tab below is the controller's choice.
    Controller without(dialogs, nullptr);
    ASSERT_TRUE(testsupport::await(without.fetchDataFromServer()));
    without.onBusinessTabClicked(Controller::kDeleted);
    EXPECT_TRUE(without.businessList.value().empty());
    EXPECT_FALSE(without.canDeleteBusinesses());
}

struct StepRow {
    const char* name;
    bool restore;
    int status;
    const char* body;
    QString toast;
    // Whether the listing is fetched again. Only a step that succeeded changes what it would show.
    bool reloads;
};

class BusinessBackupSteps : public BusinessDeletionListing, public ::testing::WithParamInterface<StepRow> {};

TEST_P(BusinessBackupSteps, ASuccessIsToldAndReloadsAndAFailureIsOnlyAnError)
{
    const StepRow& row = GetParam();
    const char* path =
        row.restore ? "/api/v1/admin/business-backups/biz-gone/restore" : "/api/v1/admin/business-backups/biz-gone/permanent-delete";
    backend.on("POST", path, ScriptedReply::json(row.status, row.body));
    Controller c(dialogs, nullptr, deletion);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onBusinessTabClicked(Controller::kDeleted);
    // Drops anything shown while loading, so that the exact comparison below sees the step's own
    // toast and nothing else.
    toasts.clear();
    ASSERT_TRUE(testsupport::await(row.restore ? c.handleRestoreClick(0) : c.handlePermanentlyDeleteClick(0)));
    // Each step asks for the password under its own setting, so the one for restoring doesn't
    // stand in for the one for removing for good.
    EXPECT_EQ(deletion->settings, QStringList{row.restore ? "businessRestorePassword" : "businessPermanentDeletePassword"});
    const auto sent = backend.requestsTo("POST", path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"password":"Secret1"})"));
    EXPECT_EQ(toastTexts(), QStringList{row.toast});
    // Counts the first load, so 1 means no reload and 2 means one reload after the step.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin/business-backups").size(), row.reloads ? 2u : 1u);
}

// On success the toast is the app's own sentence, not the reply's message. On failure it is the
// utility's message, so a 500 with "disk full" is shown as "Error during permanent deletion: disk
// full".
INSTANTIATE_TEST_SUITE_P(
    Steps, BusinessBackupSteps,
    ::testing::Values(
        StepRow{"restored", true, 200,
                R"({"data":{"success":true,"businessId":"biz-gone","restoredCount":14,"failedCount":0,"message":"Successfully restored 14 documents. Failed: 0","error":null}})",
                "Business restored successfully", true},
        StepRow{"liveAgain", true, 200,
                R"({"data":{"success":false,"message":"This business exists in the database. It cannot be restored over itself.","error":"BUSINESS_EXISTS"}})",
                "This business exists in the database. It cannot be restored over itself.", false},
        StepRow{"restoreRefused", true, 403, R"({"error":{"code":"CONFIRMATION_PASSWORD_WRONG","message":"Incorrect password"}})",
                "Error during restore: Incorrect password", false},
        StepRow{"removed", false, 200,
                R"({"data":{"success":true,"businessId":"biz-gone","deletedCount":14,"message":"Backup entries deleted successfully","error":null}})",
                "Business permanently deleted from backup", true},
        // A removal that found nothing or failed is never told as done.
        StepRow{"nothingToRemove", false, 200,
                R"({"data":{"success":false,"message":"No backup entries found for this business","error":"NO_BACKUP_FOUND"}})",
                "No backup entries found for this business", false},
        StepRow{"removalFailed", false, 500, R"({"error":{"code":"INTERNAL","message":"disk full"}})", "Error during permanent deletion: disk full",
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// A deleted business's "View Details" opens its detail page on the record its backup keeps, alone;
// a business without a backup, or a live tab, opens nothing.
TEST_F(BusinessDeletionListing, ADeletedBusinessOpensItsDetailPageAsItsBackupKeepsIt)
{
    // Declared before the navigator, which is given its address: locals are destroyed in reverse
    // order, so the registry outlives it.
    fw::Registry registry;
    fw::Navigator nav{&registry};
    std::vector<std::any> opened;
    nav.routes().add({.path = "/home", .page = [](const fw::RouteContext&) { return new QLabel("home"); }});
    // Keeps the arguments each time the page is built, so the size of the list is the number of
    // times the page was opened.
    nav.routes().add({.path = Routes::BUSINESS_DETAIL_STATISTICS, .page = [&opened](const fw::RouteContext& ctx) {
                          opened.push_back(ctx.arguments);
                          return new QLabel("detail");
                      }});
    fw::Navigator::setRoot(&nav);
    // Gives the stack a page beneath the detail page, for back() to return to.
    nav.toNamed("/home");

    Controller c(dialogs, nullptr, deletion);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // On a live tab the backup's step does nothing.
    fw::spawn(c.handleBackupBusinessDetailsClick(QStringLiteral("biz-gone")), QStringLiteral("test.backupDetails"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.empty());

    c.onBusinessTabClicked(Controller::kDeleted);
    toasts.clear();
    fw::spawn(c.handleBackupBusinessDetailsClick(QStringLiteral("biz-gone")), QStringLiteral("test.backupDetails"));
    QCoreApplication::processEvents();
    ASSERT_EQ(opened.size(), 1u);
    // The record travels as a whole under the key "business", so the page has it without looking
    // up a business that is no longer live.
    const std::optional<Business> shown = fw::argValue<Business>(opened[0], QStringLiteral("business"));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->id, QStringLiteral("biz-gone"));
    EXPECT_EQ(shown->name, QStringLiteral("Old Kitchen"));
    EXPECT_EQ(shown->phoneNo, QStringLiteral("+923"));
    EXPECT_FALSE(fw::argValue<std::vector<Business>>(opened[0], QStringLiteral("relatedBusinesses")).has_value());
    EXPECT_EQ(nav.currentRoute(), Routes::BUSINESS_DETAIL_STATISTICS);
    nav.back();
    QCoreApplication::processEvents();
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/home"));

    // This business is live and has no backup, and the deleted tab is still the one selected. The
    // click therefore gets past the tab check and fails on the missing backup.
    fw::spawn(c.handleBackupBusinessDetailsClick(QStringLiteral("ho-1")), QStringLiteral("test.backupDetails"));
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.size(), 1u);
    // The toasts were cleared before the successful opening, so this list also shows that the
    // opening itself told nothing.
    EXPECT_EQ(toastTexts(), QStringList{"Backup data not found"});
    // The navigator is a local of this test, so the global root must let go of it before it is
    // destroyed.
    fw::Navigator::setRoot(nullptr);
}

} // namespace business_deletion_test
