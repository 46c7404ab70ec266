// Bindings that build a route's controller from what the route opens with, so a route row names
// its controller and what it is made of instead of repeating the lambda that makes it:
//
//   .bindings = {fw::putNew<ManageExpenseController>(fw::required<ControllerDialogs>(), fw::routeNavigator())}
//
// Each constructor argument given to putNew / lazyPutNew is either
//   - a route part (fw::RoutePart), read each time the route opens: the navigator, the route's
//     arguments or id, a required port, a found service, one argument by key, or anything read
//     from the context by fromRoute(f);
//   - a made part (fresh(f)), made afresh for each controller built; or
//   - a plain value (an enum, a constant, a function pointer), copied into the binding once.
// putNew puts the controller at once; lazyPutNew reads the route parts at once but builds the
// controller, and its made parts, at its first find, as a lazyPut does. viewPage builds a page the same way from the
// route's controller and parts, such as the view's Back action:
//
//   .page = fw::viewPage<ManageShiftsView, ManageShiftsController>(fw::backAction())
#pragma once

#include "framework/route_context.h"
#include "framework/navigator.h"
#include "framework/routes.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace fw {

// A value a binding reads from the route when it opens.
template <typename Read>
struct RoutePart {
    Read read;
};

// A part read by `read(const RouteContext&)` each time the route opens.
template <typename Read>
RoutePart<Read> fromRoute(Read read)
{
    return {std::move(read)};
}

// A part made afresh by `make()` for each controller built (a port bundle, a file chooser): when
// the route opens for putNew and viewPage, at the first find for lazyPutNew.
template <typename Make>
struct MadePart {
    Make make;
};

template <typename Make>
MadePart<Make> fresh(Make make)
{
    return {std::move(make)};
}

// The navigator holding the route.
inline auto routeNavigator()
{
    return fromRoute([](const RouteContext& ctx) { return ctx.navigator(); });
}

// The route's arguments as given.
inline auto routeArguments()
{
    return fromRoute([](const RouteContext& ctx) { return ctx.arguments; });
}

// The route's own id.
inline auto routeId()
{
    return fromRoute([](const RouteContext& ctx) { return ctx.id; });
}

// A port the screen cannot do without (Registry::require: throws naming the type when absent).
template <typename T>
auto required()
{
    return fromRoute([](const RouteContext& ctx) { return ctx.registry().template require<T>(); });
}

// A service the route sees, or null (RouteContext::find).
template <typename T>
auto found()
{
    return fromRoute([](const RouteContext& ctx) { return ctx.template find<T>(); });
}

// The argument under `key` when the route was opened with an ArgMap holding a T there.
template <typename T>
auto argument(QString key)
{
    return fromRoute([key = std::move(key)](const RouteContext& ctx) { return argValue<T>(ctx.arguments, key); });
}

// The same, or `fallback` when it is absent.
template <typename T>
auto argument(QString key, T fallback)
{
    return fromRoute([key = std::move(key), fallback = std::move(fallback)](const RouteContext& ctx) {
        return argValue<T>(ctx.arguments, key).value_or(fallback);
    });
}

// What a view's Back does: closes the route (with `result`, when given); nothing once the
// navigator is gone.
inline auto backAction(std::any result = {})
{
    return fromRoute([result = std::move(result)](const RouteContext& ctx) -> std::function<void()> {
        return [navigator = ctx.navigator(), result] {
            if (navigator)
                (void)navigator->back(result);
        };
    });
}

// For a view whose Back is not its own (the page frame around it has the way back).
inline std::function<void()> noBackAction()
{
    return {};
}

namespace detail {

template <typename Part>
struct IsRoutePart : std::false_type {};
template <typename Read>
struct IsRoutePart<RoutePart<Read>> : std::true_type {};

template <typename Part>
struct IsMadePart : std::false_type {};
template <typename Make>
struct IsMadePart<MadePart<Make>> : std::true_type {};

// What a part is once the route has opened: a made part stays to be made when the controller
// is built.
template <typename Part>
auto readAtOpen(const Part& part, const RouteContext& ctx)
{
    if constexpr (IsRoutePart<Part>::value)
        return part.read(ctx);
    else
        return part;
}

// What a part read at open gives the constructor.
template <typename Value>
auto readAtBuild(const Value& value)
{
    if constexpr (IsMadePart<Value>::value)
        return value.make();
    else
        return value;
}

template <typename Part>
auto readPart(const Part& part, const RouteContext& ctx)
{
    return readAtBuild(readAtOpen(part, ctx));
}

} // namespace detail

// Puts a T made of `parts` into the route's scope when the route opens.
template <typename T, typename... Parts>
Binding putNew(Parts... parts)
{
    return [parts...](const RouteContext& ctx) { ctx.registry().put(std::make_shared<T>(detail::readPart(parts, ctx)...)); };
}

// Reads the route parts when the route opens and registers a builder of a T made of them and of
// its made parts, run at the first find (Registry::lazyPut).
template <typename T, typename... Parts>
Binding lazyPutNew(Parts... parts)
{
    return [parts...](const RouteContext& ctx) {
        auto values = std::make_tuple(detail::readAtOpen(parts, ctx)...);
        ctx.registry().template lazyPut<T>([values = std::move(values)] {
            return std::apply([](const auto&... value) { return std::make_shared<T>(detail::readAtBuild(value)...); }, values);
        });
    };
}

// A page View(the route's Controller, parts...).
template <typename View, typename Controller, typename... Parts>
PageFactory viewPage(Parts... parts)
{
    return [parts...](const RouteContext& ctx) -> QWidget* {
        return new View(ctx.template find<Controller>(), detail::readPart(parts, ctx)...);
    };
}

} // namespace fw
