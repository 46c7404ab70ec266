// A signed-out customer on the desktop, against the local back end: the restaurant list of their
// city shows the restaurant categories of the configuration that its restaurants carry; a burger
// goes into the cart from the demo restaurant's menu; "Proceed to checkout" opens the program's
// own sign-in page; the customer signs in there with the demo password and lands back on the cart,
// with the burger still in it and the order now theirs.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/storefront_cart.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/routes/app_pages.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_core_start.h"
#include "e2e/second_till.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace storefront_sign_in_journey {

using namespace std::chrono_literals;

class CartSignInJourney : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_desktop = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = true;
        m_rootBefore = UrlContants::BASE_URL();
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
    }
    void TearDown() override
    {
        OnlineOrderUtil::reset();
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        fw::Translations::instance().clear();
        AppConfigStore::resetForTests();
        HiveServiceProbe::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(m_rootBefore);
        remote::V1DioClient::instance().reset();
        AppPlateform::isWebOrDesktopPlateform = m_desktop;
    }

    // Real replies arrive while a little virtual time passes, until `done` holds.
    template <typename Predicate>
    bool settleUntil(Predicate done)
    {
        return testsupport::waitUntil([&] {
            settle(50ms);
            return done();
        });
    }
    void typeInto(const QString& objectName, const QString& text)
    {
        auto* edit = find<QLineEdit>(objectName);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        edit->clear();
        type(objectName, text);
    }

    // Signed out, against the local back end: the restaurant list of Islamabad, then one burger
    // from the demo restaurant's menu in the cart; `lineId` is its line.
    void signedOutCartWithABurger(QString& lineId)
    {
        ASSERT_TRUE(m_backend.start()) << m_backend.error().toStdString();
        // The restaurant takes orders only while its day is open.
        ASSERT_TRUE(e2e::openDemoDay(m_backend.apiRoot()));
        ASSERT_TRUE(journey::startCoreAgainst(m_backend, m_dir.path()));
        // The back end's configuration, as the splash takes it.
        const auto synced = testsupport::await(AppConfigRemoteLoader::syncOnSplash(QString()));
        ASSERT_TRUE(synced && synced->config);
        ASSERT_TRUE(testsupport::await(AppConfigSession::apply(*synced->config)));
        AppPages::install(navigator().routes(), programFeatures());
        wireFeatureServices(programFeatures());
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        auto source = registry().find<StorefrontSource>();
        if (!source)
            source = std::make_shared<RestStorefrontSource>();

        // The list of Islamabad, signed out: "All" and the categories its restaurant carries.
        ShippingAddress home = ShippingAddress::empty();
        home.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
        home.city = QStringLiteral("Islamabad");
        home.latitude = QStringLiteral("33.7296");
        home.longitude = QStringLiteral("73.0553");
        auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
        ASSERT_TRUE(testsupport::await(listing->load(QStringLiteral("Islamabad"), home)));
        ASSERT_TRUE(testsupport::await(listing->loadCategories()));
        QStringList tabs;
        for (const Category& c : listing->categories.value())
            tabs << c.name;
        EXPECT_EQ(tabs, (QStringList{"All", "Burgers", "Pizza", "Karahi & BBQ", "Drinks", "Desserts"}));
        showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
        settle();
        EXPECT_EQ(find<QPushButton>(QStringLiteral("categoryTab_3"))->text(), QStringLiteral("Karahi && BBQ"))
            << "the name as it stands, not a shortcut";
        screenshot(QStringLiteral("journey_storefront_list_tabs"));
        ASSERT_EQ(listing->restaurants.value().size(), 1u);
        const RestaurantCardData card = listing->restaurants.value().front();
        listing->chooseRestaurant(card);

        // A burger from the menu.
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, card.business, card.area);
        ASSERT_TRUE(testsupport::await(menu->start()));
        Product burger;
        for (const auto& entry : menu->visibleItems)
            for (const Product& p : entry)
                if (p.id == QLatin1String("prd-001"))
                    burger = p;
        ASSERT_EQ(burger.id, QStringLiteral("prd-001"));
        ASSERT_EQ(menu->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
        ASSERT_EQ(StorefrontCart().productLines().size(), 1u);
        lineId = StorefrontCart().productLines().front()->id;
    }
    // The program's sign-in page, signed in there as the demo customer.
    void signInOnTheProgramsPage()
    {
        ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::LOGNIN_STEP0_OPTIONS_WEB; }))
            << navigator().currentRoute().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("customer"));
        click(QStringLiteral("usePasswordSegment"));
        typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer")));
        click(QStringLiteral("logInButton"));
        ASSERT_TRUE(settleUntil([&] {
            return navigator().currentRoute() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB
                && !Session::getLoggedInUser().id.isEmpty();
        })) << navigator().currentRoute().toStdString();
        settle(600ms);
    }

    testsupport::LocalBackend m_backend;
    QTemporaryDir m_dir;
    bool m_desktop = false;
    QString m_rootBefore;
};

