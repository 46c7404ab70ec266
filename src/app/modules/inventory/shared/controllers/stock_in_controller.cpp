/*
 * Runs a stock-in from loading the products to sending the delivery. Loading fills m_rows,
 * m_rowMaps and m_rowIndex together; the setters and a supplier demand then change m_rows, and
 * visibleRows is a filtered copy of it for display. Saving works from m_rows, not from the visible
 * copy, so rows hidden by a tab or a search are still checked and sent. A save validates, fetches
 * the current inventory, builds the lines and the body, sends them and compares the counts in the
 * reply. The session, the demand link and the saved signal change only once that comparison has
 * passed.
 */
#include "app/base/date_pattern.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/shared/views/stock_in_expiry_picker.h"

#include "app/base/typed_value.h"

#include "app/modules/inventory/shared/controllers/supplier_demand_choice.h"

#include "app/modules/base/controller_dialogs.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/inventory/available_catalogue.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/inventory/inventory_utility.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/object_storage_paths.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <QtCore/QLocale>

#include <algorithm>

#include <boost/json.hpp>

namespace {

const QString kStockInNotAllowed = QStringLiteral("Operation not allowed");

// The text meant for the user wins, and the general message stands in when there is none.
QString stockInErrorText(const remote::ApiError& e)
{
    return e.userMessage().isEmpty() ? e.message() : e.userMessage();
}

} // namespace

// The configuration is read from the member m_business because the parameter has already been
// moved from. Members are initialised in the order of their declaration, so m_business has to be
// declared ahead of m_config.
StockInController::StockInController(Business business, std::shared_ptr<ImagePickerSource> imagePicker,
                                     std::shared_ptr<ControllerDialogs> dialogs,
                                     std::shared_ptr<SupplierDemandChoice> demandChoice)
    : BaseController(std::move(imagePicker)),
      m_business(std::move(business)),
      m_dialogs(std::move(dialogs)),
      m_demandChoice(std::move(demandChoice)),
      m_config(m_business.resolvedInventoryConfig())
{
    // The choice follows the list and the selection; only a choice made in it selects. A list
    // that no longer holds the selected supplier (a demand's supplier not listed here) keeps the
    // selection: the choice merely shows nothing.
    auto quietly = [this](auto&& change) {
        // While this flag is up, the subscription on the choice's text ignores changes. Without
        // it, writing the id of an unlisted supplier would run selectSupplier, which finds no
        // match and would empty the selection that is being mirrored.
        m_syncingSupplier = true;
        change();
        m_syncingSupplier = false;
    };
    m_supplierSync += suppliers.subscribe([this, quietly](const std::vector<VendorInfo>& list) {
        std::vector<fw::FormField::Choice> choices;
        for (const VendorInfo& v : list)
            choices.push_back({v.id, v.name});
        quietly([&] {
            supplierChoice.setChoices(std::move(choices));
            supplierChoice.text.set(selectedSupplier.value().id);
        });
    });
    // A selection made from code, such as by a demand or the picker, reaches the choice through
    // this subscription, so those places need not touch the choice themselves.
    m_supplierSync +=
        selectedSupplier.subscribe([this, quietly](const VendorInfo& v) { quietly([&] { supplierChoice.text.set(v.id); }); });
    m_supplierSync += supplierChoice.text.subscribe([this](const QString& id) {
        if (!m_syncingSupplier)
            selectSupplier(id);
    });
}

StockInController::~StockInController() = default;

// Without the right to create, the load is never started: the error is set and the loading flag
// dropped, so the page does not wait for rows. save() asks for the same permission again.
void StockInController::onReady()
{
    BaseController::onReady();
    if (!RoleBasedPermissions::canCreate(kMenu, m_business)) {
        fw::toastError(kStockInNotAllowed);
        loadError.set(kStockInNotAllowed);
        isLoading.set(false);
        return;
    }
    fw::spawn(load(), QStringLiteral("stockIn.load"));
}

std::vector<StockInColumnDef> StockInController::columns() const
{
    return InventoryFieldResolver::stockInGridColumns(m_config);
}

bool StockInController::mayChangeSellingPrices() const
{
    // A stock-in may change catalogue prices only for someone who may edit products.
    return RoleBasedPermissions::hasTaskPermission(QStringLiteral("PRODUCTS_UPDATE"), m_business);
}

