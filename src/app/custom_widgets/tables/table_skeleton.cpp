/*
 * Turns a column-width map and a row count into rectangles and paints them as a shimmering
 * placeholder for a table. The geometry is a free function that needs no widget; the scroll area
 * keeps its inputs and runs it again both when sizing its canvas and at every paint, so no
 * laid-out result is stored. The canvas draws borders first, then pills, then the sweeping blocks
 * on top. A separate frame widget adds a one-pixel border and a rounded mask around its content,
 * and the last function joins the two.
 */
#include "app/custom_widgets/tables/table_skeleton.h"

#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace grid {

// The whole key has to match once lowered: "Images" gives Image, while "order_status" falls
// through to Line.
SkeletonCellKind skeletonCellKind(const QString& key)
{
    const QString lowered = key.toLower();
    if (lowered == QLatin1String("status"))
        return SkeletonCellKind::Status;
    if (lowered == QLatin1String("image") || lowered == QLatin1String("images"))
        return SkeletonCellKind::Image;
    return SkeletonCellKind::Line;
}

// Lays out the header, then the rows from the top, with x starting again at 0 for each row.
// `width` reaches only the total size and the line under the header; columns keep their mapped
// widths, so the cells may end short of it. A negative row count is taken as 0 and leaves just the
// header.
TableSkeletonLayout tableSkeletonLayout(const ColumnWidthMap& widths, int rows, qreal headerHeight, qreal rowHeight, qreal width)
{
    TableSkeletonLayout out;
    rows = std::max(0, rows);
    out.size = QSizeF(width, headerHeight + rows * rowHeight);
    const qreal pad = customSizeScaler(12);
    // The room between both pads, held at 0 or more. With a pad of 12, a column of 200 leaves 176,
    // so its header bar is 88 wide and a line bar 70.4; a column of 20 leaves 0, and its empty bar
    // is skipped when painting.
    const auto innerWidth = [pad](qreal column) { return std::clamp(column - 2 * pad, qreal(0), column); };
    // Centres vertically only; the left edge is used as given. A bar 16 high in a header cell 50
    // high starts at 17.
    const auto centredBar = [](qreal left, const QRectF& cell, qreal w, qreal h) {
        return QRectF(left, cell.center().y() - h / 2, w, h);
    };

    out.borders.push_back(QRectF(0, headerHeight - 1, width, 1));
    qreal x = 0;
    for (const ColumnWidth& column : widths) {
        const QRectF cell(x, 0, column.width, headerHeight);
        out.cells.push_back(cell);
        out.blocks.push_back({centredBar(x + pad, cell, innerWidth(column.width) * 0.5, customSizeScaler(16)), 0});
        x += column.width;
    }
    for (int r = 0; r < rows; ++r) {
        const qreal top = headerHeight + r * rowHeight;
        x = 0;
        for (const ColumnWidth& column : widths) {
            const QRectF cell(x, top, column.width, rowHeight);
            out.cells.push_back(cell);
            out.borders.push_back(QRectF(x, top + rowHeight - 1, column.width, 1));
            switch (skeletonCellKind(column.name)) {
            case SkeletonCellKind::Line:
                out.blocks.push_back({centredBar(x + pad, cell, innerWidth(column.width) * 0.4, customSizeScaler(12)), 0});
                break;
            case SkeletonCellKind::Image: {
                // The side is not fitted to the column. With a pad of 12, a column 40 wide has its
                // square run from 12 to 47, and the cell clip cuts it at 40 when painting.
                const qreal side = customSizeScaler(35);
                out.blocks.push_back({centredBar(x + pad, cell, side, side), customSizeScaler(6)});
                break;
            }
            case SkeletonCellKind::Status: {
                const qreal dot = customSizeScaler(10);
                const qreal gap = customSizeScaler(8);
                const qreal barWidth = customSizeScaler(48);
                const qreal barHeight = customSizeScaler(12);
                const qreal sideInset = customSizeScaler(12);
                const qreal content = std::max(dot, barHeight);
                // With the sizes unscaled the pill is 2 * 12 + 10 + 8 + 48 = 90 wide and 12 + 2 *
                // 6 = 24 high, whatever the column's width.
                const QRectF pill =
                    centredBar(x + pad, cell, 2 * sideInset + dot + gap + barWidth, content + 2 * customSizeScaler(6));
                out.pills.push_back({pill, customSizeScaler(20)});
                // Dot and bar are placed from the pill's edge, at 12 and at 12 + 10 + 8 = 30
                // before scaling. A radius of half the side makes the dot a circle.
                out.blocks.push_back({centredBar(pill.left() + sideInset, pill, dot, dot), dot / 2});
                out.blocks.push_back({centredBar(pill.left() + sideInset + dot + gap, pill, barWidth, barHeight), 0});
                break;
            }
            }
            x += column.width;
        }
    }
    return out;
}

