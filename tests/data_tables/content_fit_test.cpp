// Tables that fit their columns to their content: the rule on its own (what folds, who is cut,
// where the room goes), a listing table in the room a 1280 x 800 window leaves beside the open
// side menu and in a list part beside a detail panel (no sideways scroll, headers and amounts
// whole, cut text and folded columns on hover), and the pager on narrow bars.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/shell/frame/web_app_main_layout.h"
#include "app/theme/custom_font_style.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <numeric>

namespace content_fit_test {

// --- the rule ---------------------------------------------------------------------------------

struct FitCase {
    const char* name;
    std::vector<grid::ColumnFit> columns;
    qreal room;
    std::vector<bool> folded;
    bool overflow;
};

class ContentFitRule : public ::testing::TestWithParam<FitCase> {};

TEST_P(ContentFitRule, FoldsCutsAndSharesAsItSays)
{
    const FitCase& c = GetParam();
    const grid::ContentFitPlan plan = grid::fitColumnsToContent(c.columns, c.room);
    ASSERT_EQ(plan.widths.size(), c.columns.size());
    EXPECT_EQ(plan.folded, c.folded);
    EXPECT_EQ(plan.overflow, c.overflow);
    qreal sum = 0;
    for (size_t i = 0; i < c.columns.size(); ++i) {
        SCOPED_TRACE(i);
        if (plan.folded[i]) {
            EXPECT_EQ(plan.widths[i], 0);
            continue;
        }
        sum += plan.widths[i];
        // No shown column is ever under its least width, and one whose least is its need (an
        // amount, a state) gets exactly that or more.
        EXPECT_GE(plan.widths[i], c.columns[i].least - 1e-9);
    }
    if (!c.overflow) {
        EXPECT_NEAR(sum, c.room, 1e-6) << "a fitting table ends at its right edge";
    }
}

// Columns: {design, need, least, fold}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFitRule,
    ::testing::Values(
        FitCase{"AllNeedsFitAndTheRestGoesByDesign", {{100, 80, 80, 0}, {300, 120, 60, 0}}, 600, {false, false}, false},
        FitCase{"TextGivesWayWholeColumnsDoNot", {{200, 400, 110, 0}, {100, 130, 130, 0}}, 400, {false, false}, false},
        FitCase{"TheHighestFoldGoesFirst",
                {{100, 200, 150, 0}, {100, 200, 150, 1}, {100, 200, 150, 2}},
                320,
                {false, false, true},
                false},
        FitCase{"ThenTheNextUntilTheRestFits",
                {{100, 200, 150, 0}, {100, 200, 150, 1}, {100, 200, 150, 2}},
                160,
                {false, true, true},
                false},
        FitCase{"OfEqualFoldsTheRightmostGoes", {{100, 200, 150, 1}, {100, 200, 150, 1}}, 200, {false, true}, false},
        FitCase{"ColumnsWithoutAFoldNeverFoldAndTheTableScrolls",
                {{100, 200, 150, 0}, {100, 200, 150, 0}},
                200,
                {false, false},
                true},
        FitCase{"NoRoomAtAll", {{100, 50, 50, 0}}, 0, {false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentFitRule, TextGetsItsTwoLinesWhereThatCostsNoColumn)
{
    // A name whose words need 150 on two lines, beside a column that may fold.
    grid::ColumnFit name{100, 300, 110, 0, 150};
    const grid::ColumnFit count{100, 120, 120, 1};
    const grid::ContentFitPlan roomy = grid::fitColumnsToContent({name, count}, 280);
    EXPECT_EQ(roomy.folded, (std::vector<bool>{false, false}));
    EXPECT_GE(roomy.widths[0], 150 - 1e-9) << "room for the two lines";
    // Lifting the name to 150 would fold the count: the name stays at its least instead.
    const grid::ContentFitPlan tight = grid::fitColumnsToContent({name, count}, 240);
    EXPECT_EQ(tight.folded, (std::vector<bool>{false, false}));
    EXPECT_NEAR(tight.widths[0], 120, 1e-9);
    EXPECT_NEAR(tight.widths[1], 120, 1e-9);
}

TEST(ContentFitRule, ShortfallIsSharedByWhatEachTextLacks)
{
    // 700 of need in 500 of room: the whole column keeps its 150; the two text columns give up
    // the 200 in proportion to what they could give (250 and 50).
    const grid::ContentFitPlan plan =
        grid::fitColumnsToContent({{100, 150, 150, 0}, {100, 400, 150, 0}, {100, 150, 100, 0}}, 500);
    EXPECT_DOUBLE_EQ(plan.widths[0], 150);
    EXPECT_NEAR(plan.widths[1], 150 + 250 * (500.0 - 400) / 300, 1e-9);
    EXPECT_NEAR(plan.widths[2], 100 + 50 * (500.0 - 400) / 300, 1e-9);
    // With room for every need, the surplus follows the design: 100 over 3 equal designs.
    const grid::ContentFitPlan roomy =
        grid::fitColumnsToContent({{100, 150, 150, 0}, {100, 400, 150, 0}, {100, 150, 100, 0}}, 800);
    EXPECT_NEAR(roomy.widths[1], 400 + 100.0 / 3, 1e-9);
}

// --- a listing table in a panel -----------------------------------------------------------------

struct Member {
    QString name;
    QString contact;
    QString role;
    QString business;
    qint64 spent;
    QString status;
};

const std::vector<Member>& members()
{
    static const std::vector<Member> rows = {
        {QStringLiteral("Muhammad Abdullah Siddiqui"), QStringLiteral("operations.manager@karachi-grill-house.example"),
         QStringLiteral("Super Admin"), QStringLiteral("Karachi Grill & Barbecue House, Clifton Block 5"), 123456700,
         QStringLiteral("Active")},
        {QStringLiteral("Demo Administrator"), QStringLiteral("+92 300 1234567"), QStringLiteral("Demo Administrator"),
         QStringLiteral("Lahore Tandoor"), 232000, QStringLiteral("Inactive")},
        {QStringLiteral("Ali"), QStringLiteral("ali@example.com"), QStringLiteral("Order Refund Reason"), QStringLiteral("Cafe"),
         5, QStringLiteral("Active")},
    };
    return rows;
}

grid::DataGridRow memberRow(const Member& m)
{
    using grid::TableDesignUtil;
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("name"), m.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("contact"), m.contact));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("role"), m.role));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("business"), m.business));
    // An amount as the listings draw it: a formatted text, kept whole because its column says so.
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("spent"), QStringLiteral("Rs. %L1.%2").arg(m.spent / 100).arg(m.spent % 100, 2, 10, QLatin1Char('0'))));
    row.cells.push_back(
        TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"), m.status, QColor(0xDCFCE7), QColor(0x15803D)));
    return row;
}

