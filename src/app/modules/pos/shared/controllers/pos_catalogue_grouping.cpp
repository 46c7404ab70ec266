#include "app/modules/pos/shared/controllers/pos_catalogue_grouping.h"

#include "app/core/compute/background_compute.h"
#include "app/models/product_sellable.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <optional>
#include <tuple>

namespace pos_catalogue_grouping {

namespace {

const QString& kAll = OfflineOrderUtilTest::kAllSubCategories;
const QString& kRaw = OfflineOrderUtilTest::kRawItemsSubCategory;

// `text` without the white space around it, as a view: the usual text without any costs no call.
QStringView trimmedView(const QString& text)
{
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return QStringView(text).trimmed();
}

// The tab a product is filed under among `posSubCategories`, read once per pass instead of once per
// product: the first tab (in order) whose id or trimmed key is a given value, and the trimmed names.
class BucketIndex {
public:
    explicit BucketIndex(const std::vector<SubCategory>& posSubCategories)
    {
        m_byIdOrKey.reserve(qsizetype(posSubCategories.size() * 2));
        m_names.reserve(posSubCategories.size());
        for (const SubCategory& s : posSubCategories) {
            if (!m_byIdOrKey.contains(s.id))
                m_byIdOrKey.insert(s.id, s.id);
            const QString key = s.key.trimmed();
            if (!m_byIdOrKey.contains(key))
                m_byIdOrKey.insert(key, s.id);
            m_names.emplace_back(s.name.trimmed(), s.id);
        }
    }

    QString bucketOf(const Product& product) const
    {
        // Read as views: a product's fields seldom carry white space, and tens of thousands are filed.
        if (const QStringView id = trimmedView(product.subCategory.id); !id.isEmpty())
            return tabOf(product.subCategory.id, id, true);
        if (const QStringView key = trimmedView(product.subCategory.key); !key.isEmpty())
            return tabOf(product.subCategory.key, key, true);
        if (const QStringView name = trimmedView(product.subCategory.name); !name.isEmpty())
            for (const auto& [tabName, tabId] : m_names)
                if (QStringView(tabName).compare(name, Qt::CaseInsensitive) == 0)
                    return tabId;
        if (const QStringView categoryId = trimmedView(product.categoryId); !categoryId.isEmpty())
            return tabOf(product.categoryId, categoryId, false);
        return {};
    }

private:
    // The tab whose id or key is `trimmed` (a view into `whole`); else `trimmed` itself when
    // `orItself`, or no tab.
    QString tabOf(const QString& whole, QStringView trimmed, bool orItself) const
    {
        const QString value = trimmed.size() == whole.size() ? whole : trimmed.toString();
        const auto found = m_byIdOrKey.constFind(value);
        if (found != m_byIdOrKey.constEnd())
            return *found;
        return orItself ? value : QString();
    }

    QHash<QString, QString> m_byIdOrKey;
    std::vector<std::pair<QString, QString>> m_names; // trimmed name, id
};

// Appends rows to buckets, keeping the positions of the buckets and of each bucket's rows, so a
// catalogue of thousands of products is grouped in one pass rather than by searching the lists
// for every product. A bucket that already holds a row's base id gets one row holding both.
class BucketAppender {
public:
    explicit BucketAppender(Buckets& buckets) : m_buckets(buckets)
    {
        for (size_t b = 0; b < buckets.size(); ++b) {
            m_bucketAt.insert(buckets[b].first, b);
            m_rowAt.emplace_back();
            for (size_t r = 0; r < buckets[b].second.size(); ++r)
                m_rowAt.back().insert(buckets[b].second[r]->baseId, r);
        }
    }

