// Live orders and live rights through the program's own window, against the local back end and its
// socket.io channel: a cashier who never opens the order board hears their own sales at another
// till (and not the owner's) on the side menu's Orders badge, catches up after the channel was
// down; the owner takes a right away and the cashier's open till refuses it without a new sign-in;
// a switch of business moves the day and the live orders to the new business; the owner's dashboard
// reloads when chosen again; and a cashier whose account or business is switched off is told and
// signed out. Every step that a person takes is a click on the window or a route its menus open;
// the other till, the owner and the system administrator are plain HTTP clients of the back end
// with their own tokens.
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/navigation/tone_player.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/shell/app_launch.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "app/shell/root_window.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/second_till.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "support/clickable.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screenshot.h"
#include "support/overlay_host_probe.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace live_orders_journey {

using namespace std::chrono_literals;
using e2e::SecondTill;

const QString kHouse = QStringLiteral("biz-demo-001");
const QString kExpress = QStringLiteral("biz-demo-002");

// The demo restaurant with one product of the owner's second business too, so that both can sell.
QString fixtureWithExpressProduct(const QString& folder)
{
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    boost::json::array& products = seed.at("products").as_array();
    boost::json::object copy = products.front().as_object();
    copy["id"] = "prd-express-001";
    copy["businessId"] = kExpress.toStdString();
    products.push_back(copy);
    const QString path = folder + QStringLiteral("/fixture.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

class LiveJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_platform = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isLinuxPlateform};
        ASSERT_TRUE(m_dir.isValid());
        m_backend = std::make_unique<testsupport::LocalBackend>(
            testsupport::LocalBackend::Options{.testControls = true, .fixture = fixtureWithExpressProduct(m_dir.path())});
        ASSERT_TRUE(m_backend->start()) << m_backend->error().toStdString();
        m_clock = std::make_shared<fw::VirtualClock>(QDateTime::currentDateTimeUtc());
        fw::Clock::install(m_clock);
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        m_rootBefore = UrlContants::BASE_URL();
    }
    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        Session::resetForTests();
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        // A new process starts with the tone locked and no player.
        NotificationCommonProbe::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        remote::V1DioClient::instance().reset();
        UrlContants::rebindFromApiRoot(m_rootBefore);
        fw::Clock::install(nullptr);
        AppPlateform::isWebOrDesktopPlateform = m_platform[0];
        AppPlateform::isDesktopPlateform = m_platform[1];
        AppPlateform::isLinuxPlateform = m_platform[2];
    }

    // The program's start as its entry function runs it, with the local back end configured.
    void launch()
    {
        m_window = std::make_unique<RootWindow>();
        StartupOptions options;
        options.secureStore = m_store;
        options.boxFolder = m_dir.path();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), m_backend->apiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        hooks.stopped = [](const QString& cause) { ADD_FAILURE() << "the start stopped: " << cause.toStdString(); };
        const auto started = testsupport::await(launchApplication(m_window.get(), std::move(options), std::move(hooks)));
        ASSERT_TRUE(started && started->ok) << (started ? started->error.toStdString() : std::string("no result"));
        m_window->activateWindow();
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        settle(600ms);
    }

    QString route() { return m_window->navigator().currentRoute(); }
    void settle(std::chrono::milliseconds span = 16ms)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_clock->advance(span);
        QCoreApplication::processEvents();
    }
    // Lets real replies arrive until `done` holds. Virtual time moves with real time here, so
    // the channel's ping deadline (measured against the server's real pings) holds as it would.
    template <typename Predicate>
    bool settleUntil(Predicate done, std::chrono::milliseconds limit = 30s)
    {
        QElapsedTimer real;
        real.start();
        qint64 moved = 0;
        return testsupport::waitUntil(
            [&] {
                const qint64 now = real.elapsed();
                settle(std::chrono::milliseconds(std::max<qint64>(now - moved, 1)));
                moved = now;
                return done();
            },
            limit);
    }
    QWidget* find(const QString& objectName)
    {
        QWidget* hidden = nullptr;
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->objectName() != objectName)
                continue;
            if (w->isVisible())
                return w;
            hidden = hidden ? hidden : w;
        }
        return hidden;
    }
    void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        const QString name = widget->objectName();
        const QPointer<QWidget> w(widget);
        ASSERT_TRUE(testsupport::becomesClickable(w, [this](auto done) { return settleUntil(done); }))
            << name.toStdString() << " went or got no room to be clicked";
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }
    void typeInto(const QString& objectName, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(find(objectName));
        ASSERT_NE(edit, nullptr) << objectName.toStdString();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }
    QAbstractButton* buttonWithText(const QString& text)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    }
    // A shown text: a label's, or a wrapped text block's (the notices' titles).
    bool labelShown(const QString& text)
    {
        for (QWidget* w : QApplication::allWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(text))
                return true;
            if (auto* block = dynamic_cast<dialog_parts::TextBlock*>(w); block && block->text().contains(text))
                return true;
        }
        return false;
    }
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(m_window->overlayHost()));
        return fw::OverlayHostProbe::toastVisible(m_window->overlayHost()) && card ? card->message() : QString();
    }
    void screenshot(const QString& name) { EXPECT_FALSE(testsupport::saveScreenshot(m_window.get(), name).isEmpty()); }

    // A sign-in on the sign-in page with the demo PIN; ends on the business dashboard.
    void signInWithPin(const QString& loginId)
    {
        typeInto(QStringLiteral("loginIdFieldInput"), loginId);
        click(find(QStringLiteral("usePinSegment")));
        typeInto(QStringLiteral("otpFieldInput"), testsupport::LocalBackend::demoPin(loginId));
        click(find(QStringLiteral("logInButton")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && sideMenuRow(kOrdersGroup); }))
            << route().toStdString() << " / " << toastText().toStdString();
    }

    static inline const QString kOrdersGroup = QStringLiteral("Orders & fulfilment");
    sidebar_columns::SideMenuRow* sideMenuRow(const QString& title)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* row = w->objectName().startsWith(QLatin1String("sidebarRow_"))
                    ? dynamic_cast<sidebar_columns::SideMenuRow*>(w)
                    : nullptr;
                row && row->isVisible() && row->title() == title)
                return row;
        return nullptr;
    }
    // The badge beside "Orders" in the side menu's orders group, as its flyout shows it (opened
    // and closed again); "" while no badge shows.
    QString ordersBadge()
    {
        auto* group = sideMenuRow(kOrdersGroup);
        if (!group) {
            ADD_FAILURE() << "no side-menu group " << kOrdersGroup.toStdString();
            return {};
        }
        click(group);
        QString badge = QStringLiteral("(no Orders entry)");
        for (QWidget* w : QApplication::allWidgets())
            if (auto* e = w->objectName() == QLatin1String("sidebarFlyoutEntry_ID_BD_ORDERS")
                    ? dynamic_cast<sidebar_columns::SideMenuFlyoutEntry*>(w)
                    : nullptr;
                e && e->isVisible())
                badge = e->badgeText();
        click(group);
        return badge;
    }
    std::shared_ptr<RealtimeEventSource> channel() { return fw::Registry::instance().find<RealtimeEventSource>(); }
    QStringList requests(const QString& method, const QString& path)
    {
        return m_backend->lines().filter(QStringLiteral("REQ ") + method + u' ' + path + u' ');
    }
    // A sale of the second till in `businessId`; its order number.
    int64_t sellIn(SecondTill& till, const QString& businessId)
    {
        e2e::TillSale sale;
        if (businessId == kExpress)
            sale.productId = "prd-express-001";
        const int64_t number = businessId == kHouse ? till.sell(sale) : sellElsewhere(till, businessId, sale);
        return number;
    }
    int64_t sellElsewhere(SecondTill& till, const QString& businessId, const e2e::TillSale& sale)
    {
        const std::string key = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        // The demo businesses charge 16 % on cash, rounded half up to a whole unit, as the back end prices it.
        const int64_t items = 2 * sale.unitPrice;
        const int64_t tax = (items * 16 + 50) / 100;
        const boost::json::value body = {
            {"businessId", businessId.toStdString()},
            {"channel", "pos"},
            {"status", "confirmed"},
            {"lines",
             {{{"productId", sale.productId},
               {"variantKey", ""},
               {"name", sale.productName},
               {"qty", 2},
               {"sellingPrice", sale.unitPrice},
               {"lineTotal", 2 * sale.unitPrice},
               {"meta", boost::json::object{}}}}},
            {"totals",
             {{"items", items},
              {"discount", 0},
              {"tax", tax},
              {"serviceCharge", 0},
              {"total", items + tax},
              {"paid", items + tax},
              {"change", 0}}},
            {"payment", {{"method", "CASH"}, {"status", "paid"}, {"txnRef", ""}}},
            {"customer", {{"id", "walk-in"}, {"name", "Walk-in"}, {"phone", ""}}},
            {"source", {{"device", "linux"}, {"terminalId", "till-2"}, {"cashierId", ""}, {"appVersion", "0.1.0"}}},
            {"notes", ""},
            {"workflowState", "ACCEPTED"},
            {"placedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
            {"clientOrderId", key}};
        const auto [status, reply] = till.call("POST", QStringLiteral("pos/orders"), &body, QByteArray::fromStdString(key));
        boost::system::error_code error;
        const auto* number = status == 200 ? reply.find_pointer("/data/orderNo", error) : nullptr;
        return number && number->is_int64() ? number->get_int64() : -1;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::LocalBackend> m_backend;
    std::shared_ptr<InMemorySecureStore> m_store = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<fw::VirtualClock> m_clock;
    std::unique_ptr<RootWindow> m_window;

private:
    QString m_rootBefore;
    std::array<bool, 3> m_platform{};
};

TEST_F(LiveJourney, ACashierWhoNeverOpensTheBoardHearsAnotherTillsSalesLiveAndCatchesUpAfterAnOutage)
{
    launch();
    signInWithPin(QStringLiteral("cashier"));
    ASSERT_TRUE(channel());
    ASSERT_TRUE(settleUntil([&] { return channel()->isConnected(); })) << "no channel after the sign-in";
    EXPECT_EQ(ordersBadge(), QString());

    SecondTill owner(m_backend->apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(owner.openDay()) << "sales are taken only while the day is open";
    // The owner's own sale is not the cashier's: their board does not list it, so nothing of it
    // reaches them. The cashier's sales at another till do.
    const int64_t owners = sellIn(owner, kHouse);
    ASSERT_GT(owners, 0);
    SecondTill till(m_backend->apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));
    const int64_t first = sellIn(till, kHouse);
    ASSERT_GT(first, owners);
    auto unread = OrderWorkflowRealtimeListeners::instance();
    ASSERT_TRUE(settleUntil([&] {
        return unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), QString::number(first));
    })) << "the sale did not reach the cashier live";
    EXPECT_EQ(ordersBadge(), QStringLiteral("1"));
    EXPECT_FALSE(unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), QString::number(owners)));
    // The board was never opened: the cashier is still on their own dashboard (which reads their
    // orders from the board's listing itself, so the listing's requests tell nothing here).
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD_WEB);
    screenshot(QStringLiteral("journey_live_cashier_badge"));

    // The channel goes down: a sale made meanwhile reaches nobody live.
    ASSERT_EQ(till.call("POST", QStringLiteral("test/realtime/stop")).first, 200);
    ASSERT_TRUE(settleUntil([&] { return !channel()->isConnected(); }));
    const int64_t missed = sellIn(till, kHouse);
    ASSERT_GT(missed, first);
    settle(200ms);
    EXPECT_FALSE(unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), QString::number(missed)));

    // Back up: the channel's own retry (15 s and up to a fifth more) reconnects, and the badge
    // reads again what it missed.
    ASSERT_EQ(till.call("POST", QStringLiteral("test/realtime/start")).first, 200);
    m_clock->advance(18001ms);
    ASSERT_TRUE(settleUntil([&] { return channel()->isConnected(); }));
    ASSERT_TRUE(settleUntil([&] {
        return unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), QString::number(missed));
    })) << "the sale made while the channel was down was not read again";
    EXPECT_TRUE(unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), QString::number(first)));
    EXPECT_EQ(ordersBadge(), QStringLiteral("2"));
    EXPECT_FALSE(unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), QString::number(owners)));
    // Both sales are the back end's, placed by the other till, and the cashier's listing holds
    // exactly them: what the badge counts.
    const auto [status, listed] = till.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=5&page=1"));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(listed.at("data").as_array().size(), 2u);

    // Signed out, the channel closes.
    click(find(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT")));
    QAbstractButton* confirm = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
    click(confirm);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; }));
    EXPECT_FALSE(channel()->isConnected());
}

