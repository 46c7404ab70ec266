// The chart number and colour rules as tables: nice axis maxima, Y steps, axis and tooltip texts,
// donut percentages, palette and colour blending, month labels and slices from a map.
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace chart_rules_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity is tested beside NaN because it passes an ordinary "greater than zero" check and would
// otherwise spread into every step and label.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The tops are 1, 2, 2.5 or 5 times a power of ten, chosen after adding some headroom. The rows
// bracket that headroom near 8 %: 92.6 no longer fits under 100 and goes to 200, while 46 still
// fits under 50. Zero, negative values, NaN and infinity fall back to 1, so callers get a usable
// top in these cases too.
TEST(ChartRules, NiceAxisMaxRoundsUpWithHeadroom)
{
    struct Row {
        double x;
        double expected;
    };
    for (const Row row : {Row{0.3, 0.5},
                          {0.9, 1},
                          {1, 2},
                          {3, 5},
                          {4.5, 5},
                          {4.7, 10},
                          {7, 10},
                          {9.5, 20},
                          {46, 50},
                          {92.6, 200},
                          {120, 200},
                          {1000, 2000},
                          {0, 1},
                          {-5, 1},
                          {kNaN, 1},
                          {kInf, 1},
                          {1.2e9, 2e9},
                          {0.004, 0.005}}) {
        SCOPED_TRACE(row.x);
        EXPECT_DOUBLE_EQ(qdNiceAxisMax(row.x), row.expected);
    }
}

// Tops of 1, 2, 2.5 and 5 are stepped by 1, and 0.5 is its own step, so such an axis has only its
// two ends labelled. A top of zero or below gives 1, never a step of 0 that a loop over the ticks
// could not get past.
TEST(ChartRules, YStepFollowsTheAxisTop)
{
    struct Row {
        double maxY;
        double step;
    };
    // Above 5, quarters only where each is written exactly: 10 by 2 (not 2.5 read as "3"), 5000 by
    // 1000 (not 1250 read as "1.3K"), 500 by 125.
    for (const Row row :
         {Row{10, 2},  {20, 5},     {25, 5},      {50, 10},      {100, 25},     {200, 50},    {250, 50},  {500, 125},
          {2000, 500}, {2500, 500}, {5000, 1000}, {10000, 2500}, {25000, 5000}, {2.5e6, 5e5}, {5e6, 1e6}, {2e9, 5e8},
          {2, 1},      {2.5, 1},    {5, 1},       {1, 1},        {0.5, 0.5},    {0, 1},       {-3, 1}}) {
        SCOPED_TRACE(row.maxY);
        EXPECT_DOUBLE_EQ(qdChartYInterval(row.maxY), row.step);
    }
}

// The compact form may round, the tick may not: 1250 reads 1.3K in one and 1.25K in the other.
// From ten thousand on the compact form drops its decimal, so 15400 is 15K, while the tick keeps
// 15.4K. Whole thousands still read 1.0K in both, which keeps the two equal on ordinary axes.
TEST(ChartRules, CompactNumbersAndExactAxisTicks)
{
    struct Row {
        double v;
        const char* compact; // the tooltip's K/M form
        const char* tick;    // the Y label: never rounded away from its position
    };
    for (const Row row : {Row{0, "0", "0"},
                          {950, "950", "950"},
                          {2.5, "3", "2.5"},
                          {0.25, "0", "0.25"},
                          {62.5, "63", "62.5"},
                          {1000, "1.0K", "1.0K"},
                          {1250, "1.3K", "1.25K"},
                          {1540, "1.5K", "1.54K"},
                          {15400, "15K", "15.4K"},
                          {3750, "3.8K", "3.75K"},
                          {2500000, "2.5M", "2.5M"},
                          {1875000, "1.9M", "1.875M"},
                          {150000000, "150M", "150M"},
                          {-2500, "-2.5K", "-2.5K"},
                          {-12.5, "-13", "-12.5"},
                          {kNaN, "0", "0"},
                          {kInf, "0", "0"}}) {
        SCOPED_TRACE(row.v);
        EXPECT_EQ(formatChartAxisValue(row.v), QString::fromLatin1(row.compact));
        EXPECT_EQ(formatChartAxisTick(row.v), QString::fromLatin1(row.tick));
    }
}

