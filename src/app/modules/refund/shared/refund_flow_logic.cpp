/*
 * Holds the rules of a refund as calculations on order data, line states and a bill, with no
 * screen and no call to the back end. An order becomes JSON lines, from its cart or from the lines
 * charged online; buildLineStates turns these into editable states, and applyBill then shares the
 * bill over them, so it belongs after the states are built and before amounts are read. Edits go
 * through the state's setters, which keep the inventory and waste quantities adding up to the
 * refunded one. validate, refundFigures and the request lines read those same states.
 */
#include "app/modules/refund/shared/refund_flow_logic.h"

#include "app/models/refund_line_label.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/order_work_status_utils.h"
#include "app/models/order.h"
#include "app/models/product.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_line_readers.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

const Decimal kZero;
const Decimal kOne = Decimal::fromInt(1);

Decimal rfClamp(Decimal v, Decimal lo, Decimal hi)
{
    // A negative ordered quantity counts as none: the range never turns over.
    if (hi < lo)
        hi = lo;
    return std::min(std::max(v, lo), hi);
}

QString rfText(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(map, key));
}

Decimal rfNumber(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readNumberOrParsedDecimal(jsonio::find(map, key));
}

// The text inside the first round brackets, trimmed; empty without brackets.
QString rfVariantKeyOf(const Product& product)
{
    // The key is the first filled text among the first variant's title, the product's display name
    // and that variant's display name. applyBill groups lines by product id and this key, so
    // another order of choice would change which lines share one part of the bill.
    if (!product.hasCatalogVariations())
        return {};
    const auto& first = product.variations.combinedVariants.front();
    if (const QString title = first.combinedTitle.trimmed(); !title.isEmpty())
        return title;
    if (const QString display = product.displayName.trimmed(); !display.isEmpty())
        return display;
    return first.displayName.trimmed();
}

// The id an online order's line is charged under when it carries its size inside it: the
// product, the variant and, when options were chosen, those options, so that two lines of one
// size at different prices stay two lines.
QString rfSizedLineId(const Product& p, const CombinedVariant& v)
{
    // For product "p1" and variant "v2" with option "o3" twice and "o1" once in group "g1", the id
    // is "p1_v2_opt_g1:o1:1,g1:o3:2". A selected option with no quantity counts as one.
    QStringList chosen;
    for (const OptionGroup& g : p.selectedOptionGroups)
        for (const OptionItem& o : g.options)
            if (o.isSelected)
                chosen << g.id + QLatin1Char(':') + o.id + QLatin1Char(':') + QString::number(o.quantity > 0 ? o.quantity : 1);
    // Sorted so that the same options give the same id in whatever order they are held;
    // withChargedLines finds the cart line by comparing this id as a whole.
    chosen.sort();
    const QString id = p.id + QLatin1Char('_') + v.id;
    return chosen.isEmpty() ? id : id + QStringLiteral("_opt_") + chosen.join(QLatin1Char(','));
}

jsonio::Array rfLinesFromCart(const Cart& cart)
{
    jsonio::Array lines;
    for (const Product& p : cart.productsList) {
        // A product with no quantity of its own may still carry quantities on its variants; each
        // variant with at least one unit then becomes a line of its own. A product with its own
        // quantity gives a single line instead.
        if (p.selectedQuantity.value() < 1 && p.hasCatalogVariations()) {
            for (const CombinedVariant& v : p.variations.combinedVariants) {
                if (v.selectedQuantity.value() < 1)
                    continue;
                lines.emplace_back(jsonio::Object{{"productId", jsonio::str(rfSizedLineId(p, v))},
                                                  {"variantKey", jsonio::str(v.combinedTitle.trimmed())},
                                                  {"name", jsonio::str(p.productName.trimmed())},
                                                  {"qty", v.selectedQuantity.value()},
                                                  {"sellingPrice", std::max<int64_t>(pos_lines::unitPriceWithOptions(p, &v), 0)}});
            }
            continue;
        }
        const int64_t qty = p.selectedQuantity.value();
        if (qty <= 0)
            continue;
        QString name = p.productName.trimmed();
        if (name.isEmpty())
            name = p.displayName.trimmed();
        // A line's unit is what it was charged: its price with the options chosen on it, the one
        // rule the order's totals were made by; the back end refunds that much per unit, and the
        // screen must show the same before it is confirmed.
        const int64_t charged = pos_lines::unitPriceWithOptions(p);
        // A charged price of 0 or less falls back to the original price, and that one is held at 0
        // from below: charged 0 and original 250 give 250.
        const int64_t price = charged > 0 ? charged : std::max<int64_t>(p.originalPrice, 0);
        lines.emplace_back(jsonio::Object{{"productId", jsonio::str(p.id)},
                                          {"variantKey", jsonio::str(rfVariantKeyOf(p))},
                                          {"name", jsonio::str(name)},
                                          {"qty", qty},
                                          {"sellingPrice", price}});
    }
    // A deal becomes one line under its own id with an empty variant key; its contents are not
    // listed, so it can be refunded by the unit but not by its parts.
    for (const Deal& d : cart.dealsList) {
        const int64_t qty = d.selectedQuantity.value();
        if (qty <= 0)
            continue;
        const int64_t price = d.sellingPrice > 0 ? d.sellingPrice : d.originalPrice;
        lines.emplace_back(jsonio::Object{{"productId", jsonio::str(d.id)},
                                          {"variantKey", ""},
                                          {"name", jsonio::str(d.name)},
                                          {"qty", qty},
                                          {"sellingPrice", price}});
    }
    return lines;
}

} // namespace

