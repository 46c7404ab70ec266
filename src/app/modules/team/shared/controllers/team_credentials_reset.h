// The dialog in which a manager sets a member's new password and/or PIN, behind a small interface
// so the team controllers include no widgets and a test answers for the person. The program's own
// is the reset dialog (shared/widgets/team_widgets.h), registered by the team feature and handed
// to the controllers by their bindings; a screen given none offers no reset.
#pragma once

#include "app/models/user.h"

#include <memory>

#include <qcoro/qcorotask.h>

class RoleManagementBaseController;

class TeamCredentialsReset {
public:
    virtual ~TeamCredentialsReset() = default;
    // Asks for the new secrets and sends them through `controller`; true after a successful reset,
    // false when it was closed without one.
    virtual QCoro::Task<bool> reset(std::shared_ptr<RoleManagementBaseController> controller, User member) = 0;
};
