/*
 * Paints the waste catalogue as a grid of cards and turns taps into calls on the controller. The
 * model holds the controller's current page and one delegate draws every card, with no widget per
 * card. The quantity control's state and place come from controlShown and controlParts, which
 * painting and tapping share, so what is drawn is also what is hit. Counts and open pills live in
 * the controller; its changes come back through subscriptions that refill the rows or repaint the
 * view.
 */
#include "app/modules/waste/web/widgets/waste_card_grid.h"
#include "app/core/utils/business_date_time.h"

#include "framework/async.h"

#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/core/inventory/pos_stock_enforcement.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/models/business.h"
#include "app/modules/base/widgets/card_rows_model.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace {

// In plain pixels and on every side, so two touching cells leave 12 between their cards. The
// picture and card heights below are scaled where they are used.
constexpr int kWasteCardMargin = 6;
constexpr qreal kWasteCardImage = 110;
// At a scale of 1 the card runs from 6 to 210 in such a cell, the picture from 7 to 117, the name
// from 125 to 143 and the value from 147 to 163. The 47 left below are for the quantity control,
// so a taller picture or another text line needs a larger height here.
constexpr qreal kWasteCardHeight = 216;

// Starts above Qt::UserRole because Qt keeps the lower role numbers for itself.
enum WasteCardRole { productIdRole = Qt::UserRole + 1 };

// The delegate and controlParts both take the card's box from here, so the drawn card and the
// control's place move together. A cell of 200 by 216 at the origin gives a box from 6, 6 to 194,
// 210.
QRectF wasteCardBox(const QRect& cell)
{
    return QRectF(cell).adjusted(kWasteCardMargin, kWasteCardMargin, -kWasteCardMargin, -kWasteCardMargin);
}

// The colour is left empty because only the font is taken; each caller sets its own pen.
QFont wasteCardFont(qreal size, int weight)
{
    return TextStyle{QColor(), weight, customSizeScaler(size)}.font();
}

// The business type's placeholder picture on its light box, fitted inside with a margin.
void paintWastePlaceholder(QPainter& painter, const QRectF& rect, qreal radius)
{
    // There may be no default business; the placeholder then gets an empty type.
    const Business* business = session_view::defaultBusiness();
    ProductImagePlaceholderUtil::paint(painter, rect, radius, business ? business->businessType : QString(),
                                       customSizeScaler(20));
}

// A small rounded label over the picture; returns its box.
QRectF paintWastePill(QPainter& painter, const QString& text, const QPointF& corner, bool right, const QColor& fill,
                      const QColor& ink)
{
    const QFont font = wasteCardFont(10, 600);
    const qreal pad = customSizeScaler(6);
    const qreal height = customSizeScaler(18);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text) + 2 * pad;
    // The corner is the label's top left, or its top right when right is set, and the label then
    // grows leftwards: a width of 40 at x 200 covers 160 to 200.
    const QRectF box(right ? QPointF(corner.x() - width, corner.y()) : corner, QSizeF(width, height));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, height / 2, height / 2);
    painter.fillPath(path, fill);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
    return box;
}

} // namespace

WasteProductPills wasteProductPills(const Product& product)
{
    const PosCatalogView view{.stockEnforced = PosStockEnforcement::isEnabledForDefaultBusiness(), .byId = {}};
    WasteProductPills pills;
    // A label that does not exist becomes an empty text, which the card takes as no pill to draw.
    pills.type = product.posCatalogTypePillLabel(BusinessDateTime::defaultBusinessZone()).value_or(QString());
    pills.stock = product.posStockPillLabel(view).value_or(QString());
    // Low and out exclude each other, as low needs a stock of at least 1. With an alert at 5, a
    // stock of 5 is low, 6 is neither and 0 is out. A negative alert never marks a product low,
    // and neither does an alert of 0.
    pills.low = product.posShowsStockPill(view) && product.lowInventoryAlert >= 0 && product.stock >= 1
        && product.stock <= product.lowInventoryAlert;
    pills.out = product.posShowsStockPill(view) && product.stock < 1;
    return pills;
}

// The page's products as rows: the name shown and the product's id.
class WasteCardModel final : public CardRowsModel<WasteCatalogueRow> {
public:
    using CardRowsModel::CardRowsModel;

protected:
    QVariant rowData(const WasteCatalogueRow& row, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row.name;
        if (role == productIdRole)
            return row.product.id;
        // Other roles get an empty value: the delegate takes its data from rowAt and not through
        // roles.
        return {};
    }
};

