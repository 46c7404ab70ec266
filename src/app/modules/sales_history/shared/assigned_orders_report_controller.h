// The reports of one member of staff over the orders given to them for their step (packing,
// preparing, delivering): no member, nothing asked; a failed read clears the figures so an
// earlier period's are never shown under this one.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/sales_history/shared/order_report_controller.h"
#include "app/modules/sales_history/shared/workload_report_source.h"

#include <memory>

class AssignedOrdersReportController : public OrderReportController {
public:
    ~AssignedOrdersReportController() override;
    const User& reportUser() const { return m_person; }

protected:
    AssignedOrdersReportController(QString tag, AssignedAs as, std::shared_ptr<WorkloadReportSource> source, Business business,
                                   User person);
    QCoro::Task<Loaded> load() override;
    void loadFailed(const QString& error) override;

private:
    AssignedAs m_as;
    std::shared_ptr<WorkloadReportSource> m_source;
    Business m_business;
    User m_person;
};
