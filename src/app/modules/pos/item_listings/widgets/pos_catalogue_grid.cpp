/*
 * Shows one catalogue page as a wrapping grid of product tiles, with a shimmer placeholder and an
 * empty view handed to the shared paging frame. The view works out a cell size from its viewport
 * width and stores it in the delegate, which reports it as the size of every item and paints a
 * tile inside it. Spacing belongs to the cells, so painting, hit testing and the quantity control
 * all start from the cell rectangle and go through the same helpers. The placeholder uses the same
 * column and aspect-ratio rules, which keeps its tiles close to the real ones in size.
 */
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_delegate.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_input.h"

#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_page_proxy.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_paint.h"
#include "app/modules/pos/item_listings/widgets/pos_paged_catalogue.h"
#include "app/modules/pos/item_listings/widgets/pos_quantity_control.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"
#include "app/modules/pos/shared/widgets/pos_drag_drop_widgets.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

qreal gridSpacing()
{
    return customSizeScaler(pos_catalogue::kGridSpacing);
}

// The tile's box inside its cell: the cell is a column's share of the width, the spacing split on
// both sides.
QRectF gridTileRect(const QRect& cell)
{
    // With a spacing of 12, a cell 250 wide holds a tile 238 wide: neighbouring tiles stand 6 + 6
    // = 12 apart, and the outer edge of the grid keeps a margin of 6.
    const qreal half = gridSpacing() / 2;
    return QRectF(cell).adjusted(half, half, -half, -half);
}

// The quantity control sits in the tile's bottom-right corner, a little in from its edges.
pos_quantity::Place gridQuantityPlace(const QRect& cell)
{
    // Takes the cell, not the tile, and does the insetting itself, so callers must pass the item's
    // full rectangle. At scale 1 with a spacing of 12, the control's area starts 6 + 5 = 11 in
    // from each cell edge.
    const qreal inset = customSizeScaler(5);
    return {gridTileRect(cell).adjusted(inset, inset, -inset, -inset), Qt::AlignRight | Qt::AlignBottom};
}

} // namespace

class PosCatalogueGridView::Delegate final : public PosCatalogueItemDelegate<PosCatalogueGridView> {
public:
    explicit Delegate(PosCatalogueGridView* view) : PosCatalogueItemDelegate(view, QSize(320, 220)) {}

