// A resumed or modified order in the catalogue screens' base controller: its stored lines put back
// together (variants under their product), matched to the catalogue's products and merged into the
// sale once per opening, so the order panel shows them even when the catalogue lists none.
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"

#include <QtCore/QSet>

#include <algorithm>

// Folds the order's lines to one per id, in the order the ids first appear. A later line with an
// id already kept adds no entry of its own, only a variant for the first one: lines A with v1, B,
// A with v2 come out as A with v1 and v2, then B.
std::vector<Product> PointOfSaleSelectItemsListingBaseController::changeVarientToOriginal() const
{
    std::vector<Product> kept;
    // Indexes into kept rather than pointers, because push_back may move the elements.
    QHash<QString, size_t> position;
    for (const Product& line : m_sale->currentOrder.value().cart.productsList) {
        Product copy = line.clone();
        const auto found = position.constFind(copy.id);
        if (found == position.constEnd()) {
            position.insert(copy.id, kept.size());
            kept.push_back(std::move(copy));
            continue;
        }
        if (copy.hasCatalogVariations() && copy.fixedItems.empty() && copy.selectedOptionGroups.empty()) {
            for (const CombinedVariant& v : copy.variations.combinedVariants)
                if (v.isAvailable) {
                    kept[*found].variations.combinedVariants.push_back(v);
                    break;
                }
        }
    }
    return kept;
}

// Looks each line up by its exact id first and by its canonical id second. A line that matches
// nothing goes on with its stored data, so it is still in the result when the catalogue is empty.
std::vector<Product>
PointOfSaleSelectItemsListingBaseController::prepareResumeProductsForPosMerge(const std::vector<Product>& lines,
                                                                              const std::vector<Product>& catalogue)
{
    QHash<QString, const Product*> byId;
    for (const Product& p : catalogue)
        byId.insert(p.id, &p);
    // A second pass, once all exact ids are in: a canonical key then never displaces a product
    // that has that very id, and among products sharing a canonical id the first keeps the key.
    for (const Product& p : catalogue) {
        const QString canonical = pos_line_id::canonicalId(p.id);
        if (!byId.contains(canonical))
            byId.insert(canonical, &p);
    }
    std::vector<Product> out;
    for (const Product& input : lines) {
        Product line = input.clone();
        const Product* match = byId.value(line.id, nullptr);
        if (!match)
            match = byId.value(pos_line_id::canonicalId(line.id), nullptr);
        if (match)
            line = mergeResumeLineWithCatalogProduct(line, *match);
        normalizeThinCartProductForResume(line);
        out.push_back(std::move(line));
    }
    return out;
}

// Starts from the catalogue's product and lays over it what belongs to the order: quantity,
// options, fixed items, modification data and price.
Product PointOfSaleSelectItemsListingBaseController::mergeResumeLineWithCatalogProduct(const Product& line,
                                                                                       const Product& catalogueProduct)
{
    const int64_t quantity = std::max<int64_t>(1, line.selectedQuantity.value());
    Product copy = catalogueProduct.clone();
    if (line.hasCatalogVariations()) {
        const CombinedVariant& chosen = line.variations.combinedVariants.front();
        // The stored variant stands if the catalogue has no counterpart. Otherwise the first
        // catalogue variant sharing an id, title or display name replaces it; empty values never
        // count as a match.
        CombinedVariant picked = chosen;
        for (const CombinedVariant& v : catalogueProduct.variations.combinedVariants) {
            if ((!v.id.isEmpty() && v.id == chosen.id) || (!v.combinedTitle.isEmpty() && v.combinedTitle == chosen.combinedTitle)
                || (!v.displayName.isEmpty() && v.displayName == chosen.displayName)) {
                picked = v;
                break;
            }
        }
        picked.selectedQuantity.set(quantity);
        copy.variations.combinedVariants = {picked};
    } else {
        // The match may have been made on the canonical id alone, so the line's own id is put
        // back.
        copy.id = line.id;
    }
    copy.selectedQuantity.set(quantity);
    copy.selectedOptionGroups = line.selectedOptionGroups;
    copy.fixedItems = line.fixedItems;
    copy.orderModificationTag = line.orderModificationTag;
    copy.initialOrderQty = line.initialOrderQty;
    copy.workflowLineExtras = line.workflowLineExtras;
    // A stored price of zero or less leaves the catalogue's price in place.
    if (line.sellingPrice > 0)
        copy.sellingPrice = line.sellingPrice;
    return copy;
}

