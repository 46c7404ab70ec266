/*
 * Reads, normalises, labels and checks weekly time-deal schedules, and decides whether a deal is
 * running at a given moment. A schedule is a date range plus one window per weekday, and
 * normalizeDays brings the windows into Monday-to-Sunday order. A window whose end is earlier than
 * its start runs past midnight, so activity is tested first against today's window and then
 * against the tail of yesterday's. Validation is a separate step: reading repairs or defaults bad
 * values and reports nothing.
 */
#include "app/models/time_deal_schedule.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <QtCore/QRegularExpression>

using namespace jsonio;

namespace {

// The order matters: dayKeyForDateTime indexes this list with Qt's day of week, where Monday is 1,
// and normalizeDays outputs the days in this order.
const QStringList& dayKeys()
{
    static const QStringList keys{QStringLiteral("monday"),   QStringLiteral("tuesday"), QStringLiteral("wednesday"),
                                  QStringLiteral("thursday"), QStringLiteral("friday"),  QStringLiteral("saturday"),
                                  QStringLiteral("sunday")};
    return keys;
}

// Gives "HH:MM" whatever the input. "9:5" becomes "09:05", "10:30:45" loses its seconds, and
// "24:00" or other unreadable text becomes "00:00".
QString normalizeTime(const QString& input)
{
    const QString t = input.trimmed();
    const QString zero = QStringLiteral("00:00");
    if (t.isEmpty())
        return zero;
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return zero;
    const auto h = parseWholeNumber(parts[0]);
    const auto m = parseWholeNumber(parts[1]);
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59)
        return zero;
    return QStringLiteral("%1:%2").arg(*h, 2, 10, QLatin1Char('0')).arg(*m, 2, 10, QLatin1Char('0'));
}

// Noon of the calendar day before `moment`'s day on `zone`'s clock. Days are counted on the
// calendar, not as 24-hour steps: a day of a zone with daylight saving may be 23 or 25 hours.
QDateTime timeDealPreviousLocalDay(const QDateTime& moment, const QTimeZone& zone)
{
    // Noon is used because midnight does not exist on some days in zones that change their clocks
    // at midnight. Callers use only the day of the result, not its time.
    return QDateTime(moment.toTimeZone(zone).date().addDays(-1), QTime(12, 0), zone);
}

int minutesOf(const QDateTime& local)
{
    return local.time().hour() * 60 + local.time().minute();
}

// Besides being shown, this text is the key by which hoursGroupedByDayLabels groups days.
QString rangeLabel(const TimeDealDayWindow& w)
{
    return TimeDealDayWindow::formatTimeForDisplay(w.fromTime) + QStringLiteral(" \u2013 ")
        + TimeDealDayWindow::formatTimeForDisplay(w.toTime);
}

QString shownDate(const QString& date)
{
    const QString t = date.trimmed();
    const QStringList parts = t.split(QLatin1Char('-'));
    // Turns "2025-03-09" into "09-03-2025"; text of another shape is returned trimmed but
    // otherwise unchanged.
    if (parts.size() == 3 && parts[0].size() == 4)
        return parts[2] + QLatin1Char('-') + parts[1] + QLatin1Char('-') + parts[0];
    return t;
}

} // namespace

// ---- TimeDealDayWindow -----------------------------------------------------------------------

TimeDealDayWindow TimeDealDayWindow::clone() const
{
    // Copying by way of the map applies the reading rules again, so the copy has a known day key
    // and normalised times even if this window did not.
    return fromMap(toMap());
}

TimeDealSchedule TimeDealSchedule::clone() const
{
    // As with a single window, the copy is normalised: it has exactly seven days in weekday order.
    return fromMap(toMap());
}

TimeDealDayWindow TimeDealDayWindow::defaultFor(const QString& day)
{
    TimeDealDayWindow w;
    w.day = day;
    return w;
}

TimeDealDayWindow TimeDealDayWindow::fromMap(const Object& map)
{
    TimeDealDayWindow w;
    const Value* day = find(map, "day");
    if (!isSet(day))
        day = find(map, "dayOfWeek");
    w.day = isSet(day) ? textForm(*day).toLower() : QStringLiteral("monday");
    // After this, `day` is one of the seven keys, which normalizeDays relies on when it matches
    // windows to days.
    if (!dayKeys().contains(w.day))
        w.day = QStringLiteral("monday");
    w.enabled = readExactlyTrue(find(map, "enabled"));
    // The defaults apply to a missing time only. A time that is there but unreadable becomes
    // "00:00"; if both ends do, they are equal and the window is never active.
    w.fromTime = normalizeTime(readAnyAsText(find(map, "fromTime"), QStringLiteral("10:00")));
    w.toTime = normalizeTime(readAnyAsText(find(map, "toTime"), QStringLiteral("18:00")));
    return w;
}

