/*
 * Checks a push button that takes its enabled and loading state from shared observables: when it
 * accepts clicks, how wide and high it becomes, how hovering and pressing change its look, and
 * what reaches the screen. Tests fill an options object, hand it to the button with a callback,
 * place the button in a page and call settle() before measuring, so that the layout has been
 * applied. After that they change things through input events or through the observables they
 * still hold. Several suites run one test body over a table of rows.
 */
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "support/screen_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace button_test {

// A solid pixmap of known size lets the width test add up exact pixels without an image file.
// QPixmap needs a running GUI application, so this must not be called from a static initializer.
QIcon squareIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    return QIcon(pixmap);
}

class ButtonTest : public testsupport::ScreenTest {
protected:
    // A page holding `button` in a bounded column, with a second, natural-width run below.
    CustomButtonNew* place(CustomButtonNew* button)
    {
        showPage([button] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            // Adding the button makes it a child of the page, which then owns it, so the pointer
            // that place() returns lasts only as long as the page.
            column->addWidget(button);
            column->addStretch();
            return page;
        });
        return button;
    }

    // Sends the events straight to the widget, so the result doesn't depend on where the real
    // pointer is. sendEvent() returns after the event is handled, so callers can read the new
    // state at once.
    void hover(QWidget* widget, bool in)
    {
        if (in) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(widget, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(widget, &leave);
        }
    }
};

// taps is the number expected from one click. It also serves as the active flag: above 0 means the
// button must be active.
struct StateRow {
    const char* name;
    bool enabled;
    bool loading;
    int taps;
};

class ButtonStates : public ButtonTest, public ::testing::WithParamInterface<StateRow> {};

