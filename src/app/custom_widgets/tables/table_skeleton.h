// The table's loading skeleton: a header band and a number of placeholder rows laid out on the
// same column-width map as the table that will come, so the placeholders line up with its
// columns. Line cells are grey bars, "image"/"images" columns squares, "status" columns pills,
// and a light band sweeps across every bar once every 1200 ms (held still while the framework's
// animations are off, so screenshots are stable). One widget paints the whole skeleton.
#pragma once

#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "framework/clock.h"
#include "framework/subscription.h"

#include <QtWidgets/QScrollArea>

namespace grid {

enum class SkeletonCellKind { Line, Image, Status };
// By the column's key, in any case: "status" a pill, "image" or "images" a square, else a line.
SkeletonCellKind skeletonCellKind(const QString& key);

struct TableSkeletonLayout {
    QSizeF size;                       // the skeleton's width by header plus rows
    std::vector<SkeletonBlock> blocks; // the shimmering pieces
    std::vector<SkeletonBlock> pills;  // the status pills around their dot and bar
    std::vector<QRectF> borders;       // 1-pixel lines under the header band and under each row cell
    std::vector<QRectF> cells;         // every cell box, header first, for clipping
};

// The skeleton of `rows` rows on `widths`, `width` wide (the frame's width when the columns
// fit, their total when they overflow). Heights and widths in pixels, already scaled.
TableSkeletonLayout tableSkeletonLayout(const ColumnWidthMap& widths, int rows, qreal headerHeight, qreal rowHeight, qreal width);

// The skeleton in a scroll area, so a skeleton wider or taller than its frame scrolls and one
// that fits fills it.
class TableSkeleton : public QScrollArea {
public:
    static constexpr fw::Millis kSweep{1200};
    // The band's place while animations are off.
    static constexpr double kStillPhase = 0.25;

    explicit TableSkeleton(QWidget* parent = nullptr);

    // `fillWidth`: the columns fit, so the skeleton is as wide as the frame.
    void setSkeleton(ColumnWidthMap widths, int rows, int headerHeight, int rowHeight, bool fillWidth);
    // The layout for the current viewport.
    TableSkeletonLayout currentLayout() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    void relayout();

    Canvas* m_canvas;
    ColumnWidthMap m_widths;
    int m_rows = 0;
    int m_headerHeight = 0;
    int m_rowHeight = 0;
    bool m_fillWidth = true;
};

// A rounded, bordered frame (1 pixel, radius 8) that clips `content` to its corners.
class TableFrame : public QWidget {
public:
    explicit TableFrame(QWidget* content, QWidget* parent = nullptr);
    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Border;
    QWidget* m_content;
    Border* m_border;
};

// A framed skeleton of 10 rows (header 50, rows 52) for a screen that draws its table without
// the table area; the columns fitted to `maxWidth` by the width rule.
TableFrame* tableLoadingSkeleton(const ColumnWidthMap& widths, qreal maxWidth, QWidget* parent = nullptr);

} // namespace grid