    void append(const QString& bucketId, const RowPtr& row)
    {
        auto b = m_bucketAt.constFind(bucketId);
        if (b == m_bucketAt.constEnd()) {
            b = m_bucketAt.insert(bucketId, m_buckets.size());
            m_buckets.emplace_back(bucketId, OfflineOrderUtilTest::BucketProducts{});
            m_rowAt.emplace_back();
        }
        auto& rows = m_buckets[*b].second;
        auto& index = m_rowAt[*b];
        const auto r = index.constFind(row->baseId);
        if (r == index.constEnd()) {
            index.insert(row->baseId, rows.size());
            rows.push_back(row);
            return;
        }
        std::vector<Product> both = rows[*r]->products();
        both.insert(both.end(), row->products().begin(), row->products().end());
        rows[*r] = rowOf(row->baseId, std::move(both));
    }

private:
    Buckets& m_buckets;
    QHash<QString, size_t> m_bucketAt;
    std::vector<QHash<QString, size_t>> m_rowAt;
};

bool soldAsRawItem(const Product& product)
{
    return product.productType == QLatin1String("RM") && product.sellRawProductAsIndividual;
}

// The tabs of a business that stores none: its own available sub-categories (sorted) that hold a
// product, then a tab for each other bucket a product is filed under, made from its first product.
std::vector<SubCategory> subCategoriesFromProducts(const std::vector<SubCategory>& businessSubCategories,
                                                   const std::vector<const Product*>& products)
{
    QHash<QString, SubCategory> index;
    for (const SubCategory& s : businessSubCategories) {
        SubCategory entry = SubCategory::normalizeForPos(s);
        if (entry.id.isEmpty())
            continue;
        index.insert(entry.id, entry);
        const QString key = entry.key.trimmed();
        if (!key.isEmpty() && !index.contains(key))
            index.insert(key, entry);
    }
    const BucketIndex tabs(businessSubCategories);
    std::vector<SubCategory> taken;
    QSet<QString> takenIds;
    for (const Product* p : products) {
        const QString bucket = tabs.bucketOf(*p);
        if (bucket.isEmpty() || takenIds.contains(bucket))
            continue;
        takenIds.insert(bucket);
        if (index.contains(bucket)) {
            taken.push_back(index.value(bucket));
            continue;
        }
        SubCategory made;
        made.id = bucket;
        made.key = p->subCategory.key;
        made.emoji = p->subCategory.emoji;
        made.orderIndex = p->subCategory.orderIndex;
        made.source = p->subCategory.source;
        made.name = p->subCategory.name.isEmpty() ? bucket : p->subCategory.name;
        made.showOrder = p->subCategory.showOrder < 1 ? 999999 : p->subCategory.showOrder;
        made.isAvailable = true;
        made.categoryId = p->subCategory.categoryId.isEmpty() ? p->categoryId : p->subCategory.categoryId;
        taken.push_back(made);
    }
    std::stable_sort(taken.begin(), taken.end(), sortsBefore);
    return taken;
}

} // namespace

bool sortsBefore(const SubCategory& a, const SubCategory& b)
{
    if (a.effectiveOrder() != b.effectiveOrder())
        return a.effectiveOrder() < b.effectiveOrder();
    return a.name < b.name; // plain text comparison: "Drinks" before "drinks"
}

RowPtr rowOf(QString baseId, std::vector<Product> products)
{
    const bool isList = products.size() > 1;
    return std::make_shared<PosCatalogueRow>(std::move(products), isList, std::move(baseId));
}

void appendToBuckets(Buckets& buckets, Product::ProductGroups groups, bool initQty,
                     const std::vector<SubCategory>& posSubCategories, const std::function<void(const Product&)>& each)
{
    BucketAppender appender(buckets);
    const BucketIndex tabs(posSubCategories);
    // The products of `products` whose key is `key`, as one row.
    auto subset = [](const QString& baseId, const std::vector<Product>& products, const auto& keyOf, const auto& key) {
        std::vector<Product> picked;
        for (size_t i = 0; i < products.size(); ++i)
            if (keyOf[i] == key)
                picked.push_back(products[i]);
        return rowOf(baseId, std::move(picked));
    };
    for (auto& [baseId, products] : groups) {
        if (products.empty())
            continue;
        std::vector<QString> tabOf;
        std::vector<bool> rawOf;
        tabOf.reserve(products.size());
        rawOf.reserve(products.size());
        for (Product& product : products) {
            if (initQty)
                product.selectedQuantity.set(0);
            tabOf.push_back(tabs.bucketOf(product));
            rawOf.push_back(soldAsRawItem(product));
            each(product);
        }
        const bool oneTab = std::all_of(tabOf.begin(), tabOf.end(), [&](const QString& t) { return t == tabOf.front(); });
        const bool allRaw = std::all_of(rawOf.begin(), rawOf.end(), [](bool r) { return r; });
        const bool noneRaw = std::none_of(rawOf.begin(), rawOf.end(), [](bool r) { return r; });
        if (oneTab && (allRaw || noneRaw)) {
            const RowPtr row = rowOf(baseId, std::move(products));
            appender.append(kAll, row);
            appender.append(tabOf.front(), row);
            if (allRaw)
                appender.append(kRaw, row);
            continue;
        }
        appender.append(kAll, rowOf(baseId, products));
        std::vector<QString> tabsDone;
        for (const QString& tab : tabOf) {
            if (std::find(tabsDone.begin(), tabsDone.end(), tab) != tabsDone.end())
                continue;
            tabsDone.push_back(tab);
            appender.append(tab, subset(baseId, products, tabOf, tab));
        }
        if (!noneRaw)
            appender.append(kRaw, subset(baseId, products, rawOf, true));
    }
}

SellablePick pickSellable(SellableInput input)
{
    SellablePick out;
    const std::vector<Product>& all = *input.catalogue;
    out.products.reserve(all.size());
    for (const Product& p : all) {
        out.hasTimeDeal = out.hasTimeDeal || p.isTimeDealProduct;
        if (product_rules::sellableInCatalogAt(p, input.moment, input.zone) && Product::isPosSellableCatalogProduct(p))
            out.products.push_back(&p);
    }
    out.posSubCategories =
        input.stored.empty() ? subCategoriesFromProducts(input.businessTabs, out.products) : std::move(input.stored);
    return out;
}

bool sameSubCategories(const std::vector<SubCategory>& a, const std::vector<SubCategory>& b)
{
    auto fields = [](const SubCategory& s) {
        return std::tie(s.id, s.key, s.name, s.emoji, s.showOrder, s.isAvailable, s.categoryId, s.orderIndex, s.source);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&fields](const SubCategory& x, const SubCategory& y) { return fields(x) == fields(y); });
}

