/*
 * Checks that the English text table, the `TranslationKeys` accessors and the error codes agree
 * with one another. One group of tests looks texts up through `fw::tr` or an accessor and compares
 * them with literals. Another walks the table, the accessor records and the code list, and
 * compares them as sets in both directions, so an entry added on one side alone fails. Both rest
 * on one lookup rule: a key with no text comes back unchanged, so getting the key back means the
 * text is missing. The installed translations are shared by the whole process, and one test clears
 * them to see what accessors give without a table.
 */
#include "app/core/constants/translation_key_list.h"
#include "app/core/constants/translation_keys.h"
#include "l10n/error_texts.h"
#include "l10n_fixture.h"
#include "support/default_business_type.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <cstdlib>

namespace {

TEST_F(EnglishInstalled, TextsKeepTheirExactSpelling)
{
    // Spaces count: "PKR  " ends in two, "New  Group" has two in the middle and "Order #: " ends
    // in one. The two country texts differ in their apostrophe, plain in one and U+2019 in the
    // other, so neither can stand in for the other.
    const std::pair<const char*, const char*> cases[] = {
        {"Email", "Email"},
        {"textLogin", "Log In"},
        {"textLoginButton", "Log In"},
        {"textPaymentDelivery", "Cash"},
        {"textOnDelivery", "Cash"},
        {"textInStoreOnly", "In Store"},
        {"textDeliveryChargesPrefix", "PKR  "},
        {"textToolbarNewGroup", "New  Group"},
        {"textOrder", "Order #: "},
        {"textProductsPendingForReview", "123"},
        {"textAppBarInventoryIngredients", "Burger"},
        {"textSelectCountrySubHeading", "We'll use this to show items & services available in your country/region"},
        {"textSelectCountryDesc", "We\u2019ll use this to show items & services available in your country/region"},
        // The hold question keeps its doubled word, as the point of sale's confirmation asks it.
        {"textAreyouSureToHold", "Are you sure you want to want hold this Order?"},
        // The product's name as the sign-in, sign-up and intro screens spell it.
        {"textAppName", "MorVessa"},
        {"textSignup", "New to MorVessa? Sign Up"},
        {"textOnboardingTitle", "Welcome to Morvessa"},
        // Entries spelt out from their key.
        {"textTabAccepted", "Accepted"},
        {"textToolbarProductDetails", "Product Details"},
        {"texttoolbarAllProducts", "All Products"},
        {"textAppBarAddSocials", "Add Socials"},
        {"textVAT", "VAT"},
        {"textDiscount02", "Discount"},
        {"textCreateUpdateTable", "Save Table"},
        // Keys the tables lack, including the resolver's "err_" scheme, come back unchanged.
        {"err_NOT_FOUND", "err_NOT_FOUND"},
        {"textCustomerBehavior", "textCustomerBehavior"},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(fw::tr(key), QString::fromUtf8(text)) << key;
}

// The table is written from its source; an edit made to the table alone would be undone the next
// time the source is spelt out (the product's name and the hold question were, once).
TEST(EnglishTableSource, SpellsOutExactlyTheCommittedTable)
{
    const QString script = QStringLiteral(MORVESSA_TEST_SOURCE_DIR "/../tools/l10n/spell_texts.py");
    ASSERT_TRUE(QFile::exists(script));
    // The script's existence is asserted first, so a missing script fails even on a machine
    // without Python, while a missing interpreter only skips the comparison.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(std::system(("python3 " + script.toStdString() + " --check").c_str()), 0);
}

TEST_F(EnglishInstalled, NoTextIsEmptyAndNoKeyRepeats)
{
    const fw::TextTable& table = l10n::englishTable();
    // An empty table would let the loop below pass without checking anything.
    ASSERT_GT(table.size(), 0);
    // A set drops repeats: ten entries with one key used twice would give 9 against 10.
    EXPECT_EQ(QSet<QString>(table.keys().begin(), table.keys().end()).size(), table.size());
    for (const QString& key : table.keys())
        EXPECT_FALSE(table.value(key).isEmpty()) << key.toStdString();
}

TEST(SupportedLanguages, InstallsTheEnglishTableUnderBothNames)
{
    const fw::LanguageSet set = l10n::SupportedLanguages::keys();
    // Stops the test here on a wrong size, since the lines below index both entries.
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].first, "en_US");
    EXPECT_EQ(set[1].first, "en");
    EXPECT_EQ(set[0].second.keys(), l10n::englishTable().keys());
    EXPECT_EQ(set[1].second.keys(), l10n::englishTable().keys());
}

