/*
 * Turns loosely typed JSON sections of the configuration into typed records, answering with
 * defaults or empty results where a value is missing or has the wrong shape. The side-menu
 * functions form a chain: a section's list becomes entries, and the visible list is a filter over
 * those entries. The unit functions work on a corrected copy of the unit list and pass the
 * caller's status on to Unit. The asset check turns a configured path into a resource path or
 * refuses it.
 */
#include "app/core/config/config_readers.h"

#include "app/models/config/app_config.h"
#include "app/base/json/json_read.h"

#include <algorithm>

using namespace jsonio;

SideMenuEntry SideMenuEntry::fromMap(const Object& map)
{
    SideMenuEntry e;
    e.id = readAnyAsText(find(map, "id"));
    e.icon = readAnyAsText(find(map, "icon"));
    e.title = readAnyAsText(find(map, "title"));
    e.allocation = readItemTexts(find(map, "allocation"));
    e.businessTypes = readItemTexts(find(map, "businessTypes"));
    e.showIn = readAnyAsText(find(map, "showIn"));
    // Without an object here both layout flags keep their default of false, so the entry is shown
    // on neither layout.
    if (const Value* available = find(map, "isAvailable"); available && available->is_object()) {
        e.web = readExactlyTrue(find(available->get_object(), "web"));
        e.mobile = readExactlyTrue(find(available->get_object(), "mobile"));
    }
    e.isDynamic = readExactlyTrue(find(map, "isDynamic"));
    return e;
}

bool SideMenuEntry::admits(const QString& role) const
{
    return allocation.contains(QStringLiteral("ALL_ROLES")) || allocation.contains(role);
}

namespace config {

std::vector<SideMenuEntry> sideMenuEntries(const AppConfig& config, const QString& kind)
{
    std::vector<SideMenuEntry> out;
    const Value* list = find(config.customerDashboardSideMenus.get(), kind.toStdString());
    for (const Object& entry : readMapListSkippingOthers(list))
        out.push_back(SideMenuEntry::fromMap(entry));
    return out;
}

std::vector<SideMenuEntry> visibleSideMenuEntries(const AppConfig& config, const QString& kind, const QString& role,
                                                  const QString& businessType, bool web)
{
    std::vector<SideMenuEntry> out;
    const bool business = kind == QLatin1String("business");
    // The list is a temporary that lives as long as the loop, so an entry that passes can be moved
    // out of it.
    for (SideMenuEntry& e : sideMenuEntries(config, kind)) {
        if (!e.admits(role) || !(web ? e.web : e.mobile))
            continue;
        if (business && !e.businessTypes.contains(businessType))
            continue;
        out.push_back(std::move(e));
    }
    return out;
}

QStringList orderNotificationAllocation(const Object& rules, const QString& channel, const QString& status)
{
    const Value* byChannel = find(rules, channel.toStdString());
    // Each level is checked to be an object before it is entered, so a gap at the channel,
    // "fromSender" or status ends in the empty list below.
    const Value* sender = byChannel && byChannel->is_object() ? find(byChannel->get_object(), "fromSender") : nullptr;
    const Value* rule = sender && sender->is_object() ? find(sender->get_object(), status.toStdString()) : nullptr;
    if (!rule || !rule->is_object())
        return {};
    return readItemTexts(find(rule->get_object(), "allocation"));
}

namespace {

// A copy of the unit list in which a unit entry's showOrder that is not an integer is 0. A
// sub-unit's is read as it stands: one of the wrong kind fails the listing.
Array unitsWithWholeOrders(const Array& units)
{
    Array out = units;
    for (Value& unit : out) {
        Object* u = unit.if_object();
        if (!u)
            continue;
        // Indexing a missing key inserts a null, so a unit without showOrder also gets 0. An order
        // of 7 stays, while 2.5 or "7" becomes 0.
        Value& order = (*u)["showOrder"];
        if (!order.is_int64())
            order = int64_t(0);
    }
    return out;
}

} // namespace

std::vector<Unit> configUnits(const AppConfig& config, ReadStatus& status)
{
    Array units = unitsWithWholeOrders(config.appUnits.get());
    return Unit::getListOfUnits(units, status);
}

std::pair<Unit, SubUnit> findConfigUnit(const AppConfig& config, const QString& subUnitId, ReadStatus& status)
{
    Array units = unitsWithWholeOrders(config.appUnits.get());
    return Unit::findUnitAndSubUnit(units, subUnitId, status);
}

std::optional<QString> resolveConfigAsset(const QString& path)
{
    static const QString prefix = QStringLiteral("assets/");
    if (!path.startsWith(prefix) || path.contains(u'\\') || path.contains(u':'))
        return std::nullopt;
    const QStringList segments = path.split(u'/');
    // An empty segment comes from a doubled or trailing slash: "assets/" splits into "assets" and
    // "", and is refused.
    if (std::any_of(segments.begin(), segments.end(), [](const QString& s) { return s.isEmpty() || s == u".." || s == u"."; }))
        return std::nullopt;
    return QStringLiteral(":/") + path;
}

} // namespace config
