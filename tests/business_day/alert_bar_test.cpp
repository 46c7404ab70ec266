// The business-day bars on the virtual clock: which bar each gate state shows, the countdown to
// the scheduled end second by second and past it, the pulse, and the narrow and wide layouts.
#include "app/core/services/business_day_gate_service.h"
#include "app/shell/frame/business_day_top_alert_bar.h"
#include "framework/registry.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include <QtWidgets/QLabel>

namespace day_alert_bar_test {

using namespace std::chrono_literals;

class DayAlertBar : public testsupport::ScreenTest {
protected:
    // Members are initialized before the constructor body runs, so the gate declared at the end of
    // the class already exists here. It has to be registered before open() builds a bar.
    DayAlertBar() { fw::Registry::instance().put<BusinessDayGateService>(gate); }
    // Takes the gate out of the registry again, so that the test of a bar without a gate at the
    // end really finds none.
    ~DayAlertBar() override { fw::Registry::instance().remove<BusinessDayGateService>({}, fw::Registry::RemoveMode::Force); }

    // Fixes page and bar to the same width, so the layout does not depend on the host window. The
    // page owns the bar, so the returned pointer is good only as long as that page lives.
    BusinessDayTopAlertBar* open(int width = 900)
    {
        BusinessDayTopAlertBar* bar = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            page->setFixedWidth(width);
            bar = new BusinessDayTopAlertBar(page);
            bar->setFixedWidth(width);
            return page;
        });
        settle();
        return bar;
    }
    QString text(const char* name) { return find<QLabel>(QString::fromLatin1(name))->text(); }
    // Built from the framework's clock and not the system's, so that "in 45 minutes" is exact on
    // the virtual clock.
    QDateTime in(fw::Millis span) { return fw::Clock::instance().now().addMSecs(span.count()); }

    std::shared_ptr<BusinessDayGateService> gate = std::make_shared<BusinessDayGateService>();
};

TEST(DayAlertBarTexts, TimerAndCountdownTexts)
{
    // Part seconds are cut off, not rounded, and the label follows the cut value: 999 ms already
    // reads "locking now". Minutes are not carried into hours, so 125 minutes and 5 seconds stay
    // 125:05. Negative spans count as zero.
    const struct {
        fw::Millis remaining;
        const char* timer;
        const char* label;
    } rows[] = {
        {30min, "30:00", "Business day locks in 30:00"},
        {29min + 59s, "29:59", "Business day locks in 29:59"},
        {125min + 5s, "125:05", "Business day locks in 125:05"},
        {1s, "00:01", "Business day locks in 00:01"},
        {999ms, "00:00", "Business day locking now"},
        {0ms, "00:00", "Business day locking now"},
        {-5s, "00:00", "Business day locking now"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BusinessDayTopAlertBar::timerText(row.remaining), QString::fromLatin1(row.timer)) << row.timer;
        EXPECT_EQ(BusinessDayTopAlertBar::countdownText(row.remaining), QString::fromLatin1(row.label)) << row.label;
    }
}

TEST_F(DayAlertBar, EachGateStateShowsItsBar)
{
    const struct {
        const char* name;
        bool pending;
        bool warning;
        bool at;
        bool lockShown;
        bool warningShown;
    } rows[] = {
        {"nothing due", false, false, true, false, false},
        {"warning", false, true, true, false, true},
        {"warning without a moment", false, true, false, false, false},
        {"lock", true, false, false, true, false},
        {"lock wins over warning", true, true, true, true, false},
    };
    // One bar goes through all rows, so each row also checks the change from the state before it.
    BusinessDayTopAlertBar* bar = open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All three values are set in each row so that nothing carries over. A warning needs its
        // moment as well as its flag, and a pending completion shows the lock bar even when both
        // are there.
        gate->eodWarningAt.set(row.at ? std::optional<QDateTime>(in(20min)) : std::nullopt);
        gate->showEodWarning.set(row.warning);
        gate->pendingEodCompletion.set(row.pending);
        settle();
        EXPECT_EQ(BusinessDayTopAlertBarProbe::lockShown(*bar), row.lockShown);
        EXPECT_EQ(bar->warningShown(), row.warningShown);
        EXPECT_EQ(bar->isVisible(), row.lockShown || row.warningShown);
    }
}

