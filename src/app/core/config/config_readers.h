// Typed readers of the app configuration's sections that the shell and the order screens use:
// side-menu entries, notification allocations, the configured units, and asset paths.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/unit.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <utility>
#include <vector>

struct AppConfig;

// One fixed side-menu entry ("customerDashboardSideMenus").
struct SideMenuEntry {
    QString id;
    QString icon;  // as configured; the menus resolve it when they draw it
    QString title; // shown as written
    QStringList allocation;
    QStringList businessTypes;
    QString showIn;   // "top" or "bottom"
    bool web = false; // a missing "isAvailable" object or flag counts as false
    bool mobile = false;
    bool isDynamic = false;

    static SideMenuEntry fromMap(const jsonio::Object& map);

    // Whether `role` is allocated ("ALL_ROLES" admits every role).
    bool admits(const QString& role) const;
};

namespace config {

// The entries of one dashboard kind ("user" or "business"), in list order.
std::vector<SideMenuEntry> sideMenuEntries(const AppConfig& config, const QString& kind);
// The entries a user sees: allocated to `role`, available on the layout, and for the "business"
// kind only when `businessType` is one of the entry's business types.
std::vector<SideMenuEntry> visibleSideMenuEntries(const AppConfig& config, const QString& kind, const QString& role,
                                                  const QString& businessType, bool web);

// Who is notified when an order of `channel` ("ONLINE", "OFFLINE") moves into `status`: the
// allocation of the "fromSender" rule; empty when there is none.
QStringList orderNotificationAllocation(const jsonio::Object& rules, const QString& channel, const QString& status);

// The usable units of the configuration (see Unit::getListOfUnits). A unit entry whose showOrder
// is not an integer reads as 0; a sub-unit's of the wrong kind fails the list. The store keeps the
// configuration's own list in showOrder order (AppConfigStore), so a listing leaves it so.
std::vector<Unit> configUnits(const AppConfig& config, jsonio::ReadStatus& status);
std::pair<Unit, SubUnit> findConfigUnit(const AppConfig& config, const QString& subUnitId, jsonio::ReadStatus& status);

// An asset path named by configuration ("assets/common/svgs/x.svg") as a path under the
// program's own resources (":/assets/common/svgs/x.svg"). Refused: empty paths, paths outside
// "assets/", absolute paths, drive letters, schemes, backslashes and ".." segments.
std::optional<QString> resolveConfigAsset(const QString& path);

} // namespace config
