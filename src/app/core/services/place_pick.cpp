/*
 * Reads geocoding and place-details JSON into a PickResult and writes a PickResult out as text.
 * Reading is tolerant: the small readers answer with an empty value for a part that is missing or
 * of the wrong kind, so one bad field does not cost the others. The details reader starts from the
 * geocoding reader and adds its own fields, so a change to the shared fields affects both. For the
 * text, geometry and address components are rebuilt as JSON first, so that they go through the
 * same nestedForm as the records carried along from the answer.
 */
#include "app/core/services/place_pick.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

#include <climits>
#include <cmath>

namespace place_pick_detail {

// A text part: absent or null is none; any other value its text form.
std::optional<QString> pickText(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    if (!jsonio::isSet(v))
        return std::nullopt;
    return jsonio::readAnyAsText(v);
}

std::optional<double> pickNumber(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    // Only a JSON number counts; a number sent as text, such as "4.5", is left absent.
    if (!v || !v->is_number())
        return std::nullopt;
    const double d = v->to_number<double>();
    // Whole numbers were converted to double above; a value that is not finite is dropped, so it
    // reaches neither a coordinate nor a rating.
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// A point needs both coordinates: {"lat": 1.5} alone gives none, not a point with an invented
// longitude of 0.
std::optional<GeoCoordinates> pickPoint(const jsonio::Value* v)
{
    if (!v || !v->is_object())
        return std::nullopt;
    const std::optional<double> lat = pickNumber(v->get_object(), "lat");
    const std::optional<double> lng = pickNumber(v->get_object(), "lng");
    if (!lat || !lng)
        return std::nullopt;
    return GeoCoordinates{*lat, *lng};
}

// Both corners must read, each with both of its numbers, so a single unreadable coordinate drops
// the whole box.
std::optional<PlaceBounds> pickBounds(const jsonio::Value* v)
{
    if (!v || !v->is_object())
        return std::nullopt;
    const std::optional<GeoCoordinates> ne = pickPoint(jsonio::find(v->get_object(), "northeast"));
    const std::optional<GeoCoordinates> sw = pickPoint(jsonio::find(v->get_object(), "southwest"));
    if (!ne || !sw)
        return std::nullopt;
    return PlaceBounds{*ne, *sw};
}

std::shared_ptr<const jsonio::Value> pickRecord(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    if (!jsonio::isSet(v))
        return nullptr;
    // The value is copied into shared constant storage. The pick can therefore outlive the JSON it
    // was read from, and copies of the pick share one record.
    return std::make_shared<const jsonio::Value>(*v);
}

QString numberForm(double value)
{
    return MapsIntegrationClient::numberText(value);
}

// Nested values read as they are written in code: a map "{key: value, …}", a list "[a, b]", a
// text as it is, a number in its shortest form.
QString nestedForm(const jsonio::Value& v)
{
    // Calls itself for every member and item, so {"a": [1, "x"]} becomes {a: [1, x]}. Quotes and
    // escapes are not written, so the result is for reading and cannot be parsed back as JSON.
    if (v.is_object()) {
        QStringList parts;
        for (const auto& [key, item] : v.get_object())
            parts << jsonio::toQString(key) + QStringLiteral(": ") + nestedForm(item);
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (v.is_array()) {
        QStringList parts;
        for (const jsonio::Value& item : v.get_array())
            parts << nestedForm(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    // Doubles take the same form here as the optional numbers printed by toString; all remaining
    // kinds, whole numbers included, go through textForm.
    if (v.is_double())
        return numberForm(v.get_double());
    return jsonio::textForm(v);
}

boost::json::object pointJson(GeoCoordinates at)
{
    return {{"lat", at.latitude}, {"lng", at.longitude}};
}

boost::json::object boundsJson(const PlaceBounds& b)
{
    return {{"northeast", pointJson(b.northeast)}, {"southwest", pointJson(b.southwest)}};
}

QString orNull(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("null");
}

// Tells a null string from an empty one: QString() prints as null, while an empty but non-null
// text prints as nothing.
QString orNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("null") : text;
}

QString orNull(const std::optional<double>& number)
{
    return number ? numberForm(*number) : QStringLiteral("null");
}

QString orNull(const std::shared_ptr<const jsonio::Value>& record)
{
    return record ? nestedForm(*record) : QStringLiteral("null");
}

} // namespace place_pick_detail

PickResult PickResult::fromGeocodingResult(const jsonio::Object& result)
{
    using namespace place_pick_detail;
    PickResult pick;
    // These two fields are plain strings without an optional around them, so absence is kept as a
    // null QString, which orNull recognises later.
    pick.placeId = pickText(result, "place_id").value_or(QString());
    pick.formattedAddress = pickText(result, "formatted_address").value_or(QString());
    const jsonio::Value* geometry = jsonio::find(result, "geometry");
    // The geometry is not kept as an object of its own: its four parts are read separately, and
    // one that is not an object leaves all four absent.
    if (geometry && geometry->is_object()) {
        const jsonio::Object& g = geometry->get_object();
        pick.location = pickPoint(jsonio::find(g, "location"));
        pick.locationType = pickText(g, "location_type");
        pick.viewport = pickBounds(jsonio::find(g, "viewport"));
        pick.bounds = pickBounds(jsonio::find(g, "bounds"));
    }
    const jsonio::Value* types = jsonio::find(result, "types");
    // Only a list sets the types; otherwise the optional stays empty and prints as null, not as
    // [].
    if (types && types->is_array())
        pick.types = jsonio::readItemTexts(types);
    const jsonio::Value* components = jsonio::find(result, "address_components");
    if (components && components->is_array()) {
        for (const jsonio::Value& c : components->get_array()) {
            // Entries that are not objects are skipped, so the pick may hold fewer components than
            // the answer listed; the others keep their order.
            if (!c.is_object())
                continue;
            PlaceAddressComponent part;
            part.longName = jsonio::readAnyAsText(jsonio::find(c.get_object(), "long_name"));
            part.shortName = jsonio::readAnyAsText(jsonio::find(c.get_object(), "short_name"));
            part.types = jsonio::readItemTexts(jsonio::find(c.get_object(), "types"));
            pick.addressComponents.push_back(std::move(part));
        }
    }
    return pick;
}

PickResult PickResult::fromPlaceDetailResult(const jsonio::Object& details)
{
    using namespace place_pick_detail;
    PickResult pick = fromGeocodingResult(details);
    pick.adrAddress = pickText(details, "adr_address");
    pick.formattedPhoneNumber = pickText(details, "formatted_phone_number");
    pick.id = pickText(details, "id");
    pick.reference = pickText(details, "reference");
    pick.icon = pickText(details, "icon");
    pick.name = pickText(details, "name");
    pick.openingHours = pickRecord(details, "opening_hours");
    pick.photos = pickRecord(details, "photos");
    pick.internationalPhoneNumber = pickText(details, "international_phone_number");
    // The level must be stored as a whole number: 2 is taken, while 2.0 (a double in Boost.JSON)
    // or "2" leaves it absent. The range is checked before the cast, because a value outside int
    // would not survive it unchanged.
    if (const jsonio::Value* level = jsonio::find(details, "price_level");
        level && level->is_int64() && level->get_int64() >= INT_MIN && level->get_int64() <= INT_MAX)
        pick.priceLevel = int(level->get_int64());
    pick.rating = pickNumber(details, "rating");
    pick.scope = pickText(details, "scope");
    pick.url = pickText(details, "url");
    pick.vicinity = pickText(details, "vicinity");
    pick.utcOffset = pickNumber(details, "utc_offset");
    pick.website = pickText(details, "website");
    pick.reviews = pickRecord(details, "reviews");
    return pick;
}

QString PickResult::toString() const
{
    using namespace place_pick_detail;
    QString geometryText = QStringLiteral("null");
    // An empty geometry object in the answer sets none of the four parts, so it prints as null,
    // just like a missing one.
    if (hasGeometry()) {
        // Only parts that are set are added. Boost.JSON objects keep insertion order, so the text
        // follows the order below; a pick with just a point gives {location: {lat: 1.5, lng:
        // 2.25}}.
        boost::json::object g;
        if (location)
            g["location"] = pointJson(*location);
        if (locationType)
            g["location_type"] = jsonio::toJsonString(*locationType);
        if (viewport)
            g["viewport"] = boundsJson(*viewport);
        if (bounds)
            g["bounds"] = boundsJson(*bounds);
        geometryText = nestedForm(g);
    }
    // The component list has no absent state, unlike the optional parts: without components it
    // prints as [] and not as null.
    boost::json::array parts;
    for (const PlaceAddressComponent& c : addressComponents) {
        boost::json::array partTypes;
        for (const QString& t : c.types)
            partTypes.push_back(boost::json::value(jsonio::toJsonString(t)));
        parts.push_back(boost::json::object{{"long_name", jsonio::toJsonString(c.longName)},
                                            {"short_name", jsonio::toJsonString(c.shortName)},
                                            {"types", std::move(partTypes)}});
    }
    const QString typesText =
        types ? QLatin1Char('[') + types->join(QStringLiteral(", ")) + QLatin1Char(']') : QStringLiteral("null");
    // Names and order are written by hand here, so a field added to PickResult appears in the text
    // only once it is added to this chain too.
    return QStringLiteral("PickResult{placeId: ") + orNull(placeId) + QStringLiteral(", geometry: ") + geometryText
        + QStringLiteral(", formattedAddress: ") + orNull(formattedAddress) + QStringLiteral(", types: ") + typesText
        + QStringLiteral(", addressComponents: ") + nestedForm(parts) + QStringLiteral(", adrAddress: ") + orNull(adrAddress)
        + QStringLiteral(", formattedPhoneNumber: ") + orNull(formattedPhoneNumber) + QStringLiteral(", id: ") + orNull(id)
        + QStringLiteral(", reference: ") + orNull(reference) + QStringLiteral(", icon: ") + orNull(icon)
        + QStringLiteral(", name: ") + orNull(name) + QStringLiteral(", openingHours: ") + orNull(openingHours)
        + QStringLiteral(", photos: ") + orNull(photos) + QStringLiteral(", internationalPhoneNumber: ")
        + orNull(internationalPhoneNumber) + QStringLiteral(", priceLevel: ")
        + (priceLevel ? QString::number(*priceLevel) : QStringLiteral("null")) + QStringLiteral(", rating: ") + orNull(rating)
        + QStringLiteral(", scope: ") + orNull(scope) + QStringLiteral(", url: ") + orNull(url)
        + QStringLiteral(", vicinity: ") + orNull(vicinity) + QStringLiteral(", utcOffset: ") + orNull(utcOffset)
        + QStringLiteral(", website: ") + orNull(website) + QStringLiteral(", reviews: ") + orNull(reviews)
        + QLatin1Char('}');
}
