/*
 * Opens rounded sheets over an empty page, as a phone sheet on the bottom edge and as a floating
 * desktop panel, and checks where they lie, how their corners are cut and how they end. The button
 * inside closes a sheet with a value; a tap on the barrier or a long drag ends it without one; a
 * guard can refuse. openOn() has to come first in the tests that use the result, the frame or the
 * panel, as it fills all three. Drags are mouse events sent straight to the panel.
 */
#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "framework/animation.h"
#include "framework/route_context.h"
#include "support/screen_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace bottom_sheet_test {

// A sheet asking how many guests sit down: "Four" closes it with 4.
QWidget* guestsContent(const fw::RouteContext& ctx)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    auto* title = new QLabel(QStringLiteral("How many guests?"), box);
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    // The dialog handle is copied into the callback. The context is a reference passed in for
    // building the content, while the click comes later.
    auto* four = new CustomButtonNew(
        QStringLiteral("Four"), [handle = ctx.dialog()] { handle.close(4); }, {}, box);
    four->setObjectName(QStringLiteral("fourGuests"));
    column->addWidget(four);
    return box;
}

class BottomSheetTest : public testsupport::ScreenTest {
protected:
    // The animation switch is global. Turning it off here covers the test that turns it on, even
    // if a fatal check ends that test early.
    ~BottomSheetTest() override { fw::setAnimationsEnabled(false); }

    void openOn(bool mobile, RoundedSheetOptions options = {})
    {
        // Whatever the caller put into floating is overwritten; the mobile argument alone decides
        // the form.
        options.floating = !mobile;
        showPage([] { return new QWidget; });
        result.emplace(BottomSheetUtils::openRoundedBottomSheet<int>(&navigator(), guestsContent, options));
        // The sheet's widgets are looked up after settling, so that they have been built by then.
        settle();
        frame = find<QWidget>(QStringLiteral("roundedSheet"));
        panel = find<QWidget>(QStringLiteral("roundedSheetPanel"));
    }

