/*
 * Turns an order record into the pieces of a sale request and of a cart check. Each cart product
 * is first expanded into PayloadLine entries, one per thing sold. The order lines and the cart
 * validation lines both start from that expansion and share the same price, identity and stock
 * option helpers, so a sale and its check describe a line alike. Deals join the order lines
 * afterwards as lines of their own. The totals read the paid amount off the payment status, and
 * one split test steers the payment, the totals and the mirror fields together.
 */
#include "app/base/number_format.h"
#include "app/core/utils/pos_order_payload_builder.h"

#include "app/base/json/json_write.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/order.h"
#include "data/remote/remote_env.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

// One sold line of a cart product: the product itself, or one of its chosen variants.
struct PayloadLine {
    // Both pointers borrow from the order's cart: the order must outlive the line, and its product
    // list must not be changed while the line is in use.
    const Product* product = nullptr;
    const CombinedVariant* variant = nullptr; // set when the line is one variant of several
    int64_t qty = 0;
};

// Expands one cart product. With no quantity of its own and variants Small 2 and Large 3 it gives
// two entries; with a quantity of 4 on the product itself it gives one entry of 4 and a null
// variant. A product with nothing chosen gives an empty list and so drops out of the request. The
// argument must be the cart's own element, since its address is kept.
std::vector<PayloadLine> payloadLinesOf(const Product& p)
{
    std::vector<PayloadLine> lines;
    for (const pos_lines::SoldLine& sold : pos_lines::soldLines(p))
        lines.push_back({&p, sold.variant, sold.qty});
    return lines;
}

// The price of one unit before options. A variant priced 250 on a product priced 200 gives 250; a
// variant priced 0 falls back to the product line's price, 200.
int64_t payloadSellingPrice(const PayloadLine& line)
{
    if (line.variant && line.variant->price > 0)
        return line.variant->price;
    return std::max<int64_t>(pos_lines::effectiveLineSellingPrice(*line.product), 0);
}

// The price shown as the one before any reduction. When none is known it falls back to the selling
// price, so the line then shows no reduction.
int64_t payloadOriginalPrice(const PayloadLine& line, int64_t sellingPrice)
{
    const Product& p = *line.product;
    // A variant answers for itself: an original price of 0 or less becomes its selling price, and
    // the product's original price is not consulted, since it may belong to another size.
    if (line.variant)
        return line.variant->originalPrice > 0 ? line.variant->originalPrice : sellingPrice;
    // On a whole line a negative value means not set, while 0 is taken as given. The variants are
    // searched in list order when the product has none.
    if (p.originalPrice >= 0)
        return p.originalPrice;
    for (const CombinedVariant& v : p.variations.combinedVariants)
        if (v.originalPrice >= 0)
            return v.originalPrice;
    return std::max<int64_t>(sellingPrice, 0);
}

// Used for both the placed line and the checked line, so the two name the same product and size.
pos_lines::SaleIdentity payloadIdentity(const PayloadLine& line)
{
    return pos_lines::saleIdentity(*line.product, line.variant);
}

// What one line takes from stock. A whole line may gather the options of several variants; a line
// of one variant must not, or with Small and Large both sold each line would carry the options of
// both.
jsonio::Array payloadInventoryOptions(const PayloadLine& line)
{
    if (!line.variant)
        return pos_lines::selectedOptionsForInventory(*line.product);
    // The product's own choices, then those of this variant only.
    jsonio::Array out;
    pos_lines::appendInventoryOptions(out, line.product->selectedOptionGroups);
    pos_lines::appendInventoryOptions(out, line.variant->optionGroups);
    return out;
}

// The options chosen for one unit, by group and option id: the back end prices them from its
// own catalogue rather than trusting the line's total.
jsonio::Array payloadChosenOptions(const Product& p)
{
    jsonio::Array out;
    for (const OptionGroup& group : p.selectedOptionGroups)
        for (const OptionItem& option : group.options)
            if (option.isSelected && option.isAvailable) {
                // Names and prices ride along so that a placed sale reopens, reprints and totals
                // with its options; the back end still prices them from its own catalogue.
                jsonio::Object chosen{{"groupId", jsonio::str(group.id.trimmed())},
                                      {"optionId", jsonio::str(option.id.trimmed())},
                                      {"qty", std::max<int64_t>(option.quantity, 1)},
                                      {"groupTitle", jsonio::str(group.title.trimmed())},
                                      {"name", jsonio::str(option.displayTitle().trimmed())},
                                      {"price", option.price},
                                      {"isFree", option.isFree}};
                // The key is present when the option is itself a stocked product; an option
                // without one is still listed here, though it takes nothing from stock.
                if (!option.productId.trimmed().isEmpty())
                    chosen["productId"] = jsonio::str(option.productId.trimmed());
                out.emplace_back(std::move(chosen));
            }
    return out;
}

