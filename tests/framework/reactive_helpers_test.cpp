// Derived values over several observables, redraws folded per event-loop turn, the queued event
// bus and the awaitable next frame.
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/derived.h"
#include "framework/event_bus.h"
#include "framework/completer.h"
#include "framework/listing.h"
#include "framework/region.h"
#include "framework/rx_collections.h"
#include "framework/workers.h"
#include "support/async.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace {

// Three rounds, because handling one posted event may post another: a queued redraw, rebuild or
// resumed coroutine can itself queue work. Each round first delivers what is posted, then lets the
// loop handle whatever else is ready. A chain longer than the rounds cover would still be
// unfinished on return.
void drainHelperEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

int64_t sumOf(const std::vector<int64_t>& values)
{
    // The 64-bit start value sets the type of the running sum; a plain 0 would add up in int and
    // narrow each partial sum.
    return std::accumulate(values.begin(), values.end(), int64_t(0));
}

} // namespace

TEST(Derived, FollowsEverySourceAndAnnouncesOnlyRealChanges)
{
    fw::RxList<int64_t> lines{{500, 250}};
    fw::Rx<int64_t> tip{100};
    // The function receives the sources' current values in the order the sources are listed, so l
    // is lines and t is tip: 500 + 250 + 100 = 850.
    fw::Derived<int64_t> total{[](const std::vector<int64_t>& l, int64_t t) { return sumOf(l) + t; }, lines, tip};
    EXPECT_EQ(total.value(), 850) << "computed at once";

    std::vector<int64_t> heard;
    auto listening = total.subscribe([&](int64_t v) { heard.push_back(v); });
    // The three changes give 900 + 100 = 1000, then 900 + 0 = 900, then 500 + 250 + 250 = 1000
    // once the 150 at index 2 becomes 250.
    lines.append(150);
    tip = 0;
    lines.replace(2, 250);
    // A source changes but the total does not: nobody hears about it.
    lines.update([](std::vector<int64_t>& v) { std::swap(v[0], v[1]); });
    // The starting 850 is absent because subscribing does not replay the current value. The second
    // 1000 is there because each total is compared with the one just before it, not with all those
    // heard so far.
    EXPECT_EQ(heard, (std::vector<int64_t>{1000, 900, 1000}));
    EXPECT_EQ(total(), 1000);

    // Workers and bindings take it like any observable.
    QLabel label;
    fw::bind(total, &label, [](QLabel* l, int64_t v) { l->setText(QString::number(v)); });
    tip = 5;
    // No events are drained between the assignment and this check, so the binding has to write the
    // label within the assignment itself.
    EXPECT_EQ(label.text(), QStringLiteral("1005"));
}

TEST(Derived, WaitsForTheFirstChangeWhenAskedAndStopsWhenASourceGoes)
{
    fw::Rx<int> a{2};
    // Held by pointer so that the test can destroy this source while the derived value that reads
    // it lives on.
    auto b = std::make_unique<fw::Rx<int>>(3);
    fw::Derived<int> product{fw::RunNow::No, [](int x, int y) { return x * y; }, a, *b};
    // Until a source changes the value is a default int, not 2 * 3 = 6.
    EXPECT_EQ(product.value(), 0) << "not computed before a change";
    a = 4;
    // The first change computes from both sources, 4 * 3, although only a has changed.
    EXPECT_EQ(product.value(), 12);

    b.reset();
    a = 5; // would read the destroyed source
    // Losing one source ends the whole derivation: the change of a, which is still alive, no
    // longer triggers a computation, and the last result stays readable.
    EXPECT_EQ(product.value(), 12);
}

namespace {
// Adds nothing of its own; the updates, redraw subscriptions and closing under test all come from
// fw::Controller.
class DrawnController : public fw::Controller {};
} // namespace

