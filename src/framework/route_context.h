// What a route knows about itself, and what its page and bindings are handed.
//
//   RouteInfo             the route as observers see it: id, name, pattern, title, kind, path
//                         parameters and arguments (any C++ value).
//   RouteContext          a RouteInfo plus the navigator, the registry scope of the route, and for
//                         a pop-up its own DialogHandle. Bindings and page factories receive it.
//                         find<T>() looks in the route's own scope first (a pop-up's scope then
//                         continues in the route it was opened over), then app-wide, so a page
//                         always reaches its own route's controller even with another route of
//                         the same type open. Buttons of a pop-up close it by copying dialog():
//                             [handle = ctx.dialog()] { handle.close(QStringLiteral("yes")); }
//   DialogHandle          a pop-up's own handle: closes exactly that pop-up wherever it sits.
//   RouteOutcome<T>       how a route ended, for callers that want a typed result: a value of T,
//                         refused (a middleware turned the request away, or no route matched),
//                         removed (replaced or cleared away by offNamed/offAllNamed, or the
//                         navigator went) or closed with no value (a value of another type counts
//                         as no value). TypedRouteResult<T> is the awaitable that gives it.
#pragma once

#include "framework/completer.h"
#include "framework/registry.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace fw {

class Navigator;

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
    QString frameSlot;  // the table entry's frameSlot: the page frame area the page asks for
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

// What a route hands back when it leaves the stack; empty when it was removed or closed bare.
using RouteResult = Completion<std::any>;

enum class RouteEnd { Value, Refused, Removed, Closed };

// How a route ended, untyped. A route whose navigator went without closing it counts as removed.
struct RouteExit {
    RouteEnd end = RouteEnd::Removed;
    std::any value;
};

template <typename T>
struct RouteOutcome {
    RouteEnd end = RouteEnd::Removed;
    std::optional<T> value; // set only when end is Value

    bool hasValue() const { return end == RouteEnd::Value; }

    static RouteOutcome from(const RouteExit& exit)
    {
        RouteOutcome outcome;
        outcome.end = exit.end;
        if (exit.end == RouteEnd::Value) {
            if (const T* value = std::any_cast<T>(&exit.value))
                outcome.value = *value;
            else
                outcome.end = RouteEnd::Closed;
        }
        return outcome;
    }
};

// `RouteOutcome<T> outcome = co_await result;` Copies share one result.
template <typename T>
class TypedRouteResult {
public:
    TypedRouteResult(RouteId id, Completion<RouteExit> exit) : m_id(id), m_exit(std::move(exit)) {}

    // The route opened for this result; 0 when nothing opened (refused).
    RouteId id() const { return m_id; }
    bool isReady() const { return m_exit.isReady(); }
    // The outcome once ready; "removed" before that.
    RouteOutcome<T> outcome() const { return RouteOutcome<T>::from(m_exit.value()); }

    auto operator co_await() const
    {
        using Inner = decltype(std::declval<const Completion<RouteExit>&>().operator co_await());
        struct Awaiter {
            Inner inner;
            bool await_ready() const noexcept { return inner.await_ready(); }
            void await_suspend(std::coroutine_handle<> handle) { inner.await_suspend(handle); }
            RouteOutcome<T> await_resume() const { return RouteOutcome<T>::from(inner.await_resume()); }
        };
        return Awaiter{m_exit.operator co_await()};
    }

private:
    RouteId m_id = 0;
    Completion<RouteExit> m_exit;
};

// A pop-up's own handle. Copyable; stays valid (and inert) after the pop-up closed. A page's
// context holds an empty one, which closes nothing.
class DialogHandle {
public:
    DialogHandle() = default;
    // Closes this pop-up wherever it sits in the stack; false when it is already closed.
    bool close(std::any result = {}) const;
    bool isOpen() const;
    RouteId id() const { return m_id; }
    RouteResult result() const { return m_result; }
    template <typename T>
    TypedRouteResult<T> outcome() const
    {
        return {m_id, m_exit};
    }

private:
    friend class Navigator;
    QPointer<Navigator> m_navigator;
    RouteId m_id = 0;
    RouteResult m_result;
    Completion<RouteExit> m_exit;
};

class RouteContext : public RouteInfo {
public:
    RouteContext() = default;

    // The navigator that holds the route (null once it is gone).
    Navigator* navigator() const;
    // The pop-up's own handle; an inert one for a page.
    const DialogHandle& dialog() const { return m_dialog; }
    Registry& registry() const;

    // The instance this route sees: its own scope first, then its parents', then app-wide.
    template <typename T>
    std::shared_ptr<T> find(const QString& tag = {}) const
    {
        Registry::OwnerScope scope(registry(), id);
        return registry().template find<T>(tag);
    }

private:
    friend class Navigator;
    QPointer<Navigator> m_navigator;
    Registry* m_registry = nullptr;
    DialogHandle m_dialog;
};

} // namespace fw
