// The counter and the board on screen, against the local back end, every step a click: the
// cashier rings up two sales on the point of sale (a product tile, the order type, cash,
// checkout and the status dialog); a second till has sold a few hundred more today. The owner
// opens the order board, finds the first sale under "Accepted" in the side panel, opens its row
// beside the list and works it through the detail's "Change Status" dialog: to the kitchen with
// the cook picked in the staff dialog, into preparation, then delivered on the payment sheet with
// the card instead of cash. The back end's log holds each change once. Then the owner's status
// right is taken away on the back end (with the owner's own refusal text): a change of the second
// sale shows the server's words and neither order moves.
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
std::pair<int64_t, std::string> newestSale(e2e::SecondTill& reader)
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
boost::json::array changesOf(e2e::SecondTill& reader, const QString& orderId)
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
std::string recordOf(e2e::SecondTill& reader, const QString& orderId)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders/") + orderId);
    return status == 200 ? boost::json::serialize(reply.at("data")) : std::string();
}

// The owner opens the day when none is open yet (a cashier may not); the cashier signs in at the
// counter, whose till holds the business as the back end keeps it, with its own tax settings.
void openTheDayAtTheCounter()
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
void businessRunsLoyalty()
{
    std::optional<Business> business = SharedPrefQuery::readDefaultBusiness();
    ASSERT_TRUE(business && !business->id.isEmpty());
    business->loyaltyProgramEnabled = true;
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(*business));
}

// A member of staff (the owner unless named) signed in as the program does, for the board.
void ownerAtTheBoard(const QString& loginId = QStringLiteral("owner"))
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

// The board on screen for the signed-in member of staff; the sale `number` found under
// "Accepted" and opened beside it; "Modify Order" chosen in its "Change Status" and saved, and the
// point of sale its route opens, once it shows the sale's lines. Screenshots under `shots`.
void modifyFromTheBoard(testsupport::ScreenFixture& screen, int64_t number, const std::function<std::string()>& said,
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
    screen.navigator().toNamed(Routes::ORDER_WORKFLOW_WEB);
    auto board = screen.navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            return !board->isLoading.value() && !board->workflowFilteredViewItems.empty()
                && shownWidget(QStringLiteral("statusTile_ACCEPTED")) != nullptr;
        },
        std::chrono::seconds(60)))
        << said();
    if (shownWidget(QStringLiteral("statusTile_ACCEPTED"))->isEnabled())
        screen.click(QStringLiteral("statusTile_ACCEPTED"));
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
        return !board->isPanelLoading.value() && board->order.serialNo == number
            && shownWidget(QStringLiteral("changeStatusButton")) != nullptr;
    })) << said();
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

