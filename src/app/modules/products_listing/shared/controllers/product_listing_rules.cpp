/*
 * Turns products into what the list shows: rows with a category, the category tabs, the rows that
 * match a search and the groups they fall into. Resolving a product's category may add to the
 * sub-category registry, so rows are built before they are grouped, with the same registry.
 * Filtering and grouping work on positions into the record list, which ties each position to the
 * list it came from. One path builds rows from product pointers, the other from cached rows with
 * bucket numbers, and both end in the same grouping step.
 */
#include "app/modules/products_listing/shared/controllers/product_listing_rules.h"

#include "app/models/product.h"

#include <QtCore/QMap>

#include <algorithm>
#include <limits>

namespace listing {

namespace {

const QString kListingUncategorizedTitle = QStringLiteral("Uncategorized");
const QString kListingRawItemsTitle = QStringLiteral("Raw Items");

// Persisted order first, then id: the position a record had in an earlier grouping never
// feeds back into the order.
bool listingRecordBefore(const ViewProduct& a, const ViewProduct& b)
{
    if (a.orderIndex != b.orderIndex)
        return a.orderIndex < b.orderIndex;
    return a.id < b.id;
}

QString listingBucketKey(const ViewProduct& r)
{
    // Products without a sub-category carry kAllSubCategories as their key, which is also the key
    // of the "All" tab; as a group they belong to the catch-all.
    if (r.categoryKey.isEmpty() || r.categoryKey == kAllSubCategories)
        return kUncategorized;
    return r.categoryKey;
}

} // namespace

// Starts from nothing, so entries added by registerCustom are gone until their products are
// resolved again.
void SubCategoryRegistry::rebuild(const std::vector<SubCategory>& businessSubCategories)
{
    m_entries.clear();
    m_index.clear();
    for (const auto& sub : businessSubCategories) {
        if (!sub.isAvailable || sub.id.isEmpty())
            continue;
        if (auto it = m_index.constFind(sub.id); it != m_index.cend()) {
            // A repeated id keeps its first place but takes the later data: A, B, A2, where A and
            // A2 share an id, leaves A2, B.
            m_entries[*it] = sub;
            continue;
        }
        m_index.insert(sub.id, m_entries.size());
        m_entries.push_back(sub);
    }
}

// Null for an unknown id. The pointer looks into m_entries, so use it before the next rebuild or
// registerCustom, which change that list.
const SubCategory* SubCategoryRegistry::find(const QString& id) const
{
    auto it = m_index.constFind(id);
    return it == m_index.cend() ? nullptr : &m_entries[*it];
}

void SubCategoryRegistry::registerCustom(const Product& product)
{
    const SubCategory& own = product.subCategory;
    // The first named product seen with an unknown id names the category; one without a name
    // registers nothing, so a later product can still do so.
    if (own.id.isEmpty() || own.name.isEmpty() || m_index.contains(own.id))
        return;
    SubCategory custom;
    custom.id = own.id;
    custom.name = own.name;
    custom.categoryId = product.categoryId;
    custom.showOrder = 999999;
    custom.isAvailable = true;
    custom.orderIndex = 0;
    m_index.insert(custom.id, m_entries.size());
    m_entries.push_back(std::move(custom));
}

// A registered name wins over the product's own, so products sharing an id show one title even
// when their own copies differ. Without a sub-category, type RM goes under raw items and the rest
// under the uncategorized title. An unknown id may be added to the registry on the way.
ResolvedCategory resolveCategory(const Product& product, SubCategoryRegistry& registry)
{
    const QString& id = product.subCategory.id;
    const QString ownName = product.subCategory.name.isEmpty() ? kListingUncategorizedTitle : product.subCategory.name;
    if (id.isEmpty()) {
        if (product.productType == QLatin1String("RM"))
            return {kRawItemsSubCategory, kListingRawItemsTitle};
        return {kAllSubCategories, kListingUncategorizedTitle};
    }
    if (const SubCategory* known = registry.find(id))
        return {id, known->name.isEmpty() ? ownName : known->name};
    registry.registerCustom(product);
    return {id, ownName};
}

void numberPage(std::vector<Product>& page, int64_t largestListedIndex, bool firstPage)
{
    if (page.empty())
        return;
    // An index below 1 counts as unnumbered. With 7 as the largest listed and a page holding 0, 9,
    // 0, next becomes 9 and the two zeros get 10 and 11, above the numbers already on the page.
    int64_t next = std::max<int64_t>(largestListedIndex, 0);
    for (const auto& p : page)
        if (p.orderIndex >= 1)
            next = std::max(next, p.orderIndex);
    // On the first page numbered products lead in their order and the rest follow by descending
    // creation date; later pages keep the order they came in. This has to precede the numbering,
    // which goes by place.
    if (firstPage) {
        std::stable_sort(page.begin(), page.end(), [](const Product& a, const Product& b) {
            const bool ai = a.orderIndex >= 1;
            const bool bi = b.orderIndex >= 1;
            if (ai != bi)
                return ai;
            if (ai)
                return a.orderIndex < b.orderIndex;
            return a.createdDate > b.createdDate;
        });
    }
    for (auto& p : page)
        if (p.orderIndex < 1)
            p.orderIndex = ++next;
}

std::vector<ViewProduct> buildTabViewProducts(std::vector<const Product*> products, SubCategoryRegistry& registry)
{
    std::stable_sort(products.begin(), products.end(),
                     [](const Product* a, const Product* b) { return a->orderIndex < b->orderIndex; });
    std::vector<ViewProduct> records;
    records.reserve(products.size());
    int64_t position = 0;
    for (const Product* p : products) {
        ViewProduct r;
        r.id = p->id;
        r.name = p->productName;
        r.description = ViewProduct::listingDescription(p->description, p->productName);
        r.productType = p->productType;
        r.image = p->firstImage();
        const ResolvedCategory category = resolveCategory(*p, registry);
        r.categoryKey = category.key;
        r.categoryName = category.name;
        // An unnumbered product takes its zero-based place instead: sorted indexes 0, 0, 5 give 0,
        // 1, 5.
        r.orderIndex = p->orderIndex >= 1 ? p->orderIndex : position;
        r.categoryOrderNumber = 0;
        r.isAvailable = p->isCurrentlyAvailable;
        records.push_back(std::move(r));
        ++position;
    }
    return records;
}

std::vector<CategoryTab> buildCategoryTabs(const std::vector<ViewProduct>& records)
{
    QHash<QString, QString> seen;
    std::vector<CategoryTab> tabs;
    for (const auto& r : records) {
        if (r.categoryKey.isEmpty() || r.categoryKey == kAllSubCategories || seen.contains(r.categoryKey))
            continue;
        seen.insert(r.categoryKey, r.categoryName);
        tabs.push_back({r.categoryKey, r.categoryName});
    }
    std::stable_sort(tabs.begin(), tabs.end(), [](const CategoryTab& a, const CategoryTab& b) { return a.label < b.label; });
    // Inserted after the sort so that it leads whatever the other labels are.
    tabs.insert(tabs.begin(), CategoryTab{kAllSubCategories, QStringLiteral("All")});
    return tabs;
}

// Spaces go as well as case: "Iced Latte" becomes "icedlatte", so the search word "dla" finds it
// across the gap.
QString searchKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    for (QChar c : name)
        if (!c.isSpace())
            key.append(c.toLower());
    return key;
}

