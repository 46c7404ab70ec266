// Registers the device's push-message token after sign-in and signs the device out at sign-out.
// Both calls answer in the older ServerResponse form their callers read.
#pragma once

#include "data/remote/base_client/request_attr.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class DeviceTokensApi {
public:
    // `body` is sent unchanged: {"userId", "deviceId", "token", "platform", "deviceLabel"}.
    QCoro::Task<ServerResponse> registerDeviceToken(boost::json::object body);
    QCoro::Task<ServerResponse> logoutDevice(QString userId, QString deviceId);

    // The legacy response of a typed result: success only when the reply's data says
    // "success": true.
    static ServerResponse toServerResponse(const remote::ApiResult<boost::json::object>& result);
};
