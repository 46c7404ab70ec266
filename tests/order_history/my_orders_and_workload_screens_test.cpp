// "My Orders" and the packaging and preparing reports on screen over scripted sources, light and
// dark: the tabs count their orders, an empty tab names itself, a card opens its order beside the
// list; the report's cards and chart follow its load and a row opens its order.
#include "app/modules/my_orders/shared/my_orders_controller.h"
#include "app/modules/my_orders/shared/my_orders_source.h"
#include "app/modules/my_orders/views/my_orders_view.h"
#include "app/modules/sales_history/shared/workload_report_controller.h"
#include "app/modules/sales_history/shared/workload_report_source.h"
#include "app/modules/sales_history/views/workload_report_view.h"
#include "app/modules/sales_history/shared/rider_report_controller.h"
#include "app/modules/sales_history/views/rider_report_view.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "framework/async.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "app/theme/theme_state.h"
#include "l10n/english.h"
#include "order_history/figure_cards.h"
#include "order_history/hive_box.h"
#include "support/async.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"
#include "support/table_rows.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "framework/route_context.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace my_orders_screens_test {

// Builds an online order whose id follows from its number, 31 becoming "on-31", placed at 13:05
// UTC on the given day of June 2026. The state is what sorts it under a tab or into a report's
// figures.
Order placedOrder(int64_t serial, const char* state, int64_t total, int day)
{
    Order o;
    o.id = QStringLiteral("on-") + QString::number(serial);
    o.serialNo = serial;
    o.currentState = QString::fromLatin1(state);
    o.senderInfo.name = QStringLiteral("Demo Grill House");
    o.receiverInfo.name = QStringLiteral("Demo Customer");
    o.cart.cartGrandTotalAmount = total;
    o.createdDate = QDateTime(QDate(2026, 6, day), QTime(13, 5), Qt::UTC);
    return o;
}

// Scripts a list that fits in one request: hasMore is false, and a request with a cursor would get
// an empty page. Two of its orders count as active and the delivered one as past.
class TwoPages final : public MyOrdersSource {
public:
    QCoro::Task<Page> page(QString, QString cursor) override
    {
        Page out;
        if (cursor.isEmpty())
            out.orders = {placedOrder(31, "PENDING", 2895, 9), placedOrder(30, "HOME_DELIVERY", 1450, 8),
                          placedOrder(27, "DELIVERED", 1760, 5)};
        out.hasMore = false;
        co_return out;
    }
};

class MyOrdersScreens : public testsupport::ScreenTest {
protected:
    // A page that needs its route's scope (the detail beside the list lives there).
    QWidget* showScopedPage(fw::PageFactory build)
    {
        // The counter gives each page a path of its own, because one test opens several pages on
        // the same navigator and each needs its own route.
        const QString path = QStringLiteral("/scoped/%1").arg(++m_scoped);
        navigator().routes().add({.path = path, .title = path, .page = std::move(build)});
        navigator().toNamed(path);
        settle();
        const auto top = navigator().top();
        // Returns null when the route on top is not the one asked for, so the callers check the
        // page before they use it.
        return top && top->name == path ? navigator().widget(top->id) : nullptr;
    }
    int m_scoped = 0;
    // The theme is shared by the program and the last pass of a loop leaves it dark, so it is set
    // back to light.
    void TearDown() override { installed_theme::apply(false); }
    // The heading over a report's orders: "Orders" and its line (the phone's "Tap View to see
    // order details." unless told; none when empty), shown or absent.
    static void expectOrdersHeading(QWidget* page, const QString& name, bool shown,
                                    const QString& subtitle = QStringLiteral("Tap View to see order details."))
    {
        const QWidget* heading = page->findChild<QWidget*>(name);
        if (!shown) {
            // A heading that was not built and one that is merely hidden both pass as not shown.
            EXPECT_FALSE(heading && heading->isVisible()) << name.toStdString();
            return;
        }
        // Ends this helper alone when the heading is missing; the calling test goes on and is
        // still marked as failed.
        ASSERT_NE(heading, nullptr) << name.toStdString();
        EXPECT_TRUE(heading->isVisible());
        QStringList texts;
        for (const QLabel* label : heading->findChildren<QLabel*>())
            texts << label->text();
        QStringList expected{QStringLiteral("Orders")};
        if (!subtitle.isEmpty())
            expected << subtitle;
        // Compares all label texts of the heading at once, so an additional line under "Orders"
        // fails as well as a missing one.
        EXPECT_EQ(texts, expected);
    }
};