TEST(ControllerRedraw, UpdatesOfOneTurnFoldIntoOneRedraw)
{
    struct Case {
        const char* name;
        // The three counts after this list are the redraws expected of each region once the loop
        // has turned.
        std::vector<QStringList> updates; // each an update(ids); empty list means update()
        int header, list, footer;
    };
    // In the second case header is asked for twice and drawn once, list is drawn through its other
    // id, totals, and footer is left out. In the third the whole update also reaches list and
    // footer, while header is still drawn once, not twice.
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
        // The ids say which partial updates reach a callback, and one match is enough. The footer
        // below names none, so only a whole update draws it.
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
        // Footer serves for this check because only whole updates reach it: its count goes from 0
        // to 1 in the ids case and from 1 to 2 in the others.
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
        // The close falls between asking for the redraw and the loop turn that would run it, so a
        // redraw already queued has to be dropped as well.
        controller.close();
        drainHelperEvents();
        EXPECT_EQ(draws, 0);
    }
    {
        // Declared before the subscriptions, so at the end of the block they are released after
        // the controller has already been destroyed by the first redraw. Letting go of a
        // subscription must therefore work without its controller.
        auto controller = std::make_unique<DrawnController>();
        QObject first, second;
        QStringList drawn;
        auto a = controller->onUpdate(&first, [&] {
            drawn << "first";
            // The controller goes away while it is still calling its redraws. It must touch
            // nothing of itself when this callback returns, and must not go on to the second one.
            controller.reset(); // the redraw closes the screen
        });
        auto b = controller->onUpdate(&second, [&] { drawn << "second"; });
        controller->update();
        drainHelperEvents();
        EXPECT_EQ(drawn, QStringList{"first"});
    }
}

// Listeners are looked up when an event is delivered, not when it is posted, and each event goes
// to all of them before the next event starts.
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
    // Joins after both posts but before the loop turns, and so still hears a and b.
    auto second = bus.listen([&](const QString& e) { log << "second " + e; });
    drainHelperEvents();
    EXPECT_EQ(log, (QStringList{"poster returns", "first a", "second a", "first b", "second b"}));

    log.clear();
    // Cancelled before the post, so c reaches the second listener alone.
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
        // The event is already queued when the bus goes, so its delivery must find out that the
        // bus is gone. The subscription outlives the bus here too.
        bus.reset();
        drainHelperEvents();
    }
    {
        // A listener that destroys the bus: the rest of that event and later events are dropped.
        auto bus = std::make_unique<fw::EventBus<int>>();
        // Registered first, so it runs before the other listener and destroys the bus halfway
        // through event 2, with event 3 still waiting.
        auto closer = bus->listen([&](int e) {
            log << "closer " + QString::number(e);
            bus.reset();
        });
        auto later = bus->listen([&](int e) { log << "later " + QString::number(e); });
        bus->post(2);
        bus->post(3);
        drainHelperEvents();
    }
    // The log is shared by both blocks, so this one entry also proves that the event posted in the
    // first block was never delivered.
    EXPECT_EQ(log, QStringList{"closer 2"});
}

namespace {
// The log is passed by pointer, and the pointer is kept in the coroutine's frame across the wait.
// The log itself must outlive the resumption, which the test ensures by draining events before it
// returns.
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
    // The coroutine runs up to its first wait inside this call, which is why "before" is logged
    // ahead of the caller's next line.
    fw::spawn(markAfterNextFrame(&log), QStringLiteral("frame"));
    log << "caller goes on";
    EXPECT_EQ(log, (QStringList{"before", "caller goes on"}));
    drainHelperEvents();
    EXPECT_EQ(log, (QStringList{"before", "caller goes on", "after frame"}));
}

// ---- Region: rebuilt once after a burst of changes, quiet once gone ------------------------------

TEST(Region, ABurstOfChangesBuildsOnceAfterTheFrameAndTheOnChangeHookRunsAtOnce)
{
    fw::Rx<int> count{1};
    fw::RxList<QString> names;
    int hooks = 0;
    // The builder reads count and names when it runs, not when they change, so a rebuild shows the
    // latest values and the 3 set in between is never built.
    auto* region = new fw::Region([&](QVBoxLayout* into) {
        for (int i = 0; i < count.value(); ++i)
            into->addWidget(new QLabel(QString::number(i)));
        for (const QString& name : names.value())
            into->addWidget(new QLabel(name));
    });
    region->watch(count).watch(names);
    // Unlike the rebuild, the hook is not folded: it runs inside every change, three times for the
    // burst below.
    region->setOnChange([&] { ++hooks; });
    EXPECT_EQ(region->builds(), 1) << "built once at once";
    count.set(3);
    names.set({QStringLiteral("a"), QStringLiteral("b")});
    count.set(2);
    EXPECT_EQ(hooks, 3);
    EXPECT_EQ(region->builds(), 1) << "nothing rebuilt inside the event";
    drainHelperEvents();
    EXPECT_EQ(region->builds(), 2) << "three changes, one rebuild";
    // Two numbered labels for the count of 2 plus the two names. If the label of the first build
    // had stayed, there would be five.
    EXPECT_EQ(region->body()->count(), 4) << "the earlier build's widgets are gone from the layout";
    count.set(2); // an equal value notifies nobody
    drainHelperEvents();
    EXPECT_EQ(region->builds(), 2);

    // Destroyed with a rebuild queued: the rebuild never runs, later changes reach nobody.
    int builtAfter = 0;
    auto* second = new fw::Region([&](QVBoxLayout*) { ++builtAfter; });
    second->watch(count);
    count.set(5);
    // Deleted after the change has queued a rebuild and before the loop turns. The first region
    // watches the same count and is still alive, so only the counter of this one is checked.
    delete second;
    drainHelperEvents();
    // With the second region deleted, this change would call into freed memory if its watch on
    // count had not ended with it.
    count.set(6);
    drainHelperEvents();
    EXPECT_EQ(builtAfter, 1) << "only the build in the constructor";
    // The region was given no parent, so the test has to delete it.
    delete region;
}

