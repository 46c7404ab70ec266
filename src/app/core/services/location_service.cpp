/*
 * Walks the user through the permission steps, reads one position from a GeoSource and turns
 * coordinates into a delivery address. getCurrentLocation runs handleLocationPermission first and
 * reads a position after a yes; getShippingAdressUsingCurrentLocation parses the coordinates it is
 * given or obtains them that way, then scores the back end's reverse-geocoding results and builds
 * the address from the best one. The Qt source infers permission from the access errors of its own
 * attempts, so its refusal count is state that later calls read.
 */
#include "app/core/services/location_service.h"

#include "app/core/services/device_position_source.h"
#include "app/core/services/place_pick.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtPositioning/QGeoPositionInfoSource>
#include <QtPositioning/QGeoCoordinate>

#include <boost/json.hpp>

#include <cmath>

// ---- prompts ----

LocationPromptTexts locationPromptTexts(LocationPrompt prompt, bool largeScreen)
{
    const QString gotIt = QStringLiteral("Ok, Got it!");
    switch (prompt) {
    case LocationPrompt::error:
        // One wording serves both forms, and its button has no follow-up: getCurrentLocation does
        // not wait for the answer.
        return {
            QStringLiteral("Error"), QStringLiteral("Failed to get current location. Please try again."), {QStringLiteral("OK")}};
    case LocationPrompt::serviceDisabled:
        // The large-screen forms have a single acknowledging button, so handleLocationPermission
        // gets no "Open Settings" back from them and opens nothing.
        if (largeScreen)
            return {
                QStringLiteral("Enable Location Service"),
                QStringLiteral("Location services are disabled in your browser/system. Please enable them to continue.\n\n"
                               "How to enable:\n1. Check your browser/site permissions.\n2. Check your OS/location settings."),
                {gotIt}};
        // handleLocationPermission compares the pressed label with "Open Settings" letter by
        // letter. Changing or translating the label here alone would leave the button without
        // effect.
        return {QStringLiteral("Enable Location Service"),
                QStringLiteral("Location services are disabled. Please enable them in your device settings to proceed."),
                {QStringLiteral("Open Settings"), QStringLiteral("Cancel")}};
    case LocationPrompt::permissionDeniedTemporary:
        if (largeScreen)
            return {QStringLiteral("Location Permission Required"),
                    QStringLiteral("Location permissions are denied. Please allow location access in your browser settings."),
                    {gotIt}};
        return {QStringLiteral("Permission Denied"),
                QStringLiteral("Location permissions are needed to provide this feature. Please grant permissions."),
                {QStringLiteral("OK")}};
    case LocationPrompt::permissionDeniedPermanent:
        if (largeScreen)
            return {QStringLiteral("Location Permission Required"),
                    QStringLiteral("Location permissions are permanently denied in your browser. Please:\n\n"
                                   "1. Click the padlock icon near address bar\n"
                                   "2. Go to Site Settings > Permissions > Location\n"
                                   "3. Change to 'Allow' and reload the page\n"),
                    {gotIt}};
        return {
            QStringLiteral("Permission Required"),
            QStringLiteral("Location permissions are permanently denied. Please enable them in the app settings to continue."),
            {QStringLiteral("Open Settings"), QStringLiteral("OK")}};
    }
    // Reached only by a value outside the enum; the result then has no title, message or buttons.
    return {};
}

// ---- Qt Positioning ----

