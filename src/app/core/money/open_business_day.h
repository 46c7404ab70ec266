// Where today's business day began, for the windows of a day's money: the opening of the business
// day running now, when the business runs business days and one is open.
#pragma once

#include <QtCore/QDateTime>

#include <optional>

namespace day_money {

// The opening moment of the open business day the program knows of; none while no day is open,
// the state is not known, or the program runs without the business-day service.
std::optional<QDateTime> openBusinessDaySince();

} // namespace day_money
