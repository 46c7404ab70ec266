// The listing page's desktop table: its columns said once, rows read from the screen's
// functions and painted by the table's delegate, the actions column, the skeleton and the pager.
#include "app/custom_widgets/layout/listing_page.h"

#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/pagination_bar.h"

#include <QtWidgets/QBoxLayout>

#include <memory>
#include <tuple>

namespace kit {

using theme::TextRole;
namespace space = theme::space;
namespace radius = theme::radius;

namespace {

// The rows of a table from the screen's functions, each row ending with its actions when the
// table has an actions column.
class RowsSource final : public grid::DataGridSource {
public:
    RowsSource(std::function<int()> count, std::function<grid::DataGridRow(int)> at,
               std::function<std::vector<ListingRowAction>(int)> actions,
               std::function<std::optional<grid::GridCell>(int)> actionsCell, bool asMenu, bool worded)
        : m_count(std::move(count)),
          m_at(std::move(at)),
          m_actions(std::move(actions)),
          m_actionsCell(std::move(actionsCell)),
          m_asMenu(asMenu),
          m_worded(worded)
    {}
    int rowCount() const override { return m_count ? m_count() : 0; }
    bool submitCell(int index, const QString& columnName, const QString& text) override
    {
        return onCellEdit && onCellEdit(index, columnName, text);
    }
    grid::DataGridRow rowAt(int index) const override
    {
        grid::DataGridRow row = m_at ? m_at(index) : grid::DataGridRow{};
        if (m_actionsCell) {
            std::optional<grid::GridCell> cell = m_actionsCell(index);
            row.cells.push_back(cell ? std::move(*cell)
                                     : grid::TableDesignUtil::normalDataGridCell(grid::TableDesignUtil::kActionColumn, QString()));
        } else if (m_actions) {
            grid::ActionsCell cell;
            cell.asMenu = m_asMenu;
            cell.worded = m_worded && !m_asMenu;
            for (const ListingRowAction& a : m_actions(index))
                // `destructive` only colours it: the table's confirmer passes it on (see listingTable).
                cell.actions.push_back({.id = a.id, .icon = a.icon, .label = a.label, .destructive = a.danger, .tone = a.tone});
            // A row with nothing to do gets a blank cell: no menu button that opens nothing.
            if (cell.actions.empty())
                row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(grid::TableDesignUtil::kActionColumn, QString()));
            else
                row.cells.push_back({grid::TableDesignUtil::kActionColumn, std::move(cell)});
        }
        return row;
    }

