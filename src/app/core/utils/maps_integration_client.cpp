/*
 * Asks the back end for routes, positions, map pictures and place data, and cuts each reply down
 * to the part the caller wants. One class goes through the integrations API and shares a single
 * payload step; the other builds its own query addresses and checks status and envelope itself. An
 * empty optional stands for a failed request and for a reply of the wrong shape alike. Positions
 * read from a geocoding reply are brought into range, while coordinates from a caller go out as
 * given.
 */
#include "app/core/utils/maps_integration_client.h"

#include "app/base/json/json_read.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/integrations/integrations_api.h"

#include <QtCore/QLocale>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

using remote::ApiResult;
using remote::HttpRequest;
using remote::V1ApiInvoker;

namespace {

// The reply's payload as the integrations area reads it: the envelope's data, unchanged; nothing
// on a failure or when that data is not a map.
std::optional<boost::json::object> mapsProxyData(const IntegrationsApi::Result& reply)
{
    return IntegrationsApi::payload(reply);
}

// Takes only a JSON number, whole or fractional: 24 passes, but the text "24.86" counts as missing
// and is not parsed.
std::optional<double> numberAt(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    if (!v || !v->is_number())
        return std::nullopt;
    const double d = v->to_number<double>();
    // normalized() cannot repair infinity or NaN: fmod turns both into NaN, which would travel on
    // as a longitude.
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

// The pointer looks into the map passed in, so it holds only while that map lives unchanged.
const jsonio::Object* objectAt(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    return v && v->is_object() ? &v->as_object() : nullptr;
}

// The base must not carry a query of its own, because a "?" is added every time.
QString withQuery(const QString& base, const QList<std::pair<QString, QString>>& query)
{
    return base + QLatin1Char('?') + remote::buildQueryString(query);
}

} // namespace

QString MapsIntegrationClient::numberText(double value)
{
    // Plain decimal digits, never an exponent: a point a few metres off the equator is
    // "0.00001", not "1e-05", in stored addresses and in queries alike.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Latitude stops at the pole and does not turn over it, so 95 becomes 90 with the longitude
// untouched. Longitude wraps: 190 gives fmod(370, 360) = 10 and so -170, and 180 gives 0 and so
// -180.
GeoCoordinates MapsIntegrationClient::normalized(double latitude, double longitude)
{
    const double lat = std::clamp(latitude, -90.0, 90.0);
    // A longitude already in range is kept as it is, to the last bit.
    if (longitude >= -180.0 && longitude < 180.0)
        return GeoCoordinates{lat, longitude};
    double lng = std::fmod(longitude + 180.0, 360.0);
    // fmod keeps the sign of its first argument: -190 gives -10 here, and only the added turn
    // makes it 350, then 170.
    if (lng < 0)
        lng += 360.0;
    return GeoCoordinates{lat, lng - 180.0};
}

// The data map comes back whole; whether it really holds a route is left to the caller.
QCoro::Task<std::optional<boost::json::object>> MapsIntegrationClient::directions(double originLat, double originLng,
                                                                                  double destLat, double destLng)
{
    auto call = IntegrationsApi::directions(originLat, originLng, destLat, destLng);
    const IntegrationsApi::Result reply = co_await std::move(call);
    co_return mapsProxyData(reply);
}

// Walks results[0].geometry.location and gives up with an empty result at the first part that is
// missing or of another type.
QCoro::Task<std::optional<GeoCoordinates>> MapsIntegrationClient::geocodeAddress(QString address)
{
    auto call = IntegrationsApi::geocodeAddress(std::move(address));
    const IntegrationsApi::Result reply = co_await std::move(call);
    const std::optional<boost::json::object> data = mapsProxyData(reply);
    std::optional<GeoCoordinates> out;
    if (!data)
        co_return out;
    const jsonio::Value* results = jsonio::find(*data, "results");
    // The empty test must come before front(), which has no element to refer to in an empty array.
    if (!results || !results->is_array() || results->as_array().empty() || !results->as_array().front().is_object())
        co_return out;
    const jsonio::Object* geometry = objectAt(results->as_array().front().as_object(), "geometry");
    const jsonio::Object* location = geometry ? objectAt(*geometry, "location") : nullptr;
    if (!location)
        co_return out;
    const auto lat = numberAt(*location, "lat");
    const auto lng = numberAt(*location, "lng");
    // With one half missing the result stays empty, so a lone latitude is never paired with the
    // default longitude 0.0.
    if (lat && lng)
        out = normalized(*lat, *lng);
    co_return out;
}

QCoro::Task<std::optional<QString>> MapsIntegrationClient::staticMapUrl(double centerLat, double centerLng, double markerLat,
                                                                        double markerLng, int zoom)
{
    auto call = IntegrationsApi::staticMapUrl(centerLat, centerLng, markerLat, markerLng, zoom);
    const IntegrationsApi::Result reply = co_await std::move(call);
    const std::optional<boost::json::object> data = mapsProxyData(reply);
    std::optional<QString> out;
    if (data) {
        // Only the type is checked, so an empty text would still reach the caller as an address.
        const jsonio::Value* url = jsonio::find(*data, "url");
        if (url && url->is_string())
            out = jsonio::toQString(url->as_string());
    }
    co_return out;
}

QString BackendGeoHttp::autocompleteUri(const QString& input)
{
    return withQuery(UrlContants::V1_GEO_AUTOCOMPLETE(), {{QStringLiteral("input"), input}});
}

QString BackendGeoHttp::placeDetailsUri(const QString& placeId)
{
    return withQuery(UrlContants::V1_GEO_PLACE_DETAILS(), {{QStringLiteral("placeId"), placeId}});
}

// The coordinates are not normalised here: a longitude of 190 is sent as 190.
QString BackendGeoHttp::reverseGeocodeUri(double latitude, double longitude)
{
    return withQuery(UrlContants::V1_GEO_REVERSE_GEOCODE(),
                     {{QStringLiteral("lat"), MapsIntegrationClient::numberText(latitude)},
                      {QStringLiteral("lng"), MapsIntegrationClient::numberText(longitude)}});
}

QCoro::Task<std::optional<boost::json::object>> BackendGeoHttp::getGooglePayload(QString uri)
{
    std::optional<boost::json::object> out;
    try {
        remote::PlainRequest request;
        request.method = "GET";
        request.url = std::move(uri);
        request.headers.append({QByteArray("Accept"), QByteArray("application/json")});
        remote::HttpOutcome outcome = co_await remote::sendPlain(std::move(request));
        // Any other status, 201 or 204 included, counts as a failure, as does having no response.
        if (!outcome.response || outcome.response->status != 200)
            co_return out;
        boost::system::error_code ec;
        // With an error code passed in, malformed text is reported through it and not thrown. The
        // length is given explicitly, so the body needs no terminator.
        boost::json::value body = boost::json::parse(
            boost::json::string_view(outcome.response->body.constData(), size_t(outcome.response->body.size())), ec);
        if (ec || !body.is_object())
            co_return out;
        const boost::json::object& reply = body.as_object();
        // if_contains gives null for an absent key, and the type tests come before as_bool and
        // as_object, which throw on another type.
        const auto* success = reply.if_contains("success");
        const auto* data = reply.if_contains("data");
        if (!success || !success->is_bool() || !success->as_bool() || !data || !data->is_object())
            co_return out;
        out = data->as_object();
    } catch (const std::exception&) {
        // A standard exception from sending or copying ends as the same empty result as a bad
        // reply.
        out.reset();
    }
    co_return out;
}