// Loads products, sub-categories and suppliers one after another. Each wait is followed by a check
// of the ticket, so a load that is no longer current stops before it writes its results over those
// of a newer one. The old rows are cleared only after the product reply has succeeded; a failed
// reload therefore keeps them, while a successful one drops the typed amounts along with the old
// rows.
QCoro::Task<void> StockInController::load()
{
    auto ticket = m_loads.next();
    isLoading.set(true);
    auto productsRequest =
        InventoryReadsApi::productsWithInventoryInfo(m_business.id, false, ticket.token, 0, 0, false, QStringLiteral("stockIn"));
    auto reply = co_await std::move(productsRequest);
    // A stale load leaves isLoading alone, since the flag now belongs to the load that replaced
    // it.
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure()) {
        isLoading.set(false);
        loadError.set(stockInErrorText(*reply.error()));
        fw::toastError(loadError.value());
        co_return;
    }
    const jsonio::Object data = reply.data() ? reply.data()->get() : jsonio::Object();
    // Each row's stock on hand is the inventory's total for it, set when the variants are split.
    AvailableCatalogue catalogue = availableCatalogueFrom(data);
    jsonio::ReadStatus unitsStatus;
    const std::vector<Unit> units = CatalogueCache::getAllUnitsList(unitsStatus);
    // These three are cleared and refilled as one: entry i of m_rowMaps describes entry i of
    // m_rows, and m_rowIndex holds that i under the product id. Adding, removing or sorting in one
    // of them alone would pair rows with the wrong names and images.
    m_rows.clear();
    m_rowMaps.clear();
    m_rowIndex.clear();
    m_wholeProducts.clear();
    for (Product& whole : catalogue.wholeProducts) {
        // The id is copied out first because the product itself is moved into the map on the next
        // line.
        const QString id = whole.id;
        m_wholeProducts.insert(id, std::move(whole));
    }
    for (auto& p : catalogue.products) {
        // A product left out here has no row, so rowFor does not find it and a demand line naming
        // it counts as unmatched, unless a size of it has a row.
        if (!InventoryEligibility::isAllowedStockInProduct(p))
            continue;
        p.selectedQuantity.set(0);
        // The map is made while p still holds its data; p is moved into the row a few lines below.
        StockInRowMap map = StockInRowFactory::createRowMap(m_config, p, units);
        StockInRow row;
        row.sellingPriceText = map.currentProductPrice;
        row.product = std::move(p);
        // The index is read before the row is appended, when the size still equals the position
        // the row is about to take.
        m_rowIndex.insert(row.product.id, m_rows.size());
        m_rows.push_back(std::move(row));
        m_rowMaps.push_back(std::move(map));
    }
    // The business's own list when it came with one; otherwise the one the catalogue keeps.
    m_subCategories = Category::sortedBusinessSubCategoriesFrom(m_business);
    if (m_subCategories.empty()) {
        auto subCategoriesRequest = CatalogueCache::getAllSubCategoriesList(m_business.id);
        m_subCategories = co_await std::move(subCategoriesRequest);
        if (!ticket.isCurrent())
            co_return;
    }
    // The tabs are worked out from m_rows and m_subCategories, so both have to be complete by now.
    syncSubCategoriesForProductType();
    // front() is valid even without sub-categories, because the tab list begins with the option
    // for all of them.
    selectedTabId.set(m_tabs.front().id);
    auto suppliersRequest = VendorApi::listAll(m_business.id, false, ticket.token);
    auto vendors = co_await std::move(suppliersRequest);
    if (!ticket.isCurrent())
        co_return;
    // A failed supplier reply does not fail the load: the supplier list stays as it was and the
    // products are still shown.
    if (vendors.isSuccess() && vendors.data())
        suppliers.set(std::vector<VendorInfo>(vendors.data()->items.begin(), vendors.data()->items.end()));
    loadError.set(QString());
    isLoading.set(false);
    refreshVisible();
}

// Rebuilds the tabs from the loaded rows and the current type filter. It does not touch
// selectedTabId, so a caller has to choose a tab again afterwards, as the chosen one may have
// dropped out.
void StockInController::syncSubCategoriesForProductType()
{
    // A sub-category's tab is shown while it holds a product of the chosen type.
    m_tabs = {AppUtils::allSubCategoriesOption()};
    for (const SubCategory& sub : m_subCategories)
        if (std::any_of(m_rows.begin(), m_rows.end(), [&](const StockInRow& r) {
                return r.product.subCategory.id == sub.id
                    && InventoryEligibility::matchesStockInProductTypeFilter(r.product, m_typeFilter);
            }))
            m_tabs.push_back(sub);
}

// The order counts: a tab's index is turned into a filter by InventoryEligibility::filterForTab,
// so a label moved here without a change there would stand over the wrong products.
const QStringList& StockInController::productTypeTabLabels()
{
    static const QStringList labels{QStringLiteral("All"), QStringLiteral("General"), QStringLiteral("Variation"),
                                    QStringLiteral("Raw material")};
    return labels;
}

void StockInController::selectProductTypeTab(int index)
{
    // The filter is set before the tabs are rebuilt, as the rebuild reads it. The search text is
    // kept here, whereas selectTab clears it.
    m_typeFilter = InventoryEligibility::filterForTab(index);
    syncSubCategoriesForProductType();
    productTypeIndex.set(index);
    // A search refresh still waiting is dropped because the refresh below already uses the latest
    // text.
    m_searchDelay.cancel();
    selectedTabId.set(m_tabs.front().id);
    refreshVisible();
}

