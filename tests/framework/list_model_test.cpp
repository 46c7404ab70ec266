/*
 * Drives the list and table models through edits, keyed updates and observable sources, and
 * compares what they hold, announce and show with results worked out separately. Short strings
 * such as "a1 b20" are parsed into rows, so input and expectation share one notation. Most tests
 * attach Qt's model checker, take persistent indexes, a selection or signal counters before an
 * edit, and then look at how these came through. Proxies and real views sit on top of the models,
 * so filtering, sorting, scrolling, headers and painting are tested on the same updates. The last
 * part renders delegates and elided text into images.
 */
#include "framework/list_model.h"
#include "framework/row_delegate.h"
#include "support/screenshot.h"

#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QPersistentModelIndex>
#include <QtGui/QPainter>
#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace list_model_test {

// The defaulted equality compares key and price together, so a comparison of whole rows also fails
// when an update keeps the right key but leaves the old price.
struct Dish {
    QString key;
    int price = 0;
    bool operator==(const Dish&) const = default;
};

QString dishKey(const Dish& d)
{
    return d.key;
}

// "a1 b20 c3" -> {a,1}, {b,20}, {c,3}
std::vector<Dish> dishes(const QString& keys)
{
    std::vector<Dish> out;
    // The key is one character and the rest is the price. Skipping empty parts makes "" an empty
    // vector, which the steps and cases that end or start with no rows depend on.
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back({word.left(1), word.mid(1).toInt()});
    return out;
}

std::unique_ptr<fw::ListModel<Dish>> makeList()
{
    // The text is key and price run together, such as "b20". proxyKeys() relies on the key coming
    // first.
    return std::make_unique<fw::ListModel<Dish>>([](const Dish& d) { return QVariant(d.key + QString::number(d.price)); });
}

std::unique_ptr<fw::TableModel<Dish>> makeTable()
{
    // Only the price column has a sort value of its own, an int. The dish column has none, so its
    // display text serves as the sort key.
    std::vector<fw::Column<Dish>> columns{
        {QStringLiteral("Dish"), [](const Dish& d) { return QVariant(d.key); }},
        {QStringLiteral("Price"), [](const Dish& d) { return QVariant(QString::number(d.price)); },
         Qt::AlignRight | Qt::AlignVCenter, [](const Dish& d) { return QVariant(d.price); }},
    };
    return std::make_unique<fw::TableModel<Dish>>(std::move(columns));
}

// Attaches Qt's own model checker; any inconsistency aborts the test binary.
void check(QAbstractItemModel* model)
{
    // The tester is a child of the model it watches and is deleted with it, which also holds for
    // proxies on the stack.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
}

// The rows a proxy shows, read through the proxy.
std::vector<QString> proxyKeys(const QAbstractItemModel& proxy)
{
    std::vector<QString> out;
    // Keeping the first character gives the key from the list's "b20" as well as from the table's
    // "b", but only for keys of one letter.
    for (int r = 0; r < proxy.rowCount(); ++r)
        out.push_back(proxy.index(r, 0).data().toString().left(1));
    return out;
}

std::vector<QString> keysOf(const std::vector<Dish>& rows)
{
    std::vector<QString> out;
    for (const auto& d : rows)
        out.push_back(d.key);
    return out;
}

// Records what a model announced, to check that a keyed update is never a reset.
struct Announcements {
    // Counting starts at construction, so create the record after the model has its starting rows.
    // The lambdas hold this object's address, so it must stay where it was built.
    explicit Announcements(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::modelReset, &context, [this] { ++resets; });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &context, [this] { ++layouts; });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &context, [this](const QModelIndex& a, const QModelIndex& b) {
            // The announced range includes both ends. Rows go into a set, so it makes no
            // difference whether neighbouring changes arrive in one signal or in several, and the
            // columns are ignored.
            for (int r = a.row(); r <= b.row(); ++r)
                changedRows.insert(r);
        });
    }
    QObject context; // the connections end with this record
    int resets = 0;
    int layouts = 0;
    std::set<int> changedRows;
};

// ---- Every kind of edit, on the list, the table and proxies over both, under the model checker.

struct Step {
    const char* name;
    // The list and the table derive from different Qt bases and share no row model type, so the
    // same edit is kept once for each.
    std::function<void(fw::detail::RowModel<Dish, QAbstractListModel>&)> onList;
    std::function<void(fw::detail::RowModel<Dish, QAbstractTableModel>&)> onTable;
    QString expected;
};

// Takes a generic lambda and stores it twice. Each conversion to a std::function instantiates its
// auto& parameter for one of the two model types.
template <typename F>
Step step(const char* name, F edit, const char* expected)
{
    return {name, edit, edit, QString::fromLatin1(expected)};
}

