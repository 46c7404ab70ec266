// The time-deal schedule editor's state over the form's schedule record: the date range, the
// weekdays the deal runs and each weekday's window (which may run past midnight). Each change
// replaces the record whole, copy on write, so the Save checks what the screen shows.
#pragma once

#include "app/models/time_deal_schedule.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QTime>

#include <optional>

class TimeDealScheduleController {
public:
    static inline const QStringList kDays{QStringLiteral("monday"),   QStringLiteral("tuesday"), QStringLiteral("wednesday"),
                                          QStringLiteral("thursday"), QStringLiteral("friday"),  QStringLiteral("saturday"),
                                          QStringLiteral("sunday")};

    // `schedule` is the form's record; it must outlive the editor.
    explicit TimeDealScheduleController(TimeDealSchedule* schedule);

    // The keys of the enabled windows, Monday to Sunday.
    fw::Rx<QStringList> enabledDays;
    // Bumped at every change of the record (the range tile and the day cards redraw on it).
    fw::Rx<int> revision{0};

    const TimeDealSchedule& schedule() const { return *m_schedule; }
    // After the form loaded or replaced the record.
    void load();
    void toggleDay(const QString& day, bool enabled);
    void setDayFromTime(const QString& day, const QString& time);
    void setDayToTime(const QString& day, const QString& time);
    void setDateRange(QDate first, QDate last);

    bool hasDateRange() const;
    // The stored start read strictly as "yyyy-MM-dd", else today; the end, else the start.
    QDate rangeStartDisplay() const;
    QDate rangeEndDisplay() const;
    static QString timeText(std::optional<QTime> time);

private:
    void changeDay(const QString& day, const std::function<void(TimeDealDayWindow&)>& change);
    void publish();
    TimeDealSchedule* m_schedule;
};
