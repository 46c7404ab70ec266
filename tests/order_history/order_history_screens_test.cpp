// The held orders and the sales history on screen over scripted sources: rows open with a click
// or Enter, Delete shows only while something is selected, and both sizes are drawn for a look.
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/modules/held_orders/shared/held_orders_source.h"
#include "app/modules/held_orders/views/held_orders_view.h"
#include "app/modules/sales_history/views/order_report_view.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "app/modules/sales_history/views/sales_history_view.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "order_history/figure_cards.h"
#include "order_history/hive_box.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/table_rows.h"

#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/table_skeleton.h"

#include <QtTest/QTest>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>

namespace {

// All orders made here share one creation time, so a list sorted by date has to fall back on the
// number. The hold id is derived from the number: 12 gives "h-12". The cart claims two items but
// has no product lines.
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
    // Records which order was asked for and gives none back, so a test can count the openings
    // without a sale being resumed.
    QCoro::Task<std::optional<Order>> load(QString holdId, QString) override
    {
        loaded << holdId;
        co_return std::nullopt;
    }
    QCoro::Task<QString> remove(QString, bool) override { co_return QString(); }
    QCoro::Task<void> releaseTables(std::vector<Order>) override { co_return; }
};

class OrderHistoryScreens : public testsupport::ScreenTest {};

// The desktop's held-orders table as shown, its rows read and clicked where they are painted.
grid::DataTableView* heldTable()
{
    // The table is looked up again on each call, so the helpers read the one now on screen; each
    // of them checks the result for null.
    return testsupport::shownTable(QStringLiteral("heldOrdersTable"));
}

// A row out of range reads as an empty text. The -1 of heldRowOf can therefore be passed straight
// in, and the comparison fails instead of reading an invalid index. The column is not checked.
QString heldCell(int row, int column)
{
    grid::DataTableView* table = heldTable();
    if (!table || row < 0 || row >= table->model()->rowCount())
        return {};
    return table->model()->index(row, column).data().toString();
}

// The row whose order number reads `number`; -1 when none does.
int heldRowOf(const QString& number)
{
    grid::DataTableView* table = heldTable();
    // Without a table the loop does not start and the result is -1. Only the rows of the page now
    // shown are searched, so an order on the second page is not found until that page is open.
    for (int r = 0; table && r < table->model()->rowCount(); ++r)
        if (heldCell(r, 1) == number)
            return r;
    return -1;
}

// The row must exist on the current page. The assertion for a missing table ends this helper, not
// the test that called it.
void clickHeldCell(int row, int column)
{
    grid::DataTableView* table = heldTable();
    ASSERT_NE(table, nullptr);
    const QModelIndex at = table->model()->index(row, column);
    // Scrolling comes before visualRect: the rectangle is in viewport coordinates, and for a row
    // scrolled out of sight the click would land outside the viewport.
    table->scrollTo(at);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(at).center());
}

// The ids of a row's actions, in the order they stand.
QStringList heldActions(int row)
{
    grid::DataTableView* table = heldTable();
    if (!table || row < 0 || row >= table->model()->rowCount())
        return {};
    // The actions stand in the last column. The optional is kept in a local because get_if below
    // returns a pointer into it. A cell with other content gives an empty list.
    const std::optional<grid::GridCell> cell =
        grid::gridCellAt(table->model()->index(row, table->model()->columnCount() - 1));
    QStringList ids;
    if (cell)
        if (const auto* actions = std::get_if<grid::ActionsCell>(&cell->content))
            for (const grid::CellAction& a : actions->actions)
                ids << a.id;
    return ids;
}

