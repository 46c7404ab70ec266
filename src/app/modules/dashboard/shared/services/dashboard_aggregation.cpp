#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"

#include "app/base/json/json_read.h"
#include "app/base/order_work_status_utils.h"
#include "app/core/compute/background_compute.h"
#include "app/core/money/day_money.h"
#include "app/core/ui/ui_interaction.h"
#include "app/models/chart_periods.h"
#include "app/models/customer_info.h"
#include "app/models/expense.h"
#include "app/models/order.h"
#include "app/models/period_charts.h"
#include "app/models/waste.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QThreadPool>

#include <boost/json.hpp>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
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

// The chosen period's bounds in milliseconds, so that each order is placed by one comparison of
// numbers; a period without both bounds places each order by its date.
struct Period {
    explicit Period(const Range& r)
        : range(r),
          plain(r.from.isValid() && r.to.isValid()),
          from(plain ? r.from.toMSecsSinceEpoch() : 0),
          to(plain ? r.to.toMSecsSinceEpoch() : 0)
    {}
    bool holds(const QDateTime& at, qint64 ms) const { return plain ? ms >= from && ms <= to : inside(at, range); }
    const Range& range;
    bool plain;
    qint64 from;
    qint64 to;
};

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

// ---- the orders, read once ----
//
// The orders are counted in one pass as they are read: each order's map is read into one row
// that is used again for the next order, its texts met again and again (a status, a product's
// id, a receiver's id) are looked up by their bytes and numbered the first time, and the money
// cards take the row as the one count of a day's money takes an order. The row reads the fields
// the figures need by the order's own reading rules; an order with a part only the full order's
// reader reads (a product sold by its variants, a refund dated by its status log, a status or an
// image that is not a text) is read in full instead, and counted from that.

// Texts numbered in the order they are first met, with the text as the program holds it.
class Numbered {
public:
    int idOf(std::string_view utf8)
    {
        if (const auto it = m_ids.find(utf8); it != m_ids.end())
            return it->second;
        const int id = static_cast<int>(m_texts.size());
        m_bytes.emplace_back(utf8);
        m_texts.push_back(QString::fromUtf8(m_bytes.back().data(), qsizetype(m_bytes.back().size())));
        m_ids.emplace(std::string_view(m_bytes.back()), id);
        return id;
    }
    int idOf(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        return idOf(std::string_view(utf8.constData(), size_t(utf8.size())));
    }
    const QString& text(int id) const { return m_texts[size_t(id)]; }
    size_t size() const { return m_texts.size(); }

private:
    std::deque<std::string> m_bytes; // a deque never moves what it holds: the views stay
    std::vector<QString> m_texts;
    std::unordered_map<std::string_view, int> m_ids;
};

// What a text says, worked out the first time it is met.
template <typename Said>
class Remembered {
public:
    template <typename Work>
    const Said& of(std::string_view utf8, Work work)
    {
        const int id = m_texts.idOf(utf8);
        if (size_t(id) == m_said.size())
            m_said.push_back(work(m_texts.text(id)));
        return m_said[size_t(id)];
    }

private:
    Numbered m_texts;
    std::vector<Said> m_said;
};

enum class ChartChannel : uint8_t { Other, Online, Offline };
enum class Method : uint8_t { Other, Cash, Card, BankTransfer };

ChartChannel chartChannelOf(const QString& type)
{
    if (type == QLatin1String("ONLINE"))
        return ChartChannel::Online;
    if (type == QLatin1String("OFFLINE"))
        return ChartChannel::Offline;
    return ChartChannel::Other;
}

Method methodOf(const QString& method)
{
    if (method == QLatin1String("CASH"))
        return Method::Cash;
    if (method == QLatin1String("CREDIT_CARD"))
        return Method::Card;
    if (method == QLatin1String("BANK_TRANSFER"))
        return Method::BankTransfer;
    return Method::Other;
}

