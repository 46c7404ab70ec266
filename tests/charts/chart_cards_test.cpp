// The chart cards on screen: the bar/line card's toggle and kept view, tooltips under the pointer,
// losses drawn inside the plot, the empty state, the donut's centre and legend, the trend card,
// and the chart grid; screenshots of each card in light and dark.
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include <QtCore/QCoreApplication>
#include <cmath>
#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace chart_cards_test {

// Dark colours for the scope; light again after it, whatever the test did.
struct DarkTheme {
    // Set in a constructor and undone in the destructor, so a failed ASSERT, which returns from
    // the test at once, still hands the next test light colours.
    DarkTheme() { applyAppTheme(false, true); }
    ~DarkTheme() { applyAppTheme(false, false); }
};

// The widgets of that type under `root`, in creation order (the kit's chart widgets declare no
// meta-object of their own, so they are told apart by their C++ type).
template <typename T>
QList<T*> widgetsOf(const QWidget* root)
{
    QList<T*> out;
    // The search goes through the whole subtree but leaves out `root` itself. The cast then picks
    // by C++ type, so a class derived from T is listed too.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (auto* t = dynamic_cast<T*>(w))
            out << t;
    }
    return out;
}

std::vector<QString> days()
{
    return {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
}

// The shared sample that tests copy and then change. Each series has seven values to match the
// seven labels. The last field of a series decides the money form: Revenue (true) reads "Rs. 1200"
// in a tooltip, Orders (false) reads plain "505". The markup in the second name is there to prove
// that names are not rendered as rich text.
QdBarLineChartCard::Config salesConfig()
{
    return {.title = QStringLiteral("Sales this week"),
            .subtitle = QStringLiteral("Revenue and orders per day"),
            .labels = days(),
            .series = {QdChartSeries{"Revenue", {1200, 860, 1430, 990, 1750, 2100, 1640}, QdChartTheme::colorAt(0), true},
                       QdChartSeries{"<b>Orders</b> & co", {420, 310, 505, 380, 610, 720, 540}, QdChartTheme::colorAt(1), false}},
            .height = std::nullopt,
            .accentColor = std::nullopt,
            .initialType = QdBarLineChartType::bar,
            .showTypeToggle = true,
            .stacked = false,
            .emptyMessage = QStringLiteral("No records for this period"),
            .maxXLabels = std::nullopt};
}

// Common ground for the chart tests: `place` puts one card on a page of its own and hands back its
// concrete type, and `hover` moves a pretend pointer over a chart. Both leave the widget ready to
// be asked for its state right away.
class ChartCards : public testsupport::ScreenTest {
protected:
    // A page holding `card` at a fixed width, so every screenshot has the same frame.
    template <typename Card>
    Card* place(Card* card, int width = 620)
    {
        // Adding the card to the page's layout makes the page its parent, so the pointer returned
        // below is borrowed: the test must not delete it. The stretch under the card takes the
        // spare height, so the card keeps its own height instead of filling the page.
        showPage([card, width] {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(24, 24, 24, 24);
            card->setFixedWidth(width);
            layout->addWidget(card);
            layout->addStretch();
            return page;
        });
        // Layout has to run before a caller reads geometry such as `rodRect`, or takes a
        // screenshot.
        settle();
        return card;
    }

    // `at` is in the widget's own coordinates, the same ones `rodRect` and `xToPixel` answer in.
    // The event is sent straight to the widget and handled before `sendEvent` returns, so the
    // tooltip can be read on the next line without settling, wherever the real pointer is.
    void hover(QWidget* widget, QPointF at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
};

TEST_F(ChartCards, BarLineCardTogglesItsViewAndKeepsItAcrossNewData)
{
    auto* card = place(new QdBarLineChartCard(salesConfig()));
    ASSERT_NE(card->chartView(), nullptr);
    EXPECT_EQ(card->chartView()->type(), QdBarLineChartType::bar);
    EXPECT_EQ(card->shell()->headerIcon(), MaterialIcon::barChart);
    EXPECT_TRUE(card->shell()->isToggleSelected(QdBarLineChartType::bar));
    EXPECT_EQ(card->chartView()->progress(), 1) << "animations are off: the bars stand at full height at once";
    EXPECT_EQ(dynamic_cast<CustomText*>(find(QStringLiteral("chartTitle")))->shownText(), QStringLiteral("Sales this week"));
    screenshot(QStringLiteral("chart_bar_light"), card);

    click(QStringLiteral("chartToggleLine"));
    EXPECT_EQ(card->chartType(), QdBarLineChartType::line);
    // The view is asked for again after the click rather than kept from before, because a toggle
    // can replace the widgets inside the card.
    ASSERT_NE(card->chartView(), nullptr);
    EXPECT_EQ(card->chartView()->type(), QdBarLineChartType::line);
    EXPECT_EQ(card->shell()->headerIcon(), MaterialIcon::showChart);
    EXPECT_TRUE(card->shell()->isToggleSelected(QdBarLineChartType::line));

    // Tapping the highlighted tile reports its type again: the frame is built anew, still on line.
    QdChartCardShell* before = card->shell();
    click(QStringLiteral("chartToggleLine"));
    EXPECT_NE(card->shell(), before);
    EXPECT_EQ(card->chartType(), QdBarLineChartType::line);

    auto next = salesConfig();
    next.series.pop_back();
    // The new data asks for bars on purpose, against the line view chosen above. If `setConfig`
    // applied `initialType` again, the check below would see a bar view.
    next.initialType = QdBarLineChartType::bar;
    card->setConfig(next);
    settle();
    EXPECT_EQ(card->chartView()->type(), QdBarLineChartType::line) << "new data keeps the view the user chose";
    // One series was popped, so one legend entry shows that the new data did arrive and that the
    // kept view is not just the old card left standing.
    EXPECT_EQ(widgetsOf<QdChartDotLegend>(card->shell()).size(), 1);
}

TEST_F(ChartCards, EntryAnimationGrowsTheChartOnTheVirtualClock)
{
    // Must be declared before the card is placed, so that animations are on when its entry starts.
    // The destructor switches them off again even when an ASSERT leaves the test early, which
    // keeps the other tests' charts at full height at once.
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } on;
    auto* card = place(new QdBarLineChartCard(salesConfig()));
    QdBarLineChartView* view = card->chartView();
    ASSERT_NE(view, nullptr);
    // Read after the settling inside `place` and before any more time passes, so it catches the
    // growth part way: strictly between 0 and 1.
    const qreal early = view->progress();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 1) << "after one frame the bars are still growing";
    // The pixel of the finished bar's top, taken from the value axis. Pixel y grows downwards, so
    // a bar that is still short has a larger `top()` than this, and the two meet when the growth
    // ends.
    const double fullTop = view->yToPixel(1200);
    EXPECT_GT(view->rodRect(0, 0).top(), fullTop) << "a growing bar stands below its value";
    settle(std::chrono::milliseconds(450));
    EXPECT_EQ(view->progress(), 1);
    EXPECT_DOUBLE_EQ(view->rodRect(0, 0).top(), fullTop);
}

