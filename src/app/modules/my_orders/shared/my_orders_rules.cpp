#include "app/modules/my_orders/shared/my_orders_rules.h"

#include "app/core/utils/app_utils.h"

#include <QtCore/QSet>

#include <algorithm>
#include <tuple>

namespace my_orders {

bool isPastOrder(const Order& order)
{
    const QString state = order.currentState.trimmed().toUpper();
    return state == QLatin1String("DELIVERED") || state == QLatin1String("REFUNDED")
        || state.startsWith(QLatin1String("REJECTED"));
}

bool newerFirst(const Order& a, const Order& b)
{
    if (a.createdDate != b.createdDate)
        return a.createdDate > b.createdDate;
    return a.serialNo > b.serialNo;
}

void sortNewestFirst(std::vector<Order>& orders)
{
    std::stable_sort(orders.begin(), orders.end(), newerFirst);
}

Tabs splitTabs(const std::vector<Order>& orders)
{
    Tabs tabs;
    for (const Order& order : orders)
        (isPastOrder(order) ? tabs.past : tabs.active).push_back(order);
    sortNewestFirst(tabs.active);
    sortNewestFirst(tabs.past);
    return tabs;
}

std::vector<Order> appendPage(std::vector<Order> known, const std::vector<Order>& page)
{
    QSet<QString> ids;
    for (const Order& order : known)
        if (!order.id.isEmpty())
            ids.insert(order.id);
    for (const Order& order : page) {
        if (order.id.isEmpty() || ids.contains(order.id))
            continue;
        ids.insert(order.id);
        known.push_back(order);
    }
    sortNewestFirst(known);
    return known;
}

bool standsElsewhere(const Order& shown, const Order& listed)
{
    return shown.currentState.trimmed().compare(listed.currentState.trimmed(), Qt::CaseInsensitive) != 0
        || shown.refundId.trimmed() != listed.refundId.trimmed() || shown.refundReasonCode != listed.refundReasonCode
        || shown.rejectionReasonCode != listed.rejectionReasonCode
        || shown.deliveryPersonInfo.id.trimmed() != listed.deliveryPersonInfo.id.trimmed();
}

Order withStandingOf(Order shown, const Order& listed)
{
    std::tie(shown.currentState, shown.refundId, shown.refundReasonCode, shown.rejectionReasonCode, shown.deliveryPersonInfo) =
        std::tie(listed.currentState, listed.refundId, listed.refundReasonCode, listed.rejectionReasonCode,
                 listed.deliveryPersonInfo);
    return shown;
}

std::vector<Order> searchByNumber(const std::vector<Order>& orders, const QString& query)
{
    if (query.isEmpty())
        return orders;
    std::vector<Order> out;
    for (const Order& order : orders)
        if (AppUtils::orderNumberMatchesQuery(order.serialNo, query))
            out.push_back(order);
    return out;
}

} // namespace my_orders