TEST_F(MyOrdersScreens, TheTabsCountTheirOrdersAnEmptySearchNamesTheTabAndACardOpensItsOrder)
{
    // Has to exist before the controller and the page, since it opens the local store and sets a
    // business profile as the current one. It closes the store again when the test ends.
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        installed_theme::apply(dark);
        auto c = std::make_shared<MyOrderWorkflowWebController>(std::make_shared<TwoPages>());
        // The page function captures the controller by value and so shares its ownership. A route
        // context is passed, which gives the desktop layout with the detail beside the list.
        QWidget* page = showScopedPage([c](const fw::RouteContext& ctx) { return new MyOrdersView(&ctx, c); });
        ASSERT_TRUE(page);
        ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
        settle();
        host().hideToast(); // the base's sign-in check has no server here
        // Orders 31 and 30 are active and 27, which is delivered, is past.
        EXPECT_EQ(find<QAbstractButton>(QStringLiteral("myOrdersTab_active"))->text(), "Active Orders (2)");
        EXPECT_EQ(find<QAbstractButton>(QStringLiteral("myOrdersTab_past"))->text(), "Past Orders (1)");
        // Before a card is pressed the detail side shows a note in place of an order.
        EXPECT_TRUE(find<QLabel>(QStringLiteral("myOrderDetailNote"))->isVisible());
        screenshot(dark ? QStringLiteral("my_orders_desktop_dark") : QStringLiteral("my_orders_desktop"));
        click(QStringLiteral("myOrder_31"));
        // The press starts work that ends later, so the test keeps settling the screen until the
        // controller holds the opened order.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return c->order.value().has_value();
        }));
        EXPECT_EQ(c->selectedOrderTitle.value(), "Order # 000031");
        EXPECT_TRUE(find<QWidget>(QStringLiteral("myOrderDetail"))->isVisible());
        screenshot(dark ? QStringLiteral("my_orders_detail_desktop_dark") : QStringLiteral("my_orders_detail_desktop"));
        click(QStringLiteral("myOrdersTab_past"));
        // "31" matches an order of the other tab, so the past count falls from 1 to 0 and the
        // empty message has to name the past tab.
        type(QStringLiteral("myOrdersSearchField"), QStringLiteral("31"));
        settle();
        EXPECT_EQ(find<QAbstractButton>(QStringLiteral("myOrdersTab_past"))->text(), "Past Orders (0)");
        EXPECT_EQ(find<QLabel>(QStringLiteral("myOrdersEmpty"))->text(), "No Record Found\nNo past orders found.");
    }
}

// Each page waits until the test lets it through; the first says more follow.
class HeldPages final : public MyOrdersSource {
public:
    // One latch per request, in order of arrival. Both the waiting request and this list own it,
    // so it lives for as long as either needs it.
    std::vector<std::shared_ptr<fw::detail::Latch>> gates;
    QCoro::Task<Page> page(QString, QString cursor) override
    {
        auto gate = std::make_shared<fw::detail::Latch>();
        // Stored before the wait begins, or releaseAll() could not find the latch that this
        // request is waiting on.
        gates.push_back(gate);
        co_await fw::detail::LatchAwaiter{gate.get()};
        Page out;
        if (cursor.isEmpty()) {
            out.orders = {placedOrder(31, "PENDING", 2895, 9), placedOrder(30, "HOME_DELIVERY", 1450, 8)};
            // Tells the controller that another page exists; without it loadMoreOrders() would
            // have nothing to ask for.
            out.hasMore = true;
        } else {
            out.orders = {placedOrder(27, "DELIVERED", 1760, 5)};
        }
        co_return out;
    }
    // Called once for each page. Latches already opened stay in the list, so the second call skips
    // the first page's latch and opens the new one.
    void releaseAll()
    {
        for (const auto& gate : gates)
            if (!gate->done)
                gate->open();
    }
};