// After a modification is saved: the till's question of what is left to take, answered with the
// button named `press` ("dialogPrimaryButton" prints the receipt, "dialogSecondaryButton" is
// "OK"). Its text, or empty when the till asked nothing before it moved on to the next sale.
QString answerTheCollectQuestion(testsupport::ScreenFixture& screen, const QString& press)
{
    QString asked;
    testsupport::waitUntil([&] {
        screen.settle();
        if (auto* message = shownWidget<dialog_parts::TextBlock>(QStringLiteral("dialogMessage")))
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

QString collectQuestion(int64_t paid, int64_t total)
{
    return QStringLiteral("Collect Rs. %1 from the customer: the order now comes to Rs. %2, of which Rs. %3 was paid.")
        .arg(total - paid)
        .arg(total)
        .arg(paid);
}

TEST(LocalBackendJourney, TheCountersSalesAreWorkedThroughOnTheBoardByClicksAndARefusedChangeMovesNothing)
{
    testsupport::LocalBackend backend(testsupport::LocalBackend::Options{.testControls = true});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    // The counter's roll printer behind the program's receipts, in place of the system's printers.
    auto roll = std::make_shared<e2e::RollPrinter>();
    auto receipts = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(receipts, {.permanent = true});
    l10n::installTranslations();
    testsupport::ScreenFixture screen;
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;
    const auto said = [&errors] { return errors.join(QStringLiteral(" | ")).toStdString(); };

    ASSERT_NO_FATAL_FAILURE(openTheDayAtTheCounter());

    // The other till's day so far: a few hundred sales in several states and kinds.
    e2e::SecondTill otherTill(backend.apiRoot());
    ASSERT_TRUE(otherTill.signIn(QStringLiteral("cashier")));
    const char* states[] = {"ACCEPTED", "PREPARING", "PACKAGING", "DELIVERED", "REJECTED_BY_ADMIN"};
    const char* kinds[] = {"TAKE_AWAY", "IN_STORE", "HOME_DELIVERY"};
    struct Burger {
        const char* id;
        const char* name;
        int64_t price;
    };
    const Burger burgers[] = {{"prd-001", "Classic Beef Burger", 650},   {"prd-002", "Zinger Burger", 700},
                              {"prd-003", "Double Patty Burger", 750},   {"prd-004", "Grilled Chicken Burger", 800},
                              {"prd-005", "Mushroom Swiss Burger", 850}, {"prd-006", "Veggie Burger", 900}};
    for (int i = 0; i < 240; ++i) {
        const Burger& burger = burgers[i % 6];
        ASSERT_GT(otherTill.sell({.workflowState = states[i % 5],
                                  .deliveryType = kinds[i % 3],
                                  .terminalId = "till-2",
                                  .productId = burger.id,
                                  .productName = burger.name,
                                  .unitPrice = burger.price}),
                  0)
            << "sale " << i;
    }

    // ---- the counter: two sales, each with clicks only ----
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    const int64_t theirs = newestSale(otherTill).first;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    const auto [first, firstTill] = newestSale(otherTill);
    ASSERT_EQ(first, theirs + 1) << "the counter's sale is the next one, once";
    EXPECT_NE(firstTill, "till-2");
    screen.screenshot(QStringLiteral("journey_counter_after_sale"));
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    const int64_t second = newestSale(otherTill).first;
    ASSERT_EQ(second, first + 1);
    EXPECT_TRUE(errors.isEmpty()) << said();
    counter.close();

    // ---- the owner at the board ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard());

    // The board's route as the program registers it.
    for (const AppPages::PageRow& row : onlineOrderFeature().routes())
        if (row.path == Routes::ORDER_WORKFLOW_WEB)
            screen.navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    screen.navigator().toNamed(Routes::ORDER_WORKFLOW_WEB);
    auto board = screen.navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            return !board->isLoading.value() && board->workflowFilteredViewItems.size() >= 242u;
        },
        std::chrono::seconds(60)))
        << said() << " listed " << board->workflowFilteredViewItems.size();
    screen.settle();
    screen.screenshot(QStringLiteral("journey_board_light"));
    installed_theme::apply(true);
    screen.settle();
    screen.screenshot(QStringLiteral("journey_board_dark"));
    installed_theme::apply(false);
    screen.settle();

    // "Accepted" in the side panel, then the sale found by its number and its row opened.
    screen.click(QStringLiteral("statusTile_ACCEPTED"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return board->selectedOfflineSecondLevelTab && board->selectedOfflineSecondLevelTab->value == QLatin1String("ACCEPTED");
    }));
    const auto openRow = [&](int64_t number) {
        if (shownWidget(QStringLiteral("orderSearchClear")))
            screen.click(QStringLiteral("orderSearchClear"));
        screen.type(QStringLiteral("orderSearchInput"), QString::number(number));
        auto* view = dynamic_cast<OrderWorkflowWebView*>(screen.find<QWidget>(QStringLiteral("orderWorkflowWebView")));
        if (!view)
            return false;
        grid::DataTableView* table = view->tableArea()->table();
        int found = -1;
        const bool listed = testsupport::waitUntil([&] {
            screen.settle();
            for (int r = 0; r < table->model()->rowCount() && found < 0; ++r)
                if (const WorkflowViewOrder* row = view->tableSource()->rowForTap(r + 1); row && row->orderNo == number)
                    found = r;
            return found >= 0;
        });
        if (!listed)
            return false;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(found, 0)).center());
        return testsupport::waitUntil([&] {
            screen.settle();
            return !board->isPanelLoading.value() && board->order.serialNo == number
                && shownWidget(QStringLiteral("changeStatusButton")) != nullptr;
        });
    };
    ASSERT_TRUE(openRow(first)) << said();
    EXPECT_EQ(board->selectedOrderTitle.value(), QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(first));
    const QString posId = board->order.sourceOrderId.trimmed();
    ASSERT_FALSE(posId.isEmpty());
    const QString panelTag = QStringLiteral("order_detail_panel_") + QString::number(screen.navigator().top()->id);
    auto panel = screen.navigator().registry().find<OrderDetailController>(panelTag);
    ASSERT_NE(panel, nullptr);
    screen.screenshot(QStringLiteral("journey_order_detail"));

    // To the kitchen: the assignment chip, the cook picked in the staff dialog, Save.
    const auto openStatusDialog = [&] {
        // A realtime event may have the panel drawn again just now.
        if (!testsupport::waitUntil([&] {
                screen.settle();
                return shownWidget(QStringLiteral("changeStatusButton")) != nullptr && !panel->isLoading.value();
            })) {
            screen.screenshot(QStringLiteral("journey_no_status_button"));
            std::cout << "[journey] no status button: panel " << panel->order.currentState.toStdString() << " board "
                      << board->order.currentState.toStdString() << " loading " << panel->isLoading.value() << "\n";
            return false;
        }
        screen.click(QStringLiteral("changeStatusButton"));
        return testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("odDialogSave"), "changeStatus") != nullptr;
        });
    };
    const auto clickIn = [&](const char* kind, const QString& name) {
        QWidget* target = nullptr;
        testsupport::waitUntil([&] {
            screen.settle();
            target = shownWidget(name, kind);
            return target != nullptr;
        });
        if (!target) {
            ADD_FAILURE() << "no " << name.toStdString() << " in the " << kind << " dialog";
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        screen.settle();
    };
    const auto stateIs = [&](const char* state) {
        return testsupport::waitUntil([&] {
            screen.settle();
            return panel->order.currentState == QLatin1String(state) && !panel->isLoading.value();
        });
    };
    ASSERT_TRUE(openStatusDialog());
    clickIn("changeStatus", QStringLiteral("statusChip_ASSIGNED_TO_PREPARING"));
    clickIn("changeStatus", QStringLiteral("odAssigneeRow"));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("staffPicker"), QStringLiteral("usr-kitchen-004")));
    screen.screenshot(QStringLiteral("journey_staff_dialog"));
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    screen.screenshot(QStringLiteral("journey_status_dialog"));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(stateIs("ASSIGNED_TO_PREPARING")) << said() << " now " << panel->order.currentState.toStdString();
    EXPECT_EQ(panel->order.preparingPersonInfo.id, QStringLiteral("usr-kitchen-004"));

    // Into preparation: with the cook named, the detail offers the next step as a button of its own.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("quickAction_PREPARING")) != nullptr && !panel->isLoading.value();
    }));
    screen.screenshot(QStringLiteral("journey_order_detail_assigned"));
    const size_t printedBefore = roll->jobs().size();
    screen.click(QStringLiteral("quickAction_PREPARING"));
    ASSERT_TRUE(stateIs("PREPARING")) << said();
    // The one-tap step prints its kitchen ticket, once.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return roll->jobs().size() == printedBefore + 1;
    })) << roll->jobs().size() - printedBefore
        << " printed";

    // Delivered, paid by card: the payment sheet opens over the status dialog.
    ASSERT_TRUE(openStatusDialog());
    clickIn("changeStatus", QStringLiteral("statusChip_DELIVERED"));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("cpmConfirm")) != nullptr;
    })) << said();
    screen.click(QStringLiteral("cpmChip_CREDIT_CARD"));
    screen.screenshot(QStringLiteral("journey_payment_sheet"));
    screen.click(QStringLiteral("cpmConfirm"));
    ASSERT_TRUE(stateIs("DELIVERED")) << said();
    EXPECT_EQ(panel->order.paymentMethod, QStringLiteral("CREDIT_CARD"));
    EXPECT_TRUE(errors.isEmpty()) << said();

    // The back end's log: each change once, the method changed with the delivery.
    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const boost::json::array log = changesOf(ownersView, posId);
    ASSERT_EQ(log.size(), 3u) << boost::json::serialize(log);
    EXPECT_EQ(log[0].at("to").as_string(), "ASSIGNED_TO_PREPARING");
    EXPECT_EQ(log[0].at("assignedUserId").as_string(), "usr-kitchen-004");
    EXPECT_EQ(log[1].at("to").as_string(), "PREPARING");
    EXPECT_EQ(log[2].at("to").as_string(), "DELIVERED");
    EXPECT_EQ(log[2].at("paymentMethod").at("to").as_string(), "CREDIT_CARD");

    // ---- the right taken away on the back end, in the owner's own words ----
    e2e::SecondTill control(backend.apiRoot());
    const QString refusal = QStringLiteral("Only the shift lead moves orders today.");
    const boost::json::value taken{{"businessId", "biz-demo-001"},
                                   {"taskId", "ORDERS_CHANGE_STATUS"},
                                   {"roles", boost::json::array{}},
                                   {"errorMessage", refusal.toStdString()}};
    ASSERT_EQ(control.call("POST", QStringLiteral("test/business-task-roles"), &taken).first, 200);
    ASSERT_TRUE(openRow(second)) << said();
    const QString secondPosId = board->order.sourceOrderId.trimmed();
    const std::string shownBefore = boost::json::serialize(panel->order.toMap());
    const std::string keptBefore = recordOf(ownersView, secondPosId);
    const std::string firstKept = recordOf(ownersView, posId);
    ASSERT_FALSE(keptBefore.empty());
    errors.clear();
    ASSERT_TRUE(openStatusDialog());
    clickIn("changeStatus", QStringLiteral("statusChip_PREPARING"));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !errors.isEmpty() && !panel->isLoading.value();
    }));
    EXPECT_EQ(errors, QStringList{refusal});
    std::cout << "[journey] the refusal shown: " << said() << "\n";
    EXPECT_EQ(boost::json::serialize(panel->order.toMap()), shownBefore);
    EXPECT_EQ(recordOf(ownersView, secondPosId), keptBefore);
    EXPECT_EQ(recordOf(ownersView, posId), firstKept);
    EXPECT_TRUE(changesOf(ownersView, secondPosId).empty());
    EXPECT_EQ(changesOf(ownersView, posId).size(), 3u);

    board.reset();
    panel.reset();
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    registerPrintingServices();
    OfflineOrderUtilTest::getInstance()->clear();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

