/*
 * Shows the grid model in a QTableView with its own header, row bands, column widths, scrolling
 * and pointer handling. Widths come either from the design map or, when fitting to content, from
 * measured cells; applyWidths() picks the way and sets the header sections. The measurements are
 * cached in m_measured, so whatever changes columns, rows or texts has to reset it before asking
 * for widths again. Painting goes in layers: row bands, then the cells, then the dividers. A press
 * is remembered by its cell and becomes a tap, a long press or a sideways drag, and wheel movement
 * the table cannot use goes to the page around it.
 */
#include "app/custom_widgets/tables/data_table_view.h"

#include "app/custom_widgets/controls/drag_scroll.h"
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/table_scrollbar_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/report_theme.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// How many lines of the header font the band's inside holds (one or two).
int headerLabelMaxLines(int innerHeight)
{
    const qreal line = QFontMetricsF(headerLabelFont()).height();
    // One pixel short is still accepted: with a line height of 17, an inside of 33 holds two lines
    // and one of 32 holds one.
    return line > 0 && innerHeight >= 2 * line - 1 ? 2 : 1;
}

QColor dividerColor()
{
    return TableSurfaceColors::headerBorder();
}

} // namespace

QFont headerLabelFont()
{
    QFont font = TextStyle{TableSurfaceColors::headerForeground(), 800, customSizeScaler(14)}.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.15);
    return font;
}

// Gives the lines the label takes at this width, or an empty list when a word would be cut or more
// than maxLines are needed. Painting and measuring both ask here, so a width found by
// headerLabelLeastWidth() is one at which the header is drawn whole.
QStringList headerLabelLines(const QString& label, qreal width, int maxLines)
{
    const QFont font = headerLabelFont();
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(label) <= width)
        return {label};
    if (maxLines < 2)
        return {};
    QTextLayout layout(label, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    bool whole = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A word wider than the line runs past it: the label is not whole.
        whole = whole && line.naturalTextWidth() <= width + 0.5;
        // The space at which a line was broken belongs to its text; trimming keeps it from
        // shifting a centred line.
        lines << label.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (!whole || lines.size() > maxLines)
        return {};
    return lines;
}

qreal headerLabelLeastWidth(const QString& label, int maxLines)
{
    const QFontMetricsF metrics(headerLabelFont());
    const qreal oneLine = std::ceil(metrics.horizontalAdvance(label));
    if (maxLines < 2)
        return oneLine;
    // No wrapping can go below the longest word, so the search starts there or at an even share of
    // the lines, whichever is wider.
    qreal longest = 0;
    for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    // For a label 90 wide on one line, with a longest word of 40 and two lines allowed, this tries
    // 45, 47, 49 and so on. If no width below 90 works, the label needs its 90.
    for (qreal width = std::ceil(std::max(longest, oneLine / maxLines)); width < oneLine; width += 2)
        if (!headerLabelLines(label, width, maxLines).isEmpty())
            return width;
    return oneLine;
}

DataTableHeader::DataTableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("dataTableHeader"));
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setStretchLastSection(false);
    // Lets a section be as narrow as its planned width; the style's own minimum would otherwise
    // widen it.
    setMinimumSectionSize(0);
}

void DataTableHeader::paintEvent(QPaintEvent* event)
{
    {
        // This painter ends with its block, because the base class opens its own on the same
        // viewport and two may not be active at once.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), m_reportTheme  ? ReportTheme::tableHeaderBg()
                                             : m_primaryBand ? AppColors::primary()
                                                             : TableSurfaceColors::headerBackground());
    }
    QHeaderView::paintEvent(event);
    // The divider comes after the sections, so that nothing they draw covers it.
    QPainter painter(viewport());
    painter.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), dividerColor());
}

void DataTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The header may have more sections than columns were given, for instance while the model
    // already has new columns and the view does not.
    if (logicalIndex < 0 || logicalIndex >= int(m_columns.size()))
        return;
    const GridColumn& column = m_columns[size_t(logicalIndex)];
    painter->save();
    painter->setClipRect(rect);
    const bool left = column.look == HeaderLook::Left;
    const int side = qRound(customSizeScaler(left ? 12 : 10));
    const int vertical = column.look == HeaderLook::Report ? 8 : qRound(customSizeScaler(8));
    const QRect inner = rect.adjusted(side, vertical, -side, -vertical);
    QFont font = headerLabelFont();
    painter->setFont(font);
    const bool white = m_reportTheme || m_primaryBand || column.look == HeaderLook::Report;
    painter->setPen(white ? AppColors::whiteStatic() : TableSurfaceColors::headerForeground());
    const Qt::Alignment align = left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    // A label too long for its column takes a second line where the band has room for it ("Show"
    // over "Order"), so a narrow column still reads its header whole.
    const QStringList lines = headerLabelLines(column.label, inner.width(), headerLabelMaxLines(inner.height()));
    if (lines.size() > 1) {
        const qreal lineHeight = painter->fontMetrics().height();
        // Centres the lines as one block: two lines of 17 in an inside of 40 start 3 below its
        // top.
        qreal y = inner.top() + (inner.height() - lineHeight * lines.size()) / 2;
        for (const QString& line : lines) {
            painter->drawText(QRectF(inner.left(), y, inner.width(), lineHeight), int(align) | Qt::TextSingleLine, line);
            y += lineHeight;
        }
        painter->restore();
        return;
    }
    // Reached with one line or with none. A label that fits passes through unchanged; one that
    // cannot be shown whole ends in an ellipsis.
    const QString text = painter->fontMetrics().elidedText(column.label, Qt::ElideRight, inner.width());
    painter->drawText(inner, int(align) | Qt::TextSingleLine, text);
    painter->restore();
}

DataTableView::DataTableView(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("dataTableView"));
    setHorizontalHeader(new DataTableHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this the style's minimum section size could make rows higher than m_rowHeight, which
    // the bands and dividers are drawn with.
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    // Hover and the hand cursor need move events while no button is held.
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    auto* barStyle = new TableScrollbarStyle;
    // setStyle() does not take ownership, and both bars share this one object, so the view has to
    // own it.
    barStyle->setParent(this);
    verticalScrollBar()->setStyle(barStyle);
    horizontalScrollBar()->setStyle(barStyle);
    // A change of range decides whether the upright bar is drawn, so the strip kept free for it is
    // worked out again.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { applyBarRoom(); });
    // The mouse drags a wide table sideways as a finger would; the rows move up and down only by
    // the wheel and the bar. A press whose drag moved the columns is neither a tap nor a long press.
    kit::dragToScroll(this, Qt::Horizontal, [this] {
        m_longPressTimer.cancel();
        m_pressed = QPersistentModelIndex();
    });
    setHeights(50, 50);
}

void DataTableView::applyBarRoom()
{
    auto* cells = dynamic_cast<GridCellDelegate*>(itemDelegate());
    if (!cells)
        return;
    // The upright bar lies over the rows' right end while the rows scroll (it is drawn only
    // then): the last shown column keeps that strip free, so its buttons are never under it.
    QScrollBar* bar = verticalScrollBar();
    const bool drawn = bar->maximum() > bar->minimum() && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const QHeaderView* header = horizontalHeader();
    int last = -1;
    for (int i = header->count() - 1; i >= 0 && last < 0; --i)
        if (!header->isSectionHidden(i))
            last = i;
    // With no shown column, last stays -1. When the bar is not drawn the inset is 0, which gives
    // the strip back to the cells.
    cells->setTrailingInset(last, drawn ? bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0);
    viewport()->update();
}

void DataTableView::setReportTheme(bool on)
{
    m_reportTheme = on;
    // The cast relies on the constructor having installed a DataTableHeader; setColumns() does the
    // same, so the header may not be swapped for another type.
    static_cast<DataTableHeader*>(horizontalHeader())->setReportTheme(on);
    viewport()->update();
}

void DataTableView::setAlternateRows(bool on)
{
    m_alternateRows = on;
    viewport()->update();
}

void DataTableView::setHeights(int headerHeight, int rowHeight)
{
    // Painting uses m_rowHeight for every row, so it must stay equal to the default section size
    // set below.
    m_rowHeight = std::max(1, rowHeight);
    horizontalHeader()->setFixedHeight(std::max(1, headerHeight));
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    verticalScrollBar()->setSingleStep(m_rowHeight);
}

