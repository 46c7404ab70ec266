// Thin clients of the back end's map and geography proxies. Every failure gives nothing; the
// callers show their own empty state.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace boost::json {
class object;
}

struct GeoCoordinates {
    double latitude = 0.0;
    double longitude = 0.0;
    bool operator==(const GeoCoordinates&) const = default;
};

class MapsIntegrationClient {
public:
    // GET "integrations/maps/directions" (mode "driving"); the route reply as a map.
    static QCoro::Task<std::optional<boost::json::object>> directions(double originLat, double originLng, double destLat,
                                                                      double destLng);
    // GET "integrations/maps/geocode"; the first result's position, normalised.
    static QCoro::Task<std::optional<GeoCoordinates>> geocodeAddress(QString address);
    // GET "integrations/maps/static-map" (600 × 180); the picture's address.
    static QCoro::Task<std::optional<QString>> staticMapUrl(double centerLat, double centerLng, double markerLat,
                                                            double markerLng, int zoom = 15);

    // Latitude clamped to [-90, 90]; longitude brought into [-180, 180) by whole turns.
    static GeoCoordinates normalized(double latitude, double longitude);
    // A coordinate in its shortest round-trip decimal text ("24.86", not "24.859999999999999";
    // "0.00001", not "1e-05").
    static QString numberText(double value);
};

class BackendGeoHttp {
public:
    static QString autocompleteUri(const QString& input);
    static QString placeDetailsUri(const QString& placeId);
    static QString reverseGeocodeUri(double latitude, double longitude);
    // Plain GET without credentials; the reply's "data" object when the status is 200 and the
    // body is {"success": true, "data": {...}}.
    static QCoro::Task<std::optional<boost::json::object>> getGooglePayload(QString uri);
};
