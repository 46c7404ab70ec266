// Reading and storing the access document of a business, shared by the permission screen and
// the menu allocation screens.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/business.h"
#include "app/base/json/json_map.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <qcoro/qcorotask.h>

#include <optional>
#include <string_view>

namespace team_access {

QString textAt(const jsonio::Object& map, std::string_view key);
// The list's elements as text; empty when it is not a list.
QStringList rolesOf(const jsonio::Value* list);
jsonio::Array toJson(const QStringList& roles);

// Which of a business's access settings a screen saves.
enum class AccessPart { dashboardAccess, sideMenus };

// What an access screen opens on: the chosen business as the back end holds it now, and that
// part of its settings as it was read (a save compares the stored one with it).
struct StoredAccess {
    Business business;
    jsonio::JsonMap asRead;
};
// Loads it for the chosen business. Nothing, with the reason shown as a toast, when no business
// is chosen (said as `noBusiness`), the signed-in user may not edit access, or the load fails.
QCoro::Task<std::optional<StoredAccess>> loadStoredAccess(AccessPart part, QString noBusiness);

// Saves `value` as the screen's part of the settings by a plain patch of the business. The
// business is read again just before: when another manager changed that part since the screen
// read it, nothing is sent and the back end's text for an update conflict is told (the screen's
// edits would undo theirs unseen).
// Stored: `access` holds the business as the back end answered it. Failed: the reason was told.
enum class SaveReply { stored, stale, failed };
QCoro::Task<SaveReply> saveAccessPart(AccessPart part, jsonio::Object value, StoredAccess& access);

} // namespace team_access
