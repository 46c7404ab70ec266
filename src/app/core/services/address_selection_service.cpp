/*
 * Answers delivery questions for a shipping address and keeps the signed-in user's address choice
 * and profile in step with the server. Delivery checks use a business's standard charges or its
 * own label where these apply, and otherwise run a distance filter over a one-element list and
 * look up the matched area by business id. A picked suggestion is resolved through place details,
 * then reverse geocoding, then bare coordinates, and the result can be turned into a
 * ShippingAddress. The session's user record is the shared state; the profile refresh checks it
 * again after its network wait.
 */
#include "app/core/services/address_selection_service.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/app_utils.h"
#include "app/models/business_operations.h"
#include "app/models/user.h"
#include "data/remote/v1/users/users_api.h"
#include "app/core/session/session.h"
#include "data/remote/v1/integrations/integrations_api.h"
#include "framework/log.h"

#include <stdexcept>
#include <boost/json.hpp>

#include <cmath>

AddressSelectionService& AddressSelectionService::instance()
{
    static AddressSelectionService service;
    return service;
}

QCoro::Task<void> AddressSelectionService::syncLastSelectedAddressToServer(ShippingAddress address)
{
    if (!Session::userLoginInState().value())
        co_return;
    User user = Session::getLoggedInUser();
    if (user.id.isEmpty() || address.id.isEmpty())
        co_return;
    // The session is updated before the request, so the choice applies locally at once. A failed
    // request is only logged and the local value is not rolled back.
    user.lastSelectedShippingAddressId = address.id;
    Session::storeLoggedInUser(user);
    boost::json::object fields;
    fields["lastSelectedShippingAddressId"] = jsonio::toJsonString(address.id);
    const QString userId = user.id;
    const auto result = co_await UsersApi::update(fields, userId, false);
    if (result.isFailure())
        qCDebug(lcLocation).noquote() << QStringLiteral("AddressSelectionService.syncLastSelectedAddressToServer: ")
                + result.error()->toString();
}

QCoro::Task<void> AddressSelectionService::refreshLoggedInUserProfile()
{
    if (!Session::userLoginInState().value())
        co_return;
    // Kept to check the reply and the session against after the wait; it is trimmed here, so both
    // later comparisons trim as well.
    const QString userId = Session::getLoggedInUser().id.trimmed();
    if (userId.isEmpty())
        co_return;
    auto fetch = UsersApi::getUserById(userId);
    const UsersApi::MapResult reply = co_await std::move(fetch);
    if (reply.isFailure() || !reply.data())
        co_return;
    // The user is expected as the first object of a "Users" array; any other shape leaves the
    // session as it was.
    const auto* users = reply.data()->if_contains("Users");
    if (!users || !users->is_array() || users->as_array().empty() || !users->as_array().front().is_object())
        co_return;
    jsonio::ReadStatus status;
    User fetched = User::fromMap(users->as_array().front().as_object(), status);
    // A reply without a user (the empty record a null reply reads as) or with another user's
    // record must not replace the signed-in user.
    if (!status.ok() || fetched.id.trimmed() != userId)
        co_return;
    // The reply may land after a sign-out or a switch of user: only the user it was asked for
    // is replaced.
    if (!Session::userLoginInState().value() || Session::getLoggedInUser().id.trimmed() != userId)
        co_return;
    Session::storeLoggedInUser(fetched);
}