Object TimeDealDayWindow::toMap() const
{
    Object m;
    m["day"] = str(day);
    m["enabled"] = enabled;
    m["fromTime"] = str(fromTime);
    m["toTime"] = str(toTime);
    return m;
}

QString TimeDealDayWindow::formatTimeForDisplay(const QString& time)
{
    const QString t = time.trimmed();
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return t;
    const auto h = parseWholeNumber(parts[0]);
    const auto m = parseWholeNumber(parts[1]);
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59)
        return t;
    // Hours 0 and 12 both show as 12: "00:15" is "12:15 AM", "12:15" is "12:15 PM" and "13:05" is
    // "01:05 PM".
    const int64_t h12 = *h % 12 == 0 ? 12 : *h % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(*m, 2, 10, QLatin1Char('0'))
        .arg(*h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// ---- TimeDealSchedule ------------------------------------------------------------------------

TimeDealSchedule TimeDealSchedule::empty()
{
    TimeDealSchedule s;
    // With no windows given, each of the seven days gets its default.
    s.days = normalizeDays({});
    return s;
}

std::vector<TimeDealDayWindow> TimeDealSchedule::normalizeDays(const std::vector<TimeDealDayWindow>& windows)
{
    std::vector<TimeDealDayWindow> out;
    for (const QString& key : dayKeys()) {
        TimeDealDayWindow chosen = TimeDealDayWindow::defaultFor(key);
        // There is no break, so the last window given for a day wins. Windows with a day outside
        // the seven keys match nothing and are dropped.
        for (const auto& w : windows)
            if (w.day == key)
                chosen = w;
        out.push_back(chosen);
    }
    return out;
}

QString TimeDealSchedule::dayLabel(const QString& day)
{
    const qsizetype i = dayKeys().indexOf(day);
    // This return also covers an empty `day`, for which label[0] below would be out of range.
    if (i < 0)
        return day;
    QString label = day;
    label[0] = label[0].toUpper();
    return label;
}

TimeDealSchedule TimeDealSchedule::fromMap(const Object& map)
{
    TimeDealSchedule s;
    s.startDate = readTrimmedText(find(map, "startDate"));
    s.endDate = readTrimmedText(find(map, "endDate"));
    std::vector<TimeDealDayWindow> read;
    if (const Value* days = find(map, "days"); days && days->is_array()) {
        // An item that is no map stands as a default Monday window instead of being skipped.
        for (const Value& item : days->get_array())
            read.push_back(item.is_object() ? TimeDealDayWindow::fromMap(item.get_object())
                                            : TimeDealDayWindow::defaultFor(QStringLiteral("monday")));
    }
    s.days = normalizeDays(read);
    return s;
}

Object TimeDealSchedule::toMap() const
{
    Object m;
    m["startDate"] = str(startDate);
    m["endDate"] = str(endDate);
    Array list;
    for (const auto& w : days)
        list.emplace_back(w.toMap());
    m["days"] = std::move(list);
    return m;
}

TimeDealDayWindow TimeDealSchedule::dayWindow(const QString& day) const
{
    for (const auto& w : days)
        if (w.day == day)
            return w;
    // Reached when `days` was filled without normalizeDays and lacks this day.
    return TimeDealDayWindow::defaultFor(day);
}

std::vector<TimeDealDayWindow> TimeDealSchedule::enabledDayWindows() const
{
    std::vector<TimeDealDayWindow> out;
    for (const auto& w : days)
        if (w.enabled)
            out.push_back(w);
    return out;
}

QStringList TimeDealSchedule::enabledDayFullLabels() const
{
    QStringList out;
    for (const auto& w : enabledDayWindows())
        out.append(dayLabel(w.day));
    return out;
}

QString TimeDealSchedule::displaySharedHoursLabel() const
{
    const auto enabled = enabledDayWindows();
    if (enabled.empty())
        return {};
    // One differing window makes the label empty, since no single range would then be true of
    // every enabled day; hoursGroupedByDayLabels covers that case.
    for (const auto& w : enabled)
        if (w.fromTime != enabled.front().fromTime || w.toTime != enabled.front().toTime)
            return {};
    return rangeLabel(enabled.front());
}

// Groups come in order of first appearance, which a map sorted by label would lose. Monday and
// Wednesday at 10:00 to 18:00 with Friday at 12:00 to 20:00 give two entries, the first holding
// Monday and Wednesday.
std::vector<std::pair<QString, QStringList>> TimeDealSchedule::hoursGroupedByDayLabels() const
{
    std::vector<std::pair<QString, QStringList>> out;
    for (const auto& w : enabledDayWindows()) {
        const QString label = rangeLabel(w);
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == label; });
        if (it == out.end())
            out.push_back({label, {dayLabel(w.day)}});
        else
            it->second.append(dayLabel(w.day));
    }
    return out;
}