// Being nested, it may use the view's private model, images and controller. The view is its parent
// and deletes it, so the plain pointer back is enough.
class WasteCardGridView::Delegate final : public QStyledItemDelegate {
public:
    explicit Delegate(WasteCardGridView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const WasteCatalogueRow* row = m_view->m_model->rowAt(index);
        if (!row)
            return;
        const Product& p = row->product;
        const QRectF card = wasteCardBox(option.rect);
        const qreal radius = customSizeScaler(10);
        // Saved only after the check for a missing row, so that every save meets the restore at
        // the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        // The half pixel puts the middle of the one-pixel border between two pixel edges, which
        // keeps it sharp under antialiasing. The picture starts a full pixel in, just inside the
        // border.
        outline.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        const kit::quantity::Colors colors = kit::quantity::currentColors();
        painter->fillPath(outline, colors.surface);
        painter->setPen(QPen(colors.border, 1));
        painter->drawPath(outline);

        // The picture across the card's top, or the placeholder without one (or when it fails).
        const QRectF image(card.left() + 1, card.top() + 1, card.width() - 2, customSizeScaler(kWasteCardImage));
        const QString url = p.firstImage().trimmed();
        if (url.isEmpty() || m_view->m_images->paint(*painter, image, url, radius) == RowImagePainter::Drawn::error)
            paintWastePlaceholder(*painter, image, radius);
        const qreal inset = customSizeScaler(6);
        // Blank addresses are not counted, so two pictures and one blank entry show a 2, and a
        // single picture shows no badge.
        int pictures = 0;
        for (const QString& u : p.imageUrls)
            if (!u.trimmed().isEmpty())
                ++pictures;
        if (pictures > 1) {
            const QString badge = QStringLiteral("▣ %1").arg(pictures);
            // The 18 is the height paintWastePill gives its label; the two must change together
            // for the badge to stay one inset above the picture's lower edge.
            paintWastePill(*painter, badge, QPointF(image.right() - inset, image.bottom() - inset - customSizeScaler(18)), true,
                           colourAtOpacity(AppColors::blackStatic(), 0.6), AppColors::whiteStatic());
        }
        const WasteProductPills pills = wasteProductPills(p);
        if (!pills.type.isEmpty()) {
            // Each of the two upper pills is allowed half the picture less the inset. On a picture
            // 200 wide with an inset of 6 that is 94 each, 6 to 100 and 100 to 194, so they can
            // meet but not overlap.
            const PosPillLook look = PosCatalogTypePill::lookFor(pills.type);
            const QSizeF size = pos_pills::size(pills.type, look, image.width() / 2 - inset);
            pos_pills::paint(*painter, QRectF(image.topLeft() + QPointF(inset, inset), size), pills.type, look);
        }
        if (!pills.stock.isEmpty()) {
            const PosPillLook look = PosCatalogStockPill::lookFor(pills.low, pills.out);
            const QSizeF size = pos_pills::size(pills.stock, look, image.width() / 2 - inset);
            pos_pills::paint(*painter, QRectF(QPointF(image.right() - inset - size.width(), image.top() + inset), size),
                             pills.stock, look);
        }

        // The name on one line and the unit value under it.
        const qreal pad = customSizeScaler(8);
        const QColor ink = colors.text;
        QFont nameFont = wasteCardFont(13, 600);
        painter->setFont(nameFont);
        painter->setPen(ink);
        const QRectF nameBox(card.left() + pad, image.bottom() + pad, card.width() - 2 * pad, customSizeScaler(18));
        painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(nameFont).elidedText(row->name, Qt::ElideRight, nameBox.width()));
        const QRectF priceBox(nameBox.left(), nameBox.bottom() + customSizeScaler(4), nameBox.width(), customSizeScaler(16));
        // A product that is booked, not sold, shows the booking chip where a price would stand.
        if (p.isReservationDeal || p.reservationRules.has_value()) {
            pos_pills::paintBookNow(*painter, priceBox, Qt::AlignLeft);
        } else {
            painter->setFont(wasteCardFont(12, 500));
            painter->setPen(colourAtOpacity(ink, 0.7));
            painter->drawText(priceBox, Qt::AlignLeft | Qt::AlignVCenter,
                              AppUtils::getAmountWithCurrency(QString::number(row->unitPrice)));
        }

        const kit::quantity::Shown shown = m_view->controlShown(index);
        // The parts are laid out for a cell at the origin and moved here to where this cell lies:
        // a button at x 150 is drawn at 550 in a cell starting at 400.
        kit::quantity::Parts parts = m_view->controlParts(index);
        const QPointF origin = option.rect.topLeft();
        parts.whole.translate(origin);
        parts.minus.translate(origin);
        parts.plus.translate(origin);
        kit::quantity::paint(*painter, shown, m_view->m_controller->countOf(p.id), parts, colors);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_view->gridSize(); }

private:
    WasteCardGridView* m_view;
};

