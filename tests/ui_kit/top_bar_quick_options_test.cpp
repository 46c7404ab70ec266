// The quick options of the business header: which pills a side menu gives and in what order,
// what a tap does, when the strip is empty, the orders badge, and the hover and selected looks.
#include "app/core/session/session_view.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screen_fixture.h"

#include <QtCore/QtMath>
#include <QtGui/QEnterEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace top_bar_quick_options_test {

// Stands in for the side menu's controller. The Rx members are public so that a test can set them
// while a strip built on this object is listening, and a click is only recorded, so nothing
// navigates and selected stays as the test left it.
struct FakeMenus final : TopBarMenuController {
    // Prepared and not resolving is the ready state, so a test that sets only menus already gets
    // pills; the emptiness test moves each flag away from it in turn.
    fw::Rx<bool> prepared{true};
    fw::Rx<bool> resolving{false};
    fw::Rx<std::vector<DashboardMenuItemParent>> menus;
    fw::Rx<QString> selected;
    std::vector<QString> clicked; // "group:ID" or "entry:ID"
    int toggles = 0;
    const fw::Rx<bool>& menusPrepared() const override { return prepared; }
    const fw::Rx<bool>& resolvingMenus() const override { return resolving; }
    const fw::Rx<std::vector<DashboardMenuItemParent>>& topMenus() const override { return menus; }
    const fw::Rx<QString>& selectedMenuId() const override { return selected; }
    // The prefix keeps the two handlers apart: a group tap sent through handleMenuClick would be
    // recorded as "entry:..." and fail the comparison even though the ID is right.
    void handleParentMenuClick(const DashboardMenuItemParent& g) override { clicked.push_back("group:" + g.id); }
    void handleMenuClick(const DashboardMenuItem& e) override { clicked.push_back("entry:" + e.id); }
    void toggleSidebar() override { ++toggles; }
};

// The unread counts a test controls. Setting count drives the orders badge; reservations stays at
// 0 throughout these tests.
struct FakeUnread final : OrdersUnreadCount {
    fw::Rx<int> count{0};
    fw::Rx<int> reservations{0};
    const fw::Rx<int>& totalCount() const override { return count; }
    const fw::Rx<int>& reservationCount() const override { return reservations; }
};

// Builds a group whose entries carry an ID and nothing else. No title is filled in, so the labels
// the tests expect have to come from the derivation and not from the menu data.
DashboardMenuItemParent group(const QString& id, std::vector<QString> entries, bool actionable = false)
{
    DashboardMenuItemParent g;
    g.id = id;
    g.isActionable = actionable;
    for (const QString& e : entries) {
        DashboardMenuItem item;
        item.id = e;
        g.items.push_back(item);
    }
    return g;
}

// Reduces the options to their texts, so that one vector comparison checks which options exist,
// their order and that none is repeated.
std::vector<QString> labels(const std::vector<TopBarQuickOption>& options)
{
    std::vector<QString> out;
    for (const auto& o : options)
        out.push_back(o.label);
    return out;
}

using Labels = std::vector<QString>;

