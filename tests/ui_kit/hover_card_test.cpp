/*
 * Sends synthetic hover, press and click events to hover cards, a hover button and a text wrapper,
 * then compares the look they report, or the pixels they paint, with expected values. The usual
 * path is options, then a widget put on a shown page, then pointer(), then settle(), and only then
 * the getters, because the look is read after time has passed. Animations are switched by one
 * global flag, which two tests turn on and the fixture's destructor turns off again. The theme is
 * global too, so the test that darkens it sets it back at its end.
 */
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <QtGui/QHoverEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace hover_card_test {

// Hands the hover event straight to the widget, so the real mouse cursor plays no part.
// sendEvent() is synchronous: the handler has run by the time this returns, and the event can live
// on the stack.
void pointer(QWidget* widget, bool in)
{
    // Enter and leave carry the same positions; only the event type tells them apart, so a widget
    // has to react to the type and not to where the point lies.
    QHoverEvent event(in ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(3, 3), QPointF(3, 3), QPointF(-1, -1));
    QCoreApplication::sendEvent(widget, &event);
}

// The label has no parent yet. The caller must pass it on to a widget that takes it in, as the
// tests do with the card and the wrapper.
QLabel* plainText(const QString& text)
{
    auto* label = new QLabel(text);
    // QLabel guesses the format by default and could treat text with markup as rich text; plain
    // text keeps the string as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

class HoverCardTest : public testsupport::ScreenTest {
protected:
    // Done in the destructor so that it also happens when a failed ASSERT leaves a test early;
    // otherwise the next test would start with animations running.
    ~HoverCardTest() override { fw::setAnimationsEnabled(false); }

    // Shows the widget on a fresh page and returns it under its own type, so a test can build and
    // place it in one expression and still call its getters. The layout makes the page the
    // widget's parent, so tests must not delete it.
    template <typename W>
    W* place(W* widget)
    {
        page = showPage([widget] {
            auto* p = new QWidget;
            auto* column = new QVBoxLayout(p);
            // The alignment keeps the widget at its preferred size in the corner; without it the
            // column would stretch it over the full width.
            column->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
            column->addStretch();
            return p;
        });
        settle();
        return widget;
    }

    // Null until a test shows a page. It only points at the page and does not own it.
    QWidget* page = nullptr;
};

struct LookRow {
    const char* name;
    bool enableHover;
    bool hoverBorder;     // a hover border is given
    bool hoverBackground; // a hover background is given
    // Compared with QColor::rgb(), which reports an opaque alpha, hence the leading FF in the
    // rows: QColor(0xFFF7ED) reads back as 0xFFFFF7ED.
    QRgb background;      // while the pointer rests
    QRgb border;
    qreal scale;
    qreal shadowAlpha; // of the card's own shadow
};

class HoverCardLook : public HoverCardTest, public ::testing::WithParamInterface<LookRow> {};

// Checks one resting and one hovered look per row. The resting half matters as much as the hovered
// one: after the pointer leaves, fill and scale must be back where they began, whatever the row
// allowed.
TEST_P(HoverCardLook, PointerChangesOnlyWhatTheCardAllows)
{
    const LookRow row = GetParam();
    HoverCardOptions options;
    options.enableHover = row.enableHover;
    options.border = CardBorder{QColor(0xCBD5E1), 1};
    // Left unset when the row says so, which lets the card's own defaults show. The HoverOff row
    // does the opposite: it gives both hover values and expects them to be ignored.
    if (row.hoverBorder)
        options.hoverBorder = CardBorder{QColor(0xFF5722), 2};
    if (row.hoverBackground)
        options.hoverBackgroundColor = QColor(0xFFF7ED);
    // An empty handler is enough to make the card tappable, which the cursor check below relies
    // on.
    options.onTap = [] {};
    auto* card = place(new CustomHoverCard(Qt::white, CardCorners::all(12), plainText(QStringLiteral("Table 4")), options));
    pointer(card, true);
    settle();
    EXPECT_EQ(card->currentBackground().rgb(), row.background);
    // An ASSERT, because the next line dereferences the border. The shadow count further down is
    // asserted for the same reason, before element 0 is read.
    ASSERT_TRUE(card->currentBorder());
    EXPECT_EQ(card->currentBorder()->color.rgb(), row.border);
    EXPECT_DOUBLE_EQ(card->currentScale(), row.scale);
    ASSERT_EQ(card->currentShadows().size(), 1u);
    EXPECT_NEAR(card->currentShadows()[0].color.alphaF(), row.shadowAlpha, 0.01);
    EXPECT_EQ(card->cursor().shape(), Qt::PointingHandCursor) << "a tappable card shows the click cursor either way";
    pointer(card, false);
    settle();
    EXPECT_EQ(card->currentBackground(), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(card->currentScale(), 1.0);
}

// With the default hover look the fill turns to E2E8F0 while the border stays CBD5E1, the scale
// goes to 1.03 and the shadow from 0.12 to 0.26. The names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, HoverCardLook,
                         ::testing::Values(LookRow{"HoverOff", false, true, true, 0xFFFFFFFF, 0xFFCBD5E1, 1.0, 0.12},
                                           LookRow{"DefaultsKeepBorderTurnGrey", true, false, false, 0xFFE2E8F0, 0xFFCBD5E1, 1.03,
                                                   0.26},
                                           LookRow{"GivenHoverLook", true, true, true, 0xFFFFF7ED, 0xFFFF5722, 1.03, 0.26}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoverCardTest, SideShadowAloneAndInItsTheme)
{
    HoverCardOptions options;
    // Without the card's own shadow, the list holds the side shadow alone, so element 0 is known
    // to be that one.
    options.showCardShadow = false;
    options.blueShadowSide = BlueShadowSide::bottom;
    // The fill is passed as a function here, not as a fixed colour, so the card can ask for the
    // palette's surface colour again after a theme switch.
    auto* card = place(new CustomHoverCard([] { return AppColors::instance().cardSurface; }, CardCorners::all(8),
                                           plainText(QStringLiteral("Receipt")), options));
    pointer(card, false); // wherever the pointer stands, the card rests
    EXPECT_EQ(card->currentBackground(), QColor(Qt::white));
    std::vector<CardShadow> shadows = card->currentShadows();
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0].offset, QPointF(0, 10));
    EXPECT_EQ(shadows[0].color.rgb(), 0xFFF1F5F9);
    EXPECT_NEAR(shadows[0].color.alphaF(), 0.40, 0.01);

    // The colour is the theme's at the time the side was set, and follows a new side.
    applyAppTheme(false, true);
    settle();
    EXPECT_EQ(card->currentBackground(), QColor(0x1E293B)) << "a palette fill follows the switch";
    // Fill and shadow differ on purpose: the fill has just turned dark, yet the shadow keeps the
    // light theme's F1F5F9 until a side is set again.
    EXPECT_EQ(card->currentShadows()[0].color.rgb(), 0xFFF1F5F9);
    // Setting the side takes the colour afresh from the current theme, so F1F5F9 becomes 1E293B,
    // and moves the offset from (0, 10) to (-10, 0).
    card->setBlueShadowSide(BlueShadowSide::left);
    shadows = card->currentShadows();
    EXPECT_EQ(shadows[0].color.rgb(), 0xFF1E293B);
    EXPECT_EQ(shadows[0].offset, QPointF(-10, 0));
    // The theme outlives this test, so light is restored for those that follow.
    applyAppTheme(false, false);
}

struct PressRow {
    const char* name;
    bool shrinkOnPress; // what a mobile build's owner asks for
    // How long the button stays down before the card is looked at. The rows with 60 and 120 ms lie
    // on either side of the delay after which a press shows.
    int holdMs;
    bool pressedWhileHeld;
};

class HoverCardPress : public HoverCardTest, public ::testing::WithParamInterface<PressRow> {};

// A press shows only after a short hold, so a quick tap gives no flicker of the scale. In each row
// the tap itself must still count exactly once, however long the hold and whether or not the card
// shrank.
TEST_P(HoverCardPress, ShrinksOnlyWhenAskedAfterARestingPress)
{
    const PressRow row = GetParam();
    int taps = 0;
    HoverCardOptions options;
    options.shrinkOnPress = row.shrinkOnPress;
    // Keeps the hover scale out of the reading, so that 0.98 or 1.0 can come from the press alone.
    options.enableHover = false;
    options.onTap = [&] { ++taps; };
    auto* card = place(new CustomHoverCard(Qt::white, CardCorners::all(8), plainText(QStringLiteral("Item")), options));
    const QPoint centre = card->surfaceRect().center().toPoint();
    QTest::mousePress(card, Qt::LeftButton, {}, centre);
    settle(std::chrono::milliseconds(row.holdMs));
    EXPECT_EQ(card->pressed(), row.pressedWhileHeld);
    EXPECT_DOUBLE_EQ(card->currentScale(), row.pressedWhileHeld ? 0.98 : 1.0);
    QTest::mouseRelease(card, Qt::LeftButton, {}, centre);
    // Read before any further settling, so the release has to clear the pressed state inside its
    // own event handler.
    EXPECT_FALSE(card->pressed()) << "released at once";
    // Longer than the 120 ms that suffice for a press to show. In the quick-tap row a delayed
    // press that was not cancelled on release would turn up in this wait.
    settle(std::chrono::milliseconds(200));
    EXPECT_FALSE(card->pressed()) << "a timer left over would press it late";
    EXPECT_DOUBLE_EQ(card->currentScale(), 1.0);
    EXPECT_EQ(taps, 1);
}

INSTANTIATE_TEST_SUITE_P(, HoverCardPress,
                         ::testing::Values(PressRow{"MobileQuickTap", true, 60, false},
                                           PressRow{"MobileRestingPress", true, 120, true},
                                           PressRow{"DesktopRestingPress", false, 300, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks at the scale twice during one hover: after 96 ms it must be strictly between 1.0 and 1.03,
// and after 216 ms in total it must have arrived at 1.03 exactly.
TEST_F(HoverCardTest, HoverScaleEasesOnTheSharedClock)
{
    fw::setAnimationsEnabled(true);
    auto* card = place(new CustomHoverCard(Qt::white, CardCorners::all(8), plainText(QStringLiteral("Tile")), {}));
    pointer(card, true);
    settle(std::chrono::milliseconds(96));
    EXPECT_GT(card->currentScale(), 1.0);
    EXPECT_LT(card->currentScale(), 1.03);
    settle(std::chrono::milliseconds(120));
    EXPECT_DOUBLE_EQ(card->currentScale(), 1.03);
}

struct EdgeRow {
    const char* name;
    // A recipe and not a widget: the rows are built when the tests are registered, when there may
    // be no QApplication yet, and a QWidget cannot exist without one.
    std::function<QWidget*()> make;
};

class HoverShadowEdges : public HoverCardTest, public ::testing::WithParamInterface<EdgeRow> {};

// Hovered, the surface fills the widget to its edges and the shadow spreads past them, over the
// page around it, fading out.
TEST_P(HoverShadowEdges, HoverShadowSpreadsPastTheWidget)
{
    QWidget* widget = GetParam().make();
    page = showPage([widget] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        column->setContentsMargins(30, 30, 30, 30);
        column->addWidget(widget);
        column->addStretch();
        // At 300 wide with margins of 30 the widget gets 240. A hover scale of 1.03 adds 7.2, or
        // 3.6 on each side, which leaves most of the margin for the shadow.
        p->setFixedWidth(300); // the growth of the hover scale stays well inside the margins
        return p;
    });
    settle();
    ASSERT_EQ(widget->width(), page->width() - 60);
    pointer(widget, true);
    // Both kinds of enter event are sent, so a widget that listens to either one counts as
    // hovered.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(widget, &enter);
    settle();
    QImage image(page->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without the window background leaves the page itself unpainted. What is still
    // transparent in the image was touched by no widget, so alpha alone tells surface, shadow and
    // nothing apart.
    page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // In page coordinates, like the image. QRect::right() and bottom() name the last pixel inside,
    // so adding 1 gives the first pixel outside.
    const QRect at(widget->mapTo(page, QPoint(0, 0)), widget->size());
    const int mid = at.center().y();
    const auto alpha = [&](int x, int y) { return qAlpha(image.pixel(x, y)); };
    EXPECT_GE(alpha(at.left(), mid), 200) << "the surface reaches the left edge";
    EXPECT_GE(alpha(at.right(), mid), 200) << "and the right edge";
    EXPECT_GE(alpha(at.center().x(), at.bottom()), 200) << "and the bottom";
    // Walking outwards from an edge: the surface (grown by the hover scale), then the shadow
    // fading, then nothing, all outside the widget.
    const auto spreads = [&](auto alphaAt) {
        // Skips the opaque part first, about 3 pixels for a card grown by 3.6, then wants at least
        // one pixel with alpha from 4 to 199, and under 4 at distance 29. A surface that stays
        // opaque all the way leaves i at 30 and gives false. Staying below 30 keeps the walk
        // inside the side margins.
        int i = 1;
        while (i < 30 && alphaAt(i) >= 200)
            ++i;
        bool faded = false;
        for (; i < 30; ++i)
            faded = faded || (alphaAt(i) >= 4 && alphaAt(i) < 200);
        return faded && alphaAt(29) < 4;
    };
    EXPECT_TRUE(spreads([&](int i) { return alpha(at.left() - i, mid); })) << "left";
    EXPECT_TRUE(spreads([&](int i) { return alpha(at.right() + i, mid); })) << "right";
    EXPECT_TRUE(spreads([&](int i) { return alpha(at.center().x(), at.bottom() + i); })) << "bottom";
}

INSTANTIATE_TEST_SUITE_P(, HoverShadowEdges,
                         ::testing::Values(EdgeRow{"Card",
                                                   [] {
                                                       return new CustomHoverCard(Qt::white, CardCorners::all(12),
                                                                                  plainText(QStringLiteral("Order 1042")), {});
                                                   }},
                                           EdgeRow{"Button",
                                                   [] {
                                                       CustomButtonOptions options;
                                                       // The button is asked for its hover effect
                                                       // explicitly, while the card above hovers with
                                                       // default options.
                                                       options.enableHoverEffect = true;
                                                       options.buttonHeight = 44;
                                                       return new CustomButtonNew(
                                                           QStringLiteral("Place order"), [] {}, options);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnderlineRow {
    const char* name;
    bool enableHover;
    bool underline;
    bool tap;
    bool drawn;
    // Compared only in rows where cursorSet is true; in the others the widget has no cursor of its
    // own to compare.
    Qt::CursorShape cursor;
    bool cursorSet;
};

class HoverWrapperFlags : public HoverCardTest, public ::testing::WithParamInterface<UnderlineRow> {};

// Tries the hover and underline flags together with a tap handler. The line needs both flags,
// while the tap works without either of them.
TEST_P(HoverWrapperFlags, UnderlineAndCursorFollowTheFlags)
{
    const UnderlineRow row = GetParam();
    int taps = 0;
    HoverWrapperOptions options;
    options.enableHover = row.enableHover;
    options.showHoverUnderline = row.underline;
    if (row.tap)
        options.onTap = [&] { ++taps; };
    auto* wrapper = place(new HoverTextWrapper(plainText(QStringLiteral("View all orders")), options));
    // The name is what click() below finds the wrapper by.
    wrapper->setObjectName(QStringLiteral("viewAll"));
    settle();
    pointer(wrapper, true);
    settle(std::chrono::milliseconds(300));
    EXPECT_EQ(wrapper->underlineWidth() > 0, row.drawn);
    // Qt sets this attribute once a widget is given its own cursor. Checking it tells a chosen
    // cursor from one merely inherited from the parent, which cursor() alone would not.
    EXPECT_EQ(wrapper->testAttribute(Qt::WA_SetCursor), row.cursorSet);
    if (row.cursorSet) {
        EXPECT_EQ(wrapper->cursor().shape(), row.cursor);
    }
    click(QStringLiteral("viewAll"));
    EXPECT_EQ(taps, row.tap ? 1 : 0);
}

// The second row shows the hand cursor without a line, as hover is off; the last one shows that a
// tap handler alone sets no cursor.
INSTANTIATE_TEST_SUITE_P(
    , HoverWrapperFlags,
    ::testing::Values(UnderlineRow{"Both", true, true, true, true, Qt::PointingHandCursor, true},
                      UnderlineRow{"UnderlineWithoutHover", false, true, true, false, Qt::PointingHandCursor, true},
                      UnderlineRow{"HoverWithoutUnderline", true, false, false, false, Qt::ArrowCursor, false},
                      UnderlineRow{"NeitherTapOnly", false, false, true, false, Qt::ArrowCursor, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoverCardTest, UnderlineGrowsAndFadesWithThePointer)
{
    fw::setAnimationsEnabled(true);
    HoverWrapperOptions options;
    options.enableHover = true;
    options.showHoverUnderline = true;
    options.padding = QMargins(6, 2, 6, 2);
    options.underlineColor = QColor(0xFF5722);
    auto* text = plainText(QStringLiteral("Open the menu"));
    auto* wrapper = place(new HoverTextWrapper(text, options));
    // The left and right padding of 6 each make up the 12.
    ASSERT_EQ(wrapper->measuredWidth(), text->width() + 12) << "the padded text is measured";
    pointer(wrapper, true);
    settle(std::chrono::milliseconds(96));
    const qreal half = wrapper->progress();
    EXPECT_GT(half, 0.3);
    EXPECT_LT(half, 0.7);
    // One progress value drives both width and opacity: with a measured width of 100 and progress
    // 0.5, the line is 50 wide at alpha 0.5. The colour given is opaque, so its alpha equals the
    // progress.
    EXPECT_NEAR(wrapper->underlineWidth(), wrapper->measuredWidth() * half, 0.01);
    EXPECT_NEAR(wrapper->underlineColour().alphaF(), half, 0.01);
    // 246 ms after the pointer came, the line must have its full width, with no remainder left by
    // rounding.
    settle(std::chrono::milliseconds(150));
    EXPECT_DOUBLE_EQ(wrapper->underlineWidth(), wrapper->measuredWidth());
    screenshot(QStringLiteral("hover_text_underline"), wrapper);
    pointer(wrapper, false);
    settle(std::chrono::milliseconds(250));
    EXPECT_DOUBLE_EQ(wrapper->underlineWidth(), 0);
}

} // namespace hover_card_test
