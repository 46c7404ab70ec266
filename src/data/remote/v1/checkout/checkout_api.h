// The composite checkout context: in one request, the users and the customer's order account
// that an order placement or status change needs.
#pragma once

#include "app/base/json/json_map.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QStringList>

#include <vector>

#include <qcoro/qcorotask.h>

struct CheckoutPayload {
    // The data as a map. Every user map in it ("SuperAdminUser", "ReceiverUser", "LinkedUsers")
    // is kept without its "pinCode": a composite read never hands a PIN on, so none is stored.
    static jsonio::JsonMap decodeRoot(const jsonio::Value& data);
    static jsonio::JsonMap readSuperAdminUser(const jsonio::JsonMap& composite);
    static jsonio::JsonMap readReceiverUser(const jsonio::JsonMap& composite);
    static jsonio::JsonMap readCustomerOrders(const jsonio::JsonMap& composite);
    static std::vector<jsonio::JsonMap> readLinkedUsers(const jsonio::JsonMap& composite);
};

class CheckoutApi {
public:
    // GET "checkout/context" with the query as given and "includeInventory" "false".
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> getCheckoutData(jsonio::JsonMap query,
                                                                           remote::CancelToken cancel = {});
    // GET "checkout/workflow-users"; "roles" joined with "," when given.
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> getOrderWorkflowUsers(jsonio::JsonMap query, QStringList roles = {},
                                                                                 remote::CancelToken cancel = {});
};