TEST_F(ChartCards, TooltipsNameWhatIsUnderThePointer)
{
    auto* card = place(new QdBarLineChartCard(salesConfig()));
    QdBarLineChartView* view = card->chartView();
    ASSERT_NE(view, nullptr);

    // `rodRect` takes the position first and the series second: (0, 0) is Monday's Revenue, 1200,
    // and (2, 1) further down is Wednesday's Orders, 505.
    hover(view, view->rodRect(0, 0).center());
    EXPECT_EQ(view->shownTooltip(), QStringLiteral("Revenue: Rs. 1200"));
    hover(view, view->rodRect(2, 1).center());
    EXPECT_EQ(view->shownTooltip(), QStringLiteral("<b>Orders</b> & co: 505")) << "series names are shown as written";
    const QRectF rod = view->rodRect(2, 1);
    // The same x as the rod but 30 pixels above its top, so only the height can make this a miss.
    // It also shows that an earlier tooltip is taken away once the pointer leaves the rod.
    hover(view, QPointF(rod.center().x(), rod.top() - 30));
    EXPECT_TRUE(view->shownTooltip().isEmpty()) << "the space above a rod is not the rod";
    screenshot(QStringLiteral("chart_bar_tooltip"), card);

    auto stacked = salesConfig();
    stacked.stacked = true;
    // Thursday's Orders become 0, while Tuesday keeps both parts. When stacked, a position is
    // asked for as series 0 and its tooltip lists the parts together: Tuesday gives 860 and 310 on
    // two lines, Thursday only 990.
    stacked.series[1].values[3] = 0;
    auto* stackedCard = place(new QdBarLineChartCard(stacked));
    QdBarLineChartView* stackedView = stackedCard->chartView();
    hover(stackedView, stackedView->rodRect(1, 0).center());
    EXPECT_EQ(stackedView->shownTooltip(), QStringLiteral("Revenue: Rs. 860\n<b>Orders</b> & co: 310"));
    hover(stackedView, stackedView->rodRect(3, 0).center());
    EXPECT_EQ(stackedView->shownTooltip(), QStringLiteral("Revenue: Rs. 990")) << "a zero part is left out";

    auto lines = salesConfig();
    lines.initialType = QdBarLineChartType::line;
    // A series shorter than the labels: three values for seven days. Position 2 is its last one,
    // so the tooltip there has three lines, ending in 45.
    lines.series.push_back(QdChartSeries{"Refunds", {0, 0, 45}, QdChartTheme::colorAt(5), true});
    auto* lineCard = place(new QdBarLineChartCard(lines));
    QdBarLineChartView* lineView = lineCard->chartView();
    // In the line view the pointer need not be on a dot: 6 pixels to the side and at mid height
    // still counts as position 2, and every series is listed. Half way to position 3 is too far
    // from both.
    hover(lineView, QPointF(lineView->xToPixel(2) + 6, lineView->plotRect().center().y()));
    EXPECT_EQ(lineView->shownTooltip(), QStringLiteral("Revenue: Rs. 1430\n<b>Orders</b> & co: 505\nRefunds: Rs. 45"));
    hover(lineView, QPointF((lineView->xToPixel(2) + lineView->xToPixel(3)) / 2, lineView->plotRect().center().y()));
    EXPECT_TRUE(lineView->shownTooltip().isEmpty()) << "between two positions nothing is touched";
    // The miss above cleared the tooltip, so the pointer goes back to position 2 to have one in
    // the screenshot.
    hover(lineView, QPointF(lineView->xToPixel(2), lineView->plotRect().center().y()));
    screenshot(QStringLiteral("chart_line_tooltip"), lineCard);
}

