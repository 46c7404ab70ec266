// The catalogue in grid form: one page of tiles painted by a delegate over the catalogue's tile
// model (no widget per product), the pagination bar under it, the shimmering placeholder while the
// catalogue loads and the empty view when nothing is listed. Each tile shows the product's picture
// (loaded lazily through the shared image cache), its type and stock pills, name, price or
// booking chip, and its quantity control in the bottom-right corner.
//
// Keyboard: the arrows move between tiles, Enter taps the current tile, "+" adds a unit (or
// opens the choices of a product that needs them) and "-" takes one off.
//
// Object names: "posProductGrid" (the tile view), "posGridPlaceholder", "posGridEmpty",
// "posGridPagination".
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
class PosCatalogDragDrop;
class PosCatalogDraggable;
class RowImagePainter;
class QStackedLayout;
namespace grid {
class QdPaginationBar;
}

// The tile view: one page of tiles laid out in the catalogue's column rule.
class PosCatalogueGridView final : public PosCatalogueItemView<QListView> {
public:
    PosCatalogueGridView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCataloguePageProxy* page,
                         pos_catalogue::Actions actions, QWidget* parent = nullptr);
    ~PosCatalogueGridView() override;

    int columns() const { return m_columns; }
    void setDraggable(PosCatalogDraggable* draggable) { m_draggable = draggable; }
    const PosCatalogDraggable* draggable() const { return m_draggable; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Delegate;
    void relayoutTiles();

    Delegate* m_delegate = nullptr;
    PosCatalogDraggable* m_draggable = nullptr;
    int m_columns = 0;
};

class PosCatalogueGrid final : public QWidget {
public:
    PosCatalogueGrid(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCatalogueTileModel* tiles,
                     pos_catalogue::Paging paging, pos_catalogue::Actions actions, PosCatalogDragDrop* dragDrop = nullptr,
                     QWidget* parent = nullptr);
    ~PosCatalogueGrid() override;

    PosCatalogueGridView* view() const { return m_view; }
    grid::QdPaginationBar* pagination() const { return m_paged.pager(); }

private:
    PosPagedCatalogue m_paged;
    PosCatalogueGridView* m_view = nullptr;
};

// The grid's loading placeholder: 12 shimmering tiles in the grid's own columns and aspect ratio.
class PosGridShimmer final : public QWidget {
public:
    explicit PosGridShimmer(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
