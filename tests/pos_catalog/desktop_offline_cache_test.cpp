// The desktop offline list cache on both of its homes (the local database, sealed with the box's
// key, and the box itself): keys, entries read back as legacy responses, typed lists.
#include "app/core/offline/desktop_offline_cache_service.h"
#include "app/core/offline/offline_queue_store.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/offline/sealed_text.h"
#include "app/core/utils/app_plateform.h"
#include "framework/registry.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/models/product.h"
#include "data/local/offline_api_cache_dao.h"
#include "data/local/offline_db.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

using Cache = DesktopOfflineCacheService;

// A key is a versioned prefix, the name of the list and the query as JSON with its members sorted.
// Without the sorting and trimming, the same query could be cached under one key and looked up
// under another.
TEST(DesktopOfflineCacheKeys, AQueryGivesOneKeyWhateverTheOrderOfItsMembersAndTheBlanksAroundAnId)
{
    EXPECT_EQ(Cache::customersCacheKey(QStringLiteral(" b1 ")),
              QStringLiteral(R"(desktop_offline_cache_v1::customers::{"businessId":"b1"})"));
    EXPECT_EQ(Cache::productsCacheKey(QStringLiteral("b1")), Cache::productsCacheKey(QStringLiteral("\tb1 ")));
    // The two objects hold the same four members in different orders. The numbers must stay
    // numbers in the key, without quotes.
    const boost::json::object one{{"status", "open"}, {"businessId", "b1"}, {"Zeta", 1}, {"page", 2}};
    const boost::json::object other{{"page", 2}, {"businessId", "b1"}, {"Zeta", 1}, {"status", "open"}};
    EXPECT_EQ(Cache::buildCacheKey(one, QStringLiteral("orders")), Cache::buildCacheKey(other, QStringLiteral("orders")));
    // Code-unit order: capitals before small letters.
    EXPECT_EQ(Cache::buildCacheKey(one, QStringLiteral("orders")),
              QStringLiteral(R"(desktop_offline_cache_v1::orders::{"Zeta":1,"businessId":"b1","page":2,"status":"open"})"));
}

// One body of tests run on each home of the entries.
class DesktopOfflineCacheHomes : public ::testing::TestWithParam<bool> {
protected:
    // The parameter chooses the home: true opens the database, false makes it unavailable so that
    // entries go to the box. The box is opened in both cases, because its key also seals what the
    // database holds.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/box")));
        OfflineDbProbe::reset();
        OfflineDbProbe::forceUnavailable(!GetParam());
        // Checks that the home really is the one asked for; otherwise both runs could end up
        // testing the same one.
        EXPECT_EQ(OfflineDb::init(dir.path() + QStringLiteral("/offline")), GetParam());
    }
    // The probes act on state shared by the whole process. The forced failure is lifted here so
    // that later tests can open a database again.
    void TearDown() override
    {
        OfflineDbProbe::forceUnavailable(false);
        OfflineDbProbe::reset();
        HiveServiceProbe::reset();
    }
    // Writes an entry's text as it would lie on disk.
    void storeRaw(const QString& key, const QString& text)
    {
        // Follows the home that is in use now. A failed ASSERT here leaves only this helper, not
        // the test that called it.
        if (OfflineDb::isReady())
            ASSERT_TRUE(OfflineApiCacheDao(OfflineDb::resolve()).put(key, 1, text));
        else
            HiveService::putString(key, text);
    }

    // Members are destroyed after TearDown, so the database and the box are reset before their
    // directory is deleted.
    QTemporaryDir dir;
    InMemorySecureStore secure;
};

