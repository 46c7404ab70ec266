// AppLinkService: links of the app's own web address that open the program. The one link form
// it acts on is the link printed in a restaurant table's QR code, "https://<app host>/t/<slug>",
// which opens the guest ordering screen of that table; "/open" only brings the program up.
// Anything else (another scheme or host, another path, a slug outside [A-Za-z0-9_-]{1,64}) is
// ignored. The desktop build receives no such links, so init() does nothing there.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

class QUrl;

class AppLinkService {
public:
    // Opens a route pushed on top of the current one.
    using RouteOpener = std::function<void(const QString& path)>;

    // One per run: the link listener it starts lives as long as the program.
    static AppLinkService& instance();

    // Listening starts only on builds that receive app links (not the large-screen ones).
    static void init();

    bool isOurAppLink(const QUrl& link) const;
    // The route a link opens ("/t/<slug>"), or none.
    std::optional<QString> routeFor(const QUrl& link) const;
    // Opens the route of a link that has one.
    void onLink(const QUrl& link);

    // A table slug as the route accepts it: not empty, and nothing that would end its segment.
    static bool isValidSlug(const QString& slug);

private:
    friend struct AppLinkServiceProbe; // gives the checks a web address and records opened routes
    AppLinkService() = default;
    // The host of the app's public web address; links are ours only on it. Empty: no link is ours.
    QString m_host;
    // Where table links go; the root navigator when none is set.
    RouteOpener m_opener;
};
