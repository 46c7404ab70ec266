/*
 * Places the contact row, the bottom button with its bar and the active button on real pages, and
 * checks their sizes, texts, taps and colours. The page widths are fixed, because wrapping and
 * spanning depend on the room a widget is given. settle() comes before the geometry is read, so
 * that the layout has been worked out by then. Translations and theme are shared by the whole
 * process: the fixture installs and clears the first around a test, and the test that turns the
 * theme dark turns it light again.
 */
#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace bottom_bar_test {

class BottomBarTest : public testsupport::ScreenTest {
protected:
    void SetUp() override { l10n::installTranslations(); }
    void TearDown() override { fw::Translations::instance().clear(); }

    // The stretch below the widget takes up the spare height, so the widget keeps the height it
    // asks for and is not pulled down the page.
    QWidget* place(QWidget* widget, int width = 400)
    {
        return showPage([widget, width] {
            auto* p = new QWidget;
            auto* column = new QVBoxLayout(p);
            column->addWidget(widget);
            column->addStretch();
            p->setFixedWidth(width);
            return p;
        });
    }
};

TEST_F(BottomBarTest, ChooseFromContactsIsEmptyWhereThereIsNoContactBook)
{
    for (const bool largeScreen : {true, false}) {
        SCOPED_TRACE(largeScreen);
        // The function returns a widget in both cases, so a caller can add it to a layout without
        // asking. On a large screen that widget is an empty one of 0 x 0 and holds no label.
        QWidget* row = chooseFromContact(largeScreen);
        place(row);
        settle();
        auto* text = row->findChild<QLabel*>(QStringLiteral("chooseFromContactText"));
        if (largeScreen) {
            EXPECT_EQ(row->size(), QSize(0, 0));
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), QStringLiteral("Choose from contacts"));
            EXPECT_TRUE(text->isVisible());
        }
    }
}

TEST_F(BottomBarTest, BottomButtonTapsAndTheBarFollowsTheTheme)
{
    int taps = 0;
    auto* button = new CustomBottomButton([&] { ++taps; }, QStringLiteral("Save supplier"));
    button->setObjectName(QStringLiteral("saveSupplier"));
    auto* bar = new CustomBottomContainerWithShadow(button);
    QWidget* page = place(bar);
    settle();
    click(QStringLiteral("saveSupplier"));
    EXPECT_EQ(taps, 1);
    // A lower bound is enough: the page is 400 wide and its column keeps the default margins, so
    // the exact width depends on the style.
    EXPECT_GT(button->width(), 300) << "the bottom button spans the bar";
    // The expected height passes through the same scaler as the widget's, so it follows the scale
    // in use. The painted bar and the widget are equally high, which leaves the shadow outside the
    // widget's layout height.
    EXPECT_EQ(bar->barRect().height(), qRound(customSizeScaler(80)));
    EXPECT_EQ(bar->height(), qRound(customSizeScaler(80))) << "the shadow above takes no room of the layout";
    EXPECT_EQ(bar->fill(), QColor(Qt::white));
    // The shadow is asked for afresh and not kept, since it depends on the theme: black in light
    // mode, white in dark. rgb() reports full alpha whatever the colour's own is, hence the
    // separate alpha check below.
    EXPECT_EQ(CustomBottomContainerWithShadow::shadow().color.rgb(), 0xFF000000);
    applyAppTheme(false, true);
    settle();
    EXPECT_EQ(bar->fill(), QColor(0x1E293B)) << "a bar built in light mode turns dark";
    EXPECT_EQ(CustomBottomContainerWithShadow::shadow().color.rgb(), 0xFFFFFFFF);
    EXPECT_NEAR(CustomBottomContainerWithShadow::shadow().color.alphaF(), 0.20, 0.01);
    screenshot(QStringLiteral("bottom_bar_dark"), page);
    // The theme outlives the test, so it goes back to light for the tests that follow.
    applyAppTheme(false, false);
}

TEST_F(BottomBarTest, ActiveButtonLabelWrapsInsteadOfBeingCut)
{
    // Both buttons share one 260 wide page, so the one-line button serves as the measure for the
    // wrapped one.
    QWidget* shortPill = activeButton(QStringLiteral("Continue"));
    QWidget* longPill = activeButton(QStringLiteral("Continue with the restaurant you chose and set up its first menu"));
    showPage([=] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        column->addWidget(shortPill);
        column->addWidget(longPill);
        column->addStretch();
        p->setFixedWidth(260);
        return p;
    });
    settle();
    auto* label = longPill->findChild<QLabel*>(QStringLiteral("activeButtonLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // More than 10 pixels of extra height shows that the long label got further lines. The next
    // check makes sure that it does not run out of the pill on the right instead.
    EXPECT_GT(longPill->height(), shortPill->height() + 10);
    EXPECT_LE(label->geometry().right(), longPill->width());
}

TEST_F(BottomBarTest, ActiveButtonKeepsItsPaddingAroundThePill)
{
    struct Row {
        const char* name;
        const char* label;
        bool wraps;
    };
    // Two rows are needed because the label is laid out by two rules: a wrapping one fills the
    // pill, a short one is centred in it.
    const Row rows[] = {
        {"one line", "Continue", false},
        {"wrapping", "Continue with the restaurant you chose and set up its first menu", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* outer = activeButton(QString::fromUtf8(row.label));
        showPage([=] {
            auto* p = new QWidget;
            auto* column = new QVBoxLayout(p);
            // Without margins the button starts at the very edge of the page, and the distances
            // measured below are its own padding alone.
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(outer);
            column->addStretch();
            p->setFixedWidth(260);
            return p;
        });
        settle();
        auto* pill = outer->findChild<QWidget*>(QStringLiteral("activeButtonPill"));
        auto* label = outer->findChild<QLabel*>(QStringLiteral("activeButtonLabel"));
        ASSERT_NE(pill, nullptr);
        ASSERT_NE(label, nullptr);
        // The distances are scaled and rounded one by one: 15 at the sides, 10 below the pill and
        // 8 above and below the label. There is none above the pill.
        const int s15 = qRound(customSizeScaler(15));
        const int s10 = qRound(customSizeScaler(10));
        const int s8 = qRound(customSizeScaler(8));
        EXPECT_EQ(pill->x(), s15);
        // QRect::right() is the last column inside the rectangle, left + width - 1, hence the
        // extra 1. Were the button 260 wide with a padding of 15, the pill would end at 244, and
        // 260 - 244 - 1 gives 15. bottom() works the same way.
        EXPECT_EQ(outer->width() - pill->geometry().right() - 1, s15);
        EXPECT_EQ(pill->y(), 0);
        EXPECT_EQ(outer->height() - pill->geometry().bottom() - 1, s10);
        EXPECT_EQ(label->y(), s8);
        EXPECT_EQ(pill->height() - label->geometry().bottom() - 1, s8);
        if (row.wraps) {
            EXPECT_EQ(label->width(), pill->width()) << "a wrapping label takes the pill's whole width";
        } else {
            EXPECT_EQ(label->x() + label->width() / 2, pill->width() / 2) << "a short label sits in the middle";
        }
    }
}

} // namespace bottom_bar_test
