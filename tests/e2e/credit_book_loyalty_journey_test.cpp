// The credit book and the loyalty book on screen against the local back end, every step a click:
// the cashier sells to Ayesha Khan part-paid (the rest goes on her credit) and earns her points,
// then sells to her again redeeming points; opens the credit book from its route, selects her,
// is refused a payment above what she owes and records one below it; exports her statement and
// reads the PDF back; and opens her loyalty ledger from the loyalty customers list. Each step is
// checked against what the back end recorded: the summary's balance and settlements, the
// statement's balance, the wallet and the ledger's movements.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/printing_services.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/models/offline_order_util.h"
#include "app/modules/credit_book/credit_book_controller.h"
#include "app/modules/credit_book/credit_book_feature.h"
#include "app/modules/loyalty/loyalty_controllers.h"
#include "app/modules/loyalty/loyalty_feature.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/pos_feature.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/shell/feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/counter_journey.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_seed.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/roll_printer.h"
#include "e2e/second_till.h"
#include "export/pdf_text.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/installed_theme.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <boost/json.hpp>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace credit_loyalty_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kBusiness = QStringLiteral("biz-demo-001");
// This id ties the whole journey together: it picks her record in the seed, her row in the
// customer picker, the row named creditRow_ plus the id in the credit book, and receiverInfo in
// the back end's summary. The wallet and transactions requests further down spell the same id out
// in their addresses, so a change here has to be made there too.
const QString kAyesha = QStringLiteral("cus-ayesha-002");

// Looks through every widget of the application, not one window, so dialogs and sheets are found
// as well as the page. A widget that has the name but is hidden or of another type is passed over
// and the search goes on. The first match wins and Qt promises no order for the list, so a name
// must be unique among the visible widgets of that type. With nothing suitable on screen the
// result is null.
template <typename T = QWidget>
T* shownWidget(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = dynamic_cast<T*>(w))
                return typed;
    return nullptr;
}

const QString kAyeshaName = QStringLiteral("Ayesha Khan");
const QString kAyeshaEmail = QStringLiteral("ayesha.khan@example.com");
// The customer picker is searched by the last seven digits of this number, 1112233, so the two
// must be changed together. The number is also the lower line expected in her contact cell.
const QString kAyeshaPhone = QStringLiteral("+923001112233");

// The demo seed with an e-mail on Ayesha's record beside her phone, so the loyalty list shows
// both in her contact cell.
QString seedWithAyeshasEmail()
{
    QFile loyaltyIn(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_loyalty.json"));
    // An unreadable loyalty file gives an empty fixture path at once, before any seed is edited.
    if (!loyaltyIn.open(QIODevice::ReadOnly))
        return {};
    // The loyalty book keeps its own copy of its customers: the seed's own book, with the e-mail.
    boost::json::value loyalty = boost::json::parse(loyaltyIn.readAll().toStdString());
    // The edit reaches into two separate documents, the seed and the loyalty book parsed above,
    // because each holds a customer list of its own. Customers are matched by id and the rest are
    // left as they are. An entry with no id would throw, since at() demands the key.
    return journey::seededFixture([&](boost::json::value& seed) {
        for (boost::json::array* list : {&seed.at("customers").as_array(), &loyalty.at("customers").as_array()})
            for (auto& customer : *list)
                if (customer.at("id").as_string() == kAyesha.toStdString())
                    customer.as_object()["email"] = kAyeshaEmail.toStdString();
        // The book is moved in only after the loop, as the loop still edits it through a pointer
        // to its customer list. Once moved from, the captured book has no customers to offer, so
        // this edit is good for a single run.
        seed.as_object()["loyalty"] = std::move(loyalty);
    });
}

// The loyalty customers' table on screen; none while it is not shown.
grid::DataTableView* loyaltyTable()
{
    // The object name belongs to the area around the table, so the table itself is looked up among
    // that area's descendants. Callers may pass the result straight to loyaltyRowOf, which accepts
    // null.
    auto* area = shownWidget(QStringLiteral("loyaltyCustomersTable"));
    return area ? area->findChild<grid::DataTableView*>() : nullptr;
}

// The row of the customer named `name` in the table (-1: not listed).
int loyaltyRowOf(grid::DataTableView* table, const QString& name)
{
    // The null check sits in the loop's condition, so a missing table gives -1 just as an unlisted
    // name does. The name must equal the text of column 0 exactly, and the first such row is
    // returned.
    for (int r = 0; table && r < table->model()->rowCount(); ++r)
        if (table->model()->index(r, 0).data().toString() == name)
            return r;
    return -1;
}

// Opens the customer named `name` from the loyalty list by clicking their row; false when the
// row is not shown.
bool openLoyaltyCustomer(const QString& name)
{
    grid::DataTableView* table = loyaltyTable();
    const int row = loyaltyRowOf(table, name);
    // This one test covers a table that is not shown as well as a name that is not listed, so the
    // table may be used freely below it.
    if (row < 0)
        return false;
    const QModelIndex at = table->model()->index(row, 0);
    // The row is scrolled into view before its rectangle is asked for, because visualRect answers
    // in viewport coordinates for the present scroll position. Taken the other way round, the
    // click could land on another row or outside the viewport.
    table->scrollTo(at);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(at).center());
    return true;
}

// A figure is drawn again after the event that changed it, and the widget it replaces lingers
// hidden until it is deleted: what the user reads is the shown label, once it reads `expected`.
::testing::AssertionResult labelReads(testsupport::ScreenFixture& screen, const QString& name, const QString& expected)
{
    // Kept outside the polling lambda so that a timeout can report the text last seen, or that the
    // label was not shown at all, next to the text that was wanted.
    QString last;
    const bool read = testsupport::waitUntil(
        [&] {
            // Each poll lets the screen settle first and then looks the label up again by name, so
            // a label replaced between two polls is never read through an old pointer.
            screen.settle();
            const auto* label = shownWidget<QLabel>(name);
            last = label ? label->text() : QStringLiteral("(not shown)");
            return last == expected;
        },
        std::chrono::seconds(60));
    if (read)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name.toStdString() << " reads \"" << last.toStdString() << "\", not \""
                                         << expected.toStdString() << "\"";
}

