/*
 * Decides how orders are sorted, split, merged, searched and compared, as plain functions that
 * take lists or copies and keep no state. Splitting and merging both finish with the same
 * newest-first sort, so a caller need not sort their results again. The last pair works in
 * sequence: one tells whether the list's copy of an order differs in standing from the copy shown,
 * the other carries that standing over.
 */
#include "app/modules/my_orders/shared/my_orders_rules.h"

#include "app/core/utils/app_utils.h"

#include <QtCore/QSet>

#include <algorithm>
#include <utility>

namespace my_orders {

bool isPastOrder(const Order& order)
{
    return order.currentState == QLatin1String("DELIVERED");
}

// Equal date and equal number give false both ways, which the sort requires of a comparison. Two
// orders of the same time numbered 41 and 42 come out as 42, 41.
bool newerFirst(const Order& a, const Order& b)
{
    if (a.createdDate != b.createdDate)
        return a.createdDate > b.createdDate;
    return a.serialNo > b.serialNo;
}

void sortNewestFirst(std::vector<Order>& orders)
{
    // Stable, so orders that tie on both date and number keep the sequence they came in and do not
    // swap places between calls.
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

// The copy already known wins over the page's copy, so a repeated order is not refreshed here.
// With known ids a, b and a page of b, c and one blank id, only c is added.
std::vector<Order> appendPage(std::vector<Order> known, const std::vector<Order>& page)
{
    QSet<QString> ids;
    for (const Order& order : known)
        if (!order.id.isEmpty())
            ids.insert(order.id);
    for (const Order& order : page) {
        if (order.id.isEmpty() || ids.contains(order.id))
            continue;
        // Recorded at once, so an order repeated within the same page is also added once.
        ids.insert(order.id);
        known.push_back(order);
    }
    sortNewestFirst(known);
    return known;
}

namespace {
// A list's page may be a summary that leaves out the refund, the reasons and the rider: an empty
// value there says nothing, and none of them is ever taken back from an order once set.
bool says(const QString& listed, const QString& shown)
{
    return !listed.trimmed().isEmpty() && listed.trimmed() != shown.trimmed();
}
} // namespace

bool standsElsewhere(const Order& shown, const Order& listed)
{
    // Status ignores case and outer blanks, so "delivered" equals "DELIVERED"; the codes and the
    // rider's id ignore blanks only.
    return shown.currentState.trimmed().compare(listed.currentState.trimmed(), Qt::CaseInsensitive) != 0
        || says(listed.refundId, shown.refundId) || says(listed.refundReasonCode, shown.refundReasonCode)
        || says(listed.rejectionReasonCode, shown.rejectionReasonCode)
        || says(listed.deliveryPersonInfo.id, shown.deliveryPersonInfo.id);
}

Order withStandingOf(Order shown, const Order& listed)
{
    shown.currentState = listed.currentState;
    const std::pair<QString Order::*, QString> codes[] = {{&Order::refundId, listed.refundId},
                                                          {&Order::refundReasonCode, listed.refundReasonCode},
                                                          {&Order::rejectionReasonCode, listed.rejectionReasonCode}};
    for (const auto& [field, value] : codes)
        if (!value.trimmed().isEmpty())
            shown.*field = value;
    // The rider is replaced as a whole, so the name and other details cannot belong to a different
    // rider than the id.
    if (!listed.deliveryPersonInfo.id.trimmed().isEmpty())
        shown.deliveryPersonInfo = listed.deliveryPersonInfo;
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