TEST(TopBarQuickOptionDerivation, FollowsTheFixedOrderAndKeepsOnlyWhatTheSideMenuHolds)
{
    struct Row {
        const char* name;
        std::vector<DashboardMenuItemParent> menus;
        Labels expected;
    };
    // Several rows list their entries against the expected order, so a derivation that just walked
    // the menus would fail. In the first row the menus hold Orders before Point of Sale, yet Point
    // of Sale must come first; in the last row the eight entries are exactly reversed.
    const std::vector<Row> rows{
        {"only pos and orders, listed in reverse",
         {group("ID_BD_SALES", {"ID_BD_ORDERS"}), group("ID_BD_COUNTER", {"ID_BD_POS"})},
         {"Point of Sale", "Orders"}},
        {"dashboard group not actionable", {group("ID_BD_PARENT_DASHBOARD", {}, false)}, {}},
        {"dashboard group actionable, waste and expenses in another group",
         {group("ID_BD_BACK_OFFICE", {"ID_BD_MANAGE_WASTE", "ID_BD_MANAGE_EXPENSE"}), group("ID_BD_PARENT_DASHBOARD", {}, true)},
         {"Dashboard", "Manage Expense", "Manage Waste"}},
        {"sales history only counts as an entry",
         {group("ID_BDSM_ORDERS_HISTORY", {}, true), group("ID_BD_REPORTS", {"ID_BD_OTHER"})},
         {}},
        {"sales history as an entry, inventory twice",
         {group("ID_BD_REPORTS", {"ID_BDSM_ORDERS_HISTORY", "ID_BD_INVENTORY"}), group("ID_BD_STOCK", {"ID_BD_INVENTORY"})},
         {"Sales History", "Inventory"}},
        {"all nine",
         {group("ID_BD_PARENT_DASHBOARD", {}, true),
          group("ID_BD_ALL",
                {"ID_BD_MANAGE_WASTE", "ID_BD_MANAGE_EXPENSE", "ID_BD_INVENTORY", "ID_BD_MANAGE_PRODUCTS",
                 "ID_BDSM_ORDERS_HISTORY", "ID_BD_MANAGE_TABLES", "ID_BD_ORDERS", "ID_BD_POS"})},
         {"Dashboard", "Point of Sale", "Orders", "Manage Table", "Sales History", "Manage Products", "Inventory",
          "Manage Expense", "Manage Waste"}},
    };
    for (const Row& row : rows) {
        // A new controller for each row, so no group or selection carries over from the row
        // before.
        FakeMenus menus;
        menus.menus.set(row.menus);
        EXPECT_EQ(labels(deriveTopBarQuickOptions(menus)), row.expected) << row.name;
    }
}

TEST(TopBarQuickOptionDerivation, ATapDoesWhatTheSideMenuEntryDoesAndOnlyOrdersCount)
{
    FakeMenus menus;
    // The dashboard is given as an actionable group without entries, the other two as entries of
    // one group, so a single list covers both click handlers.
    menus.menus.set({group("ID_BD_PARENT_DASHBOARD", {}, true), group("ID_BD_SALES", {"ID_BD_POS", "ID_BD_ORDERS"})});
    auto options = deriveTopBarQuickOptions(menus);
    // Fatal on a mismatch, because the checks below index options 0 to 2 and take Orders to be the
    // last of them.
    ASSERT_EQ(labels(options), (Labels{"Dashboard", "Point of Sale", "Orders"}));
    // Taps run in option order, so the recorded clicks must come out in that order too: the
    // dashboard as a group, then the two entries.
    for (auto& option : options)
        option.onTap();
    EXPECT_EQ(menus.clicked, (std::vector<QString>{"group:ID_BD_PARENT_DASHBOARD", "entry:ID_BD_POS", "entry:ID_BD_ORDERS"}));
    EXPECT_FALSE(options[0].showsOrdersCount);
    EXPECT_FALSE(options[1].showsOrdersCount);
    EXPECT_TRUE(options[2].showsOrdersCount);
}

TEST(TopBarQuickOptionDerivation, BadgeText)
{
    // No badge is nullopt and not an empty text. The rows sit on both sides of each limit: 0 gives
    // none and 1 gives "1", 99 is still written out and 100 becomes "99+".
    const std::vector<std::pair<int, std::optional<QString>>> rows{
        {-3, std::nullopt}, {0, std::nullopt}, {1, "1"}, {9, "9"}, {42, "42"}, {99, "99"}, {100, "99+"}, {2500, "99+"}};
    for (const auto& [count, text] : rows)
        EXPECT_EQ(ordersCountBadgeText(count), text) << count;
}

