// From an error code to the text users read: ErrorTranslator (text keys "error" + the code in
// upper camel case, placeholders from the details' "args") and ApiErrorResolver (keys "err_" +
// the code, with a built-in English table), plus the helpers that show a result's message.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace boost::json {
class array;
} // namespace boost::json

namespace remote {

// The text of a key: the installed languages first, then the shared English table (so texts are
// right before the first screen installs the languages); the key itself when neither has it.
QString lookupText(const QString& key);

// The codes the client raises itself (not read from a reply); each has a text of its own.
const QStringList& clientErrorCodes();

class ErrorTranslator {
public:
    static QString translationKey(const QString& code);
    static QString resolve(const QString& code, const boost::json::object* details, const QString& fallback);
    static QString substitutePlaceholders(QString text, const QList<std::pair<QString, QString>>& values);
};

class ApiErrorResolver {
public:
    static QString resolve(const QString& code, const QString& fallback);
    // The text for a caught exception; null means an unknown thrown value.
    static QString fromException(const std::exception* e);
    static QString builtInText(const QString& key);
    static QString lookup(const QString& key);
};

struct ApiUserMessage {
    static bool isGeneric(const QString& text);
};

struct ApiErrors {
    template <typename T>
    static QString fromResult(const ApiResult<T>& r)
    {
        if (r.isSuccess())
            return {};
        if (!r.error()->userMessage().isEmpty())
            return r.error()->userMessage();
        return ApiErrorResolver::resolve(QStringLiteral("APP_ERROR"), QString());
    }
    static QString messageFrom(const std::exception* e) { return ApiErrorResolver::fromException(e); }
};

template <typename T>
struct isListOrMap : std::false_type {};
template <typename T, typename A>
struct isListOrMap<std::vector<T, A>> : std::true_type {};
template <typename T>
struct isListOrMap<QList<T>> : std::true_type {};
template <typename K, typename V>
struct isListOrMap<QMap<K, V>> : std::true_type {};
template <typename K, typename V>
struct isListOrMap<QHash<K, V>> : std::true_type {};
template <typename K, typename V, typename C, typename A>
struct isListOrMap<std::map<K, V, C, A>> : std::true_type {};
template <>
struct isListOrMap<boost::json::array> : std::true_type {};
template <>
struct isListOrMap<boost::json::object> : std::true_type {};

struct ApiResultUi {
    // Empty-by-default rule: absent data (a JSON null too), an empty list or an empty map. Any
    // other value, an empty text or an empty page among them, is not empty.
    template <typename T>
    static bool isEmptyByDefault(const std::optional<T>& data)
    {
        if (!data)
            return true;
        if constexpr (std::is_same_v<T, boost::json::value>)
            return data->is_null() || (data->is_array() && data->get_array().empty())
                || (data->is_object() && data->get_object().empty());
        else if constexpr (isListOrMap<T>::value)
            return data->empty();
        else
            return false;
    }

    template <typename T>
    static std::optional<QString> inlineMessage(const ApiResult<T>& r, std::function<bool(const std::optional<T>&)> isEmpty = {})
    {
        if (r.isFailure()) {
            if (r.error()->code() == QLatin1String("REQUEST_CANCELLED") || r.error()->userMessage().isEmpty())
                return std::nullopt;
            return r.error()->userMessage();
        }
        if (!r.hasInformativeMessage())
            return std::nullopt;
        const bool empty = isEmpty ? isEmpty(r.data()) : isEmptyByDefault(r.data());
        if (!empty)
            return std::nullopt;
        return r.message()->trimmed();
    }

    template <typename T>
    static void notify(const ApiResult<T>& r, bool showInfoOnEmpty = true)
    {
        if (r.isFailure()) {
            if (r.error()->code() == QLatin1String("REQUEST_CANCELLED"))
                return;
            const QString msg = r.error()->userMessage();
            showError(msg.isEmpty() ? lookupText(QStringLiteral("Error While requesting")) : msg);
            return;
        }
        if (showInfoOnEmpty && r.hasInformativeMessage() && isEmptyByDefault(r.data()))
            showInfo(r.message()->trimmed());
    }

    static void showError(const QString& message);
    static void showInfo(const QString& message);
};

} // namespace remote
