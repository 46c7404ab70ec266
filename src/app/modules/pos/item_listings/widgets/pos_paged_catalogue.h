// The page of the catalogue a list form shows (the grid's tiles, the phone's cards): the page proxy
// over the controller's tile model, and the frame that stacks the view, its loading stand-in and its
// empty view over the pager, kept in step with the listing, the loading state and the paging.
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_catalogue_paint.h"
#include "framework/subscription.h"

#include <memory>

class PointOfSaleSelectItemsListingBaseController;
class PosCataloguePageProxy;
class PosCatalogueTileModel;
class QAbstractItemView;

class PosPagedCatalogue {
public:
    // The page proxy is made at once (a child of `host`), so the view can be made over it.
    PosPagedCatalogue(QWidget* host, std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                      PosCatalogueTileModel* tiles, pos_catalogue::Paging paging);
    // The bindings hold this object's address.
    PosPagedCatalogue(const PosPagedCatalogue&) = delete;
    PosPagedCatalogue& operator=(const PosPagedCatalogue&) = delete;

    const std::shared_ptr<PointOfSaleSelectItemsListingBaseController>& controller() const { return m_controller; }
    PosCataloguePageProxy* page() const { return m_page; }
    grid::QdPaginationBar* pager() const { return m_frame.pager; }

    // Lays out `view`, `loading` and `empty` in the host over the pager named `pagerName`, then
    // shows the page the paging asks for, and again whenever the listing or the paging moves.
    void frame(QAbstractItemView* view, QWidget* loading, QWidget* empty, const QString& pagerName);

private:
    void refresh();

    QWidget* m_host;
    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> m_controller;
    pos_catalogue::Paging m_paging;
    PosCataloguePageProxy* m_page = nullptr;
    QAbstractItemView* m_view = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_empty = nullptr;
    pos_catalogue_paint::PagedFrame m_frame;
    fw::SubscriptionBag m_bindings;
};
