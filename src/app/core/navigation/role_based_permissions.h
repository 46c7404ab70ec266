// Role and task permission checks. Every guarded action asks here whether the signed-in user may
// use a menu or perform a task; the checks only answer, showing a refusal is the caller's part.
//
// Nothing is cached: each call reads the signed-in user from the session and walks the synced
// configuration's access template with the business's own access map laid over it. Menus and
// tasks are read in map order and the first match decides. Missing or mistyped pieces count as
// empty and end in a refusal, except for the roles that pass everything:
//   "SYSTEM_ADMIN" (exact text)  every task, menu and create/update/delete check, every console menu
//   "SUPER_ADMIN"  (exact text)  every menu check (not the task checks)
//   "ALL_ROLES" in an allocation opens the menu to every role, also to nobody signed in.
#pragma once

#include "app/base/json/json_fwd.h"
#include "framework/routes.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <optional>

struct Business;

class RoleBasedPermissions {
public:
    static inline const QString kSystemAdmin = QStringLiteral("SYSTEM_ADMIN");
    static inline const QString kSuperAdmin = QStringLiteral("SUPER_ADMIN");
    static inline const QString kAllRoles = QStringLiteral("ALL_ROLES");

    // May the signed-in user perform the task (for example "CUSTOMERS_CREATE") in the business.
    static bool hasTaskPermission(const QString& taskId, const Business& business);
    // The task's configured refusal text; none when no task has that id or its text is empty.
    // Always the template's text, never the business's.
    static std::optional<QString> getTaskErrorMessage(const QString& taskId, const Business& business);
    // The template's features, in order, each task's "permissionsByRoles" being the roles that
    // hold for this business: the business's list for that task id when it names one (even an
    // empty one), else the template's own. Tasks only the business names do not exist.
    static jsonio::Array getFeatureTasksPermissionMap(const Business& business);

    // May the signed-in user use the menu (a top-level menu or one of its items): allocated to
    // the role.
    static bool hasMenuAllocation(const QString& menuId, const Business& business);

    // The create, update and delete rights of a menu, each through the task that stands for it;
    // keys "create", "update" and "delete".
    static std::map<QString, bool> getPermissionMap(const QString& menuId, const Business& business);
    static bool canCreate(const QString& menuId, const Business& business);
    static bool canUpdate(const QString& menuId, const Business& business);
    static bool canDelete(const QString& menuId, const Business& business);

    // Whether the signed-in user may keep the saved addresses of their default profile: their own
    // as a person; a business's are kept by its owner and administrators only.
    static bool keepsProfileAddresses();
};

// The checks of the platform team's administration console.
class PlatformRolePermissions {
public:
    // The signed-in user's role, trimmed.
    static QString effectiveRole();
    static bool isSystemAdmin();
    static bool isPlatformTeam();
    // May the signed-in platform-team member open the console menu. The allocation is compared
    // exactly (case-sensitive); the built-in console menus apply when the configuration has none.
    static bool hasMenuAccess(const QString& menuId);
    // A task of the console's access block: always held by the system administrator; otherwise
    // when the task with that id, among the sections and items of the configuration in force,
    // lists the role. A task that is not found is not held.
    static bool hasTask(const QString& optionId);
    // hasTask, or the refusal toast (the task's own message, else the general one) and false.
    static bool allowTaskOrRefuse(const QString& optionId);
};

// Menu access as a menu is opened: checked when its entry is clicked and again when its route
// opens, so a menu taken away after the sidebar was built cannot be reached by either way.
class MenuAccess {
public:
    // True when the signed-in user may use the menu in the default business; otherwise shows the
    // "Operation not allowed" error toast and answers false.
    static bool allowOrRefuse(const QString& menuId);
};

// Route guard of a menu's screen: a refused user lands on the business dashboard instead (after
// the refusal toast). The route table attaches it, after the sign-in guard, to every route of
// Routes::menuGuardedRoutes().
class MenuAccessMiddleware {
public:
    explicit MenuAccessMiddleware(QString menuId) : menuId(std::move(menuId)) {}
    std::optional<fw::Redirect> operator()(const QString& route) const;

    const QString menuId;
};
