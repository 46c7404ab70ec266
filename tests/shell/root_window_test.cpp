/*
 * Builds real root windows and checks what they show and how they react: title, icon, opening
 * size, the notice strip, the refusal of back while offline, and the view that stands in for a
 * page that fails to build. The app lifecycle handler and the width bands are checked here too.
 * Widgets are mostly reached by object name, so those names are part of what the tests hold fixed.
 * The registry, theme, locale and error handler are shared by the whole process, so tests clear
 * them before use or put them back at the end.
 */
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/frame/connectivity_banner_view.h"
#include "app/shell/app_lifecycle_handler.h"
#include "app/shell/app_page_frame.h"
#include "app/shell/breakpoints.h"
#include "app/shell/root_window.h"
#include "app/shell/startup_errors.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "framework/translations.h"
#include "app/core/constants/translation_keys.h"
#include "support/registered.h"
#include "shell_log_capture.h"
#include "support/screenshot.h"

#include <QtCore/QThread>

#include <stdexcept>
#include <QtTest/QTest>

#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

TEST(RootWindow, OpensTitledAndCanBeCaptured)
{
    RootWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("morvessa"));
    EXPECT_GE(window.width(), 800);
    const QString path = testsupport::saveScreenshot(&window, QStringLiteral("root_window"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_GT(QFileInfo(path).size(), 0);
}

// When the system reports new preferred languages, the text lookup takes the device's locale, and
// the English table still answers.
TEST(RootWindow, FollowsTheSystemLocaleWhenItChanges)
{
    RootWindow window;
    auto& lookup = fw::Translations::instance();
    const auto before = lookup.locale();
    // A made-up locale is set first so that the change is visible; had the lookup already held the
    // system's locale, the test would pass even if the event did nothing.
    lookup.setLocale(fw::Locale{QStringLiteral("xx"), {}});
    QEvent change(QEvent::LocaleChange);
    // `sendEvent` delivers before it returns, so the lookup can be read on the next line without
    // running the event loop.
    QCoreApplication::sendEvent(&window, &change);
    ASSERT_TRUE(lookup.locale());
    // The system's name goes through the same parsing as the stored locale, so a difference in
    // spelling, such as the separator, can't fail the comparison.
    EXPECT_EQ(lookup.locale()->name(), fw::Locale::fromName(QLocale::system().name()).name());
    EXPECT_EQ(TranslationKeys::textLogin(), QStringLiteral("Log In"));
    lookup.setLocale(before);
}

// The window carries the program's icon in its seven sizes, each a picture drawn at that size
// (a missing file would leave the desktop's default icon in its place).
TEST(RootWindow, CarriesTheProgramIconInItsSevenSizes)
{
    RootWindow window;
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    // List equality includes the order, so the sizes must be reported from the smallest to the
    // largest.
    const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(icon.availableSizes(), expected);
    for (const QSize& size : expected) {
        // A pixel ratio of 1.0 makes the picture's pixels equal the asked size on scaled screens
        // too. QIcon may return a smaller picture but doesn't enlarge one, so an exact match means
        // a picture of at least that size exists.
        const QImage picture = icon.pixmap(size, 1.0).toImage();
        EXPECT_EQ(picture.size(), size) << size.width();
        // The mark's orange corner tile, not an empty picture.
        const QColor middleLeft = picture.pixelColor(size.width() / 10, size.height() / 2);
        EXPECT_GT(middleLeft.alpha(), 200) << size.width();
        EXPECT_GT(middleLeft.red(), middleLeft.blue()) << size.width();
    }
}

// The phone frame opens at the phone's size where the screen has room for it, else as much of it
// as the screen's free area holds, always whole inside that area: on a 720-pixel screen its
// bottom (the till's Proceed bar) is on the screen.
TEST(RootWindow, ThePhoneFrameFitsTheScreenItOpensOn)
{
    struct Case {
        const char* name;
        QRect available;
        QRect expected;
    };
    // Each side is the smaller of the phone's 412 by 860 and the free area, and what is left over
    // is halved. On full HD, x is (1920 - 412) / 2 = 754 and y is (1080 - 860) / 2 = 110. The
    // area's own origin is added, so the second screen gives 1920 + (1280 - 412) / 2 = 2354.
    const Case cases[] = {
        {"full HD: the whole phone, centred", QRect(0, 0, 1920, 1080), QRect(754, 110, 412, 860)},
        {"720 high: cut to the screen's height", QRect(0, 0, 1280, 720), QRect(434, 0, 412, 720)},
        {"a panel above: under it", QRect(0, 32, 1280, 688), QRect(434, 32, 412, 688)},
        {"exactly the phone's size", QRect(0, 0, 412, 860), QRect(0, 0, 412, 860)},
        {"narrower and lower than a phone", QRect(0, 0, 360, 600), QRect(0, 0, 360, 600)},
        {"a second screen to the right", QRect(1920, 0, 1280, 720), QRect(2354, 0, 412, 720)},
    };
    for (const Case& c : cases) {
        // The free area is passed in as a plain rectangle, which lets the table cover screens that
        // the test machine doesn't have.
        const QRect fit = RootWindow::phoneFrameGeometry(c.available);
        EXPECT_EQ(fit, c.expected) << c.name;
        EXPECT_TRUE(c.available.contains(fit)) << c.name;
    }
}

TEST(RootWindow, ShowsTheStartupNoticeAsPlainTextInAStripAtTheBottom)
{
    RootWindow window;
    window.show();
    // The text carries a line break and markup on purpose: with automatic format detection a label
    // could take the tags as rich text and drop them from view.
    window.setNotice(QStringLiteral("No back end is configured.\n<b>not bold</b>"));
    QLabel* notice = window.findChild<QLabel*>(QStringLiteral("startupNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice, window.notice());
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    EXPECT_TRUE(notice->isVisible());
    // Over the lower part of the window, not across the page's middle.
    const QRect inHost(notice->mapTo(&window.overlayHost(), QPoint(0, 0)), notice->size());
    // The label sits inside other widgets, so its rectangle is mapped to the overlay host first;
    // both checks then compare positions in one coordinate system.
    EXPECT_TRUE(window.overlayHost().rect().contains(inHost));
    EXPECT_GT(inHost.top(), window.overlayHost().height() / 2);
    // The strip lies over the page, so clicks must reach what is under it. Either the label or its
    // parent may carry the attribute.
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents)
                || notice->parentWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    testsupport::saveScreenshot(&window, QStringLiteral("root_window_notice"));

    // An empty text takes the strip away. No events run before the lookup below, so the label must
    // leave the window's children within this call, and `notice` must not be used after it.
    window.setNotice(QString());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("startupNotice")), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The page frame: back while offline (the busy cursor: tests/frames/busy_cursor_test.cpp)

namespace {

// The object name lets a test find the page again with `findChild`, and the filled background
// makes it paint its own area in screenshots.
QWidget* namedPage(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    return page;
}

// Runs a few rounds of events after the key so that work queued by the key press is done before
// the caller reads the route.
void pressEscapeOn(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Escape);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(RootWindowFrame, BackIsRefusedWhileOfflineAndAllowedAgainOnceTheStateLeavesIt)
{
    for (const bool dark : {false, true}) {
        // Each theme's round needs a registry without a banner controller, because the first
        // offline check below relies on there being none.
        fw::Registry::instance().clear();
        applyAppTheme(false, dark);
        RootWindow window;
        fw::Navigator& nav = window.navigator();
        // The lambda copies the pointer, not the loop variable; it points to a string literal, so
        // it stays valid whenever the navigator builds the page.
        for (const char* path : {"/orders", "/orders/detail"})
            nav.routes().add({.path = QString::fromLatin1(path),
                              .page = [path](const fw::RouteContext&) { return namedPage(QString::fromLatin1(path)); }});
        // Two routes are stacked so that back has somewhere to go. With one route, an unchanged
        // route after Escape would prove nothing about being offline.
        nav.toNamed(QStringLiteral("/orders"));
        nav.toNamed(QStringLiteral("/orders/detail"));
        window.show();

        // Without a banner controller the program counts as online.
        EXPECT_FALSE(pageFrameOffline());
        auto banner = connectivityBannerController();
        banner->bannerType.set(ConnectivityBannerType::offline);
        EXPECT_TRUE(pageFrameOffline());
        pressEscapeOn(&window.overlayHost());
        EXPECT_EQ(nav.currentRoute(), QStringLiteral("/orders/detail")) << dark;
        auto* cover = window.findChild<QWidget*>(QStringLiteral("offlineOverlay"));
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(cover->isVisible());
        testsupport::saveScreenshot(
            &window, dark ? QStringLiteral("root_frame_offline_dark") : QStringLiteral("root_frame_offline_light"));

        // The same key on the same stack now goes back, which shows that the offline state alone
        // had held it.
        banner->bannerType.set(ConnectivityBannerType::none);
        pressEscapeOn(&window.overlayHost());
        EXPECT_EQ(nav.currentRoute(), QStringLiteral("/orders")) << dark;
    }
    applyAppTheme(false, false);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle and width bands

namespace {

// Stands in for the realtime channel and writes down each call in order. `addListener` is recorded
// as "connect", the word used in the table of the test below.
class RecordingRealtime final : public RealtimeLifecycle {
public:
    QStringList calls;
    void addListener() override { calls << QStringLiteral("connect"); }
    void disconnect() override { calls << QStringLiteral("disconnect"); }
};

} // namespace

TEST(RootWindowLifecycle, ResumeAsksTheChannelToConnectAndPauseDropsIt)
{
    using fw::AppLifecycleState;
    // An empty string means the channel must not be called at all: losing focus or being hidden
    // keeps the connection, while pausing drops it.
    const struct {
        AppLifecycleState from, to;
        const char* calls;
    } rows[] = {
        {AppLifecycleState::Resumed, AppLifecycleState::Paused, "disconnect"},
        {AppLifecycleState::Paused, AppLifecycleState::Resumed, "connect"},
        {AppLifecycleState::Resumed, AppLifecycleState::Inactive, ""},
        {AppLifecycleState::Resumed, AppLifecycleState::Hidden, ""},
    };
    for (const auto& row : rows) {
        // A fresh recorder for each row, in place before the handler is built, so a call made by
        // merely building the handler would be caught too.
        testsupport::Registered<RealtimeLifecycle, RecordingRealtime> realtime;
        fw::Rx<AppLifecycleState> state{row.from};
        AppLifecycleHandler handler(state);
        state.set(row.to);
        // The calls are joined with commas, so a repeated call would read "disconnect,disconnect"
        // and fail, just as a missing one would.
        EXPECT_EQ(realtime->calls.join(u','), QString::fromLatin1(row.calls)) << int(row.to);
    }
    // Without a realtime channel registered, resume and pause do nothing.
    fw::Registry::instance().remove<RealtimeLifecycle>({}, fw::Registry::RemoveMode::Force);
    // Nothing is compared in this part; it passes when both changes go through with no channel to
    // look up.
    fw::Rx<AppLifecycleState> state{AppLifecycleState::Resumed};
    AppLifecycleHandler handler(state);
    state.set(AppLifecycleState::Paused);
    state.set(AppLifecycleState::Resumed);
}

TEST(Breakpoints, WidthsFallInTheirBandsAndTheBandsLeaveNoGaps)
{
    // The rows sit on both sides of the edges, and both ends of a band belong to it: 320 is still
    // xs1 and 321 is xs2, 600 is l3 and 601 is xst1. Above 7680 and below 0 there is no band.
    const struct {
        int width;
        const char* band; // "" none
    } rows[] = {{0, "xs1"},    {320, "xs1"},  {321, "xs2"},   {360, "xs3"},   {400, "s4"},    {600, "l3"},
                {601, "xst1"}, {1024, "lt1"}, {1250, "xsl1"}, {1280, "xsl1"}, {1281, "xsl2"}, {1920, "ll1"},
                {5121, "ul4"}, {7680, "ul4"}, {7681, ""},     {-1, ""}};
    for (const auto& row : rows)
        EXPECT_EQ(widthBandOf(row.width).value_or(QString()), QString::fromLatin1(row.band)) << row.width;

    const auto& bands = widthBands();
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().min, 0);
    // Starts at the second band because each is compared with the one before. A minimum one above
    // the previous maximum rules out gaps and overlaps together.
    for (size_t i = 1; i < bands.size(); ++i)
        EXPECT_EQ(bands[i].min, bands[i - 1].max + 1) << bands[i].name.toStdString();

    // The provider follows the window.
    QWidget window;
    BreakpointProvider provider(&window);
    window.resize(1250, 800);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(provider.width().value(), 1250);
    EXPECT_EQ(provider.band().value(), std::optional<QString>(QStringLiteral("xsl1")));
    EXPECT_TRUE(provider.landscape().value());
    // 390 lies between the table's 360 (xs3) and 400 (s4) and gives s3. The height now exceeds the
    // width, so landscape turns false as well.
    window.resize(390, 844);
    QCoreApplication::processEvents();
    EXPECT_EQ(provider.band().value(), std::optional<QString>(QStringLiteral("s3")));
    EXPECT_FALSE(provider.landscape().value());
}

TEST(RootWindowStart, APageThatThrowsWhileBuiltShowsItsErrorAndTheRestKeepsWorking)
{
    // Installing returns the handler that was there, which is put back at the end because the
    // handler serves the whole process.
    fw::UnhandledErrorHandler previous = startup_errors::install();
    for (const bool dark : {false, true}) {
        fw::Registry::instance().clear();
        applyAppTheme(false, dark);
        ShellLogCapture log;
        RootWindow window;
        window.start(
            [](fw::RouteTable& table) {
                table.add({.path = QStringLiteral("/orders"),
                           .page = [](const fw::RouteContext&) { return namedPage(QStringLiteral("ordersPage")); }});
                // The return type is spelled out because the body only throws; it would otherwise
                // be deduced as void and not fit a page builder that returns a widget.
                table.add({.path = QStringLiteral("/reports"), .page = [](const fw::RouteContext&) -> QWidget* {
                               throw std::runtime_error("<b>chart data missing</b>");
                           }});
            },
            QStringLiteral("/orders"));
        window.show();
        EXPECT_EQ(window.navigator().currentRoute(), QStringLiteral("/orders"));

        window.navigator().toNamed(QStringLiteral("/reports"));
        QCoreApplication::processEvents();
        auto* text = window.findChild<QLabel*>(QStringLiteral("buildErrorText"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        // The message is shown letter for letter. The tags in it would vanish from view if the
        // label treated it as rich text.
        EXPECT_EQ(text->text(), QStringLiteral("<b>chart data missing</b>"));
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        // The full list is compared, so the failed build must be logged once under this prefix and
        // not again when the view is repainted.
        EXPECT_EQ(ShellLogCapture::startingWith(QStringLiteral("[MORVESSA_TRACE] build error view: ")),
                  QStringList{QStringLiteral("[MORVESSA_TRACE] build error view: <b>chart data missing</b>")});
        EXPECT_GE(ShellLogCapture::indexOf(QStringLiteral("exception:         <b>chart data missing</b>")), 0);
        testsupport::saveScreenshot(&window,
                                    dark ? QStringLiteral("root_build_error_dark") : QStringLiteral("root_build_error_light"));

        // Back leaves the failed page; the page below is intact.
        EXPECT_TRUE(window.navigator().back());
        // The failed page still took a place on the stack, so one step back is enough to reach the
        // page below it.
        EXPECT_EQ(window.navigator().currentRoute(), QStringLiteral("/orders"));
        EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("ordersPage"))->isVisible());
    }
    applyAppTheme(false, false);
    fw::setUnhandledErrorHandler(std::move(previous));
}
