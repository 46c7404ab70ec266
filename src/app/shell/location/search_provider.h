// SearchProvider: place suggestions and place details for the address bar and its search sheet,
// through the back end's geo proxy (plain GETs, no credentials). Failures are answers too: an
// empty suggestion list, or no details. One provider per address bar, shared with its sheet.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace kit {

// One suggestion of the autocomplete answer, as the bar and the sheet read it.
struct PlacePrediction {
    std::optional<QString> description;
    std::optional<QString> placeId;
    bool operator==(const PlacePrediction&) const = default;

    // The description, trimmed, up to its first comma (trimmed), and what follows that comma
    // (trimmed; later commas kept): "Main Boulevard" / "Block B, Lahore".
    QString mainLine() const;
    QString secondLine() const;
};

// Latitude and longitude of a place-details result, read at "geometry" → "location" → "lat" and
// "lng"; a missing or non-numeric part is none.
struct PlaceLatLng {
    std::optional<double> latitude;
    std::optional<double> longitude;
};
PlaceLatLng placeLatLngOf(const jsonio::Object& details);

class SearchProvider {
public:
    // A blank text (after trimming) answers an empty list without a request; otherwise the
    // proxy's predictions in its order when its status is "OK", else an empty list. The text is
    // sent as given, encoded as one query value.
    QCoro::Task<std::vector<PlacePrediction>> fetchSuggestions(QString text);
    // The proxy's "result" map when its status is "OK", else none.
    QCoro::Task<std::optional<jsonio::Object>> fetchPlaceDetails(QString placeId);
};

} // namespace kit
