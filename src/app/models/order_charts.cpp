// Chart data that dashboards and sales histories build from lists of orders: a drill-down tree
// of periods (year, month, week of the month, day, hour) and, per period node, its bars.
// Periods are taken on the zone the caller hands in (the business's clock), so a sale at 02:00 on
// the business's clock shows at 02:00 on every device.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/chart_periods.h"
#include "app/models/order.h"
#include "app/models/period_charts.h"

#include <QtCore/QSet>

#include <unordered_map>

#include <functional>

using namespace jsonio;

namespace {

// The keys of one list are worked out once per quarter hour of UTC time (every zone's offset and
// clock change falls on a quarter hour): formatting the keys anew for every order cost more than
// the rest of the chart.
class PeriodKeyCache {
public:
    // A cache serves one zone only, because the same instant has different day and hour keys in
    // another zone; buildTree and fill each make their own.
    explicit PeriodKeyCache(const QTimeZone& zone) : m_zone(zone) {}

    // The first date met in a slot supplies the keys for the whole slot: 10:02 and 10:14 UTC share
    // one, 10:15 starts the next. This holds only while the keys contain nothing finer than a
    // quarter hour. The reference for a valid date lasts as long as the cache, since unordered_map
    // does not move its elements when it grows; the one for an invalid date is overwritten by the
    // next invalid date.
    const chart_periods::PeriodKeys& of(const QDateTime& created)
    {
        // An invalid date has no instant to sort into a slot, so it bypasses the map and cannot
        // share keys with a dated order.
        if (!created.isValid()) {
            m_invalid = chart_periods::keysOf(created, m_zone);
            return m_invalid;
        }
        constexpr qint64 quarter = 15 * 60 * 1000;
        const qint64 ms = created.toMSecsSinceEpoch();
        // C++ division rounds towards zero, so times before 1970 are rounded down by hand: -1 ms
        // gives -((1 + 899999) / 900000) = -1. Plain division would give 0, the slot of the first
        // quarter hour after the epoch.
        const qint64 slot = ms >= 0 ? ms / quarter : -((-ms + quarter - 1) / quarter);
        auto it = m_bySlot.find(slot);
        if (it == m_bySlot.end())
            it = m_bySlot.emplace(slot, chart_periods::keysOf(created, m_zone)).first;
        return it->second;
    }

private:
    QTimeZone m_zone;
    std::unordered_map<qint64, chart_periods::PeriodKeys> m_bySlot;
    chart_periods::PeriodKeys m_invalid;
};

// The period tree of the orders, in the order their nodes were first met.
Array buildTree(const std::vector<const Order*>& orders, Object& graphData, const QTimeZone& zone)
{
    Array years;
    PeriodKeyCache keys(zone);
    // Each order adds its path, even one whose amounts will all be zero. The same graphData then
    // goes on to fill, so the tree is built first.
    for (const Order* o : orders)
        chart_periods::addPath(years, keys.of(o->createdDate), graphData);
    return years;
}

// The tag is also the key by which addToTag finds the item again, so the texts must match to the
// letter in both places.
Object barItem(const char* tag, int64_t value, int position, const QString& color)
{
    Object item;
    item["tag"] = tag;
    item["value"] = value;
    item["position"] = position;
    item["color"] = str(color);
    return item;
}

// A tag that no item carries changes nothing and raises no error, so a misspelt tag would silently
// lose its amount.
void addToTag(Array& items, const char* tag, int64_t amount)
{
    for (Value& v : items) {
        Object& item = v.as_object();
        if (item.at("tag").as_string() == tag)
            item["value"] = item.at("value").to_number<int64_t>() + amount;
    }
}

using Contribution = chart_periods::BarContribution;

// Feeds the orders to the bars in list order. A contribution has two halves: the first builds the
// items of a bar from one order alone, the second adds an order to items already there. Both
// halves must express the same amounts, or a bar's total would depend on which order reached it
// first.
void fill(const std::vector<const Order*>& orders, Object& graphData, const QTimeZone& zone,
          const std::function<Contribution(const Order&)>& contribution)
{
    PeriodKeyCache keys(zone);
    for (const Order* o : orders) {
        const Contribution c = contribution(*o);
        chart_periods::addBars(graphData, keys.of(o->createdDate), c);
    }
}

// Accepts a JSON number or a decimal written as text. Text that does not parse, and any other kind
// of value, counts as 0 instead of stopping the chart.
double itemNumber(const Value& v)
{
    if (v.is_number())
        return v.to_number<double>();
    if (v.is_string())
        return parseDecimalText(toQString(v.get_string())).value_or(Decimal()).toDouble();
    return 0.0;
}

// Newest bar first; then either the largest item first (top products) or the axis maximum.
void finish(Object& graphData, bool topProducts)
{
    for (auto& kv : graphData) {
        Object* entry = kv.value().if_object();
        if (!entry || !entry->contains("data"))
            continue;
        Array& data = (*entry)["data"].as_array();
        // The reversal compares no dates: it gives newest first when the bars stand oldest first
        // before it.
        std::reverse(data.begin(), data.end());
        if (topProducts) {
            for (Value& bar : data) {
                Array& items = bar.as_object()["barValue"].as_array();
                // A stable sort with "greater than" puts the largest quantity first and keeps
                // items of equal quantity in the order they were added. An item without a value
                // sorts as 0.
                std::stable_sort(items.begin(), items.end(), [](const Value& a, const Value& b) {
                    const Value* va = a.as_object().if_contains("value");
                    const Value* vb = b.as_object().if_contains("value");
                    return (va ? itemNumber(*va) : 0.0) > (vb ? itemNumber(*vb) : 0.0);
                });
            }
            // Top-product entries leave here without a maxValue.
            continue;
        }
        // The axis must hold the highest bar with its items added together, plus a tenth as
        // headroom. Bars of 300 + 200 and 400 + 0 give s = 500 and a maxValue of 550; when all
        // items are zero the maximum is 0.
        double s = 0.0;
        for (const Value& bar : data) {
            double sum = 0.0;
            for (const Value& item : bar.as_object().at("barValue").as_array())
                if (const Value* v = item.as_object().if_contains("value"))
                    sum += itemNumber(*v);
            s = std::max(s, sum);
        }
        (*entry)["maxValue"] = s + 0.1 * s;
    }
}

// The pointers refer into the caller's vector, so they are valid only while it is neither changed
// nor destroyed. They spare copying whole orders and also serve as each order's identity.
std::vector<const Order*> pointers(const std::vector<Order>& orders)
{
    std::vector<const Order*> out;
    out.reserve(orders.size());
    for (const Order& o : orders)
        out.push_back(&o);
    return out;
}

void sortByCreated(std::vector<const Order*>& list)
{
    // Stable, so orders created at the same moment keep the order in which they were given.
    std::stable_sort(list.begin(), list.end(), [](const Order* a, const Order* b) { return a->createdDate < b->createdDate; });
}

bool isDelivered(const Order& o)
{
    return o.currentState == QLatin1String("DELIVERED");
}

// One top-products item per product line, or per chosen variant of it.
void forEachLineItem(const Order& o,
                     const std::function<void(const QString& tag, int64_t qty, const Product& p, const QString& name)>& f)
{
    for (const Product& p : o.cart.productsList) {
        // A product without variants gives one item under its own id, with no check on its
        // quantity.
        if (p.variations.combinedVariants.empty()) {
            f(p.id, p.selectedQuantity.value(), p, p.productName);
            continue;
        }
        for (const CombinedVariant& v : p.variations.combinedVariants) {
            // Variants that were not chosen are left out, so a product whose variants are all at
            // zero gives no item. The product's own quantity is not used in this branch.
            if (v.selectedQuantity.value() <= 0)
                continue;
            // Joining both ids keeps the variants of one product apart: product "7" with variant
            // "2" gets the tag "7_2". Without a combined title the item falls back to the
            // product's name.
            f(p.id + QLatin1Char('_') + v.id, v.selectedQuantity.value(), p,
              v.combinedTitle.isEmpty() ? p.productName : v.combinedTitle);
        }
    }
}

// The name is for show and the tag decides what is summed, so two products that share a name stay
// separate items.
Object productItem(const QString& tag, int64_t qty, const Product& p, const QString& name)
{
    Object item;
    item["tag"] = str(tag);
    item["value"] = qty;
    item["name"] = str(name);
    item["imageUrl"] = str(p.firstImage());
    item["color"] = "";
    return item;
}

} // namespace

