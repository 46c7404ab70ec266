// The custom business sidebar: when the placeholder stands in, panel and rail on one scroll
// position, flyouts that never navigate, hidden non-actionable bottom entries, the capped order
// badges, the hover colours and where a saved scroll offset lands.
#include "app/shell/frame/morvessa_custom_sidebar.h"
#include "app/shell/frame/sidebar_menu_rows.h"
#include "app/custom_widgets/sidebar/sidebar_menu_shimmer.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/dev_tools/web/views/morvessa_custom_sidebar_test_page.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"
#include "ui_kit/sidebar_test_support.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace sidebar_custom_test {

using namespace sidebar_test;
using sidebar_rows::SidebarCountBadge;
using sidebar_rows::SidebarPressableRow;

// Fixture for the tests below. It adds to the shared screen fixture a compact flag, a helper that
// mounts the sidebar on a page and a lookup that ignores hidden widgets. The menus and the
// selection are driven through the inherited controller.
class CustomSidebar : public SidebarScreenTest {
protected:
    // Builds a new page on each call, so a test that calls it in a loop gets a fresh sidebar per
    // pass. The sidebar is parented to the page; callers only borrow the pointer and must not
    // delete it.
    MorvessaCustomSidebar* showSidebar(int width = 320)
    {
        // Assigned inside the page builder, so it stays null if the builder does not run; callers
        // assert on it before use.
        MorvessaCustomSidebar* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            // Without this flag Qt would not fill the page with the palette colour set below, and
            // screenshots would show whatever lies beneath.
            page->setAutoFillBackground(true);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, AppColors::clear().pageBackground);
            page->setPalette(palette);
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(0, 0, 0, 0);
            // The sidebar is handed the fixture's flag, so a later compact.set() followed by
            // settle() switches the mode of this same instance.
            made = new MorvessaCustomSidebar(compact, page);
            made->setFixedWidth(width);
            row->addWidget(made);
            // The stretch takes the leftover width and keeps the fixed-width sidebar at the left
            // edge, which leaves room beside it for the menus.
            row->addStretch(1);
            return page;
        });
        settle();
        return made;
    }

    // Like childOf, but a widget that is hidden, or has a hidden ancestor, counts as missing. A
    // null result therefore means "not on screen"; tests that must prove a widget was never built
    // use findChild instead.
    template <typename T = QWidget>
    T* in(QWidget* root, const QString& name)
    {
        T* found = childOf<T>(root, name);
        return found && found->isVisible() ? found : nullptr;
    }

    // False asks for the panel, true for the rail. GoogleTest creates a new fixture object per
    // test, so each test starts with the panel.
    fw::Rx<bool> compact{false};
};

TEST_F(CustomSidebar, PlaceholderStandsInWhileResolvingEvenWithMenusLoaded)
{
    // Resolving outranks loaded: the first row has both set and still expects the placeholder.
    // Compact matters only once the menus are loaded and resolved, as the last two rows show.
    const struct {
        bool resolving, loaded, compact;
        MorvessaCustomSidebar::Mode mode;
    } rows[] = {
        {true, true, false, MorvessaCustomSidebar::Mode::placeholder},
        {false, false, false, MorvessaCustomSidebar::Mode::placeholder},
        {true, false, true, MorvessaCustomSidebar::Mode::placeholder},
        {false, true, false, MorvessaCustomSidebar::Mode::panel},
        {false, true, true, MorvessaCustomSidebar::Mode::rail},
    };
    // One sidebar lives through all the rows, so the changes between modes are tested too, for
    // example placeholder to panel to rail over the last three rows.
    MorvessaCustomSidebar* sidebar = showSidebar();
    ASSERT_NE(sidebar, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.resolving << row.loaded << row.compact);
        compact.set(row.compact);
        controller->menusResolving.set(row.resolving);
        controller->menusLoaded.set(row.loaded);
        settle();
        EXPECT_EQ(sidebar->mode(), row.mode);
        EXPECT_EQ(in<SidebarMenuShimmer>(sidebar, {}) != nullptr, row.mode == MorvessaCustomSidebar::Mode::placeholder);
        // The list is null while the placeholder stands in, so code that dereferences list() must
        // first be sure that the mode is panel or rail.
        EXPECT_EQ(sidebar->list() != nullptr, row.mode != MorvessaCustomSidebar::Mode::placeholder);
    }
}

