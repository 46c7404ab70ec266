// OfflineSyncItem: one write the desktop program could not send while offline, kept for replay.
// Its map form is what the key-value box holds for the queues and what older installations
// left there; the local database stores it column by column.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/offline_sync_operation.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

struct OfflineSyncItem {
    QString id; // a version-4 UUID; also the write's idempotency key at the back end
    QString entity;
    OfflineSyncOperation operation = OfflineSyncOperation::update;
    boost::json::object payload;
    int64_t createdAtMs = 0;
    int64_t retryCount = 0;
    QString lastError;

    // Who made the write: it is replayed only while the same user works in the same business.
    // Stamped when queued; an item read from an older installation's map has neither.
    QString userId;
    QString businessId;

    // The seven members, in the order id, entity, operation, payload, createdAtMs, retryCount,
    // lastError.
    boost::json::object toMap() const;
    // Nothing, with `error` set, when the payload is not a map or a count or time is not an
    // integer; other members fall back to their defaults.
    static std::optional<OfflineSyncItem> fromMap(const jsonio::Object& map, QString* error = nullptr);
};
