// The profile pop-up menu: where it opens, which entries it lists, and how it closes.
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"
#include "app/custom_widgets/menus/popup_menu_geometry.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "app/core/services/till_sale_port.h"
#include <QtWidgets/QAbstractButton>
#include "app/core/constants/routes.h"
#include "app/models/config/app_config.h"
#include "app/models/config/default_config_data.h"
#include "framework/async.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/shared_pref_query.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "support/test_box.h"
#include "support/async.h"
#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace profile_menu_test {

using popup_menus::MenuGeometry;

// ---- geometry

struct MenuRow {
    const char* name;
    // The trigger is placed in the coordinates of a screen that starts at 0, 0. The content width
    // is what the rows ask for, and the unit scales the fixed measures.
    QRectF trigger;
    QSizeF screen;
    qreal content;
    qreal unit;
    MenuGeometry expected;
};

TEST(ProfileMenuGeometry, PlacesTheCardUnderTheTriggerInsideTheScreen)
{
    // The top is the trigger's bottom plus 6: 20 + 38 + 6 = 64. The left gives way to keep 16 free
    // at the right: 1280 - 16 - 250 = 1014. The height is 300 unless less room is left above a
    // margin of 10, as in 800 - 544 - 10 = 246, and it does not go under 120: at 744 only 46 would
    // remain. With unit 0.86 the least width is 200 * 0.86 = 172 and the height 300 * 0.86 = 258.
    const MenuRow rows[] = {
        {"room to the right", {400, 20, 38, 38}, {1280, 800}, 250, 1, {400, 64, 250, 300}},
        {"shifted left at the right edge", {1200, 20, 38, 38}, {1280, 800}, 250, 1, {1014, 64, 250, 300}},
        {"no entries: 200 wide", {400, 20, 38, 38}, {1280, 800}, 16, 1, {400, 64, 200, 300}},
        {"trigger wider than content", {400, 20, 260, 38}, {1280, 800}, 100, 1, {400, 64, 260, 300}},
        {"huge title: W - 32, from 16", {400, 20, 38, 38}, {1280, 800}, 5000, 1, {16, 64, 1248, 300}},
        {"little room below keeps 120", {400, 700, 38, 38}, {1280, 800}, 250, 1, {400, 744, 250, 120}},
        {"room in between", {400, 500, 38, 38}, {1280, 800}, 250, 1, {400, 544, 250, 246}},
        {"screen narrower than the minimum", {10, 20, 38, 38}, {200, 800}, 250, 1, {16, 64, 168, 300}},
        {"desktop scale", {400, 20, 38, 38}, {1280, 800}, 100, 0.86, {400, 58 + 6 * 0.86, 172, 258}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MenuGeometry got = popup_menus::profileMenuGeometry(row.trigger, row.screen, row.content, row.unit);
        EXPECT_DOUBLE_EQ(got.left, row.expected.left);
        EXPECT_DOUBLE_EQ(got.top, row.expected.top);
        EXPECT_DOUBLE_EQ(got.width, row.expected.width);
        EXPECT_DOUBLE_EQ(got.maxHeight, row.expected.maxHeight);
    }
}

TEST(ProfileMenuGeometry, ContentWidthAndArrow)
{
    // With no titles only the outer 16 remains. Otherwise the widest title alone counts: 87 + 120
    // + 16 = 223, with the 40 and the 80 playing no part.
    EXPECT_DOUBLE_EQ(popup_menus::profileMenuContentWidth({}, 1), 16);
    EXPECT_DOUBLE_EQ(popup_menus::profileMenuContentWidth({40, 120, 80}, 1), 87 + 120 + 16);
    // The arrow stays under the trigger's centre even when the card is shifted.
    EXPECT_EQ(popup_menus::arrowTopLeft({1200, 20, 38, 38}, 64, 1), QPointF(1211, 56));
}

struct PanelRow {
    const char* name;
    MenuGeometry menu;
    QSizeF screen;
    // The height the panel would like to have. The result can be less, as the rows with 480 show.
    qreal tallest;
    QRectF expected;
};

TEST(SidePanelGeometry, BesideTheMenuInsideTheScreen)
{
    // To the right means 100 + 250 + 8 = 358. Where 400 does not fit there, the left side gives
    // 1000 - 8 - 400 = 592, and where neither side fits the panel starts at 16. A short screen
    // lifts it to 600 - 12 - 420 = 168, but not above 12, even if its height then runs past the
    // bottom. A screen 300 wide leaves 300 - 32 = 268.
    const PanelRow rows[] = {
        {"to the right", {100, 64, 250, 300}, {1280, 800}, 420, {358, 64, 400, 420}},
        {"manage panel is taller", {100, 64, 250, 300}, {1280, 800}, 480, {358, 64, 400, 420}},
        {"short menu: 280 at least", {100, 64, 250, 120}, {1280, 800}, 480, {358, 64, 400, 280}},
        {"no room right: to the left", {1000, 64, 250, 300}, {1280, 800}, 420, {592, 64, 400, 420}},
        {"neither side: 16 from the left", {200, 64, 700, 300}, {1000, 800}, 420, {16, 64, 400, 420}},
        {"short screen moves it up", {100, 300, 250, 300}, {1280, 600}, 420, {358, 168, 400, 420}},
        {"very short screen: 12 from the top", {100, 100, 250, 300}, {1280, 300}, 420, {358, 12, 400, 420}},
        {"narrow screen: W - 32 wide", {16, 64, 200, 300}, {300, 800}, 420, {16, 64, 268, 420}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(popup_menus::sidePanelRect(row.menu, row.screen, row.tallest, 1), row.expected);
    }
}

// ---- entries

QStringList ids(const std::vector<DrawerItem>& items)
{
    QStringList out;
    // The order of the entries is kept, so comparing these lists also checks the order in which
    // the menu shows them.
    for (const auto& item : items)
        out << item.id;
    return out;
}

TEST(ProfileMenuItems, FollowKindRoleTypeAndLayout)
{
    AppConfig config;
    // Only the customer's list is copied in from the default data. Nothing else on the config is
    // touched, and the business rows below still expect their entries.
    config.customerDashboardSideMenus = DefaultConfigData().customerDashboardSideMenus;
    struct Row {
        const char* kind;
        const char* role;
        const char* type;
        QStringList top, bottom;
    };
    // A role takes entries away: the waiter keeps the lower group and loses the upper one. A
    // business of another type gets no entries at all, not even Logout, while for a user the same
    // type changes nothing.
    const Row rows[] = {
        {"business",
         "SUPER_ADMIN",
         "RESTAURANT",
         {"ID_BDSM_CHANGE_PROFILE", "ID_BDSM_MANAGE_BUSINESS"},
         {"ID_BDSM_SETTINGS", "ID_BDSM_LOGOUT"}},
        {"business", "WAITER", "RESTAURANT", {}, {"ID_BDSM_SETTINGS", "ID_BDSM_LOGOUT"}},
        {"business", "SUPER_ADMIN", "BAKERY", {}, {}},
        {"user", "CUSTOMER", "BAKERY", {"ID_CDSM_MY_ORDERS"}, {"ID_CDSM_SETTINGS", "ID_CDSM_LOGOUT"}},
        {"user", "WAITER", "", {}, {"ID_CDSM_SETTINGS", "ID_CDSM_LOGOUT"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(row.kind, row.role, row.type).toStdString());
        // The last argument is true for all rows, so this table says nothing about what false
        // would give.
        const ProfileMenuItems items = profileMenuItemsFor(config, row.kind, row.role, row.type, true);
        EXPECT_EQ(ids(items.top), row.top);
        EXPECT_EQ(ids(items.bottom), row.bottom);
    }
}

// ---- the widget

struct RecordingDestinations final : ProfileMenuDestinations {
    QStringList calls;
    // Starts true so that false can only come from a settings call that found no active menu. Had
    // the call not come, the check on it would fail.
    bool menuOpenAtSettings = true;
    QCoro::Task<void> goToMyOrders(QWidget*) override
    {
        // Each of these methods notes its name and finishes at once, so a test can read the calls
        // in order without any real screen being opened.
        calls << "myOrders";
        co_return;
    }
    QCoro::Task<void> goToOrdersHistory() override
    {
        calls << "ordersHistory";
        co_return;
    }
    QCoro::Task<void> goToCreditBookListing() override
    {
        calls << "creditBook";
        co_return;
    }
    QCoro::Task<void> goToManageTables() override
    {
        calls << "manageTables";
        co_return;
    }
    QCoro::Task<void> goToSettingsScreen() override
    {
        calls << "settings";
        // Taken at the moment of the call, because looking after the test has settled could not
        // tell whether the menu closed before the action or after it.
        menuOpenAtSettings = WebOverlayPopupCoordinator::activeProfileMenuEntry != nullptr;
        co_return;
    }
    QCoro::Task<void> goToChangeProfile() override
    {
        calls << "changeProfile";
        co_return;
    }
    QCoro::Task<void> goToManageBusiness() override
    {
        calls << "manageBusiness";
        co_return;
    }
};

// The customer sign-in pop-up, as the sign-in part provides it.
struct RecordingSignIn final : CustomerSignInPopup {
    // Counts up over a whole test and is not set back between rows, so expected values are running
    // totals.
    int opened = 0;
    QCoro::Task<void> open() override
    {
        ++opened;
        co_return;
    }
};

// Both groups are filled, and one id stands for an entry that no action is known for. The tests
// find rows by these ids, as in `profileMenuRow_ID_UNKNOWN`.
ProfileMenuItems sampleItems()
{
    return {{{"ID_CDSM_MY_ORDERS", "", "My Order", "top", false},
             {"ID_UNKNOWN", "", "Something new", "top", false},
             {"ID_CDSM_LOGIN", "", "Login", "top", false}},
            {{"ID_CDSM_SETTINGS", "", "Settings", "bottom", false}, {"ID_CDSM_LOGOUT", "", "Logout", "bottom", false}}};
}

// Shows a menu with given entries and with recorders behind its ports, so a test can follow a tap
// up to the point where a real screen would open.
class ProfileMenuView : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The flags are static and are set before the page is built, so the trigger is made for
        // the large layout.
        AppPlateform::isWebOrDesktopPlateform = true;
        AppPlateform::isDesktopPlateform = true; // the desktop build's large layout
        showPage([this] { return menuPage(); });
    }
    void TearDown() override
    {
        // Static flags outlive the fixture, so without this the next test in the program would
        // start in the desktop layout.
        AppPlateform::isWebOrDesktopPlateform = false;
        AppPlateform::isDesktopPlateform = false;
    }

    // A page with the trigger at the top right over a wide button.
    QWidget* menuPage()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* bar = new QHBoxLayout;
        bar->addStretch();
        // `menu` names the trigger built last. A test that registers this page as a route
        // therefore finds the new page's trigger here once that page has been opened.
        menu = new ProfilePopupMenu(false, sampleItems(), {.customerSignIn = signIn}, page);
        bar->addWidget(menu);
        column->addLayout(bar);
        auto* under = new QPushButton(QStringLiteral("Beneath"), page);
        under->setObjectName(QStringLiteral("beneath"));
        // Large enough that a tap on its middle falls outside the card, which lets the tests tell
        // a tap that only closes the menu from one that reaches the page.
        under->setFixedSize(1200, 600);
        QObject::connect(under, &QPushButton::clicked, [this] { ++beneathClicks; });
        column->addWidget(under);
        return page;
    }

    // The open state is asked first, so the entry is not touched while the menu is closed.
    bool menuShown() { return menu->isMenuOpen() && menu->menuEntry()->isVisible(); }

    ProfilePopupMenu* menu = nullptr;
    int beneathClicks = 0;
    testsupport::Registered<ProfileMenuDestinations, RecordingDestinations> destinations;
    // Shared with each menu the fixture builds, so the count covers them all, and it can still be
    // read here whatever becomes of the menu.
    std::shared_ptr<RecordingSignIn> signIn = std::make_shared<RecordingSignIn>();
};

