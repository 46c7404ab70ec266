/*
 * Drives a navigator through pages, dialogs and teardown, and checks which controller each route
 * sees and how each route's result ends. The fixture gives the navigator and the tests one shared
 * registry: a binding puts a controller into it, and the page builder or dialog builder then finds
 * it through the route context. Results come back as handles that outcomeOf turns into tasks,
 * which the tests await for up to two seconds. Every test starts with /home already open, so
 * closing what it opened uncovers a page.
 */
#include "framework/controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/async.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// The order text tells one instance from another when several /order routes are open, and ready
// records that onReady has run.
class ContextOrderScreen : public fw::Controller {
public:
    explicit ContextOrderScreen(QString order) : order(std::move(order)) {}
    QString order;
    bool ready = false;

protected:
    void onReady() override { ready = true; }
};

// Put into the registry by the fixture before a route is opened, so it belongs to no route and
// should be found from all of them.
struct ContextPrinter : fw::Service {};

// Wraps the awaitable handle in a task for testsupport::await. The handle is taken by value, so
// the coroutine frame owns it for as long as the wait is suspended.
template <typename T>
QCoro::Task<fw::RouteOutcome<T>> outcomeOf(fw::TypedRouteResult<T> result)
{
    co_return co_await result;
}

class RouteContextTest : public ::testing::Test {
protected:
    RouteContextTest()
    {
        registry.put(std::make_shared<ContextPrinter>());
        nav.routes().add({.path = "/home", .page = [](const fw::RouteContext&) { return new QLabel("home"); }});
        // The page builder dereferences the controller without a null check, so the binding below
        // has to run before it.
        nav.routes().add({.path = "/order",
                          .page = [](const fw::RouteContext& ctx) { return new QLabel(ctx.find<ContextOrderScreen>()->order); },
                          .bindings = {[](const fw::RouteContext& ctx) {
                              // The pointer form of any_cast yields null instead of throwing when
                              // the arguments are empty or hold another type, so opening /order
                              // without arguments gives a controller with an empty order.
                              const auto* order = std::any_cast<QString>(&ctx.arguments);
                              ctx.registry().put(std::make_shared<ContextOrderScreen>(order ? *order : QString()));
                          }}});
        // Needs no page: the middleware redirects every visit to /home.
        nav.routes().add({.path = "/guarded",
                          .middlewares = {[](const QString&) { return std::optional<fw::Redirect>(fw::Redirect{"/home"}); }}});
        nav.toNamed("/home");
    }

    // Declared before nav, which holds a pointer to it. Members are destroyed in reverse order, so
    // the navigator goes first.
    fw::Registry registry;
    fw::Navigator nav{&registry};
};

} // namespace

// A dialog opened over the second of two order screens reaches that screen's controller and the
// app-wide services, and its own button closes it by its handle with a typed value.
TEST_F(RouteContextTest, DialogReachesItsRoutesControllerAndClosesByItsHandle)
{
    nav.toNamed("/order", QStringLiteral("A"));
    // With A still open below, finding "B" shows that the dialog resolves to the route directly
    // under it and not to the first controller of that type.
    nav.toNamed("/order", QStringLiteral("B"));
    std::shared_ptr<ContextOrderScreen> seen;
    std::shared_ptr<ContextPrinter> printer;
    QPointer<QPushButton> button;
    auto outcome = nav.openDialog<QString>([&](const fw::RouteContext& ctx) {
        seen = ctx.find<ContextOrderScreen>();
        printer = ctx.find<ContextPrinter>();
        button = new QPushButton("Split");
        // The handle is captured by value because the click comes after the builder has returned,
        // when ctx can no longer be relied on.
        QObject::connect(button, &QPushButton::clicked, [handle = ctx.dialog()] { handle.close(QStringLiteral("split")); });
        return button;
    });
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->order, "B");
    EXPECT_EQ(printer, registry.find<ContextPrinter>());
    EXPECT_EQ(nav.top()->id, outcome.id());

    // click() runs the connected lambda before it returns, so the dialog is closed before its
    // outcome is first awaited.
    button->click();
    auto result = testsupport::await(outcomeOf(outcome), std::chrono::seconds(2));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->end, fw::RouteEnd::Value);
    EXPECT_EQ(result->value, QStringLiteral("split"));
    EXPECT_EQ(nav.top()->name, "/order");
}

