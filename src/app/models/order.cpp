/*
 * Reads an order from its JSON map, writes it back, and derives refund figures and display texts
 * from it. Reading fills the plain members from the described list and the remaining ones by hand,
 * while writing spells out each key, so the two sides must be kept in step. clone() depends on
 * that, since it copies an order by writing its map and reading it again. Reading problems are
 * gathered in the ReadStatus passed down through the nested records.
 */
#include "app/models/order.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/order_work_status_utils.h"
#include "framework/clock.h"
#include "framework/translations.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// The order's plain members, read by the strict rules with the timestamp date. The state, the
// tables, the split, the refund's id and summary, the people (read from a blank map when absent),
// the guest figures, the cart, the addresses, the logs and the line histories keep readers of
// their own; the writer stays explicit (it leaves out an empty split and refund summary).
BOOST_DESCRIBE_STRUCT(Order, (),
                      (id, parentId, deliveryType, orderType, orderDataMode, paymentMethod, receiptImages, paymentType, holdId,
                       specialInstruction, reference, restaurantTableId, createdDate, refundReasonCode, rejectionReasonCode,
                       serialNo, settlementAmount, copyEnabledAtPOS, isCopyOrder, sourceOrderId, paidAmount, changeAmount))

namespace {

// Reads one nested record. An absent section is read from a blank map, so T::fromMap decides the
// defaults. The map handed over is a temporary, so T::fromMap must not keep a reference to it.
template <typename T>
T readNested(const ObjectReader& r, std::string_view key)
{
    // The scope must be open before T::fromMap runs, so that what it reports is filed under this
    // key.
    ReadStatus::Scope scope(r.status(), key);
    const Object* m = r.optionalMap(key);
    return T::fromMap(m ? *m : Object(), r.status());
}

// Copies each map into the array, leaving the order's own list untouched; the counterpart for
// reading is toJsonMaps.
Array mapListValue(const std::vector<JsonMap>& list)
{
    Array out;
    for (const auto& m : list)
        out.emplace_back(m.get());
    return out;
}

// Consumes the list: each object is moved into its JsonMap, so a long history is not copied a
// second time.
std::vector<JsonMap> toJsonMaps(std::vector<Object>&& maps)
{
    std::vector<JsonMap> out;
    out.reserve(maps.size());
    for (auto& m : maps)
        out.emplace_back(std::move(m));
    return out;
}

} // namespace

// The id stays empty, and OfflineOrderUtilTest::isModifyingOrder() relies on that: resetting
// orderBeforeModification to this value ends a modification.
Order Order::empty()
{
    Order o;
    // Taken from the program's clock instead of the system's directly, and kept in UTC.
    o.createdDate = fw::Clock::instance().now().toUTC();
    o.cart = Cart::empty();
    o.shippingAddress = ShippingAddress::empty();
    return o;
}

// There is no early return: an order comes back even when a member was refused, so the caller must
// look at `status` before using it.
Order Order::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Order o;
    readFields<TimestampRules>(r, o);
    // toMap() writes the normalized state, so a map read and written again may hold another text
    // here than it came with.
    o.currentState = OrderWorkStatusUtils::normalize(r.anyText("currentState"));
    o.restaurantTableIds = readItemTexts(r.find("restaurantTableIds"));
    o.tableGuestCount = r.intOrParsedText("tableGuestCount");
    // A map without a split mode reads as "none", not as an empty text.
    o.splitMode = r.anyText("splitMode", QStringLiteral("none"));
    o.splitConfig = JsonMap(readMapCopy(r.find("splitConfig")));
    o.splitAmounts = readDecimalList(r.find("splitAmounts"));
    o.splitAssignments = toJsonMaps(readMapList(r.find("splitAssignments")));
    o.refundId = r.anyText("refundId");
    o.refundSummary = JsonMap(readMapCopy(r.find("refundSummary")));
    o.senderInfo = readNested<SenderInfo>(r, "senderInfo");
    o.receiverInfo = readNested<ReceiverInfo>(r, "receiverInfo");
    o.salesPersonInfo = readNested<SalesPersonInfo>(r, "salesPersonInfo");
    o.deliveryPersonInfo = readNested<DeliveryPersonInfo>(r, "deliveryPersonInfo");
    o.preparingPersonInfo = readNested<PreparingPersonInfo>(r, "preparingPersonInfo");
    o.packagingPersonInfo = readNested<PackagingPersonInfo>(r, "packagingPersonInfo");
    o.orderTakerPersonInfo = readNested<OrderTakerPersonInfo>(r, "orderTakerPersonInfo");
    o.isGuestOrder = r.exactlyTrue("isGuestOrder");
    o.guestAmountReceived = r.intOrParsedText("guestAmountReceived");
    {
        // The braces end this scope before the addresses are read; otherwise their problems would
        // be reported under "cart".
        ReadStatus::Scope scope(status, "cart");
        const Object* m = r.optionalMap("cart");
        // Unlike the people and addresses, a missing cart is not read from a blank map but takes
        // Cart::empty(), the same cart a new order starts with.
        o.cart = m ? Cart::fromMap(*m, status) : Cart::empty();
    }
    o.shippingAddress = readNested<ShippingAddress>(r, "shippingAddress");
    o.billingAddress = readNested<BillingAddress>(r, "billingAddress");
    // An absent list leaves the order without logs; toMap() then still writes an empty
    // "statusLogs".
    if (const Array* logs = r.optionalList("statusLogs"))
        o.statusLogs = readObjectList<OrderStatusLog>(*logs, "statusLogs", status, &OrderStatusLog::fromMap);
    o.baselineLines = toJsonMaps(readMapListSkippingOthers(r.find("baselineLines")));
    o.removedLines = toJsonMaps(readMapListSkippingOthers(r.find("removedLines")));
    o.modificationHistory = toJsonMaps(readMapListSkippingOthers(r.find("modificationHistory")));
    return o;
}

