// The password confirmation of one of the administrator's destructive steps ("orderDeletePassword",
// "businessDeletePassword", ...): the kit's password dialog, whose typed text the server checks
// against that step's password. A refusal keeps the dialog open with "Incorrect password" (an
// order's step) or "incorrect password" (a business's or a product's).
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace confirmation_password_detail {
// What a refused password reads for the step of `setting`.
QString wrongPasswordText(const QString& setting);
} // namespace confirmation_password_detail

// The password the server accepted, or nothing when the person cancelled.
QCoro::Task<std::optional<QString>> askConfirmationPassword(QString title, QString message, QString setting);