void DataTableView::setColumns(std::vector<GridColumn> columns, ColumnWidthMap widths)
{
    // The header takes its copy before the vector is moved into the view.
    static_cast<DataTableHeader*>(horizontalHeader())->setColumns(columns);
    m_columns = std::move(columns);
    m_widths = std::move(widths);
    // measureColumns() returns its cached result while there is one, so it is dropped before the
    // widths are worked out.
    m_measured.reset();
    applyWidths();
}

void DataTableView::setScrollbarsAlwaysShown(bool vertical, bool horizontal)
{
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Stored and not applied here, because both ways of setting widths choose the horizontal
    // policy themselves.
    m_alwaysHorizontal = horizontal;
    applyWidths();
}

void DataTableView::setModel(QAbstractItemModel* model)
{
    // Otherwise changes of the old model would still reset this view's measurements and widths.
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    // The base class connects the header to the model first. The handlers below are connected
    // later and so run after the header has rebuilt its sections.
    QTableView::setModel(model);
    m_measured.reset();
    if (model) {
        // A reset gives the header fresh sections; the widths go back on, the offsets stay.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            m_hoveredRow = -1;
            m_measured.reset();
            applyWidths();
        });
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] {
            m_measured.reset();
            applyWidths();
        });
        connect(model, &QAbstractItemModel::columnsRemoved, this, [this] {
            m_measured.reset();
            applyWidths();
        });
        // A sort brings other rows among the measured ones and moves the hovered one. Design
        // widths do not depend on the rows, so they are left alone unless the view fits to
        // content.
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
            m_hoveredRow = -1;
            m_measured.reset();
            if (m_fitToContent)
                applyWidths();
        });
        // Rows that come, go or change may carry longer texts: the content is measured again.
        const auto remeasure = [this] {
            m_measured.reset();
            if (m_fitToContent)
                applyWidths();
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, remeasure);
        connect(model, &QAbstractItemModel::rowsRemoved, this, remeasure);
        connect(model, &QAbstractItemModel::dataChanged, this, remeasure);
    }
    applyWidths();
}

