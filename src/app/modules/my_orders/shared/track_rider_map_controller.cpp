/*
 * Follows a delivery by polling the rider's position and publishing it, with the destination,
 * through observable fields. The route's arguments are read at init; once the screen is ready the
 * destination is settled first, from coordinates or else by geocoding the address, and then
 * polling starts. Each read passes through one function that decides whether the position counts
 * as available. Closing or destroying the controller cancels the timer, and a life token stops a
 * suspended coroutine from touching a controller that has gone.
 */
#include "app/modules/my_orders/shared/track_rider_map_controller.h"

#include "data/remote/mongo/data_operations.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

#include <cmath>

namespace {

QCoro::Task<std::optional<boost::json::object>> readLiveLocation(QString orderId)
{
    auto reading = DataOperations::instance().getDocumentRaw(DataOperations::kRiderLiveLocation, std::move(orderId));
    const auto result = co_await std::move(reading);
    std::optional<boost::json::object> out;
    if (!result.isSuccess())
        co_return out;
    // A successful read without a document becomes an empty object, which keeps it distinct from a
    // failed read, returned as none above.
    out = result.data().value_or(boost::json::object());
    co_return out;
}

// An absent or null value gives none without raising the flag. The flag is only ever set, not
// cleared, so one flag can gather the outcome of several calls.
std::optional<double> numberOf(const boost::json::object& map, std::string_view key, bool* wrongType)
{
    const boost::json::value* v = map.if_contains(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_number()) {
        *wrongType = true;
        return std::nullopt;
    }
    const double d = v->to_number<double>();
    if (!std::isfinite(d)) {
        *wrongType = true;
        return std::nullopt;
    }
    return d;
}

} // namespace

TrackRiderPorts programTrackRiderPorts()
{
    TrackRiderPorts ports;
    ports.readRiderLocation = readLiveLocation;
    ports.geocode = [](QString address) { return MapsIntegrationClient::geocodeAddress(std::move(address)); };
    return ports;
}

TrackRiderMapController::TrackRiderMapController(TrackRiderPorts ports, std::any arguments)
    : m_ports(std::move(ports)),
      m_arguments(std::move(arguments))
{}

TrackRiderMapController::~TrackRiderMapController()
{
    m_poll.cancel();
}

void TrackRiderMapController::onInit()
{
    BaseController::onInit();
    readArguments();
}

void TrackRiderMapController::onReady()
{
    BaseController::onReady();
    fw::spawn(initMapAndSubscribe(), QStringLiteral("track rider prepare"));
}

void TrackRiderMapController::onClose()
{
    m_poll.cancel();
    BaseController::onClose();
}

void TrackRiderMapController::readArguments()
{
    // The pointer form of any_cast gives null on another type instead of throwing, so arguments of
    // an unexpected kind leave the defaults in place.
    const auto* map = std::any_cast<fw::ArgMap>(&m_arguments);
    if (!map)
        return;
    const auto textOf = [map](const char* key) {
        auto it = map->find(QString::fromLatin1(key));
        if (it == map->end())
            return QString();
        if (const auto* s = std::any_cast<QString>(&it->second))
            return *s;
        // Coordinates may arrive as numbers or as text; both are held as text and parsed later in
        // one place. A value of any other type, an int included, reads as empty.
        if (const auto* d = std::any_cast<double>(&it->second))
            return MapsIntegrationClient::numberText(*d);
        return QString();
    };
    m_orderId = textOf("orderId");
    m_deliveryAddress = textOf("deliveryAddress");
    m_deliveryLat = textOf("deliveryLat");
    m_deliveryLng = textOf("deliveryLng");
    const QString name = textOf("riderName");
    // An empty name must not replace the default "Rider".
    if (!name.isEmpty())
        riderName.set(name);
}

QCoro::Task<void> TrackRiderMapController::initMapAndSubscribe()
{
    // Taken before the first suspension, because after a co_await the members may be used only if
    // the token still holds.
    const fw::LifeToken life = lifeToken();
    isLoading.set(true);
    errorMessage.set(QString());
    if (!m_deliveryLat.trimmed().isEmpty() && !m_deliveryLng.trimmed().isEmpty()) {
        bool latOk = false;
        bool lngOk = false;
        const double lat = m_deliveryLat.trimmed().toDouble(&latOk);
        const double lng = m_deliveryLng.trimmed().toDouble(&lngOk);
        // Both values must parse and be finite. With "12.5" and "abc" neither is used, and the
        // address is tried instead.
        if (latOk && lngOk && std::isfinite(lat) && std::isfinite(lng))
            destinationLocation.set(MapsIntegrationClient::normalized(lat, lng));
    }
    // Geocoding is skipped when the coordinates already gave a destination. If it finds nothing
    // the destination stays unset, and polling starts all the same.
    if (!destinationLocation.value() && !m_deliveryAddress.trimmed().isEmpty()) {
        auto geocoding = m_ports.geocode(m_deliveryAddress);
        const std::optional<GeoCoordinates> found = co_await std::move(geocoding);
        if (!life)
            co_return;
        if (found)
            destinationLocation.set(MapsIntegrationClient::normalized(found->latitude, found->longitude));
    }
    subscribeToRiderLocation();
    // The first rider read is spawned, not awaited, so loading ends without waiting for a
    // position.
    isLoading.set(false);
}

void TrackRiderMapController::subscribeToRiderLocation()
{
    if (m_orderId.isEmpty())
        return;
    // Cancelling first keeps a single timer running when the preparation is run again.
    m_poll.cancel();
    const fw::LifeToken life = lifeToken();
    const auto poll = [this, life] {
        if (life)
            fw::spawn(pollRiderLocation(), QStringLiteral("track rider poll"));
    };
    // One read starts right away, so the first position does not depend on the timer's first tick.
    poll();
    m_poll = fw::Clock::instance().every(kPollInterval, nullptr, poll);
}

QCoro::Task<void> TrackRiderMapController::pollRiderLocation()
{
    const fw::LifeToken life = lifeToken();
    auto reading = m_ports.readRiderLocation(m_orderId);
    const std::optional<boost::json::object> data = co_await std::move(reading);
    if (!life)
        co_return;
    applyRiderLocationData(data);
}

void TrackRiderMapController::applyRiderLocationData(const std::optional<boost::json::object>& data)
{
    // A failed read and a missing document are treated alike here: the rider is shown as
    // unavailable, while the last position is kept.
    if (!data || data->empty()) {
        isRiderLocationAvailable.set(false);
        return;
    }
    bool wrongType = false;
    const std::optional<double> lat = numberOf(*data, "latitude", &wrongType);
    const std::optional<double> lng = numberOf(*data, "longitude", &wrongType);
    if (wrongType) {
        // A value of the wrong kind is a failed read: back to waiting, the last position kept.
        isRiderLocationAvailable.set(false);
        return;
    }
    // With one coordinate missing nothing changes, not even the availability, since half a
    // position cannot be placed.
    if (!lat || !lng)
        return;
    riderLocation.set(MapsIntegrationClient::normalized(*lat, *lng));
    isRiderLocationAvailable.set(true);
    // The name is taken only along with a valid position; an empty or non-text one leaves the
    // earlier name.
    if (const boost::json::value* name = data->if_contains("riderName")) {
        if (const boost::json::string* s = name->if_string(); s && !s->empty())
            riderName.set(QString::fromUtf8(s->data(), qsizetype(s->size())));
    }
}
