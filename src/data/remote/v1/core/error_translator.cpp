/*
 * Turns an error code into the sentence a user reads, along two routes that share lookupText,
 * isGeneric and one built-in English table. ErrorTranslator looks for a specific text under a
 * camel-case key and fills its placeholders from the reply's details. ApiErrorResolver looks under
 * "err_" keys, fills nothing, and so passes over texts that still hold a placeholder when the
 * caller has a usable message. Both prefer a specific text to the caller's message, and that
 * message to the general apology. The tables are function-local statics, built on first use and
 * read-only afterwards, so no set-up call is needed. The rest judges which messages are worth
 * showing and raises the toasts.
 */
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/core/reply_reading.h"

#include "app/base/business_day_texts.h"
#include "app/base/json/json_read.h"

#include "framework/feedback.h"
#include "framework/translations.h"
#include "l10n/english.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <boost/json.hpp>

namespace remote {

namespace {

// Keys carry the "err_" prefix, unlike the bare codes in builtInRowCodes. ApiErrorResolver::lookup
// reads this table after the installed and English texts, so a row here is what users see when
// neither of those has the same "err_" key.
const QHash<QString, QString>& builtInTable()
{
    // The lambda runs once, on the first call. Texts fetched from elsewhere, such as
    // business_day_texts::dayClosed(), are stored as they are at that moment and are not asked for
    // again.
    static const QHash<QString, QString> t = [] {
        const QString conflictState =
            QStringLiteral("This action conflicts with the current state. Please refresh and try again.");
        const QString tooMany = QStringLiteral("Too many requests. Please slow down and try again.");
        const QString sessionExpired = QStringLiteral("Your session has expired. Please sign in again.");
        // The err_APP_ERROR sentence has to match one that ApiUserMessage::isGeneric knows, word
        // for word. If it were reworded here alone, it would count as a specific text, and
        // ApiErrorResolver::resolve would return it ahead of the caller's own message. The
        // {fields} and {field} markers matter too: resolve there does not fill them, but uses them
        // as a sign to prefer a clean message from the caller.
        QHash<QString, QString> h{
            {QStringLiteral("err_APP_ERROR"), QStringLiteral("Something went wrong. Please try again.")},
            {QStringLiteral("err_BAD_REQUEST"), QStringLiteral("The request could not be processed.")},
            {QStringLiteral("err_UNAUTHORIZED"), QStringLiteral("You are not authorized. Please sign in.")},
            {QStringLiteral("err_FORBIDDEN"), QStringLiteral("You do not have permission to perform this action.")},
            {QStringLiteral("err_NOT_FOUND"), QStringLiteral("The requested resource was not found.")},
            {QStringLiteral("err_CONFLICT"), QStringLiteral("This action conflicts with existing data.")},
            {QStringLiteral("err_UNPROCESSABLE_ENTITY"), QStringLiteral("The submitted data is invalid.")},
            {QStringLiteral("err_TOO_MANY_REQUESTS"), tooMany},
            {QStringLiteral("err_RATE_LIMIT_EXCEEDED"), tooMany},
            {QStringLiteral("err_INTERNAL_SERVER_ERROR"),
             QStringLiteral("The server encountered an error. Please try again shortly.")},
            {QStringLiteral("err_SERVICE_UNAVAILABLE"),
             QStringLiteral("The service is temporarily unavailable. Please try again later.")},
            {QStringLiteral("err_VALIDATION_ERROR"),
             QStringLiteral("Some fields are invalid: {fields}. Please review and try again.")},
            {QStringLiteral("err_DUPLICATE_KEY"), QStringLiteral("Duplicate value for field(s): {fields}.")},
            {QStringLiteral("err_INVALID_ID"), QStringLiteral("Invalid value for \"{field}\".")},
            {QStringLiteral("err_INVALID_JSON"), QStringLiteral("Malformed JSON in request body.")},
            {QStringLiteral("err_ROUTE_NOT_FOUND"), QStringLiteral("The requested route was not found.")},
            {QStringLiteral("err_PERMISSION_DENIED"), QStringLiteral("You do not have permission to perform this action.")},
            {QStringLiteral("err_UPDATE_CONFLICT"), conflictState},
            {QStringLiteral("err_CANCEL_CONFLICT"), conflictState},
            {QStringLiteral("err_DELETE_NOT_ALLOWED"), QStringLiteral("This record cannot be deleted.")},
            {QStringLiteral("err_SLUG_CONFLICT"), conflictState},
            {QStringLiteral("err_INVALID_STATUS_TRANSITION"),
             QStringLiteral("Some fields are invalid. Please review and try again.")},
            {QStringLiteral("err_AUTH_REQUIRED"), QStringLiteral("Authentication required. Please sign in.")},
            {QStringLiteral("err_AUTH_INVALID_CREDENTIALS"), QStringLiteral("Invalid email or password.")},
            {QStringLiteral("err_AUTH_ACCOUNT_DISABLED"),
             QStringLiteral("Your account has been disabled. Please contact support.")},
            {QStringLiteral("err_AUTH_EMAIL_EXISTS"), QStringLiteral("An account with this email already exists.")},
            {QStringLiteral("err_AUTH_TOKEN_MISSING"), sessionExpired},
            {QStringLiteral("err_AUTH_TOKEN_EXPIRED"), sessionExpired},
            // The client's own codes.
            {QStringLiteral("err_NETWORK_ERROR"),
             QStringLiteral("Could not reach the server. Please check your internet connection and try again.")},
            {QStringLiteral("err_REQUEST_TIMEOUT"),
             QStringLiteral("The server is taking too long to respond. Please try again.")},
            {QStringLiteral("err_REQUEST_CANCELLED"), QStringLiteral("The request was cancelled.")},
            {QStringLiteral("err_BAD_CERTIFICATE"), QStringLiteral("Could not establish a secure connection to the server.")},
            {QStringLiteral("err_PARSE_ERROR"), QStringLiteral("The server response could not be understood. Please try again.")},
            {QStringLiteral("err_BUSINESS_ID_REQUIRED"), QStringLiteral("Please select a business first.")},
            {QStringLiteral("err_APP_CONFIG_NOT_INITIALIZED"),
             QStringLiteral("Application configuration is not in the database. Please contact your system administrator.")},
            {QStringLiteral("err_AUTH_TOKEN_INVALID"), sessionExpired},
            {QStringLiteral("err_AUTH_TOKEN_REVOKED"), sessionExpired},
            {QStringLiteral("err_AUTH_REFRESH_EXPIRED"), sessionExpired},
            {QStringLiteral("err_AUTH_REFRESH_INVALID"), sessionExpired},
            {QStringLiteral("err_AUTH_REFRESH_REUSED"), sessionExpired},
            {QStringLiteral("err_BUSINESS_DAY_NOT_OPEN"), business_day_texts::dayClosed()},
            {QStringLiteral("err_BUSINESS_DAY_PENDING_EOD"),
             QStringLiteral("Complete End of Day with closing amount before using this feature.")},
            {QStringLiteral("err_BUSINESS_INACTIVE"), QStringLiteral("This business is inactive.")},
        };
        return h;
    }();
    return t;
}

// The codes that have a row of their own in the built-in table. A row whose text is not written
// above shares the English error text of the same code in the text table; a code outside this
// list has no row, so its caller's own message is what users read.
const QSet<QString>& builtInRowCodes()
{
    // Acts as a gate for ApiErrorResolver::lookup, which tries the camel-case key for a code in
    // this set when the table above has no row for it. A listed code with no text anywhere still
    // yields nothing.
    static const QSet<QString> codes = [] {
        // Codes stand here without "err_", since lookup strips the prefix before asking. The set
        // drops duplicates, so a code may appear both in this list and in clientErrorCodes, which
        // is merged in below.
        QSet<QString> set{
        "ADDON_LINES_REQUIRED", "ALREADY_ACTIVE", "ALREADY_CANCELLED", "ALREADY_HAS_RESERVATION_FOR_DATE",
        "ALREADY_LOCKED", "ALREADY_REFUNDED", "APP_CONFIG_ALREADY_EXISTS", "APP_CONFIG_DELETE_FORBIDDEN",
        "APP_CONFIG_NOT_FOUND", "APP_CONFIG_NOT_INITIALIZED", "APP_ERROR", "APP_LOGIN_PHONE_NOT_FOUND",
        "APP_PIN_INVALID", "APP_PIN_NOT_SET", "APP_USERS_LIST_ALL_FORBIDDEN", "APP_USER_DISABLED",
        "APP_USER_LINKED_EMAIL_EXISTS", "APP_USER_LIST_FILTER_REQUIRED", "APP_USER_LOGIN_USERNAME_EXISTS",
        "APP_USER_NOT_FOUND", "APP_USER_PHONE_EXISTS", "APP_USER_STATUS_CHANGE_FORBIDDEN", "ATTENDANCE_NOT_FOUND",
        "AUTH_ACCOUNT_DISABLED", "AUTH_EMAIL_EXISTS", "AUTH_INVALID_CREDENTIALS", "AUTH_RATE_LIMIT_EXCEEDED",
        "AUTH_REFRESH_EXPIRED", "AUTH_REFRESH_INVALID", "AUTH_REFRESH_REUSED", "AUTH_REQUIRED",
        "AUTH_SESSION_NOT_FOUND", "AUTH_SESSION_PROOF_INVALID", "AUTH_SESSION_PROOF_REQUIRED",
        "AUTH_SESSION_USER_MISMATCH", "AUTH_TOKEN_EXPIRED", "AUTH_TOKEN_INVALID", "AUTH_TOKEN_MISSING",
        "AUTH_TOKEN_REVOKED", "BAD_CERTIFICATE", "BAD_REQUEST", "BUSINESS_ACCESS_DENIED", "BUSINESS_CREATE_FORBIDDEN",
        "BUSINESS_DAY_ALREADY_CLOSED", "BUSINESS_DAY_ALREADY_OPEN", "BUSINESS_DAY_CLOSE_CONFLICT",
        "BUSINESS_DAY_DATE_CONFLICT", "BUSINESS_DAY_NOT_FOUND", "BUSINESS_DAY_NOT_OPEN", "BUSINESS_DAY_PENDING_EOD",
        "BUSINESS_FORBIDDEN", "BUSINESS_ID_IMMUTABLE", "BUSINESS_ID_MISMATCH", "BUSINESS_ID_MISSING",
        "BUSINESS_ID_REQUIRED", "BUSINESS_INACTIVE", "BUSINESS_MISMATCH", "BUSINESS_NOT_FOUND",
        "BUSINESS_OR_USER_REQUIRED", "BUSINESS_PHONE_DUPLICATE", "CANCEL_CONFLICT", "COMPLAINT_NOT_FOUND", "CONFLICT",
        "CREDIT_BOOK_CONTEXT_REQUIRED", "CREDIT_BOOK_MISCONFIGURED", "CREDIT_BOOK_NOT_FOUND", "CREDIT_BOOK_READ_ONLY",
        "CREDIT_BOOK_SETTLEMENT_EXCEEDS_REMAINING", "CREDIT_BOOK_USE_LIST", "CUSTOMER_DEFAULT_WALKIN_DUPLICATE",
        "CUSTOMER_DEFAULT_WALKIN_REQUIRES_WALKIN_FLAG", "CUSTOMER_NOT_FOUND", "CUSTOMER_PHONE_DUPLICATE",
        "DELETE_NOT_ALLOWED", "DEMAND_LINE_MISMATCH", "DEMAND_NOT_FULFILLABLE", "DISCOUNT_LOCKED", "DUPLICATE_KEY",
        "DUPLICATE_PRODUCT_CODE", "DUPLICATE_PRODUCT_CODE_SAME_PRODUCT", "DUPLICATE_PRODUCT_ID",
        "EMPLOYEE_ID_REQUIRED", "EXPENSE_NOT_FOUND", "FORBIDDEN", "FULL_REFUND_INCOMPLETE", "GEO_NOT_CONFIGURED",
        "GEO_UPSTREAM_HTTP_ERROR", "HEAD_OFFICE_NOT_FOUND", "HISTORY_ID_DUPLICATE", "HISTORY_PARTIAL_WRITE",
        "IDEMPOTENCY_IN_FLIGHT", "IDEMPOTENCY_KEY_REQUIRED", "IDEMPOTENCY_METADATA_INVALID", "INSUFFICIENT_STOCK",
        "INTERNAL_SERVER_ERROR", "INVALID_ID", "INVALID_JSON", "INVALID_OPTION", "INVALID_QTY",
        "INVALID_STATUS_TRANSITION", "INVALID_UNLOCK_PASSWORD", "INVALID_VARIANT", "INVALID_WASTE_AMOUNT",
        "INVALID_WASTE_QUANTITY", "INVENTORY_CONFIG_ERROR", "INVENTORY_CONFIG_VALIDATION",
        "INVENTORY_EXPANSION_FAILED", "INVENTORY_UPDATE_FAILED", "LEAD_NOT_FOUND", "LEAVE_BALANCE_NOT_FOUND",
        "LEAVE_NOT_FOUND", "LINES_REQUIRED", "LINKED_WITH_ID_REQUIRED", "LOCA_CODE_DUPLICATE",
        "LOYALTY_COUPON_BLOCKED", "LOYALTY_DISABLED", "LOYALTY_DISCOUNT_MISMATCH", "LOYALTY_INSUFFICIENT_BALANCE",
        "LOYALTY_REDEEM_INVALID", "MAX_MODIFICATIONS", "NETWORK_ERROR", "NOT_FOUND", "NOT_LOCKED",
        "OPTIONS_NOT_DEFINED", "ORDERS_SUMMARY_NOT_FOUND", "ORDER_ALREADY_CANCELLED", "ORDER_ALREADY_REFUNDED",
        "ORDER_CANCELLED", "ORDER_LINES_LOCKED", "ORDER_MISMATCH", "ORDER_NOT_DELIVERED", "ORDER_NOT_EDITABLE",
        "ORDER_NOT_FOUND", "ORDER_NOT_REFUNDABLE", "ORDER_NO_CONFLICT", "ORGA_CODE_DUPLICATE", "ORGA_LOCA_REQUIRED",
        "OWNER_ID_REQUIRED", "PARSE_ERROR", "PAYMENT_EXCEEDS_REMAINING", "PAYROLL_NOT_FOUND", "PENDING_EXISTS",
        "PERMISSION_DENIED", "POS_CART_UNAVAILABLE", "POS_INVALID_OPTION", "POS_INVALID_VARIANT", "POS_PRICE_CHANGED",
        "POS_SPLIT_BILL_ALREADY_PAID", "POS_SPLIT_BILL_LINE_INCOMPLETE", "POS_SPLIT_BILL_LINE_OVER_ASSIGNED",
        "POS_SPLIT_BILL_NOT_ALLOWED", "POS_SPLIT_BILL_NOT_CONFIGURED", "POS_SPLIT_BILL_NOT_EDITABLE",
        "POS_SPLIT_BILL_NOT_FOUND", "POS_SPLIT_BILL_OVERPAY", "POS_SPLIT_BILL_TOTAL_MISMATCH", "PRODUCT_GRAPH_CYCLE",
        "PRODUCT_GRAPH_DEPTH_EXCEEDED", "PRODUCT_ID_REQUIRED", "PRODUCT_NOT_FOUND", "PRODUCT_NOT_IN_ORDER",
        "PRODUCT_OPTION_COMPOSITE_NOT_ALLOWED", "PROMO_CODE_DUPLICATE", "PROMO_CODE_NOT_FOUND", "RATE_LIMIT_EXCEEDED",
        "RECEIVER_ID_REQUIRED", "REFUND_LINES_REQUIRED", "REFUND_NOT_FOUND", "REFUND_QTY_EXCEEDS_ORDER",
        "REPLACEMENT_INACTIVE", "REPLACEMENT_LINES_REQUIRED", "REPLACEMENT_NOT_FOUND", "REQUEST_CANCELLED",
        "REQUEST_TIMEOUT", "RESERVATION_NOT_FOUND", "RESTAURANT_TABLE_ALREADY_MERGED",
        "RESTAURANT_TABLE_CAPACITY_EXCEEDED", "RESTAURANT_TABLE_FLOOR_MISMATCH", "RESTAURANT_TABLE_INACTIVE",
        "RESTAURANT_TABLE_MERGE_BLOCKED", "RESTAURANT_TABLE_MERGE_FLOOR_MISMATCH", "RESTAURANT_TABLE_MERGE_NOT_FOUND",
        "RESTAURANT_TABLE_NAME_DUPLICATE", "RESTAURANT_TABLE_NOT_FOUND", "RESTAURANT_TABLE_OCCUPIED",
        "RESTAURANT_TABLE_ORDER_MISMATCH", "RESTAURANT_TABLE_SPLIT_BLOCKED", "RESTAURANT_TABLE_TRANSFER_BLOCKED",
        "REVIEW_NOT_FOUND", "REVIEW_SCOPE_REQUIRED", "ROLE_NOT_FOUND", "ROLE_PHONE_DUPLICATE", "ROUTE_NOT_FOUND",
        "SENDER_ID_REQUIRED", "SERVICE_UNAVAILABLE", "SHIFT_NOT_FOUND", "SHIPPING_ADDRESS_NOT_FOUND", "SLUG_CONFLICT",
        "STOCK_INSUFFICIENT", "SUPPLIER_DEMAND_NOT_FOUND", "TABLE_QR_ORDER_BLOCKED", "TABLE_QR_RATE_LIMIT_EXCEEDED",
        "TABLE_QR_SESSION_CLOSED", "TABLE_QR_TOKEN_INACTIVE", "TABLE_QR_TOKEN_NOT_FOUND", "TOO_MANY_REQUESTS",
        "UNAUTHORIZED", "UNKNOWN_ERROR", "UNKNOWN_REPORT_ID", "UNLOCK_NOT_CONFIGURED", "UNPROCESSABLE_ENTITY",
        "UPDATE_CONFLICT", "UPLOAD_FILE_REQUIRED", "UPLOAD_S3_FAILED", "UPLOAD_STORAGE_NOT_CONFIGURED",
        "USER_NOT_FOUND", "USE_CANCEL_ENDPOINT", "USE_REFUND_ENDPOINT", "VALIDATION_ERROR", "VARIANT_NOT_DEFINED",
        "VARIANT_REQUIRED", "VENDOR_ID_REQUIRED", "VENDOR_NOT_FOUND", "VENDOR_PHONE_DUPLICATE",
        "VENDOR_PURCHASE_NOT_FOUND", "WASTE_NOT_FOUND",
        };
        // The client's own codes for failures it names itself.
        for (const QString& code : clientErrorCodes())
            set.insert(code);
        return set;
    }();
    return codes;
}

// Detects a marker left in a text: braces around one or more ASCII letters. "{fields}" matches,
// while "{}", "{0}" and "{field_1}" do not, so a text with a marker of that kind passes as
// complete. The expression is compiled once and reused.
const QRegularExpression& placeholderPattern()
{
    static const QRegularExpression re(QStringLiteral("\\{[a-zA-Z]+\\}"));
    return re;
}

} // namespace

// builtInRowCodes merges this list in, so a code added here passes the gate in
// ApiErrorResolver::lookup without being typed there as well. Its text must still exist in the
// built-in table or under its camel-case key.
const QStringList& clientErrorCodes()
{
    static const QStringList codes = {
        QStringLiteral("APP_ERROR"),       QStringLiteral("BAD_CERTIFICATE"),
        QStringLiteral("BAD_REQUEST"),     QStringLiteral("BUSINESS_ID_REQUIRED"),
        QStringLiteral("NETWORK_ERROR"),   QStringLiteral("PARSE_ERROR"),
        QStringLiteral("REQUEST_CANCELLED"), QStringLiteral("REQUEST_TIMEOUT"),
        QStringLiteral("ROUTE_NOT_FOUND"), QStringLiteral("UNKNOWN_ERROR"),
        QStringLiteral("VALIDATION_ERROR"),
    };
    return codes;
}

// Callers detect a miss by comparing the result with the key they passed, so a text spelled
// exactly like its key counts as missing. ApiResultUi::notify relies on the returned key in
// another way: its key "Error While requesting" is readable by itself when no table has it.
QString lookupText(const QString& key)
{
    const auto& installed = fw::Translations::instance();
    if (installed.has(key))
        return installed.text(key);
    if (const QString* english = l10n::englishTable().find(key))
        return *english;
    return key;
}

// Splits the code at underscores and gives each part a capital first letter and a lower-case rest:
// "UPLOAD_S3_FAILED" becomes "errorUploadS3Failed". Letter case and doubled, leading or trailing
// underscores make no difference, so "not_found" and "NOT__FOUND" both give "errorNotFound". An
// empty code gives plain "error".
QString ErrorTranslator::translationKey(const QString& code)
{
    QString key = QStringLiteral("error");
    for (const QString& part : code.split(QLatin1Char('_'), Qt::SkipEmptyParts))
        key += part.left(1).toUpper() + part.mid(1).toLower();
    return key;
}

// Replaces each occurrence of a name in braces, matching the name exactly and with its case: the
// pair field/email turns "Invalid {field}" into "Invalid email". Pairs are applied in list order,
// each to the text the earlier ones left. A marker with no pair stays as it is. The text is taken
// by value, so the caller's string does not change.
QString ErrorTranslator::substitutePlaceholders(QString text, const QList<std::pair<QString, QString>>& values)
{
    for (const auto& [name, value] : values)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return text;
}

// Tries, in order, the text for the code, the caller's message, the "errorGeneric" text and the
// built-in apology. A null details pointer just means that no placeholders are filled. The
// caller's message is returned even when it is itself a general phrase, since what follows it is
// no more specific.
QString ErrorTranslator::resolve(const QString& code, const boost::json::object* details, const QString& fallbackIn)
{
    // Trimmed first, so that a message of blanks counts as absent and cannot end up as an
    // empty-looking error.
    const QString fallback = fallbackIn.trimmed();
    const QString key = translationKey(code);
    const QString text = lookupText(key);
    // A result equal to the key means nothing was found. A general sentence is turned down as
    // well, because the caller's message may say more.
    if (text != key && !text.trimmed().isEmpty() && !ApiUserMessage::isGeneric(text)) {
        QString out = text;
        if (details) {
            // "args" is used when it is an object with at least one member. Any other shape is
            // ignored without failing, and the text goes on with its markers in place.
            if (auto* args = details->if_contains("args"); args && args->is_object() && !args->as_object().empty()) {
                QList<std::pair<QString, QString>> values;
                // The key is copied with its explicit length, because it is a view into the JSON
                // object rather than a string of its own. Values need not be JSON strings:
                // readAnyAsText gives the text for them.
                for (const auto& kv : args->as_object())
                    values.append(
                        {QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), jsonio::readAnyAsText(&kv.value())});
                out = substitutePlaceholders(out, values);
            }
        }
        // Checked again because filling can change the verdict: a text of just "{reason}" is
        // specific at first, but with the value "Request failed." it becomes a general phrase, and
        // the caller's message should win.
        if (!ApiUserMessage::isGeneric(out))
            return out;
    }
    if (!fallback.isEmpty())
        return fallback;
    const QString generic = lookupText(QStringLiteral("errorGeneric"));
    if (generic != QLatin1String("errorGeneric"))
        return generic;
    // Read straight from the table, whose row for this key is written above, so the method ends
    // with a real sentence even when no language has "errorGeneric".
    return builtInTable().value(QStringLiteral("err_APP_ERROR"));
}

