// The owner's dashboard's records of two periods (the chosen 30 days and the 30 before them):
// `orders` orders at random moments of the 60 days, of one customer in five, with one to three
// lines of 200 products, each line with its unit cost and one delivered order in ten refunded in
// part an hour later; and the same count by hand with the bare libraries: it reads every field
// the records carry, sums the delivered sales of both periods, their refunds and food cost for
// the sales and profit cards and counts the four order charts per month (orders by channel, new
// and repeat customers, cash and cards, top products).
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_read.h"
#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"
#include "made_once.h"

#include <boost/json.hpp>

#include <QtCore/QLocale>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace benchfixture {

// A tag and its number, "o42".
inline std::string numbered(const char* tag, uint64_t n)
{
    std::string s(tag);
    s += std::to_string(n);
    return s;
}

// Gives the same records on each run: the seed starts from a fixed value, and an order's fields
// are cut from different bits of it. A changed shift or modulus therefore changes the data behind
// both counts alike.
inline dashboard::AggregationInput dashboardInputOf(int orders)
{
    dashboard::AggregationInput a;
    const QTimeZone zone = QTimeZone::utc();
    a.current = dashboard::ownerRange(QStringLiteral("1M"), 30, QDate(2026, 6, 30), zone);
    a.previous = dashboard::previousRange(a.current);
    const QDateTime first = a.previous.from;
    // Runs from the start of the previous period to the end of the current one, so a single random
    // offset can land in either.
    const qint64 span = first.msecsTo(a.current.to);
    // At least one customer, or the modulo below would divide by zero for fewer than five orders;
    // 100,000 orders give 20,000 customers.
    const uint64_t customers = uint64_t(std::max(1, orders / 5));
    uint64_t seed = 42;
    const char* methods[] = {"CASH", "CREDIT_CARD", "BANK_TRANSFER"};
    for (int i = 0; i < orders; ++i) {
        // The product is meant to wrap at 64 bits, which is defined only for unsigned numbers.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The remainder stays below the span, so no order falls on the very end of the current
        // period. The list is not sorted by time: list order and time order differ, and handCount
        // has to keep track of both.
        const qint64 at = static_cast<qint64>((seed >> 17) % static_cast<uint64_t>(span));
        boost::json::object o;
        o["id"] = numbered("o", uint64_t(i));
        o["createdDate"] = first.addMSecs(at).toString(Qt::ISODateWithMs).toStdString();
        o["currentState"] = (seed >> 5) % 5 == 0 ? "CANCELLED" : "DELIVERED";
        o["paymentMethod"] = methods[(seed >> 9) % 3];
        o["orderType"] = (seed >> 11) % 2 ? "OFFLINE" : "ONLINE";
        o["receiverInfo"] = boost::json::object{{"id", numbered("c", (seed >> 29) % customers)}};
        // One to three lines of 200 products.
        boost::json::array lines;
        // The remainder is 0 to 2 and the loop includes it, hence one to three lines. Nothing
        // keeps the products of one order apart, so the same product can appear on two of its
        // lines.
        for (uint64_t n = 0; n <= (seed >> 13) % 3; ++n) {
            const uint64_t product = (seed >> (33 + 3 * n)) % 200;
            // Each inner pair starts with a string, so Boost.JSON builds an object from this list
            // and not an array of arrays; readPlain needs an object here.
            lines.push_back({{"id", numbered("p", product)},
                             {"productName", numbered("Product ", product)},
                             {"selectedQuantity", static_cast<int64_t>(1 + (seed >> (41 + n)) % 4)},
                             {"imageUrls", boost::json::array{numbered("https://img.example/p", product) + ".png"}},
                             {"unitCost", static_cast<int64_t>(60 + product % 50)}});
        }
        // Drawn on its own, from 200 to 5199, and not added up from the lines: quantities and unit
        // costs say nothing about the total.
        const int64_t total = static_cast<int64_t>(200 + (seed >> 23) % 5000);
        o["cart"] = boost::json::object{{"cartGrandTotalAmount", total}, {"productsList", std::move(lines)}};
        // The first test repeats the one for currentState, so a cancelled order gets no refund.
        // Half the total is cut to a whole number: 451 gives a refund of 225. The added hour can
        // carry a refund into the period after its order, or past the end of the current one.
        if ((seed >> 5) % 5 != 0 && (seed >> 47) % 10 == 0)
            o["refundSummary"] =
                boost::json::object{{"refundedAt", first.addMSecs(at + 3600 * 1000).toString(Qt::ISODateWithMs).toStdString()},
                                    {"netRefund", total / 2},
                                    {"refundTax", int64_t(0)}};
        a.orders.append(std::move(o));
    }
    return a;
}