TEST_F(LiveJourney, TheOwnerWithdrawsACashiersRightAndTheOpenTillRefusesItWithoutANewSignIn)
{
    SecondTill owner(m_backend->apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value day{{"businessId", kHouse.toStdString()}, {"openingBalance", 500}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("business-days/open"), &day).first, 200);

    launch();
    signInWithPin(QStringLiteral("cashier"));
    ASSERT_TRUE(settleUntil([&] { return channel()->isConnected(); }));
    ASSERT_NE(remote::businessDayGate(), nullptr);
    testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));
    fw::spawn(NavHandlingUtils::goToPointOfSale({}, true, nullptr), QStringLiteral("journey.pos"));
    PosCatalogueGridView* grid = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        if (route() != Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB)
            return false;
        QWidget* shown = find(QStringLiteral("posProductGrid"));
        QWidget* toGrid = find(QStringLiteral("posDisplayGrid"));
        if (toGrid && toGrid->isVisible() && !(shown && shown->isVisible()))
            click(toGrid);
        grid = dynamic_cast<PosCatalogueGridView*>(find(QStringLiteral("posProductGrid")));
        return grid && grid->isVisible() && grid->model()->rowCount() > 0;
    })) << route().toStdString()
        << " / " << toastText().toStdString();
    // The burger's tile (a product added straight from its tile, without options to choose).
    typeInto(QStringLiteral("posProductSearchInput"), QStringLiteral("Classic Beef"));
    const auto burgerTile = [&] {
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QModelIndex index = grid->model()->index(r, 0);
            const PosCatalogueRowPtr shown = grid->rowOf(index);
            if (shown && shown->size() > 0 && shown->front().id == QLatin1String("prd-001"))
                return index;
        }
        return QModelIndex();
    };
    ASSERT_TRUE(settleUntil([&] { return burgerTile().isValid(); })) << "no tile of the burger";
    auto tapFirstTile = [&] {
        const QModelIndex tile = burgerTile();
        ASSERT_TRUE(tile.isValid());
        grid->scrollTo(tile);
        const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
        settle();
        // The burger offers optional sides first: taken as it is, with "Add to cart".
        QAbstractButton* add = nullptr;
        if (settleUntil([&] { return (add = buttonWithText(QStringLiteral("Add to cart"))) || !toastText().isEmpty(); }, 5s)
            && add)
            click(add);
    };
    auto cartLines = [] { return OfflineOrderUtilTest::getInstance()->selectedProducts.size(); };
    const size_t before = cartLines();
    tapFirstTile();
    ASSERT_TRUE(settleUntil([&] { return cartLines() > before; }))
        << "the cashier could not add to the cart: " << toastText().toStdString();
    const size_t allowed = cartLines();

    // The owner takes cart editing away from the cashiers, as the permission screen saves it.
    const QString business = QStringLiteral("businesses/biz-demo-001");
    const boost::json::value change = boost::json::parse(
        R"({"businessDashboardAccess":{"salesAndService":{"id":"ID_BD_PARENT_SALES","items":[
            {"id":"ID_BD_POS","permissions":[{"optionId":"POS_EDIT_CART","permissionsByRoles":["SUPER_ADMIN"]}]}]}}})");
    ASSERT_EQ(owner.call("PATCH", business, &change).first, 200);

    // Within the channel's delivery the till hears of it: the warning, and the new rights in force.
    const bool warned = settleUntil([&] { return buttonWithText(QStringLiteral("Continue")) != nullptr; });
    screenshot(QStringLiteral("journey_live_permission_warning"));
    ASSERT_TRUE(warned) << "no warning on the cashier's screen";
    EXPECT_EQ(m_backend->waitForLines(QStringLiteral("REQ GET /api/v1/businesses/biz-demo-001 200"), 1).size(), 1)
        << "the business's new rights were not fetched";
    click(buttonWithText(QStringLiteral("Continue")));
    tapFirstTile();
    EXPECT_EQ(buttonWithText(QStringLiteral("Add to cart")), nullptr) << "the refused right still opened the item";
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_FALSE(toastText().contains(QStringLiteral("success"), Qt::CaseInsensitive)) << toastText().toStdString();
    EXPECT_EQ(cartLines(), allowed) << "the withdrawn right still edits the cart";
    EXPECT_EQ(route(), Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB) << "still the same screen, still signed in";
    EXPECT_FALSE(Session::getLoggedInUser().id.isEmpty());
    // The owner's own sign-in and the cashier's one: no second sign-in of the cashier.
    EXPECT_EQ(requests(QStringLiteral("POST"), QStringLiteral("/api/v1/users/auth/login-with-pin")).size(), 2);
    screenshot(QStringLiteral("journey_live_permission_refused"));
}

