// The full place picker: a place search over a map with a pin fixed at its centre, a card with
// the address under the pin and "Select", and a button that moves the map to the device's
// position. This build has no interactive map widget: the map is the back end's static picture
// of the camera's point, drawn to cover the map, moved by dragging it (the picture is asked for
// again where the drag ends), zoomed with the wheel or two fingers on a touch pad, and marked
// with the device's position once that was read. The address under the pin is looked up 750 ms
// after the map came to rest, through the back end's geo proxy; a point it cannot name is given
// as its coordinates. "Select" hands the place to the caller, who decides whether the picker closes.
//
// Object names: "placePicker", "placePickerBack", "placePickerSearch…" (the search box),
// "placePickerMap", "placePickerPin", "placePickerMyLocation", "placePickerCard",
// "placePickerCardSpinner", "placePickerAddress", "placePickerSelect".
#pragma once

#include "place_picker/place_provider.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

struct PlacePickerPorts {
    // The place at a point through the proxy; none when it cannot be had.
    std::function<QCoro::Task<std::optional<PickResult>>(double latitude, double longitude)> reverseGeocode;
    // The static picture of a camera position, about `size` large; none when there is none.
    std::function<QCoro::Task<std::optional<QString>>(CameraPosition camera, QSize size)> staticMap;
    PlaceProvider::LocationPort location;

    static PlacePickerPorts program();
};

// The picker's steps apart from its widgets.
class PlacePickerState {
public:
    using OnPlaceSelected = std::function<void(PickResult)>;
    static constexpr fw::Millis kCameraDebounce{750};
    static constexpr double kStartZoom = 15;
    static constexpr double kPickZoom = 16;

    PlacePickerState(GeoCoordinates initialTarget, OnPlaceSelected onPlaceSelected, bool startAtDeviceLocation = false,
                     PlacePickerPorts ports = PlacePickerPorts::program());
    ~PlacePickerState();

    PlaceProvider provider;
    const GeoCoordinates initialTarget;
    const bool startAtDeviceLocation;

    // The map asks the search box to empty itself and let the keyboard go.
    fw::Signal<> searchBarReset;
    // The camera was moved by the picker itself (a suggestion, the device's position).
    fw::Signal<> cameraJumped;

    // The map view exists: the address of the starting centre is looked up at once.
    void mapCreated();
    void cameraMoveStarted();
    void cameraMoved(CameraPosition camera);
    void cameraIdle();
    // The address of the camera's target (none when it did not move since the last look).
    QCoro::Task<void> searchByCameraLocation();
    // A place chosen in the search box: shown at once, and the map flies there.
    void applySuggestion(PickResult place);
    // The device's position, then the map there (zoom 16); unmoved without a position.
    QCoro::Task<void> moveToCurrentPosition(QWidget* context);
    // Moves the camera to a point at zoom 16.
    void moveTo(GeoCoordinates target);
    void select();

    bool cardShown() const;
    const PlacePickerPorts& ports() const { return m_ports; }
    // A back request, from the arrow or the system's back: the first one after opening only
    // ends the picker's opening state and keeps it open; every later one may close it.
    bool backMayClose();

private:
    OnPlaceSelected m_onPlaceSelected;
    PlacePickerPorts m_ports;
    uint64_t m_lookup = 0;
    bool m_opening = true;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class PlacePickerScreen final : public QWidget {
public:
    // `onBack` closes the page holding the picker; without one there is no back arrow.
    PlacePickerScreen(std::shared_ptr<PlacePickerState> controller, std::function<void()> onBack, QWidget* parent = nullptr);
    ~PlacePickerScreen() override;

    PlacePickerState& controller() { return *m_controller; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCard();
    void layoutParts();

    std::shared_ptr<PlacePickerState> m_controller;
    bool m_shownOnce = false;
    QWidget* m_top = nullptr;
    QWidget* m_map = nullptr;
    QWidget* m_card = nullptr;
    QWidget* m_cardSpinner = nullptr;
    QWidget* m_cardDetails = nullptr;
    class QLabel* m_address = nullptr;
    QWidget* m_myLocation = nullptr;
    std::vector<fw::Subscription> m_bindings;
};

// Opens the picker as a full-window page over the root navigator; `onPlaceSelected` gets each
// "Select" with the page's handle to close it. Completes when the page has closed.
QCoro::Task<void> openPlacePickerPage(GeoCoordinates initialTarget,
                                      std::function<void(PickResult, std::function<void()> close)> onPlaceSelected,
                                      PlacePickerPorts ports = PlacePickerPorts::program());
