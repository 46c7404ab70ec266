// SearchProvider: place suggestions and place details for the address bar and its search sheet,
// through the back end's geo proxy (plain GETs, no credentials). Failures are answers too: an
// empty suggestion list, or no details. One provider per address bar, shared with its sheet.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace kit {

// Where the typed text was found in a suggestion's description, in characters of it.
struct PlaceMatch {
    int offset = 0;
    int length = 0;
    bool operator==(const PlaceMatch&) const = default;
};

// A suggestion's "structured_formatting": its main text with where the typed text was found in
// it, and the text after it.
struct PlaceStructuredFormatting {
    QString mainText;
    std::vector<PlaceMatch> mainTextMatchedSubstrings;
    QString secondaryText;
    bool operator==(const PlaceStructuredFormatting&) const = default;
};

// One of a suggestion's "terms": a piece of its description and where it starts.
struct PlaceTerm {
    int offset = 0;
    QString value;
    bool operator==(const PlaceTerm&) const = default;
};

// One suggestion of the autocomplete answer, as the bar and the sheet read it.
struct PlacePrediction {
    std::optional<QString> description;
    std::optional<QString> placeId;
    // The first of its "matched_substrings"; later ones are not shown.
    std::optional<PlaceMatch> firstMatch;
    // Carried as the answer gave them; nothing here reads them.
    std::optional<PlaceStructuredFormatting> structuredFormatting;
    std::optional<std::vector<PlaceTerm>> terms;
    std::optional<QStringList> types;
    std::optional<QString> id;
    std::optional<QString> reference;
    std::optional<int> distanceMeters;
    bool operator==(const PlacePrediction&) const = default;

    // The description, trimmed, up to its first comma (trimmed), and what follows that comma
    // (trimmed; later commas kept): "Main Boulevard" / "Block B, Lahore".
    QString mainLine() const;
    QString secondLine() const;
};

// A piece of a suggestion's description drawn at one font weight.
struct TextRun {
    int start = 0;
    int length = 0;
    int weight = 300;
    bool operator==(const TextRun&) const = default;
};
// The title of a suggestion in the place search box: the first matched part at weight 500, what
// comes before and after it at 300, empty pieces left out; without a match the whole description
// at 300. A match the answer placed partly or wholly outside the description is cut to it.
std::vector<TextRun> titleRuns(const PlacePrediction& prediction);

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
    // The same question for the place picker's search box, which tells a failed or refused search
    // from one that found nothing: none when the request failed or threw, or the answer carries an
    // "error_message" or the status "REQUEST_DENIED"; otherwise its predictions (none when it has
    // none). A blank text answers an empty list without a request.
    QCoro::Task<std::optional<std::vector<PlacePrediction>>> fetchSuggestionsOrFailure(QString text);
    // The proxy's "result" map when its status is "OK", else none.
    QCoro::Task<std::optional<jsonio::Object>> fetchPlaceDetails(QString placeId);
};

} // namespace kit
