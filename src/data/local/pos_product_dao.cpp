#include "data/local/pos_product_dao.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/local/offline_db.h"
#include "data/local/sqlite_file.h"
#include "framework/clock.h"

#include <QtCore/QHash>
#include <QtCore/QTimeZone>

#include <algorithm>

#include <sqlite3.h>

namespace {

int64_t microsOf(const QDateTime& at)
{
    return at.isValid() ? at.toMSecsSinceEpoch() * 1000 : 0;
}

// Kept in UTC: the instant is what a record holds, and a conversion to the device's zone for each
// of tens of thousands of products (each one asking the C library whether the zone file changed)
// was about a twentieth of reading a catalogue.
QDateTime instantFromMicros(int64_t micros)
{
    return QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::UTC);
}

} // namespace

QString PosProductRecord::buildCacheKey(const QString& businessId, const QString& productId)
{
    return businessId.trimmed() + QLatin1Char('@') + productId.trimmed();
}

PosProductRecord PosProductRecordMapper::fromProduct(const Product& product, const QString& businessId)
{
    PosProductRecord r;
    r.businessId = businessId.trimmed();
    r.productId = product.id.trimmed();
    r.cacheKey = PosProductRecord::buildCacheKey(r.businessId, r.productId);
    r.productName = product.productName;
    r.displayName = product.displayName;
    r.sellingPrice = product.sellingPrice;
    r.stock = product.stock;
    r.categoryId = product.categoryId;
    r.barCode = product.barCode;
    r.status = product.status;
    r.payloadJson = QString::fromUtf8(jsonio::toJsonText(product.toMap()));
    r.updatedAt = fw::Clock::instance().now();
    return r;
}

Product PosProductRecordMapper::toProduct(const PosProductRecord& record)
{
    if (const auto parsed = jsonio::parseText(record.payloadJson.toUtf8()); parsed && parsed->is_object()) {
        jsonio::ReadStatus status;
        Product product = Product::fromMap(parsed->get_object(), status);
        if (status.ok())
            return product;
    }
    Product product;
    product.id = record.productId;
    product.businessId = record.businessId;
    product.productName = record.productName;
    product.displayName = record.displayName;
    product.sellingPrice = record.sellingPrice;
    product.stock = record.stock;
    product.categoryId = record.categoryId;
    product.barCode = record.barCode;
    product.status = record.status;
    return product;
}

bool PosProductDao::upsertAll(const std::vector<PosProductRecord>& records)
{
    const bool anyKey =
        std::any_of(records.begin(), records.end(), [](const PosProductRecord& r) { return !r.cacheKey.trimmed().isEmpty(); });
    if (!anyKey)
        return true;
    return m_db.write([&records](sqlite3* db) { return upsertAllIn(db, records); });
}

bool PosProductDao::upsertAllIn(sqlite3* db, const std::vector<PosProductRecord>& records)
{
    // One row per key, at the place its key first came, holding the last record given for it.
    std::vector<const PosProductRecord*> unique;
    QHash<QString, size_t> at;
    unique.reserve(records.size());
    for (const PosProductRecord& r : records) {
        const QString key = r.cacheKey.trimmed();
        if (key.isEmpty())
            continue;
        if (const auto found = at.constFind(key); found != at.cend()) {
            unique[*found] = &r;
            continue;
        }
        at.insert(key, unique.size());
        unique.push_back(&r);
    }
    sqlite_file::Statement st(
        db,
        "INSERT INTO pos_product(cache_key, business_id, product_id, product_name, display_name, selling_price, stock, "
        "category_id, bar_code, status, payload_json, updated_at_us) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) "
        "ON CONFLICT(cache_key) DO UPDATE SET business_id = excluded.business_id, product_id = excluded.product_id, "
        "product_name = excluded.product_name, display_name = excluded.display_name, "
        "selling_price = excluded.selling_price, stock = excluded.stock, category_id = excluded.category_id, "
        "bar_code = excluded.bar_code, status = excluded.status, payload_json = excluded.payload_json, "
        "updated_at_us = excluded.updated_at_us");
    if (!st)
        return false;
    for (const PosProductRecord* r : unique) {
        st.bindText(1, r->cacheKey.trimmed());
        st.bindText(2, r->businessId);
        st.bindText(3, r->productId);
        st.bindText(4, r->productName);
        st.bindText(5, r->displayName);
        st.bindInt(6, r->sellingPrice);
        st.bindInt(7, r->stock);
        st.bindText(8, r->categoryId);
        st.bindText(9, r->barCode);
        st.bindText(10, r->status);
        st.bindText(11, r->payloadJson);
        st.bindInt(12, microsOf(r->updatedAt));
        if (!st.run())
            return false;
        sqlite3_reset(st.get());
    }
    return true;
}

