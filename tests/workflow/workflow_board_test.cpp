// The desktop board: its tabs and their clicks, the orders table's rows under the model tester,
// the page sync of its pagination bar, the status tab settings paired with the tabs by id, and
// the screen itself (light and dark, a few hundred orders) through the screen fixture.
#include "workflow_fixture.h"
#include "support/amount_rows_probe.h"

#include "app/base/json/json_read.h"

#include "app/custom_widgets/menus/popup_menu_geometry.h"
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/table_look.h"
#include "app/models/config/default_config_data.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/online_order/shared/controllers/change_second_level_tabs_controller.h"
#include "app/modules/online_order/shared/views/change_second_level_tabs_view.h"
#include "app/modules/online_order/shared/views/delivered_cpm_sheet.h"
#include "framework/async.h"
#include "app/modules/online_order/shared/widgets/order_workflow_pagination_bar.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace workflowtest {

namespace {

// Stands in for the navigation around the board. The two ways out are counted and nothing opens,
// so a test can tell where the board went. settingsSaved and canPop are answers that a test sets
// before the board asks for them.
struct RecordingBoard final : OrderWorkflowBoardPort {
    int backs = 0;
    int dashboards = 0;
    bool settingsSaved = false;
    bool canPop = true;
    void goBack() override { ++backs; }
    bool canGoBack() const override { return canPop; }
    QCoro::Task<void> moveToDashboard() override
    {
        ++dashboards;
        co_return;
    }
    QCoro::Task<bool> openTabSettings() override { co_return settingsSaved; }
    QCoro::Task<std::optional<jsonio::JsonMap>> openOrderScreen(Order) override { co_return std::nullopt; }
};

// Answers the dialogs at once, with no user to wait for. The answer is read when confirm is
// called, so a test can decline first and agree later with the same object.
struct AnsweringDialogs final : ControllerDialogs {
    bool answer = true;
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return answer; }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

} // namespace

class Board : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        // The right is granted before any controller is opened, since a board started without it
        // loads nothing. The test of the refusal clears it again.
        screen->granted = {OrderWorkflowWebController::kOrdersView};
        navigation = std::make_shared<RecordingBoard>();
    }
    // A board over `orders` orders of the day, one in three still pending, served newest first in
    // pages of 100 as the back end serves them.
    void serve(int orders)
    {
        std::vector<std::string> rows;
        for (int n = orders; n >= 1; --n) {
            // Status and delivery type both follow n % 3, so they go together: remainder 0 is a
            // pending take-away, 1 an accepted dine-in order and 2 a home delivery in preparation.
            // Nine orders give three of each (7, 4 and 1 are accepted) and 300 give a hundred of
            // each. A change to one of these arrays alters the counts that several tests expect.
            const char* states[] = {"PENDING", "ACCEPTED", "PREPARING"};
            const char* kinds[] = {"TAKE_AWAY", "IN_STORE", "HOME_DELIVERY"};
            const char* names[] = {"Noor Ahmed", "Sam Lee", "Ayesha Khan", "Omar Farooq"};
            std::string row = posRow(n, states[n % 3], 60 + n);
            // The row's closing brace is taken off so that more fields can be appended; the braces
            // at the end of the added text close the customer and then the row.
            row.pop_back();
            // The amounts and tables repeat in cycles: order 17 has the total 450 and order 16 has
            // 450 + 35 * 16 = 1010, while order 12 is at table T1 and order 11 at T12.
            row += R"(,"totals":{"total":)" + std::to_string(450 + 35 * (n % 17)) + R"(},"deliveryType":")" + kinds[n % 3]
                + R"(","reference":"T)" + std::to_string(1 + n % 12) + R"(","customer":{"name":")" + names[n % 4] + R"("}})";
            rows.push_back(row);
        }
        // The handler keeps its own copy of the rows, because it answers requests long after this
        // method has returned.
        backend.onRequest("GET", "/api/v1/pos/orders", [rows](const testsupport::RecordedRequest& request) {
            const int page = pageOf(request);
            // Both ends are held to the number of rows, so a page past the end is an empty list.
            // With 45 rows page 1 runs from 0 to 45 and page 2 from 45 to 45; with 300 rows page 3
            // is the last one with orders.
            const int first = std::min<int>((page - 1) * 100, int(rows.size()));
            const int last = std::min<int>(first + 100, int(rows.size()));
            std::string list = "[";
            for (int i = first; i < last; ++i)
                list += (i > first ? "," : "") + rows[size_t(i)];
            return testsupport::ScriptedReply::json(200, areatest::envelope(list + "]"));
        });
    }
    std::shared_ptr<OrderWorkflowWebController> open(std::any arguments = {})
    {
        // The controller receives the navigation that is set at this moment. A test that wants
        // another one has to replace it before it opens the board.
        auto web = std::make_shared<OrderWorkflowWebController>(screen, navigation, std::move(arguments));
        web->start();
        // Returns once the board reports itself ready, so callers can check its tabs and listing
        // straight away. A board that is not ready within a minute fails the test here, but is
        // still returned.
        EXPECT_TRUE(testsupport::await(web->ready(), std::chrono::seconds(60)));
        return web;
    }
    std::shared_ptr<RecordingBoard> navigation;
};

TEST_F(Board, WithoutTheViewRightTheBoardRefusesAndLoadsNothing)
{
    screen->granted.clear();
    screen->refusalTexts[OrderWorkflowWebController::kOrdersView] = QStringLiteral("Orders are not yours to see.");
    // Opened over another screen it goes back to it; opened first, with nothing behind it, it
    // falls back to the dashboard instead of staying an empty board.
    for (const bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "a screen behind" : "opened first");
        toasts.clear();
        // A new recorder for each pass starts both counts at zero, and the toasts are emptied for
        // the same reason; otherwise the second pass would also count the first one's exit.
        navigation = std::make_shared<RecordingBoard>();
        navigation->canPop = behind;
        auto web = open();
        EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Orders are not yours to see.")});
        EXPECT_EQ(navigation->backs, behind ? 1 : 0);
        EXPECT_EQ(navigation->dashboards, behind ? 0 : 1);
        EXPECT_FALSE(web->isLoading.value());
        // The recorded requests are not cleared between the passes, so the second check covers
        // both boards.
        EXPECT_TRUE(backend.requests().empty());
    }
}

