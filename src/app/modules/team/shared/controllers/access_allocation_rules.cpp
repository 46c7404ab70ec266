/*
 * Works out role lists by value: callers pass a list in and get a changed copy back, and the code
 * keeps no state beyond constant tables. toggledAllocation hands over to toggledRole after
 * spelling out "ALL_ROLES", and both it and offeredRoles draw on assignableRoles.
 */
#include "app/modules/team/shared/controllers/access_allocation_rules.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

#include <algorithm>

namespace access_rules {

namespace {
const QString kAllRoles = QStringLiteral("ALL_ROLES");
const QString kSuperAdmin = QStringLiteral("SUPER_ADMIN");
} // namespace

const QStringList& assignableRoles()
{
    static const QStringList roles = {"SUPER_ADMIN",       "ADMIN",           "STORE_MANAGER",  "CASHIER", "ORDER_TAKER",
                                      "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"};
    return roles;
}

QStringList offeredRoles(const QStringList& seen)
{
    QStringList roles;
    for (const QString& r : seen + assignableRoles())
        if (!r.isEmpty() && !roles.contains(r))
            roles << r;
    // The != test lets "SUPER_ADMIN" win when exactly one side is it; otherwise character order
    // decides.
    std::stable_sort(roles.begin(), roles.end(), [](const QString& a, const QString& b) {
        if ((a == kSuperAdmin) != (b == kSuperAdmin))
            return a == kSuperAdmin;
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return roles;
}

QStringList toggledRole(QStringList roles, const QString& role)
{
    if (!roles.removeOne(role))
        roles << role;
    return roles;
}

QStringList toggledAllocation(const QStringList& allocation, const QString& role)
{
    QStringList roles = allocation;
    if (roles.contains(kAllRoles)) {
        // For "CASHIER", ["ALL_ROLES"] becomes the eight codes here and then loses "CASHIER"
        // below.
        roles = assignableRoles();
        // Codes beyond the eight that the list already named keep their place after them.
        for (const QString& r : allocation)
            if (r != kAllRoles && !roles.contains(r))
                roles << r;
    }
    return toggledRole(std::move(roles), role);
}

bool mayEditAccess(const QString& signedInRole)
{
    static const QStringList editors = {"SUPER_ADMIN", "ADMIN", "OWNER", "SYSTEM_ADMIN"};
    // Spaces around the role are ignored but case is not: "admin" is refused, and so is an empty
    // role.
    return editors.contains(signedInRole.trimmed());
}

} // namespace access_rules
