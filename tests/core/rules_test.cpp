#include "app/core/utils/app_utils.h"
#include "app/core/utils/notification_constants.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/utils/status_utils.h"
#include "framework/feedback.h"
#include "framework/form_field.h"
#include "l10n/english.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

TEST(PhoneNumbers, ValidateAndFormat)
{
    struct Case {
        const char* typed;
        const char* formatted; // empty: refused with the entry's message
    };
    const Case cases[] = {
        {"+923001234567", "+923001234567"},
        {"923001234567", "+923001234567"},
        {"03001234567", "+923001234567"},
        {"3001234567", "+923001234567"},
        {" 0300-123 4567 ", "+923001234567"},
        {"+92 (300) 123-4567", "+923001234567"},
        {"03OO1234567x", ""}, // letters dropped: only nine digits remain
        {"300123456", ""},    // nine digits
        {"30012345678", ""},  // eleven digits
        {"4001234567", ""},   // does not start with 3
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto result = PhoneNumberUtils::validateAndFormat(QString::fromLatin1(c.typed));
        const bool valid = *c.formatted != '\0';
        EXPECT_EQ(result.isValid, valid) << c.typed;
        EXPECT_EQ(result.formatted, QString::fromLatin1(c.formatted)) << c.typed;
        EXPECT_EQ(result.message, valid ? QString() : QStringLiteral("Enter a valid phone number")) << c.typed;
    }
    EXPECT_EQ(
        PhoneNumberUtils::validateAndFormat(QStringLiteral("0501234567"), PhoneNumberConfig::forCountry(QStringLiteral("AE")))
            .formatted,
        QStringLiteral("+971501234567"));
    EXPECT_EQ(PhoneNumberConfig::forCountry(QStringLiteral("ZZ")).dialCode, QStringLiteral("+92"));
}

TEST(PhoneNumbers, RuleMessagesWithoutAConfiguredOne)
{
    PhoneNumberConfig c;
    c.dialCode = QStringLiteral("+44");
    c.minLength = 4;
    c.maxLength = 6;
    c.leadingDigits = {QStringLiteral("7")};
    c.blockedPrefixes = {QStringLiteral("70")};
    c.maxInternationalLength = 7;
    EXPECT_EQ(PhoneNumberUtils::validateAndFormat(QStringLiteral("123"), c).message,
              QStringLiteral("Invalid phone number length"));
    EXPECT_EQ(PhoneNumberUtils::validateAndFormat(QStringLiteral("7012"), c).message,
              QStringLiteral("Phone number prefix not allowed"));
    EXPECT_EQ(PhoneNumberUtils::validateAndFormat(QStringLiteral("8123"), c).message,
              QStringLiteral("Phone number not allowed for this region"));
    EXPECT_EQ(PhoneNumberUtils::validateAndFormat(QStringLiteral("712345"), c).message,
              QStringLiteral("Invalid phone number length"));
    EXPECT_EQ(PhoneNumberUtils::validateAndFormat(QStringLiteral("71234"), c).formatted, QStringLiteral("+4471234"));
    c.nationalPattern = QStringLiteral("^79\\d+$");
    EXPECT_EQ(PhoneNumberUtils::validateAndFormat(QStringLiteral("7812"), c).message,
              QStringLiteral("Invalid phone number format"));
}

