// The large-screen sidebar columns: the selection (pill and list index) with upper and lower
// menus, the flyout of child entries and what each tap runs, compact rows with tooltips, narrow
// rows, the divider, the loading placeholder, the live unread badges of the business column, the
// user bands (names, second lines, initials, avatar sizes and a picture that cannot be shown), and
// the empty box without the large-screen flag.
#include "app/theme/custom_font_style.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/orders_unread_count.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session_view.h"
#include "framework/feedback.h"
#include "app/core/session/session.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "app/custom_widgets/sidebar/sidebar_menu_icon.h"
#include "app/custom_widgets/sidebar/sidebar_menu_shimmer.h"
#include "app/shell/frame/web_shell_side_menu_column.h"
#include "app/custom_widgets/sidebar/web_side_menu_palette.h"
#include "app/shell/frame/web_sidebar_user_section.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QEnterEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace sidebar_columns_test {

using sidebar_columns::SideMenuRow;

// Builds one menu entry; each child gets the title "Entry " plus its id. A menu given children
// becomes a row that opens a flyout, one without them a row that runs the parent handler.
DashboardMenuItemParent menu(const char* id, const char* title, std::vector<const char*> children = {},
                             const char* icon = "assets/common/svgs/ic_sidebar_dashboard.svg")
{
    DashboardMenuItemParent m;
    m.id = QString::fromUtf8(id);
    m.title = QString::fromUtf8(title);
    m.icon = QString::fromUtf8(icon);
    for (const char* child : children) {
        DashboardMenuItem item;
        item.id = QString::fromUtf8(child);
        item.title = QStringLiteral("Entry ") + item.id;
        m.items.push_back(item);
    }
    return m;
}

// Five upper menus (the third and fourth with children) and three lower ones.
std::vector<DashboardMenuItemParent> fiveTop()
{
    // T2 has an empty icon path, so the column is also built with a menu that names no icon.
    return {menu("T1", "Dashboard"), menu("T2", "Point of sale", {}, ""),
            menu("T3", "Orders & fulfilment", {"ID_BD_ORDERS", "T3_HISTORY"}), menu("T4", "Catalog", {"T4_PRODUCTS"}),
            menu("T5", "Customers")};
}
std::vector<DashboardMenuItemParent> threeBottom()
{
    return {menu("B1", "Settings"), menu("B2", "Help"), menu("B3", "Logout")};
}

// The object name by which the tests find a menu's row: "T1" gives "sidebarRow_T1".
QString rowName(const char* id)
{
    return QStringLiteral("sidebarRow_") + QString::fromUtf8(id);
}

// Sends the enter event straight to the widget, so a hover does not depend on where the real
// pointer is.
void hover(QWidget* widget)
{
    QEnterEvent enter(QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &enter);
}

// Fixture for the sidebar tests: it holds the observables that feed the console column, records
// the ids of tapped menus and supplies a fake session. A test changes an observable and then
// settles, since much of what the column shows is brought up to date only with a frame.
class SidebarColumns : public testsupport::ScreenTest {
protected:
    // The flag is a global, so its old value is saved in the initialiser list, before the body
    // overwrites it, and the destructor puts it back for the tests that follow.
    SidebarColumns() : m_flag(AppPlateform::isWebOrDesktopPlateform)
    {
        AppPlateform::isWebOrDesktopPlateform = true;
        User user;
        user.name = QStringLiteral("Nadia Rahman");
        session->user = user;
        // Filled before a column exists, so a test that wants other menus can change them first
        // and have the column built from them.
        top.set(fiveTop());
        bottom.set(threeBottom());
    }
    ~SidebarColumns() override { AppPlateform::isWebOrDesktopPlateform = m_flag; }

    // The column at `width` (design units, scaled) on the left of a page.
    template <typename Column>
    Column* place(Column* column, qreal width = 300)
    {
        showPage([column, width] {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("sidebarTestPage"));
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            // Fixes the width in scaled pixels: the width limits under test are given in design
            // units, and the layout must not stretch or shrink the column away from them.
            column->setFixedWidth(qRound(customSizeScaler(width)));
            row->addWidget(column);
            auto* filler = new QWidget;
            filler->setObjectName(QStringLiteral("pageArea"));
            // The filler has the stretch and takes the rest of the row, which also leaves room
            // beside the column for a flyout.
            row->addWidget(filler, 1);
            return page;
        });
        settle();
        return column;
    }

    // Builds the console column on the fixture's own observables. They are handed over by address,
    // so setting one later reaches a column that is already shown.
    WebShellSideMenuColumn* console(qreal width = 300)
    {
        WebShellSideMenuInputs in;
        in.topMenus = &top;
        in.bottomMenus = &bottom;
        in.selectedMenuId = &selected;
        in.sidebarOpen = &open;
        in.menusLoaded = &loaded;
        // The handlers only note the id, which lets a test check both which handler ran and how
        // often.
        in.onParentMenuTap = [this](const DashboardMenuItemParent& m) { parentTaps << m.id; };
        in.onChildMenuTap = [this](const DashboardMenuItem& c) { childTaps << c.id; };
        in.userSubtitle = QStringLiteral("  Platform Admin ");
        return place(new WebShellSideMenuColumn(std::move(in)), width);
    }

    SideMenuRow* row(const char* id) { return as<SideMenuRow>(rowName(id)); }
    // A visible widget of that name as one of the sidebar's own (plain, not Q_OBJECT) types.
    template <typename T>
    T* as(const QString& name)
    {
        // Gives null when the widget found is of another type, as well as when none is found.
        return dynamic_cast<T*>(find<QWidget>(name));
    }

    fw::Rx<std::vector<DashboardMenuItemParent>> top;
    fw::Rx<std::vector<DashboardMenuItemParent>> bottom;
    fw::Rx<QString> selected;
    // The starting state is an open sidebar with its menus in place; a test for compact rows or
    // the placeholder changes these.
    fw::Rx<bool> open{true};
    fw::Rx<bool> loaded{true};
    QStringList parentTaps;
    QStringList childTaps;
    // Tests set the signed-in user and the default business through this, and the user bands take
    // their names from it.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;