// Expects the full key with its "err_" prefix. A missing key gives an empty string, not the key as
// lookupText does, so the two results need different tests for a miss.
QString ApiErrorResolver::builtInText(const QString& key)
{
    return builtInTable().value(key);
}

// Returns an empty string when nothing is found, which is what resolve tests for. With no text
// under "err_SHIFT_NOT_FOUND" itself, the code is found in builtInRowCodes and the text of
// "errorShiftNotFound" is used. A code outside that set stops at the empty result even if a
// camel-case text for it exists.
QString ApiErrorResolver::lookup(const QString& key)
{
    const QString local = lookupText(key);
    if (local != key)
        return local;
    const QString builtIn = builtInText(key);
    if (!builtIn.isEmpty())
        return builtIn;
    // Rows beyond the ones written above share the English error texts of the text table.
    if (key.startsWith(QLatin1String("err_")) && builtInRowCodes().contains(key.mid(4))) {
        // Dropping the first 4 characters removes "err_" and leaves the bare code that
        // translationKey expects.
        const QString tKey = ErrorTranslator::translationKey(key.mid(4));
        const QString t = lookupText(tKey);
        if (t != tKey)
            return t;
    }
    return {};
}

// Picks a text, then checks that it can be shown. For VALIDATION_ERROR with the message "Name is
// required", a found text containing {fields} is passed over and "Name is required" is returned.
// Without a usable message, the text found first is returned after all.
QString ApiErrorResolver::resolve(const QString& code, const QString& fallbackIn)
{
    const QString fallback = fallbackIn.trimmed();
    QString text = lookup(QStringLiteral("err_") + code);
    // A general text gives way to the caller's message here. The apology is looked up only when
    // that message is blank, so a specific message survives an unknown code.
    if (text.isEmpty() || ApiUserMessage::isGeneric(text)) {
        text = fallback;
        if (text.isEmpty())
            text = lookup(QStringLiteral("err_APP_ERROR"));
    }
    auto hasPlaceholder = [](const QString& t) { return placeholderPattern().match(t).hasMatch(); };
    if (!hasPlaceholder(text) && !ApiUserMessage::isGeneric(text))
        return text;
    // The caller's message must pass the same two tests as the text it replaces. Otherwise
    // swapping would gain nothing, and the text already chosen stands.
    if (!fallback.isEmpty() && !hasPlaceholder(fallback) && !ApiUserMessage::isGeneric(fallback))
        return fallback;
    return text;
}

