// The queue of offline writes in the local database, one row per item, tagged "pending" or
// "failed". Replay order is `seq`, a number that only grows: the enqueue clock may repeat or go
// back, `seq` never does. Every change is one statement about one item, found by its id, in its
// own transaction, so a crash between two changes never loses an item or leaves it in both
// queues, and a change never lands on another item that took its place in the list.
#pragma once

#include "app/models/offline_sync_item.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

class OfflineDb;

struct OfflineSyncQueueRecord {
    static inline const QString kPending = QStringLiteral("pending");
    static inline const QString kFailed = QStringLiteral("failed");
    static inline const QString kQueued = QStringLiteral("queued");
    static inline const QString kInFlight = QStringLiteral("in_flight");

    int64_t id = 0; // assigned on insert
    QString itemId;
    QString queueType = kPending;
    QString entity;
    QString operation = QStringLiteral("update");
    QString payloadJson = QStringLiteral("{}");
    int64_t createdAtMs = 0;
    int64_t retryCount = 0;
    QString lastError;
    int64_t seq = 0; // assigned on insert
    QString userId;
    QString businessId;
    QString state = kQueued; // "in_flight" from just before a send until its answer is recorded
    // A failed item that a later write to the same address overtook: never sent again.
    bool overtaken = false;
};

namespace OfflineSyncQueueMapper {
// The item's fields, its payload as JSON text, under the queue type given.
OfflineSyncQueueRecord fromItem(const OfflineSyncItem& item, const QString& queueType);
// An unknown operation reads as update; a payload text that is not a JSON map reads as an empty
// payload.
OfflineSyncItem toItem(const OfflineSyncQueueRecord& record);
} // namespace OfflineSyncQueueMapper

class OfflineSyncQueueDao {
public:
    explicit OfflineSyncQueueDao(OfflineDb& db) : m_db(db) {}

    // Appends the record at the end of its queue (a fresh `seq`); false when it cannot be stored,
    // also when its item id is already stored under either queue type.
    bool enqueue(const OfflineSyncQueueRecord& record);
    // Appends the record unless its item id is already stored (then leaves the stored one as it
    // is and returns true); false only when it cannot be written.
    bool insertIfAbsent(const OfflineSyncQueueRecord& record);

    // The records of one queue type, in `seq` order.
    std::vector<OfflineSyncQueueRecord> list(const QString& queueType) const;
    std::optional<OfflineSyncQueueRecord> find(const QString& itemId) const;

    bool markInFlight(const QString& itemId);
    // A failed replay: the new count and error, back to queued, place kept.
    bool recordFailure(const QString& itemId, int64_t retryCount, const QString& lastError);
    // Parks the item in the failed queue with its count and error, in one statement.
    bool moveToFailed(const QString& itemId, int64_t retryCount, const QString& lastError);
    // Back to the end of the pending queue, count 0 and no error.
    bool moveToPendingEnd(const QString& itemId);
    bool markOvertaken(const QString& itemId);
    bool remove(const QString& itemId);
    bool clear(const QString& queueType);

private:
    bool insert(const OfflineSyncQueueRecord& record, bool ifAbsent);
    bool update(const char* sql, const QString& itemId, std::optional<int64_t> count, const QString* text);

    OfflineDb& m_db;
};
