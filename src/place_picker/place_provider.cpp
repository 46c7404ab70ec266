/*
 * Steps the map type, keeps at most one timer pending, and reads the device's position through the
 * port given at construction. That reading is a coroutine which can outlast the provider, so the
 * destructor and updateCurrentLocation share m_alive as the sign that the object still exists.
 */
#include "place_picker/place_provider.h"

#include <QtCore/QUuid>

#include <algorithm>
#include <iterator>

QString toString(PinState state)
{
    switch (state) {
    case PinState::Preparing: return QStringLiteral("PinState.Preparing");
    case PinState::Idle: return QStringLiteral("PinState.Idle");
    case PinState::Dragging: return QStringLiteral("PinState.Dragging");
    }
    return {};
}

QString toString(SearchingState state)
{
    return state == SearchingState::Searching ? QStringLiteral("SearchingState.Searching")
                                              : QStringLiteral("SearchingState.Idle");
}

void PlaceProvider::switchMapType()
{
    constexpr MapType order[] = {MapType::none, MapType::normal, MapType::satellite, MapType::terrain, MapType::hybrid};
    const auto at = std::find(std::begin(order), std::end(order), currentMapType.value());
    // From hybrid, the last entry, this wraps to none, which the next step turns into normal, so
    // none is never set here.
    MapType next = at == std::end(order) || at + 1 == std::end(order) ? order[0] : *(at + 1);
    if (next == MapType::none)
        next = MapType::normal;
    currentMapType.set(next);
}

PlaceProvider::PlaceProvider(LocationPort location)
    : searchSessionToken(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_location(std::move(location))
{}

PlaceProvider::~PlaceProvider()
{
    m_alive.reset();
    m_debounce.cancel();
}

void PlaceProvider::startDebounce(fw::Millis delay, std::function<void()> fire)
{
    m_debounce.cancel();
    m_debounce = fw::Clock::instance().singleShot(delay, nullptr, std::move(fire));
}

void PlaceProvider::cancelDebounce()
{
    m_debounce.cancel();
}

QCoro::Task<void> PlaceProvider::updateCurrentLocation(QWidget* context)
{
    if (!m_location) {
        devicePosition.reset();
        co_return;
    }
    // Taken before the wait: afterwards the provider may be gone, and only locals may be touched
    // until this one shows that it still exists.
    const std::weak_ptr<bool> alive = m_alive;
    auto asking = m_location(context);
    std::optional<GeoCoordinates> position = co_await std::move(asking);
    if (!alive.expired())
        devicePosition = position;
}
