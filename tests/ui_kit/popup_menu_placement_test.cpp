// Menus open beside their anchor and inside the program's window: under it and lined up with
// it where there is room, flipped to the other side or above where there is not, pushed back
// inside whatever still sticks out. First the arithmetic, then a real menu opened from a button
// at each edge of a window smaller than the screen, where only the screen would hold it.
#include "app/custom_widgets/menus/app_bar_menu.h"
#include "app/custom_widgets/menus/popup_menu.h"
#include "support/screen_fixture.h"

#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace popup_menu_placement_test {

using kit::MenuEdge;

// One row of the placement table. The anchor and the expected top-left corner share the
// coordinates of `kBounds`, so a row can be checked by hand without any widget or screen.
struct PlacementCase {
    const char* name;
    QRect anchor;
    QSize menu;
    MenuEdge edge;
    QPoint expected;
};

// A window of 1000 x 600 at (100, 50); a 40 x 30 anchor; menus of 200 x 150; a gap of 8.
const QRect kBounds(100, 50, 1000, 600);

// Calls `menuTopLeft` on plain rectangles, so a failure here lies in the arithmetic and not in how
// a menu is shown.
TEST(PopupMenuPlacement, FlipsToTheSideWithRoomAndStaysInsideTheWindow)
{
    // The bounds end at x 1100 and y 650. Under the first anchor means y 200 + 30 + 8 = 238. At
    // the right edge 1050 + 200 passes 1100, so the menu ends at the anchor's right: 1050 + 40 -
    // 200 = 890. At the bottom 638 + 150 passes 650, so it goes above: 600 - 8 - 150 = 442. The
    // exact fit is 500 + 150 = 650, which still counts as room.
    const PlacementCase cases[] = {
        {"room everywhere: under it, left edges lined up", {300, 200, 40, 30}, {200, 150}, MenuEdge::Left, {300, 238}},
        {"room everywhere: right edges lined up", {300, 200, 40, 30}, {200, 150}, MenuEdge::Right, {140, 238}},
        {"at the right edge: flipped to end at the anchor's right", {1050, 200, 40, 30}, {200, 150}, MenuEdge::Left, {890, 238}},
        {"at the left edge, right-aligned: flipped to start at the anchor",
         {110, 200, 40, 30},
         {200, 150},
         MenuEdge::Right,
         {110, 238}},
        {"at the bottom edge: above the anchor", {300, 600, 40, 30}, {200, 150}, MenuEdge::Left, {300, 442}},
        {"bottom-right corner: above and flipped", {1050, 600, 40, 30}, {200, 150}, MenuEdge::Left, {890, 442}},
        {"exactly fits below: stays below", {300, 462, 40, 30}, {200, 150}, MenuEdge::Left, {300, 500}},
        {"a wide anchor near the right edge: flipped to end at its right",
         {950, 200, 140, 30},
         {300, 150},
         MenuEdge::Left,
         {790, 238}},
        {"fits neither above nor below, more room above: pushed down from the top",
         {300, 400, 40, 30},
         {200, 500},
         MenuEdge::Left,
         {300, 50}},
        {"fits neither above nor below, more room below: pushed up from the bottom",
         {300, 120, 40, 30},
         {200, 500},
         MenuEdge::Left,
         {300, 150}},
        {"wider and taller than the window: at its top-left corner", {300, 200, 40, 30}, {1200, 700}, MenuEdge::Right, {100, 50}},
    };
    for (const PlacementCase& c : cases) {
        const QPoint at = kit::menuTopLeft(c.anchor, c.menu, kBounds, {c.edge, 8});
        EXPECT_EQ(at, c.expected) << c.name << ": got " << at.x() << "," << at.y();
        // A menu larger than the window cannot lie inside it, so the last row, 1200 x 700, is held
        // only to its expected corner.
        if (c.menu.width() <= kBounds.width() && c.menu.height() <= kBounds.height()) {
            EXPECT_TRUE(kBounds.contains(QRect(at, c.menu))) << c.name;
        }
    }
}

