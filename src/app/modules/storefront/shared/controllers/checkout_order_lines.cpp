#include "app/modules/storefront/shared/controllers/checkout_order_lines.h"

#include <QtCore/QHash>

namespace checkout_lines {

namespace {

std::vector<OptionGroup> onlySelected(const std::vector<OptionGroup>& groups)
{
    std::vector<OptionGroup> kept;
    for (const OptionGroup& group : groups) {
        OptionGroup copy = group;
        copy.options.clear();
        for (const OptionItem& option : group.options)
            if (option.isSelected) {
                copy.options.push_back(option);
                copy.options.back().isSelected = true;
            }
        if (!copy.options.empty())
            kept.push_back(std::move(copy));
    }
    return kept;
}

// The cart line's fields and its variant's change places: the product takes the stand-in
// variant's (the product's own), the variant the line's (the variant's own).
void exchange(Product& product, CombinedVariant& variant)
{
    std::swap(product.createdDate, variant.createdDate);
    std::swap(product.productName, variant.combinedTitle);
    std::swap(product.sellingPrice, variant.price);
    const int64_t lineQty = product.selectedQuantity.value();
    product.selectedQuantity.set(variant.selectedQuantity.value());
    variant.selectedQuantity.set(lineQty);
    std::swap(product.code, variant.productCode);
    std::swap(product.barCode, variant.barCode);
    variant.discountAppliedUsingPromo.set(false);
}

// A cart line of a variant ("<product>_<variant>…" with its stand-in variant) as a line of its
// product holding that one variant; its product id. Any other line stays as it is, under its id.
QString asOrderLine(Product& line)
{
    const qsizetype cut = line.id.indexOf(QLatin1Char('_'));
    if (cut < 0 || line.variations.combinedVariants.empty())
        return line.id;
    CombinedVariant variant = line.variations.combinedVariants.front(); // holds its own observables
    variant.id = line.id.mid(cut + 1).section(QLatin1Char('_'), 0, 0);
    line.id = line.id.left(cut);
    exchange(line, variant);
    line.variations.combinedVariants = {std::move(variant)};
    return line.id;
}

} // namespace

std::vector<Product> restoreProductsAndRemoveUnselectedFromDeal(const std::vector<const Product*>& cartLines)
{
    std::vector<std::vector<Product>> groups; // one per product id, where it was first met
    QHash<QString, size_t> at;
    for (const Product* line : cartLines) {
        if (!line || line->selectedQuantity.value() <= 0)
            continue;
        Product copy = line->clone();
        if (!copy.selectedOptionGroups.empty())
            copy.selectedOptionGroups = onlySelected(copy.selectedOptionGroups);
        const QString key = asOrderLine(copy);
        // A line of a product without variants is never joined to another.
        if (!copy.hasCatalogVariations()) {
            groups.emplace_back().push_back(std::move(copy));
            continue;
        }
        if (copy.variations.combinedVariants.front().selectedQuantity.value() <= 0)
            continue;
        if (auto it = at.find(key); it != at.end()) {
            groups[*it].push_back(std::move(copy));
            continue;
        }
        at.insert(key, groups.size());
        groups.emplace_back().push_back(std::move(copy));
    }
    std::vector<Product> lines;
    for (auto& group : groups)
        for (Product& line : group)
            lines.push_back(std::move(line));
    return lines;
}

} // namespace checkout_lines