TEST_F(ProfileMenuView, OpensUnderTheTriggerAndClosesOnASecondTapOrOutside)
{
    click("profileMenuTrigger");
    ASSERT_TRUE(menuShown());
    EXPECT_EQ(WebOverlayPopupCoordinator::activeProfileMenuEntry, menu->menuEntry());
    // The card's geometry is relative to its parent. Adding the entry's position makes it
    // comparable with the trigger and the window in the checks below.
    const QRect card = find("profileMenuCard")->geometry().translated(menu->menuEntry()->pos());
    EXPECT_GE(card.top(), menu->mapTo(window(), QPoint(0, menu->height())).y());
    EXPECT_LE(card.right(), window()->width() - 16);
    screenshot("profile_menu_open");

    click("profileMenuTrigger");
    EXPECT_FALSE(menu->isMenuOpen());
    EXPECT_EQ(WebOverlayPopupCoordinator::activeProfileMenuEntry, nullptr);

    click("profileMenuTrigger");
    ASSERT_TRUE(menuShown());
    click("beneath"); // closes the menu without pressing the button
    EXPECT_FALSE(menu->isMenuOpen());
    EXPECT_EQ(beneathClicks, 0);
    // With the menu closed the same tap must reach the button, which shows that no invisible layer
    // was left lying over the page.
    click("beneath");
    EXPECT_EQ(beneathClicks, 1);
}

