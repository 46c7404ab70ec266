// The sheet in which a manager sets a new password and/or PIN for a member, over the kit's sheet
// and form. Its fields are made with each opening, so they always open empty; what was typed goes
// when it closes, whichever way.
#pragma once

#include "app/models/user.h"

#include <memory>

#include <qcoro/qcorotask.h>

class RoleManagementBaseController;

// Completes with true after a successful reset, false when the sheet was closed without one.
QCoro::Task<bool> openRoleResetCredentialsSheet(std::shared_ptr<RoleManagementBaseController> controller, User member);
