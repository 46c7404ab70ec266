#include "app/core/utils/app_utils.h"

#include "app/base/date_pattern.h"
#include "app/base/decimal.h"
#include "framework/clock.h"

#include <QtCore/QLocale>

#include <cmath>

namespace {
const QString kDash = QStringLiteral("\u2014");

QString sixDigits(qint64 n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

quint64 magnitude(qint64 v)
{
    return v < 0 ? quint64(-(v + 1)) + 1 : quint64(v);
}
} // namespace

QString AppUtils::formatDatabaseNumber(qint64 number)
{
    if (number == -1)
        return QStringLiteral("-----");
    return sixDigits(number);
}

QString AppUtils::formatOrderNumberWithHash(qint64 number)
{
    return number > 0 ? u'#' + sixDigits(number) : kDash;
}

QString AppUtils::formatOrderNumberDisplay(qint64 number, const QString& orderId)
{
    if (number > 0)
        return u'#' + sixDigits(number);
    const QString id = orderId.trimmed();
    if (id.isEmpty())
        return kDash;
    return u'#' + id.left(8);
}

QString AppUtils::formatOrderNumberFromDynamic(const QVariant& value)
{
    const qint64 n = coerceToInt(value, -1);
    return n < 1 ? kDash : formatOrderNumberWithHash(n);
}

QString AppUtils::orderNumberSearchText(qint64 number)
{
    if (number < 1)
        return {};
    const QString six = sixDigits(number);
    return QString::number(number) + u' ' + six + QStringLiteral(" #") + six;
}

bool AppUtils::orderNumberMatchesQuery(qint64 number, const QString& query)
{
    const QString q = query.trimmed().toLower().remove(u'#');
    if (q.isEmpty())
        return true;
    return orderNumberSearchText(number).toLower().contains(q);
}

qint64 AppUtils::coerceToInt(const QVariant& value, qint64 fallback)
{
    if (!value.isValid() || value.isNull())
        return fallback;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? qint64(std::trunc(d)) : fallback;
    }
    default: break;
    }
    bool ok = false;
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
    return ok ? parsed : fallback;
}

QString AppUtils::getAmountWithCurrency(const QString& amount, bool showPrefix)
{
    return showPrefix ? kCurrencyPrefix + amount : amount;
}

QString AppUtils::formatCurrency(double amount)
{
    if (!std::isfinite(amount))
        return kCurrencyPrefix + QString::number(amount);
    // Round to whole hundredths once, then write the groups out from the integer.
    const double hundredths = std::round(std::fabs(amount) * 100.0);
    const quint64 cents = quint64(hundredths);
    const bool negative = amount < 0 && cents != 0;
    return kCurrencyPrefix + (negative ? QStringLiteral("-") : QString()) + number_format::groupIndian(cents / 100) + u'.'
        + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString AppUtils::formatCurrency(qint64 amount)
{
    return kCurrencyPrefix + (amount < 0 ? QStringLiteral("-") : QString()) + number_format::groupIndian(magnitude(amount))
        + QStringLiteral(".00");
}

QString AppUtils::formatCurrency(Decimal amount)
{
    const int64_t raw = amount.roundedTo(2).raw();
    const quint64 cents = magnitude(raw) / quint64(Decimal::kScale / 100);
    return kCurrencyPrefix + (raw < 0 ? QStringLiteral("-") : QString()) + number_format::groupIndian(cents / 100) + u'.'
        + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString AppUtils::formatIndianNumber(qint64 number)
{
    return number_format::signedThousands(number);
}

QString AppUtils::formatDouble(double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return QString::number(qint64(value));
    if (value * 10 == std::round(value * 10))
        return QString::number(value, 'f', 2);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString AppUtils::formatTaxAmount(const QString& label, double rate)
{
    return label + QStringLiteral(" (") + formatDouble(rate) + QStringLiteral("%)");
}

QString AppUtils::getStringOrEmpty(qint64 value)
{
    return value == 0 || value == -1 ? QString() : QString::number(value);
}

QString AppUtils::getStringOrEmptyValue(double value)
{
    if (value == 0.0 || value == -1.0)
        return {};
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

double AppUtils::parseAmount(const QVariant& value, double defaultValue)
{
    if (!value.isValid() || value.isNull())
        return defaultValue;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return defaultValue;
        bool ok = false;
        const double parsed = text.toDouble(&ok);
        return ok ? parsed : defaultValue;
    }
    default: return defaultValue;
    }
}

QString AppUtils::formatDateWithLocale(const QDateTime& value, const QString& language)
{
    const QLocale locale = language == QLatin1String("de") ? QLocale(QLocale::German, QLocale::Germany)
                                                           : QLocale(QLocale::English, QLocale::UnitedStates);
    return date_pattern::format(value, QStringLiteral("EEEE, MMMM d, yyyy"), locale);
}

QString AppUtils::toMapTimeStamp(const QDateTime& value)
{
    return date_pattern::qt(value.toUTC(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'"));
}

QDateTime AppUtils::getCurrentDateStamp()
{
    return fw::localNow();
}

QDateTime AppUtils::getDayStartTime()
{
    return QDateTime(getCurrentDateStamp().date(), QTime(0, 0), Qt::LocalTime);
}

QDateTime AppUtils::getDayEndTime()
{
    return QDateTime(getCurrentDateStamp().date(), QTime(23, 59, 59, 999), Qt::LocalTime);
}
