// The cell delegate in a table on a page: click-to-edit commits one row's change on every way out
// of the editor (Enter, Tab, Backtab, arrows at the text's edge, focus loss) and moves within its
// own table only; Escape drops the edit; destructive actions wait for a confirmation; the more
// actions menu runs only the picked entry; screenshots of the cell kinds in light and dark.
#include "app/custom_widgets/tables/cell_navigation.h"
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/animation.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"

#include <QtCore/QAbstractTableModel>
#include <cmath>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

namespace cell_delegate_test {

using grid::TableDesignUtil;

// A stock grid: a name, then two quantity columns that edit; row 1's first quantity is read-only
// so navigation has something to skip. Cells are built when asked, as the real model does.
class StockModel : public QAbstractTableModel {
public:
    // Row r starts as "Item r", r times 10 and an empty string, so row 2 holds "Item 2", "20" and
    // "". The first quantity shows that typing adds to existing text, and the empty second one
    // that a typed value can stand alone.
    explicit StockModel(int rows)
    {
        for (int r = 0; r < rows; ++r)
            m_rows.push_back({QStringLiteral("Item %1").arg(r), QString::number(r * 10), QString()});
    }
    // The model is a flat table, so a valid parent index has no rows or columns of its own.
    // Without that test each cell would claim children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    // The one rule for what may be edited: data(), flags() and setData() all ask it, so the drawn
    // cell, the item flags and the write agree. With three rows it leaves five editable cells, and
    // column 0 is never one of them.
    bool editable(int row, int column) const { return column > 0 && !(row == 1 && column == 1); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The index must be valid, because its row and column go straight into the vector and the
        // array. The text is read on each call, so a cell asked for after setData() carries the
        // new value.
        const QString& text = m_rows[index.row()][index.column()];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return text;
        if (role != grid::kGridCellRole)
            return {};
        if (index.column() == 0)
            return QVariant::fromValue(TableDesignUtil::normalDataGridCell(QStringLiteral("name"), text));
        grid::GridCell cell = TableDesignUtil::inputDataGridCell(QStringLiteral("qty"), text, QStringLiteral("Qty"));
        // Cell (1,1) is still built as an input cell and only its editable flag is turned off, so
        // navigation meets a read-only input there and not another kind of cell. std::get throws
        // if the content is of another alternative, so this must stay paired with the input
        // builder.
        std::get<grid::InputCell>(cell.content).editable = editable(index.row(), index.column());
        return QVariant::fromValue(cell);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The base flags do not include ItemIsEditable, so it is added for the cells that
        // editable() allows and the others keep the base set.
        return QAbstractTableModel::flags(index) | (editable(index.row(), index.column()) ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // A refused write returns before the signal, so the change spies count only values that
        // were stored.
        if (role != Qt::EditRole || !editable(index.row(), index.column()))
            return false;
        m_rows[index.row()][index.column()] = value.toString();
        // The text is stored before the signal, so a listener that reads the cell back gets the
        // new value. The range is the single index, which is why one committed edit shows up as
        // one change with the same row at both ends.
        Q_EMIT dataChanged(index, index);
        return true;
    }
    QString value(int row, int column) const { return m_rows[row][column]; }

private:
    std::vector<std::array<QString, 3>> m_rows;
};

// Handles to one table on the page, none of them owning: the page owns the view, and makeTable()
// hands the model to the view. The model member stays null for a table built on another model
// class, so tests that use ActionModel keep their own pointer to it.
struct Table {
    StockModel* model = nullptr;
    QTableView* view = nullptr;
    grid::GridCellDelegate* delegate = nullptr;
};

class CellDelegate : public testsupport::ScreenTest {
protected:
    // With animations off, a test can read its result after a plain settle. The thumbnail hover
    // test turns them on for itself, because its subject is the animation.
    CellDelegate()
    {
        fw::setAnimationsEnabled(false);
        l10n::installTranslations();
    }
    // Translations, the animation switch, the theme mode and the colours are process-wide, so
    // whatever a test changed would carry over into the next one. The colours are cleared after
    // the mode is set, in the same order as in the light and dark test.
    ~CellDelegate() override
    {
        fw::Translations::instance().clear();
        fw::setAnimationsEnabled(true);
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
    // Builds a table under the given page and passes the model to it, so the model must be on the
    // heap and must not be deleted by the test. The page still has to put the view in its layout;
    // this only gives it a parent.
    static Table makeTable(QWidget* page, QAbstractItemModel* model, const QString& name, int rowHeight = 48)
    {
        Table table;
        // The parameter is the general model class so that both test models fit. The cast gives
        // null for an ActionModel, and clickCell() therefore works only with stock tables.
        table.model = dynamic_cast<StockModel*>(model);
        table.view = new QTableView(page);
        table.view->setObjectName(name);
        // QTableView::setModel() does not take ownership, so the parent link is what deletes the
        // model along with its view.
        model->setParent(table.view);
        grid::TableLook look;
        // At a factor of 1 the pixel sizes that the tests check, such as the 48 high menu entries
        // and the 35 wide thumbnail, are plain unscaled numbers.
        look.sizeFactor = 1;
        table.delegate = new grid::GridCellDelegate(look, table.view);
        table.view->setModel(model);
        table.view->setItemDelegate(table.delegate);
        table.view->setEditTriggers(QAbstractItemView::NoEditTriggers); // the delegate opens editors itself
        // Without selection, a click leaves no highlight behind on the cells that are drawn for
        // screenshots.
        table.view->setSelectionMode(QAbstractItemView::NoSelection);
        table.view->verticalHeader()->hide();
        table.view->verticalHeader()->setDefaultSectionSize(rowHeight);
        table.view->horizontalHeader()->setDefaultSectionSize(160);
        return table;
    }
    // Two stock grids of three rows, one above the other (a dialog's grid over a listing's).
    void placeTwo()
    {
        // Fills m_a, m_b and m_outside while the page is being built, so they can be used only
        // after this call. The settle that follows lets the layout place the views, which
        // clickCell() depends on when it asks for a cell's rectangle.
        showPage([this] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            m_a = makeTable(page, new StockModel(3), QStringLiteral("tableA"));
            m_b = makeTable(page, new StockModel(3), QStringLiteral("tableB"));
            m_outside = new QPushButton(QStringLiteral("Elsewhere"), page);
            m_outside->setObjectName(QStringLiteral("outside"));
            column->addWidget(m_a.view);
            column->addWidget(m_b.view);
            column->addWidget(m_outside);
            return page;
        });
        settle();
    }
    // Clicks the middle of a cell of a stock table. visualRect() answers in viewport coordinates,
    // so the click goes to the viewport and not to the view, whose origin can differ. The cell
    // must be scrolled into sight for the point to hit it.
    void clickCell(const Table& table, int row, int column)
    {
        const QRect cell = table.view->visualRect(table.model->index(row, column));
        QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }
    // The open editor of `table` and the cell it edits ({-1, -1} when none).
    std::pair<QLineEdit*, grid::CellPosition> editing(const Table& table)
    {
        // Editors are found by object name under the viewport, so the search stays within one
        // table. Hidden ones are passed over because an item view hides a closed editor and
        // deletes it later, which means an old one can still be among the children.
        for (auto* editor : table.view->viewport()->findChildren<QLineEdit*>(QStringLiteral("gridCellEditor"))) {
            if (!editor->isVisible())
                continue;
            // The edited cell is worked out from where the editor stands: its centre, in viewport
            // coordinates, is given to indexAt(). This checks the position the user sees and needs
            // no access to the delegate's own state.
            const QModelIndex at = table.view->indexAt(editor->geometry().center());
            return {editor, {at.row(), at.column()}};
        }
        return {nullptr, {-1, -1}};
    }
    void key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Settling after the key lets the commit and any move to another cell finish before the
        // test looks. The target may be gone by then, so callers look the editor up again instead
        // of reusing the pointer.
        QTest::keyClick(target, key, modifiers);
        settle();
    }

