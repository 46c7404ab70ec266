#include "framework/controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"
#include "support/async.h"

#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Printer : fw::Service {};
struct Scanner : fw::Service {};

enum class Layout { desk, phone };

// A screen controller made of what a route row names: the route's navigator, one argument by key
// (with and without a fallback), a required port, a service that may be absent, a plain value and
// a made part.
class OrderScreen : public fw::Controller {
public:
    OrderScreen(fw::Navigator* navigator, QString order, std::optional<int> table, std::shared_ptr<Printer> printer,
                std::shared_ptr<Scanner> scanner, Layout layout, int made)
        : navigator(navigator),
          order(std::move(order)),
          table(table),
          printer(std::move(printer)),
          scanner(std::move(scanner)),
          layout(layout),
          made(made)
    {}
    fw::Navigator* navigator;
    QString order;
    std::optional<int> table;
    std::shared_ptr<Printer> printer;
    std::shared_ptr<Scanner> scanner;
    Layout layout;
    int made;
};

// A page that shows which controller it was given and closes its route by its Back.
class OrderPage : public QLabel {
public:
    OrderPage(std::shared_ptr<OrderScreen> controller, std::function<void()> back)
        : controller(std::move(controller)),
          back(std::move(back))
    {}
    std::shared_ptr<OrderScreen> controller;
    std::function<void()> back;
};

fw::ArgMap orderArguments(const QString& order, std::optional<int> table)
{
    fw::ArgMap map{{QStringLiteral("order"), order}};
    if (table)
        map[QStringLiteral("table")] = *table;
    return map;
}

class RouteBindingsTest : public ::testing::Test {
protected:
    RouteBindingsTest()
    {
        registry.put(std::make_shared<Printer>());
        nav.routes().add({.path = "/home", .page = [](const fw::RouteContext&) { return new QLabel("home"); }});
        nav.toNamed("/home");
    }

    // Counts how often the made part runs, so a test can tell when it was made.
    auto countedPart()
    {
        return fw::fresh([this] { return ++makes; });
    }
    // Counts how often a route part is read, likewise.
    auto countedRead()
    {
        return fw::fromRoute([this](const fw::RouteContext& ctx) {
            ++reads;
            return fw::argValue<QString>(ctx.arguments, QStringLiteral("order")).value_or(QString());
        });
    }

    OrderPage* topPage() const { return dynamic_cast<OrderPage*>(nav.widget(nav.top()->id)); }

    fw::Registry registry;
    fw::Navigator nav{&registry};
    int makes = 0;
    int reads = 0;
};

} // namespace

// Each opening of a putNew route builds its own controller of that opening's arguments; an absent
// argument gives its fallback or nothing, an absent service null, and the plain value is the one
// the row was written with.
TEST_F(RouteBindingsTest, PutNewBuildsEachOpeningsControllerFromItsParts)
{
    nav.routes().add({.path = "/order",
                      .page = fw::viewPage<OrderPage, OrderScreen>(fw::backAction()),
                      .bindings = {fw::putNew<OrderScreen>(fw::routeNavigator(),
                                                           fw::argument<QString>(QStringLiteral("order"), QStringLiteral("none")),
                                                           fw::argument<int>(QStringLiteral("table")), fw::required<Printer>(),
                                                           fw::found<Scanner>(), Layout::phone, countedPart())}});
    struct Case {
        const char* name;
        std::any arguments;
        QString order;
        std::optional<int> table;
    };
    const std::vector<Case> cases = {
        {"both arguments", orderArguments(QStringLiteral("A"), 4), QStringLiteral("A"), 4},
        {"no table", orderArguments(QStringLiteral("B"), std::nullopt), QStringLiteral("B"), std::nullopt},
        {"arguments of another kind", QStringLiteral("C"), QStringLiteral("none"), std::nullopt},
    };
    std::vector<std::shared_ptr<OrderScreen>> built;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav.toNamed("/order", c.arguments);
        ASSERT_NE(topPage(), nullptr);
        const std::shared_ptr<OrderScreen> screen = topPage()->controller;
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->navigator, &nav);
        EXPECT_EQ(screen->order, c.order);
        EXPECT_EQ(screen->table, c.table);
        EXPECT_EQ(screen->printer, registry.find<Printer>());
        EXPECT_EQ(screen->scanner, nullptr);
        EXPECT_EQ(screen->layout, Layout::phone);
        EXPECT_EQ(screen->made, static_cast<int>(built.size()) + 1);
        for (const auto& earlier : built)
            EXPECT_NE(earlier, screen);
        built.push_back(screen);
    }
}

