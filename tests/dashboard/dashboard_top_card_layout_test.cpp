// A figure card at the widths it is shown at (two to a row on the phone, five on a wide screen):
// its title and its figure never overlap, and the figure, masked or shown, has the room it needs,
// so "Total Expense" over "****" reads as two lines and a figure is never cut to "**…".
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace dashboard_top_card_layout_test {

struct Case {
    int width;
    const char* title;
    const char* value;
};

TEST(DashboardTopCardLayout, TitleAndFigureNeverOverlapAndTheFigureIsNeverCut)
{
    const Case cases[] = {
        {172, "Total Expense", "1,250"}, {172, "New Users", "12"},  {172, "Total Sales", "1,234,567"},
        {190, "Revenue", "6,630"},       {240, "Total Waste", "0"}, {320, "Total Expense", "98,765,432"},
        {150, "Profit", "-1,234.57"},    {400, "New Users", "3"},
        // A profit that cannot be worked out says so, in the card's narrowest width too.
        {172, "Profit", "Not known"},    {150, "Profit", "Not known"},
    };
    for (bool revealed : {false, true}) {
        DashboardTopCard::valuesVisible().set(revealed);
        for (const Case& c : cases) {
            dashboard::TopCard data;
            data.present = true;
            data.title = QString::fromUtf8(c.title);
            data.value = QString::fromUtf8(c.value);
            DashboardTopCard card(data, 200);
            card.resize(c.width, 200);
            const std::string label = std::string(c.title) + " at " + std::to_string(c.width) + (revealed ? " shown" : " masked");
            const QRectF value = card.valueRect();
            // The title as it is drawn, wrapped in its box, keeps off the figure.
            const QRectF drawnTitle =
                QFontMetricsF(qdChartFont(12, QFont::Medium)).boundingRect(card.titleRect(), Qt::TextWordWrap, data.title);
            EXPECT_FALSE(drawnTitle.intersects(value)) << label;
            // The figure, masked or not, fits its box whole and inside the card.
            EXPECT_LE(QFontMetricsF(qdChartFont(22, QFont::ExtraBold)).horizontalAdvance(card.shownValue()), value.width())
                << label;
            EXPECT_LE(value.right(), card.width()) << label;
            EXPECT_EQ(card.shownValue() == data.value, revealed) << label;
        }
    }
    DashboardTopCard::valuesVisible().set(false);
}

// The footer at the widths a card is shown at: the period wording reads whole whatever growth
// stands beside it, masked or shown; the pill keeps off the wording and the sparkline, stays in
// the card, and stands where it stood before the figures were revealed. Where both fit on the
// footer's line, the pill stays at that line's end.
TEST(DashboardTopCardLayout, TheFooterWordingReadsWholeBesideAnyGrowth)
{
    const int widths[] = {150, 172, 176, 190, 240, 320};
    const char* durations[] = {"1", "7", "30", "180", "365", "730"};
    const char* growths[] = {"0.00%", "12.50%", "100.00%", "-100.00%", "1234.56%"};
    const QFontMetricsF wordingMetrics(qdChartFont(10, QFont::Normal));
    for (const int width : widths)
        for (const char* duration : durations)
            for (const char* growth : growths) {
                dashboard::TopCard data;
                data.present = true;
                data.title = QStringLiteral("Revenue");
                data.value = QStringLiteral("5,568");
                data.growthPercent = QString::fromUtf8(growth);
                data.duration = QString::fromUtf8(duration);
                DashboardTopCard card(data, 152);
                card.resize(width, 152);
                const std::string label = std::to_string(width) + " wide, " + duration + " days, " + growth;
                QRectF maskedPill;
                for (bool revealed : {false, true}) {
                    DashboardTopCard::valuesVisible().set(revealed);
                    const std::string state = label + (revealed ? " shown" : " masked");
                    EXPECT_EQ(card.shownFooterText(), card.footerText()) << state;
                    const QRectF wording = card.footerTextRect();
                    const QRectF drawn(wording.topLeft(), QSizeF(wordingMetrics.horizontalAdvance(card.footerText()), wording.height()));
                    const QRectF pill = card.growthPillRect();
                    ASSERT_FALSE(pill.isEmpty()) << state;
                    EXPECT_FALSE(pill.intersects(drawn)) << state;
                    EXPECT_FALSE(pill.intersects(card.sparklineRect())) << state;
                    EXPECT_LE(pill.right(), card.width()) << state;
                    EXPECT_GE(pill.left(), 0) << state;
                    EXPECT_LE(pill.bottom(), card.height()) << state;
                    if (!revealed) {
                        maskedPill = pill;
                    } else {
                        EXPECT_EQ(pill.top(), maskedPill.top()) << state << ": the pill moved when the figures were revealed";
                    }
                    // (Every growth here is wider than the mask, so the shown pill is the wider.)
                    if (revealed && wordingMetrics.horizontalAdvance(card.footerText()) + 6 + pill.width() <= card.width() - 28) {
                        EXPECT_EQ(pill.top(), wording.top()) << state << ": room on the footer's line";
                    }
                }
            }
    DashboardTopCard::valuesVisible().set(false);
}

} // namespace dashboard_top_card_layout_test