// While the first page loads the tabs' and the order cards' placeholders stand in their places (the
// phone's and the desktop's own cards), with no loading line; while a further page loads a small spinner stands
// under the last card, with no text.
TEST_F(MyOrdersScreens, TheFirstPageWaitsUnderCardPlaceholdersAndAFurtherPageUnderASpinner)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    using Variant = ShimmerCustomOrderWidget1::Variant;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "desktop" : "phone");
        auto source = std::make_shared<HeldPages>();
        auto c = std::make_shared<MyOrderWorkflowWebController>(source);
        // The desktop page goes through a route because its detail lives in the route's scope. The
        // phone page has no such scope and gets a null context.
        QWidget* page = wide ? showScopedPage([c](const fw::RouteContext& ctx) { return new MyOrdersView(&ctx, c); })
                             : showPage([c] { return new MyOrdersView(nullptr, c); });
        ASSERT_TRUE(page);
        // Started without being awaited: the source holds the page back until releaseAll(), so
        // awaiting here would block the test before it could look at the screen.
        fw::spawn(c->fetchAllOrders(), QStringLiteral("test.myOrders"));
        settle();
        ASSERT_TRUE(c->isLoading.value());
        // Counts visible placeholders only, since the name alone would also match a hidden set.
        // The lambda is run again after the load to show that they have gone.
        const auto shownPlaceholders = [page] {
            std::vector<const ShimmerCustomOrderWidget1*> out;
            for (const QWidget* w : page->findChildren<QWidget*>(QStringLiteral("shimmerOrderCards")))
                if (const auto* shimmer = dynamic_cast<const ShimmerCustomOrderWidget1*>(w); shimmer && shimmer->isVisible())
                    out.push_back(shimmer);
            return out;
        };
        ASSERT_EQ(shownPlaceholders().size(), 1u) << "the placeholders while the first page loads";
        // front() needs at least one element, which the fatal check above guarantees.
        const ShimmerCustomOrderWidget1* cards = shownPlaceholders().front();
        // The variant tells which card shape is drawn, so a phone placeholder on the desktop would
        // fail here although one set is visible.
        EXPECT_EQ(cards->variant(), wide ? Variant::customerOrdersDesktop : Variant::customerOrdersMobile);
        const QWidget* tabsSkeleton = page->findChild<QWidget*>(QStringLiteral("myOrdersTabSkeleton"));
        ASSERT_NE(tabsSkeleton, nullptr);
        EXPECT_TRUE(tabsSkeleton->isVisible()) << "the tabs' placeholders while the first page loads";
        const QWidget* activeTab = page->findChild<QWidget*>(QStringLiteral("myOrdersTab_active"));
        // Accepts a tab that is not built yet as well as one that is hidden.
        EXPECT_FALSE(activeTab && activeTab->isVisible()) << "no tab to choose while the first page loads";
        for (const QLabel* label : page->findChildren<QLabel*>())
            EXPECT_FALSE(label->isVisible() && label->text().startsWith(QStringLiteral("Loading"))) << label->text().toStdString();
        if (!wide)
            screenshot(QStringLiteral("my_orders_phone_loading"));

        source->releaseAll();
        // Waits for the card as well as for the flag, because the end of loading and the rebuilt
        // list on screen need not come in the same step.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !c->isLoading.value() && page->findChild<QWidget*>(QStringLiteral("myOrder_31"));
        }));
        EXPECT_TRUE(shownPlaceholders().empty());
        ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("myOrdersTab_active")), nullptr);
        EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("myOrdersTab_active"))->isVisible());
        host().hideToast();
        // Again started without awaiting, so the page request stays open while the spinner is
        // checked.
        fw::spawn(c->loadMoreOrders(), QStringLiteral("test.myOrdersMore"));
        settle();
        ASSERT_TRUE(c->isLoadingMore.value());
        // Counts widgets that are both visible and really a KitSpinner, so another widget under
        // the same name, such as a text line, is not taken for it.
        const auto shownSpinners = [page] {
            int n = 0;
            for (const QWidget* w : page->findChildren<QWidget*>(QStringLiteral("myOrdersLoadingMore")))
                n += dynamic_cast<const KitSpinner*>(w) && w->isVisible() ? 1 : 0;
            return n;
        };
        EXPECT_EQ(shownSpinners(), 1) << "the spinner while a further page loads";
        // Repeats the check for loading text, this time while the first page's cards are on screen
        // and a further page is on its way.
        for (const QLabel* label : page->findChildren<QLabel*>())
            EXPECT_FALSE(label->isVisible() && label->text().startsWith(QStringLiteral("Loading"))) << label->text().toStdString();
        source->releaseAll();
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !c->isLoadingMore.value();
        }));
        EXPECT_EQ(shownSpinners(), 0);
    }
}

