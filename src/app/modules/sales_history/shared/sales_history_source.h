// Where a sales history's orders come from: the business's delivered and refunded orders of a
// window, newest first.
#pragma once

#include "app/models/order.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

class SalesHistorySource {
public:
    virtual ~SalesHistorySource() = default;
    struct Load {
        std::vector<Order> orders;
        bool truncated = false; // the cap was reached with more orders left
        QString error;          // empty when the orders were read
    };
    // `salesPersonId` empty: every order the signed-in user may see.
    virtual QCoro::Task<Load> delivered(QString businessId, QDateTime from, QDateTime to, QString salesPersonId) = 0;
};

class RestSalesHistorySource final : public SalesHistorySource {
public:
    QCoro::Task<Load> delivered(QString businessId, QDateTime from, QDateTime to, QString salesPersonId) override;
};
