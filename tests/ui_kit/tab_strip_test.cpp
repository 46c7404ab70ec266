// kit::TabStrip: tabs painted by one widget, chosen by a click, by the keys or by a screen
// reader's press, found by their places (tabAt / tabRect) and named by their texts as they stand.
#include "app/custom_widgets/controls/tab_strip.h"
#include "support/screen_fixture.h"

#include <QtGui/QAccessible>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace tab_strip_test {

using Tabs = std::vector<kit::TabStrip::Tab>;

Tabs threeSections()
{
    return {{QStringLiteral("all"), QStringLiteral("All")},
            {QStringLiteral("cat-burgers"), QStringLiteral("Burgers")},
            {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}};
}

class TabStripTest : public testsupport::ScreenTest {
protected:
    // The strip in a sideways scroller `width` wide, on a page of its own.
    kit::TabStrip* show(Tabs tabs, const QString& chosen, int width = 600)
    {
        kit::TabStripLook look;
        look.face = Qt::white;
        look.edge = Qt::gray;
        look.ink = Qt::black;
        look.chosenInk = Qt::darkRed;
        auto* strip = new kit::TabStrip(look);
        strip->setObjectName(QStringLiteral("strip"));
        strip->setTabs(std::move(tabs), chosen);
        strip->setOnChosen([this](const QString& id) { heard.push_back(id); });
        showPage([strip, width] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(kit::scrolledTabStrip(strip, 52, page));
            column->addStretch();
            page->setFixedWidth(width);
            return page;
        });
        settle();
        return strip;
    }

    void clickAt(kit::TabStrip* strip, QPoint at)
    {
        QTest::mouseClick(strip, Qt::LeftButton, {}, at);
        settle();
    }

    std::vector<QString> heard;
};

TEST_F(TabStripTest, AClickOnATabChoosesAndReportsItAndNothingElseDoes)
{
    kit::TabStrip* strip = show(threeSections(), QStringLiteral("all"));
    ASSERT_EQ(strip->count(), 3);

    clickAt(strip, strip->tabRect(2).center());
    EXPECT_EQ(strip->chosen(), QStringLiteral("cat-drinks"));
    // The gap between two tabs, below the tabs and a press carried off to another tab choose nothing.
    clickAt(strip,
            QPoint(strip->tabRect(0).right() + 1 + (strip->tabRect(1).left() - strip->tabRect(0).right() - 1) / 2,
                   strip->tabRect(0).center().y()));
    clickAt(strip, QPoint(strip->tabRect(1).center().x(), strip->tabRect(1).bottom() + 2));
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
    settle();
    EXPECT_EQ(strip->chosen(), QStringLiteral("cat-drinks"));
    clickAt(strip, strip->tabRect(1).center());
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("cat-drinks"), QStringLiteral("cat-burgers")}));
    EXPECT_EQ(strip->chosen(), QStringLiteral("cat-burgers"));

    // The owner marking a tab itself is no choice of the user's.
    strip->setChosen(QStringLiteral("all"));
    EXPECT_EQ(strip->chosen(), QStringLiteral("all"));
    EXPECT_EQ(heard.size(), 2u);
    screenshot(QStringLiteral("tab_strip"), strip);
}

TEST_F(TabStripTest, TheKeysMoveTheFocusAlongTheTabsAndSpaceOrEnterChoose)
{
    kit::TabStrip* strip = show(threeSections(), QStringLiteral("cat-burgers"));
    strip->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(strip->hasFocus());
    EXPECT_EQ(strip->focusedTab(), 1) << "the Tab key lands on the chosen tab";

    struct Step {
        Qt::Key key;
        int focused;
        const char* chosen;
    };
    const std::vector<Step> steps{
        {Qt::Key_Right, 2, "cat-burgers"}, {Qt::Key_Right, 2, "cat-burgers"}, // no further than the last
        {Qt::Key_Return, 2, "cat-drinks"}, {Qt::Key_Home, 0, "cat-drinks"},   {Qt::Key_Left, 0, "cat-drinks"},
        {Qt::Key_Space, 0, "all"},         {Qt::Key_End, 2, "all"},           {Qt::Key_Left, 1, "all"},
        {Qt::Key_Enter, 1, "cat-burgers"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(strip, steps[i].key);
        EXPECT_EQ(strip->focusedTab(), steps[i].focused);
        EXPECT_EQ(strip->chosen(), QLatin1String(steps[i].chosen));
    }
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("cat-drinks"), QStringLiteral("all"), QStringLiteral("cat-burgers")}));
}

