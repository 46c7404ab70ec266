// The report palette and the small report pieces: the colours of both looks (the outer border the
// reverse of the inner one), zebra rows, the collapsible section that remembers whether it was
// open under its own key (and only after a tap), the summary strip's two texts, the zero state's
// "At a glance" card, and the report table drawing its header band and rows in the palette.
#include "app/custom_widgets/cards/report_components.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/report_expandable_section.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/visuals/entity_detail_skeleton.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/report_theme.h"
#include "app/theme/theme_state.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QVariantAnimation>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>

namespace report_components_test {

// Fixture for the tests below. The look is process-wide state, so a test may switch it freely with
// setDark and TearDown puts the light look back before the next test runs.
class ReportPieces : public testsupport::ScreenTest {
protected:
    void TearDown() override
    {
        // The look is reset before the base TearDown because setDark ends in settle(), which
        // belongs to the fixture and needs it still standing.
        setDark(false);
        testsupport::ScreenTest::TearDown();
    }
    // Switches the whole application to one look. The order matters: the mode changes first, then
    // AppColors is cleared, and only then is the theme applied, so colours looked up while
    // applying it belong to the new mode and not the old one. Call it before building a page whose
    // colours are checked.
    void setDark(bool dark)
    {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        applyAppTheme(true, dark);
        settle();
    }
};

// Packs a colour as 0xAARRGGBB, so the expected values can be written as plain numbers and the
// alpha is compared too. Comparing QColor objects directly would also take their colour spec into
// account.
QRgb argb(const QColor& c)
{
    return c.rgba();
}

TEST_F(ReportPieces, PaletteGivesEachLooksColoursAndSwapsTheTwoBorders)
{
    struct Case {
        bool dark;
        QRgb odd, even, border, outer, cell, header;
    };
    // The border pair trades places between the looks: light has 0xFFCBD5E1 inside and 0xFF475569
    // outside, dark the reverse. In the dark look odd and even rows share 0xFF1E293B, so only the
    // light case can show that tableRowColor picks by parity.
    for (const Case& c : {Case{false, 0xFFF1F5F9, 0xFFFFFFFF, 0xFFCBD5E1, 0xFF475569, 0xFF000000, 0xFF334155},
                          Case{true, 0xFF1E293B, 0xFF1E293B, 0xFF475569, 0xFFCBD5E1, 0xFFFFFFFF, 0xFF1E293B}}) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        setDark(c.dark);
        EXPECT_EQ(argb(ReportTheme::tableRowOdd()), c.odd);
        EXPECT_EQ(argb(ReportTheme::tableRowEven()), c.even);
        EXPECT_EQ(argb(ReportTheme::tableBorder()), c.border);
        EXPECT_EQ(argb(ReportTheme::tableOuterBorder()), c.outer);
        // The caption has no expected value of its own: it must match the outer border in both
        // looks.
        EXPECT_EQ(argb(ReportTheme::captionText()), c.outer);
        EXPECT_EQ(argb(ReportTheme::tableCellText()), c.cell);
        EXPECT_EQ(argb(ReportTheme::tableHeaderBg()), c.header);
        // Rows 0, 1, 2: even, odd, even.
        EXPECT_EQ(argb(ReportTheme::tableRowColor(0)), c.even);
        EXPECT_EQ(argb(ReportTheme::tableRowColor(1)), c.odd);
        EXPECT_EQ(argb(ReportTheme::tableRowColor(2)), c.even);
    }
}

TEST_F(ReportPieces, AccentsAreTakenInTurnFromThePrimaryColour)
{
    // The accents repeat after eight: 7 is the last of the round, 8 gives the primary colour again
    // and 9 gives the same blue as 1. The primary is read from AppColors instead of being written
    // out, so a change of brand colour does not break this table.
    const std::vector<std::pair<int, QRgb>> cases = {
        {0, AppColors::primary().rgba()}, {1, 0xFF2563EB}, {3, 0xFFF44336}, {7, 0xFF14B8A6}, {8, AppColors::primary().rgba()},
        {9, 0xFF2563EB}};
    for (const auto& [index, colour] : cases)
        EXPECT_EQ(argb(ReportTheme::kpiAccentAt(index)), colour) << index;
    const auto chips = ReportTheme::dateChipColors();
    EXPECT_EQ(argb(chips[0]), 0xFF0EA5E9u);
    EXPECT_EQ(argb(chips[2]), AppColors::primary().rgba());
    EXPECT_EQ(argb(chips[4]), 0xFF64748Bu);
}

