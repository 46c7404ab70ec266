#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_delegate.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_input.h"

#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_page_proxy.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_paint.h"
#include "app/modules/pos/item_listings/widgets/pos_quantity_control.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/modules/pos/shared/widgets/pos_drag_drop_widgets.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace pos_table {

const std::vector<Column>& columns()
{
    // The shares of a table wide enough for all; a narrower one (beside the open side menu) pins
    // the price, the status pill and the quantity control to what they need, and the code and
    // then the picture give way to the name (fitWidths).
    static const std::vector<Column> all{{QStringLiteral("image"), 0.10},  {QStringLiteral("name"), 0.22},
                                         {QStringLiteral("code"), 0.12},   {QStringLiteral("status"), 0.20},
                                         {QStringLiteral("amount"), 0.13}, {QStringLiteral("quantity"), 0.23}};
    return all;
}

std::vector<int> fitWidths(int width, int priceNeed, int quantityNeed, int statusNeed, int leastWidth, int nameNeed, int codeNeed,
                           int imageNeed)
{
    const auto& all = columns();
    std::vector<int> widths(all.size(), 0);
    std::vector<int> needs(all.size(), 0);
    for (size_t i = 0; i < all.size(); ++i)
        needs[i] = std::max(leastWidth,
                            i == size_t(amount)         ? priceNeed
                                : i == size_t(quantity) ? quantityNeed
                                : i == size_t(status)   ? statusNeed
                                : i == size_t(code)     ? codeNeed
                                : i == size_t(image)    ? imageNeed
                                                        : 0);
    // A column whose share of what the pinned ones leave is less than it needs is pinned to its
    // need; pinning one leaves less for the others, so this runs until none is short.
    std::vector<bool> pinned(all.size(), false);
    int pinnedWidth = 0;
    qreal freeShare = 1;
    for (bool changed = true; changed;) {
        changed = false;
        pinnedWidth = 0;
        freeShare = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (pinned[i])
                pinnedWidth += needs[i];
            else
                freeShare += all[i].share;
        }
        const int left = std::max(0, width - pinnedWidth);
        for (size_t i = 0; i < all.size(); ++i)
            if (!pinned[i] && (freeShare <= 0 || needs[i] > all[i].share / freeShare * left)) {
                pinned[i] = true;
                changed = true;
            }
    }
    pinnedWidth = 0;
    freeShare = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (pinned[i]) {
            widths[i] = needs[i];
            pinnedWidth += needs[i];
        } else {
            freeShare += all[i].share;
        }
    }
    const int rest = std::max(0, width - pinnedWidth);
    int used = 0;
    int last = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        if (pinned[i])
            continue;
        widths[i] = freeShare > 0 ? int(std::floor(all[i].share / freeShare * rest)) : 0;
        used += widths[i];
        last = int(i);
    }
    // What rounding left goes to the last shared column, so the columns fill the width exactly.
    if (last >= 0)
        widths[size_t(last)] += rest - used;
    int gifted = 0;
    for (const ColumnIndex giving : {code, image}) {
        const int missing = nameNeed - widths[size_t(name)];
        if (missing <= 0)
            break;
        int& from = widths[size_t(giving)];
        // A column narrower than it needs shows nothing whole (its header cut to "Produ"): it
        // gives all or keeps what it needs.
        const int given = from - missing >= std::max(needs[size_t(giving)], 1) ? missing : from;
        from -= given;
        widths[size_t(name)] += given;
        gifted += given;
    }
    // A column that gave all had been held to its need out of a width too small for it: the name
    // takes only what is left, so the columns never run past the table's edge.
    int total = 0;
    for (const int w : widths)
        total += w;
    if (total > width)
        widths[size_t(name)] -= std::min(total - width, gifted);
    return widths;
}

