// The shared layout helpers of the large-screen pages: the split panel layout (side by side when
// wide, two steps with a bar when narrow) and the responsive row/column.
#include "app/custom_widgets/layout/responsive_flex.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <limits>

namespace web_layout_helpers_test {

// ---- WebSplitPanelLayout --------------------------------------------------------------------

TEST(WebSplitPanelRule, NarrowOnlyWithADetailPanelBelowTheBreakpoint)
{
    struct Row {
        double width;
        bool hasSecondary;
        bool narrow;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Row& row :
         {Row{719.9, true, true}, Row{720, true, false}, Row{300, false, false}, Row{nan, true, false}, Row{0, true, true}}) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(WebSplitPanelLayout::isNarrowFor(row.width, 720, row.hasSecondary), row.narrow);
    }
}

// A page holding a split layout of a list and a detail panel, at a width the test sets.
class SplitPage : public testsupport::ScreenTest {
protected:
    WebSplitPanelLayout* open(WebSplitPanelOptions options, bool withDetail = true)
    {
        showPage([this, options, withDetail] {
            page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            auto* list = new QLabel(QStringLiteral("Customers"));
            list->setObjectName(QStringLiteral("listPanel"));
            QLabel* detail = nullptr;
            if (withDetail) {
                detail = new QLabel(QStringLiteral("Ayesha Khan"));
                detail->setObjectName(QStringLiteral("detailPanel"));
            }
            split = new WebSplitPanelLayout(list, detail, options);
            column->addWidget(split, 0, Qt::AlignLeft);
            return page;
        });
        return split;
    }
    void setWidth(int width)
    {
        split->setFixedWidth(width);
        settle();
    }
    // "list", "detail" or "both": which panels show.
    std::string panels() const
    {
        const bool list = split->primary()->isVisible();
        const bool detail = split->secondary() && split->secondary()->isVisible();
        return list && detail ? "both" : list ? "list" : detail ? "detail" : "none";
    }
    // "none", "next" or "back": the step bar's button.
    std::string bar() const
    {
        QWidget* bar = split->stepBar();
        if (!bar)
            return "none";
        const bool next = find(QStringLiteral("webSplitNextButton"))->isVisible();
        const bool back = find(QStringLiteral("webSplitBackButton"))->isVisible();
        return next && !back ? "next" : back && !next ? "back" : "both";
    }
    QWidget* find(const QString& name) const { return split->findChild<QWidget*>(name); }

    QWidget* page = nullptr;
    WebSplitPanelLayout* split = nullptr;
};

// A selected customer on a narrow page shows the detail with a Back bar; Back shows the list and
// asks the page to clear its selection, after which the first step has no bar.
TEST_F(SplitPage, NarrowSelectionShowsTheDetailAndBackClearsTheSelection)
{
    int backs = 0;
    open({.stepMode = WebSplitPanelStepMode::selectionDriven, .hasSelection = true, .onBack = [&] {
              ++backs;
              split->setHasSelection(false); // the page's controller clears its selection
          }});
    setWidth(700);
    EXPECT_TRUE(split->isNarrow());
    EXPECT_EQ(split->step(), 1) << "moved to the detail after the layout turn";
    EXPECT_EQ(panels(), "detail");
    EXPECT_EQ(bar(), "back");
    screenshot(QStringLiteral("web_split_narrow_detail_light"));

    click(QStringLiteral("webSplitBackButton"));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(split->step(), 0);
    EXPECT_EQ(panels(), "list");
    EXPECT_EQ(bar(), "none") << "selection-driven: the list step has no bar";

    // Selecting again moves on at once; clearing it goes back at once.
    split->setHasSelection(true);
    EXPECT_EQ(split->step(), 1);
    split->setHasSelection(false);
    EXPECT_EQ(split->step(), 0);
    EXPECT_EQ(backs, 1) << "onBack belongs to the button only";
}

// In manual mode the narrow list step offers Next and the detail step Back; widening while on the
// detail goes side by side and back to the list step, so narrowing again starts on the list.
TEST_F(SplitPage, ManualStepsAndWideningReturnsToTheList)
{
    open({.stepMode = WebSplitPanelStepMode::manual});
    setWidth(700);
    EXPECT_EQ(panels(), "list");
    EXPECT_EQ(bar(), "next");
    click(QStringLiteral("webSplitNextButton"));
    EXPECT_EQ(split->step(), 1);
    EXPECT_EQ(panels(), "detail");
    EXPECT_EQ(bar(), "back");

    split->setHasSelection(true); // no effect in manual mode
    EXPECT_EQ(split->step(), 1);

    setWidth(900);
    EXPECT_FALSE(split->isNarrow());
    EXPECT_EQ(panels(), "both");
    EXPECT_EQ(bar(), "none");
    EXPECT_EQ(split->step(), 0);
    // Side by side in 9 : 4 shares around a 1-unit divider.
    const QWidget* divider = find(QStringLiteral("webSplitDivider"));
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->width(), 1);
    EXPECT_EQ(split->primary()->width() + 1 + split->secondary()->width(), 900);
    EXPECT_NEAR(double(split->primary()->width()) / split->secondary()->width(), 9.0 / 4.0, 0.02);
    screenshot(QStringLiteral("web_split_wide_light"));

    setWidth(700);
    EXPECT_EQ(panels(), "list");
    EXPECT_EQ(bar(), "next");
}

