/*
 * Shows one page of products as full-width cards painted straight into list cells, while paging
 * and tap handling stay in shared classes. PosMobCatalogueList builds the paging helper first,
 * gives its page to the list view, then hands the view, the shimmer and the empty view back to the
 * helper to frame. Inside the view, the delegate sizes and paints the cells and passes item events
 * back to the view. Painting and event handling both take the card's shape from cardRect, so the
 * two stay in step. Each resize writes the viewport width into the delegate before the cells are
 * laid out again.
 */
#include "app/modules/pos/mobile/widgets/pos_mob_catalogue_list.h"

#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_delegate.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_input.h"

#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_page_proxy.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_paint.h"
#include "app/modules/pos/item_listings/widgets/pos_paged_catalogue.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStackedLayout>

namespace {

// The card inside its cell: the gap under it belongs to the cell.
QRectF cardRect(const QRect& cell)
{
    // The half pixels keep a one-pixel outline inside the cell and on pixel centres. At scale 1 a
    // cell 82 high gives a card 71 high: 0.5 comes off the top and 10.5 off the bottom.
    return QRectF(cell).adjusted(0.5, 0.5, -0.5, -customSizeScaler(pos_mob_list::kCardGap) - 0.5);
}

// The right half of the card holds the quantity control at its end.
pos_quantity::Place cardQuantityPlace(const QRect& cell)
{
    // The view's base class receives this function, so it has to work from the cell alone. At
    // scale 1, a cell 360 by 82 at the origin gives a card from x 0.5 to 359.5, and the control's
    // area runs from x 180 to 351.5 and is 55 high.
    const QRectF card = cardRect(cell);
    const qreal inset = customSizeScaler(8);
    return {QRectF(card.center().x(), card.top() + inset, card.width() / 2 - inset, card.height() - 2 * inset),
            Qt::AlignRight | Qt::AlignVCenter};
}

// The list's loading placeholder: shimmering cards in the list's own rhythm.
class ListShimmer final : public QWidget {
public:
    explicit ListShimmer(QWidget* parent) : QWidget(parent) { kitticker::animate(this); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Read once per paint, so that every block of a frame is at the same point of the shimmer.
        const double phase = shimmer::phase();
        const qreal cardHeight = customSizeScaler(pos_mob_list::kCardHeight);
        const qreal gap = customSizeScaler(pos_mob_list::kCardGap);
        const qreal radius = customSizeScaler(10);
        constexpr int kCards = 15;
        for (int i = 0; i < kCards; ++i) {
            // At scale 1 the tops fall at 10, 92, 174 and so on. Fifteen cards reach down to 1230,
            // and a shorter widget leaves the loop at the first card that starts below it.
            const QRectF card(0.5, gap + i * (cardHeight + gap), width() - 1, cardHeight);
            if (card.top() > height())
                break;
            // Set again for each card, so the outline does not depend on what the block calls
            // leave in the shared painter.
            painter.setPen(QPen(pos_ui::kBorder.now(), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(card, radius, radius);
            const qreal pad = customSizeScaler(10);
            const qreal image = customSizeScaler(45);
            const QRectF picture(card.left() + pad, card.top() + (card.height() - image) / 2, image, image);
            shimmer::block(painter, picture, customSizeScaler(5), phase);
            const qreal left = picture.right() + pad;
            // Keeps the first text bar clear of the round block at the end: 10 + 32 + 10 at scale
            // 1. On a very narrow widget this can fall left of the bar's start, which is why the
            // width below is clamped to 0.
            const qreal right = card.right() - pad - customSizeScaler(32) - pad;
            shimmer::block(
                painter,
                QRectF(left, picture.top() + customSizeScaler(4), std::max<qreal>(0, right - left), customSizeScaler(14)),
                customSizeScaler(4), phase);
            shimmer::block(painter,
                           QRectF(left, picture.top() + customSizeScaler(23), customSizeScaler(60), customSizeScaler(12)),
                           customSizeScaler(4), phase);
            const qreal circle = customSizeScaler(32);
            shimmer::block(painter, QRectF(card.right() - pad - circle, card.center().y() - circle / 2, circle, circle),
                           circle / 2, phase);
        }
    }
};

} // namespace

class PosMobCatalogueListView::Delegate final : public PosCatalogueItemDelegate<PosMobCatalogueListView> {
public:
    explicit Delegate(PosMobCatalogueListView* view) : PosCatalogueItemDelegate(view, QSize(96, 96)) {}

    // Written by the view's resizeEvent and 0 until the first one, so a size hint asked for
    // earlier has no width.
    int width = 0;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Card and gap are scaled together, then cut to whole pixels: 82 stays 82, while a scaled
        // 90.2 becomes 90 and the card loses the fraction.
        return QSize(width, int(customSizeScaler(pos_mob_list::kCardHeight + pos_mob_list::kCardGap)));
    }

