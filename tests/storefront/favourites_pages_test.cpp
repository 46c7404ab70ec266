// The favourites pages as the program routes them: the phone page and the desktop panel on the
// one favourites controller, the way back by how the page was opened, and a card that opens the
// restaurant's menu for ordering.
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/storefront_feature.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/shell/feature.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "storefront/favourites_test_support.h"
#include "storefront/storefront_test_records.h"
#include "support/overlay_host_probe.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class FavouritesPages : public testsupport::ScreenTest {
protected:
    FavouritesPages()
    {
        installToastCard(host(), [] { return AppPlateform::isWebOrDesktopPlateform; });
        boxOpen = testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata"));
        signIn(QStringLiteral("u1"));
        OnlineOrderUtil::reset();
        Business grill = sftest::allDay();
        grill.id = QStringLiteral("b1");
        grill.name = QStringLiteral("Demo Grill House");
        Business tandoor = grill;
        tandoor.id = QStringLiteral("b2");
        tandoor.name = QStringLiteral("Tandoor Corner");
        grill.categoryIds = tandoor.categoryIds = {QStringLiteral("cat-grill")};
        BusinessContext::instance().setAllBusinesses({grill, tandoor});
        registry().put<StorefrontSource>(source);
        // The program's own favourites routes; the list and the menus stand in.
        for (const AppPages::PageRow& row : storefrontFeature().routes())
            if (row.path == Routes::MORVESSA_SFR_FAVOURITES_MOB || row.path == Routes::PATH_RESTAURANTS_FAVOURITES)
                navigator().routes().add({row.path, row.title, row.page, row.bindings, {}, {}});
        navigator().routes().add({Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, QStringLiteral("Restaurants"), standIn("listStandIn"),
                                  {[this](const fw::RouteContext& ctx) {
                                      listing = ctx.registry().put(std::make_shared<MorvessaSfrRestaurantsListingMobController>(source));
                                  }},
                                  {},
                                  {}});
        navigator().routes().add(
            {Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB, QStringLiteral("Menu"), standIn("menuStandIn"), {}, {}, {}});
        navigator().routes().add(
            {Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB, QStringLiteral("Menu"), standIn("storefrontStandIn"), {}, {}, {}});
    }
    ~FavouritesPages() override
    {
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        OnlineOrderUtil::reset();
    }
    static fw::PageFactory standIn(const char* name)
    {
        return [name](const fw::RouteContext&) -> QWidget* {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            return page;
        };
    }
    static void signIn(const QString& id)
    {
        User customer;
        customer.id = id;
        customer.name = QStringLiteral("Demo Customer");
        customer.role = QStringLiteral("CUSTOMER");
        Session::storeLoggedInUser(customer);
        Session::userLoginInState().set(true);
    }
    // The list, then the favourites over it: pushed from the list's heart, or in its place from
    // the bottom bar's tab.
    void openFavourites(bool fromBottomNav)
    {
        (void)navigator().offAllNamed(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
        settle();
        if (fromBottomNav)
            (void)navigator().offNamed(Routes::MORVESSA_SFR_FAVOURITES_MOB, fw::ArgMap{{QStringLiteral("fromBottomNav"), true}});
        else
            (void)navigator().toNamed(Routes::MORVESSA_SFR_FAVOURITES_MOB);
        settle();
        settle();
    }
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host()));
        return fw::OverlayHostProbe::toastVisible(host()) && card ? card->message() : QString();
    }
    void systemBack()
    {
        fw::spawn(navigator().maybeBack(), QStringLiteral("test.back"));
        settle();
    }

    InMemorySecureStore keys;
    QTemporaryDir dir;
    bool boxOpen = false;
    std::shared_ptr<sftest::FixedFavouritesSource> source =
        std::make_shared<sftest::FixedFavouritesSource>(std::vector<QString>{QStringLiteral("b2")});
    std::shared_ptr<MorvessaSfrRestaurantsListingMobController> listing;
};

