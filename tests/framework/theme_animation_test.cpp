/*
 * Checks how the theme's dark value follows its mode and the system setting, and how tweens behave
 * with animations switched off and on. The theme tests drive one shared instance and the animation
 * tests one global switch, so both put a fixed state back at the end. With the switch off results
 * are checked straight after the call; with it on, the test has to wait for the tween to finish.
 */
#include "framework/animation.h"
#include "framework/theme.h"
#include "framework/workers.h"
#include "support/async.h"

#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace std::chrono_literals;

TEST(Theme, DarkFollowsTheModeAndTheSystemOnlyInSystemMode)
{
    struct Case {
        fw::ThemeMode mode;
        bool systemDark;
        bool dark;
    };
    const Case cases[] = {
        {fw::ThemeMode::Light, true, false},   {fw::ThemeMode::Dark, false, true},   {fw::ThemeMode::System, true, true},
        {fw::ThemeMode::System, false, false}, {fw::ThemeMode::Light, false, false},
    };
    auto& theme = fw::Theme::instance();
    std::vector<bool> announced;
    auto sub = fw::ever(theme.isDark(), [&](bool dark) { announced.push_back(dark); });
    for (const auto& c : cases) {
        theme.setSystemDark(c.systemDark);
        theme.setMode(c.mode);
        EXPECT_EQ(theme.isDark().value(), c.dark) << int(c.mode) << c.systemDark;
        // Stops here on an empty list, because back() on an empty vector is undefined.
        ASSERT_FALSE(announced.empty());
        EXPECT_EQ(announced.back(), theme.isDark().value());
    }
    // Only real changes are announced: never the same value twice in a row.
    EXPECT_EQ(std::adjacent_find(announced.begin(), announced.end()), announced.end());
    // The instance outlives this test, so the last case's Light mode would otherwise carry over.
    theme.setMode(fw::ThemeMode::System);
    theme.setSystemDark(false);
}

class AnimationSwitch : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so the switch never stays on for the next
    // test.
    void TearDown() override { fw::setAnimationsEnabled(false); }
};

TEST_F(AnimationSwitch, OffSetsTheEndValueAtOnce)
{
    fw::setAnimationsEnabled(false);
    QWidget widget;
    bool finished = false;
    auto* running = fw::tween(&widget, "minimumWidth", 120, 250ms, QEasingCurve::OutCubic, [&] { finished = true; });
    EXPECT_EQ(running, nullptr);
    EXPECT_EQ(widget.minimumWidth(), 120);
    EXPECT_TRUE(finished);
    EXPECT_EQ(fw::animationDuration(250ms), 0ms);
}

TEST_F(AnimationSwitch, OnRunsTheTweenAndANewTweenReplacesTheOld)
{
    fw::setAnimationsEnabled(true);
    QWidget widget;
    widget.setMinimumWidth(0);
    int firstFinished = 0;
    bool secondFinished = false;
    // At 2000ms this tween is still near its start when the 30ms one takes over the same property,
    // so the width must settle at 40, not head for 300.
    auto* first = fw::tween(&widget, "minimumWidth", 300, 2000ms, QEasingCurve::Linear, [&] { ++firstFinished; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fw::animationDuration(250ms), 250ms);
    auto* second = fw::tween(&widget, "minimumWidth", 40, 30ms, QEasingCurve::Linear, [&] { secondFinished = true; });
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(testsupport::waitUntil([&] { return secondFinished; }));
    EXPECT_EQ(widget.minimumWidth(), 40);
    EXPECT_EQ(firstFinished, 0);
}
