// The loyalty of a point-of-sale sale against a loyalty source whose answers the test releases
// in any order: late answers for a customer no longer chosen are dropped, one settings request
// serves every caller, a sync that moves the loyalty discount recomputes the totals with the
// real cart calculations, and the status line for each outcome.
#include "app/core/utils/pos_cart_calculations.h"
#include "app/models/customer_info.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_mixin.h"
#include "framework/completer.h"
#include "pos_cart_test_util.h"
#include "support/async.h"

#include <gtest/gtest.h>

#include <map>

namespace loyalty_mixin {

// One kind of read: answered at once with `immediate`, else held until the test completes it.
template <typename T>
struct Gate {
    std::optional<T> immediate;
    std::vector<std::shared_ptr<fw::Completer<T>>> held;
    QStringList asked; // the customer (or business) of each call, in call order

    QCoro::Task<T> ask(QString who)
    {
        asked << who;
        if (immediate) {
            T copy = *immediate;
            co_return copy;
        }
        auto completer = std::make_shared<fw::Completer<T>>();
        held.push_back(completer);
        auto completion = completer->completion();
        T value = co_await completion;
        co_return value;
    }
};

class FakeLoyaltySource final : public PosLoyaltySource {
public:
    Gate<std::optional<LoyaltyBusinessSettings>> settingsGate;
    Gate<std::optional<LoyaltyContext>> contextGate;
    Gate<LoyaltyWalletRead> walletGate;

    QCoro::Task<std::optional<LoyaltyBusinessSettings>> businessSettings(QString businessId) override
    {
        return settingsGate.ask(businessId);
    }
    QCoro::Task<std::optional<LoyaltyContext>> context(QString, QString customerId) override
    {
        return contextGate.ask(customerId);
    }
    QCoro::Task<LoyaltyWalletRead> wallet(QString, QString customerId) override { return walletGate.ask(customerId); }
};

LoyaltyBusinessSettings rules(bool enabled = true, bool excludeCoupon = false)
{
    LoyaltyBusinessSettings s;
    s.businessId = QStringLiteral("b1");
    s.rules.enabled = enabled;
    s.rules.excludeWhenCouponApplied = excludeCoupon;
    s.rules.earnRate = {100, 0};
    s.rules.redeemRate = {10, 10, 500, 50}; // 10 points a unit, at least 10, at most 500, half the base
    return s;
}

LoyaltyContext contextWith(int64_t available)
{
    return LoyaltyContext{rules(), LoyaltyWallet{available}};
}

const LoyaltyWalletRead kWallet200{LoyaltyWallet{200}, {}};

CustomerInfo customer(const char* id)
{
    CustomerInfo c;
    c.id = QString::fromUtf8(id);
    return c;
}

// The host: the order in progress and the real recalculation, which ends with the loyalty sync.
class Host final : public PosLoyaltyHost {
public:
    Order order = Order::empty();
    std::vector<Product> products;
    QString business = QStringLiteral("b1");
    bool program = true;
    int recalculations = 0;
    PosLoyaltyMixin* mixin = nullptr;

    Order& loyaltyOrder() override { return order; }
    QString loyaltyBusinessId() const override { return business; }
    bool loyaltyProgramEnabled() const override { return program; }
    // The points the sale being modified redeemed, for its own customer.
    std::map<QString, int64_t> held;
    int64_t loyaltyPointsHeldBySale(const QString& customerId) const override
    {
        const auto it = held.find(customerId);
        return it == held.end() ? 0 : it->second;
    }
    void setUpOrderCalculations() override
    {
        ++recalculations;
        PosCartCalculations::recalculate(products, order,
                                         PosCartCalculations::DiscountFields::fromTexts({}, QStringLiteral("20")),
                                         [](int64_t, const QString&, int64_t) { return int64_t(0); });
        mixin->syncLoyaltyAfterOrderCalculations();
    }
};

class LoyaltyMixinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.order.cart.discountType = QStringLiteral("FIXED");
        host.products = {poscore_test::line(QStringLiteral("p1"), 100, 1)};
        host.mixin = &mixin;
    }
    void run(QCoro::Task<> task) { ASSERT_TRUE(testsupport::await(std::move(task))); }
    // Lets queued resumptions and spawned syncs run.
    void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    const Cart& cart() const { return host.order.cart; }

    Host host;
    std::shared_ptr<FakeLoyaltySource> source = std::make_shared<FakeLoyaltySource>();
    PosLoyaltyMixin mixin{host, source};
};

