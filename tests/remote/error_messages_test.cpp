// From an error code to what users read: the translated texts with their placeholders and
// fallbacks, the built-in error table and its fallbacks, caught exceptions, meaningless messages,
// and what a result shows inline or as a toast.
#include "remote_fixture.h"

#include "data/remote/v1/core/error_translator.h"
#include "framework/translations.h"
#include "l10n/english.h"

#include <boost/json.hpp>

#include <stdexcept>

using namespace remote;
using namespace remotetest;

namespace {

// The installed translations are shared by the whole process, so they are emptied before and after
// each test. A test that does not call installWith runs without installed texts and sees what the
// code falls back on.
class ErrorMessagesTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        fw::Translations::instance().clear();
    }
    void TearDown() override
    {
        // Keeps a text laid over by one test from showing up in the next.
        fw::Translations::instance().clear();
        RemoteFixture::TearDown();
    }
    // Installs the English table with `extra` texts laid over it, as a language would.
    static void installWith(const std::vector<std::pair<QString, QString>>& extra)
    {
        // The changes go into a local table, so english() still gives the plain English text after
        // an install.
        fw::TextTable table = l10n::englishTable();
        for (const auto& [key, text] : extra)
            table.insert(key, text);
        auto& lookup = fw::Translations::instance();
        // The table is filed under the same language code that is then made the locale, which is
        // how lookups find it.
        lookup.install({{QStringLiteral("en"), table}});
        lookup.setLocale(fw::Locale{QStringLiteral("en"), {}});
    }
    // Reads the English table directly and not through the installed translations, so an expected
    // value does not depend on what a test has laid over it.
    static QString english(const char* key) { return l10n::englishTable().value(QString::fromLatin1(key)); }
};

TEST_F(ErrorMessagesTest, TranslationKeysAreTheCodeInUpperCamelCase)
{
    // The code is split at underscores, each part is written with one capital and "error" is put
    // in front. Empty parts vanish, so "__not__found_" gives "errorNotFound", and an empty code
    // leaves the bare prefix.
    const std::pair<const char*, const char*> rows[] = {
        {"VALIDATION_ERROR", "errorValidationError"},
        {"APP_CONFIG_ALREADY_EXISTS", "errorAppConfigAlreadyExists"},
        {"HTTP_0", "errorHttp0"},
        {"__not__found_", "errorNotFound"},
        {"", "error"},
    };
    for (const auto& [code, key] : rows)
        EXPECT_EQ(ErrorTranslator::translationKey(QString::fromLatin1(code)), QString::fromLatin1(key)) << code;
}

// One call of the translator: what goes in, and the text that must come out.
struct TranslatorRow {
    const char* name;
    const char* code;
    const char* details; // JSON object text, or null for none
    const char* fallback;
    const char* shown;   // null: the English text of "errorGeneric"
};

