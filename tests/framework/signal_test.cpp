// Signal and its subscriptions: what listeners added, removed or destroying the signal during an
// emission see, what outlives what, and that arguments reach every listener uncopied.
#include "framework/signal.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Counts its copies, to show an emission hands every listener the caller's own object.
struct Counted {
    int* copies;
    explicit Counted(int* c) : copies(c) {}
    Counted(const Counted& other) : copies(other.copies) { ++*copies; }
    Counted& operator=(const Counted&) = delete;
};

struct EmissionCase {
    const char* name;
    // Connects listeners "a", "b" and "c" in that order to `signal`; each listener records its
    // name in `calls` and may act on the signal or the subscriptions while being called.
    std::function<void(std::unique_ptr<fw::Signal<int>>& signal, std::vector<fw::Subscription>& subs, QStringList& calls)>
        connect;
    QStringList firstEmission;
    QStringList secondEmission; // empty when the signal is gone by then
};

} // namespace

TEST(Signal, ListenerChangesDuringAnEmissionTakeEffectAsDocumented)
{
    using SignalPtr = std::unique_ptr<fw::Signal<int>>;
    using Subs = std::vector<fw::Subscription>;
    auto record = [](QStringList& calls, const char* name) { return [&calls, name](int) { calls << QString::fromLatin1(name); }; };
    const EmissionCase cases[] = {
        {"plain", [&](SignalPtr& s, Subs& subs, QStringList& calls) {
             subs.push_back(s->connect(record(calls, "a")));
             subs.push_back(s->connect(record(calls, "b")));
             subs.push_back(s->connect(record(calls, "c")));
         },
         {"a", "b", "c"}, {"a", "b", "c"}},
        {"a listener connected during the emission waits for the next one",
         [&](SignalPtr& s, Subs& subs, QStringList& calls) {
             subs.reserve(8);
             subs.push_back(s->connect([&, sig = s.get(), connected = false](int) mutable {
                 calls << QStringLiteral("a");
                 if (!std::exchange(connected, true))
                     subs.push_back(sig->connect(record(calls, "late")));
             }));
             subs.push_back(s->connect(record(calls, "b")));
         },
         {"a", "b"}, {"a", "b", "late"}},
        {"a listener removed by an earlier one is not called again",
         [&](SignalPtr& s, Subs& subs, QStringList& calls) {
             subs.push_back(s->connect([&](int) {
                 calls << QStringLiteral("a");
                 subs[1].cancel();
             }));
             subs.push_back(s->connect(record(calls, "b")));
             subs.push_back(s->connect(record(calls, "c")));
         },
         {"a", "c"}, {"a", "c"}},
        {"a listener removing itself is called this time only",
         [&](SignalPtr& s, Subs& subs, QStringList& calls) {
             subs.push_back(s->connect(record(calls, "a")));
             subs.push_back(s->connect([&](int) {
                 calls << QStringLiteral("b");
                 subs[1].cancel();
             }));
             subs.push_back(s->connect(record(calls, "c")));
         },
         {"a", "b", "c"}, {"a", "c"}},
        {"a listener destroying the signal stops the emission",
         [&](SignalPtr& s, Subs& subs, QStringList& calls) {
             subs.push_back(s->connect(record(calls, "a")));
             subs.push_back(s->connect([&](int) {
                 calls << QStringLiteral("b");
                 s.reset();
             }));
             subs.push_back(s->connect(record(calls, "c")));
         },
         {"a", "b"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto signal = std::make_unique<fw::Signal<int>>();
        Subs subs;
        QStringList calls;
        c.connect(signal, subs, calls);
        signal->emit(1);
        EXPECT_EQ(calls, c.firstEmission);
        calls.clear();
        if (signal) {
            signal->emit(2);
        }
        EXPECT_EQ(calls, c.secondEmission);
        EXPECT_EQ(signal != nullptr, !c.secondEmission.isEmpty());
    }
}

TEST(Signal, SubscriptionsAndTheSignalMayEndInEitherOrder)
{
    auto signal = std::make_unique<fw::Signal<>>();
    int calls = 0;
    const auto lifetime = signal->lifetime();
    fw::Subscription kept = signal->connect([&] { ++calls; });
    fw::Subscription moved = signal->connect([&] { ++calls; });
    fw::Subscription released = signal->connect([&] { ++calls; });
    EXPECT_EQ(signal->listenerCount(), 3u);

    // A moved-from handle no longer owns the connection; its new owner does.
    fw::Subscription target = std::move(moved);
    EXPECT_FALSE(moved.connected());
    EXPECT_TRUE(target.connected());
    // A released handle leaves its listener connected for the signal's life.
    released.release();
    EXPECT_FALSE(released.connected());
    EXPECT_EQ(signal->listenerCount(), 3u);

    // Assigning over a live handle disconnects what it held.
    target = fw::Subscription();
    EXPECT_EQ(signal->listenerCount(), 2u);
    signal->emit();
    EXPECT_EQ(calls, 2);

    // The signal goes first: its lifetime expires and the handles left disconnect harmlessly.
    EXPECT_FALSE(lifetime.expired());
    signal.reset();
    EXPECT_TRUE(lifetime.expired());
    EXPECT_TRUE(kept.connected());
    kept.cancel();
    EXPECT_FALSE(kept.connected());

    // A bag cancels everything it holds when cleared, and a moved bag keeps its items.
    fw::Signal<> other;
    fw::SubscriptionBag bag;
    bag += other.connect([] {});
    bag.add(other.connect([] {}));
    fw::SubscriptionBag movedBag = std::move(bag);
    EXPECT_EQ(movedBag.size(), 2u);
    EXPECT_EQ(other.listenerCount(), 2u);
    movedBag.clear();
    EXPECT_EQ(other.listenerCount(), 0u);
}

TEST(Signal, EveryListenerGetsTheArgumentsAsTheCallerPassedThem)
{
    int copies = 0;
    const Counted original(&copies);
    fw::Signal<const Counted&, QString, int> signal;
    std::vector<const Counted*> seen;
    QStringList texts;
    std::vector<int> numbers;
    auto listener = [&](const Counted& c, const QString& text, int number) {
        seen.push_back(&c);
        texts << text;
        numbers.push_back(number);
    };
    fw::Subscription first = signal.connect(listener);
    fw::Subscription second = signal.connect(listener);
    signal.emit(original, QStringLiteral("table 4"), 7);

    EXPECT_EQ(copies, 0); // a reference argument is never copied, for any number of listeners
    EXPECT_EQ(seen, (std::vector<const Counted*>{&original, &original}));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("table 4"), QStringLiteral("table 4")}));
    EXPECT_EQ(numbers, (std::vector<int>{7, 7}));
}
