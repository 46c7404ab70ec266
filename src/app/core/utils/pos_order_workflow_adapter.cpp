/*
 * Turns a sale record as the back end returns it (PosOrder) into the Order the rest of the program
 * works with. toClientOrderPattern builds a new Order from the record, a business and a user,
 * while applyPosOrderPatchToClientOrderPattern lays a later reply over an Order already held;
 * ensureFullOrder fetches the record of an Order without lines and converts it the first way. All
 * of them go through the same file-local readers, which put a default in place of a missing or
 * ill-formed member instead of failing. The cart is rebuilt whole each time without tax rates, so
 * each path adds those afterwards, from the business or from the cart being replaced.
 */
#include "app/base/number_format.h"
#include "app/core/utils/pos_order_workflow_adapter.h"

#include "app/base/json/json_read.h"
#include "app/base/order_work_status_utils.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/order_status_logger.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/pos_order.h"
#include "app/models/user.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/clock.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

namespace {

// One lasting empty object, so that adapterMap can return a reference when the member is missing;
// a temporary there would dangle.
const jsonio::Object& adapterEmptyMap()
{
    static const jsonio::Object empty;
    return empty;
}

// Trimmed, so a member holding only spaces counts as empty in the isEmpty() checks that choose
// defaults.
QString adapterText(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(map, key)).trimmed();
}

// With 0 as the fallback, callers cannot tell an unreadable number from a real 0. Those with
// something better to use therefore test for at least 1 before they trust the value.
int64_t adapterInt(const jsonio::Object& map, std::string_view key)
{
    return jsonio::coerceToInt(jsonio::find(map, key), 0);
}

// Accepts flags sent as text as well as real booleans: " Yes " gives true, "on" gives false.
// Missing and null are false.
bool adapterBool(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    if (!v || v->is_null())
        return false;
    if (v->is_bool())
        return v->get_bool();
    const QString t = jsonio::textForm(*v).trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("yes");
}

// The reference points into `map` or at the shared empty object, so it must not be used after
// `map` is gone. A member that is a list, text or null reads as an empty object.
const jsonio::Object& adapterMap(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    return v && v->is_object() ? v->get_object() : adapterEmptyMap();
}

// A missing person is read from an empty map, and the read status is not looked at, so a poor
// entry does not stop the conversion.
template <typename Person>
Person adapterPerson(const jsonio::Object& raw, std::string_view key)
{
    jsonio::ReadStatus status;
    return Person::fromMap(adapterMap(raw, key), status);
}

// Blank and unreadable text both give nullopt, which lets the caller move on to its next date. A
// readable time comes back in UTC.
std::optional<QDateTime> adapterIso(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    auto parsed = jsonio::parseIsoDateTime(t);
    if (!parsed || !parsed->isValid())
        return std::nullopt;
    return parsed->toUTC();
}

// Used only when the record has no workflow state. The back end's status is coarser than the
// workflow, so each value maps to one representative step: " In_Progress " becomes PREPARING.
QString adapterWorkflowFallback(const QString& backEndStatus)
{
    const QString s = backEndStatus.trimmed().toLower();
    if (s == QLatin1String("pending"))
        return QStringLiteral("PENDING");
    if (s == QLatin1String("completed"))
        return QStringLiteral("DELIVERED");
    if (s == QLatin1String("cancelled"))
        return QStringLiteral("REJECTED_BY_ADMIN");
    if (s == QLatin1String("refunded"))
        return QStringLiteral("REFUNDED");
    if (s == QLatin1String("in_progress"))
        return QStringLiteral("PREPARING");
    return QStringLiteral("ACCEPTED"); // "confirmed" and anything unlisted
}

// The record's own workflow state wins over its status, and a state of only spaces counts as none.
// Both routes end in normalize(), so the rest of the program sees one spelling.
QString adapterWorkflowStatus(const PosOrder& pos)
{
    const QString state = pos.workflowState.trimmed();
    return OrderWorkStatusUtils::normalize(state.isEmpty() ? adapterWorkflowFallback(pos.status) : state);
}