TEST_F(CustomSidebar, CompactSwapsPanelAndRailOnTheSameScrollPosition)
{
    // Forty menus make the list taller than its viewport. A scroll bar clamps setValue() to its
    // range, so with a short list the 150 below would not stick.
    install(manyMenus(40), bottomMenus());
    MorvessaCustomSidebar* sidebar = showSidebar();
    ASSERT_NE(sidebar, nullptr);
    ASSERT_EQ(sidebar->list()->objectName(), QStringLiteral("morvessa_full_menu_scroll"));
    // Only the scroll bar is moved here; the next check shows that the sidebar itself passes the
    // new offset on to the controller.
    sidebar->list()->verticalScrollBar()->setValue(150);
    EXPECT_EQ(controller->scrollPosition, 150);

    compact.set(true);
    settle();
    ASSERT_EQ(sidebar->mode(), MorvessaCustomSidebar::Mode::rail);
    // The rail's list is a different widget from the panel's, so list() has to be fetched again
    // after each switch instead of being kept in a variable.
    ASSERT_EQ(sidebar->list()->objectName(), QStringLiteral("morvessa_rail_menu_scroll"));
    EXPECT_EQ(sidebar->list()->verticalScrollBar()->value(), 150);
    // The rail writes to the same position: 90 replaces the panel's 150, and the panel must pick
    // up the 90 when it returns.
    sidebar->list()->verticalScrollBar()->setValue(90);
    EXPECT_EQ(controller->scrollPosition, 90);

    compact.set(false);
    settle();
    EXPECT_EQ(sidebar->mode(), MorvessaCustomSidebar::Mode::panel);
    EXPECT_EQ(sidebar->list()->verticalScrollBar()->value(), 90);

    // Flipped there and back within one frame: the list that never showed does not reset it.
    compact.set(true);
    // There must be no settle() between the two changes; with one, the rail would really be shown
    // and this would repeat the case above.
    compact.set(false);
    settle();
    EXPECT_EQ(sidebar->list()->verticalScrollBar()->value(), 90);
    EXPECT_EQ(controller->scrollPosition, 90);
}

// A section with children opens its flyout and never navigates; a second press closes it. A child
// chosen in the flyout (or in the rail's pop-up) goes to the controller's click handling.
TEST_F(CustomSidebar, SectionWithChildrenTogglesItsMenuAndNeverNavigates)
{
    for (const bool rail : {false, true}) {
        SCOPED_TRACE(rail ? "rail" : "panel");
        // Set before the sidebar is built, so each pass starts directly in its mode and not
        // through a switch.
        compact.set(rail);
        MorvessaCustomSidebar* sidebar = showSidebar(rail ? 80 : 320);
        ASSERT_NE(sidebar, nullptr);
        // A selection that is neither the pressed section nor the child chosen later, so any
        // navigation by the section's own press would show up as a changed id.
        controller->selectedChildItem.set(QStringLiteral("ID_BD_PARENT_DASHBOARD"));
        const QString trigger =
            rail ? QStringLiteral("morvessaRail_ID_BD_PARENT_STOCK") : QStringLiteral("morvessaTopRow_ID_BD_PARENT_STOCK");
        click(trigger);
        ASSERT_NE(sidebar->openMenu(), nullptr);
        EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_PARENT_DASHBOARD");
        click(trigger);
        EXPECT_EQ(sidebar->openMenu(), nullptr);
        // Third press: open, closed, open again. The menu must be open here because the entry is
        // looked up inside it.
        click(trigger);
        ASSERT_NE(sidebar->openMenu(), nullptr);
        auto* entry = in(sidebar->openMenu(), QStringLiteral("morvessaMenuEntry_ID_BD_WASTE"));
        ASSERT_NE(entry, nullptr);
        if (rail) {
            EXPECT_EQ(entry->height(), 48);
        }
        click(QStringLiteral("morvessaMenuEntry_ID_BD_WASTE"));
        // Choosing an entry does two things: it closes the menu and selects the child, moving the
        // id from the dashboard to ID_BD_WASTE.
        EXPECT_EQ(sidebar->openMenu(), nullptr);
        EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_WASTE");
    }
}

