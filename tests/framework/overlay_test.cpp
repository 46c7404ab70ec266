/*
 * Checks the widget side of navigation: how pages, pop-ups with their barriers, the toast and the
 * loader are stacked, placed and closed in a host window. The fixture joins a registry, a
 * navigator and a host of 1000 x 700, and the expected rectangles are worked out from that size.
 * Tests open routes through the navigator, then look at geometry, at which widget lies under a
 * point, or at whether the route is still open after a simulated click, key or drag. Anything
 * timed runs on a virtual clock that the test moves by hand, so it must be installed before the
 * toast or drag it is to control. The last test draws a whole window to an image file.
 */
#include "app/shell/root_window.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "support/screenshot.h"
#include "support/overlay_host_probe.h"
#include "support/virtual_clock.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A fixed-size pop-up body, so placements can be checked exactly.
QWidget* box(int w, int h, const QString& name = QStringLiteral("content"))
{
    auto* widget = new QLabel(name);
    // The object name is how tests find the body again with findChild once the host has taken it
    // in.
    widget->setObjectName(name);
    widget->setFixedSize(w, h);
    return widget;
}

// The host is declared after the navigator it points to, so it is destroyed first.
class OverlayTest : public ::testing::Test {
protected:
    OverlayTest()
    {
        nav.routes().add({.path = "/home", .page = [](const fw::RouteInfo&) { return new QLabel("home"); }});
        nav.routes().add({.path = "/orders", .page = [](const fw::RouteInfo&) { return new QLabel("orders"); }});
        // The expected positions below assume this size, so changing it means working them out
        // again.
        host.resize(1000, 700);
        host.show();
        nav.toNamed("/home");
    }

    // childAt() gives the deepest widget under a point, often a label or button inside the one
    // that matters, and null where there is no child. So the test is for the widget itself or one
    // of its descendants.
    bool isWithin(QWidget* hit, QWidget* ancestor) const { return hit && (hit == ancestor || ancestor->isAncestorOf(hit)); }

    fw::Registry registry;
    fw::Navigator nav{&registry};
    fw::OverlayHost host{&nav};
};

} // namespace

// Extra hides are dropped, not owed: after two hides at zero the next show gives 1 and the loader
// is seen at once. With a negative count it would stay hidden until two more shows had come.
TEST_F(OverlayTest, LoaderCountNeverGoesBelowZero)
{
    struct Step {
        char op; // s = show, h = hide, r = reset
        int count;
        bool visible;
    };
    // Tells shows that nest (1, 2, 3, where only the third hide clears the loader) from a reset,
    // which goes from 2 straight to 0 and leaves the late hide after it nothing to take off.
    const std::vector<Step> steps = {{'h', 0, false}, {'h', 0, false}, {'s', 1, true},  {'s', 2, true},  {'s', 3, true},
                                     {'h', 2, true},  {'h', 1, true},  {'h', 0, false}, {'h', 0, false}, {'s', 1, true},
                                     {'s', 2, true},  {'r', 0, false}, {'h', 0, false}, {'s', 1, true}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        switch (steps[i].op) {
        case 's': host.showLoader(); break;
        case 'h': host.hideLoader(); break;
        default: host.resetLoader();
        }
        EXPECT_EQ(host.loaderCount(), steps[i].count);
        EXPECT_EQ(host.loaderVisible(), steps[i].visible);
    }
}

TEST_F(OverlayTest, ServicesReachToastAndLoaderThroughTheFeedbackSink)
{
    host.resetLoader();
    // With no sink installed the call has no effect, and the message is not kept for a host that
    // comes later.
    fw::toastError(QStringLiteral("dropped: no host yet"));
    EXPECT_FALSE(fw::OverlayHostProbe::toastVisible(host));

    host.installFeedbackSink();
    {
        // Counts as one show for its lifetime. After an early hide the count stays at 0 through
        // the second hide and the end of the scope.
        fw::LoaderScope busy;
        EXPECT_EQ(host.loaderCount(), 1);
        busy.hide();
        busy.hide();
        EXPECT_EQ(host.loaderCount(), 0);
    }
    EXPECT_EQ(host.loaderCount(), 0);
    fw::toastWarning(QStringLiteral("Low stock"));
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host));
}

