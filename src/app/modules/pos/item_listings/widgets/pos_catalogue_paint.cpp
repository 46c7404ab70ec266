/*
 * Paints the parts of a catalogue item and assembles the widget frame a catalogue form sits in.
 * The labels are worked out apart from the painting, and the pill painters return the box they
 * covered, or a null one for an empty label, so a caller can fit its other parts around it. On the
 * widget side, buildPagedFrame sets up a host once, and showPagedState then chooses what that
 * frame shows each time the rows or the loading state change.
 */
#include "app/modules/pos/item_listings/widgets/pos_catalogue_paint.h"
#include "app/core/utils/business_date_time.h"
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QStackedLayout>
#include "app/custom_widgets/tables/pagination_bar.h"

#include "app/core/inventory/pos_stock_enforcement.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/kept_drawing.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/models/business.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"
#include "app/modules/pos/item_listings/widgets/pos_quantity_control.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtSvg/QSvgRenderer>

#include <memory>

namespace pos_catalogue_paint {

namespace {

void paintPosPlaceholder(QPainter& painter, const QRectF& rect, qreal radius)
{
    // Without a default business the placeholder is still painted, from an empty business type.
    const Business* business = session_view::defaultBusiness();
    ProductImagePlaceholderUtil::paint(painter, rect, radius, business ? business->businessType : QString(),
                                       customSizeScaler(24));
}

PosCatalogView posStockCatalogView()
{
    // byId is passed empty; the stock functions get the products they judge as arguments.
    return PosCatalogView{.stockEnforced = PosStockEnforcement::isEnabledForDefaultBusiness(), .byId = {}};
}

} // namespace

QString priceText(const PosCatalogueRow& row)
{
    return AppUtils::getAmountWithCurrency(QString::number(pos_catalogue::advertisedPrice(row)));
}

void paintCard(QPainter& painter, const QRectF& card, qreal radius)
{
    const QColor surface = pos_ui::kSurface.now();
    const QPen border(pos_ui::kBorder.now(), 1);
    // Every tile's card is the same box: drawn once and copied.
    QByteArray key = QByteArrayLiteral("pos-card");
    // The colours belong to the key because they can change while the program runs: without them a
    // card kept in the old colours would be copied on.
    kit::addToKey(key, radius);
    kit::addToKey(key, surface.rgba());
    kit::addToKey(key, border.color().rgba());
    // The kept area is 1.5 wider than the card on each side. Half of the 1-wide border falls
    // outside the card's edge, and the rest leaves room for antialiasing; at the card's own size
    // the line would be cut.
    kit::paintKept(painter, key, card.adjusted(-1.5, -1.5, 1.5, 1.5), [&](QPainter& onto) {
        QPainterPath frame;
        frame.addRoundedRect(card, radius, radius);
        onto.fillPath(frame, surface);
        onto.setPen(border);
        onto.drawPath(frame);
    });
    // What follows is drawn with the border's pen, as after drawing the box itself.
    painter.setPen(border);
}

void picture(QPainter& painter, const RowImagePainter& images, const QRectF& rect, const Product& product, qreal radius)
{
    // Trimmed, so an address made of spaces counts as no picture.
    const QString url = product.firstImage().trimmed();
    if (url.isEmpty()) {
        paintPosPlaceholder(painter, rect, radius);
        return;
    }
    // Only an error brings in the placeholder; after any other result, what the image painter drew
    // is left alone.
    if (images.paint(painter, rect, url, radius) == RowImagePainter::Drawn::error)
        paintPosPlaceholder(painter, rect, radius);
}

QString typeLabel(const PosCatalogueRow& row)
{
    // A missing label becomes an empty string, which paintTypePill takes as nothing to paint.
    return row.front().posCatalogTypePillLabel(BusinessDateTime::defaultBusinessZone()).value_or(QString());
}

StockPill stockPill(const PosCatalogueRow& row)
{
    const PosCatalogView view = posStockCatalogView();
    StockPill pill;
    // A list row is judged over all its products, a single row by its one product. The label and
    // both flags are read with the same view, so the pill's text and its look follow one
    // enforcement setting.
    if (row.isList) {
        pill.label = Product::posStockPillLabelForListingItem(row.products(), view).value_or(QString());
        pill.low = Product::posStockPillIsLowForListingItem(row.products(), view);
        pill.out = Product::posStockPillIsOutForListingItem(row.products(), view);
    } else {
        const Product& p = row.front();
        pill.label = Product::posStockPillLabelForListingItem(p, view).value_or(QString());
        pill.low = Product::posStockPillIsLowForListingItem(p, view);
        pill.out = Product::posStockPillIsOutForListingItem(p, view);
    }
    return pill;
}

QRectF paintTypePill(QPainter& painter, const QString& label, QPointF at, qreal available)
{
    if (label.isEmpty())
        return {};
    const PosPillLook look = PosCatalogTypePill::lookFor(label);
    const QRectF box(at, pos_pills::size(label, look, available));
    pos_pills::paint(painter, box, label, look);
    return box;
}

QRectF paintStockPill(QPainter& painter, const StockPill& pill, QPointF topRight, qreal available)
{
    if (pill.label.isEmpty())
        return {};
    const PosPillLook look = PosCatalogStockPill::lookFor(pill.low, pill.out);
    const QSizeF size = pos_pills::size(pill.label, look, available);
    // The width is known only once the label is measured, so the left edge is worked back from the
    // right one: a pill 48 wide ending at 200 starts at 152.
    const QRectF box(QPointF(topRight.x() - size.width(), topRight.y()), size);
    pos_pills::paint(painter, box, pill.label, look);
    return box;
}

QWidget* emptyCatalogue(const QString& objectName, QWidget* parent)
{
    auto* empty = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), parent);
    empty->setObjectName(objectName);
    return empty;
}

