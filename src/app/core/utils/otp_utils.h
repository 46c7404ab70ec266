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
    static constexpr int kCodeLength = 6; // the digits of a code sent
    // The verification stored under "userOTP" (fields empty when none or unreadable).
    static OtpSession storedSession();
    static QCoro::Task<void> requestOtp(QString phoneNumber, QString role, std::function<void(QString)> callback);
    static QCoro::Task<void> verifyOtp(QString code, std::function<void(bool)> callback);
    // Whether a typed code may be sent to be checked: an empty one asks for the input, one of
    // another length than kCodeLength is refused, each said in an error toast.
    static bool mayVerify(const QString& code);
    // What a code box keeps of what is typed into it: its digits, the first kCodeLength.
    static QString typedCode(const QString& typed);
};