// Whatever the data, every Y label of a bar or line axis reads back as its own position, and
// above a top of 1 it is the compact text itself: no "3" on a line at 2.5, no "1.3K" at 1250.
TEST(ChartRules, EveryAxisLabelReadsItsOwnValue)
{
    // The values run through several powers of ten and lie close to the points where the nice top
    // changes, such as 4.6 and 92.6, so that many pairs of top and step are met.
    for (const double largest :
         {0.004, 0.2,    0.9,    1.0,    3.0,     4.6,     7.0,      9.5,      23.0,     46.0,  92.6,  230.0, 460.0,
          999.0, 2300.0, 4600.0, 9000.0, 23000.0, 46000.0, 230000.0, 460000.0, 920000.0, 2.3e6, 4.6e6, 2.3e7, 1.2e9}) {
        // Top, step and ticks are derived from one another in this order, as for an axis that
        // starts at 0: 46 gives a top of 50, a step of 10 and ticks at 0, 10 and so on to 50.
        const double top = qdNiceAxisMax(largest);
        const double step = qdChartYInterval(top);
        SCOPED_TRACE(::testing::Message() << "largest " << largest << ", top " << top << ", step " << step);
        for (const double y : qdChartYTicks(0, top, step)) {
            const QString label = formatChartAxisTick(y);
            QString digits = label;
            double scale = 1;
            if (label.endsWith(QLatin1Char('K')) || label.endsWith(QLatin1Char('M'))) {
                // The suffix is undone before reading, so 1.5K becomes 1.5 times 1000.
                scale = label.endsWith(QLatin1Char('K')) ? 1e3 : 1e6;
                digits.chop(1);
            }
            bool read = false;
            // The tolerance grows with the value, because a fixed 1e-9 is finer than a double can
            // resolve near 1e9.
            EXPECT_NEAR(digits.toDouble(&read) * scale, y, 1e-9 * std::max(1.0, y)) << label.toStdString();
            EXPECT_TRUE(read) << label.toStdString();
            // Up to a top of 1 the two forms may differ, since the compact one rounds to whole
            // numbers and would lose a tick such as 0.5.
            if (top > 1) {
                EXPECT_EQ(label, formatChartAxisValue(y));
            }
        }
    }
}

// Money shows two decimals only when it has a fraction, as 99.50 against 1250. Counts get at most
// one decimal and are shortened from a thousand on. Values that are not finite read as 0, with the
// currency sign kept for money.
TEST(ChartRules, TooltipValues)
{
    struct Row {
        bool currency;
        double v;
        const char* text;
    };
    for (const Row row : {Row{true, 1250, "Rs. 1250"},
                          {true, 99.5, "Rs. 99.50"},
                          {true, 0, "Rs. 0"},
                          {false, 12, "12"},
                          {false, 12.34, "12.3"},
                          {false, 1540, "1.5K"},
                          {false, 15400, "15K"},
                          {false, 2500000, "2.5M"},
                          {false, kNaN, "0"},
                          {true, kInf, "Rs. 0"},
                          {false, -kInf, "0"},
                          // Money is never abbreviated: a large amount keeps every digit.
                          {true, 1234567, "Rs. 1234567"},
                          {true, 1e15, "Rs. 1000000000000000"},
                          {true, -300, "Rs. -300"}}) {
        SCOPED_TRACE(row.v);
        EXPECT_EQ(qdFormatTooltipValue(row.currency, row.v), QString::fromLatin1(row.text));
    }
}

// Shares are cut to whole percents and the points still missing go out one each: seven equal parts
// have 14 each, which makes 98, and the first two are raised to 15. When nothing is positive the
// result is all zeros but keeps the length of the input, so it can still be read by index.
TEST(ChartRules, PiePercentsAreWholeAndAddUpToAHundred)
{
    struct Row {
        std::vector<double> values;
        std::vector<int> percents;
    };
    for (const Row& row :
         {Row{{1, 1, 1}, {34, 33, 33}}, Row{{2, 1}, {67, 33}}, Row{{0, 0}, {0, 0}}, Row{{}, {}}, Row{{5}, {100}},
          Row{{1, 1, 1, 1, 1, 1, 1}, {15, 15, 14, 14, 14, 14, 14}}, Row{{0.1, 0.2, 0.7}, {10, 20, 70}}, Row{{-1, -2}, {0, 0}}}) {
        SCOPED_TRACE(::testing::PrintToString(row.values));
        EXPECT_EQ(qdPieDisplayPercents(row.values), row.percents);
    }
    // Many uneven parts still add up to exactly 100.
    std::vector<double> uneven;
    // The 37 parts are i/703 of the whole, and none of these is a whole percent, so every part is
    // rounded and the leftover points are many.
    for (int i = 1; i <= 37; ++i)
        uneven.push_back(i * 1.37);
    const auto percents = qdPieDisplayPercents(uneven);
    EXPECT_EQ(std::accumulate(percents.begin(), percents.end(), 0), 100);
}