    Table m_a, m_b;
    QPushButton* m_outside = nullptr;
};

TEST_F(CellDelegate, EditingOneCellChangesOneRowOnly)
{
    placeTwo();
    // Both spies are in place before the click, so a write caused by merely opening the editor
    // would be counted as well.
    QSignalSpy changes(m_a.model, &QAbstractItemModel::dataChanged);
    QSignalSpy others(m_b.model, &QAbstractItemModel::dataChanged);
    clickCell(m_a, 2, 1);
    auto [editor, at] = editing(m_a);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(at, (grid::CellPosition{2, 1}));
    EXPECT_EQ(editor->text(), QStringLiteral("20"));
    EXPECT_EQ(editor->cursorPosition(), 2); // the caret at the end
    // The caret stands after "20", so the typed 5 gives "205". Had the editor opened with its text
    // selected, the same key would have left "5".
    QTest::keyClicks(editor, QStringLiteral("5"));
    key(editor, Qt::Key_Tab);

    ASSERT_EQ(changes.count(), 1);
    // The two arguments of dataChanged are the corners of the changed range. Both having row 2
    // shows that the commit touched one row and did not announce the whole table.
    const auto topLeft = changes.at(0).at(0).value<QModelIndex>(), bottomRight = changes.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(topLeft.row(), 2);
    EXPECT_EQ(bottomRight.row(), 2);
    EXPECT_EQ(m_a.model->value(2, 1), QStringLiteral("205"));
    EXPECT_EQ(others.count(), 0);
}

// One key press of a navigation case. The modifiers default to none, so a plain key can be written
// as a single value in braces.
struct KeyStep {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
};

// One navigation case: where editing starts, which keys follow the typed "7", and what must hold
// afterwards. The end position and the commit are separate, because an editor can stay open with
// its text not yet in the model.
struct NavigationRow {
    const char* name;
    grid::CellPosition start;
    std::vector<KeyStep> keys;       // pressed after typing "7"
    grid::CellPosition editingAfter; // {-1, -1}: no editor open
    bool committed;                  // "7" reached the model at the start cell
};

class CellNavigation : public CellDelegate, public ::testing::WithParamInterface<NavigationRow> {};

// Opens the start cell, types "7", plays the keys one by one, then checks three things: which cell
// is being edited, what the model holds at the start cell, and that the second table has no
// editor. Starting at (2,1), the text "20" becomes "207" when it is committed.
TEST_P(CellNavigation, CommitsAndMovesWithinItsTable)
{
    const NavigationRow& row = GetParam();
    placeTwo();
    // Taken before the click, so the expected text can be built from the start value whether or
    // not the case commits.
    const QString before = m_a.model->value(row.start.row, row.start.column);
    clickCell(m_a, row.start.row, row.start.column);
    QLineEdit* editor = editing(m_a).first;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("7"));
    for (const KeyStep& step : row.keys) {
        // A key can close the editor or open one in another cell, so the current one is looked up
        // before each step. If a case lists a further key after its editor has closed, the
        // assertion stops it here with a clear failure.
        QLineEdit* current = editing(m_a).first;
        ASSERT_NE(current, nullptr);
        key(current, step.key, step.modifiers);
    }
    EXPECT_EQ(editing(m_a).second, row.editingAfter);
    // An uncommitted case leaves the model as it was, for one of two reasons: Escape dropped the
    // text, or, as when Left only moves the caret, the editor is still open and holds it.
    EXPECT_EQ(m_a.model->value(row.start.row, row.start.column), row.committed ? before + QStringLiteral("7") : before);
    EXPECT_EQ(editing(m_b).first, nullptr);
}

