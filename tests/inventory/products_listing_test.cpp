// The product list: its pages against the fake back end (three requests for 250 products, the
// order-index numbering, overlapping loads, a failed first page), the grouping and filter rules,
// the threshold rule and drafts, and the bulk low-stock save's body.
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/products_listing/shared/controllers/product_listing_rules.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "inventory/inventory_fixture.h"
#include "support/answering_dialogs.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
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
    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    ProductsListingController& open()
    {
        controller = std::make_shared<ProductsListingController>(ListingKind::products, business, dialogs);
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

// Taking a page in lets the window paint after the lists are emptied and every 48 products; a
// newer load that starts in such a pause takes over, and the rest of the older page is dropped.
TEST_F(ListingTest, APageIsTakenInWithPausesEvery48ProductsAndANewerLoadTakesOver)
{
    std::atomic<int> calls{0};
    backend.onRequest("GET", "/api/v1/products", [&](const testsupport::RecordedRequest&) {
        return calls.fetch_add(1) == 0 ? ScriptedReply::json(200, invtest::productPage(catalogue(100, 0, "old"), 1, false))
                                       : ScriptedReply::json(200, invtest::productPage(catalogue(2, 0, "new"), 1, false));
    });
    auto& c = open();
    // A probe queued again each time it runs: it sees how many products are in at each pause.
    std::vector<size_t> seen;
    bool done = false;
    std::optional<QCoro::Task<void>> newer;
    QObject context;
    std::function<void()> queueProbe = [&] {
        QMetaObject::invokeMethod(
            &context,
            [&] {
                if (done)
                    return;
                const size_t in = c.productCount();
                if (seen.empty() || seen.back() != in)
                    seen.push_back(in);
                if (in == 48 && !newer)
                    newer.emplace(c.fetchDataFromServer());
                queueProbe();
            },
            Qt::QueuedConnection);
    };
    queueProbe();
    await(c.fetchDataFromServer());
    ASSERT_TRUE(newer.has_value());
    await(std::move(*newer));
    done = true;
    const std::vector<size_t> pausesOfTheOlderPage(seen.begin(), std::find(seen.begin(), seen.end(), size_t(48)) + 1);
    EXPECT_EQ(pausesOfTheOlderPage, (std::vector<size_t>{0, 48})) << "emptied, then 48 products in";
    EXPECT_EQ(c.productCount(), 2u) << "nothing of the older page after the newer one emptied the lists";
    EXPECT_EQ(ids(c.tabViewProducts()), (QStringList{"new0", "new1"}));
    EXPECT_FALSE(c.isLoading.value());
}

// A failed load is said in the listing's error toast, never left to read as an empty catalogue;
// the list keeps what it showed, and nothing stands in the body's place.
TEST_F(ListingTest, AFailedLoadIsToldInAToastAndKeepsWhatWasShown)
{
    const auto failure = ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER_ERROR","message":"down"}})");
    backend.onSequence("GET", "/api/v1/products",
                       {failure, ScriptedReply::json(200, invtest::productPage(catalogue(2), 1, false)), failure});
    auto& c = open();
    const struct {
        const char* step;
        bool toast;
        size_t shown;
    } steps[] = {{"a first page that fails", true, 0}, {"a good reload", false, 2}, {"a reload that fails", true, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        toasts.clear();
        await(c.fetchDataFromServer());
        EXPECT_FALSE(c.isLoading.value());
        EXPECT_TRUE(c.loadError.value().isEmpty()) << "no failure in the body's place";
        EXPECT_EQ(c.shownCount(), step.shown);
        ASSERT_EQ(toasts.size(), step.toast ? 1u : 0u);
        if (step.toast) {
            EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
            EXPECT_EQ(toasts.back().message, QStringLiteral("Error fetching products. Please try again."));
        }
    }
}

// The next page keeps what was typed into the thresholds; a reload asks nothing and starts the
// drafts again from what the back end holds.
TEST_F(ListingTest, ThresholdDraftsSurviveLoadMoreAndAReloadDropsThem)
{
    serve(catalogue(150));
    auto& c = open();
    await(c.fetchDataFromServer());
    const QString stored = c.lowInventoryAlertDisplayTextFor(QStringLiteral("p1"));
    ASSERT_NE(stored, QStringLiteral("4"));
    c.setLowInventoryAlertText(QStringLiteral("p1"), QStringLiteral("4"));
    EXPECT_TRUE(c.hasLowInventoryAlertChanges.value());

    await(c.loadNextPage());
    EXPECT_EQ(c.productCount(), 150u);
    EXPECT_TRUE(c.hasLowInventoryAlertChanges.value());
    EXPECT_EQ(c.lowInventoryAlertDisplayTextFor(QStringLiteral("p1")), QStringLiteral("4"));

    dialogs->answer = false;
    dialogs->asked = 0;
    backend.clearRequests();
    await(c.refresh());
    EXPECT_EQ(dialogs->asked, 0);
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size(), 1u);
    EXPECT_FALSE(c.hasLowInventoryAlertChanges.value());
    EXPECT_EQ(c.lowInventoryAlertDisplayTextFor(QStringLiteral("p1")), stored);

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
    EXPECT_EQ(c.lowInventoryAlertDisplayTextFor(QStringLiteral("tea")), QStringLiteral("Tea(Small): 5, Tea(Large): 2"));
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Success);
}

