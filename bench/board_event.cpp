// One order event applied to an order board of 5,000 loaded orders (2,500 listed under the open
// status tab), with a list model following the listed rows as a board view would: an order that
// changes in place, and one that leaves its tab and comes back. Beside it, its anchor: the same
// work written by hand over plain arrays (an id index, a vector of orders, a vector of rows and a
// bare list model that hears which row changed), so the ratio shows what the board's records and
// observables cost. Run both in one process, interleaved:
//   bench_board_event --benchmark_enable_random_interleaving=true --benchmark_repetitions=10
#include <boost/json.hpp>

#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"
#include "framework/clock.h"
#include "framework/list_model.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <unordered_map>

namespace {

constexpr int kOrders = 5000;

Order benchOrder(int64_t serial, const QString& state, const QDateTime& created)
{
    Order order = Order::empty();
    order.id = QStringLiteral("o-%1").arg(serial);
    order.serialNo = serial;
    order.orderType = QStringLiteral("OFFLINE");
    order.deliveryType = QStringLiteral("IN_STORE");
    order.currentState = state;
    order.createdDate = created;
    order.reference = QStringLiteral("Table %1").arg(serial % 40);
    return order;
}

QString stateOf(int64_t serial)
{
    return serial % 2 ? QStringLiteral("ACCEPTED") : QStringLiteral("PREPARING");
}

class BenchBoard final : public OrderWorkflowListingMixin {
public:
    BenchBoard() : OrderWorkflowListingMixin(nullptr) {}
};

// A loaded board on the "All" delivery tab and the "Accepted" status tab.
struct LoadedBoard {
    BenchBoard board;
    fw::ListModel<WorkflowViewOrder> model{[](const WorkflowViewOrder& r) { return QVariant(r.status); }};
    int resets = 0;

    LoadedBoard()
    {
        board.selectedOfflineTopTab = OfflineOrdersTabTopStatus{{QStringLiteral("All"), QStringLiteral("OPTION_ALL")}};
        board.selectedOfflineSecondLevelTab =
            OfflineOrdersTabSecondLevelStatus{{QStringLiteral("Accepted"), QStringLiteral("ACCEPTED")}};
        const QDateTime created = fw::Clock::instance().now().addSecs(-60);
        for (int64_t n = kOrders; n >= 1; --n)
            board.loadedOrders.push_back(std::make_shared<const Order>(benchOrder(n, stateOf(n), created)));
        board.workflowOrders.set(board.workflowFilterOrdersForActiveTabs(board.loadedOrders));
        board.workflowRebuildOrdersById(board.loadedOrders);
        board.workflowRebuildViewItems(board.workflowOrders.value(), true);
        model.follow(board.workflowFilteredViewItems, [](const WorkflowViewOrder& r) { return r.id; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
};

void BM_BoardOrderChangesInPlace(benchmark::State& state)
{
    LoadedBoard loaded;
    const QDateTime created = fw::Clock::instance().now().addSecs(-30);
    Order a = benchOrder(2501, QStringLiteral("ACCEPTED"), created);
    Order b = benchOrder(2501, QStringLiteral("POS_ACCEPTED"), created);
    bool flip = false;
    for (auto _ : state) {
        loaded.board.workflowApplyOrderChange((flip = !flip) ? b : a);
        benchmark::ClobberMemory();
    }
    if (loaded.resets != 0)
        state.SkipWithError("the listing model was reset");
}
BENCHMARK(BM_BoardOrderChangesInPlace)->Unit(benchmark::kMicrosecond);

void BM_BoardOrderLeavesAndReentersItsTab(benchmark::State& state)
{
    LoadedBoard loaded;
    const QDateTime created = fw::Clock::instance().now().addSecs(-30);
    Order out = benchOrder(2501, QStringLiteral("PREPARING"), created);
    Order back = benchOrder(2501, QStringLiteral("ACCEPTED"), created);
    bool flip = false;
    for (auto _ : state) {
        loaded.board.workflowApplyOrderChange((flip = !flip) ? out : back);
        benchmark::ClobberMemory();
    }
    if (loaded.resets != 0)
        state.SkipWithError("the listing model was reset");
}
BENCHMARK(BM_BoardOrderLeavesAndReentersItsTab)->Unit(benchmark::kMicrosecond);

// ---- the anchor: the same steps by hand ----

struct PlainRow {
    QString id;
    int64_t serial = 0;
    QString state;
};

class PlainModel final : public QAbstractListModel {
public:
    std::vector<PlainRow> rows;
    int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows[size_t(index.row())].state) : QVariant();
    }
    void replaceRow(int i, PlainRow row)
    {
        rows[size_t(i)] = std::move(row);
        Q_EMIT dataChanged(index(i), index(i));
    }
    void removeRow(int i)
    {
        beginRemoveRows({}, i, i);
        rows.erase(rows.begin() + i);
        endRemoveRows();
    }
    void insertRow(int i, PlainRow row)
    {
        beginInsertRows({}, i, i);
        rows.insert(rows.begin() + i, std::move(row));
        endInsertRows();
    }
};

struct PlainBoard {
    std::vector<Order> loaded;
    std::unordered_map<QString, size_t> index;
    std::vector<QString> listedIds;
    PlainModel model;

