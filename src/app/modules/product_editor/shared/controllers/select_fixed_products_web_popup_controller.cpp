/*
 * Runs the two-panel picker of a deal's fixed items: the catalogue on the left, the chosen lines
 * on the right. loadProducts() filters and sorts the catalogue, builds the tabs and restores the
 * earlier selection. Later actions change m_selection and must end in publishSelection(), which
 * rebuilds the rows the right panel shows. The left panel is refreshed apart from that, by
 * applyFilter(), and its products point into m_catalogue. Confirming hands over the selection
 * itself, not the visible rows.
 */
#include "app/modules/product_editor/shared/controllers/select_fixed_products_web_popup_controller.h"

#include "app/modules/base/controller_dialogs.h"

#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/product_editor/shared/controllers/catalogue_read.h"
#include "framework/async.h"
#include "framework/log.h"

#include <algorithm>
#include <stdexcept>

namespace {
const QString kFixedItemsSelectFirst = QStringLiteral("Please select product and then proceed");
} // namespace

SelectFixedProductsWebPopupController::SelectFixedProductsWebPopupController(std::shared_ptr<OptionGroupCatalogue> catalogue,
                                                                             QString currentProductIdArg,
                                                                             std::vector<Product> previous, Business businessArg,
                                                                             Configure configure,
                                                                             std::shared_ptr<ControllerDialogs> dialogs)
    : currentProductId(std::move(currentProductIdArg)),
      previousSelection(std::move(previous)),
      business(std::move(businessArg)),
      m_catalogueSource(std::move(catalogue)),
      m_configure(std::move(configure)),
      m_dialogs(std::move(dialogs))
{
    // openConfigPopup() calls this without a check, so a missing one is refused at construction.
    // The dialogs may be null; a line is then removed without asking.
    if (!m_configure)
        throw std::invalid_argument("the fixed-items picker needs the configuration dialog");
}

SelectFixedProductsWebPopupController::~SelectFixedProductsWebPopupController() = default;

QCoro::Task<void> SelectFixedProductsWebPopupController::loadProducts()
{
    // A failed read leaves the catalogue and the lines as they were; the form's items are not touched.
    // The back end's own words say why.
    auto reading = product_editor::readCatalogue(
        m_loadGuard, isLoading, [this] { return m_catalogueSource->products(business.id); },
        [source = m_catalogueSource] { return source->lastFailure(); });
    std::optional<std::vector<Product>> loaded = co_await std::move(reading);
    if (!loaded)
        co_return;
    std::vector<Product> offered;
    offered.reserve(loaded->size());
    for (Product& p : *loaded) {
        // Reservation deals are left out in every case, while a product holding fixed items is let
        // in when offerDeals is set.
        if (p.isReservationDeal || (!offerDeals && !p.fixedItems.empty()))
            continue;
        // The deal being edited cannot contain itself. A new product has no id yet, and then there
        // is nothing to exclude.
        if (!currentProductId.isEmpty() && p.id == currentProductId)
            continue;
        offered.push_back(std::move(p));
    }
    std::stable_sort(offered.begin(), offered.end(),
                     [](const Product& a, const Product& b) { return a.createdDate > b.createdDate; });
    visibleProducts.clear(); // it points into the catalogue that is replaced now
    m_catalogue.build(std::move(offered));
    // Lines look up their catalogue product here by id, for their picture and for editing, so it
    // is replaced together with the catalogue.
    m_selection.productsById = m_catalogue.byId();
    std::vector<SubCategory> tabs = m_catalogue.categories();
    // The tabs are sorted before "All" is put in front; sorting afterwards would move it in among
    // the names.
    std::sort(tabs.begin(), tabs.end(),
              [](const SubCategory& a, const SubCategory& b) { return a.name.toLower() < b.name.toLower(); });
    SubCategory all;
    all.id = FixedItemsCatalogue::kAll;
    all.name = QStringLiteral("All");
    tabs.insert(tabs.begin(), all);
    categories.set(std::move(tabs));
    // Returns to "All" and fills visibleProducts again from the new catalogue. The search text is
    // kept, so it still narrows the list.
    onCategoryClick(0);
    m_selection.restorePreviousSelection(previousSelection);
    publishSelection();
}

void SelectFixedProductsWebPopupController::refreshProducts()
{
    // A refresh during a running read is ignored.
    if (isLoading.value())
        return;
    fw::spawn(loadProducts(), QStringLiteral("fixedItems.refresh"));
}