inline const dashboard::AggregationInput& dashboardInput(int orders)
{
    return madeOnce<dashboardInputOf>(orders);
}

// ---- the same count by hand ----

struct PlainLine {
    QString id;
    QString name;
    // In PlainMonth::products this is the month's running sum, while the other fields stay those
    // of the first line met for the product.
    int64_t qty = 0;
    QString image;
    int64_t unitCost = 0;
};

// One order in typed fields, so the loop in handCount touches no JSON. A missing text is an empty
// string and a missing amount is 0; refundedAt is empty when there is no refund to book.
struct PlainOrder {
    QString id;
    QDateTime created;
    QString state;
    QString method;
    QString type;
    QString receiver;
    int64_t total = 0;
    std::vector<PlainLine> lines;
    std::optional<QDateTime> refundedAt;
    int64_t refund = 0;
};

// A missing key and a value of another type both give a null string, so callers need no check of
// their own; a number is not turned into text.
inline QString plainText(const boost::json::object& o, std::string_view key)
{
    const boost::json::value* v = o.if_contains(key);
    if (!v || !v->is_string())
        return {};
    const boost::json::string& s = v->get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// An order without a readable creation date or without a cart object gives nullopt and is left out
// of every figure. Other missing fields keep their defaults, and an amount that is not stored as
// an int64 counts as 0.
inline std::optional<PlainOrder> readPlain(const boost::json::object& o)
{
    PlainOrder p;
    p.id = plainText(o, "id");
    const std::optional<QDateTime> at = jsonio::readTimestamp(o.if_contains("createdDate"));
    if (!at)
        return std::nullopt;
    p.created = *at;
    p.state = plainText(o, "currentState");
    p.method = plainText(o, "paymentMethod");
    p.type = plainText(o, "orderType");
    if (const auto* r = o.if_contains("receiverInfo"); r && r->is_object())
        p.receiver = plainText(r->get_object(), "id");
    const auto* cart = o.if_contains("cart");
    if (!cart || !cart->is_object())
        return std::nullopt;
    if (const auto* t = cart->get_object().if_contains("cartGrandTotalAmount"); t && t->is_int64())
        p.total = t->get_int64();
    if (const auto* list = cart->get_object().if_contains("productsList"); list && list->is_array())
        for (const boost::json::value& item : list->get_array()) {
            // Entries of the list must be objects, and a first image must be a string: as_object
            // and as_string throw on anything else.
            const boost::json::object& l = item.as_object();
            const auto* qty = l.if_contains("selectedQuantity");
            const auto* images = l.if_contains("imageUrls");
            const auto* cost = l.if_contains("unitCost");
            p.lines.push_back({plainText(l, "id"), plainText(l, "productName"), qty && qty->is_int64() ? qty->get_int64() : 0,
                               images && images->is_array() && !images->get_array().empty()
                                   ? QString::fromUtf8(images->get_array()[0].as_string().c_str())
                                   : QString(),
                               cost && cost->is_int64() ? cost->get_int64() : 0});
        }
    if (const auto* refund = o.if_contains("refundSummary"); refund && refund->is_object()) {
        // An unreadable refund date leaves this empty, and handCount then ignores the amount,
        // since it books a refund by its moment.
        p.refundedAt = jsonio::readTimestamp(refund->get_object().if_contains("refundedAt"));
        if (const auto* net = refund->get_object().if_contains("netRefund"); net && net->is_int64())
            p.refund = net->get_int64();
    }
    return p;
}

// Running figures of one calendar month of the current period. The fields online and offline add
// up amounts of orders in any state, cash, card and bank those of delivered orders only, while
// orders and fresh are counts.
struct PlainMonth {
    QString title;
    size_t firstListed = 0;
    // Each pair is the earliest moment with its list position, which settles ties. The second pair
    // has a meaning only once delivered is true.
    std::pair<QDateTime, size_t> firstAt, firstDelivered;
    bool delivered = false;
    int64_t online = 0, offline = 0, orders = 0, fresh = 0, cash = 0, card = 0, bank = 0;
    std::vector<PlainLine> products;
};

// Holds the dashboard's own card and chart types, so handCountAgrees can compare the two results
// with == and no conversion.
struct PlainResult {
    dashboard::TopCard sales, profit;
    dashboard::Chart orders, newAndRepeat, cashNonCash, topProducts;
};

inline dashboard::ChartBar plainBar(const char* tag, int64_t value, const QString& color)
{
    dashboard::ChartBar b;
    b.tag = QString::fromLatin1(tag);
    // A double holds whole numbers exactly up to 2^53, far above the sums reached here.
    b.value = double(value);
    b.color = color;
    return b;
}

// Years in calendar order, each year's months newest first by `rank`.
template <typename Rank, typename Bars>
dashboard::Chart plainChart(const std::map<std::pair<int, int>, PlainMonth>& months, Rank rank, Bars bars, bool withMax)
{
    dashboard::Chart c;
    c.present = true;
    c.kind = QStringLiteral("barChart");
    for (auto year = months.begin(); year != months.end();) {
        std::vector<const PlainMonth*> inYear;
        // The map is sorted by year and then month, so the entries of a year are neighbours and
        // next stops at the first one of the following year. A month with an empty rank is left
        // out of the chart.
        auto next = year;
        for (; next != months.end() && next->first.first == year->first.first; ++next)
            if (rank(next->second))
                inYear.push_back(&next->second);
        // The swapped arguments give descending order. Both ranks hold a value, because only
        // ranked months were collected.
        std::sort(inYear.begin(), inYear.end(), [&](const PlainMonth* a, const PlainMonth* b) { return *rank(*b) < *rank(*a); });
        double most = 0;
        for (const PlainMonth* m : inYear) {
            dashboard::ChartGroup g{m->title, bars(*m)};
            double sum = 0;
            for (const auto& b : g.bars)
                sum += b.value;
            most = std::max(most, sum);
            c.groups.push_back(std::move(g));
        }
        // The maximum lies a tenth above the largest month, its bars added together, over all
        // years: months of 1000 and 800 give 1100. If no month has a rank, it stays unset.
        if (withMax && !inYear.empty())
            c.maxValue = std::max(c.maxValue.value_or(0.0), most + 0.1 * most);
        year = next;
    }
    return c;
}

// Reads all orders first, then passes over them once: the cards take both periods, the charts only
// the current one. New customers and the sorting depend on having seen every order, so they follow
// the loop.
inline PlainResult handCount(const dashboard::AggregationInput& in)
{
    std::vector<PlainOrder> orders;
    orders.reserve(size_t(in.orders.size()));
    for (const boost::json::object& o : in.orders)
        if (std::optional<PlainOrder> p = readPlain(o))
            orders.push_back(std::move(*p));
    int64_t current = 0;
    int64_t previous = 0;
    // Net of refunds and food cost (no tax, waste nor expenses in these records).
    int64_t currentProfit = 0;
    int64_t previousProfit = 0;
    // The map below keeps pointers to these months, so they must not move while others are added.
    // A std::map guarantees that; a vector would not.
    std::map<std::pair<int, int>, PlainMonth> months;
    std::unordered_map<QString, std::pair<std::pair<QDateTime, size_t>, PlainMonth*>> firstOfReceiver;
    size_t listed = 0;
    for (const PlainOrder& o : orders) {
        const bool delivered = o.state == QLatin1String("DELIVERED");
        // A cancelled order brings no sale and no cost, but still counts in the channel, customer
        // and product charts.
        const int64_t sale = delivered ? o.total : 0;
        int64_t cost = 0;
        if (delivered)
            for (const PlainLine& l : o.lines)
                cost += l.unitCost * l.qty;
        // A refund is booked by its own moment, not the order's, so this has to come before the
        // continue below: an order of the previous period refunded in the current one lowers the
        // current profit. The sales sums are not reduced by refunds.
        if (o.refundedAt) {
            if (*o.refundedAt >= in.current.from && *o.refundedAt <= in.current.to)
                currentProfit -= o.refund;
            else if (*o.refundedAt >= in.previous.from && *o.refundedAt < in.previous.to)
                previousProfit -= o.refund;
        }
        // The current period includes both ends and the previous one leaves out its end, so a
        // moment shared by the two counts once, as current.
        if (!(o.created >= in.current.from && o.created <= in.current.to)) {
            if (o.created >= in.previous.from && o.created < in.previous.to) {
                previous += sale;
                previousProfit += sale - cost;
            }
            // Orders of the previous period take no list position and do not make a customer a
            // returning one.
            continue;
        }
        current += sale;
        currentProfit += sale - cost;
        const size_t index = listed++;
        const std::pair<QDateTime, size_t> at{o.created, index};
        // Months go by the machine's local time, while the periods were made in UTC: two hours
        // ahead of UTC, an order at 23:00 UTC on the last day of a month belongs to the next
        // month.
        const QDate day = o.created.toLocalTime().date();
        auto [slot, added] = months.try_emplace({day.year(), day.month()});
        PlainMonth& m = slot->second;
        if (added) {
            m.title = QLocale().toString(day, QStringLiteral("MMM yyyy"));
            m.firstListed = index;
            m.firstAt = at;
        }
        m.firstAt = std::min(m.firstAt, at);
        if (o.type == QLatin1String("ONLINE"))
            m.online += o.total;
        else if (o.type == QLatin1String("OFFLINE"))
            m.offline += o.total;
        ++m.orders;
        // Keeps each customer's earliest order by time, whatever its place in the list; an earlier
        // order met later moves the customer to its own month. Orders without a receiver id share
        // the empty key and count as one customer.
        auto [first, firstAdded] = firstOfReceiver.try_emplace(o.receiver, at, &m);
        if (!firstAdded && at < first->second.first)
            first->second = {at, &m};
        if (delivered) {
            // The flag is read before it is set: for the first delivered order, firstDelivered
            // still holds its empty default, which must not take part in the minimum.
            m.firstDelivered = m.delivered ? std::min(m.firstDelivered, at) : at;
            m.delivered = true;
            if (o.method == QLatin1String("CASH"))
                m.cash += o.total;
            else if (o.method == QLatin1String("CREDIT_CARD"))
                m.card += o.total;
            else if (o.method == QLatin1String("BANK_TRANSFER"))
                m.bank += o.total;
        }
        // True only for the order that opened the month. Its lines are all appended, even two of
        // one product; lines of later orders add to the first entry with the same id.
        const bool firstOfMonth = m.firstListed == index;
        for (const PlainLine& l : o.lines) {
            auto same = firstOfMonth
                ? m.products.end()
                : std::find_if(m.products.begin(), m.products.end(), [&](const PlainLine& p) { return p.id == l.id; });
            if (same == m.products.end())
                m.products.push_back(l);
            else
                same->qty += l.qty;
        }
    }
    // Done after the loop because a customer's first order can still change month during it. A
    // month with five orders, two of them first orders, shows 2 new and 3 repetitive.
    for (auto& [receiver, first] : firstOfReceiver)
        ++first.second->fresh;

    PlainResult r;
    const dashboard::Range& cur = in.current;
    r.sales = dashboard::localTopCard(QStringLiteral("Total Sales"), QStringLiteral("assets/common/images/ic_sale_top_card.png"),
                                      Decimal::fromInt(current), Decimal::fromInt(previous), dashboard::wholeDays(cur));
    r.profit =
        dashboard::localTopCard(QStringLiteral("Profit"), QStringLiteral("assets/common/images/ic_credit_top_card.png"),
                                Decimal::fromInt(currentProfit), Decimal::fromInt(previousProfit), dashboard::wholeDays(cur));
    const QString light = QStringLiteral("#EEF2F6");
    // The date is left empty in each rank, so the list position alone decides: the month whose
    // first order was listed last comes first.
    const auto listedRank = [](const PlainMonth& m) { return std::optional<std::pair<QDateTime, size_t>>({{}, m.firstListed}); };
    const auto createdRank = [](const PlainMonth& m) { return std::optional<std::pair<QDateTime, size_t>>(m.firstAt); };
    r.orders = plainChart(
        months, listedRank,
        [&](const PlainMonth& m) {
            return std::vector{plainBar("Online Orders", m.online, light), plainBar("POS Orders", m.offline, in.primaryHex)};
        },
        true);
    r.newAndRepeat = plainChart(
        months, createdRank,
        [&](const PlainMonth& m) {
            return std::vector{plainBar("Repetitive Orders", m.orders - m.fresh, in.primaryHex),
                               plainBar("New Orders", m.fresh, light)};
        },
        true);
    r.cashNonCash = plainChart(
        months,
        [](const PlainMonth& m) {
            // A month without a delivered order has no rank and is missing from this chart, though
            // the others show it.
            return m.delivered ? std::optional<std::pair<QDateTime, size_t>>(m.firstDelivered) : std::nullopt;
        },
        [](const PlainMonth& m) {
            return std::vector{plainBar("Cash", m.cash, QStringLiteral("#28A745")),
                               plainBar("Credit Card", m.card, QStringLiteral("#FFC107")),
                               plainBar("Bank Transfer", m.bank, QStringLiteral("#007BFF"))};
        },
        true);
    r.topProducts = plainChart(
        months, listedRank,
        [](const PlainMonth& m) {
            std::vector<dashboard::ChartBar> items;
            for (const PlainLine& p : m.products) {
                dashboard::ChartBar b;
                b.tag = p.id;
                b.value = double(p.qty);
                b.name = p.name;
                b.imageUrl = p.image;
                items.push_back(std::move(b));
            }
            // Every product of the month is kept. The stable sort leaves products of equal
            // quantity in the order they were first listed.
            std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
            return items;
        },
        false);
    return r;
}

// The hand count and the dashboard's own agree on every figure both give.
inline bool handCountAgrees(const PlainResult& hand, const dashboard::AggregationResult& r)
{
    return hand.sales == r.sales && hand.profit == r.profit && hand.orders == r.orders
        && hand.newAndRepeat == r.newAndRepeatOrders && hand.cashNonCash == r.cashNonCash && hand.topProducts == r.topProducts;
}

} // namespace benchfixture
