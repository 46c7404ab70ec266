// The rules every booking screen shares: the window on the business's clock, the times offered,
// how stored dates, times and counts read, and the places left.
#include "app/modules/reservations/shared/booking_rules.h"

#include <gtest/gtest.h>

namespace booking_rules_test {

// Rules with just the three values that decide the booking window. With the defaults and
// 2025-03-10, booking opens on 4 March at 00:01 and closes on 9 March at 22:00, two hours before
// the event day begins.
ReservationRules rulesOn(const char* date, int64_t days = 6, int64_t hours = 2)
{
    ReservationRules r;
    r.reservationDate = QString::fromLatin1(date);
    r.advanceBookingDays = days;
    r.minAdvanceBookingHours = hours;
    return r;
}

// One moment tried against one window. The days and hours belong to the rules; the expected state
// is what the window must answer at that moment.
struct WindowRow {
    const char* name;
    const char* date;
    int64_t days;
    int64_t hours;
    const char* localNow; // on the business's clock (Karachi, UTC+5)
    booking::WindowState expected;
};

class BookingWindow : public testing::TestWithParam<WindowRow> {};

TEST_P(BookingWindow, OpensAtOneMinutePastMidnightAndClosesBeforeTheEventDay)
{
    const WindowRow& row = GetParam();
    const QTimeZone karachi("Asia/Karachi");
    // The zone must be known to the machine's time zone data; without it every later time would be
    // meaningless, so the test stops here.
    ASSERT_TRUE(karachi.isValid());
    const auto window = booking::bookingWindow(rulesOn(row.date, row.days, row.hours), karachi);
    ASSERT_TRUE(window);
    const QDateTime now = QDateTime::fromString(QString::fromLatin1(row.localNow), Qt::ISODate);
    // The parsed text carries no zone, so its date and time are taken as they stand and placed on
    // Karachi's clock. "2025-03-04T00:01:00" thus becomes 3 March 19:01 in UTC, a different day
    // from the one at the business.
    const QDateTime atBusiness(now.date(), now.time(), karachi);
    // The machine's own zone plays no part: the same moment read in UTC gives the same answer.
    EXPECT_EQ(booking::windowState(window, atBusiness.toUTC()), row.expected);
}

// The rows sit on both sides of each edge: 00:00:30 is still before and 00:01:00 is within;
// 22:00:00 is within and 22:00:01 is after. With negative days and hours taken as zero, booking
// opens at 00:01 on the event day itself, so a second before midnight is still before. The row
// names become test names, which is why they hold letters alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, BookingWindow,
    testing::Values(
        WindowRow{"HalfAMinuteBeforeItOpens", "2025-03-10", 6, 2, "2025-03-04T00:00:30", booking::WindowState::before},
        WindowRow{"AsItOpens", "2025-03-10", 6, 2, "2025-03-04T00:01:00", booking::WindowState::within},
        WindowRow{"AtItsLastMoment", "2025-03-10", 6, 2, "2025-03-09T22:00:00", booking::WindowState::within},
        WindowRow{"ASecondAfterItCloses", "2025-03-10", 6, 2, "2025-03-09T22:00:01", booking::WindowState::after},
        WindowRow{"NegativeDaysAndHoursCountAsNone", "2025-03-10", -3, -1, "2025-03-09T23:59:59", booking::WindowState::before},
        WindowRow{"DayFirstDatesReadToo", "10-03-2025", 6, 2, "2025-03-05T12:00:00", booking::WindowState::within}),
    [](const testing::TestParamInfo<WindowRow>& info) { return std::string(info.param.name); });

