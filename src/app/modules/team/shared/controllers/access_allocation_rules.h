// The role-list rules shared by the permission screen and the menu allocation screens.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace access_rules {

// The eight roles of a business a task or menu can be given to, in the business role order.
const QStringList& assignableRoles();
// The roles offered for editing: `seen` (codes found in stored task lists) with the eight
// assignable ones, "SUPER_ADMIN" first and the rest in plain character order.
QStringList offeredRoles(const QStringList& seen);
// Removes `role` when present, else appends it.
QStringList toggledRole(QStringList roles, const QString& role);
// A menu allocation holding "ALL_ROLES" becomes the eight assignable roles before the change, so
// restricting one role leaves the other seven instead of a list that still opens to everyone.
QStringList toggledAllocation(const QStringList& allocation, const QString& role);
// Owner and admin may change who may do what.
bool mayEditAccess(const QString& signedInRole);

} // namespace access_rules
