/*
 * Builds and checks outside links and passes them to one replaceable launcher. Browser and
 * web-view addresses go through isAllowedLink first, while calls and map directions are built here
 * with a fixed scheme. Each launching function returns no value on success and a message on
 * failure.
 */
#include "app/core/utils/url_utils.h"

#include "app/core/utils/app_settings.h"
#include "app/core/utils/maps_integration_client.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

namespace {

class SystemUrlLauncher final : public UrlLauncher {
public:
    // The desktop cannot ask whether a handler exists; the schemes it always has are assumed.
    bool canOpen(const QUrl& url) override { return url.isValid() && !url.scheme().isEmpty(); }
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool openInWebView(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// Latitude comes first, the order both map links use.
QString point(double latitude, double longitude)
{
    return MapsIntegrationClient::numberText(latitude) + QLatin1Char(',') + MapsIntegrationClient::numberText(longitude);
}

QString couldNotLaunch(const QString& address)
{
    return QStringLiteral("Could not launch ") + address;
}

} // namespace

// Returns the shared pointer itself by reference, so a launcher put into the slot is used from the
// next call on. The system launcher is created on first use.
std::shared_ptr<UrlLauncher>& UrlUtils::launcherSlot()
{
    static std::shared_ptr<UrlLauncher> slot = std::make_shared<SystemUrlLauncher>();
    return slot;
}

UrlLauncher& UrlUtils::launcher()
{
    // The slot must never be left empty, because it is dereferenced without a check.
    return *launcherSlot();
}

bool UrlUtils::isAllowedLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    // Links come from records of the back end: only web pages, calls and mail, never a file, a
    // share or a script the system would open or run.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("tel") || scheme == QLatin1String("mailto");
}

QString UrlUtils::dialableNumber(const QString& text)
{
    QString number = text.trimmed();
    // Separators go first, so the pattern sees only the number: "+1 (23) 45-6" becomes "+123456",
    // while "12" is too short and gives an empty string.
    number.remove(QRegularExpression(QStringLiteral("[\\s\\-()]")));
    static const QRegularExpression valid(QStringLiteral("^\\+?[0-9]{3,15}$"));
    return valid.match(number).hasMatch() ? number : QString();
}

std::optional<QString> UrlUtils::makePhoneCall(const QString& phoneNumber)
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // Setting the path, rather than parsing a whole address, keeps a "#" in the number from
    // starting a fragment.
    url.setPath(phoneNumber);
    if (!url.isValid() || !launcher().open(url))
        return couldNotLaunch(url.toString());
    return std::nullopt;
}

QString UrlUtils::privacyPolicyAddress()
{
    const QString site = AppSettings::enviromentSetupMap.value(QStringLiteral("siteAddress")).toString().trimmed();
    // The path brings its own slash, so the configured address is expected without one at its end.
    return site.isEmpty() ? QString() : site + QStringLiteral("/privacy-policy.html");
}

std::optional<QString> UrlUtils::launchURLInBrowser(const QString& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it, and an address
    // without a scheme is refused by isAllowedLink. The tests run from left to right, so nothing
    // is opened before the link has passed.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isAllowedLink(url) || !launcher().canOpen(url) || !launcher().open(url))
        return couldNotLaunch(address);
    return std::nullopt;
}

std::optional<QString> UrlUtils::launchInWebView(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isAllowedLink(url) || !launcher().openInWebView(url))
        return couldNotLaunch(address);
    return std::nullopt;
}

QUrl UrlUtils::googleMapsDirections(double latitude, double longitude)
{
    QUrl url(QStringLiteral("https://www.google.com/maps/dir/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("destination"), point(latitude, longitude));
    url.setQuery(query);
    return url;
}

QUrl UrlUtils::appleMapsDirections(double latitude, double longitude)
{
    QUrl url(QStringLiteral("https://maps.apple.com/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("daddr"), point(latitude, longitude));
    url.setQuery(query);
    return url;
}

std::optional<QString> UrlUtils::openMap(double latitude, double longitude)
{
    // Only the first link that can be opened is tried. If opening it fails, the failure is
    // reported and the second link is not attempted.
    for (const QUrl& url : {googleMapsDirections(latitude, longitude), appleMapsDirections(latitude, longitude)})
        if (launcher().canOpen(url))
            return launcher().open(url) ? std::nullopt : std::optional<QString>(QStringLiteral("Could not launch map app"));
    return QStringLiteral("Could not launch map app");
}
