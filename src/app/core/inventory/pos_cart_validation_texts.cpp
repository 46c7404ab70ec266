#include "app/core/inventory/pos_cart_validation_texts.h"

#include "app/core/inventory/stock_map.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/pos_cart.h"
#include "app/models/product.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QString firstNonEmpty(std::initializer_list<QString> texts)
{
    for (const QString& t : texts)
        if (!t.isEmpty())
            return t;
    return {};
}

// The name a variant line goes by: the product's or the variant's own display name, else the
// part in brackets of the product's name or of the variant's title, else the title itself.
QString variantDisplayLabel(const Product& p)
{
    if (!p.hasCatalogVariations())
        return {};
    const CombinedVariant& v = p.variations.combinedVariants.front();
    return firstNonEmpty(
        {p.displayName.trimmed(), v.displayName.trimmed(), PosCartValidationTexts::extractInsideBrackets(p.productName),
         PosCartValidationTexts::extractInsideBrackets(v.combinedTitle), v.combinedTitle.trimmed(), p.productName.trimmed()});
}

// The stock of an option's product when the map knows it: its own entry, else the largest of
// its variants' entries ("p9_a", "p9_b").
std::optional<int64_t> knownStock(const QString& productId, const StockMap& stock)
{
    const QString base = pos_lines::baseProductId(productId.trimmed());
    if (base.isEmpty())
        return std::nullopt;
    if (const std::optional<int64_t> own = stock.total(base))
        return own;
    std::optional<int64_t> largest;
    const QString prefix = base + u'_';
    for (const auto& [key, data] : stock.entries())
        if (key.startsWith(prefix))
            largest = std::max(largest.value_or(data.totalQuantity), data.totalQuantity);
    return largest;
}

} // namespace