TEST_F(Board, StatusClicksSelectFilterAndCloseThePanel)
{
    serve(9);
    auto web = open();
    ASSERT_FALSE(web->isLoading.value());
    ASSERT_TRUE(web->selectedOfflineTopTab.has_value());
    EXPECT_EQ(web->selectedOfflineTopTab->value, OrderWorkflowWebController::kAll);
    ASSERT_FALSE(web->offlineSecondLevelTabs.empty());
    // "All" has to stand first, and the set then proves that no status value occurs twice: insert
    // reports false for a value it already holds.
    EXPECT_EQ(web->offlineSecondLevelTabs[0].value, OrderWorkflowWebController::kAll); // "All" first, once
    std::set<QString> seen;
    for (const auto& tab : web->offlineSecondLevelTabs)
        EXPECT_TRUE(seen.insert(tab.value).second) << tab.value.toStdString();
    EXPECT_EQ(web->workflowFilteredViewItems.size(), 9u);

    ASSERT_FALSE(web->workflowListingPagedViewItems.empty());
    // An order is opened so that the clicks below have a panel to close or to leave open. The
    // first row is the newest order, number 9, shown padded to six digits.
    ASSERT_TRUE(testsupport::await(web->onClick(web->workflowListingPagedViewItems[0])));
    EXPECT_EQ(web->selectedOrderTitle.value(), QStringLiteral("Order # 000009"));

    // The selected tile again: nothing changes, the panel stays.
    web->clickStatusValue(OrderWorkflowWebController::kAll);
    EXPECT_FALSE(web->selectedOrderTitle.value().isEmpty());
    web->clickStatusValue(QStringLiteral("ACCEPTED"));
    // The panel is closed within the click itself, so this can be checked without waiting, unlike
    // the listing below.
    EXPECT_TRUE(web->selectedOrderTitle.value().isEmpty());
    // The listing is filtered again after the click's own event.
    EXPECT_TRUE(testsupport::waitUntil([&] { return web->workflowFilteredViewItems.size() == 3u; }));
    EXPECT_EQ(web->workflowFilteredViewItems.size(), 3u);
    for (const auto& row : web->workflowFilteredViewItems)
        EXPECT_EQ(row.status, QStringLiteral("ACCEPTED"));
    EXPECT_EQ(web->workflowListedOrdersCountForSecondLevel(QStringLiteral("ACCEPTED")), 3);

    // A new delivery type keeps the status when it has it.
    web->clickTopValue(QStringLiteral("TAKE_AWAY"));
    // Take-away has none of the accepted orders served here, yet the status stays selected: what
    // counts is that the new row of tabs has the status, not that orders stand under it.
    ASSERT_TRUE(web->selectedOfflineSecondLevelTab.has_value());
    EXPECT_EQ(web->selectedOfflineSecondLevelTab->value, QStringLiteral("ACCEPTED"));

    web->filterStatusTabList(QStringLiteral("no such status"));
    EXPECT_TRUE(web->visibleOfflineStatusTabs.empty());
    // A search of blanks counts as no search and brings all the status tabs back.
    web->filterStatusTabList(QStringLiteral("  "));
    EXPECT_EQ(web->visibleOfflineStatusTabs.size(), web->offlineSecondLevelTabs.size());
}

TEST_F(Board, ANotificationLinkSelectsItsTabsAndLeadsBackToTheDashboard)
{
    serve(3);
    backend.onRequest("GET", "/api/v1/workflow/orders", [](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Orders":[]})"));
    });
    // The link names a delivery type the board has and a status it does not have. The first is
    // selected, and the unknown status falls back to "All" instead of leaving no tab selected.
    boost::json::object info{{"type", "ONLINE"}, {"parentTab", "TAKE_AWAY"}, {"subTab", "NO_SUCH_STATUS"}};
    auto web = open(fw::ArgMap{{QStringLiteral("fromSplash"), true}, {QStringLiteral("info"), jsonio::JsonMap(info)}});
    EXPECT_EQ(web->selectedOrderType.value(), QStringLiteral("ONLINE")); // an online order opens where it is listed
    ASSERT_TRUE(web->selectedOnlineTopTab.has_value());
    EXPECT_EQ(web->selectedOnlineTopTab->value, QStringLiteral("TAKE_AWAY"));
    ASSERT_TRUE(web->selectedOnlineSecondLevelTab.has_value());
    EXPECT_EQ(web->selectedOnlineSecondLevelTab->value, OrderWorkflowWebController::kAll);
    EXPECT_FALSE(backend.requestsTo("GET", "/api/v1/workflow/orders").empty());
    // The navigation could go back here, since canPop is true by default. The board still leaves
    // for the dashboard because it was opened with fromSplash.
    ASSERT_TRUE(testsupport::await(web->handleBackClicked()));
    EXPECT_EQ(navigation->dashboards, 1);
    EXPECT_EQ(navigation->backs, 0);
}

TEST_F(Board, TheChannelSwitchListsTheOnlineOrdersWithTheirOwnTabsAndKeepsThemOnRefresh)
{
    serve(3);
    // Two online orders of the day, a storefront delivery and a table link's guest, as the back
    // end's workflow listing answers them.
    backend.onRequest("GET", "/api/v1/workflow/orders", [this](const testsupport::RecordedRequest&) {
        const std::string orders =
            R"([{"id":"web-11","serialNo":11,"orderType":"ONLINE","currentState":"PENDING","deliveryType":"HOME_DELIVERY",)"
            R"("createdDate":")"
            + isoAt(120)
            + R"("},{"id":"guest-12","serialNo":12,"orderType":"ONLINE","currentState":"PENDING","deliveryType":"IN_STORE",)"
              R"("createdDate":")"
            + isoAt(60) + R"("}])";
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Orders":)" + orders + "}"));
    });
    auto web = open();
    ASSERT_EQ(web->selectedOrderType.value(), QStringLiteral("OFFLINE"));
    ASSERT_EQ(web->workflowFilteredViewItems.size(), 3u);
    // The board opens on the till's channel, and the online orders are not read until that channel
    // is chosen.
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/workflow/orders").empty());
    // Reads the listing anew at each call, so the same lambda serves the waits below as the
    // listing changes.
    const auto listed = [&] {
        std::vector<int64_t> numbers;
        for (const auto& row : web->workflowFilteredViewItems.value())
            numbers.push_back(row.orderNo);
        return numbers;
    };

    web->selectChannel(QStringLiteral("ONLINE"));
    EXPECT_TRUE(web->showOnlineSecondLevelTabs.value());
    EXPECT_FALSE(web->showOfflineSecondLevelTabs.value());
    // Waits for the rows and for the end of loading together, so the number of requests checked
    // next is not taken in the middle of a read. Order 12 is the newer one and comes first.
    ASSERT_TRUE(testsupport::waitUntil([&] { return listed() == std::vector<int64_t>{12, 11} && !web->isLoading.value(); }));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/workflow/orders").size(), 1u);
    // The online statuses, with the new orders' tab first after "All"; "Home Delivery" alone lists the delivery.
    const auto statuses = web->visibleStatusTabs();
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[0].value, OrderWorkflowWebController::kAll);
    EXPECT_EQ(statuses[1].value, QStringLiteral("PENDING"));
    web->clickTopValue(QStringLiteral("HOME_DELIVERY"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return listed() == std::vector<int64_t>{11}; }));

    // "Refresh" reads the online channel again and stays on it.
    const size_t reads = backend.requestsTo("GET", "/api/v1/workflow/orders").size();
    ASSERT_TRUE(testsupport::await(web->fetchCompanies(false)));
    EXPECT_EQ(web->selectedOrderType.value(), QStringLiteral("ONLINE"));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/workflow/orders").size(), reads + 1);

    // Back on the till's orders: read from their own listing again.
    const size_t tillReads = backend.requestsTo("GET", "/api/v1/pos/orders").size();
    web->selectChannel(QStringLiteral("OFFLINE"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return listed().size() == 3u && !web->isLoading.value(); }));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/pos/orders").size(), tillReads + 1);
    // A channel the board does not have changes nothing.
    web->selectChannel(QStringLiteral("SOMETHING"));
    EXPECT_EQ(web->selectedOrderType.value(), QStringLiteral("OFFLINE"));
}

