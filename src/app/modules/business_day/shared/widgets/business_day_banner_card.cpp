/*
 * Turns a snapshot of the gate and a given time into the content of one dashboard card. chooseCard
 * tests the cases in order and returns at the first match, so the order of its tests decides which
 * card wins when several conditions hold. The subtitles come from openSubtitle and
 * closingSubtitle, which build on the small formatting helpers above them. Nothing here keeps
 * state or reads a clock: the caller passes the time in, and the same input gives the same card.
 */
#include "app/modules/business_day/shared/widgets/business_day_banner_card.h"

#include "app/core/export/export_values.h"
#include "app/core/utils/business_date_time.h"

#include <QtCore/QStringList>

namespace business_day_banner {

namespace {

const QString kSeparator = QStringLiteral(" \u00b7 ");

// Ahead of this many minutes a scheduled automatic end is announced by the card; closer than
// that the gate raises its warning and the warning bar speaks instead.
constexpr int kScheduleCardAbove = 30;

bool isAuto(const BusinessDay& day)
{
    return day.eodMode == QLatin1String("auto");
}

} // namespace

QString formatOpenedAt(const BusinessDay& day)
{
    return day.openedAt ? BusinessDateTime::formatDateTime(day.openedAt) : QString();
}

QString formatScheduledEod(const BusinessDay& day)
{
    return day.scheduledEodAt ? BusinessDateTime::formatTime(*day.scheduledEodAt) : QString();
}

QString personLabel(const jsonio::JsonMap& actor)
{
    const QString name = report_export::textAt(actor.get(), "name").trimmed();
    return name.isEmpty() ? report_export::textAt(actor.get(), "role").trimmed() : name;
}

int minutesUntilAutoEod(const BusinessDay& day, const QDateTime& now)
{
    if (!day.scheduledEodAt)
        return 0;
    // The difference is negative once the scheduled time has passed, and that also ends as 0.
    // Division drops the seconds: 30 min 59 s is 1,859,000 ms and gives 30.
    const qint64 left = now.msecsTo(*day.scheduledEodAt);
    return left >= 1000 ? int(left / 60000) : 0;
}

QString openSubtitle(const BusinessDay& day)
{
    QStringList parts;
    // Drops the prefix together with an empty value, so a missing fact leaves no stray "by " or
    // doubled separator.
    const auto add = [&parts](const QString& prefix, const QString& value) {
        if (!value.isEmpty())
            parts << prefix + value;
    };
    add(QStringLiteral("Opened "), formatOpenedAt(day));
    add(QStringLiteral("by "), personLabel(day.openedBy));
    add(QStringLiteral("Date "), day.businessDate);
    if (isAuto(day) && day.scheduledEodAt)
        add(QStringLiteral("Auto EOD "), formatScheduledEod(day));
    return parts.isEmpty() ? QStringLiteral("Day is running") : parts.join(kSeparator);
}

QString closingSubtitle(const BusinessDay& day, const QDateTime& now)
{
    const int minutes = minutesUntilAutoEod(day, now);
    const QString span = minutes == 1 ? QStringLiteral("1 minute") : QString::number(minutes) + QStringLiteral(" minutes");
    return QStringLiteral("Closing in ") + span + QStringLiteral(" at ") + formatScheduledEod(day) + kSeparator
        + openSubtitle(day);
}

CardContent chooseCard(const GateView& gate, const QDateTime& now)
{
    const BusinessDay& day = gate.activeDay;
    const bool hasDay = !day.id.isEmpty();
    // Unknown: nothing until the first answer. Pending completion: the lock bar speaks.
    if (!gate.isDayOpen || (gate.pendingEodCompletion && hasDay))
        return {};
    // An open flag without a day id does not count as a running day and falls through to the start
    // card below.
    if (*gate.isDayOpen && hasDay) {
        const Action toEnd{QStringLiteral("End of day"), Destination::endOfDay};
        const Action details{QStringLiteral("Details"), Destination::manage};
        const bool scheduledAuto = isAuto(day) && day.scheduledEodAt.has_value();
        // Tested before the schedule card, so a day already closing shows no countdown. A closing
        // day with autoEodLockedAt set skips this card and goes on to the tests below.
        if (day.isClosing() && !day.autoEodLockedAt)
            return {Card::inProgress,
                    QColor(0xF9, 0x73, 0x16),
                    QStringLiteral("End of day in progress"),
                    openSubtitle(day),
                    Action{QStringLiteral("View"), Destination::endOfDay},
                    std::nullopt};
        // The comparison is strict on whole minutes: 31 minutes left shows this card, 30 does not.
        // With 30 or fewer left and no warning raised, the day gets the ordinary active card.
        if (!gate.showEodWarning && scheduledAuto && minutesUntilAutoEod(day, now) > kScheduleCardAbove)
            return {Card::schedule,
                    QColor(0xD9, 0x77, 0x06),
                    QStringLiteral("Auto end of day soon"),
                    closingSubtitle(day, now),
                    Action{QStringLiteral("End day now"), Destination::endOfDay},
                    details};
        if (gate.showEodWarning && scheduledAuto)
            return {}; // the warning bar speaks
        return {Card::active, QColor(0x05, 0x96, 0x69), QStringLiteral("Business day active"), openSubtitle(day), toEnd, details};
    }
    // A message of nothing but spaces counts as empty and gives way to the default text.
    const QString message = gate.gateMessage.trimmed();
    return {Card::start,
            QColor(0xF5, 0x9E, 0x0B),
            QStringLiteral("Start of day required"),
            message.isEmpty() ? kStartDefaultText : message,
            Action{QStringLiteral("Start of day"), Destination::startOfDay},
            std::nullopt};
}

} // namespace business_day_banner
