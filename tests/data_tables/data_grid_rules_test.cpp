// The data grid's pure rules: the column-width rule and whole-pixel sections, header labels,
// and how a row's cells find their columns.
#include "app/custom_widgets/tables/data_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace data_grid_rules_test {

using grid::ColumnWidthMap;

// Names the columns c0, c1 and so on by position, so two maps built from the same widths are
// equal.
ColumnWidthMap mapOf(std::initializer_list<qreal> widths)
{
    ColumnWidthMap map;
    int i = 0;
    for (qreal w : widths)
        map.push_back({QStringLiteral("c%1").arg(i++), w});
    return map;
}

std::vector<qreal> widthsOf(const ColumnWidthMap& map)
{
    std::vector<qreal> out;
    for (const auto& w : map)
        out.push_back(w.width);
    return out;
}

// The resolved list has one entry per given width, in the same order. The table width is the
// plan's own figure and need not be the sum of the columns: two columns of 0 still give a table of
// 500.
struct WidthCase {
    const char* name;
    std::vector<qreal> widths;
    qreal available;
    bool overflow;
    qreal tableWidth;
    std::vector<qreal> resolved;
};

class WidthRule : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthRule, FitsOrOverflowsTheAvailableWidth)
{
    const WidthCase& c = GetParam();
    ColumnWidthMap map;
    // The keys are made here in a known order so that the last loop can check that the plan gives
    // them back unchanged.
    for (size_t i = 0; i < c.widths.size(); ++i)
        map.push_back({QStringLiteral("c%1").arg(i), c.widths[i]});
    const grid::TableWidths plan = grid::planTableWidths(map, c.available);
    EXPECT_EQ(plan.overflow, c.overflow);
    EXPECT_DOUBLE_EQ(plan.tableWidth, c.tableWidth);
    const std::vector<qreal> got = widthsOf(plan.widths);
    // The sizes must agree before the loops below index both lists by the same number.
    ASSERT_EQ(got.size(), c.resolved.size());
    // Scaled widths are results of floating point division, so they are compared with a tiny
    // tolerance instead of exactly.
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.resolved[i], 1e-9) << "column " << i;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(plan.widths[i].name, map[i].name) << "the map keeps its keys in order";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WidthRule,
    ::testing::Values(WidthCase{"SumAtWPlusHalfDoesNotOverflow", {400, 400.5}, 800, false, 800, {400, 400.5}},
                      WidthCase{"SumWithinHalfBelowIsKept", {300, 499.5}, 800, false, 800, {300, 499.5}},
                      WidthCase{"ThreeColumnsDoubleWithoutRemainder", {100, 100, 200}, 800, false, 800, {200, 200, 400}},
                      WidthCase{"OneNarrowColumnWidensToW", {120}, 640, false, 640, {640}},
                      WidthCase{"AllZeroStayZero", {0, 0}, 500, false, 500, {0, 0}},
                      WidthCase{"EmptyMapIsWWide", {}, 500, false, 500, {}},
                      WidthCase{"ZeroAvailableOverflowsAtTheTotal", {100, 50}, 0, true, 150, {100, 50}},
                      WidthCase{"NegativeAvailableCountsAsZero", {100}, -20, true, 100, {100}},
                      WidthCase{"JustOverWPlusHalfOverflowsUnchanged", {400, 400.6}, 800, true, 800.6, {400, 400.6}}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// Infinity and NaN cannot give a finite scale factor, and with zero or less there is no room to
// share out, so the map must come back equal to the one passed in.
TEST(WidthRule, ResolveLeavesTheMapAloneWithoutAUsableWidth)
{
    const ColumnWidthMap map = mapOf({100, 200});
    for (qreal bad : {std::numeric_limits<qreal>::infinity(), std::numeric_limits<qreal>::quiet_NaN(), 0.0, -5.0})
        EXPECT_EQ(grid::resolveColumnWidthsForConstraints(map, bad), map) << bad;
}

// The target is the whole number that the widths add up to, for example four times 100.5 for 402.
struct SectionCase {
    const char* name;
    std::vector<qreal> widths;
    int target;
};

class SectionWidths : public ::testing::TestWithParam<SectionCase> {};

// Qt lays sections out in whole pixels; cut one by one, thirds and sevenths would leave the last
// column a pixel short of (or past) the table's right edge.
TEST_P(SectionWidths, SumExactlyToTheTableWidth)
{
    const SectionCase& c = GetParam();
    const std::vector<int> sections = grid::sectionWidths(c.widths, c.target);
    ASSERT_EQ(sections.size(), c.widths.size());
    // The total has to be exact. Three columns of 266.67 would come to 798 if each were cut down
    // and to 801 if each were rounded, while the table is 800 wide.
    EXPECT_EQ(std::accumulate(sections.begin(), sections.end(), 0), c.target);
    // The last section is left out because it may take up what rounding left over. Writing the
    // bound as i + 1 also keeps an empty list from wrapping the unsigned size around.
    for (size_t i = 0; i + 1 < sections.size(); ++i)
        EXPECT_LE(std::abs(sections[i] - c.widths[i]), 1.0) << "section " << i << " stays within a pixel";
}

// Sevenths of 1000 are 142.857 each: cut down they lose 6 pixels, rounded they gain 1. Four halves
// rounded up one by one would come to 404 instead of 402.
INSTANTIATE_TEST_SUITE_P(Rows, SectionWidths,
                         ::testing::Values(SectionCase{"Thirds", {800.0 / 3, 800.0 / 3, 800.0 / 3}, 800},
                                           SectionCase{"Sevenths", std::vector<qreal>(7, 1000.0 / 7), 1000},
                                           SectionCase{"HalvesRoundingUp", {100.5, 100.5, 100.5, 100.5}, 402},
                                           SectionCase{"Whole", {200, 200, 400}, 800}, SectionCase{"One", {640}, 640}),
                         [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

struct LabelCase {
    const char* name;
    const char* in;
    const char* out;
};

class HeaderLabel : public ::testing::TestWithParam<LabelCase> {};

// Both texts go through UTF-8, so a case may hold letters outside ASCII.
TEST_P(HeaderLabel, Formats)
{
    EXPECT_EQ(grid::formatHeaderLabel(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

// Blanks alone separate the pieces of a label, and a run of them becomes one. In a label all in
// capitals each piece keeps its first character and has the rest lowered, so QTY / UNIT is three
// pieces and gives Qty / Unit, while QTY/UNIT is one and gives Qty/unit. A label in mixed case is
// left as it is, and one in small letters gets a capital at the front.
INSTANTIATE_TEST_SUITE_P(
    Rows, HeaderLabel,
    ::testing::Values(LabelCase{"Empty", "", ""}, LabelCase{"Blank", "   ", ""}, LabelCase{"LowerTrimmed", "  stock  ", "Stock"},
                      LabelCase{"MixedStays", "Stock In", "Stock In"}, LabelCase{"UpperRunsOfBlanks", "ORDER  NO", "Order No"},
                      LabelCase{"SlashPieceKept", "QTY / UNIT", "Qty / Unit"}, LabelCase{"ShortUpper", "ID", "Id"},
                      LabelCase{"NoLetters", "#", "#"}, LabelCase{"HyphenatedUpperIsOnePiece", "A-B", "A-b"},
                      LabelCase{"HyphenatedWords", "CASH-IN AMOUNT", "Cash-in Amount"},
                      LabelCase{"SlashInsideAPiece", "QTY/UNIT", "Qty/unit"},
                      LabelCase{"LoneDashKept", "IN - OUT", "In - Out"}, LabelCase{"DigitsFirst", "2ND QTY", "2nd Qty"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

grid::GridCell text(const QString& column, const QString& value)
{
    return {column, grid::TextCell{value}};
}

// Any cell that does not hold text reads as the marker, so an empty cell and a cell of another
// kind look the same here.
QString textOf(const grid::GridCell& cell)
{
    const auto* t = std::get_if<grid::TextCell>(&cell.content);
    return t ? t->text : QStringLiteral("<empty>");
}

struct ResolveCase {
    const char* name;
    std::vector<QString> rowNames; // the row's cell names, valued by their position "v0", "v1"…
    int adapterCells;              // how many cells the adapter built
    std::vector<QString> columns;
    std::vector<QString> expected; // per column
};

class ResolveCells : public ::testing::TestWithParam<ResolveCase> {};

// The row's own cells are valued r0, r1 and the built ones v0, v1, so the result shows which of
// the two lists a cell was taken from. A value starting with r would mean the built cell was
// passed over.
TEST_P(ResolveCells, PlacesEachCellUnderItsColumn)
{
    const ResolveCase& c = GetParam();
    grid::DataGridRow row;
    grid::DataGridRowAdapter adapter;
    for (size_t k = 0; k < c.rowNames.size(); ++k) {
        row.cells.push_back(text(c.rowNames[k], QStringLiteral("r%1").arg(k)));
        // The adapter gets the first cells only, up to the case's count, which makes it shorter
        // than the row when a case wants cells that were never built.
        if (int(k) < c.adapterCells)
            adapter.cells.push_back(text(c.rowNames[k], QStringLiteral("v%1").arg(k)));
    }
    std::vector<grid::GridColumn> columns;
    for (const QString& name : c.columns)
        columns.push_back(grid::normalGridColumn(name, name));
    const std::vector<grid::GridCell> cells = grid::resolveRowCells(row, adapter, columns);
    // One cell per column is expected even where nothing fills it; the loop below relies on that.
    ASSERT_EQ(cells.size(), c.expected.size());
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(textOf(cells[i]), c.expected[i]) << "column " << c.columns[i].toStdString();
}

// A name match comes first, without regard to case and with Action and Actions taken as equal. A
// column with no match takes the cell at its own position: zzz is column 1 and shows v1. A match
// is looked up by its place in the row, so when b is cell 1 and one cell was built, the column
// stays empty. Of two cells with the same name the later one wins.
INSTANTIATE_TEST_SUITE_P(Rows, ResolveCells,
                         ::testing::Values(ResolveCase{"ExactNames", {"a", "b"}, 2, {"b", "a"}, {"v1", "v0"}},
                                           ResolveCase{"AnyCase", {"Name"}, 1, {"name"}, {"v0"}},
                                           ResolveCase{
                                               "PluralActionsFillSingularColumn", {"x", "actions"}, 2, {"Action"}, {"v1"}},
                                           ResolveCase{"SingularActionFillsPluralColumn", {"action"}, 1, {"ACTIONS"}, {"v0"}},
                                           ResolveCase{"UnmatchedTakesItsPosition", {"a", "b"}, 2, {"a", "zzz"}, {"v0", "v1"}},
                                           ResolveCase{"FewerBuiltCellsShowEmpty", {"a", "b"}, 1, {"a", "b"}, {"v0", "<empty>"}},
                                           ResolveCase{"NothingAtAll", {}, 0, {"a"}, {"<empty>"}},
                                           ResolveCase{"DuplicateNameTakesTheLaterCell", {"a", "a"}, 2, {"a"}, {"v1"}}),
                         [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

} // namespace data_grid_rules_test
