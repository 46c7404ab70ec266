// The counter and the order board on screen against the local back end, for the journeys that work
// a till sale through the board by clicks: the cashier at the point of sale, the board's row and
// detail of a sale, its "Modify Order", and what the back end recorded of it.
#pragma once

#include "app/app_entry.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/printing_services.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/models/config/app_config.h"
#include "app/modules/online_order/online_order_feature.h"
#include "app/modules/pos/pos_feature.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "app/modules/pos/item_listings/views/point_of_sale_select_items_listing_web_view.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "app/shell/feature.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/counter_journey.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_sales.h"
#include "export/pdf_text.h"
#include "e2e/journey_sign_in.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/till_cart.h"
#include "e2e/roll_printer.h"
#include "e2e/second_till.h"
#include "framework/feedback.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/installed_theme.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace board_by_clicks {

using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kBusiness = QStringLiteral("biz-demo-001");

// A shown widget of that name anywhere (pop-ups included), inside the shown pop-up of `dialogKind`
// when one is named; null while there is none.
template <typename T = QWidget>
T* shownWidget(const QString& name, const char* dialogKind = nullptr)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != name || !w->isVisible())
            continue;
        if (dialogKind) {
            bool inside = false;
            for (QWidget* up = w->parentWidget(); up && !inside; up = up->parentWidget())
                inside = up->property("dialogKind").toString() == QLatin1String(dialogKind);
            if (!inside)
                continue;
        }
        if (auto* typed = dynamic_cast<T*>(w))
            return typed;
    }
    return nullptr;
}

// The cashier at the counter: the point of sale on screen, as its route builds it.
class Counter {
public:
    Counter(testsupport::ScreenFixture& screen, std::shared_ptr<PrintDataUtil> printer)
        : m_screen(screen),
          m_printer(std::move(printer))
    {}

    bool open()
    {
        auto dialogs = std::make_shared<PosScreenDialogsOnScreen>();
        PosScreenPorts ports;
        ports.catalogue = StorePosCatalogueSource::fromRegistry();
        ports.dialogs = dialogs;
        ports.holds = std::make_shared<RestPosHeldOrdersStore>();
        ports.loyalty = std::make_shared<RestPosLoyaltySource>();
        ports.splitSheets = std::make_shared<PosSplitBillSheetsOnScreen>();
        ports.printer = m_printer;
        OfflineOrderUtilTest::getInstance()->clear();
        m_controller = PosScreen::create(std::move(ports));
        dialogs->attach(m_controller);
        m_controller->start();
        if (!m_screen.showPage([this] { return new PointOfSaleSelectItemsListingWebView(m_controller); }))
            return false;
        return testsupport::waitUntil(
            [this] {
                m_screen.settle();
                return !m_controller->isLoading.value() && !m_controller->tabRows.empty()
                    && !m_controller->selectedCustomer.value().id.isEmpty();
            },
            std::chrono::seconds(60));
    }

    // The counter at a point of sale the program's own route opened.
    void attach(std::shared_ptr<PosScreen> controller) { m_controller = std::move(controller); }
    const std::shared_ptr<PosScreen>& controller() const { return m_controller; }

    static int64_t quantityOf(const QString& productId) { return journey::cartQuantityOf(productId); }

