// The pickers the order panel opens: restaurant table, customer, delivery address and promo
// code. Their screens belong to other parts of the program; the panel only needs what each
// picker answers, so it reaches them through this port (nothing while a picker is closed
// without a choice).
#pragma once

#include "app/models/customer_info.h"
#include "app/models/order_parties.h"
#include "app/models/promo_code.h"
#include "app/models/restaurant_table.h"
#include "app/models/shipping_address.h"

#include <QtCore/QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

struct PosTablePick {
    RestaurantTable table;
    std::optional<int64_t> tableGuestCount; // as the picker's answer gave it, when a whole number
    std::optional<QStringList> restaurantTableIds;
};

class PosOrderPanelPickers {
public:
    virtual ~PosOrderPanelPickers() = default;
    // The tables bound to this order (its table, its held copy's binding) stay selectable.
    virtual QCoro::Task<std::optional<PosTablePick>> pickTable(QString boundTableId, QString holdBindingId) = 0;
    virtual QCoro::Task<std::optional<CustomerInfo>> pickCustomer() = 0;
    // The form saves the address for the receiver and answers with the saved address.
    virtual QCoro::Task<std::optional<ShippingAddress>> pickShippingAddress(ReceiverInfo receiver, ShippingAddress address) = 0;
    virtual QCoro::Task<std::optional<PromoCode>> pickPromo() = 0;
};