// Counts Escape presses that arrive at the widget it is installed on, without changing how they
// are handled.
struct EscapeCounter : QObject {
    int escapes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first because the cast is valid only for key events. Releases are
        // left out, so one keyClick(), which sends a press and a release, counts once.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            ++escapes;
        // Returning true would swallow the event and keep it from the widget being watched.
        return false;
    }
};

// Escape closes an open menu and chooses nothing; with no menu open it is left to the page.
TEST_F(CustomSidebar, EscapeClosesTheOpenMenu)
{
    for (const bool rail : {false, true}) {
        SCOPED_TRACE(rail ? "rail" : "panel");
        compact.set(rail);
        MorvessaCustomSidebar* sidebar = showSidebar(rail ? 80 : 320);
        ASSERT_NE(sidebar, nullptr);
        controller->selectedChildItem.set(QStringLiteral("ID_BD_PARENT_DASHBOARD"));
        click(rail ? QStringLiteral("morvessaRail_ID_BD_PARENT_STOCK") : QStringLiteral("morvessaTopRow_ID_BD_PARENT_STOCK"));
        ASSERT_NE(sidebar->openMenu(), nullptr);
        // The page's focused control counts the Escapes that reach it.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        EscapeCounter page;
        // Installed after the menu has opened. Qt runs the newest filter on an object first, so a
        // filter placed earlier on this widget could not hide the key from the counter; a count of
        // 0 means the press was taken before it got here.
        focus->installEventFilter(&page);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_EQ(sidebar->openMenu(), nullptr) << "Escape left the menu open";
        EXPECT_EQ(page.escapes, 0) << "the page beneath took the Escape that closed the menu";
        EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_PARENT_DASHBOARD");
        // The same key again, now with no menu open: the count goes from 0 to 1. That also proves
        // the counter works, so the 0 above was not just a key that got lost.
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_EQ(page.escapes, 1) << "with no menu open, Escape belongs to the page";
        focus->removeEventFilter(&page);
    }
}

// The flyout opens beside its row (10 to the right of its top-right corner), 240 to 360 wide; the
// rail's pop-up opens beside the rail icon the same way.
TEST_F(CustomSidebar, MenusOpenBesideTheirRow)
{
    // Registered before the sidebar is built so that the menus carry badges: the total of 128 is
    // over the cap and reads "99+", while the reservations show 3.
    auto unread = std::make_shared<TestUnread>();
    unread->total.set(128);
    unread->reservations.set(3);
    testsupport::Registered<OrdersUnreadCount, TestUnread> registered(unread);
    for (const bool dark : {false, true}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        for (const bool rail : {false, true}) {
            SCOPED_TRACE(testing::Message() << (rail ? "rail " : "panel ") << (dark ? "dark" : "light"));
            compact.set(rail);
            MorvessaCustomSidebar* sidebar = showSidebar(rail ? 80 : 320);
            ASSERT_NE(sidebar, nullptr);
            const QString trigger = (rail ? QStringLiteral("morvessaRail_") : QStringLiteral("morvessaTopRow_"))
                + QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT");
            click(trigger);
            ASSERT_NE(sidebar->openMenu(), nullptr);
            QWidget* anchor = in(sidebar, trigger);
            QWidget* first = in(sidebar->openMenu(), QStringLiteral("morvessaMenuEntry_ID_BD_ORDERS"));
            ASSERT_TRUE(anchor && first);
            // The card is found by counting parents up from an entry, so a layer added to or
            // removed from the menu's nesting makes this land on the wrong widget.
            QWidget* card = first->parentWidget()->parentWidget()->parentWidget()->parentWidget(); // rows, viewport, scroll, card
            // Everything is converted to window coordinates so that card, anchor and grabbed image
            // can be compared. mapTo() needs an ancestor, so this relies on the menu being a child
            // inside the window and not a window of its own.
            const QRect cardRect(card->mapTo(window(), QPoint(0, 0)), card->size());
            // The x taken is one past the row's last pixel. A row covering x 0 to 319 gives 320,
            // and the card must then start at 330.
            const QPoint anchorTopRight = anchor->mapTo(window(), QPoint(anchor->width(), 0));
            EXPECT_EQ(cardRect.left(), anchorTopRight.x() + 10);
            EXPECT_EQ(cardRect.top(), anchorTopRight.y());
            EXPECT_GE(cardRect.width(), 240);
            EXPECT_LE(cardRect.width(), 360);
            // Square corners, the flyout's thin border (the rail's pop-up has none), and an entry
            // whose tint spans the card's whole width.
            EXPECT_EQ(first->mapTo(card, QPoint(0, 0)).x(), 0);
            const QImage shot = window()->grab().toImage();
            // Takes positions relative to the card's top-left corner. Widget units are used as
            // image pixels, which is right at a device pixel ratio of 1.
            const auto at = [&](int x, int y) { return shot.pixelColor(cardRect.topLeft() + QPoint(x, y)); };
            // Read in the card's own padding above and below the entries.
            const QColor edge = at(0, 2);
            // Two pixels down is below a thin top border, so the left-most pixel there shows the
            // side border, if any, and the middle one the card's fill.
            const QColor surface = at(card->width() / 2, 2);
            // On a square card the corner pixel has the colour of the edge just below it; a
            // rounded corner would let the background show through.
            EXPECT_EQ(at(0, 0), edge) << "a rounded corner";
            EXPECT_EQ(at(card->width() - 1, card->height() - 1), at(card->width() - 1, card->height() - 3)) << "a rounded corner";
            // True is expected for the rail, where edge and fill are one colour, and false for the
            // panel, whose border must differ from the fill.
            EXPECT_EQ(edge == surface, rail) << "the border";
            screenshot(QStringLiteral("custom_sidebar_%1_menu_%2").arg(rail ? "rail" : "panel", dark ? "dark" : "light"));
            click(trigger);
            EXPECT_EQ(sidebar->openMenu(), nullptr);
        }
    }
    // The theme state is a single shared instance, so light is set again for whatever runs next.
    ThemeState::instance().setMode(ThemeMode::Light);
}