void SelectFixedProductsWebPopupController::onCategoryClick(int index)
{
    // An index outside the tabs falls back to 0: with four tabs, both -1 and 4 select "All". The
    // sign is tested before the cast, which would turn a negative index into a huge one.
    selectedCategoryIndex.set(index >= 0 && size_t(index) < categories.size() ? index : 0);
    applyFilter();
}

void SelectFixedProductsWebPopupController::filterBySearch(const QString& text)
{
    m_searchText = text;
    applyFilter();
}

void SelectFixedProductsWebPopupController::applyFilter()
{
    const int index = selectedCategoryIndex.value();
    // Before the first load there are no tabs, so even index 0 is out of range and the "All" id is
    // used.
    const QString tab =
        index >= 0 && size_t(index) < categories.size() ? categories.at(size_t(index)).id : FixedItemsCatalogue::kAll;
    visibleProducts.set(m_catalogue.filter(tab, m_searchText));
}

void SelectFixedProductsWebPopupController::filterRightPanelBySearch(const QString& text)
{
    // This query hides rows only. Hidden lines stay selected and are still part of what
    // confirmSelection() returns.
    m_rightPanelQuery = text.trimmed().toLower();
    publishSelection();
}

bool SelectFixedProductsWebPopupController::hasOptionsOrVariations(const Product& product)
{
    return !product.variations.combinedVariants.empty() || !product.optionGroups.empty();
}

// One product can stand in several lines, one per configuration. Lines of 2 and 3 for the same
// product give 5 on its left-panel card.
int64_t SelectFixedProductsWebPopupController::getLeftPanelCartCount(const Product& product) const
{
    int64_t count = 0;
    for (const Product& line : m_selection.selectedItems)
        if (line.id == product.id)
            count += FixedItemsSelection::getItemQuantity(line);
    return count;
}

QString SelectFixedProductsWebPopupController::getDisplayName(const Product& line) const
{
    if (line.variations.combinedVariants.empty())
        return line.productName;
    const CombinedVariant& v = line.variations.combinedVariants.front();
    // The combined title is preferred and the display name stands in when it is blank. Product
    // "Tea" with variant "Large" reads "Tea - Large"; if both are blank, the product name stands
    // alone.
    const QString variant = (v.combinedTitle.trimmed().isEmpty() ? v.displayName : v.combinedTitle).trimmed();
    return variant.isEmpty() ? line.productName : line.productName + QStringLiteral(" - ") + variant;
}

QString SelectFixedProductsWebPopupController::selectedOptionsSummary(const Product& line) const
{
    QStringList parts;
    for (const OptionGroup& g : line.selectedOptionGroups)
        for (const OptionItem& o : g.options)
            if (o.isSelected)
                parts << QStringLiteral("%1 x %2").arg(o.quantity > 0 ? o.quantity : 1).arg(o.displayTitle());
    return parts.join(QStringLiteral(", "));
}

QString SelectFixedProductsWebPopupController::imageUrlForCartItem(const Product& line) const
{
    // The catalogue's picture wins over the one saved in the line, which is used when the product
    // is no longer offered or has no picture.
    const auto it = m_selection.productsById.constFind(line.id);
    if (it != m_selection.productsById.cend() && !it->firstImage().isEmpty())
        return it->firstImage();
    return line.firstImage();
}

QCoro::Task<void> SelectFixedProductsWebPopupController::onLeftProductPlus(Product product)
{
    // A product with variants or option groups needs a choice first, so its plus opens the
    // configuration dialog; other products are counted up directly.
    if (hasOptionsOrVariations(product)) {
        auto opening = openConfigPopup(std::move(product), {}, std::nullopt);
        co_await fw::guarded(lifeToken(), std::move(opening));
        co_return;
    }
    m_selection.incrementSimpleItem(product);
    publishSelection();
}

QCoro::Task<void> SelectFixedProductsWebPopupController::openConfigPopup(Product product, QString editingKey,
                                                                         std::optional<Product> existing)
{
    // A new item starts at 1 and an edited line at its present quantity. This is read before
    // `existing` is moved into the dialog call.
    const int64_t quantity = existing ? FixedItemsSelection::getItemQuantity(*existing) : 1;
    auto asked = m_configure(std::move(product), std::move(existing), quantity);
    std::optional<Product> configured = co_await fw::guarded(lifeToken(), std::move(asked));
    // Leaving the dialog without a result changes nothing.
    if (!configured)
        co_return;
    // The flag is up while the lines are republished, so an observer of selectedLines can tell
    // this change from others.
    isApplyingConfiguration.set(true);
    m_selection.applyConfiguration(std::move(*configured), editingKey);
    publishSelection();
    isApplyingConfiguration.set(false);
}

