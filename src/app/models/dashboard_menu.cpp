/*
 * Converts dashboard menu entries, their parents and drawer items between JSON maps and records,
 * and renders them as text. The described member lists serve reading and writing alike. Platform
 * availability is a sequence of name and boolean pairs in the record but a map in JSON, so the two
 * menu types read it through MenuRules and write it through entryMap, while the drawer item needs
 * neither. Problems in reading go to the caller's ReadStatus.
 */
#include "app/models/dashboard_menu.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// A member missing from these lists is neither read nor written, so a new one has to be added here
// too.
BOOST_DESCRIBE_STRUCT(DashboardMenuItem, (), (title, icon, id, allocation, businessTypes, showOrder, isAvailable, isDynamic))
BOOST_DESCRIBE_STRUCT(DashboardMenuItemParent, (),
                      (items, title, id, icon, allocation, businessTypes, showIn, showOrder, isAvailable, isDynamic,
                       isActionable))
BOOST_DESCRIBE_STRUCT(DrawerItem, (), (id, icon, title, showIn, isDynamic))

namespace {

PlatformAvailability readAvailability(const ObjectReader& r, const char* key)
{
    PlatformAvailability out;
    const Object* map = r.optionalMap(key);
    // Without a map the availability is empty, and this function records no failure of its own.
    if (!map)
        return out;
    for (const auto& item : *map) {
        if (!item.value().is_bool()) {
            r.fail(key, QStringLiteral("expected boolean values"));
            // One value that is not a boolean discards the pairs gathered so far: "web" true
            // followed by "ios" 1 gives an empty result and a failure under the field's key.
            return {};
        }
        out.emplace_back(toQString(item.key()), item.value().get_bool());
    }
    return out;
}

Object availabilityMap(const PlatformAvailability& a)
{
    Object m;
    // Assignment goes by key, so if a platform occurs twice in the sequence, the later value is
    // the one written.
    for (const auto& [platform, on] : a)
        m[str(platform)] = on;
    return m;
}

// Two pairs give "{web: true, ios: false}", in the order they are held; no pairs give "{}".
QString availabilityText(const PlatformAvailability& a)
{
    QStringList parts;
    for (const auto& [platform, on] : a)
        parts.append(platform + QStringLiteral(": ") + (on ? QStringLiteral("true") : QStringLiteral("false")));
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// The menus' rules: strict, with the availability a map of platform names to booleans.
struct MenuRules : StrictRules {
    using StrictRules::read;
    // Adds the one type StrictRules is not left to handle; the using-declaration keeps the
    // inherited overloads in reach for the other members.
    static void read(const ObjectReader& r, const char* key, PlatformAvailability& member) { member = readAvailability(r, key); }
};

// A menu entry's map; its availability map is written by the entry itself.
template <typename Entry>
Object entryMap(const Entry& entry)
{
    // The availability is left out of the general write and added on the next line as a map of
    // booleans, the shape readAvailability accepts back.
    Object m = writeFields(entry, Except<&Entry::isAvailable>{});
    m["isAvailable"] = availabilityMap(entry.isAvailable);
    return m;
}

QString b(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

QString list(const QStringList& l)
{
    return QLatin1Char('[') + l.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

DashboardMenuItem DashboardMenuItem::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<MenuRules, DashboardMenuItem>(map, status);
}

Object DashboardMenuItem::toMap() const
{
    return entryMap(*this);
}

QString DashboardMenuItem::toString() const
{
    // One arg call with all the values replaces the markers in a single pass, so a title that
    // contains "%2" is not expanded again, as it could be with chained calls.
    return QStringLiteral("DashboardMenuItem{title: %1, icon: %2, id: %3, allocation: %4, businessTypes: %5, "
                          "showOrder: %6, isAvailable: %7, isDynamic: %8}")
        .arg(title, icon, id, list(allocation), list(businessTypes), QString::number(showOrder), availabilityText(isAvailable),
             b(isDynamic));
}

DashboardMenuItemParent DashboardMenuItemParent::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<MenuRules, DashboardMenuItemParent>(map, status);
}

Object DashboardMenuItemParent::toMap() const
{
    return entryMap(*this);
}

QString DashboardMenuItemParent::toString() const
{
    QStringList children;
    for (const auto& item : items)
        children.append(item.toString());
    // Built in two parts, each with its own numbering: nine values fill the first and two the
    // second. The last arg call applies to its own literal alone, so a "%1" inside a child's text
    // is left as it is.
    return QStringLiteral("DashboardMenuItemParent{items: %1, title: %2, id: %3, icon: %4, allocation: %5, "
                          "businessTypes: %6, showIn: %7, showOrder: %8, isAvailable: %9")
               .arg(list(children), title, id, icon, list(allocation), list(businessTypes), showIn, QString::number(showOrder),
                    availabilityText(isAvailable))
        + QStringLiteral(", isDynamic: %1, isActionable: %2}").arg(b(isDynamic), b(isActionable));
}

DrawerItem DrawerItem::fromMap(const Object& map, ReadStatus& status)
{
    // The drawer item has no availability member, so the strict rules are enough without
    // MenuRules.
    return readRecordFields<StrictRules, DrawerItem>(map, status);
}

Object DrawerItem::toMap() const
{
    return writeFields(*this);
}

QString DrawerItem::toString() const
{
    return QStringLiteral("DrawerItem{id: %1, icon: %2, title: %3, showIn: %4, isDynamic: %5}")
        .arg(id, icon, title, showIn, b(isDynamic));
}
