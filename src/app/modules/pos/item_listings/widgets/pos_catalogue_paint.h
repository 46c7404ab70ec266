// Pieces the grid's tiles and the product table's cells both paint: the product picture (or the
// business type's placeholder), the type and stock pills, the price text;
// and the paged frame both forms sit in.
#pragma once

#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

#include <functional>

class QPainter;
class RowImagePainter;
class QStackedLayout;
class QWidget;
namespace grid {
class QdPaginationBar;
}

namespace pos_catalogue_paint {

// "Rs. " and the row's advertised price.
QString priceText(const PosCatalogueRow& row);

// An item's card: the surface over `card` with corners of `radius`, ringed by the border line.
void paintCard(QPainter& painter, const QRectF& card, qreal radius);

// The product's first picture over `rect` (the shared cache loads it once, in the background), or
// the placeholder picture of the default business's type when it has none.
void picture(QPainter& painter, const RowImagePainter& images, const QRectF& rect, const Product& product, qreal radius);

// The type pill's and the stock pill's labels of a row ("" when it shows none).
QString typeLabel(const PosCatalogueRow& row);
struct StockPill {
    QString label;
    bool low = false;
    bool out = false;
};
StockPill stockPill(const PosCatalogueRow& row);

// Paints the type pill with its top-left corner at `at` (no wider than `available`); returns its box.
QRectF paintTypePill(QPainter& painter, const QString& label, QPointF at, qreal available);
// Paints the stock pill with its top-right corner at `topRight`; returns its box.
QRectF paintStockPill(QPainter& painter, const StockPill& pill, QPointF topRight, qreal available);

// The frame both catalogue forms share: the view, its loading stand-in and its empty view stacked
// in `host` above the pager of `shownRows` rows; a new page size goes back to the first page.
struct PagedFrame {
    QStackedLayout* stack = nullptr;
    grid::QdPaginationBar* pager = nullptr;
};
PagedFrame buildPagedFrame(QWidget* host, QWidget* view, QWidget* loading, QWidget* empty, const pos_catalogue::Paging& paging,
                           std::function<int()> shownRows, const QString& pagerName);
// The empty view every catalogue form shows when nothing is listed (the kit's "no record" texts).
QWidget* emptyCatalogue(const QString& objectName, QWidget* parent);
// Shows the loading stand-in while the catalogue loads (unless the opening's first rows stand in),
// the empty view without rows, else the view; the pager only once the rows are counted.
void showPagedState(const PagedFrame& frame, QWidget* view, QWidget* loading, QWidget* empty, int rows, bool isLoading,
                    bool showsOpeningRows);

} // namespace pos_catalogue_paint
