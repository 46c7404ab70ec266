// Phone numbers in one international form: "+", the dial code and the national number without
// its leading 0. The country rules are a built-in table; the active country is Pakistan.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <optional>

#include <boost/json/fwd.hpp>

struct PhoneNumberConfig {
    QString dialCode;
    int minLength = 0;
    int maxLength = 0;
    std::optional<int> maxInternationalLength;
    std::optional<QString> nationalPattern;
    QStringList leadingDigits;
    std::optional<QString> example;
    std::optional<QString> validationMessage;
    QStringList blockedPrefixes;

    static PhoneNumberConfig fromMap(const QVariantMap& map);
    // The entry of a country code; a code missing from the table gives the PK entry.
    static PhoneNumberConfig forCountry(const QString& countryCode);
    static inline const QString kActiveCountry = QStringLiteral("PK");
};

struct PhoneValidationResult {
    bool isValid = false;
    QString formatted; // set when valid
    QString message;   // set when invalid
};

class PhoneNumberUtils {
public:
    static QString getDialCode();      // "+92"
    static QString phoneCodeText();    // "(+92) "
    static int getPhoneNumberLength(); // 10
    static QString getPlaceholder();   // "3xxxxxxxxx"
    static QString stripDialCode(const QString& number);
    static PhoneValidationResult validateAndFormat(const QString& typed);
    static PhoneValidationResult validateAndFormat(const QString& typed, const PhoneNumberConfig& config);
};

// The open phone verification kept in the box under "userOTP" between sending and checking.
struct OtpSession {
    QString sessionId;
    QString phoneNumber;
    QString role;

    static inline const QString kBoxKey = QStringLiteral("userOTP");
    QString toString() const;
    boost::json::object toMap() const;
    // Absent or non-text fields read as empty text.
    static OtpSession fromMap(const boost::json::object& map);
    bool operator==(const OtpSession&) const = default;
};
