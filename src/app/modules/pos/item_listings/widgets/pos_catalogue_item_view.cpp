/*
 * Ties a Qt item view to the catalogue: an index is resolved to its row through the page proxy,
 * the row's quantity control is built from the controller, and events go on to the shared
 * pos_quantity functions. Item keys are off until takeItemKeys is called, and keys those functions
 * do not use still reach the base view.
 */
#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_view.h"

#include "app/modules/pos/item_listings/widgets/pos_catalogue_page_proxy.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QTableView>

template <class View>
PosCatalogueItemView<View>::PosCatalogueItemView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                                 PosCataloguePageProxy* page, pos_catalogue::Actions actions,
                                                 pos_quantity::PlaceOf placeQuantity, QWidget* parent)
    : View(parent),
      m_controller(std::move(controller)),
      m_page(page),
      m_actions(std::move(actions)),
      m_placeQuantity(placeQuantity)
{
    this->setSelectionMode(QAbstractItemView::NoSelection);
    this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    this->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    this->setFrameShape(QFrame::NoFrame);
}

template <class View>
PosCatalogueRowPtr PosCatalogueItemView<View>::rowOf(const QModelIndex& index) const
{
    return m_page->rowOf(index);
}

template <class View>
pos_quantity::ControlAt PosCatalogueItemView<View>::quantityControlIn(const PosCatalogueRow& row, const QRect& cell) const
{
    // Built afresh on each call, so a press is judged by the quantity of that moment and not by an
    // earlier painting.
    pos_catalogue::QuantityControl control = pos_catalogue::quantityControlFor(*m_controller, row);
    const pos_quantity::Place place = m_placeQuantity(cell);
    const pos_quantity::Parts parts = pos_quantity::layout(control, place.area, place.alignment, m_roundAdd);
    // The layout reads the control, so it must be done before the control is moved into the
    // result.
    return {std::move(control), parts};
}

template <class View>
bool PosCatalogueItemView<View>::releaseOnItem(QEvent* event, const QModelIndex& index, const QRect& cell,
                                               const QRectF& area) const
{
    const PosCatalogueRowPtr row = rowOf(index);
    // The lambda dereferences the row unchecked; this holds because pos_quantity::releaseOnItem
    // turns a null row away before calling it.
    return pos_quantity::releaseOnItem(event, row, area, m_actions, [&] { return quantityControlIn(*row, cell); });
}

template <class View>
void PosCatalogueItemView<View>::takeItemKeys(int column, pos_quantity::EnterKey enter)
{
    m_itemKeys = ItemKeys{column, enter};
}

template <class View>
void PosCatalogueItemView<View>::keyPressEvent(QKeyEvent* event)
{
    if (m_itemKeys) {
        // On an empty page this index is invalid, its row is null and keyOnItem returns false, so
        // the key falls through to the base view.
        const QModelIndex current =
            this->currentIndex().isValid() ? this->currentIndex() : this->model()->index(0, m_itemKeys->column);
        if (pos_quantity::keyOnItem(*this, event, current, rowOf(current), *m_controller, m_actions, m_itemKeys->enter))
            return;
    }
    View::keyPressEvent(event);
}

template <class View>
void PosCatalogueItemView<View>::focusInEvent(QFocusEvent* event)
{
    View::focusInEvent(event);
    // A new page leaves no item current: the keyboard's arrival picks the first one's quantity.
    if (m_itemKeys)
        pos_quantity::focusFirstByKeyboard(*this, event, m_itemKeys->column);
}

// The member functions are defined in this source file, so a view on another Qt base needs its own
// instantiation here or it will not link.
template class PosCatalogueItemView<QListView>;
template class PosCatalogueItemView<QTableView>;
