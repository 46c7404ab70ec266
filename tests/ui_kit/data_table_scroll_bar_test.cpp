// The kit's data table: its sideways bar lies over the rows, so the rows reach the table's
// bottom edge whether the bar is shown (columns wider than the table, or the bar asked for) or
// not needed; the upright bar lies over the rows' right end too, and the last column's buttons
// stay clear of it and pressable.
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "support/screen_fixture.h"

#include "app/custom_widgets/tables/grid_cell_delegate.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

namespace data_table_scroll_bar_test {

class ManyRows final : public grid::DataGridSource {
public:
    int rowCount() const override { return 30; }
    grid::DataGridRow rowAt(int index) const override
    {
        grid::DataGridRow row;
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QStringLiteral("name"), QString::number(index), {}));
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QStringLiteral("qty"), QStringLiteral("1"), {}));
        return row;
    }
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        grid::DataGridRowAdapter adapter;
        adapter.cells = row.cells;
        return adapter;
    }
};

// Rows whose last column holds the edit and delete buttons.
class RowsWithActions final : public grid::DataGridSource {
public:
    explicit RowsWithActions(int rows) : m_rows(rows) {}
    int rowCount() const override { return m_rows; }
    grid::DataGridRow rowAt(int index) const override
    {
        grid::DataGridRow row;
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QStringLiteral("name"), QString::number(index), {}));
        row.cells.push_back(grid::TableDesignUtil::updateViewActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("view")));
        return row;
    }
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        grid::DataGridRowAdapter adapter;
        adapter.cells = row.cells;
        return adapter;
    }

private:
    int m_rows;
};

class DataTableScrollBar : public testsupport::ScreenTest {};

TEST_F(DataTableScrollBar, TheUprightBarLiesOverTheRowsAndTheLastColumnsButtonsStayClearOfIt)
{
    struct Case {
        const char* name;
        int rows;
        bool barShown;
    };
    for (const Case& c : {Case{"rows that scroll", 30, true}, Case{"rows that fit", 3, false}}) {
        SCOPED_TRACE(c.name);
        fw::Rx<bool> loading{false};
        RowsWithActions source(c.rows);
        grid::DataTableArea* area = nullptr;
        showPage([&] {
            grid::DataTableAreaOptions options;
            options.widths.push_back({QStringLiteral("name"), 280});
            options.widths.push_back({grid::TableDesignUtil::kActionColumn, 120});
            options.columns.push_back({QStringLiteral("name"), QStringLiteral("Name")});
            options.columns.push_back({grid::TableDesignUtil::kActionColumn, QStringLiteral("Action")});
            options.headerHeight = 48;
            options.rowHeight = 44;
            area = new grid::DataTableArea(&source, loading, options);
            area->setFixedSize(400, 300);
            return area;
        });
        settle();
        grid::DataTableView* table = area->table();
        ASSERT_TRUE(table);
        QScrollBar* bar = table->verticalScrollBar();
        EXPECT_EQ(bar->maximum() > 0, c.barShown);
        // The rows run to the table's right edge, bar or none: nothing is kept back beside them.
        const QRect rows = table->viewport()->geometry();
        EXPECT_EQ(rows.right(), table->contentsRect().right());

        grid::GridCellDelegate* cells = area->cellDelegate();
        const QModelIndex actions = table->model()->index(1, 1);
        const QRect cell = table->visualRect(actions);
        const std::optional<grid::GridCell> content = grid::gridCellAt(actions);
        ASSERT_TRUE(content);
        const auto* buttons = std::get_if<grid::ActionsCell>(&content->content);
        ASSERT_NE(buttons, nullptr);
        const std::vector<QRect> placed = cells->actionRects(cells->contentRect(cell, actions), *buttons);
        ASSERT_EQ(placed.size(), 2u);
        if (c.barShown) {
            ASSERT_TRUE(bar->isVisible());
            // The bar in the rows' own coordinates (both placed on the table).
            const QRect onRows =
                QRect(bar->mapTo(table, QPoint(0, 0)), bar->size()).translated(-table->viewport()->geometry().topLeft());
            EXPECT_EQ(onRows.right(), table->viewport()->rect().right()) << "the bar lies over the rows' right end";
            EXPECT_GT(cell.right(), onRows.left()) << "the last column runs under the bar";
            for (const QRect& button : placed)
                EXPECT_FALSE(button.intersects(onRows))
                    << "button at " << button.x() << "+" << button.width() << ", bar from " << onRows.x();
        } else {
            EXPECT_EQ(cells->contentRect(cell, actions), cell) << "no bar: the cell keeps all its width";
        }
        // The last button takes its press.
        QSignalSpy triggered(cells, &grid::GridCellDelegate::actionTriggered);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, placed.back().center());
        ASSERT_EQ(triggered.count(), 1);
        EXPECT_EQ(triggered.at(0).at(1).toString(), QStringLiteral("view"));
    }
}

TEST_F(DataTableScrollBar, TheSidewaysBarLiesOverTheRowsSoTheyReachTheTablesBottomEdge)
{
    struct Case {
        const char* name;
        qreal columnWidth; // two columns in a table 400 wide
        bool barAskedFor;
        bool barShown;
    };
    for (const Case& c :
         {Case{"columns wider than the table", 450, false, true}, Case{"columns that fit, bar asked for", 150, true, true},
          Case{"columns that fit", 150, false, false}}) {
        SCOPED_TRACE(c.name);
        fw::Rx<bool> loading{false};
        ManyRows source;
        grid::DataTableArea* area = nullptr;
        showPage([&] {
            grid::DataTableAreaOptions options;
            options.widths.push_back({QStringLiteral("name"), c.columnWidth});
            options.widths.push_back({QStringLiteral("qty"), c.columnWidth});
            options.columns.push_back({QStringLiteral("name"), QStringLiteral("Name")});
            options.columns.push_back({QStringLiteral("qty"), QStringLiteral("Qty")});
            options.headerHeight = 48;
            options.rowHeight = 44;
            options.showHorizontalScrollbar = c.barAskedFor;
            area = new grid::DataTableArea(&source, loading, options);
            area->setFixedSize(400, 300);
            return area;
        });
        settle();
        grid::DataTableView* table = area->table();
        ASSERT_TRUE(table);
        QScrollBar* bar = table->horizontalScrollBar();
        EXPECT_EQ(bar->isVisible(), c.barShown);
        EXPECT_EQ(bar->maximum() > 0, c.columnWidth * 2 > 400);

        // The rows' area runs to the table's own bottom edge, and the last row in view is drawn
        // there: nothing is kept back for the bar.
        const QRect rows = table->viewport()->geometry();
        EXPECT_EQ(rows.bottom(), table->contentsRect().bottom());
        EXPECT_GE(table->rowAt(table->viewport()->height() - 1), 0);
        if (c.barShown) {
            // The bar sits inside the rows' area, at its bottom.
            const QRect onTable(bar->mapTo(table, QPoint(0, 0)), bar->size());
            EXPECT_TRUE(rows.contains(onTable))
                << "bar " << onTable.y() << "+" << onTable.height() << " rows end " << rows.bottom();
            EXPECT_EQ(onTable.bottom(), rows.bottom());
        }
    }
}

} // namespace data_table_scroll_bar_test
