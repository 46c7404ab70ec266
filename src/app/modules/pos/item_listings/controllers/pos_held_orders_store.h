// The server's held orders through the order-workflow API: one copy per hold id, listed per
// business.
#pragma once

#include "app/modules/pos/item_listings/controllers/pos_screen_ports.h"

class RestPosHeldOrdersStore final : public PosHeldOrdersStore {
public:
    QCoro::Task<std::optional<QString>> upsert(QString holdId, Order order) override;
    QCoro::Task<std::optional<QString>> remove(QString holdId) override;
    QCoro::Task<Listing> list(QString businessId) override;
    QCoro::Task<std::optional<Order>> load(QString holdId, QString senderId) override;
};
