// The standard top bar and the pop-up bar: heights, the parts shown for each option, the left
// offset of the title, the action strip's end padding, ellipsis, the back and close actions,
// and the live theme.
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace app_bars_test {

// The fixture puts bars on a page of known width and switches the theme. The theme mode is shared
// by the whole process, so the destructor sets it back to light and clears the colours, even when
// a test stopped early in dark mode.
class AppBars : public testsupport::ScreenTest {
protected:
    ~AppBars() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
    // The colours are cleared after the mode is set, then the pending events run so that bars
    // already built have taken the new theme before a test reads them.
    void setDark(bool dark)
    {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        settle();
    }
    // The bar on a page 400 wide, laid out.
    template <typename Bar>
    Bar* place(Bar* bar, int width = 400)
    {
        // Adding the bar to the layout makes the page its parent, so tests delete by hand just the
        // bars they never place. The stretch takes the spare height and leaves the bar at its own.
        showPage([bar, width] {
            auto* page = new QWidget;
            page->setFixedWidth(width);
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(bar);
            column->addStretch(1);
            return page;
        });
        settle();
        return bar;
    }
    // What the button itself paints, on a transparent ground.
    static QImage drawnAlone(QWidget* button)
    {
        QImage image(button->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // With DrawChildren as the sole flag the widget's background is not filled in, so whatever
        // is opaque in the image was painted by the button itself.
        button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    // The name doubles as the object name by which tests find the button. The width of 60 is not
    // scaled, and the strip widths worked out below count on it.
    static QPushButton* action(const QString& name)
    {
        auto* button = new QPushButton(name);
        button->setObjectName(name);
        button->setFixedSize(60, 30);
        return button;
    }
};

// The height is given before scaling. The value 90 also marks the rows in which a description
// label must exist.
struct HeightRow {
    const char* description;
    qreal logical;
};

TEST_F(AppBars, TheStandardBarIsTallerWithAnyDescriptionEvenBlanks)
{
    // Recovers the scale factor from the scaler: a result of 86 for 100 gives 0.86. A height of 90
    // then becomes 77.4, and the size hint rounds it up to 78 so that nothing is cut off.
    const qreal scale = customSizeScaler(100) / 100;
    for (const HeightRow& row : {HeightRow{"", 60}, HeightRow{"Today's open orders", 90}, HeightRow{"   ", 90}}) {
        auto* bar = new CustomAppBarCustom({}, QStringLiteral("Orders"), {.description = QString::fromUtf8(row.description)});
        EXPECT_DOUBLE_EQ(bar->preferredHeight(), row.logical * scale) << '"' << row.description << '"';
        EXPECT_EQ(bar->sizeHint().height(), qCeil(row.logical * scale));
        EXPECT_EQ(bar->descriptionText() != nullptr, row.logical == 90);
        // These bars are never put on a page, so no parent frees them.
        delete bar;
    }
    auto* popup = new CustomAppBarForPopup({}, QStringLiteral("Cart"));
    EXPECT_DOUBLE_EQ(popup->preferredHeight(), 70 * scale);
    delete popup;
    // The plain numbers hold at this one scale; at any other the block is skipped and the checks
    // above stand alone.
    if (qFuzzyCompare(scale, 0.86)) {
        EXPECT_NEAR(customSizeScaler(60), 51.6, 1e-9);
        EXPECT_NEAR(customSizeScaler(90), 77.4, 1e-9);
        EXPECT_NEAR(customSizeScaler(70), 60.2, 1e-9);
    }
}

TEST_F(AppBars, TheTitleStartsAfterTheBackButtonOrAt25WithoutIt)
{
    const int s15 = qRound(customSizeScaler(15)), s10 = qRound(customSizeScaler(10));
    auto* withBack = place(new CustomAppBarCustom({}, QStringLiteral("Products")));
    ASSERT_NE(withBack->backButton(), nullptr);
    EXPECT_EQ(withBack->backButton()->x(), s15);
    // The icon and its padding on both sides are added up first and rounded once. At a scale of
    // 0.86 that is 18.92 + 10.32 = 29.24, so 29. The title then starts at 13 + 29 + 9 = 51.
    EXPECT_EQ(withBack->backButton()->width(), qRound(customSizeScaler(22) + 2 * customSizeScaler(6)));
    EXPECT_EQ(withBack->titleText()->mapTo(withBack, QPoint(0, 0)).x(),
              s15 + withBack->backButton()->width() + s10);

    auto* without = place(new CustomAppBarCustom({}, QStringLiteral("Products"), {.showBackButton = false}));
    EXPECT_EQ(without->backButton(), nullptr);
    // The 25 in the test's name is 15 + 10 before scaling. Each part is rounded by itself, so at
    // 0.86 the title starts at 13 + 9 = 22.
    EXPECT_EQ(without->titleText()->mapTo(without, QPoint(0, 0)).x(), s15 + s10);
    EXPECT_EQ(without->actionStrip(), nullptr) << "no actions, no strip";
    EXPECT_EQ(without->titleText()->mapTo(without, QPoint(0, 0)).x() + without->titleText()->width(), without->width())
        << "without actions the title block takes the whole width";
}

// The actions keep their width and the title block takes what they leave: a long title beside
// one action is cut, and beside more actions than the bar holds the title gets nothing at all
// while the strip takes the rest of the bar and scrolls.
TEST_F(AppBars, TheActionsKeepTheirWidthAndTheTitleTakesWhatTheyLeave)
{
    struct Case {
        const char* title;
        int actions;
        bool titleWhole;
        bool stripScrolls;
    };
    const Case cases[] = {
        {"Orders", 1, true, false},
        {"Orders", 2, true, false},
        {"Orders of every branch this week and the last", 1, false, false},
        {"Orders", 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + ", " + std::to_string(c.actions) + " actions");
        std::vector<QWidget*> actions;
        for (int i = 0; i < c.actions; ++i)
            actions.push_back(action(QStringLiteral("action%1").arg(i)));
        auto* bar = place(new CustomAppBarCustom({}, QString::fromUtf8(c.title), {.actions = actions}), 300);
        QScrollArea* strip = bar->actionStrip();
        ASSERT_NE(strip, nullptr);
        const int s8 = qRound(customSizeScaler(8));
        // A leading gap, then a gap and 60 pixels for each action, then 15 that is not scaled. At
        // a scale of 0.86 the gap is 7: one action needs 89, two need 156, and five need 357, more
        // than the 300 of the bar, so the strip must scroll.
        const int wanted = s8 + c.actions * (s8 + 60) + 15; // the strip's own width
        const int titleLeft = bar->titleText()->mapTo(bar, QPoint(0, 0)).x();
        // A title squeezed to no width counts as truncated too, so the row with five actions
        // expects false here although its title is short.
        EXPECT_EQ(!bar->titleText()->isTruncated(), c.titleWhole) << bar->titleText()->shownText().toStdString();
        EXPECT_EQ(strip->horizontalScrollBar()->maximum() > 0, c.stripScrolls);
        EXPECT_EQ(strip->x() + strip->width(), bar->width()) << "the strip ends at the bar's right edge";
        if (c.stripScrolls) {
            EXPECT_EQ(bar->titleText()->width(), 0) << "no room is kept for the title";
            EXPECT_EQ(strip->x(), titleLeft) << "the strip takes all the bar after the back button";
        } else {
            EXPECT_EQ(strip->width(), wanted) << "the actions stand whole";
            EXPECT_EQ(titleLeft + bar->titleText()->width(), strip->x()) << "the title takes the rest";
        }
    }
}

TEST_F(AppBars, ActionStripEndsWith15OrTouchesTheEdge)
{
    // Both actions fit in 400 pixels, so the strip is not scrolled and the positions measured are
    // where the buttons really stand. The end padding is a plain 15, while the gap between the
    // actions is scaled.
    for (const bool padding : {true, false}) {
        auto* bar = place(new CustomAppBarCustom({}, QStringLiteral("Expenses"),
                                                 {.addActionButtonsPadding = padding,
                                                  .actions = {action(QStringLiteral("exportAction")),
                                                              action(QStringLiteral("addAction"))}}));
        ASSERT_NE(bar->actionStrip(), nullptr);
        auto* last = bar->findChild<QPushButton*>(QStringLiteral("addAction"));
        auto* first = bar->findChild<QPushButton*>(QStringLiteral("exportAction"));
        const int right = last->mapTo(bar, QPoint(last->width(), 0)).x();
        EXPECT_EQ(bar->width() - right, padding ? 15 : 0) << "padding " << padding;
        EXPECT_EQ(last->mapTo(bar, QPoint(0, 0)).x() - (first->mapTo(bar, QPoint(first->width(), 0)).x()),
                  qRound(customSizeScaler(8)));
        EXPECT_LT(bar->titleText()->mapTo(bar, QPoint(bar->titleText()->width(), 0)).x(),
                  first->mapTo(bar, QPoint(0, 0)).x());
    }
}

TEST_F(AppBars, LongTextsEndInAnEllipsisWithinTheirLineLimits)
{
    const QString longTitle = QStringLiteral("Sales history of the main branch for the whole of last quarter by day");
    const QString longDescription = QStringLiteral(
        "Every order paid at the counter, by card or in cash, with discounts and refunds applied, grouped by day and "
        "by cashier, including the orders that were voided later in the evening after closing");
    // Both texts are far too long for 320 pixels, so each fills its limit, one line for the title
    // and two for the description, and the counts can be compared exactly.
    auto* bar = place(new CustomAppBarCustom({}, longTitle, {.description = longDescription}), 320);
    EXPECT_EQ(bar->titleText()->shownLineCount(), 1);
    EXPECT_EQ(bar->descriptionText()->shownLineCount(), 2);
    EXPECT_LE(bar->titleText()->mapTo(bar, QPoint(bar->titleText()->width(), 0)).x(), bar->width());
    screenshot(QStringLiteral("ui_kit_app_bar_long_texts"), bar);
}

TEST_F(AppBars, BackAndCloseOnlyCallTheirActionAndAMissingBackActionIsHarmless)
{
    // Counters rather than flags, so that an action called twice for one click would show up as 2.
    int backs = 0, closes = 0;
    place(new CustomAppBarCustom([&] { ++backs; }, QStringLiteral("Staff")));
    click(QStringLiteral("appBarBack"));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(navigator().stack().size(), 1u) << "the bar never leaves the route itself";

    place(new CustomAppBarCustom({}, QStringLiteral("Staff")));
    click(QStringLiteral("appBarBack")); // no action: nothing happens, nothing breaks

    place(new CustomAppBarForPopup([&] { ++closes; }, QStringLiteral("Margherita")));
    click(QStringLiteral("popupAppBarClose"));
    EXPECT_EQ(closes, 1);
}

TEST_F(AppBars, ColoursFollowTheThemeAndThePopupTitleKeepsItsConstructionColour)
{
    auto* bar = place(new CustomAppBarCustom({}, QStringLiteral("Orders")));
    // These two are not placed on a page. They must follow the theme all the same, so a bar's
    // colours do not depend on its being shown.
    auto* flat = new CustomAppBarForPopup({}, QStringLiteral("Cart"), {.flatStyle = true});
    auto* raised = new CustomAppBarForPopup({}, QStringLiteral("Cart"), {.backgroundColor = QColor(0xFFF7ED)});
    EXPECT_EQ(flat->shadow(), nullptr);
    ASSERT_NE(raised->shadow(), nullptr);
    EXPECT_EQ(raised->shadow()->color().rgb(), QColor(Qt::black).rgb());
    // rgb() leaves the alpha out, so the shadow's colour and its strength are checked apart. The
    // tolerance allows for rounding when the alpha is stored.
    EXPECT_NEAR(raised->shadow()->color().alphaF(), 0.12, 0.01);
    EXPECT_EQ(bar->backButton()->tint(), QColor(Qt::black));
    EXPECT_EQ(flat->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(flat->titleText()->effectiveStyle().color, QColor(0x020617));

    // Everything expected of the light theme has to be read before this switch, since the same
    // bars are then checked again in dark.
    setDark(true);
    EXPECT_EQ(bar->backButton()->tint(), QColor(Qt::white));
    EXPECT_EQ(flat->backgroundColor(), QColor(0x1E293B));
    EXPECT_EQ(raised->backgroundColor(), QColor(0xFFF7ED)) << "a given colour stays";
    EXPECT_EQ(raised->shadow()->color().rgb(), QColor(Qt::white).rgb()) << "the shadow turns white in dark";
    EXPECT_EQ(flat->closeButton()->tint(), QColor(0xF1F5F9));
    EXPECT_EQ(flat->titleText()->effectiveStyle().color, QColor(0x020617)) << "fixed at construction";
    delete flat;
    delete raised;
}

// The back and close buttons draw the bundled back-arrow and cross pictures, at the size and
// padding of their bar, in their tint: a picture that failed to load would draw nothing.
TEST_F(AppBars, BackAndCloseDrawTheirPicturesInTheirTint)
{
    auto* arrow = place(new CustomAppBarCustom({}, QStringLiteral("Orders")));
    auto* cross = new CustomAppBarCustom({}, QStringLiteral("Account"),
                                         {.backGlyph = CustomAppBarOptions::BackGlyph::Close});
    auto* popup = new CustomAppBarForPopup({}, QStringLiteral("Cart"));
    struct Row {
        const char* name;
        // The buttons belong to their bars, so the cross and the pop-up have to stay alive until
        // the last comparison after the loop.
        AppBarIconButton* button;
        QString picture;
        qreal icon;
        qreal padding;
        QColor tint;
    };
    const Row rows[] = {
        {"back arrow", arrow->backButton(), appbaricons::backPicture, 22, 6, QColor(Qt::black)},
        {"back cross", cross->backButton(), appbaricons::closePicture, 22, 6, QColor(Qt::black)},
        {"pop-up close", popup->closeButton(), appbaricons::closePicture, 16, 12, QColor(0x1E293B)},
    };
    QImage drawnBack;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.button, nullptr);
        EXPECT_EQ(row.button->picture(), row.picture);
        EXPECT_EQ(row.button->tint(), row.tint);
        // The same sum as the bar's own button size: at a scale of 0.86 the back button is 29
        // pixels a side, and the pop-up's, 16 with 12 on each side, is 34.4 and so 34.
        const int side = qRound(customSizeScaler(row.icon) + 2 * customSizeScaler(row.padding));
        EXPECT_EQ(row.button->size(), QSize(side, side));
        const QImage drawn = drawnAlone(row.button);
        int inked = 0, outside = 0;
        const int pad = qRound(customSizeScaler(row.padding));
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                if (pixel.alpha() == 0)
                    continue;
                // One pixel of slack on every side lets the picture's soft edge spill over. For a
                // 29 pixel button with a padding of 5, columns 0 to 3 and 25 to 28 must stay
                // empty.
                const bool inPadding = x < pad - 1 || y < pad - 1 || x > drawn.width() - pad || y > drawn.height() - pad;
                // Inside the padding ring a pixel counts as ink when it is fairly opaque and
                // within 8 of the tint in each channel. Fainter edge pixels are passed over, as
                // their colour is less exact.
                if (inPadding)
                    ++outside;
                else if (pixel.alpha() >= 160 && qAbs(pixel.red() - row.tint.red()) <= 8
                         && qAbs(pixel.green() - row.tint.green()) <= 8 && qAbs(pixel.blue() - row.tint.blue()) <= 8)
                    ++inked;
            }
        }
        // For a button 29 pixels wide this asks for at least 15 pixels in the tint; a missing
        // picture would give 0.
        EXPECT_GT(inked, drawn.width() / 2) << "the picture is drawn in the tint";
        EXPECT_EQ(outside, 0) << "nothing is drawn in the padding";
        // The arrow's image is kept for the comparison after the loop, where it must differ from
        // the cross.
        if (row.button == arrow->backButton()) {
            drawnBack = drawn;
        }
    }
    // Same size and tint, so only the picture's shape tells them apart.
    EXPECT_NE(drawnBack, drawnAlone(cross->backButton()));
    EXPECT_EQ(drawnBack.size(), drawnAlone(cross->backButton()).size());
    delete cross;
    delete popup;
}

} // namespace app_bars_test
