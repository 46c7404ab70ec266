// Printing through the system's print dialog, against the local back end and a real CUPS queue:
// the cashier rings up a sale on the point of sale on screen and presses "Guest"; the program's
// own print dialog (Qt's QPrintDialog) opens, the test queue is chosen in it and Print pressed.
// The queue's file device then holds the receipt, read back with pdftotext. "Kitchen" prints the
// kitchen ticket the same way, "Guest" prints again (so the dialog came back both times), and a
// cancelled dialog prints nothing and leaves the screen usable: no loader, the buttons live.
// The sale is then placed, and the owner prints its receipt from the order detail on the board.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/printing/print_data_util.h"
#include "app/core/printing/print_dialog_port.h"
#include "app/core/printing/print_queue.h"
#include "app/core/printing/printing_services.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/services/printer_catalog.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/models/config/app_config.h"
#include "app/modules/online_order/online_order_feature.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "app/modules/pos/item_listings/views/point_of_sale_select_items_listing_web_view.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/journey_core_start.h"
#include "e2e/till_cart.h"
#include "e2e/board_by_clicks.h"
#include "e2e/counter_journey.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_sales.h"
#include "e2e/journey_sign_in.h"
#include "export/pdf_text.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/private_cups.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrintDialog>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <optional>

namespace print_dialog_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kBusiness = QStringLiteral("biz-demo-001");
const QString kQueue = QStringLiteral("counter-roll");

template <typename T = QWidget>
T* shownWidget(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = dynamic_cast<T*>(w))
                return typed;
    return nullptr;
}

// The system print dialog once it is up, as a top-level window.
QPrintDialog* shownPrintDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

enum class Answer { Print, Cancel };

// Waits for the print dialog, chooses `queue` in its printer list and presses Print (accept), or
// cancels it; false when no dialog came up or the queue is not offered.
bool answerPrintDialog(testsupport::ScreenFixture& screen, Answer answer, const QString& queue, std::string& why)
{
    QPointer<QPrintDialog> dialog;
    if (!testsupport::waitUntil([&] {
            screen.settle();
            dialog = shownPrintDialog();
            return dialog != nullptr;
        })) {
        why = "no print dialog came up";
        return false;
    }
    if (answer == Answer::Cancel) {
        dialog->reject();
        return true;
    }
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    if (!printers) {
        why = "the print dialog has no printer list";
        return false;
    }
    const int index = printers->findText(queue);
    if (index < 0) {
        QStringList offered;
        for (int i = 0; i < printers->count(); ++i)
            offered << printers->itemText(i);
        why = "the queue is not offered; offered: " + offered.join(QStringLiteral(", ")).toStdString();
        return false;
    }
    printers->setCurrentIndex(index);
    screen.settle();
    dialog->accept();
    return true;
}

// The next document the queue's file device wrote, once the queue lists `jobs` jobs and the file
// holds a whole PDF; empty when it did not come.
QByteArray nextPrintout(testsupport::ScreenFixture& screen, const printingtest::PrivateCups& cups, int jobs)
{
    QByteArray pdf;
    testsupport::waitUntil(
        [&] {
            screen.settle();
            if (cups.completedJobs(kQueue) < jobs)
                return false;
            pdf = cups.output(kQueue);
            return pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF");
        },
        std::chrono::seconds(60));
    return pdf;
}

// Busy: the loader is up or a print button is grey.
bool screenUsable(testsupport::ScreenFixture& screen, std::initializer_list<const char*> buttons)
{
    return testsupport::waitUntil([&] {
        screen.settle();
        if (screen.host().loaderVisible())
            return false;
        for (const char* name : buttons) {
            QWidget* button = shownWidget(QString::fromLatin1(name));
            if (!button || !button->isEnabled())
                return false;
        }
        return true;
    });
}

// The receipt's row of `name` with its figures `figures`: on the 80 mm roll a long name wraps
// around the figures, so the name is read from the row's lines with the figures taken out.
bool namedRow(const testsupport::PdfText& text, const QString& name, const QString& figures)
{
    if (text.lines.contains(name + u' ' + figures))
        return true;
    QString flat = text.lines.join(u' ');
    return flat.contains(figures) && flat.remove(u' ' + figures).contains(name);
}

bool containsLine(const testsupport::PdfText& text, const QString& needle)
{
    for (const QString& line : text.lines)
        if (line.contains(needle))
            return true;
    return false;
}