// A rebuild under the focused control (a switch just pressed) keeps the page where it was in its
// scroll area, and the focus on the control of the same name; a focused control the new build
// lacks leaves the focus nowhere rather than on some control further down.
TEST(Region, ARebuildUnderTheFocusNeitherScrollsThePageNorMovesTheFocusElsewhere)
{
    struct Case {
        const char* name;
        bool keepTheSwitch;
        const char* focusAfter; // "" for no focus
    };
    for (const Case& c : {Case{"the switch is built again", true, "switch"}, Case{"the switch is gone", false, ""}}) {
        fw::Rx<int> state{0};
        QScrollArea scroll;
        // Thirty tiles at least 40 high need 1200 pixels or more against a window of 120, so the
        // page is sure to have somewhere to scroll.
        scroll.resize(200, 120);
        bool keep = true;
        auto* region = new fw::Region([&](QVBoxLayout* into) {
            // Read at each build through the reference, so setting it later changes nothing until
            // state triggers the rebuild.
            if (keep) {
                auto* toggle = new QPushButton(QStringLiteral("Open"));
                toggle->setObjectName(QStringLiteral("switch"));
                toggle->setFocusPolicy(Qt::StrongFocus);
                into->addWidget(toggle);
            }
            for (int i = 0; i < 30; ++i) {
                auto* tile = new QPushButton(QString::number(i));
                tile->setObjectName(QStringLiteral("tile%1").arg(i));
                // The tiles must be able to take the focus: when a focused widget goes away Qt may
                // hand the focus on to the next in the tab order, and that is what must not happen
                // here.
                tile->setFocusPolicy(Qt::StrongFocus);
                tile->setMinimumHeight(40);
                into->addWidget(tile);
            }
        });
        region->watch(state);
        scroll.setWidgetResizable(true);
        // The scroll area takes ownership of the region and deletes it, so the test does not.
        scroll.setWidget(region);
        scroll.show();
        // QApplication::focusWidget() reports only the focus of the active window; without this it
        // could be null even after setFocus().
        QApplication::setActiveWindow(&scroll);
        drainHelperEvents();
        region->findChild<QPushButton*>(QStringLiteral("switch"))->setFocus();
        drainHelperEvents();
        ASSERT_EQ(scroll.verticalScrollBar()->value(), 0) << c.name;
        // Guards the later check: with nothing to scroll, a position of 0 would hold whatever the
        // rebuild did.
        ASSERT_GT(scroll.verticalScrollBar()->maximum(), 0) << c.name;

        keep = c.keepTheSwitch;
        state.set(1);
        drainHelperEvents();
        EXPECT_EQ(region->builds(), 2) << c.name;
        EXPECT_EQ(scroll.verticalScrollBar()->value(), 0) << c.name;
        QWidget* focused = QApplication::focusWidget();
        // The focused widget is compared by name, not by pointer, because the rebuild replaces the
        // switch with a new button carrying the same name.
        EXPECT_EQ(focused ? focused->objectName() : QString(), QString::fromLatin1(c.focusAfter)) << c.name;
    }
}

