/*
 * Turns the shell kind recorded for a page into the shell to show at the moment of asking, and
 * converts kinds to and from their slot names. resolveWebShell sends each requested kind to a rule
 * that may read the large-screen flag, the signed-in user or the business session. Only the name
 * table is kept between calls, so a changed user or session counts at the next one.
 */
#include "app/shell/frame/system_admin_web_shell.h"

#include "app/core/constants/app_enums.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<WebShellKind, QLatin1String>, 6>& webShellSlotNames()
{
    // Both conversions search this one table, so a new kind needs a row here and a larger array
    // size. none has no row: it becomes the empty name, and a name that matches no row becomes
    // none.
    static const std::array<std::pair<WebShellKind, QLatin1String>, 6> names{{
        {WebShellKind::business, QLatin1String("webShell.business")},
        {WebShellKind::console, QLatin1String("webShell.console")},
        {WebShellKind::roleAware, QLatin1String("webShell.roleAware")},
        {WebShellKind::businessWhenProfile, QLatin1String("webShell.businessWhenProfile")},
        {WebShellKind::businessUnlessRoleShell, QLatin1String("webShell.businessUnlessRoleShell")},
        {WebShellKind::businessOnLargeScreens, QLatin1String("webShell.businessOnLargeScreens")},
    }};
    return names;
}

} // namespace

QString webShellSlotName(WebShellKind kind)
{
    for (const auto& [known, name] : webShellSlotNames())
        if (known == kind)
            return name;
    return {};
}

WebShellKind webShellKindFromSlotName(const QString& name)
{
    for (const auto& [kind, known] : webShellSlotNames())
        if (name == known)
            return kind;
    return WebShellKind::none;
}

WebShellKind wrapSystemAdminPage()
{
    return AppPlateform::isWebOrDesktopPlateform ? WebShellKind::console : WebShellKind::none;
}

WebShellKind wrapRoleAwareWebShell()
{
    // The flag is tested first, so on a phone a platform-team user gets business, not the none
    // that wrapSystemAdminPage would give.
    if (AppPlateform::isWebOrDesktopPlateform && PlatformRolePermissions::isPlatformTeam())
        return wrapSystemAdminPage();
    return WebShellKind::business;
}

bool usesRoleDashboardShell(const QString& role)
{
    return AppEnums::staffDashboardRoles().contains(role) || AppEnums::ownerDashboardRoles().contains(role);
}

bool signedInWithBusinessProfile()
{
    return !Session::getLoggedInUser().id.isEmpty() && SharedPrefQuery::getDefaultState() == SharedPrefQuery::kBusiness
        && !BusinessContext::getDefaultBusiness().id.isEmpty();
}

WebShellKind resolveWebShell(WebShellKind requested)
{
    switch (requested) {
    case WebShellKind::none: return WebShellKind::none;
    case WebShellKind::business: return WebShellKind::business;
    case WebShellKind::console: return wrapSystemAdminPage();
    case WebShellKind::roleAware: return wrapRoleAwareWebShell();
    case WebShellKind::businessWhenProfile: return signedInWithBusinessProfile() ? WebShellKind::business : WebShellKind::none;
    case WebShellKind::businessUnlessRoleShell:
        // Only a phone leaves here: a staff dashboard role gets none there even with a business
        // profile, while on a large screen the same role goes on to the profile test below.
        if (!AppPlateform::isWebOrDesktopPlateform && usesRoleDashboardShell(Session::getLoggedInUser().role))
            return WebShellKind::none;
        return signedInWithBusinessProfile() ? WebShellKind::business : WebShellKind::none;
    case WebShellKind::businessOnLargeScreens:
        if (!AppPlateform::isWebOrDesktopPlateform)
            return WebShellKind::none;
        return signedInWithBusinessProfile() ? WebShellKind::business : WebShellKind::none;
    }
    // Reached only by a value outside the enumerators, since each enumerator returns above.
    return WebShellKind::none;
}
