// The chart palette, the colour rules every card shares, and the number rules of chart axes,
// tooltips and donut percentages. Pure functions of their arguments and of the theme mode in
// force, so the cards and their tests read the same answers.
#pragma once

#include "app/custom_widgets/charts/qd_chart_models.h"

#include <QtGui/QColor>
#include <QtGui/QLinearGradient>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QdChartTheme {
public:
    static const std::array<QColor, 8>& palette();
    // Entry 4: the accent of a card that names none, and the blend colour of near-white series.
    static QColor defaultAccent();

    // Read on every use, so they follow the light/dark mode.
    static QColor cardBorder();
    static QColor textMuted();
    static QColor textStrong();
    static QColor tooltipBackground();
    static QColor cardSurface();
    static QColor softSurface();

    // The palette entry of `index` modulo 8; negative indices wrap (−1 is the last entry).
    static QColor colorAt(int index);
    // The colour at opacity 28/255, its own opacity dropped.
    static QColor accentSoft(const QColor& c);
    // Near-white colours (WCAG luminance above 0.82) would vanish on a white card: they are pulled
    // 22 % toward `blend`; other colours stay as they are.
    static QColor enhanceSeriesColor(const QColor& c, const QColor& blend = defaultAccent());
    static QColor enhancePieColor(const QColor& c, const QColor& accent);
    // Bottom-to-top shading of a bar, in the rod's own box (object bounding mode).
    static QLinearGradient barRodGradient(const QColor& c, const QColor& blend = defaultAccent());
    // Top-to-bottom fade under a line, in the filled area's own box.
    static QLinearGradient lineAreaGradient(const QColor& c);

    static double luminance(const QColor& c);
    // Per-channel interpolation of opacity, red, green and blue from a toward b.
    static QColor lerp(const QColor& a, const QColor& b, double t);
};

// The top of an axis whose largest value is x: 8 % headroom, rounded up to 1, 2, 2.5, 5 or 10
// times a power of ten. 1 when x is not positive (or not finite).
double qdNiceAxisMax(double x);
// The Y label step of an axis up to `maxY`: a quarter or else a fifth of it, written exactly.
double qdChartYInterval(double maxY);
// The Y positions that carry a label on an axis from minY to maxY (both included when they fall
// on the step).
std::vector<double> qdChartYTicks(double minY, double maxY, double interval);
// The width kept free left of the plot for the Y labels of an axis from 0 to maxY, in design
// pixels; the second form for the labels at the given positions (an axis that also goes below 0).
double qdChartLeftReservedSize(double maxY);
double qdChartLeftReservedSizeFor(const std::vector<double>& positions);

// The compact number of chart texts: "0", 950, 1.5K, 15K, 2.5M (one decimal under 10 K/M).
QString formatChartAxisValue(double v);
// The text of a Y label: formatChartAxisValue where that reads the position exactly (every step
// above a top of 1), else the decimals the position needs (0.25): it never differs from its line.
QString formatChartAxisTick(double v);
// The value part of a tooltip line: "Rs. 1250", "Rs. 99.50", "12.3", "1.5K"; "0" (or "Rs. 0")
// for values that are not finite.
QString qdFormatTooltipValue(bool isCurrency, double value);
// Whole percentages by the largest remainder, adding up to exactly 100 for a positive total.
std::vector<int> qdPieDisplayPercents(const std::vector<double>& values);

// One slice per entry, in the given order, coloured by position through the palette.
std::vector<QdChartSlice> qdChartSlicesFromMap(const std::vector<std::pair<QString, double>>& entries,
                                               const std::function<QString(const QString&)>& labelForKey = {});
// "2024-03" → "03", "2024-03-15" → "03-15"; texts shorter than 7 characters stay as they are.
QString qdFormatMonthLabel(const QString& s);