TEST(PhoneNumbers, SmallHelpersAndTheErrorToast)
{
    EXPECT_EQ(PhoneNumberUtils::getDialCode(), QStringLiteral("+92"));
    EXPECT_EQ(PhoneNumberUtils::phoneCodeText(), QStringLiteral("(+92) "));
    EXPECT_EQ(PhoneNumberUtils::getPlaceholder(), QStringLiteral("3xxxxxxxxx"));
    EXPECT_EQ(PhoneNumberUtils::getPhoneNumberLength(), 10);
    EXPECT_EQ(PhoneNumberUtils::stripDialCode(QStringLiteral("+923001234567")), QStringLiteral("3001234567"));
    EXPECT_EQ(PhoneNumberUtils::stripDialCode(QStringLiteral("923001234567")), QStringLiteral("3001234567"));
    EXPECT_EQ(PhoneNumberUtils::stripDialCode(QStringLiteral("03001234567")), QStringLiteral("03001234567"));

    QStringList toasts;
    auto previous = fw::setFeedbackSink({[&](fw::ToastKind kind, const QString&, const QString& message) {
                                             if (kind == fw::ToastKind::Error)
                                                 toasts.append(message);
                                         },
                                         {},
                                         {}});
    EXPECT_EQ(AppUtils::formatPhoneNumber(QStringLiteral("0300 1234567"), true), QStringLiteral("+923001234567"));
    EXPECT_EQ(AppUtils::formatPhoneNumber(QStringLiteral("12"), false), QString());
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_EQ(AppUtils::formatPhoneNumber(QStringLiteral("12"), true), QString());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Enter a valid phone number")});
    fw::setFeedbackSink(previous);
}

TEST(PhoneNumbers, AFieldsNumberAfterItsPrefixOrTheToastAndNothing)
{
    // The refusal is a text of the program's table, in English here.
    l10n::installTranslations();
    QStringList toasts;
    auto previous = fw::setFeedbackSink({[&](fw::ToastKind kind, const QString&, const QString& message) {
                                             if (kind == fw::ToastKind::Error)
                                                 toasts.append(message);
                                         },
                                         {},
                                         {}});
    struct Case {
        const char* typed;
        const char* prefix;
        const char* formatted; // "" when refused
    };
    const Case cases[] = {
        {"3001234567", "", "+923001234567"},        // the dial code is the prefix a field shows
        {" 300-123 4567 ", "+92", "+923001234567"}, // blanks and dashes as a person types them
        {"03001234567", "+92", "+923001234567"},    // the national number's leading 0
        {"501234567", "+971", ""},                  // another country's prefix is read by this country's rule
        {"", "", ""},                               // nothing typed: refused, not an empty number sent
        {"30012345", "", ""},                       // too short
        {"4001234567", "", ""},                     // a number this country does not have
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        toasts.clear();
        fw::FormField field;
        field.input(QString::fromLatin1(c.typed));
        const QString formatted = AppUtils::getFormattedPhoneNumberUsingPrefix(field, QString::fromLatin1(c.prefix));
        EXPECT_EQ(formatted, QString::fromLatin1(c.formatted));
        EXPECT_EQ(toasts, formatted.isEmpty() ? QStringList{QStringLiteral("Invalid phone number entered")} : QStringList{});
    }
    fw::setFeedbackSink(previous);
}

TEST(OtpSession, MapFormAndText)
{
    const OtpSession s{QStringLiteral("s1"), QStringLiteral("+923001234567"), QStringLiteral("CUSTOMER")};
    EXPECT_EQ(OtpSession::fromMap(s.toMap()), s);
    EXPECT_EQ(OtpSession::fromMap(boost::json::parse(R"({"phoneNumber": 5})").as_object()), OtpSession{});
    EXPECT_EQ(s.toString(), QStringLiteral("OtpSession(sessionId: s1, phoneNumber: +923001234567, role: CUSTOMER)"));
}

TEST(StatusRules, BusinessAndUserStatus)
{
    struct Case {
        const char* status;
        bool businessActive, businessInactive, userActive, userInactive;
    };
    const Case cases[] = {
        {"", true, false, true, false},          {"   ", true, false, true, false},
        {"01", true, false, true, false},        {" 02 ", false, true, false, true},
        {"Inactive", false, true, false, true},  {"InActive", false, false, false, false},
        {"1", false, false, true, false},        {"06", false, false, false, true},
        {"DISABLED", false, false, false, true}, {"Disabled", false, false, false, false},
        {"03", false, false, false, false},      {"aCtive", false, false, false, false},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromLatin1(c.status);
        EXPECT_EQ(BusinessStatusUtils::isActive(s), c.businessActive) << c.status;
        EXPECT_EQ(BusinessStatusUtils::isInactive(s), c.businessInactive) << c.status;
        EXPECT_EQ(UserStatusUtils::isActive(s), c.userActive) << c.status;
        EXPECT_EQ(UserStatusUtils::isInactive(s), c.userInactive) << c.status;
    }
    EXPECT_TRUE(UserStatusUtils::isActive(std::nullopt));
    EXPECT_FALSE(UserStatusUtils::isInactive(std::nullopt));
}