// Whitespace counts as blank when choosing, but the chosen text is returned untrimmed, so callers
// that need it trimmed do that themselves.
QString payloadNonBlank(const QString& first, const QString& second)
{
    return first.trimmed().isEmpty() ? second : first;
}

// Builds the readable lines shown under an order line, in a fixed order: the size, each chosen
// option, then the special instructions. A part with nothing to say is left out.
jsonio::Array payloadLineBullets(const PayloadLine& line)
{
    const Product& p = *line.product;
    jsonio::Array bullets;
    if (p.hasCatalogVariations()) {
        // A whole line has no variant of its own, so the first one stands for it, the same one the
        // variant key is read from.
        const CombinedVariant& shown = line.variant ? *line.variant : p.variations.combinedVariants.front();
        const QString label = payloadNonBlank(shown.combinedTitle, payloadNonBlank(p.displayName, p.productName)).trimmed();
        const QString base = payloadNonBlank(p.baseCatalogProductName, p.productName).trimmed();
        // A label equal to the product's name would only repeat the line's heading.
        if (!label.isEmpty() && label != base)
            bullets.emplace_back(jsonio::str(label));
    }
    for (const OptionGroup& group : p.selectedOptionGroups)
        for (const OptionItem& option : group.options) {
            if (!option.isSelected || !option.isAvailable)
                continue;
            // A selected option with a quantity of 0 or less counts as one, as it does in the
            // stock and chosen option lists.
            const int64_t q = std::max<int64_t>(option.quantity, 1);
            const QString name = payloadNonBlank(option.displayName, option.name);
            if (name.isEmpty())
                continue;
            // The amount covers the option's full quantity for one unit of the line: 2 at 50 shows
            // 100. It is not multiplied by the line's own quantity.
            const QString price =
                option.isFree ? QStringLiteral("Free") : number_format::withCurrency(QString::number(q * option.price));
            // The name and price go in through a single arg call, so a name that happens to
            // contain "%3" is not itself replaced by the price.
            bullets.emplace_back(jsonio::str(QStringLiteral("%1 %2 (%3)").arg(q).arg(name, price)));
        }
    if (!p.specialInstructions.trimmed().isEmpty())
        bullets.emplace_back(jsonio::str(QStringLiteral("Special: ") + p.specialInstructions.trimmed()));
    return bullets;
}

// Adds to the given object in place and leaves a key out rather than write 0 or an empty tag, so a
// line without tracking data carries neither key.
void putModificationMeta(jsonio::Object& meta, int64_t initialQty, const QString& tag)
{
    if (initialQty > 0)
        meta["initialQty"] = initialQty;
    if (!tag.isEmpty())
        meta["modificationTag"] = jsonio::str(tag);
}

// Builds the placed line from the shared readers. For 2 units at 500 with an option of 50 taken
// twice, the selling price stays 500 while the line total is 2 × (500 + 100) = 1,200.
PosOrderLine payloadOrderLine(const PayloadLine& line)
{
    const Product& p = *line.product;
    PosOrderLine out;
    out.qty = line.qty;
    out.sellingPrice = payloadSellingPrice(line);
    // A negative original price is raised to 0 here, after the fallbacks have had their chance to
    // replace it.
    out.originalPrice = std::max<int64_t>(payloadOriginalPrice(line, out.sellingPrice), 0);
    pos_lines::SaleIdentity identity = payloadIdentity(line);
    out.productId = std::move(identity.productId);
    out.variantKey = std::move(identity.variantKey);
    // The product's own name: the size travels in the variant key, and each reader names it from there.
    out.name = pos_lines::productNameOf(p);
    out.code = p.code.trimmed();
    // The unit's chosen options are charged on the line, as the subtotal charges them; the selling
    // price stays the catalogue's, which the back end checks against its own.
    out.lineTotal = out.qty * pos_lines::unitPriceWithOptions(p, line.variant);
    out.unitCode = p.unitCode.trimmed();

    // Each key is written only when it has content, so a reader must treat a missing key as empty.
    jsonio::Object meta;
    if (!p.barCode.isEmpty())
        meta["barCode"] = jsonio::str(p.barCode);
    if (!p.productType.isEmpty())
        meta["productType"] = jsonio::str(p.productType);
    if (auto options = payloadInventoryOptions(line); !options.empty())
        meta["selectedOptions"] = std::move(options);
    if (auto chosen = payloadChosenOptions(p); !chosen.empty())
        meta["chosenOptions"] = std::move(chosen);
    if (auto bullets = payloadLineBullets(line); !bullets.empty())
        meta["workflowLineBullets"] = std::move(bullets);
    if (const QString special = p.specialInstructions.trimmed(); !special.isEmpty())
        meta["specialInstructions"] = jsonio::str(special);
    putModificationMeta(meta, p.initialOrderQty, p.orderModificationTag);
    out.meta = jsonio::JsonMap(std::move(meta));
    return out;
}