    // Clicks the tile of `productId` found by `query`: on the "+" of its pill once it is in the sale.
    bool clickTile(const QString& query, const QString& productId)
    {
        if (shownWidget(QStringLiteral("posProductSearchClear")))
            m_screen.click(QStringLiteral("posProductSearchClear"));
        m_screen.type(QStringLiteral("posProductSearchInput"), query);
        if (!testsupport::waitUntil([this] {
                m_screen.settle();
                return m_controller->localSearchesRunning() == 0;
            }))
            return false;
        if (m_controller->displayMode.value() != PosScreen::kGrid)
            m_screen.click(QStringLiteral("posDisplayGrid"));
        auto* grid = shownWidget<PosCatalogueGridView>(QStringLiteral("posProductGrid"));
        if (!grid)
            return false;
        QModelIndex tile;
        for (int row = 0; row < grid->model()->rowCount() && !tile.isValid(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            const PosCatalogueRowPtr shown = grid->rowOf(index);
            if (shown && shown->size() > 0 && shown->front().id == productId)
                tile = index;
        }
        if (!tile.isValid())
            return false;
        // A line's count shown in a circle opens its pill first; the pill's "+" adds one more.
        if (PosCatalogueViewProbe::controlAt(*grid, tile).first.shown == pos_catalogue::QuantityShown::circle) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              PosCatalogueViewProbe::controlAt(*grid, tile).second.whole.center().toPoint());
            m_screen.settle();
        }
        const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
        const QRectF target = parts.plus.isEmpty() ? parts.whole : parts.plus;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center().toPoint());
        m_screen.settle();
        return true;
    }

    // One sale of `times` × `productId` (each added from its tile), take away, cash, with what
    // `beforeCheckout` clicks on the order panel, placed through checkout and the status dialog's
    // "Accept Order"; false when a step failed.
    bool sell(const QString& query, const QString& productId, int times = 1, const std::function<void()>& beforeCheckout = {})
    {
        for (int i = 0; i < times; ++i) {
            if (!clickTile(query, productId))
                return false;
            if (!testsupport::waitUntil([&] {
                    m_screen.settle();
                    return quantityOf(productId) == i + 1;
                }))
                return false;
        }
        m_screen.click(QStringLiteral("orderType_TAKE_AWAY"));
        m_screen.click(QStringLiteral("paymentMethod_CASH"));
        if (beforeCheckout)
            beforeCheckout();
        m_screen.click(QStringLiteral("posCheckoutButton"));
        if (!testsupport::waitUntil([this] {
                m_screen.settle();
                return shownWidget(QStringLiteral("posChangeStatusSave")) != nullptr;
            }))
            return false;
        m_screen.click(QStringLiteral("posStatusOption_ACCEPTED"));
        m_screen.click(QStringLiteral("posChangeStatusSave"));
        return testsupport::waitUntil([this] {
            m_screen.settle();
            return !m_controller->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
        });
    }

    void close()
    {
        if (m_controller)
            m_controller->close();
        m_controller.reset();
    }

private:
    testsupport::ScreenFixture& m_screen;
    std::shared_ptr<PrintDataUtil> m_printer;
    std::shared_ptr<PosScreen> m_controller;
};

// The business's newest sale as the back end lists it: its number and its till.
inline std::pair<int64_t, std::string> newestSale(e2e::SecondTill& reader)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=1&page=1"));
    if (status != 200 || reply.at("data").as_array().empty())
        return {-1, {}};
    const boost::json::value& sale = reply.at("data").as_array().front();
    boost::system::error_code error;
    const auto* till = sale.find_pointer("/source/terminalId", error);
    return {sale.at("orderNo").to_number<int64_t>(), till && till->is_string() ? std::string(till->get_string()) : std::string()};
}

// The change log of one order as the back end keeps it.
inline boost::json::array changesOf(e2e::SecondTill& reader, const QString& orderId)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-changes?businessId=biz-demo-001"));
    boost::json::array mine;
    if (status == 200)
        for (const auto& c : reply.at("data").as_array())
            if (jsonio::readTrimmedText(jsonio::find(c.as_object(), "orderId")) == orderId)
                mine.push_back(c);
    return mine;
}

// The back end's own record of an order, as a text to compare.
inline std::string recordOf(e2e::SecondTill& reader, const QString& orderId)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders/") + orderId);
    return status == 200 ? boost::json::serialize(reply.at("data")) : std::string();
}