private:
    bool m_flag;
};

// ---- selection ----

struct IndexCase {
    // The index is a position in the whole list, in which the divider takes a place of its own
    // between the upper and lower menus.
    const char* name;
    const char* selected;
    int index;
};

// With five upper menus at 0 to 4 the divider is at 5, so B1 is at 6 and B2 at 7. No selection and
// no match both give 0, the same value as the first upper menu, so the index alone does not tell
// whether a row is selected.
TEST(SidebarSelectionIndex, UpperMenusFirstThenLowerOnesAfterTheDivider)
{
    const IndexCase cases[] = {
        {"nothing selected", "", 0},
        {"third upper menu itself", "T3", 2},
        {"a child of the third upper menu", "T3_HISTORY", 2},
        {"second lower menu: 5 upper, divider, then index 7", "B2", 7},
        {"first lower menu", "B1", 6},
        {"no match", "NOT_THERE", 0},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(sidebar_columns::selectedIndexFor(fiveTop(), threeBottom(), QString::fromUtf8(c.selected)), c.index) << c.name;
    // An id both above and below the divider is found above first; no lower menus, no match: 0.
    std::vector<DashboardMenuItemParent> twin = threeBottom();
    // The second lower menu takes the id T4. Searched from below it would give 7; the expected 3
    // is the place of the upper T4.
    twin[1].id = QStringLiteral("T4");
    EXPECT_EQ(sidebar_columns::selectedIndexFor(fiveTop(), twin, QStringLiteral("T4")), 3);
    EXPECT_EQ(sidebar_columns::selectedIndexFor(fiveTop(), {}, QStringLiteral("B2")), 0);
}

// Follows one column through several selections and two theme switches. A row's selected state
// changes at once when the id is set, while the list index waits for the next frame, so the place
// of each settle() matters here.
TEST_F(SidebarColumns, SelectionDrawsThePillAndMovesTheListIndexAfterAFrame)
{
    auto* column = console();
    selected.set(QStringLiteral("B2"));
    // Read before settling on purpose: the row is already selected while the index still has its
    // old value.
    EXPECT_TRUE(row("B2")->selected());
    EXPECT_EQ(column->core().selectionIndex(), 0) << "the index moves only after the frame";
    settle();
    EXPECT_EQ(column->core().selectionIndex(), 7);

    // A child of the third upper menu marks that flyout row: pill and white icon.
    selected.set(QStringLiteral("T3_HISTORY"));
    settle();
    EXPECT_EQ(column->core().selectionIndex(), 2);
    // Goes through the full set of rows, so a pill left behind on B2, the row selected before,
    // would be noticed.
    for (SideMenuRow* r : column->core().rows())
        EXPECT_EQ(r->selected(), r->id() == QLatin1String("T3")) << r->id().toStdString();
    SideMenuRow* flyoutRow = row("T3");
    EXPECT_EQ(flyoutRow->icon()->color(), QColor(Qt::white));
    EXPECT_EQ(row("T1")->icon()->color(), WebSideMenuPalette::unselectedIcon());
    const QImage picture = flyoutRow->grab().toImage();
    const QRectF pill = flyoutRow->pillRect();
    // Three pixels in from the pill's left edge at half its height, where a rounded end no longer
    // cuts into it.
    const QColor left = picture.pixelColor(QPoint(int(pill.left()) + 3, int(pill.center().y())));
    const QColor brand = AppColors::primary();
    // The three channel differences are added up: 10, 12 and 15 give 37 and pass, 14 each give 42
    // and fail. This leaves room for a gradient that has moved slightly from its first colour.
    EXPECT_LT(std::abs(left.red() - brand.red()) + std::abs(left.green() - brand.green()) + std::abs(left.blue() - brand.blue()),
              40)
        << "the pill starts in the brand colour";
    screenshot(QStringLiteral("sidebar_column_console_child_selected"));

    // A theme switch re-tints the icons of the rows already shown.
    ThemeState::instance().setMode(ThemeMode::Dark);
    // Clearing the colours comes after the mode change and before the frame in which the rows take
    // their new tint; the return to light below keeps the same order.
    AppColors::clear();
    settle();
    EXPECT_EQ(row("T1")->icon()->color(), QColor(0xF8FAFC));
    // T3 is still selected, so its icon stays white in either theme; only the unselected icons
    // change tint.
    EXPECT_EQ(flyoutRow->icon()->color(), QColor(Qt::white));
    const QImage darkColumn = column->grab().toImage();
    // A point near the column's lower left corner, where the surface itself shows and no row
    // content is expected.
    EXPECT_EQ(darkColumn.pixelColor(4, darkColumn.height() - 4), QColor(0x1E293B))
        << "the list shows the dark surface, not the window's light palette";
    screenshot(QStringLiteral("sidebar_column_console_child_selected_dark"));
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
    settle();
    // The tint must also come back when the theme returns to light, not just change once.
    EXPECT_EQ(row("T1")->icon()->color(), QColor(0x0F172A));

    // An id matching nothing: no row selected, the index back at 0.
    selected.set(QStringLiteral("GONE"));
    settle();
    EXPECT_EQ(column->core().selectionIndex(), 0);
    for (SideMenuRow* r : column->core().rows())
        EXPECT_FALSE(r->selected());
}

// ---- taps and the flyout ----

TEST_F(SidebarColumns, PlainRowsRunTheParentHandlerAndFlyoutRowsOpenTheirChildren)
{
    // Entry 1 of the lower menus is B2. It is changed before the column is built, so its row is
    // made from a menu that is not actionable.
    bottom.update([](auto& list) { list[1].isActionable = false; });
    console();
    click(rowName("T1"));
    click(rowName("B2"));
    EXPECT_EQ(parentTaps, (QStringList{"T1", "B2"})) << "a lower menu is pressable whatever its isActionable";

    click(rowName("T3"));
    auto* flyout = find<QWidget>(QStringLiteral("sidebarFlyout"));
    ASSERT_NE(flyout, nullptr);
    EXPECT_TRUE(flyout->isVisible());
    // find() returns a plain widget; the cast gives access to the entries, which must stand in the
    // order of the menu's children.
    auto* entries = dynamic_cast<sidebar_columns::SideMenuFlyout*>(flyout);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->entries().size(), 2u);
    EXPECT_EQ(entries->entries()[1]->child().id, QStringLiteral("T3_HISTORY"));
    // To the right of the row, from its middle.
    const QWidget* t3 = row("T3");
    // Taken in window coordinates, because the flyout's own position is compared with it and the
    // row lies deeper in the widget tree.
    const QPoint rowRight = t3->mapTo(window(), QPoint(t3->width(), t3->height() / 2));
    EXPECT_EQ(flyout->x(), rowRight.x() + qRound(customSizeScaler(10)));
    EXPECT_EQ(flyout->y(), rowRight.y());
    // A lower bound only, so longer entry titles may make the flyout wider than 240 units.
    EXPECT_GE(flyout->width(), qRound(customSizeScaler(240)));
    screenshot(QStringLiteral("sidebar_column_console_flyout"));

    click(QStringLiteral("sidebarFlyoutEntry_T3_HISTORY"));
    settle();
    EXPECT_EQ(childTaps, QStringList{"T3_HISTORY"});
    EXPECT_EQ(parentTaps.size(), 2) << "a row with children never runs the parent handler";
    // findChild also returns hidden widgets, so null means that the flyout is gone from the
    // window, not merely hidden.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidebarFlyout")), nullptr) << "choosing closes the flyout";

    // The row toggles its flyout; a press elsewhere closes it without pressing what is beneath.
    click(rowName("T3"));
    // The first press opens the flyout and this one closes it; a row that always opened would
    // leave one standing here.
    click(rowName("T3"));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidebarFlyout")), nullptr);
    click(rowName("T4"));
    ASSERT_NE(window()->findChild<QWidget*>(QStringLiteral("sidebarFlyout")), nullptr);
    // T1 is a row whose press normally runs the parent handler, so an unchanged count proves that
    // the press was used up by closing T4's flyout.
    click(rowName("T1"));
    settle();
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidebarFlyout")), nullptr);
    EXPECT_EQ(parentTaps.size(), 2) << "the press that closed the flyout pressed nothing";
}

