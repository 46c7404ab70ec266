// The row of the order board's table that shows the sale numbered `number`; -1 while the board
// does not list it (or no board is shown).
#pragma once

#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/online_order/shared/controllers/workflow_view_order.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"

#include <cstdint>

namespace e2e {

inline int boardRowOf(OrderWorkflowWebView* view, int64_t number)
{
    if (!view)
        return -1;
    int row = -1;
    grid::DataTableView* table = view->tableArea()->table();
    for (int r = 0; r < table->model()->rowCount(); ++r)
        if (const WorkflowViewOrder* shownRow = view->tableSource()->rowForTap(r + 1); shownRow && shownRow->orderNo == number)
            row = r;
    return row;
}

// Where the board's row `row` is drawn, in the coordinates of `window` (a click there reaches
// what is drawn on top, as a person's does).
inline QPoint boardRowOnWindow(OrderWorkflowWebView* view, int row, QWidget* window)
{
    grid::DataTableView* table = view->tableArea()->table();
    return table->viewport()->mapTo(window, table->visualRect(table->model()->index(row, 0)).center());
}

} // namespace e2e
