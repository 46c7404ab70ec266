#include "app/shell/theme_applier.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/theme/app_theme.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace scrollable_tab_bar_test {

struct TargetRow {
    const char* name;
    int index;
    qreal offset;
    qreal viewport;
    qreal reserve;
    std::optional<qreal> target;
};

class ScrollTarget : public ::testing::TestWithParam<TargetRow> {};

// Estimated widths: "All" 80 (floor), "Preparing" 106, "Ready" 80, "Out for delivery" 162.
TEST_P(ScrollTarget, BringsTheTabIntoView)
{
    const TargetRow row = GetParam();
    const std::vector<QString> texts{QStringLiteral("All"), QStringLiteral("Preparing"), QStringLiteral("Ready"),
                                     QStringLiteral("Out for delivery")};
    EXPECT_EQ(scrollableTabTarget(texts, row.index, row.offset, row.viewport, row.reserve), row.target);
}

INSTANTIATE_TEST_SUITE_P(, ScrollTarget,
                         ::testing::Values(TargetRow{"LeftOfViewGoesToLeftEdge", 1, 100, 300, 0, 80.0},
                                           TargetRow{"UnderRightArrowEndsBeforeIt", 3, 0, 300, 100, 266.0 + 162 - 200},
                                           TargetRow{"PastRightEdgeNoArrows", 3, 0, 300, 0, 266.0 + 162 - 300},
                                           TargetRow{"AlreadyInView", 2, 0, 300, 0, std::nullopt},
                                           TargetRow{"Negative", -1, 0, 300, 0, std::nullopt},
                                           TargetRow{"PastTheEnd", 4, 0, 300, 0, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollTargetEmpty, EmptyListNeverScrolls)
{
    EXPECT_EQ(scrollableTabTarget({}, 0, 0, 300, 0), std::nullopt);
}

class ScrollableTabBarTest : public testsupport::ScreenTest {
protected:
    ScrollableTabBar* show(int count, int width, const QString& prefix = QStringLiteral("Tab"))
    {
        std::vector<ScrollableTabItem> tabs;
        for (int i = 0; i < count; ++i)
            tabs.push_back({QStringLiteral("%1 %2").arg(prefix).arg(i), {}});
        auto* bar = new ScrollableTabBar(std::move(tabs), [this](int i) { taps.push_back(i); });
        page = showPage([bar, width] {
            auto* p = new QWidget;
            auto* column = new QVBoxLayout(p);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(bar);
            column->addStretch();
            p->setFixedWidth(width);
            return p;
        });
        settle();
        return bar;
    }

    std::vector<int> taps;
    QWidget* page = nullptr;
};

TEST_F(ScrollableTabBarTest, TapsSwitchTabsAndReportOnlyNewOnes)
{
    auto* bar = show(5, 700);
    click(QStringLiteral("scrollTab2"));
    click(QStringLiteral("scrollTab2"));
    click(QStringLiteral("scrollTab0"));
    EXPECT_EQ(taps, (std::vector<int>{2, 0}));
    EXPECT_EQ(bar->selected(), 0);
    bar->setSelectedIndex(std::nullopt);
    EXPECT_EQ(bar->selected(), 0);
    bar->setSelectedIndex(3);
    settle();
    EXPECT_EQ(bar->selected(), 3);
    EXPECT_EQ(taps, (std::vector<int>{2, 0})) << "a parent's change is not a tap";
    screenshot(QStringLiteral("scrollable_tab_bar_light"), page);
    applyAppTheme(false, true);
    settle();
    screenshot(QStringLiteral("scrollable_tab_bar_dark"), page);
    applyAppTheme(false, false);
}

// Without arrows the bar is its strip (the pills with 5 above and below); the arrows' 40 square
// with its margins of 2 does not fit that strip, so only while they show is the bar that tall.
TEST_F(ScrollableTabBarTest, ArrowsOnlyWhenTheTabsDoNotFit)
{
    const int arrowHeight = int(std::ceil(customSizeScaler(40))) + 4;
    for (auto [width, arrows] : {std::pair{700, false}, std::pair{590, true}}) {
        SCOPED_TRACE(width);
        auto* bar = show(5, width);
        EXPECT_EQ(bar->overflowing(), arrows);
        EXPECT_EQ(find<QWidget>(QStringLiteral("scrollTabRight"))->isVisible(), arrows);
        auto* pill = find<QWidget>(QStringLiteral("scrollTab0"));
        const int strip = pill->height() + 2 * qRound(customSizeScaler(5));
        EXPECT_EQ(bar->height(), arrows ? std::max(strip, arrowHeight) : strip);
        if (arrows) {
            EXPECT_EQ(find<QWidget>(QStringLiteral("scrollTabLeft"))->height(), bar->height()) << "the arrows span the bar";
        }
    }
}

// A bar that gains its arrows when its space narrows, and loses them again, ends as high as its
// strip once more.
TEST_F(ScrollableTabBarTest, TheBarKeepsTheArrowsHeightOnlyWhileTheyShow)
{
    auto* bar = show(5, 700);
    const int plain = bar->height();
    page->setFixedWidth(590);
    settle();
    ASSERT_TRUE(bar->overflowing());
    EXPECT_GE(bar->height(), int(std::ceil(customSizeScaler(40))) + 4);
    page->setFixedWidth(700);
    settle();
    ASSERT_FALSE(bar->overflowing());
    EXPECT_EQ(bar->height(), plain);
}

// Few tabs with long labels: the arrows follow the count of tabs alone (3 × 120 fits), and the
// strip still reaches its last tab with the wheel.
TEST_F(ScrollableTabBarTest, LongLabelsCountAsTheirTabsForTheArrows)
{
    auto* bar = show(3, 545, QStringLiteral("Order Refund Reasons"));
    EXPECT_FALSE(bar->overflowing());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("scrollTabRight"))->isVisible());
    ASSERT_GT(ScrollableTabBarProbe::maxOffset(*bar), 0) << "the pills are wider than the bar";
    auto* pill = find<QWidget>(QStringLiteral("scrollTab0"));
    QWheelEvent wheel(QPointF(5, 5), pill->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -100000), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pill, &wheel);
    settle();
    EXPECT_EQ(bar->offset(), ScrollableTabBarProbe::maxOffset(*bar));
}