// Lists only when the test lets it.
class HeldBackHolds final : public HeldOrdersSource {
public:
    fw::detail::Latch gate;
    QCoro::Task<Listing> list(QString) override
    {
        // Holds the listing open until the test opens the gate, so the loading state can be
        // examined for as long as needed.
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
    // Started without waiting: the listing stops at the gate, which is opened further down, so
    // awaiting it here would not come to an end.
    fw::spawn(c->refresh(), QStringLiteral("test.heldOrders"));
    settle();
    // Counts the placeholders that are really visible, since one that was merely hidden would
    // still be found by its name. Each counted one is also checked to have the shape made for the
    // phone's held orders.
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
    // The hint may be absent or hidden; either will do while the load runs.
    EXPECT_FALSE(hint && hint->isVisible()) << "no hint while loading";
    screenshot(QStringLiteral("held_orders_phone_loading"));
    source->gate.open();
    // The card of order 12 is the sign that the load has come through to the screen; the
    // placeholders are counted again only after that.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return page->findChild<QWidget*>(QStringLiteral("heldOrder_12")) != nullptr;
    }));
    EXPECT_EQ(shownPlaceholders(), 0);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("heldOrdersHint"))->isVisible());
    // The fixed phone size stays on the window until it is set again, so the usual size is put
    // back.
    window()->setFixedSize(kWindowSize);
}

TEST_F(OrderHistoryScreens, HeldOrdersOpenWithEnterAndOfferDeleteOnlyForASelection)
{
    auto source = std::make_shared<ListedHolds>();
    source->stored = {heldOrder(12, "Sara Khan", 1760), heldOrder(11, "", 930), heldOrder(9, "Omar", 650)};
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "desktop" : "phone");
        // Both passes share one source, so what the desktop pass opened has to be cleared before
        // the phone pass is judged.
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
        // The desktop opens order 11 by a click on its amount in column 3, the phone by Enter on
        // its card. Both must ask for the same hold id.
        if (wide)
            clickHeldCell(heldRowOf(QStringLiteral("#000011")), 3);
        else
            press(Qt::Key_Return, QStringLiteral("heldOrder_11"));
        // The press does not wait for the load it starts, so the test waits until the source has
        // been asked. The comparison that follows also shows that it was asked exactly once.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !source->loaded.isEmpty(); }));
        EXPECT_EQ(source->loaded, QStringList{QStringLiteral("h-11")});
        EXPECT_TRUE(find<QWidget>(QStringLiteral("heldOrdersRefresh"))->isVisible());
        // Selecting the first order, number 12, is what brings Delete up; before this it was
        // hidden on both sizes.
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
    // The amounts cover the edges: 125000 is written without separators, and 0 still reads "Rs. 0"
    // instead of a blank.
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
            if (wide) {
                // The table writes the number with a hash and zeros up to six digits, so 8 is
                // looked up as "#000008", whereas the phone's cards are named by the bare number.
                EXPECT_EQ(heldCell(heldRowOf(QStringLiteral("#%1").arg(row.serial, 6, 10, QLatin1Char('0'))), 3),
                          QString::fromUtf8(row.shown));
                continue;
            }
            auto* card = find<QWidget>(QStringLiteral("heldOrder_") + QString::number(row.serial));
            ASSERT_NE(card, nullptr);
            QStringList texts;
            // isVisibleTo asks whether the label is shown within its card, so a card further down
            // the list counts the same as one in view.
            for (const QLabel* label : card->findChildren<QLabel*>())
                if (label->isVisibleTo(card))
                    texts << label->text();
            // A whole label must equal the amount; a label that merely contains it would not pass.
            EXPECT_TRUE(texts.contains(QString::fromUtf8(row.shown))) << texts.join(QStringLiteral(" | ")).toStdString();
        }
        screenshot(wide ? QStringLiteral("held_orders_amounts_desktop") : QStringLiteral("held_orders_amounts_phone"));
        window()->setFixedSize(kWindowSize);
    }
}

// The cashier's answers to the held orders' questions, and what was asked.
class AnsweringQuestions final : public HeldOrderQuestions {
public:
    QStringList asked;
    QCoro::Task<bool> confirmDelete(QString message) override
    {
        // The message is noted before the answer is given. The answer comes at once, so the
        // deletion goes on without a dialog on screen.
        asked << message;
        co_return true;
    }
    QCoro::Task<std::optional<bool>> holdOrDiscard(QString message) override
    {
        asked << message;
        co_return false;
    }
};

