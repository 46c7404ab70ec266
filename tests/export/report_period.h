// The report period of the export fixtures: March 2025.
#pragma once

#include "app/models/date_range_filter.h"

namespace testsupport {

inline DateRangeFilter marchPeriod()
{
    return {QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)), DateRangeKind::monthly};
}

} // namespace testsupport
