// The place picker's trial bench, reached by its path alone: it opens the full place picker on a
// fixed starting point, shows the place chosen there with its coordinates, and can show a small
// still map of the starting point. The renderer choice of the platform's map view is kept on the
// controller and applied to nothing (this build's map is the back end's static picture).
//
// Object names: "SelectMapLocationView", "mapRendererRow", "mapRenderer_auto" / "_legacy" /
// "_latest", "loadPlacePicker", "selectedPlaceAddress", "selectedPlaceCoordinates",
// "toggleGoogleMap", "inlineMap".
#pragma once

#include "app/core/services/place_pick.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <optional>

class QWidget;

namespace fw {
class RouteContext;
}

class SelectMapLocationController : public fw::Controller {
public:
    static constexpr GeoCoordinates kInitialPosition{-33.8567844, 151.213108};

    fw::Rx<std::optional<PickResult>> selectedPlace;
    fw::Rx<bool> showInlineMap{false};
    fw::Rx<bool> rendererReady{false};
    fw::Rx<QString> rendererChoice{QStringLiteral("legacy")};

    void toggleGoogleMapContainer() { showInlineMap.set(!showInlineMap.value()); }
    void initRenderer() { rendererReady.set(true); }
    void setSelectedPlace(PickResult place) { selectedPlace.set(std::move(place)); }
    // "(lat: -33.8567844, lng: 151.213108)", each number in its shortest form; empty without a point.
    static QString coordinatesLine(const PickResult& place);
};

namespace select_map_location_view {
QWidget* page(const fw::RouteContext& ctx);
} // namespace select_map_location_view