// Only "partial" and "pending" are told apart. Any other status, a missing one included, reads as
// FULL, and a pending payment has an empty type.
QString adapterPaymentType(const PosOrder& pos)
{
    const QString status = adapterText(pos.payment.get(), "status").toLower();
    if (status == QLatin1String("partial"))
        return QStringLiteral("PARTIAL");
    if (status == QLatin1String("pending"))
        return QString();
    return QStringLiteral("FULL");
}

ReceiverInfo adapterReceiver(const jsonio::Object& customer, const QString& orderId)
{
    ReceiverInfo r;
    r.id = adapterText(customer, "id");
    r.phoneNo = adapterText(customer, "phone");
    r.name = adapterText(customer, "name");
    r.imageUrl = adapterText(customer, "imageUrl");
    // A sale without a customer id gets one made from its order: order "A7" gives "walkin_A7".
    // Walk-in sales thus do not share a receiver id unless the order id is blank too, and the id
    // returned here is never empty.
    if (r.id.isEmpty()) {
        const QString id = orderId.trimmed();
        r.id = id.isEmpty() ? QStringLiteral("walkin") : QStringLiteral("walkin_") + id;
    }
    if (r.name.isEmpty())
        r.name = QStringLiteral("Walk-in");
    return r;
}

// Customer "c1" and business "b9" give "c1_b9". With either one blank the result is empty, so no
// half-made id such as "_b9" can arise.
QString adapterParentId(const QString& customerId, const QString& businessId)
{
    const QString c = customerId.trimmed();
    const QString b = businessId.trimmed();
    return c.isEmpty() || b.isEmpty() ? QString() : c + u'_' + b;
}

QString adapterVariantDisplayName(const QString& key)
{
    // Takes the text of the first bracket pair: "Size (Large)" shows as "Large", and "Tea (Hot)
    // (Large)" as "Hot". Brackets holding only spaces still match but trim to nothing, so the
    // whole key is shown.
    static const QRegularExpression inBrackets(QStringLiteral("\\(\\s*([^)]+?)\\s*\\)"));
    const QString inner = inBrackets.match(key).captured(1).trimmed();
    return inner.isEmpty() ? key.trimmed() : inner;
}

// The options a line was sold with, as its meta names them; groups keep the order of first mention.
std::vector<OptionGroup> adapterChosenOptions(const jsonio::Object& meta)
{
    std::vector<OptionGroup> groups;
    const jsonio::Value* list = jsonio::find(meta, "chosenOptions");
    if (!list || !list->is_array())
        return groups;
    for (const jsonio::Value& entry : list->get_array()) {
        if (!entry.is_object())
            continue;
        const jsonio::Object& c = entry.get_object();
        const QString groupId = adapterText(c, "groupId");
        const QString optionId = adapterText(c, "optionId");
        // Checked before the group is looked up, so an entry without an option id cannot leave an
        // empty group behind.
        if (optionId.isEmpty())
            continue;
        // Entries without a group id all match the same group, the one whose id is empty. A
        // group's title comes from the first entry that names it.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const OptionGroup& g) { return g.id == groupId; });
        if (group == groups.end()) {
            OptionGroup made = OptionGroup::empty();
            made.id = groupId;
            made.title = adapterText(c, "groupTitle");
            groups.push_back(std::move(made));
            // push_back may move the vector's storage, so the iterator has to be taken again
            // before an option is added through it.
            group = std::prev(groups.end());
        }
        OptionItem option = OptionItem::empty();
        option.id = optionId;
        option.name = adapterText(c, "name");
        // A negative price is raised to 0 here and a quantity below 1 to 1 further down, so the
        // price sums made from options cannot go below zero.
        option.price = std::max<int64_t>(adapterInt(c, "price"), 0);
        option.isFree = adapterBool(c, "isFree");
        option.quantity = std::max<int64_t>(adapterInt(c, "qty"), 1);
        option.productId = adapterText(c, "productId");
        option.isSelected = true;
        option.isAvailable = true;
        group->options.push_back(std::move(option));
    }
    return groups;
}

