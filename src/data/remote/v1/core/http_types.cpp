#include "data/remote/v1/core/http_types.h"

#include <QtCore/QUrl>

namespace remote {

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value)
{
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
        out += encodeQueryPart(k) + QLatin1Char('=') + encodeQueryPart(v);
    }
    return out;
}

QByteArray redactHeaderValue(const QByteArray& name, const QByteArray& value)
{
    const QByteArray n = name.toLower();
    if (n == "authorization" || n.contains("token") || n.contains("password") || n.contains("pin")
        || n.contains("otp") || n.contains("secret") || n.contains("cookie"))
        return value.isEmpty() ? value : QByteArray("<redacted>");
    return value;
}

} // namespace remote
