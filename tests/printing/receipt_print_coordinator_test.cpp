// The coordinator over a recording receipt builder: which receipts a status change prints and in
// what order, that a receipt that fails (false or a throw) is reported and the rest still print,
// that receipts never overlap, and that without the print permission nothing at all is shown.
#include "app/core/printing/receipt_printing_port.h"
#include "app/core/printing/receipt_print_coordinator.h"
#include "app/core/ui/ui_interaction.h"
#include "app/models/order.h"
#include "framework/registry.h"
#include "printing/printing_fixture.h"
#include "support/async.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace coordinator_test {

using printingtest::PrintingFixture;

// False makes the receipt's task finish with false, while Throw makes it end with an exception;
// the coordinator has to treat both as a failed receipt.
enum class Fail { No, False, Throw };

// Records each receipt as it starts and ends; each yields to the event loop in between, so
// receipts started side by side would be seen overlapping.
class RecordingReceipts final : public ::PrintDataUtil {
public:
    std::vector<QString> printed;    // "customer", "kitchen" or "packaging", in order of start
    // Positions count from 0 over all stations together, so {2, Fail::False} fails the third
    // receipt started, whatever its station. A receipt succeeds when its position is absent from
    // the map.
    std::map<size_t, Fail> failures; // by position in `printed`
    int inFlight = 0;
    // The highest number of receipts seen between start and end at once. Receipts run one after
    // another leave it at 1; a second one started during the first one's yield raises it to 2.
    int maxInFlight = 0;
    // Stays true once a single receipt was asked to show its own loading, so one check after the
    // run covers them all.
    bool loadingAsked = false;

    QCoro::Task<bool> generateReceiptForCustomer(Order order, bool showLoading) override
    {
        return run(QStringLiteral("customer"), std::move(order), showLoading);
    }
    QCoro::Task<bool> generateReceiptForKitchen(Order order, bool showLoading) override
    {
        return run(QStringLiteral("kitchen"), std::move(order), showLoading);
    }
    QCoro::Task<bool> generateReceiptForPackaging(Order order, bool showLoading) override
    {
        return run(QStringLiteral("packaging"), std::move(order), showLoading);
    }
    QCoro::Task<bool> shareOrDownloadOrder(Order) override { co_return false; } // the coordinator prints no invoice

private:
    // The shared body of the three stations. The arguments are taken by value because the
    // coroutine suspends midway, and references to the caller's objects might not be valid when it
    // resumes. The start is recorded before the suspension and the outcome is decided after it.
    QCoro::Task<bool> run(QString station, Order order, bool showLoading)
    {
        // 42 is the serial number the table test gives its order, so this shows that the
        // coordinator hands on the same order to each receipt.
        EXPECT_EQ(order.serialNo, 42);
        loadingAsked = loadingAsked || showLoading;
        // Read before the push, so the size is this receipt's own position; it also stays right if
        // other receipts start during the yield.
        const size_t index = printed.size();
        printed.push_back(station);
        maxInFlight = std::max(maxInFlight, ++inFlight);
        co_await ::yieldToUi();
        // Lowered before the outcome is decided, so that a receipt that throws does not stay
        // counted as running.
        --inFlight;
        const auto failure = failures.find(index);
        if (failure != failures.end() && failure->second == Fail::Throw)
            throw std::runtime_error("printer on fire");
        co_return failure == failures.end();
    }
};

// One run of the coordinator. The first group of members is the input: the role signed in, the
// answer to printing on delivery (no value means the question was not answered), the receipt ids
// and the scripted failures. The last two are what must come of it: the stations in order and the
// number of error toasts.
struct CoordinatorRow {
    const char* name;
    const char* role;
    std::optional<bool> printOnDeliver;
    std::vector<QString> ids;
    std::map<size_t, Fail> failures;
    std::vector<QString> printed;
    int failureToasts;
};

class CoordinatorTable : public PrintingFixture, public ::testing::WithParamInterface<CoordinatorRow> {};