TEST_F(ChartCards, LossesAreDrawnInsideThePlot)
{
    auto config = salesConfig();
    config.title = QStringLiteral("Profit");
    config.series = {QdChartSeries{"Profit", {-40, 25, -10, 60, 0, -75, 30}, QdChartTheme::colorAt(2), true}};
    auto* card = place(new QdBarLineChartCard(config));
    QdBarLineChartView* view = card->chartView();
    ASSERT_NE(view, nullptr) << "a chart of losses is data, not an empty card";
    // Half a pixel of slack on each side, so that a rod ending exactly on the plot's edge does not
    // fail through rounding.
    const QRectF plot = view->plotRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    for (int g = 0; g < 7; ++g) {
        SCOPED_TRACE(g);
        const QRectF rod = view->rodRect(g, 0);
        // The corners are tested one by one because `QRectF::contains` refuses a rectangle without
        // height, and the fifth value is 0, whose rod may be flat.
        EXPECT_TRUE(plot.contains(rod.topLeft()) && plot.contains(rod.bottomRight()));
    }
    EXPECT_LT(view->rodRect(5, 0).bottom(), plot.bottom() + 0.5);
    // Position 5 holds the deepest loss, -75. Its rod has to hang below the zero line, by more
    // than a pixel, and still end inside the plot.
    EXPECT_GT(view->rodRect(5, 0).bottom(), view->yToPixel(0) + 1) << "a loss reaches below the zero line";
    screenshot(QStringLiteral("chart_bar_losses"), card);
}