QString TimeDealSchedule::displayDateRangeLabel() const
{
    const QString start = shownDate(startDate);
    const QString end = shownDate(endDate);
    if (start.isEmpty() || end.isEmpty())
        return {};
    if (start == end)
        return start;
    return start + QStringLiteral(" \u2014 ") + end;
}

std::optional<QString> TimeDealSchedule::activeWindowEndTimeLabel(const QTimeZone& zone) const
{
    const QDateTime now = fw::Clock::instance().now().toTimeZone(zone);
    // This check covers the date range for both days, so the code below only has to find which
    // window is the running one.
    if (!TimeDealScheduleValidator::isScheduleActive(*this, now, zone))
        return std::nullopt;
    const int minutes = minutesOf(now);
    const TimeDealDayWindow today = dayWindow(TimeDealScheduleValidator::dayKeyForDateTime(now, zone));
    const auto ts = TimeDealScheduleValidator::parseMinutes(today.fromTime);
    const auto te = TimeDealScheduleValidator::parseMinutes(today.toTime);
    if (today.enabled && ts && te && *ts != *te) {
        // For 22:00 to 02:00 the evening part starts at minute 1320, so 23:30 (1410) is inside. At
        // 01:00 (60) it is not, and that time can only belong to yesterday's window.
        const bool inside = *ts < *te ? (*ts <= minutes && minutes <= *te) : minutes >= *ts;
        if (inside)
            return today.toTime;
    }
    const TimeDealDayWindow yesterday =
        dayWindow(TimeDealScheduleValidator::dayKeyForDateTime(timeDealPreviousLocalDay(now, zone), zone));
    const auto ys = TimeDealScheduleValidator::parseMinutes(yesterday.fromTime);
    const auto ye = TimeDealScheduleValidator::parseMinutes(yesterday.toTime);
    // Only an overnight window reaches into today, hence the test that the end is before the
    // start. When today's and yesterday's windows both run, today's end has already been returned.
    if (yesterday.enabled && ys && ye && *ye < *ys && minutes <= *ye)
        return yesterday.toTime;
    return std::nullopt;
}

// ---- TimeDealScheduleValidator ---------------------------------------------------------------

