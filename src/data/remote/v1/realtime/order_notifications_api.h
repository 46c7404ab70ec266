// Deletes one stored realtime order notification of a business (dismissed on the notifications
// screen or consumed by the realtime listeners).
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class OrderNotificationsApi {
public:
    // One shared door holding no state of its own, like the other area classes reached without a binding.
    static OrderNotificationsApi& instance();
    // The order number goes into the query only when it is not blank. An id that cannot be a
    // path segment fails before anything is sent.
    QCoro::Task<remote::ApiResult<remote::NoPayload>> remove(QString businessId, QString notificationId,
                                                             QString orderNo = QString());
};
