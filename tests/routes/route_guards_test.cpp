// The guards of the route table over a real navigator: who lands where, for the session the
// guards read (signed-in user, profile, businesses, role, the business day).
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/navigation/business_day_routing.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/models/business_day.h"
#include "app/app_entry.h"
#include "app/routes/app_pages.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/routes/route_entries.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "pos_core/pos_catalogue_test_support.h"
#include "pos_screen/pos_screen_port_fakes.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The business day as a test sets it.
class ScriptedDayGate : public BusinessDayRouteGate {
public:
    // Set apart from open, so both can hold at once: arrangeDay pairs a pending end with an open
    // day, the middleware test below with a closed one.
    bool pending = false;
    // Empty stands for a state not known yet, which is not the same as closed: with false the
    // point of sale lands on start of day, with an empty value it opens and a refresh is asked
    // for.
    std::optional<bool> open;
    // Lets a test tell whether the guard asked for fresh data, which the landing route alone does
    // not show.
    int refreshes = 0;

    bool isEodCompletionPending() const override { return pending; }
    std::optional<bool> dayOpenState() const override { return open; }
    // Leaves open as the test set it, so asking for a refresh cannot change the outcome of the
    // navigation under test.
    void refreshIfStale() override { ++refreshes; }
};

// The two signed-in values store the same user and business and differ only in which of them
// becomes the default profile.
enum class Who { signedOut, businessProfile, customerProfileWithBusiness };
// With noGate, arrangeDay puts nothing in the registry; unknown puts a gate there that answers
// with an empty state, so its refresh count can be checked.
enum class Day { noGate, unknown, open, closed, endPending };

// The cases fill these members by position, so their order matters. A new member belongs at the
// end with a default, as expectRefreshAsked has, or each case must be rewritten.
struct GuardCase {
    // Becomes the last part of the GoogleTest name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* name;
    bool largeScreen;
    Who who;
    // Stored as written, case and spaces included: " sa_support " reaches the guards untrimmed and
    // must still count as a platform role. A signed-out case does not use it.
    const char* role;
    Day day;
    QString route;
    // The pattern expected on top of the navigator: the requested route when the guards let it
    // open, the landing when they redirect.
    QString expectedRoute;
    // Checked only when the case has a gate; false then means that no refresh at all may be asked
    // for.
    bool expectRefreshAsked = false;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// GuardCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

// The widget has no parent here, so its lifetime is up to whoever called the page function.
QWidget* probePage(const fw::RouteContext& ctx)
{
    auto* page = new QWidget;
    page->setObjectName(ctx.pattern);
    return page;
}

// A row for a screen not built yet, with the flags its real row will carry (the menu and
// platform-team guards come from its path).
struct ProbeFlags {
    bool dayBound = false;
    bool shippingAddressFirst = false;
};

// Builds the row through guardedEntry and not by hand, so the guards a case meets, and their
// order, are the ones the program itself would attach.
fw::RouteEntry probeEntry(const QString& path, AppPages::Access access, ProbeFlags flags = {})
{
    // Designated initializers must follow the member order of the row type, so a new flag goes in
    // at its declared place.
    return AppPages::guardedEntry({.path = path,
                                   .title = path,
                                   .screenName = QStringLiteral("ProbeView"),
                                   .access = access,
                                   .page = probePage,
                                   .dayBound = flags.dayBound,
                                   .shippingAddressFirst = flags.shippingAddressFirst});
}

// Each case gets its own navigator, box directory and stored session, while the platform flags are
// process-wide and are put back afterwards. SetUp fills the route table, the test body then
// arranges session and day, and only after that does it navigate, because the guards read both at
// that moment.
class RouteGuardsOnTheNavigator : public ::testing::TestWithParam<GuardCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        // The three flags move together: a large case is web or desktop and not mobile, a small
        // one is mobile only. They decide which of the paired landings is expected, such as
        // START_OF_DAY_WEB or START_OF_DAY_MOB.
        AppPlateform::isWebOrDesktopPlateform = GetParam().largeScreen;
        AppPlateform::isDesktopPlateform = GetParam().largeScreen;
        AppPlateform::isMobilePlateform = !GetParam().largeScreen;
        // Set the same for both layouts, so that they differ only in the three flags above.
        AppSettings::forceDesktopWebLikeUi = true;
        // The point of sale is a real screen of the table: its catalogue and held orders.
        fw::Registry::instance().put<PosCatalogueSource>(std::make_shared<poscatalogue_test::FakeCatalogueSource>());
        fw::Registry::instance().put<PosHeldOrdersStore>(std::make_shared<pos_screen_fakes::MemoryHolds>());
        // The platform's bulk upload is a real screen of the table as well: its dialogs.
        provideControllerDialogs(fw::Registry::instance());

