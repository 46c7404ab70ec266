// The listing page's row actions and its other screen-driven parts, on screen: each row's actions
// (icons or a menu) report the row and the action to the screen, a red one included, and never
// open the row; the columns fit a narrower table so the actions stay in sight; a display switch
// moves the body between the table and a painted view; the search field shows a text the screen
// sets without echoing it back; an action's text follows the screen.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/theme/material_icon.h"
#include "framework/rx.h"
#include "support/screen_fixture.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace listing_table_actions_test {

using grid::ActionIcon;

// The callbacks from dishes() hold `this` and read or write the fixture's names and events. show()
// puts the options on screen and sets area. The geometry helpers read area, so they may run only
// after show(). What a click caused is read back from events as plain strings.
class ListingTableActions : public testsupport::ScreenTest {
protected:
    // Three dishes; the second may not be removed, so its row offers only Edit.
    kit::ListingPageOptions dishes(bool asMenu)
    {
        kit::ListingPageOptions o;
        o.names = QStringLiteral("dishes");
        o.title = QStringLiteral("Dishes");
        // Constant answers, so no test here meets a loading or an empty body: what stands on
        // screen is the table or the view that replaces it.
        o.isLoading = [] { return false; };
        o.isEmpty = [] { return false; };
        kit::ListingTable t;
        t.objectName = QStringLiteral("dishTable");
        t.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 400},
                     {QStringLiteral("price"), QStringLiteral("Price"), 300}};
        // The count is read from names when it is asked for, so a test can add dishes before
        // show() and get more rows.
        t.rowCount = [this] { return int(names.size()); };
        t.rowAt = [this](int row) {
            grid::DataGridRow r;
            r.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), names[size_t(row)]));
            r.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("price"), QStringLiteral("450")));
            return r;
        };
        // Opening a row leaves its own kind of entry, such as "open:Naan". Tests compare the whole
        // list, so a click on an action that also opened the row would show up as a second entry.
        t.onRowTap = [this](int row) { events << QStringLiteral("open:%1").arg(names[size_t(row)]); };
        t.rowActions = [](int row) {
            std::vector<kit::ListingRowAction> actions{{QStringLiteral("edit"), ActionIcon::Edit, QStringLiteral("Edit")}};
            // Row 1 is Karahi. Other rows get Edit at index 0 and Delete at index 1, and the icon
            // numbers in the tests below rest on that order.
            if (row != 1)
                actions.push_back({QStringLiteral("delete"), ActionIcon::Delete, QStringLiteral("Delete"), true});
            return actions;
        };
        t.actionsAsMenu = asMenu;
        t.actionsTitle = QStringLiteral("Action");
        t.actionsWidth = 90;
        // The entry is the action's id, then the dish: Delete on row 2 gives "delete:Naan".
        t.onRowAction = [this](int row, const QString& id) { events << QStringLiteral("%1:%2").arg(id, names[size_t(row)]); };
        t.fitWidth = true;
        o.table = std::move(t);
        return o;
    }
    // The function is void because a fatal ASSERT needs that, and such an assertion leaves only
    // this function, not the test that called it. A test that must stop as well wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void show(kit::ListingPageOptions o)
    {
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            // The options are moved out of the parameter here, so this builder can deliver them
            // only once for each show().
            column->addWidget(kit::listingPage(std::move(o), page));
            return page;
        });
        settle();
        // The lookup goes by object name and yields a plain widget; the cast gives null when the
        // name is missing or belongs to another type. A test that calls show() twice gets area
        // pointed at the new table, so rectangles from the first must not be reused.
        area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("dishTable")));
        ASSERT_NE(area, nullptr);
    }
    // The actions column is taken to be the model's last, whatever the number of columns before
    // it. The rectangle is in viewport coordinates, the ones clickAt() expects.
    QRect actionCell(int row) const
    {
        QTableView* view = area->table();
        const int column = view->model()->columnCount() - 1;
        return view->visualRect(view->model()->index(row, column));
    }
    // Takes the cell from the model and lets the table's own delegate say where its buttons lie,
    // so the tests hold no pixel positions. The list is empty when the row has no cell there or
    // the cell holds something other than actions.
    std::vector<QRect> actionRects(int row) const
    {
        QTableView* view = area->table();
        const QModelIndex index = view->model()->index(row, view->model()->columnCount() - 1);
        const std::optional<grid::GridCell> cell = grid::gridCellAt(index);
        const auto* actions = cell ? std::get_if<grid::ActionsCell>(&cell->content) : nullptr;
        return actions ? area->cellDelegate()->actionRects(actionCell(row), *actions) : std::vector<QRect>{};
    }
    // The click goes to the viewport, since that is the widget of an item view that receives the
    // mouse. Settling afterwards lets the consequences happen before the test checks them.
    void clickAt(const QPoint& point)
    {
        QTest::mouseClick(area->table()->viewport(), Qt::LeftButton, {}, point);
        settle();
    }

    // The position is the row number: Biryani 0, Karahi 1, Naan 2. The rule that row 1 offers no
    // Delete depends on this order.
    std::vector<QString> names{QStringLiteral("Biryani"), QStringLiteral("Karahi"), QStringLiteral("Naan")};
    QStringList events;
    grid::DataTableArea* area = nullptr;
};

