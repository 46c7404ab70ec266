// Signing out ends the session the till's sale belongs to, and the next person at the till starts
// from an empty one: a sale with anything in it is held or let go by the cashier's own choice
// first, never dropped without a word.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace till_sale_at_sign_out {

// The till's question "hold it or discard it?": true to hold, false to discard, nothing when the
// question was closed without an answer.
QCoro::Task<std::optional<bool>> askHoldOrDiscard(QString message);

// Runs `proceed` (the sign-out's own confirmation) at once when the till holds no sale; otherwise
// after the cashier chose to discard the sale, or chose to hold it and it was held. A closed
// question or a hold that failed (its reason shown) runs `onKept` instead, and nobody signs out.
void thenSignOut(std::function<void()> proceed, std::function<void()> onKept = {});

} // namespace till_sale_at_sign_out
