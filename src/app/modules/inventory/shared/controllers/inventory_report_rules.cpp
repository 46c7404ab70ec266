/*
 * Turns raw report values into display text through free functions that keep no state between
 * calls. Stored states and supplier names become fixed labels, with a fallback where the input is
 * blank or unknown. Dates take one path: historyDate hands its text to parseCreatedDate, which
 * yields a moment in UTC or nothing, and only a real moment is formatted. The export name is built
 * apart from these, from a scope name and a local time.
 */
#include "app/modules/inventory/shared/controllers/inventory_report_rules.h"

#include "app/base/date_pattern.h"
#include "app/core/utils/business_date_time.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace inventory_report {

StockState stockStateOf(const QString& status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("low_stock"))
        return StockState::lowStock;
    if (s == QLatin1String("out_of_stock"))
        return StockState::outOfStock;
    return StockState::inStock;
}

QString stockStateLabel(StockState state)
{
    switch (state) {
    case StockState::lowStock: return QStringLiteral("Low Stock");
    case StockState::outOfStock: return QStringLiteral("Out of Stock");
    case StockState::inStock: break;
    }
    // The in-stock case breaks out to this line, so a value outside the enum also gets a text.
    return QStringLiteral("In Stock");
}

QString vendorLabel(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("unknown vendor"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("—");
    return trimmed;
}

std::optional<QDateTime> parseCreatedDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!iso.isValid())
        iso = QDateTime::fromString(trimmed, Qt::ISODate);
    if (iso.isValid())
        return iso.toUTC();

    // A trailing zone name in parentheses, after white space; then a three-letter day name.
    static const QRegularExpression zoneName(QStringLiteral("\\s+\\([^)]*\\)$"));
    static const QRegularExpression browser(QStringLiteral(
        "^[A-Za-z]{3}\\s+([A-Za-z]{3})\\s+(\\d{1,2})\\s+(\\d{4})\\s+(\\d{2}):(\\d{2}):(\\d{2})\\s+GMT([+-])(\\d{2})(\\d{2})$"));
    QString plain = trimmed;
    // The zone name goes first because the browser pattern is anchored at its end and stops after
    // the offset digits.
    plain.remove(zoneName);
    const QRegularExpressionMatch m = browser.match(plain.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    static const QStringList months{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                                    QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                                    QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    // An unknown month gives indexOf -1 and so 0 here, which is refused below; the match is
    // case-sensitive, so "jan" is unknown too.
    const int month = int(months.indexOf(m.captured(1))) + 1;
    if (month == 0)
        return std::nullopt;
    // The pattern checks only the count of digits, so 30 February or hour 25 gets this far and is
    // refused by the validity test.
    const QDate date(m.captured(3).toInt(), month, m.captured(2).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const int sign = m.captured(7) == QLatin1String("-") ? -1 : 1;
    // "GMT+0500" gives 18000 seconds, and taking them from 10:30 leaves 05:30 UTC; "GMT-0330"
    // gives -12600, so 10:30 becomes 14:00 UTC.
    const int offsetSeconds = sign * (m.captured(8).toInt() * 3600 + m.captured(9).toInt() * 60);
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

QString historyDate(const QString& text)
{
    const auto at = parseCreatedDate(text);
    if (!at)
        return QStringLiteral("—");
    return BusinessDateTime::formatDateTime(*at, QStringLiteral("dd MMM yyyy, hh:mm a"));
}

QString exportBaseName(const QString& scopeName, const QDateTime& localNow)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_\\s-]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString name = scopeName;
    // Removal comes before trimming and joining, as it can leave blanks behind: "Main / Store"
    // becomes "Main  Store" with two blanks, then "Main_Store".
    name.remove(unsafe);
    name = name.trimmed();
    name.replace(blanks, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("inventory");
    return QStringLiteral("inventory_report_") + name + QLatin1Char('_') + date_pattern::qt(localNow, QStringLiteral("yyyy_MM_dd_"))
        + QString::number(localNow.time().hour()) + QString::number(localNow.time().minute());
}

} // namespace inventory_report
