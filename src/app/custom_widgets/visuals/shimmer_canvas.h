// The common ground of the kit's painted skeletons: the blocks and cards they lay out, and the
// widget they all paint on. A skeleton lays its blocks out for the width it is given and paints
// them in one pass; the canvas keeps it moving with the kit ticker, repaints it on a theme switch
// (colours are read at each paint) and, for a skeleton whose height follows its width, keeps its
// least height in step with each new width.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <vector>

class QPainter;
class QPainterPath;

struct SkeletonBlock {
    QRectF rect;
    qreal radius = 0; // 0: a square-cornered block
    bool operator==(const SkeletonBlock&) const = default;
};

struct SkeletonCard {
    QRectF frame; // the card's outer box
    qreal radius = 0;
    std::vector<SkeletonBlock> blocks; // in the widget's coordinates
};

namespace shimmer {

// A rounded rectangle as a path (a radius of 0: square corners).
QPainterPath rounded(const QRectF& rect, qreal radius);
// Every block with its own sweep.
void blocks(QPainter& painter, const std::vector<SkeletonBlock>& blocks, double phase);
// A rounded frame drawn inside `box` (the `border`-wide line lies within it), filled with `fill`
// (Qt::transparent: not filled) and outlined in `line`.
void frame(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill, const QColor& line, qreal border);
// A card: its frame as above, then its blocks.
void framedCard(QPainter& painter, const SkeletonCard& card, const QColor& fill, const QColor& line, qreal border,
                double phase);

} // namespace shimmer

class ShimmerCanvas : public QWidget {
public:
    explicit ShimmerCanvas(const QString& objectName, QWidget* parent = nullptr);

protected:
    // Paints the skeleton at the sweep's `phase` with an antialiased painter; `dirty` is the part
    // of the widget to repaint.
    virtual void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) = 0;
    // The least height the skeleton needs at `width`, for one whose height follows its width;
    // -1 (the default): its least height stays as set.
    virtual int leastHeightAt(int width) const;

    void paintEvent(QPaintEvent* event) final;
    void resizeEvent(QResizeEvent* event) override;

private:
    fw::Subscription m_theme;
};