// Editable cells: (0,1) (0,2) (1,2) (2,1) (2,2); (1,1) is read-only.
INSTANTIATE_TEST_SUITE_P(
    Rows, CellNavigation,
    ::testing::Values(NavigationRow{"TabMovesOn", {0, 1}, {{Qt::Key_Tab}}, {0, 2}, true},
                      NavigationRow{"TabSkipsTheReadOnlyCell", {0, 2}, {{Qt::Key_Tab}}, {1, 2}, true},
                      NavigationRow{"TabWrapsToTheFirstCellOfThisTable", {2, 2}, {{Qt::Key_Tab}}, {0, 1}, true},
                      NavigationRow{"BacktabWrapsToTheLast", {0, 1}, {{Qt::Key_Backtab, Qt::ShiftModifier}}, {2, 2}, true},
                      NavigationRow{"CtrlTabGoesBack", {0, 2}, {{Qt::Key_Tab, Qt::ControlModifier}}, {0, 1}, true},
                      NavigationRow{"EnterCommitsAndMovesOn", {2, 1}, {{Qt::Key_Return}}, {2, 2}, true},
                      NavigationRow{"RightAtTheEndMovesRight", {0, 1}, {{Qt::Key_Right}}, {0, 2}, true},
                      NavigationRow{"LeftInsideTheTextMovesTheCaret", {0, 2}, {{Qt::Key_Left}}, {0, 2}, false},
                      NavigationRow{"LeftAtTheStartMovesLeft", {0, 2}, {{Qt::Key_Home}, {Qt::Key_Left}}, {0, 1}, true},
                      NavigationRow{"UpSkipsTheReadOnlyCell", {2, 1}, {{Qt::Key_Up}}, {0, 1}, true},
                      NavigationRow{"DownFromTheLastRowStopsEditing", {2, 2}, {{Qt::Key_Down}}, {-1, -1}, true},
                      NavigationRow{
                          "LeftIntoTheNameColumnStopsEditing", {0, 1}, {{Qt::Key_Home}, {Qt::Key_Left}}, {-1, -1}, true},
                      NavigationRow{"EscapeDropsTheEdit", {0, 1}, {{Qt::Key_Escape}}, {-1, -1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellDelegate, FocusLossCommits)
{
    placeTwo();
    // This cell starts empty, so after the commit the model must hold exactly the typed "9".
    clickCell(m_a, 0, 2);
    QLineEdit* editor = editing(m_a).first;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("9"));
    // The button lies outside both tables, so the editor loses focus to something that is neither
    // a cell nor another editor. No key is sent, which leaves the loss of focus as the only cause
    // for the commit.
    click(QStringLiteral("outside"));
    EXPECT_EQ(editing(m_a).first, nullptr);
    EXPECT_EQ(m_a.model->value(0, 2), QStringLiteral("9"));
}

TEST_F(CellDelegate, TwoTablesKeepTheirOwnOrder)
{
    placeTwo();
    // Editing in B, then Tab from A's last cell: A wraps to its own first cell, B's edit is closed
    // by the focus moving, and nothing of B is reached from A.
    clickCell(m_b, 0, 1);
    ASSERT_NE(editing(m_b).first, nullptr);
    // Clicking in A takes the focus from B's editor. Cell (2,2) is the last editable one, so the
    // Tab below has to wrap.
    clickCell(m_a, 2, 2);
    EXPECT_EQ(editing(m_b).first, nullptr);
    key(editing(m_a).first, Qt::Key_Tab);
    EXPECT_EQ(editing(m_a).second, (grid::CellPosition{0, 1}));
    EXPECT_EQ(editing(m_b).first, nullptr);
    // And B's order is B's: Backtab from its first cell lands on its last.
    clickCell(m_b, 0, 1);
    // A keyboard's Shift+Tab reaches Qt as Key_Backtab with Shift held, so both are sent here.
    // From (0,1), the first editable cell, going back must wrap to (2,2).
    key(editing(m_b).first, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editing(m_b).second, (grid::CellPosition{2, 2}));
}

TEST_F(CellDelegate, TheEditorRefusesLettersAndTooLargeNumbers)
{
    placeTwo();
    clickCell(m_a, 0, 2);
    QLineEdit* editor = editing(m_a).first;
    ASSERT_NE(editor, nullptr);
    // keyClicks() sends one character at a time, so the "a" is refused alone while the digits on
    // either side of it are kept, giving "12".
    QTest::keyClicks(editor, QStringLiteral("1a2"));
    EXPECT_EQ(editor->text(), QStringLiteral("12"));
    editor->clear();
    // Thirteen digits are typed into the emptied editor and twelve remain: the closing 9 is
    // refused, and what was already there is not replaced or cleared.
    QTest::keyClicks(editor, QStringLiteral("1122334455559"));
    EXPECT_EQ(editor->text(), QStringLiteral("112233445555"));
}

// A table of action cells and a read-only input cell, one row each.
class ActionModel : public QAbstractTableModel {
public:
    // One cell for each row, in a single column. Assigning to it sends no model signal, so the
    // tests that show a table fill it before the view gets the model.
    std::vector<grid::GridCell> cells;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cells.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the grid cell role gets an answer. There is no display text to fall back on, so
        // whatever appears in the table was drawn from the GridCell. The row must be within the
        // list.
        return role == grid::kGridCellRole ? QVariant::fromValue(cells[index.row()]) : QVariant();
    }
};

// One case of the confirmation test. The answer matters only when there is a confirmer to give it;
// in the case without one it is not read.
struct ConfirmRow {
    const char* name;
    bool hasConfirmer;
    bool answer;
    QStringList reported;
};

class DestructiveAction : public CellDelegate, public ::testing::WithParamInterface<ConfirmRow> {};

// Presses a harmless and a destructive button in the same cell and compares what was reported. The
// edit must come through in each case, so a missing delete cannot be put down to clicks that did
// not arrive.
TEST_P(DestructiveAction, RunsOnlyAfterAYes)
{
    const ConfirmRow& row = GetParam();
    auto* model = new ActionModel;
    model->cells = {TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("remove"),
                                                                     QStringLiteral("Delete Item & Co?"))};
    Table table;
    // The builder fills table through its reference capture, so its members can be used only once
    // the page has been shown. The same pattern recurs in the tests below.
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        table = makeTable(page, model, QStringLiteral("actions"));
        column->addWidget(table.view);
        return page;
    });
    settle();
    QStringList asked, reported;
    // The confirmer gets the question and a callback that carries the action out. Saying no means
    // simply not calling it, and the delegate needs no separate answer. The second text is not
    // looked at here.
    if (row.hasConfirmer)
        table.delegate->setConfirmer([&](const QString& question, const QString&, std::function<void()> proceed) {
            asked << question;
            if (row.answer)
                proceed();
        });
    QObject::connect(table.delegate, &grid::GridCellDelegate::actionTriggered, [&](const QModelIndex& index, const QString& id) {
        // Reports are kept as "row:id", so one string comparison checks the cell, the action and
        // the order together.
        reported << QStringLiteral("%1:%2").arg(index.row()).arg(id);
    });
    const QRect cell = table.view->visualRect(model->index(0, 0));
    // The button places are asked of the delegate, so the clicks follow its layout even if sizes
    // or gaps change. The count is asserted before the rectangles are indexed.
    const auto rects = table.delegate->actionRects(cell, std::get<grid::ActionsCell>(model->cells[0].content));
    ASSERT_EQ(rects.size(), 2u);
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, rects[0].center()); // edit: no question
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, rects[1].center()); // delete
    settle();
    EXPECT_EQ(reported, row.reported);
    // The question must arrive once and with its "&" as written. The list having one entry also
    // shows that the edit press asked nothing.
    EXPECT_EQ(asked, row.hasConfirmer ? QStringList{QStringLiteral("Delete Item & Co?")} : QStringList{});
}

// A refusal and a missing confirmer must end the same way, with only the edit reported. A
// destructive action without anyone to ask is therefore held back, not run.
INSTANTIATE_TEST_SUITE_P(Rows, DestructiveAction,
                         ::testing::Values(ConfirmRow{"Yes", true, true, {"0:edit", "0:remove"}},
                                           ConfirmRow{"No", true, false, {"0:edit"}},
                                           ConfirmRow{"NoConfirmerRefuses", false, false, {"0:edit"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tick box reports its toggle only for a click on the box itself, and a box without a toggle
// reports nothing.
TEST_F(CellDelegate, ATickBoxReportsItsToggleOnlyWhenTheBoxIsClicked)
{
    auto* model = new ActionModel;
    // The first box carries an action id and the second an empty one. Both are clicked in the
    // middle below, so the id is what decides whether there is a report.
    model->cells = {{QStringLiteral("available"), grid::CheckCell{true, QStringLiteral("toggle"), QStringLiteral("Available")}},
                    {QStringLiteral("available"), grid::CheckCell{false, QString(), QStringLiteral("Available")}}};
    Table table;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        table = makeTable(page, model, QStringLiteral("ticks"));
        column->addWidget(table.view);
        return page;
    });
    settle();
    QStringList reported;
    QObject::connect(table.delegate, &grid::GridCellDelegate::actionTriggered, [&](const QModelIndex& index, const QString& id) {
        reported << QStringLiteral("%1:%2").arg(index.row()).arg(id);
    });
    const QRect first = table.view->visualRect(model->index(0, 0));
    const QRect box = table.delegate->checkRect(first);
    // The clicks only prove something if the box lies inside its cell; otherwise they could land
    // on a neighbouring row.
    ASSERT_TRUE(first.contains(box));
    // The point is at the cell's middle height and 2 from its left edge, so it misses the box
    // sideways only and still belongs to the same cell.
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, QPoint(first.left() + 2, first.center().y())); // beside the box
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, box.center());
    const QRect second = table.view->visualRect(model->index(1, 0));
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, table.delegate->checkRect(second).center());
    settle();
    EXPECT_EQ(reported, QStringList{QStringLiteral("0:toggle")});
}