// Sums quantities and line amounts while it reads the lines. The quantity sum is the cart's item
// count; the amount sum only stands in for totals the record does not give. The tax settings are
// not filled in here and must be set by the caller.
Cart adapterCart(const PosOrder& pos)
{
    Cart cart = Cart::empty();
    int64_t quantities = 0;
    int64_t amounts = 0;
    for (const jsonio::JsonMap& lineMap : pos.lines) {
        const jsonio::Object& line = lineMap.get();
        Product p = Product::empty();
        p.id = jsonio::readAnyAsText(jsonio::find(line, "productId"));
        p.productName = jsonio::readAnyAsText(jsonio::find(line, "name"));
        p.productType = QStringLiteral("G");
        p.status = QStringLiteral("01");
        p.sellingPrice = adapterInt(line, "sellingPrice");
        // A missing, zero or negative quantity counts as 1, so the line still adds to the item
        // count.
        const int64_t qty = std::max<int64_t>(adapterInt(line, "qty"), 1);
        p.selectedQuantity.set(qty);
        // Whether the line was taxed is the back end's mark on it, so a step that totals the sale
        // again taxes what the sale was taxed on. A line recorded before the back end marked its
        // lines was taxed with every other.
        const jsonio::Value* taxed = jsonio::find(line, "taxed");
        p.taxApplied = taxed && taxed->is_bool() ? taxed->as_bool() : true;

        // Only a line with a variant key gets a variant, which then carries the line's price and
        // quantity.
        if (const QString key = adapterText(line, "variantKey"); !key.isEmpty()) {
            p.displayName = key;
            CombinedVariant v = CombinedVariant::empty();
            v.combinedTitle = key;
            v.displayName = adapterVariantDisplayName(key);
            v.price = p.sellingPrice;
            const int64_t original = adapterInt(line, "originalPrice");
            // With a price of 450 and an original price missing or 0, the original price becomes
            // 450.
            v.originalPrice = original >= 1 ? original : v.price;
            v.selectedQuantity.set(qty);
            p.variations.combinedVariants.push_back(std::move(v));
        }
        if (const jsonio::Value* meta = jsonio::find(line, "meta"); meta && meta->is_object()) {
            const jsonio::Object& m = meta->get_object();
            // Must be filled before the bullets are compared and before the line amount is worked
            // out, as both read the option groups.
            p.selectedOptionGroups = adapterChosenOptions(m);
            p.specialInstructions = adapterText(m, "specialInstructions");
            // Options read back as options are shown as such; their bullet would list them twice.
            QSet<QString> optionBullets;
            for (const OptionGroup& group : p.selectedOptionGroups)
                for (const OptionItem& option : group.options) {
                    const int64_t q = std::max<int64_t>(option.quantity, 1);
                    const QString price =
                        option.isFree ? QStringLiteral("Free") : number_format::withCurrency(QString::number(q * option.price));
                    // Rebuilds the bullet an option would have: two "Cheese" at 50 give "2 Cheese
                    // (…)" with 100 in currency form between the brackets. The match below is on
                    // the whole text, so a change in spacing, wording or currency format on one
                    // side only would list the options twice. Title and price go into one arg()
                    // call, so a title that contains "%3" is not filled in by mistake.
                    optionBullets.insert(QStringLiteral("%1 %2 (%3)").arg(q).arg(option.displayTitle().trimmed(), price));
                }
            QStringList bullets;
            // Compared without the "• " mark, which is added only to the bullets that are kept.
            for (const QString& text : jsonio::readItemTexts(jsonio::find(m, "workflowLineBullets")))
                if (!optionBullets.contains(text))
                    bullets << QStringLiteral("• ") + text;
            p.workflowLineExtras = bullets.join(u'\n');
            p.initialOrderQty = adapterInt(m, "initialQty");
            p.orderModificationTag = adapterText(m, "modificationTag");
        }
        int64_t amount = adapterInt(line, "lineTotal");
        // Without a line total the amount is worked out: a unit price of 350 with options and a
        // quantity of 2 give 700. A line whose own price is below 1 counts as 0 here, whatever its
        // options cost. This has to come before `p` is moved into the list.
        if (amount < 1)
            amount = p.sellingPrice < 1 ? 0 : pos_lines::unitPriceWithOptions(p) * qty;
        quantities += qty;
        amounts += amount;
        cart.productsList.push_back(std::move(p));
    }

    const jsonio::Object& totals = pos.totals.get();
    const int64_t total = adapterInt(totals, "total");
    // The recorded total wins. Without one, lines of 200 and 300 give 500, the plain sum with no
    // tax, discount or service charge worked in.
    cart.cartGrandTotalAmount = total >= 1 ? total : amounts;
    const int64_t items = adapterInt(totals, "items");
    cart.productsTotalAmount = items > 0 ? items : amounts;
    cart.totalItemInCart = quantities;
    cart.taxCalculatedAmount = adapterInt(totals, "tax");
    cart.discount = adapterInt(totals, "discount");
    cart.loyaltyDiscountAmount = adapterInt(totals, "loyaltyDiscount");
    cart.serviceChargeAmount = adapterInt(totals, "serviceCharge");

    const jsonio::Object& raw = pos.raw.get();
    // Set only when the record names a type; otherwise the value from Cart::empty() stays and is
    // tested further down.
    if (const QString type = adapterText(raw, "cartDiscountType"); !type.isEmpty())
        cart.discountType = type;
    if (const jsonio::Value* pct = jsonio::find(raw, "cartPercentageDiscount"); jsonio::isSet(pct))
        cart.percentageDiscount = jsonio::readNumberOrParsedDecimal(pct);
    if (const QString code = adapterText(raw, "promoCodeLabel"); !code.isEmpty())
        cart.promoCode.code = code;
    // The points asked for at placement, or those the back end booked as redeemed.
    if (const jsonio::Value* loyalty = jsonio::find(raw, "loyalty"); loyalty && loyalty->is_object()) {
        cart.loyaltyPointsToRedeem = adapterInt(loyalty->get_object(), "pointsToRedeem");
        if (cart.loyaltyPointsToRedeem < 1)
            cart.loyaltyPointsToRedeem = adapterInt(loyalty->get_object(), "pointsRedeemed");
    }
    // Last resort after both members of the loyalty object: a count kept at the top level of the
    // record.
    if (cart.loyaltyPointsToRedeem < 1)
        cart.loyaltyPointsToRedeem = adapterInt(raw, "loyaltyPointsToRedeem");
    // The discount the seller gave, apart from the loyalty part: a step that totals the order
    // again (payment method, modification) keeps it. Without its kind on record it is kept as the
    // amount it was.
    cart.discountBeforeLoyalty = std::max<int64_t>(cart.discount - std::max<int64_t>(cart.loyaltyDiscountAmount, 0), 0);
    // Needs the amount worked out just above. A discount of 120 with 20 from loyalty leaves 100,
    // which becomes FIXED if no kind is on record. A discount of 20 that is all loyalty leaves 0,
    // and the type is not touched.
    if (cart.discountBeforeLoyalty > 0 && (cart.discountType.isEmpty() || cart.discountType == QLatin1String("NONE")))
        cart.discountType = QStringLiteral("FIXED");
    return cart;
}

