/*
 * Drives a real navigator with label pages and checks what it leaves behind: the stack, the
 * observer journal, the route results and the controllers that closed. The fixture registers a few
 * plain pages, a parameter route and an unknown-route page, and writes navigator events into a
 * text journal that tests compare whole. Result checks go through small coroutines that turn an
 * awaitable into a task, which is then awaited with the test helper or polled for readiness. Back
 * guards are coroutines too, answered from the test by a completer, so a test can look at the
 * stack while a guard is still undecided. The last test builds its own navigator because it
 * destroys it half way.
 */
#include "framework/completer.h"
#include "framework/controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/async.h"

#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace {

using fw::RouteChange;

// The result is taken by value, so the coroutine frame holds its own copy for as long as it is
// suspended. The task gives the tests something to pass to await or to poll with isReady.
QCoro::Task<std::any> resultOf(fw::RouteResult result)
{
    co_return co_await result;
}

// The pointer form of any_cast gives null instead of throwing, so an empty value and a value of
// another type both read as "<empty>".
QString textOf(const std::any& value)
{
    const auto* text = std::any_cast<QString>(&value);
    return text ? *text : QStringLiteral("<empty>");
}

// A route-owned controller that records when it closes.
class ScreenController : public fw::Controller {
public:
    // The journal is held by reference: the list has to live longer than the controller, which may
    // close as late as the registry's own destruction.
    explicit ScreenController(QStringList& journal, QString name) : m_journal(journal), m_name(std::move(name)) {}

protected:
    void onClose() override { m_journal << m_name + QStringLiteral(":close"); }

private:
    QStringList& m_journal;
    QString m_name;
};

// Members are destroyed from last to first: the subscription, the journal, the navigator, the
// registry, and then the list the controllers write to. Moving one of them changes what is still
// alive when a route or controller is torn down.
class NavigatorTest : public ::testing::Test {
protected:
    NavigatorTest()
    {
        for (const char* path : {"/home", "/orders", "/orders/detail", "/landing", "/welcome"})
            addPage(QString::fromLatin1(path));
        nav.routes().add({.path = "/t/:slug", .title = "Order at Table", .page = labelPage()});
        nav.routes().setUnknownRoute({.path = "/404", .title = "Page Not Found", .page = labelPage()});
        events = nav.observe([this](const fw::RouteEvent& e) {
            // Indexed by the numeric value of the change, so the words must stand in the same
            // order as the RouteChange enumerators. A new enumerator needs a word here, or the
            // lookup reads past the array.
            static const char* kinds[] = {"push", "replace", "pop", "remove"};
            // One line reads "kind route (other route)", with "-" when the event has no other
            // route. For example, opening /orders from /home gives "push /orders (/home)".
            journal << QStringLiteral("%1 %2 (%3)")
                           .arg(QString::fromLatin1(kinds[int(e.change)]), e.route.name,
                                e.other ? e.other->name : QStringLiteral("-"));
        });
    }

    static fw::PageFactory labelPage()
    {
        return [](const fw::RouteInfo& info) { return new QLabel(info.name); };
    }

    void addPage(const QString& path, std::vector<fw::Middleware> middlewares = {}, std::vector<fw::Binding> bindings = {})
    {
        nav.routes().add({.path = path,
                          .title = path,
                          .page = labelPage(),
                          .bindings = std::move(bindings),
                          .middlewares = std::move(middlewares)});
    }

    // Bottom route first, pop-ups included, so the last entry is the one nav.top() describes.
    QStringList names() const
    {
        QStringList out;
        for (const auto& r : nav.stack())
            out << r.name;
        return out;
    }

    QStringList closed; // outlives the registry, whose controllers write here when they close
    fw::Registry registry;
    fw::Navigator nav{&registry};
    QStringList journal;
    // Keeps the observer subscribed for the whole test. It is declared after the journal and the
    // navigator so that it goes before both of them.
    fw::Subscription events;
};

} // namespace

