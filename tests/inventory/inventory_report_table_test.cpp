// The stock report's paged table as a person pages it: a page at a time over the rows it is given,
// the body as high as the page's rows between one row and its limit (eight placeholder rows while
// loading), new rows and a new page size back on the first page, and without rows only the
// "No Record Found" panel with the table's sentence.
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/modules/inventory/web/views/inventory_report_tables.h"
#include "app/theme/custom_font_style.h"
#include "framework/rx.h"
#include "support/screen_fixture.h"
#include "support/table_rows.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

namespace inventory_report_table_test {

std::vector<grid::DataGridRow> rowsOf(int count)
{
    std::vector<grid::DataGridRow> rows;
    for (int i = 0; i < count; ++i) {
        grid::DataGridRow row;
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("product"), QString::number(i + 1)));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Header, divider and rows at the table's design heights, scaled.
int body(int rows)
{
    return qRound(customSizeScaler(44)) + 1 + rows * qRound(customSizeScaler(42));
}

class InventoryReportTableTest : public testsupport::ScreenTest {
protected:
    InventoryReportTable* open(int maxBodyHeight = 480)
    {
        QWidget* page = showPage([&] {
            auto* holder = new QWidget;
            auto* layout = new QVBoxLayout(holder);
            table = new InventoryReportTable(
                QStringLiteral("reportTable"), {{QStringLiteral("product"), QStringLiteral("Product"), 320}},
                QStringLiteral("No inventory history in the selected period."), maxBodyHeight, loading, holder);
            layout->addWidget(table);
            layout->addStretch();
            return holder;
        });
        EXPECT_NE(page, nullptr);
        settle();
        return table;
    }
    // The height the table's body takes, its empty panel included.
    int shownHeight() { return table->findChild<QStackedWidget*>()->height(); }
    bool pagerShown() { return table->findChild<QWidget*>(QStringLiteral("paginationBar"))->isVisible(); }
    int shownRows()
    {
        grid::DataTableView* shown = testsupport::shownTable(QStringLiteral("reportTableGrid"));
        return shown ? shown->model()->rowCount() : -1;
    }
    QString firstCell() { return testsupport::tableCellAt(testsupport::shownTable(QStringLiteral("reportTableGrid")), 0, 0); }

    fw::Rx<bool> loading{false};
    InventoryReportTable* table = nullptr;
};

TEST_F(InventoryReportTableTest, WithoutRowsOnlyTheNoRecordPanelShowsAndWhileLoadingEightRowsAreHeld)
{
    open();
    auto* empty = find<QWidget>(QStringLiteral("reportTableEmpty"));
    ASSERT_TRUE(empty->isVisible());
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("No Record Found"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("No inventory history in the selected period.")));
    EXPECT_FALSE(pagerShown());
    EXPECT_EQ(shownHeight(), qRound(customSizeScaler(160)));

    loading.set(true);
    settle();
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(pagerShown());
    EXPECT_EQ(shownHeight(), body(8));
}

TEST_F(InventoryReportTableTest, PagesOverItsRowsAndSizesTheBodyToThem)
{
    open();
    table->setRows(rowsOf(25));
    settle();
    EXPECT_EQ(shownRows(), 10);
    EXPECT_EQ(shownHeight(), body(10));
    click(QStringLiteral("paginationPage_3"));
    EXPECT_EQ(shownRows(), 5);
    EXPECT_EQ(firstCell(), QStringLiteral("21"));
    EXPECT_EQ(shownHeight(), body(5));

    // A new report on page 3: back to the first page with its rows.
    table->setRows(rowsOf(4));
    settle();
    EXPECT_EQ(shownRows(), 4);
    EXPECT_EQ(shownHeight(), body(4));

    // A new page size on page 2: the first page again.
    table->setRows(rowsOf(25));
    settle();
    click(QStringLiteral("paginationPage_2"));
    ASSERT_EQ(shownRows(), 10);
    click(QStringLiteral("paginationRowsPerPage"));
    auto* sizes = find<QMenu>(QStringLiteral("paginationRowsMenu"));
    ASSERT_NE(sizes, nullptr);
    sizes->findChild<QAction*>(QStringLiteral("paginationRows_20"))->trigger();
    settle();
    EXPECT_EQ(shownRows(), 20); // the second page of 20 would hold 5
    EXPECT_EQ(firstCell(), QStringLiteral("1"));

    // A single row keeps one row's height; a full page stops at the limit.
    table->setRows(rowsOf(1));
    settle();
    EXPECT_EQ(shownHeight(), body(1));
    table->setRows(rowsOf(40));
    settle();
    EXPECT_EQ(shownHeight(), qRound(customSizeScaler(480)));
}

} // namespace inventory_report_table_test