// The live count beside its button: only a press on the button reports the action, a press on
// the count does not, and a cell without an action reports nothing.
TEST_F(CellDelegate, ACountedButtonReportsItsActionOnlyWhenTheButtonIsPressed)
{
    auto* model = new ActionModel;
    model->cells = {TableDesignUtil::countActionDataGridCell(QStringLiteral("actions"), 3, QStringLiteral("View Orders(3)"),
                                                             QStringLiteral("viewOrders")),
                    TableDesignUtil::countActionDataGridCell(QStringLiteral("actions"), 0, QStringLiteral("View Orders(0)"), QString())};
    Table table;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        table = makeTable(page, model, QStringLiteral("counted"));
        column->addWidget(table.view);
        return page;
    });
    // Wider than makeTable()'s usual 160, because the count and its button stand side by side and
    // both must lie wholly inside the cell for the assertions below.
    table.view->setColumnWidth(0, 300);
    settle();
    QStringList reported;
    QObject::connect(table.delegate, &grid::GridCellDelegate::actionTriggered, [&](const QModelIndex& index, const QString& id) {
        reported << QStringLiteral("%1:%2").arg(index.row()).arg(id);
    });
    const QRect first = table.view->visualRect(model->index(0, 0));
    const auto counted = std::get<grid::CountActionCell>(model->cells[0].content);
    // The delegate gives the count's and the button's rectangles in that order, with fractional
    // edges, hence the conversion to whole points for the clicks. The pill must end before the
    // button begins, or a press on one could count as the other.
    const auto [pill, button] = table.delegate->countActionRects(first, counted);
    ASSERT_TRUE(QRectF(first).contains(pill) && QRectF(first).contains(button));
    ASSERT_LT(pill.right(), button.left());
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, pill.center().toPoint());
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, button.center().toPoint());
    const QRect second = table.view->visualRect(model->index(1, 0));
    const auto silent = std::get<grid::CountActionCell>(model->cells[1].content);
    // This press hits the middle of the second row's button, whose action id is empty. It must
    // leave the list with the first row's single entry.
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, table.delegate->countActionRects(second, silent).second.center().toPoint());
    settle();
    EXPECT_EQ(reported, QStringList{QStringLiteral("0:viewOrders")});
    EXPECT_EQ(grid::cellPlainText(model->cells[0].content), QStringLiteral("3 View Orders(3)")) << "what sorting and reading aloud get";
}

// A catalogue row's quantity control: the add button and the circle report their tap, the pill
// its minus and plus, a press beside the control nothing; the pills cell reads as its labels.
TEST_F(CellDelegate, AQuantityControlReportsThePartPressedAndPillsReadAsTheirLabels)
{
    using Shown = grid::QuantityCell::Shown;
    auto* model = new ActionModel;
    // The three forms of the control, one for each row. The first two have an action for the whole
    // body only; the pill also has ids for its two ends, so a press must be told apart by where it
    // lands.
    model->cells = {
        TableDesignUtil::quantityDataGridCell(QStringLiteral("q"), {.shown = Shown::AddButton, .count = 0, .bodyActionId = "add"}),
        TableDesignUtil::quantityDataGridCell(QStringLiteral("q"), {.shown = Shown::Circle, .count = 4, .bodyActionId = "open"}),
        TableDesignUtil::quantityDataGridCell(
            QStringLiteral("q"),
            {.shown = Shown::Pill, .count = 12, .bodyActionId = "open", .minusActionId = "minus", .plusActionId = "plus"}),
    };
    Table table;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        table = makeTable(page, model, QStringLiteral("quantity"));
        column->addWidget(table.view);
        return page;
    });
    table.view->setColumnWidth(0, 240);
    settle();
    QStringList reported;
    QObject::connect(table.delegate, &grid::GridCellDelegate::actionTriggered, [&](const QModelIndex& index, const QString& id) {
        reported << QStringLiteral("%1:%2").arg(index.row()).arg(id);
    });
    // Looks up a row's cell and the parts of its control afresh for each press, so the points come
    // from the current layout.
    const auto parts = [&](int row) {
        const QRect cell = table.view->visualRect(model->index(row, 0));
        return std::pair{cell, table.delegate->quantityParts(cell, std::get<grid::QuantityCell>(model->cells[size_t(row)].content))};
    };
    const auto press = [&](QPointF at) { QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, at.toPoint()); };
    // These three presses come first and must add nothing: the final list holds just the four made
    // on the controls afterwards.
    for (int row = 0; row < 3; ++row) {
        const auto [cell, control] = parts(row);
        ASSERT_TRUE(QRectF(cell).contains(control.whole)) << row;
        // Centred in its cell.
        EXPECT_NEAR(control.whole.center().x(), QRectF(cell).center().x(), 1.0) << row;
        // Since the control is centred, a point 3 from the left edge is in the cell but off the
        // control.
        press(QPointF(cell.left() + 3, cell.center().y())); // beside the control
    }
    press(parts(0).second.whole.center());
    press(parts(1).second.whole.center());
    press(parts(2).second.minus.center());
    press(parts(2).second.plus.center());
    settle();
    // The pill has "open" as its body action too, yet "2:open" is absent: the presses on minus and
    // plus report their own ids and do not fall through to the body.
    EXPECT_EQ(reported, (QStringList{"0:add", "1:open", "2:minus", "2:plus"}));
    EXPECT_EQ(grid::cellPlainText(model->cells[2].content), QStringLiteral("12"));

    // Both labels, each one alone, and neither. The text joins the labels that are present with a
    // comma, so a single label must come out without one and an empty cell as an empty string.
    const struct {
        grid::CatalogPillsCell pills;
        const char* text;
    } cases[] = {
        {{.typeLabel = "Variation", .stockLabel = "Low: 2", .stockLow = true}, "Variation, Low: 2"},
        {{.typeLabel = "Simple"}, "Simple"},
        {{.stockLabel = "Out of stock", .stockOut = true}, "Out of stock"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const grid::GridCell cell = TableDesignUtil::catalogPillsDataGridCell(QStringLiteral("status"), c.pills);
        EXPECT_EQ(grid::cellPlainText(cell.content), QString::fromUtf8(c.text));
        // A missing label must give an empty rectangle, so the painter and the width have nothing
        // to reserve for it. The rectangle passed in is made up, as this layout needs no cell in
        // the view.
        const auto [type, stock] = table.delegate->catalogPillRects(QRect(0, 0, 400, 56), c.pills);
        EXPECT_EQ(type.isEmpty(), c.pills.typeLabel.isEmpty()) << c.text;
        EXPECT_EQ(stock.isEmpty(), c.pills.stockLabel.isEmpty()) << c.text;
        if (!type.isEmpty() && !stock.isEmpty()) {
            EXPECT_LT(type.right(), stock.left()) << "the type pill first, the stock pill after it";
        }
        // A cell with no pills asks for no width at all, and one with either pill asks for some.
        // The comparison checks both directions at once.
        EXPECT_EQ(table.delegate->naturalWidth(cell) == 0, type.isEmpty() && stock.isEmpty()) << c.text;
    }
}