// Fifty sections do not fit: the scroller follows the focused tab to the end and back.
TEST_F(TabStripTest, TheScrollerFollowsTheFocusedTab)
{
    Tabs many;
    for (int i = 0; i < 50; ++i)
        many.push_back({QStringLiteral("cat-%1").arg(i), QStringLiteral("Category %1").arg(i)});
    kit::TabStrip* strip = show(std::move(many), QStringLiteral("cat-0"), 400);
    auto* area = qobject_cast<QScrollArea*>(strip->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    QWidget* viewport = area->viewport();
    const auto shown = [&](int index) {
        const QRect r(strip->mapTo(viewport, strip->tabRect(index).topLeft()), strip->tabRect(index).size());
        return viewport->rect().contains(r);
    };
    ASSERT_FALSE(shown(49));
    strip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(strip, Qt::Key_End);
    settle();
    EXPECT_TRUE(shown(49));
    EXPECT_FALSE(shown(0));
    QTest::keyClick(strip, Qt::Key_Home);
    settle();
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
}

// A tab bar draws no scroll bar: fifty sections past the strip's edge are reached by the wheel,
// by a sideways drag (also one begun on a tab, which then chooses nothing) and by a choice the
// screen makes itself, each bringing tabs into view; a plain click still chooses.
TEST_F(TabStripTest, TheScrollerDrawsNoBarAndMovesByWheelDragAndChoice)
{
    Tabs many;
    for (int i = 0; i < 50; ++i)
        many.push_back({QStringLiteral("cat-%1").arg(i), QStringLiteral("Category %1").arg(i)});
    kit::TabStrip* strip = show(std::move(many), QStringLiteral("cat-0"), 400);
    auto* area = qobject_cast<QScrollArea*>(strip->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    QScrollBar* bar = area->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 1000);
    EXPECT_FALSE(bar->isVisible()) << "no bar under the tabs";
    EXPECT_EQ(area->viewport()->height(), 52) << "the tabs keep the whole height";
    QWidget* viewport = area->viewport();
    const auto shown = [&](int index) {
        const QRect r(strip->mapTo(viewport, strip->tabRect(index).topLeft()), strip->tabRect(index).size());
        return viewport->rect().contains(r);
    };
    const auto drag = [&](int dx) {
        // The pointer moves on the screen; the strip moves under it.
        const QPoint from = strip->tabRect(1).center();
        const QPoint screenFrom = strip->mapToGlobal(from);
        QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint onScreen = screenFrom + QPoint(dx * step / 4, 0);
            QMouseEvent move(QEvent::MouseMove, QPointF(strip->mapFromGlobal(onScreen)), QPointF(onScreen), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(strip, &move);
        }
        QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
        settle();
    };
    const struct {
        const char* way;
        std::function<void()> move;
        int expected; // the bar's value after it; -1: only that it moved from 0
    } ways[] = {
        {"WheelDown", [&] {
             QWheelEvent turn(QPointF(40, 20), viewport->mapToGlobal(QPointF(40, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(viewport, &turn);
         }, -1},
        {"DragBegunOnATab", [&] { drag(-150); }, 150},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        bar->setValue(0);
        settle();
        way.move();
        settle();
        if (way.expected < 0)
            EXPECT_GT(bar->value(), 0);
        else
            EXPECT_EQ(bar->value(), way.expected);
        EXPECT_EQ(strip->chosen(), QStringLiteral("cat-0")) << "moving the tabs chooses none";
    }
    EXPECT_TRUE(heard.empty());
    bar->setValue(0);
    strip->setChosen(QStringLiteral("cat-40"));
    settle();
    EXPECT_TRUE(shown(40)) << "a tab the screen chose comes into view";
    EXPECT_TRUE(heard.empty()) << "and is not reported back";
    const QRect tab(strip->tabRect(41));
    clickAt(strip, tab.center());
    EXPECT_EQ(strip->chosen(), QStringLiteral("cat-41")) << "a plain click chooses";
    EXPECT_EQ(heard, std::vector<QString>{QStringLiteral("cat-41")});
}

TEST_F(TabStripTest, TabsLieInOrderAndTabAtFindsWhatTabRectPlaces)
{
    kit::TabStrip* strip = show(threeSections(), QStringLiteral("cat-burgers"));
    for (int i = 0; i < strip->count(); ++i) {
        SCOPED_TRACE(i);
        const QRect r = strip->tabRect(i);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_TRUE(strip->rect().contains(r));
        EXPECT_EQ(strip->tabAt(r.center()), i);
        EXPECT_EQ(strip->tabAt(r.topLeft()), i);
        EXPECT_EQ(strip->tabAt(r.bottomRight()), i);
        if (i > 0) {
            EXPECT_GT(r.left(), strip->tabRect(i - 1).right() + 1) << "a gap after the previous tab";
        }
        EXPECT_EQ(strip->indexOf(strip->tab(i).id), i);
    }
    for (const int outside : {-1, 3})
        EXPECT_TRUE(strip->tabRect(outside).isEmpty()) << outside;
    EXPECT_EQ(strip->tabAt(QPoint(strip->tabRect(2).right() + 5, strip->tabRect(2).center().y())), -1);
    EXPECT_EQ(strip->indexOf(QStringLiteral("cat-sweets")), -1);

    // The chosen tab's bold text makes it wider: choosing another moves the tabs after it.
    const int drinksLeft = strip->tabRect(2).left();
    strip->setChosen(QStringLiteral("all"));
    EXPECT_NE(strip->tabRect(2).left(), drinksLeft);
    EXPECT_EQ(strip->tabAt(strip->tabRect(2).center()), 2);
}

TEST_F(TabStripTest, NewTabsTakeTheirChosenOneAndAnUnknownIdMarksNone)
{
    kit::TabStrip* strip = show(threeSections(), QStringLiteral("all"));
    strip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(strip, Qt::Key_End);
    ASSERT_EQ(strip->focusedTab(), 2);

    strip->setTabs({{QStringLiteral("all"), QStringLiteral("All")}, {QStringLiteral("cat-sweets"), QStringLiteral("Sweets")}},
                   QStringLiteral("cat-sweets"));
    settle();
    EXPECT_EQ(strip->count(), 2);
    EXPECT_EQ(strip->chosen(), QStringLiteral("cat-sweets"));
    EXPECT_EQ(strip->tab(1).text, QStringLiteral("Sweets"));
    EXPECT_EQ(strip->focusedTab(), 1) << "the focus stays on a tab that is there";
    QTest::keyClick(strip, Qt::Key_Return);
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("cat-sweets")}));

    strip->setTabs(threeSections(), QStringLiteral("cat-sweets"));
    EXPECT_EQ(strip->indexOf(strip->chosen()), -1) << "no tab is marked";
    clickAt(strip, strip->tabRect(0).center());
    EXPECT_EQ(strip->chosen(), QStringLiteral("all"));

    strip->setTabs({}, QString());
    EXPECT_EQ(strip->count(), 0);
    QTest::keyClick(strip, Qt::Key_Return);
    clickAt(strip, QPoint(5, 20));
    EXPECT_EQ(heard.size(), 2u) << "no tabs, nothing to choose";
}

// An "&" in a section's name is shown and read as it stands, not taken for a shortcut mark.
TEST_F(TabStripTest, AnAmpersandIsShownAsItStands)
{
    kit::TabStrip* strip =
        show({{QStringLiteral("a"), QStringLiteral("Karahi & BBQ")}, {QStringLiteral("b"), QStringLiteral("Karahi  BBQ")}},
             QStringLiteral("none"));
    EXPECT_EQ(strip->tab(0).text, QStringLiteral("Karahi & BBQ"));
    // Beside the same text with a space where the "&" stands, the tab is wider by what the "&"
    // takes over the space: it is drawn, not swallowed as a mark.
    const QFontMetrics metrics(strip->font());
    const int ampersandOverSpace =
        metrics.horizontalAdvance(QStringLiteral("Karahi & BBQ")) - metrics.horizontalAdvance(QStringLiteral("Karahi  BBQ"));
    ASSERT_GT(ampersandOverSpace, 0);
    EXPECT_EQ(strip->tabRect(0).width() - strip->tabRect(1).width(), ampersandOverSpace);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->child(0));
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("Karahi & BBQ"));

    // A tab whose whole name is "&" shows ink inside its outline; a tab of one space shows none.
    strip->setTabs({{QStringLiteral("a"), QStringLiteral("&")}, {QStringLiteral("b"), QStringLiteral(" ")}},
                   QStringLiteral("none"));
    settle();
    const QImage drawn = strip->grab().toImage();
    const auto inkInside = [&](int index) {
        const QRect inside = strip->tabRect(index).adjusted(3, 3, -3, -3);
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                dark += qGray(drawn.pixel(x * drawn.width() / strip->width(), y * drawn.height() / strip->height())) < 80;
        return dark;
    };
    EXPECT_GT(inkInside(0), 0);
    EXPECT_EQ(inkInside(1), 0);
}