// The steps form one chain: each starts from the rows the one before it left, so adding or
// reordering a step changes what the later ones must expect.
TEST(ListModelEdits, ListTableAndProxiesStayConsistentThroughEveryEdit)
{
    auto list = makeList();
    auto table = makeTable();
    // Both proxies are set up while the models are still empty, so every row they show has arrived
    // through change signals.
    fw::RowProxy<Dish> listProxy;
    listProxy.setSourceModel(list.get());
    listProxy.setPredicate([](const Dish& d) { return d.price % 2 == 1; }); // odd prices only
    listProxy.setSortKey(dishKey);
    listProxy.sort(0, Qt::DescendingOrder);
    fw::RowProxy<Dish> tableProxy;
    tableProxy.setSourceModel(table.get());
    tableProxy.sort(1); // by price, as a number
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{list.get(), table.get(), &listProxy, &tableProxy})
        check(m);

    // The target of moveRange is the first moved row's position in the finished list: moving rows
    // 0 and 1 to 3 turns "x5 m7 b2 c3 z9 w11" into "b2 c3 z9 x5 m7 w11". With six rows, two rows
    // can start at 4 at the latest, so target 5 is refused. A removal of two rows from row 5 is
    // refused as a whole and not cut down to one, while an insert position past the end is pulled
    // back to the end.
    const std::vector<Step> steps{
        step(
            "assign", [](auto& m) { m.assign(dishes("a1 b2 c3")); }, "a1 b2 c3"),
        step(
            "insert front", [](auto& m) { m.insertRange(0, dishes("x5 y6")); }, "x5 y6 a1 b2 c3"),
        step(
            "insert middle", [](auto& m) { m.insertRange(3, dishes("m7")); }, "x5 y6 a1 m7 b2 c3"),
        step(
            "insert past end appends", [](auto& m) { m.insertRange(99, dishes("z9")); }, "x5 y6 a1 m7 b2 c3 z9"),
        step(
            "append",
            [](auto& m) {
                m.append({QStringLiteral("w"), 11});
            },
            "x5 y6 a1 m7 b2 c3 z9 w11"),
        step(
            "remove range", [](auto& m) { EXPECT_TRUE(m.removeRange(1, 2)); }, "x5 m7 b2 c3 z9 w11"),
        step(
            "remove outside changes nothing", [](auto& m) { EXPECT_FALSE(m.removeRange(5, 2)); }, "x5 m7 b2 c3 z9 w11"),
        step(
            "move forward", [](auto& m) { EXPECT_TRUE(m.moveRange(0, 2, 3)); }, "b2 c3 z9 x5 m7 w11"),
        step(
            "move back", [](auto& m) { EXPECT_TRUE(m.moveRange(4, 2, 1)); }, "b2 m7 w11 c3 z9 x5"),
        step(
            "move outside changes nothing", [](auto& m) { EXPECT_FALSE(m.moveRange(4, 2, 5)); }, "b2 m7 w11 c3 z9 x5"),
        step(
            "replace (odd to even leaves the filter)",
            [](auto& m) {
                // m goes from 7 to 8, so it has to drop out of the odd-price list proxy and take
                // its new place between 5 and 9 in the price-sorted table proxy.
                EXPECT_TRUE(m.replace(1, {QStringLiteral("m"), 8}));
            },
            "b2 m8 w11 c3 z9 x5"),
        step(
            "replace bad row", [](auto& m) { EXPECT_FALSE(m.replace(6, {})); }, "b2 m8 w11 c3 z9 x5"),
        step(
            "keyed: move, change, insert, remove", [](auto& m) { m.assignKeyed(dishes("x5 n1 b3 c3 m8"), dishKey); },
            "x5 n1 b3 c3 m8"),
        step(
            "keyed: reverse", [](auto& m) { m.assignKeyed(dishes("m8 c3 b3 n1 x5"), dishKey); }, "m8 c3 b3 n1 x5"),
        step(
            "keyed: many runs in one layout change",
            [](auto& m) {
                // The first call only sets up twenty rows for the second. The second keeps nine of
                // them, removes eleven and inserts six, with new values for e and m. The loop
                // below compares the rows after both calls.
                m.assignKeyed(dishes("a1 b2 c3 d4 e5 f6 g7 h8 i9 j1 k2 l3 m4 n5 o6 p7 q8 r9 s1 t2"), dishKey);
                m.assignKeyed(dishes("a1 u3 c3 v4 e6 w7 g7 x1 i9 y2 k2 l3 m5 z4 o6"), dishKey);
            },
            "a1 u3 c3 v4 e6 w7 g7 x1 i9 y2 k2 l3 m5 z4 o6"),
        step(
            "keyed: everything new", [](auto& m) { m.assignKeyed(dishes("p1 q2"), dishKey); }, "p1 q2"),
        step(
            "keyed: to empty", [](auto& m) { m.assignKeyed({}, dishKey); }, ""),
        step(
            "keyed: from empty", [](auto& m) { m.assignKeyed(dishes("a1 b2"), dishKey); }, "a1 b2"),
        step(
            "reset", [](auto& m) { m.assign(dishes("r7 s4")); }, "r7 s4"),
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.onList(*list);
        s.onTable(*table);
        const std::vector<Dish> expected = dishes(s.expected);
        EXPECT_EQ(list->rows(), expected);
        EXPECT_EQ(table->rows(), expected);

        // The expected proxy content is worked out from the step's string alone, without the
        // proxy. For "x5 y6 a1 b2 c3" the odd rows are x, a and c, shown as x, c, a.
        std::vector<QString> odd;
        for (const auto& d : expected)
            if (d.price % 2 == 1)
                odd.push_back(d.key);
        // Sorting through reverse iterators leaves the vector in descending order, like the
        // proxy's.
        std::sort(odd.rbegin(), odd.rend());
        EXPECT_EQ(proxyKeys(listProxy), odd);
        std::vector<Dish> byPrice = expected;
        std::stable_sort(byPrice.begin(), byPrice.end(), [](const Dish& a, const Dish& b) { return a.price < b.price; });
        // Prices are compared and not keys, because several steps contain equal prices and the
        // order among those is left open. Once z9 and w11 are both present, a sort by text would
        // put 11 before 9 and fail here.
        std::vector<int> shownPrices;
        for (int r = 0; r < tableProxy.rowCount(); ++r)
            shownPrices.push_back(tableProxy.index(r, 1).data().toInt());
        std::vector<int> expectedPrices;
        for (const auto& d : byPrice)
            expectedPrices.push_back(d.price);
        EXPECT_EQ(shownPrices, expectedPrices);
    }
}

