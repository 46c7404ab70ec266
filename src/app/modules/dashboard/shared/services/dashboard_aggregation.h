// The owner's dashboard computed on this machine from the raw records of a period, when the back
// end's summary cannot be had: five KPI cards (each against the previous period of as many days)
// and seven charts. The job reads plain JSON and returns plain records, so it runs on a worker
// thread and never touches a widget; a record that cannot be read is left out and counted.
#pragma once

#include "app/modules/dashboard/shared/services/dashboard_cards.h"

#include <QtCore/QList>

#include <map>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

namespace dashboard {

struct AggregationInput {
    QList<boost::json::object> customers;
    QList<boost::json::object> expenses;
    QList<boost::json::object> wastes;
    QList<boost::json::object> orders;
    Range current;
    Range previous;
    QString primaryHex = QStringLiteral("#4F46E5");
    // Also the period tree of each chart (year, month, week, day), for cards that offer the
    // period: built from the chosen period's records, which are read a second time for it.
    bool periodTrees = false;
};

struct AggregationResult {
    TopCard newUsers, sales, expense, profit, waste;
    Chart newCustomers, expenseChart, wasteChart, orders, newAndRepeatOrders, cashNonCash, topProducts;
    int skipped = 0; // records that could not be read
    // With `periodTrees`: each chart's map with its tree ({"graphFilters", "graphData"}), by the
    // chart card's name: "orders", "products", "cash", "repeat", "expense", "waste", "users".
    std::map<QString, boost::json::object> periodTrees;
};

// The whole job, on the calling thread.
AggregationResult aggregateDashboard(const AggregationInput& input);
// The job on a worker thread once there are 40 records or more (smaller sets after the current
// event), so the window keeps painting while a large period is counted.
QCoro::Task<AggregationResult> runAggregateDashboardCompute(AggregationInput input);

} // namespace dashboard
