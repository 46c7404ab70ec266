// The point-of-sale catalogue's products in the local database, one row per business and
// product, and the mapping between a row and a Product.
//
// The "…In" operations run inside a transaction the caller holds, so a whole merge (clear, write,
// delete and watermark) commits as one; the others are one transaction each.
#pragma once

#include "app/models/product.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class OfflineDb;
struct sqlite3;

struct PosProductRecord {
    int64_t id = 0; // assigned on insert
    QString cacheKey;
    QString businessId;
    QString productId;
    QString productName;
    QString displayName;
    int64_t sellingPrice = 0;
    int64_t stock = 0;
    QString categoryId;
    QString barCode;
    QString status;
    QString payloadJson;
    // The product's listing form (PosProductRecordMapper::listingJsonOf); empty on a row written
    // before the table kept one, whose payload is then read whole.
    QByteArray listingJson;
    QDateTime updatedAt;

    // The trimmed business id, "@", the trimmed product id.
    static QString buildCacheKey(const QString& businessId, const QString& productId);
};

struct PosProductRecordMapper {
    static PosProductRecord fromProduct(const Product& product, const QString& businessId);
    // The product of the stored payload; a payload that does not read gives a product built
    // from the row's columns, every other field at its default (never dropped).
    static Product toProduct(const PosProductRecord& record);
    // The fields of the product the catalogue screens read before a product is opened, in a
    // compact form of their own, stored beside the payload: opening a catalogue of tens of
    // thousands reads these and keeps each payload as it is until it is needed.
    static QByteArray listingJsonOf(const Product& product);
    // The listing form of `listingJson` holding `payload` as its stored record; nothing when the
    // listing does not read (the payload is then read whole).
    static std::optional<Product> fromListing(const QByteArray& listingJson, std::shared_ptr<const QByteArray> payload);
};

class PosProductDao {
public:
    explicit PosProductDao(OfflineDb& db) : m_db(db) {}

    // Writes the records by key (a stored key is replaced); a later record of the same key wins,
    // blank keys are skipped, and a list with nothing to write opens no transaction.
    bool upsertAll(const std::vector<PosProductRecord>& records);
    // The business's products in storage order, at most `limit` (productsForBusinessIn).
    std::vector<Product> productsForBusinessSync(const QString& businessId,
                                                 size_t limit = std::numeric_limits<size_t>::max()) const;
    bool clearBusiness(const QString& businessId);
    bool deleteByCacheKeys(const QStringList& cacheKeys);

    static bool upsertAllIn(sqlite3* db, const std::vector<PosProductRecord>& records);
    // The same read over any connection (a worker's own one).
    // The business's products in storage order (at most `limit`), each row mapped to its product
    // (PosProductRecordMapper::toProduct) as it is read: the rows' text is never all held at once
    // beside the products made of it.
    static std::vector<Product> productsForBusinessIn(sqlite3* db, const QString& businessId, size_t limit);
    // The same rows, each in its listing form where the row keeps one (fromListing), else read
    // whole: what a catalogue screen opens with.
    static std::vector<Product> listingsForBusinessIn(sqlite3* db, const QString& businessId, size_t limit);
    // Removes the business's rows by business id and by key prefix (its id and "@"), compared as
    // plain text: an id holding "_" or "%" matches nothing but itself.
    static bool clearBusinessIn(sqlite3* db, const QString& businessId);
    static bool deleteByCacheKeysIn(sqlite3* db, const QStringList& cacheKeys);

private:
    OfflineDb& m_db;
};