// A row's actions behind one three-dot button, as a listing table with its actions as a menu
// draws them: View Details, then a red Delete.
grid::GridCell moreActionsCell()
{
    grid::ActionsCell actions;
    // As a menu, the cell is drawn with one button and the list below becomes the menu's entries.
    // The ids matter beyond the report: the menu test finds each entry by a name that ends in its
    // id.
    actions.asMenu = true;
    actions.actions = {{.id = QStringLiteral("view_detail"), .icon = grid::ActionIcon::ViewDetails, .label = QStringLiteral("View Details")},
                       {.id = QStringLiteral("delete"), .icon = grid::ActionIcon::Delete, .label = QStringLiteral("Delete"), .destructive = true}};
    return {TableDesignUtil::kActionColumn, std::move(actions)};
}

// Each action builder's buttons as laid out in a cell: edit and delete 32 across (a 20 glyph with 6
// round it) 4 apart; the lone view button 36 across; edit 36 and the larger eye 41, 5 apart. The
// first button starts 12 into the cell, centred on its height.
TEST(ActionButtons, EachBuilderLaysOutItsButtons)
{
    // What one builder should yield. The widths stand for the heights too, as the buttons are
    // square. The gap is checked only between neighbours, so the 0 of the single button is not
    // used.
    struct Row {
        const char* name;
        grid::GridCell cell;
        std::vector<int> widths;
        int gap;
    };
    const Row rows[] = {
        {"edit and delete", TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("delete")),
         {32, 32}, 4},
        {"view", TableDesignUtil::viewActionsDataGridCell(QStringLiteral("view")), {36}, 0},
        {"edit and view", TableDesignUtil::updateViewActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("view")),
         {36, 41}, 5},
    };
    grid::TableLook look;
    look.sizeFactor = 1;
    // The delegate is built without a view: the button layout follows from the look, the cell
    // rectangle and the cell's content alone.
    grid::GridCellDelegate delegate(look);
    // The cell starts at 100 and not at 0, so a layout that forgot the cell's own position would
    // fail. The first button is then expected at 100 + 12 = 112.
    const QRect cell(100, 0, 200, 56);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<QRect> rects = delegate.actionRects(cell, std::get<grid::ActionsCell>(row.cell.content));
        ASSERT_EQ(rects.size(), row.widths.size());
        EXPECT_EQ(rects.front().left(), 112);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].size(), QSize(row.widths[i], row.widths[i])) << "button " << i;
            EXPECT_EQ(rects[i].center().y(), cell.center().y()) << "button " << i;
            if (i > 0) {
                // QRect::right() is the last pixel inside, left plus width less 1, so one more is
                // taken off to get the free pixels. For edit and delete: 112 to 143, then 148 on,
                // and 148 - 143 - 1 = 4.
                EXPECT_EQ(rects[i].left() - rects[i - 1].right() - 1, row.gap);
            }
        }
    }
}

// The edit and delete pair is only as wide as its buttons; in a cell narrower than that (less its
// margins of 12) the pair, gaps included, is drawn smaller to fit rather than cut at the edge.
// The other builders' buttons keep their size.
TEST_F(CellDelegate, TheEditAndDeletePairShrinksIntoANarrowCell)
{
    grid::TableLook look;
    look.sizeFactor = 1;
    grid::GridCellDelegate delegate(look);
    const grid::GridCell pair = TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("delete"));
    struct Row {
        int cellWidth;
        int side; // each button's width and height
        int gap;
    };
    // The pair needs 32 + 4 + 32 = 68, and the room is the cell width less 24. A cell of 58 leaves
    // 34, half of that, so the sides become 16 and the gap 2. A cell of 75 leaves 51, three
    // quarters, giving 24 and 3.
    const Row rows[] = {
        {200, 32, 4}, // room to spare
        {92, 32, 4},  // exactly its 68 between the margins
        {58, 16, 2},  // half the room: half the size
        {75, 24, 3},  // three quarters
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cellWidth);
        const QRect cell(100, 0, row.cellWidth, 56);
        const std::vector<QRect> rects = delegate.actionRects(cell, std::get<grid::ActionsCell>(pair.content));
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[0].left(), 112);
        EXPECT_EQ(rects[0].size(), QSize(row.side, row.side));
        EXPECT_EQ(rects[1].size(), QSize(row.side, row.side));
        EXPECT_EQ(rects[1].left() - rects[0].right() - 1, row.gap);
        // For the cell of 58 this is met exactly: the second button ends at 112 + 16 + 2 + 16 - 1
        // = 145, and the cell's last pixel, 157, less 12 is 145 too.
        EXPECT_LE(rects[1].right(), cell.right() - 12) << "ends inside the cell's margin";
        EXPECT_EQ(rects[1].center().y(), cell.center().y());
    }
    const grid::GridCell editView = TableDesignUtil::updateViewActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("view"));
    // Edit and view need 36 + 5 + 41 = 82, far more than the 34 between this cell's margins, and
    // still keep their size. The shrinking belongs to the edit and delete pair alone.
    const std::vector<QRect> kept = delegate.actionRects(QRect(0, 0, 58, 56), std::get<grid::ActionsCell>(editView.content));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].size(), QSize(41, 41));

    // Painted: the delete glyph's red ink lies whole inside the narrow cell, about half as wide as
    // in a roomy one.
    ActionModel model;
    model.cells = {pair};
    const auto redInk = [&](int width) {
        // The image is 40 wider than the cell, so ink drawn past the cell's right edge would be
        // seen and measured instead of being lost at the image's border.
        QImage image(width + 40, 56, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, 56);
        delegate.paint(&painter, option, model.index(0, 0));
        painter.end();
        // Starts as a null rectangle, so the first red pixel becomes the box and later ones
        // stretch it. If nothing red is drawn it stays empty, which the assertions after the two
        // calls catch.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Takes clearly red pixels only. The softened ones at the glyph's edge are mixed
                // with white, which raises their green and blue, so the measured width can differ
                // by a pixel or so from the drawn one. The tolerance of 2 in the comparison allows
                // for that.
                if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                    ink |= QRect(x, y, 1, 1);
            }
        return ink;
    };
    const QRect roomy = redInk(200), narrow = redInk(58);
    ASSERT_FALSE(roomy.isEmpty());
    ASSERT_FALSE(narrow.isEmpty());
    EXPECT_LE(narrow.right(), 58 - 12);
    EXPECT_NEAR(narrow.width(), roomy.width() / 2.0, 2.0);
    // The pair in cells of 200, 92, 75 and 58, one under the other.
    QImage sheet(240, 4 * 56, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    {
        // The inner scope ends the painter before the sheet is turned into a pixmap, so the
        // drawing is complete by then.
        QPainter painter(&sheet);
        int y = 0;
        for (const int width : {200, 92, 75, 58}) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, y, width, 56);
            // The pen is set again in each pass because the same painter goes through the
            // delegate's paint() in between.
            painter.setPen(QColor(0xCB, 0xD5, 0xE1));
            // A one pixel outline drawn by QPainter reaches one pixel beyond a QRect's right and
            // bottom, so the rectangle is made smaller to keep the frame inside the cell it marks.
            painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
            delegate.paint(&painter, option, model.index(0, 0));
            y += 56;
        }
    }
    showPage([&sheet] {
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(sheet));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    });
    screenshot(QStringLiteral("table_edit_delete_pair_narrow_cells"));
}