// The routes pile up from case to case, which does no harm because only the top one is looked at.
TEST_F(NavigatorTest, PathParametersAndUnknownPaths)
{
    struct Case {
        const char* path;
        const char* opened;
        const char* slug;
    };
    // The route keeps its name as asked, while the parameter is decoded: "/t/a%20b" stays the name
    // and slug becomes "a b". The pattern takes exactly one non-empty segment, so "/t/" and
    // "/t/x/y" both fall to /404.
    for (const Case& c : {Case{"/t/table-7", "/t/table-7", "table-7"}, Case{"/t/a%20b", "/t/a%20b", "a b"},
                          Case{"/t/", "/404", nullptr}, Case{"/t/x/y", "/404", nullptr}, Case{"/nowhere", "/404", nullptr}}) {
        SCOPED_TRACE(c.path);
        nav.toNamed(QString::fromLatin1(c.path));
        ASSERT_TRUE(nav.top());
        EXPECT_EQ(nav.top()->name, QString::fromLatin1(c.opened));
        // For the unknown paths the parameter is absent, and value() then gives an empty string,
        // which equals QString().
        EXPECT_EQ(nav.top()->params.value(QStringLiteral("slug")), c.slug ? QString::fromUtf8(c.slug) : QString());
    }
}

TEST_F(NavigatorTest, MiddlewaresRunInOrderFirstRedirectWinsThenTheTargetsOwnGuards)
{
    QStringList ran;
    // The inner lambda refers to the local list but copies the name, because the name is a
    // parameter that is gone once pass returns.
    auto pass = [&](QString name) {
        return [&ran, name](const QString&) -> std::optional<fw::Redirect> {
            ran << name;
            return std::nullopt;
        };
    };
    auto redirectTo = [&](QString name, QString target) {
        return [&ran, name, target](const QString&) -> std::optional<fw::Redirect> {
            ran << name;
            return fw::Redirect{target};
        };
    };
    // The first guard lets the route through and the second redirects, so "pos-day" must not run.
    // The guards of /signin run next, which is why the expected order ends with "signin-auth".
    addPage("/pos", {pass("pos-shipping"), redirectTo("pos-auth", "/signin"), pass("pos-day")});
    // The landing's own guard answers with its own path: that is no redirect.
    addPage("/signin", {redirectTo("signin-auth", "/signin")});
    addPage("/a", {redirectTo("a-guard", "/b")});
    addPage("/b", {redirectTo("b-guard", "/a")});

    // The argument belongs to the route that was asked for. The redirect opens /signin without it,
    // so the string must not turn up there.
    nav.toNamed("/pos", QStringLiteral("ignored by the redirect"));
    EXPECT_EQ(ran, (QStringList{"pos-shipping", "pos-auth", "signin-auth"}));
    EXPECT_EQ(nav.currentRoute(), "/signin");
    EXPECT_FALSE(nav.arguments().has_value()) << "a redirect carries its own (empty) arguments";

    // A cycle between two guards opens neither route, and the caller is not left waiting.
    ran.clear();
    // /a sends to /b and /b sends back to /a. The walk stops there without asking a-guard a second
    // time, so each name is recorded once.
    auto result = nav.toNamed("/a");
    EXPECT_EQ(ran, (QStringList{"a-guard", "b-guard"}));
    // Still only the page from the first half of the test, so neither end of the cycle reached the
    // stack.
    EXPECT_EQ(names(), QStringList{"/signin"});
    // The result has to complete with an empty value. If it stayed pending, a coroutine awaiting
    // it would never go on.
    auto value = testsupport::await(resultOf(result));
    ASSERT_TRUE(value);
    EXPECT_FALSE(value->has_value());
}

