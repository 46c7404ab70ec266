// How the catalogue's views (the grid's tiles, the phone's cards, the table's rows) answer the
// mouse and the keyboard on an item: one rule for the three, so a tile, a card and a row take a
// click, a "+" and a "-" alike.
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_quantity_control.h"

#include <functional>
#include <utility>

class PointOfSaleSelectItemsListingBaseController;
class QAbstractItemView;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QModelIndex;
class QRect;

namespace pos_quantity {

using ControlAt = std::pair<pos_catalogue::QuantityControl, Parts>;

// The part of an item's cell its quantity control is laid out in, and where in that part (see
// layout); each view places it by a rule of its own.
struct Place {
    QRectF area;
    Qt::Alignment alignment;
};
using PlaceOf = Place (*)(const QRect& cell);

// A left-button release on `row`'s item inside `area`: the press of the quantity control's part
// under the pointer (`controlOf` places the control), else the tap on the item. False for any
// other event, for no row and outside `area`.
bool releaseOnItem(QEvent* event, const PosCatalogueRowPtr& row, const QRectF& area, const pos_catalogue::Actions& actions,
                   const std::function<ControlAt()>& controlOf);

// What Enter (and Return) does on an item: tap it (the grid, where Space taps too) or add a unit
// as "+" does (the table, whose quantity cell is the row's only control).
enum class EnterKey { taps, adds };

// The keys on the view's current item, else on `fallback`, which becomes current: "+" (or "=")
// adds a unit or opens the choices of a product that needs them, "-" takes one off. True when
// the key was one of these and the event is accepted.
bool keyOnItem(QAbstractItemView& view, QKeyEvent* event, const QModelIndex& fallback, const PosCatalogueRowPtr& row,
               const PointOfSaleSelectItemsListingBaseController& controller, const pos_catalogue::Actions& actions,
               EnterKey enter);

// Reached by the keyboard, a view rings the item its keys work on at once: the first one (in
// `column`) when none is current.
void focusFirstByKeyboard(QAbstractItemView& view, QFocusEvent* event, int column);

} // namespace pos_quantity
