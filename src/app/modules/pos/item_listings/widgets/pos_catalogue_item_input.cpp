/*
 * Turns mouse and key events on one catalogue item into the matching action, either a press of its
 * quantity control or a plain tap. The caller supplies the row, the hit area and a callback that
 * lays out the control, so nothing here depends on which view sent the event. A false result means
 * the event was not used and the view may handle it itself.
 */
#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_input.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>

namespace pos_quantity {

bool releaseOnItem(QEvent* event, const PosCatalogueRowPtr& row, const QRectF& area, const pos_catalogue::Actions& actions,
                   const std::function<ControlAt()>& controlOf)
{
    // The second of two quick taps reaches the view as a double click and leaves no release of its
    // own to the item: on the quantity control it is a tap like the first.
    const bool second = event->type() == QEvent::MouseButtonDblClick;
    if (event->type() != QEvent::MouseButtonRelease && !second)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !row || !area.contains(mouse->position()))
        return false;
    // The control is laid out only after the button, row and area checks, because the callback may
    // dereference the row.
    const auto [control, parts] = controlOf();
    const bool onControl = press(actions, row, control, hit(control, parts, mouse->position()));
    if (!onControl && !second && actions.itemClick)
        actions.itemClick(row);
    // A double click beside the control is left unused: the release of its first click has already
    // tapped the item, and a second tap would repeat it.
    return onControl || !second;
}

bool keyOnItem(QAbstractItemView& view, QKeyEvent* event, const QModelIndex& fallback, const PosCatalogueRowPtr& row,
               const PointOfSaleSelectItemsListingBaseController& controller, const pos_catalogue::Actions& actions,
               EnterKey enter)
{
    const int key = event->key();
    const bool enterKey = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool taps = enter == EnterKey::taps && (enterKey || key == Qt::Key_Space);
    // "=" counts as plus because many keyboards have "+" as its shifted form.
    const bool plus = key == Qt::Key_Plus || key == Qt::Key_Equal || (enter == EnterKey::adds && enterKey);
    const bool minus = key == Qt::Key_Minus;
    if (!row || !(plus || minus || taps))
        return false;
    // The fallback becomes current before the action runs, so the next key works on the same item.
    if (!view.currentIndex().isValid())
        view.setCurrentIndex(fallback);
    if (taps) {
        if (actions.itemClick)
            actions.itemClick(row);
    } else {
        const pos_catalogue::QuantityControl control = pos_catalogue::quantityControlFor(controller, *row);
        if (plus)
            pos_catalogue::pressPlus(actions, row, control);
        else
            pos_catalogue::pressMinus(actions, control);
    }
    event->accept();
    return true;
}

void focusFirstByKeyboard(QAbstractItemView& view, QFocusEvent* event, int column)
{
    // Focus from a mouse click is not in the list, so clicking into the view does not make the
    // first item current.
    const bool keyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason || event->reason() == Qt::OtherFocusReason;
    if (keyboard && !view.currentIndex().isValid() && view.model() && view.model()->rowCount() > 0)
        view.setCurrentIndex(view.model()->index(0, column));
    view.viewport()->update();
}

} // namespace pos_quantity
