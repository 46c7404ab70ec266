// Ends a session the back end or the local token tests show cannot continue: at most once per
// burst of failures, then signs out and shows one message.
#pragma once

#include "framework/clock.h"

#include <QtCore/QString>

#include <functional>

#include <qcoro/qcorotask.h>

class QWidget;

class V1AuthSessionExpiredHandler {
public:
    static inline const QString kExpiredMessage = QStringLiteral("Your session has expired. Please sign in again.");
    // Calls within this span after a handling started are dropped.
    static constexpr fw::Millis kBurstWindow{3000};

    static bool isTerminalAuthCode(const QString& code);
    static QCoro::Task<void> handle(QString reason, QString errorCode = QString());

    // The session cache's full sign-out over a screen (marks the user signed out at the back
    // end, revokes and clears the tokens, clears the session, opens the signed-out screen). While
    // no screen is up, or until it is installed, the handler revokes and clears the tokens itself.
    static void setSignOut(std::function<QCoro::Task<void>(QWidget*)> signOut);
    // Marks the user signed out in the session's observable flag.
    static void setMarkSignedOut(std::function<void()> mark);
    // Test support: forgets the last run.
    static void resetForTests();
};