namespace {

// The band's centre stands at 2v on the box's own -1..1 axis: it enters at the middle and
// leaves on the right, then starts again from the middle.
void paintShimmer(QPainter& painter, const SkeletonBlock& block, double v)
{
    if (block.rect.isEmpty())
        return;
    const QRectF& r = block.rect;
    // For a block 100 wide at x 0 and v = 0.25 the gradient runs from 25 to 125: the highlight
    // peaks at 75 and fades to the base colour at 50 and 100. Pad spread keeps the rest of the
    // block in the base colour.
    QLinearGradient gradient(QPointF(r.left() + v * r.width(), 0), QPointF(r.left() + (1 + v) * r.width(), 0));
    const shimmer::Colors c = shimmer::colors();
    gradient.setColorAt(0.25, c.base);
    gradient.setColorAt(0.5, c.highlight);
    gradient.setColorAt(0.75, c.base);
    gradient.setSpread(QGradient::PadSpread);
    if (block.radius <= 0) {
        painter.fillRect(r, gradient);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(r, block.radius, block.radius);
    painter.fillPath(path, gradient);
}

} // namespace

class TableSkeleton::Canvas : public QWidget {
public:
    explicit Canvas(TableSkeleton* owner) : QWidget(nullptr), m_owner(owner)
    {
        setObjectName(QStringLiteral("tableSkeletonCanvas"));
        kitticker::animate(this);
        // Colours are read inside paintEvent, so a theme switch needs a repaint but no new layout.
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TableSkeletonLayout layout = m_owner->currentLayout();
        // One phase for the whole paint keeps the blocks in step, though each band travels in
        // proportion to its own block's width.
        const double v = kitticker::phase(kSweep, kStillPhase);
        const QColor border = TableSurfaceColors::headerBorder();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const QRectF& line : layout.borders)
            painter.fillRect(line, border);
        painter.setPen(QPen(border, 1));
        painter.setBrush(TableSurfaceColors::headerBackground());
        for (const SkeletonBlock& pill : layout.pills)
            painter.drawRoundedRect(pill.rect.adjusted(0.5, 0.5, -0.5, -0.5), pill.radius, pill.radius);
        for (const SkeletonBlock& block : layout.blocks) {
            // A piece never spills out of its cell (a pill in a narrow column).
            auto cell = std::find_if(layout.cells.begin(), layout.cells.end(),
                                     [&](const QRectF& c) { return c.contains(block.rect.topLeft()); });
            // Saved and restored around each block so that one cell's clip does not carry over to
            // the next.
            painter.save();
            if (cell != layout.cells.end())
                painter.setClipRect(*cell);
            paintShimmer(painter, block, v);
            painter.restore();
        }
    }

private:
    TableSkeleton* m_owner;
    fw::Subscription m_theme;
};

TableSkeleton::TableSkeleton(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setObjectName(QStringLiteral("tableSkeleton"));
    setFrameShape(QFrame::NoFrame);
    // The canvas size is set by relayout, so the scroll area must not impose its own.
    setWidgetResizable(false);
    setWidget(m_canvas);
    viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which switches the widget's background filling on.
    m_canvas->setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TableSkeleton::setSkeleton(ColumnWidthMap widths, int rows, int headerHeight, int rowHeight, bool fillWidth)
{
    m_widths = std::move(widths);
    m_rows = rows;
    m_headerHeight = headerHeight;
    m_rowHeight = rowHeight;
    m_fillWidth = fillWidth;
    relayout();
}

TableSkeletonLayout TableSkeleton::currentLayout() const
{
    // When filling, the width follows the viewport and changes with it; otherwise it is the
    // columns' total and the area scrolls sideways.
    const qreal width = m_fillWidth ? viewport()->width() : totalWidth(m_widths);
    return tableSkeletonLayout(m_widths, m_rows, m_headerHeight, m_rowHeight, width);
}

void TableSkeleton::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

// The canvas is never smaller than the viewport. Ten rows of 52 under a header of 50 need 570: a
// viewport 400 high scrolls, one 700 high gets a canvas of 700. Fractions round up so the last
// pixel is not lost.
void TableSkeleton::relayout()
{
    const QSizeF size = currentLayout().size;
    m_canvas->resize(std::max(qCeil(size.width()), viewport()->width()), std::max(qCeil(size.height()), viewport()->height()));
    // New columns or rows may leave the size unchanged, and a resize to the same size repaints
    // nothing.
    m_canvas->update();
}

class TableFrame::Border : public QWidget {
public:
    explicit Border(QWidget* parent) : QWidget(parent)
    {
        // The border lies over the whole content, so clicks have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(TableSurfaceColors::headerBorder(), 1));
        painter.setBrush(Qt::NoBrush);
        const qreal radius = customSizeScaler(8);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    fw::Subscription m_theme;
};

TableFrame::TableFrame(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content), m_border(nullptr)
{
    setObjectName(QStringLiteral("tableFrame"));
    auto* layout = new QVBoxLayout(this);
    // The one-pixel margin keeps the content off the border line.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(content);
    // Not part of the layout, hence sized by hand in resizeEvent.
    m_border = new Border(this);
    m_border->raise();
}

void TableFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_border->setGeometry(rect());
    m_border->raise();
    // The content is cut to the rounded corners; the border drawn over it smooths the edge.
    const qreal radius = customSizeScaler(8);
    QPainterPath path;
    // The content sits one pixel inside the frame, so a radius one smaller keeps its curve
    // parallel to the border's.
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(m_content->size())), radius - 1, radius - 1);
    m_content->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

TableFrame* tableLoadingSkeleton(const ColumnWidthMap& widths, qreal maxWidth, QWidget* parent)
{
    const TableWidths plan = planTableWidths(widths, maxWidth);
    auto* skeleton = new TableSkeleton;
    // Rounded heights put row edges on whole pixels. The skeleton fills the frame only when the
    // width plan does not overflow.
    skeleton->setSkeleton(plan.widths, 10, qRound(customSizeScaler(50)), qRound(customSizeScaler(52)), !plan.overflow);
    return new TableFrame(skeleton, parent);
}

} // namespace grid
