// The status tab row under a board's selected top tab, and tab lookups by value. Tabs are always
// found by their value, never by position or identity: the stored tab settings of a role may list
// the same tabs in another order or leave some out.
#pragma once

#include "app/core/compute/order_workflow_listing_compute.h"
#include "app/core/constants/translation_keys.h"

#include <QtCore/QString>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace workflow_tab_rows {

// The position of the first tab with `value`, -1 when none has it.
template <typename Row>
int indexOfValue(const Row& row, const QString& value)
{
    int at = 0;
    for (const auto& tab : row) {
        if (tab.value == value)
            return at;
        ++at;
    }
    return -1;
}

template <typename Row>
auto tabWithValue(const Row& row, const QString& value) -> std::optional<std::decay_t<decltype(*row.begin())>>
{
    for (const auto& tab : row)
        if (tab.value == value)
            return tab;
    return std::nullopt;
}

// The status row of top tab `topValue`: the map's entry for it (a copy: the map is never changed),
// or for "All" each status of every other top tab once, in first-seen order. A row that is not
// empty gets an "All" tab in front unless it has one already.
template <typename Tops, typename Second>
std::vector<Second> secondLevelRow(const Tops& tops, const QString& topValue, const std::map<QString, std::vector<Second>>& map)
{
    const QString all = order_workflow_listing::kOptionAll;
    std::vector<Second> row;
    if (topValue == all) {
        std::set<QString> seen;
        for (const auto& top : tops) {
            if (top.value == all)
                continue;
            const auto found = map.find(top.value);
            if (found == map.end())
                continue;
            for (const Second& tab : found->second)
                if (seen.insert(tab.value).second)
                    row.push_back(Second{{tab.resId, tab.value}});
        }
    } else if (const auto found = map.find(topValue); found != map.end()) {
        row = found->second;
    }
    const bool hasAll = std::any_of(row.begin(), row.end(), [&](const Second& t) { return t.value == all; });
    if (!row.empty() && !hasAll)
        row.insert(row.begin(), Second{{TranslationKeys::textTabAll(), all}});
    return row;
}

// A notification's link on one channel's tabs: the top tab it names (else the one `fallback`
// picks), that tab's status row, and in it the status tab it names when it names one.
template <typename Tops, typename Top, typename Map, typename Seconds, typename Second, typename Fallback>
void followLink(Tops& tops, Top& selectedTop, const Map& map, Seconds& seconds, Second& selectedSecond, Fallback fallback,
                const QString& parent, const QString& sub)
{
    selectedTop = fallback(tops, parent);
    const auto found = map.find(selectedTop->value);
    seconds.set(found == map.end() ? std::decay_t<decltype(seconds.value())>{} : found->second);
    if (!sub.isEmpty())
        if (auto tab = tabWithValue(seconds, sub))
            selectedSecond = *tab;
}

} // namespace workflow_tab_rows
