/*
 * Turns chart input into plain drawing data and text, without painting anything or keeping state
 * between calls. For bar/line cards, qdDescribeBarLineChart gets the axis from qdBarLineYRange and
 * picks x labels with qdShowXLabelAt, then builds both bar groups and lines, whichever view is to
 * be shown. For donuts, qdResolveSlices filters, sorts and colours the slices, and qdDonutSections
 * turns them into angles using the radii from qdDonutGeometry. The remaining functions give
 * tooltip text, the legend's offset and the arrangement of cards in rows.
 */
#include "app/base/number_format.h"
#include "app/custom_widgets/charts/qd_chart_description.h"

#include "app/custom_widgets/charts/qd_chart_theme.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qd_chart_description_detail {

// A value as the chart uses it: missing and non-finite values count 0, so they neither raise the
// axis nor draw outside it.
double chartValueAt(const QdChartSeries& series, int i)
{
    // A series may hold fewer values than there are labels, so the index is checked against the
    // series itself: with three values, index 3 gives 0.
    if (i < 0 || std::size_t(i) >= series.values.size())
        return 0;
    const double v = series.values[std::size_t(i)];
    return std::isfinite(v) ? v : 0;
}

QString chartTooltipLine(const QdChartSeries& series, int i)
{
    return series.label + QStringLiteral(": ") + qdFormatTooltipValue(series.isCurrency, chartValueAt(series, i));
}

// `value` rounded up to a whole number of steps (values a hair above a step stay on it).
double chartUpToStep(double value, double step)
{
    // The step must not be 0, as it divides. A quotient of 3.0000000001 gives 3 steps and 3.1
    // gives 4; without the small allowance, rounding noise would add an empty step to the axis.
    return std::ceil(value / step - 1e-9) * step;
}

} // namespace qd_chart_description_detail

using namespace qd_chart_description_detail;

QdYRange qdBarLineYRange(const std::vector<QString>& labels, const std::vector<QdChartSeries>& series, bool stacked)
{
    // Both ends start at 0, so the range includes the zero line that bars grow from, even when the
    // values lie between 50 and 60.
    double highest = 0;
    double lowest = 0;
    for (const QdChartSeries& s : series) {
        for (const double v : s.values) {
            if (!std::isfinite(v))
                continue;
            highest = std::max(highest, v);
            lowest = std::min(lowest, v);
        }
    }
    if (stacked) {
        // Positive parts stack up from 0 and negative parts down from it.
        for (int i = 0; i < int(labels.size()); ++i) {
            // Sums are kept per label and per sign: 5, -2 and 3 at one label reach up to 8 and
            // down to -2, not to a net 6.
            double up = 0;
            double down = 0;
            for (const QdChartSeries& s : series) {
                const double v = chartValueAt(s, i);
                (v >= 0 ? up : down) += v;
            }
            highest = std::max(highest, up);
            lowest = std::min(lowest, down);
        }
    }
    // Without positive values the axis ends at 0 if there are negative ones. If there are none
    // either, it ends at 1, so the range does not collapse to nothing.
    const double top = highest > 0 ? qdNiceAxisMax(highest) : (lowest < 0 ? 0 : 1);
    if (!(lowest < 0))
        return {0, top, qdChartYInterval(top)};
    const double depth = qdNiceAxisMax(-lowest);
    // The longer side sets the step for both, and each end is then rounded out to whole steps, so
    // that ticks counted from the bottom land on 0. With a step of 20, a depth of 30 and a top of
    // 100 give -40 to 100.
    const double interval = qdChartYInterval(std::max(top, depth));
    return {-chartUpToStep(depth, interval), top > 0 ? chartUpToStep(top, interval) : 0, interval};
}

int qdXLabelStep(int n, std::optional<int> maxXLabels)
{
    // Up to six labels are shown whatever the cap says: five labels with a cap of 3 all stay.
    if (n <= 6)
        return 1;
    const int most = maxXLabels.value_or(6);
    // Room for two labels or fewer means just the ends. Leaving here also avoids dividing by 0
    // below when the cap is 1.
    if (most <= 2)
        return std::max(1, n - 1);
    // Rounding up keeps the count within the cap even with the last label added. For 30 labels and
    // a cap of 6, 29 / 5 gives a step of 6, so 0, 6, 12, 18, 24 and the last, 29, are shown.
    return std::max(1, int(std::ceil(double(n - 1) / double(most - 1))));
}

bool qdShowXLabelAt(int i, int n, std::optional<int> maxXLabels)
{
    if (i < 0 || i >= n)
        return false;
    if (n <= 6 || i == 0 || i == n - 1)
        return true;
    if (maxXLabels.value_or(6) <= 2)
        return false;
    return i % qdXLabelStep(n, maxXLabels) == 0;
}

