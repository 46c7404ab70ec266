/*
 * Checks the checkbox and radio marks, the labelled checkbox row and the ticked looks of cards and
 * marks, mostly by reading pixels of what is really drawn. The row test presses rows whose callers
 * do or do not store the answer, then looks at the layout and the dark theme. The tick test builds
 * one page and reads it in the light and the dark look: shownAt takes a pixel from the whole
 * window, over works out what a see-through tint must give there, and near compares the two. The
 * theme outlives a page, so tests that change it put the light one back.
 */
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/theme/app_colors.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>

namespace selection_controls_test {

class SelectionControlsTest : public testsupport::ScreenTest {};

// A selected mark is filled across its whole 25 by 25: edge to edge through its middle.
TEST_F(SelectionControlsTest, SelectedMarksFillTheirWholeBox)
{
    // Both marks live on the stack without a page or parent; grab() renders them without their
    // being shown.
    CustomCheckboxSelection box(true);
    CustomRadioSelection radio(true);
    for (QWidget* mark : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&radio)}) {
        SCOPED_TRACE(mark == &box ? "checkbox" : "radio");
        // The size is 25 passed through the scaler and rounded, so the check holds at other scales
        // than 1.
        ASSERT_EQ(mark->size(), QSize(qRound(customSizeScaler(25)), qRound(customSizeScaler(25))));
        const QImage shot = mark->grab().toImage();
        // Positions come from the image and not from the widget, as a grab has more pixels than
        // the widget has units on a dense screen.
        const int mid = shot.height() / 2;
        const QColor primary = AppColors::primary();
        // Up to 8 per channel is allowed, as the outermost column may be softened by antialiasing.
        const auto near = [&](QColor c) {
            return std::abs(c.red() - primary.red()) <= 8 && std::abs(c.green() - primary.green()) <= 8
                && std::abs(c.blue() - primary.blue()) <= 8;
        };
        // A circle touches the sides of its box only at half height, so this row is the one where
        // the radio can be held to the same rule as the checkbox.
        EXPECT_TRUE(near(shot.pixelColor(0, mid))) << "left edge " << shot.pixelColor(0, mid).name().toStdString();
        EXPECT_TRUE(near(shot.pixelColor(shot.width() - 1, mid))) << "right edge";
    }
}

TEST_F(SelectionControlsTest, RowAsksForTheOppositeAndShowsOnlyWhatTheCallerStores)
{
    std::vector<bool> asked;
    bool stored = false;
    GenericCheckbox* storing = nullptr;
    GenericCheckbox* ignoring = nullptr;
    QWidget* page = showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        // storing is captured by reference because the pointer is still null while the
        // constructor's arguments are built; it is set by the time a press runs the callback.
        storing = new GenericCheckbox(QStringLiteral("Available"), stored, [&](bool v) {
            asked.push_back(v);
            stored = v;
            storing->setValue(v);
        });
        storing->setObjectName(QStringLiteral("availableRow"));
        // This caller records the question and never calls setValue, so its row has to keep
        // showing the true it was built with.
        ignoring =
            new GenericCheckbox(QStringLiteral("<b>Configure Advanced Options</b> for every size, extra and side of this dish"),
                                true, [&](bool v) { asked.push_back(v); });
        ignoring->setObjectName(QStringLiteral("advancedRow"));
        column->addWidget(storing);
        column->addWidget(ignoring);
        column->addWidget(new CustomRadioSelection(true));
        column->addWidget(new CustomRadioSelection(false));
        column->addStretch();
        // The narrow page forces the long label onto several lines, which the height comparison
        // below depends on.
        p->setFixedWidth(300);
        return p;
    });
    click(QStringLiteral("availableRow"));
    click(QStringLiteral("availableRow"));
    click(QStringLiteral("advancedRow"));
    // The first row goes from false to true and back, so it asks for true, then false. The second
    // shows true and asks for false.
    EXPECT_EQ(asked, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(storing->box()->selected());
    EXPECT_TRUE(ignoring->box()->selected()) << "a caller that keeps the old value keeps the box as it was";

    // Outside text stays plain, wraps, and the box stays at the end, centred on the row.
    EXPECT_EQ(ignoring->labelWidget()->textFormat(), Qt::PlainText);
    EXPECT_GT(ignoring->labelWidget()->height(), storing->labelWidget()->height());
    const QRect box = ignoring->box()->geometry();
    EXPECT_EQ(box.right(), ignoring->contentsRect().right());
    EXPECT_NEAR(box.center().y(), ignoring->rect().center().y(), 1);
    screenshot(QStringLiteral("selection_controls_light"), page);
    // The page is not rebuilt: the labels made under the light theme have to take the dark palette
    // by themselves.
    applyAppTheme(false, true);
    settle();
    EXPECT_EQ(storing->labelWidget()->palette().color(QPalette::WindowText), QColor(Qt::white));
    screenshot(QStringLiteral("selection_controls_dark"), page);
    applyAppTheme(false, false);
}

