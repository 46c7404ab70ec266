// The back end's ready figures of the phone's business dashboard turned into the dashboards'
// card and chart records: five cards that keep the reply's own titles and texts (a missing field
// takes its default) and seven charts of a period tree. Pure functions of the reply.
#pragma once

#include "app/modules/dashboard/shared/services/dashboard_cards.h"

#include <boost/json/object.hpp>

struct AdminDashboardMetricsPayload;

namespace dashboard {

struct MetricsFigures {
    TopCard users, sales, expense, profit, waste;
    Chart newUsersGraph, expenseGraph, wasteGraph, salesSourceGraph, newRepeatGraph, cashNonCashGraph, topProductsGraph;
};

// One card section (null: an empty one). A number is shown as a KPI figure, a text as sent.
TopCard metricsTopCard(const boost::json::object* section, const QString& iconAsset);
MetricsFigures figuresFromMetrics(const AdminDashboardMetricsPayload& payload);

} // namespace dashboard