TEST_F(LiveJourney, ASwitchOfBusinessMovesTheDayAndTheLiveOrdersToTheNewBusiness)
{
    SecondTill owner(m_backend->apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value day{{"businessId", kHouse.toStdString()}, {"openingBalance", 500}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("business-days/open"), &day).first, 200);

    launch();
    signInWithPin(QStringLiteral("owner"));
    ASSERT_TRUE(settleUntil([&] { return channel()->isConnected(); }));
    auto gate = fw::Registry::instance().find<BusinessDayGateService>();
    ASSERT_TRUE(gate);
    ASSERT_TRUE(settleUntil([&] { return gate->stateBusinessId() == kHouse && gate->isDayOpen() == std::optional<bool>(true); }));

    // The switch on its screen, as the profile menu opens it.
    fw::spawn(NavHandlingUtils::goToChangeProfile(), QStringLiteral("journey.changeProfile"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CHANGE_USER_PROFILE; })) << route().toStdString();
    QModelIndex row;
    QListView* list = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        list = dynamic_cast<QListView*>(find(QStringLiteral("changeProfileList")));
        if (!list || !list->isVisible())
            return false;
        for (int r = 0; r < list->model()->rowCount() && !row.isValid(); ++r)
            if (const Business* b = BusinessRowDelegate::businessAt(list->model()->index(r, 0)); b && b->id == kExpress)
                row = list->model()->index(r, 0);
        return row.isValid();
    }));
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      BusinessRowDelegate::cardRect(list->visualRect(row)).center());
    ASSERT_TRUE(settleUntil([&] { return BusinessContext::getDefaultBusiness().id == kExpress; }));

    // The gate answers for the new business at once: its day is closed.
    ASSERT_TRUE(settleUntil([&] { return gate->stateBusinessId() == kExpress; }))
        << "the gate kept " << gate->stateBusinessId().toStdString();
    ASSERT_TRUE(settleUntil([&] { return gate->isDayOpen() == std::optional<bool>(false); }));
    EXPECT_TRUE(testsupport::await(gate->blockIfDayClosed(false, false)).value_or(false)) << "the closed day let work through";

    // The channel follows: the old business's sale is not applied, the new one's is.
    ASSERT_TRUE(settleUntil([&] { return channel()->isConnected(); }));
    settle(300ms);
    // The new business's day opens at its back end, so that a sale can be taken there.
    const boost::json::value expressDay{{"businessId", kExpress.toStdString()}, {"openingBalance", 500}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("business-days/open"), &expressDay).first, 200);
    const int64_t old = sellIn(owner, kHouse);
    const int64_t fresh = sellIn(owner, kExpress);
    ASSERT_GT(old, 0);
    ASSERT_GT(fresh, 0);
    auto unread = OrderWorkflowRealtimeListeners::instance();
    ASSERT_TRUE(settleUntil([&] {
        return unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), QString::number(fresh));
    })) << "the new business's sale did not arrive";
    settle(300ms);
    EXPECT_EQ(unread->totalCount().value(), 1) << "the previous business's sale was applied too";
    EXPECT_EQ(m_backend->waitForLines(QStringLiteral("REQ PUT /api/v1/users/usr-owner-001 200"), 1).size(), 1);
    screenshot(QStringLiteral("journey_live_switched_business"));
}