// Gives null for an id without a row. The pointer leads into m_rowMaps and is good only until the
// next load refills it, so it must not be kept across a wait.
const StockInRowMap* StockInController::rowMapFor(const QString& productId) const
{
    auto it = m_rowIndex.constFind(productId);
    return it == m_rowIndex.cend() ? nullptr : &m_rowMaps[*it];
}

// The text is stored at once, but the rows are filtered only when the delay fires, which spares a
// pass over all products on the keystroke itself.
void StockInController::filter(const QString& text)
{
    search.text.set(text);
    m_searchDelay.run([this] { refreshVisible(); });
}

void StockInController::selectTab(const QString& subCategoryId)
{
    selectedTabId.set(subCategoryId);
    m_searchDelay.cancel();
    search.text.set(QString());
    refreshVisible();
}

// The pointer leads into m_rows under the same limit as in rowMapFor: use it at once and do not
// hold it over a wait.
StockInRow* StockInController::rowFor(const QString& productId)
{
    auto it = m_rowIndex.constFind(productId);
    return it == m_rowIndex.cend() ? nullptr : &m_rows[*it];
}

// Builds the flat copy that is shown. Typed values come from the row, and the name, image, unit
// and stock on hand from its map. A change to the row is therefore not seen until refreshRow or
// refreshVisible makes a new copy.
StockInGridRow StockInController::gridRow(const StockInRow& row) const
{
    StockInGridRow g;
    g.productId = row.product.id;
    g.productCode = row.product.code;
    if (const StockInRowMap* map = rowMapFor(row.product.id)) {
        g.name = map->name;
        g.availableQty = map->availableQty;
        g.image = map->image;
        // A code the configured units do not name is shown as it is stored.
        g.unit = map->unit.isEmpty() ? row.product.unitCode : map->unit;
        // The batch cell is offered only when the row map was made with a batch field.
        g.takesBatch = map->batchNumber != nullptr;
    }
    g.quantity = row.quantity;
    g.unitCost = row.unitCostText;
    g.totalCost = row.totalCostText;
    g.sellingPrice = row.sellingPriceText;
    g.batchNumber = row.batchNumber;
    g.expiry = row.expiryText;
    return g;
}

// Replaces the one shown copy of a row after an edit, leaving the other rows alone. The filters
// are not run again, and a row that is not shown at present is skipped; its edit is already in
// m_rows and appears with the next refreshVisible.
void StockInController::refreshRow(const QString& productId)
{
    const StockInRow* row = rowFor(productId);
    if (!row)
        return;
    const auto& shown = visibleRows.value();
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].productId == productId) {
            visibleRows.replace(i, gridRow(*row));
            return;
        }
}

// Filters all rows by tab, product type and search words, in the order of m_rows. Each word has to
// occur somewhere in the names or codes, in any order: "mug  red" is split into "mug" and "red"
// and finds "Red Coffee Mug". With an empty search there are no words, all_of is true, and each
// row that passes the first two filters is shown.
void StockInController::refreshVisible()
{
    const QStringList words = search.text.value().toLower().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString tab = selectedTabId.value();
    const bool everyTab = tab.isEmpty() || tab == AppUtils::allSubCategoriesOption().id;
    std::vector<StockInGridRow> shown;
    for (const auto& row : m_rows) {
        const Product& p = row.product;
        if (!everyTab && p.subCategory.id != tab)
            continue;
        if (!InventoryEligibility::matchesStockInProductTypeFilter(p, m_typeFilter))
            continue;
        const QString haystack =
            (p.productName + u' ' + p.baseCatalogProductName + u' ' + p.displayName + u' ' + p.code + u' ' + p.barCode).toLower();
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return haystack.contains(w); }))
            shown.push_back(gridRow(row));
    }
    visibleRows.set(std::move(shown));
}

// Stores the quantity in the row and in its product, then settles both cost texts to suit it.
void StockInController::setQuantity(const QString& productId, const QString& text)
{
    if (StockInRow* row = rowFor(productId)) {
        row->quantity = stock_in::quantityFromText(text);
        row->product.selectedQuantity.set(row->quantity);
        // A new quantity keeps the cost the user typed last and works the other one out again.
        stock_in::CostTexts costs;
        // Below 1 there is nothing to cost, so both texts are emptied. They also stay empty when
        // neither cost has been typed yet.
        if (row->quantity < 1)
            costs = {};
        else if (!row->totalCostText.trimmed().isEmpty())
            costs = stock_in::fromTypedTotal(row->quantity, row->totalCostText);
        else if (!row->unitCostText.trimmed().isEmpty())
            costs = stock_in::fromTypedUnitCost(row->quantity, row->unitCostText);
        row->unitCostText = costs.unitCost;
        row->totalCostText = costs.total;
        refreshRow(productId);
    }
}

