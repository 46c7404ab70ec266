// Shimmer: grey skeleton blocks with a light band sweeping across them left to right once every
// 1.5 seconds, drawn while a screen waits for its first data. Every shimmer in the program moves
// with the one kit ticker (kit_ticker.h), stops while hidden, and stands still with the
// framework's animations off. Colours are read from the palette at each paint, so a shown
// skeleton follows a theme switch.
//
// Pieces for other components: the paint helpers, ShimmerBox (one block), ShimmerListRow (the
// skeleton of a list row: a square and two lines) and ShimmerRowDelegate (the same row painted
// by a list view's delegate, for long lists).
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"
#include "framework/clock.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

class QPainter;
class QPainterPath;
class QAbstractItemView;

namespace shimmer {

constexpr fw::Millis kSweep{1500};
// The band's place while animations are off: a little left of the middle of each block.
constexpr double kStillPhase = 0.45;

struct Colors {
    QColor base;      // the skeleton fill, and the band's edges
    QColor highlight; // the band's middle
};
Colors colors();

// Where the band stands now, in [0, 1): 0 just left of the sweep's area, 1 just right of it.
double phase();

// Fills `shape` with the skeleton fill and the band at `phase`, the band sweeping across `sweep`.
void fill(QPainter& painter, const QPainterPath& shape, const QRectF& sweep, double phase);
// One block with its own sweep (a radius of 0 is a square block).
void block(QPainter& painter, const QRectF& rect, qreal radius, double phase);
// Strokes the outline of `shape` (`width` wide) with the same sweep, for skeletons whose frame
// shimmers with its content.
void outline(QPainter& painter, const QPainterPath& shape, qreal width, const QRectF& sweep, double phase);

// The skeleton of a list row inside `rect`: a rounded square, then two lines (a long and a short
// one) beside it, all vertically centred. With `trailingDot`, a row ending in an action mark: a
// small round dot at the end, and the long line running to it. Sizes are design lengths, scaled
// here.
void listRow(QPainter& painter, const QRectF& rect, double phase, bool trailingDot = false);
// The design height of that row (scaled).
int listRowHeight();

} // namespace shimmer

// One shimmering block. A fixed size, or a fixed height with the width stretching to the space
// given (width 0). Sizes are design lengths, scaled.
class ShimmerBox : public ShimmerCanvas {
public:
    ShimmerBox(qreal width, qreal height, qreal radius = 4, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    qreal m_width;
    qreal m_height;
    qreal m_radius;
};

// The skeleton of one list row as a widget, stretching to the width given; with `trailingDot`
// the row ends in the small round dot of its action mark.
class ShimmerListRow : public ShimmerCanvas {
public:
    explicit ShimmerListRow(QWidget* parent = nullptr, bool trailingDot = false);
    bool hasTrailingDot() const { return m_trailingDot; }

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    bool m_trailingDot;
};

// Paints every row of a view as a skeleton row, one row height, and keeps the view's viewport
// moving with the shared sweep while it is shown.
class ShimmerRowDelegate : public QStyledItemDelegate {
public:
    explicit ShimmerRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
