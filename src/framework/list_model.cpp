#include "framework/list_model.h"

#include <cassert>

namespace fw::detail {

namespace {

// Marks the members of one longest strictly increasing subsequence of `values` (patience sorting,
// O(n log n)). The rows it marks keep their place; every other kept row is moved once.
std::vector<bool> listModelLongestIncreasing(const std::vector<int>& values)
{
    const size_t n = values.size();
    std::vector<int> tails;         // tails[l]: index of the smallest tail of a run of length l+1
    std::vector<int> before(n, -1); // predecessor of each element in its best run
    for (size_t i = 0; i < n; ++i) {
        auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&values](int index, int value) { return values[size_t(index)] < value; });
        if (it != tails.begin())
            before[i] = *(it - 1);
        if (it == tails.end())
            tails.push_back(int(i));
        else
            *it = int(i);
    }
    std::vector<bool> member(n, false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[size_t(i)])
        member[size_t(values[size_t(i)])] = true; // values are ranks 0..n-1: mark by rank
    return member;
}

} // namespace

KeyedPlan planKeyedUpdate(int oldCount, const std::vector<int>& match, int maxMoves)
{
    KeyedPlan plan;
    std::vector<int> rankOfOld(size_t(std::max(oldCount, 0)), -1); // target order of each kept old row
    int kept = 0;
    for (int j : match) {
        if (j < 0)
            continue;
        assert(j < oldCount && rankOfOld[size_t(j)] < 0);
        rankOfOld[size_t(j)] = kept++;
    }

    // Removals, from the back.
    for (int i = oldCount - 1; i >= 0;) {
        if (rankOfOld[size_t(i)] >= 0) {
            --i;
            continue;
        }
        const int last = i;
        while (i >= 0 && rankOfOld[size_t(i)] < 0)
            --i;
        plan.removals.emplace_back(i + 1, last);
    }

    // What is left, in old order, named by target rank; then put each row that is not in the
    // longest run already in order right after its predecessor in the target order.
    std::vector<int> current;
    current.reserve(size_t(kept));
    for (int rank : rankOfOld)
        if (rank >= 0)
            current.push_back(rank);
    const std::vector<bool> stays = listModelLongestIncreasing(current);
    const auto moving = std::count(stays.begin(), stays.end(), false);
    if (moving > maxMoves)
        plan.reorder = current;
    for (int rank = 0; plan.reorder.empty() && rank < kept; ++rank) {
        if (stays[size_t(rank)])
            continue;
        const auto fromIt = std::find(current.begin(), current.end(), rank);
        const int from = int(fromIt - current.begin());
        current.erase(fromIt);
        const int to = rank == 0 ? 0 : int(std::find(current.begin(), current.end(), rank - 1) - current.begin()) + 1;
        current.insert(current.begin() + to, rank);
        if (from != to)
            plan.moves.emplace_back(from, to);
    }

    // Insertions, from the front.
    const int newCount = int(match.size());
    for (int j = 0; j < newCount;) {
        if (match[size_t(j)] >= 0) {
            ++j;
            continue;
        }
        const int first = j;
        while (j < newCount && match[size_t(j)] < 0)
            ++j;
        plan.insertions.emplace_back(first, j - 1);
    }
    return plan;
}

bool keyedKeepsEveryRow(int oldCount, const std::vector<int>& match)
{
    if (int(match.size()) != oldCount)
        return false;
    for (size_t j = 0; j < match.size(); ++j)
        if (match[j] != int(j))
            return false;
    return true;
}

size_t keyedRemovedAndInsertedRuns(int oldCount, const std::vector<int>& match)
{
    std::vector<bool> kept(size_t(std::max(oldCount, 0)), false);
    for (int j : match)
        if (j >= 0)
            kept[size_t(j)] = true;
    size_t runs = 0;
    for (size_t i = 0; i < kept.size(); ++i)
        runs += !kept[i] && (i == 0 || kept[i - 1]);
    for (size_t j = 0; j < match.size(); ++j)
        runs += match[j] < 0 && (j == 0 || match[j - 1] >= 0);
    return runs;
}

} // namespace fw::detail
