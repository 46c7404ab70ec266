// PlatformTeamMobileLoginGuard: keeps platform-team accounts out of the mobile app. On mobile
// builds such a sign-in gets a blocking notice and is signed out; the desktop build lets every
// role through.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class QWidget;

class PlatformTeamMobileLoginGuard {
public:
    // True only on a mobile build for a platform-team role (trimmed, upper-cased).
    static bool shouldBlock(const QString& role);
    // True when the user was kept out (the caller stops its sign-in or dashboard move): the
    // notice was shown (as a dialog over a usable context, else as an error toast) and, when a
    // context is still there afterwards, the user was signed out. False when the role may go on.
    static QCoro::Task<bool> handleIfBlocked(QWidget* context, QString role);

    // The notice's texts for the role: the system administrator's own, else the platform team's.
    static QString titleFor(const QString& role);
    static QString bodyFor(const QString& role);
};
