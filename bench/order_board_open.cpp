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
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "bench_app.h"
#include "order_board_fixture.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <memory>

namespace {

using namespace benchfixture;

constexpr int kOrders = 5000;

void BM_DecodeBoardReply(benchmark::State& state)
{
    for (auto _ : state) {
        QList<PosOrder> rows = decodeBoardReplies(kOrders, kOrders);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DecodeBoardReply)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the reply to the first page's table rows (and the board freed again, as before).
void BM_OpenBoard5000(benchmark::State& state)
{
    openBenchBox();
    const Business business = Business::empty(BusinessConfigDefaults::builtIn());
    const User user;
    for (auto _ : state)
        if (!openBoard(business, user, kOrders, kOrders))
            state.SkipWithError("not every order was listed");
}
BENCHMARK(BM_OpenBoard5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the tab tap to the shown page's table rows.
void BM_SwitchStatusTab(benchmark::State& state)
{
    openBenchBox();
    const Business business = Business::empty(BusinessConfigDefaults::builtIn());
    const User user;
    LoadingBoard board;
    BoardTable table(board);
    board.take(boardOrders(business, user, kOrders, kOrders));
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
    openBenchBox();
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
        QCoro::waitFor(order_workflow_listing::runOrderWorkflowSortCompute(OrderWorkflowSortData{boardOrders(business, owner, kOrders, kOrders)}));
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
