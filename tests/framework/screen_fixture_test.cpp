/*
 * Tests the screen fixture itself: the window, clock, navigator and backend it sets up, its
 * helpers for finding, typing, clicking and taking screenshots, and its return of global state.
 * The first two tests run inside the fixture. The last one builds a ScreenFixture in an inner
 * scope, because it has to compare the application's state before and after the fixture's
 * lifetime.
 */
#include "app/theme/app_theme.h"
#include "framework/feedback.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtCore/QFileInfo>
#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class ScreenFixtureTest : public testsupport::ScreenTest {};

TEST_F(ScreenFixtureTest, SetsUpTheProgramsWindow)
{
    EXPECT_EQ(window()->size(), QSize(1280, 800));
    // At a ratio of 1.0 logical and device pixels agree, which is why the screenshot below can be
    // expected to be 1280 by 800 as well.
    EXPECT_EQ(window()->devicePixelRatioF(), 1.0);
    EXPECT_TRUE(window()->isActiveWindow());
    EXPECT_EQ(QFontInfo(window()->font()).family(), QStringLiteral("Inter"));
    // Addresses are compared because code under test reaches the clock and the navigator through
    // these global accessors.
    EXPECT_EQ(&fw::Clock::instance(), &clock());
    EXPECT_EQ(fw::Navigator::root(), &navigator());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), appTheme().pageBackground);
    EXPECT_TRUE(backend().baseUrl().startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_GT(backend().port(), 0);

    // Toasts raised by services land in the fixture's host, and go on virtual time.
    fw::toastError(QStringLiteral("Could not save")); // up for two seconds
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
    // 1999 ms and then 1 ms add up to exactly 2000, so the toast must last until the limit and be
    // gone on reaching it.
    settle(std::chrono::milliseconds(1999));
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
    settle(std::chrono::milliseconds(1));
    EXPECT_FALSE(fw::OverlayHostProbe::toastVisible(host()));
}

TEST_F(ScreenFixtureTest, FindsClicksAndTypesLikeAUser)
{
    QWidget* page = showPage([] {
        auto* w = new QWidget;
        auto* layout = new QVBoxLayout(w);
        auto* edit = new QLineEdit(w);
        edit->setObjectName(QStringLiteral("note"));
        auto* button = new QPushButton(QStringLiteral("Copy"), w);
        button->setObjectName(QStringLiteral("copy"));
        auto* shown = new QLabel(w);
        shown->setObjectName(QStringLiteral("shown"));
        for (QWidget* child : {static_cast<QWidget*>(edit), static_cast<QWidget*>(button), static_cast<QWidget*>(shown)})
            layout->addWidget(child);
        // The label is filled only by the click, so its text proves both that the typing reached
        // the edit and that the button was pressed.
        QObject::connect(button, &QPushButton::clicked, shown, [edit, shown] { shown->setText(edit->text()); });
        return w;
    });
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    type(QStringLiteral("note"), QStringLiteral("table 4"));
    click(QStringLiteral("copy"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("shown"))->text(), QStringLiteral("table 4"));

    // A second page hides the first: its widget of the same name answers.
    showPage([] {
        auto* label = new QLabel(QStringLiteral("second"));
        label->setObjectName(QStringLiteral("shown"));
        return label;
    });
    // Both pages hold a label named "shown", so a lookup that included the hidden page could
    // return "table 4".
    EXPECT_EQ(find<QLabel>(QStringLiteral("shown"))->text(), QStringLiteral("second"));

    const QString path = screenshot(QStringLiteral("screen_fixture_second_page"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QImage(path).size(), QSize(1280, 800));
}

TEST(ScreenFixtureLifetime, PutsBackWhatItReplaced)
{
    const QPalette original = QApplication::palette();
    QPalette before = original;
    // A marker colour that the fixture's theme is expected to replace, so its return afterwards
    // shows that the palette was put back. The real palette stays in original for the end of the
    // test.
    before.setColor(QPalette::Window, QColor(1, 2, 3));
    QApplication::setPalette(before);
    fw::Navigator* rootBefore = fw::Navigator::root();
    const ThemeMode modeBefore = ThemeState::instance().mode().value();
    // Dark differs from the light theme the fixture uses, so both the switch and the return are
    // visible.
    ThemeState::instance().setMode(ThemeMode::Dark);
    {
        testsupport::ScreenFixture screen;
        EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(1, 2, 3));
        EXPECT_EQ(&fw::Clock::instance(), &screen.clock());
        EXPECT_FALSE(ThemeState::instance().isDark().value()) << "view tests look at the light theme";
    }
    EXPECT_EQ(ThemeState::instance().mode().value(), ThemeMode::Dark);
    // The theme mode is shared by the whole process, so later tests need the value from before
    // this one.
    ThemeState::instance().setMode(modeBefore);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(1, 2, 3));
    EXPECT_EQ(fw::Navigator::root(), rootBefore);
    // The system clock is back: its "now" is today's, not the virtual start.
    EXPECT_LT(std::abs(fw::Clock::instance().now().secsTo(QDateTime::currentDateTimeUtc())), 5);
    fw::toastError(QStringLiteral("nobody listens")); // the sink went with the host: no crash
    QApplication::setPalette(original);
}

} // namespace
