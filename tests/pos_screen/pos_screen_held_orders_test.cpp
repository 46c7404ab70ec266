// The desktop point of sale's held orders over the bench's ports: holding the sale under its hold
// id, resuming a held order over the sale on screen, and the held copy of a placed sale kept and
// deleted later when the back end would not delete it at once.
#include "pos_screen/pos_screen_bench.h"

#include "framework/work_pool.h"

namespace pos_screen_controller_test {

// ---------------------------------------------------------------- held orders

struct HoldRow {
    const char* name;
    std::function<void(PosScreenBench&)> arrange;
    int holdsStored;     // after the row
    bool newSaleStarted; // the sale was emptied
    QStringList expectedErrors;
    QStringList expectedQuestions;
};

class Holding : public PosScreenBench, public testing::WithParamInterface<HoldRow> {};

const QString kHoldQuestion = QStringLiteral("Are you sure you want to want hold this Order?");

TEST_P(Holding, StoresTheSaleUnderItsHoldIdOrSaysWhyNot)
{
    const HoldRow& r = GetParam();
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    readyForCheckout();
    r.arrange(*this);
    toasts.clear();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    EXPECT_EQ(errors(), r.expectedErrors);
    EXPECT_EQ(dialogs->asked, r.expectedQuestions);
    EXPECT_EQ(holds->stored.size(), size_t(r.holdsStored));
    if (r.newSaleStarted) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
        EXPECT_EQ(successes(), QStringList{QStringLiteral("Your order with No: 000057 is added to hold successfully")});
        const Order& held = holds->stored.begin()->second;
        EXPECT_EQ(held.holdId, holds->stored.begin()->first);
        EXPECT_EQ(held.serialNo, 57);
        ASSERT_EQ(held.cart.productsList.size(), 1u);
        EXPECT_EQ(held.cart.productsList[0].selectedQuantity.value(), 1);
    } else {
        EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"tea", 1}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Holding,
    testing::Values(
        HoldRow{"Confirmed",
                [](PosScreenBench& b) {
                    b.onBackend("POST", "/api/v1/businesses/b1/sequences/allocate",
                                ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
                },
                1,
                true,
                {},
                {kHoldQuestion}},
        HoldRow{"Cancelled", [](PosScreenBench& b) { b.dialogs->confirmAnswer = false; }, 0, false, {}, {kHoldQuestion}},
        HoldRow{"WithoutTheRight",
                [](PosScreenBench& b) { b.refused << QStringLiteral("POS_HOLD"); },
                0,
                false,
                {Screen::kOperationNotAllowed},
                {}},
        HoldRow{
            "WithAPromoCode",
            [](PosScreenBench&) {
                OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) {
                    o.cart.discountType = QStringLiteral("PROMO_CODE");
                    o.cart.promoCode.code = QStringLiteral("SAVE10");
                });
            },
            0,
            false,
            {},
            {QStringLiteral("You can not hold this orders, as it contains promo code. Change your discount and then proceed")}}),
    [](const testing::TestParamInfo<HoldRow>& info) { return std::string(info.param.name); });

TEST_F(PosScreenBench, AFailedHoldKeepsTheSaleAndTheNextHoldReusesItsId)
{
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) { o.serialNo = 41; });
    holds->upsertError = QString();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    EXPECT_EQ(errors(), QStringList{Screen::kHoldFailed});
    const QString firstId = order().holdId;
    ASSERT_FALSE(firstId.isEmpty());
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"tea", 1}}));

    holds->upsertError.reset();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    ASSERT_EQ(holds->stored.size(), 1u);
    EXPECT_EQ(holds->stored.begin()->first, firstId);
}

struct ResumeRow {
    const char* name;
    bool saleHasItems;
    int choice;     // the answer to "hold it or discard it?"
    bool resumed;   // the held order is the sale afterwards
    int holdsAfter; // held orders stored afterwards
};

class Resuming : public PosScreenBench, public testing::WithParamInterface<ResumeRow> {};

