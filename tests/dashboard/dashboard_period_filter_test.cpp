// A chart card's period: the header offers the levels of the chart's period tree, as pill buttons
// or as a drop-down; the card starts on the first year and draws the first node of a chosen
// level, and keeps the node it drew when the level has none. The pill buttons report a tap and
// move their highlight only when the parent hands the key back.
#include "app/custom_widgets/controls/filter_toggle_buttons.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace dashboard_period_filter_test {

// A year with one month of two weeks, the first week with one day; each node's bars carry its
// own value, so the drawn node can be told by its bar.
boost::json::object periodTree()
{
    // The tree mixes in entries that a reader has to cope with: a plain string among the year
    // nodes, an hour node below the day, and a second week that is listed in the filters but has
    // no entry in "graphData". Bar values differ from node to node (10, 7, 3, 1), which is what
    // lets drawnValue tell the nodes apart.
    return boost::json::parse(R"({
      "graphFilters": {"type": "barChart", "filtersList": [
        {"treeLevel": "year", "key": "year2024", "value": "2024", "filters": [
          {"treeLevel": "month", "key": "Jan2024", "value": "Jan", "filters": [
            {"treeLevel": "week", "key": "week1Jan2024", "value": "W1", "filters": [
              {"treeLevel": "day", "key": "01012024", "value": "1", "filters": [
                {"treeLevel": "hour", "key": "h0", "value": "0"}]}]},
            {"treeLevel": "week", "key": "week2Jan2024", "value": "W2"}]}]},
        "not a node"]},
      "graphData": {
        "year2024": {"data": [{"title": "Jan 2024", "barValue": [{"tag": "Orders", "value": 10}]}], "maxValue": 10},
        "Jan2024": {"data": [{"title": "Week 1", "barValue": [{"tag": "Orders", "value": 7}]}]},
        "week1Jan2024": {"data": [{"title": "01 Jan", "barValue": [{"tag": "Orders", "value": 3}]}]},
        "01012024": {"data": [{"title": "00:00", "barValue": [{"tag": "Orders", "value": 1}]}]}}})")
        .as_object();
}

TEST(DashboardPeriodTree, LevelsAreReadDepthFirstAndOtherLevelsLeftOut)
{
    // The string "not a node" sits beside the year in "filtersList", so a single year here also
    // shows that an entry which is no object is passed over.
    const dashboard::TreeLevels levels = dashboard::treeLevelsOf(periodTree());
    EXPECT_EQ(levels.years, QStringList{QStringLiteral("year2024")});
    EXPECT_EQ(levels.months, QStringList{QStringLiteral("Jan2024")});
    // Weeks keep the order of the document, and week2Jan2024 is listed although it has no chart
    // data: the levels come from the filters alone.
    EXPECT_EQ(levels.weeks, (QStringList{QStringLiteral("week1Jan2024"), QStringLiteral("week2Jan2024")}));
    EXPECT_EQ(levels.days, QStringList{QStringLiteral("01012024")});
    // The tree does hold an hour node, yet the hourly period has no list of its own and reads as
    // empty.
    EXPECT_TRUE(dashboard::levelOfPeriod(levels, QStringLiteral("hourly")).isEmpty());
    EXPECT_TRUE(dashboard::treeLevelsOf(boost::json::object{}).years.isEmpty());
}

// Shows one chart card on a page of its own and reads back the value of its first bar, so that a
// test can compare the chosen period, the chosen key and what is really drawn.
class DashboardPeriodFilter : public testsupport::ScreenTest {
protected:
    // The returned card is a child of the page, so the pointer is good only while that page lives;
    // callers must not delete it.
    DashboardChartCard* show(bool dropDown, boost::json::object tree)
    {
        DashboardChartCard::Config config;
        config.title = QStringLiteral("Orders Trend");
        config.accent = QColor(Qt::darkCyan);
        config.chartType = QStringLiteral("barChart");
        config.tree = std::move(tree);
        config.filterOptions = {{QStringLiteral("daily"), QStringLiteral("Daily"), std::nullopt},
                                {QStringLiteral("weekly"), QStringLiteral("Weekly"), std::nullopt},
                                {QStringLiteral("monthly"), QStringLiteral("Monthly"), std::nullopt},
                                {QStringLiteral("yearly"), QStringLiteral("Yearly"), std::nullopt}};
        config.showFilterButtonsAsDropDown = dropDown;
        DashboardChartCard* card = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            // The config is moved out of the enclosing function's variable, so this builder can
            // make a proper card only on its first run.
            card = new DashboardChartCard(std::move(config), page);
            column->addWidget(card);
            column->addStretch(1);
            return page;
        });
        settle();
        return card;
    }
    // Gives -1 when there is no group or the first group has no bar. No node of periodTree carries
    // a negative value, so a chart with nothing drawn cannot pass for one of them. The empty
    // checks must come first, since front() on an empty container is undefined.
    static double drawnValue(const DashboardChartCard* card)
    {
        const auto& groups = card->drawnChart().groups;
        return groups.empty() || groups.front().bars.empty() ? -1 : groups.front().bars.front().value;
    }
};