TEST_F(SidebarColumns, AClickOnAFlyoutEntryCountsEvenWhenFramesPassBetweenPressAndRelease)
{
    // On a busy machine the release of a click can come several frames after its press: the
    // flyout must still be there to take it.
    console();
    // Each round opens the flyout anew. That relies on the previous choice having closed it,
    // because a press on T3 with its flyout still open would close it instead.
    for (const char* id : {"ID_BD_ORDERS", "T3_HISTORY"}) {
        SCOPED_TRACE(id);
        click(rowName("T3"));
        const QString name = QStringLiteral("sidebarFlyoutEntry_") + QString::fromLatin1(id);
        QWidget* entry = find<QWidget>(name);
        ASSERT_NE(entry, nullptr);
        const QPoint middle = entry->rect().center();
        // Press and release are sent separately, to the same widget and point, so that frames can
        // be let through between them.
        QTest::mousePress(entry, Qt::LeftButton, {}, middle);
        for (int frame = 0; frame < 5; ++frame)
            settle();
        // This must stop the test on failure: the release below goes to the entry, which would be
        // a dangling pointer if the flyout had been destroyed.
        ASSERT_NE(window()->findChild<QWidget*>(QStringLiteral("sidebarFlyout")), nullptr)
            << "the press on the entry closed the flyout";
        QTest::mouseRelease(entry, Qt::LeftButton, {}, middle);
        settle();
        // back() on an empty list is undefined, so the size is looked at first and an empty string
        // stands for no tap.
        EXPECT_EQ(childTaps.size() ? childTaps.back() : QString(), QString::fromLatin1(id));
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidebarFlyout")), nullptr) << "choosing closes the flyout";
    }
    // One tap for each round, so no click was counted twice, on press and again on release.
    EXPECT_EQ(childTaps.size(), 2);
}

// The divider is not among rows(): the count is 5 + 3 = 8 with it and 5 after the lower menus are
// emptied.
TEST_F(SidebarColumns, DividerOnlyWithLowerMenus)
{
    auto* column = console();
    ASSERT_NE(column->core().divider(), nullptr);
    EXPECT_EQ(column->core().rows().size(), 8u);
    // Emptied while the column is shown, so this covers removing a divider that exists as well as
    // the rows below it.
    bottom.set({});
    settle();
    EXPECT_EQ(column->core().divider(), nullptr);
    EXPECT_EQ(column->core().rows().size(), 5u);
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidebarDivider")), nullptr);
}

// ---- display modes ----

TEST_F(SidebarColumns, CompactRowsAreIconOnlyWithTheTitleAsATooltipAfter400ms)
{
    // Entry 4 is T5. Its title of blanks gives the one row that must stay without a tooltip in
    // compact mode.
    top.update([](auto& list) { list[4].title = QStringLiteral("   "); });
    auto* column = console();
    for (SideMenuRow* r : column->core().rows()) {
        EXPECT_FALSE(r->iconOnly());
        const SidebarHoverTip* tip = SidebarHoverTip::of(r);
        // Either state is accepted, a row that has no tip object yet or one whose tip is disabled.
        EXPECT_TRUE(!tip || !tip->isEnabled()) << "no tooltip while labelled";
    }
    EXPECT_TRUE(row("T3")->showsChevron());

    open.set(false);
    settle();
    for (SideMenuRow* r : column->core().rows()) {
        SCOPED_TRACE(r->id().toStdString());
        EXPECT_TRUE(r->iconOnly());
        EXPECT_FALSE(r->showsChevron());
        const SidebarHoverTip* tip = SidebarHoverTip::of(r);
        if (r->id() == QLatin1String("T5"))
            EXPECT_TRUE(!tip || !tip->isEnabled()) << "a blank title has no tooltip";
        else
            ASSERT_TRUE(tip && tip->isEnabled() && tip->text() == r->title().trimmed());
    }
    // The user band changes along with the rows, although its width is still 300: here the display
    // mode decides, not the room available.
    EXPECT_EQ(column->core().userSection()->currentLayout(), SidebarUserBand::Layout::compact);

    SideMenuRow* orders = row("T3");
    hover(orders);
    // Tests the delay from both sides: nothing after 399 ms, and shown after 1 ms more, 400 in
    // total.
    settle(std::chrono::milliseconds(399));
    EXPECT_EQ(SidebarHoverTip::of(orders)->shown(), nullptr);
    settle(std::chrono::milliseconds(1));
    QWidget* tip = SidebarHoverTip::of(orders)->shown();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    // bottom() of a QRect is its last pixel line, top + height - 1, and the row's top is mapped
    // into the window to be compared with it.
    EXPECT_LE(tip->geometry().bottom(), orders->mapTo(window(), QPoint(0, 0)).y()) << "shown above the row";
    screenshot(QStringLiteral("sidebar_column_console_compact_tooltip"));
    QEvent leave(QEvent::Leave);
    // Sent without a frame afterwards, so the tooltip has to go as soon as the pointer leaves.
    QCoreApplication::sendEvent(orders, &leave);
    EXPECT_EQ(SidebarHoverTip::of(orders)->shown(), nullptr);

    // Opening again labels the rows and drops the tooltips.
    open.set(true);
    settle();
    EXPECT_FALSE(orders->iconOnly());
    // The tip object outlives the compact mode; opening the sidebar disables it and does not take
    // it away.
    EXPECT_FALSE(SidebarHoverTip::of(orders)->isEnabled());
}

