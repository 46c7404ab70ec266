/*
 * Turns the stored text of a product's rules into dates, minutes and prices that can be compared.
 * Clock texts become minutes of the day through minutesOf and hours; slotMinutes lays the starts
 * over them, and the slot functions turn the results back into QTime at the very end, so hours
 * past midnight stay in order while they are compared. A booking window is built by bookingWindow,
 * placed against a moment by windowState and worded by windowMessage, which should be given the
 * same window. Nothing is kept between calls; text that does not read gives an empty optional, a
 * fallback or the text itself.
 */
#include "app/base/date_pattern.h"
#include "app/modules/reservations/shared/booking_rules.h"
#include "app/core/utils/business_date_time.h"
#include "framework/code_value.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>
#include <cstdlib>

namespace booking {
namespace {

const QString kDash = QStringLiteral("\u2014");

// A calendar date written as the three numbers `pattern` captures: the month second, the year
// and the day at the captures named.
std::optional<QDate> readDate(const QString& text, const QRegularExpression& pattern, int yearAt, int dayAt)
{
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks the shape alone; QDate decides whether the day exists, so "2025-02-30"
    // matches and still gives none.
    const QDate d(m.captured(yearAt).toInt(), m.captured(2).toInt(), m.captured(dayAt).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QDate> readYmd(const QString& text)
{
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    return readDate(text, ymd, 1, 3);
}

std::optional<QDate> readDmy(const QString& text)
{
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{4})$"));
    return readDate(text, dmy, 3, 1);
}

// Opening and closing minutes, the closing moved past midnight when it is not after the opening.
std::optional<std::pair<int, int>> hours(const std::optional<ReservationRules>& rules)
{
    // With hours from 18:00 to 02:00 the pair is 1080 and 1560, since 120 is not after 1080. Equal
    // times give a full day: 10:00 to 10:00 becomes 600 and 2040. The second number is therefore
    // always the larger one, which the loops and comparisons below count on.
    if (!rules)
        return std::nullopt;
    const auto o = minutesOf(rules->openingTime);
    auto c = minutesOf(rules->closingTime);
    if (!o || !c)
        return std::nullopt;
    if (*c <= *o)
        *c += 1440;
    return std::make_pair(*o, *c);
}

std::vector<int> slotMinutes(const std::optional<ReservationRules>& rules)
{
    std::vector<int> out;
    const auto h = hours(rules);
    if (!h)
        return out;
    const auto [o, c] = *h;
    // Under an hour the closing is not offered as a start: 18:00 to 18:40 gives 18:00 and 18:20.
    if (c - o < 60) {
        out = {o, o + (c - o) / 2};
        return out;
    }
    for (int m = o; m <= c; m += 30)
        out.push_back(m);
    // The closing is added when the half-hour steps miss it: 18:00 to 20:15 steps up to 20:00 and
    // then gets 20:15. From 18:00 to 20:00 the loop has already reached it, and the test keeps it
    // from appearing twice.
    if (out.back() < c)
        out.push_back(c);
    return out;
}

QTime timeOfMinutes(int minutes)
{
    // Brings minutes past midnight back into the day, so 1560 becomes 02:00. The second modulo
    // keeps a negative number in range too, as % keeps its sign in C++.
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QTime(m / 60, m % 60);
}

} // namespace

std::optional<QDate> parseReservationDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The four-digit year stands at opposite ends in the two patterns, so one text cannot match
    // both and the order of the attempts does not change the result.
    if (auto d = readYmd(t))
        return d;
    return readDmy(t);
}

std::optional<Window> bookingWindow(const std::optional<ReservationRules>& rules, const QTimeZone& zone)
{
    if (!rules)
        return std::nullopt;
    const auto date = parseReservationDate(rules->reservationDate);
    if (!date)
        return std::nullopt;
    const QTimeZone tz = zone.isValid() ? zone : BusinessDateTime::zone();
    // Negative settings count as 0, so they cannot move the opening after the event's day or the
    // closing past its midnight.
    const int64_t days = std::max<int64_t>(0, rules->advanceBookingDays);
    const int64_t hoursBefore = std::max<int64_t>(0, rules->minAdvanceBookingHours);
    Window w;
    w.opens = QDateTime(date->addDays(-days), QTime(0, 1), tz);
    // For an event on 10 March with 7 days and 24 hours, the window opens on 3 March at 00:01 and
    // closes on 9 March at 00:00. The hours are taken off as elapsed time, unlike the calendar
    // days above.
    w.closes = QDateTime(*date, QTime(0, 0), tz).addSecs(-hoursBefore * 3600);
    return w;
}

WindowState windowState(const std::optional<Window>& window, const QDateTime& now)
{
    if (!window)
        return WindowState::within;
    // Both ends belong to the window: the exact opening and closing moments still count as within.
    // QDateTime compares moments, so `now` may be in another zone.
    if (now < window->opens)
        return WindowState::before;
    if (now > window->closes)
        return WindowState::after;
    return WindowState::within;
}

QString windowMessage(WindowState state, const std::optional<Window>& window, const QTimeZone& zone, bool pointOfSale)
{
    switch (state) {
    case WindowState::within: return {};
    case WindowState::after:
        return pointOfSale ? QStringLiteral("Reservation booking time has ended.")
                           : QStringLiteral("Booking time has ended for this reservation.");
    case WindowState::before: break;
    }
    const QString lead =
        pointOfSale ? QStringLiteral("Reservation booking is not open yet.") : QStringLiteral("Booking is not open yet.");
    // Without a window there is no opening moment to name, so the notice stops after its first
    // sentence.
    if (!window)
        return lead;
    const QDateTime local = window->opens.toTimeZone(zone.isValid() ? zone : BusinessDateTime::zone());
    const QString when = date_pattern::qt(local, QStringLiteral("dd-MMM-yyyy, hh:mm AP"));
    return lead + QStringLiteral(" It will open on ") + when + QLatin1Char('.');
}

std::optional<int64_t> seatsFromReply(const QString& text, bool present, int64_t maxPartySize)
{
    if (!present)
        return std::nullopt;
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return clampSeats(n, maxPartySize);
}

int64_t clampSeats(int64_t seats, int64_t maxPartySize)
{
    // The inner max makes a negative party size count as 0. With a maximum of 20, 25 seats become
    // 20 and -3 become 0.
    return std::max<int64_t>(0, std::min(seats, std::max<int64_t>(0, maxPartySize)));
}

std::optional<int> minutesOf(const QString& clock)
{
    const QStringList parts = clock.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return std::nullopt;
    bool okH = false, okM = false;
    const int h = parts[0].trimmed().toInt(&okH);
    const int m = parts[1].trimmed().toInt(&okM);
    // One bad part makes the whole clock unreadable here, so "9:75" gives none and hours() then
    // reports no hours at all; timeOfDayOr below is the lenient reading.
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

std::optional<QTime> timeOfDayOr(const QString& clock, int unreadableHour)
{
    const QStringList parts = clock.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return std::nullopt;
    bool okH = false, okM = false;
    int h = parts[0].trimmed().toInt(&okH);
    int m = parts[1].trimmed().toInt(&okM);
    // Each part falls back by itself: with 19 as `unreadableHour`, "x:30" gives 19:30 and "9:75"
    // gives 09:00. The fallback hour is not checked, so the caller must pass one from 0 to 23.
    if (!okH || h < 0 || h > 23)
        h = unreadableHour;
    if (!okM || m < 0 || m > 59)
        m = 0;
    return QTime(h, m);
}

std::vector<QTime> timeSlots(const std::optional<ReservationRules>& rules)
{
    std::vector<QTime> out;
    for (int m : slotMinutes(rules))
        out.push_back(timeOfMinutes(m));
    return out;
}

std::vector<std::pair<QTime, QTime>> timeSlotRanges(const std::optional<ReservationRules>& rules)
{
    std::vector<std::pair<QTime, QTime>> out;
    const std::vector<int> s = slotMinutes(rules);
    const auto h = hours(rules);
    if (s.empty() || !h)
        return out;
    // The two short slots meet at the midpoint: 18:00 to 18:40 gives 18:00 to 18:20 and 18:20 to
    // 18:40. This limit of 60 must stay the same as in slotMinutes, which is what guarantees two
    // entries in `s` here.
    if (h->second - h->first < 60) {
        out = {{timeOfMinutes(s[0]), timeOfMinutes(s[1])}, {timeOfMinutes(s[1]), timeOfMinutes(h->second)}};
        return out;
    }
    for (size_t i = 0; i < s.size(); ++i)
        out.emplace_back(timeOfMinutes(s[i]), timeOfMinutes(i + 1 < s.size() ? s[i + 1] : h->second));
    return out;
}

bool isBookableTime(const std::optional<ReservationRules>& rules, const QTime& time)
{
    const auto h = hours(rules);
    if (!h)
        return true;
    // A time before the opening is tried as one after midnight. With 18:00 to 01:00 (1080 to
    // 1500), 00:30 becomes 1470 and passes, while 17:00 becomes 2460 and fails. The range of hours
    // is tested, not the half-hour steps, so 18:10 passes as well.
    int t = time.hour() * 60 + time.minute();
    if (t < h->first)
        t += 1440;
    return t >= h->first && t <= h->second;
}

QTime nearestSlot(const std::optional<ReservationRules>& rules, const QTime& time)
{
    const std::vector<int> s = slotMinutes(rules);
    if (s.empty())
        return time;
    int t = time.hour() * 60 + time.minute();
    // Moves the time past midnight only where the slots reach that far. With slots from 18:00 to
    // 01:00, 00:40 becomes 1480, which is 10 minutes from 00:30 and 20 from 01:00, so 00:30 is
    // chosen.
    if (t < s.front() && t + 1440 <= s.back())
        t += 1440;
    int best = s.front();
    for (int m : s)
        if (std::abs(m - t) < std::abs(best - t))
            best = m;
    return timeOfMinutes(best);
}

QString formatTimeOfDay(const QTime& time)
{
    const int h = time.hour();
    // Hours 0 and 12 both read as 12, and AM or PM tells them apart: 00:05 is "12:05 AM", 12:05 is
    // "12:05 PM".
    const int twelve = h == 0 ? 12 : (h > 12 ? h - 12 : h);
    return QStringLiteral("%1:%2 %3")
        .arg(twelve, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString formatDateDisplay(const QString& stored)
{
    if (stored.isEmpty())
        return kDash;
    const QString t = stored.trimmed();
    static const QRegularExpression ymd(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$"));
    // Only the shape is tested and no QDate is built, so a day the month does not have is shown as
    // stored.
    if (!ymd.match(t).hasMatch())
        return t;
    // Day and year as written; a month number outside the year's twelve as written too.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QStringList parts = t.split(QLatin1Char('-'));
    const int month = parts[1].toInt();
    const QString name = month >= 1 && month <= 12 ? QString::fromLatin1(months[month - 1]) : parts[1];
    return parts[2] + QLatin1Char(' ') + name + QLatin1Char(' ') + parts[0];
}

QString formatTimeDisplay(const QString& stored)
{
    if (stored.isEmpty())
        return kDash;
    // Each part that does not read as a whole number counts as 0; the hour wraps into the day.
    const QStringList parts = stored.split(QLatin1Char(':'));
    const int hour = ((parts[0].trimmed().toInt() % 24) + 24) % 24;
    const int minute = parts.size() > 1 ? parts[1].trimmed().toInt() : 0;
    const int twelve = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    return QStringLiteral("%1:%2 %3")
        .arg(twelve, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

Status statusOf(const QString& status)
{
    // A booking without a status is still waiting for an answer.
    return fw::codeValue<Status>(
        status.toLower(),
        {{"", Status::pending}, {"pending", Status::pending}, {"accepted", Status::accepted}, {"rejected", Status::rejected}},
        Status::other);
}

QString statusLabel(const QString& status)
{
    switch (statusOf(status)) {
    case Status::accepted: return QStringLiteral("Accepted");
    case Status::rejected: return QStringLiteral("Rejected");
    default: return QStringLiteral("Pending");
    }
}

QString productDisplayName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Reservation");
    const int bracket = name.indexOf(QLatin1Char('('));
    // A bracket at position 0 would leave an empty name, hence the test for more than 0 rather
    // than for found.
    if (bracket > 0)
        return name.left(bracket).trimmed();
    return name;
}

int64_t effectiveAdultPrice(const std::optional<ReservationRules>& rules, int64_t sellingPrice)
{
    if (rules && rules->adultPrice >= 1)
        return rules->adultPrice;
    return sellingPrice >= 1 ? sellingPrice : 0;
}

bool pricesChildren(const std::optional<ReservationRules>& rules)
{
    // One priced age group is enough for children to count as priced.
    return rules && (rules->childPrice10To18 > 0 || rules->childPriceBelow10 > 0);
}

int64_t countOf(const QString& typed)
{
    bool ok = false;
    const qlonglong n = typed.trimmed().toLongLong(&ok);
    // A minus sign is read as part of the number, so "-2" gives -2; no range is held here.
    return ok ? n : 0;
}

int64_t remainingPlaces(int64_t capacity, int64_t booked)
{
    if (capacity <= 0)
        return 0;
    // The upper limit matters when `booked` is negative: 20 places with -2 booked stay 20.
    // Overbooking, such as 23 of 20, gives 0.
    return std::max<int64_t>(0, std::min(capacity - booked, capacity));
}

} // namespace booking
