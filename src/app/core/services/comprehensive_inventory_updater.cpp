/*
 * Works out the signed stock changes of a sale, then either collects them or applies them to a
 * stock map. A rule is picked by product type, and the general rule calls back into that choice
 * for each fixed item, so one line can mix types. The rules all write into a StockDeltas, which
 * sums per key. A refusal travels back up as false with a message, leaving in place what was
 * gathered before it.
 */
#include "app/core/services/comprehensive_inventory_updater.h"
#include "app/core/utils/pos_line_readers.h"

#include "app/core/inventory/stock_map.h"
#include "app/core/inventory/stock_requirements.h"
#include "app/models/product.h"

#include <boost/json/object.hpp>

void StockDeltas::add(const QString& key, int64_t delta)
{
    if (key.isEmpty() || delta == 0)
        return;
    // A known key is summed in place and keeps its position, even when its sum returns to 0.
    // Adding -2 to a, -1 to b and 2 to a leaves only b in lines(); a further -3 to a lists a
    // before b again.
    if (auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_lines[*it].deltaQty += delta;
        return;
    }
    // The size is read before the push, so it is the position the new line is about to take: 0 for
    // the first key.
    m_index.insert(key, m_lines.size());
    m_lines.push_back({key, delta});
}

std::vector<StockAdjustLine> StockDeltas::lines() const
{
    std::vector<StockAdjustLine> out;
    for (const StockAdjustLine& line : m_lines)
        if (line.deltaQty != 0)
            out.push_back(line);
    return out;
}

namespace sale_deduction {

// An option counts at least once per unit of its line.
int64_t optionUnits(int64_t quantity)
{
    // A quantity of 0 or less counts as 1.
    return quantity < 1 ? 1 : quantity;
}

// Whether an option's product id is the stock key as it stands or is first cut to its base id.
// General products use Whole, composites Base.
enum class OptionKey { Whole, Base };

// Takes each selected option that has a product id. With times 3, an option of quantity 2 gives -6
// and one of quantity 0 gives -3. If times is 0 the change is 0, which add ignores.
void takeChosenOptions(const std::vector<OptionGroup>& groups, int64_t times, OptionKey key, StockDeltas& out)
{
    for (const auto& group : groups)
        for (const auto& option : group.options)
            if (option.isSelected && !option.productId.isEmpty())
                out.add(key == OptionKey::Whole ? option.productId : pos_lines::baseProductId(option.productId),
                        -(optionUnits(option.quantity) * times));
}

// Declared ahead because takeFixedItems and take call each other. The recursion ends one level
// down, since a fixed item with fixed items of its own is refused.
bool take(const Product& p, int64_t q, StockDeltas& out, QString& refusal);

// The fixed items of a general product, each by its own type, `m` times. A fixed item's own
// fixed items or option groups cannot be chosen on the line, so what they take is unknown.
bool takeFixedItems(const Product& p, int64_t m, StockDeltas& out, QString& refusal)
{
    for (const Product& fixed : p.fixedItems) {
        // Both refusals come before anything of this fixed item is taken, but the fixed items
        // ahead of it are already in out.
        if (!fixed.fixedItems.empty()) {
            refusal = QStringLiteral("Fixed items cannot have nested fixed items. Fixed Item: ") + fixed.productName;
            return false;
        }
        if (!fixed.optionGroups.empty()) {
            refusal = QStringLiteral("Fixed items cannot have option groups. Fixed Item: ") + fixed.productName;
            return false;
        }
        if (fixed.hasCatalogVariations()) {
            for (const auto& variant : fixed.variations.combinedVariants) {
                if (variant.selectedQuantity.value() <= 0)
                    continue;
                // Each chosen variant is taken separately, on a copy reduced to that variant. For
                // a general item with m 2 and variants of 2 and 3, the variant keys change by -4
                // and -6.
                Product one = fixed;
                one.variations.combinedVariants = {variant};
                one.selectedQuantity.set(0);
                if (!take(one, m, out, refusal))
                    return false;
            }
        } else if (fixed.selectedQuantity.value() > 0) {
            // take multiplies by the item's own quantity: a raw material of quantity 3 with m 2
            // gives -6.
            if (!take(fixed, m, out, refusal))
                return false;
        }
    }
    return true;
}

bool takeGeneral(const Product& p, int64_t q, StockDeltas& out, QString& refusal)
{
    const bool hasVariants = p.hasCatalogVariations();
    const int64_t s = p.selectedQuantity.value();
    if (hasVariants) {
        for (const auto& v : p.variations.combinedVariants)
            out.add(stock_keys::variantKey(p.id, v.id), -(q * v.selectedQuantity.value()));
    } else {
        out.add(pos_lines::baseProductId(p.id), -(q * s));
    }
    // With variants the fixed items and chosen options belong to the line once, whatever the
    // variants' quantities; without, once per unit of the line.
    const int64_t m = hasVariants ? q : q * s;
    // With q 1 and S 4 and no variants, m is 4, so a fixed raw material of quantity 2 loses 8;
    // with variants m is 1 and it loses 2. A refusal here leaves the options untaken.
    if (!takeFixedItems(p, m, out, refusal))
        return false;
    takeChosenOptions(p.selectedOptionGroups, m, OptionKey::Whole, out);
    return true;
}

// Takes components and options only; the composite's own key is not touched. A component of
// quantity 2 with q 1 and S 3 gives -6.
void takeComposite(const Product& p, int64_t q, StockDeltas& out)
{
    const bool hasVariants = p.hasCatalogVariations();
    const int64_t s = p.selectedQuantity.value();
    if (hasVariants) {
        for (const auto& v : p.variations.combinedVariants)
            for (const auto& c : v.compositeProducts)
                out.add(c.productId, -(q * c.quantity * v.selectedQuantity.value()));
    } else {
        for (const auto& c : p.compositeProducts)
            out.add(c.productId, -(q * c.quantity * s));
    }
    // Falls back to the product's full groups when no selected ones are stored; takeChosenOptions
    // still skips options that are not marked selected. The general rule has no such fallback.
    const std::vector<OptionGroup>& groups = p.selectedOptionGroups.empty() ? p.optionGroups : p.selectedOptionGroups;
    if (!hasVariants) {
        takeChosenOptions(groups, q * s, OptionKey::Base, out);
        return;
    }
    // With q 1 and variants of 2 and 3, a selected option of quantity 1 in the line's groups takes
    // 5, while the same option in the variants' own groups takes 2 and 3.
    int64_t variantUnits = 0;
    for (const auto& v : p.variations.combinedVariants)
        variantUnits += v.selectedQuantity.value();
    takeChosenOptions(groups, q * variantUnits, OptionKey::Base, out);
    for (const auto& v : p.variations.combinedVariants)
        takeChosenOptions(v.optionGroups, q * v.selectedQuantity.value(), OptionKey::Base, out);
}

// A type other than these three takes nothing and still returns true, so it does not refuse the
// sale.
bool take(const Product& p, int64_t q, StockDeltas& out, QString& refusal)
{
    const QString type = p.productType.trimmed();
    if (type == QLatin1String("RM"))
        out.add(pos_lines::baseProductId(p.id), -(q * p.selectedQuantity.value()));
    else if (type == QLatin1String("CP"))
        takeComposite(p, q, out);
    else if (type == QLatin1String("G"))
        return takeGeneral(p, q, out, refusal);
    return true;
}

} // namespace sale_deduction