QString nameLines(const QString& name, const QFontMetricsF& metrics, qreal width, int maxLines)
{
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    qsizetype taken = 0;
    // Every line but the last takes the words that fit; the last takes the rest, elided there.
    while (int(lines.size()) < std::max(1, maxLines) - 1 && taken < words.size()) {
        QString line;
        for (; taken < words.size(); ++taken) {
            const QString longer = line.isEmpty() ? words[taken] : line + QLatin1Char(' ') + words[taken];
            if (metrics.horizontalAdvance(longer) > width)
                break;
            line = longer;
        }
        if (line.isEmpty()) {
            if (lines.isEmpty()) // a first word longer than the line
                return metrics.elidedText(name, Qt::ElideRight, width);
            break;
        }
        lines << line;
    }
    if (taken < words.size())
        lines << metrics.elidedText(words.mid(taken).join(QLatin1Char(' ')), Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

QRect headerTextRect(const QRect& section, int margin)
{
    return section.adjusted(margin, 0, -margin, 0);
}

} // namespace pos_table

namespace {

constexpr qreal kTableHeaderHeight = 50;
constexpr qreal kTableRowHeight = 56;
constexpr qreal kTableThumbnail = 40;
const QString kTableNoCode = QStringLiteral("—");

QStringList tableColumnHeaders()
{
    // Only the code header is a translated text; the others are fixed words.
    return {QStringLiteral("Image"),  QStringLiteral("Name"),  TranslationKeys::textProductCode(),
            QStringLiteral("Status"), QStringLiteral("Price"), QStringLiteral("Quantity")};
}

QRectF tableCellInner(const QRect& cell)
{
    const qreal pad = customSizeScaler(8);
    return QRectF(cell).adjusted(pad, 0, -pad, 0);
}

// The quantity control stands in the middle of its cell.
pos_quantity::Place cellQuantityPlace(const QRect& cell)
{
    return {tableCellInner(cell), Qt::AlignCenter};
}

} // namespace

// The header draws its labels itself: a label that does not fit its section goes on to a second
// line at a word break ("Product" over "Code"), as the row's names do, and one still cut shows
// whole on hover.
class PosTableHeader final : public QHeaderView {
public:
    explicit PosTableHeader(PosProductTableView* view) : QHeaderView(Qt::Horizontal, view), m_view(view) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        option.text.clear();
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
        painter->save();
        painter->setClipRect(rect);
        painter->setFont(font());
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->drawText(pos_table::headerTextRect(rect, headerMargin()), int(m_view->headerAlignment(logicalIndex)),
                          m_view->headerLines(logicalIndex).join(QLatin1Char('\n')));
        painter->restore();
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int section = logicalIndexAt(help->pos());
            const QString full = model() ? model()->headerData(section, Qt::Horizontal).toString() : QString();
            if (section >= 0 && m_view->headerLines(section).join(QLatin1Char(' ')) != full)
                QToolTip::showText(help->globalPos(), full, this);
            else
                QToolTip::hideText();
            return true;
        }
        return QHeaderView::viewportEvent(event);
    }

private:
    int headerMargin() const { return style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this); }
    PosProductTableView* m_view;
};

class PosProductTableView::Delegate final : public PosCatalogueItemDelegate<PosProductTableView> {
public:
    explicit Delegate(PosProductTableView* view) : PosCatalogueItemDelegate(view, QSize(64, 64)) {}

