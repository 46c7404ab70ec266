// What the chart cards draw, as data: the Y range and its labels for empty, single, negative,
// all-zero, very large and money data; x-label thinning for many categories; rods side by side
// and stacked; lines; tooltip texts; donut slices, geometry and sections; legend placement and
// the chart grid's rows.
#include "app/custom_widgets/charts/qd_chart_description.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace chart_description_test {

// Marks a position without a usable value; NaN is unequal even to itself, so the tests check what
// is drawn around it and never compare with it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each text carries its own index, L0 to L(n-1), so a test can tell from a shown label which
// category it came from; 0 gives an empty list.
std::vector<QString> labelsOf(int n)
{
    std::vector<QString> labels;
    for (int i = 0; i < n; ++i)
        labels.push_back(QStringLiteral("L%1").arg(i));
    return labels;
}

// The default colour is dark enough that the near-white blending leaves it alone, so only tests
// that pass a light colour see a changed one. QColor::fromRgb ignores the alpha byte, so a plain
// 0xRRGGBB number gives an opaque colour.
QdChartSeries series(const char* label, std::vector<double> values, QRgb colour = 0x0891B2, bool currency = false)
{
    return {QString::fromLatin1(label), std::move(values), QColor::fromRgb(colour), currency};
}

QStringList texts(const std::vector<QdAxisLabel>& labels)
{
    QStringList out;
    for (const QdAxisLabel& l : labels)
        out << l.text;
    return out;
}

// Rows without data, and rows whose values are all zero, must report hasData false and still give
// a drawable range of 0 to 1, so that nothing divides by an empty range.
TEST(ChartDescription, YAxisForEveryKindOfData)
{
    // The member yLabels holds the expected texts from the bottom of the axis to its top, joined
    // by a bar, so one comparison covers their number, order and wording.
    struct Row {
        const char* name;
        int labels;
        std::vector<QdChartSeries> series;
        bool stacked;
        bool hasData;
        double minY, maxY;
        const char* yLabels;
    };
    // The top is the nice maximum of the largest value or stack: 7 gives 10, labelled in steps of
    // 2. The bottoms fit the same rounding applied to the loss and then widened to a whole step: a
    // loss of 3 gives 5, which becomes 6 with steps of 2 and 50 with steps of 50. A top that is no
    // multiple of the step gets no label, as 2.5 with steps of 1 ends at 2.
    const std::vector<Row> rows{
        {"empty", 0, {}, false, false, 0, 1, "0|1"},
        {"labels without series", 3, {}, false, false, 0, 1, "0|1"},
        {"one point", 1, {series("a", {3})}, false, true, 0, 5, "0|1|2|3|4|5"},
        {"values 3 and 7", 2, {series("a", {3, 7})}, false, true, 0, 10, "0|2|4|6|8|10"},
        {"largest 4.5", 2, {series("a", {4.5, 1})}, false, true, 0, 5, "0|1|2|3|4|5"},
        {"largest 0.9", 2, {series("a", {0.9, 0.1})}, false, true, 0, 1, "0|1"},
        {"all zero", 3, {series("a", {0, 0, 0})}, false, false, 0, 1, "0|1"},
        {"negative and positive", 2, {series("a", {-5, 10})}, false, true, -10, 20, "-10|-5|0|5|10|15|20"},
        {"only losses", 2, {series("a", {-3, -1})}, false, true, -5, 0, "-5|-4|-3|-2|-1|0"},
        {"small loss under large sales", 2, {series("a", {-3, 180})}, false, true, -50, 200, "-50|0|50|100|150|200"},
        {"very large", 2, {series("a", {1.2e9, 3})}, false, true, 0, 2e9, "0|500M|1000M|1500M|2000M"},
        {"money in thousands",
         2,
         {series("a", {1000, 4000}, 0x0891B2, true)},
         false,
         true,
         0,
         5000,
         "0|1.0K|2.0K|3.0K|4.0K|5.0K"},
        {"not a number passed over", 2, {series("a", {kNaN, 2})}, false, true, 0, 2.5, "0|1|2"},
        {"stacked 5 and 3", 1, {series("a", {5}), series("b", {3})}, true, true, 0, 10, "0|2|4|6|8|10"},
        {"stacked gains and a loss", 1, {series("a", {5}), series("b", {-3})}, true, true, -6, 10, "-6|-4|-2|0|2|4|6|8|10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto d = qdDescribeBarLineChart({.labels = labelsOf(row.labels),
                                               .series = row.series,
                                               .accent = QdChartTheme::defaultAccent(),
                                               .stacked = row.stacked});
        EXPECT_EQ(d.hasData, row.hasData);
        EXPECT_DOUBLE_EQ(d.minY, row.minY);
        EXPECT_DOUBLE_EQ(d.maxY, row.maxY);
        EXPECT_EQ(texts(d.yLabels).join(QLatin1Char('|')), QString::fromLatin1(row.yLabels));
        // The room beside the axis depends on the label texts, so only its limits are fixed here,
        // and they hold for the empty chart too.
        EXPECT_GE(d.leftReserved, 52);
        EXPECT_LE(d.leftReserved, 84);
    }
}