QString resolveRefundLineDisplayName(const QString& rawName, const QString& rawKey)
{
    return refund_labels::lineLabel(rawName, rawKey);
}

// ---- one line ----

QString RefundLineState::displayLabel() const
{
    // The product id stands in for an empty label, so a line without a name can still be told
    // apart on the screen.
    const QString label = resolveRefundLineDisplayName(name, variantKey);
    return label.isEmpty() ? productId : label;
}

namespace {

// `part` of `qty` units of a share worth `value`, rounded once to a whole amount; all of them is
// the value itself.
Decimal rfShareOf(Decimal value, Decimal part, Decimal qty)
{
    // With 1000 paid for 3 units, one unit is worth 333 and all three 1000. Returning the value
    // itself for the whole quantity keeps the last unit of money that three rounded shares of 333
    // would lose. The check on qty also keeps a zero out of the division.
    if (part <= kZero || qty <= kZero)
        return kZero;
    if (part >= qty)
        return value;
    return Decimal::fromInt(value.timesWholeRounded(part.raw(), qty.raw()));
}

} // namespace

// Three sources are tried, from the most exact to the roughest: the share of the bill that
// applyBill set, then the line's own total, then the unit price. Only the first takes the bill's
// discount into account, so it has to win whenever it is known.
Decimal RefundLineState::amountOf(Decimal qty) const
{
    if (qty <= kZero)
        return kZero;
    if (paidKnown)
        return rfShareOf(paidTotal, qty, paidQty);
    if (lineTotal > kZero && orderedQty > kZero) {
        // The full quantity gives the stored total back unrounded; only a part of the line is
        // calculated. Both quantities are passed raw, in the same scale, so the scale cancels out
        // of the ratio.
        if (qty >= orderedQty)
            return lineTotal;
        // lineTotal × qty / ordered, rounded once to a whole amount.
        return Decimal::fromInt(lineTotal.timesWholeRounded(qty.raw(), orderedQty.raw()));
    }
    return unitPrice * qty;
}

Decimal RefundLineState::taxOf(Decimal qty) const
{
    // A line's tax is known only as its share of the bill's tax, so before applyBill has run it
    // counts as zero.
    return paidKnown ? rfShareOf(paidTax, qty, paidQty) : kZero;
}

// What the line was worth on the order, whatever is being refunded now. applyBill uses it as the
// line's weight when it splits the bill, so it must not depend on refundQty or on the paid share.
Decimal RefundLineState::listValue() const
{
    if (lineTotal > kZero)
        return lineTotal;
    return std::max(unitPrice * orderedQty, kZero);
}

// The quantity of one refund step: 1 for an ordered quantity of 3, but 0.35 for an ordered 0.35,
// so that a line of less than one unit is not asked for more than it holds.
Decimal RefundLineState::firstUnit() const
{
    if (orderedQty <= kZero)
        return kZero;
    return orderedQty < kOne ? orderedQty : kOne;
}

void RefundLineState::syncDispositionFromQtys()
{
    // The name is derived from the quantities, not the other way round: both above zero is a
    // split, waste alone is waste, and the rest, two zeros included, is inventory.
    if (inventoryQty > kZero && wasteQty > kZero)
        disposition = QStringLiteral("split");
    else if (wasteQty > kZero)
        disposition = QStringLiteral("waste");
    else
        disposition = QStringLiteral("inventory");
}

// Changes the quantity and spreads it again so that inventory and waste still add up to it. In a
// split the waste part is kept as far as it fits: with 2 in waste, going to 5 gives 3 to
// inventory, while going down to 1 leaves 1 in waste and none in inventory, and the sync then
// renames the line to waste.
void RefundLineState::applyRefundQty(Decimal qty)
{
    // Held between zero and the ordered quantity before anything is split, so no caller can refund
    // more than was bought.
    refundQty = rfClamp(qty, kZero, orderedQty);
    if (disposition == QLatin1String("waste")) {
        wasteQty = refundQty;
        inventoryQty = kZero;
    } else if (disposition == QLatin1String("split")) {
        wasteQty = std::min(wasteQty, refundQty);
        inventoryQty = refundQty - wasteQty;
    } else {
        inventoryQty = refundQty;
        wasteQty = kZero;
    }
    syncDispositionFromQtys();
}

