// The owner's header switches: each shows the saved flag with the hint for that state, a tap
// asks for the other value once, and a tap that would ask for the flag it was built with (its
// shown value moved meanwhile) asks nothing.
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/theme/app_colors.h"
#include "support/virtual_clock.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

namespace {

struct FlagCase {
    const char* what;
    bool on;
    bool shownMovesFirst; // the shown value is set to the other state before the tap
    const char* hint;
    std::vector<bool> asked;
};

TEST(DashboardFlagSwitch, ShowsItsFlagsHintAndAsksOnlyForTheOtherValue)
{
    const FlagCase cases[] = {
        {"on: the tap asks to turn it off", true, false, "when on", {false}},
        {"off: the tap asks to turn it on", false, false, "when off", {true}},
        {"on, shown off meanwhile: the tap back to on asks nothing", true, true, "when on", {}},
        {"off, shown on meanwhile: the tap back to off asks nothing", false, true, "when off", {}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> asked;
        std::unique_ptr<dashboard_ui::LabeledSwitch> flag(
            dashboard_ui::flagSwitch(QStringLiteral("Store open"), c.on, QStringLiteral("when on"), QStringLiteral("when off"),
                                     QStringLiteral("storeSwitch"), [&asked](bool wanted) { asked.push_back(wanted); }));
        EXPECT_EQ(flag->objectName(), QStringLiteral("storeSwitch"));
        EXPECT_EQ(flag->value(), c.on);
        EXPECT_EQ(flag->toolTip(), QString::fromLatin1(c.hint));
        if (c.shownMovesFirst)
            flag->setValue(!c.on);
        QTest::mouseClick(flag.get(), Qt::LeftButton, {}, flag->switchArea().center().toPoint());
        EXPECT_EQ(asked, c.asked);
        // It never moves by itself: the saved flag moves it.
        EXPECT_EQ(flag->value(), c.shownMovesFirst ? !c.on : c.on);
    }
}

// Only the drawn switch takes the tap: its label and the slot's rim round the smaller drawing do
// nothing, as the pointer's hand shows.
TEST(DashboardFlagSwitch, OnlyAPressOnTheSwitchItselfAsksForTheOtherValue)
{
    std::vector<bool> asked;
    QWidget window;
    auto* flag = dashboard_ui::flagSwitch(QStringLiteral("Store open"), true, QStringLiteral("on"), QStringLiteral("off"),
                                          QStringLiteral("s"), [&asked](bool wanted) { asked.push_back(wanted); });
    flag->setParent(&window);
    window.show();
    const int mid = flag->height() / 2;
    struct Press {
        const char* what;
        QPoint at;
        bool asks;
    };
    const Press presses[] = {
        {"the middle of the switch", QPoint(20, mid), true},
        {"its knob's end", QPoint(33, mid), true},
        {"the slot's rim left of the smaller drawing", QPoint(1, mid), false},
        {"the slot's rim above it", QPoint(20, mid - 10), false},
        {"the label", QPoint(44 + QFontMetrics(flag->font()).horizontalAdvance(QStringLiteral("Store")) / 2, mid), false},
        {"the end of the label", QPoint(flag->width() - 3, mid), false},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.what);
        asked.clear();
        QTest::mouseClick(flag, Qt::LeftButton, {}, press.at);
        EXPECT_EQ(asked, press.asks ? std::vector<bool>{false} : std::vector<bool>{});
        QTest::mouseMove(flag, press.at);
        EXPECT_EQ(flag->cursor().shape(), press.asks ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

// The columns and rows where the switch's track (the primary colour when on) shows, and the first
// column where dark label ink starts right of it.
struct Drawn {
    QRect track;
    int labelStart = -1;
};

Drawn drawnParts(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    const QColor primary = AppColors::primary();
    Drawn drawn;
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), primary))
                drawn.track |= QRect(x, y, 1, 1);
        }
    }
    for (int x = drawn.track.right() + 1; x < image.width() && drawn.labelStart < 0; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                drawn.labelStart = x;
                break;
            }
        }
    }
    return drawn;
}

TEST(DashboardFlagSwitch, IsDrawnSmallerThanTheAppsSwitchWithItsLabelJustAfterItsSlot)
{
    std::unique_ptr<dashboard_ui::LabeledSwitch> flag(dashboard_ui::flagSwitch(
        QStringLiteral("Store open"), true, QStringLiteral("on"), QStringLiteral("off"), QStringLiteral("s"), [](bool) {}));
    const Drawn drawn = drawnParts(flag.get());
    ASSERT_FALSE(drawn.track.isEmpty());
    // The app's switch is 40 x 22; this one shows 78 % of it (31.2 x 17.2), centred in the same slot.
    EXPECT_NEAR(drawn.track.width(), 31.2, 1.5); // antialiased ends lose a pixel or so
    EXPECT_NEAR(drawn.track.height(), 17.2, 1.5);
    EXPECT_NEAR(drawn.track.center().x(), 20.0, 1.0);
    EXPECT_NEAR(drawn.track.center().y(), flag->height() / 2.0, 1.0);
    // The label starts 2 after the slot (a glyph's side bearing may add a pixel), not after the
    // smaller drawing and not 6 after it as before.
    EXPECT_GE(drawn.labelStart, 42);
    EXPECT_LE(drawn.labelStart, 44);
    EXPECT_GE(flag->width(), 42 + QFontMetrics(flag->font()).horizontalAdvance(QStringLiteral("Store open")));
}

TEST(DashboardFlagSwitch, ItsHintOpensAfterThePointerRestsOnItFor350Ms)
{
    auto clock = std::make_shared<fw::VirtualClock>(QDateTime(QDate(2027, 1, 4), QTime(9, 0), Qt::UTC));
    fw::Clock::install(clock);
    QWidget window;
    window.resize(300, 60);
    auto* flag = dashboard_ui::flagSwitch(QStringLiteral("Copy orders"), false, QStringLiteral("copied"),
                                          QStringLiteral("Charts use live order stream."), QStringLiteral("s"), [](bool) {});
    flag->setParent(&window);
    flag->move(10, 10);
    window.show();
    QApplication::processEvents();
    const QPointF inside(5, 5);
    auto enter = [&] {
        QEnterEvent event(inside, flag->mapTo(&window, inside), flag->mapToGlobal(inside));
        QApplication::sendEvent(flag, &event);
    };
    auto leave = [&] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(flag, &event);
    };
    auto advance = [&](int ms) {
        clock->advance(std::chrono::milliseconds(ms));
        QApplication::processEvents();
    };
    ASSERT_FALSE(QToolTip::isVisible());

    // The pointer leaves before the delay is up: no hint opens later.
    enter();
    advance(200);
    leave();
    advance(400);
    EXPECT_FALSE(QToolTip::isVisible());

    // The platform's own tooltip request does not open it early.
    enter();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), flag->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(flag, &help);
    EXPECT_FALSE(QToolTip::isVisible());
    advance(349);
    EXPECT_FALSE(QToolTip::isVisible());
    advance(1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Charts use live order stream."));
    leave();
    fw::Clock::install(nullptr);
}

} // namespace
