// The inventory listing against the fake back end: a failed load is an error, never "no products";
// the desktop asks for a first product only when the
// business stocks nothing; a tab click replaces the filter the screen opened with; a page past the
// end of a shrunken list shows the last page; without a business nothing is asked of the back end.
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "inventory/inventory_fixture.h"
#include "support/answering_dialogs.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include "app/core/constants/routes.h"

#include <QtWidgets/QLabel>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// The message "down" is the text expected later both as the load error and as the toast.
const char* kDown = R"({"success":false,"error":{"code":"SERVER_ERROR","message":"down"}})";

class InventoryListingTest : public invtest::InventoryFixture {
protected:
    // The controller is closed and released while the fake back end still exists, so the base
    // teardown comes last. The null check covers a test that ends before open() was called.
    void TearDown() override
    {
        if (controller)
            controller->close();
        controller.reset();
        InventoryFixture::TearDown();
    }
    // Business and dialogs are read at the moment of the call, so a test must change either of
    // them first. The returned reference lasts only until the next open() or the teardown, because
    // the member is then replaced or cleared.
    InventoryListingController& open(QString filter = {},
                                     InventoryListingController::Layout layout = InventoryListingController::Layout::desktop)
    {
        controller = std::make_shared<InventoryListingController>(business, std::move(filter), dialogs, layout);
        return *controller;
    }
    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    std::shared_ptr<InventoryListingController> controller;
};

// There is no businessStockSkuTotal here, so the stocked count falls back to the total of 0, which
// is what brings up the question.
const char* kNoRows = R"({"Rows":[],"Meta":{"page":1,"limit":10,"total":0,"totalPages":0}})";
const QString kFirstProduct = QStringLiteral("We have not found any product, Add your first product?");

TEST_F(InventoryListingTest, AFailedLoadIsAnErrorNeverABusinessWithoutProducts)
{
    backend.on("GET", "/api/v1/inventory-reads/inventory-table-rows", ScriptedReply::json(500, kDown));
    // The catcher exists before the controller does, so no toast of the load can be missed.
    testsupport::CaughtToasts toasts;
    auto& c = open();
    EXPECT_TRUE(c.isLoading.value()); // the desktop opens loading
    await(c.refresh());
    EXPECT_FALSE(c.isLoading.value());
    EXPECT_EQ(c.loadError.value(), QStringLiteral("down"));
    // Comparing the whole list also proves that the failure was announced once and not repeated.
    EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("down")});
    // The failure said so itself: it is not a business without products.
    EXPECT_EQ(dialogs->asked, 0);

    // A load that works and finds nothing stocked is the one "no products" case.
    backend.on("GET", "/api/v1/inventory-reads/inventory-table-rows", ScriptedReply::json(200, invtest::envelope(kNoRows)));
    // Declining keeps this test to the question itself; what follows a yes is tested by
    // InventoryListingScreen at the end.
    dialogs->answer = false;
    await(c.refresh());
    // A load that succeeds must also clear the error left by the failed one.
    EXPECT_TRUE(c.loadError.value().isEmpty());
    // The same dialogs object served both loads, so a single message means that only the second
    // load asked.
    EXPECT_EQ(dialogs->messages, QStringList{kFirstProduct});
    EXPECT_EQ(dialogs->confirms, QStringList{QStringLiteral("Yes, Add")});
    // The listing asks for its rows alone.
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/inventory-reads/low-stock-summary").empty());
}