class RemovingHolds final : public HeldOrdersSource {
public:
    std::vector<Order> stored;
    QStringList loaded, removed;
    fw::detail::Latch gate;
    bool hold = false;
    QCoro::Task<Listing> list(QString) override
    {
        // The gate counts only while `hold` is set. The orders are copied into the listing after
        // the wait, so the answer is what is stored at that moment.
        if (hold)
            co_await fw::detail::LatchAwaiter{&gate};
        co_return Listing{stored, {}};
    }
    QCoro::Task<std::optional<Order>> load(QString holdId, QString) override
    {
        loaded << holdId;
        co_return std::nullopt;
    }
    QCoro::Task<QString> remove(QString holdId, bool) override
    {
        removed << holdId;
        // The order is really taken out of the store, so a later listing no longer has it.
        std::erase_if(stored, [&](const Order& o) { return o.holdId == holdId; });
        co_return QString();
    }
    QCoro::Task<void> releaseTables(std::vector<Order>) override { co_return; }
};

// The desktop lists the held orders as a table: its columns, one page of ten under a skeleton
// of ten rows while they load, each row's cells, Resume and any cell but the actions opening
// the order once, Delete asking first; the pager offers the second page.
TEST_F(OrderHistoryScreens, TheDesktopsHeldOrdersAreATableOfTenRowsAPageWithResumeAndDelete)
{
    auto source = std::make_shared<RemovingHolds>();
    // Numbers 101 to 111 with amounts from 100 to 1100. Together with the unnumbered order below
    // they make twelve, which is one full page of ten and a second page of two.
    for (int serial = 1; serial <= 11; ++serial)
        source->stored.push_back(heldOrder(serial + 100, "", 100 * serial));
    // An order with number 0 and its own hold id. Its cart total says 0 items while it has three
    // product lines, so the Items column has to count the lines and show 3.
    Order unnumbered = heldOrder(0, "", 450);
    unnumbered.holdId = QStringLiteral("h-none");
    unnumbered.cart.totalItemInCart = 0;
    unnumbered.cart.productsList = {Product{}, Product{}, Product{}};
    source->stored.push_back(unnumbered);
    auto questions = std::make_shared<AnsweringQuestions>();
    auto c = std::make_shared<HeldOrdersController>(source, Business{}, questions);
    QWidget* page = showPage([&] { return new HeldOrdersView(c, true); });
    ASSERT_TRUE(page);
    host().hideToast();

    // The gate must be switched on before the refresh starts; otherwise the list would be there
    // before the skeleton could be looked at.
    source->hold = true;
    fw::spawn(c->refresh(), QStringLiteral("test.heldOrders"));
    settle();
    auto* area = page->findChild<grid::DataTableArea*>(QStringLiteral("heldOrdersTable"));
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->skeleton()->isVisible()) << "the table waits under its skeleton";
    const grid::TableSkeletonLayout waiting = area->skeleton()->currentLayout();
    // Six columns times eleven rows makes 66 cells. The skeleton is measured against a full page,
    // since the number of orders to come is not known yet.
    EXPECT_EQ(waiting.cells.size(), size_t(6 * (1 + 10))) << "six columns: a header and ten rows";
    source->gate.open();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return heldTable() && heldTable()->model()->rowCount() > 0;
    }));

    grid::DataTableView* table = heldTable();
    QStringList headers;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        headers << table->model()->headerData(column, Qt::Horizontal).toString();
    // The last column, which holds the actions, has an empty heading.
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Business Name"), QStringLiteral("Order No"), QStringLiteral("Items"),
                                    QStringLiteral("Total Amount"), QStringLiteral("Date & Time"), QString()}));
    EXPECT_EQ(table->model()->rowCount(), 10);
    // These two are the ends of the first page: from the highest number, 111, ten rows reach down
    // to 102. Their amounts are 11 times 100 and 2 times 100.
    const struct {
        const char* number;
        const char* items;
        const char* amount;
    } cells[] = {{"#000111", "2", "Rs. 1100"}, {"#000102", "2", "Rs. 200"}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.number);
        const int row = heldRowOf(QString::fromUtf8(cell.number));
        ASSERT_GE(row, 0);
        EXPECT_EQ(heldCell(row, 0), QStringLiteral("Demo Restaurant"));
        EXPECT_EQ(heldCell(row, 2), QString::fromUtf8(cell.items));
        EXPECT_EQ(heldCell(row, 3), QString::fromUtf8(cell.amount));
        EXPECT_FALSE(heldCell(row, 4).isEmpty());
        EXPECT_EQ(heldActions(row), (QStringList{QStringLiteral("resume"), QStringLiteral("delete")}));
    }
    screenshot(QStringLiteral("held_orders_desktop_table"));
    // Each action names itself when the pointer rests on it.
    {
        grid::DataTableView* shown = heldTable();
        const QModelIndex actions = shown->model()->index(0, 5);
        auto* delegate = qobject_cast<grid::GridCellDelegate*>(shown->itemDelegateForIndex(actions));
        ASSERT_NE(delegate, nullptr);
        // The rectangles are worked out from the cell's place in the viewport, so their centres
        // can serve directly as pointer positions. There is one for each action, in the order
        // resume, delete.
        const auto rects = delegate->actionRects(shown->visualRect(actions),
                                                 std::get<grid::ActionsCell>(grid::gridCellAt(actions)->content));
        ASSERT_EQ(rects.size(), 2u);
        for (const auto& [at, tip] : {std::pair{0, "Resume Order"}, std::pair{1, "Delete Order"}}) {
            const QPoint point = rects[size_t(at)].center();
            // The tooltip event is sent straight to the viewport and handled before sendEvent
            // returns, so the text can be read on the next line without the usual delay of a
            // resting pointer. It carries the same point in local and in global coordinates.
            QHelpEvent help(QEvent::ToolTip, point, shown->viewport()->mapToGlobal(point));
            QApplication::sendEvent(shown->viewport(), &help);
            EXPECT_EQ(QToolTip::text(), QString::fromUtf8(tip));
        }
        QToolTip::hideText();
    }

    // Resume opens the order; so does its amount; the actions cell outside its buttons does not.
    ASSERT_TRUE(testsupport::pressTableAction(table, heldRowOf(QStringLiteral("#000105")), QStringLiteral("resume")));
    settle();
    EXPECT_EQ(source->loaded, QStringList{QStringLiteral("h-105")});
    clickHeldCell(heldRowOf(QStringLiteral("#000104")), 3);
    settle();
    EXPECT_EQ(source->loaded, (QStringList{QStringLiteral("h-105"), QStringLiteral("h-104")}));
    {
        const QModelIndex actions = table->model()->index(heldRowOf(QStringLiteral("#000103")), 5);
        const QRect cell = table->visualRect(actions);
        // Two pixels in from the corner is inside the actions cell but beside its buttons. The
        // count must stay at the two orders opened above.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.top() + 2));
        settle();
        EXPECT_EQ(source->loaded.size(), 2) << "the actions cell opens nothing by itself";
    }

    // Highest number first: the second page holds the lowest number and the order without a
    // number, whose items are its product lines.
    auto* next = page->findChild<QWidget*>(QStringLiteral("heldOrdersTablePager"));
    ASSERT_NE(next, nullptr);
    // Pages count from 0, so this is the second. It is turned through the controller; of the pager
    // only its presence was checked.
    c->orders.setPage(1);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return heldTable() && heldTable()->model()->rowCount() == 2;
    }));
    EXPECT_GE(heldRowOf(QStringLiteral("#000101")), 0);
    // An order without a number shows a dash in the number column and is found by it.
    const int none = heldRowOf(QStringLiteral("—"));
    ASSERT_GE(none, 0) << heldCell(0, 1).toStdString() << " / " << heldCell(1, 1).toStdString();
    EXPECT_EQ(heldCell(none, 2), QStringLiteral("3"));

    // Delete asks first, then the order is gone from the table.
    ASSERT_TRUE(testsupport::pressTableAction(heldTable(), none, QStringLiteral("delete")));
    // Removal follows the question and its answer, so the test waits for the source to be told. A
    // single message in `asked` shows that the cashier was asked once.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !source->removed.isEmpty();
    }));
    EXPECT_EQ(questions->asked, QStringList{QStringLiteral("Are you sure you want to delete selected order?")});
    EXPECT_EQ(source->removed, QStringList{QStringLiteral("h-none")});
}