TEST_F(OverlayTest, ToastShowsAboveDialogsAndHidesAfterTwoSecondsOfClockTime)
{
    // Installed before the first toast, so that the toast's timer is set on this clock and real
    // time plays no part.
    fw::ScopedVirtualClock clock;
    auto dialog = nav.openDialog([](const fw::RouteInfo&) { return box(400, 300); });
    host.showToast(fw::ToastKind::Error, {}, QStringLiteral("first"));
    // Fetched once and used to the end of the test: later toasts reuse the same widget with new
    // content.
    QWidget* toast = fw::OverlayHostProbe::toastWidget(host);
    ASSERT_TRUE(fw::OverlayHostProbe::toastVisible(host));
    EXPECT_TRUE(isWithin(host.childAt(toast->geometry().center()), toast)) << "the toast is over the barrier";
    // QRect::right() is the last pixel inside, hence the extra 1: 1000 - 1 - 14 = 985. The 14 is
    // 16 design units at a scale of 0.86, 13.76 rounded.
    EXPECT_EQ(toast->geometry().right(), host.width() - 1 - 14) << "top right, 16 design units in";
    EXPECT_EQ(toast->geometry().top(), 14);

    clock->advance(std::chrono::milliseconds(1500));
    // Replaces, with a fresh two seconds of its own, whatever its length.
    host.showToast(fw::ToastKind::Success, {}, QStringLiteral("second, a longer text than the first one by far"));
    // The clock now stands at 3499 ms. The first toast's time ran out at 2000, so a timer left
    // over from it would have hidden the second one by now. The next millisecond ends the second
    // toast's own two seconds.
    clock->advance(std::chrono::milliseconds(2000 - 1));
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host));
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(fw::OverlayHostProbe::toastVisible(host));

    // The close button hides at once; the pending timer then has nothing to do.
    host.showToast(fw::ToastKind::Info, QStringLiteral("Confirmation"), QStringLiteral("Press back again to exit"));
    auto* close = toast->findChild<QAbstractButton*>();
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(fw::OverlayHostProbe::toastVisible(host));
    // Closing by the button also takes the timer off the clock, so it cannot later hide a toast
    // shown in the meantime.
    EXPECT_EQ(clock->pendingTimers(), 0u);
    EXPECT_TRUE(dialog.isOpen());
}

