/*
 * Checks which events the observable list, set, map and single value send for each write, and that
 * writes changing nothing send none. Listeners added with onChange get one event per element with
 * its kind and values, while those added with subscribe are only counted here. Each test makes a
 * run of writes, with no-op ones mixed in, and then compares the recorded events or counts with
 * the expected ones. The returned subscriptions are kept in locals until the test ends.
 */
#include "framework/rx_collections.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <string>
#include <vector>

using fw::RxChangeKind;

namespace {

// Replays element-level events onto a copy, so a wrong index or value shows as a mismatch.
template <typename T>
void applyTo(std::vector<T>& mirror, const fw::ListChange<T>& c, const std::vector<T>& whole)
{
    // For Removed, value points to the element taken out; for Replaced, previous points to the old
    // one. Both are checked before the mirror changes, and a failed ASSERT leaves only this
    // function.
    switch (c.kind) {
    case RxChangeKind::Inserted: mirror.insert(mirror.begin() + std::ptrdiff_t(c.index), *c.value); break;
    case RxChangeKind::Removed:
        ASSERT_EQ(mirror.at(c.index), *c.value);
        mirror.erase(mirror.begin() + std::ptrdiff_t(c.index));
        break;
    case RxChangeKind::Replaced:
        ASSERT_EQ(mirror.at(c.index), *c.previous);
        mirror[c.index] = *c.value;
        break;
    // Reset is replayed without an element, from the list itself, so the list must already hold
    // its new content when listeners are called.
    case RxChangeKind::Reset: mirror = whole; break;
    }
}

// Passed through std::ref, since a copy would count its calls apart from the object the test
// reads.
struct Counter {
    int calls = 0;
    void operator()(const auto&) { ++calls; }
};

} // namespace

TEST(RxList, ElementEventsReplayToTheSameListAndEqualWritesAreSilent)
{
    fw::RxList<std::string> list;
    std::vector<std::string> mirror;
    std::vector<RxChangeKind> kinds;
    auto sub = list.onChange([&](const fw::RxList<std::string>::Change& c) {
        kinds.push_back(c.kind);
        applyTo(mirror, c, list.value());
    });

    list.append("b");
    list.insert(0, "a");
    // The list is {a, b} here, so the event must carry index 2, where "d" really lands. Replaying
    // 99 would go past the mirror's end.
    list.insert(99, "d"); // past the end appends
    list.insert(2, "c");
    list.replace(1, "B");
    list.replace(1, "B"); // equal: silent
    EXPECT_FALSE(list.replace(9, "x"));
    list.removeAt(0);
    EXPECT_FALSE(list.removeAt(9));
    list.append("c");
    // The list is {B, c, d, c}. Two Removed events follow, and each index must fit the list as the
    // events before it left it: 1 then 2 from the front, or 3 then 1 from the back.
    EXPECT_EQ(list.removeWhere([](const std::string& s) { return s == "c"; }), 2u);
    EXPECT_EQ(mirror, list.value());
    EXPECT_EQ(list.value(), (std::vector<std::string>{"B", "d"}));

    list = {"B", "d"}; // equal whole value: silent
    list = {"x"};
    list.clear();
    list.clear(); // already empty: silent
    // An edit through update() is announced as one Reset, whatever the callback did to the vector.
    list.update([](auto& v) { v.push_back("y"); });
    EXPECT_EQ(mirror, list.value());

    using K = RxChangeKind;
    EXPECT_EQ(kinds,
              (std::vector<K>{K::Inserted, K::Inserted, K::Inserted, K::Inserted, K::Replaced, K::Removed, K::Inserted,
                              K::Removed, K::Removed, K::Reset, K::Reset, K::Reset}));
}

