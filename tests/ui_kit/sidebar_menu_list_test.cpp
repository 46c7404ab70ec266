// The business sidebar's menu list: the accordion, which presses act, the selected child's
// weight, uncapped badges, rows of a shrunk menu set, hover through the controller and the kept
// scroll offset.
#include "app/shell/frame/primary_secondary_menu_widget.h"
#include "app/shell/frame/sidebar_menu_rows.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "ui_kit/sidebar_test_support.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace sidebar_menu_list_test {

using namespace sidebar_test;
using sidebar_rows::SidebarCountBadge;
using sidebar_rows::SidebarPressableRow;

// Drives the real menu list through clicks, hover events and scroll bar moves, and reads the
// outcome both from the shared sidebar controller and from the rows on screen. Each test first
// puts the controller into a known state, then shows the list, because some of what the list does
// is settled while it is built: the number of section rows and the first scroll offset. Rows are
// found by object names made of a prefix and the menu's id or index, and settle() lets pending
// updates reach them before they are read.
class MenuList : public SidebarScreenTest {
protected:
    // The list is created inside the page builder, so its pointer is carried out through a
    // captured variable. The page owns the list; callers only borrow it.
    PrimaryAndSecondaryMenuWidgetForWeb* showList()
    {
        PrimaryAndSecondaryMenuWidgetForWeb* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(0, 0, 0, 0);
            made = new PrimaryAndSecondaryMenuWidgetForWeb(page);
            // The fixed width and the stretch after the list keep it at 300 pixels at the left,
            // however wide the window is.
            made->setFixedWidth(300);
            row->addWidget(made);
            row->addStretch(1);
            return page;
        });
        settle();
        return made;
    }

    // Looks at every widget of that name, since the first one found may be hidden while another is
    // visible. A name that does not exist also gives false, so callers cannot tell a hidden row
    // from an absent one.
    bool shown(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
};

TEST_F(MenuList, SectionsWithChildrenFormAnAccordionAndNeverNavigate)
{
    ASSERT_NE(showList(), nullptr);
    // A known selection is set first, so that a section press which navigated would show up as a
    // changed value.
    controller->selectedChildItem.set(QStringLiteral("ID_BD_PARENT_DASHBOARD"));
    const QString orders = QStringLiteral("menuListParent_ID_BD_PARENT_ORDERS_AND_FULFILMENT");
    const QString stock = QStringLiteral("menuListParent_ID_BD_PARENT_STOCK");
    // The steps build on each other. Orders opens, stock then closes it and opens itself, a second
    // press on stock closes that too, and the last press reopens orders so that its sales history
    // row can be clicked after the loop.
    const struct {
        QString press;
        bool ordersOpen, stockOpen;
    } steps[] = {{orders, true, false}, {stock, false, true}, {stock, false, false}, {orders, true, false}};
    for (const auto& step : steps) {
        click(step.press);
        // Flags are indexed by position in topMenus(): 1 is the orders group and 3 is stock.
        EXPECT_EQ(controller->expandedStates()[1], step.ordersOpen);
        EXPECT_EQ(controller->expandedStates()[3], step.stockOpen);
        EXPECT_EQ(shown(QStringLiteral("menuListChild_ID_BD_ORDERS")), step.ordersOpen);
        EXPECT_EQ(shown(QStringLiteral("menuListChild_ID_BD_WASTE")), step.stockOpen);
    }
    EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_PARENT_DASHBOARD");
    // A child goes to the controller's click handling.
    click(QStringLiteral("menuListChild_ID_BDSM_ORDERS_HISTORY"));
    EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BDSM_ORDERS_HISTORY");
}

// A plain section acts only when actionable; every bottom entry is listed and pressable (the
// controller itself refuses one that is not actionable).
TEST_F(MenuList, PressesActAsTheirFlagsSay)
{
    ASSERT_NE(showList(), nullptr);
    // The selection starts on an entry that neither of the next two presses names, so each press
    // shows clearly whether it acted.
    controller->selectedChildItem.set(QStringLiteral("ID_BD_MANAGE_ROLES"));
    // Reports is built with isActionable false, so the selection must stay where it was.
    click(QStringLiteral("menuListParent_ID_BD_PARENT_REPORTS"));
    EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_MANAGE_ROLES");
    click(QStringLiteral("menuListParent_ID_BD_PARENT_DASHBOARD"));
    EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_PARENT_DASHBOARD");
    EXPECT_EQ(controller->selectedSectionIndex(), 0);
    ASSERT_TRUE(shown(QStringLiteral("menuListBottom_ID_BD_BOTTOM_HIDDEN")));
    EXPECT_EQ(find(QStringLiteral("menuListBottom_ID_BD_BOTTOM_HIDDEN"))->cursor().shape(), Qt::PointingHandCursor);
    click(QStringLiteral("menuListBottom_ID_BD_MANAGE_ROLES"));
    EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_MANAGE_ROLES");
    // A bottom entry belongs to no section, so choosing one moves the section index from 0 to -1.
    EXPECT_EQ(controller->selectedSectionIndex(), -1);
}