// A store in memory that counts its writes.
struct FakeStore {
    // A key that is absent means nothing was ever stored, which is a different answer from a
    // stored false.
    std::map<QString, bool> values;
    int writes = 0;
    // Both callbacks capture this, so the FakeStore must stay at the same address for as long as a
    // section may call them.
    ReportSectionStore store()
    {
        ReportSectionStore s;
        // Returns nullopt for an unknown key instead of false: a section opens expanded on the
        // first and closed on the second.
        s.read = [this](const QString& key) -> std::optional<bool> {
            const auto it = values.find(key);
            return it == values.end() ? std::nullopt : std::optional<bool>(it->second);
        };
        // Counts every call, even one that stores the value already there, so a needless write
        // shows up in the count.
        s.write = [this](const QString& key, bool open) {
            values[key] = open;
            ++writes;
        };
        return s;
    }
};

// Each case builds a section over a prepared store, checks how it opens, taps its header once and
// checks both the new state and what was written. For "closed last time" the stored false opens it
// closed, the tap opens it, and the store then holds true after one write.
TEST_F(ReportPieces, SectionRemembersUnderItsKeyOnlyAfterATap)
{
    const QString key = QStringLiteral("report_expand_rider_sales_by_payment");
    struct Case {
        const char* name;
        QString key;
        std::optional<bool> stored;
        bool opensExpanded;
        bool afterTap;
        int writes;
    };
    // In the last case a false is stored, but the section is given no key. It must open expanded
    // all the same and write nothing when tapped.
    const Case cases[] = {
        {"nothing stored", key, std::nullopt, true, false, 1},
        {"closed last time", key, false, false, true, 1},
        {"open last time", key, true, true, false, 1},
        {"no key", QString(), false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStore fake;
        // Stored under the full key and not under c.key, so that the case without a key has a
        // value in the store which the section must leave alone.
        if (c.stored)
            fake.values[key] = *c.stored;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* section = new ReportExpandableSection(QStringLiteral("payments"), QStringLiteral("Sales by payment method"), {},
                                                  new QLabel(QStringLiteral("chart")), c.key, fake.store());
            column->addWidget(section);
            // The stretch takes the spare height, so the section keeps its own height instead of
            // being pulled to fill the page.
            column->addStretch(1);
            return page;
        });
        settle();
        EXPECT_EQ(find<QWidget>(QStringLiteral("paymentsBody"))->isVisible(), c.opensExpanded);
        EXPECT_EQ(fake.writes, 0); // nothing is written before the first tap
        click(QStringLiteral("paymentsHeader"));
        EXPECT_EQ(find<QWidget>(QStringLiteral("paymentsBody"))->isVisible(), c.afterTap);
        EXPECT_EQ(fake.writes, c.writes);
        // Without a key there is no entry to look up, and at() would throw for a key that is not
        // in the map.
        if (!c.key.isEmpty()) {
            EXPECT_EQ(fake.values.at(key), c.afterTap);
        }
    }
}

