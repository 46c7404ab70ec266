// Receiving goods into stock: the business's stock-in products with their stock on hand, the
// grid's rows as the user fills them (quantity, unit or total cost, selling price, batch,
// expiry), the supplier and the delivery's documents, the preview and the one save.
//
// The save is applied once: every preview and save of one delivery sends the same line ids
// until the back end confirmed them, and a second press while one runs is dropped.
#pragma once

#include "app/core/constants/shared_enums.h"
#include "app/core/inventory/inventory_config.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/inventory.h"
#include "app/models/supplier_demand.h"
#include "app/models/vendor_info.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/inventory/shared/controllers/stock_in_request.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct StockInGridRow {
    QString productId;
    QString name;
    QString productCode;
    QString unit;
    QString availableQty; // the stock on hand as the row shows it
    int64_t quantity = 0;
    QString unitCost;     // as the cell shows it
    QString totalCost;    // as the cell shows it
    QString sellingPrice; // as the cell shows it
    QString batchNumber;
    QString expiry;
    QString image;
    // Whether the product's type takes a batch number under the inventory profile: the batch
    // column is shared by every row, but a row whose type takes none offers no batch cell.
    bool takesBatch = true;
    bool operator==(const StockInGridRow&) const = default;
};

struct StockInPreviewLine {
    QString productName;
    int64_t quantity = 0;
    std::optional<int64_t> unitCostMinor;
    std::optional<int64_t> lineTotalMinor;
    // A date typed or picked as "MMM d, yyyy"; other text as typed; empty for none.
    QString expiryLabel;
    QString image; // the product's first picture
    bool operator==(const StockInPreviewLine&) const = default;
    // The line's cost in whole currency units, halves up, as the save sends it.
    int64_t totalWholeUnits() const { return lineTotalMinor ? (*lineTotalMinor + 50) / 100 : 0; }
};

class ControllerDialogs;
class SupplierDemandChoice;

class StockInController : public BaseController {
public:
    static inline const QString kMenu = QStringLiteral("ID_BD_INVENTORY");
    // The success dialog's words (the message keeps its two blanks, as the program has always read).
    static inline const QString kSaved = QStringLiteral("Item has been added  successfully.");
    static inline const QString kContinue = QStringLiteral("Continue");

    static constexpr int kMaxReceipts = 3;
    // The product-type tabs of the desktop grid, in the order of their indices.
    static const QStringList& productTypeTabLabels();

    // `dialogs` asks before a receipt picture is removed; without them nothing is removed. Without
    // `demandChoice` no supplier demand is offered.
    explicit StockInController(Business business, std::shared_ptr<ImagePickerSource> imagePicker = {},
                               std::shared_ptr<ControllerDialogs> dialogs = {},
                               std::shared_ptr<SupplierDemandChoice> demandChoice = {});
    ~StockInController() override;

    fw::Rx<bool> isLoading{true};
    fw::Rx<QString> loadError;
    fw::Rx<bool> isSaving{false};
    fw::RxList<StockInGridRow> visibleRows;
    fw::RxList<VendorInfo> suppliers;
    fw::Rx<VendorInfo> selectedSupplier{VendorInfo::empty()};
    // The supplier as a choice among `suppliers` (its text the supplier's id), for a form's row:
    // choosing one selects it, and a supplier selected otherwise (a demand's) shows in it.
    fw::FormField supplierChoice;
    fw::FormField search;
    fw::FormField invoiceNumber;
    fw::FormField notes;
    // Set once the back end stored the delivery: the review closes, and the success dialog opens.
    fw::Rx<bool> saved{false};
    // Set when the success dialog is closed by its Continue (at once without dialogs): the screen
    // closes with {"result": true}.
    fw::Rx<bool> finished{false};
    // The supplier demand this delivery fulfils, once one was imported.
    fw::Rx<QString> linkedDemandId;
    fw::Rx<QString> linkedDemandNumber;
    // Up to three receipt pictures, as their stored addresses.
    fw::RxList<QString> receiptImageUrls;

    bool hasLinkedSupplierDemand() const { return !linkedDemandId.value().trimmed().isEmpty(); }
    bool offersSupplierDemands() const { return m_demandChoice != nullptr; }
    QCoro::Task<void> openSupplierDemandPicker();
    // Reads the demand again and fills the grid with what is still to receive of each line: the
    // outstanding quantities of one product added up, a line whose product has no row of its own
    // (a product sold only by its variations, or not stocked here) unmatched. Importing another
    // demand first clears the quantities the previous one filled.
    QCoro::Task<void> applySupplierDemand(SupplierDemand demand);
    // Drops the link only: the quantities, supplier and notes the import filled stay.
    void unlinkSupplierDemand();
    QCoro::Task<void> captureReceiptImage();
    QCoro::Task<void> deleteReceiptImage(int index);

    const InventoryConfig& config() const { return m_config; }
    const Business& business() const { return m_business; }
    std::vector<StockInColumnDef> columns() const;
    bool mayChangeSellingPrices() const;