    // Written by relayoutTiles together with the view's grid size; the two must stay equal, or
    // items would be measured differently from the cells they are laid out in.
    QSize cellSize;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return cellSize; }

    void paintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&,
                   const PosCatalogueRowPtr& row) const override
    {
        const Product& product = row->front();
        const QRectF tile = gridTileRect(option.rect);
        const auto* draggable = m_view->draggable();
        // Compares row pointers, so only the very row being dragged fades. The opacity stays set
        // for the rest of this method, which dims the picture, text and quantity control together.
        if (draggable && draggable->dragging() == row)
            painter->setOpacity(0.4);

        const qreal radius = customSizeScaler(12);
        pos_catalogue_paint::paintCard(*painter, tile.adjusted(0.5, 0.5, -0.5, -0.5), radius);
        // The focus ring needs both the item's focus state and a view that really holds the
        // keyboard focus.
        if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus())
            kit::paintFocusRing(*painter, tile, radius);

        // Picture with its badges.
        const qreal pad = customSizeScaler(6);
        // The padding is taken off the height as well as added to the top, so the picture ends
        // exactly the scaled kTileImageHeight below the tile's top, whatever the padding.
        const QRectF image(tile.left() + pad, tile.top() + pad, tile.width() - 2 * pad,
                           customSizeScaler(pos_catalogue::kTileImageHeight) - pad);
        pos_catalogue_paint::picture(*painter, m_images, image, product, customSizeScaler(10));
        const qreal badgeInset = customSizeScaler(5);
        // The type pill is drawn first because its returned box decides how much room the stock
        // pill gets. It may take at most half the picture's width less one inset.
        const QRectF typeBox =
            pos_catalogue_paint::paintTypePill(*painter, pos_catalogue_paint::typeLabel(*row),
                                               image.topLeft() + QPointF(badgeInset, badgeInset), image.width() / 2 - badgeInset);
        // For a picture 200 wide, an inset of 5 and a type pill 60 wide, this gives 200 - 10 - 65
        // = 125, leaving a gap of 5 between the pills. With no type pill the stock pill may use
        // 190. The clamp below keeps a very narrow tile from passing a negative width.
        const qreal stockRoom = image.width() - 2 * badgeInset - (typeBox.isNull() ? 0 : typeBox.width() + badgeInset);
        pos_catalogue_paint::paintStockPill(*painter, pos_catalogue_paint::stockPill(*row),
                                            image.topRight() + QPointF(-badgeInset, badgeInset), std::max<qreal>(0, stockRoom));
        // A product with one picture or none gets no photo badge.
        const int images = pos_catalogue::imageCount(product);
        if (images > 1)
            paintPhotoBadge(*painter, image, images);

        // Name, then the price or the booking chip.
        const qreal textLeft = tile.left() + customSizeScaler(8);
        const qreal textWidth = tile.width() - customSizeScaler(16);
        const QFont nameFont = TextStyle{QColor(), 600, customSizeScaler(13)}.font();
        const QFontMetricsF nameMetrics(nameFont);
        // The name's height comes from its font metrics, and the price line hangs from this box,
        // so a larger font pushes the price down instead of overlapping it.
        const QRectF nameBox(textLeft, image.bottom() + customSizeScaler(6), textWidth, nameMetrics.height());
        painter->setFont(nameFont);
        painter->setPen(pos_ui::kStrongText.now());
        painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                          nameMetrics.elidedText(pos_catalogue::displayName(product), Qt::ElideRight, textWidth));

        // Gets the full cell, since gridQuantityPlace applies the tile and corner insets. The
        // control is worked out here but painted last, so it lies on top of a long price that
        // reaches the corner.
        const auto [control, parts] = m_view->quantityControlIn(*row, option.rect);
        const QRectF priceBox(textLeft, nameBox.bottom() + customSizeScaler(2), textWidth, customSizeScaler(24));
        // A reservable product shows the booking chip in place of its price.
        if (pos_catalogue::isReservable(product)) {
            pos_pills::paintBookNow(
                *painter, QRectF(priceBox.topLeft(), QSizeF(priceBox.width(), customSizeScaler(26))), Qt::AlignLeft);
        } else {
            const QFont priceFont = TextStyle{QColor(), 700, customSizeScaler(13)}.font();
            painter->setFont(priceFont);
            painter->setPen(AppColors::primary());
            // Overflow fades instead of being cut with an ellipsis.
            const QString price = pos_catalogue_paint::priceText(*row);
            const QRectF priceLine(priceBox.left(), priceBox.top(), priceBox.width(), QFontMetricsF(priceFont).height());
            if (QFontMetricsF(priceFont).horizontalAdvance(price) > priceLine.width()) {
                QLinearGradient fade(priceLine.topLeft(), priceLine.topRight());
                fade.setColorAt(0.75, AppColors::primary());
                fade.setColorAt(1.0, colourAtOpacity(AppColors::primary(), 0));
                painter->setPen(QPen(QBrush(fade), 1));
            }
            painter->drawText(priceLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, price);
        }
        pos_quantity::paint(*painter, control, parts);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        // Passes both rectangles on: the full cell, from which the quantity control is placed, and
        // the tile without the spacing around it.
        return m_view->releaseOnItem(event, index, option.rect, gridTileRect(option.rect));
    }

