// The product list: its pages against the fake back end (three requests for 250 products, the
// order-index numbering, overlapping loads, a failed first page), the grouping and filter rules,
// the threshold rule and drafts, and the bulk low-stock save's body.
#include "app/modules/products_listing/shared/controllers/product_listing_rules.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "inventory/inventory_fixture.h"

#include <QtCore/QCoreApplication>

#include <future>

using invtest::ProductJson;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

std::vector<ProductJson> catalogue(int count, int firstIndex = 0, const char* prefix = "p")
{
    std::vector<ProductJson> out;
    for (int i = 0; i < count; ++i)
        out.push_back({std::string(prefix) + std::to_string(firstIndex + i), "Product " + std::to_string(firstIndex + i), "G",
                       firstIndex + i + 1});
    return out;
}

QStringList ids(const std::vector<ViewProduct>& records)
{
    QStringList out;
    for (const auto& r : records)
        out << r.id;
    return out;
}

QStringList ids(const std::vector<ViewProduct>& records, const std::vector<int>& positions)
{
    QStringList out;
    for (int i : positions)
        out << records[size_t(i)].id;
    return out;
}

class ListingTest : public invtest::InventoryFixture {
protected:
    void TearDown() override
    {
        if (controller)
            controller->close();
        controller.reset();
        InventoryFixture::TearDown();
    }
    ProductsListingController& open()
    {
        controller = std::make_shared<ProductsListingController>(ListingKind::products, business);
        return *controller;
    }
    // Serves `products` in pages of 100, by the page asked for.
    void serve(std::vector<ProductJson> products)
    {
        backend.onRequest("GET", "/api/v1/products", [products](const testsupport::RecordedRequest& r) {
            const int page = invtest::pageOf(r);
            const size_t from = size_t(std::max(page - 1, 0)) * 100;
            std::vector<ProductJson> slice;
            for (size_t i = from; i < std::min(products.size(), from + 100); ++i)
                slice.push_back(products[i]);
            return ScriptedReply::json(200, invtest::productPage(slice, page, from + 100 < products.size()));
        });
    }
    std::shared_ptr<ProductsListingController> controller;
};

TEST_F(ListingTest, LoadsAllPagesOfTwoHundredFiftyProductsInThreeRequests)
{
    serve(catalogue(250));
    auto& c = open();
    await(c.fetchDataFromServer(true));

    const auto requests = backend.requestsTo("GET", "/api/v1/products");
    ASSERT_EQ(requests.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(invtest::pageOf(requests[size_t(i)]), i + 1);
        EXPECT_NE(requests[size_t(i)].target.find("limit=100"), std::string::npos);
        EXPECT_NE(requests[size_t(i)].target.find("view=summary"), std::string::npos);
        EXPECT_NE(requests[size_t(i)].target.find("businessId=b1"), std::string::npos);
    }
    EXPECT_EQ(c.productCount(), 250u);
    EXPECT_EQ(c.currentPage.value(), 3);
    EXPECT_FALSE(c.hasMore.value());
    EXPECT_FALSE(c.isLoading.value());
    EXPECT_FALSE(c.isLoadingMore.value());
    EXPECT_EQ(c.shownCount(), 250u);
    EXPECT_TRUE(c.loadError.value().isEmpty());
}

TEST_F(ListingTest, NumbersProductsWithoutAnOrderIndexAfterTheLargestOne)
{
    // Page 1: indexes 3 and 7, and two without (the newer one first); page 2: one without.
    std::vector<ProductJson> page1{{"a", "A", "G", 7, "2026-01-01T10:00:00Z"},
                                   {"old", "Old", "G", 0, "2026-01-01T09:00:00Z"},
                                   {"b", "B", "G", 3, "2026-01-01T10:00:00Z"},
                                   {"new", "New", "G", 0, "2026-01-02T09:00:00Z"}};
    std::vector<ProductJson> page2{{"late", "Late", "G", 0, "2026-01-03T09:00:00Z"}};
    backend.onRequest("GET", "/api/v1/products", [=](const testsupport::RecordedRequest& r) {
        return invtest::pageOf(r) == 1 ? ScriptedReply::json(200, invtest::productPage(page1, 1, true))
                                       : ScriptedReply::json(200, invtest::productPage(page2, 2, false));
    });
    auto& c = open();
    await(c.fetchDataFromServer(false));
    EXPECT_EQ(ids(c.tabViewProducts()), (QStringList{"b", "a", "new", "old"}));
    EXPECT_EQ(c.getProductById("new")->orderIndex, 8);
    EXPECT_EQ(c.getProductById("old")->orderIndex, 9);

    // An unindexed product of a later page goes after every indexed one, not before them.
    await(c.loadNextPage());
    EXPECT_EQ(c.getProductById("late")->orderIndex, 10);
    EXPECT_EQ(ids(c.tabViewProducts()), (QStringList{"b", "a", "new", "old", "late"}));
}

