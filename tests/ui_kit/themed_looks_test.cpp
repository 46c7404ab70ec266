// The kit's looks for Qt's own buttons and labels: what each draws in the light and the dark
// theme, read from the pixels; a look follows the mode change without the screen asking; a look
// applied again replaces the previous one; a widget gone never hears a mode change.
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/style/app_style.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace themed_looks_test {

class ThemedLooks : public testsupport::ScreenTest {
protected:
    ~ThemedLooks() override { installed_theme::apply(false); }
    void setDark(bool dark)
    {
        installed_theme::apply(dark);
        settle();
    }
};

// The colour the window shows at `at` (the widget's own coordinates), with all behind it.
QRgb pixel(QWidget* widget, QPoint at)
{
    QWidget* top = widget->window();
    const QImage image = top->grab().toImage().scaled(top->size());
    return image.pixel(widget->mapTo(top, at)) | 0xFF000000u;
}

// Colours composed over a ground as the grab does, for the looks drawn with a tint.
QRgb over(QColor top, QColor ground)
{
    const qreal a = top.alphaF();
    return qRgb(int(top.red() * a + ground.red() * (1 - a) + 0.5), int(top.green() * a + ground.green() * (1 - a) + 0.5),
                int(top.blue() * a + ground.blue() * (1 - a) + 0.5));
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

struct GroundCase {
    const char* name;
    // Builds the widget in `host` with its look, and tells where its ground shows.
    std::function<QWidget*(QWidget* host)> build;
    std::function<QPoint(QWidget*)> where;
    std::function<QRgb(QWidget*)> expected; // read in the mode in force
};

QPoint topMiddle(QWidget* w)
{
    return {w->width() / 2, 4};
}

TEST_F(ThemedLooks, EachLookDrawsItsThemeColoursInLightAndAgainInDarkWithoutBeingAskedAgain)
{
    const std::vector<GroundCase> cases = {
        {"chip not selected",
         [](QWidget* host) {
             auto* chip = new QPushButton(QStringLiteral("Drinks"), host);
             kitlooks::filterChip(chip, false);
             return chip;
         },
         topMiddle, [](QWidget*) { return AppColors::instance().cardSurface.rgb(); }},
        {"chip selected",
         [](QWidget* host) {
             auto* chip = new QPushButton(QStringLiteral("Drinks"), host);
             kitlooks::filterChip(chip, true);
             return chip;
         },
         topMiddle,
         [](QWidget* chip) {
             // The tint is see-through: what is beside the chip shows through it.
             const QColor ground = QColor::fromRgb(pixel(chip, QPoint(chip->width() + 20, 4)));
             return over(colourAtOpacity(AppColors::primary(), 0.10), ground);
         }},
        {"filled action",
         [](QWidget* host) {
             auto* button = new QPushButton(QStringLiteral("Checkout"), host);
             kitlooks::filledAction(button);
             return button;
         },
         topMiddle, [](QWidget*) { return AppColors::primary().rgb(); }},
        {"filled action disabled",
         [](QWidget* host) {
             auto* button = new QPushButton(QStringLiteral("Checkout"), host);
             button->setEnabled(false);
             kitlooks::filledAction(button);
             return button;
         },
         topMiddle, [](QWidget*) { return AppColors::instance().shade400.rgb(); }},
        // A text action is text alone: beside its words the page's own ground shows, never a
        // button's frame or fill (the phone's back chevron, "Advanced" of a settings form).
        {"link on a push button",
         [](QWidget* host) {
             auto* link = new QPushButton(QStringLiteral("‹"), host);
             kitlooks::linkButton(link);
             return link;
         },
         [](QWidget* link) { return QPoint(3, link->height() / 2); },
         [](QWidget* link) { return pixel(link, QPoint(link->width() + 20, link->height() / 2)); }},
        {"link on a push button, its top edge",
         [](QWidget* host) {
             auto* link = new QPushButton(QStringLiteral("Back"), host);
             kitlooks::linkButton(link);
             return link;
         },
         [](QWidget* link) { return QPoint(link->width() / 2, 0); },
         [](QWidget* link) { return pixel(link, QPoint(link->width() + 20, 0)); }},
        {"count badge",
         [](QWidget* host) {
             auto* badge = new QLabel(QStringLiteral("3"), host);
             badge->setFixedSize(20, 20);
             kitlooks::countBadge(badge);
             return badge;
         },
         [](QWidget*) { return QPoint(10, 2); }, [](QWidget*) { return AppColors::whiteStatic().rgb(); }},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        setDark(false);
        QWidget* page = showPage([] { return new QWidget; });
        ASSERT_NE(page, nullptr);
        auto* row = new QHBoxLayout(page);
        QWidget* shown = c.build(page);
        shown->setMinimumSize(qMax(shown->minimumWidth(), 120), qMax(shown->minimumHeight(), 20));
        row->addWidget(shown, 0, Qt::AlignLeft | Qt::AlignTop);
        row->addStretch(1);
        settle();
        const QRgb light = c.expected(shown);
        EXPECT_TRUE(near(pixel(shown, c.where(shown)), light))
            << std::hex << pixel(shown, c.where(shown)) << " light, wanted " << light;
        setDark(true);
        const QRgb dark = c.expected(shown);
        EXPECT_TRUE(near(pixel(shown, c.where(shown)), dark))
            << std::hex << pixel(shown, c.where(shown)) << " dark, wanted " << dark;
    }
}

TEST_F(ThemedLooks, ATextTakesItsColourAgainAtEachModeChange)
{
    auto* text = new QLabel(QStringLiteral("Total Price:"));
    kitlooks::tintedText(text, [] { return AppColors::instance().shade900; });
    showPage([text] { return text; });
    const auto ink = [text] { return text->palette().color(QPalette::WindowText).rgb(); };
    const QRgb light = AppColors::instance().shade900.rgb();
    EXPECT_EQ(ink(), light);
    setDark(true);
    const QRgb dark = AppColors::instance().shade900.rgb();
    ASSERT_NE(dark, light);
    EXPECT_EQ(ink(), dark);
}

TEST_F(ThemedLooks, ALookAppliedAgainReplacesTheOneBeforeAcrossModeChanges)
{
    QWidget* page = showPage([] { return new QWidget; });
    auto* chip = new QPushButton(QStringLiteral("Drinks"), page);
    chip->setMinimumSize(120, 36);
    kitlooks::filterChip(chip, true);
    kitlooks::filterChip(chip, false);
    chip->show();
    settle();
    setDark(true);
    // The selected look's follower would have drawn the brand tint again.
    EXPECT_TRUE(near(pixel(chip, topMiddle(chip)), AppColors::instance().cardSurface.rgb()));
    setDark(false);
    EXPECT_TRUE(near(pixel(chip, topMiddle(chip)), AppColors::instance().cardSurface.rgb()));

    // The replaced look is not worked out again at a mode change.
    auto* text = new QLabel(QStringLiteral("Rs. 740"), page);
    int oldAsked = 0;
    int newAsked = 0;
    kitlooks::tintedText(text, [&oldAsked] {
        ++oldAsked;
        return AppColors::instance().shade500;
    });
    kitlooks::tintedText(text, [&newAsked] {
        ++newAsked;
        return AppColors::instance().shade900;
    });
    const int oldBefore = oldAsked;
    const int newBefore = newAsked;
    setDark(true);
    EXPECT_EQ(oldAsked, oldBefore);
    EXPECT_GT(newAsked, newBefore);
    EXPECT_EQ(text->palette().color(QPalette::WindowText).rgb(), AppColors::instance().shade900.rgb());
}

// A menu for a finger: its entries are at least a finger high in the program's style; its
// separators and the entries of a plain menu keep their own heights.
TEST_F(ThemedLooks, ATouchMenuGivesItsEntriesAFingersHeightAndLeavesOtherMenusAlone)
{
    setDark(false);
    QMenu plain;
    QMenu touch;
    for (QMenu* menu : {&plain, &touch}) {
        menu->addAction(QStringLiteral("Selected Items"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Refresh"));
    }
    kitlooks::touchMenu(&touch);
    const auto heights = [](QMenu& menu) {
        std::vector<int> out;
        for (QAction* action : menu.actions())
            out.push_back(menu.actionGeometry(action).height());
        return out;
    };
    const std::vector<int> touchRows = heights(touch);
    const std::vector<int> plainRows = heights(plain);
    ASSERT_EQ(touchRows.size(), 3u);
    EXPECT_GE(touchRows[0], AppStyle::kTouchMenuRow);
    EXPECT_GE(touchRows[2], AppStyle::kTouchMenuRow);
    EXPECT_LT(touchRows[1], AppStyle::kTouchMenuRow) << "a separator stays a thin line";
    EXPECT_LT(plainRows[0], AppStyle::kTouchMenuRow) << "other menus keep their rows";
}

// An entry's icon is drawn before its text, in a touch menu as in a plain one; a menu without
// icons keeps its texts where they were, and one with an icon sets every text after the icon's
// room so the texts stay in line.
TEST_F(ThemedLooks, AMenuEntryShowsItsIconBeforeItsText)
{
    setDark(false);
    const QColor mark(0, 200, 0);
    QPixmap square(18, 18);
    square.fill(mark);
    struct Case {
        const char* name;
        bool touch;
        bool icon;
    };
    const Case cases[] = {{"touch menu with an icon", true, true},
                          {"plain menu with an icon", false, true},
                          {"touch menu without icons", true, false}};
    std::vector<int> widths;
    for (const Case& row : cases) {
        QMenu menu;
        QAction* first = menu.addAction(QStringLiteral("Selected Items"));
        menu.addAction(QStringLiteral("Refresh"));
        if (row.icon)
            first->setIcon(QIcon(square));
        if (row.touch)
            kitlooks::touchMenu(&menu);
        menu.adjustSize();
        const QImage image = menu.grab().toImage();
        const QRect entry = menu.actionGeometry(first);
        int marked = 0;
        for (int y = entry.top(); y <= entry.bottom(); ++y)
            for (int x = entry.left(); x < entry.left() + 60 && x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) == mark)
                    ++marked;
        if (row.icon)
            EXPECT_GE(marked, 18 * 18 / 2) << row.name << ": the icon is not drawn";
        else
            EXPECT_EQ(marked, 0) << row.name;
        widths.push_back(menu.sizeHint().width());
    }
    EXPECT_GT(widths[0], widths[2]) << "the icon's room is not kept before the text";
}

TEST_F(ThemedLooks, AWidgetGoneHearsNoModeChange)
{
    QWidget* page = showPage([] { return new QWidget; });
    auto* badge = new QLabel(QStringLiteral("1"), page);
    kitlooks::countBadge(badge);
    auto* text = new QLabel(QStringLiteral("x"), page);
    int asked = 0;
    kitlooks::tintedText(text, [&asked] {
        ++asked;
        return AppColors::instance().shade900;
    });
    const int before = asked;
    delete text;
    delete badge;
    setDark(true);
    setDark(false);
    EXPECT_EQ(asked, before);
}

} // namespace themed_looks_test