TEST_F(Board, SavedTabSettingsRestartTheBoardWithOneRefreshSubscription)
{
    serve(3);
    auto web = open();
    // Set before the settings are opened: this is the answer openTabSettings gives, and a saved
    // change is what makes the board start again and read its orders once more.
    navigation->settingsSaved = true;
    const size_t before = backend.requestsTo("GET", "/api/v1/pos/orders").size();
    ASSERT_TRUE(testsupport::await(web->navigateToTabSettings()));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/pos/orders").size(), before + 1);
    // One announcement reloads once: a second subscription would read twice.
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    // The wait accepts two or more reads, so a surplus read cannot make it hang. The rounds of
    // events after it give a late second reader time to act, and the exact comparison then catches
    // a third read.
    EXPECT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/pos/orders").size() >= before + 2; }));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/pos/orders").size(), before + 2);
}

// ---- the orders table ----

TEST_F(Board, TheTableShowsEachRowsCellsUnderTheModelTester)
{
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = businessId;
    business.businessType = QStringLiteral("RESTAURANT");
    SharedPrefQuery::storeDefaultBusiness(business);
    // The source asks about unread orders through a lambda that refers to this set. Emptying the
    // set later changes the answers, and refreshHighlights makes the source take them up.
    std::set<QString> unread{QStringLiteral("123")};
    OrderWorkflowOrdersDataGridSource source(
        [&unread](const WorkflowViewOrder& row) { return unread.count(QString::number(row.orderNo)) > 0; });
    grid::DataGridModel model(&source, OrderWorkflowOrdersDataGridSource::columns());
    // In Fatal mode a break of the model's contract ends the run at the signal that caused it, so
    // the model and its source have to stay consistent through each update below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    struct RowCase {
        int64_t number;
        const char* reference;
        const char* status;
        const char* delivery;
        bool timed;
        const char* expectNumber;
        const char* expectReference;
        const char* expectType;
    };
    // The second and third rows hold the values that cannot be shown. Order numbers 0 and -1, a
    // blank or empty reference and an unknown delivery type each give a dash, while " T4 " loses
    // its outer spaces. An order without a time leaves its date cell empty.
    const RowCase cases[] = {
        {123, " T4 ", "ACCEPTED", "IN_STORE", true, "#000123", "T4", "Dine-in"},
        {0, "   ", "NOT_A_STATUS", "TAKE_AWAY", false, "\u2014", "\u2014", "Take Away"},
        {-1, "", "PENDING", "SOMETHING", true, "\u2014", "\u2014", "\u2014"},
    };
    std::vector<WorkflowViewOrder> rows;
    for (const RowCase& c : cases) {
        WorkflowViewOrder row;
        row.id = QString::number(c.number);
        row.orderNo = c.number;
        row.reference = QString::fromUtf8(c.reference);
        row.status = QString::fromUtf8(c.status);
        row.deliveryType = QString::fromUtf8(c.delivery);
        row.customerName = QStringLiteral("----");
        row.total = 1500;
        if (c.timed)
            row.time = QDateTime(QDate(2026, 3, 10), QTime(9, 5), Qt::UTC);
        rows.push_back(row);
    }
    source.updateFromViewOrders(rows);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 7);
    const auto text = [&](int row, int column) { return model.index(row, column).data(Qt::DisplayRole).toString(); };
    // The label is taken from the row that really is pending, so the check for the unknown status
    // does not depend on the wording.
    const QString pendingLabel = text(2, 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(text(r, 0), QString::fromUtf8(cases[r].expectNumber));
        EXPECT_EQ(text(r, 2), QStringLiteral("Rs. 1500"));
        EXPECT_EQ(text(r, 4), QString::fromUtf8(cases[r].expectType));
        EXPECT_EQ(text(r, 5), QString::fromUtf8(cases[r].expectReference));
        EXPECT_EQ(text(r, 1).isEmpty(), !cases[r].timed);
    }
    EXPECT_EQ(text(1, 3), pendingLabel); // an unknown status shows the pending pill

    // Fewer rows, then more: the model follows under the tester.
    source.updateFromViewOrders({rows[1]});
    EXPECT_EQ(model.rowCount(), 1);
    source.updateFromViewOrders(rows);
    unread.clear();
    // Redrawing the highlights must not add or remove rows.
    source.refreshHighlights();
    EXPECT_EQ(model.rowCount(), 3);

    // Taps count the header as row 0, so the data rows are 1 to 3. Tap 1 gives the first order,
    // and tap 4 lies past the last one and gives null, which a caller has to check for.
    EXPECT_EQ(source.rowForTap(0), nullptr); // the header
    ASSERT_NE(source.rowForTap(1), nullptr);
    EXPECT_EQ(source.rowForTap(1)->orderNo, 123);
    EXPECT_EQ(source.rowForTap(4), nullptr);
}