TEST_P(ButtonStates, OnlyAnActiveButtonTakesClicks)
{
    const StateRow row = GetParam();
    int taps = 0;
    CustomButtonOptions options;
    options.buttonColor = QColor(0x10, 0x80, 0x30);
    options.isEnabled = std::make_shared<fw::Rx<bool>>(row.enabled);
    options.isLoading = std::make_shared<fw::Rx<bool>>(row.loading);
    auto* button = place(new CustomButtonNew(
        QStringLiteral("Save"), [&] { ++taps; }, options));
    button->setObjectName(QStringLiteral("saveButton"));
    settle();

    // Two clicks make the expected total twice the row's value, 2 for the enabled row and 0 for
    // the others, so a button that works once and then goes dead fails too.
    click(QStringLiteral("saveButton"));
    click(QStringLiteral("saveButton"));
    EXPECT_EQ(taps, row.taps * 2);
    const bool active = row.taps > 0;
    EXPECT_EQ(button->isActive(), active);
    EXPECT_EQ(button->cursor().shape(), active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Inactive buttons are grey whatever colour was asked for.
    EXPECT_EQ(button->currentFill(), active ? QColor(0x10, 0x80, 0x30) : QColor::fromRgb(0x94A3B8));
}

// These are all four combinations of the two flags. Being disabled or loading is enough on its own
// to block clicks.
INSTANTIATE_TEST_SUITE_P(, ButtonStates,
                         ::testing::Values(StateRow{"Enabled", true, false, 1}, StateRow{"Disabled", false, false, 0},
                                           StateRow{"Loading", true, true, 0}, StateRow{"DisabledAndLoading", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The test keeps its own pointers to the observables it puts in the options, so set() reaches the
// button already on show and nothing has to be rebuilt.
TEST_F(ButtonTest, CallersObservablesSwitchTheButtonInPlace)
{
    int taps = 0;
    auto loading = std::make_shared<fw::Rx<bool>>(false);
    auto enabled = std::make_shared<fw::Rx<bool>>(true);
    CustomButtonOptions options;
    options.isLoading = loading;
    options.isEnabled = enabled;
    // With its natural width the button would change size if the loading look measured differently
    // from the label; an expanded one would hide that.
    options.expandWidth = false;
    auto* button = place(new CustomButtonNew(
        QStringLiteral("Accept order"), [&] { ++taps; }, options));
    button->setObjectName(QStringLiteral("acceptButton"));
    settle();
    // The reference for both later states. Loading and disabling must keep this size, so that
    // neighbouring widgets don't shift.
    const QSize idle = button->size();
    screenshot(QStringLiteral("button_idle"), button);

    loading->set(true); // a busy button ignores clicks and keeps its size
    settle();
    click(QStringLiteral("acceptButton"));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(button->size(), idle);
    screenshot(QStringLiteral("button_loading"), button);

    loading->set(false);
    settle();
    click(QStringLiteral("acceptButton"));
    EXPECT_EQ(taps, 1);

    // The count is already 1 from the click before, so a click let through here would make it 2.
    enabled->set(false);
    settle();
    click(QStringLiteral("acceptButton"));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->size(), idle);
}

TEST_F(ButtonTest, PressOutsideOrReleaseOutsideIsNoTap)
{
    int taps = 0;
    auto* button = place(new CustomButtonNew(QStringLiteral("Retry"), [&] { ++taps; }));
    settle();
    const QPoint inside = button->rect().center();
    // Just past the right edge at the same height, so the horizontal position alone puts it
    // outside.
    const QPoint outside(button->width() + 5, inside.y());
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    // The release still goes to the button although the point lies outside it. Qt does the same
    // for real input, as a pressed widget holds the mouse until release, so the button has to
    // check the position itself.
    QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
    EXPECT_EQ(taps, 0);
    QTest::mouseClick(button, Qt::RightButton, {}, inside);
    EXPECT_EQ(taps, 0);
    // Shows that neither the abandoned press nor the right click left state behind that would
    // swallow or double the next tap.
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(taps, 1);
}

// An invalid shadow and a transparent one are different results: the first means no shadow at all,
// the second a valid colour with alpha 0.
struct HoverRow {
    const char* name;
    bool effect;
    bool showColor;
    bool enabled;
    qreal scale;
    QColor shadow; // invalid: none
};

class ButtonHover : public ButtonTest, public ::testing::WithParamInterface<HoverRow> {};

// Hovering changes the scale and shadow only if the effect is switched on and the button is
// active. Leaving must bring back scale 1.0 and no shadow in every row.
TEST_P(ButtonHover, ScaleAndShadowOnlyWithTheEffectWhileActive)
{
    const HoverRow row = GetParam();
    CustomButtonOptions options;
    options.enableHoverEffect = row.effect;
    options.showHoverColor = row.showColor;
    options.isEnabled = std::make_shared<fw::Rx<bool>>(row.enabled);
    auto* button = place(new CustomButtonNew(QStringLiteral("Restore"), {}, options));
    settle();
    hover(button, true);
    // Read straight after the event, with no settle() between, so the full target value is
    // expected at once.
    EXPECT_DOUBLE_EQ(button->currentScale(), row.scale);
    EXPECT_EQ(button->currentShadow().isValid(), row.shadow.isValid());
    if (row.shadow.isValid()) {
        // rgba() is needed because the expected shadows are all black and differ only in alpha, 31
        // against 0; rgb() would treat them as equal.
        EXPECT_EQ(button->currentShadow().rgba(), row.shadow.rgba());
    }
    hover(button, false);
    EXPECT_DOUBLE_EQ(button->currentScale(), 1.0);
    EXPECT_FALSE(button->currentShadow().isValid());
}

// The first row has showColor set and still expects no shadow, so that option has no effect of its
// own. In the disabled row both hover options are on and the inactive state wins.
INSTANTIATE_TEST_SUITE_P(, ButtonHover,
                         ::testing::Values(HoverRow{"NoEffectByDefault", false, true, true, 1.0, QColor()},
                                           HoverRow{"Effect", true, true, true, 1.05, QColor(0, 0, 0, 31)},
                                           HoverRow{"EffectTransparentShadow", true, false, true, 1.05, QColor(Qt::transparent)},
                                           HoverRow{"EffectButDisabled", true, true, false, 1.0, QColor()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, WidthFollowsExpandWidthAndContent)
{
    CustomButtonOptions natural;
    natural.expandWidth = false;
    CustomButtonOptions iconOnly;
    iconOnly.expandWidth = false;
    iconOnly.icon = squareIcon();
    iconOnly.iconSize = 16;
    CustomButtonOptions bare;
    bare.expandWidth = false;
    bare.buttonHeight = 40;
    auto* wide = new CustomButtonNew(QStringLiteral("Continue"), {});
    auto* narrow = new CustomButtonNew(QStringLiteral("Continue"), {}, natural);
    // Spaces instead of an empty string check that a blank label takes no width.
    auto* icon = new CustomButtonNew(QStringLiteral("   "), {}, iconOnly);
    auto* empty = new CustomButtonNew(QString(), {}, bare);
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // An alignment makes the layout give a widget its own size instead of the whole cell. Only
        // the wide button goes without one, so that it can fill the column.
        for (QWidget* w : {static_cast<QWidget*>(wide), static_cast<QWidget*>(narrow), static_cast<QWidget*>(icon),
                           static_cast<QWidget*>(empty)})
            column->addWidget(w, 0, w == wide ? Qt::Alignment() : Qt::AlignLeft);
        column->addStretch();
        return page;
    });
    settle();
    // contentsRect() doesn't leave out the layout's margins, so they are taken off here: a page
    // 420 wide would leave 402. The check asks for at least this width, so a style with smaller
    // margins passes as well.
    const int columnWidth = wide->parentWidget()->contentsRect().width() - 2 * 9; // default layout margins
    EXPECT_GE(wide->width(), columnWidth);
    // A loose bound that tells content width from column width; the comparison with the size hint
    // then fixes the exact value.
    EXPECT_LT(narrow->width(), wide->width() / 4);
    EXPECT_EQ(narrow->width(), narrow->sizeHint().width());
    // Blank label with an icon: the icon inside the padding; neither: the padding alone.
    EXPECT_EQ(icon->width(), 16 + 5 + 5 + 2);
    EXPECT_EQ(empty->size(), QSize(5 + 5 + 2, 40));
}

TEST_F(ButtonTest, LongLabelStaysOnOneLine)
{
    CustomButtonOptions options;
    auto* button = place(new CustomButtonNew(QString(60, QLatin1Char('W')), {}, options));
    // The limit is set on the page because the button expands to its column by default. Sixty wide
    // letters cannot fit in 200 pixels.
    button->parentWidget()->setFixedWidth(200);
    settle();
    EXPECT_LE(button->width(), 200);
    // A label wrapped onto more lines would need more height than the hint for one line.
    EXPECT_EQ(button->height(), button->sizeHint().height());
    EXPECT_TRUE(button->labelCut());
    EXPECT_TRUE(button->toolTip().isEmpty()) << "the cut label is all the button shows";
}

struct BodyRow {
    const char* name;
    bool hoverEffect;
};

class ButtonBody : public ButtonTest, public ::testing::WithParamInterface<BodyRow> {};

// The body is the whole button, with or without the hover effect: a given height is the height
// drawn, and an expanded button spans the column as a plain one does. A press tints the body.
TEST_P(ButtonBody, FillsTheButtonAndTintsWhilePressed)
{
    CustomButtonOptions options;
    options.buttonHeight = 44;
    options.enableHoverEffect = GetParam().hoverEffect;
    options.buttonColor = QColor(0x10, 0x80, 0x40);
    // Serves as the yardstick for width: it has default options and shares the column, so the test
    // needs no fixed number.
    auto* plain = new CustomButtonNew(QStringLiteral("Plain"), [] {});
    auto* button = new CustomButtonNew(QStringLiteral("Refund"), [] {}, options);
    QWidget* page = showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        column->setSpacing(20);
        column->addWidget(plain);
        column->addWidget(button);
        column->addStretch();
        return p;
    });
    settle();
    EXPECT_EQ(button->height(), 44);
    EXPECT_EQ(button->width(), plain->width());
    // Grabs the page anew on each call, so it sees the look after the latest press or release.
    // Grabbing the page instead of the button also shows anything the page paints around or over
    // it.
    const auto bodyAt = [&](QPoint at) { return page->grab().toImage().pixelColor(button->mapTo(page, at)).rgb(); };
    const int x = 3 * button->width() / 4; // clear of the label
    // A height of 44 has rows 0 to 43, so these two samples are the outermost rows. A body drawn
    // smaller to leave room for hover growth would show the page's colour there.
    EXPECT_EQ(bodyAt(QPoint(x, 0)), options.buttonColor->rgb()) << "top row";
    EXPECT_EQ(bodyAt(QPoint(x, 43)), options.buttonColor->rgb()) << "bottom row";
    // Press, sample and release all use the same point halfway down, so the tint is the only thing
    // that can change between the readings.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(x, 22));
    EXPECT_NE(bodyAt(QPoint(x, 22)), options.buttonColor->rgb()) << "the press shows on the body";
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(x, 22));
    EXPECT_EQ(bodyAt(QPoint(x, 22)), options.buttonColor->rgb());
}