QCoro::Task<void> SelectFixedProductsWebPopupController::onEditSelectedItem(QString key)
{
    const auto line = m_selection.selectedItems.constFind(key);
    if (line == m_selection.selectedItems.cend())
        co_return;
    const auto source = m_selection.productsById.constFind(line->id);
    // A restored line may belong to a product the catalogue no longer offers. It cannot be
    // configured again, but its quantity can still change and it can be removed.
    if (source == m_selection.productsById.cend()) {
        SnackBarHelper::error(QStringLiteral("Product no longer available."));
        co_return;
    }
    // The product, key and line are passed as copies, so the iterators are not needed once the
    // dialog is open and the selection may change meanwhile.
    auto opening = openConfigPopup(*source, key, *line);
    co_await fw::guarded(lifeToken(), std::move(opening));
}

void SelectFixedProductsWebPopupController::incrementSelectedItem(const QString& key)
{
    auto it = m_selection.selectedItems.find(key);
    if (it == m_selection.selectedItems.end())
        return;
    FixedItemsSelection::setItemQuantity(*it, FixedItemsSelection::getItemQuantity(*it) + 1);
    publishSelection();
}

QCoro::Task<void> SelectFixedProductsWebPopupController::decrementSelectedItem(QString key)
{
    auto it = m_selection.selectedItems.find(key);
    if (it == m_selection.selectedItems.end())
        co_return;
    const int64_t quantity = FixedItemsSelection::getItemQuantity(*it);
    // A quantity of 3 drops to 2 at once. At 1 the line is not set to 0; its removal is put to the
    // user instead.
    if (quantity > 1) {
        FixedItemsSelection::setItemQuantity(*it, quantity - 1);
        publishSelection();
        co_return;
    }
    auto asking = confirmRemoveSelectedItem(key);
    co_await fw::guarded(lifeToken(), std::move(asking));
}

QCoro::Task<void> SelectFixedProductsWebPopupController::confirmRemoveSelectedItem(QString key)
{
    if (!m_dialogs) {
        removeSelectedItem(key);
        co_return;
    }
    // The local copy keeps the dialogs alive while the question is open.
    const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
    auto asked = dialogs->confirm(QStringLiteral("Confirmation"),
                                  QStringLiteral("Are you sure you want to remove this fixed item from the list?"),
                                  QStringLiteral("Yes, Delete"));
    const bool yes = co_await fw::guarded(lifeToken(), std::move(asked));
    if (yes)
        removeSelectedItem(key);
}

void SelectFixedProductsWebPopupController::removeSelectedItem(const QString& key)
{
    // The line and its place in the order are dropped together, since selectedKeys gives the order
    // and selectedItems the content.
    m_selection.selectedItems.remove(key);
    m_selection.selectedKeys.removeAll(key);
    publishSelection();
}

void SelectFixedProductsWebPopupController::publishSelection()
{
    std::vector<FixedItemLineRow> rows;
    // Rows follow selectedKeys because a hash has no order of its own. A key without a line is
    // skipped.
    for (const QString& key : m_selection.selectedKeys) {
        const auto it = m_selection.selectedItems.constFind(key);
        if (it == m_selection.selectedItems.cend())
            continue;
        FixedItemLineRow row{key, getDisplayName(*it), selectedOptionsSummary(*it), imageUrlForCartItem(*it),
                             FixedItemsSelection::getItemQuantity(*it)};
        if (!m_rightPanelQuery.isEmpty() && !row.title.toLower().contains(m_rightPanelQuery))
            continue;
        rows.push_back(std::move(row));
    }
    selectedLines.set(std::move(rows));
    // The number grows with every publish, even when the right-panel search hides the changed line
    // and the visible rows stay equal.
    selectionRevision.set(selectionRevision.value() + 1);
}

void SelectFixedProductsWebPopupController::confirmSelection()
{
    std::vector<Product> result = m_selection.selectionResult();
    // With nothing selected the picker stays open and shows the message, so the receiver is not
    // handed an empty list from here.
    if (result.empty()) {
        SnackBarHelper::error(kFixedItemsSelectFirst);
        return;
    }
    if (close)
        close(std::move(result));
}

void SelectFixedProductsWebPopupController::cancel()
{
    if (close)
        close(std::nullopt);
}
