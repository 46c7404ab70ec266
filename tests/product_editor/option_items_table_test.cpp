// The option-group editor's items table: the eight cells of each item as the user reads them,
// the box's height, the tinted row, and what a tap on a cell, the header or the delete button
// does.
#include "product_editor/product_form_fixture.h"

#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/product_editor/web/views/option_items_table.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

using namespace producttest;

namespace {

struct NoCatalogue final : OptionGroupCatalogue {
    QCoro::Task<std::optional<std::vector<Product>>> products(QString) override { co_return std::vector<Product>{}; }
};

// Records which item each pop-up was opened for and answers it with nothing; every delete
// question is answered yes.
struct RecordedPopups final : OptionItemPopupOpener {
    // One entry for each open() in call order, holding the index it was given. The size therefore
    // counts pop-ups, and an unchanged size shows that a click opened none.
    std::vector<std::optional<int>> opened;
    QCoro::Task<std::optional<OptionItemPopupValue>> open(OptionItem, QString, std::optional<int> editIndex) override
    {
        opened.push_back(editIndex);
        co_return std::nullopt;
    }
    // Answers without adding to `opened`, so a delete leaves the pop-up count alone.
    QCoro::Task<bool> confirmDelete() override { co_return true; }
};

// The name is read as UTF-8 because of "Jalapeños"; display name and description are read as
// Latin-1, so pass plain ASCII there. The id comes from the trimmed name: "Mint" gives "Mint-id",
// and a blank name gives just "-id". Equal names would share an id.
OptionItem item(const char* name, const char* display, const char* description, int64_t quantity, int64_t price, bool available,
                bool free)
{
    OptionItem i;
    i.id = QString::fromUtf8(name).trimmed() + QStringLiteral("-id");
    i.name = QString::fromUtf8(name);
    i.displayName = QString::fromLatin1(display);
    i.description = QString::fromLatin1(description);
    i.quantity = quantity;
    i.price = price;
    i.isAvailable = available;
    i.isFree = free;
    return i;
}

// Flattens a row to "column=text" entries, so one comparison checks the texts, the column names
// and their order.
QStringList cellsOf(const grid::DataGridRow& row)
{
    QStringList out;
    for (const grid::GridCell& cell : row.cells)
        out << cell.columnName + QLatin1Char('=') + grid::cellPlainText(cell.content);
    return out;
}

TEST(OptionItemsTable, EachItemShowsItsEightCells)
{
    OptionGroupItemsTableDataSource source;
    source.setItems({item("Cheese slice", "Extra cheese", "", 1, 60, true, false),
                     item("  ", "", "Garlic, fresh", 2, 0, false, true), item("Jalapeños", "", "Hot", 0, -1, true, false),
                     item("Mint", "Fresh mint", "", 3, 1, true, true)},
                    -1);
    ASSERT_EQ(source.rowCount(), 4);
    // The rows cover the edge cases: a blank name shows a dash, yet the display name falls back to
    // it untrimmed; prices 0 and -1 both show a dash while quantity 0 shows as 0; and Mint keeps
    // its price of 1 although it is free.
    const QStringList expected[] = {
        {"productName=Cheese slice", "displayName=Extra cheese", "description=—", "qty=1", "price=60", "available=Yes",
         "isFree=No", "action=Delete"},
        {"productName=—", "displayName=  ", "description=Garlic, fresh", "qty=2", "price=—", "available=No", "isFree=Yes",
         "action=Delete"},
        {"productName=Jalapeños", "displayName=Jalapeños", "description=Hot", "qty=0", "price=—", "available=Yes", "isFree=No",
         "action=Delete"},
        {"productName=Mint", "displayName=Fresh mint", "description=—", "qty=3", "price=1", "available=Yes", "isFree=Yes",
         "action=Delete"},
    };
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(cellsOf(source.rowAt(r)), expected[r]) << r;

    QStringList headers;
    for (const grid::GridColumn& column : OptionGroupItemsTableDataSource::columns())
        headers << column.label;
    EXPECT_EQ(headers,
              (QStringList{QStringLiteral("Product Name"), QStringLiteral("Display Name"), QStringLiteral("Description"),
                           QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Available"), QStringLiteral("Is Free"),
                           QString()}));

    // One row's room at least, then 50 a row, no higher than 340 from six rows on.
    const struct {
        int items;
        qreal rows;
    } heights[] = {{0, 50}, {1, 50}, {5, 250}, {6, 290}, {8, 290}};
    // `rows` is the unscaled share of the rows. Five items take 5 × 50 = 250; six would take 300,
    // but with the other 50 that passes 340, so they stop at 290. The final 20 is added after
    // rounding and is not scaled.
    for (const auto& h : heights)
        EXPECT_EQ(OptionGroupItemsTableDataSource::boxHeight(h.items),
                  qRound(customSizeScaler(50) + customSizeScaler(h.rows)) + 20)
            << h.items;
}

class OptionItemsTableScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        OptionGroup g =
            group("g1", "Toppings",
                  {option("o1", "Cheese slice", 60), option("o2", "Garlic sauce", 0), option("o3", "Mint sauce", 40)});
        editor = std::make_shared<AddUpdateOptionGroupWithItemsWebController>(std::make_shared<NoCatalogue>(), popups,
                                                                              QStringLiteral("self"), g, Business{});
        fw::Registry::instance().put(editor); // started as the opener starts it
        showPage([this] { return new OptionItemsTable(editor); });
        settle();
        view = find<QWidget>(QStringLiteral("optionItemsTable"))->findChild<QTableView*>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use `view`
        // unchecked.
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // The registry is a shared instance, so the controller put there by SetUp is taken out
        // before the next test registers its own.
        fw::Registry::instance().remove<AddUpdateOptionGroupWithItemsWebController>({}, fw::Registry::RemoveMode::Force);
        testsupport::ScreenTest::TearDown();
    }
    // `column` must be a name from columns(); its position there is used as the model's column
    // number.
    void clickCell(int row, const QString& column)
    {
        const auto columns = OptionGroupItemsTableDataSource::columns();
        const auto at = std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c.columnName == column; });
        const QRect cell = view->visualRect(view->model()->index(row, int(at - columns.begin())));
        // The delete button stands at the start of its cell; other cells are tapped in the middle.
        const QPoint point = column == grid::TableDesignUtil::kActionColumn
            ? QPoint(cell.left() + qRound(customSizeScaler(12) + customSizeScaler(16)), cell.center().y())
            : cell.center();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view itself.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
        settle();
    }

    std::shared_ptr<RecordedPopups> popups = std::make_shared<RecordedPopups>();
    std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> editor;
    QTableView* view = nullptr;
};