QString PosCartValidationTexts::extractInsideBrackets(const QString& text)
{
    static const QRegularExpression inside(u"\\(\\s*([^)]+?)\\s*\\)"_s);
    const QRegularExpressionMatch match = inside.match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

QString PosCartValidationTexts::cartLineDisplayLabel(const Product& cartProduct)
{
    const QString base = firstNonEmpty({cartProduct.baseCatalogProductName.trimmed(), cartProduct.productName.trimmed()});
    if (cartProduct.hasCatalogVariations()) {
        const QString variant = variantDisplayLabel(cartProduct);
        if (!variant.isEmpty()) {
            if (base.isEmpty())
                return variant;
            return base == variant ? base : base + u" ("_s + variant + u')';
        }
    }
    return base.isEmpty() ? u"Unknown item"_s : base;
}

bool PosCartValidationTexts::cartLineMatchesValidation(const Product& cartProduct, const QString& productId,
                                                       const QString& variantKey)
{
    if (pos_lines::baseProductId(cartProduct.id) != pos_lines::baseProductId(productId))
        return false;
    const QString key = variantKey.trimmed();
    return key.isEmpty() || pos_lines::variantKeyFor(cartProduct).trimmed() == key;
}

QStringList PosCartValidationTexts::cartLineDisplayLabelsForProductId(const std::vector<Product>& cartProducts,
                                                                      const QString& productId, const QString& variantKey)
{
    QStringList labels;
    if (pos_lines::baseProductId(productId).isEmpty())
        return labels;
    for (const Product& p : cartProducts)
        if (cartLineMatchesValidation(p, productId, variantKey)) {
            const QString label = cartLineDisplayLabel(p);
            if (!labels.contains(label))
                labels.append(label);
        }
    return labels;
}

QString PosCartValidationTexts::formatValidationReason(const QString& reasonCode, const std::optional<Decimal>& available,
                                                       const std::optional<Decimal>& requested)
{
    const QString code = reasonCode.trimmed().toUpper();
    if (code == u"INSUFFICIENT_STOCK"_s) {
        if (available && requested)
            return u"Insufficient stock (available: "_s + available->toString() + u", requested: "_s + requested->toString()
                + u')';
        return u"Insufficient stock"_s;
    }
    if (code == u"NOT_FOUND"_s)
        return u"Product not found"_s;
    if (code == u"INACTIVE"_s)
        return u"Product is inactive or unavailable"_s;
    if (code == u"TIME_DEAL_OUTSIDE_WINDOW"_s)
        return u"This time deal is not available right now (outside its active hours)"_s;
    if (code == u"NOT_POS_SELLABLE"_s)
        return u"This product cannot be sold at the register"_s;
    const QString reason = reasonCode.trimmed();
    return reason.isEmpty() ? u"unavailable"_s : reason;
}

QStringList PosCartValidationTexts::outOfStockSelectedOptionLabels(const Product& cartProduct, const StockMap* stock)
{
    const int64_t lineQty = pos_lines::effectiveQty(cartProduct);
    const bool stockKnown = stock && !stock->empty() && lineQty > 0;
    QStringList labels;
    const auto scan = [&](const std::vector<OptionGroup>& groups) {
        for (const OptionGroup& group : groups) {
            const QString title = firstNonEmpty({group.title.trimmed(), u"Options"_s});
            for (const OptionItem& option : group.options) {
                if (!option.isSelected)
                    continue;
                const QString label =
                    title + u": "_s + (option.displayName.trimmed().isEmpty() ? option.name : option.displayName);
                bool shortOfStock = !option.isAvailable;
                if (!shortOfStock && stockKnown && !option.productId.isEmpty()) {
                    const std::optional<int64_t> have = knownStock(option.productId, *stock);
                    shortOfStock = have && *have < lineQty * std::max<int64_t>(option.quantity, 1);
                }
                if (shortOfStock)
                    labels.append(label);
            }
        }
    };
    scan(cartProduct.selectedOptionGroups);
    scan(cartProduct.hasCatalogVariations() ? cartProduct.variations.combinedVariants.front().optionGroups
                                            : cartProduct.optionGroups);
    return labels;
}

QString PosCartValidationTexts::formatShortageOptionLabel(const PosStockShortage& shortage)
{
    const QString name = firstNonEmpty({shortage.productName.trimmed(), shortage.productId.trimmed(), u"item"_s});
    const QString group = shortage.groupTitle.trimmed();
    return group.isEmpty() ? name : group + u": "_s + name;
}

QString PosCartValidationTexts::formatShortageRole(const QString& role, const QString& groupTitle, const QString& viaProductName)
{
    const QString code = role.trimmed().toUpper();
    if (code == u"FIXED_ITEM"_s)
        return u"Fixed item"_s;
    if (code == u"INGREDIENT"_s) {
        const QString via = viaProductName.trimmed();
        return via.isEmpty() ? u"Ingredient"_s : u"Ingredient (via "_s + via + u')';
    }
    if (code == u"OPTION"_s) {
        const QString group = groupTitle.trimmed();
        return group.isEmpty() ? u"Option"_s : u"Option ("_s + group + u')';
    }
    if (code == u"VARIANT"_s)
        return u"Variation"_s;
    if (code == u"PARENT"_s)
        return u"Product"_s;
    return firstNonEmpty({role.trimmed(), u"Component"_s});
}

QString PosCartValidationTexts::formatShortageStatement(const PosStockShortage& shortage)
{
    const QString parent =
        firstNonEmpty({shortage.parentProductName.trimmed(), shortage.parentProductId.trimmed(), u"cart item"_s});
    const QString item = firstNonEmpty({shortage.productName.trimmed(), shortage.productId.trimmed(), u"item"_s});
    const QString role = formatShortageRole(shortage.role, shortage.groupTitle, shortage.viaProductName).toLower();
    return u"\u2022 In \""_s + parent + u"\", \""_s + item + u"\" is used as a "_s + role
        + u" and does not have enough stock (available: "_s + shortage.available.toString() + u", needed: "_s
        + shortage.requested.toString() + u")."_s;
}
