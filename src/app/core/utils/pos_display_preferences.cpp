/*
 * Keeps two per-user display choices in local storage. The catalogue mode is delegated to one
 * shared preference object, while the drag-and-drop flag is read and written here under a key
 * built from the trimmed user id.
 */
#include "app/core/utils/pos_display_preferences.h"

#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/finger_print_controller.h"

namespace {

const DisplayModePreference& posModes()
{
    // Built on the first call and shared by loading and saving, so both use the same key and
    // default.
    static const DisplayModePreference modes(QStringLiteral("pos_items_display_mode"), QStringLiteral("LIST"));
    return modes;
}

QString dragDropKey(const QString& userId)
{
    // User "u1" gets the key "u1@pos_drag_drop_enabled".
    return userId + QStringLiteral("@pos_drag_drop_enabled");
}

} // namespace

QString PosDisplayModePreference::loadForCurrentUser()
{
    return posModes().loadForCurrentUser();
}

QCoro::Task<void> PosDisplayModePreference::saveForCurrentUser(QString mode)
{
    return posModes().saveForCurrentUser(std::move(mode));
}

bool PosDragDropPreference::loadForCurrentUser()
{
    const QString userId = Session::getLoggedInUser().id.trimmed();
    return !userId.isEmpty() && AppSharedPreferences::getBool(dragDropKey(userId), false);
}

QCoro::Task<void> PosDragDropPreference::saveForCurrentUser(bool enabled)
{
    const QString userId = Session::getLoggedInUser().id.trimmed();
    if (userId.isEmpty())
        co_return;
    AppSharedPreferences::putBool(dragDropKey(userId), enabled);
    // The task completes only after the flush, so a caller that awaits it resumes with the write
    // already flushed.
    co_await HiveService::flush();
}