namespace address_selection_detail {

AreaInfo areaFromMap(const jsonio::JsonMap& map)
{
    jsonio::ReadStatus status;
    return AreaInfo::fromMap(map.get(), status);
}

double coordinateOrZero(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

} // namespace address_selection_detail

using address_selection_detail::areaFromMap;
using address_selection_detail::coordinateOrZero;

// Just the first area counts as the standard one. With the flag off or no areas, the empty area is
// returned, and standardDeliveryChargesFor then reports that area's charges.
AreaInfo AddressSelectionService::standardAreaInfoFor(const Business& business)
{
    if (!business.useStandardDeliveryCharges || business.areaInfoList.empty())
        return AreaInfo::empty();
    return areaFromMap(business.areaInfoList.front());
}

int64_t AddressSelectionService::standardDeliveryChargesFor(const Business& business)
{
    return standardAreaInfoFor(business).deliveryCharges;
}

QCoro::Task<AddressSelectionResult> AddressSelectionService::validateDeliveryForBusiness(ShippingAddress address,
                                                                                         Business business)
{
    if (business.useStandardDeliveryCharges) {
        AddressSelectionResult result;
        if (!business.areaInfoList.empty())
            result.deliveryArea = areaFromMap(business.areaInfoList.front());
        // An area without an id still counts when it has a charge: no id with charges of 150 is
        // deliverable, no id with charges of 0 is not.
        result.deliverable = !result.deliveryArea.id.isEmpty() || result.deliveryArea.deliveryCharges > 0;
        co_return result;
    }
    if (address.latitude.isEmpty() || address.longitude.isEmpty())
        co_return AddressSelectionResult::notDeliverable();
    const double lat = coordinateOrZero(address.latitude);
    const double lng = coordinateOrZero(address.longitude);
    // Unreadable coordinates have become 0 by now, so the pair 0, 0 is treated as no location. A
    // single zero passes: 0, 36.8 goes on to the distance check.
    if (lat == 0 && lng == 0)
        co_return AddressSelectionResult::notDeliverable();
    // Copied before the move below, since the id is needed for the lookup once `business` has been
    // moved from.
    const QString businessId = business.id;
    std::vector<Business> one{std::move(business)};
    DistanceCalculatorUsingMath calculator;
    auto filtering = calculator.filterBusinessWithinRadius(std::move(one), lat, lng);
    const DistanceFilterResult filtered = co_await std::move(filtering);
    AddressSelectionResult result;
    const auto it = filtered.distanceWiseBusinessMap.find(businessId);
    if (it != filtered.distanceWiseBusinessMap.end())
        result.deliveryArea = areaFromMap(*it);
    // Unlike with standard charges, a charge alone is not enough here: the filter must have kept
    // the business and its area must have an id.
    result.deliverable = !filtered.allBusinesses.empty() && !result.deliveryArea.id.isEmpty();
    co_return result;
}

QCoro::Task<DistanceFilterResult> AddressSelectionService::filterBusinessesWithinRadius(std::vector<Business> businesses,
                                                                                        double latitude, double longitude)
{
    DistanceCalculatorUsingMath calculator;
    return calculator.filterBusinessWithinRadius(std::move(businesses), latitude, longitude);
}

QCoro::Task<QString> AddressSelectionService::deliveryLabelFor(Business business, double latitude, double longitude)
{
    // A label that can be worked out without a lookup ends the call here. Otherwise the distance
    // filter runs and the matched area's name is used, or an empty string when the business has no
    // match.
    if (const auto own = BusinessOperations::deliveryLabelWithoutLookup(business, latitude, longitude))
        co_return *own;
    const QString businessId = business.id;
    std::vector<Business> one{std::move(business)};
    DistanceCalculatorUsingMath calculator;
    auto filtering = calculator.filterBusinessWithinRadius(std::move(one), latitude, longitude);
    const DistanceFilterResult filtered = co_await std::move(filtering);
    const auto it = filtered.distanceWiseBusinessMap.find(businessId);
    if (it == filtered.distanceWiseBusinessMap.end())
        co_return QString();
    co_return areaFromMap(*it).name;
}

ShippingAddress AddressSelectionService::shippingAddressFromPickResult(const ShippingAddress& current, const PickResult& pick,
                                                                       bool asNewAddress)
{
    ShippingAddress out = ShippingAddress::empty();
    const User user = Session::userLoginInState().value() ? Session::getLoggedInUser() : User{};
    // A fresh temporary id is given just for a new address of a signed-in user with an id. In
    // other cases, including a new address while signed out, the current id and link are kept, so
    // the result stands for the same address.
    if (asNewAddress && Session::userLoginInState().value() && !user.id.isEmpty()) {
        out.id = AppUtils::newLocalTempKey();
        out.linkedWithId = user.id;
    } else {
        out.id = current.id;
        out.linkedWithId = current.linkedWithId;
    }
    // The current coordinates are not carried over: without a picked location, latitude and
    // longitude stay as ShippingAddress::empty() sets them.
    if (pick.location) {
        out.latitude = MapsIntegrationClient::numberText(pick.location->latitude);
        out.longitude = MapsIntegrationClient::numberText(pick.location->longitude);
    }
    out.address = AppUtils::cleanAddressString(pick.formattedAddress);
    const CityAndCountry place = AppUtils::getCityAndCountry(pick.addressComponents);
    out.city = place.city;
    out.country = place.country;
    out.fullName = current.fullName;
    out.contactNo = current.contactNo;
    out.label = current.label;
    out.deliveryInstruction = current.deliveryInstruction;
    return out;
}

std::optional<ShippingAddress>
AddressSelectionService::resolveLastSelectedFromServer(const std::vector<ShippingAddress>& addresses)
{
    // No request is made: the id comes from the session's user record. It is trimmed, but the
    // list's ids are compared as they stand, case included.
    const QString wanted = Session::getLoggedInUser().lastSelectedShippingAddressId.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const ShippingAddress& a : addresses)
        if (a.id == wanted)
            return a;
    return std::nullopt;
}