// The card is the widest row's sum (18 + well 36 + 15 + title + 18) plus 16, at least 200 and at
// most the window less 32: a short title reads whole in the least card, a long one sets the
// card's width, and one wider than the window allows is cut.
TEST_F(ProfileMenuView, TheCardIsTheWidestRowsSumPlus16WithinItsBounds)
{
    const QString longTitle = QStringLiteral("Orders of every branch and every day");
    const QString hugeTitle = QStringLiteral(
        "Orders of every branch, every day and every till of the business, kept since the very first day of trading, "
        "with every refund, every discount and every voucher given to the guests of every table in every room");
    // The fixed measures are scaled by this unit, so the expected widths hold whatever scale the
    // layout uses.
    const qreal unit = popup_menus::designUnit();
    const QFontMetricsF metrics(dialog_parts::dialogFont(16, 600));
    // 87 is the row's fixed part, 18 + 36 + 15 + 18. The title is measured in its own font and
    // added unscaled, rounded up to whole pixels: with unit 0.86 and a title of 250.3 the sum is
    // 88.58 + 251 = 339.58.
    const auto sum = [&](const QString& title) { return (87 + 16) * unit + std::ceil(metrics.horizontalAdvance(title)); };
    struct Case {
        const char* name;
        QString title;
        // A function and not a number, so that the window's width is read after the case's page
        // has been shown.
        std::function<qreal()> width;
        std::optional<bool> whole; // unset: the Part's sum decides what shows
    };
    const Case cases[] = {
        {"short: the least card", QStringLiteral("Orders"), [&] { return 200 * unit; }, true},
        {"long: its row's sum", longTitle, [&] { return sum(longTitle); }, std::nullopt},
        {"wider than the window: W - 32, cut", hugeTitle, [&] { return window()->width() - 32.0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The builder below fills this in. The fixture's `menu` still names the trigger from SetUp
        // and must not be used for these pages.
        ProfilePopupMenu* shown = nullptr;
        const ProfileMenuItems items{{{"ID_CDSM_MY_ORDERS", "", c.title, "top", false}},
                                     {{"ID_CDSM_SETTINGS", "", "Settings", "bottom", false}}};
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* bar = new QHBoxLayout;
            bar->addStretch();
            shown = new ProfilePopupMenu(false, items, {.customerSignIn = signIn}, page);
            bar->addWidget(shown);
            column->addLayout(bar);
            column->addStretch(1);
            return page;
        });
        settle();
        click("profileMenuTrigger");
        ASSERT_TRUE(shown->isMenuOpen());
        auto* card = shown->menuEntry()->findChild<QWidget*>(QStringLiteral("profileMenuCard"));
        ASSERT_NE(card, nullptr);
        // A widget's width is a whole number while the expected one can have a fraction, so one
        // pixel of difference is allowed.
        EXPECT_NEAR(card->width(), c.width(), 1.0);
        auto* row = find<QWidget>(QStringLiteral("profileMenuRow_ID_CDSM_MY_ORDERS"));
        ASSERT_NE(row, nullptr);
        auto* title = row->findChild<QLabel*>(QStringLiteral("profileMenuRowTitle"));
        ASSERT_NE(title, nullptr);
        // This asks whether a value is set, not whether it is true. The case holding false is
        // therefore still checked, and only the unset one is passed over.
        if (c.whole) {
            // A title that was cut has its shortened text in the label, so comparing the label
            // with the full title tells whether it is shown whole.
            EXPECT_EQ(title->text() == c.title, *c.whole) << title->text().toStdString();
        }
        click("profileMenuTrigger");
    }
}