TEST(StatusRules, EditPolicyAndRates)
{
    EXPECT_FALSE(BusinessEditPolicy::canEditBooleanSettings(QStringLiteral("SUPER_ADMIN")));
    EXPECT_TRUE(BusinessEditPolicy::canEditLoyaltyProgram(QStringLiteral("SUPER_ADMIN")));
    EXPECT_TRUE(BusinessEditPolicy::canEditBooleanSettings(QStringLiteral("ADMIN")));
    EXPECT_TRUE(BusinessEditPolicy::canEditLoyaltyProgram(QStringLiteral("ADMIN")));
    EXPECT_FALSE(BusinessEditPolicy::isSystemAdmin(QStringLiteral("system_admin")));
    EXPECT_EQ(BusinessTaxUtil::parseRate(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(BusinessTaxUtil::parseRate(QStringLiteral(" 7.5 ")), 7.5);
    EXPECT_EQ(BusinessTaxUtil::parseRate(QString()), 0.0);
}

TEST(StatusRules, WorkingStretchOfAnOrder)
{
    const char* working[] = {"PREPARING",
                             "ASSIGNED_TO_PREPARING",
                             "PREPARING_COMPLETED",
                             "REJECTED_BY_PREPARING",
                             "PACKAGING",
                             "ASSIGNED_TO_PACKAGING",
                             "PACKAGING_COMPLETED",
                             "REJECTED_BY_PACKAGING",
                             "ASSIGNED_TO_ORDER_TAKER",
                             "SERVED",
                             "HOME_DELIVERY",
                             "ASSIGNED_TO_DELIVERY_PERSON",
                             "REJECTED_BY_DELIVERY_PERSON"};
    const char* outside[] = {"DELIVERED", "REJECTED_BY_ADMIN", "REFUNDED", "PENDING", "ACCEPTED", "POS_ACCEPTED", "HOLD", ""};
    for (const char* s : working)
        EXPECT_TRUE(OrderStatusRules::isOrderStateAfterAcceptedButBeforeDelivered(QString::fromLatin1(s))) << s;
    for (const char* s : outside)
        EXPECT_FALSE(OrderStatusRules::isOrderStateAfterAcceptedButBeforeDelivered(QString::fromLatin1(s))) << s;
    // Labels as a status text arrives from older records count as the code they name.
    const std::pair<const char*, bool> labels[] = {
        {"preparing", true}, {"In Delivery", true}, {"Assigned To Preparing", true}, {"Accepted", false},
        {"delivered", false}, {"pos_accepted", false}};
    for (const auto& [text, expected] : labels)
        EXPECT_EQ(OrderStatusRules::isOrderStateAfterAcceptedButBeforeDelivered(QString::fromLatin1(text)), expected)
            << text;
}

TEST(NotificationRules, OneRulePerStatusAndPromoCheckOnlyOnAdminRejection)
{
    const auto& rules = NotificationConstants::fromSenderToReceiverNotificationStatusesMap();
    ASSERT_EQ(rules.front().first, QStringLiteral("ACCEPTED"));
    ASSERT_EQ(rules.back().first, QStringLiteral("ASSIGNED_TO_ORDER_TAKER"));
    for (const auto& [status, rule] : rules) {
        EXPECT_EQ(rule.statusToSend, status);
        EXPECT_EQ(rule.checkAndRemovePromo, status == QLatin1String("REJECTED_BY_ADMIN")) << status.toStdString();
    }
    for (const char* none : {"PENDING", "POS_ACCEPTED", "HOLD", "accepted"})
        EXPECT_FALSE(NotificationConstants::ruleFor(QString::fromLatin1(none))) << none;
    EXPECT_EQ(NotificationConstants::ruleFor(QStringLiteral("HOME_DELIVERY"))->statusToSend, QStringLiteral("HOME_DELIVERY"));
}
