/*
 * Holds the rules of the user form as three plain functions over value types, with no widget and
 * no shared state. orgUserFormStart gives the first list of ticked ids and the default among them,
 * orgUserFormToggle changes that pair in place for one id, and checkOrgUserForm reads it together
 * with the typed fields. The check stops at the first rule broken, so one error comes back at a
 * time and the order of the tests decides which.
 */
#include "app/modules/approval_process/business/business_detail_statistics/models/org_user_form.h"

#include "app/core/utils/phone_number_utils.h"

#include <QtCore/QRegularExpression>

std::pair<QStringList, QString> orgUserFormStart(const OrgUserFormSetup& setup)
{
    QStringList ticked;
    const QStringList given = setup.existing ? setup.existing->allowedBusinessIds : QStringList{};
    const QStringList source = [&] {
        if (setup.existing)
            return given;
        QStringList all;
        for (const Business& b : setup.locations)
            all << b.id;
        return all;
    }();
    // Blank ids and repeats are dropped, so "a", " ", "a", "b" opens as "a", "b".
    for (const QString& id : source)
        if (!id.trimmed().isEmpty() && !ticked.contains(id))
            ticked << id;
    // With no usable stored id, an edited user starts with just the first location offered.
    if (ticked.isEmpty() && !setup.locations.empty())
        ticked << setup.locations.front().id;
    const QString stored = setup.existing ? setup.existing->defaultBusinessId.trimmed() : QString();
    // A stored default counts only while it is ticked: "a" and "b" ticked with "c" stored start
    // with "a".
    const QString defaultId = ticked.contains(stored) ? stored : (ticked.isEmpty() ? QString() : ticked.front());
    return {ticked, defaultId};
}

void orgUserFormToggle(QStringList& ticked, QString& defaultId, const QString& id, bool on)
{
    if (on) {
        if (!ticked.contains(id))
            ticked << id;
        return;
    }
    // Stopping at one id keeps the list non-empty, which front() below relies on.
    if (ticked.size() <= 1 || !ticked.contains(id))
        return;
    ticked.removeAll(id);
    if (defaultId == id)
        defaultId = ticked.front();
}

OrgUserFormCheck checkOrgUserForm(const OrgUserFormInput& in)
{
    const auto fail = [](QString field, QString error) { return OrgUserFormCheck{std::nullopt, std::move(field), std::move(error)}; };
    const QString required = QStringLiteral("This field is required");
    if (in.ticked.isEmpty())
        return fail({}, QStringLiteral("Select at least one allowed location"));
    const QString name = in.name.trimmed();
    if (name.isEmpty())
        return fail(QStringLiteral("name"), required);
    QString userId = in.userId.trimmed();
    // When editing, a blank field keeps the present id, which still has to match the pattern.
    if (userId.isEmpty() && in.editing)
        userId = in.existingUserId;
    if (userId.isEmpty() && !in.editing)
        return fail(QStringLiteral("userId"), required);
    // One letter or digit plus 2 to 31 more characters makes 3 to 32: "a.1" passes, "ab" does not.
    static const QRegularExpression idPattern(QStringLiteral("^[a-zA-Z0-9][a-zA-Z0-9._-]{2,31}$"));
    if (!userId.isEmpty() && !idPattern.match(userId).hasMatch())
        return fail(QStringLiteral("userId"), QStringLiteral("Use 3\u201332 characters: letters, numbers, . _ -"));
    OrgUserFormResult r;
    // The value both differs from either single method, so it sets both flags.
    const bool withPassword = in.method != OrgUserLoginMethod::pin;
    const bool withPin = in.method != OrgUserLoginMethod::password;
    if (withPassword) {
        // Sign-in trims the password it is given, so the one kept is trimmed too.
        const QString password = in.password.trimmed();
        // Blank is an error only when creating; when editing it leaves r.password unset. The pin
        // follows the same rule.
        if (password.isEmpty() && !in.editing)
            return fail(QStringLiteral("password"), required);
        if (!password.isEmpty()) {
            if (password.size() < 8)
                return fail(QStringLiteral("password"), QStringLiteral("Password must be at least 8 characters in length"));
            r.password = password;
        }
    }
    if (withPin) {
        const QString pin = in.pin.trimmed();
        if (pin.isEmpty() && !in.editing)
            return fail(QStringLiteral("pin"), required);
        static const QRegularExpression pinPattern(QStringLiteral("^\\d{6}$"));
        if (!pin.isEmpty()) {
            if (!pinPattern.match(pin).hasMatch())
                return fail(QStringLiteral("pin"), QStringLiteral("Please enter valid 6 digit pin code"));
            r.pinCode = pin;
        }
    }
    // The field holds the digits typed after the dial code it shows; the number kept is the
    // international one the formatter makes of both.
    const QString phone = in.phone.trimmed();
    if (!phone.isEmpty()) {
        const PhoneValidationResult formatted = PhoneNumberUtils::validateAndFormat(PhoneNumberUtils::getDialCode() + phone);
        if (!formatted.isValid || formatted.formatted.isEmpty())
            return fail(QStringLiteral("phone"), QStringLiteral("Please enter a valid phone number"));
        r.phoneNo = formatted.formatted;
    }
    r.name = name;
    r.userId = userId;
    r.allowedBusinessIds = in.ticked;
    // front() has an element because an empty list was refused at the top.
    r.defaultBusinessId = in.ticked.contains(in.defaultId) ? in.defaultId : in.ticked.front();
    return {r, {}, {}};
}