void DataTableView::resetScroll()
{
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void DataTableView::setFitToContent(bool on)
{
    m_fitToContent = on;
    m_measured.reset();
    applyWidths();
}

// Gives for each column the width it would like (need), the width it can go down to (least) and
// the width at which its texts show whole on their lines (wrapped). The result is kept until a
// change of columns, model, rows or mode resets it, since measuring looks at many cells and this
// runs at each resize.
std::vector<ColumnFit> DataTableView::measureColumns() const
{
    if (m_measured)
        return *m_measured;
    const auto* cells = dynamic_cast<const GridCellDelegate*>(itemDelegate());
    const QFontMetricsF headerMetrics(headerLabelFont());
    QAbstractItemModel* m = model();
    // Just the first kMeasuredRows rows are measured, so a long table costs no more than a short
    // one; a longer text further down may be cut and is then told by its tooltip.
    const int rows = m ? std::min(m->rowCount(), kMeasuredRows) : 0;
    // Short texts are never squeezed under this; longer ones give way down to it, or to the width
    // at which they show whole on their two lines, up to textWrapCap.
    const qreal textFloor = customSizeScaler(100);
    const qreal textWrapCap = customSizeScaler(160);
    const int vertical = qRound(customSizeScaler(8));
    const int headerLines = headerLabelMaxLines(horizontalHeader()->height() - 2 * vertical);
    std::vector<ColumnFit> out;
    out.reserve(m_columns.size());
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const GridColumn& column = m_columns[c];
        ColumnFit fit;
        fit.design = grid::columnWidth(column, m_widths);
        fit.fold = column.fold;
        const qreal side = customSizeScaler(column.look == HeaderLook::Left ? 12 : 10);
        // Text plus padding on both sides, rounded up, with a pixel to spare. A column without a
        // label asks for no header width.
        const qreal header = column.label.isEmpty() ? 0 : std::ceil(headerMetrics.horizontalAdvance(column.label) + 2 * side) + 1;
        // The header is never cut, but may take its second line where the band holds two.
        const qreal headerLeast =
            column.label.isEmpty() ? 0 : std::ceil(headerLabelLeastWidth(column.label, headerLines) + 2 * side) + 1;
        qreal content = 0;
        qreal wrapped = 0;
        bool shrinks = !column.whole;
        // A whole column of texts that may take two lines (a date over its time) keeps them whole
        // on those lines: never narrower than the widest of them so drawn, its words kept whole.
        bool onLines = column.whole;
        qreal wholeOnLines = 0;
        // A column of status pills keeps each label whole on at most two lines.
        bool pills = true;
        qreal pillsOnLines = 0;
        // The model may already have fewer columns than the view while new ones are being set,
        // hence the check against columnCount().
        for (int r = 0; cells && r < rows && int(c) < m->columnCount(); ++r) {
            const std::optional<GridCell> cell = gridCellAt(m->index(r, int(c)));
            if (!cell)
                continue;
            content = std::max(content, cells->naturalWidth(*cell));
            wrapped = std::max(wrapped, std::min(cells->wrappedWidth(*cell), textWrapCap));
            // One cell that may not shrink makes the whole column rigid.
            shrinks = shrinks && GridCellDelegate::mayShrink(*cell);
            const auto* text = std::get_if<TextCell>(&cell->content);
            onLines = onLines && text && text->maxLines > 1;
            if (onLines)
                wholeOnLines = std::max(wholeOnLines, cells->wrappedWidth(*cell));
            const auto* status = std::get_if<StatusCell>(&cell->content);
            pills = pills && status && status->shape == StatusCell::Shape::Pill;
            if (pills)
                pillsOnLines = std::max(pillsOnLines, cells->wrappedWidth(*cell));
        }
        fit.need = std::max(header, content);
        const qreal kept = onLines && wholeOnLines > 0 ? std::min(content, wholeOnLines)
            : pills && pillsOnLines > 0              ? std::min(content, pillsOnLines)
                                                     : content;
        // At scale 1, a shrinking column with texts 180 wide may go down to 100, and one with
        // texts 60 wide stays at 60. A rigid column keeps its content, or its two-line width if
        // that is smaller: 180 on one line and 90 on two gives 90. The header and the column's own
        // least width can raise either result.
        fit.least = std::max({headerLeast, column.least, shrinks ? std::min(content, textFloor) : kept});
        // Zero says that the column has no wrapped width to offer, because it does not shrink.
        fit.wrapped = shrinks ? std::min(content, wrapped) : 0;
        out.push_back(fit);
    }
    m_measured = out;
    return out;
}

