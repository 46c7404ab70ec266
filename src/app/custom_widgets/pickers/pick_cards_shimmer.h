// The card picker's grid while its catalogue loads: twelve placeholder cards in the grid's own
// columns and shape (CardGridView::columnsFor, the cards' width to height), each a bordered box
// with rounded corners holding a picture block and three text bars (a full-width line, then a
// short and a shorter bar), all shimmering. It takes the room the grid has and shows the cards
// that fit.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <vector>

class PickCardsShimmer final : public ShimmerCanvas {
public:
    static constexpr int kCards = 12;
    // `ratio`: a card's width to its height, as the grid's.
    explicit PickCardsShimmer(double ratio, QWidget* parent = nullptr);
    // The cards laid out for a width.
    static std::vector<SkeletonCard> cards(qreal width, double ratio);
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    double m_ratio;
};
