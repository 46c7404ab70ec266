/*
 * Drives the date-range pickers through a real test window: it opens a dialog, taps days in its
 * calendar, presses Save or Cancel, and checks what comes back. Most tests start the picker with
 * fw::spawn, call settle() so the dialog exists, and only then look it up by object name. The
 * choice reaches the test either as an awaited optional range or through shared from and to values
 * that the picker writes. Dates are compared as instants, so a conversion that slips by an offset
 * shows up as a wrong day.
 */
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/pickers/business_date_range.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "framework/async.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The owning business runs at UTC+5: its days start at 19:00 UTC the evening before.
constexpr int kRangeOffsetHours = 5;

// Inputs and expected results both go through this one conversion, so the tests can speak in
// business days. For example, 10 March 2025 becomes 9 March 19:00 UTC.
QDateTime rangeDayStart(int y, int m, int d)
{
    return kit::businessDayStartUtc(QDate(y, m, d), kRangeOffsetHours);
}

class DateRangeView : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // Needed because the tests compare English wording such as the dialog title and the month
        // names.
        l10n::installTranslations();
        showPage([] { return new QWidget; });
    }
    // The translations live in one shared instance, so they are cleared here to keep them from
    // reaching tests that run later.
    void TearDown() override { fw::Translations::instance().clear(); }

    // Looks the dialog up afresh on each call, so a pointer from an earlier, closed dialog is not
    // reused. The cast is unchecked and keeps a null as null, which is why tests assert on the
    // result before using it.
    kit::DateRangePickerDialog* dialog() { return static_cast<kit::DateRangePickerDialog*>(find<QWidget>("dateRangePicker")); }

    // Taps a day as the keyboard does: moves to it, then Enter.
    void tapDay(QDate day)
    {
        find<QCalendarWidget>("dateRangeCalendar")->setSelectedDate(day);
        // The key goes to the calendar's inner view, which Qt gives this object name, because that
        // view handles Enter and not the outer widget.
        press(Qt::Key_Return, "qt_calendar_calendarview");
    }
};

TEST_F(DateRangeView, DialogAreaIsTheWindowLess48WithinItsBounds)
{
    struct Row {
        QSize window, area;
    };
    // The rows cover the cap, the plain subtraction and the floor. 1280x720 less 48 is 1232x672,
    // capped to 520x620; 400x500 gives 352x452 unchanged; a width of 40 or a height of 30 would go
    // negative and becomes 0.
    for (const Row& row :
         {Row{{1280, 720}, {520, 620}}, Row{{400, 500}, {352, 452}}, Row{{40, 700}, {0, 620}}, Row{{600, 30}, {520, 0}}})
        EXPECT_EQ(kit::centeredDateRangeDialogArea(row.window), row.area) << row.window.width() << "x" << row.window.height();
}

TEST_F(DateRangeView, ARangeIsChosenDayByDayAndReturnedAsBusinessDays)
{
    std::optional<kit::DateRange> picked;
    // An empty result alone could not tell a dialog that is still open from one that ended without
    // a range, so completion is tracked separately.
    bool done = false;
    fw::spawn([&]() -> QCoro::Task<> {
        // The two bounds come first, then the current period with its end ahead of its start.
        auto opened = kit::pickAppDateRange(&navigator(), kRangeOffsetHours, rangeDayStart(2025, 1, 1),
                                            rangeDayStart(2025, 12, 31), rangeDayStart(2025, 3, 10), rangeDayStart(2025, 3, 1));
        picked = co_await std::move(opened);
        done = true;
    });
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(find<QLabel>("dateRangeTitle")->text(), "Select from and to date");
    EXPECT_EQ(find<QLabel>("dateRangeHeader")->text(), "1 Mar 2025 \u2013 10 Mar 2025");
    const QRect area(dialog()->mapTo(&host(), QPoint(0, 0)), dialog()->size());
    // The full cap applies only if the host is at least 568x668, that is 520 + 48 by 620 + 48.
    EXPECT_EQ(area.size(), QSize(520, 620));
    EXPECT_EQ(area.center(), host().rect().center());

    tapDay(QDate(2025, 3, 20)); // a new start: the old range is dropped
    EXPECT_EQ(find<QLabel>("dateRangeHeader")->text(), "20 Mar 2025 \u2013 End date");
    tapDay(QDate(2025, 3, 12)); // before the start: starts over from there
    EXPECT_EQ(dialog()->start(), QDate(2025, 3, 12));
    // With 12 March as the open start, a later day completes the range instead of starting over.
    tapDay(QDate(2025, 3, 18));
    EXPECT_EQ(dialog()->end(), QDate(2025, 3, 18));
    screenshot("ui_kit_date_range_dialog");
    click("dateRangeSave");
    ASSERT_TRUE(done);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->start, rangeDayStart(2025, 3, 12));
    // The end is the start of the last chosen day, 17 March 19:00 UTC, not that day's last moment.
    // A caller that needs the whole day included has to extend it.
    EXPECT_EQ(picked->end, rangeDayStart(2025, 3, 18));
}

