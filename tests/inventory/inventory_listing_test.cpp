// The inventory listing against the fake back end: a failed load is an error, never "no products"
// or "all products above their thresholds"; a tab click replaces the filter the screen opened
// with; a page past the end of a shrunken list shows the last page.
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "inventory/inventory_fixture.h"

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

const char* kDown = R"({"success":false,"error":{"code":"SERVER_ERROR","message":"down"}})";

class InventoryListingTest : public invtest::InventoryFixture {
protected:
    void TearDown() override
    {
        if (controller)
            controller->close();
        controller.reset();
        InventoryFixture::TearDown();
    }
    InventoryListingController& open(QString filter = {})
    {
        controller = std::make_shared<InventoryListingController>(business, std::move(filter));
        return *controller;
    }
    std::shared_ptr<InventoryListingController> controller;
};

TEST_F(InventoryListingTest, FailedLoadsAreErrorsNeverEmptyOrAllWell)
{
    backend.on("GET", "/api/v1/inventory-reads/inventory-table-rows", ScriptedReply::json(500, kDown));
    backend.on("GET", "/api/v1/inventory-reads/low-stock-summary", ScriptedReply::json(500, kDown));
    auto& c = open();
    await(c.refresh());
    EXPECT_FALSE(c.loadError.value().isEmpty());
    EXPECT_FALSE(c.hasNoProducts.value());
    EXPECT_FALSE(c.alertsError.value().isEmpty());
    EXPECT_FALSE(c.alerts.value().has_value());

    // A load that works and finds nothing stocked is the one "no products" case.
    backend.on(
        "GET", "/api/v1/inventory-reads/inventory-table-rows",
        ScriptedReply::json(200, invtest::envelope(R"({"Rows":[],"Meta":{"page":1,"limit":10,"total":0,"totalPages":0}})")));
    backend.on("GET", "/api/v1/inventory-reads/low-stock-summary",
               ScriptedReply::json(200, invtest::envelope(R"({"lowStockCount":0,"outOfStockCount":0,"preview":[]})")));
    await(c.refresh());
    EXPECT_TRUE(c.loadError.value().isEmpty());
    EXPECT_TRUE(c.hasNoProducts.value());
    ASSERT_TRUE(c.alerts.value().has_value());
    EXPECT_EQ(c.alerts.value()->total(), 0);
}

TEST_F(InventoryListingTest, ATabClickReplacesTheFilterTheScreenOpenedWith)
{
    backend.on(
        "GET", "/api/v1/inventory-reads/inventory-table-rows",
        ScriptedReply::json(200, invtest::envelope(R"({"Rows":[],"Meta":{"page":1,"limit":10,"total":0,"totalPages":0}})")));
    auto& c = open(QStringLiteral("alerts"));
    EXPECT_EQ(c.stockFilter(), QStringLiteral("STOCK_ALERTS"));
    EXPECT_EQ(c.selectedTab.value(), QStringLiteral("LOW_STOCK"));
    await(c.loadListing());
    c.onTabClicked(QStringLiteral("ALL"));
    EXPECT_EQ(c.stockFilter(), QStringLiteral("ALL"));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return backend.requestsTo("GET", "/api/v1/inventory-reads/inventory-table-rows").size() == 2; }));
    const auto sent = backend.requestsTo("GET", "/api/v1/inventory-reads/inventory-table-rows");
    EXPECT_NE(sent[0].target.find("stockFilter=STOCK_ALERTS"), std::string::npos);
    EXPECT_NE(sent[1].target.find("stockFilter=ALL"), std::string::npos);
}

TEST_F(InventoryListingTest, APagePastTheEndShowsTheLastPage)
{
    backend.onRequest("GET", "/api/v1/inventory-reads/inventory-table-rows", [](const testsupport::RecordedRequest& r) {
        // 12 rows at 10 a page: page 3 is past the end.
        if (r.target.find("page=3") != std::string::npos)
            return ScriptedReply::json(
                200, invtest::envelope(R"({"Rows":[],"Meta":{"page":3,"limit":10,"total":12,"totalPages":2}})"));
        return ScriptedReply::json(200, invtest::envelope(R"({"Rows":[{"productId":"p11","productName":"Salt","totalQuantity":4},
            {"productId":"p12","productName":"Sugar","totalQuantity":9}],"Meta":{"page":2,"limit":10,"total":12,"totalPages":2}})"));
    });
    auto& c = open();
    c.page.set(2);
    await(c.loadListing());
    EXPECT_EQ(c.page.value(), 1);
    ASSERT_EQ(c.rows.value().size(), 2u);
    EXPECT_EQ(c.rows.value()[0].productId, QStringLiteral("p11"));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/inventory-reads/inventory-table-rows").size(), 2u);
}

} // namespace
