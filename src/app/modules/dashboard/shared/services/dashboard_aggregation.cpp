#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"

#include "app/base/json/json_read.h"
#include "app/core/compute/background_compute.h"
#include "app/core/money/day_money.h"
#include "app/models/chart_periods.h"
#include "app/models/customer_info.h"
#include "app/models/expense.h"
#include "app/models/order.h"
#include "app/models/period_charts.h"
#include "app/models/waste.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#include <boost/json.hpp>

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace dashboard {

namespace {

const QString kUserIcon = QStringLiteral("assets/common/images/ic_new_user_top_card.png");
const QString kSaleIcon = QStringLiteral("assets/common/images/ic_sale_top_card.png");
const QString kExpenseIcon = QStringLiteral("assets/common/images/ic_expense_top_card.png");
const QString kCreditIcon = QStringLiteral("assets/common/images/ic_credit_top_card.png");

bool inside(const QDateTime& at, const Range& r)
{
    return at.isValid() && at >= r.from && at <= r.to;
}

// The zone the period was picked on (the business's clock): the charts' days and hours are its.
QTimeZone periodZone(const Range& r)
{
    return r.from.isValid() ? r.from.timeZone() : QTimeZone::utc();
}

bool before(const QDateTime& at, const Range& r)
{
    return at.isValid() && at >= r.from && at < r.to;
}

// Reads every map with `read`; a map it refuses is counted in `skipped` and left out.
template <typename T, typename Read>
std::vector<T> readAll(const QList<boost::json::object>& maps, Read read, int& skipped)
{
    std::vector<T> out;
    out.reserve(static_cast<size_t>(maps.size()));
    for (const boost::json::object& map : maps) {
        jsonio::ReadStatus status;
        T record = read(map, status);
        if (!status.ok()) {
            ++skipped;
            continue;
        }
        out.push_back(std::move(record));
    }
    return out;
}

// The count's own threads: its parts wait for each other, which must never hold up the shared
// pool that the rest of the program's background work runs on.
QThreadPool& countPool()
{
    static QThreadPool pool;
    return pool;
}

// Runs the jobs side by side on the count's threads and waits for all of them.
void runSideBySide(const std::vector<std::function<void()>>& jobs)
{
    std::vector<QFuture<void>> running;
    running.reserve(jobs.size());
    for (const auto& job : jobs)
        running.push_back(QtConcurrent::run(&countPool(), job));
    for (QFuture<void>& f : running)
        f.waitForFinished();
}

// Large lists are read in slices side by side; the records keep their order.
template <typename T, typename Read>
std::vector<T> readAllSliced(const QList<boost::json::object>& maps, Read read, int& skipped)
{
    const qsizetype n = maps.size();
    const int slices = n >= 4000 ? std::max(1, QThread::idealThreadCount()) : 1;
    if (slices == 1)
        return readAll<T>(maps, read, skipped);
    std::vector<std::vector<T>> parts(static_cast<size_t>(slices));
    std::vector<int> bad(static_cast<size_t>(slices), 0);
    std::vector<std::function<void()>> jobs;
    for (int s = 0; s < slices; ++s)
        jobs.push_back([&, s] {
            const qsizetype from = n * s / slices;
            const qsizetype to = n * (s + 1) / slices;
            auto& part = parts[static_cast<size_t>(s)];
            part.reserve(static_cast<size_t>(to - from));
            for (qsizetype i = from; i < to; ++i) {
                jsonio::ReadStatus status;
                T record = read(maps[i], status);
                if (status.ok())
                    part.push_back(std::move(record));
                else
                    ++bad[static_cast<size_t>(s)];
            }
        });
    runSideBySide(jobs);
    std::vector<T> out;
    out.reserve(static_cast<size_t>(n));
    for (size_t s = 0; s < parts.size(); ++s) {
        skipped += bad[s];
        for (T& r : parts[s])
            out.push_back(std::move(r));
    }
    return out;
}

struct Totals {
    Decimal current;
    Decimal previous;
};

template <typename T, typename At, typename Amount>
Totals totalsOf(const std::vector<T>& records, const AggregationInput& in, At at, Amount amount)
{
    Totals t;
    for (const T& r : records) {
        const QDateTime when = at(r);
        if (inside(when, in.current))
            t.current += amount(r);
        else if (before(when, in.previous))
            t.previous += amount(r);
    }
    return t;
}

template <typename T, typename At>
std::vector<T> ofCurrent(const std::vector<T>& records, const Range& current, At at)
{
    std::vector<T> out;
    for (const T& r : records)
        if (inside(at(r), current))
            out.push_back(r);
    return out;
}

// ---- the order charts, counted in one pass ----
//
// The dashboard draws a year's bars of months only, so the orders are counted straight into one
// record per month instead of a drill-down tree of every period down to the hour that would be
// thrown away but for its top level. The bars come out as the sales histories' chart builders
// give them: within a year the newest month first, where "newest" follows the list's own order
// for the orders and top-products charts and the order of creation for the others.

struct ProductCount {
    QString tag;
    int64_t qty = 0;
    QString name;
    QString imageUrl;
};

struct MonthCounts {
    int year = 0;
    int month = 0;
    QString yearLabel;
    QString monthLabel;
    size_t firstListed = 0; // position in the list of its first order
    qint64 firstAtMs = 0;   // its earliest order (the earlier in the list on a tie)
    size_t firstAtIndex = 0;
    bool delivered = false;
    qint64 firstDeliveredMs = 0;
    size_t firstDeliveredIndex = 0;
    int64_t online = 0, offline = 0;
    int64_t orders = 0, fresh = 0;
    int64_t cash = 0, card = 0, bank = 0;
    bool productsStarted = false;
    std::vector<ProductCount> products;
};

bool earlier(qint64 ms, size_t index, qint64 thanMs, size_t thanIndex)
{
    return ms < thanMs || (ms == thanMs && index < thanIndex);
}

// What the sales cards and the order charts read of one order (its items only when it falls in the
// chosen period), taken from the order as it is read on the reading threads: the count is one pass
// over these compact rows, and each full order is let go where it was read.
struct CountedOrder {
    enum class Channel : uint8_t { Other, Online, Offline };
    enum class Method : uint8_t { Other, Cash, Card, BankTransfer };
    QDateTime createdDate;
    int64_t total = 0;
    bool deliveredExactly = false; // the status's exact code: the cash chart
    // What the money cards count of it, by the one count of a day's money.
    day_money::OrderRecord money;
    std::optional<day_money::RefundRecord> refund;
    Channel channel = Channel::Other;
    Method method = Method::Other;
    QString receiver;
    std::vector<ProductCount> items; // one per product line, or per chosen variant of it
};

CountedOrder countedOrderOf(const Order& o, bool withItems)
{
    CountedOrder row;
    row.createdDate = o.createdDate;
    row.total = o.cart.cartGrandTotalAmount;
    row.deliveredExactly = o.currentState == QLatin1String("DELIVERED");
    row.money = day_money::orderRecordOf(o);
    row.refund = day_money::refundRecordOf(o);
    if (o.orderType == QLatin1String("ONLINE"))
        row.channel = CountedOrder::Channel::Online;
    else if (o.orderType == QLatin1String("OFFLINE"))
        row.channel = CountedOrder::Channel::Offline;
    if (o.paymentMethod == QLatin1String("CASH"))
        row.method = CountedOrder::Method::Cash;
    else if (o.paymentMethod == QLatin1String("CREDIT_CARD"))
        row.method = CountedOrder::Method::Card;
    else if (o.paymentMethod == QLatin1String("BANK_TRANSFER"))
        row.method = CountedOrder::Method::BankTransfer;
    row.receiver = o.receiverInfo.id;
    if (!withItems)
        return row;
    row.items.reserve(o.cart.productsList.size());
    for (const Product& p : o.cart.productsList) {
        if (p.variations.combinedVariants.empty()) {
            row.items.push_back({p.id, p.selectedQuantity.value(), p.productName, p.firstImage()});
            continue;
        }
        for (const CombinedVariant& v : p.variations.combinedVariants) {
            if (v.selectedQuantity.value() <= 0)
                continue;
            row.items.push_back({p.id + QLatin1Char('_') + v.id, v.selectedQuantity.value(),
                                 v.combinedTitle.isEmpty() ? p.productName : v.combinedTitle, p.firstImage()});
        }
    }
    return row;
}

// A sold line's unit cost where the record carries one (its stock's average cost when it was
// sold, "unitCost" beside the line), read from the order's own map: the order record keeps none.
// Lines without one stay of unknown cost.
void addLineCosts(day_money::OrderRecord& record, const boost::json::object& map)
{
    const auto* cart = map.if_contains("cart");
    const auto* lines = cart && cart->is_object() ? cart->get_object().if_contains("productsList") : nullptr;
    if (!lines || !lines->is_array())
        return;
    const boost::json::array& list = lines->get_array();
    for (size_t i = 0; i < list.size() && i < record.lines.size(); ++i) {
        const auto* line = list[i].if_object();
        const auto* cost = line ? line->if_contains("unitCost") : nullptr;
        if (cost && cost->is_number())
            record.lines[i].unitCost = jsonio::numberAsDecimal(*cost);
    }
}

void countProducts(MonthCounts& m, const CountedOrder& o)
{
    // A month's first order gives its items as they are; later ones add to the first item of
    // the same tag or open one.
    const bool first = !m.productsStarted;
    m.productsStarted = true;
    for (const ProductCount& line : o.items) {
        bool added = false;
        if (!first)
            for (ProductCount& item : m.products)
                if (item.tag == line.tag) {
                    item.qty += line.qty;
                    added = true;
                    break;
                }
        if (!added)
            m.products.push_back(line);
    }
}

ChartBar bar(const char* tag, int64_t value, const QString& color)
{
    ChartBar b;
    b.tag = QString::fromLatin1(tag);
    b.value = static_cast<double>(value);
    b.color = color;
    return b;
}

// The chart of the months `take` gives bars for, years in calendar order, each year's months
// newest first by `before`; `withMax` adds the axis maximum the sales histories give.
template <typename Take, typename Before, typename Bars>
Chart monthChart(const std::vector<MonthCounts>& months, Take take, Before before, Bars bars, bool withMax)
{
    std::vector<const MonthCounts*> shown;
    for (const MonthCounts& m : months)
        if (take(m))
            shown.push_back(&m);
    std::stable_sort(shown.begin(), shown.end(), [&](const MonthCounts* a, const MonthCounts* b) {
        if (a->yearLabel != b->yearLabel)
            return a->yearLabel < b->yearLabel;
        return before(*b, *a);
    });
    Chart c;
    c.present = true;
    c.kind = QStringLiteral("barChart");
    double yearMax = 0.0;
    for (size_t i = 0; i < shown.size(); ++i) {
        ChartGroup g;
        g.title = shown[i]->monthLabel;
        g.bars = bars(*shown[i]);
        double sum = 0.0;
        for (const ChartBar& b : g.bars)
            sum += b.value;
        yearMax = std::max(yearMax, sum);
        c.groups.push_back(std::move(g));
        if (withMax && (i + 1 == shown.size() || shown[i + 1]->yearLabel != shown[i]->yearLabel)) {
            c.maxValue = std::max(c.maxValue.value_or(0.0), yearMax + 0.1 * yearMax);
            yearMax = 0.0;
        }
    }
    return c;
}

struct OrderFigures {
    Chart orders, newAndRepeatOrders, cashNonCash, topProducts;
};

OrderFigures countOrders(const std::vector<CountedOrder>& orders, const AggregationInput& in)
{
    OrderFigures out;
    // The period's own zone (the business's), never the device's.
    const QTimeZone zone = periodZone(in.current);
    // Every zone's offset and clock change falls on a quarter hour, so the orders of one quarter
    // hour share their local month: it is worked out once per quarter hour of the period.
    constexpr qint64 quarter = 15 * 60 * 1000;
    const auto slotOf = [](qint64 ms) { return ms >= 0 ? ms / quarter : -((-ms + quarter - 1) / quarter); };
    const bool ranged = in.current.from.isValid() && in.current.to.isValid() && in.current.from <= in.current.to;
    const qint64 firstSlot = ranged ? slotOf(in.current.from.toMSecsSinceEpoch()) : 0;
    std::vector<int> monthOfSlot(ranged ? size_t(slotOf(in.current.to.toMSecsSinceEpoch()) - firstSlot + 1) : 0, -1);
    std::vector<MonthCounts> months;
    struct FirstOrder {
        qint64 ms;
        size_t index;
        int month;
    };
    // Keyed by views of the receivers' ids, which the orders hold throughout.
    std::unordered_map<std::u16string_view, FirstOrder> firstOfReceiver;
    size_t listed = 0;
    for (const CountedOrder& o : orders) {
        // The charts draw every order of the period, as the sales histories do; the money cards
        // below count sales alone.
        if (!inside(o.createdDate, in.current))
            continue;
        const size_t index = listed++;
        const qint64 ms = o.createdDate.toMSecsSinceEpoch();
        // An order outside the cached span (a period without bounds) is placed on its own.
        const qint64 slot = slotOf(ms) - firstSlot;
        int uncached = -1;
        int& slotMonth = slot >= 0 && slot < qint64(monthOfSlot.size()) ? monthOfSlot[size_t(slot)] : uncached;
        if (slotMonth < 0) {
            const QDate day = o.createdDate.toTimeZone(zone).date();
            const auto same = std::find_if(months.begin(), months.end(),
                                           [&](const MonthCounts& m) { return m.year == day.year() && m.month == day.month(); });
            slotMonth = int(same - months.begin());
            if (same == months.end()) {
                const chart_periods::PeriodKeys keys = chart_periods::keysOf(o.createdDate, zone);
                MonthCounts m;
                m.year = day.year();
                m.month = day.month();
                m.yearLabel = keys.yearLabel;
                m.monthLabel = keys.monthLabel;
                m.firstListed = index;
                m.firstAtMs = ms;
                m.firstAtIndex = index;
                months.push_back(std::move(m));
            }
        }
        MonthCounts& m = months[size_t(slotMonth)];
        if (earlier(ms, index, m.firstAtMs, m.firstAtIndex)) {
            m.firstAtMs = ms;
            m.firstAtIndex = index;
        }
        const int64_t total = o.total;
        if (o.channel == CountedOrder::Channel::Online)
            m.online += total;
        else if (o.channel == CountedOrder::Channel::Offline)
            m.offline += total;
        ++m.orders;
        const std::u16string_view receiver(reinterpret_cast<const char16_t*>(o.receiver.utf16()), size_t(o.receiver.size()));
        const auto [first, added] = firstOfReceiver.try_emplace(receiver, FirstOrder{ms, index, slotMonth});
        if (!added && earlier(ms, index, first->second.ms, first->second.index))
            first->second = {ms, index, slotMonth};
        // The cash chart counts delivered orders only, by the status's exact code.
        if (o.deliveredExactly) {
            if (!m.delivered || earlier(ms, index, m.firstDeliveredMs, m.firstDeliveredIndex)) {
                m.firstDeliveredMs = ms;
                m.firstDeliveredIndex = index;
            }
            m.delivered = true;
            if (o.method == CountedOrder::Method::Cash)
                m.cash += total;
            else if (o.method == CountedOrder::Method::Card)
                m.card += total;
            else if (o.method == CountedOrder::Method::BankTransfer)
                m.bank += total;
        }
        countProducts(m, o);
    }
    // A receiver's earliest order is its new one; the rest of its orders are repeats.
    for (const auto& [receiver, first] : firstOfReceiver)
        ++months[size_t(first.month)].fresh;

    const auto all = [](const MonthCounts&) { return true; };
    const auto byList = [](const MonthCounts& a, const MonthCounts& b) { return a.firstListed < b.firstListed; };
    const auto byCreation = [](const MonthCounts& a, const MonthCounts& b) {
        return earlier(a.firstAtMs, a.firstAtIndex, b.firstAtMs, b.firstAtIndex);
    };
    const QString light = chart_periods::kOnlineOrdersColour;
    out.orders = monthChart(
        months, all, byList,
        [&](const MonthCounts& m) {
            return std::vector<ChartBar>{bar("Online Orders", m.online, light), bar("POS Orders", m.offline, in.primaryHex)};
        },
        true);
    out.newAndRepeatOrders = monthChart(
        months, all, byCreation,
        [&](const MonthCounts& m) {
            return std::vector<ChartBar>{bar("Repetitive Orders", m.orders - m.fresh, in.primaryHex),
                                         bar("New Orders", m.fresh, light)};
        },
        true);
    out.cashNonCash = monthChart(
        months, [](const MonthCounts& m) { return m.delivered; },
        [](const MonthCounts& a, const MonthCounts& b) {
            return earlier(a.firstDeliveredMs, a.firstDeliveredIndex, b.firstDeliveredMs, b.firstDeliveredIndex);
        },
        [](const MonthCounts& m) {
            return std::vector<ChartBar>{bar("Cash", m.cash, chart_periods::kCashColour),
                                         bar("Credit Card", m.card, chart_periods::kCardColour),
                                         bar("Bank Transfer", m.bank, chart_periods::kBankTransferColour)};
        },
        true);
    out.topProducts = monthChart(
        months, all, byList,
        [](const MonthCounts& m) {
            std::vector<ChartBar> items;
            items.reserve(m.products.size());
            for (const ProductCount& p : m.products) {
                ChartBar b;
                b.tag = p.tag;
                b.value = static_cast<double>(p.qty);
                b.name = p.name;
                b.imageUrl = p.imageUrl;
                items.push_back(std::move(b));
            }
            std::stable_sort(items.begin(), items.end(), [](const ChartBar& a, const ChartBar& b) { return a.value > b.value; });
            return items;
        },
        false);
    return out;
}

// The four order charts with their period trees, over the chosen period's orders read in full
// (the count above keeps only what its figures need). A map that cannot be read is left out, as
// it is from the figures.
void addOrderTrees(const AggregationInput& in, std::map<QString, jsonio::Object>& trees)
{
    std::vector<Order> shown;
    for (const boost::json::object& map : in.orders) {
        jsonio::ReadStatus status;
        Order order = Order::fromMap(map, status);
        if (status.ok() && inside(order.createdDate, in.current))
            shown.push_back(std::move(order));
    }
    // The period's own zone (the business's), never the device's.
    const QTimeZone zone = periodZone(in.current);
    // Each built on a thread of its own into its own map; the trees are filled afterwards.
    jsonio::Object orders, repeat, cash, products;
    runSideBySide({
        [&] { orders = Order::generateFiltersListFromOrders(shown, in.primaryHex, zone); },
        [&] { repeat = Order::generateFiltersListFromNewAndRepeatOrders(shown, in.primaryHex, zone); },
        [&] { cash = Order::generateSalesFiltersDataForCashNonCash(shown, zone); },
        [&] { products = Order::generateTopLevelProductsFromOrder(shown, zone); },
    });
    trees[QStringLiteral("orders")] = std::move(orders);
    trees[QStringLiteral("repeat")] = std::move(repeat);
    trees[QStringLiteral("cash")] = std::move(cash);
    trees[QStringLiteral("products")] = std::move(products);
}

} // namespace

AggregationResult aggregateDashboard(const AggregationInput& in)
{
    AggregationResult out;
    const auto customers = readAll<CustomerInfo>(in.customers, CustomerInfo::fromMap, out.skipped);
    const auto expenses = readAll<Expense>(in.expenses, Expense::fromMap, out.skipped);
    // A waste entry's unit cost where it carries one (its stock's average cost), else the amount
    // per unit the entry was recorded at; a cost sent as null is not known.
    using CostedWaste = std::pair<Waste, std::optional<Decimal>>;
    const auto readWaste = [](const boost::json::object& map, jsonio::ReadStatus& status) {
        Waste w = Waste::fromMap(map, status);
        const boost::json::value* unitCost = map.if_contains("unitCost");
        if (unitCost && unitCost->is_null())
            return CostedWaste{std::move(w), std::nullopt};
        const std::optional<Decimal> given =
            unitCost && unitCost->is_number() ? jsonio::numberAsDecimal(*unitCost) : std::nullopt;
        const Decimal cost = given.value_or(Decimal::fromInt(w.wasteAmount));
        return CostedWaste{std::move(w), cost};
    };
    const auto costedWastes = readAll<CostedWaste>(in.wastes, readWaste, out.skipped);
    std::vector<Waste> wastes;
    wastes.reserve(costedWastes.size());
    for (const CostedWaste& w : costedWastes)
        wastes.push_back(w.first);
    // Only the chosen period's orders are charted with their items; the one before adds its sales.
    const auto readCounted = [&in](const boost::json::object& map, jsonio::ReadStatus& status) {
        const Order order = Order::fromMap(map, status);
        CountedOrder row = countedOrderOf(order, inside(order.createdDate, in.current));
        addLineCosts(row.money, map);
        return row;
    };
    auto orders = readAllSliced<CountedOrder>(in.orders, readCounted, out.skipped);
    const int days = wholeDays(in.current);

    const auto customerAt = [](const CustomerInfo& c) { return jsonio::parseIsoDateTime(c.createdDate).value_or(QDateTime()); };
    const auto expenseAt = [](const Expense& e) { return e.createdDate; };
    const auto wasteAt = [](const Waste& w) { return w.createdDate; };
    const auto one = [](const CustomerInfo&) { return Decimal::fromInt(1); };
    const auto expenseAmount = [](const Expense& e) { return Decimal::fromInt(e.hasAmount() ? e.amount : 0); };
    const Totals users = totalsOf(customers, in, customerAt, one);
    OrderFigures sales = countOrders(orders, in);
    const Totals spent = totalsOf(expenses, in, expenseAt, expenseAmount);
    // The money cards: the one count of a day's money over the period and the one before it.
    day_money::Records money;
    money.orders.reserve(orders.size());
    // The rows are let go below: their money records move over rather than being copied.
    for (CountedOrder& o : orders) {
        money.orders.push_back(std::move(o.money));
        if (o.refund)
            money.refunds.push_back(std::move(*o.refund));
    }
    for (const Expense& e : expenses)
        money.expenses.push_back({e.createdDate.toUTC(), e.hasAmount() ? e.amount : 0});
    for (const CostedWaste& w : costedWastes)
        money.wastes.push_back(day_money::wasteRecordOf(w.first, w.second));
    const day_money::Window now{in.current.from.toUTC(), in.current.to.toUTC()};
    const day_money::Window then{in.previous.from.toUTC(), in.current.from.toUTC().addMSecs(-1)};
    const day_money::Figures current = day_money::count(money, now);
    const day_money::Figures previous = day_money::count(money, then);
    out.newUsers = localTopCard(QStringLiteral("New Users"), kUserIcon, users.current, users.previous, days);
    out.sales = localTopCard(QStringLiteral("Total Sales"), kSaleIcon, Decimal::fromInt(current.sales),
                             Decimal::fromInt(previous.sales), days);
    out.expense = localTopCard(QStringLiteral("Total Expense"), kExpenseIcon, spent.current, spent.previous, days);
    out.profit = current.profit ? localTopCard(QStringLiteral("Profit"), kCreditIcon, Decimal::fromInt(*current.profit),
                                               Decimal::fromInt(previous.profit.value_or(0)), days)
                                : notKnownTopCard(QStringLiteral("Profit"), kCreditIcon, days);
    out.waste = localTopCard(QStringLiteral("Total Waste"), kCreditIcon, Decimal::fromInt(current.waste),
                             Decimal::fromInt(previous.waste), days);

    // The charts show the chosen period only; the previous one was fetched for the growth.
    const auto shownCustomers = ofCurrent(customers, in.current, customerAt);
    std::vector<period_charts::Entry> joined;
    for (const CustomerInfo& c : shownCustomers)
        joined.push_back({customerAt(c), 1});
    // The period's own zone (the business's), never the device's.
    const QTimeZone zone = periodZone(in.current);
    const auto shownExpenses = ofCurrent(expenses, in.current, expenseAt);
    const auto shownWastes = ofCurrent(wastes, in.current, wasteAt);
    // The charts do not depend on each other: each is built on a thread of its own.
    jsonio::Object usersMap, expenseMap, wasteMap;
    runSideBySide({
        [&] { usersMap = period_charts::barChart(joined, QStringLiteral("Users"), zone); },
        [&] { expenseMap = Expense::prepareGraphDataForExpense(shownExpenses, zone); },
        [&] { wasteMap = Waste::prepareGraphDataForWaste(shownWastes, zone); },
    });
    out.newCustomers = chartFromMap(usersMap);
    out.expenseChart = chartFromMap(expenseMap);
    out.wasteChart = chartFromMap(wasteMap);
    if (in.periodTrees) {
        out.periodTrees[QStringLiteral("users")] = std::move(usersMap);
        out.periodTrees[QStringLiteral("expense")] = std::move(expenseMap);
        out.periodTrees[QStringLiteral("waste")] = std::move(wasteMap);
        addOrderTrees(in, out.periodTrees);
    }
    out.orders = std::move(sales.orders);
    out.newAndRepeatOrders = std::move(sales.newAndRepeatOrders);
    out.cashNonCash = std::move(sales.cashNonCash);
    out.topProducts = std::move(sales.topProducts);
    // Freeing a long period's records is work of its own: it is left to another thread.
    compute::releaseInBackground(std::move(orders));
    return out;
}

QCoro::Task<AggregationResult> runAggregateDashboardCompute(AggregationInput input)
{
    const int count =
        static_cast<int>(input.customers.size() + input.expenses.size() + input.wastes.size() + input.orders.size());
    auto work = [](AggregationInput message) { return aggregateDashboard(message); };
    AggregationResult result = co_await compute::runInBackgroundCompute(std::move(work), std::move(input), count);
    co_return result;
}

} // namespace dashboard
