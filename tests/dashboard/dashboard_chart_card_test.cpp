// A dashboard chart card's bar/line toggle: a card of its own switches its body to the picked
// kind (the old body gone after the frame, the tile that was pressed not deleted under its click,
// a second press of the shown kind changing nothing); a card whose choice is shared only reports
// the pick and waits for the page to give it the new kind.
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/visuals/custom_icon.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace dashboard_chart_card_test {

class DashboardChartCardToggle : public testsupport::ScreenTest {
protected:
    DashboardChartCard::Config salesChart()
    {
        DashboardChartCard::Config config;
        config.title = QStringLiteral("Sales");
        config.accent = QColor(Qt::darkCyan);
        config.chartType = QStringLiteral("barChart");
        config.chart.present = true;
        config.chart.kind = QStringLiteral("barChart");
        for (const auto& [day, amount] : {std::pair{"Mon", 1200.0}, std::pair{"Tue", 900.0}, std::pair{"Wed", 1500.0}})
            config.chart.groups.push_back({QLatin1String(day), {{.tag = QStringLiteral("Sales"), .value = amount}}});
        return config;
    }
    DashboardChartCard* show(DashboardChartCard::Config config)
    {
        DashboardChartCard* card = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            card = new DashboardChartCard(std::move(config), page);
            column->addWidget(card);
            column->addStretch(1);
            return page;
        });
        settle();
        return card;
    }
    // The kinds of chart the card holds now (one once the old body is gone).
    static std::vector<QdBarLineChartType> drawn(DashboardChartCard* card)
    {
        std::vector<QdBarLineChartType> kinds;
        // The chart widgets have no meta-object of their own: found by their C++ type.
        for (QWidget* w : card->findChildren<QWidget*>())
            if (auto* chart = dynamic_cast<QdBarLineChartView*>(w))
                kinds.push_back(chart->type());
        return kinds;
    }
    static QdChartCardShell* shellOf(DashboardChartCard* card)
    {
        for (QWidget* w : card->findChildren<QWidget*>())
            if (auto* shell = dynamic_cast<QdChartCardShell*>(w); shell && !shell->isHidden())
                return shell;
        return nullptr;
    }
    static QWidget* tile(DashboardChartCard* card, QdBarLineChartType type)
    {
        QdChartCardShell* shell = shellOf(card);
        return shell ? QdChartCardShellProbe::toggleTile(*shell, type) : nullptr;
    }
};

TEST_F(DashboardChartCardToggle, ACardOfItsOwnRedrawsAsThePickedKind)
{
    DashboardChartCard* card = show(salesChart());
    ASSERT_EQ(drawn(card), std::vector{QdBarLineChartType::bar});
    struct Press {
        QdBarLineChartType pick;
        const char* active;
    };
    for (const Press& p : {Press{QdBarLineChartType::line, "lineChart"}, Press{QdBarLineChartType::line, "lineChart"},
                           Press{QdBarLineChartType::bar, "barChart"}}) {
        QWidget* pressed = tile(card, p.pick);
        ASSERT_NE(pressed, nullptr);
        click(pressed->objectName());
        settle();
        EXPECT_EQ(card->activeType(), QLatin1String(p.active));
        EXPECT_EQ(drawn(card), std::vector{p.pick}) << p.active;
        QdChartCardShell* shell = shellOf(card);
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(shell->isToggleSelected(p.pick));
    }
}

TEST_F(DashboardChartCardToggle, ASharedChoiceIsReportedAndTheCardWaitsForThePage)
{
    QStringList reported;
    DashboardChartCard::Config config = salesChart();
    config.sharedBarLineType = QStringLiteral("barChart");
    config.onSharedBarLineTypeChanged = [&](const QString& type) { reported << type; };
    DashboardChartCard* card = show(std::move(config));
    click(tile(card, QdBarLineChartType::line)->objectName());
    settle();
    EXPECT_EQ(reported, QStringList{QStringLiteral("lineChart")});
    EXPECT_EQ(card->activeType(), QStringLiteral("barChart"));
    EXPECT_EQ(drawn(card), std::vector{QdBarLineChartType::bar});
    click(tile(card, QdBarLineChartType::bar)->objectName());
    EXPECT_EQ(reported.size(), 1) << "the kind shown already is not reported";
}

} // namespace dashboard_chart_card_test

namespace dashboard_chart_card_test {

// A card with nothing to draw says so in its own words, whatever its body: bars, a donut or the
// top items; a card given no words says "No records for this period".
TEST_F(DashboardChartCardToggle, AnEmptyCardOfEachKindSaysItsOwnEmptyWords)
{
    struct Row {
        const char* type;
        const char* label; // null: none given
        const char* shown;
    };
    const Row rows[] = {
        {"barChart", "No orders for this period", "No orders for this period"},
        {"pieChart", "No payment data for this period", "No payment data for this period"},
        {"topLevelItems", "No sales recorded this period", "No sales recorded this period"},
        {"pieChart", nullptr, "No records for this period"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.type) + " " + (r.label ? r.label : "(none)"));
        DashboardChartCard::Config config;
        config.title = QStringLiteral("Card");
        config.accent = QColor(Qt::darkCyan);
        config.chartType = QString::fromLatin1(r.type);
        config.chart.present = true;
        config.chart.kind = config.chartType;
        if (r.label)
            config.emptyStateLabel = QString::fromLatin1(r.label);
        DashboardChartCard* card = show(std::move(config));
        QStringList said;
        for (QWidget* w : card->findChildren<QWidget*>())
            if (auto* empty = dynamic_cast<QdChartEmptyState*>(w))
                said << empty->message();
        EXPECT_EQ(said, QStringList{QString::fromLatin1(r.shown)});
    }
}

} // namespace dashboard_chart_card_test
