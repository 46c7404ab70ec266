// One-time codes by SMS: send a code to a number and check the code the user types. The open
// verification is kept in the box under "userOTP" between the two steps. Codes are never logged.
#pragma once

#include "app/core/utils/phone_number_utils.h"

#include <QtCore/QString>

#include <functional>

#include <qcoro/qcorotask.h>

class OtpUtils {
public:
    static inline const QString& kSessionKey = OtpSession::kBoxKey;
    // The verification stored under "userOTP" (fields empty when none or unreadable).
    static OtpSession storedSession();
    static QCoro::Task<void> requestOtp(QString phoneNumber, QString role, std::function<void(QString)> callback);
    static QCoro::Task<void> verifyOtp(QString code, std::function<void(bool)> callback);
};
