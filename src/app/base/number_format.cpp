/*
 * Inserts group commas into the decimal digits of whole numbers, with one routine serving both the
 * Indian and the thousands style.
 */
#include "app/base/number_format.h"

#include <algorithm>

namespace number_format {

namespace number_format_detail {
// Works from the right: 1234567 with groups of 3 then 2 starts as "567", becomes "34,567", then
// "12,34,567".
QString group(quint64 value, int firstGroup, int laterGroups)
{
    const QString digits = QString::number(value);
    if (digits.size() <= firstGroup)
        return digits;
    QString out = digits.right(firstGroup);
    qsizetype end = digits.size() - firstGroup;
    while (end > 0) {
        // The leading group may be shorter than the rest, so its start stops at 0.
        const qsizetype start = std::max<qsizetype>(0, end - laterGroups);
        out.prepend(digits.mid(start, end - start) + u',');
        end = start;
    }
    return out;
}
} // namespace number_format_detail

QString groupIndian(quint64 value)
{
    return number_format_detail::group(value, 3, 2);
}

QString groupThousands(quint64 value)
{
    return number_format_detail::group(value, 3, 3);
}

QString signedThousands(qint64 value)
{
    // The magnitude of the most negative value does not fit in a qint64.
    const quint64 magnitude = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
    return (value < 0 ? QStringLiteral("-") : QString()) + groupThousands(magnitude);
}

} // namespace number_format
