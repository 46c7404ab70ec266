// The pages the table opens today, through the table, in the program's window.
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/app_entry.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/routes/app_pages.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {

// Opens routes of the program's own table in a real window and checks that the right page shows,
// with a screenshot of each. SetUp prepares the box, the session, the texts and the table, in that
// order; each test then signs somebody in with signInTo, navigates, lets the window settle and
// looks the page up by its object name. Theme and translations are process-wide, so SetUp loads
// the texts anew and TearDown puts the light theme back.
class RoutePages : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        // Emptied before the install, so that texts left by an earlier test cannot mix with the
        // program's own.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        // Comes after the texts are installed, so that titles read while the rows are built find
        // them.
        AppPages::install(navigator().routes(), programFeatures());
    }
    void TearDown() override
    {
        // The theme test ends in dark mode, which would otherwise carry over into the screenshots
        // of the next test.
        ThemeState::instance().setMode(ThemeMode::Light);
        HiveServiceProbe::reset();
    }

    // Signs in a member of `role` and answers the restaurant they work in (not stored).
    static Business signInTo(const char* role)
    {
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.role = QString::fromLatin1(role);
        // Only the user goes into the session; each test adjusts the returned business first and
        // then passes it on or stores it.
        Session::storeLoggedInUser(user);
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("biz-1");
        business.name = QStringLiteral("Karahi Corner");
        return business;
    }

    QTemporaryDir dir;
    InMemorySecureStore credentials;
};

TEST_F(RoutePages, UnknownPathAndTheInactiveBlockOpenTheirPagesInBothThemes)
{
    Business business = signInTo("ADMIN");
    business.status = QStringLiteral("02");

    for (const bool dark : {false, true}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");

        navigator().offAllNamed(QStringLiteral("/orders/unheard-of"));
        // The page has to be laid out and painted before it is looked up or captured.
        settle();
        // The top route carries the not-found pattern, not the unknown path that was asked for.
        EXPECT_EQ(navigator().top()->pattern, Routes::PAGE_NOT_FOUND);
        screenshot(QStringLiteral("routes_not_found") + suffix);

        // The business travels as a route argument, since this test never stores it as the default
        // one.
        navigator().offAllNamed(Routes::PATH_BUSINESS_INACTIVE_BLOCK, fw::ArgMap{{QStringLiteral("business"), business}});
        settle();
        EXPECT_EQ(navigator().currentRoute(), Routes::PATH_BUSINESS_INACTIVE_BLOCK);
        EXPECT_NE(find<QWidget>(QStringLiteral("businessInactiveBlockPage")), nullptr);
        screenshot(QStringLiteral("routes_business_inactive_block") + suffix);
    }
}

// The staff and table pickers, a restaurant's reviews and the last look before an online order
// goes: each opens its own page by its path, never the not-found card, for a signed-in owner
// whose restaurant is chosen.
TEST_F(RoutePages, PickersReviewsAndTheOrderConfirmationOpenTheirPagesByPath)
{
    Business business = signInTo("SUPER_ADMIN");
    // Set before the business is stored and given to the fake session, so both hold the same type.
    business.businessType = QStringLiteral("RESTAURANT");
    SharedPrefQuery::storeDefaultBusiness(business);
    SharedPrefQuery::setBusinessAsDefault(business);
    // The storefront's reviews ask its source, which the program registers at start.
    registry().put<StorefrontSource>(std::make_shared<RestStorefrontSource>());
    // The pickers list the staff and tables of the business the session has chosen.
    auto session = std::make_shared<testsupport::FakeSessionView>();
    session->business = business;
    // A named variable, so that it lives until the test ends and covers every page opened in the
    // loop.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> chosen{session};

    const struct {
        const QString& path;
        // The object name the page must carry, checked in addition to the route pattern.
        const char* page;
        const char* shot;
    } cases[] = {
        {Routes::SELECT_PREPARING_PERSON, "SelectPreparingPersonView", "routes_select_preparing_person"},
        {Routes::SELECT_PACKAGING_PERSON, "SelectPackagingPersonView", "routes_select_packaging_person"},
        {Routes::SELECT_DELIVERY_PERSON, "SelectDeliveryPersonView", "routes_select_delivery_person"},
        {Routes::SELECT_ORDER_TAKER_PERSON, "SelectOrderTakerPersonView", "routes_select_order_taker"},
        {Routes::PATH_POS_SELECT_RESTAURANT_TABLE, "SelectRestaurantTableView", "routes_select_restaurant_table"},
        {Routes::PATH_BUSINESS_REVIEWS, "RestaurantReviewsPopupView", "routes_business_reviews"},
        {Routes::MORVESSA_SFR_PRE_ORDER_CONFIRMATION_MOB, "PreOrderConfirmationMobView", "routes_pre_order_confirmation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        navigator().offAllNamed(c.path);
        settle();
        // The next check reads through top, so an empty navigator ends the test here.
        ASSERT_TRUE(navigator().top().has_value());
        EXPECT_EQ(navigator().top()->pattern, c.path) << "opened " << navigator().top()->pattern.toStdString();
        const auto widgets = QApplication::allWidgets();
        // Looks through every widget of the process, so visibility counts as well: a hidden card
        // left from an earlier page must not fail this one.
        EXPECT_FALSE(std::any_of(widgets.begin(), widgets.end(), [](const QWidget* w) {
            return w->objectName() == QLatin1String("notFoundCard") && w->isVisible();
        })) << "the not-found card shows";
        // A matching pattern only shows which entry was chosen; finding the widget shows that its
        // page was really built.
        QWidget* page = find<QWidget>(QString::fromLatin1(c.page));
        ASSERT_NE(page, nullptr) << "its page is not shown";
        EXPECT_TRUE(page->isVisible());
        screenshot(QString::fromLatin1(c.shot));
    }
}

} // namespace