// Spreads the present refundQty, so the quantity has to be set before the preset. A preset that is
// neither waste nor split is treated as inventory.
void RefundLineState::setDispositionPreset(const QString& preset)
{
    if (preset == QLatin1String("waste")) {
        disposition = preset;
        wasteQty = refundQty;
        inventoryQty = kZero;
        return;
    }
    if (preset == QLatin1String("split")) {
        disposition = preset;
        if (refundQty <= kZero) {
            // A split that already has both parts is kept, with its waste cut to the refunded
            // quantity, so choosing it again does not undo the person's own numbers.
            inventoryQty = kZero;
            wasteQty = kZero;
        } else if (inventoryQty > kZero && wasteQty > kZero) {
            wasteQty = std::min(wasteQty, refundQty);
            inventoryQty = refundQty - wasteQty;
        } else {
            // A new split starts with one unit in waste: 3 units give 1 to waste and 2 to
            // inventory. With one unit or less the waste takes everything, and the sync below
            // names the line waste.
            wasteQty = std::min(kOne, refundQty);
            inventoryQty = refundQty - wasteQty;
        }
        syncDispositionFromQtys();
        return;
    }
    disposition = QStringLiteral("inventory");
    inventoryQty = refundQty;
    wasteQty = kZero;
}

void RefundLineState::setInventoryQty(Decimal qty)
{
    // The quantity given is limited to what is refunded and the other part takes the rest, so with
    // 4 refunded an entry of 6 becomes 4 in inventory and 0 in waste. setWasteQty is its mirror
    // image.
    inventoryQty = rfClamp(qty, kZero, refundQty);
    wasteQty = refundQty - inventoryQty;
    syncDispositionFromQtys();
}

void RefundLineState::setWasteQty(Decimal qty)
{
    wasteQty = rfClamp(qty, kZero, refundQty);
    inventoryQty = refundQty - wasteQty;
    syncDispositionFromQtys();
}

// Fills the fields that the refund and the replacement request items have in common. Its body is
// here and not in the header, so code that needs another item type has to use it from within this
// file.
template <typename Item>
Item RefundLineState::takenBack() const
{
    Item item;
    item.productId = productId;
    item.variantKey = variantKey;
    item.name = name;
    item.qty = refundQty;
    item.unitPrice = unitPrice;
    // Worked out for the refunded quantity, so it need not equal quantity times unit price: 2
    // units at 500 for which 900 was paid after a discount give a unit price of 500 and a line
    // total of 900.
    item.lineTotal = amountOf(refundQty);
    return item;
}

RefundLineItem RefundLineState::toRefundLine() const
{
    auto item = takenBack<RefundLineItem>();
    item.disposition = disposition;
    item.inventoryQty = inventoryQty;
    item.wasteQty = wasteQty;
    return item;
}

RefundReplacementItem RefundLineState::toReplacementLine() const
{
    auto item = takenBack<RefundReplacementItem>();
    // No split quantities are filled in for a replacement, so a split line is sent as inventory.
    item.disposition = disposition == QLatin1String("waste") ? QStringLiteral("waste") : QStringLiteral("inventory");
    return item;
}

// ---- orders ----

bool RefundFlowConstants::isAlreadyRefundedOrder(const Order& order)
{
    // Either sign is enough: the work status, compared in its normalized form, or a refund held on
    // the order itself. An order still marked as delivered therefore counts as refunded once it
    // has one.
    return OrderWorkStatusUtils::normalize(order.currentState) == QLatin1String("REFUNDED") || order.hasRefund();
}

bool RefundFlowConstants::isEligibleForNewRefund(const Order& order)
{
    return !isAlreadyRefundedOrder(order) && OrderWorkStatusUtils::normalize(order.currentState) == QLatin1String("DELIVERED");
}

// ---- the refund ----

const std::vector<QString>& RefundFlowLogic::refundReasons()
{
    // Built at the first call and kept for the life of the program, so the reference handed out
    // stays valid.
    static const std::vector<QString> reasons{QStringLiteral("Quality Issue"),
                                              QStringLiteral("Wrong product delivered"),
                                              QStringLiteral("Damaged item"),
                                              QStringLiteral("Late delivery"),
                                              QStringLiteral("Incomplete order"),
                                              QStringLiteral("Customer changed mind"),
                                              QStringLiteral("Billing or pricing error"),
                                              QStringLiteral("Duplicate order"),
                                              QStringLiteral("Other")};
    return reasons;
}

QString RefundFlowLogic::labelOfCode(const QString& code, const std::vector<CodeLabel>& labels, const QString& otherwise)
{
    for (const CodeLabel& l : labels)
        if (code == l.code)
            return l.label;
    return otherwise;
}

QString RefundFlowLogic::refundTypeLabel(const QString& type)
{
    // Built at each call: the words follow the language chosen now.
    return labelOfCode(type,
                       {{kFull, TranslationKeys::textFullRefund()},
                        {kPartial, TranslationKeys::textPartialRefund()},
                        {kReplacement, TranslationKeys::textPartialWithReplacement()},
                        {kWithAddItems, TranslationKeys::textRefundWithAddItems()}},
                       type);
}

