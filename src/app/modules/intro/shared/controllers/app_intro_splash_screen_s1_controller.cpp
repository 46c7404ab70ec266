#include "app/modules/intro/shared/controllers/app_intro_splash_screen_s1_controller.h"

#include "app/core/constants/routes.h"
#include "framework/navigator.h"

AppIntroSplashScreenS1Controller::AppIntroSplashScreenS1Controller(fw::Navigator* navigator) : m_navigator(navigator) {}

AppIntroSplashScreenS1Controller::~AppIntroSplashScreenS1Controller()
{
    m_timer.cancel();
}

void AppIntroSplashScreenS1Controller::onInit()
{
    fw::Navigator* navigator = m_navigator;
    if (!navigator)
        return;
    // The timer ends with the controller (onClose), so a splash that was closed early never
    // replaces whatever route is on top by then.
    m_timer = fw::Clock::instance().singleShot(
        kShowFor, nullptr, [navigator] { navigator->offNamed(Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2); });
}

void AppIntroSplashScreenS1Controller::onClose()
{
    m_timer.cancel();
}