// Returns the same six orders whatever business, period, role or person is asked for, so the
// figures on the page depend on the states alone.
class KitchenDay final : public WorkloadReportSource {
public:
    QCoro::Task<Load> assigned(QString, QDate, QDate, AssignedAs, QString) override
    {
        Load out;
        // The orders get the numbers 41 to 46 in this order, which makes 42 a delivered one.
        const char* states[] = {"PACKAGING", "DELIVERED", "PACKAGING_COMPLETED", "REJECTED_BY_PACKAGING", "DELIVERED", "SERVED"};
        int serial = 40;
        for (const char* state : states) {
            ++serial;
            // The totals follow from the number: 41 gives 650 + 100 * 6 = 1250 and 42 gives 650,
            // as 42 divides by 7. The six totals all differ, so a cell read from the wrong row
            // would show another amount.
            Order o = placedOrder(serial, state, 650 + 100 * (serial % 7), 9);
            o.receiverInfo.name = QStringLiteral("Walk-in");
            out.orders.push_back(o);
        }
        co_return out;
    }
};

TEST_F(MyOrdersScreens, ThePackagingReportShowsItsCountsAndChartOnBothSizes)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    User packer;
    packer.id = QStringLiteral("usr-packer-1");
    packer.name = QStringLiteral("Bilal Ahmed");
    for (const bool dark : {false, true}) {
        // Every combination of theme and size gets a new controller and page, so no load or
        // selection carries over from the pass before.
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(dark ? "dark" : "light", wide ? "desktop" : "phone").toStdString());
            installed_theme::apply(dark);
            auto c = std::make_shared<PackagingReportsMobController>(std::make_shared<KitchenDay>(), Business{}, packer);
            QWidget* page = showScopedPage(
                [c, wide](const fw::RouteContext& ctx) { return new WorkloadReportView(wide ? &ctx : nullptr, c); });
            ASSERT_TRUE(page);
            // The phone layout needs the null context passed above and a narrow window as well;
            // the size is set before the load so that the results are laid out at phone width.
            if (!wide)
                window()->setFixedSize(420, 820);
            ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
            settle();
            host().hideToast(); // the base's sign-in check has no server here
            EXPECT_EQ(find<QLabel>(QStringLiteral("workloadTitle"))->text(), "Bilal Ahmed - Packaging Report");
            EXPECT_EQ(find<QLabel>(QStringLiteral("workloadKpiValue_totalOrders"))->text(), "6");
            // Completed, in progress and rejected add up to five of the six orders, so at least
            // one order is counted in the total and in none of these three.
            EXPECT_EQ(find<QLabel>(QStringLiteral("workloadKpiValue_completed"))->text(), "3");
            EXPECT_EQ(find<QLabel>(QStringLiteral("workloadKpiValue_inProgress"))->text(), "1");
            EXPECT_EQ(find<QLabel>(QStringLiteral("workloadKpiValue_rejected"))->text(), "1");
            EXPECT_TRUE(find<QWidget>(QStringLiteral("workloadStatusChart"))->isVisible());
            // The phone heads its orders with "Orders" and how to open one; the desktop with
            // "Orders" alone.
            expectOrdersHeading(page, QStringLiteral("workloadOrdersHeading"), true,
                                wide ? QString() : QStringLiteral("Tap View to see order details."));
            // The order of the figure cards is checked on the phone pass alone.
            if (!wide) {
                orderhistorytest::expectFigureCardsLead(page, QStringLiteral("workload"),
                                                        {"totalOrders", "completed", "inProgress", "rejected"}, true);
            }
            const QString name = QStringLiteral("packaging_report_%1%2").arg(wide ? "desktop" : "phone", dark ? "_dark" : "");
            screenshot(name);
            if (wide) {
                // The desktop's orders are a table: its view action opens the order beside it.
                grid::DataTableView* table = testsupport::shownTable(QStringLiteral("workloadOrders"));
                const int row = testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(42));
                // Fatal because the row is used below to index the controller's rows, where a
                // negative number would turn into a huge position.
                ASSERT_GE(row, 0);
                // The periods are the drop-down beside the search here too.
                EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("workloadTabStrip")), nullptr);
                EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("workloadPeriodDropdown")), nullptr);
                // The total with its groups and paise, as on the phone.
                EXPECT_EQ(testsupport::tableCellAt(table, row, 4),
                          AppUtils::formatCurrency(qint64(c->orders.rows.value()[size_t(row)].cart.cartGrandTotalAmount)));
                ASSERT_TRUE(testsupport::pressTableAction(table, row, QStringLiteral("view")));
                // The view action opens the order asynchronously, so the selection is awaited
                // before it is read.
                ASSERT_TRUE(testsupport::waitUntil([&] {
                    settle();
                    return c->selected.value().has_value();
                }));
                EXPECT_EQ(c->selected.value()->serialNo, 42);
            } else {
                // The phone's orders are a table too: number, day, customer, status, total and view.
                grid::DataTableView* table = testsupport::shownTable(QStringLiteral("workloadOrders"));
                ASSERT_NE(table, nullptr);
                QStringList headers;
                for (int col = 0; col < table->model()->columnCount(); ++col)
                    headers << table->model()->headerData(col, Qt::Horizontal).toString();
                // The last heading is empty: that column holds the view action.
                EXPECT_EQ(headers, (QStringList{"Order ID", "Date", "Customer", "Status", "Total", ""}));
                const int row = testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(42));
                ASSERT_GE(row, 0);
                const Order& order = c->orders.rows.value()[size_t(row)];
                // The stored time is UTC and the table shows the business's own day, so the
                // expected text goes through the same conversion and does not assume the 9th.
                EXPECT_EQ(testsupport::tableCellAt(table, row, 1),
                          BusinessDateTime::toBusinessLocal(order.createdDate).toString(QStringLiteral("MMM d, yyyy")));
                EXPECT_EQ(testsupport::tableCellAt(table, row, 4), AppUtils::formatCurrency(qint64(order.cart.cartGrandTotalAmount)));
                EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("workloadTabStrip")), nullptr) << "the periods are a drop-down";
                EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("workloadPeriodDropdown")), nullptr);
            }
            // The window outlives the pass, so the phone size is undone before the next page is
            // built.
            window()->setFixedSize(kWindowSize);
        }
    }
}