// The counter of the demo restaurant against the local back end, with a private CUPS queue that
// both the program's print service and Qt's print dialog find through libcups: the owner opens the
// day, the cashier signs in, the point of sale is on screen as its route builds it, with the
// program's own printing behind it. Its steps are run through ASSERT_NO_FATAL_FAILURE.
class CupsCounter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (printingtest::PrivateCups::cupsdPath().isEmpty())
            GTEST_SKIP() << "cupsd is not installed (tools/deps installs cups-daemon and cups-client)";
        const QString cupsFailure = cups.start({{kQueue, QStringLiteral("Counter roll"), true}});
        ASSERT_TRUE(cupsFailure.isEmpty()) << cupsFailure.toStdString();
        m_serverBefore = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", cups.server().toUtf8());
        // libcups keeps the server it first read per thread: an earlier test of this binary may have
        // named another private server, so the setting is read again.
        cupsSetServer(nullptr);
        m_cupsSet = true;

        ASSERT_TRUE(backend.start()) << backend.error().toStdString();
        ASSERT_TRUE(journey::startCoreAgainst(backend, m_dir.path()));
        m_coreStarted = true;
        wireFeatureServices(programFeatures());
        // The program's own printing: the CUPS service, the Qt print dialog and the receipt delivery.
        auto& registry = fw::Registry::instance();
        registry.remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
        registry.remove<ReceiptDelivery>({}, fw::Registry::RemoveMode::Force);
        registry.remove<PrintDialogPort>({}, fw::Registry::RemoveMode::Force);
        registry.remove<PrintQueue>({}, fw::Registry::RemoveMode::Force);
        registry.remove<PrinterCatalog>({}, fw::Registry::RemoveMode::Force);
        registerPrintingServices();
        receipts = registry.require<PrintDataUtil>();

        l10n::installTranslations();
        screen.emplace();
        screen->clock().setNow(QDateTime::currentDateTimeUtc());
        toasts.emplace();

        // The owner opens the day; the cashier signs in at the counter as the program signs her in.
        ASSERT_NO_FATAL_FAILURE(journey::openTheDayAndSignIn(QStringLiteral("cashier")));
    }

    void TearDown() override
    {
        if (till)
            till->close();
        till.reset();
        m_counter.reset();
        board.reset();
        toasts.reset();
        screen.reset();
        if (m_coreStarted) {
            OfflineOrderUtilTest::getInstance()->clear();
            HiveServiceProbe::reset();
            V1AuthTokenService::instance().setStore(nullptr);
            V1AuthTokenService::instance().resetForTests();
            UrlContants::rebindFromApiRoot(m_rootBefore);
            remote::V1DioClient::instance().reset();
        }
        if (m_cupsSet) {
            if (m_serverBefore.isNull())
                qunsetenv("CUPS_SERVER");
            else
                qputenv("CUPS_SERVER", m_serverBefore);
            cupsSetServer(nullptr);
        }
    }

    std::string said() const { return toasts ? toasts->caught.join(QStringLiteral(" | ")).toStdString() : std::string(); }
    bool quiet() const { return !toasts || toasts->caught.isEmpty(); }

    // The point of sale on screen, as its route builds it, once it has its catalogue.
    void openTill()
    {
        m_counter.emplace(*screen, receipts);
        ASSERT_TRUE(m_counter->open()) << said();
        till = m_counter->controller();
    }

    // The grid's tile of the first row whose product id starts with `productId`, after the search
    // for `query`, clicked.
    void clickTile(const QString& query, const QString& productId)
    {
        screen->type(QStringLiteral("posProductSearchInput"), query);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen->settle();
            return till->localSearchesRunning() == 0;
        }));
        if (till->displayMode.value() != PosScreen::kGrid)
            screen->click(QStringLiteral("posDisplayGrid"));
        auto* grid = shownWidget<PosCatalogueGridView>(QStringLiteral("posProductGrid"));
        ASSERT_NE(grid, nullptr);
        QModelIndex tile;
        for (int row = 0; row < grid->model()->rowCount() && !tile.isValid(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            const PosCatalogueRowPtr listed = grid->rowOf(index);
            if (listed && listed->size() > 0 && listed->front().id.startsWith(productId))
                tile = index;
        }
        ASSERT_TRUE(tile.isValid());
        const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
        screen->settle();
    }

    // Take away, cash, "Accept Order": placed, and the till closed.
    void placeTakeAwayInCash()
    {
        screen->click(QStringLiteral("orderType_TAKE_AWAY"));
        screen->click(QStringLiteral("paymentMethod_CASH"));
        screen->click(QStringLiteral("posCheckoutButton"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen->settle();
            return shownWidget(QStringLiteral("posChangeStatusSave")) != nullptr;
        })) << said();
        screen->click(QStringLiteral("posStatusOption_ACCEPTED"));
        screen->click(QStringLiteral("posChangeStatusSave"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen->settle();
            return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
        })) << said();
        till->close();
        till.reset();
    }

    // The owner at the board, the newest accepted sale opened in its detail beside the list.
    void openTheSaleOnTheBoard()
    {
        ASSERT_NO_FATAL_FAILURE(journey::signInAsTheProgramDoes(QStringLiteral("owner")));
        for (const AppPages::PageRow& row : onlineOrderFeature().routes())
            if (row.path == Routes::ORDER_WORKFLOW_WEB)
                screen->navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
        screen->navigator().toNamed(Routes::ORDER_WORKFLOW_WEB);
        board = screen->navigator().registry().find<OrderWorkflowWebController>();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                screen->settle();
                return !board->isLoading.value() && !board->workflowFilteredViewItems.empty();
            },
            std::chrono::seconds(60)))
            << said();
        // The board opens on the tab that holds the accepted sale, or shows it under "Accepted".
        if (shownWidget(QStringLiteral("statusTile_ACCEPTED")))
            screen->click(QStringLiteral("statusTile_ACCEPTED"));
        auto* view = dynamic_cast<OrderWorkflowWebView*>(screen->find<QWidget>(QStringLiteral("orderWorkflowWebView")));
        ASSERT_NE(view, nullptr);
        grid::DataTableView* table = view->tableArea()->table();
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen->settle();
            return table->model()->rowCount() > 0;
        }));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen->settle();
            return !board->isPanelLoading.value() && shownWidget(QStringLiteral("printGuestButton")) != nullptr
                && shownWidget(QStringLiteral("printGuestButton"))->isEnabled();
        })) << said();
    }

    // `button` pressed, the queue chosen in the print dialog and Print pressed: the printout.
    testsupport::PdfText printThroughTheDialog(const QString& button)
    {
        screen->click(button);
        std::string why;
        EXPECT_TRUE(answerPrintDialog(*screen, Answer::Print, kQueue, why)) << why;
        return testsupport::readPdf(nextPrintout(*screen, cups, ++jobs));
    }

    printingtest::PrivateCups cups;
    testsupport::LocalBackend backend;
    std::shared_ptr<PrintDataUtil> receipts;
    std::optional<testsupport::ScreenFixture> screen;
    std::optional<testsupport::CaughtToasts> toasts;
    std::shared_ptr<PosScreen> till;
    std::shared_ptr<OrderWorkflowWebController> board;
    int jobs = 0;

