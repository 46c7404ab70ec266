// The demo customer on the phone layout, in the whole program over the local back end: hearts the
// demo restaurant on the restaurant list, opens the favourites from the list's header (a back
// arrow), finds the restaurant's card there and takes it out with its heart, which the back end
// then no longer lists; the page says it holds nothing, and its arrow leads back to the list,
// which reads its hearts again. The bottom bar's Favourites tab opens the same page in the list's
// place (a cross), which puts the list back.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace favourites_phone_journey_test {

using namespace std::chrono_literals;

const QString kCustomer = QStringLiteral("usr-customer-004");

class FavouritesPhoneJourney : public journey::ProgramJourney {
protected:
    FavouritesPhoneJourney() { m_phoneLayout = true; }

    // The customer's favourites as the back end holds them, read with the customer's own sign-in.
    QStringList recordedFavourites()
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        EXPECT_TRUE(reader.signIn(QStringLiteral("customer")));
        const auto [status, reply] = reader.call("GET", QStringLiteral("favourite-businesses/") + kCustomer);
        EXPECT_EQ(status, 200);
        QStringList ids;
        if (status == 200)
            for (const auto& entry : reply.at("data").at("businesses").as_array())
                ids << QString::fromStdString(std::string(entry.at("id").as_string()));
        return ids;
    }
    int favouriteReads()
    {
        return int(m_backend.lines()
                       .filter(QStringLiteral("REQ GET /api/v1/favourite-businesses/") + kCustomer + QStringLiteral(" 200"))
                       .size());
    }
    // The list on screen once its first row names a restaurant.
    QListView* namedList()
    {
        QListView* list = nullptr;
        EXPECT_TRUE(settleUntil([&] {
            list = shown<QListView>(QStringLiteral("restaurantList"));
            return list && list->model()->rowCount() > 0 && !list->model()->index(0, 0).data().toString().isEmpty();
        })) << route().toStdString()
            << " " << toastText().toStdString();
        return list;
    }
    void pressHeart(QListView* list, int row)
    {
        const QRect heart = MorvessaSfrRestaurantsListingMobView::heartRect(list, list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, heart.center());
        settle();
    }
    const AppBarIconButton* leadingButton() { return dynamic_cast<const AppBarIconButton*>(shown(QStringLiteral("favouritesBack"))); }
};

TEST_F(FavouritesPhoneJourney, AHeartedRestaurantIsFoundInTheFavouritesAndTakenOutThere)
{
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    QListView* restaurants = namedList();
    ASSERT_TRUE(restaurants);
    ASSERT_EQ(restaurants->model()->index(0, 0).data().toString(), QStringLiteral("Demo Grill House"));
    ASSERT_TRUE(recordedFavourites().isEmpty()) << "the demo customer starts without favourites";

    // The heart on the list's card saves the restaurant at the back end.
    pressHeart(restaurants, 0);
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/favourite-businesses/") + kCustomer); }))
        << toastText().toStdString();
    QStringList saved;
    ASSERT_TRUE(settleUntil([&] { return (saved = recordedFavourites()).size() == 1; }));

    // The favourites from the list's header: a back arrow, the saved restaurant's card.
    click(QStringLiteral("listingFavourites"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_FAVOURITES_MOB; })) << route().toStdString();
    QListView* favourites = namedList();
    ASSERT_TRUE(favourites);
    ASSERT_EQ(favourites->model()->rowCount(), 1);
    EXPECT_EQ(favourites->model()->index(0, 0).data().toString(), QStringLiteral("Demo Grill House"));
    ASSERT_NE(leadingButton(), nullptr);
    EXPECT_EQ(leadingButton()->picture(), appbaricons::backPicture);
    screenshot(QStringLiteral("journey_phone_favourites"));

    // Its heart takes it out at the back end and off the page, which then says it holds nothing.
    pressHeart(favourites, 0);
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ DELETE /api/v1/favourite-businesses/") + kCustomer + QStringLiteral("/items/")
                          + saved.front() + QStringLiteral(" 200"));
    })) << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown<QLabel>(QStringLiteral("listingEmpty")) != nullptr; }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("listingEmpty"))->text(), QStringLiteral("No favourite restaurants"));
    EXPECT_TRUE(recordedFavourites().isEmpty()) << "the back end still lists the restaurant";
    screenshot(QStringLiteral("journey_phone_favourites_empty"));

    // The arrow: back to the list, which reads the customer's hearts again.
    const int readsBefore = favouriteReads();
    click(QStringLiteral("favouritesBack"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB; })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return favouriteReads() > readsBefore; })) << "the list did not read its hearts again";

    // The bar's tab: the same page in the list's place, with a cross that puts the list back.
    const size_t depth = navigator().stack().size();
    click(shown(QStringLiteral("bottomNavFavourites")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_FAVOURITES_MOB && leadingButton(); }))
        << route().toStdString();
    EXPECT_EQ(navigator().stack().size(), depth) << "the tab is stacked, not in the list's place";
    EXPECT_EQ(leadingButton()->picture(), appbaricons::closePicture);
    EXPECT_NE(shown<QLabel>(QStringLiteral("listingEmpty")), nullptr) << "the list as it was left";
    screenshot(QStringLiteral("journey_phone_favourites_tab"));
    click(QStringLiteral("favouritesBack"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB; })) << route().toStdString();
    EXPECT_EQ(navigator().stack().size(), depth);
}

} // namespace favourites_phone_journey_test