namespace location_service_detail {

// Permission is worked out from attempts. A first call reads whileInUse and tries for a fix; an
// access error makes m_refusals 1. The next call reads denied, so requestPermission tries again: a
// valid fix sets the count back to 0, a second access error makes it 2 and the answer
// deniedForever.
class QtGeoSource final : public GeoSource {
public:
    // A null source counts as the service being off, so the flow ends with the serviceDisabled
    // prompt. The first call also creates the source.
    bool isLocationServiceEnabled() override { return source() != nullptr; }
    // Answers from the count without asking the platform. With no refusal so far it says
    // whileInUse, so the flow goes on to a real attempt, which is where a refusal can show.
    GeoPermission checkPermission() override
    {
        return m_refusals == 0 ? GeoPermission::whileInUse
                               : (m_refusals == 1 ? GeoPermission::denied : GeoPermission::deniedForever);
    }
    QCoro::Task<GeoPermission> requestPermission() override
    {
        // Without a position source there is nothing to grant: not a refusal, not a grant.
        if (!source())
            co_return GeoPermission::unableToDetermine;
        // Asking is trying once more: the platform prompts (or refuses) then.
        QString error;
        // The fix and the error text are both dropped; what matters is the change currentPosition
        // makes to m_refusals, which the check below reads.
        auto trying = currentPosition(&error);
        co_await std::move(trying);
        // Starting from a count of 1, a timeout leaves the answer at denied, while an access error
        // turns it into deniedForever.
        co_return checkPermission();
    }
    // Turns the source's signals into one awaited outcome. `error` is written on the failing paths
    // and left alone on success, and it must point to a string that outlives the wait.
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString* error) override
    {
        std::optional<GeoCoordinates> out;
        if (!source()) {
            *error = QStringLiteral("no position source");
            co_return out;
        }
        auto completer = std::make_shared<fw::Completer<int>>(); // 1: fix, 2: error
        auto fix = std::make_shared<QGeoCoordinate>();
        auto failure = std::make_shared<QGeoPositionInfoSource::Error>(QGeoPositionInfoSource::NoError);
        // The connections are tied to this local object and end with the coroutine, so an update
        // for a later request does not reach the slots of this one.
        QObject context;
        QObject::connect(m_source.get(), &QGeoPositionInfoSource::positionUpdated, &context,
                         [completer, fix](const QGeoPositionInfo& info) {
                             *fix = info.coordinate();
                             completer->complete(1);
                         });
        QObject::connect(m_source.get(), &QGeoPositionInfoSource::errorOccurred, &context,
                         [completer, failure](QGeoPositionInfoSource::Error e) {
                             *failure = e;
                             completer->complete(2);
                         });
        // Both slots are connected before the request, so an answer given during the call itself
        // is not missed. Zero leaves the timeout to the source.
        m_source->requestUpdate(0);
        const int outcome = co_await completer->completion();
        // An update with an invalid coordinate is handled as a failure too, but *failure is still
        // NoError then, so it does not count as a refusal.
        if (outcome == 1 && fix->isValid()) {
            // A valid fix proves access, so earlier refusals no longer count.
            m_refusals = 0;
            out = GeoCoordinates{fix->latitude(), fix->longitude()};
            co_return out;
        }
        // Timeouts and other errors leave the count alone; otherwise two slow fixes would read as
        // a permanent denial.
        if (*failure == QGeoPositionInfoSource::AccessError)
            ++m_refusals;
        *error = QStringLiteral("position error %1").arg(int(*failure));
        co_return out;
    }
    void openAppSettings() override {}
    void openLocationSettings() override {}

private:
    // Made when a position is first wanted: making it loads the positioning plug-ins, which the
    // start, where the program only registers this source, does not need.
    QGeoPositionInfoSource* source()
    {
        // The flag, not the pointer, says whether creation was tried: on a device without
        // positioning the pointer stays null and the attempt is not repeated at the next call.
        if (!m_made) {
            m_made = true;
            // None on a device without positioning: a mark then goes without a position.
            m_source = makeDevicePositionSource();
        }
        return m_source.get();
    }

    // Null before the first use, and after it too when the device has no positioning, so source()
    // has to be called and tested before this is used.
    std::unique_ptr<QGeoPositionInfoSource> m_source;
    bool m_made = false;
    // Access errors since the last valid fix: 0 reads as whileInUse, 1 as denied, 2 or more as
    // deniedForever.
    int m_refusals = 0;
};

// Nothing shown (no prompt kit registered): the flow goes on as if the prompt was closed.
class SilentPrompts final : public LocationPrompts {
public:
    // The empty string matches no button label, so no settings page is opened.
    QCoro::Task<QString> show(QWidget*, LocationPromptTexts) override { co_return QString(); }
};

// Scoring reads the components through the same PickResult conversion that later fills the
// address, so both work on the same data.
std::vector<PlaceAddressComponent> componentsOf(const boost::json::object& result)
{
    return PickResult::fromGeocodingResult(result).addressComponents;
}

} // namespace location_service_detail

std::shared_ptr<GeoSource> makeQtGeoSource()
{
    return std::make_shared<location_service_detail::QtGeoSource>();
}

// ---- the service ----

LocationService::LocationService(std::shared_ptr<GeoSource> geo, std::shared_ptr<LocationPrompts> prompts)
    : m_geo(std::move(geo)),
      m_prompts(std::move(prompts))
{
    // A given object wins over a registered one, and a registered one over the built-in default.
    // Both members are set after this, and the methods use them without a null test.
    auto& registry = fw::Registry::instance();
    if (!m_geo)
        m_geo = registry.find<GeoSource>();
    if (!m_geo)
        m_geo = makeQtGeoSource();
    if (!m_prompts)
        m_prompts = registry.find<LocationPrompts>();
    if (!m_prompts)
        m_prompts = std::make_shared<location_service_detail::SilentPrompts>();
}

