// RiderLiveLocationService: the rider's side of live tracking. While a rider delivers an order it
// follows the device's position and writes it, with the rider's id and name, into the order's
// live-location document; the customer's map reads that document. Stopping deletes the document.
// One order is tracked at a time; the state lives in memory only.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

struct RiderPosition {
    double latitude = 0;
    double longitude = 0;
};

// The device position as the rider service needs it: high accuracy, a report each time the
// device moved at least 10 metres. Registered by the start-up over the platform's positioning.
class RiderPositionSource {
public:
    virtual ~RiderPositionSource() = default;
    // Denied or denied for ever, checked without asking the user.
    virtual bool isPermissionDenied() const = 0;
    // Whether the device offers positions at all; a desktop without a location service has none.
    virtual bool isAvailable() const { return true; }
    // Delivers positions until the subscription ends.
    virtual fw::Subscription follow(std::function<void(const RiderPosition&)> onPosition) = 0;
    // One reading; none when it failed.
    virtual QCoro::Task<std::optional<RiderPosition>> currentPosition() = 0;
};

// Qt Positioning's default source, made when a position is first wanted. Where the platform has
// none, or its source fails, nothing is reported and the failure is logged once.
std::shared_ptr<RiderPositionSource> makeQtRiderPositionSource();

class RiderLiveLocationService {
public:
    static inline const QString kFallbackRiderName = QStringLiteral("Rider");

    // One per run: the tracked order outlives the screen that started tracking it.
    static RiderLiveLocationService& instance();

    // Starts following the device for the order (the previous order's tracking stops and its
    // document goes). Nothing happens for an empty id, the order already tracked, nobody signed
    // in, refused location permission or no position source. Never fails outwards.
    QCoro::Task<void> startTracking(QString orderId);
    // Stops following and deletes the document of `orderId`, or of the tracked order when none
    // is given. Never fails outwards.
    QCoro::Task<void> stopTracking(std::optional<QString> orderId = std::nullopt);

    QString trackedOrderId() const { return m_orderId; }

private:
    RiderLiveLocationService() = default;
    void write(const RiderPosition& position);

    QString m_orderId;
    QString m_riderId;
    QString m_riderName;
    fw::Subscription m_positions;
    uint64_t m_generation = 0;
};
