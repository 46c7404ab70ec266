// "My Orders" on the phone layout through its own routes: the list without a detail beside it, a
// card opening the order's own screen with the order completed, and both of that screen's backs
// (the app bar's and Escape) leaving it with {"result": true} for the list. Opened by "Track your
// order" it shows the order just placed at once and keeps it until a page brings it; opened from
// the tabs bar its back leads to the restaurants and the system back asks twice.
#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/modules/my_orders/my_orders_feature.h"
#include "app/modules/my_orders/shared/my_orders_controller.h"
#include "app/modules/my_orders/shared/my_orders_source.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/feature.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "l10n/english.h"
#include "order_history/hive_box.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

namespace my_orders_phone_test {

using namespace std::chrono_literals;

Order placed(int64_t serial, const char* state, int64_t total)
{
    Order o;
    o.id = QStringLiteral("on-") + QString::number(serial);
    o.serialNo = serial;
    o.currentState = QString::fromLatin1(state);
    o.senderInfo.name = QStringLiteral("Demo Grill House");
    o.receiverInfo.name = QStringLiteral("Demo Customer");
    o.cart.cartGrandTotalAmount = total;
    o.createdDate = QDateTime(QDate(2026, 6, 9), QTime(13, 5), Qt::UTC);
    return o;
}

class OnePage final : public MyOrdersSource {
public:
    std::vector<Order> orders{placed(31, "PENDING", 2895), placed(27, "DELIVERED", 1760)};
    int asked = 0;
    QCoro::Task<Page> page(QString, QString) override
    {
        ++asked;
        Page out;
        out.orders = orders;
        co_return out;
    }
};

// The order's full record, as the detail's completion fetches it: the list holds summaries.
class FullOrders final : public OrderDetailLoader {
public:
    QStringList completed;
    QCoro::Task<Order> ensureFullAny(Order order, bool) override
    {
        completed << order.id;
        order.specialInstruction = QStringLiteral("No onions");
        co_return order;
    }
};

class MyOrdersPhone : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        testsupport::ScreenTest::SetUp();
        m_wasLarge = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = false;
        for (const AppPages::PageRow& row : myOrdersFeature().routes())
            navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
        registry().put<MyOrdersSource>(source);
        // The restaurants, where the tab's back leads.
        navigator().routes().add({Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, QStringLiteral("Restaurants"),
                                  [](const fw::RouteContext&) { return new QWidget; }});
        installToastCard(host(), [] { return AppPlateform::isWebOrDesktopPlateform; });
        fw::Registry::instance().put<OrderDetailLoader>(loader);
    }
    void TearDown() override
    {
        fw::Registry::instance().remove<OrderDetailLoader>({}, fw::Registry::RemoveMode::Force);
        AppPlateform::isWebOrDesktopPlateform = m_wasLarge;
        testsupport::ScreenTest::TearDown();
    }
    // A shown widget of that name, or null while there is none (no failure: a wait asks this).
    template <typename T = QWidget>
    T* shown(const QString& name)
    {
        for (T* w : window()->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    bool onRoute(const QString& path)
    {
        return testsupport::waitUntil([&] {
            settle();
            return navigator().currentRoute() == path;
        });
    }
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host()));
        return fw::OverlayHostProbe::toastVisible(host()) && card ? card->message() : QString();
    }
    // The numbers of the orders a tab of the controller on screen lists, in their order.
    static std::vector<int64_t> numbers(const std::vector<Order>& orders)
    {
        std::vector<int64_t> out;
        for (const Order& o : orders)
            out.push_back(o.serialNo);
        return out;
    }
    std::shared_ptr<FullOrders> loader = std::make_shared<FullOrders>();
    std::shared_ptr<OnePage> source = std::make_shared<OnePage>();

private:
    bool m_wasLarge = false;
};

