// The mobile dashboard's navigation drawer: the Settings and Logout entries it adds, its width,
// and what a tap on each entry does, on a real navigator and the virtual clock.
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/url_utils.h"
#include "app/core/session/session.h"
#include "app/shell/frame/drawer_data.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace drawer_data_test {

using std::chrono::milliseconds;

// Builds a configured entry from its id alone. The third value drops the first eight characters,
// the length of "ID_BDSM_", so "ID_BDSM_MY_ORDERS" gives "MY_ORDERS". The "top" and true at the
// end differ from the "bottom" and false that the added entries must have, so the two kinds can't
// be mistaken for each other.
DrawerItem entry(const char* id, const char* icon = "")
{
    return DrawerItem{QString::fromLatin1(id), QString::fromLatin1(icon), QString::fromLatin1(id).mid(8), QStringLiteral("top"),
                      true};
}

QStringList idsOf(const std::vector<DrawerItem>& items)
{
    QStringList ids;
    for (const DrawerItem& item : items)
        ids << item.id;
    return ids;
}

struct AddedCase {
    const char* name;
    std::vector<DrawerItem> configured;
    QStringList expected;
};

class DrawerAddedEntries : public ::testing::TestWithParam<AddedCase> {};

// Checks the order of ids first, then the fields of each entry. In the OnlyLogout case, indexes 0
// and 1 must equal the configured entries and index 2 must be the added Settings.
TEST_P(DrawerAddedEntries, AddsSettingsThenLogoutOnlyWhenMissing)
{
    const AddedCase& c = GetParam();
    const std::vector<DrawerItem> shown = DrawerData::withSettingsAndLogout(c.configured);
    // This comparison is what catches a missing entry: the loop below runs only over what was
    // returned, so a list that is too short would pass it unnoticed.
    EXPECT_EQ(idsOf(shown), c.expected);
    // The configured entries stay as they were; the added ones have no icon and sit at the bottom.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i < c.configured.size()) {
            EXPECT_EQ(shown[i], c.configured[i]);
            continue;
        }
        EXPECT_TRUE(shown[i].icon.isEmpty());
        EXPECT_EQ(shown[i].showIn, QStringLiteral("bottom"));
        EXPECT_FALSE(shown[i].isDynamic);
        EXPECT_EQ(shown[i].title, shown[i].id == DrawerData::kSettingsId ? QStringLiteral("Settings") : QStringLiteral("Logout"));
    }
}