// Counterpart of the design-width path in applyWidths(): measures the columns, has them planned
// for the viewport's width, then folds or resizes the sections. Without overflow the shown
// sections are cut to end at the viewport's edge; with it they keep their sum and the horizontal
// bar appears.
void DataTableView::applyContentFit()
{
    const std::vector<ColumnFit> fits = measureColumns();
    const int room = viewport()->width();
    m_contentPlan = fitColumnsToContent(fits, room);
    m_plan = {};
    m_plan.overflow = m_contentPlan.overflow;
    qreal sum = 0;
    for (qreal w : m_contentPlan.widths)
        sum += w;
    m_plan.tableWidth = m_contentPlan.overflow ? sum : room;
    // The view may hold another number of columns than the plan, so both ends are checked.
    for (size_t i = 0; i < m_columns.size() && i < m_contentPlan.widths.size(); ++i)
        m_plan.widths.push_back({m_columns[i].columnName, m_contentPlan.widths[i]});
    const int target = m_contentPlan.overflow ? int(std::ceil(sum)) : room;
    // Whole pixels: each width rounded up would overrun the room, so the last shown column takes
    // what the cutting to whole pixels lost (folded columns keep 0).
    std::vector<qreal> shown;
    for (size_t i = 0; i < m_contentPlan.widths.size(); ++i)
        if (!m_contentPlan.folded[i])
            shown.push_back(m_contentPlan.widths[i]);
    const std::vector<int> sections = sectionWidths(shown, target);
    QHeaderView* header = horizontalHeader();
    // Runs over the shown columns alone, since sections holds no entry for a folded one. If
    // columns 0 and 2 are shown, they take entries 0 and 1.
    size_t next = 0;
    for (int i = 0; i < int(m_contentPlan.widths.size()) && i < header->count(); ++i) {
        const bool folded = m_contentPlan.folded[size_t(i)];
        header->setSectionHidden(i, folded);
        if (!folded && next < sections.size())
            header->resizeSection(i, sections[next++]);
    }
    setHorizontalScrollBarPolicy(m_contentPlan.overflow || m_alwaysHorizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    applyBarRoom();
}

QString DataTableView::tooltipFor(const QModelIndex& index) const
{
    const auto* cells = dynamic_cast<const GridCellDelegate*>(itemDelegate());
    QAbstractItemModel* m = model();
    if (!cells || !m || !index.isValid())
        return {};
    QStringList lines;
    if (const std::optional<GridCell> cell = gridCellAt(index); cell && !horizontalHeader()->isSectionHidden(index.column())) {
        // A text that shows whole needs no tooltip, so it is added just when the drawn width cuts
        // it.
        if (cells->cutsText(*cell, columnWidth(index.column())))
            lines << GridCellDelegate::cellText(*cell);
    }
    // Folded columns have no place on screen, so their values are told here, one line each, such
    // as "City: Oslo". The flags are left over from the last content fit and mean nothing in the
    // other mode.
    if (m_fitToContent) {
        for (size_t c = 0; c < m_contentPlan.folded.size() && c < m_columns.size(); ++c) {
            if (!m_contentPlan.folded[c])
                continue;
            const std::optional<GridCell> cell = gridCellAt(m->index(index.row(), int(c)));
            // Line breaks inside the value become spaces, so each folded column stays on its own
            // line.
            const QString text = cell ? GridCellDelegate::cellText(*cell).simplified() : QString();
            if (!text.isEmpty())
                lines << (m_columns[c].label.isEmpty() ? text : m_columns[c].label + QStringLiteral(": ") + text);
        }
    }
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

void DataTableView::applyWidths()
{
    if (m_fitToContent) {
        applyContentFit();
        return;
    }
    // Fitted to the viewport, so a shown vertical bar never pushes the last column out of view.
    m_plan = planTableWidths(m_widths, viewport()->width());
    std::vector<qreal> exact;
    exact.reserve(m_columns.size());
    for (const GridColumn& column : m_columns)
        exact.push_back(grid::columnWidth(column, m_plan.widths));
    qreal sum = 0;
    for (qreal w : exact)
        sum += w;
    // Fitted columns end exactly at the right edge; others (all zero, or columns whose widths
    // the map does not hold) keep their own total.
    const int fitted = viewport()->width();
    // Rounding may leave the sum slightly off: 899.6 in a viewport of 900 is stretched to 900,
    // while an overflowing 1200.4 keeps its own 1200.
    const int target = !m_plan.overflow && std::abs(sum - fitted) <= 1 ? fitted : int(std::lround(sum));
    const std::vector<int> sections = sectionWidths(exact, target);
    QHeaderView* header = horizontalHeader();
    for (int i = 0; i < int(sections.size()) && i < header->count(); ++i) {
        // Shown before it is resized, because a hidden section has no width on screen until it is
        // shown again.
        header->setSectionHidden(i, false); // folded only while fitting to content
        header->resizeSection(i, sections[size_t(i)]);
    }
    setHorizontalScrollBarPolicy(m_plan.overflow || m_alwaysHorizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    applyBarRoom();
}

void DataTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyWidths();
}

void DataTableView::paintEvent(QPaintEvent* event)
{
    QAbstractItemModel* m = model();
    const int rows = m ? m->rowCount() : 0;
    const int first = rows > 0 ? std::max(0, rowAt(0)) : 0;
    int last = rows > 0 ? rowAt(viewport()->height() - 1) : -1;
    // rowAt() gives -1 below the last row, so a table shorter than its viewport paints down to its
    // last row.
    if (rows > 0 && last < 0)
        last = rows - 1;
    // Bands end where the columns end: columns 1000 long scrolled by 300 in a viewport of 900 give
    // 700.
    const int width = std::min(viewport()->width(), horizontalHeader()->length() - horizontalOffset());
    {
        QPainter painter(viewport());
        for (int r = first; r <= last; ++r) {
            const QRect band(0, rowViewportPosition(r), width, m_rowHeight);
            // The hover colour wins over the rest. After it come the row's own colour, the report
            // theme and the alternating shades.
            if (r == m_hoveredRow) {
                painter.fillRect(band, AppColors::instance().shade100);
                continue;
            }
            // The first column answers for the whole row. r counts the rows as displayed, so the
            // shades still alternate after a sort or a filter.
            const QVariant color = m->data(m->index(r, 0), kRowColorRole);
            if (color.isValid())
                painter.fillRect(band, color.value<QColor>());
            else if (m_reportTheme)
                painter.fillRect(band, ReportTheme::tableRowColor(r));
            else if (m_alternateRows)
                painter.fillRect(band, r % 2 == 0 ? TableSurfaceColors::rowEvenBackground() : TableSurfaceColors::rowOddBackground());
        }
    }
    // The bands are down and their painter has ended; cells now draw over them, and the dividers
    // go on top of both.
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    for (int r = first; r <= last; ++r)
        painter.fillRect(QRect(0, rowViewportPosition(r) + m_rowHeight - 1, width, 1), dividerColor());
}

// Scrolls the nearest scroll area around the table and reports whether it moved. The search stops
// at that first area even when it has no room left, so pages further out stay still.
bool DataTableView::forwardToOuterPage(qreal delta)
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area)
            continue;
        QScrollBar* bar = area->verticalScrollBar();
        if (!bar || bar->maximum() <= bar->minimum())
            return false;
        const qreal pixels = bar->value();
        // From 950 with a maximum of 1000, a delta of 120 stops at 1000.
        const qreal target = std::clamp(pixels + delta, qreal(bar->minimum()), qreal(bar->maximum()));
        if (std::abs(target - pixels) < 0.01)
            return false;
        bar->setValue(int(std::lround(target)));
        return true;
    }
    return false;
}

