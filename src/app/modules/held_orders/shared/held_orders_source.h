// Where the held orders come from: the back end's order holds of a business.
#pragma once

#include "app/models/order.h"
#include "app/modules/held_orders/shared/held_orders_rest.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class HeldOrdersSource {
public:
    virtual ~HeldOrdersSource() = default;
    using Listing = held_orders::Listing;
    virtual QCoro::Task<Listing> list(QString businessId) = 0;
    // The full held order; none when it could not be read.
    virtual QCoro::Task<std::optional<Order>> load(QString holdId, QString businessId) = 0;
    // An error text when the hold was not deleted; empty when it was.
    virtual QCoro::Task<QString> remove(QString holdId, bool showLoading) = 0;
    // Frees the tables bound to the holds, one after another; failures are not reported.
    virtual QCoro::Task<void> releaseTables(std::vector<Order> orders) = 0;
};

class RestHeldOrdersSource final : public HeldOrdersSource {
public:
    QCoro::Task<Listing> list(QString businessId) override;
    QCoro::Task<std::optional<Order>> load(QString holdId, QString businessId) override;
    QCoro::Task<QString> remove(QString holdId, bool showLoading) override;
    QCoro::Task<void> releaseTables(std::vector<Order> orders) override;
};
