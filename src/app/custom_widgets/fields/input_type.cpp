#include "app/custom_widgets/fields/input_type.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace kit {

EditValue applyFormatters(const EditFormatters& formatters, const EditValue& before, const EditValue& after)
{
    EditValue value = after;
    for (const EditFormatter& formatter : formatters)
        value = formatter(before, value);
    return value;
}

fw::FormField::Formatter asFieldFormatter(const fw::FormField& field, EditFormatters formatters)
{
    // The formatter is stored in `field` itself, so the reference cannot outlive it.
    return [&field, formatters = std::move(formatters)](const QString& typed) {
        return applyFormatters(formatters, EditValue::atEnd(field.text.value()), EditValue::atEnd(typed)).text;
    };
}

namespace {

// Keeps the characters of `value` that `keep` accepts; the cursor stays after the same kept
// characters it followed.
EditValue inputTypeKeepChars(const EditValue& value, const std::function<bool(QChar)>& keep)
{
    EditValue out;
    for (qsizetype i = 0; i < value.text.size(); ++i) {
        if (!keep(value.text.at(i)))
            continue;
        out.text.append(value.text.at(i));
        if (i < value.cursor)
            ++out.cursor;
    }
    return out;
}

} // namespace

EditFormatters InputType::maxValueFilterFrom(std::function<double()> maximum, bool decimalsAllowed,
                                             int decimalPlaces)
{
    // Only a match at the start counts: with decimals the pattern has no end, so a tail past the
    // allowed decimals is cut off; without, the whole text must be digits or nothing is kept.
    const QRegularExpression pattern(decimalsAllowed
            ? QStringLiteral("^\\d+\\.?\\d{0,%1}").arg(std::max(0, decimalPlaces))
            : QStringLiteral("^\\d+$"));
    EditFormatter shape = [pattern](const EditValue&, const EditValue& after) {
        const QRegularExpressionMatch match = pattern.match(after.text);
        if (!match.hasMatch())
            return EditValue{};
        const QString kept = match.captured(0);
        return EditValue{kept, std::clamp(after.cursor, 0, int(kept.size()))};
    };
    EditFormatter bound = [maximum = std::move(maximum)](const EditValue& before, const EditValue& after) {
        if (after.text.isEmpty())
            return EditValue{};
        bool ok = false;
        const double value = after.text.toDouble(&ok);
        if (!ok)
            return after;
        double limit = maximum ? maximum() : 0.0;
        if (!(limit > 0.0))
            limit = noLimit;
        if (std::isnan(value) || value > limit)
            return before;
        return after;
    };
    return {std::move(shape), std::move(bound)};
}

EditFormatters InputType::maxValueFilter(double maximum, bool decimalsAllowed, int decimalPlaces)
{
    return maxValueFilterFrom([maximum] { return maximum; }, decimalsAllowed, decimalPlaces);
}

EditFormatter InputType::number()
{
    return [](const EditValue&, const EditValue& after) {
        return inputTypeKeepChars(after, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
    };
}

EditFormatter InputType::coordinate(int maxLength)
{
    static const QRegularExpression pattern(QStringLiteral("^-?\\d*\\.?\\d*$"));
    return [maxLength](const EditValue& before, const EditValue& after) {
        if (after.text.size() > maxLength || !pattern.match(after.text).hasMatch())
            return before;
        return after;
    };
}

} // namespace kit
