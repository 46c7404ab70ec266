/*
 * Rewrites a pattern one run of equal letters at a time into Qt's format syntax, then lets QLocale
 * or the Qt value types do the printing. toQt and format share the same translation; only format
 * passes the moment along, because an hour may have to be written into the pattern as literal
 * text. formatAtOffset shifts the moment first and then formats it with the default locale.
 */
#include "app/base/date_pattern.h"

namespace date_pattern {

namespace {
// Inner quotes are doubled, so o'clock becomes 'o''clock' and the literal cannot end early.
QString quoted(const QString& literal)
{
    QString out = QStringLiteral("'");
    for (QChar c : literal)
        out += c == u'\'' ? QStringLiteral("''") : QString(c);
    return out + u'\'';
}
} // namespace

namespace {
// `value`, when given, lets a 12-hour field without an AM/PM marker be written out: Qt shows
// "h" on the 24-hour clock unless the pattern also has AP.
QString translate(const QString& pattern, const QDateTime* value)
{
    bool hasMarker = false;
    {
        // The marker has to be known before the first "h" is reached, since "a" usually follows
        // it. A doubled quote flips the flag twice and so leaves it unchanged.
        bool inQuote = false;
        for (QChar c : pattern) {
            if (c == u'\'')
                inQuote = !inQuote;
            else if (!inQuote && c == u'a')
                hasMarker = true;
        }
    }
    QString out;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar c = pattern[i];
        if (c == u'\'') { // a quoted literal, or '' for one quote
            if (i + 1 < n && pattern[i + 1] == u'\'') {
                out += QStringLiteral("''");
                i += 2;
                continue;
            }
            QString literal;
            ++i;
            // Collects the literal with its doubled quotes undone, as quoted() doubles them again.
            // A literal left open runs to the end of the pattern and comes out closed.
            while (i < n) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < n && pattern[i + 1] == u'\'') {
                        literal += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += pattern[i++];
            }
            out += quoted(literal);
            continue;
        }
        if (!c.isLetter() || c.unicode() > 127) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && pattern[i + run] == c)
            ++run;
        const QString letters(run, c);
        switch (c.unicode()) {
        case 'E': out += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd"); break;
        case 'a': out += QStringLiteral("AP"); break;
        case 'S': out += QStringLiteral("zzz"); break;
        case 'y': out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'h':
            if (value && !hasMarker) {
                // Maps 0 to 23 onto 12, 1 to 11, 12, 1 to 11: hour 0 gives 11 % 12 + 1 = 12, and
                // hour 13 gives 24 % 12 + 1 = 1.
                const int hour12 = (value->time().hour() + 11) % 12 + 1;
                out += quoted(QStringLiteral("%1").arg(hour12, run >= 2 ? 2 : 1, 10, QLatin1Char('0')));
            } else {
                out += letters;
            }
            break;
        case 'M':
        case 'd':
        case 'H':
        case 'm':
        case 's': out += letters; break;
        default: out += quoted(letters); break;
        }
        i += run;
    }
    return out;
}
} // namespace

QString toQt(const QString& pattern)
{
    return translate(pattern, nullptr);
}

QString format(const QDateTime& value, const QString& pattern, const QLocale& locale)
{
    return locale.toString(value, translate(pattern, &value));
}

QDateTime atOffset(const QDateTime& value, int offsetHours)
{
    // The date moves along with the clock: 22:30 UTC at offset 5 reads 03:30 on the next day.
    QDateTime shifted = value.toUTC().addSecs(qint64(offsetHours) * 3600);
    shifted.setTimeSpec(Qt::UTC);
    return shifted;
}

QString formatAtOffset(const std::optional<QDateTime>& value, const QString& pattern, int offsetHours)
{
    if (!value || !value->isValid())
        return {};
    return format(atOffset(*value, offsetHours), pattern);
}

QString qt(const QDate& value, const QString& qtFormat)
{
    return value.toString(qtFormat);
}

QString qt(const QTime& value, const QString& qtFormat)
{
    return value.toString(qtFormat);
}

QString qt(const QDateTime& value, const QString& qtFormat)
{
    return value.toString(qtFormat);
}

} // namespace date_pattern
