// The administrator's order deletion: the deletion utility's results (a refused or failed request
// is never a success), the progress run over several orders, and the listing's steps, each behind
// its own confirmation password, against the fake back end.
#include "app/core/session/session.h"
#include "app/core/utils/order_deletion_utility.h"
#include "app/custom_widgets/dialogs/order_deletion_progress_dialog.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_dialogs.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_listing_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"
#include "business_onboarding/signed_in_fixture.h"

#include <boost/json.hpp>

namespace order_deletion_test {

using testsupport::ScriptedReply;
using Controller = OrderDeletionListingController;

class OrderDeletionFixture : public business_onboarding_test::SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
    }
};

// ---- the utility: what a reply means ----

struct ReplyRow {
    const char* name;
    int status;
    const char* body;
    bool success;
    QString message;
    QString error;
};

class DeletionReplies : public OrderDeletionFixture, public ::testing::WithParamInterface<ReplyRow> {};

TEST_P(DeletionReplies, OnlyTheServersSuccessIsASuccessAndEveryFailureSaysWhy)
{
    const ReplyRow& row = GetParam();
    backend.on("POST", "/api/v1/admin/orders/pos-1/delete-with-backup", ScriptedReply::json(row.status, row.body));
    QStringList lines;
    auto deleting = OrderDeletionUtility::deleteOrderCompletely(QStringLiteral("pos-1"), QStringLiteral("biz-1"), QStringLiteral("Pass Word1 "),
                                                                [&lines](const QString& line) { lines << line; });
    const std::optional<DeletionResult> result = testsupport::await(std::move(deleting));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->success, row.success);
    EXPECT_EQ(result->message, row.message);
    EXPECT_EQ(result->error, row.error);
    EXPECT_EQ(lines.contains(QStringLiteral("✅ Order deleted successfully")), row.success);
    const auto sent = backend.requestsTo("POST", "/api/v1/admin/orders/pos-1/delete-with-backup");
    ASSERT_EQ(sent.size(), 1u);
    // The password travels exactly as typed, with the business the order is deleted from.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessId":"biz-1","password":"Pass Word1 "})"));
}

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
                 "Error during deletion: Only the platform administrator deletes and restores data.", "PERMISSION_DENIED"},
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
    const std::vector<Row> rows = {{"", "biz-1", "Order ID cannot be empty", "INVALID_ORDER_ID"},
                                   {"pos-1", "", "Business ID is required", "INVALID_BUSINESS_ID"}};
    for (const Row& row : rows) {
        const auto result = testsupport::await(OrderDeletionUtility::deleteOrderCompletely(row.orderId, row.businessId, "p", {}));
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->success);
        EXPECT_EQ(result->message, row.message);
        EXPECT_EQ(result->error, row.error);
    }
    for (auto* step : {&OrderDeletionUtility::restoreOrderData, &OrderDeletionUtility::permanentlyDeleteOrder}) {
        const auto result = testsupport::await(step(QString(), QStringLiteral("p"), {}));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error, QStringLiteral("INVALID_ORDER_ID"));
    }
    EXPECT_TRUE(backend.requests().empty());
}

// ---- the progress run ----

struct RunRow {
    const char* name;
    QStringList orderIds;
    QStringList businessIds;
    QStringList failing; // order ids whose deletion answers "Order not found"
    bool success;
    int succeeded;
    int failed;
    QString message;
    QString status;
    QStringList labels; // the processing lines, in order
};

class ProgressRuns : public ::testing::TestWithParam<RunRow> {};

