#include "app/core/utils/app_settings.h"

#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/screen_size_utils.h"
#include "data/remote/api_root_policy.h"
#include "framework/log.h"

#include <QtCore/QUrl>

namespace env_read {

// The value's whole number by the app's integer coercion, kept only when it is above 0 and fits
// an int.
int positiveInt(const QVariant& value, int fallback)
{
    const qint64 n = AppUtils::coerceToInt(value, 0);
    return n > 0 && n <= INT_MAX ? int(n) : fallback;
}

QString text(const QVariant& value, const QString& fallback)
{
    if (!value.isValid() || value.isNull())
        return fallback;
    const QString t = value.toString().trimmed();
    return t.isEmpty() ? fallback : t;
}

bool lenientBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString t = value.toString().trimmed().toLower();
    if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("no"))
        return false;
    return true;
}

bool plainBool(const QVariant& value, bool fallback)
{
    return value.typeId() == QMetaType::Bool ? value.toBool() : fallback;
}

} // namespace env_read

namespace {

QString& boundRoot()
{
    static QString root;
    return root;
}

QString& rootError()
{
    static QString error;
    return error;
}

QRgb colorOf(const QVariantMap& scheme, const char* key, QRgb fallback)
{
    const QVariant v = scheme.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return fallback;
    bool ok = false;
    const qulonglong n = v.typeId() == QMetaType::QString ? v.toString().toULongLong(&ok, 0) : v.toULongLong(&ok);
    return ok ? QRgb(n & 0xFFFFFFFFu) : fallback;
}

// A root is bound only when it is HTTPS, or plain HTTP to this machine; a development map may
// allow plain HTTP to another machine explicitly.
QString checkRoot(const QString& root, bool allowInsecure)
{
    switch (remote::checkApiRoot(root, allowInsecure)) {
    case remote::RootRefusal::None: return {};
    case remote::RootRefusal::InvalidAddress: return QStringLiteral("the REST root \"%1\" is not a valid address").arg(root);
    case remote::RootRefusal::NotHttps:
    case remote::RootRefusal::PlainHttpToAnotherHost: break;
    }
    return QStringLiteral("the REST root \"%1\" is not HTTPS and not on this machine; refused").arg(root);
}

void bindRoot(QString root, const QString& error)
{
    while (root.endsWith(u'/'))
        root.chop(1);
    boundRoot() = error.isEmpty() ? root : QString();
    rootError() = error;
    if (!error.isEmpty())
        qCWarning(lcConfig).noquote() << "[MORVESSA-API]" << error;
    AppSettings::restRootChanged().emit(boundRoot());
}

} // namespace

QString AppSettings::restRoot()
{
    return boundRoot();
}

fw::Signal<const QString&>& AppSettings::restRootChanged()
{
    static fw::Signal<const QString&> signal;
    return signal;
}

fw::Rx<bool>& AppSettings::isDarkMode()
{
    static fw::Rx<bool> dark(false);
    return dark;
}

fw::Signal<bool, bool>& AppSettings::themeApplied()
{
    static fw::Signal<bool, bool> signal;
    return signal;
}

