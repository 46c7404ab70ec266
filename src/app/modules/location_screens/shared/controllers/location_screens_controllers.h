// The two first-run screens of the phone layout that ask for the customer's position: the intro
// says why and asks; the permission-denied screen offers another try, the system settings, or
// going on without a position. A position found is turned into a delivery address, kept as the
// guest's chosen address (and handed to a storefront already running), and the first choice of
// the storefront opens with nothing to go back to.
#pragma once

#include "app/core/services/location_service.h"
#include "app/models/shipping_address.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <memory>

#include <qcoro/qcorotask.h>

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

// What both screens' "Continue" does alike: one try at a time, the permission asked of the
// system and, once granted, the position turned into an address and the flow gone on. The
// screen's own answer comes after, only while the screen is still open.
class LocationAskingController : public BaseController {
public:
    fw::Rx<bool> busy{false};

    QCoro::Task<void> onContinue();

protected:
    // The platform's position source; the registered one (or Qt Positioning's) when none is given.
    explicit LocationAskingController(std::shared_ptr<GeoSource> geo);

    // The screen's part of one try: the system's answer and, for a grant, whether the position
    // was read (false when refused).
    virtual void answered(GeoPermission permission, bool resolved) = 0;

    std::shared_ptr<GeoSource> m_geo;
};

class LocationIntroMobController : public LocationAskingController {
public:
    explicit LocationIntroMobController(std::shared_ptr<GeoSource> geo = nullptr);

    // "Continue" (onContinue): asks for the permission; a grant goes on with the position,
    // anything else (or a failure, after its toast) opens the permission-denied screen over this
    // one.

protected:
    void answered(GeoPermission permission, bool resolved) override;
};

class LocationPermissionDeniedMobController : public LocationAskingController {
public:
    static constexpr int kMaxAttempts = 2;

    explicit LocationPermissionDeniedMobController(std::shared_ptr<GeoSource> geo = nullptr);

    fw::Rx<int> attempts{0};
    fw::Rx<bool> canRetry{true};

    // "Continue" (onContinue): another try; the second refusal, or one for good, takes the
    // button away.
    // "Go to Settings": the app's page of the system settings, then back to the screen beneath,
    // where Continue asks again.
    void onGoToSettings();
    // "Enter address manually": the restaurant list in place of every route; nothing is stored.
    void onEnterAddressManually();
    // Whether this platform has a settings page to open (the desktop has none: the button is
    // not offered there).
    bool canOpenSettings() const;

protected:
    void answered(GeoPermission permission, bool resolved) override;

private:
    bool isPermanentlyDenied() const;
};
