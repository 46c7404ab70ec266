#include "data/local/pos_product_dao.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/local/offline_db.h"
#include "data/local/sqlite_file.h"
#include "framework/clock.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <QtCore/QTimeZone>

#include <boost/json.hpp>

#include <algorithm>
#include <cstring>
#include <deque>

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
    r.listingJson = PosProductRecordMapper::listingJsonOf(product);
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

namespace {

// The listing form: one array, its first element the form's number, so a form read by a program
// that wrote another reads the payload whole instead.
//   [1, id, productName, baseCatalogProductName, displayName, code, barCode, productType, status,
//    categoryId, businessId, sellRawProductAsIndividual, isCurrentlyAvailable, isTimeDealProduct,
//    timeDealSchedule or null, subCategory, imageUrls, sellingPrice, originalPrice, stock,
//    lowInventoryAlert, variants]
// and each variant [id, combinedTitle, price, productCode, isAvailable].
constexpr int64_t kListingForm = 1;
constexpr size_t kListingFields = 22;
constexpr size_t kVariantFields = 5;

QString textAt(const boost::json::array& a, size_t i, bool& ok)
{
    const boost::json::string* s = a[i].if_string();
    ok = ok && s;
    return s ? jsonio::toQString(*s) : QString();
}

int64_t intAt(const boost::json::array& a, size_t i, bool& ok)
{
    const int64_t* n = a[i].if_int64();
    ok = ok && n;
    return n ? *n : 0;
}

bool boolAt(const boost::json::array& a, size_t i, bool& ok)
{
    const bool* b = a[i].if_bool();
    ok = ok && b;
    return b && *b;
}

} // namespace

QByteArray PosProductRecordMapper::listingJsonOf(const Product& product)
{
    using jsonio::str;
    boost::json::array variants;
    variants.reserve(product.variations.combinedVariants.size());
    for (const CombinedVariant& v : product.variations.combinedVariants)
        variants.push_back(boost::json::array{str(v.id), str(v.combinedTitle), v.price, str(v.productCode), v.isAvailable});
    boost::json::array form{kListingForm,
                            str(product.id),
                            str(product.productName),
                            str(product.baseCatalogProductName),
                            str(product.displayName),
                            str(product.code),
                            str(product.barCode),
                            str(product.productType),
                            str(product.status),
                            str(product.categoryId),
                            str(product.businessId),
                            product.sellRawProductAsIndividual,
                            product.isCurrentlyAvailable,
                            product.isTimeDealProduct,
                            product.timeDealSchedule ? boost::json::value(product.timeDealSchedule->toMap())
                                                     : boost::json::value(nullptr),
                            product.subCategory.toMap(),
                            jsonio::textList(product.imageUrls),
                            product.sellingPrice,
                            product.originalPrice,
                            product.stock,
                            product.lowInventoryAlert,
                            std::move(variants)};
    return jsonio::toJsonText(form);
}

