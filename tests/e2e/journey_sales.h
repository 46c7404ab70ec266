// The sale the journeys place through the program's REST core, as the till sends it.
#pragma once

#include "data/remote/v1/pos/pos_order_api.h"

#include <QtCore/QDateTime>

namespace journey {

// The demo restaurant's tax on `amount` paid by `method`: 16 % in cash, 5 % by card or bank
// transfer, rounded half up to a whole unit as the till rounds it.
inline int64_t demoTax(int64_t amount, const QString& method)
{
    const bool card = method == QLatin1String("CREDIT_CARD") || method == QLatin1String("BANK_TRANSFER");
    return (amount * (card ? 5 : 16) + 50) / 100;
}

// `qty` Classic Beef Burgers of the demo restaurant at 650 with its tax, paid in full by `method`,
// under the idempotency key `key`.
inline PosPlaceOrder burgerSale(const QString& key, int qty, const QString& method = QStringLiteral("CASH"))
{
    PosPlaceOrder o;
    o.businessId = QStringLiteral("biz-demo-001");
    o.idempotencyKey = key;
    o.clientOrderId = key;
    o.status = QStringLiteral("confirmed");
    PosOrderLine line;
    line.productId = QStringLiteral("prd-001");
    line.name = QStringLiteral("Classic Beef Burger");
    line.qty = qty;
    line.sellingPrice = 650;
    line.lineTotal = 650 * qty;
    o.lines.push_back(line);
    const int64_t tax = demoTax(650 * qty, method);
    o.totals = PosOrderTotals{650 * qty, 0, 0, tax, 0, 650 * qty + tax, 650 * qty + tax, 0};
    o.payment = PosPayment{method, QStringLiteral("paid"), QString()};
    // The demo restaurant's own walk-in customer, the one its till sells to.
    o.customer = PosCustomerStub{QStringLiteral("walk-in-biz-demo-001"), QStringLiteral("Walk-in"), QString()};
    o.source = PosOrderSource{QStringLiteral("linux"), QString(), QStringLiteral("usr-owner-001"), QStringLiteral("0.1.0")};
    o.workflowState = QStringLiteral("ACCEPTED");
    o.placedAt = QDateTime::currentDateTimeUtc();
    return o;
}

} // namespace journey
