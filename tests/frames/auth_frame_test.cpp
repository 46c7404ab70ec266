// The sign-in frame's own pieces: the palette in both modes, the side rails by window width and
// their entrances, the pulsing glow on the virtual clock, and the order of the frame's layers.
#include "app/modules/login_flow/shared/widgets/auth_frame_inputs.h"
#include "app/shell/theme_applier.h"
#include "app/theme/custom_font_style.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/layout/auth_ambient_background.h"
#include "app/custom_widgets/layout/auth_screen_theme.h"
#include "app/custom_widgets/layout/auth_side_rails.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/animation.h"
#include "framework/clock.h"
#include "l10n/english.h"
#include "support/screenshot.h"
#include "support/virtual_clock.h"
#include "support/widget_probes.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Runs the event loop several times, because handling one event can post the next: a resize leads
// to a layout pass, and that to a repaint.
void authFrameSettle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Writes the setting first and then applies the theme with the same value, so that the stored mode
// and the applied one agree when widgets react.
void authFrameDarkMode(bool dark)
{
    AppSettings::isDarkMode().set(dark);
    applyAppTheme(false, dark);
}

// Light mode and animations off again after a test, whatever it changed.
class AuthFrameReset {
public:
    // The tests declare this guard before their virtual clock and widgets. Locals are destroyed in
    // reverse order, so the switch back to light mode comes after those are gone.
    AuthFrameReset() { l10n::installTranslations(); }
    ~AuthFrameReset()
    {
        fw::setAnimationsEnabled(false);
        authFrameDarkMode(false);
    }
};

// The hex values carry no alpha byte. QColor::fromRgb ignores that byte and makes the colour
// opaque, and the opacity is then set separately.
QColor authFrameRgba(QRgb rgb, qreal opacity)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlphaF(opacity);
    return c;
}

// The colour is taken by value, so a shared one such as primary can be reused across the rows
// below without changing.
QColor authFrameOf(QColor c, qreal opacity)
{
    c.setAlphaF(opacity);
    return c;
}

// Colours compared on their 8-bit channels, as they are painted.
void expectSameColour(const QColor& actual, const QColor& expected, const std::string& what)
{
    // QColor's own comparison also looks at the colour spec and the 16-bit channels, where two
    // colours that paint alike may differ; rgba() reduces both sides to 8 bits per channel.
    EXPECT_EQ(actual.rgba(), expected.rgba())
        << what << ": " << actual.name(QColor::HexArgb).toStdString() << " vs " << expected.name(QColor::HexArgb).toStdString();
}

} // namespace