TEST_F(CellDelegate, MoreActionsMenuRunsOnlyThePickedEntry)
{
    auto* model = new ActionModel;
    // Both rows hold the same actions, so the row number in a report is the only thing that tells
    // which button's menu was used.
    model->cells = {moreActionsCell(), moreActionsCell()};
    Table table;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        table = makeTable(page, model, QStringLiteral("more"));
        column->addWidget(table.view);
        return page;
    });
    settle();
    QStringList reported;
    // Answers yes at once, because Delete is destructive and would be held back without a
    // confirmer. The waiting itself is tested above.
    table.delegate->setConfirmer([](const QString&, const QString&, std::function<void()> proceed) { proceed(); });
    QObject::connect(table.delegate, &grid::GridCellDelegate::actionTriggered, [&](const QModelIndex& index, const QString& id) {
        reported << QStringLiteral("%1:%2").arg(index.row()).arg(id);
    });
    // Opens a row's menu as a user would, by pressing its three-dot button, and returns the menu
    // found by name, or null when none is open. The button is the first rectangle the delegate
    // gives for the cell.
    const auto open = [&](int row) -> QMenu* {
        const QRect cell = table.view->visualRect(model->index(row, 0));
        const auto rects = table.delegate->actionRects(cell, std::get<grid::ActionsCell>(model->cells[row].content));
        QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, rects.front().center());
        settle();
        return find<QMenu>(QStringLiteral("gridCellActionsMenu"));
    };
    QMenu* menu = open(1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("View Details"));
    // Entries 48 high (8 above and below their line), the menu 160 to 200 wide.
    for (QAction* entry : menu->actions())
        EXPECT_EQ(menu->actionGeometry(entry).height(), 48) << entry->text().toStdString();
    EXPECT_GE(menu->width(), 160);
    EXPECT_LE(menu->width(), 200);
    // The entry is triggered directly rather than clicked, and this does not close a QMenu, so the
    // menu is closed by hand. Settling before the next open() matters because both menus are
    // looked up by the same name.
    menu->findChild<QAction*>(QStringLiteral("gridCellAction_view_detail"))->trigger();
    menu->close();
    settle();
    EXPECT_EQ(reported, QStringList{QStringLiteral("1:view_detail")});
    menu = open(0);
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(QStringLiteral("gridCellAction_delete"))->trigger();
    menu->close();
    settle();
    // The list keeps the first pick and gains exactly one more, so opening and closing a menu
    // reports nothing by itself.
    EXPECT_EQ(reported, (QStringList{QStringLiteral("1:view_detail"), QStringLiteral("0:delete")}));
}

TEST_F(CellDelegate, TapsReportTheirActionsAndTooltipsShowTextAsWritten)
{
    auto* model = new ActionModel;
    // The first row's tooltip contains markup and the second row's is nothing but spaces, for the
    // tooltip checks at the end. The last two rows have no image source, so their boxes are
    // pressed without a picture to load.
    model->cells = {TableDesignUtil::readonlyClickableDataGridCell(QStringLiteral("4"), QStringLiteral("Set alert"),
                                                                   QStringLiteral("alert"), QStringLiteral("<b>Low</b> & soon")),
                    TableDesignUtil::readonlyClickableDataGridCell({}, QStringLiteral("Set alert"), QStringLiteral("alert2"),
                                                                   QStringLiteral("   ")),
                    TableDesignUtil::networkImageDataGridCell(QStringLiteral("pic"), {}, QStringLiteral("zoom")),
                    TableDesignUtil::imagePickerDataGridCell(QStringLiteral("pic"), {}, QStringLiteral("pick"))};
    Table table;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        table = makeTable(page, model, QStringLiteral("taps"));
        column->addWidget(table.view);
        return page;
    });
    settle();
    QStringList reported;
    QObject::connect(table.delegate, &grid::GridCellDelegate::actionTriggered, [&](const QModelIndex& index, const QString& id) {
        reported << QStringLiteral("%1:%2").arg(index.row()).arg(id);
    });
    const auto centreOf = [&](int row) { return table.view->visualRect(model->index(row, 0)).center(); };
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, centreOf(0));
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, centreOf(2)); // beside the thumbnail: nothing
    // Without a cell, imageRect() gives the place of the usual thumbnail. The overload used below
    // takes the image cell as well and so can give the picker's larger, centred box.
    const QRect thumbnail = table.delegate->imageRect(table.view->visualRect(model->index(2, 0)));
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, thumbnail.center());
    // The picker's box sits in the middle of its cell: a tap there picks, one where a thumbnail
    // would stand does nothing.
    const QRect pickerCell = table.view->visualRect(model->index(3, 0));
    const QRect picker = table.delegate->imageRect(pickerCell, std::get<grid::ImageCell>(model->cells[3].content));
    EXPECT_EQ(picker.center(), pickerCell.center());
    EXPECT_GT(picker.width(), thumbnail.width()) << "a box a little larger than a thumbnail";
    // Asserted because the next click counts on it: if the two places overlapped there, the press
    // meant to miss the picker would hit it.
    ASSERT_FALSE(picker.contains(table.delegate->imageRect(pickerCell).center()));
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, table.delegate->imageRect(pickerCell).center());
    QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {}, picker.center());
    settle();
    // Five presses, three reports. The two that landed in a cell but beside its image left no
    // trace.
    EXPECT_EQ(reported, (QStringList{QStringLiteral("0:alert"), QStringLiteral("2:zoom"), QStringLiteral("3:pick")}));

    const auto tooltipAt = [&](int row) {
        const QPoint at = centreOf(row);
        // The help event is sent straight to the viewport, so the test need not hold the pointer
        // still and wait for Qt to raise it. An empty result means that no tooltip is showing.
        QHelpEvent help(QEvent::ToolTip, at, table.view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(table.view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Blank first: a tooltip once shown fades out on a real timer, which this test does not wait for.
    EXPECT_EQ(tooltipAt(1), QString());
    // Qt shows a tooltip that looks like markup as rich text, which would turn "<b>" into bold
    // type. With the signs escaped, the user reads the characters as they were written.
    EXPECT_EQ(tooltipAt(0), QStringLiteral("&lt;b&gt;Low&lt;/b&gt; &amp; soon"));
    // There is one tooltip for the whole application, so it is taken down here and does not stay
    // up into the next test.
    QToolTip::hideText();
}

TEST_F(CellDelegate, ACentredThumbnailStandsInTheMiddleOfItsCellAtItsOwnSize)
{
    auto* model = new ActionModel;
    // The first row is the usual thumbnail and the second the centred one with its own size, 28,
    // and corner radius, 4. The rows are 56 high, which leaves room around both.
    model->cells = {TableDesignUtil::networkImageDataGridCell(QStringLiteral("pic"), {}, {}, true),
                    TableDesignUtil::centredThumbnailDataGridCell(QStringLiteral("pic"), {}, 28, 4, true)};
    Table table;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        table = makeTable(page, model, QStringLiteral("thumbs"), 56);
        column->addWidget(table.view);
        return page;
    });
    settle();
    const auto boxOf = [&](int row) {
        return table.delegate->imageRect(table.view->visualRect(model->index(row, 0)),
                                         std::get<grid::ImageCell>(model->cells[row].content));
    };
    const QRect usual = boxOf(0), centred = boxOf(1);
    const QRect centredCell = table.view->visualRect(model->index(1, 0));
    EXPECT_EQ(usual.width(), 35);
    EXPECT_EQ(centred.size(), QSize(28, 28));
    // One pixel of slack, since the centre of a QRect is a whole number and the spare room around
    // the box may not halve evenly.
    EXPECT_LE(std::abs(centred.center().x() - centredCell.center().x()), 1);
    EXPECT_LE(std::abs(centred.center().y() - centredCell.center().y()), 1);
    // Both distances are measured from the cell's own left edge. In a column of 160 the centred 28
    // box starts about 66 in, and the usual one must start nearer than that.
    EXPECT_LT(usual.left() - table.view->visualRect(model->index(0, 0)).left(), centred.left() - centredCell.left())
        << "the usual thumbnail keeps to the cell's start";
    // What the builder sets reaches the painter: the placeholder fallback and the 4 corners.
    const auto& cell = std::get<grid::ImageCell>(model->cells[1].content);
    EXPECT_EQ(cell.fallback, grid::ImageCell::Fallback::ProductPlaceholder);
    EXPECT_EQ(cell.cornerRadius, 4);
}

