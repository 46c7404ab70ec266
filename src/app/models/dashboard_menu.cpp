#include "app/models/dashboard_menu.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

namespace {

PlatformAvailability readAvailability(const ObjectReader& r)
{
    PlatformAvailability out;
    const Object* map = r.optionalMap("isAvailable");
    if (!map)
        return out;
    for (const auto& item : *map) {
        if (!item.value().is_bool()) {
            r.fail("isAvailable", QStringLiteral("expected boolean values"));
            return {};
        }
        out.emplace_back(toQString(item.key()), item.value().get_bool());
    }
    return out;
}

Object availabilityMap(const PlatformAvailability& a)
{
    Object m;
    for (const auto& [platform, on] : a)
        m[str(platform)] = on;
    return m;
}

QString availabilityText(const PlatformAvailability& a)
{
    QStringList parts;
    for (const auto& [platform, on] : a)
        parts.append(platform + QStringLiteral(": ") + (on ? QStringLiteral("true") : QStringLiteral("false")));
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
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
    ObjectReader r(map, status);
    DashboardMenuItem m;
    m.title = r.text("title");
    m.icon = r.text("icon");
    m.id = r.text("id");
    m.allocation = r.strictTextList("allocation");
    m.businessTypes = r.strictTextList("businessTypes");
    m.showOrder = r.strictInt("showOrder");
    m.isAvailable = readAvailability(r);
    m.isDynamic = r.strictBool("isDynamic");
    return m;
}

Object DashboardMenuItem::toMap() const
{
    Object m;
    m["title"] = str(title);
    m["icon"] = str(icon);
    m["id"] = str(id);
    m["allocation"] = textList(allocation);
    m["businessTypes"] = textList(businessTypes);
    m["showOrder"] = showOrder;
    m["isAvailable"] = availabilityMap(isAvailable);
    m["isDynamic"] = isDynamic;
    return m;
}

QString DashboardMenuItem::toString() const
{
    return QStringLiteral("DashboardMenuItem{title: %1, icon: %2, id: %3, allocation: %4, businessTypes: %5, "
                          "showOrder: %6, isAvailable: %7, isDynamic: %8}")
        .arg(title, icon, id, list(allocation), list(businessTypes), QString::number(showOrder), availabilityText(isAvailable),
             b(isDynamic));
}

DashboardMenuItemParent DashboardMenuItemParent::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    DashboardMenuItemParent p;
    if (const Array* items = r.optionalList("items"))
        p.items = readObjectList<DashboardMenuItem>(*items, "items", status, &DashboardMenuItem::fromMap);
    p.title = r.text("title");
    p.id = r.text("id");
    p.icon = r.text("icon");
    p.allocation = r.strictTextList("allocation");
    p.businessTypes = r.strictTextList("businessTypes");
    p.showIn = r.text("showIn");
    p.showOrder = r.strictInt("showOrder");
    p.isAvailable = readAvailability(r);
    p.isDynamic = r.strictBool("isDynamic");
    p.isActionable = r.strictBool("isActionable");
    return p;
}

Object DashboardMenuItemParent::toMap() const
{
    Object m;
    Array children;
    for (const auto& item : items)
        children.emplace_back(item.toMap());
    m["items"] = std::move(children);
    m["title"] = str(title);
    m["id"] = str(id);
    m["icon"] = str(icon);
    m["allocation"] = textList(allocation);
    m["businessTypes"] = textList(businessTypes);
    m["showIn"] = str(showIn);
    m["showOrder"] = showOrder;
    m["isAvailable"] = availabilityMap(isAvailable);
    m["isDynamic"] = isDynamic;
    m["isActionable"] = isActionable;
    return m;
}

QString DashboardMenuItemParent::toString() const
{
    QStringList children;
    for (const auto& item : items)
        children.append(item.toString());
    return QStringLiteral("DashboardMenuItemParent{items: %1, title: %2, id: %3, icon: %4, allocation: %5, "
                          "businessTypes: %6, showIn: %7, showOrder: %8, isAvailable: %9")
               .arg(list(children), title, id, icon, list(allocation), list(businessTypes), showIn, QString::number(showOrder),
                    availabilityText(isAvailable))
        + QStringLiteral(", isDynamic: %1, isActionable: %2}").arg(b(isDynamic), b(isActionable));
}

DrawerItem DrawerItem::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    DrawerItem d;
    d.id = r.text("id");
    d.icon = r.text("icon");
    d.title = r.text("title");
    d.showIn = r.text("showIn");
    d.isDynamic = r.strictBool("isDynamic");
    return d;
}

Object DrawerItem::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["icon"] = str(icon);
    m["title"] = str(title);
    m["showIn"] = str(showIn);
    m["isDynamic"] = isDynamic;
    return m;
}

QString DrawerItem::toString() const
{
    return QStringLiteral("DrawerItem{id: %1, icon: %2, title: %3, showIn: %4, isDynamic: %5}")
        .arg(id, icon, title, showIn, b(isDynamic));
}