TEST(AuthFrame, ThePaletteGivesEachGetterItsColourInBothModes)
{
    const QColor black(Qt::black), white(Qt::white);
    const QColor primary = AppColors::primary();
    const struct {
        const char* getter;
        // A std::function accepts both a pointer to a member function and a lambda, which lets the
        // button shadow, a struct with a colour inside, share the table with the plain colour
        // getters.
        std::function<QColor(const AuthScreenTheme&)> read;
        QColor dark, light;
    } rows[] = {
        {"taglineColor", &AuthScreenTheme::taglineColor, authFrameOf(white, 0.65), authFrameOf(white, 0.72)},
        {"cardBackground", &AuthScreenTheme::cardBackground, authFrameRgba(0x0F172A, 0.68), authFrameOf(white, 0.96)},
        {"cardBorder", &AuthScreenTheme::cardBorder, authFrameOf(white, 0.14), authFrameOf(white, 0.42)},
        {"eyebrowText", &AuthScreenTheme::eyebrowText, AppColors::primaryLite(), AppColors::primaryDark()},
        {"eyebrowBorder", &AuthScreenTheme::eyebrowBorder, authFrameOf(primary, 0.28), authFrameOf(primary, 0.22)},
        {"eyebrowBackground", &AuthScreenTheme::eyebrowBackground, authFrameOf(primary, 0.14), authFrameOf(primary, 0.10)},
        {"inputBackground", &AuthScreenTheme::inputBackground, authFrameRgba(0x020617, 0.65), authFrameRgba(0xF8FAFC, 1)},
        {"inputFocusBorder", &AuthScreenTheme::inputFocusBorder, authFrameOf(primary, 0.55), authFrameOf(primary, 0.55)},
        {"socialButtonBg", &AuthScreenTheme::socialButtonBg, authFrameRgba(0x0F172A, 0.72), authFrameRgba(0xF8FAFC, 1)},
        {"floatingControlBg", &AuthScreenTheme::floatingControlBg, authFrameOf(black, 0.42), authFrameOf(black, 0.28)},
        {"floatingControlText", &AuthScreenTheme::floatingControlText, authFrameOf(white, 0.92), authFrameOf(white, 0.92)},
        {"menuBackground", &AuthScreenTheme::menuBackground, authFrameRgba(0x1E293B, 0.98), authFrameOf(white, 0.98)},
        {"sideRailTitleColor", &AuthScreenTheme::sideRailTitleColor, authFrameOf(white, 0.94), authFrameOf(white, 0.96)},
        {"sideRailBodyColor", &AuthScreenTheme::sideRailBodyColor, authFrameOf(white, 0.58), authFrameOf(white, 0.72)},
        {"sideRailIconBorder", &AuthScreenTheme::sideRailIconBorder, authFrameOf(white, 0.10), authFrameOf(white, 0.16)},
        {"sideRailIconBg", &AuthScreenTheme::sideRailIconBg, authFrameOf(black, 0.34), authFrameOf(black, 0.26)},
        {"primaryButtonShadow", [](const AuthScreenTheme& t) { return t.primaryButtonShadow().color; },
         authFrameOf(primary, 0.42), authFrameOf(primary, 0.35)},
    };
    const AuthScreenTheme dark{true}, light{false};
    // Both themes are built directly from their flag, so these rows do not depend on the
    // application's current dark-mode setting.
    for (const auto& row : rows) {
        expectSameColour(row.read(dark), row.dark, std::string(row.getter) + " dark");
        expectSameColour(row.read(light), row.light, std::string(row.getter) + " light");
    }

    // The gradient's three stops and the two card shadows, with their geometry.
    const qreal overlay[2][3] = {{0.64, 0.48, 0.72}, {0.86, 0.68, 0.90}};
    // The bool indexes the overlay table: false picks row 0, the light opacities, and true picks
    // row 1, the dark ones. The first stop is therefore 0.64 in light mode and 0.86 in dark mode.
    for (const bool isDark : {false, true}) {
        const AuthScreenTheme theme{isDark};
        const auto stops = theme.overlayGradient();
        for (int i = 0; i < 3; ++i)
            expectSameColour(stops[i], authFrameOf(black, overlay[isDark][i]), "overlayGradient " + std::to_string(i));
        const auto accent = theme.cardTopAccent();
        expectSameColour(accent[0], primary, "cardTopAccent start");
        expectSameColour(accent[1], AppColors::primaryDark(), "cardTopAccent end");
        // The button shadow has the same offset, blur and spread in both modes; its colour differs
        // by mode and is checked in the table above.
        const AuthShadow button = theme.primaryButtonShadow();
        EXPECT_EQ(button.offset, QPointF(0, 10));
        EXPECT_EQ(button.blur, 24);
        EXPECT_EQ(button.spread, -4);
    }
    const auto darkShadow = dark.cardShadow(), lightShadow = light.cardShadow();
    // The size is asserted before indexing, since reading a missing element would be undefined
    // behaviour instead of a test failure.
    ASSERT_EQ(darkShadow.size(), 2u);
    ASSERT_EQ(lightShadow.size(), 2u);
    expectSameColour(darkShadow[0].color, authFrameOf(black, 0.50), "dark card shadow");
    EXPECT_EQ(darkShadow[0].offset, QPointF(0, 32));
    EXPECT_EQ(darkShadow[0].blur, 64);
    EXPECT_EQ(darkShadow[0].spread, -16);
    expectSameColour(darkShadow[1].color, authFrameOf(primary, 0.10), "dark card glow");
    EXPECT_EQ(darkShadow[1].offset, QPointF(0, 12));
    EXPECT_EQ(darkShadow[1].blur, 48);
    expectSameColour(lightShadow[0].color, authFrameOf(black, 0.18), "light card shadow");
    EXPECT_EQ(lightShadow[0].offset, QPointF(0, 28));
    EXPECT_EQ(lightShadow[0].blur, 56);
    EXPECT_EQ(lightShadow[0].spread, -12);
    expectSameColour(lightShadow[1].color, authFrameOf(primary, 0.12), "light card glow");
    EXPECT_EQ(lightShadow[1].offset, QPointF(0, 14));
    EXPECT_EQ(lightShadow[1].blur, 40);

    // The pages' palette follows the dark-mode setting.
    AuthFrameReset reset;
    // Dark comes first and light second, so the setting changes at least once within the loop and
    // a palette fixed at the first call would fail.
    for (const bool isDark : {true, false}) {
        authFrameDarkMode(isDark);
        EXPECT_EQ(authScreenTheme().isDark, isDark);
    }
}

