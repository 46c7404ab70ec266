/*
 * Backs the screen of one team member, whose record comes in the arguments and sits in an
 * observable value. The label methods turn its codes into text, and the actions open the edit
 * form, delete the member or go to related screens. A finished edit or delete closes this screen
 * with {"result": true}, so the opener can tell that something changed.
 */
#include "app/modules/team/mobile/controllers/detail_team_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/modules/team/shared/controllers/manage_team_controller.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

// Without a "user" argument the member is User::empty(), so the labels still have a record to
// read.
DetailTeamController::DetailTeamController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator,
                                           std::any arguments)
    : RoleManagementBaseController(std::move(dialogs)),
      member(fw::argValue<User>(arguments, QStringLiteral("user")).value_or(User::empty())),
      m_navigator(navigator)
{}

QString DetailTeamController::shiftLabel() const
{
    // The first choice with the member's shift code gives the label; a code that matches none
    // gives an empty string.
    for (const auto& c : role_management::shiftChoices())
        if (c.id == member.value().shiftCode)
            return c.label;
    return QString();
}

QString DetailTeamController::roleLabel() const
{
    const QString label = role_management::roleDescriptionForCode(member.value().role);
    return label.isEmpty() ? member.value().role : label;
}

QString DetailTeamController::reportTitle() const
{
    // The codes are compared exactly, case included. The view reads an empty title as no report
    // and leaves the card out.
    const QString role = member.value().role;
    if (role == QLatin1String("ORDER_TAKER"))
        return QStringLiteral("Sales History");
    if (role == QLatin1String("ORDER_PREPARATION"))
        return QStringLiteral("Preparing Report");
    if (role == QLatin1String("ORDER_PACKAGING"))
        return QStringLiteral("Packaging Report");
    if (role == QLatin1String("DELIVERY_PERSON"))
        return QStringLiteral("Rider Report");
    return QString();
}

QCoro::Task<void> DetailTeamController::updateUser()
{
    // The edit form is opened with the full record fetched here, not with the one this screen was
    // given.
    auto full = fetchFullRoleUser(member.value());
    const User record = co_await std::move(full);
    if (!m_navigator)
        co_return;
    auto opened = m_navigator->toNamed(Routes::CREATE_UPDATE_TEAM,
                                       fw::ArgMap{{QStringLiteral("isCreate"), false}, {QStringLiteral("user"), record}});
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    // A saved edit closes this screen too, passing the same result on. Leaving the form without
    // saving keeps this screen open.
    if (teamScreenSaved(result))
        m_navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
}

QCoro::Task<void> DetailTeamController::deleteUser()
{
    auto deleting = deleteRoleUser(member.value());
    // The navigator is used only when deleteRoleUser yields true; otherwise the screen stays as it
    // is.
    if (co_await std::move(deleting) && m_navigator)
        m_navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
}

void DetailTeamController::navigateToPermission()
{
    const Business* business = session_view::defaultBusiness();
    fw::ArgMap args{{QStringLiteral("role"), member.value().role}};
    // Without a default business the key is left out altogether. When there is one, the map holds
    // a copy of it, not the session's pointer.
    if (business)
        args[QStringLiteral("business")] = *business;
    fw::spawn(NavHandlingUtils::goToMenusPermission(args), QStringLiteral("team.detail.permission"));
}

void DetailTeamController::navigateToActivityAllocation()
{
    const Business* business = session_view::defaultBusiness();
    fw::ArgMap args;
    if (business)
        args[QStringLiteral("business")] = *business;
    fw::spawn(NavHandlingUtils::goToActivityAllocations(args), QStringLiteral("team.detail.allocation"));
}

void DetailTeamController::viewSalesHistory()
{
    // Serves every role's report card, not just sales: for DELIVERY_PERSON the same call sits
    // behind "Rider Report".
    viewRoleReportOf(member.value());
}