// Here the width makes the rows icon-only while the sidebar still counts as open. Tooltips belong
// to the compact display mode, so these rows have none even though their titles are not written.
TEST_F(SidebarColumns, ANarrowRowIsIconOnlyEvenWhenOpenAndHasNoTooltip)
{
    // 94 wide: the rows' content gets 94 - 2 x 14 = 66 (< 72) in the open display mode.
    auto* column = console(94);
    for (SideMenuRow* r : column->core().rows()) {
        EXPECT_TRUE(r->iconOnly()) << r->id().toStdString();
        const SidebarHoverTip* tip = SidebarHoverTip::of(r);
        EXPECT_TRUE(!tip || !tip->isEnabled());
    }
    // 100 wide gives 72: labelled.
    auto* wider = console(100);
    // The limit itself still counts as wide enough: 100 - 28 = 72 is not below 72.
    EXPECT_FALSE(wider->core().rows().front()->iconOnly());
}

// ---- loading ----

TEST_F(SidebarColumns, PlaceholderWhileTheMenusAreNotInPlace)
{
    // Set before the column is built, so the placeholder is the first thing it shows and no rows
    // have existed yet.
    loaded.set(false);
    auto* column = console();
    ASSERT_TRUE(testsupport::showsPlaceholder(column->core()));
    EXPECT_TRUE(column->core().rows().empty());
    EXPECT_EQ(column->core().userSection(), nullptr) << "the placeholder has its own user band";
    EXPECT_FALSE(column->core().placeholder()->compact());
    screenshot(QStringLiteral("sidebar_column_console_placeholder"));
    open.set(false);
    settle();
    // The sidebar was closed during loading, and the placeholder must turn compact without the
    // menus arriving.
    EXPECT_TRUE(column->core().placeholder()->compact());

    loaded.set(true);
    settle();
    EXPECT_FALSE(testsupport::showsPlaceholder(column->core()));
    EXPECT_EQ(column->core().rows().size(), 8u);
    EXPECT_TRUE(column->core().rows().front()->iconOnly()) << "built in the display mode in force";
}

// Works on the computed geometry alone: layout() takes a width and returns the bones, so nothing
// has to be shown or painted.
TEST(SidebarMenuShimmerLayout, BonesFollowTheDisplayModeAndRowIndex)
{
    SidebarMenuShimmer labelled(false);
    const auto open = labelled.layout(customSizeScaler(300));
    EXPECT_EQ(open.user.size(), 3u) << "avatar, name bar, business bar";
    EXPECT_EQ(open.user[0].rect.width(), customSizeScaler(40));
    EXPECT_EQ(open.user[2].rect.width(), customSizeScaler(120));
    // The counts 8 and 2 are what the placeholder draws when none are given.
    ASSERT_EQ(open.menuRows.size(), 8u);
    ASSERT_EQ(open.bottomRows.size(), 2u);
    // Rows 0, 3 and 6 have two bones; rows 1, 2, 4, 5 and 7 have a third one at the end.
    for (size_t i = 0; i < open.menuRows.size(); ++i)
        EXPECT_EQ(open.menuRows[i].size(), i % 3 == 0 ? 2u : 3u) << "row " << i << ": trailing square off multiples of 3";
    for (const auto& bottomRow : open.bottomRows)
        EXPECT_EQ(bottomRow.size(), 2u) << "never a trailing square on bottom rows";
    // The divider must lie strictly between the last menu row and the first bottom row, measured
    // at the first bone of each.
    EXPECT_GT(open.divider.y1(), open.menuRows.back().front().rect.bottom());
    EXPECT_LT(open.divider.y1(), open.bottomRows.front().front().rect.top());
    EXPECT_EQ(open.divider.x1(), customSizeScaler(14));

    // The second argument replaces the default of 8 menu rows by 4.
    SidebarMenuShimmer compact(true, 4, 1);
    const auto narrow = compact.layout(customSizeScaler(94));
    ASSERT_EQ(narrow.user.size(), 1u);
    EXPECT_EQ(narrow.user[0].rect.width(), customSizeScaler(32));
    // Centred in the 94 units: the middle is at 47, so the avatar of 32 reaches from 31 to 63.
    EXPECT_DOUBLE_EQ(narrow.user[0].rect.center().x(), customSizeScaler(94) / 2);
    ASSERT_EQ(narrow.menuRows.size(), 4u);
    for (const auto& r : narrow.menuRows) {
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].rect.width(), customSizeScaler(28));
    }
}

// ---- without the large-screen flag ----