PagedFrame buildPagedFrame(QWidget* host, QWidget* view, QWidget* loading, QWidget* empty, const pos_catalogue::Paging& paging,
                           std::function<int()> shownRows, const QString& pagerName)
{
    PagedFrame frame;
    auto* area = new QWidget(host);
    frame.stack = new QStackedLayout(area);
    // Adding the three widgets to the stack makes them children of `area`. The view, added first,
    // is the current one until showPagedState chooses.
    frame.stack->addWidget(view);
    frame.stack->addWidget(loading);
    frame.stack->addWidget(empty);

    // The callbacks below keep references to these two values and run long after this function
    // returns, so both values must outlive the pager.
    fw::Rx<int>& currentPage = paging.currentPage;
    fw::Rx<int>& rowsPerPage = paging.rowsPerPage;
    frame.pager = new grid::QdPaginationBar(
        currentPage, rowsPerPage,
        [shownRows = std::move(shownRows), &rowsPerPage] { return pos_catalogue::pageCount(shownRows(), rowsPerPage.value()); },
        [&currentPage, &rowsPerPage](int size) {
            // The page goes back to 0 because its number was counted in pages of the old size:
            // with 100 rows, page 9 exists at 10 a page, but at 50 a page only pages 0 and 1 do.
            rowsPerPage.set(size);
            currentPage.set(0);
        },
        {}, host);
    frame.pager->setObjectName(pagerName);

    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch gives spare height to the stack, and the pager keeps its own.
    layout->addWidget(area, 1);
    layout->addWidget(frame.pager);
    return frame;
}

void showPagedState(const PagedFrame& frame, QWidget* view, QWidget* loading, QWidget* empty, int rows, bool isLoading,
                    bool showsOpeningRows)
{
    const bool opening = showsOpeningRows && rows > 0;
    const bool waiting = isLoading && !opening;
    // Waiting is tested before the row count, since no rows during loading does not yet mean an
    // empty catalogue.
    frame.stack->setCurrentWidget(waiting ? loading : rows == 0 ? empty : view);
    frame.pager->setVisible(!waiting && !opening && rows > 0);
    frame.pager->setLoading(waiting);
    // Comes last, so the pager is rebuilt with its new loading state already set.
    frame.pager->rebuild();
}

} // namespace pos_catalogue_paint