// The last argument turns each case's name into a test name suffix, so names must be unique and
// hold only letters, digits and underscores. The Both case lists Logout before Settings to show
// that configured entries aren't reordered.
INSTANTIATE_TEST_SUITE_P(
    DrawerData, DrawerAddedEntries,
    ::testing::Values(
        AddedCase{"Neither", {entry("ID_BDSM_MY_ORDERS")}, {"ID_BDSM_MY_ORDERS", "ID_BDSM_SETTINGS", "ID_BDSM_LOGOUT"}},
        AddedCase{"Empty", {}, {"ID_BDSM_SETTINGS", "ID_BDSM_LOGOUT"}},
        AddedCase{"Both", {entry("ID_BDSM_LOGOUT"), entry("ID_BDSM_SETTINGS")}, {"ID_BDSM_LOGOUT", "ID_BDSM_SETTINGS"}},
        // The configured Logout keeps its place; Settings is appended after it, Logout not again.
        AddedCase{"OnlyLogout",
                  {entry("ID_BDSM_LOGOUT"), entry("ID_BDSM_QR_CODE")},
                  {"ID_BDSM_LOGOUT", "ID_BDSM_QR_CODE", "ID_BDSM_SETTINGS"}},
        AddedCase{"OnlySettings", {entry("ID_BDSM_SETTINGS")}, {"ID_BDSM_SETTINGS", "ID_BDSM_LOGOUT"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Logs both calls into one list, so a test can check their order and number as well as that they
// happened.
struct RecordingOwner final : BusinessDashboardDrawerOwner {
    QStringList calls;
    void closeDrawer() override { calls << QStringLiteral("close"); }
    void handleLogout() override { calls << QStringLiteral("logout"); }
};

// Reports success for every address and keeps it instead of opening it. The web view path goes
// through open() too, so a test sees the address whichever way it was sent.
struct DrawerLauncher final : UrlLauncher {
    QList<QUrl> opened;
    bool canOpen(const QUrl&) override { return true; }
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    bool openInWebView(const QUrl& url) override { return open(url); }
};

// A drawer on a base page, with a page for every route an entry opens.
class DrawerTaps : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        // Set before routes() runs. The tests later call routeFor with the same pairs under the
        // same flag, so whichever route of a pair it picks, the page registered here is the one
        // they expect.
        AppPlateform::isWebOrDesktopPlateform = true;
        for (const QString& route : routes())
            navigator().routes().add(
                {.path = route, .title = route, .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); }});
        UrlUtilsProbe::setLauncher(launcher);
        // The whole map is copied before the insert, so restoring it also removes the site address
        // if there was none before.
        savedEnvironment = AppSettings::enviromentSetupMap;
        AppSettings::enviromentSetupMap.insert(QStringLiteral("siteAddress"), QStringLiteral("https://morvessa.example"));
    }
    // Puts back state that outlives the fixture, including the dark mode a test toggles. The
    // members, among them the directory and the credentials, are destroyed only after this has
    // run.
    void TearDown() override
    {
        AppSettings::enviromentSetupMap = savedEnvironment;
        AppSettings::isDarkMode().set(wasDark);
        UrlUtilsProbe::setLauncher(nullptr);
        AppPlateform::isWebOrDesktopPlateform = wasLarge;
        HiveServiceProbe::reset();
    }

    // Must cover each route the tap tests expect to open; a new row there with a new route needs
    // its page here as well.
    static QStringList routes()
    {
        return {Routes::CHANGE_USER_PROFILE,
                Routes::MANAGE_BUSINESS,
                Routes::DELETE_USER_ACCOUNT,
                NavHandlingUtils::routeFor(Routes::MY_ORDERS, Routes::MY_ORDERS_WEB),
                NavHandlingUtils::routeFor(Routes::ORDERS_HISTORY_MOB, Routes::BASIC_SALES_REPORT),
                NavHandlingUtils::routeFor(Routes::CREDIT_BOOK_HOME_S1, Routes::CREDIT_BOOK_LISTING_DESKTOP),
                NavHandlingUtils::routeFor(Routes::MANAGE_TABLES_MOB, Routes::MANAGE_TABLES_WEB),
                Routes::SETTING_SCREEN_OPTIONS};
    }

    // Settings and Logout are left out of the configured ids on purpose: a tap on either then
    // reaches the entry the drawer added itself.
    QWidget* showDrawer()
    {
        std::vector<DrawerItem> configured;
        for (const char* id : {"ID_BDSM_CHANGE_PROFILE", "ID_BDSM_MANAGE_BUSINESS", "ID_BDSM_MY_ORDERS", "ID_BDSM_ORDERS_HISTORY",
                               "ID_BDSM_CREDIT_BOOK", "ID_BDSM_QR_CODE", "ID_BDSM_CHANGE_LANGUAGE", "ID_BDSM_TERM_CONDITIONS",
                               "ID_BDSM_DELETE_ACCOUNT", "ID_BDSM_UNKNOWN"})
            configured.push_back(entry(id));
        return showPage([configured] {
            auto* page = new QWidget;
            auto* row = new QHBoxLayout(page);
            row->addWidget(new DrawerData(configured, page));
            row->addStretch(1);
            return page;
        });
    }

    // Route names with the newest last, so a test can expect the earlier list plus one name.
    QStringList stack()
    {
        QStringList names;
        for (const fw::RouteInfo& route : navigator().stack())
            names << route.name;
        return names;
    }

    QTemporaryDir dir;
    InMemorySecureStore credentials;
    std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
    // Declared after the owner because members are initialised in declaration order and this one
    // takes the pointer. The fixture keeps its own pointer, so the log stays readable even once
    // the registration is removed.
    testsupport::Registered<BusinessDashboardDrawerOwner, RecordingOwner> registeredOwner{owner};
    std::shared_ptr<DrawerLauncher> launcher = std::make_shared<DrawerLauncher>();
    QVariantMap savedEnvironment;
    // Read while the fixture is constructed, before SetUp changes the flag, so it holds the
    // earlier value.
    bool wasLarge = AppPlateform::isWebOrDesktopPlateform;
    bool wasDark = AppSettings::isDarkMode().value();
};

