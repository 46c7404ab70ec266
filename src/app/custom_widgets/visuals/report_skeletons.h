// The loading skeleton of a report's body: grey cards, chart boxes, section titles and a table
// laid out like the report that will come, swept by the shared shimmer. It shows no text and no
// figure; a report page puts it in its body while a period loads, so the frame (the periods,
// export and refresh) stays usable above it. One widget paints it all, laid out for its width.
#pragma once

#include "app/custom_widgets/visuals/loading_skeletons.h"

#include <vector>

class ReportBodySkeleton : public ShimmerCanvas {
public:
    // `cards`: the key-figure cards the report will show. `phone`: two cards to a row, two
    // chart boxes and a two-column table; else the desktop's grid, one chart and a three-column
    // table.
    ReportBodySkeleton(int cards, bool phone, QWidget* parent = nullptr);

    struct Layout {
        std::vector<SkeletonCard> cards;  // the key-figure cards, each with its blocks
        std::vector<SkeletonCard> charts; // each a framed box with a title block and a fill block
        std::vector<SkeletonBlock> titles;
        SkeletonCard table; // the frame, the header band as its first block, then the row bars
        qreal height = 0;
    };
    // Scaled design lengths; the columns of cards follow `width`.
    Layout layout(qreal width) const;

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
    int leastHeightAt(int width) const override;

private:
    int m_cards;
    bool m_phone;
};

// The loading skeleton of a tabbed table section (a detail page's orders or payments while a tab
// loads): an optional strip of tab pills, optional filter chips and search field, a six-column
// table drawing as many loading rows as its height holds, and the pagination bar. Given a height
// it fills it; else it is its fallback height tall.
class ReportEntityTabsShimmer : public ShimmerCanvas {
public:
    struct Options {
        qreal fallbackHeight = 420; // design length
        int tabCount = 2;
        bool showTabStrip = false;
        bool showFilterChips = false;
        bool showSearch = false;
        int maxLoadingRows = 6;
        bool framed = false;
    };
    explicit ReportEntityTabsShimmer(Options options, QWidget* parent = nullptr);

    // The loading rows a body of `bodyHeight` pixels holds (already scaled; not finite or 0 and
    // below: the most): what the fixed parts leave over a 44-pixel header, at 42 pixels a row,
    // never fewer than 2.
    int loadingRows(qreal bodyHeight) const;

    struct Layout {
        std::vector<SkeletonBlock> tabs;
        std::vector<SkeletonBlock> chips;
        std::vector<SkeletonBlock> search; // the field's box, when shown
        QRectF tableHeader;
        std::vector<SkeletonBlock> cells; // the loading rows' bars
        int rows = 0;
        SkeletonCard pagination; // its box and its four blocks
        qreal height = 0;
    };
    // `height` 0 or below: not bounded, the fallback height.
    Layout layout(qreal width, qreal height) const;

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    qreal fixedBodyChrome() const;
    Options m_options;
};

// The loading skeleton of a phone staff-role report page: four figure cards, one or (with a
// section title) two collapsible chart blocks, the search and period row, a section title, and
// the orders table with its footer.
class ReportMobileFullShimmer : public ShimmerCanvas {
public:
    explicit ReportMobileFullShimmer(bool showTwoCharts, QWidget* parent = nullptr);

    struct Layout {
        std::vector<SkeletonCard> stats;  // each with its top strip, line and figure block
        std::vector<SkeletonBlock> titles; // bars of the section titles
        std::vector<SkeletonCard> charts; // each with its header bar, its circle and its block
        std::vector<SkeletonCard> controls; // the search bar and the period drop-down
        SkeletonCard table; // the frame; blocks: the header band, the row bands, then the bars
        int tableRows = 0;
        QRectF footer;
        qreal height = 0;
    };
    Layout layout(qreal width) const;

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
    int leastHeightAt(int width) const override;

private:
    bool m_two;
};

// The loading shape of a grid of figure cards, two to a row 10 apart: each card a bordered box
// (corners 10, 15 inside) holding a 40 × 40 square and, 10 beside it, two bars, 80 × 12 and,
// 4 under it, 100 × 16. It stands in for the cards while their figures load, whatever their count.
class ReportStatCardsSkeleton : public ShimmerCanvas {
public:
    explicit ReportStatCardsSkeleton(int cards, QWidget* parent = nullptr);

    std::vector<SkeletonCard> layout(qreal width) const;
    int cards() const { return m_cards; }

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
    int leastHeightAt(int width) const override;

private:
    int m_cards;
};
