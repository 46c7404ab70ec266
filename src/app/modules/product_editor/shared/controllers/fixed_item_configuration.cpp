/*
 * Works out which variation and options a product starts with, follows the user's taps, and
 * finally builds a configured copy. The constructor and selectVariation fill workingGroups first,
 * tick the defaults next and lay the earlier item's ticks over them last; the order matters
 * because the later ticks replace the earlier ones. toggleOption then edits selectedOptionIds, and
 * confirm prunes and checks those ticks before selectedGroups turns them back into option groups.
 * m_product stays unchanged as the template.
 */
#include "app/modules/product_editor/shared/controllers/fixed_item_configuration.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"

namespace {

template <typename T>
T deepCopy(const T& record)
{
    jsonio::ReadStatus status;
    return T::fromMap(record.toMap(), status);
}

const OptionItem* optionIn(const OptionGroup& group, const QString& id)
{
    for (const OptionItem& o : group.options)
        if (o.id == id)
            return &o;
    return nullptr;
}

} // namespace

FixedItemConfiguration::FixedItemConfiguration(Product product, std::optional<Product> existingItem, int64_t initialQuantity)
    : m_product(std::move(product)),
      m_existing(std::move(existingItem))
{
    // An initial quantity counts only alongside an existing item: 5 without one still starts at 1,
    // and 0 with one is raised to 1.
    quantity = m_existing ? std::max<int64_t>(1, initialQuantity) : 1;
    if (hasVariation()) {
        if (m_existing && !m_existing->variations.combinedVariants.empty()) {
            const CombinedVariant& earlier = m_existing->variations.combinedVariants.front();
            const auto& variants = m_product.variations.combinedVariants;
            // The whole list is searched by id before the title and price pass begins, so an id
            // match wins over a title match further up. The index test in the loop condition stops
            // at the first hit and skips the second pass.
            for (size_t i = 0; i < variants.size() && selectedVariationIndex < 0; ++i)
                if (variants[i].id == earlier.id)
                    selectedVariationIndex = int(i);
            for (size_t i = 0; i < variants.size() && selectedVariationIndex < 0; ++i)
                if (variants[i].combinedTitle.trimmed() == earlier.combinedTitle.trimmed() && variants[i].price == earlier.price)
                    selectedVariationIndex = int(i);
        }
        // With no match the index stays -1 and workingGroups stays empty, so applyExisting ticks
        // nothing and confirm asks for a variation.
        if (selectedVariationIndex >= 0)
            loadVariationGroups(selectedVariationIndex);
    } else {
        for (const OptionGroup& g : m_product.optionGroups)
            workingGroups.push_back(deepCopy(g));
        applyDefaults();
    }
    applyExisting();
}

void FixedItemConfiguration::loadVariationGroups(int index)
{
    // Cleared before the range check, so an index outside the list leaves nothing of the former
    // variation behind.
    workingGroups.clear();
    selectedOptionIds.clear();
    const auto& variants = m_product.variations.combinedVariants;
    if (index < 0 || size_t(index) >= variants.size())
        return;
    for (const OptionGroup& g : variants[size_t(index)].optionGroups)
        workingGroups.push_back(deepCopy(g));
    applyDefaults();
}

void FixedItemConfiguration::applyDefaults()
{
    selectedOptionIds.clear();
    for (const OptionGroup& g : workingGroups) {
        QStringList& ticks = selectedOptionIds[g.id];
        for (const OptionItem& o : g.options) {
            if (!o.isAvailable || !o.isDefault)
                continue;
            ticks << o.id;
            // With two available defaults in a single group, the first is ticked and the second
            // passed over.
            if (g.selectionType == QLatin1String("single"))
                break;
        }
    }
}

// Replaces the default ticks of each group the earlier item also holds; a group missing from it
// keeps its defaults. Availability is checked later, in dropStaleTicks.
void FixedItemConfiguration::applyExisting()
{
    if (!m_existing)
        return;
    for (const OptionGroup& earlier : m_existing->selectedOptionGroups) {
        const bool offered =
            std::any_of(workingGroups.begin(), workingGroups.end(), [&](const OptionGroup& g) { return g.id == earlier.id; });
        if (!offered)
            continue;
        QStringList ticks;
        for (const OptionItem& o : earlier.options)
            if (o.isSelected)
                ticks << o.id;
        selectedOptionIds[earlier.id] = ticks;
    }
}

