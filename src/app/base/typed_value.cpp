/*
 * Reads what a person typed into amounts, percentages, quantities, counts, dates and times, giving
 * either a value or a message to show. Numbers share one path: split checks the text and separates
 * its parts, scaled turns them into an integer without floating point, and each reader then
 * applies its rule's limits. Dates and times are matched against a list of patterns and checked by
 * Qt's calendar and clock types. Blank input gives neither value nor error, so requiredness is
 * handled apart, by the functions that attach these readers to form fields as validators.
 */
#include "app/base/typed_value.h"

#include "framework/form_field.h"
#include "framework/ui_text.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <limits>

namespace typed {

namespace {

// A number split into its parts, or why it is no number.
enum class Fault { None, NotANumber, Comma };

// The parts may be used only when fault is None; whole is filled last, once the checks have
// passed.
struct Parts {
    Fault fault = Fault::None;
    bool negative = false;
    QString whole;    // digits, group commas removed
    QString fraction; // digits after the point
};

// True for an empty text, which split relies on when there is no fraction. Only ASCII digits
// count, because scaled gets each digit's value by subtracting '0'.
bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Commas group the whole part as amounts are shown here: the group before the end has three
// digits, the first one to three, the others two or three ("1,250", "1,25,000", "12,345,678").
bool groupedWell(const QString& whole)
{
    // A leading, trailing or doubled comma yields an empty group, which fails the size test below.
    const QStringList groups = whole.split(u',');
    if (groups.size() == 1)
        return true;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype n = groups[i].size();
        const bool fits = i == 0 ? (n >= 1 && n <= 3) : i == groups.size() - 1 ? n == 3 : (n == 2 || n == 3);
        if (!fits)
            return false;
    }
    return true;
}

// Turns "-1,250.50" into negative, whole "1250" and fraction "50". The sign is kept apart from the
// digits, so that "-0" can still end up as plain zero.
Parts split(const QString& typed)
{
    Parts p;
    QString t = typed.trimmed();
    if (t.startsWith(u'-') || t.startsWith(QChar(0x2212))) { // a typed minus, or the sign of a pasted figure
        p.negative = true;
        t = t.mid(1).trimmed();
    }
    const qsizetype point = t.indexOf(u'.');
    QString whole = point < 0 ? t : t.left(point);
    p.fraction = point < 0 ? QString() : t.mid(point + 1);
    // Refuses ".5" for its empty whole part, "5." for its empty fraction, and "1.2.3" because its
    // fraction would be "2.3".
    if (whole.isEmpty() || (point >= 0 && p.fraction.isEmpty()) || !allDigits(p.fraction)) {
        p.fault = Fault::NotANumber;
        return p;
    }
    // Commas are let through here so that a badly grouped number gets its own fault, and with it a
    // more helpful message than a stray letter does.
    for (QChar c : whole)
        if ((c < u'0' || c > u'9') && c != u',') {
            p.fault = Fault::NotANumber;
            return p;
        }
    if (whole.contains(u',')) {
        // A comma before a fraction, or one that does not group thousands, may be a decimal
        // comma: "12,50" is refused rather than read as 1250.
        if (!groupedWell(whole)) {
            p.fault = Fault::Comma;
            return p;
        }
        whole.remove(u',');
    }
    p.whole = whole;
    return p;
}

// whole.fraction in units of 10^-places, when the fraction has no more places than that (extra
// zeros aside) and the result fits.
enum class Scale { Ok, TooManyPlaces, TooLarge };
// Works on digits alone, so no rounding occurs: "12.5" at 2 places becomes fraction "50", digits
// "1250" and the value 1250. On a refusal out is left untouched.
Scale scaled(const Parts& p, int places, int64_t& out)
{
    QString fraction = p.fraction;
    // Surplus zeros do not change the number: "1.500" is accepted at 2 places, "1.505" is not.
    while (fraction.size() > places && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > places)
        return Scale::TooManyPlaces;
    fraction = fraction.leftJustified(places, u'0');
    const QString digits = p.whole + fraction;
    int64_t value = 0;
    for (QChar c : digits) {
        const int d = c.unicode() - u'0';
        // Tested before the multiplication, since signed overflow is undefined; the bound is the
        // largest value for which value * 10 + d still fits.
        if (value > (std::numeric_limits<int64_t>::max() - d) / 10)
            return Scale::TooLarge;
        value = value * 10 + d;
    }
    out = p.negative ? -value : value;
    return Scale::Ok;
}

// A value of `places` decimals in the ten-thousandths of Decimal, when it fits.
bool tenThousandths(int64_t value, int places, int64_t& raw)
{
    // One factor of ten for each missing place: 1250 at 2 places (12.50) becomes 125000. When this
    // returns false, raw may hold a half-scaled number and must not be used as a value.
    raw = value;
    for (int i = places; i < Decimal::kPlaces; ++i) {
        if (raw > std::numeric_limits<int64_t>::max() / 10 || raw < std::numeric_limits<int64_t>::min() / 10)
            return false;
        raw *= 10;
    }
    return true;
}

// A rule's own message, when it has one, replaces the specific reason.
template <typename T>
Reading<T> refused(const QString& override, QString message)
{
    return Reading<T>{std::nullopt, override.isEmpty() ? std::move(message) : override};
}

template <typename T>
Reading<T> read(T value)
{
    return Reading<T>{std::move(value), {}};
}

QString notANumber()
{
    return fw::text("Enter a number in digits, such as 1250");
}

QString commaText()
{
    return fw::text("Use a point for decimals; commas only between thousands, such as 1,250");
}

QString placesText(int places)
{
    if (places == 0)
        return fw::text("Enter a whole amount, without decimals");
    return fw::text("Enter at most {places} decimals", {{"places", QString::number(places)}});
}

// The English month of a word: "dec", "december", "sept" (any case); 0 for none.
int monthOfWord(const QString& word)
{
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    const QString w = word.toLower();
    if (w == QLatin1String("sept"))
        return 9;
    for (int m = 0; m < 12; ++m) {
        const QString name = QString::fromLatin1(names[m]);
        // Three letters are enough because no two English months begin with the same three. Other
        // shortenings, such as "janu", are not recognised.
        if (w == name || (w.size() == 3 && name.startsWith(w)))
            return m + 1;
    }
    return 0;
}

Reading<QDate> dateOf(int y, int m, int d)
{
    // QDate knows month lengths and leap years, so 30 February is refused here although it fits
    // the patterns.
    const QDate day(y, m, d);
    if (!day.isValid())
        return Reading<QDate>{std::nullopt, invalidDateText()};
    return read(day);
}

} // namespace