// A till sale with the demo restaurant's tax (16 % in cash) and a fixed discount, worked to its
// delivery on the detail beside the board and paid there by card (taxed at 5 %): the payment sheet
// shows the total the back end then keeps, the lines and the discount stay what the till placed,
// and only the tax follows the new method.
TEST(LocalBackendJourney, ATillSaleWithTaxAndAFixedDiscountIsDeliveredOnItsSheetByCardAndKeepsItsMoney)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    auto roll = std::make_shared<e2e::RollPrinter>();
    auto receipts = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(receipts, {.permanent = true});
    l10n::installTranslations();
    testsupport::ScreenFixture screen;
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;
    const auto said = [&errors] { return errors.join(QStringLiteral(" | ")).toStdString(); };
    ASSERT_NO_FATAL_FAILURE(openTheDayAtTheCounter());

    // Six Mint Margaritas (6 × 180), 100 off as a fixed price, cash: the screen's money.
    const int64_t items = 6 * 180, discount = 100;
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };
    Cart placed;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"), 6, [&] {
        screen.click(QStringLiteral("discountOption3"));
        screen.type(QStringLiteral("PointOfSaleSelectItemsListingWebViewfixedDiscountFieldInput"), QString::number(discount));
        screen.settle();
        placed = cartNow();
    })) << said();
    EXPECT_EQ(placed.productsTotalAmount, items);
    EXPECT_EQ(placed.discount, discount);
    EXPECT_EQ(placed.taxCalculatedAmount, journey::demoTax(items - discount, QStringLiteral("CASH")));
    counter.close();

    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const journey::Recorded atTheTill = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(atTheTill.found());
    const QString posId = QString::fromStdString(atTheTill.text("/id"));
    const int64_t number = atTheTill.whole("/orderNo");
    EXPECT_EQ(atTheTill.whole("/totals/total"), placed.cartGrandTotalAmount);
    EXPECT_EQ(atTheTill.whole("/totals/discount"), discount);
    const std::vector<std::string> lines{"6 × Mint Margarita = 1080"};
    EXPECT_EQ(atTheTill.lines(), lines);

    // ---- the owner works it to its delivery beside the board ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard());
    for (const AppPages::PageRow& row : onlineOrderFeature().routes())
        if (row.path == Routes::ORDER_WORKFLOW_WEB)
            screen.navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    screen.navigator().toNamed(Routes::ORDER_WORKFLOW_WEB);
    auto board = screen.navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            return !board->isLoading.value() && !board->workflowFilteredViewItems.empty();
        },
        std::chrono::seconds(60)))
        << said();
    // "Accepted" in the side panel (already chosen when the board opens on it), then the sale by its number.
    QPushButton* accepted = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        accepted = shownWidget<QPushButton>(QStringLiteral("statusTile_ACCEPTED"));
        return accepted != nullptr;
    })) << said();
    if (accepted->isEnabled())
        screen.click(QStringLiteral("statusTile_ACCEPTED"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return board->selectedOfflineSecondLevelTab && board->selectedOfflineSecondLevelTab->value == QLatin1String("ACCEPTED");
    }));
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
        return !board->isPanelLoading.value() && board->order.serialNo == number
            && shownWidget(QStringLiteral("changeStatusButton")) != nullptr;
    })) << said();
    auto panel = screen.navigator().registry().find<OrderDetailController>(QStringLiteral("order_detail_panel_")
                                                                           + QString::number(screen.navigator().top()->id));
    ASSERT_NE(panel, nullptr);
    const auto clickIn = [&](const char* kind, const QString& name) {
        QWidget* target = nullptr;
        testsupport::waitUntil([&] {
            screen.settle();
            target = shownWidget(name, kind);
            return target != nullptr;
        });
        ASSERT_NE(target, nullptr) << "no " << name.toStdString() << " in the " << kind << " dialog";
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        screen.settle();
    };
    const auto openStatusDialog = [&] {
        return testsupport::waitUntil([&] {
                   screen.settle();
                   return shownWidget(QStringLiteral("changeStatusButton")) != nullptr && !panel->isLoading.value();
               })
            && (screen.click(QStringLiteral("changeStatusButton")), testsupport::waitUntil([&] {
                    screen.settle();
                    return shownWidget(QStringLiteral("odDialogSave"), "changeStatus") != nullptr;
                }));
    };
    const auto stateIs = [&](const char* state) {
        return testsupport::waitUntil([&] {
            screen.settle();
            return panel->order.currentState == QLatin1String(state) && !panel->isLoading.value();
        });
    };
    // To the cook, into preparation, then delivered.
    ASSERT_TRUE(openStatusDialog()) << said();
    clickIn("changeStatus", QStringLiteral("statusChip_ASSIGNED_TO_PREPARING"));
    clickIn("changeStatus", QStringLiteral("odAssigneeRow"));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("staffPicker"), QStringLiteral("usr-kitchen-004")));
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(stateIs("ASSIGNED_TO_PREPARING")) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("quickAction_PREPARING")) != nullptr && !panel->isLoading.value();
    }));
    screen.click(QStringLiteral("quickAction_PREPARING"));
    ASSERT_TRUE(stateIs("PREPARING")) << said();
    ASSERT_TRUE(openStatusDialog()) << said();
    clickIn("changeStatus", QStringLiteral("statusChip_DELIVERED"));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("cpmConfirm")) != nullptr;
    })) << said();
    auto* amounts = shownWidget<QLabel>(QStringLiteral("cpmAmounts"));
    ASSERT_NE(amounts, nullptr);
    // In cash, as placed, the sheet shows the till's own total.
    EXPECT_TRUE(amounts->text().split(u'\n').contains(
        QStringLiteral("Total: ") + AppUtils::getAmountWithCurrency(QString::number(placed.cartGrandTotalAmount))))
        << amounts->text().toStdString();
    screen.click(QStringLiteral("cpmChip_CREDIT_CARD"));
    screen.settle();
    const QStringList sheetRows = amounts->text().split(u'\n');
    screen.screenshot(QStringLiteral("journey_delivered_sheet_tax_fixed_discount"));
    screen.click(QStringLiteral("cpmConfirm"));
    ASSERT_TRUE(stateIs("DELIVERED")) << said();
    EXPECT_TRUE(errors.isEmpty()) << said();

    // The back end: the same lines and discount, the tax of a card payment, the total the sheet showed.
    const journey::Recorded delivered = journey::recordedSale(ownersView, posId);
    ASSERT_TRUE(delivered.found());
    EXPECT_EQ(delivered.lines(), lines);
    EXPECT_EQ(delivered.text("/payment/method"), "CREDIT_CARD");
    EXPECT_EQ(delivered.whole("/totals/items"), items);
    EXPECT_EQ(delivered.whole("/totals/discount"), discount);
    EXPECT_EQ(delivered.whole("/totals/serviceCharge"), atTheTill.whole("/totals/serviceCharge"));
    const int64_t cardTax = journey::demoTax(items - discount, QStringLiteral("CREDIT_CARD"));
    EXPECT_EQ(delivered.whole("/totals/tax"), cardTax);
    const int64_t total = items - discount + atTheTill.whole("/totals/serviceCharge") + cardTax;
    EXPECT_EQ(delivered.whole("/totals/total"), total);
    EXPECT_TRUE(sheetRows.contains(QStringLiteral("Total: ") + AppUtils::getAmountWithCurrency(QString::number(total))))
        << sheetRows.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(sheetRows.contains(QStringLiteral("Discount: ") + AppUtils::getAmountWithCurrency(QString::number(discount))))
        << sheetRows.join(QStringLiteral(" / ")).toStdString();
    const std::vector<std::string> trail = delivered.statusTrail();
    ASSERT_FALSE(trail.empty());
    EXPECT_EQ(trail.back(), "DELIVERED");
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "DELIVERED"), 1);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "PREPARING"), 1);
    EXPECT_EQ(changesOf(ownersView, posId).size(), 3u);
    EXPECT_EQ(journey::newestRecordedSale(ownersView, kBusiness).text("/id"), posId.toStdString()) << "still one order";

    board.reset();
    panel.reset();
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    registerPrintingServices();
    OfflineOrderUtilTest::getInstance()->clear();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

