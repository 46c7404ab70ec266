// What the UI kit asks of the running program, in the kit's own words. The kit reads no session,
// service, navigation or data code itself: the shell, which may see both sides, defines these
// (app/shell/kit_environment.cpp), so a widget still behaves as the program is configured while
// its owner decides where the value comes from.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <any>
#include <optional>

class QDateTime;
namespace fw {
template <typename T>
class Rx;
}
struct ImageSource;
enum class ImageOrigin;

namespace kit_env {

// The platform flags the start-up sets once.
bool isWebOrDesktop();
bool isDesktop();
bool isMobile();

// The selected business's clock: its offset from UTC in hours, and a date written in it.
int businessOffsetHours();
QString formatBusinessDateTime(const std::optional<QDateTime>& value, const QString& pattern);

// The saved dark-mode choice, which the sign-in and sign-up frames follow.
const fw::Rx<bool>& darkModeSetting();
QString supportEmail();
QString supportWhatsapp();
QString phoneNumberPlaceholder();
// The business type of the default business, empty without one.
QString defaultBusinessType();

// Lets the browser build play sounds after a user gesture; a no-op elsewhere. `tag` names the
// gesture in the log.
void unlockAudio(const QString& tag);
// Opens the page for the screen size: `mobileRoute` on small screens, `largeRoute` in the frame.
void goToPage(const QString& mobileRoute, const QString& largeRoute, std::any arguments, const QString& tag);

// How an image reference is shown: its kind, its inline bytes, its local path.
ImageSource resolveDisplaySource(const std::optional<QString>& reference, ImageOrigin origin);
QString resolveDisplayUrl(const std::optional<QString>& reference);
bool isBase64Image(const QString& reference);
bool isLocalFilePath(const QString& reference);
QString normalizeLocalPath(const QString& reference);
std::optional<QByteArray> decodeBase64Image(const QString& reference);

} // namespace kit_env