namespace address_selection_detail {

// The match is exact: "ok", a missing field or a status that is not a string all count as not OK.
bool statusOk(const boost::json::object& payload)
{
    const auto* status = payload.if_contains("status");
    return status && status->is_string() && status->as_string() == "OK";
}

// The reverse-geocoding reply for a point: the geographic proxy's, or, when it gives none or
// not "OK", the maps integration's data object; an error of that second call is ignored and the
// proxy's answer stands.
QCoro::Task<std::optional<boost::json::object>> reverseGeocodePayload(double lat, double lng)
{
    auto geocoding = BackendGeoHttp::getGooglePayload(BackendGeoHttp::reverseGeocodeUri(lat, lng));
    std::optional<boost::json::object> payload = co_await std::move(geocoding);
    if (payload && statusOk(*payload))
        co_return payload;
    try {
        auto fallback = IntegrationsApi::reverseGeocode(lat, lng);
        const IntegrationsApi::Result response = co_await std::move(fallback);
        // The first answer is replaced just when this call yields a data object, whose status is
        // not tested here; the caller therefore runs statusOk on what it gets.
        if (std::optional<boost::json::object> data = IntegrationsApi::payload(response))
            payload = std::move(data);
    } catch (const std::exception&) {
    }
    co_return payload;
}

} // namespace address_selection_detail

QCoro::Task<std::optional<PickResult>> AddressSelectionService::pickResultFromAddressResult(AddressResult result)
{
    using address_selection_detail::statusOk;
    std::optional<PickResult> none;
    const QString placeId = result.placeId.value_or(QString()).trimmed();
    if (!placeId.isEmpty()) {
        auto details = BackendGeoHttp::getGooglePayload(BackendGeoHttp::placeDetailsUri(placeId));
        const std::optional<boost::json::object> payload = co_await std::move(details);
        if (payload && statusOk(*payload)) {
            const auto* place = payload->if_contains("result");
            if (place && place->is_object()) {
                // Once the details hold a result object, their outcome is final and the
                // coordinates are not tried.
                std::optional<PickResult> pick = PickResult::fromPlaceDetailResult(place->as_object());
                co_return pick;
            }
        }
    }
    // Reached without a place id or with unusable details. Both coordinates are needed from here
    // on, and one missing gives no pick.
    if (!result.latitude || !result.longitude)
        co_return none;
    const double lat = *result.latitude;
    const double lng = *result.longitude;
    auto geocoding = address_selection_detail::reverseGeocodePayload(lat, lng);
    const std::optional<boost::json::object> payload = co_await std::move(geocoding);
    if (payload && statusOk(*payload)) {
        // An answer said to be OK that does not hold a list of results, or whose first result is
        // not a map, is a broken answer, not "nothing found": the lookup fails.
        const auto* results = payload->if_contains("results");
        if (!results || !results->is_array())
            throw std::runtime_error("the geocoding answer's results are not a list");
        if (!results->as_array().empty()) {
            if (!results->as_array().front().is_object())
                throw std::runtime_error("the geocoding answer's first result is not a map");
            std::optional<PickResult> pick = PickResult::fromGeocodingResult(results->as_array().front().as_object());
            co_return pick;
        }
    }
    // Nothing was found, or the answer was not OK, so the point itself becomes the pick. Without
    // address text the coordinates serve as the address: 1.5 and 36.8 give "1.500000, 36.800000".
    PickResult pick;
    pick.location = GeoCoordinates{lat, lng};
    pick.formattedAddress = result.address.value_or(QString()).trimmed();
    if (pick.formattedAddress.isEmpty())
        pick.formattedAddress = QString::number(lat, 'f', 6) + QStringLiteral(", ") + QString::number(lng, 'f', 6);
    std::optional<PickResult> out(std::move(pick));
    co_return out;
}