    void paintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&,
                   const PosCatalogueRowPtr& row) const override
    {
        // The row must hold at least one product. The first one gives the picture, name and code,
        // while the type, stock and price are worked out from the whole row.
        const Product& product = row->front();
        const QRectF card = cardRect(option.rect);
        pos_catalogue_paint::paintCard(*painter, card, customSizeScaler(10));

        // The left half: the picture with its stock pill, then the texts.
        const qreal pad = customSizeScaler(8);
        const qreal side = customSizeScaler(45);
        const QRectF image(card.left() + pad, card.top() + pad, side, side);
        pos_catalogue_paint::picture(*painter, m_images, image, product, customSizeScaler(5));
        const qreal textLeft = image.right() + customSizeScaler(10);
        // The texts run up to the quantity control, whose widest form (the pill) ends the card.
        const qreal controlRoom = customSizeScaler(pos_quantity::kCircle * 2 + pos_quantity::kCountGap * 2 + 24);
        // Clamped because a narrow card can leave less than nothing between the picture and the
        // control; the texts then elide to no width instead of getting a negative one.
        const qreal textWidth = std::max<qreal>(0, card.right() - customSizeScaler(8) - controlRoom - textLeft);
        qreal y = card.top() + pad;
        const QRectF typeBox =
            pos_catalogue_paint::paintTypePill(*painter, pos_catalogue_paint::typeLabel(*row), QPointF(textLeft, y), textWidth);
        // A row without a type pill returns a null rectangle, and y stays put so that the name
        // moves up into its place.
        if (!typeBox.isNull())
            y = typeBox.bottom() + customSizeScaler(4);
        // Painted after the picture because it overlaps the picture's top right corner.
        pos_catalogue_paint::paintStockPill(*painter, pos_catalogue_paint::stockPill(*row),
                                            image.topRight() + QPointF(customSizeScaler(4), -customSizeScaler(4)),
                                            card.width() / 2);

        const QFont nameFont = TextStyle{QColor(), 600, customSizeScaler(13)}.font();
        const QFontMetricsF nameMetrics(nameFont);
        painter->setFont(nameFont);
        painter->setPen(pos_ui::kStrongText.now());
        painter->drawText(QRectF(textLeft, y, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          nameMetrics.elidedText(pos_catalogue::displayName(product), Qt::ElideRight, textWidth));
        y += nameMetrics.height();
        const QString code = product.code.trimmed();
        // A code of nothing but spaces counts as none and takes no height, so the price follows
        // the name directly.
        if (!code.isEmpty()) {
            const QFont codeFont = TextStyle{QColor(), 400, customSizeScaler(11)}.font();
            const QFontMetricsF codeMetrics(codeFont);
            y += customSizeScaler(2);
            painter->setFont(codeFont);
            painter->setPen(pos_ui::kMutedText.now());
            painter->drawText(QRectF(textLeft, y, textWidth, codeMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              codeMetrics.elidedText(QStringLiteral("Code: ") + code, Qt::ElideRight, textWidth));
            y += codeMetrics.height();
        }
        y += customSizeScaler(3);
        // A reservable product shows the booking pill in place of a price, never both.
        if (pos_catalogue::isReservable(product)) {
            pos_pills::paintBookNow(*painter, QRectF(textLeft, y, textWidth, customSizeScaler(22)), Qt::AlignLeft);
        } else {
            const QFont priceFont = TextStyle{QColor(), 700, customSizeScaler(12)}.font();
            painter->setFont(priceFont);
            painter->setPen(AppColors::primary());
            const QFontMetricsF priceMetrics(priceFont);
            painter->drawText(QRectF(textLeft, y, textWidth, priceMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              priceMetrics.elidedText(pos_catalogue_paint::priceText(*row), Qt::ElideRight, textWidth));
        }

        // Takes the whole cell, not the card, because cardQuantityPlace does its own step from
        // cell to card.
        const auto [control, parts] = m_view->quantityControlIn(*row, option.rect);
        pos_quantity::paint(*painter, control, parts);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        // The card goes along with the cell because the gap under the card belongs to the cell but
        // not to the card.
        return m_view->releaseOnItem(event, index, option.rect, cardRect(option.rect));
    }
};

PosMobCatalogueListView::PosMobCatalogueListView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                                 PosCataloguePageProxy* page, pos_catalogue::Actions actions, QWidget* parent)
    : PosCatalogueItemView(std::move(controller), page, std::move(actions), cardQuantityPlace, parent)
{
    setObjectName(QStringLiteral("posMobProductList"));
    // Lets the list measure one item and use that size for all, which holds because sizeHint
    // ignores the index. A card whose height depended on its product would break this.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    m_delegate = new Delegate(this);
    setItemDelegate(m_delegate);
    setModel(page);
}

PosMobCatalogueListView::~PosMobCatalogueListView() = default;

void PosMobCatalogueListView::resizeEvent(QResizeEvent* event)
{
    // Has to come before the base call and the layout, as both may ask the delegate for sizes.
    m_delegate->width = viewport()->width();
    QListView::resizeEvent(event);
    // Forces the sizes to be read again; without it the cards could keep the old width after the
    // phone is turned.
    doItemsLayout();
}

PosMobCatalogueList::PosMobCatalogueList(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                         PosCatalogueTileModel* tiles, pos_catalogue::Paging paging,
                                         pos_catalogue::Actions actions, QWidget* parent)
    : QWidget(parent),
      m_paged(this, std::move(controller), tiles, paging)
{
    setObjectName(QStringLiteral("posMobCatalogueList"));
    // The controller parameter was moved into m_paged above and is empty by now, so the controller
    // is taken from there, as is the page the view shows.
    m_view = new PosMobCatalogueListView(m_paged.controller(), m_paged.page(), std::move(actions), this);
    auto* placeholder = new ListShimmer(this);
    placeholder->setObjectName(QStringLiteral("posMobListPlaceholder"));
    auto* empty = pos_catalogue_paint::emptyCatalogue(QStringLiteral("posMobListEmpty"), this);
    m_paged.frame(m_view, placeholder, empty, QStringLiteral("posMobListPagination"));
}

PosMobCatalogueList::~PosMobCatalogueList() = default;
