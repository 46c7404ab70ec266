// The session cache's lists over a real box and a fake back end: shifts, stored products,
// delivery addresses with the server sync of the chosen one, and the sub-category shortcut.
#include "support/test_box.h"
#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/business/shift_cache.h"
#include "app/core/services/delivery_address_cache.h"
#include "app/models/area_info.h"
#include "app/models/category.h"
#include "app/models/product.h"
#include "app/models/shipping_address.h"
#include "app/models/unit.h"
#include "framework/registry.h"
#include "core/session_fixture.h"
#include "remote/remote_fixture.h"

#include <boost/json.hpp>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// The id is the one field these tests depend on, because the box keys are built from it, as in
// "b1@listAllProducts". Two ids therefore mean two separate stored lists, and an empty id stands
// for having no default business.
Business listedBusiness(const QString& id)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = id;
    return b;
}

// `created` must be an ISO 8601 text. QDateTime::fromString gives an invalid date for anything it
// cannot read, and the newest-first checks compare by this date.
Shift shift(const char* id, const char* created)
{
    Shift s = Shift::empty();
    s.id = QString::fromLatin1(id);
    s.createdDate = QDateTime::fromString(QString::fromLatin1(created), Qt::ISODate);
    return s;
}

// The shifts are written with the model's own toMap and keep the order they are given in, so a
// caller can send a list that is deliberately unsorted.
std::string shiftsReply(const std::vector<Shift>& shifts)
{
    boost::json::array list;
    for (const Shift& s : shifts)
        list.push_back(s.toMap());
    boost::json::object envelope;
    envelope["data"] = std::move(list);
    return boost::json::serialize(envelope);
}

// Comparing ids in list order checks content and sorting in one expectation, and a mismatch prints
// as readable text.
QStringList shiftIds(const std::vector<Shift>& shifts)
{
    QStringList out;
    for (const Shift& s : shifts)
        out << s.id;
    return out;
}

// Addresses made here differ by id alone. The fixed street text gives the whole-object comparisons
// a field beyond the id that has to survive storing.
ShippingAddress address(const char* id)
{
    ShippingAddress a = ShippingAddress::empty();
    a.id = QString::fromLatin1(id);
    a.address = QStringLiteral("12 Mall Road");
    return a;
}

// The session cache over a real box in a private folder and the REST layer on a fake back end.
class SessionListsTest : public sessiontest::SessionOverBox {
protected:
    // Being signed in takes two separate pieces of state, the stored user record and the login
    // flag. Code under test may look at either, so both are set here; a test that wants a stored
    // user with nobody signed in sets the flag back afterwards.
    static void signIn(const char* userId)
    {
        User u = User::empty();
        u.id = QString::fromLatin1(userId);
        u.role = QStringLiteral("CUSTOMER");
        Session::storeLoggedInUser(u);
        Session::userLoginInState().set(true);
    }
};

