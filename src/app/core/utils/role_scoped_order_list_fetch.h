// Orders of a business read for one person's work: the board, the role dashboards and the role
// reports (rider, packaging, preparing) read them the same way and parse the same reply.
#pragma once

#include "app/models/order.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class RoleScopedOrderListFetch {
public:
    // The orders of a reply's "Orders" list, in reply order. No "Orders", or null, is no order; an
    // element that is not a map or does not read as an order is left out. A value that is neither
    // null nor a list is refused (std::runtime_error).
    static std::vector<Order> parseOrdersPayload(const jsonio::JsonMap& data);
    static std::vector<Order> parseListOrdersResult(const remote::ApiResult<jsonio::JsonMap>& result);

    struct Fetched {
        std::vector<Order> orders;
        std::optional<QString> failure; // the user's text of a refused or failed page
        bool truncated = false;         // the page cap was reached before the last page
    };
    static constexpr int kPageLimit = 100;
    static constexpr int kMaxPages = 50;

    // The orders created from 00:00 of `from` to the end of `to` (business days) for the given
    // preparing, packaging, delivery, sales or order-taking person (empty: not narrowed), every
    // page of them. `dataModeTag` is "copy" or "actual".
    static QCoro::Task<Fetched> fetchSummaryOrders(QString businessId, QDate from, QDate to, QString dataModeTag,
                                                   QString preparingPersonId = {}, QString packagingPersonId = {},
                                                   QString deliveryPersonId = {}, QString salesPersonId = {},
                                                   QString orderTakerPersonId = {});
};