TEST(BookingWindowEdges, ADateThatDoesNotReadLeavesBookingOpenAndTheMessagesNameTheOpening)
{
    EXPECT_FALSE(booking::bookingWindow(rulesOn("next friday"), QTimeZone("Asia/Karachi")));
    // The text has the right shape but February has no 30th, so it must be refused and not rolled
    // over into March.
    EXPECT_FALSE(booking::bookingWindow(rulesOn("2025-02-30"), QTimeZone("Asia/Karachi")));
    EXPECT_FALSE(booking::bookingWindow(std::nullopt, QTimeZone("Asia/Karachi")));
    // With no window the state is within whatever the moment, so the machine's own clock can be
    // used here without making the result vary.
    EXPECT_EQ(booking::windowState(std::nullopt, QDateTime::currentDateTimeUtc()), booking::WindowState::within);
    const QTimeZone karachi("Asia/Karachi");
    // Opening is six days before 10 March at one minute past midnight, which the messages below
    // write as "04-Mar-2025, 12:01 AM" on the business's clock.
    const auto w = booking::bookingWindow(rulesOn("2025-03-10"), karachi);
    EXPECT_EQ(booking::windowMessage(booking::WindowState::before, w, karachi, false),
              QStringLiteral("Booking is not open yet. It will open on 04-Mar-2025, 12:01 AM."));
    // The last argument changes the opening words of the message for a window not yet open, and
    // nothing after them.
    EXPECT_EQ(booking::windowMessage(booking::WindowState::before, w, karachi, true),
              QStringLiteral("Reservation booking is not open yet. It will open on 04-Mar-2025, 12:01 AM."));
    EXPECT_EQ(booking::windowMessage(booking::WindowState::after, w, karachi, false),
              QStringLiteral("Booking time has ended for this reservation."));
    EXPECT_EQ(booking::windowMessage(booking::WindowState::within, w, karachi, false), QString());
}

// Opening and closing texts with what they must give: how many slots, the first and last start,
// and where the last slot's range ends.
struct SlotRow {
    const char* name;
    const char* opening;
    const char* closing;
    size_t count;
    const char* first;
    const char* last;
    const char* lastRangeEnd;
};

class TimeSlots : public testing::TestWithParam<SlotRow> {};

TEST_P(TimeSlots, EveryHalfHourWithTheClosingTimeLast)
{
    const SlotRow& row = GetParam();
    ReservationRules r;
    r.openingTime = QString::fromLatin1(row.opening);
    r.closingTime = QString::fromLatin1(row.closing);
    const auto slots = booking::timeSlots(r);
    const auto ranges = booking::timeSlotRanges(r);
    // Both lists are checked for size before their ends are read, and an empty result returns
    // early, because front and back may not be called on an empty list.
    ASSERT_EQ(slots.size(), row.count);
    ASSERT_EQ(ranges.size(), row.count);
    if (row.count == 0)
        return;
    EXPECT_EQ(slots.front().toString(QStringLiteral("HH:mm")), QLatin1String(row.first));
    EXPECT_EQ(slots.back().toString(QStringLiteral("HH:mm")), QLatin1String(row.last));
    EXPECT_EQ(ranges.back().second.toString(QStringLiteral("HH:mm")), QLatin1String(row.lastRangeEnd));
    // Each pair of neighbours is compared, so the loop stops one short of the end; the last range
    // has no follower and its end was checked above.
    for (size_t i = 0; i + 1 < ranges.size(); ++i)
        EXPECT_EQ(ranges[i].second, ranges[i + 1].first) << "ranges meet end to start";
}

// From 11:00 to 23:00 there are 24 half hours, and the closing time makes 25. With closing at
// 22:45 the half hours run to 22:30 and 22:45 is added, again 25. For 12:00 to 12:40 the start and
// the midpoint 12:20 are given, the latter ending at 12:40. From 18:00 to 02:00 is eight hours, so
// 16 and one more.
INSTANTIATE_TEST_SUITE_P(Rows, TimeSlots,
                         testing::Values(SlotRow{"ElevenToEleven", "11:00", "23:00", 25, "11:00", "23:00", "23:00"},
                                         SlotRow{"ClosingOffTheHalfHour", "11:00", "22:45", 25, "11:00", "22:45", "22:45"},
                                         SlotRow{"UnderAnHourGivesTheMidpoint", "12:00", "12:40", 2, "12:00", "12:20", "12:40"},
                                         // Closing after midnight runs on into the next day.
                                         SlotRow{"PastMidnight", "18:00", "02:00", 17, "18:00", "02:00", "02:00"},
                                         SlotRow{"HoursThatDoNotRead", "noon", "23:00", 0, "", "", ""}),
                         [](const testing::TestParamInfo<SlotRow>& info) { return std::string(info.param.name); });