// ---- Keyed updates: which rows are kept, moved, changed, inserted and removed.

struct KeyedCase {
    // Used as the suffix of the generated test name, so it must be unique and made of letters,
    // digits and underscores only.
    const char* name;
    const char* before;
    const char* after;
    // For each old row: its new position, or -1 when it is removed.
    std::vector<int> oldToNew;
    // New positions whose value changed (dataChanged); kept rows only.
    std::set<int> changed;
    // Many rows change places: one layout change instead of a move each.
    bool oneLayoutChange = false;
};

// Holds no state: checkKeyedCase() builds a new table for each case and each kind of key.
class ListModelKeyed : public ::testing::TestWithParam<KeyedCase> {};

// A key ordered by operator< alone (no hash, no ==): its rows are paired by sorting the keys.
struct OrderedOnlyKey {
    QString text;
    // With this operator alone, two keys can only be recognised as the same when neither is less
    // than the other.
    bool operator<(const OrderedOnlyKey& other) const { return text < other.text; }
};

OrderedOnlyKey orderedOnlyDishKey(const Dish& d)
{
    return {dishKey(d)};
}

// Runs one case with the given key function. A persistent index is taken on each old row before
// the update, and where it points afterwards tells whether the model treated that row as kept,
// moved or removed. The row contents alone could not tell this, since a reset would produce the
// same rows.
template <typename KeyFn>
void checkKeyedCase(const KeyedCase& c, KeyFn key)
{
    auto table = makeTable();
    table->assign(dishes(QString::fromLatin1(c.before)));
    check(table.get());
    std::vector<QPersistentModelIndex> held;
    // The indexes are taken in column 1, so that a model which restored the row but fell back to
    // column 0 would be noticed.
    for (int r = 0; r < table->rowCount(); ++r)
        held.emplace_back(table->index(r, 1));
    // Created after the first assign, so that only the keyed update is counted.
    Announcements seen(table.get());

    table->assignKeyed(dishes(QString::fromLatin1(c.after)), key);

    EXPECT_EQ(table->rows(), dishes(QString::fromLatin1(c.after)));
    EXPECT_EQ(seen.resets, 0);
    // Checked in both directions: a small update such as a rotation must not use a layout change,
    // and a heavily scattered one must use exactly one.
    EXPECT_EQ(seen.layouts, c.oneLayoutChange ? 1 : 0);
    // Positions are those after the update. "a1 b2 c3" to "c3 b9 a8" gives 1 and 2; c has moved
    // but kept its value, so 0 is not among them. Inserted rows are not reported as changed
    // either.
    EXPECT_EQ(seen.changedRows, c.changed);
    // An assertion and not an expectation, because the loop below indexes oldToNew by the position
    // in held.
    ASSERT_EQ(held.size(), c.oldToNew.size());
    for (size_t i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(i);
        if (c.oldToNew[i] < 0) {
            EXPECT_FALSE(held[i].isValid());
        } else {
            ASSERT_TRUE(held[i].isValid());
            EXPECT_EQ(held[i].row(), c.oldToNew[i]);
            EXPECT_EQ(held[i].column(), 1);
        }
    }
}

// A hashed key (looked up) and a key that is only ordered (sorted) pair the same rows.
TEST_P(ListModelKeyed, KeepsMatchingRowsAndNeverResets)
{
    {
        SCOPED_TRACE("hashed key");
        checkKeyedCase(GetParam(), dishKey);
    }
    {
        SCOPED_TRACE("ordered-only key");
        checkKeyedCase(GetParam(), orderedOnlyDishKey);
    }
}

