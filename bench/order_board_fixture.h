// A day of point-of-sale orders as the order board reads them: the listing's reply of `orders`
// orders (newest first, four workflow states, three kinds), decoded, turned into the board's
// orders and taken in by a board through its own load and apply steps, with the orders table
// following the shown page as the board's view keeps it.
#pragma once

#include <boost/json.hpp>

#include "app/core/compute/order_workflow_listing_compute.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/clock.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <map>
#include <string>

namespace benchfixture {

inline std::string boardReplyText(int orders)
{
    const QDateTime now = fw::Clock::instance().now();
    const char* states[] = {"ACCEPTED", "PREPARING", "PACKAGING", "HOME_DELIVERY"};
    const char* kinds[] = {"TAKE_AWAY", "IN_STORE", "HOME_DELIVERY"};
    std::string s = R"({"success":true,"data":[)";
    for (int n = orders; n >= 1; --n) {
        if (n != orders)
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

// Made once per size and kept for the run.
inline const std::string& boardReply(int orders)
{
    static std::map<int, std::string> made;
    auto at = made.find(orders);
    if (at == made.end())
        at = made.emplace(orders, boardReplyText(orders)).first;
    return at->second;
}

// The rows read the default business from the box, as the board's do: a private box for the run.
inline void openBenchBox()
{
    static QTemporaryDir folder;
    static InMemorySecureStore secure;
    if (!HiveService::isInitialized())
        QCoro::waitFor(HiveService::init({&secure, folder.path(), nullptr}));
}

inline QList<PosOrder> decodeBoardReply(int orders)
{
    const boost::json::value parsed = boost::json::parse(boardReply(orders));
    return PosPayload::decodeOrderList(parsed.as_object().at("data"));
}

class LoadingBoard final : public OrderWorkflowListingMixin {
public:
    LoadingBoard() : OrderWorkflowListingMixin(nullptr)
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
    explicit BoardTable(const LoadingBoard& board)
    {
        follow = board.workflowListingPagedViewItems.subscribe([this](const std::vector<WorkflowViewOrder>& shown) {
            source.updateFromViewOrders(shown);
            for (int r = 0; r < model.rowCount(); ++r)
                benchmark::DoNotOptimize(model.builtRow(r));
        });
    }
};

inline std::vector<SharedOrder> boardOrders(const Business& business, const User& user, int orders)
{
    return OrderWorkflowListingMixin::workflowOrdersFromPosRows(decodeBoardReply(orders), business, user);
}

// From the reply to the first page's table rows (and the board freed again); false when not
// every order was listed or the table shows none.
inline bool openBoard(const Business& business, const User& user, int orders)
{
    LoadingBoard board;
    BoardTable table(board);
    board.take(boardOrders(business, user, orders));
    return board.workflowFilteredViewItems.size() == size_t(orders) && table.model.rowCount() > 0;
}

} // namespace benchfixture
