// The customer following the rider of their delivery: the rider's last reported position, read
// every 2 seconds from the order's live-location document, and the delivery address. This build
// draws no map: the screen is a note and the delivery card, whose status line says whether a
// position has arrived. Points are clamped to the globe.
#pragma once

#include "app/core/utils/maps_integration_client.h"
#include "app/modules/base/base_controller.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

// One read of the live-location document: none when it failed, an empty map when there is no
// document.
struct TrackRiderPorts {
    std::function<QCoro::Task<std::optional<boost::json::object>>(QString)> readRiderLocation;
    std::function<QCoro::Task<std::optional<GeoCoordinates>>(QString)> geocode;
};
TrackRiderPorts programTrackRiderPorts();

class TrackRiderMapController final : public BaseController {
public:
    static constexpr fw::Millis kPollInterval{2000};

    TrackRiderMapController(TrackRiderPorts ports, std::any arguments);
    ~TrackRiderMapController() override;

    fw::Rx<bool> isLoading{true};
    fw::Rx<QString> errorMessage;
    fw::Rx<bool> isRiderLocationAvailable{false};
    fw::Rx<std::optional<GeoCoordinates>> riderLocation;
    fw::Rx<std::optional<GeoCoordinates>> destinationLocation;
    fw::Rx<QString> riderName{QStringLiteral("Rider")};

    QString orderId() const { return m_orderId; }
    QString deliveryAddress() const { return m_deliveryAddress; }
    bool isPolling() const { return m_poll.active(); }

    // Prepares the destination and starts the poll (once the screen shows).
    QCoro::Task<void> initMapAndSubscribe();
    // One read applied.
    QCoro::Task<void> pollRiderLocation();
    // The document's map, or none for a failed read.
    void applyRiderLocationData(const std::optional<boost::json::object>& data);

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    void readArguments();
    void subscribeToRiderLocation();

    TrackRiderPorts m_ports;
    std::any m_arguments;
    QString m_orderId;
    QString m_deliveryAddress;
    QString m_deliveryLat;
    QString m_deliveryLng;
    fw::Timer m_poll;
};