// Lets an exception's own words through only when they begin with "Exception: ". Other what()
// texts, and a null pointer, end in the general apology, so internal wording does not reach the
// screen.
QString ApiErrorResolver::fromException(const std::exception* e)
{
    if (e) {
        const QString text = QString::fromUtf8(e->what());
        // Tested before the prefix, so a misuse error that names ApiResult stays hidden even if
        // its text begins with "Exception: ".
        if (dynamic_cast<const ApiResultStateError*>(e) && text.contains(QLatin1String("ApiResult")))
            return lookup(QStringLiteral("err_APP_ERROR"));
        // The prefix is 11 characters long, counting the space: "Exception: No stock" gives "No
        // stock". Both numbers must change together if the prefix does.
        if (text.startsWith(QLatin1String("Exception: ")))
            return text.mid(11);
    }
    return lookup(QStringLiteral("err_APP_ERROR"));
}

// Tells whether a text says nothing specific, which makes both resolvers look further. Blank text
// counts as general. Whole sentences are compared, ignoring case and outer blanks but not
// punctuation: "REQUEST FAILED." is general, "Request failed" without the full stop is not.
bool ApiUserMessage::isGeneric(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    if (t.compare(QLatin1String("This action could not be completed. Please try again."), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("Something went wrong. Please try again."), Qt::CaseInsensitive) == 0)
        return true;
    const QString lower = t.toLower();
    return lower == QLatin1String("request failed.") || lower == QLatin1String("oops something went wrong");
}

