// Lifetimes: a listener may destroy the object that announces, or change the collection it
// listens to; a controller's coroutine may wake after its screen closed; a request may be
// superseded while in flight. None of these may read freed memory (the sanitizer build shows a
// slip as heap-use-after-free) or apply a reply that is no longer current.
#include "data/remote/v1/core/http_client.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A screen's state: what a listener destroys when it closes the screen.
struct LifetimeOwner {
    fw::Rx<QString> name;
    fw::RxList<QString> lines;
    fw::RxSet<QString> tags;
    fw::RxMap<QString, QString> notes;
    fw::Signal<const QString&> saved;
};

// One row of the table below. Signals, values and collections announce different types, so each
// row adapts its own to a plain string and one test body can serve them all.
struct OwnerCase {
    const char* name;
    // Subscribes `listener` (which reads the announced value) to one part of the owner.
    std::function<fw::Subscription(LifetimeOwner&, std::function<void(const QString&)>)> listen;
    // Makes that part announce.
    std::function<void(LifetimeOwner&)> change;
};

} // namespace

TEST(Lifetime, ListenerThatDestroysTheOwnerStopsTheAnnouncement)
{
    using Listener = std::function<void(const QString&)>;
    const OwnerCase cases[] = {
        {"Signal", [](LifetimeOwner& o, Listener l) { return o.saved.connect(l); },
         [](LifetimeOwner& o) { o.saved.emit(QStringLiteral("saved")); }},
        {"Rx value", [](LifetimeOwner& o, Listener l) { return o.name.subscribe(l); },
         [](LifetimeOwner& o) { o.name = QStringLiteral("renamed"); }},
        {"RxList whole",
         [](LifetimeOwner& o, Listener l) {
             // A whole-collection listener receives all the elements, so the last one stands for
             // the announced value. An empty collection becomes an empty string, which the
             // listeners in the test skip.
             return o.lines.subscribe([l](const std::vector<QString>& v) { l(v.empty() ? QString() : v.back()); });
         },
         [](LifetimeOwner& o) { o.lines.append(QStringLiteral("line")); }},
        {"RxList change",
         [](LifetimeOwner& o, Listener l) {
             // The value is a pointer that is null for a change without a single element, such as
             // a reset; that too becomes an empty string.
             return o.lines.onChange([l](const fw::ListChange<QString>& c) { l(c.value ? *c.value : QString()); });
         },
         [](LifetimeOwner& o) { o.lines.append(QStringLiteral("line")); }},
        {"RxList removeWhere",
         [](LifetimeOwner& o, Listener l) {
             return o.lines.onChange([l](const fw::ListChange<QString>& c) { l(c.value ? *c.value : QString()); });
         },
         [](LifetimeOwner& o) {
             // The list is filled here, after the listeners are connected, so they hear the reset
             // first and ignore it. All three elements then match, and the first removal announced
             // destroys the list while removeWhere is still running.
             o.lines.set({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
             o.lines.removeWhere([](const QString&) { return true; });
         }},
        {"RxSet change",
         [](LifetimeOwner& o, Listener l) {
             return o.tags.onChange([l](const fw::SetChange<QString>& c) { l(c.value ? *c.value : QString()); });
         },
         [](LifetimeOwner& o) { o.tags.insert(QStringLiteral("tag")); }},
        {"RxMap whole",
         [](LifetimeOwner& o, Listener l) {
             return o.notes.subscribe([l](const auto& entries) { l(entries.empty() ? QString() : entries.back().second); });
         },
         [](LifetimeOwner& o) { o.notes.insert(QStringLiteral("k"), QStringLiteral("note")); }},
        {"RxMap change",
         [](LifetimeOwner& o, Listener l) {
             // Key and value are joined, so this row announces "knote". The key pointer is checked
             // before both are read.
             return o.notes.onChange([l](const fw::MapChange<QString, QString>& c) { l(c.key ? *c.key + *c.value : QString()); });
         },
         [](LifetimeOwner& o) { o.notes.insert(QStringLiteral("k"), QStringLiteral("note")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by pointer so that a listener can destroy the owner from inside the owner's own
        // announcement.
        auto owner = std::make_unique<LifetimeOwner>();
        QStringList heard;
        int closes = 0;
        // The first listener closes the screen; the two after it must not run.
        auto closer = c.listen(*owner, [&](const QString& v) {
            if (v.isEmpty())
                return;
            // The text is copied into the list before the reset, so nothing is read through v once
            // the owner is gone.
            heard << QStringLiteral("closer:") + v;
            ++closes;
            owner.reset();
        });
        // (Empty values come from the Reset of set() in the removeWhere case, before any removal.)
        auto later = c.listen(*owner, [&](const QString& v) {
            if (!v.isEmpty())
                heard << QStringLiteral("later:") + v;
        });
        auto last = c.listen(*owner, [&](const QString& v) {
            if (!v.isEmpty())
                heard << QStringLiteral("last:") + v;
        });
        // On return the owner no longer exists, so each change function has to make the announcing
        // call its last use of the reference.
        c.change(*owner);
        EXPECT_EQ(owner, nullptr);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(heard.size(), 1) << heard.join(',').toStdString();
        // Subscriptions outliving their observable disconnect quietly.
        closer.cancel();
    }
}

TEST(Lifetime, ListenerThatGrowsTheCollectionLeavesTheEventValid)
{
    // The first listener grows the collection it listens to (the storage moves); the second
    // still reads the element the outer announcement was about.
    {
        SCOPED_TRACE("RxList");
        fw::RxList<QString> list;
        bool grown = false;
        auto grower = list.onChange([&](const fw::ListChange<QString>&) {
            // Every append below announces again and re-enters this listener. The flag lets the
            // first call do the growing and turns the 64 nested ones away; without it the
            // recursion would not end.
            if (std::exchange(grown, true))
                return;
            for (int i = 0; i < 64; ++i)
                list.append(QStringLiteral("filler %1").arg(i));
        });
        QStringList seen;
        auto reader = list.onChange([&](const fw::ListChange<QString>& c) {
            // Read without a null check because this block only appends and replaces, and both
            // carry a value. Replacing also carries the previous one, which adds a second entry.
            seen << *c.value;
            if (c.previous)
                seen << QStringLiteral("was ") + *c.previous;
        });
        list.append(QStringLiteral("first"));
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.back(), QStringLiteral("first")) << "the outer event comes last, after the nested ones";
        // One element from the outer append plus 64 fillers.
        EXPECT_EQ(list.size(), 65u);

        // Clearing the flag makes the replacement grow the list again, from 65 to 129 elements,
        // before the reader hears of it. Both the new and the previous value must survive that, so
        // the last two entries are checked.
        grown = false;
        seen.clear();
        list.replace(0, QStringLiteral("changed"));
        ASSERT_GE(seen.size(), 2);
        EXPECT_EQ(seen.mid(seen.size() - 2), (QStringList{"changed", "was first"}));
    }
    {
        SCOPED_TRACE("RxMap");
        fw::RxMap<QString, QString> map;
        bool grown = false;
        auto grower = map.onChange([&](const fw::MapChange<QString, QString>&) {
            if (std::exchange(grown, true))
                return;
            for (int i = 0; i < 64; ++i)
                map.insert(QStringLiteral("filler %1").arg(i), QStringLiteral("x"));
        });
        QStringList seen;
        auto reader =
            map.onChange([&](const fw::MapChange<QString, QString>& c) { seen << *c.key + QLatin1Char('=') + *c.value; });
        map.insert(QStringLiteral("table"), QStringLiteral("7"));
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.back(), QStringLiteral("table=7"));

        // A key read from the map's own storage, while the map grows under it.
        grown = false;
        seen.clear();
        // "table" went in before the fillers and is the first entry, so this updates an existing
        // key from 7 to 8. The key passed in comes from the very map being changed and must still
        // read correctly in the announcement.
        map.insert(map.value().front().first, QStringLiteral("8"));
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.back(), QStringLiteral("table=8"));
    }
    {
        SCOPED_TRACE("RxSet");
        fw::RxSet<QString> set;
        auto remover = set.onChange([&](const fw::SetChange<QString>& c) {
            // Reacting to insertions alone keeps the listener from answering its own removal. The
            // nested removal reaches the reader first; the outer insertion follows and must still
            // be able to read "vip", although the set is empty by then.
            if (c.kind == fw::RxChangeKind::Inserted)
                set.remove(*c.value);
        });
        QStringList seen;
        auto reader = set.onChange([&](const fw::SetChange<QString>& c) { seen << *c.value; });
        set.insert(QStringLiteral("vip"));
        EXPECT_EQ(seen, (QStringList{"vip", "vip"})) << "the removal, then the insertion";
        EXPECT_TRUE(set.empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Coroutines that outlive their controller

namespace {

// Records in the journal when the coroutine frame that holds it is destroyed.
struct FrameProbe {
    // Points to the test's journal and not to the controller, because the frame may end after the
    // controller is gone. As a local of a coroutine it is destroyed both when the body finishes
    // and when a suspended frame is destroyed.
    QStringList* journal;
    ~FrameProbe() { *journal << QStringLiteral("frame ended"); }
};

// A controller with one coroutine that leaves a trace of how it ended: "resumed" and then "frame
// ended" for a normal run, "frame ended" alone when it stopped at the await. The journal must
// outlive both the controller and the coroutine.
class WaitingController : public fw::Controller {
public:
    explicit WaitingController(QStringList& journal) : m_journal(&journal) {}
    int resumed = 0;

    // Awaits `work` through the guard, then touches the controller.
    template <typename Awaitable>
    QCoro::Task<void> waitOn(Awaitable work)
    {
        FrameProbe probe{m_journal};
        // The two lines after this use members, so they may run only while the controller exists.
        // The guard takes the life token before suspending and ends the coroutine here if the
        // controller died during the wait; a bare co_await would go on to write into freed memory.
        co_await fw::guarded(lifeToken(), std::move(work));
        ++resumed;
        *m_journal << QStringLiteral("resumed");
    }

private:
    QStringList* m_journal;
};

void drainLifetimeEvents()
{
    // Several rounds, because handling one event may post another, as when one coroutine wakes the
    // next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Collects what reaches the unhandled-error handler during a scope.
struct UnhandledLog {
    std::vector<fw::UnhandledError> seen;
    // Initialized after the vector it fills, as members are set up in declaration order. The
    // handler captures this, so the log has to stay where it was created until its destructor
    // restores the former handler.
    fw::UnhandledErrorHandler previous = fw::setUnhandledErrorHandler([this](const fw::UnhandledError& e) { seen.push_back(e); });
    ~UnhandledLog() { fw::setUnhandledErrorHandler(previous); }
};

} // namespace

TEST(Lifetime, LifeTokenReadsFalseOnceTheControllerClosesOrIsDestroyed)
{
    QStringList journal;
    auto closed = std::make_unique<WaitingController>(journal);
    auto destroyed = std::make_unique<WaitingController>(journal);
    // The tokens are taken first and asked later, one after close() on a controller that still
    // exists and one after its controller was destroyed. A token must therefore answer without
    // reaching into the controller.
    const fw::LifeToken a = closed->lifeToken();
    const fw::LifeToken b = destroyed->lifeToken();
    EXPECT_TRUE(a.alive() && b.alive());
    closed->close();
    destroyed.reset();
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
    EXPECT_FALSE(fw::LifeToken().alive()) << "a token tied to nothing";
}

TEST(Lifetime, GuardedAwaitEndsTheCoroutineWhenItsControllerDiedMeanwhile)
{
    // Each kind of wait a controller does: a completion (a dialog or route result), a sleep, the
    // async lock, a shared task. The test finishes the wait after the controller is destroyed
    // (or, for the control rows, while it lives).
    struct Wait {
        // The two halves of a wait: start launches the coroutine on a controller, and finish
        // completes what it is waiting for. They are separate so that the test can destroy the
        // controller between them.
        std::function<QCoro::Task<void>(WaitingController&)> start;
        std::function<void()> finish;
    };
    struct Case {
        const char* name;
        std::function<Wait(fw::VirtualClock&)> make;
    };
    const Case cases[] = {
        {"completion",
         [](fw::VirtualClock&) {
             // Shared by both closures, since the completer has to live until finish has run,
             // after the function that made it returned.
             auto completer = std::make_shared<fw::Completer<QString>>();
             return Wait{[completer](WaitingController& c) { return c.waitOn(completer->completion()); },
                         [completer] { completer->complete(QStringLiteral("picked")); }};
         }},
        {"sleep",
         [](fw::VirtualClock& clock) {
             // The sleep is created when start runs, by which time the virtual clock is installed.
             // Advancing that clock by the same five seconds ends it without real waiting.
             return Wait{[](WaitingController& c) { return c.waitOn(fw::sleepFor(std::chrono::seconds(5))); },
                         [&clock] { clock.advance(std::chrono::seconds(5)); }};
         }},
        {"async lock",
         [](fw::VirtualClock&) {
             auto lock = std::make_shared<fw::AsyncLock>();
             // The lock is taken in advance, so the controller's lock() has to queue. The guard
             // sits in a shared optional; held->reset() empties the optional, not the shared
             // pointer, and so releases the lock.
             auto held = std::make_shared<std::optional<fw::AsyncLock::Guard>>(lock->tryLock());
             return Wait{[lock](WaitingController& c) { return c.waitOn(lock->lock()); }, [held] { held->reset(); }};
         }},
        {"shared task",
         [](fw::VirtualClock&) {
             // The waiter is two levels away from the completion: completing with 7 finishes the
             // shared task, which in turn wakes the controller's coroutine.
             auto completer = std::make_shared<fw::Completer<int>>();
             auto shared = std::make_shared<fw::SharedTask<int>>(
                 [completer]() -> QCoro::Task<int> { co_return co_await completer->completion(); });
             return Wait{[shared](WaitingController& c) { return c.waitOn(shared->get()); },
                         [completer] { completer->complete(7); }};
         }},
    };
    for (const auto& c : cases) {
        // The run with a living controller is the control. It shows that finish really wakes the
        // coroutine, without which the silence of the destroyed run would prove nothing.
        for (const bool destroy : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (destroy ? ", controller destroyed" : ", controller alive"));
            fw::ScopedVirtualClock clock;
            UnhandledLog unhandled;
            QStringList journal;
            auto controller = std::make_unique<WaitingController>(journal);
            Wait wait = c.make(*clock);
            fw::spawn(wait.start(*controller), QStringLiteral("wait"));
            drainLifetimeEvents();
            // An empty journal means that the coroutine is suspended at its await: it has neither
            // resumed nor lost its frame.
            EXPECT_TRUE(journal.isEmpty()) << journal.join(',').toStdString();
            if (destroy)
                controller.reset();
            wait.finish();
            drainLifetimeEvents();
            // Destroyed: the coroutine never continues past the await, its frame is gone and
            // nothing is reported as an error.
            EXPECT_EQ(journal, destroy ? QStringList{"frame ended"} : (QStringList{"resumed", "frame ended"}));
            EXPECT_TRUE(unhandled.seen.empty());
            if (!destroy) {
                EXPECT_EQ(controller->resumed, 1);
            }
        }
    }
}

TEST(Lifetime, ErrorsOfTheGuardedWorkStillReachALiveOwner)
{
    UnhandledLog unhandled;
    QStringList journal;
    WaitingController controller(journal);
    auto failing = []() -> QCoro::Task<int> {
        throw std::runtime_error("load failed");
        co_return 0;
    };
    // The exception leaves waitOn at the await, so "resumed" is not written, and spawn has no
    // caller to hand it to, so it ends in the unhandled-error handler. The guard silences a wait
    // whose owner is gone, not a failure of the work itself.
    fw::spawn(controller.waitOn(failing()), QStringLiteral("load"));
    drainLifetimeEvents();
    EXPECT_EQ(journal, QStringList{"frame ended"});
    ASSERT_EQ(unhandled.seen.size(), 1u);
    EXPECT_EQ(unhandled.seen[0].message, QStringLiteral("load failed"));
}

TEST(Lifetime, DeliveredWorkOfAGoneControllerEndsQuietly)
{
    UnhandledLog unhandled;
    QStringList journal;
    auto controller = std::make_unique<WaitingController>(journal);
    // The view lives to the end of the test, so the missing callback can only be due to the
    // controller's end.
    QLabel view;
    fw::Completer<QString> reply;
    bool applied = false;
    // The controller is both the one that delivers and the owner of the coroutine being delivered.
    // Destroying it before the reply leaves two things to end: the wait inside waitOn and the
    // delivery around it.
    controller->deliver(controller->waitOn(reply.completion()), &view, [&] { applied = true; });
    controller.reset();
    reply.complete(QStringLiteral("late"));
    drainLifetimeEvents();
    EXPECT_FALSE(applied);
    EXPECT_EQ(journal, QStringList{"frame ended"});
    EXPECT_TRUE(unhandled.seen.empty()) << "the owner's end is not an error";
}

namespace {

// A route's controller that opens a picker route and waits for what it returns.
class PickingController : public fw::Controller {
public:
    explicit PickingController(QStringList& journal) : m_journal(&journal) {}
    QString picked;

    QCoro::Task<void> pick(fw::Navigator& nav)
    {
        FrameProbe probe{m_journal};
        const fw::RouteResult result = nav.toNamed(QStringLiteral("/pick"));
        // Clearing the stack removes the picker that would answer and also the screen that owns
        // this controller. The guard ends the coroutine in that case, before picked is written.
        const std::any value = co_await fw::guarded(lifeToken(), result);
        const auto* text = std::any_cast<QString>(&value);
        picked = text ? *text : QStringLiteral("<none>");
        *m_journal << QStringLiteral("picked ") + picked;
    }

private:
    QStringList* m_journal;
};

} // namespace

TEST(Lifetime, ControllerAwaitingARouteResultEndsQuietlyWhenTheStackIsCleared)
{
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "stack cleared" : "picker answers");
        QStringList journal;
        UnhandledLog unhandled;
        fw::Registry registry;
        fw::Navigator nav{&registry};
        auto page = [](const fw::RouteInfo& info) { return new QLabel(info.name); };
        nav.routes().add({.path = "/home", .title = "Home", .page = page});
        nav.routes().add({.path = "/pick", .title = "Pick", .page = page});
        // The binding registers a factory; the controller itself is made when it is first looked
        // up, which the find below does.
        nav.routes().add({.path = "/screen", .title = "Screen", .page = page, .bindings = {[&](const fw::RouteInfo&) {
                                                                                  registry.lazyPut<PickingController>([&] {
                                                                                      return std::make_shared<PickingController>(
                                                                                          journal);
                                                                                  });
                                                                              }}});
        nav.toNamed(QStringLiteral("/screen"));
        fw::LifeToken life;
        {
            // The inner block drops the test's shared pointer before the stack changes, so the
            // test does not keep the controller alive. Only the life token is kept.
            auto controller = registry.find<PickingController>();
            ASSERT_NE(controller, nullptr);
            life = controller->lifeToken();
            fw::spawn(controller->pick(nav), QStringLiteral("pick"));
        }
        if (clear)
            nav.offAllNamed(QStringLiteral("/home")); // removes the picker and the screen
        else
            nav.back(QStringLiteral("table 4"));
        drainLifetimeEvents();
        EXPECT_EQ(life.alive(), !clear);
        EXPECT_EQ(journal, clear ? QStringList{"frame ended"} : (QStringList{"picked table 4", "frame ended"}));
        EXPECT_TRUE(unhandled.seen.empty());
    }
}

namespace {

class ListController : public fw::Controller {
public:
    QStringList rows;
    // A copy for the test, which reads it after the controller may have been destroyed.
    fw::RequestGuard::Ticket lastTicket;

    QCoro::Task<void> load(fw::Completion<QString> reply)
    {
        // Asking for a ticket makes the one before it outdated. It is kept as a local because,
        // unlike the guarded wait, this coroutine does resume after its controller is gone: the
        // check after the await may read the frame but no member.
        auto ticket = m_guard.next();
        lastTicket = ticket;
        const QString text = co_await reply;
        if (!ticket.isCurrent())
            co_return; // superseded, closed or destroyed: nothing here may be touched
        rows << text;
    }

private:
    // Tied to the controller, so closing or destroying it cancels the current ticket with the
    // reason "controller_disposed".
    fw::RequestGuard m_guard{this};
};

} // namespace

TEST(Lifetime, RequestTicketTellsWhetherItIsCurrentWithoutItsController)
{
    enum class End { Answer, Supersede, Close, Destroy };
    struct Case {
        const char* name;
        End end;
        bool applied;
        const char* reason; // of the first request's token
    };
    const Case cases[] = {{"answered", End::Answer, true, ""},
                          {"superseded", End::Supersede, false, "superseded"},
                          {"closed", End::Close, false, "controller_disposed"},
                          {"destroyed", End::Destroy, false, "controller_disposed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_unique<ListController>();
        // The second reply is never completed, so the first is the one reply that could add a row.
        fw::Completer<QString> first, second;
        fw::spawn(controller->load(first.completion()), QStringLiteral("load"));
        const auto ticket = controller->lastTicket;
        EXPECT_TRUE(ticket.isCurrent());
        if (c.end == End::Supersede)
            fw::spawn(controller->load(second.completion()), QStringLiteral("load"));
        if (c.end == End::Close)
            controller->close();
        if (c.end == End::Destroy)
            controller.reset();
        // The reply arrives after the controller was superseded, closed or destroyed, and the
        // coroutine wakes in every case. After Destroy the controller is null, so its rows are not
        // compared; there the check is that waking touches nothing freed.
        first.complete(QStringLiteral("row"));
        drainLifetimeEvents();
        EXPECT_EQ(ticket.isCurrent(), c.end == End::Answer);
        EXPECT_EQ(ticket.token.isCancelled(), c.end != End::Answer);
        EXPECT_EQ(ticket.token.reason(), QString::fromLatin1(c.reason));
        if (controller) {
            EXPECT_EQ(controller->rows, c.applied ? QStringList{"row"} : QStringList{});
        }
    }
}

TEST(Lifetime, OneCancelTokenServesManyRequestsWithoutGrowing)
{
    testsupport::FakeBackend backend;
    ASSERT_TRUE(backend.start());
    backend.on("GET", "/ping", testsupport::ScriptedReply::json(200, R"({"data":1})"));
    auto slow = testsupport::ScriptedReply::json(200, R"({"data":2})");
    // Long enough that the request is still unanswered when it is cancelled below.
    slow.delay = std::chrono::milliseconds(2000);
    backend.on("GET", "/slow", slow);
    auto client = remote::HttpClient::create(backend.baseUrl(), {});

    // The list controller's ticket token goes straight into the request.
    fw::RequestGuard guard;
    const auto ticket = guard.next();
    for (int i = 0; i < 3; ++i) {
        remote::HttpRequest ping;
        ping.path = QStringLiteral("/ping");
        ping.cancel = ticket.token;
        auto outcome = testsupport::await(client->send(ping));
        ASSERT_TRUE(outcome && outcome->response);
        // The count must be back to zero after each round; a listener left behind per request
        // would make it 1, 2, 3 while the ticket lives.
        EXPECT_EQ(ticket.token.listenerCount(), 0u) << "a finished request stops listening";
    }

    // Still able to stop a request in flight: a newer load supersedes it.
    remote::HttpRequest request;
    request.path = QStringLiteral("/slow");
    request.cancel = ticket.token;
    auto pending = client->send(request);
    // Waits until the backend has received the request, so that the cancel meets one in flight and
    // not one still to be sent.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/slow").size() == 1; }));
    EXPECT_EQ(ticket.token.listenerCount(), 1u);
    // Called for its side effect: a new ticket cancels the token of the old one, which the pending
    // request listens to. The cancel arrives as an ordinary outcome with an error of kind Cancel.
    auto newer = guard.next();
    auto outcome = testsupport::await(std::move(pending));
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(outcome->error.has_value());
    EXPECT_EQ(outcome->error->kind, remote::HttpErrorKind::Cancel);
    EXPECT_EQ(ticket.token.listenerCount(), 0u);
}

namespace {
fw::Task<int> fwTaskDoubling(fw::Completion<int> input)
{
    co_return 2 * co_await input;
}
// The parameter is an fw::Task, so passing a QCoro::Task converts it on the way in. The task is
// moved into the await because it can be consumed once.
QCoro::Task<int> qcoroTaskAddingOne(fw::Task<int> inner)
{
    co_return 1 + co_await std::move(inner);
}
} // namespace

TEST(Lifetime, FrameworkTaskInteroperatesWithQCoroTasks)
{
    fw::Completer<int> input;
    QCoro::Task<int> plain = fwTaskDoubling(input.completion());  // fw::Task to QCoro::Task
    fw::Task<int> wrapped = qcoroTaskAddingOne(std::move(plain)); // and back
    std::vector<QCoro::Task<int>> both;
    // Tasks can be moved but not copied, so the vector is filled by push_back; an initializer list
    // would need copies.
    both.push_back(std::move(wrapped));
    auto all = fw::whenAll(std::move(both));
    // Completed after the whole chain is built, so the value has to pass through each conversion:
    // 20 is doubled to 40, one is added, and whenAll returns a list holding 41.
    input.complete(20);
    auto values = testsupport::await(std::move(all));
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, std::vector<int>{41});
}
