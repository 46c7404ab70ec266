/*
 * Turns the installed clock's UTC time into a calendar date, using one process-wide, replaceable
 * offset callback.
 */
#include "framework/business_day.h"

#include "framework/clock.h"

#include <utility>

namespace fw {

namespace {
std::function<int()>& offsetSource()
{
    static std::function<int()> source;
    return source;
}
} // namespace

void setBusinessOffsetSource(std::function<int()> hoursFromUtc)
{
    offsetSource() = std::move(hoursFromUtc);
}

int businessOffsetHours()
{
    const auto& source = offsetSource();
    return source ? source() : 0;
}

QDate businessToday()
{
    // The shift comes before the date is taken: 23:30 UTC with offset 2 gives the next day.
    return Clock::instance().now().toUTC().addSecs(qint64(businessOffsetHours()) * 3600).date();
}

} // namespace fw
