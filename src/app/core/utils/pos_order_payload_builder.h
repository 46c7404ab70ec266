// The parts of a point-of-sale order request built from the app's order record: the lines, the
// totals, the payment, the source, the customer stub, the loyalty part, the back-end status, the
// workflow mirror fields and the cart validation lines. Pure functions of the order, apart from
// the source, which names this program and this machine.
//
// A product with several chosen variants is sold as one line per variant at that variant's own
// price (Small 2 × 200 and Large 3 × 400 are two lines, 1,600 in all), so neither the price nor
// the stock taken is that of the first variant. What has been paid is 0 while the payment is
// still pending.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/pos_cart.h"
#include "app/models/pos_order.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

struct Order;
struct Product;

class PosOrderPayloadBuilder {
public:
    static std::vector<PosOrderLine> buildOrderLines(const Order& order);
    static PosOrderTotals buildTotals(const Order& order);
    static PosPayment buildPayment(const Order& order);
    // The device is this machine's operating system and the version is the running program's;
    // the cashier is whoever is signed in, though the server names the actor from the token.
    static PosOrderSource buildSource();
    // Nothing, and "Customer id is required. Please select a customer from the list." in `error`,
    // when the receiver has no id: the sale is not placed.
    static std::optional<PosCustomerStub> buildCustomerStub(const Order& order, QString* error = nullptr);
    static std::optional<jsonio::JsonMap> buildLoyaltyPayload(const Order& order);
    static QString v1PlaceOrderStatus(const QString& workflowStatus);
    static jsonio::JsonMap workflowMirrorFields(const Order& order);
    static std::vector<PosCartLine> buildCartValidationLines(const Order& order);

    static bool isSplit(const Order& order);
};