class RiderWeek final : public WorkloadReportSource {
public:
    QCoro::Task<Load> assigned(QString, QDate, QDate, AssignedAs, QString) override
    {
        Load out;
        // The four delivered orders come to 1000 + 500 + 250 + 780 = 2530, and the cash among them
        // to 1000 + 780 = 1780. The 900 still on its way counts in neither sum, though the order
        // itself is listed.
        const struct {
            const char* state;
            const char* method;
            int64_t amount;
            int day;
        } rows[] = {{"DELIVERED", "CASH", 1000, 3},
                    {"DELIVERED", "CREDIT_CARD", 500, 4},
                    {"DELIVERED", "BANK_TRANSFER", 250, 4},
                    {"DELIVERED", "CASH", 780, 6},
                    {"HOME_DELIVERY", "CASH", 900, 6}};
        int serial = 60;
        for (const auto& r : rows) {
            // The number is raised before use, so the orders run from 61 to 65.
            Order o = placedOrder(++serial, r.state, r.amount, r.day);
            o.paymentMethod = QString::fromLatin1(r.method);
            o.receiverInfo.name = QStringLiteral("Sara Khan");
            out.orders.push_back(o);
        }
        co_return out;
    }
};

TEST_F(MyOrdersScreens, TheRiderReportShowsItsMoneyAndChartsOnBothSizes)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    User rider;
    rider.id = QStringLiteral("usr-rider-1");
    rider.name = QStringLiteral("Usman Tariq");
    for (const bool dark : {false, true}) {
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(dark ? "dark" : "light", wide ? "desktop" : "phone").toStdString());
            installed_theme::apply(dark);
            auto c = std::make_shared<RiderReportsMobController>(std::make_shared<RiderWeek>(), Business{}, rider);
            QWidget* page =
                showScopedPage([c, wide](const fw::RouteContext& ctx) { return new RiderReportView(wide ? &ctx : nullptr, c); });
            ASSERT_TRUE(page);
            if (!wide)
                window()->setFixedSize(420, 820);
            ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
            settle();
            host().hideToast(); // the base's sign-in check has no server here
            EXPECT_EQ(find<QLabel>(QStringLiteral("riderTitle"))->text(), "Usman Tariq - Rider Report");
            // Compares the end of the text, which leaves the currency prefix open but fixes the
            // digits: 3430 here would mean that the undelivered 900 had been added.
            EXPECT_TRUE(find<QLabel>(QStringLiteral("riderKpiValue_totalSales"))->text().endsWith(QStringLiteral("2530")));
            EXPECT_TRUE(find<QLabel>(QStringLiteral("riderKpiValue_totalSalesCash"))->text().endsWith(QStringLiteral("1780")));
            EXPECT_TRUE(find<QWidget>(QStringLiteral("riderPaymentChart"))->isVisible());
            EXPECT_TRUE(find<QWidget>(QStringLiteral("riderDeliveriesChart"))->isVisible());
            // Five and not four: the list includes the order still on its way, which the sales
            // figures leave out.
            EXPECT_EQ(c->orders.total.value(), 5) << "every order of the rider is listed";
            if (!wide) {
                orderhistorytest::expectFigureCardsLead(
                    page, QStringLiteral("rider"), {"totalSales", "totalSalesCash", "totalSalesCreditCard", "totalSalesBankTransfer"},
                    true);
            }
            screenshot(QStringLiteral("rider_report_%1%2").arg(wide ? "desktop" : "phone", dark ? "_dark" : ""));
            // Puts the usual size back after a phone pass; after a desktop pass it changes
            // nothing.
            window()->setFixedSize(kWindowSize);
        }
    }
}

