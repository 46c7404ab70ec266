// LowStockAlertService: how many products of the default business are below their low-stock
// threshold or out of stock, for the dashboards of staff who may see stock alerts. It fetches a
// summary only while the role may see alerts, the business has low-stock alerts switched on and
// the business day is open; it refreshes every 300 seconds, follows the business-day gate and
// clears itself when the day is known closed or the user is not eligible.
//
// Refreshes that meet a fetch in flight join it, whatever business they are for. A summary that
// arrives for a business that is no longer the default is dropped: another business's counts
// never land on this one's dashboard.
#pragma once

#include "app/core/business/low_stock_day_gate.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"
#include "framework/service.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <optional>

#include <qcoro/qcorotask.h>

struct Business;

class LowStockAlertService : public fw::Service {
public:
    static inline constexpr fw::Millis kPollPeriod{300000};

    fw::Rx<int64_t> lowStockCount{0};
    fw::Rx<int64_t> outOfStockCount{0};
    fw::Rx<int64_t> totalAlertCount{0};
    fw::RxList<boost::json::object> previewRows;
    fw::Rx<bool> hasSummary{false};
    QString lastBusinessId;

    // Refreshes when fetching is allowed now; otherwise clears when the day is known closed.
    QCoro::Task<void> refreshIfEligible();
    // The eligibility tests and the fetch.
    QCoro::Task<void> refresh();
    QCoro::Task<void> onBusinessSwitched();
    void clear();

    bool shouldShowAlerts() const { return hasSummary.value() && totalAlertCount.value() > 0; }
    QString summaryMessage() const;

    static bool isDashboardRoleEligible(const QString& role);
    static bool isFeatureEnabledForBusiness(const Business& business);

protected:
    void onInit() override;
    void onClose() override;

private:
    friend struct LowStockAlertServiceProbe; // tells whether a fetch is in flight
    struct InFlight {
        QString businessId;
        uint64_t serial = 0;
        fw::SharedTask<void> task;
    };

    static bool isBusinessDayClosed();
    static bool canFetchNow();
    QCoro::Task<void> fetchSummary(QString businessId);
    void applySummary(const QString& businessId, const boost::json::object& data);
    void wireBusinessDayGate();

    std::vector<InFlight> m_inFlight;
    uint64_t m_serial = 0;
    fw::Timer m_pollTimer;
    fw::Subscription m_gateFollower;
};
