// The landing after sign-in over the real box, session cache and navigator, with the REST layer
// on a fake back end; the inactive-business block; the platform-team guard of mobile builds; and
// the sign-in screen as the session's default sign-out destination.
#include "app/core/navigation/app_landing.h"
#include "support/test_box.h"
#include "app/core/constants/app_enums.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/platform_team_mobile_login_guard.h"
#include "app/core/services/business_inactive_handler.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_utils.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/core/session/dashboard_business_session_sync.h"
#include "app/shell/service_wiring.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/screenshot.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <boost/json/serialize.hpp>

namespace {

Business landingBusiness(const QString& id, const QString& status = QStringLiteral("01"), int daysAgo = 0)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = id;
    b.name = QStringLiteral("Business ") + id;
    b.status = status;
    // A larger count means an older business. Tests that rely on newest-first sorting give their
    // businesses different day counts, because two made with the same count differ by no more than
    // the time between the calls.
    b.createdDate = QDateTime::currentDateTime().addDays(-daysAgo);
    return b;
}

// Keeps the order of the list, so a comparison checks the sorting along with the members.
QStringList idsOf(const std::vector<Business>& list)
{
    QStringList out;
    for (const Business& b : list)
        out << b.id;
    return out;
}

// The real box, session cache, the program's own service wiring and a root navigator with a plain
// page for every landing route; the program starts on "/start".
class LandingTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // These flags are process-wide statics. They are saved before the first change and put
        // back in TearDown, so a mobile test does not affect the ones after it.
        flags[0] = AppPlateform::isWebOrDesktopPlateform;
        flags[1] = AppPlateform::isDesktopPlateform;
        flags[2] = AppPlateform::isMobilePlateform;
        setPlatform(true);
        // The signed-in user is read back from this box, so it has to be open before a test signs
        // anyone in.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        // Drops what an earlier test left in the session before a new one is installed.
        Session::resetForTests();
        Session::install();
        wireAppServices();
        fw::Translations::instance().clear();
        l10n::installTranslations();
        // The pages are plain labels with the route's name. The tests look at where the navigator
        // ended up, so the real screens are not needed.
        for (const char* path : {"/start", "/restaurants", "/app/restaurants/listing", "/dashboard", "/app/dashboard/admin",
                                 "/admin/dashboard", "/signin", "/app/login/options", "/business-inactive-block"})
            nav.routes().add({.path = QString::fromLatin1(path),
                              .title = QString::fromLatin1(path),
                              .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); }});
        // The code under test is mostly called without a widget and finds the navigator through
        // this root, so it must be set before anything navigates.
        fw::Navigator::setRoot(&nav);
        // A case that expects the user to stay compares with this route.
        nav.toNamed(QStringLiteral("/start"));
    }
    void TearDown() override
    {
        // Ends the navigations still waiting for their routes while this test's state lives.
        nav.offAllNamed(QStringLiteral("/start"));
        // Lets the navigations that were just ended run to their end while the navigator can still
        // be reached.
        QCoreApplication::processEvents();
        // The navigator is a member of the fixture and dies with it, so the process-wide pointer
        // to it has to be cleared first.
        fw::Navigator::setRoot(nullptr);
        // Both hooks are process-wide; empty functions release whatever was installed for this
        // test.
        V1AuthSessionExpiredHandler::setSignOut({});
        V1AuthSessionExpiredHandler::setMarkSignedOut({});
        HiveServiceProbe::reset();
        AppPlateform::isWebOrDesktopPlateform = flags[0];
        AppPlateform::isDesktopPlateform = flags[1];
        AppPlateform::isMobilePlateform = flags[2];
        RemoteFixture::TearDown();
    }

    // Sets the three flags together, so a test cannot end up on a platform that is desktop and
    // mobile at once.
    static void setPlatform(bool desktop)
    {
        AppPlateform::isWebOrDesktopPlateform = desktop;
        AppPlateform::isDesktopPlateform = desktop;
        AppPlateform::isMobilePlateform = !desktop;
    }

    static void signIn(const QString& id, const QString& role, const QString& profileType = {},
                       const QString& profileBusinessId = {})
    {
        // Writes the user straight into the session without a request. The profile type and
        // business id are those saved in the user record; the stored default profile is separate
        // and is set through SharedPrefQuery.
        User u = User::empty();
        u.id = id;
        u.role = role;
        u.defaultProfileType = profileType;
        u.defaultBusinessId = profileBusinessId;
        Session::storeLoggedInUser(u);
    }

    void serve(const Business& b)
    {
        // The reply is made from the model's own map and wrapped in "data", so id, status and date
        // come back as the test set them.
        backend.on("GET", "/api/v1/businesses/" + b.id.toStdString(),
                   testsupport::ScriptedReply::json(200, "{\"data\":" + boost::json::serialize(b.toMap()) + "}"));
    }
    void refuse(const QString& id)
    {
        // Answers with a 404 and an error body, which the lookup must treat as "no business" and
        // not as an empty one.
        backend.on("GET", "/api/v1/businesses/" + id.toStdString(),
                   testsupport::ScriptedReply::json(404, R"({"error":{"code":"NOT_FOUND","message":"no such business"}})"));
    }

    // The business the block screen was opened for.
    QString blockedBusinessId() const
    {
        // Without a business among the route's arguments the result is an empty id, so the
        // comparison fails with a readable message and nothing is dereferenced.
        const auto b = fw::argValue<Business>(nav.arguments(), QStringLiteral("business"));
        return b ? b->id : QString();
    }
    bool flags[3] = {};
    fw::Registry registry;
    // Takes the address of the registry, so it is declared after it: members are destroyed in
    // reverse order, and the registry outlives the navigator.
    fw::Navigator nav{&registry};
};