// The toast belongs to the window: a drawer, sheet or dialog opened after it does not cover it
// (nor its barrier dim it), and it stays over the pop-ups as they close, until its time is up.
TEST_F(OverlayTest, APopUpOpenedAfterTheToastStaysUnderIt)
{
    // The clock stands still while the pop-ups open and close, so the toast cannot run out before
    // the checks are done.
    fw::ScopedVirtualClock clock;
    host.showToast(fw::ToastKind::Success, {}, QStringLiteral("Business day started"));
    QWidget* toast = fw::OverlayHostProbe::toastWidget(host);
    // A point in the host's coordinates, reused for the whole test. It stays under the toast
    // because the toast is shown with the same text each time.
    const QPoint middle = toast->geometry().center();
    ASSERT_TRUE(isWithin(host.childAt(middle), toast));

    const struct {
        const char* name;
        fw::Placement placement;
        // Sizes chosen to reach under the toast in the top right corner. The centred dialog leaves
        // only 5 pixels free on each side: (1000 - 990) / 2 and (700 - 690) / 2.
        QSize size;
    } rows[] = {{"a drawer from the left", fw::Placement::Left, {1000, 700}},
                {"a sheet from the right", fw::Placement::Right, {500, 700}},
                {"a dialog in the middle", fw::Placement::Center, {990, 690}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        host.showToast(fw::ToastKind::Success, {}, QStringLiteral("Business day started"));
        const QString name = QString::fromLatin1(row.name);
        auto opened = nav.openDialog([&](const fw::RouteInfo&) { return box(row.size.width(), row.size.height(), name); },
                                     {.placement = row.placement});
        ASSERT_TRUE(fw::OverlayHostProbe::toastVisible(host));
        QWidget* drawer = host.findChild<QWidget*>(name);
        ASSERT_NE(drawer, nullptr);
        // Makes sure the pop-up really overlaps the toast, since otherwise the next check would
        // pass without testing the order. mapTo() is used because the body need not be a direct
        // child of the host.
        ASSERT_TRUE(QRect(drawer->mapTo(&host, QPoint()), drawer->size()).contains(middle))
            << "the pop-up reaches under the toast";
        EXPECT_TRUE(isWithin(host.childAt(middle), toast)) << "the toast stays over the pop-up opened after it";

        const QString secondName = name + QStringLiteral(", then a second");
        auto second =
            nav.openDialog([&](const fw::RouteInfo&) { return box(1000, 700, secondName); }, {.placement = fw::Placement::Fill});
        EXPECT_TRUE(isWithin(host.childAt(middle), toast)) << "and over a second one";
        second.close();
        EXPECT_TRUE(isWithin(host.childAt(middle), toast)) << "over the pop-up left open";
        opened.close();
        EXPECT_TRUE(isWithin(host.childAt(middle), toast)) << "over the page once the pop-ups are gone";
    }
    // Two full seconds from the last showToast(): had a pop-up restarted or stopped the timer, the
    // toast would still be there.
    clock->advance(std::chrono::milliseconds(2000));
    EXPECT_FALSE(fw::OverlayHostProbe::toastVisible(host)) << "the pop-ups changed nothing of its time";
}

// A bottom sheet that may be dragged: pulled down past half its height, or flung down (read on
// the virtual clock), it closes; a shorter or slower pull puts it back; it never goes up; a press
// its own controls take does not drag it; a sheet without the option stays where it is.
TEST_F(OverlayTest, ADraggableSheetClosesWhenPulledHalfWayOrFlungAndOtherwiseGoesBack)
{
    // The time counts from the move before, but the distance counts from the press, so {200, 40},
    // {200, 80} is a steady pull of 40 pixels a step.
    struct Move {
        int afterMs;
        int dy; // from the press
    };
    struct Row {
        const char* name;
        bool draggable;
        bool onControl;
        std::vector<Move> moves;
        int heldMs; // still between the last move and the release
        bool closes;
    };
    // The sheet is 400 high, so 220 is past its half of 200, while the 130 of the next row is not.
    // The quick pull covers 60 pixels in 30 ms, far short of half, so only its speed can close the
    // sheet.
    const std::vector<Move> slowTo220 = {{200, 40}, {200, 80}, {200, 120}, {200, 160}, {200, 220}};
    const std::vector<Move> quick60 = {{10, 20}, {10, 40}, {10, 60}};
    const Row rows[] = {
        {"pulled past half its height", true, false, slowTo220, 0, true},
        {"pulled a third of the way", true, false, {{200, 60}, {200, 130}}, 0, false},
        {"flung 60 px in 30 ms", true, false, quick60, 0, true},
        {"flung, then held still before the release", true, false, quick60, 300, false},
        {"pushed up", true, false, {{200, -80}, {200, -300}}, 0, false},
        {"pulled on one of its buttons", true, true, slowTo220, 0, false},
        {"pulled, the sheet not draggable", false, false, slowTo220, 0, false},
    };
    fw::ScopedVirtualClock clock;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QPushButton* button = nullptr;
        // Turns null when the widget is deleted, and a closed sheet may delete its body. The body
        // is therefore read after the release only if the sheet is still open.
        QPointer<QWidget> body;
        auto sheet = nav.openSheet(
            [&](const fw::RouteInfo&) {
                body = box(600, 400, QStringLiteral("draggedSheet"));
                // A child of the body, so it goes with the sheet. The bare pointer is good only
                // while the sheet is open.
                button = new QPushButton(QStringLiteral("Apply"), body);
                button->setGeometry(20, 20, 120, 40);
                return body.data();
            },
            {.kind = fw::RouteKind::Sheet, .placement = fw::Placement::Bottom, .dragToDismiss = row.draggable});
        ASSERT_NE(body, nullptr);
        const QPoint rest = body->pos();
        ASSERT_EQ(body->geometry().bottom(), host.height() - 1) << "the sheet stands at the bottom";
        // The pointer stands still over the window while the sheet moves under it: each event is
        // given at the same point of the window, in the pressed widget's coordinates of the moment.
        QWidget* target = row.onControl ? static_cast<QWidget*>(button) : body.data();
        // The middle of the pressed widget: (300, 200) in the 600 x 400 body, (60, 20) in the 120
        // x 40 button.
        const QPoint press = target->mapTo(&host, row.onControl ? QPoint(60, 20) : QPoint(300, 200));
        // Worked out anew for each event because the target moves. With the sheet already 40 down,
        // a pointer at dy 80 lies at y 200 + 80 - 40 = 240 in the body. A point fixed in the
        // body's coordinates would count the sheet's own movement as well.
        const auto at = [&](int dy) { return target->mapFrom(&host, press + QPoint(0, dy)); };
        QTest::mousePress(target, Qt::LeftButton, {}, at(0));
        int lowest = rest.y();
        for (const Move& move : row.moves) {
            clock->advance(std::chrono::milliseconds(move.afterMs));
            QTest::mouseMove(target, at(move.dy));
            EXPECT_GE(body->y(), rest.y()) << "never above its place";
            lowest = std::max(lowest, body->y());
        }
        // The last distance is also the largest in the rows that go down, so it is the lowest
        // point reached. For the push up, max(0, -300) gives 0: the sheet has not moved.
        if (row.draggable && !row.onControl)
            EXPECT_EQ(lowest - rest.y(), std::max(0, row.moves.back().dy)) << "the sheet follows the pointer down";
        else
            EXPECT_EQ(lowest, rest.y()) << "the sheet stays where it is";
        // Moves the clock without a mouse event, which is what tells a held pointer from one let
        // go in full motion.
        clock->advance(std::chrono::milliseconds(row.heldMs));
        QTest::mouseRelease(target, Qt::LeftButton, {}, at(row.moves.back().dy));
        // Lets work queued by the release run before the outcome is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(sheet.isOpen(), !row.closes);
        if (sheet.isOpen()) {
            EXPECT_EQ(body->pos(), rest) << "back in its place";
            sheet.close();
        }
        QCoreApplication::processEvents();
    }
}

