// A grid of placeholder cards while a grid of cards loads: as many cards as the screen says, as
// many to a row as its own grid puts at that width, each a bordered rounded box whose shimmering
// blocks the screen lays out inside it. One widget paints them all; its height follows its width.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <functional>
#include <vector>

class ShimmerCardGrid final : public ShimmerCanvas {
public:
    struct Setup {
        QString objectName;
        int cards = 0;
        // The grid's column rule for the width it is given (at least one column is used).
        std::function<int(int width)> columnsForWidth;
        qreal gap = 0;        // between cards, both ways
        qreal cardHeight = 0; // every card's
        qreal radius = 0;     // the card's corners
        // The blocks of a card inside `card`, in the widget's coordinates; `windowWidth` is the
        // width of the window the grid stands in (bars sized by the window, not the card).
        std::function<std::vector<SkeletonBlock>(const QRectF& card, qreal windowWidth)> blocks;
    };

    explicit ShimmerCardGrid(Setup setup, QWidget* parent = nullptr);

    // The cards laid out for a width, in a window of `windowWidth`.
    std::vector<SkeletonCard> cards(qreal width, qreal windowWidth) const;
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
    int leastHeightAt(int width) const override;

private:
    qreal windowWidth() const;
    Setup m_setup;
};