TEST_F(OrderHistoryScreens, HeldOrdersGivenNoWayToAskOfferNoDelete)
{
    auto source = std::make_shared<ListedHolds>();
    source->stored = {heldOrder(12, "Sara Khan", 1760)};
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "desktop" : "phone");
        // No questions are passed to the controller, and without a way to confirm, deleting is not
        // offered.
        auto c = std::make_shared<HeldOrdersController>(source, Business{});
        ASSERT_TRUE(showPage([&] { return new HeldOrdersView(c, wide); }));
        ASSERT_TRUE(testsupport::await(c->refresh()));
        // Selecting is what shows Delete in the test above, so its absence here is due to the
        // missing questions and not to an empty selection.
        c->enableSelectionMode(c->orders.rows.value().front());
        settle();
        auto* shown = window()->findChild<QWidget*>(QStringLiteral("heldOrdersDelete"));
        EXPECT_TRUE(shown == nullptr || !shown->isVisible());
        // The desktop also has a delete action in each row, which must go as well and leave Resume
        // alone.
        if (wide) {
            EXPECT_EQ(heldActions(0), QStringList{QStringLiteral("resume")});
        }
        EXPECT_NE(find<QWidget>(QStringLiteral("heldOrdersRefresh")), nullptr);
    }
}

class OneDaysSales final : public SalesHistorySource {
public:
    QCoro::Task<Load> delivered(QString, QDateTime, QDateTime, SalesStaffFilter) override
    {
        Load out;
        // Twelve delivered orders, 101 to 112, whatever range or staff is asked for. The amount
        // cycles with i % 3: 101 costs 1300, 102 costs 1950 and 103 costs 650. Every third order
        // is paid by card, and 104 is the refunded one.
        for (int i = 1; i <= 12; ++i) {
            Order o = heldOrder(100 + i, i % 2 ? "Walk-in" : "Sara Khan", 650 * (1 + i % 3));
            o.currentState = i == 4 ? QStringLiteral("REFUNDED") : QStringLiteral("DELIVERED");
            o.paymentMethod = i % 3 ? QStringLiteral("CASH") : QStringLiteral("CREDIT_CARD");
            // One order at a table, one whose reference is only blanks.
            if (i == 2)
                o.reference = QStringLiteral("  T4 ");
            if (i == 3)
                o.reference = QStringLiteral("   ");
            out.orders.push_back(o);
        }
        co_return out;
    }
};