TEST_P(ProgressRuns, CountEveryOrderAndNeverReadAsSuccessfulWithAFailure)
{
    const RunRow& row = GetParam();
    QStringList asked;
    auto run = std::make_shared<OrderDeletionRun>(
        row.orderIds, row.businessIds, QStringLiteral("title"),
        [&asked, failing = row.failing](QString orderId, QString businessId, OrderDeletionRun::Progress progress) -> QCoro::Task<DeletionResult> {
            asked << orderId + QLatin1Char('@') + businessId;
            progress(QStringLiteral("🔵 Step 1: Creating backup..."));
            if (failing.contains(orderId))
                co_return DeletionResult::refusal(QStringLiteral("Order not found"), QStringLiteral("ORDER_NOT_FOUND"));
            co_return DeletionResult{true, QStringLiteral("Order deleted successfully"), {}, orderId, 0};
        });
    ASSERT_TRUE(testsupport::await(run->start()));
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
    EXPECT_EQ(labels, row.labels);
    // Orders without a business are skipped, never sent.
    for (const QString& call : asked)
        EXPECT_FALSE(call.endsWith(QLatin1Char('@'))) << call.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgressRuns,
    ::testing::Values(
        RunRow{"oneOrder", {"a"}, {"b1"}, {}, true, 1, 0, "Order deleted successfully", "Deletion completed successfully", {"📦 Order"}},
        RunRow{"secondOfThreeFails",
               {"a", "b", "c"},
               {"b1", "b1", "b1"},
               {"b"},
               false,
               2,
               1,
               "Order not found",
               "Completed with 1 failure(s)",
               {"📦 Order 1/3", "📦 Order 2/3", "📦 Order 3/3"}},
        RunRow{"noBusinessIds", {"a", "b"}, {"", ""}, {}, false, 0, 2, "Business ID missing for order", "Completed with 2 failure(s)",
               {"📦 Order 1/2", "📦 Order 2/2"}},
        RunRow{"businessIdsRunShort", {"a", "b"}, {"b1"}, {}, false, 1, 1, "Business ID missing for order", "Completed with 1 failure(s)",
               {"📦 Order 1/2", "📦 Order 2/2"}},
        RunRow{"noOrders", {}, {}, {}, true, 0, 0, "0 order(s) deleted successfully", "Deletion completed successfully", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the listing ----

struct AnsweringDialogs final : ControllerDialogs {
    QStringList told;
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
    QCoro::Task<bool> success(QString, QString message, QString) override
    {
        told << message;
        co_return true;
    }
};

// Answers the password dialog for the person (nothing: cancelled) and records the deletions.
struct AnsweringDeletion final : OrderDeletionDialogs {
    std::optional<QString> password = QStringLiteral("Secret1");
    QStringList settings;
    QStringList runs;
    QCoro::Task<std::optional<QString>> askPassword(QString, QString, QString setting) override
    {
        settings << setting;
        co_return password;
    }
    QCoro::Task<void> deleteWithProgress(QStringList orderIds, QStringList businessIds, QString title, QString pass) override
    {
        runs << orderIds.join(',') + QLatin1Char('|') + businessIds.join(',') + QLatin1Char('|') + title + QLatin1Char('|') + pass;
        co_return;
    }
};

const char* const kOrders = R"({"data":[
  {"id":"pos-1","businessId":"biz-1","businessName":"Demo Grill","orderNo":"000042","status":"ACCEPTED","customerName":"Walk-in","total":3480,"placedAt":"2026-06-01T10:00:00.000Z"}]})";
const char* const kBackups = R"({"data":[
  {"_docId":"orders-pos-7","collection":"orders","orderId":"pos-7","businessId":"biz-1","businessName":"Demo Grill","backupDate":"2026-06-01T09:00:00.000Z",
   "data":{"id":"pos-7","orderNo":"000007","customer":{"name":"Ayesha"},"totals":{"total":1200}}}]})";

class OrderDeletionListing : public OrderDeletionFixture {
protected:
    void SetUp() override
    {
        OrderDeletionFixture::SetUp();
        backend.on("GET", "/api/v1/admin/orders", ScriptedReply::json(200, kOrders));
        backend.on("GET", "/api/v1/admin/order-backups", ScriptedReply::json(200, kBackups));
    }
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::shared_ptr<AnsweringDeletion> deletion = std::make_shared<AnsweringDeletion>();
};