// A deal arrives only with a cart read from an order record. It is sold as one line under its own
// id and price, marked as a deal so that the line is not taken for a catalogue product.
PosOrderLine payloadDealLine(const Deal& d, int64_t qty)
{
    PosOrderLine out;
    out.productId = d.id.trimmed();
    out.name = d.name.trimmed();
    out.code = d.code.trimmed();
    out.qty = qty;
    out.sellingPrice = std::max<int64_t>(d.sellingPrice, 0);
    out.originalPrice = d.originalPrice > 0 ? d.originalPrice : out.sellingPrice;
    // The total works out the deal's effective quantity again by the same rule the caller used for
    // qty, so the two agree as long as qty comes from that rule.
    out.lineTotal = pos_lines::dealLineTotal(d);
    jsonio::Object meta;
    if (!d.barCode.isEmpty())
        meta["barCode"] = jsonio::str(d.barCode);
    meta["isDeal"] = true;
    putModificationMeta(meta, d.initialOrderQty, d.orderModificationTag);
    out.meta = jsonio::JsonMap(std::move(meta));
    return out;
}

// Two spellings mean paid in full. The match is exact, so other casing or surrounding spaces make
// the payment pending.
bool isFullPayment(const QString& type)
{
    return type == QLatin1String("FULL_PAYMENT") || type == QLatin1String("FULL");
}

} // namespace

// Blank and "none" both mean not split; any other text counts as a split, whatever mode it names.
bool PosOrderPayloadBuilder::isSplit(const Order& order)
{
    const QString mode = order.splitMode.trimmed();
    return !mode.isEmpty() && mode != QLatin1String("none");
}

// Products come first in cart order, each expanded in turn, then the deals. Deals with a quantity
// of 0 or less are skipped, and an empty cart gives an empty list.
std::vector<PosOrderLine> PosOrderPayloadBuilder::buildOrderLines(const Order& order)
{
    std::vector<PosOrderLine> lines;
    for (const Product& p : order.cart.productsList)
        for (const PayloadLine& line : payloadLinesOf(p))
            lines.push_back(payloadOrderLine(line));
    for (const Deal& d : order.cart.dealsList)
        if (const int64_t qty = OrderLineModificationUtil::effectiveQtyDeal(d); qty > 0)
            lines.push_back(payloadDealLine(d, qty));
    return lines;
}

// Copies the cart's amounts and derives the three it does not hold directly: the items subtotal,
// what was paid and the change.
PosOrderTotals PosOrderPayloadBuilder::buildTotals(const Order& order)
{
    const Cart& cart = order.cart;
    PosOrderTotals t;
    t.discount = cart.discount;
    t.tax = cart.taxCalculatedAmount;
    t.serviceCharge = cart.serviceChargeAmount;
    t.total = cart.cartGrandTotalAmount;
    t.loyaltyDiscount = cart.loyaltyDiscountAmount;
    // Without a stored subtotal it is worked back from the grand total. A total of 1,150 with tax
    // 100, service 50, delivery 100 and discount 200 gives 1,150 - 100 - 50 - 100 + 200 = 1,100.
    // It is kept at 0 or above.
    t.items = cart.productsTotalAmount > 0
        ? cart.productsTotalAmount
        : std::max<int64_t>(t.total - t.tax - t.serviceCharge - cart.deliveryCharges + t.discount, 0);
    // Only money taken counts as paid: an order whose payment is still pending has paid nothing.
    const QString status = buildPayment(order).status;
    // The status is taken from buildPayment rather than tested again, so the paid amount cannot
    // disagree with the payment sent beside it.
    if (status == QLatin1String("partial"))
        t.paid = order.settlementAmount;
    else if (status == QLatin1String("paid"))
        t.paid = t.total;
    // Change arises when the settled amount exceeds the total: 1,000 taken for 800 gives 200. A
    // shortfall gives 0, not a negative amount.
    t.change = isSplit(order) ? 0 : std::max<int64_t>(t.paid - t.total, 0);
    return t;
}

