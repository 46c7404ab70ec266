// The texts and dialogs shown to a person whose account was deactivated: the login-blocked
// dialog (a sign-in refused because the account is inactive) and the wording both it and the
// realtime deactivation notice use. A super administrator of a business is pointed to the
// platform's support contacts, other staff to their business owner.
#pragma once

#include "framework/route_context.h"

#include <QtCore/QString>

#include <optional>

// The platform's own support contacts as the program is configured; the owner hands them in,
// and they stand in for a contact the notice leaves blank.
struct SupportContacts {
    QString email;
    QString whatsapp;
};

class UserInactiveDialogs {
public:
    // True when the role, trimmed and upper-cased, is "SUPER_ADMIN".
    static bool isSuperAdminRole(const QString& role);
    // The given contact trimmed when it is not blank, else the fallback, trimmed.
    static QString supportEmail(const std::optional<QString>& given, const SupportContacts& fallback);
    static QString supportWhatsapp(const std::optional<QString>& given, const SupportContacts& fallback);

    // The super administrator's text with the support contacts that are known (the e-mail after
    // a blank line, the WhatsApp number on its own line), or the business staff's text.
    static QString loginBodyForRole(const QString& role, const QString& email, const QString& whatsapp,
                                    const SupportContacts& fallback);
    static QString loginTitleForRole(const QString& role);
    // The login-blocked dialog's description: the body, then the trimmed reason (when there is
    // one) after a blank line.
    static QString loginBlockedDescription(const QString& reason, const QString& role, const QString& email,
                                           const QString& whatsapp, const SupportContacts& fallback);

    // The information dialog with the role's title and description, "OK" and "Continue", both of
    // which only close it.
    static fw::DialogHandle showLoginBlockedDialog(const QString& reason, const QString& role, const QString& email,
                                                   const QString& whatsapp, const SupportContacts& fallback);
};
