// How a point-of-sale catalogue pass files its products into sub-category tabs of shared rows:
// what it sells at one moment and under which tabs, and the rows of every tab. Plain functions of
// values, so a large catalogue's pass runs them on a worker; the catalogue screens' base
// controller is their one user.
#pragma once

#include "app/models/category.h"
#include "app/models/offline_order_util.h"
#include "app/models/product.h"
#include "data/local/pos/pos_catalog_store.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <functional>
#include <utility>
#include <vector>

namespace pos_catalogue_grouping {

using RowPtr = PosCatalogueRowPtr;

using Buckets = std::vector<std::pair<QString, OfflineOrderUtilTest::BucketProducts>>;

// The order the tabs are shown in.
bool sortsBefore(const SubCategory& a, const SubCategory& b);

// One row over `products`: a list row when it holds more than one.
RowPtr rowOf(QString baseId, std::vector<Product> products);

// Adds one row per group to the All bucket, to its sub-category's and to the raw items' one;
// `each` sees every product once. The products of a group nearly always land in the same tabs:
// their row is then made once and shared by those tabs, so no product is copied.
void appendToBuckets(Buckets& buckets, Product::ProductGroups groups, bool initQty,
                     const std::vector<SubCategory>& posSubCategories, const std::function<void(const Product&)>& each);

// What a pass sells and the tabs it files them under, picked at one moment: the part of a pass
// before the grouping that reads every product, so a large catalogue's runs on a worker.
struct SellableInput {
    PosCatalogSnapshot catalogue;
    QDateTime moment;                      // read on the UI thread, where the clock lives
    QTimeZone zone;                        // the business's clock a time deal is judged on
    std::vector<SubCategory> stored;       // the business's stored tabs
    std::vector<SubCategory> businessTabs; // its own available tabs, sorted, for when none are stored
};

struct SellablePick {
    std::vector<const Product*> products; // into the input's catalogue
    std::vector<SubCategory> posSubCategories;
    bool hasTimeDeal = false;
};

SellablePick pickSellable(SellableInput input);

// A catalogue pass's products grouped into tabs of shared rows, every product at quantity 0: the
// part of a pass that touches every product, so it runs on a worker for a large catalogue.
struct GroupingInput {
    PosCatalogSnapshot catalogue;         // holds what `products` points into
    std::vector<const Product*> products; // the pass's sellable products
    std::vector<SubCategory> posSubCategories;
};

// Every field a tab or a product's bucket is read from.
bool sameSubCategories(const std::vector<SubCategory>& a, const std::vector<SubCategory>& b);

struct GroupedCatalogue {
    Buckets buckets;
    QSet<QString> ids; // of the input's products
};

// The same rows appendToBuckets makes of splitAllVariantsIntoListPutIntoMap's groups, each over
// its stored product: a group's products are the stored product or its variants, which share its
// sub-category and type, so a group always lands whole in the All tab, its own tab and, for a raw
// item, the raw items' tab.
GroupedCatalogue groupCatalogue(GroupingInput input);

} // namespace pos_catalogue_grouping
