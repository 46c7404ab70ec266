/*
 * Turns held order records into orders and answers the questions screens ask of them: id, order,
 * search match, item count and texts. Parsing goes from the list to each record and then to its
 * hold id, which is looked for under several keys. The functions keep no state and change only
 * what they are given, so they can be called in any order.
 */
#include "app/modules/held_orders/shared/held_order_rules.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"

#include <algorithm>

namespace held_orders {

namespace {

// Ids arrive as text or as whole numbers: " 42 " and 42 both give "42". Other kinds, such as a
// fraction or an object, give an empty text, and the caller tries its next key.
QString textOf(const boost::json::value& value)
{
    if (value.is_string())
        return QString::fromStdString(std::string(value.as_string())).trimmed();
    if (value.is_int64())
        return QString::number(value.as_int64());
    if (value.is_uint64())
        return QString::number(value.as_uint64());
    return {};
}

} // namespace

// An id that is already there is kept. Otherwise the first usable key wins: with a "holdId" of " "
// and an "id" of 17, the order gets "17". When no key helps, the id stays blank and no failure is
// reported.
void normalizeHoldId(Order& order, const jsonio::Object& record)
{
    if (!order.holdId.trimmed().isEmpty())
        return;
    // A blank "holdId" is no id: the record is still reachable under its other keys.
    for (const char* key : {"holdId", "id", "_docId"}) {
        const auto* value = record.if_contains(key);
        if (!value || value->is_null())
            continue;
        const QString id = textOf(*value);
        if (!id.isEmpty()) {
            order.holdId = id;
            return;
        }
    }
}

std::optional<Order> parseHeldOrder(const jsonio::Object& record)
{
    const jsonio::Object* map = &record;
    // The order may be wrapped in "HoldOrder" or be the record itself; a "HoldOrder" that is not
    // an object is passed over and the record is read directly.
    if (const auto* inner = record.if_contains("HoldOrder"); inner && inner->is_object())
        map = &inner->as_object();
    jsonio::ReadStatus status;
    Order order = Order::fromMap(*map, status);
    if (!status.ok())
        return std::nullopt;
    normalizeHoldId(order, *map);
    // The wrapper's own keys only fill a gap: if the inner object gave an id, this call returns at
    // once.
    if (map != &record)
        normalizeHoldId(order, record);
    return order;
}

std::optional<std::vector<Order>> parseHeldOrders(const jsonio::Object& data)
{
    std::vector<Order> out;
    const auto* list = data.if_contains("HoldOrders");
    // No list means no held orders, an empty result; a "HoldOrders" of another kind is a failure
    // and gives none, so a caller can tell the two apart.
    if (!list || list->is_null())
        return out;
    if (!list->is_array())
        return std::nullopt;
    // An entry that is not an object or cannot be parsed is left out, so one bad record does not
    // cost the others.
    for (const auto& entry : list->as_array())
        if (entry.is_object())
            if (auto order = parseHeldOrder(entry.as_object()))
                out.push_back(std::move(*order));
    return out;
}

std::vector<Order> newestFirst(std::vector<Order> orders)
{
    // Stable, so orders with the same serial number keep the order they came in.
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.serialNo > b.serialNo; });
    return orders;
}

std::vector<Order> filterHeldOrders(const std::vector<Order>& orders, const QString& text)
{
    const QString needle = text.trimmed().toLower();
    if (needle.isEmpty())
        return orders;
    std::vector<Order> out;
    for (const Order& order : orders) {
        // The parts are joined by spaces and searched as one line, so a search can run across
        // neighbours: "ana 25" finds sender Ana with a total of 250. Numbers are plain digits,
        // without currency.
        const QString line = QStringList{AppUtils::orderNumberSearchText(order.serialNo).toLower(),
                                         order.senderInfo.name.toLower(), QString::number(order.cart.cartGrandTotalAmount),
                                         QString::number(order.cart.totalItemInCart), order.receiverInfo.name.toLower()}
                                 .join(QLatin1Char(' '));
        if (line.contains(needle))
            out.push_back(order);
    }
    return out;
}

bool cartHasItems(const Order& order)
{
    // Any one sign is enough, so a cart whose count is 0 but which lists a product or a deal still
    // has items.
    return order.cart.totalItemInCart > 0 || !order.cart.productsList.empty() || !order.cart.dealsList.empty();
}

bool blocksHoldDueToPromo(const Order& order)
{
    // The discount type alone does not block: a promo discount with a blank code can still be
    // held.
    return order.cart.discountType == QLatin1String("PROMO_CODE") && !order.cart.promoCode.code.trimmed().isEmpty();
}

int64_t itemCount(const Order& order)
{
    // Without a count of at least 1, the product lines are counted instead: two lines give 2,
    // whatever their quantities.
    return order.cart.totalItemInCart >= 1 ? order.cart.totalItemInCart : int64_t(order.cart.productsList.size());
}

QString orderNumberText(const Order& order)
{
    return AppUtils::formatOrderNumberWithHash(order.serialNo);
}

QString heldAtText(const Order& order)
{
    // An order without a valid date shows no time at all.
    if (!order.createdDate.isValid())
        return {};
    return BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("MMM d, h:mm a"));
}

} // namespace held_orders
