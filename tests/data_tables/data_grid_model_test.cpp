// The table model over a row source: Qt's model checker while rows change in every way a
// listing changes them, rows built only where painted, and what one row's change touches.
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "framework/list_model.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>

namespace data_grid_model_test {

// The id is the key that updateByKey matches on. The price is a plain integer, which lets the sort
// and filter checks compare numbers instead of the painted text.
struct Dish {
    QString id;
    QString name;
    qint64 price = 0;
};

// A listing's source over its records, paged like the listings that page: rowCount and rowAt
// see the current page only.
class DishSource : public grid::DataGridSource {
public:
    // Replaces all the records and then announces a change of the whole table. The page position
    // is left as it was, so after a shorter list the current page can start past the end; rowCount
    // then answers 0.
    void assign(std::vector<Dish> dishes)
    {
        m_dishes = std::move(dishes);
        notifyChanged();
    }
    // The record with `dish.id` takes the new values; the table hears of that row only.
    bool updateByKey(const Dish& dish)
    {
        // A linear search that stops at the first match, so if two records shared an id only the
        // earlier one would be updated.
        auto it = std::find_if(m_dishes.begin(), m_dishes.end(), [&](const Dish& d) { return d.id == dish.id; });
        if (it == m_dishes.end())
            return false;
        *it = dish;
        // The position is turned from one in the whole list into one on the current page. With
        // page(1, 15) the start is 15, so record 5 becomes -10 and record 20 becomes row 5.
        const int index = int(it - m_dishes.begin()) - m_pageStart;
        // A record on another page is still stored and still reported as found, but the table
        // hears nothing, since it has no row for it. The new values are already in place at this
        // point because listeners may read the row back through rowAt.
        if (index >= 0 && index < rowCount())
            notifyRowsChanged(index, index);
        return true;
    }
    void page(int pageIndex, int pageSize)
    {
        // Page indexes count from 0: page(2, 15) starts at record 30. A page size of 0 turns
        // paging off and shows everything from the start position on.
        m_pageStart = pageIndex * pageSize;
        m_pageSize = pageSize;
        notifyChanged();
    }
    // The row is a position on the current page and is not checked, so a caller must stay within 0
    // and rowCount() - 1.
    const Dish& dish(int row) const { return m_dishes[size_t(m_pageStart + row)]; }

    int rowCount() const override
    {
        // Clamped at 0 because the start can lie past the end: 3 records with a start of 30 would
        // otherwise give -27 rows.
        const int left = std::max(0, int(m_dishes.size()) - m_pageStart);
        return m_pageSize > 0 ? std::min(left, m_pageSize) : left;
    }
    grid::DataGridRow rowAt(int index) const override
    {
        // The cell names are the same strings as in dishColumns, which is how a cell finds its
        // column. Money is handed over as the integer with its prefix kept apart, so it can be
        // painted as text and still be sorted by value.
        const Dish& d = dish(index);
        return {{{QStringLiteral("name"), grid::TextCell{d.name}},
                 {QStringLiteral("price"), grid::MoneyCell{d.price, QStringLiteral("Rs. ")}}}};
    }

private:
    std::vector<Dish> m_dishes;
    int m_pageStart = 0;
    int m_pageSize = 0;
};

// Prices are scattered but repeatable. Since 37 and 101 share no factor, the first 101 dishes have
// different prices between 0 and 100, so a sort of 40 dishes has no ties. Dish 3 costs 3 * 37 =
// 111, less 101, which is 10.
std::vector<Dish> dishes(int count, int from = 0)
{
    std::vector<Dish> out;
    for (int i = from; i < from + count; ++i)
        out.push_back({QStringLiteral("d%1").arg(i), QStringLiteral("Dish %1").arg(i), qint64((i * 37) % 101)});
    return out;
}

// One heading is given in capitals so that the model's header text shows whether the label was
// formatted on the way.
std::vector<grid::GridColumn> dishColumns()
{
    return {grid::normalGridColumn(QStringLiteral("name"), QStringLiteral("NAME")),
            grid::normalGridColumn(QStringLiteral("price"), QStringLiteral("price"))};
}

// One long run on purpose: each step starts from the sort order, filter and page that the steps
// before it left behind, so moving a step changes what the later numbers mean.
TEST(DataGridModel, PassesTheModelCheckerThroughAssignKeyedUpdateSortFilterAndPaging)
{
    DishSource source;
    grid::DataGridModel model(&source, dishColumns());
    grid::DataGridProxy proxy;
    proxy.setSourceModel(&model);
    // Fatal: any broken promise of the model ends the test binary with the checker's message.
    QAbstractItemModelTester modelCheck(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester proxyCheck(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Filled after the model, the proxy and both checkers are connected, so the checkers watch the
    // change from no rows to 40 as well.
    source.assign(dishes(40));
    ASSERT_EQ(proxy.rowCount(), 40);
    EXPECT_EQ(proxy.index(3, 0).data().toString(), QStringLiteral("Dish 3"));
    EXPECT_EQ(proxy.index(3, 1).data().toString(), QStringLiteral("Rs. 10"));
    EXPECT_EQ(proxy.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));

    // 999 is above every generated price, which stop at 100, so the descending sort below must
    // bring this dish to the top.
    ASSERT_TRUE(source.updateByKey({QStringLiteral("d5"), QStringLiteral("Renamed"), 999}));
    EXPECT_EQ(proxy.index(5, 0).data().toString(), QStringLiteral("Renamed"));

    // Sorted by the cells' own sort key.
    proxy.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("Renamed"));
    // The ascending order stays in force for the rest of the test, through the filter, the second
    // update and the paging.
    proxy.sort(1, Qt::AscendingOrder);
    for (int r = 1; r < proxy.rowCount(); ++r)
        ASSERT_LE(proxy.index(r - 1, 1).data(fw::SortKeyRole).toLongLong(), proxy.index(r, 1).data(fw::SortKeyRole).toLongLong())
            << "money sorts by the integer, not the text";

    // The row handed to the predicate is used as a position in the source, not as one in the
    // sorted view. Dish 5 costs 999 by now, which is odd, so this filter hides it.
    proxy.setPredicate([&](int row) { return source.dish(row).price % 2 == 0; });
    for (int r = 0; r < proxy.rowCount(); ++r)
        EXPECT_EQ(proxy.index(r, 1).data(fw::SortKeyRole).toLongLong() % 2, 0);
    EXPECT_LT(proxy.rowCount(), 40);

    // An update while sorted and filtered moves the row where it now belongs.
    ASSERT_TRUE(source.updateByKey({QStringLiteral("d5"), QStringLiteral("Renamed"), -2}));
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("Renamed"));