TEST(TimeSlotChoice, ABookedTimeMovesToTheNearestSlotTheEarlierOnATieAndOnlyOpenHoursBook)
{
    ReservationRules r;
    r.openingTime = QStringLiteral("11:00");
    r.closingTime = QStringLiteral("23:00");
    // Times outside the hours move to the nearer end: 10:10 to 11:00 and 23:30 to 23:00. Between
    // 12:00 and 12:30 the middle is 12:15, which goes to the earlier slot, while 12:16 goes to the
    // later.
    const std::pair<QTime, QTime> rows[] = {{QTime(10, 10), QTime(11, 0)},
                                            {QTime(23, 30), QTime(23, 0)},
                                            {QTime(12, 10), QTime(12, 0)},
                                            {QTime(12, 15), QTime(12, 0)},
                                            {QTime(12, 16), QTime(12, 30)}};
    for (const auto& [booked, slot] : rows)
        EXPECT_EQ(booking::nearestSlot(r, booked), slot) << booked.toString().toStdString();
    // Opening and closing times both count as bookable; one minute outside either end does not.
    EXPECT_TRUE(booking::isBookableTime(r, QTime(11, 0)));
    EXPECT_TRUE(booking::isBookableTime(r, QTime(23, 0)));
    EXPECT_FALSE(booking::isBookableTime(r, QTime(10, 59)));
    EXPECT_FALSE(booking::isBookableTime(r, QTime(23, 1)));
    // A closing time earlier than the opening belongs to the next day, so 01:30 now falls inside
    // the hours and 03:00 outside.
    r.closingTime = QStringLiteral("02:00");
    EXPECT_TRUE(booking::isBookableTime(r, QTime(1, 30)));
    EXPECT_FALSE(booking::isBookableTime(r, QTime(3, 0)));
}

// A stored date reads "day month year" only in the year-month-day shape (a month outside the
// year's twelve as written); a stored time always reads on the 12-hour clock, a part that does not
// read counting as 0 and the hour wrapping into the day.
TEST(StoredTexts, DatesReadInTheirOneShapeAndTimesAlwaysOnTheTwelveHourClock)
{
    // The day keeps its digits as written, so "2025-3-7" shows "7" and not "07". Blanks around the
    // text are dropped, and an empty date shows a dash.
    const std::pair<const char*, const char*> dates[] = {
        {"2025-03-07", "07 Mar 2025"}, {"2025-3-7", "7 Mar 2025"},   {"2025-12-01", "01 Dec 2025"},
        {"2025-13-07", "07 13 2025"},  {"2025-00-07", "07 00 2025"}, {" 2025-03-05 ", "05 Mar 2025"},
        {"01/12/2025", "01/12/2025"},  {"05-03-2025", "05-03-2025"}, {"", "\u2014"}};
    for (const auto& [stored, shown] : dates)
        EXPECT_EQ(booking::formatDateDisplay(QString::fromLatin1(stored)), QString::fromUtf8(shown)) << stored;
    // "9" has no minutes and reads as 9:00; "ab:cd" reads as 0:00, hence 12:00 AM. Hours wrap both
    // ways: 25 becomes 1, and -1 becomes 23, shown as 11 PM.
    const std::pair<const char*, const char*> times[] = {
        {"14:05", "02:05 PM"}, {"00:30", "12:30 AM"}, {"12:00", "12:00 PM"}, {"18:30", "06:30 PM"}, {"23:00", "11:00 PM"},
        {"9", "09:00 AM"},     {"ab:cd", "12:00 AM"}, {"25:30", "01:30 AM"}, {"-1:15", "11:15 PM"}, {"", "\u2014"}};
    for (const auto& [stored, shown] : times)
        EXPECT_EQ(booking::formatTimeDisplay(QString::fromLatin1(stored)), QString::fromUtf8(shown)) << stored;
}

