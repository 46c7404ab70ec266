#include "app/core/utils/pos_line_readers.h"

#include "app/base/json/json_write.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/models/deal.h"
#include "app/models/product.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace pos_lines {

namespace {

void appendChosenOptions(QStringList& out, const std::vector<OptionGroup>& groups)
{
    for (const OptionGroup& group : groups)
        for (const OptionItem& option : group.options) {
            if (!option.isSelected || !option.isAvailable)
                continue;
            const QString id = !option.id.trimmed().isEmpty() ? option.id.trimmed()
                : !option.productId.trimmed().isEmpty()       ? option.productId.trimmed()
                                                              : option.name.trimmed();
            out << group.id.trimmed() + u'/' + id + u'x' + QString::number(std::max<int64_t>(option.quantity, 1));
        }
}

} // namespace

void appendInventoryOptions(jsonio::Array& out, const std::vector<OptionGroup>& groups)
{
    for (const OptionGroup& group : groups)
        for (const OptionItem& option : group.options) {
            if (!option.isSelected || !option.isAvailable || option.productId.isEmpty())
                continue;
            out.emplace_back(jsonio::Object{{"productId", jsonio::str(baseProductId(option.productId))},
                                            {"qty", std::max<int64_t>(option.quantity, 1)}});
        }
}

int64_t effectiveQty(const Product& product)
{
    const int64_t selected = product.selectedQuantity.value();
    if (selected > 0)
        return selected;
    if (!product.hasCatalogVariations())
        return 0;
    int64_t sum = 0;
    for (const CombinedVariant& v : product.variations.combinedVariants)
        sum += v.selectedQuantity.value();
    return sum;
}

std::vector<SoldLine> soldLines(const Product& product)
{
    const int64_t qty = effectiveQty(product);
    if (qty < 1)
        return {};
    if (product.selectedQuantity.value() > 0 || !product.hasCatalogVariations())
        return {{nullptr, qty}};
    std::vector<SoldLine> lines;
    for (const CombinedVariant& v : product.variations.combinedVariants)
        if (v.selectedQuantity.value() >= 1)
            lines.push_back({&v, v.selectedQuantity.value()});
    return lines;
}

SaleIdentity saleIdentity(const Product& product, const CombinedVariant* variant)
{
    const QString base = baseProductId(product.id).trimmed();
    if (variant)
        return {base, variant->combinedTitle.trimmed()};
    // A size the catalogue listed as a product of its own is "<product>_<size>", named by the
    // size's title, and keeps its product only as its one variant's id: sent under its own id it
    // is a product the back end has never heard of, and every sale of a size is refused.
    const auto& variants = product.variations.combinedVariants;
    if (variants.size() == 1) {
        const QString parent = variants.front().id.trimmed();
        if (!parent.isEmpty() && base.startsWith(parent + QLatin1Char('_')))
            return {parent, product.productName.trimmed()};
    }
    return {base, variantKeyFor(product)};
}

QString baseProductId(const QString& id)
{
    const qsizetype cut = id.indexOf(QLatin1String("_opt_"));
    return cut < 0 ? id : id.left(cut);
}

QString variantKeyFor(const Product& product)
{
    if (!product.hasCatalogVariations())
        return {};
    return product.variations.combinedVariants.front().combinedTitle.trimmed();
}

int64_t effectiveLineSellingPrice(const Product& product)
{
    if (product.sellingPrice > 0)
        return product.sellingPrice;
    const auto& variants = product.variations.combinedVariants;
    if (variants.size() == 1 && variants.front().price > 0)
        return variants.front().price;
    if (variants.size() > 1) {
        const QString key = variantKeyFor(product);
        for (const CombinedVariant& v : variants)
            if (v.combinedTitle.trimmed() == key && v.price > 0)
                return v.price;
        if (variants.front().price > 0)
            return variants.front().price;
    }
    return std::max<int64_t>(product.sellingPrice, 0);
}

int64_t unitPriceWithOptions(const Product& product, const CombinedVariant* variant)
{
    const int64_t base =
        variant && variant->price > 0 ? variant->price : std::max<int64_t>(effectiveLineSellingPrice(product), 0);
    // The product record prices its chosen options; only its own base price is replaced here.
    return base + (product.unitPriceWithOptions() - product.sellingPrice);
}

int64_t lineTotal(const Product& product)
{
    // The common line, priced every recalculation, without building its list of sold lines.
    if (const int64_t qty = product.selectedQuantity.value(); qty > 0)
        return qty * unitPriceWithOptions(product);
    if (!product.hasCatalogVariations())
        return 0;
    int64_t total = 0;
    for (const SoldLine& sold : soldLines(product))
        total += sold.qty * unitPriceWithOptions(product, sold.variant);
    return total;
}

int64_t dealLineTotal(const Deal& deal)
{
    return OrderLineModificationUtil::effectiveQtyDeal(deal) * std::max<int64_t>(deal.sellingPrice, 0);
}

jsonio::Array selectedOptionsForInventory(const Product& product)
{
    jsonio::Array out;
    appendInventoryOptions(out, product.selectedOptionGroups);
    const auto& variants = product.variations.combinedVariants;
    for (const CombinedVariant& v : variants)
        if (variants.size() == 1 || v.selectedQuantity.value() >= 1)
            appendInventoryOptions(out, v.optionGroups);
    return out;
}

QString chosenOptionsSignature(const Product& product)
{
    // The choices the line is sold with, as the placed order keeps them: a variant's own groups are
    // its catalogue's offer, not a choice, and a line read back from the order has none of them.
    QStringList parts;
    appendChosenOptions(parts, product.selectedOptionGroups);
    // The order options were ticked in does not make a different line.
    parts.sort();
    return parts.join(u';');
}

QString productNameOf(const Product& product)
{
    const QString base = product.baseCatalogProductName.trimmed();
    if (!base.isEmpty())
        return base;
    const QString own = product.productName.trimmed();
    return own.isEmpty() ? product.displayName.trimmed() : own;
}

QString soldLineName(const Product& product, const CombinedVariant* variant)
{
    const auto nonBlank = [](const QString& first, const QString& second) {
        return first.trimmed().isEmpty() ? second.trimmed() : first.trimmed();
    };
    const QString own = nonBlank(product.productName, product.displayName);
    if (!product.hasCatalogVariations())
        return own;
    const CombinedVariant& sold = variant ? *variant : product.variations.combinedVariants.front();
    const QString base = product.baseCatalogProductName.trimmed();
    static const QRegularExpression inBrackets(QStringLiteral("\\(\\s*([^)]+?)\\s*\\)"));
    // A line read back from an order carries its full name, "Margherita (Medium)"; one that names
    // only its product takes the size of its one variant.
    if (base.isEmpty() && !variant) {
        if (product.variations.combinedVariants.size() != 1)
            return own;
        QString size = sold.displayName.trimmed();
        if (size.isEmpty() || size == own)
            size = inBrackets.match(sold.combinedTitle).captured(1).trimmed();
        return size.isEmpty() || own.contains(size) ? own : own + QStringLiteral(" (") + size + u')';
    }
    QString size = variant ? variant->displayName.trimmed() : product.displayName.trimmed();
    if (size.isEmpty() || size == base)
        size = inBrackets.match(sold.combinedTitle).captured(1).trimmed();
    if (size.isEmpty())
        size = sold.combinedTitle.trimmed();
    const QString name = base.isEmpty() ? own : base;
    const QString bracketed = QStringLiteral(" (") + size + u')';
    if (size.isEmpty() || size == name || name.endsWith(bracketed))
        return name;
    return name + bracketed;
}

} // namespace pos_lines
