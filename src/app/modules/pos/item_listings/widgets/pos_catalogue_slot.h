// The catalogue as the point-of-sale screen puts it in its catalogue slot: the catalogue body
// wired to the screen's controller (its cart operations, category selection, display mode and
// drag-and-drop) and to the view's paging.
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"

#include <memory>

class PointOfSaleSelectItemsListingWebController;
class PosCatalogueBody;
class QWidget;

namespace pos_catalogue {
// What the catalogue's tiles and rows do on the screen: the controller's cart operations.
Actions actionsOf(const std::shared_ptr<PointOfSaleSelectItemsListingWebController>& controller);
} // namespace pos_catalogue

QWidget* buildPosCatalogueBody(const std::shared_ptr<PointOfSaleSelectItemsListingWebController>& controller,
                               pos_catalogue::Paging paging, QWidget* parent);
