// The report period of the export fixtures: March 2025 on the business's calendar (Karachi), as
// the report screens hand it to the exports, whatever zone the computer running the tests keeps.
#pragma once

#include "app/models/date_range_filter.h"

#include <QtCore/QTimeZone>

namespace testsupport {

inline DateRangeFilter marchPeriod()
{
    const QTimeZone karachi("Asia/Karachi");
    return {QDateTime(QDate(2025, 3, 1), QTime(0, 0), karachi), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59), karachi),
            DateRangeKind::monthly};
}

} // namespace testsupport