QdBarLineChartDescription qdDescribeBarLineChart(const QdBarLineChartInput& input)
{
    QdBarLineChartDescription d;
    const int n = int(input.labels.size());
    for (const QdChartSeries& s : input.series) {
        for (int i = 0; i < int(s.values.size()); ++i)
            d.hasData = d.hasData || chartValueAt(s, i) != 0;
    }
    // Values that are all zero or non-finite count as no data, and so do values without a single
    // label.
    d.hasData = d.hasData && n > 0;

    const QdYRange range = qdBarLineYRange(input.labels, input.series, input.stacked);
    d.minY = range.minY;
    d.maxY = range.maxY;
    d.yInterval = range.interval;
    std::vector<double> ticks = qdChartYTicks(d.minY, d.maxY, d.yInterval);
    for (const double y : ticks)
        d.yLabels.push_back({y, formatChartAxisTick(y)});
    // Added after the labels are made, so the top of the axis counts when the left column is
    // measured but gets no label from this step.
    ticks.push_back(d.maxY);
    d.leftReserved = qdChartLeftReservedSizeFor(ticks);

    bool longLabel = false;
    for (int i = 0; i < n; ++i) {
        // Labels skipped by the step count too, so one long hidden name is enough for the taller
        // bottom band.
        longLabel = longLabel || input.labels[std::size_t(i)].size() > 9;
        if (qdShowXLabelAt(i, n, input.maxXLabels))
            d.xLabels.push_back({double(i), input.labels[std::size_t(i)]});
    }
    d.bottomReserved = longLabel ? 54 : 46;

    const int k = int(input.series.size());
    for (int i = 0; i < n && k > 0; ++i) {
        QdBarGroup group{i, {}};
        if (input.stacked) {
            // The stack is one rod that belongs to no single series, hence the index -1, for which
            // qdBarRodTooltip returns an empty text.
            QdBarRod rod{-1, 0, 22 * input.scale, 0, 0, {}};
            for (const QdChartSeries& s : input.series) {
                const double v = chartValueAt(s, i);
                // A reference to the rod's own end, so each segment starts where the last one of
                // its sign stopped. Values 5, -2 and 3 give segments 0 to 5, 0 to -2 and 5 to 8,
                // and a rod from -2 to 8.
                double& end = v >= 0 ? rod.to : rod.from;
                rod.segments.push_back({end, end + v, QBrush(s.color)});
                end += v;
            }
            group.rods.push_back(std::move(rod));
        } else {
            // Bars get thinner as series are added, within limits: one series gives 14, two give
            // 13, and four would give 6.5 but are held at 7.
            const double width = std::clamp(26.0 / std::max(1, k), 7.0, 14.0) * input.scale;
            const double space = 4 * input.scale;
            const double span = k * width + (k - 1) * space;
            for (int j = 0; j < k; ++j) {
                const QdChartSeries& s = input.series[std::size_t(j)];
                const double v = chartValueAt(s, i);
                const QColor e = QdChartTheme::enhanceSeriesColor(s.color, input.accent);
                const QBrush fill(QdChartTheme::barRodGradient(e, input.accent));
                // Offsets lie evenly around 0: two series at scale 1 span 30 and sit at -8.5 and
                // 8.5. The rod's ends are ordered low to high, while its segment keeps running
                // from 0 to the value, downward for a negative one.
                group.rods.push_back(
                    {j, -span / 2 + width / 2 + j * (width + space), width, std::min(0.0, v), std::max(0.0, v), {{0, v, fill}}});
            }
        }
        d.groups.push_back(std::move(group));
    }

    d.lineMaxX = std::max(0, n - 1);
    for (int j = 0; j < k; ++j) {
        const QdChartSeries& s = input.series[std::size_t(j)];
        QdChartLine line{j, QdChartTheme::enhanceSeriesColor(s.color, input.accent), {}, {}};
        line.area = QdChartTheme::lineAreaGradient(line.color);
        for (int i = 0; i < int(s.values.size()); ++i) {
            // A non-finite value leaves its point out, where a bar would count it as 0. The later
            // points keep their own index as x.
            if (!std::isfinite(s.values[std::size_t(i)]))
                continue;
            line.points.emplace_back(i, s.values[std::size_t(i)]);
            // A series longer than the label row widens the lines' x range, so its extra points
            // stay within it.
            d.lineMaxX = std::max(d.lineMaxX, double(i));
        }
        d.lines.push_back(std::move(line));
    }
    return d;
}

QString qdBarRodTooltip(const std::vector<QdChartSeries>& series, int i, int rod)
{
    if (rod < 0 || std::size_t(rod) >= series.size())
        return {};
    return chartTooltipLine(series[std::size_t(rod)], i);
}