// A selected section looks like any other; a selected child is drawn at 600, the others at 500.
TEST_F(MenuList, OnlyTheSelectedChildStandsOut)
{
    PrimaryAndSecondaryMenuWidgetForWeb* list = showList();
    ASSERT_NE(list, nullptr);
    controller->toggleExpansion(1);
    // Section 1 is made both selected and open, while stock (section 3) is left alone as the one
    // to compare it with.
    controller->selectedSectionIndex.set(1);
    controller->selectedChildItem.set(QStringLiteral("ID_BD_RESERVATIONS"));
    settle();
    auto weight = [&](const char* id) {
        auto* row = find(QStringLiteral("menuListChild_") + QLatin1String(id));
        // A missing row gives -1, which no expected weight matches, so the check fails instead of
        // dereferencing null.
        return row ? childOf<CustomText>(row, QStringLiteral("menuListChildTitle"))->effectiveStyle().weight : -1;
    };
    EXPECT_EQ(weight("ID_BD_RESERVATIONS"), 600);
    EXPECT_EQ(weight("ID_BD_ORDERS"), 500);
    // Bundles background, ink and title colour, so that one comparison covers the whole look of a
    // section. The cast is unchecked and relies on parent rows being SidebarPressableRow.
    auto parentLook = [&](const char* id) {
        auto* row = find<QWidget>(QStringLiteral("menuListParent_") + QLatin1String(id));
        auto* pressable = static_cast<SidebarPressableRow*>(row);
        return std::make_tuple(pressable->background(), pressable->ink(),
                               childOf<CustomText>(row, QStringLiteral("menuListParentTitle"))->effectiveStyle().color);
    };
    EXPECT_EQ(parentLook("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), parentLook("ID_BD_PARENT_STOCK"));
}

TEST_F(MenuList, BadgesShowTheFullCount)
{
    // The test keeps its own pointer to the counts to change them later. They are registered
    // before the list is shown, so the rows can find them while they are built.
    auto unread = std::make_shared<TestUnread>();
    testsupport::Registered<OrdersUnreadCount, TestUnread> registered(unread);
    ASSERT_NE(showList(), nullptr);
    controller->toggleExpansion(1);
    settle();
    // With no name given, childOf returns the first badge inside the row, or null for a row
    // without one, as sales history must be.
    auto badge = [&](const char* id) {
        return childOf<SidebarCountBadge>(find(QStringLiteral("menuListChild_") + QLatin1String(id)));
    };
    ASSERT_NE(badge("ID_BD_ORDERS"), nullptr);
    ASSERT_NE(badge("ID_BD_RESERVATIONS"), nullptr);
    EXPECT_EQ(badge("ID_BDSM_ORDERS_HISTORY"), nullptr);
    for (const int count : {0, 1, 150}) {
        SCOPED_TRACE(count);
        unread->total.set(count);
        // Reservations always gets one more than orders, so a badge reading the wrong source would
        // show. At 0 the orders badge is hidden with an empty text while reservations reads "1";
        // at 150 they read "150" and "151" in full.
        unread->reservations.set(count + 1);
        settle();
        EXPECT_EQ(badge("ID_BD_ORDERS")->isVisible(), count > 0);
        EXPECT_EQ(badge("ID_BD_ORDERS")->text(), count > 0 ? QString::number(count) : QString());
        EXPECT_EQ(badge("ID_BD_RESERVATIONS")->text(), QString::number(count + 1));
    }
}

// Rows beyond a shrunk menu set show nothing; a longer set adds no rows until the list is rebuilt.
TEST_F(MenuList, SectionsAreFixedWhenTheListIsBuilt)
{
    ASSERT_NE(showList(), nullptr);
    auto tops = topMenus();
    tops.resize(2);
    // One flag for each of the two sections that remain.
    controller->expandedStates.set({false, false});
    controller->topMenus.set(tops);
    settle();
    EXPECT_TRUE(shown(QStringLiteral("menuListSection_1")));
    EXPECT_FALSE(shown(QStringLiteral("menuListSection_2")));
    EXPECT_FALSE(shown(QStringLiteral("menuListSection_3")));
    // The list was built from four menus and so has rows 0 to 3. With six menus set, row 3 comes
    // back and shows ENTRY_3, while entries 4 and 5 get no row.
    install(manyMenus(6), bottomMenus());
    settle();
    EXPECT_TRUE(shown(QStringLiteral("menuListSection_3")));
    EXPECT_TRUE(shown(QStringLiteral("menuListParent_ID_BD_ENTRY_3")));
    EXPECT_FALSE(shown(QStringLiteral("menuListSection_4")));
}

// Hover goes to the controller (parent and child rows after the frame, the bottom entry at once)
// and the rows show the ink of the controller's state.
TEST_F(MenuList, HoverIsTheControllers)
{
    ASSERT_NE(showList(), nullptr);
    controller->toggleExpansion(1);
    settle();
    auto* stock = static_cast<SidebarPressableRow*>(find(QStringLiteral("menuListParent_ID_BD_PARENT_STOCK")));
    auto* reservations = static_cast<SidebarPressableRow*>(find(QStringLiteral("menuListChild_ID_BD_RESERVATIONS")));
    auto* roles = static_cast<SidebarPressableRow*>(find(QStringLiteral("menuListBottom_ID_BD_MANAGE_ROLES")));
    ASSERT_TRUE(stock && reservations && roles);
    hover(stock, true);
    hover(reservations, true);
    hover(roles, true);
    // Read before settle() on purpose: the bottom entry reports at once, while the parent and
    // child indices are read after it.
    EXPECT_EQ(controller->hoveredBottomIndex(), 0);
    settle();
    EXPECT_EQ(controller->hoveredParentIndex(), 3);
    // The map goes from section index to child position: section 1 is the orders group, and its
    // child 1 is reservations.
    EXPECT_EQ(controller->hoveredChildMap().at(1), 1);
    EXPECT_EQ(stock->ink(), colourAtOpacity(AppColors::primary(), 0.08));
    // A child row is inked more faintly, at 0.06, than the parent and bottom rows at 0.08.
    EXPECT_EQ(reservations->ink(), colourAtOpacity(AppColors::primary(), 0.06));
    EXPECT_EQ(roles->ink(), colourAtOpacity(AppColors::primary(), 0.08));
    // The text keeps the main colour whatever the state.
    EXPECT_EQ(childOf<CustomText>(stock, QStringLiteral("menuListParentTitle"))->effectiveStyle().color,
              sidebar_rows::mainText());
    hover(stock, false);
    hover(reservations, false);
    hover(roles, false);
    EXPECT_EQ(controller->hoveredBottomIndex(), -1);
    settle();
    // -1 means that no row is hovered; 0 would name the first one.
    EXPECT_EQ(controller->hoveredParentIndex(), -1);
    EXPECT_EQ(stock->ink().alpha(), 0);
    EXPECT_EQ(reservations->ink().alpha(), 0);
    EXPECT_EQ(roles->ink().alpha(), 0);
}

// After a restart the stored hover indices come back as 0 while no pointer is on the list: the
// first rows must not look hovered until the pointer really enters one.
TEST_F(MenuList, StoredHoverWithoutThePointerDrawsNoInk)
{
    // Set before the list is shown, so that it is built with the stored values already in place.
    // Index 0 is a real row here, not an empty value.
    controller->hoveredParentIndex.set(0);
    controller->hoveredBottomIndex.set(0);
    ASSERT_NE(showList(), nullptr);
    settle();
    SidebarPressableRow* first = nullptr;
    // The name prefix picks the section's parent row from whatever pressable rows the section
    // holds.
    for (auto* row : find(QStringLiteral("menuListSection_0"))->findChildren<SidebarPressableRow*>())
        if (row->objectName().startsWith(QStringLiteral("menuListParent_")))
            first = row;
    auto* roles = static_cast<SidebarPressableRow*>(find(QStringLiteral("menuListBottom_ID_BD_MANAGE_ROLES")));
    ASSERT_TRUE(first && roles);
    EXPECT_EQ(first->ink().alpha(), 0);
    EXPECT_EQ(roles->ink().alpha(), 0);
    // Entering the row whose index is already stored still shows the ink.
    hover(roles, true);
    EXPECT_EQ(roles->ink(), colourAtOpacity(AppColors::primary(), 0.08));
    hover(first, true);
    // Needed for the parent row, whose hover is passed on after the frame; the bottom row above is
    // read without waiting.
    settle();
    EXPECT_EQ(first->ink(), colourAtOpacity(AppColors::primary(), 0.08));
}

TEST_F(MenuList, StartsAtTheSavedOffsetAndKeepsIt)
{
    // Forty entries make the list taller than the window, so there is something to scroll.
    install(manyMenus(40), bottomMenus());
    // Offsets outside the range are clamped: -30 becomes 0 and 1e6 becomes the maximum, while 140
    // is taken as it is.
    const struct {
        double saved;
        int expected; // -1: the list's maximum
    } rows[] = {{-30, 0}, {0, 0}, {140, 140}, {1e6, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.saved);
        // Must be set before showList(), since the new list takes its starting offset from it.
        // Each round overwrites the 60 left by the one before.
        controller->scrollPosition = row.saved;
        PrimaryAndSecondaryMenuWidgetForWeb* list = showList();
        ASSERT_NE(list, nullptr);
        QScrollBar* bar = list->scrollArea()->verticalScrollBar();
        // A maximum above 200 ensures that 140 is reached without clamping and that the last case
        // differs from it.
        ASSERT_GT(bar->maximum(), 200);
        EXPECT_EQ(bar->value(), row.expected < 0 ? bar->maximum() : row.expected);
        // 60 differs from each starting offset (0, 140 and a maximum above 200), so the bar really
        // moves; a scroll bar signals no change when it is given the value it already has.
        bar->setValue(60);
        EXPECT_EQ(controller->scrollPosition, 60);
    }
}

} // namespace sidebar_menu_list_test
