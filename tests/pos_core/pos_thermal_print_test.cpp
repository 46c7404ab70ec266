// Printing the order in progress from the point of sale: which buttons are enabled, the lock of
// delivered and refunded orders, one print run at a time, and the loader always hidden at the
// end of a run, after a failure or a throwing builder too.
#include "app/models/order.h"
#include "app/modules/pos/shared/controllers/pos_thermal_print_mixin.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace posprint_test {

// Drives PosThermalPrintMixin between a scripted host and a fake receipt builder that keeps each
// build open until the test answers it. A run checks permission and items, lets the host rebuild
// its cart, shows the loader and hands a copy of the order to the builder; the test can inspect
// the state at that point, then end the run through answer. The ThermalPrint fixture holds what
// the tests share: host, recorded calls, error toasts and loader counts. A started build must be
// answered before the test ends or starts another run, because a run in progress turns new ones
// away.
Product line(const char* id, int64_t quantity)
{
    Product product;
    product.id = QString::fromUtf8(id);
    product.productName = product.id;
    product.selectedQuantity.set(quantity);
    return product;
}

class PrintHost final : public PosThermalPrintHost {
public:
    Order order = Order::empty();
    bool permitted = true;
    // Empty by default, in which case the mixin shows its own default text.
    QString refusal;
    // What the cashier chose, kept beside the cart as the desktop screen keeps it; the hook
    // rebuilds the cart's lines from it.
    std::vector<Product> chosen;
    // Counts how often the hook ran, which tells a run that stopped before the preparation from
    // one that stopped after it.
    int prepared = 0;

    // Hands out the live order by reference, so a change made by the mixin would show in the
    // host's order.
    Order& posCurrentOrder() override { return order; }
    bool hasTaskPermission(const QString& taskId) const override
    {
        // Grants just the print permission. If the mixin asked for another task, it would be
        // refused here and the print tests would fail.
        return permitted && taskId == PosThermalPrintMixin::kPrintPermission;
    }
    QString taskRefusalText(const QString&) const override { return refusal; }
    // Replaces the cart instead of adding to it: product and deal lines already there are dropped,
    // and chosen lines with quantity zero are left out. A test that wants a line to survive a run
    // must therefore put it in chosen, not just in the cart.
    void preparePosOrderForThermalPrint() override
    {
        ++prepared;
        order.cart.productsList.clear();
        order.cart.dealsList.clear();
        for (const Product& product : chosen)
            if (product.selectedQuantity.value() > 0)
                order.cart.productsList.push_back(product);
    }
    // Counts lines, not pieces: p9 with quantity 2 and p4 with quantity 0 give 1. This lets the
    // buttons be enabled before the chosen products have reached the cart.
    int64_t posPrintableItemsExtraCount() const override
    {
        return std::count_if(chosen.begin(), chosen.end(), [](const Product& p) { return p.selectedQuantity.value() > 0; });
    }
};

// Each build waits for the test to answer it (true, false or a throw).
class FakeReceipts final : public PrintDataUtil {
public:
    // Holds the order by value, as it was when the build began, so later changes to the host's
    // order do not alter what the test reads here.
    struct Call {
        ReceiptStation station;
        Order order;
        bool showLoading;
    };
    // Grows in step with answers: the build at index i is finished by completing answers[i].
    std::vector<Call> calls;
    std::vector<std::shared_ptr<fw::Completer<int>>> answers; // 1 printed, 0 failed, -1 throws

    QCoro::Task<bool> generateReceiptForCustomer(Order order, bool showLoading) override
    {
        return run(ReceiptStation::customer, std::move(order), showLoading);
    }
    QCoro::Task<bool> generateReceiptForKitchen(Order order, bool showLoading) override
    {
        return run(ReceiptStation::kitchen, std::move(order), showLoading);
    }
    QCoro::Task<bool> generateReceiptForPackaging(Order order, bool showLoading) override
    {
        return run(ReceiptStation::packaging, std::move(order), showLoading);
    }
    QCoro::Task<bool> shareOrDownloadOrder(Order) override { co_return false; } // no invoice at the till

private:
    // QCoro tasks start running at once, so the call is recorded before the first suspension and
    // tests can check calls right after spawning, without turning the event loop. The order is
    // taken by value because the coroutine outlives the statement that called it.
    QCoro::Task<bool> run(ReceiptStation station, Order order, bool showLoading)
    {
        calls.push_back({station, order, showLoading});
        auto answer = std::make_shared<fw::Completer<int>>();
        answers.push_back(answer);
        const fw::Completion<int> answered = answer->completion();
        const int outcome = co_await answered;
        // Thrown after the coroutine resumes, so it reaches the mixin at the point where it awaits
        // the build, not where it calls the builder.
        if (outcome < 0)
            throw std::runtime_error("printer service failed");
        co_return outcome == 1;
    }
};

