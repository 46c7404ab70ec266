#include "app/shell/app_startup.h"

#include "app/core/config/environment_setup.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/user_session.h"
#include "app/shell/service_wiring.h"
#include "app/shell/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtCore/QJsonObject>

#include <boost/json.hpp>

#ifndef MORVESSA_APP_VERSION
#define MORVESSA_APP_VERSION ""
#endif

namespace {

QVariantMap startupVariantMap(const boost::json::object& object)
{
    const std::string text = boost::json::serialize(object);
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object().toVariantMap();
}

QString startupNotice(const OperatorSettings& settings)
{
    QStringList lines;
    if (!settings.backEndConfigured()) {
        lines << QStringLiteral("No back end is configured.");
        lines << OperatorSettings::whereToConfigure(operator_settings::defaultSources().candidateFiles);
    }
    if (!settings.problems.isEmpty()) {
        lines << QString() << QStringLiteral("Settings refused:");
        lines << settings.problems;
    }
    return lines.join(u'\n');
}

// Binds the REST client to the settings just applied: the client switches from the settings,
// the URL table on the bound REST root, and a fresh client on it.
void bindRestClientToSettings(const QString& appVersion)
{
    auto& sw = remote::switches();
    sw.apiAuthEnabled = AppSettings::apiAuthEnabled;
    // Plain HTTP stays limited to this machine, whatever a map says.
    sw.allowInsecureRoots = false;
    sw.isMobileBuild = AppPlateform::isMobilePlateform;
    sw.isDesktop = AppPlateform::isDesktopPlateform;
    sw.isLargeScreen = AppPlateform::isWebOrDesktopPlateform;
    sw.appVersion = appVersion.trimmed();

    const QString root = AppSettings::restRoot();
    if (!root.isEmpty() && UrlContants::rebindFromApiRoot(root))
        remote::V1DioClient::instance().reset();
}

} // namespace

QCoro::Task<StartupResult> runCoreStartup(StartupOptions options)
{
    StartupResult result;
    if (!options.secureStore) {
        result.error = QStringLiteral("No credential store is available to this program.");
        co_return result;
    }

    AppPlateform::updateOnAppStart();
    const OperatorSettings settings =
        operator_settings::load(options.settingsSources ? *options.settingsSources : operator_settings::defaultSources());
    for (const QString& problem : settings.problems)
        qWarning().noquote() << "[MORVESSA_TRACE] settings:" << problem;
    boost::json::object environmentMap = EnviromentSetup::enviromentSetupMap();
    operator_settings::applyTo(environmentMap, settings);
    const QVariantMap environment = startupVariantMap(environmentMap);
    const QVariantMap formConstants = startupVariantMap(FormsStaticData::formConstants());
    AppSettings::applyAppSettings(environment, formConstants);

    QString version = options.appVersion;
    if (version.isEmpty())
        version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(MORVESSA_APP_VERSION);
    bindRestClientToSettings(version);
    result.backEndConfigured = settings.backEndConfigured();
    result.notice = startupNotice(settings);
    qDebug().noquote() << "[MORVESSA_TRACE] 4 AppSettings applied";

    HiveService::InitOptions boxOptions;
    boxOptions.secureStore = options.secureStore.get();
    boxOptions.folder = options.boxFolder;
    boxOptions.legacy = options.legacy;
    const HiveService::InitResult box = co_await HiveService::init(boxOptions);
    if (!box.ok) {
        result.error = box.error;
        co_return result;
    }

    V1AuthTokenService::instance().setStore(options.secureStore);
    co_await V1AuthTokenService::instance().restoreFromStorage();

    installAppThemeApplier();
    AppSettings::loadSavedThemeFromPrefs();
    wireAppServices();
    wireConnectivityServices(options.boxFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                         : options.boxFolder);
    UserSession::install();

    result.ok = true;
    co_return result;
}
