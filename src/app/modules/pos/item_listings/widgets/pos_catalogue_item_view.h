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

protected:
    PosCatalogueItemView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCataloguePageProxy* page,
                         pos_catalogue::Actions actions, QWidget* parent);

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
    struct ItemKeys {
        int column;
        pos_quantity::EnterKey enter;
    };
    std::optional<ItemKeys> m_itemKeys;
};
