// The large-window storefront on the screen fixture: its records (a restaurant, its area, products
// with and without choices), the pop-ups and the sign-in a test answers for, and the screen with
// its controller over them.
#pragma once

#include "app/custom_widgets/visuals/shimmer.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/session/session.h"
#include "app/core/utils/storefront_cart.h"
#include "app/models/order_holders.h"
#include "app/models/promo_code.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/theme/app_theme.h"
#include "framework/async.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "storefront/storefront_test_records.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "app/core/secure/secure_store.h"
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace sfr_web_tests {

using namespace std::chrono_literals;

inline OptionItem webOption(const char* name, int64_t price, int64_t quantity, bool free = false, bool available = true,
                            const char* displayName = "")
{
    OptionItem o;
    o.id = QString::fromLatin1(name);
    o.name = QString::fromLatin1(name);
    o.displayName = QString::fromLatin1(displayName);
    o.price = price;
    o.quantity = quantity;
    o.isFree = free;
    o.isAvailable = available;
    o.isSelected = true;
    return o;
}

// The defaults give a taxed product that is on sale. The category id must match the one make()
// files the menu under, and tests change single fields on the returned copy, such as status "02"
// for an add-on the cart must not offer.
inline Product webProduct(const char* id, const char* name, int64_t price)
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(name);
    p.sellingPrice = price;
    p.categoryId = QStringLiteral("cat-burgers");
    p.status = QStringLiteral("01");
    p.productType = QStringLiteral("G");
    p.approvalStatus = QStringLiteral("01");
    p.sellOnline = true;
    p.isCurrentlyAvailable = true;
    p.taxApplied = true;
    return p;
}

// Its one required group has nothing picked, so a quick add cannot settle it and a choice is
// needed first. Picking the roll prices a unit at 1,550 + 120 = 1,670, because a selected option
// of quantity 0 still counts once.
inline Product webOptioned()
{
    Product p = webProduct("prd-018", "Chicken Tikka", 1550);
    OptionGroup serving;
    serving.id = QStringLiteral("og-serving");
    serving.title = QStringLiteral("Serving");
    serving.isRequired = true;
    serving.options = {webOption("Boti plate", 0, 0), webOption("Roll paratha", 120, 0)};
    // webOption() marks its options as selected, so the selection is cleared here to leave the
    // required group unanswered.
    for (OptionItem& o : serving.options)
        o.isSelected = false;
    p.optionGroups = {serving};
    return p;
}

inline Business webRestaurant(bool standardCharges = false)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("biz-demo-001");
    b.name = QStringLiteral("Demo Grill House");
    b.addressInfo.address = QStringLiteral("F-7 Markaz, Islamabad");
    b.addressInfo.latitude = QStringLiteral("33.7206");
    b.addressInfo.longitude = QStringLiteral("73.0553");
    b.useStandardDeliveryCharges = standardCharges;
    b.izTaxAppliedOnProducts = true;
    b.taxType = QStringLiteral("S");
    b.salesTaxOnCash = Decimal::fromInt(16);
    // The same area as webArea(), in the JSON form the restaurant record holds. Keep the id, times
    // and charge of 150 equal in both, since make() hands the controller the two together.
    b.areaInfoList = {jsonio::JsonMap(boost::json::parse(R"({"id":"003","name":"Within 3 km","estimatedDeliveryTime":"30",)"
                                                         R"("deliveryTimeType":"03","deliveryCharges":150})")
                                          .as_object())};
    // Open on each scheduled day, so a result does not depend on the weekday the tests run.
    for (TimeSchedule& day : b.businessTimings)
        day.isOpen = true;
    return b;
}

inline AreaInfo webArea()
{
    AreaInfo a;
    a.id = QStringLiteral("003");
    a.name = QStringLiteral("Within 3 km");
    a.estimatedDeliveryTime = QStringLiteral("30");
    a.deliveryTimeType = QStringLiteral("03");
    a.deliveryCharges = 150;
    return a;
}

// The pop-ups a test answers for: what was asked, and the answers given.
class WebPopupsInTest final : public SfrStorefrontPopups {
public:
    bool confirmAnswer = true;
    int confirms = 0;
    int checkouts = 0;
    // One entry for each time the choice pop-up opened, holding the candidates it was offered.
    std::vector<std::vector<Product>> choices;
    std::vector<std::pair<double, double>> picks;
    // Left empty, the place picker returns no address, as if the customer had picked nothing.
    std::optional<ShippingAddress> pickAnswer;
    int browseOthers = 0;
    std::optional<PromoCode> voucherAnswer;
    QStringList errors; // "title: message" of each error shown
    std::function<void()> duringCheckout;