    PlainBoard()
    {
        const QDateTime created = fw::Clock::instance().now().addSecs(-60);
        for (int64_t n = kOrders; n >= 1; --n) {
            loaded.push_back(benchOrder(n, stateOf(n), created));
            index[loaded.back().id] = loaded.size() - 1;
            if (n % 2) {
                listedIds.push_back(loaded.back().id);
                model.rows.push_back({loaded.back().id, n, loaded.back().currentState});
            }
        }
    }

    void apply(const Order& changed)
    {
        loaded[index.at(changed.id)] = changed;
        const bool listed = changed.currentState != QLatin1String("PREPARING");
        const auto at = std::find(listedIds.begin(), listedIds.end(), changed.id);
        const int row = int(at - listedIds.begin());
        if (at != listedIds.end() && listed) {
            model.replaceRow(row, {changed.id, changed.serialNo, changed.currentState});
        } else if (at != listedIds.end()) {
            listedIds.erase(at);
            model.removeRow(row);
        } else if (listed) {
            const auto slot = std::partition_point(model.rows.begin(), model.rows.end(),
                                                   [&](const PlainRow& r) { return r.serial > changed.serialNo; });
            const int i = int(slot - model.rows.begin());
            listedIds.insert(listedIds.begin() + i, changed.id);
            model.insertRow(i, {changed.id, changed.serialNo, changed.currentState});
        }
    }
};

void BM_AnchorPlainOrderChangesInPlace(benchmark::State& state)
{
    PlainBoard plain;
    const QDateTime created = fw::Clock::instance().now().addSecs(-30);
    Order a = benchOrder(2501, QStringLiteral("ACCEPTED"), created);
    Order b = benchOrder(2501, QStringLiteral("POS_ACCEPTED"), created);
    bool flip = false;
    for (auto _ : state) {
        plain.apply((flip = !flip) ? b : a);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnchorPlainOrderChangesInPlace)->Unit(benchmark::kMicrosecond);

void BM_AnchorPlainOrderLeavesAndReentersItsTab(benchmark::State& state)
{
    PlainBoard plain;
    const QDateTime created = fw::Clock::instance().now().addSecs(-30);
    Order out = benchOrder(2501, QStringLiteral("PREPARING"), created);
    Order back = benchOrder(2501, QStringLiteral("ACCEPTED"), created);
    bool flip = false;
    for (auto _ : state) {
        plain.apply((flip = !flip) ? out : back);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnchorPlainOrderLeavesAndReentersItsTab)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