Object Order::generateFiltersListFromOrders(const std::vector<Order>& orders, const QString& primaryHex, const QTimeZone& zone)
{
    const auto list = pointers(orders);
    Object graphData;
    Array years = buildTree(list, graphData, zone);
    fill(list, graphData, zone, [&](const Order& o) {
        const int64_t total = o.cart.cartGrandTotalAmount;
        // An order of any other type puts 0 into both items, so its period still shows but its
        // total counts nowhere. With both known types, an online order of 500 followed by an
        // offline one of 300 in the same bar gives 500 and 300.
        const bool online = o.orderType == QLatin1String("ONLINE");
        const bool offline = o.orderType == QLatin1String("OFFLINE");
        return Contribution{[=] {
                                return Array{barItem("Online Orders", online ? total : 0, 1, chart_periods::kOnlineOrdersColour),
                                             barItem("POS Orders", offline ? total : 0, 2, primaryHex)};
                            },
                            [=](Array& items) {
                                if (online)
                                    addToTag(items, "Online Orders", total);
                                if (offline)
                                    addToTag(items, "POS Orders", total);
                            }};
    });
    finish(graphData, false);
    return chart_periods::barChartOf(std::move(years), std::move(graphData));
}

Object Order::generateFiltersListFromNewAndRepeatOrders(const std::vector<Order>& orders, const QString& primaryHex,
                                                        const QTimeZone& zone)
{
    const auto list = pointers(orders);
    Object graphData;
    Array years = buildTree(list, graphData, zone);
    // The tree keeps the order of the given list; only this copy is sorted, because who is new
    // depends on time.
    auto sorted = list;
    sortByCreated(sorted);
    QSet<QString> seen;
    QHash<const Order*, bool> isNew;
    // The first order of each receiver id is new and later ones are repeats, judged only within
    // the given list. If A orders on Monday and A and B order on Tuesday, Tuesday shows one repeat
    // and one new. Orders with an empty receiver id count together as one customer.
    for (const Order* o : sorted) {
        isNew.insert(o, !seen.contains(o->receiverInfo.id));
        seen.insert(o->receiverInfo.id);
    }
    fill(sorted, graphData, zone, [&](const Order& o) {
        // The lookup goes by address, so the order must arrive here by reference from the same
        // list; a copy would not be found and would count as a repeat.
        const bool fresh = isNew.value(&o);
        return Contribution{[=] {
                                return Array{barItem("Repetitive Orders", fresh ? 0 : 1, 2, primaryHex),
                                             barItem("New Orders", fresh ? 1 : 0, 1, chart_periods::kOnlineOrdersColour)};
                            },
                            [=](Array& items) { addToTag(items, fresh ? "New Orders" : "Repetitive Orders", 1); }};
    });
    finish(graphData, false);
    return chart_periods::barChartOf(std::move(years), std::move(graphData));
}