// In each row the outcome has to agree in three places: the list returned, the cache object's own
// list and the list in the box. A failed refresh counts as finished and answers with what was
// stored before.
TEST_F(SessionListsTest, ShiftsAreReadFromTheBoxAndRefreshedFromTheBackEnd)
{
    const std::vector<Shift> stored{shift("old", "2024-01-01T00:00:00Z")};
    // The back end sends February, March, December, which is neither ascending nor descending. The
    // expected order new, mid, first can then come only from sorting by creation date with the
    // newest first.
    const std::vector<Shift> fetched{shift("mid", "2024-02-01T00:00:00Z"), shift("new", "2024-03-01T00:00:00Z"),
                                     shift("first", "2023-12-01T00:00:00Z")};
    const QStringList storedIds{QStringLiteral("old")};
    const QStringList newestFirst{QStringLiteral("new"), QStringLiteral("mid"), QStringLiteral("first")};
    struct Case {
        const char* name;
        const char* businessId;
        bool haveStored;
        bool force;
        int status; // 0: the connection is dropped
        QStringList expected;
        size_t requests;
    };
    const Case cases[] = {
        {"NoDefaultBusinessNoRequest", "", false, true, 200, {}, 0},
        {"StoredListWithoutForceNoRequest", "b1", true, false, 200, storedIds, 0},
        {"EmptyStoreFetchesNewestFirst", "b1", false, false, 200, newestFirst, 1},
        {"ForcedRefreshReplacesStored", "b1", true, true, 200, newestFirst, 1},
        {"FailureKeepsStored", "b1", true, true, 500, storedIds, 1},
        {"DroppedConnectionKeepsStored", "b1", true, true, 0, storedIds, 1},
    };
    for (const Case& c : cases) {
        Session::resetForTests();
        // Earlier rows have already sent requests to the same path, so the record is emptied for
        // the count below to belong to this row alone.
        backend.clearRequests();
        SharedPrefQuery::setBusinessAsDefault(listedBusiness(QString::fromLatin1(c.businessId)));
        // This must follow the choice of default business, whose id is part of the key the list is
        // stored under. The empty list is written on purpose: the rows share "b1", and without it
        // EmptyStoreFetchesNewestFirst would find "old" left by the row before it and send no
        // request.
        ShiftCache::setAllShifts(c.haveStored ? stored : std::vector<Shift>{});
        const auto cache = std::make_shared<ShiftCache>();
        backend.on("GET", "/api/v1/shifts",
                   c.status == 0         ? ScriptedReply::dropped()
                       : c.status == 200 ? ScriptedReply::json(200, shiftsReply(fetched))
                                         : ScriptedReply::json(c.status, R"({"error":{"code":"INTERNAL"}})"));

        auto r = await(cache->getAllShifts(c.force));
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(shiftIds(*r), c.expected) << c.name;
        EXPECT_EQ(shiftIds(cache->shifts), c.expected) << c.name;
        EXPECT_EQ(shiftIds(ShiftCache::storedShifts()), c.expected) << c.name;
        // Qt's network layer may resend a GET once when the connection drops before the reply.
        const size_t sent = backend.requestsTo("GET", "/api/v1/shifts").size();
        if (c.status == 0)
            EXPECT_GE(sent, c.requests) << c.name;
        else
            EXPECT_EQ(sent, c.requests) << c.name;
    }
    // The 500 and the dropped connection are among the rows, so this also checks that a failed
    // refresh falls back to the stored list without a message to the user.
    EXPECT_TRUE(toasts.empty());
}

// The store key follows the default business at the time of writing. A reply to b1's read that
// arrives under b2 would put b1's shifts into b2's list, so the result has to be dropped, for the
// caller as well as for the box.
TEST_F(SessionListsTest, ShiftsOfABusinessLeftDuringTheReadAreNotKept)
{
    SharedPrefQuery::setBusinessAsDefault(listedBusiness(QStringLiteral("b1")));
    ScriptedReply slow = ScriptedReply::json(200, shiftsReply({shift("s1", "2024-01-01T00:00:00Z")}));
    // The reply is held back long enough for the switch to b2 to happen while the read is still
    // open. With an immediate reply the test could pass without meeting that case.
    slow.delay = std::chrono::milliseconds(200);
    backend.on("GET", "/api/v1/shifts", slow);

    const auto cache = std::make_shared<ShiftCache>();
    // The task is kept and awaited only after the switch, which places the change of business
    // between the start of the read and its reply.
    auto task = cache->getAllShifts(true);
    // The user switches business while the read runs.
    SharedPrefQuery::setBusinessAsDefault(listedBusiness(QStringLiteral("b2")));
    auto r = await(std::move(task));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->empty());
    EXPECT_TRUE(cache->shifts.empty());
    EXPECT_TRUE(ShiftCache::storedShifts().empty()); // nothing under "b2@listShifts"
    EXPECT_TRUE(AppSharedPreferences::getListString(QStringLiteral("b1@listShifts")).isEmpty());
}

