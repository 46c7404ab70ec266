/*
 * Turns one restaurant's stored record into the texts its information panel shows, and dials its
 * phone. The constructor settles the clock format and then runs fill(), which copies the record
 * into observable fields and works out today's line. Opening and closing times go through
 * formatTimeAMPM(), so today's line and the week's rows read alike. The record is the one taken at
 * construction, so running fill() again renews only what depends on the clock.
 */
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/utils/url_utils.h"
#include "framework/clock.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

RestaurantMoreInfoViewController::RestaurantMoreInfoViewController(Business business, std::function<bool()> use24Hour)
    : m_business(std::move(business)),
      m_use24Hour(std::move(use24Hour))
{
    if (!m_use24Hour)
        m_use24Hour = [] {
            // Qt writes the AM/PM marker of a time format as "AP" in either case; a short format
            // without it is a 24-hour one.
            return !QLocale::system().timeFormat(QLocale::ShortFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive);
        };
    // Comes last: fill() formats today's closing time through m_use24Hour, and calling an empty
    // std::function throws.
    fill();
}

QString RestaurantMoreInfoViewController::formatTimeAMPM(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("--:--");
    // Pieces after the second are ignored, so "09:05:30" reads as 09:05.
    const QStringList pieces = text.split(QLatin1Char(':'));
    if (pieces.size() < 2)
        return text;
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = pieces.at(0).trimmed().toInt(&hoursOk);
    const int minutes = pieces.at(1).trimmed().toInt(&minutesOk);
    if (!hoursOk || !minutesOk || hours < 0 || minutes < 0)
        return text;
    // Beyond the clock it rolls over as a day does: 24:00 is midnight, 23:75 a quarter past it.
    const int total = (hours * 60 + minutes) % (24 * 60);
    const int h = total / 60;
    const int m = total % 60;
    if (m_use24Hour())
        return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    // Hours 0 and 12 both show as 12: 00:05 gives "12:05 AM", 13:05 gives "1:05 PM".
    const int twelve = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(twelve)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString RestaurantMoreInfoViewController::scheduleText(const TimeSchedule& day) const
{
    if (!day.isOpen)
        return QStringLiteral("Closed");
    return formatTimeAMPM(day.openingTime) + QStringLiteral(" — ") + formatTimeAMPM(day.closingTime);
}

void RestaurantMoreInfoViewController::fill()
{
    businessName.set(m_business.name);
    phoneNo.set(m_business.phoneNo);
    address.set(m_business.addressInfo.address);
    cityName.set(m_business.addressInfo.cityName);
    // A text that is no number leaves the point unset (0), and the map shows no point.
    latitude = m_business.addressInfo.latitude.trimmed().toDouble();
    longitude = m_business.addressInfo.longitude.trimmed().toDouble();
    businessTimings = m_business.businessTimings;
    const QDateTime local = fw::Clock::instance().now().toTimeZone(BusinessDateTime::zoneOf(m_business));
    const size_t weekday = size_t(local.date().dayOfWeek()); // Monday 1 … Sunday 7
    // An invalid date has weekday 0, and the unsigned weekday - 1 below would then wrap to a huge
    // index.
    if (businessTimings.size() < 7 || weekday < 1) {
        todayText.set(QStringLiteral("Open until ") + QStringLiteral("--:--"));
        return;
    }
    const TimeSchedule& today = businessTimings[weekday - 1];
    todayText.set(today.isOpen ? QStringLiteral("Open until ") + formatTimeAMPM(today.closingTime)
                               : QStringLiteral("Closed today"));
}

bool RestaurantMoreInfoViewController::isDialable(const QString& number)
{
    return !UrlUtils::dialableNumber(number).isEmpty();
}

bool RestaurantMoreInfoViewController::callRestaurant() const
{
    if (!isDialable(phoneNo.value()))
        return false;
    // An empty answer from makePhoneCall() means the call was started; a value in it counts as
    // failure.
    return !UrlUtils::makePhoneCall(phoneNo.value().trimmed()).has_value();
}