TEST_F(ScrollableTabBarTest, HoldingAnArrowStepsUntilReleased)
{
    auto* bar = show(30, 600, QStringLiteral("Category"));
    ASSERT_TRUE(bar->overflowing());
    ASSERT_GT(ScrollableTabBarProbe::maxOffset(*bar), 96 * 14);
    auto* right = find<QWidget>(QStringLiteral("scrollTabRight"));
    QTest::mousePress(right, Qt::LeftButton, {}, right->rect().center());
    settle(std::chrono::milliseconds(500)); // the press becomes a hold: one step at once
    EXPECT_EQ(bar->offset(), 96);
    settle(std::chrono::milliseconds(1000)); // 12 more, one every 80 ms
    EXPECT_EQ(bar->offset(), 96 * 13);
    QTest::mouseRelease(right, Qt::LeftButton, {}, right->rect().center());
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(bar->offset(), 96 * 13);
    screenshot(QStringLiteral("scrollable_tab_bar_scrolled"), page);

    click(QStringLiteral("scrollTabLeft")); // a tap steps back 180
    EXPECT_EQ(bar->offset(), 96 * 13 - 180);
    for (int i = 0; i < 10; ++i)
        click(QStringLiteral("scrollTabLeft"));
    EXPECT_EQ(bar->offset(), 0) << "clamped at the start";
}