// The threshold cell of a product sold in sizes names each size with its own threshold; a
// product none of whose sizes has an alert leaves the cell to its hint.
TEST_F(ListingTest, AProductInSizesReadsEachSizesThresholdByName)
{
    const std::string pizza =
        R"J({"id":"pz","productName":"Margherita","productType":"G","orderIndex":1,"businessId":"b1","variations":{"combinedVariants":[)J"
        R"J({"id":"s","combinedTitle":"Size(Small)","displayName":"Small","lowInventoryAlert":5},)J"
        R"J({"id":"m","combinedTitle":"Size(Medium)","displayName":"Medium","lowInventoryAlert":-1},)J"
        R"J({"id":"l","combinedTitle":"Size(Large)","lowInventoryAlert":0}]}})J";
    backend.on("GET", "/api/v1/products",
               ScriptedReply::json(200, R"({"success":true,"data":[)" + pizza + R"(],"meta":{"pagination":{"page":1,"hasNext":false}}})"));
    auto& c = open();
    await(c.fetchDataFromServer());
    struct Case {
        const char* name;
        VariantAlerts draft; // none: the stored thresholds
        QString shown;
    };
    const Case cases[] = {
        {"stored", {}, QString::fromUtf8("Small: 5, Medium: \u2014, Size(Large): 0")},
        {"one size changed", {{QStringLiteral("s"), -1}, {QStringLiteral("m"), 12}, {QStringLiteral("l"), 0}},
         QString::fromUtf8("Small: \u2014, Medium: 12, Size(Large): 0")},
        {"no size has an alert", {{QStringLiteral("s"), -1}, {QStringLiteral("m"), -1}, {QStringLiteral("l"), -1}}, QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!k.draft.empty())
            c.setVariationAlertDraft(QStringLiteral("pz"), k.draft);
        EXPECT_EQ(c.lowInventoryAlertDisplayTextFor(QStringLiteral("pz")), k.shown);
    }
}

