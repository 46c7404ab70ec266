// A dashboard chart card's bar/line toggle: a card of its own switches its body to the picked
// kind (the old body gone after the frame, the tile that was pressed not deleted under its click,
// a second press of the shown kind changing nothing); a card whose choice is shared only reports
// the pick and waits for the page to give it the new kind.
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/visuals/custom_icon.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtWidgets/QVBoxLayout>

#include <iterator>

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

// A top item's thumbnail is its picture where the address may be fetched (here the test server on
// this machine; the image cache's rules, limits and cache are the program's), covering its box;
// the accent placeholder stands while it loads, where the load fails, where the address is
// refused (plain http to another host, a path on this machine named by server data, which are
// never requested) and where the item has none.
TEST_F(DashboardChartCardToggle, ATopItemsThumbnailShowsItsFetchedPictureOrElseThePlaceholder)
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(QColor(0xDC, 0x26, 0x26));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    backend().on("GET", "/img/burger.png", testsupport::ScriptedReply{200, png.toStdString(), "image/png"});
    backend().on("GET", "/img/gone.png", testsupport::ScriptedReply{404, "", "text/plain"});
    struct Row {
        const char* what;
        QString address;
        bool picture;
    };
    const Row rows[] = {
        {"fetched from its address", backend().baseUrl() + QStringLiteral("/img/burger.png"), true},
        {"a load that fails", backend().baseUrl() + QStringLiteral("/img/gone.png"), false},
        {"plain http to another host", QStringLiteral("http://images.example.com/burger.png"), false},
        {"a path on this machine", QStringLiteral("file:///etc/hosts"), false},
        {"none", QStringLiteral("   "), false},
    };
    DashboardChartCard::Config config;
    config.title = QStringLiteral("Top Products");
    config.accent = QColor(0x08, 0x91, 0xB2);
    config.chartType = QStringLiteral("topLevelItems");
    config.height = 480;
    config.chart.present = true;
    config.chart.kind = config.chartType;
    dashboard::ChartGroup group{QStringLiteral("Jan"), {}};
    for (int i = 0; i < int(std::size(rows)); ++i)
        group.bars.push_back({.tag = QString::number(i), .value = double(50 - i * 5), .name = QString::fromLatin1(rows[i].what),
                              .imageUrl = rows[i].address});
    config.chart.groups.push_back(group);
    DashboardChartCard* card = show(std::move(config));
    auto* list = card->findChild<QWidget*>(QStringLiteral("dashboardTopItems"));
    ASSERT_NE(list, nullptr);
    // The thumbnail is 52 across, 10 right of the badge (14 to 40 on the podium, 15 to 39 below
    // it), centred on its row of 70 from y = 4.
    const auto centreOf = [](int rank) { return QPoint(rank <= 3 ? 76 : 75, 4 + (rank - 1) * 70 + 31); };
    const auto drawn = [&] {
        QImage image(list->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        list->render(&image);
        return image;
    };
    const auto isRed = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return isRed(drawn().pixelColor(centreOf(1)));
    })) << "the fetched picture never showed";
    // The others' loads have had their time: each still shows the placeholder's accent tint.
    settle(std::chrono::milliseconds(200));
    const QImage image = drawn();
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].what);
        const QColor centre = image.pixelColor(centreOf(i + 1));
        EXPECT_EQ(isRed(centre), rows[i].picture) << centre.name().toStdString();
        if (!rows[i].picture) {
            // The tint of the accent over white: bluish, lighter than the accent.
            const QColor corner = image.pixelColor(centreOf(i + 1) + QPoint(-20, -20));
            EXPECT_GT(corner.blue(), corner.red()) << corner.name().toStdString();
        }
    }
    // Only the addresses that may be fetched went out, each once.
    EXPECT_EQ(backend().requestsTo("GET", "/img/burger.png").size(), 1u);
    EXPECT_EQ(backend().requestsTo("GET", "/img/gone.png").size(), 1u);
    EXPECT_EQ(backend().requests().size(), 2u);
    screenshot(QStringLiteral("dashboard_top_items_thumbnails"), card);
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

namespace dashboard_chart_card_test {

// The podium badges (ranks 1 to 3) cast a shadow in their own colour and the leading row is lifted
// by one in the card's accent; the badges from rank 4 and the other rows lie flat.
TEST_F(DashboardChartCardToggle, ThePodiumBadgesAndTheLeadingRowCastShadows)
{
    DashboardChartCard::Config config;
    config.title = QStringLiteral("Top Products");
    config.accent = QColor(0xEA, 0x58, 0x0C);
    config.chartType = QStringLiteral("topLevelItems");
    config.height = 420;
    config.chart.present = true;
    config.chart.kind = config.chartType;
    dashboard::ChartGroup group{QStringLiteral("Jan"), {}};
    for (int i = 0; i < 4; ++i)
        group.bars.push_back({.tag = QString::number(i), .value = double(40 - i * 5), .name = QStringLiteral("Item %1").arg(i)});
    config.chart.groups.push_back(group);
    DashboardChartCard* card = show(std::move(config));
    auto* list = card->findChild<QWidget*>(QStringLiteral("dashboardTopItems"));
    ASSERT_NE(list, nullptr);
    QImage image(list->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    list->render(&image);
    // Rows are 70 apart and 62 high from y = 4; the badge is centred 27 from the left, 26 across on
    // the podium and 24 below it.
    auto darkening = [&](int x, int y, int cleanY) {
        return qGray(image.pixel(x, cleanY)) - qGray(image.pixel(x, y));
    };
    struct Row {
        int rank;
        bool shadowed;
    };
    for (const Row r : {Row{1, true}, Row{2, true}, Row{3, true}, Row{4, false}}) {
        SCOPED_TRACE(r.rank);
        const int centre = 4 + (r.rank - 1) * 70 + 31;
        const int radius = r.rank <= 3 ? 13 : 12;
        const int underBadge = darkening(27, centre + radius + 2, centre + radius + 14);
        if (r.shadowed) {
            EXPECT_GT(underBadge, 4);
        } else {
            EXPECT_LE(std::abs(underBadge), 1);
        }
    }
    // In the gap under each row, on the list's own ground: the gap under the leader is darker than
    // the one under the second row, which matches the one under the third.
    const int mid = list->width() / 2;
    auto gapUnder = [&](int rank) { return qGray(image.pixel(mid, 4 + (rank - 1) * 70 + 62 + 3)); };
    EXPECT_GT(gapUnder(2) - gapUnder(1), 2) << "the leader is lifted";
    EXPECT_LE(std::abs(gapUnder(3) - gapUnder(2)), 1) << "the second row is flat";
    screenshot(QStringLiteral("dashboard_top_items_shadows"), card);
}

} // namespace dashboard_chart_card_test