TEST_P(CoordinatorTable, PrintsEachRecognisedIdInOrderAndReportsEachFailure)
{
    const CoordinatorRow& row = GetParam();
    // The role has to be in place before the run, since the permission is judged for the signed-in
    // user.
    signInAs(QString::fromUtf8(row.role));
    auto receipts = std::make_shared<RecordingReceipts>();
    receipts->failures = row.failures;
    // The coordinator finds its receipt builder through the registry, so the recorder is put there
    // before the run; the test keeps its own pointer to read the records afterwards.
    fw::Registry::instance().put<::PrintDataUtil>(receipts);
    Order order = Order::empty();
    order.serialNo = 42;

    testsupport::await(ReceiptPrintCoordinator::executeFromSignals(row.printOnDeliver, order, row.ids));

    EXPECT_EQ(receipts->printed, row.printed);
    // At most 1 rather than exactly 1, because rows that print nothing leave the maximum at 0.
    EXPECT_LE(receipts->maxInFlight, 1);
    EXPECT_FALSE(receipts->loadingAsked);
    // The loader shows once for a run that prints anything and is always taken down again;
    // a run with nothing to print shows nothing at all.
    const int expectedLoader = row.printed.empty() ? 0 : 1;
    EXPECT_EQ(loaderShown, expectedLoader);
    EXPECT_EQ(loaderHidden, expectedLoader);
    // Fatal on a mismatch; the loop below then checks that a false result and a throw are reported
    // with the same text.
    ASSERT_EQ(static_cast<int>(toasts.size()), row.failureToasts);
    for (const auto& toast : toasts) {
        EXPECT_EQ(toast.kind, fw::ToastKind::Error);
        EXPECT_EQ(toast.title, QStringLiteral("Error"));
        EXPECT_EQ(toast.message, QStringLiteral("Failed to generate receipt. Please try again."));
    }
}

// These must match the station names RecordingReceipts passes to run, as the table compares the
// recorded list with them exactly.
const QString kCustomer = QStringLiteral("customer");
const QString kKitchen = QStringLiteral("kitchen");
const QString kPackaging = QStringLiteral("packaging");

// In the first row the blank id is dropped and the two others are equal once trimmed, which leaves
// one receipt. Repeats are judged by id and not by station: two different customer ids print two
// customer receipts. In the last row the ids start customer and kitchen, and the true deliver
// answer appends a customer receipt at position 2; positions 0 and 2 fail, hence three receipts
// and two toasts. The row names become part of the test names, so they must be unique and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ReceiptPrintCoordinator, CoordinatorTable,
    ::testing::Values(CoordinatorRow{"BlankAndRepeatedIdsCollapseToOne",
                                     "CASHIER",
                                     std::nullopt,
                                     {QStringLiteral("  CUSTOMER_FROM_ACCEPTED "), QStringLiteral(" "),
                                      QStringLiteral("CUSTOMER_FROM_ACCEPTED")},
                                     {},
                                     {kCustomer},
                                     0},
                      CoordinatorRow{"DeliverAnswerAloneAddsTheCustomerReceipt", "CASHIER", true, {}, {}, {kCustomer}, 0},
                      CoordinatorRow{"DeliverAnswerFalseShowsNothing", "CASHIER", false, {}, {}, {}, 0},
                      CoordinatorRow{"NoIdsAndNoAnswerShowNothing", "CASHIER", std::nullopt, {QStringLiteral("")}, {}, {}, 0},
                      CoordinatorRow{"DeliverAnswerDoesNotRepeatAPresentId",
                                     "CASHIER",
                                     true,
                                     {QStringLiteral("CUSTOMER_FROM_DELIVERED")},
                                     {},
                                     {kCustomer},
                                     0},
                      CoordinatorRow{"ListOrderDecidesTheStations",
                                     "CASHIER",
                                     std::nullopt,
                                     {QStringLiteral("PREPARING_FROM_PREPARING"), QStringLiteral("CUSTOMER_FROM_DELIVERED"),
                                      QStringLiteral("PACKAGING_FROM_ASSIGNED_TO_PACKAGING")},
                                     {},
                                     {kKitchen, kCustomer, kPackaging},
                                     0},
                      CoordinatorRow{
                          "TwoCustomerIdsPrintTwoCustomerReceipts",
                          "CASHIER",
                          std::nullopt,
                          {QStringLiteral("CUSTOMER_FROM_ACCEPTED"), QStringLiteral("CUSTOMER_ASSIGNED_TO_DELIVERY_PERSON")},
                          {},
                          {kCustomer, kCustomer},
                          0},
                      CoordinatorRow{"LowerCaseAndUnknownIdsAreSkipped",
                                     "CASHIER",
                                     std::nullopt,
                                     {QStringLiteral("preparing_from_preparing"), QStringLiteral("CUSTOMER_FROM_NOWHERE"),
                                      QStringLiteral("PACKAGING_FROM_PACKAGING")},
                                     {},
                                     {kPackaging},
                                     0},
                      CoordinatorRow{"RoleWithoutThePermissionPrintsNothingSilently",
                                     "WAITER",
                                     true,
                                     {QStringLiteral("PREPARING_FROM_ASSIGNED_TO_PREPARING")},
                                     {},
                                     {},
                                     0},
                      CoordinatorRow{"SystemAdministratorMayAlwaysPrint",
                                     "SYSTEM_ADMIN",
                                     std::nullopt,
                                     {QStringLiteral("PREPARING_FROM_ASSIGNED_TO_PREPARING")},
                                     {},
                                     {kKitchen},
                                     0},
                      CoordinatorRow{"AFailedReceiptDoesNotStopTheRest",
                                     "CASHIER",
                                     std::nullopt,
                                     {QStringLiteral("PREPARING_FROM_PREPARING"), QStringLiteral("CUSTOMER_FROM_HOME_DELIVERY"),
                                      QStringLiteral("PACKAGING_FROM_PACKAGING")},
                                     {{0, Fail::False}},
                                     {kKitchen, kCustomer, kPackaging},
                                     1},
                      CoordinatorRow{"AThrowingReceiptDoesNotStopTheRest",
                                     "CASHIER",
                                     true,
                                     {QStringLiteral("CUSTOMER_FROM_MODIFY_ORDER"), QStringLiteral("PREPARING_FROM_PREPARING")},
                                     {{0, Fail::Throw}, {2, Fail::False}},
                                     {kCustomer, kKitchen, kCustomer},
                                     2}),
    [](const ::testing::TestParamInfo<CoordinatorRow>& info) { return std::string(info.param.name); });

