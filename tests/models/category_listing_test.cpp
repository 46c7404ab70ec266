// The category listings over the session's configuration and a business read from a fake back
// end: which source each mode uses, what a failed read falls back to, and how often the business
// is fetched.
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/models/business.h"
#include "app/core/business/category_listing.h"
#include "remote/remote_fixture.h"

#include <boost/json.hpp>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// RESTAURANT: c2 "Drinks" (order 1) with s3; c1 "Food" (order 2) with s1 and an unavailable s2;
// c3 unavailable; c4 whose only sub-category is unavailable.
const char* kProductCategories = R"({
  "RESTAURANT": {"businessType": "RESTAURANT", "categories": [
    {"id": "c1", "name": "Food", "showOrder": 2, "subCategories": [
      {"id": "s1", "name": "Burgers", "showOrder": 1, "categoryId": "c1"},
      {"id": "s2", "name": "Pizza", "showOrder": 2, "isAvailable": false}]},
    {"id": "c2", "name": "Drinks", "showOrder": 1, "subCategories": [{"id": "s3", "name": "Cold", "showOrder": 1}]},
    {"id": "c3", "name": "Hidden", "showOrder": 3, "isAvailable": false, "subCategories": []},
    {"id": "c4", "name": "Empty", "showOrder": 4, "subCategories": [{"id": "s9", "isAvailable": false}]}]}
})";

SubCategory own(const char* id, const char* category, int64_t orderIndex, const char* name, const char* emoji = "")
{
    SubCategory s;
    s.id = QString::fromLatin1(id);
    s.categoryId = QString::fromLatin1(category);
    s.orderIndex = orderIndex;
    s.name = QString::fromLatin1(name);
    s.emoji = QString::fromUtf8(emoji);
    return s;
}

// b1: own sub-categories s1 (same id as the platform's, no name, an emoji), x1 in c1, and two
// orphans of c7 (one unavailable); it chose category c2 only.
Business businessB1()
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.businessType = QStringLiteral("RESTAURANT");
    b.categoryIds = {QStringLiteral("c2")};
    SubCategory hidden = own("o2", "c7", 1, "Gone");
    hidden.isAvailable = false;
    b.businessSubCategories = {own("s1", "c1", 0, "", "🍔"), own("x1", "c1", 3, "Wraps"), own("o1", "c7", 1, "Specials"), hidden};
    return b;
}

std::string businessReply(const Business& b)
{
    boost::json::object data;
    data["business"] = b.toMap();
    boost::json::object envelope;
    envelope["data"] = std::move(data);
    return boost::json::serialize(envelope);
}

QStringList ids(const std::vector<Category>& list)
{
    QStringList out;
    for (const Category& c : list)
        out << c.id;
    return out;
}

// "id:source" of each sub-category, in order.
QStringList tags(const std::vector<SubCategory>& list)
{
    QStringList out;
    for (const SubCategory& s : list)
        out << s.id + QLatin1Char(':') + s.source;
    return out;
}

QStringList subIds(const Category& c)
{
    QStringList out;
    for (const SubCategory& s : c.subCategories)
        out << s.id;
    return out;
}

class CategoryListingTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        Session::resetForTests();
        {
            AppConfig config = AppConfigStore::current();
            config.productCategories = boost::json::parse(kProductCategories).as_object();
            AppConfigSync::adopt(config);
        }
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }

    size_t businessReads(const char* id) const
    {
        // Appended rather than added with operator+: g++ 12 at -O2 reports a false out-of-bounds
        // copy (-Warray-bounds) inside libstdc++ for the temporary of `std::string(...) + id`.
        std::string path = "/api/v1/businesses/";
        path += id;
        return backend.requestsTo("GET", path).size();
    }

    std::vector<Category> listing(const char* businessId, const char* type, bool custom,
                                  std::shared_ptr<const Business> known = nullptr, bool systemOnly = false)
    {
        const QString id = QString::fromLatin1(businessId);
        const QString businessType = QString::fromLatin1(type);
        auto r = await(CategoryListing::getListOfCategories(id, businessType, custom, known, systemOnly));
        return r.value_or(std::vector<Category>{});
    }
};