// In a phone's window the drawer's panel leaves less than a menu's width beside it: the menu stays
// whole inside the window, over the drawer, instead of running past the window's right edge.
TEST_F(CustomSidebar, AMenuInANarrowWindowStaysInsideIt)
{
    // Beside the 300 wide panel only 90 remain of 390. The usual place would need at least 300 +
    // 10 + 240 = 550, so the menu has to move left over the panel.
    window()->setFixedSize(390, 800);
    MorvessaCustomSidebar* sidebar = showSidebar(300);
    ASSERT_NE(sidebar, nullptr);
    const QString trigger = QStringLiteral("morvessaTopRow_ID_BD_PARENT_ORDERS_AND_FULFILMENT");
    click(trigger);
    ASSERT_NE(sidebar->openMenu(), nullptr);
    QWidget* first = in(sidebar->openMenu(), QStringLiteral("morvessaMenuEntry_ID_BD_ORDERS"));
    ASSERT_NE(first, nullptr);
    QWidget* card = first->parentWidget()->parentWidget()->parentWidget()->parentWidget(); // rows, viewport, scroll, card
    const QRect cardRect(card->mapTo(window(), QPoint(0, 0)), card->size());
    EXPECT_GE(cardRect.left(), 0);
    // QRect::right() is left + width - 1. With the minimum width of 240 the card may therefore
    // start at 143 at most, ending at 382, which is the window's width less 8.
    EXPECT_LE(cardRect.right(), window()->width() - 8) << "the menu runs past the window's right edge";
    EXPECT_GE(cardRect.width(), 240);
    screenshot(QStringLiteral("custom_sidebar_menu_narrow"));
}

