/*
 * Turns what is typed for a new platform team member or role into trimmed values ready to send, or
 * into messages on the fields. The rules are plain functions from text to message, which the
 * member form's submit runs on the user ID and the secret. Its result then builds the JSON body
 * through toPayload. The role list given to the member form is filtered once, and decides both the
 * choices offered and whether submit can succeed.
 */
#include "app/modules/web/admin/platform_team/controllers/platform_team_forms.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "framework/feedback.h"

#include <QtCore/QRegularExpression>

#include <boost/json.hpp>

namespace platform_team_rules {

// The code is compared exactly, case included. The answer can be empty, for instance when every
// role is inactive, so callers have to test for that.
QList<PlatformTeamRole> assignableRoles(const QList<PlatformTeamRole>& roles)
{
    QList<PlatformTeamRole> out;
    for (const PlatformTeamRole& r : roles)
        if (r.isActive && r.code != QLatin1String("SYSTEM_ADMIN"))
            out.append(r);
    return out;
}

QString statusLabel(const QString& status)
{
    // Matching is exact after trimming, so each accepted spelling is listed: " 02 " gives
    // "Inactive", while "aCTIVE" is in neither list and comes back as it is.
    static const QStringList inactive = {QStringLiteral("02"),       QStringLiteral("06"),       QStringLiteral("inactive"),
                                         QStringLiteral("INACTIVE"), QStringLiteral("Inactive"), QStringLiteral("disabled"),
                                         QStringLiteral("DISABLED")};
    static const QStringList active = {QString(),         QStringLiteral("01"),     QStringLiteral("1"),
                                       QStringLiteral("active"), QStringLiteral("ACTIVE"), QStringLiteral("Active")};
    const QString s = status.trimmed();
    if (inactive.contains(s))
        return QStringLiteral("Inactive");
    if (active.contains(s))
        return QStringLiteral("Active");
    return s;
}

QString roleLabel(const QList<PlatformTeamRole>& roles, const QString& code)
{
    for (const PlatformTeamRole& r : roles)
        if (r.code == code)
            return r.name;
    return code;
}

QString userIdProblem(const QString& typed)
{
    // One leading letter or digit plus 2 to 31 further characters gives the 3 to 32 of the
    // message: "a.b" passes, "ab" is too short and ".ab" fails on its first character.
    static const QRegularExpression shape(QStringLiteral("^[a-zA-Z0-9][a-zA-Z0-9._-]{2,31}$"));
    const QString id = typed.trimmed();
    if (id.isEmpty())
        return QStringLiteral("This field is required");
    return shape.match(id).hasMatch() ? QString() : QStringLiteral("Use 3–32 characters: letters, numbers, . _ -");
}

QString pinProblem(const QString& typed)
{
    // The dots that digitsAndDots lets through are refused here: "12.456" has six characters and
    // still fails.
    static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
    return sixDigits.match(typed.trimmed()).hasMatch() ? QString() : QStringLiteral("PIN must be exactly 6 digits");
}

// Checked and sent trimmed, as the sign-in trims the password it is given.
QString passwordProblem(const QString& typed)
{
    return typed.trimmed().size() < 8 ? QStringLiteral("Password must be at least 8 characters") : QString();
}

} // namespace platform_team_rules

boost::json::object PlatformTeamMemberFormResult::toPayload() const
{
    boost::json::object body;
    body["name"] = jsonio::toJsonString(name);
    body["userId"] = jsonio::toJsonString(userId);
    body["role"] = jsonio::toJsonString(role);
    if (!email.isEmpty())
        body["email"] = jsonio::toJsonString(email);
    if (!phone.isEmpty())
        body["phoneNo"] = jsonio::toJsonString(phone);
    // submit fills exactly one of password and pin, so a body made from its result carries a
    // single secret.
    if (password && !password->isEmpty())
        body["password"] = jsonio::toJsonString(*password);
    if (pin && !pin->isEmpty())
        body["pinCode"] = jsonio::toJsonString(*pin);
    return body;
}

namespace platform_team_forms {

fw::FormField::Formatter digitsAndDots(int most)
{
    return [most](const QString& typed) {
        QString kept;
        for (const QChar c : typed)
            if (c.isDigit() || c == u'.')
                kept += c;
        // Cut after filtering, so dropped characters do not use up the limit: with most at 6,
        // "12-34-567" becomes "1234567", then "123456".
        return kept.left(most);
    };
}

} // namespace platform_team_forms