TEST_F(RouteContextTest, TypedOutcomeTellsValueRefusedRemovedAndClosedApart)
{
    struct Case {
        const char* name;
        std::function<fw::TypedRouteResult<int>(fw::Navigator&)> run;
        fw::RouteEnd end;
        std::optional<int> value;
    };
    // Each run ends its route before returning the handle, so an outcome must still be readable
    // when the wait starts after the end.
    const std::vector<Case> cases = {
        {"back with a value",
         [](fw::Navigator& n) {
             auto r = n.toNamed<int>("/order");
             n.back(7);
             return r;
         },
         fw::RouteEnd::Value, 7},
        {"back bare",
         [](fw::Navigator& n) {
             auto r = n.toNamed<int>("/order");
             n.back();
             return r;
         },
         fw::RouteEnd::Closed, std::nullopt},
        {"back with another type",
         [](fw::Navigator& n) {
             auto r = n.toNamed<int>("/order");
             // The text "7" is not converted to int: a value of the wrong type counts as a plain
             // close without a value.
             n.back(QStringLiteral("7"));
             return r;
         },
         fw::RouteEnd::Closed, std::nullopt},
        {"replaced",
         [](fw::Navigator& n) {
             auto r = n.toNamed<int>("/order");
             n.offNamed("/order");
             return r;
         },
         fw::RouteEnd::Removed, std::nullopt},
        {"cleared",
         [](fw::Navigator& n) {
             auto r = n.toNamed<int>("/order");
             n.offAllNamed("/home");
             return r;
         },
         fw::RouteEnd::Removed, std::nullopt},
        {"redirected by a middleware", [](fw::Navigator& n) { return n.toNamed<int>("/guarded"); }, fw::RouteEnd::Refused,
         std::nullopt},
        {"dialog closed by its handle",
         [](fw::Navigator& n) {
             auto r = n.openDialog<int>([](const fw::RouteContext&) { return new QLabel; });
             n.close(r.id(), 3);
             return r;
         },
         fw::RouteEnd::Value, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left on the stack, so each case starts with /home alone.
        nav.offAllNamed("/home");
        auto pending = c.run(nav);
        auto result = testsupport::await(outcomeOf(pending), std::chrono::seconds(2));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->end, c.end);
        EXPECT_EQ(result->value, c.value);
    }
    // A route still open when its navigator goes counts as removed.
    std::optional<fw::TypedRouteResult<int>> orphan;
    {
        // The inner scope destroys this navigator with /x still open, while the handle lives on in
        // orphan outside it.
        fw::Navigator other{&registry};
        other.routes().add({.path = "/x", .page = [](const fw::RouteContext&) { return new QLabel; }});
        orphan = other.toNamed<int>("/x");
    }
    auto result = testsupport::await(outcomeOf(*orphan), std::chrono::seconds(2));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->end, fw::RouteEnd::Removed);
}

// The route's controller is attached to its page without a call from the view (onReady runs once
// the page shows), and a closed controller stays alive until its page widget is deleted.
TEST_F(RouteContextTest, ControllerAttachesToItsPageAndOutlivesItUntilTheWidgetGoes)
{
    nav.toNamed("/order", QStringLiteral("C"));
    QPointer<QWidget> page = nav.widget(nav.top()->id);
    std::weak_ptr<ContextOrderScreen> weak;
    {
        // Makes the lookup run as the top route, under whose id the binding registered the
        // controller.
        fw::Registry::OwnerScope scope(registry, nav.top()->id);
        // Held weakly so that the test does not itself keep the controller alive and hide when it
        // is released.
        weak = registry.find<ContextOrderScreen>();
    }
    ASSERT_FALSE(weak.expired());
    page->show();
    EXPECT_TRUE(testsupport::waitUntil([&] { return weak.lock()->ready; }, std::chrono::seconds(2)));

    nav.back();
    ASSERT_FALSE(weak.expired()) << "the page may still be handling an event that reaches it";
    EXPECT_TRUE(weak.lock()->isClosed());
    // back() closes the controller at once, but the widget goes later, so the test waits for the
    // QPointer to turn null before it expects the controller to be gone.
    EXPECT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }, std::chrono::seconds(2)));
    EXPECT_TRUE(weak.expired());
}