// Two customers chosen one after the other; their answers come back in the row's order. Only
// the customer chosen last may fill the balance and the cart.
struct SwitchRow {
    const char* name;
    std::vector<int> answerOrder; // indexes into the held context reads: 0 = A, 1 = B
};

class CustomerSwitch : public LoyaltyMixinTest, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(CustomerSwitch, OnlyTheLastChosenCustomersWalletLands)
{
    source->settingsGate.immediate = rules();
    mixin.initPosLoyaltyFields(QStringLiteral("Pos"));
    host.setUpOrderCalculations();
    settle();
    auto first = mixin.refreshPosLoyaltyForCustomer(customer("A"));
    auto second = mixin.refreshPosLoyaltyForCustomer(customer("B"));
    ASSERT_EQ(source->walletGate.asked, (QStringList{"A", "B"}));
    const int64_t balances[] = {900, 300};
    for (int index : GetParam().answerOrder) {
        source->walletGate.held[size_t(index)]->complete(LoyaltyWalletRead{LoyaltyWallet{balances[index]}, {}});
        settle();
    }
    run(std::move(first));
    run(std::move(second));

    EXPECT_EQ(mixin.loyaltyAvailablePoints.value(), 300);
    EXPECT_TRUE(mixin.loyaltyUiEnabled.value());
    EXPECT_FALSE(mixin.loyaltyLoading.value());
    EXPECT_EQ(mixin.loyaltyStatusText.value(), QStringLiteral("300 pts available · Earn ~1 pts on this order"));
}