// lazyPutNew reads the route's parts as the route opens, but builds the controller, and makes its
// made parts, only at the first find; a route whose controller is never asked for makes nothing.
TEST_F(RouteBindingsTest, LazyPutNewReadsAtOpenAndMakesAtFirstFind)
{
    bool findOnPage = false;
    nav.routes().add({.path = "/lazy",
                      .page = [&](const fw::RouteContext& ctx) -> QWidget* {
                          auto* page = new OrderPage(findOnPage ? ctx.find<OrderScreen>() : nullptr, {});
                          return page;
                      },
                      .bindings = {fw::lazyPutNew<OrderScreen>(
                          fw::routeNavigator(), countedRead(), fw::argument<int>(QStringLiteral("table"), 9),
                          fw::required<Printer>(), fw::found<Scanner>(), Layout::desk, countedPart())}});

    nav.toNamed("/lazy", orderArguments(QStringLiteral("L"), std::nullopt));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(makes, 0);
    EXPECT_EQ(topPage()->controller, nullptr);
    nav.back();
    EXPECT_EQ(makes, 0);

    findOnPage = true;
    nav.toNamed("/lazy", orderArguments(QStringLiteral("M"), 2));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(makes, 1);
    const std::shared_ptr<OrderScreen> screen = topPage()->controller;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->order, QStringLiteral("M"));
    EXPECT_EQ(screen->table, 2);
    EXPECT_EQ(screen->made, 1);
    EXPECT_EQ(screen->layout, Layout::desk);
}

// The view's Back closes its own route with the result the row gave, and a view given no Back
// has none.
TEST_F(RouteBindingsTest, BackActionClosesTheRouteWithItsResult)
{
    nav.routes().add({.path = "/answer",
                      .page = fw::viewPage<OrderPage, OrderScreen>(fw::backAction(std::any(QStringLiteral("done")))),
                      .bindings = {fw::putNew<OrderScreen>(fw::routeNavigator(), QStringLiteral("x"), std::optional<int>(),
                                                           fw::required<Printer>(), fw::found<Scanner>(), Layout::desk, 0)}});
    nav.routes().add({.path = "/plain",
                      .page = fw::viewPage<OrderPage, OrderScreen>(fw::noBackAction()),
                      .bindings = {fw::putNew<OrderScreen>(fw::routeNavigator(), QStringLiteral("y"), std::optional<int>(),
                                                           fw::required<Printer>(), fw::found<Scanner>(), Layout::desk, 0)}});

    nav.toNamed("/plain");
    EXPECT_FALSE(static_cast<bool>(topPage()->back));

    auto pending = nav.toNamed<QString>("/answer");
    ASSERT_NE(topPage(), nullptr);
    ASSERT_TRUE(static_cast<bool>(topPage()->back));
    topPage()->back();
    auto outcome = testsupport::await(
        [](fw::TypedRouteResult<QString> r) -> QCoro::Task<fw::RouteOutcome<QString>> { co_return co_await r; }(pending),
        std::chrono::seconds(2));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->end, fw::RouteEnd::Value);
    EXPECT_EQ(outcome->value, QStringLiteral("done"));
    EXPECT_EQ(nav.top()->name, "/plain");
}
