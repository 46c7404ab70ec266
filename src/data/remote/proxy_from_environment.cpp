/*
 * Turns a target address into a proxy choice, and that choice into Qt's proxy object. proxyFor
 * picks the variable by scheme, lets the no_proxy list cancel it through bypassesProxy, and
 * completes a bare address with a scheme. toNetworkProxy and shown work from the finished choice
 * alone. An empty url means a direct connection throughout.
 */
#include "data/remote/proxy_from_environment.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkProxy>

namespace remote {

namespace {

QString environmentValue(const char* lower, const char* upper, QString* from)
{
    // Lower case wins. A variable holding only blanks counts as unset, so the upper-case one is
    // tried next.
    for (const char* name : {lower, upper}) {
        const QString value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty()) {
            if (from)
                *from = QString::fromLatin1(name);
            return value;
        }
    }
    return {};
}

QString bareHost(QString host)
{
    // The target host and the list entries go through the same steps, so they compare as plain
    // text: "[::1]" becomes "::1" and "Example.COM." becomes "example.com".
    host = host.trimmed().toLower();
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    while (host.endsWith(u'.'))
        host.chop(1);
    return host;
}

} // namespace

bool bypassesProxy(const QString& host, const QString& noProxyList)
{
    const QString name = bareHost(host);
    if (name.isEmpty())
        return false;
    QHostAddress address;
    const bool isAddress = address.setAddress(name);
    for (QString entry : noProxyList.split(u',', Qt::SkipEmptyParts)) {
        entry = entry.trimmed().toLower();
        if (entry == QLatin1String("*"))
            return true;
        if (isAddress && entry.contains(u'/')) {
            const auto subnet = QHostAddress::parseSubnet(entry);
            if (subnet.second >= 0 && address.isInSubnet(subnet))
                return true;
            continue;
        }
        if (entry.startsWith(u'.'))
            entry.remove(0, 1);
        entry = bareHost(entry);
        if (entry.isEmpty())
            continue;
        if (isAddress) {
            // Compared as addresses, not as text, so "0:0:0:0:0:0:0:1" in the list matches the
            // host "::1".
            if (QHostAddress(entry) == address)
                return true;
            continue;
        }
        // The dot put in front keeps the match on whole labels: "example.com" takes
        // "api.example.com" but not "myexample.com".
        if (name == entry || name.endsWith(u'.' + entry))
            return true;
    }
    return false;
}

ProxyChoice proxyFor(const QUrl& target)
{
    const QString scheme = target.scheme().toLower();
    const bool secure = scheme == QLatin1String("https") || scheme == QLatin1String("wss");
    ProxyChoice choice;
    const QString proxy = secure ? environmentValue("https_proxy", "HTTPS_PROXY", &choice.variable)
                                 : environmentValue("http_proxy", "HTTP_PROXY", &choice.variable);
    if (proxy.isEmpty())
        return {};
    // Returns a fresh choice, since choice.variable is already filled in here and a direct choice
    // should name no variable.
    if (bypassesProxy(target.host(), environmentValue("no_proxy", "NO_PROXY", nullptr)))
        return {};
    choice.url = proxy.contains(QLatin1String("://")) ? proxy : QStringLiteral("http://") + proxy;
    return choice;
}

QNetworkProxy toNetworkProxy(const ProxyChoice& choice)
{
    if (choice.direct())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QUrl url(choice.url);
    const QString scheme = url.scheme().toLower();
    const bool socks = scheme.startsWith(QLatin1String("socks"));
    QNetworkProxy proxy(socks ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy, url.host(),
                        quint16(url.port(1080))); // libcurl's port for a proxy that names none
    if (!url.userName().isEmpty()) {
        proxy.setUser(url.userName(QUrl::FullyDecoded));
        proxy.setPassword(url.password(QUrl::FullyDecoded));
    }
    return proxy;
}

} // namespace remote

namespace remote {

QString ProxyChoice::shown() const
{
    return QUrl(url).toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::StripTrailingSlash);
}

} // namespace remote
