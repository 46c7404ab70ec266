// The proxy a request goes through, read from the environment as network programs on Linux read
// it: https_proxy for https and wss addresses, http_proxy for http and ws ones (each also in upper
// case), none for a host no_proxy (or NO_PROXY) names. Read at every request, so a changed
// environment takes effect on the next one. The REST client, the realtime channel and the
// pictures all go through libcurl with this choice; the WebSocket is given the same proxy.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

class QNetworkProxy;

namespace remote {

struct ProxyChoice {
    QString url;      // "http://proxy.example:3128" (a scheme added when the variable has none); empty: direct
    QString variable; // the variable it came from ("https_proxy"), for the messages that name it
    bool direct() const { return url.isEmpty(); }
    // The proxy's address without its credentials, for messages.
    QString shown() const;
};

ProxyChoice proxyFor(const QUrl& target);

// Whether `host` is one no_proxy's list names: "*", a name or a domain (with or without its
// leading dot, matching the name and every name below it), an address or an address range
// ("10.0.0.0/8").
bool bypassesProxy(const QString& host, const QString& noProxyList);

// The choice as Qt's proxy, for the WebSocket (NoProxy when direct).
QNetworkProxy toNetworkProxy(const ProxyChoice& choice);

} // namespace remote
