// The bar-chart data map and the growth card shared by the waste, expense and sales dashboards.
// Internal to the models: callers use the builders on Waste, Expense and Order.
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

struct GrowthCard {
    QString title;
    QString iconAsset;
};
// The current period is strictly between start and end, the previous one strictly between
// start - (end - start) and start: an entry exactly on a boundary counts in neither.
// {"icon", "title", "value", "growthPercent", "trend", "duration", "growthColor"}.
jsonio::Object growth(const QDateTime& end, const QDateTime& start, const std::vector<Entry>& entries, const GrowthCard& card);

} // namespace period_charts
