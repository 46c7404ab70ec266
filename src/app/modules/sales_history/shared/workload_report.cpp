/*
 * Titles a packaging or preparing person's report and sorts their orders by status into its counts
 * and chart slices. One pass compares each order with the status sets of the role, and the chart
 * is built from the resulting counts. Nothing but the constant status sets outlives a call, so the
 * results depend on the arguments alone.
 */
#include "app/modules/sales_history/shared/workload_report.h"

#include <QtCore/QSet>

namespace workload_report {

QString roleWord(WorkloadRole role)
{
    return role == WorkloadRole::packaging ? QStringLiteral("Packaging") : QStringLiteral("Preparing");
}

QString reportTitle(WorkloadRole role, const QString& personName)
{
    const QString title = roleWord(role) + QStringLiteral(" Report");
    return personName.isEmpty() ? title : personName + QStringLiteral(" - ") + title;
}

WorkloadCounts count(WorkloadRole role, const std::vector<Order>& orders)
{
    const bool packaging = role == WorkloadRole::packaging;
    // The other role's rejection falls into no bucket: for packaging, REJECTED_BY_PREPARING shows
    // in the total alone.
    const QString rejected = packaging ? QStringLiteral("REJECTED_BY_PACKAGING") : QStringLiteral("REJECTED_BY_PREPARING");
    static const QSet<QString> packagingUnderWay = {QStringLiteral("ASSIGNED_TO_PACKAGING"), QStringLiteral("PACKAGING")};
    static const QSet<QString> preparingUnderWay = {QStringLiteral("ASSIGNED_TO_PREPARING"), QStringLiteral("PREPARING")};
    static const QSet<QString> packagingDone = {QStringLiteral("PACKAGING_COMPLETED"),
                                                QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), QStringLiteral("DELIVERED"),
                                                QStringLiteral("REFUNDED")};
    // Preparing is over once packaging has the order, so one status reads differently per role:
    // PACKAGING is completed here but in progress for the packaging person.
    static const QSet<QString> preparingDone = {QStringLiteral("PREPARING_COMPLETED"),
                                                QStringLiteral("PACKAGING"),
                                                QStringLiteral("ASSIGNED_TO_PACKAGING"),
                                                QStringLiteral("PACKAGING_COMPLETED"),
                                                QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"),
                                                QStringLiteral("DELIVERED"),
                                                QStringLiteral("REFUNDED")};
    const QSet<QString>& underWay = packaging ? packagingUnderWay : preparingUnderWay;
    const QSet<QString>& done = packaging ? packagingDone : preparingDone;
    WorkloadCounts counts;
    // The total can exceed the sum of the buckets: for packaging, DELIVERED, PACKAGING and
    // PREPARING give total 3, completed 1, in progress 1 and rejected 0.
    counts.total = int(orders.size());
    for (const Order& order : orders) {
        const QString state = order.currentState.trimmed().toUpper();
        if (state == rejected)
            ++counts.rejected;
        else if (underWay.contains(state))
            ++counts.inProgress;
        else if (done.contains(state))
            ++counts.completed;
    }
    return counts;
}

std::vector<std::pair<QString, double>> statusChart(const WorkloadCounts& counts)
{
    // Zero counts leave no slice, so the chart data is empty when no order fell into a bucket,
    // even with a total above zero.
    std::vector<std::pair<QString, double>> out;
    if (counts.completed > 0)
        out.emplace_back(QStringLiteral("Completed"), double(counts.completed));
    if (counts.inProgress > 0)
        out.emplace_back(QStringLiteral("In Progress"), double(counts.inProgress));
    if (counts.rejected > 0)
        out.emplace_back(QStringLiteral("Rejected"), double(counts.rejected));
    return out;
}

} // namespace workload_report
