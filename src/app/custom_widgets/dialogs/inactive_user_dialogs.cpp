/*
 * Words the login-blocked notice by role and shows it. A single role test picks both title and
 * body, so the two cannot disagree; the description adds the reason to the body, and the dialog
 * takes the finished texts. Support contacts are resolved on the way, and only for a super
 * administrator.
 */
#include "app/custom_widgets/dialogs/inactive_user_dialogs.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"

namespace inactive_user_detail {
// A contact of only spaces counts as missing, just like an absent one. The result is empty when
// the fallback is blank too, and callers must allow for that.
QString contactOr(const std::optional<QString>& given, const QString& fallback)
{
    if (given && !given->trimmed().isEmpty())
        return given->trimmed();
    return fallback.trimmed();
}
} // namespace inactive_user_detail

bool UserInactiveDialogs::isSuperAdminRole(const QString& role)
{
    return role.trimmed().toUpper() == QLatin1String("SUPER_ADMIN");
}

QString UserInactiveDialogs::supportEmail(const std::optional<QString>& given, const SupportContacts& fallback)
{
    return inactive_user_detail::contactOr(given, fallback.email);
}

QString UserInactiveDialogs::supportWhatsapp(const std::optional<QString>& given, const SupportContacts& fallback)
{
    return inactive_user_detail::contactOr(given, fallback.whatsapp);
}

QString UserInactiveDialogs::loginBodyForRole(const QString& role, const QString& email, const QString& whatsapp,
                                              const SupportContacts& fallback)
{
    // Other roles leave here, so any contacts passed for them are ignored.
    if (!isSuperAdminRole(role))
        return TranslationKeys::textUserInactiveBusinessBody();
    // The plain strings convert to a filled optional, so an empty one still reaches the fallback
    // through the blank test.
    const QString mail = supportEmail(email, fallback);
    const QString number = supportWhatsapp(whatsapp, fallback);
    QString body = TranslationKeys::textUserInactiveSuperAdminBody();
    if (!mail.isEmpty())
        body += QStringLiteral("\n\n") + TranslationKeys::textUserInactiveSupportEmail() + QStringLiteral(": ") + mail;
    // One line break puts the number right under the e-mail line; without an e-mail it follows the
    // body directly, with no blank line.
    if (!number.isEmpty())
        body += QStringLiteral("\n") + TranslationKeys::textUserInactiveSupportWhatsapp() + QStringLiteral(": ") + number;
    return body;
}

QString UserInactiveDialogs::loginTitleForRole(const QString& role)
{
    return isSuperAdminRole(role) ? TranslationKeys::textUserInactiveSuperAdminTitle()
                                  : TranslationKeys::textUserInactiveBusinessTitle();
}

QString UserInactiveDialogs::loginBlockedDescription(const QString& reason, const QString& role, const QString& email,
                                                     const QString& whatsapp, const SupportContacts& fallback)
{
    QString description = loginBodyForRole(role, email, whatsapp, fallback);
    if (!reason.trimmed().isEmpty())
        description +=
            QStringLiteral("\n\n") + TranslationKeys::textUserInactiveReasonLabel() + QStringLiteral(": ") + reason.trimmed();
    return description;
}

fw::DialogHandle UserInactiveDialogs::showLoginBlockedDialog(const QString& reason, const QString& role, const QString& email,
                                                             const QString& whatsapp, const SupportContacts& fallback)
{
    // The empty callback adds nothing to the closing of the dialog.
    return PopDialog::infoDialog(
        loginBlockedDescription(reason, role, email, whatsapp, fallback), [] {}, TranslationKeys::textContinue(),
        loginTitleForRole(role));
}
