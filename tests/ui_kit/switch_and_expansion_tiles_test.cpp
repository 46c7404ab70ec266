// The kit's switch row and expansion tile as the business form uses them: a compact switch row
// is only as wide as its text and flips from its text, a disabled one ignores taps, and the
// expansion tile keeps its arrow beside the caller's trailing widget and tells screen readers
// what a tap on its header would do.
#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/theme/app_theme.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QImage>

#include <array>

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace switch_and_expansion_tiles_test {

// Shows the kit's tiles on a page, clicks them by object name and checks what they report, how
// wide they are and how they look. The animation tests don't wait for real time: they switch
// animations on, click to start a run, pause it and move it to chosen moments. At each moment the
// tile's colour is compared with one computed from the same easing curve, and a second click half
// way checks that closing starts from the look already reached.
class KitTiles : public testsupport::ScreenTest {};

TEST_F(KitTiles, CompactSwitchRowFlipsFromItsTextAndADisabledOneDoesNot)
{
    struct Row {
        const char* name;
        bool compact;
        bool disabled;
        bool flips;
    };
    // The disabled row is also compact, so it must keep the narrow width while ignoring the click.
    for (const Row& row :
         {Row{"compact", true, false, true}, Row{"full width", false, false, true}, Row{"disabled", true, true, false}}) {
        SCOPED_TRACE(row.name);
        // A fresh log for each row. Keeping a list and not a flag also catches a tap that calls
        // back twice.
        std::vector<bool> asked;
        SwitchTile* tile = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            tile = new SwitchTile(QStringLiteral("Enable loyalty program"), QString(), false,
                                  [&asked](bool value) { asked.push_back(value); });
            tile->setObjectName(QStringLiteral("loyaltySwitch"));
            tile->setCompact(row.compact);
            tile->setBoxed(true);
            tile->setDisabled(row.disabled);
            column->addWidget(tile);
            // Takes the spare height, so the tile is not stretched down the page.
            column->addStretch(1);
            return page;
        });
        settle();
        // Half the window is the dividing line: a compact row stays under it, a full one spans
        // more.
        if (row.compact)
            EXPECT_LT(tile->width(), kWindowSize.width() / 2);
        else
            EXPECT_GT(tile->width(), kWindowSize.width() / 2);
        // The click goes to the row itself by name, not to a switch control inside it.
        click(QStringLiteral("loyaltySwitch"));
        EXPECT_EQ(asked, row.flips ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_FALSE(tile->value()); // the owner sets the value it shows
    }
}

TEST_F(KitTiles, ExpansionHeaderKeepsItsArrowAndSaysWhatATapDoes)
{
    kitcards::CustomExpansionTile* tile = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // A trailing widget is passed in because the arrow must stay visible beside it. The tile's
        // name is the stem for its parts, here category_c1Arrow and category_c1Header.
        tile = new kitcards::CustomExpansionTile(new QLabel(QStringLiteral("Fast Food")), new QLabel(QStringLiteral("Burgers")),
                                                 {.name = QStringLiteral("category_c1"), .trailing = new QWidget});
        column->addWidget(tile);
        column->addStretch(1);
        return page;
    });
    EXPECT_TRUE(find<QWidget>(QStringLiteral("category_c1Arrow"))->isVisible());
    QWidget* header = find<QWidget>(QStringLiteral("category_c1Header"));
    EXPECT_EQ(header->accessibleDescription(), QStringLiteral("Expand for more details"));
    click(QStringLiteral("category_c1Header"));
    // Longer than the 200 ms over which the tests below step through an opening run.
    settle(std::chrono::milliseconds(250));
    EXPECT_TRUE(tile->isExpanded());
    EXPECT_EQ(header->accessibleDescription(), QStringLiteral("Collapse"));
}