TEST_F(DrawerTaps, EachEntryClosesTheDrawerWaitsAndOpensItsScreen)
{
    const struct {
        const char* id;
        QString route; // empty: nothing opens
    } rows[] = {
        {"ID_BDSM_CHANGE_PROFILE", Routes::CHANGE_USER_PROFILE},
        {"ID_BDSM_MANAGE_BUSINESS", Routes::MANAGE_BUSINESS},
        {"ID_BDSM_MY_ORDERS", NavHandlingUtils::routeFor(Routes::MY_ORDERS, Routes::MY_ORDERS_WEB)},
        {"ID_BDSM_ORDERS_HISTORY", NavHandlingUtils::routeFor(Routes::ORDERS_HISTORY_MOB, Routes::BASIC_SALES_REPORT)},
        {"ID_BDSM_CREDIT_BOOK", NavHandlingUtils::routeFor(Routes::CREDIT_BOOK_HOME_S1, Routes::CREDIT_BOOK_LISTING_DESKTOP)},
        {"ID_BDSM_QR_CODE", NavHandlingUtils::routeFor(Routes::MANAGE_TABLES_MOB, Routes::MANAGE_TABLES_WEB)},
        {"ID_BDSM_DELETE_ACCOUNT", Routes::DELETE_USER_ACCOUNT},
        {"ID_BDSM_SETTINGS", Routes::SETTING_SCREEN_OPTIONS},
        {"ID_BDSM_UNKNOWN", QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        QWidget* base = showDrawer();
        ASSERT_NE(base, nullptr);
        // Taken anew for each row after the drawer is shown, so pages opened by earlier rows don't
        // affect the comparison.
        const QStringList before = stack();
        owner->calls.clear();
        click(QStringLiteral("drawerEntry_") + QLatin1String(row.id));
        EXPECT_EQ(owner->calls, QStringList{QStringLiteral("close")});
        EXPECT_EQ(stack(), before) << "acted before the drawer slid away";
        settle(milliseconds(300));
        // For the unknown id the route is empty and the expected stack stays as it was: the tap
        // only closes the drawer.
        QStringList after = before;
        if (!row.route.isEmpty())
            after << row.route;
        EXPECT_EQ(stack(), after);
        EXPECT_EQ(owner->calls, QStringList{QStringLiteral("close")});
    }
}

TEST_F(DrawerTaps, ThemePrivacyPageAndLogoutActAfterTheDrawerClosed)
{
    ASSERT_NE(showDrawer(), nullptr);
    const bool dark = AppSettings::isDarkMode().value();
    // Despite its id, this entry switches between the light and dark theme, so the expected value
    // is the opposite of the one read before the tap.
    click(QStringLiteral("drawerEntry_ID_BDSM_CHANGE_LANGUAGE"));
    settle(milliseconds(300));
    EXPECT_EQ(AppSettings::isDarkMode().value(), !dark);

    click(QStringLiteral("drawerEntry_ID_BDSM_TERM_CONDITIONS"));
    EXPECT_TRUE(launcher->opened.isEmpty());
    settle(milliseconds(300));
    EXPECT_EQ(launcher->opened, QList<QUrl>{QUrl(QStringLiteral("https://morvessa.example/privacy-policy.html"))});

    owner->calls.clear();
    click(QStringLiteral("drawerEntry_ID_BDSM_LOGOUT"));
    EXPECT_EQ(owner->calls, QStringList{QStringLiteral("close")});
    // The click's 16 ms and these 283 ms make 299 ms, when logout must not have run yet. The 2 ms
    // that follow reach 301 ms, when it must have, which pins the wait at about 300 ms.
    settle(milliseconds(300 - 16 - 1)); // click() itself lets 16 ms pass
    EXPECT_EQ(owner->calls, QStringList{QStringLiteral("close")});
    settle(milliseconds(2));
    EXPECT_EQ(owner->calls, (QStringList{QStringLiteral("close"), QStringLiteral("logout")}));
}

// Without the dashboard the drawer cannot close and nobody can sign out; the screens still open.
TEST_F(DrawerTaps, WithoutTheDashboardClosingIsSkippedAndTheActionStillRuns)
{
    // Removed before the drawer is built, so it has no owner to find at any point in this test.
    fw::Registry::instance().remove<BusinessDashboardDrawerOwner>({}, fw::Registry::RemoveMode::Force);
    ASSERT_NE(showDrawer(), nullptr);
    const QStringList before = stack();
    click(QStringLiteral("drawerEntry_ID_BDSM_CHANGE_PROFILE"));
    click(QStringLiteral("drawerEntry_ID_BDSM_LOGOUT"));
    // Both taps are pending here, and 300 ms outlasts the wait of each. Only the profile page may
    // be added to the stack; the logout tap must leave no trace.
    settle(milliseconds(300));
    EXPECT_EQ(stack(), before + QStringList{Routes::CHANGE_USER_PROFILE});
    EXPECT_TRUE(owner->calls.isEmpty());
}

// The width follows the parent widget, not the page around it: 400 gives 280 and, after a resize,
// 500 gives 350. The parent is in no layout, so the sizes set here hold.
TEST_F(DrawerTaps, TakesSeventyPercentOfTheScreenItSlidesOver)
{
    DrawerData* drawer = nullptr;
    QWidget* screen = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        screen = new QWidget(page);
        screen->resize(400, 760);
        drawer = new DrawerData({}, screen);
        return page;
    });
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->width(), 280);
    screen->resize(500, 760);
    settle();
    EXPECT_EQ(drawer->width(), 350);
}

