// The till's sale as other features see it: what counts as a sale in progress, and holding a
// copy of it (refused with a promo code, kept under its own hold id when it was resumed from a
// hold, the sale itself untouched).
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/pos_till_sale.h"
#include "framework/feedback.h"
#include "pos_screen_port_fakes.h"
#include "support/async.h"

#include <gtest/gtest.h>

namespace {

// The till works on the same sale and holds objects that the fixture keeps, so a test can put an
// order in through ring(), call the till and read the outcome straight from sale, holds and
// toasts.
class PosTillSaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink is global and its lambda captures this fixture, so TearDown has to put the
        // previous sink back before the fixture is destroyed.
        m_previous = fw::setFeedbackSink({.toast = [this](fw::ToastKind, const QString&, const QString& m) { toasts << m; }});
        sale = std::make_shared<OfflineOrderUtilTest>();
        holds = std::make_shared<pos_screen_fakes::MemoryHolds>();
        till = std::make_shared<PosTillSale>(sale, holds);
    }
    void TearDown() override { fw::setFeedbackSink(m_previous); }
    void ring(Order order) { sale->currentOrder.set(std::move(order)); }
    static Order twoBurgers(int64_t serial = 42)
    {
        Order o;
        o.serialNo = serial;
        o.specialInstruction = QStringLiteral("no onions");
        o.cart.productsList.resize(1);
        // The totals are written by hand and not worked out from the one blank product line, so a
        // stored 1300 shows that the copy took the amount over as it stood.
        o.cart.totalItemInCart = 2;
        o.cart.cartGrandTotalAmount = 1300;
        return o;
    }
    std::shared_ptr<OfflineOrderUtilTest> sale;
    std::shared_ptr<pos_screen_fakes::MemoryHolds> holds;
    std::shared_ptr<PosTillSale> till;
    QStringList toasts;

private:
    fw::FeedbackSink m_previous;
};

TEST_F(PosTillSaleTest, ADealLineAloneIsASaleInProgressAndAnEmptyCartIsNot)
{
    EXPECT_FALSE(till->hasSaleInProgress());
    Order dealOnly;
    dealOnly.cart.dealsList.resize(1);
    ring(dealOnly);
    EXPECT_TRUE(till->hasSaleInProgress());
    ring(twoBurgers());
    EXPECT_TRUE(till->hasSaleInProgress());
}

TEST_F(PosTillSaleTest, HoldingStoresACopyUnderItsOwnHoldIdAndLeavesTheSaleAsItWas)
{
    Order resumed = twoBurgers();
    resumed.holdId = QStringLiteral("h-9");
    ring(resumed);
    EXPECT_EQ(testsupport::await(till->holdCopyOfSaleInProgress()), std::optional<bool>(true));
    ASSERT_EQ(holds->stored.size(), 1u);
    ASSERT_TRUE(holds->stored.count(QStringLiteral("h-9")));
    const Order& stored = holds->stored.at(QStringLiteral("h-9"));
    EXPECT_EQ(stored.serialNo, 42);
    EXPECT_EQ(stored.specialInstruction, QStringLiteral("no onions"));
    EXPECT_EQ(stored.cart.cartGrandTotalAmount, 1300);
    EXPECT_EQ(toasts, (QStringList{"Current order added to hold successfully."}));

    // A sale never held gets a new hold id for its copy; the sale itself keeps none.
    holds->stored.clear();
    ring(twoBurgers(43));
    EXPECT_EQ(testsupport::await(till->holdCopyOfSaleInProgress()), std::optional<bool>(true));
    ASSERT_EQ(holds->stored.size(), 1u);
    // The new id is generated, so the test can demand no more than that it is not blank.
    EXPECT_FALSE(holds->stored.begin()->first.trimmed().isEmpty());
    EXPECT_EQ(holds->stored.begin()->second.serialNo, 43);
    EXPECT_TRUE(sale->currentOrder.value().holdId.isEmpty());
}

TEST_F(PosTillSaleTest, RefusalsAndFailuresStoreNothingAndSaySo)
{
    struct Case {
        const char* name;
        std::function<Order()> order;
        // Disengaged lets the fake store accept the order. An engaged null string is a failure
        // without a text, which the till has to replace with its general message.
        std::optional<QString> storeError;
        QStringList toasts;
    };
    const Case cases[] = {
        {"a promo code",
         [] {
             Order o = twoBurgers();
             o.cart.discountType = QStringLiteral("PROMO_CODE");
             o.cart.promoCode.code = QStringLiteral("EID10");
             return o;
         },
         std::nullopt,
         {"You can not hold this order, as it contains promo code. Change your discount and then proceed."}},
        {"no number and no business to number it",
         [] { return twoBurgers(0); },
         std::nullopt,
         {"Could not generate order number: business not selected.", "Error saving hold order. Please try again."}},
        {"the back end refuses",
         [] { return twoBurgers(); },
         QStringLiteral("Held order limit reached."),
         {"Held order limit reached."}},
        {"the back end fails without a text",
         [] { return twoBurgers(); },
         QString(),
         {"Error saving hold order. Please try again."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The rows share one fixture, so toasts and holds from the row before must go first;
        // otherwise the comparisons below would see them as well.
        toasts.clear();
        holds->stored.clear();
        holds->upsertError = k.storeError;
        const Order order = k.order();
        ring(order);
        EXPECT_EQ(testsupport::await(till->holdCopyOfSaleInProgress()), std::optional<bool>(false));
        // For the first two rows the store would have accepted the order, so an empty map shows
        // that the till gave up before the copy was stored.
        EXPECT_TRUE(holds->stored.empty());
        EXPECT_EQ(toasts, k.toasts);
        // A refused hold must not number the sale either: the row with serial number 0 still has 0
        // afterwards.
        EXPECT_EQ(sale->currentOrder.value().serialNo, order.serialNo);
    }
}

} // namespace