    std::function<bool(int, const QString&, const QString&)> onCellEdit;

private:
    std::function<int()> m_count;
    std::function<grid::DataGridRow(int)> m_at;
    std::function<std::vector<ListingRowAction>(int)> m_actions;
    std::function<std::optional<grid::GridCell>(int)> m_actionsCell;
    bool m_asMenu;
    bool m_worded;
};

// Holds what the table reads: the area and its pager go before the source they read.
class TableHolder final : public QWidget {
public:
    TableHolder(ListingTable& t, QWidget* parent)
        : QWidget(parent),
          source(std::move(t.rowCount), std::move(t.rowAt), std::move(t.rowActions), std::move(t.actionsCell), t.actionsAsMenu,
                 t.actionsWorded)
    {
        source.onCellEdit = std::move(t.onCellEdit);
    }
    ~TableHolder() override { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

    RowsSource source;
    fw::Rx<bool> idle{false};
};

} // namespace

QWidget* listingTable(ListingTable t, QWidget* parent)
{
    const bool actions = bool(t.rowActions) || bool(t.actionsCell);
    auto* holder = new TableHolder(t, parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    grid::DataTableAreaOptions options;
    // Every column with its width, and which of them stand now (those whose `shownWhen` says so).
    struct Columns {
        std::vector<grid::GridColumn> columns;
        grid::ColumnWidthMap widths;
        std::vector<std::function<bool()>> shownWhen;
        std::function<int()> actionsWidthNow;
        // Whether each column stands, and the actions column's width (0: as given), as of now.
        std::pair<std::vector<bool>, int> now() const
        {
            std::vector<bool> out;
            for (const auto& shown : shownWhen)
                out.push_back(!shown || shown());
            return {out, actionsWidthNow ? actionsWidthNow() : 0};
        }
        std::pair<std::vector<grid::GridColumn>, grid::ColumnWidthMap> of(const std::pair<std::vector<bool>, int>& state) const
        {
            std::pair<std::vector<grid::GridColumn>, grid::ColumnWidthMap> out;
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (state.first[i]) {
                    out.first.push_back(columns[i]);
                    grid::ColumnWidth width = widths[i];
                    if (state.second > 0 && width.name == grid::TableDesignUtil::kActionColumn)
                        width.width = qreal(state.second);
                    out.second.push_back(width);
                }
            return out;
        }
    };
    auto all = std::make_shared<Columns>();
    for (const ListingColumn& column : t.columns) {
        all->widths.push_back({column.key, qreal(column.width)});
        grid::GridColumn gridColumn = grid::normalGridColumn(column.key, column.title, !t.centredHeadings);
        gridColumn.whole = column.whole;
        gridColumn.fold = column.fold;
        gridColumn.least = column.minWidth;
        all->columns.push_back(std::move(gridColumn));
        all->shownWhen.push_back(column.shownWhen);
    }
    if (actions) {
        all->widths.push_back({grid::TableDesignUtil::kActionColumn, qreal(t.actionsWidth)});
        grid::GridColumn gridColumn = grid::normalGridColumn(grid::TableDesignUtil::kActionColumn, t.actionsTitle);
        gridColumn.whole = true;
        all->columns.push_back(std::move(gridColumn));
        all->shownWhen.push_back({});
    }
    all->actionsWidthNow = std::move(t.actionsWidthNow);
    auto standing = std::make_shared<std::pair<std::vector<bool>, int>>(all->now());
    std::tie(options.columns, options.widths) = all->of(*standing);
    options.fitToContent = t.fitWidth;
    options.headerHeight = t.headerHeight;
    options.rowHeight = t.rowHeight;
    options.primaryHeader = t.primaryHeadings;
    options.alternateRows = t.alternateRows;
    options.outerPadding = grid::listingTableOuterPadding();
    if (t.onCellTap) {
        RowsSource* source = &holder->source;
        options.onCellTap = [source, tap = t.onCellTap](const grid::DataGridCellTapDetails& details) {
            if (details.column.columnName == grid::TableDesignUtil::kActionColumn)
                return;
            const int row = details.rowColumnIndex.rowIndex - 1; // the header is row 0
            if (row >= 0 && row < source->rowCount())
                tap(row, details.column.columnName);
        };
    } else if (t.onRowTap) {
        RowsSource* source = &holder->source;
        options.onCellTap = [source, actions, tap = t.onRowTap](const grid::DataGridCellTapDetails& details) {
            if (actions && details.column.columnName == grid::TableDesignUtil::kActionColumn)
                return;                                          // the row's actions answer for themselves
            const int row = details.rowColumnIndex.rowIndex - 1; // the header is row 0
            if (row >= 0 && row < source->rowCount())
                tap(row);
        };
    }
    if (t.onRowLongPress) {
        RowsSource* source = &holder->source;
        options.onCellLongPress = [source, press = t.onRowLongPress](const grid::DataGridCellLongPressDetails& details) {
            if (details.column.columnName == grid::TableDesignUtil::kActionColumn)
                return;
            const int row = details.rowColumnIndex.rowIndex - 1; // the header is row 0
            if (row >= 0 && row < source->rowCount())
                press(row);
        };
    }
    auto* area = new grid::DataTableArea(&holder->source, t.loading ? *t.loading : holder->idle, std::move(options), holder);
    area->setObjectName(t.objectName);
    layout->addWidget(area, 1);
    if (actions)
        // The kit reports the action and asks nothing: the handler that removes asks first, so the
        // delegate's own question (which it needs before it reports a red action) answers yes.
        area->cellDelegate()->setConfirmer([](const QString&, const QString&, std::function<void()> proceed) { proceed(); });
    // The row actions, and the taps of the rows' own cells that name an action (a read-only
    // cell that opens a pop-up).
    if (t.onRowAction) {
        RowsSource* source = &holder->source;
        QObject::connect(area->cellDelegate(), &grid::GridCellDelegate::actionTriggered, holder,
                         [source, on = t.onRowAction](const QModelIndex& index, const QString& id) {
                             if (on && index.row() >= 0 && index.row() < source->rowCount())
                                 on(index.row(), id);
                         });
    }
    grid::QdPaginationBar* pager = nullptr;
    if (t.pages && t.pages->page && t.pages->rowsPerPage) {
        grid::QdPaginationBar::Options options;
        options.onPage = t.pages->onPage;
        pager = new grid::QdPaginationBar(*t.pages->page, *t.pages->rowsPerPage, t.pages->totalPages, t.pages->onRowsPerPage,
                                          std::move(options), holder);
        pager->setObjectName(t.objectName + QStringLiteral("Pager"));
        layout->addWidget(pager);
    }
    // Watches for the table: the rows and the pager are told at once, so what a test or a user
    // reads right after a change is the new page.
    auto* rows = new fw::Region({}, holder);
    rows->hide();
    RowsSource* source = &holder->source;
    rows->setOnChange([source, pager, area, all, standing] {
        if (auto now = all->now(); now != *standing) {
            *standing = std::move(now);
            auto [columns, widths] = all->of(*standing);
            area->setColumns(std::move(columns), std::move(widths));
        }
        source->notifyChanged();
        if (pager)
            pager->rebuild();
    });
    if (t.watch)
        t.watch(*rows);
    layout->addWidget(rows);
    return holder;
}

} // namespace kit
