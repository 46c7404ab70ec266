// The integrations the back end runs for the program: one-time passwords by SMS and the maps
// services. Each call is one request on the plain client; a failure is a failed result (never a
// throw), and no provider credentials travel with any of them.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <optional>

#include <qcoro/qcorotask.h>

class IntegrationsApi {
public:
    using Result = remote::ApiResult<boost::json::object>;

    // POST "integrations/sms/otp/send"; "appName" only when not blank.
    static QCoro::Task<Result> sendOtp(QString appName, bool otpRequired, QString phoneNumber, QString role);
    // POST "integrations/sms/otp/verify".
    static QCoro::Task<Result> verifyOtp(QString otp, QString sessionId);
    // GET "integrations/maps/directions", driving.
    static QCoro::Task<Result> directions(double originLat, double originLng, double destLat, double destLng);
    // GET "integrations/maps/geocode".
    static QCoro::Task<Result> geocodeAddress(QString address);
    // GET "integrations/maps/reverse-geocode".
    static QCoro::Task<Result> reverseGeocode(double latitude, double longitude);
    // GET "integrations/maps/static-map", always a 600 × 180 picture.
    static QCoro::Task<Result> staticMapUrl(double centerLat, double centerLng, double markerLat, double markerLng, int zoom);

    // What a caller reads from a success: the reply's data when it is an object (or the result's
    // data itself when it holds no "data" key); nothing after a failure.
    static std::optional<boost::json::object> payload(const Result& result);
};
