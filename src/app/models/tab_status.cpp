/*
 * Maps tab values to label keys and adds up the sales figures of a list of orders. The two label
 * functions complement each other: a value with a fixed text has no key, and a value with a key
 * has no fixed text. The totals are gathered in one pass over the orders and then laid out as an
 * ordered summary.
 */
#include "app/models/tab_status.h"

#include <QtCore/QHash>

QString tabLabelKey(const QString& value, bool asTopTab)
{
    static const QHash<QString, QString> keys{
        {"TAKE_AWAY", "textTakeAway"},
        {"IN_STORE", "textInStore"},
        {"PENDING", "textReceived"},
        {"ACCEPTED", "textAccepted"},
        {"ASSIGNED_TO_PREPARING", "textAssignedToPreparing"},
        {"PREPARING", "textPreparing"},
        {"PREPARING_COMPLETED", "textPreparingCompleted"},
        {"ASSIGNED_TO_PACKAGING", "textAssignedToPackaging"},
        {"PACKAGING", "textPackaging"},
        {"PACKAGING_COMPLETED", "textPackagingCompleted"},
        {"ASSIGNED_TO_DELIVERY_PERSON", "textAssignedToDeliveryPerson"},
        {"DELIVERED", "textDelivered"},
        {"REJECTED_BY_PREPARING", "textRejectedByPrepraring"},
        {"REJECTED_BY_PACKAGING", "textRejectedByPackaging"},
        {"REJECTED_BY_DELIVERY_PERSON", "textRejectedByDeliveryPerson"},
        {"REJECTED_BY_ADMIN", "textRejectedByAdmin"},
        {"REFUNDED", "textRefunded"},
    };
    // Handled outside the table because its key depends on `asTopTab`.
    if (value == QLatin1String("HOME_DELIVERY"))
        return asTopTab ? QStringLiteral("textHomeDelivery") : QStringLiteral("textInDelivery");
    // An unlisted value gives an empty string, the default of QHash::value.
    return keys.value(value);
}

QString fixedTabLabel(const QString& value)
{
    return value == QLatin1String("ASSIGNED_TO_ORDER_TAKER") ? QStringLiteral("Assigned to Taker") : QString();
}

// The channel lists hold pointers into `orders`, so that vector must outlive the result and must
// not be resized while the result is in use.
SalesHistoryAggregateResult SalesHistoryAggregateResult::compute(const std::vector<Order>& orders)
{
    SalesHistoryAggregateResult r;
    // Indexing creates both channels up front, so each key exists even when it has no orders.
    r.ordersByChannel[QStringLiteral("onlineOrders")];
    r.ordersByChannel[QStringLiteral("offlineOrders")];
    int64_t cashOrders = 0, cardOrders = 0, bankOrders = 0, refundedOrders = 0, counted = 0;
    for (const Order& o : orders) {
        if (o.orderType == QLatin1String("ONLINE"))
            r.ordersByChannel[QStringLiteral("onlineOrders")].push_back(&o);
        else if (o.orderType == QLatin1String("OFFLINE"))
            r.ordersByChannel[QStringLiteral("offlineOrders")].push_back(&o);
        const bool refundedState = o.currentState == QLatin1String("REFUNDED");
        // Orders in other states are already in their channel list by now but add nothing to the
        // totals.
        if (o.currentState != QLatin1String("DELIVERED") && !refundedState)
            continue;
        ++counted;
        const int64_t total = o.cart.cartGrandTotalAmount;
        r.totalSales += total;
        r.totalServiceCharge += o.cart.serviceChargeAmount;
        // An order with another payment method still counts in `totalSales`, so the three method
        // totals may add up to less.
        if (o.paymentMethod == QLatin1String("CASH")) {
            r.totalCash += total;
            ++cashOrders;
        } else if (o.paymentMethod == QLatin1String("CREDIT_CARD")) {
            r.totalCreditCard += total;
            ++cardOrders;
        } else if (o.paymentMethod == QLatin1String("BANK_TRANSFER")) {
            r.totalBankTransfer += total;
            ++bankOrders;
        }
        const int64_t net = o.refundNetAmount().roundedHalfAwayFromZero();
        // A delivered order counts as refunded only with a positive net refund. For a total of
        // 1000, a net of 300 adds 300 in either state; a net of 0 adds nothing when delivered and
        // the full 1000 when refunded.
        if (refundedState || net > 0) {
            r.totalRefunds += net < 1 ? total : net;
            ++refundedOrders;
        }
    }
    // std::clamp needs its lower bound not to exceed the upper one, hence the inner max for
    // negative sales. Sales of 1000 with refunds of 1200 give 0.
    r.netSales = std::clamp<int64_t>(r.totalSales - r.totalRefunds, 0, std::max<int64_t>(r.totalSales, 0));
    r.summary = {{"totalSales", r.totalSales},
                 {"totalRefunds", r.totalRefunds},
                 {"netSales", r.netSales},
                 {"totalAmountCash", r.totalCash},
                 {"totalOrdersCash", cashOrders},
                 {"totalAmountCreditCard", r.totalCreditCard},
                 {"totalOrdersCreditCard", cardOrders},
                 {"totalAmountBankTransfer", r.totalBankTransfer},
                 {"totalOrdersBankTransfer", bankOrders},
                 {"totalOrdersRefunded", refundedOrders},
                 {"totalOrdersDelivered", counted}};
    // The summary is a vector of pairs, so its entries keep the order written above. Its last
    // entry counts delivered and refunded orders together.
    return r;
}
