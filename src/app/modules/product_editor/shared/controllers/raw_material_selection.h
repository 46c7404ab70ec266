// The ingredients a raw-material picker builds: raw materials ticked in order, each with a
// quantity box. Ingredients the recipe already held but the catalogue does not offer right now
// (temporarily unavailable) stay in the recipe, flagged, instead of vanishing on confirm; a raw
// material without a price (-1) goes in at 0, flagged unpriced, so no composite cost turns negative.
#pragma once

#include "app/models/product.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

class RawMaterialSelection {
public:
    static constexpr int64_t kMaxQuantity = 112233445555;
    // The digits a quantity box keeps of `typed`; none when they pass the largest quantity (the
    // box keeps what it held). Every picker's box keeps quantities this one way.
    static std::optional<QString> boxDigits(const QString& typed);

    // The raw materials on offer (newest first) and the recipe as the form held it.
    void load(std::vector<Product> rawMaterials, const std::vector<CompositeProductInfo>& previous);

    std::vector<const Product*> filter(const QString& text) const;
    // A raw material just created: offered first (replacing one with its id) and ticked with
    // quantity 1 unless it already is. Pointers from filter() are stale afterwards.
    void registerCreated(const Product& product);
    void toggle(const QString& id);
    // The box keeps digits only and refuses a value past the largest; returns what it holds.
    QString setQuantityText(const QString& id, const QString& typed);
    QString quantityText(const QString& id) const { return m_boxes.value(id); }

    const QStringList& selectedIdsInOrder() const { return m_order; }
    bool isSelected(const QString& id) const { return m_order.contains(id); }
    // Kept from the recipe although not offered now.
    bool isUnavailable(const QString& id) const { return m_held.contains(id); }
    bool isUnpriced(const QString& id) const;
    // The offered raw material, else none; and the recipe's own record of a held one.
    const Product* offered(const QString& id) const;
    std::optional<CompositeProductInfo> held(const QString& id) const;

    // The ingredients in order, or none when no ticked one has a quantity of 1 or more
    // ("Please input and then proceed").
    std::optional<std::vector<CompositeProductInfo>> confirm() const;

private:
    std::vector<Product> m_offered;
    QHash<QString, size_t> m_byId;
    QHash<QString, CompositeProductInfo> m_held;
    QHash<QString, QString> m_boxes;
    QStringList m_order;
};
