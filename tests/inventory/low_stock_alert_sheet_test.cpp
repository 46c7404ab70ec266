// The dashboards' low-stock card and its detail sheet against the fake back end: who sees the
// card and what it says, the refresh on each return to the front while the card exists, and the
// sheet's pages (cells, page change, a late page, empty, failure).
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/modules/inventory/widgets/low_stock_alert_banner.h"
#include "app/modules/inventory/widgets/low_stock_alert_detail_sheet.h"
#include "app/theme/theme_state.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"
#include "support/program_probes.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <future>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// SetUp gives this configuration to the business, so a test starts with alerts on unless it sets
// something else. The other string has the flag off and is used by one row of the card test.
constexpr const char* kLowStockAlertsOn = R"({"inventoryEnabled":true,"profile":"standard","modules":{"lowStockAlerts":true}})";
constexpr const char* kLowStockAlertsOff = R"({"inventoryEnabled":true,"profile":"basic","modules":{"lowStockAlerts":false}})";
constexpr const char* kTableRowsPath = "/api/v1/inventory-reads/inventory-table-rows";

// A page of stock-alert rows: `count` products named after the page, with the paging block.
std::string lowStockPage(int page, int count, int total, int totalPages)
{
    // Ids carry the page and the index, so a test can tell which reply is on display: row 0 of
    // page 3 is "p3_0". The quantity equals the index against a threshold of 5, so item 0 has none
    // left and item 5 sits exactly at its threshold.
    boost::json::array rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(boost::json::object{{"productId", "p" + std::to_string(page) + "_" + std::to_string(i)},
                                           {"productName", "Page " + std::to_string(page) + " item " + std::to_string(i)},
                                           {"totalQuantity", i},
                                           {"lowInventoryAlert", 5}});
    // The paging block is independent of the rows built above: limit stays 10 whatever the request
    // asked for, and total and totalPages are the caller's to keep consistent with count.
    return invtest::envelope(boost::json::serialize(boost::json::object{
        {"Rows", rows}, {"Meta", {{"page", page}, {"limit", 10}, {"total", total}, {"totalPages", totalPages}}}}));
}

class LowStockAlertTest : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        // The configuration must be on business before it is handed to the session. Tests that
        // assign business to the session again get alerts switched on with it.
        business.inventoryConfig = boost::json::parse(kLowStockAlertsOn).as_object();
        session->business = business;
    }
    void TearDown() override
    {
        // The theme state is one instance for the whole process, and the screenshot test ends in
        // dark mode. Without this reset the dark theme would carry over into whatever test runs
        // next.
        ThemeState::instance().setMode(ThemeMode::Light);
        InventoryFixture::TearDown();
    }
    // Counts what the back end has received so far in the test, so expectations on it are running
    // totals, not increments.
    size_t summaryRequests()
    {
        return RemoteFixture::backend.requestsTo("GET", "/api/v1/inventory-reads/low-stock-summary").size();
    }
    // Writes the service's values directly, with no request involved. The loaded flag goes last,
    // so whatever reacts to it finds all three counts in place; 3 low and 1 out give a total of 4.
    static void setCounts(LowStockAlertService& s, int64_t low, int64_t out)
    {
        s.lowStockCount.set(low);
        s.outOfStockCount.set(out);
        s.totalAlertCount.set(low + out);
        s.hasSummary.set(true);
    }
};

