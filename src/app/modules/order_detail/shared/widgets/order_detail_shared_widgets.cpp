/*
 * Turns an order's cart into what the detail shows: line tiles, removed lines, and the rows of the
 * summary. The figures and texts come from functions that only read the model, and the widget
 * builders call those and lay out the result. Quantities and prices can sit either on a line or on
 * its size variants, so the quantity and price helpers settle that first and the tiles rely on
 * them. Summary rows are returned as data in display order, and drawing them is left to the
 * caller.
 */
#include "app/modules/order_detail/shared/widgets/order_detail_shared_widgets.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/loyalty/order_discount_breakdown.h"
#include "app/core/printing/print_data_util.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/modules/order_detail/shared/widgets/order_detail_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// The line's own quantity wins when it is at least 1. Otherwise the first variant with a positive
// quantity supplies it, so a line of 0 with variants 0, 3 and 2 shows 3, and 1 is shown if none
// has any. A line without variants returns its quantity unchanged, even 0.
int64_t OrderDetailSharedWidgets::productOrderLineDisplayQuantity(const Product& line)
{
    const int64_t qty = line.selectedQuantity.value();
    if (qty >= 1 || line.variations.combinedVariants.empty())
        return qty;
    for (const auto& variant : line.variations.combinedVariants)
        if (variant.selectedQuantity.value() > 0)
            return variant.selectedQuantity.value();
    return 1;
}

// Deals have no variants to look into, so a missing quantity simply shows as 1.
int64_t OrderDetailSharedWidgets::productOrderLineDisplayQuantityDeal(const Deal& line)
{
    return std::max<int64_t>(line.selectedQuantity.value(), 1);
}

// Tries the single size, the line's selling price, then the first variant's price, and takes the
// first usable one. With a selling price of 500 and one size at 300 with quantity 2, a line
// quantity of 0 gives 300, but a line quantity of 1 gives 500.
int64_t OrderDetailSharedWidgets::productOrderLineUnitBasePrice(const Product& line)
{
    // A line of one size that carries its quantity on it is priced as that size, not as the
    // product it names.
    if (const auto& sizes = line.variations.combinedVariants; line.selectedQuantity.value() < 1 && sizes.size() == 1
        && sizes.front().selectedQuantity.value() > 0 && sizes.front().price > 0)
        return sizes.front().price;
    if (line.sellingPrice >= 1)
        return line.sellingPrice;
    // front() needs an entry, so this relies on hasCatalogVariations() being true only when
    // combinedVariants is not empty; productBulletText relies on the same.
    if (line.hasCatalogVariations() && line.variations.combinedVariants.front().price > 0)
        return line.variations.combinedVariants.front().price;
    return line.sellingPrice;
}

// The sum is for one unit: the base price plus the paid options, without multiplying by the line's
// quantity. A base of 500 with an option of 50 taken twice gives 600, whether the line counts 1 or
// 3. Free, unselected or unavailable options add nothing, and an option quantity below 1 counts as
// 1.
int64_t OrderDetailSharedWidgets::productOrderLineTotalAmount(const Product& line)
{
    int64_t total = productOrderLineUnitBasePrice(line);
    for (const auto& group : line.selectedOptionGroups)
        for (const auto& option : group.options)
            if (option.isSelected && option.isAvailable && !option.isFree)
                total += option.price * std::max<int64_t>(option.quantity, 1);
    return total;
}

// The count covers the whole line while the price in brackets covers one unit of it. An option of
// 50 taken twice on a line of 3 reads 6x, with 2 * 50 = 100 in the brackets. Free or zero-priced
// options show no price.
QString OrderDetailSharedWidgets::selectedOptionBulletLine(const OptionItem& option, int64_t lineQuantity)
{
    const int64_t q = std::max<int64_t>(option.quantity, 1);
    const int64_t f = std::max<int64_t>(lineQuantity, 1);
    QString text = QStringLiteral("\u2022 ") + QString::number(q * f) + QStringLiteral("x ") + option.displayTitle().trimmed();
    if (!option.isFree && q * option.price > 0)
        text += QStringLiteral(" (") + amount(q * option.price) + QLatin1Char(')');
    return text;
}