// Each case leaves /orders in its own way and then checks two things: what the waiter on its
// result got, and which routes remain.
TEST_F(NavigatorTest, ResultCompletesWhenTheRouteIsPoppedReplacedClearedOrPassed)
{
    struct Case {
        const char* name;
        std::function<void(fw::Navigator&)> leave;
        const char* expected;
        QStringList stackAfter;
    };
    // Only back() with a value hands something to the waiter. The other ways of leaving complete
    // the result with an empty value, read here as "<empty>".
    const std::vector<Case> cases = {
        {"pop with a value", [](fw::Navigator& n) { n.back(QStringLiteral("saved")); }, "saved", {"/home"}},
        {"replace", [](fw::Navigator& n) { n.offNamed("/landing"); }, "<empty>", {"/home", "/landing"}},
        {"clear all", [](fw::Navigator& n) { n.offAllNamed("/welcome"); }, "<empty>", {"/welcome"}},
        {"until",
         [](fw::Navigator& n) { n.until([](const fw::RouteInfo& r) { return r.name == "/home"; }); },
         "<empty>",
         {"/home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, so the stack starts as /home alone and stackAfter can
        // be given in full.
        nav.offAllNamed("/home");
        auto result = nav.toNamed("/orders");
        // Puts a second route above /orders, so until() has to take away two routes before it
        // reaches /home and the watched one is not on top.
        if (std::string(c.name) == "until")
            nav.toNamed("/orders/detail");
        // Guards against a result that completes on opening, which would let the checks below pass
        // without the route ever being left.
        EXPECT_FALSE(result.isReady());
        c.leave(nav);
        auto value = testsupport::await(resultOf(result), std::chrono::seconds(2));
        ASSERT_TRUE(value);
        EXPECT_EQ(textOf(*value), QString::fromLatin1(c.expected));
        EXPECT_EQ(names(), c.stackAfter);
    }
}

TEST_F(NavigatorTest, ObserversSeePagesAndPopups)
{
    nav.toNamed("/home");
    nav.toNamed("/orders");
    // Opened without a name, so it appears in the journal as "/dialog".
    auto dialog = nav.openDialog([](const fw::RouteInfo&) { return new QLabel("Sure?"); });
    EXPECT_TRUE(nav.canPop());
    nav.back(); // "close the top route" closes the dialog
    nav.offNamed("/landing");
    nav.offAllNamed("/welcome");

    // In a pop or remove line the bracket names the route beneath, in a replace line the route
    // that was replaced. offAllNamed pushes the new page first and then removes the old ones from
    // the top down: /landing, then /home, which has nothing beneath and shows "-".
    EXPECT_EQ(
        journal,
        (QStringList{"push /home (-)", "push /orders (/home)", "push /dialog (/orders)", "pop /dialog (/orders)",
                     "replace /landing (/orders)", "push /welcome (/landing)", "remove /landing (/home)", "remove /home (-)"}));
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_FALSE(nav.back()) << "the last route is never popped";
}

// A handle is tied to its own route and not to the top of the stack, so closing the lower pop-up
// must leave the sheet above it open.
TEST_F(NavigatorTest, DialogClosesByItsOwnHandleWhileAnotherSitsAboveIt)
{
    nav.toNamed("/orders");
    auto lower = nav.openDialog({}, {.name = "/confirm"});
    auto upper = nav.openSheet({}, {.name = "/picker"});
    journal.clear();

    EXPECT_TRUE(lower.close(QStringLiteral("yes")));
    // Leaving from below the top is reported as "remove", where back() on a top route is reported
    // as "pop". The value given to close() still reaches the result.
    EXPECT_EQ(journal, QStringList{"remove /confirm (/orders)"});
    EXPECT_EQ(names(), (QStringList{"/orders", "/picker"}));
    EXPECT_TRUE(upper.isOpen());
    EXPECT_FALSE(lower.close()) << "a second close finds nothing";

    // The result is first awaited after the route has gone, so the value must be kept for a late
    // waiter.
    auto value = testsupport::await(resultOf(lower.result()), std::chrono::seconds(2));
    ASSERT_TRUE(value);
    EXPECT_EQ(textOf(*value), "yes");
    EXPECT_EQ(nav.top()->kind, fw::RouteKind::Sheet);
}

TEST_F(NavigatorTest, CurrentRouteAndArgumentsDescribeThePageUnderPopups)
{
    // A type local to the test with a callable inside: arguments travel as C++ values, not as text
    // or JSON, so the function can still be called at the other end.
    struct Order {
        int id;
        std::function<int()> total;
    };
    nav.toNamed("/home");
    nav.toNamed("/orders/detail", fw::ArgMap{{"order", Order{42, [] { return 1500; }}}, {"fromPos", true}});
    nav.openDialog({});

    // top() counts the dialog, while currentRoute() and arguments() skip pop-ups and describe the
    // page beneath.
    EXPECT_EQ(nav.top()->name, "/dialog");
    EXPECT_EQ(nav.currentRoute(), "/orders/detail");
    auto order = fw::argValue<Order>(nav.arguments(), "order");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->id, 42);
    EXPECT_EQ(order->total(), 1500);
    EXPECT_EQ(fw::argValue<bool>(nav.arguments(), "fromPos"), true);
    EXPECT_FALSE(fw::argValue<int>(nav.arguments(), "fromPos")) << "wrong type gives nothing";
}

TEST_F(NavigatorTest, ControllersOwnedByARouteOrPopupCloseWithIt)
{
    addPage("/screen", {}, {[&](const fw::RouteInfo&) {
                // Registers only a way to build the controller. The find() below builds it, and
                // without that call there would be no controller to record "screen:close".
                registry.lazyPut<ScreenController>([&] { return std::make_shared<ScreenController>(closed, "screen"); });
            }});
    nav.toNamed("/home");
    nav.toNamed("/screen");
    auto controller = registry.find<ScreenController>();
    ASSERT_NE(controller, nullptr);

    auto popup = nav.openDialog({}, {.bindings = {[&](const fw::RouteInfo&) {
                                         // The tag keeps this controller apart from the untagged
                                         // one of the same type, so both are registered at once
                                         // and can close separately.
                                         registry.put(std::make_shared<ScreenController>(closed, "popup"), {.tag = "popup"});
                                     }}});
    EXPECT_TRUE(registry.isRegistered<ScreenController>("popup"));
    popup.close();
    EXPECT_EQ(closed, QStringList{"popup:close"});
    EXPECT_FALSE(controller->isClosed());

    nav.back();
    EXPECT_EQ(closed, (QStringList{"popup:close", "screen:close"}));
    // The test's own shared pointer keeps the object alive after the registry has let go of it, so
    // its closed state can still be read.
    EXPECT_TRUE(controller->isClosed());
    EXPECT_FALSE(registry.isRegistered<ScreenController>());
}

// Old and new route share one path and one controller type, so closing the old route must not take
// the new controller with it, nor may the new page be handed the old one.
TEST_F(NavigatorTest, ReplacingARouteByItselfGivesTheNewPageAFreshController)
{
    int built = 0;
    addPage("/screen", {}, {[&](const fw::RouteInfo&) {
                registry.lazyPut<ScreenController>(
                    [&] { return std::make_shared<ScreenController>(closed, QString::number(++built)); });
            }});
    nav.toNamed("/screen");
    // Holding the first controller also makes the comparison below sound: while it lives, a new
    // object cannot be given the same address.
    auto first = registry.find<ScreenController>();
    nav.offNamed("/screen");
    auto second = registry.find<ScreenController>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isClosed());
    EXPECT_FALSE(second->isClosed());
}

