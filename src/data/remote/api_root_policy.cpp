#include "data/remote/api_root_policy.h"

#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>

namespace remote {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

RootRefusal checkApiRoot(const QString& root, bool allowInsecure)
{
    const QUrl url(root, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return RootRefusal::InvalidAddress;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return RootRefusal::None;
    if (scheme != QLatin1String("http"))
        return RootRefusal::NotHttps;
    return isLoopbackHost(url.host()) || allowInsecure ? RootRefusal::None : RootRefusal::PlainHttpToAnotherHost;
}

} // namespace remote