TEST_F(ProfileMenuView, EntriesCloseTheMenuThenActAfterAShortWait)
{
    struct Row {
        const char* row;
        QStringList calls;
        // A running total: the login row raises it to 1, and the settings row after it still
        // expects 1 because it must open no further pop-up.
        int signInsOpened; // the customer sign-in pop-up, so far
    };
    const Row rows[] = {
        {"profileMenuRow_ID_CDSM_MY_ORDERS", {"myOrders"}, 0},
        {"profileMenuRow_ID_UNKNOWN", {}, 0},
        {"profileMenuRow_ID_CDSM_LOGIN", {}, 1},
        {"profileMenuRow_ID_CDSM_SETTINGS", {"settings"}, 1},
    };
    // The registry hands out the interface, so the cast is needed to reach the recorded calls. It
    // gives null if something else is registered.
    auto* recorder = dynamic_cast<RecordingDestinations*>(fw::Registry::instance().find<ProfileMenuDestinations>().get());
    ASSERT_NE(recorder, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        // Calls are compared row by row, unlike the sign-in count, so the previous row's call has
        // to be removed first.
        recorder->calls.clear();
        click("profileMenuTrigger");
        ASSERT_TRUE(menuShown());
        click(row.row);
        EXPECT_FALSE(menu->isMenuOpen());
        EXPECT_TRUE(recorder->calls.isEmpty()); // not before 100 ms
        // 120 ms goes past the 100 ms wait with some room to spare. The second settle lets
        // whatever the action started come to an end.
        settle(std::chrono::milliseconds(120));
        settle();
        EXPECT_EQ(recorder->calls, row.calls);
        EXPECT_EQ(signIn->opened, row.signInsOpened);
    }
    // The settings row ran last and found no active menu, which proves the closing came before the
    // action and not just at about the same time.
    EXPECT_FALSE(recorder->menuOpenAtSettings);
}

