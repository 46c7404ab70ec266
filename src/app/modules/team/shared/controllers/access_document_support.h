// Reading and storing the access document of a business, shared by the permission screen and
// the menu allocation screens.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/business.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <qcoro/qcorotask.h>

#include <optional>
#include <string_view>

struct DashboardAccessDocument;

namespace team_access {

QString textAt(const jsonio::Object& map, std::string_view key);
// The list's elements as text; empty when it is not a list.
QStringList rolesOf(const jsonio::Value* list);
jsonio::Array toJson(const QStringList& roles);
// `business` with the stored document laid over the access template and the stored side menus.
Business withStoredDocument(Business business, const DashboardAccessDocument& doc);

// What an access screen opens on: the chosen business with its stored document laid over it,
// and the version that document was stored as (a save names it).
struct StoredAccess {
    Business business;
    qint64 version = 0;
};
// Loads it for the chosen business. Nothing, with the reason shown as a toast, when no business
// is chosen (said as `noBusiness`), the signed-in user may not edit access, or the load fails.
QCoro::Task<std::optional<StoredAccess>> loadStoredAccess(QString noBusiness);

// What a save's reply did to the access a screen holds: stored (the version and the document it
// was stored as, laid over `access`), refused as stale (another manager saved first: `staleText`
// told), or failed (the back end's reason told).
enum class SaveReply { stored, stale, failed };
SaveReply takeSaveReply(const remote::ApiResult<DashboardAccessDocument>& reply, const QString& staleText,
                        StoredAccess& access);

} // namespace team_access