// Returning the fetched list must not empty the copy kept in memory. The forced call sends the one
// request; the unforced call after it has to find the business in memory, so the request count
// stays at 1.
TEST_F(SessionListsTest, FetchedBusinessesStayInMemoryAfterTheyAreReturned)
{
    boost::json::array list;
    list.push_back(listedBusiness(QStringLiteral("b1")).toMap());
    boost::json::object envelope;
    envelope["data"] = std::move(list);
    backend.on("GET", "/api/v1/users/my-businesses", ScriptedReply::json(200, boost::json::serialize(envelope)));

    auto r = await(BusinessContext::instance().fetchBusinessFromServerAgainstSelectedUser(true));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 1u);
    ASSERT_EQ(BusinessContext::instance().businessesAgainstUser.size(), 1u);
    EXPECT_EQ(BusinessContext::instance().businessesAgainstUser[0].id, QStringLiteral("b1"));
    // The second call answers from memory.
    r = await(BusinessContext::instance().fetchBusinessFromServerAgainstSelectedUser(false));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 1u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users/my-businesses").size(), 1u);
}

TEST_F(SessionListsTest, ProductsAreStoredPerDefaultBusinessAndUnreadableOnesDropped)
{
    SharedPrefQuery::setBusinessAsDefault(listedBusiness(QStringLiteral("b1")));
    Product p = Product::empty();
    p.id = QStringLiteral("p1");
    p.productName = QStringLiteral("Tea");
    p.sellingPrice = 120;
    CatalogueCache::setAllProducts({p});
    const QString key = QStringLiteral("b1@listAllProducts");
    // The box holds one JSON text per product, which lets the test append broken entries beside
    // the good one under the same key.
    QStringList texts = AppSharedPreferences::getListString(key);
    ASSERT_EQ(texts.size(), 1);
    // The first text is not JSON at all. The second parses, but has the text "yes" in a field
    // where the product reader does not accept it. Both must be left out without losing p1, so
    // three stored texts read back as one product.
    texts << QStringLiteral("{not json") << QStringLiteral(R"({"id":"p2","perHourService":"yes"})");
    AppSharedPreferences::putListString(key, texts);

    const auto products = CatalogueCache::getAllProducts();
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].id, QStringLiteral("p1"));
    EXPECT_EQ(products[0].productName, QStringLiteral("Tea"));
    EXPECT_EQ(products[0].sellingPrice, 120);

    // Another default business has its own list.
    SharedPrefQuery::setBusinessAsDefault(listedBusiness(QStringLiteral("b2")));
    EXPECT_TRUE(CatalogueCache::getAllProducts().empty());
}

TEST_F(SessionListsTest, DeliveryAddressesGoToTheStorefrontAndTheBox)
{
    signIn("u1");
    // Stands in for the storefront, which the address cache finds through the registry. It keeps
    // the last list it was handed and counts the calls, so a missing call and a repeated one can
    // be told apart.
    struct Storefront final : StorefrontShippingAddresses {
        void setShippingAddresses(const std::vector<ShippingAddress>& list) override
        {
            seen = list;
            ++calls;
        }
        std::vector<ShippingAddress> seen;
        int calls = 0;
    };
    const auto storefront = std::make_shared<Storefront>();
    fw::Registry::instance().put<StorefrontShippingAddresses>(storefront);
    // These references stay valid after the registration is removed, because the local shared_ptr
    // still owns the object. The last part of the test needs that to see that the count is still
    // 1.
    const std::vector<ShippingAddress>& seen = storefront->seen;
    const int& calls = storefront->calls;
    const std::vector<ShippingAddress> list{address("a1"), address("a2")};
    DeliveryAddressCache::setUserDeliveryAreas(list);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, list);
    // The list is read from the box directly, under a key that begins with the id of the signed-in
    // user, and turned back into addresses so that whole objects are compared.
    const auto stored = app_prefs::getListObject(QStringLiteral("u1@listUserDeliveryAreas"), [](const boost::json::object& m) {
        jsonio::ReadStatus s;
        return ShippingAddress::fromMap(m, s);
    });
    EXPECT_EQ(stored, list);

    // Without a storefront registered the list is still stored.
    fw::Registry::instance().remove<StorefrontShippingAddresses>();
    DeliveryAddressCache::setUserDeliveryAreas({address("a3")});
    EXPECT_EQ(calls, 1);
    // Two addresses were stored before and one is left now, so a new list replaces the old one and
    // is not appended to it.
    EXPECT_EQ(AppSharedPreferences::getListString(QStringLiteral("u1@listUserDeliveryAreas")).size(), 1);
}

