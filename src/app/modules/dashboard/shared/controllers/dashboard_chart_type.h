// The dashboards' orders chart is drawn as bars or as a line; any other type asked for (an old
// stored choice, a mistyped one) leaves the chart as it is.
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>

namespace dashboard {

inline void chooseBarOrLineChart(fw::Rx<QString>& chartType, const QString& type)
{
    if (type == QLatin1String("barChart") || type == QLatin1String("lineChart"))
        chartType.set(type);
}

} // namespace dashboard