// The owner opens the day when none is open yet (a cashier may not); the cashier signs in at the
// counter, whose till holds the business as the back end keeps it, with its own tax settings.
inline void openTheDayAtTheCounter()
{
    ASSERT_NO_FATAL_FAILURE(journey::openTheDemoDay());
    ASSERT_TRUE(testsupport::await(journey::signInWithPin(QStringLiteral("cashier"),
                                                          testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))))
                    ->isSuccess());
    testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));
    User cashier = User::empty();
    cashier.id = QStringLiteral("usr-cashier-002");
    cashier.name = QStringLiteral("Cashier");
    cashier.role = QStringLiteral("CASHIER");
    Session::storeLoggedInUser(cashier);
    // The business as the back end keeps it, with its own tax settings, as a signed-in till has it.
    const auto businessRead = testsupport::await(BusinessApi::getById(kBusiness, false));
    ASSERT_TRUE(businessRead && businessRead->isSuccess());
    const Business business = *businessRead->data();
    ASSERT_TRUE(business.izTaxAppliedOnProducts);
    SharedPrefQuery::storeDefaultBusiness(business);
}

// The business runs its loyalty programme: its settings are on at the back end; the switch on the
// business itself is the owner's, whose screen for it is not built yet, so the till's stored
// business gets it here.
inline void businessRunsLoyalty()
{
    std::optional<Business> business = SharedPrefQuery::readDefaultBusiness();
    ASSERT_TRUE(business && !business->id.isEmpty());
    business->loyaltyProgramEnabled = true;
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(*business));
}

// A member of staff (the owner unless named) signed in as the program does, for the board.
inline void ownerAtTheBoard(const QString& loginId = QStringLiteral("owner"))
{
    const auto signedIn = testsupport::await(UsersApi::loginWithPin(loginId, testsupport::LocalBackend::demoPin(loginId)));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    const UsersLoginResult login = *signedIn->data();
    const auto session = testsupport::await(LoginAuthFinalize::ensureV1Session(login.user));
    ASSERT_TRUE(session && session->ok);
    ASSERT_TRUE(testsupport::await(LoginAppConfigLoader::applyToSession(session->user.role)).value_or(false));
    Session::storeLoggedInUser(session->user);
    DefaultProfileUtils::applySavedDefaultProfile(session->user, login.businesses);
    ASSERT_EQ(SharedPrefQuery::getDefaultState(), SharedPrefQuery::kBusiness);
}

// The sale `number` searched for on the board's shown list, its row clicked, and its detail
// loaded beside the list, with its "Change Status" button when `offersStatusChange` (a sale with
// the cook offers the owner none).
inline void openSaleOnTheBoard(testsupport::ScreenFixture& screen, OrderWorkflowWebController& board, int64_t number,
                               const std::function<std::string()>& said, bool offersStatusChange = true)
{
    screen.type(QStringLiteral("orderSearchInput"), QString::number(number));
    auto* view = dynamic_cast<OrderWorkflowWebView*>(screen.find<QWidget>(QStringLiteral("orderWorkflowWebView")));
    ASSERT_NE(view, nullptr);
    grid::DataTableView* table = view->tableArea()->table();
    int found = -1;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        for (int r = 0; r < table->model()->rowCount() && found < 0; ++r)
            if (const WorkflowViewOrder* row = view->tableSource()->rowForTap(r + 1); row && row->orderNo == number)
                found = r;
        return found >= 0;
    })) << said();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(found, 0)).center());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !board.isPanelLoading.value() && board.order.serialNo == number
            && (!offersStatusChange || shownWidget(QStringLiteral("changeStatusButton")) != nullptr);
    })) << said();
}

// The board on screen for the signed-in member of staff, once it has listed its orders.
inline void openTheBoard(testsupport::ScreenFixture& screen, const std::function<std::string()>& said,
                         std::shared_ptr<OrderWorkflowWebController>& board)
{
    screen.navigator().toNamed(Routes::ORDER_WORKFLOW_WEB);
    board = screen.navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            return !board->isLoading.value() && !board->workflowFilteredViewItems.empty();
        },
        std::chrono::seconds(60)))
        << said();
}