// ---- moveToDashboard ------------------------------------------------------------------------------

struct BizRow {
    const char* id;
    // "01" is active, "02" and "inactive" are inactive, and "03" is neither, which sends the
    // landing to its fallback.
    const char* status;
    int daysAgo;
};

// One landing from start to finish: the user and the stored profile, the list handed over by
// sign-in, the replies of the back end, and then the route and the profile state expected
// afterwards.
struct LandingCase {
    const char* name;
    const char* userId;
    const char* role;
    const char* savedProfileType; // the user record's saved profile
    const char* savedBusinessId;
    const char* defaultBusiness; // empty: the profile state is "user"; else this business is default
    // No value means that the caller passes no list; an empty vector means that sign-in returned a
    // list without businesses. Both are used, since without a list the landing may have to fetch
    // the businesses itself.
    std::optional<std::vector<BizRow>> fromLoginList;
    bool fromLogin;
    std::vector<BizRow> served;       // businesses the back end returns by id
    std::vector<const char*> refused; // ids whose lookup fails
    const char* route;                // where the user lands ("/start": stays)
    const char* defaultState;         // expected profile state afterwards; null: not checked
    // On the block screen this is also the business the screen must have been opened for.
    const char* defaultBusinessId;
};

class MoveToDashboardTest : public LandingTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(MoveToDashboardTest, LandsOnTheRightHome)
{
    const LandingCase& c = GetParam();
    // The saved profile and the stored default are set independently, so they may disagree: a
    // cashier whose record names b1 but whose stored state is "user" lands on the storefront.
    signIn(QString::fromLatin1(c.userId), QString::fromLatin1(c.role), QString::fromLatin1(c.savedProfileType),
           QString::fromLatin1(c.savedBusinessId));
    // Looks at the first character, so an empty string selects the user profile. The default
    // business is stored as active and created today, whatever status the back end serves for the
    // same id.
    if (*c.defaultBusiness)
        SharedPrefQuery::setBusinessAsDefault(landingBusiness(QString::fromLatin1(c.defaultBusiness)));
    else
        SharedPrefQuery::setUserAsDefault();
    for (const BizRow& s : c.served)
        serve(landingBusiness(QString::fromLatin1(s.id), QString::fromLatin1(s.status), s.daysAgo));
    for (const char* id : c.refused)
        refuse(QString::fromLatin1(id));
    std::optional<std::vector<Business>> fromLogin;
    if (c.fromLoginList) {
        fromLogin.emplace();
        // In the sign-in case b1 is two days old and b2 one, so sorting puts b2 first; b1 still
        // opens, because the saved profile names it and it is active.
        for (const BizRow& s : *c.fromLoginList)
            fromLogin->push_back(landingBusiness(QString::fromLatin1(s.id), QString::fromLatin1(s.status), s.daysAgo));
    }

    // The assertion checks that the task finished. Where it led is read from the navigator, as the
    // landing returns nothing else to compare.
    ASSERT_TRUE(testsupport::await(AppLanding::moveToDashboard(nullptr, fromLogin, c.fromLogin)));

    EXPECT_EQ(nav.currentRoute(), QString::fromLatin1(c.route));
    EXPECT_EQ(nav.stack().size(), 1u) << "the landing replaces the whole stack (or leaves it)";
    // Cases with a null state check the route alone.
    if (c.defaultState) {
        EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), QString::fromLatin1(c.defaultState));
        EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QString::fromLatin1(c.defaultBusinessId));
    }
    // Here the argument is checked too, because the route does not tell which business was
    // blocked.
    if (nav.currentRoute() == BusinessInactiveHandler::kBlockRoute) {
        EXPECT_EQ(blockedBusinessId(), QString::fromLatin1(c.defaultBusinessId));
    }
}