// The business's tax, as the till charged it: the rates only while the business taxes its products.
void adapterTaxOf(Cart& cart, const Business& business)
{
    // The rates depend on this flag, so a rate still stored on a business that does not tax its
    // products never reaches the cart.
    cart.izTaxAppliedOnProducts = business.izTaxAppliedOnProducts;
    cart.salesTaxOnCash = business.izTaxAppliedOnProducts ? business.salesTaxOnCash : Decimal();
    cart.taxOnCardOrBankTransfer = business.izTaxAppliedOnProducts ? business.taxOnCardOrBankTransfer : Decimal();
    cart.taxType = business.taxType;
}

// For a cart rebuilt without a Business at hand. Copies the same four fields that adapterTaxOf
// sets, so a tax field added to one belongs in the other too.
void adapterKeepTax(Cart& cart, const Cart& before)
{
    cart.izTaxAppliedOnProducts = before.izTaxAppliedOnProducts;
    cart.salesTaxOnCash = before.salesTaxOnCash;
    cart.taxOnCardOrBankTransfer = before.taxOnCardOrBankTransfer;
    cart.taxType = before.taxType;
}

// Anything but an object, null included, gives the empty address.
ShippingAddress adapterShipping(const jsonio::Object& raw)
{
    const jsonio::Value* v = jsonio::find(raw, "shippingAddress");
    if (!v || !v->is_object())
        return ShippingAddress::empty();
    jsonio::ReadStatus status;
    return ShippingAddress::fromMap(v->get_object(), status);
}

