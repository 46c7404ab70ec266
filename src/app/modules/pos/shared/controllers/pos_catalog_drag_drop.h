// Dragging products from the point-of-sale catalogue onto the order panel: the switch that
// turns it on (remembered per user on this device), the payload of one drag, its label, and what
// a drop does. A drop goes through the catalogue's own tap path, so the time-deal and stock
// checks apply to a dropped product exactly as to a tapped one.
#pragma once

#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

// One drag: the catalogue entry under the pointer, a product or a tile grouping several.
struct PosCatalogDragPayload {
    PosCatalogueRowPtr item;
};

// The drag's label: the first product's catalogue name, else its product name, else "Product".
QString posCatalogDragLabelFor(const PosCatalogueRowPtr& item);

class PosCatalogDragDrop {
public:
    explicit PosCatalogDragDrop(PointOfSaleSelectItemsListingBaseController& catalogue);
    ~PosCatalogDragDrop();
    PosCatalogDragDrop(const PosCatalogDragDrop&) = delete;
    PosCatalogDragDrop& operator=(const PosCatalogDragDrop&) = delete;

    fw::Rx<bool> dragDropEnabled{false};

    // Reads the signed-in user's choice (off without a user).
    void loadPreference();
    // A change is stored in the background; an equal value does nothing.
    void setDragDropEnabled(bool enabled);

    // Whether a drag arriving now is taken: only while drag-and-drop is on.
    bool acceptsDrop() const { return dragDropEnabled.value(); }
    // A drop on the order panel; nothing is taken once drag-and-drop was switched off, even for a
    // drag that started before. True when a unit was added to the sale.
    bool dropOnOrderPanel(const PosCatalogDragPayload& payload);
    // What the plus button of the entry's first product does, with that product resolved to the
    // sale's own line.
    bool handleProductDrop(const PosCatalogueRowPtr& item);

private:
    PointOfSaleSelectItemsListingBaseController& m_catalogue;
};
