// The catalogue while the local database is not open: the key-value box keeps the default
// business's product list and every business's watermark and payload version.
#include "app/core/business/catalogue_cache.h"
#include "app/core/business/pos_catalog_box_disk.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "data/local/pos/pos_catalog_store.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test opens a key-value box in a temporary directory, makes "home" the default business and
// seeds h1 and h2 as its list at the current payload version. It then drives a store over the
// box-backed disk and checks the outcome both through the store and in the box itself. The box has
// to be open before anything is seeded, and a second store is built where a value must come from
// the box and not from memory.
Product boxProductOf(const QString& id)
{
    Product p;
    p.id = id;
    return p;
}

QStringList boxIdsOf(const std::vector<Product>& products)
{
    QStringList ids;
    for (const auto& p : products)
        ids << p.id;
    return ids;
}

class PosCatalogBoxDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path()));
        Business business = Business::empty(AppConfigStore::businessDefaults());
        business.id = QStringLiteral("home");
        SharedPrefQuery::storeDefaultBusiness(business);
        // The default business's list as an earlier run left it, at the current version.
        CatalogueCache::setAllProducts({boxProductOf("h1"), boxProductOf("h2")});
        HiveService::putInt(PosCatalogBoxDisk::kPayloadVersionPrefix + QStringLiteral("home"), PosCatalogStore::kPayloadVersion);
    }
    // The box is reached through static calls, so its state would outlive the fixture; this runs
    // before dir and secure are destroyed.
    void TearDown() override { HiveServiceProbe::reset(); }

    // The lambda holds the disk, so the store gets the same one at each call for as long as it
    // lives.
    std::shared_ptr<PosCatalogStore> newStore() const
    {
        std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogBoxDisk>();
        return std::make_shared<PosCatalogStore>([disk] { return disk; });
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
};

// The box holds one product list, the default business's: another business must neither be
// warmed from it nor empty it.
TEST_F(PosCatalogBoxDiskTest, AnotherBusinessNeverTakesNorEmptiesTheDefaultBusinessesList)
{
    auto store = newStore();
    store->ensurePayloadVersion(QStringLiteral("away"));
    store->bind(QStringLiteral("away"));
    EXPECT_TRUE(store->all(QStringLiteral("away")).empty());
    // With true the merge replaces the whole catalogue, which would wipe h1 and h2 if the box did
    // not tell businesses apart.
    ASSERT_TRUE(store->mergeDelta(QStringLiteral("away"), {}, {boxProductOf("a1")}, true, {}, QStringLiteral("W-away")));
    EXPECT_EQ(store->watermarkFor(QStringLiteral("away")), QStringLiteral("W-away"));
    EXPECT_EQ(boxIdsOf(CatalogueCache::getAllProducts()), (QStringList{"h1", "h2"}));

    store->bind(QStringLiteral("home"));
    EXPECT_EQ(boxIdsOf(store->all(QStringLiteral("home"))), (QStringList{"h1", "h2"}));
    // With false the products not named stay: h1, h2 less h1 plus h3 gives h2, h3.
    ASSERT_TRUE(store->mergeDelta(QStringLiteral("home"), {QStringLiteral("h1")}, {boxProductOf("h3")}, false, {},
                                  QStringLiteral("W-home")));
    EXPECT_EQ(boxIdsOf(CatalogueCache::getAllProducts()), (QStringList{"h2", "h3"}));
    EXPECT_EQ(newStore()->watermarkFor(QStringLiteral("home")), QStringLiteral("W-home"));
}

TEST_F(PosCatalogBoxDiskTest, AnOlderPayloadVersionDropsTheDefaultBusinessesListAndWatermark)
{
    HiveService::putInt(PosCatalogBoxDisk::kPayloadVersionPrefix + QStringLiteral("home"), 3);
    HiveService::putString(PosCatalogBoxDisk::kWatermarkPrefix + QStringLiteral("home"), QStringLiteral("W-old"));
    auto store = newStore();
    // The padded id must be trimmed to reach the keys written under "home".
    store->ensurePayloadVersion(QStringLiteral(" home "));
    EXPECT_TRUE(CatalogueCache::getAllProducts().empty());
    EXPECT_TRUE(store->watermarkFor(QStringLiteral("home")).isEmpty());
    // The current version replaces the 3, so the next check has no reason to drop the list again.
    EXPECT_EQ(HiveService::getInt(PosCatalogBoxDisk::kPayloadVersionPrefix + QStringLiteral("home")),
              PosCatalogStore::kPayloadVersion);
}

} // namespace
