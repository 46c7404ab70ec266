#include "data/local/offline_sync_queue_dao.h"

#include "app/base/json/json_write.h"
#include "data/local/offline_db.h"
#include "data/local/sqlite_file.h"

#include <boost/json/serialize.hpp>

#include <sqlite3.h>

using sqlite_file::Statement;

OfflineSyncQueueRecord OfflineSyncQueueMapper::fromItem(const OfflineSyncItem& item, const QString& queueType)
{
    OfflineSyncQueueRecord record;
    record.itemId = item.id;
    record.queueType = queueType;
    record.entity = item.entity;
    record.operation = offlineSyncOperationName(item.operation);
    record.payloadJson = QString::fromStdString(boost::json::serialize(item.payload));
    record.createdAtMs = item.createdAtMs;
    record.retryCount = item.retryCount;
    record.lastError = item.lastError;
    record.userId = item.userId;
    record.businessId = item.businessId;
    return record;
}

OfflineSyncItem OfflineSyncQueueMapper::toItem(const OfflineSyncQueueRecord& record)
{
    OfflineSyncItem item;
    item.id = record.itemId;
    item.entity = record.entity;
    item.operation = offlineSyncOperationFromName(record.operation);
    if (auto parsed = jsonio::parseText(record.payloadJson.toUtf8()); parsed && parsed->is_object())
        item.payload = parsed->get_object();
    item.createdAtMs = record.createdAtMs;
    item.retryCount = record.retryCount;
    item.lastError = record.lastError;
    item.userId = record.userId;
    item.businessId = record.businessId;
    return item;
}

bool OfflineSyncQueueDao::insert(const OfflineSyncQueueRecord& record, bool ifAbsent)
{
    return m_db.write([&](sqlite3* db) {
        if (ifAbsent) {
            Statement exists(db, "SELECT 1 FROM offline_sync_queue WHERE item_id = ?1");
            exists.bindText(1, record.itemId);
            const int rc = exists.step();
            if (rc == SQLITE_ROW)
                return true;
            if (rc != SQLITE_DONE)
                return false;
        }
        Statement st(db,
                     "INSERT INTO offline_sync_queue(item_id, queue_type, entity, operation, payload_json, "
                     "created_at_ms, retry_count, last_error, seq, user_id, business_id, state) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                     "(SELECT COALESCE(MAX(seq), 0) + 1 FROM offline_sync_queue), ?9, ?10, 'queued')");
        st.bindText(1, record.itemId);
        st.bindText(2, record.queueType);
        st.bindText(3, record.entity);
        st.bindText(4, record.operation);
        st.bindText(5, record.payloadJson);
        st.bindInt(6, record.createdAtMs);
        st.bindInt(7, record.retryCount);
        st.bindText(8, record.lastError);
        st.bindText(9, record.userId);
        st.bindText(10, record.businessId);
        return st.run();
    });
}

bool OfflineSyncQueueDao::enqueue(const OfflineSyncQueueRecord& record)
{
    return insert(record, false);
}

bool OfflineSyncQueueDao::insertIfAbsent(const OfflineSyncQueueRecord& record)
{
    return insert(record, true);
}

namespace offline_sync_queue_dao_detail {

constexpr const char* kColumns = "SELECT id, item_id, queue_type, entity, operation, payload_json, created_at_ms, "
                                 "retry_count, last_error, seq, user_id, business_id, state, overtaken "
                                 "FROM offline_sync_queue ";

OfflineSyncQueueRecord readRow(const Statement& st)
{
    OfflineSyncQueueRecord r;
    r.id = st.integer(0);
    r.itemId = st.text(1);
    r.queueType = st.text(2);
    r.entity = st.text(3);
    r.operation = st.text(4);
    r.payloadJson = st.text(5);
    r.createdAtMs = st.integer(6);
    r.retryCount = st.integer(7);
    r.lastError = st.text(8);
    r.seq = st.integer(9);
    r.userId = st.text(10);
    r.businessId = st.text(11);
    r.state = st.text(12);
    r.overtaken = st.integer(13) != 0;
    return r;
}

} // namespace offline_sync_queue_dao_detail

std::vector<OfflineSyncQueueRecord> OfflineSyncQueueDao::list(const QString& queueType) const
{
    std::vector<OfflineSyncQueueRecord> rows;
    const QByteArray sql = QByteArray(offline_sync_queue_dao_detail::kColumns) + "WHERE queue_type = ?1 ORDER BY seq";
    Statement st(m_db.handle(), sql.constData());
    st.bindText(1, queueType);
    while (st.step() == SQLITE_ROW)
        rows.push_back(offline_sync_queue_dao_detail::readRow(st));
    return rows;
}

std::optional<OfflineSyncQueueRecord> OfflineSyncQueueDao::find(const QString& itemId) const
{
    const QByteArray sql = QByteArray(offline_sync_queue_dao_detail::kColumns) + "WHERE item_id = ?1";
    Statement st(m_db.handle(), sql.constData());
    st.bindText(1, itemId);
    if (st.step() != SQLITE_ROW)
        return std::nullopt;
    return offline_sync_queue_dao_detail::readRow(st);
}

bool OfflineSyncQueueDao::update(const char* sql, const QString& itemId, std::optional<int64_t> count, const QString* text)
{
    return m_db.write([&](sqlite3* db) {
        Statement st(db, sql);
        st.bindText(1, itemId);
        if (count)
            st.bindInt(2, *count);
        if (text)
            st.bindText(3, *text);
        return st.run();
    });
}

bool OfflineSyncQueueDao::markInFlight(const QString& itemId)
{
    return update("UPDATE offline_sync_queue SET state = 'in_flight' WHERE item_id = ?1", itemId, std::nullopt, nullptr);
}

bool OfflineSyncQueueDao::recordFailure(const QString& itemId, int64_t retryCount, const QString& lastError)
{
    return update("UPDATE offline_sync_queue SET retry_count = ?2, last_error = ?3, state = 'queued' WHERE item_id = ?1", itemId,
                  retryCount, &lastError);
}

bool OfflineSyncQueueDao::moveToFailed(const QString& itemId, int64_t retryCount, const QString& lastError)
{
    return update("UPDATE offline_sync_queue SET queue_type = 'failed', retry_count = ?2, last_error = ?3, "
                  "state = 'queued' WHERE item_id = ?1",
                  itemId, retryCount, &lastError);
}

bool OfflineSyncQueueDao::moveToPendingEnd(const QString& itemId)
{
    return update("UPDATE offline_sync_queue SET queue_type = 'pending', retry_count = 0, last_error = '', "
                  "state = 'queued', seq = (SELECT COALESCE(MAX(seq), 0) + 1 FROM offline_sync_queue) WHERE item_id = ?1",
                  itemId, std::nullopt, nullptr);
}

bool OfflineSyncQueueDao::markOvertaken(const QString& itemId)
{
    return update("UPDATE offline_sync_queue SET overtaken = 1 WHERE item_id = ?1", itemId, std::nullopt, nullptr);
}

bool OfflineSyncQueueDao::remove(const QString& itemId)
{
    return update("DELETE FROM offline_sync_queue WHERE item_id = ?1", itemId, std::nullopt, nullptr);
}

bool OfflineSyncQueueDao::clear(const QString& queueType)
{
    return update("DELETE FROM offline_sync_queue WHERE queue_type = ?1", queueType, std::nullopt, nullptr);
}