INSTANTIATE_TEST_SUITE_P(, ButtonBody, ::testing::Values(BodyRow{"Plain", false}, BodyRow{"WithHoverEffect", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LabelRow {
    const char* name;
    bool hoverEffect;
    bool shadowedParent;
};

class ButtonLabel : public ButtonTest, public ::testing::WithParamInterface<LabelRow> {};

// The label is drawn on the body whether or not the button spills its hover growth, and also
// inside a card that carries an effect of its own (a pop-up's drop shadow).
TEST_P(ButtonLabel, LabelShowsOnTheBody)
{
    CustomButtonOptions options;
    options.enableHoverEffect = GetParam().hoverEffect;
    // Black fill under white text gives the greatest contrast, so a plain grey threshold can tell
    // the label from the body.
    options.buttonColor = QColor(Qt::black);
    options.textStyle = TextStyle{QColor(Qt::white), 500, 15};
    // The 30 pixels at the left keep the label away from the point 8 pixels in, where the fill is
    // sampled at the end.
    options.buttonPadding = QMargins(30, 10, 30, 10);
    options.expandWidth = false;
    CustomButtonNew* button = nullptr;
    QWidget* page = showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        auto* card = new QWidget;
        if (GetParam().shadowedParent) {
            // With a graphics effect Qt draws the card and its children into an off-screen pixmap
            // first, a different route from normal painting, so the button has to work on both.
            auto* shadow = new QGraphicsDropShadowEffect(card);
            shadow->setBlurRadius(20);
            shadow->setOffset(0, 10);
            card->setGraphicsEffect(shadow);
        }
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(20, 20, 20, 20);
        button = new CustomButtonNew(QStringLiteral("Find Food"), [] {}, options);
        row->addWidget(button);
        row->addStretch();
        column->addWidget(card);
        column->addStretch();
        return p;
    });
    settle();
    // What the window shows, through its own painting (not a render of the widgets).
    QWidget* shown = page->window();
    // repaint() draws immediately, while update() would only queue the work and the grab could
    // come too early.
    shown->repaint();
    const QImage shot = shown->screen()->grabWindow(shown->winId()).toImage();
    // The grab covers the whole window, so the button's position is mapped to the window and not
    // to the page.
    const QRect body(button->mapTo(shown, QPoint(0, 0)), button->size());
    int light = 0;
    // Counts bright pixels instead of matching letters, because glyph shapes depend on the
    // installed font. bottom() and right() are the last row and column inside the rectangle, hence
    // the <= in both loops.
    for (int y = body.top(); y <= body.bottom(); ++y)
        for (int x = body.left(); x <= body.right(); ++x)
            if (qGray(shot.pixel(x, y)) > 160)
                ++light;
    EXPECT_GT(light, 20) << "no label drawn on the body";
    EXPECT_EQ(QColor(shot.pixel(body.left() + 8, body.center().y())).rgb(), QColor(Qt::black).rgb()) << "the body's fill";
}

INSTANTIATE_TEST_SUITE_P(, ButtonLabel,
                         ::testing::Values(LabelRow{"Plain", false, false}, LabelRow{"HoverEffect", true, false},
                                           LabelRow{"PlainInShadowedCard", false, true},
                                           LabelRow{"HoverEffectInShadowedCard", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mainly produces pictures of the button's looks side by side in both themes; the one value
// checked is the disabled grey in the dark theme.
TEST_F(ButtonTest, GalleryLightAndDark)
{
    auto loading = std::make_shared<fw::Rx<bool>>(true);
    auto disabled = std::make_shared<fw::Rx<bool>>(false);
    CustomButtonOptions busy;
    busy.isLoading = loading;
    CustomButtonOptions off;
    off.isEnabled = disabled;
    CustomButtonOptions withIcon;
    withIcon.icon = squareIcon();
    withIcon.iconSize = 16;
    withIcon.iconPadding = QMargins(0, 0, 8, 0);
    withIcon.buttonPadding = QMargins(12, 10, 12, 10);
    CustomButtonOptions outlined;
    outlined.buttonColor = AppColors::whiteStatic();
    outlined.borderColor = QColor(0xCB, 0xD5, 0xE1);
    outlined.textStyle = TextStyle{QColor(0x33, 0x41, 0x55), 600, 16};
    outlined.expandWidth = false;
    outlined.buttonPadding = QMargins(16, 8, 16, 8);
    CustomButtonOptions hoverable;
    hoverable.enableHoverEffect = true;
    hoverable.buttonPadding = QMargins(12, 10, 12, 10);
    QWidget* hovered = nullptr;
    QWidget* page = showPage([&] {
        auto* p = new QWidget;
        p->setObjectName(QStringLiteral("buttonGallery"));
        auto* column = new QVBoxLayout(p);
        column->addWidget(new CustomButtonNew(QStringLiteral("Save changes"), {}, withIcon));
        column->addWidget(new CustomButtonNew(QStringLiteral("Saving"), {}, busy));
        column->addWidget(new CustomButtonNew(QStringLiteral("Disabled"), {}, off));
        column->addWidget(new CustomButtonNew(QStringLiteral("Cancel"), {}, outlined));
        auto* h = new CustomButtonNew(QStringLiteral("Hovered with effect"), {}, hoverable);
        hovered = h;
        column->addWidget(h);
        // Eighty letters don't fit in a page 360 wide, so the picture includes a label that is too
        // long.
        column->addWidget(new CustomButtonNew(QString(80, QLatin1Char('x')), {}));
        column->addStretch();
        p->setFixedWidth(360);
        return p;
    });
    settle();
    hover(hovered, true);
    screenshot(QStringLiteral("button_gallery_light"), page);
    applyAppTheme(false, true);
    settle();
    // Sent again so that the dark picture doesn't rely on the hover state outlasting the theme
    // change.
    hover(hovered, true);
    screenshot(QStringLiteral("button_gallery_dark"), page);
    // Item 2 is the third button added, the disabled one. The index and the cast depend on the
    // order of the addWidget() calls above, so a button inserted before it would shift the check.
    // The expected grey is darker than the 0x94A3B8 of the light theme.
    EXPECT_EQ(static_cast<CustomButtonNew*>(page->layout()->itemAt(2)->widget())->currentFill(), QColor::fromRgb(0x64748B));
    // Returns to the light theme, which the fill colours expected by the other tests belong to.
    applyAppTheme(false, false);
}

} // namespace button_test