BillingAddress adapterBilling(const jsonio::Object& raw)
{
    const jsonio::Value* v = jsonio::find(raw, "billingAddress");
    if (!v || !v->is_object())
        return {};
    jsonio::ReadStatus status;
    return BillingAddress::fromMap(v->get_object(), status);
}

void adapterPersons(Order& o, const jsonio::Object& raw)
{
    o.preparingPersonInfo = adapterPerson<PreparingPersonInfo>(raw, "preparingPersonInfo");
    o.packagingPersonInfo = adapterPerson<PackagingPersonInfo>(raw, "packagingPersonInfo");
    o.deliveryPersonInfo = adapterPerson<DeliveryPersonInfo>(raw, "deliveryPersonInfo");
    o.orderTakerPersonInfo = adapterPerson<OrderTakerPersonInfo>(raw, "orderTakerPersonInfo");
}

// Who sold the order: its cashier (else whoever placed it, else the reader), named with the name
// and role the record gives for that person. The reader's own name and role are taken only for
// their own sale: a manager reading a taker's sale is not its sales person, and the role decides
// what may be done with the order ("Assign to Taker" only on an order an order taker sold).
SalesPersonInfo adapterSalesPerson(const PosOrder& pos, const jsonio::Object& raw, const User& user)
{
    // A record with cashier "u5" takes name and role from its salesPersonInfo if that is also
    // "u5", else from the reader if the reader is "u5".
    QString id = adapterText(pos.source.get(), "cashierId");
    if (id.isEmpty())
        id = adapterText(raw, "createdBy");
    if (id.isEmpty())
        id = user.id;
    const jsonio::Object& seller = adapterMap(raw, "salesPersonInfo");
    // The entry must be for this same person and carry a role. One with a name but no role is
    // passed over, name included.
    if (adapterText(seller, "id") == id && !adapterText(seller, "role").isEmpty())
        return SalesPersonInfo{adapterText(seller, "role"), adapterText(seller, "name"), id};
    if (id == user.id)
        return SalesPersonInfo{user.role, user.name, id};
    // Only the id is known, so name and role stay blank rather than being borrowed from the
    // reader.
    return SalesPersonInfo{QString(), QString(), id};
}

// The last step of both conversions, when state and cart in `o` already come from the same record.
void adapterHistories(Order& o, const jsonio::Object& raw)
{
    OrderStatusLogger::mergeStatusLogsFromApiData(o, raw);
    OrderLineModificationUtil::applyModificationFieldsFromRaw(o, raw);
}

} // namespace