Object Order::generateSalesFiltersDataForCashNonCash(const std::vector<Order>& orders, const QTimeZone& zone)
{
    // Orders that are not delivered are dropped before the tree is built, so a period with no
    // delivered order gets no node from them.
    std::vector<const Order*> list;
    for (const Order& o : orders)
        if (isDelivered(o))
            list.push_back(&o);
    sortByCreated(list);
    Object graphData;
    Array years = buildTree(list, graphData, zone);
    fill(list, graphData, zone, [&](const Order& o) {
        const int64_t total = o.cart.cartGrandTotalAmount;
        const QString method = o.paymentMethod;
        // Any other payment text leaves the tag null: the three items get 0 from that sale, and an
        // existing bar is left unchanged.
        const char* tag = method == QLatin1String("CASH") ? "Cash"
            : method == QLatin1String("CREDIT_CARD")      ? "Credit Card"
            : method == QLatin1String("BANK_TRANSFER")    ? "Bank Transfer"
                                                          : nullptr;
        // Wrapping the tag in a string_view compares the texts; comparing two char pointers would
        // compare addresses.
        auto valueFor = [=](const char* t) { return tag && std::string_view(tag) == t ? total : int64_t(0); };
        return Contribution{[=] {
                                return Array{
                                    barItem("Cash", valueFor("Cash"), 2, chart_periods::kCashColour),
                                    barItem("Credit Card", valueFor("Credit Card"), 1, chart_periods::kCardColour),
                                    barItem("Bank Transfer", valueFor("Bank Transfer"), 1, chart_periods::kBankTransferColour)};
                            },
                            [=](Array& items) {
                                if (tag)
                                    addToTag(items, tag, total);
                            }};
    });
    finish(graphData, false);
    return chart_periods::barChartOf(std::move(years), std::move(graphData));
}

