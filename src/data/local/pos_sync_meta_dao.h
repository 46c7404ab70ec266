// Each business's point-of-sale catalogue sync state in the local database: its watermark and
// the payload version of the products stored for it.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

class OfflineDb;
struct sqlite3;

struct PosSyncMetaRecord {
    int64_t id = 0; // assigned on insert
    QString businessId;
    QString catalogWatermark;
    int64_t payloadVersion = 0;
    QDateTime lastSyncedAt;
};

class PosSyncMetaDao {
public:
    explicit PosSyncMetaDao(OfflineDb& db) : m_db(db) {}

    // Stores the record by its business, replacing the one held for it.
    bool upsert(const PosSyncMetaRecord& record);
    std::optional<PosSyncMetaRecord> forBusinessSync(const QString& businessId) const;

    static bool upsertIn(sqlite3* db, const PosSyncMetaRecord& record);
    static std::optional<PosSyncMetaRecord> forBusinessIn(sqlite3* db, const QString& businessId);

private:
    OfflineDb& m_db;
};