// Separates two questions: eligible() depends on the service, the role and the configuration,
// while showsCard() also needs a loaded summary with something to report. The rows "nothing loaded
// yet" and "no alerts" are therefore eligible but have no card.
TEST_F(LowStockAlertTest, TheCardShowsOnlyWhereAllowedAndFollowsTheService)
{
    struct Row {
        const char* name;
        bool service;
        const char* role;
        const char* config;
        // When false, setCounts is skipped and the row's low and out numbers never reach the
        // service.
        bool summary;
        int64_t low, out;
        bool eligible;
        const char* title; // nullptr: no card
        const char* message;
    };
    // The first three rows carry counts that would show a card, 2 low and 0 out, and each breaks
    // one condition, so a missing card can be put down to that condition. One product out of stock
    // is enough to change both the title and the wording of the message.
    const Row rows[] = {
        {"no service", false, "SUPER_ADMIN", kLowStockAlertsOn, true, 2, 0, false, nullptr, ""},
        {"order taker", true, "ORDER_TAKER", kLowStockAlertsOn, true, 2, 0, false, nullptr, ""},
        {"alerts off for the business", true, "SUPER_ADMIN", kLowStockAlertsOff, true, 2, 0, false, nullptr, ""},
        {"nothing loaded yet", true, "SUPER_ADMIN", kLowStockAlertsOn, false, 2, 0, true, nullptr, ""},
        {"no alerts", true, "CASHIER", kLowStockAlertsOn, true, 0, 0, true, nullptr, ""},
        {"low only", true, "CASHIER", kLowStockAlertsOn, true, 2, 0, true, "Low stock alert",
         "2 products are below their low stock thresholds."},
        {"one out of stock", true, "SUPER_ADMIN", kLowStockAlertsOn, true, 3, 1, true, "Inventory stock alert",
         "3 low stock \xC2\xB7 1 out of stock \xE2\x80\x94 review inventory levels."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto service = std::make_shared<LowStockAlertService>();
        if (r.summary)
            setCounts(*service, r.low, r.out);
        // Drops the registration left by the previous row. The registry outlives the loop's own
        // shared pointer, so a row without a service would otherwise depend on what ran before it.
        fw::Registry::instance().remove<LowStockAlertService>({}, fw::Registry::RemoveMode::Force);
        if (r.service)
            fw::Registry::instance().put<LowStockAlertService>(service);
        session->user->role = QString::fromLatin1(r.role);
        session->business->inventoryConfig = boost::json::parse(r.config).as_object();

        // Declared after the service, so at the end of a round the holder and its child banner are
        // destroyed while the service is still alive.
        QWidget holder;
        auto* banner = new DashboardLowStockAlertBanner(&holder);
        EXPECT_EQ(banner->eligible(), r.eligible);
        EXPECT_EQ(banner->showsCard(), r.title != nullptr);
        // The holder is never shown, so isVisible() would be false for every row. isHidden()
        // reports the banner's own state instead.
        EXPECT_EQ(banner->isHidden(), r.title == nullptr);
        if (r.title) {
            EXPECT_EQ(banner->findChild<QLabel*>(QStringLiteral("lowStockAlertTitle"))->text(), QString::fromUtf8(r.title));
            EXPECT_EQ(banner->findChild<QLabel*>(QStringLiteral("lowStockAlertMessage"))->text(), QString::fromUtf8(r.message));
            EXPECT_EQ(banner->findChild<QPushButton*>(QStringLiteral("lowStockAlertViewDetails"))->text(),
                      QStringLiteral("View details"));
        }
        if (!r.eligible)
            continue;
        // The card follows the service's values after it was built.
        setCounts(*service, 0, 4);
        // Checked straight after the counts change, with no event loop turn between. Zero low and
        // 4 out also shows that out-of-stock products alone bring up the card, and in the "low
        // only" row the title has to change in place.
        EXPECT_TRUE(banner->showsCard());
        EXPECT_FALSE(banner->isHidden());
        EXPECT_EQ(banner->findChild<QLabel*>(QStringLiteral("lowStockAlertTitle"))->text(),
                  QStringLiteral("Inventory stock alert"));
        service->clear();
        EXPECT_FALSE(banner->showsCard());
        EXPECT_TRUE(banner->isHidden());
    }
    // The last row leaves its service registered; removing it keeps it from reaching later tests.
    fw::Registry::instance().remove<LowStockAlertService>({}, fw::Registry::RemoveMode::Force);
}

TEST_F(LowStockAlertTest, EachReturnToTheFrontRefreshesWhileTheCardExists)
{
    RemoteFixture::backend.on(
        "GET", "/api/v1/inventory-reads/low-stock-summary",
        ScriptedReply::json(200, invtest::envelope(R"({"lowStockCount":1,"outOfStockCount":0,"totalAlertCount":1})")));
    testsupport::Registered<LowStockAlertService> service;
    // Emits the application's signal directly, so the test does not depend on the desktop really
    // moving focus between windows.
    const auto leaveAndReturn = [] {
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    };
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    auto holder = std::make_unique<QWidget>();
    // No pointer is kept because the holder owns the banner; resetting the holder further down is
    // what destroys it.
    new DashboardLowStockAlertBanner(holder.get());
    EXPECT_FALSE(LowStockAlertServiceProbe::isFetching(*service, QStringLiteral("b1"))); // building asks nothing by itself

    // Two rounds show that the refresh is repeated and not a one-time event. The fetch is already
    // marked as running when the signal returns, and each round waits for it to end so that the
    // next return does not overlap it. The running total is then 1 after the first round and 2
    // after the second.
    for (size_t round = 1; round <= 2; ++round) {
        leaveAndReturn();
        EXPECT_TRUE(LowStockAlertServiceProbe::isFetching(*service, QStringLiteral("b1"))) << round;
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return !LowStockAlertServiceProbe::isFetching(*service, QStringLiteral("b1")); }));
        EXPECT_EQ(summaryRequests(), round);
    }
    // Going to the back, or staying in front, asks nothing.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationHidden);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(LowStockAlertServiceProbe::isFetching(*service, QStringLiteral("b1")));
    // The scripted count of 1 has reached the service and is still there after the application
    // went to the back.
    EXPECT_TRUE(service->shouldShowAlerts());

    holder.reset(); // the card is gone: returns ask nothing more
    leaveAndReturn();
    EXPECT_FALSE(LowStockAlertServiceProbe::isFetching(*service, QStringLiteral("b1")));
    // Leaves time for a stray request to arrive, since counting at once could miss one still on
    // its way.
    settle();
    EXPECT_EQ(summaryRequests(), 2u);
}