TEST_F(SessionListsTest, ChosenDeliveryAreaIsStoredInItsMapFormUnderOneKey)
{
    // The area is stored in its own map form under "areaInfo" (not under a user's key), and reads back
    // as the same area; a later choice replaces an earlier one, the empty area included.
    AreaInfo near;
    near.id = QStringLiteral("002");
    near.name = QStringLiteral("2 km");
    near.deliveryCharges = 150;
    AreaInfo far = near;
    far.id = QStringLiteral("005");
    far.name = QStringLiteral("5 km");
    far.estimatedDeliveryTime = QStringLiteral("30-40");
    far.deliveryTimeType = QStringLiteral("03");
    // Zero follows the 150 of `near` under the same key. A write that treated zero as "not set"
    // and kept the earlier charge would fail the comparison for this area.
    far.deliveryCharges = 0;
    for (const AreaInfo& area : {near, far, AreaInfo::empty()}) {
        DeliveryAddressCache::setSelectedAreaInfo(area);
        const auto stored = prefs_json::parseObject(AppSharedPreferences::getString(QStringLiteral("areaInfo")));
        ASSERT_TRUE(stored.has_value()) << area.id.toStdString();
        EXPECT_EQ(*stored, area.toMap()) << area.id.toStdString();
        jsonio::ReadStatus status;
        EXPECT_EQ(AreaInfo::fromMap(*stored, status), area) << area.id.toStdString();
        EXPECT_TRUE(status.ok()) << area.id.toStdString();
    }
}

// The local choice is stored in each row; the server hears of it only when the user is signed in
// and both the user id and the address id are present. The three unsynced rows each take away one
// of these conditions.
TEST_F(SessionListsTest, ChosenAddressIsStoredAndSyncedOnlyForASignedInUser)
{
    struct Case {
        const char* name;
        const char* userId; // "" : nobody stored
        bool signedIn;
        const char* addressId;
        bool synced;
    };
    const Case cases[] = {
        {"SignedInWithAddressId", "u1", true, "a1", true},
        {"SignedOut", "u1", false, "a1", false},
        {"BlankAddressId", "u1", true, "", false},
        {"NoUserId", "", true, "a1", false},
    };
    backend.on("PUT", "/api/v1/users/u1", ScriptedReply::json(200, R"({"data":{"id":"u1"}})"));
    for (const Case& c : cases) {
        backend.clearRequests();
        // Storing a new user also clears the address id left in the record by the previous row.
        // The first row leaves "a1" there, which would break the emptiness check of the rows after
        // it. The row's own login flag has to be set after this call, since signIn turns it on.
        signIn(c.userId);
        Session::userLoginInState().set(c.signedIn);
        // The call returns without waiting for the server, so both branches below have to give the
        // sync time before they look at the requests.
        DeliveryAddressCache::selectedUserDeliveryArea(address(c.addressId));

        // With no user id the prefix is empty and the key is plain "@selectedUserDeliveryArea";
        // the choice is still stored there.
        const QString key = QString::fromLatin1(c.userId) + QStringLiteral("@selectedUserDeliveryArea");
        auto chosen = prefs_json::parseObject(AppSharedPreferences::getString(key));
        ASSERT_TRUE(chosen) << c.name;
        EXPECT_EQ(jsonio::readAnyAsText(jsonio::find(*chosen, "id")), QString::fromLatin1(c.addressId)) << c.name;
        if (c.synced) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requestsTo("PUT", "/api/v1/users/u1").empty(); })) << c.name;
            const auto put = backend.requestsTo("PUT", "/api/v1/users/u1");
            ASSERT_EQ(put.size(), 1u) << c.name;
            // Comparing parsed JSON ignores spacing and shows that the address id is the only
            // field sent, so the update cannot overwrite other parts of the user.
            EXPECT_EQ(boost::json::parse(put[0].body), boost::json::parse(R"({"lastSelectedShippingAddressId":"a1"})")) << c.name;
            EXPECT_EQ(Session::getLoggedInUser().lastSelectedShippingAddressId, QStringLiteral("a1")) << c.name;
        } else {
            // Give a wrongly started sync the time to show up.
            testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(100));
            EXPECT_TRUE(backend.requests().empty()) << c.name;
            EXPECT_TRUE(Session::getLoggedInUser().lastSelectedShippingAddressId.isEmpty()) << c.name;
        }
    }
    // The sync runs in the background and must not cover the screen with the loader.
    EXPECT_EQ(loaderShown, 0);
}