// The order under test is the installed text with its placeholders filled, then the trimmed
// fallback, then the general error text. A step is passed over when its text is empty, and an
// installed text also when it says no more than that something went wrong.
TEST_F(ErrorMessagesTest, TheTranslatorFillsPlaceholdersAndFallsBackToTheServersWords)
{
    // Three texts made for the edge cases: one with a placeholder inside a sentence, one that is
    // only general wording in odd case and spacing, and one that is nothing but a placeholder and
    // can therefore be filled to an empty text.
    installWith({{QStringLiteral("errorInvalidId"), QStringLiteral("Invalid value for \"{field}\".")},
                 {QStringLiteral("errorDuplicateKey"), QStringLiteral("  something WENT wrong. please try again.  ")},
                 {QStringLiteral("errorPosPriceChanged"), QStringLiteral("{reason}")}});
    // For example, POS_PRICE_CHANGED with an empty reason turns "{reason}" into an empty text, so
    // "Prices moved" is shown. The DUPLICATE_KEY text counts as missing because it is general
    // wording. A placeholder without a value stays visible and does not trigger the fallback.
    const TranslatorRow rows[] = {
        {"ArgsFillTheirPlaceholder", "INVALID_ID", R"({"args":{"field":"phone"}})", "bad id", "Invalid value for \"phone\"."},
        {"NumbersFillAsText", "INVALID_ID", R"({"args":{"field":12}})", "", "Invalid value for \"12\"."},
        {"PlaceholderWithoutAValueStays", "INVALID_ID", R"({"args":{"other":"x"}})", "", "Invalid value for \"{field}\"."},
        {"ArgsThatAreNoObjectAreIgnored", "INVALID_ID", R"({"args":["phone"]})", "", "Invalid value for \"{field}\"."},
        {"NoDetails", "INVALID_ID", nullptr, "", "Invalid value for \"{field}\"."},
        {"CodeWithoutTextTrimsTheFallback", "NO_SUCH_CODE_ANYWHERE", nullptr, "  Day not open  ", "Day not open"},
        {"CodeWithoutTextNorFallback", "NO_SUCH_CODE_ANYWHERE", nullptr, "   ", nullptr},
        {"StatusCodeWithoutText", "HTTP_0", nullptr, "No response from server.", "No response from server."},
        {"GenericTableTextIsMissing", "DUPLICATE_KEY", nullptr, "Name already used", "Name already used"},
        {"GenericTableTextWithoutFallback", "DUPLICATE_KEY", nullptr, "", nullptr},
        {"FilledTextThatIsEmptyFallsBack", "POS_PRICE_CHANGED", R"({"args":{"reason":""}})", "Prices moved", "Prices moved"},
        {"TableTextWinsOverTheServer", "ORDER_NOT_FOUND", nullptr, "gone", "Order not found. It may have been removed."},
    };
    for (const TranslatorRow& row : rows) {
        // Declared outside the `if` because its address is passed to resolve() further down. Rows
        // without details pass a null pointer, which is a different case from an empty object.
        boost::json::object details;
        if (row.details)
            details = boost::json::parse(row.details).as_object();
        const QString shown = ErrorTranslator::resolve(QString::fromLatin1(row.code), row.details ? &details : nullptr,
                                                       QString::fromLatin1(row.fallback));
        EXPECT_EQ(shown, row.shown ? QString::fromUtf8(row.shown) : english("errorGeneric")) << row.name;
    }
}

TEST_F(ErrorMessagesTest, SubstitutionReplacesEveryOccurrenceInTheMapsOrder)
{
    // Keys are replaced one after another over the whole text, so a value put in earlier is
    // searched again. "a" first gives "{b} and {b} and {b}", and then "b" turns all three into
    // "x". In the other order two "{b}" would remain.
    EXPECT_EQ(ErrorTranslator::substitutePlaceholders(QStringLiteral("{a} and {a} and {b}"),
                                                      {{QStringLiteral("a"), QStringLiteral("{b}")},
                                                       {QStringLiteral("b"), QStringLiteral("x")}}),
              QStringLiteral("x and x and x"));
    // An empty value removes its placeholder, while a name that is not in the map stays as
    // written.
    EXPECT_EQ(ErrorTranslator::substitutePlaceholders(QStringLiteral("{a}{c}"), {{QStringLiteral("a"), QString()}}),
              QStringLiteral("{c}"));
}

// Like TranslatorRow but without details, since this resolver is given only a code and a fallback.
// Null in `shown` also means something else here: the code's own text and not the general one.
struct ResolverRow {
    const char* name;
    const char* code;
    const char* fallback;
    const char* shown; // null: the English text of the code's own "error" key
};

