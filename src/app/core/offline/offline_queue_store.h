// Where the offline runtime keeps its two queues: the local database when it is open, else the
// key-value box. Every change names its item by id and is stored before it returns (true), so a
// crash after it never loses it and a change never lands on another item.
#pragma once

#include "app/models/offline_sync_item.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class OfflineDb;
namespace storage {
class BoxCipher;
}

class OfflineQueueStore {
public:
    struct Entry {
        OfflineSyncItem item;
        // The stored payload could not be read (damaged, or sealed under another key): the item
        // is kept, never sent, and parked for a person to look at.
        bool unreadable = false;
        // A failed item that a later write to the same address overtook, kept so across a
        // restart: it is never sent again, only discarded.
        bool overtaken = false;
    };
    virtual ~OfflineQueueStore() = default;
    // In replay order.
    virtual std::vector<Entry> pending() const = 0;
    virtual std::vector<Entry> failed() const = 0;
    virtual bool append(const OfflineSyncItem& item) = 0;
    virtual bool markInFlight(const QString& id) = 0;
    virtual bool recordFailure(const QString& id, int64_t retryCount, const QString& error) = 0;
    // Pending to failed in one step.
    virtual bool park(const QString& id, int64_t retryCount, const QString& error) = 0;
    // Failed back to the end of the pending queue, count 0, no error.
    virtual bool unpark(const QString& id) = 0;
    virtual bool markOvertaken(const QString& id) = 0;
    virtual bool remove(const QString& id) = 0;
    virtual bool clear(bool failedQueue) = 0;

    // The database's queue table; payloads sealed with `cipher`, which must outlive the store.
    static std::shared_ptr<OfflineQueueStore> inDatabase(OfflineDb& db, const storage::BoxCipher& cipher);
    // The box keys "desktop_offline_sync_queue_v1" and "desktop_offline_failed_sync_queue_v1";
    // an element that does not read as an item is kept aside under the key followed by
    // ".unreadable", never dropped.
    static std::shared_ptr<OfflineQueueStore> inBox();
};