TEST_F(NavigatorTest, BackGuardIsAskedAsynchronouslyBeforeTheSystemBack)
{
    nav.toNamed("/home");
    nav.toNamed("/orders");
    const fw::RouteId id = nav.top()->id;
    auto answer = std::make_shared<fw::Completer<bool>>();
    int asked = 0;
    // The captures live in the closure and not in the coroutine frame, so the closure must stay
    // alive while the guard is suspended. The guard is replaced further down only after its first
    // answer has been awaited.
    nav.setBackGuard(id, [&asked, answer]() -> QCoro::Task<bool> {
        ++asked;
        co_return co_await answer->completion();
    });

    // Refused: the page stays.
    auto refused = nav.maybeBack();
    // The guard has already run up to its wait when maybeBack() returns; no event loop turn is
    // needed for that.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(nav.currentRoute(), "/orders") << "nothing closes while the guard is asking";
    answer->complete(false);
    auto kept = testsupport::await(std::move(refused), std::chrono::seconds(2));
    ASSERT_TRUE(kept);
    EXPECT_FALSE(*kept);
    EXPECT_EQ(nav.currentRoute(), "/orders");

    // Allowed: the page closes. back() itself never asks.
    auto allowing = std::make_shared<fw::Completer<bool>>();
    // Takes the place of the first guard for the same route. It needs a fresh completer, since the
    // first has already given its answer.
    nav.setBackGuard(id, [allowing]() -> QCoro::Task<bool> { co_return co_await allowing->completion(); });
    auto allowed = nav.maybeBack();
    allowing->complete(true);
    auto closed = testsupport::await(std::move(allowed), std::chrono::seconds(2));
    ASSERT_TRUE(closed);
    EXPECT_TRUE(*closed);
    EXPECT_EQ(nav.currentRoute(), "/home");
}