void AppSettings::applyAppSettings(const QVariantMap& environment, const QVariantMap& formConstants)
{
    FormConstants::applyAppSettings(formConstants);
    enviromentSetupMap = environment;
    const auto& env = enviromentSetupMap;
    enableBusinessLevelRating = env_read::plainBool(env.value(QStringLiteral("enableBusinessLevelRating")), false);
    useWebViewportResponsiveLayout = env_read::plainBool(env.value(QStringLiteral("useWebViewportResponsiveLayout")), true);
    forceDesktopWebLikeUi = env_read::plainBool(env.value(QStringLiteral("forceDesktopWebLikeUi")), true);
    if (env.contains(QStringLiteral("envType")))
        envType = env.value(QStringLiteral("envType")).toString();
    useMiddleware = env_read::lenientBool(env.value(QStringLiteral("useMiddleware")));

    const bool allowInsecure = env.value(kAllowInsecureRootKey).typeId() == QMetaType::Bool
        ? env.value(kAllowInsecureRootKey).toBool()
        : env.value(kAllowInsecureRootKey).toString().trimmed().toLower() == QLatin1String("true");
    QString configured = env.value(QStringLiteral("apiBaseUrl")).toString().trimmed();
    if (configured.isEmpty())
        configured = env.value(QStringLiteral("mongoApiBaseUrl")).toString().trimmed();
    QString root;
    if (!configured.isEmpty()) {
        root = configured;
    } else {
        const QString host = AppPlateform::isMobilePlateform
            ? env_read::text(env.value(QStringLiteral("mobileLanHost")), kDefaultMobileLanHost)
            : env_read::text(env.value(QStringLiteral("apiHost")), QStringLiteral("127.0.0.1"));
        const int corePort = env_read::positiveInt(env.value(QStringLiteral("corePort")), 3000);
        const int middlewarePort = env_read::positiveInt(env.value(QStringLiteral("middlewarePort")), 4000);
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(host);
        url.setPort(useMiddleware ? middlewarePort : corePort);
        url.setPath(useMiddleware ? QStringLiteral("/mw/api") : QStringLiteral("/api"));
        root = url.toString();
    }
    while (root.endsWith(u'/'))
        root.chop(1);
    bindRoot(root, checkRoot(root, allowInsecure));
    qCDebug(lcConfig).noquote() << "[MORVESSA-API] useMiddleware=" + QString(useMiddleware ? "true" : "false")
            + " REST base=" + restRoot() + " socket=" + resolveSocketBaseUrl();

    supportEmail = env_read::text(env.value(QStringLiteral("supportEmail")), supportEmail);
    supportWhatsapp = env_read::text(env.value(QStringLiteral("supportWhatsapp")), supportWhatsapp);
    apiAuthEnabled = env_read::plainBool(env.value(QStringLiteral("apiAuthEnabled")), true);

    const QVariantMap scheme = env.value(QStringLiteral("appTheme")).toMap().value(QStringLiteral("colorScheme")).toMap();
    colors.primary = colorOf(scheme, "primary", 0xFFFF5722);
    colors.primaryDark = colorOf(scheme, "primaryDark", 0xFFE64A19);
    colors.primaryLite = colorOf(scheme, "primaryLite", 0xFFFFAB91);
    colors.secondary = colorOf(scheme, "secondary", 0xFF2563EB);

    mobileBusinessMode = true;
    webBusinessMode = true;
}

QString AppSettings::resolveSocketBaseUrl()
{
    const QString configured = env_read::text(enviromentSetupMap.value(QStringLiteral("socketBaseUrl")), QString());
    if (!configured.isEmpty())
        return configured;
    const QString base = restRoot().trimmed();
    if (base.isEmpty())
        return QStringLiteral("http://127.0.0.1:3000");
    const QUrl url(base, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty()) {
        const QString scheme = url.scheme();
        const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
        QString out = scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
        if (url.port() != -1 && url.port() != defaultPort)
            out += u':' + QString::number(url.port());
        return out;
    }
    QString out = base;
    if (out.endsWith(QLatin1String("/api/")))
        out.chop(5);
    else if (out.endsWith(QLatin1String("/api")))
        out.chop(4);
    return out;
}

void AppSettings::loadSavedThemeFromPrefs()
{
    isDarkMode().set(AppSharedPreferences::getBool(QStringLiteral("isDarkMode"), false));
    applyCurrentTheme(false);
}

void AppSettings::changeTheme()
{
    AppSharedPreferences::putBool(QStringLiteral("isDarkMode"), !isDarkMode().value());
    isDarkMode().set(AppSharedPreferences::getBool(QStringLiteral("isDarkMode"), false));
    applyCurrentTheme(true);
}

void AppSettings::applyCurrentTheme(bool forceUpdate)
{
    themeApplied().emit(isDarkMode().value(), forceUpdate);
}

void FormConstants::applyAppSettings(const QVariantMap& formConstants)
{
    formConstantsMap = formConstants;
    const QVariantMap lengths = formConstants.value(QStringLiteral("lengthConstants")).toMap();
    auto take = [&](const char* field, int& min, int& max) {
        const QVariantMap f = lengths.value(QLatin1String(field)).toMap();
        if (f.contains(QStringLiteral("minLength")))
            min = f.value(QStringLiteral("minLength")).toInt();
        if (f.contains(QStringLiteral("maxLength")))
            max = f.value(QStringLiteral("maxLength")).toInt();
    };
    take("nameField", nameFieldMinLength, nameFieldMaxLength);
    take("addressField", addressFieldMinLength, addressFieldMaxLength);
}
