// The rules every refund screen shares and that touch no screen: which orders may be refunded,
// how an order turns into its refundable lines, what a line's controls do to it, how the refund
// is summed and validated, and which lines the request carries.
//
// Quantities and prices are fixed-point decimals. A line is refunded at what was paid for it: its
// share of the bill's goods after every discount (the till's, a promo's, a voucher's, loyalty
// points), with its share of the bill's tax, each split in whole amounts by the largest remainder
// so that the lines add up to the bill exactly. Part of a line is that share of what was paid for
// it, rounded once; the whole order gives back the whole bill. Without a bill to share (no total
// known) a line is worth its share of the order line's own total, or its quantity times its price.
// The local back end prices a refund by the same rule and refuses one whose figures differ.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"
#include "app/models/pos_refund.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

struct Order;
struct Product;

struct RefundLineState {
    QString productId;
    QString variantKey;
    QString name; // already resolved from the line's name and variant key
    Decimal orderedQty;
    Decimal unitPrice;
    Decimal lineTotal; // of the whole order line; zero when the order data has none
    // What the customer paid for the whole line (its goods after discounts) and the tax charged on
    // it, once the bill has been shared out (`applyBill`); until then `paidKnown` is false.
    // Lines of one product and variant are one line to the back end, so they share one part of
    // the bill: `paidQty` is the quantity of all of them, `paidTotal` and `paidTax` their part.
    Decimal paidTotal;
    Decimal paidTax;
    Decimal paidQty;
    bool paidKnown = false;
    bool taxed = true; // false for a line the order says was charged no tax
    bool selected = false;
    Decimal refundQty;
    QString disposition = QStringLiteral("inventory"); // "inventory", "waste", "split"
    QString action = QStringLiteral("none");           // "none", "refund", "replace"
    Decimal inventoryQty;
    Decimal wasteQty;

    bool isActive() const { return action != QLatin1String("none") && refundQty > Decimal(); }
    QString displayLabel() const;
    // What `qty` units of this line were paid for, without their tax.
    Decimal amountOf(Decimal qty) const;
    // The tax paid on `qty` units of this line.
    Decimal taxOf(Decimal qty) const;
    // The line's value before the bill's discounts: its line total, else quantity times price.
    Decimal listValue() const;

    void applyRefundQty(Decimal qty);
    void setDispositionPreset(const QString& preset);
    void setInventoryQty(Decimal qty);
    void setWasteQty(Decimal qty);
    void syncDispositionFromQtys();
    // The quantity a line takes when it is switched on: all of it below one unit, else one.
    Decimal firstUnit() const;

    RefundLineItem toRefundLine() const;
    RefundReplacementItem toReplacementLine() const;

private:
    // What a refunded and a replaced line both carry: the product and its variant, the name, the
    // quantity taken back and its value.
    template <typename Item>
    Item takenBack() const;
};

namespace RefundFlowConstants {
bool isAlreadyRefundedOrder(const Order& order);
bool isEligibleForNewRefund(const Order& order);
} // namespace RefundFlowConstants