// A page or pop-up sets its guard from its own factory, before its route is on the stack: the
// guard holds however the route was opened, and the page is built with it in place.
TEST_F(NavigatorTest, AGuardSetWhileTheRouteIsBuiltIsKept)
{
    int asked = 0;
    const auto guarded = [this, &asked](const fw::RouteInfo& info) -> QWidget* {
        // The route's id is known to the factory before the route is on the stack, so the guard
        // can be set under it this early.
        nav.setBackGuard(info.id, [&asked]() -> QCoro::Task<bool> {
            ++asked;
            co_return false;
        });
        return new QLabel(info.name);
    };
    nav.routes().add({.path = "/draft", .title = "Draft", .page = guarded});
    using Open = std::function<void()>;
    const std::pair<const char*, Open> ways[] = {{"toNamed", [this] { nav.toNamed("/draft"); }},
                                                 {"offNamed", [this] { nav.offNamed("/draft"); }}};
    for (const auto& [how, open] : ways) {
        SCOPED_TRACE(how);
        // Leaves /home and /orders under the new page, or /home alone when /orders is replaced. A
        // refused back is then the guard's doing and not the rule that the last route stays.
        nav.offAllNamed("/home");
        nav.toNamed("/orders");
        open();
        ASSERT_EQ(nav.currentRoute(), "/draft");
        // The counter runs on through both ways and the pop-up, so the checks compare with the
        // value just before the request.
        const int before = asked;
        auto back = testsupport::await(nav.maybeBack(), std::chrono::seconds(2));
        ASSERT_TRUE(back);
        EXPECT_FALSE(*back);
        EXPECT_EQ(asked, before + 1);
        EXPECT_EQ(nav.currentRoute(), "/draft");
    }

    // A pop-up's content does the same: a request to close it is refused.
    nav.offAllNamed("/home");
    auto dialog = nav.openDialog(guarded, {.name = "/confirm"});
    const fw::RouteId id = nav.top()->id;
    const int before = asked;
    auto closing = testsupport::await(nav.requestClose(id), std::chrono::seconds(2));
    ASSERT_TRUE(closing);
    EXPECT_FALSE(*closing);
    EXPECT_EQ(asked, before + 1);
    EXPECT_TRUE(nav.contains(id));
    // Closing through the handle does not ask the guard, so it succeeds where requestClose() was
    // refused.
    EXPECT_TRUE(dialog.close());
}

