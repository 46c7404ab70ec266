/*
 * Edits the day windows and date range of a schedule that the caller owns; the pointer must be
 * non-null and outlive the controller. Each accepted change builds a new schedule, assigns it over
 * the caller's and ends in publish(), which refreshes the enabled days and raises the revision.
 */
#include "app/modules/product_editor/shared/controllers/time_deal_schedule_controller.h"
#include "app/base/date_pattern.h"
#include "app/core/utils/business_date_time.h"

#include "framework/clock.h"

TimeDealScheduleController::TimeDealScheduleController(TimeDealSchedule* schedule) : m_schedule(schedule)
{
    load();
}

void TimeDealScheduleController::load()
{
    publish();
}

void TimeDealScheduleController::publish()
{
    QStringList keys;
    // A day with two enabled windows is listed once.
    for (const TimeDealDayWindow& w : m_schedule->days)
        if (w.enabled && !keys.contains(w.day))
            keys << w.day;
    enabledDays.set(keys);
    // Rises even when the enabled days stay the same, so a changed time is noticed too.
    revision.set(revision.value() + 1);
}

// Applies the change to copies of all windows of that day. A day without one starts from its
// default if kDays knows it; an unknown day adds nothing.
void TimeDealScheduleController::changeDay(const QString& day, const std::function<void(TimeDealDayWindow&)>& change)
{
    std::vector<TimeDealDayWindow> windows;
    for (const TimeDealDayWindow& w : m_schedule->days)
        windows.push_back(w.clone()); // read back through the record's own rules
    bool found = false;
    for (TimeDealDayWindow& w : windows) {
        if (w.day == day) {
            change(w);
            found = true;
        }
    }
    if (!found && kDays.contains(day)) {
        TimeDealDayWindow w = TimeDealDayWindow::defaultFor(day);
        change(w);
        windows.push_back(w);
    }
    TimeDealSchedule next;
    next.startDate = m_schedule->startDate;
    next.endDate = m_schedule->endDate;
    next.days = TimeDealSchedule::normalizeDays(windows);
    *m_schedule = std::move(next);
    publish();
}

void TimeDealScheduleController::toggleDay(const QString& day, bool enabled)
{
    changeDay(day, [enabled](TimeDealDayWindow& w) { w.enabled = enabled; });
}

void TimeDealScheduleController::setDayFromTime(const QString& day, const QString& time)
{
    changeDay(day, [time](TimeDealDayWindow& w) { w.fromTime = time; });
}

void TimeDealScheduleController::setDayToTime(const QString& day, const QString& time)
{
    changeDay(day, [time](TimeDealDayWindow& w) { w.toTime = time; });
}

void TimeDealScheduleController::setDateRange(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid())
        return;
    // Accepts the two ends in either order, so the stored start is not after the end.
    if (last < first)
        std::swap(first, last);
    TimeDealSchedule next = m_schedule->clone();
    next.startDate = date_pattern::qt(first, QStringLiteral("yyyy-MM-dd"));
    next.endDate = date_pattern::qt(last, QStringLiteral("yyyy-MM-dd"));
    *m_schedule = std::move(next);
    publish();
}

bool TimeDealScheduleController::hasDateRange() const
{
    return !m_schedule->startDate.trimmed().isEmpty() && !m_schedule->endDate.trimmed().isEmpty();
}

QDate TimeDealScheduleController::rangeStartDisplay() const
{
    const QDate d = QDate::fromString(m_schedule->startDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : BusinessDateTime::today();
}

// Without a readable end the range shrinks to its start, and to today when the start is unreadable
// as well.
QDate TimeDealScheduleController::rangeEndDisplay() const
{
    const QDate d = QDate::fromString(m_schedule->endDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : rangeStartDisplay();
}

// No time or an invalid one gives empty text; five past nine gives "09:05".
QString TimeDealScheduleController::timeText(std::optional<QTime> time)
{
    return time && time->isValid() ? date_pattern::qt(*time, QStringLiteral("HH:mm")) : QString();
}