TEST_F(ChartCards, NothingAboveZeroShowsTheEmptyStateAndTheLegend)
{
    auto config = salesConfig();
    // The series stay in place with their seven values each, all 0. This separates "nothing to
    // draw" from "no series", which is why two legend entries are still expected.
    for (auto& s : config.series)
        std::fill(s.values.begin(), s.values.end(), 0.0);
    auto* card = place(new QdBarLineChartCard(config));
    EXPECT_EQ(card->chartView(), nullptr);
    auto* empty = dynamic_cast<QdChartEmptyState*>(find(QStringLiteral("chartEmptyState")));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("noRecordTitle"))->text(), QStringLiteral("No data yet"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("noRecordSubtitle"))->text(), QStringLiteral("No records for this period"));
    EXPECT_EQ(widgetsOf<QdChartDotLegend>(card->shell()).size(), 2) << "the series still show in the legend";
    EXPECT_NE(QdChartCardShellProbe::toggleTile(*card->shell(), QdBarLineChartType::line), nullptr);

    config.labels.clear();
    // There is now a value above zero, so the missing labels alone must keep the chart away.
    config.series[0].values = {5};
    card->setConfig(config);
    settle();
    EXPECT_EQ(card->chartView(), nullptr) << "no labels: nothing to plot";
}

TEST_F(ChartCards, DonutShowsTheLargestPartAndALegendOfAll)
{
    // Three equal parts of 33.33 % round down to 33 each, 99 in all. The missing point goes to the
    // first of them, so Cash shows 34 and the legend adds up to 100. Refunded, with 0, gets no
    // legend row.
    const auto card = place(new QdDonutChartCard({.title = QStringLiteral("Payment methods"),
                                                  .subtitle = QStringLiteral("This month"),
                                                  .slices = {{"Cash", 1, QdChartTheme::colorAt(0)},
                                                             {"Card", 1, QdChartTheme::colorAt(1)},
                                                             {"Refunded", 0, QdChartTheme::colorAt(5)},
                                                             {"Bank transfer", 1, QdChartTheme::colorAt(2)}},
                                                  .height = std::nullopt,
                                                  .accentColor = QdChartTheme::colorAt(3),
                                                  .legendInColumn = false,
                                                  .trailingForSlice = {}}));
    ASSERT_NE(card->donut(), nullptr);
    EXPECT_EQ(card->donut()->centrePercent(), QStringLiteral("34%"));
    EXPECT_EQ(card->donut()->centreLabelLines(), QStringList{QStringLiteral("Cash")});
    const QdDonutGeometry g = card->donut()->geometry();
    // The ring's full width must fit the shorter side of the widget. The tiny allowance only
    // absorbs floating-point error.
    EXPECT_LE(2 * g.outerRadius, std::min(card->donut()->width(), card->donut()->height()) + 1e-9);

    QStringList legend;
    for (auto* row : widgetsOf<QdChartPillLegendRow>(card))
        legend << row->label() + QLatin1Char(' ') + row->trailing();
    EXPECT_EQ(legend, (QStringList{"Cash 34%", "Card 33%", "Bank transfer 33%"}));
    const double available = card->legend()->viewport()->height();
    // The card must agree with the shared helper, fed with the rows really shown: three, not the
    // four slices given. The height is the viewport's, as that is the room in which the rows are
    // centred.
    EXPECT_EQ(QdDonutChartCardProbe::legendTopOffset(*card), int(std::lround(qdLegendTopOffset(3, available, 34))));
    EXPECT_GT(QdDonutChartCardProbe::legendTopOffset(*card), 0) << "three rows sit centred";
    screenshot(QStringLiteral("chart_donut_light"), card);

    // `labelForKey` renames "cash" and passes other keys through, so "card" stays in lower case.
    // `trailingForSlice` replaces the plain percentage: 2 of 3 is 66.67 %, shown as "2 (67%)", and
    // 1 of 3 as "1 (33%)".
    const auto translated = place(qdDonutChartFromMap(
        Qt::darkCyan, {{"cash", 2}, {"card", 1}}, QStringLiteral("Order types"),
        {.labelForKey = [](const QString& key) { return key == QLatin1String("cash") ? QStringLiteral("Cash") : key; },
         .legendInColumn = true,
         .subtitle = {},
         .trailingForSlice = [](const QdChartSlice& slice,
                                int percent) { return QStringLiteral("%1 (%2%)").arg(slice.value).arg(percent); }}));
    QStringList rows;
    for (auto* row : widgetsOf<QdChartPillLegendRow>(translated))
        rows << row->label() + QLatin1Char(' ') + row->trailing();
    EXPECT_EQ(rows, (QStringList{"Cash 2 (67%)", "card 1 (33%)"}));
    EXPECT_EQ(translated->height(), int(std::lround(qdChartPx(300))));

    // A single slice of 0 leaves nothing to draw, so there is no donut. The config gives no text
    // for this case, so the message checked is the card's default.
    const auto empty =
        place(new QdDonutChartCard({.title = QStringLiteral("Leave"), .slices = {{"Sick", 0, Qt::red}}, .accentColor = Qt::red}));
    EXPECT_EQ(empty->donut(), nullptr);
    EXPECT_EQ(widgetsOf<QdChartEmptyState>(empty).value(0)->message(), QStringLiteral("No records for this period"));
}