// The total is worked out again from the row's current quantity, and both texts are written
// together so that they describe the same line.
void StockInController::setUnitCost(const QString& productId, const QString& text)
{
    if (StockInRow* row = rowFor(productId)) {
        const auto costs = stock_in::fromTypedUnitCost(row->quantity, text.trimmed());
        row->unitCostText = costs.unitCost;
        row->totalCostText = costs.total;
        refreshRow(productId);
    }
}

// The counterpart of setUnitCost: here the typed total leads and the unit cost follows from it.
void StockInController::setTotalCost(const QString& productId, const QString& text)
{
    if (StockInRow* row = rowFor(productId)) {
        const auto costs = stock_in::fromTypedTotal(row->quantity, text.trimmed());
        row->unitCostText = costs.unitCost;
        row->totalCostText = costs.total;
        refreshRow(productId);
    }
}

void StockInController::setSellingPrice(const QString& productId, const QString& text)
{
    if (StockInRow* row = rowFor(productId)) {
        row->sellingPriceText = text.trimmed();
        refreshRow(productId);
    }
}

void StockInController::setBatchNumber(const QString& productId, const QString& text)
{
    if (StockInRow* row = rowFor(productId)) {
        row->batchNumber = text;
        refreshRow(productId);
    }
}

// The text is kept even when it is no readable date; validateLines refuses it at the save, and the
// preview shows it as typed.
void StockInController::setExpiry(const QString& productId, const QString& text)
{
    if (StockInRow* row = rowFor(productId)) {
        row->expiryText = text;
        refreshRow(productId);
    }
}

// Routes an edited grid cell to its setter by the column's key. False means the column cannot be
// edited here; true means only that the key is known, as a setter quietly ignores a product id
// without a row.
bool StockInController::setCell(const QString& productId, const QString& column, const QString& text)
{
    if (column == QLatin1String("addNewQty"))
        setQuantity(productId, text);
    else if (column == QLatin1String("purchaseUnitCost"))
        setUnitCost(productId, text);
    else if (column == QLatin1String("totalPrice"))
        setTotalCost(productId, text);
    else if (column == QLatin1String("newProductPrice"))
        setSellingPrice(productId, text);
    else if (column == QLatin1String("batchNumber"))
        setBatchNumber(productId, text);
    else if (column == QLatin1String("expiryDate"))
        setExpiry(productId, text);
    else
        return false;
    return true;
}

// An id that is not in the loaded list clears the selection and returns false. A supplier from
// outside the list therefore has to come in through takePickedSupplier or be set directly, as a
// demand does.
bool StockInController::selectSupplier(const QString& supplierId)
{
    for (const auto& v : suppliers.value())
        if (v.id == supplierId)
            return takePickedSupplier(v);
    selectedSupplier.set(VendorInfo::empty());
    return false;
}

// The supplier is selected before its phone number is looked at. False thus reports a blank number
// and does not mean that the selection stayed as it was.
bool StockInController::takePickedSupplier(const VendorInfo& supplier)
{
    selectedSupplier.set(supplier);
    if (!supplier.phoneNo.trimmed().isEmpty())
        return true;
    fw::toastError(QStringLiteral("Invalid contact is selected"));
    return false;
}

QCoro::Task<void> StockInController::selectVendor()
{
    if (!m_supplierPicker)
        co_return;
    auto picking = m_supplierPicker(m_business);
    // Members are used after the wait, so it is tied to the controller's life token. A picker
    // closed without a choice leaves the present supplier selected.
    const std::optional<VendorInfo> picked = co_await fw::guarded(lifeToken(), std::move(picking));
    if (!picked)
        co_return;
    takePickedSupplier(*picked);
}

// A field switched off for the product type is not required, even if its rule says so; an enabled
// field without a rule of its own is optional. An empty type asks without any product type, as
// validate() does for the supplier, the invoice number and the notes.
bool StockInController::isRequired(const QString& field, const QString& productType) const
{
    if (!InventoryFieldResolver::isFieldEnabled(m_config, field,
                                                productType.isEmpty() ? std::nullopt : std::optional(productType)))
        return false;
    const InventoryFieldRule* rule = m_config.overrideFor(field);
    return rule && rule->required;
}

// Passes once at least one row has a quantity and every such row may be stocked in. The first
// ineligible row ends the check, so its message comes ahead of anything about the lines' costs or
// dates.
std::optional<QString> StockInController::validateSelection() const
{
    bool any = false;
    for (const auto& row : m_rows)
        if (row.quantity > 0) {
            any = true;
            if (!InventoryEligibility::isAllowedStockInProduct(row.product))
                return StockInRequest::kNotEligible;
        }
    if (!any)
        return QStringLiteral("Please add inventory and then proceed");
    return std::nullopt;
}

