// The held orders and the sales history on screen over scripted sources: rows open with a click
// or Enter, Delete shows only while something is selected, and both sizes are drawn for a look.
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/modules/held_orders/shared/held_orders_source.h"
#include "app/modules/held_orders/views/held_orders_view.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "app/modules/sales_history/views/sales_history_view.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "framework/async.h"
#include "order_history/hive_box.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>

namespace {

Order heldOrder(int64_t serial, const char* customer, int64_t total)
{
    Order o;
    o.serialNo = serial;
    o.holdId = QStringLiteral("h-") + QString::number(serial);
    o.senderInfo.name = QStringLiteral("Demo Restaurant");
    o.receiverInfo.name = QString::fromUtf8(customer);
    o.cart.cartGrandTotalAmount = total;
    o.cart.totalItemInCart = 2;
    o.createdDate = QDateTime(QDate(2026, 6, 1), QTime(9, 15), Qt::UTC);
    return o;
}

class ListedHolds final : public HeldOrdersSource {
public:
    std::vector<Order> stored;
    QStringList loaded;
    QCoro::Task<Listing> list(QString) override { co_return Listing{stored, {}}; }
    QCoro::Task<std::optional<Order>> load(QString holdId, QString) override
    {
        loaded << holdId;
        co_return std::nullopt;
    }
    QCoro::Task<QString> remove(QString, bool) override { co_return QString(); }
    QCoro::Task<void> releaseTables(std::vector<Order>) override { co_return; }
};

class OrderHistoryScreens : public testsupport::ScreenTest {};

// Lists only when the test lets it.
class HeldBackHolds final : public HeldOrdersSource {
public:
    fw::detail::Latch gate;
    QCoro::Task<Listing> list(QString) override
    {
        co_await fw::detail::LatchAwaiter{&gate};
        co_return Listing{{heldOrder(12, "Sara Khan", 1760)}, {}};
    }
    QCoro::Task<std::optional<Order>> load(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<QString> remove(QString, bool) override { co_return QString(); }
    QCoro::Task<void> releaseTables(std::vector<Order>) override { co_return; }
};

// While the held orders load, the phone shows its order cards' placeholders (no hint, no loading
// line); the cards and the hint follow.
TEST_F(OrderHistoryScreens, ThePhonesHeldOrdersWaitUnderCardPlaceholders)
{
    auto source = std::make_shared<HeldBackHolds>();
    auto c = std::make_shared<HeldOrdersController>(source, Business{}, heldOrderDialogs());
    QWidget* page = showPage([&] { return new HeldOrdersView(c, false); });
    ASSERT_TRUE(page);
    window()->setFixedSize(400, 760);
    host().hideToast();
    fw::spawn(c->refresh(), QStringLiteral("test.heldOrders"));
    settle();
    const auto shownPlaceholders = [&] {
        int n = 0;
        for (const QWidget* w : page->findChildren<QWidget*>(QStringLiteral("shimmerOrderCards")))
            if (const auto* s = dynamic_cast<const ShimmerCustomOrderWidget1*>(w); s && s->isVisible()) {
                EXPECT_EQ(s->variant(), ShimmerCustomOrderWidget1::Variant::heldOrdersMobile);
                ++n;
            }
        return n;
    };
    EXPECT_EQ(shownPlaceholders(), 1);
    for (const QLabel* label : page->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().startsWith(QStringLiteral("Loading"))) << label->text().toStdString();
    const QWidget* hint = page->findChild<QWidget*>(QStringLiteral("heldOrdersHint"));
    EXPECT_FALSE(hint && hint->isVisible()) << "no hint while loading";
    screenshot(QStringLiteral("held_orders_phone_loading"));
    source->gate.open();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return page->findChild<QWidget*>(QStringLiteral("heldOrder_12")) != nullptr;
    }));
    EXPECT_EQ(shownPlaceholders(), 0);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("heldOrdersHint"))->isVisible());
    window()->setFixedSize(kWindowSize);
}

TEST_F(OrderHistoryScreens, HeldOrdersOpenWithEnterAndOfferDeleteOnlyForASelection)
{
    auto source = std::make_shared<ListedHolds>();
    source->stored = {heldOrder(12, "Sara Khan", 1760), heldOrder(11, "", 930), heldOrder(9, "Omar", 650)};
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "desktop" : "phone");
        source->loaded.clear();
        // The program's own questions, as the feature hands them to the screen.
        auto c = std::make_shared<HeldOrdersController>(source, Business{}, heldOrderDialogs());
        QWidget* page = showPage([&] { return new HeldOrdersView(c, wide); });
        ASSERT_TRUE(page);
        host().hideToast();
        if (!wide)
            window()->setFixedSize(400, 760);
        ASSERT_TRUE(testsupport::await(c->refresh()));
        settle();
        EXPECT_FALSE(find<QWidget>(QStringLiteral("heldOrdersDelete"))->isVisible());
        screenshot(wide ? QStringLiteral("held_orders_desktop") : QStringLiteral("held_orders_phone"));
        press(Qt::Key_Return, QStringLiteral("heldOrder_11"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !source->loaded.isEmpty(); }));
        EXPECT_EQ(source->loaded, QStringList{QStringLiteral("h-11")});
        EXPECT_TRUE(find<QWidget>(QStringLiteral("heldOrdersRefresh"))->isVisible());
        c->enableSelectionMode(c->orders.rows.value().front());
        settle();
        EXPECT_TRUE(find<QWidget>(QStringLiteral("heldOrdersDelete"))->isVisible());
        // The phone's one action is Delete while selecting; the desktop keeps Refresh beside it.
        EXPECT_EQ(find<QWidget>(QStringLiteral("heldOrdersRefresh"))->isVisible(), wide);
        if (!wide) {
            EXPECT_EQ(find<QLabel>(QStringLiteral("heldOrdersTitle"))->text(), QStringLiteral("Delete Selected Orders"));
            screenshot(QStringLiteral("held_orders_phone_selecting"));
        }
        window()->setFixedSize(kWindowSize);
    }
}

