/*
 * Fetches a business's raw materials, hands them with the recipe's earlier ingredients to
 * m_selection, and turns its state into the observable lists the picker draws. Ticks, typed
 * quantities and newly created raw materials go to m_selection first and then through
 * publishSelection, which rebuilds the panel rows. The grid holds pointers into the loaded list,
 * so it is emptied before that list changes. The picker ends through close, with the ingredients
 * on confirm or with none on cancel.
 */
#include "app/base/number_format.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"

#include "app/core/constants/app_enums.h"
#include "app/modules/product_editor/shared/controllers/catalogue_read.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "framework/async.h"

SelectRawMaterialsWebPopupController::SelectRawMaterialsWebPopupController(std::shared_ptr<RawMaterialCatalogue> catalogue,
                                                                           std::vector<CompositeProductInfo> previous,
                                                                           Business businessArg, int index, QString label)
    : previousSelection(std::move(previous)),
      business(std::move(businessArg)),
      selectedIndex(index),
      contextLabel(std::move(label)),
      m_catalogue(std::move(catalogue))
{}

SelectRawMaterialsWebPopupController::~SelectRawMaterialsWebPopupController() = default;

QString SelectRawMaterialsWebPopupController::priceText(int64_t sellingPrice)
{
    // A negative price counts as not set: -1 gives "-", while 0 is a real price and is formatted
    // as an amount.
    return sellingPrice < 0 ? QStringLiteral("-") : number_format::withCurrency(QString::number(sellingPrice));
}

QString SelectRawMaterialsWebPopupController::unitText(const QString& unitCode)
{
    if (unitCode.trimmed().isEmpty())
        return QStringLiteral("-");
    const QString name = AppEnums::getUnitLabel(unitCode);
    return name.isEmpty() ? unitCode : name;
}

QCoro::Task<void> SelectRawMaterialsWebPopupController::loadRawMaterials()
{
    auto reading = product_editor::readCatalogue(
        m_loadGuard, isLoading, [this] { return m_catalogue->availableRawMaterials(business.id); },
        [source = m_catalogue] { return source->lastFailure(); });
    std::optional<std::vector<Product>> loaded = co_await std::move(reading);
    // Without a result the grid, the ticks and hasAnyOffered stay as they were.
    if (!loaded)
        co_return;
    visibleProducts.clear(); // it points into the list that is replaced now
    // Has to be read before the list is moved into m_selection below.
    hasAnyOffered.set(!loaded->empty());
    m_selection.load(std::move(*loaded), previousSelection);
    // Applies the search text that is already typed to the new list, so a reload does not drop the
    // search.
    filterBySearch(m_searchText);
    publishSelection();
}

void SelectRawMaterialsWebPopupController::filterBySearch(const QString& text)
{
    m_searchText = text;
    visibleProducts.set(m_selection.filter(text));
}

void SelectRawMaterialsWebPopupController::filterRightPanelBySearch(const QString& text)
{
    // Trimmed and lower-cased once here, since row names are lower-cased when compared: "  Sugar "
    // matches "Brown sugar", and a query of blanks shows all rows.
    m_rightPanelQuery = text.trimmed().toLower();
    publishSelection();
}

QCoro::Task<void> SelectRawMaterialsWebPopupController::openAddRawMaterial()
{
    if (!quickAdd)
        co_return;
    auto opened = quickAdd(business);
    std::optional<Product> created = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!created || created->id.isEmpty())
        co_return;
    visibleProducts.clear(); // it points into the list that changes now
    m_selection.registerCreated(*created);
    hasAnyOffered.set(true);
    filterBySearch(m_searchText);
    publishSelection();
}

void SelectRawMaterialsWebPopupController::toggleSelection(const QString& id)
{
    m_selection.toggle(id);
    publishSelection();
}

QString SelectRawMaterialsWebPopupController::setQuantity(const QString& id, const QString& typed)
{
    // The kept text can differ from what was typed, so the rows are published after the change and
    // the caller gets the kept text to put back in the box.
    const QString kept = m_selection.setQuantityText(id, typed);
    publishSelection();
    return kept;
}

// Rebuilds the panel rows from m_selection in tick order. The current catalogue entry wins over
// the one held from the recipe, which brings no picture. The panel search hides rows here without
// unticking them, so confirmSelection still takes the hidden ones.
void SelectRawMaterialsWebPopupController::publishSelection()
{
    std::vector<RawIngredientRow> rows;
    for (const QString& id : m_selection.selectedIdsInOrder()) {
        RawIngredientRow row;
        row.id = id;
        row.quantityText = m_selection.quantityText(id);
        row.unpriced = m_selection.isUnpriced(id);
        row.unavailable = m_selection.isUnavailable(id);
        if (const Product* p = m_selection.offered(id)) {
            row.name = p->productName;
            row.imageUrl = p->firstImage();
            row.details = priceText(p->sellingPrice) + QStringLiteral(" · ") + unitText(p->unitCode);
        } else if (const auto held = m_selection.held(id)) {
            row.name = held->productName;
            row.details = priceText(held->sellingPrice) + QStringLiteral(" · ") + unitText(held->unitCode);
        } else {
            continue;
        }
        if (!m_rightPanelQuery.isEmpty() && !row.name.toLower().contains(m_rightPanelQuery))
            continue;
        rows.push_back(std::move(row));
    }
    selectedRows.set(std::move(rows));
    // Raised even when the rows come out equal, for example when a quantity changes on a row the
    // search hides, so observers still see a change.
    selectionRevision.set(selectionRevision.value() + 1);
}

void SelectRawMaterialsWebPopupController::confirmSelection()
{
    auto ingredients = m_selection.confirm();
    // With no result the picker stays open after the toast and the selection is left for the user
    // to complete.
    if (!ingredients) {
        SnackBarHelper::error(QStringLiteral("Please input and then proceed"));
        return;
    }
    if (close)
        close(std::move(*ingredients));
}

void SelectRawMaterialsWebPopupController::cancel()
{
    if (close)
        close(std::nullopt);
}
