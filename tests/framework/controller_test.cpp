/*
 * Tests the pieces a screen is built from: a controller with redraw regions, a ready hook and
 * delivery of async results, a guard that keeps the newest request current, and a form field model
 * bound to widgets. Much of this work is posted to the event loop, so the tests act, call
 * drainEvents(), and then look at counters or widgets. The shared theme is lifetime: closing a
 * controller or destroying a view, context or widget must stop whatever was still on its way to
 * it.
 */
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "support/async.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts calls of the ready hook, which is protected in the class and so cannot be watched from
// outside.
class CountingController : public fw::Controller {
public:
    int ready = 0;

protected:
    void onReady() override { ++ready; }
};

// A reply that arrives when the test says so.
struct PendingReply {
    fw::Completer<QString> completer;
    // This coroutine reads the completer through this, so the struct must stay in place until the
    // task has ended.
    QCoro::Task<QString> wait() { co_return co_await completer.completion(); }
};

void drainEvents()
{
    // Posted events go first, then whatever else is pending. Work posted while handling these may
    // need another call.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(Controller, UpdateWithIdsRedrawsOnlyTheRegionsRegisteredUnderThem)
{
    CountingController controller;
    QObject header, list, footer;
    int headerDraws = 0, listDraws = 0, footerDraws = 0;
    auto a = controller.onUpdate(&header, [&] { ++headerDraws; }, {"header"});
    auto b = controller.onUpdate(&list, [&] { ++listDraws; }, {"list", "totals"});
    // Registered without ids, so it is redrawn by a plain update() but not by an update that names
    // regions.
    auto c = controller.onUpdate(&footer, [&] { ++footerDraws; });

    // One of the two ids of the list region is enough to redraw it; the other regions keep their
    // counts.
    controller.update({"totals"});
    drainEvents();
    EXPECT_EQ(std::tuple(headerDraws, listDraws, footerDraws), std::tuple(0, 1, 0));
    controller.update();
    drainEvents();
    EXPECT_EQ(std::tuple(headerDraws, listDraws, footerDraws), std::tuple(1, 2, 1));

    // A region ends with its subscription; nothing is redrawn after the controller closed.
    b.cancel();
    // The list region was cancelled above, so its id now matches nothing and only the header count
    // rises.
    controller.update({"list", "header"});
    drainEvents();
    EXPECT_EQ(std::tuple(headerDraws, listDraws, footerDraws), std::tuple(2, 2, 1));
    controller.close();
    controller.update();
    drainEvents();
    EXPECT_EQ(std::tuple(headerDraws, listDraws, footerDraws), std::tuple(2, 2, 1));
}

TEST(Controller, RegionEndsWithItsContextObject)
{
    CountingController controller;
    int draws = 0;
    auto context = std::make_unique<QObject>();
    // The subscription handle is still held when the context dies, so the context alone must end
    // the region, for named and plain updates alike.
    auto sub = controller.onUpdate(context.get(), [&] { ++draws; }, {"x"});
    context.reset();
    controller.update({"x"});
    controller.update();
    drainEvents();
    EXPECT_EQ(draws, 0);
}

TEST(Controller, ReadyRunsOnceAfterTheViewFirstShowsAndNeverAfterClose)
{
    CountingController controller;
    QWidget view;
    controller.attachView(&view);
    drainEvents();
    EXPECT_EQ(controller.ready, 0) << "not before the view shows";

    view.show();
    EXPECT_EQ(controller.ready, 0) << "queued after the show, not inside it";
    drainEvents();
    EXPECT_EQ(controller.ready, 1);
    // A second show must not run the hook again.
    view.hide();
    view.show();
    drainEvents();
    EXPECT_EQ(controller.ready, 1);

    CountingController closedEarly;
    QWidget other;
    closedEarly.attachView(&other);
    other.show();
    // Closes in the gap between the show and the queued call, so the controller must drop a ready
    // call that is already on its way.
    closedEarly.close();
    drainEvents();
    EXPECT_EQ(closedEarly.ready, 0);
}

TEST(Controller, DeliveryReachesTheViewOnlyWhileViewAndControllerLive)
{
    struct Case {
        const char* name;
        bool destroyView;
        bool closeController;
        bool delivered;
    };
    for (const Case& c : {Case{"both live", false, false, true}, Case{"view gone", true, false, false},
                          Case{"controller closed", false, true, false}}) {
        SCOPED_TRACE(c.name);
        CountingController controller;
        auto view = std::make_unique<QLabel>();
        PendingReply reply;
        QString shown;
        // The reply is still open here. View and controller are checked at the time the result
        // arrives, not when the delivery is set up.
        controller.deliver(reply.wait(), view.get(), [&](QString text) { shown = text; });

        if (c.destroyView)
            view.reset();
        if (c.closeController)
            controller.close();
        // Completes the reply in each case, including those where nobody may receive it; the
        // callback would otherwise write to shown.
        reply.completer.complete(QStringLiteral("loaded"));
        drainEvents();
        // Waiters resume from the event loop, and resuming can post further work, so a second pass
        // lets a late delivery appear before the check.
        drainEvents();
        EXPECT_EQ(shown == QStringLiteral("loaded"), c.delivered);
    }
}

namespace {
QCoro::Task<QString> failingLoad()
{
    throw std::runtime_error("load failed");
    // Never reached, but co_return makes this function a coroutine. The exception is therefore
    // kept in the task and thrown to whoever awaits it, not to the caller of failingLoad().
    co_return QString();
}
} // namespace

TEST(Controller, DeliveredTaskThatThrowsReachesTheUnhandledErrorHandler)
{
    std::vector<fw::UnhandledError> seen;
    auto previous = fw::setUnhandledErrorHandler([&](const fw::UnhandledError& e) { seen.push_back(e); });
    CountingController controller;
    QLabel view;
    bool applied = false;
    controller.deliver(failingLoad(), &view, [&](QString) { applied = true; });
    drainEvents();
    // Put back before the assertions, since the installed handler refers to the local vector.
    fw::setUnhandledErrorHandler(previous);
    EXPECT_FALSE(applied);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].tag, QStringLiteral("controller.deliver"));
    EXPECT_EQ(seen[0].message, QStringLiteral("load failed"));
}