// The board on screen for the signed-in member of staff; the sale `number` found under
// "Accepted" and opened beside it; "Modify Order" chosen in its "Change Status" and saved, and the
// point of sale its route opens, once it shows the sale's lines. Screenshots under `shots`.
// The board on its accepted orders (its route known to the screen), and the accepted sale
// `number` opened beside it.
inline void openAcceptedSaleOnTheBoard(testsupport::ScreenFixture& screen, int64_t number,
                                       const std::function<std::string()>& said,
                                       std::shared_ptr<OrderWorkflowWebController>& board)
{
    for (const AppPages::PageRow& row : onlineOrderFeature().routes())
        if (row.path == Routes::ORDER_WORKFLOW_WEB && !screen.navigator().routes().match(row.path))
            screen.navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    ASSERT_NO_FATAL_FAILURE(openTheBoard(screen, said, board));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("statusTile_ACCEPTED")) != nullptr;
    })) << said();
    if (shownWidget(QStringLiteral("statusTile_ACCEPTED"))->isEnabled())
        screen.click(QStringLiteral("statusTile_ACCEPTED"));
    ASSERT_NO_FATAL_FAILURE(openSaleOnTheBoard(screen, *board, number, said));
}

inline void modifyFromTheBoard(testsupport::ScreenFixture& screen, int64_t number, const std::function<std::string()>& said,
                               const QString& shots, std::shared_ptr<PosScreen>& pos)
{
    for (const Feature& feature : {onlineOrderFeature(), posFeature()})
        for (const AppPages::PageRow& row : feature.routes())
            if (row.path == Routes::ORDER_WORKFLOW_WEB || row.path == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB)
                screen.navigator().routes().add(
                    {.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    // The ports the point of sale's route takes from the registry it is opened in, as the program
    // registers them in its own.
    screen.registry().put<PosCatalogueSource>(StorePosCatalogueSource::fromRegistry());
    screen.registry().put<PosHeldOrdersStore>(std::make_shared<RestPosHeldOrdersStore>());
    std::shared_ptr<OrderWorkflowWebController> board;
    ASSERT_NO_FATAL_FAILURE(openAcceptedSaleOnTheBoard(screen, number, said, board));
    auto panel = screen.navigator().registry().find<OrderDetailController>(QStringLiteral("order_detail_panel_")
                                                                           + QString::number(screen.navigator().top()->id));
    ASSERT_NE(panel, nullptr);
    screen.click(QStringLiteral("changeStatusButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("statusChip_MODIFY_ORDER"), "changeStatus") != nullptr;
    })) << said();
    screen.screenshot(shots + QStringLiteral("_dialog"));
    QTest::mouseClick(shownWidget(QStringLiteral("statusChip_MODIFY_ORDER"), "changeStatus"), Qt::LeftButton);
    screen.settle();
    EXPECT_EQ(panel->selectedChangeStatusTo.value(), QStringLiteral("MODIFY_ORDER"));
    QTest::mouseClick(shownWidget(QStringLiteral("odDialogSave"), "changeStatus"), Qt::LeftButton);
    // The board and its detail go with the route the change opens.
    panel.reset();
    board.reset();

    // The point of sale with the sale as it was placed.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            if (screen.navigator().currentRoute() != Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB)
                return false;
            pos = screen.navigator().registry().find<PosScreen>();
            return pos && !pos->isLoading.value() && !pos->tabRows.empty()
                && !OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
        },
        std::chrono::seconds(60)))
        << said() << " on " << screen.navigator().currentRoute().toStdString() << " pos " << bool(pos) << " lines "
        << OfflineOrderUtilTest::getInstance()->selectedProducts.size();
    screen.screenshot(shots + QStringLiteral("_reopened"));
}

// A question of the till answered with the button named `press`: the first shown whose text
// begins with `opening` (any, when empty). Its text, or empty when the till asked nothing before
// it moved on to the next sale.
inline QString answerTheQuestion(testsupport::ScreenFixture& screen, const QString& press, const QString& opening = {})
{
    QString asked;
    testsupport::waitUntil([&] {
        screen.settle();
        if (auto* message = shownWidget<dialog_parts::TextBlock>(QStringLiteral("dialogMessage")))
            if (message->text().startsWith(opening))
                asked = message->text();
        return !asked.isEmpty() || OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    });
    if (asked.isEmpty())
        return asked;
    QWidget* button = shownWidget(press);
    EXPECT_NE(button, nullptr) << "no " << press.toStdString() << " on the question";
    if (button)
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    screen.settle();
    return asked;
}