class FitTable : public testsupport::ScreenTest {
protected:
    FitTable() { EXPECT_EQ(customSizeScaler(100), 100) << "the widths below are design widths"; }

    // The members' table, as wide as `width` (the panel it is given).
    void place(int width)
    {
        showPage([this, width] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            kit::ListingTable t;
            t.objectName = QStringLiteral("membersTable");
            t.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 200},
                         {QStringLiteral("contact"), QStringLiteral("Phone No/Email"), 220, 0, false, 2},
                         {QStringLiteral("role"), QStringLiteral("Role"), 150},
                         {QStringLiteral("business"), QStringLiteral("Linked Business"), 200, 0, false, 1},
                         {QStringLiteral("spent"), QStringLiteral("Amount"), 120, 0, true},
                         {QStringLiteral("status"), QStringLiteral("Status"), 100}};
            t.fitWidth = true;
            t.rowCount = [] { return int(members().size()); };
            t.rowAt = [](int i) { return memberRow(members()[size_t(i)]); };
            t.rowActions = [](int) {
                return std::vector<kit::ListingRowAction>{
                    {QStringLiteral("edit"), grid::ActionIcon::Edit, QStringLiteral("Edit")},
                    {QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete"), true}};
            };
            t.onRowAction = [](int, const QString&) {};
            t.actionsTitle = QStringLiteral("Actions");
            t.actionsWidth = 68;
            QWidget* table = kit::listingTable(std::move(t), page);
            table->setFixedWidth(width);
            column->addWidget(table, 0, Qt::AlignLeft);
            return page;
        });
        settle();
        m_view = area()->table();
    }

    grid::DataTableArea* area() { return dynamic_cast<grid::DataTableArea*>(find(QStringLiteral("membersTable"))); }
    QString label(int column) const { return m_view->gridColumns()[size_t(column)].label; }
    int columnNamed(const QString& name) const
    {
        const auto& columns = m_view->gridColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].columnName == name)
                return int(i);
        return -1;
    }
    std::optional<grid::GridCell> cellAt(int row, int column) const
    {
        return grid::gridCellAt(m_view->model()->index(row, column));
    }
    const grid::GridCellDelegate* cells() const { return dynamic_cast<const grid::GridCellDelegate*>(m_view->itemDelegate()); }

    // What a reader must see whole: every shown header, every amount, state and action.
    void expectNothingWholeIsCut()
    {
        QHeaderView* header = m_view->horizontalHeader();
        EXPECT_FALSE(m_view->horizontalScrollBar()->isVisible()) << "no sideways scroll";
        EXPECT_EQ(m_view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        int used = 0;
        const QFontMetrics metrics(grid::headerLabelFont());
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            SCOPED_TRACE(label(c).toStdString());
            used += header->sectionSize(c);
            // Whole on its line, or on two with its words whole where the band holds two.
            const QStringList lines = grid::headerLabelLines(label(c), header->sectionSize(c) - 2 * 12, 2);
            EXPECT_FALSE(lines.isEmpty()) << "the header is cut";
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line) + 2 * 12, header->sectionSize(c)) << line.toStdString();
            for (int r = 0; r < m_view->model()->rowCount(); ++r) {
                const std::optional<grid::GridCell> cell = cellAt(r, c);
                ASSERT_TRUE(cell);
                const bool whole = c == columnNamed(QStringLiteral("spent")) || !grid::GridCellDelegate::mayShrink(*cell);
                if (whole) {
                    EXPECT_LE(cells()->naturalWidth(*cell), header->sectionSize(c))
                        << grid::GridCellDelegate::cellText(*cell).toStdString() << " is cut";
                }
            }
        }
        EXPECT_LE(used, m_view->viewport()->width()) << "the last column runs past the panel";
    }

    grid::DataTableView* m_view = nullptr;
};

