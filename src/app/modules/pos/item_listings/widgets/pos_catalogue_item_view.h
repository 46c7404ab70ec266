// What the catalogue's three views (the grid's tiles, the phone's cards, the table's rows) stand
// on: the listing's controller, the page of rows they show and what a tap on an item asks for,
// and the look of a view whose items a delegate paints: no selection, no editors, no frame and
// no sideways bar.
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_input.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"

#include <memory>
#include <optional>

class PointOfSaleSelectItemsListingBaseController;
class PosCataloguePageProxy;
class QModelIndex;

template <class View>
class PosCatalogueItemView : public View {
public:
    // The catalogue row of an item of the page (null outside it).
    PosCatalogueRowPtr rowOf(const QModelIndex& index) const;
    // Where a row's quantity control stands in `cell` (viewport coordinates) and what it shows.
    pos_quantity::ControlAt quantityControlIn(const PosCatalogueRow& row, const QRect& cell) const;
    // The phone's catalogue offers its add button as a circle on the card colour.
    void setRoundAddButton(bool round) { m_roundAdd = round; }

protected:
    // `placeQuantity` places an item's quantity control in its cell.
    PosCatalogueItemView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCataloguePageProxy* page,
                         pos_catalogue::Actions actions, pos_quantity::PlaceOf placeQuantity, QWidget* parent);

    // A left-button release on the item at `index` of `cell`, inside `area`: the press of its
    // quantity control's part under the pointer, else the tap on the item (pos_quantity::releaseOnItem).
    bool releaseOnItem(QEvent* event, const QModelIndex& index, const QRect& cell, const QRectF& area) const;

    // Gives the view the keys on its items (pos_quantity::keyOnItem): Enter does `enter`, and
    // the first item in `column` is the one they work on when none is current. A view not given
    // them keeps the plain view's keys.
    void takeItemKeys(int column, pos_quantity::EnterKey enter);
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> m_controller;
    PosCataloguePageProxy* m_page;
    pos_catalogue::Actions m_actions;

private:
    pos_quantity::PlaceOf m_placeQuantity;
    struct ItemKeys {
        int column;
        pos_quantity::EnterKey enter;
    };
    std::optional<ItemKeys> m_itemKeys;
    bool m_roundAdd = false;
};