// A change that lands while a mouse button is held on one of the region's buttons (a reply just
// after a screen opened) waits for the release: the button pressed is still there to be clicked,
// and the rebuild follows the click. A press held anywhere else holds nothing back.
TEST(Region, AChangeDuringAPressHeldOnItsButtonWaitsForTheReleaseAndThePressClicks)
{
    struct Case {
        const char* name;
        bool onTheRegion;
    };
    for (const Case& c : {Case{"held on the region's button", true}, Case{"held on a button beside it", false}}) {
        SCOPED_TRACE(c.name);
        fw::Rx<int> state{0};
        int clicks = 0;
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* region = new fw::Region(
            [&](QVBoxLayout* into) {
                auto* go = new QPushButton(QStringLiteral("Go %1").arg(state.value()));
                go->setObjectName(QStringLiteral("go"));
                // The counter is declared before the window, so it outlives every button that
                // refers to it through this connection.
                QObject::connect(go, &QPushButton::clicked, [&clicks] { ++clicks; });
                into->addWidget(go);
            },
            &window);
        region->watch(state);
        column->addWidget(region);
        auto* beside = new QPushButton(QStringLiteral("Beside"), &window);
        column->addWidget(beside);
        window.show();
        drainHelperEvents();
        QPushButton* pressed = c.onTheRegion ? region->findChild<QPushButton*>(QStringLiteral("go")) : beside;
        ASSERT_NE(pressed, nullptr);
        // The same point serves for press and release; a release outside the button would not
        // count as a click.
        const QPoint at = pressed->rect().center();

        QTest::mousePress(pressed, Qt::LeftButton, {}, at);
        state.set(1);
        drainHelperEvents();
        // Held on the region's button, the change stays pending and the first build stands. Held
        // on the other button, the rebuild runs as usual and nothing is left pending.
        EXPECT_EQ(region->builds(), c.onTheRegion ? 1 : 2);
        EXPECT_EQ(region->rebuildPending(), c.onTheRegion);
        EXPECT_TRUE(pressed->isVisible());
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, at);
        // Only the region's button counts clicks, so the other case stays at 0 although its button
        // was clicked too.
        EXPECT_EQ(clicks, c.onTheRegion ? 1 : 0) << "the held press clicks the button it went to";
        // The rebuild that follows the release replaces the region's button, so pressed must not
        // be used after this.
        drainHelperEvents();
        // Both cases end at two builds: the held back change is built once, and the release adds
        // no build where nothing was waiting.
        EXPECT_EQ(region->builds(), 2);
        EXPECT_FALSE(region->rebuildPending());
        // Once let go, changes rebuild after the frame again.
        state.set(2);
        drainHelperEvents();
        EXPECT_EQ(region->builds(), 3);
    }
}

// ---- Listing: one load port, a newer query supersedes an older one -------------------------------

namespace {

// Plays the back end for a listing. The port records each query and returns a task that waits on a
// completer stored at the same index, so a test can answer the queries in any order it likes.
struct ListingRig {
    std::vector<fw::ListingQuery> queries;
    // Held by pointer so that the completers stay in place when the vector grows while earlier
    // replies are still awaited.
    std::vector<std::unique_ptr<fw::Completer<fw::ListingPage<int>>>> replies;

    // The completion is taken by value and so lives in the coroutine's frame; being static, the
    // coroutine depends on no rig object either.
    static QCoro::Task<fw::ListingPage<int>> waitFor(fw::Completion<fw::ListingPage<int>> reply) { co_return co_await reply; }

    fw::Listing<int>::Load port()
    {
        // Captures the rig, which must therefore outlive the listing; the tests declare it first.
        // The cancel token is ignored, so superseded queries can still be answered and the listing
        // itself has to drop them.
        return [this](fw::ListingQuery query, fw::CancelToken) {
            queries.push_back(query);
            replies.push_back(std::make_unique<fw::Completer<fw::ListingPage<int>>>());
            return waitFor(replies.back()->completion());
        };
    }
    // A negative total plays a back end that reports none. An index that was never asked for
    // throws from at(), and the events are drained so that the listing has dealt with the reply on
    // return.
    void answer(size_t index, std::vector<int> rows, int total, bool more = false, QString error = {})
    {
        fw::ListingPage<int> page;
        page.rows = std::move(rows);
        page.total = total;
        page.hasMore = more;
        page.error = std::move(error);
        replies.at(index)->complete(std::move(page));
        drainHelperEvents();
    }
};

class ListingOwner : public fw::Controller {};

} // namespace

