// The point-of-sale catalogue store over the local database with 50,000 products, each beside a
// hand-written anchor doing the same SQLite work in one loop:
//   write: the store's whole merge (memory, rows with their JSON payloads and listing forms, one
//          transaction) vs prepared inserts of the same columns and payloads in one transaction,
//          without the listing forms (BM_RawWriteAnchor, the anchor before the store kept them)
//          and with them (BM_RawWriteWithListingAnchor);
//   read:  warming a new store from disk (rows read, payloads decoded into products) vs one
//          SELECT over the same rows decoding the same payloads;
//   open:  what the point of sale does before it shows its list (version check, bind, the
//          snapshot it shows) vs the same raw read; and, as a floor, the SELECT alone without
//          decoding.
// The products come from the catalogue fixture (variations, option groups), decoded once.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/pos_catalog_delta.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos_product_dao.h"
#include "data/local/sqlite_file.h"
#include "data/remote/v1/pos/pos_catalog_api.h"

#include "catalogue_fixture.h"
#include "catalogue_store_fixture.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <sqlite3.h>

namespace {

constexpr int kProducts = 50000;
const QString kBusiness = QStringLiteral("b1");
const QString kWatermark = QStringLiteral("2026-03-01T10:00:00.000Z");

const std::vector<Product>& products()
{
    static const std::vector<Product> decoded = [] {
        const std::string reply = "{\"items\":[" + benchfixture::catalogueProductRows(kProducts) + "]}";
        auto delta = PosCatalogPayload::decodeCatalog(boost::json::parse(reply));
        return delta.value ? delta.value->products : std::vector<Product>{};
    }();
    return decoded;
}

double fastest(const std::vector<double>& runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

using Db = benchfixture::CatalogueDb;
using benchfixture::storeOver;

// A database holding the 50,000 products as the store writes them.
Db& filled()
{
    static Db db = [] {
        Db fresh;
        storeOver(*fresh.db)->ensurePayloadVersion(kBusiness);
        storeOver(*fresh.db)->mergeDelta(kBusiness, {}, products(), true, {}, kWatermark);
        return fresh;
    }();
    return db;
}

// ---- writing ----

void BM_StoreWrite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Db db;
        auto store = storeOver(*db.db);
        state.ResumeTiming();
        if (!store->mergeDelta(kBusiness, {}, products(), true, {}, kWatermark))
            state.SkipWithError("merge not stored");
    }
    state.counters["products"] = double(products().size());
}

