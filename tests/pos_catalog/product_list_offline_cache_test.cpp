// The product list call with the desktop offline list cache: offline it answers from the cache
// without a request, online it stores what it fetched, and a store that fails never turns the
// fetched list into a failure.
#include "remote/area_test_support.h"
#include "pos_catalog/pos_catalog_test_support.h"

#include "data/local/offline_list_cache.h"
#include "app/models/business.h"
#include "data/remote/v1/customers/customer_api.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "support/registered.h"

using namespace areatest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// A cache that answers with what the test placed in the held fields and notes what it is asked to
// store. In those fields nullopt means there is no copy, which differs from a copy holding an
// empty list. Reads ignore the business or query they are given, so the ids passed are checked on
// the storing side only.
struct RecordingListCache : OfflineListCache {
    bool offlineRead = true;
    std::optional<std::vector<Product>> held;
    bool storeFails = false;
    std::vector<std::pair<QString, size_t>> stored; // business, products

    bool canUseOfflineRead() const override { return offlineRead; }
    std::optional<std::vector<Product>> readProducts(const QString&) const override { return held; }
    bool cacheProducts(const QString& businessId, const std::vector<Product>& products, QString* error) override
    {
        // A failing store returns before anything is noted, so a case with storeFails set expects
        // zero stores even though the method was called.
        if (storeFails) {
            *error = QStringLiteral("disk full");
            return false;
        }
        // Only the trimmed-or-not business id and the number of products are kept; the tests
        // compare those and not the products themselves.
        stored.emplace_back(businessId, products.size());
        return true;
    }
    std::optional<std::vector<CustomerInfo>> heldCustomers;
    std::vector<std::pair<QString, size_t>> storedCustomers; // business, customers
    std::optional<std::vector<CustomerInfo>> readCustomers(const QString&) const override { return heldCustomers; }
    bool cacheCustomers(const QString& businessId, const std::vector<CustomerInfo>& customers, QString*) override
    {
        storedCustomers.emplace_back(businessId, customers.size());
        return true;
    }
    std::optional<boost::json::array> heldOrders;
    QStringList storedOrders; // "<query> -> <orders>"
    std::optional<boost::json::array> readOrders(const boost::json::object&) const override { return heldOrders; }
    bool cacheOrders(const boost::json::object& query, const boost::json::array& orders, QString*) override
    {
        // boost::json objects serialize in insertion order, so the expected strings depend on the
        // order in which the query's keys were added.
        storedOrders << QString::fromStdString(boost::json::serialize(query) + " -> " + boost::json::serialize(orders));
        return true;
    }
};

class ProductListOfflineCache : public AreaTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the replies below are scripted on its back end.
        AreaTest::SetUp();
        cache = std::make_shared<RecordingListCache>();
        // The registry is how the cache reaches the calls under test: they receive only a flag,
        // never the cache itself. The fixture keeps its own pointer to set up cases and read what
        // was stored.
        fw::Registry::instance().put<OfflineListCache>(cache);
        // hasNext is false, so fetching all pages ends after one request; the request count of 1
        // in the online cases relies on it.
        backend.on("GET", "/api/v1/products",
                   ScriptedReply::json(200,
                                       envelope(R"([{"id":"p1"},{"id":"p2"}])",
                                                R"({"pagination":{"page":1,"limit":100,"total":2,"hasNext":false}})")));
    }
    void TearDown() override
    {
        // The registry is one instance for the whole process, so a cache left in it would still be
        // found by tests that run later.
        fw::Registry::instance().remove<OfflineListCache>({}, fw::Registry::RemoveMode::Force);
        AreaTest::TearDown();
    }
    std::shared_ptr<RecordingListCache> cache;
};

