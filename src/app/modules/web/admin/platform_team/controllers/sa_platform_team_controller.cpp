/*
 * Loads the roles and members of the platform team screen and carries out a system administrator's
 * changes to them. Each change goes through the write helper, which sends it, reports the outcome
 * and, on success, fetches the affected list again, so the screen shows what the back end holds
 * and not a local edit. The two creations first pass through createFromForm, which waits for the
 * dialog's answer. Fetched lists replace the reactive values roles and members whole.
 */
#include "app/modules/web/admin/platform_team/controllers/sa_platform_team_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

namespace sa_platform_team {

// The task that bootstrap requires before it fetches either list.
const QString kViewTask = QStringLiteral("SA_TEAM_VIEW");

// One write to the back end: `busy` (when given) is up while it runs, a failure is told, a
// success is told and the list it changed is read again through `reload`. `send` starts the
// request once the screen shows busy.
template <typename Send, typename Reload>
QCoro::Task<void> write(fw::LifeToken life, fw::Rx<bool>* busy, Send send, QString done, Reload reload)
{
    if (busy)
        busy->set(true);
    auto sending = send();
    const auto reply = co_await fw::guarded(life, std::move(sending));
    // Lowered before the outcome is looked at, so a failed write does not leave the screen busy.
    // The reload below therefore runs with the flag already down.
    if (busy)
        busy->set(false);
    // A failed write ends here without a reload, leaving the shown list as it was.
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(done);
    auto reloading = reload();
    co_await fw::guarded(life, std::move(reloading));
}

// A creation form asked for, then the write `send` makes of its answer; a closed form sends
// nothing.
template <typename Result, typename Send, typename Reload>
QCoro::Task<void> createFromForm(fw::LifeToken life, fw::Rx<bool>& busy, QCoro::Task<std::optional<Result>> asking, Send send,
                                 QString done, Reload reload)
{
    const std::optional<Result> result = co_await fw::guarded(life, std::move(asking));
    if (!result)
        co_return;
    // The flag is handed over only now, so it is not raised while the form is open. The lambda
    // keeps its own copy of the answer, because write takes a send without arguments.
    auto writing = write(
        life, &busy, [send, answer = *result] { return send(answer); }, std::move(done), std::move(reload));
    co_await fw::guarded(life, std::move(writing));
}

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

// The dialogs object is used later without a null check, so callers must pass a real one.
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
    // The role is trimmed for this test, so a stored "SYSTEM_ADMIN " with a stray space still
    // counts as the system administrator's and gets no role change.
    return isSystemAdmin() && member.role.trimmed() != QLatin1String("SYSTEM_ADMIN");
}

QCoro::Task<void> SaPlatformTeamController::bootstrap()
{
    loading.set(true);
    ensureSystemAdminSidebarMenus();
    systemAdminSidebarController()->selectedMenuId.set(QStringLiteral("SA_PLATFORM_TEAM"));
    // Checked before any request is made. A refusal must lower loading itself, since the end of
    // the function is not reached.
    if (!PlatformRolePermissions::allowTaskOrRefuse(sa_platform_team::kViewTask)) {
        loading.set(false);
        co_return;
    }
    // Both lists are asked for at once; the screen waits for the two.
    auto rolesLoading = loadRoles();
    // QCoro tasks start when called, so this request is under way before the first await. Awaiting
    // loadRoles before making this call would run the two one after the other.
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
    // Built aside and set once, so watchers of members do not see a half-filled list.
    QList<PlatformTeamMember> list;
    for (const boost::json::object& record : *reply.data())
        list.append(PlatformTeamMember::fromMap(record));
    members.set(std::move(list));
}

QCoro::Task<void> SaPlatformTeamController::updateMemberRole(QString memberId, QString role)
{
    // Tested here as well as in changeRoleOf, so a direct call obeys the same rule.
    if (!isSystemAdmin())
        co_return;
    auto updating = sa_platform_team::write(
        lifeToken(), &busy, [memberId, role] { return PlatformTeamApi::updateMemberRole(memberId, role); },
        QStringLiteral("Role updated"), [this] { return loadMembers(); });
    co_await fw::guarded(lifeToken(), std::move(updating));
}

// The member is taken by value, so its id and role stay valid while the dialog is open, even if
// the list is replaced meanwhile.
QCoro::Task<void> SaPlatformTeamController::changeRoleOf(PlatformTeamMember member)
{
    const QList<PlatformTeamRole> assignable = platform_team_rules::assignableRoles(roles.value());
    // An empty id could not address the update, and an empty role list would leave the dialog with
    // nothing to offer.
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
    // Tests the whole list, not the assignable part. If only SYSTEM_ADMIN is present the dialog is
    // still asked for, and PlatformTeamMemberForm::submit is where that case is refused.
    if (roles.value().isEmpty()) {
        fw::toastError(QStringLiteral("Seed default roles first."));
        co_return;
    }
    auto creating = sa_platform_team::createFromForm(
        lifeToken(), busy, m_dialogs->memberForm(roles.value()),
        [](const PlatformTeamMemberFormResult& member) { return PlatformTeamApi::createMember(member.toPayload()); },
        QStringLiteral("Team member created"), [this] { return loadMembers(); });
    co_await fw::guarded(lifeToken(), std::move(creating));
}

QCoro::Task<void> SaPlatformTeamController::showCreateRoleDialog()
{
    if (!isSystemAdmin())
        co_return;
    auto creating = sa_platform_team::createFromForm(
        lifeToken(), busy, m_dialogs->roleForm(),
        [](const PlatformTeamRoleFormResult& role) {
            // The description goes before the name here, unlike in the form's result. Both are
            // QString, so the compiler would not notice a swap.
            return PlatformTeamApi::createRole(role.code, role.description, role.name);
        },
        QStringLiteral("Role created"), [this] { return loadRoles(); });
    co_await fw::guarded(lifeToken(), std::move(creating));
}

QCoro::Task<void> SaPlatformTeamController::seedDefaults()
{
    if (!isSystemAdmin())
        co_return;
    // With a null flag, busy stays untouched during seeding. The reload fills roles, which
    // showCreateMemberDialog needs before it opens its form.
    auto seeding = sa_platform_team::write(
        lifeToken(), nullptr, [] { return PlatformTeamApi::seedDefaultRoles(); }, QStringLiteral("Default platform roles ready"),
        [this] { return loadRoles(); });
    co_await fw::guarded(lifeToken(), std::move(seeding));
}
