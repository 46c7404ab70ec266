// Where the customer's orders come from: the back end's orders of one receiver, a page at a time
// after a cursor.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

class MyOrdersSource {
public:
    virtual ~MyOrdersSource() = default;
    struct Page {
        std::vector<Order> orders; // in the order of the reply
        bool hasMore = false;
        QString error; // empty when the page was read
    };
    static constexpr int kPageSize = 20;
    // The page after the order `cursor` (empty: the first page) of `receiverId`'s orders.
    virtual QCoro::Task<Page> page(QString receiverId, QString cursor) = 0;
};

class RestMyOrdersSource final : public MyOrdersSource {
public:
    QCoro::Task<Page> page(QString receiverId, QString cursor) override;
};