TEST_F(FitTable, BesideTheOpenSideMenuEveryColumnShowsAndNothingWholeIsCut)
{
    // The page's room in a 1280-wide window once the open side menu has taken its share.
    const int panel = testsupport::ScreenFixture::kWindowSize.width() - WebShellLayoutBase::sidebarWidthFor(true);
    place(panel);
    expectNothingWholeIsCut();
    for (int c = 0; c < m_view->horizontalHeader()->count(); ++c)
        EXPECT_FALSE(m_view->horizontalHeader()->isSectionHidden(c)) << label(c).toStdString() << " folded with room to spare";
    // Two-line texts whose words fit are read whole: "Demo" over "Administrator".
    const int role = columnNamed(QStringLiteral("role"));
    EXPECT_FALSE(cells()->cutsText(*cellAt(1, role), m_view->horizontalHeader()->sectionSize(role)));
    // "Rs. 1,234,567.00" is read whole on its one line.
    const int spent = columnNamed(QStringLiteral("spent"));
    EXPECT_EQ(grid::GridCellDelegate::cellText(*cellAt(0, spent)), QStringLiteral("Rs. 1,234,567.00"));
    EXPECT_TRUE(m_view->tooltipFor(m_view->model()->index(0, spent)).isEmpty()) << "a whole cell needs no tooltip";
    screenshot(QStringLiteral("content_fit_beside_side_menu"));
}

