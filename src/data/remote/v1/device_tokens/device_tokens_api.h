// Registers the device's push-message token after sign-in and signs the device out at sign-out.
// A reply counts as a success only when its data says "success": true.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class DeviceTokensApi {
public:
    // `body` is sent unchanged: {"userId", "deviceId", "token", "platform", "deviceLabel"}.
    using Result = remote::ApiResult<boost::json::object>;

    QCoro::Task<Result> registerDeviceToken(boost::json::object body);
    QCoro::Task<Result> logoutDevice(QString userId, QString deviceId);

    // A reply whose data does not say "success": true fails with code "400" and message
    // "failed"; the data it carried is kept as the error's details.
    static Result acknowledged(const Result& result);
};