// Shows the strip on a page with a fake session, menus and unread count behind it. The members at
// the bottom are initialised before the constructor's body runs, so the body can already fill
// them.
class QuickOptionsStrip : public testsupport::ScreenTest {
protected:
    // The business ID is needed for any pill to show. The menus list Orders before Point of Sale
    // and the strip turns them round, so the tests below rely on buttons()[0] being Point of Sale
    // and buttons()[1] being Orders.
    QuickOptionsStrip()
    {
        session->business = Business{};
        session->business->id = QStringLiteral("b-17");
        menus->menus.set({group("ID_BD_SALES", {"ID_BD_ORDERS", "ID_BD_POS"})});
    }
    // The theme is shared by the whole process and the hover test ends in dark mode. Light is put
    // back here, with the colours cleared after the switch as that test does, so the next test
    // does not start dark.
    ~QuickOptionsStrip() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
    // Each call builds a new strip on a new page, which lets a test change the session and then
    // look at a strip that starts from that state. The page takes the widget; the returned pointer
    // is only for looking at it.
    TopBarQuickOptionsStrip* strip()
    {
        TopBarQuickOptionsStrip* made = nullptr;
        // made is captured by reference because the builder fills it in; it has to have run by the
        // time showPage returns, since the pointer is handed back right after settle().
        showPage([&made, this] { return made = new TopBarQuickOptionsStrip(menus); });
        settle();
        return made;
    }
    static Labels shown(TopBarQuickOptionsStrip* strip)
    {
        Labels out;
        for (auto* b : strip->buttons())
            out.push_back(b->text());
        return out;
    }

    // Must stay declared above sessionReg: members are initialised in declaration order, and the
    // registration is built from this pointer.
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> sessionReg{session};
    // Shared with the strip, so a test can change the menus or the selection after the strip is on
    // screen and read the clicks it sent.
    std::shared_ptr<FakeMenus> menus = std::make_shared<FakeMenus>();
    testsupport::Registered<OrdersUnreadCount, FakeUnread> unread;
};

TEST_F(QuickOptionsStrip, EmptyWithoutADefaultBusinessOrWhileMenusResolve)
{
    // The ID is cleared before the strip is built, and a second strip is made once it is back. The
    // menu flags further down are instead changed under one living strip.
    session->business->id.clear();
    EXPECT_TRUE(strip()->buttons().empty()) << "no business id";

    session->business->id = QStringLiteral("b-17");
    auto* bar = strip();
    EXPECT_EQ(shown(bar), (Labels{"Point of Sale", "Orders"}));
    // No settle() stands between this set and the check, so the strip has to drop its pills while
    // the value is being set. The same holds for the other changes in this test.
    menus->resolving.set(true);
    EXPECT_TRUE(bar->buttons().empty()) << "resolving";
    menus->resolving.set(false);
    EXPECT_EQ(shown(bar), (Labels{"Point of Sale", "Orders"})) << "back once resolved";
    menus->prepared.set(false);
    EXPECT_TRUE(bar->buttons().empty()) << "not prepared";
    menus->prepared.set(true);
    // Other menus than before, so a strip that merely brought back its earlier pills would fail:
    // only Inventory may be left.
    menus->menus.set({group("ID_BD_STOCK", {"ID_BD_INVENTORY"})});
    EXPECT_EQ(shown(bar), (Labels{"Inventory"})) << "follows the menus";
}

TEST_F(QuickOptionsStrip, TheCurrentPillIsSelectedAndATapGoesThroughTheController)
{
    // Selected before the strip exists, to check the first build; the later set checks that a
    // strip already on screen follows a change.
    menus->selected.set(QStringLiteral("ID_BD_ORDERS"));
    auto* bar = strip();
    ASSERT_EQ(bar->buttons().size(), 2u);
    EXPECT_FALSE(bar->buttons()[0]->isSelected());
    EXPECT_TRUE(bar->buttons()[1]->isSelected());
    // A pill's object name is "quickOption_" followed by its menu ID, which is how click() finds
    // it.
    click(QStringLiteral("quickOption_ID_BD_POS"));
    EXPECT_EQ(menus->clicked, (std::vector<QString>{"entry:ID_BD_POS"}));
    // The fake only records the tap, so the test moves the selection itself. Both pills are
    // checked afterwards, since the old one must also let go of its selected look.
    menus->selected.set(QStringLiteral("ID_BD_POS"));
    EXPECT_TRUE(bar->buttons()[0]->isSelected());
    EXPECT_FALSE(bar->buttons()[1]->isSelected());
}