// Pushed from the list, the page has a back arrow, and the arrow and the back key both go back
// one route; opened as a tab, it has a cross that puts the list in its place, and the back key
// first warns and stays. Whenever the page is left, the list it leads to reads its hearts again
// after the next frame.
TEST_F(FavouritesPages, TheWayBackFollowsHowThePageWasOpened)
{
    ASSERT_TRUE(boxOpen);
    struct Row {
        const char* name;
        bool fromBottomNav;
        bool backKey; // else the bar's leading button
        const char* glyph;
        QString route;
        size_t stack;
        bool heartsRead;
        const char* toast;
    };
    const Row rows[] = {
        {"ListArrowGoesBack", false, false, "back", Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, 1, true, ""},
        {"ListBackKeyGoesBack", false, true, "back", Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, 1, true, ""},
        {"TabCrossPutsTheListInItsPlace", true, false, "close", Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, 1, true, ""},
        {"TabBackKeyWarnsAndStays", true, true, "close", Routes::MORVESSA_SFR_FAVOURITES_MOB, 1, false,
         "Press back again to exit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openFavourites(row.fromBottomNav);
        ASSERT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_FAVOURITES_MOB);
        ASSERT_EQ(navigator().stack().size(), row.fromBottomNav ? 1u : 2u);
        auto* lead = dynamic_cast<AppBarIconButton*>(find<QWidget>(QStringLiteral("favouritesBack")));
        ASSERT_NE(lead, nullptr);
        EXPECT_EQ(lead->picture(),
                  QString::fromLatin1(row.glyph) == QLatin1String("close") ? appbaricons::closePicture : appbaricons::backPicture);
        // The customer's tabs under the page, Favourites chosen.
        EXPECT_NE(find<QWidget>(QStringLiteral("bottomNavFavourites")), nullptr);
        const size_t readsBefore = source->readsBy.size();
        if (row.backKey)
            systemBack();
        else
            click(QStringLiteral("favouritesBack"));
        settle();
        EXPECT_EQ(navigator().currentRoute(), row.route);
        EXPECT_EQ(navigator().stack().size(), row.stack);
        EXPECT_EQ(toastText(), QString::fromLatin1(row.toast));
        EXPECT_EQ(source->readsBy.size() - readsBefore, row.heartsRead ? 1u : 0u) << "the list's hearts read again";
        settle(2100ms);
    }
}

// Opened as a tab with a page beneath, the back key leaves only when pressed again within two
// seconds of the first press; after more than two seconds it warns again.
TEST_F(FavouritesPages, TheTabLeavesOnASecondBackKeyWithinTwoSeconds)
{
    ASSERT_TRUE(boxOpen);
    (void)navigator().offAllNamed(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
    settle();
    (void)navigator().toNamed(Routes::MORVESSA_SFR_FAVOURITES_MOB, fw::ArgMap{{QStringLiteral("fromBottomNav"), true}});
    settle();
    systemBack();
    EXPECT_EQ(toastText(), QStringLiteral("Press back again to exit"));
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_FAVOURITES_MOB);
    settle(2100ms);
    systemBack();
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_FAVOURITES_MOB) << "a press after the window asks again";
    settle(1500ms);
    systemBack();
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB) << "the second press within two seconds";
}

// A card selects its restaurant for ordering with the stored delivery area and a fresh order in
// progress, then opens the phone's menu over the page; in the large-screen layout the page goes
// first and the desktop storefront opens in its place.
TEST_F(FavouritesPages, ACardOpensTheRestaurantsMenuWithAFreshOrder)
{
    ASSERT_TRUE(boxOpen);
    AreaInfo stored = AreaInfo::empty();
    stored.id = QStringLiteral("a7");
    stored.estimatedDeliveryTime = QStringLiteral("30");
    stored.deliveryTimeType = QStringLiteral("03");
    stored.deliveryCharges = 150;
    ASSERT_TRUE(app_prefs::saveAllDeliveryAreas(std::map<QString, AreaInfo>{{QStringLiteral("b2"), stored}},
                                                [](const AreaInfo& a) { return a.toMap(); }));
    struct Row {
        const char* name;
        bool largeScreen;
        QString route;
        std::vector<QString> stack;
    };
    const Row rows[] = {
        {"Phone", false, Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB,
         {Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, Routes::MORVESSA_SFR_FAVOURITES_MOB,
          Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB}},
        {"LargeScreen", true, Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB,
         {Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OnlineOrderUtil::getInstance().onlineBusiness.id = QStringLiteral("b-other");
        OnlineOrderUtil::getInstance().orderInProgress.update(
            [](OnlineOrderUtil::OrderBox& box) { box.order.deliveryType = QStringLiteral("HOME_DELIVERY"); });
        openFavourites(false);
        auto* list = find<QListView>(QStringLiteral("restaurantList"));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->model()->rowCount(), 1);
        const bool large = std::exchange(AppPlateform::isWebOrDesktopPlateform, row.largeScreen);
        const QRect card = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.left() + 40, card.center().y()));
        settle();
        AppPlateform::isWebOrDesktopPlateform = large;
        EXPECT_EQ(navigator().currentRoute(), row.route);
        std::vector<QString> stack;
        for (const fw::RouteInfo& r : navigator().stack())
            stack.push_back(r.name);
        EXPECT_EQ(stack, row.stack);
        auto shared = CustomBaseController::instance()->shippingAddressController();
        EXPECT_EQ(shared->selectedBusiness.value().id, QStringLiteral("b2"));
        jsonio::ReadStatus status;
        const AreaInfo chosen = AreaInfo::fromMap(shared->selectedAreaInfo.value().get(), status);
        EXPECT_EQ(chosen.id, QStringLiteral("a7"));
        EXPECT_EQ(chosen.deliveryCharges, 150);
        EXPECT_EQ(OnlineOrderUtil::getInstance().onlineBusiness.id, QStringLiteral("b2"));
        EXPECT_TRUE(OnlineOrderUtil::getInstance().orderInProgress.value().order.deliveryType.isEmpty())
            << "the order in progress was not started afresh";
    }
}