TEST_P(Resuming, OpensTheHeldOrderAfterDealingWithTheSaleOnScreen)
{
    const ResumeRow& r = GetParam();
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(2);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    open();
    if (r.saleHasItems) {
        ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
        OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) { o.serialNo = 56; });
    }
    dialogs->chooseAnswer = r.choice;
    screen->showHoldOrdersPopup();
    ASSERT_TRUE(screen->heldOrdersOverlayOpen.value());
    ASSERT_TRUE(testsupport::await(screen->resumeHeldOrder(held)));
    EXPECT_FALSE(screen->heldOrdersOverlayOpen.value()) << "the panel closes before the resume";
    EXPECT_EQ(dialogs->asked.size(), r.saleHasItems ? 1 : 0);
    if (r.resumed) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
        EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"cake", 2}}));
        EXPECT_EQ(order().holdId, QStringLiteral("hold-7"));
        EXPECT_EQ(screen->checkout().orderNumberDisplay.value(), QStringLiteral("000031"));
        expectTotalsFromLines();
    } else {
        EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"tea", 1}}));
    }
    EXPECT_EQ(holds->stored.size(), size_t(r.holdsAfter));
}

INSTANTIATE_TEST_SUITE_P(Table, Resuming,
                         testing::Values(ResumeRow{"WithAnEmptySaleAtOnce", false, -1, true, 1},
                                         ResumeRow{"DiscardingTheSaleOnScreen", true, 1, true, 1},
                                         ResumeRow{"HoldingTheSaleOnScreenFirst", true, 0, true, 2},
                                         ResumeRow{"DismissedChangesNothing", true, -1, false, 1}),
                         [](const testing::TestParamInfo<ResumeRow>& info) { return std::string(info.param.name); });

TEST_F(PosScreenBench, AResumedOrderIsPlacedEvenWhenItsHeldCopyCannotBeDeleted)
{
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(1);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    holds->removeError = QStringLiteral("Server busy");
    open();
    ASSERT_TRUE(testsupport::await(screen->resumeHeldOrder(held)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    EXPECT_EQ(placements(), 1u);
    EXPECT_EQ(successes(), QStringList{QStringLiteral("Order 000057 is created successfully")});
    EXPECT_EQ(holds->removed, QStringList{QStringLiteral("hold-7")});
    EXPECT_EQ(screen->checkout().pendingHoldDeletions(), QStringList{QStringLiteral("hold-7")});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    // The finished sale cannot be checked out again; the copy goes once the server takes it.
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    EXPECT_EQ(placements(), 1u);
    holds->removeError.reset();
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry);
    ASSERT_TRUE(testsupport::waitUntil([&] { return holds->stored.empty(); }));
    EXPECT_TRUE(screen->checkout().pendingHoldDeletions().isEmpty());
}

// A held copy left behind by a placed sale is deleted by the next till that opens, whether the
// cashier only left the till or the program started again (the box read afresh from its file):
// a copy left on the held list could be resumed and placed a second time.
class HeldCopyKept : public PosScreenBench, public testing::WithParamInterface<bool> {};

TEST_P(HeldCopyKept, IsDeletedByTheNextTill)
{
    const bool restart = GetParam();
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-8");
    held.serialNo = 32;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(1);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    holds->removeError = QStringLiteral("Server busy");
    open();
    ASSERT_TRUE(testsupport::await(screen->resumeHeldOrder(held)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_EQ(placements(), 1u);
    ASSERT_EQ(holds->removed, QStringList{QStringLiteral("hold-8")});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    // Its copy is still on the server, but the held orders no longer offer it.
    Order other = held;
    other.holdId = QStringLiteral("hold-9");
    other.serialNo = 33;
    holds->stored[other.holdId] = other;
    screen->showHoldOrdersPopup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->heldOrdersLoading.value(); }));
    ASSERT_EQ(screen->heldOrders.value().size(), 1u);
    EXPECT_EQ(screen->heldOrders.value()[0].holdId, QStringLiteral("hold-9"));
    screen->closeHeldOrdersOverlay();
    holds->stored.erase(other.holdId);

    // The cashier leaves the till before the next attempt.
    screen->close();
    screen.reset();
    holds->removeError.reset();
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry * 2);
    EXPECT_EQ(holds->removed.size(), 1u) << "a closed till sends nothing";
    if (restart) {
        HiveServiceProbe::reset();
        auto reopened = testsupport::await(HiveService::init({store.get(), boxDir.path(), nullptr}));
        ASSERT_TRUE(reopened && reopened->ok);
    }
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return holds->stored.empty(); }));
    EXPECT_EQ(holds->removed, (QStringList{QStringLiteral("hold-8"), QStringLiteral("hold-8")}));
    EXPECT_TRUE(screen->checkout().pendingHoldDeletions().isEmpty());

    // Deleted once: a further till asks for nothing.
    screen->close();
    screen.reset();
    open();
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry * 2);
    EXPECT_EQ(holds->removed.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(AfterPlacement, HeldCopyKept, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "AfterARestart" : "AfterLeavingTheTill");
});