TEST_F(ListingTableActions, EachRowsIconsReportTheirRowAndActionAndOpenNoRow)
{
    show(dishes(false));
    struct Press {
        int row;
        size_t icon;
        QString reported;
    };
    // A red action is reported as well: the screen's own handler asks before it removes.
    for (const Press& p : {Press{0, 1, QStringLiteral("delete:Biryani")}, Press{1, 0, QStringLiteral("edit:Karahi")},
                           Press{2, 0, QStringLiteral("edit:Naan")}, Press{2, 1, QStringLiteral("delete:Naan")}}) {
        events.clear();
        const std::vector<QRect> rects = actionRects(p.row);
        // Guards the index two lines down: Karahi's row has one rectangle, and its press asks for
        // icon 0, so 1 > 0 lets it through.
        ASSERT_GT(rects.size(), p.icon) << p.row;
        clickAt(rects[p.icon].center());
        EXPECT_EQ(events, QStringList{p.reported}) << p.row;
    }
    EXPECT_EQ(actionRects(1).size(), 1u) << "the row that may not be removed offers no Delete";
    EXPECT_EQ(area->table()->model()->columnCount(), 3) << "name, price and the actions";

    // The name opens the row; the space of the actions column beside the icons does nothing.
    events.clear();
    clickAt(area->table()->visualRect(area->table()->model()->index(2, 0)).center());
    // Two pixels inside the right edge is still within the actions column. Had this click opened
    // its row, "open:Karahi" would follow "open:Naan" in the list.
    clickAt(QPoint(actionCell(1).right() - 2, actionCell(1).center().y()));
    EXPECT_EQ(events, QStringList{QStringLiteral("open:Naan")});
}

