#include "framework/rx_collections.h"
#include "framework/workers.h"
#include "support/virtual_clock.h"

#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct OwnedWorkerCase {
    const char* name;
    std::function<void(fw::Rx<int>&, QObject*, std::vector<int>&)> start;
    std::vector<int> seenBeforeOwnerGoes; // after 1, then 2 set with time to fire in between
};

class OwnedWorker : public ::testing::TestWithParam<OwnedWorkerCase> {};

} // namespace

// The owner goes while a debounce or interval timer is pending: nothing runs afterwards.
TEST_P(OwnedWorker, NoCallbackAfterTheOwnerIsGone)
{
    fw::ScopedVirtualClock clock;
    fw::Rx<int> value;
    std::vector<int> seen;
    auto owner = std::make_unique<QObject>();
    GetParam().start(value, owner.get(), seen);

    value = 1;
    clock->advance(5s);
    value = 2;
    EXPECT_EQ(seen, GetParam().seenBeforeOwnerGoes);

    const auto before = seen;
    owner.reset();
    value = 3;
    clock->advance(60s);
    EXPECT_EQ(seen, before);
    EXPECT_EQ(clock->pendingTimers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Workers, OwnedWorker,
    ::testing::Values(
        OwnedWorkerCase{
            "ever", [](auto& rx, QObject* o, auto& seen) { fw::ever(rx, o, [&seen](int v) { seen.push_back(v); }); }, {1, 2}},
        OwnedWorkerCase{
            "once", [](auto& rx, QObject* o, auto& seen) { fw::once(rx, o, [&seen](int v) { seen.push_back(v); }); }, {1}},
        OwnedWorkerCase{
            "debounce",
            [](auto& rx, QObject* o, auto& seen) { fw::debounce(rx, o, 300ms, [&seen](int v) { seen.push_back(v); }); },
            {1}},
        OwnedWorkerCase{"interval",
                        [](auto& rx, QObject* o, auto& seen) { fw::interval(rx, o, 1s, [&seen](int v) { seen.push_back(v); }); },
                        {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Workers, DebounceWaitsForQuietAndIntervalFoldsAWindow)
{
    fw::ScopedVirtualClock clock;
    fw::Rx<QString> query;
    fw::Rx<int> counter;
    std::vector<std::pair<qint64, QString>> searches;
    std::vector<std::pair<qint64, int>> samples;
    auto elapsed = [] { return qint64(fw::Clock::instance().elapsed().count()); };
    auto s1 = fw::debounce(query, 350ms, [&](const QString& q) { searches.emplace_back(elapsed(), q); });
    auto s2 = fw::interval(counter, 1s, [&](int v) { samples.emplace_back(elapsed(), v); });

    query = "b";
    counter = 1;
    clock->advance(200ms);
    query = "bu"; // restarts the wait
    counter = 2;
    clock->advance(700ms);
    counter = 3;
    clock->advance(200ms); // window closes at 1000 with the value then current
    counter = 4;           // opens the next window
    clock->advance(2s);

    EXPECT_EQ(searches, (std::vector<std::pair<qint64, QString>>{{550, "bu"}}));
    EXPECT_EQ(samples, (std::vector<std::pair<qint64, int>>{{1000, 3}, {2100, 4}}));
}

TEST(Workers, DroppedHandleOrDestroyedSourceStopsAPendingDebounce)
{
    fw::ScopedVirtualClock clock;
    int calls = 0;
    {
        fw::Rx<int> value;
        auto sub = fw::debounce(value, 100ms, [&] { ++calls; });
        value = 1;
        sub.cancel();
        clock->advance(1s);
    }
    fw::Subscription outlives;
    {
        fw::Rx<int> value;
        outlives = fw::debounce(value, 100ms, [&] { ++calls; });
        value = 1;
    } // the observable is gone before the timer fires
    clock->advance(1s);
    EXPECT_EQ(calls, 0);
}

TEST(Workers, EverAndOnceWorkOnCollections)
{
    fw::RxList<int> list;
    std::vector<size_t> sizes;
    int onceCalls = 0;
    auto s1 = fw::ever(list, [&](const std::vector<int>& v) { sizes.push_back(v.size()); });
    auto s2 = fw::once(list, [&] {
        ++onceCalls;
        list.append(99); // a change made by the callback itself does not call it again
    });
    list.append(1);
    list.append(2);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3}));
}

TEST(Bind, WritesNowAndOnChangeUntilEitherSideGoes)
{
    fw::Rx<QString> title(QStringLiteral("Orders"));
    auto label = std::make_unique<QLabel>();
    fw::bind(title, label.get(), &QLabel::setText);
    EXPECT_EQ(label->text(), "Orders");
    title = QStringLiteral("Menu");
    EXPECT_EQ(label->text(), "Menu");

    int writes = 0;
    auto widget = std::make_unique<QWidget>();
    fw::bind(title, widget.get(), [&](QWidget*, const QString&) { ++writes; });
    EXPECT_EQ(writes, 1);
    widget.reset();
    title = QStringLiteral("Stock");
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(label->text(), "Stock");

    {
        fw::Rx<bool> hidden(true);
        fw::bind(hidden, label.get(), [](QLabel* l, bool h) { l->setHidden(h); });
        EXPECT_TRUE(label->isHidden());
    } // the observable goes first; the label lives on unharmed
    label.reset();
}