    QCoro::Task<void> load();
    void filter(const QString& text);
    // The sub-category tabs: all products first, then the business's sub-categories, in its order,
    // that hold a product which may receive stock. A tab empties the search; typed values stay.
    const std::vector<SubCategory>& tabs() const { return m_tabs; }
    fw::Rx<QString> selectedTabId{QStringLiteral("AllSubCategories")};
    void selectTab(const QString& subCategoryId);
    // The product-type tab (0 all, 1 general, 2 variation, 3 raw material): the sub-category tabs
    // become those holding a product of that type, the "all" one is selected and the rows are
    // filtered again; the search stays.
    fw::Rx<int> productTypeIndex{0};
    void selectProductTypeTab(int index);
    // Raw materials are not filed under the menu's sub-categories: their tab shows no category bar.
    bool shouldHideCategoryBar() const { return productTypeIndex.value() == 3; }

    // Typed cells. A cost typed in one cost cell recomputes the other for display; the typed one
    // is what is saved.
    void setQuantity(const QString& productId, const QString& text);
    void setUnitCost(const QString& productId, const QString& text);
    void setTotalCost(const QString& productId, const QString& text);
    void setSellingPrice(const QString& productId, const QString& text);
    void setBatchNumber(const QString& productId, const QString& text);
    void setExpiry(const QString& productId, const QString& text);
    // The cell of a row's column typed in, by the column's key: "addNewQty", "purchaseUnitCost",
    // "totalPrice", "newProductPrice", "batchNumber" or "expiryDate"; false for any other column.
    bool setCell(const QString& productId, const QString& column, const QString& text);
    // The supplier becomes the selected one; one without a phone number is kept but told as
    // "Invalid contact is selected" (false), so the receipt does not name a supplier no one can call
    // without the person seeing it.
    bool selectSupplier(const QString& supplierId);
    // The same for a supplier the supplier picker handed back (one added there too, which
    // `suppliers` does not hold yet): kept either way, true only with a phone number.
    bool takePickedSupplier(const VendorInfo& supplier);
    // The supplier picker the desktop review opens over the business's suppliers: the supplier
    // chosen, or none when it was closed without one. Without it the review offers none to choose.
    using SupplierPicker = std::function<QCoro::Task<std::optional<VendorInfo>>(Business)>;
    void setSupplierPicker(SupplierPicker picker) { m_supplierPicker = std::move(picker); }
    // Opens the picker and takes what it hands back (see takePickedSupplier); a picker closed
    // without a supplier changes nothing.
    QCoro::Task<void> selectVendor();

    // The refusal that stops a save, or none: the selection, then the supplier and documents, then
    // each line's cost, expiry and batch.
    std::optional<QString> validate() const;
    // The same without the supplier and document checks: what must hold before the preview opens.
    std::optional<QString> validateItems() const;
    bool previewShowsCosting() const { return m_config.fieldPacks.costing; }
    std::vector<StockInPreviewLine> previewLines() const;
    QCoro::Task<bool> save();

    const std::vector<StockInRow>& rows() const { return m_rows; }
    // The row of `productId` as it was made for the grid when the products were loaded.
    const StockInRowMap* rowMapFor(const QString& productId) const;
    const StockInSession& session() const { return m_session; }

protected:
    void onReady() override;

private:
    // The success dialog after a stored delivery; its close lets the screen go.
    QCoro::Task<void> confirmSaved();
    StockInRow* rowFor(const QString& productId);
    // The row a supplier demand's line fills: the product's own, else its first size; empty when none.
    QString demandLineRowId(const QString& productId) const;
    StockInGridRow gridRow(const StockInRow& row) const;
    void refreshRow(const QString& productId);
    void refreshVisible();
    void syncSubCategoriesForProductType();
    bool isRequired(const QString& field, const QString& productType) const;
    // Something is taken in, and each line may receive stock.
    std::optional<QString> validateSelection() const;
    // Each line taken in: its cost, expiry and batch as the profile asks.
    std::optional<QString> validateLines() const;
    StockInDocument document() const;

    Business m_business;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<SupplierDemandChoice> m_demandChoice;
    SupplierPicker m_supplierPicker;
    InventoryConfig m_config;
    std::vector<StockInRow> m_rows;
    // One per row of m_rows, at the same index.
    std::vector<StockInRowMap> m_rowMaps;
    std::vector<SubCategory> m_subCategories;
    std::vector<SubCategory> m_tabs;
    StockInProductTypeFilter m_typeFilter = StockInProductTypeFilter::all;
    QHash<QString, size_t> m_rowIndex;
    // The products as read, sizes inside them, by id: what a stock-in sends back of each.
    QHash<QString, Product> m_wholeProducts;
    // The rows the linked demand filled and the quantity it wrote into each.
    QHash<QString, int64_t> m_demandFilled;
    StockInSession m_session;
    fw::RequestGuard m_loads{this};
    fw::SubscriptionBag m_supplierSync;
    bool m_syncingSupplier = false;
    fw::Debouncer m_searchDelay{fw::Millis(300)};
};
