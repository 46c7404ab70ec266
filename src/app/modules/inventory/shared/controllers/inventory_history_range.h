// The day bounds and default range of stock-movement reads, on the business's clock. A picked
// day starts 59 seconds past midnight and ends at 23:59:59; the default range ends with the last
// millisecond of today and starts 180 days of 24 hours before the start of today.
#pragma once

#include "app/core/utils/business_date_time.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

struct InventoryHistoryRange {
    static constexpr qint64 kDefaultSpanSeconds = 180LL * 24 * 60 * 60;

    QDateTime from;
    QDateTime to;

    static QDateTime dayStart(const QDate& day) { return BusinessDateTime::fromBusinessLocal(day, QTime(0, 0, 59)); }
    static QDateTime dayEnd(const QDate& day) { return BusinessDateTime::fromBusinessLocal(day, QTime(23, 59, 59)); }
    static InventoryHistoryRange byDefault()
    {
        const QDate today = BusinessDateTime::today();
        return {dayStart(today).addSecs(-kDefaultSpanSeconds),
                BusinessDateTime::fromBusinessLocal(today, QTime(23, 59, 59, 999))};
    }
};
