/*
 * Builds a refund line's label by testing from the most complete input to the least: a name or key
 * that already reads "name - variation" is returned as it is, and otherwise the variation is taken
 * out of the key and appended.
 */
#include "app/models/refund_line_label.h"

namespace refund_labels {

namespace {

// Text between the first "(" and the next ")", trimmed; empty when either is missing.
QString insideBrackets(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0)
        return {};
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return {};
    return text.mid(open + 1, close - open - 1).trimmed();
}

// Tries brackets, then the part after " - ", then the whole key: "Portion(Half)" and "Portion -
// Half" both give "Half".
QString selectedVariationName(const QString& name, const QString& variantKey)
{
    const QString inside = insideBrackets(variantKey);
    if (!inside.isEmpty())
        return inside;
    const QString separator = QStringLiteral(" - ");
    if (const qsizetype at = variantKey.indexOf(separator); at >= 0)
        return variantKey.mid(at + separator.size()).trimmed();
    if (!variantKey.isEmpty() && variantKey != name)
        return variantKey;
    return {};
}

} // namespace

QString lineLabel(const QString& rawName, const QString& rawKey)
{
    const QString name = rawName.trimmed();
    const QString key = rawKey.trimmed();
    if (key.isEmpty())
        return name;
    if (name.isEmpty())
        return key;
    if (name.contains(QStringLiteral(" - ")))
        return name;
    if (key.startsWith(name + QStringLiteral(" - "), Qt::CaseInsensitive))
        return key;
    if (key.startsWith(name + QStringLiteral(" ("), Qt::CaseInsensitive)
        || key.startsWith(name + QStringLiteral("("), Qt::CaseInsensitive)) {
        // "Tea(Small)" becomes "Tea - Small"; empty brackets add nothing.
        const QString inside = insideBrackets(key);
        return inside.isEmpty() ? name : name + QStringLiteral(" - ") + inside;
    }
    const QString variation = selectedVariationName(name, key);
    if (!variation.isEmpty() && variation != name)
        return name + QStringLiteral(" - ") + variation;
    return name;
}

} // namespace refund_labels
