// Routes: the table of named routes the Navigator opens.
//
// An entry ties a path to a title, a page factory, bindings and middlewares:
//   - path: "/orders/workflow", or with parameters "/t/:slug" (one segment per parameter; the
//     percent-decoded segment reaches the page as RouteInfo::params["slug"]);
//   - page factories and bindings receive the route's RouteContext (route_context.h);
//   - bindings run when the route opens, before the page is built, and register the screen's
//     controllers; what they register belongs to the route and closes when it goes;
//   - middlewares run in order before anything is built; the first one that answers with a
//     Redirect wins, and the redirect target's own middlewares then run. A redirect to the path
//     being opened is no redirect.
// A path that matches no entry opens the unknown-route entry, when one is set.
#pragma once

#include "framework/route_context.h"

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

struct Redirect {
    QString path;
    std::any arguments; // what the redirect target receives (empty unless given)
};

// Answers a redirect, or nothing to let the route open. Gets the path being opened.
using Middleware = std::function<std::optional<Redirect>(const QString& path)>;
// Registers what the route needs (usually its controller) before the page is built. It runs in
// the route's registry scope, so `ctx.registry().put(...)` registers into the route.
using Binding = std::function<void(const RouteContext&)>;
// Builds a new page (parentless; the navigator owns it) each time the route opens. Controllers
// in the route's scope are attached to the page it returns (their onReady runs once it shows),
// and they stay alive until the page widget is deleted. A factory taking `const RouteInfo&`
// still fits.
using PageFactory = std::function<QWidget*(const RouteContext&)>;

struct RouteEntry {
    QString path;
    QString title;
    PageFactory page;
    std::vector<Binding> bindings;
    std::vector<Middleware> middlewares;
    // The area of the page frame the page asks to sit in, for frames that offer several
    // (OverlayHost::setPageFrame, PageFrame::slotFor); empty leaves the choice to the frame.
    QString frameSlot;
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
    const std::vector<RouteEntry>& entries() const { return m_entries; }

private:
    std::vector<RouteEntry> m_entries;
    std::optional<RouteEntry> m_unknown;
};

} // namespace fw
