// The stock report of the business, or of one stock item, over a period (this month by default):
// current stock, the period's movements and the latest history. Loads are ticketed, so a newer
// period or item drops an older answer. Amounts the report carries in minor units are shown in
// currency units with two decimals.
#pragma once

#include "app/models/business.h"
#include "app/models/date_range_filter.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class InventoryReportController : public BaseController {
public:
    InventoryReportController(Business business, QString productId = {}, QString productName = {});

    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> loadError;
    fw::Rx<int> generation{0}; // bumped each time the report is replaced
    boost::json::object report;

    const QString& productId() const { return m_productId; }
    QString scopeLabel() const;
    const DateRangeFilter& period() const { return m_period; }
    // The 1st of the month of `today` at 00:00 to the month's last day, but not after today, at
    // 23:59:59.999 local.
    static DateRangeFilter monthOf(const QDate& today);

    void setPeriod(DateRangeFilter period);
    QCoro::Task<void> loadReport();

protected:
    void onReady() override;

private:
    Business m_business;
    QString m_productId;
    QString m_productName;
    DateRangeFilter m_period;
    fw::RequestGuard m_loads{this};
};
