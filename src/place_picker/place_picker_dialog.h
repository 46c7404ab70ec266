// The place picker or saved-address dialog: a customer chooses where an order goes, either a new
// place (found in the desktop address picker: a search, the device's position and the back end's
// static map picture) or, when signed in, one of their saved delivery addresses. The caller gets one of the two through its
// callbacks, after the dialog has closed; the close button gives neither.
#pragma once

#include "app/core/services/place_pick.h"
#include "app/models/shipping_address.h"
#include "framework/controller.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

// What the dialog closes with.
using PlacePickerChoice = std::variant<PickResult, ShippingAddress>;

// Where the map opens when the current position is asked for and cannot be had.
inline constexpr GeoCoordinates kDefaultPickerPosition{33.7022, 73.0712};

// The dialog's size for a screen: 0.6 and 0.4 of the screen WIDTH on a wide desktop window,
// the whole screen in a narrow one (full-screen mode).
struct PlacePickerGeometry {
    QSize size;
    bool fullScreen = false;
    static PlacePickerGeometry forScreen(QSize screen, bool wideDesktopWindow);
};

// The saved addresses it offers are the storefront's own list of the customer's addresses (held
// here for as long as the dialog is open), so the list follows that list as it changes.
class PlacePickerController : public fw::Controller {
public:
    PlacePickerController(GeoCoordinates initial, bool signedIn, bool showPreviousShippingAddress,
                          std::shared_ptr<const fw::RxList<ShippingAddress>> addresses);

    const GeoCoordinates initial;
    const bool signedIn;
    const bool showPreviousShippingAddress;
    const fw::RxList<ShippingAddress>& addresses() const { return *m_addresses; }

    fw::Rx<bool> listMode{false};
    fw::Rx<std::optional<ShippingAddress>> chosen;

    bool showsPreviousAddressesAction() const;
    bool showsPickFromMapAction() const { return listMode.value(); }

private:
    std::shared_ptr<const fw::RxList<ShippingAddress>> m_addresses;
};

// Opens the dialog over the root navigator and completes when it has closed. With
// `fetchCurrentLocationBefore` the map opens at the current position (the default position when
// it cannot be had), clamped and wrapped into range.
QCoro::Task<void> showPlacePickerDialog(QWidget* context, GeoCoordinates initialPosition,
                                        std::function<void(PickResult)> onPlacePicked,
                                        std::function<void(ShippingAddress)> onAddressPicked,
                                        bool fetchCurrentLocationBefore = false, bool showPreviousShippingAddress = true);