PlatformTeamMemberForm::PlatformTeamMemberForm(QList<PlatformTeamRole> roles)
    : m_assignable(platform_team_rules::assignableRoles(roles))
{
    name.setRequired(true, QStringLiteral("This field is required"));
    std::vector<fw::FormField::Choice> choices;
    for (const PlatformTeamRole& r : m_assignable)
        choices.push_back({r.code, QStringLiteral("%1 (%2)").arg(r.name, r.code)});
    role.setChoices(std::move(choices));
    // Preselects the first assignable role. With none, the field is left alone and submit refuses
    // before reading it.
    if (!m_assignable.isEmpty())
        role.text.set(m_assignable.front().code);
    phone.addFormatter(platform_team_forms::digitsAndDots(PhoneNumberUtils::getPhoneNumberLength()));
    pin.addFormatter(platform_team_forms::digitsAndDots(6));
    group.add(name);
    group.add(userId);
    group.add(email);
    group.add(phone);
    group.add(role);
    group.add(password);
    group.add(pin);
    // The two conditions are opposites, so one secret field shows at a time. Both lambdas hold
    // this, so the form must stay at its address while the group can call them.
    group.showWhen(password, [this] { return usePassword.value(); });
    group.showWhen(pin, [this] { return !usePassword.value(); });
}

PlatformTeamMemberForm::~PlatformTeamMemberForm()
{
    // The fields still exist while the destructor's body runs, so they can be emptied here.
    wipe();
}

void PlatformTeamMemberForm::wipe()
{
    password.text.set(QString());
    pin.text.set(QString());
}

std::optional<PlatformTeamMemberFormResult> PlatformTeamMemberForm::submit()
{
    // Comes before the field rules because nothing typed could satisfy it.
    if (m_assignable.isEmpty()) {
        fw::toastError(QStringLiteral("Seed default roles before adding members."));
        return std::nullopt;
    }
    for (fw::FormField* f : {&name, &userId, &email, &phone, &role, &password, &pin})
        f->clearError();
    // Failures are collected in ok instead of returning at the first, so one attempt shows the
    // messages for name, user ID, secret and role together.
    bool ok = name.validate();
    const QString idProblem = platform_team_rules::userIdProblem(userId.text.value());
    if (!idProblem.isEmpty()) {
        userId.error.set(idProblem);
        ok = false;
    }
    // A reference, so the error set below lands on the field in use. Text left in the other secret
    // field neither blocks the form nor reaches the result.
    fw::FormField& secret = usePassword.value() ? password : pin;
    const QString typedSecret = secret.text.value().trimmed();
    const QString secretProblem = usePassword.value() ? platform_team_rules::passwordProblem(typedSecret)
                                                      : platform_team_rules::pinProblem(typedSecret);
    if (!secretProblem.isEmpty()) {
        secret.error.set(secretProblem);
        ok = false;
    }
    if (!role.validate())
        ok = false;
    if (!ok)
        return std::nullopt;

    // Handled only once the other rules have passed, as formatting can show a message of its own.
    // A blank phone skips the check and stays empty, which toPayload leaves out.
    QString formattedPhone;
    const QString typedPhone = phone.text.value().trimmed();
    if (!typedPhone.isEmpty()) {
        // Shows "Invalid phone number entered" itself when the number is not valid.
        formattedPhone = AppUtils::formatPhoneNumber(PhoneNumberUtils::getDialCode() + typedPhone, true);
        if (formattedPhone.isEmpty()) {
            phone.error.set(QStringLiteral("Please enter a valid phone number"));
            return std::nullopt;
        }
    }
    PlatformTeamMemberFormResult result;
    result.name = name.text.value().trimmed();
    result.userId = userId.text.value().trimmed();
    result.role = role.text.value();
    result.email = email.text.value().trimmed();
    result.phone = formattedPhone;
    if (usePassword.value())
        result.password = typedSecret;
    else
        result.pin = typedSecret;
    return result;
}

PlatformTeamRoleForm::PlatformTeamRoleForm()
{
    code.setRequired(true, QStringLiteral("This field is required"));
    name.setRequired(true, QStringLiteral("This field is required"));
    group.add(code);
    group.add(name);
    group.add(description);
}

std::optional<PlatformTeamRoleFormResult> PlatformTeamRoleForm::submit()
{
    if (!group.validateAll())
        return std::nullopt;
    // Upper-cased before the prefix test, so " sa_ops " is accepted and returned as "SA_OPS".
    const QString upper = code.text.value().trimmed().toUpper();
    if (!upper.startsWith(QLatin1String("SA_"))) {
        code.error.set(QStringLiteral("Code must start with SA_"));
        return std::nullopt;
    }
    return PlatformTeamRoleFormResult{upper, name.text.value().trimmed(), description.text.value().trimmed()};
}