TEST_F(ListingTest, AnOlderLoadThatAnswersLastNeverMixesIntoTheNewerOne)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls{0};
    backend.onRequest("GET", "/api/v1/products", [&, released](const testsupport::RecordedRequest&) {
        if (calls.fetch_add(1) == 0) {
            released.wait(); // the first load answers only after the second one is shown
            return ScriptedReply::json(200, invtest::productPage(catalogue(3, 0, "old"), 1, false));
        }
        return ScriptedReply::json(200, invtest::productPage(catalogue(2, 0, "new"), 1, false));
    });
    auto& c = open();
    auto first = c.fetchDataFromServer();
    // Let the first request reach the server before the second load starts.
    while (calls.load() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    await(c.fetchDataFromServer());
    EXPECT_EQ(ids(c.tabViewProducts()), (QStringList{"new0", "new1"}));
    release.set_value();
    await(std::move(first));
    EXPECT_EQ(ids(c.tabViewProducts()), (QStringList{"new0", "new1"}));
    EXPECT_EQ(c.productCount(), 2u);
    EXPECT_FALSE(c.isLoading.value());
}

TEST_F(ListingTest, AFailedFirstPageIsAnErrorWithRetryNotAnEmptyCatalogue)
{
    backend.onSequence("GET", "/api/v1/products",
                       {ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER_ERROR","message":"down"}})"),
                        ScriptedReply::json(200, invtest::productPage(catalogue(2), 1, false))});
    auto& c = open();
    await(c.fetchDataFromServer());
    EXPECT_FALSE(c.isLoading.value());
    EXPECT_FALSE(c.loadError.value().isEmpty());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);

    await(c.refresh()); // Retry
    EXPECT_TRUE(c.loadError.value().isEmpty());
    EXPECT_EQ(c.shownCount(), 2u);
}

TEST_F(ListingTest, ThresholdDraftsSurviveLoadMoreAndAReloadAsksFirst)
{
    serve(catalogue(150));
    auto& c = open();
    await(c.fetchDataFromServer());
    c.setLowInventoryAlertText(QStringLiteral("p1"), QStringLiteral("4"));
    EXPECT_TRUE(c.hasLowInventoryAlertChanges.value());

    await(c.loadNextPage());
    EXPECT_EQ(c.productCount(), 150u);
    EXPECT_TRUE(c.hasLowInventoryAlertChanges.value());
    EXPECT_EQ(c.lowInventoryAlertDisplayTextFor(QStringLiteral("p1")), QStringLiteral("4"));

    int asked = 0;
    bool agree = false;
    c.askDiscardDrafts = [&]() -> QCoro::Task<bool> {
        ++asked;
        co_return agree;
    };
    backend.clearRequests();
    await(c.refresh());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/products").empty());
    EXPECT_TRUE(c.hasLowInventoryAlertChanges.value());

    agree = true;
    await(c.refresh());
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size(), 1u);
    EXPECT_FALSE(c.hasLowInventoryAlertChanges.value());

    // Typing the stored value back makes the list clean again.
    c.setLowInventoryAlertText(QStringLiteral("p2"), QStringLiteral("7"));
    c.setLowInventoryAlertText(QStringLiteral("p2"), QStringLiteral(""));
    EXPECT_FALSE(c.hasLowInventoryAlertChanges.value());
}

