/*
 * Backs the request and reply values with lazy JSON parsing, case-insensitive header access, query
 * encoding and the test for names whose values must be hidden. A reply parses its body on first
 * demand and keeps the result together with the reason for a failure. That cache is filled from
 * const methods without a lock, so one reply object must not be read from two threads at once.
 */
#include "data/remote/v1/core/http_types.h"

#include "data/remote/v1/core/reply_reading.h"

#include <boost/json/value.hpp>

#include <QtCore/QUrl>

namespace remote {

std::shared_ptr<const boost::json::value> HttpResponse::jsonShared() const
{
    // A flag marks the parse as done because a null m_json is also the result of a failed one,
    // which would otherwise be parsed again on every call. A later change to body is not picked
    // up.
    if (!m_parsed) {
        ParsedBody parsed = readJsonBody(body);
        m_json = std::move(parsed.value);
        m_problem = parsed.problem;
        m_parsed = true;
    }
    return m_json;
}

BodyProblem HttpResponse::bodyProblem() const
{
    // Called for its side effect: before the first parse m_problem still says None, even for an
    // empty body.
    jsonShared();
    return m_problem;
}

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value)
{
    // The first match keeps its place and the spelling of its name; only its value changes.
    for (auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

void HttpRequest::removeHeader(const QByteArray& name)
{
    headers.removeIf([&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    // An absent header and one with an empty value look the same here; hasHeader tells them apart.
    return {};
}

bool HttpRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString encodeQueryPart(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString buildQueryString(const QList<std::pair<QString, QString>>& query)
{
    QString out;
    for (const auto& [k, v] : query) {
        if (!out.isEmpty())
            out += QLatin1Char('&');
        // Key and value are encoded apart from the separators, so "a&b" with "1+1" becomes
        // a%26b=1%2B1.
        out += encodeQueryPart(k) + QLatin1Char('=') + encodeQueryPart(v);
    }
    return out;
}

bool isSecretKey(QStringView name)
{
    const QString k = name.toString().toLower();
    static const char* const exact[] = {"authorization", "code", "pin"};
    for (const char* e : exact)
        if (k == QLatin1String(e))
            return true;
    // These match anywhere in the name, so "accessToken" is caught by "token". "code" must match
    // whole, or "barcode" would count as secret.
    static const char* const parts[] = {"token", "password", "passcode", "secret", "cookie", "pincode", "otp"};
    for (const char* p : parts)
        if (k.contains(QLatin1String(p)))
            return true;
    // "userPin", "x-pin" — but not "shipping".
    return k.endsWith(QLatin1String("pin"));
}

QByteArray redactHeaderValue(const QByteArray& name, const QByteArray& value)
{
    if (isSecretKey(QString::fromLatin1(name)))
        return value.isEmpty() ? value : QByteArray("<redacted>");
    return value;
}

} // namespace remote
