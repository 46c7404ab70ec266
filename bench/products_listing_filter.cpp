// The product list over 50,000 products in 40 sub-categories: one search keystroke (filter and
// grouping, the work the list does per key), a category tab click and a type tab click (building
// the tab's records and category tabs), each beside an anchor: the straightforward way, which
// runs the shared word-match rule on every name (lower-casing and splitting each time) and then
// sorts and groups with a map. Both run in the same loop, alternately, so a busy machine slows
// them alike; the counters give each one's mean time in microseconds and their ratio.
// The product records inline JSON copies, so the whole JSON type comes first.
#include <boost/json.hpp>

#include "app/models/product.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/products_listing/shared/controllers/product_listing_rules.h"

#include <benchmark/benchmark.h>

#include <QtCore/QMap>

#include <chrono>

namespace {

constexpr int kProducts = 50000;
constexpr int kSubCategories = 40;

std::vector<Product> generated()
{
    static const char* kFirst[] = {"Spicy",   "Grilled", "Crispy", "Smoked", "Fresh",
                                   "Classic", "House",   "Double", "Mini",   "Royal"};
    static const char* kMain[] = {"chicken",  "beef",  "paneer", "falafel", "salmon",   "lamb", "veggie",
                                  "mushroom", "prawn", "tofu",   "turkey",  "halloumi", "duck"};
    static const char* kDish[] = {"wrap",     "burger",  "bowl",    "salad", "pizza", "curry",
                                  "sandwich", "platter", "noodles", "soup",  "tacos"};
    std::vector<Product> out;
    out.reserve(kProducts);
    for (int i = 0; i < kProducts; ++i) {
        Product p;
        p.id = QStringLiteral("p%1").arg(i);
        p.productName =
            QStringLiteral("%1 %2 %3 %4")
                .arg(QLatin1String(kFirst[i % 10]), QLatin1String(kMain[(i / 10) % 13]), QLatin1String(kDish[(i / 130) % 11]))
                .arg(i);
        p.productType = i % 11 == 0 ? QStringLiteral("RM") : (i % 7 == 0 ? QStringLiteral("CP") : QStringLiteral("G"));
        p.orderIndex = (i * 7919) % kProducts + 1;
        if (i % 50 != 0) { // one in fifty without a category
            p.subCategory.id = QStringLiteral("sub%1").arg(i % kSubCategories);
            p.subCategory.name = QStringLiteral("Section %1").arg(i % kSubCategories);
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<SubCategory> registered()
{
    std::vector<SubCategory> subs;
    for (int i = 0; i < kSubCategories - 5; ++i) { // five met only on products
        SubCategory s;
        s.id = QStringLiteral("sub%1").arg(i);
        s.name = QStringLiteral("Section %1").arg(i);
        s.orderIndex = (i * 13) % kSubCategories + 1;
        subs.push_back(s);
    }
    return subs;
}

struct Catalogue {
    std::vector<Product> products = generated();
    listing::SubCategoryRegistry registry;
    std::vector<ViewProduct> records;
    std::vector<QString> keys;
    Catalogue()
    {
        registry.rebuild(registered());
        std::vector<const Product*> all;
        for (const auto& p : products)
            all.push_back(&p);
        records = listing::buildTabViewProducts(all, registry);
        for (const auto& r : records)
            keys.push_back(listing::searchKey(r.name));
    }
};

const Catalogue& catalogue()
{
    static const Catalogue c;
    return c;
}

// The anchor: the shared rule on every name, then a map of groups sorted by order index.
size_t anchorFilterAndGroup(const std::vector<ViewProduct>& records, const QString& categoryKey, const QString& query)
{
    QMap<QString, std::vector<const ViewProduct*>> groups;
    for (const auto& r : records) {
        if (categoryKey != listing::kAllSubCategories && r.categoryKey != categoryKey)
            continue;
        if (!BaseController::matchesSearchQuery(query, r.name))
            continue;
        groups[r.categoryKey].push_back(&r);
    }
    size_t shown = 0;
    for (auto& g : groups) {
        std::sort(g.begin(), g.end(), [](const ViewProduct* a, const ViewProduct* b) {
            return a->orderIndex != b->orderIndex ? a->orderIndex < b->orderIndex : a->id < b->id;
        });
        shown += g.size();
    }
    return shown;
}

size_t shownOf(const std::vector<CategoryGroup>& groups)
{
    size_t n = 0;
    for (const auto& g : groups)
        n += g.positions.size();
    return n;
}

void BM_FilterAndGroup(benchmark::State& state, const char* categoryKey, const char* query)
{
    const Catalogue& c = catalogue();
    const QString key = QString::fromLatin1(categoryKey);
    const QString q = QString::fromLatin1(query);
    using Clock = std::chrono::steady_clock;
    double listUs = 0;
    double anchorUs = 0;
    size_t shown = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto kept = listing::filterPositions(c.records, c.keys, key, q);
        auto groups = listing::groupByCategory(c.records, kept, c.registry);
        const auto t1 = Clock::now();
        const size_t anchorShown = anchorFilterAndGroup(c.records, key, q);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(groups);
        if (shownOf(groups) != anchorShown) {
            state.SkipWithError("list and anchor disagree");
            return;
        }
        shown = anchorShown;
        listUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        anchorUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["list_us"] = listUs / n;
    state.counters["anchor_us"] = anchorUs / n;
    state.counters["ratio"] = listUs / anchorUs;
    state.counters["shown"] = static_cast<double>(shown);
}

// A type tab click: the tab's records, search keys and category tabs from the loaded products,
// then the shown list grouped (no search), as the list does it. The list builds them from the rows it cached when the products
// were taken in and from buckets already in display order; the anchor, the way the list first did it, sorts the tab's products
// and works every record and search key out again, then groups through a hash. Both run in the same loop, alternately, and must
// agree.
void BM_TypeTab(benchmark::State& state)
{
    const Catalogue& c = catalogue();
    const QString tabType = QStringLiteral("G");
    // What the list keeps between clicks: the cached rows and the tab's bucket in display order.
    std::vector<listing::RowCache> cache;
    cache.reserve(c.products.size());
    for (const auto& p : c.products)
        cache.push_back(listing::cacheRow(p));
    std::vector<size_t> bucket;
    for (size_t i : listing::displayOrder(c.products))
        if (c.products[i].productType == tabType)
            bucket.push_back(i);
    using Clock = std::chrono::steady_clock;
    double listUs = 0;
    double anchorUs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        listing::SubCategoryRegistry listRegistry;
        listRegistry.rebuild(registered());
        auto tab = listing::buildTab(c.products, cache, bucket, listRegistry);
        auto listGroups = listing::groupByBucket(
            tab, listing::filterPositions(tab.records, tab.keys, listing::kAllSubCategories, QString()), listRegistry);
        const auto t1 = Clock::now();
        listing::SubCategoryRegistry registry;
        registry.rebuild(registered());
        std::vector<const Product*> products;
        for (const auto& p : c.products)
            if (p.productType == tabType)
                products.push_back(&p);
        auto records = listing::buildTabViewProducts(std::move(products), registry);
        std::vector<QString> keys;
        keys.reserve(records.size());
        for (const auto& r : records)
            keys.push_back(listing::searchKey(r.name));
        auto tabs = listing::buildCategoryTabs(records);
        auto groups = listing::groupByCategory(
            records, listing::filterPositions(records, keys, listing::kAllSubCategories, QString()), registry);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(groups);
        benchmark::DoNotOptimize(tab);
        if (listGroups != groups || tab.categoryTabs != tabs || tab.keys != keys || tab.records.size() != records.size()
            || tab.records.back().id != records.back().id || tab.records.back().categoryName != records.back().categoryName) {
            state.SkipWithError("list and anchor disagree");
            return;
        }
        listUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        anchorUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["list_us"] = listUs / n;
    state.counters["anchor_us"] = anchorUs / n;
    state.counters["ratio"] = listUs / anchorUs;
    state.counters["products"] = kProducts;
}

} // namespace

namespace {

// A click on a type tab shown before: the list keeps each tab as built until the products change,
// so only the shown list is grouped again; the anchor builds the tab afresh as before.
void BM_TypeTabAgain(benchmark::State& state)
{
    const Catalogue& c = catalogue();
    const QString tabType = QStringLiteral("G");
    std::vector<listing::RowCache> cache;
    for (const auto& p : c.products)
        cache.push_back(listing::cacheRow(p));
    std::vector<size_t> bucket;
    for (size_t i : listing::displayOrder(c.products))
        if (c.products[i].productType == tabType)
            bucket.push_back(i);
    listing::SubCategoryRegistry listRegistry;
    listRegistry.rebuild(registered());
    const auto tab = listing::buildTab(c.products, cache, bucket, listRegistry);
    using Clock = std::chrono::steady_clock;
    double listUs = 0;
    double anchorUs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto listGroups = listing::groupByBucket(
            tab, listing::filterPositions(tab.records, tab.keys, listing::kAllSubCategories, QString()), listRegistry);
        const auto t1 = Clock::now();
        listing::SubCategoryRegistry registry;
        registry.rebuild(registered());
        std::vector<const Product*> products;
        for (const auto& p : c.products)
            if (p.productType == tabType)
                products.push_back(&p);
        auto records = listing::buildTabViewProducts(std::move(products), registry);
        std::vector<QString> keys;
        keys.reserve(records.size());
        for (const auto& r : records)
            keys.push_back(listing::searchKey(r.name));
        auto tabs = listing::buildCategoryTabs(records);
        auto groups = listing::groupByCategory(
            records, listing::filterPositions(records, keys, listing::kAllSubCategories, QString()), registry);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(tabs);
        if (listGroups != groups) {
            state.SkipWithError("list and anchor disagree");
            return;
        }
        listUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        anchorUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["list_us"] = listUs / n;
    state.counters["anchor_us"] = anchorUs / n;
    state.counters["ratio"] = listUs / anchorUs;
}

} // namespace

BENCHMARK(BM_TypeTabAgain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterAndGroup, keystroke_broad, "AllSubCategories", "c")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterAndGroup, keystroke_words, "AllSubCategories", "chick burg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterAndGroup, keystroke_missing, "AllSubCategories", "zzq")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterAndGroup, category_tab, "sub7", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterAndGroup, all_no_search, "AllSubCategories", "")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeTab)->Unit(benchmark::kMillisecond);

namespace {

// The two halves of a broad keystroke apart, to see where its time goes.
void BM_BroadParts(benchmark::State& state)
{
    const Catalogue& c = catalogue();
    using Clock = std::chrono::steady_clock;
    double filterUs = 0;
    double groupUs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto kept = listing::filterPositions(c.records, c.keys, listing::kAllSubCategories, QStringLiteral("c"));
        const auto t1 = Clock::now();
        auto groups = listing::groupByCategory(c.records, kept, c.registry);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(groups);
        filterUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        groupUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["filter_us"] = filterUs / n;
    state.counters["group_us"] = groupUs / n;
}

} // namespace

BENCHMARK(BM_BroadParts)->Unit(benchmark::kMicrosecond);