private:
    static void paintPhotoBadge(QPainter& painter, const QRectF& image, int count)
    {
        const QFont font = TextStyle{QColor(), 600, customSizeScaler(10)}.font();
        const qreal icon = customSizeScaler(12);
        const qreal height = customSizeScaler(20);
        const QString digits = QString::number(count);
        // At scale 1, digits 7 wide give 6 + 12 + 3 + 7 + 6 = 34. The drawing below repeats these
        // steps from the left edge, so a changed gap must be changed in both places.
        const qreal width = customSizeScaler(6) + icon + customSizeScaler(3) + QFontMetricsF(font).horizontalAdvance(digits)
            + customSizeScaler(6);
        const QRectF chip(image.right() - width - customSizeScaler(5), image.bottom() - height - customSizeScaler(5), width,
                          height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        // A radius of half the height gives the chip fully round ends.
        painter.drawRoundedRect(chip, height / 2, height / 2);
        painter.setPen(Qt::white);
        painter.setFont(materialicons::font(int(icon)));
        const QRectF iconBox(chip.left() + customSizeScaler(6), chip.top(), icon, height);
        painter.drawText(iconBox, Qt::AlignCenter, QString(QChar(pos_quantity::kGlyphPhotoLibrary)));
        painter.setFont(font);
        // The box is wider than the space left in the chip; with left alignment that only ensures
        // the digits are not cut.
        painter.drawText(QRectF(iconBox.right() + customSizeScaler(3), chip.top(), width, height),
                         Qt::AlignLeft | Qt::AlignVCenter, digits);
    }
};