// Nothing is installed here, so the answers come from the built-in table and what stands behind
// it.
TEST_F(ErrorMessagesTest, TheBuiltInTableAndItsFallbacks)
{
    // A built-in text with an open placeholder gives way only to a fallback that has none: "Name
    // is required." wins, "dup {x}" does not, and a blank fallback counts as absent. A finished
    // text such as that of NOT_FOUND wins over the fallback. General codes take the caller's
    // words, trimmed, when there are any.
    const ResolverRow rows[] = {
        {"PlaceholderTextGivesWayToAPlainFallback", "VALIDATION_ERROR", "Name is required.", "Name is required."},
        {"PlaceholderTextKeptWithoutFallback", "VALIDATION_ERROR", "",
         "Some fields are invalid: {fields}. Please review and try again."},
        {"PlaceholderTextKeptOverAFallbackWithOne", "DUPLICATE_KEY", "dup {x}", "Duplicate value for field(s): {fields}."},
        {"QuotedPlaceholderText", "INVALID_ID", "  ", "Invalid value for \"{field}\"."},
        {"GenericCodeWithoutFallback", "APP_ERROR", "", "Something went wrong. Please try again."},
        {"GenericCodeWithFallback", "APP_ERROR", " Till locked ", "Till locked"},
        {"CodeWithoutARow", "NO_SUCH_CODE_ANYWHERE", "Stock is low.", "Stock is low."},
        {"CodeWithoutARowNorFallback", "NO_SUCH_CODE_ANYWHERE", "", "Something went wrong. Please try again."},
        // A code of the text table that has no row of the built-in table: the caller's words.
        {"TextTableCodeOutsideTheTable", "BAD_GATEWAY", "Upstream is down", "Upstream is down"},
        {"WrittenRowWinsOverTheFallback", "NOT_FOUND", "gone", "The requested resource was not found."},
        {"SessionRow", "AUTH_TOKEN_EXPIRED", "", "Your session has expired. Please sign in again."},
        {"RateLimitRow", "RATE_LIMIT_EXCEEDED", "", "Too many requests. Please slow down and try again."},
        {"StatusRow", "INVALID_STATUS_TRANSITION", "", "Some fields are invalid. Please review and try again."},
        // Rows not written out share the text table's English text of the same code.
        {"SharedRow", "ORDER_NOT_FOUND", "gone", nullptr},
        {"SharedRowOfACodeTheTranslatorKnows", "POS_SPLIT_BILL_OVERPAY", "", nullptr},
    };
    for (const ResolverRow& row : rows) {
        const QString code = QString::fromLatin1(row.code);
        // For a null row the expected text is looked up by the translator's key, so
        // ORDER_NOT_FOUND is read from "errorOrderNotFound" and no sentence is repeated here.
        const QString expected =
            row.shown ? QString::fromUtf8(row.shown) : l10n::englishTable().value(ErrorTranslator::translationKey(code));
        // A key missing from the English table would give an empty expectation, and the comparison
        // below would then say nothing about the shared text.
        ASSERT_FALSE(expected.isEmpty()) << row.name;
        EXPECT_EQ(ApiErrorResolver::resolve(code, QString::fromLatin1(row.fallback)), expected) << row.name;
    }
}

TEST_F(ErrorMessagesTest, ALanguagesOwnErrorTextComesFirst)
{
    // The resolver's key is "err_" followed by the unchanged code, unlike the translator's
    // "errorNotFound". Once such a text is installed it comes before both the built-in row and the
    // fallback.
    installWith({{QStringLiteral("err_NOT_FOUND"), QStringLiteral("Nicht gefunden.")}});
    EXPECT_EQ(ApiErrorResolver::resolve(QStringLiteral("NOT_FOUND"), QStringLiteral("gone")), QStringLiteral("Nicht gefunden."));
    // A key without a text gives an empty string and not the key itself, so a caller can tell that
    // nothing was found.
    EXPECT_EQ(ApiErrorResolver::lookup(QStringLiteral("err_NO_SUCH_CODE_ANYWHERE")), QString());
}

// An exception written for users loses its "Exception: " prefix and is shown. A technical one, or
// none at all, becomes the general text.
TEST_F(ErrorMessagesTest, CaughtExceptionsSayTheirOwnTextOnlyWhenTheyMeanIt)
{
    const QString appError = QStringLiteral("Something went wrong. Please try again.");
    // The two texts differ in their prefix: "Exception: " marks words meant for the user,
    // "FormatException: " a fault in reading data.
    const std::runtime_error meant("Exception: Out of stock");
    const std::runtime_error format("FormatException: unexpected character");
    EXPECT_EQ(ApiErrorResolver::fromException(&meant), QStringLiteral("Out of stock"));
    EXPECT_EQ(ApiErrors::messageFrom(&meant), QStringLiteral("Out of stock"));
    EXPECT_EQ(ApiErrorResolver::fromException(&format), appError);
    // A null pointer is accepted and handled like an exception that has nothing to say.
    EXPECT_EQ(ApiErrorResolver::fromException(nullptr), appError);

    // Data may be read only from a success. This failure is made to show that reading it throws,
    // and what users are then told.
    const auto failed = ApiResult<int>::failure(ApiError::networkError());
    try {
        (void)failed.data();
        // Reached only if data() returned. Without this line the test would pass although nothing
        // was thrown.
        ADD_FAILURE() << "data of a failure must throw";
    } catch (const std::exception& e) {
        // Only the beginning is compared: the brackets hold the status, here 0, and the error
        // code, and the error's own message follows.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("ApiResult.data accessed on a failure result: [0/NETWORK_ERROR] ")));
        // The text above is meant for developers, so it must not reach the user as it stands.
        EXPECT_EQ(ApiErrorResolver::fromException(&e), appError);
    }
}