// The names in the table become test names through the function at its end, so they have to be
// unique and made of letters, digits or underscores. The first rows cover sessions without a home
// business, the later ones the search for one: the list from sign-in, then the saved business by
// id, then the storefront. A super admin without a sign-in list depends on the back end's list
// instead, and with no reply scripted for it the landing ends on the storefront with the state set
// to "user".
INSTANTIATE_TEST_SUITE_P(
    AppUtils, MoveToDashboardTest,
    ::testing::Values(
        LandingCase{"EmptySessionGoesToTheStorefront", "", "", "", "", "", {}, false, {}, {}, "/restaurants", nullptr, ""},
        LandingCase{"CustomerWithUserState", "u1", "CUSTOMER", "user", "", "", {}, false, {}, {}, "/restaurants", "user", ""},
        LandingCase{"CustomerRightAfterSignIn",
                    "u1",
                    "CUSTOMER",
                    "user",
                    "",
                    "",
                    std::vector<BizRow>{},
                    true,
                    {},
                    {},
                    "/restaurants",
                    "user",
                    ""},
        LandingCase{"CustomerWithBusinessDefaultTakesTheBusinessPath",
                    "u1",
                    "CUSTOMER",
                    "business",
                    "b1",
                    "b1",
                    {},
                    false,
                    {{"b1", "01", 0}},
                    {},
                    "/dashboard",
                    "business",
                    "b1"},
        LandingCase{"StaffWithUserStateGoesToTheStorefront",
                    "u1",
                    "CASHIER",
                    "business",
                    "b1",
                    "",
                    {},
                    false,
                    {},
                    {},
                    "/restaurants",
                    "user",
                    ""},
        LandingCase{"PlatformTeamWithUserStateOpensTheConsole",
                    "u1",
                    "SYSTEM_ADMIN",
                    "",
                    "",
                    "",
                    {},
                    false,
                    {},
                    {},
                    "/admin/dashboard",
                    "user",
                    ""},
        LandingCase{"PlatformTeamWithBusinessStateOpensTheBusinessDashboard",
                    "u1",
                    " sa_support ",
                    "business",
                    "b1",
                    "b1",
                    {},
                    false,
                    {},
                    {},
                    "/dashboard",
                    "business",
                    "b1"},
        LandingCase{"EmptyRoleWithIdStays",
                    "u1",
                    "",
                    "business",
                    "b1",
                    "b1",
                    {},
                    false,
                    {{"b1", "01", 0}},
                    {},
                    "/start",
                    "business",
                    "b1"},
        LandingCase{"NoHomeBusinessStays", "u1", "CASHIER", "business", "", "b1", {}, false, {}, {}, "/start", nullptr, ""},
        LandingCase{"SignInOpensTheSavedActiveBusiness",
                    "u1",
                    "CASHIER",
                    "business",
                    "b1",
                    "",
                    std::vector<BizRow>{{"b1", "01", 2}, {"b2", "01", 1}},
                    true,
                    {},
                    {},
                    "/dashboard",
                    "business",
                    "b1"},
        // Sorted newest first, b2 is the first inactive business: it is blocked and
        // becomes the default business.
        LandingCase{"AllBusinessesInactiveBlocksTheFirst",
                    "u1",
                    "MANAGER",
                    "business",
                    "b1",
                    "",
                    std::vector<BizRow>{{"b1", "02", 3}, {"b2", "inactive", 1}},
                    true,
                    {},
                    {},
                    "/business-inactive-block",
                    "business",
                    "b2"},
        LandingCase{"FailedBusinessLookupGoesToTheStorefront",
                    "u1",
                    "CASHIER",
                    "business",
                    "b9",
                    "b9",
                    {},
                    false,
                    {},
                    {"b9"},
                    "/restaurants",
                    nullptr,
                    ""},
        // The back end's list cannot be fetched: nothing to open.
        LandingCase{"SuperAdminWhoseFetchFailsGoesToTheStorefront",
                    "u1",
                    "SUPER_ADMIN",
                    "business",
                    "b1",
                    "b1",
                    {},
                    false,
                    {},
                    {},
                    "/restaurants",
                    "user",
                    ""},
        // No business is active or inactive: the saved default is looked up by id.
        LandingCase{"UnknownStatusesFallBackToTheSavedBusiness",
                    "u1",
                    "CASHIER",
                    "business",
                    "b1",
                    "b1",
                    std::vector<BizRow>{{"b3", "03", 0}},
                    false,
                    {{"b1", "01", 0}},
                    {},
                    "/dashboard",
                    "business",
                    "b1"},
        LandingCase{"UnknownStatusesAndNoSavedBusinessGoToTheStorefront",
                    "u1",
                    "CASHIER",
                    "business",
                    "b1",
                    "b1",
                    std::vector<BizRow>{{"b3", "03", 0}},
                    false,
                    {},
                    {"b1"},
                    "/restaurants",
                    "user",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandingTest, SuperAdminWithoutSignInListTakesTheBackEndsBusinesses)
{
    // The record and the stored default both name b2, the second entry of the list, so opening the
    // first entry would fail the test.
    signIn(QStringLiteral("u1"), QStringLiteral("SUPER_ADMIN"), QStringLiteral("business"), QStringLiteral("b2"));
    SharedPrefQuery::setBusinessAsDefault(landingBusiness(QStringLiteral("b2")));
    const std::string list = "[" + boost::json::serialize(landingBusiness(QStringLiteral("b1"), "01", 2).toMap()) + ","
        + boost::json::serialize(landingBusiness(QStringLiteral("b2"), "01", 1).toMap()) + "]";
    backend.on("GET", "/api/v1/users/my-businesses", testsupport::ScriptedReply::json(200, "{\"data\":" + list + "}"));

    ASSERT_TRUE(testsupport::await(AppLanding::moveToDashboard()));

    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/dashboard"));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b2"));
    // The list keeps the back end's order, b1 before b2, although b2 is a day newer. Newest first
    // is the rule for the list from sign-in.
    EXPECT_EQ(idsOf(BusinessContext::storedBusinessesOfUser()), (QStringList{"b1", "b2"}));
}

