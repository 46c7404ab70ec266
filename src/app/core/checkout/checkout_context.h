// The composite checkout context of a customer's order, read in one request before the order is
// placed: the platform's super administrator, the business's linked staff and the customer's
// running order account with the business.
//
// CheckoutContextReader keeps one read in flight per screen: a newer read cancels the older one
// ("superseded"), and an older reply that still arrives is dropped, so a placement never goes on
// from an answer that belongs to an earlier attempt.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/customer_orders.h"
#include "app/models/user.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct Order;

struct CheckoutContext {
    User superAdmin = User::empty();                         // blank when the answer has none
    std::vector<User> linkedUsers;                           // in the answer's order
    CustomerOrders customerOrders = CustomerOrders::empty(); // empty without an account with the business

    // The query for `order`: "businessId" its sender, "superAdminDocId" and "receiverOwnerId"
    // empty, "customerOrdersId" its receiver, "_" and its sender.
    static jsonio::JsonMap queryFor(const Order& order);
    // The parts of a composite answer; a part that is missing or not readable is left blank.
    static CheckoutContext read(const jsonio::JsonMap& composite);
};

class CheckoutContextReader {
public:
    CheckoutContextReader() = default;
    CheckoutContextReader(const CheckoutContextReader&) = delete;
    CheckoutContextReader& operator=(const CheckoutContextReader&) = delete;
    ~CheckoutContextReader();

    // The context of `order`; nothing when a newer read began meanwhile (this one is dropped).
    QCoro::Task<std::optional<remote::ApiResult<CheckoutContext>>> fetch(Order order);
    // Cancels the read in flight, if any.
    void cancel(const QString& reason);

private:
    uint64_t m_requestId = 0;
    std::optional<remote::CancelToken> m_cancel;
};