// Describing a new member makes fromMap() read it but does not write it: it needs a line here as
// well, or clone() loses it.
Object Order::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["parentId"] = str(parentId);
    m["deliveryType"] = str(deliveryType);
    m["orderType"] = str(orderType);
    m["orderDataMode"] = str(orderDataMode);
    m["currentState"] = str(currentState);
    m["paymentMethod"] = str(paymentMethod);
    m["receiptImages"] = textList(receiptImages);
    m["paymentType"] = str(paymentType);
    m["holdId"] = str(holdId);
    m["specialInstruction"] = str(specialInstruction);
    m["reference"] = str(reference);
    m["restaurantTableId"] = str(restaurantTableId);
    m["restaurantTableIds"] = textList(restaurantTableIds);
    m["tableGuestCount"] = tableGuestCount;
    m["splitMode"] = str(splitMode);
    // Leaving the key out loses nothing, because fromMap() turns a missing key back into an empty
    // value. The same holds for the other members written only when not empty.
    if (!splitConfig.empty())
        m["splitConfig"] = splitConfig.get();
    if (!splitAmounts.empty())
        m["splitAmounts"] = decimalList(splitAmounts);
    if (!splitAssignments.empty())
        m["splitAssignments"] = mapListValue(splitAssignments);
    // Must stay in a form that TimestampRules accepts, since clone() reads this map straight back.
    m["createdDate"] = timestampValue(createdDate);
    m["refundReasonCode"] = str(refundReasonCode);
    m["refundId"] = str(refundId);
    if (!refundSummary.empty())
        m["refundSummary"] = refundSummary.get();
    m["rejectionReasonCode"] = str(rejectionReasonCode);
    m["senderInfo"] = senderInfo.toMap();
    m["receiverInfo"] = receiverInfo.toMap();
    m["salesPersonInfo"] = salesPersonInfo.toMap();
    m["deliveryPersonInfo"] = deliveryPersonInfo.toMap();
    m["preparingPersonInfo"] = preparingPersonInfo.toMap();
    m["packagingPersonInfo"] = packagingPersonInfo.toMap();
    m["orderTakerPersonInfo"] = orderTakerPersonInfo.toMap();
    m["serialNo"] = serialNo;
    m["settlementAmount"] = settlementAmount;
    m["copyEnabledAtPOS"] = copyEnabledAtPOS;
    m["isCopyOrder"] = isCopyOrder;
    m["sourceOrderId"] = str(sourceOrderId);
    m["isGuestOrder"] = isGuestOrder;
    m["guestAmountReceived"] = guestAmountReceived;
    // Only a till order read back carries them; every other order's map stays as it was.
    if (paidAmount > 0)
        m["paidAmount"] = paidAmount;
    // Tested apart from paidAmount: an order paid exactly, with paidAmount 500 and changeAmount 0,
    // writes only "paidAmount".
    if (changeAmount > 0)
        m["changeAmount"] = changeAmount;
    m["cart"] = cart.toMap();
    m["shippingAddress"] = shippingAddress.toMap();
    m["billingAddress"] = billingAddress.toMap();
    Array logs;
    for (const auto& l : statusLogs)
        logs.emplace_back(l.toMap());
    m["statusLogs"] = std::move(logs);
    if (!baselineLines.empty())
        m["baselineLines"] = mapListValue(baselineLines);
    if (!removedLines.empty())
        m["removedLines"] = mapListValue(removedLines);
    if (!modificationHistory.empty())
        m["modificationHistory"] = mapListValue(modificationHistory);
    return m;
}

