/*
 * Shows the held orders in a panel floating over the point of sale and resumes the one the cashier
 * picks. The controller holds the orders, the loading flag and the search text; a change in any of
 * them runs refill, which rebuilds the rows from the controller's filtered list. A click or Enter
 * on a row goes back through resumeRow to that same filtered list by index, so rows and list have
 * to keep one order. Closing also goes through the controller, and showOver then creates or
 * removes the layer to match the open state it is given. Static helpers work out the panel's
 * place, the lines of an opened row and the skeleton shown while loading.
 */
#include "app/modules/pos/item_listings/widgets/pos_held_orders_overlay.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/theme/material_icon.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

// Products come first and deals after them, each in cart order. Nothing is merged or skipped, so a
// product that stands twice in the cart gives two lines, and an empty cart gives an empty vector,
// which heldOrderItems draws as a single "-".
std::vector<PosHeldOrderLine> posHeldOrderLines(const Order& order)
{
    std::vector<PosHeldOrderLine> lines;
    for (const Product& product : order.cart.productsList) {
        QString name = product.displayName.trimmed();
        // The name is trimmed before this test, so a display name of blanks only also falls back
        // to the product name.
        if (name.isEmpty())
            name = product.productName.trimmed();
        const int64_t quantity = product.selectedQuantity.value();
        // The line as the order charges it: its size and every option chosen on it (a price of
        // the product alone would show Rs. 1550 for a line of Rs. 1770).
        lines.push_back({name.isEmpty() ? QStringLiteral("-") : name, quantity, std::max<int64_t>(pos_lines::lineTotal(product), 0),
                         false});
    }
    // A deal is charged as its selling price times its quantity, with no options added: 450 at
    // quantity 2 gives 900. A price of zero or less gives 0, so a line never shows a negative
    // amount.
    for (const Deal& deal : order.cart.dealsList) {
        const QString name = deal.name.trimmed();
        const int64_t quantity = deal.selectedQuantity.value();
        lines.push_back({name.isEmpty() ? QStringLiteral("-") : name, quantity,
                         deal.sellingPrice > 0 ? deal.sellingPrice * quantity : 0, true});
    }
    return lines;
}

