// The preview's zoom frame, driven by the wheel, drag and double-click events a mouse sends: the
// scale stays between the fitted size and four times it, the point under the pointer stays put,
// a drag never uncovers the frame, and zooming out or a double click puts the picture back.
#include "app/custom_widgets/images/zoom_pan_frame.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace zoom_pan_frame_test {

// The kind decides which fields count: notches matter only to the wheel and the offset only to a
// drag, and the helpers below leave the unused ones at zero.
struct Gesture {
    enum Kind { wheel, drag, doubleClick } kind;
    QPoint at;
    int notches = 0;   // wheel: + zooms in, - out
    QPoint by;         // drag: how far the pointer moves with the left button held
};

Gesture wheelAt(QPoint at, int notches) { return {Gesture::wheel, at, notches, {}}; }
Gesture dragFrom(QPoint at, QPoint by) { return {Gesture::drag, at, 0, by}; }
Gesture doubleClickAt(QPoint at) { return {Gesture::doubleClick, at, 0, {}}; }

// The last argument is the set of buttons still down after the event, so a release passes none.
// Delivery is immediate and does not take ownership, which is why the event can live on the stack.
void sendMouseTo(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A fatal assertion only leaves this function, so callers wrap the call to stop their own test as
// well.
void perform(ZoomPanFrame* frame, const Gesture& g)
{
    // What the pointer is over: the frame itself, the picture inside takes no mouse events.
    ASSERT_EQ(frame->childAt(g.at), nullptr) << "the picture must not swallow the gesture";
    switch (g.kind) {
    // Qt reports 120 units for one wheel notch. All notches go into a single event, so 20 notches
    // arrive as one delta of 2400 and the frame must handle several steps at once.
    case Gesture::wheel: {
        QWheelEvent event(QPointF(g.at), frame->mapToGlobal(QPointF(g.at)), QPoint(), QPoint(0, 120 * g.notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(frame, &event);
        break;
    }
    case Gesture::drag:
        sendMouseTo(frame, QEvent::MouseButtonPress, g.at, Qt::LeftButton);
        // The move arrives in two parts, halfway and then the full way. The picture must end up
        // moved by the whole distance once, not by the sum of both offsets from the press.
        sendMouseTo(frame, QEvent::MouseMove, g.at + g.by / 2, Qt::LeftButton);
        sendMouseTo(frame, QEvent::MouseMove, g.at + g.by, Qt::LeftButton);
        sendMouseTo(frame, QEvent::MouseButtonRelease, g.at + g.by, Qt::NoButton);
        break;
    // Qt delivers a double click as press, release, double-click, release, so the frame also sees
    // an ordinary click first, which must not disturb the reset.
    case Gesture::doubleClick:
        sendMouseTo(frame, QEvent::MouseButtonPress, g.at, Qt::LeftButton);
        sendMouseTo(frame, QEvent::MouseButtonRelease, g.at, Qt::NoButton);
        sendMouseTo(frame, QEvent::MouseButtonDblClick, g.at, Qt::LeftButton);
        sendMouseTo(frame, QEvent::MouseButtonRelease, g.at, Qt::NoButton);
        break;
    }
}

struct Case {
    const char* what;
    std::vector<Gesture> gestures;
    double scale;
    QRect content; // where the picture lies in the 400 × 320 frame
};

TEST(ZoomPanFrame, WheelDragAndDoubleClickKeepThePictureInBounds)
{
    const QPoint centre(200, 160);
    // A notch scales by 1.25 about the pointer: at the centre the left edge goes to 200 - 200 ×
    // 1.25 = -50 and the top to 160 - 160 × 1.25 = -40. At that scale the picture is 500 by 400,
    // so its position can only range from -100 to 0 across and from -80 to 0 down, which gives the
    // stops of the long drags.
    const std::vector<Case> cases = {
        {"as opened: fitted", {}, 1.0, {0, 0, 400, 320}},
        {"one notch in about the centre", {wheelAt(centre, 1)}, 1.25, {-50, -40, 500, 400}},
        {"one notch in about the top-left corner", {wheelAt({0, 0}, 1)}, 1.25, {0, 0, 500, 400}},
        {"one notch in about the bottom-right corner", {wheelAt({400, 320}, 1)}, 1.25, {-100, -80, 500, 400}},
        {"twenty notches in stop at four times", {wheelAt(centre, 20)}, 4.0, {-600, -480, 1600, 1280}},
        {"out from the fitted size stays fitted", {wheelAt(centre, -3)}, 1.0, {0, 0, 400, 320}},
        {"in two, out two: back as opened", {wheelAt({80, 40}, 2), wheelAt({300, 250}, -2)}, 1.0, {0, 0, 400, 320}},
        {"in two, out five: back as opened", {wheelAt(centre, 2), wheelAt(centre, -5)}, 1.0, {0, 0, 400, 320}},
        {"a drag at the fitted size moves nothing", {dragFrom(centre, {-90, 60})}, 1.0, {0, 0, 400, 320}},
        {"a drag moves the enlarged picture with the pointer",
         {wheelAt({0, 0}, 1), dragFrom(centre, {-60, -30})}, 1.25, {-60, -30, 500, 400}},
        {"a drag stops at the picture's right and bottom edges",
         {wheelAt({0, 0}, 1), dragFrom(centre, {-900, -900})}, 1.25, {-100, -80, 500, 400}},
        {"a drag stops at the picture's left and top edges",
         {wheelAt({400, 320}, 1), dragFrom(centre, {900, 900})}, 1.25, {0, 0, 500, 400}},
        {"a double click puts the enlarged, moved picture back",
         {wheelAt(centre, 4), dragFrom(centre, {50, 20}), doubleClickAt({30, 30})}, 1.0, {0, 0, 400, 320}},
        {"zooming again after a reset starts from the fitted size",
         {wheelAt(centre, 6), doubleClickAt(centre), wheelAt(centre, 1)}, 1.25, {-50, -40, 500, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* picture = new QWidget;
        // A new frame for every case, so no scale or position carries over.
        ZoomPanFrame frame(picture);
        // The rectangles in the table hold for this size only.
        frame.resize(400, 320);
        frame.show();
        for (const Gesture& g : c.gestures)
            ASSERT_NO_FATAL_FAILURE(perform(&frame, g));
        EXPECT_DOUBLE_EQ(frame.scale(), c.scale);
        EXPECT_EQ(picture->geometry(), c.content);
        EXPECT_TRUE(picture->geometry().contains(frame.rect())) << "the picture always covers the frame";
    }
}

TEST(ZoomPanFrame, ThePointUnderThePointerStaysUnderIt)
{
    // Four notches give a starting scale of about 2.44. Three more would pass 4, so the second row
    // also tests the point while the scale is being capped. None of these points pushes the
    // picture against its bounds, where it would have to shift.
    const struct {
        const char* what;
        QPoint at;
        int notches;
    } rows[] = {{"in, off centre", {120, 90}, 1}, {"further in, near an edge", {390, 20}, 3}, {"in then partly out", {250, 300}, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto* picture = new QWidget;
        ZoomPanFrame frame(picture);
        frame.resize(400, 320);
        frame.show();
        // Start enlarged so that zooming out has room to move.
        ASSERT_NO_FATAL_FAILURE(perform(&frame, wheelAt({200, 160}, 4)));
        // Converts the pointer position into a point of the unscaled picture: distance from the
        // picture's corner, divided by the scale.
        const QPointF before = (QPointF(row.at) - QPointF(picture->pos())) / frame.scale();
        ASSERT_NO_FATAL_FAILURE(perform(&frame, wheelAt(row.at, row.notches)));
        const QPointF after = (QPointF(row.at) - QPointF(picture->pos())) / frame.scale();
        // The picture sits on whole pixels, so the point may drift by a fraction; one unit is
        // allowed.
        EXPECT_NEAR(after.x(), before.x(), 1.0);
        EXPECT_NEAR(after.y(), before.y(), 1.0);
    }
}

} // namespace zoom_pan_frame_test