TEST_F(ListingTableActions, TheMenuReportsThePickedEntryOfItsOwnRow)
{
    show(dishes(true));
    // A lambda that returns a pointer cannot use a fatal assertion, so a missing button is
    // recorded by EXPECT and answered with null. Each caller therefore checks the pointer before
    // using the menu.
    const auto openMenu = [&](int row) -> QMenu* {
        const std::vector<QRect> rects = actionRects(row);
        EXPECT_EQ(rects.size(), 1u) << "one three-dot button";
        if (rects.empty())
            return nullptr;
        clickAt(rects.front().center());
        return find<QMenu>(QStringLiteral("gridCellActionsMenu"));
    };
    QMenu* menu = openMenu(2);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    // Each entry shows the symbol its kind has in a row of icons: Edit's pencil, not an eye.
    const auto shape = [](const QIcon& icon) {
        // Only the alpha channel is kept, so two icons of one symbol compare equal even when they
        // are painted in different colours. The size of 18 matches the pixmaps they are compared
        // with.
        return icon.pixmap(18).toImage().convertToFormat(QImage::Format_Alpha8);
    };
    const QAction* edit = menu->findChild<QAction*>(QStringLiteral("gridCellAction_edit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(shape(edit->icon()), shape(QIcon(materialicons::pixmap(MaterialIcon(0xe3c9), 18, Qt::black))));
    // The unequal pair shows that the comparison can tell symbols apart; if every symbol came out
    // blank, the check above would pass and this one would fail.
    EXPECT_NE(shape(edit->icon()), shape(QIcon(materialicons::pixmap(MaterialIcon(0xe8f5), 18, Qt::black))));
    // trigger() runs the entry without a mouse and leaves the popup open, which is why the menu is
    // closed by hand next.
    menu->findChild<QAction*>(QStringLiteral("gridCellAction_delete"))->trigger();
    menu->close();
    settle();
    menu = openMenu(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 1) << "Karahi's menu has only Edit";
    menu->findChild<QAction*>(QStringLiteral("gridCellAction_edit"))->trigger();
    menu->close();
    settle();
    // events is not cleared between the two menus, so this checks both reports, their order and
    // that nothing else was reported.
    EXPECT_EQ(events, (QStringList{QStringLiteral("delete:Naan"), QStringLiteral("edit:Karahi")}));
}

TEST_F(ListingTableActions, ARowWithNothingToDoShowsNoMenuButton)
{
    for (const bool asMenu : {true, false}) {
        kit::ListingPageOptions o = dishes(asMenu);
        // Only Karahi has something to do.
        o.table->rowActions = [](int row) {
            // Rows 0 and 2 get an empty list, the case under test; row 1 keeps one action as the
            // counterpart that must still show its button.
            return row == 1 ? std::vector<kit::ListingRowAction>{{QStringLiteral("edit"), ActionIcon::Edit, QStringLiteral("Edit")}}
                            : std::vector<kit::ListingRowAction>{};
        };
        show(std::move(o));
        EXPECT_TRUE(actionRects(0).empty()) << asMenu;
        EXPECT_EQ(actionRects(1).size(), 1u) << asMenu;
        events.clear();
        // With no rectangle to aim at, the click goes to the middle of the blank cell. It must
        // neither bring up a menu nor open the row.
        clickAt(actionCell(0).center());
        const QWidgetList tops = QApplication::topLevelWidgets();
        // A popup menu is a top-level widget, so the search goes through those. Visibility is part
        // of the test because a hidden menu of that name would do no harm.
        EXPECT_TRUE(std::none_of(tops.begin(), tops.end(), [](QWidget* w) {
            return w->isVisible() && w->objectName() == QLatin1String("gridCellActionsMenu");
        })) << asMenu;
        EXPECT_TRUE(events.isEmpty()) << events.join(',').toStdString();
        EXPECT_EQ(area->table()->model()->columnCount(), 3) << "the column stays for the rows that have actions";
    }
}

TEST_F(ListingTableActions, ASharedActionsCellReportsItsIdsAndARowWithoutOneIsBlank)
{
    kit::ListingPageOptions o = dishes(false);
    // Clears the per-row list set by dishes(), which leaves actionsCell as the only source of this
    // table's actions.
    o.table->rowActions = {};
    // Karahi may not be changed: no cell; the others the shared edit-and-delete cell.
    o.table->actionsCell = [](int row) -> std::optional<grid::GridCell> {
        if (row == 1)
            return std::nullopt;
        // The first id belongs to the first icon and the second to the second, so icon 1 on row 2
        // must report "remove:Naan" through the same onRowAction as before.
        return grid::TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("change"), QStringLiteral("remove"));
    };
    show(std::move(o));
    EXPECT_EQ(area->table()->model()->columnCount(), 3) << "name, price and the actions";
    struct Press {
        int row;
        size_t icon;
        QString reported;
    };
    for (const Press& p : {Press{0, 0, QStringLiteral("change:Biryani")}, Press{2, 1, QStringLiteral("remove:Naan")}}) {
        events.clear();
        const std::vector<QRect> rects = actionRects(p.row);
        ASSERT_EQ(rects.size(), 2u) << p.row;
        clickAt(rects[p.icon].center());
        EXPECT_EQ(events, QStringList{p.reported}) << p.row;
    }
    EXPECT_TRUE(actionRects(1).empty());
    events.clear();
    clickAt(actionCell(1).center());
    EXPECT_TRUE(events.isEmpty()) << events.join(',').toStdString();
}

TEST_F(ListingTableActions, WithoutAnActionsColumnACellKeyedActionOpensItsRow)
{
    // A screen's own last column under the actions key (a "›" that says the row opens) is a
    // cell of the row like the others when the table has no actions of its own.
    kit::ListingPageOptions o = dishes(false);
    // With rowActions cleared and no actionsCell set, the table has no actions of its own, though
    // the title, width and handler from dishes() are still there.
    o.table->rowActions = {};
    // Added at the end so that actionCell() finds it as the last column. The row builder below
    // must supply a cell under the same key.
    o.table->columns.push_back({grid::TableDesignUtil::kActionColumn, QString(), 48, 0, true});
    o.table->rowAt = [this](int row) {
        grid::DataGridRow r;
        r.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), names[size_t(row)]));
        r.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("price"), QStringLiteral("450")));
        r.cells.push_back(grid::TableDesignUtil::normalDataGridCell(grid::TableDesignUtil::kActionColumn, QStringLiteral("›"),
                                                                    {.alignLeft = false}));
        return r;
    };
    show(std::move(o));
    events.clear();
    clickAt(actionCell(2).center());
    EXPECT_EQ(events, QStringList{QStringLiteral("open:Naan")});
}