std::optional<Product> PosProductRecordMapper::fromListing(const QByteArray& listingJson, std::shared_ptr<const QByteArray> payload)
{
    if (listingJson.isEmpty() || !payload)
        return std::nullopt;
    // Every value of one listing lives in this buffer: tens of thousands are read at an opening.
    unsigned char buffer[4096];
    boost::json::monotonic_resource memory(buffer, sizeof buffer);
    boost::system::error_code error;
    const boost::json::value read = boost::json::parse(
        boost::json::string_view(listingJson.constData(), size_t(listingJson.size())), error, &memory);
    const boost::json::array* form = error ? nullptr : read.if_array();
    if (!form || form->size() != kListingFields || !(*form)[0].is_int64() || (*form)[0].get_int64() != kListingForm)
        return std::nullopt;
    const boost::json::array& a = *form;
    bool ok = true;
    Product p;
    p.id = textAt(a, 1, ok);
    p.productName = textAt(a, 2, ok);
    p.baseCatalogProductName = textAt(a, 3, ok);
    p.displayName = textAt(a, 4, ok);
    p.code = textAt(a, 5, ok);
    p.barCode = textAt(a, 6, ok);
    p.productType = textAt(a, 7, ok);
    p.status = textAt(a, 8, ok);
    p.categoryId = textAt(a, 9, ok);
    p.businessId = textAt(a, 10, ok);
    p.sellRawProductAsIndividual = boolAt(a, 11, ok);
    p.isCurrentlyAvailable = boolAt(a, 12, ok);
    p.isTimeDealProduct = boolAt(a, 13, ok);
    if (const boost::json::object* schedule = a[14].if_object())
        p.timeDealSchedule = TimeDealSchedule::fromMap(*schedule);
    else
        ok = ok && a[14].is_null();
    if (const boost::json::object* sub = a[15].if_object()) {
        jsonio::ReadStatus status;
        p.subCategory = SubCategory::fromMap(*sub, status);
        ok = ok && status.ok();
    } else {
        ok = false;
    }
    if (const boost::json::array* images = a[16].if_array()) {
        for (const boost::json::value& image : *images)
            if (const boost::json::string* url = image.if_string())
                p.imageUrls.append(jsonio::toQString(*url));
    } else {
        ok = false;
    }
    p.sellingPrice = intAt(a, 17, ok);
    p.originalPrice = intAt(a, 18, ok);
    p.stock = intAt(a, 19, ok);
    p.lowInventoryAlert = intAt(a, 20, ok);
    const boost::json::array* variants = a[21].if_array();
    ok = ok && variants;
    if (variants) {
        p.variations.combinedVariants.reserve(variants->size());
        for (const boost::json::value& item : *variants) {
            const boost::json::array* v = item.if_array();
            if (!v || v->size() != kVariantFields) {
                ok = false;
                break;
            }
            CombinedVariant variant;
            variant.id = textAt(*v, 0, ok);
            variant.combinedTitle = textAt(*v, 1, ok);
            variant.price = intAt(*v, 2, ok);
            variant.productCode = textAt(*v, 3, ok);
            variant.isAvailable = boolAt(*v, 4, ok);
            p.variations.combinedVariants.push_back(std::move(variant));
        }
    }
    if (!ok)
        return std::nullopt;
    p.storedRecord = std::move(payload);
    return p;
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
        "category_id, bar_code, status, payload_json, updated_at_us, listing_json) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13) "
        "ON CONFLICT(cache_key) DO UPDATE SET business_id = excluded.business_id, product_id = excluded.product_id, "
        "product_name = excluded.product_name, display_name = excluded.display_name, "
        "selling_price = excluded.selling_price, stock = excluded.stock, category_id = excluded.category_id, "
        "bar_code = excluded.bar_code, status = excluded.status, payload_json = excluded.payload_json, "
        "updated_at_us = excluded.updated_at_us, listing_json = excluded.listing_json");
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
        if (r->listingJson.isEmpty())
            sqlite3_bind_null(st.get(), 13);
        else
            sqlite3_bind_text(st.get(), 13, r->listingJson.constData(), int(r->listingJson.size()), SQLITE_TRANSIENT);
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

namespace {

// Blocks for the texts an opening copies out. For a large catalogue each block's pages are touched
// on a worker while the block before it is filled: a fresh block's pages, each faulted in as the
// reading first wrote to it, had cost the reading about as long as the SELECT itself. A small
// catalogue's block is taken as it comes (its untouched pages cost nothing).
class BlockSupply {
public:
    BlockSupply(qsizetype size, bool ahead) : m_size(size), m_ahead(ahead)
    {
        if (m_ahead)
            prepare();
    }
    BlockSupply(const BlockSupply&) = delete;
    BlockSupply& operator=(const BlockSupply&) = delete;
    ~BlockSupply()
    {
        // The block prepared last is not needed; the worker preparing it never outlives this.
        try {
            if (m_next.isValid())
                (void)m_next.takeResult();
        } catch (...) {
        }
    }
    qsizetype size() const { return m_size; }
    std::unique_ptr<char[]> next()
    {
        if (!m_ahead)
            return std::make_unique_for_overwrite<char[]>(size_t(m_size));
        std::unique_ptr<char[]> ready = m_next.takeResult();
        prepare();
        return ready;
    }

private:
    void prepare()
    {
        m_next = QtConcurrent::run(&fw::workPool(), fw::asWorker([size = m_size] {
            auto bytes = std::make_unique_for_overwrite<char[]>(size_t(size));
            constexpr qsizetype kPage = 4096;
            for (qsizetype at = 0; at < size; at += kPage)
                bytes[at] = 0;
            return bytes;
        }));
    }