TEST_F(EnglishInstalled, TextsStayEnglishWhateverTheSystemLanguage)
{
    for (const char* system : {"en_US", "en_GB", "de_DE", "ar", "ja_JP"}) {
        l10n::followSystemLocale(system);
        EXPECT_EQ(TranslationKeys::textLogin(), "Log In") << system;
        EXPECT_EQ(TranslationKeys::textEmail(), "Email") << system;
    }
}

// Placeholders stay in the table's texts; callers fill them.
TEST_F(EnglishInstalled, CountdownTextTakesTheSeconds)
{
    const QString text = TranslationKeys::textUserInactiveLogoutCountdown();
    // Without this, a text that had lost its placeholder would still pass the check that none is
    // left after filling.
    ASSERT_TRUE(text.contains("{seconds}"));
    const QString filled = fw::fillPlaceholders(text, {{"seconds", "5"}});
    EXPECT_FALSE(filled.contains("{seconds}"));
    // The spaces on both sides require the number to stand as a word of its own, as in "in 5
    // seconds", not run into its neighbours.
    EXPECT_TRUE(filled.contains(" 5 "));
}

// Table keys that `MatchTheTable` takes out of the expected set. A listed key must have no record
// of kind `Key`, or it would be reported as one the table lacks. A function of that name may still
// exist, as `TranslationKeys::textInStore()` does.
QSet<QString> keysWithoutAccessor()
{
    return {"textInStore",
            "textInStoreOnly",
            "textActiveOrders",
            "textAddReplacementItems",
            "textMarkAsWaste",
            "textReturnToInventory",
            "textSelectAtLeastOneItem",
            "textSelectAtLeastOneRefundItem",
            "textSelectAtLeastOneReplacementItem",
            "textSelectDisposition",
            "textTermAndConditions",
            "textWasteFromOrderFull",
            "textWasteFromOrderFullDesc",
            "textWasteFromOrderFullSuccess",
            "textWasteFromOrderModeTitle",
            "textWasteFromOrderNoInventoryNote",
            "textWasteFromOrderPartial",
            "textWasteFromOrderPartialDesc",
            "textWasteFromOrderPartialSuccess",
            "textWasteFromOrderSearchHint",
            "textWasteFromOrderSelectQty"};
}

// Splits the keys starting with "error" into texts for codes and three staff form messages that
// count as ordinary keys with accessors. A further "error" key that belongs to no code has to be
// excepted here, otherwise `EveryErrorCodeHasAText` rejects it.
bool isErrorCodeKey(const QString& key)
{
    return key.startsWith("error") && key != "errorStaffUserIdFormat" && key != "errorStaffUserPinInvalid"
        && key != "errorStaffUserPasswordOrPinRequired";
}

// The accessors are generated from the table; this fails when one was edited without the other
// (rerun tools/l10n/spell_texts.py and tools/l10n/gen_translation_keys.py).
TEST(TranslationKeyAccessors, MatchTheTable)
{
    const fw::TextTable& table = l10n::englishTable();
    QSet<QString> expected;
    for (const QString& key : table.keys())
        if (!isErrorCodeKey(key) && !keysWithoutAccessor().contains(key))
            expected.insert(key);

    QSet<QString> read;
    QSet<QString> names;
    for (const TranslationKeyAccessor& a : translationKeyAccessors()) {
        const QString name = QString::fromUtf8(a.name);
        const QString literal = QString::fromUtf8(a.literal);
        EXPECT_FALSE(names.contains(name)) << a.name;
        names.insert(name);
        switch (a.kind) {
        case TranslationKeyAccessor::Kind::Key:
            // An accessor carries the name of its key, with one exception: `textEmail` reads the
            // key "Email".
            EXPECT_TRUE(name == literal || (name == "textEmail" && literal == "Email")) << a.name;
            read.insert(literal);
            break;
        case TranslationKeyAccessor::Kind::Sentence:
            // A sentence is expected to come back as written, which works only while no table key
            // is spelt the same.
            EXPECT_FALSE(table.contains(literal)) << a.name << " passes a table key as a sentence";
            break;
        // Adds nothing to `read`, so a table key reached only through a computed accessor has to
        // be listed in `keysWithoutAccessor`.
        case TranslationKeyAccessor::Kind::Computed: break;
        }
    }
    // Two differences instead of one equality, so a failure names the culprits: with {a, b}
    // expected and {b, c} read, this line reports c and the next one a.
    EXPECT_EQ(read - expected, QSet<QString>()) << "accessors of keys the table lacks";
    EXPECT_EQ(expected - read, QSet<QString>()) << "table keys without an accessor";
}

