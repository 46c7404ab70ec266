// The grey, shimmering outlines of table cards shown while the tables load: the desktop table
// screen's loading view (a title block, then two floors of six cards, three a row, drawn like
// the table cards) and the till's table picker's (two floors of eight and seven smaller cards of
// a fixed height). Pure drawings: they read no state and call nothing.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <vector>

// The design sizes of one kind of placeholder card. A card height of 0 takes the height of its
// content (the table screen's card); the others are cut into sections by these heights.
struct TableCardShimmerLayout {
    qreal cardHeight = 0;
    qreal accentStripHeight = 0;
    qreal headerHeight = 0;
    qreal statsHeight = 0;
    qreal footerHeight = 0;
    qreal cornerRadius = 0;
    bool operator==(const TableCardShimmerLayout&) const = default;

    static TableCardShimmerLayout manageWebLayout() { return {0, 4, 0, 0, 0, 16}; }
    static TableCardShimmerLayout pickerLayout() { return {149, 3, 66, 44, 36, 14}; }
};

// The four sections of a fixed-height card, in scaled pixels inside its 1-pixel border.
struct TableCardShimmerSectionHeights {
    qreal accentStrip = 0;
    qreal header = 0;
    qreal stats = 0;
    qreal footer = 0; // what the other three leave, never below 0; 0 when the layout has no footer
};
TableCardShimmerSectionHeights tableCardShimmerSectionHeights(const TableCardShimmerLayout& layout);

// The picker's placeholder grid: as many cards a row at `width` as the picker's own grid holds.
int tablePickerShimmerColumns(qreal width);

// The till's table picker while its tables load: two floors, each a floor label and then eight
// and seven picker cards, as many a row as the width holds. It fills the list's place and shows
// what fits there, so the pop-up keeps its size when the rows arrive.
class TablePickerShimmer : public ShimmerCanvas {
public:
    explicit TablePickerShimmer(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};

// The table picker's loading view where it fills the screen (not the desktop pop-up): six bars
// across the width, 64 high with corners of 12 and 10 below each (all scaled), no outline.
class ShimmerTablePickerRows : public ShimmerCanvas {
public:
    static constexpr int kRows = 6;
    explicit ShimmerTablePickerRows(QWidget* parent = nullptr);
    // The bars laid out for a width.
    static std::vector<QRectF> rows(qreal width);
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};

// The desktop table screen's loading view, laid out for the width it is given.
class ManageTablesDashboardShimmer : public ShimmerCanvas {
public:
    explicit ManageTablesDashboardShimmer(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};