// Collects what the cashier would see during a run. Members are destroyed in reverse order of
// declaration, so the mixin goes before the host it refers to; keep host declared above it.
class ThermalPrint : public testing::Test {
protected:
    void SetUp() override
    {
        // The sink's callbacks capture this fixture, so the previous sink is kept and put back in
        // TearDown. Left installed, they would later run on a destroyed object.
        m_previous = fw::setFeedbackSink({.toast =
                                              [this](fw::ToastKind kind, const QString&, const QString& message) {
                                                  // Other kinds of toast are dropped, so an empty list
                                                  // means that no error was shown.
                                                  if (kind == fw::ToastKind::Error)
                                                      toasts << message;
                                              },
                                          .showLoader = [this] { ++loaderShown; },
                                          .hideLoader = [this] { ++loaderHidden; },
                                          .resetLoader = [] {}});
        // The same line goes into both places: the cart enables the buttons, while the hook
        // rebuilds the cart from chosen. With the cart alone, a run would come out of the
        // preparation empty.
        host.chosen = {line("p1", 1)};
        host.order.cart.productsList = host.chosen;
    }
    void TearDown() override { fw::setFeedbackSink(m_previous); }

    // The defaulted comparison lets one check cover all three buttons.
    struct Flags {
        bool guest, kitchen, packaging;
        bool operator==(const Flags&) const = default;
    };
    Flags flags() const
    {
        return {mixin->canPrintGuestThermalReceipt(), mixin->canPrintKitchenThermalReceipt(),
                mixin->canPrintPackagingThermalReceipt()};
    }

    // Answers the build of call `index`; the run resumes on the event loop and ends by hiding the
    // loader it showed.
    void answer(size_t index, int outcome)
    {
        // Stops this helper before an index out of range; a failed ASSERT returns from the helper,
        // not from the calling test.
        ASSERT_LT(index, receipts->answers.size());
        receipts->answers[index]->complete(outcome);
        // Works only once the run has shown its loader: with both counts at zero the condition
        // would hold at once and nothing would be waited for.
        ASSERT_TRUE(testsupport::waitUntil([this] { return loaderHidden == loaderShown; }));
    }

    PrintHost host;
    std::shared_ptr<FakeReceipts> receipts = std::make_shared<FakeReceipts>();
    // Owned through a pointer so that a test can destroy it in the middle of a run.
    std::unique_ptr<PosThermalPrintMixin> mixin = std::make_unique<PosThermalPrintMixin>(host, receipts);
    QStringList toasts;
    int loaderShown = 0;
    int loaderHidden = 0;

private:
    fw::FeedbackSink m_previous;
};

// ---- enable flags -------------------------------------------------------------------------------

struct FlagRow {
    const char* name;
    const char* status;
    bool permitted;
    int64_t productQuantity; // -1: no product line
    int64_t dealQuantity;    // -1: no deal line
    // Quantity of a product that the host holds outside the cart; zero adds none.
    int64_t extra;
    bool guest, kitchen, packaging, locked;
};

class PrintFlags : public ThermalPrint, public testing::WithParamInterface<FlagRow> {};

TEST_P(PrintFlags, FollowItemsPermissionAndTheDeliveredLock)
{
    const FlagRow& row = GetParam();
    host.order.currentState = QString::fromUtf8(row.status);
    host.permitted = row.permitted;
    // SetUp leaves p1 in chosen, which would count as a printable item and enable the buttons in
    // the rows that expect none.
    host.chosen.clear();
    if (row.extra > 0)
        host.chosen.push_back(line("p5", row.extra));
    host.order.cart.productsList.clear();
    // Zero still adds a line, which is a different case from having no line at all: the line is
    // there but must not count as printable.
    if (row.productQuantity >= 0)
        host.order.cart.productsList.push_back(line("p1", row.productQuantity));
    if (row.dealQuantity >= 0) {
        Deal deal;
        deal.id = QStringLiteral("d1");
        deal.selectedQuantity.set(row.dealQuantity);
        host.order.cart.dealsList.push_back(deal);
    }
    EXPECT_EQ(flags(), (Flags{row.guest, row.kitchen, row.packaging}));
    EXPECT_EQ(mixin->isPosOrderDeliveredForPrintLock(), row.locked);
}