// Each tab is as wide as its text in the strip's font as it is now: a strip whose font grows, and
// a second strip in another font showing the same texts, measure them in their own font.
TEST_F(TabStripTest, TabsAreAsWideAsTheirTextsInTheStripsOwnFont)
{
    kit::TabStrip* strip = show(threeSections(), QStringLiteral("all"));
    const auto expectWidths = [](const kit::TabStrip* s) {
        QFont boldFont = s->font();
        boldFont.setBold(true);
        const QFontMetrics plain(s->font());
        const QFontMetrics bold(boldFont);
        const int padding = 14 + 14;
        for (int i = 0; i < s->count(); ++i) {
            SCOPED_TRACE(i);
            const bool chosen = s->tab(i).id == s->chosen();
            const int edges = chosen ? 2 * 2 : 2 * 1;
            EXPECT_EQ(s->tabRect(i).width(), (chosen ? bold : plain).horizontalAdvance(s->tab(i).text) + padding + edges);
        }
    };
    expectWidths(strip);
    const int burgersWidth = strip->tabRect(1).width();

    // The kit's fonts are sized in pixels or in points.
    const auto scaled = [](QFont f, qreal by) {
        if (f.pixelSize() > 0)
            f.setPixelSize(qRound(f.pixelSize() * by));
        else
            f.setPointSizeF(f.pointSizeF() * by);
        return f;
    };
    strip->setFont(scaled(strip->font(), 2));
    settle();
    EXPECT_GT(strip->tabRect(1).width(), burgersWidth);
    expectWidths(strip);

    // Choosing another tab after the change measures in the new font too.
    strip->setChosen(QStringLiteral("cat-burgers"));
    expectWidths(strip);

    kit::TabStripLook look;
    kit::TabStrip other(look);
    other.setFont(scaled(other.font(), 0.75));
    other.setTabs(threeSections(), QStringLiteral("cat-drinks"));
    expectWidths(&other);
    EXPECT_LT(other.tabRect(1).width(), burgersWidth);
}