// Checks the rows alone. validate() runs the same two steps with the supplier, invoice and notes
// checks between them, so a new rule for lines belongs in validateLines, where both reach it.
std::optional<QString> StockInController::validateItems() const
{
    if (auto refusal = validateSelection())
        return refusal;
    return validateLines();
}

// Returns the first refusal in row order, or nothing when all lines pass. Rows without a quantity
// are skipped, so whatever is typed in them cannot block a save.
std::optional<QString> StockInController::validateLines() const
{
    for (const auto& row : m_rows) {
        if (row.quantity <= 0)
            continue;
        const QString quoted = QStringLiteral("\"%1\".").arg(row.product.productName);
        const QString type = row.product.productType;
        // Typed text that is no plain amount ("nan", "1e3", "-2") is refused, never read as 0.
        if ((!row.unitCostText.isEmpty() && !stock_in::moneyMinorFromText(row.unitCostText))
            || (!row.totalCostText.isEmpty() && !stock_in::moneyMinorFromText(row.totalCostText)))
            return QStringLiteral("Please enter a valid cost for ") + quoted;
        // With the costing pack on, every line offered a cost needs one, whatever the field's rule says.
        const bool costRequired = isRequired(QStringLiteral("purchaseUnitCost"), type)
            || (m_config.fieldPacks.costing
                && InventoryFieldResolver::isFieldEnabled(m_config, QStringLiteral("purchaseUnitCost"),
                                                          type.isEmpty() ? std::nullopt : std::optional(type)));
        // A missing cost counts as 0 here, so a required cost is refused both when it is blank and
        // when it is zero.
        if (costRequired && row.unitCostMinor().value_or(0) <= 0)
            return QStringLiteral("Purchase unit cost is required for ") + quoted;
        // An expiry that cannot be read is refused even where none is required: dropping it
        // would store the stock as if it never expired.
        if (!row.expiryText.trimmed().isEmpty() && !stock_in::expiryFromText(row.expiryText))
            return typed::invalidDateText() + QStringLiteral(" for the expiry of ") + quoted;
        // Unreadable dates have already been refused above, so what fails here is a blank expiry
        // on a product that needs one.
        if (isRequired(QStringLiteral("expiryDate"), type) && !stock_in::expiryFromText(row.expiryText))
            return QStringLiteral("Expiry date is required for ") + quoted;
        if (isRequired(QStringLiteral("batchNumber"), type) && row.batchNumber.trimmed().isEmpty())
            return QStringLiteral("Batch number is required for ") + quoted;
    }
    return std::nullopt;
}

std::optional<QString> StockInController::validate() const
{
    // What is taken in first, then the delivery's supplier and documents, then each line's own
    // cost, expiry and batch.
    if (auto refusal = validateSelection())
        return refusal;
    const VendorInfo& supplier = selectedSupplier.value();
    // Both the id and the name are needed, so a supplier known by only one of them counts as not
    // chosen.
    if (isRequired(QStringLiteral("supplier"), {}) && (supplier.id.isEmpty() || supplier.name.isEmpty()))
        return QStringLiteral("Supplier is required for your inventory profile.");
    if (isRequired(QStringLiteral("invoiceNumber"), {}) && invoiceNumber.text.value().trimmed().isEmpty())
        return QStringLiteral("Invoice number is required for your inventory profile.");
    if (isRequired(QStringLiteral("notes"), {}) && notes.text.value().trimmed().isEmpty())
        return QStringLiteral("Notes are required for your inventory profile.");
    return validateLines();
}

namespace {

// Readable dates are shown in the form "Jan 5, 2025", blank ones stay blank, and anything else is
// shown as typed so that the user can see what will be refused.
QString previewExpiryLabel(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    if (const auto date = stock_in::expiryFromText(text))
        return date_pattern::qt(*date, QStringLiteral("MMM d, yyyy"));
    return text;
}

} // namespace

std::vector<StockInPreviewLine> StockInController::previewLines() const
{
    std::vector<StockInPreviewLine> lines;
    // The loop runs by index because the name and image come from the entry of m_rowMaps at the
    // same position.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (const StockInRow& row = m_rows[i]; row.quantity > 0)
            lines.push_back(
                {m_rowMaps[i].name, row.quantity, row.unitCostMinor(), row.lineTotalMinor(), previewExpiryLabel(row.expiryText),
                 m_rowMaps[i].image});
    return lines;
}

// Gathers what belongs to the delivery as a whole. The demand's id and number are added only while
// a demand is linked; otherwise both keep their default values.
StockInDocument StockInController::document() const
{
    StockInDocument d;
    d.supplier = selectedSupplier.value();
    d.invoiceNumber = invoiceNumber.text.value();
    d.notes = notes.text.value();
    d.receiptImageUrls = QStringList(receiptImageUrls.value().begin(), receiptImageUrls.value().end());
    if (hasLinkedSupplierDemand()) {
        d.supplierDemandId = linkedDemandId.value().trimmed();
        d.supplierDemandNumber = linkedDemandNumber.value().trimmed();
    }
    return d;
}

