// Navigator: the one stack of routes: pages, and above them dialogs and bottom sheets. Because
// pop-ups are routes too, observers see them and closing the top route closes them.
//
//   toNamed(path, args)     opens a route; the returned RouteResult completes with the value
//                           given to back()/close(), or empty when the route is removed by
//                           offNamed/offAllNamed/until, so no awaiting caller is left behind.
//   toNamed<T>(path, args)  the same with a typed outcome (RouteOutcome<T>, route_context.h) that
//                           tells a value from refused, removed and closed with no value. A
//                           request a middleware redirects counts as refused (the redirect
//                           target still opens).
//   offNamed(path, args)    replaces the top route.
//   offAllNamed(path, args) clears the stack and opens the route as the only one.
//   back(result)            closes the top route (page or pop-up); never the last one left.
//   maybeBack(result)       the system back action: asks the top route's back guard first.
//                           On the last route the guard is still asked, but nothing closes.
//   until(predicate)        closes routes until the top one satisfies the predicate.
//   openDialog/openSheet    pushes a pop-up route; its DialogHandle closes exactly that pop-up,
//                           even with another one above it, and is what callers should use.
//                           The content gets the same handle as ctx.dialog(). openDialog<T>
//                           gives the typed outcome instead.
//
// Arguments are any C++ value (std::any). currentRoute() and arguments() describe the topmost
// page; top() is the topmost route of any kind. A route's bindings and page factory run inside the
// route's registry scope (RouteContext), so each route has its own controllers; they close when
// the route leaves the stack and are released once its widget is deleted. A pop-up's scope looks
// on into the route it was opened over.
// Observers hear Push (route, previous top), Replace (new, old), Pop (popped, new top) and
// Remove (removed, the route below it). UI thread only.
#pragma once

#include "framework/completer.h"
#include "framework/routes.h"
#include "framework/signal.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace fw {

class Registry;

// Asked before the system back action (or a barrier tap) closes a route; answers allow.
using BackGuard = std::function<QCoro::Task<bool>()>;

enum class RouteChange { Push, Replace, Pop, Remove };

// One change of the stack, as observers hear it; `other` is described in the header comment.
struct RouteEvent {
    RouteChange change;
    RouteInfo route;
    std::optional<RouteInfo> other;
};

// Where a pop-up's content sits: centred, at the bottom centre or bottom right, as a full-height
// side panel, or filling the window. The content keeps its size hint (or, without a layout, the
// size it was given), bounded by the window.
enum class Placement { Center, Bottom, BottomRight, Left, Right, Fill };

// How a dialog or sheet is shown and what it owns.
struct PopupOptions {
    RouteKind kind = RouteKind::Dialog;
    Placement placement = Placement::Center;
    bool barrierDismissible = true; // a tap on the barrier asks to close (the back guard may refuse)
    QColor barrierColor = QColor(0, 0, 0, 77);
    QString barrierLabel;          // the barrier's accessible name (what a screen reader says of it)
    QString name;                  // the route name observers see; "/dialog" or "/sheet" if empty
    std::vector<Binding> bindings; // controllers that live as long as the pop-up
    // The least room kept between the pop-up and the window's edges, on every side: a pop-up
    // asking for more than the window holds is cut to the window less this margin.
    int outerMargin = 0;
    // Where the keyboard goes when the pop-up opens: to its first control that Tab reaches (so
    // Enter presses it at once), or, when false, to the pop-up itself, so that no key acts on a
    // control until Tab has moved to one.
    bool focusFirstControl = true;
    // A bottom sheet the user may drag down to close: pressed where its own controls do not take
    // the press and pulled down past half its height, or flung down, it asks to close through its
    // back guard as a tap outside does; a shorter pull puts it back in its place.
    bool dragToDismiss = false;
};

class Navigator;

class Navigator : public QObject {
public:
    explicit Navigator(Registry* registry = nullptr, QObject* parent = nullptr); // null: Registry::instance()
    ~Navigator() override;

    // The navigator of the main window, for services without a view at hand (may be null).
    static Navigator* root();
    static void setRoot(Navigator* navigator);

    RouteTable& routes() { return m_routes; }
    // The registry the routes' scopes live in (what a route's bindings registered is found there).
    Registry& registry() const { return m_registry; }

    RouteResult toNamed(const QString& path, std::any arguments = {});
    template <typename T>
    TypedRouteResult<T> toNamed(const QString& path, std::any arguments = {})
    {
        const Opened opened = open(path, std::move(arguments));
        return {opened.redirected ? 0 : opened.id, opened.redirected ? refused() : opened.exit};
    }
    RouteResult offNamed(const QString& path, std::any arguments = {});
    RouteResult offAllNamed(const QString& path, std::any arguments = {});
    bool back(std::any result = {});
    QCoro::Task<bool> maybeBack(std::any result = {});
    int until(const std::function<bool(const RouteInfo&)>& predicate);
    bool canPop() const { return m_stack.size() > 1; }

    DialogHandle openDialog(PageFactory content, PopupOptions options = {});
    DialogHandle openSheet(PageFactory content, PopupOptions options = {});
    template <typename T>
    TypedRouteResult<T> openDialog(PageFactory content, PopupOptions options = {})
    {
        return openDialog(std::move(content), std::move(options)).template outcome<T>();
    }

    // Closes one route wherever it sits (Pop when on top, else Remove).
    bool close(RouteId id, std::any result = {});
    // Closes one route after its back guard agrees (barrier taps use this).
    QCoro::Task<bool> requestClose(RouteId id, std::any result = {});
    // A route's own back guard (a page asking "discard changes?"); empty removes it.
    void setBackGuard(RouteId id, BackGuard guard);

    // Reading the stack.
    std::optional<RouteInfo> top() const;
    QString currentRoute() const;
    std::any arguments() const;    // the current page's arguments
    std::vector<RouteInfo> stack() const;
    const RouteInfo* route(RouteId id) const;
    QWidget* widget(RouteId id) const;
    const PopupOptions* popupOptions(RouteId id) const;
    bool contains(RouteId id) const { return indexOf(id) >= 0; }

    // Route observers: called after each change, with the stack already changed.
    [[nodiscard]] Subscription observe(std::function<void(const RouteEvent&)> observer);

private:
    struct Entry;
    struct Target;
    struct Opened {
        RouteId id = 0;
        bool redirected = false; // refused as asked: nothing, or a redirect target, opened
        RouteResult result;
        Completion<RouteExit> exit;
    };

    Opened open(const QString& path, std::any arguments);
    static Completion<RouteExit> refused();
    void attachControllers(const Entry& entry);

    std::optional<Target> resolve(const QString& path, std::any arguments) const;
    std::unique_ptr<Entry> build(const Target& target);
    void dispose(Entry& entry);
    void retire(std::unique_ptr<Entry> entry, std::any result, bool removed);
    int indexOf(RouteId id) const;
    int currentPageIndex() const;
    void notify(RouteChange change, const Entry& route, const Entry* other);

    Registry& m_registry;
    RouteTable m_routes;
    std::vector<std::unique_ptr<Entry>> m_stack;
    // Routes whose bindings and page are being built: not on the stack yet, but a page may set
    // its back guard from its factory.
    std::vector<Entry*> m_building;
    RouteId m_nextId = 0;
    bool m_ending = false; // in the destructor: nothing opens any more
    Signal<const RouteEvent&> m_events;
};

} // namespace fw
