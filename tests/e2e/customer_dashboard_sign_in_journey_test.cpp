// A guest on the desktop restaurants page signs in from the header's "Log in" and comes back to
// the same page, now with the signed-in header (the location chooser, "Favourites", the account
// menu) and a heart on every card; a heart pressed there reaches the back end as the customer's
// favourite. Nothing is reloaded by hand.
#include "app/core/constants/routes.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QListView>

namespace customer_dashboard_sign_in_journey {

using namespace std::chrono_literals;

class CustomerDashboardSignInJourney : public journey::ProgramJourney {
protected:
    QListView* cards()
    {
        auto* list = shown<QListView>(QStringLiteral("restaurantList"));
        return list && list->model() && list->model()->rowCount() > 0 && !list->model()->index(0, 0).data().toString().isEmpty()
            ? list
            : nullptr;
    }
    int favouritePosts()
    {
        return m_backend.lines()
            .filter(QStringLiteral("REQ POST /api/v1/favourite-businesses/usr-customer-004/items 200"))
            .size();
    }
};

TEST_F(CustomerDashboardSignInJourney, AGuestWhoSignsInFromTheHeaderSeesTheSignedInHeaderAndTheHearts)
{
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    (void)navigator().toNamed(Routes::CUSTOMER_DASHBOARD_DESKTOP);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("headerLogIn")) != nullptr; })) << route().toStdString();
    const auto dashboard = navigator().top();
    ASSERT_TRUE(dashboard.has_value());
    EXPECT_EQ(shown(QStringLiteral("headerFavourites")), nullptr) << "a guest has no favourites";
    EXPECT_EQ(shown(QStringLiteral("profileMenuTrigger")), nullptr);
    screenshot(QStringLiteral("journey_customer_dashboard_guest"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_customer_dashboard_guest_dark"));
    setDarkLook(false);

    clickThroughWindow(shown(QStringLiteral("headerLogIn")));
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    // Back on the same page, not a new one.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_DASHBOARD_DESKTOP && shown(QStringLiteral("headerFavourites")) != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    ASSERT_TRUE(navigator().top().has_value());
    EXPECT_EQ(navigator().top()->id, dashboard->id) << "the dashboard the guest was on, shown again";
    EXPECT_EQ(shown(QStringLiteral("headerLogIn")), nullptr);
    EXPECT_NE(shown(QStringLiteral("headerLocation")), nullptr);
    EXPECT_NE(shown(QStringLiteral("profileMenuTrigger")), nullptr);

    // The customer's restaurants, each with a heart: one pressed becomes their favourite.
    QListView* list = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (list = cards()) != nullptr; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_customer_dashboard_signed_in"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_customer_dashboard_signed_in_dark"));
    setDarkLook(false);
    const QModelIndex first = list->model()->index(0, 0);
    const QRect heart = restaurantCardHeartRect(list, first);
    ASSERT_TRUE(heart.isValid() && !heart.isEmpty());
    const int before = favouritePosts();
    clickIn(list, heart.center());
    ASSERT_TRUE(settleUntil([&] { return favouritePosts() == before + 1; })) << toastText().toStdString();
    EXPECT_EQ(route(), Routes::CUSTOMER_DASHBOARD_DESKTOP) << "the heart does not open the restaurant";
}

} // namespace customer_dashboard_sign_in_journey
