// Where the program goes when the splash has no signed-in user to route: the sign-in screen in
// business (staff) mode, the storefront otherwise. Also the route of the business onboarding for
// the build and role. Each opener replaces the whole route stack and returns once the route
// change has been made (it does not wait for the opened screen to close).
#pragma once

#include <QtCore/QString>

class PostSplashNavigation {
public:
    // The large-screen layout reads "webBusinessMode", the small one "mobileBusinessMode"; the
    // start-up settings turn both on.
    static bool isBusinessMode();
    // The large-screen layout: the large-screen build, or the desktop build with its web-like
    // layout switch on.
    static bool isLargeLayout();
    static void navigateBusinessUnauthenticated();
    static void navigateCustomerFlow();
};

class BusinessOnboardingRoutes {
public:
    // The system administrator's onboarding on large screens, else the business onboarding of
    // the layout.
    static QString forPlatform(const QString& role);
};
