// The placeholder shown while a screen's tabs are still loading: a row of grey pills under the
// kit's shimmer, in a view that scrolls sideways so a long row never overflows. Callers pass the
// number of tabs they expect.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <QtCore/QRectF>

// The row itself: `count` pills of 100 x 30, fully rounded, each followed by a gap of 2, and a
// padding of 10 after the last (design lengths, scaled). One sweep crosses the whole row.
class ShimmerTabRow : public ShimmerCanvas {
public:
    explicit ShimmerTabRow(int count, QWidget* parent = nullptr);

    int pillCount() const { return m_count; }
    // Where pill `index` is drawn, in the row's coordinates.
    static QRectF pillRect(int index);

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    int m_count;
};

// The scrolling strip around a ShimmerTabRow (named "shimmerTabRow"); the strip is named
// "shimmerTabLoader".
QWidget* buildShimmerTabLoader(int listItem = 10, QWidget* parent = nullptr);
