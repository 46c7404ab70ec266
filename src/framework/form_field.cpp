/*
 * Judges and shapes the text of one input, and converts amounts between text and integer minor
 * units. What the user types enters through input(), passes the formatters in order and is stored
 * in `text`; storing it runs no rule, so `error` stays as it was until something such as
 * validate() or clearError() sets it. check() and checkReading() share checkRules() and differ
 * only in which validators they ask. Focus requests and Enter travel as signals, and Enter can be
 * passed on to another field.
 */
#include "framework/form_field.h"

#include "framework/form_bindings.h"

#include <QtGui/QValidator>

#include <algorithm>
#include <limits>

namespace fw {

FormField::FormField(QString initial, Validator validator) : text(std::move(initial))
{
    setValidator(std::move(validator));
}

// Bindings and relaying fields hold this token. It turns false before the members are destroyed,
// so a holder that still has it locked can tell too.
FormField::~FormField()
{
    *m_alive = false;
}

// Drops tagged rules as well, but leaves the required and choice rules, which are kept outside the
// list.
void FormField::setValidator(Validator validator)
{
    m_validators.clear();
    addValidator(std::move(validator));
}

// An empty function is left out because checkRules() calls the list's entries untested, and
// calling an empty std::function throws.
void FormField::addValidator(Validator validator, RuleKind kind)
{
    if (validator)
        m_validators.push_back({QString(), std::move(validator), kind});
}

void FormField::setTaggedValidator(const QString& tag, Validator validator, RuleKind kind)
{
    // Untagged rules all carry an empty tag, so an empty `tag` must match none of them; the call
    // then only appends, like addValidator().
    auto at =
        std::find_if(m_validators.begin(), m_validators.end(), [&](const Rule& v) { return !tag.isEmpty() && v.tag == tag; });
    if (at == m_validators.end()) {
        if (validator)
            m_validators.push_back({tag, std::move(validator), kind});
    } else if (validator) {
        at->validator = std::move(validator);
        at->kind = kind;
    } else {
        m_validators.erase(at);
    }
}

// The text, the error, the list in `choices` and the listeners stay. With m_choice false, that
// list no longer restricts the text.
void FormField::resetRules()
{
    m_required = false;
    m_requiredMessage.clear();
    m_choice = false;
    m_choiceMessage.clear();
    m_validators.clear();
    m_formatters.clear();
}

void FormField::setRequired(bool required, QString message)
{
    m_required = required;
    m_requiredMessage = std::move(message);
}

void FormField::addFormatter(Formatter formatter)
{
    if (formatter)
        m_formatters.push_back(std::move(formatter));
}

void FormField::setChoices(std::vector<Choice> list, QString message)
{
    m_choice = true;
    m_choiceMessage = std::move(message);
    // Worked out before `list` is moved away. The new choices are set before the text is cleared,
    // so whoever reacts to the text finds the new list in place.
    const bool known = std::any_of(list.begin(), list.end(), [&](const Choice& c) { return c.value == text.value(); });
    choices.set(std::move(list));
    if (!known)
        text.set({});
}

QString FormField::check() const
{
    return checkRules(false);
}

QString FormField::checkReading() const
{
    return checkRules(true);
}

// An empty result means "passed", so the required and choice messages must not be empty.
// Validators run on empty text too and get it untrimmed: money() and wholeNumber() let an empty
// text pass, exactLength(4) does not.
QString FormField::checkRules(bool readingOnly) const
{
    const QString& value = text.value();
    if (m_required && value.trimmed().isEmpty())
        return m_requiredMessage;
    if (m_choice && !value.isEmpty()) {
        const auto& list = choices.value();
        if (std::none_of(list.begin(), list.end(), [&](const Choice& c) { return c.value == value; }))
            return m_choiceMessage;
    }
    for (const Rule& rule : m_validators) {
        if (readingOnly && rule.kind != RuleKind::Reading)
            continue;
        QString message = rule.validator(value);
        if (!message.isEmpty())
            return message;
    }
    return {};
}

bool FormField::validate()
{
    const QString message = check();
    error.set(message);
    return message.isEmpty();
}

QString FormField::format(const QString& typed) const
{
    QString shaped = typed;
    for (const Formatter& formatter : m_formatters)
        shaped = formatter(shaped);
    return shaped;
}

bool FormField::isValid() const
{
    return check().isEmpty();
}

void FormField::clearError()
{
    error.set({});
}

void FormField::requestFocus()
{
    m_focusRequests.emit();
}

// Counts focus listeners, one of which each binding adds in finish(); any other onFocusRequest()
// listener counts as a widget as well.
bool FormField::hasWidget() const
{
    return m_focusRequests.listenerCount() > 0;
}

Subscription FormField::onFocusRequest(std::function<void()> listener)
{
    return m_focusRequests.connect(std::move(listener));
}

Subscription FormField::onSubmitted(std::function<void()> listener)
{
    return m_submitted.connect(std::move(listener));
}

// The relay token is read after this field's own listeners have run, so a target that one of them
// destroyed is not called.
void FormField::submitted()
{
    m_submitted.emit();
    const auto relayAlive = m_relayAlive.lock();
    if (relayAlive && *relayAlive)
        m_relay->submitted();
}

// Follows the relay from field to field, as submitted() does, so relays must not form a ring: the
// calls would not end.
bool FormField::takesSubmission() const
{
    if (m_submitted.listenerCount() > 0)
        return true;
    const auto relayAlive = m_relayAlive.lock();
    return relayAlive && *relayAlive && m_relay->takesSubmission();
}

void FormField::relaySubmissionsTo(FormField& target)
{
    m_relay = &target;
    m_relayAlive = target.aliveToken();
}

// Returns what `text` holds after the store, which the line and multi-line bindings compare with
// their widget to see whether it must be corrected.
QString FormField::input(const QString& typed)
{
    text.set(format(typed));
    return text.value();
}

void bindField(FormField& field, QLineEdit* edit, QLabel* errorLabel)
{
    bindText(field, edit, errorLabel).release();
}

namespace formatters {

FormField::Formatter digitsOnly()
{
    return [](const QString& value) {
        QString digits;
        // Takes ASCII digits only, so digits of other scripts are dropped: "+1 (23)" becomes
        // "123".
        for (QChar c : value)
            if (c >= u'0' && c <= u'9')
                digits.append(c);
        return digits;
    };
}

FormField::Formatter maxLength(int length)
{
    // QString::left() returns the whole text for a negative count, so a negative length is raised
    // to 0 and keeps nothing.
    return [length](const QString& value) { return value.left(std::max(0, length)); };
}

FormField::Formatter upperCase()
{
    return [](const QString& value) { return value.toUpper(); };
}

} // namespace formatters

namespace validators {

FormField::Validator acceptedBy(std::shared_ptr<QValidator> validator, QString message)
{
    return [validator = std::move(validator), message = std::move(message)](const QString& value) {
        // QValidator::validate() may alter the text it is given, so it works on a copy. A null
        // validator fails any text.
        QString copy = value;
        int position = 0;
        return validator && validator->validate(copy, position) == QValidator::Acceptable ? QString() : message;
    };
}

FormField::Validator exactLength(int length, QString message)
{
    return [length, message = std::move(message)](const QString& value) { return value.size() == length ? QString() : message; };
}

FormField::Validator money(QString message, int decimals)
{
    return [message = std::move(message), decimals](const QString& value) {
        // Tests whether an amount was read, not its value, so "0" passes.
        return value.trimmed().isEmpty() || minorUnits(value, decimals) ? QString() : message;
    };
}

FormField::Validator wholeNumber(qint64 least, qint64 most, QString message)
{
    return [least, most, message = std::move(message)](const QString& value) {
        const QString t = value.trimmed();
        if (t.isEmpty())
            return QString();
        bool ok = false;
        // `ok` is false for "1.5" and for numbers beyond 64 bits, so both fail like a number out
        // of range.
        const qint64 n = t.toLongLong(&ok);
        return ok && n >= least && n <= most ? QString() : message;
    };
}

} // namespace validators

// Reads "1,250.75" with two places as whole 1250 and fraction 75, giving 1250 * 100 + 75 = 125075.
// "12." and ".5" are amounts (1200 and 50); "." and "-" are not. A comma is skipped only after the
// first whole digit and refused after the point.
std::optional<qint64> minorUnits(const QString& typed, int decimals)
{
    const QString t = typed.trimmed();
    if (t.isEmpty() || decimals < 0 || decimals > 6)
        return std::nullopt;
    int i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative)
        ++i;
    qint64 whole = 0;
    int wholeDigits = 0;
    // About 922 thousand million whole units, whatever `decimals` is. Checked after each digit, it
    // keeps both the next `whole * 10` and the final product with a scale of up to 1,000,000
    // inside 64 bits.
    constexpr qint64 kMost = std::numeric_limits<qint64>::max() / 10'000'000; // room for the places
    for (; i < t.size() && t[i] != u'.'; ++i) {
        if (t[i] == u',' && wholeDigits > 0)
            continue; // thousands separators
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        whole = whole * 10 + (t[i].unicode() - u'0');
        ++wholeDigits;
        if (whole > kMost)
            return std::nullopt;
    }
    qint64 fraction = 0;
    int places = 0;
    if (i < t.size()) { // the point
        for (++i; i < t.size(); ++i) {
            // Extra places are refused rather than rounded, even zeros: with two places "12.500"
            // is no amount.
            if (t[i] < u'0' || t[i] > u'9' || ++places > decimals)
                return std::nullopt;
            fraction = fraction * 10 + (t[i].unicode() - u'0');
        }
        if (places == 0 && wholeDigits == 0)
            return std::nullopt;
    }
    if (wholeDigits == 0 && places == 0)
        return std::nullopt;
    // Fills up missing places: the 5 of "12.5" becomes 50, not 5 minor units.
    for (int p = places; p < decimals; ++p)
        fraction *= 10;
    qint64 scale = 1;
    for (int p = 0; p < decimals; ++p)
        scale *= 10;
    const qint64 minor = whole * scale + fraction;
    // The sign comes last so that it covers the fraction too: "-12.50" is -(1200 + 50), not -1200
    // + 50.
    return negative ? -minor : minor;
}

// `decimals` must not exceed 18, or the scale overflows. The sign is kept apart because division
// would lose it: -5 with two places has magnitude 5, gives 0 and 05, and becomes "-0.05".
QString majorText(qint64 minor, int decimals)
{
    qint64 scale = 1;
    for (int p = 0; p < decimals; ++p)
        scale *= 10;
    const bool negative = minor < 0;
    // The magnitude as unsigned, so the most negative amount is written too.
    const quint64 magnitude = negative ? quint64(-(minor + 1)) + 1 : quint64(minor);
    QString out = QString::number(magnitude / quint64(scale));
    // Padded with zeros to `decimals` digits; without that, 1205 would read "12.5" instead of
    // "12.05".
    if (decimals > 0)
        out += u'.' + QStringLiteral("%1").arg(magnitude % quint64(scale), decimals, 10, QLatin1Char('0'));
    return negative ? u'-' + out : out;
}

} // namespace fw