// The split test comes first, so a split order is pending even when its payment type says it was
// paid in full. An unknown type is pending too.
PosPayment PosOrderPayloadBuilder::buildPayment(const Order& order)
{
    PosPayment p;
    p.method = order.paymentMethod.trimmed();
    if (isSplit(order))
        p.status = QStringLiteral("pending");
    else if (isFullPayment(order.paymentType))
        p.status = QStringLiteral("paid");
    else if (order.paymentType == QLatin1String("PARTIAL"))
        p.status = QStringLiteral("partial");
    else
        p.status = QStringLiteral("pending");
    return p;
}

PosOrderSource PosOrderPayloadBuilder::buildSource()
{
    // The till names itself as the desktop till, of the release the order format belongs to.
    PosOrderSource s;
    s.device = QStringLiteral("windows");
    s.cashierId = remote::currentUserId();
    s.appVersion = QStringLiteral("0.0.1");
    return s;
}

// A blank id counts as missing, but a blank name or phone number does not stop the sale. The error
// text is optional, and a caller that passes null learns of the failure from the empty result.
std::optional<PosCustomerStub> PosOrderPayloadBuilder::buildCustomerStub(const Order& order, QString* error)
{
    PosCustomerStub stub{order.receiverInfo.id.trimmed(), order.receiverInfo.name.trimmed(),
                         order.receiverInfo.phoneNo.trimmed()};
    if (stub.id.isEmpty()) {
        if (error)
            *error = QStringLiteral("Customer id is required. Please select a customer from the list.");
        return std::nullopt;
    }
    return stub;
}

// Gives nothing when customer, points and loyalty discount are all absent; any one of them is
// enough for a payload. A known customer redeeming no points therefore still sends one, with 0
// points.
std::optional<jsonio::JsonMap> PosOrderPayloadBuilder::buildLoyaltyPayload(const Order& order)
{
    const Cart& cart = order.cart;
    const QString customerId = order.receiverInfo.id.trimmed();
    const int64_t points = cart.loyaltyPointsToRedeem;
    if (customerId.isEmpty() && points < 1 && cart.loyaltyDiscountAmount < 1)
        return std::nullopt;
    // Needs both the discount type and a code, so a code left in the cart after switching to
    // another discount is not reported as applied.
    const bool promo = cart.discountType == QLatin1String("PROMO_CODE") && !cart.promoCode.code.trimmed().isEmpty();
    return jsonio::JsonMap(
        jsonio::Object{{"pointsToRedeem", points}, {"promoCodeApplied", promo}, {"deliveryFee", cart.deliveryCharges}});
}

// Maps the till's workflow states onto the back end's smaller set of words. The order of the tests
// matters, as the first match wins.
QString PosOrderPayloadBuilder::v1PlaceOrderStatus(const QString& workflowStatus)
{
    const QString s = workflowStatus.trimmed();
    const QString l = s.toLower();
    static const QSet<QString> backEndWords{"pending", "confirmed", "in_progress", "completed", "cancelled", "refunded"};
    // These states are matched in their exact casing, while the other two sets are compared with
    // the lower-case text.
    static const QSet<QString> rejected{"REJECTED_BY_ADMIN", "REJECTED_BY_DELIVERY_PERSON", "REJECTED_BY_PREPARING",
                                        "REJECTED_BY_PACKAGING", "CANCELLED_REQUEST"};
    static const QSet<QString> working{"preparing",
                                       "packaging",
                                       "home_delivery",
                                       "assigned_to_preparing",
                                       "assigned_to_packaging",
                                       "assigned_to_order_taker",
                                       "assigned_to_delivery_person",
                                       "preparing_completed",
                                       "packaging_completed"};
    // A word the back end already knows passes through in lower case: " Confirmed " becomes
    // "confirmed".
    if (backEndWords.contains(l))
        return l;
    if (s == QLatin1String("PENDING") || s == QLatin1String("Received"))
        return QStringLiteral("pending");
    if (s == QLatin1String("ACCEPTED"))
        return QStringLiteral("confirmed");
    if (s == QLatin1String("REFUNDED"))
        return QStringLiteral("refunded");
    if (s == QLatin1String("DELIVERED"))
        return QStringLiteral("completed");
    if (rejected.contains(s))
        return QStringLiteral("cancelled");
    if (l == QLatin1String("accepted"))
        return QStringLiteral("confirmed");
    if (l == QLatin1String("received"))
        return QStringLiteral("pending");
    if (l == QLatin1String("delivered"))
        return QStringLiteral("completed");
    if (l == QLatin1String("canceled"))
        return QStringLiteral("cancelled");
    // All the steps between acceptance and delivery collapse into one word:
    // "ASSIGNED_TO_PACKAGING" becomes "in_progress".
    if (working.contains(l))
        return QStringLiteral("in_progress");
    // An empty or unrecognised state is sent as pending, so a newly added workflow state needs an
    // entry above to be sent as anything else.
    return QStringLiteral("pending");
}