TEST_F(CategoryListingTest, EachModeTakesItsSourceAndFallsBackOnFailure)
{
    struct Case {
        const char* name;
        const char* businessId;
        const char* type;
        bool custom;
        bool systemOnly;
        int replyStatus; // 0: no reply scripted for b1
        QStringList expected;
        size_t reads;
    };
    const QStringList config{QStringLiteral("c2"), QStringLiteral("c1"), QStringLiteral("c4")};
    const QStringList merged{QStringLiteral("c2"), QStringLiteral("c1"), QStringLiteral("c7")};
    const Case cases[] = {
        {"SystemConfigOnly", "b1", "RESTAURANT", true, true, 200, config, 0},
        {"NoBusinessIdWithCustom", "", "RESTAURANT", true, false, 200, config, 0},
        {"MergedWithOwnAndOrphans", "b1", "RESTAURANT", true, false, 200, merged, 1},
        {"RestrictedToChosenCategories", "b1", "RESTAURANT", false, false, 200, {QStringLiteral("c2")}, 1},
        {"MergedFetchFails", "b1", "RESTAURANT", true, false, 500, config, 1},
        {"RestrictedFetchFails", "b1", "RESTAURANT", false, false, 500, config, 1},
        {"UnknownTypeGivesNoCategories", "", "SALON", false, false, 200, {}, 0},
        {"UnknownTypeMergedKeepsOnlyOwnGroups", "b1", "SALON", true, false, 200, {QStringLiteral("c1"), QStringLiteral("c7")}, 1},
    };
    for (const Case& c : cases) {
        backend.clearRequests();
        backend.on("GET", "/api/v1/businesses/b1",
                   c.replyStatus == 200 ? ScriptedReply::json(200, businessReply(businessB1()))
                                        : ScriptedReply::json(c.replyStatus, R"({"error":{"code":"INTERNAL"}})"));
        const auto list = listing(c.businessId, c.type, c.custom, nullptr, c.systemOnly);
        EXPECT_EQ(ids(list), c.expected) << c.name;
        EXPECT_EQ(businessReads("b1"), c.reads) << c.name;
    }
}

TEST_F(CategoryListingTest, MergedListingPlacesOwnSubCategoriesOnce)
{
    backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, businessReply(businessB1())));
    const auto list = listing("b1", "RESTAURANT", true);
    ASSERT_EQ(list.size(), 3u);
    // The platform's s1 stays; the business's copy of the same id is not added again.
    EXPECT_EQ(subIds(list[1]), (QStringList{QStringLiteral("s1"), QStringLiteral("x1")}));
    EXPECT_EQ(list[1].subCategories[0].source, QStringLiteral("system"));
    EXPECT_EQ(list[1].subCategories[1].source, QStringLiteral("custom"));
    EXPECT_EQ(list[2].name, QStringLiteral("Category c7"));
    EXPECT_EQ(list[2].showOrder, 9999);
    EXPECT_EQ(subIds(list[2]), QStringList{QStringLiteral("o1")});

    // A known business of the same id (blanks aside) is used as it is: no read.
    backend.clearRequests();
    auto known = std::make_shared<const Business>(businessB1());
    EXPECT_EQ(ids(listing(" b1 ", "RESTAURANT", true, known)), ids(list));
    EXPECT_TRUE(backend.requests().empty());
}