// Side by side the shares decide at every width from the breakpoint up: the detail panel gets its
// 4 of 13 and both panels stay shown (there is no third mode with the list alone).
TEST_F(SplitPage, SideBySideTheSharesDecideAtEveryWideWidth)
{
    open({});
    for (const int width : {720, 730, 900, 1179, 1180, 1600}) {
        SCOPED_TRACE(width);
        setWidth(width);
        ASSERT_FALSE(split->isNarrow());
        EXPECT_EQ(panels(), "both");
        EXPECT_EQ(bar(), "none");
        const int share = int(std::lround((width - 1) * 4.0 / 13.0));
        EXPECT_NEAR(split->secondary()->width(), share, 1);
        EXPECT_EQ(split->primary()->width() + 1 + split->secondary()->width(), width);
    }
}

// A split told to follow the window goes to steps by the window's width, whatever room a side
// menu beside it leaves the split itself; otherwise by its own width.
TEST_F(SplitPage, MeasuringTheWindowDecidesByTheWindowsWidth)
{
    const struct {
        bool measureWindow;
        int window;
        int split;
        bool narrow;
    } cases[] = {
        {true, 1000, 700, false}, {true, 719, 500, true}, {true, 720, 700, false},
        {false, 1000, 700, true}, {false, 1000, 720, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.measureWindow << " window " << c.window << " split " << c.split);
        WebSplitPanelOptions options;
        options.measureWindow = c.measureWindow;
        open(options);
        window()->setFixedWidth(c.window);
        setWidth(c.split);
        EXPECT_EQ(split->isNarrow(), c.narrow);
        EXPECT_EQ(panels(), c.narrow ? "list" : "both");
        EXPECT_EQ(bar(), c.narrow ? "next" : "none");
    }
}

TEST_F(SplitPage, WithoutADetailPanelItIsNeverNarrowAndHasNoBar)
{
    open({.stepMode = WebSplitPanelStepMode::manual}, false);
    setWidth(300);
    EXPECT_FALSE(split->isNarrow());
    EXPECT_EQ(split->stepBar(), nullptr);
    EXPECT_EQ(split->primary()->geometry(), split->rect());
}

// A step change the layout defers is dropped when the layout is hidden by the time it would run,
// and comes due again when it shows.
TEST_F(SplitPage, ADeferredStepIsSkippedWhileHidden)
{
    open({.stepMode = WebSplitPanelStepMode::selectionDriven, .hasSelection = true});
    EXPECT_EQ(split->step(), 0) << "wide: the selection changes no step";
    split->setFixedWidth(700);
    split->hide();
    settle();
    EXPECT_EQ(split->step(), 0);
    split->show();
    settle();
    EXPECT_EQ(split->step(), 1);
}

// ---- ResponsiveFlex -----------------------------------------------------------------------

TEST(ResponsiveFlexRule, ARowFromTheBreakpointOnAndAColumnOtherwise)
{
    struct Row {
        std::optional<double> width;
        Qt::Orientation orientation;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Row& row : {Row{1000.0, Qt::Horizontal}, Row{999.9, Qt::Vertical}, Row{1600.0, Qt::Horizontal},
                           Row{std::nullopt, Qt::Vertical}, Row{inf, Qt::Vertical}, Row{nan, Qt::Vertical}}) {
        SCOPED_TRACE(row.width.value_or(-1));
        EXPECT_EQ(ResponsiveFlex::orientationFor(row.width, 1000), row.orientation);
    }
}

class ResponsiveFlexView : public testsupport::ScreenTest {
protected:
    ResponsiveFlex* open(int spacing)
    {
        std::vector<QWidget*> cards;
        for (int height : {60, 90, 40}) {
            auto* card = new QLabel(QStringLiteral("Card %1").arg(height));
            card->setFixedHeight(height);
            cards.push_back(card);
        }
        children = cards;
        showPage([this, cards, spacing] {
            auto* page = new QWidget;
            flex = new ResponsiveFlex(cards, {.spacing = spacing}, page);
            return page;
        });
        return flex;
    }
    void setWidth(int width)
    {
        flex->resize(width, 400);
        settle();
    }

    ResponsiveFlex* flex = nullptr;
    std::vector<QWidget*> children;
};

// In the row the children share the width equally and the gaps sit only between neighbours; in the
// column they keep their own heights. Spacing 0 puts no gap boxes in at all.
TEST_F(ResponsiveFlexView, SharesTheRowKeepsHeightsInTheColumnAndGapsOnlyBetweenNeighbours)
{
    for (int spacing : {0, 12}) {
        SCOPED_TRACE(spacing);
        open(spacing);
        EXPECT_EQ(flex->orientation(), Qt::Vertical) << "no width given yet";
        EXPECT_EQ(flex->gapCount(), spacing > 0 ? 2 : 0);

        setWidth(1000);
        ASSERT_EQ(flex->orientation(), Qt::Horizontal);
        EXPECT_EQ(children[0]->x(), 0);
        for (size_t i = 1; i < children.size(); ++i)
            EXPECT_EQ(children[i]->x(), children[i - 1]->geometry().right() + 1 + spacing);
        EXPECT_EQ(children.back()->geometry().right(), 999);
        EXPECT_LE(std::abs(children[0]->width() - children[2]->width()), 1) << "equal shares";

        setWidth(999);
        ASSERT_EQ(flex->orientation(), Qt::Vertical);
        EXPECT_EQ(children[0]->y(), 0);
        for (size_t i = 1; i < children.size(); ++i)
            EXPECT_EQ(children[i]->y(), children[i - 1]->geometry().bottom() + 1 + spacing);
        EXPECT_EQ(children[1]->height(), 90) << "each keeps its own height";
        EXPECT_EQ(flex->gapCount(), spacing > 0 ? 2 : 0);
    }
}

} // namespace web_layout_helpers_test
