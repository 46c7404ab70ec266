#include "app/core/services/app_link_service.h"

#include "app/core/utils/app_plateform.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <QtCore/QUrl>

#include <algorithm>

AppLinkService& AppLinkService::instance()
{
    static AppLinkService service;
    return service;
}

void AppLinkService::init()
{
    // The platform link stream exists on phone builds only; a large-screen build has none.
    if (AppPlateform::isWebOrDesktopPlateform)
        return;
    qCDebug(lcPlatform) << "[AppLinkService] no platform link source on this build";
}

bool AppLinkService::isOurAppLink(const QUrl& link) const
{
    if (!link.isValid() || link.scheme() != QLatin1String("https"))
        return false;
    const QString host = link.host().toLower();
    return !m_host.isEmpty() && host == m_host;
}

bool AppLinkService::isValidSlug(const QString& slug)
{
    // The slug becomes one segment of the route: a decoded "/", "?" or "#" (or a control
    // character) would let the link open another route or hand the page arguments of its own.
    if (slug.isEmpty())
        return false;
    return std::none_of(slug.begin(), slug.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c == u'?' || c == u'#' || c.category() == QChar::Other_Control;
    });
}

std::optional<QString> AppLinkService::routeFor(const QUrl& link) const
{
    if (!isOurAppLink(link))
        return std::nullopt;
    // Segments are split on the path as sent, so an encoded "/" stays inside its segment.
    const QString received = link.path(QUrl::FullyEncoded);
    const QString lower = received.toLower();
    if (lower == QLatin1String("/open") || lower == QLatin1String("/open/"))
        return std::nullopt;
    if (!lower.startsWith(QLatin1String("/t/")))
        return std::nullopt;
    // The slug keeps the case it was sent in: the second path segment as received.
    QStringList segments = received.split(u'/');
    if (!segments.isEmpty() && segments.front().isEmpty())
        segments.removeFirst();
    QString slug;
    if (segments.size() >= 2) {
        slug = segments.at(1);
    } else {
        const QString rest = lower.mid(3);
        slug = rest.left(rest.indexOf(u'/'));
    }
    slug = QUrl::fromPercentEncoding(slug.toUtf8());
    slug = slug.trimmed();
    if (!isValidSlug(slug))
        return std::nullopt;
    return QStringLiteral("/t/") + slug;
}

void AppLinkService::onLink(const QUrl& link)
{
    const std::optional<QString> route = routeFor(link);
    if (!route)
        return;
    if (m_opener) {
        m_opener(*route);
        return;
    }
    if (fw::Navigator* navigator = fw::Navigator::root()) [[maybe_unused]]
        auto opened = navigator->toNamed(*route);
}