TEST(BoardTable, ColumnsTakeTheLargerOfTheirWidthAndTheirShare)
{
    const auto widthsAt = [](qreal available) {
        std::vector<qreal> out;
        for (const auto& w : OrderWorkflowOrdersDataGridSource::columnWidths(available, 1))
            out.push_back(w.width);
        return out;
    };
    // At 1000 the shares of the first and fifth columns come to 100 each, below their own widths
    // of 104 and 110, so the larger values stand. The columns then add up to 1014, a little more
    // than the room.
    EXPECT_EQ(widthsAt(1000), (std::vector<qreal>{104, 220, 110, 130, 110, 120, 220}));
    // At 2000 each share is at least the column's own width, so the shares are used throughout and
    // add up to exactly 2000.
    EXPECT_EQ(widthsAt(2000), (std::vector<qreal>{200, 440, 220, 260, 200, 240, 440}));
}

TEST_F(Board, APageChosenInTheBarIsCutOnceAndAPageTheListingSetIsOnlyCopied)
{
    serve(45);
    auto web = open();
    ASSERT_EQ(web->workflowFilteredViewItems.size(), 45u);
    OrderWorkflowPageSync sync(*web);
    // 45 orders at ten a page make four full pages and a fifth with five orders.
    EXPECT_EQ(sync.totalPages(), 5);
    int cuts = 0;
    // Counts how often the shown page is set. The subscription is kept in a variable so that it
    // lasts as long as the checks that read the count.
    auto counting = web->workflowListingPagedViewItems.subscribe([&cuts](const auto&) { ++cuts; });
    // A page chosen in the bar reaches the listing's page index and cuts the page once. A second
    // cut would mean that the listing's answer came back through the bar as a new choice.
    sync.page.set(2);
    EXPECT_EQ(web->workflowListingPageIndex.value(), 2);
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(web->workflowListingPagedViewItems.size(), 10u);
    cuts = 0;
    // This change starts at the listing and not in the bar. The bar has to take over the new size
    // and the return to the first page, because the old page number means other orders at twenty a
    // page.
    web->workflowListingChangeRowsPerPage(20);
    EXPECT_EQ(sync.rowsPerPage.value(), 20);
    EXPECT_EQ(sync.page.value(), 0);
    const int cutsByTheListing = cuts;
    EXPECT_GE(cutsByTheListing, 1);
    web->workflowListingRowsPerPage.set(7); // not a choice: shown as 10
    EXPECT_EQ(sync.rowsPerPage.value(), 10);
    // An empty listing has no pages at all, not one empty page.
    web->workflowFilteredViewItems.set({});
    EXPECT_EQ(sync.totalPages(), 0);
}

// ---- tab settings ----

namespace {

// Returned by value, so a caller can change its tabs without touching another caller's.
jsonio::Object builtInTabs()
{
    return DefaultConfigData().orderStatusTabs.get();
}

// The stored choice of one status tab, or none.
std::optional<bool> choiceOf(const jsonio::Object& tabs, const char* channel, const QString& top, const QString& status)
{
    // Looks for the delivery type by id and then for the status within it, never by position. A
    // channel or tab list that is missing altogether throws from at(), while an unknown id ends in
    // nullopt.
    for (const auto& entry : tabs.at(channel).as_array()) {
        const auto& map = entry.as_object();
        if (jsonio::readTrimmedText(jsonio::find(map, "id")) != top)
            continue;
        for (const auto& second : map.at("secondLevelTabs").as_array())
            if (jsonio::readTrimmedText(jsonio::find(second.as_object(), "id")) == status) {
                const auto* selected = jsonio::find(second.as_object(), "isSelected");
                // A status without a true or false choice gives nullopt. That equals neither true
                // nor false, so a check for either value also fails when the tab or its choice is
                // missing.
                return selected && selected->is_bool() ? std::optional<bool>(selected->as_bool()) : std::nullopt;
            }
    }
    return std::nullopt;
}

} // namespace

TEST(TabSettings, StoredChoicesFindTheirTabsByIdWhateverTheirPosition)
{
    // A rider sees only home delivery, so the stored list holds it first; a position pairing
    // would lay its choices over the take-away tab.
    jsonio::Object stored =
        ChangeSecondLevelTabsController::compareBothMaps({}, builtInTabs(), QStringLiteral("DELIVERY_PERSON"));
    auto& offline = stored.at("OFFLINE").as_array();
    ASSERT_EQ(offline.size(), 1u);
    for (auto& second : offline[0].as_object().at("secondLevelTabs").as_array())
        if (jsonio::readTrimmedText(jsonio::find(second.as_object(), "id")) == QLatin1String("DELIVERED"))
            second.as_object()["isSelected"] = false;

    struct Row {
        const char* role;
        bool reversed; // the stored top tabs in the other order
    };
    for (const Row& row : {Row{"DELIVERY_PERSON", false}, Row{"SUPER_ADMIN", false}, Row{"SUPER_ADMIN", true}}) {
        SCOPED_TRACE(std::string(row.role) + (row.reversed ? " reversed" : ""));
        // Each case works on its own copy, so what one of them changes is not carried into the
        // next.
        jsonio::Object input = stored;
        if (row.reversed) {
            auto& list = input.at("OFFLINE").as_array();
            std::reverse(list.begin(), list.end());
        }
        const jsonio::Object merged =
            ChangeSecondLevelTabsController::compareBothMaps(input, builtInTabs(), QString::fromUtf8(row.role));
        // The choice was switched off under the till's channel alone. The online tab with the same
        // delivery type and status ids keeps its built-in choice, so the channels must not be
        // mixed while merging.
        EXPECT_EQ(choiceOf(merged, "OFFLINE", QStringLiteral("HOME_DELIVERY"), QStringLiteral("DELIVERED")), false);
        EXPECT_EQ(choiceOf(merged, "ONLINE", QStringLiteral("HOME_DELIVERY"), QStringLiteral("DELIVERED")), true);
    }

    // A status tab that has moved in its row since the choice was stored is another tab: it keeps
    // its built-in choice.
    jsonio::Object moved = stored;
    for (auto& second : moved.at("OFFLINE").as_array()[0].as_object().at("secondLevelTabs").as_array())
        if (jsonio::readTrimmedText(jsonio::find(second.as_object(), "id")) == QLatin1String("DELIVERED"))
            second.as_object()["showOrder"] = 99;
    // The stored tab still has its id and its choice of false, but its showOrder no longer matches
    // the built-in one. The merge therefore passes over the stored choice, and the result is true.
    const jsonio::Object merged =
        ChangeSecondLevelTabsController::compareBothMaps(moved, builtInTabs(), QStringLiteral("DELIVERY_PERSON"));
    EXPECT_EQ(choiceOf(merged, "OFFLINE", QStringLiteral("HOME_DELIVERY"), QStringLiteral("DELIVERED")), true);
}

