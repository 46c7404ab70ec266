// Pickers' placeholders for a list of rows while they load: fifteen rows in the outline of a
// listed row's card (12 of padding around a 40-high content, corners of 12, a 2-wide border), 10
// apart, the whole row shimmering. What stands inside each row is the list's own:
//   - PickRowsShimmer, the product rows: a square where the check box goes and two bars where the
//     name and the line under it go.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <vector>

class FramedRowsShimmer : public ShimmerCanvas {
public:
    static constexpr int kRows = 15;
    QSize sizeHint() const override;

    // The blocks inside one row, given where its content starts (`left`), the height of its
    // middle and the list's width.
    using RowBlocks = std::vector<SkeletonBlock> (*)(qreal left, qreal middle, qreal width);
    // The fifteen rows laid out for a width, each holding what `blocks` gives it.
    static std::vector<SkeletonCard> framedRows(qreal width, RowBlocks blocks);
    // The row's border width, from which its content is set in.
    static constexpr qreal kBorder = 2;

protected:
    FramedRowsShimmer(const QString& objectName, RowBlocks blocks, QWidget* parent);
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) final;

private:
    RowBlocks m_blocks;
};

class PickRowsShimmer : public FramedRowsShimmer {
public:
    explicit PickRowsShimmer(QWidget* parent = nullptr);
    // The rows laid out for a width.
    static std::vector<SkeletonCard> rows(qreal width);
};