// The palette has eight colours. In C++ the remainder of a negative number is negative or zero, so
// -1 needs correcting to reach the last colour, 7; -8 checks that an exact multiple lands on 0 and
// not on 8.
TEST(ChartRules, PaletteWrapsBothWays)
{
    struct Row {
        int index;
        QRgb colour;
    };
    for (const Row row : {Row{0, 0x0891B2},
                          {4, 0x4F46E5},
                          {7, 0x64748B},
                          {8, 0x0891B2},
                          {9, 0xF97316},
                          {-1, 0x64748B},
                          {-9, 0x64748B},
                          {-8, 0x0891B2}}) {
        SCOPED_TRACE(row.index);
        // QColor::rgb fills in an opaque alpha byte, which the mask removes before comparing with
        // the plain colour number.
        EXPECT_EQ(QdChartTheme::colorAt(row.index).rgb() & 0xFFFFFF, row.colour);
    }
    EXPECT_EQ(QdChartTheme::defaultAccent().rgb() & 0xFFFFFF, 0x4F46E5u);
}

// Only colours above the luminance limit change; the others come back exactly as given. Without an
// accent, series colours move toward the default one, while the pie colours here use the accent
// passed in.
TEST(ChartRules, NearWhiteColoursAreBlendedTowardTheAccent)
{
    const QColor accent = QColor::fromRgb(0xDC2626);
    struct Row {
        QRgb colour;
        bool blended; // luminance above 0.82
    };
    // #F0F0F0 lies above 0.82 (0.871), #E0E0E0 below it (0.745).
    for (const Row row : {Row{0xFFFFFF, true}, {0xF0F0F0, true}, {0xE0E0E0, false}, {0x0891B2, false}}) {
        SCOPED_TRACE(row.colour);
        const QColor c = QColor::fromRgb(row.colour);
        EXPECT_EQ(QdChartTheme::luminance(c) > 0.82, row.blended);
        const QColor series = QdChartTheme::enhanceSeriesColor(c);
        const QColor pie = QdChartTheme::enhancePieColor(c, accent);
        EXPECT_EQ(series, row.blended ? QdChartTheme::lerp(c, QColor::fromRgb(0x4F46E5), 0.22) : c);
        EXPECT_EQ(pie, row.blended ? QdChartTheme::lerp(c, accent, 0.28) : c);
    }
    // White 22 % toward #4F46E5: each channel moves 22 % of the way.
    const QColor white = QdChartTheme::enhanceSeriesColor(Qt::white);
    // Red goes from 1 to about 0.848 and blue to about 0.978. The tolerance is finer than one step
    // of an 8-bit channel, about 0.004.
    EXPECT_NEAR(white.redF(), 1 + (0x4F / 255.0 - 1) * 0.22, 1e-3);
    EXPECT_NEAR(white.blueF(), 1 + (0xE5 / 255.0 - 1) * 0.22, 1e-3);
}

// The soft accent replaces the alpha instead of scaling it: an input of 90 comes out as 28, with
// the colour itself untouched.
TEST(ChartRules, SoftAccentAndGradients)
{
    const QColor translucent = QColor::fromRgb(0x12, 0x34, 0x56, 90);
    const QColor soft = QdChartTheme::accentSoft(translucent);
    EXPECT_EQ(soft.alpha(), 28);
    EXPECT_EQ(soft.rgb() & 0xFFFFFF, 0x123456u);

    const QColor c = QColor::fromRgb(0x059669);
    const QLinearGradient rod = QdChartTheme::barRodGradient(c);
    // In object mode the coordinates run over the bounds of the shape being painted, so one
    // gradient fits rods of any height. Since y grows downward, a start with the larger y is the
    // bottom.
    EXPECT_EQ(rod.coordinateMode(), QGradient::ObjectMode);
    EXPECT_GT(rod.start().y(), rod.finalStop().y()) << "the rod shades from its bottom to its top";
    ASSERT_EQ(rod.stops().size(), 2);
    EXPECT_EQ(rod.stops()[0].second, QdChartTheme::lerp(c, Qt::black, 0.1));
    EXPECT_EQ(rod.stops()[1].second, QdChartTheme::lerp(c, Qt::white, 0.18));

    // White is passed in to show that the area blends near-white colours itself; the caller need
    // not do so first.
    const QLinearGradient area = QdChartTheme::lineAreaGradient(Qt::white);
    const QColor e = QdChartTheme::enhanceSeriesColor(Qt::white);
    EXPECT_LT(area.start().y(), area.finalStop().y()) << "the area fades from the line down";
    ASSERT_EQ(area.stops().size(), 2);
    // QColor::rgb leaves the alpha out, so the colour is compared here and the fading from 0.34 to
    // 0.02 apart from it.
    EXPECT_EQ(area.stops()[0].second.rgb(), e.rgb());
    EXPECT_NEAR(area.stops()[0].second.alphaF(), 0.34, 0.01);
    EXPECT_NEAR(area.stops()[1].second.alphaF(), 0.02, 0.01);
}