TEST(AuthFrame, TheRailsShowOnlyFromTheThresholdWidthWithAClampedWidth)
{
    // customSizeScaler is 1 in the tests, so units and raw pixels agree here.
    ASSERT_EQ(customSizeScaler(48), 48);
    // No value means no rails. 1079.9 must not round up to the threshold, and NaN must count as
    // too narrow although every ordered comparison with it is false. At 1156 the formula gives
    // (1156 - 460) / 2 - 48 = 300; at 1200 it would give 322, which the upper bound cuts to 300.
    const struct {
        qreal frameWidth;
        std::optional<qreal> railWidth;
    } rows[] = {
        {0, std::nullopt}, {1079, std::nullopt}, {1079.9, std::nullopt}, {std::numeric_limits<qreal>::quiet_NaN(), std::nullopt},
        {1080, 262}, // (1080 - 460) / 2 - 48
        {1156, 300}, // the formula reaches the upper bound
        {1200, 300},       {3840, 300},
    };
    for (const auto& row : rows)
        EXPECT_EQ(authSideRailWidth(row.frameWidth), row.railWidth) << row.frameWidth;

    // Placed in a real overlay: 36 from each edge, centred in the band above the bottom 52.
    AuthSideRailsOverlay overlay(AuthScreenTheme{true});
    overlay.show();
    // One overlay goes through all the widths in turn, so the rails have to appear on the way up
    // and hide again at the final 900. At 1100 the rail is (1100 - 460) / 2 - 48 = 272 wide.
    for (const int width : {1079, 1080, 1100, 2560, 900}) {
        overlay.resize(width, 900);
        authFrameSettle();
        const std::optional<qreal> railWidth = authSideRailWidth(width);
        EXPECT_EQ(overlay.left()->isVisible(), railWidth.has_value()) << width;
        EXPECT_EQ(overlay.right()->isVisible(), railWidth.has_value()) << width;
        // Below the threshold the rails are hidden, so there is no placement to check.
        if (!railWidth)
            continue;
        // The two rails are different classes; the casts give the list one element type, their
        // common base.
        for (AuthSideRailBase* rail :
             {static_cast<AuthSideRailBase*>(overlay.left()), static_cast<AuthSideRailBase*>(overlay.right())}) {
            EXPECT_EQ(testsupport::railRect(*rail).width(), int(*railWidth)) << width;
            // Widget geometry is in whole pixels, so centring may be off by up to one; the
            // expected centre is (900 - 52) / 2 = 424.
            EXPECT_NEAR(testsupport::railRect(*rail).center().y(), (900 - 52) / 2.0, 1) << width;
            EXPECT_LE(testsupport::railRect(*rail).bottom(), 900 - 52) << width;
        }
        EXPECT_EQ(testsupport::railRect(*overlay.left()).x(), 36) << width;
        // QRect::right() is the last pixel inside the rectangle, x + width - 1, hence the + 1. At
        // 1080 the rail's last pixel is 1043, and 1080 - 1044 + 0 leaves the 36.
        EXPECT_EQ(width - (testsupport::railRect(*overlay.right()).right() + 1), 36) << width;
    }
}

