// The small dialog that confirms a destructive step with a password: the title, the message, the
// password field (hidden, with the eye to show it) and Cancel / Confirm. Confirm (or Enter in the
// field) hands the text exactly as typed to `check`, which asks the server; an accepted password
// closes the dialog with it, a refused one shows `check`'s words and keeps the dialog open with
// the text as typed. Cancel or a tap outside closes it with nothing.
//
// Object names: "passwordConfirm" (the card), "passwordConfirmMessage", "passwordConfirmField",
// "passwordConfirmFieldInput" (its editor), "passwordConfirmFieldEye", "passwordConfirmPrimary" (Confirm), "passwordConfirmSecondary" (Cancel).
#pragma once

#include "framework/route_context.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

struct PasswordConfirmSetup {
    QString title;
    QString message;
    // Empty text: accepted; otherwise the words shown for a refusal.
    std::function<QCoro::Task<QString>(QString password)> check;
};

fw::TypedRouteResult<QString> openPasswordConfirmDialog(PasswordConfirmSetup setup);