INSTANTIATE_TEST_SUITE_P(Rows, CustomerSwitch,
                         ::testing::Values(SwitchRow{"FirstAnsweredLast", {1, 0}}, SwitchRow{"AnsweredInOrder", {0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoyaltyMixinTest, ALateAnswerAfterAWalkInWithoutIdLeavesNothing)
{
    mixin.initPosLoyaltyFields(QStringLiteral("Pos"));
    auto first = mixin.refreshPosLoyaltyForCustomer(customer("A"));
    EXPECT_TRUE(mixin.loyaltyLoading.value());
    run(mixin.refreshPosLoyaltyForCustomer(customer(" ")));
    source->contextGate.held.front()->complete(contextWith(900));
    run(std::move(first));

    EXPECT_EQ(mixin.loyaltyStatusText.value(), PosLoyaltyMixin::kSelectCustomer);
    EXPECT_EQ(mixin.loyaltyAvailablePoints.value(), 0);
    EXPECT_FALSE(mixin.loyaltyUiEnabled.value());
    EXPECT_FALSE(mixin.loyaltyLoading.value());
    EXPECT_EQ(cart().loyaltyPointsToRedeem, 0);
}

TEST_F(LoyaltyMixinTest, OneSettingsRequestServesEveryCaller)
{
    mixin.beginPosValuesBootstrap();
    mixin.endPosValuesBootstrap(); // a sync that asks for the settings
    settle();
    auto second = mixin.syncLoyaltyWithCartTotals();
    mixin.initPosLoyaltyFields(QStringLiteral("Pos"));
    auto refresh = mixin.refreshPosLoyaltyForCustomer(customer("A"));
    settle();
    // The refresh skips its combined read while settings are on their way and joins the request.
    EXPECT_TRUE(source->contextGate.asked.isEmpty());
    ASSERT_EQ(source->settingsGate.asked, QStringList{"b1"});

    source->walletGate.immediate = LoyaltyWalletRead{LoyaltyWallet{120}, {}};
    source->settingsGate.held.front()->complete(rules());
    run(std::move(second));
    run(std::move(refresh));
    EXPECT_EQ(source->settingsGate.asked.size(), 1);
    EXPECT_EQ(mixin.loyaltyAvailablePoints.value(), 120);

    // Cached from now on, for this business; another business asks again.
    run(mixin.syncLoyaltyWithCartTotals());
    EXPECT_EQ(source->settingsGate.asked.size(), 1);
    host.business = QStringLiteral("b2");
    source->settingsGate.immediate = std::optional<LoyaltyBusinessSettings>{};
    run(mixin.syncLoyaltyWithCartTotals());
    EXPECT_EQ(source->settingsGate.asked, (QStringList{"b1", "b2"}));
}

TEST_F(LoyaltyMixinTest, ASyncThatMovesTheLoyaltyDiscountRecomputesTheTotals)
{
    source->settingsGate.immediate = rules();
    source->walletGate.immediate = LoyaltyWalletRead{LoyaltyWallet{2000}, {}};
    mixin.initPosLoyaltyFields(QStringLiteral("Pos"));
    host.setUpOrderCalculations();
    run(mixin.refreshPosLoyaltyForCustomer(customer("A")));
    mixin.etLoyaltyPointsOrNull()->input(QStringLiteral("500"));
    settle();
    // Subtotal 100, manual 20: the points may take half of 80.
    ASSERT_EQ(cart().loyaltyDiscountAmount, 40);
    ASSERT_EQ(cart().loyaltyPointsToRedeem, 400);
    ASSERT_EQ(cart().cartGrandTotalAmount, 40);

    // A line is added: the totals run with the old loyalty discount, then the sync raises it to
    // the 50 that 500 points give; the totals must follow.
    host.products.push_back(poscore_test::line(QStringLiteral("p2"), 900, 1));
    host.setUpOrderCalculations();
    ASSERT_TRUE(testsupport::waitUntil([&] { return cart().loyaltyDiscountAmount == 50; }));
    settle();
    EXPECT_EQ(cart().productsTotalAmount, 1000);
    EXPECT_EQ(cart().discount, 20 + 50);
    EXPECT_EQ(cart().cartGrandTotalAmount, 1000 - 70);
    EXPECT_EQ(cart().loyaltyPointsToRedeem, 500);

    // Nothing moves on a sync that changes nothing: no further recalculation.
    const int before = host.recalculations;
    run(mixin.syncLoyaltyWithCartTotals());
    settle();
    EXPECT_EQ(host.recalculations, before);
}

TEST_F(LoyaltyMixinTest, SetUpRunsOneSyncAtItsEnd)
{
    source->settingsGate.immediate = rules();
    mixin.beginPosValuesBootstrap();
    for (int i = 0; i < 3; ++i)
        host.setUpOrderCalculations();
    settle();
    EXPECT_TRUE(source->settingsGate.asked.isEmpty());
    mixin.endPosValuesBootstrap();
    settle();
    EXPECT_EQ(source->settingsGate.asked.size(), 1);
    EXPECT_EQ(mixin.loyaltyEarnPreview.value(), 1); // 100 earns one point at 100 a point
}

// One refresh and what the card says after it.
struct StatusRow {
    const char* name;
    bool program;
    const char* customerId;
    std::optional<LoyaltyBusinessSettings> settings; // nothing: the settings read fails
    LoyaltyWalletRead wallet;
    QString typed;
    QString status;
    int64_t redeemedPoints;
    int settingsReads;
};

class RefreshStatus : public LoyaltyMixinTest, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(RefreshStatus, SaysWhatTheCashierCanDo)
{
    const StatusRow& row = GetParam();
    host.program = row.program;
    host.products = {poscore_test::line(QStringLiteral("p1"), 1000, 1)};
    source->contextGate.immediate = std::optional<LoyaltyContext>{}; // the combined read fails
    source->settingsGate.immediate = row.settings;
    source->walletGate.immediate = row.wallet;
    mixin.initPosLoyaltyFields(QStringLiteral("Pos"));
    host.setUpOrderCalculations();
    CustomerInfo chosen = customer(row.customerId);
    chosen.walkInCounterCustomer = QString::fromUtf8(row.customerId).startsWith(QLatin1String("walk-in"));
    run(mixin.refreshPosLoyaltyForCustomer(chosen));
    if (!row.typed.isEmpty())
        mixin.etLoyaltyPointsOrNull()->input(row.typed);
    settle();

    EXPECT_EQ(mixin.loyaltyStatusText.value(), row.status);
    EXPECT_EQ(cart().loyaltyPointsToRedeem, row.redeemedPoints);
    EXPECT_EQ(source->settingsGate.asked.size(), row.settingsReads);
    EXPECT_FALSE(mixin.loyaltyLoading.value());
    if (!row.program) {
        EXPECT_TRUE(source->contextGate.asked.isEmpty() && source->walletGate.asked.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefreshStatus,
    ::testing::Values(StatusRow{"ProgramOff", false, "A", rules(), kWallet200, {}, PosLoyaltyMixin::kProgramOff, 0, 0},
                      // The totals' sync reads the settings before any customer is chosen; a failed read is not
                      // kept, so the refresh asks again.
                      StatusRow{"BlankCustomer", true, "  ", rules(), kWallet200, {}, PosLoyaltyMixin::kSelectCustomer, 0, 1},
                      // The counter's walk-in holds no points: its wallet is never asked for.
                      StatusRow{"TheWalkIn", true, "walk-in-b1", rules(), kWallet200, {}, PosLoyaltyMixin::kSelectCustomer, 0, 1},
                      StatusRow{"SettingsFail", true, "A", std::nullopt, kWallet200, {}, PosLoyaltyMixin::kSettingsFailed, 0, 2},
                      StatusRow{"SettingsDisabled", true, "A", rules(false), kWallet200, {}, PosLoyaltyMixin::kDisabled, 0, 1},
                      StatusRow{"WalletFails",
                                true,
                                "A",
                                rules(),
                                LoyaltyWalletRead{std::nullopt, "Customer not found."},
                                {},
                                "Customer not found.",
                                0,
                                1},
                      StatusRow{"LettersCountAsNothing", true, "A", rules(), kWallet200, "abc",
                                "200 pts available · Earn ~10 pts on this order", 0, 1},
                      StatusRow{"MoreThanTheBalance", true, "A", rules(), kWallet200, "900",
                                "Redeem 200 pts → 20 discount · Earn ~10 pts", 200, 1},
                      StatusRow{"BelowTheMinimum", true, "A", rules(), kWallet200, "5", "Cannot redeem 5 pts (min 10 or limits)",
                                0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoyaltyMixinTest, APromoThatBlocksLoyaltyRemovesTheRedemption)
{
    host.products = {poscore_test::line(QStringLiteral("p1"), 1000, 1)};
    source->settingsGate.immediate = rules(true, true);
    source->walletGate.immediate = kWallet200;
    mixin.initPosLoyaltyFields(QStringLiteral("Pos"));
    host.setUpOrderCalculations();
    run(mixin.refreshPosLoyaltyForCustomer(customer("A")));
    mixin.etLoyaltyPointsOrNull()->input(QStringLiteral("100"));
    settle();
    ASSERT_EQ(cart().loyaltyDiscountAmount, 10);

    host.order.cart.discountType = QStringLiteral("PROMO_CODE");
    host.order.cart.promoCode.code = QStringLiteral("SAVE");
    mixin.refreshPosLoyaltyPreview();
    EXPECT_EQ(mixin.loyaltyStatusText.value(), PosLoyaltyMixin::kBlockedByPromo);
    EXPECT_EQ(cart().loyaltyDiscountAmount, 0);
    EXPECT_EQ(mixin.etLoyaltyPointsOrNull()->text.value(), QString());
    EXPECT_EQ(mixin.loyaltyEarnPreview.value(), 0);
}

// A placed sale that redeemed 300 points, opened for modification: its wallet now holds 200, the
// 300 are still the customer's on this sale. Its redemption comes back as placed (and with it the
// discount), once; another customer has only their own wallet.
TEST_F(LoyaltyMixinTest, AModifiedSaleKeepsTheRedemptionItPlacedOnlyForItsOwnCustomer)
{
    host.products = {poscore_test::line(QStringLiteral("p1"), 1000, 1)};
    host.held[QStringLiteral("A")] = 300;
    source->settingsGate.immediate = rules();
    source->walletGate.immediate = kWallet200;
    mixin.initPosLoyaltyFields(QStringLiteral("Pos"));
    host.setUpOrderCalculations();
    run(mixin.refreshPosLoyaltyForCustomer(customer("A")));
    settle();
    EXPECT_EQ(mixin.loyaltyAvailablePoints.value(), 500);
    EXPECT_EQ(mixin.etLoyaltyPointsOrNull()->text.value(), QStringLiteral("300"));
    EXPECT_EQ(cart().loyaltyPointsToRedeem, 300);
    EXPECT_EQ(cart().loyaltyDiscountAmount, 30);
    EXPECT_EQ(cart().cartGrandTotalAmount, 1000 - 20 - 30) << "the fixed 20 and the points' 30";
    EXPECT_FALSE(mixin.loyaltyLoading.value());

    // The cashier takes fewer; choosing the customer again does not put the 300 back.
    mixin.etLoyaltyPointsOrNull()->input(QStringLiteral("100"));
    settle();
    EXPECT_EQ(cart().loyaltyDiscountAmount, 10);
    run(mixin.refreshPosLoyaltyForCustomer(customer("A")));
    settle();
    EXPECT_EQ(mixin.etLoyaltyPointsOrNull()->text.value(), QString());
    EXPECT_EQ(cart().loyaltyDiscountAmount, 0);

    run(mixin.refreshPosLoyaltyForCustomer(customer("B")));
    settle();
    EXPECT_EQ(mixin.loyaltyAvailablePoints.value(), 200);
    EXPECT_EQ(cart().loyaltyPointsToRedeem, 0);
}

} // namespace loyalty_mixin
