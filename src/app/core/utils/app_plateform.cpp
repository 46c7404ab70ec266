#include "app/core/utils/app_plateform.h"

void AppPlateform::updateOnAppStart()
{
#if defined(Q_OS_ANDROID)
    isAndroidPlateform = true;
    isMobilePlateform = true;
    isPhonePlateform = true;
#elif defined(Q_OS_IOS)
    isIosPlateform = true;
    isMobilePlateform = true;
    isPhonePlateform = true;
#else
    isWebOrDesktopPlateform = true;
    isDesktopPlateform = true;
#if defined(Q_OS_WIN)
    isWindowsPlateform = true;
    canSelfUpdate = true;
#elif defined(Q_OS_MACOS)
    isMacPlateform = true;
#elif defined(Q_OS_LINUX)
    isLinuxPlateform = true;
#endif
#endif
}

void AppPlateform::choosePhoneLayout()
{
    isWebOrDesktopPlateform = false;
}

QString AppPlateform::operatingSystemLabel()
{
    if (isAndroidPlateform)
        return QStringLiteral("android");
    if (isIosPlateform)
        return QStringLiteral("ios");
    if (isWindowsPlateform)
        return QStringLiteral("windows");
    if (isMacPlateform)
        return QStringLiteral("macos");
    if (isLinuxPlateform)
        return QStringLiteral("linux");
    return QStringLiteral("unknown");
}