    QCoro::Task<void> productChoice(std::vector<Product> candidates, std::optional<Product>) override
    {
        choices.push_back(std::move(candidates));
        co_return;
    }
    QCoro::Task<void> reservation(Product, Business) override { co_return; }
    QCoro::Task<void> checkout() override
    {
        // Counted before the wait, so a test sees the opening at once, and a second opening during
        // the wait would show as 2.
        ++checkouts;
        // Open for a second of the clock: presses meanwhile find it open.
        co_await fw::sleepFor(1000ms);
    }
    QCoro::Task<std::optional<PromoCode>> voucher(QString, int64_t) override { co_return voucherAnswer; }
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++confirms;
        co_return confirmAnswer;
    }
    QCoro::Task<void> error(QString title, QString message) override
    {
        errors.push_back(title + QStringLiteral(": ") + message);
        co_return;
    }
    QCoro::Task<void> moreInfo(Business) override { co_return; }
    QCoro::Task<void> reviews(Business) override { co_return; }
    QCoro::Task<std::optional<ShippingAddress>> pickPlace(double latitude, double longitude, ShippingAddress) override
    {
        picks.emplace_back(latitude, longitude);
        co_return pickAnswer;
    }
    QCoro::Task<bool> browseOther(QString) override
    {
        // The answer is fixed at false; a test can only count how often the question came up.
        ++browseOthers;
        co_return false;
    }
};

// Counts openings and drops the completion callback, so the sign-in never finishes by itself. A
// test that needs the signed-in state calls signInCustomer().
class SignInInTest final : public StorefrontSignIn {
public:
    int opened = 0;
    void open(std::function<void()>) override { ++opened; }
};

class WebStorefront : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // A failure here ends SetUp early and skips the test body, but TearDown still runs.
        ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
    }
    void TearDown() override
    {
        // Null when the test never called make() or SetUp failed.
        if (controller)
            controller->close();
        // The order holder, session and translations outlive the fixture object, so they are put
        // back for the next test.
        OnlineOrderUtil::reset();
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        fw::Translations::instance().clear();
    }
    void make(Business business = webRestaurant())
    {
        controller = std::make_shared<SfrItemsListingWebController>(std::make_shared<RestStorefrontSource>(), business, webArea(),
                                                                    popups, signIn);
        // The business is set up before the menu is filed; the category click and the order
        // calculations come last, once there are products to work on.
        controller->proceedWithBusinessAndProductSetup();
        sftest::fileMenu(*controller, {burger, drink, webOptioned()},
                                      {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
        controller->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
        controller->setUpOrderCalculations();
    }
    void signInCustomer()
    {
        User user;
        user.id = QStringLiteral("usr-customer-004");
        user.name = QStringLiteral("Sana Customer");
        // The user is stored before the flag turns true, so code reacting to the flag already
        // finds the customer.
        Session::storeLoggedInUser(user);
        Session::userLoginInState().set(true);
    }
    // The storefront's page for the fixture's controller, at `size`, settled.
    QWidget* showStorefrontAt(QSize size)
    {
        // A local copy of the shared pointer lets the page factory hold the controller itself
        // rather than reach through the fixture.
        auto c = controller;
        QWidget* page = showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
        page->resize(size);
        settle();
        return page;
    }
    QString lineOf(const Product& p) const
    {
        // A cart line's id carries a suffix for its choices, as in "p1_opt_dalroj00" for product
        // "p1", so the base id is compared. With several configurations of one product, the first
        // line wins.
        for (const Product& line : controller->cartLines.value())
            if (storefront::baseProductId(line.id) == p.id)
                return line.id;
        // An empty id means the product has no line in the cart.
        return {};
    }

    InMemorySecureStore keys;
    QTemporaryDir dir;
    Product burger = webProduct("prd-001", "Classic Beef Burger", 650);
    Product drink = webProduct("prd-021", "Mint Margarita", 180);
    std::shared_ptr<WebPopupsInTest> popups = std::make_shared<WebPopupsInTest>();
    std::shared_ptr<SignInInTest> signIn = std::make_shared<SignInInTest>();
    std::shared_ptr<SfrItemsListingWebController> controller;
};

} // namespace sfr_web_tests