    // An empty predicate lifts the filter; without this the page counts below would depend on how
    // many prices on the page are even.
    proxy.setPredicate({});
    source.page(1, 15);
    EXPECT_EQ(proxy.rowCount(), 15);
    // Records 30 to 39 are all that is left for the third page, hence 10 rows and not 15.
    source.page(2, 15);
    EXPECT_EQ(proxy.rowCount(), 10);
    source.assign({});
    EXPECT_EQ(proxy.rowCount(), 0);
    source.assign(dishes(3));
    EXPECT_EQ(proxy.rowCount(), 0) << "still on page 3 of 15 rows";
}

TEST(DataGridModel, OneRowsChangeTouchesThatRowOnly)
{
    DishSource source;
    // Filled before the model and the spies exist, so what the spies record comes from the keyed
    // update alone.
    source.assign(dishes(20));
    grid::DataGridModel model(&source, dishColumns());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(source.updateByKey({QStringLiteral("d7"), QStringLiteral("Seven"), 7}));
    // An ASSERT, because the lines below read the first recorded signal and would go out of range
    // if there were none.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(reset.size(), 0);
    // The spy keeps the signal's arguments in order: the first is the top left index of the
    // changed block, the second its bottom right.
    const auto topLeft = changed.at(0).at(0).value<QModelIndex>();
    const auto bottomRight = changed.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(topLeft.row(), 7);
    EXPECT_EQ(bottomRight.row(), 7);
    EXPECT_EQ(model.index(7, 0).data().toString(), QStringLiteral("Seven")) << "the row is built again, not served stale";
}

// A stock-count grid: each row a name and a counted quantity the user types in.
class CountSheet : public grid::DataGridSource {
public:
    // Quantities are held as the text that was typed. Twelve rows leave neighbours on both sides
    // of row 4, the one the tests edit.
    std::vector<QString> counted = std::vector<QString>(12, QStringLiteral("0"));
    bool editable = true;
    bool accept = true;
    int rowCount() const override { return int(counted.size()); }
    grid::DataGridRow rowAt(int i) const override
    {
        grid::InputCell input;
        input.value = counted[size_t(i)];
        input.editable = editable;
        return {{{QStringLiteral("item"), grid::TextCell{QStringLiteral("Item %1").arg(i)}}, {QStringLiteral("count"), input}}};
    }
    // Stores the text without notifying anyone, so the one change signal the test counts on
    // success has to come from the model itself. A refusal leaves the old text untouched.
    bool submitCell(int i, const QString& column, const QString& text) override
    {
        if (!accept || column != QLatin1String("count"))
            return false;
        counted[size_t(i)] = text;
        return true;
    }
};