class PopupMenuInWindow : public testsupport::ScreenTest {
protected:
    // A window smaller than the screen with room on every side, so the screen alone would let a
    // menu spill past the window's edges.
    void SetUp() override
    {
        const QRect screen = window()->screen()->availableGeometry();
        // Half the screen each way, set a quarter in from its top-left, leaves a quarter free on
        // each side: on 1920 x 1080 the window is 960 x 540 at an offset of 480, 270.
        const QSize size(screen.width() / 2, screen.height() / 2);
        window()->setFixedSize(size);
        window()->move(screen.left() + screen.width() / 4, screen.top() + screen.height() / 4);
        settle();
        // A fatal failure in SetUp keeps the test body from running, so a screen too small for 100
        // free pixels around the window reports this message and not misleading placement errors.
        ASSERT_TRUE(screen.contains(window()->geometry().adjusted(-100, -100, 100, 100)))
            << "the screen leaves no room around the window; the test could not tell the window from the screen";
    }

    // Read afresh on each call from the window's own area, without any title bar, in the global
    // coordinates that a shown menu's geometry also uses.
    QRect windowOnScreen() { return QRect(window()->mapToGlobal(QPoint(0, 0)), window()->size()); }

    QMenu* rowMenu(QWidget* parent)
    {
        // The menu belongs to the given parent and goes with it, unless the caller deletes it
        // sooner.
        auto* menu = new QMenu(parent);
        for (const char* text : {"Business Details", "Permanently Delete", "Restore"})
            menu->addAction(QString::fromLatin1(text));
        return menu;
    }
};

// The corner flags only choose where the button is put. The edge is the alignment asked of the
// menu, which may be flipped when there is no room.
struct EdgeCase {
    const char* name;
    Qt::Alignment corner;
    MenuEdge edge;
};

TEST_F(PopupMenuInWindow, AMenuFromAButtonAtAnyEdgeOpensInsideTheWindowBesideTheButton)
{
    const EdgeCase cases[] = {
        {"top-left", Qt::AlignLeft | Qt::AlignTop, MenuEdge::Left},
        {"top-right", Qt::AlignRight | Qt::AlignTop, MenuEdge::Left},
        {"bottom-left", Qt::AlignLeft | Qt::AlignBottom, MenuEdge::Left},
        {"bottom-right", Qt::AlignRight | Qt::AlignBottom, MenuEdge::Left},
        {"middle of the right edge", Qt::AlignRight | Qt::AlignVCenter, MenuEdge::Left},
        {"top-left, right-aligned", Qt::AlignLeft | Qt::AlignTop, MenuEdge::Right},
        {"bottom-right, right-aligned", Qt::AlignRight | Qt::AlignBottom, MenuEdge::Right},
    };
    // One button serves all the rows and is moved between them, while each row gets a menu of its
    // own.
    auto* button = new QToolButton(window());
    button->setText(QStringLiteral("⋮"));
    button->resize(32, 32);
    for (const EdgeCase& c : cases) {
        // The largest x and y that keep the whole button inside: a window 800 x 600 with a 32 x 32
        // button gives 768 x 568.
        const QSize room = window()->size() - button->size();
        const int x = c.corner & Qt::AlignRight ? room.width() : 0;
        // The left and top flags are not looked at, since 0 is what remains when neither the
        // right, bottom nor centre flag is set.
        const int y = c.corner & Qt::AlignBottom ? room.height() : c.corner & Qt::AlignVCenter ? room.height() / 2 : 0;
        button->move(x, y);
        button->show();
        QMenu* menu = rowMenu(button);
        // The anchor is given in the button's own coordinates, and the gap of 6 is the one the
        // check on the menu's top and bottom counts on.
        kit::popupInWindow(menu, button, button->rect(), {c.edge, 6});
        settle();
        ASSERT_TRUE(menu->isVisible()) << c.name;
        const QRect shown = menu->geometry();
        const QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(windowOnScreen().contains(shown)) << c.name << ": the menu leaves the window";
        EXPECT_FALSE(shown.intersects(anchor)) << c.name << ": the menu covers its button";
        // Either edge will do, because the side depends on the room at that corner and not only on
        // the edge asked for.
        EXPECT_TRUE(shown.left() == anchor.left() || shown.right() == anchor.right())
            << c.name << ": the menu is not lined up with its button";
        // QRect's bottom is the last row inside, hence the extra 1. A button at y 100 and 32 high
        // ends at row 131, so a menu below starts at 138, and one above ends at row 93.
        EXPECT_TRUE(shown.top() == anchor.bottom() + 1 + 6 || shown.bottom() + 1 + 6 == anchor.top())
            << c.name << ": the menu is not just under or just above its button";
        menu->close();
        delete menu;
    }
}

