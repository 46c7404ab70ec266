/*
 * Turns a product line into a merged list of stock needs, then tests that list against a StockMap
 * or subtracts it. forProduct starts addProduct, which walks variants, components, options and, by
 * calling itself, fixed items; one NeedList collects all they take. fits and consume see only the
 * finished list and must be given the same one. consume tests nothing itself, so fits has to come
 * first where totals may not drop below zero.
 */
#include "app/core/inventory/stock_requirements.h"

#include "app/core/inventory/stock_map.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/product.h"

#include <QtCore/QHash>

namespace stock_keys {

QString variantKey(const QString& productId, const QString& variantId)
{
    return pos_lines::baseProductId(productId) + u'_' + variantId;
}

} // namespace stock_keys

namespace {

// Merges needs by key while keeping the order of first sight: adding a 2, b 1, a 3 leaves a 5, b
// 1.
class NeedList {
public:
    void add(const QString& key, int64_t quantity)
    {
        if (key.isEmpty())
            return;
        if (auto it = m_index.constFind(key); it != m_index.constEnd()) {
            m_needs[*it].quantity += quantity;
            return;
        }
        m_index.insert(key, m_needs.size());
        m_needs.push_back({key, quantity});
    }
    // Moves the vector out but leaves the index filled, so nothing may be added after this call.
    std::vector<StockNeed> take() { return std::move(m_needs); }

private:
    std::vector<StockNeed> m_needs;
    QHash<QString, size_t> m_index;
};

// A chosen option takes at least one unit, so 0 becomes 1 here, whereas stockUnits leaves 0 at 0.
int64_t optionUnits(int64_t quantity)
{
    return quantity < 1 ? 1 : quantity;
}

// With `times` 3, an option of quantity 2 adds 6. With `times` 0 the key is still listed with a
// need of 0, and fits then still wants that key to exist.
void addChosenOptions(const std::vector<OptionGroup>& groups, int64_t times, NeedList& out)
{
    for (const auto& group : groups)
        for (const auto& option : group.options)
            if (option.isSelected && !option.productId.isEmpty())
                out.add(pos_lines::baseProductId(option.productId), optionUnits(option.quantity) * times);
}

const std::vector<OptionGroup>& productLevelGroups(const Product& p)
{
    return p.selectedOptionGroups.empty() ? p.optionGroups : p.selectedOptionGroups;
}

int64_t stockUnits(int64_t quantity)
{
    return quantity < 0 ? 0 : quantity;
}

void addComponents(const std::vector<CompositeProductInfo>& components, int64_t times, NeedList& out)
{
    for (const auto& c : components)
        if (!c.productId.isEmpty())
            out.add(pos_lines::baseProductId(c.productId), stockUnits(c.quantity) * times);
}

// `times` scales the whole line: 1 for a cart line, the parent's M for a fixed item. False when
// a fixed item lies deeper than the limit.
bool addProduct(const Product& p, int64_t times, bool withOptions, int depth, NeedList& out)
{
    const QString type = p.productType.trimmed();
    const QString base = pos_lines::baseProductId(p.id);
    const bool hasVariants = p.hasCatalogVariations();
    // The line's own quantity. A raw material uses it even with variants; the other types use it
    // only without variants.
    const int64_t n = stockUnits(p.selectedQuantity.value());

    if (type == QLatin1String("RM")) {
        out.add(base, n * times);
        return true;
    }
    if (type == QLatin1String("CP")) {
        if (hasVariants) {
            for (const auto& v : p.variations.combinedVariants) {
                const int64_t nv = v.selectedQuantity.value();
                // Skipping the variant here also skips its options, which would otherwise be
                // listed with a need of 0.
                if (nv <= 0)
                    continue;
                addComponents(v.compositeProducts, nv * times, out);
                if (withOptions)
                    addChosenOptions(v.optionGroups, nv * times, out);
            }
        } else {
            addComponents(p.compositeProducts, n * times, out);
        }
        // Product-level options follow the whole line: with variants at 2 and 1, an option of
        // quantity 1 adds 3.
        if (withOptions)
            addChosenOptions(productLevelGroups(p), StockRequirements::lineQuantity(p) * times, out);
        return true;
    }
    // An unknown type succeeds with no needs, so the line passes fits; only too deep a nesting
    // makes the result false.
    if (type != QLatin1String("G"))
        return true;

    const int64_t m = StockRequirements::lineQuantity(p);
    if (hasVariants) {
        for (const auto& v : p.variations.combinedVariants) {
            const int64_t nv = v.selectedQuantity.value();
            if (nv <= 0)
                continue;
            out.add(stock_keys::variantKey(p.id, v.id), nv * times);
            if (withOptions)
                addChosenOptions(v.optionGroups, nv * times, out);
        }
    } else if (p.fixedItems.empty()) {
        out.add(base, n * times);
    }
    // The line itself is depth 0, so fixed items at depths 1 to 4 are followed. An item at depth 4
    // is accepted as long as it holds no fixed items of its own.
    if (!p.fixedItems.empty() && depth >= stock_keys::kMaxFixedDepth)
        return false;
    // The multipliers build up on the way down: a bundle sold twice with a fixed item of quantity
    // 3 needs 6 of that item. Passing false keeps options out at every deeper level.
    for (const auto& fixed : p.fixedItems)
        if (!addProduct(fixed, m * times, false, depth + 1, out))
            return false;
    if (withOptions)
        addChosenOptions(productLevelGroups(p), m * times, out);
    return true;
}

} // namespace

int64_t StockRequirements::lineQuantity(const Product& product)
{
    if (!product.hasCatalogVariations())
        return stockUnits(product.selectedQuantity.value());
    int64_t sum = 0;
    for (const auto& v : product.variations.combinedVariants)
        sum += stockUnits(v.selectedQuantity.value());
    return sum;
}

std::optional<std::vector<StockNeed>> StockRequirements::forProduct(const Product& product)
{
    NeedList needs;
    // On failure the needs gathered so far are dropped with the list, so a caller never gets a
    // partial one.
    if (!addProduct(product, 1, true, 0, needs))
        return std::nullopt;
    return needs.take();
}

bool StockRequirements::fits(const StockMap& stock, const std::vector<StockNeed>& needs)
{
    for (const auto& need : needs) {
        const auto total = stock.total(need.key);
        // A missing key fails even for a need of 0. Each key is compared once against its full
        // need, which is right only because the list holds no key twice.
        if (!total || *total < need.quantity)
            return false;
    }
    return true;
}

void StockRequirements::consume(StockMap& stock, const std::vector<StockNeed>& needs)
{
    // The subtraction has no lower limit, so a need larger than the total leaves a negative total.
    for (const auto& need : needs)
        if (need.quantity != 0)
            if (InventoryInfoData* data = stock.find(need.key))
                data->totalQuantity -= need.quantity;
}
