// The pure rules of the shared product list: numbering a first page's order indexes, resolving a
// product's category, the view records of a type tab, its category tabs, the category and search
// filter, the grouping into titled sections, the low-stock threshold rule and the clamped table
// page. No state and no network: the listing controller and the benchmark call them alike.
#pragma once

#include "app/models/category.h"
#include "app/models/optional_product_info.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct Product;

struct ProductTypeTab {
    QString key; // "ALL_PRODUCTS", "RESERVATION" or a product type
    QString label;
    bool operator==(const ProductTypeTab&) const = default;
};

struct CategoryTab {
    QString key;
    QString label;
    bool operator==(const CategoryTab&) const = default;
};

// One titled section of the shown records. It names its records by their positions in the
// list the grouping was given (the type tab's records), in display order; a record's place in its
// section (1, 2, 3, ...) is its position in `positions` plus one. Positions, not copies: a
// keystroke over a large catalogue then copies no record at all.
struct CategoryGroup {
    QString key;
    QString title;
    std::vector<int> positions;
    QString subCategoryId;
    int64_t order = 0;
    bool operator==(const CategoryGroup&) const = default;
};

namespace listing {

inline const QString kAllProducts = QStringLiteral("ALL_PRODUCTS");
inline const QString kReservation = QStringLiteral("RESERVATION");
inline const QString kAllSubCategories = QStringLiteral("AllSubCategories");
inline const QString kRawItemsSubCategory = QStringLiteral("RawItemsSubCategory");
inline const QString kUncategorized = QStringLiteral("uncategorized");
inline constexpr int64_t kUnregisteredGroupOrder = 999998;
inline constexpr int64_t kCatchAllGroupOrder = 999999;

// The business's available sub-categories by id, plus custom ones met on products.
class SubCategoryRegistry {
public:
    void rebuild(const std::vector<SubCategory>& businessSubCategories);
    const SubCategory* find(const QString& id) const;
    // Registers a product's own sub-category when its id and name are set and the id is new.
    void registerCustom(const Product& product);
    const std::vector<SubCategory>& entries() const { return m_entries; }

private:
    std::vector<SubCategory> m_entries;
    QHash<QString, size_t> m_index;
};

struct ResolvedCategory {
    QString key;
    QString name;
};
// Registers an unknown sub-category as custom on the way.
ResolvedCategory resolveCategory(const Product& product, SubCategoryRegistry& registry);

// A first page in display order: indexed products first, ascending; the rest newest first, each
// numbered after the largest index of the page. Later pages keep their indexes but are numbered
// after the largest index already listed, so an unindexed product of page 2 never jumps ahead
// of every indexed one.
void numberPage(std::vector<Product>& page, int64_t largestListedIndex, bool firstPage);

// The view records of one type tab's products, ascending by order index (stable).
std::vector<ViewProduct> buildTabViewProducts(std::vector<const Product*> products, SubCategoryRegistry& registry);

// "All", then one tab per category key met, sorted by label.
std::vector<CategoryTab> buildCategoryTabs(const std::vector<ViewProduct>& records);

// A name as the search compares it: lower case, blanks removed. Kept beside each record so a
// keystroke does not rebuild it for every product.
QString searchKey(const QString& name);
// The query's words, lower case; none matches everything.
QStringList searchWords(const QString& query);

// The positions of the records of the category key (every one for "AllSubCategories") whose
// search key holds every word of the query, in order. `keys` runs beside `records`.
std::vector<int> filterPositions(const std::vector<ViewProduct>& records, const std::vector<QString>& keys,
                                 const QString& categoryKey, const QString& query);

// The shown records in titled sections: registered sub-categories by their order, then the
// unregistered ones joined by name, then the catch-all. Records are ordered by their persisted
// order index and id only, never by a place an earlier grouping gave them, so a search never
// changes the order seen after it is cleared.
std::vector<CategoryGroup> groupByCategory(const std::vector<ViewProduct>& records, const std::vector<int>& shown,
                                           const SubCategoryRegistry& registry);
// Every record shown.
std::vector<CategoryGroup> groupByCategory(const std::vector<ViewProduct>& records, const SubCategoryRegistry& registry);

// Threshold typed by the user: blank, not a whole number or negative gives -1. Read as 64 bits,
// so the largest value the cell accepts (112233445555) is kept.
int64_t thresholdFromText(const QString& text);
QString thresholdText(int64_t threshold);

// What a product's view record and search key hold whatever the tab: made once when the product
// is taken in, so a type tab click copies them instead of working them out for every product.
struct RowCache {
    ViewProduct record; // without its category and order index
    QString searchKey;
};
RowCache cacheRow(const Product& product);

// A type tab, ready to show: its records in display order with their search keys, each record's
// category bucket (a small number, so grouping needs no hashing) and the category tabs.
struct TabListing {
    std::vector<ViewProduct> records;
    std::vector<QString> keys;
    std::vector<int> bucketOf;       // per record, an index into bucketKeys
    std::vector<QString> bucketKeys; // the grouping key of each bucket, in first-seen order
    std::vector<CategoryTab> categoryTabs;
};

// The same records and tabs as buildTabViewProducts and buildCategoryTabs give, from products
// taken in earlier: `positions` name products (and their
// cached rows) already in display order (ascending order index, stable).
TabListing buildTab(const std::vector<Product>& products, const std::vector<RowCache>& cache,
                    const std::vector<size_t>& positions, SubCategoryRegistry& registry);

// What groupByCategory gives for the shown records of a tab built by buildTab, through its buckets.
std::vector<CategoryGroup> groupByBucket(const TabListing& tab, const std::vector<int>& shown,
                                         const SubCategoryRegistry& registry);

// The positions of `products` in display order: ascending order index, stable.
std::vector<size_t> displayOrder(const std::vector<Product>& products);

// The page to show of `rowCount` rows when `page` (from 0) may be past the end.
int clampPage(int page, int rowCount, int rowsPerPage);

} // namespace listing