        using AppPages::Access;
        fw::RouteTable& table = navigator->routes();
        // Paths without a probe below, such as bulk upload, the form configuration and the
        // inactive block, open through the program's own rows.
        AppPages::install(table, programFeatures());
        // The screens these cases open, each with the entry the table gives it.
        table.add(probeEntry(Routes::CUSTOMER_DASHBOARD_DESKTOP, Access::open));
        // Open to anyone because it is where a signed-out user lands on the small layout; a
        // landing that asked for sign-in would turn the same user away again.
        table.add(probeEntry(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, Access::open, {.shippingAddressFirst = true}));
        table.add(probeEntry(Routes::MORVESSA_SFR_FAVOURITES_MOB, Access::signedIn, {.shippingAddressFirst = true}));
        table.add(probeEntry(Routes::BUSINESS_DASHBOARD_WEB, Access::signedIn));
        // None of these is day bound: the start and end screens are where the day guard sends
        // people, and the dashboard has to open on a closed day.
        for (const QString& path : {Routes::BUSINESS_DASHBOARD, Routes::START_OF_DAY_WEB, Routes::END_OF_DAY_WEB,
                                    Routes::START_OF_DAY_MOB, Routes::END_OF_DAY_MOB})
            table.add(probeEntry(path, Access::business));
        for (const QString& path : {Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING,
                                    Routes::ORDER_WORKFLOW_WEB})
            table.add(probeEntry(path, Access::business, {.dayBound = true}));
        // Signed-in access alone would let a business administrator in; the refusals expected
        // below come from the guard that guardedEntry adds for the path.
        for (const QString& path : {Routes::LEADS, Routes::BUSINESS_LISTING_FOR_APPROVAL})
            table.add(probeEntry(path, Access::signedIn));
    }
    void TearDown() override
    {
        // Goes first, so whatever the navigator takes down with it still finds the platform flags
        // and the box of its own case.
        navigator.reset();
        AppPlateform::isWebOrDesktopPlateform = saved.large;
        AppPlateform::isDesktopPlateform = saved.desktop;
        AppPlateform::isMobilePlateform = saved.mobile;
        AppSettings::forceDesktopWebLikeUi = saved.force;
        // Runs while dir still exists, since the temporary directory is removed only when the
        // fixture's members are destroyed after TearDown.
        HiveServiceProbe::reset();
    }

    void arrangeSession(const GuardCase& c)
    {
        // Nothing is stored, so the session stays as SetUp reset it.
        if (c.who == Who::signedOut)
            return;
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("biz-1");
        business.status = QStringLiteral("01");
        // Stored for both kinds of profile: a customer profile needs a business in this list to be
        // switched to.
        BusinessContext::storeBusinessList(BusinessContext::kBusinessesOfUser, {business});
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.role = QString::fromLatin1(c.role);
        Session::storeLoggedInUser(user);
        // The only step in which the two signed-in kinds differ. On a closed day the order board
        // sends the business profile to start of day, but the customer profile to the dashboard.
        if (c.who == Who::businessProfile)
            SharedPrefQuery::setBusinessAsDefault(business);
        else
            SharedPrefQuery::setUserAsDefault();
    }

    // Returns the gate so that the test can read its refresh count after navigating, or null when
    // the case has none.
    std::shared_ptr<ScriptedDayGate> arrangeDay(Day day)
    {
        if (day == Day::noGate)
            return nullptr;
        auto gate = std::make_shared<ScriptedDayGate>();
        // For endPending this gives pending true and open true; for unknown, pending stays false
        // and open stays empty.
        gate->pending = day == Day::endPending;
        if (day == Day::open || day == Day::endPending)
            gate->open = true;
        else if (day == Day::closed)
            gate->open = false;
        // Registered under the interface type, not as ScriptedDayGate, because that is the type
        // the guard knows.
        fw::Registry::instance().put<BusinessDayRouteGate>(gate);
        return gate;
    }

    QTemporaryDir dir;
    InMemorySecureStore credentials;
    // Held by pointer so that TearDown can destroy it ahead of the other members.
    std::unique_ptr<fw::Navigator> navigator = std::make_unique<fw::Navigator>();

