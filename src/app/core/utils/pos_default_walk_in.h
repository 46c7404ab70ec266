// Puts the business's walk-in counter customer on a new point-of-sale order whose receiver is
// still empty, so the cashier can sell at once and pick a real customer only when there is one.
//
// The customer search is asynchronous: a customer the cashier picks while it runs wins, and the
// answer is dropped when the screen that asked has closed.
#pragma once

#include "app/models/customer_info.h"
#include "framework/life_token.h"
#include "framework/rx.h"

#include <optional>

#include <qcoro/qcorotask.h>

struct ReceiverInfo;

class PosCustomerReceiverUtil {
public:
    // The one way a chosen customer becomes the order's receiver: the name as it is, phone and
    // image trimmed, and the id only when the customer has one.
    static void applyCustomerToReceiver(ReceiverInfo& receiver, const CustomerInfo& customer);
};

class PosDefaultWalkInBootstrap {
public:
    // The checkout screens: fills the screen's selected customer and the receiver.
    static QCoro::Task<> ensureSelectedIfReceiverEmpty(fw::Rx<CustomerInfo>& selectedCustomer, fw::LifeToken screen);
    // The mobile catalogue: fills the receiver of an order that has no number yet.
    static QCoro::Task<> applyWalkInToCurrentOrderIfNeeded(fw::LifeToken screen);
    // A sale taken up again (kept across another screen, or resumed) knows its receiver by id
    // only: when that is the business's walk-in customer, the selected customer gets its record
    // back, so the screen treats it as the walk-in (no points of its own) and not as a stranger.
    static QCoro::Task<> recogniseWalkInReceiver(fw::Rx<CustomerInfo>& selectedCustomer, fw::LifeToken screen);

    // The business's default walk-in customer, else its first walk-in customer by name; nothing
    // when neither exists or the search fails. The second search is not sent once the asking
    // screen has closed or the session no longer has that business (a sign-out clears it before
    // the screen closes).
    static QCoro::Task<std::optional<CustomerInfo>> fetchDefaultOrWalkInCustomer(QString businessId,
                                                                                 std::optional<fw::LifeToken> screen = std::nullopt);
};