    void paintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const PosCatalogueRowPtr& row) const override
    {
        const Product& product = row->front();
        // The row's own surface, so its texts read in either theme whatever the view's palette.
        painter->fillRect(option.rect, pos_ui::kSurface.now());
        const bool current = m_view->currentIndex().row() == index.row() && m_view->hasFocus();
        if (current)
            painter->fillRect(option.rect, colourAtOpacity(AppColors::primary(), 0.06));
        painter->setPen(QPen(pos_ui::kBorder.now(), 1));
        painter->drawLine(QPointF(option.rect.left(), option.rect.bottom() + 0.5),
                          QPointF(option.rect.right() + 1, option.rect.bottom() + 0.5));
        const QRectF inner = tableCellInner(option.rect);
        const QFont text = TextStyle{QColor(), 500, customSizeScaler(13)}.font();
        const QFontMetricsF metrics(text);
        painter->setFont(text);
        painter->setPen(pos_ui::kStrongText.now());
        switch (index.column()) {
        case pos_table::image: {
            const qreal side = customSizeScaler(kTableThumbnail);
            const QRectF box(inner.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
            pos_catalogue_paint::picture(*painter, m_images, box, product, customSizeScaler(6));
            break;
        }
        case pos_table::name:
            // As many lines as the row holds, so a long name beside the open side menu still reads whole.
            painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                              pos_table::nameLines(pos_catalogue::displayName(product), metrics, inner.width(),
                                                   std::max(2, int(inner.height() / metrics.lineSpacing()))));
            break;
        case pos_table::code: {
            const QString code = product.code.trimmed();
            painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(code.isEmpty() ? kTableNoCode : code, Qt::ElideRight, inner.width()));
            break;
        }
        case pos_table::status: {
            const QString type = pos_catalogue_paint::typeLabel(*row);
            const pos_catalogue_paint::StockPill stock = pos_catalogue_paint::stockPill(*row);
            const qreal gap = customSizeScaler(4);
            // Both pills on one line when they fit, else the stock pill under the type pill.
            const QRectF typeBox = pos_catalogue_paint::paintTypePill(
                *painter, type, QPointF(inner.left(), inner.center().y() - customSizeScaler(9)), inner.width());
            const qreal after = typeBox.isNull() ? inner.left() : typeBox.right() + gap;
            pos_catalogue_paint::paintStockPill(*painter, stock, QPointF(inner.right(), inner.center().y() - customSizeScaler(9)),
                                                std::max<qreal>(0, inner.right() - after));
            break;
        }
        case pos_table::amount:
            if (pos_catalogue::isReservable(product)) {
                pos_pills::paintBookNow(*painter, inner, Qt::AlignHCenter);
            } else {
                painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                                  metrics.elidedText(pos_catalogue_paint::priceText(*row), Qt::ElideRight, inner.width()));
            }
            break;
        case pos_table::quantity:
            if (pos_catalogue::isReservable(product)) {
                pos_pills::paintBookNow(*painter, inner, Qt::AlignHCenter);
            } else {
                const auto [control, parts] = m_view->quantityControlIn(*row, option.rect);
                pos_quantity::paint(*painter, control, parts);
            }
            break;
        default: break;
        }
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(1, int(customSizeScaler(kTableRowHeight)));
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        // The second of two quick taps arrives as a double click, with no release to follow it here.
        const bool tap = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
        if (!tap || index.column() != pos_table::quantity)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const PosCatalogueRowPtr row = m_view->rowOf(index);
        if (mouse->button() != Qt::LeftButton || !row)
            return false;
        const pos_catalogue::Actions& actions = m_view->m_actions;
        const QRectF inner = tableCellInner(option.rect);
        if (pos_catalogue::isReservable(row->front())) {
            // The booking pill stands where the control would; it goes to the booking flow, once
            // for a quick pair of taps.
            if (event->type() == QEvent::MouseButtonRelease
                && pos_pills::bookNowBox(inner, Qt::AlignHCenter).contains(mouse->position()) && actions.plusClick)
                actions.plusClick(row);
            return true;
        }
        const auto [control, parts] = m_view->quantityControlIn(*row, option.rect);
        // The quantity cell is the control's alone: a click beside it in the cell does nothing.
        (void)pos_quantity::press(actions, row, control, pos_quantity::hit(control, parts, mouse->position()));
        return true;
    }
};

