// A card's dotted divider and its share bar: how many dots a width takes, and a share held
// between none and all.
#include "app/custom_widgets/visuals/card_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(CardRules, ADividerTakesADotForEverySixOfWidthBetweenTwelveAndSixty)
{
    const std::pair<int, int> rows[] = {{0, 12}, {71, 12}, {72, 12}, {78, 13}, {100, 16}, {359, 59}, {360, 60}, {2000, 60}};
    for (const auto& [width, dots] : rows) {
        EXPECT_EQ(kit::DottedRule::dotCount(width), dots) << "width " << width;
    }
}

TEST(CardRules, AShareBarHoldsItsShareBetweenNoneAndAll)
{
    const std::pair<qreal, qreal> rows[] = {{-0.5, 0}, {0, 0}, {0.25, 0.25}, {1, 1}, {1.5, 1}};
    for (const auto& [given, held] : rows) {
        kit::ShareBar bar(given);
        EXPECT_DOUBLE_EQ(bar.share(), held) << "given " << given;
        EXPECT_EQ(bar.sizeHint().height(), 8);
    }
}

} // namespace