TEST(AuthFrame, RailRowsCarryTheirTextsDelaysAndTheLastStepEndsFlush)
{
    const AuthScreenTheme theme{false};
    AuthSideRailLeft left(theme);
    AuthSideRailRight right(theme);
    const auto items = left.items();
    ASSERT_EQ(items.size(), 3u);
    const struct {
        const char* title;
        const char* body;
        int delayMs;
    } features[] = {{"POS & billing", "Fast checkout, table orders, and digital receipts.", 120},
                    {"Live order flow", "Track every order from kitchen to customer.", 210},
                    {"Smart inventory", "Stock and ingredients updated in real time.", 300}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].title, QString::fromUtf8(features[i].title));
        EXPECT_EQ(items[i].body, QString::fromUtf8(features[i].body));
        // The delays stagger the rows: 90 ms apart in this rail, and 100 ms apart in the other,
        // whose first step starts after this rail's last item.
        EXPECT_EQ(items[i].delay.count(), features[i].delayMs);
    }
    const auto steps = right.steps();
    ASSERT_EQ(steps.size(), 3u);
    const struct {
        const char* text;
        int delayMs;
    } expected[] = {{"Orders captured instantly at the counter or online.", 320},
                    {"Kitchen and floor teams stay perfectly in sync.", 420},
                    {"Inventory and sales reports update on their own.", 520}};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].text, QString::fromUtf8(expected[i].text));
        // Step numbers count from 1 as the user sees them, while the index counts from 0.
        EXPECT_EQ(steps[i].number, int(i) + 1);
        EXPECT_EQ(steps[i].delay.count(), expected[i].delayMs);
        EXPECT_EQ(steps[i].isLast, i + 1 == steps.size());
    }
    // The same step as the last one loses the 22 below its text.
    AuthSideRailFlowStep middle = steps.back();
    // The copy keeps the text and number of the last step and changes just this flag, so the
    // wrapped text height cancels out in the subtraction and the gap alone remains.
    middle.isLast = false;
    EXPECT_DOUBLE_EQ(middle.heightForWidth(280) - steps.back().heightForWidth(280), 22.0);
    // A narrower rail wraps the texts onto more lines, so the rails grow taller.
    EXPECT_GT(left.railHeightForWidth(220), left.railHeightForWidth(300));
    EXPECT_GT(right.railHeightForWidth(220), right.railHeightForWidth(300));
}

