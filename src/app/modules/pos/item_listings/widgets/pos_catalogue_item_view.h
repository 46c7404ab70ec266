// What the catalogue's three views (the grid's tiles, the phone's cards, the table's rows) stand
// on: the listing's controller, the page of rows they show and what a tap on an item asks for,
// and the look of a view whose items a delegate paints: no selection, no editors, no frame and
// no sideways bar.
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"

#include <memory>

class PointOfSaleSelectItemsListingBaseController;
class PosCataloguePageProxy;
class QModelIndex;

template <class View>
class PosCatalogueItemView : public View {
public:
    // The catalogue row of an item of the page (null outside it).
    PosCatalogueRowPtr rowOf(const QModelIndex& index) const;

protected:
    PosCatalogueItemView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCataloguePageProxy* page,
                         pos_catalogue::Actions actions, QWidget* parent);

    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> m_controller;
    PosCataloguePageProxy* m_page;
    pos_catalogue::Actions m_actions;
};
