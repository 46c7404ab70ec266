/*
 * Decides which stock-in fields are offered and builds the grid columns and editable rows from
 * that decision, and also maps stock filter texts to keys and tabs. A field question passes
 * through fixed stages: the config must be enabled, identity fields are then granted, an override
 * answers if there is one, and only then does the field pack decide. Columns are chosen for the
 * whole grid without a product type, whereas a row can ask for its own product, so a column may
 * exist where a row has no holder for it.
 */
#include "app/core/inventory/inventory_field_resolver.h"

#include "app/models/product.h"
#include "framework/form_field.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A missing type counts as not raw material, so callers that treat an unknown type differently
// must test for it themselves.
bool isRawMaterial(const std::optional<QString>& productType)
{
    return productType && *productType == u"RM"_s;
}

// The field pack that offers a field when no override speaks for it.
bool packOffers(const InventoryFieldPacks& packs, const QString& field, const std::optional<QString>& productType)
{
    if (field == u"receiptDate"_s)
        return packs.core;
    if (field == u"supplier"_s)
        return packs.supplier;
    if (field == u"invoiceNumber"_s || field == u"notes"_s)
        return packs.document;
    if (field == u"poReference"_s || field == u"receivedBy"_s)
        return packs.audit;
    if (field == u"warehouseId"_s)
        return packs.location;
    if (field == u"purchaseUnitCost"_s || field == u"lineTotalCost"_s)
        return packs.costing;
    // With no product type this still offers the price, since only a known "RM" is refused.
    if (field == u"sellingPrice"_s)
        return packs.retail && !isRawMaterial(productType);
    // Dates of manufacture and expiry belong to raw materials.
    if (field == u"expiryDate"_s || field == u"mfgDate"_s)
        return packs.expiry && (!productType || isRawMaterial(productType));
    if (field == u"batchNumber"_s || field == u"rejectedQty"_s)
        return packs.batch;
    // A name not listed above can be offered only through an override.
    return false;
}

// Each call makes a new field object, so no two cells of a row share their text.
std::shared_ptr<fw::FormField> holder(const QString& text = {})
{
    return std::make_shared<fw::FormField>(text);
}

} // namespace

bool InventoryFieldResolver::isFieldEnabled(const InventoryConfig& config, const QString& field,
                                            const std::optional<QString>& productType)
{
    if (!config.isEnabled())
        return false;
    // Tested before the overrides, so a stored rule cannot remove the fields that a stock-in line
    // is built on.
    if (field == u"productId"_s || field == u"quantity"_s || field == u"unitCode"_s)
        return true;
    // The override has the last word in both directions: it can offer a field whose pack is off or
    // withhold one whose pack is on. Its type list is applied only when the caller names a type; a
    // rule for "RM" gives true without a type and false for "G".
    if (const InventoryFieldRule* rule = config.overrideFor(field)) {
        if (!rule->enabled)
            return false;
        if (!productType || rule->productTypes.isEmpty())
            return true;
        return rule->productTypes.contains(*productType);
    }
    return packOffers(config.fieldPacks, field, productType);
}

std::vector<StockInColumnDef> InventoryFieldResolver::stockInGridColumns(const InventoryConfig& config)
{
    std::vector<StockInColumnDef> columns{
        {u"image"_s, u"Image"_s, 100, false, false},
        {u"name"_s, u"Name"_s, 220, false, false},
        {u"productCode"_s, u"Product Code"_s, 130, false, true},
        {u"availableQty"_s, u"Available Qty"_s, 130, false, false},
    };
    // As unitCode is one of the fixed fields, this column appears exactly when the config is
    // enabled.
    if (isFieldEnabled(config, u"unitCode"_s))
        columns.push_back({u"unit"_s, u"Unit"_s, 100, false, false});
    columns.push_back({u"addNewQty"_s, u"Add Qty"_s, 120, true, false});
    // Asked without a product type, so a cost rule limited to some types still brings the column
    // in. The total follows the unit cost and is not asked about separately.
    if (isFieldEnabled(config, u"purchaseUnitCost"_s)) {
        columns.push_back({u"purchaseUnitCost"_s, u"Unit Cost"_s, 130, true, false});
        columns.push_back({u"totalPrice"_s, u"Total Cost"_s, 130, true, false});
    }
    // The packs alone decide these columns: an override narrows a field per product type, which
    // a column shared by every row cannot follow.
    if (config.fieldPacks.retail)
        columns.push_back({u"newProductPrice"_s, u"Selling Price"_s, 130, true, false});
    if (config.fieldPacks.batch)
        columns.push_back({u"batchNumber"_s, u"Batch"_s, 120, true, false});
    if (config.fieldPacks.expiry)
        columns.push_back({u"expiryDate"_s, u"Expiry"_s, 140, true, false});
    return columns;
}

