// The waste catalogue's grid while it loads: fifteen placeholder cards, as many to a row as the
// product grid puts at that width (WasteCardGridView::columnsForWidth). A card is a bordered box
// with rounded corners: a picture block 110 high across its width, then two text bars 12 high,
// the second shorter than the first.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <vector>

class WasteCardGridSkeleton final : public ShimmerCanvas {
public:
    static constexpr int kCards = 15;
    explicit WasteCardGridSkeleton(QWidget* parent = nullptr);
    // The cards laid out for a width.
    static std::vector<SkeletonCard> cards(qreal width);
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
    int leastHeightAt(int width) const override;
};
