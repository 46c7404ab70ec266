// AddressSelectionService: keeps the signed-in customer's last chosen delivery address in step
// with the server. (The delivery checks and place conversions join it with the address screens.)
#pragma once

#include "app/models/shipping_address.h"

#include <qcoro/qcorotask.h>

class AddressSelectionService {
public:
    static AddressSelectionService& instance();

    // With a user signed in who has an id, and an address with an id: the stored user's
    // `lastSelectedShippingAddressId` becomes the address id and is saved under "LoggedInUser",
    // then {"lastSelectedShippingAddressId": id} is sent as a user update without the loader.
    // A failure of the update is printed and goes no further; the local save stands.
    QCoro::Task<void> syncLastSelectedAddressToServer(ShippingAddress address);

private:
    AddressSelectionService() = default;
};