// Closing a section: its arrow reaches its quarter turn after 220 ms and the body is gone after
// 250 ms, both easing out (quick at first); the animation is stepped by hand, not waited for.
TEST_F(ReportPieces, SectionTurnsItsArrowAndFoldsItsBodyOnTheirOwnTimes)
{
    // The steps below need a real animation to take hold of. The last line of the test switches
    // animations off again.
    fw::setAnimationsEnabled(true);
    showPage([] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* chart = new QLabel(QStringLiteral("chart"));
        chart->setFixedHeight(200);
        // No key and an empty store here: folding has to work for a section that remembers
        // nothing.
        column->addWidget(new ReportExpandableSection(QStringLiteral("payments"), QStringLiteral("Sales by payment method"), {},
                                                      chart, QString(), {}));
        column->addStretch(1);
        return page;
    });
    settle();
    auto* arrow = dynamic_cast<kitcards::GlyphIcon*>(find<QWidget>(QStringLiteral("paymentsArrow")));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->rotation(), 0) << "down while open";
    // The fold is measured on the box around the body. Its maximum height shrinks step by step
    // while the body itself stays visible until the end.
    QWidget* box = find<QWidget>(QStringLiteral("paymentsBody"))->parentWidget();
    // Taken before the tap, because the height starts to change once the fold runs. It must exceed
    // the chart's own 200, which shows that the box was laid out.
    const int full = box->height();
    ASSERT_GT(full, 200);
    click(QStringLiteral("paymentsHeader"));
    auto* animation = find<QWidget>(QStringLiteral("paymentsTile"))->findChild<QVariantAnimation*>();
    ASSERT_NE(animation, nullptr);
    // Pausing stops the clock from moving the animation between checks, while setCurrentTime still
    // moves it and updates what it drives.
    animation->pause();
    const QEasingCurve out(QEasingCurve::OutCubic);
    struct Step {
        int ms;
        qreal turn;   // of the quarter turn
        qreal folded; // of the body's height
    };
    // One animation drives both parts, each with its own length. OutCubic is 1 - (1 - t)^3, so at
    // 110 ms the arrow is halfway through its 220 and has made 0.875 of its turn, 78.75 degrees.
    // The body is at 110 / 250 = 0.44 and has folded by about 0.824. At 220 ms the arrow is done,
    // and the body has 0.12^3, under 0.2% of its height, left.
    const Step steps[] = {
        {110, out.valueForProgress(0.5), out.valueForProgress(110.0 / 250)},
        {125, out.valueForProgress(125.0 / 220), out.valueForProgress(0.5)},
        {220, 1.0, out.valueForProgress(220.0 / 250)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ms);
        animation->setCurrentTime(step.ms);
        EXPECT_NEAR(arrow->rotation(), 90 * step.turn, 0.01);
        // Heights are whole pixels, so the fold is allowed one pixel of rounding, where the angle
        // is checked far more closely.
        EXPECT_NEAR(box->maximumHeight(), full * (1 - step.folded), 1.0);
    }
    EXPECT_TRUE(find<QWidget>(QStringLiteral("paymentsBody"))->isVisible()) << "the body is still folding when the arrow has turned";
    // Reaching the end finishes the animation even though it was paused. settle() then lets the
    // work that follows the finish, hiding the body, take place.
    animation->setCurrentTime(250);
    settle();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("paymentsBody"))->isVisible());
    EXPECT_EQ(arrow->rotation(), 90) << "a quarter turn clockwise while closed";
    fw::setAnimationsEnabled(false);
}

TEST_F(ReportPieces, SectionOpensOnTheNextVisitAsItWasLeft)
{
    // One store serves both visits, so the state the first section writes is what the second one
    // reads.
    FakeStore fake;
    const QString key = QStringLiteral("report_expand_packaging_workload_overview");
    // The order of the two values is the story: the first visit finds nothing stored and opens
    // expanded, its tap stores false, and the second visit, with a newly built section, opens
    // closed.
    for (const bool expected : {true, false}) {
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(new ReportExpandableSection(QStringLiteral("workload"), QStringLiteral("Workload overview"),
                                                          QStringLiteral("Orders by status"), new QLabel(QStringLiteral("donut")),
                                                          key, fake.store()));
            return page;
        });
        settle();
        EXPECT_EQ(find<QLabel>(QStringLiteral("workloadSubtitle"))->text(), QStringLiteral("Orders by status"));
        EXPECT_EQ(find<QWidget>(QStringLiteral("workloadBody"))->isVisible(), expected);
        if (expected)
            click(QStringLiteral("workloadHeader")); // closed for the next visit
    }
}