private:
    std::optional<board_by_clicks::Counter> m_counter;
    QTemporaryDir m_dir;
    QString m_rootBefore = UrlContants::BASE_URL();
    QByteArray m_serverBefore;
    bool m_cupsSet = false;
    bool m_coreStarted = false;
};

TEST_F(CupsCounter, TheCashierPrintsThroughTheSystemPrintDialogToACupsQueueAgainAndAgainAndCancelsOnce)
{
    ASSERT_NO_FATAL_FAILURE(openTill());
    testsupport::ScreenFixture& screen = *this->screen;

    // A Mint Margarita, from the tile.
    ASSERT_NO_FATAL_FAILURE(clickTile(QStringLiteral("mint"), QStringLiteral("prd-021")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        const auto& lines = OfflineOrderUtilTest::getInstance()->selectedProducts;
        const Product* drink = lines.find(QStringLiteral("prd-021"));
        return drink && drink->selectedQuantity.value() == 1;
    })) << said();
    ASSERT_TRUE(screenUsable(screen, {"printGuest", "printKitchen", "printPackaging"}));

    std::string why;
    // The guest's receipt: the dialog, the queue chosen, Print.
    const testsupport::PdfText receipt = printThroughTheDialog(QStringLiteral("printGuest"));
    ASSERT_FALSE(receipt.lines.isEmpty()) << cups.log().toStdString();
    EXPECT_TRUE(receipt.lines.contains(QStringLiteral("Mint Margarita 180 1 180"))) << receipt.text();
    EXPECT_TRUE(containsLine(receipt, QStringLiteral("TOTAL"))) << receipt.text();
    EXPECT_TRUE(screenUsable(screen, {"printGuest", "printKitchen", "printPackaging"})) << "the screen stayed busy after Print";
    screen.screenshot(QStringLiteral("journey_print_dialog_after_guest"));

    // The kitchen ticket, through the dialog again.
    const testsupport::PdfText ticket = printThroughTheDialog(QStringLiteral("printKitchen"));
    ASSERT_FALSE(ticket.lines.isEmpty());
    EXPECT_TRUE(containsLine(ticket, QStringLiteral("Mint Margarita"))) << ticket.text();
    EXPECT_NE(ticket.lines, receipt.lines) << "the kitchen ticket is not the guest's receipt";
    EXPECT_TRUE(screenUsable(screen, {"printGuest", "printKitchen", "printPackaging"}));

    // The guest's receipt once more: the dialog opens a third time.
    const testsupport::PdfText again = printThroughTheDialog(QStringLiteral("printGuest"));
    EXPECT_TRUE(again.lines.contains(QStringLiteral("Mint Margarita 180 1 180"))) << again.text();
    // The buttons are greyed while a receipt prints (longer on a busy machine): the cashier waits
    // for them, as after the first two.
    ASSERT_TRUE(screenUsable(screen, {"printGuest", "printKitchen", "printPackaging"}));

    // Cancel: nothing prints and the screen is usable at once.
    screen.click(QStringLiteral("printGuest"));
    ASSERT_TRUE(answerPrintDialog(screen, Answer::Cancel, kQueue, why)) << why;
    EXPECT_TRUE(screenUsable(screen, {"printGuest", "printKitchen", "printPackaging"})) << "the screen stayed busy after Cancel";
    screen.settle(std::chrono::milliseconds(500));
    EXPECT_EQ(cups.jobTitles(kQueue).size(), jobs);
    EXPECT_EQ(shownPrintDialog(), nullptr);
    EXPECT_TRUE(quiet()) << said();

    // ---- the sale placed, then printed from the order detail ----
    ASSERT_NO_FATAL_FAILURE(placeTakeAwayInCash());
    // The sale the clicks placed, as the back end recorded it: the one drink with its cash tax,
    // paid in cash, accepted in the cashier's name.
    {
        e2e::SecondTill ownersView(backend.apiRoot());
        ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
        const journey::Recorded sale = journey::newestRecordedSale(ownersView, QStringLiteral("biz-demo-001"));
        ASSERT_TRUE(sale.found());
        const int64_t tax = journey::demoTax(180, QStringLiteral("CASH"));
        EXPECT_EQ(sale.lines(), (std::vector<std::string>{"1 × Mint Margarita = 180"}));
        EXPECT_EQ(sale.whole("/totals/items"), 180);
        EXPECT_EQ(sale.whole("/totals/tax"), tax);
        EXPECT_EQ(sale.whole("/totals/total"), 180 + tax);
        EXPECT_EQ(sale.whole("/totals/paid"), 180 + tax);
        EXPECT_EQ(sale.text("/payment/method"), "CASH");
        EXPECT_EQ(sale.text("/deliveryType"), "TAKE_AWAY");
        EXPECT_EQ(sale.statusTrail(), (std::vector<std::string>{"ACCEPTED"}));
    }

    ASSERT_NO_FATAL_FAILURE(openTheSaleOnTheBoard());
    const testsupport::PdfText fromDetail = printThroughTheDialog(QStringLiteral("printGuestButton"));
    EXPECT_TRUE(containsLine(fromDetail, QStringLiteral("Mint Margarita"))) << fromDetail.text();
    EXPECT_TRUE(screenUsable(screen, {"printGuestButton", "printKitchenButton"})) << "the order detail stayed busy";
    screen.screenshot(QStringLiteral("journey_print_dialog_order_detail"));
    screen.click(QStringLiteral("printKitchenButton"));
    ASSERT_TRUE(answerPrintDialog(screen, Answer::Cancel, kQueue, why)) << why;
    EXPECT_TRUE(screenUsable(screen, {"printGuestButton", "printKitchenButton"})) << "the order detail stayed busy after Cancel";
    EXPECT_EQ(cups.jobTitles(kQueue).size(), jobs);
}