TEST_F(LandingTest, StaffWithoutSignInListStoresTheLookedUpBusiness)
{
    signIn(QStringLiteral("u1"), QStringLiteral("CASHIER"), QStringLiteral("business"), QStringLiteral("b1"));
    SharedPrefQuery::setBusinessAsDefault(landingBusiness(QStringLiteral("b1")));
    // A leftover list, put there to show that the looked-up business replaces it and is not added
    // to it.
    BusinessContext::instance().setAllBusinessesAgainstUser({landingBusiness(QStringLiteral("old"))});
    serve(landingBusiness(QStringLiteral("b1")));

    ASSERT_TRUE(testsupport::await(AppLanding::moveToDashboard()));

    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/dashboard"));
    EXPECT_EQ(idsOf(BusinessContext::storedBusinessesOfUser()), QStringList{"b1"});
    const auto lookups = backend.requestsTo("GET", "/api/v1/businesses/b1");
    // One read has to serve both the opening of the dashboard and the stored list.
    ASSERT_EQ(lookups.size(), 1u);
}

TEST_F(LandingTest, SignInBusinessesAreCachedNewestFirst)
{
    // Handed over as 3, 1 and 2 days old, so neither the given order nor its reverse passes for
    // newest first.
    AppLanding::cacheBusinessesFromLogin({landingBusiness(QStringLiteral("b3days"), "01", 3),
                                          landingBusiness(QStringLiteral("b1day"), "01", 1),
                                          landingBusiness(QStringLiteral("b2days"), "01", 2)});
    const QStringList expected{"b1day", "b2days", "b3days"};
    EXPECT_EQ(idsOf(BusinessContext::storedBusinessesOfUser()), expected);
    // The list in the box and the list in memory are separate copies, and both must be sorted.
    EXPECT_EQ(idsOf(BusinessContext::instance().businessesAgainstUser.value()), expected);
}

// ---- the inactive-business block ----------------------------------------------------------------

TEST_F(LandingTest, InactiveBusinessIsBlockedExceptForTheSystemAdministrator)
{
    const Business inactive = landingBusiness(QStringLiteral("b1"), QStringLiteral("02"));
    // These two users are passed to the calls and not signed in, so the result depends on the
    // argument alone.
    User admin = User::empty();
    admin.role = QStringLiteral("SYSTEM_ADMIN");
    User cashier = User::empty();
    cashier.role = QStringLiteral("CASHIER");

    // The result says whether the block applied. A system administrator gets false and the
    // dashboard, even though the business is inactive.
    auto opened = testsupport::await(AppLanding::_openBusinessDashboardOrInactiveBlock(nullptr, inactive, admin));
    ASSERT_TRUE(opened);
    EXPECT_FALSE(*opened);
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/dashboard"));

    // The signed-in user when none is given.
    signIn(QStringLiteral("u1"), QStringLiteral("CASHIER"));
    // This variant takes no user and falls back on the signed-in cashier, for whom the same
    // business is blocked.
    auto blocked = testsupport::await(AppLanding::openBusinessDashboardOrInactiveBlock(nullptr, inactive));
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(*blocked);
    EXPECT_EQ(nav.currentRoute(), BusinessInactiveHandler::kBlockRoute);
    EXPECT_EQ(blockedBusinessId(), QStringLiteral("b1"));

    // Without a view context the block is decided but not shown.
    nav.offAllNamed(QStringLiteral("/start"));
    fw::Navigator::setRoot(nullptr);
    auto unseen = testsupport::await(AppLanding::_openBusinessDashboardOrInactiveBlock(nullptr, inactive, cashier));
    ASSERT_TRUE(unseen);
    // The decision does not depend on the screen: the caller still learns that access is blocked.
    EXPECT_TRUE(*unseen);
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/start"));

    EXPECT_FALSE(BusinessInactiveHandler::shouldBlockBusinessDashboardAccess(landingBusiness(QStringLiteral("b2")), cashier));
    // A status text that is not known as inactive does not block. "Disabled" passes, while "02" is
    // stopped.
    EXPECT_FALSE(BusinessInactiveHandler::shouldBlockBusinessDashboardAccess(
        landingBusiness(QStringLiteral("b2"), QStringLiteral("Disabled")), cashier));
}