// The business's chosen categories narrow the configuration-only listing, never the merged one:
// its own sub-categories may sit under any category, and every configured category stays on offer.
TEST_F(CategoryListingTest, OnlyTheConfigurationListingKeepsToTheChosenCategories)
{
    struct Case {
        const char* name;
        QStringList chosen;
        std::vector<SubCategory> owned;
        QStringList merged;
        QStringList configurationOnly;
    };
    const QStringList every = {QStringLiteral("c2"), QStringLiteral("c1"), QStringLiteral("c4")};
    // Merged with sub-categories of its own, c4 (nothing available in it) is dropped.
    const QStringList merged = {QStringLiteral("c2"), QStringLiteral("c1")};
    const std::vector<Case> cases = {
        {"chose c2, own sub-category in c2", {QStringLiteral("c2")}, {own("b2", "c2", 1, "Burgers")}, merged, {QStringLiteral("c2")}},
        {"chose c2, nothing of its own", {QStringLiteral("c2")}, {}, every, {QStringLiteral("c2")}},
        {"chose c2, own sub-category in c1", {QStringLiteral("c2")}, {own("x1", "c1", 1, "Wraps")}, merged, {QStringLiteral("c2")}},
        {"chose nothing", {}, {}, every, every},
    };
    for (const Case& c : cases) {
        Business b = businessB1();
        b.categoryIds = c.chosen;
        b.businessSubCategories = c.owned;
        backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, businessReply(b)));
        EXPECT_EQ(ids(listing("b1", "RESTAURANT", true)), c.merged) << c.name;
        auto known = std::make_shared<const Business>(b);
        EXPECT_EQ(ids(listing("b1", "RESTAURANT", true, known)), c.merged) << c.name << " (known business)";
        EXPECT_EQ(ids(listing("b1", "RESTAURANT", false, known)), c.configurationOnly) << c.name << " (configuration only)";
    }
}

TEST_F(CategoryListingTest, BusinessSubCategoriesCombinePlatformAndOwn)
{
    Business b = businessB1();
    b.categoryIds = {}; // every platform category is allowed
    SubCategory upper = own("d1", "c2", 2, "Drinks");
    SubCategory lower = own("d2", "c2", 2, "drinks");
    b.businessSubCategories.push_back(lower);
    b.businessSubCategories.push_back(upper);
    backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, businessReply(b)));

    const QString id = QStringLiteral("b1");
    auto r = await(CategoryListing::getBusinessSubCategories(id));
    ASSERT_TRUE(r);
    // Effective order, then name by character code: "Drinks" (d1) before "drinks" (d2).
    EXPECT_EQ(tags(*r),
              (QStringList{QStringLiteral("s1:system"), QStringLiteral("s3:system"), QStringLiteral("o1:custom"),
                           QStringLiteral("d1:custom"), QStringLiteral("d2:custom"), QStringLiteral("x1:custom")}));
    const auto s1 = std::find_if(r->begin(), r->end(), [](const SubCategory& s) { return s.id == u"s1"; });
    ASSERT_NE(s1, r->end());
    EXPECT_EQ(s1->name, QStringLiteral("Burgers")); // the platform's, met first
    EXPECT_EQ(s1->emoji, QStringLiteral("🍔"));      // filled in from the business's own
    EXPECT_EQ(s1->source, QStringLiteral("system"));
    // The merged listing inside reads the business a second time.
    EXPECT_EQ(businessReads("b1"), 2u);

    // Chosen categories limit the platform's part; the business's own stay.
    b.categoryIds = {QStringLiteral("c2")};
    backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, businessReply(b)));
    r = await(CategoryListing::getBusinessSubCategories(id));
    ASSERT_TRUE(r);
    // s1 now comes from the business alone (no platform order: effective order 0).
    EXPECT_EQ(tags(*r),
              (QStringList{QStringLiteral("s1:custom"), QStringLiteral("s3:system"), QStringLiteral("o1:custom"),
                           QStringLiteral("d1:custom"), QStringLiteral("d2:custom"), QStringLiteral("x1:custom")}));
}

TEST_F(CategoryListingTest, BusinessSubCategoriesWithoutABusinessAreEmpty)
{
    backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
    for (const char* given : {"", "b1"}) {
        const QString id = QString::fromLatin1(given);
        auto r = await(CategoryListing::getBusinessSubCategories(id));
        ASSERT_TRUE(r) << given;
        EXPECT_TRUE(r->empty()) << given;
    }
    EXPECT_EQ(backend.requests().size(), 1u); // the empty id sent nothing

    // A business without a business type gives only its own sub-categories.
    Business b = businessB1();
    b.businessType = QString();
    backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, businessReply(b)));
    const QString id = QStringLiteral("b1");
    auto r = await(CategoryListing::getBusinessSubCategories(id));
    ASSERT_TRUE(r);
    EXPECT_EQ(tags(*r), (QStringList{QStringLiteral("s1:custom"), QStringLiteral("o1:custom"), QStringLiteral("x1:custom")}));
}

} // namespace
