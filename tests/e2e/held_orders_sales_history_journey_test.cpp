// The counter, the held orders and the sales history on screen against the local back end, every
// step a click: the cashier puts two sales on hold at the point of sale, opens the held orders,
// resumes one with its row's Resume, places it through checkout and the status dialog, then finds
// it in the sales history by its number, opens its detail beside the list, and reads totals that
// agree with the back end's own for the period. The held order placed is gone from the back end;
// the other is still held.
#include "app/custom_widgets/cards/report_components.h"
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/printing_services.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/secure/secure_store.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/models/offline_order_util.h"
#include "app/modules/held_orders/held_orders_feature.h"
#include "app/modules/held_orders/shared/held_order_questions.h"
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/modules/held_orders/shared/held_orders_source.h"
#include "app/modules/held_orders/views/held_orders_view.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/pos_feature.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/sales_history/sales_history_feature.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "support/table_rows.h"
#include "e2e/counter_journey.h"
#include "e2e/journey_core_start.h"
#include "e2e/roll_printer.h"
#include "e2e/second_till.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace held_and_history {

using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kBusiness = QStringLiteral("biz-demo-001");

// Walks the widgets of the whole application, not the children of one window, so a dialog standing
// in a window of its own is found as well. A widget has to match by name, be visible and be a T;
// one of the right name but another type is passed over and the walk goes on. The result is
// nullptr when nothing matches. The pointer is not owned, so look the widget up again after a step
// that may rebuild the page.
template <typename T = QWidget>
T* shownWidget(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = dynamic_cast<T*>(w))
                return typed;
    return nullptr;
}

// The point of sale shown by its route: its controller once it has loaded its catalogue.
std::shared_ptr<PosScreen> shownPos(testsupport::ScreenFixture& screen)
{
    std::shared_ptr<PosScreen> pos;
    // Polls for up to a minute. The route is checked before the registry, so a controller is not
    // taken while another page is still current. Loading being over is not enough by itself: the
    // category tabs and a customer with an id must be there too, since the steps that follow
    // search, add and hold at once.
    testsupport::waitUntil(
        [&] {
            screen.settle();
            if (screen.navigator().currentRoute() != Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB)
                return false;
            pos = screen.navigator().registry().find<PosScreen>();
            return pos && !pos->isLoading.value() && !pos->tabRows.empty() && !pos->selectedCustomer.value().id.isEmpty();
        },
        std::chrono::seconds(60));
    return pos;
}

// Adds `productId` from its tile after searching for `query`.
bool addFromTile(testsupport::ScreenFixture& screen, PosScreen& pos, const QString& query, const QString& productId)
{
    // The clear button is clicked only when it is on screen; a till that has not been searched yet
    // may have none to click.
    if (shownWidget(QStringLiteral("posProductSearchClear")))
        screen.click(QStringLiteral("posProductSearchClear"));
    screen.type(QStringLiteral("posProductSearchInput"), query);
    // The rows of the grid are only worth reading once no local search is running; read earlier,
    // they could still be those of the previous query and the tile would be missed.
    if (!testsupport::waitUntil([&] {
            screen.settle();
            return pos.localSearchesRunning() == 0;
        })) {
        ADD_FAILURE() << "the search did not end";
        return false;
    }
    // The tile is looked for in the grid widget alone, so a till standing in another display mode
    // is switched over first.
    if (pos.displayMode.value() != PosScreen::kGrid)
        screen.click(QStringLiteral("posDisplayGrid"));
    auto* grid = shownWidget<PosCatalogueGridView>(QStringLiteral("posProductGrid"));
    if (!grid) {
        screen.screenshot(QStringLiteral("journey_held_no_grid"));
        ADD_FAILURE() << "no product grid shown";
        return false;
    }
    // An invalid index stands for "not found yet" and also ends the loop: the first row whose
    // leading product has the wanted id is kept. Rows that give no pointer or hold no product are
    // skipped, which is what makes the call to front() allowed.
    QModelIndex tile;
    for (int row = 0; row < grid->model()->rowCount() && !tile.isValid(); ++row) {
        const QModelIndex index = grid->model()->index(row, 0);
        const PosCatalogueRowPtr shown = grid->rowOf(index);
        if (shown && shown->size() > 0 && shown->front().id == productId)
            tile = index;
    }
    if (!tile.isValid()) {
        screen.screenshot(QStringLiteral("journey_held_no_tile"));
        ADD_FAILURE() << "no tile of " << productId.toStdString() << " among " << grid->model()->rowCount();
        return false;
    }
    const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
    // The click goes to the viewport because that is the widget in which an item view receives its
    // mouse events; the tile itself is painted and has no widget that could be clicked by name.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
    // A sale that is not empty counts as "added", so this proves something only when the till was
    // empty before the call. The tests keep to that: they clear the offline order first, and after
    // each hold they wait until the till is empty before adding again.
    const bool added = testsupport::waitUntil([&] {
        screen.settle();
        return !pos.orderHolder().selectedProducts.empty();
    });
    if (!added)
        screen.screenshot(QStringLiteral("journey_held_not_added"));
    return added;
}

