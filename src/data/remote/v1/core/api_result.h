// The outcome of every typed back-end call: ApiResult<T> holds the parsed payload or an
// ApiError; ApiPagination and PaginatedList carry one page of a list reply.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace boost::json {
class object;
class value;
} // namespace boost::json

namespace remote {

class ApiError {
public:
    ApiError() = default;
    ApiError(QString code, QString message, QString userMessage, int statusCode,
             std::shared_ptr<const boost::json::object> details = nullptr);

    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const QString& userMessage() const { return m_userMessage; }
    int statusCode() const { return m_statusCode; }
    // The error envelope's "details" object, or null.
    const boost::json::object* details() const { return m_details.get(); }
    std::shared_ptr<const boost::json::object> detailsPtr() const { return m_details; }

    QString toString() const;

    static ApiError unknown(const QString& message = QString());
    static ApiError networkError();
    static ApiError requestTimeout();
    static ApiError badCertificate();
    static ApiError requestCancelled();
    // A local guard failure (nothing was sent): status 0, no details.
    static ApiError local(const QString& code, const QString& message, const QString& userMessage);
    // An id that cannot be placed in a request path (blank, "." or "..", a control character).
    static ApiError invalidPathId();

private:
    QString m_code;
    QString m_message;
    QString m_userMessage;
    int m_statusCode = 0;
    std::shared_ptr<const boost::json::object> m_details;
};

// Raised by ApiResult::data() on a failure; its text contains "ApiResult".
class ApiResultStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
template <typename T>
QString describe(const T& v)
{
    if constexpr (std::is_convertible_v<T, QString>)
        return QString(v);
    else if constexpr (std::is_same_v<T, bool>)
        return v ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(v);
    else if constexpr (requires { v.toString(); })
        return v.toString();
    else
        return QStringLiteral("<data>");
}
} // namespace detail

template <typename T>
class ApiResult {
public:
    static ApiResult success(std::optional<T> data, std::optional<QString> message = std::nullopt)
    {
        ApiResult r;
        r.m_data = std::move(data);
        r.m_message = std::move(message);
        return r;
    }
    static ApiResult failure(ApiError error)
    {
        ApiResult r;
        r.m_error = std::move(error);
        return r;
    }

    bool isSuccess() const { return !m_error.has_value(); }
    bool isFailure() const { return m_error.has_value(); }
    // The payload of a success (absent for void or null payloads); throws on a failure.
    const std::optional<T>& data() const
    {
        if (m_error)
            throw ApiResultStateError(("ApiResult.data accessed on a failure result: " + m_error->toString()).toStdString());
        return m_data;
    }
    std::optional<T>& data()
    {
        if (m_error)
            throw ApiResultStateError(("ApiResult.data accessed on a failure result: " + m_error->toString()).toStdString());
        return m_data;
    }
    const std::optional<ApiError>& error() const { return m_error; }
    const std::optional<QString>& message() const { return m_message; }

    template <typename F>
    auto map(F&& f) const -> ApiResult<std::decay_t<std::invoke_result_t<F, const T&>>>
    {
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        if (m_error)
            return ApiResult<U>::failure(*m_error);
        if (!m_data)
            return ApiResult<U>::success(std::nullopt);
        return ApiResult<U>::success(f(*m_data));
    }

    template <typename OnFailure, typename OnSuccess>
    auto fold(OnFailure&& onFailure, OnSuccess&& onSuccess) const
    {
        using R = std::invoke_result_t<OnSuccess, const std::optional<T>&>;
        if (m_error) {
            onFailure(*m_error);
            if constexpr (std::is_void_v<R>)
                return;
            else
                return std::optional<R>();
        }
        if constexpr (std::is_void_v<R>)
            onSuccess(m_data);
        else
            return std::optional<R>(onSuccess(m_data));
    }

    QString toString() const
    {
        if (m_error)
            return QStringLiteral("ApiResult.failure(") + m_error->toString() + QLatin1Char(')');
        return QStringLiteral("ApiResult.success(") + (m_data ? detail::describe(*m_data) : QStringLiteral("null"))
            + QLatin1Char(')');
    }

    // Whether the success message is worth showing (not empty, not "success", "x fetched", …).
    bool hasInformativeMessage() const;

private:
    std::optional<T> m_data;
    std::optional<ApiError> m_error;
    std::optional<QString> m_message;
};

// A decoder's answer: the value read from a reply, or why the reply could not be read.
template <typename T>
struct Decoded {
    std::optional<T> value;
    QString problem; // set when the reply could not be read

    static Decoded ok(T v) { return Decoded{std::move(v), QString()}; }
    static Decoded fail(QString why) { return Decoded{std::nullopt, std::move(why)}; }
};

using NoPayload = std::monostate;

struct ApiPagination {
    int page = 1;
    int limit = 10;
    int total = 0;
    int totalPages = 0;
    bool hasNext = false;
    bool hasPrev = false;

    static ApiPagination fromMap(const boost::json::object& map);
    // The paging of an envelope's "meta", or none.
    static std::optional<ApiPagination> tryFromEnvelopeMeta(const boost::json::value& meta);
    static ApiPagination emptyPaging() { return ApiPagination{1, 10, 0, 0, false, false}; }
    QString toString() const;
    bool operator==(const ApiPagination&) const = default;
};

template <typename T>
struct PaginatedList {
    QList<T> items;
    std::optional<ApiPagination> pagination;
    qsizetype length() const { return items.size(); }
    bool isEmpty() const { return items.isEmpty(); }
};

bool isUninformativeSuccessMessage(const std::optional<QString>& message);

template <typename T>
bool ApiResult<T>::hasInformativeMessage() const
{
    return m_message.has_value() && !isUninformativeSuccessMessage(m_message);
}

} // namespace remote
