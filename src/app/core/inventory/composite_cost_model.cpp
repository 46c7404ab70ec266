/*
 * Adds up a composite product's cost and keeps the option choice behind it. The constructor copies
 * the option groups of the product and its variants and picks the defaults; toggleOption() changes
 * the choice later. The choice lives in m_selected, and applySelection() copies it into the
 * isSelected flags that optionsPrice() reads. Every change to m_selected must therefore be
 * followed by applySelection(), or the totals keep the old choice.
 */
#include "app/core/inventory/composite_cost_model.h"

#include "app/models/product.h"

namespace {

const std::vector<OptionGroup> kCostModelNoGroups;

bool costModelIsMultiple(const OptionGroup& g)
{
    return g.selectionType == QLatin1String("multiple");
}

} // namespace

// The groups are copied from m_product, not from the parameter, which has been moved from by then.
// This relies on m_product being declared before m_groups.
CompositeCostModel::CompositeCostModel(Product product) : m_product(std::move(product)), m_groups(m_product.optionGroups)
{
    const auto& variants = m_product.variations.combinedVariants;
    for (size_t i = 0; i < variants.size(); ++i)
        m_variationGroups[int(i)] = variants[i].optionGroups;
    // The default options start chosen. A single-choice group keeps only its first available
    // default, so the ticks and the total never show two choices of a one-choice group.
    auto collect = [this](const std::vector<OptionGroup>& groups) {
        for (const auto& g : groups) {
            // Looked up by group id, so a group met again in another variant finds its earlier
            // choice, and a single-choice group keeps it.
            QStringList& chosen = m_selected[g.id];
            for (const auto& o : g.options) {
                if (!o.isDefault || !o.isAvailable || chosen.contains(o.id))
                    continue;
                if (!costModelIsMultiple(g) && !chosen.isEmpty())
                    break;
                chosen << o.id;
            }
        }
    };
    collect(m_groups);
    for (const auto& [position, groups] : m_variationGroups)
        collect(groups);
    applySelection();
}

int64_t CompositeCostModel::componentsCost(const std::vector<CompositeProductInfo>& components)
{
    int64_t sum = 0;
    for (const auto& c : components)
        sum += c.quantity * c.sellingPrice;
    return sum;
}

int64_t CompositeCostModel::optionsPrice(const std::vector<OptionGroup>& groups)
{
    int64_t sum = 0;
    for (const auto& g : groups)
        for (const auto& o : g.options)
            if (o.isSelected && o.isAvailable && !o.isFree)
                sum += o.price * (o.quantity > 0 ? o.quantity : 1);
    return sum;
}

int64_t CompositeCostModel::fixedItemsCost() const
{
    int64_t sum = 0;
    for (const auto& f : m_product.fixedItems)
        sum += f.sellingPrice;
    return sum;
}

int64_t CompositeCostModel::productComponentsCost() const
{
    return componentsCost(m_product.compositeProducts);
}

bool CompositeCostModel::hasVariations() const
{
    return m_product.hasCatalogVariations();
}

bool CompositeCostModel::isEmpty() const
{
    return m_product.compositeProducts.empty() && m_product.fixedItems.empty() && m_groups.empty();
}

std::vector<CompositeCostModel::VariationCost> CompositeCostModel::variationCosts() const
{
    std::vector<VariationCost> out;
    const auto& variants = m_product.variations.combinedVariants;
    for (size_t i = 0; i < variants.size(); ++i) {
        const auto& groups = variationOptionGroups(int(i));
        // Skipped variants leave gaps, so a row's place in the result can differ from its
        // variant's; `position` keeps the link.
        if (groups.empty() && variants[i].compositeProducts.empty())
            continue;
        const QString title = variants[i].combinedTitle.isEmpty() ? variants[i].title : variants[i].combinedTitle;
        out.push_back({int(i), title, componentsCost(variants[i].compositeProducts), optionsPrice(groups)});
    }
    return out;
}

const std::vector<OptionGroup>& CompositeCostModel::variationOptionGroups(int position) const
{
    auto it = m_variationGroups.find(position);
    // The shared empty list lets this return a reference even for a position without an entry.
    return it == m_variationGroups.end() ? kCostModelNoGroups : it->second;
}

bool CompositeCostModel::isSelected(const QString& groupId, const QString& optionId) const
{
    auto it = m_selected.find(groupId);
    return it != m_selected.end() && it->second.contains(optionId);
}

void CompositeCostModel::toggleOption(const QString& groupId, const QString& optionId, bool multipleChoice)
{
    QStringList& chosen = m_selected[groupId];
    if (multipleChoice) {
        // removeOne() reports whether the option was there, so one call both tests and unticks it.
        if (!chosen.removeOne(optionId))
            chosen << optionId;
    } else {
        chosen = QStringList{optionId};
    }
    applySelection();
}

void CompositeCostModel::applySelection()
{
    auto apply = [this](std::vector<OptionGroup>& groups) {
        for (auto& g : groups)
            for (auto& o : g.options)
                o.isSelected = isSelected(g.id, o.id);
    };
    apply(m_groups);
    for (auto& [position, groups] : m_variationGroups)
        apply(groups);
}
