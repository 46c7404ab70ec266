/*
 * Turns a flat list of orders into what the kitchen's and the riders' screens show: tab lists,
 * search results, home figures, item names and divider dashes. The functions keep no changing
 * state between calls, so a caller runs them again when its orders change. Both tab builders share
 * one splitting helper; the rider's figures are cut from the rider's tabs, while the kitchen's are
 * counted in one pass over the list. Periods go by the business-local creation day, so the `today`
 * passed in must be on that same calendar.
 */
#include "app/modules/staff_apps/shared/staff_order_rules.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "framework/clock.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace staff_orders {

namespace {

const std::vector<Order>& noOrders()
{
    // Static, so that tab() can return a reference that stays valid for an index outside 0 to 2.
    static const std::vector<Order> none;
    return none;
}

bool isCompletedKitchenStep(const Order& o)
{
    return o.currentState == status::preparingCompleted;
}

} // namespace

const std::vector<Order>& TabLists::tab(int index) const
{
    switch (index) {
    case 0: return first;
    case 1: return second;
    case 2: return third;
    default: return noOrders();
    }
}

void sortNewestFirst(std::vector<Order>& orders)
{
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.createdDate > b.createdDate; });
}

namespace {

// The orders in the tab their state belongs to (one of no tab in none), each tab newest first.
TabLists tabsOf(std::vector<Order> orders, const QStringList& first, const QStringList& second, const QStringList& third)
{
    TabLists lists;
    for (Order& o : orders) {
        // The state is read before the move and the chain stops at the first match, so a
        // moved-from order is not looked at again.
        if (first.contains(o.currentState))
            lists.first.push_back(std::move(o));
        else if (second.contains(o.currentState))
            lists.second.push_back(std::move(o));
        else if (third.contains(o.currentState))
            lists.third.push_back(std::move(o));
    }
    sortNewestFirst(lists.first);
    sortNewestFirst(lists.second);
    sortNewestFirst(lists.third);
    return lists;
}

} // namespace

TabLists kitchenTabs(std::vector<Order> orders)
{
    return tabsOf(std::move(orders), {status::assignedToPreparing}, {status::preparing},
                  {status::preparingCompleted, status::rejectedByPreparing});
}

TabLists riderTabs(std::vector<Order> orders)
{
    return tabsOf(std::move(orders), {status::assignedToRider}, {status::homeDelivery}, {status::delivered});
}

std::vector<Order> mergedOrder(const TabLists& lists, const Order& changed)
{
    std::vector<Order> all;
    for (const auto* list : {&lists.first, &lists.second, &lists.third})
        all.insert(all.end(), list->begin(), list->end());
    // The changed order may now belong to another tab. The result is therefore one flat list,
    // which has to go through kitchenTabs or riderTabs again to place it.
    auto same = std::find_if(all.begin(), all.end(), [&](const Order& o) { return o.id == changed.id; });
    if (same != all.end())
        *same = changed;
    else
        all.push_back(changed);
    return all;
}

std::vector<Order> searched(const std::vector<Order>& source, const QString& query)
{
    if (query.isEmpty())
        return source;
    const QString q = query.toLower();
    std::vector<Order> kept;
    for (const Order& o : source) {
        if (o.id.toLower().contains(q) || o.receiverInfo.name.toLower().contains(q)
            || AppUtils::orderNumberMatchesQuery(o.serialNo, q) || o.shippingAddress.address.toLower().contains(q))
            kept.push_back(o);
    }
    return kept;
}

QStringList customerPhoneList(const Order& order)
{
    QStringList numbers;
    const QString contact = order.shippingAddress.contactNo.trimmed();
    if (!contact.isEmpty())
        numbers << contact;
    const QString receiver = order.receiverInfo.phoneNo.trimmed();
    // The comparison is on the exact trimmed text: " 555 1" and "555 1" give one number, "555 1"
    // and "5551" give two.
    if (!receiver.isEmpty() && (numbers.isEmpty() || numbers.front() != receiver))
        numbers << receiver;
    return numbers;
}

QString greetingFor(int hour, bool capitalised)
{
    // The business's dashboards greet with the same words; only the default case differs there.
    if (hour < 12)
        return capitalised ? QStringLiteral("Good Morning") : QStringLiteral("Good morning");
    // Each limit belongs to the later greeting: 11 is morning, 12 and 16 are afternoon, 17 is
    // evening.
    if (hour < 17)
        return capitalised ? QStringLiteral("Good Afternoon") : QStringLiteral("Good afternoon");
    return capitalised ? QStringLiteral("Good Evening") : QStringLiteral("Good evening");
}

