// The loyalty area: the platform's loyalty template, a business's loyalty settings, one customer's wallet alone or together with
// the settings, the search of the business's customers' wallets, and one customer's detail and
// point movements. Replies are handed on as maps and pages of maps; the loyalty records read them.
#pragma once

#include "app/base/json/json_map.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class LoyaltyApi {
public:
    using MapResult = QCoro::Task<remote::ApiResult<jsonio::JsonMap>>;

    // An empty business id fails at once with "BUSINESS_ID_REQUIRED".
    static MapResult getBusinessSettings(QString businessId);
    static MapResult getContext(QString businessId, QString customerId);
    static MapResult getWallet(QString businessId, QString customerId);
    // Writes the business's settings (the body as the settings screen builds it) and answers
    // them as stored. An empty business id fails at once with "BUSINESS_ID_REQUIRED".
    static MapResult updateBusinessSettings(QString businessId, jsonio::JsonMap settings);
    // The platform's template that businesses without settings of their own start from.
    static MapResult getGlobalSettings();
    // Writes the template, under the loader overlay, and answers it as stored.
    static MapResult updateGlobalSettings(jsonio::JsonMap settings);

    using PageResult = QCoro::Task<remote::ApiResult<remote::PaginatedList<jsonio::JsonMap>>>;
    // A blank business id fails at once with "BUSINESS_ID_REQUIRED". Page below 1 is sent as 1,
    // a page size below 1 as 10; the search only when it is not blank.
    static PageResult searchCustomerWallets(QString businessId, remote::CancelToken cancel, int pageSize, int page,
                                            QString search);
    // A blank business or customer id fails at once with "VALIDATION_ERROR".
    static MapResult getCustomerDetail(QString businessId, QString customerId);
    static PageResult listCustomerTransactions(QString businessId, QString customerId, int pageSize, int page,
                                               QString search = {}, std::optional<remote::CancelToken> cancel = {});
};