// One controller for the rest of the run: the phone page and the desktop panel share it, and a
// later visit shows the list as it was left without reading it again, unless another customer
// has signed in meanwhile, whose own favourites are read in place of the last one's.
TEST_F(FavouritesPages, BothPagesShareOneListThatIsReadAgainOnlyForAnotherCustomer)
{
    ASSERT_TRUE(boxOpen);
    openFavourites(false);
    auto first = registry().find<MorvessaSfrFavouritesMobController>();
    ASSERT_TRUE(first);
    ASSERT_EQ(source->readsBy, std::vector<QString>{QStringLiteral("u1")}) << "the first visit reads the list";
    EXPECT_EQ(first->favourites.value().size(), 1u);
    navigator().back();
    settle();
    struct Row {
        const char* name;
        QString route;
        const char* customer;
        std::vector<QString> reads;
    };
    const Row rows[] = {
        {"ThePhonePageAgain", Routes::MORVESSA_SFR_FAVOURITES_MOB, "u1", {}},
        {"TheDesktopPanel", Routes::PATH_RESTAURANTS_FAVOURITES, "u1", {}},
        {"AnotherCustomer", Routes::MORVESSA_SFR_FAVOURITES_MOB, "u2", {QStringLiteral("u2")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        signIn(QString::fromLatin1(row.customer));
        source->readsBy.clear();
        (void)navigator().toNamed(row.route);
        settle();
        EXPECT_EQ(registry().find<MorvessaSfrFavouritesMobController>(), first) << "a second controller";
        EXPECT_EQ(source->readsBy, row.reads);
        auto* list = find<QListView>(QStringLiteral("restaurantList"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->model()->rowCount(), 1);
        navigator().back();
        settle();
    }
}

// The phone page is pulled down to read the favourites again, over its cards and over its empty
// state alike.
TEST_F(FavouritesPages, APullReadsTheFavouritesAgainOverTheCardsAndOverTheEmptyState)
{
    ASSERT_TRUE(boxOpen);
    openFavourites(false);
    const auto pull = [this](QWidget* area) {
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(area->isVisible());
        const QPointF at(area->width() / 2.0, 30);
        const auto send = [&](QEvent::Type type, QPointF where, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, where, area->mapToGlobal(where), button, held, Qt::NoModifier);
            QApplication::sendEvent(area, &e);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, at + QPointF(0, 120.0 * i / 4), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + QPointF(0, 120), Qt::LeftButton, Qt::NoButton);
        settle();
        settle();
    };
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 1);
    // The back end no longer lists the restaurant: a pull over the card reads that.
    source->ids.clear();
    const size_t before = source->readsBy.size();
    pull(list->viewport());
    EXPECT_EQ(source->readsBy.size(), before + 1);
    EXPECT_FALSE(list->isVisible());
    QLabel* empty = find<QLabel>(QStringLiteral("listingEmpty"));
    ASSERT_TRUE(empty && empty->isVisible());
    // Saved again elsewhere: a pull over the empty state brings the card back.
    source->ids = {QStringLiteral("b2")};
    auto* emptyArea = dynamic_cast<QAbstractScrollArea*>(find<QWidget>(QStringLiteral("favouritesEmptyScroll")));
    ASSERT_NE(emptyArea, nullptr);
    pull(emptyArea->viewport());
    EXPECT_EQ(source->readsBy.size(), before + 2);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->rowCount(), 1);
}

// The phone page at a phone's size: the bar with the title and the line under it, the saved
// restaurants' cards and the customer's tabs, each within the window.
TEST_F(FavouritesPages, ThePhonePageReadsWholeAtAPhonesSize)
{
    ASSERT_TRUE(boxOpen);
    window()->setFixedSize(390, 844);
    openFavourites(true);
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 1);
    for (const char* name : {"favouritesAppBar", "restaurantList", "customerBottomNavBar"}) {
        QWidget* w = find<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_GT(w->height(), 20) << name;
        const QRect at(w->mapTo(window(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(window()->rect().contains(at)) << name << " runs out of the window";
    }
    screenshot(QStringLiteral("storefront_phone_favourites_tab_390"));
}

} // namespace