// The lock takes away kitchen and packaging but leaves the guest receipt. The state is matched
// without regard to blanks or case, so " refunded " and "Delivered" both lock. An item may be a
// product, a deal or something chosen outside the cart, but needs a quantity above zero; without
// permission, even a line of 2 enables nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrintFlags,
    testing::Values(FlagRow{"OpenOrderWithALine", "POS_ACCEPTED", true, 1, -1, 0, true, true, true, false},
                    FlagRow{"DeliveredKeepsOnlyGuest", "DELIVERED", true, 1, -1, 0, true, false, false, true},
                    FlagRow{"RefundedInLowerCase", " refunded ", true, 1, -1, 0, true, false, false, true},
                    FlagRow{"DeliveredAsALabel", "Delivered", true, 1, -1, 0, true, false, false, true},
                    FlagRow{"WithoutPermissionNothing", "POS_ACCEPTED", false, 2, -1, 0, false, false, false, false},
                    FlagRow{"OnlyADealOfZeroNothing", "", true, -1, 0, 0, false, false, false, false},
                    FlagRow{"ADealOfOne", "", true, -1, 1, 0, true, true, true, false},
                    FlagRow{"LineOfZeroNothing", "", true, 0, -1, 0, false, false, false, false},
                    FlagRow{"ChosenOutsideTheCart", "", true, -1, -1, 2, true, true, true, false}),
    [](const testing::TestParamInfo<FlagRow>& info) { return std::string(info.param.name); });

// ---- one run at a time, the loader always hidden ----------------------------------------------

TEST_F(ThermalPrint, ARunningPrintDisablesAllButtonsAndASecondRunDoesNothing)
{
    // Spawned and not awaited, since the run cannot end before the test answers its build.
    fw::spawn(mixin->printGuestThermalReceipt(), QStringLiteral("test.print"));
    ASSERT_EQ(receipts->calls.size(), 1u);
    EXPECT_TRUE(mixin->isPrintingThermalReceipt.value());
    EXPECT_EQ(flags(), (Flags{false, false, false}));
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 0);
    EXPECT_FALSE(receipts->calls[0].showLoading); // the run owns the loader

    // This one can be awaited because it has to return without starting a build; a second build
    // would wait for an answer that nobody gives.
    testsupport::await(mixin->printKitchenThermalReceipt());
    EXPECT_EQ(receipts->calls.size(), 1u);
    EXPECT_EQ(loaderShown, 1);

    answer(0, 1);
    EXPECT_FALSE(mixin->isPrintingThermalReceipt.value());
    EXPECT_EQ(flags(), (Flags{true, true, true}));
    EXPECT_EQ(loaderHidden, 1);
    EXPECT_TRUE(toasts.isEmpty());
}

struct EndRow {
    const char* name;
    int outcome; // 1 printed, 0 failed, -1 throws
    QStringList toasts;
};

class PrintRunEnd : public ThermalPrint, public testing::WithParamInterface<EndRow> {};

// Whatever the outcome, the loader must be hidden exactly once and the buttons must come back.
// Failure and exception have to look alike to the cashier, with the same single message.
TEST_P(PrintRunEnd, HidesTheLoaderAndFreesTheButtons)
{
    fw::spawn(mixin->printPackagingThermalReceipt(), QStringLiteral("test.print"));
    ASSERT_EQ(receipts->calls.size(), 1u);
    EXPECT_EQ(receipts->calls[0].station, ReceiptStation::packaging);
    answer(0, GetParam().outcome);
    EXPECT_EQ(toasts, GetParam().toasts);
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
    EXPECT_FALSE(mixin->isPrintingThermalReceipt.value());
    EXPECT_EQ(flags(), (Flags{true, true, true}));
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintRunEnd,
                         testing::Values(EndRow{"Printed", 1, {}},
                                         EndRow{"BuilderFailed", 0, {PosThermalPrintMixin::kPrintFailed}},
                                         EndRow{"BuilderThrew", -1, {PosThermalPrintMixin::kPrintFailed}}),
                         [](const testing::TestParamInfo<EndRow>& info) { return std::string(info.param.name); });

TEST_F(ThermalPrint, AHostClosedDuringTheRunStillLeavesNoLoaderBehind)
{
    fw::spawn(mixin->printGuestThermalReceipt(), QStringLiteral("test.print"));
    ASSERT_EQ(receipts->calls.size(), 1u);
    // Destroys the mixin while its run is suspended in the build. The fixture still holds the
    // receipts, so the build can be answered, and the loader must then be hidden without help from
    // the destroyed object.
    mixin.reset();
    answer(0, 0);
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
}

// ---- before the run ---------------------------------------------------------------------------

struct RefusalRow {
    const char* name;
    // What the host returns as refusal text; empty selects the default.
    const char* configured;
    const char* shown;
};

class PrintRefused : public ThermalPrint, public testing::WithParamInterface<RefusalRow> {};