// Builds the grid source straight from data, with no request or widget. The first product lacks a
// name and a threshold, the second has both, so fallbacks and plain values are checked side by
// side.
TEST_F(LowStockAlertTest, CellsShowStockThresholdAndStatus)
{
    InventoryInfoData noThreshold;
    noThreshold.productId = QStringLiteral("p9");
    noThreshold.totalQuantity = 0;
    // A threshold of -1 is displayed as a dash and not as a number. The product still reads "Out
    // of Stock", because a quantity of 0 decides that without a threshold.
    noThreshold.lowInventoryAlert = -1;
    InventoryInfoData low;
    low.productId = QStringLiteral("p1");
    low.productName = QStringLiteral("Basmati rice");
    low.productUnitCode = QStringLiteral("kg");
    low.totalQuantity = 3;
    low.lowInventoryAlert = 5;
    LowStockAlertDataGridSource source({noThreshold, low});
    ASSERT_EQ(source.rowCount(), 2);
    // std::get throws if the cell holds another kind of content, so these helpers check the cell's
    // type as well as its text. They address columns by position, with the status in column 3.
    const auto text = [&](int row, size_t cell) { return std::get<grid::TextCell>(source.rowAt(row).cells[cell].content).text; };
    const auto status = [&](int row) { return std::get<grid::StatusCell>(source.rowAt(row).cells[3].content).label; };
    EXPECT_EQ(text(0, 0), QStringLiteral("p9")); // no name: the id
    EXPECT_EQ(text(0, 1), QStringLiteral("0"));
    EXPECT_EQ(text(0, 2), QStringLiteral("—"));
    EXPECT_EQ(status(0), QStringLiteral("Out of Stock"));
    EXPECT_EQ(text(1, 0), QStringLiteral("Basmati rice"));
    EXPECT_EQ(text(1, 1), QStringLiteral("3")); // a unit the configuration does not name leaves no blank
    EXPECT_EQ(text(1, 2), QStringLiteral("5"));
    // The expected label comes from the shared status rule for 3 in stock against a threshold of
    // 5, so the test follows that rule if its wording changes.
    EXPECT_EQ(status(1), InventoryStockStatusUtil::viewFor(3, 5).label);
    std::vector<QString> keys;
    for (const auto& c : source.rowAt(1).cells)
        keys.push_back(c.columnName);
    EXPECT_EQ(keys, (std::vector<QString>{"productName", "stock", "threshold", "status"}));
}

