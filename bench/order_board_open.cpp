// Opening the order board on a day of 5,000 point-of-sale orders: the listing's reply decoded,
// each row turned into an order, sorted, filtered for the open tabs, turned into listing rows and
// its first page into the orders table's rows, through the board's own load and apply steps
// (sort and filter on a worker, as the board runs them). Its anchor: decoding the same reply
// alone. Beside them, a switch of the status tab on the loaded board, from the tap to the table
// rows of the page shown, and the same switch on the board's screen, where the status side panel
// is drawn again with every tile's count and badge. Wall-clock time, since part of the work runs
// on a worker thread.
// Run all in one process, interleaved:
//   bench_order_board_open --benchmark_enable_random_interleaving=true --benchmark_repetitions=10
#include <boost/json.hpp>

#include "app/core/compute/order_workflow_listing_compute.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "bench_app.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/clock.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>

namespace {

constexpr int kOrders = 5000;

std::string replyText()
{
    const QDateTime now = fw::Clock::instance().now();
    const char* states[] = {"ACCEPTED", "PREPARING", "PACKAGING", "HOME_DELIVERY"};
    const char* kinds[] = {"TAKE_AWAY", "IN_STORE", "HOME_DELIVERY"};
    std::string s = R"({"success":true,"data":[)";
    for (int n = kOrders; n >= 1; --n) {
        if (n != kOrders)
            s += ',';
        const std::string at = now.addSecs(-n).toUTC().toString(Qt::ISODateWithMs).toStdString();
        s += R"({"id":"pos-)" + std::to_string(n) + R"(","orderNo":)" + std::to_string(n)
            + R"(,"status":"confirmed","workflowState":")" + states[n % 4] + R"(","businessId":"b1","placedAt":")" + at
            + R"(","deliveryType":")" + kinds[n % 3] + R"(","reference":"T)" + std::to_string(n % 40) + R"(","customer":{"id":"c)"
            + std::to_string(n % 300) + R"(","name":"Guest )" + std::to_string(n % 300) + R"(","phone":"0300)"
            + std::to_string(1000000 + n) + R"("},"totals":{"items":)" + std::to_string(400 + n % 900)
            + R"(,"discount":0,"tax":0,"serviceCharge":0,"total":)" + std::to_string(400 + n % 900)
            + R"(},"payment":{"method":"CASH","status":"paid"},"lines":[{"productId":"p1","name":"Burger","qty":2,"sellingPrice":)"
            + std::to_string(200 + n % 450) + R"(}]})";
    }
    return s + "]}";
}

const std::string& reply()
{
    static const std::string text = replyText();
    return text;
}

// The rows read the default business from the box, as the board's do: a private box for the run.
void openBox()
{
    static QTemporaryDir folder;
    static InMemorySecureStore secure;
    if (!HiveService::isInitialized())
        QCoro::waitFor(HiveService::init({&secure, folder.path(), nullptr}));
}

QList<PosOrder> decodeReply()
{
    const boost::json::value parsed = boost::json::parse(reply());
    return PosPayload::decodeOrderList(parsed.as_object().at("data"));
}

class BenchBoard final : public OrderWorkflowListingMixin {
public:
    BenchBoard() : OrderWorkflowListingMixin(nullptr)
    {
        selectedOfflineTopTab = OfflineOrdersTabTopStatus{{QStringLiteral("All"), QStringLiteral("OPTION_ALL")}};
        selectedOfflineSecondLevelTab = OfflineOrdersTabSecondLevelStatus{{QStringLiteral("All"), QStringLiteral("OPTION_ALL")}};
    }
    // What a load does once its pages are read: the newest-first sort on a worker, then the
    // listing applied as the board applies it (filter on a worker, rows, first page).
    void take(std::vector<SharedOrder> read)
    {
        loadedOrders =
            QCoro::waitFor(order_workflow_listing::runOrderWorkflowSortCompute(OrderWorkflowSortData{std::move(read)}));
        relist();
    }
    // What a tab tap runs once the tab is selected.
    void relist() { QCoro::waitFor(workflowApplyListingFromLoadedItemsAsync(true)); }
};

// The table as the board's view keeps it: its rows follow the shown page.
struct BoardTable {
    OrderWorkflowOrdersDataGridSource source{[](const WorkflowViewOrder&) { return false; }};
    grid::DataGridModel model{&source, OrderWorkflowOrdersDataGridSource::columns()};
    fw::Subscription follow;
    explicit BoardTable(const BenchBoard& board)
    {
        follow = board.workflowListingPagedViewItems.subscribe([this](const std::vector<WorkflowViewOrder>& shown) {
            source.updateFromViewOrders(shown);
            for (int r = 0; r < model.rowCount(); ++r)
                benchmark::DoNotOptimize(model.builtRow(r));
        });
    }
};

