// A chart's bars of one month, added up by tag: what the dashboard tests compare with the
// figures they work out by hand.
#pragma once

#include "app/modules/dashboard/shared/services/dashboard_cards.h"

#include <QtCore/QString>

#include <map>

namespace dashboard_test {

inline std::map<QString, double> barsOf(const dashboard::Chart& chart, const char* month)
{
    std::map<QString, double> out;
    for (const dashboard::ChartGroup& g : chart.groups)
        if (g.title == QLatin1String(month))
            for (const dashboard::ChartBar& b : g.bars)
                out[b.tag] += b.value;
    return out;
}

} // namespace dashboard_test