TEST_F(FitTable, InAListBesideADetailPanelLowColumnsFoldAndShowOnHover)
{
    // The list's part of a split page at 1280 beside the open menu.
    place(560);
    expectNothingWholeIsCut();
    QHeaderView* header = m_view->horizontalHeader();
    const int contact = columnNamed(QStringLiteral("contact"));
    const int business = columnNamed(QStringLiteral("business"));
    EXPECT_TRUE(header->isSectionHidden(contact)) << "the first to fold";
    EXPECT_FALSE(header->isSectionHidden(columnNamed(QStringLiteral("name"))));
    EXPECT_FALSE(header->isSectionHidden(columnNamed(QStringLiteral("status"))));
    EXPECT_FALSE(header->isSectionHidden(columnNamed(QStringLiteral("spent"))));
    // The name is too long for its room: its tooltip gives it whole, and the folded columns' values
    // of the row follow it.
    const int name = columnNamed(QStringLiteral("name"));
    const QString tip = m_view->tooltipFor(m_view->model()->index(0, name));
    EXPECT_TRUE(cells()->cutsText(*cellAt(0, name), header->sectionSize(name)));
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Muhammad Abdullah Siddiqui\n"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("Phone No/Email: operations.manager@karachi-grill-house.example")))
        << tip.toStdString();
    if (header->isSectionHidden(business)) {
        EXPECT_TRUE(tip.contains(QStringLiteral("Linked Business: Karachi Grill"))) << tip.toStdString();
    }
    // A short row's cells are whole: only the folded values are said.
    const QString shortTip = m_view->tooltipFor(m_view->model()->index(2, name));
    EXPECT_TRUE(shortTip.startsWith(QStringLiteral("Phone No/Email: ali@example.com"))) << shortTip.toStdString();
    screenshot(QStringLiteral("content_fit_beside_detail_panel"));
}

TEST_F(FitTable, WiderAgainTheFoldedColumnsComeBack)
{
    place(560);
    ASSERT_TRUE(m_view->horizontalHeader()->isSectionHidden(columnNamed(QStringLiteral("contact"))));
    auto* table = area()->parentWidget();
    table->setFixedWidth(testsupport::ScreenFixture::kWindowSize.width() - WebShellLayoutBase::sidebarWidthFor(true));
    settle();
    EXPECT_FALSE(m_view->horizontalHeader()->isSectionHidden(columnNamed(QStringLiteral("contact"))));
    expectNothingWholeIsCut();
}

// An editable list in a settings panel (the option lists of the app's configuration): ids, inputs,
// a tick and actions under long headers, in the room the panel leaves beside its section list.
TEST_F(FitTable, LongHeadersTakeTwoLinesSoAnEditableListFitsItsPanel)
{
    showPage([this] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        kit::ListingTable t;
        t.objectName = QStringLiteral("membersTable");
        t.columns = {{QStringLiteral("id"), QStringLiteral("Id"), 100},
                     {QStringLiteral("transId"), QStringLiteral("Translation Key"), 250},
                     {QStringLiteral("label"), QStringLiteral("Name"), 300},
                     {QStringLiteral("showOrder"), QStringLiteral("Show Order"), 120},
                     {QStringLiteral("isAvailable"), QStringLiteral("Is Available"), 120}};
        t.fitWidth = true;
        t.rowCount = [] { return 3; };
        t.rowAt = [](int i) {
            static const QString keys[] = {QStringLiteral("textOrderRefundReasonCustomerChangedMind"), QStringLiteral("textFuel"),
                                           QStringLiteral("textGeneratorMaintenance")};
            grid::DataGridRow row;
            row.cells.push_back({QStringLiteral("id"), grid::TextCell{QStringLiteral("%1").arg(i + 8, 3, 10, QLatin1Char('0'))}});
            row.cells.push_back({QStringLiteral("transId"), grid::InputCell{keys[i], QStringLiteral("Translation Key")}});
            row.cells.push_back(
                {QStringLiteral("label"), grid::InputCell{QStringLiteral("Order Refund Reason"), QStringLiteral("Name")}});
            row.cells.push_back({QStringLiteral("showOrder"), grid::InputCell{QString::number(i + 7), QStringLiteral("Order")}});
            row.cells.push_back(
                {QStringLiteral("isAvailable"), grid::CheckCell{true, QStringLiteral("toggle"), QStringLiteral("Available")}});
            return row;
        };
        t.rowActions = [](int) {
            return std::vector<kit::ListingRowAction>{
                {QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete"), true}};
        };
        t.onRowAction = [](int, const QString&) {};
        t.actionsTitle = QStringLiteral("Actions");
        QWidget* table = kit::listingTable(std::move(t), page);
        // The room the configuration page leaves its list at 1280 x 800 beside the open side menu.
        table->setFixedWidth(545);
        column->addWidget(table, 0, Qt::AlignLeft);
        return page;
    });
    settle();
    m_view = area()->table();
    expectNothingWholeIsCut();
    const int show = columnNamed(QStringLiteral("showOrder"));
    EXPECT_EQ(grid::headerLabelLines(label(show), m_view->horizontalHeader()->sectionSize(show) - 24, 2).size(), 2)
        << "\"Show\" over \"Order\": on one line the list would not fit";
    // A cut key shows whole on hover.
    const int key = columnNamed(QStringLiteral("transId"));
    EXPECT_EQ(m_view->tooltipFor(m_view->model()->index(0, key)), QStringLiteral("textOrderRefundReasonCustomerChangedMind"));
    screenshot(QStringLiteral("content_fit_editable_list"));
}

// --- the pager on narrow bars ---------------------------------------------------------------------

class NarrowPager : public testsupport::ScreenTest {
protected:
    // The strip moves to the current page at once: what is read is where it comes to rest.
    NarrowPager() { fw::setAnimationsEnabled(false); }
    ~NarrowPager() override { fw::setAnimationsEnabled(true); }
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};
    int pages = 4;
};