WasteCardGridView::WasteCardGridView(std::shared_ptr<WasteRecordingController> controller, QWidget* parent)
    : kit::CardGridView(0.8, parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("wasteCardGrid"));
    setColumnRule(&WasteCardGridView::columnsForWidth);
    m_model = new WasteCardModel(this);
    setModel(m_model);
    m_images = std::make_unique<RowImagePainter>(this, QSize(320, 220));
    setItemDelegate(new Delegate(this));
    onItemClicked = [this](const QModelIndex& index, QPoint inCard) { tap(index, inCard); };

    WasteRecordingController* c = m_controller.get();
    auto refill = [this, c] { m_model->setRows(c->pageRows()); };
    // Filled once by hand, so the grid has its rows before any of the values below changes. The
    // model has to exist by then, as refill writes into it.
    refill();
    m_bindings += c->visibleRows.subscribe([refill](const auto&) { refill(); });
    m_bindings += c->page.subscribe([refill](int) { refill(); });
    m_bindings += c->rowsPerPage.subscribe([refill](int) { refill(); });
    // A count or a pill repaints the cards; the rows stay.
    m_bindings += c->bundles.subscribe([this](const auto&) { viewport()->update(); });
    m_bindings += c->pillVisible.subscribe([this](const auto&) { viewport()->update(); });
}

// Defined here, where RowImagePainter is a complete type, as the unique pointer needs that to
// delete it.
WasteCardGridView::~WasteCardGridView() = default;

void WasteCardGridView::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, and the least height is then applied to the grid size it leaves.
    // At a scale of 1 a cell 200 high is raised to 216, and one of 250 stays.
    kit::CardGridView::resizeEvent(event);
    // Narrow cards keep the room their picture, name, value and control take.
    const int least = int(customSizeScaler(kWasteCardHeight));
    if (gridSize().height() < least)
        setGridSize(QSize(gridSize().width(), least));
}

// The limits belong to the larger number of columns: 500 gives four, 499 three, 399 two and 299
// one. They are plain pixels and do not follow the size scaler.
int WasteCardGridView::columnsForWidth(int width)
{
    return width >= 500 ? 4 : width >= 400 ? 3 : width >= 300 ? 2 : 1;
}

// An index without a row gives an empty id, which tap takes as nothing to do.
QString WasteCardGridView::productIdAt(const QModelIndex& index) const
{
    const WasteCatalogueRow* row = m_model->rowAt(index);
    return row ? row->product.id : QString();
}

kit::quantity::Shown WasteCardGridView::controlShown(const QModelIndex& index) const
{
    const QString id = productIdAt(index);
    // The count is tested first, so a product with none shows the add button even if its pill is
    // marked open or it needs configuring.
    if (m_controller->countOf(id) <= 0)
        return kit::quantity::Shown::addButton;
    // A product configured in the pop-up is counted there: its count never opens into a pill.
    if (m_controller->needsConfiguration(id))
        return kit::quantity::Shown::circle;
    return m_controller->isPillOpen(id) ? kit::quantity::Shown::pill : kit::quantity::Shown::circle;
}

// Measured from the cell's own top left corner, as the tap position is. The layout depends on the
// state and the count, so it is worked out anew at each call instead of being stored.
kit::quantity::Parts WasteCardGridView::controlParts(const QModelIndex& index) const
{
    const QSize cell = gridSize();
    const QRectF card = wasteCardBox(QRect(QPoint(0, 0), cell));
    const qreal pad = customSizeScaler(8);
    return kit::quantity::layout(controlShown(index), m_controller->countOf(productIdAt(index)),
                                 card.adjusted(pad, pad, -pad, -pad), Qt::AlignRight | Qt::AlignBottom);
}

void WasteCardGridView::tap(const QModelIndex& index, QPoint inCard)
{
    const QString id = productIdAt(index);
    if (id.isEmpty())
        return;
    // A product with options or fixed items is configured in the pop-up, from anywhere on its card.
    if (m_controller->needsConfiguration(id)) {
        fw::spawn(m_controller->beginConfigurableWasteSelection(id), QStringLiteral("waste.configure"));
        return;
    }
    // Read once before anything is changed, so the hit test and the choice below judge the control
    // as it stood at the tap.
    const kit::quantity::Shown shown = controlShown(index);
    // A plain product (a size is a product of its own) is counted with its control: a tap on the
    // card outside it does nothing.
    switch (kit::quantity::hit(shown, controlParts(index), QPointF(inCard))) {
    case kit::quantity::Hit::none: return;
    case kit::quantity::Hit::body:
        // The body of the add button counts the first one, and the body of the circle asks for the
        // pill. With the pill already open, a tap on its body between minus and plus does nothing.
        if (shown == kit::quantity::Shown::addButton)
            m_controller->handlePillPlusClick(id);
        else if (shown == kit::quantity::Shown::circle)
            m_controller->showPill(id);
        return;
    case kit::quantity::Hit::minus: m_controller->handlePillMinusClick(id); return;
    case kit::quantity::Hit::plus: m_controller->handlePillPlusClick(id); return;
    }
}