QString RefundFlowLogic::refundTypeText(const QString& type)
{
    // These words are fixed and do not follow the chosen language, unlike those of
    // refundTypeLabel, so one static table is enough. A blank code gives a dash, and an unknown
    // one is shown as it stands.
    static const std::vector<CodeLabel> texts{{kFull, QStringLiteral("Full refund")},
                                              {kPartial, QStringLiteral("Partial refund")},
                                              {kReplacement, QStringLiteral("Partial + replacement")},
                                              {kWithAddItems, QStringLiteral("Refund + add items")}};
    const QString code = type.trimmed();
    if (code.isEmpty())
        return QStringLiteral("\u2014");
    return labelOfCode(code, texts, code);
}

RefundFlowLogic::BillCharges RefundFlowLogic::billCharges(const jsonio::Object& data, const Order& order)
{
    BillCharges bill;
    // The totals of the order's record are taken when it has them, otherwise the amounts held in
    // the cart. The two are not mixed: once a totals object is found, the cart is not read.
    if (const auto* totals = jsonio::find(data, "totals"); totals && totals->is_object()) {
        const jsonio::Object& t = totals->get_object();
        bill.tax = rfNumber(t, "tax");
        bill.serviceCharge = rfNumber(t, "serviceCharge");
        bill.total = rfNumber(t, "total");
        // A delivery fee is the part of the total that is neither items, tax nor service charge.
        const Decimal rest = bill.total - rfNumber(t, "items") - bill.tax - bill.serviceCharge + rfNumber(t, "discount");
        // With a total of 1050, items 1000, tax 100, service charge 50 and discount 200, the rest
        // is 1050 - 1000 - 100 - 50 + 200 = 100. The discount is added back because the total is
        // already lower by it. A negative rest counts as no delivery fee.
        bill.delivery = std::max(rest, kZero);
        // What the customer really left is the money handed over less the change: 1500 less 250 is
        // 1250. Without a paid figure the field stays unset, and refundFigures then applies no
        // upper limit.
        if (jsonio::isSet(jsonio::find(t, "paid")))
            bill.paid = std::max(rfNumber(t, "paid") - rfNumber(t, "change"), kZero);
        return bill;
    }
    // The cart holds whole amounts, and negative ones count as zero. No paid amount is set on this
    // path.
    bill.tax = Decimal::fromInt(std::max<int64_t>(order.cart.taxCalculatedAmount, 0));
    bill.serviceCharge = Decimal::fromInt(std::max<int64_t>(order.cart.serviceChargeAmount, 0));
    bill.delivery = Decimal::fromInt(std::max<int64_t>(order.cart.deliveryCharges, 0));
    bill.total = Decimal::fromInt(std::max<int64_t>(order.cart.cartGrandTotalAmount, 0));
    return bill;
}

Decimal RefundFlowLogic::BillCharges::goods() const
{
    // What was paid for the items, after discount: a total of 1050 less 100 tax, 50 service charge
    // and 100 delivery leaves 800.
    return std::max(total - tax - serviceCharge - delivery, kZero);
}

QString RefundFlowLogic::notRefundedText(const BillCharges& bill)
{
    QStringList kept;
    // Only charges above zero are named, and when there are none the whole text is empty, so a
    // caller can tell that there is nothing to explain.
    const auto keep = [&kept](const QString& what, Decimal amount) {
        if (amount > kZero)
            kept << what + QLatin1Char(' ') + AppUtils::formatCurrency(amount);
    };
    keep(QStringLiteral("service charge"), bill.serviceCharge);
    keep(QStringLiteral("delivery charge"), bill.delivery);
    if (kept.isEmpty())
        return {};
    // The last charge is taken off the list so that it can be joined with "and"; a single charge
    // stands alone.
    QString charges = kept.takeLast();
    if (!kept.isEmpty())
        charges = kept.join(QStringLiteral(", ")) + QStringLiteral(" and ") + charges;
    return QStringLiteral("Refunded only with the whole order: ") + charges + QStringLiteral(" of this bill of ")
        + AppUtils::formatCurrency(bill.total)
        + QStringLiteral(". A refund of some items gives back what was paid for them, with their tax.");
}