TEST_F(SidebarColumns, WithoutTheLargeScreenFlagBothColumnsAreEmpty)
{
    // The fixture has switched the flag on, so it is switched off before the column is built. The
    // fixture's destructor restores the value from before the test either way.
    AppPlateform::isWebOrDesktopPlateform = false;
    auto* column = console();
    EXPECT_TRUE(column->core().isEmptyBox());
    EXPECT_TRUE(column->findChildren<QWidget*>().isEmpty());
    selected.set(QStringLiteral("T1"));
    // With the flag on, this change would bring up the placeholder; here the column must stay
    // without children.
    loaded.set(false);
    settle();
    EXPECT_TRUE(column->findChildren<QWidget*>().isEmpty()) << "changes build nothing either";

    // The business column follows the same rule, and it is built here without any menus having
    // been installed.
    auto* business = place(new WebCustomerCoreSidebarColumn);
    EXPECT_TRUE(business->core().isEmptyBox());
    EXPECT_TRUE(business->findChildren<QWidget*>().isEmpty());
}

// ---- user bands ----

TEST(SidebarUserInitials, WordsGiveTheirFirstLettersInUpperCase)
{
    // Several words give the first character of the first and the last word, so "mary anne de
    // souza" is MS. A single word gives its first two characters, or one if it has no more, and
    // blanks give a question mark. A character means what the reader sees, which may be several
    // code points. In the emoji case the expected text is split before its A, because A is a
    // hexadecimal digit and would otherwise be read as part of the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"  north   kitchen  ", "NK"},
        {"chef", "CH"},
        {"", "?"},
        {" \t ", "?"},
        {"a", "A"},
        {"mary anne de souza", "MS"},
        {"\xC3\xA9mile", "\xC3\x89M"},   // é as one code point
        {"e\xCC\x81mile", "E\xCC\x81M"}, // é as e + combining accent: one character
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8D\xB3 ana",
         "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8D\xB3"
         "A"}, // cook emoji kept whole
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(sidebarUserInitials(QString::fromUtf8(name)), QString::fromUtf8(initials)) << name;
}

// One signed-in person and business, with the two lines that the band must show for them.
struct BandCase {
    const char* name;
    // No value means that nobody is signed in, which differs from a user whose name is blank; both
    // are shown as "User".
    std::optional<const char*> userName;
    const char* businessName; // nullptr: no default business
    // Part of the user, so it has no effect in a case without one.
    const char* linkedBusiness;
    const char* shownName;
    const char* secondLine;
};

// The second line is the default business's name if it is not blank, else the user's linked
// business name, else empty. Each text is trimmed before it is judged and shown, so " " counts as
// no name.
TEST_F(SidebarColumns, BusinessBandNamesAndSecondLine)
{
    const BandCase cases[] = {
        {"business name", "  Nadia  ", " Lahore Grill ", "Linked", "Nadia", "Lahore Grill"},
        {"blank business: linked name", "Nadia", "  ", " Linked Cafe ", "Nadia", "Linked Cafe"},
        {"no business: linked name", "Nadia", nullptr, "Linked Cafe", "Nadia", "Linked Cafe"},
        {"neither: no second line", "Nadia", "", " ", "Nadia", ""},
        {"no name", "   ", "Grill", "", "User", "Grill"},
        {"nobody signed in", std::nullopt, nullptr, "", "User", ""},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both user and business are reset in each round, otherwise a case without one would still
        // see the value of the case before.
        session->user.reset();
        if (c.userName) {
            User user;
            user.name = QString::fromUtf8(*c.userName);
            user.linkedBusinessName = QString::fromUtf8(c.linkedBusiness);
            session->user = user;
        }
        session->business.reset();
        if (c.businessName) {
            Business business;
            business.name = QString::fromUtf8(c.businessName);
            session->business = business;
        }
        const SidebarUserIdentity who = WebSidebarUserSection::businessIdentity();
        EXPECT_EQ(who.name, QString::fromUtf8(c.shownName));
        EXPECT_EQ(who.subtitle, QString::fromUtf8(c.secondLine));
    }
    session->user = User{};
    // A user without a name is shown as "User", but the initials come from the empty name itself:
    // a question mark, not US.
    WebSidebarUserSection band(false);
    EXPECT_EQ(band.identity().name, QStringLiteral("User"));
    EXPECT_EQ(band.avatar()->initials(), QStringLiteral("?"));
}

// Width and avatar size are in design units; the pixel size is derived from them by scaling.
struct LayoutCase {
    qreal width;
    bool compact;
    SidebarUserBand::Layout layout;
    qreal avatar;
};

TEST_F(SidebarColumns, BandLayoutFollowsTheWidthAndTheDisplayMode)
{
    // The pairs sit on either side of each limit: 140 is labelled and 139 compact, 72 still has
    // the avatar of 32 and 71 the one of 28. At 300 the compact flag alone forces the compact
    // layout.
    const LayoutCase cases[] = {
        {300, false, SidebarUserBand::Layout::labelled, 40}, {140, false, SidebarUserBand::Layout::labelled, 40},
        {139, false, SidebarUserBand::Layout::compact, 32},  {300, true, SidebarUserBand::Layout::compact, 32},
        {72, false, SidebarUserBand::Layout::compact, 32},   {71, true, SidebarUserBand::Layout::compact, 28},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.width);
        auto* band = new WebShellSidebarUserSection(c.compact, QStringLiteral("  Platform Admin "));
        place(band, c.width);
        EXPECT_EQ(band->currentLayout(), c.layout);
        // nominal() is the unscaled size, while the widget's width is that size scaled and
        // rounded; the two differ at any scale other than 1.
        EXPECT_EQ(band->avatar()->nominal(), c.avatar);
        EXPECT_EQ(band->avatar()->width(), qRound(customSizeScaler(c.avatar)));
        EXPECT_EQ(band->identity().subtitle, QStringLiteral("Platform Admin"));
        const SidebarHoverTip* tip = SidebarHoverTip::of(band->avatar());
        // The tip exists in both layouts and carries the name in both; only its enabled state
        // changes with the layout.
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->isEnabled(), c.layout == SidebarUserBand::Layout::compact) << "the name as tooltip only when not written";
        EXPECT_EQ(tip->text(), QStringLiteral("Nadia Rahman"));
    }
}

