// The few back-end calls the session helpers make, sent through the typed client (failures are
// values). Kept narrow until the users, device-token and integration areas have their own classes.
#pragma once

#include "app/models/business.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace session_backend {

// GET "users/my-businesses" ("users.myBusinesses", no loader).
QCoro::Task<remote::ApiResult<std::vector<Business>>> myBusinesses();
// PUT "users/<id>" with the fields ("users.update"); the reply's user map.
QCoro::Task<remote::ApiResult<boost::json::object>> updateUser(boost::json::object fields, QString userId, bool showLoading);
// POST "device-tokens/logout" with {"userId", "deviceId"} ("device_tokens.logout", loader).
QCoro::Task<remote::ApiResult<bool>> logoutDevice(QString userId, QString deviceId);
// PATCH of the "user_sessions" document of the user on the collection interface.
QCoro::Task<remote::ApiResult<bool>> patchUserSession(QString userId, boost::json::object fields);
// GET of the "user_sessions" document: its "data" object when it exists, else nothing.
QCoro::Task<remote::ApiResult<std::optional<boost::json::object>>> getUserSession(QString userId);
// POST of a JSON body to an integrations path; the reply's whole body object.
QCoro::Task<remote::ApiResult<boost::json::object>> postIntegration(QString path, boost::json::object body);

} // namespace session_backend

struct User;

namespace session_backend {

struct BootstrapResult {
    std::shared_ptr<User> user;
    std::vector<Business> businesses;
    boost::json::value activeBusinessDays;
};
// POST "users/auth/session-bootstrap" (sign-in headers) with {"userId"} and proof of the session:
// the held refresh token in the body (sent without a bearer), else the held access token as the
// bearer; with neither it fails locally with "AUTH_SESSION_PROOF_REQUIRED". The tokens of a
// successful reply are stored as after a sign-in.
QCoro::Task<remote::ApiResult<BootstrapResult>> sessionBootstrap(QString userId);

} // namespace session_backend
