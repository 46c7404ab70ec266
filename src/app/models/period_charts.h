// The bar-chart data map shared by the waste and expense dashboards.
// Internal to the models: callers use the builders on Waste and Expense.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <vector>

namespace period_charts {

struct Entry {
    QDateTime at;
    int64_t value = 0;
};

// {"graphFilters": {"type": "barChart", "filtersList": [...]}, "graphData": {...}}
jsonio::Object barChart(const std::vector<Entry>& entries, const QString& tag, const QTimeZone& zone);

} // namespace period_charts
