// The compact dialog, the screen in a pop-up and the overlay coordinator.
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/dialogs/modern_compact_dialog.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "framework/animation.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"
#include "app/theme/app_colors.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"
#include "support/async.h"
#include "support/registered.h"
#include "app/theme/screen_class.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtGui/QPainter>
#include <QtCore/QVariantAnimation>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace popups_test {

// A constant root width for the width test below, which is a plain TEST with no window of its own
// to measure.
struct DesktopWidth final : RootWindowWidth {
    std::optional<qreal> rootWidth() const override { return 1280; }
};

// Each test built on this fixture starts with a plain page already shown, so a pop-up has a route
// beneath it. That lets a test tell a closed pop-up from a step back on the page.
class PopupTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        showPage([] {
            auto* page = new QLabel(QStringLiteral("Floor plan"));
            page->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            return page;
        });
    }
};

// ---- Compact dialog

TEST(CompactDialogWidth, BoundedByItsScaledMaximumAndTheWindow)
{
    // On the desktop build lengths are 0.86 of the design: 480 bounds the content to 412.8.
    testsupport::Registered<RootWindowWidth, DesktopWidth> desktop;
    // 480 x 0.86 = 412.8 and 420 x 0.86 = 361.2. Both are far below what a 1280 window leaves
    // between its side margins, so the maximum decides.
    EXPECT_NEAR(compactDialogWidth(1280, 480), 412.8, 0.001);
    EXPECT_NEAR(compactDialogWidth(1280, 420), 361.2, 0.001);
    // The side margins are scaled too: 2 x 22 x 0.86 = 37.84, which leaves 262.16. That is less
    // than the 361.2 the maximum would allow.
    EXPECT_NEAR(compactDialogWidth(300, 420), 300 - 2 * 22 * 0.86, 0.001); // the window is narrower
    // 30 - 37.84 is below zero, so the result is held at 0.
    EXPECT_EQ(compactDialogWidth(30, 420), 0);                             // never negative
}

// A reason prompt like the one a business owner fills in: a field and two buttons.
QWidget* reasonPrompt(const fw::RouteContext& ctx, const QString& subtitle, int* saves)
{
    // The field has a fixed object name because the tests type into it by that name. It is made
    // without a parent and handed to the card in the list of parts.
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("reasonField"));
    // Both button handlers copy the dialog handle out of the context rather than keep a reference
    // to ctx, since they run on a later click, long after this function has returned.
    return ModernCompactDialog::card({
        ModernCompactDialog::hero(MaterialIcon::storefront, QColor(0xFF, 0xE4, 0xD6), AppColors::primary(), subtitle,
                                  QStringLiteral("Set the business inactive?")),
        ModernCompactDialog::messageBox(QStringLiteral("Customers will not see the menu until it is active again.")),
        field,
        ModernCompactDialog::actionRow(
            QStringLiteral("Keep active"), QStringLiteral("Set inactive"), [h = ctx.dialog()] { h.close(false); },
            [h = ctx.dialog(), saves] {
                // The counter belongs to the caller and is reached through a pointer, so it must
                // outlive the dialog. It is raised before the close, so a test that sees the
                // dialog closed also sees the count.
                ++*saves;
                h.close(true);
            }),
    });
}