TEST_F(LandingTest, BlockRefreshesTheCachedCopiesOfTheBusiness)
{
    signIn(QStringLiteral("u1"), QStringLiteral("CASHIER"));
    // The default business and the list both hold b1 as active, so there are two outdated copies
    // for the block to bring up to date.
    SharedPrefQuery::setBusinessAsDefault(landingBusiness(QStringLiteral("b1")));
    BusinessContext::instance().setAllBusinessesAgainstUser(
        {landingBusiness(QStringLiteral("b1")), landingBusiness(QStringLiteral("b2"))});
    // The newer record of the same id, with a changed status and a reason that the cached copies
    // lack.
    Business now = landingBusiness(QStringLiteral("b1"), QStringLiteral("02"));
    now.inactiveReason = QStringLiteral("Unpaid invoice");

    auto shown = testsupport::await(BusinessInactiveHandler::tryShowLoginInactiveBlock(now));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(*shown);
    EXPECT_EQ(BusinessContext::getDefaultBusiness().status, QStringLiteral("02"));
    const auto stored = BusinessContext::storedBusinessesOfUser();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].inactiveReason, QStringLiteral("Unpaid invoice"));
    // The other business in the list keeps its status, so the update goes by id and not over the
    // whole list.
    EXPECT_EQ(stored[1].status, QStringLiteral("01"));
}

// ---- login status and the sign-out destination --------------------------------------------------

TEST_F(LandingTest, LoginStatusNeedsAStoredUserWithIdAndRole)
{
    // The row without a stored user has to come first, because a sign-in stays in the session and
    // no later row takes it out.
    struct Row {
        const char* id;
        const char* role;
        bool stored;
        bool expected;
    } rows[] = {{"", "", false, false}, {"u1", "CASHIER", true, true}, {"u1", "", true, false}, {"", "CASHIER", true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.id) + "/" + r.role);
        if (r.stored)
            signIn(QString::fromLatin1(r.id), QString::fromLatin1(r.role));
        // Starts from the opposite of the expected value, so the check passes only if the status
        // was really written.
        Session::userLoginInState().set(!r.expected);
        AppLanding::checkUserLoginStatus();
        EXPECT_EQ(Session::userLoginInState().value(), r.expected);
    }
    // A box not open yet reads as nobody signed in, not as a failure of the screen.
    signIn(QStringLiteral("u1"), QStringLiteral("CASHIER"));
    // Takes the open box away while a complete user is stored, so the expected false comes from
    // the box and not from the user.
    HiveServiceProbe::reset();
    Session::userLoginInState().set(true);
    EXPECT_NO_THROW(AppLanding::checkUserLoginStatus());
    EXPECT_FALSE(Session::userLoginInState().value());
}

TEST_F(LandingTest, SessionOpensTheSignInScreenUnlessAnotherOpenerWasInstalled)
{
    // The services are wired into the process-wide registry. This name hides the fixture's own
    // registry, which serves the navigator.
    auto& registry = fw::Registry::instance();
    const auto wired = registry.find<SessionLoginScreen>();
    ASSERT_TRUE(wired);
    // Puts a second page on the stack, so the size of 1 below shows that sign-in replaced the
    // stack and was not pushed on top.
    nav.toNamed(QStringLiteral("/dashboard"));
    ASSERT_TRUE(testsupport::await(wired->goToLoginScreen(nullptr)));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/signin"));
    EXPECT_EQ(nav.stack().size(), 1u);

    // An opener registered before the wiring stays.
    struct OwnOpener final : SessionLoginScreen {
        QCoro::Task<void> goToLoginScreen(QWidget*) override
        {
            // Counts its calls and navigates nowhere, so the test can tell which opener was used.
            ++opened;
            co_return;
        }
        int opened = 0;
    };
    // The wired opener is taken out before the test's own is registered. Wiring a second time must
    // then find the place taken and leave it alone.
    registry.remove<SessionLoginScreen>({}, fw::Registry::RemoveMode::Force);
    const auto own = std::make_shared<OwnOpener>();
    registry.put<SessionLoginScreen>(own);
    wireAppServices();
    ASSERT_TRUE(testsupport::await(registry.find<SessionLoginScreen>()->goToLoginScreen(nullptr)));
    EXPECT_EQ(own->opened, 1);
}