// A medium Margherita with a stuffed crust, chosen in its pop-up at the counter, is printed through
// the print dialog to the CUPS queue: the guest's receipt and the kitchen ticket name it with its
// product and size, "Margherita (Medium)", never by the size's key alone, the ticket with its crust
// beneath. Placed, the back end keeps the line under that name with its crust, and the receipt and
// the ticket printed again from the order detail on the board read the same.
TEST_F(CupsCounter, ASizedPizzaIsPrintedWithItsProductAndSizeOnTheReceiptAndTheKitchenTicket)
{
    ASSERT_NO_FATAL_FAILURE(openTill());
    testsupport::ScreenFixture& screen = *this->screen;

    // The Margherita's tile opens its pop-up: Medium, Stuffed crust, added.
    ASSERT_NO_FATAL_FAILURE(clickTile(QStringLiteral("margherita"), QStringLiteral("prd-008")));
    for (const char* name : {"variation_1", "option_og-008-crust_crust-stuffed", "addToCartButton"}) {
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            QWidget* w = shownWidget(QString::fromLatin1(name));
            return w && w->isEnabled();
        })) << name << " " << said();
        screen.click(QString::fromLatin1(name));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return journey::cartQuantityOf(QStringLiteral("prd-008")) == 1;
    })) << said();
    const int64_t unit = 1400 + 250;
    EXPECT_EQ(OfflineOrderUtilTest::getInstance()->currentOrder.value().cart.productsTotalAmount, unit);
    ASSERT_TRUE(screenUsable(screen, {"printGuest", "printKitchen", "printPackaging"}));

    // Read from the till's own lines, and again from the placed order on the board.
    const auto expectNamedWithItsSize = [](const testsupport::PdfText& receipt, const testsupport::PdfText& ticket) {
        EXPECT_TRUE(namedRow(receipt, QStringLiteral("Margherita (Medium)"), QStringLiteral("1400 1 1400"))) << receipt.text();
        EXPECT_TRUE(receipt.lines.contains(QStringLiteral("+ Stuffed 250 1 250"))) << receipt.text();
        EXPECT_TRUE(containsLine(ticket, QStringLiteral("Margherita (Medium)"))) << ticket.text();
        EXPECT_TRUE(containsLine(ticket, QStringLiteral(">> 1 Stuffed"))) << ticket.text();
        for (const testsupport::PdfText* printed : {&receipt, &ticket})
            EXPECT_FALSE(containsLine(*printed, QStringLiteral("Size("))) << printed->text();
    };
    const testsupport::PdfText receipt = printThroughTheDialog(QStringLiteral("printGuest"));
    ASSERT_FALSE(receipt.lines.isEmpty()) << cups.log().toStdString();
    ASSERT_TRUE(screenUsable(screen, {"printGuest", "printKitchen", "printPackaging"}));
    const testsupport::PdfText ticket = printThroughTheDialog(QStringLiteral("printKitchen"));
    expectNamedWithItsSize(receipt, ticket);
    ASSERT_TRUE(screenUsable(screen, {"printGuest", "printKitchen", "printPackaging"}));

    // ---- placed, then printed from the order detail ----
    ASSERT_NO_FATAL_FAILURE(placeTakeAwayInCash());
    {
        e2e::SecondTill ownersView(backend.apiRoot());
        ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
        const journey::Recorded sale = journey::newestRecordedSale(ownersView, QStringLiteral("biz-demo-001"));
        ASSERT_TRUE(sale.found());
        // Named by its product, its size in the variant key.
        EXPECT_EQ(sale.lines(), (std::vector<std::string>{"1 × Margherita (Stuffed) = 1650"}));
        EXPECT_EQ(sale.text("/lines/0/variantKey"), "Size(Medium)");
        EXPECT_EQ(sale.whole("/totals/items"), unit);
        EXPECT_EQ(sale.whole("/totals/tax"), journey::demoTax(unit, QStringLiteral("CASH")));
        EXPECT_EQ(sale.whole("/totals/total"), unit + journey::demoTax(unit, QStringLiteral("CASH")));
    }
    ASSERT_NO_FATAL_FAILURE(openTheSaleOnTheBoard());
    const testsupport::PdfText fromDetail = printThroughTheDialog(QStringLiteral("printGuestButton"));
    ASSERT_TRUE(screenUsable(screen, {"printGuestButton", "printKitchenButton"}));
    const testsupport::PdfText kitchenFromDetail = printThroughTheDialog(QStringLiteral("printKitchenButton"));
    expectNamedWithItsSize(fromDetail, kitchenFromDetail);
    EXPECT_TRUE(quiet()) << said();
}

} // namespace print_dialog_journey
