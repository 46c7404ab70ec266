// Derived values over several observables, redraws folded per event-loop turn, the queued event
// bus and the awaitable next frame.
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/derived.h"
#include "framework/event_bus.h"
#include "framework/rx_collections.h"
#include "framework/workers.h"
#include "support/async.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace {

void drainHelperEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

int64_t sumOf(const std::vector<int64_t>& values)
{
    return std::accumulate(values.begin(), values.end(), int64_t(0));
}

} // namespace

TEST(Derived, FollowsEverySourceAndAnnouncesOnlyRealChanges)
{
    fw::RxList<int64_t> lines{{500, 250}};
    fw::Rx<int64_t> tip{100};
    fw::Derived<int64_t> total{[](const std::vector<int64_t>& l, int64_t t) { return sumOf(l) + t; }, lines, tip};
    EXPECT_EQ(total.value(), 850) << "computed at once";

    std::vector<int64_t> heard;
    auto listening = total.subscribe([&](int64_t v) { heard.push_back(v); });
    lines.append(150);
    tip = 0;
    lines.replace(2, 250);
    // A source changes but the total does not: nobody hears about it.
    lines.update([](std::vector<int64_t>& v) { std::swap(v[0], v[1]); });
    EXPECT_EQ(heard, (std::vector<int64_t>{1000, 900, 1000}));
    EXPECT_EQ(total(), 1000);

    // Workers and bindings take it like any observable.
    QLabel label;
    fw::bind(total, &label, [](QLabel* l, int64_t v) { l->setText(QString::number(v)); });
    tip = 5;
    EXPECT_EQ(label.text(), QStringLiteral("1005"));
}

TEST(Derived, WaitsForTheFirstChangeWhenAskedAndStopsWhenASourceGoes)
{
    fw::Rx<int> a{2};
    auto b = std::make_unique<fw::Rx<int>>(3);
    fw::Derived<int> product{fw::RunNow::No, [](int x, int y) { return x * y; }, a, *b};
    EXPECT_EQ(product.value(), 0) << "not computed before a change";
    a = 4;
    EXPECT_EQ(product.value(), 12);

    b.reset();
    a = 5; // would read the destroyed source
    EXPECT_EQ(product.value(), 12);
}

namespace {
class DrawnController : public fw::Controller {};
} // namespace

TEST(ControllerRedraw, UpdatesOfOneTurnFoldIntoOneRedraw)
{
    struct Case {
        const char* name;
        std::vector<QStringList> updates; // each an update(ids); empty list means update()
        int header, list, footer;
    };
    const Case cases[] = {
        {"five whole updates", {{}, {}, {}, {}, {}}, 1, 1, 1},
        {"ids gathered", {{"header"}, {"totals"}, {"header"}}, 1, 1, 0},
        {"whole wins over ids", {{"header"}, {}}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnController controller;
        QObject header, list, footer;
        int draws[3] = {0, 0, 0};
        auto a = controller.onUpdate(&header, [&] { ++draws[0]; }, {"header"});
        auto b = controller.onUpdate(&list, [&] { ++draws[1]; }, {"list", "totals"});
        auto f = controller.onUpdate(&footer, [&] { ++draws[2]; });
        for (const auto& ids : c.updates) {
            if (ids.isEmpty())
                controller.update();
            else
                controller.update(ids);
        }
        EXPECT_EQ(draws[0] + draws[1] + draws[2], 0) << "nothing before the event loop turns";
        drainHelperEvents();
        EXPECT_EQ(std::tuple(draws[0], draws[1], draws[2]), std::tuple(c.header, c.list, c.footer));
        controller.update();
        drainHelperEvents();
        EXPECT_EQ(draws[2], c.footer + 1) << "a later turn redraws again";
    }
}

TEST(ControllerRedraw, NoRedrawAfterCloseAndNoneAfterARegionDestroysTheController)
{
    {
        DrawnController controller;
        QObject region;
        int draws = 0;
        auto sub = controller.onUpdate(&region, [&] { ++draws; });
        controller.update();
        controller.close();
        drainHelperEvents();
        EXPECT_EQ(draws, 0);
    }
    {
        auto controller = std::make_unique<DrawnController>();
        QObject first, second;
        QStringList drawn;
        auto a = controller->onUpdate(&first, [&] {
            drawn << "first";
            controller.reset(); // the redraw closes the screen
        });
        auto b = controller->onUpdate(&second, [&] { drawn << "second"; });
        controller->update();
        drainHelperEvents();
        EXPECT_EQ(drawn, QStringList{"first"});
    }
}

TEST(EventBus, DeliversAfterThePosterReturnsInOrderToCurrentListeners)
{
    fw::EventBus<QString> bus;
    QStringList log;
    auto first = bus.listen([&](const QString& e) { log << "first " + e; });
    auto poster = [&] {
        bus.post(QStringLiteral("a"));
        bus.post(QStringLiteral("b"));
        log << "poster returns";
    };
    poster();
    auto second = bus.listen([&](const QString& e) { log << "second " + e; });
    drainHelperEvents();
    EXPECT_EQ(log, (QStringList{"poster returns", "first a", "second a", "first b", "second b"}));

    log.clear();
    first.cancel();
    bus.post(QStringLiteral("c"));
    drainHelperEvents();
    EXPECT_EQ(log, QStringList{"second c"});
}

TEST(EventBus, NothingIsDeliveredOnceTheBusIsGone)
{
    QStringList log;
    {
        auto bus = std::make_unique<fw::EventBus<int>>();
        auto sub = bus->listen([&](int e) { log << QString::number(e); });
        bus->post(1);
        bus.reset();
        drainHelperEvents();
    }
    {
        // A listener that destroys the bus: the rest of that event and later events are dropped.
        auto bus = std::make_unique<fw::EventBus<int>>();
        auto closer = bus->listen([&](int e) {
            log << "closer " + QString::number(e);
            bus.reset();
        });
        auto later = bus->listen([&](int e) { log << "later " + QString::number(e); });
        bus->post(2);
        bus->post(3);
        drainHelperEvents();
    }
    EXPECT_EQ(log, QStringList{"closer 2"});
}

namespace {
QCoro::Task<void> markAfterNextFrame(QStringList* log)
{
    *log << "before";
    co_await fw::nextFrame();
    *log << "after frame";
}
} // namespace

TEST(NextFrame, ResumesOnceTheCurrentEventIsHandled)
{
    QStringList log;
    fw::spawn(markAfterNextFrame(&log), QStringLiteral("frame"));
    log << "caller goes on";
    EXPECT_EQ(log, (QStringList{"before", "caller goes on"}));
    drainHelperEvents();
    EXPECT_EQ(log, (QStringList{"before", "caller goes on", "after frame"}));
}
