// The configuration of one fixed item of a deal: its variation, its options and its quantity.
// Ticks are kept by option id; at Select, ticks on options no longer offered (removed since, or
// unavailable) are dropped first, so they can neither satisfy a required group nor vanish from
// the result unseen.
#pragma once

#include "app/models/product.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

class FixedItemConfiguration {
public:
    FixedItemConfiguration(Product product, std::optional<Product> existingItem, int64_t initialQuantity);

    int64_t quantity = 1;
    int selectedVariationIndex = -1;
    std::vector<OptionGroup> workingGroups;
    QHash<QString, QStringList> selectedOptionIds;

    const Product& product() const { return m_product; }
    bool hasVariation() const { return !m_product.variations.combinedVariants.empty(); }
    void selectVariation(int index);
    // The error toast's text when the tap is refused (a multiple group at its maximum).
    std::optional<QString> toggleOption(const QString& groupId, const QString& optionId);
    void increment() { ++quantity; }
    void decrement() { quantity = std::max<int64_t>(1, quantity - 1); }
    // The configured copy, or the refusal's text.
    struct Outcome {
        std::optional<Product> product;
        QString error;
    };
    Outcome confirm();

private:
    void loadVariationGroups(int index);
    void applyDefaults();
    void applyExisting();
    void dropStaleTicks();
    std::vector<OptionGroup> selectedGroups() const;

    Product m_product;
    std::optional<Product> m_existing;
};
