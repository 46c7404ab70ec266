// The program's own wiring: what the core rules read of the session comes from the box once it is
// open, and nothing before.
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "app/core/secure/secure_store.h"
#include "app/core/navigation/business_day_routing.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/services/no_internet_manager.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/shell/service_wiring.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/app_config/app_config_local_cache.h"
#include "framework/registry.h"
#include "framework/translations.h"
#include "l10n/app_translation.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Wires the program's services over fresh translations for each test, but leaves the box closed: a
// test opens it when it wants to compare the reads before and after.
class ServiceWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Cleared before installing, so the labels compared in the tests come from this
        // installation and not from tables an earlier test left.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        wireAppServices();
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the box is let go while its temporary
        // folder still exists.
        HiveServiceProbe::reset();
        fw::Translations::instance().clear();
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
};

TEST_F(ServiceWiringTest, SessionReadsComeFromTheOpenBox)
{
    // Before the box is open: no business, nobody signed in, the restaurant label.
    HiveServiceProbe::reset();
    EXPECT_EQ(session_view::defaultBusiness(), nullptr);
    EXPECT_EQ(session_view::signedInUser(), nullptr);
    EXPECT_EQ(session_view::defaultProfileState(), QString());
    EXPECT_EQ(l10n::inStoreOrderTypeLabel(), fw::tr(QStringLiteral("totalDineIn")));
    // The configuration differs from the business and the user: a reader gets an object even while
    // the box is closed.
    ASSERT_NE(session_view::appConfig(), nullptr);

    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    EXPECT_EQ(session_view::defaultBusiness(), nullptr); // an empty box stores none
    User user = User::empty();
    user.id = QStringLiteral("u1");
    user.role = QStringLiteral("ADMIN");
    Session::storeLoggedInUser(user);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    // The spaces around the id are deliberate. The read below expects "b1", so the id is trimmed
    // somewhere between storing and reading.
    business.id = QStringLiteral(" b1 ");
    // The business type decides the in-store label: with no business it was the dine-in text, and
    // a retailer gets the in-store one.
    business.businessType = QStringLiteral("RETAILER");
    business.addressInfo.countryCode = QStringLiteral("GB");
    SharedPrefQuery::setBusinessAsDefault(business);

    EXPECT_EQ(session_view::defaultBusinessId(), QStringLiteral("b1"));
    // The read returns a pointer that is null while nobody is signed in, so it is asserted before
    // its id is read.
    const User* signedIn = session_view::signedInUser();
    ASSERT_NE(signedIn, nullptr);
    EXPECT_EQ(signedIn->id, QStringLiteral("u1"));
    EXPECT_EQ(session_view::defaultProfileState(), QStringLiteral("business"));
    EXPECT_EQ(l10n::inStoreOrderTypeLabel(), fw::tr(QStringLiteral("textInStoreOnly")));
    EXPECT_EQ(BusinessDateTime::offsetHoursForBusiness(), 0);
    // Addresses are compared, not contents: the session view must hand out the store's own current
    // object and not a copy that could go stale.
    EXPECT_EQ(session_view::appConfig(), &AppConfigStore::current());
}