// Clicks the shown dialog's primary button once it is there.
bool confirmDialog(testsupport::ScreenFixture& screen)
{
    // Running out of time gives false without recording a failure, so the caller has to assert the
    // result. After the click nothing is waited for either: what the answer brings about is for
    // the caller to wait for.
    if (!testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("dialogPrimaryButton")) != nullptr;
        }))
        return false;
    QTest::mouseClick(shownWidget(QStringLiteral("dialogPrimaryButton")), Qt::LeftButton);
    return true;
}

// The holds as the back end lists them, read through a sign-in separate from the till's, so they
// show what was really stored and not what the screen believes. A reply other than 200 gives an
// empty array, which looks the same as "nothing held"; the tests below therefore wait for one or
// two holds and do not take an empty answer as proof.
boost::json::array heldAtBackEnd(e2e::SecondTill& reader)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
    return status == 200 ? reply.at("data").at("holds").as_array() : boost::json::array{};
}

// Each stage is checked from two sides: the page or its controller, and the back end as `reader`
// sees it. The number of holds traces the path: two after the counter, still two while the held
// orders are compared, one after the checkout. The single order placed is then the only one the
// sales history and its totals can be made of.
TEST(LocalBackendJourney, TwoSalesAreHeldOneIsResumedAndPlacedThenFoundInTheSalesHistoryWithTheBackEndsTotals)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // Kept before the core is started against the local back end, because the last lines hand it
    // to rebindFromApiRoot to put the addresses back for whatever runs next in this process.
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    // One roll printer fills all three places of the delivery, so a receipt goes to the test's own
    // printer whichever way it is sent. The registered PrintDataUtil is removed by force before
    // this one is put in; the end of the test does the same again and then registers the program's
    // printing services.
    auto roll = std::make_shared<e2e::RollPrinter>();
    auto receipts = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(receipts, {.permanent = true});
    l10n::installTranslations();
    testsupport::ScreenFixture screen;
    // The fixture's clock is set to the present moment because the sales history later asks for a
    // window of time, and the order placed during this run has to fall inside it.
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    // A reference and not a copy, so the check at the end also sees what is caught after this
    // line. The lambda below likewise reads the toasts at the moment a check fails.
    QStringList& errors = toasts.caught;
    const auto said = [&toasts] { return toasts.said(); };

    ASSERT_NO_FATAL_FAILURE(journey::openTheDayAndSignIn(QStringLiteral("cashier")));

    // The screens' routes and ports as the program registers them.
    journey::addRoutes(screen, {posFeature(), heldOrdersFeature(), salesHistoryFeature()});
    // The sources are the ones that talk to the back end, and the questions are real dialogs that
    // the test answers by clicking. They are all put in before the first page is opened, so a page
    // finds them when it is built.
    screen.registry().put<PosCatalogueSource>(StorePosCatalogueSource::fromRegistry());
    screen.registry().put<PosHeldOrdersStore>(std::make_shared<RestPosHeldOrdersStore>());
    screen.registry().put<HeldOrdersSource>(std::make_shared<RestHeldOrdersSource>());
    screen.registry().put<HeldOrderQuestions>(heldOrderDialogs());
    screen.registry().put<SalesHistorySource>(std::make_shared<RestSalesHistorySource>());
    e2e::SecondTill reader(backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));

    // ---- two sales put on hold at the counter ----
    OfflineOrderUtilTest::getInstance()->clear();
    // The offline order was cleared just above because its holder is a single instance that
    // outlives a test; a sale left over from an earlier one would make addFromTile report success
    // before its click had any effect.
    screen.navigator().toNamed(Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB);
    std::shared_ptr<PosScreen> pos = shownPos(screen);
    ASSERT_TRUE(pos) << said();
    // Both sales are the same product on purpose of the check: their contents cannot tell them
    // apart, so the later steps must go by serialNo and holdId.
    const struct {
        const char* query;
        const char* productId;
    } sales[] = {{"mint", "prd-021"}, {"mint", "prd-021"}};
    for (const auto& sale : sales) {
        ASSERT_TRUE(addFromTile(screen, *pos, QString::fromUtf8(sale.query), QString::fromUtf8(sale.productId))) << said();
        screen.click(QStringLiteral("posHoldOrderButton"));
        ASSERT_TRUE(confirmDialog(screen)) << said();
        // Waiting for an empty till does two jobs: it shows that the hold went through on this
        // side, and it gives the next addFromTile the empty sale it relies on.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return pos->orderHolder().selectedProducts.empty() && !pos->isLoading.value();
        })) << said();
    }
    ASSERT_EQ(heldAtBackEnd(reader).size(), 2u) << said();
    // Gives up the test's share of the controller before leaving the page, so that this pointer
    // does not keep it alive behind the next one. The same is done with `held` and `history`
    // further down.
    pos.reset();

    // ---- the held orders: the older hold resumed with its row's Resume ----
    screen.navigator().toNamed(Routes::MANAGE_ON_HOLD_ORDERS_WEB);
    auto held = screen.navigator().registry().find<HeldOrdersController>();
    ASSERT_TRUE(held);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !held->orders.loading.value() && held->orders.rows.value().size() == 2u;
    })) << said();
    // Both orders are copied out, since the controller is released once Resume is pressed while
    // their ids and numbers are still needed: `resumed` for the till and the sales history, `kept`
    // for the hold that must be left over.
    const Order resumed = held->orders.rows.value().back(); // the lower number: the first hold
    const Order kept = held->orders.rows.value().front();
    ASSERT_GT(resumed.serialNo, 0);
    screen.screenshot(QStringLiteral("journey_held_orders_desktop"));
    // The controller's rows land before the page draws them (the body is rebuilt after the frame):
    // the row's button is pressed once it is on screen, as a person would.
    grid::DataTableView* table = nullptr;
    // The table is fetched anew on every pass, and the wait ends only when the drawn rows contain
    // the order number. The pointer left by the last pass is the one used for the amounts and for
    // Resume.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        table = testsupport::shownTable(QStringLiteral("heldOrdersTable"));
        return testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(resumed.serialNo), 1) >= 0;
    })) << said();
    // Each row's Total Amount is what the back end holds for that order, sale by sale.
    {
        // Goes through the back end's holds and finds each one's row by its number, so the order
        // in which the two sides list them does not matter. The check for an amount above zero
        // keeps the comparison from passing on two empty figures.
        const boost::json::array holds = heldAtBackEnd(reader);
        ASSERT_EQ(holds.size(), 2u);
        for (const boost::json::value& hold : holds) {
            const int64_t serial = hold.at("serialNo").to_number<int64_t>();
            const int64_t amount = hold.at("cart").at("cartGrandTotalAmount").to_number<int64_t>();
            SCOPED_TRACE(serial);
            EXPECT_GT(amount, 0) << "a held sale of a priced product";
            const int row = testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(serial), 1);
            ASSERT_GE(row, 0);
            EXPECT_EQ(testsupport::tableCellAt(table, row, 3), AppUtils::getAmountWithCurrency(QString::number(amount)));
        }
    }
    ASSERT_TRUE(testsupport::pressTableAction(table, testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(resumed.serialNo), 1),
                                              QStringLiteral("resume")));
    held.reset();
    pos = shownPos(screen);
    ASSERT_TRUE(pos) << said();
    // shownPos only vouches for the catalogue and the customer; the held lines may reach the till
    // later, hence a wait of their own.
    const bool resumedShown = testsupport::waitUntil([&] {
        screen.settle();
        return !pos->orderHolder().selectedProducts.empty();
    });
    if (!resumedShown)
        screen.screenshot(QStringLiteral("journey_held_not_resumed"));
    ASSERT_TRUE(resumedShown) << said() << " route " << screen.navigator().currentRoute().toStdString() << " loading "
                              << pos->isLoading.value() << " tabs " << pos->tabRows.size() << " customer "
                              << pos->selectedCustomer.value().id.toStdString() << " lines "
                              << pos->orderHolder().currentOrder.value().cart.productsList.size() << " hold "
                              << pos->orderHolder().currentOrder.value().holdId.toStdString();
    // With two sales of identical content, the hold id is the only proof that the right one came
    // back.
    EXPECT_EQ(pos->orderHolder().currentOrder.value().holdId, resumed.holdId);

    // ---- placed through checkout and the status dialog ----
    screen.click(QStringLiteral("orderType_TAKE_AWAY"));
    screen.click(QStringLiteral("paymentMethod_CASH"));
    screen.click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("posChangeStatusSave")) != nullptr;
    })) << said();
    screen.click(QStringLiteral("posStatusOption_DELIVERED"));
    screen.click(QStringLiteral("posChangeStatusSave"));
    // The conditions are tried from left to right, so the back end is asked only once the till has
    // stopped loading and is empty. All three are needed: an empty till alone would not show that
    // the hold is gone from the back end.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->isLoading.value() && pos->orderHolder().selectedProducts.empty() && heldAtBackEnd(reader).size() == 1u;
    })) << said();
    const boost::json::array left = heldAtBackEnd(reader);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().at("holdId").as_string(), kept.holdId.toStdString()) << "the other hold stays";
    // Up to five orders are asked for though one is expected, so an order placed twice would show
    // up in the count.
    const auto [listedStatus, listed] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=5&page=1"));
    ASSERT_EQ(listedStatus, 200);
    ASSERT_EQ(listed.at("data").as_array().size(), 1u);
    // Refers into `listed` without copying, so that reply has to stay in scope; the total of this
    // order is still compared with the history's figures near the end.
    const boost::json::value& placed = listed.at("data").as_array().front();
    const int64_t number = placed.at("orderNo").to_number<int64_t>();
    EXPECT_EQ(number, resumed.serialNo) << "the held order is placed under the number it was held with";
    pos.reset();

    // ---- the sales history: found by its number, its detail beside the list ----
    screen.navigator().toNamed(Routes::BASIC_SALES_REPORT);
    auto history = screen.navigator().registry().find<SalesHistoryController>();
    ASSERT_TRUE(history);
    // The rows and the key figures are waited for together, because the totals checked further
    // down need more than the list.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !history->orders.loading.value() && !history->kpis.value().empty();
    })) << said();
    // The number is typed in its written form, a hash and at least six digits: 42 becomes
    // "#000042". A number longer than six digits is left whole.
    screen.type(QStringLiteral("salesSearchField"), QStringLiteral("#") + QString::number(number).rightJustified(6, u'0'));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !history->orders.loading.value() && history->orders.rows.value().size() == 1u;
    })) << said();
    EXPECT_EQ(history->orders.rows.value().front().serialNo, number);
    {
        // The business's history lists number, date, customer, table or reference and amount; a
        // tap on the row opens its order.
        grid::DataTableView* table = testsupport::shownTable(QStringLiteral("salesOrders"));
        ASSERT_NE(table, nullptr);
        QStringList headers;
        for (int col = 0; col < table->model()->columnCount(); ++col)
            headers << table->model()->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{"Order #", "Date", "Customer", "Table / Ref", "Amount"}));
        const int row = testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(number));
        ASSERT_GE(row, 0);
        // The expected amount comes from the order as the back end placed it, not from the
        // history's controller: a total of 1500 has to read "Rs. 1500".
        EXPECT_EQ(testsupport::tableCellAt(table, row, 4), QStringLiteral("Rs. ") + QString::number(placed.at("totals").at("total").to_number<int64_t>()));
        const QModelIndex cell = table->model()->index(row, 2);
        // The cell is scrolled into view before its rectangle is asked for, since the rectangle of
        // a cell out of view lies outside the part of the viewport that can be clicked.
        table->scrollTo(cell);
        screen.settle();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    }
    // The selection in the controller and the panel on screen are separate conditions, because the
    // page may draw the detail some time after the order is chosen.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return history->selected.value().has_value() && shownWidget(QStringLiteral("salesOrderDetail")) != nullptr;
    })) << said();
    EXPECT_EQ(history->selected.value()->serialNo, number);
    screen.screenshot(QStringLiteral("journey_sales_history_desktop"));
    {
        // The desktop writes the business's figures as plain whole numbers, with no line of dates.
        const SalesHistoryTotals shown = history->totals();
        // A figure above zero is required first; otherwise the comparisons below could agree on
        // nothing but zeros.
        ASSERT_GT(shown.totalSales, 0);
        const struct {
            const char* key;
            int64_t value;
        } cards[] = {{"totalSales", shown.totalSales}, {"netSales", shown.netSales}, {"totalSalesCash", shown.totalAmountCash}};
        for (const auto& card : cards) {
            SCOPED_TRACE(card.key);
            auto* value = shownWidget<QLabel>(QStringLiteral("salesKpiValue_") + QString::fromUtf8(card.key));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text(), QString::number(card.value));
        }
        EXPECT_EQ(shownWidget(QStringLiteral("salesWindow")), nullptr);
        // Six tiles, four to a row, each led by its icon.
        const QStringList keys = {"totalSales", "totalRefunds", "netSales", "totalSalesCash", "totalSalesCreditCard", "totalSalesBankTransfer"};
        // Each tile is compared with the top tile of its column and the first tile of its row. For
        // i = 5, i % 4 is 1, so its x must equal that of keys[1]; i - i % 4 is 4, so its y must
        // equal that of keys[4]. Global positions are used so that tiles with different parents
        // can still be compared.
        for (int i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(keys[i].toStdString());
            QWidget* tile = shownWidget(QStringLiteral("salesKpi_") + keys[i]);
            ASSERT_NE(tile, nullptr);
            EXPECT_NE(tile->findChild<ReportIconTile*>(), nullptr);
            QWidget* first = shownWidget(QStringLiteral("salesKpi_") + keys[i % 4]);
            QWidget* rowStart = shownWidget(QStringLiteral("salesKpi_") + keys[i - i % 4]);
            EXPECT_EQ(tile->mapToGlobal(QPoint()).y(), rowStart->mapToGlobal(QPoint()).y());
            EXPECT_EQ(tile->mapToGlobal(QPoint()).x(), first->mapToGlobal(QPoint()).x());
        }
        // The fifth tile must lie below the first; the loop alone would accept a second row drawn
        // on top of the first.
        EXPECT_GT(shownWidget(QStringLiteral("salesKpi_totalSalesCreditCard"))->mapToGlobal(QPoint()).y(),
                  shownWidget(QStringLiteral("salesKpi_totalSales"))->mapToGlobal(QPoint()).y());
    }

    // The totals the screen shows are the back end's own for the same window.
    const auto [from, to] = history->window();
    // Asks for exactly the window the screen used, in UTC with milliseconds. Percent-encoding
    // turns 08:30:00.000Z into 08%3A30%3A00.000Z. Both values go into a single arg() call, which
    // fills the places in one pass, so the "%3" inside an encoded time is not taken for a place
    // marker.
    const auto [sumStatus, summary] =
        reader.call("GET",
                    QStringLiteral("reports/sales-history/summary?businessId=biz-demo-001&createdFrom=%1&createdTo=%2")
                        .arg(QString::fromUtf8(QUrl::toPercentEncoding(from.toUTC().toString(Qt::ISODateWithMs))),
                             QString::fromUtf8(QUrl::toPercentEncoding(to.toUTC().toString(Qt::ISODateWithMs)))));
    ASSERT_EQ(sumStatus, 200);
    const boost::json::object& totals = summary.at("data").as_object();
    const SalesHistoryTotals shownTotals = history->totals();
    EXPECT_EQ(totals.at("orders").to_number<int64_t>(), 1);
    EXPECT_EQ(shownTotals.totalSales, totals.at("totalSales").to_number<int64_t>());
    EXPECT_EQ(shownTotals.totalAmountCash, totals.at("cash").to_number<int64_t>());
    EXPECT_EQ(shownTotals.totalRefunds, totals.at("refunds").to_number<int64_t>());
    EXPECT_EQ(shownTotals.netSales, totals.at("netSales").to_number<int64_t>());
    // Closes the circle: with one order in the window, the total of the period has to be the total
    // of that very order.
    EXPECT_EQ(shownTotals.totalSales, placed.at("totals").at("total").to_number<int64_t>());
    auto* shownTotal = shownWidget<QLabel>(QStringLiteral("salesKpiValue_totalSales"));
    ASSERT_TRUE(shownTotal);
    // Compares only the last three digits, so a total of 1500 is looked for as "500".
    EXPECT_TRUE(shownTotal->text().contains(QString::number(shownTotals.totalSales).right(3)))
        << shownTotal->text().toStdString();
    EXPECT_TRUE(errors.isEmpty()) << said();

    // The controller goes first, then the state shared by the whole process is put back: printing,
    // the offline order, storage, the sign-in, the addresses and the client. Left as it is, the
    // next test would start signed in and pointed at a back end that ends with this test.
    history.reset();
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    registerPrintingServices();
    OfflineOrderUtilTest::getInstance()->clear();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