PosCatalogueGridView::PosCatalogueGridView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                           PosCataloguePageProxy* page, pos_catalogue::Actions actions, QWidget* parent)
    : PosCatalogueItemView(std::move(controller), page, std::move(actions), gridQuantityPlace, parent)
{
    setObjectName(QStringLiteral("posProductGrid"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Icon mode lets the user move items about by default; Static pins them to their cells.
    setMovement(QListView::Static);
    // Holds because the delegate returns the same cellSize for every index; it lets the view
    // measure one item instead of all of them.
    setUniformItemSizes(true);
    // The gap between tiles is already part of each cell.
    setSpacing(0);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    // The delegate has to be in place before relayoutTiles runs, because that method reads and
    // writes its cellSize.
    m_delegate = new Delegate(this);
    setItemDelegate(m_delegate);
    setModel(page);
    takeItemKeys(0, pos_quantity::EnterKey::taps);
    relayoutTiles();
}

PosCatalogueGridView::~PosCatalogueGridView() = default;

void PosCatalogueGridView::relayoutTiles()
{
    // Measured on the viewport, not the widget, so a visible scroll bar does not take room from
    // the last column.
    const qreal width = viewport()->width();
    m_columns = pos_catalogue::gridColumns(width);
    const qreal s = gridSpacing();
    const qreal nominal = customSizeScaler(pos_catalogue::kTileNominalHeight);
    const qreal ratio = pos_catalogue::gridChildAspectRatio(width, m_columns, s, nominal);
    // Rounded down so that a full row always fits: 1000 over three columns gives 333, or 999 in
    // total, while 334 would need 1002 and wrap the third tile. The lower bound of 1 keeps the
    // cell valid while the view has no width yet.
    const int cellWidth = std::max(1, int(std::floor(width / m_columns)));
    const qreal tileWidth = (width - s * (m_columns - 1)) / m_columns;
    // The spacing is added back because gridTileRect later removes half of it at the top and half
    // at the bottom. With width 1000, four columns and spacing 12, tileWidth is (1000 - 36) / 4 =
    // 241; at a ratio of 1 the cell is 253 high and the painted tile 241.
    const int cellHeight = int(std::ceil(tileWidth / ratio + s));
    const QSize cell(cellWidth, cellHeight);
    // A resize that leaves the cell size unchanged skips the full relayout below.
    if (m_delegate->cellSize == cell)
        return;
    m_delegate->cellSize = cell;
    setGridSize(cell);
    doItemsLayout();
}

void PosCatalogueGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // Runs on each resize, so the column count and tile height follow the window.
    relayoutTiles();
}

// ---- the grid with its placeholder, empty view and paging ----------------------------------------

PosCatalogueGrid::PosCatalogueGrid(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                   PosCatalogueTileModel* tiles, pos_catalogue::Paging paging, pos_catalogue::Actions actions,
                                   PosCatalogDragDrop* dragDrop, QWidget* parent)
    : QWidget(parent),
      m_paged(this, std::move(controller), tiles, paging)
{
    setObjectName(QStringLiteral("posCatalogueGrid"));
    // The controller was moved into m_paged by the initialiser list, so it is read back from there
    // and the parameter must not be used again. The page proxy comes from m_paged too, which ties
    // the view to the rows of the current page.
    m_view = new PosCatalogueGridView(m_paged.controller(), m_paged.page(), std::move(actions), this);
    if (dragDrop) {
        // The function finds the row under a point of the view, so a drag carries the same row
        // pointer that the delegate compares while painting.
        auto* draggable = new PosCatalogDraggable(*dragDrop, m_view,
                                                  [view = m_view](const QPoint& at) { return view->rowOf(view->indexAt(at)); });
        // As a child of the view, the draggable is deleted with it and does not outlive the view
        // pointer its function holds.
        draggable->setParent(m_view);
        m_view->setDraggable(draggable);
    }
    auto* placeholder = new PosGridShimmer(this);
    placeholder->setObjectName(QStringLiteral("posGridPlaceholder"));
    auto* empty = pos_catalogue_paint::emptyCatalogue(QStringLiteral("posGridEmpty"), this);
    // The view, placeholder and empty widget must all exist by now, since the frame receives them
    // together.
    m_paged.frame(m_view, placeholder, empty, QStringLiteral("posGridPagination"));
}

PosCatalogueGrid::~PosCatalogueGrid() = default;

// ---- loading placeholder ---------------------------------------------------------------------

PosGridShimmer::PosGridShimmer(QWidget* parent) : QWidget(parent)
{
    kitticker::animate(this);
}

void PosGridShimmer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = this->width();
    // The columns come from this widget's own width on each paint, so the placeholder reflows on
    // resize without keeping any layout.
    const int columns = pos_catalogue::gridColumns(width);
    const qreal s = gridSpacing();
    const qreal tileWidth = (width - s * (columns - 1)) / columns;
    const qreal tileHeight =
        tileWidth / pos_catalogue::gridChildAspectRatio(width, columns, s, customSizeScaler(pos_catalogue::kTileNominalHeight));
    // Read once per paint, so all blocks of a frame share one phase and the sheen moves across
    // them in step.
    const double phase = shimmer::phase();
    const qreal radius = customSizeScaler(12);
    constexpr int kTiles = 12;
    for (int i = 0; i < kTiles; ++i) {
        // Tiles fill row by row: with five columns, tile 7 lands in column 2 of row 1, both
        // counted from zero. The gaps lie only between tiles, so the first column starts at the
        // left edge.
        const QRectF tile((i % columns) * (tileWidth + s), (i / columns) * (tileHeight + s), tileWidth, tileHeight);
        // Later tiles are never higher than this one, so the first that starts below the widget
        // ends the loop.
        if (tile.top() > height())
            break;
        painter.setPen(QPen(pos_ui::kBorder.now(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        const qreal pad = customSizeScaler(8);
        // For a tile 220 high at scale 1, the picture block runs from 8 to 140, the name line from
        // 148 to 158, and the half-width price line from 166 to 176.
        const QRectF block(tile.left() + pad, tile.top() + pad, tile.width() - 2 * pad, tile.height() * 0.6);
        shimmer::block(painter, block, customSizeScaler(8), phase);
        const qreal line = customSizeScaler(10);
        shimmer::block(painter, QRectF(block.left(), block.bottom() + pad, block.width(), line), line / 2, phase);
        shimmer::block(painter, QRectF(block.left(), block.bottom() + 2 * pad + line, block.width() * 0.5, line), line / 2,
                       phase);
    }
}
