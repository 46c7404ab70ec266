/*
 * Builds the ordered list of start-up steps and runs it, turning the first exception into a result
 * that names the step. The steps hand nothing to each other directly: they work on one shared
 * StartupOptions and on process-wide state such as AppSettings, HiveService and the token service,
 * so their order carries the dependencies. runCoreStartup() joins two results, the one the
 * settings step fills with its findings and the one the runner returns with success or failure.
 */
#include "app/shell/app_startup.h"

#include "app/core/config/environment_setup.h"
#include "app/core/offline/offline_db_migration.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/session.h"
#include "app/shell/service_wiring.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "data/local/offline_db.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/async.h"
#include "framework/ports.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtCore/QJsonObject>

#include <boost/json.hpp>

#include <stdexcept>

#ifndef MORVESSA_APP_VERSION
#define MORVESSA_APP_VERSION ""
#endif

namespace {

// Converts by way of JSON text, since the two libraries share no types; nested objects arrive as
// nested QVariantMaps.
QVariantMap startupVariantMap(const boost::json::object& object)
{
    const std::string text = boost::json::serialize(object);
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object().toVariantMap();
}

// The two parts are independent and can appear together, with the empty line between them. With a
// back end configured and no problems the list stays empty, and joining it gives the empty string
// that means there is nothing to tell.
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

    // The switches above are set first, so a client made after the reset finds them in place. With
    // no root configured, the URL table and the client stay as they were.
    const QString root = AppSettings::restRoot();
    if (!root.isEmpty() && UrlContants::rebindFromApiRoot(root))
        remote::V1DioClient::instance().reset();
}

} // namespace

// `steps` is taken by value for a reason: a lambda coroutine's captures live in the lambda object,
// here inside each step's std::function, and not in the coroutine's own frame. The list held by
// this coroutine keeps them alive while a step is suspended; with a reference to a caller's
// temporary they could be gone on resumption.
QCoro::Task<StartupResult> runStartupSteps(std::vector<StartupStep> steps)
{
    StartupResult result;
    for (const StartupStep& step : steps) {
        try {
            // The call is inside the try as well as the await, so a step that throws before it
            // returns a task, or one with an empty `run`, ends the start in the same way as a
            // failure while awaited.
            auto work = step.run();
            co_await std::move(work);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            fw::reportUnhandledError(QStringLiteral("start-up: ") + step.name, error);
            result.stoppedAt = step.name;
            result.error = fw::describeError(error);
            co_return result;
        }
    }
    result.ok = true;
    co_return result;
}

