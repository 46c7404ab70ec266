// The loyalty reads of the point of sale: a business's loyalty settings, and one customer's wallet
// alone or together with the settings. Replies are handed on as maps; the loyalty rules read them.
#pragma once

#include "app/base/json/json_map.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class LoyaltyApi {
public:
    using MapResult = QCoro::Task<remote::ApiResult<jsonio::JsonMap>>;

    // An empty business id fails at once with "BUSINESS_ID_REQUIRED".
    static MapResult getBusinessSettings(QString businessId);
    static MapResult getContext(QString businessId, QString customerId);
    static MapResult getWallet(QString businessId, QString customerId);
};