TEST_F(QuickOptionsStrip, TheOrdersBadgeFollowsTheLiveCount)
{
    auto* bar = strip();
    auto* orders = bar->buttons()[1];
    auto* pos = bar->buttons()[0];
    EXPECT_EQ(orders->badgeText(), std::nullopt);
    // Measured while the count is 0 and there is no badge, as the base for the width comparison
    // below.
    const int narrow = orders->sizeHint().width();
    unread->count.set(9);
    EXPECT_EQ(orders->badgeText(), QStringLiteral("9"));
    EXPECT_GT(orders->sizeHint().width(), narrow) << "the badge takes room";
    unread->count.set(142);
    EXPECT_EQ(orders->badgeText(), QStringLiteral("99+"));
    EXPECT_EQ(pos->badgeText(), std::nullopt) << "only the orders pill counts";
    // The badge text and size hint are read straight after the count changes, but the widget's
    // real width only follows once the layout has run, so the geometry check waits for it.
    settle();
    EXPECT_EQ(orders->width(), orders->sizeHint().width()) << "the pill grows to hold the badge";
    screenshot(QStringLiteral("ui_kit_quick_options_badge"), bar);
}

// A pill's box is the pill itself: the next pill's border stands 10 past its border, and the
// shadow of a hovered pill is drawn past its box, under the row's gap, without taking room.
TEST_F(QuickOptionsStrip, PillsStandTenApartAndTheirShadowSpillsWithoutTakingRoom)
{
    auto* bar = strip();
    ASSERT_EQ(bar->buttons().size(), 2u);
    QuickOptionButton* pos = bar->buttons()[0];
    QuickOptionButton* orders = bar->buttons()[1];
    // Twice 8 for the space above and below plus a line of 12 at 1.15, rounded up. If the scaler
    // returned its argument unchanged, that would be 16 + 13.8 = 29.8, so 30.
    EXPECT_EQ(pos->sizeHint().height(), qCeil(2 * customSizeScaler(8) + customSizeScaler(12) * 1.15));
    // QRect::right() is the last column inside the box, hence the extra 1. A pill at 0 that is 100
    // wide has right() 99; with the next at 110, 110 - 99 - 1 gives the 10 empty columns.
    EXPECT_EQ(orders->x() - pos->geometry().right() - 1, qRound(customSizeScaler(10)));
    // The enter event is sent straight to the pill, so the hover does not depend on where the real
    // mouse pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(pos, &enter);
    settle(std::chrono::milliseconds(250));
    // Fatal, because without a shadow the pixel comparisons below would have nothing to measure.
    ASSERT_FALSE(pos->shadowsNow().empty());

    // The whole window is grabbed, as a grab of the pill alone would cut off what is painted past
    // its box. Positions are therefore mapped to the window and used directly as image pixels,
    // which needs a device pixel ratio of 1.
    QWidget* top = bar->window();
    const QImage shot = top->grab().toImage();
    const QPoint at = pos->mapTo(top, QPoint(0, 0));
    const int middle = at.y() + pos->height() / 2;
    const QPoint end = bar->mapTo(top, QPoint(bar->width() - 2, 1)); // the row's empty end
    const QColor ground = shot.pixelColor(end);
    const QColor border = shot.pixelColor(at.x() + pos->width() - 1, middle);
    EXPECT_NE(border, ground) << "the pill's border at the box's right edge";
    // Half of the 10 between the pills, at mid height: the point furthest from both borders.
    const QColor gapMiddle = shot.pixelColor(at.x() + pos->width() + qRound(customSizeScaler(5)), middle);
    const QColor underPill = shot.pixelColor(at.x() + pos->width() / 2, at.y() + pos->height() + 1);
    EXPECT_LT(underPill.lightness(), ground.lightness()) << "the hovered pill's shadow below its box";
    EXPECT_NE(gapMiddle, border) << "no border inside the gap";
    screenshot(QStringLiteral("ui_kit_quick_options_hover_spill"), bar);
}

