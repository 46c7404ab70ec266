/*
 * Works out where the rider is and where the stop is, asks for the driving route between them,
 * then follows the rider's position and starts the order's tracking. Device and network work goes
 * through the ports, and the results land in observable fields for the screen. The route arguments
 * must be read before the load starts, since they decide whether the address has to be geocoded.
 * The load is a chain of awaits, and the controller may be gone after each of them, so a life
 * token is checked before its members are touched again.
 */
#include "app/modules/staff_apps/rider/rider_in_app_map_controller.h"

#include "app/core/services/location_service.h"
#include "app/core/services/rider_live_location_service.h"
#include "app/core/utils/url_utils.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/route_context.h"

#include <QtCore/QUrl>

#include <boost/json.hpp>

#include <cmath>

namespace rider_map {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types are
// simply tried in turn. The match is exact: a float or a plain C string yields none.
std::optional<double> degreesOf(const std::any& value, double limit)
{
    std::optional<double> number;
    if (const auto* text = std::any_cast<QString>(&value)) {
        bool ok = false;
        // QString::toDouble reads the C locale whatever the device's: "24,86" is refused.
        const double parsed = text->trimmed().toDouble(&ok);
        if (ok)
            number = parsed;
    } else if (const auto* d = std::any_cast<double>(&value)) {
        number = *d;
    } else if (const auto* i = std::any_cast<int>(&value)) {
        number = double(*i);
    } else if (const auto* l = std::any_cast<int64_t>(&value)) {
        number = double(*l);
    }
    // The finite check is needed on its own, because a NaN compares false against the limit and
    // would pass. The limit itself is allowed: with 90, a value of 90 is kept and 90.5 is refused.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > limit)
        return std::nullopt;
    return number;
}

std::optional<std::vector<GeoCoordinates>> decodePolyline(const QString& encoded)
{
    // A route line of a city delivery is a few thousand characters; anything far longer is not
    // a line this screen should spend time on.
    constexpr qsizetype kMaxLength = 200000;
    if (encoded.size() > kMaxLength)
        return std::nullopt;
    // Each point is stored as its difference from the one before, latitude first, so both sums
    // start at zero and run through the whole text. An empty text gives an empty line, not a
    // failure.
    std::vector<GeoCoordinates> points;
    int64_t lat = 0;
    int64_t lng = 0;
    qsizetype at = 0;
    const auto nextValue = [&](int64_t& out) -> bool {
        int64_t result = 0;
        int shift = 0;
        for (int chunk = 0;; ++chunk) {
            // Seven five-bit groups cover every value of precision 5 and keep the shifts small.
            if (at >= encoded.size() || chunk >= 7)
                return false;
            const char16_t c = encoded.at(at++).unicode();
            if (c < 63 || c > 126)
                return false;
            // Less 63, a character holds six bits: the low five are data, lowest group first, and
            // 0x20 says that another follows. "cB" gives 36 and 3, so 4 + (3 << 5) = 100, which
            // the last step turns into 50, or 0.0005 degrees.
            const int64_t b = int64_t(c) - 63;
            result |= (b & 0x1f) << shift;
            shift += 5;
            if (b < 0x20)
                break;
        }
        // The lowest bit carries the sign and the rest the size: 4 becomes 2, and 3 becomes -2.
        out = (result & 1) ? -(result >> 1) - 1 : (result >> 1);
        return true;
    };
    while (at < encoded.size()) {
        int64_t dLat = 0;
        int64_t dLng = 0;
        if (!nextValue(dLat) || !nextValue(dLng))
            return std::nullopt;
        // The sums stay whole numbers and are divided only for output, so rounding does not build
        // up along the line.
        lat += dLat;
        lng += dLng;
        points.push_back(GeoCoordinates{double(lat) / 100000.0, double(lng) / 100000.0});
    }
    return points;
}

namespace {

// Follows the keys down nested objects. A missing key or a value that is not an object clears the
// map, so the next step returns an empty text; a null starting map ends the same way.
QString textAt(const boost::json::object* map, std::initializer_list<std::string_view> path)
{
    const boost::json::value* v = nullptr;
    for (std::string_view key : path) {
        if (!map)
            return {};
        v = map->if_contains(key);
        map = v ? v->if_object() : nullptr;
    }
    const boost::json::string* s = v ? v->if_string() : nullptr;
    return s ? QString::fromUtf8(s->data(), qsizetype(s->size())) : QString();
}

} // namespace

RouteResult routeOf(const std::optional<boost::json::object>& answer)
{
    if (!answer)
        return {};
    const boost::json::value* routes = answer->if_contains("routes");
    if (!routes || !routes->is_array() || routes->as_array().empty())
        return {};
    const boost::json::object* route = routes->as_array().front().if_object();
    if (!route)
        return {};
    RouteResult out;
    // A route without a line still counts and keeps its distance and duration. A line that is
    // present but not a string, or cannot be decoded, empties the whole result, texts included.
    if (const boost::json::value* overview = route->if_contains("overview_polyline")) {
        const boost::json::value* points = overview->is_object() ? overview->as_object().if_contains("points") : nullptr;
        if (points && !points->is_string())
            return {};
        const QString encoded = points ? QString::fromStdString(std::string(points->as_string())) : QString();
        if (!encoded.isEmpty()) {
            std::optional<std::vector<GeoCoordinates>> decoded = decodePolyline(encoded);
            if (!decoded)
                return {};
            out.points = std::move(*decoded);
        }
    }
    if (const boost::json::value* legs = route->if_contains("legs")) {
        if (!legs->is_array())
            return {};
        if (!legs->as_array().empty()) {
            // Only the first leg is read. If it is not an object the pointer is null, and textAt
            // answers with empty texts.
            const boost::json::object* leg = legs->as_array().front().if_object();
            out.distanceText = textAt(leg, {"distance", "text"});
            out.durationText = textAt(leg, {"duration", "text"});
        }
    }
    return out;
}

} // namespace rider_map