// Reads a whole number at a JSON pointer such as /totals/paid. A missing path, a value that is not
// a number and a null document all give -1, so a failed read shows up as a wrong figure in the
// expectation instead of ending the test with an exception. A number with a fraction does throw,
// because to_number refuses an inexact conversion.
int64_t whole(const boost::json::value& v, const char* pointer)
{
    boost::system::error_code error;
    const auto* found = v.find_pointer(pointer, error);
    return found && found->is_number() ? found->to_number<int64_t>() : -1;
}

// The counterpart of whole() for strings: a missing path, another type or a null document gives an
// empty string. Two absent strings therefore compare equal, which is why the test asserts that the
// summary exists before matching ids against it.
std::string text(const boost::json::value& v, const char* pointer)
{
    boost::system::error_code error;
    const auto* found = v.find_pointer(pointer, error);
    return found && found->is_string() ? std::string(found->get_string()) : std::string();
}

// The listing's empty view (<names>NoRecord), once its title and subtitle read `expected` (the
// two on lines of their own).
::testing::AssertionResult emptyViewReads(testsupport::ScreenFixture& screen, const QString& names, const QString& expected)
{
    QString last;
    const bool read = testsupport::waitUntil(
        [&] {
            screen.settle();
            const auto* view = shownWidget<CustomNoRecord>(names + QStringLiteral("NoRecord"));
            // Set afresh on each poll, so that text read from a view that has since gone is not
            // reported as still on screen.
            last = QStringLiteral("(not shown)");
            if (view) {
                last = view->body()->titleLabel()->text();
                // The subtitle is optional. With one, the text compared is the title, a line break
                // and the subtitle, as in "No Record Found\nNo transactions match your search.";
                // without one it is the title alone.
                if (const QLabel* subtitle = view->body()->subtitleLabel())
                    last += u'\n' + subtitle->text();
            }
            return last == expected;
        },
        std::chrono::seconds(60));
    if (read)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << names.toStdString() << "'s empty view reads \"" << last.toStdString()
                                         << "\", not \"" << expected.toStdString() << "\"";
}

// Waits for the point of sale to be usable, not merely opened, and hands out shared ownership of
// its controller. The caller has to let go of that pointer before leaving the screen, or the
// controller outlives its page.
std::shared_ptr<PosScreen> shownPos(testsupport::ScreenFixture& screen)
{
    std::shared_ptr<PosScreen> pos;
    testsupport::waitUntil(
        [&] {
            screen.settle();
            // The route is checked before the registry is asked, so a controller is only picked up
            // once the navigator has arrived at this screen.
            if (screen.navigator().currentRoute() != Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB)
                return false;
            pos = screen.navigator().registry().find<PosScreen>();
            // Loading must be over, the tabs filled and a customer already chosen. The last
            // condition matters because the screen selects a customer of its own at the start, and
            // a later choice of Ayesha should not race with it.
            return pos && !pos->isLoading.value() && !pos->tabRows.empty() && !pos->selectedCustomer.value().id.isEmpty();
        },
        std::chrono::seconds(60));
    return pos;
}

// Clicks the tile of `productId` found by `query` `times` times.
bool addTile(testsupport::ScreenFixture& screen, PosScreen& pos, const QString& query, const QString& productId, int times)
{
    // The clear button is visible only when an earlier search left text behind, as before the
    // second sale, so it is clicked only if shown.
    if (shownWidget(QStringLiteral("posProductSearchClear")))
        screen.click(QStringLiteral("posProductSearchClear"));
    screen.type(QStringLiteral("posProductSearchInput"), query);
    // The typed query is answered by searches that run on their own; the tiles are trusted to
    // match it only when none is still running.
    if (!testsupport::waitUntil([&] {
            screen.settle();
            return pos.localSearchesRunning() == 0;
        }))
        return false;
    // The tiles are found through the grid view's model below, so the grid has to be the display
    // in use, whatever mode the screen was in.
    if (pos.displayMode.value() != PosScreen::kGrid)
        screen.click(QStringLiteral("posDisplayGrid"));
    for (int i = 0; i < times; ++i) {
        // Grid and tile are looked up again for each click, since adding an item may redraw the
        // catalogue and leave an older index pointing at nothing.
        auto* grid = shownWidget<PosCatalogueGridView>(QStringLiteral("posProductGrid"));
        if (!grid)
            return false;
        QModelIndex tile;
        for (int row = 0; row < grid->model()->rowCount() && !tile.isValid(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            const PosCatalogueRowPtr shown = grid->rowOf(index);
            // A catalogue row can hold several products or none; the tile is recognised by the
            // first one's id, and an empty row is skipped.
            if (shown && shown->size() > 0 && shown->front().id == productId)
                tile = index;
        }
        if (!tile.isValid())
            return false;
        const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
        // When the tile has a plus control the click goes to its middle; when that rectangle is
        // empty the whole tile is the target. The first click and the later ones may thus hit
        // different spots of the same tile.
        const QRectF target = parts.plus.isEmpty() ? parts.whole : parts.plus;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center().toPoint());
        int64_t n = 0;
        // Waits for each click to be counted before the next is made. The quantity is summed over
        // the product's own line and any line whose id is the product's followed by an underscore.
        // For six clicks the sums awaited are 1, 2, 3 up to 6, so the order must hold none of this
        // product at the start; checkout ensures that by waiting for an empty order.
        if (!testsupport::waitUntil([&] {
                screen.settle();
                n = 0;
                for (const auto& [id, line] : pos.orderHolder().selectedProducts)
                    if (id == productId || id.startsWith(productId + QLatin1Char('_')))
                        n += line.selectedQuantity.value();
                return n == i + 1;
            }))
            return false;
    }
    return true;
}