// Everything comes from the record except the sender and tax settings, which come from `business`.
// `user` matters only for the sales person.
Order PosOrderWorkflowAdapter::toClientOrderPattern(const PosOrder& pos, const Business& business, const User& user)
{
    const jsonio::Object& raw = pos.raw.get();
    // Not Order::empty(): its cart and date are set below, and reading the clock for every row of
    // a long page is not free.
    Order o;
    o.id = pos.id;
    o.sourceOrderId = pos.id;
    o.serialNo = pos.orderNo;
    o.specialInstruction = pos.notes;
    o.orderType = QStringLiteral("OFFLINE");
    o.currentState = adapterWorkflowStatus(pos);
    o.senderInfo = SenderInfo{business.id, business.name, QString(), QString(), business.phoneNo, business.imageUrl};
    o.receiverInfo = adapterReceiver(pos.customer.get(), pos.id);
    // Uses the receiver just built, so a walk-in sale is joined from its made-up id and the parent
    // id is empty only when the business id is blank.
    o.parentId = adapterParentId(o.receiverInfo.id, business.id);
    o.salesPersonInfo = adapterSalesPerson(pos, raw, user);

    const QString method = adapterText(pos.payment.get(), "method");
    o.paymentMethod = method.isEmpty() ? QStringLiteral("CASH") : method;
    o.paymentType = adapterPaymentType(pos);
    // What was kept of the payment: cash handed over less the change given back.
    o.settlementAmount = adapterInt(pos.totals.get(), "paid") - adapterInt(pos.totals.get(), "change");
    // A payment of 1000 with 150 given back is held as paid 1000, change 150 and settlement 850.
    o.paidAmount = adapterInt(pos.totals.get(), "paid");
    o.changeAmount = adapterInt(pos.totals.get(), "change");
    o.cart = adapterCart(pos);
    // Has to follow the cart assignment, which replaces the whole cart and would wipe the tax
    // settings.
    adapterTaxOf(o.cart, business);

    const QString delivery = adapterText(raw, "deliveryType");
    o.deliveryType = delivery.isEmpty() ? QStringLiteral("IN_STORE") : delivery;
    o.reference = adapterText(raw, "reference");
    o.restaurantTableId = adapterText(raw, "restaurantTableId");
    // The guests at its table, which a modification of the order sends again.
    o.tableGuestCount = adapterInt(raw, "tableGuestCount");
    o.refundId = adapterText(raw, "refundId");
    o.refundReasonCode = adapterText(raw, "refundReasonCode");
    const QString mode = adapterText(raw, "orderDataMode");
    o.orderDataMode = mode.isEmpty() ? QStringLiteral("actual") : mode;
    // Without a refund the member keeps its default instead of being set to an empty map.
    if (const jsonio::Object& refund = adapterMap(raw, "refundSummary"); !refund.empty())
        o.refundSummary = jsonio::JsonMap(refund);
    o.copyEnabledAtPOS = adapterBool(raw, "createCopyOnDelivered");
    o.isGuestOrder = adapterBool(raw, "isGuestOrder");
    o.isCopyOrder = adapterBool(raw, "isCopyOrder");
    o.guestAmountReceived = adapterInt(raw, "guestAmountReceived");
    adapterPersons(o, raw);
    o.shippingAddress = adapterShipping(raw);
    o.billingAddress = adapterBilling(raw);
    // The placing time comes first, then the creation time. The clock is read only when neither
    // can be parsed.
    if (auto placed = adapterIso(pos.placedAt))
        o.createdDate = *placed;
    else if (auto created = adapterIso(pos.createdDate))
        o.createdDate = *created;
    else
        o.createdDate = fw::Clock::instance().now().toUTC();
    adapterHistories(o, raw);
    return o;
}

