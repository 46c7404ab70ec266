/*
 * Turns a validation result into the dialog's text. build walks the unavailable lines first and
 * the price changes after them, gathering both into one bullet list, while the shortages of the
 * unavailable lines go separately into the details. appendLineReasons writes the bullets of one
 * unavailable line, and PosCartValidationTexts supplies most of the wording.
 */
#include "app/core/pos/pos_cart_validation_message.h"

#include "app/core/inventory/pos_cart_validation_texts.h"
#include "app/models/pos_cart.h"
#include "app/models/product.h"

namespace {

using Texts = PosCartValidationTexts;

bool isStockReason(const QString& reason)
{
    return reason.trimmed().toUpper() == QLatin1String("INSUFFICIENT_STOCK");
}

// Prefers the labels of the matching cart products, joined by commas. Without a match it takes the
// name that came with the line, and the product id when that name is blank.
QString validationLineLabel(const std::vector<Product>& cartProducts, const QString& productId, const QString& variantKey,
                            const QString& productName)
{
    const QStringList labels = Texts::cartLineDisplayLabelsForProductId(cartProducts, productId, variantKey);
    if (!labels.isEmpty())
        return labels.join(QStringLiteral(", "));
    const QString name = productName.trimmed();
    return name.isEmpty() ? productId : name;
}

void appendUnique(QStringList& into, const QString& label)
{
    if (!into.contains(label))
        into << label;
}

} // namespace

void PosCartValidationMessage::appendLineReasons(const PosUnavailableLine& line, const std::vector<Product>& cartProducts,
                                                 const StockMap* stock, QStringList& lines)
{
    lines << QStringLiteral("• ") + validationLineLabel(cartProducts, line.productId, line.variantKey, line.productName)
            + QStringLiteral(": ") + Texts::formatValidationReason(line.reason, line.available, line.requested);
    if (!isStockReason(line.reason))
        return;
    QStringList options;
    // Any role other than PARENT and VARIANT counts as an option, an empty one included.
    for (const PosStockShortage& shortage : line.stockShortages) {
        const QString role = shortage.role.trimmed().toUpper();
        if (role != QLatin1String("PARENT") && role != QLatin1String("VARIANT"))
            appendUnique(options, Texts::formatShortageOptionLabel(shortage));
    }
    // Only when the shortages named no option are the matching cart products searched with the
    // given stock. Two matching products that share an option still give one entry.
    if (options.isEmpty())
        for (const Product& p : cartProducts)
            if (Texts::cartLineMatchesValidation(p, line.productId, line.variantKey))
                for (const QString& label : Texts::outOfStockSelectedOptionLabels(p, stock))
                    appendUnique(options, label);
    for (const QString& label : options)
        lines << QStringLiteral("  - Out of stock: ") + label;
}

PosCartValidationMessage PosCartValidationMessage::build(const PosCartValidation& result,
                                                         const std::vector<Product>& cartProducts, const StockMap* stock)
{
    QStringList lines;
    QStringList details;
    bool nested = false;
    for (const PosUnavailableLine& line : result.unavailable) {
        appendLineReasons(line, cartProducts, stock, lines);
        nested = nested || line.hasNestedStock || !line.stockShortages.empty();
        for (const PosStockShortage& shortage : line.stockShortages)
            details << Texts::formatShortageStatement(shortage);
    }
    for (const PosPriceChangedLine& line : result.priceChanged)
        lines << QStringLiteral("• ") + validationLineLabel(cartProducts, line.productId, line.variantKey, line.productName)
                + QStringLiteral(": price changed (") + line.expectedPrice.toString() + QStringLiteral(" → ")
                + line.currentPrice.toString() + u')';
    // Each shortage has already added a detail, so this general note appears only when some line
    // has hasNestedStock set and no line lists a shortage.
    if (details.isEmpty() && nested)
        details << kNestedStock;
    // A result with neither unavailable lines nor price changes shows kNoLines alone, without the
    // heading.
    const QString message = lines.isEmpty() ? kNoLines : kHeading + u'\n' + lines.join(u'\n');
    return {kTitle, message, details};
}