bool chooseAyesha(testsupport::ScreenFixture& screen, PosScreen& pos)
{
    screen.click(QStringLiteral("customerEditButton"));
    // The three picker steps are joined by ||, so the first that fails stops the rest and no click
    // is made on a picker in the wrong state.
    if (!e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233"))
        || !e2e::clickPickerRow(screen, QStringLiteral("customerPicker"), kAyesha)
        || !e2e::clickInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")))
        return false;
    // Being selected is not enough: her loyalty data is fetched separately, and the caller reads
    // the earn preview and her available points right after this. Waiting until loyalty is enabled
    // and no longer loading keeps those figures from being read too early.
    return testsupport::waitUntil([&] {
        screen.settle();
        return pos.selectedCustomer.value().id == kAyesha && pos.loyalty().loyaltyUiEnabled.value()
            && !pos.loyalty().loyaltyLoading.value();
    });
}

// Confirms the order in the status dialog as ACCEPTED. Success means the screen has stopped
// loading and the order is empty again, which tells the caller that the sale can be read from the
// back end and that the next order starts from nothing. Totals and previews of the sale have to be
// read before calling this.
bool checkout(testsupport::ScreenFixture& screen, PosScreen& pos)
{
    screen.click(QStringLiteral("posCheckoutButton"));
    if (!testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("posChangeStatusSave")) != nullptr;
        }))
        return false;
    screen.click(QStringLiteral("posStatusOption_ACCEPTED"));
    screen.click(QStringLiteral("posChangeStatusSave"));
    return testsupport::waitUntil([&] {
        screen.settle();
        return !pos.isLoading.value() && pos.orderHolder().selectedProducts.empty();
    });
}

// Asks for a single order on the first page, so it relies on the back end listing the newest
// first, and it must be called before any further sale is made. A refused request or an empty list
// gives null, which whole() and text() read as -1 and an empty string.
boost::json::value newestSale(e2e::SecondTill& reader)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=1&page=1"));
    if (status != 200 || reply.at("data").as_array().empty())
        return nullptr;
    return reply.at("data").as_array().front();
}

// Ayesha's credit summary as the back end keeps it.
boost::json::value ayeshasSummary(e2e::SecondTill& reader)
{
    // The back end lists customers by balance state, so both states are tried: she is found
    // whether she still owes or has settled everything. A state whose request fails is skipped,
    // and null means she was in neither list.
    for (const char* state : {"pending", "zero"}) {
        const auto [status, reply] =
            reader.call("GET", QStringLiteral("credit-books?businessId=biz-demo-001&balanceState=%1").arg(QLatin1String(state)));
        if (status != 200)
            continue;
        for (const auto& row : reply.at("data").at("creditBook").at("ReceivingOrders").as_array())
            if (text(row, "/receiverInfo/id") == kAyesha.toStdString())
                return row;
    }
    return nullptr;
}

