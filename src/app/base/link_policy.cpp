/*
 * Accepts an address only when it parses as an https link with a host, and hands it back trimmed.
 */
#include "app/base/link_policy.h"

#include <QtCore/QUrl>

namespace links {

bool isOpenableRecordLink(const QString& address)
{
    const QString t = address.trimmed();
    if (t.isEmpty())
        return false;
    // Strict mode makes a malformed address invalid instead of letting QUrl repair it.
    const QUrl url(t, QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

QString openableOrEmpty(const QString& address)
{
    return isOpenableRecordLink(address) ? address.trimmed() : QString();
}

} // namespace links