TEST_F(NavigatorTest, TheLastRoutesGuardStillHearsTheSystemBackButNothingCloses)
{
    // A page alone on the stack that takes the back over itself (leaving for another screen in
    // its own way) must hear the system back; whatever the guard answers, the last route stays.
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "guard allows" : "guard refuses");
        nav.offAllNamed("/landing");
        int asked = 0;
        nav.setBackGuard(nav.top()->id, [&asked, answer]() -> QCoro::Task<bool> {
            ++asked;
            co_return answer;
        });
        auto back = testsupport::await(nav.maybeBack(), std::chrono::seconds(2));
        ASSERT_TRUE(back);
        // False even when the guard allows it, because the value tells whether a route closed and
        // not what the guard answered.
        EXPECT_FALSE(*back);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(nav.currentRoute(), "/landing");
        EXPECT_EQ(nav.stack().size(), 1u);
    }
    // And the guard may move on by itself: the back it asked for happens, once.
    nav.offAllNamed("/landing");
    // The guard removes its own route while it is still running. Nothing captured is read after
    // that call, so keep it that way if the body grows.
    nav.setBackGuard(nav.top()->id, [this]() -> QCoro::Task<bool> {
        nav.offAllNamed("/home");
        co_return false;
    });
    auto moved = testsupport::await(nav.maybeBack(), std::chrono::seconds(2));
    ASSERT_TRUE(moved);
    EXPECT_FALSE(*moved);
    EXPECT_EQ(names(), QStringList{"/home"});
}

namespace {

// What a coroutine waiting on a route learns, and what it gets when it then tries to open a route
// on the same navigator.
struct RouteWaiter {
    // Both fields start empty, so a coroutine that never resumed fails the comparison instead of
    // matching some end by chance.
    std::optional<fw::RouteEnd> end;
    std::optional<fw::RouteEnd> openedAfter;
};

// Runs at once up to the first wait. When it resumes, the navigator is in the middle of its
// destruction, and the second toNamed() must still return a result that completes, with Refused.
QCoro::Task<void> waitThenOpenAgain(fw::Navigator* nav, fw::TypedRouteResult<int> pending, RouteWaiter* waiter)
{
    const fw::RouteOutcome<int> outcome = co_await pending;
    waiter->end = outcome.end;
    auto again = nav->toNamed<int>(QStringLiteral("/orders"));
    const fw::RouteOutcome<int> second = co_await again;
    waiter->openedAfter = second.end;
}

} // namespace

TEST(NavigatorGoing, ADestroyedNavigatorEndsItsPendingRoutesAtOnce)
{
    // When the program ends no event loop runs again: a route's waiters must hear that it was
    // removed while the navigator goes, not from a queued event that is never delivered.
    fw::Registry registry;
    // Held by pointer so the test decides when it goes. The registry is declared first and
    // outlives it.
    auto nav = std::make_unique<fw::Navigator>(&registry);
    for (const char* path : {"/home", "/orders"})
        nav->routes().add({.path = QString::fromLatin1(path),
                           .title = QString::fromLatin1(path),
                           .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); }});
    auto home = resultOf(nav->toNamed(QStringLiteral("/home")));
    RouteWaiter page, dialog;
    // The coroutine gets the raw pointer, because reset() empties the smart pointer before it runs
    // the destructor. It must be finished with that pointer by the time reset() returns.
    auto pageWait = waitThenOpenAgain(nav.get(), nav->toNamed<int>(QStringLiteral("/orders")), &page);
    auto dialogWait = waitThenOpenAgain(
        nav.get(), nav->openDialog<int>([](const fw::RouteContext&) -> QWidget* { return new QLabel; }), &dialog);
    ASSERT_EQ(nav->stack().size(), 3u);
    ASSERT_FALSE(home.isReady());

    // No events are processed from here on, so whatever is ready below was completed inside the
    // destructor.
    nav.reset();

    EXPECT_TRUE(home.isReady()) << "the page's plain result, at once";
    for (const RouteWaiter* waiter : {&page, &dialog}) {
        EXPECT_EQ(waiter->end, fw::RouteEnd::Removed);
        EXPECT_EQ(waiter->openedAfter, fw::RouteEnd::Refused) << "nothing opens on a navigator that is going";
    }
    EXPECT_TRUE(pageWait.isReady());
    EXPECT_TRUE(dialogWait.isReady());
}