TEST_F(OrderDeletionListing, DeletingAnOrderAsksItsPasswordThenRunsTheProgressDialogAndReloads)
{
    Controller c(dialogs, deletion);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    ASSERT_EQ(c.orders.value().size(), 1u);
    EXPECT_EQ(c.backups.value().front().orderNo, QStringLiteral("000007"));
    EXPECT_EQ(c.backups.value().front().total, 1200);

    deletion->password.reset(); // cancelled: nothing runs
    ASSERT_TRUE(testsupport::await(c.handleDeleteClick(0)));
    EXPECT_TRUE(deletion->runs.isEmpty());
    deletion->password = QStringLiteral("Secret1");
    ASSERT_TRUE(testsupport::await(c.handleDeleteClick(0)));
    EXPECT_EQ(deletion->settings, (QStringList{"orderDeletePassword", "orderDeletePassword"}));
    EXPECT_EQ(deletion->runs, (QStringList{"pos-1|biz-1|Order # 000042|Secret1"}));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin/orders").size(), 2u);
    // The deleted tab's steps do nothing on the orders tab.
    ASSERT_TRUE(testsupport::await(c.handleRestoreClick(0)));
    EXPECT_EQ(deletion->settings.size(), 2);
}

struct StepRow {
    const char* name;
    bool restore;
    int status;
    const char* body;
    QString told;  // the success dialog's text; empty: none
    QString toast; // the error toast; empty: none
};

class BackupSteps : public OrderDeletionListing, public ::testing::WithParamInterface<StepRow> {};

TEST_P(BackupSteps, ASuccessIsToldAndReloadsAndAFailureIsOnlyAnError)
{
    const StepRow& row = GetParam();
    const char* path = row.restore ? "/api/v1/admin/order-backups/pos-7/restore" : "/api/v1/admin/order-backups/pos-7/permanent-delete";
    backend.on("POST", path, ScriptedReply::json(row.status, row.body));
    Controller c(dialogs, deletion);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    c.onTabClicked(Controller::kDeleted);
    toasts.clear();
    ASSERT_TRUE(testsupport::await(row.restore ? c.handleRestoreClick(0) : c.handlePermanentDeleteClick(0)));
    EXPECT_EQ(deletion->settings, QStringList{row.restore ? "orderRestorePassword" : "orderPermanentDeletePassword"});
    const auto sent = backend.requestsTo("POST", path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"password":"Secret1"})"));
    EXPECT_EQ(dialogs->told, row.told.isEmpty() ? QStringList{} : QStringList{row.told});
    EXPECT_EQ(toastTexts(), row.toast.isEmpty() ? QStringList{} : QStringList{row.toast});
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin/order-backups").size(), row.told.isEmpty() ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BackupSteps,
    ::testing::Values(
        StepRow{"restored", true, 200, R"({"data":{"success":true,"orderId":"pos-7","message":"Order restored successfully","error":null}})",
                "Order has been restored successfully", ""},
        StepRow{"noBackup", true, 200, R"({"data":{"success":false,"message":"Backup data not found for this order","error":"BACKUP_NOT_FOUND"}})",
                "", "Backup data not found for this order"},
        StepRow{"restoreRefused", true, 403, R"({"error":{"code":"CONFIRMATION_PASSWORD_WRONG","message":"Incorrect password"}})", "",
                "Error during restoration: Incorrect password"},
        StepRow{"removed", false, 200,
                R"({"data":{"success":true,"orderId":"pos-7","deletedCount":1,"message":"Backup entries deleted successfully","error":null}})",
                "Order has been permanently deleted from backup", ""},
        StepRow{"removalFailed", false, 500, R"({"error":{"code":"INTERNAL","message":"disk full"}})", "",
                "Error during permanent deletion: disk full"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderDeletionListing, AFailedLoadKeepsTheRowsAndSaysSo)
{
    Controller c(dialogs, deletion);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    backend.on("GET", "/api/v1/admin/order-backups",
               ScriptedReply::json(403, R"({"error":{"code":"PERMISSION_DENIED","message":"Only the platform administrator deletes and restores data."}})"));
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    EXPECT_EQ(c.orders.value().size(), 1u);
    EXPECT_EQ(c.backups.value().size(), 1u);
    EXPECT_EQ(c.loadError.value(), QStringLiteral("Only the platform administrator deletes and restores data."));
    EXPECT_EQ(toastTexts(), QStringList{"Only the platform administrator deletes and restores data."});
}

} // namespace order_deletion_test