PosProductTableView::PosProductTableView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                         PosCataloguePageProxy* page, pos_catalogue::Actions actions, QWidget* parent)
    : PosCatalogueItemView(std::move(controller), page, std::move(actions), cellQuantityPlace, parent)
{
    setObjectName(QStringLiteral("posProductTable"));
    setHorizontalHeader(new PosTableHeader(this));
    setItemDelegate(new Delegate(this));
    setModel(page);
    takeItemKeys(pos_table::quantity, pos_quantity::EnterKey::adds);
    setShowGrid(false);
    setWordWrap(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the table for the next control; the arrows move among its rows.
    setTabKeyNavigation(false);
    // The price column follows the widest price of the page shown.
    connect(page, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    connect(page, &QAbstractItemModel::layoutChanged, this, [this] { fitColumns(); });
    connect(page, &QAbstractItemModel::rowsInserted, this, [this] { fitColumns(); });
    // The frame spans the whole row, so a move repaints the rows, not just the cells left and reached.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { viewport()->update(); });
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(int(customSizeScaler(kTableRowHeight)));
    horizontalHeader()->setFixedHeight(int(customSizeScaler(kTableHeaderHeight)));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFont(TextStyle{QColor(), 600, customSizeScaler(13)}.font());
}

PosProductTableView::~PosProductTableView() = default;

int PosProductTableView::priceWidthNeeded() const
{
    const QFontMetrics cell(TextStyle{QColor(), 500, customSizeScaler(13)}.font());
    int widest = QFontMetrics(horizontalHeader()->font()).horizontalAdvance(QStringLiteral("Price"));
    for (int r = 0; r < model()->rowCount(); ++r)
        if (const PosCatalogueRowPtr row = rowOf(model()->index(r, pos_table::amount))) {
            // A booking stands in the price column as its "Book Now" chip, which must read whole too.
            const int shown = pos_catalogue::isReservable(row->front())
                ? int(std::ceil(pos_pills::bookNowBox(QRectF(0, 0, 1e4, 1e2), Qt::AlignLeft).width()))
                : cell.horizontalAdvance(pos_catalogue_paint::priceText(*row));
            widest = std::max(widest, shown);
        }
    return widest + int(std::ceil(2 * customSizeScaler(8))) + 2;
}

int PosProductTableView::headerWidthNeeded(int section) const
{
    // The header's longest word: a label wraps at its words onto the header's two lines.
    const QFontMetrics header(horizontalHeader()->font());
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    int widest = 0;
    for (const QString& word : model()->headerData(section, Qt::Horizontal).toString().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, header.horizontalAdvance(word));
    return widest + margin + 2;
}

int PosProductTableView::codeWidthNeeded() const
{
    const QFontMetrics cell(TextStyle{QColor(), 500, customSizeScaler(13)}.font());
    int widest = 0;
    for (int r = 0; r < model()->rowCount(); ++r)
        if (const PosCatalogueRowPtr row = rowOf(model()->index(r, pos_table::code))) {
            const QString code = row->front().code.trimmed();
            widest = std::max(widest, cell.horizontalAdvance(code.isEmpty() ? kTableNoCode : code));
        }
    return std::max(headerWidthNeeded(pos_table::code), widest + int(std::ceil(2 * customSizeScaler(8))) + 2);
}

Qt::Alignment PosProductTableView::headerAlignment(int section) const
{
    const bool centred = section == pos_table::image || section == pos_table::quantity;
    return Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignLeft);
}

QStringList PosProductTableView::headerLines(int section) const
{
    const QString label = model()->headerData(section, Qt::Horizontal).toString();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const QRect text = pos_table::headerTextRect(QRect(0, 0, columnWidth(section), horizontalHeader()->height()), margin);
    const QFontMetricsF metrics(horizontalHeader()->font());
    const int lines = std::max(1, int(text.height() / metrics.lineSpacing()));
    return pos_table::nameLines(label, metrics, text.width(), lines).split(QLatin1Char('\n'));
}

int PosProductTableView::statusWidthNeeded() const
{
    // The widest type or stock pill whole (the stock pill goes under the type pill when both do
    // not fit on one line), with the cell's padding.
    qreal widest = 0;
    for (int r = 0; r < model()->rowCount(); ++r)
        if (const PosCatalogueRowPtr row = rowOf(model()->index(r, pos_table::status))) {
            const QString type = pos_catalogue_paint::typeLabel(*row);
            if (!type.isEmpty())
                widest = std::max(widest, pos_pills::size(type, PosCatalogTypePill::lookFor(type)).width());
            const pos_catalogue_paint::StockPill stock = pos_catalogue_paint::stockPill(*row);
            if (!stock.label.isEmpty())
                widest =
                    std::max(widest, pos_pills::size(stock.label, PosCatalogStockPill::lookFor(stock.low, stock.out)).width());
        }
    return widest > 0 ? int(std::ceil(widest + 2 * customSizeScaler(8))) + 2 : 0;
}

void PosProductTableView::fitColumns()
{
    // The quantity pill for a two-digit count, with the cell's padding.
    pos_catalogue::QuantityControl probe;
    probe.shown = pos_catalogue::QuantityShown::pill;
    probe.count = 99;
    const qreal pill = pos_quantity::layout(probe, QRectF(0, 0, 10000, 100), Qt::AlignCenter).whole.width();
    qreal control = pill;
    // A booking's "Book Now" chip stands where its quantity control would.
    for (int r = 0; r < model()->rowCount(); ++r)
        if (const PosCatalogueRowPtr row = rowOf(model()->index(r, pos_table::quantity));
            row && pos_catalogue::isReservable(row->front()))
            control = std::max(control, pos_pills::bookNowBox(QRectF(0, 0, 1e4, 1e2), Qt::AlignLeft).width());
    const int quantityNeed = int(std::ceil(control + 2 * customSizeScaler(8))) + 2;
    // Two lines of a dish's name ("Classic Beef" over "Burger") at the least.
    const int nameNeed = int(std::ceil(customSizeScaler(120)));
    const int imageNeed = std::max(headerWidthNeeded(pos_table::image),
                                   int(std::ceil(customSizeScaler(kTableThumbnail) + 2 * customSizeScaler(8))));
    const auto withHeader = [this](int section, int need) { return std::max(need, headerWidthNeeded(section)); };
    const std::vector<int> widths = pos_table::fitWidths(
        viewport()->width(), withHeader(pos_table::amount, priceWidthNeeded()), withHeader(pos_table::quantity, quantityNeed),
        withHeader(pos_table::status, statusWidthNeeded()), horizontalHeader()->minimumSectionSize(),
        withHeader(pos_table::name, nameNeed), codeWidthNeeded(), imageNeed);
    for (size_t i = 0; i < widths.size(); ++i) {
        setColumnHidden(int(i), widths[i] <= 0);
        if (widths[i] > 0)
            setColumnWidth(int(i), widths[i]);
    }
}

void PosProductTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The row the keys work on is framed in the theme's focus colour while the table has the focus.
    if (!hasFocus() || !currentIndex().isValid())
        return;
    // Across the row's shown columns: a column given way to (the picture beside the open side
    // menu) has no place, and a ring measured from it was never drawn.
    const int row = currentIndex().row();
    QRect span;
    for (int column = 0; column < model()->columnCount(); ++column)
        if (!isColumnHidden(column) && columnWidth(column) > 0)
            span = span.united(visualRect(model()->index(row, column)));
    if (span.isEmpty())
        return;
    QPainter painter(viewport());
    kit::paintFocusRing(painter, QRectF(span), 6);
}

void PosProductTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

// ---- the table with its skeleton, empty view and paging -----------------------------------------

PosProductTable::PosProductTable(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                 PosCatalogueTileModel* tiles, pos_catalogue::Paging paging, pos_catalogue::Actions actions,
                                 PosCatalogDragDrop* dragDrop, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_paging(paging)
{
    setObjectName(QStringLiteral("posProductTableArea"));
    m_page = new PosCataloguePageProxy(tiles, tableColumnHeaders(), this);
    m_view = new PosProductTableView(m_controller, m_page, std::move(actions), this);
    if (dragDrop) {
        // The name is the row's drag handle.
        auto* draggable = new PosCatalogDraggable(*dragDrop, m_view, [view = m_view](const QPoint& at) {
            const QModelIndex index = view->indexAt(at);
            return index.column() == pos_table::name ? view->rowOf(index) : nullptr;
        });
        draggable->setParent(m_view);
    }
    m_skeleton = new grid::TableSkeleton(this);
    m_skeleton->setObjectName(QStringLiteral("posTableSkeleton"));
    m_empty = pos_catalogue_paint::emptyCatalogue(QStringLiteral("posTableEmpty"), this);

    const auto frame = pos_catalogue_paint::buildPagedFrame(
        this, m_view, m_skeleton, m_empty, m_paging, [this] { return int(m_controller->visibleRows.size()); },
        QStringLiteral("posTablePagination"));
    m_stack = frame.stack;
    m_pagination = frame.pager;

    m_bindings += m_controller->visibleRows.subscribe([this](const auto&) { listingChanged(); });
    m_bindings += m_controller->selectedSubCategoryId.subscribe([this](const auto&) { listingChanged(); });
    // A pill shown or hidden changes how a quantity is drawn, not the quantity: the page repaints.
    m_bindings += m_controller->pillVisible.onChange([this](const auto&) { m_view->viewport()->update(); });
    auto refreshNow = [this](const auto&) { refresh(); };
    m_bindings += m_controller->isLoading.subscribe(refreshNow);
    m_bindings += m_controller->showsOpeningRows.subscribe(refreshNow);
    m_bindings += m_paging.currentPage.subscribe(refreshNow);
    m_bindings += m_paging.rowsPerPage.subscribe(refreshNow);
    listingChanged();
}

PosProductTable::~PosProductTable() = default;

void PosProductTable::listingChanged()
{
    const QString category = m_controller->selectedSubCategoryId.value();
    const int rows = int(m_controller->visibleRows.size());
    bool restart = m_fittedCategory && *m_fittedCategory != category;
    if (!restart && m_fittedCategory) {
        const int old = m_fittedRows;
        if ((old == 0) != (rows == 0))
            restart = true;
        else if (old > 0 && rows > 0 && (rows * 2 < old || old * 2 < rows))
            restart = true;
    }
    m_fittedCategory = category;
    m_fittedRows = rows;
    if (restart && m_paging.currentPage.value() != 0)
        m_paging.currentPage.set(0); // refreshes
    else
        refresh();
}

// Not PosPagedCatalogue's refresh, on purpose: the table starts over on a new category or a very
// different listing, corrects a page past the end after the frame, and sizes its skeleton to its
// columns.
void PosProductTable::refresh()
{
    const int rows = int(m_controller->visibleRows.size());
    // As the grid: the opening's first rows are shown, their pages counted once grouped.
    const bool opening = m_controller->showsOpeningRows.value() && rows > 0;
    const bool loading = m_controller->isLoading.value() && !opening;
    const int wanted = m_paging.currentPage.value();
    const int size = m_paging.rowsPerPage.value();
    m_shownPage = pos_catalogue::tableClampPage(wanted, size, rows);
    if (m_shownPage != wanted && !m_clampQueued) {
        // This pass already shows the clamped page; the paging itself is corrected after the frame.
        m_clampQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_clampQueued = false;
                const int page = pos_catalogue::tableClampPage(m_paging.currentPage.value(), m_paging.rowsPerPage.value(),
                                                               int(m_controller->visibleRows.size()));
                if (page != m_paging.currentPage.value())
                    m_paging.currentPage.set(page);
            },
            Qt::QueuedConnection);
    }
    const auto [first, end] = pos_catalogue::pageSlice(m_shownPage, size, rows);
    m_page->setSlice(first, end);
    if (loading) {
        grid::ColumnWidthMap widths;
        for (const auto& column : pos_table::columns())
            widths.push_back({column.name, column.share * std::max(1, width())});
        m_skeleton->setSkeleton(widths, 10, int(customSizeScaler(kTableHeaderHeight)), int(customSizeScaler(kTableRowHeight)),
                                true);
    }
    m_stack->setCurrentWidget(loading ? static_cast<QWidget*>(m_skeleton) : rows == 0 ? m_empty : static_cast<QWidget*>(m_view));
    m_pagination->setVisible(!loading && !opening && rows > 0);
    m_pagination->setLoading(loading);
    m_pagination->rebuild();
}
