// The few back-end calls the session helpers make, sent through the typed client (failures are
// values). Kept narrow until the device-token, collection and integration areas have their own
// classes; the users calls (businesses, update, session bootstrap) are UsersApi's.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace session_backend {

// POST "device-tokens/logout" with {"userId", "deviceId"} ("device_tokens.logout", loader).
QCoro::Task<remote::ApiResult<bool>> logoutDevice(QString userId, QString deviceId);
// PATCH of the "user_sessions" document of the user on the collection interface.
QCoro::Task<remote::ApiResult<bool>> patchUserSession(QString userId, boost::json::object fields);
// GET of the "user_sessions" document: its "data" object when it exists, else nothing.
QCoro::Task<remote::ApiResult<std::optional<boost::json::object>>> getUserSession(QString userId);

} // namespace session_backend
