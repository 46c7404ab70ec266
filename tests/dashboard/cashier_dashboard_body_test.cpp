// The cashier's home on a phone, as laid out: the placeholder in the shape of the page while it
// loads, then the list inset 15 at the sides and top with gaps of 12, the quick actions in their
// accents with a forward arrow each, tints that deepen under the pointer, the recent sales under
// a receipt tile with a tinted "View all", and the analytics band between two rules.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "app/modules/dashboard/web/role/role_dashboard_views.h"
#include "app/theme/custom_font_style.h"
#include "support/async.h"
#include "support/program_probes.h"
#include "support/screen_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QEnterEvent>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace cashier_dashboard_body_test {

class OneSaleSource final : public RoleDashboardSource {
public:
    QCoro::Task<Orders> orders(RoleOrdersKind, Business, User, QDate, QDate) override
    {
        Order sale;
        sale.id = QStringLiteral("o-1");
        sale.serialNo = 9004;
        sale.currentState = QStringLiteral("DELIVERED");
        sale.paymentMethod = QStringLiteral("CASH");
        sale.cart.cartGrandTotalAmount = 754;
        sale.receiverInfo.name = QStringLiteral("Ayesha");
        sale.createdDate = QDateTime::currentDateTimeUtc().addSecs(-600);
        Orders out;
        out.orders = {sale};
        co_return out;
    }
    QCoro::Task<CheckIn> checkIn(QString, QString, QString) override { co_return CheckIn{}; }
};

class CashierDashboardBody : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        Session::resetForTests();
        User user;
        user.id = QStringLiteral("usr-cashier-002");
        user.role = QStringLiteral("CASHIER");
        user.name = QStringLiteral("Demo Cashier");
        Session::storeLoggedInUser(user);
        Business business;
        business.id = QStringLiteral("biz-1");
        SharedPrefQuery::storeDefaultBusiness(business);
        window()->setFixedSize(412, 860);
    }
    void TearDown() override
    {
        if (c)
            c->close();
        HiveServiceProbe::reset();
    }
    QRect inPage(const QString& name)
    {
        QWidget* w = find<QWidget>(name);
        return w ? QRect(w->mapTo(window(), QPoint(0, 0)), w->size()) : QRect();
    }
    static QColor middleLeft(QWidget* w) { return w->grab().toImage().pixelColor(4, w->height() / 2); }

    QTemporaryDir dir;
    InMemorySecureStore secure;
    std::shared_ptr<CashierDashboardWebController> c;
};

TEST_F(CashierDashboardBody, LoadingThenTheLaidOutPage)
{
    c = std::make_shared<CashierDashboardWebController>(std::make_shared<OneSaleSource>());
    showPage([&] { return role_views::cashierDashboardWebView(c, true); });
    ASSERT_TRUE(c->isLoading.value());
    // The placeholder: header, shift, four cards across, two pairs of charts.
    QWidget* shimmerBox = find<QWidget>(QStringLiteral("roleDashboardShimmer"));
    ASSERT_NE(shimmerBox, nullptr);
    std::vector<std::pair<int, int>> blocks; // top, height
    for (auto* b : shimmerBox->findChildren<ShimmerBox*>(QStringLiteral("cashierShimmerBlock")))
        blocks.emplace_back(b->y(), b->height());
    std::sort(blocks.begin(), blocks.end());
    std::vector<int> heights;
    for (const auto& [top, height] : blocks)
        heights.push_back(height);
    const auto scaled = [](int h) { return int(std::lround(customSizeScaler(h))); };
    EXPECT_EQ(heights, (std::vector<int>{scaled(96), scaled(56), scaled(152), scaled(152), scaled(152), scaled(152),
                                         scaled(330), scaled(330), scaled(330), scaled(330)}));

    ASSERT_TRUE(testsupport::await(c->loadDashboardData()));
    settle();
    settle();
    // The list's inset and its gaps.
    auto* scroll = find<QScrollArea>(QStringLiteral("roleDashboardScroll"));
    ASSERT_NE(scroll, nullptr);
    const QPoint origin = scroll->viewport()->mapTo(window(), QPoint(0, 0));
    const QRect header = inPage(QStringLiteral("cashierHeader"));
    EXPECT_EQ(header.left() - origin.x(), 15);
    EXPECT_EQ(header.top() - origin.y(), 15);
    const QRect actions = inPage(QStringLiteral("cashierQuickActions"));
    const QRect kpis = inPage(QStringLiteral("cashierKpiGrid"));
    ASSERT_FALSE(actions.isNull());
    EXPECT_EQ(actions.right(), header.right());
    const QRect shift = inPage(QStringLiteral("cashierShiftCard"));
    ASSERT_FALSE(shift.isNull());
    EXPECT_EQ(shift.top() - actions.bottom() - 1, 12);
    EXPECT_GT(kpis.top(), actions.bottom());

    // The quick actions: their accents, a forward arrow each, a deeper tint under the pointer.
    const struct {
        const char* name;
        QColor accent;
    } quick[] = {{"cashierNewSale", QColor(0x05, 0x96, 0x69)}, {"cashierOrders", QColor(0x03, 0x69, 0xA1)}};
    for (const auto& q : quick) {
        SCOPED_TRACE(q.name);
        QWidget* action = find<QWidget>(QString::fromLatin1(q.name));
        ASSERT_NE(action, nullptr);
        EXPECT_NE(action->findChild<QLabel*>(QString::fromLatin1(q.name) + QStringLiteral("Arrow")), nullptr);
        const QColor resting = middleLeft(action);
        // The surface is the accent at 8 % over the card: its hue is the accent's.
        EXPECT_NEAR(resting.hslHue(), q.accent.hslHue(), 12);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(action, &enter);
        const QColor hovered = middleLeft(action);
        EXPECT_LT(hovered.lightness(), resting.lightness()) << "no deeper tint under the pointer";
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(action, &leave);
        EXPECT_EQ(middleLeft(action), resting);
    }
    QWidget* refresh = find<QWidget>(QStringLiteral("cashierRefresh"));
    const QColor refreshResting = middleLeft(refresh);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(refresh, &enter);
    EXPECT_LT(middleLeft(refresh).lightness(), refreshResting.lightness());

    // The recent sales: a receipt tile, a tinted "View all" with its arrow.
    EXPECT_NE(find<QWidget>(QStringLiteral("cashierViewAllTile")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("cashierViewAllLabel"))->text(), QStringLiteral("View all"));
    // The analytics band between its two rules, its tile violet.
    QWidget* intro = find<QWidget>(QStringLiteral("cashierAnalyticsIntro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->findChildren<QWidget*>(QStringLiteral("sectionBandRule")).size(), 2);
    QWidget* tile = intro->findChild<QWidget*>(QStringLiteral("sectionBandTile"));
    ASSERT_NE(tile, nullptr);
    const QColor violet = tile->grab().toImage().pixelColor(tile->width() / 2, 3);
    EXPECT_NEAR(violet.hslHue(), QColor(0x7C, 0x3A, 0xED).hslHue(), 12);
    screenshot(QStringLiteral("cashier_dashboard_body_phone"));
}

} // namespace cashier_dashboard_body_test