struct StateSaid {
    QString state; // the normalised status code
    bool deliveredExactly = false;
};

StateSaid stateSaid(const QString& text)
{
    StateSaid s;
    s.state = OrderWorkStatusUtils::normalize(text);
    // The cash chart counts delivered orders only, by the status's exact code.
    s.deliveredExactly = s.state == QLatin1String("DELIVERED");
    return s;
}

struct PaymentTypeSaid {
    bool paidInFull = false;
};

struct TypeSaid {
    ChartChannel chart = ChartChannel::Other;
    day_money::Channel money = day_money::Channel::till;
};

// One product line of an order as the charts count it, or one chosen variant of it.
struct SoldItem {
    int tag = 0;
    int64_t qty = 0;
    std::string_view name;
    std::string_view imageUrl;
};

// One order as the count reads it.
struct OrderRow {
    qint64 ms = 0;
    int64_t total = 0;
    bool deliveredExactly = false;
    ChartChannel channel = ChartChannel::Other;
    Method method = Method::Other;
    int receiver = 0;
    bool current = false; // in the chosen period: only then are its items read
    day_money::OrderRecord money;
    bool refunded = false;
    day_money::RefundRecord refund;
    std::vector<SoldItem> items;
};

// Everything the reading of the orders numbers and remembers, for one count.
struct OrderTexts {
    Numbered products; // the charts' tags: a product's id, or its id and its variant's
    Numbered receivers;
    Remembered<StateSaid> states;
    Remembered<TypeSaid> types;
    Remembered<Method> methods;
    Remembered<PaymentTypeSaid> paymentTypes;
    // The names and images of orders read in full, held for the views of their items.
    std::deque<std::string> spelled;
    std::string_view spell(const QString& text)
    {
        spelled.push_back(text.toStdString());
        return spelled.back();
    }
};

std::string_view bytesOf(const boost::json::string& s)
{
    return {s.data(), s.size()};
}

enum class Reading { read, refused, inFull };

// A whole-number text as the cart reads it (absent gives 0): an integer is its own text.
std::optional<int64_t> wholeText(const boost::json::value* v)
{
    if (v && v->is_int64())
        return v->get_int64();
    return jsonio::readWholeText(v);
}

// A sold line's unit cost where the record carries one (its stock's average cost when it was
// sold, "unitCost" beside the line): the order record keeps none. Lines without one stay of
// unknown cost.
std::optional<Decimal> unitCostOf(const boost::json::value& line)
{
    const auto* map = line.if_object();
    const auto* cost = map ? map->if_contains("unitCost") : nullptr;
    if (cost && cost->is_number())
        return jsonio::numberAsDecimal(*cost);
    return std::nullopt;
}

// The row of an order read in full.
Reading readInFull(const boost::json::object& map, const Period& current, OrderTexts& texts, OrderRow& row)
{
    jsonio::ReadStatus status;
    const Order o = Order::fromMap(map, status);
    if (!status.ok())
        return Reading::refused;
    row.money = day_money::orderRecordOf(o);
    // The unit costs beside the lines of the order's own map, line by line.
    const auto* cart = map.if_contains("cart");
    const auto* lines = cart && cart->is_object() ? cart->get_object().if_contains("productsList") : nullptr;
    if (lines && lines->is_array())
        for (size_t i = 0; i < lines->get_array().size() && i < row.money.lines.size(); ++i)
            row.money.lines[i].unitCost = unitCostOf(lines->get_array()[i]);
    std::optional<day_money::RefundRecord> refund = day_money::refundRecordOf(o);
    row.refunded = refund.has_value();
    if (refund)
        row.refund = std::move(*refund);
    row.ms = o.createdDate.toMSecsSinceEpoch();
    row.current = current.holds(o.createdDate, row.ms);
    row.total = o.cart.cartGrandTotalAmount;
    row.deliveredExactly = o.currentState == QLatin1String("DELIVERED");
    row.channel = chartChannelOf(o.orderType);
    row.method = methodOf(o.paymentMethod);
    row.receiver = texts.receivers.idOf(o.receiverInfo.id);
    row.items.clear();
    if (!row.current)
        return Reading::read;
    for (const Product& p : o.cart.productsList) {
        if (p.variations.combinedVariants.empty()) {
            row.items.push_back(
                {texts.products.idOf(p.id), p.selectedQuantity.value(), texts.spell(p.productName), texts.spell(p.firstImage())});
            continue;
        }
        for (const CombinedVariant& v : p.variations.combinedVariants) {
            if (v.selectedQuantity.value() <= 0)
                continue;
            row.items.push_back({texts.products.idOf(p.id + QLatin1Char('_') + v.id), v.selectedQuantity.value(),
                                 texts.spell(v.combinedTitle.isEmpty() ? p.productName : v.combinedTitle),
                                 texts.spell(p.firstImage())});
        }
    }
    return Reading::read;
}