TEST_F(ReportPieces, ZeroStateShowsItsGlanceCardOnlyWithLines)
{
    struct Case {
        QStringList lines;
        bool card;
    };
    for (const Case& c : {Case{{}, false}, Case{{QStringLiteral("Total Sales: 0"), QStringLiteral("Orders: 0")}, true}}) {
        showPage([&] { return new ReportZeroState(QStringLiteral("No Record Found"), QStringLiteral("   "), c.lines); });
        settle();
        auto* state = find<QWidget>(QStringLiteral("reportNoRecords"));
        // findChild also finds hidden widgets, so without lines the card must not have been
        // created at all.
        EXPECT_EQ(state->findChild<QWidget*>(QStringLiteral("reportGlance")) != nullptr, c.card);
        QStringList shown;
        for (QLabel* line : state->findChildren<QLabel*>(QStringLiteral("reportGlanceLine")))
            shown << line->text();
        QStringList expected;
        for (const QString& line : c.lines)
            expected << QStringLiteral("\u2022  ") + line;
        // Compares text and order together: each line is shown behind a bullet and two spaces, and
        // with no lines both lists are empty.
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(ReportPieces, SummaryStripShowsBothTexts)
{
    showPage([] { return new ReportSummaryStrip(QStringLiteral("12 orders in list"), QStringLiteral("Period: Today")); });
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("reportSummaryStripText"))->text(), QStringLiteral("12 orders in list"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("reportSummaryStripTrailing"))->text(), QStringLiteral("Period: Today"));
}

// The figure row: one equal tile per figure in its order, the accent bars taken in turn (the
// ninth tile's is the first's again), titles as given and amounts with the currency (none reads
// "Rs. 0"); no figures take no room. Over an observable list it follows each change by itself.
TEST_F(ReportPieces, FigureRowLaysItsTilesSideBySideInTurnOfTheAccents)
{
    // The vector type is spelled out because the row can also be built over an observable list, as
    // the next test does.
    showPage([] { return new ReportHorizontalKpiRow(std::vector<ReportKpiRowItem>{}, QStringLiteral("sales")); });
    settle();
    auto* empty = find<QWidget>(QStringLiteral("reportKpiRow"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), QSize(0, 0));

    // Nine figures are one more than the eight accents, so the last tile shows the wrap. It also
    // has no amount: figure 3 reads "Rs. 3000", figure 8 "Rs. 0".
    std::vector<ReportKpiRowItem> items;
    for (int i = 0; i < 9; ++i)
        items.push_back({QStringLiteral("k%1").arg(i), QStringLiteral("Figure number %1 of the period").arg(i),
                         i == 8 ? QString() : QString::number(i * 1000)});
    window()->setFixedSize(1280, 200);
    QWidget* row = showPage([items] { return new ReportHorizontalKpiRow(items, QStringLiteral("sales")); });
    settle();
    std::vector<QWidget*> tiles;
    for (int i = 0; i < 9; ++i) {
        QWidget* tile = row->findChild<QWidget*>(QStringLiteral("salesKpi_k%1").arg(i));
        ASSERT_NE(tile, nullptr) << i;
        tiles.push_back(tile);
        EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("salesKpiValue_k%1").arg(i))->text(), QStringLiteral("Rs. %1").arg(i == 8 ? 0 : i * 1000));
    }
    for (size_t i = 1; i < tiles.size(); ++i) {
        EXPECT_GT(tiles[i]->x(), tiles[i - 1]->x()) << "side by side, in order";
        // The width need not divide evenly by nine, so a tile may differ from the first by one
        // pixel.
        EXPECT_LE(std::abs(tiles[i]->width() - tiles[0]->width()), 1) << "of equal width";
        EXPECT_EQ(tiles[i]->y(), tiles[0]->y()) << "in one row";
    }
    EXPECT_LE(tiles.back()->geometry().right(), row->width()) << "the row does not run past its width";
    const QImage shot = row->grab().toImage();
    // Reads the colour one pixel below the tile's top edge, at its middle, where the accent bar
    // is. The tile's geometry is used directly as a place in the row's picture, so it counts on
    // both starting from the same corner.
    const auto barAt = [&](QWidget* tile) { return QColor(shot.pixel(tile->geometry().center().x(), tile->y() + 1)).rgb(); };
    EXPECT_EQ(barAt(tiles[0]), ReportTheme::kpiAccentAt(0).rgb());
    EXPECT_EQ(barAt(tiles[1]), ReportTheme::kpiAccentAt(1).rgb());
    EXPECT_EQ(barAt(tiles[8]), ReportTheme::kpiAccentAt(0).rgb()) << "the ninth takes the first accent again";
    // Keeps the checks above meaningful: if the first two accents were equal, a row that never
    // moved on to the next accent would pass them.
    EXPECT_NE(ReportTheme::kpiAccentAt(0).rgb(), ReportTheme::kpiAccentAt(1).rgb());
}