// In a large layout in a browser window (no desktop settings screen), Settings opens the
// customer's account from a storefront page and the settings options from any other page.
TEST_F(ProfileMenuView, SettingsInABrowsersLargeLayoutFollowsThePage)
{
    // Only the desktop flag is lowered. The web-or-desktop flag stays true from SetUp, which is
    // what makes this a browser's large layout.
    AppPlateform::isDesktopPlateform = false;
    auto* recorder = dynamic_cast<RecordingDestinations*>(fw::Registry::instance().find<ProfileMenuDestinations>().get());
    ASSERT_NE(recorder, nullptr);
    for (const QString& path : {Routes::CUSTOMER_ACCOUNT_MOB, Routes::SETTING_SCREEN_OPTIONS})
        navigator().routes().add({.path = path, .title = path, .page = [](const fw::RouteInfo& info) {
                                      // A plain label stands in for both target screens, since the
                                      // test reads only the route that was opened and not what it
                                      // shows.
                                      auto* page = new QLabel(info.name);
                                      page->setObjectName(QStringLiteral("openedPage"));
                                      return static_cast<QWidget*>(page);
                                  }});
    // The storefront page is built by the fixture's own builder, so opening it also points `menu`
    // at the trigger on that page.
    navigator().routes().add({.path = Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB,
                              .title = QStringLiteral("Restaurants"),
                              .page = [this](const fw::RouteInfo&) { return menuPage(); }});
    struct Row {
        QString page; // empty: the fixture's own page
        QString opened;
    };
    // The row without a page must come first, as it relies on the page shown by SetUp still being
    // the current one.
    const Row rows[] = {{{}, Routes::SETTING_SCREEN_OPTIONS},
                        {Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, Routes::CUSTOMER_ACCOUNT_MOB}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opened.toStdString());
        if (!row.page.isEmpty()) {
            navigator().toNamed(row.page);
            settle();
        }
        const QString before = navigator().currentRoute();
        click("profileMenuTrigger");
        ASSERT_TRUE(menuShown());
        click("profileMenuRow_ID_CDSM_SETTINGS");
        settle(std::chrono::milliseconds(120));
        settle();
        EXPECT_EQ(navigator().currentRoute(), row.opened) << "from " << before.toStdString();
        // Settings went by the navigator here, so the settings port that the desktop layout uses
        // must not have been called as well.
        EXPECT_TRUE(recorder->calls.isEmpty());
        // Leaves the opened screen, so the next row starts from a page that has a trigger and not
        // from the label.
        navigator().back();
        settle();
    }
}

// The divider parts the groups even when one or both are empty; an empty menu is the divider
// alone on a card 200 wide. The menu has no key binding: Escape leaves it open.
TEST_F(ProfileMenuView, TheDividerStandsWithEitherGroupEmptyAndEscapeLeavesTheMenuOpen)
{
    struct Case {
        const char* name;
        ProfileMenuItems items;
        int rows;
    };
    const Case cases[] = {
        {"both groups", {{{"ID_CDSM_MY_ORDERS", "", "My Order", "top", false}}, {{"ID_CDSM_LOGOUT", "", "Logout", "bottom", false}}}, 2},
        {"lower group only", {{}, {{"ID_CDSM_SETTINGS", "", "Settings", "bottom", false}}}, 1},
        {"upper group only", {{{"ID_CDSM_MY_ORDERS", "", "My Order", "top", false}}, {}}, 1},
        {"no entries", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfilePopupMenu* shown = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* bar = new QHBoxLayout;
            bar->addStretch();
            shown = new ProfilePopupMenu(false, c.items, {.customerSignIn = signIn}, page);
            bar->addWidget(shown);
            column->addLayout(bar);
            column->addStretch(1);
            return page;
        });
        settle();
        click("profileMenuTrigger");
        ASSERT_TRUE(shown->isMenuOpen());
        QWidget* divider = shown->menuEntry()->findChild<QWidget*>(QStringLiteral("profileMenuDivider"));
        ASSERT_NE(divider, nullptr);
        // Asked relative to the menu's entry, so the answer is about the divider not being hidden
        // within the menu.
        EXPECT_TRUE(divider->isVisibleTo(shown->menuEntry()));
        int rows = 0;
        // The underscore in the prefix matters: the title label inside a row is named
        // `profileMenuRowTitle` and would be counted too if the prefix were shorter.
        for (auto* w : shown->menuEntry()->findChildren<QWidget*>())
            rows += w->objectName().startsWith(QStringLiteral("profileMenuRow_")) ? 1 : 0;
        EXPECT_EQ(rows, c.rows);
        if (c.rows == 0) {
            // The card's width is a whole number, so the scaled minimum is rounded the same way:
            // with unit 0.86, 200 becomes 172.
            EXPECT_EQ(shown->menuEntry()->findChild<QWidget*>(QStringLiteral("profileMenuCard"))->width(),
                      static_cast<int>(std::lround(200 * popup_menus::designUnit())));
        }
        // A key that a plain widget does not take goes on to its parents, so sending it to the
        // divider also tries the widgets around it in the menu.
        QTest::keyClick(divider, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(shown->isMenuOpen()) << "Escape closed the menu";
        click("profileMenuTrigger");
        EXPECT_FALSE(shown->isMenuOpen());
    }
}

TEST_F(ProfileMenuView, LogoutAsksFirst)
{
    click("profileMenuTrigger");
    click("profileMenuRow_ID_CDSM_LOGOUT");
    settle(std::chrono::milliseconds(120));
    settle();
    EXPECT_FALSE(menu->isMenuOpen());
    // Fatal on purpose, since `back()` on an empty stack in the next check has no defined result.
    ASSERT_FALSE(navigator().stack().empty());
    EXPECT_TRUE(navigator().stack().back().isPopup()) << "the logout confirmation is shown";
    screenshot("profile_menu_logout_confirmation");
}