// A business clock minutes off the hour, ahead of UTC or behind it: the period's ends open on
// their own days (a midnight start and a 23:59:59.999 end alike), the bounds are that clock's
// days, and the chosen days come back as that clock's midnights.
TEST_F(DateRangeView, AClockMinutesOffTheHourOpensAndReturnsItsOwnDays)
{
    // St John's also changes to summer time on 9 March 2025, so its 1 January and 31 March
    // midnights have different offsets (-3:30 and -2:30). One fixed offset could not satisfy both
    // ends there.
    for (const char* name : {"Asia/Kolkata", "Asia/Kathmandu", "America/St_Johns", "Pacific/Chatham", "Australia/Adelaide"}) {
        SCOPED_TRACE(name);
        const QTimeZone zone(name);
        // Stops the test if the system's time zone data lacks this name, since dates built on an
        // invalid zone would prove nothing.
        ASSERT_TRUE(zone.isValid());
        // Declared inside the loop so that a range from the previous zone cannot satisfy this
        // pass.
        std::optional<kit::DateRange> picked;
        fw::spawn([&]() -> QCoro::Task<> {
            auto opened = kit::pickBusinessDateRange(&navigator(), zone, QDate(2025, 1, 1).startOfDay(zone),
                                                     QDate(2025, 12, 31).startOfDay(zone), QDate(2025, 3, 7).endOfDay(zone),
                                                     QDate(2025, 3, 3).startOfDay(zone));
            picked = co_await std::move(opened);
        });
        settle();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->start(), QDate(2025, 3, 3));
        EXPECT_EQ(dialog()->end(), QDate(2025, 3, 7));
        auto* calendar = find<QCalendarWidget>("dateRangeCalendar");
        EXPECT_EQ(calendar->minimumDate(), QDate(2025, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), QDate(2025, 12, 31));
        // The first bound itself can be chosen. The dialog opened with a complete range, so this
        // tap begins a new one.
        tapDay(QDate(2025, 1, 1));
        tapDay(QDate(2025, 3, 31));
        click("dateRangeSave");
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->start, QDate(2025, 1, 1).startOfDay(zone));
        EXPECT_EQ(picked->end, QDate(2025, 3, 31).startOfDay(zone));
    }
}

TEST_F(DateRangeView, EndsGivenInReverseOrderOpenTheSameRange)
{
    for (const bool reversed : {false, true}) {
        const QDateTime early = rangeDayStart(2025, 2, 3);
        const QDateTime late = rangeDayStart(2025, 2, 9);
        // When not reversed, the later date goes first, matching the end-before-start parameter
        // order; the other pass swaps them.
        fw::spawn(kit::pickAppDateRange(&navigator(), kRangeOffsetHours, rangeDayStart(2025, 1, 1), rangeDayStart(2025, 12, 31),
                                        reversed ? early : late, reversed ? late : early));
        settle();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->start(), QDate(2025, 2, 3)) << reversed;
        EXPECT_EQ(dialog()->end(), QDate(2025, 2, 9)) << reversed;
        // Closes the dialog so that the next pass finds its own one under the same object name.
        click("dateRangeCancel");
    }
}

TEST_F(DateRangeView, TheFilterActionStoresNormalisedEndsAndRedrawsOnlyOnAChoice)
{
    for (const bool confirm : {true, false}) {
        auto from = std::make_shared<fw::Rx<QDateTime>>(rangeDayStart(2025, 1, 1));
        auto to = std::make_shared<fw::Rx<QDateTime>>(rangeDayStart(2025, 1, 31));
        int redraws = 0;
        // Adding 86399 seconds to a day's start gives 23:59:59 of that day. The start's function
        // adds one second, so its effect is visible in the stored value; returning the date
        // unchanged would look the same as never being called.
        auto endOfDay = [](const QDateTime& d) { return d.addSecs(86399); };
        auto startOfDay = [](const QDateTime& d) { return d.addSecs(1); };
        fw::spawn(kit::openListDateRangePicker(
            &navigator(), kRangeOffsetHours, to, rangeDayStart(2024, 1, 1), rangeDayStart(2026, 1, 1), endOfDay, startOfDay,
            [&](std::function<void()> change) {
                change();
                ++redraws;
            },
            from));
        settle();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->start(), QDate(2025, 1, 1));
        tapDay(QDate(2025, 1, 5));
        tapDay(QDate(2025, 1, 7));
        click(confirm ? "dateRangeSave" : "dateRangeCancel");
        if (confirm) {
            EXPECT_EQ(from->value(), rangeDayStart(2025, 1, 5).addSecs(1));
            EXPECT_EQ(to->value(), rangeDayStart(2025, 1, 7).addSecs(86399));
            EXPECT_EQ(redraws, 1);
        } else {
            EXPECT_EQ(from->value(), rangeDayStart(2025, 1, 1));
            EXPECT_EQ(to->value(), rangeDayStart(2025, 1, 31));
            EXPECT_EQ(redraws, 0);
        }
    }
}

