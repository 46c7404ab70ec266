// A report period: its start, its end and the kind of period the user chose.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

enum class DateRangeKind { daily, weekly, monthly, yearly, custom };

struct DateRangeFilter {
    QDateTime start;
    QDateTime end;
    DateRangeKind kind = DateRangeKind::custom;

    // "daily", "weekly", "monthly", "yearly" or "custom".
    QString kindName() const;
};
