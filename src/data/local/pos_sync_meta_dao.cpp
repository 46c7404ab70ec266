/*
 * Keeps one sync row per business, written and read under the trimmed business id. The static
 * methods do the SQL on a connection handed to them, so they can join work already under way on
 * it; the member methods run them on the journal's OfflineDb, writing through its write.
 */
#include "data/local/pos_sync_meta_dao.h"

#include "data/local/offline_db.h"
#include "data/local/sqlite_file.h"

#include <QtCore/QTimeZone>

#include <sqlite3.h>

bool PosSyncMetaDao::upsert(const PosSyncMetaRecord& record)
{
    return m_db.write([&record](sqlite3* db) { return upsertIn(db, record); });
}

bool PosSyncMetaDao::upsertIn(sqlite3* db, const PosSyncMetaRecord& record)
{
    // The conflict clause relies on business_id being unique in the table. An existing row keeps
    // its id and takes the new values; record.id is not used.
    sqlite_file::Statement st(db,
                              "INSERT INTO pos_sync_meta(business_id, catalog_watermark, payload_version, last_synced_at_us) "
                              "VALUES(?1, ?2, ?3, ?4) ON CONFLICT(business_id) DO UPDATE SET "
                              "catalog_watermark = excluded.catalog_watermark, payload_version = excluded.payload_version, "
                              "last_synced_at_us = excluded.last_synced_at_us");
    st.bindText(1, record.businessId.trimmed());
    st.bindText(2, record.catalogWatermark);
    st.bindInt(3, record.payloadVersion);
    // Milliseconds become microseconds: 1700000000123 is stored as 1700000000123000. An invalid
    // time is stored as 0.
    st.bindInt(4, record.lastSyncedAt.isValid() ? record.lastSyncedAt.toMSecsSinceEpoch() * 1000 : 0);
    return st.run();
}

std::optional<PosSyncMetaRecord> PosSyncMetaDao::forBusinessSync(const QString& businessId) const
{
    return forBusinessIn(m_db.handle(), businessId);
}

std::optional<PosSyncMetaRecord> PosSyncMetaDao::forBusinessIn(sqlite3* db, const QString& businessId)
{
    sqlite_file::Statement st(db,
                              "SELECT id, business_id, catalog_watermark, payload_version, last_synced_at_us "
                              "FROM pos_sync_meta WHERE business_id = ?1");
    // Trimmed just as upsertIn does, so " b1 " finds the row stored for "b1".
    st.bindText(1, businessId.trimmed());
    if (st.step() != SQLITE_ROW)
        return std::nullopt;
    PosSyncMetaRecord r;
    r.id = st.integer(0);
    r.businessId = st.text(1);
    r.catalogWatermark = st.text(2);
    r.payloadVersion = st.integer(3);
    r.lastSyncedAt = QDateTime::fromMSecsSinceEpoch(st.integer(4) / 1000, Qt::UTC).toLocalTime();
    return r;
}