// The outlines are drawn from two painted once (unchosen, chosen), their straight middles
// repeated to each tab's width: each tab's ends and edges look as an outline stroked whole for
// it (at most one step of a colour channel apart, where the softened corners are laid over the
// ground), at each width and scale.
TEST_F(TabStripTest, EachTabsOutlineLooksAsOneStrokedWholeForIt)
{
    kit::TabStripLook look;
    look.face = Qt::white;
    look.edge = Qt::gray;
    look.ink = Qt::black;
    look.chosenInk = Qt::darkRed;
    const QColor ground(0xF3, 0xF4, 0xF6);
    for (const qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        kit::TabStrip strip(look);
        strip.setTabs({{QStringLiteral("all"), QStringLiteral("All")},
                       {QStringLiteral("a"), QStringLiteral("Burgers")},
                       {QStringLiteral("b"), QStringLiteral("Cold drinks and shakes")},
                       {QStringLiteral("c"), QStringLiteral("W")}},
                      QStringLiteral("a"));
        strip.resize(strip.sizeHint());
        QImage drawn(strip.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(dpr);
        drawn.fill(ground);
        strip.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren); // on the ground alone
        QImage whole(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(dpr);
        whole.fill(ground);
        {
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing);
            for (int i = 0; i < strip.count(); ++i) {
                const bool chosen = strip.tab(i).id == strip.chosen();
                const int edge = chosen ? look.chosenEdgeWidth : look.edgeWidth;
                const qreal radius = look.radius - edge / 2.0;
                p.setPen(QPen(chosen ? look.chosenInk : look.edge, edge));
                p.setBrush(look.face);
                p.drawRoundedRect(QRectF(strip.tabRect(i)).adjusted(edge / 2.0, edge / 2.0, -edge / 2.0, -edge / 2.0), radius,
                                  radius);
            }
        }
        // Compared where no text lies: a tab's ends, inside its side padding, and its top and
        // bottom bands.
        int compared = 0;
        for (int i = 0; i < strip.count(); ++i) {
            SCOPED_TRACE(i);
            const QRect r = strip.tabRect(i);
            const int ends = look.padding.left() - 2;
            const int bands = look.padding.top() - 1;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const bool atEnd = x < r.left() + ends || x > r.right() - ends;
                    const bool atBand = y < r.top() + bands || y > r.bottom() - bands;
                    if (!atEnd && !atBand)
                        continue;
                    for (int dy = 0; dy < int(dpr); ++dy)
                        for (int dx = 0; dx < int(dpr); ++dx) {
                            const QPoint at(int(x * dpr) + dx, int(y * dpr) + dy);
                            const QColor a = drawn.pixelColor(at);
                            const QColor b = whole.pixelColor(at);
                            const int apart = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                                        std::abs(a.blue() - b.blue())});
                            ++compared;
                            if (apart > 1)
                                FAIL() << "at " << at.x() << "," << at.y() << " drawn " << a.name().toStdString() << " stroked "
                                       << b.name().toStdString();
                        }
                }
        }
        EXPECT_GT(compared, 0);
    }
}