// A till sale with a burger made a meal and a fixed discount, opened again from its detail beside
// the board with "Modify Order": the point of sale brings it back with its option and its
// discount, one more drink is added there and the change is saved. The back end keeps the one
// order with the new lines, the discount, the tax and the total the till showed, and its status
// log marks the modification.
TEST(LocalBackendJourney, APlacedTillSaleIsModifiedFromItsDetailAndKeepsItsOptionsAndDiscount)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    auto roll = std::make_shared<e2e::RollPrinter>();
    auto receipts = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(receipts, {.permanent = true});
    l10n::installTranslations();
    testsupport::ScreenFixture screen;
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;
    const auto said = [&errors] { return errors.join(QStringLiteral(" | ")).toStdString(); };
    ASSERT_NO_FATAL_FAILURE(openTheDayAtTheCounter());
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };
    const auto clickShown = [&](const QString& name) {
        QWidget* target = nullptr;
        testsupport::waitUntil([&] {
            screen.settle();
            target = shownWidget(name);
            return target != nullptr && target->isEnabled();
        });
        ASSERT_NE(target, nullptr) << "no " << name.toStdString() << " on screen " << said();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        screen.settle();
    };

    // Two Mint Margaritas and a Classic Beef Burger made a meal in its pop-up, 100 off as a fixed price.
    const int64_t discount = 100;
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    Cart placed;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"), 2, [&] {
        ASSERT_TRUE(counter.clickTile(QStringLiteral("beef burger"), QStringLiteral("prd-001")));
        clickShown(QStringLiteral("option_og-001-meal_meal-fries"));
        clickShown(QStringLiteral("addToCartButton"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return Counter::quantityOf(QStringLiteral("prd-001")) == 1;
        })) << said();
        screen.click(QStringLiteral("discountOption3"));
        screen.type(QStringLiteral("PointOfSaleSelectItemsListingWebViewfixedDiscountFieldInput"), QString::number(discount));
        screen.settle();
        placed = cartNow();
    })) << said();
    EXPECT_EQ(placed.productsTotalAmount, 2 * 180 + 650 + 350);
    EXPECT_EQ(placed.discount, discount);
    counter.close();

    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const journey::Recorded atTheTill = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(atTheTill.found());
    const QString posId = QString::fromStdString(atTheTill.text("/id"));
    const int64_t number = atTheTill.whole("/orderNo");
    EXPECT_EQ(atTheTill.lines(),
              (std::vector<std::string>{"2 × Mint Margarita = 360", "1 × Classic Beef Burger (Fries and drink) = 1000"}));
    EXPECT_EQ(atTheTill.whole("/totals/total"), placed.cartGrandTotalAmount);

    // ---- its detail beside the board: "Modify Order" ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard());
    std::shared_ptr<PosScreen> pos;
    ASSERT_NO_FATAL_FAILURE(modifyFromTheBoard(screen, number, said, QStringLiteral("journey_modify_order"), pos));
    EXPECT_EQ(Counter::quantityOf(QStringLiteral("prd-001")), 1);
    EXPECT_EQ(Counter::quantityOf(QStringLiteral("prd-021")), 2);
    EXPECT_EQ(cartNow().productsTotalAmount, placed.productsTotalAmount);
    EXPECT_EQ(cartNow().discount, discount);
    EXPECT_EQ(cartNow().cartGrandTotalAmount, placed.cartGrandTotalAmount);

    // One more drink, then the change saved through checkout and the status dialog.
    Counter again(screen, receipts);
    again.attach(pos);
    ASSERT_TRUE(again.clickTile(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return Counter::quantityOf(QStringLiteral("prd-021")) == 3;
    })) << said();
    const Cart modified = cartNow();
    EXPECT_EQ(modified.productsTotalAmount, 3 * 180 + 650 + 350);
    EXPECT_EQ(modified.discount, discount);
    screen.screenshot(QStringLiteral("journey_modify_order_changed"));
    screen.click(QStringLiteral("posCheckoutButton"));
    testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("posChangeStatusSave")) != nullptr
            || OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    });
    if (shownWidget(QStringLiteral("posChangeStatusSave"))) {
        if (shownWidget(QStringLiteral("posStatusOption_ACCEPTED")))
            screen.click(QStringLiteral("posStatusOption_ACCEPTED"));
        screen.click(QStringLiteral("posChangeStatusSave"));
    }
    // Paid in cash for the first drinks, the order now comes to more: the cashier is told what to
    // take and prints the receipt, which says what was paid and what is left.
    const size_t printedBefore = roll->jobs().size();
    EXPECT_EQ(answerTheCollectQuestion(screen, QStringLiteral("dialogPrimaryButton")),
              collectQuestion(placed.cartGrandTotalAmount, modified.cartGrandTotalAmount))
        << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << said();
    EXPECT_TRUE(errors.isEmpty()) << said();
    ASSERT_EQ(roll->jobs().size(), printedBefore + 1) << "the receipt was not printed";
    const testsupport::PdfText bill = testsupport::readPdf(roll->jobs().back().pdf);
    for (const QString& row :
         {QStringLiteral("TOTAL Rs. %1").arg(modified.cartGrandTotalAmount),
          QStringLiteral("PAID Rs. %1").arg(placed.cartGrandTotalAmount),
          QStringLiteral("TO COLLECT Rs. %1").arg(modified.cartGrandTotalAmount - placed.cartGrandTotalAmount),
          QStringLiteral("Mint Margarita 180 3 540")})
        EXPECT_TRUE(bill.lines.contains(row)) << row.toStdString() << "\n" << bill.text();

    // Still the one order, now with the new lines and the money the till showed.
    const auto [status, listed] = ownersView.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=20&page=1"));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(listed.at("data").as_array().size(), 1u) << "one order, not a second one";
    const journey::Recorded kept = journey::recordedSale(ownersView, posId);
    ASSERT_TRUE(kept.found());
    // The till lays a resumed order's lines out in its catalogue's order, so the lines are
    // compared whatever their order.
    std::vector<std::string> keptLines = kept.lines();
    std::sort(keptLines.begin(), keptLines.end());
    EXPECT_EQ(keptLines,
              (std::vector<std::string>{"1 × Classic Beef Burger (Fries and drink) = 1000", "3 × Mint Margarita = 540"}));
    EXPECT_EQ(kept.whole("/totals/items"), modified.productsTotalAmount);
    EXPECT_EQ(kept.whole("/totals/discount"), discount);
    EXPECT_EQ(kept.whole("/totals/tax"), journey::demoTax(modified.productsTotalAmount - discount, QStringLiteral("CASH")));
    EXPECT_EQ(kept.whole("/totals/tax"), modified.taxCalculatedAmount);
    EXPECT_EQ(kept.whole("/totals/total"), modified.cartGrandTotalAmount);
    EXPECT_EQ(kept.whole("/orderNo"), number);
    boost::system::error_code error;
    const auto* logs = kept.order.find_pointer("/statusLogs", error);
    ASSERT_TRUE(logs && logs->is_array() && !logs->as_array().empty());
    const auto* marked = logs->as_array().back().as_object().if_contains("isOrderModified");
    EXPECT_TRUE(marked && marked->is_bool() && marked->as_bool()) << boost::json::serialize(*logs);

    again.attach(nullptr);
    pos.reset();
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    registerPrintingServices();
    OfflineOrderUtilTest::getInstance()->clear();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

} // namespace board_by_clicks