// The stages build on each other and cannot be reordered. The first sale fixes the balance that
// the payments are measured against and the points that the second sale starts from; the second
// sale is paid in full so that it adds points movements but no debt; the ledger at the end must
// show both.
TEST(LocalBackendJourney, ACreditSaleIsPaidBackAndItsStatementReadBackWhileThePointsEarnedAndRedeemedMatchTheLedger)
{
    testsupport::LocalBackend backend(testsupport::LocalBackend::Options{.fixture = seedWithAyeshasEmail()});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // Starting the core points the program at this test's back end, so the former root is noted
    // first and put back at the end.
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    // One roll printer is passed for all three of the delivery's printers, so receipts from the
    // checkouts go to it. It has to be registered after the features' services are wired, and the
    // existing registration must be removed by force before the new one is put in its place.
    auto roll = std::make_shared<e2e::RollPrinter>();
    auto receipts = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(receipts, {.permanent = true});
    l10n::installTranslations();
    // Sends Qt's standard application data, configuration and cache folders to test locations,
    // away from those of the person running the test.
    QStandardPaths::setTestModeEnabled(true);
    testsupport::ScreenFixture screen;
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    // A reference to the collector's own list, not a copy: clearing it below really forgets the
    // messages caught so far, and later ones appear in it without further work.
    QStringList& errors = toasts.caught;
    const auto said = [&toasts] { return toasts.said(); };

    // The asserts inside the helper only leave the helper, so its fatal failures are checked for
    // here; otherwise the test would carry on without a signed-in cashier.
    ASSERT_NO_FATAL_FAILURE(journey::openTheDayAndSignIn(QStringLiteral("cashier")));

    journey::addRoutes(screen, {posFeature(), creditBookFeature(), loyaltyFeature()});
    // The program's dialogs, as its features' services provide them.
    provideControllerDialogs(screen.navigator().registry());
    // The catalogue source and the held orders store go into the screen's registry before the
    // point of sale is opened, since the screen is built on the navigation further down.
    screen.registry().put<PosCatalogueSource>(StorePosCatalogueSource::fromRegistry());
    screen.registry().put<PosHeldOrdersStore>(std::make_shared<RestPosHeldOrdersStore>());
    // A session of its own, signed in as the owner, so the checks ask the back end directly and do
    // not depend on what the cashier's screens have loaded.
    e2e::SecondTill reader(backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));

    // ---- a sale to Ayesha, part-paid: the rest goes on her credit; she earns points on it ----
    // The demo business opens with what she already owes; the sale's rest is added to it.
    const boost::json::value before = ayeshasSummary(reader);
    // No summary at all means she owes nothing yet, so it counts as 0; without this test whole()
    // would answer -1 and every balance below would be off by one.
    const int64_t owedBefore = before.is_null() ? 0 : whole(before, "/remainingAmount");
    const int64_t totalBefore = before.is_null() ? 0 : whole(before, "/totalAmount");
    OfflineOrderUtilTest::getInstance()->clear();
    screen.navigator().toNamed(Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB);
    std::shared_ptr<PosScreen> pos = shownPos(screen);
    ASSERT_TRUE(pos) << said();
    // Six of the item are added so that the sale is large enough for a part payment of 300 to
    // leave a rest.
    ASSERT_TRUE(addTile(screen, *pos, QStringLiteral("mint"), QStringLiteral("prd-021"), 6)) << said();
    screen.click(QStringLiteral("orderType_TAKE_AWAY"));
    ASSERT_TRUE(chooseAyesha(screen, *pos)) << said();
    screen.click(QStringLiteral("paymentMethod_CASH"));
    screen.click(QStringLiteral("advancePaymentTileSwitch"));
    screen.screenshot(QStringLiteral("credit_sale_partial_switch"));
    // The amount field appears only after the switch is on, so it is awaited before anything is
    // typed.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("advanceAmountFieldInput")) != nullptr;
    })) << said();
    screen.type(QStringLiteral("advanceAmountFieldInput"), QStringLiteral("300"));
    // The total and the points preview are taken from the screen now, because checkout empties the
    // order. They are what the recorded sale is compared with.
    const int64_t creditTotal = pos->orderHolder().currentOrder.value().cart.cartGrandTotalAmount;
    const int64_t earnShown = pos->loyalty().loyaltyEarnPreview.value();
    screen.screenshot(QStringLiteral("credit_sale_checkout"));
    ASSERT_TRUE(checkout(screen, *pos)) << said();
    const boost::json::value creditSale = newestSale(reader);
    EXPECT_EQ(text(creditSale, "/payment/status"), "partial");
    EXPECT_EQ(whole(creditSale, "/totals/paid"), 300);
    EXPECT_EQ(whole(creditSale, "/totals/total"), creditTotal);
    EXPECT_EQ(text(creditSale, "/paymentType"), "PARTIAL");
    EXPECT_EQ(whole(creditSale, "/loyalty/pointsEarned"), earnShown);
    boost::json::value summary = ayeshasSummary(reader);
    ASSERT_FALSE(summary.is_null());
    EXPECT_EQ(text(creditSale, "/parentId"), text(summary, "/id"));
    // Only the unpaid rest is added to her account. If she owed 1000 and the sale came to 900,
    // paying 300 would leave 1000 + 900 - 300 = 1600. The total credit grows by the same 600, as
    // the cash part was never credit.
    EXPECT_EQ(whole(summary, "/remainingAmount"), owedBefore + creditTotal - 300);
    EXPECT_EQ(whole(summary, "/totalAmount"), totalBefore + creditTotal - 300);

    // ---- the next sale redeems 500 of her points, paid in full ----
    ASSERT_TRUE(addTile(screen, *pos, QStringLiteral("mint"), QStringLiteral("prd-021"), 6)) << said();
    screen.click(QStringLiteral("orderType_TAKE_AWAY"));
    ASSERT_TRUE(chooseAyesha(screen, *pos)) << said();
    const int64_t pointsBefore = pos->loyalty().loyaltyAvailablePoints.value();
    // The seed gives her 1250 points, and those earned on the first sale can already be spent on
    // the second. With a preview of 90 the screen would show 1340.
    EXPECT_EQ(pointsBefore, 1250 + earnShown);
    screen.click(QStringLiteral("paymentMethod_CASH"));
    screen.type(QStringLiteral("loyaltyPointsInput"), QStringLiteral("500"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        // 500 points are worth 50 off, ten points to one unit of money. The wait makes sure the
        // discount is in the cart before the new earn preview is read and the sale is checked out.
        return pos->orderHolder().currentOrder.value().cart.loyaltyDiscountAmount == 50;
    })) << said();
    const int64_t earnSecond = pos->loyalty().loyaltyEarnPreview.value();
    ASSERT_TRUE(checkout(screen, *pos)) << said();
    const boost::json::value redeemSale = newestSale(reader);
    EXPECT_EQ(text(redeemSale, "/payment/status"), "paid");
    EXPECT_EQ(whole(redeemSale, "/loyalty/pointsRedeemed"), 500);
    EXPECT_EQ(whole(redeemSale, "/loyalty/pointsEarned"), earnSecond);
    // Gives up the test's share of the controller before another screen is opened, so the
    // navigator alone decides how long it lives.
    pos.reset();

    // ---- the credit book: Ayesha selected, a payment above the balance refused, one below it kept ----
    screen.navigator().toNamed(Routes::CREDIT_BOOK_LISTING_DESKTOP);
    auto book = screen.navigator().registry().find<CreditBookController>();
    ASSERT_TRUE(book);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !book->summaries.loading.value() && shownWidget(QStringLiteral("creditRow_") + kAyesha) != nullptr;
    })) << said();
    // Taken from the summary read after the first sale. It still holds here because the second
    // sale was paid in full and put nothing on her account.
    const int64_t owed = whole(summary, "/remainingAmount");
    // The amount at the head of the book is expected to equal her balance alone, so the demo data
    // must have no other customer adding to it.
    EXPECT_TRUE(labelReads(screen, QStringLiteral("creditBookReceivingAmount"), QStringLiteral("Rs. %1").arg(owed)));
    screen.screenshot(QStringLiteral("credit_book_list"));
    // The balance filter is the bar's pair of tabs: "Zero Payment" lists those who owe nothing,
    // "Pending Payment" brings her back. The customers come ten a page with a rows-per-page choice.
    EXPECT_NE(shownWidget(QStringLiteral("creditBookReceivingIcon")), nullptr);
    {
        auto* rows = qobject_cast<QAbstractButton*>(shownWidget(QStringLiteral("paginationRowsPerPage")));
        ASSERT_NE(rows, nullptr);
        EXPECT_TRUE(rows->text().contains(QStringLiteral("10"))) << rows->text().toStdString();
    }
    screen.click(QStringLiteral("creditBookTabZERO_PAYMENT"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        // The tab's value is awaited together with the end of loading, since right after the click
        // loading may not have begun and the old list would pass for the new one. Her absence is
        // the proof that the filter took effect.
        return book->summaries.tab.value() == QLatin1String("ZERO_PAYMENT") && !book->summaries.loading.value()
            && shownWidget(QStringLiteral("creditRow_") + kAyesha) == nullptr;
    })) << said();
    screen.click(QStringLiteral("creditBookTabDUE_PAYMENT"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !book->summaries.loading.value() && shownWidget(QStringLiteral("creditRow_") + kAyesha) != nullptr;
    })) << said();
    // The search asks again 450 ms after the last keystroke, not before.
    screen.type(QStringLiteral("creditBookSearchField"), QStringLiteral("nobody"));
    // Stops 50 ms short of the pause, so the query must still be empty; a longer settle here would
    // defeat the check that follows.
    screen.settle(std::chrono::milliseconds(400));
    EXPECT_TRUE(book->summaries.search.value().isEmpty()) << "searched before the pause";
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return book->summaries.search.value() == QLatin1String("nobody") && !book->summaries.loading.value()
            && shownWidget(QStringLiteral("creditRow_") + kAyesha) == nullptr;
    })) << said();
    QTest::mouseClick(shownWidget<QToolButton>(QStringLiteral("creditBookSearchClear")), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return book->summaries.search.value().isEmpty() && !book->summaries.loading.value()
            && shownWidget(QStringLiteral("creditRow_") + kAyesha) != nullptr;
    })) << said();
    // Counts the answered order requests in the back end's log. The log runs from the start of the
    // test, so only the difference from the number taken before the click says what selecting her
    // caused.
    const auto ordersAsked = [&] { return backend.lines().filter(QStringLiteral("REQ GET /api/v1/workflow/orders 200")).size(); };
    const qsizetype ordersBefore = ordersAsked();
    screen.click(QStringLiteral("creditRow_") + kAyesha);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !book->isLoadingOrders.value() && shownWidget(QStringLiteral("creditBookRecordPayment")) != nullptr;
    })) << said();
    // The summary's orders are the part-paid sales sorted out of the business's orders, read in
    // their summary view: the paid sales the back end also answers with are not among them.
    EXPECT_EQ(ordersAsked(), ordersBefore + 1);
    // Her orders must not be fetched through the credit book's own address; the pattern matches
    // that address for whichever summary id might stand in it.
    EXPECT_TRUE(backend.lines().filter(QRegularExpression(QStringLiteral("REQ GET /api/v1/credit-books/[^ ]+/orders"))).isEmpty());
    ASSERT_EQ(book->linkedOrders.value().size(), 1u);
    EXPECT_EQ(book->linkedOrders.value().front().id.toStdString(), text(creditSale, "/id"));
    {
        auto* pdf = qobject_cast<QToolButton*>(shownWidget(QStringLiteral("creditBookExportPdf")));
        ASSERT_NE(pdf, nullptr) << "the export is an icon button";
        EXPECT_EQ(pdf->toolTip(), QStringLiteral("Export PDF"));
        EXPECT_NE(shownWidget(QStringLiteral("creditBookBalanceIcon")), nullptr);
    }
    screen.click(QStringLiteral("creditBookTabOrders"));
    screen.settle();
    EXPECT_NE(shownWidget(QStringLiteral("creditOrder_") + QString::number(whole(creditSale, "/orderNo"))), nullptr);
    screen.screenshot(QStringLiteral("credit_book_detail_orders"));

    // Opens the payment sheet, enters the amount and submits it, without judging the outcome. It
    // serves the first amount only: a refused payment leaves the sheet open, so the later amounts
    // are typed into the field that is already there.
    const auto pay = [&](const QString& amount) {
        screen.click(QStringLiteral("creditBookRecordPayment"));
        EXPECT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("settlementAmountFieldInput")) != nullptr;
        })) << said();
        screen.type(QStringLiteral("settlementAmountFieldInput"), amount);
        screen.screenshot(QStringLiteral("credit_book_record_payment"));
        screen.click(QStringLiteral("recordPaymentSheetPrimary"));
    };
    // A decimal amount stays as typed and is refused with a message; nothing is sent ("12.50" was
    // once kept as "1250" and recorded as Rs. 1250).
    pay(QStringLiteral("12.50"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return errors.contains(QStringLiteral("Enter a valid payment amount."));
    })) << said();
    ASSERT_NE(shownWidget<QLineEdit>(QStringLiteral("settlementAmountFieldInput")), nullptr);
    EXPECT_EQ(shownWidget<QLineEdit>(QStringLiteral("settlementAmountFieldInput"))->text(), QStringLiteral("12.50"));
    EXPECT_TRUE(
        labelReads(screen, QStringLiteral("settlementAmountFieldError"), QStringLiteral("Enter a valid payment amount.")));
    screen.screenshot(QStringLiteral("credit_book_decimal_refused"));
    {
        const boost::json::value untouched = ayeshasSummary(reader);
        EXPECT_EQ(whole(untouched, "/remainingAmount"), owed) << "a refused amount is never recorded";
        // The back end may leave the history out or send it empty; both mean that no payment was
        // recorded.
        const boost::json::value* settled = untouched.as_object().if_contains("settlementsHistory");
        EXPECT_TRUE(!settled || settled->as_array().empty()) << boost::json::serialize(untouched);
    }
    // The refusal was expected, so it is forgotten before the next attempt. That keeps the next
    // wait from being satisfied by an old message and lets the last check of the test demand that
    // no errors remain.
    errors.clear();
    shownWidget<QLineEdit>(QStringLiteral("settlementAmountFieldInput"))->clear();
    // One more than she owes is the smallest amount that must be refused: with 1600 owing, 1601 is
    // too much while 1600 would settle the account.
    screen.type(QStringLiteral("settlementAmountFieldInput"), QString::number(owed + 1));
    screen.click(QStringLiteral("recordPaymentSheetPrimary"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return errors.contains(QStringLiteral("Invalid settlement amount"));
    })) << said();
    EXPECT_EQ(whole(ayeshasSummary(reader), "/remainingAmount"), owed) << "a payment above the balance is never recorded";
    // The sheet stays open with the amount to mend.
    ASSERT_NE(shownWidget(QStringLiteral("settlementAmountFieldInput")), nullptr);
    errors.clear();
    auto* amountField = shownWidget<QLineEdit>(QStringLiteral("settlementAmountFieldInput"));
    ASSERT_NE(amountField, nullptr);
    amountField->clear();
    screen.type(QStringLiteral("settlementAmountFieldInput"), QStringLiteral("200"));
    screen.click(QStringLiteral("recordPaymentSheetPrimary"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        // The detail must take over the new balance by itself after the payment, without her row
        // being clicked again.
        return book->selected.value() && book->selected.value()->remainingAmount == owed - 200;
    })) << said();
    // The success dialog says so; its OK leaves the detail where it was.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        auto* message = shownWidget<dialog_parts::TextBlock>(QStringLiteral("dialogMessage"));
        return message && message->text() == QStringLiteral("Record updated successfully");
    })) << said();
    screen.click(QStringLiteral("dialogPrimaryButton"));
    // The dialog has to be gone before the tabs behind it are clicked.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("dialogPrimaryButton")) == nullptr;
    }));
    summary = ayeshasSummary(reader);
    EXPECT_EQ(whole(summary, "/remainingAmount"), owed - 200);
    // Exactly one settlement, the 200: the two refused amounts left no trace in the history.
    ASSERT_EQ(summary.at("settlementsHistory").as_array().size(), 1u);
    EXPECT_EQ(whole(summary, "/settlementsHistory/0/settlementAmount"), 200);
    EXPECT_EQ(text(summary, "/settlementsHistory/0/paymentMethod"), "CASH");
    EXPECT_TRUE(labelReads(screen, QStringLiteral("creditBookRemaining"), QStringLiteral("Rs. %1").arg(owed - 200)));
    screen.click(QStringLiteral("creditBookTabReceived"));
    screen.settle();
    EXPECT_NE(shownWidget(QStringLiteral("creditSettlement_0")), nullptr);
    screen.screenshot(QStringLiteral("credit_book_detail_settled"));

    // ---- her statement, saved and read back: the balance is the back end's ----
    testsupport::CaughtToasts told(testsupport::CaughtToasts::Kinds::All);
    screen.click(QStringLiteral("creditBookExportPdf"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        // The path becomes known only when a statement has been written, so a filled path and a
        // finished export together mean that the file can be opened.
        return !book->isExportingPdf.value() && !book->lastStatementPath.value().isEmpty();
    })) << said();
    EXPECT_TRUE(told.caught.contains(QStringLiteral("PDF downloaded."))) << told.said();
    // The file is read whole, closed and then deleted, so that no statement stays behind on the
    // machine. The checks below work on the text already extracted.
    QFile saved(book->lastStatementPath.value());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << book->lastStatementPath.value().toStdString();
    const testsupport::PdfText pdf = testsupport::readPdf(saved.readAll());
    saved.close();
    QFile::remove(book->lastStatementPath.value());
    // The figures come from the summary read after the payment, so the statement has to show the
    // reduced balance and not the one from when the customer was selected.
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Remaining balance Rs. %1").arg(whole(summary, "/remainingAmount"))))
        << pdf.text();
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Total credit Rs. %1").arg(whole(summary, "/totalAmount")))) << pdf.text();
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Settlement history (1)"))) << pdf.text();
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Linked orders, partial payments (1)"))) << pdf.text();
    book.reset();

    // ---- her loyalty ledger, opened from the loyalty customers list ----
    screen.navigator().toNamed(Routes::CUSTOMER_LOYALTY_POINTS_WEB);
    auto list = screen.navigator().registry().find<LoyaltyCustomersController>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !list->customers.loading.value() && loyaltyRowOf(loyaltyTable(), kAyeshaName) >= 0;
    })) << said();
    {
        // Her contact is the table's two-line contact cell: the e-mail over the phone.
        grid::DataTableView* table = loyaltyTable();
        const int row = loyaltyRowOf(table, kAyeshaName);
        // The column is found by its name and not by its position, so the columns may be reordered
        // without breaking this check.
        int contactColumn = -1;
        for (int col = 0; col < table->model()->columnCount(); ++col)
            if (const auto cell = grid::gridCellAt(table->model()->index(row, col)); cell && cell->columnName == QLatin1String("contact"))
                contactColumn = col;
        ASSERT_GE(contactColumn, 0);
        const auto contact = grid::gridCellAt(table->model()->index(row, contactColumn));
        // The cell's content is a variant; asserting the kind first matters because std::get
        // throws when another kind is held.
        ASSERT_TRUE(std::holds_alternative<grid::ContactCell>(contact->content))
            << table->model()->index(row, contactColumn).data().toString().toStdString();
        EXPECT_EQ(std::get<grid::ContactCell>(contact->content), (grid::ContactCell{kAyeshaEmail, kAyeshaPhone}));
    }
    {
        // The customers come ten a page, with a rows-per-page choice.
        auto* rows = qobject_cast<QAbstractButton*>(shownWidget(QStringLiteral("paginationRowsPerPage")));
        ASSERT_NE(rows, nullptr);
        EXPECT_TRUE(rows->text().contains(QStringLiteral("10"))) << rows->text().toStdString();
    }
    screen.screenshot(QStringLiteral("loyalty_customers"));
    // In the whole window and in the page left beside the open side menu (about 1,020 of 1,280),
    // the row's figures and its "›" stand whole inside the table, and the table inside the window.
    for (const int pageWidth : {1280, 1020}) {
        SCOPED_TRACE(pageWidth);
        QWidget* top = loyaltyTable()->window();
        const QSize before = top->size();
        // A fixed size keeps the layout from growing the window back to what its contents would
        // like, which is why the width is verified once it has settled.
        top->setFixedSize(pageWidth, before.height());
        screen.settle();
        ASSERT_EQ(top->width(), pageWidth) << "the window did not take the width";
        // Looked up again after the resize, in case the page was laid out anew with another table.
        grid::DataTableView* table = loyaltyTable();
        ASSERT_NE(table, nullptr);
        const int row = loyaltyRowOf(table, kAyeshaName);
        ASSERT_GE(row, 0);
        // The viewport is expressed in the window's coordinates so that it can be compared with
        // the window's width. QRect::right() is the last pixel inside, so at 1280 wide the limit
        // is 1279.
        const QRect view(table->viewport()->mapTo(top, QPoint()), table->viewport()->size());
        EXPECT_LE(view.right(), top->width() - 1) << "the table runs past the window";
        const int columns = table->model()->columnCount();
        const QRect chevron = table->visualRect(table->model()->index(row, columns - 1));
        EXPECT_EQ(table->model()->index(row, columns - 1).data().toString(), QStringLiteral("›"));
        EXPECT_LE(chevron.right(), table->viewport()->width()) << "the chevron is cut at the table's edge";
        // Leaves out the first two columns and the chevron's own. For the rest, the text's width
        // in the table's font must fit in its column, or the figure would be cut short.
        for (int col = 2; col < columns - 1; ++col) {
            const QModelIndex figure = table->model()->index(row, col);
            EXPECT_LE(table->fontMetrics().horizontalAdvance(figure.data().toString()), table->visualRect(figure).width())
                << figure.data().toString().toStdString();
        }
        screen.screenshot(QStringLiteral("loyalty_customers_%1").arg(pageWidth));
        // Fixing the size set both the minimum and the maximum, so both limits are lifted before
        // the old size is restored; with them in place the resize would have no effect.
        top->setMinimumSize(0, 0);
        top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        top->resize(before);
        screen.settle();
    }
    ASSERT_TRUE(openLoyaltyCustomer(kAyeshaName));
    std::shared_ptr<LoyaltyCustomerDetailController> detail;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        // Found afresh on each poll, because the controller exists only once the click on the row
        // has opened the detail page.
        detail = screen.navigator().registry().find<LoyaltyCustomerDetailController>();
        return detail && !detail->detailLoading.value()
            && !detail->transactions.loading.value()
            // The journey's three movements over the five the demo starts her with.
            && detail->transactions.rows.value().size() == 3u + 5u;
    })) << said();
    const auto [walletStatus, wallet] =
        reader.call("GET", QStringLiteral("loyalty/wallet?businessId=biz-demo-001&customerId=cus-ayesha-002"));
    ASSERT_EQ(walletStatus, 200);
    const int64_t available = whole(wallet, "/data/available");
    // The same sum as the ledger's: the opening 1250, the first earn, the redemption and the
    // second earn. With earns of 90 and 85 it comes to 1250 + 90 - 500 + 85 = 925.
    EXPECT_EQ(available, 1250 + earnShown - 500 + earnSecond);
    EXPECT_TRUE(labelReads(screen, QStringLiteral("loyaltyAvailableValue"), QString::number(available)));
    EXPECT_TRUE(labelReads(screen, QStringLiteral("loyaltyDetailName"), QStringLiteral("Ayesha Khan")));
    const auto [txStatus, tx] = reader.call(
        "GET", QStringLiteral("loyalty/customers/cus-ayesha-002/transactions?businessId=biz-demo-001&page=1&limit=20"));
    ASSERT_EQ(txStatus, 200);
    const auto& backRows = tx.at("data").as_array();
    const auto& shownRows = detail->transactions.rows.value();
    // Equal lengths are asserted before the rows are compared by index. The request asks for 20 a
    // page, enough for the eight movements to arrive in one answer.
    ASSERT_EQ(backRows.size(), shownRows.size());
    for (size_t i = 0; i < shownRows.size(); ++i) {
        EXPECT_EQ(shownRows[i].type.toStdString(), text(backRows[i], "/type")) << i;
        EXPECT_EQ(shownRows[i].points, whole(backRows[i], "/points")) << i;
        EXPECT_EQ(shownRows[i].balanceAfter, whole(backRows[i], "/balanceAfter")) << i;
    }
    // Newest first: the second sale's earn, its redemption, the first sale's earn.
    EXPECT_EQ(shownRows[0].balanceAfter, available);
    EXPECT_EQ(shownRows[1].signedPointsLabel(), QStringLiteral("-500"));
    EXPECT_EQ(shownRows[2].signedPointsLabel(), QStringLiteral("+%1").arg(earnShown));
    // Under them the demo's own movements behind the points she held before: her last
    // redemption left the 1250 the till started from.
    ASSERT_GT(shownRows.size(), 3u);
    EXPECT_EQ(shownRows[3].type, QStringLiteral("redeemed"));
    EXPECT_EQ(shownRows[3].signedPointsLabel(), QStringLiteral("-250"));
    // Going back from here, 1250 after a redemption of 250 means that she held 1500 before it.
    EXPECT_EQ(shownRows[3].balanceAfter, 1250);
    EXPECT_TRUE(labelReads(screen, QStringLiteral("loyaltyHistoryTitle"), QStringLiteral("Transaction History")));
    // Earned points read green, redeemed ones in the ordinary ink: rows 0 and 2 earn, 1 and 3 redeem.
    for (const int row : {0, 1, 2, 3}) {
        SCOPED_TRACE(row);
        auto* points = qobject_cast<QLabel*>(shownWidget(QStringLiteral("loyaltyTxPoints_") + QString::number(row)));
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->text(), shownRows[size_t(row)].signedPointsLabel());
        // The direction decides the colour that is expected, and the next check confirms that
        // credits fall on the even rows, so the loop really covers both kinds.
        const bool earned = shownRows[size_t(row)].direction == QLatin1String("credit");
        EXPECT_EQ(earned, row % 2 == 0);
        const QImage drawn = points->grab().toImage();
        bool green = false;
        // The label is drawn to an image and searched for a pixel of exactly the theme's success
        // colour. One is enough: the edges of letters are blended with the background, but the
        // middle of a stroke keeps the pure ink. The scan stops at the first hit.
        for (int y = 0; y < drawn.height() && !green; ++y)
            for (int x = 0; x < drawn.width() && !green; ++x)
                green = drawn.pixelColor(x, y).rgb() == AppColors::instance().success.rgb();
        EXPECT_EQ(green, earned);
    }
    // The points left to spend read green; the expired ones in the muted ink, not the plain one.
    const auto drawsIn = [](const char* name, const QColor& ink) {
        auto* figure = qobject_cast<QLabel*>(shownWidget(QString::fromLatin1(name)));
        if (!figure)
            return false;
        const QImage drawn = figure->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).rgb() == ink.rgb())
                    return true;
        return false;
    };
    EXPECT_TRUE(drawsIn("loyaltyAvailableValue", AppColors::instance().success));
    EXPECT_FALSE(drawsIn("loyaltyEarnedValue", AppColors::instance().success));
    EXPECT_TRUE(drawsIn("loyaltyExpiredValue", AppColors::instance().shade500));
    EXPECT_FALSE(drawsIn("loyaltyRedeemedValue", AppColors::instance().shade500));
    // The movements come 20 a page, with a rows-per-page choice and Previous and Next.
    ASSERT_NE(shownWidget(QStringLiteral("loyaltyTxPages")), nullptr);
    {
        auto* rows = qobject_cast<QAbstractButton*>(shownWidget(QStringLiteral("paginationRowsPerPage")));
        ASSERT_NE(rows, nullptr);
        EXPECT_TRUE(rows->text().contains(QStringLiteral("20"))) << rows->text().toStdString();
        EXPECT_NE(shownWidget(QStringLiteral("paginationPrevious")), nullptr);
        EXPECT_NE(shownWidget(QStringLiteral("paginationNext")), nullptr);
    }
    screen.screenshot(QStringLiteral("loyalty_customer_detail"));
    // A search that matches none of her movements says so, not that she has none; cleared, her
    // movements come back.
    screen.type(QStringLiteral("loyaltyTxSearchField"), QStringLiteral("no-such-order"));
    // Asked for 350 ms after the last keystroke, not before.
    screen.settle(std::chrono::milliseconds(300));
    EXPECT_TRUE(detail->transactions.search.value().isEmpty()) << "searched before the pause";
    // The full list is still there during the pause, so the empty list awaited next can only come
    // from the search itself.
    EXPECT_EQ(detail->transactions.rows.value().size(), 3u + 5u);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !detail->transactions.loading.value() && detail->transactions.rows.value().empty();
    })) << said();
    EXPECT_TRUE(emptyViewReads(screen, QStringLiteral("loyaltyTx"), QStringLiteral("No Record Found\nNo transactions match your search.")));
    screen.screenshot(QStringLiteral("loyalty_customer_detail_no_match"));
    QTest::mouseClick(shownWidget<QToolButton>(QStringLiteral("loyaltyTxSearchClear")), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !detail->transactions.loading.value() && detail->transactions.rows.value().size() == 3u + 5u;
    })) << said();
    // Both controllers are let go before the screens are opened again below, so that the next
    // visits are not served by ones the test has kept alive.
    detail.reset();
    list.reset();

    // ---- the screens in light and dark, for a person to look at ----
    for (const bool dark : {false, true}) {
        // The theme is changed before the navigation, so each page is built with the colours it is
        // photographed in.
        installed_theme::apply(dark);
        {
            // Added to each picture's name, giving for example credit_book_list_dark, so the
            // second round does not overwrite the first.
            const QString suffix = QString::fromLatin1(dark ? "_dark" : "_light");
            screen.navigator().toNamed(Routes::CREDIT_BOOK_LISTING_DESKTOP);
            ASSERT_TRUE(testsupport::waitUntil([&] {
                screen.settle();
                return shownWidget(QStringLiteral("creditRow_") + kAyesha) != nullptr;
            })) << said();
            screen.screenshot(QStringLiteral("credit_book_list") + suffix);
            screen.click(QStringLiteral("creditRow_") + kAyesha);
            ASSERT_TRUE(testsupport::waitUntil([&] {
                screen.settle();
                return shownWidget(QStringLiteral("creditBookRecordPayment")) != nullptr;
            })) << said();
            screen.screenshot(QStringLiteral("credit_book_detail") + suffix);
            screen.navigator().toNamed(Routes::CUSTOMER_LOYALTY_POINTS_WEB);
            ASSERT_TRUE(testsupport::waitUntil([&] {
                screen.settle();
                return loyaltyRowOf(loyaltyTable(), kAyeshaName) >= 0;
            })) << said();
            screen.screenshot(QStringLiteral("loyalty_customers") + suffix);
            ASSERT_TRUE(openLoyaltyCustomer(kAyeshaName));
            ASSERT_TRUE(testsupport::waitUntil([&] {
                screen.settle();
                // The third movement's row being visible shows that the list has been filled, not
                // just its frame, before the picture is taken.
                return shownWidget(QStringLiteral("loyaltyTx_2")) != nullptr;
            })) << said();
            screen.screenshot(QStringLiteral("loyalty_customer_detail") + suffix);
            screen.navigator().toNamed(Routes::LOYALTY_SETTINGS_BUSINESS);
            ASSERT_TRUE(testsupport::waitUntil([&] {
                screen.settle();
                return shownWidget(QStringLiteral("loyaltySettingsSave")) != nullptr;
            })) << said();
            screen.screenshot(QStringLiteral("loyalty_settings") + suffix);
        }
    }
    // The theme belongs to the whole process, so the light one is put back for whatever runs next.
    installed_theme::apply(false);

    // The two refused payments were cleared where they were expected, so an error toast from any
    // other step still in the list fails the journey here.
    EXPECT_TRUE(errors.isEmpty()) << said();
    // From here on, what the test changed for the whole process is undone: the program's own
    // printing replaces the roll printer, stored orders and sign-in tokens are dropped, the former
    // root address returns and the HTTP client is reset.
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    registerPrintingServices();
    OfflineOrderUtilTest::getInstance()->clear();
    HiveServiceProbe::reset();
    // The token service is parted from its store before its own state is reset, so the reset does
    // not work on the store this test used.
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

} // namespace credit_loyalty_journey