TEST_F(PopupTest, CompactDialogClosesOnlyThroughItsOwnButtons)
{
    int saves = 0;
    // The builder captures the counter by reference, which holds because saves lives until the end
    // of the test.
    const fw::DialogHandle handle = ModernCompactDialog::show(
        [&](const fw::RouteContext& ctx) { return reasonPrompt(ctx, QStringLiteral("Orders stop at once"), &saves); });
    settle();
    ASSERT_TRUE(handle.isOpen());
    // A subtitle with visible text gets its own label. The test for Enter below passes only spaces
    // and expects no such label.
    EXPECT_NE(find(QStringLiteral("compactSubtitle")), nullptr);

    press(Qt::Key_Escape);
    // The click goes straight to the barrier widget of this dialog, close to its corner and so
    // away from the centred card.
    QTest::mouseClick(fw::OverlayHostProbe::barrierOf(host(), handle.id()), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    settle();
    EXPECT_TRUE(handle.isOpen()) << "neither Escape nor the barrier closes it";

    click(QStringLiteral("compactSecondaryButton"));
    EXPECT_FALSE(handle.isOpen());
    // The handle still answers after the dialog has closed. The result is read as bool because the
    // buttons pass a bool to close(): false from the secondary one, true from the primary one.
    EXPECT_EQ(handle.outcome<bool>().outcome().value, false);
    EXPECT_EQ(saves, 0);
}

// Escape closes no dialog on the dialog frame, dismissible or not, wherever the focus is: on a
// field of the content, on the frame itself or on the barrier behind it. Only the content's own
// buttons close it.
TEST_F(PopupTest, EscapeClosesNoDialogOnTheFrame)
{
    // The dialog is held as a function that opens it, not as an open dialog, because each case is
    // opened three times, once for each place the focus can be.
    struct Case {
        const char* name;
        std::function<fw::DialogHandle()> open;
        QString frame;
    };
    // All three cases share this body so that one object name finds the field in each of them. The
    // parent may be null: the feature's own content is built without one.
    const auto fieldBody = [](QWidget* parent) {
        auto* field = new QLineEdit(parent);
        field->setObjectName(QStringLiteral("frameField"));
        return field;
    };
    // The frame's object name follows from the name given at opening: "escapeSheet" becomes
    // "escapeSheetDialog", and the route "/escapeFeature" becomes "escapeFeatureDialog" without
    // its slash.
    const Case cases[] = {
        {"a dismissible kit sheet",
         [&] {
             kit::SheetCore core;
             core.title = QStringLiteral("Supplier");
             core.names = QStringLiteral("escapeSheet");
             core.dismissible = true;
             // The body uses only fieldBody by reference, which lives as long as the test. It must
             // not touch core, a local that is moved into the route and gone once open() returns.
             core.body = [&](const fw::RouteContext&, QWidget* parent) -> QWidget* { return fieldBody(parent); };
             core.secondaryText = QStringLiteral("Cancel");
             return kit::openSheetRoute(std::move(core));
         },
         QStringLiteral("escapeSheetDialog")},
        {"a kit sheet that is not dismissible",
         [&] {
             kit::SheetCore core;
             core.title = QStringLiteral("Supplier");
             core.names = QStringLiteral("escapeSheet");
             // This case differs from the one before only in this flag and in having no secondary
             // button, and the same outcome is expected of Escape.
             core.dismissible = false;
             core.body = [&](const fw::RouteContext&, QWidget* parent) -> QWidget* { return fieldBody(parent); };
             return kit::openSheetRoute(std::move(core));
         },
         QStringLiteral("escapeSheetDialog")},
        {"a feature's own content",
         [&] {
             return PopDialog::showBaseDialog(
                 true, [&](const fw::RouteContext&) -> QWidget* { return fieldBody(nullptr); }, PopDialogVariant::Info,
                 QStringLiteral("/escapeFeature"));
         },
         QStringLiteral("escapeFeatureDialog")},
    };
    for (const Case& c : cases) {
        // Three dialogs by three focus targets give nine runs. Each opens a new dialog, so no run
        // inherits the focus or state of the one before.
        for (const char* target : {"field", "frame", "barrier"}) {
            SCOPED_TRACE(std::string(c.name) + ", focus on the " + target);
            const fw::DialogHandle handle = c.open();
            settle();
            ASSERT_TRUE(handle.isOpen());
            QWidget* frame = find(c.frame);
            QWidget* barrier = fw::OverlayHostProbe::barrierOf(host(), handle.id());
            ASSERT_TRUE(frame && barrier);
            // The target is wrapped in a QByteArray to compare its text; comparing two plain char
            // pointers would compare addresses.
            QWidget* focus = QByteArray(target) == "field" ? find(QStringLiteral("frameField"))
                : QByteArray(target) == "frame"            ? frame
                                                           : barrier;
            ASSERT_NE(focus, nullptr);
            focus->setFocus(Qt::OtherFocusReason);
            // The key is sent to the focused widget itself. Qt passes a key that a widget ignores
            // on to its parent, so the three targets start the key at different points of the
            // widget tree.
            QTest::keyClick(focus, Qt::Key_Escape);
            settle();
            EXPECT_TRUE(handle.isOpen()) << "Escape closed it";
            // The dialog must still be the last route on the stack. An open handle alone would not
            // show that the key had left the navigator untouched.
            EXPECT_EQ(navigator().stack().back().id, handle.id()) << "Escape went back on the page under it";
            // Closing from code works where Escape does not. The dialog has to be gone before the
            // next run, because the runs reuse the same object names and find() could return a
            // leftover.
            handle.close();
            settle();
            ASSERT_FALSE(handle.isOpen());
        }
    }
}

// Enter in its field runs no action: only the buttons do.
TEST_F(PopupTest, CompactDialogEnterRunsNoAction)
{
    int saves = 0;
    const fw::DialogHandle handle =
        ModernCompactDialog::show([&](const fw::RouteContext& ctx) { return reasonPrompt(ctx, QStringLiteral("   "), &saves); });
    settle();
    // A subtitle of spaces shows the title alone.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("compactSubtitle")), nullptr);
    // With text in the field, an empty reason cannot be the cause of Enter doing nothing.
    type(QStringLiteral("reasonField"), QStringLiteral("Closed for renovation"));
    press(Qt::Key_Return, QStringLiteral("reasonField"));
    // Qt has two codes for this key, Key_Return on the main keyboard and Key_Enter on the keypad,
    // so both are pressed.
    press(Qt::Key_Enter, QStringLiteral("reasonField"));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(handle.isOpen());
    // Clicking the primary button raises the same counter from 0 to 1, which shows that the zero
    // after Enter came from no action running and not from a handler that was never connected.
    click(QStringLiteral("compactPrimaryButton"));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(handle.isOpen());
    EXPECT_EQ(handle.outcome<bool>().outcome().value, true);
}

// The card is as wide as the dialog's width (its shadow lies outside it): maxWidth 480 on the
// desktop gives 480 x 0.86, the window allowing, 22 from each side otherwise.
TEST_F(PopupTest, CompactDialogCardTakesTheWholeWidth)
{
    // At 1280 the maximum decides: 480 x 0.86 = 412.8, a card 413 wide. At 420 the window decides:
    // 420 - 37.84 = 382.16, a card 382 wide.
    for (const int windowWidth : {1280, 420}) {
        SCOPED_TRACE(windowWidth);
        window()->setFixedSize(windowWidth, 800);
        settle();
        // The counter lives for one pass of the loop only, so the dialog that refers to it is
        // closed before the pass ends.
        int saves = 0;
        const fw::DialogHandle handle = ModernCompactDialog::show(
            [&](const fw::RouteContext& ctx) { return reasonPrompt(ctx, QStringLiteral("Orders stop at once"), &saves); }, 480);
        settle();
        QWidget* card = find(QStringLiteral("compactDialogCard"));
        ASSERT_NE(card, nullptr);
        // Widgets have whole-pixel widths, so the computed width is rounded before the comparison.
        EXPECT_EQ(card->width(), qRound(compactDialogWidth(windowWidth, 480)));
        const QRect at(card->mapTo(window(), QPoint(0, 0)), card->size());
        // One pixel of tolerance is needed because QRect::center() gives whole numbers and the
        // card's width may be odd.
        EXPECT_NEAR(at.center().x(), windowWidth / 2.0, 1);
        handle.close();
        settle();
    }
}

TEST_F(PopupTest, CompactDialogPicturesInLightAndDark)
{
    int saves = 0;
    for (const bool dark : {false, true}) {
        // The mode is set first and the colours cleared after it, before the dialog is built, so
        // that the dialog is drawn in the new mode. The other tests that switch the mode keep the
        // same order.
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        const fw::DialogHandle handle = ModernCompactDialog::show(
            [&](const fw::RouteContext& ctx) { return reasonPrompt(ctx, QStringLiteral("Orders stop at once"), &saves); });
        settle();
        screenshot(dark ? QStringLiteral("dialogs_compact_dark") : QStringLiteral("dialogs_compact_light"));
        handle.close();
        settle();
    }
}

TEST_F(PopupTest, CompactDialogFollowsATheme)
{
    int saves = 0;
    // The returned handle is dropped and the dialog stays open, so the end of this test asks the
    // navigator whether it has closed.
    ModernCompactDialog::show([&](const fw::RouteContext& ctx) { return reasonPrompt(ctx, {}, &saves); });
    settle();
    // The button is looked up anew on each call, because the change of theme puts a new button in
    // place of the old one and a kept pointer would dangle. A missing button gives an invalid
    // colour, which equals neither expected fill, so the test fails instead of crashing.
    auto secondaryFill = [this] {
        auto* button = dynamic_cast<CustomButtonNew*>(find(QStringLiteral("compactSecondaryButton")));
        return button ? button->currentFill() : QColor();
    };
    // Nothing here sets the light mode: the test expects to start in it.
    EXPECT_EQ(secondaryFill(), QColor::fromRgb(0xFFFFFF));
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    settle();
    EXPECT_EQ(secondaryFill(), QColor::fromRgb(0x1E293B));
    click(QStringLiteral("compactSecondaryButton")); // the new button still closes the dialog
    // The click must have removed the dialog's route and left the ordinary page on top.
    EXPECT_EQ(navigator().top()->isPopup(), false);
}

// ---- Screen in a pop-up

struct GeometryRow {
    // One set of options with the geometry expected from it. An empty maxHeight means that the
    // options set no limit of their own, and fillsHeight defaults to false so that only the row
    // that needs it names it.
    const char* name;
    ScreenPopupOptions options;
    qreal width;
    std::optional<qreal> maxHeight;
    int durationMs;
    bool sidePanel;
    bool fillsHeight = false;
};

TEST(ScreenPopupGeometry, DesktopPanelsCardsAndFractions)
{
    // In a 1280 x 800 window the default width of 384 is a share of 0.3. The others follow from
    // their options: 0.68 x 1280 = 870.4, 0.5 x 800 = 400 and 0.9 x 800 = 720. A side panel takes
    // 250 ms to enter, a centred card 300 ms, and disableAnimation makes it 0 even for a centred
    // card.
    const GeometryRow rows[] = {
        {"panel by default", {}, 384, std::nullopt, 250, true},
        {"centred card", {.showCenter = true}, 384, std::nullopt, 300, false},
        {"width share", {.desktopWebPopupWidthFraction = 0.68}, 870.4, std::nullopt, 250, true},
        {"height share", {.desktopWebPopupMaxHeightFraction = 0.5}, 384, 400, 250, true},
        {"no animation", {.disableAnimation = true, .showCenter = true}, 384, std::nullopt, 0, false},
        {"a column of the height share",
         {.desktopWebPopupMaxHeightFraction = 0.9, .showCenter = true, .fillsMaxHeight = true}, 384, 720, 300, false, true},
    };
    for (const GeometryRow& row : rows) {
        // No screen class is passed here, so the function's default applies, and with it the
        // layouts of a large screen.
        const ScreenPopupGeometry g = screenPopupGeometry(QSizeF(1280, 800), row.options);
        EXPECT_NEAR(g.width, row.width, 0.001) << row.name;
        // Two optionals are equal when both are empty or both hold the same value, so this one
        // check also covers the rows without a limit.
        EXPECT_EQ(g.maxHeight, row.maxHeight) << row.name;
        EXPECT_EQ(g.duration.count(), row.durationMs) << row.name;
        EXPECT_EQ(g.sidePanel, row.sidePanel) << row.name;
        EXPECT_EQ(g.fillsHeight, row.fillsHeight) << row.name;
    }
}

// The layout follows the screen class, never the window's width: a desktop window under 600 wide
// still gets the side panel; a phone (or the phone layout) a bottom-centred card 24 narrower than
// the window and at most 90 % of its height, whatever shares are asked for; a large-screen build
// shown small a bottom-centred card 92 % wide.
TEST(ScreenPopupGeometry, TheScreenClassNotTheWindowWidthChoosesTheLayout)
{
    // The narrow desktop window keeps the share of 0.3: 500 x 0.3 = 150. On the phone the asked
    // width share of 0.68 is ignored, and the height limit is 860 x 0.9 = 774. The large build
    // shown small gets 1000 x 0.92 = 920 by 800 x 0.9 = 720, although a height share of 0.5 would
    // have given 400.
    const struct {
        const char* name;
        ScreenClass screen;
        QSizeF window;
        ScreenPopupOptions options;
        qreal width;
        std::optional<qreal> maxHeight;
        bool sidePanel, bottomCentre;
    } rows[] = {
        {"narrow desktop window", ScreenClass{}, QSizeF(500, 700), {}, 150, std::nullopt, true, false},
        {"phone layout", {.largeScreenPlatform = false, .large = false}, QSizeF(412, 860), {.desktopWebPopupWidthFraction = 0.68},
         412 - customSizeScaler(24), 860 * 0.9, false, true},
        {"mobile build, centred", {.largeScreenPlatform = false, .large = false, .mobileBuild = true}, QSizeF(412, 860),
         {.showCenter = true}, 412 - customSizeScaler(24), 860 * 0.9, false, true},
        {"large build shown small", {.largeScreenPlatform = true, .large = false}, QSizeF(1000, 800),
         {.desktopWebPopupMaxHeightFraction = 0.5}, 920, 720, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ScreenPopupGeometry g = screenPopupGeometry(row.window, row.options, row.screen);
        EXPECT_NEAR(g.width, row.width, 0.001);
        // This has to stop the test on a mismatch, because the limit is dereferenced next and
        // reading an empty optional is undefined.
        ASSERT_EQ(g.maxHeight.has_value(), row.maxHeight.has_value());
        if (row.maxHeight) {
            EXPECT_NEAR(*g.maxHeight, *row.maxHeight, 0.001);
        }
        EXPECT_EQ(g.sidePanel, row.sidePanel);
        EXPECT_EQ(g.bottomCentre, row.bottomCentre);
    }
}

// A sheet keeps the same margin on every side at every window size, the phone's included, takes
// the height left, rises from the bottom and enters in the time it was given.
TEST(ScreenPopupGeometry, ASheetFillsTheWindowLessItsMarginAtEverySize)
{
    // The expected margin goes through the same scaler as the code under test, so the rows hold
    // whatever the scale is.
    const qreal m = customSizeScaler(40);
    const struct {
        QSizeF window;
        // Left empty, the entrance takes the default length, which the phone-sized row shows to be
        // 300 ms.
        std::optional<fw::Millis> entrance;
        int durationMs;
    } rows[] = {
        {QSizeF(1280, 800), fw::Millis(200), 200},
        {QSizeF(1000, 740), fw::Millis(200), 200},
        {QSizeF(412, 860), std::nullopt, 300},
        {QSizeF(60, 50), fw::Millis(200), 200}, // smaller than two margins: nothing negative
    };
    for (const auto& row : rows) {
        ScreenPopupOptions options;
        options.edgeMargin = 40;
        options.entrance = row.entrance;
        const ScreenPopupGeometry g = screenPopupGeometry(row.window, options);
        const std::string name = std::to_string(int(row.window.width())) + " wide";
        // The margin is taken off twice, once for each side. The type is spelled out because
        // std::max needs both arguments to be of one type and 0 alone is an int.
        EXPECT_NEAR(g.width, std::max<qreal>(0, row.window.width() - 2 * m), 0.001) << name;
        ASSERT_TRUE(g.maxHeight.has_value()) << name;
        EXPECT_NEAR(*g.maxHeight, std::max<qreal>(0, row.window.height() - 2 * m), 0.001) << name;
        // For a sheet the height is not just an upper limit: the card takes all of it, however
        // short its page is.
        EXPECT_TRUE(g.fillsHeight) << name;
        EXPECT_FALSE(g.sidePanel) << name;
        EXPECT_EQ(g.duration.count(), row.durationMs) << name;
    }
}

// A card of its own size is centred at that size on a wide window (a height of 0 follows the page);
// on a phone's width the phone's card takes its place.
TEST(ScreenPopupGeometry, AFixedSizeIsACentredCardOfThatSizeOnWideWindowsOnly)
{
    const struct {
        const char* name;
        QSizeF window;
        // The size is given in design lengths, so the expected width and height are the scaled
        // ones. A height of 0 gives neither a limit nor a card that fills it.
        QSizeF fixed;
        qreal width;
        std::optional<qreal> maxHeight;
        bool fillsHeight;
        bool bottomCentre;
    } rows[] = {
        {"width and height", QSizeF(1280, 800), QSizeF(460, 500), customSizeScaler(460), customSizeScaler(500), true, false},
        {"height from the page", QSizeF(1280, 800), QSizeF(460, 0), customSizeScaler(460), std::nullopt, false, false},
        {"phone layout", QSizeF(412, 860), QSizeF(460, 500), 412 - customSizeScaler(24), 860 * 0.9, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenPopupOptions options;
        options.desktopWebPopupWidthFraction = 0.62; // given up for the fixed width
        options.fixedSize = row.fixed;
        // The expected bottomCentre also picks the input: only the phone row has it set, and only
        // that row is run with the phone's screen class.
        const ScreenClass screen = row.bottomCentre ? ScreenClass{.largeScreenPlatform = false, .large = false} : ScreenClass{};
        const ScreenPopupGeometry g = screenPopupGeometry(row.window, options, screen);
        EXPECT_NEAR(g.width, row.width, 0.001);
        ASSERT_EQ(g.maxHeight.has_value(), row.maxHeight.has_value());
        if (row.maxHeight) {
            EXPECT_NEAR(*g.maxHeight, *row.maxHeight, 0.001);
        }
        EXPECT_EQ(g.fillsHeight, row.fillsHeight);
        EXPECT_EQ(g.bottomCentre, row.bottomCentre);
        EXPECT_FALSE(g.sidePanel);
    }
}

// A page of a given height that closes its pop-up with a value.
QWidget* pickerPage(const fw::RouteContext& ctx, int height)
{
    // The page asks for exactly the given height: the title takes all but 40, the button takes 40,
    // and the column adds no margins or spacing. For 300 that is 260 + 40. The height must be
    // above 40, or the title's minimum would not be positive.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pickerPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Choose a table"));
    title->setMinimumHeight(height - 40);
    title->setAlignment(Qt::AlignTop);
    column->addWidget(title);
    auto* pick = new QPushButton(QStringLiteral("Table 7"));
    pick->setObjectName(QStringLiteral("pickTable7"));
    pick->setFixedHeight(40);
    // The page is the context object, so the connection ends with it. The handler holds its own
    // copy of the handle and closes with an int, which the test then reads back through
    // outcome<int>().
    QObject::connect(pick, &QPushButton::clicked, page, [h = ctx.dialog()] { h.close(7); });
    column->addWidget(pick);
    return page;
}

QRect cardInWindow(testsupport::ScreenFixture& f)
{
    // The rectangle is in the window's coordinates, as the expected positions are. With no card on
    // screen it is empty, so the size checks fail without a null pointer being used.
    QWidget* card = f.find(QStringLiteral("screenPopupCard"));
    return card ? QRect(card->mapTo(f.window(), QPoint(0, 0)), card->size()) : QRect();
}

TEST_F(PopupTest, SidePanelSitsAtTheRightEdgeAsTallAsThePageAsksAndReturnsItsValue)
{
    const fw::DialogHandle handle = showScreenDesignInPopup([](const fw::RouteContext& ctx) { return pickerPage(ctx, 300); });
    settle();
    const QRect card = cardInWindow(*this);
    EXPECT_EQ(card.width(), 384);
    // QRect::right() is the last column inside the rectangle, one less than the true edge, hence
    // the + 1. The panel stops 10 short of the window's 1280, at 1270.
    EXPECT_EQ(card.right() + 1, 1280 - 10);
    EXPECT_EQ(card.height(), 300 + 20 + 10) << "the page and its insets";
    // The panel is centred vertically: a height of 330 in a window of 800 leaves 235 above and
    // below.
    EXPECT_NEAR(card.center().y(), 400, 1);
    screenshot(QStringLiteral("dialogs_screen_popup_panel_light"));

    click(QStringLiteral("pickTable7"));
    EXPECT_FALSE(handle.isOpen());
    EXPECT_EQ(handle.outcome<int>().outcome().value, 7);
}

TEST_F(PopupTest, TallPagesStopAtTheWindowLessItsMarginsAndCentredCardsSitInTheMiddle)
{
    // The handle is not const because it is reused for three pop-ups in turn. Each is closed
    // before the next is opened, so that the lookup by name finds the card meant.
    fw::DialogHandle handle = showScreenDesignInPopup([](const fw::RouteContext& ctx) { return pickerPage(ctx, 2000); });
    settle();
    // The page asks for 2000 plus its insets, so the window decides: 800 less 10 at the top and 10
    // at the bottom.
    EXPECT_EQ(cardInWindow(*this).height(), 800 - 20);
    handle.close();
    settle();

    handle = showScreenDesignInPopup([](const fw::RouteContext& ctx) { return pickerPage(ctx, 300); },
                                     {.desktopWebPopupWidthFraction = 0.5, .showCenter = true});
    settle();
    const QRect card = cardInWindow(*this);
    // The asked share applies to a centred card as well: 1280 x 0.5 = 640.
    EXPECT_EQ(card.width(), 640);
    EXPECT_EQ(card.center(), QRect(0, 0, 1280, 800).center());
    screenshot(QStringLiteral("dialogs_screen_popup_centre_light"));
    handle.close();
    settle();

    // A fixed size without a height: that width, centred, as tall as the page asks.
    handle = showScreenDesignInPopup([](const fw::RouteContext& ctx) { return pickerPage(ctx, 300); },
                                     {.showCenter = true, .fixedSize = QSizeF(460, 0)});
    settle();
    const QRect fixed = cardInWindow(*this);
    EXPECT_EQ(fixed.size(), QSize(460, 300 + 20 + 10));
    EXPECT_EQ(fixed.center(), QRect(0, 0, 1280, 800).center());
}

// A page opaque to its edges, unlike the card: painted by itself or filled by its background.
class CornerTestPage : public QWidget {
public:
    explicit CornerTestPage(bool autoFill)
    {
        // The minimum height gives the card a size to follow, as the page has no content of its
        // own.
        setMinimumHeight(300);
        setAutoFillBackground(autoFill);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, kColour);
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // With autoFillBackground set, Qt fills the widget with its palette's Window colour before
        // this event, so nothing is left to paint. Without it the page paints the same colour
        // here, and the two ways differ only in who does the filling.
        if (!autoFillBackground())
            QPainter(this).fillRect(rect(), kColour);
    }

private:
    static constexpr QColor kColour{0xD9, 0x1E, 0x3B};
};

// The card's corners are smooth: along the diagonal into the top-left corner the picture passes
// through blended pixels between the backdrop and the card, and the corner point itself shows
// the backdrop. A page that fills its card to the edges is rounded with it.
TEST_F(PopupTest, CardCornersAreRoundedWithSmoothEdges)
{
    struct Row {
        const char* name;
        bool padded;
        bool autoFill;
    };
    // The padded page leaves the card's own colour at the corners, while the other two bring the
    // page's colour right up to them. Both ways of filling are tried because they reach the screen
    // through different steps of Qt's painting.
    for (const Row row : {Row{"padded page", true, false}, Row{"page painted to the edges", false, false},
                          Row{"page filling its background to the edges", false, true}}) {
        SCOPED_TRACE(row.name);
        const fw::DialogHandle handle = showScreenDesignInPopup(
            [autoFill = row.autoFill](const fw::RouteContext&) -> QWidget* { return new CornerTestPage(autoFill); },
            {.addPadding = row.padded});
        settle();
        const QRect card = cardInWindow(*this);
        // The card's coordinates are used directly as pixel positions in the picture, which holds
        // at a device pixel ratio of 1.
        const QImage picture = window()->grab().toImage();
        // The sample lies 3 to the left of the card and 20 down, beside its straight edge and
        // clear of the rounding.
        const QRgb backdrop = picture.pixel(card.left() - 3, card.top() + 20);
        EXPECT_EQ(picture.pixel(card.topLeft()), backdrop) << "the corner point lies outside the rounded card";
        const QRgb inside = picture.pixel(card.left() + 12, card.top() + 12);
        bool blended = false;
        // The diagonal runs from the corner point to just short of the inner sample at 12, 12. A
        // corner cut without smoothing would show just the two sampled colours along it and leave
        // blended false.
        for (int d = 0; d < 12; ++d) {
            const QRgb p = picture.pixel(card.left() + d, card.top() + d);
            blended = blended || (p != backdrop && p != inside);
        }
        EXPECT_TRUE(blended) << "a hard step from the backdrop to the card";
        handle.close();
        settle();
    }
}

TEST_F(PopupTest, ATapOutsideClosesOnlyADismissiblePopup)
{
    for (const bool dismissible : {true, false}) {
        const fw::DialogHandle handle = showScreenDesignInPopup([](const fw::RouteContext& ctx) { return pickerPage(ctx, 300); },
                                                                {.barrierDismissible = dismissible});
        settle();
        click(QStringLiteral("pickerPage")); // inside the card: never closes
        EXPECT_TRUE(handle.isOpen());
        // The click goes to the surface around the card, not to the card. The panel's left edge is
        // at 1270 - 384 = 886, so x = 20 is well outside it.
        QWidget* surface = find(QStringLiteral("screenPopup"));
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 400)); // far left of the panel
        settle();
        // The same click gives opposite results in the two passes: the dismissible pop-up is
        // closed and the other is still open.
        EXPECT_EQ(handle.isOpen(), !dismissible);
        // In the dismissible pass the tap has already closed the pop-up, so here close() is called
        // on a handle that is no longer open.
        handle.close();
        settle();
    }
}