// Every held order's row names its amount, the grand total as a whole number after "Rs. ", on the
// desktop table and the phone's cards alike.
TEST_F(OrderHistoryScreens, EachHeldOrderShowsItsAmountOnBothSizes)
{
    const struct {
        int64_t serial;
        int64_t total;
        const char* shown;
    } rows[] = {{12, 1760, "Rs. 1760"}, {11, 930, "Rs. 930"}, {9, 125000, "Rs. 125000"}, {8, 0, "Rs. 0"}};
    auto source = std::make_shared<ListedHolds>();
    for (const auto& row : rows)
        source->stored.push_back(heldOrder(row.serial, "", row.total));
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "desktop" : "phone");
        auto c = std::make_shared<HeldOrdersController>(source, Business{}, heldOrderDialogs());
        QWidget* page = showPage([&] { return new HeldOrdersView(c, wide); });
        ASSERT_TRUE(page);
        if (!wide)
            window()->setFixedSize(400, 760);
        ASSERT_TRUE(testsupport::await(c->refresh()));
        settle();
        for (const auto& row : rows) {
            SCOPED_TRACE(row.serial);
            auto* card = find<QWidget>(QStringLiteral("heldOrder_") + QString::number(row.serial));
            ASSERT_NE(card, nullptr);
            QStringList texts;
            for (const QLabel* label : card->findChildren<QLabel*>())
                if (label->isVisibleTo(card))
                    texts << label->text();
            EXPECT_TRUE(texts.contains(QString::fromUtf8(row.shown))) << texts.join(QStringLiteral(" | ")).toStdString();
        }
        screenshot(wide ? QStringLiteral("held_orders_amounts_desktop") : QStringLiteral("held_orders_amounts_phone"));
        window()->setFixedSize(kWindowSize);
    }
}

TEST_F(OrderHistoryScreens, HeldOrdersGivenNoWayToAskOfferNoDelete)
{
    auto source = std::make_shared<ListedHolds>();
    source->stored = {heldOrder(12, "Sara Khan", 1760)};
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "desktop" : "phone");
        auto c = std::make_shared<HeldOrdersController>(source, Business{});
        ASSERT_TRUE(showPage([&] { return new HeldOrdersView(c, wide); }));
        ASSERT_TRUE(testsupport::await(c->refresh()));
        c->enableSelectionMode(c->orders.rows.value().front());
        settle();
        for (const char* name : {"heldOrdersDelete", "deleteHeldOrder_12"}) {
            auto* shown = window()->findChild<QWidget*>(QString::fromLatin1(name));
            EXPECT_TRUE(shown == nullptr || !shown->isVisible()) << name;
        }
        EXPECT_NE(find<QWidget>(QStringLiteral("heldOrdersRefresh")), nullptr);
    }
}

class OneDaysSales final : public SalesHistorySource {
public:
    QCoro::Task<Load> delivered(QString, QDateTime, QDateTime, SalesStaffFilter) override
    {
        Load out;
        for (int i = 1; i <= 12; ++i) {
            Order o = heldOrder(100 + i, i % 2 ? "Walk-in" : "Sara Khan", 650 * (1 + i % 3));
            o.currentState = i == 4 ? QStringLiteral("REFUNDED") : QStringLiteral("DELIVERED");
            o.paymentMethod = i % 3 ? QStringLiteral("CASH") : QStringLiteral("CREDIT_CARD");
            out.orders.push_back(o);
        }
        co_return out;
    }
};

TEST_F(OrderHistoryScreens, TheSalesHistoryShowsItsTotalsAndFindsAnOrderByNumber)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    auto c = std::make_shared<SalesHistoryController>(std::make_shared<OneDaysSales>(), Business{});
    QWidget* page = showPage([&] { return new SalesHistoryView(nullptr, c); });
    ASSERT_TRUE(page);
    window()->setFixedSize(420, 820);
    ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
    settle();
    const SalesHistoryTotals totals = c->totals();
    EXPECT_GT(totals.totalSales, 0);
    EXPECT_TRUE(find<QLabel>(QStringLiteral("salesKpiValue_netSales"))->text().contains(QString::number(totals.netSales % 1000)));
    screenshot(QStringLiteral("sales_history_phone"));
    type(QStringLiteral("salesSearchField"), QStringLiteral("#000107"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c->orders.rows.value().size() == 1u;
    }));
    EXPECT_EQ(c->orders.rows.value().front().serialNo, 107);
    window()->setFixedSize(kWindowSize);
}

} // namespace