// A card that asks for the top centre, as the program's card does on a phone build.
class CentredCard : public fw::ToastCardBase {
public:
    void setContent(fw::ToastKind, const QString&, const QString&) override {}
    int layoutFor(int) override { return 60; }
    // The one answer this test depends on: it puts the card in the centre instead of at the right.
    bool alignsTopRight() const override { return false; }
};

// The toast has one place, whatever the page shows there: a header band, a corner control, or
// the control just pressed. Top right, or top centre for a card that asks for it, 16 design
// units in from the top and the sides it is aligned to, and never wider than 360.
TEST_F(OverlayTest, TheToastKeepsItsPlaceAtTheTopWhateverLiesUnderIt)
{
    fw::ScopedVirtualClock clock;
    nav.routes().add({.path = "/marked", .page = [](const fw::RouteInfo&) {
                          auto* page = new QWidget;
                          auto* band = new QWidget(page);
                          // The band fills the top 60 pixels and the button spans x 860 to 980, y
                          // 8 to 44. A toast at its usual place, 676 to 986 across and 14 down,
                          // covers part of both.
                          band->setGeometry(0, 0, 1000, 60);
                          auto* corner = new QPushButton(QStringLiteral("Save All"), page);
                          corner->setObjectName(QStringLiteral("corner"));
                          corner->setGeometry(860, 8, 120, 36);
                          return page;
                      }});
    nav.toNamed("/marked");
    QCoreApplication::processEvents();
    auto* corner = host.findChild<QPushButton*>(QStringLiteral("corner"));
    ASSERT_NE(corner, nullptr);
    // Makes the button the control pressed last, so the toast would have a reason to step aside if
    // it took account of that.
    QTest::mouseClick(corner, Qt::LeftButton);
    const QString longText = QStringLiteral(
        "Google sign-in is not available in this build. Use phone and PIN, or use a supported browser, Android, or iOS app.");

    // 16 x 0.86 = 13.76 gives 14, and 360 x 0.86 = 309.6 gives 310.
    const int inset = qRound(16 * 0.86);
    const int widest = qRound(360 * 0.86);
    struct Row {
        const char* name;
        int hostWidth;
        bool centred;
        int left, width;
    };
    // In the wide window the left edge is 1000 - 14 - 310 = 676, or (1000 - 310) / 2 = 345 when
    // centred. At 300 wide the right-aligned card keeps only its right inset: 286 wide from 0. The
    // centred one keeps both: 272 wide from 14.
    const Row rows[] = {
        {"a wide window, top right", 1000, false, 1000 - inset - widest, widest},
        {"a narrow window still top right", 300, false, 300 - inset - (300 - inset), 300 - inset},
        {"a wide window, top centre", 1000, true, (1000 - widest) / 2, widest},
        {"a narrow window, centred between its insets", 300, true, inset, 300 - 2 * inset},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A card once set stays for the rows after it, so the centred rows have to come last.
        if (row.centred)
            host.setToastCard(new CentredCard);
        // The new width is set before the toast is shown, and the widget is fetched again for each
        // row because setToastCard() may have changed it.
        host.resize(row.hostWidth, 700);
        host.showToast(fw::ToastKind::Info, {}, longText);
        const QRect toast = fw::OverlayHostProbe::toastWidget(host)->geometry();
        EXPECT_EQ(toast.top(), inset);
        EXPECT_EQ(toast.left(), row.left);
        EXPECT_EQ(toast.width(), row.width);
        host.hideToast();
    }
}