// The first and the last category keep their labels however many there are. The default rows fit a
// limit of six labels: 30 categories go in steps of 6 from 0 to 24, and then 29 is added although
// it is only 5 further on. Six categories are all shown, while seven already drop every second
// one.
TEST(ChartDescription, XLabelsThinOutOnManyCategories)
{
    // An empty most leaves the chart's own limit in force; a limit of 2 leaves just the two ends,
    // 0 and 9 of ten.
    struct Row {
        int n;
        std::optional<int> most;
        std::vector<int> shown;
    };
    for (const Row& row : {Row{7, {}, {0, 2, 4, 6}}, Row{14, {}, {0, 3, 6, 9, 12, 13}}, Row{30, {}, {0, 6, 12, 18, 24, 29}},
                           Row{6, {}, {0, 1, 2, 3, 4, 5}}, Row{10, 2, {0, 9}}, Row{100, {}, {0, 20, 40, 60, 80, 99}},
                           Row{1, {}, {0}}, Row{0, {}, {}}}) {
        SCOPED_TRACE(row.n);
        const auto d = qdDescribeBarLineChart(
            {.labels = labelsOf(row.n), .series = {series("a", {1})}, .accent = Qt::blue, .maxXLabels = row.most});
        // Positions are category indexes, so they can be compared as whole numbers.
        std::vector<int> shown;
        for (const QdAxisLabel& l : d.xLabels)
            shown.push_back(int(l.position));
        EXPECT_EQ(shown, row.shown);
        // A label must keep the text of its category, not of its rank among those shown: with 14
        // categories the sixth shown label reads L13, not L5.
        for (const QdAxisLabel& l : d.xLabels)
            EXPECT_EQ(l.text, QStringLiteral("L%1").arg(int(l.position)));
    }
}

// One long label is enough to widen the room for the whole axis, since the other label is a single
// letter. The limit lies between nine characters, which still take 46, and ten, which take 54.
TEST(ChartDescription, LongLabelsReserveMoreRoomBelow)
{
    for (const auto& [label, reserved] :
         std::vector<std::pair<QString, double>>{{"123456789", 46}, {"1234567890", 54}, {"", 46}}) {
        const auto d = qdDescribeBarLineChart({.labels = {QStringLiteral("a"), label}, .series = {series("a", {1, 2})}});
        EXPECT_DOUBLE_EQ(d.bottomReserved, reserved) << label.toStdString();
    }
}

// The widths fit 26 shared among the rods and held between 7 and 14: one rod would get 26 and is
// cut to 14, three get 26/3, four would get 6.5 and are raised to 7. From there on more series
// make the group wider instead of the rods thinner.
TEST(ChartDescription, RodsStandSideBySideByTheNumberOfSeries)
{
    struct Row {
        int seriesCount;
        double width;
    };
    for (const Row row : {Row{1, 14}, {2, 13}, {3, 26.0 / 3}, {4, 7}, {9, 7}}) {
        SCOPED_TRACE(row.seriesCount);
        std::vector<QdChartSeries> all;
        for (int s = 0; s < row.seriesCount; ++s)
            all.push_back(series("s", {double(s + 1), 2}));
        // The scale is given as 1 so that the expected widths and the gap of 4 can be compared as
        // they stand.
        const auto d = qdDescribeBarLineChart({.labels = labelsOf(2), .series = all, .accent = Qt::blue, .scale = 1});
        // The size checks must stop the test, because the lines after them index into the lists.
        ASSERT_EQ(d.groups.size(), 2u);
        const auto& rods = d.groups[0].rods;
        ASSERT_EQ(int(rods.size()), row.seriesCount);
        for (int s = 0; s < row.seriesCount; ++s) {
            EXPECT_DOUBLE_EQ(rods[std::size_t(s)].width, row.width);
            EXPECT_EQ(rods[std::size_t(s)].series, s);
            EXPECT_DOUBLE_EQ(rods[std::size_t(s)].to, s + 1.0);
            if (s > 0) {
                EXPECT_NEAR(rods[std::size_t(s)].offset - rods[std::size_t(s - 1)].offset, row.width + 4, 1e-9) << "4 apart";
            }
        }
        // Two rods of 13 with a gap of 4 stand 17 apart, so their offsets are -8.5 and 8.5; a
        // single rod must have offset 0 to pass.
        EXPECT_NEAR(rods.front().offset, -rods.back().offset, 1e-9) << "the group is centred on its label";
    }
    // The size scale widens rods and gaps alike.
    const auto scaled = qdDescribeBarLineChart(
        {.labels = labelsOf(1), .series = {series("a", {1}), series("b", {1})}, .accent = Qt::blue, .scale = 0.86});
    EXPECT_DOUBLE_EQ(scaled.groups[0].rods[0].width, 13 * 0.86);
}