QString dateRequiredText()
{
    return fw::text("Date is required");
}

QString invalidDateText()
{
    return fw::text("Invalid date format");
}

QString invalidTimeText()
{
    return fw::text("Invalid time format");
}

// The result counts units of the rule's last decimal place: with 2 decimals "1,250.50" reads as
// 125050. The rule's upper limit is compared in those same units.
Reading<int64_t> readAmount(const QString& typed, const AmountRule& rule)
{
    if (typed.trimmed().isEmpty())
        return {};
    const Parts p = split(typed);
    if (p.fault == Fault::NotANumber)
        return refused<int64_t>(rule.message, notANumber());
    if (p.fault == Fault::Comma)
        return refused<int64_t>(rule.message, commaText());
    int64_t value = 0;
    switch (scaled(p, std::clamp(rule.decimals, 0, 6), value)) {
    case Scale::TooManyPlaces: return refused<int64_t>(rule.message, placesText(rule.decimals));
    case Scale::TooLarge: return refused<int64_t>(rule.message, fw::text("Amount is too large"));
    case Scale::Ok: break;
    }
    // Tested on the scaled value rather than on the typed sign, so "-0" falls under the zero rule
    // below.
    if (value < 0 && !rule.allowNegative)
        return refused<int64_t>(rule.message, fw::text("Amount cannot be negative"));
    if (value == 0 && !rule.allowZero)
        return refused<int64_t>(rule.message, fw::text("Amount must be more than 0"));
    if (rule.most && value > *rule.most)
        return refused<int64_t>(rule.message, fw::text("Amount is too large"));
    return read(value);
}

Reading<Decimal> readPercent(const QString& typed, const PercentRule& rule)
{
    QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    // One percent sign is optional, with or without a space before it; in "5%%" the second one
    // remains and is refused as a non-digit.
    if (t.endsWith(u'%'))
        t = t.chopped(1).trimmed();
    const Parts p = split(t);
    if (p.fault != Fault::None)
        return refused<Decimal>(rule.message, fw::text("Enter a percentage in digits, such as 10 or 12.5"));
    // Decimal holds no more than kPlaces decimals, and tenThousandths can only scale upwards, so
    // more places cannot be allowed.
    const int places = std::clamp(rule.decimals, 0, Decimal::kPlaces);
    int64_t value = 0;
    const Scale s = scaled(p, places, value);
    if (s == Scale::TooManyPlaces)
        return refused<Decimal>(rule.message, fw::text("Enter at most {places} decimals", {{"places", QString::number(places)}}));
    int64_t raw = 0;
    // A figure too large for the integer counts as not fitting and shares the refusal for
    // exceeding the limit. The short circuit leaves raw at 0 in that case.
    const bool fits = s == Scale::Ok && tenThousandths(value, places, raw);
    if (p.negative && raw != 0)
        return refused<Decimal>(rule.message, fw::text("A percentage cannot be negative"));
    // fits is tested first because raw means something only when the scaling succeeded.
    if (!fits || Decimal::fromRaw(raw) > rule.most) {
        if (!rule.aboveMessage.isEmpty())
            return refused<Decimal>(rule.message, rule.aboveMessage);
        return refused<Decimal>(rule.message,
                                fw::text("Enter a percentage of at most {most}%", {{"most", rule.most.toString()}}));
    }
    if (raw == 0 && !rule.allowZero)
        return refused<Decimal>(rule.message, fw::text("Enter a percentage above 0"));
    return read(Decimal::fromRaw(raw));
}

