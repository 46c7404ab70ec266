// Where a staff report's orders come from: the business's orders of a period assigned to one
// packaging, preparing or delivery person.
#pragma once

#include "app/models/order.h"
#include "app/modules/sales_history/shared/workload_report.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

// Whose orders: the person the order was given to for that step.
enum class AssignedAs { packaging, preparing, delivery };

class WorkloadReportSource {
public:
    virtual ~WorkloadReportSource() = default;
    struct Load {
        std::vector<Order> orders;
        bool truncated = false;
        QString error; // empty when the orders were read
    };
    virtual QCoro::Task<Load> assigned(QString businessId, QDate from, QDate to, AssignedAs role, QString personId) = 0;
};

class RestWorkloadReportSource final : public WorkloadReportSource {
public:
    QCoro::Task<Load> assigned(QString businessId, QDate from, QDate to, AssignedAs role, QString personId) override;
};
