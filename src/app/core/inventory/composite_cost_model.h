// What a composite product costs to make from catalogue prices: its recipe's components at
// their selling prices, its fixed items once each, and the options ticked in private copies of
// its option groups; per variation for a product with variations. Whole currency units, exact
// integer sums. The option choice is keyed by group id, so a group repeated in several variations
// shares one choice.
#pragma once

#include "app/models/option_group.h"
#include "app/models/product.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <vector>

enum class CompositeCostBreakdownMode { catalog, inventory };

class CompositeCostModel {
public:
    explicit CompositeCostModel(Product product);
    const Product& product() const { return m_product; }

    struct VariationCost {
        int position = 0; // in the product's variant list
        QString title;
        int64_t componentsCost = 0;
        int64_t optionsPrice = 0;
        int64_t total() const { return componentsCost + optionsPrice; }
    };

    static int64_t componentsCost(const std::vector<CompositeProductInfo>& components);
    static int64_t optionsPrice(const std::vector<OptionGroup>& groups);

    int64_t fixedItemsCost() const;
    int64_t productComponentsCost() const;
    int64_t productOptionsPrice() const { return optionsPrice(m_groups); }
    int64_t simpleTotal() const { return productComponentsCost() + fixedItemsCost() + productOptionsPrice(); }
    bool hasVariations() const;
    // Variants with components or option groups, in their order.
    std::vector<VariationCost> variationCosts() const;
    // Nothing to break down: no components, fixed items or option groups.
    bool isEmpty() const;

    const std::vector<OptionGroup>& optionGroups() const { return m_groups; }
    const std::vector<OptionGroup>& variationOptionGroups(int position) const;
    bool isSelected(const QString& groupId, const QString& optionId) const;
    // Multiple choice toggles; single choice selects only this one (a second tap keeps it).
    void toggleOption(const QString& groupId, const QString& optionId, bool multipleChoice);

private:
    void applySelection();

    Product m_product; // a private copy: the body never changes the product it shows
    std::vector<OptionGroup> m_groups;
    std::map<int, std::vector<OptionGroup>> m_variationGroups;
    std::map<QString, QStringList> m_selected;
};