// What every board journey starts from: the local back end, the program's core against it with the
// counter's roll printer behind the program's receipts, the screen, the toasts caught, and the
// demo business's day open at the counter. Afterwards the process's printing, cart, session and
// API root are as they were, so the next journey starts clean.
class BoardJourney : public ::testing::Test {
protected:
    BoardJourney() = default;
    // A journey that needs the back end's test controls.
    explicit BoardJourney(testsupport::LocalBackend::Options options) : backend(std::move(options)) {}

    void SetUp() override
    {
        ASSERT_TRUE(started) << backend.error().toStdString();
        screen.clock().setNow(QDateTime::currentDateTimeUtc());
        ASSERT_NO_FATAL_FAILURE(openTheDayAtTheCounter());
    }
    void TearDown() override
    {
        fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
        registerPrintingServices();
        OfflineOrderUtilTest::getInstance()->clear();
        HiveServiceProbe::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(rootBefore);
        remote::V1DioClient::instance().reset();
    }

    // Checkout of the sale on the till straight to the kitchen: "Assign to Preparing Person", the
    // cook `cookId` picked in the staff dialog, saved. Run through ASSERT_NO_FATAL_FAILURE.
    void checkoutToTheCook(const QString& cookId)
    {
        screen.click(QStringLiteral("posCheckoutButton"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("posStatusOption_ASSIGNED_TO_PREPARING")) != nullptr;
        })) << said();
        screen.click(QStringLiteral("posStatusOption_ASSIGNED_TO_PREPARING"));
        screen.click(QStringLiteral("posAssignPersonButton"));
        ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("staffPicker"), cookId)) << said();
        ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("staffPicker"), QStringLiteral("pickSelect"))) << said();
        screen.click(QStringLiteral("posChangeStatusSave"));
    }

    // A Classic Beef Burger made a meal in its pop-up, added to the sale. Run through
    // ASSERT_NO_FATAL_FAILURE.
    void addTheBurgerAsAMeal(Counter& counter)
    {
        ASSERT_TRUE(counter.clickTile(QStringLiteral("beef burger"), QStringLiteral("prd-001")));
        ASSERT_NO_FATAL_FAILURE(clickWhenShown(QStringLiteral("option_og-001-meal_meal-fries")));
        ASSERT_NO_FATAL_FAILURE(clickWhenShown(QStringLiteral("addToCartButton")));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return Counter::quantityOf(QStringLiteral("prd-001")) == 1;
        })) << said();
    }

    // Clicks `name` once it is shown and enabled. Run through ASSERT_NO_FATAL_FAILURE.
    void clickWhenShown(const QString& name)
    {
        QWidget* target = nullptr;
        testsupport::waitUntil([&] {
            screen.settle();
            target = shownWidget(name);
            return target != nullptr && target->isEnabled();
        });
        ASSERT_NE(target, nullptr) << "no " << name.toStdString() << " on screen " << said();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        screen.settle();
    }

    testsupport::LocalBackend backend;
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    std::shared_ptr<e2e::RollPrinter> roll;
    std::shared_ptr<OrderReceiptPrinter> receipts;
    // Before the screen: the screen is made over the started core.
    const bool started = startCore();
    testsupport::ScreenFixture screen;
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;
    const std::function<std::string()> said = [this] { return errors.join(QStringLiteral(" | ")).toStdString(); };

private:
    bool startCore()
    {
        if (!backend.start() || !journey::startCoreAgainst(backend, dir.path()))
            return false;
        wireFeatureServices(programFeatures());
        roll = std::make_shared<e2e::RollPrinter>();
        receipts = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
        fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().put<PrintDataUtil>(receipts, {.permanent = true});
        l10n::installTranslations();
        return true;
    }
};

class BoardJourneyWithControls : public BoardJourney {
protected:
    BoardJourneyWithControls() : BoardJourney(testsupport::LocalBackend::Options{.testControls = true}) {}
};

} // namespace board_by_clicks