void PointOfSaleSelectItemsListingBaseController::normalizeThinCartProductForResume(Product& product)
{
    if (product.productType.trimmed().isEmpty())
        product.productType = QStringLiteral("G");
    if (!Product::isStoredStatusActive(product.status))
        product.status = QStringLiteral("01");
    if (product.selectedQuantity.value() < 1)
        product.selectedQuantity.set(1);
    // Runs after the product's quantity is raised to at least 1, so a variant without units takes
    // a usable number: product 0 and variant 0 both end at 1.
    for (CombinedVariant& v : product.variations.combinedVariants) {
        v.isAvailable = true;
        if (v.selectedQuantity.value() < 1 && product.selectedQuantity.value() > 0)
            v.selectedQuantity.set(product.selectedQuantity.value());
    }
}

// Lays the resumed lines over the catalogue in one list, then rebuilds the buckets, the selected
// products and their quantity fields from it.
void PointOfSaleSelectItemsListingBaseController::mergeSaleLines(const std::vector<Product>& resumed,
                                                                 const std::vector<Product>& catalogue)
{
    QSet<QString> resumedIds;
    QSet<QString> resumedCanonical;
    for (const Product& line : resumed) {
        resumedIds.insert(line.id);
        resumedCanonical.insert(pos_line_id::canonicalId(line.id));
    }
    std::vector<Product> merged;
    QHash<QString, size_t> position;
    auto put = [&](const Product& p) {
        const auto found = position.constFind(p.id);
        if (found != position.constEnd()) {
            merged[*found] = p.clone();
            return;
        }
        position.insert(p.id, merged.size());
        merged.push_back(p.clone());
    };
    // A product that shares only its canonical id with a resumed line is left out, as the line
    // stands in for it. One with the very same id goes in, so that the line replaces it below at
    // its catalogue position.
    for (const Product& p : catalogue)
        if (!resumedCanonical.contains(pos_line_id::canonicalId(p.id)) || resumedIds.contains(p.id))
            put(p);
    for (const Product& line : resumed)
        put(line);

    // Cleared first because addProdustAndDealsIntoMap adds to the buckets and selections already
    // there.
    initMaps();
    m_sale->selectedProducts.clear();
    Product::ProductGroups groups = Product::splitAllVariantsIntoListPutIntoMap(merged, true);
    // Guarantees each resumed line a non-empty group under its own id, whatever the split
    // produced.
    for (const Product& line : resumed) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == line.id; });
        if (group == groups.end())
            groups.emplace_back(line.id, std::vector<Product>{line.clone()});
        else if (group->second.empty())
            group->second.push_back(line.clone());
    }
    // With false, lines that have units also enter selectedProducts and get a quantity field.
    addProdustAndDealsIntoMap(std::move(groups), false);
    ensureResumeCartVisibleInSidePanel(resumed);
}

// A fallback for when the merge left no selected product with units; a single one is enough to
// leave the sale untouched.
void PointOfSaleSelectItemsListingBaseController::ensureResumeCartVisibleInSidePanel(const std::vector<Product>& lines)
{
    if (lines.empty())
        return;
    for (const auto& [id, product] : m_sale->selectedProducts)
        if (product.selectedQuantity.value() > 0)
            return;
    for (const Product& input : lines) {
        Product line = input.clone();
        // Lifts the quantity to at least 1, so the line inserted below counts as having units.
        normalizeThinCartProductForResume(line);
        const QString quantity = QString::number(line.selectedQuantity.value());
        m_sale->selectedProducts.insert(line.id, line);
        m_sale->quantityControllers.insert(line.id, std::make_shared<QuantityField>(quantity));
    }
}
