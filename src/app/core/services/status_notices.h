// What the status and permission handlers show and reach, as small interfaces kept in the service
// registry. The notices are drawn by the widget layer, which registers StatusNotices at start-up;
// the other services belong to subsystems that register themselves when they exist. A service that
// is not registered is not there: its step is skipped (sign-out falls back to the session's own).
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/business.h"
#include "framework/clock.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <string_view>

#include <qcoro/qcorotask.h>

class QObject;
class QWidget;

// How a deactivation notice ended; a notice closed any other way (or removed) ends "closed".
enum class NoticeExit { SignOut, Switch };

struct BusinessDeactivationNotice {
    Business business;
    bool hasOtherActiveBusinesses = false;
    QString reason;
    int seconds = 5;
};

struct UserDeactivationNotice {
    QString userName;
    QString role;
    QString reason;
    QString supportEmail;
    QString supportWhatsapp;
    int seconds = 5;
};

struct LoginBlockedNotice {
    QString role;
    QString reason;
    QString supportEmail;
    QString supportWhatsapp;
};

// The blocking notices and the plain information dialog. Each returns the handle of the pop-up it
// opened (an inert one when it could not open); a deactivation notice closes with a NoticeExit.
class StatusNotices {
public:
    virtual ~StatusNotices() = default;
    virtual fw::DialogHandle showBusinessDeactivation(const BusinessDeactivationNotice& notice) = 0;
    virtual fw::DialogHandle showUserDeactivation(const UserDeactivationNotice& notice) = 0;
    virtual fw::DialogHandle showLoginBlocked(const LoginBlockedNotice& notice) = 0;
    virtual fw::DialogHandle showInfo(const QString& title, const QString& message, const QString& button) = 0;
    // The notice that keeps a platform-team account out of the mobile app: the title, the body and
    // one OK button that closes it (it cannot be dismissed otherwise).
    virtual fw::DialogHandle showPlatformTeamMobileBlock(const QString& title, const QString& body) = 0;
};

// The full sign-out. Without one registered, Session::clearAllSessionAndLogout runs.
class SessionSignOut {
public:
    virtual ~SessionSignOut() = default;
    virtual QCoro::Task<void> signOut(QWidget* context) = 0;
};

// The profile switcher (which business or profile to use next).
class ProfileSwitcher {
public:
    virtual ~ProfileSwitcher() = default;
    virtual void openSwitchProfileFlow() = 0;
};

// Reloads the menus and header of the dashboard on screen after access rights changed.
class DashboardAccessRefresh {
public:
    virtual ~DashboardAccessRefresh() = default;
    virtual QCoro::Task<void> refreshAfterAccessChange() = 0;
};

namespace status_services {
// The registered sign-out, or the session's own.
QCoro::Task<void> signOut(QWidget* context = nullptr);
StatusNotices* notices();

// A value of a status event's payload as text: missing or null is empty, any other value its text
// form (a number sent as a number reads as its digits).
QString payloadText(const jsonio::Value* value);
QString payloadText(const jsonio::Object& map, std::string_view key);
// The payload's "logoutAfterSeconds" as whole seconds; `fallback` when it is missing or no whole
// number. A figure beyond what an int holds is held at its bound rather than wrapped around.
int logoutAfterSeconds(const jsonio::Object& map, int fallback);
// The same for a deactivation notice's countdown, 5 when missing.
int countdownSeconds(const jsonio::Object& map);
} // namespace status_services

// The sign-out countdown of a deactivation notice: once a second a count above 1 is lowered by
// one; a tick that finds it at 1 or below ends the countdown (once). So the end comes after the
// given number of seconds, and after one second for 0 or less. Runs on fw::Clock.
class SignOutCountdown {
public:
    explicit SignOutCountdown(int seconds) : remaining(seconds) {}
    fw::Rx<int> remaining;
    // `context` bounds the timer's life; `onEnd` runs once.
    void start(QObject* context, std::function<void()> onEnd);
    void stop();

private:
    fw::Timer m_timer;
};
