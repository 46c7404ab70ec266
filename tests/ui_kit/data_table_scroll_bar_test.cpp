// The kit's data table: its sideways bar lies over the rows, so the rows reach the table's
// bottom edge whether the bar is shown (columns wider than the table, or the bar asked for) or
// not needed.
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "support/screen_fixture.h"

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

class DataTableScrollBar : public testsupport::ScreenTest {};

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
