// The busy cursor follows the event loop's lag: the state machine on the virtual clock (slow
// moments reported through onLag), and the probe against a really blocked event loop.
#include "app/core/utils/app_plateform.h"
#include "app/shell/app_page_frame.h"
#include "app/shell/root_window.h"
#include "framework/clock.h"
#include "framework/overlay_host.h"
#include "support/overlay_host_probe.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class LargeScreenFlag {
public:
    explicit LargeScreenFlag(bool on) : m_saved(AppPlateform::isWebOrDesktopPlateform)
    {
        AppPlateform::isWebOrDesktopPlateform = on;
    }
    ~LargeScreenFlag() { AppPlateform::isWebOrDesktopPlateform = m_saved; }

private:
    bool m_saved;
};

// One row: a lag report every `stepMs` from time 0 (a lateness in ms per step), and the busy
// state expected after each step.
struct LagScript {
    const char* name;
    int stepMs;
    std::vector<int> lateness;
    std::vector<bool> busyAfter;
};

} // namespace

TEST(BusyCursorTracker, ShowsOnlyAfterSustainedLagAndClearsOnceCalm)
{
    const std::vector<LagScript> rows = {
        // Slow every 100 ms from 0: busy exactly 1,200 ms after the first, not earlier; then calm:
        // the tick at 1,500 ms is the first to find the last slow moment (1,200 ms) 250 ms back.
        {"sustained lag then calm",
         100,
         {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 0, 0, 0, 0},
         {false, false, false, false, false, false, false, false, false, false, false, false, true, true, true, false, false}},
        {"a lone slow moment", 100, {80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::vector<bool>(15, false)},
        // 400 ms apart with none between: two episodes of one slow moment each.
        {"slow moments 400 ms apart", 400, {60, 60, 60, 60, 60, 60}, std::vector<bool>(6, false)},
        {"lateness just under the threshold", 100, std::vector<int>(20, 47), std::vector<bool>(20, false)},
    };
    for (const LagScript& row : rows) {
        fw::ScopedVirtualClock clock;
        LargeScreenFlag large(true);
        QWidget window;
        UiBusyCursorTracker tracker;
        tracker.attach(&window);
        ASSERT_TRUE(tracker.attached());
        for (size_t i = 0; i < row.lateness.size(); ++i) {
            if (i > 0)
                clock->advance(fw::Millis(row.stepMs));
            tracker.onLag(fw::Millis(row.lateness[i]));
            EXPECT_EQ(AppBusyCursor::isBusy().value(), row.busyAfter[i]) << row.name << " at " << i * row.stepMs << " ms";
        }
        tracker.detach();
        EXPECT_FALSE(AppBusyCursor::isBusy().value()) << row.name;
    }
}

TEST(BusyCursorTracker, AnEpisodeEndsWithItsCountersAndTheNextStartsAfresh)
{
    fw::ScopedVirtualClock clock;
    LargeScreenFlag large(true);
    QWidget window;
    UiBusyCursorTracker tracker;
    tracker.attach(&window);
    tracker.onLag(fw::Millis(60));
    clock->advance(fw::Millis(100));
    tracker.onLag(fw::Millis(60));
    EXPECT_TRUE(tracker.monitoring());
    EXPECT_EQ(tracker.slowCount(), 2);
    clock->advance(fw::Millis(400)); // ticks find nothing recent: the episode ends
    EXPECT_FALSE(tracker.monitoring());
    EXPECT_EQ(tracker.slowCount(), 0);
    // Had the first episode's start survived, these two would show the cursor at once.
    tracker.onLag(fw::Millis(60));
    clock->advance(fw::Millis(100));
    tracker.onLag(fw::Millis(60));
    EXPECT_FALSE(AppBusyCursor::isBusy().value());
    EXPECT_EQ(tracker.slowCount(), 2);
}

TEST(BusyCursorTracker, OffTheLargeScreenBuildsNothingIsProbedAndTheCursorNeverShows)
{
    fw::ScopedVirtualClock clock;
    LargeScreenFlag large(false);
    QWidget window;
    UiBusyCursorTracker tracker;
    tracker.attach(&window);
    EXPECT_FALSE(tracker.attached());
    EXPECT_EQ(clock->pendingTimers(), 0u);
    for (int i = 0; i < 20; ++i) {
        tracker.onLag(fw::Millis(200));
        clock->advance(fw::Millis(100));
    }
    EXPECT_FALSE(AppBusyCursor::isBusy().value());
}

TEST(BusyCursorTracker, AProbeOnTheVirtualClockIsNeverLate)
{
    fw::ScopedVirtualClock clock;
    LargeScreenFlag large(true);
    QWidget window;
    UiBusyCursorTracker tracker;
    tracker.attach(&window);
    clock->advance(fw::Millis(5000)); // a hundred probes, each on time
    EXPECT_FALSE(tracker.monitoring());
    EXPECT_EQ(tracker.slowCount(), 0);
}

// The real system clock: a UI thread that keeps stalling shows the progress cursor on the root
// window, and an idle one clears it. One long stall counts once and shows nothing.
TEST(BusyCursorTracker, ARealBlockedEventLoopShowsTheProgressCursorAndCalmClearsIt)
{
    LargeScreenFlag large(true);
    RootWindow root;
    root.show();
    UiBusyCursorTracker tracker;
    tracker.attach(&root);

    // Turns the event loop, stalling it for `stallMs` before each turn, until `done` holds or
    // `limitMs` passed; returns the time taken. Limits are generous: a loaded machine adds lag
    // of its own, so the checks wait for an outcome instead of sampling it at a fixed moment.
    auto runUntil = [](int limitMs, int stallMs, const std::function<bool()>& done) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < limitMs) {
            if (stallMs > 0)
                QThread::msleep(stallMs);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return elapsed.elapsed();
    };
    auto busy = [] { return AppBusyCursor::isBusy().value(); };
    auto never = [] { return false; };

    // One stall of 900 ms: a single slow moment, never enough.
    runUntil(60, 0, never);
    QThread::msleep(900);
    runUntil(300, 0, never);
    EXPECT_FALSE(busy());
    runUntil(3000, 0, [&] { return !tracker.monitoring(); });
    EXPECT_FALSE(tracker.monitoring());

    // Stalls of 150 ms, one after another: busy, but not before 1,200 ms of them.
    const qint64 untilBusy = runUntil(6000, 150, busy);
    EXPECT_TRUE(busy());
    EXPECT_TRUE(fw::OverlayHostProbe::busyCursor(root.overlayHost()));
    EXPECT_GE(untilBusy, 1200);

    // Calm: cleared once no slow moment came for 250 ms.
    const qint64 untilCalm = runUntil(4000, 0, [&] { return !busy(); });
    EXPECT_FALSE(busy());
    EXPECT_FALSE(fw::OverlayHostProbe::busyCursor(root.overlayHost()));
    EXPECT_GE(untilCalm, 240);
    tracker.detach();
}