// Changes `o` in place. Its ids, order type, sender, sales person and creation date are left as
// they were, which is why neither a Business nor a User is needed.
void PosOrderWorkflowAdapter::applyPosOrderPatchToClientOrderPattern(Order& o, const PosOrder& pos)
{
    const jsonio::Object& raw = pos.raw.get();
    o.currentState = adapterWorkflowStatus(pos);
    o.specialInstruction = pos.notes;
    // A reply without a number must not wipe the one the order already has.
    if (pos.orderNo > 0)
        o.serialNo = pos.orderNo;
    // What was kept of the payment: cash handed over less the change given back.
    o.settlementAmount = adapterInt(pos.totals.get(), "paid") - adapterInt(pos.totals.get(), "change");
    o.paidAmount = adapterInt(pos.totals.get(), "paid");
    o.changeAmount = adapterInt(pos.totals.get(), "change");
    Cart cart = adapterCart(pos);
    // Reads the tax settings from the old cart, so it must run before that cart is overwritten on
    // the next step. The lines are replaced, not merged: one the reply does not list is gone.
    adapterKeepTax(cart, o.cart);
    o.cart = std::move(cart);

    o.paymentType = adapterPaymentType(pos);
    // A blank method keeps the present one; only a newly built order falls back to CASH.
    if (const QString method = adapterText(pos.payment.get(), "method"); !method.isEmpty())
        o.paymentMethod = method;

    o.receiverInfo = adapterReceiver(pos.customer.get(), pos.id);
    // A reply that does not name its business is taken to belong to the order's sender.
    const QString business = pos.businessId.trimmed().isEmpty() ? o.senderInfo.id : pos.businessId;
    o.parentId = adapterParentId(o.receiverInfo.id, business);

    // A member the reply leaves out keeps the order's value; one it sends empty clears it.
    auto has = [&raw](std::string_view key) { return raw.contains(key); };
    if (has("deliveryType")) {
        const QString delivery = adapterText(raw, "deliveryType");
        o.deliveryType = delivery.isEmpty() ? QStringLiteral("IN_STORE") : delivery;
    }
    if (has("reference"))
        o.reference = adapterText(raw, "reference");
    if (has("restaurantTableId"))
        o.restaurantTableId = adapterText(raw, "restaurantTableId");
    if (has("tableGuestCount"))
        o.tableGuestCount = adapterInt(raw, "tableGuestCount");
    // Differs from its neighbours: a mode sent empty does not clear the value, so a mode already
    // held is not lost.
    if (const QString mode = adapterText(raw, "orderDataMode"); has("orderDataMode") && !mode.isEmpty())
        o.orderDataMode = mode;
    if (has("createCopyOnDelivered"))
        o.copyEnabledAtPOS = adapterBool(raw, "createCopyOnDelivered");
    if (has("isGuestOrder"))
        o.isGuestOrder = adapterBool(raw, "isGuestOrder");
    if (has("guestAmountReceived"))
        o.guestAmountReceived = adapterInt(raw, "guestAmountReceived");
    if (has("isCopyOrder"))
        o.isCopyOrder = adapterBool(raw, "isCopyOrder");
    if (has("refundId"))
        o.refundId = adapterText(raw, "refundId");
    if (has("refundReasonCode"))
        o.refundReasonCode = adapterText(raw, "refundReasonCode");
    // Sent as null or as an empty object, this clears the summary.
    if (has("refundSummary"))
        o.refundSummary = jsonio::JsonMap(adapterMap(raw, "refundSummary"));

    // An address is replaced only by an object; one sent as null leaves the order's address alone.
    if (const jsonio::Value* v = jsonio::find(raw, "shippingAddress"); v && v->is_object())
        o.shippingAddress = adapterShipping(raw);
    if (const jsonio::Value* v = jsonio::find(raw, "billingAddress"); v && v->is_object())
        o.billingAddress = adapterBilling(raw);
    adapterPersons(o, raw);
    adapterHistories(o, raw);
}

// Gives back the order as it came when it already has products or deals, has no id, or the fetch
// fails. A caller that needs lines must therefore check the cart of the result. The order is taken
// by value, so it stays valid while the coroutine waits.
QCoro::Task<Order> PosOrderWorkflowAdapter::ensureFullOrder(Order order, bool showLoading)
{
    if (!order.cart.productsList.empty() || !order.cart.dealsList.empty())
        co_return order;
    // An id of only spaces counts as missing, and sourceOrderId is used in its place.
    const QString id = (order.id.trimmed().isEmpty() ? order.sourceOrderId : order.id).trimmed();
    if (id.isEmpty())
        co_return order;
    auto fetch = PosOrderApi::getById(id, showLoading);
    const auto result = co_await std::move(fetch);
    if (!result.isSuccess() || !result.data())
        co_return order;
    // Refers into `result`, which has to stay alive until the conversion below is done.
    const PosOrder& pos = *result.data();

    // The order's own sender decides the business; the fetched record's business is used only if
    // the order names none.
    const QString wanted = order.senderInfo.id.trimmed().isEmpty() ? pos.businessId : order.senderInfo.id;
    const BusinessContext& businesses = BusinessContext::instance();
    const QString resolved = businesses.resolveWorkflowBusinessId(wanted);
    // An id that cannot be resolved leads to the default business, which then supplies the sender
    // and tax settings of the result.
    const Business business =
        resolved.isEmpty() ? BusinessContext::getDefaultBusiness() : businesses.businessForWorkflowListing(resolved);
    // Read after the wait, so it is the user signed in when the reply arrives. The result is a new
    // Order: values held only by the one passed in are not carried over.
    const User* signedIn = session_view::signedInUser();
    co_return toClientOrderPattern(pos, business, signedIn ? *signedIn : User{});
}
