/*
 * Runs the remote calls that write a business's subcategories against a scripted backend, then
 * looks at what was sent and what was kept. The writing tests script a GET reply and, where a
 * write is expected, a PATCH reply, await the call and compare the PATCH body, the shared
 * in-memory business and the default business held in preferences. The fixture's business starts
 * with an id and a name but no subcategories, so entries found in it afterwards were put there by
 * the call.
 */
#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/business/business_operations_remote.h"
#include "app/models/product.h"
#include "remote/remote_fixture.h"
#include "support/program_probes.h"

#include <gtest/gtest.h>

namespace {

// The order indexes 1 and 4 leave a gap on purpose for the add test: one past the largest gives 5,
// while counting entries would give 3. In the array s1 sits at position 0 and s4 at position 1,
// which the tests rely on when they index the results.
const char* kFetched = R"({"data":{"business":{"id":"b1","name":"Cafe","categoryIds":["c1"],
    "businessSubCategories":[{"id":"s1","key":"s1","name":"Hot","orderIndex":1,"categoryId":"c1"},
                             {"id":"s4","key":"s4","name":"Cold","orderIndex":4,"categoryId":"c1"}]}}})";

// The fixture has the same name as the class under test. Inside a test body the plain name finds
// the fixture, so calls to the real class need the leading `::`.
class BusinessOperationsRemote : public remotetest::RemoteFixture {
protected:
    // The base fixture is set up first and torn down last, so both Hive resets run while it is in
    // place.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        HiveServiceProbe::reset();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on storage
        // that did not open.
        ASSERT_TRUE(
            testsupport::await(HiveService::init({&secure, boxDir.path(), nullptr})).value_or(HiveService::InitResult{}).ok);
        business = std::make_shared<Business>(Business::empty(BusinessConfigDefaults::builtIn()));
        business->id = QStringLiteral("b1");
        business->name = QStringLiteral("Cafe");
    }
    void TearDown() override
    {
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }

    // The name "Stored" differs from the "Cafe" of the fetched and the in-memory business. A test
    // can thereby tell a refreshed stored record from one that was overwritten by either of the
    // others.
    void storeDefaultBusiness(const QString& id)
    {
        Business stored = Business::empty(BusinessConfigDefaults::builtIn());
        stored.id = id;
        stored.name = QStringLiteral("Stored");
        app_prefs::putObject(QStringLiteral("defaultBusiness"), stored, [](const Business& b) { return b.toMap(); });
    }
    std::optional<Business> storedDefaultBusiness()
    {
        // The read status is checked within the reader, so a stored record that no longer parses
        // fails the test instead of passing as a business with default fields.
        return app_prefs::getObject(QStringLiteral("defaultBusiness"), [](const jsonio::Object& m) {
            jsonio::ReadStatus s;
            Business b = Business::fromMap(m, s, BusinessConfigDefaults::builtIn());
            EXPECT_TRUE(s.ok()) << s.message().toStdString();
            return b;
        });
    }
    jsonio::Object patchBodySent()
    {
        const auto patches = backend.requestsTo("PATCH", "/api/v1/businesses/b1");
        // This has to be EXPECT, since a fatal ASSERT cannot be used in a function that returns a
        // value. The check for an empty list below then keeps patches[0] from being read when
        // nothing was sent.
        EXPECT_EQ(patches.size(), 1u);
        return patches.empty() ? jsonio::Object() : boost::json::parse(patches[0].body).as_object();
    }

    InMemorySecureStore secure;
    QTemporaryDir boxDir;
    std::shared_ptr<Business> business;
};

TEST_F(BusinessOperationsRemote, EnsureAddsTheSubCategoryPatchesAndRefreshesTheStoredBusiness)
{
    storeDefaultBusiness(QStringLiteral("b1"));
    backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
    backend.on("PATCH", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, R"({"data":{"id":"b1"}})"));
    // No category is set on the subcategory itself; the "c2" expected in the body can come only
    // from the argument of the call.
    SubCategory sub;
    sub.id = sub.key = QStringLiteral("s9");
    sub.name = QStringLiteral("Cakes");
    const auto ok =
        testsupport::await(::BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(business, QStringLiteral("c2"), sub));
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);

    const auto body = patchBodySent();
    // The body carries the whole list, the two fetched entries followed by the new one, and not
    // just the addition. The new index is max(1, 4) + 1 = 5.
    const auto& subs = body.at("businessSubCategories").as_array();
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[2].at("id").as_string(), "s9");
    EXPECT_EQ(subs[2].at("orderIndex").as_int64(), 5);
    EXPECT_EQ(subs[2].at("categoryId").as_string(), "c2");
    EXPECT_EQ(jsonio::toQString(boost::json::serialize(body.at("categoryIds"))), R"(["c1","c2"])");

    EXPECT_EQ(business->businessSubCategories.size(), 3u);
    EXPECT_EQ(business->categoryIds, (QStringList{QStringLiteral("c1"), QStringLiteral("c2")}));
    const auto stored = storedDefaultBusiness();
    ASSERT_TRUE(stored.has_value());
    // The name shows that the refresh changed the list inside the stored record and did not
    // replace the record with the fetched one.
    EXPECT_EQ(stored->name, "Stored");
    EXPECT_EQ(stored->businessSubCategories.size(), 3u);
}