TEST_F(ProductListOfflineCache, WhereTheListComesFromAndWhatIsStored)
{
    Product cachedProduct;
    cachedProduct.id = QStringLiteral("cached");
    // Each case combines the connection, the permission to read offline and the content of the
    // cache. The request and store counts show which way the call went, which the returned ids
    // alone would not prove.
    struct Case {
        const char* name;
        bool online;
        bool offlineRead;
        std::optional<std::vector<Product>> held;
        bool storeFails;
        QString expect; // "ERR:<code>" or the product ids
        size_t requests;
        size_t stores;
    } cases[] = {
        {"offline_from_cache", false, true, std::vector<Product>{cachedProduct}, false, QStringLiteral("cached"), 0, 0},
        {"offline_nothing_cached", false, true, std::nullopt, false, QStringLiteral("ERR:OFFLINE_CACHE_MISS"), 0, 0},
        // Without offline reading the call goes the usual way, which fails at once while offline.
        {"offline_reading_not_allowed", false, false, std::nullopt, false, QStringLiteral("ERR:NETWORK_ERROR"), 0, 0},
        {"online_fetches_and_stores", true, true, std::nullopt, false, QStringLiteral("p1,p2"), 1, 1},
        // The fetch succeeded: a failed store is logged, never reported as the call's failure.
        {"online_store_fails", true, true, std::nullopt, true, QStringLiteral("p1,p2"), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The back end and the cache are shared by the cases, so what they recorded has to be
        // emptied before each one or the counts would add up.
        backend.clearRequests();
        cache->stored.clear();
        cache->offlineRead = c.offlineRead;
        cache->held = c.held;
        cache->storeFails = c.storeFails;
        // Offline is the connection flag the REST layer reads; the fake back end still answers.
        isConnectionAvailable().set(c.online);
        // The last argument turns the list cache on. The business id is padded on purpose: the
        // store is expected under "b1", so it must be trimmed before it reaches the cache.
        auto result = await(ProductApi::listAll(QStringLiteral(" b1 "), {}, {}, true));
        // The flag is shared state, so it goes back to online before the first check; a failing
        // check can then not leave later cases or tests offline.
        isConnectionAvailable().set(true);
        // A success becomes its ids joined by commas and a failure becomes "ERR:" with its code,
        // so one string comparison covers both outcomes.
        const QString got = describeResult(result, [](const remote::area::AllPages<Product>& all) {
            QStringList ids;
            for (const auto& p : all.items)
                ids << p.id;
            return ids.join(u',');
        });
        EXPECT_EQ(got, c.expect);
        EXPECT_EQ(backend.requests().size(), c.requests);
        // This must stop the test on a mismatch, as the next check reads the first element.
        ASSERT_EQ(cache->stored.size(), c.stores);
        if (c.stores) {
            // The 2 is the number of products in the scripted reply, p1 and p2.
            EXPECT_EQ(cache->stored[0], std::make_pair(QStringLiteral("b1"), size_t(2)));
        }
    }
    // Without the flag the cache is never touched, online or not.
    backend.clearRequests();
    auto plain = await(ProductApi::listAll(QStringLiteral("b1")));
    ASSERT_TRUE(plain && plain->isSuccess());
    EXPECT_TRUE(cache->stored.empty());
}

// The customer list reads and keeps its offline copy the same way, newest first, and says so
// in its own words when offline without a copy.
TEST_F(ProductListOfflineCache, TheCustomerListComesFromAndGoesToTheCache)
{
    // Customers arrive in a "customers" member of the data, whereas the product reply is a bare
    // array. The single page again keeps the request count at 1.
    backend.on("GET", "/api/v1/customers",
               ScriptedReply::json(200,
                                   envelope(R"({"customers":[{"id":"c1","name":"Ayesha"},{"id":"c2"}]})",
                                            R"({"pagination":{"page":1,"limit":100,"total":2,"hasNext":false}})")));
    CustomerInfo cached;
    cached.id = QStringLiteral("cached");
    struct Case {
        const char* name;
        bool online;
        std::optional<std::vector<CustomerInfo>> held;
        QString expect; // "ERR:<user text>" or the customer ids
        size_t requests;
        size_t stores;
    } cases[] = {
        {"offline_from_cache", false, std::vector<CustomerInfo>{cached}, QStringLiteral("cached"), 0, 0},
        {"offline_nothing_cached", false, std::nullopt,
         QStringLiteral("ERR:No offline customer cache found. Connect to the internet and run offline bootstrap."), 0, 0},
        {"online_fetches_and_stores", true, std::nullopt, QStringLiteral("c1,c2"), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        cache->storedCustomers.clear();
        cache->heldCustomers = c.held;
        isConnectionAvailable().set(c.online);
        auto result = await(CustomerApi::listAll(QStringLiteral(" b1 "), 5000, {}, {}, true));
        isConnectionAvailable().set(true);
        ASSERT_TRUE(result);
        QString got;
        if (result->isFailure()) {
            // The error is compared by its user text rather than its code, since that wording is
            // what sets the customer list apart here.
            got = QStringLiteral("ERR:") + result->error()->userMessage();
        } else {
            QStringList ids;
            for (const auto& customer : result->data()->items)
                ids << customer.id;
            got = ids.join(u',');
        }
        EXPECT_EQ(got, c.expect);
        // The cases that went online read the first request next, so a wrong count has to end the
        // test here.
        ASSERT_EQ(backend.requests().size(), c.requests);
        if (c.requests) {
            const std::vector<testsupport::RecordedRequest> sent = backend.requests(); // a copy: hold it while read
            const auto& r = sent[0];
            // The call passes no sort order of its own, so these two values show the default that
            // puts the newest customers first.
            EXPECT_EQ(poscatalogtest::queryValue(r, QStringLiteral("sortBy")), QStringLiteral("createdDate"));
            EXPECT_EQ(poscatalogtest::queryValue(r, QStringLiteral("sortDir")), QStringLiteral("desc"));
        }
        ASSERT_EQ(cache->storedCustomers.size(), c.stores);
        if (c.stores) {
            EXPECT_EQ(cache->storedCustomers[0], std::make_pair(QStringLiteral("b1"), size_t(2)));
        }
    }
    // An id of spaces only is refused with its own code, even though the list cache is switched on
    // and the connection is back.
    auto blank = await(CustomerApi::listAll(QStringLiteral("  "), 5000, {}, {}, true));
    ASSERT_TRUE(blank && blank->isFailure());
    EXPECT_EQ(blank->error()->code(), QStringLiteral("BUSINESS_ID_REQUIRED"));
}

// The business-wide order query with its list cache: offline from the cache when it holds the
// list, online the reply's "Orders" stored (an empty list when the reply has none).
TEST_F(ProductListOfflineCache, TheBusinessOrderListComesFromAndGoesToTheCache)
{
    // Each case scripts a back end reply beside the cached list, and where both could answer they
    // differ. In offline_empty_cache the reply holds o1 but the result must be [], which proves
    // the list came from the cache.
    struct Case {
        const char* name;
        bool online;
        // An empty array and nullopt lead to different results: the empty copy is a success with
        // the message "No cached orders found.", while without a copy the call goes on to the
        // network and ends in NETWORK_ERROR.
        std::optional<boost::json::array> held;
        const char* reply; // data of the back end's answer
        QString expectOrders;
        size_t requests;
        QString expectStored;
        QString expectMessage; // "code|message" of a success
    } cases[] = {
        {"offline_from_cache", false, boost::json::array{boost::json::object{{"id", "o9"}}}, R"({"Orders":[]})",
         QStringLiteral(R"([{"id":"o9"}])"), 0, QString(), QStringLiteral("OFFLINE_CACHE|Loaded from local cache")},
        {"offline_empty_cache", false, boost::json::array{}, R"({"Orders":[{"id":"o1"}]})", QStringLiteral("[]"), 0, QString(),
         QStringLiteral("OFFLINE_CACHE|No cached orders found.")},
        {"offline_nothing_cached", false, std::nullopt, R"({"Orders":[]})", QStringLiteral("ERR:NETWORK_ERROR"), 0, QString(),
         QString()},
        {"online_stores_orders", true, std::nullopt, R"({"Orders":[{"id":"o1"}]})", QStringLiteral(R"([{"id":"o1"}])"), 1,
         QStringLiteral(R"({"businessId":"b1","orderDataMode":"actual"} -> [{"id":"o1"}])"), QStringLiteral("200|success")},
        {"online_without_orders_stores_none", true, std::nullopt, R"({})", QStringLiteral("null"), 1,
         QStringLiteral(R"({"businessId":"b1","orderDataMode":"actual"} -> [])"), QStringLiteral("200|success")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // The reply differs from case to case, so it is scripted again inside the loop rather than
        // in SetUp.
        backend.on("GET", "/api/v1/workflow/orders", ScriptedReply::json(200, envelope(c.reply)));
        cache->storedOrders.clear();
        cache->heldOrders = c.held;
        isConnectionAvailable().set(c.online);
        // Only businessId is passed, yet the stored query also has orderDataMode "actual": the
        // call completes the query first, and the cache is given the completed form.
        auto result = await(OrderWorkflowOrdersApi::legacyGetAllOrders(jsonio::JsonMap(boost::json::object{{"businessId", "b1"}}), true));
        isConnectionAvailable().set(true);
        ASSERT_TRUE(result);
        QString got = QStringLiteral("ERR:") + result->code;
        if (result->success) {
            // A reply without "Orders" is shown as null, distinct from an empty list. In
            // online_without_orders_stores_none the caller therefore gets null while the cache is
            // given [].
            const auto* orders = result->data.get().if_contains("Orders");
            got = QString::fromStdString(orders ? boost::json::serialize(*orders) : std::string("null"));
        }
        EXPECT_EQ(got, c.expectOrders);
        // A failure has its code in got already, so the code and message pair is compared for
        // successes only.
        if (result->success) {
            EXPECT_EQ(result->code + u'|' + result->message, c.expectMessage);
        }
        EXPECT_EQ(backend.requests().size(), c.requests);
        // An empty expectStored stands for no store at all; otherwise exactly one entry must be
        // there, so a second store of the same list would fail too.
        EXPECT_EQ(cache->storedOrders, c.expectStored.isEmpty() ? QStringList() : QStringList{c.expectStored});
    }
}

} // namespace
