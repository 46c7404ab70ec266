// A route row built from its screen's types: the screen name is the view's own class name (the
// name its page is known by to the journeys and the route walk), the page the view's static
// page() (for a view without one: the view made with the route's controller, or with nothing)
// and the bindings each Binding's dependencies(). The rest of the row is given only where it
// differs from a row's defaults:
//
//   AppPages::screenRow<SignupOptionsMobView, SignupOptionsMobBinding>(Routes::SIGNUP_OPTIONS_MOB,
//                                                                     QStringLiteral("Options"),
//                                                                     {.access = Access::open})
//
// A screen known by another name than its view's says so (.screenName); a row whose page or
// controller is made otherwise gives its .page and .bindings (the Binding types' dependencies
// come after them).
#pragma once

#include "app/shell/feature.h"
#include "framework/controller_view.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace AppPages {

// The parts of a row besides its path and title, each as a row has it unless given.
struct RowParts {
    QString screenName; // only where the screen is known by another name than its view's
    Access access = Access::business;
    Wrap wrap = Wrap::responsive;
    WebShellKind shell = WebShellKind::none;
    fw::PageFactory page; // only where the page is not the view's own page()
    std::vector<fw::Binding> bindings;
    bool dayBound = false;
    bool shippingAddressFirst = false;
    bool unguarded = false;
};

// The row of a path and title with its parts as they are.
PageRow rowOf(QString path, QString title, RowParts parts);

// A type's name as its class is written, without its namespaces or template arguments
// ("sales_history::OrderDetailsView" is "OrderDetailsView").
QString screenNameOfType(const QString& typeName);
// The name of a screen made over a controller (fw::ScreenView), which has no class name of its
// own: its tag's ("ManageCustomersWebScreen") or else its controller's ("FaqsController"), with
// the word at the end made "View" ("ManageCustomersWebView", "FaqsView").
QString screenNameOfParts(const QString& controllerName, const QString& tagName);

// The name a type is written with, read from the compiler's text of this function's signature: it
// names a tag that is declared and never defined, which typeid cannot.
QString typeNameInSignature(const QString& signature);
template <typename T>
QString writtenTypeName()
{
    return typeNameInSignature(QString::fromLatin1(Q_FUNC_INFO));
}

template <typename View>
struct ScreenNameOf {
    static QString name() { return screenNameOfType(fw::typeName<View>()); }
};

template <typename Controller, typename Tag>
struct ScreenNameOf<fw::ScreenView<Controller, Tag>> {
    static QString name()
    {
        if constexpr (std::is_void_v<Tag>)
            return screenNameOfParts(screenNameOfType(fw::typeName<Controller>()), {});
        else
            return screenNameOfParts(screenNameOfType(fw::typeName<Controller>()), screenNameOfType(writtenTypeName<Tag>()));
    }
};

template <typename View>
QString screenNameOf()
{
    return ScreenNameOf<View>::name();
}

namespace detail {
template <typename Controller>
std::type_identity<Controller> controllerOfView(const fw::ControllerView<Controller>*);
} // namespace detail

// The controller a view is made with (the one of its fw::ControllerView).
template <typename View>
using ViewController = typename decltype(detail::controllerOfView(static_cast<const View*>(nullptr)))::type;

template <typename View>
struct IsScreenView : std::false_type {};
template <typename Controller, typename Tag>
struct IsScreenView<fw::ScreenView<Controller, Tag>> : std::true_type {};

// A view made from the route's controller and nothing more: a screen over a controller whose build
// function takes the view alone, or a view class with a constructor that takes the controller.
template <typename View>
constexpr bool madeWithItsControllerAlone()
{
    if constexpr (!requires { typename ViewController<View>; })
        return false;
    else if constexpr (IsScreenView<View>::value)
        return requires(View& view) { buildScreen(view); };
    else
        return std::is_constructible_v<View, std::shared_ptr<ViewController<View>>>;
}
template <typename View>
concept MadeWithItsControllerAlone = madeWithItsControllerAlone<View>();

template <typename View, typename... Binding>
PageRow screenRow(QString path, QString title, RowParts parts = {})
{
    fw::PageFactory page = std::move(parts.page);
    if constexpr (requires { &View::page; }) {
        if (!page)
            page = &View::page;
    } else if constexpr (MadeWithItsControllerAlone<View>) {
        // A view with no page of its own is made with the route's controller and nothing else.
        if (!page)
            page = fw::viewPage<View, ViewController<View>>();
    } else if constexpr (std::is_base_of_v<QWidget, View> && std::is_default_constructible_v<View>) {
        // Or, needing no controller, with nothing at all.
        if (!page)
            page = [](const fw::RouteContext&) -> QWidget* { return new View; };
    }
    parts.page = std::move(page);
    (parts.bindings.push_back(&Binding::dependencies), ...);
    if (parts.screenName.isEmpty())
        parts.screenName = screenNameOf<View>();
    return rowOf(std::move(path), std::move(title), std::move(parts));
}

// When a row's controller is made: at its first find, as the page asks for it (fw::lazyPutNew),
// or as soon as the route opens (fw::putNew).
enum class Made { atFirstFind, atOpen };

// A route row for a page made by a function over the route's controller: the screen name is the
// controller's ("CustomerSettingsMobController" is "CustomerSettingsMobView") unless the parts
// name it, and the row's binding puts a Controller made of `controllerParts` (route parts, made
// parts or plain values, as fw::putNew takes them), after any bindings the parts give:
//
//   AppPages::controllerRow<ImageViewerMobController>(Routes::IMAGE_VIEWER_MOB, QStringLiteral("Image"),
//                                                     customer_account_views::imageViewerPage,
//                                                     {.access = Access::open}, fw::routeArguments())
template <typename Controller, Made made = Made::atFirstFind, typename... Parts>
PageRow controllerRow(QString path, QString title, fw::PageFactory page, RowParts parts = {}, Parts... controllerParts)
{
    if (parts.screenName.isEmpty())
        parts.screenName = screenNameOfParts(screenNameOfType(fw::typeName<Controller>()), {});
    parts.page = std::move(page);
    if constexpr (made == Made::atFirstFind)
        parts.bindings.push_back(fw::lazyPutNew<Controller>(std::move(controllerParts)...));
    else
        parts.bindings.push_back(fw::putNew<Controller>(std::move(controllerParts)...));
    return rowOf(std::move(path), std::move(title), std::move(parts));
}

} // namespace AppPages

// A screen of the platform console, known by its name: for a signed-in person, in the console's
// shell, with its page and the one binding that puts its controller.
AppPages::PageRow platformConsoleRow(const QString& path, const QString& title, const QString& screenName, fw::PageFactory page,
                                     fw::Binding binding);
