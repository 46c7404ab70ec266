/*
 * Combines the platform flags with two layout switches in steps, each rule narrowing the one
 * before: sheets float only where isWebDesktop holds, and that in turn needs isDesktopWebLikeMode.
 */
#include "app/core/utils/screen_size_utils.h"

#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"

#include <QtWidgets/QWidget>

bool ScreenSizeUtils::isDesktopWebLikeMode()
{
    return AppPlateform::isWebOrDesktopPlateform || (AppPlateform::isDesktopPlateform && AppSettings::forceDesktopWebLikeUi);
}

bool ScreenSizeUtils::isWebDesktop()
{
    return isDesktopWebLikeMode() && (AppPlateform::isDesktopPlateform || !AppSettings::useWebViewportResponsiveLayout);
}

bool ScreenSizeUtils::opensFloatingSheets()
{
    return !AppPlateform::isMobilePlateform && isWebDesktop();
}
