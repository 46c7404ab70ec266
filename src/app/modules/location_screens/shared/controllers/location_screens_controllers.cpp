#include "app/modules/location_screens/shared/controllers/location_screens_controllers.h"

#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/location_service.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"

namespace {

std::shared_ptr<GeoSource> locationGeoOrDefault(std::shared_ptr<GeoSource> geo)
{
    if (geo)
        return geo;
    if (auto registered = fw::Registry::instance().find<GeoSource>())
        return registered;
    return makeQtGeoSource();
}

bool locationGranted(GeoPermission permission)
{
    return permission == GeoPermission::whileInUse || permission == GeoPermission::always;
}

} // namespace

namespace location_screens {

QString guestAddressKey()
{
    return QString() + CustomSfrOrderDetailController::kSelectedSuffix;
}

void saveGuestAddress(const ShippingAddress& address)
{
    app_prefs::putObject(guestAddressKey(), address, [](const ShippingAddress& a) { return a.toMap(); });
    // A storefront already running shows the address at once; none is started for it.
    if (fw::Registry::instance().isRegistered<CustomBaseController>())
        CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.set(address);
}

QCoro::Task<bool> resolvePositionAndGoOn(std::shared_ptr<GeoSource> geo)
{
    QString error;
    auto fixing = geo->currentPosition(&error);
    const std::optional<GeoCoordinates> position = co_await std::move(fixing);
    if (!position) {
        qCDebug(lcLocation).noquote() << QStringLiteral("Location screens: no position: ") + error;
        co_return false;
    }
    LocationService service(geo);
    auto building = service.getShippingAdressUsingCurrentLocation(nullptr, MapsIntegrationClient::numberText(position->latitude),
                                                                  MapsIntegrationClient::numberText(position->longitude));
    const ShippingAddress address = co_await std::move(building);
    if (!address.address.isEmpty())
        saveGuestAddress(address);
    // With or without an address found, the storefront's first choice comes next.
    if (auto* navigator = fw::Navigator::root())
        (void)navigator->offAllNamed(Routes::OPTION_SELECTION_MOB);
    co_return true;
}

} // namespace location_screens

LocationAskingController::LocationAskingController(std::shared_ptr<GeoSource> geo) : m_geo(locationGeoOrDefault(std::move(geo)))
{}

QCoro::Task<void> LocationAskingController::onContinue()
{
    if (busy.value())
        co_return;
    busy.set(true);
    auto life = lifeToken();
    std::shared_ptr<GeoSource> geo = m_geo;
    auto asking = geo->requestPermission();
    const GeoPermission permission = co_await std::move(asking);
    if (!life.alive())
        co_return;
    bool resolved = false;
    if (locationGranted(permission)) {
        auto resolving = location_screens::resolvePositionAndGoOn(geo);
        resolved = co_await std::move(resolving);
        if (!life.alive())
            co_return;
    }
    answered(permission, resolved);
    busy.set(false);
}

LocationIntroMobController::LocationIntroMobController(std::shared_ptr<GeoSource> geo) : LocationAskingController(std::move(geo))
{}

void LocationIntroMobController::answered(GeoPermission permission, bool resolved)
{
    const bool refused = !locationGranted(permission);
    const bool failed = !refused && !resolved;
    if (failed)
        SnackBarHelper::error(QStringLiteral("Could not get location. Please try again."));
    if (refused || failed)
        if (auto* navigator = fw::Navigator::root())
            (void)navigator->toNamed(Routes::LOCATION_PERMISSION_DENIED_MOB);
}

LocationPermissionDeniedMobController::LocationPermissionDeniedMobController(std::shared_ptr<GeoSource> geo)
    : LocationAskingController(std::move(geo))
{}

bool LocationPermissionDeniedMobController::isPermanentlyDenied() const
{
    return m_geo->checkPermission() == GeoPermission::deniedForever;
}

bool LocationPermissionDeniedMobController::canOpenSettings() const
{
    return m_geo->canOpenAppSettings();
}

void LocationPermissionDeniedMobController::answered(GeoPermission permission, bool resolved)
{
    if (locationGranted(permission)) {
        if (!resolved) {
            // A failed try counts silently.
            attempts.set(attempts.value() + 1);
            if (attempts.value() >= kMaxAttempts)
                canRetry.set(false);
        }
    } else {
        attempts.set(attempts.value() + 1);
        if (permission == GeoPermission::deniedForever || isPermanentlyDenied() || attempts.value() >= kMaxAttempts)
            canRetry.set(false);
    }
}

void LocationPermissionDeniedMobController::onGoToSettings()
{
    m_geo->openAppSettings();
    if (auto* navigator = fw::Navigator::root())
        navigator->back();
}

void LocationPermissionDeniedMobController::onEnterAddressManually()
{
    if (auto* navigator = fw::Navigator::root())
        (void)navigator->offAllNamed(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
}