TEST_F(EnglishInstalled, EveryAccessorGivesAText)
{
    for (const TranslationKeyAccessor& a : translationKeyAccessors()) {
        const QString text = a.read();
        EXPECT_FALSE(text.trimmed().isEmpty()) << a.name;
        if (a.kind == TranslationKeyAccessor::Kind::Key) {
            // The non-empty check can't catch a missing key, because the lookup would return the
            // key itself.
            EXPECT_TRUE(fw::Translations::instance().has(QString::fromUtf8(a.literal))) << a.name << " is missing";
        } else if (a.kind == TranslationKeyAccessor::Kind::Sentence) {
            EXPECT_EQ(text, QString::fromUtf8(a.literal)) << a.name;
        }
    }
    // This key is among those without a `Key` record, so the loop never compares it with the
    // table; its text is checked by hand.
    EXPECT_EQ(TranslationKeys::textTermAndConditions(), "Term & Conditions");
    EXPECT_EQ(TranslationKeys::errorStaffUserPinInvalid(), "Please enter valid 6 digit pin code");
}

TEST(TranslationKeyAccessorsBeforeInstall, GiveTheirLiterals)
{
    // With nothing installed each lookup falls back to its key, so `textLogin()` gives "textLogin"
    // instead of "Log In".
    fw::Translations::instance().clear();
    for (const TranslationKeyAccessor& a : translationKeyAccessors()) {
        // A computed text isn't tied to the record's literal; the in-store label below gives
        // "totalDineIn", not its own name.
        if (a.kind == TranslationKeyAccessor::Kind::Computed)
            continue;
        EXPECT_EQ(a.read(), QString::fromUtf8(a.literal)) << a.name;
    }
    EXPECT_EQ(TranslationKeys::textInStore(), "totalDineIn");
}

struct InStoreCase {
    std::optional<const char*> defaultBusinessType; // nothing: no business stored
    const char* expected;
};

TEST_F(EnglishInstalled, InStoreLabelFollowsTheDefaultBusiness)
{
    // No stored business counts as a restaurant, but an empty type doesn't: it gives "In Store".
    // Case and surrounding spaces are ignored, so " restaurant " matches.
    const InStoreCase cases[] = {
        {std::nullopt, "Dine-in"}, {"RESTAURANT", "Dine-in"}, {" restaurant ", "Dine-in"},
        {"RETAILER", "In Store"},  {"", "In Store"},
    };
    for (const auto& c : cases) {
        if (c.defaultBusinessType)
            testsupport::setDefaultBusinessType(QString::fromUtf8(*c.defaultBusinessType));
        else
            testsupport::setDefaultBusinessType(std::nullopt);
        const QString label = QString::fromUtf8(c.expected);
        EXPECT_EQ(TranslationKeys::textInStore(), label) << c.defaultBusinessType.value_or("none");
        // Looking the key up by name must follow the same business rule as the accessor.
        EXPECT_EQ(l10n::translate("textInStore"), label);
    }
    // A given business type wins over the default business.
    EXPECT_EQ(l10n::inStoreOrderTypeLabel("Restaurant"), "Dine-in");
    EXPECT_EQ(l10n::inStoreOrderTypeLabel("RETAILER"), "In Store");
}