namespace {

// `total` (whole units) split in proportion to `weights`: each part rounded down, the units left
// over to the largest remainders, the earlier first on a tie. The parts add up to the total.
std::vector<int64_t> rfAllocate(int64_t total, const std::vector<int64_t>& weights)
{
    std::vector<int64_t> parts(weights.size(), 0);
    // The sum and the products below use 128 bits, because a total times a weight can go beyond 64
    // bits even when both fit.
    __int128 sum = 0;
    for (int64_t w : weights)
        sum += std::max<int64_t>(w, 0);
    // Without a positive total or a positive weight there is nothing to divide by or hand out, and
    // each part stays zero.
    if (total <= 0 || sum <= 0)
        return parts;
    std::vector<std::pair<__int128, size_t>> rests;
    int64_t given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // A total of 100 over the weights 1, 1 and 1 gives 33 each with 1 left over, which goes to
        // the first, so the parts are 34, 33 and 33.
        const __int128 scaled = __int128(total) * std::max<int64_t>(weights[i], 0);
        parts[i] = int64_t(scaled / sum);
        given += parts[i];
        rests.emplace_back(scaled % sum, i);
    }
    // The sort has to be stable: equal remainders keep the order of the lines, so the same order
    // gives the same shares at each calculation.
    std::stable_sort(rests.begin(), rests.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Fewer units are left over than there are weights, so one pass with one unit each is enough.
    for (size_t k = 0; given < total && k < rests.size(); ++k, ++given)
        parts[rests[k].second] += 1;
    return parts;
}

int64_t rfWhole(Decimal d)
{
    return std::max<int64_t>(d.roundedHalfAwayFromZero(), 0);
}

} // namespace

void RefundFlowLogic::applyBill(std::vector<RefundLineState>& lines, const BillCharges& bill)
{
    // Without a bill total the lines stay as they are, and amountOf falls back to the line total
    // or the unit price.
    if (bill.total <= kZero || lines.empty())
        return;
    // One share per product and variant, in the order they first appear, as the back end keys them.
    std::vector<std::pair<QString, QString>> keys;
    std::vector<int64_t> values;
    std::vector<Decimal> qtys;
    std::vector<bool> taxed;
    // Remembers which share each line belongs to, since several lines can have the same product
    // and variant.
    std::vector<size_t> keyOfLine;
    for (const RefundLineState& l : lines) {
        const std::pair<QString, QString> key{l.productId.trimmed(), l.variantKey.trimmed()};
        auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) {
            keys.push_back(key);
            values.push_back(0);
            qtys.push_back(kZero);
            taxed.push_back(true);
            at = keys.end() - 1;
        }
        const size_t k = size_t(at - keys.begin());
        values[k] += rfWhole(l.listValue());
        qtys[k] += l.orderedQty;
        // One untaxed line makes its whole share untaxed, because the tax is split per share and
        // not per line.
        if (!l.taxed)
            taxed[k] = false;
        keyOfLine.push_back(k);
    }
    // The line values serve only as weights; the money shared out is what was paid. Lines of 600
    // and 400 with 900 paid for goods get 540 and 360, so the discount falls on both in
    // proportion.
    const std::vector<int64_t> paid = rfAllocate(rfWhole(bill.goods()), values);
    std::vector<int64_t> taxWeights(paid.size(), 0);
    bool anyTaxed = false;
    for (size_t k = 0; k < paid.size(); ++k) {
        taxWeights[k] = taxed[k] ? paid[k] : 0;
        anyTaxed = anyTaxed || taxWeights[k] > 0;
    }
    // Tax goes by what was paid for the taxed shares. When none of them has a paid amount, it is
    // spread over all the shares, so that the tax of the bill is still handed out.
    const std::vector<int64_t> tax = rfAllocate(rfWhole(bill.tax), anyTaxed ? taxWeights : paid);
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t k = keyOfLine[i];
        // Each line of a share gets the whole share together with its whole quantity, and amountOf
        // takes the line's part of it. If 900 was paid for 3 units on two lines of 1 and 2, they
        // come to 300 and 600.
        lines[i].paidTotal = Decimal::fromInt(paid[k]);
        lines[i].paidTax = Decimal::fromInt(tax[k]);
        lines[i].paidQty = qtys[k];
        lines[i].paidKnown = true;
    }
}

RefundFlowLogic::RefundFigures RefundFlowLogic::refundFigures(const std::vector<RefundLineState>& lines, const BillCharges& bill)
{
    RefundFigures f;
    // Stays true only while each line is refunded in full. A line that is left out, replaced or
    // taken back in part ends it, and with it the refund of the service and delivery charges.
    bool whole = !lines.empty();
    for (const RefundLineState& l : lines) {
        const bool refunded = l.action == QLatin1String("refund") && l.refundQty > kZero;
        if (!refunded || l.refundQty < l.orderedQty)
            whole = false;
        if (refunded) {
            f.goods += l.amountOf(l.refundQty);
            f.tax += l.taxOf(l.refundQty);
        }
    }
    // For a whole order the bill's own figures replace the sums of the lines, so the result
    // matches the bill even if the lines do not add up to it. Looking at the first line is enough,
    // as applyBill marks all of them together.
    if (whole && bill.total > kZero && lines.front().paidKnown) {
        f.goods = bill.goods();
        f.tax = bill.tax;
        f.charges = bill.serviceCharge + bill.delivery;
    }
    f.total = f.goods + f.tax + f.charges;
    // Never more back than the customer paid; what is held back comes off the goods first.
    if (bill.paid && f.total > *bill.paid) {
        f.total = std::max(*bill.paid, kZero);
        f.tax = std::min(f.tax, f.total);
        f.charges = std::min(f.charges, f.total - f.tax);
        f.goods = f.total - f.tax - f.charges;
    }
    return f;
}