TEST_F(InventoryListingTest, TheDesktopAsksForAFirstProductOnlyWhenTheBusinessStocksNothing)
{
    using Layout = InventoryListingController::Layout;
    // The meta text is pasted into the reply as raw JSON, and stockSkuTotal is the count the
    // controller should read from it. A count sent as the text "2" is read as 2. A count of "many"
    // gives 0 even though the total is 5, so the total stands in only when the count is absent, as
    // in the row that expects 3.
    const struct {
        const char* name;
        const char* meta;
        const char* search;
        Layout layout;
        int stockSkuTotal;
        bool asked;
    } rows[] = {
        {"nothing stocked", R"({"total":0,"totalPages":0})", "", Layout::desktop, 0, true},
        {"a search that finds nothing", R"({"total":0,"totalPages":0})", "salt", Layout::desktop, 0, false},
        {"an empty tab of a stocked business", R"({"total":0,"totalPages":0,"businessStockSkuTotal":4})", "", Layout::desktop, 4,
         false},
        {"the count as text", R"({"total":0,"totalPages":0,"businessStockSkuTotal":"2"})", "", Layout::desktop, 2, false},
        {"the count unreadable", R"({"total":5,"totalPages":1,"businessStockSkuTotal":"many"})", "", Layout::desktop, 0, true},
        {"the page's total without the count", R"({"total":3,"totalPages":1})", "", Layout::desktop, 3, false},
        {"the phone never asks", R"({"total":0,"totalPages":0})", "", Layout::phone, 0, false},
    };
    for (const auto& r : rows) {
        // A new object per row starts the count of questions at zero, and it has to be in place
        // before open() passes it on.
        dialogs = std::make_shared<testsupport::AnsweringDialogs>();
        dialogs->answer = false;
        backend.on("GET", "/api/v1/inventory-reads/inventory-table-rows",
                   ScriptedReply::json(200, invtest::envelope(std::string(R"({"Rows":[],"Meta":)") + r.meta + "}")));
        auto& c = open({}, r.layout);
        // The search is set before the load, since it decides whether an empty result means an
        // empty business. With "salt" typed in, the same empty reply must not raise the question.
        c.search.text.set(QString::fromLatin1(r.search));
        await(c.refresh());
        EXPECT_EQ(c.stockSkuTotal.value(), r.stockSkuTotal) << r.name;
        EXPECT_EQ(dialogs->asked, r.asked ? 1 : 0) << r.name;
        // Each row closes its own controller, because the next open() replaces the pointer and
        // TearDown closes only the last one.
        c.close();
    }
    // A load that fails keeps the last count.
    backend.on("GET", "/api/v1/inventory-reads/inventory-table-rows", ScriptedReply::json(500, kDown));
    dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    auto& c = open();
    // The 7 is put in by hand so that it can be told apart from a fresh 0. If a failure reset the
    // count, a stocked business would look empty.
    c.stockSkuTotal.set(7);
    await(c.refresh());
    EXPECT_EQ(c.stockSkuTotal.value(), 7);
    EXPECT_EQ(dialogs->asked, 0);
}

TEST_F(InventoryListingTest, ATabClickReplacesTheFilterTheScreenOpenedWith)
{
    backend.on(
        "GET", "/api/v1/inventory-reads/inventory-table-rows",
        ScriptedReply::json(200, invtest::envelope(R"({"Rows":[],"Meta":{"page":1,"limit":10,"total":0,"totalPages":0}})")));
    auto& c = open(QStringLiteral("alerts"));
    // The opening word "alerts" becomes the filter STOCK_ALERTS while the highlighted tab is
    // LOW_STOCK. The two are separate values, so a click has to update the filter as well as the
    // tab.
    EXPECT_EQ(c.stockFilter(), QStringLiteral("STOCK_ALERTS"));
    EXPECT_EQ(c.selectedTab.value(), QStringLiteral("LOW_STOCK"));
    await(c.loadListing());
    // The filter changes at once, but the click's request is not awaited here, so the test has to
    // wait until the second one has arrived.
    c.onTabClicked(QStringLiteral("ALL"));
    EXPECT_EQ(c.stockFilter(), QStringLiteral("ALL"));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return backend.requestsTo("GET", "/api/v1/inventory-reads/inventory-table-rows").size() == 2; }));
    // The requests are in order of arrival: the first carries the filter from opening, the second
    // the one from the click.
    const auto sent = backend.requestsTo("GET", "/api/v1/inventory-reads/inventory-table-rows");
    EXPECT_NE(sent[0].target.find("stockFilter=STOCK_ALERTS"), std::string::npos);
    EXPECT_NE(sent[1].target.find("stockFilter=ALL"), std::string::npos);
}