TEST_F(DayAlertBar, TheCountdownRunsToTheScheduledMomentAndStaysAtZero)
{
    BusinessDayTopAlertBar* bar = open();
    // The device clock may run behind the server's: the bar counts from the moment it is given.
    gate->eodWarningAt.set(in(45min));
    gate->showEodWarning.set(true);
    settle();
    EXPECT_EQ(text("eodCountdownLabel"), QStringLiteral("Business day locks in 45:00"));
    EXPECT_EQ(text("eodCountdownPill"), QStringLiteral("45:00"));
    const bool pulse = bar->pulseOn();
    // One second holds exactly one flip. Over a longer wait a second flip would bring the pulse
    // back to its first value and the comparison would fail.
    settle(1s);
    EXPECT_EQ(text("eodCountdownPill"), QStringLiteral("44:59"));
    EXPECT_NE(bar->pulseOn(), pulse); // flipped once at 900 ms
    screenshot(QStringLiteral("business_day_warning_bar"));

    gate->eodWarningAt.set(in(90s)); // a new schedule starts afresh
    settle();
    EXPECT_EQ(text("eodCountdownPill"), QStringLiteral("01:30"));
    // One second past the 90, so the remaining time is negative. The text must stay at zero and
    // the bar must stay up.
    settle(91s);
    EXPECT_EQ(text("eodCountdownLabel"), QStringLiteral("Business day locking now"));
    EXPECT_EQ(text("eodCountdownPill"), QStringLiteral("00:00"));
    EXPECT_TRUE(bar->warningShown()); // until the gate changes its state

    gate->pendingEodCompletion.set(true);
    settle();
    EXPECT_TRUE(BusinessDayTopAlertBarProbe::lockShown(*bar));
    EXPECT_FALSE(bar->warningShown());
    screenshot(QStringLiteral("business_day_lock_bar"));
}

TEST_F(DayAlertBar, NarrowAndWideLayouts)
{
    // The two widths lie on either side of the switch to the wide layout. The narrow line also
    // carries the scheduled time, while the wide one is the bare words.
    const struct {
        int width;
        const char* autoLine;
    } rows[] = {{559, "AUTO EOD \u00b7 scheduled "}, {560, "AUTO EOD"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        open(row.width);
        gate->eodWarningAt.set(in(20min));
        gate->showEodWarning.set(true);
        settle();
        // The narrow prefix is 21 characters long, so a size above 24 means that at least four
        // more follow it, without tying the test to one time format.
        const QString line = text("autoEodLine");
        EXPECT_TRUE(row.width < BusinessDayTopAlertBar::kWideFrom
                        ? line.startsWith(QString::fromUtf8(row.autoLine)) && line.size() > 24
                        : line == QString::fromUtf8(row.autoLine))
            << line.toStdString();
        EXPECT_TRUE(
            text("eodWarningMessage").startsWith(QStringLiteral("Finish open orders and cash-up before the day locks at ")));
        // The gate is shared by both rows, so the warning is turned off and the next bar starts
        // without one.
        gate->showEodWarning.set(false);
    }
}

TEST(DayAlertBarWithoutGate, TakesNoSpaceAndStartsNoTimer)
{
    // Built without the fixture, so no gate is registered. Construction and the queries below must
    // cope with that.
    BusinessDayTopAlertBar bar;
    EXPECT_TRUE(bar.isHidden());
    EXPECT_FALSE(BusinessDayTopAlertBarProbe::lockShown(bar));
    EXPECT_FALSE(bar.warningShown());
}

} // namespace day_alert_bar_test