std::vector<Product> PosProductDao::productsForBusinessSync(const QString& businessId, size_t limit) const
{
    return productsForBusinessIn(m_db.handle(), businessId, limit);
}

namespace {

// Each of the business's rows in storage order (at most `limit`), handed to `each` as it is read.
template <typename Each>
void forEachRowOf(sqlite3* db, const QString& businessId, size_t limit, Each each)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty() || limit == 0)
        return;
    sqlite_file::Statement st(db,
                              "SELECT id, cache_key, business_id, product_id, product_name, display_name, selling_price, "
                              "stock, category_id, bar_code, status, payload_json, updated_at_us FROM pos_product "
                              "WHERE business_id = ?1 ORDER BY id LIMIT ?2");
    st.bindText(1, id);
    st.bindInt(2, limit > size_t(std::numeric_limits<int64_t>::max()) ? -1 : int64_t(limit));
    while (st.step() == SQLITE_ROW) {
        PosProductRecord r;
        r.id = st.integer(0);
        r.cacheKey = st.text(1);
        r.businessId = st.text(2);
        r.productId = st.text(3);
        r.productName = st.text(4);
        r.displayName = st.text(5);
        r.sellingPrice = st.integer(6);
        r.stock = st.integer(7);
        r.categoryId = st.text(8);
        r.barCode = st.text(9);
        r.status = st.text(10);
        r.payloadJson = st.text(11);
        r.updatedAt = instantFromMicros(st.integer(12));
        each(std::move(r));
    }
}

} // namespace

std::vector<Product> PosProductDao::productsForBusinessIn(sqlite3* db, const QString& businessId, size_t limit)
{
    std::vector<Product> out;
    // Sized once (the count is read from the business's index): an array grown by doubling would
    // keep room for up to as many products again for the whole run.
    sqlite_file::Statement count(db, "SELECT COUNT(*) FROM pos_product WHERE business_id = ?1");
    count.bindText(1, businessId.trimmed());
    if (count.step() == SQLITE_ROW)
        out.reserve(std::min(limit, size_t(std::max<int64_t>(0, count.integer(0)))));
    forEachRowOf(db, businessId, limit,
                 [&out](PosProductRecord&& record) { out.push_back(PosProductRecordMapper::toProduct(record)); });
    return out;
}

bool PosProductDao::clearBusiness(const QString& businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        return true;
    return m_db.write([&id](sqlite3* db) { return clearBusinessIn(db, id); });
}

bool PosProductDao::clearBusinessIn(sqlite3* db, const QString& businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        return true;
    // substr, not LIKE: "_" and "%" in an id are characters, never wildcards.
    sqlite_file::Statement st(db,
                              "DELETE FROM pos_product WHERE business_id = ?1 "
                              "OR substr(cache_key, 1, length(?1) + 1) = ?1 || '@'");
    st.bindText(1, id);
    return st.run();
}

bool PosProductDao::deleteByCacheKeys(const QStringList& cacheKeys)
{
    if (cacheKeys.isEmpty())
        return true;
    return m_db.write([&cacheKeys](sqlite3* db) { return deleteByCacheKeysIn(db, cacheKeys); });
}

bool PosProductDao::deleteByCacheKeysIn(sqlite3* db, const QStringList& cacheKeys)
{
    sqlite_file::Statement st(db, "DELETE FROM pos_product WHERE cache_key = ?1");
    if (!st)
        return false;
    for (const QString& key : cacheKeys) {
        st.bindText(1, key);
        if (!st.run())
            return false;
        sqlite3_reset(st.get());
    }
    return true;
}