TEST_F(ScrollableTabBarTest, VerticalWheelMovesTheStripSideways)
{
    auto* bar = show(30, 600);
    auto* pill = find<QWidget>(QStringLiteral("scrollTab1"));
    QWheelEvent wheel(QPointF(5, 5), pill->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pill, &wheel);
    EXPECT_EQ(bar->offset(), 120);
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The global point stays where the pointer is, though the widget may move under it.
    static QPoint origin;
    if (type == QEvent::MouseButtonPress)
        origin = target->mapToGlobal(QPoint(0, 0));
    QMouseEvent event(type, at, origin + at, Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

struct DragRow {
    const char* name;
    const char* grabbed; // object name of where the drag starts; empty: between the pills
    int dx;
    int offset; // after starting from 300
    std::vector<int> taps;
};

class ScrollableTabDrag : public ScrollableTabBarTest, public ::testing::WithParamInterface<DragRow> {};

TEST_P(ScrollableTabDrag, SidewaysDragMovesTheStripAndIsNoTap)
{
    const DragRow row = GetParam();
    auto* bar = show(30, 600);
    bar->stepBy(300, 0);
    ASSERT_EQ(bar->offset(), 300);
    QWidget* target =
        row.grabbed[0] ? find<QWidget>(QLatin1String(row.grabbed)) : find<QWidget>(QStringLiteral("scrollTab3"))->parentWidget();
    ASSERT_NE(target, nullptr);
    const QPoint from = row.grabbed[0] ? target->rect().center()
                                       : find<QWidget>(QStringLiteral("scrollTab3"))->geometry().topLeft() + QPoint(0, 1);
    sendMouse(target, QEvent::MouseButtonPress, from);
    sendMouse(target, QEvent::MouseMove, from + QPoint(row.dx / 2, 0));
    sendMouse(target, QEvent::MouseMove, from + QPoint(row.dx, 0));
    sendMouse(target, QEvent::MouseButtonRelease, from + QPoint(row.dx, 0));
    settle();
    EXPECT_EQ(bar->offset(), row.offset);
    EXPECT_EQ(taps, row.taps);
}

INSTANTIATE_TEST_SUITE_P(, ScrollableTabDrag,
                         ::testing::Values(DragRow{"OnAPillLeftwards", "scrollTab5", -120, 420, {}},
                                           DragRow{"BetweenPillsRightwards", "", 100, 200, {}},
                                           DragRow{"PastTheStartClamps", "scrollTab5", 900, 0, {}},
                                           DragRow{"TinyWobbleStaysATap", "scrollTab5", 2, 300, {5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the arrows shown the strip runs under them, the first tab 50 from the bar's start, and
// each arrow is a 40 by 40 square at its end of the bar.
TEST_F(ScrollableTabBarTest, TheStripRunsUnderTheArrows)
{
    auto* bar = show(8, 560, QStringLiteral("Out for delivery"));
    ASSERT_TRUE(bar->overflowing());
    QWidget* first = find<QWidget>(QStringLiteral("scrollTab0"));
    QWidget* viewport = first->parentWidget()->parentWidget();
    EXPECT_EQ(viewport->mapTo(bar, QPoint(0, 0)).x(), 0);
    EXPECT_EQ(viewport->width(), bar->width());
    EXPECT_EQ(first->mapTo(bar, QPoint(0, 0)).x(), qRound(customSizeScaler(50)));
    auto* left = find<QWidget>(QStringLiteral("scrollTabLeft"));
    auto* right = find<QWidget>(QStringLiteral("scrollTabRight"));
    EXPECT_EQ(left->width(), int(std::ceil(customSizeScaler(40))));
    EXPECT_EQ(right->mapTo(bar, QPoint(right->width(), 0)).x(), bar->width());
    // The square is drawn 40 high: its edge shows at the middle of its first and last rows.
    const QImage arrow = left->grab().toImage();
    const int top = (arrow.height() - int(std::ceil(customSizeScaler(40)))) / 2;
    EXPECT_NE(arrow.pixelColor(arrow.width() / 2, top).rgb(), arrow.pixelColor(arrow.width() / 2, 0).rgb());
    bar->stepBy(70, 0);
    settle();
    EXPECT_LT(first->mapTo(bar, QPoint(0, 0)).x(), 0);
    EXPECT_GT(first->mapTo(bar, QPoint(first->width(), 0)).x(), left->width()) << "the first tab passes under the left arrow";
}

TEST_F(ScrollableTabBarTest, SelectedTabFarRightIsBroughtIntoView)
{
    auto* bar = show(30, 600);
    bar->setSelectedIndex(20);
    settle();
    // "Tab 0" … "Tab 9" are estimated at 80, "Tab 10" on at 82: tab 20 ends at 1702, and is
    // brought to 100 before the right edge, clear of the arrow.
    EXPECT_EQ(bar->offset(), 1702 - 600 + qRound(customSizeScaler(100)));
}


// The parent's rebuild (new badges, new texts) gives a bar that stays its new tabs: the strip keeps
// where it was scrolled to and its selection, and the new tap action is the one called. A slot
// that held anything else gets a new bar.
TEST_F(ScrollableTabBarTest, ARebuildKeepsTheBarAndWhereItIsScrolled)
{
    auto* host = showPage([] {
        auto* p = new QWidget;
        p->setFixedWidth(600);
        return p;
    });
    auto* slot = new QVBoxLayout(host);
    const auto tabs = [](const QString& prefix) {
        std::vector<ScrollableTabItem> items;
        for (int i = 0; i < 30; ++i)
            items.push_back({QStringLiteral("%1 %2").arg(prefix).arg(i), {}});
        return items;
    };
    std::vector<QString> calls;
    auto* first = ScrollableTabBar::showIn(
        slot, QStringLiteral("statusTabs"), tabs(QStringLiteral("Tab")), [&](int i) { calls.push_back(QStringLiteral("old %1").arg(i)); },
        0, Qt::AlignLeft, host);
    settle();
    first->stepBy(400, 0);
    settle();
    const qreal scrolled = first->offset();
    ASSERT_GT(scrolled, 0);

    auto* again = ScrollableTabBar::showIn(
        slot, QStringLiteral("statusTabs"), tabs(QStringLiteral("Tab")), [&](int i) { calls.push_back(QStringLiteral("new %1").arg(i)); },
        0, Qt::AlignLeft, host);
    settle();
    EXPECT_EQ(again, first);
    EXPECT_EQ(slot->count(), 1);
    EXPECT_EQ(again->offset(), scrolled);
    EXPECT_EQ(again->selected(), 0);
    // Tab 6 (80 wide each) lies at 480..560: in view at 400 beside the arrows.
    click(QStringLiteral("scrollTab6"));
    settle();
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("new 6")}));
    EXPECT_EQ(again->selected(), 6);

    // Another name in the slot is another bar.
    auto* other = ScrollableTabBar::showIn(slot, QStringLiteral("kindTabs"), tabs(QStringLiteral("Kind")), {}, 2, Qt::AlignLeft, host);
    settle();
    EXPECT_EQ(other->objectName(), QStringLiteral("kindTabs"));
    EXPECT_EQ(slot->count(), 1);
    EXPECT_EQ(other->selected(), 2);
}

// A bar made with a selected tab brings it into view once it is first shown, whether it is made
// with its page or put into a page already on screen (as the order board does on a change).
TEST_F(ScrollableTabBarTest, ABarMadeWithASelectedTabShowsItOnceShown)
{
    const auto tabs = [] {
        std::vector<ScrollableTabItem> items;
        for (int i = 0; i < 30; ++i)
            items.push_back({QStringLiteral("Tab %1").arg(i), {}});
        return items;
    };
    // As in SelectedTabFarRightIsBroughtIntoView: tab 20 ends at 1702, brought to 100 before the edge.
    const int expected = 1702 - 600 + qRound(customSizeScaler(100));
    {
        SCOPED_TRACE("made with its page");
        ScrollableTabBar* bar = nullptr;
        showPage([&] {
            auto* p = new QWidget;
            p->setFixedWidth(600);
            bar = new ScrollableTabBar(tabs(), {}, 20, 20, Qt::AlignLeft, p);
            auto* column = new QVBoxLayout(p);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(bar);
            return p;
        });
        settle();
        settle();
        EXPECT_EQ(bar->offset(), expected);
    }
    {
        SCOPED_TRACE("put into a shown page");
        auto* host = showPage([] {
            auto* p = new QWidget;
            p->setFixedWidth(600);
            return p;
        });
        auto* slot = new QVBoxLayout(host);
        slot->setContentsMargins(0, 0, 0, 0);
        settle();
        ScrollableTabBar* bar = ScrollableTabBar::showIn(slot, QStringLiteral("statusTabs"), tabs(), {}, 20, Qt::AlignLeft, host);
        settle();
        settle();
        EXPECT_EQ(bar->offset(), expected);
        // Shown again later, it does not run the start once more.
        bar->stepBy(-300, 0);
        settle();
        const qreal moved = bar->offset();
        bar->hide();
        bar->show();
        settle();
        EXPECT_EQ(bar->offset(), moved);
    }
}

} // namespace scrollable_tab_bar_test