TEST_F(CustomSidebar, PlainSectionsActOnlyWhenActionableAndInactionableBottomEntriesAreHidden)
{
    for (const bool rail : {false, true}) {
        SCOPED_TRACE(rail ? "rail" : "panel");
        compact.set(rail);
        MorvessaCustomSidebar* sidebar = showSidebar(rail ? 80 : 320);
        ASSERT_NE(sidebar, nullptr);
        const QString prefix = rail ? QStringLiteral("morvessaRail_") : QStringLiteral("morvessaTopRow_");
        // Starts on an id that neither of the next two presses names. Reports must leave it alone,
        // and the dashboard press that follows shows that clicks do get through.
        controller->selectedChildItem.set(QStringLiteral("ID_BD_MANAGE_ROLES"));
        // Reports is shown, and a press does nothing.
        ASSERT_NE(in(sidebar, prefix + QStringLiteral("ID_BD_PARENT_REPORTS")), nullptr);
        click(prefix + QStringLiteral("ID_BD_PARENT_REPORTS"));
        EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_MANAGE_ROLES");
        click(prefix + QStringLiteral("ID_BD_PARENT_DASHBOARD"));
        EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_PARENT_DASHBOARD");

        // In the rail, top and bottom entries share one name prefix; in the panel the bottom
        // entries have their own.
        const QString bottom = rail ? QStringLiteral("morvessaRail_") : QStringLiteral("morvessa_bottom_");
        // findChild also returns hidden widgets, so this demands that the entry was never built,
        // which in() could not tell apart from a hidden one.
        EXPECT_EQ(sidebar->findChild<QWidget*>(bottom + QStringLiteral("ID_BD_BOTTOM_HIDDEN")), nullptr);
        ASSERT_NE(in(sidebar, bottom + QStringLiteral("ID_BD_MANAGE_ROLES")), nullptr);
        click(bottom + QStringLiteral("ID_BD_MANAGE_ROLES"));
        EXPECT_EQ(controller->selectedChildItem().toStdString(), "ID_BD_MANAGE_ROLES");
    }
}

// A title from configuration is shown in the rail's tooltip as written, markup included.
TEST_F(CustomSidebar, RailTooltipsShowTitlesAsWritten)
{
    auto tops = topMenus();
    // Holds both tags and an ampersand. Put into a tooltip unescaped, it would be displayed as
    // "Sales & tips" with the tags gone.
    tops[0].title = QStringLiteral("<b>Sales</b> & <i>tips</i>");
    install(tops, bottomMenus());
    compact.set(true);
    MorvessaCustomSidebar* sidebar = showSidebar(80);
    ASSERT_NE(sidebar, nullptr);
    QWidget* icon = in(sidebar, QStringLiteral("morvessaRail_ID_BD_PARENT_DASHBOARD"));
    ASSERT_NE(icon, nullptr);
    // Qt renders a tooltip as rich text only if it looks like rich text. This confirms that it
    // does, so the document below reads it the way a user would see it.
    ASSERT_TRUE(Qt::mightBeRichText(icon->toolTip()));
    QTextDocument shown;
    shown.setHtml(icon->toolTip());
    // Trimmed because markup around the title may add white space; the title itself has to come
    // back character for character.
    EXPECT_EQ(shown.toPlainText().trimmed(), tops[0].title);
}