std::optional<int> TimeDealScheduleValidator::parseMinutes(const QString& time)
{
    // Stricter than normalizeTime: minutes need two digits, so "9:05" gives 545 while "9:5" gives
    // none. The highest result is 1439, for "23:59".
    static const QRegularExpression pattern(QStringLiteral("^([01]?\\d|2[0-3]):([0-5]\\d)$"));
    const auto m = pattern.match(time.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

bool TimeDealScheduleValidator::isValidDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // Checks the shape only; "2025-13-45" passes, and parseDate rolls it over.
    return pattern.match(text.trimmed()).hasMatch();
}

std::optional<QDate> TimeDealScheduleValidator::parseDate(const QString& text)
{
    if (!isValidDate(text))
        return std::nullopt;
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    // Out-of-range months and days roll over (2025-02-30 is 2 March 2025).
    const int year = parts[0].toInt(), month = parts[1].toInt(), day = parts[2].toInt();
    // Starting from 1 January keeps the day at 1 while months are added, so no month end cuts it
    // short. For 2025-02-30 the steps are 1 January, 1 February, then 29 days on to 2 March. Year
    // 0000 does not exist in QDate and leaves the result invalid.
    QDate base(year, 1, 1);
    return base.addMonths(month - 1).addDays(day - 1);
}

QString TimeDealScheduleValidator::dayKeyForDateTime(const QDateTime& moment, const QTimeZone& zone)
{
    // `moment` must be valid: an invalid date has day of week 0, which would index -1.
    return dayKeys().at(moment.toTimeZone(zone).date().dayOfWeek() - 1);
}

bool TimeDealScheduleValidator::isDateInRange(const QString& start, const QString& end, const QDateTime& moment,
                                              const QTimeZone& zone)
{
    const auto s = parseDate(start);
    const auto e = parseDate(end);
    if (!s || !e)
        return false;
    const QDate d = moment.toTimeZone(zone).date();
    // Both the first and the last day belong to the range.
    return !(d < *s) && !(d > *e);
}

// `day` chooses the window and `moment` supplies the clock time, or `day` does both when no moment
// is given. With `spillIntoNextDay` the question becomes whether the part of that window after
// midnight covers the time.
bool TimeDealScheduleValidator::isActiveOnDay(const TimeDealSchedule& schedule, const QDateTime& day, const QTimeZone& zone,
                                              std::optional<QDateTime> moment, bool spillIntoNextDay)
{
    const TimeDealDayWindow w = schedule.dayWindow(dayKeyForDateTime(day, zone));
    const auto start = parseMinutes(w.fromTime);
    const auto end = parseMinutes(w.toTime);
    if (!w.enabled || !start || !end || *start == *end)
        return false;
    const int now = minutesOf((moment ? *moment : day).toTimeZone(zone));
    if (*start < *end) {
        if (spillIntoNextDay)
            return false;
        // The end minute is included and seconds are ignored, so a window to 18:00 is still active
        // at 18:00:59.
        return *start <= now && now <= *end;
    }
    // A window from 22:00 to 02:00 is split at midnight: its own day covers from minute 1320 on,
    // and the following day covers up to minute 120.
    return spillIntoNextDay ? now <= *end : now >= *start;
}

bool TimeDealScheduleValidator::isScheduleActive(const TimeDealSchedule& schedule, const QDateTime& moment, const QTimeZone& zone)
{
    const QDateTime at = moment.toTimeZone(zone);
    if (!isDateInRange(schedule.startDate, schedule.endDate, at, zone))
        return false;
    if (isActiveOnDay(schedule, at, zone))
        return true;
    const QDateTime before = timeDealPreviousLocalDay(at, zone);
    // Yesterday must lie in the range as well, otherwise the first day of a deal would open with
    // the tail of a window from before the start date.
    if (!isDateInRange(schedule.startDate, schedule.endDate, before, zone))
        return false;
    return isActiveOnDay(schedule, before, zone, at, true);
}

// Returns the message for the first problem found, or none when the schedule is acceptable.
std::optional<QString> TimeDealScheduleValidator::validate(const TimeDealSchedule& schedule)
{
    if (!isValidDate(schedule.startDate.trimmed()))
        return QStringLiteral("Please select a valid start date (YYYY-MM-DD).");
    if (!isValidDate(schedule.endDate.trimmed()))
        return QStringLiteral("Please select a valid end date (YYYY-MM-DD).");
    const auto s = parseDate(schedule.startDate);
    const auto e = parseDate(schedule.endDate);
    // The shape was checked above, so this catches dates that have the right shape but no valid
    // value, such as one in year 0000.
    if (!s || !e || !s->isValid() || !e->isValid())
        return QStringLiteral("Invalid deal date range.");
    if (*e < *s)
        return QStringLiteral("End date must be on or after start date.");
    const auto enabled = schedule.enabledDayWindows();
    if (enabled.empty())
        return QStringLiteral("Enable at least one day for the time deal.");
    // Only enabled days are checked; a disabled day may hold equal or unreadable times.
    for (const auto& w : enabled) {
        const auto from = parseMinutes(w.fromTime.trimmed());
        const auto to = parseMinutes(w.toTime.trimmed());
        if (!from || !to)
            return QStringLiteral("Set valid from/to times for ") + TimeDealSchedule::dayLabel(w.day) + QLatin1Char('.');
        // isActiveOnDay treats equal times as never active, so such a day would be enabled without
        // effect.
        if (*from == *to)
            return QStringLiteral("From and to time cannot be the same for ") + TimeDealSchedule::dayLabel(w.day)
                + QLatin1Char('.');
    }
    return std::nullopt;
}
