// The two first-run screens of the phone layout that ask for the customer's position: the intro
// says why and asks; the permission-denied screen offers another try, the system settings, or
// going on without a position. A position found is turned into a delivery address, kept as the
// guest's chosen address (and handed to a storefront already running), and the first choice of
// the storefront opens with nothing to go back to.
#pragma once

#include "app/models/shipping_address.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <memory>

#include <qcoro/qcorotask.h>

class GeoSource;

namespace location_screens {

// The box key of the address chosen while nobody is signed in: an empty owner, "@" and the
// suffix, the key the storefront's address controller reads for a guest.
QString guestAddressKey();

// Keeps `address` as the guest's chosen address; a storefront already running takes it at once.
void saveGuestAddress(const ShippingAddress& address);

// Reads the position and turns it into an address: false when the position could not be read
// (nothing is stored then). With a position the found address is kept (when there is one) and
// the first choice of the storefront opens in place of every route.
QCoro::Task<bool> resolvePositionAndGoOn(std::shared_ptr<GeoSource> geo);

} // namespace location_screens

class LocationIntroMobController : public BaseController {
public:
    // The platform's position source; the registered one (or Qt Positioning's) when none is given.
    explicit LocationIntroMobController(std::shared_ptr<GeoSource> geo = nullptr);

    fw::Rx<bool> busy{false};

    // "Continue": asks for the permission; a grant goes on with the position, anything else (or
    // a failure, after its toast) opens the permission-denied screen over this one.
    QCoro::Task<void> onContinue();

private:
    std::shared_ptr<GeoSource> m_geo;
};

class LocationPermissionDeniedMobController : public BaseController {
public:
    static constexpr int kMaxAttempts = 2;

    explicit LocationPermissionDeniedMobController(std::shared_ptr<GeoSource> geo = nullptr);

    fw::Rx<int> attempts{0};
    fw::Rx<bool> canRetry{true};
    fw::Rx<bool> busy{false};

    // "Continue": another try; the second refusal, or one for good, takes the button away.
    QCoro::Task<void> onContinue();
    // "Go to Settings": the app's page of the system settings, then back to the screen beneath,
    // where Continue asks again.
    void onGoToSettings();
    // "Enter address manually": the restaurant list in place of every route; nothing is stored.
    void onEnterAddressManually();
    // Whether this platform has a settings page to open (the desktop has none: the button is
    // not offered there).
    bool canOpenSettings() const;

private:
    bool isPermanentlyDenied() const;

    std::shared_ptr<GeoSource> m_geo;
};