TEST_F(CellDelegate, CellKindsInLightAndDark)
{
    for (bool dark : {false, true}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        // The colours are cleared after each change of mode and before the cells are built, so the
        // second pass draws with the dark theme and not with colours left from the light one.
        AppColors::clear();
        auto* model = new ActionModel;
        // The list mixes ordinary values with awkward ones: a text too long for its column, markup
        // inside a customer's name, a state given as "01" and as a word, images without a usable
        // source, and a value of spaces only.
        model->cells = {
            TableDesignUtil::normalDataGridCell(QStringLiteral("name"),
                                                QStringLiteral("Chicken karahi, half, with two naans and a very long note")),
            TableDesignUtil::moneyDataGridCell(QStringLiteral("total"), 1250, QStringLiteral("Rs. ")),
            TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"), QStringLiteral("Preparing"),
                                                    QColor::fromRgb(0xFEF3C7), QColor::fromRgb(0xB45309)),
            TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("state"), QStringLiteral("01")),
            TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("state"), QStringLiteral("Pending")),
            TableDesignUtil::orderNumberListingDataGridCell(QStringLiteral("000042"), true, true),
            TableDesignUtil::customerSubtitleDataGridCell(QStringLiteral("Ana <b>Khan</b>"), QStringLiteral("0300 1234567")),
            TableDesignUtil::imageDataGridCell(),
            TableDesignUtil::networkImageDataGridCell(QStringLiteral("pic"), QStringLiteral("/etc/passwd")),
            TableDesignUtil::imagePickerDataGridCell(QStringLiteral("pic"), {}, QStringLiteral("pick")),
            TableDesignUtil::imagePickerDataGridCell(QStringLiteral("pic"), QStringLiteral("data:image/png;base64,AAAA"),
                                                     QStringLiteral("pick")),
            TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("delete")),
            moreActionsCell(),
            TableDesignUtil::inputDataGridCell(QStringLiteral("qty"), QStringLiteral("12"), QStringLiteral("Qty")),
            TableDesignUtil::readonlyClickableDataGridCell(QStringLiteral("  "), QStringLiteral("Set alert"),
                                                           QStringLiteral("open"))};
        Table table;
        QWidget* page = showPage([&] {
            auto* root = new QWidget;
            root->setAutoFillBackground(true);
            // The page and the view are given the same background for the current mode. A table in
            // dark colours on a light page would make the screenshot useless for judging contrast.
            QPalette palette = root->palette();
            palette.setColor(QPalette::Window, dark ? QColor::fromRgb(0x0F172A) : QColor(Qt::white));
            palette.setColor(QPalette::Base, dark ? QColor::fromRgb(0x0F172A) : QColor(Qt::white));
            root->setPalette(palette);
            auto* column = new QVBoxLayout(root);
            table = makeTable(root, model, QStringLiteral("kinds"), 44);
            table.view->setPalette(palette);
            table.view->horizontalHeader()->hide();
            table.view->horizontalHeader()->setDefaultSectionSize(260);
            table.view->setShowGrid(false);
            // Sized from the number of cells, so a cell added to the list is in the picture too:
            // fifteen rows of 44 and 2 more make 662. With a smaller view the last rows would be
            // scrolled out of sight.
            table.view->setFixedSize(262, 44 * int(model->cells.size()) + 2);
            column->addWidget(table.view);
            column->addStretch(1);
            return root;
        });
        settle();
        screenshot(dark ? QStringLiteral("grid_cells_dark") : QStringLiteral("grid_cells_light"), page);
    }
}

// A status pill whose cell is too narrow for its label on one line takes a second line, broken
// between words, and stays whole; only a cell too narrow even for that cuts it. Measured on the
// drawn pill: the height of its fill's box and the rightmost column it reaches.
TEST_F(CellDelegate, AStatusPillTakesASecondLineWhereItsCellIsNarrow)
{
    const QColor fill = QColor::fromRgb(0xFEF3C7), ink = QColor::fromRgb(0xB45309);
    ActionModel model;
    grid::TableLook look;
    look.sizeFactor = 1;
    const grid::GridCellDelegate cells(look);
    // Paints one cell of the given width into a fresh image and returns the height of the pill's
    // fill and the last column it reaches. The model is shared by the calls, and each one replaces
    // its only cell.
    const auto drawn = [&](const grid::GridCell& cell, int width) {
        model.cells = {cell};
        QImage image(width, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, 60);
        cells.paint(&painter, option, model.index(0, 0));
        painter.end();
        // The box of the pill's fill: its height and the rightmost column it reaches.
        int top = image.height(), bottom = -1, right = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) == fill) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    right = std::max(right, x);
                }
        return std::pair{bottom - top + 1, right};
    };
    // The first two labels have a space to break at, so two lines need less width than one.
    // "Pending" is a single word and gains nothing from a second line.
    const struct {
        const char* label;
        bool wraps; // a narrower width keeps it whole on two lines
    } rows[] = {{"Assigned to Preparing", true}, {"Out for delivery", true}, {"Pending", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const grid::GridCell cell = TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"),
                                                                            QString::fromLatin1(row.label), fill, ink);
        // The one-line width is rounded down and the two-line width up, so rounding cannot make an
        // unbroken label look narrower on two lines: 80.4 for both would give 80 and 81.
        const int natural = int(cells.naturalWidth(cell));
        const int twoLines = int(std::ceil(cells.wrappedWidth(cell)));
        EXPECT_EQ(twoLines < natural, row.wraps);
        EXPECT_FALSE(cells.cutsText(cell, natural));
        EXPECT_FALSE(cells.cutsText(cell, twoLines));
        // The two-line width must also be tight: 4 less already cuts the text, so it is the least
        // that works and not just some width that happens to be enough.
        EXPECT_TRUE(cells.cutsText(cell, twoLines - 4)) << "narrower than two whole lines";
        const auto [oneHigh, oneRight] = drawn(cell, natural);
        EXPECT_GT(oneHigh, 0);
        EXPECT_LT(oneRight, natural);
        if (row.wraps) {
            const auto [twoHigh, twoRight] = drawn(cell, twoLines);
            const int line = int(QFontMetricsF(look.font(12, 500)).height());
            // The pill grows by the height of one text line, while the padding above and below
            // stays as it was. The 2 of slack takes up rounding of the font's fractional height.
            EXPECT_NEAR(twoHigh - oneHigh, line, 2) << "one more line of the label";
            EXPECT_LT(twoRight, twoLines) << "the pill ends inside its cell";
        }
    }
}

} // namespace cell_delegate_test

