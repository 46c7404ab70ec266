// The staff's order board on the large window, by clicks: opened from the side menu, switched to
// a channel ("Online Orders"), and the numbers and statuses of the rows it draws.
#pragma once

#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "e2e/program_journey.h"

#include <map>

namespace journey {

class OnlineBoardJourney : public ProgramJourney {
protected:
    OnlineBoardJourney() = default;
    explicit OnlineBoardJourney(testsupport::LocalBackend::Options options) : ProgramJourney(std::move(options)) {}

    OrderWorkflowWebView* boardView() { return shown<OrderWorkflowWebView>(QStringLiteral("orderWorkflowWebView")); }

    // The numbers and statuses of the rows the board's table draws.
    std::map<int64_t, QString> rowsOnScreen()
    {
        std::map<int64_t, QString> rows;
        auto* view = boardView();
        if (!view)
            return rows;
        grid::DataTableView* table = view->tableArea()->table();
        if (!table || !table->isVisible())
            return rows;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            if (const WorkflowViewOrder* row = view->tableSource()->rowForTap(r + 1))
                rows[row->orderNo] = row->status;
        return rows;
    }
    // The channel switch's pill of `channel`, clicked on the window.
    void chooseChannel(const QString& barName, const QString& channel)
    {
        const auto& channels = OrderWorkflowListingMixin::workflowChannels();
        int index = -1;
        for (size_t i = 0; i < channels.size(); ++i)
            if (channels[i].first == channel)
                index = int(i);
        ASSERT_GE(index, 0);
        QWidget* bar = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (bar = shown(barName)) != nullptr; })) << "no " << barName.toStdString();
        QWidget* pill = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            bar = shown(barName);
            pill = bar ? bar->findChild<QWidget*>(QStringLiteral("scrollTab%1").arg(index)) : nullptr;
            return pill && pill->isVisible();
        }));
        clickThroughWindow(pill);
    }
    void openTheDesktopBoard()
    {
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"), [&] {
            auto board = navigator().registry().find<OrderWorkflowWebController>();
            return route() == Routes::ORDER_WORKFLOW_WEB && board && !board->isLoading.value() && boardView();
        });
    }
};

} // namespace journey