// Returns true only when the delivery was accepted; every refusal shows a toast and returns false,
// except a second call during a running save, which is silent. isSaving goes up before the first
// wait, which is what stops that second call, and each later way out has to lower it again or no
// further save could start.
QCoro::Task<bool> StockInController::save()
{
    if (isSaving.value())
        co_return false;
    if (!RoleBasedPermissions::canCreate(kMenu, m_business)) {
        fw::toastError(kStockInNotAllowed);
        co_return false;
    }
    if (const auto refusal = validate()) {
        fw::toastError(*refusal);
        co_return false;
    }
    isSaving.set(true);
    QStringList ids;
    for (const auto& row : m_rows)
        if (row.quantity > 0)
            ids << row.product.id;
    // The stock figures are asked for again at the save, for the products being stocked in,
    // instead of relying on those from the page's load.
    auto infoRequest = InventoryReadsApi::inventoryInfo(m_business.id, ids);
    auto infoReply = co_await fw::guarded(lifeToken(), std::move(infoRequest));
    if (infoReply.isFailure()) {
        isSaving.set(false);
        fw::toastError(stockInErrorText(*infoReply.error()));
        co_return false;
    }
    InventoryInfo summaries;
    if (infoReply.data()) {
        const auto& map = infoReply.data()->get();
        if (const auto* m = map.if_contains("InventoryInfo"); m && m->is_object()) {
            jsonio::ReadStatus status;
            // Two shapes are accepted: an object that holds "inventoryInfoDataMap", or that map
            // itself, which is wrapped under the key so that fromMap reads both alike. If neither
            // is there, the summaries stay empty.
            summaries = m->as_object().contains("inventoryInfoDataMap")
                ? InventoryInfo::fromMap(m->as_object(), status)
                : InventoryInfo::fromMap(jsonio::Object{{"inventoryInfoDataMap", *m}}, status);
        }
    }
    const StockInDocument doc = document();
    // A selling price is changed only for a product whose type the profile offers that field to.
    std::vector<StockInRow> priced = m_rows;
    // The change is made in a copy, so the text in the grid stays. Where the field is not offered,
    // the product's own stored price takes the place of the row's text.
    for (StockInRow& row : priced) {
        const QString type = row.product.productType;
        if (!InventoryFieldResolver::isFieldEnabled(m_config, QStringLiteral("sellingPrice"),
                                                    type.isEmpty() ? std::nullopt : std::optional(type)))
            row.sellingPriceText = QString::number(row.product.sellingPrice);
    }
    StockInBody built =
        StockInRequest::buildLines(priced, summaries, doc, m_business.id, m_session, fw::Clock::instance().now().toUTC());
    // A refusal at this point comes before anything is sent, so the user can correct the rows and
    // save again.
    if (built.refusal) {
        isSaving.set(false);
        fw::toastError(*built.refusal);
        co_return false;
    }
    boost::json::object body =
        StockInRequest::body(built.lines, priced, m_wholeProducts, doc, m_business.id, mayChangeSellingPrices());
    // The list and the count built here serve only the debug message below.
    QStringList stocked;
    int productLineCount = 0;
    for (const auto& row : m_rows)
        if (row.quantity > 0) {
            ++productLineCount;
            stocked << row.product.productName + QLatin1Char(':') + QString::number(row.quantity);
        }
    qCDebug(lcBusiness) << "STOCK_IN_PAYLOAD historyLineCount" << built.lines.size() << "productLineCount"
                        << productLineCount << "products" << stocked;
    auto request = InventoryWritesApi::stockIn(jsonio::JsonMap(std::move(body)));
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    isSaving.set(false);
    if (reply.isFailure()) {
        // The same ids go again with the next attempt: a delivery the server did store is
        // skipped there, not stocked twice.
        fw::toastError(stockInErrorText(*reply.error()));
        co_return false;
    }
    const jsonio::Object data = reply.data() ? reply.data()->get() : jsonio::Object();
    // Counts as the back end may write them (a number, a fraction, digits as text); an unreadable
    // written count is taken as not told.
    const int64_t written = jsonio::coerceToInt(jsonio::find(data, "historyWritten"), -1);
    const int64_t skipped = jsonio::coerceToInt(jsonio::find(data, "historySkippedExisting"), 0);
    const int64_t sent = int64_t(built.lines.size());
    // With 3 lines sent, 2 written and 1 skipped as existing add up to 3 and pass; 1 written and 1
    // skipped make 2, and the save is reported as short. A count that was not told is -1, which
    // skips the comparison and lets the successful reply stand.
    if (written >= 0 && written + skipped != sent) {
        const QString message = reply.message() && !reply.message()->isEmpty()
            ? *reply.message()
            : StockInRequest::shortfallMessage(written + skipped, sent);
        fw::toastError(message);
        co_return false;
    }
    // Reached only after every failure has returned. A failed or short save therefore leaves the
    // session unconfirmed and the demand linked for the next attempt; confirming any earlier would
    // break that.
    m_session.confirmed();
    unlinkSupplierDemand();
    saved.set(true);
    // The confirmation runs on its own, so the caller gets its result without waiting for the user
    // to close the dialog.
    fw::spawn(confirmSaved(), QStringLiteral("stockIn.saved"));
    co_return true;
}

