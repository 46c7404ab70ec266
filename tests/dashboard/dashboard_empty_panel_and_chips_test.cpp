// The phone's period chips and the empty-figures panel: which chips are drawn chosen, that every
// tap (on the chosen chip too) picks its filter, and the panel's message and refresh action.
#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "support/async.h"

#include <QtCore/QScopeGuard>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Only the key and the label are set; the other fields of each filter keep their defaults. The
// order given is the order the tests index the chips by.
std::vector<dashboard::PeriodFilter> filters(std::initializer_list<std::pair<const char*, const char*>> keysAndLabels)
{
    std::vector<dashboard::PeriodFilter> out;
    for (const auto& [key, label] : keysAndLabels) {
        dashboard::PeriodFilter f;
        f.key = QString::fromLatin1(key);
        f.label = QString::fromLatin1(label);
        out.push_back(f);
    }
    return out;
}

// A chip is drawn chosen when its fill is the brand colour behind a white label.
bool drawnChosen(QPushButton* chip)
{
    // This changes the chip: it is shrunk or grown to its size hint before it is grabbed, so the
    // sampled point does not depend on how the row stretched it.
    chip->resize(chip->sizeHint());
    const QImage image = chip->grab().toImage();
    // The point is an eighth of the way in at half height, away from the centre where a label's
    // letters could be hit. Fractions of the image's own size also hold on a scaled screen, where
    // the grab has more pixels than the widget.
    const QColor middle = image.pixelColor(image.width() / 8, image.height() / 2);
    const QColor brand = AppColors::primary();
    // The three channel differences are added: 9 off on each gives 27 and passes, 10 on each gives
    // 30 and fails. Only the fill is tested, not the label's colour.
    return std::abs(middle.red() - brand.red()) + std::abs(middle.green() - brand.green()) + std::abs(middle.blue() - brand.blue())
        < 30;
}

// A case needs one chosen entry per filter, and tapped must be an index into the filters, since
// the test uses both without a range check.
struct ChipCase {
    const char* what;
    std::vector<dashboard::PeriodFilter> filters;
    QString selected;
    std::vector<bool> chosen; // per chip, in order
    int tapped;               // the chip tapped
};

TEST(DashboardPeriodChips, ChipsOfTheChosenKeyAreDrawnChosenAndEveryTapPicksItsFilter)
{
    // In the case with two chips of key A both are drawn chosen, as the match is by key, yet the
    // tap on the second must report "Second".
    const ChipCase cases[] = {
        {"the chosen one of six", filters({{"1D", "1D"}, {"1W", "1W"}, {"1M", "1M"}, {"6M", "6M"}, {"1Y", "1Y"}, {"2Y", "2Y"}}),
         QStringLiteral("1M"), {false, false, true, false, false, false}, 2},
        {"a tap on another", filters({{"1D", "1D"}, {"1W", "1W"}}), QStringLiteral("1D"), {true, false}, 1},
        {"two sharing the chosen key", filters({{"A", "First"}, {"A", "Second"}, {"B", "Third"}}), QStringLiteral("A"),
         {true, true, false}, 1},
        {"no chip of the chosen key", filters({{"1D", "1D"}, {"1W", "1W"}}), QStringLiteral("2Y"), {false, false}, 0},
    };
    for (const ChipCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Labels are collected rather than keys, because chips may share a key. The list is
        // declared before the row, so it outlives the callback that refers to it.
        std::vector<QString> picked;
        std::unique_ptr<QWidget> row(dashboard_ui::periodChips(c.filters, c.selected, [&picked](const dashboard::PeriodFilter& f) {
            picked.push_back(f.label);
        }));
        row->resize(1200, 60);
        row->show();
        QList<QPushButton*> chips = row->findChildren<QPushButton*>();
        // Stops the test here when the count is wrong, before chips are indexed by the filters'
        // positions.
        ASSERT_EQ(chips.size(), qsizetype(c.filters.size()));
        for (size_t i = 0; i < c.filters.size(); ++i) {
            EXPECT_EQ(chips[qsizetype(i)]->text(), c.filters[i].label);
            EXPECT_EQ(drawnChosen(chips[qsizetype(i)]), c.chosen[i]) << c.filters[i].label.toStdString();
        }
        QTest::mouseClick(chips[c.tapped], Qt::LeftButton);
        // Comparing the whole list catches a tap that reports nothing, reports twice or reports
        // the wrong filter.
        EXPECT_EQ(picked, std::vector<QString>{c.filters[size_t(c.tapped)].label});
    }
}