TEST_F(ReportPieces, FigureRowOverAnObservableListFollowsEachChange)
{
    // Declared outside the page builder because the row goes on following this list after the
    // builder has returned.
    fw::Rx<std::vector<ReportKpiRowItem>> figures{std::vector<ReportKpiRowItem>{}};
    window()->setFixedSize(1280, 200);
    // In a column, as a report screen holds it.
    ReportHorizontalKpiRow* row = nullptr;
    showPage([&figures, &row] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // Handed out through the captured pointer, since the builder returns the page around it
        // and not the row.
        row = new ReportHorizontalKpiRow(figures, QStringLiteral("cashier"));
        column->addWidget(row);
        column->addStretch(1);
        return page;
    });
    settle();
    EXPECT_EQ(row->size(), QSize(0, 0)) << "no figures yet: no room";
    figures.set({{QStringLiteral("totalSales"), QStringLiteral("Total Sales"), QStringLiteral("1250")},
                 {QStringLiteral("totalRefunds"), QStringLiteral("Refunds"), QString()}});
    settle();
    ASSERT_NE(row->findChild<QLabel*>(QStringLiteral("cashierKpiValue_totalSales")), nullptr);
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("cashierKpiValue_totalSales"))->text(), QStringLiteral("Rs. 1250"));
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("cashierKpiValue_totalRefunds"))->text(), QStringLiteral("Rs. 0"));
    EXPECT_GT(row->width(), 0);
    // set() replaces the whole list: the figure that stays must show its new amount, and the one
    // left out must lose its tile.
    figures.set({{QStringLiteral("totalSales"), QStringLiteral("Total Sales"), QStringLiteral("980")}});
    settle();
    // findChildren counts hidden labels as well, so zero means the label was removed and not just
    // hidden.
    EXPECT_EQ(row->findChildren<QLabel*>(QStringLiteral("cashierKpiValue_totalRefunds")).size(), 0) << "a figure taken out goes";
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("cashierKpiValue_totalSales"))->text(), QStringLiteral("Rs. 980"));
    // Returning to an empty list must give the room back, which the first check, on a row that
    // never had tiles, could not show.
    figures.set({});
    settle();
    EXPECT_EQ(row->size(), QSize(0, 0));
}

// Three rows of one text column.
class ThreeRows final : public grid::DataGridSource {
public:
    using grid::DataGridSource::DataGridSource;
    int rowCount() const override { return 3; }
    grid::DataGridRow rowAt(int index) const override
    {
        grid::DataGridRow row;
        // The cell's name "c0" has to match the one used for the column and its width in the test
        // below.
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QStringLiteral("c0"), QString::number(index), {}));
        return row;
    }
    // Passes the cells on and sets no colour, so the stripes the test reads come from the table
    // and not from this source.
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        grid::DataGridRowAdapter adapter;
        adapter.cells = row.cells;
        return adapter;
    }
};