namespace {

// The prompts take their large-screen form wherever the large-screen screens show.
bool largeScreenPrompts()
{
    return AppPlateform::isWebOrDesktopPlateform;
}

} // namespace

QCoro::Task<bool> LocationService::handleLocationPermission(QWidget* context)
{
    const bool large = largeScreenPrompts();
    // The copies keep both objects alive while a prompt is open. Nothing below reads a member, so
    // the waits do not depend on the service object.
    std::shared_ptr<GeoSource> geo = m_geo;
    std::shared_ptr<LocationPrompts> prompts = m_prompts;
    if (!geo->isLocationServiceEnabled()) {
        const QString pressed = co_await prompts->show(context, locationPromptTexts(LocationPrompt::serviceDisabled, large));
        if (pressed == QLatin1String("Open Settings"))
            geo->openLocationSettings();
        // Opening the settings does not resume the flow: the answer is still no, and the caller
        // has to start again afterwards.
        co_return false;
    }
    GeoPermission permission = geo->checkPermission();
    if (permission == GeoPermission::denied) {
        // The request can end in a grant, a plain denial or deniedForever, so its answer is tested
        // afresh; deniedForever falls through to the permanent prompt below.
        permission = co_await geo->requestPermission();
        // With the Qt source this takes one earlier refusal and a retry that failed for another
        // reason, such as a timeout.
        if (permission == GeoPermission::denied) {
            co_await prompts->show(context, locationPromptTexts(LocationPrompt::permissionDeniedTemporary, large));
            co_return false;
        }
    }
    if (permission == GeoPermission::deniedForever) {
        const QString pressed =
            co_await prompts->show(context, locationPromptTexts(LocationPrompt::permissionDeniedPermanent, large));
        if (pressed == QLatin1String("Open Settings"))
            geo->openAppSettings();
        co_return false;
    }
    // whileInUse, always and unableToDetermine end here; reading the position can still fail after
    // this.
    co_return true;
}

QCoro::Task<std::optional<GeoCoordinates>> LocationService::getCurrentLocation(QWidget* context)
{
    std::shared_ptr<GeoSource> geo = m_geo;
    std::shared_ptr<LocationPrompts> prompts = m_prompts;
    const bool allowed = co_await handleLocationPermission(context);
    if (!allowed)
        co_return std::nullopt;
    // Lives in the coroutine's frame, so the pointer handed to currentPosition stays valid during
    // the wait.
    QString error;
    auto fixing = geo->currentPosition(&error);
    std::optional<GeoCoordinates> position = co_await std::move(fixing);
    if (!position) {
        qCDebug(lcLocation).noquote() << QStringLiteral("************************21 Exception while fetching location ") + error;
        const LocationPromptTexts texts = locationPromptTexts(LocationPrompt::error, largeScreenPrompts());
        // Runs on its own, so the caller gets its empty answer while the dialog is still open and
        // can fall back at once.
        fw::spawn(prompts->show(context, texts), QStringLiteral("location.errorPrompt"));
    }
    co_return position;
}

QMap<QString, QString> LocationService::getCityAndCountry(const std::vector<PlaceAddressComponent>& components)
{
    const CityAndCountry c = AppUtils::getCityAndCountry(components);
    return {{QStringLiteral("city"), c.city},
            {QStringLiteral("country"), c.country},
            {QStringLiteral("sublocality"), c.sublocality},
            {QStringLiteral("route"), c.route},
            {QStringLiteral("street_number"), c.streetNumber}};
}

// A component adds the points of each listed type it carries, but one with both sublocality types
// gets 6 once. Street number, route, locality and country as four components give 10 + 8 + 4 + 1 =
// 23; locality, region and country give 4 + 2 + 1 = 7.
int LocationService::scoreOf(const std::vector<PlaceAddressComponent>& components)
{
    int score = 0;
    for (const PlaceAddressComponent& c : components) {
        const auto has = [&c](const char* type) { return c.types.contains(QLatin1String(type)); };
        if (has("street_number"))
            score += 10;
        if (has("route"))
            score += 8;
        if (has("sublocality") || has("sublocality_level_1"))
            score += 6;
        if (has("premise"))
            score += 5;
        if (has("locality"))
            score += 4;
        if (has("administrative_area_level_1"))
            score += 2;
        if (has("country"))
            score += 1;
    }
    return score;
}

std::optional<size_t> LocationService::selectBestGeocodingResult(const std::vector<std::vector<PlaceAddressComponent>>& results)
{
    std::optional<size_t> best;
    // Lower than the lowest score, 0, so a result without any listed type can still be chosen.
    // Scores of 7, 23 and 23 give index 1.
    int bestScore = -1;
    for (size_t i = 0; i < results.size(); ++i) {
        const int score = scoreOf(results[i]);
        if (score > bestScore) { // strictly: the earlier result wins a tie
            best = i;
            bestScore = score;
        }
    }
    return best;
}

