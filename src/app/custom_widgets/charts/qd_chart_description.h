// What a chart card draws, computed as plain data from its records: the Y range and its labels,
// the x labels left after thinning, the bars with their segments and fills, the lines with their
// points, the donut's sections, and the texts of tooltips. The card widgets only paint these, so
// every rule of a chart is tested here without a window.
#pragma once

#include "app/custom_widgets/charts/qd_chart_models.h"

#include <QtCore/QPointF>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QLinearGradient>

#include <optional>
#include <vector>

struct QdAxisLabel {
    double position = 0; // a value on the axis (Y) or a label index (x)
    QString text;
};

struct QdRodSegment {
    double from = 0;
    double to = 0;
    QBrush fill;
};

struct QdBarRod {
    int series = -1;   // the series a side-by-side rod belongs to; −1 for a stacked rod
    double offset = 0; // its centre's distance from the group's centre, in pixels
    double width = 0;  // in pixels
    double from = 0;   // the value where it starts (0, or below for a negative segment)
    double to = 0;     // the value where it ends
    std::vector<QdRodSegment> segments;
};

struct QdBarGroup {
    int x = 0;
    std::vector<QdBarRod> rods;
};

struct QdChartLine {
    int series = 0;
    QColor color;
    std::vector<QPointF> points; // (index, value)
    QLinearGradient area;
};

struct QdBarLineChartInput {
    std::vector<QString> labels;
    std::vector<QdChartSeries> series;
    QColor accent;
    bool stacked = false;
    std::optional<int> maxXLabels;
    double scale = 1; // the size scaler's factor
};

struct QdBarLineChartDescription {
    bool hasData = false;
    double minY = 0;
    double maxY = 1;
    double yInterval = 1;
    std::vector<QdAxisLabel> yLabels;
    std::vector<QdAxisLabel> xLabels; // the labels that show, in order
    double leftReserved = 52;         // design pixels
    double bottomReserved = 46;
    double topReserved = 12;
    std::vector<QdBarGroup> groups;
    std::vector<QdChartLine> lines;
    double lineMaxX = 0; // the last x position of the line view (points may go past the labels)
};

// The Y range of the card: the top is the nice maximum of the largest value (of the largest stack
// when stacked); the bottom is 0, or, when some value or stack goes below 0, the nice maximum of
// that depth below 0 rounded to the step, so losses stay inside the plot.
struct QdYRange {
    double minY = 0;
    double maxY = 1;
    double interval = 1;
};
QdYRange qdBarLineYRange(const std::vector<QString>& labels, const std::vector<QdChartSeries>& series, bool stacked);

// Whether x label i of n shows: all of 6 or fewer; otherwise the first, the last and every step-th
// between, the step spreading at most `maxXLabels` (6 when absent) across the axis.
bool qdShowXLabelAt(int i, int n, std::optional<int> maxXLabels);
int qdXLabelStep(int n, std::optional<int> maxXLabels);

QdBarLineChartDescription qdDescribeBarLineChart(const QdBarLineChartInput& input);

// Tooltip texts, one line per series: "label: value".
// The rod of one series at position i (empty when the rod number names no series).
QString qdBarRodTooltip(const std::vector<QdChartSeries>& series, int i, int rod);
// A stacked rod at position i: every series with a value other than zero.
QString qdStackedTooltip(const std::vector<QdChartSeries>& series, int i);
// The line view at position i: every series, zeros included.
QString qdLineTooltip(const std::vector<QdChartSeries>& series, int i);

// A donut's slice as drawn: its colour, its whole percentage and the slice.
struct QdResolvedSlice {
    QColor color;
    int displayPercent = 0;
    QdChartSlice slice;
};
// The slices with a finite value above 0, largest first (ties keep their order), percentages by
// the largest remainder, near-white colours blended toward the accent.
std::vector<QdResolvedSlice> qdResolveSlices(const std::vector<QdChartSlice>& slices, const QColor& accent);

struct QdDonutGeometry {
    double diameter = 0;
    double thickness = 0;
    double holeRadius = 0;
    double outerRadius = 0; // the hole and the ring: 0.55 of the diameter
};
// The donut for the space given (an absent width counts 200, an absent height the width).
QdDonutGeometry qdDonutGeometry(std::optional<double> width, std::optional<double> height, double scale);

struct QdDonutSection {
    double startDegrees = 0; // clockwise from the top
    double sweepDegrees = 0;
    QColor color;
};
// One section per resolved slice by value, from the top clockwise, `gap` pixels apart on the
// ring's middle line (no gap for a single section).
std::vector<QdDonutSection> qdDonutSections(const std::vector<QdResolvedSlice>& slices, const QdDonutGeometry& geometry,
                                            double gap = 1.5);

// Where a donut legend of `rows` rows starts in `available` height: centred when the rows take at
// most 90 % of it, else at the top (and the list scrolls).
double qdLegendTopOffset(int rows, double available, double rowExtent);

// The rows of a chart grid: pairs when wider than 900 with two cards or more, else one column.
std::vector<std::vector<int>> qdChartGridRows(int visibleCards, double width);