TEST_F(LowStockAlertTest, TheSheetPagesAndALatePageNeverReplacesANewerOne)
{
    // Page 2's reply blocks on this future until the test releases it. The handler captures its
    // own copy of the shared future, which can be waited on more than once. If an assertion ends
    // the test early, destroying the promise also makes the future ready, so the wait does not
    // last forever.
    std::promise<void> releasePage2;
    std::shared_future<void> page2Released = releasePage2.get_future().share();
    RemoteFixture::backend.onRequest("GET", kTableRowsPath, [page2Released](const testsupport::RecordedRequest& r) {
        const int page = invtest::pageOf(r);
        if (page == 2)
            page2Released.wait(); // held until the test lets it go, after page 3 arrived
        // Pages of 10, 10 and 4 rows add up to the total of 24 over 3 pages. The differing size of
        // page 3 makes it recognisable by its row count.
        return ScriptedReply::json(200, lowStockPage(page, page == 3 ? 4 : 10, 24, 3));
    });
    // Constructing the body is enough to load the first page; nothing else is called before the
    // wait.
    LowStockAlertDetailBody body;
    ASSERT_TRUE(testsupport::waitUntil([&] { return !body.loading.value(); }));
    ASSERT_EQ(body.rows.value().size(), 10u);
    EXPECT_EQ(body.subtitle(), QStringLiteral("24 products need attention"));
    EXPECT_EQ(body.totalPages(), 3);
    const auto first = RemoteFixture::backend.requestsTo("GET", kTableRowsPath);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].target.find("stockFilter=STOCK_ALERTS"), std::string::npos);
    EXPECT_NE(first[0].target.find("businessId=b1"), std::string::npos);
    EXPECT_NE(first[0].target.find("limit=10"), std::string::npos);

    // The body counts pages from 0 and the server from 1, so setting 1 asks for page 2 and setting
    // 2 asks for page 3.
    body.page.set(1); // page 2 is held by the server
    // Page 2's request must have reached the server before page 3 is chosen; otherwise there might
    // be no late reply to test.
    ASSERT_TRUE(testsupport::waitUntil([&] { return RemoteFixture::backend.requestsTo("GET", kTableRowsPath).size() == 2; }));
    EXPECT_TRUE(body.pager()->isLoading());
    body.page.set(2);
    // Loading ends with page 3's answer although page 2 is still outstanding, so the older request
    // does not keep the sheet busy.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !body.loading.value(); }));
    ASSERT_EQ(body.rows.value().size(), 4u);
    EXPECT_EQ(body.rows.value()[0].productId, QStringLiteral("p3_0"));
    releasePage2.set_value();
    // Gives the released reply time to arrive and any queued events a chance to run. Had it been
    // applied, the first row would now be "p2_0".
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(body.rows.value()[0].productId, QStringLiteral("p3_0"));
    EXPECT_EQ(body.page.value(), 2);

    // The same page size does nothing; another one reloads from the first page.
    body.setRowsPerPage(10);
    EXPECT_FALSE(body.loading.value());
    body.setRowsPerPage(25);
    EXPECT_EQ(body.page.value(), 0);
    // The reload may not have started when the call returns: wait for its request to arrive and
    // its answer to be shown, not only for the sheet to be idle.
    std::vector<int> pagesAt25;
    // Polled repeatedly, so the list is rebuilt from scratch each time; without the clear, one
    // request would be counted once per poll.
    const auto readPagesAt25 = [&] {
        pagesAt25.clear();
        for (const auto& sent : RemoteFixture::backend.requestsTo("GET", kTableRowsPath))
            if (sent.target.find("limit=25") != std::string::npos)
                pagesAt25.push_back(invtest::pageOf(sent));
        return !pagesAt25.empty() && !body.loading.value();
    };
    ASSERT_TRUE(testsupport::waitUntil(readPagesAt25));
    // Exactly one request, for the server's page 1. A list such as {3, 1} would mean the new size
    // had first been asked for with the old page.
    EXPECT_EQ(pagesAt25, std::vector<int>{1});
}