// Collects the workflow details that the other request parts do not carry. Most keys are left out
// when blank or zero, but the three guest and copy fields are always written.
jsonio::JsonMap PosOrderPayloadBuilder::workflowMirrorFields(const Order& order)
{
    jsonio::Object m;
    auto putTrimmed = [&m](std::string_view key, const QString& value) {
        if (const QString t = value.trimmed(); !t.isEmpty())
            m[key] = jsonio::str(t);
    };
    putTrimmed("deliveryType", order.deliveryType);
    putTrimmed("reference", order.reference);
    // The guest count belongs to a table, so it is sent only along with one.
    if (const QString table = order.restaurantTableId.trimmed(); !table.isEmpty()) {
        m["restaurantTableId"] = jsonio::str(table);
        if (order.tableGuestCount > 0)
            m["tableGuestCount"] = order.tableGuestCount;
    }
    m["isGuestOrder"] = order.isGuestOrder;
    // An amount left on an order that is not a guest order is sent as 0.
    m["guestAmountReceived"] = order.isGuestOrder ? order.guestAmountReceived : int64_t{0};
    m["createCopyOnDelivered"] = order.copyEnabledAtPOS;

    const Cart& cart = order.cart;
    putTrimmed("cartDiscountType", cart.discountType);
    if (cart.percentageDiscount > Decimal())
        m["cartPercentageDiscount"] = jsonio::decimalValue(cart.percentageDiscount);
    if (cart.discountType == QLatin1String("PROMO_CODE"))
        putTrimmed("promoCodeLabel", cart.promoCode.code);
    if (cart.loyaltyPointsToRedeem > 0)
        m["loyaltyPointsToRedeem"] = cart.loyaltyPointsToRedeem;

    // Either a street address or a name is enough to send the shipping address; with both blank
    // the key is omitted.
    if (!order.shippingAddress.address.trimmed().isEmpty() || !order.shippingAddress.fullName.trimmed().isEmpty())
        m["shippingAddress"] = order.shippingAddress.toMap();
    const BillingAddress& billing = order.billingAddress;
    if (!billing.firstName.trimmed().isEmpty() || !billing.lastName.trimmed().isEmpty() || !billing.address.trimmed().isEmpty())
        m["billingAddress"] = billing.toMap();

    OrderLineModificationUtil::appendModificationFieldsToWorkflowMirror(m, order);

    // The mode always goes with a split order, and each remaining part goes when it has content.
    // Split data left on an order that is no longer split is not sent.
    if (isSplit(order)) {
        m["splitMode"] = jsonio::str(order.splitMode.trimmed());
        if (!order.splitConfig.empty())
            m["splitConfig"] = order.splitConfig.get();
        if (!order.splitAmounts.empty())
            m["splitAmounts"] = jsonio::decimalList(order.splitAmounts);
        if (!order.splitAssignments.empty()) {
            jsonio::Array assignments;
            for (const jsonio::JsonMap& a : order.splitAssignments)
                assignments.emplace_back(a.get());
            m["splitAssignments"] = std::move(assignments);
        }
    }
    return jsonio::JsonMap(std::move(m));
}

// Expands products exactly as the placed lines do, so each variant is checked under its own key,
// quantity and price.
std::vector<PosCartLine> PosOrderPayloadBuilder::buildCartValidationLines(const Order& order)
{
    std::vector<PosCartLine> out;
    for (const Product& p : order.cart.productsList)
        for (const PayloadLine& line : payloadLinesOf(p)) {
            PosCartLine cartLine;
            pos_lines::SaleIdentity identity = payloadIdentity(line);
            cartLine.productId = std::move(identity.productId);
            cartLine.variantKey = std::move(identity.variantKey);
            cartLine.qty = line.qty;
            // The price before options, the same figure the placed line sends as its selling
            // price. The options for stock travel separately in the meta.
            cartLine.expectedPrice = payloadSellingPrice(line);
            jsonio::Object meta;
            if (auto options = payloadInventoryOptions(line); !options.empty())
                meta["selectedOptions"] = std::move(options);
            // With no stock options the line's meta keeps its default value.
            if (!meta.empty())
                cartLine.meta = jsonio::JsonMap(std::move(meta));
            out.push_back(std::move(cartLine));
        }
    return out;
}
