/*
 * Turns an order into the flat row the listing shows, builds the text a search runs over, and maps
 * an order's state to its status tab. The controller passes the currentState copied by of() to
 * statusTabOf to file the row.
 */
#include "app/modules/approval_process/orders/all_orders_listing/models/view_order_row.h"

#include "app/core/utils/app_utils.h"
#include "app/models/order.h"

#include <QtCore/QSet>

ViewOrderRow ViewOrderRow::of(const Order& order, const QString& businessName)
{
    // The values are given by position, so their order has to follow the fields of ViewOrderRow.
    return ViewOrderRow{order.id,           order.serialNo, order.receiverInfo.name, order.settlementAmount,
                        order.currentState, businessName,   order.senderInfo.id};
}

QString ViewOrderRow::searchText() const
{
    return AppUtils::orderNumberSearchText(serialNo) + QLatin1Char(' ') + customerName + QLatin1Char(' ') + businessName;
}

namespace all_orders {

// Letter case and outer spaces do not matter: " packaging " becomes PACKAGING and gives
// kProcessing. A state that matches no group gives an empty string, which the controller takes as
// no status tab, so such an order is listed under All only.
QString statusTabOf(const QString& state)
{
    static const QSet<QString> processing{QStringLiteral("PREPARING"),
                                          QStringLiteral("ASSIGNED_TO_PREPARING"),
                                          QStringLiteral("PREPARING_COMPLETED"),
                                          QStringLiteral("REJECTED_BY_PREPARING"),
                                          QStringLiteral("PACKAGING"),
                                          QStringLiteral("ASSIGNED_TO_PACKAGING"),
                                          QStringLiteral("PACKAGING_COMPLETED"),
                                          QStringLiteral("REJECTED_BY_PACKAGING"),
                                          QStringLiteral("ASSIGNED_TO_ORDER_TAKER"),
                                          QStringLiteral("HOME_DELIVERY"),
                                          QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"),
                                          QStringLiteral("REJECTED_BY_DELIVERY_PERSON")};
    // Status words are compared in their canonical upper-case form.
    const QString s = state.trimmed().toUpper();
    if (s == QLatin1String("PENDING") || s == QLatin1String("ACCEPTED"))
        return kPending;
    if (processing.contains(s))
        return kProcessing;
    if (s == QLatin1String("DELIVERED"))
        return kDelivered;
    if (s == QLatin1String("REJECTED_BY_ADMIN"))
        return kRejected;
    if (s == QLatin1String("REFUNDED"))
        return kRefunded;
    return {};
}

} // namespace all_orders