// A stacked chart has one rod for each category, with one segment for each series in the order
// given. Each segment starts where the one below ends, so 5 and 3 become 0 to 5 and 5 to 8, and
// the rod's own end is the sum.
TEST(ChartDescription, StackedRodsAddTheSeriesFromTheBottom)
{
    const QColor nearWhite = QColor::fromRgb(0xF8FAFC);
    const auto d = qdDescribeBarLineChart({.labels = labelsOf(1),
                                           .series = {series("a", {5}), QdChartSeries{"b", {3}, nearWhite, false}},
                                           .accent = Qt::red,
                                           .stacked = true});
    ASSERT_EQ(d.groups.size(), 1u);
    ASSERT_EQ(d.groups[0].rods.size(), 1u);
    const QdBarRod& rod = d.groups[0].rods[0];
    // The stacked rod has a width of its own, above the 14 that limits rods standing side by side.
    EXPECT_DOUBLE_EQ(rod.width, 22);
    EXPECT_DOUBLE_EQ(rod.to, 8);
    ASSERT_EQ(rod.segments.size(), 2u);
    EXPECT_DOUBLE_EQ(rod.segments[0].from, 0);
    EXPECT_DOUBLE_EQ(rod.segments[0].to, 5);
    EXPECT_DOUBLE_EQ(rod.segments[1].from, 5);
    EXPECT_DOUBLE_EQ(rod.segments[1].to, 8);
    EXPECT_EQ(rod.segments[1].fill.color(), nearWhite) << "a stacked segment keeps its series' own colour";
    // The axis has to hold the sum of 8, for which the next nice top is 10.
    EXPECT_DOUBLE_EQ(d.maxY, 10);
}

// Side by side, a near-white series is moved toward the accent, and the rod and the line must use
// the same blended colour. The three values over two labels also show where bars and lines differ
// in length.
TEST(ChartDescription, SideBySideFillsAndLinesUseTheBlendedColour)
{
    const QColor nearWhite = QColor::fromRgb(0xFFFFFF);
    const QColor accent = QColor::fromRgb(0xDC2626);
    const auto d = qdDescribeBarLineChart(
        {.labels = labelsOf(2), .series = {QdChartSeries{"a", {1, 2, 4}, nearWhite, false}}, .accent = accent});
    const QColor blended = QdChartTheme::enhanceSeriesColor(nearWhite, accent);
    // Without a real change of colour the comparisons below would pass even if nothing were
    // blended.
    ASSERT_NE(blended, nearWhite);
    // QBrush::gradient gives null for a plain colour, so the pointer is checked before its stops
    // are read.
    const QGradient* fill = d.groups[0].rods[0].segments[0].fill.gradient();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->stops(), QdChartTheme::barRodGradient(blended, accent).stops());
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines[0].color, blended);
    // A value beyond the last label draws no bar, but its line point stays.
    EXPECT_EQ(d.groups.size(), 2u);
    EXPECT_EQ(d.lines[0].points.size(), 3u);
    // The third point lies at index 2, beyond the last label at 1, and the line's range has to
    // reach it.
    EXPECT_DOUBLE_EQ(d.lineMaxX, 2);
}

// Three labels meet two values, one of them not a number. A category keeps its group in both cases
// with a rod of height 0, so later groups do not shift, while the line simply skips the point.
TEST(ChartDescription, MissingValuesDrawNothingHigh)
{
    const auto d = qdDescribeBarLineChart({.labels = labelsOf(3), .series = {series("a", {4, kNaN})}, .accent = Qt::blue});
    ASSERT_EQ(d.groups.size(), 3u);
    EXPECT_DOUBLE_EQ(d.groups[1].rods[0].to, 0) << "not a number";
    EXPECT_DOUBLE_EQ(d.groups[2].rods[0].to, 0) << "no value at the position";
    EXPECT_EQ(d.lines[0].points.size(), 1u) << "a point that is not a number is left out of the line";
}