namespace board_by_clicks {

// The cashier's take-away sale to a loyal customer, found by phone, with 500 of her points
// redeemed; the cashier opens the board from the till, finds the sale and modifies it: the point
// of sale brings back the customer and her redemption, a drink is added and the change placed.
// The back end keeps one order with the new lines and money, the same 500 points redeemed, the
// points earned on the new amount, and her wallet moved by the difference only.
TEST(LocalBackendJourney, ACashierModifiesALoyalCustomersSaleFromTheBoardAndHerPointsFollowTheChange)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    auto roll = std::make_shared<e2e::RollPrinter>();
    auto receipts = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(receipts, {.permanent = true});
    l10n::installTranslations();
    testsupport::ScreenFixture screen;
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;
    const auto said = [&errors] { return errors.join(QStringLiteral(" | ")).toStdString(); };
    ASSERT_NO_FATAL_FAILURE(openTheDayAtTheCounter());
    ASSERT_NO_FATAL_FAILURE(businessRunsLoyalty());
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };
    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const auto available = [&] {
        const auto [status, reply] =
            ownersView.call("GET", QStringLiteral("loyalty/wallet?businessId=biz-demo-001&customerId=cus-ayesha-002"));
        return status == 200 ? journey::Recorded{reply}.whole("/data/available") : -1;
    };
    const int64_t walletBefore = available();
    ASSERT_GE(walletBefore, 500);

    // Six Mint Margaritas to Ayesha Khan, 500 of her points taken off.
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    Cart placed;
    int64_t earnedShown = -1;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"), 6, [&] {
        screen.click(QStringLiteral("customerEditButton"));
        ASSERT_TRUE(
            e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
        ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002"))) << said();
        ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("loyaltyPointsInput")) != nullptr
                && OfflineOrderUtilTest::getInstance()->currentOrder.value().receiverInfo.id == QLatin1String("cus-ayesha-002");
        })) << said();
        screen.type(QStringLiteral("loyaltyPointsInput"), QStringLiteral("500"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return cartNow().loyaltyDiscountAmount == 50;
        })) << said();
        placed = cartNow();
    })) << said();
    EXPECT_EQ(placed.productsTotalAmount, 6 * 180);
    EXPECT_EQ(placed.loyaltyPointsToRedeem, 500);
    counter.close();
    const journey::Recorded atTheTill = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(atTheTill.found());
    const QString posId = QString::fromStdString(atTheTill.text("/id"));
    const int64_t number = atTheTill.whole("/orderNo");
    EXPECT_EQ(atTheTill.whole("/loyalty/pointsRedeemed"), 500);
    EXPECT_EQ(atTheTill.whole("/totals/total"), placed.cartGrandTotalAmount);
    const int64_t earnedFirst = atTheTill.whole("/loyalty/pointsEarned");
    EXPECT_EQ(available(), walletBefore - 500 + earnedFirst);

    // ---- the cashier at the board: "Modify Order" ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(businessRunsLoyalty());
    std::shared_ptr<PosScreen> pos;
    ASSERT_NO_FATAL_FAILURE(modifyFromTheBoard(screen, number, said, QStringLiteral("journey_modify_loyal_sale"), pos));
    // Her redemption is back as placed, and her 500 points count as hers on this sale.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->loyalty().loyaltyLoading.value() && cartNow().loyaltyDiscountAmount == 50;
    })) << said()
        << " points " << cartNow().loyaltyPointsToRedeem << " status " << pos->loyalty().loyaltyStatusText.value().toStdString();
    EXPECT_EQ(pos->selectedCustomer.value().id, QStringLiteral("cus-ayesha-002"));
    EXPECT_EQ(cartNow().loyaltyPointsToRedeem, 500);
    EXPECT_EQ(pos->loyalty().loyaltyAvailablePoints.value(), walletBefore - 500 + earnedFirst + 500);
    EXPECT_EQ(cartNow().cartGrandTotalAmount, placed.cartGrandTotalAmount);
    // The loyalty card is drawn after the figures arrive: on a loaded machine a pass later.
    QLineEdit* points = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return (points = shownWidget<QLineEdit>(QStringLiteral("loyaltyPointsInput"))) != nullptr;
    })) << said();
    EXPECT_EQ(points->text(), QStringLiteral("500"));

    // One more drink, then the change placed through checkout and the status dialog.
    Counter again(screen, receipts);
    again.attach(pos);
    ASSERT_TRUE(again.clickTile(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return Counter::quantityOf(QStringLiteral("prd-021")) == 7 && cartNow().loyaltyDiscountAmount == 50;
    })) << said();
    const Cart modified = cartNow();
    earnedShown = pos->loyalty().loyaltyEarnPreview.value();
    screen.screenshot(QStringLiteral("journey_modify_loyal_sale_changed"));
    screen.click(QStringLiteral("posCheckoutButton"));
    testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("posChangeStatusSave")) != nullptr
            || OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    });
    if (shownWidget(QStringLiteral("posChangeStatusSave"))) {
        if (shownWidget(QStringLiteral("posStatusOption_ACCEPTED")))
            screen.click(QStringLiteral("posStatusOption_ACCEPTED"));
        screen.click(QStringLiteral("posChangeStatusSave"));
    }
    // The drink added costs more than she paid: the cashier is told what to take.
    EXPECT_EQ(answerTheCollectQuestion(screen, QStringLiteral("dialogSecondaryButton")),
              collectQuestion(placed.cartGrandTotalAmount, modified.cartGrandTotalAmount))
        << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << said();
    EXPECT_TRUE(errors.isEmpty()) << said();

    // One order: the new lines and money, the same 500 points, the points earned on the new amount.
    const auto [status, listed] = ownersView.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=20&page=1"));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(listed.at("data").as_array().size(), 1u) << "one order, not a second one";
    const journey::Recorded kept = journey::recordedSale(ownersView, posId);
    ASSERT_TRUE(kept.found());
    EXPECT_EQ(kept.lines(), (std::vector<std::string>{"7 × Mint Margarita = 1260"}));
    EXPECT_EQ(kept.text("/customer/id"), "cus-ayesha-002");
    EXPECT_EQ(kept.whole("/totals/items"), modified.productsTotalAmount);
    EXPECT_EQ(kept.whole("/totals/discount"), modified.discount);
    EXPECT_EQ(kept.whole("/totals/loyaltyDiscount"), 50);
    EXPECT_EQ(kept.whole("/totals/tax"), modified.taxCalculatedAmount);
    EXPECT_EQ(kept.whole("/totals/total"), modified.cartGrandTotalAmount);
    EXPECT_EQ(kept.whole("/loyalty/pointsRedeemed"), 500);
    EXPECT_EQ(kept.whole("/loyalty/pointsEarned"), earnedShown);
    EXPECT_EQ(available(), walletBefore - 500 + earnedShown) << "her wallet moved by the difference only";
    const std::vector<std::string> trail = kept.statusTrail();
    ASSERT_FALSE(trail.empty());
    boost::system::error_code error;
    const auto* logs = kept.order.find_pointer("/statusLogs", error);
    ASSERT_TRUE(logs && logs->is_array() && !logs->as_array().empty());
    const auto* marked = logs->as_array().back().as_object().if_contains("isOrderModified");
    EXPECT_TRUE(marked && marked->is_bool() && marked->as_bool()) << boost::json::serialize(*logs);

    again.attach(nullptr);
    pos.reset();
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    registerPrintingServices();
    OfflineOrderUtilTest::getInstance()->clear();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

} // namespace board_by_clicks
