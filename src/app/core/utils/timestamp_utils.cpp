#include "app/core/utils/timestamp_utils.h"

#include "app/core/utils/app_utils.h"
#include "framework/clock.h"

QString TimestampUtils::convertToDateTimeToMap(const std::optional<QDateTime>& value)
{
    return AppUtils::toMapTimeStamp(value.value_or(fw::Clock::instance().now()));
}
