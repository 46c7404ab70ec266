// A card's dotted divider and its share bar: how many dots a width takes, and a share held
// between none and all and painted that far.
#include "app/custom_widgets/visuals/card_rules.h"
#include "app/custom_widgets/visuals/fill_bar.h"

#include <QtGui/QImage>

#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(CardRules, ADividerTakesADotForEverySixOfWidthBetweenTwelveAndSixty)
{
    const std::pair<int, int> rows[] = {{0, 12}, {71, 12}, {72, 12}, {78, 13}, {100, 16}, {359, 59}, {360, 60}, {2000, 60}};
    for (const auto& [width, dots] : rows) {
        EXPECT_EQ(kit::DottedRule::dotCount(width), dots) << "width " << width;
    }
}

// The bar of a taken share (a booking's places, a rating's star count): the share is held
// between none and all, and the painted fill reaches just that far over the neutral track.
TEST(CardRules, AFillBarHoldsItsShareBetweenNoneAndAllAndPaintsJustThatFar)
{
    const QColor fill(0x12, 0x34, 0xAB);
    const std::pair<double, double> rows[] = {
        {-0.5, 0}, {0, 0}, {0.25, 0.25}, {1, 1}, {1.5, 1}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [given, held] : rows) {
        SCOPED_TRACE(testing::Message() << "given " << given);
        FillBar bar(given, fill, 8);
        EXPECT_DOUBLE_EQ(bar.fraction(), held);
        EXPECT_EQ(bar.sizeHint().height(), 8);
        bar.resize(200, 8);
        QImage shot(bar.size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        bar.render(&shot);
        // Sampled on the middle line, clear of the round ends' edges.
        const auto filledAt = [&](int x) { return shot.pixelColor(x, 4) == fill; };
        for (const int x : {10, 40, 60, 100, 190}) {
            EXPECT_EQ(filledAt(x), x < 200 * held - 2) << "x " << x;
        }
        EXPECT_NE(shot.pixelColor(190, 4).alpha(), 0) << "the track runs the whole width";
    }
}
} // namespace
