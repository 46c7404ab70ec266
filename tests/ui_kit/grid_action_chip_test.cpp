// A table's action cell may hold a chip among its icon buttons: a rounded button showing its icon
// and then its label ("Show" / "Hide"), as wide as those need, the buttons after it moved along;
// a press anywhere on it, on its words too, reports its action.
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "support/screen_fixture.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace grid_action_chip_test {

// Row 0: the toggle as a chip reading "Show"; row 1: as a chip reading "Hide"; row 2: the same
// toggle as a plain icon. Each ends in a delete icon.
class ToggleRows final : public grid::DataGridSource {
public:
    int rowCount() const override { return 3; }
    grid::DataGridRow rowAt(int index) const override
    {
        grid::DataGridRow row;
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QStringLiteral("name"), QString::number(index), {}));
        grid::ActionsCell actions;
        actions.actions.push_back({.id = QStringLiteral("toggle"),
                                   .icon = index == 1 ? grid::ActionIcon::Hide : grid::ActionIcon::View,
                                   .label = index == 1 ? QStringLiteral("Hide") : QStringLiteral("Show"),
                                   .chip = index != 2});
        actions.actions.push_back({.id = QStringLiteral("delete"), .icon = grid::ActionIcon::Delete, .label = QStringLiteral("Delete"),
                                   .destructive = true, .confirmText = QStringLiteral("Delete it?")});
        row.cells.push_back({grid::TableDesignUtil::kActionColumn, std::move(actions)});
        return row;
    }
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        grid::DataGridRowAdapter adapter;
        adapter.cells = row.cells;
        return adapter;
    }
};

class GridActionChip : public testsupport::ScreenTest {};

// Pixels in `area` of the picture that differ clearly from its first pixel (the chip's inside).
int inked(const QImage& picture, const QRect& area)
{
    const QColor ground = picture.pixelColor(area.topLeft());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue()) > 90)
                ++count;
        }
    return count;
}

TEST_F(GridActionChip, AChipShowsItsIconAndWordsAndTakesAPressAnywhereOnIt)
{
    fw::Rx<bool> loading{false};
    ToggleRows source;
    grid::DataTableArea* area = nullptr;
    showPage([&] {
        grid::DataTableAreaOptions options;
        options.widths.push_back({QStringLiteral("name"), 120});
        options.widths.push_back({grid::TableDesignUtil::kActionColumn, 220});
        options.columns.push_back({QStringLiteral("name"), QStringLiteral("Name")});
        options.columns.push_back({grid::TableDesignUtil::kActionColumn, QStringLiteral("Actions")});
        options.rowHeight = 50;
        area = new grid::DataTableArea(&source, loading, options);
        area->setFixedSize(360, 300);
        return area;
    });
    settle();
    grid::DataTableView* table = area->table();
    grid::GridCellDelegate* cells = area->cellDelegate();
    const auto placed = [&](int row) {
        const QModelIndex index = table->model()->index(row, 1);
        const std::optional<grid::GridCell> content = grid::gridCellAt(index);
        const auto* buttons = content ? std::get_if<grid::ActionsCell>(&content->content) : nullptr;
        return buttons ? cells->actionRects(cells->contentRect(table->visualRect(index), index), *buttons) : std::vector<QRect>{};
    };
    const std::vector<QRect> plain = placed(2);
    ASSERT_EQ(plain.size(), 2u);
    const QImage picture = table->viewport()->grab().toImage();
    const QFontMetricsF words(QFont(table->font().family(), 12));
    const struct {
        int row;
        const char* label;
    } rows[] = {{0, "Show"}, {1, "Hide"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const std::vector<QRect> rects = placed(row.row);
        ASSERT_EQ(rects.size(), 2u);
        const QRect chip = rects[0];
        EXPECT_EQ(chip.height(), plain[0].height()) << "as tall as the icon buttons";
        EXPECT_GT(chip.width(), plain[0].width() + words.horizontalAdvance(QString::fromLatin1(row.label)) * 0.8)
            << "room for the icon and the words";
        EXPECT_GT(rects[1].left(), chip.right()) << "the delete icon comes after the chip";
        EXPECT_EQ(rects[1].width(), plain[1].width()) << "and keeps its size";
        // Words are drawn in the chip past its icon's place.
        const QRect wordsPart(chip.left() + plain[0].width(), chip.top() + 4, chip.width() - plain[0].width() - 4, chip.height() - 8);
        EXPECT_GT(inked(picture, wordsPart), 10) << "the label is written";
        // A press on the words reports the toggle of that row.
        QSignalSpy triggered(cells, &grid::GridCellDelegate::actionTriggered);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(chip.right() - 3, chip.center().y()));
        ASSERT_EQ(triggered.count(), 1);
        EXPECT_EQ(triggered.at(0).at(0).toModelIndex().row(), row.row);
        EXPECT_EQ(triggered.at(0).at(1).toString(), QStringLiteral("toggle"));
    }
    screenshot(QStringLiteral("grid_action_chip"), area);
}

} // namespace grid_action_chip_test