TEST_F(KitTiles, ExpansionArrowTurnsFromItsClosedColourToItsOpenOneAsTheTileOpens)
{
    const QColor closed(0x9C, 0xA3, 0xAF);
    const QColor open(0xF9, 0x73, 0x16);
    kitcards::CustomExpansionTile* tile = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        tile = new kitcards::CustomExpansionTile(new QLabel(QStringLiteral("Fast Food")), new QLabel(QStringLiteral("Burgers")),
                                                 {.name = QStringLiteral("category_c1"),
                                                  .expandedArrowColor = {open, open},
                                                  .collapsedArrowColor = {closed, closed}});
        column->addWidget(tile);
        column->addStretch(1);
        return page;
    });
    auto* arrow = dynamic_cast<kitcards::GlyphIcon*>(find<QWidget>(QStringLiteral("category_c1Arrow")));
    ASSERT_NE(arrow, nullptr);
    // Mixes each channel in a straight line, with share 0 closed and 1 open. At share 0.125 red is
    // 156 + (249 - 156) * 0.125, about 168.
    const auto between = [&](qreal share) {
        return QColor::fromRgbF(float(closed.redF() + (open.redF() - closed.redF()) * share),
                                float(closed.greenF() + (open.greenF() - closed.greenF()) * share),
                                float(closed.blueF() + (open.blueF() - closed.blueF()) * share));
    };
    // One step of difference per channel is allowed for rounding between float colours and 8-bit
    // ones.
    const auto shows = [&](const QColor& expected) {
        const QColor now = arrow->color().light;
        return std::abs(now.red() - expected.red()) <= 1 && std::abs(now.green() - expected.green()) <= 1
            && std::abs(now.blue() - expected.blue()) <= 1;
    };
    EXPECT_TRUE(shows(closed));

    // Has to come before the click, because the click is what starts the run.
    fw::setAnimationsEnabled(true);
    click(QStringLiteral("category_c1Header"));
    auto* opening = tile->findChild<QVariantAnimation*>();
    ASSERT_NE(opening, nullptr);
    // Paused, the run no longer follows the clock, and setCurrentTime() puts it at an exact moment
    // and updates the colour at once.
    opening->pause();
    // InCubic is the cube of the progress: 60 ms of 200 is 0.3 and gives 0.027, and 100 ms is 0.5
    // and gives 0.125.
    const QEasingCurve easeIn(QEasingCurve::InCubic);
    for (const int ms : {0, 60, 100, 150}) {
        SCOPED_TRACE(ms);
        opening->setCurrentTime(ms);
        EXPECT_TRUE(shows(between(easeIn.valueForProgress(ms / 200.0)))) << arrow->color().light.name().toStdString();
    }
    // Closed again half way: the colour goes back from where it stood, not from the open one.
    opening->setCurrentTime(100);
    // The share reached at 100 ms, 0.125, from which the closing run has to start.
    const qreal reached = easeIn.valueForProgress(0.5);
    click(QStringLiteral("category_c1Header"));
    QVariantAnimation* closing = nullptr;
    // Picks the run that is not stopped, since an earlier one may still be a child of the tile.
    // This works whether the tile reuses its animation or makes a new one.
    for (QVariantAnimation* a : tile->findChildren<QVariantAnimation*>())
        if (a->state() != QAbstractAnimation::Stopped)
            closing = a;
    ASSERT_NE(closing, nullptr);
    closing->pause();
    closing->setCurrentTime(0);
    EXPECT_TRUE(shows(between(reached))) << arrow->color().light.name().toStdString();
    closing->setCurrentTime(100);
    // Closing eases from the reached share down to 0 over a full 200 ms, so half way it is 0.125 *
    // (1 - 0.125), about 0.109.
    EXPECT_TRUE(shows(between(reached * (1 - easeIn.valueForProgress(0.5))))) << arrow->color().light.name().toStdString();
    // Moves the run to its end; settle() then lets what follows the end take place before the tile
    // is read as closed.
    closing->setCurrentTime(200);
    settle();
    EXPECT_FALSE(tile->isExpanded());
    EXPECT_TRUE(shows(closed));
    // The switch is global, so it is put back for the tests that follow.
    fw::setAnimationsEnabled(false);
}