TEST_F(PosScreenBench, AHeldOrderResumedWhileTheNextSalesSyncIsOutKeepsItsLinesWhenTheSyncLands)
{
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(2);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    onBackend("POST", "/api/v1/businesses/b1/sequences/allocate", ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
    open();
    source->cached = source->fresh; // the till's stored catalogue, shown before every sync
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    // The back end is slow to answer the sync that follows the hold.
    source->freshGate = std::make_shared<fw::Completer<bool>>();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    // The cashier resumes the held order at once, from the stored catalogue.
    screen->showHoldOrdersPopup();
    auto resuming = screen->resumeHeldOrder(held);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && !quantities().empty(); }));
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"cake", 2}}));
    // Both syncs land.
    source->freshGate->complete(true);
    ASSERT_TRUE(testsupport::await(std::move(resuming)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"cake", 2}}));
    EXPECT_EQ(order().holdId, QStringLiteral("hold-7"));
    EXPECT_EQ(screen->checkout().orderNumberDisplay.value(), QStringLiteral("000031"));
    expectTotalsFromLines();
}

TEST_F(PosScreenBench, AHeldOrderOpenedWhileTheLastSalesPassIsStillBeingGroupedKeepsItsLines)
{
    // A catalogue large enough to be picked and grouped on a worker, and one worker thread so the
    // passes' jobs finish in the order they were handed over.
    for (int i = 0; i < 60; ++i)
        source->fresh.push_back(product(QStringLiteral("p%1").arg(i), QStringLiteral("Dish %1").arg(i), 100 + i));
    QThreadPool* pool = &fw::workPool();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] {
        pool->waitForDone(10000);
        pool->setMaxThreadCount(threads);
    });
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(2);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    onBackend("POST", "/api/v1/businesses/b1/sequences/allocate", ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
    source->cached = source->fresh;
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    source->freshGate = std::make_shared<fw::Completer<bool>>();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));

    // The sync that follows the hold answers; its pass is picked, then held while it is grouped.
    std::optional<testsupport::PoolGate> gate(std::in_place);
    source->freshGate->complete(true);
    QCoreApplication::processEvents();
    gate.reset();   // the pick runs on the one thread...
    gate.emplace(); // ...and the thread is held again once it is done
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(); // the pick's answer lands and the grouping is handed over

    // The cashier opens the held order meanwhile.
    screen->showHoldOrdersPopup();
    auto resuming = screen->resumeHeldOrder(held);
    gate.reset();
    ASSERT_TRUE(testsupport::await(std::move(resuming)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"cake", 2}}));
    EXPECT_EQ(order().holdId, QStringLiteral("hold-7"));
    expectTotalsFromLines();
}

} // namespace pos_screen_controller_test