// Sets finished only after the success dialog has been answered, or at once when there are no
// dialogs. saved is already true by then, so the two signals mark different moments.
QCoro::Task<void> StockInController::confirmSaved()
{
    if (m_dialogs) {
        // The local copy keeps the dialogs object alive for the whole wait, whatever happens to
        // the member.
        const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
        auto shown = dialogs->success(QString(), kSaved, kContinue);
        co_await fw::guarded(lifeToken(), std::move(shown));
    }
    finished.set(true);
}

QCoro::Task<void> StockInController::openSupplierDemandPicker()
{
    // A demand's lines are matched against the loaded rows, so during a load they would meet an
    // empty or outdated list.
    if (isLoading.value()) {
        fw::toastError(QStringLiteral("Please wait until products are loaded."));
        co_return;
    }
    if (!m_demandChoice)
        co_return;
    auto picked = m_demandChoice->choose(m_business.id);
    std::optional<SupplierDemand> demand = co_await fw::guarded(lifeToken(), std::move(picked));
    if (!demand)
        co_return;
    auto applied = applySupplierDemand(std::move(*demand));
    co_await fw::guarded(lifeToken(), std::move(applied));
}

// Fills the rows from a demand. Only the id of the given demand is used: the demand is fetched
// again, so that its open state and remaining quantities are current. The lines are added up first
// and the rows changed afterwards, so a demand with nothing to receive or nothing that matches
// returns before any quantity is touched.
QCoro::Task<void> StockInController::applySupplierDemand(SupplierDemand demand)
{
    auto request = SupplierDemandApi::getById(demand.id, true);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure() || !reply.data()) {
        fw::toastError(reply.isFailure() ? stockInErrorText(*reply.error()) : QStringLiteral("Supplier demand not found."));
        co_return;
    }
    const SupplierDemand fresh = *reply.data();
    if (!fresh.isOpenForStockIn()) {
        fw::toastError(QStringLiteral("This demand is not open for stock-in."));
        co_return;
    }
    if (fresh.vendorInfo && !fresh.vendorInfo->id.trimmed().isEmpty())
        selectedSupplier.set(*fresh.vendorInfo);
    // The outstanding quantity of each product, lines of one product added up, in line order.
    QStringList order;
    QHash<QString, int64_t> outstanding;
    int unmatched = 0;
    for (const auto& line : fresh.lines) {
        const int64_t remaining = line.remainingQty();
        // A line already received in full is passed over without counting as unmatched, which
        // keeps the two messages below apart.
        if (remaining < 1)
            continue;
        const QString id = demandLineRowId(line.productId.trimmed());
        if (id.isEmpty()) {
            ++unmatched;
            continue;
        }
        // Two lines of 5 and 3 for one product give a single entry in order and an outstanding
        // quantity of 8. The order list is needed because a QHash does not keep the order of
        // insertion.
        if (!outstanding.contains(id))
            order << id;
        outstanding[id] += remaining;
    }
    if (order.isEmpty()) {
        fw::toastError(unmatched == 0 ? QStringLiteral("This demand has no remaining quantities to receive.")
                                      : QStringLiteral("No matching products found for this demand."));
        co_return;
    }
    // Another demand replaces the one linked: what that one filled (and nobody changed since) goes.
    for (auto it = m_demandFilled.cbegin(); it != m_demandFilled.cend(); ++it)
        if (StockInRow* row = rowFor(it.key()); row && row->quantity == it.value() && !outstanding.contains(it.key()))
            row->quantity = 0;
    m_demandFilled.clear();
    for (const QString& id : order) {
        // The row is not tested for null, because demandLineRowId returned the id of a loaded row
        // and nothing is awaited in between. A wait added here would need that test.
        StockInRow* row = rowFor(id);
        row->quantity = std::min(outstanding.value(id), stock_in::kMaxQuantity);
        // The capped quantity is recorded, not the outstanding one, so that the later comparison
        // with the row still recognises an untouched value.
        m_demandFilled.insert(id, row->quantity);
    }
    linkedDemandNumber.set(fresh.demandNumber.trimmed());
    linkedDemandId.set(fresh.id.trimmed());
    // Notes the user has already written are kept; the demand's notes only fill a blank field.
    if (!fresh.notes.trimmed().isEmpty() && notes.text.value().trimmed().isEmpty())
        notes.text.set(fresh.notes.trimmed());
    refreshVisible();
    // The first number counts the filled rows, with lines of one product merged, while the
    // unmatched number below counts lines.
    const QString loaded = QStringLiteral("Loaded %1 products from %2.").arg(order.size()).arg(fresh.demandNumber);
    if (unmatched == 0)
        fw::toastSuccess(loaded);
    else
        fw::toastWarning(loaded + QStringLiteral(" %1 could not be matched.").arg(unmatched));
}

