// The loading skeleton of a report-like entity page (a customer's or a supplier's detail): the
// header card, the period chips, the strip of figure cards and the chart cards, laid out as the
// page will be once its data come. It takes only counts and shows no text; one widget paints it
// all, and the layout is worked out again for each width it is given.
#pragma once

#include "app/custom_widgets/visuals/loading_skeletons.h"

#include <vector>

class ShimmerReportEntityDetail : public ShimmerCanvas {
public:
    // The figure cards are never narrower than this (design length) while they fit side by side.
    static constexpr qreal kMinKpiCardWidth = 165;
    static constexpr qreal kChartHeight = 300;
    // Wider than this (not scaled), two chart cards share a row.
    static constexpr qreal kChartPairWidth = 900;

    // The whole page on its first load, or only the figure strip and the charts while the page's
    // statistics load again (its header and periods stay real above it).
    enum class Parts { page, statistics };

    ShimmerReportEntityDetail(int kpiCount, int chartCount, QWidget* parent = nullptr, Parts parts = Parts::page);

    struct Layout {
        SkeletonCard header; // empty for the statistics alone
        std::vector<SkeletonBlock> chips;
        std::vector<SkeletonCard> kpis;
        // True when the figure cards keep their least width and run past the right edge, as the
        // page's own strip then scrolls sideways.
        bool kpisOverflow = false;
        std::vector<SkeletonCard> charts;
        qreal height = 0;
    };
    Layout layout(qreal width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
    int leastHeightAt(int width) const override;

private:
    int m_kpis;
    int m_charts;
    Parts m_parts;
};