// The copy goes through the map and so follows its rules: the state is normalized again, and a
// member toMap() leaves out returns to its default. The result is empty when the map cannot be
// read back, so callers must check it before use.
std::optional<Order> Order::clone(QString* error) const
{
    return readRecord<Order>(toMap(), error);
}

QString Order::toString() const
{
    // Each log is cut down to its status, which keeps the debug text short. The text is no full
    // dump: the split, the tables, the refund id and summary and the guest figures are not in it.
    QStringList logs;
    for (const auto& l : statusLogs)
        logs.append(l.orderStatus);
    return DebugText("Order")
        .add("id", id)
        .add("parentId", parentId)
        .add("deliveryType", deliveryType)
        .add("orderType", orderType)
        .add("currentState", currentState)
        .add("paymentMethod", paymentMethod)
        .add("receiptImages", receiptImages)
        .add("paymentType", paymentType)
        .add("holdId", holdId)
        .add("specialInstruction", specialInstruction)
        .add("reference", reference)
        .add("createdDate", createdDate)
        .add("refundReasonCode", refundReasonCode)
        .add("rejectionReasonCode", rejectionReasonCode)
        .add("senderInfo", senderInfo.toString())
        .add("receiverInfo", receiverInfo.toString())
        .add("salesPersonInfo", salesPersonInfo.toString())
        .add("deliveryPersonInfo", deliveryPersonInfo.toString())
        .add("preparingPersonInfo", preparingPersonInfo.toString())
        .add("packagingPersonInfo", packagingPersonInfo.toString())
        .add("orderTakerPersonInfo", orderTakerPersonInfo.toString())
        .add("serialNo", serialNo)
        .add("settlementAmount", settlementAmount)
        .add("cart", cart.toString())
        .add("shippingAddress", shippingAddress.toString())
        .add("billingAddress", billingAddress.toString())
        .add("statusLogs", logs)
        .done();
}

// Looked up in the raw summary map on each call, so no stored figure has to be updated when
// refundSummary changes.
Decimal Order::refundNetAmount() const
{
    return readNumberOrParsedDecimal(find(refundSummary.get(), "netRefund"));
}

Decimal Order::refundGrossAmount() const
{
    return readNumberOrParsedDecimal(find(refundSummary.get(), "refundAmount"));
}

bool Order::hasRefund() const
{
    // An id made of spaces does not count as a refund.
    if (!refundId.trimmed().isEmpty())
        return true;
    // Without an id only the net figure decides: a summary with refundAmount 20 and netRefund 0 is
    // no refund.
    return refundNetAmount() > Decimal();
}

QString Order::getPaymentMethodDesc() const
{
    if (paymentMethod == QLatin1String("CASH"))
        return fw::tr(QStringLiteral("textCash"));
    if (paymentMethod == QLatin1String("CREDIT_CARD"))
        return fw::tr(QStringLiteral("textCreditCard"));
    if (paymentMethod == QLatin1String("BANK_TRANSFER"))
        return fw::tr(QStringLiteral("textPaymentBankTransfer"));
    // Any other code is shown as it is stored, so a new payment method appears under its raw code
    // until it gets a case above.
    return paymentMethod;
}

QString Order::getOrderTypeDesc(bool restaurant) const
{
    // `restaurant` changes the wording of this type alone; the other types read the same in every
    // business.
    if (orderType == QLatin1String("IN_STORE"))
        return fw::tr(restaurant ? QStringLiteral("totalDineIn") : QStringLiteral("textInStoreOnly"));
    if (orderType == QLatin1String("OFFLINE"))
        return QStringLiteral("POS");
    if (orderType == QLatin1String("ONLINE"))
        return QStringLiteral("Online");
    if (orderType == QLatin1String("TAKE_AWAY"))
        return QStringLiteral("Take Away");
    if (orderType == QLatin1String("HOME_DELIVERY"))
        return QStringLiteral("Home Delivery");
    // An unknown type gives an empty text, not its code as getPaymentMethodDesc() does, so a
    // caller must be ready for a blank label.
    return {};
}