TEST_P(PrintRefused, ShowsTheRefusalAndPrintsNothing)
{
    host.permitted = false;
    host.refusal = QString::fromUtf8(GetParam().configured);
    // Awaited directly, because a refused run ends before any build that would need an answer.
    testsupport::await(mixin->printGuestThermalReceipt());
    EXPECT_EQ(toasts, QStringList{QString::fromUtf8(GetParam().shown)});
    EXPECT_TRUE(receipts->calls.empty());
    EXPECT_EQ(loaderShown, 0);
    EXPECT_FALSE(mixin->isPrintingThermalReceipt.value());
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintRefused,
                         testing::Values(RefusalRow{"ConfiguredText", "Ask a manager to print", "Ask a manager to print"},
                                         RefusalRow{"DefaultText", "", "Operation not allowed"}),
                         [](const testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

TEST_F(ThermalPrint, ProductsChosenOutsideTheCartAreMovedInBeforeTheReceiptIsBuilt)
{
    host.order.cart.productsList.clear();
    // The cart is empty, so the buttons depend on the extra count alone: p9 counts and p4 with
    // quantity zero does not. The builder must then receive p9 only, which shows that the order is
    // copied after the hook has run.
    host.chosen = {line("p9", 2), line("p4", 0)};
    EXPECT_EQ(flags(), (Flags{true, true, true}));
    fw::spawn(mixin->printKitchenThermalReceipt(), QStringLiteral("test.print"));
    ASSERT_EQ(receipts->calls.size(), 1u);
    EXPECT_EQ(host.prepared, 1);
    ASSERT_EQ(receipts->calls[0].order.cart.productsList.size(), 1u);
    EXPECT_EQ(receipts->calls[0].order.cart.productsList[0].id, QStringLiteral("p9"));
    // Lets the suspended run finish while the fixture it uses still exists.
    answer(0, 1);
}

// The bill of a sale not placed yet is stamped when it is printed, not with the moment the till
// last reset (the previous sale's placing); a placed or parked order keeps its own time.
TEST_F(ThermalPrint, ASaleNotPlacedYetIsStampedWhenItsBillIsPrinted)
{
    fw::ScopedVirtualClock clock;
    const QDateTime placing(QDate(2027, 1, 3), QTime(10, 0), Qt::UTC);
    struct Row {
        const char* name;
        const char* id;
        const char* holdId;
        bool stampedNow;
    };
    // Either id is enough to keep the order's own time; the stamp applies when both are empty.
    const Row rows[] = {{"not placed", "", "", true}, {"placed", "c1_b1_7", "", false}, {"parked", "", "hold-3", false}};
    // Calls pile up over the rows, so each row reads its own index and not the first.
    size_t call = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clock->setNow(placing);
        host.order.createdDate = placing;
        host.order.id = QString::fromLatin1(row.id);
        host.order.holdId = QString::fromLatin1(row.holdId);
        // Three hours pass between the order's date and its printing: the first row must show
        // 13:00, the other two the original 10:00.
        clock->setNow(placing.addSecs(3 * 3600));
        fw::spawn(mixin->printGuestThermalReceipt(), QStringLiteral("test.print"));
        ASSERT_EQ(receipts->calls.size(), call + 1);
        EXPECT_EQ(receipts->calls[call].order.createdDate, row.stampedNow ? clock->now().toUTC() : placing);
        EXPECT_EQ(host.order.createdDate, placing) << "the order in progress itself is not changed";
        // The run has to end here, or the next row's print would be turned away as a second run.
        answer(call, 1);
        ++call;
    }
}

TEST_F(ThermalPrint, WithoutPrintableItemsARunEndsSilently)
{
    struct Row {
        const char* name;
        std::vector<Product> cart;
        std::vector<Product> chosen;
        int prepared; // whether the hook ran
    };
    // A cart line left from before that the cashier has since removed: only the hook finds out.
    const Row rows[] = {{"EmptiedByThePreparation", {line("p1", 1)}, {}, 1}, {"NothingAnywhere", {}, {line("p4", 0)}, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The counter adds up over runs, so it restarts for each row.
        host.prepared = 0;
        host.order.cart.productsList = row.cart;
        host.chosen = row.chosen;
        testsupport::await(mixin->printGuestThermalReceipt());
        EXPECT_EQ(host.prepared, row.prepared);
        EXPECT_TRUE(receipts->calls.empty());
        EXPECT_TRUE(toasts.isEmpty());
        EXPECT_EQ(loaderShown, 0);
        EXPECT_FALSE(mixin->isPrintingThermalReceipt.value());
    }
}

} // namespace posprint_test