// The first two flags set up the sheet, the column picks the cell to edit, and taken is the
// outcome expected from all of it.
struct EditCase {
    const char* name;
    bool editable;
    bool accept;
    int column;
    bool taken;
};

class DataGridModelEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(DataGridModelEdits, CommitTouchesOnlyTheEditedRow)
{
    const EditCase& c = GetParam();
    CountSheet sheet;
    sheet.editable = c.editable;
    sheet.accept = c.accept;
    grid::DataGridModel model(&sheet,
                              {grid::normalGridColumn(QStringLiteral("item"), QStringLiteral("Item")),
                               grid::normalGridColumn(QStringLiteral("count"), QStringLiteral("Count"))});
    grid::DataGridProxy proxy;
    proxy.setSourceModel(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Nothing is sorted or filtered, so row 4 of the proxy is also row 4 of the sheet.
    const QModelIndex cell = proxy.index(4, c.column);
    // Whether a cell can be edited depends on the cell alone. In the SourceRefuses case it is
    // editable here and the edit fails only when it is submitted.
    EXPECT_EQ(bool(proxy.flags(cell) & Qt::ItemIsEditable), c.editable && c.column == 1);

    EXPECT_EQ(proxy.setData(cell, QStringLiteral("17"), Qt::EditRole), c.taken);
    EXPECT_EQ(reset.size(), 0);
    // A refused edit must be silent as well as without effect: no change signal at all.
    ASSERT_EQ(changed.size(), c.taken ? 1 : 0);
    if (c.taken) {
        EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 4);
        EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 4);
        EXPECT_EQ(proxy.index(4, 1).data().toString(), QStringLiteral("17"));
    }
    EXPECT_EQ(sheet.counted[4], c.taken ? QStringLiteral("17") : QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Rows, DataGridModelEdits,
                         ::testing::Values(EditCase{"EditableCellTaken", true, true, 1, true},
                                           EditCase{"ReadOnlyInputRefused", false, true, 1, false},
                                           EditCase{"TextCellRefused", true, true, 0, false},
                                           EditCase{"SourceRefuses", true, false, 1, false}),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Counts what the table asks of it: a listing of 100,000 records.
class CountingSource : public grid::DataGridSource {
public:
    explicit CountingSource(int rows) : m_rows(rows) {}
    int rowCount() const override { return m_rows; }
    grid::DataGridRow rowAt(int index) const override
    {
        // Counted in const overrides, which is why both counters are mutable.
        ++rowAtCalls;
        return {
            {{QStringLiteral("n"), grid::TextCell{QString::number(index)}}, {QStringLiteral("m"), grid::MoneyCell{index, {}}}}};
    }
    // Counts the call and leaves the building to the base class, so the rows look as they would
    // without the counter.
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        ++buildRowCalls;
        return DataGridSource::buildRow(row);
    }
    mutable int rowAtCalls = 0;
    mutable int buildRowCalls = 0;

private:
    int m_rows;
};

TEST(DataGridModel, BuildsOnlyThePaintedRowsOfAHundredThousand)
{
    CountingSource source(100000);
    grid::DataGridModel model(&source,
                              {grid::normalGridColumn(QStringLiteral("n"), QStringLiteral("N"), true, 300),
                               grid::normalGridColumn(QStringLiteral("m"), QStringLiteral("M"), true, 300)});
    grid::DataTableView view;
    view.setHeights(50, 50);
    view.setColumns(model.columns(), {{QStringLiteral("n"), 300}, {QStringLiteral("m"), 300}});
    view.setModel(&model);
    view.resize(640, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Rounded up, plus one for a row cut at the top edge. A viewport 550 high gives 599 / 50 = 11,
    // and 12 with the extra row.
    const int visibleRows = (view.viewport()->height() + 49) / 50 + 1;

    view.scrollToBottom();
    // Painted at once after the scroll, so the counters read below include the rows at the bottom.
    view.repaint();
    QApplication::processEvents();
    ASSERT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_TRUE(view.rowAt(view.viewport()->height() - 1) == 99999);

    EXPECT_LE(source.buildRowCalls, 3 * visibleRows) << "rows built for a screenful at the top and one at the bottom";
    EXPECT_LE(source.rowAtCalls, 3 * visibleRows);
    // Guards the two limits above: a table that painted nothing would meet them too.
    EXPECT_GT(source.buildRowCalls, 0);
}

} // namespace data_grid_model_test