// ---- platform-team accounts on mobile builds ----------------------------------------------------

TEST_F(LandingTest, PlatformTeamIsBlockedOnlyOnMobileBuilds)
{
    const QStringList platformTeam = AppRoles::platformTeamRoles();
    // The fixture starts as desktop, where none of the platform-team roles is blocked.
    for (const QString& role : platformTeam)
        EXPECT_FALSE(PlatformTeamMobileLoginGuard::shouldBlock(role)) << role.toStdString();
    auto open = testsupport::await(PlatformTeamMobileLoginGuard::handleIfBlocked(nullptr, QStringLiteral("SYSTEM_ADMIN")));
    ASSERT_TRUE(open);
    // False means that the caller may go on with the landing; no notice is shown.
    EXPECT_FALSE(*open);

    setPlatform(false);
    // Roles are compared without regard to case or surrounding blanks, so " sa_support " and
    // "system_admin" are blocked like their plain forms. SUPER_ADMIN does not belong to the
    // blocked group and passes on mobile builds.
    struct Row {
        const char* role;
        bool blocked;
        const char* title;
    } rows[] = {{" sa_support ", true, "Admin access — Web only"},
                {"SYSTEM_ADMIN", true, "System Admin — Web only"},
                {"system_admin", true, "System Admin — Web only"},
                {"SUPER_ADMIN", false, ""},
                {"CUSTOMER", false, ""}};
    for (const Row& r : rows) {
        const QString role = QString::fromUtf8(r.role);
        EXPECT_EQ(PlatformTeamMobileLoginGuard::shouldBlock(role), r.blocked) << r.role;
        if (r.blocked) {
            // The titles contain a long dash, which Latin-1 does not have, so they are decoded as
            // UTF-8.
            EXPECT_EQ(PlatformTeamMobileLoginGuard::titleFor(role), QString::fromUtf8(r.title)) << r.role;
        }
    }
    EXPECT_TRUE(
        PlatformTeamMobileLoginGuard::bodyFor(QStringLiteral("SA_CTO")).startsWith(QStringLiteral("Platform team accounts")));
}

