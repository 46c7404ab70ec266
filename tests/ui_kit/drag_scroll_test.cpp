// Two ways a row or a page moves without its scroll bar: a page dragged with the mouse follows
// the pointer (a press that barely moves stays a click of what is under it), and a listing's
// tab strip brings the chosen tab into view whenever the choice changes, also one the screen
// made itself.
#include "app/custom_widgets/controls/drag_scroll.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "framework/animation.h"
#include "framework/region.h"
#include "framework/rx.h"
#include "support/screen_fixture.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace drag_scroll_test {

class DragScroll : public testsupport::ScreenTest {
protected:
    // A left-button gesture pressed on `target`, the pointer going from `from` through `to` in
    // the fixed frame of `frame` (the content moves under the pointer, the pointer does not).
    static void drag(QWidget* target, QWidget* frame, QPoint from, QPoint to)
    {
        const auto send = [target, frame](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, target->mapFrom(frame, at), frame->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

TEST_F(DragScroll, APageDraggedByItsContentFollowsThePointerAndASmallPressStaysAClick)
{
    QScrollArea* area = nullptr;
    QLabel* text = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
    showPage([&] {
        area = new QScrollArea;
        area->setObjectName(QStringLiteral("dragArea"));
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        text = new QLabel(QStringLiteral("A long page"));
        text->setMinimumSize(900, 1400);
        column->addWidget(text);
        button = new QPushButton(QStringLiteral("Save"));
        button->setObjectName(QStringLiteral("dragSave"));
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        column->insertWidget(0, button);
        area->setWidget(content);
        area->setFixedSize(400, 300);
        kit::dragToScroll(area);
        kit::dragToScroll(area); // once per area however often asked
        return area;
    });
    settle();
    QScrollBar* down = area->verticalScrollBar();
    QScrollBar* across = area->horizontalScrollBar();
    ASSERT_GT(down->maximum(), 500);
    ASSERT_GT(across->maximum(), 200);
    struct Row {
        const char* name;
        QPoint from;
        QPoint to;
        QPoint expected; // the scroll bars' values after the gesture, from (0, 0)
    };
    const Row rows[] = {
        {"dragged up", {200, 250}, {200, 50}, {0, 200}},
        {"dragged up and to the left", {300, 250}, {100, 90}, {200, 160}},
        {"dragged past the end", {200, 290}, {200, -2000}, {0, -1}},
        {"a press that barely moves", {200, 200}, {201, 201}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        down->setValue(0);
        across->setValue(0);
        drag(text, area->viewport(), row.from, row.to);
        EXPECT_EQ(across->value(), row.expected.x());
        EXPECT_EQ(down->value(), row.expected.y() < 0 ? down->maximum() : row.expected.y());
    }
    // A control takes its own press: a drag begun on it moves nothing, and its click still lands.
    down->setValue(0);
    drag(button, area->viewport(), button->mapTo(area->viewport(), button->rect().center()),
         button->mapTo(area->viewport(), button->rect().center()) - QPoint(0, 200));
    EXPECT_EQ(down->value(), 0);
    click(QStringLiteral("dragSave"));
    EXPECT_EQ(clicks, 1);
}

// Three pages a sideways drag turns: pressed on a page's words and dragged by a fifth of its width
// or more, mostly sideways, the page beside it is asked for, never past the first or last; a drag
// begun on a control turns nothing.
TEST_F(DragScroll, ASidewaysDragOnAPageAsksForThePageBesideIt)
{
    QStackedWidget* stack = nullptr;
    std::vector<QLabel*> words;
    std::vector<QPushButton*> buttons;
    std::vector<int> asked;
    showPage([&] {
        stack = new QStackedWidget;
        for (int i = 0; i < 3; ++i) {
            auto* area = new QScrollArea;
            auto* content = new QWidget;
            auto* column = new QVBoxLayout(content);
            words.push_back(new QLabel(QStringLiteral("Page %1").arg(i)));
            buttons.push_back(new QPushButton(QStringLiteral("Save")));
            column->addWidget(words.back());
            column->addWidget(buttons.back());
            column->addStretch(1);
            area->setWidget(content);
            area->setWidgetResizable(true);
            stack->addWidget(area);
        }
        stack->setFixedSize(500, 300);
        kit::swipeBetweenPages(stack, [&](int index) {
            asked.push_back(index);
            stack->setCurrentIndex(index);
        });
        return stack;
    });
    settle();
    struct Row {
        const char* name;
        bool onButton;
        QPoint by;
        std::vector<int> asked;
    };
    const Row rows[] = {
        {"to the right on the first page", false, {200, 0}, {}},
        {"to the left by a fifth", false, {-100, 0}, {1}},
        {"to the left, a little short of a fifth", false, {-95, 0}, {}},
        {"to the left but more down than sideways", false, {-120, 130}, {}},
        {"to the left from a button", true, {-200, 0}, {}},
        {"to the left", false, {-200, -30}, {2}},
        {"to the left on the last page", false, {-200, 0}, {}},
        {"to the right", false, {150, 0}, {1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        asked.clear();
        const int page = stack->currentIndex();
        QWidget* target = row.onButton ? static_cast<QWidget*>(buttons[size_t(page)]) : words[size_t(page)];
        QWidget* viewport = static_cast<QScrollArea*>(stack->currentWidget())->viewport();
        const QPoint from = target->mapTo(viewport, target->rect().center());
        drag(target, viewport, from, from + row.by);
        EXPECT_EQ(asked, row.asked);
    }
}

// Twelve tabs in a strip that shows about three: whichever the screen chooses, by a tap or by
// itself, stands wholly in the strip once it has been built again.
TEST_F(DragScroll, AListingsTabStripBringsTheChosenTabIntoView)
{
    fw::Rx<QString> chosen{QStringLiteral("t0")};
    QWidget* strip = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        kit::ListingTabs t;
        t.prefix = QStringLiteral("inView_");
        t.tabs = [] {
            std::vector<kit::ListingTab> tabs;
            for (int i = 0; i < 12; ++i)
                tabs.push_back({QStringLiteral("t%1").arg(i), QStringLiteral("Tab number %1").arg(i)});
            return tabs;
        };
        t.selected = [&chosen] { return chosen.value(); };
        t.onTab = [&chosen](const QString& id) { chosen.set(id); };
        t.watch = [&chosen](fw::Region& r) { r.watch(chosen); };
        strip = kit::listingTabs(std::move(t), page);
        strip->setFixedWidth(320);
        column->addWidget(strip);
        column->addStretch(1);
        return page;
    });
    settle();
    auto* area = qobject_cast<QScrollArea*>(strip);
    ASSERT_NE(area, nullptr);
    const auto wholeInView = [&](const QString& id) {
        auto* tab = find<QPushButton>(QStringLiteral("inView_") + id);
        if (!tab)
            return false;
        const QRect inViewport(tab->mapTo(area->viewport(), QPoint(0, 0)), tab->size());
        return area->viewport()->rect().contains(inViewport);
    };
    ASSERT_TRUE(wholeInView(QStringLiteral("t0")));
    ASSERT_FALSE(wholeInView(QStringLiteral("t11")));
    // Chosen by the screen (a controller's own choice), far along, then back at the start, then
    // in the middle by a tap once the strip has it in reach.
    for (const char* id : {"t11", "t0", "t6"}) {
        SCOPED_TRACE(id);
        chosen.set(QString::fromLatin1(id));
        settle();
        settle();
        EXPECT_TRUE(wholeInView(QString::fromLatin1(id)));
    }
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    settle();
    ASSERT_TRUE(wholeInView(QStringLiteral("t10")));
    click(QStringLiteral("inView_t10"));
    settle();
    EXPECT_EQ(chosen.value(), QStringLiteral("t10"));
    EXPECT_TRUE(wholeInView(QStringLiteral("t10")));
    EXPECT_FALSE(wholeInView(QStringLiteral("t0")));

    // With motion the strip glides to the chosen tab over 300 ms on an ease-out curve.
    struct MotionOn {
        MotionOn() { fw::setAnimationsEnabled(true); }
        ~MotionOn() { fw::setAnimationsEnabled(false); }
    } motionOn;
    QScrollBar* bar = area->horizontalScrollBar();
    const int from = bar->value();
    ASSERT_GT(from, 0);
    chosen.set(QStringLiteral("t0"));
    settle(std::chrono::milliseconds(1));
    settle(std::chrono::milliseconds(0));
    EXPECT_GT(bar->value(), 0) << "not there at once";
    clock().advance(fw::Millis(150));
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), from);
    clock().advance(fw::Millis(200));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(wholeInView(QStringLiteral("t0")));
}

} // namespace drag_scroll_test