TEST_F(ListingTableActions, ANarrowTableKeepsItsActionsColumnInSight)
{
    show(dishes(false));
    // Design widths of 400 + 300 + 90 do not fit these widths unfitted.
    for (const int width : {520, 700, 1100}) {
        window()->setFixedSize(width, 600);
        settle();
        QHeaderView* header = area->table()->horizontalHeader();
        const int last = header->count() - 1;
        // The right edge of the last column in viewport coordinates: a section that starts at 400
        // and is 90 wide ends at 490. It may not lie beyond the viewport's width.
        const int end = header->sectionViewportPosition(last) + header->sectionSize(last);
        EXPECT_LE(end, area->table()->viewport()->width()) << width;
        // A column squeezed to nothing would also pass the edge check, so its width is tested
        // separately.
        EXPECT_GT(header->sectionSize(last), 0) << width;
        const std::vector<QRect> rects = actionRects(0);
        ASSERT_EQ(rects.size(), 2u) << width;
        events.clear();
        // The rectangles were read after the resize, so the click tests the icon where it stands
        // at this width.
        clickAt(rects[0].center());
        EXPECT_EQ(events, QStringList{QStringLiteral("edit:Biryani")}) << width;
    }
}

TEST_F(ListingTableActions, TheDisplaySwitchSearchTextAndLiveActionTextFollowTheScreen)
{
    fw::Rx<bool> asGrid{false};
    fw::Rx<QString> search;
    QStringList searched;
    kit::ListingPageOptions o = dishes(false);
    o.rowView = [](QWidget* parent) -> QWidget* {
        auto* cards = new QListView(parent);
        cards->setObjectName(QStringLiteral("dishCards"));
        return cards;
    };
    // The choice is read from asGrid each time it is asked for; naming asGrid in watchBody below
    // is what ties the body to its changes.
    o.showRowView = [&] { return asGrid.value(); };
    o.watchBody = [&](fw::Region& body) { body.watch(asGrid); };
    o.searchText = &search;
    // The handler writes the text back into the value the field displays, as a screen would. That
    // closes a loop: if the field reported texts it was given, searched would hold more than one
    // entry for each key.
    o.onSearch = [&](const QString& text) {
        searched << text;
        search.set(text);
    };
    kit::ListingAction mode{QStringLiteral("List"), QStringLiteral("dishMode"), [&] { asGrid.set(!asGrid.value()); }};
    // The action is created with the fixed text "List"; liveText supplies the label for the
    // current state, so the button can read "Grid" after a click.
    mode.liveText = [&] { return asGrid.value() ? QStringLiteral("Grid") : QStringLiteral("List"); };
    o.actions = {mode};
    show(std::move(o));

    struct Step {
        bool grid;
        const char* shown;
        const char* label;
    };
    // asGrid starts false, so the first click turns the cards on. The third step goes back to the
    // cards after the table, which shows that the switch works repeatedly and not just once in
    // each direction.
    for (const Step& s : {Step{true, "dishCards", "Grid"}, Step{false, "dishTable", "List"}, Step{true, "dishCards", "Grid"}}) {
        click(QStringLiteral("dishMode"));
        EXPECT_EQ(asGrid.value(), s.grid);
        EXPECT_TRUE(find<QWidget>(QLatin1String(s.shown))->isVisible()) << s.shown;
        EXPECT_EQ(find<QAbstractButton>(QStringLiteral("dishMode"))->text(), QLatin1String(s.label));
    }

    type(QStringLiteral("dishesSearchField"), QStringLiteral("na"));
    EXPECT_EQ(searched, (QStringList{QStringLiteral("n"), QStringLiteral("na")}));
    // The screen clears its search (a tab change): the field shows it and does not call back.
    search.set(QString());
    settle();
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("dishesSearchField"))->text().isEmpty());
    // Still the two entries from typing "n" and "na"; an echo of the cleared text would make it
    // three.
    EXPECT_EQ(searched.size(), 2);
}