TEST_F(PopupTest, ScreenPopupInDark)
{
    // The mode changes before the pop-up is opened, so the card and its page are built in dark
    // colours from the start.
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    showScreenDesignInPopup([](const fw::RouteContext& ctx) { return pickerPage(ctx, 300); });
    settle();
    screenshot(QStringLiteral("dialogs_screen_popup_panel_dark"));
}

// A sheet comes in over its motion's length (the frame's own unless given) and leaves through a
// picture of itself, gone once the motion ends.
TEST_F(PopupTest, ASheetsOwnMotionComesInAndLeavesInReverse)
{
    // The destructor turns animations off again even when a failed ASSERT leaves the test early,
    // so the tests that follow still run without them.
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    struct Case {
        const char* name;
        std::optional<PopDialogMotion> motion;
        int length;
        bool leavesAPicture;
    };
    const auto exitPicture = [] {
        // A widget marked with deleteLater() stays in the list of all widgets until its deferred
        // delete is handled. Handling those first keeps a picture that has already finished from
        // counting as present.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("dialogExitPicture"))
                return true;
        return false;
    };
    // The two lengths show where the motion comes from: 260 ms is given by the sheet, and 120 ms
    // is the frame's own, used when the motion is left empty.
    const Case cases[] = {
        {"its own motion", PopDialogMotion{.length = fw::Millis(260), .fromScale = 0.96, .leaves = true}, 260, true},
        {"the frame's motion", std::nullopt, 120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::SheetCore core;
        core.title = QStringLiteral("Refund detail");
        core.names = QStringLiteral("movingSheet");
        core.body = [](const fw::RouteContext&, QWidget* parent) -> QWidget* {
            return new QLabel(QStringLiteral("Body"), parent);
        };
        core.motion = c.motion;
        const fw::DialogHandle sheet = kit::openSheetRoute(std::move(core));
        settle();
        QWidget* frame = find(QStringLiteral("movingSheetDialog"));
        ASSERT_NE(frame, nullptr);
        // The graphics effect is there only while the sheet enters, so its presence marks the fade
        // as running and its absence marks the end.
        EXPECT_NE(frame->graphicsEffect(), nullptr) << "it fades in";
        auto* entrance = frame->findChild<QVariantAnimation*>();
        ASSERT_NE(entrance, nullptr);
        EXPECT_EQ(entrance->duration(), c.length);
        EXPECT_EQ(entrance->easingCurve().type(), QEasingCurve::OutCubic);
        // The sheet must have finished entering before it is closed, so that the closing motion
        // starts from a frame fully in place.
        ASSERT_TRUE(testsupport::waitUntil([&] { return frame->graphicsEffect() == nullptr; })) << "once in, it draws straight";

        sheet.close();
        settle();
        EXPECT_EQ(exitPicture(), c.leavesAPicture);
        EXPECT_TRUE(testsupport::waitUntil([&] { return !exitPicture(); })) << "the picture goes when the motion ends";
    }
}

// A closing frame fades out on an ease-in-cubic curve run backwards over the frame's 120 ms: the
// picture's opacity, read part-way through the motion, is the curve's value at the time left.
TEST_F(PopupTest, AClosingFrameFadesOutOnAnEaseInCubicCurve)
{
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    struct Case {
        // The expected opacities follow from the 120 ms length. At 30 ms a quarter has run,
        // leaving 0.75, and 0.75 cubed is 0.421875; at 60 ms 0.5 cubed is 0.125; at 90 ms 0.25
        // cubed is 0.015625.
        int elapsed;    // ms into the closing motion
        double opacity; // of the picture's card
    };
    // (1 - t)^3 of the share t that has run.
    const Case cases[] = {{0, 1.0}, {30, 0.421875}, {60, 0.125}, {90, 0.015625}};
    // Each case opens and closes a dialog of its own, because the picture it measures is deleted
    // at the end of the pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const fw::DialogHandle dialog = PopDialog::errorDialog(QStringLiteral("Printer offline"), {});
        settle();
        QWidget* frame = find(QStringLiteral("errorDialog"));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return frame->graphicsEffect() == nullptr; }));
        dialog.close();
        settle();
        QWidget* picture = nullptr;
        // The search covers all of the application's widgets and keeps the last match, so it
        // relies on no picture being left over from an earlier pass.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("dialogExitPicture"))
                picture = w;
        ASSERT_NE(picture, nullptr) << "the frame leaves through a picture of itself";
        auto* motion = picture->findChild<QVariantAnimation*>();
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(motion->duration(), 120);
        // Pausing stops the clock, so the opacity read below belongs to the chosen time and not to
        // however long the test took to get here.
        motion->pause();
        motion->setCurrentTime(c.elapsed);
        // The image starts fully transparent, so any alpha found in it comes from the picture.
        QImage drawn(picture->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        // Drawing the children without the window background keeps the widget's own backdrop out
        // of the image; it would hide the alpha being measured.
        picture->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // The card's middle is opaque white in the frame, so the picture's alpha there is its opacity.
        const QColor middle = drawn.pixelColor(drawn.rect().center());
        EXPECT_NEAR(middle.alphaF(), c.opacity, 0.02);
        // The paused motion would never reach its end and remove the picture, so the test deletes
        // it by hand.
        delete picture; // and its motion with it
    }
}

