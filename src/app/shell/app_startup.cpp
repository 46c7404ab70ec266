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

#include <QtCore/QDebug>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <boost/json/serialize.hpp>

namespace {

QVariantMap toVariantMap(const boost::json::object& object)
{
    const std::string text = boost::json::serialize(object);
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object().toVariantMap();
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
    const QVariantMap environment = toVariantMap(EnviromentSetup::enviromentSetupMap());
    const QVariantMap formConstants = toVariantMap(FormsStaticData::formConstants());
    AppSettings::applyAppSettings(environment, formConstants);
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
    UserSession::install();

    result.ok = true;
    co_return result;
}