// The row of an order from the fields its figures need, read by the order's own rules (its
// texts strict, its status any value's text, its amounts as the cart reads them): `refused`
// where the order's reader refuses one of them, `inFull` where only that reader reads them.
Reading readRow(const boost::json::object& map, const Period& current, OrderTexts& texts, OrderRow& row)
{
    const std::optional<QDateTime> created = jsonio::readTimestamp(jsonio::find(map, "createdDate"));
    if (!created)
        return Reading::refused;
    day_money::OrderRecord& money = row.money;
    money.placedAt = created->toUTC();
    row.ms = money.placedAt.toMSecsSinceEpoch();
    row.current = current.holds(money.placedAt, row.ms);

    const boost::json::value* state = jsonio::find(map, "currentState");
    if (state && state->is_string()) {
        const StateSaid& said = texts.states.of(bytesOf(state->get_string()), stateSaid);
        money.state = said.state;
        row.deliveredExactly = said.deliveredExactly;
    } else {
        const StateSaid said = stateSaid(jsonio::readAnyAsText(state));
        money.state = said.state;
        row.deliveredExactly = said.deliveredExactly;
    }

    std::string_view type, method, paymentType;
    if (!jsonio::readStrictBytes(jsonio::find(map, "orderType"), type)
        || !jsonio::readStrictBytes(jsonio::find(map, "paymentMethod"), method)
        || !jsonio::readStrictBytes(jsonio::find(map, "paymentType"), paymentType))
        return Reading::refused;
    const TypeSaid& typeSaid = texts.types.of(type, [](const QString& t) {
        return TypeSaid{chartChannelOf(t), day_money::channelOf(t)};
    });
    row.channel = typeSaid.chart;
    money.channel = typeSaid.money;
    row.method = texts.methods.of(method, methodOf);
    money.saidPaidInFull =
        texts.paymentTypes.of(paymentType, [](const QString& t) { return PaymentTypeSaid{day_money::saysPaidInFull(t)}; })
            .paidInFull;
    const std::optional<int64_t> paid = jsonio::readStrictInt(jsonio::find(map, "paidAmount"));
    const std::optional<int64_t> change = jsonio::readStrictInt(jsonio::find(map, "changeAmount"));
    if (!paid || !change)
        return Reading::refused;
    money.kept = day_money::keptOf(*paid, *change);

    std::string_view receiver;
    if (const boost::json::value* info = jsonio::find(map, "receiverInfo"); jsonio::isSet(info)) {
        const boost::json::object* person = info->if_object();
        if (!person)
            return Reading::refused;
        std::string_view other;
        if (!jsonio::readStrictBytes(jsonio::find(*person, "id"), receiver)
            || !jsonio::readStrictBytes(jsonio::find(*person, "name"), other)
            || !jsonio::readStrictBytes(jsonio::find(*person, "phoneNo"), other)
            || !jsonio::readStrictBytes(jsonio::find(*person, "imageUrl"), other))
            return Reading::refused;
    }
    row.receiver = texts.receivers.idOf(receiver);

    row.total = 0;
    money.total = 0;
    money.tax = 0;
    money.discount = 0;
    money.lines.clear();
    row.items.clear();
    if (const boost::json::value* value = jsonio::find(map, "cart"); jsonio::isSet(value)) {
        const boost::json::object* cart = value->if_object();
        if (!cart)
            return Reading::refused;
        const std::optional<int64_t> total = jsonio::readStrictInt(jsonio::find(*cart, "cartGrandTotalAmount"));
        const std::optional<int64_t> discount = jsonio::readStrictInt(jsonio::find(*cart, "discount"));
        const std::optional<int64_t> tax = wholeText(jsonio::find(*cart, "taxCalculatedAmount"));
        const std::optional<int64_t> loyalty = wholeText(jsonio::find(*cart, "loyaltyDiscountAmount"));
        if (!total || !discount || !tax || !loyalty)
            return Reading::refused;
        row.total = *total;
        money.total = *total;
        money.tax = *tax;
        money.discount = day_money::discountOf(*discount, Cart::discountBeforeLoyaltyOf(*discount, *loyalty), *loyalty);
        if (const boost::json::value* list = jsonio::find(*cart, "productsList"); jsonio::isSet(list)) {
            if (!list->is_array())
                return Reading::refused;
            for (const boost::json::value& item : list->get_array()) {
                // An item that is not a map is the product of an empty map.
                const boost::json::object* line = item.if_object();
                if (!line) {
                    money.lines.push_back({texts.products.text(texts.products.idOf(std::string_view())), 0, std::nullopt});
                    if (row.current)
                        row.items.push_back({texts.products.idOf(std::string_view()), 0, {}, {}});
                    continue;
                }
                if (jsonio::isSet(jsonio::find(*line, "variations")))
                    return Reading::inFull;
                std::string_view id, name;
                if (!jsonio::readStrictBytes(jsonio::find(*line, "id"), id)
                    || !jsonio::readStrictBytes(jsonio::find(*line, "productName"), name))
                    return Reading::refused;
                int64_t qty = 0;
                for (const char* key : {"selectedQuantity", "quantity", "requiredQuantity"})
                    if (const boost::json::value* q = jsonio::find(*line, key); jsonio::isSet(q)) {
                        qty = jsonio::coerceToInt(q, 0);
                        break;
                    }
                // The first image that has a text; a list of other kinds or one text alone is
                // read in full.
                std::string_view image;
                if (const boost::json::value* images = jsonio::find(*line, "imageUrls")) {
                    if (const boost::json::array* urls = images->if_array()) {
                        for (const boost::json::value& url : *urls) {
                            if (!url.is_string())
                                return Reading::inFull;
                            if (!url.get_string().empty()) {
                                image = bytesOf(url.get_string());
                                break;
                            }
                        }
                    } else if (images->is_string()) {
                        return Reading::inFull;
                    }
                }
                const int tag = texts.products.idOf(id);
                money.lines.push_back({texts.products.text(tag), qty, unitCostOf(item)});
                if (row.current)
                    row.items.push_back({tag, qty, name, image});
            }
        }
    }

    row.refunded = false;
    if (const boost::json::value* summary = jsonio::find(map, "refundSummary"); summary && summary->is_object()) {
        std::optional<day_money::RefundRecord> refund = day_money::refundRecordOf(summary->get_object(), {});
        // Without a time of its own a refund is dated by the order's status log.
        if (!refund && !summary->get_object().empty() && jsonio::isSet(jsonio::find(map, "statusLogs")))
            return Reading::inFull;
        row.refunded = refund.has_value();
        if (refund)
            row.refund = std::move(*refund);
    }
    return Reading::read;
}