TEST_F(ErrorMessagesTest, GenericAndUninformativeMessages)
{
    // Case and outer blanks do not matter, but the wording does: "Request failed." is general,
    // while "Request failed" without its full stop and the form with a status number are not.
    const std::pair<const char*, bool> generic[] = {
        {"", true},
        {"   ", true},
        {"  REQUEST FAILED.  ", true},
        {"this action could not be completed. please try again.", true},
        {" Something Went Wrong. Please Try Again. ", true},
        {"Oops something went wrong", true},
        {"Request failed (HTTP 418).", false},
        {"Request failed", false},
        {"Stock is low.", false},
    };
    for (const auto& [text, isGeneric] : generic)
        EXPECT_EQ(ApiUserMessage::isGeneric(QString::fromLatin1(text)), isGeneric) << '"' << text << '"';

    // A routine confirmation tells users nothing new and is not informative. The order of the
    // words counts: "Orders fetched" is routine, "fetched orders" is not. Case and blanks are
    // ignored here too, as "  OK " shows.
    const std::pair<const char*, bool> informative[] = {
        {"Orders fetched", false}, {"  OK ", false},       {"Deleted", false},
        {"Customer created", false}, {"   ", false},       {"Updated successfully", true},
        {"No orders found for this day", true},            {"fetched orders", true},
    };
    for (const auto& [text, isInformative] : informative)
        EXPECT_EQ(ApiResult<int>::success(1, QString::fromLatin1(text)).hasInformativeMessage(), isInformative) << text;
    // A success without a message behaves like one with a blank message.
    EXPECT_FALSE(ApiResult<int>::success(1).hasInformativeMessage());
}

// One result and what each of the two outlets makes of it. nullopt in `inlineText` or `toast`
// means that this outlet must stay silent. `result` is read without a check, so every row has to
// fill it.
struct ShownRow {
    const char* name;
    std::optional<ApiResult<QStringList>> result;
    std::optional<QString> inlineText;
    std::optional<Toast> toast;
};

TEST_F(ErrorMessagesTest, WhatAResultShowsInlineAndAsAToast)
{
    const QStringList someRows{QStringLiteral("r1")};
    // The second text is the technical message. No expectation in the table contains it, so a leak
    // into the page or a toast would fail the row.
    const auto failure = [](const QString& code, const QString& userMessage) {
        return ApiResult<QStringList>::failure(ApiError(code, QStringLiteral("technical"), userMessage, 400));
    };
    // A failure shows its user message in both places. Without one the page shows nothing, but the
    // toast still reports the error. A cancelled request is silent in both. A success speaks only
    // when its data is empty or absent and its message informative, and the message is trimmed.
    const std::vector<ShownRow> rows = {
        {"FailureShowsItsUserMessage", failure(QStringLiteral("CONFLICT"), QStringLiteral("Taken.")), QStringLiteral("Taken."),
         Toast{fw::ToastKind::Error, QStringLiteral("Error"), QStringLiteral("Taken.")}},
        {"FailureWithoutAMessage", failure(QStringLiteral("CONFLICT"), QString()), std::nullopt,
         Toast{fw::ToastKind::Error, QStringLiteral("Error"), QStringLiteral("Error While requesting")}},
        {"CancelledShowsNothing", ApiResult<QStringList>::failure(ApiError::requestCancelled()), std::nullopt, std::nullopt},
        {"EmptyWithAnInformativeMessage", ApiResult<QStringList>::success(QStringList{}, QStringLiteral(" No orders today ")),
         QStringLiteral("No orders today"), Toast{fw::ToastKind::Info, QStringLiteral("Info"), QStringLiteral("No orders today")}},
        {"AbsentDataIsEmpty", ApiResult<QStringList>::success(std::nullopt, QStringLiteral("Nothing here yet")),
         QStringLiteral("Nothing here yet"), Toast{fw::ToastKind::Info, QStringLiteral("Info"), QStringLiteral("Nothing here yet")}},
        {"RowsWithAMessage", ApiResult<QStringList>::success(someRows, QStringLiteral("No orders today")), std::nullopt,
         std::nullopt},
        {"EmptyWithAnUninformativeMessage", ApiResult<QStringList>::success(QStringList{}, QStringLiteral("Orders fetched")),
         std::nullopt, std::nullopt},
        {"EmptyWithoutAMessage", ApiResult<QStringList>::success(QStringList{}), std::nullopt, std::nullopt},
    };
    for (const ShownRow& row : rows) {
        // The list belongs to the fixture and would otherwise carry the last row's toast into this
        // one.
        toasts.clear();
        EXPECT_EQ(ApiResultUi::inlineMessage(*row.result), row.inlineText) << row.name;
        ApiResultUi::notify(*row.result);
        // Stops the test before toasts[0] is read from an empty list, and also catches a second
        // toast.
        ASSERT_EQ(toasts.size(), row.toast ? 1u : 0u) << row.name;
        if (row.toast) {
            EXPECT_EQ(toasts[0].kind, row.toast->kind) << row.name;
            EXPECT_EQ(toasts[0].title, row.toast->title) << row.name;
            EXPECT_EQ(toasts[0].message, row.toast->message) << row.name;
        }
    }
    // No information toast when the caller asks for none, and an own emptiness rule for inline.
    toasts.clear();
    const auto empty = ApiResult<QStringList>::success(QStringList{}, QStringLiteral("No orders today"));
    // The flag turns off the information toast, though the same result would show one by default,
    // as the row EmptyWithAnInformativeMessage proves.
    ApiResultUi::notify(empty, false);
    EXPECT_TRUE(toasts.empty());
    const auto rowsWithMessage = ApiResult<QStringList>::success(someRows, QStringLiteral(" All sold out "));
    // The caller's rule replaces the usual one in both directions: a list with a row counts as
    // empty and shows the message, and below an empty list counts as filled and shows none.
    EXPECT_EQ(ApiResultUi::inlineMessage<QStringList>(rowsWithMessage, [](const std::optional<QStringList>&) { return true; }),
              QStringLiteral("All sold out"));
    EXPECT_EQ(ApiResultUi::inlineMessage<QStringList>(empty, [](const std::optional<QStringList>&) { return false; }),
              std::nullopt);
}

