// The platform team screen: the platform's roles and its own staff, the default roles seeded,
// custom roles and members created, and a member's role changed. Reading needs the console task
// "SA_TEAM_VIEW"; every write is offered to, and done for, the system administrator alone.
#pragma once

#include "app/modules/web/admin/platform_team/controllers/platform_team_forms.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

// A member record as the screen reads it.
struct PlatformTeamMember {
    QString id;
    QString name;
    QString role;
    QString userId;
    QString email;
    QString status;

    static PlatformTeamMember fromMap(const boost::json::object& map);
    bool operator==(const PlatformTeamMember&) const = default;
};

// The screen's three forms, opened where a person answers them.
class PlatformTeamDialogs {
public:
    virtual ~PlatformTeamDialogs() = default;
    // The new member's details, or nothing when the form was closed.
    virtual QCoro::Task<std::optional<PlatformTeamMemberFormResult>> memberForm(QList<PlatformTeamRole> roles) = 0;
    virtual QCoro::Task<std::optional<PlatformTeamRoleFormResult>> roleForm() = 0;
    // The role chosen for the member among `assignable` (`current` chosen at first when it is
    // among them, else none), or nothing when the dialog was closed or nothing was chosen.
    virtual QCoro::Task<std::optional<QString>> chooseRole(QString memberName, QList<PlatformTeamRole> assignable,
                                                           QString current) = 0;
};

class SaPlatformTeamController : public fw::Controller {
public:
    explicit SaPlatformTeamController(std::shared_ptr<PlatformTeamDialogs> dialogs);

    fw::Rx<QList<PlatformTeamRole>> roles;
    fw::Rx<QList<PlatformTeamMember>> members;
    fw::Rx<bool> loading{true};
    fw::Rx<bool> busy{false};

    static bool isSystemAdmin();
    QString statusLabel(const QString& status) const;
    QString roleLabel(const QString& code) const;
    // Whether the member's row offers "Change role".
    bool offersRoleChange(const PlatformTeamMember& member) const;

    QCoro::Task<void> bootstrap();
    QCoro::Task<void> updateMemberRole(QString memberId, QString role);
    // The role change dialog for one member, then the change when another role was chosen.
    QCoro::Task<void> changeRoleOf(PlatformTeamMember member);
    QCoro::Task<void> showCreateMemberDialog();
    QCoro::Task<void> showCreateRoleDialog();
    QCoro::Task<void> seedDefaults();

protected:
    void onReady() override;

private:
    QCoro::Task<void> loadRoles();
    QCoro::Task<void> loadMembers();

    std::shared_ptr<PlatformTeamDialogs> m_dialogs;
};