// The drawer casts its shadow in the top-band fill on the screen beside it, fading with the
// distance, and keeps its own width: light #F1F5F9, dark #1E293B.
TEST_F(DrawerTaps, CastsItsShadowInTheTopBandFillBesideItself)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        DrawerData* drawer = nullptr;
        QWidget* screen = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            screen = new QWidget(page);
            screen->resize(400, 600);
            screen->setAutoFillBackground(true);
            QPalette ground = screen->palette();
            // On black, any lightness above zero beside the drawer comes from the shadow, and pure
            // black means it has ended.
            ground.setColor(QPalette::Window, Qt::black);
            screen->setPalette(ground);
            drawer = new DrawerData({}, screen);
            drawer->resize(280, 600);
            return page;
        });
        ASSERT_NE(drawer, nullptr);
        EXPECT_EQ(drawer->width(), 280);
        // Grabbing the parent rather than the drawer is needed because the shadow lies outside the
        // drawer's own rectangle.
        const QImage shot = screen->grab().toImage();
        const int y = 300;
        const QColor fill = dark ? QColor(0x1E293B) : QColor(0xF1F5F9);
        // The drawer covers x from 0 to 279, so 280 is the first pixel beside it. The next sample
        // is half the scaled 16 away, and the last lies 2 pixels past that distance to leave room
        // for rounding.
        const QColor atEdge = shot.pixelColor(280, y);
        const QColor further = shot.pixelColor(280 + qRound(customSizeScaler(8)), y);
        const QColor beyond = shot.pixelColor(280 + qRound(customSizeScaler(16)) + 2, y);
        EXPECT_EQ(beyond, QColor(Qt::black)) << "the shadow ends";
        EXPECT_GT(atEdge.lightness(), further.lightness()) << "it fades away from the edge";
        EXPECT_GT(further.lightness(), 0);
        // Next to the edge it is nearly the fill itself.
        EXPECT_NEAR(atEdge.red(), fill.red(), 24);
        EXPECT_NEAR(atEdge.green(), fill.green(), 24);
        EXPECT_NEAR(atEdge.blue(), fill.blue(), 24);
    }
    // TearDown restores the dark mode setting but not this mode, so the test sets it back to light
    // itself.
    ThemeState::instance().setMode(ThemeMode::Light);
}

} // namespace drawer_data_test