TEST_F(OverlayTest, BarrierTapClosesOnlyDismissiblePopupsAndNeverThroughTheContent)
{
    struct Case {
        const char* name;
        bool dismissible;
        bool tapInside;
        bool closes;
    };
    for (const Case& c : {Case{"dismissible, outside", true, false, true}, Case{"dismissible, inside", true, true, false},
                          Case{"not dismissible", false, false, false}}) {
        SCOPED_TRACE(c.name);
        auto dialog = nav.openDialog([](const fw::RouteInfo&) { return box(300, 200); }, {.barrierDismissible = c.dismissible});
        // A pop-up that cannot be dismissed has a barrier as well; it takes the click and does
        // nothing with it.
        QWidget* barrier = fw::OverlayHostProbe::barrierOf(host, dialog.id());
        ASSERT_NE(barrier, nullptr);
        // The content's geometry serves as barrier coordinates, so the content must be a direct
        // child of the barrier. The 300 x 200 box is centred and starts at (350, 250), which
        // leaves (10, 10) well outside.
        const QPoint at = c.tapInside ? barrier->findChild<QLabel*>("content")->geometry().center() : QPoint(10, 10);
        // The click is delivered to the barrier itself even when the point lies on the content, so
        // the barrier has to decide by position and not by who received the event.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, at);
        EXPECT_EQ(!dialog.isOpen(), c.closes);
        // Clears the way for the next case; where the tap has already closed the dialog this does
        // nothing.
        dialog.close();
    }
}

