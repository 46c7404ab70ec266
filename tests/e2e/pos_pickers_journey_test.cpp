// The till's pickers in the program's own window, against the local back end, every step a click:
// the cashier signs in on the sign-in page and opens the Point of Sale from the side menu; seats
// two guests at a table and collects their split bill part by part; delivers to a new customer
// found by phone, at an address added for them; sells take-away to a loyal customer found by
// phone, with a promo code picked from the list and some of her points redeemed; and sends a
// take-away sale, paid in cash with change, to the cook picked in the staff picker. Each time the
// back end's record holds what the screen showed: lines, table and guests, customer and address,
// promo, points and discount, assignee, totals, and the cash with its change.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/shell/app_launch.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/shell/root_window.h"
#include "data/local/offline_db.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/place_search_clicks.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_sales.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/till_cart.h"
#include "e2e/second_till.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/clickable.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screenshot.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabBar>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace pos_pickers_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kBusiness = QStringLiteral("biz-demo-001");

QWidget* shown(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

std::string text(const boost::json::value& v, const char* pointer)
{
    boost::system::error_code error;
    const auto* found = v.find_pointer(pointer, error);
    return found && found->is_string() ? std::string(found->get_string()) : std::string();
}

int64_t whole(const boost::json::value& v, const char* pointer)
{
    boost::system::error_code error;
    const auto* found = v.find_pointer(pointer, error);
    return found && found->is_number() ? found->to_number<int64_t>() : -1;
}

// The program as its entry function starts it, in its own window, with the local back end
// configured; what the cashier does in it is a click or a key on that window.
class Program {
public:
    Program(testsupport::LocalBackend& backend, const QString& folder) : m_backend(backend), m_folder(folder) {}
    ~Program()
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        Session::resetForTests();
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        OfflineDbProbe::reset();
        OfflineOrderUtilTest::getInstance()->clear();
    }

    bool launch()
    {
        OfflineOrderUtilTest::getInstance()->clear();
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        m_window = std::make_unique<RootWindow>();
        StartupOptions options;
        options.secureStore = std::make_shared<InMemorySecureStore>();
        options.boxFolder = m_folder;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), m_backend.apiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        hooks.stopped = [](const QString& cause) { ADD_FAILURE() << "the start stopped: " << cause.toStdString(); };
        const auto started = testsupport::await(launchApplication(m_window.get(), std::move(options), std::move(hooks)));
        if (!started || !started->ok)
            return false;
        m_window->activateWindow();
        return waitFor([this] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; });
    }

    // The sign-in page with the demo PIN, then the side menu's Point of Sale.
    bool signInAndOpenTheTill(const QString& loginId)
    {
        type(QStringLiteral("loginIdFieldInput"), loginId);
        click(QStringLiteral("usePinSegment"));
        type(QStringLiteral("otpFieldInput"), testsupport::LocalBackend::demoPin(loginId));
        click(QStringLiteral("logInButton"));
        if (!waitFor([this] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) {
            ADD_FAILURE() << "no dashboard after the sign-in, on " << route().toStdString();
            return false;
        }
        if (!clickThroughWindow(QStringLiteral("sidebarRow_ID_BD_PARENT_SALES_AND_SERVICE"))
            || !clickThroughWindow(QStringLiteral("sidebarFlyoutEntry_ID_BD_POS")))
            return false;
        return waitFor([this] { return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB; });
    }

    QString route() const { return m_window->navigator().currentRoute(); }
    fw::Navigator& navigator() { return m_window->navigator(); }

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    template <typename Predicate>
    bool waitFor(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(60))
    {
        return testsupport::waitUntil(
            [&] {
                settle();
                return done();
            },
            limit);
    }
    // The shown widget of that name (in the window or a pop-up of it), once it shows.
    template <typename T = QWidget>
    T* find(const QString& name)
    {
        T* found = nullptr;
        waitFor([&] {
            found = qobject_cast<T*>(shown(name));
            return found != nullptr;
        });
        if (!found)
            ADD_FAILURE() << "\"" << name.toStdString() << "\" is not shown";
        return found;
    }
    void click(const QString& name)
    {
        QWidget* w = nullptr;
        if (!testsupport::clickable(w = shown(name)) && !waitFor([&] { return testsupport::clickable(w = shown(name)); })) {
            ADD_FAILURE() << "\"" << name.toStdString() << "\" is not shown to be clicked";
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }
    // A click as the pointer makes it, on the window at the widget's centre.
    bool clickThroughWindow(const QString& name)
    {
        QWidget* w = find(name);
        if (!w || !m_window->windowHandle())
            return false;
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(m_window.get(), w->rect().center()));
        settle();
        return true;
    }
    void type(const QString& name, const QString& text)
    {
        if (QWidget* w = find(name)) {
            w->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(w, text);
            settle();
        }
    }
    void screenshot(const QString& name) { EXPECT_FALSE(testsupport::saveScreenshot(m_window.get(), name).isEmpty()); }

private:
    testsupport::LocalBackend& m_backend;
    QString m_folder;
    std::unique_ptr<RootWindow> m_window;
};

// The cashier at the counter: the point of sale the side menu opened, with its route's controller.
class Counter {
public:
    explicit Counter(Program& screen) : m_screen(screen) {}

    bool open()
    {
        return m_screen.waitFor([this] {
            m_controller = m_screen.navigator().registry().find<PosScreen>();
            return m_controller && !m_controller->isLoading.value() && !m_controller->tabRows.empty()
                && !m_controller->selectedCustomer.value().id.isEmpty();
        });
    }

    PosScreen& controller() { return *m_controller; }

    static int64_t quantityOf(const QString& productId) { return journey::cartQuantityOf(productId); }