TEST_F(PopupTest, EntrancesPlayOnceAndLeaveNothingBehind)
{
    // Animations run in real time here; every other test keeps them off.
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    // Two surfaces enter at the same time, a dialog on the frame and a side panel, so both kinds
    // of entrance are checked in one run.
    const fw::DialogHandle dialog = PopDialog::errorDialog(QStringLiteral("Printer offline"), {});
    const fw::DialogHandle panel = showScreenDesignInPopup([](const fw::RouteContext& ctx) { return pickerPage(ctx, 300); });
    settle();
    QWidget* frame = find(QStringLiteral("errorDialog"));
    QWidget* card = find(QStringLiteral("screenPopupCard"));
    ASSERT_TRUE(frame && card);
    EXPECT_NE(frame->graphicsEffect(), nullptr) << "the frame fades in";
    EXPECT_NE(card->graphicsEffect(), nullptr) << "the panel slides in";
    // The wait is well past both entrances, 120 ms for the frame and 250 ms for the panel.
    QTest::qWait(700);
    EXPECT_EQ(frame->graphicsEffect(), nullptr) << "once in, it draws straight";
    EXPECT_EQ(card->graphicsEffect(), nullptr);
}

// Closing slides a pop-up back out the way it came: the panel to the right, the centred card
// down; with disableAnimation it is gone at once, with nothing left sliding.
TEST_F(PopupTest, APopupSlidesOutAsItClosesUnlessItsAnimationIsOff)
{
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    const struct {
        const char* name;
        ScreenPopupOptions options;
        bool slides;
        bool sideways;
    } rows[] = {
        {"side panel", {}, true, true},
        {"centred card", {.showCenter = true}, true, false},
        {"no animation", {.disableAnimation = true}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::DialogHandle handle =
            showScreenDesignInPopup([](const fw::RouteContext& ctx) { return pickerPage(ctx, 300); }, row.options);
        // The longest entrance here is the centred card's 300 ms, so after 450 ms the card is at
        // rest and its position can serve as the starting point.
        QTest::qWait(450);
        QWidget* card = find(QStringLiteral("screenPopupCard"));
        ASSERT_NE(card, nullptr);
        // The position is read before the close, since the card may be gone afterwards and only
        // its picture remains to be compared.
        const QPoint shownAt = card->mapTo(window(), QPoint(0, 0));
        handle.close();
        QCoreApplication::processEvents();
        QWidget* picture = window()->findChild<QWidget*>(QStringLiteral("dialogExitPicture"));
        // The check works both ways: a sliding row must have a picture, and the row without
        // animation must have none.
        ASSERT_EQ(picture != nullptr, row.slides);
        if (!row.slides)
            continue;
        QTest::qWait(120);
        // The position is relative to the picture's parent, while shownAt is relative to the
        // window. The two can be compared because the picture is placed in the window's
        // coordinates.
        const QPoint now = picture->pos();
        // Movement is checked on one axis and stillness on the other, so a diagonal slide would
        // fail as well.
        if (row.sideways) {
            EXPECT_GT(now.x(), shownAt.x());
            EXPECT_EQ(now.y(), shownAt.y());
        } else {
            EXPECT_GT(now.y(), shownAt.y());
            EXPECT_EQ(now.x(), shownAt.x());
        }
        // Waiting for the picture to go also keeps the next row from finding this one's under the
        // same name.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !window()->findChild<QWidget*>(QStringLiteral("dialogExitPicture")); }));
    }
}

// ---- Overlay coordinator

class OverlayCoordinator : public PopupTest {
protected:
    // The coordinator's list is shared by the whole program, and the closers refer to locals of
    // the test. They are taken off here even when a test stops early, so that no later pass calls
    // into variables that no longer exist.
    void TearDown() override
    {
        WebOverlayPopupCoordinator::unregisterProfileMenuCloser(&menuA);
        WebOverlayPopupCoordinator::unregisterProfileMenuCloser(&menuB);
    }
    // Only the addresses of these two members matter: each serves as the key under which a menu's
    // closer is listed. Their values are never read.
    int menuA = 0;
    int menuB = 0;
};

TEST_F(OverlayCoordinator, ClosesEveryMenuOnceClearsTheSlotsAndEndsAfterTheFrame)
{
    QStringList closed;
    WebOverlayPopupCoordinator::registerProfileMenuCloser(&menuA, [&] {
        closed << QStringLiteral("A");
        // A closer that unregisters itself does not disturb the pass.
        WebOverlayPopupCoordinator::unregisterProfileMenuCloser(&menuA);
    });
    WebOverlayPopupCoordinator::registerProfileMenuCloser(&menuB, [&] { closed << QStringLiteral("B"); });
    // This is a second closer for a key already listed. The expected result has "B" once and no "B
    // again", so the first registration stands.
    WebOverlayPopupCoordinator::registerProfileMenuCloser(&menuB, [&] { closed << QStringLiteral("B again"); });

    auto* menuEntry = new QWidget(window());
    auto* removedEntry = new QWidget(window());
    WebOverlayPopupCoordinator::activeProfileMenuEntry = menuEntry;
    WebOverlayPopupCoordinator::activeSwitchProfileEntry = removedEntry;
    // The widget is deleted while its slot still names it, so the pass has to cope with an entry
    // that no longer exists.
    delete removedEntry; // its owner already removed it

    // A QPointer turns null when its widget is destroyed, which lets the test see the deletion
    // without touching the freed widget.
    QPointer<QWidget> watch(menuEntry);
    // The closers have run and the slots are empty by the time this call returns, as no events are
    // handled before the checks that follow. Only the returned task is still pending.
    auto task = WebOverlayPopupCoordinator::closeAllBeforeNavigation();
    // The closers run in the order they were registered, and B is still reached although A took
    // itself off the list during the pass.
    EXPECT_EQ(closed, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(WebOverlayPopupCoordinator::activeProfileMenuEntry);
    EXPECT_FALSE(WebOverlayPopupCoordinator::activeSwitchProfileEntry);
    EXPECT_FALSE(task.isReady()) << "it completes after the frame";
    settle();
    EXPECT_TRUE(task.isReady());
    EXPECT_TRUE(watch.isNull()) << "the entry the slot held is gone";

    // Only B is still listed.
    closed.clear();
    // B is called again because running a closer does not remove it from the list; A is missing
    // because it unregistered itself. This pass also runs with both entry slots empty.
    auto second = WebOverlayPopupCoordinator::closeAllBeforeNavigation();
    settle();
    EXPECT_EQ(closed, QStringList{QStringLiteral("B")});
}

} // namespace popups_test