QStringList searchWords(const QString& query)
{
    return query.toLower().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// keys runs beside records and needs an entry for each, as both are read with one index. Each word
// has to occur in the name, in whatever order; a blank query has no words, so all_of is true and
// the category alone decides.
std::vector<int> filterPositions(const std::vector<ViewProduct>& records, const std::vector<QString>& keys,
                                 const QString& categoryKey, const QString& query)
{
    const QStringList words = searchWords(query);
    const bool everyCategory = categoryKey == kAllSubCategories;
    std::vector<int> kept;
    for (size_t i = 0; i < records.size(); ++i) {
        if (!everyCategory && records[i].categoryKey != categoryKey)
            continue;
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return keys[i].contains(w); }))
            kept.push_back(int(i));
    }
    return kept;
}

std::vector<CategoryGroup> groupByCategory(const std::vector<ViewProduct>& records, const SubCategoryRegistry& registry)
{
    std::vector<int> all(records.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    return groupByCategory(records, all, registry);
}

namespace {

// The groups of buckets met in `bucketOrder` (grouping keys, first-seen order) with the positions
// of each (`bucketPositions`, beside it).
std::vector<CategoryGroup> listingGroupsOfBuckets(const std::vector<ViewProduct>& records,
                                                  const std::vector<QString>& bucketOrder,
                                                  std::vector<std::vector<int>>& bucketPositions,
                                                  const SubCategoryRegistry& registry)
{
    // Groups come in three runs: registered categories by effective order and then name,
    // unregistered ones by title, and the catch-all last. The caller's bucketPositions is used up
    // on the way, as positions are moved out of it.
    std::vector<CategoryGroup> groups;
    QHash<QString, size_t> bucketIndex;
    for (size_t b = 0; b < bucketOrder.size(); ++b)
        bucketIndex.insert(bucketOrder[b], b);
    auto numberedGroup = [&records](std::vector<int> positions) {
        const auto before = [&records](int a, int b) { return listingRecordBefore(records[size_t(a)], records[size_t(b)]); };
        // A type tab's records come in display order already, so the check is all most groups need.
        if (!std::is_sorted(positions.begin(), positions.end(), before))
            std::stable_sort(positions.begin(), positions.end(), before);
        return positions;
    };

    std::vector<const SubCategory*> registered;
    for (const auto& sub : registry.entries())
        if (sub.isAvailable && !sub.id.isEmpty() && bucketIndex.contains(sub.id))
            registered.push_back(&sub);
    std::stable_sort(registered.begin(), registered.end(), [](const SubCategory* a, const SubCategory* b) {
        if (a->effectiveOrder() != b->effectiveOrder())
            return a->effectiveOrder() < b->effectiveOrder();
        return a->name < b->name;
    });
    // Leaves the buckets it moves from empty. The loop below skips keys the registry knows, so it
    // does not call front() on one of them.
    for (const SubCategory* sub : registered)
        groups.push_back({sub->id, sub->name.isEmpty() ? kListingUncategorizedTitle : sub->name,
                          numberedGroup(std::move(bucketPositions[bucketIndex.value(sub->id)])), sub->id, sub->effectiveOrder()});

    QMap<QString, std::vector<int>> byName; // sorted by display name
    std::vector<int> catchAll;
    for (size_t b = 0; b < bucketOrder.size(); ++b) {
        const QString& key = bucketOrder[b];
        if (registry.find(key))
            continue;
        std::vector<int>& bucket = bucketPositions[b];
        if (key == kUncategorized) {
            catchAll.insert(catchAll.end(), bucket.begin(), bucket.end());
            continue;
        }
        // Buckets with different keys but one title are joined into a single group. A bucket is
        // made together with its first position, so front() has something to read.
        const QString& first = records[size_t(bucket.front())].categoryName;
        auto& joined = byName[first.isEmpty() ? kListingUncategorizedTitle : first];
        joined.insert(joined.end(), bucket.begin(), bucket.end());
    }
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        auto sorted = numberedGroup(std::move(it.value()));
        // Joined buckets can bring several keys; the group takes the key of its first record after
        // sorting.
        const QString id = records[size_t(sorted.front())].categoryKey;
        groups.push_back({id, it.key(), std::move(sorted), id, kUnregisteredGroupOrder});
    }
    if (!catchAll.empty()) {
        const bool allRaw = std::all_of(catchAll.begin(), catchAll.end(),
                                        [&records](int i) { return records[size_t(i)].productType == QLatin1String("RM"); });
        groups.push_back({allRaw ? kRawItemsSubCategory : kUncategorized,
                          allRaw ? kListingRawItemsTitle : kListingUncategorizedTitle, numberedGroup(std::move(catchAll)),
                          QString(), kCatchAllGroupOrder});
    }
    return groups;
}

} // namespace