// The owner's dashboard stays current without being opened again: choosing Dashboard in the side
// menu while it is shown reloads its business and its figures in place.
TEST_F(LiveJourney, TheOwnersOpenDashboardReloadsWhenDashboardIsChosenAgain)
{
    launch();
    signInWithPin(QStringLiteral("owner"));
    ASSERT_TRUE(settleUntil([&] { return channel()->isConnected(); }));
    const QString summary = QStringLiteral("/api/v1/admin-dashboard/summary");
    const QString business = QStringLiteral("/api/v1/businesses/biz-demo-001");
    ASSERT_TRUE(settleUntil([&] { return requests(QStringLiteral("GET"), summary).size() >= 1; }))
        << "the dashboard never loaded";
    settle(300ms);
    const qsizetype loaded = requests(QStringLiteral("GET"), summary).size();
    const qsizetype fetched = requests(QStringLiteral("GET"), business).size();

    click(find(QStringLiteral("sidebarRow_ID_BD_PARENT_DASHBOARD")));
    ASSERT_TRUE(settleUntil([&] { return requests(QStringLiteral("GET"), summary).size() == loaded + 1; }))
        << "choosing Dashboard again did not reload it";
    EXPECT_EQ(requests(QStringLiteral("GET"), business).size(), fetched + 1) << "the business was not read again";
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD_WEB);
    screenshot(QStringLiteral("journey_live_dashboard_reloaded"));
}

