/*
 * Forwards questions about platform, business time, settings, phone numbers, navigation and image
 * references to the application's own utility classes, so that callers need only the kit_env
 * functions. It keeps no state of its own. The two functions that start asynchronous work hand the
 * task to fw::spawn and return nothing to wait on.
 */
#include "app/custom_widgets/kit_environment.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/image_storage_utils.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "framework/async.h"

namespace kit_env {

bool isWebOrDesktop()
{
    return AppPlateform::isWebOrDesktopPlateform;
}
bool isDesktop()
{
    return AppPlateform::isDesktopPlateform;
}
bool isMobile()
{
    return AppPlateform::isMobilePlateform;
}

int businessOffsetHours()
{
    return BusinessDateTime::offsetHoursForBusiness();
}

QString formatBusinessDateTime(const std::optional<QDateTime>& value, const QString& pattern)
{
    return BusinessDateTime::formatDateTime(value, pattern);
}

// Returns the observable itself and not a snapshot, so a caller can subscribe to changes as well
// as read the value.
const fw::Rx<bool>& darkModeSetting()
{
    return AppSettings::isDarkMode();
}
QString supportEmail()
{
    return AppSettings::supportEmail;
}
QString supportWhatsapp()
{
    return AppSettings::supportWhatsapp;
}
QString phoneNumberPlaceholder()
{
    return PhoneNumberUtils::getPlaceholder();
}

QString defaultBusinessType()
{
    // Without a default business the result is an empty string, which a caller cannot tell from a
    // business whose type is empty.
    const Business* business = session_view::defaultBusiness();
    return business ? business->businessType : QString();
}

void unlockAudio(const QString& tag)
{
    fw::spawn(NotificationController::unlockWebAudio(), tag);
}

void goToPage(const QString& mobileRoute, const QString& largeRoute, std::any arguments, const QString& tag)
{
    // The task is not awaited, so the caller learns neither its outcome nor when it ends. The
    // arguments are taken by value and moved on into the call.
    fw::spawn(NavHandlingUtils::goToPage(mobileRoute, false, largeRoute, std::move(arguments), true), tag);
}

ImageSource resolveDisplaySource(const std::optional<QString>& reference, ImageOrigin origin)
{
    return ImageStorageUtils::resolveDisplaySource(reference, origin);
}
QString resolveDisplayUrl(const std::optional<QString>& reference)
{
    return ImageStorageUtils::resolveDisplayUrl(reference);
}
bool isBase64Image(const QString& reference)
{
    return ImageStorageUtils::isBase64Image(reference);
}
bool isLocalFilePath(const QString& reference)
{
    return ImageStorageUtils::isLocalFilePath(reference);
}
QString normalizeLocalPath(const QString& reference)
{
    return ImageStorageUtils::normalizeLocalPath(reference);
}
std::optional<QByteArray> decodeBase64Image(const QString& reference)
{
    return ImageStorageUtils::decodeBase64Image(reference);
}

} // namespace kit_env