    // The grid of the catalogue once the search for `query` has settled; null when none is shown.
    PosCatalogueGridView* searched(const QString& query)
    {
        if (shown(QStringLiteral("posProductSearchClear")))
            m_screen.click(QStringLiteral("posProductSearchClear"));
        m_screen.type(QStringLiteral("posProductSearchInput"), query);
        if (!m_screen.waitFor([this] { return m_controller->localSearchesRunning() == 0; }))
            return nullptr;
        if (m_controller->displayMode.value() != PosScreen::kGrid)
            m_screen.click(QStringLiteral("posDisplayGrid"));
        return dynamic_cast<PosCatalogueGridView*>(shown(QStringLiteral("posProductGrid")));
    }

    // Clicks the tile of `productId` found by `query`, `times` times.
    bool addTile(const QString& query, const QString& productId, int times = 1)
    {
        if (!searched(query))
            return false;
        for (int i = 0; i < times; ++i) {
            auto* grid = dynamic_cast<PosCatalogueGridView*>(shown(QStringLiteral("posProductGrid")));
            if (!grid)
                return false;
            QModelIndex tile;
            for (int row = 0; row < grid->model()->rowCount() && !tile.isValid(); ++row) {
                const QModelIndex index = grid->model()->index(row, 0);
                const PosCatalogueRowPtr row0 = grid->rowOf(index);
                if (row0 && row0->size() > 0 && row0->front().id == productId)
                    tile = index;
            }
            if (!tile.isValid())
                return false;
            // The first click adds the product; once in the sale the tile shows a pill whose "+" adds one more.
            const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
            const QRectF target = parts.plus.isEmpty() ? parts.whole : parts.plus;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center().toPoint());
            if (!m_screen.waitFor([&] { return quantityOf(productId) == i + 1; }))
                return false;
        }
        return true;
    }

    // Clicks the tile of `productId` found by `query` once, without waiting for it to be in the
    // sale: a product with options opens its pop-up instead.
    bool clickTile(const QString& query, const QString& productId)
    {
        auto* grid = searched(query);
        if (!grid)
            return false;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            const PosCatalogueRowPtr shownRow = grid->rowOf(index);
            if (!shownRow || shownRow->size() == 0 || pos_lines::baseProductId(shownRow->front().id).section(u'_', 0, 0) != productId)
                continue;
            const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
            m_screen.settle();
            return true;
        }
        return false;
    }

    // Checkout and the status dialog's option `status` (with the cook picked for an assignment).
    bool checkout(const QString& status, const QString& cookId = {})
    {
        m_screen.click(QStringLiteral("paymentMethod_CASH"));
        m_screen.click(QStringLiteral("posCheckoutButton"));
        if (!m_screen.waitFor([] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
            return false;
        m_screen.click(QStringLiteral("posStatusOption_") + status);
        if (!cookId.isEmpty()) {
            m_screen.click(QStringLiteral("posAssignPersonButton"));
            if (!e2e::clickPickerRow(m_screen, QStringLiteral("staffPicker"), cookId))
                return false;
            m_screen.screenshot(QStringLiteral("pickers_staff"));
            if (!e2e::clickInPicker(m_screen, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")))
                return false;
        }
        m_screen.click(QStringLiteral("posChangeStatusSave"));
        return true;
    }

    bool placed()
    {
        return m_screen.waitFor(
            [this] { return !m_controller->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty(); });
    }

private:
    Program& m_screen;
    std::shared_ptr<PosScreen> m_controller;
};

// The sale on the till seated at `tableId` for `guests` through the table picker and the guests'
// question. Run through ASSERT_NO_FATAL_FAILURE.
void seatAt(Program& screen, PosScreen& till, const QString& tableId, int guests, const std::function<std::string()>& said)
{
    screen.click(QStringLiteral("orderType_IN_STORE"));
    screen.click(QStringLiteral("dineInTableTile"));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("tablePicker"), tableId)) << said();
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("tablePicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(screen.waitFor([] { return shown(QStringLiteral("guestCountField")) != nullptr; }));
    QTest::keyClicks(shown(QStringLiteral("guestCountField")), QString::number(guests));
    screen.click(QStringLiteral("guestCountPrimary"));
    ASSERT_TRUE(screen.waitFor([&] { return till.selectedTable.value().id == tableId; })) << said();
}

// The customer `customerId` found in the customer picker by `phone` and chosen for the sale, once
// the till has read their loyalty. Run through ASSERT_NO_FATAL_FAILURE.
void chooseCustomerByPhone(Program& screen, PosScreen& till, const QString& phone, const QString& customerId,
                           const std::function<std::string()>& said)
{
    screen.click(QStringLiteral("customerEditButton"));
    ASSERT_TRUE(e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), phone));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("customerPicker"), customerId)) << said();
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(screen.waitFor([&] {
        return till.selectedCustomer.value().id == customerId && till.loyalty().loyaltyUiEnabled.value()
            && !till.loyalty().loyaltyLoading.value();
    })) << said();
}

// The sale on the till put on hold, its question answered, and the till empty again. Run through
// ASSERT_NO_FATAL_FAILURE.
void holdTheSale(Program& screen, PosScreen& till, const std::function<std::string()>& said)
{
    screen.click(QStringLiteral("posHoldOrderButton"));
    screen.click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(screen.waitFor([&] {
        return OfflineOrderUtilTest::getInstance()->selectedProducts.empty() && !till.isLoading.value();
    })) << said();
}