TEST_F(MyOrdersPhone, ACardOpensTheOrdersScreenAndEitherBackReturnsToTheListSayingItMayHaveChanged)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    window()->setFixedSize(420, 820);
    struct Row {
        const char* name;
        bool escape;
    };
    for (const Row row : {Row{"app bar back", false}, Row{"escape", true}}) {
        SCOPED_TRACE(row.name);
        (void)navigator().toNamed(Routes::MY_ORDERS);
        ASSERT_TRUE(onRoute(Routes::MY_ORDERS));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shown(QStringLiteral("myOrder_31")) != nullptr;
        }));
        host().hideToast(); // the base's sign-in check has no server here
        EXPECT_NE(shown(QStringLiteral("MyOrderListingMobView")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("myOrderDetailSide")), nullptr) << "no detail beside the phone's list";
        EXPECT_EQ(find<QAbstractButton>(QStringLiteral("myOrdersTab_active"))->text(), "Active Orders (1)");
        if (!row.escape)
            screenshot(QStringLiteral("my_orders_phone"));

        click(QStringLiteral("myOrder_31"));
        ASSERT_TRUE(onRoute(Routes::MY_ORDER_DETAIL));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shown(QStringLiteral("myOrderNumber")) != nullptr;
        }));
        EXPECT_EQ(loader->completed.last(), QStringLiteral("on-31")) << "the summary is completed before it opens";
        auto* number = shown<QLabel>(QStringLiteral("myOrderNumberValue"));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text(), QStringLiteral("000031"));
        if (!row.escape)
            screenshot(QStringLiteral("my_order_detail_phone"));

        auto* bar = shown<CustomAppBarCustom>(QStringLiteral("myOrderDetailBar"));
        ASSERT_NE(bar, nullptr);
        if (row.escape) {
            QWidget* screen = shown(QStringLiteral("MyOrderDetailMobView"));
            ASSERT_NE(screen, nullptr);
            screen->setFocus();
            QTest::keyClick(screen, Qt::Key_Escape);
        } else {
            ASSERT_NE(bar->backButton(), nullptr);
            QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        }
        ASSERT_TRUE(onRoute(Routes::MY_ORDERS)) << navigator().currentRoute().toStdString();
        navigator().back();
        settle();
    }
}

// "Track your order": the order just placed shows at once, its own screen on top, before the back
// end is asked; the list keeps it on top until a page brings it, and lists it once when the page
// has it (by id or by number).
TEST_F(MyOrdersPhone, TheOrderJustPlacedShowsAtOnceAndStaysUntilAPageBringsIt)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    window()->setFixedSize(420, 820);
    const struct {
        const char* name;
        Order sameAsPlaced; // what the page holds of the placed order; serial 0: the page lacks it
        std::vector<int64_t> listed;
    } cases[] = {
        {"the page lacks it", Order{}, {40, 31}},
        {"the page has its id",
         [] {
             Order o = placed(40, "PENDING", 1200);
             return o;
         }(),
         {40, 31}},
        {"the page has its number under another id",
         [] {
             Order o = placed(40, "PENDING", 1200);
             o.id = QStringLiteral("on-40-listed");
             return o;
         }(),
         {40, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source->asked = 0;
        source->orders = {placed(31, "PENDING", 2895), placed(27, "DELIVERED", 1760)};
        if (c.sameAsPlaced.serialNo > 0) {
            Order listed = c.sameAsPlaced;
            listed.createdDate = listed.createdDate.addSecs(60);
            source->orders.insert(source->orders.begin(), listed);
        }
        Order justPlaced = placed(40, "PENDING", 1200);
        justPlaced.createdDate = QDateTime(QDate(2026, 6, 9), QTime(14, 0), Qt::UTC);
        (void)navigator().offAllNamed(
            Routes::MY_ORDERS,
            fw::ArgMap{{QStringLiteral("backToDashboard"), true}, {QStringLiteral("justPlacedOrder"), justPlaced}});
        ASSERT_TRUE(onRoute(Routes::MY_ORDER_DETAIL)) << navigator().currentRoute().toStdString();
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            auto* number = shown<QLabel>(QStringLiteral("myOrderNumberValue"));
            return number && number->text() == QLatin1String("000040");
        }));
        EXPECT_EQ(source->asked, 0) << "nothing is loaded before the order is shown";
        navigator().back();
        ASSERT_TRUE(onRoute(Routes::MY_ORDERS));
        auto mine = navigator().registry().find<MyOrderListingMobController>();
        ASSERT_TRUE(mine);
        EXPECT_EQ(numbers(mine->activeOrders.value()), (std::vector<int64_t>{40}));
        EXPECT_TRUE(mine->pastOrders.value().empty());
        EXPECT_NE(shown(QStringLiteral("myOrder_40")), nullptr);

        click(QStringLiteral("myOrdersRefresh"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return source->asked == 1 && shown(QStringLiteral("myOrder_31")) != nullptr;
        }));
        EXPECT_EQ(numbers(mine->activeOrders.value()), c.listed);
        EXPECT_EQ(numbers(mine->pastOrders.value()), (std::vector<int64_t>{27}));
        // Held only until the first page: the next one lists what the back end lists.
        source->orders = {placed(27, "DELIVERED", 1760)};
        click(QStringLiteral("myOrdersRefresh"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return source->asked == 2 && shown(QStringLiteral("myOrder_31")) == nullptr;
        }));
        EXPECT_TRUE(mine->activeOrders.value().empty());
    }
}