namespace {

// A held order opens with one click, as a button would; Enter still opens the current one. A
// double click then opens it once, not twice.
class SingleClickActivation final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        // Item views ask the style for this hint to decide whether one click activates an item.
        // Answering 1 makes itemActivated fire on the first click on any platform; other hints go
        // on to the base style.
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The panel's columns, design sizes: receipt tile, gap, order number and date sharing the free
// width 12 : 20, item count, expand button; an opened row's quantity and price columns.
constexpr int kIconColumn = 36;
constexpr int kGapColumn = 8;
constexpr int kItemsColumn = 44;
constexpr int kExpandColumn = 36;
constexpr int kQuantityColumn = 52;
constexpr int kPriceColumn = 88;

// Whole pixels for widget and layout sizes; the fraction is cut off, not rounded. Painted shapes
// use px instead, which keeps the fraction.
int scaled(int designSize)
{
    return int(customSizeScaler(designSize));
}

qreal px(qreal designSize)
{
    return customSizeScaler(designSize);
}

constexpr qreal kShimmerBorder = 1;
// Tile height, padding above and below, and the border on both edges: 36 + 20 + 2 = 58 at scale 1.
// The border is not scaled, so it stays one pixel wide at other scales.
qreal shimmerRowHeight()
{
    return px(36) + 2 * px(10) + 2 * kShimmerBorder;
}
qreal shimmerHeaderHeight()
{
    return px(32);
}

kitcards::CardText* heldCell(const QString& text, int weight, const kitcards::ModeColor& colour, QWidget* parent)
{
    return new kitcards::CardText(text, 13, weight, colour, kitcards::CardText::Lines::OneLineElided, parent);
}

// The columns' cells in one row: the number and date stretch by their shares, the rest are fixed.
QHBoxLayout* heldColumns(QWidget* icon, QWidget* number, QWidget* date, QWidget* items, QWidget* expand)
{
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    icon->setFixedWidth(scaled(kIconColumn));
    line->addWidget(icon);
    line->addSpacing(scaled(kGapColumn));
    // The stretch factors share what the fixed columns leave: 320 free pixels split into 120 for
    // the number and 200 for the date, as far as the cells' minimum widths allow.
    line->addWidget(number, 12);
    line->addWidget(date, 20);
    // A one-line text leaves its width to the layout; the fixed columns say theirs outright.
    items->setFixedWidth(scaled(kItemsColumn));
    items->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(items);
    expand->setFixedWidth(scaled(kExpandColumn));
    line->addWidget(expand);
    return line;
}

// What an opened row shows: a header of the item columns, then one line per product and deal,
// every second line tinted; "-" when the order holds nothing.
QWidget* heldOrderItems(const Order& order, QWidget* parent)
{
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("posHeldOrderItems_") + order.holdId);
    auto* column = new QVBoxLayout(block);
    // The left margin equals the icon column plus the gap, so the item lines start under the order
    // number and not under the receipt tile.
    column->setContentsMargins(scaled(kIconColumn + kGapColumn), 4, 0, 0);
    column->setSpacing(2);
    const std::vector<PosHeldOrderLine> lines = posHeldOrderLines(order);
    if (lines.empty()) {
        column->addWidget(heldCell(QStringLiteral("-"), 400, pos_ui::kMutedText, block));
        return block;
    }
    // One grid keeps the quantity and price columns aligned down the lines; a tinted strip under
    // every second line spans its three cells.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, scaled(kQuantityColumn));
    grid->setColumnMinimumWidth(2, scaled(kPriceColumn));
    column->addLayout(grid);
    // The lambda below takes this by reference and moves it on after each line. The header gets
    // grid row 0 and the order's lines follow from row 1.
    int gridRow = 0;
    auto addLine = [&](QWidget* name, QWidget* quantity, QWidget* price, bool striped) {
        if (striped) {
            auto* strip = new QWidget(block);
            strip->setObjectName(QStringLiteral("posHeldOrderLineStriped"));
            strip->setAttribute(Qt::WA_StyledBackground, true);
            // A grid layout accepts several widgets in one cell, so the strip can share the row
            // with the three texts and stretch behind them.
            grid->addWidget(strip, gridRow, 0, 1, 3);
            strip->lower(); // under the line's texts, made before it
        }
        name->setContentsMargins(6, 3, 0, 3);
        price->setContentsMargins(0, 3, 6, 3);
        // The quantity column is at least its design width and as wide as its header needs, so
        // "Quantity" reads whole; every line shares the column.
        quantity->setMinimumWidth(scaled(kQuantityColumn));
        price->setFixedWidth(scaled(kPriceColumn));
        // The fixed horizontal policy keeps these two columns from growing, so spare width goes to
        // the name column, which alone has a stretch factor.
        for (QWidget* fixed : {quantity, price})
            fixed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        grid->addWidget(name, gridRow, 0);
        grid->addWidget(quantity, gridRow, 1);
        grid->addWidget(price, gridRow, 2);
        ++gridRow;
    };
    auto* nameHeader = heldCell(QStringLiteral("Item name"), 600, pos_ui::kMutedText, block);
    auto* quantityHeader = heldCell(QStringLiteral("Quantity"), 600, pos_ui::kMutedText, block);
    quantityHeader->setAlignment(Qt::AlignCenter);
    auto* priceHeader = heldCell(QStringLiteral("Price"), 600, pos_ui::kMutedText, block);
    priceHeader->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addLine(nameHeader, quantityHeader, priceHeader, false);
    for (size_t i = 0; i < lines.size(); ++i) {
        const PosHeldOrderLine& line = lines[i];
        auto* name = new kitcards::CardText(line.name, 13, 500, pos_ui::kStrongText, kitcards::CardText::Lines::Wrap, block);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 8); // two lines and the strip's padding
        QFont font = name->font();
        font.setItalic(line.deal);
        name->setFont(font);
        auto* quantity = heldCell(QString::number(line.quantity), 600, pos_ui::kStrongText, block);
        quantity->setAlignment(Qt::AlignCenter);
        auto* price = heldCell(AppUtils::getAmountWithCurrency(QString::number(line.price)), 500, pos_ui::kStrongText, block);
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Counting starts at the first line after the header, so odd indexes are tinted: the
        // second, fourth and sixth line.
        addLine(name, quantity, price, i % 2 == 1);
    }
    return block;
}

} // namespace