// A role report opens an order beside its list read-only: its number as the panel's title, and
// no customer-verification line even for an online order still waiting for acceptance.
TEST_F(MyOrdersScreens, AnOrderOpenedFromARoleReportShowsItsNumberAndNoVerification)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    // The back end answers the request for this order with a 404, so the panel has to make do with
    // the order handed to onClick().
    backend().on("GET", "/api/v1/orders/on-70",
                 testsupport::ScriptedReply::json(404, R"({"success":false,"error":{"code":"NOT_FOUND"}})"));
    User rider;
    rider.id = QStringLiteral("usr-rider-1");
    auto c = std::make_shared<RiderReportsMobController>(std::make_shared<RiderWeek>(), Business{}, rider);
    QWidget* page = showScopedPage([c](const fw::RouteContext& ctx) { return new RiderReportView(&ctx, c); });
    ASSERT_TRUE(page);
    ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
    // This order is not among the rider's five. It is passed in directly because the test needs
    // one that is both online and pending.
    Order pending = placedOrder(70, "PENDING", 1200, 5);
    pending.orderType = QStringLiteral("ONLINE");
    ASSERT_TRUE(testsupport::await(c->onClick(pending, true)));
    QWidget* side = find<QWidget>(QStringLiteral("riderOrderDetail"));
    // Visibility is judged relative to the panel, so a label counts when nothing between it and
    // the panel is hidden. Texts the panel keeps hidden are left out.
    auto labelTexts = [side] {
        QStringList out;
        for (const QLabel* label : side->findChildren<QLabel*>())
            if (label->isVisibleTo(side))
                out << label->text();
        return out;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return side->isVisible() && labelTexts().contains(QStringLiteral("Order # 000070"));
    })) << labelTexts().join(QLatin1Char('|')).toStdString();
    // A line that appears late would be missed by an immediate look, so the screen gets another
    // moment before its absence is checked.
    settle(std::chrono::milliseconds(200));
    host().hideToast();
    const QWidget* verification = side->findChild<QWidget*>(QStringLiteral("verificationLine"));
    // The line may be missing or hidden. The check after it looks for the wording itself, so the
    // text would also be caught under another widget name.
    EXPECT_TRUE(verification == nullptr || !verification->isVisibleTo(side)) << "no verification in a report";
    EXPECT_FALSE(labelTexts().contains(QStringLiteral("Customer verification is required")));
}

} // namespace my_orders_screens_test

