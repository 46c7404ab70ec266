// The state one open place picker shares between its parts: the picked place, the centre pin's
// and the lookups' states, the search field's focus, the map type, the camera positions, the
// device's position and the one pending debounce. Lookups go through the back end's geo proxy
// (the kit's SearchProvider and the reverse geocoding of AddressSelectionService): this build
// sends nothing straight to the map provider and ships no key for it.
//
// The pending debounce belongs to the provider: it is cancelled when the provider goes, so a
// timer never fires into a closed picker.
#pragma once

#include "app/core/services/place_pick.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

enum class PinState { Preparing, Idle, Dragging };
enum class SearchingState { Idle, Searching };
enum class MapType { none, normal, satellite, terrain, hybrid };

// "PinState.Idle", "SearchingState.Searching".
QString toString(PinState state);
QString toString(SearchingState state);

struct CameraPosition {
    GeoCoordinates target;
    double zoom = 15;
    double bearing = 0;
    double tilt = 0;
    bool operator==(const CameraPosition&) const = default;
};

class PlaceProvider {
public:
    // The device's position (its prompts over the given widget); none when it cannot be had.
    using LocationPort = std::function<QCoro::Task<std::optional<GeoCoordinates>>(QWidget* context)>;

    explicit PlaceProvider(LocationPort location = {});
    ~PlaceProvider();
    PlaceProvider(const PlaceProvider&) = delete;
    PlaceProvider& operator=(const PlaceProvider&) = delete;

    // A random version-4 UUID, set when the picker starts.
    QString searchSessionToken;
    bool skipNextCameraSearch = false;
    std::optional<GeoCoordinates> devicePosition;
    std::optional<CameraPosition> previousCameraPosition;
    std::optional<CameraPosition> currentCameraPosition;
    // Whether the map view exists.
    bool mapViewCreated = false;

    fw::Rx<std::optional<PickResult>> selectedPlace;
    fw::Rx<SearchingState> placeSearchingState{SearchingState::Idle};
    fw::Rx<PinState> pinState{PinState::Preparing};
    fw::Rx<bool> isSearchBarFocused{false};
    fw::Rx<MapType> currentMapType{MapType::normal};

    // The one pending debounce: starting one cancels the other.
    void startDebounce(fw::Millis delay, std::function<void()> fire);
    void cancelDebounce();
    bool debouncePending() const { return m_debounce.active(); }

    // The device's position, a none overwriting an earlier one.
    QCoro::Task<void> updateCurrentLocation(QWidget* context);
    // The type at start.
    void setMapType() { currentMapType.set(MapType::normal); }
    // The next type in the order none, normal, satellite, terrain, hybrid (wrapping), none taken
    // as normal. The back end's map picture is asked for by its point, zoom and size alone and has
    // one look, so the screen offers no control for it: the type is the picker's state only.
    void switchMapType();

private:
    LocationPort m_location;
    fw::Timer m_debounce;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