jsonio::Object RefundFlowLogic::orderDataFromLegacy(const Order& order)
{
    // Gives an order the same shape as a record from the back end, so buildLineStates can read
    // both. It has no "totals", so billCharges takes its figures from the cart.
    return jsonio::Object{{"id", jsonio::str(order.id)},
                          {"sourceOrderId", jsonio::str(order.sourceOrderId)},
                          {"businessId", jsonio::str(order.senderInfo.id)},
                          {"orderNo", order.serialNo},
                          {"lines", rfLinesFromCart(order.cart)}};
}

jsonio::Object RefundFlowLogic::withChargedLines(const jsonio::Object& data, const jsonio::Value* charged)
{
    // Without a list of charged lines, or with none that can be used, the data goes back unchanged
    // and the cart's lines stay in force.
    if (!charged || !charged->is_array())
        return data;
    struct Summed {
        QString lineId;
        QString name;
        Decimal qty;
        Decimal lineTotal;
        bool taxed = true;
    };
    std::vector<Summed> summed;
    for (const jsonio::Value& v : charged->get_array()) {
        const auto* map = v.if_object();
        if (!map)
            continue;
        const QString lineId = rfText(*map, "lineId").trimmed();
        const Decimal qty = rfNumber(*map, "qty");
        if (lineId.isEmpty() || qty <= kZero)
            continue;
        // Charges with the same line id are added up: 1 unit for 300 and 2 for 600 become one line
        // of 3 for 900. Entries without an id or a positive quantity were passed over above.
        auto same = std::find_if(summed.begin(), summed.end(), [&lineId](const Summed& s) { return s.lineId == lineId; });
        if (same == summed.end())
            same = summed.insert(summed.end(), Summed{lineId, rfText(*map, "name").trimmed(), kZero, kZero});
        same->qty += qty;
        same->lineTotal += std::max(rfNumber(*map, "lineTotal"), kZero);
        // Tax online is charged on the products that carry it; the back end says which.
        if (const jsonio::Value* taxed = jsonio::find(*map, "taxed"); taxed && taxed->is_bool() && !taxed->get_bool())
            same->taxed = false;
    }
    if (summed.empty())
        return data;
    const jsonio::Value* cartLines = jsonio::find(data, "lines");
    // The first cart line whose product id equals the charged id, or null. Sized lines match only
    // because rfLinesFromCart gives them the id made by rfSizedLineId.
    const auto cartLineOf = [cartLines](const QString& id) -> const jsonio::Object* {
        if (!cartLines || !cartLines->is_array())
            return nullptr;
        for (const jsonio::Value& v : cartLines->get_array())
            if (const auto* map = v.if_object(); map && rfText(*map, "productId").trimmed() == id)
                return map;
        return nullptr;
    };
    jsonio::Array lines;
    for (const Summed& s : summed) {
        const jsonio::Object* cart = cartLineOf(s.lineId);
        const QString cartName = cart ? rfText(*cart, "name").trimmed() : QString();
        // Names and variant keys come from the cart where it has them, quantity and money from the
        // charge. No selling price is written, so resolveUnitPrice works it out from the line
        // total.
        lines.emplace_back(jsonio::Object{{"productId", jsonio::str(s.lineId)},
                                          {"variantKey", jsonio::str(cart ? rfText(*cart, "variantKey") : QString())},
                                          {"name", jsonio::str(cartName.isEmpty() ? s.name : cartName)},
                                          {"qty", jsonio::decimalValue(s.qty)},
                                          {"lineTotal", jsonio::decimalValue(s.lineTotal)},
                                          {"taxed", s.taxed}});
    }
    // Changes a copy, so the caller's data keeps its own lines while the other keys are carried
    // over.
    jsonio::Object out = data;
    out["lines"] = std::move(lines);
    return out;
}

Decimal RefundFlowLogic::resolveUnitPrice(const jsonio::Object& line)
{
    const Decimal selling = rfNumber(line, "sellingPrice");
    // A positive selling price wins. Otherwise the line total is divided by the quantity, so 900
    // for 3 units gives 300, with a missing quantity counted as one. The original price is the
    // last choice.
    if (selling > kZero)
        return selling;
    const Decimal total = rfNumber(line, "lineTotal");
    const jsonio::Value* rawQty = jsonio::find(line, "qty");
    const Decimal qty = jsonio::isSet(rawQty) ? jsonio::readNumberOrParsedDecimal(rawQty) : kOne;
    if (total > kZero && qty > kZero)
        return total / qty;
    return rfNumber(line, "originalPrice");
}