TEST_F(SessionListsTest, FailedAddressSyncKeepsTheLocalChoice)
{
    signIn("u1");
    backend.on("PUT", "/api/v1/users/u1", ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
    DeliveryAddressCache::selectedUserDeliveryArea(address("a9"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requestsTo("PUT", "/api/v1/users/u1").empty(); }));
    // The arrival of the request does not mean that its 500 reply has been handled. The short wait
    // lets that happen, so a rollback or a toast caused by the failure would be seen below.
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(Session::getLoggedInUser().lastSelectedShippingAddressId, QStringLiteral("a9"));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(SessionListsTest, SubCategoriesOfTheDefaultBusinessNeedNoRequest)
{
    Business b = listedBusiness(QStringLiteral("b1"));
    SubCategory later;
    later.id = QStringLiteral("z");
    later.orderIndex = 2;
    SubCategory first;
    first.id = QStringLiteral("a");
    first.orderIndex = 1;
    SubCategory hidden;
    hidden.id = QStringLiteral("h");
    hidden.isAvailable = false;
    // The order is deliberately wrong and includes the unavailable entry. Sorting by orderIndex
    // gives "a" (1) before "z" (2), and "h" is dropped, which leaves two of the three.
    b.businessSubCategories = {later, hidden, first};
    SharedPrefQuery::setBusinessAsDefault(b);
    backend.on("GET", "/api/v1/businesses/b2", ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));

    // The blanks around the id check that it is trimmed before it is compared with the default
    // business; untrimmed it would look like another business and cause a request.
    auto own = await(CatalogueCache::getAllSubCategoriesList(QStringLiteral(" b1 ")));
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 2u);
    EXPECT_EQ((*own)[0].id, QStringLiteral("a"));
    EXPECT_EQ((*own)[0].source, QStringLiteral("custom"));
    EXPECT_TRUE(backend.requests().empty());

    // Another business is read from the back end; a failed read gives no sub-categories.
    auto other = await(CatalogueCache::getAllSubCategoriesList(QStringLiteral("b2")));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->empty());
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/b2").size(), 1u);
}

TEST_F(SessionListsTest, CategoriesAndUnitsComeFromTheSessionConfiguration)
{
    SharedPrefQuery::setBusinessAsDefault(listedBusiness(QStringLiteral("b1")));
    // Starting from the configuration in force and changing two fields leaves the rest as it was
    // when the whole object is adopted below.
    AppConfig config = AppConfigStore::current();
    config.productCategories =
        boost::json::parse(R"({"CAFE":{"categories":[{"id":"c1","showOrder":1,"subCategories":[{"id":"s1"}]}]}})").as_object();
    // The units come as U2, U1, U3. Ordering by showOrder puts U1 first, and U3 is left out
    // because it is not available, so two units remain, with the sub-unit KG still under U1.
    config.appUnits = boost::json::parse(
                          R"([{"id":"U2","showOrder":2},{"id":"U1","showOrder":1,"subUnits":[{"id":"KG","showOrder":1}]},
            {"id":"U3","showOrder":3,"isAvailable":false}])")
                          .as_array();
    AppConfigSync::adopt(config);

    // No business id given: the default business's; without custom categories and with the
    // business unreadable, the configuration's categories stand.
    backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
    const QString type = QStringLiteral("CAFE");
    auto r = await(CatalogueCache::getAllCategoriesList(type, std::nullopt, false, nullptr, false));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ(r->front().id, QStringLiteral("c1"));
    // One request shows that the business was really asked for its own categories before the
    // configuration's were used.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/b1").size(), 1u);

    jsonio::ReadStatus status;
    const auto units = CatalogueCache::getAllUnitsList(status);
    ASSERT_TRUE(status.ok());
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].id, QStringLiteral("U1"));
    ASSERT_EQ(units[0].subUnits.size(), 1u);
    EXPECT_EQ(units[1].id, QStringLiteral("U2"));
}

} // namespace