TEST_F(ListingTableActions, TheRowMenuOfTheLastColumnOpensInsideTheWindowForTopAndBottomRows)
{
    for (int i = 0; i < 12; ++i)
        names.push_back(QStringLiteral("Dish %1").arg(i));
    show(dishes(true));
    // A window smaller than the screen, so that only the window's own edge can hold the menu.
    const QRect screen = window()->screen()->availableGeometry();
    // Half the screen's size, set a quarter in from its left and top. On an available area of 1920
    // by 1080 at the origin that is a 960 by 540 window at (480, 270), with free screen on all
    // sides.
    window()->setFixedSize(screen.width() / 2, screen.height() / 2);
    window()->move(screen.left() + screen.width() / 4, screen.top() + screen.height() / 4);
    settle();
    // The window's area in global coordinates, because the geometry of a popup is global too.
    const QRect inside(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    QTableView* view = area->table();
    // Asks for the row two pixels above the viewport's bottom. The answer is -1 when the rows end
    // higher up, and the check below stops the test then. It also refuses row 0, which would
    // repeat the first case.
    const int lastShown = view->rowAt(view->viewport()->height() - 2);
    ASSERT_GT(lastShown, 0) << "the table reaches the window's bottom";
    for (const int row : {0, lastShown}) {
        const std::vector<QRect> rects = actionRects(row);
        ASSERT_EQ(rects.size(), 1u) << row;
        clickAt(rects.front().center());
        auto* menu = find<QMenu>(QStringLiteral("gridCellActionsMenu"));
        ASSERT_NE(menu, nullptr) << row;
        ASSERT_TRUE(menu->isVisible()) << row;
        // The delegate's rectangle is relative to the viewport and has to be made global before it
        // can be compared with the menu.
        const QRect button(view->viewport()->mapToGlobal(rects.front().topLeft()), rects.front().size());
        EXPECT_TRUE(inside.contains(menu->geometry())) << "row " << row << ": the menu leaves the window";
        EXPECT_FALSE(menu->geometry().intersects(button)) << "row " << row << ": the menu covers its button";
        if (row == lastShown) {
            // The window with its open menu drawn where it opened, for a person to look at.
            QPixmap shot = window()->grab();
            QPainter painter(&shot);
            // The menu is a window of its own, so grabbing the main window does not include it. It
            // is painted on at its offset: a menu at (900, 500) over a window at (480, 270) lands
            // at (420, 230).
            painter.drawPixmap(menu->geometry().topLeft() - inside.topLeft(), menu->grab());
            painter.end();
            shot.save(
                QDir(QStringLiteral(MORVESSA_SCREENSHOT_DIR)).absoluteFilePath(QStringLiteral("row_menu_bottom_right.png")));
        }
        menu->close();
        settle();
    }
}

TEST_F(ListingTableActions, TheBarsSearchFieldMovesUnderTheBarRatherThanUnderItsActions)
{
    kit::ListingPageOptions o = dishes(false);
    o.title = QStringLiteral("Inventory");
    o.searchInBar = true;
    o.searchPlaceholder = QStringLiteral("Search products");
    o.actions = {{QStringLiteral("Refresh"), QStringLiteral("dishesRefresh"), [] {}},
                 {QStringLiteral("Inventory Reporting"), QStringLiteral("dishesReporting"), [] {}},
                 {QStringLiteral("Add Stock"), QStringLiteral("dishesAdd"), [] {}, true}};
    show(std::move(o));
    // Brings widgets with different parents into the window's coordinates, without which their
    // rectangles could not be compared.
    const auto inWindow = [&](QWidget* w) { return QRect(w->mapTo(window(), QPoint(0, 0)), w->size()); };
    struct Width {
        int width;
        bool inBar;
    };
    // 1100: the bar holds the title, the field and the three actions; 560 (a listing beside a
    // detail panel with the side menu open) does not.
    for (const Width& w : {Width{1100, true}, Width{560, false}, Width{1100, true}}) {
        SCOPED_TRACE(w.width);
        window()->setFixedSize(w.width, 700);
        settle();
        // Looked up again after every resize, so the test does not rely on the same field object
        // surviving the move.
        auto* search = find<QLineEdit>(QStringLiteral("dishesSearchField"));
        QWidget* title = find<QWidget>(QStringLiteral("dishesTitle"));
        ASSERT_NE(search, nullptr);
        ASSERT_NE(title, nullptr);
        const QRect field = inWindow(search);
        EXPECT_TRUE(search->isVisible());
        // The field shares the title's line when it starts above the title's bottom. With a title
        // from 10 to 40, a field at 12 counts as in the bar and one at 52 as below it. The last
        // step returns to 1100, so the field must also move back up.
        EXPECT_EQ(field.top() < inWindow(title).bottom(), w.inBar) << "the field on the title's line";
        EXPECT_GE(search->width(), search->minimumWidth());
        for (const char* name : {"dishesRefresh", "dishesReporting", "dishesAdd"}) {
            QWidget* action = find<QWidget>(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            EXPECT_FALSE(field.intersects(inWindow(action))) << name << " drawn over the search field";
            EXPECT_TRUE(window()->rect().contains(inWindow(action))) << name << " out of the window";
        }
        EXPECT_FALSE(field.intersects(inWindow(title)));
        if (!w.inBar)
            screenshot(QStringLiteral("listing_bar_search_below"));
    }
}

// Worded actions stand as buttons showing their labels, each a press of its own, in their tones;
// a column told when to stand comes and goes with what the table watches, its cells with it, and
// the actions column takes the width of the moment.
TEST_F(ListingTableActions, WordedButtonsReportTheirActionAndAColumnComesAndGoesWithTheScreen)
{
    fw::Rx<bool> ticking{false};
    kit::ListingPageOptions o = dishes(false);
    // Placed first, so while it stands every other column moves one to the right; the checks of
    // columns 0 and 1 further down rely on that.
    o.table->columns.insert(o.table->columns.begin(),
                            {.key = QStringLiteral("select"), .title = QStringLiteral("Select"), .width = 70,
                             .shownWhen = [&ticking] { return ticking.value(); }});
    // The earlier builder is copied before the member is replaced, and the new one captures that
    // copy by value, since the options are moved away in show().
    auto rowAt = o.table->rowAt;
    o.table->rowAt = [rowAt](int row) {
        grid::DataGridRow r = rowAt(row);
        // The row carries its select cell even while the column is absent. Name must still show
        // "Biryani" then, which holds only if cells are matched to columns by key and not by
        // position.
        r.cells.insert(r.cells.begin(), grid::GridCell{QStringLiteral("select"), grid::CheckCell{.label = QStringLiteral("☐")}});
        return r;
    };
    o.table->rowActions = [](int) {
        return std::vector<kit::ListingRowAction>{
            {QStringLiteral("delete"), ActionIcon::Delete, QStringLiteral("Delete"), true, grid::ButtonTone::Red},
            {QStringLiteral("view"), ActionIcon::ViewDetails, QStringLiteral("View Detail")},
            {QStringLiteral("restore"), ActionIcon::Edit, QStringLiteral("Restore"), false, grid::ButtonTone::Green}};
    };
    o.table->actionsWorded = true;
    // Fitting is switched off because this test is about the width the table asks for: 280 at rest
    // and 600 while ticking is true.
    o.table->fitWidth = false;
    o.table->actionsWidth = 280;
    o.table->actionsWidthNow = [&ticking] { return ticking.value() ? 600 : 280; };
    // Both shownWhen and actionsWidthNow read ticking, so this one watch covers the column's
    // coming and going and the change of width.
    o.table->watch = [&ticking](fw::Region& rows) { rows.watch(ticking); };
    show(std::move(o));

    QTableView* view = area->table();
    // The titles are read from the model, so a column that was merely hidden in the view would
    // still be listed.
    const auto headers = [view] {
        QStringList out;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            out << view->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    };
    EXPECT_EQ(headers(), (QStringList{"Name", "Price", "Action"}));
    const std::vector<QRect> rects = actionRects(2);
    ASSERT_EQ(rects.size(), 3u);
    for (size_t i = 1; i < rects.size(); ++i) {
        EXPECT_GT(rects[i].left(), rects[i - 1].right()) << "side by side, apart: " << i;
        EXPECT_EQ(rects[i].top(), rects[0].top());
    }
    // Button 1 says "View Detail" and button 2 "Restore", so the longer words must give the wider
    // button.
    EXPECT_GT(rects[1].width(), rects[2].width()) << "each as wide as its words";
    EXPECT_LE(rects.back().right(), actionCell(2).right()) << "the three fit their column";
    const struct {
        size_t button;
        QString reported;
    } presses[] = {{0, QStringLiteral("delete:Naan")}, {1, QStringLiteral("view:Naan")}, {2, QStringLiteral("restore:Naan")}};
    for (const auto& p : presses) {
        events.clear();
        clickAt(rects[p.button].center());
        EXPECT_EQ(events, QStringList{p.reported}) << p.button;
    }
    // Each button is painted in its tone: the red and the green fill the button's middle row.
    QPixmap shot = view->viewport()->grab();
    const qreal ratio = shot.devicePixelRatio();
    const auto colourAt = [&](const QRect& r) {
        // Rectangles are in logical pixels and the grabbed image in physical ones, hence the
        // ratio: at 2, a button whose left is 10 is sampled at x = 26. Three pixels in from the
        // left is meant to hit the fill and not the words.
        return shot.toImage().pixelColor(QPoint(int((r.left() + 3) * ratio), int(r.center().y() * ratio)));
    };
    EXPECT_EQ(colourAt(rects[0]), QColor::fromRgb(0xDC2626));
    EXPECT_EQ(colourAt(rects[2]), QColor::fromRgb(0x15803D));

    // Measured before ticking changes, since the later check is only that the column has grown,
    // not that it has an exact width.
    const int actionsBefore = view->columnWidth(view->model()->columnCount() - 1);
    ticking.set(true);
    settle();
    EXPECT_EQ(headers(), (QStringList{"Select", "Name", "Price", "Action"}));
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("☐"));
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("Biryani"));
    EXPECT_GT(view->columnWidth(view->model()->columnCount() - 1), actionsBefore);
    ticking.set(false);
    settle();
    EXPECT_EQ(headers(), (QStringList{"Name", "Price", "Action"}));
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("Biryani"));
}