// The till's sale in progress, as the point of sale reports it.
struct TillWithSale final : TillSaleInProgress {
    bool sale = true;
    // Counts the attempts to hold the sale. The method answers true, so a caller would take the
    // sale as held and go on.
    int held = 0;
    bool hasSaleInProgress() const override { return sale; }
    QCoro::Task<bool> holdCopyOfSaleInProgress() override
    {
        ++held;
        co_return true;
    }
};

// The profile menu's Logout asks only whether to log out, whether or not the till holds a sale:
// no hold-or-discard question comes first and nothing is held.
TEST_F(ProfileMenuView, LogoutAsksOnlyToLogOutWhateverTheTillHolds)
{
    // Both states run through the same checks, so the result cannot depend on whether a sale is in
    // progress.
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale);
        // The test keeps its own pointer beside the registered one, so it can set the sale before
        // the tap and read the count after it.
        auto till = std::make_shared<TillWithSale>();
        till->sale = sale;
        // Lives for one round of the loop, so each round registers its own till.
        testsupport::Registered<TillSaleInProgress, TillWithSale> registered(till);
        click("profileMenuTrigger");
        click("profileMenuRow_ID_CDSM_LOGOUT");
        settle(std::chrono::milliseconds(120));
        settle();
        ASSERT_FALSE(navigator().stack().empty());
        QAbstractButton* hold = nullptr;
        QAbstractButton* confirm = nullptr;
        // The whole window is searched and not just the top dialog, because a second question
        // could stand anywhere. Hidden buttons are left out, as they ask the user nothing.
        for (auto* b : window()->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->text() == TillSaleInProgress::kHoldAnswer)
                hold = b;
            if (b->isVisible() && b->text() == QStringLiteral("Yes, Logout"))
                confirm = b;
        }
        EXPECT_EQ(hold, nullptr) << "no question about the till's sale";
        EXPECT_NE(confirm, nullptr) << "the logout confirmation at once";
        EXPECT_EQ(till->held, 0);
        int popups = 0;
        for (const auto& route : navigator().stack())
            popups += route.isPopup() ? 1 : 0;
        EXPECT_EQ(popups, 1) << "one dialog: the logout confirmation";
        // Takes down the confirmation so that the next round can tap the trigger again. The check
        // for an empty stack has to come before `back()`.
        while (!navigator().stack().empty() && navigator().stack().back().isPopup()) {
            navigator().back();
            settle();
        }
    }
}

TEST_F(ProfileMenuView, CoordinatorClosesEveryMountedMenu)
{
    // A second menu on the same page, in the compact form and without ports, to see that the
    // coordinator's pass covers more than the active one.
    auto* second = new ProfilePopupMenu(true, sampleItems(), menu->parentWidget());
    second->move(20, 20);
    // A child added to a parent that is already on screen stays hidden until it is shown.
    second->show();
    click("profileMenuTrigger");
    ASSERT_TRUE(menu->isMenuOpen());
    second->showMenu();
    ASSERT_TRUE(second->isMenuOpen());
    // Closing is a coroutine and is only started here. The settle after it lets it finish before
    // the states are read.
    fw::spawn(WebOverlayPopupCoordinator::closeAllBeforeNavigation());
    settle();
    EXPECT_FALSE(menu->isMenuOpen());
    EXPECT_FALSE(second->isMenuOpen());
    EXPECT_EQ(WebOverlayPopupCoordinator::activeProfileMenuEntry, nullptr);
    delete second; // unregisters; a later pass does not reach it
    // Run again with one menu gone: if the deleted menu were still on the coordinator's list, this
    // pass would call into a dead object.
    fw::spawn(WebOverlayPopupCoordinator::closeAllBeforeNavigation());
    settle();
}

// The signed-in session's menu and trigger, with nothing else provided.
class SessionProfileMenu : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        AppPlateform::isWebOrDesktopPlateform = true;
        AppPlateform::isDesktopPlateform = true;
        // The box is opened before the session is reset, and it lies in a temporary folder, so
        // nothing from an earlier run is read.
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
    }
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = false;
        AppPlateform::isDesktopPlateform = false;
    }
    void signIn(const QString& photo)
    {
        // The role is CUSTOMER in each case, so tests using this helper differ only by the photo.
        // An empty address means the user has none.
        User user;
        user.id = QStringLiteral("usr-photo");
        user.role = QStringLiteral("CUSTOMER");
        user.imageUrl = photo;
        // A fatal assertion returns from the function it stands in. It needs a void helper and
        // ends only this helper, not the test that called it.
        ASSERT_TRUE(Session::storeLoggedInUser(user));
    }
    ProfilePopupMenu* place(bool compact)
    {
        ProfilePopupMenu* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* bar = new QHBoxLayout;
            bar->addStretch();
            // No entries are passed in, so the menu has to work them out from the session. Sign in
            // before calling this.
            made = new ProfilePopupMenu(compact, ProfileMenuPorts{}, page);
            bar->addWidget(made);
            column->addLayout(bar);
            column->addStretch(1);
            return page;
        });
        settle();
        return made;
    }
    // The folder is deleted together with this object, so it is a member and lasts as long as the
    // test that stores into it.
    QTemporaryDir dir;
    InMemorySecureStore credentials;
};

