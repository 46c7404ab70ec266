/*
 * Builds WhatsApp and mailto links, passes them to UrlUtils::launchURLInBrowser, and words the
 * cost estimate of a message campaign. Each opener first asks its link builder, and an empty
 * optional ends the call with false before anything is launched. The launcher answers with an
 * optional as well, but there a value means failure, so success is the absence of one.
 */
#include "app/core/services/outside_launchers.h"

#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/url_utils.h"
#include "framework/log.h"

std::optional<QUrl> WhatsAppLauncherService::chatLink(const QString& phoneNumber, const QString& message, bool largeScreen)
{
    // Only the ASCII digits 0 to 9 are kept, so "+1 (23) 4" becomes "1234"; digits of other
    // scripts are dropped too.
    QString digits;
    for (const QChar c : phoneNumber)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    if (digits.isEmpty())
        return std::nullopt;
    // The text travels as one URI component: every character but the unreserved ones encoded.
    const QByteArray text = QUrl::toPercentEncoding(message);
    const QByteArray link = largeScreen
        ? QByteArrayLiteral("https://web.whatsapp.com/send?phone=") + digits.toLatin1() + QByteArrayLiteral("&text=") + text
        : QByteArrayLiteral("https://wa.me/") + digits.toLatin1() + QByteArrayLiteral("?text=") + text;
    // The text is percent-encoded by now, so the link is parsed as encoded input. An & or # inside
    // the message stays escaped and cannot end the text early.
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

bool WhatsAppLauncherService::openChat(const QString& phoneNumber, const QString& message)
{
    const std::optional<QUrl> link = chatLink(phoneNumber, message, AppPlateform::isWebOrDesktopPlateform);
    if (!link)
        return false;
    return !UrlUtils::launchURLInBrowser(QString::fromLatin1(link->toEncoded())).has_value();
}

QString WhatsAppLauncherService::estimateCostPkr(int64_t messageCount)
{
    // 0.0473 x 280 = 13.244 per message, kept exact as thousandths.
    const int64_t thousandths = messageCount * 13244;
    // Adding 500 before the truncating division rounds to the nearest whole number, and negatives
    // are mirrored. One message gives (13244 + 500) / 1000 = 13; ten give (132440 + 500) / 1000 =
    // 132.
    const int64_t whole = thousandths >= 0 ? (thousandths + 500) / 1000 : -((-thousandths + 500) / 1000);
    return QStringLiteral("~PKR ") + QString::number(whole);
}

std::optional<QUrl> EmailLauncherService::composeLink(const QString& contactAddress)
{
    const QString address = contactAddress.trimmed();
    if (address.isEmpty())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

bool EmailLauncherService::openEmailCompose()
{
    // The desktop build has no native e-mail channel; the mailto link is its way to the composer.
    const std::optional<QUrl> link = composeLink(AppSettings::supportEmail);
    if (!link) {
        qCDebug(lcPlatform) << "[EmailLauncherService] no contact address configured";
        return false;
    }
    return !UrlUtils::launchURLInBrowser(link->toString()).has_value();
}