// A bar icon that runs something long (an export): while it runs, a ring stands in the icon's
// place and a click does nothing; afterwards the icon is back and a click runs it again.
TEST_F(ListingTableActions, ABusyBarIconShowsItsRingAndTakesNoClickUntilItIsDone)
{
    fw::Rx<bool> running{false};
    int clicks = 0;
    kit::ListingPageOptions o = dishes(false);
    // An empty text makes this an action shown by its icon alone, so the icon and the ring are the
    // only signs of its state.
    kit::ListingAction exportList{QString(), QStringLiteral("dishesExport"), [&clicks] { ++clicks; }};
    exportList.icon = MaterialIcon::download;
    exportList.busy = [&running] { return running.value(); };
    o.actions.push_back(std::move(exportList));
    o.watchBody = [&running](fw::Region& body) { body.watch(running); };
    ASSERT_NO_FATAL_FAILURE(show(std::move(o)));
    auto* button = find<QAbstractButton>(QStringLiteral("dishesExport"));
    ASSERT_NE(button, nullptr);
    // Found while nothing runs, so the ring exists from the start and is only shown or hidden. The
    // button and ring pointers are used in every step, so neither may be rebuilt when running
    // changes.
    QWidget* ring = button->findChild<QWidget*>(QStringLiteral("dishesExportSpinner"));
    ASSERT_NE(ring, nullptr);
    struct Step {
        bool running;
        bool ringShown;
        bool iconShown;
        int clicksAfter;
    };
    // The click count runs 1, 1, 2: the idle click counts, the one made while running adds
    // nothing, and the one after it counts again.
    for (const Step& step : {Step{false, false, true, 1}, Step{true, true, false, 1}, Step{false, false, true, 2}}) {
        SCOPED_TRACE(step.running ? "running" : "idle");
        running.set(step.running);
        settle();
        EXPECT_EQ(ring->isVisible(), step.ringShown);
        // While busy the button's icon is really taken away, not just covered by the ring.
        EXPECT_EQ(!button->icon().isNull(), step.iconShown);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        EXPECT_EQ(clicks, step.clicksAfter);
    }
}

} // namespace listing_table_actions_test