// The day's sales behind a gate the test opens.
class GatedDaysSales final : public SalesHistorySource {
public:
    // Completed by the test, so the loading view can be seen before any sale arrives.
    fw::Completer<bool> gate;
    QCoro::Task<Load> delivered(QString business, QDateTime from, QDateTime to, SalesStaffFilter staff) override
    {
        co_await gate.completion();
        // The inner source lives in this coroutine's frame and so lasts until its own coroutine
        // has finished; a temporary that ended sooner would leave that coroutine with a dangling
        // object.
        OneDaysSales day;
        auto reading = day.delivered(business, from, to, staff);
        co_return co_await std::move(reading);
    }
};

TEST_F(OrderHistoryScreens, TheSalesHistoryShowsItsTotalsAndFindsAnOrderByNumber)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    auto source = std::make_shared<GatedDaysSales>();
    auto c = std::make_shared<SalesHistoryController>(source, Business{});
    QWidget* page = showPage([&] { return new SalesHistoryView(nullptr, c); });
    ASSERT_TRUE(page);
    window()->setFixedSize(420, 820);
    // Spawned and not awaited, because the load stands at the gate until it is completed below.
    fw::spawn(c->fetchAllOrders(), QStringLiteral("test.salesLoad"));
    settle();
    // While the load runs the grid holds four card shapes (of the six figures to come) and no figure.
    ASSERT_TRUE(c->orders.loading.value());
    auto* shapes = page->findChild<ReportStatCardsSkeleton*>(QStringLiteral("salesKpiLoading"));
    ASSERT_NE(shapes, nullptr);
    EXPECT_TRUE(shapes->isVisible());
    EXPECT_EQ(shapes->layout(shapes->width()).size(), 4u);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("salesKpi_totalSales")), nullptr);
    screenshot(QStringLiteral("sales_history_phone_loading"));
    source->gate.complete(true);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !c->orders.loading.value();
    }));
    settle();
    // Once the figures are there the skeleton is gone from the page, not just hidden.
    EXPECT_EQ(page->findChild<ReportStatCardsSkeleton*>(QStringLiteral("salesKpiLoading")), nullptr);
    orderhistorytest::expectFigureCardsLead(
        page, QStringLiteral("sales"),
        {"totalSales", "totalRefunds", "netSales", "totalSalesCash", "totalSalesCreditCard", "totalSalesBankTransfer"}, false);
    const SalesHistoryTotals totals = c->totals();
    // Guards the comparisons below: with no sales, "0" would equal "0" and they would prove
    // little.
    EXPECT_GT(totals.totalSales, 0);
    // The phone writes the business's figures as plain whole numbers, with no line of dates.
    EXPECT_EQ(find<QLabel>(QStringLiteral("salesKpiValue_netSales"))->text(), QString::number(totals.netSales));
    EXPECT_EQ(find<QLabel>(QStringLiteral("salesKpiValue_totalSales"))->text(), QString::number(totals.totalSales));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("salesWindow")), nullptr);
    // At this phone's width (from 400, under 600) the six cards stand three to a row.
    ASSERT_GE(page->window()->width(), 400);
    ASSERT_LT(page->window()->width(), 600);
    // The card's top edge in page coordinates. Equal tops mean the same row, so the first and
    // third card share one row and the fourth to sixth the next.
    const auto topOf = [&](const char* key) {
        return find<QWidget>(QStringLiteral("salesKpi_") + QString::fromLatin1(key))->mapTo(page, QPoint()).y();
    };
    EXPECT_EQ(topOf("totalSales"), topOf("netSales"));
    EXPECT_LT(topOf("netSales"), topOf("totalSalesCash"));
    EXPECT_EQ(topOf("totalSalesCash"), topOf("totalSalesBankTransfer"));
    // The orders: number, date, customer, table or reference, and the amount with its refund.
    grid::DataTableView* table = testsupport::shownTable(QStringLiteral("salesOrders"));
    ASSERT_NE(table, nullptr);
    QStringList headers;
    for (int col = 0; col < table->model()->columnCount(); ++col)
        headers << table->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Order #", "Date", "Customer", "Table / Ref", "Amount"}));
    // Twelve orders came in but a page shows ten. The numbers 101 to 104 looked up below have to
    // be among those ten, or tableRowOf would not find them.
    EXPECT_EQ(table->model()->rowCount(), 10);
    // Reads a cell's tone, or nothing when the cell is not plain text, so that a wrong kind of
    // cell fails the comparison instead of throwing.
    const auto toneAt = [table](int row, int col) {
        const auto cell = table->model()->index(row, col).data(grid::kGridCellRole).value<grid::GridCell>();
        const auto* text = std::get_if<grid::TextCell>(&cell.content);
        return text ? std::optional<grid::TextTone>(text->tone) : std::nullopt;
    };
    for (const int serial : {101, 102, 103, 104}) {
        SCOPED_TRACE(serial);
        const int row = testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(serial));
        ASSERT_GE(row, 0);
        // The table's row is used as an index into the controller's rows, which holds as long as
        // both list the same page in the same order.
        const Order& order = c->orders.rows.value()[size_t(row)];
        // Only the order with a table or reference stands out, by its number and date alone.
        const grid::TextTone marked = serial == 102 ? grid::TextTone::Unread : grid::TextTone::Medium;
        EXPECT_EQ(toneAt(row, 0), marked);
        EXPECT_EQ(toneAt(row, 1), marked);
        for (const int plain : {2, 3}) {
            EXPECT_EQ(toneAt(row, plain), grid::TextTone::Body) << plain;
        }
        EXPECT_EQ(testsupport::tableCellAt(table, row, 2), order.receiverInfo.name);
        // The reference is shown without its outer blanks: "  T4 " reads "T4". One made of blanks
        // alone counts as none and gives the dash, which is also why order 103 does not stand out.
        EXPECT_EQ(testsupport::tableCellAt(table, row, 3),
                  order.reference.trimmed().isEmpty() ? QStringLiteral("—") : order.reference.trimmed());
        const QString amount = QStringLiteral("Rs. ") + QString::number(order.cart.cartGrandTotalAmount);
        // Order 104 costs 650 times 2, so its cell reads "Rs. 1300 (Refund Rs. 1300)".
        EXPECT_EQ(testsupport::tableCellAt(table, row, 4),
                  serial == 104 ? amount + QStringLiteral(" (Refund ") + amount + QStringLiteral(")") : amount)
            << "a refunded order says what was refunded";
    }
    // On the phone every shown column reads whole, the refund beside its amount included.
    const grid::DataTableArea* area = nullptr;
    // Climbs from the table to the area around it, which gives access to the cell delegate; the
    // loop ends at the first match or at the top of the parents.
    for (QWidget* w = table->parentWidget(); w && !area; w = w->parentWidget())
        area = dynamic_cast<grid::DataTableArea*>(w);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->cellDelegate(), nullptr);
    QHeaderView* header = table->horizontalHeader();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        for (int col = 0; col < header->count(); ++col) {
            // A hidden section has a size of 0, so any text in it would count as cut.
            if (header->isSectionHidden(col))
                continue;
            const std::optional<grid::GridCell> cell = grid::gridCellAt(table->model()->index(row, col));
            ASSERT_TRUE(cell.has_value());
            // The delegate itself judges whether the text fits the column's width, so the check
            // follows the same measure for the refund text as for the short cells.
            EXPECT_FALSE(area->cellDelegate()->cutsText(*cell, header->sectionSize(col)))
                << grid::GridCellDelegate::cellText(*cell).toStdString() << " in " << header->sectionSize(col);
            // A column must also end inside the viewport; one wide enough for its text could still
            // be pushed out past the right edge.
            EXPECT_LE(header->sectionViewportPosition(col) + header->sectionSize(col), table->viewport()->width())
                << grid::GridCellDelegate::cellText(*cell).toStdString() << " runs past the table's edge";
        }
    }
    screenshot(QStringLiteral("sales_history_phone"));
    // The number is typed just as the table shows it, with hash and zeros, and must still find
    // order 107.
    type(QStringLiteral("salesSearchField"), QStringLiteral("#000107"));
    // The search takes effect some time after typing, so the test waits for the list to shrink to
    // one order.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c->orders.rows.value().size() == 1u;
    }));
    EXPECT_EQ(c->orders.rows.value().front().serialNo, 107);
    window()->setFixedSize(kWindowSize);
}

} // namespace

// The business's phone history lays its cards out by the page's width.
TEST(SalesHistoryCards, ThePhonesCardsPerRowFollowThePagesWidth)
{
    // The widths lie on both sides of each step: 600 gives four cards and 599 three, 400 three and
    // 399 two, 300 two and 299 one. The phone window of 420 in the test above therefore gets three
    // to a row.
    const std::vector<std::pair<int, int>> cases = {{1200, 4}, {600, 4}, {599, 3}, {500, 3}, {400, 3},
                                                    {399, 2}, {350, 2}, {300, 2}, {299, 1}, {250, 1}};
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(order_report::phoneCardColumns(width), columns) << width;
    }
}