// The second argument is the position on the axis and the third the series, so (0, 1) reads the
// first value of Orders, 3. An unknown series gives an empty text, but a missing value of a known
// series counts as 0.
TEST(ChartDescription, TooltipTexts)
{
    // The values hold zeros at different positions, so that the stacked text, which leaves zeros
    // out, and the line text, which lists them, come out differently.
    const std::vector<QdChartSeries> three{series("Revenue", {1200, 0, 30}, 0x0891B2, true), series("Orders", {3, 0, 0}),
                                           series("Refunds", {0, 0, 7.26})};
    struct Row {
        const char* name;
        QString text;
        const char* expected;
    };
    for (const Row& row : {Row{"first rod", qdBarRodTooltip(three, 0, 0), "Revenue: Rs. 1200"},
                           Row{"second rod names its series only", qdBarRodTooltip(three, 0, 1), "Orders: 3"},
                           Row{"rod outside the series", qdBarRodTooltip(three, 0, 3), ""},
                           Row{"position past the values", qdBarRodTooltip(three, 9, 1), "Orders: 0"},
                           Row{"stacked leaves out zeros", qdStackedTooltip(three, 0), "Revenue: Rs. 1200\nOrders: 3"},
                           Row{"stacked all zero", qdStackedTooltip(three, 1), ""},
                           Row{"line lists every series", qdLineTooltip(three, 2), "Revenue: Rs. 30\nOrders: 0\nRefunds: 7.3"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text, QString::fromLatin1(row.expected));
    }
}

// Percents are cut to whole numbers and the missing points handed out again. For 1, 5 and 2 the
// shares are 12.5, 62.5 and 25; cut down they add up to 99, and the largest slice takes the last
// point, giving 63, 25 and 12. Equal slices keep the order they came in.
TEST(ChartDescription, DonutSlicesResolveLargestFirstWithWholePercents)
{
    struct Row {
        const char* name;
        std::vector<double> values;
        std::vector<QString> order;
        std::vector<int> percents;
    };
    const std::vector<Row> rows{
        {"three equal", {1, 1, 1}, {"s0", "s1", "s2"}, {34, 33, 33}},
        {"a zero slice is dropped", {2, 0, 1}, {"s0", "s2"}, {67, 33}},
        {"one slice", {5}, {"s0"}, {100}},
        {"largest first", {1, 5, 2}, {"s1", "s2", "s0"}, {63, 25, 12}},
        {"nothing positive", {0, -4}, {}, {}},
        {"not a number and infinity left out", {kNaN, std::numeric_limits<double>::infinity(), 3}, {"s2"}, {100}},
        {"none", {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The label holds the index in the input, so the order after sorting and dropping can be
        // checked by name.
        std::vector<QdChartSlice> slices;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            slices.push_back({QStringLiteral("s%1").arg(i), row.values[i], QdChartTheme::colorAt(int(i))});
        const auto resolved = qdResolveSlices(slices, Qt::red);
        std::vector<QString> order;
        std::vector<int> percents;
        for (const auto& r : resolved) {
            order.push_back(r.slice.label);
            percents.push_back(r.displayPercent);
        }
        EXPECT_EQ(order, row.order);
        EXPECT_EQ(percents, row.percents);
    }
    // White is moved 28 % toward the accent here, more than the 22 % used for bars and lines.
    const auto blended = qdResolveSlices({{QStringLiteral("w"), 1, Qt::white}}, Qt::red);
    EXPECT_EQ(blended[0].color, QdChartTheme::lerp(Qt::white, Qt::red, 0.28));
}

// The diameter is 88 % of the smaller side, held between 64 and 180 times the scale: 200 gives
// 176, 120 gives 105.6, 50 would give 44 and is raised to 64.
TEST(ChartDescription, DonutRingAroundItsHoleStaysInsideItsSpace)
{
    struct Row {
        std::optional<double> width, height;
        double scale;
        double diameter;
    };
    for (const Row& row : {Row{300, 200, 1, 176}, Row{{}, 200, 1, 176}, Row{{}, {}, 1, 176}, Row{50, 50, 1, 64},
                           Row{1000, 1000, 1, 180}, Row{1000, 1000, 0.86, 180 * 0.86}, Row{120, 400, 1, 105.6}}) {
        SCOPED_TRACE(row.diameter);
        const QdDonutGeometry g = qdDonutGeometry(row.width, row.height, row.scale);
        EXPECT_DOUBLE_EQ(g.diameter, row.diameter);
        EXPECT_NEAR(g.thickness, 0.19 * row.diameter, 1e-9);
        EXPECT_NEAR(g.holeRadius, 0.36 * row.diameter, 1e-9);
        // Hole and ring add up to 0.55 of the diameter, so the ring reaches a little beyond it:
        // 176 draws 193.6 across, which still fits in 200.
        EXPECT_NEAR(g.holeRadius + g.thickness, g.outerRadius, 1e-9);
        // Unless the least diameter is forced on a smaller space, the ring stays in the space given.
        const double space = std::min(row.width.value_or(200 * row.scale), row.height.value_or(row.width.value_or(200 * row.scale)));
        // A space of 50 gets the least diameter of 64 and a ring 70.4 across, so that row cannot
        // meet the limit and is left out.
        if (row.diameter > 64) {
            EXPECT_LE(2 * g.outerRadius, space + 1e-9);
        }
    }
    const QdDonutGeometry g = qdDonutGeometry(300, 200, 1);
    EXPECT_NEAR(g.thickness, 33.44, 1e-9);
    EXPECT_NEAR(g.holeRadius, 63.36, 1e-9);
}

TEST(ChartDescription, DonutSectionsStartAtTheTopWithGapsBetween)
{
    const QdDonutGeometry g = qdDonutGeometry(200, 200, 1);
    const double middle = g.holeRadius + g.thickness / 2;
    // The gap is 1.5 long, measured along the middle of the ring, and is turned into an angle by
    // dividing by that radius. Here the radius is 80.08, which makes about 1.07 degrees.
    const double gapDegrees = 1.5 / middle * 180 / std::numbers::pi;

    const auto one = qdDonutSections(qdResolveSlices({{QStringLiteral("a"), 4, Qt::blue}}, Qt::red), g);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].startDegrees, 0);
    EXPECT_DOUBLE_EQ(one[0].sweepDegrees, 360) << "a single section has no gap";

    const auto three = qdDonutSections(
        qdResolveSlices(
            {{QStringLiteral("a"), 1, Qt::blue}, {QStringLiteral("b"), 2, Qt::green}, {QStringLiteral("c"), 1, Qt::red}},
            Qt::red),
        g);
    ASSERT_EQ(three.size(), 3u);
    // Each section gives up half a gap at both ends, so the first starts half a gap past the top.
    EXPECT_NEAR(three[0].startDegrees, gapDegrees / 2, 1e-9);
    EXPECT_NEAR(three[0].sweepDegrees, 180 - gapDegrees, 1e-9) << "the largest slice (b) comes first, half the ring";
    EXPECT_EQ(three[0].color, QColor(Qt::green));
    // Adding one gap for each section must close the circle, which shows that the gaps are taken
    // out of the sections and not added to them.
    double covered = 0;
    for (const auto& s : three)
        covered += s.sweepDegrees + gapDegrees;
    EXPECT_NEAR(covered, 360, 1e-9);
    EXPECT_NEAR(three[2].startDegrees + three[2].sweepDegrees + gapDegrees / 2, 360, 1e-9);
}

// Few rows are centred: four rows of 34 take 136 of 240 and leave 52 above. Seven rows take 238
// and would still fit, yet they start at 0, so it is the number of rows that decides here and not
// only the height.
TEST(ChartDescription, LegendCentresFewRowsAndScrollsMany)
{
    struct Row {
        int rows;
        double available;
        double top;
    };
    for (const Row row : {Row{12, 240, 0}, Row{4, 240, 52}, Row{0, 240, 120}, Row{6, 240, 18}, Row{7, 240, 0}}) {
        SCOPED_TRACE(row.rows);
        EXPECT_DOUBLE_EQ(qdLegendTopOffset(row.rows, row.available, 34), row.top);
    }
}

// Two cards share a row only above a width of 900: 900 itself still stacks them and 901 pairs
// them. An odd last card gets a row of its own, and no cards give no rows.
TEST(ChartDescription, GridPairsCardsOnlyWhenWide)
{
    using Rows = std::vector<std::vector<int>>;
    struct Row {
        int cards;
        double width;
        Rows rows;
    };
    for (const Row& row : {Row{3, 1200, Rows{{0, 1}, {2}}}, Row{1, 1200, Rows{{0}}}, Row{4, 800, Rows{{0}, {1}, {2}, {3}}},
                           Row{4, 901, Rows{{0, 1}, {2, 3}}}, Row{2, 900, Rows{{0}, {1}}}, Row{0, 1200, Rows{}}}) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(qdChartGridRows(row.cards, row.width), row.rows);
    }
}

} // namespace chart_description_test
