// The owner's dashboard computed on this machine from the raw records of a period, when the back
// end's summary cannot be had: five KPI cards (each against the previous period of as many days)
// and seven charts. The job reads plain JSON and returns plain records, so it runs on a worker
// thread and never touches a widget; a record that cannot be read is left out and counted.
#pragma once

#include "app/modules/dashboard/shared/services/dashboard_cards.h"

#include <QtCore/QList>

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
};

struct AggregationResult {
    TopCard newUsers, sales, expense, profit, waste;
    Chart newCustomers, expenseChart, wasteChart, orders, newAndRepeatOrders, cashNonCash, topProducts;
    int skipped = 0; // records that could not be read
};

// The whole job, on the calling thread.
AggregationResult aggregateDashboard(const AggregationInput& input);
// The job on a worker thread once there are 40 records or more (smaller sets after the current
// event), so the window keeps painting while a large period is counted.
QCoro::Task<AggregationResult> runAggregateDashboardCompute(AggregationInput input);

} // namespace dashboard