private:
    // The initializers read the flags while the fixture is constructed, which is before SetUp
    // overwrites them.
    struct {
        bool large = AppPlateform::isWebOrDesktopPlateform;
        bool desktop = AppPlateform::isDesktopPlateform;
        bool mobile = AppPlateform::isMobilePlateform;
        bool force = AppSettings::forceDesktopWebLikeUi;
    } saved;
};

// On the small layout with a closed day, for example, asking for
// POINT_OF_SALE_SELECT_ITEMS_LISTING must leave START_OF_DAY_MOB on top, with no refresh asked.
TEST_P(RouteGuardsOnTheNavigator, OpensTheRouteOrItsLanding)
{
    const GuardCase& c = GetParam();
    arrangeSession(c);
    const std::shared_ptr<ScriptedDayGate> gate = arrangeDay(c.day);

    navigator->toNamed(c.route);

    ASSERT_TRUE(navigator->top().has_value());
    EXPECT_EQ(navigator->top()->pattern, c.expectedRoute);
    if (gate) {
        // An exact count: a guard that asked twice in one navigation would fail too.
        EXPECT_EQ(gate->refreshes, c.expectRefreshAsked ? 1 : 0);
    }
}

// Many cases differ from a neighbour in one input, so a failure points at the guard concerned: the
// same point of sale route is opened with the day closed, open, unknown and without a gate.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteGuardsOnTheNavigator,
    ::testing::Values(
        // Sign-in comes before the business day: a signed-out user never reaches the day check.
        GuardCase{"SignedOutPointOfSaleLandsOnTheStorefrontBeforeTheDayIsAsked", true, Who::signedOut, "", Day::unknown,
                  Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, Routes::CUSTOMER_DASHBOARD_DESKTOP},
        GuardCase{"ClosedDaySendsThePointOfSaleToStartOfDay", true, Who::businessProfile, "ADMIN", Day::closed,
                  Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, Routes::START_OF_DAY_WEB},
        GuardCase{"ClosedDaySendsTheOrderBoardToStartOfDay", true, Who::businessProfile, "ADMIN", Day::closed,
                  Routes::ORDER_WORKFLOW_WEB, Routes::START_OF_DAY_WEB},
        GuardCase{"ClosedDayOnTheSmallLayoutUsesItsStartOfDay", false, Who::businessProfile, "ADMIN", Day::closed,
                  Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING, Routes::START_OF_DAY_MOB},
        GuardCase{"StartOfDayItselfOpensWhileTheDayIsClosed", true, Who::businessProfile, "ADMIN", Day::closed,
                  Routes::START_OF_DAY_WEB, Routes::START_OF_DAY_WEB},
        GuardCase{"PendingEndOfDaySendsToEndOfDay", true, Who::businessProfile, "ADMIN", Day::endPending,
                  Routes::ORDER_WORKFLOW_WEB, Routes::END_OF_DAY_WEB},
        GuardCase{"PendingEndOfDayOnTheSmallLayout", false, Who::businessProfile, "ADMIN", Day::endPending,
                  Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING, Routes::END_OF_DAY_MOB},
        GuardCase{"OpenDayOpensThePointOfSale", true, Who::businessProfile, "ADMIN", Day::open,
                  Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB},
        GuardCase{"UnknownDayOpensAndAsksForARefresh", true, Who::businessProfile, "ADMIN", Day::unknown,
                  Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, true},
        GuardCase{"WithoutADayGateThePointOfSaleOpens", true, Who::businessProfile, "ADMIN", Day::noGate,
                  Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB},
        // A customer profile is switched to its business first; the day guard then still decides.
        GuardCase{"CustomerProfileIsSwitchedAndLandsOnTheDashboard", true, Who::customerProfileWithBusiness, "ADMIN", Day::closed,
                  Routes::ORDER_WORKFLOW_WEB, Routes::BUSINESS_DASHBOARD_WEB},
        // Administrator screens: signed in is not enough.
        GuardCase{"BusinessAdminIsRefusedTheConsole", true, Who::businessProfile, "ADMIN", Day::noGate, Routes::LEADS,
                  Routes::PAGE_NOT_FOUND},
        GuardCase{"BusinessAdminIsRefusedTheApprovals", true, Who::businessProfile, "ADMIN", Day::noGate,
                  Routes::BUSINESS_LISTING_FOR_APPROVAL, Routes::PAGE_NOT_FOUND},
        GuardCase{"BusinessAdminIsRefusedBulkUpload", true, Who::businessProfile, "ADMIN", Day::noGate,
                  Routes::UPLOAD_BULK_PRODUCTS, Routes::PAGE_NOT_FOUND},
        GuardCase{"CashierIsRefusedTheFormConfiguration", true, Who::businessProfile, "CASHIER", Day::noGate,
                  Routes::PATH_PRODUCT_FORM_CONFIG, Routes::PAGE_NOT_FOUND},
        GuardCase{"SignedOutIsSentToTheStorefrontNotToTheNotFoundPage", true, Who::signedOut, "", Day::noGate, Routes::LEADS,
                  Routes::CUSTOMER_DASHBOARD_DESKTOP},
        GuardCase{"SystemAdministratorOpensTheConsole", true, Who::customerProfileWithBusiness, "SYSTEM_ADMIN", Day::noGate,
                  Routes::LEADS, Routes::LEADS},
        GuardCase{"PlatformSupportWrittenLooselyOpensTheApprovals", true, Who::customerProfileWithBusiness, " sa_support ",
                  Day::noGate, Routes::BUSINESS_LISTING_FOR_APPROVAL, Routes::BUSINESS_LISTING_FOR_APPROVAL},
        GuardCase{"PlatformFinanceOpensBulkUpload", true, Who::businessProfile, "SA_FINANCE", Day::noGate,
                  Routes::UPLOAD_BULK_PRODUCTS, Routes::UPLOAD_BULK_PRODUCTS},
        // The address guard lets everything through; sign-in then decides.
        GuardCase{"SignedOutFavouritesOnTheSmallLayoutLandOnTheListing", false, Who::signedOut, "", Day::noGate,
                  Routes::MORVESSA_SFR_FAVOURITES_MOB, Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB},
        GuardCase{"SignedInBusinessInactiveBlockOpens", true, Who::businessProfile, "ADMIN", Day::noGate,
                  Routes::PATH_BUSINESS_INACTIVE_BLOCK, Routes::PATH_BUSINESS_INACTIVE_BLOCK},
        GuardCase{"SignedOutBusinessInactiveBlockLandsOnTheStorefront", true, Who::signedOut, "", Day::noGate,
                  Routes::PATH_BUSINESS_INACTIVE_BLOCK, Routes::CUSTOMER_DASHBOARD_DESKTOP}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// The business-day screens themselves always open, whatever the day.
TEST(BusinessDayRouteMiddleware, LetsTheBusinessDayScreensOpenWhateverTheDay)
{
    auto gate = std::make_shared<ScriptedDayGate>();
    // Both reasons to redirect are set at once, a pending end and a closed day, so neither may
    // catch these screens.
    gate->pending = true;
    gate->open = false;
    fw::Registry::instance().put<BusinessDayRouteGate>(gate);
    // Called directly with a path, without navigator or session: an empty result lets the route
    // open, a value would be a redirect.
    const BusinessDayRouteMiddleware guard;
    for (const QString& path : {Routes::START_OF_DAY_WEB, Routes::START_OF_DAY_MOB, Routes::END_OF_DAY_WEB,
                                Routes::END_OF_DAY_MOB, Routes::MANAGE_BUSINESS_DAY_WEB, Routes::MANAGE_BUSINESS_DAY_MOB}) {
        EXPECT_FALSE(guard(path).has_value()) << path.toStdString();
    }
    // The day's own screens have to be let through before the guard asks for fresh data.
    EXPECT_EQ(gate->refreshes, 0);
}

// The screen of a business-day route: a controller that notes when it closes.
class DayScreenProbe : public fw::Service {
public:
    explicit DayScreenProbe(BusinessDayScreenFlow flow) : flow(flow) {}
    // Tells which entry's factory made the controller, so a mix-up of tags would show.
    const BusinessDayScreenFlow flow;

protected:
    // Leaves a mark the test can read later through the shared pointer it still holds, even after
    // the registry has let the controller go.
    void onClose() override { closed = true; }

public:
    bool closed = false;
};

// Reopening a business-day screen gives it a fresh controller under its tag and closes the old one;
// the other business-day screens keep theirs.
TEST(FreshUnderTag, ReopeningAScreenReplacesOnlyItsOwnTaggedController)
{
    fw::Navigator navigator;
    // The inner lambda takes flow by value because the factory runs on navigation, long after
    // entryFor has returned.
    auto entryFor = [](const QString& path, const QString& tag, BusinessDayScreenFlow flow) {
        return fw::RouteEntry{
            path,
            path,
            probePage,
            {AppPages::freshUnderTag<DayScreenProbe>(tag, [flow] { return std::make_shared<DayScreenProbe>(flow); })},
            {}};
    };
    navigator.routes().add(
        entryFor(Routes::START_OF_DAY_WEB, AppPages::BusinessDayTags::webStartOfDay, BusinessDayScreenFlow::startOfDay));
    navigator.routes().add(
        entryFor(Routes::END_OF_DAY_WEB, AppPages::BusinessDayTags::webEndOfDay, BusinessDayScreenFlow::endOfDay));
    fw::Registry& registry = fw::Registry::instance();

    // Opened first, so that its controller already exists when start of day is opened twice.
    navigator.toNamed(Routes::END_OF_DAY_WEB);
    const std::shared_ptr<DayScreenProbe> endOfDay = registry.find<DayScreenProbe>(AppPages::BusinessDayTags::webEndOfDay);
    navigator.toNamed(Routes::START_OF_DAY_WEB);
    // Holding the first controller keeps its closed flag readable and its address in use, so the
    // comparison with the second cannot be fooled by reused memory.
    const std::shared_ptr<DayScreenProbe> first = registry.find<DayScreenProbe>(AppPages::BusinessDayTags::webStartOfDay);
    navigator.toNamed(Routes::START_OF_DAY_WEB);
    const std::shared_ptr<DayScreenProbe> second = registry.find<DayScreenProbe>(AppPages::BusinessDayTags::webStartOfDay);

    // Stops here if a controller is missing, because the checks below dereference all three.
    ASSERT_TRUE(endOfDay && first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->closed);
    EXPECT_FALSE(second->closed);
    EXPECT_EQ(second->flow, BusinessDayScreenFlow::startOfDay);
    EXPECT_FALSE(endOfDay->closed);
    // Not closed is not enough: the registry must still give out the very same object under the
    // end-of-day tag.
    EXPECT_EQ(registry.find<DayScreenProbe>(AppPages::BusinessDayTags::webEndOfDay), endOfDay);
    EXPECT_EQ(endOfDay->flow, BusinessDayScreenFlow::endOfDay);
}

} // namespace