std::vector<RefundLineState> RefundFlowLogic::buildLineStates(const jsonio::Object& data, const QString& type)
{
    std::vector<RefundLineState> out;
    const jsonio::Value* lines = jsonio::find(data, "lines");
    // Data without a list of lines gives an empty result, not an error; validate then answers that
    // an item has to be selected.
    if (!lines || !lines->is_array())
        return out;
    const bool full = type == kFull;
    for (const jsonio::Value& v : lines->get_array()) {
        const auto* map = v.if_object();
        if (!map)
            continue;
        RefundLineState s;
        const jsonio::Value* rawQty = jsonio::find(*map, "qty");
        const std::optional<Decimal> qty = rawQty ? jsonio::numberAsDecimal(*rawQty) : std::nullopt;
        // A quantity that is missing or gives no number counts as one unit, and a negative one as
        // zero, so the later limits have a valid upper end.
        s.orderedQty = std::max(qty.value_or(kOne), kZero);
        s.productId = rfText(*map, "productId");
        s.variantKey = rfText(*map, "variantKey");
        const QString raw = rfText(*map, "name");
        const QString label = resolveRefundLineDisplayName(raw, s.variantKey);
        s.name = label.isEmpty() ? raw : label;
        s.unitPrice = resolveUnitPrice(*map);
        s.lineTotal = std::max(rfNumber(*map, "lineTotal"), kZero);
        if (const jsonio::Value* taxed = jsonio::find(*map, "taxed"); taxed && taxed->is_bool())
            s.taxed = taxed->get_bool();
        s.selected = full;
        // A full refund starts with each line taken back whole and put into inventory; the other
        // types start at zero and wait for the person's choice.
        s.refundQty = full ? s.orderedQty : kZero;
        s.action = full ? QStringLiteral("refund") : QStringLiteral("none");
        s.inventoryQty = s.refundQty;
        out.push_back(std::move(s));
    }
    return out;
}

// Adds up the goods alone. Tax, service charge, delivery and the limit of what was paid are
// handled in refundFigures.
Decimal RefundFlowLogic::refundTotal(const std::vector<RefundLineState>& lines)
{
    Decimal sum;
    for (const RefundLineState& l : lines)
        if (l.action == QLatin1String("refund") && l.refundQty > kZero)
            sum += l.amountOf(l.refundQty);
    return sum;
}

void RefundFlowLogic::applyRefundTypeDefaults(std::vector<RefundLineState>& lines, const QString& type)
{
    const bool full = type == kFull;
    for (RefundLineState& l : lines) {
        l.selected = full;
        l.action = full ? QStringLiteral("refund") : QStringLiteral("none");
        // The quantity has to come before the preset, which spreads the quantity it finds.
        // Together they discard earlier choices on the line, a split or waste included.
        l.applyRefundQty(full ? l.orderedQty : kZero);
        l.setDispositionPreset(QStringLiteral("inventory"));
    }
}

namespace {

// The lines given back with `action` ("refund" or "replace") and a quantity, as `toItem` sends them.
template <class Item>
std::vector<Item> rfLinesWithAction(const std::vector<RefundLineState>& lines, QLatin1String action,
                                  Item (RefundLineState::*toItem)() const)
{
    std::vector<Item> out;
    for (const RefundLineState& l : lines)
        if (l.action == action && l.refundQty > kZero)
            out.push_back((l.*toItem)());
    return out;
}

} // namespace

std::vector<RefundLineItem> RefundFlowLogic::refundLines(const std::vector<RefundLineState>& lines)
{
    return rfLinesWithAction(lines, QLatin1String("refund"), &RefundLineState::toRefundLine);
}

std::vector<RefundReplacementItem> RefundFlowLogic::replacementLines(const std::vector<RefundLineState>& lines)
{
    return rfLinesWithAction(lines, QLatin1String("replace"), &RefundLineState::toReplacementLine);
}

std::optional<QString> RefundFlowLogic::validate(const std::vector<RefundLineState>& lines, const QString& type)
{
    // The check uses the same lists that are sent, so a line passes only with the right action and
    // a quantity above zero. A replacement needs a replaced line; the other types, add-on items
    // included, need a refunded one. No text means the lines may go on.
    if (type == kReplacement) {
        if (replacementLines(lines).empty())
            return QStringLiteral("Select at least one item for replacement");
        return std::nullopt;
    }
    if (refundLines(lines).empty())
        return QStringLiteral("Select at least one item");
    return std::nullopt;
}

QString RefundFlowLogic::resolvePosOrderApiId(const QString& orderId, const QString& sourceOrderId)
{
    const QString source = sourceOrderId.trimmed();
    return source.isEmpty() ? orderId.trimmed() : source;
}

bool RefundFlowLogic::looksLikeCompositeOrderId(const QString& id)
{
    const QString t = id.trimmed();
    if (t.isEmpty())
        return false;
    const QStringList parts = t.split(QLatin1Char('_'));
    // An id counts as composite with three or more parts joined by "_" and a whole number at the
    // end: "a_b_42" and "a_b_0x1F" do, "a_42" and "a_b_c" do not. A last part too large for 64
    // bits does not count either.
    if (parts.size() < 3)
        return false;
    const QString last = parts.back().trimmed();
    bool ok = false;
    if (last.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) || last.startsWith(QStringLiteral("-0x"), Qt::CaseInsensitive)
        || last.startsWith(QStringLiteral("+0x"), Qt::CaseInsensitive))
        (void)last.toLongLong(&ok, 16);
    else
        (void)last.toLongLong(&ok, 10);
    return ok;
}

