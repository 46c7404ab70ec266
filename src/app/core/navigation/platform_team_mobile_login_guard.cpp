/*
 * Turns platform-team roles away on mobile builds. handleIfBlocked() tests the role with
 * shouldBlock(), tells the user why in a dialog or, failing that, a toast, and then ends the
 * session through a widget of the current view. Its result is true for every blocked role, even
 * when no widget was found for the logout, and false means nothing was shown or cleared.
 */
#include "app/core/navigation/platform_team_mobile_login_guard.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/services/status_notices.h"
#include "app/core/session/session.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <QtCore/QPointer>

namespace {

bool isSystemAdministrator(const QString& role)
{
    // Only picks the wording, not whether to block: " system_admin " gets the administrator texts,
    // any other role the general ones.
    return role.trimmed().toUpper() == QLatin1String("SYSTEM_ADMIN");
}

// The top route's view of the root navigator: the context a service uses when none was given.
QWidget* navigatorContext()
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return nullptr;
    const auto top = navigator->top();
    return top ? navigator->widget(top->id) : nullptr;
}

} // namespace

bool PlatformTeamMobileLoginGuard::shouldBlock(const QString& role)
{
    return AppPlateform::isMobilePlateform && AppRoles::isPlatformTeamRole(role);
}

QString PlatformTeamMobileLoginGuard::titleFor(const QString& role)
{
    return isSystemAdministrator(role) ? TranslationKeys::textSystemAdminMobileLoginBlockedTitle()
                                       : TranslationKeys::textPlatformTeamMobileLoginBlockedTitle();
}

QString PlatformTeamMobileLoginGuard::bodyFor(const QString& role)
{
    return isSystemAdministrator(role) ? TranslationKeys::textSystemAdminMobileLoginBlockedBody()
                                       : TranslationKeys::textPlatformTeamMobileLoginBlockedBody();
}

QCoro::Task<bool> PlatformTeamMobileLoginGuard::handleIfBlocked(QWidget* context, QString role)
{
    if (!shouldBlock(role))
        co_return false;
    // Guarded because the widget may be destroyed while the coroutine is suspended on the dialog;
    // the pointer then reads null instead of dangling.
    QPointer<QWidget> target = context ? context : navigatorContext();
    StatusNotices* notices = status_services::notices();
    if (!target || !fw::Navigator::root() || !notices) {
        // No view to hold the dialog: the notice goes to a toast.
        fw::toastError(bodyFor(role));
        target = navigatorContext();
        if (!target)
            co_return true;
    } else {
        const fw::DialogHandle notice = notices->showPlatformTeamMobileBlock(titleFor(role), bodyFor(role));
        const fw::RouteResult closed = notice.result();
        // The session stays intact until the dialog closes; the toast path does not wait.
        co_await closed;
    }
    if (target) {
        QWidget* signOutContext = target.data();
        co_await Session::clearAllSessionAndLogout(signOutContext);
    }
    co_return true;
}
