/*
 * Keeps one observable switch that gates drops, and turns an accepted drop into a single-product
 * row handed to the catalogue's addToCart.
 */
#include "app/modules/pos/shared/controllers/pos_catalog_drag_drop.h"

#include "app/core/utils/pos_display_preferences.h"
#include "framework/async.h"

QString posCatalogDragLabelFor(const PosCatalogueRowPtr& item)
{
    if (!item || item->products().empty())
        return QStringLiteral("Product");
    const Product& product = item->front();
    // Trimmed before the empty check, so a catalogue name of only blanks falls through to the
    // product name.
    QString label = product.baseCatalogProductName.trimmed();
    if (label.isEmpty())
        label = product.productName.trimmed();
    return label.isEmpty() ? QStringLiteral("Product") : label;
}

// Only a reference is kept, so the catalogue must outlive this object.
PosCatalogDragDrop::PosCatalogDragDrop(PointOfSaleSelectItemsListingBaseController& catalogue) : m_catalogue(catalogue) {}

PosCatalogDragDrop::~PosCatalogDragDrop() = default;

void PosCatalogDragDrop::loadPreference()
{
    // Set directly, not through setDragDropEnabled, so loading the choice doesn't write it back.
    dragDropEnabled.set(PosDragDropPreference::loadForCurrentUser());
}

void PosCatalogDragDrop::setDragDropEnabled(bool enabled)
{
    if (enabled == dragDropEnabled.value())
        return;
    dragDropEnabled.set(enabled);
    // Not awaited: a failed write leaves the previous choice stored, and the switch still shows.
    fw::spawn(PosDragDropPreference::saveForCurrentUser(enabled), QStringLiteral("pos.dragDrop.save"));
}

bool PosCatalogDragDrop::dropOnOrderPanel(const PosCatalogDragPayload& payload)
{
    // The switch is checked here alone: handleProductDrop called directly works even while it is
    // off.
    return acceptsDrop() && handleProductDrop(payload.item);
}

bool PosCatalogDragDrop::handleProductDrop(const PosCatalogueRowPtr& item)
{
    if (!item || item->products().empty())
        return false;
    const Product resolved = m_catalogue.resolveProductForCartOps(item->front());
    // A tile grouping three products adds just its first, as a row that is not a list.
    return m_catalogue.addToCart(std::make_shared<const PosCatalogueRow>(std::vector<Product>{resolved}, false));
}
