// The pointer and key states of the kit's clickable widgets: hovering follows the pointer's
// entering and leaving on any widget class, is heard by the widget and is refused while the widget
// takes none; a tap is one completed left press and release inside, never a release outside,
// another button, a press dropped half-way or a press while the widget takes none; Return, Enter
// and Space run a widget's key action, and other keys (or any key with no action) go on.
#include "app/custom_widgets/controls/pointer_states.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

class HoverProbe : public kit::Hoverable<QPushButton> {
public:
    using kit::Hoverable<QPushButton>::Hoverable;
    std::vector<bool> heard;

protected:
    void hoverChanged(bool on) override { heard.push_back(on); }
};

// Hovering refused while `busy`.
class BusyHoverProbe : public kit::Hoverable<QWidget> {
public:
    bool busy = false;
    using kit::Hoverable<QWidget>::dropHover;

protected:
    bool takesHover() const override { return !busy; }
};

class TapProbe : public kit::Tappable<QWidget> {
public:
    explicit TapProbe(int* taps)
    {
        setTapHandler([taps] { ++*taps; });
        resize(100, 40);
    }
    bool active = true;
    bool pressedAtPress = false;
    using kit::Tappable<QWidget>::dropPress;

protected:
    bool takesPress() const override { return active; }
    void mousePressEvent(QMouseEvent* event) override
    {
        kit::Tappable<QWidget>::mousePressEvent(event);
        pressedAtPress = pressed();
    }
};

void hoverEnter(QWidget& widget)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&widget, &event);
}

void hoverLeave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

TEST(KitHoverable, FollowsThePointerInAndOutAndTellsTheWidget)
{
    HoverProbe button(QStringLiteral("Save"));
    EXPECT_EQ(button.text(), QStringLiteral("Save")) << "the base's own constructor is reached";
    EXPECT_FALSE(button.hovered());
    hoverEnter(button);
    EXPECT_TRUE(button.hovered());
    hoverLeave(button);
    EXPECT_FALSE(button.hovered());
    hoverEnter(button);
    EXPECT_EQ(button.heard, (std::vector<bool>{true, false, true}));
}

// A list scrolled by the wheel under a still pointer: the row that moved away is no longer lit and
// the row now under the pointer is, as if the pointer had moved.
TEST(KitHoverable, AScrolledListLightsTheRowNowUnderThePointer)
{
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(200, 200);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    std::vector<HoverProbe*> rows;
    for (int i = 0; i < 20; ++i) {
        auto* row = new HoverProbe(QString::number(i), list);
        row->setFixedHeight(40);
        column->addWidget(row);
        rows.push_back(row);
    }
    area.setWidget(list);
    kit::followPointerOnScroll(&area);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

    // The pointer goes back where it was: later tests in this program read it.
    struct PointerBack {
        QPoint at = QCursor::pos();
        ~PointerBack() { QCursor::setPos(at); }
    } pointerBack;
    QCursor::setPos(rows[1]->mapToGlobal(QPoint(50, 20)));
    if (!rows[1]->rect().contains(rows[1]->mapFromGlobal(QCursor::pos())))
        GTEST_SKIP() << "this display does not move the pointer";
    hoverEnter(*rows[1]);
    ASSERT_TRUE(rows[1]->hovered());

    area.verticalScrollBar()->setValue(80); // two rows up: row 3 now stands where row 1 stood
    EXPECT_FALSE(rows[1]->hovered());
    EXPECT_TRUE(rows[3]->hovered());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i != 3) {
            EXPECT_FALSE(rows[i]->hovered()) << i;
        }
    }
}

TEST(KitHoverable, ABusyWidgetStaysUnlitAndCanForgetItsHover)
{
    BusyHoverProbe probe;
    probe.busy = true;
    hoverEnter(probe);
    EXPECT_FALSE(probe.hovered()) << "entered while busy";
    probe.busy = false;
    EXPECT_FALSE(probe.hovered()) << "no longer busy, but the pointer has not come in again";
    hoverEnter(probe);
    EXPECT_TRUE(probe.hovered());
    probe.dropHover();
    EXPECT_FALSE(probe.hovered());
}

// Counts the key actions run and the keys that went on to the base.
class KeyProbe : public kit::KeyActivated<QWidget> {
public:
    int passedOn = 0;
    using kit::KeyActivated<QWidget>::setKeyAction;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        kit::KeyActivated<QWidget>::keyPressEvent(event);
        if (!event->isAccepted())
            ++passedOn;
    }
};

TEST(KitKeyActivated, ActivationKeysRunTheActionOtherKeysGoOn)
{
    struct Case {
        Qt::Key key;
        bool withAction;
        int runs;
        int passedOn;
    };
    const Case cases[] = {
        {Qt::Key_Return, true, 1, 0}, {Qt::Key_Enter, true, 1, 0}, {Qt::Key_Space, true, 1, 0},
        {Qt::Key_A, true, 0, 1},      {Qt::Key_Tab, true, 0, 1},   {Qt::Key_Return, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << (c.withAction ? " with" : " without") << " an action");
        int runs = 0;
        KeyProbe probe;
        if (c.withAction)
            probe.setKeyAction([&runs] { ++runs; });
        QTest::keyClick(&probe, c.key);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(probe.passedOn, c.passedOn);
    }
}

TEST(KitTappable, OneTapForEachCompletedLeftPressAndReleaseInside)
{
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPoint release;
        bool active;
        bool dropHalfWay;
        int taps;
    };
    const QPoint inside(50, 20);
    const Case cases[] = {
        {"left press and release inside", Qt::LeftButton, inside, true, false, 1},
        {"released outside", Qt::LeftButton, QPoint(150, 20), true, false, 0},
        {"right button", Qt::RightButton, inside, true, false, 0},
        {"inactive widget", Qt::LeftButton, inside, false, false, 0},
        {"press dropped half-way", Qt::LeftButton, inside, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        TapProbe probe(&taps);
        probe.active = c.active;
        QTest::mousePress(&probe, c.button, {}, inside);
        EXPECT_EQ(probe.pressedAtPress, c.button == Qt::LeftButton && c.active);
        if (c.dropHalfWay)
            probe.dropPress();
        QTest::mouseRelease(&probe, c.button, {}, c.release);
        EXPECT_FALSE(probe.pressed()) << "no press outlives its release";
        EXPECT_EQ(taps, c.taps);
    }
}

TEST(KitTappable, AWidgetThatTurnsInactiveWhilePressedTapsNothing)
{
    int taps = 0;
    TapProbe probe(&taps);
    QTest::mousePress(&probe, Qt::LeftButton, {}, QPoint(10, 10));
    probe.active = false;
    QTest::mouseRelease(&probe, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 0);
    probe.active = true;
    QTest::mouseClick(&probe, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 1);
}

} // namespace
