// The notices of the status and permission handlers, drawn from plain widgets in the palette's
// colours: the business and user deactivation notices (not dismissible, with a sign-out
// countdown), the login-blocked prompt and the plain information dialog.
#pragma once

#include "app/core/services/status_notices.h"

class StatusNoticeDialogs final : public StatusNotices {
public:
    fw::DialogHandle showBusinessDeactivation(const BusinessDeactivationNotice& notice) override;
    fw::DialogHandle showUserDeactivation(const UserDeactivationNotice& notice) override;
    fw::DialogHandle showLoginBlocked(const LoginBlockedNotice& notice) override;
    fw::DialogHandle showInfo(const QString& title, const QString& message, const QString& button) override;

    // The body text for a role: the super administrator's with the support contacts, or the
    // business staff's.
    static QString roleBody(const QString& role, const QString& supportEmail, const QString& supportWhatsapp);
};
