// The workload of one member of the kitchen line: the orders assigned to a packaging or a
// preparing person in a period, counted into finished, under way and rejected.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

enum class WorkloadRole { packaging, preparing };

struct WorkloadCounts {
    int total = 0;
    int completed = 0;
    int inProgress = 0;
    int rejected = 0;
    bool operator==(const WorkloadCounts&) const = default;
};

namespace workload_report {

// What the role calls itself where the member has no name ("Packaging"), and the report's title.
QString roleWord(WorkloadRole role);
QString reportTitle(WorkloadRole role, const QString& personName);

// Every order counts in the total; its status (any letter case) puts it in at most one bucket:
// the role's rejection first, then its statuses under way, then those after its step.
WorkloadCounts count(WorkloadRole role, const std::vector<Order>& orders);
// "Completed", "In Progress", "Rejected" in that order, each only when above zero.
std::vector<std::pair<QString, double>> statusChart(const WorkloadCounts& counts);

} // namespace workload_report
