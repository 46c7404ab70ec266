#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/business/business_operations_remote.h"
#include "app/models/product.h"
#include "remote/remote_fixture.h"
#include "support/program_probes.h"

#include <gtest/gtest.h>

namespace {

const char* kFetched = R"({"data":{"business":{"id":"b1","name":"Cafe","categoryIds":["c1"],"businessSubCategoriesVersion":6,
    "businessSubCategories":[{"id":"s1","key":"s1","name":"Hot","orderIndex":1,"categoryId":"c1"},
                             {"id":"s4","key":"s4","name":"Cold","orderIndex":4,"categoryId":"c1"}]}}})";

class BusinessOperationsRemote : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        HiveServiceProbe::reset();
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

    void storeDefaultBusiness(const QString& id)
    {
        Business stored = Business::empty(BusinessConfigDefaults::builtIn());
        stored.id = id;
        stored.name = QStringLiteral("Stored");
        app_prefs::putObject(QStringLiteral("defaultBusiness"), stored, [](const Business& b) { return b.toMap(); });
    }
    std::optional<Business> storedDefaultBusiness()
    {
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
    SubCategory sub;
    sub.id = sub.key = QStringLiteral("s9");
    sub.name = QStringLiteral("Cakes");
    const auto ok =
        testsupport::await(::BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(business, QStringLiteral("c2"), sub));
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->ok);

    const auto body = patchBodySent();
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
    EXPECT_EQ(stored->name, "Stored");
    EXPECT_EQ(stored->businessSubCategories.size(), 3u);
}

TEST_F(BusinessOperationsRemote, UpdateOfAnUnknownSubCategorySendsNothing)
{
    backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
    SubCategory sub;
    sub.id = QStringLiteral("missing");
    const auto ok = testsupport::await(::BusinessOperationsRemote::updateBusinessSubCategory(business, sub));
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(ok->ok);
    EXPECT_TRUE(backend.requestsTo("PATCH", "/api/v1/businesses/b1").empty());
}

TEST_F(BusinessOperationsRemote, FailedPatchLeavesTheRecordsUnchanged)
{
    storeDefaultBusiness(QStringLiteral("b1"));
    backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
    backend.on("PATCH", "/api/v1/businesses/b1",
               testsupport::ScriptedReply::json(422, R"({"error":{"code":"VALIDATION_ERROR","message":"bad"}})"));
    SubCategory sub;
    sub.id = QStringLiteral("s1");
    sub.name = QStringLiteral("Renamed");
    const auto ok = testsupport::await(::BusinessOperationsRemote::updateBusinessSubCategory(business, sub));
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(ok->ok);
    EXPECT_TRUE(business->businessSubCategories.empty());
    EXPECT_TRUE(storedDefaultBusiness()->businessSubCategories.empty());
}

TEST_F(BusinessOperationsRemote, UpdateReplacesByIdAndLeavesAnotherStoredBusinessAlone)
{
    storeDefaultBusiness(QStringLiteral("other"));
    backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
    backend.on("PATCH", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, R"({"data":{"id":"b1"}})"));
    SubCategory sub;
    sub.id = QStringLiteral("s4");
    sub.name = QStringLiteral("Iced");
    const auto ok = testsupport::await(::BusinessOperationsRemote::updateBusinessSubCategory(business, sub));
    ASSERT_TRUE(ok && ok->ok);
    const auto body = patchBodySent();
    EXPECT_FALSE(body.contains("categoryIds"));
    EXPECT_EQ(body.at("businessSubCategories").as_array()[1].at("name").as_string(), "Iced");
    EXPECT_EQ(business->businessSubCategories.at(1).name, "Iced");
    EXPECT_TRUE(storedDefaultBusiness()->businessSubCategories.empty());
}

// The list is written against the version it was shown at (or, without one, the version of the
// fresh read); the version after a save is the reply's; a stale refusal is told apart from other
// failures, and the business and the stored default business then take the list as read just now.
TEST_F(BusinessOperationsRemote, WritesNameTheVersionTheListWasReadAtAndTellAStaleRefusalApart)
{
    struct Case {
        const char* name;
        bool ensure; // the add path, else the rename
        std::optional<int64_t> shownAt;
        int status;
        const char* reply;
        int64_t named;
        bool ok;
        bool stale;
        int64_t version;
    };
    const char* conflict = R"({"error":{"code":"VERSION_CONFLICT","message":"These sub-categories were changed by someone else."}})";
    const Case cases[] = {
        {"rename without a shown version names the fresh read's", false, std::nullopt, 200,
         R"({"data":{"id":"b1","businessSubCategoriesVersion":7}})", 6, true, false, 7},
        {"add without a shown version names the fresh read's", true, std::nullopt, 200,
         R"({"data":{"id":"b1","businessSubCategoriesVersion":7}})", 6, true, false, 7},
        {"rename names the version it was shown at", false, 6, 200, R"({"data":{"id":"b1","businessSubCategoriesVersion":7}})",
         6, true, false, 7},
        {"a rename shown at an older version is refused as stale", false, 3, 409, conflict, 3, false, true, 6},
        {"an add shown at an older version is refused as stale", true, 3, 409, conflict, 3, false, true, 6},
        {"another refusal is a plain failure", false, 6, 422, R"({"error":{"code":"VALIDATION_ERROR","message":"bad"}})", 6,
         false, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        backend.clearRequests();
        storeDefaultBusiness(QStringLiteral("b1"));
        business->businessSubCategories.clear();
        business->businessSubCategoriesVersion = 0;
        backend.on("GET", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(200, kFetched));
        backend.on("PATCH", "/api/v1/businesses/b1", testsupport::ScriptedReply::json(k.status, k.reply));
        SubCategory sub;
        sub.id = sub.key = QStringLiteral("s4");
        sub.name = QStringLiteral("Iced");
        const auto written = testsupport::await(
            k.ensure ? ::BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(business, QStringLiteral("c1"), sub, k.shownAt)
                     : ::BusinessOperationsRemote::updateBusinessSubCategory(business, sub, k.shownAt));
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(patchBodySent().at("businessSubCategoriesVersion").as_int64(), k.named);
        EXPECT_EQ(written->ok, k.ok);
        EXPECT_EQ(written->stale, k.stale);
        EXPECT_EQ(written->version, k.version);
        const bool learnt = k.ok || k.stale;
        EXPECT_EQ(business->businessSubCategoriesVersion, learnt ? k.version : 0);
        EXPECT_EQ(business->businessSubCategories.size(), learnt ? 2u : 0u);
        if (k.stale) {
            EXPECT_EQ(business->businessSubCategories.at(1).name, "Cold") << "the list as read, not the refused change";
        }
        const auto stored = storedDefaultBusiness();
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->businessSubCategoriesVersion, learnt ? k.version : 0);
    }
}

TEST_F(BusinessOperationsRemote, SavedProductWithoutCategoryCallsNothing)
{
    Product p;
    ASSERT_TRUE(testsupport::await(::BusinessOperationsRemote::ensureSubCategoryLinkedFromSavedProduct(business, p)));
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
