// The model under a card grid: its rows replaced whole (a view hears one reset), a row found by
// index and nothing outside them, and each role's value as the grid's own row data gives it.
#include "app/modules/base/widgets/card_rows_model.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The row type the model holds here. CardModel turns its two fields into role values; the first
// test swaps whole sets of rows and counts the resets, the second reads the values back through
// data().
struct Card {
    QString name;
    int stock = 0;
};

// Lies above Qt::UserRole, where Qt leaves the numbers to applications, so it cannot meet the
// display and decoration roles asked for below.
constexpr int kStockRole = Qt::UserRole + 7;

class CardModel final : public CardRowsModel<Card> {
public:
    using CardRowsModel::CardRowsModel;

protected:
    QVariant rowData(const Card& row, int role) const override
    {
        if (role == Qt::DisplayRole)
            return row.name;
        if (role == kStockRole)
            return row.stock;
        // An invalid QVariant is Qt's way of saying a role has no value; the decoration check
        // below depends on it.
        return {};
    }
};

TEST(CardRowsModel, ReplacesItsRowsWholeAndFindsARowOnlyInsideThem)
{
    CardModel model;
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.rowAt(model.index(0)), nullptr);

    // The spy has to be connected before the first setRows, or that reset would go uncounted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setRows({{QStringLiteral("Tea"), 4}, {QStringLiteral("Rice"), 0}});
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowCount(model.index(0)), 0) << "a list: no row has children";
    ASSERT_NE(model.rowAt(model.index(1)), nullptr);
    EXPECT_EQ(model.rowAt(model.index(1))->name, QStringLiteral("Rice"));
    EXPECT_EQ(model.rowAt(QModelIndex()), nullptr);
    // Row 2 is one past the end of two rows, the nearest index that must find nothing.
    EXPECT_EQ(model.rowAt(model.index(2)), nullptr);

    // One row after two shows the old ones are dropped: appending would leave three.
    model.setRows({{QStringLiteral("Salt"), 1}});
    EXPECT_EQ(resets.count(), 2);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rowAt(model.index(0))->name, QStringLiteral("Salt"));
}

TEST(CardRowsModel, GivesEachRoleTheRowsOwnValue)
{
    CardModel model;
    model.setRows({{QStringLiteral("Tea"), 4}});
    const QModelIndex tea = model.index(0);
    EXPECT_EQ(model.data(tea, Qt::DisplayRole).toString(), QStringLiteral("Tea"));
    EXPECT_EQ(model.data(tea, kStockRole).toInt(), 4);
    EXPECT_FALSE(model.data(tea, Qt::DecorationRole).isValid()) << "a role the row has no value for";
    EXPECT_FALSE(model.data(model.index(3), Qt::DisplayRole).isValid()) << "no row, no value";
}

} // namespace