// The one held sale opened from "Previous held orders" beside the till. Run through
// ASSERT_NO_FATAL_FAILURE.
void resumeTheHeldSale(Program& screen, const std::function<std::string()>& said)
{
    screen.click(QStringLiteral("posHeldOrdersButton"));
    auto* list = screen.find<QListWidget>(QStringLiteral("posHeldOrdersList"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(screen.waitFor([&] { return list->count() == 1; })) << said();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    screen.settle();
}

// The business's newest sale as the back end keeps it.
boost::json::value newestSale(e2e::SecondTill& reader)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=1&page=1"));
    if (status != 200 || reply.at("data").as_array().empty())
        return nullptr;
    return reply.at("data").as_array().front();
}

// Product id -> quantity over a recorded sale's lines.
std::map<std::string, int64_t> linesOf(const boost::json::value& sale)
{
    std::map<std::string, int64_t> out;
    for (const auto& line : sale.at("lines").as_array())
        out[std::string(line.at("productId").as_string())] += line.at("qty").to_number<int64_t>();
    return out;
}

// The recorded sale holds what the screen showed: its lines by name (with options) and total,
// the money of the cart as shown, the payment method and one status-log entry for the step
// chosen at checkout.
void expectAsShown(const boost::json::value& sale, const Cart& shown, const std::vector<std::string>& lines, const char* state)
{
    const journey::Recorded recorded{sale};
    EXPECT_EQ(recorded.lines(), lines);
    EXPECT_EQ(recorded.whole("/totals/items"), shown.productsTotalAmount);
    EXPECT_EQ(recorded.whole("/totals/discount"), shown.discount);
    EXPECT_EQ(recorded.whole("/totals/tax"), shown.taxCalculatedAmount);
    EXPECT_EQ(recorded.whole("/totals/serviceCharge"), shown.serviceChargeAmount);
    EXPECT_EQ(recorded.whole("/totals/total"), shown.cartGrandTotalAmount);
    EXPECT_EQ(recorded.text("/payment/method"), "CASH");
    EXPECT_EQ(recorded.statusTrail(), std::vector<std::string>{state});
}

// The cashier on the till of the local back end, with the day opened from another till: the
// program launched and signed in, every error it shows the cashier collected on top of the
// window's own toasts, and the toasts, the session and the API root put back when it ends.
class CashierAtTheTill {
public:
    CashierAtTheTill() = default;
    CashierAtTheTill(const CashierAtTheTill&) = delete;
    CashierAtTheTill& operator=(const CashierAtTheTill&) = delete;
    ~CashierAtTheTill()
    {
        screen.reset();
        if (m_sinkTaken)
            fw::setFeedbackSink(m_beforeLaunch);
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(m_rootBefore);
        remote::V1DioClient::instance().reset();
    }

    // Run through ASSERT_NO_FATAL_FAILURE.
    void start()
    {
        ASSERT_TRUE(backend.start()) << backend.error().toStdString();
        // Sales are taken only while the business day is open: the owner opens it from another till.
        ASSERT_TRUE(e2e::openDemoDay(backend.apiRoot()));
        m_beforeLaunch = fw::setFeedbackSink({});
        fw::setFeedbackSink(m_beforeLaunch);
        m_sinkTaken = true;
        ASSERT_TRUE(m_dir.isValid());
        screen.emplace(backend, m_dir.path());
        ASSERT_TRUE(screen->launch()) << screen->route().toStdString();
        const fw::FeedbackSink toasts = fw::setFeedbackSink({});
        fw::setFeedbackSink({[this, toasts](fw::ToastKind kind, const QString& title, const QString& message) {
                                 if (kind == fw::ToastKind::Error)
                                     errors << message;
                                 if (toasts.toast)
                                     toasts.toast(kind, title, message);
                             },
                             toasts.showLoader, toasts.hideLoader, toasts.resetLoader});
        ASSERT_TRUE(screen->signInAndOpenTheTill(QStringLiteral("cashier"))) << screen->route().toStdString() << " " << said();
    }

    std::string said() const { return errors.join(QStringLiteral(" | ")).toStdString(); }

    // The customer picker's form saved, and its success message confirmed. Run through
    // ASSERT_NO_FATAL_FAILURE.
    void saveInCustomerPicker()
    {
        ASSERT_TRUE(e2e::clickInPicker(*screen, QStringLiteral("customerPicker"), QStringLiteral("customerSave")));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen->settle();
            return shown(QStringLiteral("dialogPrimaryButton")) != nullptr;
        })) << said();
        screen->click(QStringLiteral("dialogPrimaryButton"));
    }

    testsupport::LocalBackend backend;
    std::optional<Program> screen;
    QStringList errors;

private:
    QString m_rootBefore = UrlContants::BASE_URL();
    bool m_sinkTaken = false;
    fw::FeedbackSink m_beforeLaunch;
    QTemporaryDir m_dir;
};

} // namespace pos_pickers_journey

