// The switch list's placeholder while it loads: eight bordered rows, 10 apart, each with a 40 x 40
// square, two bars (150 x 16 over 100 x 15) and a 20 x 20 square at the end, shimmering with the
// kit's shared sweep. One widget paints them all.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <vector>

class ShimmerBusinessItem final : public ShimmerCanvas {
public:
    static constexpr int kRows = 8;

    explicit ShimmerBusinessItem(QWidget* parent = nullptr);

    // The outer box of each row for a width (scaled).
    std::vector<QRectF> rowRects(qreal width) const;

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};