QString greetingNow(bool capitalised)
{
    // The time of day is the person's own: the device's clock, not the business's.
    return greetingFor(fw::localNow().time().hour(), capitalised);
}

QDate businessDayOf(const Order& order)
{
    if (!order.createdDate.isValid())
        return {};
    return BusinessDateTime::toBusinessLocal(order.createdDate).date();
}

KitchenFigures kitchenFigures(const std::vector<Order>& orders, const QDate& today)
{
    KitchenFigures f;
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 1 - 3 = -2
    // days. The week can begin in the previous month, which lets weekPrepared exceed monthPrepared
    // early in a month.
    const QDate weekStart = today.addDays(1 - today.dayOfWeek());
    const QDate monthStart(today.year(), today.month(), 1);
    std::vector<Order> newToday;
    std::vector<Order> doneToday;
    for (const Order& o : orders) {
        const QDate day = businessDayOf(o);
        const bool completed = isCompletedKitchenStep(o);
        // Counted before the date check, so a completed order without a creation time still adds
        // to the total.
        if (completed)
            ++f.totalPrepared;
        if (!day.isValid())
            continue;
        if (completed && day >= weekStart)
            ++f.weekPrepared;
        if (completed && day >= monthStart)
            ++f.monthPrepared;
        if (day < today)
            continue;
        if (o.currentState == status::assignedToPreparing) {
            ++f.pipelineNew;
            newToday.push_back(o);
        } else if (o.currentState == status::preparing) {
            ++f.pipelineCooking;
        } else if (completed) {
            ++f.pipelineDone;
            doneToday.push_back(o);
        } else if (o.currentState == status::rejectedByPreparing) {
            ++f.pipelineRejected;
        }
    }
    // The pipeline counters cover orders created today, so these sums are right only after the
    // loop has ended.
    f.todayPrepared = f.pipelineDone;
    f.inQueueToday = f.pipelineNew + f.pipelineCooking;
    sortNewestFirst(newToday);
    sortNewestFirst(doneToday);
    // Cut after the sort, so the newest remain. The min keeps resize from adding blank orders: 7
    // become 3, 2 stay 2.
    newToday.resize(std::min<size_t>(newToday.size(), 3));
    doneToday.resize(std::min<size_t>(doneToday.size(), 5));
    f.newAssigned = std::move(newToday);
    f.recentPrepared = std::move(doneToday);
    return f;
}

RiderFigures riderFigures(std::vector<Order> orders)
{
    RiderFigures f;
    TabLists lists = riderTabs(std::move(orders));
    // Read before the list is cut and moved away: 12 deliveries give a total of 12 and 5 recent
    // ones.
    f.totalDeliveries = int(lists.third.size());
    f.newOrders = std::move(lists.first);
    f.activeOrders = std::move(lists.second);
    lists.third.resize(std::min<size_t>(lists.third.size(), 5));
    f.recentDeliveries = std::move(lists.third);
    return f;
}

namespace {

// The pointer leads into the product's own list, so it is valid only while that product lives
// unchanged. Null means the product has no variants.
const CombinedVariant* chosenVariant(const Product& product)
{
    const auto& variants = product.variations.combinedVariants;
    if (variants.empty())
        return nullptr;
    for (const CombinedVariant& v : variants)
        if (v.selectedQuantity.value() > 0)
            return &v;
    return &variants.front();
}

} // namespace

QString itemDisplayName(const Product& product)
{
    if (const CombinedVariant* v = chosenVariant(product))
        return v->combinedTitle;
    return product.productName.isEmpty() ? product.displayName : product.productName;
}

QString itemDisplayName(const Deal& deal)
{
    return deal.name;
}

int64_t itemQuantity(const Product& product)
{
    // Uses the same choice as itemDisplayName, so the name and the quantity shown belong to one
    // variant.
    if (const CombinedVariant* v = chosenVariant(product))
        return v->selectedQuantity.value();
    return product.selectedQuantity.value();
}

int64_t itemQuantity(const Deal& deal)
{
    return deal.selectedQuantity.value();
}

std::vector<Dash> dottedDashes(double width, double dash, double gap, bool cutAtWidth)
{
    std::vector<Dash> dashes;
    // The negated tests also turn away NaN. A dash above zero and a finite width are what let the
    // loop below reach its end.
    if (!(dash > 0) || !(gap >= 0) || !std::isfinite(width))
        return dashes;
    // A width of 18 with dash 4 and gap 4 starts dashes at 0, 8 and 16; the last ends at 20, or at
    // 18 when cut. A width of zero or less gives none.
    for (double x = 0; x < width; x += dash + gap)
        dashes.push_back({x, cutAtWidth ? x + std::min(dash, width - x) : x + dash});
    return dashes;
}

} // namespace staff_orders