std::vector<CategoryGroup> groupByCategory(const std::vector<ViewProduct>& records, const std::vector<int>& shown,
                                           const SubCategoryRegistry& registry)
{
    if (shown.empty())
        return {};
    // Buckets of positions, so every record is copied once, into its group.
    std::vector<QString> bucketOrder;
    std::vector<std::vector<int>> bucketPositions;
    QHash<QString, size_t> buckets;
    QString lastKey;
    // Remembers the bucket of the previous position, so a run of neighbours with one key costs one
    // hash lookup.
    std::vector<int>* last = nullptr;
    for (int i : shown) {
        const QString key = listingBucketKey(records[size_t(i)]);
        if (!last || key != lastKey) {
            auto it = buckets.find(key);
            if (it == buckets.end()) {
                bucketOrder.push_back(key);
                bucketPositions.emplace_back();
                it = buckets.insert(key, bucketPositions.size() - 1);
            }
            // emplace_back may move the buckets in memory, so the pointer is taken again after it;
            // an older one could dangle.
            last = &bucketPositions[*it];
            lastKey = key;
        }
        last->push_back(i);
    }
    return listingGroupsOfBuckets(records, bucketOrder, bucketPositions, registry);
}

// Reaches the grouping of groupByCategory through the bucket numbers buildTab stored, without
// hashing a key for each record. The positions must point into tab.records.
std::vector<CategoryGroup> groupByBucket(const TabListing& tab, const std::vector<int>& shown,
                                         const SubCategoryRegistry& registry)
{
    if (shown.empty())
        return {};
    std::vector<int> slot(tab.bucketKeys.size(), -1); // bucket -> place among the buckets met
    std::vector<QString> bucketOrder;
    std::vector<std::vector<int>> bucketPositions;
    for (int i : shown) {
        const int b = tab.bucketOf[size_t(i)];
        if (slot[size_t(b)] < 0) {
            // Shown records in buckets 2, 0, 2 give slot[2] = 0 and slot[0] = 1, so buckets are
            // listed in the order met and those with nothing shown stay out.
            slot[size_t(b)] = int(bucketOrder.size());
            bucketOrder.push_back(tab.bucketKeys[size_t(b)]);
            bucketPositions.emplace_back();
        }
        bucketPositions[size_t(slot[size_t(b)])].push_back(i);
    }
    return listingGroupsOfBuckets(tab.records, bucketOrder, bucketPositions, registry);
}