namespace my_orders_screens_test {

// The rider's week behind a gate the test opens, or a failure.
class GatedRiderWeek final : public WorkloadReportSource {
public:
    // Stays closed until the test completes it, for the failing read as well as the successful
    // one, so both can be looked at while loading.
    fw::Completer<bool> gate;
    // Empty means that the read succeeds; any other text becomes the error of the load.
    QString failure;
    QCoro::Task<Load> assigned(QString business, QDate from, QDate to, AssignedAs role, QString person) override
    {
        co_await gate.completion();
        if (!failure.isEmpty()) {
            Load failed;
            failed.error = failure;
            co_return failed;
        }
        // The week is a local of this coroutine and lives until the inner read has been awaited.
        // Passing the call on gives this source the same five orders and so the same sums.
        RiderWeek week;
        auto reading = week.assigned(business, from, to, role, person);
        co_return co_await std::move(reading);
    }
};

TEST_F(MyOrdersScreens, ThePhoneRoleReportShowsItsShapeWhileItLoadsThenItsOrdersOrItsFailure)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    User rider;
    rider.id = QStringLiteral("usr-rider-1");
    rider.name = QStringLiteral("Usman Tariq");
    // An empty failure marks the case whose orders are read; the other text must reach the screen
    // word for word.
    struct Case {
        const char* name;
        QString failure;
    };
    for (const Case& k : {Case{"read", QString()}, Case{"refused", QStringLiteral("Rights are missing for this report.")}}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.name, dark ? "dark" : "light").toStdString());
            installed_theme::apply(dark);
            auto source = std::make_shared<GatedRiderWeek>();
            // Set before the load starts, although the source reads it once the gate has opened.
            source->failure = k.failure;
            auto c = std::make_shared<RiderReportsMobController>(source, Business{}, rider);
            window()->setFixedSize(420, 820);
            // The null context selects the phone layout even though the page is opened through a
            // route.
            QWidget* page = showScopedPage([c](const fw::RouteContext&) { return new RiderReportView(nullptr, c); });
            ASSERT_TRUE(page);
            // Not awaited, because the load cannot end before the gate is completed further down.
            fw::spawn(c->fetchAllOrders(), QStringLiteral("test.riderLoad"));
            settle();
            host().hideToast();
            auto* skeleton = page->findChild<ReportMobileFullShimmer*>(QStringLiteral("reportMobileFullSkeleton"));
            // Fatal, since the pointer is used in the next lines.
            ASSERT_NE(skeleton, nullptr) << "no shape while the orders load";
            EXPECT_TRUE(skeleton->isVisible());
            // The shape is computed for the skeleton's present width, and its two charts match the
            // payment and deliveries charts of the loaded report.
            EXPECT_EQ(skeleton->layout(skeleton->width()).charts.size(), 2u) << "the rider's report has two charts";
            // The summary waits with the orders: no figure shows before its load is in.
            EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("riderKpi_totalSales")), nullptr);
            expectOrdersHeading(page, QStringLiteral("riderOrdersHeading"), false);
            if (k.failure.isEmpty() && !dark)
                screenshot(QStringLiteral("rider_report_phone_loading"));
            if (k.failure.isEmpty() && dark)
                screenshot(QStringLiteral("rider_report_phone_loading_dark"));
            source->gate.complete(true);
            // The loading flag falls on success and on failure alike, so one wait serves both
            // cases.
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                return !c->orders.loading.value();
            }));
            settle();
            host().hideToast();
            // Looked up anew and expected to be gone altogether, not just hidden. The earlier
            // pointer must not be used after the load.
            EXPECT_EQ(page->findChild<ReportMobileFullShimmer*>(QStringLiteral("reportMobileFullSkeleton")), nullptr);
            if (k.failure.isEmpty()) {
                // The rider's orders stand in the phone's table, each with its whole total.
                grid::DataTableView* table = testsupport::shownTable(QStringLiteral("riderOrders"));
                // Number 61 is the first order of the week, with a total of 1000, shown as "Rs.
                // 1,000.00" with its group separator and two decimals.
                const int row = testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(61));
                ASSERT_GE(row, 0);
                EXPECT_EQ(testsupport::tableCellAt(table, row, 4), QStringLiteral("Rs. 1,000.00"));
                expectOrdersHeading(page, QStringLiteral("riderOrdersHeading"), true);
                EXPECT_TRUE(find<QLabel>(QStringLiteral("riderKpiValue_totalSales"))->text().endsWith(QStringLiteral("2530")));
            } else {
                // A failed load shows the source's own text, and the check below makes sure that
                // no orders table stands beside it.
                EXPECT_EQ(find<QLabel>(QStringLiteral("riderMessage"))->text(), k.failure);
                EXPECT_EQ(testsupport::shownTable(QStringLiteral("riderOrders")), nullptr) << "the failure in the orders' place";
            }
            window()->setFixedSize(kWindowSize);
        }
    }
}

