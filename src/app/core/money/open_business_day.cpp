/*
 * Reads the running day's opening from the gate service in the registry and gives it in UTC.
 */
#include "app/core/money/open_business_day.h"

#include "app/core/services/business_day_gate_service.h"
#include "framework/registry.h"

namespace day_money {

std::optional<QDateTime> openBusinessDaySince()
{
    const auto gate = fw::Registry::instance().find<BusinessDayGateService>();
    // The answer has three states, so an unknown one is treated here like a closed day.
    if (!gate || gate->isDayOpen() != std::optional<bool>(true))
        return std::nullopt;
    const BusinessDay& day = gate->activeDay();
    if (day.status.trimmed().compare(QLatin1String("open"), Qt::CaseInsensitive) != 0 || !day.openedAt
        || !day.openedAt->isValid())
        return std::nullopt;
    return day.openedAt->toUTC();
}

} // namespace day_money
