/*
 * Sends one-time-code and map requests through V1ApiClient and unwraps their replies. Each request
 * method packs its arguments into a JSON object, which serves as the body of a post or the query
 * of a get. The methods answer the raw result, and payload then extracts the useful object from
 * it.
 */
#include "data/remote/v1/integrations/integrations_api.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/v1_api_client.h"

#include <QtCore/QLocale>

#include <boost/json.hpp>

namespace integrations_detail {

// A coordinate in its shortest round-trip text ("24.86", not "24.859999999999999").
boost::json::string coordinateText(double value)
{
    // The shortest form has just enough digits to read back as the same double. QString::number
    // ignores the user's locale, so the decimal separator is a dot everywhere.
    return jsonio::str(QString::number(value, 'g', QLocale::FloatingPointShortest));
}

} // namespace integrations_detail

QCoro::Task<IntegrationsApi::Result> IntegrationsApi::sendOtp(QString appName, bool otpRequired, QString phoneNumber,
                                                              QString role)
{
    boost::json::object body{
        {"phoneNumber", jsonio::str(phoneNumber)}, {"role", jsonio::str(role)}, {"otpRequired", otpRequired}};
    // A blank app name leaves the key out. The name is the only text trimmed here; phone number
    // and role go out as given.
    if (const QString name = appName.trimmed(); !name.isEmpty())
        body["appName"] = jsonio::str(name);
    return V1ApiClient::post(QStringLiteral("integrations/sms/otp/send"), std::move(body));
}

QCoro::Task<IntegrationsApi::Result> IntegrationsApi::verifyOtp(QString otp, QString sessionId)
{
    boost::json::object body{{"sessionId", jsonio::str(sessionId)}, {"otp", jsonio::str(otp)}};
    return V1ApiClient::post(QStringLiteral("integrations/sms/otp/verify"), std::move(body));
}

// Origin comes before destination and latitude before longitude. All four are plain doubles, so a
// swapped pair compiles and asks for a different route.
QCoro::Task<IntegrationsApi::Result> IntegrationsApi::directions(double originLat, double originLng, double destLat,
                                                                 double destLng)
{
    boost::json::object query{{"originLat", integrations_detail::coordinateText(originLat)},
                              {"originLng", integrations_detail::coordinateText(originLng)},
                              {"destLat", integrations_detail::coordinateText(destLat)},
                              {"destLng", integrations_detail::coordinateText(destLng)},
                              {"mode", "driving"}};
    return V1ApiClient::get(QStringLiteral("integrations/maps/directions"), std::move(query));
}

QCoro::Task<IntegrationsApi::Result> IntegrationsApi::geocodeAddress(QString address)
{
    boost::json::object query{{"address", jsonio::str(address)}};
    return V1ApiClient::get(QStringLiteral("integrations/maps/geocode"), std::move(query));
}

QCoro::Task<IntegrationsApi::Result> IntegrationsApi::reverseGeocode(double latitude, double longitude)
{
    // The keys here are the bare "lat" and "lng", without the prefixes that the directions and
    // static map queries use.
    boost::json::object query{{"lat", integrations_detail::coordinateText(latitude)},
                              {"lng", integrations_detail::coordinateText(longitude)}};
    return V1ApiClient::get(QStringLiteral("integrations/maps/reverse-geocode"), std::move(query));
}

QCoro::Task<IntegrationsApi::Result> IntegrationsApi::staticMapUrl(double centerLat, double centerLng, double markerLat,
                                                                   double markerLng, int zoom)
{
    // Centre and marker are sent separately, so the marker may sit away from the middle of the
    // picture. The size is fixed at 600 by 180, and zoom goes out as a number while the
    // coordinates go as text.
    boost::json::object query{{"centerLat", integrations_detail::coordinateText(centerLat)},
                              {"centerLng", integrations_detail::coordinateText(centerLng)},
                              {"zoom", zoom},
                              {"width", 600},
                              {"height", 180},
                              {"markerLat", integrations_detail::coordinateText(markerLat)},
                              {"markerLng", integrations_detail::coordinateText(markerLng)}};
    return V1ApiClient::get(QStringLiteral("integrations/maps/static-map"), std::move(query));
}

std::optional<boost::json::object> IntegrationsApi::payload(const Result& result)
{
    if (result.isFailure())
        return std::nullopt;
    // A success without data counts as an empty object, so the caller gets an empty map and not
    // nullopt. inner points into this local copy, which is why the result is returned by value.
    const boost::json::object data = result.data().value_or(boost::json::object());
    const auto* inner = data.if_contains("data");
    // {"a": 1} has no "data" key and comes back whole, while {"data": {"a": 1}} gives {"a": 1}.
    if (!inner)
        return data;
    if (const auto* map = inner->if_object())
        return *map;
    // "data" is present but is not an object, as in {"data": [1]} or {"data": null}; the caller
    // sees the same nullopt as for a failed call.
    return std::nullopt;
}