std::vector<SharedOrder> boardOrders(const Business& business, const User& user)
{
    return OrderWorkflowListingMixin::workflowOrdersFromPosRows(decodeReply(), business, user);
}

void BM_DecodeBoardReply(benchmark::State& state)
{
    for (auto _ : state) {
        QList<PosOrder> rows = decodeReply();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DecodeBoardReply)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the reply to the first page's table rows (and the board freed again, as before).
void BM_OpenBoard5000(benchmark::State& state)
{
    openBox();
    const Business business = Business::empty(BusinessConfigDefaults::builtIn());
    const User user;
    for (auto _ : state) {
        BenchBoard board;
        BoardTable table(board);
        board.take(boardOrders(business, user));
        if (board.workflowFilteredViewItems.size() != size_t(kOrders) || table.model.rowCount() == 0)
            state.SkipWithError("not every order was listed");
    }
}
BENCHMARK(BM_OpenBoard5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the tab tap to the shown page's table rows.
void BM_SwitchStatusTab(benchmark::State& state)
{
    openBox();
    const Business business = Business::empty(BusinessConfigDefaults::builtIn());
    const User user;
    BenchBoard board;
    BoardTable table(board);
    board.take(boardOrders(business, user));
    const OfflineOrdersTabSecondLevelStatus tabs[] = {{{QStringLiteral("Accepted"), QStringLiteral("ACCEPTED")}},
                                                      {{QStringLiteral("Preparing"), QStringLiteral("PREPARING")}}};
    int next = 0;
    for (auto _ : state) {
        board.selectedOfflineSecondLevelTab = tabs[next ^= 1];
        board.relist();
        if (board.workflowFilteredViewItems.empty() || table.model.rowCount() == 0)
            state.SkipWithError("the tab lists none of its orders");
    }
}
BENCHMARK(BM_SwitchStatusTab)->Unit(benchmark::kMillisecond)->UseRealTime();

// The board's ports where nothing is opened or printed.
struct BenchBoardScreen final : OrderWorkflowScreenPort {
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    QString taskRefusalText(const QString&, const Business&) const override { return {}; }
    void closeScreen(const jsonio::JsonMap&) override {}
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order) override { co_return std::nullopt; }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override { co_return std::nullopt; }
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool>) override { co_return; }
    QCoro::Task<bool> printReceipt(ReceiptStation, Order) override { co_return false; }
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments) override { co_return false; }
    QString currentRoute() const override { return QStringLiteral("/orders/workflow"); }
    bool isLargeScreenBuild() const override { return true; }
};
struct BenchBoardNavigation final : OrderWorkflowBoardPort {
    void goBack() override {}
    QCoro::Task<void> moveToDashboard() override { co_return; }
    QCoro::Task<bool> openTabSettings() override { co_return false; }
    QCoro::Task<std::optional<jsonio::JsonMap>> openOrderScreen(Order) override { co_return std::nullopt; }
};

// From the tap on a status tile of the board's screen to the table's rows of the new tab and
// the side panel drawn again (every tile with its count and badge, the old tiles gone).
void BM_SwitchStatusTabWithSidePanel(benchmark::State& state)
{
    openBox();
    User owner;
    owner.id = QStringLiteral("u1");
    owner.role = QStringLiteral("SUPER_ADMIN");
    Session::storeLoggedInUser(owner);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b1");
    SharedPrefQuery::storeDefaultBusiness(business);
    auto board = std::make_shared<OrderWorkflowWebController>(std::make_shared<BenchBoardScreen>(),
                                                              std::make_shared<BenchBoardNavigation>());
    board->start();
    board->setUpTabs();
    board->loadedOrders =
        QCoro::waitFor(order_workflow_listing::runOrderWorkflowSortCompute(OrderWorkflowSortData{boardOrders(business, owner)}));
    QCoro::waitFor(board->workflowApplyListingFromLoadedItemsAsync(true));
    board->isLoading.set(false);
    // Not shown: a shown board runs its ready step, which would load from a back end.
    OrderWorkflowWebView view(board);
    view.resize(1280, 800);
    QCoreApplication::processEvents();
    const QString tabs[] = {QStringLiteral("ACCEPTED"), QStringLiteral("PREPARING")};
    int next = 0;
    for (auto _ : state) {
        const QString& tab = tabs[next ^= 1];
        board->clickStatusValue(tab);
        // The listing is filtered again on a worker; the panel is drawn after the tap's event.
        while (board->workflowFilteredViewItems.empty() || board->workflowFilteredViewItems[0].status != tab)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (view.tableSource()->rowForTap(1) == nullptr)
            state.SkipWithError("the tab lists none of its orders");
    }
    board->close();
}
BENCHMARK(BM_SwitchStatusTabWithSidePanel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

MORVESSA_WIDGET_BENCHMARK_MAIN();