TEST_F(DashboardPeriodFilter, TheCardDrawsTheFirstNodeOfTheChosenLevelAndKeepsItsNodeForAnEmptyLevel)
{
    struct Step {
        const char* period;
        const char* key;
        double value;
    };
    // Each row continues from the one before it: an empty level keeps the node drawn last.
    const Step steps[] = {{"monthly", "Jan2024", 7},
                          {"weekly", "week1Jan2024", 3},
                          {"daily", "01012024", 1},
                          {"hourly", "01012024", 1},
                          {"yearly", "year2024", 10}};
    // The same steps run against a new card for each form of the filter, so both forms must start
    // from the year.
    for (bool dropDown : {false, true}) {
        DashboardChartCard* card = show(dropDown, periodTree());
        // The start is yearly although daily stands first in the options: the order of the options
        // does not decide it.
        EXPECT_EQ(card->selectedPeriod(), QStringLiteral("yearly"));
        EXPECT_EQ(card->selectedGraphKey(), QStringLiteral("year2024"));
        EXPECT_EQ(drawnValue(card), 10);
        EXPECT_NE(
            card->findChild<QWidget*>(dropDown ? QStringLiteral("chartPeriodDropdown") : QStringLiteral("chartPeriodButtons")),
            nullptr)
            << dropDown;
        for (const Step& s : steps) {
            card->choosePeriod(QString::fromLatin1(s.period));
            settle();
            // The chosen period moves even when its level is empty: after "hourly" the card
            // reports hourly, while the key stays 01012024 and the bar stays 1.
            EXPECT_EQ(card->selectedPeriod(), QString::fromLatin1(s.period));
            EXPECT_EQ(card->selectedGraphKey(), QString::fromLatin1(s.key)) << s.period;
            EXPECT_EQ(drawnValue(card), s.value) << s.period;
        }
    }
}

TEST_F(DashboardPeriodFilter, APillPressedChoosesItsLevelAndTheCardRedrawsIt)
{
    DashboardChartCard* card = show(false, periodTree());
    auto* monthly = card->findChild<QPushButton*>(QStringLiteral("filterToggle_monthly"));
    ASSERT_NE(monthly, nullptr);
    // A real mouse click on the pill, so the choice has to travel from the button to the card
    // without the test calling choosePeriod.
    QTest::mouseClick(monthly, Qt::LeftButton);
    settle();
    EXPECT_EQ(card->selectedGraphKey(), QStringLiteral("Jan2024"));
    auto* buttons = card->findChild<kit::FilterToggleButtons*>(QStringLiteral("chartPeriodButtons"));
    ASSERT_NE(buttons, nullptr);
    // The row does not move its highlight by itself, so a selected monthly pill shows that the
    // card handed the key back.
    EXPECT_EQ(buttons->lookOf(QStringLiteral("monthly")), kit::FilterToggleButtons::Look::selected);
    EXPECT_EQ(buttons->lookOf(QStringLiteral("yearly")), kit::FilterToggleButtons::Look::plain);
}

TEST_F(DashboardPeriodFilter, WithoutATreeOrOptionsNoFilterIsShown)
{
    // show fills in the four options every time, so here the empty tree alone keeps both forms of
    // the filter away.
    DashboardChartCard* card = show(false, boost::json::object{});
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("chartPeriodButtons")), nullptr);
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("chartPeriodDropdown")), nullptr);
}

TEST(FilterToggleButtons, ATapReportsItsKeyAndTheHighlightMovesOnlyWhenTheParentSaysSo)
{
    // Declared before the row because the callback holds it by reference, and locals are destroyed
    // in reverse order.
    std::vector<QString> reported;
    kit::FilterToggleButtons row(
        {{QStringLiteral("yearly"), QStringLiteral("Yearly"), std::nullopt},
         {QStringLiteral("monthly"), QStringLiteral("Monthly"), std::nullopt}},
        [&](const QString& key) { reported.push_back(key); }, QStringLiteral("monthly"));
    auto* yearly = row.findChild<QPushButton*>(QStringLiteral("filterToggle_yearly"));
    ASSERT_NE(yearly, nullptr);
    EXPECT_EQ(yearly->text(), QStringLiteral("Yearly"));
    // click() emits its signal directly, so the report can be checked at once, without running the
    // event loop.
    yearly->click();
    // Comparing the whole list also proves that one tap reports exactly once.
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("yearly")});
    EXPECT_EQ(row.lookOf(QStringLiteral("monthly")), kit::FilterToggleButtons::Look::selected);
    EXPECT_EQ(row.lookOf(QStringLiteral("yearly")), kit::FilterToggleButtons::Look::plain);
    row.setSelectedKey(QStringLiteral("yearly"));
    EXPECT_EQ(row.lookOf(QStringLiteral("yearly")), kit::FilterToggleButtons::Look::selected);
    EXPECT_EQ(row.lookOf(QStringLiteral("monthly")), kit::FilterToggleButtons::Look::plain);
    // A key no pill has highlights none.
    row.setSelectedKey(QStringLiteral("weekly"));
    EXPECT_EQ(row.lookOf(QStringLiteral("yearly")), kit::FilterToggleButtons::Look::plain);
    EXPECT_EQ(row.lookOf(QStringLiteral("monthly")), kit::FilterToggleButtons::Look::plain);
    // The pointer over a pill tints it, unless it is the chosen one.
    row.setSelectedKey(QStringLiteral("monthly"));
    // The row is never shown, so no real pointer can enter it; the events are sent by hand.
    // sendEvent delivers before it returns and does not take ownership, which is why they can live
    // on the stack.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(yearly, &enter);
    EXPECT_EQ(row.lookOf(QStringLiteral("yearly")), kit::FilterToggleButtons::Look::hovered);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(yearly, &leave);
    // Leaving brings the pill back to plain, not selected, since monthly is still the chosen key.
    EXPECT_EQ(row.lookOf(QStringLiteral("yearly")), kit::FilterToggleButtons::Look::plain);
}

} // namespace dashboard_period_filter_test
