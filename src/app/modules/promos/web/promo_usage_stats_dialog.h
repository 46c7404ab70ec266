// The usage figures of one promo code, as the back end counts them: six figures, then its use
// limit with the uses left and its first and last use when there is something to tell.
#pragma once

#include "app/models/promo_code.h"

#include <qcoro/qcorotask.h>

namespace promo_stats {

// "7 / 10 (3 remaining)", "7 / 10" without a remaining count, empty without a limit.
QString usageLimitText(const PromoUsageStats& stats);

// Opens the figures; completes when they are closed.
QCoro::Task<void> showPromoUsageStats(PromoCode promo, PromoUsageStats stats);

} // namespace promo_stats