TEST_P(DesktopOfflineCacheHomes, EntriesReadBackAsSuccessfulResponsesAndUnreadableOnesAsNoCache)
{
    Cache& cache = Cache::instance();
    const QString key = Cache::customersCacheKey(QStringLiteral("b1"));
    // Nothing has been cached yet, so there is no response at all, rather than a successful one
    // with an empty list.
    EXPECT_FALSE(cache.readListResponse(QStringLiteral("None."), key, QStringLiteral("Customers")));
    EXPECT_FALSE(cache.readCustomers(QStringLiteral("b1")));

    // Caching an empty list is not the same as caching nothing: it reads back as a set optional
    // holding no customers. The caller's message is used only here; once there are records, the
    // message says that they came from the local cache.
    ASSERT_TRUE(cache.cacheCustomers(QStringLiteral("b1"), {}));
    const auto empty = cache.readListResponse(QStringLiteral("No cached customers."), key, QStringLiteral("Customers"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->success);
    EXPECT_EQ(empty->code, "OFFLINE_CACHE");
    EXPECT_EQ(empty->message, "No cached customers.");
    ASSERT_TRUE(cache.readCustomers(QStringLiteral("b1")));
    EXPECT_TRUE(cache.readCustomers(QStringLiteral("b1"))->empty());

    CustomerInfo first;
    first.id = QStringLiteral("c1");
    first.phoneNo = QStringLiteral("+923001234567");
    CustomerInfo second;
    second.id = QStringLiteral("c2");
    // The blanks around the id are trimmed, so this replaces the empty entry of b1 instead of
    // creating a second one.
    ASSERT_TRUE(cache.cacheCustomers(QStringLiteral(" b1 "), {first, second}));
    const auto two = cache.readListResponse(QStringLiteral("None."), key, QStringLiteral("Customers"));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->message, "Loaded from local cache");
    ASSERT_EQ(cache.readCustomers(QStringLiteral("b1"))->size(), 2u);
    EXPECT_EQ(cache.readCustomers(QStringLiteral("b1"))->at(0).phoneNo, QStringLiteral("+923001234567"));

    // Damage is handled by level. Elements that are not objects are skipped, so four elements
    // leave 2 records. A list member of the wrong kind gives 0 records but still counts as a
    // cache. A text that is not a JSON object counts as no cache.
    struct Case {
        const char* name;
        QString text;
        std::optional<size_t> records; // none: read as no cache
    } cases[] = {
        {"number_among_objects", QStringLiteral(R"({"Customers":[{"id":"a"},7,"x",{"id":"b"}],"cachedAtMs":1})"), 2},
        {"list_member_not_a_list", QStringLiteral(R"({"Customers":{"id":"a"},"cachedAtMs":1})"), 0},
        {"not_an_object", QStringLiteral(R"([{"id":"a"}])"), std::nullopt},
        {"not_json", QStringLiteral("{cut"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        if (OfflineDb::isReady()) {
            // In the database an entry is only ever read sealed; seal the text as the cache does.
            const auto sealed = sealed_text::seal(*HiveService::cipher(), text, key);
            ASSERT_TRUE(sealed);
            text = *sealed;
        }
        storeRaw(key, text);
        const auto read = cache.readCustomers(QStringLiteral("b1"));
        // Once both sides agree, c.records is known to be set whenever read is, so it can be
        // dereferenced below.
        ASSERT_EQ(read.has_value(), c.records.has_value());
        if (read) {
            EXPECT_EQ(read->size(), *c.records);
        }
    }
}

TEST_P(DesktopOfflineCacheHomes, ProductsComeBackAsTheyWereCached)
{
    Product coffee;
    coffee.id = QStringLiteral("p1");
    coffee.productName = QStringLiteral("Coffee");
    coffee.sellingPrice = 450;
    ASSERT_TRUE(Cache::instance().cacheProducts(QStringLiteral("b1"), {coffee}));
    // The blank in the id shows that reading trims it just as writing does.
    const auto read = Cache::instance().readProducts(QStringLiteral(" b1"));
    ASSERT_TRUE(read && read->size() == 1);
    EXPECT_EQ((*read)[0].productName, "Coffee");
    EXPECT_EQ((*read)[0].sellingPrice, 450);
    // Entries belong to one business: b2 finds nothing although b1 has products.
    EXPECT_FALSE(Cache::instance().readProducts(QStringLiteral("b2")));
}

// Runs each TEST_P once for each home and puts the home's name in the test name, so a failure
// shows which one broke.
INSTANTIATE_TEST_SUITE_P(Homes, DesktopOfflineCacheHomes, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "database" : "box"; });

// The database file is not encrypted: what the cache puts there must not show a customer's
// details, and must not open under another box key.
TEST(DesktopOfflineCacheSealing, TheDatabaseHoldsCustomersSealedUnderTheBoxKey)
{
    QTemporaryDir dir;
    InMemorySecureStore secure;
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/box")));
    OfflineDbProbe::reset();
    // This must succeed. If the cache fell back to the box, there would be no database row to
    // examine.
    ASSERT_TRUE(OfflineDb::init(dir.path() + QStringLiteral("/offline")));
    CustomerInfo ayesha;
    ayesha.name = QStringLiteral("Ayesha Khan");
    ayesha.phoneNo = QStringLiteral("+923001234567");
    ASSERT_TRUE(DesktopOfflineCacheService::instance().cacheCustomers(QStringLiteral("b1"), {ayesha}));
    // Reads the row directly, past the cache, to see the payload as it is stored.
    const auto record = OfflineApiCacheDao(OfflineDb::resolve()).getSync(DesktopOfflineCacheService::customersCacheKey("b1"));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->payloadJson.contains(QStringLiteral("Ayesha")));
    // Searched without the plus sign, so the digits are found however that sign might be written.
    EXPECT_FALSE(record->payloadJson.contains(QStringLiteral("923001234567")));
    // The right key still opens the entry. Without this check, the failed read below could also
    // come from a row that nobody can read.
    ASSERT_TRUE(DesktopOfflineCacheService::instance().readCustomers(QStringLiteral("b1")));

    // Another box (another key) over the same database reads no cache rather than garbage.
    InMemorySecureStore otherSecure;
    // Only the box changes; the database stays open with the same row in it, so the missing result
    // comes from the key.
    ASSERT_TRUE(testsupport::openTestBox(otherSecure, dir.path() + QStringLiteral("/other-box")));
    EXPECT_FALSE(DesktopOfflineCacheService::instance().readCustomers(QStringLiteral("b1")));
    OfflineDbProbe::reset();
    HiveServiceProbe::reset();
}