TEST(ResultEmptiness, OnlyAbsentDataAnEmptyListOrAnEmptyMapIsEmptyByDefault)
{
    // An informative message is shown on empty data only; an empty text or page is data.
    const QString msg = QStringLiteral("No orders found for this day");
    // These checks ask only whether there is a message, not what it says. A JSON null counts as
    // absent data although the result does hold a value.
    EXPECT_TRUE(ApiResultUi::inlineMessage(ApiResult<boost::json::value>::success(boost::json::value(nullptr), msg)));
    EXPECT_TRUE(ApiResultUi::inlineMessage(ApiResult<boost::json::value>::success(boost::json::array{}, msg)));
    EXPECT_TRUE(ApiResultUi::inlineMessage(ApiResult<boost::json::value>::success(boost::json::object{}, msg)));
    EXPECT_TRUE(ApiResultUi::inlineMessage(ApiResult<boost::json::object>::success(boost::json::object{}, msg)));
    EXPECT_TRUE(ApiResultUi::inlineMessage(ApiResult<std::vector<int>>::success(std::vector<int>{}, msg)));
    // From here on the data counts as present: an empty JSON string, an array with one element, an
    // empty text, a page without rows and the number 0. A caller who wants one of these treated as
    // empty has to pass a rule of its own.
    EXPECT_FALSE(ApiResultUi::inlineMessage(ApiResult<boost::json::value>::success(boost::json::value(""), msg)));
    EXPECT_FALSE(ApiResultUi::inlineMessage(ApiResult<boost::json::value>::success(boost::json::array{1}, msg)));
    EXPECT_FALSE(ApiResultUi::inlineMessage(ApiResult<QString>::success(QString(), msg)));
    EXPECT_FALSE(ApiResultUi::inlineMessage(ApiResult<PaginatedList<int>>::success(PaginatedList<int>{}, msg)));
    EXPECT_FALSE(ApiResultUi::inlineMessage(ApiResult<int>::success(0, msg)));
}

TEST_F(ErrorMessagesTest, OneMessageOfAResult)
{
    // A success gives no error text, even when it carries a message.
    EXPECT_EQ(ApiErrors::fromResult(ApiResult<int>::success(1, QStringLiteral("Saved"))), QString());
    EXPECT_EQ(ApiErrors::fromResult(ApiResult<int>::failure(ApiError::networkError())),
              QStringLiteral("Could not reach the server. Please check your internet connection and try again."));
    // The user message is missing, so the general text is returned. Neither the technical "x" nor
    // a text for the code CONFLICT takes its place.
    EXPECT_EQ(ApiErrors::fromResult(
                  ApiResult<int>::failure(ApiError(QStringLiteral("CONFLICT"), QStringLiteral("x"), QString(), 409))),
              QStringLiteral("Something went wrong. Please try again."));
}

} // namespace
