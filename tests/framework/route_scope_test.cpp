#include "framework/async.h"
#include "framework/controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/request_guard.h"

#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// A screen controller holding one record and a request guard, like an order screen.
class RecordController : public fw::Controller {
public:
    explicit RecordController(QString record) : record(std::move(record)) {}
    QString record;
    fw::RequestGuard guard{this};
};

// Collects what reaches the unhandled-error handler while alive.
class ErrorCatcher {
public:
    ErrorCatcher()
    {
        m_previous = fw::setUnhandledErrorHandler([this](const fw::UnhandledError& e) { seen << e.tag + ": " + e.message; });
    }
    ~ErrorCatcher() { fw::setUnhandledErrorHandler(std::move(m_previous)); }
    QStringList seen;

private:
    fw::UnhandledErrorHandler m_previous;
};

QString recordOf(const std::any& arguments)
{
    const auto* text = std::any_cast<QString>(&arguments);
    return text ? *text : QString();
}

} // namespace

// Two routes of one type (an order and then a related order; two dialogs of one type) each get
// their own controller, and removing the lower one leaves the upper page's controller open.
TEST(RouteScope, TwoRoutesOfOneTypeHaveTheirOwnControllers)
{
    for (const bool dialogs : {false, true}) {
        SCOPED_TRACE(dialogs ? "dialogs" : "pages");
        fw::Registry registry;
        fw::Navigator nav{&registry};
        std::map<QWidget*, std::shared_ptr<RecordController>> pageController;
        auto binding = [&registry](const fw::RouteInfo& info) {
            registry.put(std::make_shared<RecordController>(recordOf(info.arguments)));
        };
        auto page = [&registry, &pageController](const fw::RouteInfo&) {
            auto* widget = new QLabel;
            pageController[widget] = registry.find<RecordController>();
            return widget;
        };
        nav.routes().add({.path = "/home", .page = [](const fw::RouteInfo&) { return new QLabel; }});
        nav.routes().add({.path = "/order", .page = page, .bindings = {binding}});
        nav.toNamed("/home");

        fw::RouteId lower = 0;
        fw::RouteId upper = 0;
        if (dialogs) {
            // A pop-up's arguments are not part of its options; the binding reads the record here.
            auto open = [&](const QString& record) {
                return nav
                    .openDialog(page, {.bindings = {[&registry, record](const fw::RouteInfo&) {
                                           registry.put(std::make_shared<RecordController>(record));
                                       }}})
                    .id();
            };
            lower = open("A");
            upper = open("B");
        } else {
            nav.toNamed("/order", QStringLiteral("A"));
            lower = nav.top()->id;
            nav.toNamed("/order", QStringLiteral("B"));
            upper = nav.top()->id;
        }
        auto lowerController = pageController[nav.widget(lower)];
        auto upperController = pageController[nav.widget(upper)];
        ASSERT_TRUE(lowerController && upperController);
        EXPECT_NE(lowerController, upperController);
        EXPECT_EQ(upperController->record, "B");
        const auto ticket = upperController->guard.next();

        ASSERT_TRUE(nav.close(lower));
        EXPECT_TRUE(lowerController->isClosed());
        EXPECT_FALSE(upperController->isClosed()) << "the upper page still uses its controller";
        EXPECT_FALSE(ticket.token.isCancelled());
    }
}

// An app-wide lazy service first built while a route is opening: what its builder registers
// belongs to the service's own (app-wide) registration, not to the route.
TEST(RouteScope, AppWideLazyServiceBuiltInsideARouteKeepsItsHelpersWhenTheRouteGoes)
{
    fw::Registry registry;
    struct Helper : fw::Service {};
    struct Sync : fw::Service {
        std::shared_ptr<Helper> helper;
    };
    registry.lazyPut<Sync>([&registry] {
        auto sync = std::make_shared<Sync>();
        sync->helper = registry.put(std::make_shared<Helper>());
        return sync;
    });
    {
        fw::Registry::OwnerScope route(registry, 7);
        ASSERT_NE(registry.find<Sync>(), nullptr);
    }
    registry.disposeOwnedBy(7);

    auto sync = registry.find<Sync>();
    ASSERT_NE(sync, nullptr);
    EXPECT_FALSE(sync->isClosed());
    EXPECT_FALSE(sync->helper->isClosed());
    EXPECT_EQ(registry.find<Helper>(), sync->helper);
}

TEST(RouteScope, ThrowingLazyBuilderIsReportedAndRetriedOnTheNextFind)
{
    ErrorCatcher errors;
    fw::Registry registry;
    int attempts = 0;
    registry.lazyPut<RecordController>([&attempts] {
        if (++attempts == 1)
            throw std::runtime_error("store locked");
        return std::make_shared<RecordController>("ok");
    });

    std::shared_ptr<RecordController> first;
    EXPECT_NO_THROW(first = registry.find<RecordController>());
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(errors.seen, QStringList{"registry.build: store locked"});
    EXPECT_TRUE(registry.isRegistered<RecordController>());

    auto second = registry.find<RecordController>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->record, "ok");
    EXPECT_EQ(attempts, 2);
}

// A close hook that throws must not keep the others from closing (their requests still cancel),
// whichever way the registry disposes of them.
TEST(RouteScope, ThrowingCloseHookDoesNotStopTheOthersClosing)
{
    struct Faulty : fw::Service {
        void onClose() override { throw std::runtime_error("flush failed"); }
    };
    struct Case {
        const char* name;
        std::function<void(fw::Registry&)> dispose;
    };
    const std::vector<Case> cases = {
        {"route ends", [](fw::Registry& r) { r.disposeOwnedBy(7); }},
        {"clear", [](fw::Registry& r) { r.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCatcher errors;
        fw::Registry registry;
        std::shared_ptr<RecordController> older;
        {
            fw::Registry::OwnerScope route(registry, 7);
            older = registry.put(std::make_shared<RecordController>("A"));
            registry.put(std::make_shared<Faulty>()); // newer: closes first
        }
        const auto ticket = older->guard.next();
        EXPECT_NO_THROW(c.dispose(registry));
        EXPECT_TRUE(older->isClosed());
        EXPECT_TRUE(ticket.token.isCancelled());
        EXPECT_EQ(errors.seen, QStringList{"registry.close: flush failed"});
    }
}
