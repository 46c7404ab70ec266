#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_view.h"

#include "app/modules/pos/item_listings/widgets/pos_catalogue_page_proxy.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QTableView>

template <class View>
PosCatalogueItemView<View>::PosCatalogueItemView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                                 PosCataloguePageProxy* page, pos_catalogue::Actions actions, QWidget* parent)
    : View(parent),
      m_controller(std::move(controller)),
      m_page(page),
      m_actions(std::move(actions))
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

template class PosCatalogueItemView<QListView>;
template class PosCatalogueItemView<QTableView>;
