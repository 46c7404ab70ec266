#include "app/modules/web/admin/platform_team/controllers/sa_platform_team_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

namespace sa_platform_team {

const QString kViewTask = QStringLiteral("SA_TEAM_VIEW");

} // namespace sa_platform_team

PlatformTeamMember PlatformTeamMember::fromMap(const boost::json::object& map)
{
    PlatformTeamMember m;
    m.id = jsonio::readAnyAsText(jsonio::find(map, "id"));
    m.name = jsonio::readAnyAsText(jsonio::find(map, "name"));
    m.role = jsonio::readAnyAsText(jsonio::find(map, "role"));
    m.userId = jsonio::readAnyAsText(jsonio::find(map, "userId"));
    m.email = jsonio::readAnyAsText(jsonio::find(map, "email"));
    m.status = jsonio::readAnyAsText(jsonio::find(map, "status"));
    return m;
}

SaPlatformTeamController::SaPlatformTeamController(std::shared_ptr<PlatformTeamDialogs> dialogs)
    : m_dialogs(std::move(dialogs))
{
}

void SaPlatformTeamController::onReady()
{
    fw::spawn(bootstrap(), QStringLiteral("platformTeam.bootstrap"));
}

bool SaPlatformTeamController::isSystemAdmin()
{
    return PlatformRolePermissions::isSystemAdmin();
}

QString SaPlatformTeamController::statusLabel(const QString& status) const
{
    return platform_team_rules::statusLabel(status);
}

QString SaPlatformTeamController::roleLabel(const QString& code) const
{
    return platform_team_rules::roleLabel(roles.value(), code);
}

bool SaPlatformTeamController::offersRoleChange(const PlatformTeamMember& member) const
{
    return isSystemAdmin() && member.role.trimmed() != QLatin1String("SYSTEM_ADMIN");
}

QCoro::Task<void> SaPlatformTeamController::bootstrap()
{
    loading.set(true);
    ensureSystemAdminSidebarMenus();
    systemAdminSidebarController()->selectedMenuId.set(QStringLiteral("SA_PLATFORM_TEAM"));
    if (!PlatformRolePermissions::allowTaskOrRefuse(sa_platform_team::kViewTask)) {
        loading.set(false);
        co_return;
    }
    // Both lists are asked for at once; the screen waits for the two.
    auto rolesLoading = loadRoles();
    auto membersLoading = loadMembers();
    co_await fw::guarded(lifeToken(), std::move(rolesLoading));
    co_await fw::guarded(lifeToken(), std::move(membersLoading));
    loading.set(false);
}

// A failed fetch keeps the list as it was.
QCoro::Task<void> SaPlatformTeamController::loadRoles()
{
    auto fetching = PlatformTeamApi::listRoles();
    const auto reply = co_await fw::guarded(lifeToken(), std::move(fetching));
    if (reply.isSuccess())
        roles.set(*reply.data());
}

QCoro::Task<void> SaPlatformTeamController::loadMembers()
{
    auto fetching = PlatformTeamApi::listMembers();
    const auto reply = co_await fw::guarded(lifeToken(), std::move(fetching));
    if (!reply.isSuccess())
        co_return;
    QList<PlatformTeamMember> list;
    for (const boost::json::object& record : *reply.data())
        list.append(PlatformTeamMember::fromMap(record));
    members.set(std::move(list));
}

QCoro::Task<void> SaPlatformTeamController::updateMemberRole(QString memberId, QString role)
{
    if (!isSystemAdmin())
        co_return;
    busy.set(true);
    auto updating = PlatformTeamApi::updateMemberRole(memberId, role);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(updating));
    busy.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Role updated"));
    co_await fw::guarded(lifeToken(), loadMembers());
}

QCoro::Task<void> SaPlatformTeamController::changeRoleOf(PlatformTeamMember member)
{
    const QList<PlatformTeamRole> assignable = platform_team_rules::assignableRoles(roles.value());
    if (member.id.isEmpty() || assignable.isEmpty() || !offersRoleChange(member))
        co_return;
    auto asking = m_dialogs->chooseRole(member.name, assignable, member.role);
    const std::optional<QString> chosen = co_await fw::guarded(lifeToken(), std::move(asking));
    // The member's own role, or none chosen, sends nothing.
    if (!chosen || chosen->isEmpty() || *chosen == member.role)
        co_return;
    co_await fw::guarded(lifeToken(), updateMemberRole(member.id, *chosen));
}

QCoro::Task<void> SaPlatformTeamController::showCreateMemberDialog()
{
    if (!isSystemAdmin())
        co_return;
    if (roles.value().isEmpty()) {
        fw::toastError(QStringLiteral("Seed default roles first."));
        co_return;
    }
    auto asking = m_dialogs->memberForm(roles.value());
    const std::optional<PlatformTeamMemberFormResult> result = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!result)
        co_return;
    busy.set(true);
    auto creating = PlatformTeamApi::createMember(result->toPayload());
    const auto reply = co_await fw::guarded(lifeToken(), std::move(creating));
    busy.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Team member created"));
    co_await fw::guarded(lifeToken(), loadMembers());
}

QCoro::Task<void> SaPlatformTeamController::showCreateRoleDialog()
{
    if (!isSystemAdmin())
        co_return;
    auto asking = m_dialogs->roleForm();
    const std::optional<PlatformTeamRoleFormResult> result = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!result)
        co_return;
    busy.set(true);
    auto creating = PlatformTeamApi::createRole(result->code, result->description, result->name);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(creating));
    busy.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Role created"));
    co_await fw::guarded(lifeToken(), loadRoles());
}

QCoro::Task<void> SaPlatformTeamController::seedDefaults()
{
    if (!isSystemAdmin())
        co_return;
    auto seeding = PlatformTeamApi::seedDefaultRoles();
    const auto reply = co_await fw::guarded(lifeToken(), std::move(seeding));
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Default platform roles ready"));
    co_await fw::guarded(lifeToken(), loadRoles());
}
