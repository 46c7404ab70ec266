// The phone catalogue in list form: one page of product cards painted by a delegate over the
// catalogue's tile model (no widget per product), each a bordered row with the picture and its
// stock pill, the type pill, the name, the code, the price (or "Book Now") and the quantity
// control at its right end; the shimmering placeholder while the catalogue loads, the empty view
// when nothing is listed, and the pagination bar under it.
//
// Object names: "posMobProductList" (the list), "posMobListPlaceholder", "posMobListEmpty",
// "posMobListPagination".
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_view.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"
#include "app/modules/pos/item_listings/widgets/pos_paged_catalogue.h"
#include "app/modules/pos/item_listings/widgets/pos_quantity_control.h"
#include "framework/subscription.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QWidget>

#include <memory>

class PointOfSaleSelectItemsListingBaseController;
class PosCatalogueTileModel;
class PosCataloguePageProxy;
class QStackedLayout;
namespace grid {
class QdPaginationBar;
}

namespace pos_mob_list {
// Design height of one card and the gap under it.
constexpr qreal kCardHeight = 72;
constexpr qreal kCardGap = 10;
} // namespace pos_mob_list

class PosMobCatalogueListView final : public PosCatalogueItemView<QListView> {
public:
    PosMobCatalogueListView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCataloguePageProxy* page,
                            pos_catalogue::Actions actions, QWidget* parent = nullptr);
    ~PosMobCatalogueListView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Delegate;

    Delegate* m_delegate = nullptr;
};

class PosMobCatalogueList final : public QWidget {
public:
    PosMobCatalogueList(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCatalogueTileModel* tiles,
                        pos_catalogue::Paging paging, pos_catalogue::Actions actions, QWidget* parent = nullptr);
    ~PosMobCatalogueList() override;

    PosMobCatalogueListView* view() const { return m_view; }
    grid::QdPaginationBar* pagination() const { return m_paged.pager(); }

private:
    PosPagedCatalogue m_paged;
    PosMobCatalogueListView* m_view = nullptr;
};