// ---- the order charts, counted in the same pass ----
//
// The dashboard draws a year's bars of months only, so the orders are counted straight into one
// record per month instead of a drill-down tree of every period down to the hour that would be
// thrown away but for its top level. The bars come out as the sales histories' chart builders
// give them: within a year the newest month first, where "newest" follows the list's own order
// for the orders and top-products charts and the order of creation for the others.

struct ProductCount {
    int tag = 0;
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
    std::vector<int> firstOfTag; // by tag, the first of its products, -1 for none
};

bool earlier(qint64 ms, size_t index, qint64 thanMs, size_t thanIndex)
{
    return ms < thanMs || (ms == thanMs && index < thanIndex);
}

void countProducts(MonthCounts& m, const OrderRow& o, const OrderTexts& texts)
{
    // A month's first order gives its items as they are; later ones add to the first item of
    // the same tag or open one.
    const bool first = !m.productsStarted;
    m.productsStarted = true;
    if (m.firstOfTag.size() < texts.products.size())
        m.firstOfTag.resize(texts.products.size(), -1);
    for (const SoldItem& line : o.items) {
        int& at = m.firstOfTag[size_t(line.tag)];
        if (!first && at >= 0) {
            m.products[size_t(at)].qty += line.qty;
            continue;
        }
        if (at < 0)
            at = int(m.products.size());
        m.products.push_back({line.tag, line.qty, QString::fromUtf8(line.name.data(), qsizetype(line.name.size())),
                              QString::fromUtf8(line.imageUrl.data(), qsizetype(line.imageUrl.size()))});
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

// The four order charts, an order of the chosen period at a time.
class OrderCharts {
public:
    explicit OrderCharts(const AggregationInput& in) : m_in(in), m_zone(periodZone(in.current))
    {
        const bool ranged = in.current.from.isValid() && in.current.to.isValid() && in.current.from <= in.current.to;
        m_firstSlot = ranged ? slotOf(in.current.from.toMSecsSinceEpoch()) : 0;
        m_monthOfSlot.assign(ranged ? size_t(slotOf(in.current.to.toMSecsSinceEpoch()) - m_firstSlot + 1) : 0, -1);
    }

    // The charts draw every order of the period, as the sales histories do; the money cards
    // count sales alone.
    void add(const OrderRow& o, const OrderTexts& texts)
    {
        const size_t index = m_listed++;
        const qint64 ms = o.ms;
        // An order outside the cached span (a period without bounds) is placed on its own.
        const qint64 slot = slotOf(ms) - m_firstSlot;
        int uncached = -1;
        int& slotMonth = slot >= 0 && slot < qint64(m_monthOfSlot.size()) ? m_monthOfSlot[size_t(slot)] : uncached;
        if (slotMonth < 0)
            slotMonth = monthOf(o.money.placedAt, ms, index);
        MonthCounts& m = m_months[size_t(slotMonth)];
        if (earlier(ms, index, m.firstAtMs, m.firstAtIndex)) {
            m.firstAtMs = ms;
            m.firstAtIndex = index;
        }
        if (o.channel == ChartChannel::Online)
            m.online += o.total;
        else if (o.channel == ChartChannel::Offline)
            m.offline += o.total;
        ++m.orders;
        if (m_firstOfReceiver.size() <= size_t(o.receiver))
            m_firstOfReceiver.resize(size_t(o.receiver) + 1);
        FirstOrder& first = m_firstOfReceiver[size_t(o.receiver)];
        if (first.month < 0 || earlier(ms, index, first.ms, first.index))
            first = {ms, index, slotMonth};
        if (o.deliveredExactly) {
            if (!m.delivered || earlier(ms, index, m.firstDeliveredMs, m.firstDeliveredIndex)) {
                m.firstDeliveredMs = ms;
                m.firstDeliveredIndex = index;
            }
            m.delivered = true;
            if (o.method == Method::Cash)
                m.cash += o.total;
            else if (o.method == Method::Card)
                m.card += o.total;
            else if (o.method == Method::BankTransfer)
                m.bank += o.total;
        }
        countProducts(m, o, texts);
    }

    OrderFigures figures(const OrderTexts& texts)
    {
        // A receiver's earliest order is its new one; the rest of its orders are repeats.
        for (const FirstOrder& first : m_firstOfReceiver)
            if (first.month >= 0)
                ++m_months[size_t(first.month)].fresh;
        OrderFigures out;
        const auto all = [](const MonthCounts&) { return true; };
        const auto byList = [](const MonthCounts& a, const MonthCounts& b) { return a.firstListed < b.firstListed; };
        const auto byCreation = [](const MonthCounts& a, const MonthCounts& b) {
            return earlier(a.firstAtMs, a.firstAtIndex, b.firstAtMs, b.firstAtIndex);
        };
        const QString light = chart_periods::kOnlineOrdersColour;
        const QString& primary = m_in.primaryHex;
        out.orders = monthChart(
            m_months, all, byList,
            [&](const MonthCounts& m) {
                return std::vector<ChartBar>{bar("Online Orders", m.online, light), bar("POS Orders", m.offline, primary)};
            },
            true);
        out.newAndRepeatOrders = monthChart(
            m_months, all, byCreation,
            [&](const MonthCounts& m) {
                return std::vector<ChartBar>{bar("Repetitive Orders", m.orders - m.fresh, primary),
                                             bar("New Orders", m.fresh, light)};
            },
            true);
        out.cashNonCash = monthChart(
            m_months, [](const MonthCounts& m) { return m.delivered; },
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
            m_months, all, byList,
            [&texts](const MonthCounts& m) {
                std::vector<ChartBar> items;
                items.reserve(m.products.size());
                for (const ProductCount& p : m.products) {
                    ChartBar b;
                    b.tag = texts.products.text(p.tag);
                    b.value = static_cast<double>(p.qty);
                    b.name = p.name;
                    b.imageUrl = p.imageUrl;
                    items.push_back(std::move(b));
                }
                std::stable_sort(items.begin(), items.end(),
                                 [](const ChartBar& a, const ChartBar& b) { return a.value > b.value; });
                return items;
            },
            false);
        return out;
    }

private:
    // Every zone's offset and clock change falls on a quarter hour, so the orders of one quarter
    // hour share their local month: it is worked out once per quarter hour of the period.
    static constexpr qint64 kQuarter = 15 * 60 * 1000;
    static qint64 slotOf(qint64 ms) { return ms >= 0 ? ms / kQuarter : -((-ms + kQuarter - 1) / kQuarter); }

    // The month of the business's clock an order falls in, opened by its first order.
    int monthOf(const QDateTime& at, qint64 ms, size_t index)
    {
        // The period's own zone (the business's), never the device's.
        const QDate day = at.toTimeZone(m_zone).date();
        const auto same = std::find_if(m_months.begin(), m_months.end(),
                                       [&](const MonthCounts& m) { return m.year == day.year() && m.month == day.month(); });
        if (same != m_months.end())
            return int(same - m_months.begin());
        const chart_periods::PeriodKeys keys = chart_periods::keysOf(at, m_zone);
        MonthCounts m;
        m.year = day.year();
        m.month = day.month();
        m.yearLabel = keys.yearLabel;
        m.monthLabel = keys.monthLabel;
        m.firstListed = index;
        m.firstAtMs = ms;
        m.firstAtIndex = index;
        m_months.push_back(std::move(m));
        return int(m_months.size() - 1);
    }

    struct FirstOrder {
        qint64 ms = 0;
        size_t index = 0;
        int month = -1;
    };

    const AggregationInput& m_in;
    const QTimeZone m_zone;
    qint64 m_firstSlot = 0;
    std::vector<int> m_monthOfSlot;
    std::vector<MonthCounts> m_months;
    std::vector<FirstOrder> m_firstOfReceiver; // by receiver
    size_t m_listed = 0;
};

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
    // The period's own zone (the business's), never the device's. The new-customer chart alone
    // reads its calendar from the records' UTC dates, as the customer figures are kept.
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

// A waste entry's unit cost where it carries one (its stock's average cost), else the amount
// per unit the entry was recorded at; a cost sent as null is not known.
using CostedWaste = std::pair<Waste, std::optional<Decimal>>;

CostedWaste readWaste(const boost::json::object& map, jsonio::ReadStatus& status)
{
    Waste w = Waste::fromMap(map, status);
    const boost::json::value* unitCost = map.if_contains("unitCost");
    if (unitCost && unitCost->is_null())
        return CostedWaste{std::move(w), std::nullopt};
    const std::optional<Decimal> given = unitCost && unitCost->is_number() ? jsonio::numberAsDecimal(*unitCost) : std::nullopt;
    const Decimal cost = given.value_or(Decimal::fromInt(w.wasteAmount));
    return CostedWaste{std::move(w), cost};
}

// The whole job with its orders added one at a time, so a caller on the UI thread can let the
// window paint between them.
class Aggregation {
public:
    explicit Aggregation(const AggregationInput& input)
        : in(input),
          customers(readAll<CustomerInfo>(input.customers, CustomerInfo::fromMap, out.skipped)),
          expenses(readAll<Expense>(input.expenses, Expense::fromMap, out.skipped)),
          costedWastes(readAll<CostedWaste>(input.wastes, readWaste, out.skipped)),
          // The money cards: the one count of a day's money over the period and the one before
          // it, each order added as it is read.
          currentMoney(day_money::Window{input.current.from.toUTC(), input.current.to.toUTC()}),
          previousMoney(day_money::Window{input.previous.from.toUTC(), input.current.from.toUTC().addMSecs(-1)}),
          charts(input),
          current(input.current)
    {}

    // Only the chosen period's orders are charted with their items; the one before adds its sales.
    void addOrder(const boost::json::object& map)
    {
        Reading reading = readRow(map, current, texts, row);
        if (reading == Reading::inFull)
            reading = readInFull(map, current, texts, row);
        if (reading == Reading::refused) {
            ++out.skipped;
            return;
        }
        currentMoney.add(row.money);
        previousMoney.add(row.money);
        if (row.refunded) {
            currentMoney.add(row.refund);
            previousMoney.add(row.refund);
        }
        if (row.current)
            charts.add(row, texts);
    }

    AggregationResult finish();

private:
    const AggregationInput& in;
    AggregationResult out;
    std::vector<CustomerInfo> customers;
    std::vector<Expense> expenses;
    std::vector<CostedWaste> costedWastes;
    day_money::Tally currentMoney;
    day_money::Tally previousMoney;
    OrderTexts texts;
    OrderCharts charts;
    Period current;
    OrderRow row;
};

AggregationResult Aggregation::finish()
{
    std::vector<Waste> wastes;
    wastes.reserve(costedWastes.size());
    for (const CostedWaste& w : costedWastes)
        wastes.push_back(w.first);
    const int days = wholeDays(in.current);
    for (const Expense& e : expenses) {
        const day_money::ExpenseRecord spent{e.createdDate.toUTC(), e.hasAmount() ? e.amount : 0};
        currentMoney.add(spent);
        previousMoney.add(spent);
    }
    for (const CostedWaste& w : costedWastes) {
        const day_money::WasteRecord wasted = day_money::wasteRecordOf(w.first, w.second);
        currentMoney.add(wasted);
        previousMoney.add(wasted);
    }
    const day_money::Figures currentFigures = currentMoney.figures();
    const day_money::Figures previousFigures = previousMoney.figures();

    const auto customerAt = [](const CustomerInfo& c) { return jsonio::parseIsoDateTime(c.createdDate).value_or(QDateTime()); };
    const auto expenseAt = [](const Expense& e) { return e.createdDate; };
    const auto wasteAt = [](const Waste& w) { return w.createdDate; };
    const auto one = [](const CustomerInfo&) { return Decimal::fromInt(1); };
    const auto expenseAmount = [](const Expense& e) { return Decimal::fromInt(e.hasAmount() ? e.amount : 0); };
    const Totals users = totalsOf(customers, in, customerAt, one);
    const Totals spent = totalsOf(expenses, in, expenseAt, expenseAmount);
    out.newUsers = localTopCard(QStringLiteral("New Users"), kUserIcon, users.current, users.previous, days);
    out.sales = localTopCard(QStringLiteral("Total Sales"), kSaleIcon, Decimal::fromInt(currentFigures.sales),
                             Decimal::fromInt(previousFigures.sales), days);
    out.expense = localTopCard(QStringLiteral("Total Expense"), kExpenseIcon, spent.current, spent.previous, days);
    out.profit = currentFigures.profit
        ? localTopCard(QStringLiteral("Profit"), kCreditIcon, Decimal::fromInt(*currentFigures.profit),
                       Decimal::fromInt(previousFigures.profit.value_or(0)), days)
        : notKnownTopCard(QStringLiteral("Profit"), kCreditIcon, days);
    out.waste = localTopCard(QStringLiteral("Total Waste"), kCreditIcon, Decimal::fromInt(currentFigures.waste),
                             Decimal::fromInt(previousFigures.waste), days);

    // The charts show the chosen period only; the previous one was fetched for the growth.
    const auto shownCustomers = ofCurrent(customers, in.current, customerAt);
    std::vector<period_charts::Entry> joined;
    for (const CustomerInfo& c : shownCustomers)
        joined.push_back({customerAt(c), 1});
    // The period's own zone (the business's), never the device's. The new-customer chart alone
    // reads its calendar from the records' UTC dates, as the customer figures are kept.
    const QTimeZone zone = periodZone(in.current);
    const auto shownExpenses = ofCurrent(expenses, in.current, expenseAt);
    const auto shownWastes = ofCurrent(wastes, in.current, wasteAt);
    // The charts do not depend on each other: each is built on a thread of its own.
    jsonio::Object usersMap, expenseMap, wasteMap;
    runSideBySide({
        [&] { usersMap = period_charts::barChart(joined, QStringLiteral("Users"), QTimeZone::utc()); },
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
    OrderFigures sales = charts.figures(texts);
    out.orders = std::move(sales.orders);
    out.newAndRepeatOrders = std::move(sales.newAndRepeatOrders);
    out.cashNonCash = std::move(sales.cashNonCash);
    out.topProducts = std::move(sales.topProducts);
    return std::move(out);
}

// On the UI thread: the window gets its turn every 48 orders.
QCoro::Task<AggregationResult> aggregateOnUiThread(AggregationInput input)
{
    Aggregation job(input);
    for (qsizetype i = 0; i < input.orders.size(); ++i) {
        co_await yieldToUiEvery(int(i));
        job.addOrder(input.orders[i]);
    }
    co_return job.finish();
}

} // namespace

AggregationResult aggregateDashboard(const AggregationInput& in)
{
    Aggregation job(in);
    for (const boost::json::object& map : in.orders)
        job.addOrder(map);
    return job.finish();
}


QCoro::Task<AggregationResult> runAggregateDashboardCompute(AggregationInput input)
{
    const int count =
        static_cast<int>(input.customers.size() + input.expenses.size() + input.wastes.size() + input.orders.size());
    if (compute::runsOnWorker(count)) {
        auto work = [](AggregationInput message) { return aggregateDashboard(message); };
        AggregationResult result = co_await compute::runOnWorker(std::move(work), std::move(input));
        co_return result;
    }
    // Where it stays on the UI thread (the desktop build, or a small period) it starts after the
    // current event and lets the window paint while it goes through the orders.
    co_await yieldToUi();
    auto job = aggregateOnUiThread(std::move(input));
    AggregationResult result = co_await std::move(job);
    co_return result;
}

} // namespace dashboard
