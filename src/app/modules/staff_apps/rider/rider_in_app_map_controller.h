// The rider's navigation screen for one stop of a delivery (the customer or the restaurant): the
// destination, the driving route's distance and time from where the rider is, and the outside
// maps search for it. This build draws no map, so the screen is the destination card and the
// outside link. Opening it for an order starts publishing the rider's position for that order;
// the publishing outlives the screen and ends when the order is delivered or refused.
#pragma once

#include "app/core/utils/maps_integration_client.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace rider_map {

// A coordinate typed in route arguments: a number, or a text in decimal degrees with a point
// (never the device's decimal comma); finite and on the globe, else none.
std::optional<double> degreesOf(const std::any& value, double limit);
// The encoded polyline format at precision 5; none for a text that ends inside a value, holds a
// character outside '?'..'~', runs a value past seven characters, or is longer than the cap.
std::optional<std::vector<GeoCoordinates>> decodePolyline(const QString& encoded);

struct RouteResult {
    std::vector<GeoCoordinates> points;
    QString distanceText;
    QString durationText;
};
// The first route of a directions answer; empty when there is none or its shape is unexpected.
RouteResult routeOf(const std::optional<boost::json::object>& answer);

} // namespace rider_map

// What the screen needs from outside: the rider's one fix (its prompts included), the directions
// and geocoding of the back end, the rider's own position stream, the live publishing and the
// outside link.
struct RiderMapPorts {
    std::function<QCoro::Task<std::optional<GeoCoordinates>>()> currentFix;
    std::function<QCoro::Task<std::optional<GeoCoordinates>>(QString)> geocode;
    std::function<QCoro::Task<std::optional<boost::json::object>>(GeoCoordinates, GeoCoordinates)> directions;
    // Follows the device's position; an empty subscription where the device has none.
    std::function<fw::Subscription(std::function<void(GeoCoordinates)>)> followPosition;
    std::function<QCoro::Task<void>(QString)> startTracking;
    // Opens an outside address; false when nothing can open it.
    std::function<bool(const QUrl&)> openLink;
};
RiderMapPorts programRiderMapPorts();

class RiderInAppMapController final : public BaseController {
public:
    RiderInAppMapController(RiderMapPorts ports, std::any arguments);

    fw::Rx<bool> isLoading{true};
    fw::Rx<QString> errorMessage;
    fw::Rx<std::optional<GeoCoordinates>> currentPosition;
    fw::Rx<std::optional<GeoCoordinates>> destinationPosition;
    fw::Rx<std::vector<GeoCoordinates>> routePoints;
    fw::Rx<QString> distanceText;
    fw::Rx<QString> durationText;

    QString destinationTitle() const { return m_title; }
    QString destinationAddress() const { return m_address; }
    QString orderId() const { return m_orderId; }

    QCoro::Task<void> loadMapAndRoute();
    void openInExternalMaps();
    // The outside search address for the destination; empty when there is neither a point nor
    // an address.
    QUrl externalMapsLink() const;

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    void readArguments();
    void startLiveLocationStream();

    RiderMapPorts m_ports;
    std::any m_arguments;
    QString m_title;
    QString m_address;
    QString m_orderId;
    fw::Subscription m_positions;
};
