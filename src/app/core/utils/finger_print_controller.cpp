/*
 * Keeps small choices in the shared preferences: one fingerprint record for the device, and a grid
 * or list mode per user and screen. The fingerprint methods return early on web and desktop;
 * elsewhere those that save or clear the record also update the enabled flag, so the two stay in
 * step. The display-mode classes are thin fronts over two static preference objects that differ in
 * key suffix. Collection paths are plain string building with no state.
 */
#include "app/core/utils/finger_print_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session.h"
#include "framework/feedback.h"

#include <QtCore/QDebug>

// ---- FingerPrintController ----------------------------------------------------------------------

FingerPrintController& FingerPrintController::instance()
{
    // Built at the first call, which is also when the constructor reads the preferences.
    static FingerPrintController controller;
    return controller;
}

FingerPrintController::FingerPrintController()
{
    // No build of this program has a device authentication service yet, so support stays off
    // everywhere; on the desktop that is also what the rules require.
    checkFingerprintSupport();
}

void FingerPrintController::checkFingerprintSupport()
{
    if (AppPlateform::isWebOrDesktopPlateform) {
        fingerprintSupported.set(false);
        return;
    }
    fingerprintSupported.set(false);
    // Any non-empty stored text counts as enabled; whose record it is gets checked in
    // clearFromDBIfDifferentUser.
    fingerprintEnabled.set(!AppSharedPreferences::getString(kKey).isEmpty());
}

void FingerPrintController::authenticate(const std::function<void(bool)>& onResult)
{
    (void)onResult;
    if (AppPlateform::isWebOrDesktopPlateform) {
        fw::toastError(QStringLiteral("Fingerprint authentication is not supported on web."));
        return;
    }
    checkFingerprintSupport();
    if (!fingerprintSupported.value()) {
        fw::toastError(QStringLiteral("Fingerprint Not Supported"));
        return;
    }
}

void FingerPrintController::saveFingerprintDataForUser()
{
    if (AppPlateform::isWebOrDesktopPlateform)
        return;
    FingerPrintInfo info;
    info.userId = Session::getLoggedInUser().id;
    // Overwrites the record of an earlier user, since the device has a single key for it.
    prefs_json::putObject(kKey, info.toMap());
    fingerprintEnabled.set(true);
}

void FingerPrintController::clearFromDB()
{
    if (AppPlateform::isWebOrDesktopPlateform)
        return;
    // Empty text marks the record as gone: both readers of this key test for emptiness.
    AppSharedPreferences::putString(kKey, QString());
    fingerprintEnabled.set(false);
}

void FingerPrintController::clearFromDBIfDifferentUser()
{
    if (AppPlateform::isWebOrDesktopPlateform)
        return;
    const QString text = AppSharedPreferences::getString(kKey);
    if (text.isEmpty())
        return;
    // The read status is not consulted; what decides is the user id. A record that does not
    // convert, or has no id, gives empty text and is cleared below.
    auto info = prefs_json::convert(text, [](const boost::json::object& m) {
        jsonio::ReadStatus status;
        return FingerPrintInfo::fromMap(m, status);
    });
    const QString stored = info ? info->storedUserId() : QString();
    // With "u1" stored and "u2" signed in the record goes. It also goes when nobody is signed in,
    // because the session's id is then empty and differs.
    if (stored.isEmpty() || stored != Session::getLoggedInUser().id)
        clearFromDB();
}

// ---- display modes --------------------------------------------------------------------------------

namespace {
const QString kGrid = QStringLiteral("GRID");
const QString kList = QStringLiteral("LIST");

QString currentUserId()
{
    return Session::getLoggedInUser().id.trimmed();
}
} // namespace

QString DisplayModePreference::loadForCurrentUser() const
{
    const QString id = currentUserId();
    if (id.isEmpty())
        return m_default;
    // User "u1" reads "u1@products_listing_display_mode", so users sharing a device keep separate
    // modes. A stored " list " still reads as LIST.
    const QString mode = AppSharedPreferences::getString(id + QLatin1Char('@') + m_suffix).trimmed().toUpper();
    return mode == kList || mode == kGrid ? mode : m_default;
}

QCoro::Task<void> DisplayModePreference::saveForCurrentUser(QString mode) const
{
    const QString m = mode.trimmed().toUpper();
    // An unknown mode or a missing user leaves the stored value untouched, and the task simply
    // finishes.
    if (m != kList && m != kGrid)
        co_return;
    const QString id = currentUserId();
    if (id.isEmpty())
        co_return;
    AppSharedPreferences::putString(id + QLatin1Char('@') + m_suffix, m);
    co_await HiveService::flush();
}

namespace {
const DisplayModePreference& productModes()
{
    // Static because saveForCurrentUser is a member coroutine: the object must outlive the task
    // handed to the caller.
    static const DisplayModePreference p(QStringLiteral("products_listing_display_mode"));
    return p;
}
const DisplayModePreference& wasteModes()
{
    static const DisplayModePreference p(QStringLiteral("waste_items_display_mode"));
    return p;
}
} // namespace

QString ProductListingDisplayModePreference::loadForCurrentUser()
{
    return productModes().loadForCurrentUser();
}
QCoro::Task<void> ProductListingDisplayModePreference::saveForCurrentUser(QString mode)
{
    return productModes().saveForCurrentUser(std::move(mode));
}
QString WasteDisplayModePreference::loadForCurrentUser()
{
    return wasteModes().loadForCurrentUser();
}
QCoro::Task<void> WasteDisplayModePreference::saveForCurrentUser(QString mode)
{
    return wasteModes().saveForCurrentUser(std::move(mode));
}

// ---- collection paths -----------------------------------------------------------------------------

QString DBCollections::businessOrdersPath(const QString& businessId)
{
    // The id goes in as given, neither trimmed nor encoded: "b7" gives "businesses/b7/orders", and
    // an empty id leaves an empty segment.
    return QStringLiteral("businesses/") + businessId + QStringLiteral("/orders");
}

QString DBCollections::receiverOrdersPath(const QString& receiverId)
{
    return QStringLiteral("receivers/") + receiverId + QStringLiteral("/orders");
}
