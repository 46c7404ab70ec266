// The stock report's paged table as a person pages it: a page at a time over the rows it is given,
// the body as high as the page's rows between one row and its limit (eight placeholder rows while
// loading), new rows and a new page size back on the first page, and without rows only the
// "No Record Found" panel with the table's sentence.
#include "app/core/export/inventory_report_columns.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/modules/inventory/web/views/inventory_report_tables.h"
#include "app/theme/custom_font_style.h"
#include "framework/rx.h"
#include "support/screen_fixture.h"
#include "support/table_rows.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>

#include <boost/json.hpp>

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
    InventoryReportTable* open(int maxBodyHeight = 480,
                               std::vector<InventoryReportTable::Column> columns = {{QStringLiteral("product"),
                                                                                     QStringLiteral("Product"), 320}})
    {
        QWidget* page = showPage([&] {
            auto* holder = new QWidget;
            auto* layout = new QVBoxLayout(holder);
            table = new InventoryReportTable(QStringLiteral("reportTable"), std::move(columns),
                                             QStringLiteral("No inventory history in the selected period."), maxBodyHeight,
                                             loading, holder);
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

// The table stands in a section of one height whatever it shows: the limit of its body, the gap
// above the pager, the pager and the side inset; the pager sits right under the body, and a full
// body ends the section at the pager with only the inset left below.
TEST_F(InventoryReportTableTest, TheSectionKeepsOneHeightWithThePagerUnderTheBody)
{
    for (const int limit : {420, 480}) {
        SCOPED_TRACE(limit);
        open(limit);
        const int section = qRound(customSizeScaler(limit) + customSizeScaler(10) + grid::QdPaginationBar::totalHeight()
                                   + customSizeScaler(12));
        auto* pager = table->findChild<QWidget*>(QStringLiteral("paginationBar"));
        const struct {
            const char* name;
            int rows;
            bool busy;
        } states[] = {{"no rows", 0, false}, {"one row", 1, false}, {"a page of five", 5, false},
                      {"a full page", 10, false}, {"loading", 3, true}};
        for (const auto& state : states) {
            SCOPED_TRACE(state.name);
            loading.set(state.busy);
            table->setRows(rowsOf(state.rows));
            settle();
            EXPECT_EQ(table->height(), section);
            if (!pager->isVisible())
                continue;
            const int bodyBottom = table->findChild<QStackedWidget*>()->geometry().bottom();
            EXPECT_EQ(pager->geometry().top() - bodyBottom - 1, qRound(customSizeScaler(10))) << "the gap above the pager";
            if (shownHeight() == qRound(customSizeScaler(limit))) {
                EXPECT_EQ(section - 1 - pager->geometry().bottom(), qRound(customSizeScaler(12)));
            }
        }
        loading.set(false);
    }
}

// The stock alerts' pills: low stock in amber, out of stock in the palette's slate, whose dot is
// the dark slate in the light theme and the light one in the dark theme (the pill's fill and text
// follow the dot there); a switch of theme draws the shown rows again in the new one.
TEST_F(InventoryReportTableTest, TheOutOfStockPillTakesTheSlateOfEachTheme)
{
    const auto report = boost::json::parse(R"({"stockAlerts":[
        {"productName":"Cooking Oil","currentQty":0,"stockStatus":"OUT_OF_STOCK"},
        {"productName":"Flour","currentQty":35,"stockStatus":"low_stock"}]})").as_object();
    open(420, inventory_report::screenColumns(inventory_columns::stockAlerts()));
    table->setRowsFrom([&report] { return inventory_report::tableRows(inventory_columns::stockAlerts(), report); });
    settle();
    auto pill = [&](int row) { return std::get<grid::StatusCell>(table->rowAt(row).cells.at(2).content); };
    const struct {
        bool dark;
        QRgb outDot;
        QRgb outFill, outText; // as the pill's resolver paints them
    } themes[] = {{false, 0xFF475569, 0xFFE2E8F0, 0xFF1E293B},
                  {true, 0xFFCBD5E1, 0x2ECBD5E1, 0xFFCBD5E1},
                  {false, 0xFF475569, 0xFFE2E8F0, 0xFF1E293B}};
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        applyAppTheme(true, theme.dark);
        settle();
        const grid::StatusCell out = pill(0);
        EXPECT_EQ(out.label, QStringLiteral("Out of Stock"));
        ASSERT_TRUE(out.dot.has_value());
        EXPECT_EQ(out.dot->rgba(), theme.outDot);
        const ResolvedStatusPillColors painted = resolveStatusPillColors(out.background, out.foreground, out.dot);
        EXPECT_EQ(painted.background.rgba(), theme.outFill);
        EXPECT_EQ(painted.foreground.rgba(), theme.outText);
        EXPECT_EQ(pill(1).dot->rgba(), 0xFFF59E0Bu) << "low stock keeps its amber";
        if (theme.dark)
            screenshot(QStringLiteral("inventory_report_alerts_dark"), table);
    }
}

// The history's cost cell: the line's cost, kept in minor units, as the plain text of its amount
// behind "Rs. " (0 too, even beside a unit price); without a line cost the unit price as the
// report holds it. The largest cost the report can carry shows whole, not wrapped round.
TEST(InventoryReportHistoryCost, TheLineCostInCurrencyUnitsElseTheUnitPrice)
{
    const struct {
        const char* row;
        const char* shown;
    } cases[] = {
        {R"({"lineTotalCostMinor":0,"perUnitPrice":12.5})", "Rs. 0"},
        {R"({"lineTotalCostMinor":156250})", "Rs. 1562.5"},
        {R"({"lineTotalCostMinor":5})", "Rs. 0.05"},
        {R"({"lineTotalCostMinor":4000})", "Rs. 40"},
        {R"({"lineTotalCostMinor":-250})", "Rs. -2.5"},
        {R"({"lineTotalCostMinor":-7})", "Rs. -0.07"},
        {R"({"lineTotalCostMinor":9223372036854775807})", "Rs. 92233720368547758.07"},
        {R"({"perUnitPrice":12.5})", "Rs. 12.5"},
        {R"({"lineTotalCostMinor":null,"perUnitPrice":40})", "Rs. 40"},
        {R"({})", "Rs. 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string report = std::string(R"({"history":[)") + c.row + "]}";
        const auto rows = inventory_report::tableRows(inventory_columns::history(false), boost::json::parse(report).as_object());
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_FALSE(rows[0].cells.empty());
        const auto* cost = std::get_if<grid::TextCell>(&rows[0].cells.back().content);
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->text, QString::fromUtf8(c.shown));
    }
}

} // namespace inventory_report_table_test
