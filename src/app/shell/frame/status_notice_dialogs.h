// The notices of the status and permission handlers.
//
//   business deactivation  the dark inactive panel over a dimmed window, kept 20 from the window's
//                          sides and 24 from its top and bottom, at most 760 wide; its countdown
//                          ends in a sign-out, and a second button switches to another business
//                          when one is active
//   user deactivation      a card on the dialog frame: icon, title, the user's name, the wording
//                          for the role, the reason, the countdown and "Yes, Logout"
//   login blocked          the named information dialog with the role's title and wording
//   information            the named information dialog with one button
//   platform-team block    the compact card: a laptop hero with the small line and the title, the
//                          body in a message box, the phone-to-browser hint and one OK button
//
// A deactivation notice is modal for the keyboard and closes only by its own buttons or its
// countdown, each time through its own handle (so a countdown never closes a pop-up opened
// above it); it closes with a NoticeExit and its opener decides what follows (the handlers sign
// out through the session service on the root navigator).
#pragma once

#include "app/core/services/status_notices.h"

class StatusNoticeDialogs final : public StatusNotices {
public:
    fw::DialogHandle showBusinessDeactivation(const BusinessDeactivationNotice& notice) override;
    fw::DialogHandle showUserDeactivation(const UserDeactivationNotice& notice) override;
    fw::DialogHandle showLoginBlocked(const LoginBlockedNotice& notice) override;
    fw::DialogHandle showInfo(const QString& title, const QString& message, const QString& button) override;
    fw::DialogHandle showPlatformTeamMobileBlock(const QString& title, const QString& body) override;

    // The width of the business notice's panel in a window: the window less 20 on each side, at
    // most 760 (scaled), never below zero.
    static qreal businessNoticeWidth(qreal windowWidth);
};
