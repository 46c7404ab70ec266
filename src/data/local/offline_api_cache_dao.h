// Cached list answers in the local database, one row per cache key.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>

class OfflineDb;

struct OfflineApiCacheRecord {
    int64_t id = 0; // assigned on insert
    QString cacheKey;
    int64_t cachedAtMs = 0;
    QString payloadJson;
};

class OfflineApiCacheDao {
public:
    explicit OfflineApiCacheDao(OfflineDb& db) : m_db(db) {}

    // Stores the entry, replacing the one already held under the key; false when not written.
    bool put(const QString& cacheKey, int64_t cachedAtMs, const QString& payloadJson);
    // Stores the entry only when the key holds none yet (true then too); false when not written.
    bool putIfAbsent(const QString& cacheKey, int64_t cachedAtMs, const QString& payloadJson);
    std::optional<OfflineApiCacheRecord> getSync(const QString& cacheKey) const;

private:
    bool write(const char* sql, const QString& cacheKey, int64_t cachedAtMs, const QString& payloadJson);
    OfflineDb& m_db;
};
