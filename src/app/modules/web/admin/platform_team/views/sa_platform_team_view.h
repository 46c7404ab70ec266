// The platform team page (its roles and members side by side) and the sheets its controller
// opens: a new member, a new role, and the role change of one member.
#pragma once

#include "app/modules/web/admin/platform_team/controllers/sa_platform_team_controller.h"
#include "framework/page_fwd.h"

QWidget* saPlatformTeamPage(const fw::RouteContext& ctx);

class PlatformTeamSheets : public PlatformTeamDialogs {
public:
    QCoro::Task<std::optional<PlatformTeamMemberFormResult>> memberForm(QList<PlatformTeamRole> roles) override;
    QCoro::Task<std::optional<PlatformTeamRoleFormResult>> roleForm() override;
    QCoro::Task<std::optional<QString>> chooseRole(QString memberName, QList<PlatformTeamRole> assignable,
                                                   QString current) override;
};
