// Routes: the table of named routes the Navigator opens.
//
// An entry ties a path to a title, a page factory, bindings and middlewares:
//   - path: "/orders/workflow", or with parameters "/t/:slug" (one segment per parameter; the
//     percent-decoded segment reaches the page as RouteInfo::params["slug"]);
//   - bindings run when the route opens, before the page is built, and register the screen's
//     controllers; what they register belongs to the route and closes when it goes;
//   - middlewares run in order before anything is built; the first one that answers with a
//     Redirect wins, and the redirect target's own middlewares then run. A redirect to the path
//     being opened is no redirect.
// A path that matches no entry opens the unknown-route entry, when one is set.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;

namespace fw {

using RouteId = uint64_t;

enum class RouteKind { Page, Dialog, Sheet };

// What observers, bindings and pages learn about a route on the stack.
struct RouteInfo {
    RouteId id = 0;
    QString name;    // the path as opened ("/t/abc"), "/404" for an unknown path, or a pop-up's name
    QString pattern; // the table entry's path ("/t/:slug"); empty for pop-ups
    QString title;
    RouteKind kind = RouteKind::Page;
    QHash<QString, QString> params;
    std::any arguments; // any C++ value: a record, a list, a callback, an ArgMap
    bool isPopup() const { return kind != RouteKind::Page; }
};

// A keyed argument bag for routes that take several values.
using ArgMap = std::map<QString, std::any>;

// The value under `key` when `arguments` is an ArgMap holding a T there; nothing otherwise.
template <typename T>
std::optional<T> argValue(const std::any& arguments, const QString& key)
{
    const auto* map = std::any_cast<ArgMap>(&arguments);
    if (!map)
        return std::nullopt;
    auto it = map->find(key);
    if (it == map->end())
        return std::nullopt;
    if (const T* value = std::any_cast<T>(&it->second))
        return *value;
    return std::nullopt;
}

struct Redirect {
    QString path;
    std::any arguments; // what the redirect target receives (empty unless given)
};

// Answers a redirect, or nothing to let the route open. Gets the path being opened.
using Middleware = std::function<std::optional<Redirect>(const QString& path)>;
// Registers what the route needs (usually its controller) before the page is built.
using Binding = std::function<void(const RouteInfo&)>;
// Builds a new page (parentless; the navigator owns it) each time the route opens.
using PageFactory = std::function<QWidget*(const RouteInfo&)>;

struct RouteEntry {
    QString path;
    QString title;
    PageFactory page;
    std::vector<Binding> bindings;
    std::vector<Middleware> middlewares;
};

class RouteTable {
public:
    struct Match {
        const RouteEntry* entry = nullptr;
        QHash<QString, QString> params;
    };

    // Adds an entry; a path already in the table keeps its first entry (and a warning is logged).
    void add(RouteEntry entry);
    void setUnknownRoute(RouteEntry entry);

    std::optional<Match> match(const QString& path) const;
    const RouteEntry* unknownRoute() const { return m_unknown ? &*m_unknown : nullptr; }
    size_t size() const { return m_entries.size(); }

private:
    std::vector<RouteEntry> m_entries;
    std::optional<RouteEntry> m_unknown;
};

} // namespace fw
