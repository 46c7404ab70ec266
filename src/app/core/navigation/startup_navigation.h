// Where the program goes at a few turning points: after the splash screen, into business
// onboarding, after a business was saved in onboarding and after the access rights of roles
// changed. (Keeping platform-team accounts out of the mobile app: platform_team_mobile_login_guard.h.)
#pragma once

#include <QtCore/QString>

#include <any>

#include <qcoro/qcorotask.h>

class QWidget;
struct Business;

// What a business dashboard's controller implements (the large-screen dashboard, the mobile
// administrator's dashboard, a role dashboard's shell) so that it is reloaded after onboarding and
// after an access change. It is found on the route stack through this interface (see
// RouteScreenRefresh::topmost), so it must be a fw::Service registered by its route or app-wide.
class BusinessDashboardScreen {
public:
    virtual ~BusinessDashboardScreen() = default;
    // Reloads the business and the dashboard's data after a business was created or saved.
    virtual QCoro::Task<void> reloadAfterBusinessOnboarding() = 0;
    // Reloads the menus (and header) after the dashboard access or task rights of roles changed.
    virtual QCoro::Task<void> reloadAfterAccessChange() = 0;
};

// The phone's business dashboard: reloaded after onboarding when no large-screen dashboard is
// open. Found on the route stack like BusinessDashboardScreen.
class MobileBusinessDashboardScreen {
public:
    virtual ~MobileBusinessDashboardScreen() = default;
    // Reloads the business's name, address and flags and the dashboard's data.
    virtual QCoro::Task<void> reloadAfterBusinessOnboarding() = 0;
};

// The frame of a phone role dashboard (its header and drawer menus): reloaded after an access
// change when no business dashboard is open. Found on the route stack like BusinessDashboardScreen.
class RoleDashboardFrame {
public:
    virtual ~RoleDashboardFrame() = default;
    // Reads the business header again, then rebuilds the drawer's menus.
    virtual QCoro::Task<void> reloadMenusAndHeader() = 0;
};

class PostSplashNavigation {
public:
    // Business (staff) mode or customer mode, from the environment switch of the layout in use.
    static bool isBusinessMode(QWidget* context = nullptr);
    // The sign-in screen as the only route; completes when that navigation completes.
    static QCoro::Task<std::any> navigateBusinessUnauthenticated(QWidget* context = nullptr);
    // The customer home as the only route; completes when that navigation completes.
    static QCoro::Task<std::any> navigateCustomerFlow(QWidget* context = nullptr);
};

class BusinessOnboardingRoutes {
public:
    // The onboarding screen for the build and the signed-in role.
    static QString forPlatform();
};

class PostBusinessOnboardingNavigation {
public:
    // Reloads the open business dashboard after onboarding (the large-screen one, else the
    // phone's); nothing when none is open.
    static QCoro::Task<void> refreshDashboardIfPresent();
    // Reloads the open dashboard's menus (a business dashboard, else a phone role dashboard's
    // frame), or resolves the sidebar's menus when none is open.
    static QCoro::Task<void> refreshAfterAccessChange();
    // After a role's menus or task rights were saved: back to a dashboard, then reload it, under
    // the loader. A failure is passed on after the loader is hidden.
    static QCoro::Task<void> completeAfterAccessChange(QWidget* context = nullptr);
    // After a business was created (`created`) or saved in onboarding: brings the stored default
    // profile up to date, goes back (or to `postSaveNavigationRoute`, or to the dashboard) and
    // reloads the dashboard, under the loader. A failure is passed on after the loader is hidden.
    static QCoro::Task<void> completeAfterSave(Business business, QWidget* context, bool created,
                                               QString postSaveNavigationRoute = {});
};