TEST_F(ListingTest, BulkLowStockSaveSendsOnlyWhatChangedVariantsFirst)
{
    const std::string variantProduct =
        R"J({"id":"tea","productName":"Tea","productType":"G","orderIndex":1,"businessId":"b1","variations":{"combinedVariants":[)J"
        R"J({"id":"s","combinedTitle":"Tea(Small)","lowInventoryAlert":5},{"id":"l","combinedTitle":"Tea(Large)","lowInventoryAlert":-1}]}})J";
    std::vector<ProductJson> simple{{"p1", "Bun", "G", 2, "2026-01-01T10:00:00Z", "", "", 3},
                                    {"p2", "Jam", "G", 3, "2026-01-01T10:00:00Z", "", "", -1},
                                    {"p3", "Oil", "RM", 4, "2026-01-01T10:00:00Z", "", "", 10}};
    std::string list = "[" + variantProduct;
    for (const auto& p : simple)
        list += "," + p.json();
    list += "]";
    backend.on(
        "GET", "/api/v1/products",
        ScriptedReply::json(200, R"({"success":true,"data":)" + list + R"(,"meta":{"pagination":{"page":1,"hasNext":false}}})"));
    backend.on("PATCH", "/api/v1/products/bulk/low-inventory-alerts", ScriptedReply::json(200, invtest::envelope("{}")));
    auto& c = open();
    await(c.fetchDataFromServer());

    // Simple edits first in time; the variant edit still goes first in the body.
    c.setLowInventoryAlertText(QStringLiteral("p2"), QStringLiteral("3000000000")); // beyond 32 bits
    c.setLowInventoryAlertText(QStringLiteral("p1"), QStringLiteral("  "));         // cleared: no alert
    c.setLowInventoryAlertText(QStringLiteral("p3"), QStringLiteral("10"));         // unchanged
    c.setVariationAlertDraft(QStringLiteral("tea"), {{QStringLiteral("s"), 5}, {QStringLiteral("l"), 2}});
    await(c.saveLowInventoryAlertChanges());

    const auto patches = backend.requestsTo("PATCH", "/api/v1/products/bulk/low-inventory-alerts");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(boost::json::parse(patches[0].body), boost::json::parse(R"({"businessId":"b1","updates":[
        {"id":"tea","variationAlerts":[{"variantId":"l","lowInventoryAlert":2}]},
        {"id":"p2","lowInventoryAlert":3000000000},
        {"id":"p1","lowInventoryAlert":-1}]})"));
    EXPECT_FALSE(c.hasLowInventoryAlertChanges.value());
    EXPECT_EQ(c.getProductById("p2")->lowInventoryAlert, 3000000000LL);
    EXPECT_EQ(c.lowInventoryAlertDisplayTextFor(QStringLiteral("tea")), QStringLiteral("5, 2"));
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Success);
}

TEST_F(ListingTest, AFailedBulkSaveKeepsTheDraftsForARetry)
{
    serve(catalogue(2));
    backend.on("PATCH", "/api/v1/products/bulk/low-inventory-alerts",
               ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER_ERROR","message":"down"}})"));
    auto& c = open();
    await(c.fetchDataFromServer());
    c.setLowInventoryAlertText(QStringLiteral("p0"), QStringLiteral("2"));
    await(c.saveLowInventoryAlertChanges());
    EXPECT_TRUE(c.hasLowInventoryAlertChanges.value());
    EXPECT_FALSE(c.isSavingLowInventoryAlerts.value());
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
}

TEST_F(ListingTest, DisplayModeIsKeptPerUser)
{
    EXPECT_EQ(ProductsListingController::storedDisplayMode(QStringLiteral("u1")), ProductsListingController::kGrid);
    auto& c = open();
    c.setDisplayMode(QStringLiteral(" list "));
    EXPECT_EQ(c.displayMode.value(), ProductsListingController::kList);
    EXPECT_EQ(ProductsListingController::storedDisplayMode(QStringLiteral("u1")), ProductsListingController::kList);
    c.setDisplayMode(QStringLiteral("TABLE"));
    EXPECT_EQ(c.displayMode.value(), ProductsListingController::kList);
    // A user with no id always starts in cards, and nothing is stored for them.
    ProductsListingController::storeDisplayMode(QStringLiteral("  "), ProductsListingController::kList);
    EXPECT_EQ(ProductsListingController::storedDisplayMode(QString()), ProductsListingController::kGrid);
    EXPECT_EQ(ProductsListingController::storedDisplayMode(QStringLiteral("u2")), ProductsListingController::kGrid);
}