// Works in the screen's own coordinates, with no widgets involved. At scale 1, a 1280 x 800 screen
// and an anchor at (1100, 20) sized 100 x 40 give bottom 59 and right 1199, hence a 420 x 520
// panel at left 779, top 67.
QRect posHeldOrdersPanelGeometry(QSize screen, QRect anchor)
{
    const int w = screen.width();
    const int h = screen.height();
    const int width = std::min(scaled(420), w - scaled(32));
    // The height follows the screen between two bounds. The lower bound wins: a screen under 304
    // high at scale 1 still gets a panel of 280.
    const int height = std::min(scaled(520), std::max(scaled(280), h - scaled(24)));
    int top = anchor.bottom() + scaled(8);
    // Without room below, the panel moves above the anchor. With the anchor's top at 700 and its
    // bottom at 739 on a screen 800 high, 747 + 520 passes 788, so the top becomes 700 - 520 - 8 =
    // 172. The lower limit of 12 keeps the title row and its close button on screen.
    if (top + height > h - scaled(12))
        top = std::max(scaled(12), anchor.top() - height - scaled(8));
    int left = anchor.right() - width;
    if (left + width > w - scaled(16))
        left = w - width - scaled(16);
    // The left limit is applied last, so it wins over the right one. On a screen 360 wide the
    // panel is 328 wide and both limits meet at 16.
    left = std::max(scaled(16), left);
    return {left, top, width, height};
}

PosHeldOrdersShimmer::PosHeldOrdersShimmer(QWidget* parent) : ShimmerCanvas(QStringLiteral("posHeldOrdersShimmer"), parent)
{
    // The full skeleton can be taller than the panel's free space. Ignoring the vertical hint lets
    // the layout give it just the height that is left, and the rows beyond that are cut off.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

// Pure geometry for a given width, so it needs no widget. The result holds the header card first
// and then kRows row cards, top to bottom, in the canvas's coordinates.
std::vector<SkeletonCard> PosHeldOrdersShimmer::cards(qreal width)
{
    std::vector<SkeletonCard> out;
    out.reserve(kRows + 1);
    const qreal radius = px(12);
    const qreal inset = kShimmerBorder + px(10);
    // The columns: icon, gap, number and date sharing what the fixed ones leave, items, expand.
    const auto columns = [&](qreal top, qreal height, qreal barHeight) {
        const qreal middle = top + height / 2;
        // Takes off both insets, the four fixed columns and three gaps of 8; zero is the floor, so
        // a narrow width cannot give bars of negative width. At scale 1 and width 392 this leaves
        // 222, split into 83.25 and 138.75. The expand block then runs from 345 to 381, exactly
        // one inset of 11 short of the right edge.
        const qreal free = std::max<qreal>(0, width - 2 * inset - px(kIconColumn) - px(kGapColumn) - px(kItemsColumn)
                                                  - px(kExpandColumn) - 3 * px(8));
        qreal x = inset;
        std::vector<SkeletonBlock> blocks;
        blocks.push_back({QRectF(x, middle - px(18), px(kIconColumn), px(36)), px(10)});
        x += px(kIconColumn) + px(kGapColumn);
        const qreal number = free * 12 / 32;
        const qreal date = free * 20 / 32;
        // Each bar fills four fifths of its column, while x moves on by the whole column, so
        // shortening a bar does not shift the blocks after it.
        blocks.push_back({QRectF(x, middle - barHeight / 2, number * 0.8, barHeight), px(4)});
        x += number + px(8);
        blocks.push_back({QRectF(x, middle - barHeight / 2, date * 0.8, barHeight), px(4)});
        x += date + px(8);
        blocks.push_back({QRectF(x, middle - px(11), px(kItemsColumn), px(22)), px(11)});
        x += px(kItemsColumn) + px(8);
        blocks.push_back({QRectF(x, middle - px(18), px(kExpandColumn), px(36)), px(10)});
        return blocks;
    };
    SkeletonCard header;
    header.frame = QRectF(0, 0, width, shimmerHeaderHeight());
    header.radius = radius;
    header.blocks = columns(0, shimmerHeaderHeight(), px(10));
    // The header takes the same columns as the rows and drops the first and last block, which
    // leaves number, date and items exactly above theirs. This relies on the order in which the
    // lambda adds its blocks.
    header.blocks.erase(header.blocks.begin()); // no tile over the icons
    header.blocks.pop_back();                   // nor over the expand buttons
    out.push_back(std::move(header));
    qreal top = shimmerHeaderHeight() + px(4);
    for (int i = 0; i < kRows; ++i) {
        SkeletonCard row;
        row.frame = QRectF(0, top, width, shimmerRowHeight());
        row.radius = radius;
        row.blocks = columns(top, shimmerRowHeight(), px(12));
        out.push_back(std::move(row));
        top += shimmerRowHeight() + px(4);
    }
    return out;
}

QSize PosHeldOrdersShimmer::sizeHint() const
{
    // At scale 1 this is 32 + 8 * (58 + 4) = 528, the gap under the last row included. It is
    // rounded up so that a fraction does not cut the last pixel.
    return {scaled(360), int(std::ceil(shimmerHeaderHeight() + kRows * (shimmerRowHeight() + px(4))))};
}

void PosHeldOrdersShimmer::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    // The cards are laid out again for the current width at each paint, so a resize needs no
    // stored state. Cards outside the dirty area are skipped.
    for (const SkeletonCard& card : cards(width()))
        if (card.frame.intersects(dirty))
            shimmer::framedCard(painter, card, Qt::transparent, palette.borderSoft, kShimmerBorder, phase);
}