TEST_F(ChartCards, ManyLegendRowsScrollFromTheTop)
{
    std::vector<QdChartSlice> slices;
    // Values run from 12 down to 1, so no slice is zero and all twelve get a row, more than the
    // legend has height for.
    for (int i = 0; i < 12; ++i)
        slices.push_back({QStringLiteral("Product with a rather long name %1").arg(i), double(12 - i), QdChartTheme::colorAt(i)});
    auto* card =
        place(new QdDonutChartCard({.title = QStringLiteral("Top products"), .slices = slices, .accentColor = Qt::blue}));
    // Rows that overflow are not centred: the offset falls to 0 so that the first row stays at the
    // top of the scroll range.
    EXPECT_EQ(QdDonutChartCardProbe::legendTopOffset(*card), 0);
    EXPECT_GT(card->legend()->verticalScrollBar()->maximum(), 0);
    const auto rows = widgetsOf<QdChartPillLegendRow>(card);
    ASSERT_EQ(rows.size(), 12);
    EXPECT_TRUE(rows[0]->shownLabel().endsWith(QChar(0x2026))) << "a long label ends in an ellipsis";
}

TEST_F(ChartCards, TrendCardOpensAsALineWithThinnedMonths)
{
    std::vector<QString> months;
    std::vector<double> values;
    for (int m = 1; m <= 12; ++m) {
        // Padded to two digits, "2024-01" to "2024-12", the form handed to the month formatter.
        months.push_back(QStringLiteral("2024-%1").arg(m, 2, 10, QLatin1Char('0')));
        values.push_back(1000 + 350 * m - (m % 3) * 400);
    }
    auto* trend = place(new QdTrendChartCard({.title = QStringLiteral("Monthly sales"),
                                              .subtitle = QStringLiteral("2024"),
                                              .labels = months,
                                              .values = values,
                                              .seriesLabel = QStringLiteral("Sales"),
                                              .height = std::nullopt,
                                              .color = QdChartTheme::colorAt(2),
                                              .showTypeToggle = true,
                                              .labelFormatter = qdFormatMonthLabel,
                                              .isCurrency = true}));
    ASSERT_NE(trend->chart(), nullptr);
    ASSERT_NE(trend->chart()->chartView(), nullptr);
    EXPECT_EQ(trend->chart()->chartView()->type(), QdBarLineChartType::line);
    QStringList shown;
    for (const auto& label : trend->chart()->chartView()->description().xLabels)
        shown << label.text;
    // Of twelve labels every third is kept, positions 0, 3, 6 and 9, and the last month, position
    // 11, is shown as well. The formatter leaves just the month's digits.
    EXPECT_EQ(shown, (QStringList{"01", "04", "07", "10", "12"}));
    screenshot(QStringLiteral("chart_trend_light"), trend);

    auto* none = place(new QdTrendChartCard({.title = QStringLiteral("Refunds"), .seriesLabel = QStringLiteral("Refunded")}));
    EXPECT_EQ(none->chart(), nullptr);
    EXPECT_EQ(none->height(), 0) << "no values: the card takes no room";
}

