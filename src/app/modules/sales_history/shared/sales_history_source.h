// Where a sales history's orders come from: the business's delivered and refunded orders of a
// window, newest first.
#pragma once

#include "app/models/order.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <unordered_set>
#include <vector>

#include <qcoro/qcorotask.h>

// Whose sales: nobody's in particular (the whole business), a cashier's or an order taker's.
struct SalesStaffFilter {
    QString salesPersonId;      // the orders this cashier sold
    QString orderTakerPersonId; // the orders this order taker took (or sold)
};

class SalesHistorySource {
public:
    virtual ~SalesHistorySource() = default;
    struct Load {
        std::vector<Order> orders;
        bool truncated = false; // the cap was reached with more orders left
        QString error;          // empty when the orders were read
    };
    // An empty filter: every order the signed-in user may see.
    virtual QCoro::Task<Load> delivered(QString businessId, QDateTime from, QDateTime to, SalesStaffFilter staff) = 0;
};

// Takes a listing's delivered and refunded orders once each, the first one read winning: an order
// is already taken when its number (above 0) was seen, or its till order id or its own id was
// seen as either of the two. The same sale can come back under both ids.
class FinishedOrderCollector {
public:
    bool offer(const Order& order);

private:
    std::unordered_set<int64_t> m_serials;
    std::unordered_set<QString> m_ids;
};

class RestSalesHistorySource final : public SalesHistorySource {
public:
    QCoro::Task<Load> delivered(QString businessId, QDateTime from, QDateTime to, SalesStaffFilter staff) override;
};