    void mouse(QWidget* target, QEvent::Type type, QPoint at)
    {
        // In Qt the held buttons of a release event no longer include the button that was let go.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The global point stays where the pointer is, though the widget may move under it.
        static QPoint origin;
        // The origin is kept from the press until the next press, so a drag has to begin with one.
        // With the panel's corner at (0, 200), a press at (200, 4) is global (200, 204), and a
        // move by 400 is (200, 604) even if the panel has slid in between.
        if (type == QEvent::MouseButtonPress)
            origin = target->mapToGlobal(QPoint(0, 0));
        QMouseEvent event(type, at, origin + at, Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    // Takes hold of the panel 4 pixels below its top edge, in the middle, and moves in two steps
    // before letting go at the full distance. The wait gives the panel time to leave or settle
    // back.
    void dragPanelDown(int by)
    {
        const QPoint from(panel->width() / 2, 4);
        mouse(panel, QEvent::MouseButtonPress, from);
        mouse(panel, QEvent::MouseMove, from + QPoint(0, by / 2));
        mouse(panel, QEvent::MouseMove, from + QPoint(0, by));
        mouse(panel, QEvent::MouseButtonRelease, from + QPoint(0, by));
        settle(std::chrono::milliseconds(200));
    }

    std::optional<fw::TypedRouteResult<int>> result;
    QWidget* frame = nullptr;
    QWidget* panel = nullptr;
};

TEST_F(BottomSheetTest, DesktopFloatsFortyFromTheEdgesAndClosesWithTheValue)
{
    openOn(false, {.maxHeightFactor = 0.5});
    ASSERT_TRUE(panel);
    const QRect area = frame->rect();
    EXPECT_EQ(panel->geometry().left(), 40);
    // Both edges are inclusive coordinates, so their difference is the gap itself and needs no
    // correction by 1.
    EXPECT_EQ(area.right() - panel->geometry().right(), 40);
    EXPECT_EQ(area.bottom() - panel->geometry().bottom(), 40);
    EXPECT_LT(panel->height(), area.height() / 2) << "the floating panel takes its content's height, not the factor";
    screenshot(QStringLiteral("rounded_sheet_floating"));
    click(QStringLiteral("fourGuests"));
    // Checked fatally, because the outcome is read right after.
    ASSERT_TRUE(result->isReady());
    EXPECT_EQ(result->outcome().value, 4);
}

TEST_F(BottomSheetTest, MobileSheetTakesItsShareOfTheHeight)
{
    openOn(true, {.maxHeightFactor = 0.75});
    ASSERT_TRUE(panel);
    settle(std::chrono::milliseconds(200));
    // 0.75 x 800 = 600 for the height, which puts the top at 800 - 600 = 200.
    EXPECT_EQ(panel->geometry(), QRect(0, 200, frame->width(), 600)) << "three quarters of 800, on the bottom edge";
    screenshot(QStringLiteral("rounded_sheet_mobile"));
}

// The panel's rounded corners hold also over a content that paints its own background: what
// shows at a corner is the barrier over the page, not the content.
TEST_F(BottomSheetTest, AContentWithItsOwnBackgroundKeepsInsideTheRoundedCorners)
{
    const struct {
        const char* name;
        bool mobile;
        bool bottomRounded;
    } rows[] = {{"phone sheet: top corners", true, false}, {"floating panel: every corner", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        showPage([] { return new QWidget; });
        const auto opaque = [](const fw::RouteContext& ctx) -> QWidget* {
            QWidget* box = guestsContent(ctx);
            // With this flag Qt fills the box with its palette's window colour. The magenta set
            // below is easy to tell apart, so one pixel shows whether the content or something
            // else was drawn there.
            box->setAutoFillBackground(true);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, QColor(255, 0, 255));
            box->setPalette(palette);
            return box;
        };
        auto opened = BottomSheetUtils::openRoundedBottomSheet<int>(&navigator(), opaque,
                                                                   {.maxHeightFactor = 0.5, .radius = 16, .floating = !row.mobile});
        settle(std::chrono::milliseconds(300));
        QWidget* shown = find<QWidget>(QStringLiteral("roundedSheetPanel"));
        ASSERT_NE(shown, nullptr);
        // The whole window is grabbed, not the panel alone, because a cut corner shows what lies
        // behind it. The panel's position is therefore mapped into window coordinates.
        const QImage drawn = window()->grab().toImage();
        const QRect at = QRect(shown->mapTo(window(), QPoint(0, 0)), shown->size());
        const auto isContent = [&drawn](QPoint p) { return drawn.pixelColor(p) == QColor(255, 0, 255); };
        // With a radius of 16 the corner's arc is centred at (16, 16). The point (1, 1) is about
        // 21 away from that centre, so it lies outside the curve and must not show the content.
        EXPECT_FALSE(isContent(at.topLeft() + QPoint(1, 1)));
        EXPECT_FALSE(isContent(at.topRight() + QPoint(-1, 1)));
        EXPECT_TRUE(isContent(at.center())) << "the content shows inside";
        // The two forms differ here: the phone sheet is square at the bottom, so its content
        // reaches the corner, while the floating panel is rounded there too.
        EXPECT_EQ(isContent(at.bottomLeft() + QPoint(1, -1)), !row.bottomRounded);
        navigator().back();
        settle(std::chrono::milliseconds(300));
    }
}

TEST_F(BottomSheetTest, GuardThatRefusesKeepsTheSheetUp)
{
    // Switched on before the sheet opens, so that the slide out and back really runs over time.
    fw::setAnimationsEnabled(true);
    openOn(true);
    ASSERT_TRUE(panel);
    settle(std::chrono::milliseconds(200));
    // Taken after the opening slide has had its time; measured sooner, it could be a position on
    // the way.
    const QRect resting = panel->geometry();
    // The guard belongs to the sheet's own route and answers no, so a drag of half the panel's
    // height, long enough to dismiss, must still leave the result open.
    navigator().setBackGuard(result->id(), []() -> QCoro::Task<bool> { co_return false; });
    dragPanelDown(resting.height() / 2);
    settle(std::chrono::milliseconds(400));
    fw::setAnimationsEnabled(false);
    EXPECT_FALSE(result->isReady());
    EXPECT_EQ(panel->geometry(), resting) << "slid out, refused, slid back";
}

// The name becomes part of the test's name, and GoogleTest accepts only letters, digits and
// underscores there.
struct DismissRow {
    const char* name;
    bool mobile;
    int dragBy; // 0: a tap on the barrier instead
    bool dismissed;
};

class BottomSheetDismiss : public BottomSheetTest, public ::testing::WithParamInterface<DismissRow> {};

TEST_P(BottomSheetDismiss, BarrierOrALongDragDownEndsWithoutAValue)
{
    const DismissRow row = GetParam();
    openOn(row.mobile);
    ASSERT_TRUE(panel);
    const QRect resting = panel->geometry();
    if (row.dragBy == 0) {
        // Ten pixels from the top of the frame the panel does not reach, so the click lands on the
        // barrier in both forms.
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 10));
        settle(std::chrono::milliseconds(200));
    } else {
        dragPanelDown(row.dragBy);
    }
    // Fatal, because the outcome may be read only once the result is ready; a mismatch must not
    // get as far as the checks below.
    ASSERT_EQ(result->isReady(), row.dismissed);
    if (row.dismissed) {
        EXPECT_FALSE(result->outcome().hasValue());
        EXPECT_FALSE(result->outcome().value.has_value());
    } else {
        EXPECT_EQ(panel->geometry(), resting) << "a short drag settles back";
    }
}

// The two phone drags enclose the limit: 60 pixels settle back, 400 dismiss. The first macro
// argument is left empty on purpose of naming, so the test names carry no prefix before the
// suite's name.
INSTANTIATE_TEST_SUITE_P(, BottomSheetDismiss,
                         ::testing::Values(DismissRow{"DesktopBarrier", false, 0, true},
                                           DismissRow{"MobileBarrier", true, 0, true},
                                           DismissRow{"MobileLongDrag", true, 400, true},
                                           DismissRow{"MobileShortDrag", true, 60, false},
                                           DismissRow{"DesktopLongDrag", false, 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace bottom_sheet_test
