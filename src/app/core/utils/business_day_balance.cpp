/*
 * Reads a typed balance into whole hundredths, or finds the message that explains why it is
 * refused. Both public methods run the same reader and return one half of its result, so a text
 * has either a value or a message and the two can't disagree.
 */
#include "app/core/utils/business_day_balance.h"

#include <QtCore/QRegularExpression>

namespace {

const QString kInvalid = QStringLiteral("Please enter a valid balance.");

struct ReadBalance {
    std::optional<int64_t> hundredths;
    std::optional<QString> problem;
};

ReadBalance readBalance(const QString& raw)
{
    const QString text = raw.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // The minus is only noted here, because "-0.00" is accepted as zero; the refusal waits until
    // the digits are known.
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    QString whole;
    QString fraction;
    bool point = false;
    // A second point falls through to the refusal. ".5" and "5." pass, but "." alone has no digits
    // and fails below.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (point ? fraction : whole).append(c);
        } else {
            return {std::nullopt, kInvalid};
        }
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return {std::nullopt, kInvalid};
    // Leading zeros must go before the limit is checked, since that check compares lengths first
    // and then digits as text. One zero is kept.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const bool fractionNonZero = fraction.contains(QRegularExpression(QStringLiteral("[1-9]")));
    const bool wholeNonZero = !whole.isEmpty() && whole != QLatin1String("0");
    if (negative && (wholeNonZero || fractionNonZero))
        return {std::nullopt, QStringLiteral("Balance cannot be negative.")};
    // Twelve nines is the largest whole part; anything past it, even by a fraction, is too large.
    const QString maxWhole = QString::number(BusinessDayBalanceValidation::kMaxWhole);
    if (whole.size() > maxWhole.size() || (whole.size() == maxWhole.size() && whole > maxWhole)
        || (whole == maxWhole && fractionNonZero))
        return {std::nullopt, QStringLiteral("Balance is too large.")};
    // The limit check above ensures that neither the conversion nor the multiplication can
    // overflow.
    const int64_t units = whole.isEmpty() ? 0 : whole.toLongLong();
    // Padding gives three digits to read: "5" becomes "500", or 50 hundredths. Only the third
    // digit decides the rounding, and a carry may reach the whole part: "0.995" gives 99 + 1 =
    // 100.
    const QString padded = (fraction + QStringLiteral("000")).left(3);
    int64_t cents = units * 100 + padded.left(2).toLongLong();
    if (padded[2] >= QLatin1Char('5'))
        ++cents;
    return {cents, std::nullopt};
}

} // namespace

std::optional<QString> BusinessDayBalanceValidation::validate(const QString& text)
{
    return readBalance(text).problem;
}

std::optional<int64_t> BusinessDayBalanceValidation::parseRounded(const QString& text)
{
    return readBalance(text).hundredths;
}