// A saved threshold shows what the back end stored, read back after the save, not what was sent:
// here the server keeps a threshold of its own for p0 and someone renamed p1 meanwhile.
TEST_F(ListingTest, ASavedThresholdShowsWhatTheBackEndHolds)
{
    serve(catalogue(2));
    backend.on("PATCH", "/api/v1/products/bulk/low-inventory-alerts", ScriptedReply::json(200, invtest::envelope("{}")));
    ProductJson storedP0{"p0", "Product 0", "G", 1, "2026-01-01T10:00:00Z", "", "", 8};
    ProductJson storedP1{"p1", "Bun renamed", "G", 2, "2026-01-01T10:00:00Z", "", "", 2};
    backend.on("GET", "/api/v1/products/p0", ScriptedReply::json(200, invtest::envelope(storedP0.json())));
    backend.on("GET", "/api/v1/products/p1", ScriptedReply::json(200, invtest::envelope(storedP1.json())));
    auto& c = open();
    await(c.fetchDataFromServer());
    c.setLowInventoryAlertText(QStringLiteral("p0"), QStringLiteral("6"));
    c.setLowInventoryAlertText(QStringLiteral("p1"), QStringLiteral("2"));
    await(c.saveLowInventoryAlertChanges());

    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products/p0").size(), 1u);
    EXPECT_EQ(c.getProductById("p0")->lowInventoryAlert, 8);
    EXPECT_EQ(c.lowInventoryAlertDisplayTextFor(QStringLiteral("p0")), QStringLiteral("8"));
    EXPECT_EQ(c.getProductById("p1")->productName, QStringLiteral("Bun renamed"));
    EXPECT_FALSE(c.hasLowInventoryAlertChanges.value());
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

// One product's delete: refused without the right (nothing asked, nothing sent), nothing on "No",
// a raw material only noted, a failure reported with the product still listed, a success
// removing it from the shown list.
TEST_F(ListingTest, DeletingOneProduct)
{
    struct Row {
        const char* name;
        const char* id;
        bool right;
        bool agree;
        int status;
        bool sent;
        bool listedAfter;
        fw::ToastKind toast;
        bool phone = false;   // the phone's listing, which reads page 1 again after a delete
        size_t reloads = 0;   // list requests after the delete
    };
    const Row rows[] = {
        {"without the delete right", "p1", false, true, 200, false, true, fw::ToastKind::Error},
        {"answered no", "p1", true, false, 200, false, true, fw::ToastKind::Info},
        {"a raw material", "r1", true, true, 200, false, true, fw::ToastKind::Info},
        {"refused by the back end", "p1", true, true, 403, true, true, fw::ToastKind::Error},
        // A removal the back end undid (one of its steps failed) is no deletion.
        {"undone by the back end", "p1", true, true, 0, true, true, fw::ToastKind::Error},
        {"deleted", "p1", true, true, 200, true, false, fw::ToastKind::Info},
        // On the phone the list is read again after a confirmed delete, a raw material's too
        // (nothing was deleted, "Coming soon" says so); a refusal or "No" reads nothing.
        {"a raw material on the phone", "r1", true, true, 200, false, true, fw::ToastKind::Info, true, 1},
        {"answered no on the phone", "p1", true, false, 200, false, true, fw::ToastKind::Info, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        std::vector<ProductJson> products{{"p1", "Bun", "G", 1}, {"p2", "Jam", "G", 2}, {"r1", "Flour", "RM", 3}};
        products[0].variantIds = {"s", "l"};
        serve(products);
        // The product goes with its data, of its own business, in one step of the back end's; the
        // listed variations name the keys its data is kept under.
        const std::string removal = std::string("/api/v1/businesses/b1/products/") + row.id + "/remove-with-data";
        backend.on("POST", removal,
                   row.status == 200 ? ScriptedReply::json(200, invtest::envelope(R"({"success":true,"message":"Product deleted successfully"})"))
                   : row.status == 0
                       ? ScriptedReply::json(200, invtest::envelope(R"({"success":false,"message":"Error during deletion: disk full"})"))
                       : ScriptedReply::json(row.status, R"({"success":false,"error":{"code":"FORBIDDEN","message":"No."}})"));
        if (!row.right) {
            User staff = *session->user;
            staff.role = QStringLiteral("CASHIER");
            session->user = staff;
            Session::storeLoggedInUser(staff);
        }
        auto& c = open();
        c.reloadsAfterDelete = row.phone;
        await(c.fetchDataFromServer());
        const size_t listReads = backend.requestsTo("GET", "/api/v1/products").size();
        dialogs->asked = 0;
        dialogs->answer = row.agree;
        toasts.clear();
        toasts.push_back({fw::ToastKind::Info, QString(), QString()});
        await(c.deleteProduct(QString::fromLatin1(row.id)));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size() - listReads, row.reloads);
        EXPECT_EQ(dialogs->asked, row.right ? 1 : 0);
        const auto removals = backend.requestsTo("POST", removal);
        EXPECT_EQ(removals.size(), row.sent ? 1u : 0u);
        if (row.sent && !removals.empty()) {
            EXPECT_EQ(boost::json::parse(removals[0].body), boost::json::parse(R"({"variationIds":["s","l"]})"));
        }
        EXPECT_TRUE(backend.requestsTo("DELETE", std::string("/api/v1/products/") + row.id).empty()) << "never the product alone";
        EXPECT_EQ(c.getProductById(QString::fromLatin1(row.id)) != nullptr, row.listedAfter);
        QStringList shown;
        for (size_t i = 0; i < c.shownCount(); ++i)
            shown << c.shownAt(i).id;
        EXPECT_EQ(shown.contains(QString::fromLatin1(row.id)), row.listedAfter);
        EXPECT_EQ(toasts.back().kind, row.toast);
        controller->close();
        controller.reset();
        User owner = *session->user;
        owner.role = QStringLiteral("SUPER_ADMIN");
        session->user = owner;
        Session::storeLoggedInUser(owner);
    }
}

// "Delete All": offered to the system administrator only and only on the product listing; the
// operation asks first whoever runs it and leaves the right to the back end; nothing is sent on
// "No" or from the raw-items list; a business without products, a refusal and
// a removal the back end undid each say so and keep the list; a removal reloads the list, which
// then holds only what the back end kept, with a note when raw materials stayed.
TEST_F(ListingTest, DeletingAllProducts)
{
    struct Row {
        const char* name;
        const char* role;
        ListingKind kind;
        bool agree;
        int status; // 0: the back end's own result `reply` with 200
        const char* reply;
        bool offered;
        bool sent;
        QStringList listedAfter;
        fw::ToastKind toast;
        QString toastText;
    };
    const QStringList all{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("r1")};
    const Row rows[] = {
        {"a cashier, refused by the back end", "CASHIER", ListingKind::products, true, 403, "", false, true, all, fw::ToastKind::Error,
         "Error during deletion: You do not have permission to perform this action."},
        {"a raw-items list", "SUPER_ADMIN", ListingKind::rawItems, true, 0, "", false, false, {"r1"}, fw::ToastKind::Success, "none"},
        {"answered no", "SYSTEM_ADMIN", ListingKind::products, false, 0, "", true, false, all, fw::ToastKind::Success, "none"},
        {"a business without products", "SYSTEM_ADMIN", ListingKind::products, true, 0,
         R"({"success":false,"message":"No product found","error":"NO_PRODUCT_FOUND"})", true, true, all, fw::ToastKind::Error,
         "No product found"},
        {"the owner, refused by the back end", "SUPER_ADMIN", ListingKind::products, true, 403, "", false, true, all, fw::ToastKind::Error,
         "Error during deletion: You do not have permission to perform this action."},
        {"undone by the back end", "SYSTEM_ADMIN", ListingKind::products, true, 0,
         R"({"success":false,"message":"Error during deletion: disk full","deletedCount":0})", true, true, all, fw::ToastKind::Error,
         "Error during deletion: disk full"},
        {"deleted, a raw material left", "SYSTEM_ADMIN", ListingKind::products, true, 0,
         R"({"success":true,"message":"All products deleted successfully","deletedCount":2,"keptRawMaterialCount":1})", true, true,
         {"r1"}, fw::ToastKind::Info, "Coming soon"},
        {"deleted by the system administrator", "SYSTEM_ADMIN", ListingKind::products, true, 0,
         R"({"success":true,"message":"All products deleted successfully","deletedCount":2,"keptRawMaterialCount":0})", true, true,
         {"r1"}, fw::ToastKind::Success, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        const std::vector<ProductJson> before{{"p1", "Bun", "G", 1}, {"p2", "Jam", "CP", 2}, {"r1", "Flour", "RM", 3}};
        const std::vector<ProductJson> after{{"r1", "Flour", "RM", 3}};
        // The list as the back end holds it: the raw material alone once a removal succeeded.
        auto removed = std::make_shared<std::atomic<bool>>(false);
        const bool removes = row.status == 0 && std::string(row.reply).find(R"("success":true)") != std::string::npos;
        backend.onRequest("GET", "/api/v1/products", [=](const testsupport::RecordedRequest& r) {
            const auto& served = removed->load() ? after : before;
            std::vector<ProductJson> shown;
            for (const auto& p : served)
                if (row.kind == ListingKind::products || p.type == "RM")
                    shown.push_back(p);
            return ScriptedReply::json(200, invtest::productPage(shown, invtest::pageOf(r), false));
        });
        const std::string removal = "/api/v1/businesses/b1/products/remove-all-with-data";
        backend.onRequest("POST", removal, [=](const testsupport::RecordedRequest&) {
            if (row.status != 0)
                return ScriptedReply::json(row.status, R"({"success":false,"error":{"code":"FORBIDDEN","message":"No."}})");
            removed->store(removes);
            return ScriptedReply::json(200, invtest::envelope(row.reply));
        });
        User user = *session->user;
        user.role = QString::fromLatin1(row.role);
        session->user = user;
        Session::storeLoggedInUser(user);

        controller = std::make_shared<ProductsListingController>(row.kind, business, dialogs);
        auto& c = *controller;
        await(c.fetchDataFromServer());
        EXPECT_EQ(c.offersDeleteAll(), row.offered);
        dialogs->asked = 0;
        dialogs->messages.clear();
        dialogs->confirms.clear();
        dialogs->answer = row.agree;
        toasts.clear();
        toasts.push_back({fw::ToastKind::Success, QString(), QStringLiteral("none")});
        const size_t loadsBefore = backend.requestsTo("GET", "/api/v1/products").size();
        await(c.handleDeleteAllProducts());

        // Asked on every products list, whoever runs it: the operation checks no right of its own.
        const bool asks = row.kind == ListingKind::products;
        EXPECT_EQ(dialogs->messages, asks ? QStringList{QStringLiteral("Are you sure you want to delete all products?")} : QStringList{});
        EXPECT_EQ(dialogs->confirms, asks ? QStringList{QStringLiteral("Yes, Delete")} : QStringList{});
        const auto posts = backend.requestsTo("POST", removal);
        EXPECT_EQ(posts.size(), row.sent ? 1u : 0u);
        EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/businesses/b1/products/p1/remove-with-data").empty()) << "one step, not one per product";
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size() - loadsBefore, removes ? 1u : 0u) << "reloaded only when products went";
        QStringList shown;
        for (size_t i = 0; i < c.shownCount(); ++i)
            shown << c.shownAt(i).id;
        shown.sort();
        EXPECT_EQ(shown, row.listedAfter);
        EXPECT_EQ(toasts.back().kind, row.toast);
        EXPECT_EQ(toasts.back().message.toStdString(), row.toastText.toStdString());
        controller->close();
        controller.reset();
    }
    User owner = *session->user;
    owner.role = QStringLiteral("SUPER_ADMIN");
    session->user = owner;
    Session::storeLoggedInUser(owner);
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

namespace {

// Answers the raw-material form as a person would, and says what it was asked.
class RecordingPopups final : public ProductListingPopups {
public:
    std::vector<QString> asked; // the listed product's id, empty for a new one
    QString businessId;
    std::optional<Product> answer;

    QCoro::Task<std::optional<Product>> rawMaterial(Business business, std::optional<Product> existing) override
    {
        businessId = business.id;
        asked.push_back(existing ? existing->id : QString());
        co_return answer;
    }
    QCoro::Task<std::optional<VariantAlerts>> variationAlerts(Product, VariantAlerts) override { co_return std::nullopt; }
    void costSheet(Product, QString, bool) override {}
};

} // namespace

// The raw-material form comes through the list's pop-ups: a new raw material and a listed one,
// each taken into the list as the form returned it; a cancelled form changes nothing.
TEST_F(ListingTest, RawMaterialsAreAddedAndChangedThroughThePopups)
{
    serve({{"r1", "Flour", "RM", 1}});
    auto popups = std::make_shared<RecordingPopups>();
    controller = std::make_shared<ProductsListingController>(ListingKind::rawItems, business, dialogs, popups);
    await(controller->fetchDataFromServer());
    ASSERT_TRUE(controller->getProductById(QStringLiteral("r1")));

    Product salt = Product::empty();
    salt.id = QStringLiteral("r9");
    salt.productName = QStringLiteral("Salt");
    salt.productType = QStringLiteral("RM");
    popups->answer = salt;
    await(controller->addNewRecord());
    ASSERT_EQ(popups->asked, std::vector<QString>{QString()});
    EXPECT_EQ(popups->businessId, business.id);
    ASSERT_TRUE(controller->getProductById(QStringLiteral("r9")));
    EXPECT_EQ(controller->getProductById(QStringLiteral("r9"))->productName, QStringLiteral("Salt"));

    Product flour = *controller->getProductById(QStringLiteral("r1"));
    flour.productName = QStringLiteral("Flour (Atta)");
    popups->answer = flour;
    await(controller->openProductById(QStringLiteral("r1")));
    ASSERT_EQ(popups->asked.size(), 2u);
    EXPECT_EQ(popups->asked[1], QStringLiteral("r1"));
    EXPECT_EQ(controller->getProductById(QStringLiteral("r1"))->productName, QStringLiteral("Flour (Atta)"));

    popups->answer.reset();
    await(controller->openProductById(QStringLiteral("r1")));
    EXPECT_EQ(popups->asked.size(), 3u);
    EXPECT_EQ(controller->getProductById(QStringLiteral("r1"))->productName, QStringLiteral("Flour (Atta)"));
}

// What the product form closes with decides what the list does: a saved product handed back
// takes its place with no request; a bare "something was saved" reads every page again; leaving
// unsaved (no result, or a result that says nothing was saved) changes nothing and asks nothing.
TEST_F(ListingTest, TheFormsCloseUpdatesInPlaceReloadsOrLeavesTheListAlone)
{
    Product handedBack = Product::empty();
    handedBack.id = QStringLiteral("p1");
    handedBack.productName = QStringLiteral("Burger XL");
    handedBack.productType = QStringLiteral("G");
    const ProductFormResult saved{true, QStringLiteral("p1"), handedBack};
    const ProductFormResult somethingSaved{true, QString(), Product::empty()};
    const ProductFormResult notSaved{false, QStringLiteral("p1"), handedBack};
    const struct {
        const char* name;
        std::any closed;
        size_t requests;   // list requests after the close
        const char* shown; // p1's name in the list after it
    } rows[] = {
        {"a saved product", saved, 0, "Burger XL"},
        {"only that something was saved", somethingSaved, 1, "Burger (as stored)"},
        {"left unsaved", std::any{}, 0, "Burger"},
        {"a close that says nothing was saved", notSaved, 0, "Burger"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        serve({{"p1", "Burger", "G", 1}, {"p2", "Fries", "G", 2}});
        auto& c = open();
        await(c.fetchDataFromServer(true));
        ASSERT_EQ(c.getProductById(QStringLiteral("p1"))->productName, QStringLiteral("Burger"));
        // What the back end holds now, which only a reload reads.
        serve({{"p1", "Burger (as stored)", "G", 1}, {"p2", "Fries", "G", 2}});
        backend.clearRequests();
        await(c.onProductFormClosed(r.closed));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size(), r.requests);
        ASSERT_NE(c.getProductById(QStringLiteral("p1")), nullptr);
        EXPECT_EQ(c.getProductById(QStringLiteral("p1"))->productName, QString::fromLatin1(r.shown));
        EXPECT_EQ(c.productCount(), 2u) << "the product keeps its one place";
        EXPECT_EQ(dialogs->asked, 0) << "no drafts, nothing to ask";
        controller->close();
        controller.reset();
    }
}

// The category tab shown when the product form opens is shown again by the reload that follows a
// save (the next type-tab selection), and only by that one: a later reload starts on "All". A tab
// the reloaded list no longer has gives "All".
// Once the list shows, the business is read again and only then is the first page asked for, so
// the page's categories are named as the business names them now; when the read fails the list
// loads with the categories it was opened with.
TEST_F(ListingTest, TheFirstPageWaitsForTheBusinessReadAgainAndTakesItsCategories)
{
    ProductJson tea{"p1", "Tea", "G", 1};
    tea.subId = "specials";
    tea.subName = "Old name";
    ProductJson burger{"p2", "Burger", "G", 2};
    burger.subId = "mains";
    burger.subName = "Mains";
    const struct {
        const char* name;
        int status;
        QStringList titles; // the groups shown, in order
    } rows[] = {
        {"the business read again", 200, {QStringLiteral("Mains"), QStringLiteral("Specials")}},
        {"the read fails", 500, {QStringLiteral("Mains"), QStringLiteral("Old name")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        SubCategory mains;
        mains.id = QStringLiteral("mains");
        mains.name = QStringLiteral("Mains");
        mains.orderIndex = 1;
        mains.isAvailable = true;
        business.businessSubCategories = {mains};
        // The back end's business has a category the screen was not opened with.
        Business fresh = business;
        SubCategory specials = mains;
        specials.id = QStringLiteral("specials");
        specials.name = QStringLiteral("Specials");
        specials.orderIndex = 2;
        fresh.businessSubCategories = {mains, specials};
        const std::string freshJson = R"({"data":{"business":)" + boost::json::serialize(fresh.toMap()) + "}}";
        auto gate = std::make_shared<std::promise<void>>();
        std::shared_future<void> opened = gate->get_future().share();
        std::atomic<bool> released{false};
        const auto release = [&] {
            if (!released.exchange(true))
                gate->set_value();
        };
        struct ReleaseAtEnd {
            std::function<void()> release;
            ~ReleaseAtEnd() { release(); }
        } const releaseAtEnd{release};
        const int status = row.status;
        backend.onRequest("GET", "/api/v1/businesses/b1", [opened, freshJson, status](const testsupport::RecordedRequest&) {
            opened.wait();
            return status == 200 ? ScriptedReply::json(200, freshJson) : ScriptedReply::json(status, R"({"message":"down"})");
        });
        serve({tea, burger});
        auto& c = open();
        c.start();
        QWidget view;
        view.show();
        c.attachView(&view);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            return !backend.requestsTo("GET", "/api/v1/businesses/b1").empty();
        }));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/products").empty()) << "the first page went out before the business came";
        EXPECT_TRUE(c.isLoading.value());
        release();
        ASSERT_TRUE(testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            return !c.isLoading.value();
        }));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/products").size(), 1u);
        QStringList titles;
        for (const CategoryGroup& g : c.categoryGroups.value())
            titles << g.title;
        EXPECT_EQ(titles, row.titles);
        c.close();
        controller.reset();
    }
}