// Recognises routine confirmations that tell a user nothing; an absent or blank message counts as
// one. The listed words must be the whole message, while "fetched" and "created" also count as a
// last word: "Orders fetched" is uninformative, but "Order updated" is worth showing.
bool isUninformativeSuccessMessage(const std::optional<QString>& message)
{
    if (!message)
        return true;
    const QString t = message->trimmed();
    if (t.isEmpty())
        return true;
    const QString l = t.toLower();
    static const char* const words[] = {"success", "ok", "done", "fetched", "created", "updated", "deleted"};
    for (const char* w : words)
        if (l == QLatin1String(w))
            return true;
    // The leading space makes the ending a separate word, so "recreated" is not caught.
    return l.endsWith(QLatin1String(" fetched")) || l.endsWith(QLatin1String(" created"));
}

// Defined here rather than in the header, so the templates there can raise a toast without pulling
// framework/feedback.h into each file that includes them.
void ApiResultUi::showError(const QString& message)
{
    fw::toastError(message, QStringLiteral("Error"));
}

// ApiResultUi::notify calls this for a success whose data is empty and whose message is
// informative, and trims the message beforehand; nothing is trimmed or checked here.
void ApiResultUi::showInfo(const QString& message)
{
    fw::toastInfo(message, QStringLiteral("Info"));
}

} // namespace remote