TEST_F(PopupMenuInWindow, TheAppBarMenuAtTheWindowsRightEdgeOpensInsideIt)
{
    kit::AppBarMenuOptions options;
    options.objectName = QStringLiteral("edgeMenu");
    for (const char* text : {"Import Customers", "Download Example File", "Add Customer"})
        options.entries.push_back({{}, QString::fromLatin1(text), QString::fromLatin1(text), [] {}});
    // The options are moved into the call and must not be read after it. The window is passed as
    // the parent.
    QToolButton* button = kit::appBarMenu(std::move(options), window());
    button->adjustSize();
    // The same button is tried at the top and at the bottom of the window's right edge, so the
    // menu needs room below in one round and above in the other.
    for (const int y : {0, window()->height() - button->height()}) {
        button->move(window()->width() - button->width(), y);
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        // The pop-up is looked up under the button by the options' object name with "Popup" added.
        auto* menu = button->findChild<QMenu*>(QStringLiteral("edgeMenuPopup"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible()) << y;
        EXPECT_TRUE(windowOnScreen().contains(menu->geometry())) << "button at y " << y;
        // The right of a QRect is its last column inside, so it is compared with the button's
        // column `width() - 1` and not with its width.
        EXPECT_EQ(menu->geometry().right(), button->mapToGlobal(QPoint(button->width() - 1, 0)).x())
            << "right edges lined up, button at y " << y;
        menu->close();
        settle();
    }
}

TEST_F(PopupMenuInWindow, AMenuItsButtonOpensItselfIsMovedInsideTheWindow)
{
    auto* button = new QPushButton(QStringLiteral("Export"), window());
    button->adjustSize();
    auto* menu = rowMenu(button);
    button->setMenu(menu);
    kit::keepInWindow(menu, button);
    // Each point is a pair of factors on the free room: (1, 0) is the top right, (1, 1) the bottom
    // right and (0, 1) the bottom left.
    for (const QPoint corner : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1)}) {
        const QSize room = window()->size() - button->size();
        button->move(corner.x() * room.width(), corner.y() * room.height());
        button->show();
        settle();
        // The button runs the menu in a loop of its own: it is read, then closed, from inside it.
        QRect shown;
        // This must be queued before the click, because the click does not return until the menu
        // closes. With no delay, the timer fires as soon as the menu's own loop runs.
        QTimer::singleShot(0, menu, [&] {
            shown = menu->geometry();
            menu->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        const QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
        SCOPED_TRACE(std::to_string(corner.x()) + "," + std::to_string(corner.y()));
        ASSERT_FALSE(shown.isNull()) << "the menu did not open";
        EXPECT_TRUE(windowOnScreen().contains(shown)) << "the menu leaves the window";
        EXPECT_FALSE(shown.intersects(anchor)) << "the menu covers its button";
    }
}

} // namespace popup_menu_placement_test