TEST_F(Board, AHiddenStatusIsGoneFromItsRowOfTheBoardAfterSave)
{
    signIn(QStringLiteral("CASHIER"));
    auto dialogs = std::make_shared<AnsweringDialogs>();
    // Counts how often the settings ask to be closed, which they should do after a save and not
    // after a declined one.
    int closes = 0;
    ChangeSecondLevelTabsController settings(dialogs, [&closes] { ++closes; });
    // The tabs have to be loaded before the toggles, which change the loaded copy and store
    // nothing yet.
    settings.load();
    // True when the delivery type is in the map and has the status among its tabs. A delivery type
    // that is missing counts as not having it, so the positive checks fail and do not throw.
    const auto has = [](const std::map<QString, std::vector<OfflineOrdersTabSecondLevelStatus>>& map, const char* top,
                        const char* status) {
        const auto found = map.find(QString::fromUtf8(top));
        return found != map.end() && std::any_of(found->second.begin(), found->second.end(), [&](const auto& t) {
                   return t.value == QLatin1String(status);
               });
    };
    // Off and on again before Save stores it as shown; off once hides it.
    settings.toggleTab(QStringLiteral("OFFLINE"), QStringLiteral("IN_STORE"), QStringLiteral("REFUNDED"));
    settings.toggleTab(QStringLiteral("OFFLINE"), QStringLiteral("IN_STORE"), QStringLiteral("REFUNDED"));
    settings.toggleTab(QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("REFUNDED"));

    // Declining the confirmation neither closes nor stores, but the toggles stay in the
    // controller. The second call below can therefore save them without their being made again.
    dialogs->answer = false;
    ASSERT_TRUE(testsupport::await(settings.getUpdatedNotifications()));
    EXPECT_EQ(closes, 0);
    board->initTabsData();
    EXPECT_TRUE(has(board->offlineSecondLevelTabsMap, "TAKE_AWAY", "REFUNDED")); // nothing stored yet

    dialogs->answer = true;
    ASSERT_TRUE(testsupport::await(settings.getUpdatedNotifications()));
    EXPECT_EQ(closes, 1);
    // The board builds its tabs from the stored settings when told to, so the saved change shows
    // after this call and not before it.
    board->initTabsData();
    EXPECT_FALSE(has(board->offlineSecondLevelTabsMap, "TAKE_AWAY", "REFUNDED"));
    EXPECT_TRUE(has(board->offlineSecondLevelTabsMap, "IN_STORE", "REFUNDED"));
    // The till's take-away row lost its refunded tab; the online row of the same delivery type
    // keeps its own.
    EXPECT_TRUE(std::any_of(board->onlineSecondLevelTabsMap[QStringLiteral("TAKE_AWAY")].begin(),
                            board->onlineSecondLevelTabsMap[QStringLiteral("TAKE_AWAY")].end(),
                            [](const auto& t) { return t.value == QLatin1String("REFUNDED"); }));
}

