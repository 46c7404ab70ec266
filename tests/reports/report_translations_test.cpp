// The words of payment methods and order types come from the translation table of the language in
// use, whatever the code's case; a code no list knows stays as it came.
#include "app/core/utils/report_translations.h"
#include "framework/translations.h"

#include <gtest/gtest.h>

namespace report_translations_test {

// Puts a small table for the language "ur" into the shared lookup before each test and empties the
// lookup afterwards. Words such as "Naqad" and "Counter" resemble no code, so a match shows that
// the table was read.
class ReportWords : public testing::Test {
protected:
    void SetUp() override
    {
        fw::TextTable urdu;
        urdu.insert(QStringLiteral("textCash"), QStringLiteral("Naqad"));
        urdu.insert(QStringLiteral("textCreditCard"), QStringLiteral("Card"));
        urdu.insert(QStringLiteral("textBankTransfer"), QStringLiteral("Bank"));
        urdu.insert(QStringLiteral("textOnline"), QStringLiteral("Online (ur)"));
        urdu.insert(QStringLiteral("textPOS"), QStringLiteral("Counter"));
        urdu.insert(QStringLiteral("textTakeAway"), QStringLiteral("Saath le jayen"));
        urdu.insert(QStringLiteral("textHomeDelivery"), QStringLiteral("Ghar tak"));
        auto& lookup = fw::Translations::instance();
        // The lookup is one instance shared by the whole program, so tables left by an earlier
        // test go first; otherwise they could answer for a key this table lacks.
        lookup.clear();
        lookup.install({{QStringLiteral("ur"), urdu}});
        lookup.setLocale(fw::Locale{QStringLiteral("ur"), {}});
    }
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_F(ReportWords, PaymentMethodsAndOrderTypesTakeTheLanguagesWords)
{
    // "CASH" and "cash" both reach textCash, while "credit_card" and "Card" share one word. "UPI"
    // and "wallet" match nothing and come back with their own case kept.
    const std::pair<const char*, const char*> payments[] = {
        {"cash", "Naqad"}, {"CASH", "Naqad"}, {"credit_card", "Card"}, {"Card", "Card"}, {"BANK_TRANSFER", "Bank"},
        {"UPI", "UPI"},    {"wallet", "wallet"}, {"", ""},
    };
    for (const auto& [code, word] : payments)
        EXPECT_EQ(ReportTranslations::translatePaymentMethod(QString::fromUtf8(code)), QString::fromUtf8(word)) << code;
    // "OFFLINE" takes the word stored under textPOS, which is "Counter". "Kiosk" matches no type,
    // and an empty code stays empty.
    const std::pair<const char*, const char*> types[] = {
        {"online", "Online (ur)"}, {"OFFLINE", "Counter"}, {"take_away", "Saath le jayen"}, {"HOME_DELIVERY", "Ghar tak"},
        {"Kiosk", "Kiosk"},        {"", ""},
    };
    for (const auto& [code, word] : types)
        EXPECT_EQ(ReportTranslations::translateOrderType(QString::fromUtf8(code)), QString::fromUtf8(word)) << code;
}

} // namespace report_translations_test