// The numbers after the two strings are read per old row. In move_change_insert_remove, a goes to
// 3, b is removed (-1), c goes to 1, d is removed, e goes to 4 and f to 0; the changed set is {1}
// because c went from 3 to 9. In duplicates_pair_in_order the first a pairs with the first new a,
// so row 0 changes from 1 to 3, while the second a lands on row 1 with its value 2 untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListModelKeyed,
    ::testing::Values(KeyedCase{"unchanged", "a1 b2 c3", "a1 b2 c3", {0, 1, 2}, {}},
                      KeyedCase{"values_only", "a1 b2 c3 d4", "a1 b7 c8 d4", {0, 1, 2, 3}, {1, 2}},
                      KeyedCase{"reverse", "a1 b2 c3 d4 e5", "e5 d4 c3 b2 a1", {4, 3, 2, 1, 0}, {}},
                      KeyedCase{"reverse_with_changes", "a1 b2 c3", "c3 b9 a8", {2, 1, 0}, {1, 2}},
                      KeyedCase{"insert_in_middle", "a1 b2 c3 d4", "a1 b2 x1 y1 c3 d4", {0, 1, 4, 5}, {}},
                      KeyedCase{"remove_in_middle", "a1 b2 c3 d4 e5", "a1 e5", {0, -1, -1, -1, 1}, {}},
                      KeyedCase{"remove_all", "a1 b2 c3", "", {-1, -1, -1}, {}}, KeyedCase{"from_empty", "", "a1 b2", {}, {}},
                      KeyedCase{"all_keys_new", "a1 b2", "c1 d2", {-1, -1}, {}},
                      KeyedCase{"move_change_insert_remove", "a1 b2 c3 d4 e5 f6", "f6 c9 x1 a1 e5", {3, -1, 1, -1, 4, 0}, {1}},
                      KeyedCase{"rotate_first_to_end", "a1 b2 c3 d4", "b2 c3 d4 a1", {3, 0, 1, 2}, {}},
                      KeyedCase{"reverse_many_with_changes_and_inserts",
                                "a1 b1 c1 d1 e1 f1 g1 h1 i1 j1 k1 l1",
                                "l1 k1 j1 i1 x1 h1 g1 f1 e1 d1 c1 b1 a9 y1",
                                {12, 11, 10, 9, 8, 7, 6, 5, 3, 2, 1, 0},
                                {12},
                                true},
                      KeyedCase{"many_moves_and_removals",
                                "a1 b1 c1 d1 e1 f1 g1 h1 i1 j1 k1 l1 m1 n1 o1 p1 q1 r1 s1 t1 u1 v1",
                                "b1 a1 d1 c1 f1 e1 h1 g1 j1 i1 l1 k1 n1 m1 p1 o1 r1 q1 t1 s1",
                                {1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 17, 16, 19, 18, -1, -1},
                                {},
                                true},
                      // More removed and inserted runs than row events are worth: one layout change.
                      KeyedCase{"scattered_removals_and_insertions",
                                "a1 b1 c1 d1 e1 f1 g1 h1 i1 j1 k1 l1 m1 n1 o1",
                                "a1 v1 c1 w1 e1 x1 g1 y1 i1 z1 k9 l1 m1 o1",
                                {0, -1, 2, -1, 4, -1, 6, -1, 8, -1, 10, 11, 12, -1, 13},
                                {10},
                                true},
                      KeyedCase{"scattered_runs_moved_and_repeated_keys",
                                "a1 b1 a2 c1 d1 e1 f1 g1 h1 i1 j1",
                                "j1 a1 x1 a2 c7 y1 e1 z1 g1 u1 i1 w1 a5",
                                {1, -1, 3, 4, -1, 6, -1, 8, -1, 10, 0},
                                {4},
                                true},
                      // A key given more than once: its occurrences pair up in order; extras come and go.
                      KeyedCase{"duplicates_pair_in_order", "a1 b1 a2", "a3 a2 b1", {0, 2, 1}, {0}},
                      KeyedCase{"duplicates_fewer", "a1 a2 a3", "a1", {0, -1, -1}, {}},
                      KeyedCase{"duplicates_more", "a1 b1", "b1 a1 a1", {1, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The point of keyed updates: a view keeps its selection and scroll position.

TEST(ListModelKeyedView, SelectionAndScrollPositionSurviveAKeyedUpdate)
{
    // Keys are padded to three digits, "k000" to "k199", and a row's price equals its starting
    // position.
    std::vector<Dish> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back({QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')), i});
    auto key = [](const Dish& d) { return d.key; };
    // Only the key is displayed, so the checks on text below hold although the selected row's
    // price changes.
    auto list = std::make_unique<fw::ListModel<Dish>>([](const Dish& d) { return QVariant(d.key); });
    list->assign(rows);
    check(list.get());
    QListView view;
    fw::setUpRowView(&view, list.get());
    // Far too small for 200 rows, so the view really has to scroll.
    view.resize(240, 300);
    view.show();
    view.scrollTo(list->index(120, 0), QAbstractItemView::PositionAtTop);
    view.selectionModel()->setCurrentIndex(list->index(120, 0), QItemSelectionModel::ClearAndSelect);
    QPersistentModelIndex held(list->index(120, 0));
    // Lets pending layout and scrolling finish, so the value read next is the settled one.
    QApplication::processEvents();
    const int scroll = view.verticalScrollBar()->value();
    // A position of 0 would also be kept by a view that jumps to the top, and the comparison at
    // the end would then prove nothing.
    ASSERT_GT(scroll, 0);

    // Rows around the selected one change value, two far below swap places, one far below goes
    // and two are added at the end; the selected row's own value changes too.
    std::vector<Dish> next = rows;
    for (int i : {118, 119, 120, 121})
        next[size_t(i)].price += 1000;
    // The swap, the removal and the additions are all below row 120. The number of rows above the
    // selected one stays the same, so its row and the scroll value must both stay exactly as they
    // were.
    std::swap(next[180], next[190]);
    next.erase(next.begin() + 195);
    next.push_back({QStringLiteral("n1"), 1});
    next.push_back({QStringLiteral("n2"), 2});
    list->assignKeyed(next, key);
    QApplication::processEvents();

    EXPECT_EQ(list->rows(), next);
    ASSERT_TRUE(held.isValid());
    EXPECT_EQ(held.row(), 120);
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().data().toString(), QStringLiteral("k120"));
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("k120"));
    EXPECT_EQ(view.verticalScrollBar()->value(), scroll);
}

// An update of many scattered runs goes as one layout change; through a filtering proxy the
// selected row that stays keeps its selection, one that goes loses it, and the view shows the
// new rows.
TEST(ListModelKeyedView, AnUpdateOfManyRunsKeepsTheSelectionOfTheRowsThatStay)
{
    std::vector<Dish> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back({QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')), i});
    auto key = [](const Dish& d) { return d.key; };
    auto list = std::make_unique<fw::ListModel<Dish>>([](const Dish& d) { return QVariant(d.key); });
    list->assign(rows);
    fw::RowProxy<Dish> proxy;
    proxy.setSourceModel(list.get());
    // Hides 40 of the 200 rows, so proxy rows and source rows have different numbers: k121 has 24
    // hidden rows above it and sits at proxy row 97.
    proxy.setPredicate([](const Dish& d) { return d.price % 5 != 4; }); // hides k004, k009, …
    check(list.get());
    check(&proxy);
    QListView view;
    fw::setUpRowView(&view, &proxy);
    view.setSelectionMode(QAbstractItemView::MultiSelection);
    view.resize(240, 300);
    view.show();
    // Finds a row by its text because its number in the proxy depends on the filter. A key that is
    // not shown gives -1.
    auto proxyRowOf = [&](const QString& k) {
        for (int r = 0; r < proxy.rowCount(); ++r)
            if (proxy.index(r, 0).data().toString() == k)
                return r;
        return -1;
    };
    // One row that stays in the update below and one that goes.
    for (const char* k : {"k121", "k140"})
        view.selectionModel()->select(proxy.index(proxyRowOf(QString::fromLatin1(k)), 0), QItemSelectionModel::Select);
    // NoUpdate makes k121 the current row without touching the two selected rows.
    view.selectionModel()->setCurrentIndex(proxy.index(proxyRowOf(QStringLiteral("k121")), 0), QItemSelectionModel::NoUpdate);
    QApplication::processEvents();

    // Every tenth row goes (k140 among them) and a new row comes in the middle of every ten.
    std::vector<Dish> next;
    // Each block of ten loses its first row and gains one before its sixth, so the total remains
    // 200 with twenty scattered removals and twenty scattered insertions. New rows have price 1,
    // which the filter lets through.
    for (int i = 0; i < 200; ++i) {
        if (i % 10 == 5)
            next.push_back({QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')), 1});
        if (i % 10 != 0)
            next.push_back(rows[size_t(i)]);
    }
    // Puts k002 before k001, so the update also contains a move.
    std::swap(next[0], next[1]);
    // Position 100 now holds k101, whose price goes from 101 to 106. Adding 5 leaves the remainder
    // by 5 unchanged, so the filter still shows it.
    next[100].price += 5; // a kept row's value changes (and stays shown)
    Announcements seen(list.get());
    int inserted = 0;
    int removed = 0;
    // Declared after the two counters and so destroyed before them, which ends the connections
    // while the counters still exist.
    QObject context;
    QObject::connect(list.get(), &QAbstractItemModel::rowsInserted, &context, [&] { ++inserted; });
    QObject::connect(list.get(), &QAbstractItemModel::rowsRemoved, &context, [&] { ++removed; });
    list->assignKeyed(next, key);
    QApplication::processEvents();

    EXPECT_EQ(list->rows(), next);
    EXPECT_EQ(seen.resets, 0);
    EXPECT_EQ(seen.layouts, 1);
    // No row signals are expected even though rows come and go: the one layout change has to carry
    // all of it.
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(seen.changedRows, (std::set<int>{100}));
    std::vector<QString> shown;
    for (int r = 0; r < proxy.rowCount(); ++r)
        shown.push_back(proxy.index(r, 0).data().toString());
    std::vector<QString> expected;
    for (const Dish& d : next)
        if (d.price % 5 != 4)
            expected.push_back(d.key);
    EXPECT_EQ(shown, expected);
    QStringList selected;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        selected << index.data().toString();
    // The order of selectedIndexes() is not fixed, so the texts are sorted before they are
    // compared.
    selected.sort();
    EXPECT_EQ(selected, QStringList{QStringLiteral("k121")}); // k140 went with the tenth rows
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("k121"));
}

// A table's headers follow a one-layout update that changes the number of rows: the vertical
// header counts the new rows, and every row of the view is drawn where the view places it.
TEST(ListModelKeyedView, ATablesHeadersFollowAnUpdateOfManyRunsThatChangesItsRowCount)
{
    std::vector<Dish> rows;
    for (int i = 0; i < 120; ++i)
        rows.push_back({QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')), i});
    auto table = makeTable();
    table->assign(rows);
    check(table.get());
    QTableView view;
    view.setModel(table.get());
    view.resize(300, 400);
    view.show();
    QApplication::processEvents();

    // The two rounds build on each other. The first keeps three rows of every four, 120 down to
    // 90. In the second, keep == 1 works as a switch and not as a count: all 90 rows stay and one
    // is added after each position with remainder 2 by 6, fifteen in all, which gives 105.
    for (const auto& [name, keep] : std::vector<std::pair<const char*, int>>{{"fewer rows", 3}, {"more rows", 1}}) {
        SCOPED_TRACE(name);
        std::vector<Dish> next;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (int(i) % 4 < keep || keep == 1)
                next.push_back(rows[i]);
            if (keep == 1 && i % 6 == 2)
                next.push_back({QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')), 1});
        }
        // A new record for each round, so that one layout change is expected of each update by
        // itself.
        Announcements seen(table.get());
        table->assignKeyed(next, [](const Dish& d) { return d.key; });
        QApplication::processEvents();
        EXPECT_EQ(seen.layouts, 1);
        EXPECT_EQ(table->rows(), next);
        EXPECT_EQ(view.verticalHeader()->count(), int(next.size()));
        view.scrollToBottom();
        QApplication::processEvents();
        const QModelIndex last = table->index(int(next.size()) - 1, 0);
        // Tests the geometry both ways: the last row's rectangle must lie in the visible area
        // after scrolling to the bottom, and the point at its centre must lead back to that row. A
        // header still laid out for the old number of rows would break this.
        EXPECT_TRUE(view.viewport()->rect().intersects(view.visualRect(last)));
        EXPECT_EQ(view.indexAt(view.visualRect(last).center()), last);
        // The next round must start from what the table now holds.
        rows = next;
    }
}

TEST(ListModelKeyedView, SelectionThroughASortedProxyFollowsItsRow)
{
    auto table = makeTable();
    table->assign(dishes("a5 b1 c4 d2 e3"));
    fw::RowProxy<Dish> proxy;
    proxy.setSourceModel(table.get());
    proxy.sort(1); // by price: b d e c a
    check(&proxy);
    QItemSelectionModel selection(&proxy);
    // The Rows flag selects both columns. selectedRows() lists only rows that are selected across
    // their whole width, so without it the check below would find none.
    selection.setCurrentIndex(proxy.index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(proxy.index(2, 0).data().toString(), QStringLiteral("e"));

    // e gets cheapest but one (moves up in the sorted view), b and d get dearer and swap places
    // in the source, a goes, f comes.
    table->assignKeyed(dishes("f0 d3 b2 c4 e1"), dishKey);

    const QModelIndexList rows = selection.selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().data().toString(), QStringLiteral("e"));
    EXPECT_EQ(selection.currentIndex().data().toString(), QStringLiteral("e"));
    // By price the new rows are f0 e1 b2 d3 c4, so e has moved from proxy row 2 to row 1 and the
    // selection has to go with it.
    EXPECT_EQ(proxyKeys(proxy),
              (std::vector<QString>{QStringLiteral("f"), QStringLiteral("e"), QStringLiteral("b"), QStringLiteral("d"),
                                    QStringLiteral("c")}));
}

// ---- Following an observable list.

TEST(ListModelFollow, MirrorsEveryChangeOfTheList)
{
    fw::RxList<Dish> source(dishes("a1 b2 c3"));
    auto keyed = makeTable();
    auto plain = makeList();
    keyed->follow(source, dishKey);
    plain->follow(source);
    fw::RowProxy<Dish> proxy;
    proxy.setSourceModel(keyed.get());
    proxy.sort(1);
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{keyed.get(), plain.get(), &proxy})
        check(m);
    // follow() has already brought in the source's rows, so row 1 exists and is b.
    QPersistentModelIndex heldB(keyed->index(1, 0));
    Announcements keyedSeen(keyed.get());
    Announcements plainSeen(plain.get());

    // The edits run in order, and b survives each of them: it is pushed to row 2 by the insert,
    // gets price 7 there, returns to row 1 when a goes, and is at row 2 again after the set. A new
    // edit must keep b as well, or the check on heldB fails.
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"insert",
         [&] {
             source.insert(1, {QStringLiteral("x"), 9});
         }},
        {"append",
         [&] {
             source.append({QStringLiteral("y"), 0});
         }},
        {"replace",
         [&] {
             source.replace(2, {QStringLiteral("b"), 7});
         }},
        {"remove", [&] { source.removeAt(0); }},
        {"remove where", [&] { source.removeWhere([](const Dish& d) { return d.price == 0; }); }},
        {"set", [&] { source.set(dishes("c3 z1 b7 x9")); }},
        {"update in place", [&] { source.update([](std::vector<Dish>& v) { v.back().price = 4; }); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit();
        // Compared with the source itself after each edit, so both models must be up to date as
        // soon as the edit returns.
        EXPECT_EQ(keyed->rows(), source.value());
        EXPECT_EQ(plain->rows(), source.value());
        ASSERT_TRUE(heldB.isValid());
        EXPECT_EQ(heldB.data().toString(), QStringLiteral("b"));
    }
    EXPECT_EQ(keyedSeen.resets, 0);
    EXPECT_GT(plainSeen.resets, 0); // without a key, whole changes reset

    // Done after the reset counts are read, so that emptying the list has no part in them. This is
    // also the one change that takes b away.
    source.clear();
    EXPECT_TRUE(keyed->rows().empty());
    EXPECT_TRUE(plain->rows().empty());
    EXPECT_FALSE(heldB.isValid());
}

TEST(ListModelFollow, EitherSideMayGoFirst)
{
    auto source = std::make_unique<fw::RxList<Dish>>(dishes("a1"));
    {
        auto model = makeList();
        model->follow(*source);
    }
    // The model's subscription has to end with the model, or this append would call into a
    // destroyed object.
    source->append({QStringLiteral("b"), 2}); // the model is gone: nobody listens

    auto model = makeList();
    model->follow(*source, dishKey);
    // The model holds its own rows, so they must remain readable and editable once the source is
    // destroyed.
    source.reset();
    EXPECT_EQ(model->rows(), dishes("a1 b2")); // keeps its last rows
    model->append({QStringLiteral("c"), 3});
    EXPECT_EQ(model->size(), 3);
}

// ---- Filtering and sorting.

TEST(RowProxyTest, FilterRunsAgainOnDemandAndSortsByKeyOrColumn)
{
    auto list = makeList();
    list->assign(dishes("a3 b12 c1 d7 e2"));
    fw::RowProxy<Dish> proxy;
    proxy.setSourceModel(list.get());
    check(&proxy);
    // The predicate reads this string by reference, so its answers change with the string while
    // the proxy gets no signal. The string must stay alive until the predicate is replaced below.
    QString wanted = QStringLiteral("abd");
    proxy.setPredicate([&wanted](const Dish& d) { return wanted.contains(d.key); });
    EXPECT_EQ(proxyKeys(proxy), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}));

    // The predicate's input changes: nothing happens until refilter().
    wanted = QStringLiteral("ce");
    EXPECT_EQ(proxy.rowCount(), 3);
    proxy.refilter();
    EXPECT_EQ(proxyKeys(proxy), (std::vector<QString>{QStringLiteral("c"), QStringLiteral("e")}));

    // An empty predicate turns filtering off, so the next comparison sees all five rows.
    proxy.setPredicate({});
    proxy.setSortKey([](const Dish& d) { return d.price; });
    proxy.sort(0, Qt::DescendingOrder);
    auto shown = [&proxy] {
        std::vector<QString> out;
        for (int r = 0; r < proxy.rowCount(); ++r)
            out.push_back(proxy.index(r, 0).data().toString());
        return out;
    };
    EXPECT_EQ(shown(),
              (std::vector<QString>{QStringLiteral("b12"), QStringLiteral("d7"), QStringLiteral("a3"), QStringLiteral("e2"),
                                    QStringLiteral("c1")}));

    // A source edit lands in its sorted place, and the predicate applies to the new value at once.
    proxy.setPredicate([](const Dish& d) { return d.price < 10; });
    // Source row 2 is c, whatever place the proxy shows it in. Its price goes from 1 to 8, which
    // takes it from last to first in descending order, while b12 is hidden by the new predicate.
    list->replace(2, {QStringLiteral("c"), 8});
    EXPECT_EQ(shown(),
              (std::vector<QString>{QStringLiteral("c8"), QStringLiteral("d7"), QStringLiteral("a3"), QStringLiteral("e2")}));
}

TEST(TableModelTest, ColumnsGiveHeadersAlignmentAndSortKeys)
{
    auto table = makeTable();
    // The prices have different lengths on purpose: 900 comes before 1000 as a number but after it
    // as text.
    table->assign(dishes("a900 b1000"));
    check(table.get());
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Price"));
    EXPECT_EQ(Qt::Alignment(table->index(0, 1).data(Qt::TextAlignmentRole).toInt()), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(table->index(1, 1).data().toString(), QStringLiteral("1000"));
    EXPECT_EQ(table->index(1, 1).data(fw::SortKeyRole), QVariant(1000));
    EXPECT_EQ(table->index(1, 0).data(fw::SortKeyRole), QVariant(QStringLiteral("b"))); // no key: the text

    // A header click sorts the price column as numbers (as text "1000" would come first).
    fw::RowProxy<Dish> proxy;
    proxy.setSourceModel(table.get());
    QTableView view;
    fw::setUpRowView(&view, &proxy, 24);
    view.sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(proxyKeys(proxy), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    view.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(proxyKeys(proxy), (std::vector<QString>{QStringLiteral("b"), QStringLiteral("a")}));
}

// ---- Painting rows from the row value.

class DishDelegate : public fw::RowDelegate<Dish> {
public:
    using fw::RowDelegate<Dish>::RowDelegate;
    // Mutable because paintRow() is const but has to record the key of each row it draws, in
    // drawing order.
    mutable std::vector<QString> painted;

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const Dish& row) const override
    {
        painted.push_back(row.key);
        const QRect r = option.rect.adjusted(8, 0, -8, 0);
        // Leaves 56 pixels free on the right for the price, which is drawn into the full
        // rectangle, so the long name is cut before it reaches it.
        const QRect name = r.adjusted(0, 0, -56, 0);
        drawElided(painter, name, QStringLiteral("Dish %1 with a long name that will not fit").arg(row.key));
        drawElided(painter, r, QStringLiteral("%1.00").arg(row.price), Qt::AlignRight | Qt::AlignVCenter);
    }
};

TEST(ListModelDelegate, PaintsTheSourceRowBehindEachProxyIndex)
{
    auto list = makeList();
    // The remainder by 97 spreads the matching rows thinly: only keys 5, 102, 199 and so on up to
    // 4952 have price 5. Those 52 rows lie far from their proxy positions, so a delegate that used
    // the proxy row as a source row would draw the wrong dish.
    std::vector<Dish> rows;
    for (int i = 0; i < 5000; ++i)
        rows.push_back({QString::number(i), i % 97});
    list->assign(rows);
    fw::RowProxy<Dish> proxy;
    proxy.setSourceModel(list.get());
    proxy.setPredicate([](const Dish& d) { return d.price == 5; });
    // The minus sign turns the proxy's ascending sort into descending keys, so 4952 comes first.
    proxy.setSortKey([](const Dish& d) { return -d.key.toInt(); }); // newest first
    proxy.sort(0);
    DishDelegate delegate(28);
    QListView view;
    fw::setUpRowView(&view, &proxy, &delegate);
    view.resize(300, 200);
    view.show();
    view.setCurrentIndex(proxy.index(1, 0));
    QApplication::processEvents();
    // Showing the view may already have painted rows. Dropping those leaves only the keys drawn
    // for the screenshot.
    delegate.painted.clear();
    const QString shot = testsupport::saveScreenshot(&view, QStringLiteral("list_model_delegate"));
    EXPECT_TRUE(QFileInfo::exists(shot));

    // Only the visible rows are painted, each from its own source row.
    std::vector<QString> expected;
    // Takes as many expected keys as were painted, from the highest down, so the comparison covers
    // which rows were drawn and in what order.
    for (int i = 4999; i >= 0 && expected.size() < delegate.painted.size(); --i)
        if (i % 97 == 5)
            expected.push_back(QString::number(i));
    // With nothing painted, the expected list would be empty too and the comparison would pass.
    ASSERT_FALSE(delegate.painted.empty());
    // A height of 200 holds 7 whole rows of 28, and two more are allowed for rows cut off at the
    // edges, so the limit is 9 out of 52 rows.
    EXPECT_LE(delegate.painted.size(), size_t(200 / 28 + 2));
    EXPECT_EQ(delegate.painted, expected);
    EXPECT_EQ(view.visualRect(proxy.index(0, 0)).height(), 28);
}

// A row's text cut to fit is the one its font, its resolution and its width give, however often
// and in whatever order rows of other widths and fonts were drawn before it.
TEST(RowDelegateText, DrawElidedCutsEachTextForItsOwnFontAndWidth)
{
    struct Case {
        int pixelSize;
        int width;
        qreal ratio;
        QString text;
    };
    const QString longText = QStringLiteral("House special number 12 with a side of rice and a drink");
    // The long text returns with the same width in another font, the same font at another width,
    // and another pixel ratio, and some cases repeat after different ones. A cut remembered under
    // too few of these properties would show up as a different image.
    const Case cases[] = {
        {13, 400, 1.0, longText},
        {13, 90, 1.0, longText},
        {20, 90, 1.0, longText},
        {13, 400, 1.0, longText},
        {13, 90, 2.0, longText},
        {20, 400, 1.0, longText},
        {13, 90, 1.0, QStringLiteral("Tea")},
        {13, 90, 1.0, longText},
    };
    // Renders one case on a new image, either through the delegate's helper or with Qt's own
    // elidedText() and drawText(). The rest of the setup is shared, so a difference between the
    // images comes from the text drawing.
    const auto drawn = [](const Case& c, bool byDelegate) {
        // The size is in device pixels, 840 by 80 at ratio 2. Setting the ratio afterwards lets
        // the rectangle below keep the same logical coordinates in each case.
        QImage image(QSize(420, 40) * c.ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(c.ratio);
        // A new QImage has undefined pixels, so without the fill two images could differ where
        // nothing was drawn.
        image.fill(Qt::white);
        QPainter p(&image);
        QFont f = p.font();
        f.setPixelSize(c.pixelSize);
        p.setFont(f);
        p.setPen(Qt::black);
        const QRect rect(4, 4, c.width, 30);
        if (byDelegate)
            fw::RowDelegateBase::drawElided(&p, rect, c.text);
        else
            p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       p.fontMetrics().elidedText(c.text, Qt::ElideRight, c.width));
        // The painter must let go of the image before it is returned.
        p.end();
        return image;
    };
    // In the second round each text has been drawn before, and the first case now directly follows
    // a narrower one, so results kept from earlier drawing are tested too.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(round) + ": " + std::to_string(c.pixelSize) + "px, " + std::to_string(c.width)
                         + " wide, x" + std::to_string(c.ratio) + ", " + c.text.toStdString());
            EXPECT_EQ(drawn(c, true), drawn(c, false));
        }
    // The cut itself: a narrow row shows less ink than a wide one of the same text.
    const auto ink = [](const QImage& image) {
        qint64 dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    // The equality above only shows that both ways agree. This shows that the text really is
    // shortened at width 90 compared with width 400.
    EXPECT_LT(ink(drawn(cases[1], true)), ink(drawn(cases[0], true)));
}

} // namespace list_model_test