// The options card under its button: 420 wide (the window less 32 when narrower), its right edge
// on the button's unless that brings it within 16 of a window edge, 6 below the button, and as
// tall as the room below less 16, though never under 200.
TEST(OptionsCardPlacement, UnderTheButtonWithinTheWindow)
{
    struct Row {
        const char* name;
        QRectF button;
        QSizeF window;
        popup_menus::MenuGeometry expected;
    };
    // In the first row the button ends at 1180, so the card starts at 1180 - 420 = 760; its top is
    // 10 + 30 + 6 = 46 and its height 800 - 46 - 16 = 738. In the second, 860 would touch the
    // window's edge, so the left is held to 1280 - 16 - 420 = 844. In the narrow window 380 - 368
    // = 12 is raised to 16. In the last row 600 - 536 - 16 leaves 48, and the minimum of 200
    // applies.
    const Row rows[] = {
        {"wide window, right edges lined up", {1100, 10, 80, 30}, {1280, 800}, {760, 46, 420, 738}},
        {"near the right edge, kept 16 inside", {1200, 10, 80, 30}, {1280, 800}, {844, 46, 420, 738}},
        {"near the left edge, kept 16 inside", {20, 10, 80, 30}, {1280, 800}, {16, 46, 420, 738}},
        {"narrow window, the window less 32", {300, 10, 80, 30}, {400, 800}, {16, 46, 368, 738}},
        {"low in a short window, still 200", {600, 500, 80, 30}, {1280, 600}, {260, 536, 420, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const popup_menus::MenuGeometry got = popup_menus::anchoredCardGeometry(row.button, row.window, 420, 1);
        EXPECT_DOUBLE_EQ(got.left, row.expected.left);
        EXPECT_DOUBLE_EQ(got.top, row.expected.top);
        EXPECT_DOUBLE_EQ(got.width, row.expected.width);
        EXPECT_DOUBLE_EQ(got.maxHeight, row.expected.maxHeight);
    }
}

// ---- the screen ----

class BoardScreenTest : public Board {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the steps after it read the clock and the business
        // id it provides and replace that clock.
        Board::SetUp();
        screens.emplace();
        // The screen's clock runs the board's timers; it reads the workflow clock's day.
        screens->clock().setNow(clock->now());
        // The pointer shares ownership with an empty one, so it owns nothing and never deletes the
        // clock, which belongs to the screen fixture. It is valid only as long as that fixture
        // exists. From here on a test that reads or sets the clock acts on the screen's timers
        // too.
        clock = std::shared_ptr<fw::VirtualClock>(std::shared_ptr<fw::VirtualClock>{}, &screens->clock());
        // A shown screen's ready step reads the session's default profile: a business one here.
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = businessId;
        business.businessType = QStringLiteral("RESTAURANT");
        SharedPrefQuery::setBusinessAsDefault(business);
    }
    void TearDown() override
    {
        // Widgets go before the fixture that shows them.
        view.reset();
        screens.reset();
        // One test turns the dark theme on. Putting the light one back here, and not at the end of
        // that test, also covers a run that stopped at a failed assertion.
        installed_theme::apply(false);
        Board::TearDown();
    }
    std::optional<testsupport::ScreenFixture> screens;
    std::unique_ptr<QWidget> view;
};

TEST_F(BoardScreenTest, TheBoardListsFiltersOpensAndLooksRightInLightAndDark)
{
    serve(300);
    auto web = std::make_shared<OrderWorkflowWebController>(screen, navigation);
    web->start();
    QWidget* page = screens->showPage([&] { return new OrderWorkflowWebView(web); });
    ASSERT_NE(page, nullptr);
    // The board loads once it shows.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            // The screen is settled within the wait itself, so that the work which loads the board
            // goes on between two looks at it.
            screens->settle();
            return !web->isLoading.value() && web->workflowFilteredViewItems.size() == 300u;
        },
        std::chrono::seconds(60)))
        << web->isLoading.value() << " " << web->workflowFilteredViewItems.size() << " " << backend.requests().size();
    screens->settle();
    auto* table = dynamic_cast<grid::DataTableArea*>(screens->find<QWidget>(QStringLiteral("orderWorkflowTable")));
    ASSERT_NE(table, nullptr);
    // The table holds one page of ten rows, although 300 orders are listed.
    EXPECT_EQ(table->model()->rowCount(), 10);
    EXPECT_NE(screens->find<QWidget>(QStringLiteral("orderWorkflowDetailPlaceholder")), nullptr);
    auto* accepted = screens->find<QPushButton>(QStringLiteral("statusTile_ACCEPTED"));
    ASSERT_NE(accepted, nullptr);
    // The count on the tile covers all the listed orders and not just the page: a third of 300.
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("statusTile_ACCEPTEDLabel"))->text(), QStringLiteral("Accepted (100)"));
    // A status without orders shows its bare name, one with orders its count.
    int emptyTiles = 0;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        // Tile labels are recognised by the start and the end of their object names; other labels
        // on the page are passed over.
        if (!label->objectName().startsWith(QStringLiteral("statusTile_"))
            || !label->objectName().endsWith(QStringLiteral("Label")))
            continue;
        EXPECT_FALSE(label->text().endsWith(QStringLiteral(" (0)"))) << label->text().toStdString();
        // A label ending in a bracket has a count, so the others are the tiles without orders. At
        // least one has to exist, or the check for "(0)" would have had no such tile to look at.
        emptyTiles += label->text().endsWith(u')') ? 0 : 1;
    }
    EXPECT_GE(emptyTiles, 1);
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("statusTile_PACKAGING_COMPLETEDLabel"))->text(),
              QStringLiteral("Packaging Completed"));
    screens->screenshot(QStringLiteral("order_board_light"));

    screens->click(QStringLiteral("statusTile_ACCEPTED"));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return web->workflowFilteredViewItems.size() == 100u;
    }));
    // Opened here so that the choice of a delivery type further down has an open order to close.
    ASSERT_TRUE(testsupport::await(web->onClick(web->workflowListingPagedViewItems[0])));
    screens->settle();
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("orderWorkflowSummaryTitle"))->text(), web->selectedOrderTitle.value());

    // The options: a card under the button, its right edge on the button's, with the delivery
    // types and their counts, the tab settings and the period.
    screens->click(QStringLiteral("orderWorkflowOptions"));
    auto* card = screens->find<QWidget>(QStringLiteral("orderWorkflowOptionsDialog"));
    ASSERT_NE(card, nullptr);
    QWidget* button = screens->find<QWidget>(QStringLiteral("orderWorkflowOptions"));
    // Button and card have different parents, so both are mapped to the window before they are
    // compared.
    const QRect buttonBox(button->mapTo(screens->window(), QPoint(0, 0)), button->size());
    const QRect cardBox(card->mapTo(screens->window(), QPoint(0, 0)), card->size());
    // The right edge is worked out as left plus width, because QRect::right() is one less than
    // that. One pixel is allowed for rounding the scaled sizes.
    EXPECT_NEAR(cardBox.left() + cardBox.width(), buttonBox.left() + buttonBox.width(), 1);
    EXPECT_NEAR(cardBox.top(), buttonBox.top() + buttonBox.height() + customSizeScaler(6), 1);
    EXPECT_NEAR(cardBox.width(), std::min(customSizeScaler(420), screens->window()->width() - customSizeScaler(32)), 1);
    EXPECT_NE(screens->find<QWidget>(QStringLiteral("tabsSettingRow")), nullptr); // an owner may change the tabs
    for (const TabStatus& tab : web->topTabs()) {
        auto* title = screens->find<QLabel>(QStringLiteral("deliveryOption_") + tab.value + QStringLiteral("Title"));
        ASSERT_NE(title, nullptr) << tab.value.toStdString();
        // "Accepted" is still selected, and the accepted orders served here are all dine-in. The
        // delivery types nevertheless show 100 each and 300 for "All", so these counts do not
        // depend on the selected status.
        const int orders = tab.value == OrderWorkflowWebController::kAll ? 300 : 100;
        EXPECT_EQ(title->text(), QStringLiteral("%1 (%2)").arg(tab.resId).arg(orders));
    }
    screens->screenshot(QStringLiteral("order_board_options"));
    // The period opens as a list under its selector; a choice reloads the listing and closes the
    // list, and the card stays.
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("periodSelectorValue"))->text(), QStringLiteral("Today"));
    EXPECT_EQ(page->window()->findChild<QWidget*>(QStringLiteral("period_ONE_WEEK")), nullptr); // the list starts closed
    screens->click(QStringLiteral("periodSelector"));
    // Taken before the choice is clicked, so that any read counted beyond it was caused by the new
    // period.
    const size_t readsBefore = backend.requestsTo("GET", "/api/v1/pos/orders").size();
    screens->click(QStringLiteral("period_ONE_WEEK"));
    EXPECT_EQ(web->selectedDateFilter.value(), QStringLiteral("ONE_WEEK"));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return backend.requestsTo("GET", "/api/v1/pos/orders").size() > readsBefore && !web->isLoading.value();
    }));
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("periodSelectorValue"))->text(), QStringLiteral("1 Week"));
    // The options of a closed list may still exist as widgets; what matters is that none of them
    // is visible.
    for (QWidget* option : page->window()->findChildren<QWidget*>(QStringLiteral("period_TODAY")))
        EXPECT_FALSE(option->isVisible());
    screens->click(QStringLiteral("deliveryOption_TAKE_AWAY"));
    ASSERT_TRUE(web->selectedOfflineTopTab.has_value());
    EXPECT_EQ(web->selectedOfflineTopTab->value, QStringLiteral("TAKE_AWAY"));
    EXPECT_TRUE(web->selectedOrderTitle.value().isEmpty()); // a new delivery type closes the open order
    EXPECT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        const auto* left = page->window()->findChild<QWidget*>(QStringLiteral("orderWorkflowOptionsDialog"));
        // The card counts as closed when it is gone or merely hidden, so the check does not depend
        // on when the widget is deleted.
        return !left || !left->isVisibleTo(page->window());
    })); // and the card

    installed_theme::apply(true);
    screens->settle();
    screens->screenshot(QStringLiteral("order_board_dark"));
}