TEST_F(TabStripTest, ScreenReadersSeePageTabsNamedByTheirTextsAndCanPressThem)
{
    kit::TabStrip* strip = show(threeSections(), QStringLiteral("cat-burgers"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* tab = list->child(i);
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), strip->tab(i).text);
        EXPECT_EQ(tab->state().selected, i == 1);
        EXPECT_EQ(tab->parent(), list);
        EXPECT_EQ(list->indexOfChild(tab), i);
        EXPECT_EQ(list->child(i), tab) << "one interface a tab";
        const QRect onScreen = tab->rect();
        EXPECT_EQ(onScreen.size(), strip->tabRect(i).size());
        EXPECT_EQ(list->childAt(onScreen.center().x(), onScreen.center().y()), tab);
    }
    EXPECT_EQ(list->child(3), nullptr);

    QAccessibleActionInterface* press = list->child(2)->actionInterface();
    ASSERT_TRUE(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("cat-drinks")}));
    EXPECT_TRUE(list->child(2)->state().selected);
    EXPECT_FALSE(list->child(1)->state().selected);

    // Tabs given again: the list counts the new ones and names them afresh.
    strip->setTabs({{QStringLiteral("cat-sweets"), QStringLiteral("Sweets")}}, QStringLiteral("cat-sweets"));
    EXPECT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("Sweets"));
    EXPECT_EQ(list->child(1), nullptr);
}

} // namespace tab_strip_test
