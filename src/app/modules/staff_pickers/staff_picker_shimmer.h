// The staff pickers' loading view: fifteen placeholder rows in the outline of a staff row, 10
// apart, each with a block where the person's icon goes, two bars where the name and the phone go
// and a circle where the selection mark goes; the whole row shimmers.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <vector>

class StaffPickerShimmer : public ShimmerCanvas {
public:
    static constexpr int kRows = 15;
    explicit StaffPickerShimmer(QWidget* parent = nullptr);
    // The rows laid out for a width.
    static std::vector<SkeletonCard> rows(qreal width);
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};