Object Order::generateTopLevelProductsFromOrder(const std::vector<Order>& orders, const QTimeZone& zone)
{
    const auto list = pointers(orders);
    Object graphData;
    Array years = buildTree(list, graphData, zone);
    fill(list, graphData, zone, [&](const Order& o) {
        // Both lambdas keep a reference to the order, which lives in the caller's vector and so
        // outlasts the filling.
        return Contribution{[&o] {
                                Array items;
                                forEachLineItem(o, [&](const QString& tag, int64_t qty, const Product& p, const QString& name) {
                                    items.emplace_back(productItem(tag, qty, p, name));
                                });
                                return items;
                            },
                            [&o](Array& items) {
                                forEachLineItem(o, [&](const QString& tag, int64_t qty, const Product& p, const QString& name) {
                                    // Converted once per line item, so the search below compares
                                    // without converting again.
                                    const boost::json::string t = str(tag);
                                    for (Value& v : items) {
                                        Object& it = v.as_object();
                                        if (it.at("tag").as_string() == t) {
                                            it["value"] = it.at("value").to_number<int64_t>() + qty;
                                            // Leaves only the callback for this line item;
                                            // forEachLineItem goes on with the next one. A tag at
                                            // 3 that meets a quantity of 2 ends at 5.
                                            return;
                                        }
                                    }
                                    // A product not yet in the bar joins it here, so bars may hold
                                    // different numbers of items.
                                    items.emplace_back(productItem(tag, qty, p, name));
                                });
                            }};
    });
    finish(graphData, true);
    return chart_periods::barChartOf(std::move(years), std::move(graphData));
}

// The end comes before the start in the parameters, and as both are QDateTime a swapped call still
// compiles.
Object Order::calculateSaleGrowth(const QDateTime& end, const std::vector<Order>& orders, const QDateTime& start)
{
    std::vector<period_charts::Entry> delivered;
    // Delivered orders of every date are handed on, because the growth needs the earlier period
    // too: for the 8th to the 15th, the list must also reach back to the 1st.
    for (const Order& o : orders)
        if (isDelivered(o))
            delivered.push_back({o.createdDate, o.cart.cartGrandTotalAmount});
    return period_charts::growth(end, start, delivered,
                                 {QStringLiteral("Total Sales"), QStringLiteral("assets/common/images/ic_sale_top_card.png")});
}