void DataTableView::wheelEvent(QWheelEvent* event)
{
    // Pixels when the device gives them, else the wheel's eighths of a degree taken as pixels
    // (one notch of 120 scrolls 120 pixels).
    const QPoint pixel = event->pixelDelta();
    // Turning the wheel away from the user gives a positive delta but lowers the scroll value,
    // hence the minus.
    const qreal dy = -(pixel.isNull() ? event->angleDelta().y() : pixel.y());
    // A purely sideways movement is left to the base class.
    if (dy == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // Accepted even if nothing moves, so that a parent does not scroll a second time for the same
    // event.
    event->accept();
    QScrollBar* bar = verticalScrollBar();
    qreal remaining = dy;
    const qreal pixels = bar->value();
    const qreal target = std::clamp(pixels + dy, qreal(bar->minimum()), qreal(bar->maximum()));
    const qreal moved = target - pixels;
    if (moved != 0) {
        bar->setValue(int(std::lround(target)));
        // What the table could not use goes on to the page: at 80 with dy -120 the table moves by
        // -80 to 0, and -40 remain.
        remaining = dy - moved;
    }
    if (std::abs(remaining) < 0.01)
        return;
    forwardToOuterPage(remaining);
}

DataGridCellDetails DataTableView::details(const QModelIndex& index) const
{
    DataGridCellDetails d;
    // Rows are reported from 1 and columns from 0. The row is the displayed one, so after sorting
    // or filtering it is not the source's row number.
    d.rowColumnIndex = {index.row() + 1, index.column()};
    if (index.column() >= 0 && index.column() < int(m_columns.size()))
        d.column = m_columns[size_t(index.column())];
    return d;
}

void DataTableView::mousePressEvent(QMouseEvent* event)
{
    m_longPressTimer.cancel();
    m_longPressed = false;
    // A persistent index follows its cell if rows move while the button is held, and turns invalid
    // if the row goes. A button other than the left clears it, so no tap can follow.
    m_pressed =
        event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint())) : QPersistentModelIndex();
    if (m_pressed.isValid() && m_onLongPress) {
        m_longPressTimer = fw::Clock::instance().singleShot(kLongPress, this, [this] {
            // The row may have gone, or a drag may have begun, since the timer was started.
            if (!m_pressed.isValid())
                return;
            // Set before the callback, so the release that ends a long press is not taken for a
            // tap as well.
            m_longPressed = true;
            m_onLongPress(details(m_pressed));
        });
    }
    QTableView::mousePressEvent(event);
}