std::vector<StartupStep> coreStartupSteps(StartupOptions options, std::shared_ptr<StartupResult> result)
{
    // One copy serves all the steps. This function returns before the first step runs, so the
    // lambdas share ownership instead of referring to the parameter.
    auto shared = std::make_shared<StartupOptions>(std::move(options));
    std::vector<StartupStep> steps;
    steps.push_back({startup_step::kToolkit, []() -> QCoro::Task<void> {
                         qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] 1 main() async started";
                         // The toolkit's binding is the application object the entry function made.
                         if (!QCoreApplication::instance())
                             throw std::runtime_error("the application object does not exist");
                         qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] 2 toolkit binding ready";
                         co_return;
                     }});
    steps.push_back({startup_step::kPlatform, [shared]() -> QCoro::Task<void> {
                         // The flags are worked out first so that the phone choice has the last
                         // word. Later steps read them, among them the REST client's switches and
                         // the box options.
                         AppPlateform::updateOnAppStart();
                         if (shared->phoneLayout)
                             AppPlateform::choosePhoneLayout();
                         co_return;
                     }});
    steps.push_back({startup_step::kPlugins, []() -> QCoro::Task<void> {
                         // Background plug-ins exist on mobile builds only; the line is written on every build.
                         qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] 3 plug-in registrant"
                                                      << (AppPlateform::isMobilePlateform ? "ready" : "not needed on this build");
                         co_return;
                     }});
    steps.push_back({startup_step::kSettings, [shared, result]() -> QCoro::Task<void> {
                         const StartupOptions& options = *shared;
                         const OperatorSettings settings = operator_settings::load(
                             options.settingsSources ? *options.settingsSources : operator_settings::defaultSources());
                         // A refused setting does not stop the start: it is logged here and named
                         // again in the notice for the first screen.
                         for (const QString& problem : settings.problems)
                             qCWarning(lcStartup).noquote() << "[MORVESSA_TRACE] settings:" << problem;
                         boost::json::object environmentMap = EnviromentSetup::enviromentSetupMap();
                         // Written over the compiled map before the conversion, so AppSettings
                         // receives one merged environment.
                         operator_settings::applyTo(environmentMap, settings);
                         const QVariantMap environment = startupVariantMap(environmentMap);
                         const QVariantMap formConstants = startupVariantMap(FormsStaticData::formConstants());
                         AppSettings::applyAppSettings(environment, formConstants);
                         // The environment's "look like a large screen" switch would bring the
                         // large-screen layout back on a desktop build.
                         if (shared->phoneLayout)
                             AppSettings::forceDesktopWebLikeUi = false;

                         // The first version that is not empty wins: the one passed in, the
                         // application object's, then the one compiled in. The last is empty
                         // unless the build defines it, so the version can still be empty after
                         // this.
                         QString version = options.appVersion;
                         if (version.isEmpty())
                             version = QCoreApplication::applicationVersion();
                         if (version.isEmpty())
                             version = QStringLiteral(MORVESSA_APP_VERSION);
                         // Has to follow applyAppSettings(), because it takes the REST root and
                         // the authentication switch from AppSettings.
                         bindRestClientToSettings(version);
                         // The runner returns a StartupResult of its own and never sees this one,
                         // so the findings go into the shared result that runCoreStartup() merges
                         // afterwards.
                         result->backEndConfigured = settings.backEndConfigured();
                         result->notice = startupNotice(settings);
                         qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] 4 AppSettings applied";
                         co_return;
                     }});
    steps.push_back({startup_step::kBox, [shared]() -> QCoro::Task<void> {
                         // This check also covers the token step, which passes the same store on
                         // without testing it and is reached only when this step has succeeded.
                         if (!shared->secureStore)
                             throw std::runtime_error("No credential store is available to this program.");
                         HiveService::InitOptions boxOptions;
                         // Only a bare pointer goes in; the shared options keep the store alive
                         // while the box is opened.
                         boxOptions.secureStore = shared->secureStore.get();
                         boxOptions.folder = shared->boxFolder;
                         boxOptions.legacy = shared->legacy;
                         boxOptions.desktop = AppPlateform::isDesktopPlateform;
                         const HiveService::InitResult box = co_await HiveService::init(boxOptions);
                         // The box wrote its own "HiveService.init FAILED" line; nothing may run without it.
                         if (!box.ok)
                             throw std::runtime_error(box.error.toStdString());
                     }});
    steps.push_back({startup_step::kDatabase, [shared]() -> QCoro::Task<void> {
                         // A database handed in replaces the built-in one entirely: the step
                         // returns before OfflineDb is opened or anything is migrated.
                         if (const auto database = shared->objectDatabase) {
                             auto opening = database->init();
                             co_await std::move(opening);
                             co_return;
                         }
                         // Beside the box, in the per-user private data folder; without it the
                         // offline stores keep to the box.
                         const QString folder =
                             (shared->boxFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                          : shared->boxFolder)
                             + QStringLiteral("/offline");
                         // The order of the tests matters: the migration needs an open database,
                         // and it dereferences the cipher. When either is missing the step still
                         // completes, so the start goes on.
                         if (OfflineDb::init(folder) && HiveService::cipher())
                             OfflineDbMigration::migrateIfNeeded(OfflineDb::resolve(), *HiveService::cipher());
                     }});
    steps.push_back({startup_step::kTokens, [shared]() -> QCoro::Task<void> {
                         // Set before the restore, so that the saved tokens are read with this
                         // start's store in place.
                         V1AuthTokenService::instance().setStore(shared->secureStore);
                         co_await V1AuthTokenService::instance().restoreFromStorage();
                     }});
    steps.push_back({startup_step::kTheme, []() -> QCoro::Task<void> {
                         // Installed before the saved theme is loaded, so that the applier is
                         // already in place when the theme is set.
                         installAppThemeApplier();
                         AppSettings::loadSavedThemeFromPrefs();
                         co_return;
                     }});
    steps.push_back({startup_step::kServices, [shared]() -> QCoro::Task<void> {
                         wireAppServices();
                         // The session first: the no-internet manager takes up the writes kept on
                         // disk for the signed-in user and business, so it must know them.
                         Session::install();
                         registerStartupServices(startupDataFolder(*shared));
                         co_return;
                     }});
    return steps;
}

// The last recognised value wins: "--layout=phone" followed by "--layout=large" gives false.
// Values are compared with case, and an unknown one leaves the choice made so far unchanged.
bool phoneLayoutRequested(const QStringList& arguments)
{
    const QString prefix = QStringLiteral("--layout=");
    bool phone = false;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(prefix))
            continue;
        const QString value = argument.mid(prefix.size());
        if (value == QLatin1String("phone"))
            phone = true;
        else if (value == QLatin1String("large"))
            phone = false;
        else
            qCWarning(lcStartup).noquote() << "[MORVESSA_TRACE] unknown layout" << value
                                           << "(phone or large); kept the large-screen layout";
    }
    return phone;
}

// The database step spells out the same fallback for itself; a change made only here would put the
// offline database and the permanent services in different folders.
QString startupDataFolder(const StartupOptions& options)
{
    return options.boxFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : options.boxFolder;
}

QCoro::Task<StartupResult> runCoreStartup(StartupOptions options)
{
    auto result = std::make_shared<StartupResult>();
    auto run = runStartupSteps(coreStartupSteps(std::move(options), result));
    const StartupResult outcome = co_await std::move(run);
    // Copied only after the run, since the settings step fills it on the way. When the start stops
    // later, for example at the box, the notice about the back end is still delivered beside the
    // error.
    StartupResult merged = *result;
    merged.ok = outcome.ok;
    merged.error = outcome.error;
    merged.stoppedAt = outcome.stoppedAt;
    co_return merged;
}