TEST_F(BoardScreenTest, TheOrderTypeColumnReadsInFullInTheWindowOf1280By800)
{
    serve(30);
    auto web = std::make_shared<OrderWorkflowWebController>(screen, navigation);
    web->start();
    QWidget* page = screens->showPage([&] { return new OrderWorkflowWebView(web); });
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screens->settle();
            return !web->isLoading.value() && web->workflowFilteredViewItems.size() == 30u;
        },
        std::chrono::seconds(60)));
    screens->settle();
    auto* table = dynamic_cast<grid::DataTableArea*>(screens->find<QWidget>(QStringLiteral("orderWorkflowTable")));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 10);
    constexpr int kOrderType = 4;
    ASSERT_EQ(table->model()->headerData(kOrderType, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Order Type"));
    // What the header and the cells leave for their text: the part of the column inside the
    // pane, less their side insets, drawn in the fonts they paint with.
    auto* view = table->table();
    // Past the room the table scrolls sideways: the column is read once scrolled into view.
    const int pastTheRoom =
        view->columnViewportPosition(kOrderType) + view->columnWidth(kOrderType) - view->viewport()->width();
    if (pastTheRoom > 0) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + pastTheRoom);
        screens->settle();
    }
    // The column is cut to the viewport on both sides, since a part scrolled out of view offers no
    // room for text. An inset of 12 on each side, scaled, is then taken off.
    const int left = std::max(0, view->columnViewportPosition(kOrderType));
    const int right =
        std::min(view->columnViewportPosition(kOrderType) + view->columnWidth(kOrderType), view->viewport()->width());
    const qreal room = right - left - 2 * customSizeScaler(12);
    const auto readsInFull = [&](const QString& text, const QFont& font) {
        // Qt returns the text unchanged when it fits and puts an ellipsis in it when it does not,
        // so equality means that nothing is cut.
        return QFontMetricsF(font).elidedText(text, Qt::ElideRight, room) == text;
    };
    // The header whole on its lines (two where the band holds two, its words whole).
    const QStringList headerLines = grid::headerLabelLines(QStringLiteral("Order Type"), room, 2);
    EXPECT_FALSE(headerLines.isEmpty()) << room;
    for (const QString& line : headerLines)
        EXPECT_TRUE(readsInFull(line, grid::headerLabelFont())) << line.toStdString() << " in " << room;
    std::set<QString> labels;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        const QString label = table->model()->index(r, kOrderType).data(Qt::DisplayRole).toString();
        labels.insert(label);
        EXPECT_TRUE(readsInFull(label, grid::TableLook{}.font(14, 500))) << label.toStdString() << " in " << room;
    }
    // The first page holds orders 30 down to 21, which cover all three remainders of n % 3. Each
    // delivery type has therefore been measured at least once.
    EXPECT_EQ(labels, (std::set<QString>{QStringLiteral("Dine-in"), QStringLiteral("Take Away"), QStringLiteral("Delivery")}));
    // Seven columns, none hidden, each at least the larger of its design width and its share of
    // the room, in the order the board gives; past the room the table scrolls sideways to the
    // last one. The number, time, amount and status are drawn whole (the status pill wraps).
    const auto* cells = dynamic_cast<const grid::GridCellDelegate*>(view->itemDelegate());
    ASSERT_NE(cells, nullptr);
    // The base is a column's design width before scaling. The columns marked whole are also
    // checked cell by cell; the other three may shorten a long text and are checked for width
    // alone.
    const struct {
        const char* name;
        qreal base;
        bool whole;
    } expected[] = {{"orderNo", 104, true},    {"dateTime", 220, true}, {"amount", 110, true},  {"status", 130, true},
                    {"orderType", 110, false}, {"tableRef", 120, false}, {"customer", 160, false}};
    ASSERT_EQ(table->model()->columnCount(), 7);
    int total = 0;
    for (int c = 0; c < 7; ++c) {
        const grid::GridColumn& column = view->gridColumns()[size_t(c)];
        SCOPED_TRACE(column.columnName.toStdString());
        EXPECT_EQ(column.columnName, QString::fromLatin1(expected[c].name));
        EXPECT_FALSE(view->horizontalHeader()->isSectionHidden(c));
        // The scaled width is cut to whole pixels and one more is allowed, so rounding alone does
        // not fail a column.
        EXPECT_GE(view->columnWidth(c), int(customSizeScaler(expected[c].base)) - 1);
        total += view->columnWidth(c);
        if (!expected[c].whole)
            continue;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            // The cell is read from the model, and the delegate that paints it is asked whether it
            // would cut the text at the present column width. The answer thus follows the real
            // drawing rules and not a second measurement kept here.
            const std::optional<grid::GridCell> cell = grid::gridCellAt(table->model()->index(r, c));
            ASSERT_TRUE(cell.has_value());
            EXPECT_FALSE(cells->cutsText(*cell, view->columnWidth(c))) << grid::GridCellDelegate::cellText(*cell).toStdString();
        }
    }
    const int viewportWidth = view->viewport()->width();
    // Which branch runs depends on the scaled widths. Columns wider than the room must be
    // reachable by scrolling, with the last one ending inside the viewport; otherwise they have to
    // fill the room without a gap. Both allow one pixel for rounding.
    if (total > viewportWidth + 1) {
        EXPECT_GE(view->horizontalScrollBar()->maximum(), total - viewportWidth - 1) << "wider than the room, the table scrolls";
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        screens->settle();
        EXPECT_LE(view->columnViewportPosition(6) + view->columnWidth(6), viewportWidth + 1) << "the last column is reached";
        // Scrolled back to the start, so the screenshot shows the table from its first column.
        view->horizontalScrollBar()->setValue(0);
        screens->settle();
    } else {
        EXPECT_GE(total, viewportWidth - 1) << "narrower than the room, the columns stretch to fill it";
    }
    screens->screenshot(QStringLiteral("order_board_order_type_1280"));
}

