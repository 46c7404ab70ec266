/*
 * Collects the contact addresses from the settings, drops the ones that do not pass its checks,
 * and opens the remaining ones on request. The checks run once, while the controller is
 * constructed, and a rejected address becomes an empty string, which the page reads as "not
 * offered". The open methods share one failure notice, limited in time by m_snackbarUntil.
 */
#include "app/modules/support/customer/customer_support_controller.h"

#include "app/core/services/outside_launchers.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/url_utils.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

namespace customer_support {

// As long as the window keeps a toast up: a second failure meanwhile adds nothing.
constexpr auto kSnackbarLife = std::chrono::seconds(2);

QString httpsOnly(const QString& address)
{
    // Strict parsing refuses malformed text instead of repairing it. A plain http address, or a
    // host name without a scheme, also comes back empty.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() ? url.toString() : QString();
}

QString setting(const char* key)
{
    // A missing key gives an empty string, which httpsOnly in turn answers with an empty string.
    return AppSettings::enviromentSetupMap.value(QString::fromLatin1(key)).toString().trimmed();
}

} // namespace customer_support

CustomerSupportController::CustomerSupportController() : CustomerSupportController(configuredContacts()) {}

CustomerSupportController::CustomerSupportController(Contacts contacts) : m_contacts(std::move(contacts)) {}

std::optional<QString> CustomerSupportController::socialPage(const QString& network, const QString& handle)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]{1,100}$"));
    QString name = handle.trimmed();
    // Only one leading "@" is taken off: "@our.kitchen" becomes "our.kitchen", while
    // "@@our.kitchen" keeps one and fails the pattern. The pattern has no slash or question mark,
    // so a handle cannot add a path or a query to the page's address.
    if (name.startsWith(u'@'))
        name.remove(0, 1);
    if (!plain.match(name).hasMatch())
        return std::nullopt;
    if (network == QLatin1String("instagram"))
        return QStringLiteral("https://www.instagram.com/") + name;
    if (network == QLatin1String("facebook"))
        return QStringLiteral("https://www.facebook.com/") + name;
    if (network == QLatin1String("youtube"))
        return QStringLiteral("https://www.youtube.com/@") + name;
    return std::nullopt;
}

CustomerSupportController::Contacts CustomerSupportController::configuredContacts()
{
    Contacts c;
    if (EmailLauncherService::composeLink(AppSettings::supportEmail))
        c.email = AppSettings::supportEmail.trimmed();
    c.website = customer_support::httpsOnly(customer_support::setting("siteAddress"));
    c.liveChat = customer_support::httpsOnly(customer_support::setting("supportChatUrl"));
    const QVariantMap handles = AppSettings::enviromentSetupMap.value(QStringLiteral("socialHandles")).toMap();
    const auto page = [&handles](const char* network) {
        return socialPage(QString::fromLatin1(network), handles.value(QString::fromLatin1(network)).toString()).value_or(QString());
    };
    c.instagram = page("instagram");
    c.facebook = page("facebook");
    c.youtube = page("youtube");
    return c;
}

void CustomerSupportController::openUrl(const QString& address)
{
    if (UrlUtils::launchURLInBrowser(address))
        showOpenFailedSnackbar();
}

void CustomerSupportController::openInAppWebView()
{
    // With no chat page configured the launcher is not called and the notice shows at once.
    if (m_contacts.liveChat.isEmpty() || UrlUtils::launchInWebView(m_contacts.liveChat))
        showOpenFailedSnackbar();
}

void CustomerSupportController::openEmail()
{
    if (!EmailLauncherService::openEmailCompose())
        showOpenFailedSnackbar();
}

void CustomerSupportController::showOpenFailedSnackbar()
{
    const QDateTime now = fw::Clock::instance().now();
    // A failure at second 0 shows the toast and sets the limit to second 2. One at second 1 is
    // dropped without moving the limit, and one at second 2 shows again. The first failure passes
    // because the time is still invalid.
    if (m_snackbarUntil.isValid() && now < m_snackbarUntil)
        return;
    m_snackbarUntil = now.addMSecs(std::chrono::milliseconds(customer_support::kSnackbarLife).count());
    fw::toastError(QStringLiteral("Try again or check your connection."), QStringLiteral("Could not open"));
}
