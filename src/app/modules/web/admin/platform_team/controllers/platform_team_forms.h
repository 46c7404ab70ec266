// The two forms of the platform team screen, apart from their widgets: a new team member (name,
// user ID, optional e-mail and phone, platform role, and a password or a PIN) and a new custom
// platform role (code, name, description). Each holds its fields and answers its result only
// when every rule passes; a failing rule leaves its message under its field.
#pragma once

#include "data/remote/v1/platform_team/platform_team_api.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

struct PlatformTeamMemberFormResult {
    QString name;
    QString userId;
    QString role;
    QString email;
    QString phone; // empty, or the dial code followed by the national number
    std::optional<QString> password;
    std::optional<QString> pin;

    // The body of a member's creation: "name", "userId", "role", then "email", "phoneNo",
    // "password" and "pinCode" only when present and not empty.
    boost::json::object toPayload() const;
};

struct PlatformTeamRoleFormResult {
    QString code; // upper-cased
    QString name;
    QString description;
};

namespace platform_team_rules {

// The roles a member may be given: the active ones other than the system administrator's, in
// the order the back end sent them.
QList<PlatformTeamRole> assignableRoles(const QList<PlatformTeamRole>& roles);
// A member's status as a label: "Active", "Inactive", or the value itself.
QString statusLabel(const QString& status);
// The name of the first role with that code; the code itself when none has it.
QString roleLabel(const QList<PlatformTeamRole>& roles, const QString& code);

// Each answers the message to show, or an empty text when the value passes.
QString userIdProblem(const QString& typed);
QString pinProblem(const QString& typed);
QString passwordProblem(const QString& typed);

} // namespace platform_team_rules

class PlatformTeamMemberForm {
public:
    explicit PlatformTeamMemberForm(QList<PlatformTeamRole> roles);
    ~PlatformTeamMemberForm();

    fw::FormField name;
    fw::FormField userId;
    fw::FormField email;
    fw::FormField phone; // the national number; the dial code is shown before it
    fw::FormField role;  // a choice of the assignable roles
    fw::FormField password;
    fw::FormField pin;
    fw::FormGroup group;
    fw::Rx<bool> usePassword{true};

    const QList<PlatformTeamRole>& assignable() const { return m_assignable; }
    // The result when every rule passes; otherwise nothing, with the messages shown (a toast
    // where the rule has no field).
    std::optional<PlatformTeamMemberFormResult> submit();
    // Forgets the typed secrets.
    void wipe();

private:
    QList<PlatformTeamRole> m_assignable;
};

class PlatformTeamRoleForm {
public:
    PlatformTeamRoleForm();

    fw::FormField code;
    fw::FormField name;
    fw::FormField description;
    fw::FormGroup group;

    std::optional<PlatformTeamRoleFormResult> submit();
};
