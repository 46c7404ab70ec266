#include "framework/rx_collections.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using ExchangedMap = fw::RxMap<QString, std::shared_ptr<int>>;

std::shared_ptr<int> heldInt(int n)
{
    return std::make_shared<int>(n);
}

// A whole assignment that hands the old entries back: the map then reads as after set(), its
// listeners are told once (or not at all for equal entries), and the old values live on in what
// was handed back, not in the map.
TEST(RxMapExchange, HandsBackThePreviousEntriesAndReadsAsAfterSet)
{
    const auto a = heldInt(1), b = heldInt(2), c = heldInt(3);
    struct Case {
        const char* name;
        ExchangedMap::Entries before;
        ExchangedMap::Entries given;
        ExchangedMap::Entries after;      // what the map holds afterwards
        ExchangedMap::Entries handedBack; // what exchange returns
        int announced;
    };
    const std::vector<Case> cases = {
        {"into an empty map", {}, {{"x", a}}, {{"x", a}}, {}, 1},
        {"other values", {{"x", a}, {"y", b}}, {{"x", c}}, {{"x", c}}, {{"x", a}, {"y", b}}, 1},
        {"a repeated key keeps its first place and its last value",
         {{"x", a}},
         {{"y", a}, {"x", b}, {"y", c}},
         {{"y", c}, {"x", b}},
         {{"x", a}},
         1},
        {"equal entries tell nobody and hand back the given ones",
         {{"x", a}, {"y", b}},
         {{"x", a}, {"y", b}},
         {{"x", a}, {"y", b}},
         {{"x", a}, {"y", b}},
         0},
        {"emptied", {{"x", a}}, {}, {}, {{"x", a}}, 1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        ExchangedMap map;
        map.set(t.before);
        int told = 0;
        std::vector<ExchangedMap::Entries> seen;
        auto sub = map.subscribe([&](const ExchangedMap::Entries& now) {
            ++told;
            seen.push_back(now);
        });
        const ExchangedMap::Entries back = map.exchange(t.given);
        EXPECT_EQ(back, t.handedBack);
        EXPECT_EQ(map.value(), t.after);
        EXPECT_EQ(told, t.announced);
        if (t.announced > 0) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen.front(), t.after) << "listeners read the new entries";
        }
        // The index follows the new entries: every key is found with its value, and a key gone is not.
        for (const auto& [key, value] : t.after) {
            ASSERT_NE(map.find(key), nullptr) << key.toStdString();
            EXPECT_EQ(*map.find(key), value);
        }
        for (const auto& [key, value] : t.before) {
            const bool kept = std::any_of(t.after.begin(), t.after.end(), [&](const auto& e) { return e.first == key; });
            if (!kept) {
                EXPECT_FALSE(map.contains(key)) << key.toStdString();
            }
        }
    }
}

// The old values are moved out, not copied: once the map and the handed-back entries are the only
// holders, dropping what came back frees them.
TEST(RxMapExchange, TheOldValuesAreHeldByWhatCameBackOnly)
{
    std::weak_ptr<int> old;
    ExchangedMap map;
    {
        auto value = heldInt(7);
        old = value;
        map.set({{"x", std::move(value)}});
    }
    ExchangedMap::Entries back = map.exchange({{"x", heldInt(8)}});
    ASSERT_FALSE(old.expired());
    EXPECT_EQ(old.use_count(), 1) << "the map kept a reference to the value it replaced";
    back.clear();
    EXPECT_TRUE(old.expired());
    ASSERT_NE(map.find("x"), nullptr);
    EXPECT_EQ(**map.find("x"), 8);
}

} // namespace