// A menu shown without the screens it opens still lists every entry the configuration gives the
// profile; such an entry closes the menu and opens nothing.
TEST_F(SessionProfileMenu, ListsEveryConfiguredEntryAndOneWithoutItsScreenOpensNothing)
{
    signIn({});
    // Guards the premise: if another test had left its destinations registered, the taps below
    // would open something and the test would show nothing.
    ASSERT_EQ(fw::Registry::instance().find<ProfileMenuDestinations>(), nullptr);
    ProfilePopupMenu* menu = place(false);
    EXPECT_EQ(ids(menu->items().top), QStringList{"ID_CDSM_MY_ORDERS"});
    EXPECT_EQ(ids(menu->items().bottom), (QStringList{"ID_CDSM_SETTINGS", "ID_CDSM_LOGOUT"}));
    const auto before = navigator().stack().size();
    // Logout is not among these, since it is expected to put its confirmation on the stack and
    // does not depend on the missing screens.
    for (const char* row : {"profileMenuRow_ID_CDSM_MY_ORDERS", "profileMenuRow_ID_CDSM_SETTINGS"}) {
        SCOPED_TRACE(row);
        click("profileMenuTrigger");
        ASSERT_TRUE(menu->isMenuOpen());
        click(row);
        settle(std::chrono::milliseconds(120));
        settle();
        EXPECT_FALSE(menu->isMenuOpen());
        EXPECT_EQ(navigator().stack().size(), before) << "nothing opened";
    }
}

// The header holding the trigger outlives a sign-out: the next person signed in gets their own
// entries, read again when the trigger shows and when the menu opens, not the last user's.
TEST_F(SessionProfileMenu, TheNextUserSignedInGetsTheirOwnEntries)
{
    Business restaurant = Business::empty(AppConfigStore::businessDefaults());
    restaurant.id = QStringLiteral("biz-1");
    // The type matters: for a business that is not a restaurant the lists are empty, and owner and
    // cashier could not be told apart.
    restaurant.businessType = QStringLiteral("RESTAURANT");
    SharedPrefQuery::storeDefaultBusiness(restaurant);
    // Makes the session count as a business one, so the business entries apply and not the
    // customer's.
    SharedPrefQuery::setDefaultState(QStringLiteral("business"));
    const auto signInAs = [](const char* id, const char* role) {
        User user;
        user.id = QString::fromLatin1(id);
        user.role = QString::fromLatin1(role);
        return Session::storeLoggedInUser(user);
    };
    ASSERT_TRUE(signInAs("usr-owner", "SUPER_ADMIN"));
    ProfilePopupMenu* menu = place(false);
    EXPECT_EQ(ids(menu->items().top), (QStringList{"ID_BDSM_CHANGE_PROFILE", "ID_BDSM_MANAGE_BUSINESS"}));

    // Signed out (the sign-in page hides the header) and a cashier signed in on the same till.
    menu->hide();
    // The user changes while the trigger is hidden and the widget stays the same, so entries read
    // only once at construction would still be the owner's.
    ASSERT_TRUE(signInAs("usr-cashier", "WAITER"));
    menu->show();
    settle();
    EXPECT_EQ(ids(menu->items().top), QStringList{}) << "the owner's business entries are not the cashier's";
    EXPECT_EQ(ids(menu->items().bottom), (QStringList{"ID_BDSM_SETTINGS", "ID_BDSM_LOGOUT"}));
    click("profileMenuTrigger");
    ASSERT_TRUE(menu->isMenuOpen());
    // The drawn rows are checked as well as the list, because an old row could remain in the menu
    // although `items()` is right.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("profileMenuRow_ID_BDSM_MANAGE_BUSINESS")), nullptr);
    EXPECT_NE(window()->findChild<QWidget*>(QStringLiteral("profileMenuRow_ID_BDSM_SETTINGS")), nullptr);
    // Closes the menu, so that the next tap on the trigger opens it again and does not just close
    // it.
    click("profileMenuTrigger");

    // A role changed while the trigger stayed on screen is read when the menu opens.
    ASSERT_TRUE(signInAs("usr-owner", "SUPER_ADMIN"));
    click("profileMenuTrigger");
    ASSERT_TRUE(menu->isMenuOpen());
    EXPECT_NE(window()->findChild<QWidget*>(QStringLiteral("profileMenuRow_ID_BDSM_MANAGE_BUSINESS")), nullptr);
}

