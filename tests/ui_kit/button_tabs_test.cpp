/*
 * Drives a strip of tab pills and its controller through construction, taps, outside
 * reconfiguration and wheel scrolling, then checks the decoration values and pixel layout of
 * chip-style tabs. The fixture shows the strip in a page 420 wide and wires its callback to a
 * vector, so tests compare the whole history of reported indices, not just the last one. Tests
 * that watch a move switch animations on first, then read the controller between timed settle()
 * calls. Pills are found by object name: the strip's own name, then "Tab" and the index.
 */
#include "app/custom_widgets/controls/button_tabs.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtCore/QCoreApplication>
#include <cmath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace button_tabs_test {

class ButtonTabsTest : public testsupport::ScreenTest {
protected:
    // The selected index is passed on as given, even when out of range, because the start-value
    // tests rely on the strip to correct it.
    DetailCustomButtonTabs* show(QStringList labels, int selected)
    {
        auto* tabs = new DetailCustomButtonTabs(std::move(labels), selected, [this](int i) { reported.push_back(i); });
        tabs->setObjectName(QStringLiteral("filter"));
        page = showPage([tabs] {
            auto* p = new QWidget;
            auto* column = new QVBoxLayout(p);
            column->addWidget(tabs);
            column->addStretch();
            p->setFixedWidth(420);
            return p;
        });
        settle();
        return tabs;
    }

    // Grows by one entry per report, in order, so a doubled or missing report changes the vector.
    // A new fixture is built for each test, so it starts empty.
    std::vector<int> reported;
    QWidget* page = nullptr;
};

// The labels and selected values go in; length and index are what the controller must hold
// afterwards.
struct StartRow {
    const char* name;
    int labels;
    int selected;
    int length;
    int index;
};

class ButtonTabsStart : public ButtonTabsTest, public ::testing::WithParamInterface<StartRow> {};