TEST_F(EnglishInstalled, DataEntriesShowTheirLabelWhenTheKeyIsUnknown)
{
    // A known key's text wins over the entry's own label, so "Sales tax" shows as "Tax"; an
    // unknown or empty key falls back to the label. The last row gives "Dine-in" only while the
    // default business is unset or a restaurant.
    const struct {
        const char* transId;
        const char* label;
        const char* shown;
    } cases[] = {
        {"textCustomerBehavior", "Customer Behavior", "Customer Behavior"},
        {"textTax", "Sales tax", "Tax"},
        {"textWasteReasonFromRefund", "Refund", "From Refund"},
        {"", "Other", "Other"},
        {"textInStore", "In store", "Dine-in"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(l10n::translatedLabel(c.transId, c.label), QString::fromUtf8(c.shown)) << c.transId;
}

// Every code the program raises or receives has a text of its own key, and every code key of the
// table belongs to a known code.
TEST_F(EnglishInstalled, EveryErrorCodeHasAText)
{
    // Gathered from the codes for the reverse check, which looks for table keys no code leads to.
    QSet<QString> codeKeys;
    for (const QString& code : l10n::errorCodes()) {
        const QString key = l10n::errorKeyForCode(code);
        codeKeys.insert(key);
        const QString text = fw::tr(key);
        EXPECT_NE(text, key) << code.toStdString() << " has no text";
        EXPECT_FALSE(text.trimmed().isEmpty()) << code.toStdString();
        // Rejects texts with a named placeholder such as "{seconds}", which would reach the user
        // unfilled if shown as they are.
        EXPECT_FALSE(text.contains(QRegularExpression("\\{[A-Za-z]+\\}"))) << code.toStdString();
    }
    for (const QString& key : l10n::englishTable().keys())
        if (isErrorCodeKey(key) && key != "errorGeneric") {
            // `errorGeneric` is left out above because it has the prefix but belongs to no single
            // code.
            EXPECT_TRUE(codeKeys.contains(key)) << key.toStdString() << " belongs to no known code";
        }
    EXPECT_EQ(fw::tr("errorGeneric"), "Something went wrong. Please try again.");
}

TEST_F(EnglishInstalled, ErrorCodesReachTheirOwnTexts)
{
    // Leading, doubled and trailing underscores don't change the key: all three spellings of
    // ORDER_NOT_FOUND reach the same text.
    const std::pair<const char*, const char*> cases[] = {
        {"POS_SPLIT_BILL_OVERPAY", "Payment amount exceeds the split bill total."},
        {"INSUFFICIENT_STOCK", "This action could not be completed. Please try again."},
        {"NOT_FOUND", "The requested item was not found."},
        {"ORDER_NOT_FOUND", "Order not found. It may have been removed."},
        {"__ORDER_NOT_FOUND", "Order not found. It may have been removed."},
        {"ORDER__NOT_FOUND_", "Order not found. It may have been removed."},
        {"LOCA_CODE_DUPLICATE", "This location code is already in use. Choose a different location code."},
        {"AUTH_TOKEN_EXPIRED", "Your session has expired. Please sign in again."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(fw::tr(l10n::errorKeyForCode(QString::fromUtf8(code))), QString::fromUtf8(text)) << code;
    // The key is "error" followed by the code's parts, each with only its first letter in upper
    // case: POS, SPLIT, BILL, NOT, FOUND become PosSplitBillNotFound.
    EXPECT_EQ(l10n::errorKeyForCode(u"POS_SPLIT_BILL_NOT_FOUND"), "errorPosSplitBillNotFound");
    EXPECT_EQ(l10n::errorKeyForCode(u"HTTP_0"), "errorHttp0");
    // A well-formed key is no promise of a text: this one has none and comes back as it is.
    EXPECT_EQ(fw::tr("errorHttp0"), "errorHttp0");
    // Codes the table gives no text of their own: the key comes back.
    for (const char* code : {"INVALID_UNLOCK_PASSWORD", "BUSINESS_INACTIVE", "PRODUCT_GRAPH_CYCLE"})
        EXPECT_EQ(fw::tr(l10n::errorKeyForCode(QString::fromUtf8(code))), l10n::errorKeyForCode(QString::fromUtf8(code)))
            << code;
}

} // namespace