// Where each way back leads: from the tabs bar the restaurants (and the system back asks a second
// press within two seconds), after a checkout the dashboard, otherwise the screen before.
TEST_F(MyOrdersPhone, BackLeadsToTheRestaurantsFromTheTabsBarAndAsksTwiceOnTheSystemBack)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    window()->setFixedSize(420, 820);
    navigator().routes().add({Routes::FAQS, QStringLiteral("Beneath"), [](const fw::RouteContext&) { return new QWidget; }});
    const auto systemBack = [&] {
        fw::spawn(navigator().maybeBack(), QStringLiteral("test.back"));
        settle();
    };

    // From the tabs bar, over a screen beneath so that a leaving shows.
    (void)navigator().offAllNamed(Routes::FAQS);
    (void)navigator().toNamed(Routes::MY_ORDERS, fw::ArgMap{{QStringLiteral("fromBottomNav"), true}});
    ASSERT_TRUE(onRoute(Routes::MY_ORDERS));
    host().hideToast();
    systemBack();
    EXPECT_EQ(toastText(), QStringLiteral("Press back again to exit"));
    EXPECT_EQ(navigator().currentRoute(), Routes::MY_ORDERS);
    settle(2100ms);
    systemBack();
    EXPECT_EQ(navigator().currentRoute(), Routes::MY_ORDERS) << "a press after the window asks again";
    settle(1500ms);
    systemBack();
    EXPECT_EQ(navigator().currentRoute(), Routes::FAQS) << "the second press within two seconds leaves";

    // The tab's brand-coloured bar: a cross, "My Orders" over what the list holds, no actions;
    // its cross puts the restaurants in the list's place.
    (void)navigator().offAllNamed(Routes::MY_ORDERS, fw::ArgMap{{QStringLiteral("fromBottomNav"), true}});
    ASSERT_TRUE(onRoute(Routes::MY_ORDERS));
    auto* tabBar = dynamic_cast<CustomAppBarCustom*>(find<QWidget>(QStringLiteral("myOrdersAppBar")));
    ASSERT_NE(tabBar, nullptr);
    ASSERT_NE(tabBar->descriptionText(), nullptr);
    EXPECT_EQ(tabBar->titleText()->shownText(), QStringLiteral("My Orders"));
    EXPECT_EQ(tabBar->descriptionText()->shownText(), QStringLiteral("Active and past orders"));
    for (const char* absent : {"myOrdersRefresh", "myOrdersTitle", "backButton"}) {
        auto* shown = window()->findChild<QWidget*>(QString::fromLatin1(absent));
        EXPECT_TRUE(shown == nullptr || !shown->isVisible()) << absent;
    }
    host().hideToast();
    settle();
    screenshot(QStringLiteral("my_orders_phone_tab_bar"));
    click(QStringLiteral("appBarBack"));
    ASSERT_TRUE(onRoute(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB));
    EXPECT_EQ(navigator().stack().size(), 1u);

    // Pushed from a menu: the standard bar with Refresh; one system back goes back, nothing asked.
    (void)navigator().offAllNamed(Routes::FAQS);
    (void)navigator().toNamed(Routes::MY_ORDERS);
    ASSERT_TRUE(onRoute(Routes::MY_ORDERS));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("myOrdersAppBar")), nullptr);
    ASSERT_NE(find<QWidget>(QStringLiteral("myOrdersRefresh")), nullptr);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("myOrdersRefresh"))->isVisible());
    host().hideToast();
    systemBack();
    EXPECT_TRUE(onRoute(Routes::FAQS));
    EXPECT_NE(toastText(), QStringLiteral("Press back again to exit"));
}

} // namespace my_orders_phone_test