// The cashier holds one sale, rings up another and, with it still on the till, resumes the held
// one from the held orders: the question comes first; "Hold Order" puts the sale in progress on
// hold at the back end (its line and number kept) before the held sale takes its place.
TEST(LocalBackendJourney, ASaleStillOnTheTillIsHeldFirstWhenAHeldOrderIsResumed)
{
    // The same start as in the test above, but without the roll printer and the sales history,
    // since no order is placed here and no report is opened.
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    l10n::installTranslations();
    testsupport::ScreenFixture screen;
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;
    const auto said = [&toasts] { return toasts.said(); };

    ASSERT_NO_FATAL_FAILURE(journey::openTheDayAndSignIn(QStringLiteral("cashier")));
    journey::addRoutes(screen, {posFeature(), heldOrdersFeature()});
    screen.registry().put<PosCatalogueSource>(StorePosCatalogueSource::fromRegistry());
    screen.registry().put<PosHeldOrdersStore>(std::make_shared<RestPosHeldOrdersStore>());
    screen.registry().put<HeldOrdersSource>(std::make_shared<RestHeldOrdersSource>());
    screen.registry().put<HeldOrderQuestions>(heldOrderDialogs());
    e2e::SecondTill reader(backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));

    // ---- one sale held, another left on the till ----
    OfflineOrderUtilTest::getInstance()->clear();
    screen.navigator().toNamed(Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB);
    std::shared_ptr<PosScreen> pos = shownPos(screen);
    ASSERT_TRUE(pos) << said();
    ASSERT_TRUE(addFromTile(screen, *pos, QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    screen.click(QStringLiteral("posHoldOrderButton"));
    ASSERT_TRUE(confirmDialog(screen)) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return pos->orderHolder().selectedProducts.empty() && heldAtBackEnd(reader).size() == 1u;
    })) << said();
    // A different product from the held one, so that its id can later show which of the two holds
    // is the sale that was in progress. It is left unheld: this is what makes Resume ask its
    // question.
    ASSERT_TRUE(addFromTile(screen, *pos, QStringLiteral("seekh"), QStringLiteral("prd-017"))) << said();
    pos.reset();

    // ---- the held orders: Resume asks first; "Hold Order" ----
    screen.navigator().toNamed(Routes::MANAGE_ON_HOLD_ORDERS_WEB);
    auto held = screen.navigator().registry().find<HeldOrdersController>();
    ASSERT_TRUE(held);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !held->orders.loading.value() && held->orders.rows.value().size() == 1u;
    })) << said();
    const Order resumed = held->orders.rows.value().front();
    // The controller's rows land before the page draws them (the body is rebuilt after the frame):
    // the row's button is pressed once it is on screen, as a person would.
    grid::DataTableView* table = nullptr;
    int row = -1;
    // The row is assigned inside the condition, so the index that ended the wait is the one
    // pressed below; it starts at -1, and anything below zero means the number is not drawn yet.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        table = testsupport::shownTable(QStringLiteral("heldOrdersTable"));
        return (row = testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(resumed.serialNo), 1)) >= 0;
    })) << said();
    ASSERT_TRUE(testsupport::pressTableAction(table, row, QStringLiteral("resume")));
    // This time Resume must lead to a dialog and not straight to the till, so the button is waited
    // for before the wording is read.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("dialogPrimaryButton")) != nullptr;
    })) << said();
    auto* message = shownWidget<dialog_parts::TextBlock>(QStringLiteral("dialogMessage"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(),
              QStringLiteral("You have an active order in the Point of Sale. Would you like to hold it or discard it?"));
    auto* discardAnswer = shownWidget<QAbstractButton>(QStringLiteral("dialogSecondaryButton"));
    ASSERT_TRUE(discardAnswer);
    EXPECT_EQ(discardAnswer->text(), QStringLiteral("Discard"));
    // Both answers are checked by their text before one is pressed, because the names only say
    // primary and secondary; if the two were swapped, the click below would throw the sale away.
    auto* holdAnswer = shownWidget<QAbstractButton>(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(holdAnswer);
    EXPECT_EQ(holdAnswer->text(), QStringLiteral("Hold Order"));
    screen.screenshot(QStringLiteral("journey_held_hold_or_discard"));
    QTest::mouseClick(holdAnswer, Qt::LeftButton);
    held.reset();

    // The sale in progress is held at the back end with its kabab, under a number of its own.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return heldAtBackEnd(reader).size() == 2u;
    })) << said();
    bool burgerHeld = false;
    // The resumed hold is skipped by its id, which leaves the new one. Its product id is searched
    // for in the hold's whole JSON text, so the check does not depend on where in the cart the
    // line is kept.
    for (const boost::json::value& hold : heldAtBackEnd(reader)) {
        if (hold.at("holdId").as_string() == resumed.holdId.toStdString())
            continue;
        const std::string text = boost::json::serialize(hold);
        burgerHeld = text.find("prd-017") != std::string::npos;
        ASSERT_TRUE(hold.as_object().contains("serialNo")) << text;
        EXPECT_GT(hold.at("serialNo").to_number<int64_t>(), resumed.serialNo) << "numbered before it was held";
    }
    EXPECT_TRUE(burgerHeld) << "the held copy carries the kabab of the sale in progress";

    // The held sale is on the till in its place.
    pos = shownPos(screen);
    ASSERT_TRUE(pos) << said();
    // Waits for the hold id and not merely for a filled till, since a sale with lines could still
    // be the one that was in progress.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return pos->orderHolder().currentOrder.value().holdId == resumed.holdId;
    })) << said();
    const Cart& cart = pos->orderHolder().currentOrder.value().cart;
    // Exactly one line, the mint drink: the kabab went away with its own sale and was not merged
    // into the resumed one.
    ASSERT_EQ(cart.productsList.size(), 1u);
    EXPECT_EQ(cart.productsList.front().id, QStringLiteral("prd-021"));
    EXPECT_TRUE(errors.isEmpty()) << said();

    // Puts the shared state back as the first test does; printing is left alone because this test
    // did not replace it.
    pos.reset();
    OfflineOrderUtilTest::getInstance()->clear();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

} // namespace held_and_history