TEST(RequestGuard, NewerRequestSupersedesAndCloseDisposes)
{
    CountingController controller;
    fw::RequestGuard guard(&controller);

    auto first = guard.next();
    EXPECT_TRUE(guard.isCurrent(first));
    // Asking for the next request cancels the token of the one before it, so older work can stop
    // early and its reply no longer counts.
    auto second = guard.next();
    EXPECT_TRUE(first.token.isCancelled());
    EXPECT_EQ(first.token.reason(), QStringLiteral("superseded"));
    EXPECT_FALSE(guard.isCurrent(first)) << "a reply whose counter moved is dropped";
    EXPECT_TRUE(guard.isCurrent(second));
    EXPECT_FALSE(second.token.isCancelled());

    QString heard;
    // The handle is kept in a variable so that the listener is still registered when close()
    // cancels the token.
    auto listening = second.token.onCancel([&](const QString& reason) { heard = reason; });
    controller.close();
    EXPECT_EQ(heard, QStringLiteral("controller_disposed"));
    EXPECT_FALSE(guard.isCurrent(second));

    // Requests started after closing are born cancelled and never current.
    auto late = guard.next();
    EXPECT_TRUE(late.token.isCancelled());
    EXPECT_EQ(late.token.reason(), QStringLiteral("controller_disposed"));
    EXPECT_FALSE(guard.isCurrent(late));
}

TEST(FormField, ValidatesWithoutWidgetsAndSurvivesAWidgetRebuild)
{
    fw::FormField pin({},
                      [](const QString& v) { return v.size() == 6 ? QString() : QStringLiteral("Please enter valid pin code"); });
    EXPECT_FALSE(pin.validate());
    EXPECT_EQ(pin.error.value(), QStringLiteral("Please enter valid pin code"));

    auto edit = std::make_unique<QLineEdit>();
    auto label = std::make_unique<QLabel>();
    // Binding copies the current model state into the widgets: the error was set before the label
    // existed and still appears in it.
    fw::bindField(pin, edit.get(), label.get());
    EXPECT_EQ(label->text(), pin.error.value());
    // Typing shows the direction from widget to model; the enabled flag below goes the other way.
    QTest::keyClicks(edit.get(), QStringLiteral("12345"));
    EXPECT_EQ(pin.text.value(), QStringLiteral("12345"));
    pin.enabled = false;
    EXPECT_FALSE(edit->isEnabled());

    // The screen is rebuilt: the old widgets go, new ones bind to the same model.
    edit.reset();
    label.reset();
    pin.text = QStringLiteral("123456"); // no widget to update: must not crash
    auto rebuilt = std::make_unique<QLineEdit>();
    auto rebuiltLabel = std::make_unique<QLabel>();
    fw::bindField(pin, rebuilt.get(), rebuiltLabel.get());
    EXPECT_EQ(rebuilt->text(), QStringLiteral("123456"));
    EXPECT_FALSE(rebuilt->isEnabled());
    // The text is now six characters long, yet the old message is still shown: changing the text
    // does not validate. Only validate() below clears the error, and the label then empties and
    // hides.
    EXPECT_EQ(rebuiltLabel->text(), QStringLiteral("Please enter valid pin code"));
    EXPECT_TRUE(pin.validate());
    EXPECT_TRUE(rebuiltLabel->text().isEmpty());
    EXPECT_TRUE(rebuiltLabel->isHidden());
}