namespace location_service_detail {

// The best result of the proxy's reverse-geocoding answer; nothing on any failure.
QCoro::Task<std::optional<boost::json::object>> backendGeocode(double latitude, double longitude)
{
    std::optional<boost::json::object> none;
    auto fetching = BackendGeoHttp::getGooglePayload(BackendGeoHttp::reverseGeocodeUri(latitude, longitude));
    const std::optional<boost::json::object> payload = co_await std::move(fetching);
    if (!payload)
        co_return none;
    const auto* status = payload->if_contains("status");
    const auto* results = payload->if_contains("results");
    // as_string and as_array need a value of the right kind, so the tests for presence and kind
    // stand before them in the chain.
    if (!status || !status->is_string() || status->as_string() != "OK" || !results || !results->is_array()
        || results->as_array().empty())
        co_return none;
    std::vector<std::vector<PlaceAddressComponent>> scored;
    for (const auto& r : results->as_array()) {
        // One unusable entry drops the whole answer. This also keeps `scored` and `results` in
        // step, index for index, which the look-up with *best depends on.
        if (!r.is_object()) {
            qCDebug(lcLocation).noquote() << "Exception in backend geocode: a result is not a map";
            co_return none;
        }
        scored.push_back(componentsOf(r.as_object()));
    }
    const auto best = LocationService::selectBestGeocodingResult(scored);
    if (!best)
        co_return none;
    // Copied out of the payload, which ends with this coroutine.
    std::optional<boost::json::object> chosen = results->as_array()[*best].as_object();
    co_return chosen;
}

} // namespace location_service_detail

QCoro::Task<ShippingAddress> LocationService::getShippingAdressUsingCurrentLocation(QWidget* context, QString latitude,
                                                                                    QString longitude)
{
    ShippingAddress fallback = ShippingAddress::empty();
    fallback.latitude = QStringLiteral("0.0");
    fallback.longitude = QStringLiteral("0.0");
    // The callers' loader comes down however the address ends: found, or the fallback.
    const auto fallBack = [&fallback] {
        fw::hideLoader();
        return fallback;
    };
    std::optional<GeoCoordinates> point;
    // Both texts are needed: with one of them empty the other is ignored and the device is asked.
    if (!latitude.isEmpty() && !longitude.isEmpty()) {
        bool latOk = false, lngOk = false;
        const double lat = latitude.trimmed().toDouble(&latOk);
        const double lng = longitude.trimmed().toDouble(&lngOk);
        if (!latOk || !lngOk || !std::isfinite(lat) || !std::isfinite(lng)) {
            qCDebug(lcLocation).noquote() << QStringLiteral("Invalid coordinates: lat=") + latitude + QStringLiteral(", lng=")
                    + longitude;
            co_return fallBack();
        }
        point = GeoCoordinates{lat, lng};
    } else {
        LocationService fresh(m_geo, m_prompts);
        point = co_await fresh.getCurrentLocation(context);
        // The permission flow or the failed fix has had its own prompt, so the fallback comes
        // without a further message.
        if (!point)
            co_return fallBack();
    }
    // The desktop build always goes through the back end's proxy (the maps key stays there).
    auto geocoding = location_service_detail::backendGeocode(point->latitude, point->longitude);
    const std::optional<boost::json::object> result = co_await std::move(geocoding);
    if (!result)
        co_return fallBack();
    // The success path does not pass through fallBack, so it takes the loader down itself.
    fw::hideLoader();
    const PickResult pick = PickResult::fromGeocodingResult(*result);
    ShippingAddress address = ShippingAddress::empty();
    // In the "user" state the address is linked to the signed-in user, in any other state to the
    // default business.
    address.linkedWithId = SharedPrefQuery::getDefaultState() == QLatin1String("user") ? Session::getLoggedInUser().id
                                                                                       : BusinessContext::getDefaultBusiness().id;
    address.id = AppUtils::newLocalTempKey();
    // These are the coordinates that were looked up, not those of the geocoding result, so they
    // stay on the chosen spot even when the best result is as coarse as a city.
    address.latitude = MapsIntegrationClient::numberText(point->latitude);
    address.longitude = MapsIntegrationClient::numberText(point->longitude);
    address.address = AppUtils::cleanAddressString(pick.formattedAddress);
    const QMap<QString, QString> place = getCityAndCountry(pick.addressComponents);
    address.city = place.value(QStringLiteral("city"));
    address.country = place.value(QStringLiteral("country"));
    co_return address;
}
