// The desktop board's table in a 1280x800 window beside the side menu, the status list and the
// order's detail pane: the number, time, amount and status columns are read whole (the time on
// its two lines) and end inside the table's viewport (the status was cut off at the right), the
// texts give way or fold into the row's tooltip, and nothing scrolls sideways.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QHeaderView>

namespace board_columns_journey {

using BoardColumnsJourney = journey::ProgramJourney;

TEST_F(BoardColumnsJourney, TheStatusAndTheFiguresStayWholeInsideTheTableBesideTheSideMenu)
{
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());
    e2e::TillSale takeAway;
    takeAway.deliveryType = "TAKE_AWAY";
    ASSERT_GT(till.sell(takeAway), 0);
    e2e::TillSale dineIn;
    dineIn.deliveryType = "IN_STORE";
    dineIn.workflowState = "PREPARING";
    ASSERT_GT(till.sell(dineIn), 0);

    m_window->resize(1280, 800);
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                     [&] { return route() == Routes::ORDER_WORKFLOW_WEB; });
    auto board = navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(settleUntil([&] { return !board->isLoading.value() && board->loadedOrders.size() == 2; }))
        << board->loadedOrders.size();
    auto* view = shown<OrderWorkflowWebView>(QStringLiteral("orderWorkflowWebView"));
    ASSERT_NE(view, nullptr);
    grid::DataTableView* table = view->tableArea()->table();
    ASSERT_TRUE(settleUntil([&] { return table->isVisible() && table->model()->rowCount() == 2; }));
    settle(std::chrono::milliseconds(50));
    EXPECT_EQ(m_window->size(), QSize(1280, 800));
    ASSERT_NE(shown(QStringLiteral("orderWorkflowDetailPane")), nullptr) << "the detail pane stands beside the list";

    const auto* cells = dynamic_cast<const grid::GridCellDelegate*>(table->itemDelegate());
    ASSERT_NE(cells, nullptr);
    QHeaderView* header = table->horizontalHeader();
    const int room = table->viewport()->width();
    // The viewport itself lies inside the window, right of the side menu.
    EXPECT_LE(table->viewport()->mapTo(m_window.get(), QPoint(room, 0)).x(), m_window->width());
    EXPECT_FALSE(table->contentPlan().overflow) << "the columns fit without a sideways scroll";
    const QStringList kept = {QStringLiteral("orderNo"), QStringLiteral("dateTime"), QStringLiteral("amount"),
                              QStringLiteral("status")};
    int seen = 0;
    for (int c = 0; c < int(table->gridColumns().size()); ++c) {
        const grid::GridColumn& column = table->gridColumns()[size_t(c)];
        if (!kept.contains(column.columnName))
            continue;
        ++seen;
        SCOPED_TRACE(column.columnName.toStdString());
        ASSERT_FALSE(header->isSectionHidden(c));
        const int left = header->sectionViewportPosition(c);
        const int width = header->sectionSize(c);
        EXPECT_GE(left, 0);
        EXPECT_LE(left + width, room) << "ends inside the viewport " << room << " wide";
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const std::optional<grid::GridCell> cell = grid::gridCellAt(table->model()->index(r, c));
            ASSERT_TRUE(cell.has_value());
            EXPECT_FALSE(cells->cutsText(*cell, width)) << "row " << r << " is drawn cut in " << width;
        }
    }
    EXPECT_EQ(seen, 4);
    // What folded away is still read, in the row's tooltip.
    for (int c = 0; c < int(table->gridColumns().size()); ++c)
        if (header->isSectionHidden(c)) {
            const QString label = table->gridColumns()[size_t(c)].label;
            EXPECT_TRUE(table->tooltipFor(table->model()->index(0, 0)).contains(label + QStringLiteral(": ")))
                << label.toStdString();
        }
    screenshot(QStringLiteral("board_columns_1280"));
}

} // namespace board_columns_journey
