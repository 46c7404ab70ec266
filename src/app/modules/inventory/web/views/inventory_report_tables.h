// The stock report's three paged tables: low and out-of-stock alerts, top products by stock-in
// and the stock history, the last two as tabs in all-products scope (one product's report shows
// its history alone, without the product column).
#pragma once

#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

#include <boost/json/fwd.hpp>

namespace grid {
struct DataGridRow;
class DataTableArea;
class QdPaginationBar;
} // namespace grid
class InventoryReportController;
namespace inventory_columns {
struct Table;
}
class ReportRowsSource;
class QPushButton;
class QStackedWidget;
class ScrollableTabBar;

// One paged table with its empty view, in a section of a fixed height (`sectionHeight`). The body
// is as high as the rows it shows (eight while loading), between one row's height and
// `maxBodyHeight` (design units, scaled); a gap and the pager follow it.
class InventoryReportTable : public QWidget {
public:
    struct Column {
        QString name;
        QString label;
        int width;
    };
    static constexpr int kHeaderHeight = 44;
    static constexpr int kRowHeight = 42;
    static constexpr int kLoadingRows = 8;
    static constexpr int kEmptyHeight = 160;

    InventoryReportTable(const QString& objectName, std::vector<Column> columns, QString emptyMessage, int maxBodyHeight,
                         const fw::Rx<bool>& loading, QWidget* parent = nullptr);
    // Header, divider and `rows` rows (eight while loading; else 1 to 999), scaled.
    static int bodyHeight(int rows, bool loading);
    // The section a table of body height `base` (design units) stands in: the scaled base, the
    // gap above the pager, the pager and the table's side inset.
    static int sectionHeight(int base);
    ~InventoryReportTable() override;

    // New rows start on the first page.
    void setRows(std::vector<grid::DataGridRow> rows);
    // The rows `build` gives, now and again in each new theme (a status pill takes its colours
    // from the theme it is built in), on the page shown.
    void setRowsFrom(std::function<std::vector<grid::DataGridRow>()> build);
    int rowCount() const;
    // The row at `index` of all rows (not of the page).
    const grid::DataGridRow& rowAt(int index) const;

protected:
    // The sideways bar of the rows coming or going sizes the body again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    std::unique_ptr<ReportRowsSource> m_source;
    grid::DataTableArea* m_table = nullptr;
    grid::QdPaginationBar* m_pager = nullptr;
    QWidget* m_empty = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_pagerGap = nullptr;
    std::function<std::vector<grid::DataGridRow>()> m_build;
    int m_maxBodyHeight = 0;
    fw::Rx<int> m_page{0};
    fw::Rx<int> m_rowsPerPage{10};
    fw::SubscriptionBag m_bindings;
};

namespace inventory_report {
// The rows of a table the report's files show too, one per element of the report's list, each
// cell drawn from its column's kind; an element that is no map shows as a row of "—" and 0.
std::vector<grid::DataGridRow> tableRows(const inventory_columns::Table& table, const boost::json::object& report);
// The table's columns as the screen heads them.
std::vector<InventoryReportTable::Column> screenColumns(const inventory_columns::Table& table);
} // namespace inventory_report

// The top products and history tabs (all products), or the history alone (one product).
class InventoryReportTabbedTables : public fw::ControllerView<InventoryReportController> {
public:
    explicit InventoryReportTabbedTables(std::shared_ptr<InventoryReportController> controller, QWidget* parent = nullptr);

private:
    void showTab(int index);

    ScrollableTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
};
