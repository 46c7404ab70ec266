// How many rows a status tab of an approval listing holds, and the tab's label with that count.
#pragma once

#include <QtCore/QString>

#include <algorithm>
#include <map>
#include <vector>

namespace approval {

// The rows under `key` (none where there is no such tab): all of them when `countAll`, else those
// `inChosen` keeps (the chosen business's).
template <typename Row, typename InChosen>
int tabRowCount(const std::map<QString, std::vector<Row>>& tabRows, const QString& key, bool countAll, InChosen inChosen)
{
    const auto it = tabRows.find(key);
    if (it == tabRows.end())
        return 0;
    if (countAll)
        return int(it->second.size());
    return int(std::count_if(it->second.begin(), it->second.end(), inChosen));
}

// "<label> (<count>)", or the bare label while the tab is empty.
inline QString countedTabLabel(const QString& label, int count)
{
    return count < 1 ? label : QStringLiteral("%1 (%2)").arg(label).arg(count);
}

} // namespace approval
