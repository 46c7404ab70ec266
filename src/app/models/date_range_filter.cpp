/*
 * Gives a period kind its lower-case name; custom, and a value outside the enumerators, leaves the
 * switch and gives "custom".
 */
#include "app/models/date_range_filter.h"

QString DateRangeFilter::kindName() const
{
    switch (kind) {
    case DateRangeKind::daily: return QStringLiteral("daily");
    case DateRangeKind::weekly: return QStringLiteral("weekly");
    case DateRangeKind::monthly: return QStringLiteral("monthly");
    case DateRangeKind::yearly: return QStringLiteral("yearly");
    case DateRangeKind::custom: break;
    }
    return QStringLiteral("custom");
}