TEST_F(QuickOptionsStrip, HoverChangesOnlyPillsThatAreNotSelected)
{
    menus->selected.set(QStringLiteral("ID_BD_POS"));
    auto* bar = strip();
    auto* selected = bar->buttons()[0];
    auto* other = bar->buttons()[1];
    // Sends the enter or leave event directly and waits 250 ms, so the colours are read after the
    // hover change has run and not in the middle of it.
    auto hover = [this](QWidget* w, bool in) {
        if (in) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(w, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(w, &leave);
        }
        settle(std::chrono::milliseconds(250));
    };
    // Light comes first and dark last on purpose: the label check after the loop reads the theme
    // the loop leaves behind.
    for (const bool dark : {false, true}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        settle();
        // Resting colours are read again in each theme, since a switch changes them. The selected
        // pill must keep these while hovered; the other must leave them and come back.
        const QColor border = selected->borderColor(), fill = selected->fillColor();
        const auto restBorder = other->borderColor(), restFill = other->fillColor();
        EXPECT_TRUE(other->shadowsNow().empty());
        hover(selected, true);
        EXPECT_EQ(selected->borderColor(), border);
        EXPECT_EQ(selected->fillColor(), fill);
        hover(other, true);
        EXPECT_EQ(other->borderColor(), webappbarcolors::pillBorder(true, false));
        EXPECT_EQ(other->fillColor(), webappbarcolors::pillFill(true, false));
        // Comparing with the palette alone would also pass if the hover and resting colours were
        // the same, so the change itself is checked too.
        EXPECT_NE(other->borderColor(), restBorder) << "dark " << dark;
        EXPECT_NE(other->fillColor(), restFill);
        EXPECT_FALSE(other->shadowsNow().empty());
        // Both pills are left again, or the next round would start hovered and its check for no
        // shadow at rest would fail.
        hover(other, false);
        hover(selected, false);
        EXPECT_EQ(other->borderColor(), restBorder);
    }
    EXPECT_EQ(selected->labelColor(), QColor(Qt::white)) << "selected label in dark";
    EXPECT_EQ(webappbarcolors::menuIcon(), QColor(0x64748B));
}