TEST_F(ReportPieces, ReportTableDrawsItsHeaderBandAndZebraRowsInEitherLook)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The look is set before the table is built, so the table is created and drawn in the
        // colours it is compared with.
        setDark(dark);
        fw::Rx<bool> loading{false};
        grid::DataTableArea* area = nullptr;
        ThreeRows source;
        showPage([&] {
            grid::DataTableAreaOptions options;
            options.widths.push_back({QStringLiteral("c0"), 300});
            options.columns.push_back({QStringLiteral("c0"), QStringLiteral("Name"), std::numeric_limits<qreal>::quiet_NaN(),
                                       grid::HeaderLook::Centred});
            options.headerHeight = 48;
            options.rowHeight = 44;
            options.useReportTheme = true;
            area = new grid::DataTableArea(&source, loading, options);
            // High enough for everything: a 48 header and three rows of 44 come to 180 of the 260,
            // so no row is cut off in the picture.
            area->setFixedSize(400, 260);
            return area;
        });
        settle();
        grid::DataTableView* table = area->table();
        // Grabs the header's viewport alone, so the point (4, 4) counts from the band's own corner
        // and lies clear of the centred title.
        const QImage header = table->horizontalHeader()->viewport()->grab().toImage();
        EXPECT_EQ(header.pixelColor(4, 4).rgba(), ReportTheme::tableHeaderBg().rgba());
        const QImage rows = table->viewport()->grab().toImage();
        // Read back from the table instead of assuming the 44 asked for, so the points below land
        // in the right rows even if the table scales its heights.
        const int rowHeight = table->rowHeight(0);
        // A pixel near each row's right end, clear of its text and of the divider under it.
        for (int r = 0; r < 3; ++r) {
            // With rows of 44, for example, the points lie at 4, 48 and 92 from the top, four
            // pixels into each row.
            const QPoint at(table->viewport()->width() - 4, r * rowHeight + 4);
            EXPECT_EQ(rows.pixelColor(at).rgba(), ReportTheme::tableRowColor(r).rgba()) << "row " << r;
        }
    }
}

} // namespace report_components_test

namespace report_components_test {

// The loading shapes as a page shows them, in both looks and both sizes: the tab section's table
// header is drawn in the report palette's header colour, and the pictures are kept to look at.
TEST_F(ReportPieces, LoadingShapesDrawTheirTableHeaderInTheReportPalette)
{
    struct Size {
        const char* name;
        QSize window;
    };
    for (const Size& size : {Size{"desktop", QSize(1280, 900)}, Size{"phone", QSize(390, 900)}}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(size.name, dark ? "dark" : "light").toStdString());
            setDark(dark);
            window()->setFixedSize(size.window);
            // Of the two sizes, 390 counts as a phone and 1280 does not. This decides which shapes
            // the page is built from.
            const bool phone = size.window.width() < 600;
            // Starts as null in each pass and is set only for the desktop, so the header check
            // below is skipped on the phone, which just has its picture taken.
            ReportEntityTabsShimmer* tabs = nullptr;
            showPage([&] {
                auto* page = new QWidget;
                // Makes the page paint its own background, so the picture shows the shapes on the
                // look's page colour.
                page->setAutoFillBackground(true);
                auto* column = new QVBoxLayout(page);
                if (phone) {
                    column->addWidget(new ReportMobileFullShimmer(true));
                } else {
                    column->addWidget(new ShimmerReportEntityDetail(9, 2, nullptr, ShimmerReportEntityDetail::Parts::statistics));
                    ReportEntityTabsShimmer::Options shape;
                    shape.fallbackHeight = 420;
                    tabs = new ReportEntityTabsShimmer(shape);
                    column->addWidget(tabs);
                }
                column->addStretch(1);
                return page;
            });
            settle();
            if (tabs) {
                // Works out the layout again at the size the widget really got, so the header's
                // rectangle is where it was painted. The sample point is moved 3 pixels in from
                // its corner to stay off the edge.
                const ReportEntityTabsShimmer::Layout layout = tabs->layout(tabs->width(), tabs->height());
                const QImage drawn = tabs->grab().toImage();
                const QPoint inHeader = layout.tableHeader.topLeft().toPoint() + QPoint(3, 3);
                EXPECT_EQ(drawn.pixelColor(inHeader).rgb(), ReportTheme::tableHeaderBg().rgb());
            }
            // The name carries size and look, for example report_loading_shapes_phone_dark, so the
            // four pictures do not overwrite each other.
            screenshot(QStringLiteral("report_loading_shapes_%1%2").arg(size.name, dark ? "_dark" : ""));
        }
    }
    // Each pass fixed the window to its own size, so the fixture's usual size is put back at the
    // end.
    window()->setFixedSize(kWindowSize);
}

} // namespace report_components_test