// A new selection makes the chips again; the chip that changes state goes over to its new colours
// over 200 ms, from the ones it had, rather than at once.
TEST(DashboardPeriodChips, ANewSelectionChangesTheChipsColoursOverAMoment)
{
    // The labels differ from the keys here, and the chips are found below by object names that end
    // in the label.
    const auto periods = filters({{"1D", "Day"}, {"1W", "Week"}});
    const auto chipsOf = [&](const QString& selected) {
        std::unique_ptr<QWidget> row(dashboard_ui::periodChips(periods, selected, [](const dashboard::PeriodFilter&) {}));
        row->resize(600, 60);
        row->show();
        return row;
    };
    auto first = chipsOf(QStringLiteral("1D"));
    // The first row is destroyed before the second is made, so the earlier colours the new chips
    // start from cannot be read from the old widgets.
    first.reset();
    fw::setAnimationsEnabled(true);
    // The switch is global, so it is turned off again even when an assertion leaves the test
    // early; otherwise later tests could sample chips halfway through a change.
    const auto animationsOff = qScopeGuard([] { fw::setAnimationsEnabled(false); });
    auto second = chipsOf(QStringLiteral("1W"));
    QPushButton* day = second->findChild<QPushButton*>(QStringLiteral("dashboardPeriod_Day"));
    QPushButton* week = second->findChild<QPushButton*>(QStringLiteral("dashboardPeriod_Week"));
    ASSERT_TRUE(day && week);
    // At first each chip still has the colours of the selection before.
    EXPECT_TRUE(drawnChosen(day));
    EXPECT_FALSE(drawnChosen(week));
    // Both chips must arrive: Week gains the brand fill and Day loses it, so the wait ends only
    // when the two hold together.
    ASSERT_TRUE(testsupport::waitUntil([&] { return drawnChosen(week) && !drawnChosen(day); }));
    // A chip drawn again in the same state is drawn at once.
    second.reset();
    // Animations are still on here, so the chosen fill seen without waiting comes from the
    // unchanged state, not from a disabled animation.
    auto third = chipsOf(QStringLiteral("1W"));
    EXPECT_TRUE(drawnChosen(third->findChild<QPushButton*>(QStringLiteral("dashboardPeriod_Week"))));
}

TEST(DashboardPeriodChips, AnEmptyListGivesAnEmptyRow)
{
    // The selected key has no chip to match, and the result must still be a widget, as it is used
    // without a null check.
    std::unique_ptr<QWidget> row(dashboard_ui::periodChips({}, QStringLiteral("1M"), [](const dashboard::PeriodFilter&) {}));
    EXPECT_TRUE(row->findChildren<QPushButton*>().isEmpty());
}

TEST(DashboardMetricsEmptyPanel, ShowsTheTrimmedMessageOrTheDefaultAndRefreshesAtOnce)
{
    // A null text and one of only spaces and a tab both fall back to the default message; a real
    // message loses just its outer spaces.
    const struct {
        QString given;
        QString shown;
    } cases[] = {
        {QString(), QStringLiteral("No dashboard data for the selected period. Try another date range or refresh.")},
        {QStringLiteral("   \t"), QStringLiteral("No dashboard data for the selected period. Try another date range or refresh.")},
        {QStringLiteral("  Figures are not ready  "), QStringLiteral("Figures are not ready")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        int refreshed = 0;
        std::unique_ptr<QWidget> panel(dashboard_ui::metricsEmptyPanel(c.given, [&refreshed] { ++refreshed; }));
        auto* message = panel->findChild<QLabel*>(QStringLiteral("dashboardEmptyMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), c.shown);
        // Only the horizontal centring flag is tested, so any vertical alignment may be combined
        // with it.
        EXPECT_TRUE(message->alignment() & Qt::AlignHCenter);
        auto* icon = panel->findChild<QLabel*>(QStringLiteral("dashboardEmptyIcon"));
        ASSERT_NE(icon, nullptr);
        // The size is compared in device-independent pixels, so 40 x 40 holds on a scaled screen
        // too, where the pixmap itself has more pixels.
        EXPECT_EQ(icon->pixmap().deviceIndependentSize().toSize(), QSize(40, 40));
        auto* refresh = panel->findChild<QToolButton*>(QStringLiteral("dashboardRefreshButton"));
        ASSERT_NE(refresh, nullptr);
        EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));
        EXPECT_FALSE(refresh->icon().isNull());
        EXPECT_EQ(refresh->iconSize(), QSize(18, 18));
        panel->show();
        QTest::mouseClick(refresh, Qt::LeftButton);
        // The click is delivered before mouseClick returns, so the count is read without waiting:
        // an action put off to the event loop would still show 0.
        EXPECT_EQ(refreshed, 1);
        // The button stays usable after a tap, so the refresh can be asked for again.
        EXPECT_TRUE(refresh->isEnabled());
    }
}

} // namespace