void FixedItemConfiguration::selectVariation(int index)
{
    selectedVariationIndex = index;
    loadVariationGroups(index);
    applyExisting();
}

std::optional<QString> FixedItemConfiguration::toggleOption(const QString& groupId, const QString& optionId)
{
    const auto group =
        std::find_if(workingGroups.begin(), workingGroups.end(), [&](const OptionGroup& g) { return g.id == groupId; });
    if (group == workingGroups.end())
        return std::nullopt;
    QStringList ticks = selectedOptionIds.value(groupId);
    if (group->selectionType == QLatin1String("single")) {
        ticks = {optionId};
    } else if (ticks.contains(optionId)) {
        // Unticking is tried before the limit, so a full group can still be reduced. With a
        // maximum of 3 and three ticks a fourth option is refused; a maximum of 0 or less sets no
        // limit.
        ticks.removeAll(optionId);
    } else if (group->maxSelection > 0 && ticks.size() >= group->maxSelection) {
        return QStringLiteral("Maximum %1 items allowed").arg(group->maxSelection);
    } else {
        ticks << optionId;
    }
    selectedOptionIds[groupId] = ticks;
    return std::nullopt;
}

void FixedItemConfiguration::dropStaleTicks()
{
    for (const OptionGroup& g : workingGroups) {
        auto it = selectedOptionIds.find(g.id);
        if (it == selectedOptionIds.end())
            continue;
        it->erase(std::remove_if(it->begin(), it->end(),
                                 [&g](const QString& id) {
                                     const OptionItem* o = optionIn(g, id);
                                     return !o || !o->isAvailable;
                                 }),
                  it->end());
    }
}

// Groups follow the order of workingGroups, while the options inside each follow the order they
// were ticked in. A group without ticks is left out.
std::vector<OptionGroup> FixedItemConfiguration::selectedGroups() const
{
    std::vector<OptionGroup> out;
    for (const OptionGroup& g : workingGroups) {
        const QStringList ticks = selectedOptionIds.value(g.id);
        if (ticks.isEmpty())
            continue;
        OptionGroup copy = deepCopy(g);
        copy.options.clear();
        for (const QString& id : ticks)
            if (const OptionItem* o = optionIn(g, id)) {
                OptionItem chosen = deepCopy(*o);
                // Without this flag applyExisting would skip the option when the configured
                // product is edited again.
                chosen.isSelected = true;
                copy.options.push_back(chosen);
            }
        out.push_back(std::move(copy));
    }
    return out;
}

FixedItemConfiguration::Outcome FixedItemConfiguration::confirm()
{
    if (hasVariation() && selectedVariationIndex < 0)
        return {std::nullopt, QStringLiteral("Please select variation")};
    dropStaleTicks();
    for (const OptionGroup& g : workingGroups) {
        if (!g.isRequired)
            continue;
        const auto count = selectedOptionIds.value(g.id).size();
        // The minimum binds only multiple groups: a required one with a minimum of 2 and one tick
        // is refused, while a single group needs just one tick.
        if (count == 0 || (g.selectionType == QLatin1String("multiple") && g.minSelection > 0 && count < g.minSelection))
            return {std::nullopt, QStringLiteral("Please select all required options")};
    }
    Product configured = deepCopy(m_product);
    configured.selectedOptionGroups = selectedGroups();
    if (hasVariation()) {
        CombinedVariant chosen = deepCopy(m_product.variations.combinedVariants[size_t(selectedVariationIndex)]);
        // The quantity goes on the chosen variant and the product's own is zeroed, matching
        // FixedItemsSelection::getItemQuantity, which reads the first variant whenever there is
        // one.
        chosen.selectedQuantity.set(quantity);
        configured.variations.combinedVariants = {chosen};
        configured.selectedQuantity.set(0);
        configured.isAnyVariationSelected = true;
    } else {
        configured.variations.combinedVariants.clear();
        configured.selectedQuantity.set(quantity);
    }
    return {configured, {}};
}