namespace {

// The service is taken by value so that the coroutine's frame owns it until the reading ends; the
// caller keeps no reference of its own.
QCoro::Task<std::optional<GeoCoordinates>> oneFix(std::shared_ptr<LocationService> service)
{
    auto reading = service->getCurrentLocation(nullptr);
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<boost::json::object>> drivingRoute(GeoCoordinates from, GeoCoordinates to)
{
    auto call = MapsIntegrationClient::directions(from.latitude, from.longitude, to.latitude, to.longitude);
    co_return co_await std::move(call);
}

} // namespace

RiderMapPorts programRiderMapPorts()
{
    RiderMapPorts ports;
    ports.currentFix = [] { return oneFix(std::make_shared<LocationService>()); };
    ports.geocode = [](QString address) { return MapsIntegrationClient::geocodeAddress(std::move(address)); };
    ports.directions = drivingRoute;
    ports.followPosition = [](std::function<void(GeoCoordinates)> onPosition) {
        // The source is looked up at each call, not when the ports are built. With none, or with
        // permission denied, the position simply stays at the single fix.
        const auto source = fw::Registry::instance().find<RiderPositionSource>();
        if (!source || source->isPermissionDenied())
            return fw::Subscription();
        return source->follow([onPosition](const RiderPosition& p) { onPosition(GeoCoordinates{p.latitude, p.longitude}); });
    };
    ports.startTracking = [](QString orderId) { return RiderLiveLocationService::instance().startTracking(std::move(orderId)); };
    // A returned value counts as failure here, hence the negation.
    ports.openLink = [](const QUrl& url) { return !UrlUtils::launchURLInBrowser(url.toString(QUrl::FullyEncoded)).has_value(); };
    return ports;
}

RiderInAppMapController::RiderInAppMapController(RiderMapPorts ports, std::any arguments)
    : m_ports(std::move(ports)),
      m_arguments(std::move(arguments))
{}

void RiderInAppMapController::onInit()
{
    BaseController::onInit();
    readArguments();
}

void RiderInAppMapController::onReady()
{
    BaseController::onReady();
    fw::spawn(loadMapAndRoute(), QStringLiteral("rider map load"));
}

void RiderInAppMapController::onClose()
{
    // Drops the position stream with the screen. The order's tracking is not touched here.
    m_positions = fw::Subscription();
    BaseController::onClose();
}

void RiderInAppMapController::readArguments()
{
    const auto* map = std::any_cast<fw::ArgMap>(&m_arguments);
    if (!map)
        return;
    // An absent key or a value of another type gives the fallback, while a QString that is present
    // but empty is kept as it is.
    const auto textOf = [map](const char* key, const QString& fallback) {
        auto it = map->find(QString::fromLatin1(key));
        if (it == map->end())
            return fallback;
        if (const auto* s = std::any_cast<QString>(&it->second))
            return *s;
        return fallback;
    };
    m_orderId = textOf("orderId", QString());
    m_title = textOf("destinationTitle", QStringLiteral("Destination"));
    m_address = textOf("destinationAddress", QString());
    auto lat = map->find(QStringLiteral("destinationLat"));
    auto lng = map->find(QStringLiteral("destinationLng"));
    if (lat == map->end() || lng == map->end())
        return;
    const std::optional<double> latitude = rider_map::degreesOf(lat->second, 90);
    const std::optional<double> longitude = rider_map::degreesOf(lng->second, 180);
    // Half a point is of no use: if either number is refused the destination stays unset, and the
    // load turns to the address.
    if (latitude && longitude)
        destinationPosition.set(GeoCoordinates{*latitude, *longitude});
}

QCoro::Task<void> RiderInAppMapController::loadMapAndRoute()
{
    // Taken before the first await, because lifeToken() itself could not be called on a controller
    // that is gone.
    const fw::LifeToken life = lifeToken();
    isLoading.set(true);
    errorMessage.set(QString());

    auto fixing = m_ports.currentFix();
    const std::optional<GeoCoordinates> here = co_await std::move(fixing);
    if (!life)
        co_return;
    // A failed fix on a repeated load leaves the last known position in place as the origin.
    if (here)
        currentPosition.set(here);

    if (!destinationPosition.value() && !m_address.trimmed().isEmpty()) {
        auto geocoding = m_ports.geocode(m_address);
        const std::optional<GeoCoordinates> found = co_await std::move(geocoding);
        if (!life)
            co_return;
        destinationPosition.set(found);
    }
    // Covers both a missing address and a geocoding that found nothing. Returning here also means
    // that neither the position stream nor the tracking is started without a destination.
    if (!destinationPosition.value()) {
        errorMessage.set(QStringLiteral("Could not find destination location"));
        isLoading.set(false);
        co_return;
    }

    // Without an origin the route is skipped, but the load goes on and the destination is still
    // shown.
    if (const std::optional<GeoCoordinates> origin = currentPosition.value()) {
        auto asking = m_ports.directions(*origin, *destinationPosition.value());
        const std::optional<boost::json::object> answer = co_await std::move(asking);
        if (!life)
            co_return;
        // A failed answer becomes an empty result, so the assignments below clear an earlier route
        // instead of leaving it beside the new position.
        rider_map::RouteResult route = rider_map::routeOf(answer);
        routePoints.set(std::move(route.points));
        distanceText.set(route.distanceText);
        durationText.set(route.durationText);
    }

    startLiveLocationStream();
    if (!m_orderId.isEmpty()) {
        // The tracking belongs to the process, not to this screen: it is awaited only so that the
        // screen leaves its loading state once the first fix has been taken.
        auto tracking = m_ports.startTracking(m_orderId);
        co_await std::move(tracking);
        if (!life)
            co_return;
    }
    isLoading.set(false);
}

void RiderInAppMapController::startLiveLocationStream()
{
    // The old subscription is let go before a new one is made, so a repeated load does not leave
    // two streams feeding the same field. A new position does not ask for a new route.
    m_positions = fw::Subscription();
    const fw::LifeToken life = lifeToken();
    m_positions = m_ports.followPosition([this, life](GeoCoordinates at) {
        if (life)
            currentPosition.set(at);
    });
}

QUrl RiderInAppMapController::externalMapsLink() const
{
    QString query;
    if (const std::optional<GeoCoordinates> to = destinationPosition.value()) {
        query = MapsIntegrationClient::numberText(to->latitude) + u',' + MapsIntegrationClient::numberText(to->longitude);
        // The comma between the two numbers is exempt from encoding and stays literal.
        query = QString::fromLatin1(QUrl::toPercentEncoding(query, ","));
    } else if (!m_address.trimmed().isEmpty()) {
        // Encoding keeps the address inside one parameter: "A & B" becomes "A%20%26%20B", so the
        // ampersand cannot begin another.
        query = QString::fromLatin1(QUrl::toPercentEncoding(m_address));
    } else {
        return {};
    }
    QUrl url(QStringLiteral("https://www.google.com/maps/search/"));
    // The text is already percent-encoded, so strict mode takes it without trying to repair it.
    url.setQuery(QStringLiteral("api=1&query=") + query, QUrl::StrictMode);
    return url;
}

void RiderInAppMapController::openInExternalMaps()
{
    const QUrl link = externalMapsLink();
    if (link.isEmpty()) {
        fw::toastError(QStringLiteral("No destination available"));
        return;
    }
    if (!m_ports.openLink(link))
        fw::toastError(QStringLiteral("Cannot open maps"));
}