// The length is at least 1 and the index is held within 0 to length - 1: with three labels, 7
// becomes 2 and -2 becomes 0. Without labels the controller still has length 1 while no pill
// exists, so pillCount() is compared with the label count instead. Correcting the start index is
// not a report.
TEST_P(ButtonTabsStart, ControllerClampsLengthAndIndex)
{
    const StartRow row = GetParam();
    QStringList labels;
    for (int i = 0; i < row.labels; ++i)
        labels << QStringLiteral("Tab %1").arg(i);
    auto* tabs = show(labels, row.selected);
    EXPECT_EQ(tabs->controller().length(), row.length);
    EXPECT_EQ(tabs->controller().index(), row.index);
    EXPECT_EQ(tabs->pillCount(), row.labels);
    EXPECT_TRUE(reported.empty());
}

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, ButtonTabsStart,
                         ::testing::Values(StartRow{"Empty", 0, 0, 1, 0}, StartRow{"Beyond", 3, 7, 3, 2},
                                           StartRow{"Negative", 3, -2, 3, 0}, StartRow{"InRange", 4, 1, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTabsTest, TapReportsOnceWhenTheMoveEnds)
{
    // Needed for the click to leave a move in progress that changing() can show.
    fw::setAnimationsEnabled(true);
    auto* tabs = show({QStringLiteral("Today"), QStringLiteral("Week"), QStringLiteral("Month")}, 0);
    click(QStringLiteral("filterTab2"));
    EXPECT_TRUE(tabs->controller().changing());
    EXPECT_TRUE(reported.empty()) << "nothing is reported while the move runs";
    settle(std::chrono::milliseconds(300));
    fw::setAnimationsEnabled(false);
    EXPECT_EQ(reported, std::vector<int>{2});
    EXPECT_EQ(tabs->controller().index(), 2);

    // No move starts, so the vector must stay at one entry; a second 2 would mean that a tap on
    // the current tab is reported.
    click(QStringLiteral("filterTab2")); // already selected
    EXPECT_EQ(reported, std::vector<int>{2});
    screenshot(QStringLiteral("button_tabs_light"), page);
    applyAppTheme(false, true);
    settle();
    screenshot(QStringLiteral("button_tabs_dark"), page);
    // The theme call takes no widget, so the light look is put back here to keep the dark one from
    // reaching later tests.
    applyAppTheme(false, false);
}

TEST_F(ButtonTabsTest, PillsFadeBetweenTheirLooksDuringTheMove)
{
    fw::setAnimationsEnabled(true);
    auto* tabs = show({QStringLiteral("Dine in"), QStringLiteral("Takeaway"), QStringLiteral("Delivery")}, 0);
    click(QStringLiteral("filterTab1"));
    // Lands somewhere inside the move. The wide window of 0.2 to 0.8 allows for timer jitter and
    // still proves that neither end has been reached.
    settle(std::chrono::milliseconds(134));
    const qreal mid = tabs->controller().selectedness(1);
    EXPECT_GT(mid, 0.2);
    EXPECT_LT(mid, 0.8);
    // Both tabs in the move share one progress value: when tab 1 reads 0.6, tab 0 must read 0.4.
    // Tab 2 takes no part and stays at 0.
    EXPECT_DOUBLE_EQ(tabs->controller().selectedness(0), 1 - mid) << "the old tab fades out as the new one fades in";
    EXPECT_DOUBLE_EQ(tabs->controller().selectedness(2), 0);
    screenshot(QStringLiteral("button_tabs_mid_move"), page);
    settle(std::chrono::milliseconds(200));
    fw::setAnimationsEnabled(false);
    EXPECT_DOUBLE_EQ(tabs->controller().selectedness(1), 1);
    EXPECT_DOUBLE_EQ(tabs->controller().selectedness(0), 0);
    EXPECT_EQ(reported, std::vector<int>{1});
}

TEST_F(ButtonTabsTest, TheSelectedPillIsFilledToItsFullHeight)
{
    show({QStringLiteral("Dine in"), QStringLiteral("Takeaway")}, 0);
    QWidget* pill = find<QWidget>(QStringLiteral("filterTab0"));
    ASSERT_NE(pill, nullptr);
    // The scaled height is rounded up to a whole pixel, so 43.2 would give 44 rows, and the fill
    // must cover the last one too.
    EXPECT_EQ(pill->height(), int(std::ceil(customSizeScaler(36))));
    const QImage shot = pill->grab().toImage();
    // The middle column is clear of the rounded corners, so another colour in its first or last
    // row means the fill is shorter than the widget.
    const int x = shot.width() / 2;
    EXPECT_EQ(shot.pixelColor(x, 0).rgb(), AppColors::primary().rgb()) << "top row";
    EXPECT_EQ(shot.pixelColor(x, shot.height() - 1).rgb(), AppColors::primary().rgb()) << "bottom row";
}

TEST_F(ButtonTabsTest, ParentChangesAreReportedBackAndNewCountsReplaceTheController)
{
    auto* tabs = show({QStringLiteral("All"), QStringLiteral("Open"), QStringLiteral("Closed")}, 0);
    // The label count is unchanged, so this is a move to index 1, and it is reported although no
    // one tapped.
    tabs->setConfiguration({QStringLiteral("All"), QStringLiteral("Open"), QStringLiteral("Closed")}, 1);
    EXPECT_EQ(reported, std::vector<int>{1});
    tabs->setConfiguration({QStringLiteral("All"), QStringLiteral("Open"), QStringLiteral("Closed")}, 1);
    EXPECT_EQ(reported, std::vector<int>{1}) << "same index: no move";

    // Kept only to compare addresses later. It must not be read through after the replacement, as
    // the old controller may be gone.
    const TabController* before = &tabs->controller();
    // Index 5 is beyond two labels, so the new controller starts at 1, the last valid index.
    tabs->setConfiguration({QStringLiteral("All"), QStringLiteral("Open")}, 5);
    settle();
    EXPECT_NE(&tabs->controller(), before);
    EXPECT_EQ(tabs->controller().length(), 2);
    EXPECT_EQ(tabs->controller().index(), 1);
    EXPECT_EQ(tabs->pillCount(), 2);
    EXPECT_EQ(reported, std::vector<int>{1}) << "a new controller starts there without a report";
    // Shows that the new controller is wired to the same callback: the history grows from {1} to
    // {1, 0}.
    click(QStringLiteral("filterTab0"));
    EXPECT_EQ(reported, (std::vector<int>{1, 0}));
}

TEST_F(ButtonTabsTest, WideRowScrollsToTheChosenPillAndWithTheWheel)
{
    QStringList labels;
    for (const char* name : {"Starters", "Soups", "Salads", "Mains", "Grill", "Pasta", "Desserts", "Drinks", "Specials"})
        labels << QLatin1String(name);
    auto* tabs = show(labels, 0);
    auto* scroll = tabs->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the row must be wider than its strip for this test";
    // Index 8 is the last of nine pills, the farthest from the start, so showing it needs a
    // scroll.
    tabs->setConfiguration(labels, 8);
    settle();
    QWidget* last = find<QWidget>(QStringLiteral("filterTab8"));
    const QRect shown = QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << "the chosen pill is brought into view";

    // Starting at the right end leaves room for the bar to move back. The event carries no pixel
    // delta, just an angle delta of 120, one usual wheel notch, which must lower the value by 120.
    bar->setValue(bar->maximum());
    QWheelEvent wheel(QPointF(5, 5), scroll->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll->viewport(), &wheel);
    EXPECT_EQ(bar->value(), bar->maximum() - 120) << "a vertical turn moves the row sideways";
}

TEST_F(ButtonTabsTest, OneLabelStripReportsNothing)
{
    show({QStringLiteral("Only")}, 0);
    click(QStringLiteral("filterTab0"));
    EXPECT_TRUE(reported.empty());
}

// An error hides the selected state: both error rows expect the same red border and no shadow.
// Selection counts only without an error, and with neither flag there is no border, fill or
// shadow.
TEST(ModernTabStyles, ErrorLookWinsAndLabelSizes)
{
    struct Row {
        bool error, selected;
        QRgb border;
        qreal width;
        bool shadow;
    };
    const QRgb primary = AppColors::primary().rgb();
    for (const Row& row : {Row{true, true, 0xFFEF4444, 1.2, false}, Row{true, false, 0xFFEF4444, 1.2, false},
                           Row{false, true, primary, 1.15, true}, Row{false, false, 0, 0, false}}) {
        const ChipDecoration d = ModernTabStyles::chipDecoration(row.error, row.selected);
        SCOPED_TRACE(testing::Message() << "error " << row.error << " selected " << row.selected);
        // An invalid colour means no border. It is mapped to 0 first, since an invalid QColor
        // still returns a value from rgb().
        EXPECT_EQ(d.border.isValid() ? d.border.rgb() : 0u, row.border);
        EXPECT_DOUBLE_EQ(d.borderWidth, row.width);
        EXPECT_EQ(d.shadow.isValid(), row.shadow);
        EXPECT_DOUBLE_EQ(d.radius, ModernTabStyles::chipRadius());
    }
    EXPECT_EQ(ModernTabStyles::chipDecoration(false, false).fill.alpha(), 0);
    // The second argument picks the smaller label, 12 before scaling against 13.5.
    EXPECT_DOUBLE_EQ(ModernTabStyles::labelStyle(false, true).text.size, customSizeScaler(12));
    EXPECT_DOUBLE_EQ(ModernTabStyles::labelStyle(true).text.size, customSizeScaler(13.5));
    EXPECT_EQ(ModernTabStyles::labelStyle(true).text.weight, 600);
    EXPECT_EQ(ModernTabStyles::labelStyle(true).text.color, AppColors::primary());
    EXPECT_EQ(ModernTabStyles::labelStyle(false).text.weight, 500);
}

// A chip of the kit with a fixed content size and nothing drawn inside.
class PlainChip : public ChipTab {
public:
    PlainChip(bool selected, bool error, QWidget* parent) : ChipTab(parent)
    {
        setChipState(selected, error);
        setContentSize({40, 18});
    }

protected:
    // Left empty so that the sampled pixels come from the chip's own decoration.
    void paintContent(QPainter&, const QRectF&) override {}
};

TEST_F(ButtonTabsTest, ChipsStandTheStyleGapApartInsideTheTrackPadding)
{
    ChipTabTrack* track = nullptr;
    std::vector<QWidget*> chips;
    showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        track = new ChipTabTrack(p);
        for (const auto& [selected, error] : {std::pair{true, false}, {false, false}, {false, true}}) {
            chips.push_back(new PlainChip(selected, error, track));
            track->row()->addWidget(chips.back());
        }
        track->row()->addStretch(1);
        column->addWidget(track);
        column->addStretch();
        return p;
    });
    settle();
    const QMarginsF pad = ModernTabStyles::chipPadding();
    // Padding and border are added before rounding, since rounding each alone can differ: 5.4 +
    // 1.3 gives 7, but 5 + 1 gives 6.
    const int inset = qRound(ModernTabStyles::trackPadding() + ModernTabStyles::trackDecoration().borderWidth);
    EXPECT_EQ(chips[0]->pos(), QPoint(inset, inset)) << "the first chip's box starts the track padding in";
    EXPECT_EQ(chips[0]->size(), QSize(int(std::ceil(40 + pad.left() + pad.right())), int(std::ceil(18 + pad.top() + pad.bottom()))));
    // QRect::right() is the last column inside the chip, hence the extra 1. A chip at x 6 with
    // width 60 ends at 65, so a neighbour at 72 stands 72 - 65 - 1 = 6 away.
    for (size_t i = 1; i < chips.size(); ++i)
        EXPECT_EQ(chips[i]->x() - chips[i - 1]->geometry().right() - 1, qRound(ModernTabStyles::chipGap())) << i;
    EXPECT_EQ(track->height(), chips[0]->height() + 2 * inset);

    const QImage image = track->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Widget positions are logical pixels and the image holds device pixels: at a ratio of 2,
    // point (6, 20) is read at (12, 40).
    const auto at = [&](QPoint p) { return image.pixelColor(int(p.x() * ratio), int(p.y() * ratio)); };
    const QColor ground = ModernTabStyles::trackDecoration().fill;
    // The selected chip's border lies on the chip's own edge, not a shadow's width inside it.
    const QPoint edge(chips[0]->x(), chips[0]->y() + chips[0]->height() / 2);
    const QColor border = at(edge);
    EXPECT_NE(border, ground);
    // The thin border may be blended with its surroundings, so the hue is compared with a
    // tolerance instead of the exact colour.
    EXPECT_LT(std::abs(border.hue() - AppColors::primary().hue()), 12) << border.name().toStdString();
    // Its shadow falls on the track just below it; an unselected chip casts none.
    const auto below = [&](QWidget* chip) { return at(QPoint(chip->x() + chip->width() / 2, chip->geometry().bottom() + 2)); };
    EXPECT_NE(below(chips[0]), ground);
    EXPECT_EQ(below(chips[1]), ground);
    screenshot(QStringLiteral("button_tabs_chip_track"), track);
}

} // namespace button_tabs_test