bool ComprehensiveInventoryUpdater::updateInventoryForProduct(StockMap& stock, const Product& product, int64_t quantity,
                                                              StockDeltas* outDeltas, QString* refusal)
{
    StockDeltas taken;
    QString why;
    const bool known = sale_deduction::take(product, quantity, taken, why);
    // What came before a refusing fixed item is applied all the same: the refusal stops the
    // deduction there, it does not undo it.
    for (const StockAdjustLine& line : taken.lines()) {
        // The changes were summed in a local first, so each key is written once per product. The
        // total is not held at 0 here.
        if (outDeltas)
            outDeltas->add(line.productId, line.deltaQty);
        else if (InventoryInfoData* entry = stock.find(line.productId))
            entry->totalQuantity += line.deltaQty;
    }
    // The caller's string is written only on a refusal and otherwise keeps its content.
    if (!known && refusal)
        *refusal = why;
    return known;
}

std::optional<std::vector<StockAdjustLine>> ComprehensiveInventoryUpdater::adjustLinesForItems(const std::vector<Product>& items,
                                                                                               QString* refusal)
{
    StockDeltas deltas;
    // Only fills the parameter: with outDeltas given, the map is never consulted.
    StockMap unused;
    for (const Product& item : items)
        if (!updateInventoryForProduct(unused, item, 1, &deltas, refusal))
            return std::nullopt;
    return deltas.lines();
}

boost::json::array ComprehensiveInventoryUpdater::toJson(const std::vector<StockAdjustLine>& lines)
{
    boost::json::array out;
    for (const StockAdjustLine& line : lines) {
        boost::json::object o;
        // toStdString gives UTF-8, the encoding JSON text needs.
        o["productId"] = line.productId.toStdString();
        o["deltaQty"] = line.deltaQty;
        out.emplace_back(std::move(o));
    }
    return out;
}