namespace cell_delegate_test {

// A thumbnail grows to 1.1 times its size over 200 ms while the pointer rests on it and shrinks
// back as it leaves (to another thumbnail, beside it, or out of the table); a picker's box does
// not grow.
TEST_F(CellDelegate, AThumbnailGrowsWhileThePointerIsOverIt)
{
    // The fixture turned animations off; here the growth has to pass through its middle values to
    // be measured.
    fw::setAnimationsEnabled(true);
    auto* model = new ActionModel;
    // The first thumbnail has an action and the second has none, so the growth is shown not to
    // depend on being clickable. The third row is the picker, which must stay at 1.
    model->cells = {TableDesignUtil::networkImageDataGridCell(QStringLiteral("pic"), {}, QStringLiteral("zoom")),
                    TableDesignUtil::networkImageDataGridCell(QStringLiteral("pic"), {}),
                    TableDesignUtil::imagePickerDataGridCell(QStringLiteral("pic"), {}, QStringLiteral("pick"))};
    Table table;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        table = makeTable(page, model, QStringLiteral("hoverThumbs"), 56);
        column->addWidget(table.view);
        return page;
    });
    settle();
    QWidget* port = table.view->viewport();
    const auto boxOf = [&](int row) {
        const QModelIndex at = model->index(row, 0);
        return table.delegate->imageRect(table.view->visualRect(at), std::get<grid::ImageCell>(model->cells[size_t(row)].content));
    };
    // Sends a move with no button held, which is hovering and not dragging. It does not settle, so
    // the scales can be read before the animation has taken a step.
    const auto pointAt = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &move);
    };
    const auto scales = [&] {
        return std::vector<double>{table.delegate->thumbnailScale(model->index(0, 0)),
                                   table.delegate->thumbnailScale(model->index(1, 0)),
                                   table.delegate->thumbnailScale(model->index(2, 0))};
    };
    // Compares the scales of all three rows at once, so each step also checks that the thumbnails
    // not being pointed at behave. The 0.01 allowed is a tenth of the full growth.
    const auto expectScales = [&](std::vector<double> wanted, const char* when) {
        SCOPED_TRACE(when);
        const std::vector<double> now = scales();
        for (size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_NEAR(now[i], wanted[i], 0.01) << "row " << i;
        }
    };
    // The width of the thumbnail's grey ground a little under the top of its resting box.
    const auto drawnWidth = [&](int row) {
        // Reads the table as painted, not the delegate's scale, so a scale that never reached the
        // painter would be noticed. Viewport coordinates are used as pixel positions, which holds
        // at a pixel ratio of 1.
        const QImage image = port->grab().toImage();
        const QRect box = boxOf(row);
        const QColor ground = QColor::fromRgb(0xE2E8F0);
        int count = 0;
        // The scan starts 6 before the resting box and ends 6 after it. A 35 wide box at 1.1 is
        // 38.5, under 2 more on each side, so the grown thumbnail fits well within the scanned
        // stretch.
        for (int x = box.left() - 6; x <= box.right() + 6; ++x) {
            const QColor c = image.pixelColor(x, box.top() + 2);
            count += std::abs(c.red() - ground.red()) < 6 && std::abs(c.green() - ground.green()) < 6 &&
                std::abs(c.blue() - ground.blue()) < 6;
        }
        return count;
    };
    // Measured before the pointer arrives, as the base for the grown width and for the return to
    // rest at the end.
    const int resting = drawnWidth(0);

    pointAt(boxOf(0).center());
    expectScales({1, 1, 1}, "the growth has not started");
    // Half of the 200 ms gives half of the growth: 1 + 0.1 / 2 = 1.05.
    settle(std::chrono::milliseconds(100));
    expectScales({1.05, 1, 1}, "half way");
    settle(std::chrono::milliseconds(100));
    expectScales({1.1, 1, 1}, "grown");
    EXPECT_GE(drawnWidth(0) - resting, 2) << "the grown size is what is painted";
    screenshot(QStringLiteral("table_thumbnail_hover_grown"), table.view);

    // The first thumbnail goes back from 1.1 while the second sets out from 1, so after 100 ms
    // both stand at 1.05. Each row therefore needs its own running scale; a single one for the
    // table could not show this.
    pointAt(boxOf(1).center());
    settle(std::chrono::milliseconds(100));
    expectScales({1.05, 1.05, 1}, "one shrinks as the other grows");
    settle(std::chrono::milliseconds(100));
    expectScales({1, 1.1, 1}, "the pointer moved to the second thumbnail");

    // 30 to the right of the box is still inside the same cell, so it is the thumbnail and not the
    // cell that must hold the growth.
    pointAt(QPoint(boxOf(1).right() + 30, boxOf(1).center().y()));
    settle(std::chrono::milliseconds(200));
    expectScales({1, 1, 1}, "beside the thumbnail, in its cell");

    pointAt(boxOf(2).center());
    settle(std::chrono::milliseconds(200));
    expectScales({1, 1, 1}, "a picker keeps its size");

    // The first thumbnail is grown again so that leaving has something to undo.
    pointAt(boxOf(0).center());
    settle(std::chrono::milliseconds(200));
    // The leave event is sent by hand, like the moves before it. No further move follows it, so
    // the shrinking must be started by the leave alone.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(port, &leave);
    settle(std::chrono::milliseconds(200));
    expectScales({1, 1, 1}, "the pointer left the table");
    EXPECT_LE(std::abs(drawnWidth(0) - resting), 1);
    // Puts back the state the fixture had set for its tests; its destructor then turns animations
    // on for those that follow.
    fw::setAnimationsEnabled(false);
}

} // namespace cell_delegate_test