TEST_F(BoardScreenTest, TheTabSettingsScreenHidesAStatusWithOneTap)
{
    auto dialogs = std::make_shared<AnsweringDialogs>();
    auto settings = std::make_shared<ChangeSecondLevelTabsController>(dialogs, [] {});
    settings->start();
    // Loaded before the view is built, so the toggle that is clicked below is there once the page
    // has settled.
    settings->load();
    QWidget* page = screens->showPage([&] { return new ChangeSecondLevelTabsView(settings, {}); });
    ASSERT_NE(page, nullptr);
    screens->settle();
    screens->click(QStringLiteral("tabsToggle_TAKE_AWAY_REFUNDED"));
    screens->settle();
    // Reads the choice from the controller's own tabs, as nothing is saved in this test. The
    // result has to be a stored false: a status that is missing would give no value and fail as
    // well.
    EXPECT_EQ(choiceOf(settings->orderTabs.value().get(), "OFFLINE", QStringLiteral("TAKE_AWAY"), QStringLiteral("REFUNDED")),
              false);
    screens->screenshot(QStringLiteral("order_tabs_setting"));
}

} // namespace workflowtest

namespace workflowtest {

TEST_F(BoardScreenTest, ThePaymentSheetSwitchesMethodsAndCancelLeavesTheOrder)
{
    screen->granted.insert(QStringLiteral("ORDERS_CHANGE_PAYMENT_METHOD"));
    // Answers the read of the linked users with an empty list, so the sheet can open without any
    // user to offer.
    backend.on("GET", "/api/v1/checkout/workflow-users",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
    Order order = Order::empty();
    order.id = QStringLiteral("ord7");
    order.serialNo = 57;
    order.senderInfo.id = businessId;
    order.receiverInfo.name = QStringLiteral("Noor Ahmed");
    order.receiverInfo.phoneNo = QStringLiteral("0300 1234567");
    order.deliveryType = QStringLiteral("HOME_DELIVERY");
    order.paymentMethod = QStringLiteral("CASH");
    order.cart.taxType = QStringLiteral("S");
    order.cart.salesTaxOnCash = Decimal::fromInt(5);
    order.cart.taxOnCardOrBankTransfer = Decimal::fromInt(16);
    order.cart.deliveryCharges = 150;
    // Name, unit price and quantity: the lines come to 1450 + 480 + 560 = 2490 before delivery and
    // tax.
    for (const auto& [name, price, quantity] : std::vector<std::tuple<const char*, int, int>>{
             {"Chicken Karahi", 1450, 1}, {"Garlic Naan", 120, 4}, {"Mint Lemonade", 280, 2}}) {
        Product line;
        line.id = QString::fromUtf8(name);
        line.productName = QString::fromUtf8(name);
        line.sellingPrice = price;
        line.selectedQuantity.set(quantity);
        order.cart.productsList.push_back(line);
    }
    // Two levels with separate meanings: the outer value is set once the sheet has returned, and
    // the inner one holds its result if there is one. This tells a sheet still open from one that
    // was cancelled.
    std::optional<std::optional<jsonio::JsonMap>> outcome;
    // What the coroutine needs comes in as parameters, which are kept in its own frame while the
    // sheet waits for the user; the lambda captures nothing. The outcome is passed by pointer and
    // has to outlive the sheet.
    auto shown = [](std::shared_ptr<OrderWorkflowScreenPort> port, Order o,
                    std::optional<std::optional<jsonio::JsonMap>>* out) -> QCoro::Task<void> {
        *out = co_await DeliveredCpmPopupUtil::show(std::move(port), std::move(o));
    };
    fw::spawn(shown(screen, order, &outcome));
    screens->settle();
    QWidget* sheet = screens->find<QWidget>(QStringLiteral("deliveredCpmSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(screens->find<QWidget>(QStringLiteral("cpmReceiptImages"))->isVisible());
    // The sheet is as tall as what it shows, up to 88 % of the window (its body scrolls past
    // that): no room kept for a section that is not there.
    const auto fitted = [&] { return std::min(sheet->sizeHint().height(), sheet->parentWidget()->height() * 88 / 100); };
    // The height and the wanted height for cash are kept, to be compared with the card's sheet and
    // again after the return to cash.
    const int cashHeight = sheet->height();
    const int cashHint = sheet->sizeHint().height();
    EXPECT_EQ(cashHeight, fitted());
    const auto amounts = [&] {
        // The amounts widget is looked up at each call and not remembered, so the lines are those
        // on show after a change of method.
        return testsupport::amountLines(screens->find<QWidget>(QStringLiteral("cpmAmounts"))).join(u'\n');
    };
    // The amounts end with the total: no row of money handed over or given back.
    EXPECT_TRUE(amounts().section(u'\n', -1).startsWith(QStringLiteral("Total: "))) << amounts().toStdString();
    EXPECT_FALSE(amounts().contains(QStringLiteral("Paid:"))) << amounts().toStdString();
    screens->screenshot(QStringLiteral("delivered_payment_sheet_cash"));
    screens->click(QStringLiteral("cpmChip_CREDIT_CARD"));
    screens->settle();
    // Paid by card now: the amounts still end with the total.
    EXPECT_TRUE(amounts().section(u'\n', -1).startsWith(QStringLiteral("Total: "))) << amounts().toStdString();
    EXPECT_TRUE(screens->find<QWidget>(QStringLiteral("cpmReceiptImages"))->isVisible());
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("cpmReceiptTitle"))->text(), QStringLiteral("Receipt images (optional)"));
    // Shown once: a section drawn again leaves nothing of its earlier drawing on the sheet.
    const auto addTiles = sheet->findChildren<QWidget*>(QStringLiteral("cpmAddReceipt"));
    // Tiles of an earlier drawing may still be children of the sheet while hidden, so the visible
    // ones are counted and not all that are found.
    EXPECT_EQ(std::count_if(addTiles.begin(), addTiles.end(), [](QWidget* w) { return w->isVisible(); }), 1);
    // The receipt section makes the sheet ask for more height than it did for cash. It grows to
    // its new fitted height and has to stay centred in its parent, so a new size without a new
    // position would fail below.
    EXPECT_GT(sheet->sizeHint().height(), cashHint);
    EXPECT_EQ(sheet->height(), fitted());
    EXPECT_EQ(sheet->geometry().center().y(), sheet->parentWidget()->rect().center().y());
    screens->screenshot(QStringLiteral("delivered_payment_sheet"));
    screens->click(QStringLiteral("cpmChip_CASH"));
    screens->settle();
    // Back on cash the sheet shrinks to exactly its first height, which shows that the receipt
    // section leaves no room behind.
    EXPECT_EQ(sheet->height(), cashHeight);
    screens->click(QStringLiteral("cpmCancel"));
    screens->settle();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value()); // cancelled: no result, the caller's order untouched
}

} // namespace workflowtest