// Follows readAmount's steps but ends in a Decimal, so "1.5" at 2 places goes from 150 to 15000
// ten-thousandths.
Reading<Decimal> readQuantity(const QString& typed, const QuantityRule& rule)
{
    if (typed.trimmed().isEmpty())
        return {};
    const Parts p = split(typed);
    if (p.fault == Fault::NotANumber)
        return refused<Decimal>(rule.message, fw::text("Enter a quantity in digits, such as 2 or 1.5"));
    if (p.fault == Fault::Comma)
        return refused<Decimal>(rule.message, commaText());
    const int places = std::clamp(rule.decimals, 0, Decimal::kPlaces);
    int64_t value = 0;
    switch (scaled(p, places, value)) {
    case Scale::TooManyPlaces:
        return refused<Decimal>(rule.message,
                                places == 0 ? fw::text("Enter a whole quantity, without decimals")
                                            : fw::text("Enter at most {places} decimals", {{"places", QString::number(places)}}));
    case Scale::TooLarge: return refused<Decimal>(rule.message, fw::text("Quantity is too large"));
    case Scale::Ok: break;
    }
    int64_t raw = 0;
    // A second overflow check: a number that fits at the rule's places can still be too large in
    // ten-thousandths.
    if (!tenThousandths(value, places, raw))
        return refused<Decimal>(rule.message, fw::text("Quantity is too large"));
    if (raw < 0)
        return refused<Decimal>(rule.message, fw::text("Quantity cannot be negative"));
    if (raw == 0 && !rule.allowZero)
        return refused<Decimal>(rule.message, fw::text("Quantity must be more than 0"));
    if (rule.most && Decimal::fromRaw(raw) > *rule.most)
        return refused<Decimal>(rule.message, fw::text("Quantity is too large"));
    return read(Decimal::fromRaw(raw));
}

// Reuses readQuantity with no decimals, so "3.0" is accepted as 3 and "3.5" is refused. The upper
// limit is left out of the borrowed rule and checked here, where the message can name the count.
Reading<int64_t> readCount(const QString& typed, const CountRule& rule)
{
    QuantityRule whole;
    whole.decimals = 0;
    whole.allowZero = rule.allowZero;
    whole.message = rule.message;
    const Reading<Decimal> reading = readQuantity(typed, whole);
    // Covers blank input as well as refusals; for a blank the error passed on is empty.
    if (!reading.value)
        return Reading<int64_t>{std::nullopt, reading.error};
    // Exact, because no decimals were allowed: 3 is held as 30000 and divides back to 3.
    const int64_t count = reading.value->raw() / Decimal::kScale;
    if (rule.most && count > *rule.most) {
        // The rule's general message takes precedence over the one for exceeding the limit, and
        // the built-in text comes last.
        if (!rule.message.isEmpty())
            return refused<int64_t>(rule.message, {});
        if (!rule.aboveMessage.isEmpty())
            return refused<int64_t>(rule.aboveMessage, {});
        return refused<int64_t>({}, fw::text("Enter at most {most}", {{"most", QString::number(*rule.most)}}));
    }
    return Reading<int64_t>{count, {}};
}