TEST(LocalBackendJourney, TheCashierSellsAtATableToADeliveryWithAPromoAndToTheCookThroughThePickers)
{
    using pos_pickers_journey::CashierAtTheTill;
    using pos_pickers_journey::Counter;
    using pos_pickers_journey::expectAsShown;
    using pos_pickers_journey::kBusiness;
    using pos_pickers_journey::linesOf;
    using pos_pickers_journey::newestSale;
    using pos_pickers_journey::PosScreen;
    using pos_pickers_journey::Program;
    using pos_pickers_journey::shown;
    using pos_pickers_journey::text;
    using pos_pickers_journey::whole;
    CashierAtTheTill at;
    ASSERT_NO_FATAL_FAILURE(at.start());
    testsupport::LocalBackend& backend = at.backend;
    Program& screen = *at.screen;
    const QStringList& errors = at.errors;
    const auto said = [&at] { return at.said(); };
    e2e::SecondTill reader(backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));

    Counter counter(screen);
    ASSERT_TRUE(counter.open()) << said();
    screen.screenshot(QStringLiteral("pickers_till_from_the_menu"));
    PosScreen& till = counter.controller();
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };

    // ---- dine-in: table T4, two guests, the bill split in two and collected part by part ----
    ASSERT_TRUE(counter.addTile(QStringLiteral("mint"), QStringLiteral("prd-021"), 2)) << said();
    screen.click(QStringLiteral("orderType_IN_STORE"));
    screen.click(QStringLiteral("dineInTableTile"));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("tablePicker"), QStringLiteral("tbl-04"))) << said();
    screen.screenshot(QStringLiteral("pickers_table"));
    {
        // The desktop's pop-up of table cards is a column 90 % of the window high.
        const QWidget* picker = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("tablePicker") && w->isVisible())
                picker = w;
        ASSERT_NE(picker, nullptr);
        const int windowHeight = picker->window()->height();
        EXPECT_NEAR(picker->height(), 0.9 * windowHeight, 0.02 * windowHeight)
            << "the pop-up is " << picker->height() << " of a window " << windowHeight << " high";
    }
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("tablePicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shown(QStringLiteral("guestCountField")) != nullptr;
    }));
    QTest::keyClicks(shown(QStringLiteral("guestCountField")), QStringLiteral("2"));
    screen.click(QStringLiteral("guestCountPrimary"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return till.selectedTable.value().id == QLatin1String("tbl-04");
    })) << said();
    EXPECT_EQ(OfflineOrderUtilTest::getInstance()->currentOrder.value().tableGuestCount, 2);
    screen.click(QStringLiteral("paymentMethod_CASH"));
    screen.click(QStringLiteral("splitConfigure"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shown(QStringLiteral("splitConfirm")) != nullptr;
    })) << said();
    while (shown(QStringLiteral("splitEqualCount"))
           && static_cast<QLabel*>(shown(QStringLiteral("splitEqualCount")))->text() != QLatin1String("2")
           && shown(QStringLiteral("splitMinus")) && shown(QStringLiteral("splitMinus"))->isEnabled())
        screen.click(QStringLiteral("splitMinus"));
    screen.click(QStringLiteral("splitConfirm"));
    const int64_t dineInTotal = cartNow().cartGrandTotalAmount;
    const Cart dineInShown = cartNow();
    ASSERT_TRUE(counter.checkout(QStringLiteral("ACCEPTED"))) << said();
    for (int part = 0; part < 2; ++part) {
        const QString pay = QStringLiteral("splitPartPay%1").arg(part);
        // Every part's "Pay" shows at once but takes no press while another part's payment is under
        // way: the press waits until this part's button is live again.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            const auto* button = dynamic_cast<CustomButtonNew*>(shown(pay));
            return button != nullptr && button->isActive();
        })) << "no live "
            << pay.toStdString() << " " << said();
        if (part == 0)
            screen.screenshot(QStringLiteral("pickers_split_collect"));
        screen.click(pay);
    }
    ASSERT_TRUE(counter.placed()) << said();
    boost::json::value sale = newestSale(reader);
    ASSERT_FALSE(sale.is_null());
    EXPECT_EQ(text(sale, "/deliveryType"), "IN_STORE");
    EXPECT_EQ(text(sale, "/restaurantTableId"), "tbl-04");
    EXPECT_EQ(whole(sale, "/tableGuestCount"), 2);
    EXPECT_EQ(linesOf(sale), (std::map<std::string, int64_t>{{"prd-021", 2}}));
    expectAsShown(sale, dineInShown, {"2 × Mint Margarita = 360"}, "ACCEPTED");
    EXPECT_EQ(whole(sale, "/totals/total"), dineInTotal);
    {
        const QString id = QString::fromStdString(std::string(sale.at("id").as_string()));
        const auto [status, full] = reader.call("GET", QStringLiteral("pos/orders/") + id);
        ASSERT_EQ(status, 200);
        const auto& splits = full.at("data").at("splits").as_array();
        ASSERT_EQ(splits.size(), 2u);
        int64_t paid = 0;
        for (const auto& s : splits) {
            EXPECT_EQ(text(s, "/status"), "paid");
            paid += whole(s, "/paidAmount");
        }
        EXPECT_EQ(paid, dineInTotal);
    }

    // ---- delivery: a new customer found by phone, a new address ----
    ASSERT_TRUE(counter.addTile(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    screen.click(QStringLiteral("customerEditButton")); // the pencil on the walk-in customer's card
    // The form beside the list: emptied for a new customer, saved, its success confirmed.
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("customerClear")));
    ASSERT_TRUE(e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("customerNameInput"),
                                  QStringLiteral("Sana Malik")));
    ASSERT_TRUE(e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("customerPhoneInput"),
                                  QStringLiteral("3005550101")));
    ASSERT_NO_FATAL_FAILURE(at.saveInCustomerPicker());
    ASSERT_TRUE(
        e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("5550101")));
    const auto made = reader.call("GET", QStringLiteral("customers?businessId=biz-demo-001&search=5550101"));
    ASSERT_EQ(made.first, 200);
    ASSERT_EQ(made.second.at("data").as_array().size(), 1u) << "one customer, stored once";
    const QString customerId =
        QString::fromStdString(std::string(made.second.at("data").as_array().front().at("id").as_string()));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("customerPicker"), customerId)) << said();
    screen.screenshot(QStringLiteral("pickers_customer"));
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return till.selectedCustomer.value().id == customerId;
    })) << said();
    screen.click(QStringLiteral("orderType_HOME_DELIVERY"));
    screen.click(QStringLiteral("deliveryAddressEdit"));
    // The new address picked on the map: the place fills its text, City and point; the cashier
    // writes the house over what the place said.
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("addressPicker"), QStringLiteral("pickAddNew"))) << said();
    ASSERT_TRUE(screen.waitFor([] { return shown(QStringLiteral("receiverAddressTextInput")) != nullptr; })) << said();
    EXPECT_EQ(shown(QStringLiteral("addressPicker")), nullptr) << "one pop-up: the form in the picker's place";
    // The form's second tab lists the receiver's saved addresses: none yet for a new customer,
    // and no Save there.
    screen.click(QStringLiteral("scrollTab1"));
    ASSERT_TRUE(screen.waitFor([] { return shown(QStringLiteral("receiverSavedAddressesEmpty")) != nullptr; })) << said();
    EXPECT_EQ(shown(QStringLiteral("receiverAddressSave")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("receiverAddressTextInput")), nullptr);
    screen.screenshot(QStringLiteral("pickers_address_form_saved_tab"));
    screen.click(QStringLiteral("scrollTab0"));
    ASSERT_TRUE(screen.waitFor([] { return shown(QStringLiteral("receiverAddressTextInput")) != nullptr; })) << said();
    screen.click(QStringLiteral("receiverAddressLabel_work"));
    ASSERT_TRUE(screen.waitFor([] {
        auto* work = dynamic_cast<QAbstractButton*>(shown(QStringLiteral("receiverAddressLabel_work")));
        auto* home = dynamic_cast<QAbstractButton*>(shown(QStringLiteral("receiverAddressLabel_home")));
        return work && home && work->isChecked() && !home->isChecked();
    })) << "the chip pressed shows as the label";
    ASSERT_EQ(e2e::pickInDesktopAddressPicker([&] { screen.settle(); }, QStringLiteral("receiverAddressPickOnMap"),
                                              QStringLiteral("F-7 markaz"), QStringLiteral("F-7 Markaz, Islamabad")),
              "")
        << said();
    const auto fieldText = [](const char* name) {
        auto* edit = dynamic_cast<QLineEdit*>(shown(QString::fromLatin1(name)));
        return edit ? edit->text() : QStringLiteral("<none>");
    };
    ASSERT_TRUE(screen.waitFor([&] { return fieldText("receiverAddressLatitudeInput") == QLatin1String("33.721"); }))
        << fieldText("receiverAddressLatitudeInput").toStdString() << " " << said();
    EXPECT_EQ(e2e::editorText(QStringLiteral("receiverAddressTextInput")), QStringLiteral("F-7 Markaz, Islamabad"));
    EXPECT_EQ(fieldText("receiverAddressLongitudeInput"), QStringLiteral("73.056"));
    ASSERT_TRUE(e2e::typeIntoEditor([&] { screen.settle(); }, QStringLiteral("receiverAddressTextInput"),
                                    QStringLiteral("House 12, Street 4")));
    screen.screenshot(QStringLiteral("pickers_address_form"));
    // The receiver's address form: the receiver's name and number are asked, prefilled.
    EXPECT_EQ(fieldText("receiverAddressNameInput"), QStringLiteral("Sana Malik"));
    EXPECT_EQ(fieldText("receiverAddressPhoneInput"), QStringLiteral("3005550101"));
    screen.click(QStringLiteral("receiverAddressSave"));
    ASSERT_TRUE(screen.waitFor([] { return shown(QStringLiteral("receiverAddressTextInput")) == nullptr; })) << said();
    const auto saved = reader.call("GET", QStringLiteral("shipping-addresses?linkedWithId=") + customerId);
    ASSERT_EQ(saved.first, 200);
    ASSERT_EQ(saved.second.at("data").at("ShippingAddresses").as_array().size(), 1u);
    const QString addressId = QString::fromStdString(
        std::string(saved.second.at("data").at("ShippingAddresses").as_array().front().at("id").as_string()));
    {
        // The back end keeps the address under the customer with the place's City, country and point.
        const auto [status, stored] = reader.call("GET", QStringLiteral("shipping-addresses/") + addressId);
        ASSERT_EQ(status, 200);
        const boost::json::value& a = stored.at("data");
        EXPECT_EQ(text(a, "/linkedWithId"), customerId.toStdString());
        EXPECT_EQ(text(a, "/city"), "Islamabad");
        EXPECT_EQ(text(a, "/country"), "Pakistan");
        EXPECT_EQ(text(a, "/latitude"), "33.721");
        EXPECT_EQ(text(a, "/longitude"), "73.056");
        EXPECT_EQ(text(a, "/label"), "Work");
        EXPECT_EQ(text(a, "/contactNo"), "+923005550101");
    }
    // The form took the picker's place: the address saved there is the one chosen.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return till.selectedAddress.value().id == addressId;
    })) << said();
    EXPECT_EQ(shown(QStringLiteral("addressPicker")), nullptr);
    screen.screenshot(QStringLiteral("pickers_address"));
    const int64_t deliveryTotal = cartNow().cartGrandTotalAmount;
    const Cart deliveryShown = cartNow();
    screen.screenshot(QStringLiteral("pickers_delivery_checkout"));
    ASSERT_TRUE(counter.checkout(QStringLiteral("ACCEPTED"))) << said();
    ASSERT_TRUE(counter.placed()) << said();
    sale = newestSale(reader);
    EXPECT_EQ(text(sale, "/deliveryType"), "HOME_DELIVERY");
    EXPECT_EQ(text(sale, "/customer/id"), customerId.toStdString());
    EXPECT_EQ(text(sale, "/shippingAddress/id"), addressId.toStdString());
    EXPECT_EQ(text(sale, "/shippingAddress/address"), "House 12, Street 4");
    EXPECT_EQ(text(sale, "/shippingAddress/city"), "Islamabad");
    EXPECT_EQ(text(sale, "/shippingAddress/label"), "Work");
    EXPECT_EQ(text(sale, "/shippingAddress/latitude"), "33.721");
    EXPECT_EQ(text(sale, "/shippingAddress/longitude"), "73.056");
    EXPECT_EQ(linesOf(sale), (std::map<std::string, int64_t>{{"prd-021", 1}}));
    EXPECT_EQ(whole(sale, "/totals/total"), deliveryTotal);
    expectAsShown(sale, deliveryShown, {"1 × Mint Margarita = 180"}, "ACCEPTED");

    // ---- take-away to Ayesha Khan, found by phone, with WELCOME10 picked from the list and 500 of
    // her points redeemed ----
    ASSERT_TRUE(counter.addTile(QStringLiteral("mint"), QStringLiteral("prd-021"), 6)) << said();
    screen.click(QStringLiteral("orderType_TAKE_AWAY"));
    ASSERT_NO_FATAL_FAILURE(pos_pickers_journey::chooseCustomerByPhone(screen, till, QStringLiteral("1112233"),
                                                                        QStringLiteral("cus-ayesha-002"), said));
    EXPECT_EQ(till.loyalty().loyaltyAvailablePoints.value(), 1250);
    screen.click(QStringLiteral("discountOption4"));
    screen.click(QStringLiteral("selectPromoFromList"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return e2e::inPicker<QTabBar>(QStringLiteral("promoPicker"), QStringLiteral("pickTabs")) != nullptr;
    }));
    e2e::inPicker<QTabBar>(QStringLiteral("promoPicker"), QStringLiteral("pickTabs"))->setCurrentIndex(1); // "Percentage"
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("promoPicker"), QStringLiteral("promo-demo-001"))) << said();
    screen.screenshot(QStringLiteral("pickers_promo"));
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("promoPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return cartNow().discountType == QLatin1String("PROMO_CODE") && cartNow().discount > 0;
    })) << said();
    EXPECT_EQ(cartNow().discount, 108) << "ten percent of 6 x 180";
    // 500 points at ten a rupee take 50 more off.
    screen.type(QStringLiteral("loyaltyPointsInput"), QStringLiteral("500"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return cartNow().loyaltyDiscountAmount == 50;
    })) << said();
    const int64_t promoDiscount = cartNow().discount;
    const int64_t promoTotal = cartNow().cartGrandTotalAmount;
    const Cart promoShown = cartNow();
    const int64_t earnShown = till.loyalty().loyaltyEarnPreview.value();
    EXPECT_EQ(promoDiscount, 108 + 50);
    screen.screenshot(QStringLiteral("pickers_promo_loyalty_checkout"));
    ASSERT_TRUE(counter.checkout(QStringLiteral("ACCEPTED"))) << said();
    ASSERT_TRUE(counter.placed()) << said();
    sale = newestSale(reader);
    EXPECT_EQ(text(sale, "/deliveryType"), "TAKE_AWAY");
    EXPECT_EQ(text(sale, "/customer/id"), "cus-ayesha-002");
    EXPECT_EQ(text(sale, "/discount/cartDiscountType"), "PROMO_CODE");
    EXPECT_EQ(text(sale, "/discount/promoCodeLabel"), "WELCOME10");
    EXPECT_EQ(whole(sale, "/totals/discount"), promoDiscount);
    EXPECT_EQ(whole(sale, "/totals/loyaltyDiscount"), 50);
    EXPECT_EQ(whole(sale, "/totals/total"), promoTotal);
    EXPECT_EQ(whole(sale, "/loyalty/pointsRedeemed"), 500);
    EXPECT_EQ(whole(sale, "/loyalty/discount"), 50);
    EXPECT_EQ(whole(sale, "/loyalty/pointsEarned"), earnShown);
    EXPECT_EQ(linesOf(sale), (std::map<std::string, int64_t>{{"prd-021", 6}}));
    expectAsShown(sale, promoShown, {"6 × Mint Margarita = 1080"}, "ACCEPTED");
    const auto walletRead =
        reader.call("GET", QStringLiteral("loyalty/wallet?businessId=biz-demo-001&customerId=cus-ayesha-002"));
    ASSERT_EQ(walletRead.first, 200);
    EXPECT_EQ(whole(walletRead.second, "/data/available"), 1250 - 500 + earnShown);

    // ---- take-away sent to the cook ----
    ASSERT_TRUE(counter.addTile(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    screen.click(QStringLiteral("orderType_TAKE_AWAY"));
    const int64_t cookTotal = cartNow().cartGrandTotalAmount;
    const Cart cookShown = cartNow();
    // Paid in cash: the checkout settles the total, and the back end keeps it paid without change.
    screen.click(QStringLiteral("paymentMethod_CASH"));
    EXPECT_EQ(shown(QStringLiteral("cashTenderedFieldInput")), nullptr);
    ASSERT_TRUE(counter.checkout(QStringLiteral("ASSIGNED_TO_PREPARING"), QStringLiteral("usr-kitchen-004"))) << said();
    ASSERT_TRUE(counter.placed()) << said();
    sale = newestSale(reader);
    EXPECT_EQ(whole(sale, "/totals/paid"), cookTotal);
    EXPECT_EQ(whole(sale, "/totals/change"), 0);
    EXPECT_EQ(text(sale, "/payment/status"), "paid");
    EXPECT_EQ(text(sale, "/workflowState"), "ASSIGNED_TO_PREPARING");
    EXPECT_EQ(text(sale, "/preparingPersonInfo/id"), "usr-kitchen-004");
    EXPECT_EQ(linesOf(sale), (std::map<std::string, int64_t>{{"prd-021", 1}}));
    EXPECT_EQ(whole(sale, "/totals/total"), cookTotal);
    expectAsShown(sale, cookShown, {"1 × Mint Margarita = 180"}, "ASSIGNED_TO_PREPARING");
    EXPECT_TRUE(errors.isEmpty()) << said();
}

// A dine-in sale at table T4 for three guests is held and later resumed from the till's held
// orders: the order panel shows T4 again and checkout takes it to the back end with the guests,
// without the cashier choosing the table a second time.
TEST(LocalBackendJourney, AHeldDineInSaleComesBackAtItsTableAndIsPlacedThere)
{
    using pos_pickers_journey::CashierAtTheTill;
    using pos_pickers_journey::Counter;
    using pos_pickers_journey::newestSale;
    using pos_pickers_journey::Program;
    using pos_pickers_journey::shown;
    using pos_pickers_journey::text;
    using pos_pickers_journey::whole;
    CashierAtTheTill at;
    ASSERT_NO_FATAL_FAILURE(at.start());
    testsupport::LocalBackend& backend = at.backend;
    Program& screen = *at.screen;
    const QStringList& errors = at.errors;
    const auto said = [&at] { return at.said(); };
    e2e::SecondTill reader(backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    Counter counter(screen);
    ASSERT_TRUE(counter.open()) << said();
    auto& till = counter.controller();

    // Two drinks at T4 for three guests, put on hold.
    ASSERT_TRUE(counter.addTile(QStringLiteral("mint"), QStringLiteral("prd-021"), 2)) << said();
    ASSERT_NO_FATAL_FAILURE(pos_pickers_journey::seatAt(screen, till, QStringLiteral("tbl-04"), 3, said));
    // The guest's bill can be printed while the sale has lines, and not once the till is empty.
    const auto printLive = [] {
        auto* guest = dynamic_cast<CustomButtonNew*>(shown(QStringLiteral("printGuest")));
        return guest != nullptr && guest->isActive();
    };
    EXPECT_TRUE(printLive());
    ASSERT_NO_FATAL_FAILURE(pos_pickers_journey::holdTheSale(screen, till, said));
    EXPECT_TRUE(till.selectedTable.value().id.isEmpty()) << "the next sale starts without a table";
    EXPECT_FALSE(printLive()) << "nothing to print on the empty till";
    const auto [heldStatus, held] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
    ASSERT_EQ(heldStatus, 200);
    ASSERT_EQ(held.at("data").at("holds").as_array().size(), 1u);
    const boost::json::value& hold = held.at("data").at("holds").as_array().front();
    EXPECT_EQ(text(hold, "/restaurantTableId"), "tbl-04");
    const QString holdId = QString::fromStdString(text(hold, "/holdId"));

    // Resumed from the held orders beside the till: T4 and its guests are back on the panel.
    ASSERT_NO_FATAL_FAILURE(pos_pickers_journey::resumeTheHeldSale(screen, said));
    ASSERT_TRUE(screen.waitFor([&] {
        return !till.isLoading.value() && Counter::quantityOf(QStringLiteral("prd-021")) == 2
            && OfflineOrderUtilTest::getInstance()->currentOrder.value().holdId == holdId;
    })) << said();
    ASSERT_TRUE(screen.waitFor([&] {
        auto* title = qobject_cast<QLabel*>(shown(QStringLiteral("tableTitle")));
        auto* details = qobject_cast<QLabel*>(shown(QStringLiteral("tableDetails")));
        return title && details && title->text() == QLatin1String("T4") && details->text().contains(QLatin1String("3 guests"))
            && details->text().contains(QLatin1String("Capacity: 4 seats"));
    })) << said();
    EXPECT_EQ(till.selectedTable.value().id, QStringLiteral("tbl-04"));
    screen.screenshot(QStringLiteral("pickers_held_table_resumed"));

    // Placed at once: the back end has the sale at T4 with three guests, and the hold is gone.
    EXPECT_TRUE(printLive());
    ASSERT_TRUE(counter.checkout(QStringLiteral("ACCEPTED"))) << said();
    ASSERT_TRUE(counter.placed()) << said();
    EXPECT_FALSE(printLive()) << "nothing to print once the sale is placed";
    const boost::json::value sale = newestSale(reader);
    ASSERT_FALSE(sale.is_null());
    EXPECT_EQ(text(sale, "/deliveryType"), "IN_STORE");
    EXPECT_EQ(text(sale, "/restaurantTableId"), "tbl-04");
    EXPECT_EQ(whole(sale, "/tableGuestCount"), 3);
    const auto [leftStatus, left] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
    ASSERT_EQ(leftStatus, 200);
    EXPECT_TRUE(left.at("data").at("holds").as_array().empty());
    EXPECT_TRUE(errors.isEmpty()) << said();
}

// A sale to Ayesha Khan at T4 for three guests, a Zinger Burger made a meal and two drinks, with
// ten percent off and paid by card, is held and then opened again from "Previous held orders"
// beside the till: it comes back as it was held, the percentage in its field and the same total,
// her, the table and the guests. Placed, the back end keeps the lines with their option, the
// discount, the tax and the total the till showed before the hold.
TEST(LocalBackendJourney, AHeldSaleWithAPercentageOffComesBackWithItsDiscountCustomerAndTable)
{
    using namespace pos_pickers_journey;
    CashierAtTheTill at;
    ASSERT_NO_FATAL_FAILURE(at.start());
    Program& screen = *at.screen;
    const std::function<std::string()> said = [&at] { return at.said(); };
    e2e::SecondTill reader(at.backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    Counter counter(screen);
    ASSERT_TRUE(counter.open()) << said();
    auto& till = counter.controller();
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };
    const auto shownText = [](const QString& name) {
        auto* label = qobject_cast<QLabel*>(shown(name));
        return label ? label->text() : QString();
    };
    const QString percentField = QStringLiteral("PointOfSaleSelectItemsListingWebViewpercentageDiscountFieldInput");

    // ---- rung up: a Zinger made a meal in its pop-up, two drinks, at T4 for three, for Ayesha ----
    ASSERT_TRUE(counter.clickTile(QStringLiteral("zinger"), QStringLiteral("prd-002"))) << said();
    ASSERT_TRUE(screen.waitFor([] { return shown(QStringLiteral("option_og-002-meal_meal-fries")) != nullptr; })) << said();
    screen.click(QStringLiteral("option_og-002-meal_meal-fries"));
    screen.click(QStringLiteral("addToCartButton"));
    ASSERT_TRUE(screen.waitFor([] { return Counter::quantityOf(QStringLiteral("prd-002")) == 1; })) << said();
    ASSERT_TRUE(counter.addTile(QStringLiteral("mint"), QStringLiteral("prd-021"), 2)) << said();
    ASSERT_NO_FATAL_FAILURE(seatAt(screen, till, QStringLiteral("tbl-04"), 3, said));
    ASSERT_NO_FATAL_FAILURE(chooseCustomerByPhone(screen, till, QStringLiteral("1112233"), QStringLiteral("cus-ayesha-002"), said));
    screen.click(QStringLiteral("paymentMethod_CREDIT_CARD"));
    screen.click(QStringLiteral("discountOption2"));
    screen.type(percentField, QStringLiteral("10"));
    const int64_t items = 700 + 350 + 2 * 180;
    const int64_t discount = items / 10;
    ASSERT_TRUE(screen.waitFor([&] { return cartNow().discount == discount; })) << said() << " discount " << cartNow().discount;
    const Cart held = cartNow();
    EXPECT_EQ(held.productsTotalAmount, items);
    EXPECT_EQ(held.taxCalculatedAmount, journey::demoTax(items - discount, QStringLiteral("CREDIT_CARD")));
    EXPECT_EQ(held.cartGrandTotalAmount, items - discount + held.taxCalculatedAmount + held.serviceChargeAmount);
    const QString totalShown = shownText(QStringLiteral("totalText"));
    ASSERT_FALSE(totalShown.isEmpty());
    EXPECT_TRUE(totalShown.contains(QString::number(held.cartGrandTotalAmount).right(3))) << totalShown.toStdString();

    // ---- held ----
    ASSERT_NO_FATAL_FAILURE(holdTheSale(screen, till, said));
    EXPECT_NE(shownText(QStringLiteral("totalText")), totalShown) << "the next sale starts empty";

    // ---- opened again from "Previous held orders" ----
    ASSERT_NO_FATAL_FAILURE(resumeTheHeldSale(screen, said));
    ASSERT_TRUE(screen.waitFor([&] {
        return !till.isLoading.value() && Counter::quantityOf(QStringLiteral("prd-021")) == 2
            && Counter::quantityOf(QStringLiteral("prd-002")) == 1 && till.selectedCustomer.value().id == QLatin1String("cus-ayesha-002")
            && !till.loyalty().loyaltyLoading.value();
    })) << said();
    screen.settle();
    screen.screenshot(QStringLiteral("pickers_held_discount_resumed"));
    EXPECT_EQ(till.selectedDiscountOption.value(), 2) << "Discount % stays chosen";
    auto* percent = screen.find<QLineEdit>(percentField);
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->text(), QStringLiteral("10.0")) << "the percentage is back in its field";
    const Cart resumed = cartNow();
    EXPECT_EQ(resumed.discountType, QStringLiteral("PERCENTAGE"));
    EXPECT_EQ(resumed.discount, discount);
    EXPECT_EQ(resumed.taxCalculatedAmount, held.taxCalculatedAmount);
    EXPECT_EQ(resumed.cartGrandTotalAmount, held.cartGrandTotalAmount);
    EXPECT_EQ(shownText(QStringLiteral("totalText")), totalShown);
    EXPECT_EQ(till.selectedTable.value().id, QStringLiteral("tbl-04"));
    EXPECT_EQ(OfflineOrderUtilTest::getInstance()->currentOrder.value().tableGuestCount, 3);

    // ---- placed: the back end keeps what the till showed before the hold ----
    screen.click(QStringLiteral("paymentMethod_CREDIT_CARD"));
    screen.click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(screen.waitFor([] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; })) << said();
    screen.click(QStringLiteral("posStatusOption_ACCEPTED"));
    screen.click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(counter.placed()) << said();
    const boost::json::value sale = newestSale(reader);
    ASSERT_FALSE(sale.is_null());
    const journey::Recorded recorded{sale};
    std::vector<std::string> lines = recorded.lines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"1 × Zinger Burger (Fries and drink) = 1050", "2 × Mint Margarita = 360"}));
    EXPECT_EQ(recorded.whole("/totals/items"), items);
    EXPECT_EQ(recorded.whole("/totals/discount"), discount);
    EXPECT_EQ(recorded.whole("/totals/tax"), held.taxCalculatedAmount);
    EXPECT_EQ(recorded.whole("/totals/total"), held.cartGrandTotalAmount);
    EXPECT_EQ(recorded.text("/payment/method"), "CREDIT_CARD");
    EXPECT_EQ(recorded.text("/cartDiscountType"), "PERCENTAGE");
    EXPECT_EQ(text(sale, "/customer/id"), "cus-ayesha-002");
    EXPECT_EQ(text(sale, "/restaurantTableId"), "tbl-04");
    EXPECT_EQ(whole(sale, "/tableGuestCount"), 3);
    EXPECT_TRUE(at.errors.isEmpty()) << said();
}