TEST(AuthFrame, EntrancesRunOnTheClockAndReplayWhenTheRailsComeBackIntoView)
{
    AuthFrameReset reset;
    // Installed before the overlay exists, so the moment the rails are shown is already taken from
    // this clock. Time then stands still except where the test advances it, which makes exact
    // opacities possible.
    fw::ScopedVirtualClock clock;
    fw::setAnimationsEnabled(true);

    // Fade linear, slide easing out: at half time the slide has covered 7/8 of its travel.
    const struct {
        // A slide of 1 is the full distance still to go and 0 is in place. At 395 ms, (395 - 120)
        // / 550 = 0.5 of the run has passed: opacity is 0.5 and the slide left is 0.5 cubed,
        // 0.125. Before the delay the start values hold, and after 670 ms the end values do.
        int sinceMs, delayMs, durationMs;
        qreal opacity, slide;
    } rows[] = {
        {0, 120, 550, 0, 1}, {120, 120, 550, 0, 1}, {395, 120, 550, 0.5, 0.125}, {670, 120, 550, 1, 0}, {5000, 120, 550, 1, 0}};
    for (const auto& row : rows) {
        const AuthEntranceFrame frame =
            authEntranceFrame(fw::Millis(row.sinceMs), fw::Millis(row.delayMs), fw::Millis(row.durationMs));
        EXPECT_NEAR(frame.opacity, row.opacity, 1e-9) << row.sinceMs;
        EXPECT_NEAR(frame.slide, row.slide, 1e-9) << row.sinceMs;
    }

    // On a dark host, so that a screenshot part way shows the rails as they enter.
    QWidget host;
    host.setStyleSheet(QStringLiteral("background: #0F172A;"));
    // The host owns the overlay through the parent link and deletes it when it goes out of scope,
    // so there is no delete here.
    auto& overlay = *new AuthSideRailsOverlay(AuthScreenTheme{false}, &host);
    // The host has no layout, so the overlay does not follow its size by itself; both are resized
    // together.
    auto resizeBoth = [&](int width) {
        host.resize(width, 820);
        overlay.resize(width, 820);
        authFrameSettle();
    };
    resizeBoth(1280);
    host.show();
    authFrameSettle();
    ASSERT_TRUE(overlay.right()->isVisible());
    // The clock has not moved since the rails were shown, so the entrance is still at its very
    // start even though real time has passed.
    EXPECT_EQ(overlay.right()->columnEntrance().opacity, 0);
    clock->advance(fw::Millis(375)); // 100 delay + half of 550
    EXPECT_NEAR(overlay.right()->columnEntrance().opacity, 0.5, 1e-9);
    testsupport::saveScreenshot(&host, QStringLiteral("auth_frame_rails_entering"));
    clock->advance(fw::Millis(2000));
    EXPECT_EQ(overlay.right()->columnEntrance().opacity, 1);

    // A repaint in the other palette does not replay it.
    overlay.setTheme(AuthScreenTheme{true});
    // The clock stands still here, so a replay would show as an opacity of 0 in the next check.
    authFrameSettle();
    EXPECT_EQ(overlay.right()->columnEntrance().opacity, 1);
    EXPECT_TRUE(overlay.right()->theme().isDark);

    // Narrower than the threshold, then wide again: the rails enter anew.
    resizeBoth(1079);
    EXPECT_FALSE(overlay.right()->isVisible());
    // Time passes while the rails are hidden, so the zeros below can only come from a fresh start
    // when they are shown again, not from a count that was merely paused or kept running.
    clock->advance(fw::Millis(500));
    resizeBoth(1080);
    ASSERT_TRUE(overlay.right()->isVisible());
    EXPECT_EQ(overlay.right()->columnEntrance().opacity, 0);
    EXPECT_EQ(overlay.left()->sinceShown().count(), 0);

    // With animations off everything is in place at once.
    fw::setAnimationsEnabled(false);
    // The clock still stands at the moment the rails were shown, where a running entrance would
    // give opacity 0; the finished values therefore come from the switch and not from elapsed
    // time.
    EXPECT_EQ(overlay.right()->columnEntrance().opacity, 1);
    EXPECT_EQ(overlay.right()->columnEntrance().slide, 0);
}