// Without bottom menus the panel ends after its divider and the rail shows no divider.
TEST_F(CustomSidebar, NoBottomMenusNoRailDivider)
{
    install(topMenus(), {});
    for (const bool rail : {false, true}) {
        compact.set(rail);
        MorvessaCustomSidebar* sidebar = showSidebar(rail ? 80 : 320);
        ASSERT_NE(sidebar, nullptr);
        EXPECT_EQ(in(sidebar, QStringLiteral("morvessaDivider")) != nullptr, !rail);
        EXPECT_TRUE(sidebar->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^morvessa_bottom_"))).isEmpty());
    }
}

TEST_F(CustomSidebar, OrderBadgesAreCappedAtNinetyNinePlus)
{
    auto unread = std::make_shared<TestUnread>();
    testsupport::Registered<OrdersUnreadCount, TestUnread> registered(unread);
    MorvessaCustomSidebar* sidebar = showSidebar();
    ASSERT_NE(sidebar, nullptr);
    auto* parentRow = in(sidebar, QStringLiteral("morvessaTopRow_ID_BD_PARENT_ORDERS_AND_FULFILMENT"));
    ASSERT_NE(parentRow, nullptr);
    // Kept for the whole test while the counts change: at 0 the badge is only hidden, not removed,
    // and the same widget shows the next count.
    auto* parentBadge = childOf<SidebarCountBadge>(parentRow);
    ASSERT_NE(parentBadge, nullptr);
    click(QStringLiteral("morvessaTopRow_ID_BD_PARENT_ORDERS_AND_FULFILMENT"));
    ASSERT_NE(sidebar->openMenu(), nullptr);
    // Looks the badge up afresh on each call. childOf also returns a hidden badge, so its text can
    // be checked when the count is 0.
    auto badgeOf = [&](const char* id) {
        QWidget* entry = in(sidebar->openMenu(), QStringLiteral("morvessaMenuEntry_") + QLatin1String(id));
        return childOf<SidebarCountBadge>(entry);
    };
    ASSERT_NE(badgeOf("ID_BD_ORDERS"), nullptr);
    ASSERT_NE(badgeOf("ID_BD_RESERVATIONS"), nullptr);
    EXPECT_EQ(badgeOf("ID_BDSM_ORDERS_HISTORY"), nullptr);

    // The cap lies between 99, shown as it is, and 100, the first count shown as "99+".
    const struct {
        int count;
        const char* text; // empty: no badge shows
    } rows[] = {{0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {1500, "99+"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        unread->total.set(row.count);
        // Runs against the total: 7 when the total is 0, and 0 otherwise. An entry tied to the
        // wrong count would fail, and so would a parent badge that added up both, because with 0
        // and 7 it must stay hidden.
        unread->reservations.set(row.count == 0 ? 7 : 0); // each entry follows its own count
        settle();
        EXPECT_EQ(parentBadge->isVisible(), row.count > 0);
        EXPECT_EQ(parentBadge->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(badgeOf("ID_BD_ORDERS")->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(badgeOf("ID_BD_ORDERS")->isVisible(), row.count > 0);
        EXPECT_EQ(badgeOf("ID_BD_RESERVATIONS")->text(), row.count == 0 ? QStringLiteral("7") : QString());
    }
}

// A hovered row looks selected; leaving restores the plain look unless it is the selected one.
TEST_F(CustomSidebar, HoverShowsTheSelectedColours)
{
    MorvessaCustomSidebar* sidebar = showSidebar();
    ASSERT_NE(sidebar, nullptr);
    // Section 0 is the dashboard, which makes it the selected row in the checks below.
    controller->selectedSectionIndex.set(0);
    settle();
    // The selected look is a 10% tint of the primary colour; the ink checked on hover is a
    // separate tint of 8%.
    const QColor selectedBackground = colourAtOpacity(AppColors::primary(), 0.10);
    auto title = [&](QWidget* row) { return childOf<CustomText>(row)->effectiveStyle().color; };
    auto* dashboard = in<SidebarPressableRow>(sidebar, QStringLiteral("morvessaTopRow_ID_BD_PARENT_DASHBOARD"));
    auto* reports = in<SidebarPressableRow>(sidebar, QStringLiteral("morvessaTopRow_ID_BD_PARENT_REPORTS"));
    auto* roles = in<SidebarPressableRow>(sidebar, QStringLiteral("morvessa_bottom_ID_BD_MANAGE_ROLES"));
    ASSERT_TRUE(dashboard && reports && roles);
    EXPECT_EQ(dashboard->background(), selectedBackground);
    EXPECT_EQ(title(dashboard), AppColors::primary());
    // Only the alpha is compared: a fully transparent background looks the same whatever its
    // colour channels hold.
    EXPECT_EQ(reports->background().alpha(), 0);
    EXPECT_EQ(title(reports), sidebar_rows::mainText());

    // One row from the top menus and one from the bottom, neither selected, so both must return to
    // the plain look once the pointer leaves.
    for (SidebarPressableRow* row : {reports, roles}) {
        hover(row, true);
        EXPECT_EQ(row->background(), selectedBackground);
        EXPECT_EQ(row->ink(), colourAtOpacity(AppColors::primary(), 0.08));
        EXPECT_EQ(title(row), AppColors::primary());
        hover(row, false);
        EXPECT_EQ(row->background().alpha(), 0);
        EXPECT_EQ(title(row), sidebar_rows::mainText());
    }
    // For the selected row, leaving must not clear the tint; it stays because of the selection,
    // not the hover.
    hover(dashboard, true);
    hover(dashboard, false);
    EXPECT_EQ(dashboard->background(), selectedBackground);
    // The bottom entry is marked by the selected child id only.
    controller->selectedChildItem.set(QStringLiteral("ID_BD_MANAGE_ROLES"));
    settle();
    EXPECT_EQ(roles->background(), selectedBackground);
}

TEST_F(CustomSidebar, SavedOffsetLandsInsideTheList)
{
    install(manyMenus(40), bottomMenus());
    // Offsets below the list, at its start, inside it and far beyond its end. For example -40
    // becomes 0, 120 stays, and 1e6 becomes the maximum.
    const struct {
        double saved;
        int expected; // -1: the list's maximum
    } rows[] = {{-40, 0}, {0, 0}, {120, 120}, {1e6, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.saved);
        // Set before the sidebar is built, because the saved offset is picked up when a new list
        // first appears.
        controller->scrollPosition = row.saved;
        MorvessaCustomSidebar* sidebar = showSidebar();
        ASSERT_NE(sidebar, nullptr);
        settle();
        QScrollBar* bar = sidebar->list()->verticalScrollBar();
        // Guards the row with 120: in a list with a shorter range that offset would be clamped,
        // and the check would fail for the wrong reason.
        ASSERT_GT(bar->maximum(), 200);
        EXPECT_EQ(bar->value(), row.expected < 0 ? bar->maximum() : row.expected);
        // The corrected offset is written back too, so the controller ends up with 0 in place of
        // -40 and with the real maximum in place of 1e6.
        EXPECT_EQ(controller->scrollPosition, bar->value());
    }
}

} // namespace sidebar_custom_test

namespace sidebar_custom_test {

// The development page: a spinner until the menus are loaded, then the sidebar; its button flips
// the sidebar between panel and rail and the column between 320 and 80 wide (design sizes, scaled).
TEST_F(CustomSidebar, TestPageFlipsTheSidebarAndShowsTheRoute)
{
    // The animation switch is global, so its value is remembered here and put back at the end. It
    // is off meanwhile so that the column has its final width as soon as the page settles.
    const bool animations = fw::animationsEnabled();
    fw::setAnimationsEnabled(false);
    // Must come before the page is shown, or the spinner would have nothing to wait for.
    controller->menusLoaded.set(false);
    MorvessaCustomSidebarTestPage* page = nullptr;
    showPage([&] {
        page = new MorvessaCustomSidebarTestPage;
        return page;
    });
    ASSERT_NE(page, nullptr);
    EXPECT_NE(in(page, QStringLiteral("devSidebarSpinner")), nullptr);
    EXPECT_EQ(page->sidebar(), nullptr);
    controller->menusLoaded.set(true);
    settle();
    ASSERT_NE(page->sidebar(), nullptr);
    EXPECT_EQ(in(page, QStringLiteral("devSidebarSpinner")), nullptr);
    EXPECT_TRUE(childOf<CustomText>(page, QStringLiteral("devSidebarCurrentRoute"))
                    ->shownText()
                    .startsWith(QStringLiteral("Current route: /screen/")));

    // The label names what the next press will do, not the current state: the rail offers "Expand
    // panel". The page starts as a panel, so two presses go to the rail and back.
    const struct {
        bool compact;
        int width;
        const char* nextLabel;
        MorvessaCustomSidebar::Mode mode;
    } steps[] = {{true, qRound(customSizeScaler(80)), "Expand panel", MorvessaCustomSidebar::Mode::rail},
                 {false, qRound(customSizeScaler(320)), "Compact rail", MorvessaCustomSidebar::Mode::panel}};
    auto* toggle = childOf<CustomButtonNew>(page, QStringLiteral("devSidebarToggleButton"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->label(), QStringLiteral("Compact rail"));
    for (const auto& step : steps) {
        click(QStringLiteral("devSidebarToggleButton"));
        settle();
        // The page is built without the fixture's flag and flips its own, so the state is read
        // from the page here.
        EXPECT_EQ(page->compact().value(), step.compact);
        EXPECT_EQ(page->sidebar()->mode(), step.mode);
        EXPECT_EQ(find(QStringLiteral("morvessaSidebarColumn"))->width(), step.width);
        // The button is looked up again by name, so the check does not depend on the page keeping
        // the same button after a flip.
        EXPECT_EQ(childOf<CustomButtonNew>(page, QStringLiteral("devSidebarToggleButton"))->label(),
                  QLatin1String(step.nextLabel));
        screenshot(QStringLiteral("dev_custom_sidebar_page_%1").arg(step.compact ? "rail" : "panel"));
    }
    fw::setAnimationsEnabled(animations);
}

} // namespace sidebar_custom_test
