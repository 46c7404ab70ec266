// Opening hours of a business evaluated against the current time.
//
// All comparisons are made on minutes of the day in the business's own time zone (the machine's
// zone when the business names none), at the moment of the call: device time corrected by the
// server-time offset. A day without a usable entry counts as closed. The next opening is found
// by adding calendar days, so a daylight-saving change does not shift it by an hour.
#include "app/models/business_timing.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/server_time.h"
#include "app/models/business.h"
#include "framework/translations.h"

#include <QtCore/QHash>

#include <boost/describe/class.hpp>

#include <cmath>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(BusinessTimingStatus, (), (id, lable))

namespace {

const char* const kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

const TimeSchedule* entryFor(const std::vector<TimeSchedule>& week, const QString& dayName)
{
    for (const TimeSchedule& t : week)
        if (t.dayName.compare(dayName, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "HH:mm" (also "9:30" or "09:30:15") as minutes of the day; nothing when it cannot be read.
std::optional<int> minutesOfDay(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || !allDigits(parts[0]) || !allDigits(parts[1]))
        return std::nullopt;
    const int h = parts[0].toInt();
    const int m = parts[1].toInt();
    if (h > 24 || m > 59 || (h == 24 && m != 0))
        return std::nullopt;
    return h * 60 + m;
}

QString weekdayName(const QDate& date)
{
    return QString::fromLatin1(kWeekdays[date.dayOfWeek() - 1]);
}

} // namespace

// ---- BusinessTimingStatus --------------------------------------------------------------------

QString BusinessTimingStatus::labelFor(const QString& code)
{
    if (code == Open)
        return fw::tr(QStringLiteral("textStatusOpen"));
    if (code == Closed)
        return fw::tr(QStringLiteral("textStatusClosed"));
    if (code == ClosesSoon)
        return fw::tr(QStringLiteral("textStatusClosesSoon"));
    if (code == ClosesAt)
        return fw::tr(QStringLiteral("textStatusClosesAt"));
    if (code == AboutToClose)
        return fw::tr(QStringLiteral("textStatusAboutToClose"));
    return {};
}

BusinessTimingStatus BusinessTimingStatus::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, BusinessTimingStatus>(map, status);
}

Object BusinessTimingStatus::toMap() const
{
    return writeFields(*this);
}

QString BusinessTimingStatus::toString() const
{
    return QStringLiteral("BusinessTimingStatus{id: %1, lable: %2}").arg(id, lable);
}

// ---- Business: opening hours -----------------------------------------------------------------

int Business::offsetHoursForCountry(const QString& countryCode)
{
    static const QHash<QString, int> offsets{{QStringLiteral("PK"), 5},  {QStringLiteral("AE"), 4}, {QStringLiteral("SA"), 3},
                                             {QStringLiteral("IN"), 5},  {QStringLiteral("GB"), 0}, {QStringLiteral("US"), -5},
                                             {QStringLiteral("CA"), -5}, {QStringLiteral("AU"), 10}};
    return offsets.value(countryCode.trimmed().toUpper(), 5);
}

QTimeZone Business::timeZone() const
{
    const QString name = timezone.trimmed();
    if (!name.isEmpty()) {
        QTimeZone zone(name.toUtf8());
        if (zone.isValid())
            return zone;
    }
    // Never the device's zone: a business's hours are judged alike on every device.
    return QTimeZone(offsetHoursForCountry(addressInfo.countryCode) * 3600);
}

BusinessTimingStatus Business::evaluateBusinessTiming() const
{
    return evaluateBusinessTiming(server_time::now());
}

BusinessTimingStatus Business::evaluateBusinessTiming(const QDateTime& now) const
{
    using S = BusinessTimingStatus;
    if (isTemporarilyClosed)
        return S::of(S::Closed);
    const QDateTime local = now.toTimeZone(timeZone());
    const TimeSchedule* today = entryFor(businessTimings, weekdayName(local.date()));
    if (!today || !today->isOpen)
        return S::of(S::Closed);
    const auto o = minutesOfDay(today->openingTime);
    const auto c = minutesOfDay(today->closingTime);
    if (!o || !c)
        return S::of(S::Closed);
    const int n = local.time().hour() * 60 + local.time().minute();

    bool open = false;
    if (*o < *c)
        open = *o <= n && n <= *c;
    else if (*o > *c)
        open = n >= *o || n <= *c;
    else
        open = *o == 0; // "00:00" to "00:00": all day
    if (!open)
        return S::of(S::Closed);
    if (*o == *c)
        return S::of(S::Open);

    const int remaining = *o < *c ? *c - n : (n >= *o ? *c + 24 * 60 - n : *c - n);
    if (remaining >= 120)
        return S::of(S::Open);
    if (remaining > 30)
        return S::of(S::ClosesSoon);
    return S::of(S::AboutToClose);
}

std::optional<QDateTime> Business::getNextOpeningTime() const
{
    return getNextOpeningTime(server_time::now());
}

std::optional<QDateTime> Business::getNextOpeningTime(const QDateTime& now) const
{
    if (!evaluateBusinessTiming(now).isClosed())
        return std::nullopt;
    const QTimeZone zone = timeZone();
    const QDate today = now.toTimeZone(zone).date();
    for (int i = 0; i < 7; ++i) {
        const QDate day = today.addDays(i);
        const TimeSchedule* entry = entryFor(businessTimings, weekdayName(day));
        if (!entry || !entry->isOpen || entry->openingTime.isEmpty())
            continue;
        const QStringList parts = entry->openingTime.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        const QTime at(parts[0].trimmed().toInt(), parts[1].trimmed().toInt());
        if (!at.isValid())
            continue;
        const QDateTime candidate(day, at, zone);
        if (!candidate.isValid())
            continue;
        if (i > 0 || candidate >= now)
            return candidate;
    }
    return std::nullopt;
}

std::optional<int64_t> Business::getMinutesUntilNextOpening() const
{
    return getMinutesUntilNextOpening(server_time::now());
}

std::optional<int64_t> Business::getMinutesUntilNextOpening(const QDateTime& now) const
{
    const auto next = getNextOpeningTime(now);
    if (!next)
        return std::nullopt;
    return now.msecsTo(*next) / 60000;
}

std::optional<QString> Business::getOpeningTimeMessage() const
{
    return getOpeningTimeMessage(server_time::now());
}

std::optional<QString> Business::getOpeningTimeMessage(const QDateTime& now) const
{
    const auto minutes = getMinutesUntilNextOpening(now);
    if (!minutes || *minutes > 48 * 60)
        return std::nullopt;
    const int64_t m = *minutes;
    const int64_t h = m / 60;
    int64_t number = 0;
    QString unit;
    if (h >= 12) {
        number = (h + 23) / 24;
        unit = number == 1 ? QStringLiteral("day") : QStringLiteral("days");
    } else if (m >= 60) {
        number = h + (m % 60 != 0 ? 1 : 0);
        unit = number == 1 ? QStringLiteral("hour") : QStringLiteral("hours");
    } else {
        number = m;
        unit = m == 1 ? QStringLiteral("min") : QStringLiteral("mins");
    }
    return QStringLiteral("Opening in %1 %2").arg(number).arg(unit);
}

std::optional<int> TimeSchedule::minutesOf(const QString& text)
{
    return minutesOfDay(text);
}