TEST_F(CartSignInJourney, TheCustomerSignsInOnTheProgramsPageAndIsBackOnTheCartWithIt)
{
    QString lineId;
    ASSERT_NO_FATAL_FAILURE(signedOutCartWithABurger(lineId));

    // The cart, signed out: "Proceed to checkout" opens the program's sign-in page.
    (void)navigator().toNamed(Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
    ASSERT_TRUE(
        settleUntil([&] { return navigator().currentRoute() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB; }));
    click(QStringLiteral("proceedToCheckout"));
    ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::LOGNIN_STEP0_OPTIONS_WEB; }))
        << navigator().currentRoute().toStdString();
    settle(600ms);
    typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("customer"));
    click(QStringLiteral("usePasswordSegment"));
    typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer")));
    screenshot(QStringLiteral("journey_storefront_cart_sign_in"));
    click(QStringLiteral("logInButton"));

    // Back on the cart, the burger kept, the order the customer's.
    ASSERT_TRUE(settleUntil([&] {
        return navigator().currentRoute() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB
            && !Session::getLoggedInUser().id.isEmpty();
    })) << navigator().currentRoute().toStdString();
    settle(600ms);
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-customer-004"));
    const auto lines = StorefrontCart().productLines();
    ASSERT_EQ(lines.size(), 1u) << "the cart is kept";
    EXPECT_EQ(lines.front()->id, lineId);
    EXPECT_EQ(lines.front()->selectedQuantity.value(), 1);
    EXPECT_EQ(OnlineOrderUtil::getInstance().onlineBusiness.id, QStringLiteral("biz-demo-001"));
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.receiverInfo.id, QStringLiteral("usr-customer-004"));
    screenshot(QStringLiteral("journey_storefront_cart_after_sign_in"));
    // Signed in now, the cart goes on to the checkout.
    click(QStringLiteral("proceedToCheckout"));
    EXPECT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB; }))
        << navigator().currentRoute().toStdString();
}

// "Apply a voucher" on the cart, signed out: the customer is asked to sign in first; "Yes, Login"
// opens the program's sign-in page, and back on the cart, signed in, the same row opens the
// restaurant's vouchers from the back end. No voucher went on by itself.
TEST_F(CartSignInJourney, AVoucherAsksASignedOutCustomerToSignInFirst)
{
    QString lineId;
    ASSERT_NO_FATAL_FAILURE(signedOutCartWithABurger(lineId));
    (void)navigator().toNamed(Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
    ASSERT_TRUE(
        settleUntil([&] { return navigator().currentRoute() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB; }));
    click(QStringLiteral("cartApplyVoucher"));
    ASSERT_TRUE(settleUntil([&] {
        auto* message = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QStringLiteral("dialogMessage")));
        return message && message->text() == QStringLiteral("You need to login to apply promo code. Do you want to login now?");
    }));
    screenshot(QStringLiteral("journey_storefront_voucher_sign_in_first"));
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_NO_FATAL_FAILURE(signInOnTheProgramsPage());
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.receiverInfo.id, QStringLiteral("usr-customer-004"));
    EXPECT_TRUE(OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.promoCode.id.isEmpty());
    ASSERT_EQ(StorefrontCart().productLines().size(), 1u);
    EXPECT_EQ(StorefrontCart().productLines().front()->id, lineId);
    // Signed in, the row opens the vouchers the back end offers for the restaurant.
    click(QStringLiteral("cartApplyVoucher"));
    ASSERT_TRUE(settleUntil([&] {
        auto* cards = find<QListView>(QStringLiteral("voucherCards"));
        return cards && cards->isVisible() && cards->model()->rowCount() > 0;
    })) << navigator().currentRoute().toStdString();
    screenshot(QStringLiteral("journey_storefront_voucher_after_sign_in"));
}

} // namespace storefront_sign_in_journey