TEST_F(NarrowPager, ButtonsNeverRunIntoEachOther)
{
    for (const int width : {180, 220, 260, 300, 340, 380, 401}) {
        for (const int count : {2, 4, 10}) {
            SCOPED_TRACE(QStringLiteral("%1 wide, %2 pages").arg(width).arg(count).toStdString());
            pages = count;
            page.set(count - 1); // the last page: the button the review found under "Next"
            grid::QdPaginationBar* bar = nullptr;
            showPage([&] {
                auto* holder = new QWidget;
                auto* column = new QVBoxLayout(holder);
                grid::QdPaginationBar::Options options;
                options.look.sizeFactor = 1;
                bar = new grid::QdPaginationBar(
                    page, rowsPerPage, [this] { return pages; }, [](int) {}, options);
                bar->setFixedWidth(width);
                column->addWidget(bar, 0, Qt::AlignLeft | Qt::AlignTop);
                return holder;
            });
            settle();
            ASSERT_NE(bar, nullptr);
            // Every visible button, in the bar's coordinates, clipped to what the strip shows.
            std::vector<std::pair<QString, QRect>> shown;
            for (QAbstractButton* b : bar->findChildren<QAbstractButton*>()) {
                if (!b->isVisibleTo(bar))
                    continue;
                QRect at(b->mapTo(bar, QPoint(0, 0)), b->size());
                QScrollArea* strip = nullptr;
                for (QWidget* w = b->parentWidget(); w && w != bar && !strip; w = w->parentWidget())
                    strip = qobject_cast<QScrollArea*>(w);
                if (strip) {
                    const QRect port(strip->viewport()->mapTo(bar, QPoint(0, 0)), strip->viewport()->size());
                    at = at.intersected(port);
                    if (at.isEmpty())
                        continue; // scrolled out of the strip's view
                    EXPECT_EQ(at.width(), b->width()) << b->objectName().toStdString() << " stands cut at the strip's edge";
                }
                shown.emplace_back(b->objectName(), at);
            }
            for (size_t i = 0; i < shown.size(); ++i) {
                EXPECT_LE(shown[i].second.right(), bar->width()) << shown[i].first.toStdString() << " past the bar's end";
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                        << shown[i].first.toStdString() << " runs into " << shown[j].first.toStdString();
            }
            // The current page stays in sight, whole.
            const QString current = QStringLiteral("paginationPage_%1").arg(count);
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&](const auto& s) { return s.first == current && s.second.width() == 28; }))
                << current.toStdString() << " is not shown whole";
        }
    }
}

} // namespace content_fit_test