QString OrderDetailSharedWidgets::productBulletText(const Product& line)
{
    // Extras already written out for the line replace everything below, including special
    // instructions and the not-available choice.
    const QString extras = line.workflowLineExtras.trimmed();
    if (!extras.isEmpty())
        return extras;
    QString text;
    if (line.hasCatalogVariations()) {
        const auto& first = line.variations.combinedVariants.front();
        // Looks for the size's name from the most specific source to the least: the line's display
        // name, the first variant's, the text in brackets of the product name, the same of the
        // combined title, and finally the whole product name.
        QString chosen = line.displayName.trimmed();
        if (chosen.isEmpty())
            chosen = first.displayName.trimmed();
        // Returns the text between the first "(" and the next ")": "Pizza (Large)" has them at 6
        // and 12, so mid(7, 5) yields "Large". A missing bracket on either side gives an empty
        // string and the search goes on.
        const auto inBrackets = [](const QString& s) {
            const int open = s.indexOf(QLatin1Char('('));
            const int close = open < 0 ? -1 : s.indexOf(QLatin1Char(')'), open + 1);
            return close < 0 ? QString() : s.mid(open + 1, close - open - 1).trimmed();
        };
        if (chosen.isEmpty())
            chosen = inBrackets(line.productName);
        if (chosen.isEmpty() && !first.combinedTitle.isEmpty())
            chosen = inBrackets(first.combinedTitle);
        if (chosen.isEmpty())
            chosen = line.productName.trimmed();
        if (!chosen.isEmpty())
            text += QStringLiteral(" \u00d7 ") + chosen + QLatin1Char('\n');
    }
    if (!line.specialInstructions.trimmed().isEmpty())
        text += QStringLiteral(" \u00d7 Special: ") + line.specialInstructions.trimmed() + QLatin1Char('\n');
    // A code other than these three leaves the text empty, so no line is added for it.
    QString ifNot;
    if (line.ifNotAvailableOption == QLatin1String("remove"))
        ifNot = QStringLiteral("Remove it from my order");
    else if (line.ifNotAvailableOption == QLatin1String("cancel_entire_order"))
        ifNot = QStringLiteral("Cancel the entire order");
    else if (line.ifNotAvailableOption == QLatin1String("call_me"))
        ifNot = QStringLiteral("Call me");
    if (!ifNot.isEmpty())
        text += QStringLiteral(" \u00d7 If not available: ") + ifNot + QLatin1Char('\n');
    // Each part above ends with a line break; the last one is removed so the tile has no blank
    // line at its foot.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

std::vector<OrderSummaryRow> OrderDetailSharedWidgets::discountAndLoyaltyRows(const Cart& cart,
                                                                              const OrderLoyaltyFigures& loyalty)
{
    std::vector<OrderSummaryRow> rows;
    const auto lines = OrderDiscountBreakdown::linesFor(cart);
    for (const auto& line : lines)
        rows.push_back({QStringLiteral("summaryDiscount"), line.label, line.value});
    // A cart without discounts still gets one row showing zero, so the discount row is present in
    // the summary either way.
    if (lines.empty())
        rows.push_back({QStringLiteral("summaryDiscount"), TranslationKeys::textDiscount(), number_format::withCurrency(QStringLiteral("0"))});
    if (!loyalty.programEnabled)
        return rows;
    // The cart's points to redeem come first, and the loyalty record's count is used only when the
    // cart has none: 0 in the cart and 40 redeemed shows "-40 pts". If neither is positive the
    // value stays below 1 and the row is left out.
    const int64_t used = cart.loyaltyPointsToRedeem > 0 ? cart.loyaltyPointsToRedeem
        : loyalty.pointsRedeemed > 0                    ? loyalty.pointsRedeemed
                                                        : cart.loyaltyPointsToRedeem;
    if (loyalty.pointsEarned > 0)
        rows.push_back({QStringLiteral("summaryPointsEarned"), QStringLiteral("Points earned"),
                        QStringLiteral("+") + QString::number(loyalty.pointsEarned) + QStringLiteral(" pts"), true});
    if (used > 0)
        rows.push_back({QStringLiteral("summaryPointsUsed"), QStringLiteral("Points used"),
                        QStringLiteral("-") + QString::number(used) + QStringLiteral(" pts")});
    // The loading row appears only while there is no loyalty figure at all to show, so it does not
    // stand beside points or a discount already known.
    if (loyalty.loading && loyalty.pointsEarned < 1 && used < 1 && cart.loyaltyDiscountAmount < 1)
        rows.push_back({QStringLiteral("summaryLoyaltyLoading"), QString(), QStringLiteral("Loading loyalty\u2026")});
    return rows;
}

// The order in which rows are pushed is the order they are returned in. Subtotal, discount, tax,
// payment and total are present in each summary; the others depend on the order.
std::vector<OrderSummaryRow> OrderDetailSharedWidgets::summaryRows(const Order& order, const QString& serviceChargeLabel,
                                                                   const OrderLoyaltyFigures& loyalty)
{
    std::vector<OrderSummaryRow> rows;
    const Cart& cart = order.cart;
    // Amounts are taken from the cart as stored and not recomputed from the lines.
    rows.push_back({QStringLiteral("summarySubTotal"), TranslationKeys::textSubTotal(), amount(cart.productsTotalAmount)});
    // The initial payment needs all four conditions: a partial order with a positive settlement is
    // still skipped if its serial number is -1 or its id is empty.
    if (order.paymentType == QLatin1String("PARTIAL") && order.settlementAmount > 0 && order.serialNo != -1
        && !order.id.isEmpty())
        rows.push_back(
            {QStringLiteral("summaryInitialPayment"), QStringLiteral("Initial Payment"), amount(order.settlementAmount)});
    for (auto& row : discountAndLoyaltyRows(cart, loyalty))
        rows.push_back(std::move(row));
    // The delivery row depends on the delivery type and not the sum, so a home delivery with no
    // charge still shows it, whereas a service charge of 0 is left out below.
    if (order.deliveryType.trimmed() == QLatin1String("HOME_DELIVERY"))
        rows.push_back({QStringLiteral("summaryDelivery"), TranslationKeys::textDelivery(), amount(cart.deliveryCharges)});
    if (cart.serviceChargeAmount > 0)
        rows.push_back({QStringLiteral("summaryServiceCharge"), serviceChargeLabel, amount(cart.serviceChargeAmount)});
    // Only the tax type "S" is labelled sales tax; any other value, an empty one included, is
    // labelled VAT.
    rows.push_back({QStringLiteral("summaryTax"),
                    cart.taxType == QLatin1String("S") ? TranslationKeys::textSalesTax() : TranslationKeys::textVAT(),
                    printing::PrintDataUtil::taxText(order)});
    rows.push_back({QStringLiteral("summaryPayment"), TranslationKeys::textPayment(), order.getPaymentMethodDesc()});
    rows.push_back({QStringLiteral("summaryTotal"), TranslationKeys::textTotal(), amount(cart.cartGrandTotalAmount), true});
    return rows;
}

// ---- blocks ----

namespace {

// The layout shared by products and deals. Absent parts take no space: the pill is skipped when it
// has no value, the tag and bullet when empty.
QWidget* odLineTile(const QString& title, int64_t money, int64_t qty, const std::optional<QString>& pill, const QString& tag,
                    const QStringList& optionLines, const QString& bullet, QWidget* parent)
{
    auto* tile = detailparts::card(parent, QStringLiteral("orderLineTile"), 12);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(3);
    auto* top = new QHBoxLayout;
    auto* name = detailparts::text(title, 14, QFont::DemiBold, tile);
    name->setObjectName(QStringLiteral("orderLineTitle"));
    top->addWidget(name, 1);
    auto* value = detailparts::text(OrderDetailSharedWidgets::amount(money), 14, QFont::DemiBold, tile);
    value->setObjectName(QStringLiteral("orderLineAmount"));
    top->addWidget(value, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* quantity =
        detailparts::text(QStringLiteral("Qty: ") + QString::number(qty), 12, QFont::Normal, tile, detailparts::kMuted);
    quantity->setObjectName(QStringLiteral("orderLineQty"));
    column->addWidget(quantity);
    if (pill)
        column->addWidget(detailparts::chip(*pill, AppColors::primary(), tile), 0, Qt::AlignLeft);
    if (!tag.isEmpty())
        column->addWidget(detailparts::chip(tag, AppColors::primary(), tile), 0, Qt::AlignLeft);
    for (const QString& line : optionLines)
        column->addWidget(detailparts::text(line, 12, QFont::Normal, tile, detailparts::kMuted));
    if (!bullet.isEmpty())
        column->addWidget(detailparts::text(bullet, 12, QFont::Normal, tile, detailparts::kMuted));
    return tile;
}

} // namespace

QWidget* OrderDetailSharedWidgets::productItem(const Product& line, QWidget* parent)
{
    QString title = line.baseCatalogProductName.trimmed();
    if (title.isEmpty())
        title = line.productName;
    QStringList options;
    for (const auto& group : line.selectedOptionGroups) {
        QStringList lines;
        // Free options are listed here although they add nothing to the amount; unselected or
        // unavailable ones are dropped. A group's title is added only if at least one of its
        // options remains, so no title stands alone.
        for (const auto& option : group.options)
            if (option.isSelected && option.isAvailable)
                lines << selectedOptionBulletLine(option, productOrderLineDisplayQuantity(line));
        if (lines.isEmpty())
            continue;
        if (!group.title.trimmed().isEmpty())
            options << group.title.trimmed();
        options << lines;
    }
    return odLineTile(title, productOrderLineTotalAmount(line), productOrderLineDisplayQuantity(line),
                      line.orderInventoryTypePillLabel(), OrderLineModificationUtil::displayTagDetail(line), options,
                      productBulletText(line), parent);
}

// A deal shows its selling price as it is and passes no pill, options or bullet text.
QWidget* OrderDetailSharedWidgets::dealItem(const Deal& line, QWidget* parent)
{
    return odLineTile(line.name, line.sellingPrice, productOrderLineDisplayQuantityDeal(line), std::nullopt,
                      OrderLineModificationUtil::displayTagDetail(line), {}, {}, parent);
}

QWidget* OrderDetailSharedWidgets::removedLineItem(const jsonio::JsonMap& row, QWidget* parent)
{
    auto* tile = detailparts::card(parent, QStringLiteral("orderRemovedLine"), 12);
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(12, 8, 12, 8);
    auto* label = detailparts::text(OrderLineModificationUtil::displayRemovedLineLabel(row.get()), 13, QFont::Normal, tile);
    // font() gives a read-only reference, so the strike-through is set on a copy that is then put
    // back on the label.
    QFont f = label->font();
    f.setStrikeOut(true);
    label->setFont(f);
    layout->addWidget(label, 1);
    auto* badge = detailparts::fixedColourText(TranslationKeys::textOrderItemRemoved(), 11, QFont::DemiBold,
                                               status_colors::badDot(), tile);
    badge->setContentsMargins(6, 2, 6, 2);
    // These badge colours are fixed and stay the same in light and dark mode.
    badge->setStyleSheet(QStringLiteral("background: #FFF5F5; border: 1px solid #FFC2AB; border-radius: 6px;"));
    layout->addWidget(badge);
    return tile;
}

QWidget* OrderDetailSharedWidgets::textBlock(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* block = detailparts::card(parent, objectName);
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* label = detailparts::text(text, 13, QFont::Normal, block);
    // The label gets its own name, so a lookup by objectName finds the card and not its text.
    label->setObjectName(objectName + QStringLiteral("Text"));
    layout->addWidget(label, 1);
    return block;
}