// A trend opens in its line view however many values it has: one day is one dot on the line.
TEST_F(ChartCards, TrendCardOpensAsALineForOneDayAndForMore)
{
    struct Row {
        std::vector<QString> labels;
        std::vector<double> values;
    };
    for (const Row& row : {Row{{QStringLiteral("21 Dec")}, {1300}},
                           Row{{QStringLiteral("20 Dec"), QStringLiteral("21 Dec")}, {650, 1300}}}) {
        SCOPED_TRACE(row.values.size());
        auto* trend = place(new QdTrendChartCard({.title = QStringLiteral("Waste value trend"),
                                                  .labels = row.labels,
                                                  .values = row.values,
                                                  .seriesLabel = QStringLiteral("Value"),
                                                  .color = QdChartTheme::colorAt(0),
                                                  .isCurrency = true}));
        ASSERT_NE(trend->chart(), nullptr);
        ASSERT_NE(trend->chart()->chartView(), nullptr);
        EXPECT_EQ(trend->chart()->chartView()->type(), QdBarLineChartType::line);
        const QdBarLineChartDescription& d = trend->chart()->chartView()->description();
        // These two stop the test instead of merely failing, because `front()` and the indexing
        // below need the elements to exist.
        ASSERT_EQ(d.lines.size(), 1u);
        ASSERT_EQ(d.lines.front().points.size(), row.values.size());
        // x is the position and y the raw value: the two-day row must give (0, 650) and (1, 1300),
        // the one-day row the single point (0, 1300).
        for (std::size_t i = 0; i < row.values.size(); ++i)
            EXPECT_EQ(d.lines.front().points[i], QPointF(double(i), row.values[i]));
        QStringList shown;
        for (const auto& label : d.xLabels)
            shown << label.text;
        EXPECT_EQ(shown.size(), qsizetype(row.labels.size()));
        if (row.values.size() == 1)
            screenshot(QStringLiteral("chart_trend_one_day"), trend);
    }
}