// Over the same run as the arrow, the tile's outline (a line along its top and bottom) and its
// fill ease out from their closed looks to their open ones, and its header's text eases in; a
// tile closed half way goes back from where it stood. Without colours of its own the outline is
// the theme's divider colour and the text the theme's text on a surface.
TEST_F(KitTiles, ExpansionOutlineFillAndHeaderTextMoveWithTheRun)
{
    const QColor line(0xDC, 0x26, 0x26);
    const QColor textClosed(0x64, 0x74, 0x8B), textOpen(0xF9, 0x73, 0x16);
    const QColor fillClosed(0xFF, 0xFF, 0xFF), fillOpen(0xFE, 0xF3, 0xC7);
    kitcards::CustomExpansionTile* tile = nullptr;
    kitcards::CustomExpansionTile* plain = nullptr;
    QLabel* title = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        title = new QLabel(QStringLiteral("Fast Food"));
        tile = new kitcards::CustomExpansionTile(title, new QLabel(QStringLiteral("Burgers")),
                                                 {.name = QStringLiteral("looks"),
                                                  .outlineColor = kitcards::ModeColor{line, line},
                                                  .textColor = kitcards::ModeColor{textOpen, textOpen},
                                                  .collapsedTextColor = kitcards::ModeColor{textClosed, textClosed},
                                                  .backgroundColor = kitcards::ModeColor{fillOpen, fillOpen},
                                                  .collapsedBackgroundColor = kitcards::ModeColor{fillClosed, fillClosed}});
        // This tile gets no colours and starts open, so its theme defaults can be read at the end
        // without running it.
        plain = new kitcards::CustomExpansionTile(new QLabel(QStringLiteral("Desi")), new QLabel(QStringLiteral("Karahi")),
                                                  {.name = QStringLiteral("plain"), .initiallyExpanded = true});
        column->addWidget(tile);
        column->addWidget(plain);
        column->addStretch(1);
        return page;
    });
    // Alpha is compared as well, because the outline changes in opacity and not in hue.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2
            && std::abs(a.alpha() - b.alpha()) <= 2;
    };
    const auto between = [](const QColor& from, const QColor& to, qreal share) {
        return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                                float(from.greenF() + (to.greenF() - from.greenF()) * share),
                                float(from.blueF() + (to.blueF() - from.blueF()) * share),
                                float(from.alphaF() + (to.alphaF() - from.alphaF()) * share));
    };
    // The closed outline is the same red at zero alpha, so mixing towards the open one changes
    // opacity alone. Starting from a transparent black would darken the colours in between.
    QColor lineClear = line;
    lineClear.setAlphaF(0);
    // The two curves part widely on the way: at half time OutCubic has reached 0.875 and InCubic
    // only 0.125, so a look driven by the wrong curve is caught.
    const QEasingCurve easeIn(QEasingCurve::InCubic), easeOut(QEasingCurve::OutCubic);
    // Painted at rest: a closed tile has no outline; the title takes the header's colour.
    const auto paintedRows = [&] {
        // Samples the middle column of a real painting at its first, central and last row, which
        // is where the top line, the fill and the bottom line lie.
        const QImage image = tile->grab().toImage();
        const int x = image.width() / 2;
        return std::array<QColor, 3>{image.pixelColor(x, 0), image.pixelColor(x, image.height() / 2),
                                     image.pixelColor(x, image.height() - 1)};
    };
    EXPECT_FALSE(near(paintedRows()[0], line));
    // The label was made by the caller, yet its palette must carry the tile's text colour.
    EXPECT_TRUE(near(title->palette().color(QPalette::WindowText), textClosed));

    fw::setAnimationsEnabled(true);
    click(QStringLiteral("looksHeader"));
    auto* opening = tile->findChild<QVariantAnimation*>();
    ASSERT_NE(opening, nullptr);
    opening->pause();
    for (const int ms : {0, 50, 100, 150, 200}) {
        SCOPED_TRACE(ms);
        opening->setCurrentTime(ms);
        const qreal t = ms / 200.0;
        // At 100 ms the outline stands at 0.875 of full opacity, an alpha of about 223.
        EXPECT_TRUE(near(tile->outlineNow(), between(lineClear, line, easeOut.valueForProgress(t))))
            << tile->outlineNow().name(QColor::HexArgb).toStdString();
        // The fill shares the outline's curve: at 100 ms its blue is 255 + (199 - 255) * 0.875,
        // which is 206.
        EXPECT_TRUE(near(tile->backgroundNow(), between(fillClosed, fillOpen, easeOut.valueForProgress(t))));
        // The text lags behind on the other curve: at 100 ms its red is 100 + (249 - 100) * 0.125,
        // about 119.
        EXPECT_TRUE(near(tile->headerTextNow(), between(textClosed, textOpen, easeIn.valueForProgress(t))))
            << tile->headerTextNow().name().toStdString();
        // Checked at each moment, so the label must follow the run and not just change at its end.
        EXPECT_TRUE(near(title->palette().color(QPalette::WindowText), tile->headerTextNow()));
    }
    // Closed again half way: each look goes back from where it stood.
    opening->setCurrentTime(100);
    // One moment gives two shares, 0.875 for the outline and 0.125 for the text, so each look
    // needs its own starting point for the way back.
    const qreal outlineReached = easeOut.valueForProgress(0.5);
    const qreal textReached = easeIn.valueForProgress(0.5);
    click(QStringLiteral("looksHeader"));
    QVariantAnimation* closing = nullptr;
    for (QVariantAnimation* a : tile->findChildren<QVariantAnimation*>())
        if (a->state() != QAbstractAnimation::Stopped)
            closing = a;
    ASSERT_NE(closing, nullptr);
    closing->pause();
    closing->setCurrentTime(0);
    EXPECT_TRUE(near(tile->outlineNow(), between(lineClear, line, outlineReached)));
    EXPECT_TRUE(near(tile->headerTextNow(), between(textClosed, textOpen, textReached)));
    closing->setCurrentTime(100);
    // What is left is the reached share times what the curve has yet to cover: 0.875 * (1 -
    // 0.875), about 0.109.
    EXPECT_TRUE(near(tile->outlineNow(), between(lineClear, line, outlineReached * (1 - easeOut.valueForProgress(0.5)))));
    // The text comes to the same 0.109 half way, as 0.125 * (1 - 0.125), though it started from a
    // much lower share.
    EXPECT_TRUE(near(tile->headerTextNow(), between(textClosed, textOpen, textReached * (1 - easeIn.valueForProgress(0.5)))));
    closing->setCurrentTime(200);
    settle();
    EXPECT_FALSE(tile->isExpanded());
    // Switched off before the last click, since what follows looks at the tile at rest and steps
    // through no run.
    fw::setAnimationsEnabled(false);

    // Open at rest: the outline's two lines in the outline colour over the open fill, and the
    // open fill between them.
    click(QStringLiteral("looksHeader"));
    settle();
    ASSERT_TRUE(tile->isExpanded());
    // One grab serves all three samples, so they come from the same painting.
    const std::array<QColor, 3> rows = paintedRows();
    EXPECT_TRUE(near(rows[0], line)) << rows[0].name().toStdString();
    EXPECT_TRUE(near(rows[1], fillOpen)) << rows[1].name().toStdString();
    EXPECT_TRUE(near(rows[2], line)) << rows[2].name().toStdString();
    screenshot(QStringLiteral("kit_expansion_tile_open_outline"));

    // No colours given: the theme's divider colour (clear in this theme) and its text colour.
    EXPECT_TRUE(plain->isExpanded());
    // Alpha alone is compared, since a fully clear colour looks the same whatever its red, green
    // and blue are.
    EXPECT_EQ(plain->outlineNow().alpha(), appTheme().divider.color.alpha());
    EXPECT_TRUE(near(plain->headerTextNow(), appTheme().scheme.onSurface));
}

} // namespace switch_and_expansion_tiles_test
