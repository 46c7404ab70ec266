// The dashboards' business-day card: which card each state of the gate calls for, its texts and
// actions, the slot that leaves the dashboards to the gate's bars, the refresh it asks for once
// shown, and an action that opens its screen. Times read in the business's clock (UTC+5 without a
// business country).
#include "app/core/constants/routes.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/modules/business_day/business_day_feature.h"
#include "app/modules/business_day/shared/widgets/business_day_banner_card.h"
#include "app/modules/business_day/shared/widgets/dashboard_business_day_status_banner.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/registry.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <boost/json.hpp>

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace status_banner_test {

using namespace std::chrono_literals;
using business_day_banner::Card;
using business_day_banner::Destination;

// Noon UTC on Monday 2 March 2026, which the cards print as 05:00 PM at UTC+5. Expected texts such
// as "05:45 PM" and "Mon, 2 Mar" are worked out from this instant, so moving it means rewriting
// them.
const QDateTime kNow(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

// Takes milliseconds so that 45min, 30min + 59s and 999ms all convert without loss, and a negative
// span gives a time already past. 45min yields 12:45 UTC, shown as 05:45 PM.
QDateTime ahead(std::chrono::milliseconds span)
{
    return kNow.addMSecs(span.count());
}

// An open day with the facts given; `minutes` ahead sets an automatic end.
BusinessDay day(const char* status, std::optional<std::chrono::milliseconds> autoIn = std::nullopt, bool locked = false)
{
    // Without the optional arguments no mode, end time or lock is set, so day("open") is the
    // barest running day, the one whose subtitle falls back to "Day is running".
    BusinessDay d;
    d.id = QStringLiteral("d1");
    d.status = QString::fromLatin1(status);
    // Tests for presence, not for a non-zero span: 0ms still makes an automatic day, ending
    // exactly at kNow. Mode and time are set together because the card text names an automatic end
    // only when it has both.
    if (autoIn) {
        d.eodMode = QStringLiteral("auto");
        d.scheduledEodAt = ahead(*autoIn);
    }
    if (locked)
        d.autoEodLockedAt = kNow;
    return d;
}

jsonio::JsonMap actor(const char* json)
{
    // Malformed JSON makes parse throw, and text that is not an object makes as_object throw, so a
    // mistyped literal fails the test instead of giving an empty actor.
    return jsonio::JsonMap(boost::json::parse(json).as_object());
}

// Runs chooseCard as a plain function of a gate view and a time, with no widgets. The rows fix the
// precedence between states: a pending completion with a day, or a raised warning with an
// automatic end, yields no card, while a missing day falls back to the start card even when the
// gate says open. The cut-off for the schedule card counts whole minutes: 31 minutes ahead still
// gives it, but 30 minutes 59 seconds counts as 30 and gives the active card.
TEST(StatusBannerCard, EachGateStateChoosesItsCard)
{
    // The gate's own text has to come through as the start card's subtitle, so the row that passes
    // it spells out the expected sentence.
    const QString lockMessage = BusinessDayGateService::kLockMessage;
    const struct {
        const char* name;
        std::optional<bool> open;
        bool pending;
        bool warning;
        QString message;
        BusinessDay active;
        Card card;
        const char* title;
        const char* subtitleStart; // null: the default start text
        const char* primary;
        std::optional<Destination> primaryTo;
        const char* secondary;
    } rows[] = {
        {"unknown", std::nullopt, false, false, {}, day("open"), Card::none, nullptr, nullptr, nullptr, {}, nullptr},
        {"pending completion with a day",
         true,
         true,
         false,
         {},
         day("closing", 0ms, true),
         Card::none,
         nullptr,
         nullptr,
         nullptr,
         {},
         nullptr},
        {"pending completion before the day arrives", false, true, false, lockMessage, BusinessDay::empty(), Card::start,
         "Start of day required", "Complete End of Day with closing amount to unlock the system.", "Start of day",
         Destination::startOfDay, nullptr},
        {"closing without lock",
         true,
         false,
         false,
         {},
         day("closing"),
         Card::inProgress,
         "End of day in progress",
         "Day is running",
         "View",
         Destination::endOfDay,
         nullptr},
        {"closing with lock, not pending",
         true,
         false,
         false,
         {},
         day("closing", std::nullopt, true),
         Card::active,
         "Business day active",
         "Day is running",
         "End of day",
         Destination::endOfDay,
         "Details"},
        {"auto 45 minutes ahead",
         true,
         false,
         false,
         {},
         day("open", 45min),
         Card::schedule,
         "Auto end of day soon",
         "Closing in 45 minutes at 05:45 PM \u00b7 Auto EOD 05:45 PM",
         "End day now",
         Destination::endOfDay,
         "Details"},
        {"auto 31 minutes ahead",
         true,
         false,
         false,
         {},
         day("open", 31min),
         Card::schedule,
         "Auto end of day soon",
         "Closing in 31 minutes at ",
         "End day now",
         Destination::endOfDay,
         "Details"},
        {"auto 30 minutes 59 ahead: 30 whole minutes",
         true,
         false,
         false,
         {},
         day("open", 30min + 59s),
         Card::active,
         "Business day active",
         "Auto EOD ",
         "End of day",
         Destination::endOfDay,
         "Details"},
        {"auto 20 minutes, no warning yet",
         true,
         false,
         false,
         {},
         day("open", 20min),
         Card::active,
         "Business day active",
         "Auto EOD 05:20 PM",
         "End of day",
         Destination::endOfDay,
         "Details"},
        {"warning raised", true, false, true, {}, day("open", 45min), Card::none, nullptr, nullptr, nullptr, {}, nullptr},
        {"warning without an automatic end",
         true,
         false,
         true,
         {},
         day("open"),
         Card::active,
         "Business day active",
         "Day is running",
         "End of day",
         Destination::endOfDay,
         "Details"},
        {"closed with the gate's message", false, false, false, BusinessDayGateService::kNoActiveDay, BusinessDay::empty(),
         Card::start, "Start of day required", "No active business day", "Start of day", Destination::startOfDay, nullptr},
        {"closed, blank message", false, false, false, QStringLiteral("  "), BusinessDay::empty(), Card::start,
         "Start of day required", nullptr, "Start of day", Destination::startOfDay, nullptr},
        {"open without a day",
         true,
         false,
         false,
         {},
         BusinessDay::empty(),
         Card::start,
         "Start of day required",
         nullptr,
         "Start of day",
         Destination::startOfDay,
         nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const business_day_banner::GateView gate{.isDayOpen = row.open,
                                                 .pendingEodCompletion = row.pending,
                                                 .showEodWarning = row.warning,
                                                 .gateMessage = row.message,
                                                 .activeDay = row.active};
        const business_day_banner::CardContent content = business_day_banner::chooseCard(gate, kNow);
        EXPECT_EQ(content.card, row.card);
        // Rows expecting no card leave their texts null and promise no action, so the checks below
        // would have nothing to compare.
        if (row.card == Card::none)
            continue;
        EXPECT_EQ(content.title, QString::fromUtf8(row.title));
        // Only the beginning is compared, so a row can stop where its point is made: "Closing in
        // 31 minutes at " leaves the clock time open. A null start instead demands the whole
        // default text, as for the blank message of two spaces.
        if (row.subtitleStart) {
            EXPECT_TRUE(content.subtitle.startsWith(QString::fromUtf8(row.subtitleStart))) << content.subtitle.toStdString();
        } else {
            EXPECT_EQ(content.subtitle, business_day_banner::kStartDefaultText);
        }
        // An assertion, not an expectation, because the next lines dereference the optional. A
        // card without a primary action ends the test here, and the rows after it do not run.
        ASSERT_TRUE(content.primary);
        EXPECT_EQ(content.primary->label, QString::fromUtf8(row.primary));
        EXPECT_EQ(content.primary->destination, row.primaryTo);
        // Presence is compared first, so a card that gains or loses its second button is reported
        // even though the label checks below are skipped when there is none.
        EXPECT_EQ(content.secondary.has_value(), row.secondary != nullptr);
        if (content.secondary) {
            EXPECT_EQ(content.secondary->label, QString::fromUtf8(row.secondary));
            EXPECT_EQ(content.secondary->destination, Destination::manage);
        }
    }
}

// The count is cut down to whole minutes and stops at zero: 45 minutes 59 seconds gives 45, 59
// seconds gives 0, and five minutes past gives 0 and not -5. A day without an end time also gives
// 0, so 0 alone does not tell the two apart.
TEST(StatusBannerCard, MinutesUntilTheAutomaticEnd)
{
    const struct {
        std::optional<std::chrono::milliseconds> in;
        int minutes;
    } rows[] = {{std::nullopt, 0}, {45min, 45}, {45min + 59s, 45}, {1min, 1}, {59s, 0}, {1s, 0}, {999ms, 0}, {-5min, 0}};
    for (const auto& row : rows) {
        // The day is left without automatic mode on purpose: the count comes from the end time
        // alone, whatever the mode.
        BusinessDay d = day("open");
        if (row.in)
            d.scheduledEodAt = ahead(*row.in);
        // On failure the message shows the span in milliseconds, or -1 for the row without a time.
        EXPECT_EQ(business_day_banner::minutesUntilAutoEod(d, kNow), row.minutes) << (row.in ? row.in->count() : -1);
    }
}

// Facts are joined with a middle dot in a fixed order, and an unknown one drops out along with its
// separator. "Day is running" stands in only when none is known; the closing subtitle puts its
// countdown before the same list.
TEST(StatusBannerCard, SubtitlesJoinTheKnownFacts)
{
    BusinessDay full = day("open", 45min);
    // 04:00 UTC is 09:00 AM at UTC+5, so the expected text fails if the time is printed without
    // conversion.
    full.openedAt = QDateTime(QDate(2026, 3, 2), QTime(4, 0), Qt::UTC);
    // The padded name must come out trimmed, and it wins over the role, which does not appear in
    // the expected text.
    full.openedBy = actor(R"({"name":"  Asha ","role":"cashier"})");
    full.businessDate = QStringLiteral("2026-03-02");
    BusinessDay roleOnly = day("open");
    // A name of blanks counts as no name, so the role is used instead, trimmed to "manager".
    roleOnly.openedBy = actor(R"({"name":" ","role":" manager "})");
    BusinessDay manualWithTime = day("open");
    // An end time without automatic mode must not be announced, so this day still reads "Day is
    // running".
    manualWithTime.scheduledEodAt = ahead(2h);
    // 90 seconds is one whole minute, which checks the singular "1 minute". The end falls at
    // 05:01:30 PM and prints as 05:01 PM.
    BusinessDay oneMinute = day("open", 1min + 30s);

    const struct {
        const char* name;
        QString actual;
        const char* expected;
    } rows[] = {
        {"nothing known", business_day_banner::openSubtitle(day("open")), "Day is running"},
        {"every fact", business_day_banner::openSubtitle(full),
         "Opened Mon, 2 Mar \u00b7 09:00 AM \u00b7 by Asha \u00b7 Date 2026-03-02 \u00b7 Auto EOD 05:45 PM"},
        {"opener known by role", business_day_banner::openSubtitle(roleOnly), "by manager"},
        {"a time without automatic mode", business_day_banner::openSubtitle(manualWithTime), "Day is running"},
        {"closing in minutes", business_day_banner::closingSubtitle(full, kNow),
         "Closing in 45 minutes at 05:45 PM \u00b7 Opened Mon, 2 Mar \u00b7 09:00 AM \u00b7 by Asha \u00b7 Date 2026-03-02 "
         "\u00b7 Auto EOD 05:45 PM"},
        {"closing in one minute", business_day_banner::closingSubtitle(oneMinute, kNow),
         "Closing in 1 minute at 05:01 PM \u00b7 Auto EOD 05:01 PM"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, QString::fromUtf8(row.expected)) << row.name;
}

// Puts the real widgets over a real gate that is never started; the tests write its observable
// state directly. The order matters: show the page and let it settle first, then call setGate,
// because a banner's first frame asks the gate, and with nobody signed in that wipes what was set
// before.
class StatusBannerScreen : public testsupport::ScreenTest {
protected:
    StatusBannerScreen()
    {
        // The widgets take no time argument as chooseCard does, so the fixture's clock must stand
        // at kNow for a day 45 minutes ahead to give the schedule card.
        clock().setNow(kNow);
        fw::Registry::instance().put<BusinessDayGateService>(gate);
    }
    ~StatusBannerScreen() override
    {
        // Registry, theme mode and colours outlive the fixture, so each is put back here, or the
        // next test would start with this gate or a dark theme.
        fw::Registry::instance().remove<BusinessDayGateService>({}, fw::Registry::RemoveMode::Force);
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }

    // The gate as its answers would leave it, without one pending (the first-frame refresh has run).
    void setGate(std::optional<bool> open, BusinessDay active, bool warning = false, bool pending = false)
    {
        // The open flag goes last, so whatever reacts to it finds the day and both other flags
        // already in place.
        gate->activeDay.set(std::move(active));
        gate->showEodWarning.set(warning);
        gate->pendingEodCompletion.set(pending);
        gate->isDayOpen.set(open);
        settle();
    }
    // The widget in a page's column, as a dashboard places it.
    template <typename W>
    W* place(std::function<W*(QWidget*)> build)
    {
        W* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            made = build(page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        settle();
        settle();
        return made;
    }
    bool shown(const char* name)
    {
        // Searches the whole window by object name. isVisible is also false when a parent is
        // hidden, so a card inside a suppressed slot counts as not shown, and no match at all
        // gives false.
        const auto all = window()->findChildren<QWidget*>(QString::fromLatin1(name));
        return std::any_of(all.begin(), all.end(), [](QWidget* w) { return w->isVisible(); });
    }

    std::shared_ptr<BusinessDayGateService> gate = std::make_shared<BusinessDayGateService>();
};

// One slot lives through all the rows, so it must also come back after being hidden, as in the
// last two. Suppression and card choice are separate: with completion pending and no day yet, the
// banner inside still chooses the start card while the slot stays hidden.
TEST_F(StatusBannerScreen, TheSlotGivesWayToTheGatesBars)
{
    auto* slot =
        place<DashboardBusinessDayStatusBannerSlot>([](QWidget* page) { return new DashboardBusinessDayStatusBannerSlot(page); });
    const struct {
        const char* name;
        std::optional<bool> open;
        BusinessDay active;
        bool warning;
        bool pending;
        bool suppressed;
        Card card;
    } rows[] = {
        {"active day", true, day("open"), false, false, false, Card::active},
        {"pending completion", false, day("closing", 0ms, true), false, true, true, Card::none},
        {"pending before the day arrives", false, BusinessDay::empty(), false, true, true, Card::start},
        {"warning of an automatic end", true, day("open", 20min), true, false, true, Card::none},
        {"warning without an automatic end", true, day("open"), true, false, false, Card::active},
        {"closed", false, BusinessDay::empty(), false, false, false, Card::start},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setGate(row.open, row.active, row.warning, row.pending);
        EXPECT_EQ(slot->suppressed(), row.suppressed);
        EXPECT_EQ(slot->isVisible(), !row.suppressed);
        EXPECT_EQ(slot->banner()->card(), row.card);
        // Both conditions are needed: a suppressed slot hides a chosen card, and a visible slot
        // may have none to show.
        EXPECT_EQ(shown("businessDayBannerCard"), !row.suppressed && row.card != Card::none);
        if (!row.suppressed && row.card != Card::none) {
            EXPECT_TRUE(shown("businessDayBannerPrimary")); // the slot always offers the actions
        }
    }
}

TEST_F(StatusBannerScreen, AfterItsFirstFrameItAsksTheGateAndFollowsItsAnswer)
{
    // A state the gate has not confirmed yet; asked with nobody signed in, it forgets it.
    gate->activeDay.set(day("open"));
    gate->isDayOpen.set(true);
    DashboardBusinessDayStatusBanner* banner = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        banner = new DashboardBusinessDayStatusBanner(false, page);
        EXPECT_EQ(banner->card(), Card::active); // built from what the gate holds
        return page;
    });
    settle();
    // An empty value means unknown, which is different from closed: unknown hides the banner,
    // while false would bring up the start card.
    EXPECT_FALSE(gate->isDayOpen().has_value());
    EXPECT_EQ(banner->card(), Card::none);
    EXPECT_TRUE(banner->isHidden());

    // Set again after the first-frame request has run. The state now survives settle, which shows
    // that the banner does not ask a second time.
    gate->activeDay.set(day("open"));
    gate->isDayOpen.set(true);
    settle();
    EXPECT_EQ(banner->card(), Card::active);
    EXPECT_EQ(find<QLabel>(QStringLiteral("businessDayBannerTitle"))->text(), QStringLiteral("Business day active"));
    EXPECT_FALSE(shown("businessDayBannerPrimary")); // the role dashboards' card has no buttons
}

TEST_F(StatusBannerScreen, AnActionOpensItsScreen)
{
    // The large-screen routes, whatever the machine running the test.
    struct LargeScreen {
        // Each exchange keeps the old flag while setting the new one, and the destructor restores
        // them however the test ends, since these flags are shared by the whole process.
        bool large = std::exchange(AppPlateform::isWebOrDesktopPlateform, true);
        bool desktop = std::exchange(AppPlateform::isDesktopPlateform, true);
        bool force = std::exchange(AppSettings::forceDesktopWebLikeUi, true);
        ~LargeScreen()
        {
            AppPlateform::isWebOrDesktopPlateform = large;
            AppPlateform::isDesktopPlateform = desktop;
            AppSettings::forceDesktopWebLikeUi = force;
        }
    } largeScreen;
    // Plain labels stand behind the three routes, so only the navigation is tested and no
    // business-day screen has to be built.
    for (const QString& path : {Routes::START_OF_DAY_WEB, Routes::END_OF_DAY_WEB, Routes::MANAGE_BUSINESS_DAY_WEB})
        navigator().routes().add(
            {.path = path, .title = path, .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); }});

    const struct {
        const char* name;
        std::optional<bool> open;
        BusinessDay active;
        const char* button;
        QString route;
    } rows[] = {
        {"end of day", true, day("open"), "businessDayBannerPrimary", Routes::END_OF_DAY_WEB},
        {"details", true, day("open", 45min), "businessDayBannerSecondary", Routes::MANAGE_BUSINESS_DAY_WEB},
        {"start", false, BusinessDay::empty(), "businessDayBannerPrimary", Routes::START_OF_DAY_WEB},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh page for each row, with the gate set only afterwards, since the new slot's first
        // frame would discard an earlier state.
        place<QWidget>([](QWidget* page) { return dashboardBusinessDayStatusBannerSlot(page); });
        setGate(row.open, row.active);
        settle();
        // Remembered before the click so that going back can be checked against it; the return
        // also leaves the next row starting from the dashboard.
        const QString dashboard = navigator().currentRoute();
        click(QString::fromLatin1(row.button));
        settle();
        EXPECT_EQ(navigator().currentRoute(), row.route);
        navigator().back();
        settle();
        EXPECT_EQ(navigator().currentRoute(), dashboard);
    }
}

TEST_F(StatusBannerScreen, TheFourCardsInLightAndDark)
{
    BusinessDay running = day("open", 45min);
    running.openedAt = QDateTime(QDate(2026, 3, 2), QTime(4, 0), Qt::UTC);
    running.openedBy = actor(R"({"name":"Asha"})");
    running.businessDate = QStringLiteral("2026-03-02");
    BusinessDay active = running;
    // The end time stays from the copied day; changing the mode alone turns the schedule card into
    // the active one.
    active.eodMode = QStringLiteral("manual");
    BusinessDay closing = active;
    // No lock is set on this copy, which is what makes it the in-progress card; a locked closing
    // day that is not pending gets the active card.
    closing.status = QStringLiteral("closing");
    const struct {
        const char* name;
        std::optional<bool> open;
        BusinessDay active;
        Card card;
    } rows[] = {
        {"in_progress", true, closing, Card::inProgress},
        {"schedule", true, running, Card::schedule},
        {"active", true, active, Card::active},
        {"start", false, BusinessDay::empty(), Card::start},
    };
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark); // the page behind the cards too, as the program's start-up does
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            QWidget* page = nullptr;
            DashboardBusinessDayStatusBanner* wide = nullptr;
            showPage([&] {
                page = new QWidget;
                auto* column = new QVBoxLayout(page);
                wide = new DashboardBusinessDayStatusBanner(true, page);
                column->addWidget(wide);
                auto* narrow = new DashboardBusinessDayStatusBanner(true, page);
                // Fixed 120 pixels below kWideFrom, so each picture also holds the card on the
                // narrow side of that limit, next to one without buttons.
                narrow->setFixedWidth(DashboardBusinessDayStatusBanner::kWideFrom - 120);
                column->addWidget(narrow);
                column->addWidget(new DashboardBusinessDayStatusBanner(false, page));
                column->addStretch(1);
                return page;
            });
            settle();
            setGate(row.open, row.active);
            settle();
            EXPECT_EQ(wide->card(), row.card);
            // Four states in two themes give eight pictures, named like
            // business_day_banner_in_progress_dark. Only the first banner's card is checked in
            // code; the other two are there for the picture.
            screenshot(QStringLiteral("business_day_banner_%1_%2")
                           .arg(QString::fromLatin1(row.name), dark ? QStringLiteral("dark") : QStringLiteral("light")));
        }
    }
    installed_theme::apply(false);
}

} // namespace status_banner_test
