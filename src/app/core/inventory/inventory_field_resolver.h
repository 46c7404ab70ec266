// Which stock-in fields a business offers for a product type under its effective inventory
// settings, the columns of the stock-in product grid, the row that holds one product's stock-in
// line, and the one key every form of a stock filter comes down to.
#pragma once

#include "app/core/inventory/inventory_config.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace fw {
class FormField;
}
struct Product;
struct Unit;

struct StockInColumnDef {
    QString key;
    QString label;
    double baseWidth; // before the grid's interface scaling
    bool isInput;     // the user fills these cells in
    bool isProductCode;
    friend bool operator==(const StockInColumnDef&, const StockInColumnDef&) = default;
};

struct InventoryFieldResolver {
    InventoryFieldResolver() = delete;
    // Callers pass the effective settings (InventoryConfig::resolve). Without a product type a
    // field that depends on one is offered as for any product that may take it.
    static bool isFieldEnabled(const InventoryConfig& config, const QString& field,
                               const std::optional<QString>& productType = std::nullopt);
    static std::vector<StockInColumnDef> stockInGridColumns(const InventoryConfig& config);
};

// One product's editable stock-in line. Optional holders exist only when their field is offered;
// the holders live with the row and are shared by whatever binds to them.
struct StockInRowMap {
    QString image;
    QString name;
    QString availableQty;
    QString unit;
    std::shared_ptr<fw::FormField> addNewQty;
    int64_t stockInQty = 0;
    int64_t stockInPrice = -1;
    std::shared_ptr<fw::FormField> purchaseUnitCost;
    std::shared_ptr<fw::FormField> totalPrice;
    QString currentProductPrice; // "" when the product has no selling price
    std::shared_ptr<fw::FormField> newProductPrice;
    std::shared_ptr<fw::FormField> expiryDate;  // only with the expiry fields on
    std::shared_ptr<fw::FormField> batchNumber; // only when batches are offered for the product
    std::shared_ptr<const Product> productData;
};

struct StockInRowFactory {
    StockInRowFactory() = delete;
    // `units` are the configuration's usable units, which name the product's unit code.
    static StockInRowMap createRowMap(const InventoryConfig& config, const Product& product, const std::vector<Unit>& units);
};

struct InventoryStockTab {
    InventoryStockTab() = delete;
    // "ALL", "AVAILABLE", "LOW_STOCK", "OUT_OF_STOCK" or "STOCK_ALERTS" for any accepted spelling.
    static QString normalizeFilterKey(const QString& text);
    // The tabs in their order: (id, label).
    static const std::vector<std::pair<QString, QString>>& tabs();
    // The tab showing a filter; "ALL" for a filter without a tab of its own.
    static std::pair<QString, QString> tabDefForFilterKey(const QString& text);
};