TEST(AuthFrame, TheGlowPulsesForwardAndBackOnTheVirtualClock)
{
    AuthFrameReset reset;
    // Scale over the first 3200 ms (ease in-out: 1.0 halfway), opacity over 600 ms after the delay;
    // the timeline is max(3200, delay + 600) long and plays back after its end.
    const struct {
        // A scale of -1 means that the row checks opacity alone. With a delay of 4000 the timeline
        // is 4600 long: at 4900 the pulse is 300 into the way back, the same as position 4300,
        // where the fade is (4300 - 4000) / 600 = 0.5. At 9200 one round trip ends, and 9200 +
        // 4600 is the far end of the second.
        int delayMs, sinceMs;
        qreal scale, opacity;
    } rows[] = {
        {0, 0, 0.92, 0},         {0, 300, -1, 0.5},
        {0, 1600, 1.00, 1},      {0, 3200, 1.08, 1},
        {0, 4800, 1.00, 1},      {0, 6400, 0.92, 0},
        {0, 6100, -1, 0.5}, // back: fades out at the end of the backward pass
        {4000, 0, 0.92, 0},      {4000, 3200, 1.08, 0},
        {4000, 4300, 1.08, 0.5}, {4000, 4600, 1.08, 1},
        {4000, 4900, 1.08, 0.5}, // 300 into the backward pass
        {4000, 9200, 0.92, 0},   {4000, 9200 + 4600, 1.08, 1},
    };
    for (const auto& row : rows) {
        const AuthGlowPulse pulse = authGlowPulse(fw::Millis(row.sinceMs), fw::Millis(row.delayMs));
        if (row.scale >= 0) {
            EXPECT_NEAR(pulse.scale, row.scale, 1e-9) << row.delayMs << "@" << row.sinceMs;
        }
        EXPECT_NEAR(pulse.opacity, row.opacity, 1e-9) << row.delayMs << "@" << row.sinceMs;
    }

    // The widget reads the installed clock from the moment it is shown, ignores the pointer and
    // keeps its place in the stack as the parent resizes.
    fw::ScopedVirtualClock clock;
    fw::setAnimationsEnabled(true);
    QWidget stack;
    stack.resize(400, 700);
    AuthAmbientGlow::Offsets offsets;
    offsets.right = 30;
    offsets.bottom = 40;
    // A glow 200 across that starts to fade in 800 ms after it is shown, placed by its distance
    // from the right and bottom edges; the stack owns it as its parent.
    auto* glow = new AuthAmbientGlow(200, QColor(255, 120, 0, 180), fw::Millis(800), offsets, &stack);
    clock->advance(fw::Millis(5000)); // time before showing does not count
    stack.show();
    authFrameSettle();
    EXPECT_NEAR(glow->pulse().opacity, 0, 1e-9);
    // The 800 ms delay plus half of the 600 ms fade gives 1100 ms. Had the 5000 ms before showing
    // counted, the result would differ.
    clock->advance(fw::Millis(1100));
    EXPECT_NEAR(glow->pulse().opacity, 0.5, 1e-9);
    EXPECT_TRUE(glow->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The offsets run from the right and bottom edges to the circle, so its top left is at (170,
    // 460) here and moves to (370, 260) after the resize below.
    EXPECT_EQ(glow->circleInParent(), QRectF(400 - 30 - 200, 700 - 40 - 200, 200, 200));
    stack.resize(600, 500);
    authFrameSettle();
    EXPECT_EQ(glow->circleInParent(), QRectF(600 - 30 - 200, 500 - 40 - 200, 200, 200));
    // Only the centres are compared, so the widget's own rectangle may be larger than the circle.
    EXPECT_EQ(glow->geometry().center(), glow->circleInParent().toAlignedRect().center());
    testsupport::saveScreenshot(&stack, QStringLiteral("auth_frame_glow"));

    fw::setAnimationsEnabled(false);
    // With animations off the glow rests at its natural size and full opacity. Neither end of the
    // pulse has a scale of 1: those are 0.92 and 1.08.
    EXPECT_EQ(glow->pulse().scale, 1);
    EXPECT_EQ(glow->pulse().opacity, 1);
}

TEST(AuthFrame, TheFrameStacksItsLayersAndRepaintsThemOnADarkModeSwitch)
{
    AuthFrameReset reset;
    authFrameDarkMode(false);
    // Declared outside the page that it is passed to; the page is deleted at the end of the test
    // body, before this value goes out of scope.
    fw::Rx<bool> showBack{false};
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    auto* field = new QLabel(QStringLiteral("Email address and password go here"), form);
    column->addWidget(field);
    QWidget* body = loginBaseLayout(
        form, [] {}, [] {}, [] {}, showBack, authFrameInputs());
    QWidget* page = authScreenTemplateLayout(body, authFrameInputs());
    // Well above the 1080 threshold, so both rails are shown, at their upper width of 300.
    page->resize(1440, 900);
    page->show();
    authFrameSettle();

    // Back to front: ambient light, rails, tagline, the page's content.
    QStringList order;
    // Qt keeps a parent's child widgets in stacking order, the rearmost first, so this list is the
    // order in which they are painted. The cast skips children that are not widgets, such as a
    // layout.
    for (QObject* child : page->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            order << widget->objectName();
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("authAmbientBackground"), QStringLiteral("authSideRailsOverlay"),
                           QStringLiteral("authTagline"), body->objectName()}));
    // Each layer spans the whole page, so one that took the pointer would block what lies beneath
    // it; the tagline even lies above the rails.
    for (const char* layer : {"authAmbientBackground", "authSideRailsOverlay", "authTagline"}) {
        auto* widget = page->findChild<QWidget*>(QString::fromLatin1(layer));
        ASSERT_NE(widget, nullptr) << layer;
        EXPECT_EQ(widget->geometry(), page->rect()) << layer;
        EXPECT_TRUE(widget->testAttribute(Qt::WA_TransparentForMouseEvents)) << layer;
    }
    // The layers declare no Q_OBJECT, so they are found by name and cast.
    auto* overlay = dynamic_cast<AuthSideRailsOverlay*>(page->findChild<QWidget*>(QStringLiteral("authSideRailsOverlay")));
    auto* ambient = dynamic_cast<AuthAmbientBackground*>(page->findChild<QWidget*>(QStringLiteral("authAmbientBackground")));
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(ambient, nullptr);
    EXPECT_TRUE(overlay->left()->isVisible());
    EXPECT_TRUE(overlay->right()->isVisible());
    // The card stays clear of the rails at this width.
    auto* card = dynamic_cast<AuthGlassCard*>(page->findChild<QWidget*>(QStringLiteral("authGlassCard")));
    ASSERT_NE(card, nullptr);
    // cardRect() is in the card's own coordinates, and the card sits several parents deep, so it
    // is shifted into the page's coordinates before it is compared with the rails.
    const QRectF cardBody = card->cardRect().translated(card->mapTo(page, QPoint()));
    EXPECT_LT(testsupport::railRect(*overlay->left()).right(), cardBody.left());
    EXPECT_GT(testsupport::railRect(*overlay->right()).left(), cardBody.right());
    testsupport::saveScreenshot(page, QStringLiteral("auth_frame_wide_light"));

    authFrameDarkMode(true);
    authFrameSettle();
    // These pointers were taken before the switch, so the check shows that the existing widgets
    // took the new palette and were not replaced by new ones.
    EXPECT_TRUE(ambient->theme().isDark);
    EXPECT_TRUE(overlay->left()->theme().isDark);
    EXPECT_TRUE(overlay->right()->theme().isDark);
    testsupport::saveScreenshot(page, QStringLiteral("auth_frame_wide_dark"));

    // One pixel below the threshold on a page that has already shown its rails, so they have to
    // hide again. Both palettes are then captured without them.
    page->resize(1079, 900);
    authFrameSettle();
    EXPECT_FALSE(overlay->left()->isVisible());
    EXPECT_FALSE(overlay->right()->isVisible());
    testsupport::saveScreenshot(page, QStringLiteral("auth_frame_below_rails_dark"));
    authFrameDarkMode(false);
    authFrameSettle();
    testsupport::saveScreenshot(page, QStringLiteral("auth_frame_below_rails_light"));
    // The page has no parent, so it is deleted by hand, and before the reset guard switches the
    // mode at the end of the scope.
    delete page;
}
