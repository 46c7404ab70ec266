/*
 * Checks typed phone numbers against the rules of a country and writes them as dial code plus
 * national number. The rules start as rows of a fixed table, become a PhoneNumberConfig through
 * fromMap, and the one for the active country is kept for the whole run. The PhoneNumberUtils
 * getters and the one-argument validateAndFormat read that kept config, and the AppUtils functions
 * add an error toast on top. The map conversions of OtpSession are here too.
 */
#include "app/core/utils/phone_number_utils.h"

#include "app/core/utils/app_utils.h"
#include "app/core/constants/translation_keys.h"
#include "framework/form_field.h"
#include "framework/feedback.h"

#include <QtCore/QRegularExpression>

#include <boost/json.hpp>

namespace {

// Builds one table row. The key spellings must match those in fromMap, where a missing key gives
// an empty or zero value, not an error.
QVariantMap entry(const char* dial, int min, int max, int maxIntl, const char* pattern, QStringList leading, const char* example,
                  const char* country, bool available)
{
    return {{QStringLiteral("countryCode"), QString::fromLatin1(country)},
            {QStringLiteral("available"), available},
            {QStringLiteral("dialCode"), QString::fromLatin1(dial)},
            {QStringLiteral("minLength"), min},
            {QStringLiteral("maxLength"), max},
            {QStringLiteral("maxInternationalLength"), maxIntl},
            {QStringLiteral("nationalPattern"), QString::fromLatin1(pattern)},
            {QStringLiteral("leadingDigits"), leading},
            {QStringLiteral("example"), QString::fromLatin1(example)},
            {QStringLiteral("validationMessage"), QStringLiteral("Enter a valid phone number")},
            {QStringLiteral("blockedPrefixes"), QStringList{}}};
}

const QHash<QString, QVariantMap>& table()
{
    // The third number of a row is the longest international form, counted in digits without the
    // plus: 2 + 10 = 12 for PK, 1 + 10 = 11 for US, 3 + 9 = 12 for AE.
    static const QHash<QString, QVariantMap> t{
        {QStringLiteral("PK"), entry("+92", 10, 10, 12, "^3\\d{2}\\d{7}$", {QStringLiteral("3")}, "3xxxxxxxxx", "PK", true)},
        {QStringLiteral("US"),
         entry("+1", 10, 10, 11, "^[2-9]\\d{2}[2-9]\\d{6}$", {"2", "3", "4", "5", "6", "7", "8", "9"}, "2015550123", "US",
               false)},
        {QStringLiteral("AE"),
         entry("+971", 9, 9, 12, "^(50|52|54|55|56|58)\\d{7}$", {"50", "52", "54", "55", "56", "58"}, "501234567", "AE", false)},
    };
    return t;
}

// Keeps "not given" apart from an empty text: a missing or null value gives nullopt, which lets
// validateAndFormat skip the pattern check or fall back to its own message.
std::optional<QString> optionalText(const QVariantMap& map, const char* key)
{
    const QVariant v = map.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

PhoneNumberConfig PhoneNumberConfig::fromMap(const QVariantMap& map)
{
    PhoneNumberConfig c;
    c.dialCode = map.value(QStringLiteral("dialCode")).toString();
    c.minLength = map.value(QStringLiteral("minLength"), 0).toInt();
    c.maxLength = map.value(QStringLiteral("maxLength"), 0).toInt();
    // Left unset when the key is missing, so that validateAndFormat works out a limit. Read as 0,
    // it would refuse every number.
    if (map.contains(QStringLiteral("maxInternationalLength")))
        c.maxInternationalLength = map.value(QStringLiteral("maxInternationalLength")).toInt();
    c.nationalPattern = optionalText(map, "nationalPattern");
    c.leadingDigits = map.value(QStringLiteral("leadingDigits")).toStringList();
    c.example = optionalText(map, "example");
    c.validationMessage = optionalText(map, "validationMessage");
    c.blockedPrefixes = map.value(QStringLiteral("blockedPrefixes")).toStringList();
    return c;
}

PhoneNumberConfig PhoneNumberConfig::forCountry(const QString& countryCode)
{
    const auto& t = table();
    auto it = t.constFind(countryCode);
    // A country without a row gets the rules of PK, so the caller receives a filled config for any
    // code.
    return fromMap(it != t.constEnd() ? *it : t.value(QStringLiteral("PK")));
}

namespace {
const PhoneNumberConfig& active()
{
    // Built on the first call and never changed afterwards, so the reference stays valid and the
    // table is not converted again for each check.
    static const PhoneNumberConfig c = PhoneNumberConfig::forCountry(PhoneNumberConfig::kActiveCountry);
    return c;
}
} // namespace

QString PhoneNumberUtils::getDialCode()
{
    return active().dialCode;
}

QString PhoneNumberUtils::phoneCodeText()
{
    return u'(' + getDialCode() + QStringLiteral(") ");
}

int PhoneNumberUtils::getPhoneNumberLength()
{
    return active().maxLength;
}

QString PhoneNumberUtils::getPlaceholder()
{
    if (active().example && !active().example->isEmpty())
        return *active().example;
    // Without an example the placeholder is a row of zeros as long as the shortest number allowed.
    return QString(active().minLength, u'0');
}

// Accepts the dial code with or without its plus: for "+1", both "+12015550123" and "12015550123"
// give "2015550123". A number with neither start comes back unchanged. Nothing is validated here.
QString PhoneNumberUtils::stripDialCode(const QString& number)
{
    const QString dial = getDialCode();
    if (number.startsWith(dial))
        return number.mid(dial.size());
    const QString bare = dial.mid(1);
    if (!bare.isEmpty() && number.startsWith(bare))
        return number.mid(bare.size());
    return number;
}

PhoneValidationResult PhoneNumberUtils::validateAndFormat(const QString& typed)
{
    return validateAndFormat(typed, active());
}

// Reduces the typed text to the national number, checks it, then puts the dial code in front. With
// the AE rules, "+971 050 1234567" is filtered to "+9710501234567", loses the plus, then "971",
// then the "0", and leaves the nine digits "501234567"; the result is "+971501234567".
PhoneValidationResult PhoneNumberUtils::validateAndFormat(const QString& typed, const PhoneNumberConfig& c)
{
    // The config's own message wins; the text passed in is used only when the config has none.
    auto invalid = [&](const char* fallback) {
        return PhoneValidationResult{false, {}, c.validationMessage.value_or(QString::fromLatin1(fallback))};
    };
    QString digits;
    for (QChar ch : typed)
        if ((ch >= u'0' && ch <= u'9') || ch == u'+')
            digits += ch;
    // Only one leading plus goes. A plus further in stays in the text, and the patterns of the
    // table refuse it, as they allow digits alone.
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    const QString bareDial = c.dialCode.startsWith(u'+') ? c.dialCode.mid(1) : c.dialCode;
    if (!bareDial.isEmpty() && digits.startsWith(bareDial))
        digits.remove(0, bareDial.size());
    // Must follow the removal of the dial code, since in "9710501234567" the zero becomes the
    // first character only then.
    if (digits.startsWith(u'0'))
        digits.remove(0, 1);
    const QString& national = digits;

    if (national.size() < c.minLength || national.size() > c.maxLength)
        return invalid("Invalid phone number length");
    for (const QString& prefix : c.blockedPrefixes)
        if (national.startsWith(prefix))
            return invalid("Phone number prefix not allowed");
    // The leading digits are consulted only when there is no pattern, because a pattern can
    // already fix how a number starts.
    if (!c.leadingDigits.isEmpty() && !c.nationalPattern) {
        const bool allowed = std::any_of(c.leadingDigits.cbegin(), c.leadingDigits.cend(),
                                         [&](const QString& p) { return national.startsWith(p); });
        if (!allowed)
            return invalid("Phone number not allowed for this region");
    }
    if (c.nationalPattern && !QRegularExpression(*c.nationalPattern).match(national).hasMatch())
        return invalid("Invalid phone number format");
    const QString formatted = c.dialCode + national;
    const int maxIntl = c.maxInternationalLength.value_or(c.maxLength + int(c.dialCode.size()));
    // The plus is left out of the count, to match how the limit is given in the table.
    if (QString(formatted).remove(u'+').size() > maxIntl)
        return invalid("Invalid phone number length");
    return PhoneValidationResult{true, formatted, {}};
}

QString OtpSession::toString() const
{
    return QStringLiteral("OtpSession(sessionId: %1, phoneNumber: %2, role: %3)").arg(sessionId, phoneNumber, role);
}

boost::json::object OtpSession::toMap() const
{
    return {{"sessionId", sessionId.toStdString()}, {"phoneNumber", phoneNumber.toStdString()}, {"role", role.toStdString()}};
}

OtpSession OtpSession::fromMap(const boost::json::object& map)
{
    // A key that is missing or does not hold a string gives an empty text, so a damaged record
    // reads as a session without an id, which verifyOtp refuses.
    auto text = [&](const char* key) {
        const auto* v = map.if_contains(key);
        return v && v->is_string() ? QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size())) : QString();
    };
    return OtpSession{text("sessionId"), text("phoneNumber"), text("role")};
}

QString AppUtils::formatPhoneNumber(const QString& text, bool showError)
{
    const PhoneValidationResult result = PhoneNumberUtils::validateAndFormat(text);
    if (result.isValid)
        return result.formatted;
    // An invalid number gives an empty text either way; showError only decides whether the user is
    // told.
    if (showError)
        fw::toastError(result.message.isEmpty() ? QStringLiteral("Invalid phone number entered") : result.message);
    return {};
}

QString AppUtils::getFormattedPhoneNumberUsingPrefix(const fw::FormField& field, const QString& prefix)
{
    const QString dial = prefix.trimmed().isEmpty() ? PhoneNumberUtils::getDialCode() : prefix.trimmed();
    const QString national = field.text.value().trimmed();
    // An empty field is not validated, since the dial code alone is no number. Its result has no
    // formatted text, so it ends in the error toast below.
    const PhoneValidationResult result =
        national.isEmpty() ? PhoneValidationResult{} : PhoneNumberUtils::validateAndFormat(dial + national);
    if (result.isValid && !result.formatted.isEmpty())
        return result.formatted;
    fw::toastError(TranslationKeys::textInvalidPhoneNumberEntered());
    return {};
}