    qsizetype m_size;
    bool m_ahead;
    QFuture<std::unique_ptr<char[]>> m_next;
};

// Waits for `future` when it leaves its scope, however it leaves it: the work reads the caller's
// locals.
struct Awaited {
    QFuture<void>& future;
    ~Awaited()
    {
        try {
            future.waitForFinished();
        } catch (...) {
        }
    }
};

// Waits for every slice of `futures` when it leaves its scope, however it leaves it.
struct AwaitedAll {
    std::vector<QFuture<void>>& futures;
    ~AwaitedAll()
    {
        for (QFuture<void>& future : futures) {
            try {
                future.waitForFinished();
            } catch (...) {
            }
        }
    }
};

} // namespace

namespace {

// Sized once (the count is read from the business's index): an array grown by doubling would
// keep room for up to as many products again for the whole run.
size_t storedCount(sqlite3* db, const QString& businessId, size_t limit)
{
    sqlite_file::Statement count(db, "SELECT COUNT(*) FROM pos_product WHERE business_id = ?1");
    count.bindText(1, businessId.trimmed());
    return count.step() == SQLITE_ROW ? std::min(limit, size_t(std::max<int64_t>(0, count.integer(0)))) : 0;
}

} // namespace

std::vector<Product> PosProductDao::listingsForBusinessIn(sqlite3* db, const QString& businessId, size_t limit)
{
    std::vector<Product> out;
    const QString id = businessId.trimmed();
    if (id.isEmpty() || limit == 0)
        return out;
    // The rows are read in one pass and their listings decoded in slices on the worker pool when
    // there are many, each slice as soon as its rows are read: decoding is most of an opening's
    // reading, and the slices share nothing (each writes its own products). The texts read are
    // copied into a few large blocks rather than one allocation each: tens of thousands of
    // allocations on a worker's heap of its own had the system map it page by page, and made the
    // reading three times as long as the SELECT. A product's stored record is a view into its
    // payloads' block, which lives as long as a product read with it does.
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype used = 0;
        qsizetype capacity = 0;
        std::deque<QByteArray> views; // into bytes; a view stays where it is while more are added
    };
    static constexpr qsizetype kBlockBytes = 8 << 20;
    using Blocks = std::vector<std::shared_ptr<Block>>;
    Blocks payloads;
    struct Stored {
        const QByteArray* payload = nullptr; // among its block's views
        size_t block = 0;
        int64_t rowId = 0;
    };
    auto keep = [](Block& block, const char* text, qsizetype size) -> const QByteArray* {
        if (block.capacity - block.used < size)
            return nullptr;
        char* at = block.bytes.get() + block.used;
        std::memcpy(at, text, size_t(size));
        block.used += size;
        block.views.push_back(QByteArray::fromRawData(at, size));
        return &block.views.back();
    };
    const size_t expected = storedCount(db, id, limit);
    constexpr size_t kSlice = 4096;
    BlockSupply supply(kBlockBytes, expected >= kSlice);
    auto keepIn = [&keep, &supply](Blocks& blocks, const char* text, qsizetype size) {
        if (!blocks.empty())
            if (const QByteArray* kept = keep(*blocks.back(), text, size))
                return kept;
        auto block = std::make_shared<Block>();
        if (size <= supply.size()) {
            block->capacity = supply.size();
            block->bytes = supply.next();
        } else {
            block->capacity = size;
            block->bytes = std::make_unique_for_overwrite<char[]>(size_t(size));
        }
        blocks.push_back(std::move(block));
        return keep(*blocks.back(), text, size);
    };
    // The products are made on a worker while the first rows are read (tens of thousands of them,
    // their memory fresh too); the slices are decoded into them once they are there.
    QFuture<void> sizing;
    if (expected >= kSlice)
        sizing = QtConcurrent::run(&fw::workPool(), fw::asWorker([&out, expected] { out.resize(expected); }));
    const Awaited sized{sizing};
    std::vector<Stored> rows;
    rows.reserve(expected);
    Blocks listingBlocks;
    std::vector<QByteArray> listings; // views into listingBlocks
    listings.reserve(expected);
    std::vector<char> listed(expected, 0);

    // A slice's products are decoded from the rows before it; its payloads' blocks are its own
    // copy of the owners, as the reading adds more.
    auto decode = [&out, &listed, &rows, &listings](size_t from, size_t to, const Blocks& owners) {
        for (size_t i = from; i < to; ++i) {
            const Stored& row = rows[i];
            std::shared_ptr<const QByteArray> payload(owners[row.block], row.payload);
            if (std::optional<Product> p = PosProductRecordMapper::fromListing(listings[i], std::move(payload))) {
                out[i] = std::move(*p);
                listed[i] = 1;
            }
        }
    };
    // Slices run while the rows are read as long as every row has its place: the arrays the
    // slices read and write are sized for the rows counted, and are never moved while one runs.
    std::vector<QFuture<void>> decoding;
    const AwaitedAll decoded{decoding};
    bool decodesWhileReading = expected >= kSlice;
    size_t handedOut = 0;
    auto finishSlices = [&decoding] {
        for (QFuture<void>& slice : decoding)
            slice.waitForFinished();
        decoding.clear();
    };
    sqlite_file::Statement st(db,
                              "SELECT listing_json, payload_json, id FROM pos_product WHERE business_id = ?1 "
                              "ORDER BY id LIMIT ?2");
    st.bindText(1, id);
    st.bindInt(2, limit > size_t(std::numeric_limits<int64_t>::max()) ? -1 : int64_t(limit));
    while (st.step() == SQLITE_ROW) {
        if (decodesWhileReading && rows.size() == expected) {
            // More rows than were counted (written in between): the rest is decoded after the reading.
            finishSlices();
            decodesWhileReading = false;
        }
        const auto* listing = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        listings.push_back(*keepIn(listingBlocks, listing ? listing : "", listing ? sqlite3_column_bytes(st.get(), 0) : 0));
        const auto* payload = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        const QByteArray* kept = keepIn(payloads, payload ? payload : "", payload ? sqlite3_column_bytes(st.get(), 1) : 0);
        rows.push_back({kept, payloads.size() - 1, st.integer(2)});
        if (decodesWhileReading && sizing.isFinished()) {
            while (rows.size() - handedOut >= kSlice) {
                decoding.push_back(
                    QtConcurrent::run(&fw::workPool(), fw::asWorker(decode), handedOut, handedOut + kSlice, payloads));
                handedOut += kSlice;
            }
        }
    }
    if (sizing.isValid())
        sizing.waitForFinished();
    finishSlices();
    out.resize(rows.size());
    listed.resize(rows.size(), 0);
    // What is left, in slices of the pool when it is much.
    const size_t left = rows.size() - handedOut;
    const size_t slices = std::min<size_t>((left + kSlice - 1) / kSlice, size_t(std::max(1, QThread::idealThreadCount())));
    if (slices <= 1) {
        decode(handedOut, rows.size(), payloads);
    } else {
        std::vector<std::pair<size_t, size_t>> ranges;
        const size_t each = (left + slices - 1) / slices;
        for (size_t from = handedOut; from < rows.size(); from += each)
            ranges.emplace_back(from, std::min(rows.size(), from + each));
        QtConcurrent::blockingMap(&fw::workPool(), ranges,
                                  fw::asWorker([&decode, &payloads](const std::pair<size_t, size_t>& range) {
                                      decode(range.first, range.second, payloads);
                                  }));
    }
    auto payloadOf = [&payloads](const Stored& row) { return std::shared_ptr<const QByteArray>(payloads[row.block], row.payload); };

    listingBlocks.clear();
    // A row without a listing form (written before the table kept one) or whose listing does not
    // read is read whole from its row, as before.
    sqlite_file::Statement whole(db,
                                 "SELECT id, cache_key, business_id, product_id, product_name, display_name, selling_price, "
                                 "stock, category_id, bar_code, status, updated_at_us FROM pos_product WHERE id = ?1");
    for (size_t i = 0; i < rows.size(); ++i) {
        if (listed[i])
            continue;
        PosProductRecord r;
        r.payloadJson = QString::fromUtf8(*payloadOf(rows[i]));
        whole.bindInt(1, rows[i].rowId);
        if (whole.step() == SQLITE_ROW) {
            r.id = whole.integer(0);
            r.cacheKey = whole.text(1);
            r.businessId = whole.text(2);
            r.productId = whole.text(3);
            r.productName = whole.text(4);
            r.displayName = whole.text(5);
            r.sellingPrice = whole.integer(6);
            r.stock = whole.integer(7);
            r.categoryId = whole.text(8);
            r.barCode = whole.text(9);
            r.status = whole.text(10);
            r.updatedAt = instantFromMicros(whole.integer(11));
        }
        sqlite3_reset(whole.get());
        out[i] = PosProductRecordMapper::toProduct(r);
    }
    return out;
}

std::vector<Product> PosProductDao::productsForBusinessIn(sqlite3* db, const QString& businessId, size_t limit)
{
    std::vector<Product> out;
    out.reserve(storedCount(db, businessId, limit));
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
