// The demo customer on the phone layout, in the whole program over the local back end: signs in,
// opens the demo restaurant from the restaurant list, and searches its menu for a dish it does
// not have. The menu says "No Result" and "Try a different keyword." in place of its list, and
// a word it has brings the list back.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "e2e/program_journey.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <cmath>

#include <gtest/gtest.h>

namespace storefront_menu_phone_journey_test {

using namespace std::chrono_literals;

class StorefrontMenuPhoneJourney : public journey::ProgramJourney {
protected:
    StorefrontMenuPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(StorefrontMenuPhoneJourney, AMenuSearchThatFindsNothingSaysSoAndAMatchBringsTheListBack)
{
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    QListView* restaurants = nullptr;
    // The list has come in once its first row names a restaurant (while it loads, it holds card
    // shapes without names).
    ASSERT_TRUE(settleUntil([&] {
        restaurants = shown<QListView>(QStringLiteral("restaurantList"));
        return restaurants && restaurants->model()->rowCount() > 0
            && !restaurants->model()->index(0, 0).data().toString().isEmpty();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    const QModelIndex first = restaurants->model()->index(0, 0);
    ASSERT_EQ(first.data().toString(), QStringLiteral("Demo Grill House"));
    // The phone's card: 350 high, with its 200-high cover; the header's account menu behind the
    // compact 40-unit photo.
    const auto* cards = dynamic_cast<const RestaurantCardDelegate*>(restaurants->itemDelegate());
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(restaurants->visualRect(first).height(), 350);
    EXPECT_EQ(cards->coverRect(restaurants->visualRect(first)).height(), 200);
    auto* trigger = shown<QWidget>(QStringLiteral("profileMenuTrigger"));
    ASSERT_NE(trigger, nullptr) << "no account menu on the phone's restaurant list";
    EXPECT_EQ(trigger->width(), int(std::lround(40 * popup_menus::designUnit()))) << "not the compact trigger";
    screenshot(QStringLiteral("journey_phone_restaurant_list"));
    QTest::mouseClick(restaurants->viewport(), Qt::LeftButton, Qt::NoModifier, restaurants->visualRect(first).center());
    settle();
    QListView* menu = nullptr;
    // The menu has come in once its search field stands where its placeholder stood (while it
    // loads, the list holds placeholders of its own).
    ASSERT_TRUE(settleUntil([&] {
        menu = shown<QListView>(QStringLiteral("menuList"));
        return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB && menu && menu->model()->rowCount() > 0
            && shown(QStringLiteral("menuSearch")) != nullptr;
    })) << route().toStdString();
    EXPECT_EQ(shown(QStringLiteral("menuEmpty")), nullptr) << "a menu with dishes shows them";

    typeInto(QStringLiteral("menuSearch"), QStringLiteral("sushi"));
    QWidget* empty = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (empty = shown(QStringLiteral("menuEmpty"))) != nullptr; }));
    EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("noRecordTitle"))->text(), QStringLiteral("No Result"));
    EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("noRecordSubtitle"))->text(), QStringLiteral("Try a different keyword."));
    EXPECT_FALSE(menu->isVisible());
    screenshot(QStringLiteral("journey_menu_search_no_result"));

    typeInto(QStringLiteral("menuSearch"), QStringLiteral("zinger"));
    ASSERT_TRUE(settleUntil([&] { return menu->isVisible() && shown(QStringLiteral("menuEmpty")) == nullptr; }));
    QStringList shownRows;
    for (int i = 0; i < menu->model()->rowCount(); ++i)
        shownRows << menu->model()->index(i, 0).data().toString();
    EXPECT_TRUE(shownRows.join(u'|').contains(QStringLiteral("Zinger Burger"))) << shownRows.join(u'|').toStdString();
}

} // namespace storefront_menu_phone_journey_test
