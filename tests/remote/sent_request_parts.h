// What a recorded request carried, as a call table compares it: its query as "key=value" items
// (decoded, in the order sent) and its body's top-level keys in the order written.
#pragma once

#include <boost/json.hpp>

#include <QtCore/QStringList>
#include <QtCore/QUrlQuery>

#include <string>

namespace remotetest {

inline QStringList queryItemsOf(const std::string& target)
{
    QStringList items;
    const auto at = target.find('?');
    if (at == std::string::npos)
        return items;
    for (const auto& [key, value] : QUrlQuery(QString::fromStdString(target.substr(at + 1))).queryItems(QUrl::FullyDecoded))
        items << key + QLatin1Char('=') + value;
    return items;
}

inline QStringList bodyKeysOf(const std::string& body)
{
    QStringList keys;
    if (body.empty())
        return keys;
    const boost::json::value parsed = boost::json::parse(body);
    for (const auto& member : parsed.as_object())
        keys << QString::fromUtf8(member.key().data(), int(member.key().size()));
    return keys;
}

} // namespace remotetest