// The colour the window shows at `at` (the widget's own coordinates), with all behind it.
QRgb shownAt(QWidget* widget, QPoint at)
{
    // The whole window is grabbed because a see-through widget grabbed alone would lack the page
    // behind it. Scaling to the window's size turns device pixels back into the units mapTo
    // answers in.
    QWidget* top = widget->window();
    const QImage image = top->grab().toImage().scaled(top->size());
    return image.pixel(widget->mapTo(top, at)) | 0xFF000000u;
}

// `top` composed over `ground`, as the grab shows a see-through fill.
QRgb over(const QColor& top, QRgb ground)
{
    // Plain source-over mixing; the 0.5 rounds, as int() cuts. At an alpha of 0.06 a channel of 0
    // over 255 gives 255 * 0.94 + 0.5 = 240.2, so 240.
    const qreal a = top.alphaF();
    const auto mix = [a](int t, int g) { return int(t * a + g * (1 - a) + 0.5); };
    return qRgb(mix(top.red(), qRed(ground)), mix(top.green(), qGreen(ground)), mix(top.blue(), qBlue(ground)));
}

// A difference of 2 per channel absorbs the rounding of mixing and scaling. Alpha is not compared.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

class TickLooks : public SelectionControlsTest {
protected:
    // Runs after a failed ASSERT as well, so a test stopped in the dark look does not pass it on.
    ~TickLooks() override { installed_theme::apply(false); }
};

// A ticked card and mark against unticked ones, read from the pixels in the light look and again
// in the dark one (the looks follow the mode without being applied again): the tint of a ticked
// card lets the page show through, an unticked mark is a ring with the page inside it.
TEST_F(TickLooks, ATickedCardAndMarkStandApartFromUntickedOnesInBothLooks)
{
    QPushButton* ticked = nullptr;
    QPushButton* unticked = nullptr;
    QLabel* filledMark = nullptr;
    QLabel* emptyMark = nullptr;
    installed_theme::apply(false);
    QWidget* page = showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        for (QPushButton** card : {&ticked, &unticked}) {
            *card = new QPushButton(QStringLiteral("Tide Kitchen"));
            (*card)->setCheckable(true);
            (*card)->setFixedSize(200, 48);
            // The look is put on while both cards are unchecked and one is checked afterwards, so
            // it has to follow the button's checked state.
            kit::tickCardLook(*card);
            column->addWidget(*card, 0, Qt::AlignLeft);
        }
        ticked->setChecked(true);
        auto* marks = new QHBoxLayout;
        for (QLabel** mark : {&filledMark, &emptyMark}) {
            *mark = new QLabel;
            (*mark)->setFixedSize(22, 22);
            marks->addWidget(*mark);
        }
        marks->addStretch(1);
        // Drawn unticked first: the second look replaces the first.
        kit::tickMarkLook(filledMark, false);
        kit::tickMarkLook(filledMark, true);
        kit::tickMarkLook(emptyMark, false);
        column->addLayout(marks);
        column->addStretch(1);
        p->setFixedSize(320, 200);
        return p;
    });
    ASSERT_NE(page, nullptr);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        installed_theme::apply(dark);
        settle();
        // The bare page is measured afresh in each mode, 4 in from the bottom right corner, where
        // neither a card nor a mark reaches.
        const QRgb ground = shownAt(page, QPoint(page->width() - 4, page->height() - 4));
        const AppColors& colours = AppColors::instance();
        const QRgb brand = AppColors::primary().rgb();
        struct Case {
            const char* what;
            QWidget* widget;
            QPoint at;
            QRgb wanted;
        };
        // The points avoid the content: on a card of 200 by 48, (100, 8) is inside the border but
        // above the centred text, and y 0 is the border. On a mark of 22 by 22, (11, 3) is near
        // the disc's top and (11, 11) is the centre.
        const Case cases[] = {
            {"unticked card's fill", unticked, QPoint(100, 8), colours.cardSurface.rgb()},
            {"ticked card's tint over the page", ticked, QPoint(100, 8), over(colourAtOpacity(AppColors::primary(), 0.06), ground)},
            {"ticked card's edge", ticked, QPoint(100, 0), brand},
            {"unticked card's edge", unticked, QPoint(100, 0), colours.borderSoft.rgb()},
            {"ticked mark's disc", filledMark, QPoint(11, 3), brand},
            {"unticked mark's ring", emptyMark, QPoint(11, 0), colours.borderSoft.rgb()},
            {"inside the unticked ring", emptyMark, QPoint(11, 11), ground},
        };
        for (const Case& c : cases) {
            const QRgb seen = shownAt(c.widget, c.at);
            EXPECT_TRUE(near(seen, c.wanted)) << c.what << ": " << std::hex << seen << ", wanted " << c.wanted;
        }
    }
}

} // namespace selection_controls_test
