// The delivery addresses of the customer a customer form edits. A saved customer's address is
// saved at once and the list read again from the server; a new customer's addresses wait in a
// pending list and are created right after the customer. Walk-in customers have none.
#pragma once

#include "app/models/customer_info.h"
#include "app/models/order_parties.h"
#include "app/models/shipping_address.h"
#include "framework/life_token.h"
#include "framework/rx.h"

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class CustomerShippingAddresses {
public:
    // Keeps an address the form checked: saved for a saved customer, pending for a new one.
    // Answers what was kept, or nothing once a toast has said why (the form then stays open).
    using Keep = std::function<QCoro::Task<std::optional<ShippingAddress>>(ShippingAddress edited)>;
    // Opens the address form for `receiver` over `prepared`, whose Save hands the address to
    // `keep`; answers the kept address, or nothing when the form was closed without one.
    using OpenForm =
        std::function<QCoro::Task<std::optional<ShippingAddress>>(ReceiverInfo receiver, ShippingAddress prepared, Keep keep)>;

    CustomerShippingAddresses(fw::LifeToken life, OpenForm openForm);

    fw::Rx<std::vector<ShippingAddress>> saved;   // newest first
    fw::Rx<std::vector<ShippingAddress>> pending; // in the order entered
    fw::Rx<bool> isLoading{false};

    // The saved list for a record with an id (then any address still waiting to be created for
    // it), the pending list otherwise.
    std::vector<ShippingAddress> forDisplay(const CustomerInfo& record) const;
    // Reads the customer's addresses; a reply for a customer the form no longer shows is dropped.
    QCoro::Task<void> fetch(QString customerId);
    // Empties both lists (another record is in the form); a load still running is forgotten.
    void clear();
    // Opens the form to add an address (no `existing`) or update one; its Save saves it (a saved
    // customer) or keeps it pending (a new one), and a refusal leaves the form open with what was
    // typed. `receiver` names whose address it is.
    QCoro::Task<void> open(CustomerInfo record, ReceiverInfo receiver, std::optional<ShippingAddress> existing);
    // Creates the pending addresses for the customer just created, in order. Stops at the first
    // failure with its message shown; that address and the ones after it stay pending, so the
    // next save of the (now existing) customer sends them again. Answers whether all were saved.
    QCoro::Task<bool> persistPending(QString customerId);

private:
    // Answers the address as kept, or nothing after the refusal's toast.
    QCoro::Task<std::optional<ShippingAddress>> apply(ShippingAddress address, QString recordId, bool update);
    void upsertPending(ShippingAddress address, bool update);

    fw::LifeToken m_life;
    OpenForm m_openForm;
    QString m_loadedFor; // the customer whose addresses `saved` holds or is loading
    quint64 m_load = 0;  // numbers the loads, so a late reply of an older one is dropped
};