// The raw write of the same rows; `withListing` also writes each product's listing form (the
// store's second text of a product, which an opening reads instead of the payload), as the store
// has since it kept one: without it the anchor writes one text a product where the store writes two.
void rawWrite(benchmark::State& state, bool withListing)
{
    for (auto _ : state) {
        state.PauseTiming();
        Db db;
        state.ResumeTiming();
        sqlite3* h = db.db->handle();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite_file::Statement st(h, withListing
                                         ? "INSERT INTO pos_product(cache_key, business_id, product_id, product_name, "
                                           "display_name, selling_price, stock, category_id, bar_code, status, payload_json, "
                                           "updated_at_us, listing_json) "
                                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)"
                                         : "INSERT INTO pos_product(cache_key, business_id, product_id, product_name, "
                                           "display_name, selling_price, stock, category_id, bar_code, status, payload_json, "
                                           "updated_at_us) "
                                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        const int64_t now = QDateTime::currentMSecsSinceEpoch() * 1000;
        for (const Product& p : products()) {
            st.bindText(1, kBusiness + QLatin1Char('@') + p.id);
            st.bindText(2, kBusiness);
            st.bindText(3, p.id);
            st.bindText(4, p.productName);
            st.bindText(5, p.displayName);
            st.bindInt(6, p.sellingPrice);
            st.bindInt(7, p.stock);
            st.bindText(8, p.categoryId);
            st.bindText(9, p.barCode);
            st.bindText(10, p.status);
            st.bindText(11, QString::fromUtf8(jsonio::toJsonText(p.toMap())));
            st.bindInt(12, now);
            if (withListing) {
                const QByteArray listing = PosProductRecordMapper::listingJsonOf(p);
                sqlite3_bind_text(st.get(), 13, listing.constData(), int(listing.size()), SQLITE_TRANSIENT);
            }
            st.step();
            sqlite3_reset(st.get());
        }
        sqlite_file::Statement meta(h,
                                    "INSERT INTO pos_sync_meta(business_id, catalog_watermark, payload_version, "
                                    "last_synced_at_us) VALUES(?1, ?2, 5, ?3)");
        meta.bindText(1, kBusiness);
        meta.bindText(2, kWatermark);
        meta.bindInt(3, now);
        meta.step();
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["products"] = double(products().size());
}

void BM_RawWriteAnchor(benchmark::State& state)
{
    rawWrite(state, false);
}

void BM_RawWriteWithListingAnchor(benchmark::State& state)
{
    rawWrite(state, true);
}

// ---- reading ----

// The raw read of the same rows: one SELECT, every payload decoded into a product.
std::vector<Product> rawRead(sqlite3* h, bool decode)
{
    std::vector<Product> out;
    sqlite_file::Statement st(h, "SELECT payload_json FROM pos_product WHERE business_id = ?1 ORDER BY id");
    st.bindText(1, kBusiness);
    while (st.step() == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const int size = sqlite3_column_bytes(st.get(), 0);
        if (!decode) {
            Product p;
            p.id = QString::fromUtf8(text, size);
            out.push_back(std::move(p));
            continue;
        }
        const boost::json::value v = boost::json::parse(boost::json::string_view(text, size_t(size)));
        jsonio::ReadStatus status;
        out.push_back(Product::fromMap(v.get_object(), status));
    }
    return out;
}

void BM_StoreWarm(benchmark::State& state)
{
    OfflineDb& db = *filled().db;
    size_t read = 0;
    for (auto _ : state) {
        auto store = storeOver(db);
        store->bind(kBusiness);
        read = store->count(kBusiness);
    }
    state.counters["products"] = double(read);
}

void BM_RawReadAnchor(benchmark::State& state)
{
    sqlite3* h = filled().db->handle();
    size_t read = 0;
    for (auto _ : state) {
        auto rows = rawRead(h, true);
        read = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["products"] = double(read);
}

// What the point of sale does before it shows the cached list.
void BM_OpenForPointOfSale(benchmark::State& state)
{
    OfflineDb& db = *filled().db;
    size_t shown = 0;
    for (auto _ : state) {
        auto store = storeOver(db);
        store->ensurePayloadVersion(kBusiness);
        store->bind(kBusiness);
        const PosCatalogSnapshot list = store->snapshot(kBusiness);
        shown = list->size();
        benchmark::DoNotOptimize(list->data());
    }
    state.counters["products"] = double(shown);
}

void BM_RawSelectOnlyFloor(benchmark::State& state)
{
    sqlite3* h = filled().db->handle();
    size_t read = 0;
    for (auto _ : state) {
        auto rows = rawRead(h, false);
        read = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["products"] = double(read);
}

#define MORVESSA_STORE_BENCH(name)                                                                                               \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ComputeStatistics("min", fastest)

MORVESSA_STORE_BENCH(BM_StoreWrite);
MORVESSA_STORE_BENCH(BM_RawWriteAnchor);
MORVESSA_STORE_BENCH(BM_RawWriteWithListingAnchor);
MORVESSA_STORE_BENCH(BM_StoreWarm);
MORVESSA_STORE_BENCH(BM_RawReadAnchor);
MORVESSA_STORE_BENCH(BM_OpenForPointOfSale);
MORVESSA_STORE_BENCH(BM_RawSelectOnlyFloor);

} // namespace