TEST_F(DateRangeView, TheTileShowsThePeriodAndRunsItsAction)
{
    int taps = 0;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(new kit::DateRangeListFilterPickTile(rangeDayStart(2025, 1, 1), rangeDayStart(2025, 1, 31),
                                                               kRangeOffsetHours, [&] { ++taps; }));
        column->addStretch(1);
        return page;
    });
    settle();
    auto* tile = static_cast<kit::DateRangeListFilterPickTile*>(find<QWidget>("dateRangeTile"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->caption(), "Select from and to date");
    // The stored end is 30 January 19:00 UTC, so reading 31-01 shows that the offset is applied
    // before formatting.
    EXPECT_EQ(tile->periodText(), "01-01-2025 \u2014 31-01-2025");
    click("dateRangeTile");
    EXPECT_EQ(taps, 1);
}

TEST_F(DateRangeView, AFilterTileOpensBetweenTheBoundsOfItsTapAndShowsWhatWasChosen)
{
    for (const bool confirm : {true, false}) {
        auto from = std::make_shared<fw::Rx<QDateTime>>(rangeDayStart(2025, 1, 1));
        auto to = std::make_shared<fw::Rx<QDateTime>>(rangeDayStart(2025, 1, 31));
        // Counts calls to the bounds function: none while the tile is merely shown, and exactly
        // one for the tap.
        int boundsAsked = 0;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(kit::dateRangeFilterTile(
                {.from = from,
                 .to = to,
                 .offsetHours = kRangeOffsetHours,
                 .bounds =
                     [&] {
                         ++boundsAsked;
                         // The first bound is later than the current start of 1 January, so the
                         // dialog has to open on a period that lies partly outside what may be
                         // chosen.
                         return std::pair{rangeDayStart(2025, 1, 3), rangeDayStart(2025, 2, 20)};
                     },
                 .objectName = QStringLiteral("periodTile"),
                 .task = QStringLiteral("test.period"),
                 .endNormaliser = [](const QDateTime& d) { return d.addSecs(86399); },
                 .navigator = &navigator()},
                page));
            column->addStretch(1);
            return page;
        });
        settle();
        auto* tile = static_cast<kit::DateRangeListFilterPickTile*>(find<QWidget>("periodTile"));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(boundsAsked, 0);
        EXPECT_EQ(tile->periodText(), "01-01-2025 \u2014 31-01-2025");
        click("periodTile");
        settle();
        ASSERT_NE(dialog(), nullptr) << confirm;
        EXPECT_EQ(boundsAsked, 1);
        // A day before the first bound cannot be chosen.
        EXPECT_EQ(find<QCalendarWidget>("dateRangeCalendar")->minimumDate(), QDate(2025, 1, 3));
        tapDay(QDate(2025, 1, 5));
        tapDay(QDate(2025, 1, 7));
        click(confirm ? "dateRangeSave" : "dateRangeCancel");
        settle();
        if (confirm) {
            // Only an end normaliser was given, so the start is stored as the plain start of its
            // day.
            EXPECT_EQ(from->value(), rangeDayStart(2025, 1, 5));
            EXPECT_EQ(to->value(), rangeDayStart(2025, 1, 7).addSecs(86399));
            // This is the same tile object as before the tap, so its text follows the stored
            // values without the page being built again.
            EXPECT_EQ(tile->periodText(), "05-01-2025 \u2014 07-01-2025");
        } else {
            // Opening with a start before the first bound must not write an adjusted date back;
            // after Cancel the old start remains.
            EXPECT_EQ(from->value(), rangeDayStart(2025, 1, 1));
            EXPECT_EQ(tile->periodText(), "01-01-2025 \u2014 31-01-2025");
        }
    }
}

} // namespace
