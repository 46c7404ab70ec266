// A point-of-sale catalogue store over a database of its own in a temporary folder: what the
// benchmarks that read the stored catalogue share.
#pragma once

#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"

#include <QtCore/QTemporaryDir>

#include <memory>

namespace benchfixture {

struct CatalogueDb {
    QTemporaryDir dir;
    std::unique_ptr<OfflineDb> db = OfflineDb::open(dir.path());
};

inline std::shared_ptr<PosCatalogStore> storeOver(OfflineDb& db)
{
    std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(db);
    return std::make_shared<PosCatalogStore>([disk] { return disk; });
}

} // namespace benchfixture
