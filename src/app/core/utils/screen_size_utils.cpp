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

namespace {

// The three columns every dialog rule picks from.
enum class ScreenSizeClass { largeDesktop, largeOther, small };

ScreenSizeClass screenSizeClass()
{
    if (!ScreenSizeUtils::isDesktopWebLikeMode())
        return ScreenSizeClass::small;
    return ScreenSizeUtils::isWebDesktop() ? ScreenSizeClass::largeDesktop : ScreenSizeClass::largeOther;
}

double screenSizeShare(double largeDesktop, double largeOther, double small)
{
    switch (screenSizeClass()) {
    case ScreenSizeClass::largeDesktop: return largeDesktop;
    case ScreenSizeClass::largeOther: return largeOther;
    case ScreenSizeClass::small: break;
    }
    return small;
}

} // namespace

Qt::Alignment ScreenSizeUtils::getDialogAlignment(bool center)
{
    if (screenSizeClass() == ScreenSizeClass::largeDesktop)
        return center ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignBottom | Qt::AlignRight);
    return Qt::AlignBottom | Qt::AlignHCenter;
}

double ScreenSizeUtils::getDialogWidthFactor()
{
    return screenSizeShare(0.35, 0.92, 1.0);
}

double ScreenSizeUtils::getDialogWidthFactorForSidePopup()
{
    return screenSizeShare(0.3, 0.92, 1.0);
}

double ScreenSizeUtils::getPlacePickerHeightFactor()
{
    return screenSizeShare(0.4, 1.0, 0.88);
}

double ScreenSizeUtils::getPlacePickerWidthFactor()
{
    return screenSizeShare(0.6, 1.0, 1.0);
}

double ScreenSizeUtils::widthRatio(const QWidget* context)
{
    if (!context)
        return 0;
    return context->window()->width() * 0.15;
}
