// A place the user picked: on the map, from an address search or from a geocoding answer.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/maps_integration_client.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

struct PickResult {
    QString placeId;
    QString formattedAddress;
    std::optional<GeoCoordinates> location;
    std::vector<PlaceAddressComponent> addressComponents;

    // One result of a geocoding answer or of a place-details answer ("formatted_address",
    // "place_id", "geometry.location.lat/lng", "address_components[].long_name/types").
    // Unreadable parts are left empty.
    static PickResult fromGeocodingResult(const jsonio::Object& result);
    static PickResult fromPlaceDetailResult(const jsonio::Object& result) { return fromGeocodingResult(result); }
};

// What the address search bar reports; each part may be missing.
struct AddressResult {
    std::optional<QString> address;
    std::optional<QString> placeId;
    std::optional<double> latitude;
    std::optional<double> longitude;
};