// The owner's dashboard offers the sound alerts while the order tone is locked. The owner presses
// the bell; this desktop build has no tone to unlock, so the flag stays false and the bell stays
// offered, and a sale made at another till still reaches the owner live, without a tone: the
// program's player is never asked to play.
TEST_F(LiveJourney, TheOwnersDashboardOffersSoundAlertsAndANewSaleArrivesLiveAfterThePress)
{
    launch();
    signInWithPin(QStringLiteral("owner"));
    ASSERT_TRUE(settleUntil([&] { return channel()->isConnected(); }));
    ASSERT_EQ(route(), Routes::BUSINESS_DASHBOARD_WEB);
    const auto bell = [&]() -> QWidget* {
        QWidget* w = find(QStringLiteral("dashboardEnableAlertsButton"));
        return w && w->isVisible() ? w : nullptr;
    };
    ASSERT_TRUE(settleUntil([&] { return bell() != nullptr; })) << "the locked tone's bell is not on the dashboard";
    EXPECT_EQ(bell()->toolTip(), QStringLiteral("Enable sound alerts for new orders."));
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());
    const int playsBefore = QtTonePlayerProbe::playsRequested();
    click(bell());
    settle(50ms);
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value()) << "the desktop build unlocks no tone";
    ASSERT_NE(bell(), nullptr) << "still locked, still offered";
    EXPECT_EQ(QtTonePlayerProbe::playsRequested(), playsBefore) << "the press played nothing, not even silently";

    SecondTill till(m_backend->apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));
    SecondTill owner(m_backend->apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(owner.openDay());
    const int64_t sale = sellIn(till, kHouse);
    ASSERT_GT(sale, 0);
    auto unread = OrderWorkflowRealtimeListeners::instance();
    ASSERT_TRUE(settleUntil([&] {
        return unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), QString::number(sale));
    })) << "the sale did not reach the owner live";
    EXPECT_EQ(m_backend->waitForLines(QStringLiteral("REQ POST /api/v1/pos/orders 200"), 1).size(), 1) << "the back end took the sale";
    EXPECT_NE(bell(), nullptr) << "the alerts control stays for the whole run";
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());
    EXPECT_EQ(QtTonePlayerProbe::playsRequested(), playsBefore) << "no tone for the new sale on the desktop build";
    screenshot(QStringLiteral("journey_live_dashboard_sound_alerts"));
}