GroupedCatalogue groupCatalogue(GroupingInput input)
{
    GroupedCatalogue out;
    out.buckets.emplace_back(kAll, OfflineOrderUtilTest::BucketProducts{});
    // Every id of the pass, filed on a worker of its own beside the grouping when there are many
    // (with copies of its own: the products' pointers and the catalogue they point into).
    auto fileIds = [](const std::vector<const Product*>& products) {
        QSet<QString> ids;
        ids.reserve(static_cast<qsizetype>(products.size()));
        for (const Product* p : products)
            ids.insert(p->id);
        return ids;
    };
    constexpr size_t kManyProducts = 8192;
    std::optional<QFuture<QSet<QString>>> filingIds;
    if (input.products.size() >= kManyProducts)
        filingIds =
            QtConcurrent::run(&fw::workPool(), fw::asWorker([fileIds, catalogue = input.catalogue, products = input.products] {
                (void)catalogue;
                return fileIds(products);
            }));
    // Each id in the order first met, grouped from its last stored product (a later entry of the
    // same id replaces an earlier one).
    std::vector<std::pair<QString, const Product*>> groups;
    // One lookup per product: the slot holds the group's place plus one, 0 while the id is new.
    QHash<QString, size_t> groupAt;
    groups.reserve(input.products.size());
    groupAt.reserve(qsizetype(input.products.size()));
    for (const Product* p : input.products) {
        if (!Product::entersListingGroups(*p, true))
            continue;
        size_t& slot = groupAt[p->id];
        if (slot != 0) {
            groups[slot - 1].second = p;
            continue;
        }
        groups.emplace_back(p->id, p);
        slot = groups.size();
    }
    // Each base id is one group here, so a bucket can meet a base id again only within the same
    // group's appends (a tab whose id is the All or the raw items tab's), and then it is the
    // bucket's last row: no index of every bucket's rows is kept, as appendToBuckets must.
    QHash<QString, size_t> bucketAt{{kAll, 0}};
    out.buckets.front().second.reserve(groups.size());
    auto append = [&out, &bucketAt](const QString& bucketId, const RowPtr& row) {
        auto b = bucketAt.constFind(bucketId);
        if (b == bucketAt.constEnd()) {
            b = bucketAt.insert(bucketId, out.buckets.size());
            out.buckets.emplace_back(bucketId, OfflineOrderUtilTest::BucketProducts{});
        }
        auto& rows = out.buckets[*b].second;
        if (rows.empty() || rows.back()->baseId != row->baseId) {
            rows.push_back(row);
            return;
        }
        std::vector<Product> both = rows.back()->products();
        both.insert(both.end(), row->products().begin(), row->products().end());
        rows.back() = rowOf(row->baseId, std::move(both));
    };
    const BucketIndex tabs(input.posSubCategories);
    // Each group's row and tab are made apart from the others (in slices on the worker pool for a
    // large catalogue: making the rows is most of a grouping's time), then filed in order.
    struct Made {
        RowPtr row;
        QString tab;
        bool raw = false;
    };
    std::vector<Made> made(groups.size());
    compute::inSlices(groups.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const auto& [baseId, stored] = groups[i];
            if (Product::listingGroupSize(*stored) == 0)
                continue;
            made[i] = {std::make_shared<const PosCatalogueRow>(input.catalogue, *stored, baseId), tabs.bucketOf(*stored),
                       soldAsRawItem(*stored)};
        }
    });
    for (const Made& m : made) {
        if (!m.row)
            continue;
        append(kAll, m.row);
        append(m.tab, m.row);
        if (m.raw)
            append(kRaw, m.row);
    }
    out.ids = filingIds ? filingIds->result() : fileIds(input.products);
    return out;
}

} // namespace pos_catalogue_grouping
