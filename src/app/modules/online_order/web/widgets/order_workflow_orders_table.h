// The desktop board's orders table: the current page's rows in seven columns, the order number
// and time in the unread style while the order has an unread notification, and a tap (or long
// press) that opens the row's order beside the list.
#pragma once

#include "app/custom_widgets/tables/data_grid.h"
#include "app/modules/online_order/shared/controllers/workflow_view_order.h"

#include <functional>
#include <vector>

class OrderWorkflowWebController;

class OrderWorkflowOrdersDataGridSource final : public grid::DataGridSource {
public:
    using Highlight = std::function<bool(const WorkflowViewOrder&)>;
    explicit OrderWorkflowOrdersDataGridSource(Highlight highlight, QObject* parent = nullptr);

    void updateFromViewOrders(const std::vector<WorkflowViewOrder>& rows);
    // The highlight of the rows shown may have changed (unread notifications came or went).
    void refreshHighlights();
    const std::vector<WorkflowViewOrder>& viewRows() const { return m_viewRows; }
    // The view row a tap reports (the header is row 0); none for the header or past the rows.
    const WorkflowViewOrder* rowForTap(int reportedRowIndex) const;

    int rowCount() const override;
    grid::DataGridRow rowAt(int index) const override;
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override;

    static std::vector<grid::GridColumn> columns();
    // Each column gets the larger of its scaled base width and its share of `available`.
    static grid::ColumnWidthMap columnWidths(qreal available, qreal scale);

private:
    void rebuildRows();

    Highlight m_highlight;
    std::vector<WorkflowViewOrder> m_viewRows;
    // The default business's type the order type labels read, and the stored business it was
    // read from.
    QString m_businessType;
    QString m_businessStored;
    bool m_businessTypeRead = false;
    std::vector<grid::DataGridRow> m_rows;
};