TEST_F(SidebarColumns, APictureThatCannotBeShownGivesThePersonGlyph)
{
    User user;
    user.name = QStringLiteral("Nadia Rahman");
    user.imageUrl = QStringLiteral("  /etc/hostname  "); // a local path named by data is refused
    session->user = user;
    auto* band = place(new WebSidebarUserSection(false));
    // A picture is named, so the avatar first takes the picture path; the glyph comes in when that
    // picture turns out not to be available.
    EXPECT_TRUE(band->avatar()->showsPicture());
    // Polled with events being processed, so the test does not depend on how many frames pass
    // before the glyph appears.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return band->avatar()->findChild<QWidget*>(QStringLiteral("sidebarAvatarFallback")) != nullptr;
    }));
    screenshot(QStringLiteral("sidebar_user_band_picture_failed"), band);
}

// ---- the business column ----

struct FakeUnreadCounts final : OrdersUnreadCount {
    fw::Rx<int> total{0};
    fw::Rx<int> reservations{12};
    const fw::Rx<int>& totalCount() const override { return total; }
    const fw::Rx<int>& reservationCount() const override { return reservations; }
};

// Fixture for the business column, which takes its menus and selection from the shared controller
// and not from the observables of the base fixture. It opens a test store in a temporary directory
// and marks the user as signed in, since the controller and the session are real here.
class BusinessSidebarColumn : public SidebarColumns {
protected:
    BusinessSidebarColumn()
    {
        // An EXPECT because a fatal assertion cannot be used in a constructor.
        EXPECT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
        Session::userLoginInState().set(true);
    }
    // The controllers, the session and the store outlive a single test, so they are cleared here
    // for the next one. The body runs before the members are destroyed, which means that the
    // directory and the secure store still exist while this happens.
    ~BusinessSidebarColumn() override
    {
        fw::Registry::instance().remove<SidebarMenus>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().remove<PrimaryAndSecondaryMenuWidgetForWebController>({}, fw::Registry::RemoveMode::Force);
        Session::resetForTests();
        HiveServiceProbe::reset();
    }
    // With `startOfDay`, an operations group holding Start of Day, as the owner's menus have.
    void installMenus(bool startOfDay = false)
    {
        std::vector<std::pair<QString, DashboardMenuItemParent>> menus;
        DashboardMenuItemParent orders =
            menu("ID_BD_PARENT_ORDERS", "Orders", {"ID_BD_ORDERS", "ID_BD_RESERVATIONS", "ID_BD_REFUND"});
        // Places Orders after Dashboard, so the tests expect list index 0 for Dashboard and 1 for
        // Orders.
        orders.showOrder = 1;
        DashboardMenuItemParent dashboard = menu("ID_BD_PARENT_DASHBOARD", "Dashboard");
        dashboard.isActionable = true;
        DashboardMenuItemParent settings = menu("ID_BD_PARENT_SETTINGS", "Settings");
        // Puts Settings among the lower menus, which also gives the column its divider.
        settings.showIn = QStringLiteral("bottom");
        menus = {{QStringLiteral("dashboardData"), dashboard},
                 {QStringLiteral("orders"), orders},
                 {QStringLiteral("settings"), settings}};
        if (startOfDay) {
            DashboardMenuItemParent operations =
                menu("ID_BD_PARENT_OPERATIONS", "Operations", {"ID_BD_START_OF_DAY", "ID_BD_END_OF_DAY"});
            operations.showOrder = 2;
            menus.emplace_back(QStringLiteral("operations"), operations);
        }
        primarySecondaryMenusWebController()->prepareMenus(menus, {});
    }

    // Declared in the derived fixture and so alive for the whole test body; the store's files go
    // away with it.
    QTemporaryDir dir;
    InMemorySecureStore secure;
};

// Takes one column from placeholder to rows to an open flyout, then changes the counts beneath the
// open flyout.
TEST_F(BusinessSidebarColumn, FollowsTheControllerAndShowsLiveUnreadBadges)
{
    testsupport::Registered<OrdersUnreadCount, FakeUnreadCounts> counts;
    auto controller = primarySecondaryMenusWebController();
    // Set before the column is placed, so it starts on the placeholder.
    controller->menusLoaded.set(false);
    auto* column = place(new WebCustomerCoreSidebarColumn);
    EXPECT_TRUE(testsupport::showsPlaceholder(column->core()));
    installMenus();
    // Set before a frame passes after the installation, so the column has menus available and
    // still has to hold them back until resolving ends.
    controller->menusResolving.set(true);
    settle();
    EXPECT_TRUE(testsupport::showsPlaceholder(column->core())) << "resolving a fresh menu set shows the placeholder";
    controller->menusResolving.set(false);
    settle();
    ASSERT_FALSE(testsupport::showsPlaceholder(column->core()));
    EXPECT_NE(column->core().rowFor(QStringLiteral("ID_BD_PARENT_SETTINGS")), nullptr);
    EXPECT_NE(column->core().divider(), nullptr);

    // Selecting a child lights the row of its parent, Orders, which is at index 1 after Dashboard.
    controller->selectedChildItem.set(QStringLiteral("ID_BD_RESERVATIONS"));
    settle();
    EXPECT_TRUE(column->core().rowFor(QStringLiteral("ID_BD_PARENT_ORDERS"))->selected());
    EXPECT_EQ(column->core().selectionIndex(), 1);

    click(QStringLiteral("sidebarRow_ID_BD_PARENT_ORDERS"));
    auto* orders = as<sidebar_columns::SideMenuFlyoutEntry>(QStringLiteral("sidebarFlyoutEntry_ID_BD_ORDERS"));
    auto* reservations = as<sidebar_columns::SideMenuFlyoutEntry>(QStringLiteral("sidebarFlyoutEntry_ID_BD_RESERVATIONS"));
    auto* refunds = as<sidebar_columns::SideMenuFlyoutEntry>(QStringLiteral("sidebarFlyoutEntry_ID_BD_REFUND"));
    ASSERT_TRUE(orders && reservations && refunds);
    // A count of 0 gives an empty text, which is also what an entry without a count, such as the
    // refund one, returns.
    EXPECT_EQ(orders->badgeText(), QString()) << "no badge at 0";
    EXPECT_EQ(reservations->badgeText(), QStringLiteral("12"));
    EXPECT_EQ(refunds->badgeText(), QString());
    // No settle() between the change and the check: an open entry must take the new count at once.
    counts->total.set(12);
    EXPECT_EQ(orders->badgeText(), QStringLiteral("12"));
    counts->total.set(150);
    EXPECT_EQ(orders->badgeText(), QStringLiteral("150")) << "written out in full";
    screenshot(QStringLiteral("sidebar_column_business_flyout_badges"));
    counts->total.set(0);
    EXPECT_EQ(orders->badgeText(), QString());
}