TEST_F(ListingTest, TheCategoryShownWhenTheFormOpenedIsShownAgainByTheReloadAfterIt)
{
    ProductJson tea{"p1", "Tea", "G", 1};
    tea.subId = "drinks";
    tea.subName = "Drinks";
    ProductJson lassi{"p3", "Lassi", "G", 3};
    lassi.subId = "drinks";
    lassi.subName = "Drinks";
    ProductJson burger{"p2", "Burger", "G", 2};
    burger.subId = "mains";
    burger.subName = "Mains";
    const ProductFormResult somethingSaved{true, QString(), Product::empty()};
    const struct {
        const char* name;
        const char* shownWhenOpened;
        std::vector<ProductJson> afterSave;
        const char* shownAfterReload;
        size_t productsShown;
    } rows[] = {
        {"drinks, still listed", "drinks", {tea, burger, lassi}, "drinks", 2},
        {"mains, no longer listed", "mains", {tea, lassi}, "AllSubCategories", 2},
        {"all", "AllSubCategories", {tea, burger, lassi}, "AllSubCategories", 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        serve({tea, burger, lassi});
        auto& c = open();
        await(c.fetchDataFromServer());
        const auto tabs = c.categoryTabs.value();
        const auto opened = std::find_if(tabs.begin(), tabs.end(), [&](const CategoryTab& t) { return t.key == r.shownWhenOpened; });
        ASSERT_NE(opened, tabs.end());
        c.onCategoryTabClicked(*opened);
        await(c.addNewRecord());
        serve(r.afterSave);
        await(c.onProductFormClosed(somethingSaved));
        EXPECT_EQ(c.selectedCategoryTab.value().key, QString::fromLatin1(r.shownAfterReload));
        const auto& now = c.categoryTabs.value();
        const auto at = std::find(now.begin(), now.end(), c.selectedCategoryTab.value());
        ASSERT_NE(at, now.end());
        EXPECT_EQ(c.selectedCategoryTabIndex.value(), int(at - now.begin()));
        EXPECT_EQ(c.shownCount(), r.productsShown);
        await(c.fetchDataFromServer());
        EXPECT_EQ(c.selectedCategoryTab.value().key, QStringLiteral("AllSubCategories")) << "the tab is shown again once";
        EXPECT_EQ(c.selectedCategoryTabIndex.value(), 0);
        controller->close();
        controller.reset();
    }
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

// A tab built from the rows cached at load is what working every record out again gives: the
// same records in the same order with the same category names (a registered name, a nameless
// registered sub-category that shows each product's own name, a custom sub-category first met
// under one name and then another, raw items and uncategorised products, equal order indexes),
// the same search keys, category tabs and groups, also for a filtered list.
TEST(ListingRules, ACachedTabIsTheTabWorkedOutAfresh)
{
    struct Row {
        const char* id;
        const char* type;
        int64_t order;
        const char* subId;
        const char* subName;
    };
    const std::vector<Row> rows{{"a", "G", 5, "drinks", "Old drinks name"}, {"b", "RM", 2, "", ""},
                                {"c", "G", 2, "nameless", "Own A"},         {"d", "G", 9, "x9", "Specials"},
                                {"e", "G", 1, "x9", "Later name"},          {"f", "G", 2, "", ""},
                                {"g", "CP", 3, "nameless", "Own B"},        {"h", "G", 4, "y1", ""},
                                {"i", "G", 7, "y1", "Named later"},         {"j", "RM", 8, "drinks", ""}};
    std::vector<Product> products;
    for (const auto& r : rows) {
        Product p;
        p.id = QString::fromLatin1(r.id);
        p.productName = QStringLiteral("Item ") + p.id.toUpper();
        p.description = p.id == QLatin1String("a") ? QStringLiteral(" ITEM a ") : QStringLiteral("Tasty");
        p.productType = QString::fromLatin1(r.type);
        p.orderIndex = r.order;
        p.subCategory.id = QString::fromLatin1(r.subId);
        p.subCategory.name = QString::fromLatin1(r.subName);
        p.isCurrentlyAvailable = p.id != QLatin1String("c");
        products.push_back(p);
    }
    const std::vector<SubCategory> subs{sub("drinks", "Drinks", 1, 1), sub("nameless", "", 2, 2)};
    std::vector<listing::RowCache> cache;
    for (const auto& p : products)
        cache.push_back(listing::cacheRow(p));
    const auto order = listing::displayOrder(products);

    listing::SubCategoryRegistry freshRegistry;
    freshRegistry.rebuild(subs);
    std::vector<const Product*> all;
    for (const auto& p : products)
        all.push_back(&p);
    const auto records = listing::buildTabViewProducts(all, freshRegistry);
    listing::SubCategoryRegistry cachedRegistry;
    cachedRegistry.rebuild(subs);
    const auto tab = listing::buildTab(products, cache, order, cachedRegistry);

    ASSERT_EQ(tab.records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& want = records[i];
        const auto& got = tab.records[i];
        EXPECT_EQ(std::tie(got.id, got.name, got.description, got.productType, got.categoryKey, got.categoryName, got.orderIndex,
                           got.isAvailable),
                  std::tie(want.id, want.name, want.description, want.productType, want.categoryKey, want.categoryName,
                           want.orderIndex, want.isAvailable))
            << "record " << i;
        EXPECT_EQ(tab.keys[i], listing::searchKey(want.name));
    }
    EXPECT_EQ(tab.categoryTabs, listing::buildCategoryTabs(records));
    std::vector<QString> keys(tab.keys);
    for (const QString& query : {QStringLiteral("item e"), QStringLiteral("zz"), QString()}) {
        const auto shown = listing::filterPositions(records, keys, listing::kAllSubCategories, query);
        EXPECT_EQ(listing::groupByBucket(tab, shown, cachedRegistry), listing::groupByCategory(records, shown, freshRegistry))
            << query.toStdString();
    }
}

} // namespace