// In the header the strip shares its row with the favourites pill: whatever the width, every pill
// stays in the row, in its order and 10 apart, and the strip ends before the favourites pill; a
// header too narrow for them all scrolls the row sideways, and the last pill comes into view at
// the row's end. A badge that widens the orders pill widens the row.
TEST_F(QuickOptionsStrip, KeepsEveryPillInOneRowThatScrollsBeforeTheFavouritesPill)
{
    menus->selected.set(QStringLiteral("ID_BD_POS"));
    menus->menus.set({group("ID_BD_PARENT_DASHBOARD", {}, true),
                      group("ID_BD_SALES",
                            {"ID_BD_POS", "ID_BD_ORDERS", "ID_BD_MANAGE_TABLES", "ID_BD_INVENTORY", "ID_BD_MANAGE_EXPENSE",
                             "ID_BD_MANAGE_WASTE"})});
    CustomHeaderForLoggedInUser* header = nullptr;
    QWidget* page = showPage([&header, this] {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        header = new CustomHeaderForLoggedInUser({.onFavouritesClick = [] {}, .topBarMenu = menus}, box);
        // Aligned left so that the column does not stretch the header; the widths set below are
        // then the widths it really has.
        column->addWidget(header, 0, Qt::AlignLeft);
        column->addStretch(1);
        return box;
    });
    // The lookup by name gives a plain QWidget. The cast yields null both when nothing is found
    // and when the widget is of another type, and the next check stops on either.
    auto* bar = dynamic_cast<TopBarQuickOptionsStrip*>(find<QWidget>(QStringLiteral("topBarQuickOptions")));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->scroller(), nullptr);
    auto* favourites = find<QWidget>(QStringLiteral("headerFavourites"));
    // The dashboard group plus six entries.
    ASSERT_EQ(bar->buttons().size(), 7u);
    const int gap = qRound(customSizeScaler(10));
    // The row's scroll range at this width: 0 when every pill fits.
    const auto check = [&](int width) {
        SCOPED_TRACE(width);
        QScrollBar* sideways = bar->scroller()->horizontalScrollBar();
        // Each run starts and ends with the row at its beginning, so the runs at different widths
        // do not affect one another.
        sideways->setValue(0);
        settle();
        const QRect favouritesBox(favourites->mapTo(header, QPoint(0, 0)), favourites->size());
        const QRect stripBox(bar->mapTo(header, QPoint(0, 0)), bar->size());
        EXPECT_LT(stripBox.right(), favouritesBox.left());
        // -1 stands for no pill yet, so the gap is measured from the second pill on.
        int previousRight = -1;
        for (QuickOptionButton* pill : bar->buttons()) {
            EXPECT_FALSE(pill->isHidden()) << pill->text().toStdString() << " left out";
            EXPECT_EQ(pill->width(), pill->sizeHint().width()) << pill->text().toStdString() << " squeezed";
            if (previousRight >= 0) {
                EXPECT_EQ(pill->x() - previousRight - 1, gap) << pill->text().toStdString();
            }
            previousRight = pill->geometry().right();
        }
        const int range = sideways->maximum();
        // The row's width is one past the last pill's right edge plus a closing gap. With that
        // edge at 899 and a gap of 10 it is 910: a viewport of 700 leaves a range of 210, while
        // one of 1000 would give -90, which the max turns into 0.
        const int rowWidth = previousRight + 1 + gap;
        EXPECT_NEAR(range, std::max(0, rowWidth - bar->scroller()->viewport()->width()), 1) << "the row ends one gap after its last pill";
        // Scrolled to its end, the last pill is whole inside the strip.
        sideways->setValue(range);
        settle();
        QuickOptionButton* last = bar->buttons().back();
        // Mapped again after scrolling, because the pill has moved within the header while the
        // strip's own box has not.
        const QRect lastBox(last->mapTo(header, QPoint(0, 0)), last->size());
        EXPECT_TRUE(stripBox.contains(lastBox)) << "the last pill reached at the row's end";
        sideways->setValue(0);
        settle();
        return range;
    };
    header->setFixedWidth(2400);
    settle();
    EXPECT_EQ(check(2400), 0) << "room for every pill";
    for (const int width : {1100, 900, 800}) {
        header->setFixedWidth(width);
        settle();
        EXPECT_GT(check(width), 0) << "a narrow header scrolls the row";
    }
    header->setFixedWidth(1100);
    settle();
    // Taken at the same width as the check after the badge appears, so only the wider orders pill
    // can explain a larger range.
    const int before = check(1100);
    unread->count.set(142);
    settle();
    EXPECT_GT(check(1100), before) << "the wider orders pill widens the row";
    header->setFixedWidth(2400);
    settle();
    EXPECT_EQ(check(2400), 0) << "no scrolling once the header is wide enough";
    header->setFixedWidth(1100);
    settle();
    // The mouse reaches the pills past the edge: the wheel's turn moves the row sideways.
    QScrollBar* sideways = bar->scroller()->horizontalScrollBar();
    sideways->setValue(0);
    QWidget* viewport = bar->scroller()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle delta of -120 on the vertical axis is one notch of an ordinary wheel turned towards
    // the user. There is no sideways part in it, so the row itself has to turn it into horizontal
    // movement.
    QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_GT(sideways->value(), 0) << "a turn of the wheel scrolls the row towards its end";
    sideways->setValue(0);
    settle();
    screenshot(QStringLiteral("ui_kit_quick_options_header_1100"), page);
}

} // namespace top_bar_quick_options_test