// The base fixture's tap lists play no part here. The press goes to the controller, which sets the
// selected child, and the column then reads that back to light the row.
TEST_F(BusinessSidebarColumn, TapsReachTheSidebarControllersMenuActions)
{
    User owner;
    owner.role = QStringLiteral("SUPER_ADMIN"); // passes every menu check
    // Stored before the menus are installed and pressed, so the role is in place when the menu
    // checks run.
    Session::storeLoggedInUser(owner);
    installMenus();
    auto controller = primarySecondaryMenusWebController();
    auto* column = place(new WebCustomerCoreSidebarColumn);
    click(QStringLiteral("sidebarRow_ID_BD_PARENT_ORDERS"));
    click(QStringLiteral("sidebarFlyoutEntry_ID_BD_REFUND"));
    settle();
    EXPECT_EQ(controller->selectedChildItem(), QStringLiteral("ID_BD_REFUND"));
    EXPECT_TRUE(column->core().rowFor(QStringLiteral("ID_BD_PARENT_ORDERS"))->selected())
        << "the selection comes back to the row";
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidebarFlyout")), nullptr);
}

// After a navigation the row lit is the one holding the selected entry: a route of the menus'
// table moves it, any other route (Start of Day reached from the dashboard, the refund page)
// leaves the row that was lit.
TEST_F(BusinessSidebarColumn, AfterANavigationTheSelectedEntrysRowIsLit)
{
    // One navigation with the row that must be lit after it and that row's list index.
    struct Row {
        const char* route;
        const char* lit;
        int index;
    };
    // The order matters, as each case starts from the row lit by the one before.
    // "/business-day/start" keeps Dashboard lit because "/dashboard" came first, and
    // "/refunds/web" keeps Orders lit after "/orders/workflow". The last case shows that the
    // selection can still move after routes that left it alone.
    const Row rows[] = {
        {"/dashboard", "ID_BD_PARENT_DASHBOARD", 0},
        {"/business-day/start", "ID_BD_PARENT_DASHBOARD", 0},
        {"/orders/workflow", "ID_BD_PARENT_ORDERS", 1},
        {"/refunds/web", "ID_BD_PARENT_ORDERS", 1},
        {"/not-a-menu-page", "ID_BD_PARENT_ORDERS", 1},
        {"/dashboard", "ID_BD_PARENT_DASHBOARD", 0},
    };
    installMenus();
    auto controller = primarySecondaryMenusWebController();
    auto* column = place(new WebCustomerCoreSidebarColumn);
    // The route is read from the root navigator; the column's page stays on the fixture's own.
    fw::Registry pagesRegistry;
    // Uses a registry of its own and is declared after it, so the navigator is destroyed first.
    fw::Navigator pages(&pagesRegistry);
    for (const char* path : {"/start", "/dashboard", "/business-day/start", "/orders/workflow", "/refunds/web", "/not-a-menu-page"})
        pages.routes().add(
            {.path = QString::fromUtf8(path), .title = {}, .page = [](const fw::RouteInfo&) { return new QWidget; }});
    pages.offAllNamed(QStringLiteral("/start"));
    // Puts the former root back when the scope ends, also when an ASSERT returns early. Being
    // declared after pages, it runs before that navigator is destroyed, so the root does not point
    // at a dead object.
    struct RootBack {
        fw::Navigator* previous;
        ~RootBack() { fw::Navigator::setRoot(previous); }
    } rootBack{fw::Navigator::root()};
    fw::Navigator::setRoot(&pages);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.route);
        pages.offAllNamed(QString::fromUtf8(row.route));
        // Called by hand after each navigation, then a frame is let through before the rows and
        // the index are read.
        controller->syncMenuSelectionWithCurrentRoute();
        settle();
        for (const char* id : {"ID_BD_PARENT_DASHBOARD", "ID_BD_PARENT_ORDERS", "ID_BD_PARENT_SETTINGS"}) {
            auto* sideRow = column->core().rowFor(QString::fromUtf8(id));
            ASSERT_NE(sideRow, nullptr) << id;
            // qstrcmp gives 0 for equal ids, so exactly the expected row is lit and the other two,
            // Settings among them, are not.
            EXPECT_EQ(sideRow->selected(), qstrcmp(id, row.lit) == 0) << id;
        }
        EXPECT_EQ(column->core().selectionIndex(), row.index);
    }
}

