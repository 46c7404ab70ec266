// The lines of a deal's fixed items: one line per product, variation and chosen options, so that
// picking the same configuration again raises the quantity of its line instead of adding one.
#pragma once

#include "app/models/product.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// The fixed-items picker's catalogue: products by sub-category tab, with the names lower-cased
// once so that a tab switch or a keystroke over a large catalogue stays within a frame.
class FixedItemsCatalogue {
public:
    static inline const QString kAll = QStringLiteral("AllSubCategories");

    void build(std::vector<Product> products);
    // The tab's products (all of them for kAll; none for an unknown tab) whose name contains the
    // query, lower-cased as typed; the whole tab for a blank query.
    std::vector<const Product*> filter(const QString& tabId, const QString& query) const;
    const std::vector<SubCategory>& categories() const { return m_categories; }
    const QHash<QString, Product>& byId() const { return m_byId; }

private:
    std::vector<Product> m_products;
    std::vector<QString> m_lowerNames;
    QHash<QString, std::vector<int>> m_byTab;
    QHash<QString, Product> m_byId;
    std::vector<SubCategory> m_categories;
};

class FixedItemsSelection {
public:
    // The catalogue, by product id, that variant keys fall back on.
    QHash<QString, Product> productsById;
    QHash<QString, Product> selectedItems;
    QStringList selectedKeys;

    static int64_t getItemQuantity(const Product& line);
    static void setItemQuantity(Product& line, int64_t quantity);
    QString buildCartItemKey(const Product& line) const;
    // Eight base-36 characters of an unsigned FNV-1a hash over the chosen options, taken in a
    // fixed order, so the same choices give the same key in any order and on every run.
    static QString buildOptionsHash(const std::vector<OptionGroup>& groups);

    // The form's fixed items as lines; two that share a key become one line with both quantities.
    void restorePreviousSelection(const std::vector<Product>& previous);
    // The plus of a plain product.
    void incrementSimpleItem(const Product& product);
    // A configured product (from the dialog); editing `editingKey` moves its line or merges it.
    void applyConfiguration(Product configured, const QString& editingKey = {});
    std::vector<Product> selectionResult() const;

private:
    QString variantKeySuffix(const Product& line, const CombinedVariant& variant) const;
    void addToLine(const QString& key, Product line, int position);
};
