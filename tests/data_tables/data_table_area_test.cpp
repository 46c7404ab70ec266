// The table area on screen: skeleton while loading, the virtual table after it, scroll offsets
// across notifications and loads, tap positions, the wheel handed on to the page, the empty view,
// and screenshots in both themes.
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/table_scrollbar_style.h"
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include <QtGui/QPainter>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionSlider>
#include <gtest/gtest.h>

namespace data_table_area_test {

// Orders of a day: number, customer, status, total; `count` of them.
class OrderSource : public grid::DataGridSource {
public:
    // Sets the count without notifying, as nothing can be listening yet; later changes go through
    // setCount.
    explicit OrderSource(int count) : m_count(count) {}
    // The count is stored before the notice goes out, so a listener that asks for rowCount at once
    // gets the new number.
    void setCount(int count)
    {
        m_count = count;
        notifyChanged();
    }
    int rowCount() const override { return m_count; }
    // Each row is worked out from its index alone, so any count costs no memory and the same row
    // looks the same in every test. Row 0 is order 000001, since the number is the index plus one,
    // padded to six digits. The customers repeat every 4 rows and the statuses every 3.
    grid::DataGridRow rowAt(int i) const override
    {
        // Two of the names carry an ampersand and markup, so the screenshots show whether cell
        // text is painted literally.
        static const QString customers[] = {QStringLiteral("Ayesha Khan"), QStringLiteral("Bilal Ahmed"),
                                            QStringLiteral("Sana & Co."), QStringLiteral("<b>Not bold</b>")};
        static const QString statuses[] = {QStringLiteral("Pending"), QStringLiteral("Preparing"), QStringLiteral("Delivered")};
        return {{{QStringLiteral("orderNo"), grid::TextCell{QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'))}},
                 {QStringLiteral("customer"), grid::TextCell{customers[i % 4]}},
                 {QStringLiteral("status"), grid::StatusCell{statuses[i % 3], QColor(0xFEF3C7), QColor(0x92400E)}},
                 {QStringLiteral("total"), grid::MoneyCell{qint64(250 + (i * 97) % 4000), QStringLiteral("Rs. ")}}}};
    }

private:
    int m_count;
};

// The customer column is twice as wide as the others, so the total is five times the argument: 100
// gives 500, 200 gives 1,000 and 400 gives 2,000. The tests choose between fitting and overflowing
// with this one number.
grid::ColumnWidthMap orderWidths(qreal each)
{
    return {{QStringLiteral("orderNo"), each},
            {QStringLiteral("customer"), each * 2},
            {QStringLiteral("status"), each},
            {QStringLiteral("total"), each}};
}

// The names and their order match those in orderWidths and in the source's rows. Two headings are
// in capitals, one of them with a double blank, so the header on screen goes through the label
// rules.
std::vector<grid::GridColumn> orderColumns()
{
    return {grid::normalGridColumn(QStringLiteral("orderNo"), QStringLiteral("ORDER  NO")),
            grid::normalGridColumn(QStringLiteral("customer"), QStringLiteral("customer")),
            grid::normalGridColumn(QStringLiteral("status"), QStringLiteral("Status"), false),
            grid::normalGridColumn(QStringLiteral("total"), QStringLiteral("TOTAL"))};
}

class TableArea : public testsupport::ScreenTest {
protected:
    TableArea()
    {
        // The worked sizes are design sizes: the scaler must leave them alone here.
        EXPECT_EQ(customSizeScaler(100), 100);
    }
    // The theme mode belongs to an instance shared by the whole process, so without this a test
    // that went dark would hand its theme to the next one.
    ~TableArea() override
    {
        fw::setAnimationsEnabled(false);
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
    // The order matters: the mode changes first, the colours are cleared after it, and only then
    // is the page background read, so that it belongs to the new theme.
    void setDark(bool dark)
    {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        // A test that shows its own page never sets this pointer, and it turns null by itself when
        // the page is destroyed; the theme still changes in both cases.
        if (m_page) {
            // The page behind the table, as the page frame paints it in each theme.
            QPalette palette = m_page->palette();
            palette.setColor(QPalette::Window, AppColors::instance().pageBackground);
            m_page->setPalette(palette);
            m_page->setAutoFillBackground(true);
        }
        settle();
    }
    // The area on a page of the window, `height` high, optionally inside a taller scrolling page.
    grid::DataTableArea* place(grid::DataTableAreaOptions options, int height = 600, bool inScrollingPage = false)
    {
        grid::DataTableArea* area = nullptr;
        showPage([&] {
            // The options are moved out of the captured parameter, so this builder is good for a
            // single run; a second one would find them emptied.
            area = new grid::DataTableArea(&source, loading, std::move(options));
            area->setFixedHeight(height);
            auto* page = new QWidget;
            m_page = page;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            column->addWidget(area);
            if (!inScrollingPage) {
                // Takes up the height left under the area, which has a fixed height, so the area
                // stays at the top of the page.
                column->addStretch();
                return page;
            }
            // Makes the page much taller than the area, which gives the outer scroller something
            // to scroll when the wheel is passed on to it.
            column->addSpacing(1500);
            auto* scroller = new QScrollArea;
            // The wheel test looks the scroller up by this name.
            scroller->setObjectName(QStringLiteral("outerPage"));
            scroller->setWidgetResizable(true);
            scroller->setWidget(page);
            // Both returns of the builder must have the same type for it to be deduced, hence the
            // cast to a plain widget.
            return static_cast<QWidget*>(scroller);
        });
        settle();
        return area;
    }
    // The row height of 50 is counted on throughout: the tests turn a row into pixels by
    // multiplying by 50 and aim at its middle by adding 25.
    grid::DataTableAreaOptions options(qreal each = 200)
    {
        grid::DataTableAreaOptions o;
        o.widths = orderWidths(each);
        o.columns = orderColumns();
        o.skeletonRows = 8;
        o.headerHeight = 48;
        o.rowHeight = 50;
        return o;
    }

    // A guarded pointer, because the page is owned by the window and may go before the fixture
    // does.
    QPointer<QWidget> m_page;
    // At 50 a row, 500 orders are 25,000 pixels, enough for the vertical offsets the tests set.
    OrderSource source{500};
    fw::Rx<bool> loading{false};
};

struct OffsetCase {
    const char* name;
    bool reload; // a loading toggle; else a change notification of the source
    bool kept;
};

// Takes the fixture's page and source and adds the case parameter; the other parameterised
// fixtures below are built in the same way.
class TableAreaOffsets : public TableArea, public ::testing::WithParamInterface<OffsetCase> {};

// A notice from the source resets the model under a table that stays in place, and the reader must
// not lose the spot. A load puts the skeleton in between, and the table that follows starts from
// the top left.
TEST_P(TableAreaOffsets, SurviveANotificationButNotALoad)
{
    grid::DataTableArea* area = place(options(400)); // 2,000 wide: scrolls sideways too
    grid::DataTableView* table = area->table();
    // Without overflow there would be no horizontal range, and the offset of 300 below would be
    // clamped away.
    ASSERT_TRUE(table->widthPlan().overflow);
    table->verticalScrollBar()->setValue(5000);
    table->horizontalScrollBar()->setValue(300);
    settle();
    // A scroll bar clamps what it is given, so both offsets are confirmed before anything is
    // triggered. Otherwise a clamped value could pass for a lost one.
    ASSERT_EQ(table->verticalScrollBar()->value(), 5000);
    ASSERT_EQ(table->horizontalScrollBar()->value(), 300);

    if (GetParam().reload) {
        loading.set(true);
        // Settled while the flag is on, so the area really switches to the skeleton; switching on
        // and off in one go might never show it.
        settle();
        EXPECT_TRUE(grid::DataTableAreaProbe::showsSkeleton(*area));
        loading.set(false);
    } else {
        source.notifyChanged();
    }
    settle();
    EXPECT_FALSE(grid::DataTableAreaProbe::showsSkeleton(*area));
    EXPECT_EQ(table->verticalScrollBar()->value(), GetParam().kept ? 5000 : 0);
    EXPECT_EQ(table->horizontalScrollBar()->value(), GetParam().kept ? 300 : 0);
    // Section 1 is the customer column, twice the 400 passed above.
    EXPECT_EQ(table->horizontalHeader()->sectionSize(1), 800) << "the widths survive the model's reset";
}

INSTANTIATE_TEST_SUITE_P(Rows, TableAreaOffsets,
                         ::testing::Values(OffsetCase{"SourceNotificationKeepsThem", false, true},
                                           OffsetCase{"LoadingToggleResetsThem", true, false}),
                         [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

// The total is read only where the columns do not fill the viewport, and is 0 in the other cases.
struct FitCase {
    const char* name;
    qreal each;
    bool fillsViewport; // else the header is as long as the widths' total
    int total;
};

class TableAreaFit : public TableArea, public ::testing::WithParamInterface<FitCase> {};

// The header's length is the sum of its whole-pixel sections, so comparing it with the viewport's
// width catches even a single pixel lost to rounding. Widths of 97.3 add up to 486.5 and have to
// be stretched by an uneven factor, while widths of 0 have nothing to stretch.
TEST_P(TableAreaFit, FittingColumnsEndAtTheRightEdge)
{
    grid::DataTableView* table = place(options(GetParam().each))->table();
    EXPECT_FALSE(table->widthPlan().overflow);
    EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(table->horizontalHeader()->length(), GetParam().fillsViewport ? table->viewport()->width() : GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Rows, TableAreaFit,
                         ::testing::Values(FitCase{"StretchedToTheLastPixel", 100, true, 0},
                                           FitCase{"OddWidthsToo", 97.3, true, 0}, FitCase{"AllZeroStayZero", 0, false, 0}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

struct ThumbCase {
    const char* name;
    int rows;
    int thumbLength; // 0: nothing to scroll, no thumb
};

class TableAreaThumb : public TableArea, public ::testing::WithParamInterface<ThumbCase> {};

// A proportional thumb over 100,000 rows would be a pixel long; the table's look keeps it 48.
TEST_P(TableAreaThumb, KeepsItsMinimumLength)
{
    source.setCount(GetParam().rows);
    QScrollBar* bar = place(options(100))->table()->verticalScrollBar();
    // The bar's own method for filling this option is protected, so the test copies range, page
    // step and position by hand. The style works out the thumb from exactly these values, and one
    // left out would give a thumb for another range.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    // With nothing to scroll the bar is hidden, and a thumb rectangle worked out for it would mean
    // nothing, so it is not checked.
    if (GetParam().thumbLength == 0) {
        EXPECT_FALSE(bar->isVisible());
    } else {
        EXPECT_TRUE(bar->isVisible());
        // The thickness is that of the thumb alone; the other 6 pixels are the margin towards the
        // table's edge.
        EXPECT_EQ(bar->width(), grid::TableScrollbarStyle::thickness() + 6);
        EXPECT_EQ(thumb.height(), GetParam().thumbLength);
    }
}

// 100,000 rows of 50 are 5,000,000 pixels high against a viewport of a few hundred, so the minimum
// decides the length. Three rows are 150 high and fit.
INSTANTIATE_TEST_SUITE_P(Rows, TableAreaThumb,
                         ::testing::Values(ThumbCase{"HundredThousandRows", 100000, 48}, ThumbCase{"RowsThatFit", 3, 0}),
                         [](const ::testing::TestParamInfo<ThumbCase>& info) { return std::string(info.param.name); });

// The thumb is drawn 8 thick, 6 from the table's edge (nothing kept on its inner side), and runs
// 4 short of the bar's ends; a drag moves it over exactly that stretch.
TEST_F(TableArea, TheThumbKeepsItsMarginsToTheEdgeAndTheEnds)
{
    // 200 rows are 10,000 pixels high, so the bar is sure to be shown.
    source.setCount(200);
    QScrollBar* bar = place(options(100))->table()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const int extent = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    EXPECT_EQ(extent, 8 + 6);
    struct Case {
        const char* name;
        int value; // the bar's value the thumb stands at
        bool atStart;
    };
    // The value -1 stands for the maximum and is replaced by it when the option is filled in.
    for (const Case c : {Case{"at the top", 0, true}, Case{"at the bottom", -1, false}}) {
        SCOPED_TRACE(c.name);
        QStyleOptionSlider option;
        option.initFrom(bar);
        // The geometry is made up, a bar 300 long with a range of 0 to 1000, so the expected
        // pixels do not depend on the size the real bar happens to have.
        option.rect = QRect(0, 0, extent, 300);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 1000;
        option.pageStep = 100;
        // The position and the value are set together, as for a bar at rest that is not being
        // dragged.
        option.sliderPosition = option.sliderValue = c.value < 0 ? option.maximum : c.value;
        option.subControls = QStyle::SC_All;
        const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
        EXPECT_EQ(groove.top(), 4);
        // The bottom of a QRect is its last pixel row, not the one after it: 300 rows end at 299,
        // and 4 clear ones leave 295.
        EXPECT_EQ(groove.bottom(), 300 - 1 - 4);
        // One end is checked for each position. At the minimum the thumb must touch the start of
        // the groove and at the maximum its end, or a drag could not reach both ends of the range.
        if (c.atStart) {
            EXPECT_EQ(slider.top(), 4);
        } else {
            EXPECT_EQ(slider.bottom(), 300 - 1 - 4);
        }
        // Painted on a clear strip: the thumb's columns are 0..7, the 6 beside the edge stay clear.
        QImage strip(extent, 300, QImage::Format_ARGB32_Premultiplied);
        // Starting from full transparency lets the alpha value alone tell painted pixels from
        // untouched ones.
        strip.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&strip);
            bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
        }
        // Measured at the middle of the thumb's height, away from its ends, where the shape may be
        // rounded or smoothed.
        const int y = slider.center().y();
        EXPECT_GT(strip.pixelColor(4, y).alpha(), 200) << "inside the thumb";
        for (int x = 8; x < extent; ++x)
            EXPECT_EQ(strip.pixelColor(x, y).alpha(), 0) << "x " << x << " lies in the margin to the edge";
        // Rows 1 and 298 lie in the 4 pixel gaps at the ends. The end next to the thumb is chosen
        // because paint spilling out of the groove would show there first.
        EXPECT_EQ(strip.pixelColor(4, c.atStart ? 1 : 298).alpha(), 0) << "the bar's end stays clear";
    }
}

// With no width available, the columns' total of 500 is past the limit, so the table keeps that
// total and the scroll bar policy switches from hidden to always on.
TEST_F(TableArea, OverflowingColumnsAlwaysShowTheHorizontalThumb)
{
    grid::DataTableAreaOptions o = options(100);
    o.outerPadding = QMargins(2000, 0, 2000, 0); // insets wider than the window: W is 0
    grid::DataTableArea* area = place(std::move(o));
    grid::DataTableView* table = area->table();
    EXPECT_TRUE(table->widthPlan().overflow);
    EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(table->horizontalHeader()->length(), 500) << "as wide as the map's total";
}

// The column counts from 0, as the reported column index does, while the reported row is one
// higher than its list position.
struct TapCase {
    const char* name;
    int topRow;      // the list position scrolled to the top
    int rowOnScreen; // the row clicked, counted from the top of the viewport
    int column;
    bool hold; // held past the long-press time
};

class TableAreaTaps : public TableArea, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TableAreaTaps, ReportTheListPositionPlusOneAndTheColumn)
{
    const TapCase& c = GetParam();
    std::vector<grid::DataGridCellDetails> taps;
    std::vector<grid::DataGridCellDetails> presses;
    grid::DataTableAreaOptions o = options(200);
    // Taps and long presses are collected in separate lists, so the test can check that the
    // expected one came once and that the other did not come at all.
    o.onCellTap = [&](const grid::DataGridCellTapDetails& d) { taps.push_back(d); };
    o.onCellLongPress = [&](const grid::DataGridCellLongPressDetails& d) { presses.push_back(d); };
    grid::DataTableView* table = place(std::move(o))->table();
    // The offset is a whole number of rows, so a row edge lies exactly at the top of the viewport
    // and the click arithmetic below holds.
    table->verticalScrollBar()->setValue(c.topRow * 50);
    settle();

    // The column's position is asked of the table instead of summed from the widths, since the
    // widths were stretched to fit. Ten pixels in is clear of the border between two columns.
    const int x = table->columnViewportPosition(c.column) + 10;
    const QPoint at(x, c.rowOnScreen * 50 + 25);
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, at);
    // The button stays down for this wait. It goes just past the long-press time to hold and stops
    // at 100 milliseconds for a tap, so the wait alone decides which callback is due.
    settle(c.hold ? grid::DataTableView::kLongPress + std::chrono::milliseconds(10) : std::chrono::milliseconds(100));
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
    settle();

    const std::vector<grid::DataGridCellDetails>& reported = c.hold ? presses : taps;
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(c.hold ? taps.size() : presses.size(), 0u) << "a tap or a long press, never both";
    // With row 100 at the top, the third row on screen is position 102 and is reported as 103. The
    // long press case gives 37 + 4 + 1 = 42.
    EXPECT_EQ(reported[0].rowColumnIndex, (grid::RowColumnIndex{c.topRow + c.rowOnScreen + 1, c.column}));
    EXPECT_EQ(reported[0].column.columnName, orderColumns()[size_t(c.column)].columnName);
}

INSTANTIATE_TEST_SUITE_P(Rows, TableAreaTaps,
                         ::testing::Values(TapCase{"FirstRowIsOne", 0, 0, 0, false}, TapCase{"TenthRowIsTen", 0, 9, 1, false},
                                           TapCase{"ScrolledThirdColumn", 100, 2, 2, false},
                                           TapCase{"LongPressScrolled", 37, 4, 3, true}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// A table wider than its frame follows the mouse sideways, as a finger drags it; its rows never
// follow a drag up or down (the wheel moves them). A press that turned into a drag is neither a
// tap nor, held on, a long press; one that barely moves stays a tap.
TEST_F(TableArea, AMouseDragMovesAWideTableSidewaysButNeverItsRows)
{
    std::vector<grid::DataGridCellDetails> taps;
    std::vector<grid::DataGridCellDetails> presses;
    grid::DataTableAreaOptions o = options(400);
    o.onCellTap = [&](const grid::DataGridCellTapDetails& d) { taps.push_back(d); };
    o.onCellLongPress = [&](const grid::DataGridCellLongPressDetails& d) { presses.push_back(d); };
    grid::DataTableView* table = place(std::move(o))->table();
    // The columns are 2,000 wide in total, which has to be more than the frame, or there would be
    // nothing to drag.
    ASSERT_TRUE(table->widthPlan().overflow);
    QScrollBar* across = table->horizontalScrollBar();
    QScrollBar* rows = table->verticalScrollBar();
    ASSERT_GT(across->maximum(), 400);
    ASSERT_GT(rows->maximum(), 400);
    QWidget* viewport = table->viewport();
    // Sends the mouse events straight to the viewport, so positions and held buttons are exactly
    // those given. As usual in Qt, a move names no button of its own and reports the one held down
    // in the button state, while a release names the button and reports none held.
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    struct Row {
        const char* name;
        QPoint by;
        int acrossMoved; // the horizontal offset after it, from 300
        bool longPress;  // the press stayed put
    };
    // The content follows the mouse, so the offset changes by the opposite of the sideways
    // distance: 300 with a drag of -250 ends at 550, and with a drag of 200 at 100. The vertical
    // part of a drag has no effect on either offset.
    const Row cases[] = {
        {"dragged to the left", {-250, 0}, 550, false},
        {"dragged to the right", {200, 10}, 100, false},
        {"dragged up: the rows stay", {0, -200}, 300, false},
        {"dragged down and a little sideways: only sideways", {-30, 220}, 330, false},
        {"a press that barely moves", {1, 1}, 300, true},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.name);
        // Started away from 0 in both directions, so a movement either way would show and would
        // not be hidden by the end of the range.
        across->setValue(300);
        rows->setValue(200);
        taps.clear();
        presses.clear();
        const QPoint from(500, 125);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The move arrives in two steps, half the way and then all of it. The final offset must
        // match the full distance from the press, so nothing may be lost on the step that turns
        // the press into a drag.
        send(QEvent::MouseMove, from + c.by / 2, Qt::LeftButton);
        send(QEvent::MouseMove, from + c.by, Qt::LeftButton);
        // Held on past the long-press time before letting go.
        settle(grid::DataTableView::kLongPress + std::chrono::milliseconds(50));
        send(QEvent::MouseButtonRelease, from + c.by, Qt::NoButton);
        settle();
        EXPECT_EQ(across->value(), c.acrossMoved);
        EXPECT_EQ(rows->value(), 200);
        EXPECT_EQ(taps.size(), 0u) << "held past the long-press time: never a tap";
        EXPECT_EQ(presses.size(), c.longPress ? 1u : 0u) << "only a press that stayed put is a long press";
    }
    // Dragged to the left: the later columns come into the frame, the header with them.
    across->setValue(0);
    rows->setValue(0);
    // From 700 to 300 is 400 pixels to the left, so an offset that started at 0 ends at 400.
    send(QEvent::MouseButtonPress, {700, 125}, Qt::LeftButton);
    send(QEvent::MouseMove, {500, 125}, Qt::LeftButton);
    send(QEvent::MouseMove, {300, 125}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {300, 125}, Qt::NoButton);
    settle();
    EXPECT_EQ(across->value(), 400);
    // The header scrolls separately from the rows, so its offset is checked too; a mismatch would
    // put headings over the wrong columns.
    EXPECT_EQ(table->horizontalHeader()->offset(), 400);
    screenshot(QStringLiteral("data_table_dragged_sideways"));
    // Let go at once, a press that barely moved is a tap.
    taps.clear();
    send(QEvent::MouseButtonPress, {500, 125}, Qt::LeftButton);
    send(QEvent::MouseMove, {501, 126}, Qt::LeftButton);
    // Released with no wait in between, so the long-press time has not run out and the press
    // counts as a tap in spite of the one pixel it moved.
    send(QEvent::MouseButtonRelease, {501, 126}, Qt::NoButton);
    settle();
    EXPECT_EQ(taps.size(), 1u);
}

// The last two numbers are the expected changes of the two scroll bars. A positive one means
// further down.
struct WheelCase {
    const char* name;
    bool inScrollingPage;
    int rowsLeftBelow;
    int notch; // angle delta; negative turns the wheel down
    int rowsMoved;
    int pageMoved;
};

class TableAreaWheel : public TableArea, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(TableAreaWheel, ScrollsTheRowsFirstThenThePage)
{
    const WheelCase& c = GetParam();
    // With the case's flag on, the area sits inside the outer scroller and the wheel has somewhere
    // to go once the rows have reached their end.
    grid::DataTableView* table = place(options(200), 500, c.inScrollingPage)->table();
    QScrollBar* rows = table->verticalScrollBar();
    // The rows are placed by what is left below them, so the case decides how much of the notch
    // they can use before they stop.
    rows->setValue(rows->maximum() - c.rowsLeftBelow);
    QScrollBar* page = c.inScrollingPage ? find<QScrollArea>(QStringLiteral("outerPage"))->verticalScrollBar() : nullptr;
    const int rowsBefore = rows->value();
    const int pageBefore = page ? page->value() : 0;

    const QPointF at(50, 50);
    // The pixel delta is left empty, as with an ordinary mouse wheel, so the movement has to come
    // from the angle delta.
    QWheelEvent wheel(at, table->viewport()->mapToGlobal(at), QPoint(), QPoint(0, c.notch), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &wheel);
    settle();

    // Changes are compared instead of positions, because the maximum the rows start from depends
    // on the viewport's height.
    EXPECT_EQ(rows->value() - rowsBefore, c.rowsMoved);
    if (page) {
        EXPECT_EQ(page->value() - pageBefore, c.pageMoved);
    }
}

// In these cases an angle delta of 120 is worth 120 pixels. With 50 left below, the rows take 50
// and the page gets the other 70. With 500 left they take all 120 and the page stays. Turned
// upwards from the end, the rows have all the room they need.
INSTANTIATE_TEST_SUITE_P(Rows, TableAreaWheel,
                         ::testing::Values(WheelCase{"RestGoesToThePage", true, 50, -120, 50, 70},
                                           WheelCase{"RowsTakeAllWhileTheyCan", true, 500, -120, 120, 0},
                                           WheelCase{"NoPageAroundOnlyRowsMove", false, 50, -120, 50, 0},
                                           WheelCase{"UpwardsFromTheEnd", true, 0, 120, -120, 0}),
                         [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

// Every third order is flagged with a row colour.
class FlaggedOrders : public OrderSource {
public:
    using OrderSource::OrderSource;
    static QColor flag() { return QColor(0xFDE68A); }
    // Works from the finished row and not from its index: the order number is read back from the
    // first cell, and 000003 becomes 3. The base class builds the row first and only the colour is
    // added. A first cell that is not text leaves the row without one.
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        grid::DataGridRowAdapter adapter = OrderSource::buildRow(row);
        const auto* number = std::get_if<grid::TextCell>(&row.cells[0].content);
        if (number && number->text.toInt() % 3 == 0)
            adapter.color = flag();
        return adapter;
    }
};

TEST_F(TableArea, RowsShowTheirColourAndTheHoveredRowItsHighlight)
{
    FlaggedOrders flagged(40);
    grid::DataTableArea* area = nullptr;
    // Shows the area directly, without place(), because the table has to read the flagged orders
    // and not the fixture's source.
    showPage([&] {
        area = new grid::DataTableArea(&flagged, loading, options(100));
        return area;
    });
    settle();
    grid::DataTableView* table = area->table();
    // Far right of the first column, where no cell content is painted.
    const auto colourAt = [&](int row) {
        const QImage image = table->viewport()->grab().toImage();
        return image.pixelColor(table->columnViewportPosition(1) - 4, row * 50 + 25);
    };
    // Order 000001 is not flagged, and the mouse has not been moved over the table yet, so this is
    // the colour of an ordinary row.
    const QColor plain = colourAt(0);
    EXPECT_EQ(colourAt(2), FlaggedOrders::flag()) << "order 000003";
    EXPECT_EQ(colourAt(5), FlaggedOrders::flag()) << "order 000006";

    // The point lies in row 2, which is flagged, so the highlight has to win over a colour that is
    // already there.
    QTest::mouseMove(table->viewport(), QPoint(40, 2 * 50 + 25));
    settle();
    EXPECT_EQ(table->hoveredRow(), 2);
    EXPECT_EQ(colourAt(2), AppColors::instance().shade100) << "the highlight covers the row's own colour";
    EXPECT_EQ(colourAt(0), plain);

    // Moving to an ordinary row checks both sides of the change: the row left behind must be
    // painted again, and so must the one entered.
    QTest::mouseMove(table->viewport(), QPoint(40, 25));
    settle();
    EXPECT_EQ(table->hoveredRow(), 0);
    EXPECT_EQ(colourAt(2), FlaggedOrders::flag()) << "the row left gets its colour back";
    EXPECT_EQ(colourAt(0), AppColors::instance().shade100);
}

TEST_F(TableArea, EmptyViewReplacesHeaderAndRowsOnlyWhileThereAreNone)
{
    // Set before the area is built, so the empty view has to be chosen from the first state and
    // not in answer to a notice.
    source.setCount(0);
    grid::DataTableAreaOptions o = options(100);
    auto* empty = new QLabel(QStringLiteral("No orders yet"));
    empty->setObjectName(QStringLiteral("noOrders"));
    o.emptyWidget = empty;
    grid::DataTableArea* area = place(std::move(o));
    EXPECT_TRUE(grid::DataTableAreaProbe::showsEmptyView(*area));
    EXPECT_TRUE(empty->isVisible());
    // The notice sent by setCount is all the area gets; it has to swap the empty view for the
    // table by itself.
    source.setCount(3);
    settle();
    EXPECT_FALSE(grid::DataTableAreaProbe::showsEmptyView(*area));
    EXPECT_TRUE(area->table()->isVisible());
}

// The counterpart of the test above: with no empty widget in the options the area has nothing to
// swap in, so the table stays and its headings still show what the list would hold.
TEST_F(TableArea, WithoutAnEmptyViewAnEmptyTableKeepsItsHeader)
{
    source.setCount(0);
    grid::DataTableArea* area = place(options(100));
    EXPECT_FALSE(grid::DataTableAreaProbe::showsEmptyView(*area));
    EXPECT_TRUE(area->table()->horizontalHeader()->isVisible());
}

TEST_F(TableArea, ScreenshotsOfSkeletonAndRowsInBothThemes)
{
    // Switched on before the area is built, so that it starts on the skeleton. The loop switches
    // it on again because the first round ends with the rows showing.
    loading.set(true);
    grid::DataTableArea* area = place(options(150), 560);
    for (bool dark : {false, true}) {
        // The theme changes on a living page, so the second round also shows whether the skeleton
        // and the rows take up new colours without being rebuilt by the test.
        setDark(dark);
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        loading.set(true);
        settle();
        // Asserted before the picture is taken, so a screenshot is never stored under the name of
        // a state that was not on screen.
        ASSERT_TRUE(grid::DataTableAreaProbe::showsSkeleton(*area));
        EXPECT_FALSE(screenshot(QStringLiteral("data_table_skeleton_") + mode).isEmpty());
        loading.set(false);
        settle();
        ASSERT_FALSE(grid::DataTableAreaProbe::showsSkeleton(*area));
        EXPECT_FALSE(screenshot(QStringLiteral("data_table_rows_") + mode).isEmpty());
    }
}

// Sales of a day: when, a note, the state. The time is a whole column of texts of two lines.
class TimedSales : public grid::DataGridSource {
public:
    int rowCount() const override { return 3; }
    // The row number fills both places in the time, so row 1 reads 31 Dec 2026, 11:21 AM. The
    // final 2 allows the text two lines; the note is long and sets no such number.
    grid::DataGridRow rowAt(int i) const override
    {
        return {
            {{QStringLiteral("when"),
              grid::TextCell{QStringLiteral("3%1 Dec 2026, 11:2%1 AM").arg(i), grid::CellAlign::Left, grid::TextTone::Medium, 2}},
             {QStringLiteral("note"), grid::TextCell{QStringLiteral("Extra napkins and the sauce on the side, please")}},
             {QStringLiteral("status"), grid::StatusCell{QStringLiteral("Preparing"), QColor(0xFEF3C7), QColor(0x92400E)}}}};
    }
};

// A whole column of two-line texts, fitted to its content: on one line where the room allows,
// and where it does not, on its two lines with its words whole rather than cut or pushed out of
// the viewport; the note gives way, the state stays whole.
TEST_F(TableArea, AWholeTextOfTwoLinesTakesItsSecondLineRatherThanBeCut)
{
    TimedSales sales;
    grid::DataTableAreaOptions o;
    o.widths = {{QStringLiteral("when"), 200}, {QStringLiteral("note"), 200}, {QStringLiteral("status"), 120}};
    o.columns = {grid::normalGridColumn(QStringLiteral("when"), QStringLiteral("When")),
                 grid::normalGridColumn(QStringLiteral("note"), QStringLiteral("Note")),
                 grid::normalGridColumn(QStringLiteral("status"), QStringLiteral("Status"))};
    // The first and last columns are marked as whole and the note between them is not, which makes
    // the note the one that can give up width when space is short.
    o.columns[0].whole = true;
    o.columns[2].whole = true;
    o.fitToContent = true;
    grid::DataTableArea* area = nullptr;
    showPage([&] {
        // The options are copied here and not moved, and the area reads this test's own source in
        // place of the fixture's.
        area = new grid::DataTableArea(&sales, loading, o);
        return area;
    });
    // The widths set above add up to 520, so 900 leaves room to spare and 340 forces the columns
    // to shrink.
    const struct {
        int width;
        bool oneLine;
    } rows[] = {{900, true}, {340, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        // The same area is resized, so the second round also checks that the columns are fitted
        // again when the width changes and do not keep the earlier plan.
        area->setFixedWidth(row.width);
        settle();
        grid::DataTableView* table = area->table();
        // The test asks the table's own delegate, so the text is measured with the fonts and
        // margins it is painted with. A delegate of another kind gives null and stops the test.
        const auto* cells = dynamic_cast<const grid::GridCellDelegate*>(table->itemDelegate());
        ASSERT_NE(cells, nullptr);
        EXPECT_FALSE(table->contentPlan().overflow);
        // Adds up the real widths of the columns in whole pixels, since the plan alone could claim
        // to fit while rounding pushed the last column out.
        int used = 0;
        for (int c = 0; c < 3; ++c)
            used += table->columnWidth(c);
        EXPECT_LE(used, table->viewport()->width());
        const int when = table->columnWidth(0);
        for (int r = 0; r < 3; ++r) {
            const grid::GridCell cell = *grid::gridCellAt(table->model()->index(r, 0));
            // Checked against the width the column really got. It has to hold at both sizes,
            // whether the time stands on one line or on two.
            EXPECT_FALSE(cells->cutsText(cell, when)) << r;
            // The natural width is compared as the room the text needs on a single line, with half
            // a pixel allowed because the column was rounded to whole pixels. In the narrow round
            // it must be larger than the column, which proves that the second line was in fact
            // needed.
            EXPECT_EQ(cells->naturalWidth(cell) <= when + 0.5, row.oneLine) << r << " in " << when;
            EXPECT_FALSE(cells->cutsText(*grid::gridCellAt(table->model()->index(r, 2)), table->columnWidth(2)));
        }
    }
}

} // namespace data_table_area_test