// `parent` must not be null: its rectangle is read and the event filter is installed on it. The
// anchor may be null, and placePanel then falls back to the right edge. The widgets are built
// first, because refill at the end uses the list, header, empty text and loading view together.
PosHeldOrdersOverlay::PosHeldOrdersOverlay(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen, QWidget* anchor,
                                           QWidget* parent)
    : QWidget(parent),
      m_screen(std::move(screen)),
      m_anchor(anchor)
{
    setObjectName(QStringLiteral("posHeldOrdersOverlay"));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("posHeldOrdersPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    // The button only asks the controller to close and does not remove the overlay itself. The
    // plain pointer is enough here, as m_screen keeps the controller alive for the overlay.
    column->addLayout(pos_ui::panelTitleRow(m_panel, QStringLiteral("Previous held orders"), 1.0,
                                            QStringLiteral("posHeldOrdersClose"),
                                            [s = m_screen.get()] { s->closeHeldOrdersOverlay(); }));

    kit::SearchFieldOptions search;
    search.name = QStringLiteral("posHeldOrdersSearch");
    search.hintText = QStringLiteral("Search...");
    // The typed text is ignored here because the field works on the controller's heldOrdersSearch,
    // and refill reads the filtered result from the controller.
    search.onChanged = [this](const QString&) { refill(); };
    column->addWidget(new kit::CustomSearchField(&m_screen->heldOrdersSearch, search, m_panel));

    m_header = new QWidget(m_panel);
    m_header->setObjectName(QStringLiteral("posHeldOrdersHeader"));
    auto* itemsHeader = heldCell(QStringLiteral("Items"), 600, pos_ui::kMutedText, m_header);
    itemsHeader->setAlignment(Qt::AlignCenter);
    // Empty widgets stand in for the receipt tile and the expand button, so the header has the
    // same five columns as a row.
    auto* headerColumns =
        heldColumns(new QWidget(m_header), heldCell(QStringLiteral("Order No:"), 600, pos_ui::kMutedText, m_header),
                    heldCell(QStringLiteral("Date"), 600, pos_ui::kMutedText, m_header), itemsHeader, new QWidget(m_header));
    headerColumns->setContentsMargins(11, 0, 11, 0); // over the rows' own padding and border
    m_header->setLayout(headerColumns);
    column->addWidget(m_header);

    m_list = new QListWidget(m_panel);
    m_list->setObjectName(QStringLiteral("posHeldOrdersList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(4);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    // An opened row can be much taller than the others; scrolling item by item would jump over its
    // contents.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* activation = new SingleClickActivation;
    // setStyle does not take ownership, so the list is made the parent and deletes the style with
    // itself.
    activation->setParent(m_list);
    m_list->setStyle(activation);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { resumeRow(m_list->row(item)); });
    column->addWidget(m_list, 1);
    m_empty = new QLabel(m_panel);
    m_empty->setObjectName(QStringLiteral("posHeldOrdersEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    column->addWidget(m_empty, 1);
    m_loading = new PosHeldOrdersShimmer(m_panel);
    // The list, the empty text and the skeleton have the same stretch, and refill shows one of
    // them at a time, so each fills the same space under the search field.
    column->addWidget(m_loading, 1);

    const AppColors& colours = AppColors::instance();
    // Set on the overlay, so the rules also reach rows that refill builds later. They match by
    // object name, which means renaming a widget above needs the same change here. The two tints
    // are written with their alpha, since a plain colour name leaves it out.
    setStyleSheet(
        QStringLiteral("#posHeldOrdersPanel { background: %1; border: 1px solid %2; border-radius: 16px; }"
                       "#posHeldOrdersList { background: transparent; }"
                       "#posHeldOrdersList::item { border: 1px solid %2; border-radius: 12px; }"
                       "#posHeldOrdersList::item:selected { border: 2px solid %3; background: %4; }"
                       "#posHeldOrderLineStriped { background: %5; border-radius: 6px; }"
                       "#posHeldOrdersList QToolButton { border: 1px solid %2; border-radius: 8px; background: transparent;"
                       " color: %6; }")
            .arg(colours.cardSurface.name(), colours.borderSoft.name(), AppColors::primary().name(),
                 colourAtOpacity(AppColors::primary(), 0.10).name(QColor::HexArgb),
                 colourAtOpacity(AppColors::primary(), 0.06).name(QColor::HexArgb), colours.shade900.name()));

    m_bindings += m_screen->heldOrders.subscribe([this](const std::vector<Order>&) { refill(); });
    m_bindings += m_screen->heldOrdersLoading.subscribe([this](bool) { refill(); });
    // Until this fires, mousePressEvent swallows outside presses without closing. The close button
    // does not wait for it.
    m_arm = fw::Clock::instance().singleShot(kArmDelay, this, [this] { m_armed = true; });
    // A widget that is still hidden gets its resize event only when shown, so the panel is placed
    // explicitly below instead of waiting for resizeEvent.
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    placePanel();
    refill();
    show();
    raise();
    // refill has made the first row current, so with the focus here Enter resumes the first order
    // right away.
    m_list->setFocus();
}

void PosHeldOrdersOverlay::showOver(PosHeldOrdersOverlay*& overlay, bool open,
                                    std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen, QWidget* anchor,
                                    QWidget* host)
{
    // Returns when the wanted state already holds: open with an overlay present, or closed with
    // none. Repeated calls therefore neither stack a second layer nor touch a null pointer.
    if (open == (overlay != nullptr))
        return;
    if (open) {
        overlay = new PosHeldOrdersOverlay(std::move(screen), anchor, host);
        return;
    }
    overlay->hide();
    // The request to close can come from the overlay's own mouse press or close button, whose
    // handler is still running. Deletion waits for the event loop, and hiding first takes the
    // layer off the screen at once. Clearing the caller's pointer lets the next opening build a
    // fresh overlay, with no rows expanded and the delay running anew.
    overlay->deleteLater();
    overlay = nullptr;
}

bool PosHeldOrdersOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Only the overlay's size is adjusted here; the event is not consumed, so the parent still
    // handles its own resize. The new geometry leads to resizeEvent, which places the panel again.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

PosHeldOrdersOverlay::~PosHeldOrdersOverlay()
{
    // The timer's callback writes to this object, so it must not fire once the overlay is gone.
    m_arm.cancel();
}

void PosHeldOrdersOverlay::mousePressEvent(QMouseEvent* event)
{
    // Taps outside the panel never reach the screen below; once armed they close the panel.
    event->accept();
    // Presses on bare parts of the panel also arrive here, passed up by its widgets, so the
    // position has to be checked. Both the position and the panel's geometry are in the overlay's
    // coordinates.
    if (m_armed && !m_panel->geometry().contains(event->position().toPoint()))
        m_screen->closeHeldOrdersOverlay();
}

void PosHeldOrdersOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

// The anchor is mapped into the parent's coordinates, which equal the overlay's because the
// overlay covers the parent from its origin. The parent must therefore be an ancestor of the
// anchor.
void PosHeldOrdersOverlay::placePanel()
{
    // Under the action that opened it, right edges lined up, kept on screen; above it when there
    // is no room below.
    const QRect anchor = m_anchor ? QRect(m_anchor->mapTo(parentWidget(), QPoint(0, 0)), m_anchor->size())
                                  : QRect(width() - scaled(16), 0, 0, 0);
    m_panel->setGeometry(posHeldOrdersPanelGeometry(size(), anchor));
}

// Rebuilds everything and keeps no row. Opened rows survive because buildRow looks their hold ids
// up in m_expanded; the current row goes back to the first.
void PosHeldOrdersOverlay::refill()
{
    // Clearing comes before the loading check, so rows of the earlier list cannot be resumed while
    // new ones load.
    m_list->clear();
    const bool loading = m_screen->heldOrdersLoading.value();
    m_loading->setVisible(loading);
    if (loading) {
        m_list->hide();
        m_header->hide();
        m_empty->hide();
        return;
    }
    for (const Order& order : m_screen->filteredHeldOrders()) {
        auto* item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, order.holdId);
        QWidget* row = buildRow(order, item);
        m_list->setItemWidget(item, row);
        // The list does not take an item's height from its widget, so it has to be given here,
        // after buildRow has settled whether the row is open.
        item->setSizeHint(row->sizeHint());
    }
    // True both when nothing is held and when the search matches nothing; the same text serves
    // both.
    const bool empty = m_list->count() == 0;
    m_list->setVisible(!empty);
    m_header->setVisible(!empty);
    m_empty->setVisible(empty);
    m_empty->setText(QStringLiteral("No held orders found"));
    // Moves the current row without taking the focus, so the cashier can go on typing in the
    // search field.
    if (!empty)
        m_list->setCurrentRow(0);
}

void PosHeldOrdersOverlay::resumeRow(int row)
{
    const std::vector<Order> shown = m_screen->filteredHeldOrders();
    // The filtered list is read afresh, so an index it no longer covers, or the -1 of an item not
    // found, is dropped without resuming anything.
    if (row < 0 || row >= int(shown.size()))
        return;
    fw::spawn(m_screen->resumeHeldOrder(shown[size_t(row)]), QStringLiteral("pos.resume"));
}

// The row is made without a parent, and setItemWidget in refill hands it to the list. The item is
// needed so that the expand button can change the height the list reserves for it.
QWidget* PosHeldOrdersOverlay::buildRow(const Order& order, QListWidgetItem* item)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("posHeldOrderRow_") + order.holdId);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);
    auto* icon =
        new pos_ui::IconWell(MaterialIcon::receiptLong, kIconColumn, 18, pos_ui::primary(), pos_ui::primaryAt(0.10), 10, row);
    auto* number = heldCell(AppUtils::formatDatabaseNumber(order.serialNo), 600, pos_ui::kStrongText, row);
    auto* date = heldCell(BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("MMM d, h:mm a")), 400,
                          pos_ui::kMutedText, row);
    auto* items = heldCell(QString::number(order.cart.totalItemInCart), 600, pos_ui::kStrongText, row);
    items->setAlignment(Qt::AlignCenter);
    auto* expand = new QToolButton(row);
    expand->setObjectName(QStringLiteral("posHeldOrderExpand_") + order.holdId);
    expand->setFixedHeight(scaled(kExpandColumn));
    expand->setCursor(Qt::PointingHandCursor);
    // Tab stays with the list: Enter there resumes the current order.
    expand->setFocusPolicy(Qt::NoFocus);
    column->addLayout(heldColumns(icon, number, date, items, expand));
    // The contents are built for closed rows too; opening only changes their visibility. While
    // hidden, the block takes no space in the row's layout.
    QWidget* block = heldOrderItems(order, row);
    column->addWidget(block);
    // A copy, since the button's handler runs long after the order reference from refill's loop
    // has ended.
    const QString holdId = order.holdId;
    auto show = [this, block, expand, holdId] {
        const bool open = m_expanded.contains(holdId);
        block->setVisible(open);
        expand->setIcon(QIcon(materialicons::pixmap(open ? MaterialIcon::expandLess : MaterialIcon::expandMore, 20,
                                                    pos_ui::kStrongText.now(), expand->devicePixelRatioF())));
    };
    // Run once now, so a row rebuilt by a search or a reload starts as the cashier left it, and
    // its size hint is right when refill reads it.
    show();
    connect(expand, &QToolButton::clicked, this, [this, row, item, holdId, show] {
        // remove reports whether the id was there, which makes this a toggle: the first click
        // finds nothing and inserts the id, the second removes it.
        if (!m_expanded.remove(holdId))
            m_expanded.insert(holdId);
        show();
        // The order matters: the block's visibility changes first, then the row fits itself to it,
        // and only then is the new height passed to the item. Without the last step the list would
        // keep the old height and cut off the opened lines.
        row->adjustSize();
        item->setSizeHint(row->sizeHint());
    });
    return row;
}