TEST(RxSet, OnlyRealChangesAreAnnounced)
{
    fw::RxSet<QString> set;
    std::vector<std::pair<RxChangeKind, QString>> events;
    Counter whole;
    auto s1 =
        set.onChange([&](const fw::RxSet<QString>::Change& c) { events.emplace_back(c.kind, c.value ? *c.value : QString()); });
    auto s2 = set.subscribe(std::ref(whole));

    EXPECT_TRUE(set.insert("a"));
    EXPECT_FALSE(set.insert("a"));
    EXPECT_TRUE(set.insert("b"));
    EXPECT_FALSE(set.remove("z"));
    EXPECT_TRUE(set.remove("a"));
    set = std::set<QString>{"b"}; // equal
    set = std::set<QString>{"c"};
    // Announces a Reset although the content is unchanged.
    set.refresh();

    using K = RxChangeKind;
    EXPECT_EQ(events,
              (std::vector<std::pair<K, QString>>{
                  {K::Inserted, "a"}, {K::Inserted, "b"}, {K::Removed, "a"}, {K::Reset, {}}, {K::Reset, {}}}));
    // Two inserts, one removal, one real assignment and the refresh make five; the refused insert,
    // the refused removal and the equal assignment add nothing.
    EXPECT_EQ(whole.calls, 5);
    EXPECT_TRUE(set.contains("c"));
}

TEST(RxMap, KeepsInsertionOrderAndFindsTheRightValueAfterRemovals)
{
    fw::RxMap<QString, int> map;
    std::vector<std::tuple<RxChangeKind, QString, size_t, int, int>> events;
    auto sub = map.onChange([&](const fw::RxMap<QString, int>::Change& c) {
        // The map's values are all positive, so -1 marks an absent value or previous.
        events.emplace_back(c.kind, c.key ? *c.key : QString(), c.index, c.value ? *c.value : -1, c.previous ? *c.previous : -1);
    });

    map.insert("z", 1);
    map.insert("a", 2);
    map.insert("m", 3);
    map.insert("z", 10); // replaced in place: stays first
    map.insert("z", 10); // equal: silent
    // Removing "a" at index 1 moves "m" from 2 to 1, so "b" is inserted at index 2 below.
    EXPECT_TRUE(map.remove("a"));
    EXPECT_FALSE(map.remove("a"));
    map.insert("b", 4);

    EXPECT_EQ(map.keys(), (std::vector<QString>{"z", "m", "b"}));
    EXPECT_EQ(map.values(), (std::vector<int>{10, 3, 4}));
    // Positions after the removed key moved down by one.
    ASSERT_NE(map.find("m"), nullptr);
    EXPECT_EQ(*map.find("m"), 3);
    EXPECT_EQ(*map.find("b"), 4);
    EXPECT_EQ(map.find("a"), nullptr);

    using K = RxChangeKind;
    EXPECT_EQ(events,
              (std::vector<std::tuple<K, QString, size_t, int, int>>{{K::Inserted, "z", 0, 1, -1},
                                                                     {K::Inserted, "a", 1, 2, -1},
                                                                     {K::Inserted, "m", 2, 3, -1},
                                                                     {K::Replaced, "z", 0, 10, 1},
                                                                     {K::Removed, "a", 1, 2, -1},
                                                                     {K::Inserted, "b", 2, 4, -1}}));
}

TEST(RxMap, WholeAssignmentMergesRepeatedKeysAndIgnoresAnEqualValue)
{
    fw::RxMap<QString, int> map;
    Counter calls;
    auto sub = map.subscribe(std::ref(calls));
    map = {{"x", 1}, {"y", 2}, {"x", 3}}; // "x" keeps its first place, takes its last value
    EXPECT_EQ(map.value(), (fw::RxMap<QString, int>::Entries{{"x", 3}, {"y", 2}}));
    map = {{"x", 3}, {"y", 2}};
    // Only the first assignment counted: the second equals the merged entries, not the three pairs
    // originally given.
    EXPECT_EQ(calls.calls, 1);
    map = {{"y", 2}, {"x", 3}}; // same pairs, other order: a different listing
    EXPECT_EQ(calls.calls, 2);
    EXPECT_EQ(*map.find("x"), 3);
    map.clear();
    map.clear();
    EXPECT_EQ(calls.calls, 3);
}

// Opaque has no operator==, so an unchanged value cannot be detected. Even assigning an empty
// vector to the empty list is announced, which with the append and the replace makes three calls.
TEST(Rx, ValuesWithoutEqualityAlwaysAnnounce)
{
    struct Opaque {
        int n = 0;
    };
    fw::Rx<Opaque> rx;
    fw::RxList<Opaque> list;
    Counter a, b;
    auto s1 = rx.subscribe(std::ref(a));
    auto s2 = list.subscribe(std::ref(b));
    rx = Opaque{};
    rx = Opaque{};
    list = std::vector<Opaque>{};
    list.append(Opaque{});
    list.replace(0, Opaque{});
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 3);
}