TEST_F(InventoryListingTest, APagePastTheEndShowsTheLastPage)
{
    // The reply depends on the page asked for. The page past the end carries a "ghost" row on
    // purpose, so that showing that reply unchecked would fail the test.
    backend.onRequest("GET", "/api/v1/inventory-reads/inventory-table-rows", [](const testsupport::RecordedRequest& r) {
        // 12 rows at 10 a page: page 3 is past the end, whatever the back end put in its rows.
        if (r.target.find("page=3") != std::string::npos)
            return ScriptedReply::json(200, invtest::envelope(R"({"Rows":[{"productId":"ghost","productName":"Ghost"}],
                "Meta":{"page":3,"limit":10,"total":12,"totalPages":2}})"));
        return ScriptedReply::json(200, invtest::envelope(R"({"Rows":[{"productId":"p11","productName":"Salt","totalQuantity":4},
            {"productId":"p12","productName":"Sugar","totalQuantity":9}],"Meta":{"page":2,"limit":10,"total":12,"totalPages":2}})"));
    });
    auto& c = open();
    // The controller counts pages from 0 and the back end from 1. Setting 2 therefore asks for
    // page=3; the reply says there are 2 pages, so the controller moves to 1 and asks for page=2.
    c.page.set(2);
    await(c.loadListing());
    EXPECT_EQ(c.page.value(), 1);
    ASSERT_EQ(c.rows.value().size(), 2u);
    EXPECT_EQ(c.rows.value()[0].productId, QStringLiteral("p11"));
    const auto sent = backend.requestsTo("GET", "/api/v1/inventory-reads/inventory-table-rows");
    // Exactly two requests are allowed, one past the end and one for the last page, so the
    // correction must not loop.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(invtest::pageOf(sent[1]), 2);
}

TEST_F(InventoryListingTest, WithoutABusinessNothingIsAskedAndNothingShown)
{
    // The back end would return a product if asked, so a stray request would show in the rows as
    // well as in the request log.
    backend.on("GET", "/api/v1/inventory-reads/inventory-table-rows",
               ScriptedReply::json(200, invtest::envelope(R"({"Rows":[{"productId":"p1","productName":"Salt"}],
                   "Meta":{"page":1,"limit":10,"total":1,"totalPages":1}})")));
    // An id of blanks counts as no business. It must be set before open(), which passes the
    // business to the controller.
    business.id = QStringLiteral("  ");
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    auto& c = open();
    // Old rows and a page count are planted first, so the checks below prove that the load clears
    // them and not merely that they began empty.
    c.rows.set({InventoryInfoData::empty()});
    c.totalPages.set(3);
    await(c.loadListing());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/inventory-reads/inventory-table-rows").empty());
    EXPECT_FALSE(c.isLoading.value());
    EXPECT_TRUE(c.rows.value().empty());
    EXPECT_EQ(c.totalPages.value(), 0);
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
    EXPECT_EQ(dialogs->asked, 0);
}

// "Yes, Add" takes the place of the inventory page with the product list of the business.
class InventoryListingScreen : public invtest::InventoryFixture, public testsupport::ScreenFixture {};

TEST_F(InventoryListingScreen, YesAddReplacesTheListingWithTheBusinesssProducts)
{
    RemoteFixture::backend.on("GET", "/api/v1/inventory-reads/inventory-table-rows",
                              ScriptedReply::json(200, invtest::envelope(kNoRows)));
    // Both routes need a page, since the test starts on one and must land on the other. The lambda
    // keeps its own copy of the path because it runs after the loop variable is gone.
    for (const QString& path : {QStringLiteral("/inventory"), Routes::PRODUCTS_LISTING_WEB})
        navigator().routes().add(
            {.path = path, .title = path, .page = [path](const fw::RouteContext&) -> QWidget* { return new QLabel(path); }});
    // The listing starts as the only page on the stack. Opening the products on top of it would
    // leave two entries, so the size of 1 checked below proves a replacement.
    navigator().offAllNamed(QStringLiteral("/inventory"));
    settle();
    // The answer is left at its default, which must be a yes for the navigation below to happen.
    auto dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    auto c = std::make_shared<InventoryListingController>(business, QString(), dialogs);
    await(c->refresh());
    settle();
    EXPECT_EQ(dialogs->asked, 1);
    EXPECT_EQ(navigator().currentRoute(), Routes::PRODUCTS_LISTING_WEB);
    ASSERT_EQ(navigator().stack().size(), 1u) << "the listing was replaced, not covered";
    // The products page gets its business through the route arguments under the key "business", so
    // renaming the key on one side only would leave this empty.
    const auto chosen = fw::argValue<Business>(navigator().arguments(), QStringLiteral("business"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->id, QStringLiteral("b1"));
    // This fixture does not hold the controller as a member, so the test has to close it itself.
    c->close();
}

} // namespace