TEST_F(ServiceWiringTest, TheRestCoreReadsTheSessionThroughTheWiredServices)
{
    // The token service is one object for the whole process, so it is emptied first and again at
    // the end of the test.
    V1AuthTokenService::instance().resetForTests();
    ASSERT_TRUE(testsupport::await(
        V1AuthTokenService::instance().setTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1"), QString(), QString())));
    const auto tokens = session_ports::tokens();
    EXPECT_EQ(tokens->accessToken(), QStringLiteral("access-1"));
    EXPECT_EQ(tokens->refreshToken(), QStringLiteral("refresh-1"));
    EXPECT_EQ(tokens->sessionEpoch(), V1AuthTokenService::instance().sessionEpoch());
    // Two empty epochs would also be equal, so the comparison above means something only together
    // with this check.
    EXPECT_FALSE(tokens->sessionEpoch().isEmpty());
    // Cleared through the port and then read from the service itself, which shows that the port
    // acts on the real tokens and keeps no copy of its own.
    ASSERT_TRUE(testsupport::await(tokens->clear()));
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());

    // Two functions share this name: the global one returns the observable flag, which the test
    // sets, and the one in `session_ports` reads it for the REST code. Both values are tried so
    // that a constant answer can't pass.
    isConnectionAvailable().set(false);
    EXPECT_FALSE(session_ports::isConnectionAvailable());
    isConnectionAvailable().set(true);
    EXPECT_TRUE(session_ports::isConnectionAvailable());

    // The configuration cache lives in the box: nothing before it is open, kept once it is.
    HiveServiceProbe::reset();
    AppConfig config;
    config.configRevision = 7;
    // Saving with no box open still reports success, so a caller can't tell from the result that
    // nothing was kept. The load that follows shows it.
    ASSERT_TRUE(testsupport::await(AppConfigLocalCache::save(config)));
    EXPECT_FALSE(AppConfigLocalCache::load().has_value());
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    ASSERT_TRUE(testsupport::await(AppConfigLocalCache::save(config)));
    const auto cached = AppConfigLocalCache::load();
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->configRevision, 7);
    V1AuthTokenService::instance().resetForTests();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The permanent registrations of the start

namespace {

// Records each request for a service of a later part, with what was registered at that moment.
class RecordingLaterServices final : public LaterServiceRegistrar {
public:
    // The flags are taken at the moment of the request, because a look at the registry after the
    // step would no longer show what came first.
    struct Call {
        LaterService service;
        bool coreServicesPresent; // connectivity, no-internet manager and banner
        bool optionControllersPresent;
    };
    std::vector<Call> calls;

    // Only records and registers nothing, so the services stay absent and each later step that
    // wants them has to ask again. The tests rely on this when they count requests.
    void registerIfAbsent(LaterService service) override
    {
        auto& registry = fw::Registry::instance();
        calls.push_back({service,
                         registry.isRegistered<ConnectivityService>() && registry.isRegistered<NoInternetManager>()
                             && registry.isRegistered<ConnectivityBannerController>(),
                         registry.isRegistered<CustomBaseController>()});
    }
    // Reduces the record to the order of the requests, so a test can compare it with one expected
    // list.
    std::vector<LaterService> services() const
    {
        std::vector<LaterService> out;
        for (const Call& call : calls)
            out.push_back(call.service);
        return out;
    }
};

// Counts how often the controller is started and then runs the real start, so the rest of the
// program meets a working banner controller.
class CountingBannerController final : public ConnectivityBannerController {
public:
    int starts = 0;

protected:
    void onInit() override
    {
        ++starts;
        ConnectivityBannerController::onInit();
    }
};

// Sets the platform flags and the desktop switch for a scope.
struct PlatformFlags {
    // These initialisers run before the constructor's body, so they catch the old values before
    // the body overwrites the globals.
    bool savedLarge = AppPlateform::isWebOrDesktopPlateform;
    bool savedDesktop = AppPlateform::isDesktopPlateform;
    bool savedForce = AppSettings::forceDesktopWebLikeUi;
    PlatformFlags(bool large, bool desktop, bool forceDesktopWebLike)
    {
        AppPlateform::isWebOrDesktopPlateform = large;
        AppPlateform::isDesktopPlateform = desktop;
        AppSettings::forceDesktopWebLikeUi = forceDesktopWebLike;
    }
    // Restoring in the destructor also covers a failed ASSERT, which leaves the test early.
    ~PlatformFlags()
    {
        AppPlateform::isWebOrDesktopPlateform = savedLarge;
        AppPlateform::isDesktopPlateform = savedDesktop;
        AppSettings::forceDesktopWebLikeUi = savedForce;
    }
};

} // namespace

TEST(StartupRegistrations, ComeInOrderOnlyWhenAbsentAndKeepTheFirstInstances)
{
    QTemporaryDir dir;
    PlatformFlags desktop(true, true, true);
    testsupport::Registered<LaterServiceRegistrar, RecordingLaterServices> later;
    auto banner = std::make_shared<CountingBannerController>();
    fw::Registry::PutOptions permanent;
    permanent.permanent = true;
    // Registered ahead of the start-up step, which must then find it present and leave it alone.
    // Had the step replaced it, the count and the identity checks at the end would fail.
    fw::Registry::instance().put<ConnectivityBannerController>(banner, permanent);
    // Registering a controller starts it at once, so the count is already 1 here and has to stay
    // there.
    ASSERT_EQ(banner->starts, 1);

    // The entry's step: the connection services first, then the later parts' services.
    registerStartupServices(dir.path());
    using S = LaterService;
    // The whole list is compared, so the order counts and an additional request would fail as
    // well.
    EXPECT_EQ(later->services(), (std::vector<S>{S::OfflineRuntime, S::DesktopUpdate}));
    for (const auto& call : later->calls)
        EXPECT_TRUE(call.coreServicesPresent);
    // The gate is built by the start itself, one instance behind every reader's interface.
    const auto gate = fw::Registry::instance().find<BusinessDayGateService>();
    ASSERT_TRUE(gate);
    // The gate is one object with several base interfaces, and each base may sit at its own
    // address inside it. Casting the gate to the same interface first makes the comparison one of
    // identity.
    EXPECT_EQ(fw::Registry::instance().find<remote::BusinessDayGate>().get(), static_cast<remote::BusinessDayGate*>(gate.get()));
    EXPECT_EQ(fw::Registry::instance().find<LowStockDayGate>().get(), static_cast<LowStockDayGate*>(gate.get()));
    EXPECT_EQ(fw::Registry::instance().find<BusinessDayBootstrap>().get(), static_cast<BusinessDayBootstrap*>(gate.get()));
    EXPECT_TRUE(fw::Registry::instance().isRegistered<BusinessDayRouteGate>());
    const auto connectivity = fw::Registry::instance().find<ConnectivityService>();
    const auto manager = fw::Registry::instance().find<NoInternetManager>();
    ASSERT_TRUE(connectivity && manager);
    // These two belong to later steps. Checking that they are absent now gives meaning to finding
    // them after those steps.
    EXPECT_FALSE(fw::Registry::instance().isRegistered<LowStockAlertService>());
    EXPECT_FALSE(fw::Registry::instance().isRegistered<CustomBaseController>());

    // The root window's initial bindings: the menu controller (large-screen mode, once the box is
    // open: not yet here), the gate, the low-stock service.
    later->calls.clear();
    // The record was emptied just before, so the next check sees the requests of this step alone,
    // and there must be none.
    registerInitialBindings();
    EXPECT_TRUE(later->services().empty());
    EXPECT_EQ(fw::Registry::instance().find<BusinessDayGateService>(), gate);
    // The platform flags do ask for large-screen mode here, so the closed box is what holds the
    // menu controller back.
    EXPECT_FALSE(fw::Registry::instance().isRegistered<PrimaryAndSecondaryMenuWidgetForWebController>());
    EXPECT_TRUE(fw::Registry::instance().isRegistered<LowStockAlertService>());

    // The post-run core controllers: the option-data holder first, then the start's services again.
    later->calls.clear();
    ensureCoreControllersRegistered(dir.path());
    // Both are asked for again because the recorder never registered them. For the connection
    // services, which are present by now, the repeated step changes nothing.
    EXPECT_EQ(later->services(), (std::vector<S>{S::OfflineRuntime, S::DesktopUpdate}));
    for (const auto& call : later->calls)
        EXPECT_TRUE(call.optionControllersPresent);
    const auto holder = fw::Registry::instance().find<CustomBaseController>();
    ASSERT_TRUE(holder);

    // Running every step again keeps each first instance and starts nothing twice.
    registerStartupServices(dir.path());
    registerInitialBindings();
    ensureCoreControllersRegistered(dir.path());
    // Shared pointers compare by address, so equality means the very same instance and not an
    // equal replacement.
    EXPECT_EQ(fw::Registry::instance().find<ConnectivityService>(), connectivity);
    EXPECT_EQ(fw::Registry::instance().find<NoInternetManager>(), manager);
    EXPECT_EQ(fw::Registry::instance().find<ConnectivityBannerController>(), banner);
    EXPECT_EQ(fw::Registry::instance().find<CustomBaseController>(), holder);
    // Still 1 after every step has run twice: a second start of the banner controller would have
    // raised it.
    EXPECT_EQ(banner->starts, 1);
}

// A program started again in the same process (as the journeys do) opens a new database; a
// catalogue store an earlier start made may still be held by a sync under way, and its writes
// then go to the database open now, never through the one closed since.
TEST(StartupRegistrations, TheCatalogueStoreWritesToTheDatabaseOpenNowNotToOneClosedSince)
{
    QTemporaryDir first;
    QTemporaryDir second;
    PlatformFlags desktop(true, true, true);
    // The offline database is process-wide, so one that another test left open is dropped before
    // this test opens its own.
    OfflineDbProbe::reset();
    ASSERT_TRUE(OfflineDb::init(first.path()));
    registerStartupServices(first.path());
    // This shared pointer plays the part of the sync under way: it keeps the store alive after the
    // registry is cleared.
    const std::shared_ptr<PosCatalogStore> store = fw::Registry::instance().find<PosCatalogStore>();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setWatermarkFor(QStringLiteral("biz-1"), QStringLiteral("2026-12-31T10:00:00Z")));
    // Read back through a new disk object on the open database, not through the store, so a value
    // the store merely remembers can't satisfy the check.
    EXPECT_EQ(PosCatalogDbDisk(OfflineDb::resolve()).watermark(QStringLiteral("biz-1")), QStringLiteral("2026-12-31T10:00:00Z"));

    // The first program ends; the store lives on in its sync; the next program opens its own file.
    fw::Registry::instance().clear();
    // The registry is emptied first and the database closed next, so the store held by the test is
    // left without the database it first wrote to.
    OfflineDbProbe::reset();
    ASSERT_TRUE(OfflineDb::init(second.path()));
    // Same business but a later time, so the value read next can't be the one written to the first
    // database.
    ASSERT_TRUE(store->setWatermarkFor(QStringLiteral("biz-1"), QStringLiteral("2027-01-02T08:00:00Z")));
    EXPECT_EQ(PosCatalogDbDisk(OfflineDb::resolve()).watermark(QStringLiteral("biz-1")), QStringLiteral("2027-01-02T08:00:00Z"));
    // Reading through the store must reach the new database as well; an answer from the first one
    // would be the 2026 time.
    EXPECT_EQ(store->watermarkFor(QStringLiteral("biz-1")), QStringLiteral("2027-01-02T08:00:00Z"));
    fw::Registry::instance().clear();
    OfflineDbProbe::reset();
}