TEST(DesktopOfflineCacheReading, OfflineReadingNeedsADesktopBuildTheRuntimeTheSettingAndACompletedBootstrap)
{
    QTemporaryDir dir;
    InMemorySecureStore secure;
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/box")));
    // A flag for the whole process, saved here and put back at the end so that later tests see the
    // real platform.
    const bool desktopBefore = AppPlateform::isDesktopPlateform;
    // Offline reading needs all four conditions. Each refused case breaks exactly one of them, so
    // a check that was dropped shows up under its own name. A setting that was never made counts
    // as on.
    struct Case {
        const char* name;
        bool desktop;
        bool runtime;
        std::optional<bool> setting; // none: never set (on by default)
        bool bootstrapped;
        bool allowed;
    } cases[] = {
        {"all_hold", true, true, std::nullopt, true, true},     {"not_desktop", false, true, std::nullopt, true, false},
        {"no_runtime", true, false, std::nullopt, true, false}, {"setting_off", true, true, false, true, false},
        {"setting_on", true, true, true, true, true},           {"before_bootstrap", true, true, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppPlateform::isDesktopPlateform = c.desktop;
        auto& registry = fw::Registry::instance();
        // Removes the service left by the previous case. It read its bootstrap flag when it
        // started, so keeping it would carry the old flag into this case.
        registry.remove<OfflineRuntimeService>({}, fw::Registry::RemoveMode::Force);
        // The runtime reads the stored flag as it starts.
        HiveService::putBool(OfflineRuntimeService::kBootstrapFlag, c.bootstrapped);
        // The flag is stored by now, and the service has to be created after that. In the
        // no_runtime case nothing is registered.
        if (c.runtime) {
            OfflineRuntimeService::Ports ports;
            ports.store = OfflineQueueStore::inBox();
            // The service is given the same platform answer as the global flag, so the two cannot
            // disagree within a case.
            ports.desktop = c.desktop;
            registry.put(std::make_shared<OfflineRuntimeService>(std::move(ports)));
        }
        // Removed first because the box keeps values from one case to the next; otherwise a case
        // without a setting would inherit the last one written.
        HiveService::remove(DesktopOfflineCacheService::kEnabledSetting);
        if (c.setting)
            HiveService::putBool(DesktopOfflineCacheService::kEnabledSetting, *c.setting);
        EXPECT_EQ(DesktopOfflineCacheService::instance().canUseOfflineRead(), c.allowed);
    }
    // The registry also outlives the test, so the last case's service is taken out here.
    fw::Registry::instance().remove<OfflineRuntimeService>({}, fw::Registry::RemoveMode::Force);
    AppPlateform::isDesktopPlateform = desktopBefore;
    HiveServiceProbe::reset();
}

} // namespace