// A card's title keeps to one line, cut with an ellipsis; a compact card's (the donut's) to two.
TEST_F(ChartCards, TitleTakesOneLineAndACompactCardsTwo)
{
    const QString title = QStringLiteral("Revenue by payment method over the whole selected period");
    struct Row {
        const char* name;
        bool compact;
        int lines;
    };
    for (const Row row : {Row{"bar card", false, 1}, Row{"donut", true, 2}}) {
        SCOPED_TRACE(row.name);
        QWidget* card = nullptr;
        if (row.compact) {
            // The width of 260 is narrow enough for the title to overflow even two lines, so both
            // kinds of card have to cut it.
            card = place(new QdDonutChartCard({.title = title,
                                               .slices = {{QStringLiteral("Cash"), 3, QdChartTheme::colorAt(0)}},
                                               .accentColor = QdChartTheme::colorAt(3)}),
                         260);
        } else {
            auto config = salesConfig();
            config.title = title;
            card = place(new QdBarLineChartCard(config), 260);
        }
        auto* text = card->findChild<CustomText*>(QStringLiteral("chartTitle"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->options().maxLines, row.lines);
        EXPECT_EQ(text->shownLineCount(), row.lines);
        EXPECT_TRUE(text->isTruncated()) << "a title longer than its lines ends in an ellipsis";
        // Lines of 1.2 times the title's size, its letters 0.2 closer than the font sets them.
        const TextStyle style = text->effectiveStyle();
        // Rounded up to whole pixels. A size of 10, for example, would give 12 for one line and 24
        // for two.
        EXPECT_EQ(text->heightForWidth(text->width()), int(std::ceil(row.lines * 1.2 * style.size)));
        TextStyle loose = style;
        // The copy differs in letter spacing alone, so the difference in width is the spacing
        // itself: 12 characters at 0.2 make 2.4, give or take 0.6.
        loose.letterSpacing = 0;
        const QString word = QStringLiteral("Orders Trend");
        EXPECT_NEAR(QFontMetricsF(loose.font()).horizontalAdvance(word) - QFontMetricsF(style.font()).horizontalAdvance(word),
                    0.2 * word.size(), 0.6);
    }
}

TEST_F(ChartCards, GridPairsWideCardsAndDropsPlaceholders)
{
    auto makeCard = [](const char* title) {
        auto config = salesConfig();
        config.title = QString::fromLatin1(title);
        config.height = 200;
        return new QdBarLineChartCard(config);
    };
    QdChartGrid* grid = nullptr;
    QWidget* page = showPage([&] {
        auto* p = new QWidget;
        auto* layout = new QVBoxLayout(p);
        layout->setContentsMargins(0, 0, 0, 0);
        // The bare QWidget stands for a card with nothing to show. Four widgets go in and three
        // cards are counted, so A and B share the first row as if it had not been there.
        grid = new QdChartGrid({makeCard("A"), new QWidget, makeCard("B"), makeCard("C")});
        grid->setFixedWidth(1200);
        layout->addWidget(grid);
        layout->addStretch();
        return p;
    });
    ASSERT_NE(page, nullptr);
    settle();
    ASSERT_EQ(grid->cards().size(), 3u);
    const QRect a = grid->cards()[0]->geometry();
    const QRect b = grid->cards()[1]->geometry();
    const QRect c = grid->cards()[2]->geometry();
    EXPECT_EQ(a.top(), b.top());
    // `QRect::right()` is left + width - 1, hence the extra 1; `bottom()` below works the same
    // way. With a gap of 16, the two cards of a 1200 wide row are 592 each.
    EXPECT_EQ(b.left() - a.right() - 1, 16);
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(c.width(), 1200) << "an odd last card takes the full width";
    EXPECT_EQ(c.top() - a.bottom() - 1, 16);
    // Three cards of 200 under each other with two gaps make 632.
    EXPECT_EQ(grid->heightForWidth(800), 3 * 200 + 2 * 16) << "narrow: one column";

    // With every entry dropped, the grid must take no height, so that it leaves no empty band on a
    // page.
    QdChartGrid onlyPlaceholders({new QWidget, new QWidget});
    EXPECT_TRUE(onlyPlaceholders.cards().empty());
    EXPECT_EQ(onlyPlaceholders.maximumHeight(), 0);
}

TEST_F(ChartCards, DarkScreenshotsOfEachCard)
{
    const DarkTheme dark;
    auto* bar = place(new QdBarLineChartCard(salesConfig()));
    // The mask drops the alpha byte that `rgb()` carries, so only red, green and blue are
    // compared.
    EXPECT_EQ(QdChartTheme::cardSurface().rgb() & 0xFFFFFF, 0x1E293Bu);
    EXPECT_EQ(QdChartTheme::textStrong().rgb() & 0xFFFFFF, 0xFFFFFFu);
    screenshot(QStringLiteral("chart_bar_dark"), bar);

    auto lineConfig = salesConfig();
    lineConfig.initialType = QdBarLineChartType::line;
    screenshot(QStringLiteral("chart_line_dark"), place(new QdBarLineChartCard(lineConfig)));

    screenshot(QStringLiteral("chart_donut_dark"),
               place(new QdDonutChartCard({.title = QStringLiteral("Payment methods"),
                                           .subtitle = QStringLiteral("This month"),
                                           .slices = {{"Cash", 1, QdChartTheme::colorAt(0)},
                                                      {"Card", 1, QdChartTheme::colorAt(1)},
                                                      {"Bank transfer", 1, QdChartTheme::colorAt(2)}},
                                           .accentColor = QdChartTheme::colorAt(3)})));

    std::vector<QString> months;
    std::vector<double> values;
    for (int m = 1; m <= 12; ++m) {
        months.push_back(QStringLiteral("2024-%1").arg(m, 2, 10, QLatin1Char('0')));
        values.push_back(1000 + 350 * m - (m % 3) * 400);
    }
    screenshot(QStringLiteral("chart_trend_dark"),
               place(new QdTrendChartCard({.title = QStringLiteral("Monthly sales"),
                                           .labels = months,
                                           .values = values,
                                           .seriesLabel = QStringLiteral("Sales"),
                                           .color = QdChartTheme::colorAt(2),
                                           .labelFormatter = qdFormatMonthLabel,
                                           .isCurrency = true})));

    auto lightLine = salesConfig();
    lightLine.initialType = QdBarLineChartType::line;
    // `dark` is still in scope, so the light theme is set by hand before the last card is built.
    // Its destructor applies light once more at the end, which changes nothing.
    applyAppTheme(false, false);
    screenshot(QStringLiteral("chart_line_light"), place(new QdBarLineChartCard(lightLine)));
}

} // namespace chart_cards_test
