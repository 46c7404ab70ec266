#include "app/core/business/pos_catalog_box_disk.h"

#include "app/core/business/catalogue_cache.h"
#include "app/core/session/business_context.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "data/local/pos/pos_catalog_store.h"

namespace {

// The box holds one product list, the default business's: another business neither reads it nor
// empties it.
bool isDefaultBusiness(const QString& businessId)
{
    return BusinessContext::getDefaultBusiness().id.trimmed() == businessId;
}

} // namespace

std::vector<Product> PosCatalogBoxDisk::load(const QString& businessId, size_t limit)
{
    if (!isDefaultBusiness(businessId))
        return {};
    std::vector<Product> products = CatalogueCache::getAllProducts();
    if (products.size() > limit)
        products.resize(limit);
    return products;
}

QString PosCatalogBoxDisk::watermark(const QString& businessId)
{
    return HiveService::getString(kWatermarkPrefix + businessId).value_or(QString());
}

bool PosCatalogBoxDisk::setWatermark(const QString& businessId, const QString& watermark, QString*)
{
    HiveService::putString(kWatermarkPrefix + businessId, watermark);
    return true;
}

PosCatalogDisk::VersionCheck PosCatalogBoxDisk::ensurePayloadVersion(const QString& businessId)
{
    if (HiveService::getInt(kPayloadVersionPrefix + businessId).value_or(0) >= PosCatalogStore::kPayloadVersion)
        return VersionCheck::Current;
    HiveService::putInt(kPayloadVersionPrefix + businessId, PosCatalogStore::kPayloadVersion);
    HiveService::remove(kWatermarkPrefix + businessId);
    if (isDefaultBusiness(businessId))
        CatalogueCache::setAllProducts({});
    return VersionCheck::ProductsAndSubCategoriesDropped;
}

// The box commits the writes of one turn of the event loop together, so the product list and
// the watermark the store sets after it land as one change.
bool PosCatalogBoxDisk::persist(const QString& businessId, const PosCatalogChange& change, QString*)
{
    if (isDefaultBusiness(businessId) && change.merged)
        CatalogueCache::setAllProducts(*change.merged);
    return true;
}
