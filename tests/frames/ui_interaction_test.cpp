// yieldToUi lets events queued before it run first; yieldToUiEvery pays for that once every 48
// items and never on the first.
#include "app/core/ui/ui_interaction.h"
#include "support/async.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

TEST(UiInteraction, YieldToUiEveryYieldsAtPositiveMultiplesOf48Only)
{
    const struct {
        int index;
        bool yields;
    } rows[] = {{-96, false}, {-48, false}, {-1, false}, {0, false}, {1, false}, {47, false},
                {48, true},   {49, false},  {95, false}, {96, true}, {144, true}};
    for (const auto& row : rows) {
        EXPECT_EQ(yieldsToUiAt(row.index), row.yields) << row.index;
        // A call that does not yield is finished before the event loop turns.
        auto task = yieldToUiEvery(row.index);
        EXPECT_EQ(task.isReady(), !row.yields) << row.index;
        testsupport::await(std::move(task));
    }
}

namespace {

// A loop of `count` items that yields through yieldToUiEvery; `position` is the item it is at.
QCoro::Task<void> uiInteractionLoop(int count, std::shared_ptr<int> position)
{
    for (int i = 0; i < count; ++i) {
        *position = i;
        co_await yieldToUiEvery(i);
    }
    *position = count;
}

} // namespace

TEST(UiInteraction, ALongLoopLetsQueuedEventsRunOnlyAtItsYields)
{
    auto position = std::make_shared<int>(-1);
    std::vector<int> ranAt;
    QObject context; // a probe still queued when the test ends goes with it
    // Queued before the loop starts, and re-queued each time it runs: each one runs at the next
    // yield, so the positions are the yield points.
    std::function<void()> queueProbe = [&] {
        QMetaObject::invokeMethod(
            &context,
            [&] {
                ranAt.push_back(*position);
                if (*position < 150)
                    queueProbe();
            },
            Qt::QueuedConnection);
    };
    queueProbe();
    testsupport::await(uiInteractionLoop(150, position));
    ASSERT_GE(ranAt.size(), 3u);
    EXPECT_EQ(ranAt[0], 48);
    EXPECT_EQ(ranAt[1], 96);
    EXPECT_EQ(ranAt[2], 144);
}