// Depends on the registry holding no PrintDataUtil; the body signs in a permitted user but puts no
// builder. The loader must still come down, so the lookup failure has to end the run the same way
// a failed receipt does.
TEST_F(PrintingFixture, WithoutAReceiptBuilderTheRunEndsWithOneToastAndTheLoaderDown)
{
    signInAs(QStringLiteral("CASHIER"));
    testsupport::await(
        ReceiptPrintCoordinator::executeFromSignals(std::nullopt, Order::empty(), {QStringLiteral("CUSTOMER_FROM_ACCEPTED")}));
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, QStringLiteral("Failed to generate receipt. Please try again."));
}

} // namespace coordinator_test

namespace coordinator_test {

// The expectation has three states: true, false, and no value for a result that carries no usable
// answer. False and no value must stay distinct.
struct ToggleRow {
    const char* name;
    std::optional<jsonio::JsonMap> result;
    std::optional<bool> expected;
};

class PrintToggle : public ::testing::TestWithParam<ToggleRow> {};

// Neither the text "true" nor the number 1 is converted; both give no value, as does a missing
// key. A "result" entry beside the key has no influence: with "result" true and the key false, the
// answer is false.
TEST_P(PrintToggle, ReadsOnlyABooleanUnderTheKey)
{
    EXPECT_EQ(ReceiptPrintCoordinator::cpmPrintToggleFromResult(GetParam().result), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ReceiptPrintCoordinator, PrintToggle,
    ::testing::Values(
        ToggleRow{"NoResult", std::nullopt, std::nullopt},
        ToggleRow{"MapWithoutTheKey", jsonio::JsonMap(boost::json::object{{"result", true}}), std::nullopt},
        ToggleRow{"TextUnderTheKey", jsonio::JsonMap(boost::json::object{{"printReceiptOnDeliver", "true"}}), std::nullopt},
        ToggleRow{"NumberUnderTheKey", jsonio::JsonMap(boost::json::object{{"printReceiptOnDeliver", 1}}), std::nullopt},
        ToggleRow{"FalseUnderTheKey", jsonio::JsonMap(boost::json::object{{"printReceiptOnDeliver", false}, {"result", true}}),
                  false},
        ToggleRow{"TrueUnderTheKey", jsonio::JsonMap(boost::json::object{{"result", true}, {"printReceiptOnDeliver", true}}),
                  true}),
    [](const ::testing::TestParamInfo<ToggleRow>& info) { return std::string(info.param.name); });

} // namespace coordinator_test
