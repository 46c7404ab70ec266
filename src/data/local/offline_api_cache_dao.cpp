/*
 * Keeps one cached payload per key in a SQLite table. put() and putIfAbsent() differ only in what
 * they do when the key exists; both go through write(), so their SQL must number key, time and
 * payload as ?1, ?2 and ?3.
 */
#include "data/local/offline_api_cache_dao.h"

#include "data/local/offline_db.h"
#include "data/local/sqlite_file.h"

#include <sqlite3.h>

bool OfflineApiCacheDao::write(const char* sql, const QString& cacheKey, int64_t cachedAtMs, const QString& payloadJson)
{
    return m_db.write([&](sqlite3* db) {
        sqlite_file::Statement st(db, sql);
        st.bindText(1, cacheKey);
        st.bindInt(2, cachedAtMs);
        st.bindText(3, payloadJson);
        return st.run();
    });
}

bool OfflineApiCacheDao::put(const QString& cacheKey, int64_t cachedAtMs, const QString& payloadJson)
{
    // An existing row is updated in place and keeps its id. The conflict clause needs a unique
    // index on cache_key; without one SQLite refuses the statement.
    return write(
        "INSERT INTO offline_api_cache(cache_key, cached_at_ms, payload_json) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(cache_key) DO UPDATE SET cached_at_ms = excluded.cached_at_ms, payload_json = excluded.payload_json",
        cacheKey, cachedAtMs, payloadJson);
}

bool OfflineApiCacheDao::putIfAbsent(const QString& cacheKey, int64_t cachedAtMs, const QString& payloadJson)
{
    return write("INSERT INTO offline_api_cache(cache_key, cached_at_ms, payload_json) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(cache_key) DO NOTHING",
                 cacheKey, cachedAtMs, payloadJson);
}

std::optional<OfflineApiCacheRecord> OfflineApiCacheDao::getSync(const QString& cacheKey) const
{
    sqlite_file::Statement st(m_db.handle(),
                              "SELECT id, cache_key, cached_at_ms, payload_json FROM offline_api_cache WHERE cache_key = ?1");
    st.bindText(1, cacheKey);
    // A missing key and a failed read both end here, so the caller cannot tell them apart.
    if (st.step() != SQLITE_ROW)
        return std::nullopt;
    // Columns count from 0 in the order of the SELECT, while bound parameters count from 1.
    return OfflineApiCacheRecord{st.integer(0), st.text(1), st.integer(2), st.text(3)};
}