// A new body is built for each row, so no state of an earlier sheet leaks into the next. The
// general subtitle stays in all four cases, since none of them supplies a total above zero.
TEST_F(LowStockAlertTest, EmptyFailedAndNoBusinessSheets)
{
    struct Row {
        const char* name;
        bool business;
        int status;
        // Null where the text is not used: the failing row has its own error reply, and the row
        // without a business sends no request.
        const char* reply;
        bool empty;  // "No alerts"
        bool failed; // the error's own words in the table's place
        int totalPages;
        const char* subtitle;
    };
    // Rows without a paging block still count as one page, while an empty, failed or never
    // requested list has 0 pages.
    const Row rows[] = {
        {"nothing below threshold", true, 200, R"({"Rows":[],"Meta":{"page":1,"limit":10,"total":0,"totalPages":0}})", true,
         false, 0, "Products below threshold or out of stock"},
        {"rows without paging data", true, 200, R"({"Rows":[{"productId":"p1","productName":"Salt","totalQuantity":1}]})", false,
         false, 1, "Products below threshold or out of stock"},
        {"server down", true, 500, nullptr, false, true, 0, "Products below threshold or out of stock"},
        {"no default business", false, 200, nullptr, true, false, 0, "Products below threshold or out of stock"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RemoteFixture::backend.on(
            "GET", kTableRowsPath,
            r.status == 200 ? ScriptedReply::json(200, invtest::envelope(r.reply ? r.reply : "{}"))
                            : ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER_ERROR","message":"down"}})"));
        if (r.business)
            session->business = business;
        else
            session->business.reset();
        // The back end's record grows across the rows, so each row compares against the count
        // taken before its own body was built.
        const size_t before = RemoteFixture::backend.requestsTo("GET", kTableRowsPath).size();
        auto* body = new LowStockAlertDetailBody;
        std::unique_ptr<QWidget> owner(body);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !body->loading.value(); }));
        body->resize(900, 600);
        settle();
        // The body itself is never shown, so isVisibleTo asks whether the child would be visible
        // if it were. The empty view counts only when the table is displayed, which keeps the
        // failure case from passing as "no alerts".
        EXPECT_EQ(body->table()->isVisibleTo(body) && grid::DataTableAreaProbe::showsEmptyView(*body->table()), r.empty);
        EXPECT_EQ(body->findChild<QWidget*>(QStringLiteral("lowStockSheetError"))->isVisibleTo(body), r.failed);
        // The label exists in every case and is simply blank without a failure. On a failure it
        // shows the message from the server's error block, "down", not the code.
        EXPECT_EQ(body->findChild<QLabel*>(QStringLiteral("lowStockSheetErrorText"))->text(),
                  r.failed ? QStringLiteral("down") : QString());
        EXPECT_EQ(body->findChild<QPushButton*>(QStringLiteral("lowStockSheetRetry")), nullptr);
        EXPECT_EQ(body->totalPages(), r.totalPages);
        EXPECT_EQ(body->subtitle(), QString::fromUtf8(r.subtitle));
        // Without a business the sheet must settle as empty without asking the server at all.
        EXPECT_EQ(RemoteFixture::backend.requestsTo("GET", kTableRowsPath).size(), before + (r.business ? 1 : 0));
    }
}

TEST_F(LowStockAlertTest, ScreenshotsOfTheSheet)
{
    // The four products mix low and empty stock, with and without a unit, and one has no
    // threshold, so a single picture covers the different cell forms.
    RemoteFixture::backend.on("GET", kTableRowsPath, ScriptedReply::json(200, invtest::envelope(R"({"Rows":[
        {"productId":"p1","productName":"Basmati rice","productUnitCode":"kg","totalQuantity":3,"lowInventoryAlert":5},
        {"productId":"p2","productName":"Mozzarella","productUnitCode":"kg","totalQuantity":0,"lowInventoryAlert":4},
        {"productId":"p3","productName":"Burger buns","totalQuantity":6,"lowInventoryAlert":12},
        {"productId":"p4","productName":"Cola cans","totalQuantity":0,"lowInventoryAlert":-1}],
        "Meta":{"page":1,"limit":10,"total":4,"totalPages":1}})")));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        // Shared ownership lets the coroutine write the flag safely even if a failed assertion
        // ends the test while the sheet is still open.
        auto closed = std::make_shared<bool>(false);
        // The flag goes in as an argument: a lambda's captures die before its coroutine ends.
        fw::spawn([](std::shared_ptr<bool> done) -> QCoro::Task<void> {
            // Resumes when the sheet has closed, so the flag set next tells the test that the
            // caller of show() got control back.
            co_await LowStockAlertDetailSheet::show();
            *done = true;
        }(closed));
        // Looks the body up afresh on each call and returns null when no sheet is visible, so no
        // pointer is kept across the closing of the sheet.
        const auto shownBody = [&]() -> LowStockAlertDetailBody* {
            // Without its own meta-object the body is told apart by its C++ type.
            for (auto* w : window()->findChildren<QWidget*>())
                if (auto* b = dynamic_cast<LowStockAlertDetailBody*>(w); b && b->isVisible())
                    return b;
            return nullptr;
        };
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shownBody() && !shownBody()->loading.value();
        }));
        settle(std::chrono::milliseconds(400));
        EXPECT_EQ(find<QLabel>(QStringLiteral("lowStockSheetSubtitle"))->text(), QStringLiteral("4 products need attention"));
        ASSERT_NE(shownBody(), nullptr);
        // The loading placeholder must be gone, or the picture would not show the rows.
        EXPECT_FALSE(grid::DataTableAreaProbe::showsSkeleton(*shownBody()->table()));
        screenshot(dark ? QStringLiteral("low_stock_sheet_dark") : QStringLiteral("low_stock_sheet_light"));
        click(QStringLiteral("lowStockSheetCancel"));
        settle(std::chrono::milliseconds(400));
        EXPECT_TRUE(*closed);
        // The sheet has to be gone before the next theme's round, whose search could otherwise
        // find this old body.
        EXPECT_EQ(shownBody(), nullptr);
    }
}

} // namespace
