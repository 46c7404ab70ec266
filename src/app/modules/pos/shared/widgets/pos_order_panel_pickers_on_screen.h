// The till's pickers on the window: table, customer, delivery address and promo code, each the
// picker of its own feature.
#pragma once

#include "app/modules/pos/item_listings/controllers/pos_order_panel_pickers.h"

class PosOrderPanelPickersOnScreen : public PosOrderPanelPickers {
public:
    QCoro::Task<std::optional<PosTablePick>> pickTable(QString boundTableId, QString holdBindingId) override;
    QCoro::Task<std::optional<CustomerInfo>> pickCustomer() override;
    QCoro::Task<std::optional<ShippingAddress>> pickShippingAddress(ReceiverInfo receiver, ShippingAddress address) override;
    QCoro::Task<std::optional<PromoCode>> pickPromo() override;
};