// The arithmetic in a 1000 x 700 host: centred is (1000 - 300) / 2 = 350 and (700 - 200) / 2 =
// 250, and at the bottom y is 700 - 200 = 500.
TEST_F(OverlayTest, PopupsArePlacedAsAsked)
{
    struct Case {
        fw::Placement placement;
        QRect expected;
    };
    for (const Case& c :
         {Case{fw::Placement::Center, QRect(350, 250, 300, 200)}, Case{fw::Placement::Bottom, QRect(350, 500, 300, 200)},
          Case{fw::Placement::BottomRight, QRect(700, 500, 300, 200)}, Case{fw::Placement::Right, QRect(700, 0, 300, 700)}}) {
        auto* content = new QWidget;
        content->setMinimumSize(300, 200);
        // Only the width has an upper limit. That is why Right gives a panel 300 wide and the full
        // 700 high, while the other placements keep the height at 200.
        content->setMaximumWidth(300);
        content->resize(300, 200);
        auto dialog = nav.openDialog([content](const fw::RouteInfo&) { return content; }, {.placement = c.placement});
        EXPECT_EQ(content->geometry(), c.expected) << int(c.placement);
        dialog.close();
    }
}

// The host is 1000 x 700. A margin keeps the pop-up that far from every edge: one asking for
// more than fits is cut to the window less the margin; one that fits is placed as without it.
TEST_F(OverlayTest, APopUpsOuterMarginKeepsItOffTheWindowsEdges)
{
    struct Case {
        const char* what;
        QSize wanted;
        fw::Placement placement;
        int margin;
        QRect expected;
    };
    for (const Case& c : {
             // With a margin of 24 the room left is 1000 - 48 = 952 by 700 - 48 = 652. At the
             // bottom y is 700 - 24 - 200 = 476, and on the right x is 1000 - 24 - 300 = 676.
             Case{"too large, no margin: the whole window", {1200, 900}, fw::Placement::Center, 0, QRect(0, 0, 1000, 700)},
             Case{"too large, margin 24: the window less 24 all round", {1200, 900}, fw::Placement::Center, 24,
                  QRect(24, 24, 952, 652)},
             Case{"too wide only: cut in width, centred in height", {1200, 300}, fw::Placement::Center, 24,
                  QRect(24, 200, 952, 300)},
             Case{"fits: centred as without the margin", {300, 200}, fw::Placement::Center, 24, QRect(350, 250, 300, 200)},
             Case{"at the bottom: lifted by the margin", {300, 200}, fw::Placement::Bottom, 24, QRect(350, 476, 300, 200)},
             Case{"on the right: off the right and top edges", {300, 200}, fw::Placement::Right, 24,
                  QRect(676, 24, 300, 200)},
         }) {
        auto* content = new QWidget;
        // An upper limit without a lower one, so the body can be cut down to the room there is but
        // does not grow past the size wanted. On the right this holds the height at 200 instead of
        // the full height.
        content->setMaximumSize(c.wanted);
        content->resize(c.wanted);
        fw::PopupOptions options;
        options.placement = c.placement;
        options.outerMargin = c.margin;
        auto dialog = nav.openDialog([content](const fw::RouteInfo&) { return content; }, std::move(options));
        EXPECT_EQ(content->geometry(), c.expected) << c.what;
        dialog.close();
    }
}

// The stack ends up as /home, the lower dialog, /orders and the upper sheet, so index 0 is the
// covered page and index 2 the page on show.
TEST_F(OverlayTest, OnlyTheTopPageAndThePopupsAboveItShow)
{
    auto lower = nav.openDialog([](const fw::RouteInfo&) { return box(100, 100, "lower"); });
    nav.toNamed("/orders");
    auto upper = nav.openSheet([](const fw::RouteInfo&) { return box(100, 100, "upper"); });

    // isHidden() reads the widget's own state, whereas isVisible() would also depend on its
    // parents being shown.
    EXPECT_TRUE(fw::OverlayHostProbe::barrierOf(host, lower.id())->isHidden()) << "a page opened over a pop-up covers it";
    EXPECT_FALSE(fw::OverlayHostProbe::barrierOf(host, upper.id())->isHidden());
    EXPECT_TRUE(nav.widget(nav.stack()[0].id)->isHidden());
    EXPECT_FALSE(nav.widget(nav.stack()[2].id)->isHidden());

    // Escape is the system back action: it closes the top route.
    QTest::keyClick(&host, Qt::Key_Escape);
    EXPECT_FALSE(upper.isOpen());
    // One key press closes one route: the sheet goes and the page under it stays.
    EXPECT_EQ(nav.currentRoute(), "/orders");
}

