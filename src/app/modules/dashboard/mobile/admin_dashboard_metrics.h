// The back end's ready figures of the phone's business dashboard turned into the dashboards'
// card and chart records: five cards that keep the reply's own titles and texts (a missing field
// takes its default) and seven charts of a period tree. Pure functions of the reply.
#pragma once

#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"
#include "app/modules/dashboard/shared/services/dashboard_cards.h"

#include <boost/json/object.hpp>

struct AdminDashboardMetricsPayload;

namespace dashboard {

// One card section (null: an empty one). A number is shown as a KPI figure, a text as sent.
TopCard metricsTopCard(const boost::json::object* section, const QString& iconAsset);
// The reply's figures in the record a local count gives (nothing left out, no period trees): the
// dashboard shows either the same way. The sales source stands for the orders graph.
AggregationResult figuresFromMetrics(const AdminDashboardMetricsPayload& payload);

} // namespace dashboard