Reading<QDate> readDate(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    // The \2 demands the same separator twice: "5/3/2025" matches and "5/3-2025" does not. The
    // separator takes up a capture, so the month is group 3 and the year group 4.
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4})$"));
    static const QRegularExpression dayWord(QStringLiteral("^(\\d{1,2})[ -]+([A-Za-z]+)\\.?[ ,-]+(\\d{4})$"));
    static const QRegularExpression wordDay(QStringLiteral("^([A-Za-z]+)\\.? +(\\d{1,2}),? +(\\d{4})$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return dateOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Day before month: "5/3/2025" is 5 March.
    if (const auto m = dayFirst.match(t); m.hasMatch())
        return dateOf(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    if (const auto m = dayWord.match(t); m.hasMatch()) {
        // monthOfWord gives 0 for an unknown word, which skips the return and ends in the refusal
        // at the bottom.
        if (const int month = monthOfWord(m.captured(2)))
            return dateOf(m.captured(3).toInt(), month, m.captured(1).toInt());
    }
    if (const auto m = wordDay.match(t); m.hasMatch()) {
        if (const int month = monthOfWord(m.captured(1)))
            return dateOf(m.captured(3).toInt(), month, m.captured(2).toInt());
    }
    return Reading<QDate>{std::nullopt, invalidDateText()};
}

// A month is represented by its first day: "March 2025", "3/2025" and "2025-03" all read as 1
// March 2025.
Reading<QDate> readMonth(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression word(QStringLiteral("^([A-Za-z]+)\\.?[ ,-]+(\\d{4})$"));
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,2})[/.-](\\d{4})$"));
    static const QRegularExpression isoMonth(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    if (const auto m = word.match(t); m.hasMatch()) {
        if (const int month = monthOfWord(m.captured(1)))
            return dateOf(m.captured(2).toInt(), month, 1);
    }
    if (const auto m = numeric.match(t); m.hasMatch())
        return dateOf(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (const auto m = isoMonth.match(t); m.hasMatch())
        return dateOf(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    // A full date is accepted too and moved to the first of its month, so "15 Mar 2025" also gives
    // 1 March. A refusal passes through with readDate's error.
    Reading<QDate> day = readDate(t);
    if (day.value)
        day.value = QDate(day.value->year(), day.value->month(), 1);
    return day;
}

Reading<QTime> readTime(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression clock24(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    // Needs exactly four digits: "0930" is 9:30, while "930" matches no pattern.
    static const QRegularExpression compact(QStringLiteral("^(\\d{2})(\\d{2})$"));
    static const QRegularExpression clock12(QStringLiteral("^(\\d{1,2})(?:[:.](\\d{2}))?\\s*([AaPp])\\.?\\s*[Mm]\\.?$"));
    // The patterns check only the shape; QTime refuses hours above 23 and minutes or seconds above
    // 59.
    auto timeOf = [](int h, int m, int s) {
        const QTime at(h, m, s);
        return at.isValid() ? read(at) : Reading<QTime>{std::nullopt, invalidTimeText()};
    };
    if (const auto m = clock24.match(t); m.hasMatch())
        return timeOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (const auto m = compact.match(t); m.hasMatch())
        return timeOf(m.captured(1).toInt(), m.captured(2).toInt(), 0);
    if (const auto m = clock12.match(t); m.hasMatch()) {
        const int hour = m.captured(1).toInt();
        // Checked before the conversion below, which would otherwise quietly turn "13 pm" into
        // 13:00.
        if (hour < 1 || hour > 12)
            return Reading<QTime>{std::nullopt, invalidTimeText()};
        const bool pm = m.captured(3).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        // The remainder makes 12 count as 0: 12 AM is 00:00, 12 PM is 0 + 12 = 12:00, and 9 PM is
        // 9 + 12 = 21:00.
        return timeOf(hour % 12 + (pm ? 12 : 0), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt(), 0);
    }
    return Reading<QTime>{std::nullopt, invalidTimeText()};
}

// The validator owns its rule, so the caller's copy need not outlive the field. It reports only
// the error; code that needs the amount has to call readAmount with an equal rule.
void makeAmountField(fw::FormField& field, AmountRule rule)
{
    field.addValidator([rule = std::move(rule)](const QString& text) { return readAmount(text, rule).error; },
                       fw::FormField::RuleKind::Reading);
}

void makePercentField(fw::FormField& field, PercentRule rule)
{
    field.addValidator([rule = std::move(rule)](const QString& text) { return readPercent(text, rule).error; },
                       fw::FormField::RuleKind::Reading);
}

void makeQuantityField(fw::FormField& field, QuantityRule rule)
{
    field.addValidator([rule = std::move(rule)](const QString& text) { return readQuantity(text, rule).error; },
                       fw::FormField::RuleKind::Reading);
}

// Blank text produces no error in readCount, so this does not make the field required.
void makeCountField(fw::FormField& field, CountRule rule)
{
    field.addValidator([rule = std::move(rule)](const QString& text) { return readCount(text, rule).error; },
                       fw::FormField::RuleKind::Reading);
}

void makeDateField(fw::FormField& field, bool required)
{
    // readDate accepts blank text, so the demand for a date has to be set on the field itself.
    field.setRequired(required, dateRequiredText());
    // Tagged: the kit's date field makes the field it is built over a date field on every build.
    field.setTaggedValidator(
        QStringLiteral("typed.date"), [](const QString& text) { return readDate(text).error; }, fw::FormField::RuleKind::Reading);
}

void makeTimeField(fw::FormField& field, bool required)
{
    // The field's required setting is touched only when a time is demanded; otherwise it stays as
    // the caller left it.
    if (required)
        field.setRequired(true, fw::text("Time is required"));
    field.addValidator([](const QString& text) { return readTime(text).error; }, fw::FormField::RuleKind::Reading);
}

} // namespace typed