namespace RefundFlowLogic {

inline const QString kFull = QStringLiteral("full");
inline const QString kPartial = QStringLiteral("partial");
inline const QString kReplacement = QStringLiteral("partial_with_replacement");
inline const QString kWithAddItems = QStringLiteral("with_add_items");

// A stored code and the words a screen shows for it.
struct CodeLabel {
    QString code;
    QString label;
};
// The label `labels` give `code`; `otherwise` for a code they do not name.
QString labelOfCode(const QString& code, const std::vector<CodeLabel>& labels, const QString& otherwise);

// The nine fixed reasons; each is both the label and the stored value.
const std::vector<QString>& refundReasons();
// "Full refund", "Partial refund", … for the four type codes; any other code unchanged.
QString refundTypeLabel(const QString& type);
// The type as the desk and a refund's detail name it, the same in every language: "Full refund",
// "Partial refund", "Partial + replacement", "Refund + add items"; another code as it is, "—"
// for none.
QString refundTypeText(const QString& type);

// What the bill charged beside its items. A refund gives back the price of the lines it takes
// back and never these, so the desk says what stays with the business.
struct BillCharges {
    Decimal tax;
    Decimal serviceCharge;
    Decimal delivery;
    Decimal total; // the whole bill
    // What the customer paid when it is known to be less than the bill (a part payment); a refund
    // never gives back more.
    std::optional<Decimal> paid;
    // What the goods came to after every discount: the bill without its tax and charges.
    Decimal goods() const;
};
// What a refund gives back: the goods, their tax, and (only when the whole order comes back) the
// bill's service charge and delivery; `total` is their sum.
struct RefundFigures {
    Decimal goods;
    Decimal tax;
    Decimal charges;
    Decimal total;
};
// From the point-of-sale record's "totals" when the data has them, else from the app order's cart.
BillCharges billCharges(const jsonio::Object& data, const Order& order);
// "Not refunded unless the whole order is: service charge Rs. 150.00 of this bill …"; empty when
// the bill charged nothing beside its items and tax.
QString notRefundedText(const BillCharges& bill);
// Shares the bill out over the lines: each line's goods after discounts and its tax (see above).
// Lines are left as they are when the bill has no total.
void applyBill(std::vector<RefundLineState>& lines, const BillCharges& bill);
// What the lines being refunded give back. Every unit of every line refunded, and none replaced,
// is the whole order: the whole bill.
RefundFigures refundFigures(const std::vector<RefundLineState>& lines, const BillCharges& bill);

// The refund order data of an app order: {"id", "sourceOrderId", "businessId", "orderNo", "lines"}.
jsonio::Object orderDataFromLegacy(const Order& order);
// The order data with its lines taken from the lines the back end charged for an online order
// (`charged`: maps of "lineId", "qty", "lineTotal", "name"), so what the desk shows is what the
// back end refunds. The back end names a line by its cart line id and adds up its lines of one id,
// so the lines here are one a line id with their quantities and totals summed; each keeps the
// name and size of the cart line of that id (the charged line's own name without one). The data
// as it is when `charged` holds no usable line.
jsonio::Object withChargedLines(const jsonio::Object& data, const jsonio::Value* charged);
std::vector<RefundLineState> buildLineStates(const jsonio::Object& data, const QString& type);
Decimal resolveUnitPrice(const jsonio::Object& line);
Decimal refundTotal(const std::vector<RefundLineState>& lines);

void applyRefundTypeDefaults(std::vector<RefundLineState>& lines, const QString& type);
std::vector<RefundLineItem> refundLines(const std::vector<RefundLineState>& lines);
std::vector<RefundReplacementItem> replacementLines(const std::vector<RefundLineState>& lines);
// The first problem of the lines for the type, or nothing.
std::optional<QString> validate(const std::vector<RefundLineState>& lines, const QString& type);

// The add-on items: their total, and the two ways between a product chosen in the picker and an
// add-on line. A line keeps the catalogue id, its variant's title as its key, the variant's price
// (the product's without one) and the options picked, in its meta.
Decimal addOnTotal(const std::vector<RefundAddOnItem>& items);
RefundAddOnItem productToAddOnItem(const Product& product);
// What the picker is handed for a line it did not give (one from an earlier opening is handed
// back as the picker gave it): the line's quantity held between 1 and 9999.
Product addOnToPickerProduct(const RefundAddOnItem& line);

QString resolvePosOrderApiId(const QString& orderId, const QString& sourceOrderId);
bool looksLikeCompositeOrderId(const QString& id);
QString resolvePosOrderApiIdFromData(const QString& orderId, const jsonio::Object& data, const QString& sourceOrderId);

} // namespace RefundFlowLogic

// The name completed with the variation the variant key names, unless the name already says it.
QString resolveRefundLineDisplayName(const QString& name, const QString& variantKey);