// Someone else switches off what the cashier works under: the cashier's own account (the owner,
// as the team screen saves it) or the whole business (the system administrator). The open program
// hears it over its channel, says so on screen and signs the cashier out when its countdown ends,
// with no new sign-in.
struct SwitchedOff {
    const char* name;
    const char* by;
    QByteArray method;
    const char* path;
    const char* body;
    QString (*title)();
};

class SwitchedOffJourney : public LiveJourney, public ::testing::WithParamInterface<SwitchedOff> {};

TEST_P(SwitchedOffJourney, TheCashierIsToldAtOnceAndSignedOutWhenTheCountdownEnds)
{
    m_backend->expectRefusal({"PATCH", "collections/user_sessions/docs/*", 403, "the switched-off account's own sign-out write"});
    m_backend->expectRefusal({"POST", "device-tokens/logout", 403, "the switched-off account's own sign-out write"});
    // During the notice's countdown the cashier's home still stands, and a read it makes then (its
    // check-in card on an event) is refused for the switched-off account, as a real server does.
    m_backend->expectRefusal({"GET", "attendances", 403, "a read of the switched-off account during the countdown"});

    const SwitchedOff& row = GetParam();
    SecondTill other(m_backend->apiRoot());
    ASSERT_TRUE(other.signIn(QString::fromLatin1(row.by)));
    launch();
    signInWithPin(QStringLiteral("cashier"));
    ASSERT_TRUE(settleUntil([&] { return channel()->isConnected(); }));
    ASSERT_FALSE(labelShown(row.title()));

    const boost::json::value body = boost::json::parse(row.body);
    ASSERT_EQ(other.call(row.method, QString::fromLatin1(row.path), &body).first, 200);

    ASSERT_TRUE(settleUntil([&] { return labelShown(row.title()); }, 10s)) << "no notice on the cashier's screen";
    EXPECT_FALSE(Session::getLoggedInUser().id.isEmpty()) << "signed out before the notice's countdown";
    screenshot(QStringLiteral("journey_live_switched_off_") + QString::fromLatin1(row.name));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; }, 20s))
        << "still on " << route().toStdString();
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_FALSE(channel()->isConnected());
    // One sign-in of the cashier's, none again.
    EXPECT_EQ(requests(QStringLiteral("POST"), QStringLiteral("/api/v1/users/auth/login-with-pin")).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, SwitchedOffJourney,
                         ::testing::Values(SwitchedOff{"account", "owner", "PUT", "roles/usr-cashier-002",
                                                       R"({"businessId":"biz-demo-001","status":"02"})",
                                                       &TranslationKeys::textUserInactiveRealtimeTitle},
                                           SwitchedOff{"business", "sysadmin", "PUT", "businesses/biz-demo-001",
                                                       R"({"status":"02","inactiveReason":"Licence expired"})",
                                                       &TranslationKeys::textBusinessInactiveTitle}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace live_orders_journey