TEST(ListingRules, ThresholdTextRule)
{
    const std::pair<const char*, int64_t> rows[] = {{"0", 0},
                                                    {" 12 ", 12},
                                                    {"", -1},
                                                    {"   ", -1},
                                                    {"-5", -1},
                                                    {"abc", -1},
                                                    {"1.5", -1},
                                                    {"3000000000", 3000000000LL},
                                                    {"112233445555", 112233445555LL}};
    for (const auto& [text, value] : rows)
        EXPECT_EQ(listing::thresholdFromText(QString::fromLatin1(text)), value) << text;
    EXPECT_EQ(listing::thresholdText(-1), QString());
    EXPECT_EQ(listing::thresholdText(0), QStringLiteral("0"));
}

TEST(ListingRules, TablePageIsClampedWhenTheListShrinks)
{
    struct Row {
        int page, rows, perPage, shown;
    };
    const Row rows[] = {{2, 25, 10, 2}, {2, 14, 10, 1}, {5, 0, 10, 0}, {-1, 30, 10, 0}, {1, 10, 10, 0}, {3, 31, 10, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(listing::clampPage(r.page, r.rows, r.perPage), r.shown) << r.page << " " << r.rows;
}

ViewProduct record(const char* id, const char* name, int64_t orderIndex, const char* key, const char* category,
                   const char* type = "G")
{
    ViewProduct r;
    r.id = QString::fromLatin1(id);
    r.name = QString::fromLatin1(name);
    r.orderIndex = orderIndex;
    r.categoryKey = QString::fromLatin1(key);
    r.categoryName = QString::fromLatin1(category);
    r.productType = QString::fromLatin1(type);
    return r;
}

SubCategory sub(const char* id, const char* name, int64_t orderIndex, int64_t showOrder)
{
    SubCategory s;
    s.id = QString::fromLatin1(id);
    s.name = QString::fromLatin1(name);
    s.orderIndex = orderIndex;
    s.showOrder = showOrder;
    return s;
}

TEST(ListingRules, GroupsInSubCategoryOrderThenUnregisteredThenCatchAll)
{
    listing::SubCategoryRegistry registry;
    registry.rebuild({sub("mains", "Mains", 2, 0), sub("drinks", "Drinks", 0, 1), sub("desserts", "Desserts", 2, 0)});
    const std::vector<ViewProduct> records{record("m1", "Curry", 2, "mains", "Mains"),
                                           record("d1", "Cola", 1, "drinks", "Drinks"),
                                           record("s1", "Cake", 1, "desserts", "Desserts"),
                                           record("x1", "Daily", 3, "special-a", "Specials"),
                                           record("x2", "Weekly", 1, "special-b", "Specials"),
                                           record("u1", "Bread", 1, "AllSubCategories", "Uncategorized"),
                                           record("r1", "Flour", 1, "RawItemsSubCategory", "Raw Items", "RM")};
    const auto groups = listing::groupByCategory(records, registry);
    std::vector<std::tuple<QString, QString, int64_t, QStringList>> got;
    for (const auto& g : groups)
        got.emplace_back(g.key, g.title, g.order, ids(records, g.positions));
    const std::vector<std::tuple<QString, QString, int64_t, QStringList>> want{
        {"drinks", "Drinks", 1, {"d1"}},
        {"desserts", "Desserts", 2, {"s1"}},
        {"mains", "Mains", 2, {"m1"}},
        {"RawItemsSubCategory", "Raw Items", 999998, {"r1"}},
        {"special-b", "Specials", 999998, {"x2", "x1"}},
        {"uncategorized", "Uncategorized", 999999, {"u1"}}};
    EXPECT_EQ(got, want);

    const auto tabs = listing::buildCategoryTabs(records);
    QStringList labels;
    for (const auto& t : tabs)
        labels << t.label;
    // One tab per category key, by label: two ids both named Specials are two tabs.
    EXPECT_EQ(labels, (QStringList{"All", "Desserts", "Drinks", "Mains", "Raw Items", "Specials", "Specials"}));
}

TEST(ListingRules, SearchMatchesWordsAndNeverReordersAfterItIsCleared)
{
    std::vector<ViewProduct> records;
    std::vector<QString> keys;
    const char* names[] = {"Chicken Burger", "Pizza", "Fries", "Chicken Wrap", "Burger Deluxe"};
    for (int i = 0; i < 5; ++i) {
        records.push_back(record(std::to_string(i).c_str(), names[i], 5 - i, "AllSubCategories", ""));
        records.back().name = QString::fromLatin1(names[i]);
        keys.push_back(listing::searchKey(records.back().name));
    }
    const listing::SubCategoryRegistry registry;
    auto shownIds = [&](const QString& query) {
        const auto shown = listing::filterPositions(records, keys, listing::kAllSubCategories, query);
        return ids(records, listing::groupByCategory(records, shown, registry).front().positions);
    };
    EXPECT_EQ(shownIds(QStringLiteral("chick burg")), QStringList{"0"});
    EXPECT_EQ(shownIds(QStringLiteral("chickenburger")), QStringList{"0"});
    EXPECT_EQ(shownIds(QStringLiteral("BURGER")), (QStringList{"4", "0"}));
    const QStringList everything{"4", "3", "2", "1", "0"};
    EXPECT_EQ(shownIds(QStringLiteral("   ")), everything);
    EXPECT_EQ(shownIds(QStringLiteral("chicken")), (QStringList{"3", "0"}));
    EXPECT_EQ(shownIds(QString()), everything);
}

TEST(ListingRules, ResolvesCategoriesAndRegistersUnknownOnes)
{
    listing::SubCategoryRegistry registry;
    registry.rebuild({sub("drinks", "Drinks", 1, 1)});
    Product raw;
    raw.productType = QStringLiteral("RM");
    Product plain;
    plain.productType = QStringLiteral("G");
    Product custom = plain;
    custom.subCategory.id = QStringLiteral("x9");
    custom.subCategory.name = QStringLiteral("Drinks");
    const auto r = listing::resolveCategory(raw, registry);
    const auto p = listing::resolveCategory(plain, registry);
    const auto c = listing::resolveCategory(custom, registry);
    EXPECT_EQ(r.key, listing::kRawItemsSubCategory);
    EXPECT_EQ(r.name, QStringLiteral("Raw Items"));
    EXPECT_EQ(p.key, listing::kAllSubCategories);
    EXPECT_EQ(p.name, QStringLiteral("Uncategorized"));
    EXPECT_EQ(c.key, QStringLiteral("x9"));
    EXPECT_EQ(c.name, QStringLiteral("Drinks"));
    ASSERT_NE(registry.find(QStringLiteral("x9")), nullptr);
    EXPECT_EQ(registry.find(QStringLiteral("x9"))->showOrder, 999999);
}

} // namespace

namespace {

// Raw items are added and edited in the raw-material quick add, never in the full form: a new
// one opens it empty, a listed one with a copy; a save reloads the list, a cancel leaves it.
TEST_F(ListingTest, RawItemsOpenTheQuickAddAndReloadOnlyAfterASave)
{
    ProductJson flour{"rm-1", "Flour", "RM", 1};
    serve({flour});
    backend.on("GET", "/api/v1/products/rm-1", ScriptedReply::json(200, R"({"success":true,"data":)" + flour.json() + "}"));
    controller = std::make_shared<ProductsListingController>(ListingKind::rawItems, business);
    struct Ask {
        QString businessId;
        std::optional<QString> existingId;
    };
    std::vector<Ask> asks;
    std::optional<Product> answer;
    controller->quickAddRawMaterial = [&](Business b, std::optional<Product> existing) -> QCoro::Task<std::optional<Product>> {
        asks.push_back({b.id, existing ? std::optional<QString>(existing->id) : std::nullopt});
        co_return answer;
    };
    await(controller->fetchDataFromServer(true));
    const size_t loads = backend.requestsTo("GET", "/api/v1/products").size();

    await(controller->addNewRecord()); // cancelled
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].businessId, QStringLiteral("b1"));
    EXPECT_FALSE(asks[0].existingId);
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size(), loads) << "a cancel reloads nothing";

    answer = Product::empty();
    answer->id = QStringLiteral("rm-2");
    await(controller->openProductById(QStringLiteral("rm-1")));
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[1].existingId, std::optional<QString>(QStringLiteral("rm-1")));
    EXPECT_GT(backend.requestsTo("GET", "/api/v1/products").size(), loads) << "a save reloads the list";
}

} // namespace
