// The low-stock detail sheet: a centred pop-up that lists, page by page, every product of the
// default business that is below its low-stock threshold or out of stock, with its stock, its
// threshold and its status pill, and leads to the inventory listing filtered to stock alerts.
//
// Page loads are ticketed: each load cancels the one in flight, and a reply to an older load, or
// one that arrives after the sheet closed, changes nothing. A failed first load shows the error's
// own words; it is never shown as "all products are above their thresholds".
#pragma once

#include "app/custom_widgets/tables/data_grid.h"
#include "app/models/inventory.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/request_guard.h"
#include "framework/route_context.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QLabel;
class QStackedLayout;
namespace grid {
class DataTableArea;
class QdPaginationBar;
} // namespace grid

// One grid row per product, cells keyed "productName", "stock", "threshold", "status".
class LowStockAlertDataGridSource : public grid::DataGridSource {
public:
    explicit LowStockAlertDataGridSource(std::vector<InventoryInfoData> rows = {});

    void setRows(std::vector<InventoryInfoData> rows);
    int rowCount() const override { return int(m_rows.size()); }
    grid::DataGridRow rowAt(int index) const override;

private:
    std::vector<InventoryInfoData> m_rows;
};

class LowStockAlertDetailBody : public QWidget {
public:
    // The sheet's columns, in order, with their design widths.
    static grid::ColumnWidthMap columnWidths();
    static std::vector<grid::GridColumn> columns();
    // Skeleton rows for a table area of `height` logical pixels.
    static int skeletonRowsFor(qreal height);
    // The table area's height in a window `windowHeight` tall.
    static qreal tableHeightFor(qreal windowHeight);

    explicit LowStockAlertDetailBody(fw::DialogHandle dialog = {}, QWidget* parent = nullptr);
    ~LowStockAlertDetailBody() override;

    fw::Rx<int> page{0}; // 0-based
    fw::Rx<int> rowsPerPage{10};
    fw::Rx<std::vector<InventoryInfoData>> rows;
    fw::Rx<std::optional<remote::ApiPagination>> pagination;
    fw::Rx<bool> loading{true};
    fw::Rx<QString> loadError; // empty: the last load did not fail

    QCoro::Task<void> load(bool reset);
    void setRowsPerPage(int value);
    int totalPages() const;
    QString subtitle() const;
    // Closes the sheet and opens the inventory listing on its stock-alerts tab.
    void openInventory();

    grid::DataTableArea* table() const { return m_table; }
    grid::QdPaginationBar* pager() const { return m_pager; }

private:
    void showState();

    fw::DialogHandle m_dialog;
    fw::RequestGuard m_requests;
    bool m_quietPage = false;
    LowStockAlertDataGridSource m_source;
    QLabel* m_subtitle = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
    grid::DataTableArea* m_table = nullptr;
    grid::QdPaginationBar* m_pager = nullptr;
    fw::SubscriptionBag m_bindings;
};

namespace LowStockAlertDetailSheet {
// Opens the sheet; completes when it closes.
QCoro::Task<void> show();
} // namespace LowStockAlertDetailSheet