TEST(Listing, PagesTabsAndSearchesWithTheNewestQueryWinning)
{
    ListingOwner owner;
    ListingRig rig;
    fw::Listing<int> listing(&owner, rig.port(), {.pageSize = 2, .tab = QStringLiteral("ALL")});
    fw::spawn(listing.reload());
    // The query reaches the port before any event is handled; setPage, setTab and setSearch below
    // ask just as directly.
    ASSERT_EQ(rig.queries.size(), 1u);
    EXPECT_TRUE(listing.loading.value());
    rig.answer(0, {1, 2}, 5);
    EXPECT_EQ(listing.rows.value(), (std::vector<int>{1, 2}));
    // Five rows at two a page make three pages, numbered from 0 to 2. That is why 7 is refused
    // below and 2 is accepted.
    EXPECT_EQ(listing.pageCount(), 3);
    EXPECT_EQ(listing.rangeText(), QStringLiteral("1\u20132 of 5"));

    listing.setPage(7); // past the last page: nothing asked
    listing.setPage(-1);
    EXPECT_EQ(rig.queries.size(), 1u);
    listing.setPage(2);
    listing.setTab(QStringLiteral("LOW")); // back to the first page of the tab
    listing.setSearch(QStringLiteral("oil"));
    ASSERT_EQ(rig.queries.size(), 4u);
    // The fields are search text, tab, page and page size. The tab change drops page 2 for page 0,
    // and the search keeps the tab.
    EXPECT_EQ(rig.queries[1], (fw::ListingQuery{QString(), QStringLiteral("ALL"), 2, 2}));
    EXPECT_EQ(rig.queries[2], (fw::ListingQuery{QString(), QStringLiteral("LOW"), 0, 2}));
    EXPECT_EQ(rig.queries[3], (fw::ListingQuery{QStringLiteral("oil"), QStringLiteral("LOW"), 0, 2}));

    // The newest answers first; the older replies arrive later and are dropped.
    rig.answer(3, {9}, 1);
    rig.answer(1, {5}, 5);
    // Query 2 is newer than query 1 but still not the newest, so its rows are dropped as well.
    rig.answer(2, {3, 4}, 4);
    EXPECT_EQ(listing.rows.value(), (std::vector<int>{9}));
    EXPECT_EQ(listing.total.value(), 1);
    EXPECT_FALSE(listing.loading.value());
}

TEST(Listing, FailuresAreShownNotEmptyAndMorePagesAppend)
{
    struct Case {
        const char* name;
        bool clearOnFailure;
        std::vector<int> rowsAfter;
    };
    for (const Case& c : {Case{"keeps what was shown", false, {1, 2}}, Case{"clears when told", true, {}}}) {
        SCOPED_TRACE(c.name);
        ListingOwner owner;
        ListingRig rig;
        fw::Listing<int> listing(&owner, rig.port(), {.pageSize = 2, .clearOnFailure = c.clearOnFailure});
        fw::spawn(listing.reload());
        rig.answer(0, {1, 2}, -1, true);
        // With no total given, the two loaded rows are counted instead.
        EXPECT_EQ(listing.total.value(), 2) << "no total from the back end: what is known";
        fw::spawn(listing.reload());
        // The failed reply also carries no rows, so keeping 1 and 2 shows that the error is looked
        // at before the rows are replaced.
        rig.answer(1, {}, -1, false, QStringLiteral("Server is down"));
        EXPECT_EQ(listing.error.value(), QStringLiteral("Server is down"));
        EXPECT_EQ(listing.rows.value(), c.rowsAfter);
        EXPECT_FALSE(listing.loading.value());
    }

    ListingOwner owner;
    ListingRig rig;
    fw::Listing<int> listing(&owner, rig.port(), {.pageSize = 2});
    fw::spawn(listing.reload());
    // The reply says that more rows follow, which is what lets loadMore ask for page 1.
    rig.answer(0, {1, 2}, -1, true);
    fw::spawn(listing.loadMore());
    fw::spawn(listing.loadMore()); // one is running: nothing more asked
    ASSERT_EQ(rig.queries.size(), 2u);
    EXPECT_EQ(rig.queries[1].page, 1);
    rig.answer(1, {3}, -1, false);
    // The page is added behind the rows already shown, where a reload would replace them, and the
    // counted total grows to 3 with it.
    EXPECT_EQ(listing.rows.value(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(listing.total.value(), 3);
    EXPECT_TRUE(listing.error.value().isEmpty());
    fw::spawn(listing.loadMore()); // none follows
    EXPECT_EQ(rig.queries.size(), 2u);
}

TEST(Listing, AReplyAfterTheOwnerClosedTouchesNothing)
{
    // Declared first so that it outlives the listing, which is built with a pointer to it.
    auto owner = std::make_unique<ListingOwner>();
    ListingRig rig;
    auto listing = std::make_unique<fw::Listing<int>>(owner.get(), rig.port());
    int changes = 0;
    auto watch = listing->rows.subscribe([&](const std::vector<int>&) { ++changes; });
    fw::spawn(listing->reload());
    owner->close();
    // The reply still arrives at the waiting load after the close; the listing has to notice that
    // its owner is closed before it writes anything.
    rig.answer(0, {1}, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(listing->loading.value()) << "the closed screen's state is left as it was";
}
