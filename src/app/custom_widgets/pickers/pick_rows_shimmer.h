// The picker's placeholder for a list of product rows while they load: fifteen rows in the
// outline of a choice row, 10 apart, each with a square where the check box goes and two bars
// where the name and the line under it go; the whole row shimmers.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <vector>

class PickRowsShimmer : public ShimmerCanvas {
public:
    static constexpr int kRows = 15;
    explicit PickRowsShimmer(QWidget* parent = nullptr);
    // The rows laid out for a width.
    static std::vector<SkeletonCard> rows(qreal width);
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};