TEST_F(OverlayTest, PassThroughLayersAndTheBusyCursorLetInputThrough)
{
    auto dialog = nav.openDialog([](const fw::RouteInfo&) { return box(300, 200); });
    auto* layer = new QWidget;
    // The layer covers the whole host and lies over the dialog, yet childAt() in the middle of the
    // window must still find the pop-up.
    host.addPassThroughLayer(layer);
    EXPECT_EQ(layer->geometry(), host.rect());
    EXPECT_TRUE(isWithin(host.childAt(QPoint(500, 350)), fw::OverlayHostProbe::barrierOf(host, dialog.id())));

    host.setBusyCursor(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // The override cursor belongs to the whole application and not to this host, so it has to be
    // given back or it would last into other tests.
    host.setBusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(OverlayScreenshot, PageWithDialogAndToastAboveIt)
{
    // Brings its own navigator and host. No sink is installed here by hand, yet the toast raised
    // below through the free function has to reach this window's host.
    RootWindow window;
    fw::Navigator& nav = window.navigator();
    nav.routes().add({.path = "/orders", .page = [](const fw::RouteInfo&) {
                          auto* page = new QWidget;
                          page->setStyleSheet("background:#F1F5F9;");
                          auto* column = new QVBoxLayout(page);
                          column->setContentsMargins(32, 28, 32, 28);
                          auto* heading = new QLabel("Orders");
                          heading->setStyleSheet("font-size:26px; font-weight:600; color:#0F172A;");
                          column->addWidget(heading);
                          for (const char* row : {"#1042  Table 4  Preparing  2,450", "#1043  Delivery  Accepted  1,180",
                                                  "#1044  Takeaway  Ready  760"}) {
                              auto* line = new QLabel(row);
                              line->setStyleSheet("background:white; border:1px solid #CBD5E1; border-radius:8px;"
                                                  "padding:14px; font-size:15px; color:#334155;");
                              column->addWidget(line);
                          }
                          column->addStretch();
                          return page;
                      }});
    nav.toNamed("/orders");
    nav.openDialog([](const fw::RouteInfo&) {
        auto* frame = new QFrame;
        frame->setStyleSheet("QFrame { background:white; border-radius:12px; }"
                             "QLabel { color:#0F172A; } QPushButton { padding:8px 18px; }");
        frame->setFixedSize(420, 190);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(26, 22, 26, 22);
        auto* title = new QLabel("Delete product?");
        title->setStyleSheet("font-size:18px; font-weight:700;");
        auto* message = new QLabel("This product and its stock history will be removed.");
        message->setWordWrap(true);
        column->addWidget(title);
        column->addWidget(message);
        column->addStretch();
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(new QPushButton("Cancel"));
        auto* remove = new QPushButton("Delete");
        remove->setStyleSheet("background:#EF4444; color:white; border-radius:6px;");
        buttons->addWidget(remove);
        column->addLayout(buttons);
        return frame;
    });
    fw::toastError(QStringLiteral("Could not reach the server. Please check your internet connection and try again."));
    window.show();
    // Lets layout and painting happen before the window is saved.
    QCoreApplication::processEvents();

    ASSERT_TRUE(fw::OverlayHostProbe::toastVisible(window.overlayHost()));
    // Only a non-empty file is asked for. The picture is not compared with an earlier one, so a
    // change in looks does not fail the test.
    const QString path = testsupport::saveScreenshot(&window, QStringLiteral("overlay_page_dialog_toast"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_GT(QFileInfo(path).size(), 0);
}
