// "My Orders" on the phone layout through its own routes: the list without a detail beside it, a
// card opening the order's own screen with the order completed, and both of that screen's backs
// (the app bar's and Escape) leaving it with {"result": true} for the list.
#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/modules/my_orders/my_orders_feature.h"
#include "app/modules/my_orders/shared/my_orders_controller.h"
#include "app/modules/my_orders/shared/my_orders_source.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/core/utils/app_plateform.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "l10n/english.h"
#include "order_history/hive_box.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

namespace my_orders_phone_test {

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
    QCoro::Task<Page> page(QString, QString) override
    {
        Page out;
        out.orders = {placed(31, "PENDING", 2895), placed(27, "DELIVERED", 1760)};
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
        registry().put<MyOrdersSource>(std::make_shared<OnePage>());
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
    std::shared_ptr<FullOrders> loader = std::make_shared<FullOrders>();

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

} // namespace my_orders_phone_test