// On a closed day a flyout lists its entries by their titles alone, the same as on an open day
// (no lock, no reason line, no added Start of Day); a press on an entry bound to the day refuses
// with the day's toast and opens nothing. Once the day opens the entries open.
TEST_F(BusinessSidebarColumn, EntriesBoundToAClosedDayRefuseWhenPressed)
{
    const QString reason = QStringLiteral("Please start the business day first to use this feature.");
    QStringList errors;
    // Collects the texts of error toasts only; toasts of other kinds do not count towards the
    // refusals.
    const fw::FeedbackSink previous = fw::setFeedbackSink({.toast = [&](fw::ToastKind kind, const QString&, const QString& text) {
        if (kind == fw::ToastKind::Error)
            errors << text;
    }});
    User user;
    user.role = QStringLiteral("SUPER_ADMIN"); // passes every menu check
    Session::storeLoggedInUser(user);
    installMenus(true);
    auto controller = primarySecondaryMenusWebController();
    // Starts with no entry selected, so a refused press can be told from an accepted one by
    // whether this stays empty.
    controller->selectedChildItem.set(QString());
    place(new WebCustomerCoreSidebarColumn);
    std::map<bool, std::vector<int>> heights; // of the entries, by day state
    // The closed day comes first, because the press on the open day selects the refund entry and
    // the closed case expects an empty selection.
    for (const bool dayOpen : {false, true}) {
        SCOPED_TRACE(dayOpen ? "day open" : "day closed");
        errors.clear();
        // Sets the day's state before the flyout is opened, so its entries are built under that
        // state.
        controller->syncDayGate(dayOpen);
        click(QStringLiteral("sidebarRow_ID_BD_PARENT_ORDERS"));
        auto* flyout = dynamic_cast<sidebar_columns::SideMenuFlyout*>(find<QWidget>(QStringLiteral("sidebarFlyout")));
        ASSERT_NE(flyout, nullptr);
        QStringList ids;
        for (const auto* entry : flyout->entries()) {
            ids << entry->child().id;
            heights[dayOpen].push_back(entry->height());
        }
        // The same three ids in both rounds: although an operations group with Start of Day is
        // installed, none of its entries turns up in this flyout.
        EXPECT_EQ(ids, (QStringList{QStringLiteral("ID_BD_ORDERS"), QStringLiteral("ID_BD_RESERVATIONS"),
                                    QStringLiteral("ID_BD_REFUND")}));
        if (!dayOpen)
            screenshot(QStringLiteral("sidebar_column_closed_day_flyout"));
        click(QStringLiteral("sidebarFlyoutEntry_ID_BD_REFUND"));
        settle();
        // A refused press leaves the selection empty and gives one error; an accepted one selects
        // the entry and gives none. The flyout closes in both cases.
        EXPECT_EQ(controller->selectedChildItem(), dayOpen ? QStringLiteral("ID_BD_REFUND") : QString());
        EXPECT_EQ(errors, dayOpen ? QStringList{} : QStringList{reason});
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidebarFlyout")), nullptr) << "a press closes the flyout";
    }
    // No line of its own under a title on the closed day: every entry is as high as on an open one.
    EXPECT_EQ(heights[false], heights[true]);
    fw::setFeedbackSink(previous);
}

// No unread counts are registered in this test, so the column must cope with their absence. The
// entry for reservations, which shows 12 in the badge test above, has an empty text here.
TEST_F(BusinessSidebarColumn, NoBadgesWhileNoCountsAreRegistered)
{
    installMenus();
    place(new WebCustomerCoreSidebarColumn);
    click(QStringLiteral("sidebarRow_ID_BD_PARENT_ORDERS"));
    auto* reservations = as<sidebar_columns::SideMenuFlyoutEntry>(QStringLiteral("sidebarFlyoutEntry_ID_BD_RESERVATIONS"));
    ASSERT_NE(reservations, nullptr);
    EXPECT_EQ(reservations->badgeText(), QString());
}

// ---- a long menu in a window of 800 ----

// More upper menus than a window of 800 shows: the lower menus follow the divider in the same
// list, so the list scrolls as one: at its top the lower rows lie below the fold, and scrolled to
// its end the last upper entry, the divider and the lower rows, Logout last, are drawn in turn.
TEST_F(SidebarColumns, ALongMenuScrollsAsOneListWithTheLowerMenusAfterTheDivider)
{
    std::vector<DashboardMenuItemParent> many;
    std::vector<QByteArray> ids;
    // The ids L0 to L17 are kept in a vector of their own, so the character pointers passed to
    // menu() stay valid during each call; menu() makes its own strings from them.
    for (int i = 0; i < 18; ++i)
        ids.push_back("L" + QByteArray::number(i));
    for (const QByteArray& id : ids)
        many.push_back(menu(id.constData(), "Upper entry"));
    top.set(many);
    auto* column = console();
    // The fold depends on the window's height, so the test stops if the fixture's window is not
    // 800 high.
    ASSERT_EQ(window()->height(), 800);
    auto* list = find<QScrollArea>(QStringLiteral("sidebarMenuList"));
    ASSERT_NE(list, nullptr);
    // Repeated for the compact mode, whose rows may have other heights, so the scroll range is
    // read anew in each round.
    for (const bool isOpen : {true, false}) {
        open.set(isOpen);
        settle();
        // The second round would otherwise begin at the end of the list, where the first one left
        // it.
        list->verticalScrollBar()->setValue(0);
        settle();
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the list does not fit: it scrolls";
        SideMenuRow* logout = row("B3");
        ASSERT_NE(logout, nullptr);
        EXPECT_TRUE(list->widget()->isAncestorOf(logout)) << "the lower rows are rows of the scrolling list";
        // An empty visible region means that the row is clipped away entirely, not just partly out
        // of view.
        EXPECT_TRUE(logout->visibleRegion().isEmpty()) << "below the fold at the list's top, open " << isOpen;
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        settle();
        // In list order, each directly below the one before: L17, the divider, B1, B2, B3.
        int previousBottom = row("L17")->mapTo(list->widget(), QPoint(0, row("L17")->height())).y();
        for (const char* id : {"B1", "B2", "B3"}) {
            SideMenuRow* lower = row(id);
            ASSERT_NE(lower, nullptr) << id;
            // Mapped to the list's content widget and not to the window, so the positions do not
            // depend on how far the list is scrolled.
            const int topEdge = lower->mapTo(list->widget(), QPoint(0, 0)).y();
            // For whole pixels this means at or below the previous bottom: rows may touch but not
            // overlap. For B1 the space also holds the divider.
            EXPECT_GT(topEdge, previousBottom - 1) << id;
            previousBottom = topEdge + lower->height();
            // The visible part must equal the full row, so a lower row cut off at the end of the
            // list would fail.
            EXPECT_EQ(lower->visibleRegion().boundingRect(), lower->rect()) << id << " open " << isOpen;
        }
    }
    screenshot(QStringLiteral("sidebar_long_menu_scrolled_to_the_lower_menus"));
    // The selection still reaches the lower rows, whose list positions follow the divider.
    selected.set(QStringLiteral("B3"));
    settle();
    EXPECT_TRUE(row("B3")->selected());
    // The upper menus take 0 to 17 and the divider 18, so B1 is at 19, B2 at 20 and B3 at 21.
    EXPECT_EQ(column->core().selectionIndex(), 18 + 1 + 2);
}

} // namespace sidebar_columns_test