TEST_F(LandingTest, MobileLandingOfAPlatformTeamUserShowsTheNoticeAndSignsOut)
{
    setPlatform(false);
    signIn(QStringLiteral("u1"), QStringLiteral("SA_FINANCE"));
    SharedPrefQuery::setUserAsDefault();

    // Kept and not awaited: the landing stops at the notice until someone presses its button, and
    // the test has to press it.
    auto landing = AppLanding::moveToDashboard();
    const auto top = nav.top();
    ASSERT_TRUE(top && top->isPopup());
    ASSERT_NE(nav.popupOptions(top->id), nullptr);
    // A click beside the card must not close the notice, because signing out depends on its
    // button.
    EXPECT_FALSE(nav.popupOptions(top->id)->barrierDismissible);
    QWidget* card = nav.widget(top->id);
    ASSERT_NE(card, nullptr);
    // The compact card: the hero's small line and title, the body in the message box, the hint.
    auto* notice = card->findChild<QWidget*>(QStringLiteral("platformTeamBlockDialog"));
    auto* title = card->findChild<dialog_parts::TextBlock*>(QStringLiteral("compactTitle"));
    auto* kicker = card->findChild<dialog_parts::TextBlock*>(QStringLiteral("compactSubtitle"));
    auto* body = card->findChild<dialog_parts::TextBlock*>(QStringLiteral("compactMessage"));
    auto* hint = card->findChild<dialog_parts::TextBlock*>(QStringLiteral("platformTeamBlockHintText"));
    ASSERT_TRUE(notice && title && kicker && body && hint);
    EXPECT_EQ(title->text(), QStringLiteral("Admin access — Web only"));
    EXPECT_EQ(kicker->text(), QStringLiteral("Mobile app · Admin restricted"));
    // The body depends on the role, so it is compared with the guard's own text for the same role.
    EXPECT_EQ(body->text(), PlatformTeamMobileLoginGuard::bodyFor(QStringLiteral("SA_FINANCE")));
    EXPECT_TRUE(notice->isAncestorOf(body));
    EXPECT_EQ(hint->text(), QStringLiteral("Use web browser on desktop"));
    // The landing is still waiting while the notice is open; had it finished, the user could have
    // reached the console behind it.
    EXPECT_FALSE(landing.isReady());
    // The height of wrapped text follows from the width. Qt returns -1 when a widget has no such
    // dependence, and the size hint is used then.
    card->resize(QSize(480, card->heightForWidth(480) > 0 ? card->heightForWidth(480) : card->sizeHint().height()));
    EXPECT_FALSE(testsupport::saveScreenshot(card, QStringLiteral("platform_team_mobile_notice")).isEmpty());

    auto* ok = card->findChild<QWidget*>(QStringLiteral("compactPrimaryButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(notice->isAncestorOf(ok));
    // The card is made visible first, so that the click goes to a button that is on screen.
    card->show();
    QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
    // The click releases the waiting landing. A task cannot be copied, so it is moved into await.
    ASSERT_TRUE(testsupport::await(std::move(landing)));
    // The change of route is waited for separately, because the sign-out may still be under way
    // when the landing has finished.
    ASSERT_TRUE(testsupport::waitUntil([&] { return nav.currentRoute() == QStringLiteral("/app/login/options"); }));
    // The user must be gone from the session as well; a change of route alone would leave the
    // account signed in.
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_NE(nav.currentRoute(), AppLanding::kSystemAdminDashboard);
}

TEST_F(LandingTest, WithoutAViewTheNoticeIsAToastAndNobodyIsSignedOut)
{
    setPlatform(false);
    signIn(QStringLiteral("u1"), QStringLiteral("SYSTEM_ADMIN"));
    // Goes to a known route before the root is cleared, since nothing can navigate through it
    // afterwards.
    nav.offAllNamed(QStringLiteral("/start"));
    fw::Navigator::setRoot(nullptr);

    auto kept = testsupport::await(PlatformTeamMobileLoginGuard::handleIfBlocked(nullptr, QStringLiteral("SYSTEM_ADMIN")));
    ASSERT_TRUE(kept);
    // Still blocked, although no dialog could be shown.
    EXPECT_TRUE(*kept);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
    EXPECT_EQ(toasts[0].message, PlatformTeamMobileLoginGuard::bodyFor(QStringLiteral("SYSTEM_ADMIN")));
    // The sign-out belongs to the dialog's button. A toast has none, so the session keeps its
    // user.
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("u1"));
}

} // namespace