TEST(StartupRegistrations, TheMenuControllerIsBuiltOnlyInLargeScreenModeWithItsHeaderAdapter)
{
    QTemporaryDir dir;
    InMemorySecureStore secure;
    // The box is open for all the rows, which leaves the three flags as the only thing that
    // decides.
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    // The controller is built when the large-screen flag is set, or when the desktop flag and the
    // web-like switch are set together. The third row has the desktop flag without the switch and
    // the fourth the switch without the desktop flag, so neither is enough alone.
    const struct {
        const char* name;
        bool largeScreenFlag, desktopFlag, forceDesktopWebLikeUi;
        bool asked;
    } rows[] = {
        {"large-screen build", true, false, false, true},
        {"desktop with the web-like switch on", false, true, true, true},
        {"desktop with the web-like switch off", false, true, false, false},
        {"neither (a phone)", false, false, true, false},
    };
    for (const auto& row : rows) {
        // Registration happens only when a service is absent, so a controller left from the
        // previous row would make a row that expects none fail.
        fw::Registry::instance().clear();
        // Lives for one pass of the loop, so the flags return to their saved values before the
        // next row sets its own.
        PlatformFlags flags(row.largeScreenFlag, row.desktopFlag, row.forceDesktopWebLikeUi);
        testsupport::Registered<LaterServiceRegistrar, RecordingLaterServices> later;
        registerInitialBindings();
        const auto sidebar = fw::Registry::instance().find<PrimaryAndSecondaryMenuWidgetForWebController>();
        EXPECT_EQ(bool(sidebar), row.asked) << row.name;
        EXPECT_EQ(fw::Registry::instance().isRegistered<SidebarMenus>(), row.asked) << row.name;
        const auto adapter = fw::Registry::instance().find<TopBarMenuController>();
        EXPECT_EQ(bool(adapter), row.asked) << row.name;
        // In the rows that expect no controller both pointers are null, and the checks inside
        // would dereference them.
        if (sidebar && adapter) { // the header reads and drives the one controller
            // Comparing addresses proves that the adapter passes on the controller's own
            // observables; a copy would hold equal values now and miss later changes.
            EXPECT_EQ(&adapter->topMenus(), &sidebar->topMenus) << row.name;
            EXPECT_EQ(&adapter->selectedMenuId(), &sidebar->selectedChildItem) << row.name;
            // The state is read before the toggle, so the check holds whether the sidebar starts
            // open or closed.
            const bool open = sidebar->sidebarOpen();
            adapter->toggleSidebar();
            EXPECT_NE(sidebar->sidebarOpen(), open) << row.name;
        }
        EXPECT_EQ(largeScreenMode(), row.asked) << row.name;
        // The low-stock service doesn't depend on the screen mode, so it is expected in the rows
        // without a menu controller too.
        EXPECT_TRUE(fw::Registry::instance().isRegistered<LowStockAlertService>()) << row.name;
    }
    // The registered services go before the box is closed, so none of them is left in the registry
    // with its storage gone.
    fw::Registry::instance().clear();
    HiveServiceProbe::reset();
}