// The cashier opens the customer picker from the till's pencil: the walk-in customer comes chosen
// and in the form beside the list; a tap on Ayesha puts her in the form, where her name is put
// right and saved; the back end holds the new name, the form and the list keep her, and Select
// puts her, so named, on the sale.
TEST(LocalBackendJourney, TheCashierPicksACustomerAndPutsTheirNameRightInTheFormBesideTheList)
{
    using pos_pickers_journey::CashierAtTheTill;
    using pos_pickers_journey::Counter;
    using pos_pickers_journey::PosScreen;
    using pos_pickers_journey::Program;
    using pos_pickers_journey::shown;
    using pos_pickers_journey::text;
    CashierAtTheTill at;
    ASSERT_NO_FATAL_FAILURE(at.start());
    Program& screen = *at.screen;
    const auto said = [&at] { return at.said(); };
    e2e::SecondTill reader(at.backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    Counter counter(screen);
    ASSERT_TRUE(counter.open()) << said();
    PosScreen& till = counter.controller();
    ASSERT_TRUE(counter.addTile(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();

    const auto nameInForm = [] {
        const auto* field = e2e::inPicker<QLineEdit>(QStringLiteral("customerPicker"), QStringLiteral("customerNameInput"));
        return field ? field->text() : QStringLiteral("<no form>");
    };
    screen.click(QStringLiteral("customerEditButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !nameInForm().isEmpty() && nameInForm() != QLatin1String("<no form>");
    })) << "the walk-in customer in the form; "
        << said();
    ASSERT_TRUE(
        e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002"))) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return nameInForm() == QLatin1String("Ayesha Khan");
    })) << nameInForm().toStdString()
        << " " << said();
    screen.screenshot(QStringLiteral("picker_customer_beside_form"));

    ASSERT_TRUE(e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("customerNameInput"),
                                  QStringLiteral("Ayesha Siddiqui")));
    ASSERT_NO_FATAL_FAILURE(at.saveInCustomerPicker());
    const auto [status, stored] = reader.call("GET", QStringLiteral("customers/cus-ayesha-002"));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(text(stored, "/data/name"), "Ayesha Siddiqui");
    EXPECT_EQ(text(stored, "/data/phoneNo"), "+923001112233") << "the phone kept as it was";
    // The form goes on with her as saved; the list, loaded again, lists her under the new name.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return nameInForm() == QLatin1String("Ayesha Siddiqui");
    })) << nameInForm().toStdString()
        << " " << said();
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return till.selectedCustomer.value().id == QLatin1String("cus-ayesha-002");
    })) << said();
    EXPECT_EQ(till.selectedCustomer.value().name, QStringLiteral("Ayesha Siddiqui")) << "the sale takes her as saved";
    EXPECT_TRUE(at.errors.isEmpty()) << said();
}