void DataTableView::mouseReleaseEvent(QMouseEvent* event)
{
    m_longPressTimer.cancel();
    const QPersistentModelIndex pressed = m_pressed;
    // Cleared before the base class and the tap callback run, so neither finds a press still
    // pending; the local copy serves the checks below.
    m_pressed = QPersistentModelIndex();
    QTableView::mouseReleaseEvent(event);
    if (m_longPressed || !pressed.isValid() || event->button() != Qt::LeftButton || !m_onTap)
        return;
    // A tap counts when the button comes up over the cell it went down on.
    if (indexAt(event->position().toPoint()) == QModelIndex(pressed))
        m_onTap(details(pressed));
}

void DataTableView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    setHovered(index.isValid() ? index.row() : -1);
    const bool hand = index.isValid() && index.data(kRowClickableRole).toBool();
    viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Leaving the cell ends the chance of a long press for good, but the press itself stays:
    // coming back and releasing there is still a tap unless a drag has cleared it.
    if (m_pressed.isValid() && indexAt(event->position().toPoint()) != QModelIndex(m_pressed))
        m_longPressTimer.cancel();
    QTableView::mouseMoveEvent(event);
}

// Handles the pointer leaving and the tooltips. A named action button under the pointer comes
// first, then an input cell's own tooltip through the base class, then the cut text and folded
// values from tooltipFor().
bool DataTableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        setHovered(-1);
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const std::optional<GridCell> cell = gridCellAt(index);
        // An action button names itself when the pointer rests on it.
        if (const auto* actions = cell ? std::get_if<ActionsCell>(&cell->content) : nullptr; actions && !actions->asMenu)
            if (auto* delegate = qobject_cast<GridCellDelegate*>(itemDelegateForIndex(index))) {
                const std::vector<QRect> rects = delegate->actionRects(visualRect(index), *actions);
                for (std::size_t i = 0; i < rects.size() && i < actions->actions.size(); ++i)
                    if (rects[i].contains(help->pos()) && !actions->actions[i].label.isEmpty()) {
                        // The rectangle makes the tip vanish once the pointer leaves this button,
                        // so a neighbouring one can show its own name.
                        QToolTip::showText(help->globalPos(), actions->actions[i].label.toHtmlEscaped(), viewport(), rects[i]);
                        return true;
                    }
            }
        // An input cell with a tooltip of its own says it (the delegate's).
        const auto* input = cell ? std::get_if<InputCell>(&cell->content) : nullptr;
        if (cell && !(input && !input->tooltip.trimmed().isEmpty())) {
            const QString tip = tooltipFor(index);
            // Nothing to tell: a tip still open from another cell is closed, and the event counts
            // as handled so the base class does not open one.
            if (tip.isEmpty()) {
                QToolTip::hideText();
                event->ignore();
                return true;
            }
            // The tooltip renders rich text: the record's text is escaped so it shows as written.
            QStringList lines = tip.split(QLatin1Char('\n'));
            for (QString& line : lines)
                line = line.toHtmlEscaped();
            QToolTip::showText(help->globalPos(), lines.join(QStringLiteral("<br>")), viewport(), visualRect(index));
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

void DataTableView::setHovered(int row)
{
    // Called on every mouse move; moves within one row must not cause repaints.
    if (row == m_hoveredRow)
        return;
    const int old = m_hoveredRow;
    m_hoveredRow = row;
    // Two rows repaint: the one left and the one entered.
    const int width = viewport()->width();
    // -1 stands for no row, as on entering or leaving the table, and has nothing to repaint.
    for (int r : {old, row})
        if (r >= 0)
            viewport()->update(QRect(0, rowViewportPosition(r), width, m_rowHeight));
}

} // namespace grid