TEST_F(BusinessOperationsRemote, UpdateOfAnUnknownSubCategorySendsNothing)
{
    backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
    SubCategory sub;
    sub.id = QStringLiteral("missing");
    const auto ok = testsupport::await(::BusinessOperationsRemote::updateBusinessSubCategory(business, sub));
    // A finished call that wrote nothing gives a present optional holding false, which is why
    // presence and value are checked apart.
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(backend.requestsTo("PATCH", "/api/v1/businesses/b1").empty());
}

TEST_F(BusinessOperationsRemote, FailedPatchLeavesTheRecordsUnchanged)
{
    storeDefaultBusiness(QStringLiteral("b1"));
    backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
    backend.on("PATCH", "/api/v1/businesses/b1",
               testsupport::ScriptedReply::json(422, R"({"error":{"code":"VALIDATION_ERROR","message":"bad"}})"));
    SubCategory sub;
    // The id s1 is in the fetched list, so the call gets as far as the PATCH and the failure comes
    // from the 422 reply, not from a missing match.
    sub.id = QStringLiteral("s1");
    sub.name = QStringLiteral("Renamed");
    const auto ok = testsupport::await(::BusinessOperationsRemote::updateBusinessSubCategory(business, sub));
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(business->businessSubCategories.empty());
    EXPECT_TRUE(storedDefaultBusiness()->businessSubCategories.empty());
}

// The stored default has the id "other", so a successful write to b1 must update the in-memory
// business and leave the stored one with its empty list.
TEST_F(BusinessOperationsRemote, UpdateReplacesByIdAndLeavesAnotherStoredBusinessAlone)
{
    storeDefaultBusiness(QStringLiteral("other"));
    backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
    backend.on("PATCH", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, R"({"data":{"id":"b1"}})"));
    SubCategory sub;
    sub.id = QStringLiteral("s4");
    sub.name = QStringLiteral("Iced");
    const auto ok = testsupport::await(::BusinessOperationsRemote::updateBusinessSubCategory(business, sub));
    ASSERT_TRUE(ok && *ok);
    const auto body = patchBodySent();
    EXPECT_FALSE(body.contains("categoryIds"));
    EXPECT_EQ(body.at("businessSubCategories").as_array()[1].at("name").as_string(), "Iced");
    EXPECT_EQ(business->businessSubCategories.at(1).name, "Iced");
    EXPECT_TRUE(storedDefaultBusiness()->businessSubCategories.empty());
}

// Both writes send the list (and, for an add, the category ids) and nothing else; any refusal of
// the patch, whatever its code, is a failure that leaves the business and the stored default
// business as they were.
TEST_F(BusinessOperationsRemote, WritesSendTheListAndCategoryIdsAloneAndAnyRefusalIsAFailure)
{
    struct Case {
        const char* name;
        bool ensure; // the add path, else the rename
        int status;
        const char* reply;
        // Compared as a vector, so the order of the keys in the body counts as well as their
        // names.
        std::vector<std::string> sentKeys;
        bool ok;
    };
    const Case cases[] = {
        {"a rename sends the list alone", false, 200, R"({"data":{"id":"b1"}})", {"businessSubCategories"}, true},
        {"an add sends the list and the category ids",
         true,
         200,
         R"({"data":{"id":"b1"}})",
         {"businessSubCategories", "categoryIds"},
         true},
        {"a conflict is a plain failure",
         false,
         409,
         R"({"error":{"code":"VERSION_CONFLICT","message":"changed"}})",
         {"businessSubCategories"},
         false},
        {"a refused add is a plain failure",
         true,
         422,
         R"({"error":{"code":"VALIDATION_ERROR","message":"bad"}})",
         {"businessSubCategories", "categoryIds"},
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // patchBodySent expects exactly one PATCH, so requests of the previous case have to go.
        // The lines after it reset both records too; otherwise a refused case would find the two
        // entries left by an earlier success instead of none.
        backend.clearRequests();
        storeDefaultBusiness(QStringLiteral("b1"));
        business->businessSubCategories.clear();
        business->categoryIds.clear();
        backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
        backend.on("PATCH", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(k.status, k.reply));
        SubCategory sub;
        // s4 is already in the fetched list, so the add path finds it and the list stays at two
        // entries instead of growing to three.
        sub.id = sub.key = QStringLiteral("s4");
        sub.name = QStringLiteral("Iced");
        const auto written = testsupport::await(
            k.ensure ? ::BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(business, QStringLiteral("c1"), sub)
                     : ::BusinessOperationsRemote::updateBusinessSubCategory(business, sub));
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, k.ok);
        std::vector<std::string> keys;
        for (const auto& kv : patchBodySent())
            keys.emplace_back(kv.key());
        EXPECT_EQ(keys, k.sentKeys);
        EXPECT_EQ(business->businessSubCategories.size(), k.ok ? 2u : 0u);
        if (k.ok) {
            // Adding an entry that exists keeps its fetched name "Cold"; a rename takes the name
            // that was passed in, "Iced".
            EXPECT_EQ(business->businessSubCategories.at(1).name, k.ensure ? "Cold" : "Iced");
        }
        const auto stored = storedDefaultBusiness();
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->businessSubCategories.size(), k.ok ? 2u : 0u);
    }
}

TEST_F(BusinessOperationsRemote, SavedProductWithoutCategoryCallsNothing)
{
    Product p;
    ASSERT_TRUE(testsupport::await(::BusinessOperationsRemote::ensureSubCategoryLinkedFromSavedProduct(business, p)));
    // The check covers requests of every kind, so not even the GET that starts the other writes
    // may go out.
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
