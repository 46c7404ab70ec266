// The report of one packaging or preparing person: their orders of a period counted into the
// summary cards and the orders-by-status chart, searched by number or reference, ten to a page;
// an order opens read-only.
#pragma once

#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/sales_history/shared/workload_report.h"
#include "framework/listing.h"

#include <memory>
#include <optional>

class WorkloadReportSource;

class StaffWorkloadReportController : public BaseController {
public:
    StaffWorkloadReportController(WorkloadRole role, std::shared_ptr<WorkloadReportSource> source, Business business,
                                  User person);
    ~StaffWorkloadReportController() override;

    WorkloadRole role() const { return m_role; }
    const User& reportUser() const { return m_person; }
    // The member's name, or the role's word when they have none.
    QString reportPersonName() const;

    fw::Listing<Order> orders;
    fw::Rx<QString> period{QStringLiteral("TODAY")};
    fw::Rx<WorkloadCounts> topData;
    fw::Rx<std::vector<std::pair<QString, double>>> statusChartData;
    fw::Rx<bool> truncated{false};
    fw::Rx<std::optional<Order>> selected; // the order the desktop detail shows

    QCoro::Task<void> fetchAllOrders();
    void handleTopLevelFilterSelection(const QString& key);
    QCoro::Task<void> onClick(Order order, bool inPanel);
    std::pair<QDate, QDate> window() const { return m_window; }

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Order>> page(fw::ListingQuery query, fw::CancelToken token);
    void resetDateFilters();

    WorkloadRole m_role;
    std::shared_ptr<WorkloadReportSource> m_source;
    Business m_business;
    User m_person;
    std::vector<Order> m_loaded;
    std::pair<QDate, QDate> m_window;
    bool m_fetch = true;
};

class PackagingReportsMobController final : public StaffWorkloadReportController {
public:
    PackagingReportsMobController(std::shared_ptr<WorkloadReportSource> source, Business business, User person)
        : StaffWorkloadReportController(WorkloadRole::packaging, std::move(source), std::move(business), std::move(person))
    {}
};

class PreparingReportsMobController final : public StaffWorkloadReportController {
public:
    PreparingReportsMobController(std::shared_ptr<WorkloadReportSource> source, Business business, User person)
        : StaffWorkloadReportController(WorkloadRole::preparing, std::move(source), std::move(business), std::move(person))
    {}
};
