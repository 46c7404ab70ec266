#include "app/core/offline/offline_queue_store.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/offline/sealed_text.h"
#include "app/core/storage/app_shared_preferences.h"
#include "data/local/offline_sync_queue_dao.h"

#include <QtCore/QSet>

#include <boost/json.hpp>

#include <algorithm>

namespace offline_queue_store_detail {

QString sealLabel(const QString& itemId)
{
    return QStringLiteral("offline_sync_queue:") + itemId;
}

class DatabaseStore final : public OfflineQueueStore {
public:
    DatabaseStore(OfflineDb& db, const storage::BoxCipher& cipher) : m_dao(db), m_cipher(cipher) {}

    std::vector<Entry> pending() const override { return read(OfflineSyncQueueRecord::kPending); }
    std::vector<Entry> failed() const override { return read(OfflineSyncQueueRecord::kFailed); }

    bool append(const OfflineSyncItem& item) override
    {
        OfflineSyncQueueRecord record = OfflineSyncQueueMapper::fromItem(item, OfflineSyncQueueRecord::kPending);
        const auto sealed = sealed_text::seal(m_cipher, record.payloadJson, sealLabel(item.id));
        if (!sealed)
            return false; // never kept in the clear instead
        record.payloadJson = *sealed;
        return m_dao.enqueue(record);
    }
    bool markInFlight(const QString& id) override { return m_dao.markInFlight(id); }
    bool recordFailure(const QString& id, int64_t retryCount, const QString& error) override
    {
        return m_dao.recordFailure(id, retryCount, error);
    }
    bool park(const QString& id, int64_t retryCount, const QString& error) override
    {
        return m_dao.moveToFailed(id, retryCount, error);
    }
    bool unpark(const QString& id) override { return m_dao.moveToPendingEnd(id); }
    bool markOvertaken(const QString& id) override { return m_dao.markOvertaken(id); }
    bool remove(const QString& id) override { return m_dao.remove(id); }
    bool clear(bool failedQueue) override
    {
        return m_dao.clear(failedQueue ? OfflineSyncQueueRecord::kFailed : OfflineSyncQueueRecord::kPending);
    }

private:
    std::vector<Entry> read(const QString& type) const
    {
        std::vector<Entry> entries;
        for (OfflineSyncQueueRecord& record : m_dao.list(type)) {
            Entry entry;
            const auto plain = sealed_text::open(m_cipher, record.payloadJson, sealLabel(record.itemId));
            const auto parsed = plain ? jsonio::parseText(plain->toUtf8()) : std::nullopt;
            entry.unreadable = !parsed || !parsed->is_object();
            entry.overtaken = record.overtaken;
            record.payloadJson = plain.value_or(QStringLiteral("{}"));
            entry.item = OfflineSyncQueueMapper::toItem(record);
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    OfflineSyncQueueDao m_dao;
    const storage::BoxCipher& m_cipher;
};

// The box holds each queue whole as the JSON array of the items' maps, rewritten on every change.
class BoxStore final : public OfflineQueueStore {
public:
    BoxStore()
    {
        m_pending = load(kPendingKey, m_overtaken);
        m_failed = load(kFailedKey, m_overtaken);
    }

    std::vector<Entry> pending() const override { return entries(m_pending); }
    std::vector<Entry> failed() const override { return entries(m_failed); }
    bool markOvertaken(const QString& id) override
    {
        if (!find(m_failed, id))
            return true;
        m_overtaken.insert(id);
        return save(kFailedKey, m_failed);
    }
    bool append(const OfflineSyncItem& item) override
    {
        if (find(m_pending, item.id) || find(m_failed, item.id))
            return false;
        m_pending.push_back(item);
        return save(kPendingKey, m_pending);
    }
    bool markInFlight(const QString&) override { return true; } // the box copy has no send state
    bool recordFailure(const QString& id, int64_t retryCount, const QString& error) override
    {
        OfflineSyncItem* item = find(m_pending, id);
        if (!item)
            return true;
        item->retryCount = retryCount;
        item->lastError = error;
        return save(kPendingKey, m_pending);
    }
    bool park(const QString& id, int64_t retryCount, const QString& error) override
    {
        return move(m_pending, m_failed, id, [&](OfflineSyncItem& item) {
            item.retryCount = retryCount;
            item.lastError = error;
        });
    }
    bool unpark(const QString& id) override
    {
        return move(m_failed, m_pending, id, [](OfflineSyncItem& item) {
            item.retryCount = 0;
            item.lastError.clear();
        });
    }
    bool remove(const QString& id) override
    {
        const auto before = m_pending.size();
        std::erase_if(m_pending, [&](const OfflineSyncItem& i) { return i.id == id; });
        if (m_pending.size() != before)
            return save(kPendingKey, m_pending);
        std::erase_if(m_failed, [&](const OfflineSyncItem& i) { return i.id == id; });
        return save(kFailedKey, m_failed);
    }
    bool clear(bool failedQueue) override
    {
        auto& list = failedQueue ? m_failed : m_pending;
        list.clear();
        return save(failedQueue ? kFailedKey : kPendingKey, list);
    }

private:
    static inline const QString kPendingKey = QStringLiteral("desktop_offline_sync_queue_v1");
    static inline const QString kFailedKey = QStringLiteral("desktop_offline_failed_sync_queue_v1");

    std::vector<Entry> entries(const std::vector<OfflineSyncItem>& items) const
    {
        std::vector<Entry> out;
        for (const auto& item : items)
            out.push_back(Entry{item, false, m_overtaken.contains(item.id)});
        return out;
    }
    static OfflineSyncItem* find(std::vector<OfflineSyncItem>& items, const QString& id)
    {
        auto it = std::find_if(items.begin(), items.end(), [&](const OfflineSyncItem& i) { return i.id == id; });
        return it == items.end() ? nullptr : &*it;
    }
    template <typename Change>
    bool move(std::vector<OfflineSyncItem>& from, std::vector<OfflineSyncItem>& to, const QString& id, Change change)
    {
        auto it = std::find_if(from.begin(), from.end(), [&](const OfflineSyncItem& i) { return i.id == id; });
        if (it == from.end())
            return true;
        OfflineSyncItem item = *it;
        change(item);
        from.erase(it);
        to.push_back(item);
        // Both keys go in the one box commit of this turn of the event loop.
        return save(&from == &m_pending ? kPendingKey : kFailedKey, from)
            && save(&to == &m_pending ? kPendingKey : kFailedKey, to);
    }

    // Reads a queue element by element: one that does not read is kept aside, the rest stay.
    std::vector<OfflineSyncItem> load(const QString& key, QSet<QString>& overtaken)
    {
        std::vector<OfflineSyncItem> items;
        const QString text = AppSharedPreferences::getString(key);
        if (text.isEmpty())
            return items;
        QStringList unreadable;
        const auto parsed = jsonio::parseText(text.toUtf8());
        if (!parsed || !parsed->is_array()) {
            unreadable << text;
        } else {
            for (const auto& element : parsed->as_array()) {
                std::optional<OfflineSyncItem> item;
                if (element.is_object()) {
                    item = OfflineSyncItem::fromMap(element.as_object());
                    if (item) {
                        item->userId = jsonio::readAnyAsText(jsonio::find(element.as_object(), "userId"));
                        item->businessId = jsonio::readAnyAsText(jsonio::find(element.as_object(), "businessId"));
                        if (const auto* mark = jsonio::find(element.as_object(), "overtaken");
                            mark && mark->is_bool() && mark->as_bool())
                            overtaken.insert(item->id);
                    }
                }
                if (item)
                    items.push_back(std::move(*item));
                else
                    unreadable << QString::fromStdString(boost::json::serialize(element));
            }
        }
        if (!unreadable.isEmpty()) {
            const QString asideKey = key + QStringLiteral(".unreadable");
            AppSharedPreferences::putListString(asideKey, AppSharedPreferences::getListString(asideKey) + unreadable);
            save(key, items);
        }
        return items;
    }

    bool save(const QString& key, const std::vector<OfflineSyncItem>& items) const
    {
        boost::json::array list;
        for (const auto& item : items) {
            boost::json::object map = item.toMap();
            map["userId"] = jsonio::str(item.userId);
            map["businessId"] = jsonio::str(item.businessId);
            if (m_overtaken.contains(item.id))
                map["overtaken"] = true;
            list.push_back(std::move(map));
        }
        AppSharedPreferences::putString(key, QString::fromStdString(boost::json::serialize(list)));
        return true;
    }

    QSet<QString> m_overtaken;
    std::vector<OfflineSyncItem> m_pending;
    std::vector<OfflineSyncItem> m_failed;
};

} // namespace offline_queue_store_detail

std::shared_ptr<OfflineQueueStore> OfflineQueueStore::inDatabase(OfflineDb& db, const storage::BoxCipher& cipher)
{
    return std::make_shared<offline_queue_store_detail::DatabaseStore>(db, cipher);
}

std::shared_ptr<OfflineQueueStore> OfflineQueueStore::inBox()
{
    return std::make_shared<offline_queue_store_detail::BoxStore>();
}
