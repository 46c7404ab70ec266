// Navigator: the one stack of routes: pages, and above them dialogs and bottom sheets. Because
// pop-ups are routes too, observers see them and closing the top route closes them.
//
//   toNamed(path, args)     opens a route; the returned RouteResult completes with the value
//                           given to back()/close(), or empty when the route is removed by
//                           offNamed/offAllNamed/until, so no awaiting caller is left behind.
//   offNamed(path, args)    replaces the top route.
//   offAllNamed(path, args) clears the stack and opens the route as the only one.
//   back(result)            closes the top route (page or pop-up); never the last one left.
//   maybeBack(result)       the system back action: asks the top route's back guard first.
//   until(predicate)        closes routes until the top one satisfies the predicate.
//   openDialog/openSheet    pushes a pop-up route; its DialogHandle closes exactly that pop-up,
//                           even with another one above it, and is what callers should use.
//
// Arguments are any C++ value (std::any). currentRoute() and arguments() describe the topmost
// page; top() is the topmost route of any kind. A route's bindings run inside a registry owner
// scope, so the controllers they register close when the route leaves the stack.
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

// What a route hands back when it leaves the stack; empty when it was removed or closed bare.
using RouteResult = Completion<std::any>;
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
    QString name;                   // the route name observers see; "/dialog" or "/sheet" if empty
    std::vector<Binding> bindings;  // controllers that live as long as the pop-up
};

class Navigator;

// A pop-up's own handle. Copyable; stays valid (and inert) after the pop-up closed.
class DialogHandle {
public:
    DialogHandle() = default;
    // Closes this pop-up wherever it sits in the stack; false when it is already closed.
    bool close(std::any result = {});
    bool isOpen() const;
    RouteId id() const { return m_id; }
    RouteResult result() const { return m_result; }

private:
    friend class Navigator;
    QPointer<Navigator> m_navigator;
    RouteId m_id = 0;
    RouteResult m_result;
};

class Navigator : public QObject {
public:
    explicit Navigator(Registry* registry = nullptr, QObject* parent = nullptr); // null: Registry::instance()
    ~Navigator() override;

    // The navigator of the main window, for services without a view at hand (may be null).
    static Navigator* root();
    static void setRoot(Navigator* navigator);

    RouteTable& routes() { return m_routes; }

    RouteResult toNamed(const QString& path, std::any arguments = {});
    RouteResult offNamed(const QString& path, std::any arguments = {});
    RouteResult offAllNamed(const QString& path, std::any arguments = {});
    bool back(std::any result = {});
    QCoro::Task<bool> maybeBack(std::any result = {});
    int until(const std::function<bool(const RouteInfo&)>& predicate);
    bool canPop() const { return m_stack.size() > 1; }

    DialogHandle openDialog(PageFactory content, PopupOptions options = {});
    DialogHandle openSheet(PageFactory content, PopupOptions options = {});

    // Closes one route wherever it sits (Pop when on top, else Remove).
    bool close(RouteId id, std::any result = {});
    // Closes one route after its back guard agrees (barrier taps use this).
    QCoro::Task<bool> requestClose(RouteId id, std::any result = {});
    // A route's own back guard (a page asking "discard changes?"); empty removes it.
    void setBackGuard(RouteId id, BackGuard guard);

    // Reading the stack.
    std::optional<RouteInfo> top() const;
    QString currentRoute() const;
    QString previousRoute() const; // the page below the current page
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

    std::optional<Target> resolve(const QString& path, std::any arguments) const;
    std::unique_ptr<Entry> build(const Target& target);
    void retire(std::unique_ptr<Entry> entry, std::any result);
    int indexOf(RouteId id) const;
    int currentPageIndex() const;
    void notify(RouteChange change, const Entry& route, const Entry* other);

    Registry& m_registry;
    RouteTable m_routes;
    std::vector<std::unique_ptr<Entry>> m_stack;
    RouteId m_nextId = 0;
    Signal<const RouteEvent&> m_events;
};

} // namespace fw
