// The look a listing table can be given, as it is painted: headings centred over their columns,
// a heading band in the primary colour with light titles, rows shaded by turns, and the heights
// asked for; a table given none of these keeps the kit's grey band, start-aligned titles and one
// row colour.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/theme/app_colors.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace listing_table_look_test {

class ListingTableLook : public testsupport::ScreenTest {
protected:
    grid::DataTableView* show(const std::function<void(kit::ListingTable&)>& look)
    {
        kit::ListingTable t;
        t.objectName = QStringLiteral("lookTable");
        t.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 300}, {QStringLiteral("phone"), QStringLiteral("Phone No"), 300}};
        t.rowCount = [] { return 4; };
        t.rowAt = [](int row) {
            grid::DataGridRow r;
            r.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QStringLiteral("name"), QStringLiteral("Row %1").arg(row),
                                                                        {.alignLeft = false}));
            r.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QStringLiteral("phone"), QStringLiteral("0300"),
                                                                        {.alignLeft = false}));
            return r;
        };
        look(t);
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(kit::listingTable(std::move(t), page));
            return page;
        });
        settle();
        auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("lookTable")));
        return area ? area->table() : nullptr;
    }

    // The colour painted near the start of row `row`, clear of its text.
    static QColor rowColour(grid::DataTableView* table, int row)
    {
        const QImage image = table->viewport()->grab().toImage();
        const QRect band = table->visualRect(table->model()->index(row, 0));
        return image.pixelColor(band.left() + 3, band.top() + 3);
    }
    static QColor headerColour(grid::DataTableView* table)
    {
        const QImage image = table->horizontalHeader()->viewport()->grab().toImage();
        return image.pixelColor(3, 3);
    }
};

TEST_F(ListingTableLook, AskedForItCentresTheHeadingsPaintsThePrimaryBandAndShadesRowsByTurns)
{
    struct Case {
        const char* name;
        bool centred;
        bool primary;
        bool alternate;
    } cases[] = {
        {"kit_default", false, false, false},
        {"centred_and_shaded", true, false, true},
        {"primary_band_centred_and_shaded", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid::DataTableView* table = show([&](kit::ListingTable& t) {
            t.centredHeadings = c.centred;
            t.primaryHeadings = c.primary;
            t.alternateRows = c.alternate;
            t.headerHeight = 50;
            t.rowHeight = 45;
        });
        ASSERT_NE(table, nullptr);
        for (const grid::GridColumn& column : table->gridColumns())
            EXPECT_EQ(column.look, c.centred ? grid::HeaderLook::Centred : grid::HeaderLook::Left) << column.label.toStdString();
        EXPECT_EQ(headerColour(table).rgb(),
                  (c.primary ? AppColors::primary() : TableSurfaceColors::headerBackground()).rgb());
        const QColor even = TableSurfaceColors::rowEvenBackground();
        const QColor odd = TableSurfaceColors::rowOddBackground();
        ASSERT_NE(even.rgb(), odd.rgb());
        for (int row = 0; row < 4; ++row) {
            const QColor painted = rowColour(table, row);
            if (c.alternate) {
                EXPECT_EQ(painted.rgb(), (row % 2 == 0 ? even : odd).rgb()) << row;
            } else {
                EXPECT_EQ(painted.rgb(), rowColour(table, 0).rgb()) << row;
            }
        }
        // The heights keep the proportion asked for, whatever the scale: 50 over 45.
        EXPECT_NEAR(double(table->horizontalHeader()->height()) / table->rowHeight(0), 50.0 / 45.0, 0.03);
    }
}

// A row's lone button (no count beside it) stands centred in its cell, reads as its text, and a
// press on it, not beside it, reports its row and action.
TEST_F(ListingTableLook, ARowsLoneButtonReportsItsRowOnlyWhenPressedOnIt)
{
    QStringList pressed;
    grid::DataTableView* table = show([&](kit::ListingTable& t) {
        t.actionsCell = [](int) {
            return std::optional<grid::GridCell>(grid::TableDesignUtil::buttonDataGridCell(
                grid::TableDesignUtil::kActionColumn, QStringLiteral("View Details"), QStringLiteral("view")));
        };
        t.actionsWidth = 160;
        t.onRowAction = [&](int row, const QString& id) { pressed << QStringLiteral("%1:%2").arg(id).arg(row); };
    });
    ASSERT_NE(table, nullptr);
    const int last = table->model()->columnCount() - 1;
    EXPECT_EQ(table->model()->index(2, last).data().toString(), QStringLiteral("View Details"));
    const QRect cell = table->visualRect(table->model()->index(2, last));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
    settle();
    EXPECT_TRUE(pressed.isEmpty()) << pressed.join(u',').toStdString();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
    EXPECT_EQ(pressed, QStringList{QStringLiteral("view:2")});
}

} // namespace listing_table_look_test
