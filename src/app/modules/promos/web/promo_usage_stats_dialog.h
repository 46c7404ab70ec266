// The usage figures of one promo code, as the back end counts them: six figures, then its use
// limit with the uses left and its first and last use when there is something to tell.
#pragma once

#include "app/models/promo_code.h"

#include <qcoro/qcorotask.h>

namespace promo_stats {

// "7 / 10 (3 remaining)", "7 / 10" without a remaining count, empty without a limit.
QString usageLimitText(const PromoUsageStats& stats);

// Opens the dialog at once and reads the promo's figures from the back end for `businessId`,
// with placeholders until they come; a failed read closes it with the failure's message.
// Completes when it is closed.
QCoro::Task<void> showPromoUsageStats(PromoCode promo, QString businessId);

} // namespace promo_stats