QString qdStackedTooltip(const std::vector<QdChartSeries>& series, int i)
{
    QStringList lines;
    for (const QdChartSeries& s : series) {
        const QString line = chartTooltipLine(s, i);
        // The test is on the formatted text, so a value that formats as 0 is dropped like a true
        // zero. The colon and space in the pattern keep 10 or 100 from matching. If every line is
        // dropped, the result is empty.
        if (!line.endsWith(QLatin1String(": 0")) && !line.endsWith(QStringLiteral(": ") + number_format::withCurrency(QStringLiteral("0"))))
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString qdLineTooltip(const std::vector<QdChartSeries>& series, int i)
{
    QStringList lines;
    // Unlike the stacked text, zeros stay, so there is one line for each series in series order.
    for (const QdChartSeries& s : series)
        lines << chartTooltipLine(s, i);
    return lines.join(QLatin1Char('\n'));
}

std::vector<QdResolvedSlice> qdResolveSlices(const std::vector<QdChartSlice>& slices, const QColor& accent)
{
    std::vector<QdChartSlice> kept;
    for (const QdChartSlice& slice : slices) {
        // Dropping NaN here also protects the sort below, whose comparison would not give a
        // consistent order with it.
        if (std::isfinite(slice.value) && slice.value > 0)
            kept.push_back(slice);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const QdChartSlice& a, const QdChartSlice& b) { return a.value > b.value; });
    std::vector<double> values;
    for (const QdChartSlice& slice : kept)
        values.push_back(slice.value);
    // Percentages are matched to slices by index, so they have to be computed from the list after
    // filtering and sorting.
    const std::vector<int> percents = qdPieDisplayPercents(values);
    std::vector<QdResolvedSlice> resolved;
    for (std::size_t i = 0; i < kept.size(); ++i)
        resolved.push_back({QdChartTheme::enhancePieColor(kept[i].color, accent), percents[i], kept[i]});
    return resolved;
}

QdDonutGeometry qdDonutGeometry(std::optional<double> width, std::optional<double> height, double scale)
{
    const double w = width.value_or(200 * scale);
    const double h = height.value_or(w);
    // The inner maximum keeps the upper bound from falling below 64 at small scales, which
    // std::clamp does not allow. With no size given and scale 1, the side is 200 and d is 176.
    const double d = std::clamp(0.88 * std::min(w, h), 64.0, std::max(64.0, 180 * scale));
    // The ring lies over the disc's edge and reaches 0.55 d from the centre; the soft disc shows in
    // the hole. The donut takes 0.88 of the shorter side, so the ring (0.968 of it across) stays
    // inside the donut's own space and never reaches the legend beside it.
    const double thickness = 0.19 * d;
    const double hole = 0.36 * d;
    return {d, thickness, hole, hole + thickness};
}

std::vector<QdDonutSection> qdDonutSections(const std::vector<QdResolvedSlice>& slices, const QdDonutGeometry& geometry,
                                            double gap)
{
    std::vector<QdDonutSection> sections;
    double total = 0;
    for (const QdResolvedSlice& s : slices)
        total += s.slice.value;
    if (!(total > 0))
        return sections;
    const double middle = geometry.holeRadius + geometry.thickness / 2;
    // Turns the gap from a length into degrees at the middle of the ring: 2 at a radius of 80 is
    // about 1.43 degrees. A single slice gets no gap, so its ring closes.
    const double gapDegrees = slices.size() > 1 && middle > 0 ? gap / middle * 180 / std::numbers::pi : 0;
    double start = 0;
    for (const QdResolvedSlice& s : slices) {
        const double sweep = s.slice.value / total * 360;
        // Half the gap is taken from either side of the section, and one narrower than the gap
        // shrinks to 0. The start still moves on by the full sweep, so the other sections keep
        // their places.
        sections.push_back({start + gapDegrees / 2, std::max(0.0, sweep - gapDegrees), s.color});
        start += sweep;
    }
    return sections;
}

double qdLegendTopOffset(int rows, double available, double rowExtent)
{
    const double used = rows * rowExtent;
    // A legend that fills more than nine tenths of the height starts at the top; a shorter one is
    // centred. Three rows of 24 in 200 start at 64.
    if (used > 0.9 * available)
        return 0;
    return std::clamp((available - used) / 2, 0.0, std::max(0.0, available));
}

std::vector<std::vector<int>> qdChartGridRows(int visibleCards, double width)
{
    std::vector<std::vector<int>> rows;
    // Exactly 900 still gives one card per row. Above that, five cards become {0, 1}, {2, 3} and
    // {4}.
    const bool pairs = width > 900 && visibleCards >= 2;
    for (int i = 0; i < visibleCards; i += pairs ? 2 : 1) {
        if (pairs && i + 1 < visibleCards)
            rows.push_back({i, i + 1});
        else
            rows.push_back({i});
    }
    return rows;
}
