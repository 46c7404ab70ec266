/*
 * Shows one page of a longer catalogue listing by moving a slice over the tile model. The
 * constructor makes the proxy, then frame() stores the widgets, builds the frame and binds the
 * listing, loading and paging values to refresh(). Since refresh() uses what frame() stores,
 * frame() has to come first.
 */
#include "app/modules/pos/item_listings/widgets/pos_paged_catalogue.h"

#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_page_proxy.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"

#include <QtWidgets/QAbstractItemView>

PosPagedCatalogue::PosPagedCatalogue(QWidget* host, std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                     PosCatalogueTileModel* tiles, pos_catalogue::Paging paging)
    : m_host(host),
      m_controller(std::move(controller)),
      m_paging(paging),
      m_page(new PosCataloguePageProxy(tiles, {}, host))
{}

void PosPagedCatalogue::frame(QAbstractItemView* view, QWidget* loading, QWidget* empty, const QString& pagerName)
{
    m_view = view;
    m_loading = loading;
    m_empty = empty;
    // The callback counts the listing's visible rows on each call, so the pager works with the
    // full listing and not with the slice on the page.
    m_frame = pos_catalogue_paint::buildPagedFrame(
        m_host, view, loading, empty, m_paging, [this] { return int(m_controller->visibleRows.size()); }, pagerName);

    // A pill shown or hidden changes how a quantity is drawn, not the quantity: the page repaints.
    m_bindings += m_controller->pillVisible.onChange([this](const auto&) { m_view->viewport()->update(); });
    auto refreshNow = [this](const auto&) { refresh(); };
    m_bindings += m_controller->visibleRows.subscribe(refreshNow);
    m_bindings += m_controller->isLoading.subscribe(refreshNow);
    m_bindings += m_controller->showsOpeningRows.subscribe(refreshNow);
    m_bindings += m_paging.currentPage.subscribe(refreshNow);
    m_bindings += m_paging.rowsPerPage.subscribe(refreshNow);
    refresh();
}

// The row count is read once and used for both the slice and the displayed state, so they agree
// within one pass. The slice is set first, so the view already has its new rows when the state is
// chosen.
void PosPagedCatalogue::refresh()
{
    const int rows = int(m_controller->visibleRows.size());
    const auto [first, end] = pos_catalogue::pageSlice(m_paging.currentPage.value(), m_paging.rowsPerPage.value(), rows);
    m_page->setSlice(first, end);
    pos_catalogue_paint::showPagedState(m_frame, m_view, m_loading, m_empty, rows, m_controller->isLoading.value(),
                                        m_controller->showsOpeningRows.value());
}