QString RefundFlowLogic::resolvePosOrderApiIdFromData(const QString& orderId, const jsonio::Object& data,
                                                      const QString& sourceOrderId)
{
    const jsonio::Value* source = jsonio::find(data, "sourceOrderId");
    // The argument stands in only when the data has no such key at all; a key that is there but
    // blank leads on to the id below.
    const QString fromData = (source ? jsonio::readAnyAsText(source) : sourceOrderId).trimmed();
    if (!fromData.isEmpty())
        return fromData;
    const QString id = rfText(data, "id").trimmed();
    // A composite id is passed over here. With the id "a_b_42" and no source id, the answer is the
    // trimmed orderId argument.
    if (!id.isEmpty() && !looksLikeCompositeOrderId(id))
        return id;
    return resolvePosOrderApiId(orderId, sourceOrderId);
}

Decimal RefundFlowLogic::addOnTotal(const std::vector<RefundAddOnItem>& items)
{
    Decimal sum;
    for (const RefundAddOnItem& item : items)
        sum += item.lineTotal;
    return sum;
}

RefundAddOnItem RefundFlowLogic::productToAddOnItem(const Product& product)
{
    RefundAddOnItem line;
    // The catalogue's own id: a product id may itself hold "_", and the size is named by the
    // variant key, so nothing is cut out of the id.
    line.productId = product.id.trimmed();
    // Only the first combined variant is read, and when there is one, the title, quantity and
    // price come from it. A variant price of 0 or less gives way to the product's selling price.
    const CombinedVariant* variant =
        product.variations.combinedVariants.empty() ? nullptr : &product.variations.combinedVariants.front();
    int64_t price = product.sellingPrice;
    int64_t qty = product.selectedQuantity.value();
    if (variant) {
        line.variantKey = variant->combinedTitle.trimmed();
        price = variant->price > 0 ? variant->price : product.sellingPrice;
        qty = variant->selectedQuantity.value();
    }
    // A product picked without a quantity counts as one unit, so an add-on line is never empty.
    qty = qty > 0 ? qty : 1;
    price = std::max<int64_t>(price, 0);
    jsonio::Array options;
    auto walk = [&options](const std::vector<OptionGroup>& groups) {
        for (const OptionGroup& g : groups)
            for (const OptionItem& o : g.options) {
                // Options that are not selected, not available or without a product id are left
                // out, since an entry names its option by that id.
                if (!o.isSelected || !o.isAvailable || o.productId.isEmpty())
                    continue;
                jsonio::Object entry{{"productId", jsonio::str(o.productId)}, {"qty", std::max<int64_t>(o.quantity, 1)}};
                if (const QString name = o.name.trimmed(); !name.isEmpty())
                    entry["name"] = jsonio::str(name);
                options.emplace_back(std::move(entry));
            }
    };
    walk(product.selectedOptionGroups);
    if (variant)
        walk(variant->optionGroups);
    walk(product.optionGroups);
    line.name = (product.productName.trimmed().isEmpty() ? product.displayName : product.productName).trimmed();
    // The keys are written only when there is something to say, so a plain product without options
    // or type has an empty map.
    jsonio::Object meta;
    if (!product.productType.isEmpty())
        meta["productType"] = jsonio::str(product.productType);
    if (!options.empty())
        meta["selectedOptions"] = std::move(options);
    line.meta = jsonio::JsonMap(std::move(meta));
    line.qty = Decimal::fromInt(qty);
    line.unitPrice = Decimal::fromInt(price);
    line.lineTotal = line.unitPrice * qty;
    return line;
}

// The way back from an add-on line to a product the picker can start from. Options are not
// restored, as only the id, name, price, quantity and variant key are read from the line.
Product RefundFlowLogic::addOnToPickerProduct(const RefundAddOnItem& line)
{
    Product product = Product::empty();
    product.id = line.productId;
    product.productName = line.name;
    product.sellingPrice = line.unitPrice.roundedHalfAwayFromZero();
    // The picker counts in whole units, so the quantity is rounded and held between 1 and 9999:
    // 0.4 becomes 1.
    const int64_t qty = std::clamp<int64_t>(line.qty.roundedHalfAwayFromZero(), 1, 9999);
    if (const QString key = line.variantKey.trimmed(); !key.isEmpty()) {
        CombinedVariant variant = CombinedVariant::empty();
        variant.combinedTitle = key;
        variant.displayName = key;
        variant.price = product.sellingPrice;
        // The quantity goes on the variant when there is one and on the product otherwise, the
        // same place productToAddOnItem reads it from, so a line keeps its count on the way there
        // and back.
        variant.selectedQuantity.set(qty);
        product.variations.combinedVariants = {std::move(variant)};
    } else {
        product.selectedQuantity.set(qty);
    }
    return product;
}