// The sections of the role report keep their open state under their role's own keys: a section
// closed on the rider's report opens closed on the next visit, and the other stays open.
TEST_F(MyOrdersScreens, ARoleReportsSectionOpensAsItWasLeft)
{
    // Created once outside the loop, so both visits use the same store. A box for each visit would
    // reset the store and lose the remembered state.
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    User rider;
    rider.id = QStringLiteral("usr-rider-1");
    rider.name = QStringLiteral("Usman Tariq");
    for (const bool secondVisit : {false, true}) {
        SCOPED_TRACE(secondVisit ? "second visit" : "first visit");
        // The second visit gets a new controller and a new page, so the closed section can be
        // known from the store alone.
        auto c = std::make_shared<RiderReportsMobController>(std::make_shared<RiderWeek>(), Business{}, rider);
        QWidget* page = showScopedPage([c](const fw::RouteContext& ctx) { return new RiderReportView(&ctx, c); });
        ASSERT_TRUE(page);
        ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
        settle();
        host().hideToast();
        // A section's content is a widget named after the section with "Body" added; whether it is
        // visible stands for whether the section is open.
        const auto open = [this](const char* section) {
            return find<QWidget>(QString::fromLatin1(section) + QStringLiteral("Body"))->isVisible();
        };
        // Open on the first visit and closed on the second, which does no clicking of its own.
        EXPECT_EQ(open("riderPaymentChart"), !secondVisit);
        EXPECT_TRUE(open("riderDeliveriesChart"));
        if (!secondVisit) {
            // No value differs from a stored false: the section is open by default, and merely
            // showing it must not write that default.
            EXPECT_FALSE(HiveService::getBool(QStringLiteral("report_expand_rider_sales_by_payment")).has_value())
                << "nothing is stored before a tap";
            click(QStringLiteral("riderPaymentChartHeader"));
            EXPECT_FALSE(open("riderPaymentChart"));
            EXPECT_FALSE(find<QWidget>(QStringLiteral("riderPaymentChart"))->isVisible());
            // The tap is stored at once under the key of this section, and the key of the
            // deliveries section stays unset, so closing one section does not write for the other.
            EXPECT_EQ(HiveService::getBool(QStringLiteral("report_expand_rider_sales_by_payment")), std::optional<bool>(false));
            EXPECT_FALSE(HiveService::getBool(QStringLiteral("report_expand_rider_deliveries_by_day")).has_value());
        }
    }
}

} // namespace my_orders_screens_test