TEST(Figures, SeatsCountsAndPlacesLeftStayInRange)
{
    // A whole number is held between 0 and the maximum: 35 of 20 gives 20 and -3 gives 0. "5.0" is
    // not a whole number, and a reply without the value has no answer, which differs from zero
    // places.
    const std::tuple<const char*, bool, int64_t, std::optional<int64_t>> seats[] = {{"5", true, 20, 5},
                                                                                    {"35", true, 20, 20},
                                                                                    {"-3", true, 20, 0},
                                                                                    {"5.0", true, 20, std::nullopt},
                                                                                    {"", false, 20, std::nullopt}};
    for (const auto& [text, present, max, expected] : seats)
        EXPECT_EQ(booking::seatsFromReply(QString::fromLatin1(text), present, max), expected) << text;
    // Blanks are trimmed and text that is no number counts as 0, but a negative number is kept, so
    // a caller has to handle it.
    const std::tuple<const char*, int64_t> counts[] = {{" 3 ", 3}, {"-1", -1}, {"two", 0}, {"", 0}};
    for (const auto& [typed, n] : counts)
        EXPECT_EQ(booking::countOf(QString::fromLatin1(typed)), n) << typed;
    // The result stays between 0 and the capacity: 20 less 25 gives 0, and a booked count of -3
    // counts as none, leaving all 12.
    const std::tuple<int64_t, int64_t, int64_t> places[] = {{20, 5, 15}, {20, 25, 0}, {20, 0, 20},
                                                            {0, 0, 0},   {-4, 0, 0},  {12, -3, 12}};
    for (const auto& [capacity, booked, left] : places)
        EXPECT_EQ(booking::remainingPlaces(capacity, booked), left) << capacity << " " << booked;
    // A bracket at the end of the name is dropped with its blank, while one at the start stays. An
    // empty name falls back to a general word.
    EXPECT_EQ(booking::productDisplayName(QStringLiteral("Family BBQ Night (Terrace)")), QStringLiteral("Family BBQ Night"));
    EXPECT_EQ(booking::productDisplayName(QStringLiteral("(VIP) Night")), QStringLiteral("(VIP) Night"));
    EXPECT_EQ(booking::productDisplayName(QString()), QStringLiteral("Reservation"));
    // Rules that set no adult price leave the given price in use; once they set 2500 it wins over
    // 1500. Without rules a negative price becomes 0.
    ReservationRules r;
    EXPECT_EQ(booking::effectiveAdultPrice(r, 1500), 1500);
    r.adultPrice = 2500;
    EXPECT_EQ(booking::effectiveAdultPrice(r, 1500), 2500);
    EXPECT_EQ(booking::effectiveAdultPrice(std::nullopt, -1), 0);
}

// A booking's status word, whatever its case; one with no status is still waiting, and a word the
// program does not know is neither an answer nor waiting.
TEST(BookingStatus, IsReadWithoutRegardToCaseAndNoneIsPending)
{
    using booking::Status;
    // Case is ignored but blanks are not: " accepted" with a leading space is other, unlike the
    // dates and counts above, which are trimmed.
    const std::pair<const char*, Status> words[] = {
        {"", Status::pending},          {"pending", Status::pending},   {"PENDING", Status::pending},
        {"Accepted", Status::accepted}, {"rejected", Status::rejected}, {"REJECTED", Status::rejected},
        {"cancelled", Status::other},   {" accepted", Status::other},
    };
    for (const auto& [word, status] : words)
        EXPECT_EQ(booking::statusOf(QString::fromLatin1(word)), status) << word;
    EXPECT_EQ(booking::statusLabel(QStringLiteral("ACCEPTED")), QStringLiteral("Accepted"));
}

} // namespace booking_rules_test
