/*
 * Drives the program-wide animation switch through fw::tween: switched off, a tween is an
 * immediate assignment that still calls its completion callback; switched on, it is a real
 * animation that needs the event loop.
 */
#include "framework/animation.h"
#include "framework/workers.h"
#include "support/async.h"

#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace std::chrono_literals;

class AnimationSwitch : public ::testing::Test {
protected:
    // The switch is global state, so it goes back to off even after a test that a fatal assertion
    // ended early.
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
    // Two seconds far outlasts the 30 ms tween below, so a first tween still running would be
    // writing its own widths when the final 40 is checked.
    auto* first = fw::tween(&widget, "minimumWidth", 300, 2000ms, QEasingCurve::Linear, [&] { ++firstFinished; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fw::animationDuration(250ms), 250ms);
    auto* second = fw::tween(&widget, "minimumWidth", 40, 30ms, QEasingCurve::Linear, [&] { secondFinished = true; });
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(testsupport::waitUntil([&] { return secondFinished; }));
    EXPECT_EQ(widget.minimumWidth(), 40);
    EXPECT_EQ(firstFinished, 0);
}
