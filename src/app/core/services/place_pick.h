// A place the user picked: on the map, from an address search or from a geocoding answer.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/maps_integration_client.h"

#include <QtCore/QString>

#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

// Two corners of a box on the map ("northeast", "southwest").
struct PlaceBounds {
    GeoCoordinates northeast;
    GeoCoordinates southwest;
    bool operator==(const PlaceBounds&) const = default;
};

// Every part is absent unless set: a null text, a missing point, a null record. The program
// reads the point, the address and the address parts; the rest is carried along as the answer
// gave it and shows only in the text form.
struct PickResult {
    QString placeId;
    // "geometry": its "location", "location_type", "viewport" and "bounds".
    std::optional<GeoCoordinates> location;
    std::optional<QString> locationType;
    std::optional<PlaceBounds> viewport;
    std::optional<PlaceBounds> bounds;
    QString formattedAddress;
    std::optional<QStringList> types;
    std::vector<PlaceAddressComponent> addressComponents;
    std::optional<QString> adrAddress;
    std::optional<QString> formattedPhoneNumber;
    std::optional<QString> id;
    std::optional<QString> reference;
    std::optional<QString> icon;
    std::optional<QString> name;
    // The records nothing here reads, kept as the answer wrote them.
    std::shared_ptr<const jsonio::Value> openingHours;
    std::shared_ptr<const jsonio::Value> photos;
    std::optional<QString> internationalPhoneNumber;
    std::optional<int> priceLevel;
    std::optional<double> rating;
    std::optional<QString> scope;
    std::optional<QString> url;
    std::optional<QString> vicinity;
    std::optional<double> utcOffset;
    std::optional<QString> website;
    std::shared_ptr<const jsonio::Value> reviews;

    bool hasGeometry() const { return location || locationType || viewport || bounds; }

    // One result of a geocoding answer: "place_id", "geometry", "formatted_address", "types" and
    // "address_components"; every other part stays absent. Unreadable parts are left absent.
    static PickResult fromGeocodingResult(const jsonio::Object& result);
    // A place-details result: those five and every other part it has ("adr_address",
    // "formatted_phone_number", "id", "reference", "icon", "name", "opening_hours", "photos",
    // "international_phone_number", "price_level", "rating", "scope", "url", "vicinity",
    // "utc_offset", "website", "reviews").
    static PickResult fromPlaceDetailResult(const jsonio::Object& details);

    // "PickResult{placeId: …, geometry: …, …, reviews: …}", "null" for each absent part.
    QString toString() const;
};

// What the address search bar reports; each part may be missing.
struct AddressResult {
    std::optional<QString> address;
    std::optional<QString> placeId;
    std::optional<double> latitude;
    std::optional<double> longitude;
};