StockInRowMap StockInRowFactory::createRowMap(const InventoryConfig& config, const Product& product,
                                              const std::vector<Unit>& units)
{
    StockInRowMap row;
    row.image = product.firstImage();
    // A variation is shown with its base product: base "Tea" and name "Large" give "Tea - Large".
    row.name = product.baseCatalogProductName.isEmpty() ? product.productName
                                                        : product.baseCatalogProductName + u" - "_s + product.productName;
    row.availableQty = QString::number(product.stock);
    row.unit = product.getUnitLabel(units);
    row.addNewQty = holder();
    row.stockInQty = 0;
    row.stockInPrice = product.sellingPrice;
    row.purchaseUnitCost = holder();
    row.totalPrice = holder();
    // -1 marks a product without a selling price: the cell starts empty rather than at "-1".
    row.currentProductPrice = product.sellingPrice == -1 ? QString() : QString::number(product.sellingPrice);
    row.newProductPrice = holder(row.currentProductPrice);
    if (config.fieldPacks.expiry)
        row.expiryDate = holder();
    // Unlike expiry, this follows the product's own type and any override. With the batch pack on
    // and a batchNumber rule for "RM" only, a "G" row keeps a null holder under a visible column,
    // so readers must check the pointer.
    if (InventoryFieldResolver::isFieldEnabled(config, u"batchNumber"_s, product.productType))
        row.batchNumber = holder();
    // The row owns a copy, so later changes to the caller's product do not reach it.
    row.productData = std::make_shared<const Product>(product);
    return row;
}

QString InventoryStockTab::normalizeFilterKey(const QString& text)
{
    // Each result key is also listed as a spelling of itself, so normalising a key again leaves it
    // unchanged. Spellings must be upper case, because the input is trimmed and upper-cased before
    // the comparison: " in_stock " becomes "IN_STOCK" and gives "AVAILABLE".
    static const std::pair<const char16_t*, const char16_t*> kSpellings[] = {
        {u"ALL", u"ALL"},
        {u"CURRENT_INVENTORY", u"AVAILABLE"},
        {u"IN_STOCK", u"AVAILABLE"},
        {u"AVAILABLE", u"AVAILABLE"},
        {u"LOW_INVENTORY", u"LOW_STOCK"},
        {u"LOW_STOCK", u"LOW_STOCK"},
        {u"OUT_OF_STOCK_ONLY", u"OUT_OF_STOCK"},
        {u"OUT_OF_STOCK", u"OUT_OF_STOCK"},
        {u"STOCK_ALERTS", u"STOCK_ALERTS"},
        {u"ALERTS", u"STOCK_ALERTS"},
        {u"LOW_AND_OUT", u"STOCK_ALERTS"},
    };
    const QString word = text.trimmed().toUpper();
    for (const auto& [spelling, key] : kSpellings)
        if (word == QStringView(spelling))
            return QString::fromUtf16(key);
    return u"ALL"_s;
}

const std::vector<std::pair<QString, QString>>& InventoryStockTab::tabs()
{
    // "ALL" must stay first, as tabDefForFilterKey falls back to the front entry. "ALERTS", for
    // example, normalises to "STOCK_ALERTS", which has no tab, and so shows "ALL".
    static const std::vector<std::pair<QString, QString>> list{
        {u"ALL"_s, u"All"_s},
        {u"AVAILABLE"_s, u"Available"_s},
        {u"LOW_STOCK"_s, u"Low Stock"_s},
        {u"OUT_OF_STOCK"_s, u"Out of Stock"_s},
    };
    return list;
}

std::pair<QString, QString> InventoryStockTab::tabDefForFilterKey(const QString& text)
{
    const QString key = normalizeFilterKey(text);
    for (const auto& tab : tabs())
        if (tab.first == key)
            return tab;
    return tabs().front();
}
