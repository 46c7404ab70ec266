// A day of point-of-sale orders as the order board reads them: the listing's replies of the day's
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
#include "made_once.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace benchfixture {

// The listing's reply of `count` orders, the newest numbered `newest`, newest first.
inline std::string boardReplyText(int newest, int count)
{
    const QDateTime now = fw::Clock::instance().now();
    const char* states[] = {"ACCEPTED", "PREPARING", "PACKAGING", "HOME_DELIVERY"};
    const char* kinds[] = {"TAKE_AWAY", "IN_STORE", "HOME_DELIVERY"};
    std::string s = R"({"success":true,"data":[)";
    for (int n = newest; n > newest - count; --n) {
        if (n != newest)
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

// The day of `orders` orders as the listing serves it, in replies of `perPage` orders (the newest
// first): one reply when `perPage` is `orders`, the board's own pages at its page limit.
inline std::vector<std::string> boardRepliesOf(std::pair<int, int> ordersAndPerPage)
{
    const auto [orders, perPage] = ordersAndPerPage;
    std::vector<std::string> pages;
    for (int newest = orders; newest > 0; newest -= perPage)
        pages.push_back(boardReplyText(newest, std::min(perPage, newest)));
    return pages;
}

inline const std::vector<std::string>& boardReplies(int orders, int perPage)
{
    return madeOnce<boardRepliesOf>(std::make_pair(orders, perPage));
}

// The rows read the default business from the box, as the board's do: a private box for the run.
inline void openBenchBox()
{
    static QTemporaryDir folder;
    static InMemorySecureStore secure;
    if (!HiveService::isInitialized())
        QCoro::waitFor(HiveService::init({&secure, folder.path(), nullptr}));
}

inline QList<PosOrder> decodeBoardReply(const std::string& reply)
{
    const boost::json::value parsed = boost::json::parse(reply);
    return PosPayload::decodeOrderList(parsed.as_object().at("data"));
}

// Every reply of the day decoded, their rows one after the other.
inline QList<PosOrder> decodeBoardReplies(int orders, int perPage)
{
    QList<PosOrder> rows;
    for (const std::string& reply : boardReplies(orders, perPage))
        rows.append(decodeBoardReply(reply));
    return rows;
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

// The board's orders of the day, each reply's rows turned into orders as the reply is read.
inline std::vector<SharedOrder> boardOrders(const Business& business, const User& user, int orders, int perPage)
{
    std::vector<SharedOrder> collected;
    for (const std::string& reply : boardReplies(orders, perPage)) {
        std::vector<SharedOrder> page = OrderWorkflowListingMixin::workflowOrdersFromPosRows(decodeBoardReply(reply), business, user);
        collected.insert(collected.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    return collected;
}

// From the replies to the first page's table rows (and the board freed again); false when not
// every order was listed or the table shows none.
inline bool openBoard(const Business& business, const User& user, int orders, int perPage)
{
    LoadingBoard board;
    BoardTable table(board);
    board.take(boardOrders(business, user, orders, perPage));
    return board.workflowFilteredViewItems.size() == size_t(orders) && table.model.rowCount() > 0;
}

} // namespace benchfixture