// The business a dashboard opens on: from the session when it holds a usable one, else the
// staff member's own business or an administrator's list, as the stored default kind says; what
// is found becomes the default profile, and nothing found changes nothing.
TEST_F(LandingTest, ADashboardOpenedWithoutAUsableDefaultBusinessFindsOneOrShowsNone)
{
    struct Case {
        const char* name;
        // The kind is the stored default, "user", "business" or empty, and the id is the one in
        // the user's saved profile. Together with the role they decide where a business is looked
        // for.
        QString role, kind, profileBusinessId;
        std::optional<Business> storedDefault;
        // Two places for a known list: the session's memory and the box.
        std::vector<Business> inMemory, inBox;
        std::vector<Business> served; // by id at the back end
        QStringList refused;          // ids the back end refuses
        QString expected;             // empty: nothing found
        QString expectedSessionList;  // the session's list afterwards, ids joined by ","
        // Counting the reads shows whether the answer came from stored data or from the back end;
        // the result alone would not tell.
        int businessReads;            // GET /businesses/{id} calls
    };
    const Business active1 = landingBusiness(QStringLiteral("a1"));
    const Business active2 = landingBusiness(QStringLiteral("a2"));
    const Business inactive = landingBusiness(QStringLiteral("i1"), QStringLiteral("02"));
    // The same id as the inactive one but active, so the last case can tell a new read from the
    // stored copy.
    const Business reopened = landingBusiness(QStringLiteral("i1"));
    // clang-format off
    const std::vector<Case> cases = {
        {"session default active", "OWNER", "business", "", active2, {}, {}, {}, {}, "a2", "", 0},
        {"session default inactive, list in memory", "OWNER", "business", "", inactive, {inactive, active1}, {}, {}, {},
         "a1", "i1,a1", 0},
        {"staff: own business read", "CASHIER", "", "a2", std::nullopt, {}, {}, {active2}, {}, "a2", "a2", 1},
        {"staff: own business inactive", "CASHIER", "", "i1", std::nullopt, {}, {}, {inactive}, {}, "", "", 1},
        {"staff: own business refused", "CASHIER", "", "a2", std::nullopt, {}, {}, {}, {"a2"}, "", "", 1},
        {"staff without a business", "CASHIER", "", "", std::nullopt, {}, {}, {}, {}, "", "", 0},
        {"administrator as user: the list", "ADMIN", "user", "a2", std::nullopt, {}, {inactive, active1}, {}, {}, "a1",
         "i1,a1", 0},
        // The stored business was made inactive; the back end now reads it active again.
        {"administrator as business: own", "ADMIN", "business", "i1", inactive, {}, {}, {reopened}, {}, "i1", "i1", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so whatever the previous one left in the session, the
        // business context, the four stored keys and the request record is removed first.
        // Otherwise a business found by one case could answer the next.
        Session::resetForTests();
        BusinessContext::resetForTests();
        for (const QString& key : {SharedPrefQuery::kDefault, SharedPrefQuery::kDefaultBusiness, SharedPrefQuery::kDefaultUser,
                                   BusinessContext::kBusinessesOfUser})
            AppSharedPreferences::remove(key);
        backend.clearRequests();
        // Without a business id the profile type stays empty too, so the record never claims a
        // business it does not name.
        signIn(QStringLiteral("u1"), c.role, c.profileBusinessId.isEmpty() ? QString() : QStringLiteral("business"),
               c.profileBusinessId);
        if (c.storedDefault)
            SharedPrefQuery::storeDefaultBusiness(*c.storedDefault);
        // The kind is stored apart from the business, which lets the staff cases run without one.
        if (!c.kind.isEmpty())
            AppSharedPreferences::putString(SharedPrefQuery::kDefault, c.kind);
        if (!c.inMemory.empty())
            BusinessContext::instance().setAllBusinessesAgainstUser(c.inMemory);
        // The administrator case fills the box and leaves the memory empty, so finding a1 there
        // proves that the box is read.
        if (!c.inBox.empty())
            BusinessContext::storeBusinessList(BusinessContext::kBusinessesOfUser, c.inBox);
        // The same id gets different replies over the cases: i1 is served as inactive in one and
        // as active in the last. The reply is therefore set anew before each call.
        for (const Business& b : c.served)
            serve(b);
        for (const QString& id : c.refused)
            refuse(id);
        // Noted before the call, so that a search without a result can be shown to leave the
        // default as it was.
        const QString before = BusinessContext::getDefaultBusiness().id;

        // In the second case the stored default i1 is inactive, so the list in memory is searched:
        // i1 is skipped again, a1 is active and becomes the default, without a read. In the last
        // case the stored i1 is inactive too, but the kind is "business", so it is read once more
        // and found active.
        const auto found = testsupport::await(DashboardBusinessSessionSync::ensureDefaultBusiness());
        // The outer optional tells that the task finished, the inner one whether it found a
        // business.
        ASSERT_TRUE(found.has_value());

        EXPECT_EQ(found->has_value() ? (*found)->id : QString(), c.expected);
        int reads = 0;
        for (const auto& r : backend.requests())
            reads += r.method == "GET" && r.path.rfind("/api/v1/businesses/", 0) == 0;
        EXPECT_EQ(reads, c.businessReads);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(BusinessContext::getDefaultBusiness().id, before);
            continue;
        }
        EXPECT_EQ(BusinessContext::getDefaultBusiness().id, c.expected);
        // Finding a business also switches the stored kind, even for the administrator who started
        // as "user".
        EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), SharedPrefQuery::kBusiness);
        // An empty expectation leaves the list unchecked, as in the case where the stored default
        // was usable at once.
        if (!c.expectedSessionList.isEmpty()) {
            EXPECT_EQ(idsOf(BusinessContext::instance().businessesAgainstUser.value()).join(QLatin1Char(',')),
                      c.expectedSessionList);
        }
    }
}

TEST_F(LandingTest, TheShownBusinessesSettingsReachTheDashboardsValues)
{
    Business b = landingBusiness(QStringLiteral("a1"));
    b.isTemporarilyClosed = true;
    b.useCopiedOrdersMode = true;
    b.addressInfo.address = QStringLiteral("12 Mall Road, Lahore");
    // Flags start as false and texts as empty, so each value expected below must have been written
    // by the call.
    fw::Rx<bool> closed{false}, copied{false};
    fw::Rx<QString> name, address;
    // The closed flag is passed by reference and is required; the other targets are pointers that
    // a caller may leave out.
    DashboardBusinessSessionSync::applyReactiveFlags(b, closed, &copied, &name, &address);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(copied());
    EXPECT_EQ(name(), QStringLiteral("Business a1"));
    EXPECT_EQ(address(), QStringLiteral("12 Mall Road, Lahore"));

    // Only the closed flag is asked for: the others stay as they were.
    b.isTemporarilyClosed = false;
    DashboardBusinessSessionSync::applyReactiveFlags(b, closed);
    EXPECT_FALSE(closed());
    EXPECT_TRUE(copied());
}