// A date that begins with the year loses the year and its dash, so 2024-03-15 becomes 03-15;
// Jan-24 does not begin with one and stays whole, as does an empty text.
TEST(ChartRules, MonthLabelsAndSlicesFromAMap)
{
    for (const auto& [in, out] :
         std::vector<std::pair<QString, QString>>{{"2024-03", "03"}, {"2024-03-15", "03-15"}, {"Jan-24", "Jan-24"}, {"", ""}}) {
        EXPECT_EQ(qdFormatMonthLabel(in), out);
    }

    std::vector<std::pair<QString, double>> entries;
    // The values run from -1 to 7, so the list holds a negative and a zero entry, and nine entries
    // are one more than the palette has colours.
    for (int i = 0; i < 9; ++i)
        entries.emplace_back(QStringLiteral("k%1").arg(i), i - 1.0);
    const auto plain = qdChartSlicesFromMap(entries);
    ASSERT_EQ(plain.size(), 9u);
    EXPECT_EQ(plain[8].color, QdChartTheme::colorAt(0)) << "the ninth slice wraps to the first colour";
    EXPECT_EQ(plain[3].label, QStringLiteral("k3"));
    EXPECT_EQ(plain[0].value, -1) << "values of zero or below stay (the donut drops them)";
    // The optional function turns a key into the label shown; without it the key itself is the
    // label.
    const auto translated = qdChartSlicesFromMap(entries, [](const QString& key) { return key.toUpper(); });
    EXPECT_EQ(translated[3].label, QStringLiteral("K3"));
    EXPECT_TRUE(qdChartSlicesFromMap({}).empty());
}

// The room follows the label texts but stays between 52 and 84. Values of 1.875e15 have no unit
// above M to shorten them, so their long texts test the upper limit.
TEST(ChartRules, LeftReservationKeepsItsBoundsAndWidensForLongerTexts)
{
    EXPECT_DOUBLE_EQ(qdChartLeftReservedSize(1), 52) << "two one-digit labels take the least room";
    const double positive = qdChartLeftReservedSizeFor({0, 50000, 100000, 150000, 200000});
    const double signedAxis = qdChartLeftReservedSizeFor({-187500, 0, 200000});
    EXPECT_GT(signedAxis, positive) << "a longer label (sign and three decimals) widens the room";
    EXPECT_LE(qdChartLeftReservedSizeFor({-1.875e15, 1.875e15}), 84);
}

} // namespace chart_rules_test

namespace {

// The first and the last x labels stay inside the card: a label centred near an edge moves in,
// one in the middle stays centred, and a box wider than the card starts at its left edge.
TEST(ChartAxisLabels, BoxesNearTheEdgesMoveInsideTheCard)
{
    // All four numbers are in the same unit, and left is the expected left edge of the box within
    // a card that starts at 0.
    struct Row {
        double centre, box, view, left;
    };
    // Centring puts the left edge at centre minus half the box: 500 with a box of 100 gives 450,
    // which would end at 550 in a card of 520, so it moves back to 420. For a box of 200 in a card
    // of 100 the right-hand limit is -100, so the limit at 0 has to win over it.
    const Row rows[] = {
        {500, 100, 520, 420}, // the last label: its right edge at the card's
        {10, 100, 520, 0},    // the first label: its left edge at the card's
        {260, 100, 520, 210}, // in the middle: centred
        {50, 100, 100, 0},    // exactly as wide as the card
        {50, 200, 100, 0},    // wider than the card
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(qdAxisLabelBoxLeft(r.centre, r.box, r.view), r.left) << r.centre << " " << r.box << " " << r.view;
}

} // namespace