// The trigger shows the user's photo; a photo that cannot be shown, or none, gives the person
// fallback: the large trigger's light-primary gradient, the compact trigger's primary circle.
TEST_F(SessionProfileMenu, TheTriggerShowsTheUsersPhotoOrThePersonFallback)
{
    QImage green(8, 8, QImage::Format_ARGB32);
    green.fill(QColor(0x22, 0xAA, 0x44));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    green.save(&buffer, "PNG");
    // The picture travels inside the address itself, so no network or file is needed to load it.
    const QString photo = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // An address of the same form that is expected to fail as a picture, which sends the trigger
    // down its fallback path.
    const QString broken = QStringLiteral("data:image/png;base64,bm90IGEgcGljdHVyZQ==");
    const auto near = [](QRgb a, QRgb b) {
        // Allows 8 steps in each channel, for instance 26 to 42 for the red value 0x22, which is
        // 34, so slight changes from scaling do not fail the test.
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 && std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    struct Case {
        const char* name;
        bool compact;
        QString address;
        // Null means the content is not checked by name. The pixel further down decides for those
        // cases.
        const char* content; // the photo's content shown, or null for the picture itself / no photo
    };
    const Case cases[] = {
        {"large, photo", false, photo, nullptr},
        {"large, broken", false, broken, "profileTriggerFallback"},
        {"large, none", false, QString(), nullptr},
        {"compact, photo", true, photo, nullptr},
        {"compact, broken", true, broken, "profileTriggerFallback"},
        {"compact, none", true, QString(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user is stored before the trigger is built, since the trigger takes the photo from
        // the session.
        signIn(c.address);
        ProfilePopupMenu* trigger = place(c.compact);
        // A photo view exists exactly when there is an address. A broken picture still has one,
        // and only its content is the fallback.
        EXPECT_EQ(trigger->photo() != nullptr, !c.address.isEmpty());
        if (CachedNetworkImageCustomer* photoView = trigger->photo()) {
            // Decoded off the UI thread: it settles when the picture or its failure is in.
            ASSERT_TRUE(testsupport::waitUntil(
                [photoView] { return photoView->state() != CachedNetworkImageCustomer::State::loading; }));
            settle();
        }
        if (trigger->photo() && c.content) {
            ASSERT_NE(trigger->photo()->content(), nullptr);
            EXPECT_EQ(trigger->photo()->content()->objectName(), QString::fromLatin1(c.content));
        }
        const QImage shown = trigger->grab().toImage();
        // A point inside the photo circle, clear of the person icon in its middle (the compact
        // trigger's icon nearly fills its circle).
        const QPoint inside(trigger->width() / 2, c.compact ? 3 : qRound(trigger->height() * 0.22));
        const QRgb at = shown.pixel(inside);
        if (c.address == photo)
            EXPECT_TRUE(near(at, qRgb(0x22, 0xAA, 0x44))) << QColor(at).name().toStdString();
        else if (c.compact)
            EXPECT_TRUE(near(at, AppColors::primary().rgb())) << "a primary circle, not a gradient";
        else
            EXPECT_FALSE(near(at, qRgb(0xFF, 0xFF, 0xFF))) << "the gradient fallback fills the photo circle";
    }
}

// The large trigger lights up under the pointer and while its menu is open (the ring thickens
// while open), and goes back to its idle ring and faint shadow after.
TEST_F(SessionProfileMenu, TheLargeTriggerGlowsWhileHoveredOrOpen)
{
    signIn({});
    ProfilePopupMenu* trigger = place(false);
    ASSERT_NE(trigger->glow(), nullptr);
    // Taken before any event is sent, so the later checks compare with the trigger's real idle
    // colour and not with a fixed value.
    const QColor idle = trigger->glow()->color();
    EXPECT_EQ(trigger->litLevel(), 0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The event is sent straight to the widget, so the test does not depend on where the real
    // pointer is or on whether the display can move it.
    QApplication::sendEvent(trigger, &enter);
    settle();
    EXPECT_EQ(trigger->litLevel(), 1);
    // Hovering raises only the lit level. The open level, which thickens the ring, must stay down
    // until the menu opens.
    EXPECT_EQ(trigger->openLevel(), 0);
    EXPECT_NE(trigger->glow()->color(), idle);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(trigger, &leave);
    settle();
    EXPECT_EQ(trigger->litLevel(), 0);
    click("profileMenuTrigger");
    ASSERT_TRUE(trigger->isMenuOpen());
    // The leave event has already put out the light, so it is the open menu that lights the
    // trigger here.
    EXPECT_EQ(trigger->litLevel(), 1);
    EXPECT_EQ(trigger->openLevel(), 1);
    trigger->closeMenu(true);
    // There is no settle after `closeMenu`, so the level and the colour must be back at once and
    // not at the end of some animation.
    EXPECT_EQ(trigger->openLevel(), 0);
    EXPECT_EQ(trigger->glow()->color(), idle);
    EXPECT_EQ(place(true)->glow(), nullptr) << "the compact trigger has neither ring nor glow";
}

} // namespace profile_menu_test
