// One keystroke of the point-of-sale catalogue search over 50,000 products read from the local
// store (the database the store keeps), beside a hand-written anchor: a linear scan of the same
// lower-cased search texts, one `contains` per product. Both run in the same loop, alternately,
// so a busy machine slows them alike; the counters give each one's mean time per keystroke in
// microseconds and their ratio (index / anchor).
//   broad:   "a", found in most products (the first letter typed);
//   narrow:  "chick", found in a few products, searched over the whole index (a fresh query);
//   missing: "zzq", found nowhere.
// BM_IndexBuild is the one-off building of the index when a tab is chosen (off the UI thread).
// The product records inline JSON copies, so the whole JSON type comes first.
#include <boost/json.hpp>

#include "app/core/compute/pos_search_compute.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <chrono>

namespace {

constexpr int kProducts = 50000;
const QString kBusiness = QStringLiteral("b1");

// Names built from words a restaurant menu uses, so hits are as frequent as on a real menu.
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
        p.code = QStringLiteral("SKU-%1").arg(i, 5, 10, QLatin1Char('0'));
        p.productType = QStringLiteral("G");
        p.status = QStringLiteral("01");
        p.sellingPrice = 100 + i % 900;
        out.push_back(std::move(p));
    }
    // Only one product in a hundred is chicken, so "chick" is a narrow query.
    for (int i = 0; i < kProducts; ++i)
        if (out[static_cast<size_t>(i)].productName.contains(QLatin1String("chicken")) && i % 10 != 3)
            out[static_cast<size_t>(i)].productName.replace(QLatin1String("chicken"), QLatin1String("pepper"));
    return out;
}

// The search texts of the store's products, as the catalogue controller makes them for its rows.
const QStringList& keys()
{
    static const QStringList texts = [] {
        QTemporaryDir dir;
        std::unique_ptr<OfflineDb> db = OfflineDb::open(dir.path());
        std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(*db);
        PosCatalogStore writer([disk] { return disk; });
        writer.ensurePayloadVersion(kBusiness);
        writer.mergeDelta(kBusiness, {}, generated(), true, {}, QStringLiteral("2026-03-01T10:00:00.000Z"));
        PosCatalogStore reader([disk] { return disk; }); // warms from the database, as a new run does
        reader.bind(kBusiness);
        QStringList out;
        // One text per product: the names and codes of the entries it is listed under, joined.
        for (const Product& p : reader.all(kBusiness)) {
            QStringList parts;
            for (const Product::ListingEntry& entry : Product::listingEntriesOf(p))
                parts << pos_search::productSearchText(entry);
            out << parts.join(QLatin1Char(' '));
        }
        return out;
    }();
    return texts;
}

std::vector<int> anchorScan(const QStringList& lowerKeys, const QString& query)
{
    std::vector<int> out;
    const QString q = query.toLower();
    for (int i = 0; i < lowerKeys.size(); ++i)
        if (lowerKeys[i].contains(q))
            out.push_back(i);
    return out;
}

void BM_Keystroke(benchmark::State& state, const char* query)
{
    const QStringList& texts = keys();
    if (texts.size() != kProducts) {
        state.SkipWithError("store did not give back every product");
        return;
    }
    QStringList lower;
    for (const QString& k : texts)
        lower << k.toLower();
    const auto index = std::make_shared<const PosSearchIndex>(texts);
    const QString q = QString::fromLatin1(query);
    using Clock = std::chrono::steady_clock;
    double indexUs = 0;
    double anchorUs = 0;
    size_t hits = 0;
    for (auto _ : state) {
        PosSearchFilterData data;
        data.index = index;
        data.query = q;
        const auto t0 = Clock::now();
        PosSearchFilterResult result = pos_search::filterPosSearchKeys(std::move(data));
        const auto t1 = Clock::now();
        std::vector<int> scanned = anchorScan(lower, q);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(scanned);
        if (result.indices != scanned) {
            state.SkipWithError("index and anchor disagree");
            return;
        }
        hits = scanned.size();
        indexUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        anchorUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["index_us"] = indexUs / n;
    state.counters["anchor_us"] = anchorUs / n;
    state.counters["ratio"] = indexUs / anchorUs;
    state.counters["hits"] = static_cast<double>(hits);
}

void BM_IndexBuild(benchmark::State& state)
{
    const QStringList& texts = keys();
    for (auto _ : state) {
        auto index = std::make_shared<const PosSearchIndex>(texts);
        benchmark::DoNotOptimize(index);
    }
    state.counters["products"] = static_cast<double>(texts.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_Keystroke, broad, "a")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, narrow, "chick")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, missing, "zzq")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond);