// Finds the row a demand line fills: the row with that very id if there is one, otherwise the
// first size of the product, otherwise an empty id. The caller counts an empty id as unmatched.
QString StockInController::demandLineRowId(const QString& productId) const
{
    if (productId.isEmpty())
        return {};
    if (m_rowIndex.contains(productId))
        return productId;
    // A demand names the product; a product in sizes is stocked by size, and its line fills the
    // first size as loaded.
    const QString prefix = productId + QLatin1Char('_');
    for (const auto& row : m_rows)
        if (row.product.id.startsWith(prefix))
            return row.product.id;
    return {};
}

// Only the link is forgotten; the quantities it brought stay in the rows. As the record of filled
// rows is emptied too, a demand linked later treats those quantities like typed ones and does not
// reset them.
void StockInController::unlinkSupplierDemand()
{
    linkedDemandId.set(QString());
    linkedDemandNumber.set(QString());
    m_demandFilled.clear();
}

QCoro::Task<void> StockInController::captureReceiptImage()
{
    // Refuses early, before the gallery is opened for an image that could not be added.
    if (int(receiptImageUrls.value().size()) >= kMaxReceipts) {
        fw::toastError(QStringLiteral("Images cannot be more than 3"));
        co_return;
    }
    const std::optional<QString> folder = ObjectStoragePaths::inventoryReceiptImages();
    if (!folder)
        co_return;
    auto captured = captureImage(ImageSourceKind::gallery, *folder,
                                 [this](const QString& address) {
                                     // Another capture may have finished meanwhile: the limit holds at the moment it lands.
                                     if (int(receiptImageUrls.value().size()) < kMaxReceipts)
                                         receiptImageUrls.append(address);
                                 },
                                 {});
    co_await fw::guarded(lifeToken(), std::move(captured));
}

// Removes one receipt image from the list once the user has agreed; without dialogs there is no
// way to ask, so nothing is removed.
QCoro::Task<void> StockInController::deleteReceiptImage(int index)
{
    if (!m_dialogs)
        co_return;
    const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
    auto asked = dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this image?"),
                                  QStringLiteral("Yes, Delete"));
    const bool agreed = co_await fw::guarded(lifeToken(), std::move(asked));
    // The list is read after the answer, since it can change while the dialog is open, and the
    // index is checked against its size at that moment.
    auto urls = receiptImageUrls.value();
    if (!agreed || index < 0 || index >= int(urls.size()))
        co_return;
    urls.erase(urls.begin() + index);
    receiptImageUrls.set(std::move(urls));
}

// The calendar of the desktop grid and the phone cards alike (declared in stock_in_expiry_picker.h).
namespace stock_in {

// Both parameters are taken by value: the coroutine keeps its own share of the controller and its
// own id while the dialog is open, so setExpiry can still be called afterwards.
QCoro::Task<> pickExpiry(std::shared_ptr<StockInController> controller, QString productId)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator || !controller)
        co_return;
    const auto& rows = controller->visibleRows.value();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const StockInGridRow& r) { return r.productId == productId; });
    if (row == rows.end())
        co_return;
    // The days are worked out before the wait because row points into visibleRows, which can be
    // replaced while the dialog is open.
    const ExpiryPickerDays days = expiryPickerDays(row->expiry, BusinessDateTime::dateOf(fw::Clock::instance().now()));
    fw::PopupOptions popup;
    popup.name = QStringLiteral("/date-picker");
    // The days are captured by copy, so the factory does not depend on this function's local
    // variables when it is called.
    fw::PageFactory content = [days](const fw::RouteContext& ctx) -> QWidget* {
        return new kit::DatePickerDialog(ctx.dialog(), days.first, days.last, days.initial, days.first,
                                         QStringLiteral("Select expiry date"));
    };
    const fw::TypedRouteResult<QDate> opened = navigator->openDialog<QDate>(std::move(content), std::move(popup));
    const fw::RouteOutcome<QDate> day = co_await opened;
    // Closing the dialog without a day leaves the expiry as it was. setExpiry looks the product up
    // again by id, so a row that has gone in the meantime is simply ignored.
    if (day.hasValue())
        controller->setExpiry(productId, expiryForStorage(*day.value));
}

} // namespace stock_in
