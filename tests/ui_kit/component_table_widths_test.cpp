// The component table's column widths: fixed ones as given, flexible ones by their share of the
// rest but never under their header shown whole (a row too wide for its room scrolls sideways),
// the action column only for a table with an action, and the row filling a room that holds it.
#include "app/custom_widgets/tables/component_table.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/theme/custom_font_style.h"

#include <QtWidgets/QApplication>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using kit::ComponentColumn;
using kit::ComponentTable;

qreal widthOf(const grid::ColumnWidthMap& widths, const QString& name)
{
    for (const grid::ColumnWidth& column : widths)
        if (column.name == name)
            return column.width;
    ADD_FAILURE() << "no column " << name.toStdString();
    return -1;
}

qreal sumOf(const grid::ColumnWidthMap& widths)
{
    qreal sum = 0;
    for (const auto& entry : widths)
        sum += entry.width;
    return sum;
}

qreal headerLeast(const QString& label)
{
    return std::ceil(grid::headerLabelLeastWidth(label, 2) + 2 * customSizeScaler(12)) + 1;
}

const std::vector<ComponentColumn> kItems = {{QStringLiteral("name"), QStringLiteral("Name"), 0, 2},
                                             {QStringLiteral("description"), QStringLiteral("Description"), 0, 2},
                                             {QStringLiteral("qty"), QStringLiteral("Qty")},
                                             {QStringLiteral("available"), QStringLiteral("Available")},
                                             {QStringLiteral("free"), QStringLiteral("Is Free")}};

TEST(ComponentTableWidths, WideRoomKeepsTheSharesAndNarrowRoomKeepsEveryHeaderWhole)
{
    // Wide: the shares as given, 2:2:1:1:1, and no button column without an action.
    const auto wide = ComponentTable::widthsFor(kItems, 1000, false);
    ASSERT_EQ(wide.size(), kItems.size());
    EXPECT_DOUBLE_EQ(widthOf(wide, "name"), 2 * widthOf(wide, "qty"));
    EXPECT_DOUBLE_EQ(widthOf(wide, "description"), 2 * widthOf(wide, "available"));
    EXPECT_DOUBLE_EQ(widthOf(wide, "free"), widthOf(wide, "qty"));
    EXPECT_NEAR(sumOf(wide), 1000, 0.01);

    // With an action, its column comes last at its own width and the rest share what is left.
    const auto withAction = ComponentTable::widthsFor(kItems, 1000, true);
    ASSERT_EQ(withAction.size(), kItems.size() + 1);
    EXPECT_EQ(withAction.back().name, grid::TableDesignUtil::kActionColumn);
    EXPECT_DOUBLE_EQ(withAction.back().width, customSizeScaler(ComponentTable::kActionWidth));
    EXPECT_NEAR(sumOf(withAction), 1000, 0.01);

    // A narrow room that still holds every header: the narrow columns keep their headers whole,
    // the wide ones share the rest, and the row fills its room.
    qreal leastSum = 0;
    for (const ComponentColumn& c : kItems)
        leastSum += headerLeast(c.label);
    const qreal room = leastSum + 40;
    const auto narrow = ComponentTable::widthsFor(kItems, room, false);
    for (const ComponentColumn& c : kItems)
        EXPECT_GE(widthOf(narrow, c.name) + 0.01, headerLeast(c.label)) << c.label.toStdString() << " cut";
    EXPECT_NEAR(sumOf(narrow), room, 0.01) << "the row fills its room, no more";
    EXPECT_LT(widthOf(narrow, "available"), widthOf(wide, "available") + 0.01);

    // A phone's card, too narrow for every header: each keeps its header whole and the row is
    // wider than its room (the table scrolls sideways).
    const auto phone = ComponentTable::widthsFor(kItems, leastSum - 30, false);
    for (const ComponentColumn& c : kItems)
        EXPECT_NEAR(widthOf(phone, c.name), headerLeast(c.label), 0.01) << c.label.toStdString();
    EXPECT_GT(sumOf(phone), leastSum - 30);

    // Fixed columns stay as given whatever the room.
    const std::vector<ComponentColumn> ingredients = {{QStringLiteral("name"), QStringLiteral("Name"), 0, 2},
                                                      {QStringLiteral("unit"), QStringLiteral("Unit"), 100},
                                                      {QStringLiteral("qty"), QStringLiteral("Qty"), 70}};
    for (qreal width : {900.0, 400.0}) {
        const auto fixed = ComponentTable::widthsFor(ingredients, width, true);
        EXPECT_DOUBLE_EQ(widthOf(fixed, "unit"), customSizeScaler(100));
        EXPECT_DOUBLE_EQ(widthOf(fixed, "qty"), customSizeScaler(70));
        EXPECT_NEAR(sumOf(fixed), width, 0.01);
    }
}

} // namespace