TEST_F(OptionItemsTableScreen, ATapEditsItsItemAndTheDeleteButtonOnlyDeletes)
{
    ASSERT_EQ(view->model()->rowCount(), 3);
    screenshot(QStringLiteral("option_items_table"), find<QWidget>(QStringLiteral("optionItemsTable")));
    clickCell(2, QStringLiteral("qty"));
    // The pop-up is opened through a coroutine, so the test waits for the record instead of
    // expecting it right after the click.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return popups->opened.size() == 1;
    }));
    EXPECT_EQ(popups->opened[0], std::optional<int>(2));

    // The header opens nothing.
    auto* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    settle();
    EXPECT_EQ(popups->opened.size(), 1u);

    // The delete button of the first row removes that item and opens no pop-up.
    clickCell(0, QStringLiteral("action"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return editor->optionItems.size() == 2;
    }));
    // Garlic sauce was the second item; finding it first shows that the clicked row went, not
    // merely some row.
    EXPECT_EQ(editor->optionItems.at(0).item.name, QStringLiteral("Garlic sauce"));
    EXPECT_EQ(popups->opened.size(), 1u);
    EXPECT_EQ(view->model()->rowCount(), 2);
}

TEST_F(OptionItemsTableScreen, TheSelectedRowIsTintedAndTheOthersAlternate)
{
    // An invalid variant means the row has no tint of its own.
    const auto colour = [&](int row) { return view->model()->data(view->model()->index(row, 0), grid::kRowColorRole); };
    EXPECT_FALSE(colour(0).isValid()) << "even rows on the plain surface";
    EXPECT_TRUE(colour(1).isValid()) << "odd rows on a faint tint";
    // Row 2 is even and so plain by default; a colour there can only come from the selection.
    editor->selectedItemIndex.set(2);
    settle();
    ASSERT_TRUE(colour(2).isValid());
    QColor tint = AppColors::primary();
    tint.setAlphaF(0.12);
    EXPECT_EQ(colour(2).value<QColor>(), tint);
    // Index -1 selects nothing, and the row must return to plain.
    editor->selectedItemIndex.set(-1);
    settle();
    EXPECT_FALSE(colour(2).isValid());
}

} // namespace