// Holds what depends on the product alone, so a changed product needs a new cached row. The order
// index and category are left for buildTab, since they vary with the tab's positions and the
// registry.
RowCache cacheRow(const Product& p)
{
    RowCache c;
    c.record.id = p.id;
    c.record.name = p.productName;
    c.record.description = ViewProduct::listingDescription(p.description, p.productName);
    // The few type codes share one text each, so copying a record touches less memory.
    static const QString kTypeCodes[] = {QStringLiteral("G"), QStringLiteral("CP"), QStringLiteral("RM")};
    c.record.productType = p.productType;
    for (const QString& code : kTypeCodes)
        if (p.productType == code)
            c.record.productType = code;
    c.record.image = p.firstImage();
    c.record.categoryOrderNumber = 0;
    c.record.isAvailable = p.isCurrentlyAvailable;
    c.searchKey = searchKey(p.productName);
    return c;
}

// Gives positions rather than sorted products, so a cache kept beside the products stays aligned:
// order indexes 3, 1, 1 give 1, 2, 0.
std::vector<size_t> displayOrder(const std::vector<Product>& products)
{
    std::vector<size_t> order(products.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&products](size_t a, size_t b) { return products[a].orderIndex < products[b].orderIndex; });
    return order;
}

// Does the work of buildTabViewProducts from cached rows and adds a bucket number for each record.
// positions indexes products and cache alike, so both must be in the same order; it should come
// sorted for display, since the records are not sorted here.
TabListing buildTab(const std::vector<Product>& products, const std::vector<RowCache>& cache,
                    const std::vector<size_t>& positions, SubCategoryRegistry& registry)
{
    TabListing tab;
    tab.records.reserve(positions.size());
    tab.keys.reserve(positions.size());
    tab.bucketOf.reserve(positions.size());
    // Per sub-category id met: its bucket, and whether every product of it shows one name (the
    // registered one) so it need not be resolved again.
    struct Met {
        int bucket;
        // False where the registry has no entry or a nameless one: each product then shows its own
        // name and has to be resolved by itself.
        bool fixedName;
        QString key;
        QString name;
    };
    QHash<QString, Met> met;
    QHash<QString, int> bucketByKey;
    std::vector<QString> tabLabels; // per bucket, the first record's category name
    std::vector<QString> bucketCategoryKeys;
    auto bucketFor = [&](const QString& categoryKey, const QString& name) {
        auto it = bucketByKey.constFind(categoryKey);
        if (it != bucketByKey.cend())
            return *it;
        const int b = int(tab.bucketKeys.size());
        bucketByKey.insert(categoryKey, b);
        // The stored bucket key is the grouping one, while bucketCategoryKeys keeps the original,
        // by which the tab loop at the end leaves the uncategorized bucket out.
        tab.bucketKeys.push_back(categoryKey == kAllSubCategories ? kUncategorized : categoryKey);
        bucketCategoryKeys.push_back(categoryKey);
        tabLabels.push_back(name);
        return b;
    };
    const ResolvedCategory rawItems{kRawItemsSubCategory, kListingRawItemsTitle};
    const ResolvedCategory uncategorized{kAllSubCategories, kListingUncategorizedTitle};
    int rawBucket = -1;
    int uncategorizedBucket = -1;
    int64_t position = 0;
    for (size_t at : positions) {
        const Product& p = products[at];
        ViewProduct r = cache[at].record;
        r.orderIndex = p.orderIndex >= 1 ? p.orderIndex : position;
        int bucket;
        const QString& subId = p.subCategory.id;
        if (subId.isEmpty()) {
            const bool raw = p.productType == QLatin1String("RM");
            const ResolvedCategory& c = raw ? rawItems : uncategorized;
            r.categoryKey = c.key;
            r.categoryName = c.name;
            int& b = raw ? rawBucket : uncategorizedBucket;
            if (b < 0)
                b = bucketFor(c.key, c.name);
            bucket = b;
        } else if (auto it = met.constFind(subId); it != met.cend() && it->fixedName) {
            r.categoryKey = it->key; // one shared text per category, not each product's own copy
            r.categoryName = it->name;
            bucket = it->bucket;
        } else {
            const ResolvedCategory c = resolveCategory(p, registry);
            r.categoryKey = c.key;
            r.categoryName = c.name;
            if (it == met.cend()) {
                // Looked up after resolveCategory, which may just have registered this very id
                // from the product.
                const SubCategory* known = registry.find(subId);
                const bool fixed = known && !known->name.isEmpty();
                it = met.insert(subId, {bucketFor(c.key, c.name), fixed, c.key, fixed ? known->name : QString()});
            }
            bucket = it->bucket;
        }
        // The three lists grow together, because filtering and grouping read them with one index.
        tab.records.push_back(std::move(r));
        tab.keys.push_back(cache[at].searchKey);
        tab.bucketOf.push_back(bucket);
        ++position;
    }
    // Category tabs as buildCategoryTabs makes them: one per key met, labelled as first met.
    for (size_t b = 0; b < bucketCategoryKeys.size(); ++b) {
        const QString& key = bucketCategoryKeys[b];
        if (key.isEmpty() || key == kAllSubCategories)
            continue;
        tab.categoryTabs.push_back({key, tabLabels[b]});
    }
    std::stable_sort(tab.categoryTabs.begin(), tab.categoryTabs.end(),
                     [](const CategoryTab& a, const CategoryTab& b) { return a.label < b.label; });
    tab.categoryTabs.insert(tab.categoryTabs.begin(), CategoryTab{kAllSubCategories, QStringLiteral("All")});
    return tab;
}

// -1 stands for no threshold and is the answer for blank, non-numeric, negative or too large text.
// Zero is a real threshold: "0" gives 0, " 12 " gives 12 and "2.5" gives -1.
int64_t thresholdFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    if (!ok || value < 0)
        return -1;
    return value;
}

QString thresholdText(int64_t threshold)
{
    return threshold < 0 ? QString() : QString::number(threshold);
}

int clampPage(int page, int rowCount, int rowsPerPage)
{
    // Pages count from 0, so an empty list is on page 0; the test also keeps a zero divisor out of
    // the division below.
    if (rowsPerPage < 1 || rowCount < 1)
        return 0;
    // 41 rows at 20 a page give 40 / 20 = 2 as the last page, while 40 rows give 39 / 20 = 1, so a
    // full page is not followed by an empty one.
    const int last = (rowCount - 1) / rowsPerPage;
    return std::clamp(page, 0, last);
}

} // namespace listing
