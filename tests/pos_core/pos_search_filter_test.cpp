// The catalogue search filter over its index: what a query finds, which pool it searches, and
// that the one-buffer scan finds exactly what a scan of each key would.
#include "app/core/compute/pos_search_compute.h"

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <random>

namespace {

const QStringList kKeys = {
    QStringLiteral("Grilled chicken wrap"), // 0
    QStringLiteral("Spicy wings CHK-01"),   // 1
    QStringLiteral("wrap chicken"),         // 2
    QStringLiteral("Burger"),               // 3
    QStringLiteral("bun"),                  // 4
    QStringLiteral("ab"),                   // 5
    QStringLiteral("cd"),                   // 6
};

struct FilterRow {
    const char* name;
    QString query;
    QString previousQuery;
    std::vector<int> previousIndices;
    std::vector<int> expected;
};

class PosSearchFilter : public testing::TestWithParam<FilterRow> {};

TEST_P(PosSearchFilter, FindsThePositionsOfItsPool)
{
    const FilterRow& row = GetParam();
    PosSearchFilterData data;
    data.index = std::make_shared<const PosSearchIndex>(kKeys);
    data.query = row.query;
    data.previousQuery = row.previousQuery;
    data.previousIndices = row.previousIndices;
    EXPECT_EQ(pos_search::filterPosSearchKeys(data).indices, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PosSearchFilter,
    testing::Values(FilterRow{"UpperCaseQueryFindsLowerCaseName", QStringLiteral("CHICKEN"), {}, {}, {0, 2}},
                    FilterRow{"CodeFoundByItsOwnText", QStringLiteral("chk"), {}, {}, {1}},
                    FilterRow{"TwoWordsAreOneSubstring", QStringLiteral("chicken wrap"), {}, {}, {0}},
                    FilterRow{"NoMatchAcrossTwoKeys", QStringLiteral("bc"), {}, {}, {}},
                    FilterRow{"LastKeyMatchesAtTheEnd", QStringLiteral("cd"), {}, {}, {6}},
                    FilterRow{"EmptyQueryGivesEveryPosition", QString(), {}, {}, {0, 1, 2, 3, 4, 5, 6}},
                    // "bu" was answered by 4 alone (as a stale pool would say): "bur" extends it, so only
                    // that pool is searched and the burger outside it is not found.
                    FilterRow{"ExtendedQuerySearchesOnlyThePreviousResult", QStringLiteral("bur"), QStringLiteral("bu"), {4}, {}},
                    FilterRow{"ExtendedQueryKeepsPoolOrder", QStringLiteral("wrap"), QStringLiteral("w"), {2, 0, 1}, {2, 0}},
                    FilterRow{"ShorterQuerySearchesTheWholeIndex", QStringLiteral("bu"), QStringLiteral("bur"), {3}, {3, 4}},
                    FilterRow{"EmptyPreviousResultSearchesTheWholeIndex", QStringLiteral("bun"), QStringLiteral("bu"), {}, {4}}),
    [](const testing::TestParamInfo<FilterRow>& info) { return std::string(info.param.name); });

// The index's size: a few thousand keys are read in one piece; tens of thousands in slices of the
// worker pool (on a machine with more than two cores), whose finds must join in order.
class PosSearchIndexScan : public testing::TestWithParam<int> {};

TEST_P(PosSearchIndexScan, FindsWhatAScanOfEachKeyFinds)
{
    // Generated names from a small alphabet, so queries of two or three letters hit often and
    // matches sit at the starts and ends of keys. It holds letters beyond ASCII too (an upper-case
    // one among them), so pairs of every kind are listed: both ASCII, one of each, neither.
    QRandomGenerator random(20261218);
    QStringList keys;
    for (int i = 0; i < GetParam(); ++i) {
        QString k;
        const int length = static_cast<int>(random.bounded(0, 12));
        for (int c = 0; c < length; ++c)
            k += QChar(u"abcD -\u00e9\u0416"[random.bounded(0, 8)]);
        keys << k;
    }
    const PosSearchIndex index(keys);
    ASSERT_EQ(index.size(), keys.size());
    // A pool in no particular order (a previous result need not be sorted), with a position past
    // the end that is passed over.
    std::vector<int> pool;
    for (int i = 0; i < keys.size(); i += 2)
        pool.push_back(i);
    std::shuffle(pool.begin(), pool.end(), std::mt19937(7));
    pool.insert(pool.begin() + std::ptrdiff_t(pool.size() / 2), int(keys.size()));
    for (int q = 0; q < 120; ++q) {
        QString query;
        const int length = static_cast<int>(random.bounded(1, 4));
        for (int c = 0; c < length; ++c)
            query += QChar(u"abcd -\u00e9\u0436"[random.bounded(0, 8)]);
        std::vector<int> expected;
        for (int i = 0; i < keys.size(); ++i)
            if (keys[i].toLower().contains(query))
                expected.push_back(i);
        EXPECT_EQ(index.matching(query), expected) << query.toStdString();
        std::vector<int> expectedWithin;
        for (int position : pool)
            if (position < keys.size() && keys[position].toLower().contains(query))
                expectedWithin.push_back(position);
        EXPECT_EQ(index.matchingWithin(query, pool), expectedWithin) << query.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PosSearchIndexScan, testing::Values(2000, 40000));

} // namespace
